import QtQuick
import QtQuick.Layouts
import Kelvaro

// A new discount code, or one to edit ("/s/coupons/form" with the coupon as the route's
// extra): six sections (the code, the type and value, the limits, the products, the
// validity in Tehran time, the switches) and a note, with the save button fixed under
// the form. The server's messages show under their fields; a save closes the page with
// the saved coupon.
//
// Keys: Tab goes through the fields, choices, the product pickers' buttons and chips
// (Delete takes a chip's product out), the date pickers, switches and the save button;
// Enter moves from a field to the next one and saves on the last limit (as Ctrl+S does
// anywhere on the page); Esc closes an open sheet, else leaves the page.
SellerPage {
    id: root
    objectName: "couponFormScreen"
    // The route's extra: the coupon to edit, or none.
    property var coupon: undefined

    title: form.title
    subtitle: form.subtitle
    readonly property var errors: form.errors
    readonly property var t: form.texts

    CouponForm {
        id: form
        objectName: "couponFormState"
        view: root
        coupon: root.coupon
        onSaved: saved => Router.pop(saved)
    }

    function save() {
        // Every field shows its own message, not only the first.
        let ok = codeField.validate()
        for (const f of [valueHolder.itemAt(0), maxDiscountHolder.itemAt(0), minOrderField, usageField, perUserField])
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
        objectName: "couponSaveBar"
        buttonName: "couponSave"
        label: form.editing ? root.t.saveChanges : root.t.create
        loading: form.saving
        onClicked: root.save()
    }

    ScrollPage {
        id: scroller
        objectName: "couponFormScroll"

        ColumnLayout {
            spacing: 14

            MarketingSection {
                objectName: "couponCodeSection"
                Layout.fillWidth: true
                title: root.t.codeSection

                PersianTextField {
                    id: codeField
                    objectName: "couponCodeField"
                    Layout.fillWidth: true
                    kind: FieldKind.Identifier
                    label: root.t.code
                    hint: root.t.codeHint
                    prefixIcon: "confirmation_number"
                    maxLength: 40
                    text: form.start.code || ""
                    errorText: root.errors.code || ""
                    validator: value => form.codeError(value)
                    // Only A-Z, digits, "_" and "-", upper-cased as typed.
                    onEdited: value => {
                        const kept = form.filterCode(value)
                        if (kept !== value)
                            codeField.text = kept
                        form.setText("code", kept)
                    }
                }
                PersianTextField {
                    objectName: "couponNameField"
                    Layout.fillWidth: true
                    kind: FieldKind.Text
                    label: root.t.name
                    prefixIcon: "label"
                    maxLength: 190
                    text: form.start.name || ""
                    errorText: root.errors.name || ""
                    onEdited: value => form.setText("name", value)
                }
            }

            MarketingSection {
                objectName: "couponTypeSection"
                Layout.fillWidth: true
                title: root.t.typeSection

                SegmentedButtons {
                    objectName: "couponType"
                    Layout.fillWidth: true
                    options: [
                        { value: "percent", label: root.t.typePercent, icon: "percent" },
                        { value: "amount", label: root.t.typeAmount, icon: "payments" },
                        { value: "free_shipping", label: root.t.typeFreeShipping, icon: "local_shipping" }
                    ]
                    currentValue: form.type
                    onActivated: value => form.setType(value)
                }
                FieldErrorLine {
                    objectName: "couponTypeError"
                    text: root.errors.type || ""
                }
                // Made anew for each type, so no text or message of another type stays.
                Repeater {
                    id: valueHolder
                    model: form.type === "free_shipping" ? [] : [form.type]
                    PersianTextField {
                        objectName: "couponValueField"
                        Layout.fillWidth: true
                        kind: FieldKind.Number
                        label: modelData === "percent" ? root.t.percentLabel : root.t.amountLabel
                        prefixIcon: modelData === "percent" ? "percent" : "payments"
                        maxLength: 20
                        errorText: root.errors.value || ""
                        validator: value => form.valueError(value)
                        onEdited: value => form.setText("value", value)
                        suffix: AppText {
                            text: modelData === "percent" ? root.t.percentSuffix : root.t.toman
                            textStyle: "bodyMedium"
                            color: Theme.onSurfaceVariant
                        }
                        Component.onCompleted: text = form.textOf("value")
                    }
                }
                Repeater {
                    id: maxDiscountHolder
                    model: form.type === "percent" ? 1 : 0
                    PersianTextField {
                        objectName: "couponMaxDiscountField"
                        Layout.fillWidth: true
                        kind: FieldKind.Number
                        label: root.t.maxDiscount
                        prefixIcon: "vertical_align_top"
                        maxLength: 24
                        errorText: root.errors.max_discount_toman || ""
                        validator: value => form.limitError(value)
                        onEdited: value => form.setText("max_discount_toman", value)
                        suffix: AppText {
                            text: root.t.toman
                            textStyle: "bodyMedium"
                            color: Theme.onSurfaceVariant
                        }
                        Component.onCompleted: text = form.textOf("max_discount_toman")
                    }
                }
                PersianTextField {
                    id: minOrderField
                    objectName: "couponMinOrderField"
                    Layout.fillWidth: true
                    kind: FieldKind.Number
                    label: root.t.minOrder
                    helperText: root.t.minOrderHelp
                    prefixIcon: "shopping_cart"
                    maxLength: 24
                    text: form.start.min_order_toman || ""
                    errorText: root.errors.min_order_toman || ""
                    validator: value => form.limitError(value)
                    onEdited: value => form.setText("min_order_toman", value)
                    suffix: AppText {
                        text: root.t.toman
                        textStyle: "bodyMedium"
                        color: Theme.onSurfaceVariant
                    }
                }
            }

            MarketingSection {
                objectName: "couponLimitSection"
                Layout.fillWidth: true
                title: root.t.limitSection

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    PersianTextField {
                        id: usageField
                        objectName: "couponUsageLimitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        kind: FieldKind.Number
                        label: root.t.usageLimit
                        hint: root.t.unlimited
                        maxLength: 24
                        text: form.start.usage_limit || ""
                        errorText: root.errors.usage_limit || ""
                        validator: value => form.limitError(value)
                        onEdited: value => form.setText("usage_limit", value)
                    }
                    PersianTextField {
                        id: perUserField
                        objectName: "couponPerUserLimitField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        kind: FieldKind.Number
                        label: root.t.perUserLimit
                        hint: root.t.unlimited
                        maxLength: 24
                        textInputAction: "done"
                        text: form.start.per_user_limit || ""
                        errorText: root.errors.per_user_limit || ""
                        validator: value => form.limitError(value)
                        onEdited: value => form.setText("per_user_limit", value)
                        onSubmitted: root.save()
                    }
                }
            }

            MarketingSection {
                objectName: "couponProductsSection"
                Layout.fillWidth: true
                title: root.t.productsSection

                ProductScopeField {
                    objectName: "couponScope"
                    Layout.fillWidth: true
                    scope: form.productScope
                    products: form.products
                    errorText: root.errors.scope || ""
                    onScopeActivated: value => form.setProductScope(value)
                    onProductsEdited: list => form.setProducts(list)
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Theme.outlineVariant
                }
                ProductPickerField {
                    objectName: "couponExcluded"
                    Layout.fillWidth: true
                    label: root.t.excluded
                    products: form.excluded
                    emptyText: root.t.noExcluded
                    errorText: root.errors.exclude_product_ids || ""
                    onProductsEdited: list => form.setExcluded(list)
                }
            }

            MarketingSection {
                objectName: "couponValiditySection"
                Layout.fillWidth: true
                title: root.t.validitySection
                subtitle: root.t.validityHelp

                JalaliDateTimePicker {
                    objectName: "couponStartsAt"
                    Layout.fillWidth: true
                    label: root.t.startsAt
                    instant: form.startsAt
                    defaultHour: 0
                    defaultMinute: 0
                    errorText: root.errors.starts_at || ""
                    onPicked: instant => form.setStartsAt(instant)
                }
                JalaliDateTimePicker {
                    objectName: "couponEndsAt"
                    Layout.fillWidth: true
                    label: root.t.endsAt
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
                    message: root.t.endBeforeStart
                }
            }

            MarketingSection {
                objectName: "couponSettingsSection"
                Layout.fillWidth: true
                title: root.t.settingsSection

                OpsSwitchTile {
                    objectName: "couponPublic"
                    Layout.fillWidth: true
                    title: root.t.isPublic
                    subtitle: root.t.isPublicHelp
                    value: form.isPublic
                    onToggled: value => form.setFlag("public", value)
                }
                OpsSwitchTile {
                    objectName: "couponFirstOrder"
                    Layout.fillWidth: true
                    title: root.t.firstOrderOnly
                    value: form.firstOrderOnly
                    onToggled: value => form.setFlag("firstOrderOnly", value)
                }
                OpsSwitchTile {
                    objectName: "couponExcludeDiscounted"
                    Layout.fillWidth: true
                    title: root.t.excludeDiscounted
                    value: form.excludeDiscounted
                    onToggled: value => form.setFlag("excludeDiscounted", value)
                }
                OpsSwitchTile {
                    objectName: "couponActive"
                    Layout.fillWidth: true
                    title: root.t.active
                    value: form.active
                    onToggled: value => form.setFlag("active", value)
                }
            }

            NoteBox {
                objectName: "couponNote"
                Layout.fillWidth: true
                text: root.t.note
            }
        }
    }
}
