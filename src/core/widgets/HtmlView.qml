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
    // Line height as a multiple of the font size.
    property real lineHeight: 1.9
    property var linkCallback: null
    // The width the window gives pages (the view's own width when it has no window).
    readonly property real screenWidth: Window.window ? Math.min(Window.window.width, 1280) : width
    readonly property var blocks: HtmlTools.blocks(html, rich, nested, Theme.dark, Math.max(1, Math.round(width)))
    signal linkActivated(string link)

    function openLink(link) {
        linkActivated(link)
        if (typeof linkCallback === "function" && linkCallback(link) === true)
            return true
        if (!root.visible)
            return false
        return Links.open(link)
    }

    spacing: 0
    visible: blocks.length > 0

    // The renderer's line height is relative to the font's own line spacing.
    readonly property real lineFactor: root.lineHeight / Theme.naturalLineRatio

    Repeater {
        model: root.blocks
        Loader {
            required property var modelData
            width: root.width
            sourceComponent: modelData.kind === "table" ? tableBlock : textBlock
            onLoaded: item.block = modelData
        }
    }

    Component {
        id: textBlock
        Text {
            objectName: "htmlText"
            property var block: ({})
            width: root.width
            text: block.html || ""
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font: Theme.styledFont(root.textStyle, root.fontSize)
            lineHeight: root.lineFactor
            color: Theme.onSurface
            onLinkActivated: link => root.openLink(link)
            HoverHandler {
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
            }
        }
    }

    Component {
        id: tableBlock
        AppFlickable {
            // The page around it answers the scrolling keys.
            DesktopScroll.keys: false
            id: scroller
            objectName: "htmlTableScroller"
            property var block: ({})
            width: root.width
            height: table.height + 12
            contentWidth: table.width
            contentHeight: table.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Right to left, the table starts at the right end of the scroller.
            Component.onCompleted: if (Qt.application.layoutDirection === Qt.RightToLeft)
                contentX = Qt.binding(() => Math.max(0, contentWidth - width))
            ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }
            // The table's natural width, measured without the full-width style.
            Text {
                id: measure
                visible: false
                text: scroller.block.html || ""
                textFormat: Text.RichText
                font: table.font
            }
            Text {
                id: table
                objectName: "htmlTable"
                // At least the screen less 40, at most 2.2 screens wide.
                readonly property real minWidth: Math.max(0, root.screenWidth - 40)
                readonly property real maxWidth: root.screenWidth * 2.2
                width: Math.max(minWidth, Math.min(measure.implicitWidth, maxWidth))
                text: scroller.block.fullHtml || ""
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font: Theme.styledFont(root.textStyle, root.fontSize - 1)
                lineHeight: root.lineFactor
                color: Theme.onSurface
                onLinkActivated: link => root.openLink(link)
            }
        }
    }
}
