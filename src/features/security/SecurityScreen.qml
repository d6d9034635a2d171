import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Two-step sign-in of the signed-in account ("/s/security"): the state of the whole
// (green when on, amber when off), the authenticator card (set-up, the recovery codes
// left with new ones, removal) and the SMS card (on or off by a code sent to the
// account's mobile). One action runs at a time: while it runs a thin bar stands at the
// top and every button waits. A pull from the top (or F5 / Ctrl+R) reloads the status.
//
// Keys: Tab walks the buttons in reading order, Enter or Space presses them, the
// arrows and PageUp/PageDown scroll, Esc leaves the page (or closes an open sheet).
AppScaffold {
    id: root
    objectName: "securityScreen"
    title: SecurityTexts.title

    SecurityState {
        id: page
        objectName: "securityState"
        view: root
    }

    readonly property var status: page.status
    // Amber and green as text on the page: darkened in the light theme and lightened
    // in the dark one, so that they read at 4.5:1 or better.
    function ink(tone) { return Theme.dark ? Qt.tint(tone, "#99FFFFFF") : Qt.darker(tone, 1.6) }

    component CardTitle: RowLayout {
        property string icon
        property string text
        property bool on: false
        property string badgeName
        spacing: 10
        AppIcon { name: parent.icon; size: 22; color: Theme.primary }
        AppText {
            Layout.fillWidth: true
            text: parent.text
            textStyle: "titleSmall"
            weight: Font.Bold
            elide: Text.ElideRight
        }
        BadgeChip {
            objectName: parent.badgeName
            label: parent.on ? SecurityTexts.active : SecurityTexts.inactive
            tone: parent.on ? BadgeTone.Success : BadgeTone.Neutral
            small: true
        }
    }
    component SecurityNote: AppText {
        property bool warn: false
        Layout.fillWidth: true
        textStyle: "bodySmall"
        lineHeight: 1.7
        wrapMode: Text.Wrap
        color: warn ? root.ink("#D97706") : Theme.onSurfaceVariant
    }

    Item {
        anchors.fill: parent

        ColumnLayout {
            objectName: "securityLoading"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 20
            visible: page.phase === "loading"
            spacing: 14
            ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 96; radius: 20 }
            ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 180; radius: 20 }
        }

        ScrollPage {
            id: errorPage
            objectName: "securityErrorPage"
            anchors.fill: parent
            visible: page.phase === "error"
            refreshable: true
            onRefresh: page.retry()
            ColumnLayout {
                ErrorView {
                    objectName: "securityError"
                    Layout.fillWidth: true
                    Layout.topMargin: 60
                    error: page.error
                    retryCallback: () => page.retry()
                }
            }
        }

        ScrollPage {
            id: body
            objectName: "securityPage"
            anchors.fill: parent
            visible: page.phase === "data"
            refreshable: true
            refreshing: page.refreshing
            onRefresh: page.refresh()

            ColumnLayout {
                spacing: 16

                OpsBusyBar {
                    objectName: "securityBusy"
                    Layout.fillWidth: true
                    visible: page.busy
                }

                // The state of the whole.
                Rectangle {
                    id: header
                    objectName: "securityHeader"
                    readonly property bool on: !!root.status.mfaEnabled
                    readonly property color tone: on ? "#047857" : "#D97706"
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 32
                    radius: 20
                    color: AppColors.alpha(tone, Theme.dark ? 0.18 : 0.1)
                    border.color: AppColors.alpha(tone, 0.4)
                    border.width: 1
                    RowLayout {
                        id: headerRow
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 14
                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            name: header.on ? "verified_user" : "privacy_tip"
                            size: 36
                            color: root.ink(header.tone)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            AppText {
                                objectName: "securityHeaderTitle"
                                Layout.fillWidth: true
                                text: header.on ? SecurityTexts.onTitle : SecurityTexts.offTitle
                                textStyle: "titleSmall"
                                weight: Font.Bold
                                color: root.ink(header.tone)
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                objectName: "securityHeaderText"
                                Layout.fillWidth: true
                                text: header.on ? SecurityTexts.onText : SecurityTexts.offText
                                textStyle: "bodySmall"
                                color: Theme.onSurface
                                lineHeight: 1.5
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                SoftCard {
                    objectName: "securityAppCard"
                    Layout.fillWidth: true
                    ColumnLayout {
                        spacing: 12
                        CardTitle {
                            Layout.fillWidth: true
                            icon: "phonelink_lock"
                            text: SecurityTexts.appTitle
                            on: !!root.status.appEnabled
                            badgeName: "securityAppBadge"
                        }
                        SecurityNote { text: SecurityTexts.appNote }
                        AppText {
                            objectName: "securityCodesLeft"
                            Layout.fillWidth: true
                            visible: !!root.status.appEnabled
                            text: root.status.codesLeftText || ""
                            textStyle: "bodyMedium"
                            weight: Font.DemiBold
                            readonly property bool low: !!root.status.codesLow
                            color: low ? root.ink("#D97706") : Theme.onSurface
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: !!root.status.appEnabled
                            spacing: 10
                            SecondaryButton {
                                objectName: "securityRegenerate"
                                Layout.fillWidth: true
                                buttonHeight: 46
                                icon: "refresh"
                                label: SecurityTexts.newCodes
                                enabled: !page.busy
                                onClicked: page.regenerate()
                            }
                            SecondaryButton {
                                objectName: "securityDisableApp"
                                Layout.fillWidth: true
                                buttonHeight: 46
                                icon: "delete"
                                label: SecurityTexts.disable
                                tint: Theme.error
                                enabled: !page.busy
                                onClicked: page.disableApp()
                            }
                        }
                        PrimaryButton {
                            objectName: "securityEnableApp"
                            Layout.fillWidth: true
                            visible: !root.status.appEnabled
                            buttonHeight: 48
                            icon: "qr_code"
                            label: SecurityTexts.enable
                            enabled: !page.busy
                            onClicked: page.enableApp()
                        }
                    }
                }

                SoftCard {
                    objectName: "securitySmsCard"
                    Layout.fillWidth: true
                    ColumnLayout {
                        spacing: 12
                        CardTitle {
                            Layout.fillWidth: true
                            icon: "sms"
                            text: SecurityTexts.smsTitle
                            on: !!root.status.smsEnabled
                            badgeName: "securitySmsBadge"
                        }
                        SecurityNote {
                            objectName: "securitySmsNote"
                            text: root.status.smsNote || ""
                            warn: !root.status.smsAvailable
                        }
                        SecondaryButton {
                            objectName: "securityDisableSms"
                            Layout.fillWidth: true
                            visible: !!root.status.smsAvailable && !!root.status.smsEnabled
                            buttonHeight: 46
                            icon: "sms"
                            label: SecurityTexts.smsDisable
                            tint: Theme.error
                            enabled: !page.busy
                            onClicked: page.disableSms()
                        }
                        PrimaryButton {
                            objectName: "securityEnableSms"
                            Layout.fillWidth: true
                            visible: !!root.status.smsAvailable && !root.status.smsEnabled
                            buttonHeight: 46
                            gradient: false
                            icon: "sms"
                            label: SecurityTexts.smsEnable
                            enabled: !page.busy
                            onClicked: page.enableSms()
                        }
                    }
                }
            }
        }
    }
}
