import QtQuick
import Kelvaro

// A marketing feature the server has switched off for the shop: the full-size empty
// state with "این بخش غیرفعال است", the given message and icon, and no action.
EmptyState {
    objectName: "featureDisabledView"
    title: MarketingTexts.featureDisabledTitle
    compact: false
}
