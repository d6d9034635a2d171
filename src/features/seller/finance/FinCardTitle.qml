import QtQuick
import QtQuick.Layouts
import Kelvaro

// The heading row of a money card: the icon in the primary colour, the title in bold
// taking the free width, and an optional trailing item; 8 px of space under it.
RowLayout {
    id: root
    objectName: "finCardTitle"
    property string title
    property string icon
    property alias trailing: trailingArea.data
    spacing: 8
    Layout.fillWidth: true
    Layout.bottomMargin: 8

    AppIcon {
        visible: root.icon !== ""
        name: root.icon
        size: 20
        color: Theme.primary
    }
    AppText {
        objectName: "finCardTitleText"
        Layout.fillWidth: true
        text: root.title
        textStyle: "titleMedium"
        weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
    Item {
        id: trailingArea
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
