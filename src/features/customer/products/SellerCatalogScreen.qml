import Kelvaro

// The products of one shop; its cards do not repeat the shop's name.
ProductListScreen {
    objectName: "sellerCatalogScreen"
    scope: "seller"
}
