import QtQuick
import QtQuick.Layouts
import Kelvaro

// A notice in an amber box (the test code of a test server).
Rectangle {
    id: root
    objectName: "loginInfoBanner"
    property string message
    property string icon: "bug_report"
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: AppColors.alpha("#F59E0B", 0.12)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        AppIcon { name: root.icon; size: 20; color: "#D97706" }
        AppText {
            Layout.fillWidth: true
            text: root.message
            textStyle: "bodySmall"
            weight: 500
            color: "#D97706"
            wrapMode: Text.Wrap
        }
    }
}
