import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    visible: true
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    title: "Kelvaro"
    font.family: "Vazirmatn"
    Material.theme: Material.Light
    Material.accent: "#E0335B"
    Material.primary: "#E0335B"
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The page column: at most 1280 wide, centred at the top.
    Item {
        id: frame
        objectName: "contentFrame"
        width: Math.min(window.width, 1280)
        height: window.height
        anchors.horizontalCenter: parent.horizontalCenter

        Column {
            anchors.centerIn: parent
            spacing: 16
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/assets/logo.svg"
                sourceSize.width: 96
                sourceSize.height: 96
            }
            Label {
                objectName: "welcomeText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "به کلوارو خوش آمدید"
                font.pixelSize: 28
                font.weight: Font.Bold
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "بازار آنلاین، همیشه در دسترس"
                font.pixelSize: 16
                opacity: 0.7
            }
        }
    }
}
