import QtQuick
import QtQuick.Layouts
import Kelvaro

// One promotion: a lightning for a flash sale, the name and the status chip, then the
// switch (a spinner in its place while the promotion is busy) and the options menu; the
// badge as product cards show it, the server's summary, a live countdown to the end of a
// running promotion, and the chips of its type, priority, coupon rule and items with the
// dates. The whole card opens the promotion for editing when it may be edited. The card
// holds no state: the switch shows the server's value only, and the countdown runs to
// the deadline fixed when the promotion was read.
//
// Keys: Tab reaches the card, the switch, the items chip and the menu button; Enter or
// Space runs them; the context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "promotionCard"
    // PromotionRules::row of the promotion.
    property var modelData: ({})
    property int index: -1
    property bool busy: false
    readonly property var row: modelData || ({})
    readonly property var menu: row.menu || []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal editRequested()
    signal activeRequested(bool active)
    signal itemsRequested()
    // "edit", "items" or "delete".
    signal menuChosen(string value)

    function openMenu() {
        if (root.busy || root.menu.length === 0)
            return
        const life = root.life
        const options = root.menu.map(e => ({ value: e.value, label: e.label,
                                              icon: e.value === "edit" ? "edit" : e.value === "delete" ? "delete"
                                                  : "inventory_2" }))
        Sheets.showOptionsSheet(root, options, root.row.name || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null)
                return
            root.menuChosen(choice)
        })
    }

    interactive: root.row.canEdit === true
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

    // A change of what the body lays out makes it anew (the layouts keep the sizes they
    // first measured).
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
        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppIcon {
                    objectName: "promotionFlash"
                    visible: root.row.isFlashSale === true
                    name: "bolt"
                    size: 20
                    color: AppColors.readable("#F59E0B", Theme.surface)
                    Accessible.name: PromotionTexts.flashSale
                }
                AppText {
                    objectName: "promotionName"
                    Layout.fillWidth: true
                    text: root.row.name || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                BadgeChip {
                    objectName: "promotionStatus"
                    small: true
                    label: root.row.statusLabel || ""
                    tone: BadgeTone.fromName(root.row.statusColor || "")
                    visible: label !== ""
                }
                Item {
                    implicitWidth: 48
                    implicitHeight: 32
                    Spinner {
                        objectName: "promotionBusy"
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        visible: root.busy
                    }
                    AppSwitch {
                        objectName: "promotionSwitch"
                        anchors.fill: parent
                        visible: !root.busy
                        enabled: root.row.canEdit === true
                        checked: root.row.isActive === true
                        Accessible.name: PromotionTexts.activeSwitch
                        // The switch shows the server's value: a click asks for the
                        // other one and puts the shown value back until the answer.
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => root.row.isActive === true)
                            root.activeRequested(wanted)
                        }
                        Keys.onReturnPressed: root.activeRequested(!checked)
                        Keys.onEnterPressed: root.activeRequested(!checked)
                    }
                }
                IconButton {
                    objectName: "promotionMenu"
                    enabled: !root.busy && root.menu.length > 0
                    icon: "more_vert"
                    tooltip: MarketingTexts.options
                    color: Theme.onSurfaceVariant
                    onClicked: root.openMenu()
                }
            }
            PromotionBadgePreview {
                objectName: "promotionCardBadge"
                Layout.alignment: Qt.AlignLeading
                visible: text !== ""
                text: root.row.badge || ""
                badgeColor: root.row.badgeColor || ""
            }
            AppText {
                objectName: "promotionSummary"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.summary || ""
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            RowLayout {
                objectName: "promotionCountdownRow"
                visible: root.row.counting === true
                spacing: 6
                AppIcon {
                    name: "timer"
                    size: 18
                    color: Theme.error
                }
                AppText {
                    text: PromotionTexts.endsIn
                    textStyle: "bodyMedium"
                    color: Theme.onSurfaceVariant
                }
                // Made only for a running promotion: the deadline is the one fixed when
                // the promotion was read.
                Loader {
                    active: root.row.counting === true
                    sourceComponent: CountdownText {
                        objectName: "promotionCountdown"
                        deadline: root.row.deadline
                        alwaysHours: true
                        textStyle: "bodyMedium"
                        weight: Font.Bold
                        color: Theme.error
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                BadgeChip {
                    objectName: "promotionType"
                    small: true
                    tone: BadgeTone.Brand
                    label: root.row.typeLabel || ""
                }
                BadgeChip {
                    objectName: "promotionPriority"
                    visible: label !== ""
                    small: true
                    tone: BadgeTone.Neutral
                    label: root.row.priorityText || ""
                }
                BadgeChip {
                    objectName: "promotionNoCoupons"
                    visible: root.row.noCoupons === true
                    small: true
                    tone: BadgeTone.Warning
                    label: PromotionTexts.noCoupons
                }
                AppChip {
                    objectName: "promotionItems"
                    visible: root.row.isFlashSale === true
                    enabled: root.row.itemsEnabled === true && !root.busy
                    icon: "inventory_2"
                    label: root.row.itemsText || ""
                    onClicked: root.itemsRequested()
                }
                AppText {
                    objectName: "promotionDates"
                    visible: text !== ""
                    height: 32
                    verticalAlignment: Text.AlignVCenter
                    text: root.row.dateRange || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
