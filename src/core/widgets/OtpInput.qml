import QtQuick
import Kelvaro

// A one-time code: a row of digit boxes (left to right) over one hidden digits-only
// field. Every change is cleaned (ASCII digits, at most `length`); a complete code is
// reported once until it becomes shorter again.
Item {
    id: root
    objectName: "otpInput"
    property int length: 5
    property bool autofocus: true
    property bool hasError: false
    property alias text: input.text
    readonly property int activeIndex: input.activeFocus ? Math.min(input.text.length, length - 1) : -1
    signal edited(string code)
    signal completed(string code)

    // Empties the boxes and gives them the keys back, at the first box (after a refused
    // code the boxes were off while it was checked, and lost the focus).
    function clearAndFocus() {
        input.text = ""
        input.forceActiveFocus()
    }

    implicitWidth: boxes.implicitWidth
    implicitHeight: boxes.implicitHeight

    OtpTracker {
        id: tracker
        length: root.length
        onCompleted: code => root.completed(code)
    }

    TextInput {
        id: input
        objectName: "otpField"
        width: 1
        height: 1
        opacity: 0
        cursorVisible: false
        maximumLength: root.length
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        enabled: root.enabled
        focus: root.autofocus
        onTextChanged: {
            const clean = FieldTools.cleanOtp(text, root.length)
            if (clean !== text) {
                text = clean
                cursorPosition = clean.length
                return
            }
            root.edited(text)
            tracker.take(text)
        }
        Component.onCompleted: if (root.autofocus) forceActiveFocus()
    }

    Row {
        id: boxes
        anchors.centerIn: parent
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        Repeater {
            model: root.length
            Item {
                id: cell
                objectName: "otpBox" + index
                readonly property bool active: index === root.activeIndex
                readonly property bool filled: index < input.text.length
                readonly property color borderColor: root.hasError ? Theme.error
                                                    : active ? Theme.primary
                                                    : filled ? AppColors.alpha(Theme.primary, 0.5) : Theme.outline
                readonly property real borderWidth: active && !root.hasError ? 1.8 : 1.2
                width: 58
                height: 56
                SoftShadow {
                    visible: cell.active && !root.hasError
                    anchors.fill: frame
                    anchors.margins: -blur
                    radius: 14
                    blur: 10
                    color: AppColors.alpha(Theme.primary, 0.18)
                }
                Rectangle {
                    id: frame
                    objectName: "otpFrame" + index
                    x: 5
                    width: 48
                    height: 56
                    radius: 14
                    color: Theme.surface
                    border.color: cell.borderColor
                    border.width: cell.active && !root.hasError ? 1.8 : 1.2
                    Behavior on border.color { ColorAnimation { duration: 150 } }
                    AppText {
                        anchors.centerIn: parent
                        text: cell.filled ? Fmt.digits(input.text.charAt(index)) : ""
                        textStyle: "headlineSmall"
                        weight: 700
                        tight: true
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        cursorShape: Qt.IBeamCursor
        onPressed: input.forceActiveFocus()
    }
}
