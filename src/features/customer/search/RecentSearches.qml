import QtQuick
import QtQuick.Layouts
import Kelvaro

// The recent searches as chips (a tap searches again, the mark removes one), or an
// invitation while there are none.
Item {
    id: panel
    objectName: "recentSearches"
    signal chosen(string text)
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: 200 } }

    ColumnLayout {
        objectName: "searchInvite"
        visible: ProductSearch.recent.length === 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 10
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "search"
            size: 72
            color: AppColors.alpha(Theme.primary, 0.5)
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: SearchTexts.inviteTitle
            textStyle: "titleMedium"
            weight: Font.Bold
        }
        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: SearchTexts.inviteMessage
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    ColumnLayout {
        visible: ProductSearch.recent.length > 0
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: SearchTexts.recentTitle
                textStyle: "titleMedium"
                weight: Font.Bold
            }
            TextButton {
                objectName: "clearRecent"
                label: SearchTexts.clearRecent
                onClicked: ProductSearch.clearRecent()
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: ProductSearch.recent
                delegate: AppChip {
                    required property string modelData
                    required property int index
                    objectName: "recentChip:" + index
                    icon: "history"
                    label: modelData
                    removable: true
                    onClicked: panel.chosen(modelData)
                    onRemoved: ProductSearch.removeRecent(modelData)
                }
            }
        }
    }
}
