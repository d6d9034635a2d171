import QtQuick
import QtQuick.Layouts
import Kelvaro

// "Nothing to show": an icon in a soft violet circle, a title, an optional message and
// an optional action (shown only when both its label and its callback are given).
Item {
    id: root
    objectName: "emptyState"
    property string title
    property string message
    property string icon: "inbox"
    property string actionLabel
    property var actionCallback: null
    property bool compact: false
    readonly property bool hasAction: actionLabel !== "" && typeof actionCallback === "function"

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + (compact ? 32 : 64)

    ColumnLayout {
        id: column
        width: Math.min(root.width - 48, 420)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: slide
        opacity: 0
        spacing: 0
        property real slide: column.implicitHeight * 0.06

        Component.onCompleted: entrance.start()
        ParallelAnimation {
            id: entrance
            NumberAnimation { target: column; property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.OutCubic }
            NumberAnimation { target: column; property: "slide"; to: 0; duration: 350; easing.type: Easing.OutCubic }
        }

        PaintedRect {
            readonly property real diameter: root.compact ? 64 : 96
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: diameter
            Layout.preferredHeight: diameter
            radius: diameter / 2
            gradientFrom: AppColors.alpha(Theme.primary, 0.18)
            gradientTo: AppColors.alpha(Theme.primary, 0.06)
            AppIcon {
                anchors.centerIn: parent
                name: root.icon
                size: parent.diameter * 0.45
                color: Theme.primary
            }
        }
        AppText {
            objectName: "emptyStateTitle"
            Layout.fillWidth: true
            Layout.topMargin: root.compact ? 12 : 18
            text: root.title
            textStyle: root.compact ? "titleMedium" : "titleLarge"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "emptyStateMessage"
            visible: root.message !== ""
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: root.message
            textStyle: "bodyMedium"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "emptyStateAction"
            visible: root.hasAction
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 20
            expand: false
            gradient: false
            color: AppColors.brandViolet
            buttonHeight: 48
            label: root.actionLabel
            icon: "arrow_forward"
            iconAtEnd: true
            onClicked: if (root.hasAction) root.actionCallback()
        }
    }
}
