import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Kelvaro

// The code scanner ("/s/scan", or over a sheet through BarcodeScanPopup): the live
// camera picture with a guide frame and the hint, the torch and the camera switch
// where the camera has them, and the first code read closes it with that code. When
// no camera can be started it says so and the code is typed instead; typing is
// offered with a working camera too. Esc or the close button leaves without a code.
FocusScope {
    id: root
    objectName: "barcodeScannerScreen"
    property string title: VendorOrderTexts.scannerTitle
    property var hint: null
    // Set by a host that is not the router (a popup): called with the code, or with
    // null when closed without one. Without it the page is popped with the code.
    property var finishCallback: null
    property bool torchOn: false
    property bool typing: camera.status === "failed"
    readonly property string hintText: typeof hint === "string" && hint !== "" ? hint : VendorOrderTexts.scannerHint

    function finish(code) {
        if (typeof root.finishCallback === "function") {
            root.finishCallback(code)
            return
        }
        if (code !== null) {
            Router.pop(code)
            return
        }
        if (!Router.pop())
            Router.go("/s/dashboard")
    }
    function submitTyped() {
        camera.report([typedCode.text])
    }

    focus: true
    Keys.onEscapePressed: finish(null)

    CameraBarcodeScanner {
        id: camera
        objectName: "cameraScanner"
        videoOutput: video
        onCodeTaken: code => root.finish(code)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "scannerAppBar"
            Layout.fillWidth: true
            implicitHeight: 64
            color: "black"
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 4
                IconButton {
                    objectName: "scannerClose"
                    icon: "close"
                    color: "white"
                    tooltip: VendorOrderTexts.close
                    onClicked: root.finish(null)
                }
                AppText {
                    objectName: "scannerTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textStyle: "titleLarge"
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                }
                IconButton {
                    objectName: "scannerType"
                    visible: camera.status !== "failed"
                    icon: "keyboard"
                    color: "white"
                    tooltip: VendorOrderTexts.typeCode
                    onClicked: root.typing = !root.typing
                }
                IconButton {
                    objectName: "scannerTorch"
                    visible: camera.torchAvailable
                    icon: root.torchOn ? "flash_on" : "flash_off"
                    color: "white"
                    tooltip: VendorOrderTexts.torch
                    onClicked: {
                        if (camera.toggleTorch())
                            root.torchOn = !root.torchOn
                    }
                }
                IconButton {
                    objectName: "scannerSwitch"
                    visible: camera.canSwitchCamera
                    icon: "flip_camera_android"
                    color: "white"
                    tooltip: VendorOrderTexts.switchCamera
                    onClicked: camera.switchCamera()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            VideoOutput {
                id: video
                anchors.fill: parent
                visible: camera.status !== "failed"
                fillMode: VideoOutput.PreserveAspectCrop
            }
            Rectangle {
                objectName: "scannerFrame"
                anchors.centerIn: parent
                visible: camera.status !== "failed"
                width: 260
                height: 180
                radius: 16
                color: "transparent"
                border.width: 3
                border.color: "#FBBF24"
            }
            AppText {
                objectName: "scannerHint"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.typing ? typingCard.height + 48 : 40
                width: Math.min(parent.width - 48, 520)
                visible: camera.status !== "failed"
                text: root.hintText
                textStyle: "bodyLarge"
                color: "white"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            ColumnLayout {
                id: failedColumn
                anchors.centerIn: parent
                anchors.verticalCenterOffset: root.typing ? -(typingCard.height / 2 + 10) : 0
                width: Math.min(parent.width - 48, 460)
                spacing: 20
                visible: camera.status === "failed"
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "no_photography"
                    size: 48
                    color: "white"
                }
                AppText {
                    objectName: "scannerCameraFailed"
                    Layout.fillWidth: true
                    text: VendorOrderTexts.cameraFailed
                    textStyle: "bodyLarge"
                    color: "white"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Rectangle {
                id: typingCard
                objectName: "scannerTyping"
                visible: root.typing
                anchors.horizontalCenter: parent.horizontalCenter
                y: camera.status === "failed" ? failedColumn.y + failedColumn.height + 20 : parent.height - height - 24
                width: Math.min(parent.width - 32, 460)
                height: typingColumn.implicitHeight + 32
                radius: 20
                color: Theme.surface
                onVisibleChanged: if (visible) typedCode.forceActiveFocus()
                ColumnLayout {
                    id: typingColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    AppText {
                        Layout.fillWidth: true
                        text: VendorOrderTexts.typeCodeHint
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        PersianTextField {
                            id: typedCode
                            objectName: "scannerTypedCode"
                            Layout.fillWidth: true
                            kind: FieldKind.Identifier
                            label: VendorOrderTexts.typeCode
                            prefixIcon: "qr_code_scanner"
                            textInputAction: "done"
                            onSubmitted: root.submitTyped()
                        }
                        PrimaryButton {
                            objectName: "scannerUseCode"
                            expand: false
                            buttonHeight: 48
                            label: VendorOrderTexts.useCode
                            enabled: typedCode.text.trim() !== ""
                            onClicked: root.submitTyped()
                        }
                    }
                }
            }
        }
    }
}
