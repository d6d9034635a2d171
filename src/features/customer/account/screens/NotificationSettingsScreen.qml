import QtQuick
import QtQuick.Layouts
import Kelvaro

// The notification settings: whether instant notifications work on this device, and
// the four kinds of notification the customer chooses to receive. A switch moves at
// once; a failed save puts it back with the error message.
AppScaffold {
    id: root
    objectName: "notificationSettingsScreen"
    title: AccountScreenTexts.notificationSettings

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    readonly property var rows: [
        { key: "orders", icon: "local_shipping", title: AccountScreenTexts.prefOrders, subtitle: AccountScreenTexts.prefOrdersSubtitle },
        { key: "promotions", icon: "local_offer", title: AccountScreenTexts.prefPromotions, subtitle: AccountScreenTexts.prefPromotionsSubtitle },
        { key: "stock_alerts", icon: "inventory_2", title: AccountScreenTexts.prefStock, subtitle: AccountScreenTexts.prefStockSubtitle },
        { key: "support", icon: "support_agent", title: AccountScreenTexts.prefSupport, subtitle: AccountScreenTexts.prefSupportSubtitle }
    ]

    function turn(key, on) {
        const life = root.life
        settings.save(key, on).catch(error => { if (life.alive) Toast.error(root, error) })
    }

    NotificationSettings { id: settings }

    ScrollPage {
        id: page
        anchors.fill: parent
        maxContentWidth: 640
        refreshable: true
        onRefresh: {
            refreshing = true
            const life = root.life
            settings.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
        }

        ColumnLayout {
            spacing: 0

            SoftCard {
                objectName: "pushStatusCard"
                Layout.fillWidth: true
                shadow: true
                RowLayout {
                    spacing: 14
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: settings.pushState === "notSetUp" ? "notifications_paused"
                            : settings.pushState === "unsupported" ? "notifications_off"
                            : settings.pushState === "unavailable" ? "sync_problem" : "notifications_none"
                        size: 26
                        color: Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppText {
                            objectName: "pushStatusTitle"
                            Layout.fillWidth: true
                            text: settings.pushState === "notSetUp" ? AccountScreenTexts.pushNotSetUp
                                : settings.pushState === "unsupported" ? AccountScreenTexts.pushUnsupported
                                : settings.pushState === "unavailable" ? AccountScreenTexts.pushFailed
                                : AccountScreenTexts.pushChecking
                            textStyle: "titleSmall"
                            weight: 700
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        AppText {
                            objectName: "pushStatusHint"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: settings.pushState === "notSetUp" ? AccountScreenTexts.pushNotSetUpHint
                                : settings.pushState === "unsupported" ? AccountScreenTexts.pushUnsupportedHint
                                : settings.pushState === "unavailable" ? AccountScreenTexts.pushFailedHint : ""
                            textStyle: "bodySmall"
                            lineHeight: 1.7
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 22
                Layout.bottomMargin: 10
                text: AccountScreenTexts.receiveAbout
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }

            Spinner {
                objectName: "notificationSettingsLoading"
                visible: settings.loading
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: 16
                width: 28
                height: 28
            }
            ErrorView {
                objectName: "notificationSettingsError"
                Layout.fillWidth: true
                visible: settings.failed
                compact: true
                error: settings.error
                retryCallback: () => settings.retry()
            }
            SoftCard {
                objectName: "notificationSettingsCard"
                Layout.fillWidth: true
                visible: settings.loaded
                padding: 0
                shadow: true
                ColumnLayout {
                    spacing: 0
                    Repeater {
                        model: root.rows
                        delegate: SettingsTile {
                            id: row
                            required property var modelData
                            required property int index
                            readonly property bool on: settings.prefs[modelData.key] === true
                            objectName: "notificationPref"
                            Layout.fillWidth: true
                            divider: index > 0
                            icon: modelData.icon
                            title: modelData.title
                            subtitle: modelData.subtitle
                            trailing: AppSwitch {
                                objectName: "notificationPrefSwitch"
                                checked: row.on
                                focusPolicy: Qt.NoFocus
                                onToggled: {
                                    root.turn(row.modelData.key, checked)
                                    checked = Qt.binding(() => row.on)
                                }
                            }
                            onClicked: root.turn(modelData.key, !on)
                        }
                    }
                }
            }

            AppText {
                objectName: "notificationSecurityNote"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: AccountScreenTexts.securityNote
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
