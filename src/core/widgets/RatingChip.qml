import QtQuick
import Kelvaro

// A star and the rating with a Persian decimal separator, and the count when above 0.
Row {
    id: root
    objectName: "ratingChip"
    property real rating: 0
    property int reviewCount: 0
    spacing: 2
    AppIcon {
        name: "star"
        size: 15
        color: AppColors.accentAmber
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        objectName: "ratingChipValue"
        text: Fmt.decimal(root.rating, 1)
        textStyle: "labelMedium"
        weight: 700
        tight: true
        anchors.verticalCenter: parent.verticalCenter
    }
    AppText {
        objectName: "ratingChipCount"
        visible: root.reviewCount > 0
        text: "(" + Fmt.number(root.reviewCount) + ")"
        textStyle: "labelSmall"
        tight: true
        anchors.verticalCenter: parent.verticalCenter
    }
}
