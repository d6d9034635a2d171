import QtQuick
import Kelvaro

// A promotion's badge as product cards show it: the text in small bold white letters on
// a rounded rectangle of the badge colour (the brand red when none is given).
Rectangle {
    id: root
    objectName: "promotionBadge"
    property string text
    // "#rrggbb"; empty for none.
    property string badgeColor: ""
    readonly property color fill: badgeColor !== "" ? badgeColor : "#e11d48"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: 8
    color: fill
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    AppText {
        id: label
        objectName: "promotionBadgeText"
        anchors.centerIn: parent
        text: root.text
        textStyle: "labelSmall"
        weight: Font.Bold
        color: "#ffffff"
        maximumLineCount: 1
    }
}
