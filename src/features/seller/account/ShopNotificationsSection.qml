import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's notification switches, each saved the moment it changes. A switch shows
// the value on its way while its save waits or runs (and cannot be changed then), and
// afterwards the server's newest value.
SettingsSectionCard {
    id: root
    objectName: "notificationsSection"
    required property ShopSettingsState page
    title: ShopSettingsTexts.notificationsTitle
    icon: "notifications"
    saveable: false

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: root.page.settings.notifications
            delegate: SettingsTile {
                id: row
                required property var modelData
                required property int index
                readonly property bool busy: root.page.pending[modelData.key] !== undefined
                readonly property bool on: busy ? root.page.pending[modelData.key] : modelData.enabled
                objectName: "notificationSwitch_" + modelData.key
                Layout.fillWidth: true
                divider: index > 0
                chevron: false
                icon: modelData.key === "notify_push" ? "phone_android" : ""
                title: modelData.label
                enabled: !busy
                trailing: AppSwitch {
                    checked: row.on
                    enabled: !row.busy
                    focusPolicy: Qt.NoFocus
                    onToggled: {
                        const value = checked
                        checked = Qt.binding(() => row.on)
                        root.page.toggleNotification(row.modelData.key, value)
                    }
                }
                onClicked: root.page.toggleNotification(modelData.key, !on)
            }
        }
    }
}
