import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// The products of the comparison list side by side: a header per product and rows of
// rating, stock, brand, category, sellers, warranty and every product attribute. The
// table works from the summaries alone until (or unless) the full records arrive.
AppScaffold {
    id: root
    objectName: "compareScreen"
    title: table.title

    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false
    readonly property real labelWidth: 104
    readonly property real columnWidth: 150

    CompareTable { id: table }

    function clearList() {
        const life = root.life
        Sheets.showConfirmSheet(root, CompareTexts.clearQuestion, {
            confirmLabel: CompareTexts.clearConfirm,
            destructive: true,
            icon: "delete"
        }).then(confirmed => {
            if (confirmed && life.alive)
                table.clear()
        })
    }

    actions: [
        IconButton {
            objectName: "compareClear"
            visible: table.count > 0
            icon: "delete_sweep"
            tooltip: CompareTexts.clearTooltip
            onClicked: root.clearList()
        }
    ]

    EmptyState {
        objectName: "compareEmpty"
        anchors.fill: parent
        visible: table.count === 0
        title: CompareTexts.emptyTitle
        message: CompareTexts.emptyMessage
        icon: "compare_arrows"
        actionLabel: CompareTexts.browseProducts
        actionCallback: () => Router.push("/c/products")
    }

    ColumnLayout {
        anchors.fill: parent
        visible: table.count > 0
        spacing: 0

        AppProgressBar {
            objectName: "compareLoading"
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            visible: table.loading
            animated: true
        }
        InlineError {
            objectName: "compareError"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: table.failed
            message: CompareTexts.detailsFailed
            retryCallback: () => table.retry()
        }

        AppFlickable {
            id: flick
            objectName: "compareTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: Math.max(width, grid.implicitWidth + 32)
            contentHeight: grid.implicitHeight + 24
            flickableDirection: Flickable.HorizontalAndVerticalFlick
            ScrollBar.horizontal: ScrollBar {}
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: grid
                // From the start side: the right in this right-to-left layout.
                x: Qt.application.layoutDirection === Qt.RightToLeft ? flick.contentWidth - width - 16 : 16
                y: 12
                spacing: 0

                Row {
                    spacing: 0
                    Item { width: root.labelWidth; height: 1 }
                    Repeater {
                        model: table.headers
                        ProductHeader {
                            required property var modelData
                            width: root.columnWidth
                            product: modelData
                        }
                    }
                }

                Repeater {
                    model: table.rows
                    Rectangle {
                        id: rowItem
                        objectName: "compareRow"
                        required property var modelData
                        required property int index
                        width: root.labelWidth + root.columnWidth * table.count
                        height: Math.max(labelText.implicitHeight, valuesRow.implicitHeight) + 20
                        radius: 12
                        color: index % 2 === 0 ? Theme.surfaceContainerLow : "transparent"
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            AppText {
                                id: labelText
                                objectName: "compareRowLabel"
                                width: root.labelWidth
                                leftPadding: 10
                                rightPadding: 10
                                text: rowItem.modelData.label
                                textStyle: "bodySmall"
                                weight: 700
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                            Row {
                                id: valuesRow
                                Repeater {
                                    model: rowItem.modelData.values
                                    AppText {
                                        objectName: "compareCell"
                                        required property var modelData
                                        width: root.columnWidth
                                        leftPadding: 6
                                        rightPadding: 6
                                        text: modelData
                                        textStyle: "bodySmall"
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }

                AppText {
                    objectName: "compareMore"
                    visible: table.moreLine !== ""
                    width: root.labelWidth + root.columnWidth * table.count
                    topPadding: 16
                    text: table.moreLine
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }

    component ProductHeader: Item {
        id: header
        objectName: "compareHeader"
        property var product: ({})
        implicitHeight: headerColumn.implicitHeight + 12

        function open() { Router.push(Routes.productPath(header.product.slug)) }

        ColumnLayout {
            id: headerColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 6

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 134
                implicitHeight: 134
                AppImage {
                    anchors.fill: parent
                    url: header.product.imageUrl || ""
                    fit: NetworkImage.Contain
                    radius: 16
                    background: Theme.surfaceContainerLow
                }
                TapLayer {
                    radius: 16
                    accessibleName: header.product.name || ""
                    onActivated: header.open()
                }
                Rectangle {
                    objectName: "compareRemove"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 4
                    width: 28
                    height: 28
                    radius: 14
                    color: AppColors.alpha(Theme.surface, 0.92)
                    AppIcon { anchors.centerIn: parent; name: "close"; size: 16; color: Theme.onSurface }
                    TapLayer {
                        radius: 14
                        accessibleName: CompareTexts.remove
                        onActivated: table.remove(header.product.id)
                    }
                }
            }
            AppText {
                objectName: "compareName"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                text: header.product.name || ""
                textStyle: "bodySmall"
                weight: 700
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
            }
            PriceText {
                Layout.alignment: Qt.AlignHCenter
                size: PriceSize.Small
                compact: true
                price: header.product.price || 0
                oldPrice: header.product.comparePrice
                discountPercent: header.product.percent
                available: header.product.inStock !== false
            }
            RatingChip {
                Layout.alignment: Qt.AlignHCenter
                visible: (header.product.ratingCount || 0) > 0
                rating: header.product.ratingAverage || 0
                reviewCount: header.product.ratingCount || 0
            }
            TextButton {
                objectName: "compareOpen"
                Layout.alignment: Qt.AlignHCenter
                compact: true
                label: CompareTexts.view
                onClicked: header.open()
            }
        }
    }
}
