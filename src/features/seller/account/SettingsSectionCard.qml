import QtQuick
import QtQuick.Layouts
import Kelvaro

// One section of the shop settings page: its title row (icon, title and an optional
// chip at the end), the section's contents stretched to the card's width and, when the
// section saves by a button, "ذخیرهٔ این بخش" at the row's end, which shows a progress
// circle and waits while `saving`.
SoftCard {
    id: root
    property string title
    property string icon
    property string badge
    property int badgeTone: BadgeTone.Success
    property string badgeIcon
    property bool saveable: true
    property bool saving: false
    default property alias contents: body.data
    readonly property alias saveButton: saveButton
    signal save()
    padding: 16
    shadow: true

    ColumnLayout {
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppIcon {
                name: root.icon
                size: 22
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: root.title
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            BadgeChip {
                objectName: "sectionBadge"
                visible: root.badge !== ""
                label: root.badge
                tone: root.badgeTone
                icon: root.badgeIcon
                small: true
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 12
        }
        PrimaryButton {
            id: saveButton
            objectName: "sectionSave"
            Layout.topMargin: 2
            Layout.alignment: Qt.AlignRight
            visible: root.saveable
            expand: false
            gradient: false
            buttonHeight: 44
            iconSize: 18
            labelSize: 14
            label: ShopSettingsTexts.saveSection
            icon: "save"
            loading: root.saving
            enabled: !root.saving
            onClicked: root.save()
        }
    }
}
