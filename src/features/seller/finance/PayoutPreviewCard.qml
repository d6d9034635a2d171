import QtQuick
import QtQuick.Layouts
import Kelvaro

// What may be withdrawn now: the amount, the balance's parts, the bank account with
// whether it is verified, the shop's debt and why requesting is blocked (each when it
// applies), then the request button for a member allowed to ask (enabled only when
// the server says a request can be made now), else the owner-only note. A shimmer
// while the first value loads; a compact error with retry when it failed.
Item {
    id: root
    objectName: "payoutPreview"
    // {state, error, card} (PayoutsState.preview)
    property var state: ({})
    property bool requesting: false
    readonly property var card: state.card || ({})
    signal requestAsked()
    signal retryAsked()
    implicitHeight: state.state === "data" ? body.implicitHeight
                  : state.state === "error" ? errorView.implicitHeight : 180

    ShimmerBox {
        anchors.fill: parent
        visible: root.state.state === "loading"
        radius: 20
    }

    ErrorView {
        id: errorView
        objectName: "payoutPreviewError"
        width: parent.width
        visible: root.state.state === "error"
        compact: true
        error: root.state.error
        retryCallback: () => root.retryAsked()
    }

    SoftCard {
        id: body
        objectName: "payoutPreviewCard"
        width: parent.width
        visible: root.state.state === "data"
        padding: 16

        ColumnLayout {
            spacing: 8
            AppText {
                Layout.fillWidth: true
                text: FinanceTexts.withdrawable
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignLeft
            }
            AppText {
                objectName: "payoutWithdrawable"
                Layout.fillWidth: true
                text: root.card.withdrawable || ""
                textStyle: "headlineSmall"
                weight: 800
                horizontalAlignment: Text.AlignLeft
            }
            KeyValueRow {
                objectName: "payoutAvailable"
                Layout.fillWidth: true
                label: FinanceTexts.available
                value: root.card.available || ""
            }
            KeyValueRow {
                objectName: "payoutPending"
                Layout.fillWidth: true
                label: FinanceTexts.pending
                value: root.card.pending || ""
            }
            KeyValueRow {
                objectName: "payoutOpen"
                Layout.fillWidth: true
                visible: (root.card.openPayouts || "") !== ""
                label: FinanceTexts.openPayouts
                value: root.card.openPayouts || ""
            }
            KeyValueRow {
                objectName: "payoutMinimum"
                Layout.fillWidth: true
                visible: (root.card.minPayout || "") !== ""
                label: FinanceTexts.minPayout
                value: root.card.minPayout || ""
            }
            KeyValueRow {
                objectName: "payoutNextRelease"
                Layout.fillWidth: true
                visible: (root.card.nextRelease || "") !== ""
                label: FinanceTexts.nextRelease
                value: root.card.nextRelease || ""
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.outline
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AppIcon {
                    name: "account_balance"
                    size: 22
                    color: Theme.onSurfaceVariant
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "payoutIban"
                        Layout.fillWidth: true
                        text: root.card.hasIban ? "\u2066" + root.card.iban + "\u2069" : FinanceTexts.noIban
                        textStyle: "bodyMedium"
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "payoutHolder"
                        Layout.fillWidth: true
                        visible: (root.card.accountHolder || "") !== ""
                        text: root.card.accountHolder || ""
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                BadgeChip {
                    objectName: "payoutIbanState"
                    visible: root.card.hasIban === true
                    small: true
                    label: root.card.ibanVerified ? FinanceTexts.verified : FinanceTexts.unverified
                    tone: root.card.ibanVerified ? BadgeTone.Success : BadgeTone.Warning
                    icon: root.card.ibanVerified ? "verified" : "hourglass_empty"
                }
            }
            NoteBox {
                objectName: "payoutDebt"
                Layout.fillWidth: true
                visible: root.card.inDebt === true
                tone: "#DC2626"
                icon: "warning"
                text: FinanceTexts.debtPrefix + (root.card.debt || "")
            }
            NoteBox {
                objectName: "payoutBlocked"
                Layout.fillWidth: true
                visible: (root.card.blockedReason || "") !== ""
                tone: "#D97706"
                icon: "block"
                text: root.card.blockedReason || ""
            }
            PrimaryButton {
                objectName: "payoutRequest"
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: root.card.permission === true
                buttonHeight: 48
                icon: "send"
                label: FinanceTexts.requestAction
                enabled: root.card.canRequest === true && !root.requesting
                onClicked: root.requestAsked()
            }
            NoteBox {
                objectName: "payoutOwnerOnly"
                Layout.fillWidth: true
                visible: root.card.permission !== true
                icon: "info_outline"
                text: FinanceTexts.ownerOnly
            }
        }
    }
}
