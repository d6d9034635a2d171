import QtQuick
import QtQuick.Layouts
import Kelvaro

// The purchase of a plan, in a sheet: the amount and period, then (for a plan with a
// price) the payment methods, the wallet's line under its row, and the gateway
// drop-down when there are two gateways or more; a refusal stays above the button. While
// an earlier purchase of the plan has no known outcome, the choice stays as it was sent
// and a note says that the same purchase is sent again.
//
// Keys: Tab reaches the methods, the drop-down and the button; the arrows move between
// the methods (choosing them); Space chooses one; Enter pays from anywhere in the
// sheet; Esc closes it.
ColumnLayout {
    id: root
    objectName: "planPurchaseContent"
    property var sheet: null
    property var planId: 0
    spacing: 12

    PlanPurchaseFormState {
        id: form
        objectName: "planPurchaseForm"
        view: root
        planId: root.planId
        onFinished: result => {
            if (root.sheet)
                root.sheet.closeWith(result)
        }
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            const first = methodRepeater.itemAt(Math.max(0, root.methodIndex()))
            if (first && first.visible)
                first.forceActiveFocus(Qt.TabFocusReason)
            else
                payButton.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    function methodIndex() {
        const list = form.methods
        for (let i = 0; i < list.length; ++i)
            if (list[i].key === form.method)
                return i
        return -1
    }

    Keys.onReturnPressed: form.submit()
    Keys.onEnterPressed: form.submit()

    KeyValueRow {
        objectName: "planSheetAmount"
        Layout.fillWidth: true
        label: PlanTexts.amount
        value: form.price
        bold: true
    }
    KeyValueRow {
        objectName: "planSheetPeriod"
        Layout.fillWidth: true
        label: PlanTexts.period
        value: form.period
    }

    NoteBox {
        objectName: "planSheetFreeNote"
        Layout.fillWidth: true
        visible: form.freePlan
        text: PlanTexts.freeNote
        icon: "info_outline"
    }

    NoteBox {
        objectName: "planSheetPendingNote"
        Layout.fillWidth: true
        visible: form.locked && !form.freePlan
        text: PlanTexts.pendingNote
        tone: "#D97706"
        icon: "hourglass_empty"
    }

    AppText {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: !form.freePlan
        text: PlanTexts.methodCaption
        textStyle: "titleSmall"
        weight: 700
    }

    ColumnLayout {
        objectName: "planSheetMethods"
        Layout.fillWidth: true
        visible: !form.freePlan
        spacing: 8
        Repeater {
            id: methodRepeater
            model: form.methods
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property bool chosen: form.method === modelData.key
                readonly property bool usable: modelData.usable && !form.locked && !form.submitting
                objectName: "planMethod_" + modelData.key
                Layout.fillWidth: true
                implicitHeight: rowLayout.implicitHeight + 24
                radius: 14
                color: chosen ? Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.08)) : Theme.surface
                border.width: chosen ? 2 : 1
                border.color: chosen ? Theme.primary : Theme.outlineVariant
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.checked: chosen
                Accessible.name: modelData.label
                Keys.onSpacePressed: form.choose(modelData.key)
                Keys.onUpPressed: step(-1)
                Keys.onDownPressed: step(1)
                Keys.onLeftPressed: step(LayoutMirroring.enabled ? 1 : -1)
                Keys.onRightPressed: step(LayoutMirroring.enabled ? -1 : 1)
                function step(by) {
                    const next = methodRepeater.itemAt(index + by)
                    if (!next)
                        return
                    next.forceActiveFocus(Qt.TabFocusReason)
                    form.choose(next.modelData.key)
                }

                RowLayout {
                    id: rowLayout
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: row.chosen ? "radio_button_checked" : "radio_button_unchecked"
                        size: 22
                        color: row.chosen ? Theme.primary : Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "planMethodLabel"
                            Layout.fillWidth: true
                            text: row.modelData.label
                            textStyle: "bodyMedium"
                            weight: 700
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            objectName: "planMethodSubtitle"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.modelData.subtitle
                            textStyle: "bodySmall"
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                        }
                    }
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: row.usable ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        row.forceActiveFocus(Qt.MouseFocusReason)
                        form.choose(row.modelData.key)
                    }
                }
                StateLayer {
                    radius: row.radius
                    hovered: rowMouse.containsMouse && row.usable
                    pressed: rowMouse.pressed && row.usable
                    focused: row.activeFocus
                }
                FocusRing {
                    shown: row.activeFocus
                    radius: row.radius + 3
                }
            }
        }
    }

    SelectField {
        id: gatewayField
        objectName: "planGatewayField"
        Layout.fillWidth: true
        visible: form.showGateways
        enabled: !form.locked && !form.submitting
        label: PlanTexts.gateway
        model: form.gateways
        textRole: "name"
        valueRole: "id"
        currentIndex: form.gatewayIndex
        onActivated: index => form.chooseGateway(index)
    }

    NoteBox {
        objectName: "planSheetError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: form.error
        tone: "#DC2626"
        icon: "error_outline"
    }

    PrimaryButton {
        id: payButton
        objectName: "planPay"
        Layout.fillWidth: true
        buttonHeight: 54
        icon: "check"
        label: form.buttonLabel
        loading: form.submitting
        enabled: !form.submitting
        onClicked: form.submit()
    }
}
