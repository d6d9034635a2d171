import QtQuick
import QtQuick.Layouts
import Kelvaro

// A shop's about page: when it became active, its introduction and its legal
// details; the compact empty state when it has none of them.
Item {
    id: root
    objectName: "sellerAboutTab"
    property var shop: ({})
    readonly property var legal: shop.legal || []

    EmptyState {
        objectName: "sellerAboutEmpty"
        anchors.fill: parent
        visible: root.shop.aboutEmpty === true
        compact: true
        icon: "storefront"
        title: ContentTexts.aboutEmpty
    }

    ScrollPage {
        anchors.fill: parent
        visible: root.shop.aboutEmpty !== true
        ColumnLayout {
            spacing: 12
            RowLayout {
                objectName: "sellerSince"
                Layout.fillWidth: true
                visible: (root.shop.sinceText || "") !== ""
                spacing: 8
                AppIcon { name: "event"; size: 18; color: Theme.primary }
                AppText {
                    objectName: "sellerSinceText"
                    Layout.fillWidth: true
                    text: root.shop.sinceText || ""
                    textStyle: "labelLarge"
                    tight: true
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: (root.shop.description || "") !== ""
                text: ContentTexts.aboutShop
                textStyle: "titleMedium"
                weight: 700
            }
            HtmlView {
                objectName: "sellerDescription"
                Layout.fillWidth: true
                html: root.shop.description || ""
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: root.legal.length > 0
                text: ContentTexts.legalTitle
                textStyle: "titleMedium"
                weight: 700
            }
            SoftCard {
                objectName: "sellerLegal"
                Layout.fillWidth: true
                visible: root.legal.length > 0
                bordered: true
                ColumnLayout {
                    spacing: 10
                    Repeater {
                        model: root.legal
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 12
                            AppText {
                                objectName: "sellerLegalLabel"
                                Layout.preferredWidth: 120
                                Layout.alignment: Qt.AlignTop
                                text: modelData.label
                                textStyle: "labelLarge"
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                            TextEdit {
                                objectName: "sellerLegalValue"
                                Layout.fillWidth: true
                                text: modelData.value
                                readOnly: true
                                selectByMouse: true
                                // At the start side whatever the value's own direction
                                // (mirrored with the page).
                                horizontalAlignment: TextEdit.AlignLeft
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.Wrap
                                font: Theme.styledFont("bodyMedium", -1, -1, false)
                                color: Theme.onSurface
                                selectionColor: AppColors.alpha(Theme.primary, 0.3)
                                selectedTextColor: Theme.onSurface
                            }
                        }
                    }
                }
            }
        }
    }
}
