import QtQuick
import QtQuick.Layouts
import Kelvaro

// One product or offer of the seller's product list: the selection mark (in selection
// mode), the picture, the name, the chips and codes, the price and the stock, the row
// menu's button, and the rejection reason under them. The tile holds no state: the
// list says whether it is selecting, whether this row is selected and whether one of
// its flows is running (busy: a spinner stands in for the menu button, a tap does not
// open the row and the menu stays shut; a selection still toggles).
//
// A click or Enter is a tap; a long press, a right click, Ctrl+click or Space is the
// long press (when the list gives one); the menu opens from its button, the
// context-menu key or Shift+F10.
SoftCard {
    id: root
    objectName: "sellerProductTile"
    // SpProductTile::row of the item.
    property var modelData: ({})
    property int index: -1
    property bool selecting: false
    property bool selected: false
    property bool busy: false
    // Whether the list takes a long press (a member who may manage products).
    property bool longPressEnabled: false
    // Whether the row menu is offered (a member who may manage products).
    property bool menuEnabled: false
    // The member may change stock: the menu keeps its quick stock entry.
    property bool mayManageStock: false
    readonly property var row: modelData || ({})
    readonly property bool menuShown: menuEnabled && !selecting
    // The card's colour: tinted with the primary container while selected.
    readonly property color cardColor: selected ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primaryContainer, 0.35))
                                                : Theme.surface
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal tapped()
    signal longPressed()
    // One of "edit", "duplicate", "price", "stock", "view", "delete".
    signal actionChosen(string action)

    // The menu's entries as the sheet lists them.
    function menuOptions() {
        const entries = root.row.menu || []
        return entries.filter(e => e.value !== "stock" || root.mayManageStock)
    }
    function tap() {
        if (root.busy && !root.selecting)
            return
        root.tapped()
    }
    function longPress() {
        if (root.longPressEnabled)
            root.longPressed()
    }
    function openMenu() {
        if (!root.menuShown || root.busy)
            return
        const life = root.life
        Sheets.showOptionsSheet(root, root.menuOptions(), root.row.name || "").then(choice => {
            if (!life.alive || root.busy || !root.menuShown || choice === undefined || choice === null)
                return
            root.actionChosen(choice)
        })
    }

    color: cardColor
    shadow: true
    padding: 12
    Accessible.name: root.row.name || ""

    // A change of what the body lays out (a row's map replaced in place, selection
    // mode, the busy look, the menu button) makes the body anew: once arranged, the
    // layouts of this Qt keep the sizes and places they measured, so a mark, a price
    // line or a button that shows later would land on its neighbours.
    function remake() {
        body.active = false
        body.active = true
    }
    onRowChanged: remake()
    onSelectingChanged: remake()
    onBusyChanged: remake()
    onMenuShownChanged: remake()

    Item {
        implicitWidth: body.item ? body.item.implicitWidth : 0
        implicitHeight: body.item ? body.item.implicitHeight : 0

        // Under the content (the menu button keeps its clicks), over the whole card.
        MouseArea {
            id: tap
            objectName: "sellerProductTileTap"
            anchors.fill: parent
            anchors.margins: -root.padding
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: root.row.name || ""
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton || (mouse.modifiers & Qt.ControlModifier))
                    root.longPress()
                else
                    root.tap()
            }
            onPressAndHold: mouse => {
                if (mouse.button === Qt.LeftButton)
                    root.longPress()
                else
                    mouse.accepted = false
            }
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    root.tap()
                } else if (event.key === Qt.Key_Space) {
                    if (root.longPressEnabled)
                        root.longPress()
                    else
                        root.tap()
                } else if (event.key === Qt.Key_Menu
                           || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    root.openMenu()
                } else {
                    return
                }
                event.accepted = true
            }
            StateLayer {
                radius: root.radius
                tint: Theme.primary
                hovered: tap.containsMouse
                pressed: tap.pressed
                focused: tap.activeFocus
            }
            FocusRing {
                shown: tap.activeFocus
                offset: -2
                radius: root.radius - 2
            }
        }

        Loader {
            id: body
            width: parent.width
            sourceComponent: bodyComponent
        }
    }

    Component {
        id: bodyComponent
        ColumnLayout {
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                AppIcon {
                    objectName: "sellerProductTileMark"
                    visible: root.selecting
                    Layout.alignment: Qt.AlignVCenter
                    name: root.selected ? "check_circle" : "radio_button_unchecked"
                    size: 24
                    color: root.selected ? Theme.primary : Theme.onSurfaceVariant
                }

                AppImage {
                    objectName: "sellerProductTileImage"
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    Layout.alignment: Qt.AlignTop
                    image: root.row.image
                    fit: NetworkImage.Cover
                    radius: 12
                    fallbackIcon: "image"
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    AppText {
                        objectName: "sellerProductTileName"
                        Layout.fillWidth: true
                        text: root.row.name || ""
                        textStyle: "titleSmall"
                        weight: Font.Bold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }

                    Flow {
                        objectName: "sellerProductTileTags"
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: root.row.chips || []
                            BadgeChip {
                                objectName: "sellerProductTileChip"
                                small: true
                                label: modelData.label
                                tone: BadgeTone.fromName(modelData.tone)
                                backdrop: root.cardColor
                            }
                        }
                        Repeater {
                            model: root.row.facts || []
                            AppText {
                                objectName: "sellerProductTileFact"
                                text: modelData
                                textStyle: "labelSmall"
                                color: Theme.onSurfaceVariant
                                height: 20
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        AppText {
                            objectName: "sellerProductTileRange"
                            visible: (root.row.priceRange || "") !== ""
                            text: root.row.priceRange || ""
                            textStyle: "labelLarge"
                            weight: Font.Bold
                        }
                        PriceText {
                            objectName: "sellerProductTilePrice"
                            visible: (root.row.priceRange || "") === ""
                            size: PriceSize.Small
                            price: root.row.price || 0
                            oldPrice: root.row.comparePrice === null ? undefined : root.row.comparePrice
                        }
                        Item { Layout.fillWidth: true }
                        AppText {
                            objectName: "sellerProductTileStock"
                            text: root.row.stockText || ""
                            textStyle: "labelMedium"
                            weight: Font.Bold
                            color: AppColors.readable(root.row.stockOut === true ? "#E11D48" : "#047857", root.cardColor)
                        }
                    }
                }

                Item {
                    visible: root.busy || root.menuShown
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 40
                    implicitHeight: 40
                    Spinner {
                        objectName: "sellerProductTileBusy"
                        anchors.centerIn: parent
                        visible: root.busy
                    }
                    IconButton {
                        objectName: "sellerProductTileMenu"
                        anchors.fill: parent
                        visible: root.menuShown && !root.busy
                        icon: "more_vert"
                        tooltip: SpProductTiles.more
                        color: Theme.onSurfaceVariant
                        onClicked: root.openMenu()
                    }
                }
            }

            NoteBox {
                objectName: "sellerProductTileRejection"
                Layout.fillWidth: true
                visible: (root.row.rejection || "") !== ""
                text: root.row.rejection || ""
                tone: "#DC2626"
                icon: "cancel"
            }
        }
    }

    // Outlined while selected (over the whole card, around the padding).
    Rectangle {
        objectName: "sellerProductTileOutline"
        anchors.fill: parent
        anchors.margins: -root.padding
        visible: root.selected
        radius: root.radius
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }
}
