import QtQuick
import QtQuick.Layouts
import Kelvaro

// One row of the products tab with its pointer and keyboard ways: a click or Enter
// opens it (or, in selection mode, toggles it); a long press, Ctrl+click or Space
// selects it; the menu button or the menu key opens its row menu.
Item {
    id: root
    objectName: "productsRow"
    property var modelData
    property int index
    property bool selecting: false
    property bool selected: false
    property bool busy: false
    // Without it the row has no long press and no menu.
    property bool canManage: false
    property bool canStock: false
    readonly property var row: modelData || ({})
    signal tapped()
    signal selectToggled()
    signal actionChosen(string action)

    implicitHeight: card.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: row.name || ""

    function menuOptions() {
        const o = []
        o.push({ value: "edit", label: row.isOffer ? "ویرایش پیشنهاد" : "ویرایش" })
        if (row.canDuplicate)
            o.push({ value: "duplicate", label: "کپی" })
        o.push({ value: "price", label: "تغییر سریع قیمت" })
        if (canStock && !row.isDigital)
            o.push({ value: "stock", label: "تغییر سریع موجودی" })
        if (row.url)
            o.push({ value: "view", label: "مشاهده در سایت" })
        if (row.canDelete)
            o.push({ value: "delete", label: "حذف" })
        return o
    }
    function openMenu() {
        if (!canManage || selecting || busy)
            return
        Sheets.showOptionsSheet(root, menuOptions(), row.name || "").then(choice => {
            if (choice)
                root.actionChosen(choice)
        })
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            root.tapped()
        } else if (event.key === Qt.Key_Space) {
            event.accepted = true
            if (root.canManage)
                root.selectToggled()
        } else if (event.key === Qt.Key_Menu) {
            event.accepted = true
            root.openMenu()
        }
    }

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: body.implicitHeight + 24
        radius: 16
        color: root.selected ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.14)) : Theme.surface
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.primary : Theme.outlineVariant
        opacity: root.busy ? 0.6 : 1

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton
            onClicked: mouse => {
                root.forceActiveFocus(Qt.MouseFocusReason)
                if ((mouse.modifiers & Qt.ControlModifier) && root.canManage)
                    root.selectToggled()
                else
                    root.tapped()
            }
            onPressAndHold: if (root.canManage) root.selectToggled()
        }

        RowLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            AppIcon {
                visible: root.selecting
                name: root.selected ? "check_circle" : "radio_button_unchecked"
                size: 22
                color: root.selected ? Theme.primary : Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                AppText {
                    objectName: "productsRowName"
                    Layout.fillWidth: true
                    text: root.row.name || ""
                    textStyle: "titleSmall"
                    weight: Font.Bold
                    color: Theme.onSurface
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "productsRowStatus"
                    text: root.row.statusLabel || ""
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    text: (root.row.price || "") + " · " + (root.row.stock || "")
                    textStyle: "labelMedium"
                    color: Theme.onSurface
                }
            }
            Spinner {
                visible: root.busy
                running: visible
                implicitWidth: 20
                implicitHeight: 20
            }
            IconButton {
                objectName: "productsRowMenu"
                visible: root.canManage && !root.selecting
                enabled: !root.busy
                icon: "more_vert"
                onClicked: root.openMenu()
            }
        }
    }

    FocusRing {
        shown: root.activeFocus
        radius: 16
    }
}
