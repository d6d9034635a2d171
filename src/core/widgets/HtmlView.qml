import QtQuick
import QtQuick.Controls
import Kelvaro

// Server HTML in the application's text style, with per-element styles; in a rich
// view each table scrolls sideways on its own. A tapped link goes to `linkCallback`
// first (when it returns true it is handled), else in-app locations are pushed and
// http(s) links open in the browser; anything else is ignored. Nothing is shown for
// empty HTML.
Column {
    id: root
    objectName: "htmlView"
    property string html
    property bool rich: false
    property bool nested: false
    property string textStyle: "bodyMedium"
    property real fontSize: Theme.fontSize(textStyle)
    property real lineHeight: 1.9
    property var linkCallback: null
    // The width the window gives pages (the view's own width when it has no window).
    readonly property real screenWidth: Window.window ? Math.min(Window.window.width, 1280) : width
    readonly property var blocks: HtmlTools.blocks(html, rich, nested, Theme.dark, Math.max(1, Math.round(width)))
    signal linkActivated(string link)

    function openLink(link) {
        if (typeof linkCallback === "function" && linkCallback(link) === true)
            return true
        if (!root.visible)
            return false
        return Links.open(link)
    }

    spacing: 0
    visible: blocks.length > 0

    Repeater {
        model: root.blocks
        Loader {
            width: root.width
            sourceComponent: modelData.kind === "table" ? tableBlock : textBlock
            property string blockHtml: modelData.html
        }
    }

    Component {
        id: textBlock
        Text {
            objectName: "htmlText"
            width: root.width
            text: parent ? parent.blockHtml : ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font: Theme.styledFont(root.textStyle, root.fontSize)
            lineHeight: root.lineHeight
            color: Theme.onSurface
            linkColor: Theme.primary
            onLinkActivated: link => {
                root.linkActivated(link)
                root.openLink(link)
            }
            HoverHandler {
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
            }
        }
    }

    Component {
        id: tableBlock
        Flickable {
            objectName: "htmlTableScroller"
            width: root.width
            height: table.height + 12
            contentWidth: table.width
            contentHeight: table.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
            Text {
                id: table
                objectName: "htmlTable"
                // At least the screen less 40, at most 2.2 screens wide.
                readonly property real minWidth: Math.max(0, root.screenWidth - 40)
                readonly property real maxWidth: root.screenWidth * 2.2
                width: Math.max(minWidth, Math.min(implicitWidth, maxWidth))
                text: parent && parent.parent ? parent.parent.parent.blockHtml : ""
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: Theme.styledFont(root.textStyle, root.fontSize - 1)
                lineHeight: root.lineHeight
                color: Theme.onSurface
                linkColor: Theme.primary
                onLinkActivated: link => {
                    root.linkActivated(link)
                    root.openLink(link)
                }
            }
        }
    }
}
