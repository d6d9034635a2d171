import QtQuick
import QtQuick.Controls
import Kelvaro

// The pages of the router's current location. Alt+Left and Esc go back a page (Esc
// only while no popup is open, which takes Esc for itself).
Item {
    id: view
    objectName: "routerView"

    PageStackView {
        anchors.fill: parent
        stack: Router.rootStack
    }

    Shortcut {
        sequence: "Alt+Left"
        enabled: Router.canPop
        onActivated: Router.pop()
    }
    Shortcut {
        sequence: "Esc"
        enabled: Router.canPop && !(view.Overlay.overlay && view.Overlay.overlay.visible)
        onActivated: Router.pop()
    }
}
