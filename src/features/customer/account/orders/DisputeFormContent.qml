import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// A dispute about one parcel: the parcel (when there is a choice), the subject, what
// went wrong and up to four photos. The sheet closes with the new dispute's number.
ColumnLayout {
    id: root
    objectName: "disputeForm"
    property var sheet: null
    property string orderNumber
    // [{number, label}], never empty.
    property var parcels: []
    property string parcelNumber: parcels.length > 0 ? parcels[0].number : ""
    property string reason: "not_received"
    property var photos: []
    property bool busy: false
    property string descriptionError: ""
    readonly property var reasons: SupportForms.disputeReasons()
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 10

    function submit() {
        if (busy)
            return
        if (SupportForms.trimmedLength(description.text) < 10) {
            descriptionError = OrderTexts.descriptionTooShort
            return
        }
        descriptionError = ""
        busy = true
        SupportForms.openDispute(orderNumber, parcelNumber, reason, description.text, photos).then(number => {
            if (!root.life.alive)
                return
            root.busy = false
            Toast.success(root, OrderTexts.disputeOpened)
            root.sheet.closeWith(number)
        }, error => {
            if (!root.life.alive)
                return
            root.busy = false
            Toast.error(root, error)
        })
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.parcels.length >= 2
        spacing: 4
        SelectField {
            objectName: "disputeParcel"
            Layout.fillWidth: true
            label: OrderTexts.parcel
            model: root.parcels
            textRole: "label"
            valueRole: "number"
            Component.onCompleted: currentIndex = Math.max(0, indexOfValue(root.parcelNumber))
            onActivated: root.parcelNumber = currentValue
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        SelectField {
            objectName: "disputeReason"
            Layout.fillWidth: true
            label: OrderTexts.subject
            model: root.reasons
            textRole: "label"
            valueRole: "value"
            onActivated: root.reason = currentValue
        }
    }
    PersianTextField {
        id: description
        objectName: "disputeDescription"
        Layout.fillWidth: true
        label: OrderTexts.describeProblem
        maxLines: 4
        maxLength: 1000
        errorText: root.descriptionError
        onTextChanged: root.descriptionError = ""
    }
    AttachmentsPicker {
        objectName: "disputePhotos"
        Layout.fillWidth: true
        label: OrderTexts.attachImage
        max: 4
        paths: root.photos
        enabled: !root.busy
        onChanged: paths => root.photos = paths
    }
    PrimaryButton {
        objectName: "disputeSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: OrderTexts.submitRequest
        loading: root.busy
        onClicked: root.submit()
    }
}
