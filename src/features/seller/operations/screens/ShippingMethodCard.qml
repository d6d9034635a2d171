import QtQuick
import QtQuick.Layouts
import Kelvaro

// One shipping method: the lorry (or shop-front for pickup) box, the name over the
// service and the calculation type, the switch (a spinner in its place while busy)
// and the menu; the cost line; the chips of coverage, delivery time, free shipping,
// cash on delivery and "غیرفعال". An inactive method's icon box is drawn at 65 %
// opacity; its texts keep their full colour, so that they stay readable (4.5:1) in
// both themes, and the "غیرفعال" chip tells the state. The whole card opens the form
// when the method may be edited. It holds no state: the
// switch shows the server's value only.
//
// Keys: Tab reaches the card, the switch and the menu button; Enter or Space runs
// them; the context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "shippingMethodCard"
    // ShippingRules::card of the method (the list's element).
    required property var modelData
    property bool busy: false
    readonly property var row: modelData || ({})
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal editRequested()
    signal activeRequested(bool active)
    // "edit" or "delete".
    signal menuChosen(string value)

    function openMenu() {
        if (root.busy)
            return
        const life = root.life
        const options = []
        if (root.row.canEdit === true)
            options.push({ value: "edit", label: ShippingTexts.edit, icon: "edit" })
        options.push({ value: "delete", label: ShippingTexts.remove, icon: "delete" })
        Sheets.showOptionsSheet(root, options, root.row.name || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null)
                return
            root.menuChosen(choice)
        })
    }

    interactive: root.row.canEdit === true
    onClicked: root.editRequested()
    shadow: true
    padding: 0
    Accessible.name: root.row.name || ""
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            root.openMenu()
        }
    }
    onRowChanged: { body.active = false; body.active = true }

    Item {
        implicitWidth: body.item ? body.item.implicitWidth : 0
        implicitHeight: body.item ? body.item.implicitHeight + 24 : 0
        Loader {
            id: body
            // 14 on the left, 6 on the right, whatever the direction.
            x: LayoutMirroring.enabled ? 6 : 14
            y: 12
            width: parent.width - 20
            sourceComponent: content
        }
    }

    Component {
        id: content
        ColumnLayout {
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "shippingMethodIconBox"
                    implicitWidth: 42
                    implicitHeight: 42
                    opacity: root.row.active === false ? 0.65 : 1
                    radius: 12
                    color: AppColors.alpha(Theme.primary, 0.1)
                    AppIcon {
                        objectName: "shippingMethodIcon"
                        anchors.centerIn: parent
                        name: root.row.pickup === true ? "storefront" : "local_shipping"
                        size: 22
                        color: Theme.primary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "shippingMethodName"
                        Layout.fillWidth: true
                        text: root.row.name || ""
                        textStyle: "titleSmall"
                        weight: 700
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "shippingMethodSubtitle"
                        Layout.fillWidth: true
                        text: root.row.subtitle || ""
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                Item {
                    implicitWidth: 52
                    implicitHeight: 44
                    Spinner {
                        objectName: "shippingMethodBusy"
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        visible: root.busy
                    }
                    AppSwitch {
                        objectName: "shippingMethodSwitch"
                        anchors.centerIn: parent
                        visible: !root.busy
                        checked: root.row.active === true
                        Accessible.name: ShippingTexts.activeSwitch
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
                    objectName: "shippingMethodMenu"
                    enabled: !root.busy
                    icon: "more_vert"
                    tooltip: ShippingTexts.options
                    color: Theme.onSurfaceVariant
                    onClicked: root.openMenu()
                }
            }
            AppText {
                objectName: "shippingMethodCost"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: root.row.costLine || ""
                textStyle: "bodyMedium"
                weight: 600
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 6
                BadgeChip {
                    objectName: "shippingMethodCoverage"
                    small: true
                    tone: BadgeTone.Neutral
                    icon: "map"
                    label: root.row.coverage || ""
                }
                BadgeChip {
                    objectName: "shippingMethodEstimate"
                    visible: label !== ""
                    small: true
                    tone: BadgeTone.Info
                    label: root.row.estimate || ""
                }
                BadgeChip {
                    objectName: "shippingMethodFreeOver"
                    visible: label !== ""
                    small: true
                    tone: BadgeTone.Success
                    label: root.row.freeOver || ""
                }
                BadgeChip {
                    objectName: "shippingMethodCod"
                    visible: root.row.cod === true
                    small: true
                    tone: BadgeTone.Accent
                    label: ShippingTexts.cod
                }
                BadgeChip {
                    objectName: "shippingMethodInactive"
                    visible: root.row.active === false
                    small: true
                    tone: BadgeTone.Neutral
                    label: ShippingTexts.inactive
                }
            }
        }
    }
}
