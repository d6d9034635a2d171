import QtQuick
import QtQuick.Layouts
import Kelvaro

// A promotion as a coloured card: bolt for flash sales, the title, its badge, the live
// countdown or the schedule line, and its picture. It opens the promotion's products
// when it has a slug.
Item {
    id: card
    objectName: "promotionCard"
    property var promotion: ({})
    readonly property bool opens: (promotion.slug || "") !== ""
    // The promotion's colour, darkened where white text would not read on it.
    readonly property color base: AppColors.readable(promotion.color || "#7C3AED", "white", 5.4)
    readonly property color dark: AppColors.readable(promotion.darkColor || "#5B21B6", "white", 5.4)
    readonly property bool hasImage: promotion.image !== undefined && promotion.image !== null

    implicitHeight: Math.max(column.implicitHeight, 84) + 40

    SoftShadow {
        anchors.fill: surface
        anchors.margins: -blur
        radius: 22
        blur: 18
        offsetY: 8
        color: AppColors.alpha(card.base, 0.28)
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 22
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: card.dark }
            GradientStop { position: 1.0; color: card.base }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                AppIcon {
                    objectName: "promotionBolt"
                    visible: card.promotion.flash === true
                    name: "bolt"
                    size: 20
                    color: "white"
                }
                AppText {
                    objectName: "promotionTitle"
                    Layout.fillWidth: true
                    text: card.promotion.name || ""
                    textStyle: "titleLarge"
                    weight: 700
                    color: "white"
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
            }
            // The badge in a pill outlined in white; its fill darkens the card a little
            // so that the white letters keep their contrast.
            Rectangle {
                objectName: "promotionBadge"
                visible: (card.promotion.badge || "") !== ""
                implicitWidth: badgeText.implicitWidth + 18
                implicitHeight: badgeText.implicitHeight + 8
                radius: height / 2
                color: AppColors.alpha("black", 0.16)
                border.width: 1
                border.color: AppColors.alpha("white", 0.6)
                AppText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.promotion.badge || ""
                    size: 12
                    weight: 700
                    color: "white"
                    tight: true
                }
            }
            Loader {
                active: card.promotion.liveCountdown === true
                visible: active
                sourceComponent: CountdownBoxes {
                    objectName: "promotionCountdown"
                    deadline: card.promotion.endsAt
                    boxColor: AppColors.alpha("white", 0.22)
                    separatorColor: "white"
                }
            }
            AppText {
                objectName: "promotionSchedule"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.promotion.scheduleText || ""
                textStyle: "labelLarge"
                color: AppColors.alpha("white", 0.9)
                wrapMode: Text.Wrap
            }
        }

        AppImage {
            objectName: "promotionImage"
            Layout.preferredWidth: 84
            Layout.preferredHeight: 84
            Layout.alignment: Qt.AlignVCenter
            visible: card.hasImage
            image: card.promotion.image
            radius: 18
        }
        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            visible: !card.hasImage
            name: "chevron_right"
            mirrorInRtl: true
            size: 26
            color: AppColors.alpha("white", 0.9)
        }
    }

    TapLayer {
        objectName: "promotionTap"
        anchors.fill: parent
        visible: card.opens
        enabled: card.opens
        radius: 22
        tint: "white"
        accessibleName: card.promotion.name || ""
        onActivated: Router.push(Routes.promotionPath(card.promotion.slug))
    }
}
