import QtQuick
import QtQuick.Layouts
import Kelvaro

// Tells that digital goods cannot be bought in this edition of the application.
Rectangle {
    id: root
    objectName: "digitalGoodsNotice"
    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 24
    radius: 14
    color: AppColors.alpha(AppColors.amberDark, 0.12)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: "cloud_off"
            size: 20
            color: AppColors.amberDark
        }
        AppText {
            Layout.fillWidth: true
            text: WidgetTexts.digitalGoodsNotice
            textStyle: "bodySmall"
            color: Theme.onSurface
            wrapMode: Text.Wrap
        }
    }
}
