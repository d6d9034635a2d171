import QtQuick
import QtQuick.Controls
import Kelvaro

// The conversation of a ticket or dispute, first message at the top, 10 pixels
// between bubbles; without messages a centred note. scrollToEnd() brings the last
// message into view (after a reply).
Item {
    id: root
    objectName: "messageThread"
    property var messages: []
    property string otherPartyName
    property real leftPadding: 16
    property real rightPadding: 16
    property real topPadding: 12
    property real bottomPadding: 16
    readonly property ListView view: list

    function scrollToEnd() {
        Qt.callLater(() => {
            const end = Math.max(list.originY - list.topMargin,
                                 list.originY + list.contentHeight + list.bottomMargin - list.height)
            scroller.to = end
            scroller.restart()
        })
    }

    AppText {
        objectName: "messageThreadEmpty"
        anchors.centerIn: parent
        visible: root.messages.length === 0
        text: ThreadTexts.noMessagesYet
        textStyle: "bodyMedium"
        color: Theme.onSurfaceVariant
    }

    // The conversation is a stop of its own for its scrolling keys: ringed inside
    // its edge while it has the focus itself.
    FocusRing {
        anchors.fill: list
        // (A focused list hands the focus to its current row, which is no control.)
        shown: list.activeFocus && (Window.activeFocusItem === list || Window.activeFocusItem === list.currentItem)
        offset: -2
        radius: 12
    }

    ListView {
        id: list
        objectName: "messageThreadList"
        anchors.fill: parent
        visible: root.messages.length > 0
        model: root.messages
        spacing: 10
        topMargin: root.topPadding
        bottomMargin: root.bottomPadding
        leftMargin: root.leftPadding
        rightMargin: root.rightPadding
        clip: true
        activeFocusOnTab: visible
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: MessageBubble {
            required property var modelData
            width: list.width - list.leftMargin - list.rightMargin
            message: modelData
            otherPartyName: root.otherPartyName
        }
        Keys.onPressed: event => {
            const page = list.height * 0.9
            const top = list.originY - list.topMargin
            const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height)
            let to = list.contentY
            switch (event.key) {
            case Qt.Key_Down: to += 48; break
            case Qt.Key_Up: to -= 48; break
            case Qt.Key_PageDown: case Qt.Key_Space: to += page; break
            case Qt.Key_PageUp: to -= page; break
            case Qt.Key_Home: to = top; break
            case Qt.Key_End: to = bottom; break
            default: return
            }
            list.contentY = Math.max(top, Math.min(bottom, to))
            event.accepted = true
        }
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const top = list.originY - list.topMargin
                const bottom = Math.max(top, list.originY + list.contentHeight + list.bottomMargin - list.height)
                list.contentY = Math.max(top, Math.min(bottom, list.contentY - (event.angleDelta.y / 120) * 96))
                event.accepted = true
            }
        }
    }

    NumberAnimation {
        id: scroller
        target: list
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }
}
