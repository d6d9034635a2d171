import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Shown while the configuration says this version must be updated: why, the update
// link of this distribution channel and a renewed check. No way around it.
Item {
    id: page
    objectName: "updateRequiredScreen"

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    AppFlickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 64)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 48, 440)
            x: (scroller.width - width) / 2
            y: Math.max(32, (scroller.height - implicitHeight) / 2)
            spacing: 0
            opacity: 0
            transform: Translate { id: shift; y: 16 }
            ParallelAnimation {
                running: true
                NumberAnimation { target: column; property: "opacity"; to: 1; duration: 400; easing.type: Easing.OutCubic }
                NumberAnimation { target: shift; property: "y"; to: 0; duration: 400; easing.type: Easing.OutCubic }
            }

            BrandLogo {
                Layout.alignment: Qt.AlignHCenter
                size: 96
                glow: true
            }
            Rectangle {
                objectName: "updateBadge"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 28
                implicitWidth: badgeText.implicitWidth + 28
                implicitHeight: badgeText.implicitHeight + 10
                radius: height / 2
                color: AppColors.alpha("#F59E0B", 0.15)
                AppText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: StartupTexts.updateBadge
                    textStyle: "labelLarge"
                    weight: 700
                    color: "#D97706"
                }
            }
            AppText {
                objectName: "updateTitle"
                Layout.fillWidth: true
                Layout.topMargin: 16
                text: StartupTexts.updateTitle
                textStyle: "headlineSmall"
                weight: 700
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "updateExplanation"
                Layout.fillWidth: true
                Layout.topMargin: 12
                text: UpdateRequiredState.explanation
                textStyle: "bodyMedium"
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.5
            }
            PrimaryButton {
                objectName: "downloadUpdateButton"
                Layout.fillWidth: true
                Layout.topMargin: 32
                buttonHeight: 54
                icon: "system_update"
                label: StartupTexts.downloadButton
                onClicked: {
                    if (UpdateRequiredState.openUpdate() === UpdateRequiredState.Failed)
                        Toast.error(page, StartupTexts.openFailed)
                }
            }
            TextButton {
                objectName: "checkAgainButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                icon: "refresh"
                label: StartupTexts.checkAgainButton
                onClicked: UpdateRequiredState.checkAgain()
            }
        }
    }
}
