import QtQuick
import QtQuick.Layouts
import Kelvaro

// The page shown instead of the seller workspace while it is closed ("/s/locked"):
// why, from the session's shop membership, with the one action that can lift the
// lock and always the way back to shopping. It decides nothing: pulling to refresh
// (or F5, or the pending request's own button) reloads the session, and the router
// opens the dashboard once the area is open.
SellerPage {
    id: root
    objectName: "sellerLockedScreen"
    title: OnboardingTexts.lockedTitle
    subtitle: session.shopName

    property bool refreshing: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function backToShop() {
        SellerWorkspace.leave()
    }
    function refresh() {
        if (refreshing)
            return
        refreshing = true
        const life = root.life
        const done = () => { if (life.alive) root.refreshing = false }
        session.refreshSession().then(done, done)
    }
    // The pending body's own button: asks again and, while the request is still under
    // review, says so (once approved the router has opened the dashboard).
    function checkPending() {
        if (refreshing)
            return
        refreshing = true
        const life = root.life
        const done = () => {
            if (!life.alive)
                return
            root.refreshing = false
            if (session.body === "pending")
                Toast.info(root, OnboardingTexts.stillPending)
        }
        session.refreshSession().then(done, done)
    }
    function relogin() {
        session.relogin()
    }

    actions: [
        SellerAppBarButton {
            objectName: "lockedSwitchToBuyer"
            icon: "swap_horiz"
            tooltip: OnboardingTexts.switchToBuyer
            onClicked: root.backToShop()
        }
    ]

    SellerSessionView { id: session }

    ScrollPage {
        objectName: "sellerLockedPage"
        anchors.fill: parent
        refreshable: true
        refreshing: root.refreshing
        onRefresh: root.refresh()
        maxContentWidth: 640
        topPadding: 24

        Loader {
            objectName: "lockedBody"
            property string body: session.body
            sourceComponent: {
                switch (session.body) {
                case "register": return noShop
                case "mfa": return mfa
                case "terms": return terms
                case "pending": return pending
                case "suspended": return suspended
                case "rejected": return rejected
                }
                return unknown
            }
        }
    }

    Component {
        id: noShop
        LockedHero {
            objectName: "lockedNoShop"
            Layout.topMargin: 24
            icon: "storefront"
            title: OnboardingTexts.noShopTitle
            text: OnboardingTexts.noShopText
            primaryLabel: OnboardingTexts.requestShop
            primaryIcon: "storefront"
            secondaryLabel: OnboardingTexts.backToShop
            onPrimaryClicked: Router.push("/s/register")
            onSecondaryClicked: root.backToShop()
        }
    }
    Component {
        id: mfa
        LockedHero {
            objectName: "lockedMfa"
            icon: "verified_user"
            title: OnboardingTexts.mfaTitle
            text: OnboardingTexts.mfaText
            primaryLabel: OnboardingTexts.relogin
            primaryIcon: "login"
            secondaryLabel: OnboardingTexts.backToShop
            onPrimaryClicked: root.relogin()
            onSecondaryClicked: root.backToShop()
        }
    }
    Component {
        id: terms
        ColumnLayout {
            objectName: "lockedTerms"
            spacing: 16
            LockedHero {
                Layout.fillWidth: true
                compact: true
                icon: "gavel"
                title: OnboardingTexts.newTermsTitle
                text: OnboardingTexts.newTermsText
            }
            TermsCard {
                Layout.fillWidth: true
                expanded: true
            }
            SecondaryButton {
                objectName: "lockedBack"
                Layout.fillWidth: true
                label: OnboardingTexts.backToShop
                onClicked: root.backToShop()
            }
        }
    }
    Component {
        id: pending
        ColumnLayout {
            objectName: "lockedPending"
            spacing: 16
            // A body shown again reloads the status that an earlier body may still hold.
            SellerStatusView {
                id: status
                Component.onCompleted: if (status.status !== "loading") status.retry()
            }
            LockedHero {
                Layout.fillWidth: true
                compact: true
                icon: "hourglass_empty"
                title: OnboardingTexts.pendingTitle
                text: OnboardingTexts.pendingText
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                visible: status.status === "loading"
                Spinner {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                }
            }
            ErrorView {
                objectName: "lockedStatusError"
                Layout.fillWidth: true
                visible: status.status === "error"
                compact: true
                error: status.error
                retryCallback: () => status.retry()
            }
            StatusCard {
                Layout.fillWidth: true
                visible: status.status === "ready"
                card: status.card
            }
            PrimaryButton {
                objectName: "lockedRefresh"
                Layout.fillWidth: true
                label: OnboardingTexts.refreshStatus
                icon: "refresh"
                loading: root.refreshing
                onClicked: {
                    status.retry()
                    root.checkPending()
                }
            }
            AppText {
                objectName: "lockedRefreshHint"
                Layout.fillWidth: true
                Layout.topMargin: -8
                text: OnboardingTexts.refreshStatusHint
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            SecondaryButton {
                objectName: "lockedHelp"
                Layout.fillWidth: true
                label: OnboardingTexts.sellerHelp
                icon: "menu_book"
                onClicked: Router.push("/s/help")
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: OnboardingTexts.kycTitle
                textStyle: "titleMedium"
                weight: 700
                horizontalAlignment: Text.AlignLeft
            }
            KycDocumentsSection {
                Layout.fillWidth: true
                embedded: true
            }
            SecondaryButton {
                objectName: "lockedBack"
                Layout.fillWidth: true
                label: OnboardingTexts.backToShop
                onClicked: root.backToShop()
            }
        }
    }
    Component {
        id: suspended
        LockedHero {
            objectName: "lockedSuspended"
            icon: "pause_circle_filled"
            title: OnboardingTexts.suspendedTitle
            text: OnboardingTexts.suspendedText(session.shopName)
            primaryLabel: OnboardingTexts.contactSupport
            primaryIcon: "support_agent"
            secondaryLabel: OnboardingTexts.backToShop
            onPrimaryClicked: Router.push("/c/contact")
            onSecondaryClicked: root.backToShop()
        }
    }
    Component {
        id: rejected
        ColumnLayout {
            objectName: "lockedRejected"
            spacing: 16
            // A body shown again reloads the status that an earlier body may still hold.
            SellerStatusView {
                id: status
                Component.onCompleted: if (status.status !== "loading") status.retry()
            }
            LockedHero {
                Layout.fillWidth: true
                compact: true
                icon: "cancel"
                title: OnboardingTexts.rejectedTitle
                text: OnboardingTexts.rejectedText
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                visible: status.status === "loading"
                Spinner {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                }
            }
            NoteBox {
                objectName: "lockedRejectionReason"
                Layout.fillWidth: true
                visible: status.status === "ready" && text !== ""
                text: status.card.rejection || ""
                tone: "#DC2626"
                icon: "info_outline"
            }
            PrimaryButton {
                objectName: "lockedContact"
                Layout.fillWidth: true
                label: OnboardingTexts.contactSupport
                icon: "support_agent"
                onClicked: Router.push("/c/contact")
            }
            SecondaryButton {
                objectName: "lockedBack"
                Layout.fillWidth: true
                label: OnboardingTexts.backToShop
                onClicked: root.backToShop()
            }
        }
    }
    Component {
        id: unknown
        LockedHero {
            objectName: "lockedUnknown"
            icon: "lock"
            title: OnboardingTexts.unknownTitle
            text: OnboardingTexts.unknownText
            primaryLabel: OnboardingTexts.retry
            primaryIcon: "refresh"
            secondaryLabel: OnboardingTexts.backToShop
            onPrimaryClicked: root.refresh()
            onSecondaryClicked: root.backToShop()
        }
    }
}
