import QtQuick
import QtQuick.Layouts
import Kelvaro

// One warehouse: the warehouse tile, the name and the line of its code and location,
// then the switch (a spinner in its place while the warehouse is busy) and the options
// menu (off while busy); the chips of its default, pickup, state and priority; its
// stock; and, when the server names a reason it cannot be deleted and it is not the
// default, the amber line saying so. An inactive warehouse is drawn faded, each text
// still readable at 4.5:1. The whole card opens the warehouse for editing when it may
// be edited, busy or not. The card holds no state: the switch shows the server's value.
//
// Keys: Tab reaches the card, the switch and the menu button; Enter or Space runs them;
// the context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "warehouseCard"
    // WarehouseRules::row of the warehouse.
    property var warehouse: ({})
    property bool busy: false
    property var texts: ({})
    readonly property var row: warehouse || ({})
    readonly property var menu: row.menu || []
    readonly property bool faded: row.active !== true
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal editRequested()
    signal activeRequested(bool active)
    // "edit", "default" or "delete".
    signal menuChosen(string value)

    // A text colour of the card, washed out on an inactive warehouse but kept readable.
    function ink(colour) {
        return root.faded ? AppColors.readable(Qt.tint(colour, AppColors.alpha(Theme.surface, 0.35)), Theme.surface, 4.6)
                          : colour
    }
    function openMenu() {
        if (root.busy || root.menu.length === 0)
            return
        const life = root.life
        Sheets.showOptionsSheet(root, root.menu, root.row.name || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null)
                return
            root.menuChosen(choice)
        })
    }

    interactive: root.row.mayEdit === true
    onClicked: root.editRequested()
    shadow: true
    padding: 14
    Accessible.name: root.row.name || ""
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            root.openMenu()
        }
    }

    ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                objectName: "warehouseTile"
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42
                Layout.alignment: Qt.AlignVCenter
                radius: 12
                color: AppColors.alpha(Theme.primary, 0.1)
                opacity: root.faded ? 0.65 : 1
                AppIcon {
                    anchors.centerIn: parent
                    name: "warehouse"
                    size: 22
                    color: Theme.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                AppText {
                    objectName: "warehouseName"
                    Layout.fillWidth: true
                    text: root.row.name || ""
                    textFormat: Text.PlainText
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    color: root.ink(Theme.onSurface)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                AppText {
                    objectName: "warehouseDetails"
                    Layout.fillWidth: true
                    text: root.row.details || ""
                    textFormat: Text.PlainText
                    textStyle: "bodySmall"
                    color: root.ink(Theme.onSurfaceVariant)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Item {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 48
                implicitHeight: 32
                visible: root.busy || root.row.mayToggle === true
                Spinner {
                    objectName: "warehouseBusy"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: root.busy
                    running: visible
                }
                AppSwitch {
                    objectName: "warehouseSwitch"
                    anchors.fill: parent
                    visible: !root.busy && root.row.mayToggle === true
                    checked: root.row.active === true
                    Accessible.name: root.texts.activeSwitch || ""
                    // The switch shows the server's value: a click asks for the other
                    // one and puts the shown value back until the list comes again.
                    onToggled: {
                        const wanted = checked
                        checked = Qt.binding(() => root.row.active === true)
                        root.activeRequested(wanted)
                    }
                    Keys.onReturnPressed: root.activeRequested(!checked)
                    Keys.onEnterPressed: root.activeRequested(!checked)
                }
            }
            IconButton {
                objectName: "warehouseMenu"
                Layout.alignment: Qt.AlignVCenter
                enabled: !root.busy
                icon: "more_vert"
                tooltip: root.texts.options || ""
                color: Theme.onSurfaceVariant
                onClicked: root.openMenu()
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            BadgeChip {
                objectName: "warehouseDefaultChip"
                visible: root.row.isDefault === true
                small: true
                tone: BadgeTone.Brand
                icon: "star"
                label: root.texts.defaultChip || ""
            }
            BadgeChip {
                objectName: "warehousePickupChip"
                visible: root.row.pickup === true
                small: true
                tone: BadgeTone.Info
                icon: "storefront"
                label: root.texts.pickupChip || ""
            }
            BadgeChip {
                objectName: "warehouseStateChip"
                small: true
                tone: root.row.active === true ? BadgeTone.Success : BadgeTone.Neutral
                label: (root.row.active === true ? root.texts.activeChip : root.texts.inactiveChip) || ""
            }
            BadgeChip {
                objectName: "warehousePriorityChip"
                small: true
                tone: BadgeTone.Neutral
                label: root.row.priority || ""
            }
        }
        AppText {
            objectName: "warehouseStock"
            Layout.fillWidth: true
            text: root.row.stock || ""
            textStyle: "bodySmall"
            color: root.ink(Theme.onSurfaceVariant)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppText {
            objectName: "warehouseBlocker"
            Layout.fillWidth: true
            visible: root.row.blocker === true
            text: root.texts.blockerLine || ""
            textStyle: "bodySmall"
            // Amber (#D97706), moved just enough to read on the card in either theme.
            color: AppColors.readable("#D97706", Theme.surface, 4.6)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
