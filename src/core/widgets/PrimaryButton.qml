import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// The main action of a screen: a violet gradient (or the given colour), a spinner while
// loading, 55 % opacity without an action. `enabled: false` stands for "no action";
// while loading it keeps full opacity but ignores clicks.
Item {
    id: root
    property string label
    property bool loading: false
    property string icon
    property bool iconAtEnd: false
    property bool expand: true
    property bool gradient: true
    property real buttonHeight: 54
    property real labelSize: 15
    property real iconSize: 20
    // Optional background; wins over the gradient.
    property var color: undefined
    // White, but the theme's text on the error colour on an error button.
    property color foregroundColor: hasColor && Qt.colorEqual(color, Theme.error) ? Theme.onError : "white"
    // A button on a brand-coloured card draws its ring in a colour that shows there.
    property color focusRingColor: Theme.focusRing
    readonly property bool interactive: enabled && !loading
    readonly property bool hasColor: color !== undefined && color !== null && color !== ""
    signal clicked()

    implicitHeight: buttonHeight
    implicitWidth: content.implicitWidth + 40
    Layout.fillWidth: expand
    Layout.preferredHeight: buttonHeight
    // A button that starts loading keeps the keyboard (Enter does nothing meanwhile).
    activeFocusOnTab: enabled
    opacity: enabled || loading ? 1 : 0.55
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Keys.onPressed: event => {
        if (root.interactive && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            event.accepted = true
            root.clicked()
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (root.interactive) root.clicked()

    SoftShadow {
        objectName: "primaryButtonShadow"
        visible: root.interactive
        anchors.fill: surface
        anchors.margins: -blur
        radius: 14
        blur: 24
        offsetY: 10
        color: AppColors.alpha(AppColors.brandViolet, 0.22)
    }

    PaintedRect {
        id: surface
        objectName: "primaryButtonSurface"
        anchors.fill: parent
        radius: 14
        color: root.hasColor ? root.color : (root.gradient ? "transparent" : AppColors.brandViolet)
        gradientFrom: !root.hasColor && root.gradient ? "#6D28D9" : "transparent"
        gradientTo: !root.hasColor && root.gradient ? "#8B5CF6" : "transparent"
    }
    StateLayer {
        radius: 14
        tint: root.foregroundColor
        hovered: mouse.containsMouse && root.interactive
        pressed: mouse.pressed
    }
    FocusRing {
        shown: root.activeFocus
        radius: 14 + offset
        ringColor: root.focusRingColor
    }

    Ripple {
        anchors.fill: parent
        clipRadius: 14
        pressed: mouse.pressed
        active: mouse.pressed
        color: Qt.rgba(1, 1, 1, 0.2)
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        implicitWidth: root.loading ? spinner.implicitWidth : row.implicitWidth

        Row {
            id: row
            objectName: "primaryButtonContent"
            anchors.centerIn: parent
            spacing: 8
            opacity: root.loading ? 0 : 1
            visible: opacity > 0
            layoutDirection: root.iconAtEnd ? Qt.RightToLeft : Qt.LeftToRight
            Behavior on opacity { NumberAnimation { duration: 200 } }
            AppIcon {
                visible: root.icon !== ""
                name: root.icon
                size: root.iconSize
                mirrorInRtl: root.icon.indexOf("arrow") >= 0 || root.icon.indexOf("chevron") >= 0 || root.icon === "send"
                color: root.foregroundColor
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                text: root.label
                textStyle: "labelLarge"
                weight: 700
                size: root.labelSize
                tight: true
                color: root.foregroundColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Spinner {
            id: spinner
            objectName: "primaryButtonSpinner"
            anchors.centerIn: parent
            width: 22
            height: 22
            color: root.foregroundColor
            opacity: root.loading ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.interactive
        hoverEnabled: root.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
