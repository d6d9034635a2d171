import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's own hero when the home page has no banner carousel: a violet card with
// the message, two calls to action, the counters and up to three spotlight products,
// then up to six large category tiles.
ColumnLayout {
    id: root
    objectName: "brandHero"
    property var section: ({})
    readonly property var stats: section.stats || [0, 0, 0]
    readonly property bool hasStats: stats[0] !== 0 || stats[1] !== 0 || stats[2] !== 0
    readonly property var spotlight: (section.products || []).slice(0, 3)
    spacing: 0

    // The card under its violet shadow (outside the card, which clips its circles).
    Item {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 12
        implicitHeight: card.implicitHeight
        SoftShadow {
            readonly property var tone: AppColors.brand(0.3)
            objectName: "brandHeroShadow"
            anchors.fill: card
            anchors.margins: -blur
            radius: 28
            blur: tone.blur
            offsetY: tone.dy
            color: tone.color
        }
        Rectangle {
            id: card
            width: parent.width
            height: parent.height
            implicitHeight: content.implicitHeight + 38
            radius: 28
            clip: true
            color: "transparent"
            // Diagonal, from the deepest violet at the top right to the lightest at the
            // bottom left.
            PaintedRect {
                anchors.fill: parent
                radius: 28
                gradientStops: ["#4C1D95", "#6D28D9", "#8B5CF6"]
            }
            Rectangle { width: 200; height: 200; radius: 100; color: AppColors.alpha("white", 0.07); x: -60; y: -70 }
            Rectangle { width: 160; height: 160; radius: 80; color: AppColors.alpha("#FBBF24", 0.14); x: card.width - 120; y: card.height - 110 }
            // (Placed for right to left: the start edge is the right one.)
            Rectangle { width: 8; height: 8; radius: 4; color: AppColors.alpha("#FCD34D", 0.8); x: card.width - 128; y: 18 }

            readonly property bool wide: width - 40 >= 760
            GridLayout {
                id: content
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
                columns: card.wide ? 2 : 1
                columnSpacing: 28
                rowSpacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 0
                    Rectangle {
                        visible: !!root.section.eyebrow
                        Layout.bottomMargin: 14
                        radius: 999
                        color: AppColors.alpha("white", 0.14)
                        border.color: AppColors.alpha("white", 0.18)
                        implicitWidth: eyebrowRow.implicitWidth + 20
                        implicitHeight: eyebrowRow.implicitHeight + 10
                        RowLayout {
                            id: eyebrowRow
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon { name: "verified"; size: 14; color: "#FCD34D" }
                            AppText { text: root.section.eyebrow || ""; color: "white"; textStyle: "labelSmall"; weight: Font.DemiBold }
                        }
                    }
                    AppText {
                        objectName: "brandHeroTitle"
                        Layout.fillWidth: true
                        text: root.section.ownTitle || HomeTexts.heroTitle
                        color: "white"
                        textStyle: "headlineSmall"
                        weight: Font.Black
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        visible: !!root.section.description
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        text: root.section.description || ""
                        color: AppColors.alpha("white", 0.82)
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        spacing: 10
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 46
                            radius: 14
                            color: "#FBBF24"
                            RowLayout {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { name: "shopping_bag"; size: 20; color: "#1E1B4B" }
                                AppText { text: HomeTexts.startShopping; color: "#1E1B4B"; weight: Font.Black }
                            }
                            TapLayer { radius: 14; onActivated: Links.push(Routes.productsPath({ "sort": "newest" })) }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 46
                            radius: 14
                            color: "transparent"
                            border.color: AppColors.alpha("white", 0.45)
                            RowLayout {
                                anchors.centerIn: parent
                                spacing: 6
                                AppIcon { name: "grid_view"; size: 18; color: "white" }
                                AppText { text: HomeTexts.categoriesTitle; color: "white"; weight: Font.Bold }
                            }
                            TapLayer { radius: 14; onActivated: Links.go("/c/categories") }
                        }
                    }
                    RowLayout {
                        visible: root.hasStats
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        spacing: 8
                        Repeater {
                            model: [
                                { "n": root.stats[0], "label": HomeTexts.statProducts, "icon": "inbox" },
                                { "n": root.stats[1], "label": HomeTexts.statCategories, "icon": "category" },
                                { "n": root.stats[2], "label": HomeTexts.statSellers, "icon": "storefront" }
                            ]
                            Rectangle {
                                required property var modelData
                                Layout.fillWidth: true
                                implicitHeight: statCol.implicitHeight + 18
                                radius: 14
                                color: AppColors.alpha("white", 0.12)
                                border.color: AppColors.alpha("white", 0.12)
                                ColumnLayout {
                                    id: statCol
                                    anchors.centerIn: parent
                                    spacing: 2
                                    RowLayout {
                                        Layout.alignment: Qt.AlignHCenter
                                        spacing: 4
                                        AppIcon { name: modelData.icon; size: 14; color: "#FCD34D" }
                                        AppText { text: Fmt.number(modelData.n) + "+"; color: "white"; textStyle: "titleSmall"; weight: Font.Black }
                                    }
                                    AppText {
                                        Layout.alignment: Qt.AlignHCenter
                                        text: modelData.label
                                        color: AppColors.alpha("white", 0.75)
                                        textStyle: "labelSmall"
                                    }
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    visible: root.spotlight.length > 0
                    Layout.preferredWidth: card.wide ? 400 : -1
                    Layout.fillWidth: !card.wide
                    spacing: 8
                    Repeater {
                        model: 3
                        Item {
                            id: slot
                            required property int index
                            readonly property var product: root.spotlight[index]
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: spot.implicitHeight
                            // One after another: rising from 15 % of their height below.
                            property real entering: 0
                            opacity: entering
                            transform: Translate { y: (1 - slot.entering) * slot.height * 0.15 }
                            Component.onCompleted: slotEntrance.start()
                            SequentialAnimation {
                                id: slotEntrance
                                PauseAnimation { duration: 120 * slot.index }
                                NumberAnimation { target: slot; property: "entering"; to: 1; duration: 350; easing.type: Easing.OutCubic }
                            }
                            Rectangle {
                                id: spot
                                visible: !!parent.product
                                width: parent.width
                                implicitHeight: spotCol.implicitHeight + 12
                                radius: 16
                                color: "white"
                                ColumnLayout {
                                    id: spotCol
                                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
                                    spacing: 6
                                    Rectangle {
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: width
                                        radius: 12
                                        color: "#F3F1FA"
                                        AppImage {
                                            anchors.fill: parent
                                            anchors.margins: 4
                                            image: spot.parent.product ? spot.parent.product.image : undefined
                                            fit: NetworkImage.Contain
                                            background: "transparent"
                                        }
                                    }
                                    AppText {
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignHCenter
                                        text: spot.parent.product ? Fmt.toman(spot.parent.product.price) : ""
                                        color: "#1E1B4B"
                                        textStyle: "labelSmall"
                                        weight: Font.Black
                                        elide: Text.ElideRight
                                    }
                                }
                                TapLayer { radius: 16; onActivated: Links.push(Routes.productPath(spot.parent.product.slug, "")) }
                            }
                        }
                    }
                }
            }
        }
    }
    GridLayout {
        id: tiles
        visible: (root.section.tiles || []).length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 4
        Layout.bottomMargin: 12
        columns: Math.max(3, Math.ceil((width + 10) / 210))
        columnSpacing: 10
        rowSpacing: 10
        Repeater {
            model: root.section.tiles || []
            Rectangle {
                id: tile
                required property var modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: width / 0.95
                // One after another: growing from 96 % of their size.
                property real entering: 0
                opacity: entering
                scale: 0.96 + 0.04 * entering
                Component.onCompleted: tileEntrance.start()
                SequentialAnimation {
                    id: tileEntrance
                    PauseAnimation { duration: 50 * tile.index }
                    NumberAnimation { target: tile; property: "entering"; to: 1; duration: 300; easing.type: Easing.OutCubic }
                }
                radius: 18
                clip: true
                color: Theme.surfaceContainerHigh
                AppImage { anchors.fill: parent; image: modelData.image; radius: 18; fallbackIcon: "category" }
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    gradient: Gradient {
                        GradientStop { position: 0.4; color: "transparent" }
                        GradientStop { position: 1; color: AppColors.alpha("#4C1D95", 0.85) }
                    }
                }
                ColumnLayout {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
                    spacing: 0
                    AppText { Layout.fillWidth: true; text: modelData.name; color: "white"; textStyle: "labelLarge"; weight: Font.Bold; elide: Text.ElideRight }
                    AppText { visible: modelData.count > 0; text: Fmt.number(modelData.count) + HomeTexts.items; color: AppColors.alpha("white", 0.8); textStyle: "labelSmall" }
                }
                TapLayer { radius: 14; onActivated: Links.push(Routes.categoryPath(modelData.slug)) }
            }
        }
    }
}
