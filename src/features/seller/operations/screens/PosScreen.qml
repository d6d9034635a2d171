import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The point of sale ("/s/pos"): the order is built in three steps (customer, cart,
// delivery and payment) under a step header, with the running total and the next
// action in the bottom bar; the order is checked before it is placed, and a placed
// order shows its result with the payment link. The step area is made again for
// every new order (the generation), so nothing typed survives a restart.
//
// Going back (Esc, Alt+Left, the bar's button, the mouse's back button) moves one step
// back at steps 1 and 2 and leaves at step 0 or after the order was placed; while the
// order request runs it does nothing, so the running order is never left unseen.
//
// Keys: Tab reaches every control of the step and the bottom bar; Enter in a field
// submits it; Enter on the main button moves on.
SellerPage {
    id: root
    objectName: "posScreen"
    title: PosScreenTexts.title
    subtitle: !pos.hasResult ? pos.customerLabel : ""
    readonly property PosController pos: order.controller
    readonly property bool ready: order.optionsLoaded

    PosOrder { id: order; objectName: "posOrder" }
    PosScreenState {
        id: posView
        objectName: "posScreenState"
        view: root
    }

    BackRule.allowed: !pos.submitting && (pos.step === 0 || pos.hasResult)
    BackRule.onRefused: {
        if (!pos.submitting && !pos.hasResult && pos.step > 0)
            pos.goTo(pos.step - 1)
    }

    actions: [
        SellerAppBarButton {
            objectName: "posRestart"
            visible: !root.pos.hasResult && (root.pos.lines.length > 0 || root.pos.hasCustomer)
            enabled: !root.pos.submitting
            icon: "replay"
            tooltip: PosScreenTexts.restart
            onClicked: root.pos.reset()
        }
    ]

    function tapStep(index) {
        const target = posView.headerTarget(index)
        if (target >= 0)
            pos.goTo(target)
    }

    function next() {
        if (pos.submitting)
            return
        if (pos.step === 0) {
            if (pos.hasCustomer)
                pos.goTo(1)
            else
                Toast.warning(root, PosScreenTexts.chooseOrEnterCustomer)
        } else if (pos.step === 1) {
            if (pos.lines.length === 0)
                Toast.warning(root, PosScreenTexts.needItem)
            else
                pos.goTo(2)
        } else {
            submit()
        }
    }

    function submit() {
        const blocked = posView.blocker()
        if (blocked !== "") {
            Toast.warning(root, blocked)
            return
        }
        pos.submitOrder().then(() => {}, error => {
            if (!root.visible)
                return
            Toast.error(root, error, error && error.isNetwork ? () => root.submit() : undefined)
        })
    }

    bottomBar: ready && !pos.hasResult ? bar : null
    property Item bar: Rectangle {
        objectName: "posBottomBar"
        color: Theme.surface
        implicitHeight: barRow.implicitHeight + 24
        Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.outlineVariant }
        RowLayout {
            id: barRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    objectName: "posBarCaption"
                    Layout.fillWidth: true
                    text: root.pos.hasQuote ? PosScreenTexts.finalTotal
                                            : PosScreenTexts.itemsApprox(root.pos.itemsCount)
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppText {
                        objectName: "posBarTotal"
                        Layout.fillWidth: true
                        text: root.pos.displayTotal
                        textStyle: "titleMedium"
                        weight: 700
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Spinner {
                        objectName: "posBarQuoting"
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        visible: root.pos.quoteLoading
                        running: visible
                    }
                }
            }
            PrimaryButton {
                objectName: "posNext"
                expand: false
                buttonHeight: 48
                label: root.pos.step === 0 ? PosScreenTexts.nextCart
                     : root.pos.step === 1 ? PosScreenTexts.nextCheckout : PosScreenTexts.place
                icon: root.pos.step === 2 ? "check" : "arrow_forward"
                iconAtEnd: root.pos.step < 2
                loading: root.pos.submitting
                onClicked: root.next()
            }
        }
    }

    Item {
        anchors.fill: parent

        Spinner {
            objectName: "posOptionsLoading"
            anchors.centerIn: parent
            width: 36
            height: 36
            visible: !root.ready && !order.optionsFailed
            running: visible
        }
        ErrorView {
            objectName: "posOptionsError"
            anchors.fill: parent
            visible: !root.ready && order.optionsFailed
            error: order.optionsError
            retryCallback: () => order.reloadOptions()
        }

        Repeater {
            // One step area per order: a new generation discards every step's own state.
            model: root.ready && !root.pos.hasResult ? [root.pos.generation] : []
            delegate: ColumnLayout {
                objectName: "posStepArea"
                required property int modelData
                readonly property int generation: modelData
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                spacing: 0
                PosStepHeader {
                    Layout.fillWidth: true
                    current: root.pos.step
                    onTapped: index => root.tapStep(index)
                }
                Loader {
                    objectName: "posStepLoader"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    sourceComponent: root.pos.step === 0 ? customerStep : root.pos.step === 1 ? cartStep : checkoutStep
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.ready && root.pos.hasResult
            sourceComponent: PosSuccessView {
                pos: root.pos
                view: posView
            }
        }
    }

    Component {
        id: customerStep
        PosCustomerStep { pos: root.pos; view: posView; onContinued: root.next() }
    }
    Component {
        id: cartStep
        PosCartStep { pos: root.pos }
    }
    Component {
        id: checkoutStep
        PosCheckoutStep { pos: root.pos; view: posView }
    }

    component PosStepHeader: Rectangle {
        id: header
        objectName: "posStepHeader"
        property int current: 0
        signal tapped(int index)
        color: Theme.surface
        implicitHeight: 56
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.outlineVariant }
        RowLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 720)
            spacing: 8
            Repeater {
                model: [PosScreenTexts.stepCustomer, PosScreenTexts.stepCart, PosScreenTexts.stepCheckout]
                delegate: RowLayout {
                    id: entry
                    required property string modelData
                    required property int index
                    readonly property bool done: index < header.current
                    readonly property bool reached: index <= header.current
                    Layout.fillWidth: index > 0
                    spacing: 8
                    Rectangle {
                        visible: entry.index > 0
                        Layout.fillWidth: true
                        Layout.minimumWidth: 12
                        height: 2
                        radius: 1
                        color: entry.reached ? Theme.primary : Theme.outlineVariant
                    }
                    Item {
                        implicitWidth: entryRow.implicitWidth + 12
                        implicitHeight: 40
                        RowLayout {
                            id: entryRow
                            anchors.centerIn: parent
                            spacing: 6
                            Rectangle {
                                width: 24
                                height: 24
                                radius: 12
                                color: entry.reached ? Theme.primary : "transparent"
                                border.width: entry.reached ? 0 : 1.5
                                border.color: Theme.onSurfaceVariant
                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: entry.done
                                    name: "check"
                                    size: 16
                                    color: Theme.onPrimary
                                }
                                AppText {
                                    anchors.centerIn: parent
                                    visible: !entry.done
                                    text: Fmt.number(entry.index + 1)
                                    textStyle: "labelMedium"
                                    weight: 700
                                    color: entry.reached ? Theme.onPrimary : Theme.onSurfaceVariant
                                }
                            }
                            AppText {
                                objectName: "posStepLabel"
                                text: entry.modelData
                                textStyle: "labelLarge"
                                weight: entry.index === header.current ? 700 : 400
                                color: entry.reached ? Theme.primary : Theme.onSurfaceVariant
                            }
                        }
                        TapLayer {
                            objectName: "posStepTap"
                            radius: 10
                            accessibleName: entry.modelData
                            onActivated: header.tapped(entry.index)
                        }
                    }
                }
            }
        }
    }
}
