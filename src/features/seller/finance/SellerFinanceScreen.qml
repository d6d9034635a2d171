import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The finance tab ("/s/finance"): the wallet in detail with how money is released,
// the scorecard of the last 30 or 90 days and the tiles of the finance pages the
// member may use (pages not built yet are left out). A member without the finance
// ability sees only a notice. Pull to refresh (or F5) reloads the wallet and the
// shown period's scorecard.
Item {
    id: root
    objectName: "sellerFinanceScreen"

    SellerFinanceModel {
        id: finance
        objectName: "financeModel"
    }

    property bool refreshing: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    function refresh() {
        refreshing = true
        const life = root.life
        const done = () => {
            if (life.alive)
                root.refreshing = false
        }
        const promise = finance.refresh()
        if (promise)
            promise.then(done, done)
        else
            done()
    }

    component FinanceTile: Rectangle {
        id: tile
        property string label
        property string icon
        signal activated()
        objectName: "financeTile"
        radius: 16
        color: Theme.surface
        border.width: 1
        border.color: AppColors.alpha(Theme.outline, 0.8)
        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 10
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 38
                height: 38
                radius: 11
                color: AppColors.alpha(Theme.primary, Theme.dark ? 0.2 : 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 20
                    color: Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary
                }
            }
            AppText {
                objectName: "financeTileLabel"
                width: parent.width
                text: tile.label
                textStyle: "labelMedium"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        TapLayer {
            radius: tile.radius
            accessibleName: tile.label
            onActivated: tile.activated()
        }
    }

    EmptyState {
        objectName: "financeLocked"
        anchors.fill: parent
        visible: finance.locked
        icon: "lock"
        title: DashboardTexts.noFinanceAccess
        message: DashboardTexts.noFinanceAccessMessage
    }

    AppFlickable {
        id: flick
        objectName: "sellerFinanceList"
        anchors.fill: parent
        visible: !finance.locked
        contentHeight: Math.max(column.implicitHeight + 40, height + 1)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(flick.width - 32, 1000)
            x: (flick.width - width) / 2
            y: 16
            spacing: 16

            ShimmerBox {
                objectName: "financeWalletPlaceholder"
                width: parent.width
                height: 220
                radius: 22
                visible: finance.wallet.status === "loading"
            }
            SoftCard {
                objectName: "financeWalletError"
                width: parent.width
                visible: finance.wallet.status === "error"
                bordered: true
                padding: 0
                ErrorView {
                    compact: true
                    error: finance.wallet.error
                    retryCallback: () => finance.retryWallet()
                }
            }
            BalanceCard {
                objectName: "financeWallet"
                width: parent.width
                visible: finance.wallet.status === "ready"
                balance: finance.wallet.card || ({})
            }
            NoteBox {
                objectName: "financeReleaseNote"
                width: parent.width
                visible: finance.wallet.status === "ready"
                text: finance.wallet.note || ""
                icon: "schedule"
            }

            ShimmerBox {
                objectName: "financeScorecardPlaceholder"
                width: parent.width
                height: 190
                radius: 20
                visible: finance.scorecard.status === "loading"
            }
            SoftCard {
                objectName: "financeScorecardError"
                width: parent.width
                visible: finance.scorecard.status === "error"
                bordered: true
                padding: 0
                ErrorView {
                    compact: true
                    error: finance.scorecard.error
                    retryCallback: () => finance.retryScorecard()
                }
            }
            ScorecardCard {
                objectName: "financeScorecard"
                width: parent.width
                visible: finance.scorecard.status === "ready"
                scorecard: finance.scorecard.card || ({})
                trailing: periodSwitch
            }

            AppText {
                objectName: "financeHeading"
                width: parent.width
                visible: finance.tiles.length > 0
                text: DashboardTexts.financeHeading
                textStyle: "titleSmall"
                weight: 700
            }
            ResponsiveGrid {
                objectName: "financeTiles"
                width: parent.width
                visible: finance.tiles.length > 0
                model: finance.tiles
                itemWidth: 160
                minColumns: 3
                mainSpacing: 10
                crossSpacing: 10
                aspectRatio: 0.95
                height: implicitHeight
                delegate: FinanceTile {
                    label: parent.modelData.label
                    icon: parent.modelData.icon
                    onActivated: Router.push(parent.modelData.route)
                }
            }
        }
    }

    Component {
        id: periodSwitch
        SegmentedButtons {
            objectName: "scorecardPeriod"
            implicitHeight: 34
            options: [{ "value": 30, "label": DashboardTexts.days30 }, { "value": 90, "label": DashboardTexts.days90 }]
            currentValue: finance.period
            onActivated: value => finance.period = value
        }
    }

    PullToRefresh {
        anchors.fill: parent
        visible: !finance.locked
        enabled: visible
        flickable: flick
        refreshing: root.refreshing
        onRefresh: root.refresh()
    }
}
