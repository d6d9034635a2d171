import QtQuick
import QtQuick.Layouts
import Kelvaro

// One variant of a flash sale: its picture, the product's name, the variant and SKU,
// the price (the special price over the struck-through regular one with its percent,
// or the regular price when the festival's own discount applies), the sales against
// the quota, and the options menu. The whole card opens the values for editing when
// the item may be edited. The card holds no state.
//
// Keys: Tab reaches the card and its menu button; Enter or Space runs them; the
// context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "itemCard"
    // ItemValuesRules::row of the item.
    property var modelData: ({})
    property int index: -1
    property bool busy: false
    readonly property var row: modelData || ({})
    readonly property var menu: row.menu || []
    readonly property bool hasSpecial: (row.specialPrice === undefined ? -1 : row.specialPrice) >= 0
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal editRequested()
    // "edit" or "delete".
    signal menuChosen(string value)

    function openMenu() {
        if (root.busy)
            return
        const life = root.life
        const options = root.menu.map(e => ({ value: e.value, label: e.label,
                                              icon: e.value === "edit" ? "edit" : e.value === "delete" ? "delete" : "" }))
        Sheets.showOptionsSheet(root, options, root.row.productName || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null)
                return
            root.menuChosen(choice)
        })
    }

    interactive: root.row.canEdit === true
    onClicked: if (!root.busy) root.editRequested()
    shadow: true
    padding: 12
    Accessible.name: root.row.productName || ""
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            root.openMenu()
        }
    }

    // A change of what the body lays out makes it anew (the layouts keep the sizes
    // they measured first).
    onRowChanged: { body.active = false; body.active = true }

    Item {
        implicitWidth: body.item ? body.item.implicitWidth : 0
        implicitHeight: body.item ? body.item.implicitHeight : 0
        Loader {
            id: body
            width: parent.width
            sourceComponent: content
        }
    }

    Component {
        id: content
        RowLayout {
            spacing: 12

            AppImage {
                objectName: "itemImage"
                Layout.preferredWidth: 60
                Layout.preferredHeight: 60
                Layout.alignment: Qt.AlignTop
                radius: 12
                url: root.row.image || ""
                fallbackIcon: "image"
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 0
                AppText {
                    objectName: "itemName"
                    Layout.fillWidth: true
                    text: root.row.productName || ""
                    textStyle: "titleSmall"
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "itemDetail"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    visible: text !== ""
                    text: root.row.detail || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                PriceText {
                    objectName: "itemSpecialPrice"
                    Layout.topMargin: 6
                    visible: root.hasSpecial
                    size: PriceSize.Small
                    price: root.hasSpecial ? root.row.specialPrice : 0
                    oldPrice: root.hasSpecial ? root.row.price : undefined
                    discountPercent: (root.row.discountPercent === undefined ? -1 : root.row.discountPercent) >= 0
                                     ? root.row.discountPercent : undefined
                }
                AppText {
                    objectName: "itemRegularPrice"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    visible: !root.hasSpecial
                    text: (root.row.regularText || "") + PromotionItemTexts.byFestival
                    textStyle: "bodySmall"
                    wrapMode: Text.Wrap
                }
                UsageBar {
                    objectName: "itemSales"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    ratio: root.row.ratio === undefined ? -1 : root.row.ratio
                    text: root.row.salesText || ""
                }
            }

            IconButton {
                objectName: "itemMenu"
                Layout.alignment: Qt.AlignTop
                enabled: !root.busy
                icon: "more_vert"
                tooltip: PromotionItemTexts.options
                color: Theme.onSurfaceVariant
                onClicked: root.openMenu()
            }
        }
    }
}
