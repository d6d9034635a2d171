import QtQuick
import QtQuick.Layouts
import Kelvaro

// One discount code: the code chip (a click copies it) and the status chip, then the
// switch (a spinner in its place while the coupon is busy) and the options menu; the
// internal title, the server's summary, the usage bar, and the chips of its type,
// public display and first-order rule with the validity dates. The whole card opens
// the coupon for editing when it may be edited. The card holds no state: the switch
// shows the server's value only.
//
// Keys: Tab reaches the card, the code chip, the switch and the menu button; Enter or
// Space runs them; the context-menu key or Shift+F10 opens the menu.
SoftCard {
    id: root
    objectName: "couponCard"
    // CouponRules::row of the coupon.
    property var modelData: ({})
    property int index: -1
    property bool busy: false
    readonly property var row: modelData || ({})
    readonly property var menu: row.menu || []
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    signal editRequested()
    signal activeRequested(bool active)
    signal copyRequested()
    // "edit", "delete" or "deactivate".
    signal menuChosen(string value)

    function openMenu() {
        if (root.busy || root.menu.length === 0)
            return
        const life = root.life
        const options = root.menu.map(e => ({ value: e.value, label: e.label, disabled: e.disabled === true,
                                              icon: e.value === "edit" ? "edit" : e.value === "delete" ? "delete"
                                                  : e.value === "deactivate" ? "block" : "" }))
        Sheets.showOptionsSheet(root, options, root.row.code || "").then(choice => {
            if (!life.alive || root.busy || choice === undefined || choice === null || choice === "none")
                return
            root.menuChosen(choice)
        })
    }

    interactive: root.row.canEdit === true
    onClicked: root.editRequested()
    shadow: true
    padding: 14
    Accessible.name: root.row.code || ""
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            root.openMenu()
        }
    }

    // A change of what the body lays out makes it anew: once arranged, the layouts of
    // this Qt keep the sizes they measured, so a chip that shows later would land on
    // its neighbours.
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
                Item {
                    id: codeChip
                    objectName: "couponCode"
                    readonly property color ink: AppColors.readable(Theme.primary, Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.08)))
                    Layout.maximumWidth: root.width * 0.45
                    implicitWidth: codeRow.implicitWidth + 20
                    implicitHeight: 32
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: AppColors.alpha(Theme.primary, 0.08)
                        border.width: 1
                        border.color: AppColors.alpha(Theme.primary, 0.35)
                    }
                    RowLayout {
                        id: codeRow
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        spacing: 6
                        // Latin letters only: spaced out, left to right.
                        Text {
                            objectName: "couponCodeText"
                            Layout.fillWidth: true
                            text: root.row.code || ""
                            textFormat: Text.PlainText
                            font: {
                                const f = Theme.styledFont("labelLarge", -1, Font.Bold, false)
                                f.letterSpacing = 1.2
                                return f
                            }
                            color: codeChip.ink
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        AppIcon {
                            name: "content_copy"
                            size: 16
                            color: codeChip.ink
                        }
                    }
                    TapLayer {
                        objectName: "couponCopy"
                        anchors.fill: parent
                        radius: 10
                        tint: Theme.primary
                        accessibleName: MarketingTexts.copyCode
                        onActivated: root.copyRequested()
                    }
                    HoverTip {
                        text: MarketingTexts.copyCode
                        shown: codeHover.hovered
                    }
                    HoverHandler {
                        id: codeHover
                    }
                }
                BadgeChip {
                    objectName: "couponStatus"
                    small: true
                    label: root.row.statusLabel || ""
                    tone: BadgeTone.fromName(root.row.statusColor || "")
                    visible: label !== ""
                }
                Item { Layout.fillWidth: true }
                Item {
                    implicitWidth: 48
                    implicitHeight: 32
                    Spinner {
                        objectName: "couponBusy"
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        visible: root.busy
                    }
                    AppSwitch {
                        id: activeSwitch
                        objectName: "couponSwitch"
                        anchors.fill: parent
                        visible: !root.busy
                        checked: root.row.isActive === true
                        Accessible.name: MarketingTexts.activeSwitch
                        // The switch shows the server's value: a click asks for the
                        // other one and puts the shown value back until the answer.
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => root.row.isActive === true)
                            root.activeRequested(wanted)
                        }
                        // Enter asks for the other value, as Space and a click do.
                        Keys.onReturnPressed: root.activeRequested(!checked)
                        Keys.onEnterPressed: root.activeRequested(!checked)
                    }
                }
                IconButton {
                    objectName: "couponMenu"
                    visible: root.menu.length > 0
                    enabled: !root.busy
                    icon: "more_vert"
                    tooltip: MarketingTexts.options
                    color: Theme.onSurfaceVariant
                    onClicked: root.openMenu()
                }
            }
            AppText {
                objectName: "couponName"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.name || ""
                textStyle: "titleSmall"
                weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                objectName: "couponSummary"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.summary || ""
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            UsageBar {
                objectName: "couponUsage"
                Layout.fillWidth: true
                ratio: root.row.usageRatio === undefined ? -1 : root.row.usageRatio
                text: root.row.usageText || ""
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                BadgeChip {
                    objectName: "couponType"
                    small: true
                    tone: BadgeTone.Brand
                    label: root.row.typeLabel || ""
                }
                BadgeChip {
                    objectName: "couponPublic"
                    visible: root.row.isPublic === true
                    small: true
                    tone: BadgeTone.Info
                    icon: "visibility"
                    label: MarketingTexts.isPublic
                }
                BadgeChip {
                    objectName: "couponFirstOrder"
                    visible: root.row.firstOrderOnly === true
                    small: true
                    tone: BadgeTone.Accent
                    label: MarketingTexts.firstOrderOnly
                }
                AppText {
                    objectName: "couponDates"
                    visible: text !== ""
                    height: 24
                    verticalAlignment: Text.AlignVCenter
                    text: root.row.dateRange || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
