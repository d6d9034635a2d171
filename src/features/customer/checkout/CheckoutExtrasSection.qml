import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Order options: gift, official invoice, a note and the terms. The fields start from
// the checkout's values and then follow the customer's typing; every change is
// handed to the controller at once.
SectionCard {
    id: root
    objectName: "checkoutExtras"
    property var view
    property var page
    readonly property bool company: !!view && !!view.invoice && view.invoice.type === "company"

    icon: "tune"
    title: CheckoutTexts.optionsTitle

    function invoiceFrom(type) {
        return {
            type: type || (root.view && root.view.invoice ? root.view.invoice.type : ""),
            name: nameField.text,
            nationalCode: codeField.text,
            economicCode: economicField.text,
            phone: phoneField.text,
            address: addressField.text
        }
    }
    function handInvoice(on, type) { root.page.setInvoice(on, invoiceFrom(type)) }

    // Seeds every field once from the state the section has when it is first shown.
    property bool seeded: false
    onViewChanged: {
        if (seeded || !view || view.invoice === undefined)
            return
        seeded = true
        giftField.text = view.giftMessage
        noteField.text = view.note
        nameField.text = view.invoice.name
        codeField.text = view.invoice.nationalCode
        economicField.text = view.invoice.economicCode
        phoneField.text = view.invoice.phone
        addressField.text = view.invoice.address
    }

    RowLayout {
        Layout.fillWidth: true
        AppIcon { name: "card_giftcard"; color: Theme.primary }
        AppText { Layout.fillWidth: true; text: CheckoutTexts.isGift }
        AppSwitch {
            objectName: "giftSwitch"
            checked: root.view ? root.view.isGift === true : false
            onToggled: root.page.setGift(checked, giftField.text)
        }
    }
    PersianTextField {
        id: giftField
        objectName: "giftMessage"
        Layout.fillWidth: true
        visible: root.view && root.view.isGift === true
        label: CheckoutTexts.giftMessage
        maxLines: 2
        onEdited: text => root.page.setGift(true, text)
    }

    RowLayout {
        Layout.fillWidth: true
        AppIcon { name: "receipt_long"; color: Theme.primary }
        AppText { Layout.fillWidth: true; text: CheckoutTexts.wantsInvoice }
        AppSwitch {
            objectName: "invoiceSwitch"
            checked: root.view ? root.view.needsInvoice === true : false
            onToggled: root.handInvoice(checked, "")
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.view && root.view.needsInvoice === true
        spacing: 10
        SegmentedButtons {
            Layout.fillWidth: true
            options: (root.view && root.view.invoiceTypes ? root.view.invoiceTypes : []).map(t => ({
                value: t, label: t === "company" ? CheckoutTexts.company : CheckoutTexts.personal
            }))
            currentValue: root.view && root.view.invoice ? root.view.invoice.type : undefined
            onActivated: value => root.handInvoice(true, value)
        }
        PersianTextField {
            id: nameField
            objectName: "invoiceName"
            Layout.fillWidth: true
            label: root.company ? CheckoutTexts.companyName : CheckoutTexts.personName
            onEdited: root.handInvoice(true, "")
        }
        PersianTextField {
            id: codeField
            objectName: "invoiceCode"
            Layout.fillWidth: true
            kind: FieldKind.Number
            maxLength: 11
            label: root.company ? CheckoutTexts.companyId : CheckoutTexts.nationalCode
            validationMessage: !root.company && text !== "" ? CheckoutViews.nationalCodeError(text) : ""
            onEdited: root.handInvoice(true, "")
        }
        PersianTextField {
            id: economicField
            Layout.fillWidth: true
            visible: root.company
            kind: FieldKind.Number
            label: CheckoutTexts.economicCode
            onEdited: root.handInvoice(true, "")
        }
        PersianTextField {
            id: phoneField
            Layout.fillWidth: true
            kind: FieldKind.Mobile
            label: CheckoutTexts.phone
            onEdited: root.handInvoice(true, "")
        }
        PersianTextField {
            id: addressField
            Layout.fillWidth: true
            label: CheckoutTexts.invoiceAddress
            maxLines: 2
            onEdited: root.handInvoice(true, "")
        }
    }

    PersianTextField {
        id: noteField
        objectName: "orderNote"
        Layout.fillWidth: true
        label: CheckoutTexts.note
        prefixIcon: "notes"
        maxLines: 2
        onEdited: text => root.page.setNote(text)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        CheckBox {
            id: terms
            objectName: "termsBox"
            checked: root.view ? root.view.terms === true : false
            onToggled: root.page.setTerms(checked)
        }
        AppText {
            Layout.fillWidth: true
            text: CheckoutTexts.termsBefore + "<a href=\"terms\"><b>" + CheckoutTexts.termsLink + "</b></a>" + CheckoutTexts.termsAfter
            textFormat: Text.StyledText
            linkColor: Theme.primary
            wrapMode: Text.Wrap
            onLinkActivated: Router.push(Routes.pagePath(root.view ? root.view.termsSlug : "terms"))
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
