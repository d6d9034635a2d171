import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's notification and vacation settings ("/s/settings"): the vacation card
// with its switch, period and message, then one switch per notification. A switch
// moves at once and is saved in order; a refused one goes back with the error. The
// vacation is set in the editor sheet; while its save runs the page waits.
SellerPage {
    id: root
    objectName: "sellerSettingsScreen"
    title: SellerSettingsTexts.title

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function turn(key, on) {
        const life = root.life
        settings.toggle(key, on).catch(error => { if (life.alive) Toast.error(root, error) })
    }

    function finish(promise, message) {
        const life = root.life
        promise.then(() => { if (life.alive) Toast.success(root, message) },
                     error => { if (life.alive) Toast.error(root, error) })
    }

    function openEditor() {
        const life = root.life
        Sheets.showAppSheet(root, editorContent, {
            title: SellerSettingsTexts.editorTitle,
            properties: {
                page: settings,
                fromIso: settings.vacationFrom,
                untilIso: settings.vacationUntil,
                message: settings.vacationMessage
            }
        }).then(chosen => {
            if (!life.alive || !chosen)
                return
            root.finish(settings.turnVacationOn(chosen.from, chosen.until, chosen.message), SellerSettingsTexts.vacationOn)
        })
    }

    SellerSettingsPage { id: settings }

    Component {
        id: editorContent
        VacationEditorContent {}
    }

    Spinner {
        objectName: "sellerSettingsLoading"
        visible: settings.loading
        anchors.centerIn: parent
        width: 32
        height: 32
    }
    ErrorView {
        objectName: "sellerSettingsError"
        anchors.fill: parent
        visible: settings.failed
        error: settings.error
        retryCallback: () => settings.retry()
    }

    ScrollPage {
        id: page
        objectName: "sellerSettingsPage"
        anchors.fill: parent
        visible: settings.loaded
        maxContentWidth: 720

        ColumnLayout {
            spacing: 0

            SoftCard {
                objectName: "vacationCard"
                Layout.fillWidth: true
                shadow: true
                ColumnLayout {
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        AppIcon {
                            objectName: "vacationIcon"
                            name: "beach_access"
                            size: 24
                            color: settings.vacationEnabled ? "#D97706" : Theme.primary
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: SellerSettingsTexts.vacation
                            textStyle: "titleMedium"
                            weight: 700
                            horizontalAlignment: Text.AlignLeft
                        }
                        AppSwitch {
                            id: vacationSwitch
                            objectName: "vacationSwitch"
                            checked: settings.vacationEnabled
                            enabled: !settings.busy
                            onToggled: {
                                const on = checked
                                checked = Qt.binding(() => settings.vacationEnabled)
                                if (on)
                                    root.openEditor()
                                else
                                    root.finish(settings.turnVacationOff(), SellerSettingsTexts.vacationOff)
                            }
                        }
                    }
                    AppText {
                        objectName: "vacationSummary"
                        Layout.fillWidth: true
                        visible: settings.vacationEnabled
                        text: settings.vacationSummary
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "vacationMessage"
                        Layout.fillWidth: true
                        visible: settings.vacationEnabled && settings.vacationMessage !== ""
                        text: settings.vacationMessage
                        textFormat: Text.PlainText
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    TextButton {
                        objectName: "vacationEdit"
                        visible: settings.vacationEnabled
                        enabled: !settings.busy
                        compact: true
                        label: SellerSettingsTexts.edit
                        icon: "edit"
                        onClicked: root.openEditor()
                    }
                }
            }

            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 22
                Layout.bottomMargin: 10
                text: SellerSettingsTexts.notifications
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }

            SoftCard {
                objectName: "notifySwitchesCard"
                Layout.fillWidth: true
                padding: 0
                shadow: true
                ColumnLayout {
                    spacing: 0
                    Repeater {
                        model: settings.switches
                        delegate: SettingsTile {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "notifySwitchRow"
                            Layout.fillWidth: true
                            divider: index > 0
                            icon: "notifications_none"
                            title: modelData.label
                            enabled: !settings.busy
                            trailing: AppSwitch {
                                objectName: "notifySwitch"
                                checked: row.modelData.on
                                enabled: !settings.busy
                                focusPolicy: Qt.NoFocus
                                onToggled: {
                                    root.turn(row.modelData.key, checked)
                                    checked = Qt.binding(() => row.modelData.on)
                                }
                            }
                            onClicked: root.turn(modelData.key, !modelData.on)
                        }
                    }
                }
            }

            AppText {
                objectName: "alwaysOnNote"
                Layout.fillWidth: true
                Layout.topMargin: 14
                text: SellerSettingsTexts.alwaysOn
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
