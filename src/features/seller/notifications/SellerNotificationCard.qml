import QtQuick
import QtQuick.Layouts
import Kelvaro

// One notification: the type's icon in a tinted square, the title (bold while
// unread), the body (at most three lines), the time, and a dot while unread; an
// unread card has a faint primary background. The whole card opens it.
Rectangle {
    id: card
    objectName: "sellerNotificationCard"
    // The row of the paged list view.
    property var modelData: ({})
    property int index: -1
    readonly property var item: modelData || ({})
    readonly property bool unread: !item.read
    signal opened()

    implicitHeight: row.implicitHeight + 28
    radius: 16
    color: unread ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, Theme.dark ? 0.14 : 0.06)) : Theme.surface
    border.width: 1
    border.color: AppColors.alpha(Theme.outline, 0.6)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 12
            color: AppColors.alpha(Theme.primary, Theme.dark ? 0.22 : 0.1)
            AppIcon {
                objectName: "sellerNotificationIcon"
                anchors.centerIn: parent
                name: card.item.icon || "notifications"
                size: 21
                color: Theme.dark ? Qt.tint(Theme.primary, "#66FFFFFF") : Theme.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                objectName: "sellerNotificationTitle"
                Layout.fillWidth: true
                text: card.item.title || ""
                textStyle: "titleSmall"
                weight: card.unread ? 700 : 400
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "sellerNotificationBody"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.item.body || ""
                textStyle: "bodySmall"
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            AppText {
                objectName: "sellerNotificationTime"
                visible: text !== ""
                text: card.item.when || ""
                textStyle: "labelSmall"
            }
        }
        Rectangle {
            objectName: "sellerNotificationDot"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 6
            visible: card.unread
            width: 9
            height: 9
            radius: 4.5
            color: Theme.primary
        }
    }

    TapLayer {
        objectName: "sellerNotificationCardTap"
        radius: card.radius
        ringOffset: -2
        accessibleName: card.item.title || ""
        onActivated: card.opened()
    }
}
