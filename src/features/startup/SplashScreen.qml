import QtQuick
import QtQuick.Controls
import Kelvaro

// Shown while the session is still being established at start-up. It has no controls
// and never navigates by itself: the router moves on once the session is known.
Item {
    id: page
    objectName: "splashScreen"

    StartupSources {}

    BrandGradient {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -24
        spacing: 0

        Rectangle {
            id: logoRing
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 108 + 40
            height: width
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.12)
            opacity: 0
            scale: 0.85
            BrandLogo {
                anchors.centerIn: parent
                size: 108
            }
            ParallelAnimation {
                running: true
                NumberAnimation { target: logoRing; property: "opacity"; to: 1; duration: 500; easing.type: Easing.OutCubic }
                NumberAnimation { target: logoRing; property: "scale"; to: 1; duration: 500; easing.type: Easing.OutBack }
            }
        }
        Item { width: 1; height: 24 }
        AppText {
            id: title
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: StartupTexts.productName
            textStyle: "headlineMedium"
            weight: 700
            color: "white"
            opacity: 0
            transform: Translate { id: titleShift; y: 12 }
            SequentialAnimation {
                running: true
                PauseAnimation { duration: 150 }
                ParallelAnimation {
                    NumberAnimation { target: title; property: "opacity"; to: 1; duration: 400; easing.type: Easing.OutCubic }
                    NumberAnimation { target: titleShift; property: "y"; to: 0; duration: 400; easing.type: Easing.OutCubic }
                }
            }
        }
        Item { width: 1; height: 6 }
        AppText {
            id: latinName
            anchors.horizontalCenter: parent.horizontalCenter
            text: StartupTexts.latinProductName
            textStyle: "labelLarge"
            font.letterSpacing: 2
            color: Qt.rgba(1, 1, 1, 0.75)
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            opacity: 0
            SequentialAnimation {
                running: true
                PauseAnimation { duration: 250 }
                NumberAnimation { target: latinName; property: "opacity"; to: 1; duration: 400 }
            }
        }
        Item { width: 1; height: 56 }
        Spinner {
            id: spinner
            objectName: "splashProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
            strokeWidth: 2.4
            color: Qt.rgba(1, 1, 1, 0.9)
            opacity: 0
            running: true
            SequentialAnimation {
                running: true
                PauseAnimation { duration: 400 }
                NumberAnimation { target: spinner; property: "opacity"; to: 1; duration: 300 }
            }
        }
        Item { width: 1; height: 20 }
        AppText {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: StartupTexts.tagline
            textStyle: "bodySmall"
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }
}
