import QtQuick
import QtQuick.Layouts
import Kelvaro

// The rows of a tiered shipping cost: the explanation by the unit, then one row per
// tier in the form's order (its number, "up to" in the unit, the cost in toman, and a
// remove button while there are two rows or more), the server's message for the
// tiers as a whole, and "افزودن پله" while there are fewer rows than the maximum. The
// rows live in the form's list model (roles upTo and cost, both texts); the editor
// keeps nothing: a typed text goes straight into its row, adding and removing are the
// form's. Tab goes through each row's two fields and its remove button, then the add
// button; Enter in a field asks the form to save.
ColumnLayout {
    id: root
    // ListModel { upTo: "", cost: "" }
    property var rows: null
    property string unit
    property int maximum: 20
    // The server's field errors of the last save.
    property var errors: ({})
    readonly property int count: rows ? rows.count : 0
    signal addRequested()
    signal removeRequested(int index)
    signal submitted()
    spacing: 0

    function firstError(key) {
        const list = errors ? errors[key] : undefined
        return list && list.length > 0 ? String(list[0]) : ""
    }

    AppText {
        objectName: "tiersHelp"
        Layout.fillWidth: true
        text: root.unit === "gram" ? ShippingTexts.tiersHelpGram : ShippingTexts.tiersHelpToman
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    Item { Layout.preferredHeight: 10 }

    Repeater {
        model: root.rows
        delegate: RowLayout {
            id: tierRow
            objectName: "tierRow"
            required property int index
            required property string upTo
            required property string cost
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            spacing: 8

            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 16
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: AppColors.alpha(Theme.primary, 0.12)
                AppText {
                    objectName: "tierNumber"
                    anchors.centerIn: parent
                    text: Fmt.number(tierRow.index + 1)
                    textStyle: "labelSmall"
                    color: Theme.onSurface
                }
            }
            PersianTextField {
                objectName: "tierUpTo"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                kind: FieldKind.Number
                label: ShippingTexts.tierUpTo(ShippingRules.tierUnitLabel(root.unit))
                maxLength: 12
                text: tierRow.upTo
                textInputAction: "done"
                errorText: root.firstError("tiers." + tierRow.index + ".up_to")
                onEdited: value => root.rows.setProperty(tierRow.index, "upTo", value)
                onSubmitted: root.submitted()
            }
            PersianTextField {
                objectName: "tierCost"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                kind: FieldKind.Number
                label: ShippingTexts.tierCost
                maxLength: 12
                text: tierRow.cost
                textInputAction: "done"
                errorText: root.firstError("tiers." + tierRow.index + ".cost_toman")
                onEdited: value => root.rows.setProperty(tierRow.index, "cost", value)
                onSubmitted: root.submitted()
            }
            IconButton {
                objectName: "tierRemove"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 8
                icon: "remove_circle_outline"
                tooltip: ShippingTexts.removeTier
                color: Theme.onSurfaceVariant
                enabled: root.count >= 2
                onClicked: root.removeRequested(tierRow.index)
            }
        }
    }

    AppText {
        objectName: "tiersError"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        visible: text !== ""
        text: root.firstError("tiers")
        textStyle: "bodySmall"
        color: Theme.error
        wrapMode: Text.Wrap
    }
    TextButton {
        objectName: "tierAdd"
        Layout.alignment: Qt.AlignLeft
        icon: "add"
        label: ShippingTexts.addTier
        enabled: root.count < root.maximum
        onClicked: root.addRequested()
    }
}
