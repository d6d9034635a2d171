import QtQuick
import QtQuick.Layouts
import Kelvaro

// The product list's filter: kind, stock and category, then "حذف فیلترها" (closes with
// "clear": the search text alone is kept) or "اعمال" (closes with "apply"). The values
// live in `form` (SpFilterSheetForm); the category field does nothing until the
// editor options are loaded.
ColumnLayout {
    id: root
    objectName: "productsFilterContent"
    property var sheet: null
    property var form: null
    spacing: 18

    Keys.onReturnPressed: event => { root.apply(); event.accepted = true }
    Keys.onEnterPressed: event => { root.apply(); event.accepted = true }

    function apply() {
        if (root.sheet) root.sheet.closeWith("apply")
    }

    SpChoiceChips {
        objectName: "filterKind"
        Layout.fillWidth: true
        title: SpBulkTexts.kind
        options: [{ value: null, label: SpBulkTexts.all },
                  { value: "own", label: SpBulkTexts.ownProducts },
                  { value: "offer", label: SpBulkTexts.offers }]
        currentValue: root.form ? root.form.kind : null
        onChosen: value => root.form.kind = value
    }
    SpChoiceChips {
        objectName: "filterStock"
        Layout.fillWidth: true
        title: SpBulkTexts.stock
        options: [{ value: null, label: SpBulkTexts.all },
                  { value: true, label: SpBulkTexts.inStock },
                  { value: false, label: SpBulkTexts.outOfStock }]
        currentValue: root.form ? root.form.inStock : null
        onChosen: value => root.form.inStock = value
    }
    PickerField {
        objectName: "filterCategory"
        Layout.fillWidth: true
        label: SpBulkTexts.category
        clearable: true
        value: root.form ? root.form.categoryName : ""
        onClicked: if (root.form) root.form.pickCategory(root)
        onCleared: if (root.form) root.form.clearCategory()
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 6
        spacing: 12
        SecondaryButton {
            objectName: "filterClear"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: SpBulkTexts.clearFilters
            onClicked: if (root.sheet) root.sheet.closeWith("clear")
        }
        PrimaryButton {
            objectName: "filterApply"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: SpBulkTexts.apply
            onClicked: root.apply()
        }
    }
}
