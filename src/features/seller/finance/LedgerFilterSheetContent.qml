import QtQuick
import QtQuick.Layouts
import Kelvaro

// The ledger's filter, in a sheet: the entry types (several), the bucket ("همه" or
// one), the Jalali range (no presets, clearable) and "اعمال فیلتر", which closes the
// sheet with {types, bucket, from, to}. Closing it any other way changes nothing.
// Keys: Tab moves through the chips, the range and the button; Space toggles a chip;
// Enter applies, Esc closes.
ColumnLayout {
    id: root
    objectName: "ledgerFilterContent"
    property var sheet: null
    // TransactionsState.filter and its options.
    property var filter: ({})
    property var typeOptions: []
    property var bucketOptions: []
    property var types: (filter.types || []).slice()
    property string bucket: filter.bucket || ""
    property string fromKey: filter.from || ""
    property string toKey: filter.to || ""
    spacing: 12

    function toggle(key) {
        const next = root.types.slice()
        const at = next.indexOf(key)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(key)
        root.types = next
    }
    function apply() {
        if (root.sheet)
            root.sheet.closeWith({ types: root.types, bucket: root.bucket, from: root.fromKey, to: root.toKey })
    }

    // Enter applies wherever the focus is in the sheet (Space toggles a chip).
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.visible && root.activeFocus || root.sheetFocus
        onActivated: root.apply()
    }
    readonly property bool sheetFocus: {
        const item = root.Window.activeFocusItem
        for (let up = item; up; up = up.parent)
            if (up === root)
                return true
        return false
    }

    Connections {
        target: root.sheet
        ignoreUnknownSignals: true
        function onOpened() {
            const first = typeRepeater.itemAt(0)
            if (first)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    AppText {
        text: LedgerTexts.typeHeading
        textStyle: "titleSmall"
        weight: Font.Bold
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            id: typeRepeater
            model: root.typeOptions
            delegate: AppChip {
                required property var modelData
                objectName: "ledgerTypeChip_" + modelData.key
                label: modelData.label
                selected: root.types.indexOf(modelData.key) >= 0
                icon: selected ? "check" : ""
                Accessible.role: Accessible.CheckBox
                Accessible.checked: selected
                onClicked: root.toggle(modelData.key)
            }
        }
    }

    AppText {
        text: LedgerTexts.bucketHeading
        textStyle: "titleSmall"
        weight: Font.Bold
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        AppChip {
            objectName: "ledgerBucketChip_all"
            label: LedgerTexts.all
            selected: root.bucket === ""
            icon: selected ? "check" : ""
            Accessible.role: Accessible.RadioButton
            Accessible.checked: selected
            onClicked: root.bucket = ""
        }
        Repeater {
            model: root.bucketOptions
            delegate: AppChip {
                required property var modelData
                objectName: "ledgerBucketChip_" + modelData.key
                label: modelData.label
                selected: root.bucket === modelData.key
                icon: selected ? "check" : ""
                Accessible.role: Accessible.RadioButton
                Accessible.checked: selected
                onClicked: root.bucket = modelData.key
            }
        }
    }

    AppText {
        text: LedgerTexts.rangeHeading
        textStyle: "titleSmall"
        weight: Font.Bold
    }
    FinDateRangeBar {
        Layout.fillWidth: true
        fromKey: root.fromKey
        toKey: root.toKey
        clearable: true
        onRangeChanged: (from, to) => {
            root.fromKey = from
            root.toKey = to
        }
    }

    PrimaryButton {
        objectName: "ledgerApplyFilter"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: LedgerTexts.applyFilter
        onClicked: root.apply()
    }
}
