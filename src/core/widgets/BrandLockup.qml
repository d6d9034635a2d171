import QtQuick
import Kelvaro

// The logo and the product name side by side.
Row {
    spacing: 10
    BrandLogo {
        size: 34
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        text: WidgetTexts.productName
        textStyle: "titleMedium"
        weight: 700
        tight: true
        anchors.verticalCenter: parent.verticalCenter
    }
}
