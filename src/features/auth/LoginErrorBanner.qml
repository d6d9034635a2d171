import QtQuick
import QtQuick.Layouts
import Kelvaro

// A failure message in a rose box.
Rectangle {
    id: root
    objectName: "loginErrorBanner"
    property string message
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: AppColors.alpha("#E11D48", 0.10)
    border.width: 1
    border.color: AppColors.alpha("#E11D48", 0.35)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        AppIcon { name: "error_outline"; size: 20; color: "#E11D48"; Layout.alignment: Qt.AlignTop }
        AppText {
            Layout.fillWidth: true
            text: root.message
            textStyle: "bodySmall"
            color: "#E11D48"
            wrapMode: Text.Wrap
        }
    }
}
