import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material.impl
import Kelvaro

// The pricing step's body for a variable product: the variant attributes with their
// values, the button that builds one row per combination, and once there are rows the
// price for all of them and a card per row. The cards and the attribute cards are
// kept by key (uid, attribute id) across changes, so that an edit never takes the
// keyboard from the field or chip that made it.
ColumnLayout {
    id: section
    objectName: "editorVariantsSection"
    property var editor: null
    readonly property alias body: variantsBody
    readonly property var rowsByUid: {
        const map = {}
        for (const row of variantsBody.rows)
            map[row.uid] = row
        return map
    }
    readonly property var attributesById: {
        const map = {}
        for (const attribute of variantsBody.attributes)
            map[attribute.id] = attribute
        return map
    }
    spacing: 16

    EditorVariantsBody {
        id: variantsBody
        editor: section.editor
        onChanged: section.syncKeys()
    }
    Component.onCompleted: syncKeys()

    // Brings a list model of keys into the order of `keys`, moving, adding and
    // removing entries (never replacing them), so that the delegates of kept keys stay.
    function syncKey(model, keys) {
        const wanted = new Set(keys)
        for (let i = model.count - 1; i >= 0; --i)
            if (!wanted.has(model.get(i).key))
                model.remove(i)
        for (let i = 0; i < keys.length; ++i) {
            let at = -1
            for (let j = i; j < model.count; ++j)
                if (model.get(j).key === keys[i]) {
                    at = j
                    break
                }
            if (at < 0)
                model.insert(i, { key: keys[i] })
            else if (at !== i)
                model.move(at, i, 1)
        }
    }
    function syncKeys() {
        syncKey(attributeKeys, variantsBody.attributes.map(a => String(a.id)))
        syncKey(rowKeys, variantsBody.rows.map(r => r.uid))
    }
    ListModel { id: attributeKeys }
    ListModel { id: rowKeys }

    FormSectionTitle {
        objectName: "variantAttributesTitle"
        title: VariantStepTexts.attributesTitle
        subtitle: VariantStepTexts.attributesSubtitle
        TextButton {
            objectName: "variantAddAttribute"
            compact: true
            icon: "add"
            label: VariantStepTexts.addAttribute
            onClicked: variantsBody.addAttribute()
        }
    }
    Repeater {
        model: attributeKeys
        delegate: VariantAttributeCard {
            required property string key
            attribute: section.attributesById[key] || ({})
            onRemoveClicked: variantsBody.removeAttribute(Number(key))
            onValueToggled: valueId => variantsBody.toggleValue(Number(key), valueId)
        }
    }

    // The generate button: a tonal action with the motion icon, or a spinner in its
    // place while the rows are being built; meanwhile it looks disabled and takes no
    // click or key, but keeps the keyboard (Enter then does nothing).
    Item {
        id: generate
        objectName: "variantGenerate"
        readonly property string label: variantsBody.generateLabel
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        implicitWidth: generateRow.implicitWidth + 40
        readonly property bool interactive: !variantsBody.generating
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                if (generate.interactive)
                    variantsBody.generate()
            }
        }
        readonly property color foreground: interactive ? Theme.onPrimaryContainer : AppColors.alpha(Theme.onSurface, 0.38)

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: generate.interactive ? Theme.primaryContainer : AppColors.alpha(Theme.onSurface, 0.08)
        }
        FocusRing {
            shown: generate.activeFocus
            radius: 14 + offset
        }
        StateLayer {
            radius: 14
            tint: Theme.onPrimaryContainer
            hovered: generateMouse.containsMouse && generate.interactive
        }
        Ripple {
            anchors.fill: parent
            clipRadius: 14
            pressed: generateMouse.pressed
            active: generateMouse.pressed
            color: AppColors.alpha(Theme.onPrimaryContainer, 0.1)
        }
        Row {
            id: generateRow
            anchors.centerIn: parent
            spacing: 8
            Item {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    anchors.centerIn: parent
                    visible: !variantsBody.generating
                    name: "auto_awesome_motion"
                    size: 20
                    color: generate.foreground
                }
                Spinner {
                    objectName: "variantGenerateSpinner"
                    anchors.centerIn: parent
                    visible: variantsBody.generating
                    width: 18
                    height: 18
                    strokeWidth: 2
                    color: generate.foreground
                }
            }
            AppText {
                objectName: "variantGenerateLabel"
                text: generate.label
                textStyle: "labelLarge"
                weight: 700
                tight: true
                color: generate.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            id: generateMouse
            anchors.fill: parent
            enabled: generate.interactive
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: variantsBody.generate()
        }
    }
    FieldErrorLine {
        objectName: "variantsError"
        Layout.topMargin: -8
        text: variantsBody.errorText
    }

    ColumnLayout {
        objectName: "variantRows"
        Layout.fillWidth: true
        visible: variantsBody.rows.length > 0
        spacing: 12

        FormSectionTitle {
            objectName: "variantRowsTitle"
            Layout.topMargin: 4
            title: variantsBody.rowsTitle
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SpTomanField {
                objectName: "variantFillPrice"
                Layout.alignment: Qt.AlignTop
                dense: true
                label: VariantStepTexts.fillPrice
                value: variantsBody.fillPrice === undefined ? null : variantsBody.fillPrice
                onEdited: value => variantsBody.setFillPrice(value)
            }
            SecondaryButton {
                objectName: "variantFillAll"
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                buttonHeight: 52
                label: VariantStepTexts.fillApply
                onClicked: variantsBody.fillAll()
            }
        }
        Repeater {
            model: rowKeys
            delegate: VariantCard {
                required property string key
                body: variantsBody
                row: section.rowsByUid[key] || ({})
            }
        }
    }
}
