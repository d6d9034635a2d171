import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelvaro

// Stands in for a screen that is not built yet, and for the not-found page until its
// own screen is there: it names the route and the location it shows.
Pane {
    id: page
    objectName: "routePlaceholder"
    property string routeScreen
    property string routeLocation
    property string routePattern
    property string title
    property string message

    background: Rectangle { color: Theme.surface }
    Material.foreground: Theme.onSurface

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 12

        Label {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.title.length > 0 ? page.title : page.routeScreen
            textFormat: Text.PlainText
            font.pixelSize: 24
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Label {
            width: parent.width
            visible: page.message.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: page.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "placeholderScreen"
            width: parent.width
            visible: page.title.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: page.routeScreen
            textFormat: Text.PlainText
            opacity: 0.6
        }
        Label {
            objectName: "placeholderLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.routeLocation
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            opacity: 0.6
            LayoutMirroring.enabled: false
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: Router.canPop || page.routeLocation !== "/c/home"
            text: RouterTexts.backHome()
            onClicked: {
                if (!Router.pop())
                    Router.go("/c/home")
            }
        }
    }
}
