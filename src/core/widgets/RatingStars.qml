import QtQuick
import Kelvaro

// Five stars, left to right whatever the text direction, with the value and the review
// count when asked.
Row {
    id: root
    objectName: "ratingStars"
    property real rating: 0
    property var reviewCount: undefined
    property real starSize: 16
    property bool showValue: false
    readonly property var kinds: CommerceRules.stars(rating)
    readonly property bool hasCount: reviewCount !== undefined && reviewCount !== null

    spacing: 4
    Row {
        objectName: "ratingStarsRow"
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.kinds
            AppIcon {
                objectName: "star_" + modelData
                name: modelData === "full" ? "star" : modelData === "half" ? "star_half" : "star_border"
                size: root.starSize
                color: AppColors.accentAmber
            }
        }
    }
    AppText {
        objectName: "ratingStarsValue"
        visible: root.showValue
        text: Fmt.decimal(root.rating, 1)
        textStyle: "labelMedium"
        weight: 700
        tight: true
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        objectName: "ratingStarsCount"
        visible: root.hasCount
        leftPadding: 0
        text: root.hasCount ? "(" + Fmt.number(root.reviewCount) + ")" : ""
        textStyle: "labelSmall"
        tight: true
        anchors.verticalCenter: parent.verticalCenter
    }
}
