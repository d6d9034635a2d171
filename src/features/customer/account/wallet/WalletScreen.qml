import QtQuick
import QtQuick.Layouts
import Kelvaro

// The customer's wallet: the balance with the top-up button and the transactions.
// A top-up asks for the amount, then the online gateway (only when there is a choice),
// starts the payment and shows its result page, which leads back here.
AppScaffold {
    id: root
    objectName: "walletScreen"
    title: WalletTexts.title

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property string presentation: wallet.loading ? "skeleton" : wallet.failed ? "error" : "wallet"

    function topup() {
        const life = root.life
        Sheets.showAppSheet(root, topupContent, { title: WalletTexts.topup, properties: { wallet: wallet } }).then(amount => {
            if (typeof amount === "number" && amount > 0 && life.alive)
                root.chooseGateway(amount)
        })
    }
    function chooseGateway(amount) {
        const life = root.life
        OrderPayments.gateways(false).then(list => {
            if (!life.alive)
                return
            if (list.length === 0) {
                Toast.warning(root, WalletTexts.noGateway)
                return
            }
            if (list.length === 1) {
                root.pay(amount, list[0].value)
                return
            }
            Sheets.showOptionsSheet(root, list, OrderTexts.chooseGateway).then(id => {
                if (life.alive && id !== undefined && id !== null)
                    root.pay(amount, id)
            })
        }, () => {
            if (life.alive)
                Toast.error(root, WalletTexts.gatewaysFailed, () => root.chooseGateway(amount))
        })
    }
    function pay(amount, gatewayId) {
        const life = root.life
        wallet.topup(amount, gatewayId).then(uuid => {
            if (life.alive)
                Router.push(Routes.paymentPath(uuid))
        }, error => {
            if (life.alive)
                Toast.error(root, error)
        })
    }

    WalletPage { id: wallet }
    Component { id: topupContent; TopupSheet {} }

    Item {
        SkeletonList {
            objectName: "walletSkeleton"
            anchors.fill: parent
            visible: root.presentation === "skeleton"
            rowCount: 5
            thumbnailSize: 40
            padding: 20
        }
        ErrorView {
            objectName: "walletError"
            anchors.fill: parent
            visible: root.presentation === "error"
            error: wallet.error
            retryCallback: () => wallet.retry()
        }
        ScrollPage {
            id: page
            objectName: "walletPage"
            anchors.fill: parent
            visible: root.presentation === "wallet"
            topPadding: 12
            refreshable: true
            onRefresh: {
                refreshing = true
                const life = root.life
                wallet.refresh().then(() => {}, () => {}).then(() => { if (life.alive) page.refreshing = false })
            }
            ColumnLayout {
                spacing: 14
                Rectangle {
                    objectName: "walletBalanceCard"
                    Layout.fillWidth: true
                    implicitHeight: balanceColumn.implicitHeight + 44
                    radius: 24
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#5B21B6" }
                        GradientStop { position: 1; color: "#7C3AED" }
                    }
                    ColumnLayout {
                        id: balanceColumn
                        anchors.fill: parent
                        anchors.margins: 22
                        spacing: 10
                        RowLayout {
                            spacing: 8
                            AppIcon { name: "account_balance_wallet"; color: "white"; size: 22 }
                            AppText { text: WalletTexts.balanceLabel; color: "white" }
                        }
                        AppText {
                            objectName: "walletBalance"
                            text: wallet.balance
                            color: "white"
                            size: 28
                            weight: Font.Bold
                        }
                        PrimaryButton {
                            objectName: "walletTopup"
                            Layout.fillWidth: true
                            buttonHeight: 48
                            gradient: false
                            color: "#FBBF24"
                            foregroundColor: "#1F2937"
                            focusRingColor: "white"
                            label: WalletTexts.topup
                            icon: "add"
                            onClicked: root.topup()
                        }
                    }
                }
                AppText {
                    text: WalletTexts.transactions
                    textStyle: "titleMedium"
                    weight: Font.Bold
                }
                EmptyState {
                    objectName: "walletEmpty"
                    Layout.fillWidth: true
                    visible: wallet.transactions.length === 0
                    compact: true
                    icon: "receipt_long"
                    title: WalletTexts.emptyTitle
                    message: WalletTexts.emptyMessage
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: wallet.transactions.length > 0
                    padding: 0
                    ColumnLayout {
                        spacing: 0
                        Repeater {
                            model: wallet.transactions
                            delegate: ColumnLayout {
                                id: row
                                required property var modelData
                                required property int index
                                readonly property color tone: modelData.credit ? (Theme.dark ? "#34D399" : "#047857")
                                                                              : (Theme.dark ? "#FB7185" : "#E11D48")
                                Layout.fillWidth: true
                                spacing: 0
                                Rectangle {
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.rightMargin: 16
                                    implicitHeight: 1
                                    visible: row.index > 0
                                    color: Theme.outlineVariant
                                }
                                RowLayout {
                                    objectName: "walletRow"
                                    Layout.fillWidth: true
                                    Layout.margins: 14
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 38
                                        implicitHeight: 38
                                        radius: 19
                                        color: AppColors.alpha(row.tone, 0.12)
                                        AppIcon {
                                            anchors.centerIn: parent
                                            name: row.modelData.credit ? "expand_more" : "expand_less"
                                            color: row.tone
                                            size: 20
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        AppText {
                                            objectName: "walletRowTitle"
                                            Layout.fillWidth: true
                                            text: row.modelData.title
                                            maximumLineCount: 2
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            textFormat: Text.PlainText
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                        AppText {
                                            objectName: "walletRowSubtitle"
                                            Layout.fillWidth: true
                                            visible: text !== ""
                                            text: row.modelData.subtitle
                                            textStyle: "bodySmall"
                                            color: Theme.onSurfaceVariant
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                    }
                                    ColumnLayout {
                                        spacing: 2
                                        AppText {
                                            objectName: "walletRowAmount"
                                            Layout.alignment: Qt.AlignRight
                                            text: row.modelData.amount
                                            color: row.tone
                                            weight: Font.Bold
                                        }
                                        AppText {
                                            Layout.alignment: Qt.AlignRight
                                            text: row.modelData.balance
                                            textStyle: "bodySmall"
                                            color: Theme.onSurfaceVariant
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
