import QtQuick
import QtQuick.Controls
import Kelvaro

// The pages of the router's current location. Alt+Left, the keyboard's and the mouse's
// back buttons and Esc go back (not while a popup has the keyboard or takes Esc for
// itself; a toast or a tooltip does neither); going back always asks the page on top
// first (Router.pop and its BackRule).
//
// It also carries a product's shared picture between pages: the card the buyer taps
// leaves its picture here (heroDepart) and the product page it opens takes it
// (heroArrive) by the same tag, drawing it from the card's place to its gallery as the
// page appears. A picture no page takes soon fades out where it is.
Item {
    id: view
    objectName: "routerView"

    PageStackView {
        anchors.fill: parent
        stack: Router.rootStack
    }

    function heroDepart(tag, image, from) {
        if (!from || from.width <= 0 || from.height <= 0)
            return
        const r = view.mapFromItem(from, 0, 0, from.width, from.height)
        fly.stop()
        fade.stop()
        flight.target = null
        flight.tag = tag
        flight.image = image
        flight.from = r
        flight.progress = 0
        flight.x = r.x
        flight.y = r.y
        flight.shownWidth = r.width
        flight.shownHeight = r.height
        flight.opacity = 1
        flight.visible = true
        unclaimed.restart()
    }
    // True when the picture of `tag` is on its way to `target`.
    function heroArrive(tag, target) {
        if (!flight.visible || flight.target !== null || flight.tag !== tag || !target || fade.running)
            return false
        unclaimed.stop()
        flight.target = target
        fly.restart()
        return true
    }

    Item {
        id: flight
        objectName: "heroFlight"
        visible: false
        z: 1000
        property string tag
        property var image
        property rect from
        property Item target: null
        property real progress: 0
        // The picture keeps the card's size (and so the variant it has loaded) and is
        // scaled to the size shown.
        property real shownWidth: 0
        property real shownHeight: 0
        width: from.width
        height: from.height
        transform: Scale {
            xScale: flight.from.width > 0 ? flight.shownWidth / flight.from.width : 1
            yScale: flight.from.height > 0 ? flight.shownHeight / flight.from.height : 1
        }
        // Follows the target while it settles (its page lays out and may scroll).
        onProgressChanged: {
            if (!target)
                return
            const to = view.mapFromItem(target, 0, 0, target.width, target.height)
            x = from.x + (to.x - from.x) * progress
            y = from.y + (to.y - from.y) * progress
            shownWidth = from.width + (to.width - from.width) * progress
            shownHeight = from.height + (to.height - from.height) * progress
        }
        AppImage {
            anchors.fill: parent
            image: flight.image
            fit: NetworkImage.Contain
            background: "transparent"
            fallbackIcon: ""
        }
        SequentialAnimation {
            id: fly
            NumberAnimation { target: flight; property: "progress"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
            ScriptAction { script: fade.restart() }
        }
        NumberAnimation {
            id: fade
            target: flight
            property: "opacity"
            to: 0
            duration: 150
            onFinished: {
                flight.visible = false
                flight.target = null
                flight.tag = ""
            }
        }
        Timer { id: unclaimed; interval: 1200; onTriggered: fade.restart() }
    }

    // Whether the keyboard is inside a popup (a sheet, a menu, the document page): the
    // popup has Esc and the back buttons to itself. Popups that take no keyboard (a
    // toast, a tooltip under the pointer) never hold going back up.
    readonly property bool popupHasKeyboard: {
        const overlay = view.Overlay.overlay
        for (let item = view.Window.activeFocusItem; item; item = item.parent) {
            if (item === overlay)
                return true
        }
        return false
    }

    Shortcut {
        sequences: ["Alt+Left", "Back"]
        enabled: Router.canGoBack && !view.popupHasKeyboard
        onActivated: Router.pop()
    }
    // A modal popup, or one that closes on Esc, keeps Esc from this window's shortcuts
    // by itself (tooltips do not).
    Shortcut {
        sequence: "Esc"
        enabled: Router.canGoBack && !view.popupHasKeyboard
        onActivated: Router.pop()
    }
    // The mouse's back button, wherever it is pressed over the pages; every other
    // button passes through to them.
    MouseArea {
        objectName: "mouseBack"
        anchors.fill: parent
        z: 999
        acceptedButtons: Qt.BackButton
        enabled: Router.canGoBack && !view.popupHasKeyboard
        onClicked: Router.pop()
    }
}
