import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's ratings at a glance: the average to one decimal, its stars, how many
// approved ratings it comes from, and the count still unanswered when there is one.
SoftCard {
    id: root
    objectName: "summaryHeader"
    // ReviewsState.summary.
    property var summary: ({})
    padding: 14
    shadow: true

    RowLayout {
        width: parent.width
        spacing: 12
        AppText {
            objectName: "summaryAverage"
            text: root.summary.averageText || ""
            textStyle: "headlineMedium"
            weight: Font.ExtraBold
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RatingStars {
                objectName: "summaryStars"
                rating: root.summary.average || 0
                starSize: 18
            }
            AppText {
                objectName: "summaryCount"
                Layout.fillWidth: true
                text: root.summary.countText || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
            }
        }
        BadgeChip {
            objectName: "summaryUnanswered"
            visible: (root.summary.unanswered || 0) > 0
            small: true
            tone: BadgeTone.Warning
            label: root.summary.unansweredText || ""
        }
    }
}
