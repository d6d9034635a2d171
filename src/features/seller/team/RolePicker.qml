import QtQuick
import QtQuick.Layouts
import Kelvaro

// A single choice among roles: one bordered, rounded entry per role in the given
// order, the chosen one's border in the primary colour; each with a radio mark, the
// role's name in bold and its abilities as a smaller second line.
//
// Keys: Tab reaches each entry; Space or Enter chooses it; the arrows move between
// the entries.
ColumnLayout {
    id: root
    objectName: "rolePicker"
    // [{key, label, abilities}]
    property var roles: []
    // The chosen key; empty for none.
    property string value: ""
    property bool interactive: true
    signal roleChosen(string key)
    spacing: 8

    function focusEntry(index) {
        const entry = entries.itemAt(Math.max(0, Math.min(index, entries.count - 1)))
        if (entry)
            entry.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: entries
        model: root.roles
        delegate: Rectangle {
            id: entry
            required property var modelData
            required property int index
            readonly property bool chosen: modelData.key === root.value
            objectName: "roleEntry_" + modelData.key
            Layout.fillWidth: true
            implicitHeight: entryRow.implicitHeight + 24
            radius: 14
            color: chosen ? AppColors.alpha(Theme.primary, 0.06) : "transparent"
            border.width: chosen ? 1.6 : 1
            border.color: chosen ? Theme.primary : Theme.outline
            activeFocusOnTab: root.interactive
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: chosen

            function choose() {
                if (root.interactive)
                    root.roleChosen(entry.modelData.key)
            }
            Keys.onSpacePressed: choose()
            Keys.onReturnPressed: choose()
            Keys.onEnterPressed: choose()
            Keys.onUpPressed: root.focusEntry(index - 1)
            Keys.onDownPressed: root.focusEntry(index + 1)

            StateLayer {
                anchors.fill: parent
                radius: parent.radius
                hovered: tap.containsMouse
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: root.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: entry.choose()
            }
            FocusRing {
                shown: entry.activeFocus
                radius: entry.radius
            }

            RowLayout {
                id: entryRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 12
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: entry.chosen ? "radio_button_checked" : "radio_button_unchecked"
                    size: 22
                    color: entry.chosen ? Theme.primary : Theme.onSurfaceVariant
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "roleLabel"
                        Layout.fillWidth: true
                        text: entry.modelData.label || ""
                        textFormat: Text.PlainText
                        textStyle: "titleSmall"
                        weight: Font.Bold
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        objectName: "roleAbilities"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: entry.modelData.abilities || ""
                        textFormat: Text.PlainText
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}
