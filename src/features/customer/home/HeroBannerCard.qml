import QtQuick
import QtQuick.Layouts
import Kelvaro

// One carousel page: the banner's colour and picture, a wash with its texts and the
// button pill; a tap opens the banner.
Rectangle {
    id: card
    objectName: "heroCard:" + (banner.title || "")
    property var banner: ({})
    property real windowWidth: width
    readonly property color base: AppColors.parse(banner.bgColor, "#6D28D9")
    readonly property bool hasText: !!banner.title || !!banner.subtitle
    readonly property color wash: hasText ? AppColors.alpha(base, 0.85) : "transparent"

    radius: 24
    clip: true
    color: "transparent"
    // Diagonal: the colour at the top right, mixed 18 % towards white at the bottom left.
    // Made only while the picture does not cover it: each holds a drawing of the whole
    // card, and it would be drawn again under the picture at every frame of a turn.
    Loader {
        objectName: "heroGradient"
        anchors.fill: parent
        active: !picture.coversBox
        visible: active
        sourceComponent: PaintedRect {
            radius: 24
            gradientFrom: card.base
            gradientTo: Qt.tint(card.base, "#2EFFFFFF")
        }
    }
    AppImage {
        id: picture
        anchors.fill: parent
        image: card.windowWidth >= 700 ? (card.banner.image || card.banner.mobileImage) : (card.banner.mobileImage || card.banner.image)
        radius: 24
        background: "transparent"
        fallbackIcon: ""
        washRight: card.wash
        visible: !!(card.banner.image || card.banner.mobileImage)
    }
    // The wash under the texts, towards the start side (the right): laid into the
    // picture once it is there, so that a turn of the carousel copies one picture per
    // page; drawn here until then, and fading out as the washed picture fades in.
    Loader {
        objectName: "heroWash"
        anchors.fill: parent
        active: card.hasText && !(picture.washed && picture.shown === 1)
        visible: active
        sourceComponent: HorizontalGradientRect {
            radius: 24
            leftColor: "transparent"
            rightColor: card.wash
            opacity: picture.washed ? 1 - picture.shown : 1
        }
    }
    ColumnLayout {
        visible: card.hasText
        // The start side (the right, mirrored), 20 in from the edge.
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.6
        spacing: 4
        AppText {
            visible: !!card.banner.title
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: card.banner.title || ""
            textStyle: "headlineSmall"
            weight: Font.Bold
            color: "white"
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        AppText {
            visible: !!card.banner.subtitle
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: card.banner.subtitle || ""
            textStyle: "bodyMedium"
            color: AppColors.alpha("white", 0.88)
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Rectangle {
            visible: !!card.banner.buttonText
            Layout.alignment: Qt.AlignLeft
            Layout.topMargin: 8
            radius: 999
            color: "#FBBF24"
            implicitWidth: pill.implicitWidth + 28
            implicitHeight: pill.implicitHeight + 14
            AppText {
                id: pill
                anchors.centerIn: parent
                text: card.banner.buttonText || ""
                textStyle: "labelMedium"
                weight: Font.Bold
                color: "#1E1B4B"
            }
        }
    }
    // The carousel clips its pages: the ring stands inside the card.
    TapLayer {
        radius: 24
        ringOffset: -3
        // Pointer only: the carousel around the banners is their one keyboard stop.
        activeFocusOnTab: false
        onActivated: BannerLinks.open(card.banner)
    }
}
