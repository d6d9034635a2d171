import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's wallet on the seller gradient (red while the shop owes money): the
// withdrawable amount or the debt, the pending money and the open payouts, the debt
// warning and, with details, the total balance, the next release, the minimum payout
// and the release schedule. With `tappable` the whole card is one tap target with a
// chevron at the end of its title row.
Item {
    id: root
    objectName: "balanceCard"
    // DashboardFormat::balanceCard
    property var balance: ({})
    property bool tappable: false
    signal activated()

    readonly property bool debt: balance.debt === true
    readonly property var details: balance.details || []

    implicitHeight: content.implicitHeight + 36

    component Figure: ColumnLayout {
        id: figure
        property string label
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        AppText {
            Layout.fillWidth: true
            text: figure.label
            textStyle: "labelSmall"
            color: Qt.rgba(1, 1, 1, 0.75)
            elide: Text.ElideRight
        }
        AppText {
            objectName: "balanceCardFigure"
            Layout.fillWidth: true
            text: figure.value
            textStyle: "titleSmall"
            weight: 700
            color: "white"
            elide: Text.ElideRight
        }
    }

    SoftShadow {
        anchors.fill: surface
        anchors.margins: -blur
        radius: 22
        blur: 24
        offsetY: 10
        color: AppColors.alpha(AppColors.brandViolet, 0.2)
    }
    PaintedRect {
        id: surface
        objectName: "balanceCardSurface"
        anchors.fill: parent
        radius: 22
        gradientFrom: root.debt ? "#9F1239" : "#4C1D95"
        gradientTo: root.debt ? "#E11D48" : "#7C3AED"
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppIcon {
                name: "account_balance_wallet"
                size: 20
                color: "white"
            }
            AppText {
                Layout.fillWidth: true
                text: DashboardTexts.wallet
                textStyle: "titleSmall"
                weight: 700
                color: "white"
            }
            AppIcon {
                objectName: "balanceCardChevron"
                visible: root.tappable
                name: "chevron_left"
                size: 22
                color: "white"
            }
        }
        AppText {
            objectName: "balanceCardCaption"
            text: root.balance.caption || ""
            textStyle: "bodySmall"
            color: Qt.rgba(1, 1, 1, 0.8)
        }
        AppText {
            objectName: "balanceCardAmount"
            Layout.fillWidth: true
            text: root.balance.amount || ""
            textStyle: "headlineMedium"
            weight: 800
            color: "white"
            elide: Text.ElideRight
        }
        // Two fixed columns: a repeater here was rebuilt on every new balance and its
        // columns could be left unplaced, one over the other.
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Figure {
                label: DashboardTexts.pending
                value: root.balance.pending || ""
            }
            Figure {
                label: DashboardTexts.openPayouts
                value: root.balance.openPayouts || ""
            }
        }
        Rectangle {
            objectName: "balanceCardDebtNote"
            visible: root.debt
            Layout.fillWidth: true
            implicitHeight: debtRow.implicitHeight + 16
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.18)
            RowLayout {
                id: debtRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "warning"
                    size: 18
                    color: "white"
                }
                AppText {
                    Layout.fillWidth: true
                    text: root.balance.debtNote || ""
                    textStyle: "bodySmall"
                    color: "white"
                    wrapMode: Text.Wrap
                }
            }
        }
        Rectangle {
            objectName: "balanceCardDivider"
            visible: root.details.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 1
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        Repeater {
            model: root.details
            delegate: RowLayout {
                required property var modelData
                objectName: "balanceCardDetail"
                Layout.fillWidth: true
                spacing: 12
                AppText {
                    text: modelData.label
                    textStyle: "bodySmall"
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
                AppText {
                    Layout.fillWidth: true
                    text: modelData.value
                    textStyle: "bodySmall"
                    weight: 700
                    color: "white"
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                }
            }
        }
    }

    TapLayer {
        objectName: "balanceCardTap"
        visible: root.tappable
        enabled: root.tappable
        radius: 22
        tint: "white"
        accessibleName: DashboardTexts.wallet
        onActivated: root.activated()
    }
}
