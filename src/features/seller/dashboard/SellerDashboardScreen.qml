import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The dashboard tab ("/s/dashboard"): who works in which shop, the day's and the
// month's figures, the queues that wait, the wallet, the scorecard, the plan, the
// thirty-day sales chart and the latest sales. Each part loads on its own and shows
// its own failure with a retry while the others stay. Pull to refresh (or F5)
// reloads the figures, then the signed-in member.
Item {
    id: root
    objectName: "sellerDashboardScreen"

    SellerDashboardModel {
        id: board
        objectName: "dashboardModel"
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
        const promise = board.refresh()
        if (promise)
            promise.then(done, done)
        else
            done()
    }

    component LatestTile: Item {
        id: tile
        property var item: ({})
        signal activated()
        readonly property bool tappable: item.orderNumber !== undefined && item.orderNumber !== ""
        objectName: "latestTile"
        implicitHeight: 60
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 12
            AppImage {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                image: tile.item.image
                radius: 10
                fallbackIcon: "image"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "latestTileTitle"
                    Layout.fillWidth: true
                    text: tile.item.title || ""
                    textStyle: "bodyMedium"
                    weight: 600
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "latestTileSubtitle"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.item.subtitle || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppText {
                objectName: "latestTileAmount"
                visible: text !== ""
                text: tile.item.amount || ""
                textStyle: "bodyMedium"
                weight: 700
            }
        }
        TapLayer {
            objectName: "latestTileTap"
            visible: tile.tappable
            enabled: tile.tappable
            radius: 10
            accessibleName: tile.item.title || ""
            onActivated: tile.activated()
        }
    }

    AppFlickable {
        id: flick
        objectName: "sellerDashboardList"
        anchors.fill: parent
        // Always a little taller than the view, so that it can always be pulled.
        contentHeight: Math.max(column.implicitHeight + 40, height + 1)
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(flick.width - 32, 1000)
            x: (flick.width - width) / 2
            y: 16
            spacing: 16

            SoftCard {
                id: header
                objectName: "shopHeader"
                width: parent.width
                visible: board.hasShop
                bordered: true
                padding: 14
                opacity: 0
                property bool shownOnce: false
                onVisibleChanged: if (visible && !shownOnce) { shownOnce = true; fadeIn.start() }
                Component.onCompleted: if (visible) { shownOnce = true; fadeIn.start() }
                NumberAnimation {
                    id: fadeIn
                    target: header
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 300
                }
                RowLayout {
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        Layout.alignment: Qt.AlignTop
                        radius: 14
                        color: Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, Theme.dark ? 0.3 : 0.14))
                        AppIcon {
                            anchors.centerIn: parent
                            name: "storefront"
                            size: 26
                            color: Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        AppText {
                            objectName: "shopHeaderName"
                            Layout.fillWidth: true
                            text: board.shopName
                            textStyle: "titleMedium"
                            weight: 700
                            elide: Text.ElideRight
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Repeater {
                                model: board.headerChips
                                delegate: BadgeChip {
                                    required property var modelData
                                    objectName: "shopHeaderChip"
                                    label: modelData.label
                                    tone: BadgeTone.fromName(modelData.tone)
                                    small: true
                                }
                            }
                        }
                    }
                }
            }

            // The dashboard's figures.
            ResponsiveGrid {
                objectName: "dashboardSkeleton"
                width: parent.width
                visible: board.dashboard.status === "loading"
                model: 6
                itemWidth: 280
                minColumns: 2
                mainSpacing: 10
                crossSpacing: 10
                aspectRatio: 1.55
                height: implicitHeight
                delegate: ShimmerBox {
                    radius: 18
                }
            }
            ShimmerBox {
                width: parent.width
                height: 150
                radius: 22
                visible: board.dashboard.status === "loading"
            }
            SoftCard {
                objectName: "dashboardError"
                width: parent.width
                visible: board.dashboard.status === "error"
                bordered: true
                padding: 0
                ErrorView {
                    compact: true
                    error: board.dashboard.error
                    retryCallback: () => board.retryDashboard()
                }
            }
            Column {
                id: body
                objectName: "dashboardBody"
                width: parent.width
                spacing: 16
                visible: board.dashboard.status === "ready"

                Repeater {
                    model: board.notices
                    delegate: NoteBox {
                        required property var modelData
                        objectName: "dashboardNotice"
                        width: body.width
                        text: modelData
                        tone: "#D97706"
                        icon: "campaign"
                    }
                }
                ResponsiveGrid {
                    objectName: "dashboardTiles"
                    width: parent.width
                    model: board.tiles
                    itemWidth: 280
                    minColumns: 2
                    mainSpacing: 10
                    crossSpacing: 10
                    aspectRatio: 1.55
                    height: implicitHeight
                    delegate: StatCard {
                        objectName: "dashboardTile_" + parent.modelData.key
                        label: parent.modelData.label
                        value: parent.modelData.value
                        hint: parent.modelData.hint
                        icon: parent.modelData.icon
                        accentColor: parent.modelData.color
                        warning: parent.modelData.warning
                        tappable: parent.modelData.enabled
                        onClicked: board.open(parent.modelData.route, parent.modelData.push)
                    }
                }
                Flow {
                    objectName: "attentionChips"
                    width: parent.width
                    spacing: 8
                    visible: board.chips.length > 0
                    Repeater {
                        model: board.chips
                        delegate: AppChip {
                            required property var modelData
                            objectName: "attentionChip"
                            label: modelData.label
                            icon: modelData.icon
                            enabled: modelData.enabled
                            onClicked: board.open(modelData.route, true)
                        }
                    }
                }
                BalanceCard {
                    objectName: "dashboardWallet"
                    width: parent.width
                    visible: board.wallet.status === "ready"
                    balance: board.wallet.card || ({})
                    tappable: true
                    onActivated: board.open("/s/finance", false)
                }
                ShimmerBox {
                    objectName: "walletPlaceholder"
                    width: parent.width
                    height: 150
                    radius: 22
                    visible: board.wallet.status === "loading"
                }
                SoftCard {
                    objectName: "walletError"
                    width: parent.width
                    visible: board.wallet.status === "error"
                    bordered: true
                    padding: 0
                    ErrorView {
                        compact: true
                        error: board.wallet.error
                        retryCallback: () => board.retryWallet()
                    }
                }
                ScorecardCard {
                    objectName: "dashboardScorecard"
                    width: parent.width
                    visible: board.scorecard.title !== undefined
                    scorecard: board.scorecard
                }
                PlanLine {
                    objectName: "dashboardPlan"
                    width: parent.width
                    plan: board.plan
                }
                TextButton {
                    objectName: "lowStockLink"
                    visible: board.lowStockLink !== ""
                    label: board.lowStockLink
                    icon: "warning"
                    color: Theme.dark ? Qt.tint("#D97706", "#66FFFFFF") : "#B45309"
                    onClicked: board.open("/s/inventory", true)
                }
            }

            // The sales chart.
            ShimmerBox {
                objectName: "chartPlaceholder"
                width: parent.width
                height: 250
                radius: 20
                visible: board.chart.status === "loading"
            }
            SoftCard {
                objectName: "chartError"
                width: parent.width
                visible: board.chart.status === "error"
                bordered: true
                padding: 16
                ErrorView {
                    compact: true
                    error: board.chart.error
                    retryCallback: () => board.retryChart()
                }
            }
            SalesChartCard {
                width: parent.width
                visible: board.chart.status === "ready"
                chart: board.chart.card || ({})
            }

            // The latest sales.
            SkeletonList {
                objectName: "latestSkeleton"
                width: parent.width
                visible: board.latest.status === "loading"
                rowCount: 3
                thumbnailSize: 48
                padding: 0
            }
            SoftCard {
                objectName: "latestSales"
                width: parent.width
                visible: board.latest.status === "ready"
                bordered: true
                padding: 14
                ColumnLayout {
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        AppText {
                            Layout.fillWidth: true
                            text: DashboardTexts.latestSales
                            textStyle: "titleSmall"
                            weight: 700
                        }
                        TextButton {
                            objectName: "latestAllOrders"
                            visible: board.ordersShown
                            compact: true
                            label: DashboardTexts.allOrders
                            onClicked: board.open("/s/orders", false)
                        }
                    }
                    Repeater {
                        model: board.latest.items || []
                        delegate: LatestTile {
                            required property var modelData
                            Layout.fillWidth: true
                            item: modelData
                            onActivated: board.openOrder(modelData.orderNumber)
                        }
                    }
                }
            }

            AppText {
                objectName: "dashboardFootnote"
                width: parent.width
                text: DashboardTexts.footnote
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    PullToRefresh {
        anchors.fill: parent
        flickable: flick
        refreshing: root.refreshing
        onRefresh: root.refresh()
    }
}
