import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The marketplace's catalogue ("/s/catalog"), to sell an item that already exists by
// an offer on it: the search (applied on submit), the brand and category chips (each
// removable once chosen), and the items page by page. An item opens its offer form;
// the list is read again when that form was saved. When the shop may not make offers,
// the page holds only a note saying so.
//
// Keys: Tab reaches the search, the chips (and their remove marks), the list and each
// card; Enter or Space opens a card or runs a chip; Esc leaves the page (or closes an
// open picker); F5 or Ctrl+R reloads the list.
SellerPage {
    id: root
    objectName: "catalogScreen"
    title: SpCatalogTexts.title
    subtitle: SpCatalogTexts.subtitle

    CatalogState {
        id: catalog
        objectName: "catalogState"
        view: root
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: !catalog.offersOff
        onActivated: catalog.model.refresh()
    }

    Item {
        NoteBox {
            objectName: "catalogOffersOff"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 560)
            visible: catalog.offersOff
            icon: "info_outline"
            text: SpCatalogTexts.offersOff
        }

        ColumnLayout {
            id: body
            anchors.fill: parent
            visible: !catalog.offersOff
            spacing: 0
            readonly property real columnWidth: Math.min(width - 32, 900)
            readonly property real sidePadding: Math.max(16, (width - columnWidth) / 2)

            SellerSearchField {
                id: search
                objectName: "catalogSearch"
                Layout.fillWidth: true
                Layout.leftMargin: body.sidePadding
                Layout.rightMargin: body.sidePadding
                Layout.topMargin: 12
                hint: SpCatalogTexts.searchHint
                clearCallback: catalog.query !== "" ? () => { search.text = ""; catalog.search("") } : null
                onSubmitted: text => catalog.search(text)
            }

            Flickable {
                objectName: "catalogChips"
                Layout.fillWidth: true
                Layout.preferredHeight: chipsRow.implicitHeight + 20
                contentWidth: chipsRow.implicitWidth + 2 * chipsRow.x
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chipsRow
                    x: body.sidePadding
                    y: 10
                    spacing: 8
                    AppChip {
                        objectName: "catalogBrandChip"
                        icon: "sell"
                        label: catalog.brandLabel
                        selected: catalog.brandChosen
                        removable: catalog.brandChosen
                        onClicked: catalog.pickBrand()
                        onRemoved: catalog.clearBrand()
                    }
                    AppChip {
                        objectName: "catalogCategoryChip"
                        icon: "category"
                        label: catalog.categoryLabel
                        selected: catalog.categoryChosen
                        removable: catalog.categoryChosen
                        onClicked: catalog.pickCategory()
                        onRemoved: catalog.clearCategory()
                    }
                }
            }

            PagedListView {
                objectName: "catalogList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                list: catalog.model
                emptyIcon: "travel_explore"
                emptyTitle: SpCatalogTexts.emptyTitle
                emptyMessage: SpCatalogTexts.emptyMessage
                leftPadding: body.sidePadding
                rightPadding: body.sidePadding
                topPadding: 4
                bottomPadding: 24
                separatorHeight: 10
                delegate: CatalogCard {
                    id: card
                    onTapped: catalog.open(card.row.id)
                }
            }
        }
    }
}
