import QtQuick
import QtQuick.Layouts
import Kelvaro

// One home section, drawn by its type (`section` is a section map of HomeFeed).
Loader {
    id: root
    objectName: "homeSection:" + section.type + ":" + section.position
    property var section: ({})
    property real windowWidth: width

    sourceComponent: {
        switch (section.type) {
        case "hero": return hero
        case "hero_fallback": return brandHero
        case "banner_wide": return wide
        case "categories": return categories
        case "flash_sale": return flash
        case "shelf":
        case "category_row":
        case "sponsored": return shelf
        case "banner_grid": return grid
        case "brands":
        case "sellers":
        case "posts": return strip
        default: return null
        }
    }
    Component { id: hero; HeroCarousel { banners: root.section.banners; windowWidth: root.windowWidth } }
    Component { id: brandHero; BrandHero { section: root.section } }
    Component { id: wide; WideBanner { banner: root.section.banners[0]; windowWidth: root.windowWidth } }
    Component { id: categories; CategoryTiles { section: root.section } }
    Component { id: flash; FlashSaleShelf { section: root.section } }
    Component {
        id: shelf
        ProductShelf {
            title: root.section.title
            subtitle: root.section.subtitle
            products: root.section.products
            seeAll: root.section.seeAll
            heroScope: root.section.heroScope
        }
    }
    Component {
        id: grid
        Item {
            implicitHeight: bannerGrid.implicitHeight + 20
            BannerGrid {
                id: bannerGrid
                anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 20; topMargin: 4 }
                banners: root.section.banners
            }
        }
    }
    Component { id: strip; HomeContentStrip { section: root.section; kind: root.section.type } }
}
