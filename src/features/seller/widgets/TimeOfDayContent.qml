import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The body of TimeOfDay.pick: two wheels, the hour (00 to 23) and the minute (00 to
// 59), read left to right as a clock is ("08:15") in either direction; "انصراف" closes
// without a time, "تأیید" closes with {hour, minute}. The hour wheel has the keyboard
// as the sheet opens; the arrows and the mouse wheel turn the focused or hovered wheel
// one step at a time, Tab goes hour, minute, "انصراف", "تأیید", Enter confirms and Esc
// closes without a time.
ColumnLayout {
    id: root
    objectName: "timeOfDay"
    property var sheet: null
    property int hour: 0
    property int minute: 0
    readonly property int chosenHour: hourWheel.currentIndex
    readonly property int chosenMinute: minuteWheel.currentIndex
    spacing: 14

    function confirm() {
        if (root.sheet)
            root.sheet.closeWith({ hour: hourWheel.currentIndex, minute: minuteWheel.currentIndex })
    }

    // The wheels know their length only once laid out: the start is set again then.
    function showChosen() {
        hourWheel.currentIndex = Math.max(0, Math.min(23, root.hour))
        minuteWheel.currentIndex = Math.max(0, Math.min(59, root.minute))
    }
    onHourChanged: showChosen()
    onMinuteChanged: showChosen()

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            hourWheel.forceActiveFocus(Qt.TabFocusReason)
            root.showChosen()
        }
    }

    component Wheel: Tumbler {
        id: wheel
        property string label
        Layout.preferredWidth: 96
        Layout.preferredHeight: 200
        visibleItemCount: 5
        wrap: true
        focusPolicy: Qt.StrongFocus
        activeFocusOnTab: true
        Accessible.name: label
        font: Theme.font("headlineSmall")
        Keys.onReturnPressed: root.confirm()
        Keys.onEnterPressed: root.confirm()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                const step = event.key === Qt.Key_PageUp ? -5 : 5
                wheel.currentIndex = (wheel.currentIndex + step + wheel.count) % wheel.count
                event.accepted = true
            }
        }

        background: Rectangle {
            radius: 14
            color: Theme.inputFill
            border.width: wheel.activeFocus ? 1.6 : 1
            border.color: wheel.activeFocus ? Theme.primary : Theme.outline
            // The band of the chosen entry.
            Rectangle {
                objectName: "timeOfDayBand"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 6
                height: wheel.availableHeight / wheel.visibleItemCount
                radius: 10
                color: Theme.primaryContainer
            }
            StateLayer {
                radius: 14
                hovered: wheelHover.hovered
            }
        }

        delegate: Component {
            AppText {
                required property var modelData
                required property int index
                readonly property bool current: index === wheel.currentIndex
                text: modelData
                textStyle: "headlineSmall"
                weight: current ? 700 : 400
                color: current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                tight: true
            }
        }

        HoverHandler { id: wheelHover }
        // One step per notch of the mouse wheel, without momentum.
        WheelHandler {
            property real rest: 0
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                rest += event.angleDelta.y
                while (Math.abs(rest) >= 120) {
                    const step = rest > 0 ? -1 : 1
                    rest -= rest > 0 ? 120 : -120
                    wheel.currentIndex = (wheel.currentIndex + step + wheel.count) % wheel.count
                }
            }
        }
        FocusRing { shown: wheel.activeFocus; radius: 16 }
    }

    RowLayout {
        objectName: "timeOfDayWheels"
        Layout.alignment: Qt.AlignHCenter
        // A clock reads hour then minute from the left, also in Persian.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        spacing: 12

        ColumnLayout {
            spacing: 6
            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: TimeOfDay.hourLabel
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
            }
            Wheel {
                id: hourWheel
                objectName: "timeOfDayHour"
                label: TimeOfDay.hourLabel
                model: TimeOfDay.hours
            }
        }
        AppText {
            Layout.topMargin: 20
            text: ":"
            textStyle: "headlineMedium"
        }
        ColumnLayout {
            spacing: 6
            AppText {
                Layout.alignment: Qt.AlignHCenter
                text: TimeOfDay.minuteLabel
                textStyle: "labelMedium"
                color: Theme.onSurfaceVariant
            }
            Wheel {
                id: minuteWheel
                objectName: "timeOfDayMinute"
                label: TimeOfDay.minuteLabel
                model: TimeOfDay.minutes
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        SecondaryButton {
            objectName: "timeOfDayCancel"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 46
            label: TimeOfDay.cancel
            onClicked: if (root.sheet) root.sheet.closeWith(undefined)
        }
        PrimaryButton {
            objectName: "timeOfDayConfirm"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: 46
            label: TimeOfDay.confirm
            onClicked: root.confirm()
        }
    }
}
