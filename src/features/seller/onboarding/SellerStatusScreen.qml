import QtQuick
import QtQuick.Layouts
import Kelvaro

// Where the shop stands ("/s/status"): the status card with its set-up checklist,
// the seller terms with their acceptance, and the way to the identity documents.
// Pull to refresh (or F5) reloads the status, then the terms.
SellerPage {
    id: root
    objectName: "sellerStatusScreen"
    title: OnboardingTexts.statusTitle
    subtitle: session.shopName

    property bool refreshing: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function refresh() {
        refreshing = true
        const life = root.life
        const done = () => { if (life.alive) root.refreshing = false }
        const promise = status.refresh()
        if (promise)
            promise.then(done, done)
        else
            done()
    }

    SellerStatusView { id: status }
    SellerSessionView { id: session }

    ScrollPage {
        objectName: "sellerStatusPage"
        anchors.fill: parent
        refreshable: true
        refreshing: root.refreshing
        onRefresh: root.refresh()
        maxContentWidth: 760

        ColumnLayout {
            spacing: 16
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 96
                visible: status.status === "loading"
                Spinner {
                    objectName: "sellerStatusLoading"
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                }
            }
            ErrorView {
                objectName: "sellerStatusError"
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
            TermsCard {
                Layout.fillWidth: true
                expanded: false
            }
            SoftCard {
                Layout.fillWidth: true
                padding: 0
                shadow: true
                SettingsTile {
                    objectName: "sellerStatusKyc"
                    icon: "badge"
                    title: OnboardingTexts.kycRowTitle
                    subtitle: session.kycVerified ? OnboardingTexts.kycRowVerified : OnboardingTexts.kycRowPending
                    onClicked: Router.push("/s/kyc")
                }
            }
        }
    }
}
