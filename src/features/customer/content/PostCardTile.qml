import QtQuick
import QtQuick.Layouts
import Kelvaro

// One post of the blog list: its cover, category, title, excerpt, date and reading
// time; it opens the post.
SoftCard {
    id: card
    objectName: "postCard"
    property var modelData: ({})
    property int index
    padding: 0
    shadow: true
    interactive: true
    onClicked: Router.push(Routes.postPath(card.modelData.slug))

    ColumnLayout {
        spacing: 0
        AppImage {
            objectName: "postCardCover"
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            image: card.modelData.cover
            fallbackIcon: "menu_book"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 6
            AppText {
                objectName: "postCardCategory"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.modelData.category || ""
                textStyle: "labelSmall"
                color: Theme.primary
            }
            AppText {
                objectName: "postCardTitle"
                Layout.fillWidth: true
                text: card.modelData.title || ""
                textStyle: "titleMedium"
                weight: 700
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            AppText {
                objectName: "postCardExcerpt"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.modelData.excerpt || ""
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
                lineHeight: 1.7 / Theme.naturalLineRatio
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            RowLayout {
                spacing: 6
                visible: dateText.text !== "" || readingText.text !== ""
                AppIcon { visible: dateText.text !== ""; name: "event"; size: 16; color: Theme.onSurfaceVariant }
                AppText {
                    id: dateText
                    objectName: "postCardDate"
                    visible: text !== ""
                    text: card.modelData.dateText || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    tight: true
                }
                Item { visible: dateText.text !== "" && readingText.text !== ""; implicitWidth: 8 }
                AppIcon { visible: readingText.text !== ""; name: "schedule"; size: 16; color: Theme.onSurfaceVariant }
                AppText {
                    id: readingText
                    objectName: "postCardReading"
                    visible: text !== ""
                    text: card.modelData.readingText || ""
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    tight: true
                }
            }
        }
    }
}
