import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Asking to be told when the product is back in stock, or (alertType "price_drop")
// when its price falls to a target: a guest gives a mobile number or an e-mail
// address, a signed-in buyer is told through the account. When the server refuses,
// the sheet stays open with everything as typed.
ColumnLayout {
    id: root
    objectName: "stockAlertForm"
    property var sheet
    property var productId: 0
    property string productName
    property var variantId: 0
    // "back_in_stock" or "price_drop".
    property string alertType: "back_in_stock"
    readonly property bool priceDrop: alertType === "price_drop"
    readonly property bool guest: !ProductForms.signedIn()
    property bool busy: false
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    spacing: 14

    function submit() {
        const contactOk = !guest || contact.validate()
        const targetOk = !priceDrop || target.validate()
        if (!contactOk || !targetOk)
            return
        busy = true
        const life = root.life
        ProductForms.postStockAlert(root.productId, root.variantId || 0, contact.text,
                                    root.alertType, root.priceDrop ? target.text : "").then(message => {
            if (!life.alive)
                return
            Toast.success(root, message)
            root.sheet.closeWith(true)
        }, error => {
            if (life.alive)
                Toast.error(root, error)
        }).then(() => {
            if (life.alive)
                root.busy = false
        })
    }

    AppText {
        objectName: "stockAlertProduct"
        Layout.fillWidth: true
        text: root.productName
        color: Theme.onSurfaceVariant
        maximumLineCount: 2
        elide: Text.ElideRight
        wrapMode: Text.Wrap
    }
    PersianTextField {
        id: contact
        objectName: "stockAlertContact"
        Layout.fillWidth: true
        visible: root.guest
        kind: FieldKind.Identifier
        label: ProductTexts.alertContact
        prefixIcon: "alternate_email"
        validator: text => ProductForms.contactProblem(text)
    }
    PersianTextField {
        id: target
        objectName: "stockAlertTarget"
        Layout.fillWidth: true
        visible: root.priceDrop
        kind: FieldKind.Number
        label: ProductTexts.alertTarget
        prefixIcon: "sell"
        validator: text => ProductForms.targetProblem(text)
    }
    AppText {
        objectName: "stockAlertAccount"
        Layout.fillWidth: true
        visible: !root.guest
        text: ProductForms.accountLine()
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "stockAlertSubmit"
        Layout.fillWidth: true
        label: ProductTexts.alertSubmit
        icon: "notifications"
        loading: root.busy
        onClicked: root.submit()
    }
}
