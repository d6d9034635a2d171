import QtQuick
import QtQuick.Layouts
import Kelvaro

// The parcel's items with their money split, and the parcel's totals down to the
// seller's share.
SoftCard {
    id: root
    objectName: "vendorOrderItemsCard"
    property var order: ({})
    padding: 16
    readonly property color red: AppColors.readable(Theme.dark ? Qt.tint("#E11D48", "#66FFFFFF") : "#E11D48", Theme.surface)
    readonly property color green: AppColors.readable(Theme.dark ? Qt.tint("#047857", "#88FFFFFF") : "#047857", Theme.surface)

    ColumnLayout {
        spacing: 12
        AppText {
            text: VendorOrderTexts.itemsTitle
            textStyle: "titleSmall"
            weight: Font.Bold
        }
        Repeater {
            model: root.order.items || []
            delegate: ColumnLayout {
                id: line
                required property var modelData
                objectName: "vendorOrderItem"
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    AppImage {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        Layout.alignment: Qt.AlignTop
                        url: line.modelData.image
                        radius: 12
                        fallbackIcon: "image"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        AppText {
                            objectName: "vendorOrderItemName"
                            Layout.fillWidth: true
                            text: line.modelData.name
                            textStyle: "bodyMedium"
                            weight: Font.Bold
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        AppText {
                            objectName: "vendorOrderItemMeta"
                            Layout.fillWidth: true
                            text: line.modelData.meta
                            textStyle: "bodySmall"
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 14
                            AppText {
                                text: line.modelData.total
                                textStyle: "labelMedium"
                            }
                            AppText {
                                text: line.modelData.commission
                                textStyle: "labelMedium"
                                color: root.red
                            }
                            AppText {
                                text: line.modelData.share
                                textStyle: "labelMedium"
                                weight: Font.Bold
                                color: root.green
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: Theme.outlineVariant
                }
            }
        }
        Repeater {
            model: root.order.summary || []
            delegate: KeyValueRow {
                required property var modelData
                objectName: "vendorOrderSummaryRow"
                Layout.fillWidth: true
                label: modelData.label
                value: modelData.value
                bold: modelData.tone === "success"
                valueStyle: modelData.tone === "success" ? "titleMedium" : "bodyMedium"
                valueColor: modelData.tone === "danger" ? root.red : modelData.tone === "success" ? root.green : Theme.onSurface
            }
        }
    }
}
