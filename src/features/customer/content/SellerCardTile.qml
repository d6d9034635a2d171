import QtQuick
import QtQuick.Layouts
import Kelvaro

// One shop of the sellers directory: logo, name, rating and score, followers and
// products; it opens the shop's page.
SoftCard {
    id: card
    objectName: "sellerCard"
    property var modelData: ({})
    property int index
    shadow: true
    interactive: true
    onClicked: Router.push(Routes.sellerPath(card.modelData.slug))

    RowLayout {
        spacing: 14
        AvatarImage {
            objectName: "sellerCardLogo"
            size: 60
            url: card.modelData.logo || ""
            initials: card.modelData.initial || ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            AppText {
                objectName: "sellerCardName"
                Layout.fillWidth: true
                text: card.modelData.name || ""
                textStyle: "titleMedium"
                weight: 700
                elide: Text.ElideRight
                tight: true
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                AppText {
                    objectName: "sellerCardNoRating"
                    visible: (card.modelData.ratingCount || 0) < 1
                    text: ContentTexts.noRating
                    textStyle: "labelSmall"
                    tight: true
                }
                RatingChip {
                    objectName: "sellerCardRating"
                    visible: (card.modelData.ratingCount || 0) >= 1
                    rating: card.modelData.ratingAverage || 0
                    reviewCount: card.modelData.ratingCount || 0
                }
                AppText {
                    objectName: "sellerCardScore"
                    visible: text !== ""
                    text: card.modelData.scoreLabel || ""
                    textStyle: "labelMedium"
                    weight: 700
                    color: Theme.dark ? "#34D399" : "#047857"
                    tight: true
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 14
                Row {
                    spacing: 4
                    AppIcon { name: "group"; size: 16; color: Theme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
                    AppText {
                        objectName: "sellerCardFollowers"
                        text: card.modelData.followersText || ""
                        textStyle: "labelSmall"
                        tight: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Row {
                    spacing: 4
                    AppIcon { name: "inventory_2"; size: 16; color: Theme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
                    AppText {
                        objectName: "sellerCardProducts"
                        text: card.modelData.productsText || ""
                        textStyle: "labelSmall"
                        tight: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
        AppIcon {
            name: "chevron_right"
            mirrorInRtl: true
            size: 22
            color: Theme.onSurfaceVariant
        }
    }
}
