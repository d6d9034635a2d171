import QtQuick
import QtQuick.Layouts
import Kelvaro

// One bought ad: the product's image and name with chips of its placement, category
// and offer, and the status chip; the dates with the days and the cost; what was given
// back so far and the server's reason; the strip of impressions, clicks and
// click-through rate; and, when the ad may be cancelled, the cancel button with the
// refund it would give (a spinner in its place while the cancellation runs).
//
// Keys: Tab reaches the cancel button; Enter or Space runs it.
SoftCard {
    id: root
    objectName: "adCard"
    // AdRules::row of the ad.
    property var modelData: ({})
    property int index: -1
    property bool busy: false
    readonly property var row: modelData || ({})
    signal cancelRequested()

    shadow: true
    padding: 12
    Accessible.name: root.row.name || ""

    // A change of what the body lays out makes it anew (the layouts keep the sizes
    // they measured first).
    onRowChanged: { body.active = false; body.active = true }

    Item {
        implicitWidth: body.item ? body.item.implicitWidth : 0
        implicitHeight: body.item ? body.item.implicitHeight : 0
        Loader {
            id: body
            width: parent.width
            sourceComponent: content
        }
    }

    Component {
        id: content
        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                AppImage {
                    objectName: "adImage"
                    Layout.preferredWidth: 56
                    Layout.preferredHeight: 56
                    Layout.alignment: Qt.AlignTop
                    radius: 12
                    url: root.row.image || ""
                    fallbackIcon: "image"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    AppText {
                        objectName: "adName"
                        Layout.fillWidth: true
                        text: root.row.name || ""
                        textStyle: "titleSmall"
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        BadgeChip {
                            objectName: "adPlacement"
                            small: true
                            tone: BadgeTone.Brand
                            icon: "campaign"
                            label: root.row.placement || ""
                        }
                        BadgeChip {
                            objectName: "adCategory"
                            visible: label !== ""
                            small: true
                            tone: BadgeTone.Neutral
                            label: root.row.category || ""
                        }
                        BadgeChip {
                            objectName: "adOffer"
                            visible: root.row.isOffer === true
                            small: true
                            tone: BadgeTone.Info
                            label: "پیشنهاد"
                        }
                    }
                }
                BadgeChip {
                    objectName: "adStatus"
                    Layout.alignment: Qt.AlignTop
                    small: true
                    label: root.row.statusLabel || ""
                    tone: BadgeTone.fromName(root.row.statusColor || "")
                    visible: label !== ""
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                AppIcon {
                    name: "date_range"
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "adDates"
                    Layout.fillWidth: true
                    text: (root.row.dates || "") !== "" ? root.row.dates + " · " + (root.row.days || "") : (root.row.days || "")
                    textStyle: "labelSmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "adCost"
                    text: root.row.cost || ""
                    textStyle: "labelLarge"
                    weight: Font.Bold
                }
            }

            AppText {
                objectName: "adRefunded"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.refunded || ""
                textStyle: "labelSmall"
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: "adReason"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.row.reason || ""
                textStyle: "bodySmall"
                color: Theme.error
                wrapMode: Text.Wrap
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: metrics.implicitHeight + 16
                radius: 12
                color: AppColors.alpha(Theme.primary, 0.06)
                RowLayout {
                    id: metrics
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 0
                    Repeater {
                        model: [
                            { name: "adImpressions", label: AdTexts.impressions, value: root.row.impressions || "", icon: "visibility" },
                            { name: "adClicks", label: AdTexts.clicks, value: root.row.clicks || "", icon: "ads_click" },
                            { name: "adCtr", label: AdTexts.ctr, value: root.row.ctr || "", icon: "percent" }
                        ]
                        delegate: ColumnLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: 2
                            RowLayout {
                                Layout.alignment: Qt.AlignHCenter
                                spacing: 4
                                AppIcon {
                                    name: modelData.icon
                                    size: 14
                                    color: Theme.onSurfaceVariant
                                }
                                AppText {
                                    text: modelData.label
                                    textStyle: "labelSmall"
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            AppText {
                                objectName: modelData.name
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.value
                                textStyle: "labelLarge"
                                weight: Font.Bold
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                visible: root.row.canCancel === true
                implicitHeight: Math.max(cancelButton.implicitHeight, 24)
                Spinner {
                    objectName: "adBusy"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    visible: root.busy
                }
                TextButton {
                    id: cancelButton
                    objectName: "adCancel"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.busy
                    icon: "cancel"
                    label: root.row.cancelLabel || ""
                    color: Theme.error
                    onClicked: root.cancelRequested()
                }
            }
        }
    }
}
