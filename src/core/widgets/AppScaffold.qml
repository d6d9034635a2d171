import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The frame of a page: an app bar with the title centred, a back button when the page
// can go back, the page's actions and an optional tab bar; under it the offline banner
// and the body; an optional bottom bar and floating button.
FocusScope {
    id: root
    objectName: "appScaffold"
    property string title
    default property alias body: bodyArea.data
    property alias actions: actionRow.data
    property Item tabBar: null
    property Item bottomBar: null
    property Item floatingButton: null
    property bool showBack: true
    // The router page can go back: a page beneath, or a back rule that leads elsewhere
    // (Esc and Alt+Left do the same).
    property bool canGoBack: Router ? Router.canGoBack : false
    // Called instead of popping the router's page when given.
    property var backCallback: null
    // The body's area, for a page that places its body itself.
    readonly property Item bodyItem: bodyArea
    readonly property bool backShown: showBack && (canGoBack || typeof backCallback === "function")

    function goBack() {
        if (typeof backCallback === "function")
            backCallback()
        else if (Router)
            Router.pop()
    }

    onTabBarChanged: place(tabBar, tabArea)
    onBottomBarChanged: place(bottomBar, bottomArea)
    onFloatingButtonChanged: {
        if (!floatingButton)
            return
        floatingButton.parent = root
        floatingButton.anchors.left = root.left
        floatingButton.anchors.leftMargin = 16
        // Above the bottom bar (which sits in the column, not beside the button).
        floatingButton.anchors.bottom = root.bottom
        floatingButton.anchors.bottomMargin = Qt.binding(() => bottomArea.height + 16)
        floatingButton.z = 2
    }
    function place(item, area) {
        if (!item)
            return
        item.parent = area
        item.width = Qt.binding(() => area.width)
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
            objectName: "appBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 60

            AppText {
                objectName: "appBarTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Math.max(startArea.width, actionRow.width) - 32)
                text: root.title
                textStyle: "titleLarge"
                tight: true
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
            }
            Item {
                id: startArea
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: root.backShown ? 44 : 0
                height: 44
                IconButton {
                    objectName: "appBarBack"
                    anchors.fill: parent
                    visible: root.backShown
                    icon: "arrow_back"
                    mirrorIcon: true
                    tooltip: WidgetTexts.back
                    onClicked: root.goBack()
                }
            }
            Row {
                id: actionRow
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
            }
        }
        Item {
            id: tabArea
            Layout.fillWidth: true
            Layout.preferredHeight: root.tabBar ? root.tabBar.implicitHeight : 0
            visible: root.tabBar !== null
        }
        OfflineBanner {
            Layout.fillWidth: true
        }
        Item {
            id: bodyArea
            objectName: "appScaffoldBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // A single body item fills the area.
            onChildrenChanged: if (children.length === 1 && !children[0].anchors.fill)
                children[0].anchors.fill = bodyArea
        }
        Item {
            id: bottomArea
            Layout.fillWidth: true
            Layout.preferredHeight: root.bottomBar ? root.bottomBar.implicitHeight : 0
            visible: root.bottomBar !== null
            // Toasts rise above the page's bottom bar too.
            ToastClearance { anchors.fill: parent }
        }
    }
}
