import QtQuick
import QtQuick.Layouts
import Kelvaro

// The amber strip page frames show above their content while the device is offline;
// a box of no height otherwise.
Item {
    id: root
    objectName: "offlineBanner"
    property bool offline: OfflineStatus.offline

    implicitWidth: parent ? parent.width : strip.implicitWidth
    implicitHeight: offline ? strip.implicitHeight : 0
    clip: true
    Behavior on implicitHeight {
        NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: strip
        objectName: "offlineBannerStrip"
        width: root.width
        implicitWidth: row.implicitWidth + 32
        implicitHeight: row.implicitHeight + 16
        visible: root.offline || root.height > 0
        color: AppColors.accentAmber

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 8
            AppIcon {
                name: "wifi_off"
                size: 18
                color: AppColors.ink
            }
            AppText {
                objectName: "offlineBannerText"
                Layout.fillWidth: true
                textStyle: "labelMedium"
                tight: true
                wrapMode: Text.Wrap
                color: AppColors.ink
                text: WidgetTexts.offlineBanner
            }
        }
    }
}
