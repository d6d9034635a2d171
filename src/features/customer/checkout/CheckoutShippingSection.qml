import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvaro

// Shipping: a method per seller group of the quote and, where the method needs one,
// a delivery day and time slot.
SectionCard {
    id: root
    objectName: "checkoutShipping"
    property var view
    property var page
    readonly property bool hasAddress: view && view.addressId !== undefined && view.addressId !== null
    // The day each chooser shows, by the chooser's identity (group key and method):
    // kept while the state is rebuilt; a chooser whose method changed starts afresh.
    property var shownDays: ({})

    icon: "local_shipping"
    title: CheckoutTexts.shippingTitle

    AppText {
        visible: !root.hasAddress
        text: CheckoutTexts.addressFirst
        textStyle: "bodySmall"
        color: Theme.onSurfaceVariant
    }
    SkeletonList {
        Layout.fillWidth: true
        Layout.preferredHeight: 130
        visible: root.hasAddress && root.view.quoteLoading && !root.view.hasQuote
        rowCount: 2
    }
    ErrorView {
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        visible: root.hasAddress && root.view.quoteFailed && !root.view.hasQuote
        compact: true
        error: root.view ? root.view.quoteError : undefined
        retryCallback: () => root.page.refreshQuote()
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: root.hasAddress && root.view.hasQuote
        spacing: 12
        opacity: root.view && root.view.quoteLoading ? 0.6 : 1
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Repeater {
            model: root.view && root.view.hasQuote ? root.view.groups : []
            delegate: GroupMethods {
                required property var modelData
                Layout.fillWidth: true
                group: modelData
            }
        }
        AppText {
            objectName: "checkoutMissingMethods"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.view && root.view.missingText ? root.view.missingText : ""
            wrapMode: Text.Wrap
            textStyle: "bodySmall"
            color: Theme.dark ? "#FBBF24" : "#B45309"
        }
        Repeater {
            model: root.view && root.view.hasQuote ? root.view.slotGroups : []
            delegate: ColumnLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 10
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant }
                TimeSlots {
                    Layout.fillWidth: true
                    group: parent.modelData
                }
            }
        }
    }

    component GroupMethods: ColumnLayout {
        id: groupView
        property var group
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            AppIcon { name: "storefront"; size: 18; color: Theme.onSurfaceVariant }
            AppText {
                Layout.maximumWidth: groupView.width - 120
                text: groupView.group.label
                weight: 700
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            AppText {
                text: groupView.group.items
                textStyle: "bodySmall"
                color: Theme.onSurfaceVariant
            }
            Item { Layout.fillWidth: true }
        }
        AppText {
            visible: groupView.group.methods.length === 0
            text: CheckoutTexts.noMethods
            color: Theme.error
        }
        Repeater {
            model: groupView.group.methods
            delegate: MethodTile {
                required property var modelData
                Layout.fillWidth: true
                method: modelData
                chosen: groupView.group.chosen === modelData.id
                onActivated: root.page.selectMethod(groupView.group.key, modelData.id)
            }
        }
    }

    component MethodTile: Rectangle {
        id: tile
        property var method
        property bool chosen: false
        signal activated()
        objectName: "methodTile"
        implicitHeight: tileRow.implicitHeight + 24
        radius: 14
        color: chosen ? AppColors.alpha(Theme.primary, 0.07) : Theme.surfaceContainerLow
        border.width: chosen ? 1.6 : 1
        border.color: chosen ? Theme.primary : Theme.outline
        RowLayout {
            id: tileRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            AppIcon {
                name: tile.chosen ? "radio_button_checked" : "radio_button_unchecked"
                color: tile.chosen ? Theme.primary : Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                AppText { text: tile.method.name; weight: 700; textFormat: Text.PlainText }
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.method.line
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                AppText {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: tile.method.pickup
                    textStyle: "bodySmall"
                    weight: 700
                    color: Theme.primary
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
            AppText {
                objectName: "methodPrice"
                text: tile.method.price
                weight: 700
                color: tile.method.free ? (Theme.dark ? "#34D399" : "#047857") : Theme.onSurface
            }
        }
        TapLayer {
            radius: tile.radius
            accessibleName: tile.method.name
            onActivated: tile.activated()
        }
    }

    component TimeSlots: ColumnLayout {
        id: chooser
        property var group
        readonly property var days: group && group.days ? group.days : []
        property int day: {
            const kept = root.shownDays[group.identity]
            if (kept !== undefined)
                return kept
            for (let d = 0; d < days.length; ++d)
                for (const slot of days[d].slots)
                    if (group.chosen !== "" && slot.value === group.chosen)
                        return d
            return 0
        }
        readonly property int shownDay: Math.max(0, Math.min(day, days.length - 1))
        function showDay(index) {
            const next = Object.assign({}, root.shownDays)
            next[group.identity] = index
            root.shownDays = next
        }
        spacing: 8
        AppText { objectName: "slotTitle"; text: chooser.group ? chooser.group.title : ""; weight: 700 }
        AppListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            orientation: ListView.Horizontal
            spacing: 8
            DesktopScroll.keys: false
            model: chooser.days
            delegate: AppChip {
                required property var modelData
                required property int index
                height: 64
                label: modelData.label + "\n" + modelData.sub
                selected: index === chooser.shownDay
                onClicked: chooser.showDay(index)
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: chooser.days.length > 0 ? chooser.days[chooser.shownDay].slots : []
                delegate: AppChip {
                    required property var modelData
                    objectName: "slotChip"
                    label: modelData.label
                    enabled: modelData.selectable
                    selected: chooser.group.chosen === modelData.value
                    onClicked: root.page.selectTimeSlot(chooser.group.key,
                                                        chooser.group.chosen === modelData.value ? "" : modelData.value)
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            visible: text !== ""
            text: chooser.group.error !== "" ? chooser.group.error : (chooser.group.chosen === "" ? CheckoutTexts.pickSlot : "")
            color: chooser.group.error !== "" ? Theme.error : (Theme.dark ? "#FBBF24" : "#B45309")
            textStyle: "bodySmall"
            wrapMode: Text.Wrap
        }
    }
}
