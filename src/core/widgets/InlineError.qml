import QtQuick
import QtQuick.Layouts
import Kelvaro

// One row for a failure inside a list: icon, message and a retry action that is enabled
// only with a retry callback.
Item {
    id: root
    objectName: "inlineError"
    property string message
    property var retryCallback: null

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        AppIcon {
            name: "error_outline"
            size: 20
            color: AppColors.rose
        }
        AppText {
            objectName: "inlineErrorMessage"
            Layout.fillWidth: true
            text: root.message
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
        }
        TextButton {
            objectName: "inlineErrorRetry"
            label: WidgetTexts.retry
            enabled: typeof root.retryCallback === "function"
            onClicked: root.retryCallback()
        }
    }
}
