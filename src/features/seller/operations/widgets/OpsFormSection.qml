import QtQuick
import QtQuick.Layouts
import Kelvaro

// A titled group of an operations form, full width, 18 below what precedes it: the
// title (small title, bold), a gap of 10, then the children as given (the form puts
// its own gaps between fields).
ColumnLayout {
    id: root
    property string title
    default property alias content: holder.data
    spacing: 0

    Item { Layout.preferredHeight: 18 }
    AppText {
        objectName: "opsFormSectionTitle"
        Layout.fillWidth: true
        text: root.title
        textStyle: "titleSmall"
        weight: 700
        wrapMode: Text.Wrap
    }
    Item { Layout.preferredHeight: 10 }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        spacing: 0
    }
}
