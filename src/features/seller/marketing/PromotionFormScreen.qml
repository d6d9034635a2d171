import QtQuick
import QtQuick.Layouts
import Kelvaro

// A new promotion, or one to edit ("/s/promotions/form" with the promotion as the
// route's extra): five sections (the details with the badge, its twelve swatches and
// live preview and the priority; the discount; the products; the schedule in Tehran
// time; the switches) and a note, with the save button fixed under the form. A
// free-shipping promotion shows its type fixed, without value or cap. The server's
// messages show under their fields; a save closes the page with the saved promotion.
//
// Keys: Tab goes through the fields, each swatch (Enter or Space chooses it), the
// choices, pickers, switches and the save button; Enter moves from a field to the next
// one; Ctrl+S saves anywhere on the page; Esc closes an open sheet, else leaves.
SellerPage {
    id: root
    objectName: "promotionFormScreen"
    // The route's extra: the promotion to edit, or none.
    property var promotion: undefined

    title: form.title
    subtitle: form.subtitle
    readonly property var errors: form.errors
    // The badge text as typed: the preview follows each keystroke.
    property string badgeText: form.start.badge || ""

    PromotionForm {
        id: form
        objectName: "promotionFormState"
        view: root
        promotion: root.promotion
        onSaved: saved => Router.pop(saved)
    }

    function save() {
        // Every field shows its own message, not only the first.
        let ok = true
        for (const f of [nameField, priorityField, valueHolder.itemAt(0), maxDiscountHolder.itemAt(0)])
            if (f && !f.validate())
                ok = false
        if (ok)
            form.save()
    }

    Shortcut {
        sequence: "Ctrl+S"
        onActivated: root.save()
    }

    bottomBar: saveBar
    property Item saveBar: MarketingSaveBar {
        objectName: "promotionSaveBar"
        buttonName: "promotionSave"
        label: form.editing ? PromotionTexts.saveChanges : PromotionTexts.create
        loading: form.saving
        onClicked: root.save()
    }

    ScrollPage {
        objectName: "promotionFormScroll"

        ColumnLayout {
            spacing: 14

            MarketingSection {
                objectName: "promotionDetailsSection"
                Layout.fillWidth: true
                title: PromotionTexts.detailsSection

                PersianTextField {
                    id: nameField
                    objectName: "promotionNameField"
                    Layout.fillWidth: true
                    kind: FieldKind.Text
                    label: PromotionTexts.name
                    prefixIcon: "local_offer"
                    maxLength: 190
                    text: form.start.name || ""
                    errorText: root.errors.name || ""
                    validator: value => form.nameError(value)
                    onEdited: value => form.setText("name", value)
                }
                PersianTextField {
                    objectName: "promotionBadgeField"
                    Layout.fillWidth: true
                    kind: FieldKind.Text
                    label: PromotionTexts.badge
                    prefixIcon: "label"
                    maxLength: 40
                    text: form.start.badge || ""
                    errorText: root.errors.badge || ""
                    onEdited: value => {
                        root.badgeText = value
                        form.setText("badge", value)
                    }
                }
                AppText {
                    Layout.fillWidth: true
                    text: PromotionTexts.badgeColor
                    textStyle: "titleSmall"
                }
                Flow {
                    objectName: "promotionSwatches"
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: form.swatches
                        Item {
                            id: swatch
                            objectName: "promotionSwatch"
                            readonly property bool selected: form.color.toLowerCase() === modelData
                            width: 34
                            height: 34
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: modelData
                                border.width: swatch.selected ? 2.5 : 0
                                border.color: Theme.onSurface
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                visible: swatch.selected
                                name: "check"
                                size: 18
                                color: "#ffffff"
                            }
                            TapLayer {
                                objectName: "promotionSwatchTap"
                                anchors.fill: parent
                                radius: width / 2
                                accessibleName: PromotionTexts.badgeColor + " " + modelData
                                onActivated: form.setColor(modelData)
                            }
                        }
                    }
                }
                FieldErrorLine {
                    objectName: "promotionColorError"
                    text: root.errors.color || ""
                }
                RowLayout {
                    objectName: "promotionPreviewRow"
                    visible: root.badgeText.trim() !== ""
                    spacing: 8
                    AppText {
                        text: PromotionTexts.preview
                        textStyle: "bodyMedium"
                        color: Theme.onSurfaceVariant
                    }
                    PromotionBadgePreview {
                        objectName: "promotionPreview"
                        text: root.badgeText.trim()
                        badgeColor: form.previewColor
                    }
                }
                PersianTextField {
                    objectName: "promotionDescriptionField"
                    Layout.fillWidth: true
                    kind: FieldKind.Text
                    maxLines: 3
                    label: PromotionTexts.description
                    maxLength: 2000
                    text: form.start.description || ""
                    errorText: root.errors.description || ""
                    onEdited: value => form.setText("description", value)
                }
                PersianTextField {
                    id: priorityField
                    objectName: "promotionPriorityField"
                    Layout.fillWidth: true
                    kind: FieldKind.Number
                    label: PromotionTexts.priorityLabel
                    helperText: PromotionTexts.priorityHelp
                    prefixIcon: "sort"
                    maxLength: 24
                    text: form.start.priority || ""
                    errorText: root.errors.priority || ""
                    validator: value => form.priorityError(value)
                    onEdited: value => form.setText("priority", value)
                }
            }

            MarketingSection {
                objectName: "promotionDiscountSection"
                Layout.fillWidth: true
                title: PromotionTexts.discountSection

                SegmentedButtons {
                    objectName: "promotionType"
                    Layout.fillWidth: true
                    visible: !form.freeShipping
                    options: [
                        { value: "percent", label: PromotionTexts.typePercent },
                        { value: "amount", label: PromotionTexts.typeAmount }
                    ]
                    currentValue: form.type
                    onActivated: value => form.setType(value)
                }
                // A free-shipping promotion keeps its type: shown, not offered.
                RowLayout {
                    objectName: "promotionFreeShipping"
                    Layout.fillWidth: true
                    visible: form.freeShipping
                    spacing: 8
                    BadgeChip {
                        tone: BadgeTone.Brand
                        icon: "local_shipping"
                        label: PromotionTexts.typeFreeShipping
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: PromotionTexts.freeShippingKept
                        textStyle: "bodySmall"
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }
                // Made anew for each type, so no text or message of another type stays.
                Repeater {
                    id: valueHolder
                    model: form.freeShipping ? [] : [form.type]
                    PersianTextField {
                        objectName: "promotionValueField"
                        Layout.fillWidth: true
                        kind: FieldKind.Number
                        label: modelData === "percent" ? PromotionTexts.percentLabel : PromotionTexts.amountLabel
                        prefixIcon: modelData === "percent" ? "percent" : "payments"
                        maxLength: 24
                        errorText: root.errors.value || ""
                        validator: value => form.valueError(value)
                        onEdited: value => form.setText("value", value)
                        suffix: AppText {
                            text: modelData === "percent" ? PromotionTexts.percentSuffix : PromotionTexts.toman
                            textStyle: "bodyMedium"
                            color: Theme.onSurfaceVariant
                        }
                        Component.onCompleted: text = form.textOf("value")
                    }
                }
                Repeater {
                    id: maxDiscountHolder
                    model: form.freeShipping ? 0 : 1
                    PersianTextField {
                        objectName: "promotionMaxDiscountField"
                        Layout.fillWidth: true
                        kind: FieldKind.Number
                        label: PromotionTexts.maxDiscount
                        prefixIcon: "vertical_align_top"
                        maxLength: 24
                        errorText: root.errors.max_discount_toman || ""
                        validator: value => form.maxDiscountError(value)
                        onEdited: value => form.setText("max_discount_toman", value)
                        suffix: AppText {
                            text: PromotionTexts.toman
                            textStyle: "bodyMedium"
                            color: Theme.onSurfaceVariant
                        }
                        Component.onCompleted: text = form.textOf("max_discount_toman")
                    }
                }
            }

            MarketingSection {
                objectName: "promotionProductsSection"
                Layout.fillWidth: true
                title: PromotionTexts.productsSection
                subtitle: form.flashSale ? PromotionTexts.flashProductsNote : ""

                ProductScopeField {
                    objectName: "promotionScope"
                    Layout.fillWidth: true
                    scope: form.productScope
                    products: form.products
                    errorText: root.errors.scope || ""
                    onScopeActivated: value => form.setProductScope(value)
                    onProductsEdited: list => form.setProducts(list)
                }
            }

            MarketingSection {
                objectName: "promotionScheduleSection"
                Layout.fillWidth: true
                title: PromotionTexts.scheduleSection
                subtitle: PromotionTexts.scheduleHelp

                JalaliDateTimePicker {
                    objectName: "promotionStartsAt"
                    Layout.fillWidth: true
                    label: PromotionTexts.startsAt
                    instant: form.startsAt
                    defaultHour: 0
                    defaultMinute: 0
                    errorText: root.errors.starts_at || ""
                    onPicked: instant => form.setStartsAt(instant)
                }
                JalaliDateTimePicker {
                    objectName: "promotionEndsAt"
                    Layout.fillWidth: true
                    label: PromotionTexts.endsAt
                    instant: form.endsAt
                    earliest: form.startsAt
                    defaultHour: 23
                    defaultMinute: 59
                    errorText: root.errors.ends_at || ""
                    onPicked: instant => form.setEndsAt(instant)
                }
                DateRangeHint {
                    start: form.startsAt
                    end: form.endsAt
                    message: PromotionTexts.endBeforeStart
                }
            }

            MarketingSection {
                objectName: "promotionSettingsSection"
                Layout.fillWidth: true
                title: PromotionTexts.settingsSection

                OpsSwitchTile {
                    objectName: "promotionFlashSale"
                    Layout.fillWidth: true
                    title: PromotionTexts.flashSwitch
                    subtitle: PromotionTexts.flashSwitchHelp
                    value: form.flashSale
                    onToggled: value => form.setFlag("flashSale", value)
                }
                OpsSwitchTile {
                    objectName: "promotionStackable"
                    Layout.fillWidth: true
                    title: PromotionTexts.stackable
                    value: form.stackable
                    onToggled: value => form.setFlag("stackable", value)
                }
                OpsSwitchTile {
                    objectName: "promotionActive"
                    Layout.fillWidth: true
                    title: PromotionTexts.active
                    value: form.active
                    onToggled: value => form.setFlag("active", value)
                }
            }

            NoteBox {
                objectName: "promotionNote"
                Layout.fillWidth: true
                text: PromotionTexts.note
            }
        }
    }
}
