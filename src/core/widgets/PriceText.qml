import QtQuick
import QtQuick.Layouts
import Kelvaro

// A price in toman with, when discounted, the percent badge and the struck-through old
// price above it; "ناموجود" when not available.
ColumnLayout {
    id: root
    objectName: "priceText"
    property var price: 0
    property var oldPrice: undefined
    property var discountPercent: undefined
    property int size: PriceSize.Medium
    property bool available: true
    property bool endAligned: false
    property bool compact: false

    readonly property bool discounted: CommerceRules.hasDiscount(price, oldPrice)
    readonly property real shownPercent: CommerceRules.discountPercent(price, oldPrice, discountPercent)
    readonly property real priceSize: size === PriceSize.Small ? 13 : size === PriceSize.Large ? 20 : 15
    readonly property real secondarySize: size === PriceSize.Small ? 11 : size === PriceSize.Large ? 13 : 12
    readonly property int alignment: endAligned ? Qt.AlignRight : Qt.AlignLeft

    spacing: 2

    AppText {
        objectName: "priceUnavailable"
        visible: !root.available
        Layout.alignment: root.alignment
        text: WidgetTexts.unavailable
        textStyle: "titleSmall"
        tight: true
        color: Theme.onSurfaceVariant
    }
    Row {
        objectName: "priceDiscountRow"
        visible: root.available && root.discounted
        Layout.alignment: root.alignment
        spacing: 6
        PercentBadge {
            objectName: "pricePercent"
            visible: root.shownPercent > 0
            percent: root.shownPercent
            small: root.size === PriceSize.Small
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            objectName: "priceOld"
            text: root.discounted ? Fmt.toman(root.oldPrice, false) : ""
            size: root.secondarySize
            tight: true
            strikeout: true
            color: Theme.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Row {
        objectName: "priceLine"
        visible: root.available
        Layout.alignment: root.alignment
        spacing: 0
        AppText {
            id: amount
            objectName: "priceAmount"
            text: root.compact ? Fmt.tomanCompact(root.price, false) : Fmt.toman(root.price, false)
            textStyle: "titleMedium"
            size: root.priceSize
            weight: 700
            tight: true
        }
        AppText {
            objectName: "priceUnit"
            text: " " + WidgetTexts.toman
            textStyle: "labelSmall"
            size: root.secondarySize
            tight: true
            anchors.baseline: amount.baseline
        }
    }
}
