import QtQuick
import QtQuick.Layouts
import Kelvaro

// The order's status: number with a copy button, placement time, delivery window and
// the status timeline, the last entry drawn as the current state.
SectionCard {
    id: root
    objectName: "orderStatusCard"
    property var order: ({})
    icon: "local_shipping"
    title: OrderTexts.statusSection
    trailing: BadgeChip {
        small: true
        label: root.order.statusLabel || ""
        tone: BadgeTone.fromName(root.order.statusColor)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        AppText { text: OrderTexts.orderNumberPrefix; textStyle: "bodySmall" }
        AppText {
            objectName: "orderNumberText"
            Layout.fillWidth: true
            text: Fmt.ltr(Fmt.digits(root.order.number))
            textStyle: "titleSmall"
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        IconButton {
            objectName: "copyOrderNumber"
            icon: "content_copy"
            iconSize: 18
            tooltip: OrderTexts.copy
            onClicked: {
                SupportForms.copyText(root.order.number)
                Toast.success(root, OrderTexts.orderNumberCopied)
            }
        }
    }
    AppText {
        visible: (root.order.placedAt || "") !== ""
        text: OrderTexts.placedPrefix + root.order.placedAt
        textStyle: "bodySmall"
    }
    AppText {
        objectName: "orderSlotLine"
        visible: (root.order.orderSlot || "") !== ""
        text: OrderTexts.slotPrefix + root.order.orderSlot
        textStyle: "bodySmall"
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: (root.order.history || []).length > 0
        spacing: 0
        Repeater {
            model: root.order.history || []
            delegate: RowLayout {
                id: entry
                objectName: "timelineRow"
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Item {
                    Layout.preferredWidth: 22
                    Layout.fillHeight: true
                    Rectangle {
                        x: 10; width: 2
                        anchors.top: parent.top
                        anchors.bottom: dot.top
                        color: entry.modelData.isFirst ? "transparent" : Theme.outline
                    }
                    Rectangle {
                        id: dot
                        x: 5; width: 12; height: 12; radius: 6
                        y: 10
                        color: entry.modelData.isLast ? Theme.primary : Theme.outline
                    }
                    Rectangle {
                        x: 10; width: 2
                        anchors.top: dot.bottom
                        anchors.bottom: parent.bottom
                        color: entry.modelData.isLast ? "transparent" : Theme.outline
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    spacing: 2
                    AppText {
                        objectName: "timelineLabel"
                        text: entry.modelData.label
                        weight: entry.modelData.isLast ? Font.Bold : -1
                    }
                    AppText {
                        visible: entry.modelData.note !== ""
                        text: entry.modelData.note
                        textStyle: "bodySmall"
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                    }
                    AppText {
                        visible: entry.modelData.time !== ""
                        text: entry.modelData.time
                        textStyle: "labelSmall"
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
