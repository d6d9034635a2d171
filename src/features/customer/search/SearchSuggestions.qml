import QtQuick
import QtQuick.Layouts
import Kelvaro

// The live suggestions: a skeleton, a compact error, nothing, a single "search for"
// row, or the all-results row with matching categories and products.
Item {
    id: panel
    objectName: "searchSuggestions"
    signal chosen(string text)

    SkeletonList {
        visible: ProductSearch.panel === "skeleton"
        anchors.fill: parent
        anchors.margins: 20
        rowCount: 5
        thumbnailSize: 40
        padding: 0
    }
    ErrorView {
        objectName: "suggestError"
        visible: ProductSearch.panel === "error"
        anchors.fill: parent
        compact: true
        error: ProductSearch.error
    }
    SuggestionRow {
        objectName: "searchForRow"
        visible: ProductSearch.panel === "empty"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        icon: "search"
        title: ProductSearch.searchForText
        subtitle: SearchTexts.noSuggestions
        onTapped: panel.chosen(ProductSearch.query)
    }

    AppListView {
        id: results
        objectName: "suggestionList"
        visible: ProductSearch.panel === "results"
        anchors.fill: parent
        clip: true
        bottomMargin: 24
        boundsBehavior: Flickable.StopAtBounds
        model: visible ? ProductSearch.categories.length + ProductSearch.products.length : 0
        header: Column {
            width: results.width
            SuggestionRow {
                objectName: "allResultsRow"
                width: parent.width
                icon: "search"
                iconColor: Theme.primary
                title: ProductSearch.allResultsText
                subtitle: ProductSearch.totalText
                chevron: true
                onTapped: panel.chosen(ProductSearch.query)
            }
            Heading { visible: ProductSearch.categories.length > 0; text: SearchTexts.categoriesHeading }
        }
        delegate: Loader {
            required property int index
            readonly property bool isCategory: index < ProductSearch.categories.length
            width: results.width
            sourceComponent: isCategory ? categoryRow : productRow
            onLoaded: item.entry = isCategory ? ProductSearch.categories[index]
                                              : ProductSearch.products[index - ProductSearch.categories.length]
        }
    }

    Component {
        id: categoryRow
        SuggestionRow {
            property var entry: ({})
            objectName: "categoryRow:" + (entry.slug || "")
            icon: "category"
            title: entry.name || ""
            trailing: entry.count >= 1 ? Fmt.number(entry.count) : ""
            dense: true
            onTapped: Links.push(Routes.categoryPath(entry.slug))
        }
    }
    Component {
        id: productRow
        Column {
            id: productEntry
            property var entry: ({})
            readonly property bool firstProduct: entry && ProductSearch.products.length > 0 && ProductSearch.products[0].id === entry.id
            Heading { visible: productEntry.firstProduct; text: SearchTexts.productsHeading }
            Item {
                objectName: "productRow:" + (productEntry.entry.slug || "")
                width: productEntry.width
                height: 76
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 12
                    AppImage {
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52
                        image: productEntry.entry.image
                        fit: NetworkImage.Contain
                        radius: 12
                        fallbackIcon: "image"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            Layout.fillWidth: true
                            text: productEntry.entry.name || ""
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        PriceText {
                            price: productEntry.entry.price || 0
                            oldPrice: productEntry.entry.comparePrice
                            size: PriceSize.Small
                            available: productEntry.entry.inStock !== false
                        }
                    }
                }
                TapLayer { radius: 12; onActivated: Links.push(Routes.productPath(productEntry.entry.slug)) }
            }
        }
    }

    // Aligned to the reading start by layout, never by a fixed x.
    component Heading: AppText {
        objectName: "suggestionHeading"
        width: parent ? parent.width : implicitWidth
        leftPadding: 20
        rightPadding: 20
        horizontalAlignment: Text.AlignLeft
        topPadding: 14
        bottomPadding: 6
        textStyle: "labelLarge"
        color: Theme.onSurfaceVariant
    }
    component SuggestionRow: Item {
        id: row
        property string icon
        property color iconColor: Theme.onSurfaceVariant
        property string title
        property string subtitle
        property string trailing
        property bool chevron: false
        property bool dense: false
        signal tapped()
        implicitHeight: dense ? 48 : 64
        height: implicitHeight
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 14
            AppIcon { name: row.icon; size: 22; color: row.iconColor }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText { Layout.fillWidth: true; text: row.title; elide: Text.ElideRight; weight: row.dense ? Font.Normal : Font.Medium }
                AppText {
                    visible: row.subtitle !== ""
                    Layout.fillWidth: true
                    text: row.subtitle
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
            AppText { visible: row.trailing !== ""; text: row.trailing; textStyle: "labelSmall"; color: Theme.onSurfaceVariant }
            AppIcon { visible: row.chevron; name: "chevron_left"; size: 20; color: Theme.onSurfaceVariant }
        }
        TapLayer { radius: 0; onActivated: row.tapped() }
    }
}
