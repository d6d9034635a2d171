import QtQuick
import QtQuick.Layouts
import Kelvaro

// One full-width banner of the home page; a tap opens it.
Item {
    id: root
    objectName: "wideBanner"
    property var banner: ({})
    property real windowWidth: width
    readonly property real bannerHeight: windowWidth < 600 ? 150 : Math.max(150, Math.min(240, windowWidth / 5))
    implicitHeight: bannerHeight + 20

    Rectangle {
        id: box
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 4; bottomMargin: 16 }
        radius: 22
        clip: true
        color: AppColors.parse(root.banner.bgColor, "#6D28D9")
        AppImage {
            anchors.fill: parent
            radius: 22
            image: root.windowWidth >= 700 ? (root.banner.image || root.banner.mobileImage) : (root.banner.mobileImage || root.banner.image)
            background: "transparent"
            visible: !!(root.banner.image || root.banner.mobileImage)
        }
        Rectangle {
            visible: !!root.banner.title
            anchors.fill: parent
            radius: 22
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: AppColors.alpha("black", 0.55) }
            }
        }
        ColumnLayout {
            visible: !!root.banner.title
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 18 }
            spacing: 4
            AppText { Layout.fillWidth: true; text: root.banner.title || ""; color: "white"; textStyle: "titleLarge"; weight: Font.Black; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
            AppText { visible: !!root.banner.subtitle; Layout.fillWidth: true; text: root.banner.subtitle || ""; color: AppColors.alpha("white", 0.85); textStyle: "bodySmall"; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight }
        }
        TapLayer { radius: 22; onActivated: BannerLinks.open(root.banner) }
    }
}
