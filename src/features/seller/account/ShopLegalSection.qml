import QtQuick
import QtQuick.Layouts
import Kelvaro

// The shop's legal identity and what its public page shows. A member without the
// bank right sees only the legal type with a lock note; the owner chooses individual
// or company (unless the type is locked) and fills the identifiers, the company ones
// only for a company. A locked field is disabled with its note. The display switches
// follow below (a company-only one is hidden for an individual but still saved).
SettingsSectionCard {
    id: root
    objectName: "legalSection"
    required property ShopSettingsState page
    readonly property var s: page.settings
    readonly property var errors: page.errors.legal || ({})
    property string type: "individual"
    property var display: ({})
    readonly property bool company: type === "company"
    title: ShopSettingsTexts.legalTitle
    icon: "gavel"
    badge: s.kycVerified ? ShopSettingsTexts.verified : ""
    badgeIcon: "verified"
    saving: !!page.saving.legal
    onSave: {
        const texts = {}
        for (let i = 0; i < fields.count; ++i) {
            const f = fields.itemAt(i)
            texts[f.key] = f.text
        }
        const shown = root.s.display.map(t => ({ key: t.key, on: !!root.display[t.key] }))
        page.saveLegal(root.type, texts, shown)
    }

    Component.onCompleted: {
        type = s.legalType
        const d = {}
        for (const t of s.display)
            d[t.key] = t.enabled
        display = d
        for (let i = 0; i < fields.count; ++i)
            fields.itemAt(i).text = s.legalTexts[fields.itemAt(i).key] || ""
    }

    NoteBox {
        objectName: "legalOwnerOnly"
        Layout.fillWidth: true
        visible: !root.s.canEditBank
        icon: "lock"
        text: root.s.legalOwnerNote
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.s.canEditBank
        spacing: 12
        SegmentedButtons {
            objectName: "legalType"
            Layout.fillWidth: true
            enabled: !root.s.locked.type
            currentValue: root.type
            options: [
                { value: "individual", label: ShopSettingsTexts.individual, icon: "person" },
                { value: "company", label: ShopSettingsTexts.company, icon: "business" }
            ]
            onActivated: value => root.type = value
        }
        AppText {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.errors["legal.type"] || ""
            textStyle: "bodySmall"
            color: Theme.error
            horizontalAlignment: Text.AlignLeft
        }
        Repeater {
            id: fields
            model: [
                { key: "national_code", kind: FieldKind.Number },
                { key: "company_name", kind: FieldKind.Text },
                { key: "economic_code", kind: FieldKind.Number },
                { key: "registration_number", kind: FieldKind.Number }
            ]
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                readonly property string key: modelData.key
                property alias text: input.text
                readonly property bool locked: !!root.s.locked[key]
                readonly property bool companyOnly: key === "company_name" || key === "registration_number"
                objectName: "legal_" + key
                Layout.fillWidth: true
                visible: !companyOnly || root.company
                spacing: 4
                PersianTextField {
                    id: input
                    objectName: "legalField_" + entry.key
                    Layout.fillWidth: true
                    kind: entry.modelData.kind
                    enabled: !entry.locked
                    label: entry.key === "national_code" ? (root.company ? ShopSettingsTexts.companyNationalId : ShopSettingsTexts.nationalCode)
                         : entry.key === "company_name" ? ShopSettingsTexts.companyName
                         : entry.key === "economic_code" ? ShopSettingsTexts.economicCode
                         : ShopSettingsTexts.registrationNumber
                    maxLength: entry.key === "national_code" ? (root.company ? 11 : 10)
                             : entry.key === "company_name" ? 190
                             : entry.key === "economic_code" ? 14 : 20
                    validator: entry.key === "national_code" && !root.company && !entry.locked
                               ? (t => root.page.checkNationalCode(t)) : null
                    errorText: root.errors["legal." + entry.key] || ""
                }
                AppText {
                    Layout.fillWidth: true
                    visible: entry.locked
                    text: ShopSettingsTexts.fieldLocked
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.outlineVariant
    }
    AppText {
        Layout.fillWidth: true
        text: ShopSettingsTexts.publicDisplay
        textStyle: "titleSmall"
        weight: 700
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.s.display
        delegate: SettingsTile {
            id: toggle
            required property var modelData
            objectName: "displaySwitch_" + modelData.key
            Layout.fillWidth: true
            visible: !modelData.companyOnly || root.company
            title: modelData.label
            chevron: false
            trailing: AppSwitch {
                checked: !!root.display[toggle.modelData.key]
                focusPolicy: Qt.NoFocus
                onToggled: {
                    toggle.flip(checked)
                    checked = Qt.binding(() => !!root.display[toggle.modelData.key])
                }
            }
            function flip(on) {
                const d = Object.assign({}, root.display)
                d[modelData.key] = on
                root.display = d
            }
            onClicked: flip(!root.display[modelData.key])
        }
    }
}
