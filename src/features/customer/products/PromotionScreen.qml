import Kelvaro

// The products of one promotion under its banner and countdown.
ProductListScreen {
    objectName: "promotionScreen"
    scope: "promotion"
}
