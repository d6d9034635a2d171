import QtQuick
import QtQuick.Layouts
import Kelvaro

// The header of a scoped product list: category breadcrumbs and child chips, the
// brand's card, or the promotion's banner (content from a ScopeHeaderModel). Takes
// no space until its content is in.
Item {
    id: header
    required property ScopeHeaderModel model
    readonly property string kind: model.kind
    readonly property var content: model.content
    // A shop's content gives the list its title only.
    readonly property bool shown: model.ready && (kind === "category" || kind === "brand" || kind === "promotion")
    implicitHeight: shown ? column.implicitHeight + 8 : 0
    height: implicitHeight
    visible: shown

    Column {
        id: column
        width: parent.width
        topPadding: 8

        // Category: breadcrumbs, then the children.
        AppListView {
            // The page around it answers the scrolling keys.
            DesktopScroll.keys: false
            objectName: "breadcrumbs"
            visible: header.kind === "category" && (header.content.crumbs || []).length > 0
            width: parent.width
            height: visible ? 34 : 0
            orientation: ListView.Horizontal
            leftMargin: 20
            rightMargin: 20
            clip: true
            model: visible ? [{ name: ListTexts.home, slug: "" }].concat(header.content.crumbs) : []
            delegate: Row {
                required property var modelData
                required property int index
                readonly property bool last: index === ListView.view.count - 1
                height: 34
                spacing: 4
                AppIcon {
                    visible: parent.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_left"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.name
                    textStyle: "labelLarge"
                    weight: parent.last ? Font.Bold : Font.Normal
                    color: parent.last ? Theme.onSurface : Theme.onSurfaceVariant
                    rightPadding: 4
                    TapLayer {
                        enabled: !parent.parent.last
                        radius: 6
                        onActivated: parent.parent.index === 0 ? Links.go("/c/home")
                                                               : Links.push(Routes.categoryPath(parent.parent.modelData.slug))
                    }
                }
            }
        }
        AppListView {
            // The page around it answers the scrolling keys.
            DesktopScroll.keys: false
            objectName: "childChips"
            visible: header.kind === "category" && (header.content.children || []).length > 0
            width: parent.width
            // 46 high: 6 above and below a 34-high chip.
            height: visible ? 46 : 0
            orientation: ListView.Horizontal
            leftMargin: 20
            rightMargin: 20
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: visible ? header.content.children : []
            delegate: Item {
                required property var modelData
                width: childChip.implicitWidth
                height: 46
                AppChip {
                    id: childChip
                    objectName: "childChip:" + parent.modelData.slug
                    anchors.verticalCenter: parent.verticalCenter
                    avatar: parent.modelData.picture || ""
                    label: parent.modelData.name + (parent.modelData.count >= 1 ? " (" + Fmt.number(parent.modelData.count) + ")" : "")
                    onClicked: Links.push(Routes.categoryPath(parent.modelData.slug))
                }
            }
        }

        // Brand: logo and names.
        RowLayout {
            objectName: "brandHeader"
            visible: header.kind === "brand"
            x: 20
            width: parent.width - 40
            height: visible ? 80 : 0
            spacing: 14
            Rectangle {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 16
                color: Theme.surface
                border.width: 1
                border.color: Theme.outline
                AppImage {
                    anchors.fill: parent
                    anchors.margins: 8
                    visible: !!header.content.logo
                    image: header.content.logo
                    fit: NetworkImage.Contain
                    background: "transparent"
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !header.content.logo
                    name: "verified"
                    size: 30
                    color: Theme.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { text: header.content.name || ""; textStyle: "titleMedium"; weight: Font.Bold }
                AppText {
                    visible: !!header.content.nameEn
                    Layout.fillWidth: true
                    text: header.content.nameEn || ""
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                    LayoutMirroring.enabled: false
                }
                AppText {
                    visible: !!header.content.countText
                    text: header.content.countText || ""
                    textStyle: "labelMedium"
                    color: Theme.onSurfaceVariant
                }
            }
        }

        // Promotion: a banner in its colour with the countdown.
        Rectangle {
            id: promo
            objectName: "promotionHeader"
            visible: header.kind === "promotion"
            readonly property color base: AppColors.parse(header.content.color || "", "#7C3AED")
            x: 20
            width: parent.width - 40
            height: visible ? promoRow.implicitHeight + 32 : 0
            radius: 20
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: promo.base }
                GradientStop { position: 1; color: Qt.darker(promo.base, 1.33) }
            }
            RowLayout {
                id: promoRow
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    AppText { text: header.content.name || ""; color: "white"; textStyle: "titleMedium"; weight: Font.Bold }
                    AppText {
                        visible: !!header.content.badge
                        text: header.content.badge || ""
                        color: "white"
                        opacity: 0.85
                        textStyle: "bodySmall"
                    }
                    CountdownBoxes {
                        visible: !!header.content.endsAt
                        deadline: header.content.endsAt || new Date(0)
                        boxColor: Qt.rgba(1, 1, 1, 0.22)
                    }
                }
                AppImage {
                    visible: !!header.content.image
                    Layout.preferredWidth: 72
                    Layout.preferredHeight: 72
                    image: header.content.image
                    radius: 12
                }
            }
        }
    }
}
