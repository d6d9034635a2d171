import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvaro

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

        RouterView {
            anchors.fill: parent
        }
    }
}
