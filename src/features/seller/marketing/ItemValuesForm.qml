import QtQuick
import QtQuick.Layouts
import Kelvaro

// The values of one variant of a flash sale, in a sheet: the heading and the regular
// price, the special price in toman and the sales quota (each optional: empty means the
// festival's own discount, and no quota), and "ذخیره". Each field is read as typed
// (Persian digits and separators allowed); an unreadable or too large entry, a special
// price not below the regular one, or a quota below the sales made shows its message
// under the field and nothing is sent. The sheet closes with the two texts it accepted.
//
// Keys: the special price has the keyboard as the sheet opens; Enter moves to the
// quota and, there, saves; Tab reaches the save button; Esc closes without a change.
ColumnLayout {
    id: root
    objectName: "itemValuesForm"
    property var sheet: null
    property string heading
    // The regular price in rials.
    property var regularPrice: 0
    property string specialText
    property string quotaText
    property var sold: 0
    spacing: 0

    function save() {
        const specialOk = special.validate()
        const quotaOk = quota.validate()
        if (specialOk && quotaOk && root.sheet)
            root.sheet.closeWith({ special: special.text, quota: quota.text })
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() { special.editor.forceActiveFocus(Qt.TabFocusReason) }
    }

    AppText {
        objectName: "itemValuesHeading"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.heading
        textStyle: "titleSmall"
        wrapMode: Text.Wrap
    }
    AppText {
        objectName: "itemValuesRegular"
        Layout.fillWidth: true
        Layout.topMargin: 4
        horizontalAlignment: Text.AlignHCenter
        text: PromotionItemTexts.currentPrice + Fmt.toman(root.regularPrice)
        textStyle: "bodySmall"
    }
    PersianTextField {
        id: special
        objectName: "itemSpecialField"
        Layout.fillWidth: true
        Layout.topMargin: 16
        kind: FieldKind.Number
        label: PromotionItemTexts.specialPriceLabel
        helperText: PromotionItemTexts.specialPriceHelp
        text: root.specialText
        autofocus: true
        validator: value => PromotionItemRules.specialPriceError(value, root.regularPrice)
    }
    PersianTextField {
        id: quota
        objectName: "itemQuotaField"
        Layout.fillWidth: true
        Layout.topMargin: 12
        kind: FieldKind.Number
        label: PromotionItemTexts.quotaLabel
        helperText: PromotionItemTexts.quotaHelp
        text: root.quotaText
        textInputAction: "done"
        validator: value => PromotionItemRules.quotaError(value, Number(root.sold) || 0)
        onSubmitted: root.save()
    }
    PrimaryButton {
        objectName: "itemValuesSave"
        Layout.fillWidth: true
        Layout.topMargin: 18
        buttonHeight: 54
        label: PromotionItemTexts.save
        onClicked: root.save()
    }
}
