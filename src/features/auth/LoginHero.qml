import QtQuick
import QtQuick.Layouts
import Kelvaro

// The coloured band at the top of the sign-in page: back and close buttons, the logo,
// and the title and subtitle of the current step.
Item {
    id: hero
    objectName: "loginHero"
    property string title
    property string subtitle
    property bool showBack: false
    signal back()
    signal close()
    clip: true

    BrandGradient {
        anchors.fill: parent
        radius: 36
        // Only the lower corners are rounded: the top edge meets the window.
        anchors.topMargin: -36
    }
    // Decorative circles.
    Rectangle { x: hero.width - 120; y: -60; width: 220; height: 220; radius: 110; color: Qt.rgba(1, 1, 1, 0.06) }
    Rectangle { x: -70; y: hero.height - 150; width: 180; height: 180; radius: 90; color: Qt.rgba(1, 1, 1, 0.05) }
    Rectangle { x: hero.width * 0.28; y: 26; width: 46; height: 46; radius: 23; color: Qt.rgba(1, 1, 1, 0.07) }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        GlassIconButton {
            objectName: "loginBackButton"
            visible: hero.showBack
            icon: "arrow_back"
            mirrorIcon: true
            tooltip: LoginTexts.backTooltip
            onClicked: hero.back()
        }
        Item { Layout.fillWidth: true }
        GlassIconButton {
            objectName: "loginCloseButton"
            icon: "close"
            tooltip: LoginTexts.closeTooltip
            onClicked: hero.close()
        }
    }

    Column {
        id: titleBlock
        anchors.horizontalCenter: parent.horizontalCenter
        y: 44
        width: Math.min(parent.width - 48, 520)
        spacing: 10
        opacity: 0
        transform: Translate { id: titleShift; y: 14 }
        ParallelAnimation {
            running: true
            NumberAnimation { target: titleBlock; property: "opacity"; to: 1; duration: 400; easing.type: Easing.OutCubic }
            NumberAnimation { target: titleShift; property: "y"; to: 0; duration: 400; easing.type: Easing.OutCubic }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 84
            height: 84
            radius: 42
            color: Qt.rgba(1, 1, 1, 0.14)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.22)
            BrandLogo { anchors.centerIn: parent; size: 64 }
        }
        AppText {
            objectName: "loginTitle"
            width: parent.width
            text: hero.title
            textStyle: "headlineSmall"
            weight: 700
            color: "white"
            horizontalAlignment: Text.AlignHCenter
        }
        AppText {
            objectName: "loginSubtitle"
            width: parent.width
            text: hero.subtitle
            textStyle: "bodyMedium"
            color: Qt.rgba(1, 1, 1, 0.82)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
