import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The product's properties in groups, the general facts first; the first eight rows until
// "همهٔ مشخصات" opens them all.
ColumnLayout {
    id: root
    objectName: "propertiesSection"
    property var product: ({})
    property bool expanded: false
    readonly property int rowCount: product.specRowCount || 0
    readonly property var entries: (expanded ? product.specsAll : product.specsCollapsed) || []
    spacing: 0

    AppText {
        objectName: "specsEmpty"
        visible: root.entries.length === 0
        text: ProductTexts.noSpecs
        textStyle: "bodySmall"
    }
    Repeater {
        model: root.entries
        delegate: Loader {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            sourceComponent: modelData.kind === "title" ? titleRow : specRow
            property var entry: modelData
            property bool first: index === 0
        }
    }
    TextButton {
        objectName: "specsToggle"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        visible: root.rowCount > 8
        label: root.expanded ? ProductTexts.fewerSpecs : ProductTexts.allSpecs
        icon: root.expanded ? "expand_less" : "expand_more"
        onClicked: root.expanded = !root.expanded
    }

    Component {
        id: titleRow
        AppText {
            objectName: "specGroupTitle"
            topPadding: parent && parent.first ? 0 : 16
            bottomPadding: 6
            text: parent ? parent.entry.text : ""
            textStyle: "titleSmall"
            weight: 700
            color: Theme.primary
        }
    }
    Component {
        id: specRow
        Item {
            objectName: "specRow"
            readonly property var entry: parent ? parent.entry : ({})
            implicitHeight: line.implicitHeight + 20
            // The name in a column of its own at the start side, the value beside it.
            RowLayout {
                id: line
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                AppText {
                    objectName: "specName"
                    Layout.preferredWidth: 120
                    Layout.alignment: Qt.AlignTop
                    text: line.parent.entry.name || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                TextEdit {
                    objectName: "specValue"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: line.parent.entry.value || ""
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: Theme.font("bodyMedium")
                    color: Theme.onSurface
                    selectionColor: AppColors.alpha(Theme.primary, 0.3)
                    // The start side (mirrored to the right in a right-to-left layout).
                    horizontalAlignment: TextEdit.AlignLeft
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.outlineVariant
            }
        }
    }
}
