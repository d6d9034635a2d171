import QtQuick
import QtQuick.Layouts
import Kelvaro

// A new shipping method, or one to edit ("/s/shipping/form" with the method as the
// route's extra), built from the server's options: the name, the service and the
// description; the calculation type's chips with the cost fields that type uses (the
// tiers editor for tiered types); the provinces, free-shipping amount and limits; the
// delivery days; cash on delivery, the active switch and the order in the list. The
// save button stands under the form once the options are in. Local problems are amber
// toasts and send nothing; the server's messages show under their fields; a save
// closes the page with true.
//
// Keys: Tab goes through the fields, the chips, the tier rows, the provinces, the
// steppers and the switches, then the save button; Enter in a field (or Ctrl+S
// anywhere) saves; Space picks a chip or flips a switch; Up and Down step a focused
// stepper; Esc closes an open sheet, else leaves the page.
SellerPage {
    id: root
    objectName: "shippingMethodFormScreen"
    // The route's extra: the method to edit, or none.
    property var shippingMethod: undefined

    title: form.isEdit ? ShippingTexts.formEditTitle : ShippingTexts.formNewTitle
    subtitle: form.methodName

    property string code: ""
    property string calcType: "flat"
    property var provinceIds: []
    property int minDays: 1
    property int maxDays: 3
    property bool cod: false
    property bool active: true
    property bool saving: false
    property bool serviceMissing: false
    property var fieldErrors: ({})
    readonly property var type: form.loaded ? form.calcType(root.calcType) : ({})
    readonly property bool hasType: type.key !== undefined
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    ShippingMethodForm {
        id: form
        objectName: "shippingMethodFormState"
        view: root
        method: root.shippingMethod
    }
    ListModel { id: tierRows }

    Component.onCompleted: {
        const start = form.initial
        nameField.text = start.name
        descriptionField.text = start.description
        baseField.text = start.baseCost
        perKgField.text = start.perKg
        freeOverField.text = start.freeOver
        maxTotalField.text = start.maxTotal
        maxWeightField.text = start.maxWeight
        sortField.text = start.sort
        for (const t of start.tiers)
            tierRows.append({ upTo: t.upTo, cost: t.cost })
        root.code = start.code
        root.calcType = start.calcType
        root.provinceIds = start.provinceIds
        root.minDays = start.minDays
        root.maxDays = start.maxDays
        root.cod = start.cod
        root.active = start.active
        if (root.calcType.endsWith("_tiers") && tierRows.count === 0)
            tierRows.append({ upTo: "", cost: "" })
    }

    function firstError(key) {
        const list = fieldErrors[key]
        return list && list.length > 0 ? String(list[0]) : ""
    }
    function values() {
        const tiers = []
        for (let i = 0; i < tierRows.count; ++i)
            tiers.push({ upTo: tierRows.get(i).upTo, cost: tierRows.get(i).cost })
        return {
            name: nameField.text, description: descriptionField.text, code: root.code, calcType: root.calcType,
            baseCost: baseField.text, perKg: perKgField.text, freeOver: freeOverField.text,
            maxTotal: maxTotalField.text, maxWeight: maxWeightField.text, sort: sortField.text, tiers: tiers,
            provinceIds: root.provinceIds, minDays: root.minDays, maxDays: root.maxDays, cod: root.cod,
            active: root.active
        }
    }
    function setCalcType(key) {
        root.calcType = key
        const chosen = form.calcType(key)
        if (chosen.usesTiers === true && tierRows.count === 0)
            tierRows.append({ upTo: "", cost: "" })
    }
    function pickProvinces() {
        const life = root.life
        form.pickProvinces(root.provinceIds).then(ids => {
            if (!life.alive || ids === undefined || ids === null)
                return
            root.provinceIds = ids
        })
    }
    function save() {
        if (saving || !form.loaded)
            return
        const nameOk = nameField.validate()
        root.serviceMissing = root.code === "" || serviceBox.currentIndex < 0
        if (!nameOk || root.serviceMissing)
            return
        const form_ = values()
        const refusal = form.check(form_)
        if (refusal !== "") {
            Toast.warning(root, refusal)
            return
        }
        saving = true
        fieldErrors = ({})
        const life = root.life
        const promise = form.save(form_)
        if (!promise) {
            saving = false
            return
        }
        promise.then(() => {
            if (!life.alive)
                return
            root.saving = false
            Toast.success(root, ShippingTexts.saved)
            Router.pop(true)
        }, error => {
            if (!life.alive)
                return
            root.saving = false
            root.fieldErrors = error && error.fields ? error.fields : ({})
            Toast.error(root, error)
        })
    }

    Shortcut {
        sequences: ["Ctrl+S"]
        enabled: form.loaded
        onActivated: root.save()
    }

    bottomBar: form.loaded ? saveBar : null
    property Item saveBar: Item {
        objectName: "shippingSaveBar"
        implicitHeight: 54 + 8 + 12
        PrimaryButton {
            objectName: "shippingMethodSave"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 8
            anchors.bottomMargin: 12
            buttonHeight: 54
            icon: "check"
            label: ShippingTexts.save
            loading: root.saving
            onClicked: root.save()
        }
    }

    Item {
        anchors.fill: parent
        Spinner {
            objectName: "shippingFormLoading"
            anchors.centerIn: parent
            visible: form.loading
        }
        ErrorView {
            objectName: "shippingFormError"
            anchors.fill: parent
            visible: form.failed
            error: form.error
            retryCallback: () => form.retry()
        }
        ScrollPage {
            objectName: "shippingMethodForm"
            anchors.fill: parent
            visible: form.loaded
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            bottomPadding: 32

            ColumnLayout {
                spacing: 12

                NoteBox {
                    objectName: "shippingFormPlatformNote"
                    Layout.fillWidth: true
                    visible: form.platformNote !== ""
                    text: form.platformNote
                    icon: "info_outline"
                }
                PersianTextField {
                    id: nameField
                    objectName: "shippingNameField"
                    Layout.fillWidth: true
                    label: ShippingTexts.nameLabel
                    maxLength: 120
                    textInputAction: "done"
                    validator: text => text.trim() === "" ? ShippingTexts.nameRequired : ""
                    errorText: root.firstError("name")
                    onSubmitted: root.save()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SelectField {
                        id: serviceBox
                        objectName: "shippingServiceField"
                        Layout.fillWidth: true
                        label: ShippingTexts.serviceLabel
                        hasError: root.serviceMissing || root.firstError("code") !== ""
                        model: form.services
                        textRole: "label"
                        currentIndex: form.services.findIndex(s => s.key === root.code)
                        onActivated: index => {
                            root.code = form.services[index].key
                            root.serviceMissing = false
                            currentIndex = Qt.binding(() => form.services.findIndex(s => s.key === root.code))
                        }
                    }
                    AppText {
                        objectName: "shippingServiceError"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.serviceMissing ? ShippingTexts.serviceRequired : root.firstError("code")
                        textStyle: "bodySmall"
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                }
                PersianTextField {
                    id: descriptionField
                    objectName: "shippingDescriptionField"
                    Layout.fillWidth: true
                    label: ShippingTexts.descriptionLabel
                    maxLength: 255
                    textInputAction: "done"
                    errorText: root.firstError("description")
                    onSubmitted: root.save()
                }

                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.costSection
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: form.calcTypes
                            delegate: AppChip {
                                required property var modelData
                                objectName: "calcTypeChip_" + modelData.key
                                label: modelData.label
                                checkable: true
                                selected: modelData.key === root.calcType
                                onClicked: root.setCalcType(modelData.key)
                            }
                        }
                    }
                    AppText {
                        objectName: "calcTypeError"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        visible: text !== ""
                        text: root.firstError("calc_type")
                        textStyle: "bodySmall"
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                    NoteBox {
                        objectName: "shippingCostNote"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: root.hasType && root.type.usesBaseCost !== true && root.type.usesTiers !== true
                        text: root.calcType === "pickup" ? ShippingTexts.pickupNote : ShippingTexts.freeNote
                        icon: "info_outline"
                    }
                    PersianTextField {
                        id: baseField
                        objectName: "shippingBaseCostField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: root.hasType && root.type.usesBaseCost === true
                        kind: FieldKind.Number
                        maxLength: 12
                        label: root.type.usesCostPerKg === true ? ShippingTexts.baseCostLabel
                             : root.type.usesTiers === true ? ShippingTexts.defaultCostLabel
                             : ShippingTexts.shippingCostLabel
                        textInputAction: "done"
                        errorText: root.firstError("base_cost_toman")
                        onSubmitted: root.save()
                    }
                    PersianTextField {
                        id: perKgField
                        objectName: "shippingPerKgField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: root.hasType && root.type.usesCostPerKg === true
                        kind: FieldKind.Number
                        maxLength: 12
                        label: ShippingTexts.perKgLabel
                        helperText: ShippingTexts.perKgHelp
                        textInputAction: "done"
                        errorText: root.firstError("cost_per_kg_toman")
                        onSubmitted: root.save()
                    }
                    TiersEditor {
                        objectName: "tiersEditor"
                        Layout.fillWidth: true
                        Layout.topMargin: 14
                        visible: root.hasType && root.type.usesTiers === true
                        rows: tierRows
                        unit: root.type.tierUnit || ""
                        maximum: form.tiersMax
                        errors: root.fieldErrors
                        onAddRequested: tierRows.append({ upTo: "", cost: "" })
                        onRemoveRequested: index => tierRows.remove(index)
                        onSubmitted: root.save()
                    }
                }

                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.rangeSection
                    spacing: 0
                    PickerField {
                        objectName: "shippingProvincesField"
                        Layout.fillWidth: true
                        label: ShippingTexts.provincesLabel
                        icon: "map"
                        value: form.provincesSummary(root.provinceIds)
                        errorText: root.firstError("province_ids") || root.firstError("province_ids.0")
                        onClicked: root.pickProvinces()
                    }
                    PersianTextField {
                        id: freeOverField
                        objectName: "shippingFreeOverField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        kind: FieldKind.Number
                        maxLength: 12
                        label: ShippingTexts.freeOverLabel
                        helperText: ShippingTexts.emptyDisables
                        textInputAction: "done"
                        errorText: root.firstError("free_over_toman")
                        onSubmitted: root.save()
                    }
                    PersianTextField {
                        id: maxTotalField
                        objectName: "shippingMaxTotalField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        kind: FieldKind.Number
                        maxLength: 12
                        label: ShippingTexts.maxTotalLabel
                        helperText: ShippingTexts.emptyUnlimited
                        textInputAction: "done"
                        errorText: root.firstError("max_order_total_toman")
                        onSubmitted: root.save()
                    }
                    PersianTextField {
                        id: maxWeightField
                        objectName: "shippingMaxWeightField"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        kind: FieldKind.Number
                        maxLength: 9
                        label: ShippingTexts.maxWeightLabel
                        helperText: ShippingTexts.emptyUnlimited
                        textInputAction: "done"
                        errorText: root.firstError("max_weight")
                        onSubmitted: root.save()
                    }
                }

                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.daysSection
                    OpsIntStepper {
                        objectName: "shippingMinDays"
                        Layout.fillWidth: true
                        label: ShippingTexts.minDays
                        value: root.minDays
                        minimum: 0
                        maximum: form.daysMax
                        onChanged: value => {
                            root.minDays = value
                            if (root.maxDays < value)
                                root.maxDays = value
                        }
                    }
                    OpsIntStepper {
                        objectName: "shippingMaxDays"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        label: ShippingTexts.maxDays
                        value: root.maxDays
                        minimum: root.minDays
                        maximum: form.daysMax
                        onChanged: value => root.maxDays = value
                    }
                    AppText {
                        objectName: "shippingDaysError"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: root.firstError("max_days") || root.firstError("min_days")
                        textStyle: "bodySmall"
                        color: Theme.error
                        wrapMode: Text.Wrap
                    }
                }

                OpsFormSection {
                    Layout.fillWidth: true
                    title: ShippingTexts.otherSection
                    OpsSwitchTile {
                        objectName: "shippingCodTile"
                        Layout.fillWidth: true
                        title: ShippingTexts.cod
                        subtitle: ShippingTexts.codSubtitle
                        value: root.cod
                        onToggled: value => root.cod = value
                    }
                    OpsSwitchTile {
                        objectName: "shippingActiveTile"
                        Layout.fillWidth: true
                        title: ShippingTexts.activeLabel
                        value: root.active
                        onToggled: value => root.active = value
                    }
                    PersianTextField {
                        id: sortField
                        objectName: "shippingSortField"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        kind: FieldKind.Number
                        maxLength: 5
                        label: ShippingTexts.sortLabel
                        helperText: ShippingTexts.sortHelp
                        textInputAction: "done"
                        errorText: root.firstError("sort")
                        onSubmitted: root.save()
                    }
                }
            }
        }
    }
}
