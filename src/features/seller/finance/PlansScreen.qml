import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's plan ("/s/plans"): the current plan with its expiry (and a warning when it
// has ended or ends within a week), the link to the plan payments, the cooperation
// model with its commission and fee, then every plan on offer with its button to buy,
// renew or activate it, which opens the purchase sheet.
//
// Keys: Tab walks the history button, the link and each plan's button; Enter or Space
// runs them; the wheel and the arrows scroll; Esc leaves the page (or closes a sheet);
// F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "plansScreen"
    title: PlanTexts.plansTitle

    PlansState {
        id: plans
        objectName: "plansState"
        view: root
    }

    readonly property var page: plans.page

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: plans.reload()
    }

    actions: [
        SellerAppBarButton {
            objectName: "plansHistoryAction"
            icon: "receipt"
            tooltip: PlanTexts.historyTooltip
            onClicked: Router.push("/s/plans/history")
        }
    ]

    ColumnLayout {
        objectName: "plansLoading"
        anchors.fill: parent
        anchors.margins: 20
        visible: root.page.state === "loading"
        spacing: 12
        ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 140; radius: 20 }
        ShimmerBox { Layout.fillWidth: true; Layout.preferredHeight: 260; radius: 16 }
        Item { Layout.fillHeight: true }
    }

    ScrollPage {
        id: scroll
        objectName: "plansScroll"
        anchors.fill: parent
        visible: root.page.state !== "loading"
        topPadding: 12
        maxContentWidth: 900
        refreshable: true
        onRefresh: plans.reload()

        ColumnLayout {
            spacing: 0
            Item {
                visible: root.page.state === "error"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
            }
            FinErrorOrLocked {
                objectName: "plansError"
                Layout.fillWidth: true
                visible: root.page.state === "error"
                error: root.page.error || ({})
                retryCallback: () => plans.reload()
            }
            PlanCurrentCard {
                Layout.fillWidth: true
                visible: root.page.state === "data"
                plan: root.page.current || ({})
                hasPlan: root.page.hasCurrent === true
            }
            TextButton {
                objectName: "plansHistoryLink"
                Layout.topMargin: 8
                Layout.alignment: Qt.AlignLeft
                visible: root.page.state === "data"
                icon: "receipt"
                label: PlanTexts.historyLink
                onClicked: Router.push("/s/plans/history")
            }
            PlanModelCard {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: root.page.state === "data"
                model: root.page.model || ({})
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 18
                Layout.bottomMargin: 10
                visible: root.page.state === "data"
                spacing: 8
                AppIcon {
                    name: "workspace_premium"
                    size: 22
                    color: Theme.primary
                }
                AppText {
                    objectName: "plansHeading"
                    Layout.fillWidth: true
                    text: PlanTexts.plansHeading
                    textStyle: "titleMedium"
                    weight: 800
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.page.state === "data"
                spacing: 12
                Repeater {
                    model: root.page.plans || []
                    delegate: PlanOfferCard {
                        required property var modelData
                        Layout.fillWidth: true
                        plan: modelData
                        onBuyAsked: plans.buy(modelData.id)
                    }
                }
            }
        }
    }
}
