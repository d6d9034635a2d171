import QtQuick
import QtQuick.Layouts
import Kelvaro

// Which products a coupon or promotion covers: "همهٔ کالاهای غرفه" or "کالاهای انتخابی"
// on two segments, and for the chosen ones the product picker field ("کالاهای مشمول")
// under them. The error stands under the picker while it shows, else under the
// segments. The form keeps the scope and the products: a segment reports scopeActivated,
// the picker productsEdited.
ColumnLayout {
    id: root
    objectName: "productScopeField"
    // "all" or "products".
    property string scope: "all"
    property var products: []
    property string errorText
    readonly property bool choosing: scope === "products"
    signal scopeActivated(string value)
    signal productsEdited(var list)
    spacing: 0

    SegmentedButtons {
        objectName: "productScope"
        Layout.fillWidth: true
        options: [
            { value: "all", label: ProductPickerTexts.scopeAll, icon: "storefront" },
            { value: "products", label: ProductPickerTexts.scopeProducts, icon: "list_alt" }
        ]
        currentValue: root.scope
        onActivated: value => root.scopeActivated(value)
    }
    ProductPickerField {
        objectName: "productScopePicker"
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: root.choosing
        label: ProductPickerTexts.included
        products: root.products
        errorText: root.choosing ? root.errorText : ""
        emptyText: ProductPickerTexts.noneChosen
        onProductsEdited: list => root.productsEdited(list)
    }
    FieldErrorLine {
        objectName: "productScopeError"
        Layout.topMargin: visible ? 6 : 0
        text: root.choosing ? "" : root.errorText
    }
}
