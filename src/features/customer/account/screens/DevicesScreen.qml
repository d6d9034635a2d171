import QtQuick
import QtQuick.Layouts
import Kelvaro

// The devices signed in to the account, this one marked; any of them can be signed
// out after confirmation, this one by ending the session itself.
AppScaffold {
    id: root
    objectName: "devicesScreen"
    title: AccountScreenTexts.devices

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function revoke(device) {
        const life = root.life
        Sheets.showConfirmSheet(root, device.current ? AccountScreenTexts.signOutThisQuestion
                                                     : AccountScreenTexts.signOutOtherQuestion(device.name), {
            message: device.current ? AccountScreenTexts.signOutThisMessage : AccountScreenTexts.signOutOtherMessage,
            confirmLabel: AccountScreenTexts.signOut,
            destructive: true,
            icon: "logout"
        }).then(confirmed => {
            if (!confirmed || !life.alive)
                return
            devices.remove(device.id).then(() => {
                if (life.alive && !device.current)
                    Toast.success(root, AccountScreenTexts.deviceSignedOut)
            }, error => { if (life.alive) Toast.error(root, error) })
        })
    }

    AccountRecords {
        id: devices
        kind: "devices"
    }

    RecordsPage {
        anchors.fill: parent
        records: devices
        skeletonRows: 4
        skeletonSize: 44
        emptyTitle: AccountScreenTexts.noDevices
        emptyIcon: "devices"
        delegate: DeviceCard {}
    }

    component DeviceCard: SoftCard {
        id: card
        objectName: "deviceCard"
        property var modelData
        shadow: true
        ColumnLayout {
            spacing: 8
            RowLayout {
                spacing: 12
                AppIcon {
                    name: card.modelData.icon
                    size: 26
                    color: Theme.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "deviceTitle"
                        Layout.fillWidth: true
                        text: card.modelData.title
                        textStyle: "titleSmall"
                        weight: 600
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "deviceLine"
                        Layout.fillWidth: true
                        text: card.modelData.line
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                BadgeChip {
                    objectName: "deviceCurrent"
                    visible: card.modelData.current
                    label: AccountScreenTexts.thisDevice
                    tone: BadgeTone.Success
                    small: true
                }
            }
            TextButton {
                objectName: "deviceSignOut"
                Layout.alignment: Qt.AlignRight
                label: AccountScreenTexts.signOutDevice
                icon: "logout"
                color: "#E11D48"
                onClicked: root.revoke(card.modelData)
            }
        }
    }
}
