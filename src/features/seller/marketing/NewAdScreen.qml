import QtQuick
import QtQuick.Layouts
import Kelvaro

// Buying a product ad ("/s/ads/new"): the wallet, the placements as radio tiles, the
// product row (a sheet of the products on offer), the start day and the days, the
// quote of the request of the moment, and the pay button in the bottom bar, enabled
// only for that quote when the wallet covers it. A switched-off feature shows its
// view and no pay button.
//
// Keys: Tab reaches the placements, the product row, the day picker, the stepper and
// the pay button; Enter or Space chooses; Esc closes an open sheet.
SellerPage {
    id: root
    objectName: "newAdScreen"
    title: "خرید تبلیغ"

    NewAdState {
        id: page
        objectName: "newAdState"
        view: root
    }

    bottomBar: page.phase === "form" ? payBar : null
    property Item payBar: Item {
        implicitHeight: payButton.implicitHeight + 24
        PrimaryButton {
            id: payButton
            objectName: "adPay"
            anchors.fill: parent
            anchors.margins: 12
            icon: "account_balance_wallet"
            label: page.payLabel
            loading: page.buying
            enabled: page.payEnabled
            onClicked: page.pay()
        }
    }

    function pickProduct() {
        Sheets.showAppSheet(root, productSheet, { title: "انتخاب کالا برای تبلیغ", properties: { page: page } }).then(id => {
            if (id !== undefined && id !== null)
                page.chooseProduct(Number(id))
        })
    }
    Component { id: productSheet; AdProductSheet {} }

    Loader {
        anchors.fill: parent
        sourceComponent: page.phase === "form" ? form : page.phase === "disabled" ? disabled
                       : page.phase === "error" ? failed : loading
    }

    Component {
        id: loading
        Item { Spinner { anchors.centerIn: parent; width: 32; height: 32 } }
    }
    Component {
        id: failed
        ErrorView { message: page.message; retryCallback: () => page.retry() }
    }
    Component {
        id: disabled
        FeatureDisabledView { message: page.message; icon: "campaign" }
    }
    Component {
        id: form
        ScrollPage {
            ColumnLayout {
                width: Math.min(parent ? parent.width - 32 : 600, 760)
                x: parent ? (parent.width - width) / 2 : 16
                spacing: 12

                SoftCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    padding: 14
                    RowLayout {
                        spacing: 10
                        AppIcon { name: "account_balance_wallet"; size: 22; color: Theme.primary }
                        AppText { Layout.fillWidth: true; text: "موجودی قابل استفادهٔ کیف پول"; textStyle: "bodyMedium" }
                        AppText { objectName: "adWallet"; text: page.wallet; textStyle: "titleSmall"; weight: Font.Bold }
                    }
                }

                AppText { text: "جایگاه نمایش"; textStyle: "titleSmall"; weight: Font.Bold }
                AppText {
                    visible: page.placements.length === 0
                    text: "جایگاهی برای فروش تعریف نشده است."
                    textStyle: "bodySmall"
                }
                Repeater {
                    model: page.placements
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "adPlacement_" + modelData.key
                        Layout.fillWidth: true
                        implicitHeight: tileRow.implicitHeight + 24
                        radius: 14
                        color: modelData.selected ? AppColors.alpha(Theme.primary, 0.06) : "transparent"
                        border.width: modelData.selected ? 1.6 : 1
                        // A tile off sale is faded in its frame and radio only: its texts stay
                        // readable (muted) in both themes.
                        border.color: modelData.selected ? Theme.primary
                                                         : AppColors.alpha(Theme.outline, modelData.available ? 0.6 : 0.3)
                        RowLayout {
                            id: tileRow
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 10
                            AppIcon {
                                opacity: tile.modelData.available ? 1 : 0.5
                                name: tile.modelData.selected ? "radio_button_checked" : "radio_button_unchecked"
                                size: 22
                                color: tile.modelData.selected ? Theme.primary : Theme.onSurfaceVariant
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                AppText {
                                    text: tile.modelData.label
                                    textStyle: "bodyMedium"
                                    weight: Font.DemiBold
                                    color: tile.modelData.available ? Theme.onSurface : Theme.onSurfaceVariant
                                }
                                AppText {
                                    text: tile.modelData.line
                                    textStyle: "bodySmall"
                                    // Read over the chosen tile's tint, hovered or focused.
                                    color: AppColors.readable(Theme.onSurfaceVariant,
                                                              Qt.tint(Theme.surface, AppColors.alpha(Theme.primary, 0.16)))
                                }
                            }
                        }
                        TapLayer {
                            anchors.fill: parent
                            radius: 14
                            enabled: tile.modelData.available
                            accessibleName: tile.modelData.label
                            onActivated: page.choosePlacement(tile.modelData.key)
                        }
                    }
                }

                AppText { text: "کالا"; textStyle: "titleSmall"; weight: Font.Bold }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: productRow.implicitHeight + 20
                    radius: 14
                    color: "transparent"
                    border.width: 1
                    border.color: AppColors.alpha(Theme.outline, 0.6)
                    RowLayout {
                        id: productRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10
                        AppImage {
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            radius: 12
                            url: page.product.image || ""
                            fallbackIcon: "add_photo_alternate"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            AppText {
                                objectName: "adProductName"
                                Layout.fillWidth: true
                                text: page.product.name || "انتخاب کالا"
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: page.product.name ? (page.product.line || "") : "از میان کالاها و پیشنهادهای منتشرشدهٔ غرفه"
                                visible: text !== ""
                                textStyle: "bodySmall"
                                color: Theme.onSurfaceVariant
                            }
                        }
                        AppIcon { name: "chevron_left"; size: 20; color: Theme.onSurfaceVariant }
                    }
                    TapLayer {
                        objectName: "adProductRow"
                        anchors.fill: parent
                        radius: 14
                        accessibleName: page.product.name || "انتخاب کالا"
                        onActivated: root.pickProduct()
                    }
                }
                AppText {
                    objectName: "adCategoryMissing"
                    visible: page.categoryMissing
                    text: "این جایگاه به کالایی با دسته‌بندی اصلی نیاز دارد."
                    textStyle: "bodySmall"
                    color: Theme.error
                }

                AppText { text: "زمان"; textStyle: "titleSmall"; weight: Font.Bold }
                AppText {
                    Layout.fillWidth: true
                    text: "هر روز به وقت تهران حساب می‌شود؛ شروع از امروز بلافاصله فعال می‌شود."
                    textStyle: "bodySmall"
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                JalaliDateTimePicker {
                    objectName: "adStartDay"
                    Layout.fillWidth: true
                    label: "روز شروع"
                    dateOnly: true
                    allowClear: false
                    instant: page.startInstant
                    earliest: page.earliest
                    onPicked: instant => page.setStartDay(instant)
                }
                RowLayout {
                    Layout.fillWidth: true
                    AppText { Layout.fillWidth: true; text: "تعداد روز" }
                    QuantityStepper {
                        objectName: "adDays"
                        value: page.days
                        minimum: 1
                        maximum: page.maxDays
                        onChanged: v => page.setDays(v)
                    }
                }

                SoftCard {
                    objectName: "adQuoteCard"
                    Layout.fillWidth: true
                    padding: 14
                    ColumnLayout {
                        spacing: 6
                        AppText { text: "پیش‌فاکتور"; textStyle: "titleMedium"; weight: Font.Bold }
                        Spinner {
                            Layout.alignment: Qt.AlignHCenter
                            width: 24; height: 24
                            visible: page.quoting && !page.quote.cost
                        }
                        NoteBox {
                            objectName: "adQuoteError"
                            Layout.fillWidth: true
                            visible: !(page.quoting && !page.quote.cost) && page.quoteError !== ""
                            tone: "#DC2626"
                            icon: "error_outline"
                            text: page.quoteError
                        }
                        AppText {
                            objectName: "adQuoteHint"
                            visible: !page.quoting && page.quoteError === "" && !page.quote.cost
                            text: "برای دیدن هزینه، جایگاه، کالا و تاریخ را انتخاب کنید."
                            textStyle: "bodySmall"
                        }
                        Repeater {
                            model: page.quote.cost && page.quoteError === "" ? [
                                ["جایگاه", page.quote.placement, false], ["شروع", page.quote.starts, false],
                                ["پایان", page.quote.ends, false], ["مدت", page.quote.duration, false],
                                ["هزینهٔ کل", page.quote.cost, true], ["موجودی کیف پول", page.quote.wallet, false]
                            ].filter(r => r[1] !== "") : []
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                AppText { Layout.fillWidth: true; text: modelData[0]; color: Theme.onSurfaceVariant }
                                AppText { objectName: modelData[2] ? "adQuoteCost" : ""; text: modelData[1]; weight: modelData[2] ? Font.Bold : Font.Normal }
                            }
                        }
                        NoteBox {
                            Layout.fillWidth: true
                            visible: page.quote.needsApproval === true && page.quoteError === ""
                            text: "این تبلیغ پس از پرداخت منتظر تأیید کارشناسان می‌ماند؛ در صورت رد، کل مبلغ برمی‌گردد."
                        }
                        NoteBox {
                            objectName: "adShortNote"
                            Layout.fillWidth: true
                            visible: page.quote.sufficient === false && page.quoteError === ""
                            tone: "#D97706"
                            icon: "account_balance_wallet"
                            text: page.quote.shortNote || ""
                        }
                        TextButton {
                            objectName: "adShortLink"
                            // At the end side, under the note.
                            Layout.alignment: Qt.AlignRight
                            visible: page.quote.sufficient === false && page.quoteError === ""
                            compact: true
                            icon: "account_balance"
                            label: "مدیریت موجودی و تسویه"
                            onClicked: page.openPayouts()
                        }
                        AppProgressBar {
                            Layout.fillWidth: true
                            implicitHeight: 2
                            visible: page.quoting && !!page.quote.cost
                        }
                    }
                }
                NoteBox {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 32
                    visible: page.approvalRequired
                    text: "تبلیغ‌ها پس از پرداخت توسط کارشناسان بررسی می‌شوند؛ اگر رد شود کل مبلغ به کیف پول برمی‌گردد."
                }
            }
        }
    }
}
