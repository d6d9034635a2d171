import QtQuick
import QtQuick.Layouts
import Kelvaro

// The frame of every seller page pushed over the shell: a 64-high app bar in the
// seller gradient with the back button (when the page can be left), the title and
// an optional subtitle, the page's actions and the mode chip last; an optional tab
// bar under it; the offline banner; the body; an optional bottom bar and floating
// button.
FocusScope {
    id: root
    objectName: "sellerPage"
    property string title
    property string subtitle
    default property alias body: bodyArea.data
    property alias actions: actionRow.data
    // Usually a tab bar; its implicit height is added under the title row. (Item's own
    // "bottom" is its anchor line, so the view under the title row has a name of its own.)
    property Item bottomView: null
    property Item bottomBar: null
    property Item floatingButton: null
    property bool canGoBack: Router ? Router.canPop : false
    // Called instead of popping the router's page when given.
    property var backCallback: null
    readonly property bool backShown: canGoBack || typeof backCallback === "function"
    readonly property Item bodyItem: bodyArea
    readonly property real appBarHeight: appBar.height
    // The focus ring of the controls on the bar: amber, as on the shell's bar, since
    // the theme's violet ring does not show on the violet gradient.
    readonly property color barFocusRing: "#FBBF24"

    // The page's actions stand on the bar: their rings take the bar's colour.
    function ringsOnBar(holder) {
        for (let i = 0; i < holder.children.length; ++i) {
            const item = holder.children[i]
            if (item && "focusRingColor" in item)
                item.focusRingColor = root.barFocusRing
        }
    }

    function goBack() {
        if (typeof backCallback === "function")
            backCallback()
        else if (Router)
            Router.pop()
    }

    function place(item, area) {
        if (!item)
            return
        item.parent = area
        item.width = Qt.binding(() => area.width)
    }
    onBottomViewChanged: place(bottomView, bottomArea)
    onBottomBarChanged: place(bottomBar, barArea)
    onFloatingButtonChanged: {
        if (!floatingButton)
            return
        // At the bottom end (the left in right-to-left windows), as the products tab's
        // button, above the bottom bar.
        floatingButton.parent = root
        floatingButton.anchors.right = root.right
        floatingButton.anchors.rightMargin = 16
        floatingButton.anchors.bottom = root.bottom
        floatingButton.anchors.bottomMargin = Qt.binding(() => barArea.height + 16)
        floatingButton.z = 2
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: appBar
            objectName: "sellerPageAppBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 64 + (root.bottomView ? root.bottomView.implicitHeight : 0)

            PaintedRect {
                anchors.fill: parent
                gradientFrom: "#4C1D95"
                gradientTo: "#7C3AED"
            }

            RowLayout {
                id: titleRow
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.backShown ? 8 : 16
                anchors.rightMargin: 8
                height: 64
                spacing: 8

                SellerAppBarButton {
                    objectName: "sellerPageBack"
                    Layout.alignment: Qt.AlignVCenter
                    visible: root.backShown
                    icon: "arrow_back"
                    mirrorIcon: true
                    tooltip: WidgetTexts.back
                    onClicked: root.goBack()
                }
                Column {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    AppText {
                        objectName: "sellerPageTitle"
                        width: parent.width
                        text: root.title
                        textStyle: "titleLarge"
                        tight: true
                        color: "white"
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "sellerPageSubtitle"
                        width: parent.width
                        visible: root.subtitle !== ""
                        text: root.subtitle
                        textStyle: "labelMedium"
                        tight: true
                        color: Qt.rgba(1, 1, 1, 0.8)
                        elide: Text.ElideRight
                        // A subtitle of digits and signs alone ("#۴۲") still starts where the title does.
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                Row {
                    id: actionRow
                    objectName: "sellerPageActions"
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 4
                    onChildrenChanged: root.ringsOnBar(actionRow)
                }
                SellerModeChip {
                    Layout.alignment: Qt.AlignVCenter
                }
            }
            Item {
                id: bottomArea
                anchors.top: titleRow.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: root.bottomView ? root.bottomView.implicitHeight : 0
            }
        }
        OfflineBanner {
            Layout.fillWidth: true
        }
        Item {
            id: bodyArea
            objectName: "sellerPageBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            onChildrenChanged: if (children.length === 1 && !children[0].anchors.fill)
                children[0].anchors.fill = bodyArea
        }
        Item {
            id: barArea
            objectName: "sellerPageBottomBar"
            Layout.fillWidth: true
            Layout.preferredHeight: root.bottomBar ? root.bottomBar.implicitHeight : 0
            visible: root.bottomBar !== null
            // Toasts rise above the page's bottom bar, as they do above the navigation bar.
            ToastClearance { anchors.fill: parent }
        }
    }
}
