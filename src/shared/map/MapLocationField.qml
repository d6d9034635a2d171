import QtQuick
import QtQuick.Layouts
import Kelvaro

// The form field of a point on the map. Without a point: a button that opens the
// picker. With one: a small map of it, its coordinates, "change" and "remove". The
// owner holds the point: pointPicked(point or null) reports a pick or a removal, and
// addressPicked(address) the address found for a pick, when there is one.
ColumnLayout {
    id: field
    objectName: "mapLocationField"
    // {lat, lng} or null.
    property var point: null
    property string city
    property string province
    property string errorText
    readonly property bool hasPoint: point !== null && point !== undefined
                                     && typeof point.lat === "number" && typeof point.lng === "number"
    signal pointPicked(var point)
    signal addressPicked(var address)

    spacing: 8

    function pick() {
        const options = {city: field.city, province: field.province}
        if (field.hasPoint)
            options.point = {lat: field.point.lat, lng: field.point.lng}
        MapPicker.openDetailed(field, options).then(result => {
            if (!result)
                return
            field.pointPicked({lat: result.lat, lng: result.lng})
            if (result.address)
                field.addressPicked(result.address)
        })
    }
    function remove() {
        field.pointPicked(null)
    }

    SecondaryButton {
        objectName: "mapLocationPick"
        visible: !field.hasPoint
        Layout.fillWidth: true
        buttonHeight: 48
        label: MapTexts.pickOptional
        icon: "map"
        onClicked: field.pick()
    }
    MapPreviewTile {
        visible: field.hasPoint
        Layout.fillWidth: true
        Layout.preferredHeight: 140
        lat: field.hasPoint ? field.point.lat : 0
        lng: field.hasPoint ? field.point.lng : 0
        onTapped: field.pick()
    }
    RowLayout {
        visible: field.hasPoint
        Layout.fillWidth: true
        spacing: 6
        AppIcon {
            name: "place"
            size: 18
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "mapLocationCoordinates"
            Layout.fillWidth: true
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignRight
            text: field.hasPoint ? MapTexts.coordinates(field.point.lat, field.point.lng) : ""
            textStyle: "bodySmall"
        }
        TextButton {
            objectName: "mapLocationChange"
            label: MapTexts.change
            compact: true
            onClicked: field.pick()
        }
        TextButton {
            objectName: "mapLocationRemove"
            label: MapTexts.removePoint
            icon: "close"
            compact: true
            // A deeper rose in the light theme: the plain error colour falls short on the
            // field's tinted card.
            color: Theme.dark ? Theme.error : "#BE123C"
            onClicked: field.remove()
        }
    }
    AppText {
        objectName: "mapLocationError"
        visible: field.errorText !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 12
        text: field.errorText
        textStyle: "bodySmall"
        color: Theme.error
    }
}
