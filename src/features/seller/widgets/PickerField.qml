import QtQuick
import QtQuick.Layouts
import Kelvaro

// A read-only field that opens a chooser: the label (inside the field while nothing
// is chosen), the chosen value on up to two lines, the trailing icon at the end and
// the error (up to three lines) under it. A value counts as chosen when it is not
// empty; then a clearable field shows a clear button in place of the trailing icon.
// An optional leading icon stands in front. Tab reaches it; Enter, Space or a click runs
// it, unless it is not tappable or not enabled (then it is drawn disabled).
ColumnLayout {
    id: root
    property string label
    property string value
    property string errorText
    property string trailingIcon: "arrow_drop_down"
    property string icon
    property bool clearable: false
    property bool tappable: true
    readonly property bool chosen: value !== ""
    readonly property bool clearShown: chosen && clearable
    signal clicked()
    signal cleared()
    spacing: 4
    opacity: enabled ? 1 : 0.5

    Item {
        id: box
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(56, texts.implicitHeight + 16)

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: 1
            border.color: root.errorText !== "" ? Theme.error : Theme.outline
        }
        ColumnLayout {
            id: texts
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: root.icon !== "" ? 44 : 14
            anchors.rightMargin: root.clearShown ? 52 : 40
            spacing: 0
            AppText {
                objectName: "pickerFieldLabel"
                Layout.fillWidth: true
                text: root.label
                textStyle: root.chosen ? "labelSmall" : "bodyLarge"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                objectName: "pickerFieldValue"
                Layout.fillWidth: true
                visible: root.chosen
                text: root.value
                textStyle: "bodyLarge"
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        AppIcon {
            objectName: "pickerFieldIcon"
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            name: root.icon
            size: 22
            color: Theme.onSurfaceVariant
        }
        AppIcon {
            objectName: "pickerFieldTrailing"
            visible: !root.clearShown && root.trailingIcon !== ""
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 10
            name: root.trailingIcon
            size: 24
            color: Theme.onSurfaceVariant
        }
        TapLayer {
            objectName: "pickerFieldTap"
            radius: 14
            // (A mouse area's own enabled flag stops the pointer only: keys are stopped too.)
            enabled: root.tappable && root.enabled
            Keys.enabled: enabled
            accessibleName: root.label
            onActivated: root.clicked()
        }
        // Above the tap layer, so that its click clears rather than opens.
        IconButton {
            objectName: "pickerFieldClear"
            visible: root.clearShown
            enabled: root.enabled
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 6
            icon: "close"
            iconSize: 20
            tooltip: ProductsTexts.clearChoice
            color: Theme.onSurfaceVariant
            onClicked: root.cleared()
        }
    }
    AppText {
        objectName: "pickerFieldError"
        Layout.fillWidth: true
        visible: text !== ""
        text: root.errorText
        textStyle: "bodySmall"
        color: Theme.error
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 3
        horizontalAlignment: Text.AlignLeft
    }
}
