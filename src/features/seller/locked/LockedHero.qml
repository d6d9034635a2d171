import QtQuick
import QtQuick.Layouts
import Kelvaro

// The message block of the locked seller area: an icon in a violet circle, a centred
// title and text, and the main and second buttons when given. It fades in once,
// rising from just below its place. The compact form is smaller and sits in a list.
ColumnLayout {
    id: root
    objectName: "lockedHero"
    property string icon
    property string title
    property string text
    property bool compact: false
    property string primaryLabel
    property string primaryIcon
    property string secondaryLabel
    signal primaryClicked()
    signal secondaryClicked()
    spacing: 0

    opacity: 0
    transform: Translate { id: rise; y: root.implicitHeight * 0.05 }
    Component.onCompleted: entry.start()
    ParallelAnimation {
        id: entry
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: 350; easing.type: Easing.OutCubic }
        NumberAnimation { target: rise; property: "y"; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }

    PaintedRect {
        readonly property real diameter: root.compact ? 72 : 104
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: diameter
        Layout.preferredHeight: diameter
        radius: diameter / 2
        gradientFrom: "#7C3AED"
        gradientTo: "#4C1D95"
        AppIcon {
            objectName: "lockedHeroIcon"
            anchors.centerIn: parent
            name: root.icon
            size: root.compact ? 34 : 48
            color: "white"
        }
    }
    AppText {
        objectName: "lockedHeroTitle"
        Layout.fillWidth: true
        Layout.topMargin: root.compact ? 14 : 22
        text: root.title
        textStyle: root.compact ? "titleLarge" : "headlineSmall"
        weight: 700
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    AppText {
        objectName: "lockedHeroText"
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.text
        textStyle: root.compact ? "bodyMedium" : "bodyLarge"
        color: Theme.onSurfaceVariant
        lineHeight: 1.4
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    PrimaryButton {
        objectName: "lockedHeroPrimary"
        Layout.fillWidth: true
        Layout.topMargin: 24
        visible: root.primaryLabel !== ""
        label: root.primaryLabel
        icon: root.primaryIcon
        onClicked: root.primaryClicked()
    }
    SecondaryButton {
        objectName: "lockedHeroSecondary"
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.secondaryLabel !== ""
        label: root.secondaryLabel
        onClicked: root.secondaryClicked()
    }
}
