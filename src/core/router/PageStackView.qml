import QtQuick
import Kelvaro

// One page stack of the router: every page of the stack stays built, the top one is shown.
Item {
    id: host
    property PageStackModel stack

    Repeater {
        model: host.stack
        delegate: Item {
            id: slot
            required property int index
            required property string pageKey
            required property url screenUrl
            required property var args
            required property string location
            required property string screen
            required property string pattern
            required property var shell
            required property bool isShell
            objectName: "routePage:" + location
            width: host.width
            height: host.height
            visible: host.stack !== null && index === host.stack.count - 1

            PageLoader {
                anchors.fill: parent
                source: slot.screenUrl
                arguments: slot.isShell ? ({ "shell": slot.shell }) : slot.args
                routeInfo: ({ "location": slot.location, "screen": slot.screen, "pattern": slot.pattern })
                // The router reads the page's back rule through its item.
                onItemChanged: Router.setPageItem(slot.pageKey, item)
            }
        }
    }
}
