import QtQuick
import QtQuick.Layouts
import Kelvaro

// A failure in the middle of a page or section: a Wi-Fi-off icon for network failures,
// else an error icon; the given message, else the failure's own, else a general one;
// a retry button when a retry callback is given.
Item {
    id: root
    objectName: "errorView"
    property var error: undefined
    property string message
    property var retryCallback: null
    property bool compact: false

    readonly property var described: Errors.describe(error)
    readonly property bool isNetwork: described.isNetwork
    readonly property string shownTitle: isNetwork ? WidgetTexts.networkErrorTitle : WidgetTexts.errorTitle
    readonly property string shownMessage: message !== "" ? message
                                          : (described.message !== "" ? described.message : WidgetTexts.errorFallbackMessage)
    readonly property bool hasRetry: typeof retryCallback === "function"

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + (compact ? 32 : 64)

    ColumnLayout {
        id: column
        width: Math.min(root.width - 48, 420)
        anchors.centerIn: parent
        spacing: 0

        Rectangle {
            readonly property real diameter: root.compact ? 56 : 84
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: diameter
            Layout.preferredHeight: diameter
            radius: diameter / 2
            color: AppColors.alpha(AppColors.rose, 0.1)
            AppIcon {
                objectName: "errorViewIcon"
                anchors.centerIn: parent
                name: root.isNetwork ? "wifi_off" : "error_outline"
                size: root.compact ? 26 : 38
                color: AppColors.rose
            }
        }
        AppText {
            objectName: "errorViewTitle"
            Layout.fillWidth: true
            Layout.topMargin: root.compact ? 10 : 16
            text: root.shownTitle
            textStyle: root.compact ? "titleMedium" : "titleLarge"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "errorViewMessage"
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: root.shownMessage
            textStyle: "bodyMedium"
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            objectName: "errorViewRetry"
            visible: root.hasRetry
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.topMargin: 18
            Layout.preferredWidth: implicitWidth
            buttonHeight: 46
            icon: "refresh"
            label: WidgetTexts.retry
            onClicked: if (root.hasRetry) root.retryCallback()
        }
    }
}
