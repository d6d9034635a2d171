import Kelvaro

// The products of one category, with its header; the title is the category's name once loaded.
ProductListScreen {
    objectName: "categoryProductsScreen"
    scope: "category"
}
