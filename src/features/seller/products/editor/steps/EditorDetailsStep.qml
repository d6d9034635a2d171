import QtQuick
import QtQuick.Layouts
import Kelvaro

// The details step: the table of detail groups (a title and label / value
// lines each), the attribute values customers filter by (the category's required
// attributes still missing as chips that add them, then one card per attribute with
// its value chips or a free-text field), and the box contents. Every change goes to
// the body, which writes it into the editor's form; the server's messages of a refused
// save stand under their group, line, card or box line.
ColumnLayout {
    id: step
    objectName: "editorDetailsStep"
    property var editor: null
    spacing: 16

    EditorDetailsBody {
        id: body
        editor: step.editor
    }

    // The keyboard moves on once the repeaters have made or dropped their items. An
    // item that goes with the change asks before making it, and the wait runs in a
    // function of an item that stays.
    function focusSoon(target) {
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }
    function focusAddGroupLater() {
        Qt.callLater(() => step.focusSoon(addGroupButton))
    }
    function focusNewGroupLater() {
        Qt.callLater(() => {
            const card = groupRepeater.itemAt(groupRepeater.count - 1)
            step.focusSoon(card ? card.titleEditor : null)
        })
    }
    function focusAddFilterLater() {
        Qt.callLater(() => step.focusSoon(addFilterButton))
    }
    function focusFilterLater(id) {
        Qt.callLater(() => step.focusSoon(step.firstControlOfFilter(id)))
    }

    // The table of detail groups.
    FormSectionTitle {
        title: DetailsStepTexts.specsTitle
        subtitle: DetailsStepTexts.specsSubtitle
        TextButton {
            id: addGroupButton
            objectName: "specsAddGroup"
            icon: "add"
            label: DetailsStepTexts.addGroup
            onClicked: {
                body.addGroup()
                step.focusNewGroupLater()
            }
        }
    }
    Repeater {
        id: groupRepeater
        // The groups' keys: the cards stay while texts change.
        model: body.groupUids
        delegate: SoftCard {
            id: groupCard
            required property int index
            required property string modelData
            readonly property var group: body.groups[index] || ({})
            readonly property var titleEditor: titleField.editor
            objectName: "specsGroup" + index
            Layout.fillWidth: true
            bordered: true
            padding: 12

            function focusAddLineLater() {
                Qt.callLater(() => step.focusSoon(addLineButton))
            }
            function focusNewLineLater() {
                Qt.callLater(() => {
                    const row = lineRepeater.itemAt(lineRepeater.count - 1)
                    step.focusSoon(row ? row.labelEditor : null)
                })
            }

            ColumnLayout {
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SpTextField {
                        id: titleField
                        objectName: "specsGroupTitle"
                        Layout.alignment: Qt.AlignTop
                        dense: true
                        label: DetailsStepTexts.groupTitle
                        value: groupCard.group.title || ""
                        errorText: groupCard.group.titleError || ""
                        onEdited: text => body.setGroupTitle(groupCard.modelData, text)
                    }
                    IconButton {
                        objectName: "specsRemoveGroup"
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 6
                        icon: "delete_outline"
                        tooltip: DetailsStepTexts.removeGroup
                        color: Theme.onSurfaceVariant
                        onClicked: {
                            step.focusAddGroupLater()
                            body.removeGroup(groupCard.modelData)
                        }
                    }
                }
                Repeater {
                    id: lineRepeater
                    model: groupCard.group.lineUids || []
                    delegate: RowLayout {
                        id: lineRow
                        required property int index
                        required property string modelData
                        readonly property var line: (groupCard.group.lines || [])[index] || ({})
                        readonly property var labelEditor: labelField.editor
                        objectName: "specsLine" + index
                        Layout.fillWidth: true
                        spacing: 8
                        SpTextField {
                            id: labelField
                            objectName: "specsLineLabel"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            Layout.alignment: Qt.AlignTop
                            dense: true
                            label: DetailsStepTexts.lineLabel
                            value: lineRow.line.label || ""
                            errorText: lineRow.line.labelError || ""
                            onEdited: text => body.setLineText(groupCard.modelData, lineRow.modelData, "label", text)
                        }
                        SpTextField {
                            objectName: "specsLineValue"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            Layout.alignment: Qt.AlignTop
                            dense: true
                            label: DetailsStepTexts.lineValue
                            value: lineRow.line.value || ""
                            errorText: lineRow.line.valueError || ""
                            onEdited: text => body.setLineText(groupCard.modelData, lineRow.modelData, "value", text)
                        }
                        IconButton {
                            objectName: "specsRemoveLine"
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 6
                            icon: "remove_circle_outline"
                            tooltip: DetailsStepTexts.removeLine
                            color: Theme.onSurfaceVariant
                            onClicked: {
                                groupCard.focusAddLineLater()
                                body.removeLine(groupCard.modelData, lineRow.modelData)
                            }
                        }
                    }
                }
                TextButton {
                    id: addLineButton
                    objectName: "specsAddLine"
                    Layout.alignment: Qt.AlignLeft
                    icon: "add"
                    label: DetailsStepTexts.addLine
                    onClicked: {
                        body.addLine(groupCard.modelData)
                        groupCard.focusNewLineLater()
                    }
                }
            }
        }
    }
    FieldErrorLine {
        objectName: "specsError"
        text: body.specsError
    }

    // The attribute values customers filter by.
    FormSectionTitle {
        Layout.topMargin: 8
        title: DetailsStepTexts.filtersTitle
        subtitle: DetailsStepTexts.filtersSubtitle
        TextButton {
            id: addFilterButton
            objectName: "specsAddFilter"
            icon: "add"
            label: DetailsStepTexts.addFilter
            onClicked: body.addFilterAttribute()
        }
    }
    ColumnLayout {
        objectName: "specsMissingNote"
        Layout.fillWidth: true
        visible: body.missing.length > 0
        spacing: 8
        AppText {
            objectName: "specsMissingTitle"
            Layout.fillWidth: true
            text: body.missingTitle
            textStyle: "bodySmall"
            color: Theme.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: body.missing
                delegate: AppChip {
                    required property var modelData
                    objectName: "specsMissingChip_" + modelData.id
                    label: modelData.label
                    icon: "add"
                    onClicked: {
                        // The chip goes; the keyboard moves on to the attribute's new card.
                        const id = modelData.id
                        step.focusFilterLater(id)
                        body.addRequired(id)
                    }
                }
            }
        }
    }
    Repeater {
        id: filterRepeater
        // The attributes' ids: the cards stay while values and texts change.
        model: body.filterIds
        delegate: SoftCard {
            id: filterCard
            required property int index
            required property var modelData
            readonly property var filter: body.filters[index] || ({})
            objectName: "specsFilter_" + modelData
            Layout.fillWidth: true
            bordered: true
            padding: 12

            function firstControl() {
                return filter.freeText ? textField.editor : chipRepeater.itemAt(0)
            }

            ColumnLayout {
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        objectName: "specsFilterTitle"
                        text: filterCard.filter.title || ""
                        textStyle: "titleSmall"
                        elide: Text.ElideRight
                        Layout.maximumWidth: filterCard.width - 80
                    }
                    AppText {
                        objectName: "specsFilterRequiredMark"
                        visible: filterCard.filter.required === true
                        text: DetailsStepTexts.requiredMark
                        textStyle: "titleSmall"
                        color: Theme.error
                    }
                    Item { Layout.fillWidth: true }
                    IconButton {
                        objectName: "specsFilterRemove"
                        icon: "close"
                        iconSize: 20
                        tooltip: DetailsStepTexts.removeFilter
                        color: Theme.onSurfaceVariant
                        onClicked: {
                            step.focusAddFilterLater()
                            body.removeFilterAttribute(filterCard.modelData)
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    visible: filterCard.filter.freeText === false
                    spacing: 8
                    Repeater {
                        id: chipRepeater
                        model: filterCard.filter.chipIds || []
                        delegate: AppChip {
                            required property int index
                            required property var modelData
                            readonly property var chip: (filterCard.filter.chips || [])[index] || ({})
                            objectName: "specsValueChip_" + modelData
                            label: chip.label || ""
                            selected: chip.selected === true
                            icon: selected ? "check" : ""
                            Accessible.role: Accessible.CheckBox
                            Accessible.checked: selected
                            onClicked: body.toggleFilterValue(filterCard.modelData, modelData)
                        }
                    }
                }
                SpTextField {
                    id: textField
                    objectName: "specsFilterText"
                    visible: filterCard.filter.freeText === true
                    dense: true
                    label: filterCard.filter.textLabel || ""
                    value: filterCard.filter.text || ""
                    onEdited: text => body.setFilterText(filterCard.modelData, text)
                }
                FieldErrorLine {
                    objectName: "specsFilterError"
                    text: filterCard.filter.error || ""
                }
            }
        }
    }
    FieldErrorLine {
        objectName: "specsFiltersError"
        text: body.filtersError
    }

    // The box contents.
    FormSectionTitle {
        Layout.topMargin: 8
        title: DetailsStepTexts.boxTitle
    }
    StringListEditor {
        objectName: "specsBox"
        Layout.fillWidth: true
        model: body.boxContents
        itemLabel: DetailsStepTexts.boxItem
        addLabel: DetailsStepTexts.addBoxItem
        errorFor: i => body.boxErrors[i] || ""
        onEdited: (index, text) => body.setBoxLine(index, text)
        onRemoved: index => body.removeBoxLine(index)
        onAdded: body.addBoxLine()
    }
    FieldErrorLine {
        objectName: "specsBoxError"
        text: body.boxError
    }

    // The first control of an attribute's card: its first chip or its text field.
    function firstControlOfFilter(id) {
        for (let i = 0; i < filterRepeater.count; ++i) {
            const card = filterRepeater.itemAt(i)
            if (card && card.modelData === id)
                return card.firstControl()
        }
        return null
    }
}
