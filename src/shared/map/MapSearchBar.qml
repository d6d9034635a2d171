import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Place search over the map picker: a raised field; while it has the focus, a panel
// with the places found (or "nothing found"). Choosing a place hands it to the
// picker. Up and Down move through the results, Enter chooses.
FocusScope {
    id: bar
    objectName: "mapSearchBar"
    property real nearLat
    property real nearLng
    readonly property alias searchState: search
    readonly property bool panelShown: bar.activeFocus && (search.results.length > 0 || (search.searched && !search.loading))
    signal placeChosen(var place)

    implicitHeight: fieldBox.height + (panelShown ? panel.height + 6 : 0)

    function choose(index) {
        const place = search.choose(index)
        field.text = search.text
        bar.focus = false
        if (bar.Window.window)
            bar.Window.window.contentItem.forceActiveFocus()
        if (place && place.title !== undefined)
            bar.placeChosen(place)
    }

    MapSearchState {
        id: search
        nearLat: bar.nearLat
        nearLng: bar.nearLng
    }

    Rectangle {
        id: fieldBox
        width: parent.width
        height: field.implicitHeight + 4
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant

        PersianTextField {
            id: field
            objectName: "mapSearchField"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 2
            hint: MapTexts.searchHint
            prefixIcon: "search"
            textInputAction: "search"
            onEdited: value => search.setText(value)
            onSubmitted: value => search.submit()
            Keys.onDownPressed: if (results.count > 0) { results.currentIndex = 0; results.forceActiveFocus() }
            suffix: Item {
                implicitWidth: 40
                implicitHeight: 40
                visible: search.loading || search.text !== ""
                Spinner {
                    objectName: "mapSearchSpinner"
                    anchors.centerIn: parent
                    visible: search.loading
                }
                IconButton {
                    objectName: "mapSearchClear"
                    anchors.fill: parent
                    visible: !search.loading && search.text !== ""
                    icon: "close"
                    iconSize: 18
                    tooltip: MapTexts.clearSearch
                    onClicked: {
                        field.text = ""
                        search.clear()
                        field.editor.forceActiveFocus()
                    }
                }
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "mapSearchPanel"
        anchors.top: fieldBox.bottom
        anchors.topMargin: 6
        width: parent.width
        visible: bar.panelShown
        height: Math.min(280, search.results.length > 0 ? results.contentHeight + 8 : empty.implicitHeight + 32)
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant
        clip: true

        AppText {
            id: empty
            objectName: "mapSearchEmpty"
            anchors.centerIn: parent
            visible: search.results.length === 0
            text: MapTexts.noResults
            textStyle: "bodyMedium"
            color: Theme.onSurfaceVariant
        }
        ListView {
            id: results
            objectName: "mapSearchResults"
            anchors.fill: parent
            anchors.margins: 4
            visible: search.results.length > 0
            model: search.results
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            Keys.onReturnPressed: bar.choose(currentIndex)
            Keys.onEnterPressed: bar.choose(currentIndex)
            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    field.editor.forceActiveFocus()
                else
                    decrementCurrentIndex()
            }
            delegate: Item {
                id: row
                objectName: "mapSearchResult"
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 58
                readonly property bool current: ListView.isCurrentItem && results.activeFocus

                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: rowMouse.containsMouse || row.current ? AppColors.alpha(Theme.onSurface, 0.08) : "transparent"
                    border.width: row.current ? 1.5 : 0
                    border.color: Theme.primary
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                    visible: row.index < results.count - 1
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 10
                    AppIcon {
                        name: "place"
                        color: Theme.primary
                        size: 20
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        AppText {
                            objectName: "mapSearchResultTitle"
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textStyle: "titleSmall"
                            tight: true
                            elide: Text.ElideRight
                        }
                        AppText {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.modelData.subtitle
                            textStyle: "bodySmall"
                            tight: true
                            elide: Text.ElideRight
                        }
                    }
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.choose(row.index)
                }
            }
        }
    }
}
