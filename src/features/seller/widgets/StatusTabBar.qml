import QtQuick
import QtQuick.Layouts
import Kelvaro

// The status tab bar of the seller lists (orders, coupons, promotions, …): one tab per
// status in order, the chosen one underlined in the primary colour, scrolling sideways
// when the tabs do not fit and keeping the chosen tab in view. Counts are written one
// of two ways: "badge", a pill after the label when the count is above 0 (red for the
// alert key's tab); "inline", " (n)" after the label whenever the counts hold the key.
// The tab with the empty key takes its count from `allKey`.
//
// Keys: Tab reaches each tab (with its focus ring); Enter or Space chooses it; Left and
// Right move the choice to the neighbouring tab.
Item {
    id: root
    objectName: "statusTabBar"
    // [{key, label}]
    property var tabs: []
    // key -> count; a key that is missing has no count.
    property var counts: ({})
    property int current: 0
    property string countStyle: "badge"
    property string allKey: "all"
    property string alertKey: ""
    // The object names of the parts: <prefix>Tab, <prefix>TabLabel, <prefix>TabCount,
    // <prefix>TabCountText.
    property string namePrefix: "status"
    signal activated(int index)
    implicitHeight: 48

    function countKey(key) { return key === "" ? root.allKey : key }
    function hasCount(key) { return root.counts !== undefined && root.counts !== null && root.counts[countKey(key)] !== undefined }
    function countOf(key) { return hasCount(key) ? Number(root.counts[countKey(key)]) : 0 }
    function choose(index) {
        if (index >= 0 && index < repeater.count && index !== root.current)
            root.activated(index)
    }
    function focusTab(index) {
        const item = repeater.itemAt(index)
        if (item)
            item.tap.forceActiveFocus(Qt.TabFocusReason)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }
    AppFlickable {
        id: flick
        anchors.fill: parent
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        // The tabs start at the leading edge; the bar scrolls when they do not fit.
        Row {
            id: row
            width: Math.max(implicitWidth, flick.width)
            height: flick.height
            Repeater {
                id: repeater
                model: root.tabs
                delegate: Item {
                    id: tab
                    objectName: root.namePrefix + "Tab"
                    required property var modelData
                    required property int index
                    readonly property alias tap: tap
                    readonly property bool selected: root.current === index
                    readonly property bool counted: root.hasCount(modelData.key)
                    readonly property int count: root.countOf(modelData.key)
                    readonly property bool alert: root.alertKey !== "" && modelData.key === root.alertKey
                    readonly property string text: root.countStyle === "inline" && counted
                                                    ? modelData.label + " (" + Fmt.number(count) + ")"
                                                    : modelData.label
                    width: content.implicitWidth + 32
                    height: row.height
                    onSelectedChanged: if (selected) flick.ensureVisible(tab)
                    RowLayout {
                        id: content
                        anchors.centerIn: parent
                        spacing: 6
                        AppText {
                            objectName: root.namePrefix + "TabLabel"
                            text: tab.text
                            textStyle: "labelLarge"
                            weight: tab.selected ? Font.Bold : Font.Medium
                            color: tab.selected ? Theme.primary : Theme.onSurfaceVariant
                            tight: true
                        }
                        Rectangle {
                            objectName: root.namePrefix + "TabCount"
                            visible: root.countStyle === "badge" && tab.count > 0
                            radius: height / 2
                            color: tab.alert ? "#E11D48" : AppColors.alpha(Theme.primary, 0.12)
                            implicitWidth: Math.max(implicitHeight, countText.implicitWidth + 12)
                            implicitHeight: countText.implicitHeight + 4
                            AppText {
                                id: countText
                                objectName: root.namePrefix + "TabCountText"
                                anchors.centerIn: parent
                                text: Fmt.number(tab.count)
                                size: 11
                                weight: Font.Bold
                                color: tab.alert ? "white" : Theme.primary
                                tight: true
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        color: Theme.primary
                        visible: tab.selected
                    }
                    TapLayer {
                        id: tap
                        anchors.fill: parent
                        accessibleName: tab.text
                        onActivated: root.choose(tab.index)
                        Keys.onLeftPressed: event => {
                            const next = tab.index + (tab.LayoutMirroring.enabled ? 1 : -1)
                            root.choose(next)
                            root.focusTab(next)
                        }
                        Keys.onRightPressed: event => {
                            const next = tab.index + (tab.LayoutMirroring.enabled ? -1 : 1)
                            root.choose(next)
                            root.focusTab(next)
                        }
                    }
                }
            }
        }
        // The chosen tab stays in view (at the start, the leading edge's first tab).
        function showCurrent() {
            const item = repeater.itemAt(root.current)
            if (item)
                ensureVisible(item)
        }
        onWidthChanged: Qt.callLater(showCurrent)
        onContentWidthChanged: Qt.callLater(showCurrent)
        function ensureVisible(item) {
            const x = item.mapToItem(row, 0, 0).x
            if (contentWidth <= width)
                contentX = 0
            else if (x < contentX)
                contentX = x
            else if (x + item.width > contentX + width)
                contentX = Math.min(contentWidth - width, x + item.width - width)
        }
    }
}
