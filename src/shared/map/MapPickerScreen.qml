import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The map picker, over the whole window: the map moves under a fixed pin; when it
// rests, the address of the centre is looked up; the place search (where the map
// service offers it) moves the map to a place. "Confirm" closes the page with the
// centre and, when it belongs to exactly that point, its address; back, the close
// button and Esc close it without a result. Opened by MapPicker.openDetailed.
Popup {
    id: screen
    objectName: "mapPickerScreen"
    property string city
    property string province
    property var initialPoint
    // Set by MapPicker: the promise's resolver.
    property var resolve: null
    property var result: null
    property bool answered: false
    readonly property alias pickerState: picker
    readonly property var camera: picker.startCamera(city, province, initialPoint)
    signal finished(var result)

    function confirm() {
        if (!picker.canConfirm)
            return
        result = picker.resultMap()
        answered = true
        close()
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: false
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        color: Theme.pageBackground
    }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    onOpened: picker.start(map.centerLat, map.centerLng)
    onClosed: {
        picker.dispose()
        if (searchLoader.item)
            searchLoader.item.searchState.dispose()
        const value = answered ? result : null
        finished(value)
        if (typeof resolve === "function")
            resolve(value)
        resolve = null
    }

    MapPickerState {
        id: picker
    }

    contentItem: FocusScope {
        focus: true
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier)) {
                event.accepted = true
                screen.close()
            }
        }

        AppScaffold {
            anchors.fill: parent
            title: MapTexts.pickerTitle
            backCallback: () => screen.close()

            ColumnLayout {
                spacing: 0

                Item {
                    id: mapArea
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true

                    MapView {
                        id: map
                        objectName: "mapPickerMap"
                        anchors.fill: parent
                        centerLat: screen.camera.lat
                        centerLng: screen.camera.lng
                        zoom: screen.camera.zoom
                        minZoom: 4
                        maxZoom: 19
                        dark: Theme.dark
                        activeFocusOnTab: true
                        onCameraChanged: picker.cameraMoved(centerLat, centerLng)
                    }
                    FocusRing {
                        offset: -2
                        shown: map.activeFocus
                    }
                    MapCenterPin {
                        x: (mapArea.width - width) / 2
                        y: mapArea.height / 2 - height / 2
                        size: 48
                        lifted: picker.moving
                    }
                    Loader {
                        id: searchLoader
                        active: picker.hasSearch
                        anchors.top: parent.top
                        anchors.topMargin: 12
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 68
                        sourceComponent: MapSearchBar {
                            nearLat: picker.centerLat
                            nearLng: picker.centerLng
                            onPlaceChosen: place => {
                                map.moveTo(place.lat, place.lng, 17)
                                map.forceActiveFocus()
                            }
                        }
                    }
                    Column {
                        anchors.top: parent.top
                        anchors.topMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        spacing: 8
                        Repeater {
                            model: [{icon: "add", tip: MapTexts.zoomIn, step: 1, name: "mapZoomIn"},
                                    {icon: "remove", tip: MapTexts.zoomOut, step: -1, name: "mapZoomOut"}]
                            delegate: Rectangle {
                                required property var modelData
                                width: 44
                                height: 44
                                radius: 14
                                color: Theme.surface
                                border.width: 1
                                border.color: Theme.outlineVariant
                                IconButton {
                                    objectName: modelData.name
                                    anchors.centerIn: parent
                                    icon: modelData.icon
                                    tooltip: modelData.tip
                                    enabled: modelData.step > 0 ? map.zoom < map.maxZoom : map.zoom > map.minZoom
                                    onClicked: map.moveTo(map.centerLat, map.centerLng,
                                                          Math.max(4, Math.min(19, Math.round(map.zoom) + modelData.step)))
                                }
                            }
                        }
                    }
                    MapAttribution {
                        text: map.attribution
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: panel.implicitHeight + 32
                    color: Theme.surface
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.outlineVariant
                    }
                    ColumnLayout {
                        id: panel
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12
                        AddressLine {
                            Layout.fillWidth: true
                            Layout.minimumHeight: 44
                            label: picker.addressLabel
                            loading: picker.loading
                            hasGeocoding: picker.hasGeocoding
                        }
                        PrimaryButton {
                            objectName: "mapPickerConfirm"
                            Layout.fillWidth: true
                            label: MapTexts.confirm
                            icon: "check"
                            enabled: picker.canConfirm
                            onClicked: screen.confirm()
                        }
                    }
                }
            }
        }
    }
}
