import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Why an order or a parcel is cancelled: an optional note, one radio row per reason and,
// for "other", the customer's own words (at least 3 characters). The sheet closes with
// the reason key, or with the trimmed words for "other".
ColumnLayout {
    id: root
    objectName: "reasonPicker"
    property var sheet: null
    property string note
    property var reasons: []
    property string selected: ""
    readonly property bool explaining: selected === "other"
    readonly property bool ready: selected !== "" && (!explaining || SupportForms.trimmedLength(explanation.text) >= 3)
    spacing: 0

    AppText {
        objectName: "reasonNote"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        visible: root.note !== ""
        text: root.note
        textStyle: "bodySmall"
        lineHeight: 1.7
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.reasons
        delegate: RadioButton {
            objectName: "reasonOption"
            required property var modelData
            Layout.fillWidth: true
            text: modelData.label
            checked: root.selected === modelData.value
            onClicked: root.selected = modelData.value
            font: Theme.styledFont("bodyMedium", -1, -1, false)
        }
    }
    PersianTextField {
        id: explanation
        objectName: "reasonExplanation"
        Layout.fillWidth: true
        Layout.topMargin: 8
        visible: root.explaining
        label: OrderTexts.explainReason
        maxLines: 3
    }
    PrimaryButton {
        objectName: "reasonConfirm"
        Layout.fillWidth: true
        Layout.topMargin: 16
        color: Theme.error
        label: OrderTexts.cancelButton
        enabled: root.ready
        onClicked: root.sheet.closeWith(root.explaining ? explanation.text.trim() : root.selected)
    }
}
