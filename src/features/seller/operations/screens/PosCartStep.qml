import QtQuick
import QtQuick.Layouts
import Kelvaro

// The second step of the point of sale: variants found by name, SKU or barcode
// (searched 400 ms after typing, at once on Enter) or by a scanned code (typed when
// there is no camera), added with a tap; then the order's lines with their totals,
// stock warnings and quantity steppers.
ScrollPage {
    id: root
    objectName: "posCartStep"
    property PosController pos
    maxContentWidth: 760

    PosVariantSearch {
        id: search
        objectName: "posVariantSearch"
        view: root
        onChoose: options => Sheets.showOptionsSheet(root, options, PosScreenTexts.whichOne).then(id => {
            if (id !== undefined && id !== null)
                search.addScanned(id)
        })
    }
    BarcodeScanPopup {
        id: scanner
        onScanned: code => search.lookUp(code)
    }

    ColumnLayout {
        spacing: 12

        SellerSearchField {
            id: searchField
            objectName: "posVariantSearchField"
            Layout.fillWidth: true
            hint: PosScreenTexts.variantSearchHint
            clearCallback: text !== "" ? () => search.find("") : null
            onTextChanged: search.schedule(text)
            onSubmitted: text => search.find(text)
            trailing: [
                Item {
                    implicitWidth: 44
                    implicitHeight: 44
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: search.scanning ? AppColors.alpha(Theme.primary, 0.12) : Theme.primary
                    }
                    IconButton {
                        objectName: "posScan"
                        anchors.fill: parent
                        visible: !search.scanning
                        enabled: !search.scanning
                        icon: "qr_code_scanner"
                        color: Theme.onPrimary
                        tooltip: PosScreenTexts.scan
                        onClicked: scanner.scan(PosScreenTexts.scanTitle, PosScreenTexts.scanHint)
                    }
                    Spinner {
                        objectName: "posScanBusy"
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        visible: search.scanning
                        running: visible
                    }
                }
            ]
        }
        OpsBusyBar {
            objectName: "posVariantsLoading"
            Layout.fillWidth: true
            visible: search.searching
        }
        SoftCard {
            objectName: "posVariantResults"
            Layout.fillWidth: true
            visible: search.results.length > 0
            padding: 4
            ColumnLayout {
                spacing: 0
                Repeater {
                    model: search.results
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "posVariantRow"
                        Layout.fillWidth: true
                        implicitHeight: rowLayout.implicitHeight + 16
                        opacity: modelData.purchasable ? 1 : 0.7
                        TapLayer {
                            objectName: "posVariantTap"
                            radius: 12
                            enabled: row.modelData.purchasable
                            accessibleName: row.modelData.title
                            onActivated: search.add(row.index)
                        }
                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 12
                            AppImage {
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                image: row.modelData.image
                                radius: 8
                                fallbackIcon: "image"
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText {
                                    objectName: "posVariantTitle"
                                    Layout.fillWidth: true
                                    text: row.modelData.title
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                AppText {
                                    objectName: "posVariantSubtitle"
                                    Layout.fillWidth: true
                                    text: row.modelData.subtitle
                                    textStyle: "bodySmall"
                                    color: Theme.onSurfaceVariant
                                    elide: Text.ElideRight
                                }
                            }
                            IconButton {
                                objectName: "posVariantAdd"
                                icon: "add_circle_outline"
                                color: Theme.primary
                                enabled: row.modelData.purchasable
                                tooltip: row.modelData.title
                                onClicked: search.add(row.index)
                            }
                        }
                    }
                }
            }
        }

        AppText {
            objectName: "posCartHeading"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: PosScreenTexts.cartHeading(root.pos ? root.pos.lines.length : 0)
            textStyle: "titleSmall"
            weight: 700
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 24
            visible: root.pos && root.pos.lines.length === 0
            spacing: 8
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "shopping_cart"
                size: 56
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "posEmptyCart"
                Layout.fillWidth: true
                text: PosScreenTexts.emptyCart
                horizontalAlignment: Text.AlignHCenter
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: root.pos ? root.pos.lines : []
            delegate: SoftCard {
                id: tile
                required property var modelData
                objectName: "posLineTile"
                Layout.fillWidth: true
                padding: 12
                RowLayout {
                    spacing: 12
                    AppImage {
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52
                        Layout.alignment: Qt.AlignTop
                        image: tile.modelData.image
                        radius: 10
                        fallbackIcon: "image"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            objectName: "posLineTitle"
                            Layout.fillWidth: true
                            text: tile.modelData.title
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                        }
                        AppText {
                            objectName: "posLineTotal"
                            Layout.fillWidth: true
                            text: tile.modelData.total + (tile.modelData.qty > 1
                                  ? " (" + tile.modelData.unitPrice + " × " + Fmt.number(tile.modelData.qty) + ")" : "")
                            textStyle: "bodySmall"
                            weight: 700
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            objectName: "posLinePromotion"
                            Layout.fillWidth: true
                            visible: tile.modelData.promotion !== ""
                            text: tile.modelData.promotion
                            textStyle: "bodySmall"
                            color: Theme.dark ? "#FB7185" : "#E11D48"
                        }
                        AppText {
                            objectName: "posLineWarning"
                            Layout.fillWidth: true
                            visible: tile.modelData.warning !== ""
                            text: tile.modelData.warning
                            textStyle: "bodySmall"
                            property bool over: tile.modelData.overStock
                            color: over ? (Theme.dark ? "#F87171" : "#DC2626") : (Theme.dark ? "#FBBF24" : "#B45309")
                        }
                    }
                    QuantityStepper {
                        objectName: "posLineStepper"
                        Layout.alignment: Qt.AlignVCenter
                        compact: true
                        value: tile.modelData.qty
                        minimum: 1
                        maximum: tile.modelData.maxQty
                        removeCallback: () => root.pos.removeLine(tile.modelData.variantId)
                        onChanged: value => root.pos.setQty(tile.modelData.variantId, value)
                    }
                }
            }
        }
    }
}
