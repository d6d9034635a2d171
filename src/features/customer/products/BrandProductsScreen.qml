import Kelvaro

// The products of one brand, with its header; the title is the brand's name once loaded.
ProductListScreen {
    objectName: "brandProductsScreen"
    scope: "brand"
}
