import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The seller's payouts ("/s/payouts"): above the list, what may be withdrawn now with
// the balance's parts, the bank account, the shop's debt and why requesting is
// blocked (each when it applies) and the request button, then the status chips (every
// status first, each with its count); below, the payouts page by page.
//
// Keys: Tab reaches the preview's buttons, the chips, each card's buttons; Enter or
// Space runs them; the arrows move between chips; Esc leaves the page (or closes an
// open sheet); F5 or Ctrl+R reloads.
SellerPage {
    id: root
    objectName: "payoutsScreen"
    title: FinanceTexts.payoutsTitle

    PayoutsState {
        id: page
        objectName: "payoutsState"
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: page.refresh()
    }

    PagedListView {
        id: listView
        objectName: "payoutsList"
        anchors.fill: parent
        list: page.model
        emptyIcon: "payments"
        emptyTitle: FinanceTexts.payoutsEmpty
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 32
        separatorHeight: 12
        header: Component {
            ColumnLayout {
                spacing: 16
                PayoutPreviewCard {
                    Layout.fillWidth: true
                    state: page.preview
                    onRequestAsked: page.request()
                    onRetryAsked: page.retryPreview()
                    requesting: page.requesting
                }
                Flickable {
                    objectName: "payoutChips"
                    Layout.fillWidth: true
                    Layout.preferredHeight: chipsRow.implicitHeight + 4
                    contentWidth: chipsRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chipsRow
                        y: 2
                        spacing: 8
                        Repeater {
                            id: chipRepeater
                            model: page.chips
                            delegate: AppChip {
                                required property var modelData
                                required property int index
                                objectName: "payoutChip_" + (modelData.key === "" ? "all" : modelData.key)
                                label: modelData.label
                                selected: modelData.selected
                                icon: selected ? "check" : ""
                                Accessible.role: Accessible.RadioButton
                                Accessible.checked: selected
                                onClicked: page.setStatus(modelData.key)
                                Keys.onLeftPressed: moveFocus(LayoutMirroring.enabled ? 1 : -1)
                                Keys.onRightPressed: moveFocus(LayoutMirroring.enabled ? -1 : 1)
                                function moveFocus(step) {
                                    const next = chipRepeater.itemAt(index + step)
                                    if (next)
                                        next.forceActiveFocus(Qt.TabFocusReason)
                                }
                            }
                        }
                    }
                }
            }
        }
        delegate: PayoutCard {
            id: card
            working: page.working.indexOf(card.row.id) >= 0
            onReceiptAsked: page.receipt(card.row.id)
            onCancelAsked: page.cancel(card.row.id)
        }
    }
}
