import QtQuick
import QtQuick.Layouts
import Kelvaro

// The variants of one flash sale ("/s/promotions/:id/items", the promotion as the
// route's extra): the promotion's name under the title (from the extra, else from the
// items' answers once the first page has come), the items page by page as cards, and
// the floating button that adds a variant of the shop's stock with its special price
// and quota. A card opens its values for editing when it may be edited; its menu edits
// or deletes it.
//
// Keys: Tab reaches each card and its menu, then the floating button; Enter or Space
// runs them; the context-menu key or Shift+F10 opens a card's menu; Esc closes an open
// sheet (or leaves the page); F5 or Ctrl+R reloads the list.
SellerPage {
    id: root
    objectName: "promotionItemsScreen"
    // The route's arguments: the promotion's id and, when the opener passed it, the promotion.
    property var promotionId: 0
    property var promotion: undefined

    title: PromotionItemTexts.title
    subtitle: items.subtitle

    PromotionItems {
        id: items
        objectName: "promotionItems"
        promotionId: Number(root.promotionId) || 0
        promotion: root.promotion
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        onActivated: items.model.refresh()
    }

    floatingButton: addButton
    property Item addButton: PrimaryButton {
        objectName: "promotionItemAdd"
        expand: false
        gradient: true
        buttonHeight: 48
        icon: "add"
        label: PromotionItemTexts.addItem
        onClicked: items.add()
    }

    PagedListView {
        objectName: "promotionItemListView"
        anchors.fill: parent
        list: items.model
        emptyIcon: "bolt"
        emptyTitle: PromotionItemTexts.emptyTitle
        emptyMessage: PromotionItemTexts.emptyMessage
        readonly property real columnWidth: Math.min(width - 32, 900)
        leftPadding: Math.max(16, (width - columnWidth) / 2)
        rightPadding: leftPadding
        topPadding: 12
        bottomPadding: 96
        separatorHeight: 12
        skeletonThumbnail: 60
        delegate: ItemCard {
            id: card
            busy: items.busyIds.indexOf(card.row.id) >= 0
            onEditRequested: items.edit(card.row.id)
            onMenuChosen: value => items.choose(card.row.id, value)
        }
    }
}
