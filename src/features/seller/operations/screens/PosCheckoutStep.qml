import QtQuick
import QtQuick.Layouts
import Kelvaro

// The last step of the point of sale: pickup or shipping with its method (and the
// delivery address where the method asks one), a manual discount, the payment kind,
// the notes and the notify switch, then the order's summary. Every control writes into
// the order at once; placing it is the bottom bar's.
ScrollPage {
    id: root
    objectName: "posCheckoutStep"
    property PosController pos
    property PosScreenState view
    maxContentWidth: 760
    readonly property color amberInk: Theme.dark ? "#FBBF24" : "#B45309"

    ColumnLayout {
        spacing: 0

        OpsFormSection {
            Layout.fillWidth: true
            title: PosScreenTexts.delivery
            SegmentedButtons {
                objectName: "posDelivery"
                Layout.fillWidth: true
                options: [
                    { value: "pickup", label: PosScreenTexts.pickup, icon: "storefront" },
                    { value: "ship", label: PosScreenTexts.ship, icon: "local_shipping" }
                ]
                currentValue: root.pos.delivery
                onActivated: value => root.pos.setDelivery(value)
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: root.pos.delivery === "ship"
                spacing: 8
                Repeater {
                    model: root.view.methods
                    delegate: PosRadioTile {
                        required property var modelData
                        objectName: "posMethodTile"
                        Layout.fillWidth: true
                        title: modelData.name
                        subtitle: modelData.subtitle
                        chosen: root.pos.shippingMethodId === modelData.id
                        onActivated: root.pos.setShippingMethod(modelData.id)
                    }
                }
                NoteBox {
                    objectName: "posNoMethods"
                    Layout.fillWidth: true
                    visible: root.view.methods.length === 0
                    tone: "#D97706"
                    text: PosScreenTexts.noMethods
                }
                NoteBox {
                    objectName: "posStoreMethodsNote"
                    Layout.fillWidth: true
                    visible: root.view.usesStoreMethods
                    text: PosScreenTexts.storeMethodsNote
                }
                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: root.view.addressShown
                    text: PosScreenTexts.deliveryAddress
                    textStyle: "labelLarge"
                    weight: 700
                }
                Loader {
                    objectName: "posAddressLoader"
                    Layout.fillWidth: true
                    active: root.view.addressShown
                    visible: active
                    sourceComponent: PosAddressSection { pos: root.pos; view: root.view }
                }
            }
        }

        OpsFormSection {
            Layout.fillWidth: true
            title: PosScreenTexts.manualDiscount
            PersianTextField {
                objectName: "posDiscount"
                Layout.fillWidth: true
                kind: FieldKind.Number
                label: PosScreenTexts.discountLabel
                helperText: PosScreenTexts.discountHelp
                prefixIcon: "percent"
                maxLength: 12
                text: root.view.discountText(root.pos.discountToman)
                onEdited: value => root.pos.setDiscount(root.view.discountOf(value))
            }
        }

        OpsFormSection {
            Layout.fillWidth: true
            title: PosScreenTexts.payment
            Flow {
                objectName: "posPayments"
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.view.payments
                    delegate: AppChip {
                        required property var modelData
                        objectName: "posPaymentChip"
                        label: modelData.shortLabel
                        icon: modelData.icon
                        selected: root.pos.payment === modelData.key
                        enabled: !(modelData.key === "cod" && root.view.codDisabled)
                        Accessible.role: Accessible.RadioButton
                        onClicked: root.pos.setPayment(modelData.key)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: root.view.chosenPayment.key !== undefined
                spacing: 8
                AppText {
                    objectName: "posPaymentLabel"
                    Layout.fillWidth: true
                    text: root.view.chosenPayment.label || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                NoteBox {
                    objectName: "posSellerCollectedNote"
                    Layout.fillWidth: true
                    visible: (root.view.chosenPayment.sellerNote || "") !== ""
                    tone: "#D97706"
                    text: root.view.chosenPayment.sellerNote || ""
                }
                NoteBox {
                    objectName: "posLinkNote"
                    Layout.fillWidth: true
                    visible: root.view.chosenPayment.key === "link"
                    text: PosScreenTexts.linkPayNote
                }
            }
        }

        OpsFormSection {
            Layout.fillWidth: true
            title: PosScreenTexts.notesSection
            PersianTextField {
                objectName: "posNote"
                Layout.fillWidth: true
                kind: FieldKind.Text
                label: PosScreenTexts.customerNote
                maxLines: 2
                maxLength: 1000
                // While a lost answer's outcome is unknown the notes wait with it.
                enabled: !root.pos.notesLocked
                text: root.pos.note
                onEdited: value => root.pos.setNote(value)
            }
            Item { Layout.preferredHeight: 12 }
            PersianTextField {
                objectName: "posInternalNote"
                Layout.fillWidth: true
                kind: FieldKind.Text
                label: PosScreenTexts.internalNote
                maxLines: 2
                maxLength: 1000
                enabled: !root.pos.notesLocked
                text: root.pos.internalNote
                onEdited: value => root.pos.setInternalNote(value)
            }
            Item { Layout.preferredHeight: 8 }
            OpsSwitchTile {
                objectName: "posNotify"
                Layout.fillWidth: true
                title: PosScreenTexts.notify
                subtitle: PosScreenTexts.notifySubtitle
                value: root.pos.notifyCustomer
                interactive: !root.pos.notesLocked
                onToggled: value => root.pos.setNotify(value)
            }
        }

        PosSummaryCard {
            objectName: "posSummary"
            Layout.fillWidth: true
            Layout.topMargin: 18
            controller: root.pos
        }
    }
}
