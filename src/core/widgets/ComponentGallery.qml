import QtQuick
import QtQuick.Layouts
import Kelvaro

// Every shared component in its states, for development builds and tests (it is not
// reachable from the application's routes otherwise). The page grows with its content;
// put it in a Flickable to scroll.
Rectangle {
    id: root
    objectName: "componentGallery"
    color: Theme.pageBackground
    implicitWidth: 1280
    implicitHeight: page.implicitHeight + 48
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    readonly property bool narrow: width < 900
    readonly property var sampleDeadline: new Date(Date.now() + (100 * 3600 + 5 * 60) * 1000)
    readonly property var shortDeadline: new Date(Date.now() + 65 * 1000)

    component Section: ColumnLayout {
        default property alias items: body.data
        property string title
        property string subtitle
        Layout.fillWidth: true
        spacing: 12
        SectionHeader {
            Layout.fillWidth: true
            Layout.leftMargin: -16
            title: parent.title
            subtitle: parent.subtitle
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 12
        }
    }
    component Caption: AppText {
        textStyle: "labelSmall"
    }

    ColumnLayout {
        id: page
        x: 24
        y: 24
        width: root.width - 48
        spacing: 28

        RowLayout {
            Layout.fillWidth: true
            BrandLockup {}
            Item { Layout.fillWidth: true }
            ThemeModePicker {
                segmented: true
                Layout.preferredWidth: 360
            }
        }

        Section {
            title: "رنگ‌ها و نوشته‌ها"
            subtitle: "نقش‌های رنگ پوسته و سبک‌های متن"
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        ["primary", Theme.primary, Theme.onPrimary], ["primaryContainer", Theme.primaryContainer, Theme.onPrimaryContainer],
                        ["secondary", Theme.secondary, Theme.onSecondary], ["secondaryContainer", Theme.secondaryContainer, Theme.onSecondaryContainer],
                        ["tertiary", Theme.tertiary, Theme.onTertiary], ["error", Theme.error, Theme.onError],
                        ["surface", Theme.surface, Theme.onSurface], ["surfaceContainer", Theme.surfaceContainer, Theme.onSurface],
                        ["surfaceContainerHigh", Theme.surfaceContainerHigh, Theme.onSurfaceVariant], ["inverseSurface", Theme.inverseSurface, Theme.onInverseSurface]
                    ]
                    Rectangle {
                        width: 132
                        height: 52
                        radius: 12
                        color: modelData[1]
                        border.width: 1
                        border.color: Theme.outline
                        AppText {
                            anchors.centerIn: parent
                            LayoutMirroring.enabled: false
                            text: modelData[0]
                            size: 11
                            tight: true
                            color: modelData[2]
                        }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 18
                Repeater {
                    model: ["headlineMedium", "titleLarge", "titleMedium", "bodyLarge", "bodyMedium", "bodySmall", "labelLarge", "labelSmall"]
                    AppText {
                        text: "کلوارو " + Fmt.number(1403)
                        textStyle: modelData
                    }
                }
            }
        }

        Section {
            title: "دکمه‌ها"
            GridLayout {
                Layout.fillWidth: true
                columns: root.narrow ? 2 : 4
                columnSpacing: 16
                rowSpacing: 16
                PrimaryButton { label: "ادامه خرید"; Layout.fillWidth: true }
                PrimaryButton { label: "افزودن به سبد"; icon: "shopping_cart"; Layout.fillWidth: true }
                PrimaryButton { label: "ادامه"; loading: true; Layout.fillWidth: true }
                PrimaryButton { label: "غیرفعال"; enabled: false; Layout.fillWidth: true }
                PrimaryButton { label: "حذف"; color: Theme.error; icon: "delete_outline"; Layout.fillWidth: true }
                PrimaryButton { label: "بدون گرادیان"; gradient: false; buttonHeight: 46; Layout.fillWidth: true }
                SecondaryButton { label: "انصراف" }
                SecondaryButton { label: "غیرفعال"; icon: "refresh"; enabled: false }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                PrimaryButton { label: "بعدی"; icon: "arrow_forward"; iconAtEnd: true; expand: false; buttonHeight: 48 }
                TextButton { label: WidgetTexts.seeAll; icon: "chevron_right"; iconAtEnd: true }
                TextButton { label: WidgetTexts.retry; enabled: false }
                IconButton { icon: "favorite_border"; tooltip: "علاقه‌مندی" }
                IconButton { icon: "share"; tooltip: "اشتراک‌گذاری" }
                AppSwitch { checked: true }
                AppSwitch { checked: false }
                AppSwitch { checked: true; enabled: false }
                AppRangeSlider { width: 240; from: 0; to: 100; first.value: 20; second.value: 70 }
            }
        }

        Section {
            title: "تراشه‌ها، نشان‌ها و گزینه‌ها"
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppChip { label: "همه" }
                AppChip { label: "ارسال رایگان"; selected: true; checkable: true }
                AppChip { label: "فقط موجود"; checkable: true }
                AppChip { label: "سامسونگ"; removable: true; selected: true }
                AppChip { label: "مرتب‌سازی"; icon: "sort" }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [["برند", BadgeTone.Brand], ["ویژه", BadgeTone.Accent], ["حراج", BadgeTone.Sale], ["ارسال شد", BadgeTone.Success],
                            ["در انتظار", BadgeTone.Warning], ["اطلاع", BadgeTone.Info], ["بسته شد", BadgeTone.Neutral]]
                    BadgeChip { label: modelData[0]; tone: modelData[1] }
                }
                BadgeChip { label: "پرفروش"; tone: BadgeTone.Sale; solid: true; icon: "bolt" }
                BadgeChip { label: "کوچک"; tone: BadgeTone.Info; small: true }
                BadgeChip { label: "green ← وضعیت"; tone: BadgeTone.fromName("green") }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 28
                Repeater {
                    model: [0, 5, 99, 150]
                    Column {
                        spacing: 6
                        CountBadge {
                            count: modelData
                            AppIcon { name: "shopping_cart"; size: 28 }
                        }
                        Caption { text: Fmt.number(modelData) }
                    }
                }
                PercentBadge { percent: 12.5 }
                PercentBadge { percent: 40; small: true }
            }
            SegmentedButtons {
                Layout.preferredWidth: 420
                options: [{ value: "new", label: "جدیدترین", icon: "schedule" }, { value: "cheap", label: "ارزان‌ترین" }, { value: "popular", label: "محبوب‌ترین" }]
                currentValue: "cheap"
            }
        }

        Section {
            title: "قیمت، امتیاز و تعداد"
            Flow {
                Layout.fillWidth: true
                spacing: 32
                PriceText { price: 1250000 }
                PriceText { price: 900000; oldPrice: 1000000; size: PriceSize.Large }
                PriceText { price: 185000; oldPrice: 250000; discountPercent: 26; size: PriceSize.Small }
                PriceText { price: 123450; compact: true }
                PriceText { price: 5000; available: false }
                PriceText { price: 4990000; oldPrice: 5500000; endAligned: true; size: PriceSize.Small }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 32
                RatingStars { rating: 3.6; reviewCount: 1284; showValue: true }
                RatingStars { rating: 4.5; starSize: 20; showValue: true }
                RatingChip { rating: 4.5; reviewCount: 86 }
                RatingChip { rating: 3; reviewCount: 0 }
                RatingInput { id: ratingInput; value: 3; starSize: 28; onChanged: v => value = v }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 20
                QuantityStepper { value: 1; removeCallback: function() {} }
                QuantityStepper { value: 1 }
                QuantityStepper { value: 3; maximum: 3 }
                QuantityStepper { value: 2; busy: true }
                QuantityStepper { value: 4; compact: true }
            }
        }

        Section {
            title: "ورود اطلاعات"
            GridLayout {
                Layout.fillWidth: true
                columns: root.narrow ? 1 : 2
                columnSpacing: 16
                rowSpacing: 12
                PersianTextField { Layout.fillWidth: true; label: "نام و نام خانوادگی"; hint: "مثلاً سارا محمدی" }
                PersianTextField { Layout.fillWidth: true; kind: FieldKind.Mobile; label: "شماره موبایل"; prefixIcon: "phone"; text: "09123456789" }
                PersianTextField { Layout.fillWidth: true; kind: FieldKind.Email; label: "ایمیل"; hint: "name@example.com"; helperText: "برای ارسال فاکتور" }
                PersianTextField { Layout.fillWidth: true; kind: FieldKind.Password; label: "رمز عبور"; text: "secret-1"; prefixIcon: "lock" }
                PersianTextField { Layout.fillWidth: true; kind: FieldKind.PostalCode; label: "کد پستی"; text: "12345"; errorText: "کد پستی باید ۱۰ رقم باشد." }
                PersianTextField { Layout.fillWidth: true; kind: FieldKind.Iban; label: "شماره شبا"; text: "IR820540102680020817909002"; enabled: false }
                PersianTextField { Layout.fillWidth: true; Layout.columnSpan: root.narrow ? 1 : 2; label: "توضیحات"; maxLines: 3; text: "ارسال سریع بود و بسته‌بندی سالم رسید. کیفیت کالا با توضیحات صفحه یکی بود." }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 32
                OtpInput { length: 5; autofocus: false; text: "12" }
                OtpInput { length: 5; autofocus: false; text: "4821"; hasError: true }
            }
        }

        Section {
            title: "نوار ناوبری و حالت نمایش"
            NavigationBar {
                Layout.fillWidth: true
                items: [{ icon: "home", label: "خانه" }, { icon: "category", label: "دسته‌بندی‌ها" },
                        { icon: "shopping_cart", label: "سبد خرید", badge: 3 }, { icon: "notifications", label: "اعلان‌ها", badge: 120 },
                        { icon: "person_outline", label: "حساب من" }]
                currentIndex: 0
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 24
                ThemeModePicker {
                    segmented: false
                    Layout.preferredWidth: 320
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 12
                    ToastPreview { message: "به سبد خرید اضافه شد."; icon: "check_circle"; tint: AppColors.emerald }
                    ToastPreview { message: "اتصال برقرار نشد."; icon: "error_outline"; tint: AppColors.rose; actionLabel: WidgetTexts.retry }
                    ToastPreview { message: "نسخهٔ تازه‌ای در دسترس است."; icon: "info" }
                }
            }
        }

        Section {
            title: "برگه‌ها"
            Flow {
                Layout.fillWidth: true
                spacing: 20
                SheetPreview {
                    width: root.narrow ? page.width : 380
                    ConfirmSheetContent {
                        title: "حذف از سبد خرید؟"
                        message: "این کالا از سبد خرید شما حذف می‌شود."
                        icon: "delete_outline"
                        destructive: true
                        confirmLabel: "حذف"
                    }
                }
                SheetPreview {
                    width: root.narrow ? page.width : 380
                    title: "مرتب‌سازی"
                    OptionsSheetContent {
                        options: [{ value: 1, label: "جدیدترین", icon: "schedule" }, { value: 2, label: "ارزان‌ترین", subtitle: "از کم به زیاد" },
                                  { value: 3, label: "پربازدیدترین", icon: "trending_up" }]
                        selected: 2
                        hasSelected: true
                    }
                }
            }
        }

        Section {
            title: "حالت‌های محتوا"
            OfflineBanner { Layout.fillWidth: true; offline: true }
            GridLayout {
                Layout.fillWidth: true
                columns: root.narrow ? 1 : 3
                columnSpacing: 16
                rowSpacing: 16
                SoftCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 340
                    bordered: true
                    EmptyState {
                        implicitHeight: 300
                        title: "سبد خرید خالی است"
                        message: "کالاهای دلخواهتان را به سبد اضافه کنید."
                        icon: "shopping_cart"
                        actionLabel: "رفتن به فروشگاه"
                        actionCallback: function() {}
                    }
                }
                SoftCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 340
                    bordered: true
                    ErrorView {
                        implicitHeight: 300
                        error: ({ code: "network", message: "اتصال اینترنت برقرار نیست." })
                        retryCallback: function() {}
                    }
                }
                SoftCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 340
                    bordered: true
                    ColumnLayout {
                        spacing: 8
                        ErrorView { Layout.fillWidth: true; compact: true }
                        EmptyState { Layout.fillWidth: true; compact: true; title: "نتیجه‌ای پیدا نشد"; icon: "search" }
                    }
                }
            }
            SoftCard {
                Layout.fillWidth: true
                padding: 4
                ColumnLayout {
                    spacing: 0
                    InlineError { Layout.fillWidth: true; message: "بارگیری صفحهٔ بعد ممکن نشد."; retryCallback: function() {} }
                    InlineError { Layout.fillWidth: true; message: "بدون امکان تلاش دوباره" }
                }
            }
            DigitalGoodsNotice { Layout.fillWidth: true }
        }

        Section {
            title: "کارت‌ها و بارگذاری"
            GridLayout {
                Layout.fillWidth: true
                columns: root.narrow ? 2 : 4
                columnSpacing: 20
                rowSpacing: 20
                SoftCard {
                    Layout.preferredWidth: 240
                    Layout.alignment: Qt.AlignTop
                    ColumnLayout {
                        spacing: 6
                        AppText { text: "کارت ساده"; textStyle: "titleMedium" }
                        AppText { text: "بدون حاشیه و سایه"; textStyle: "bodySmall" }
                    }
                }
                SoftCard {
                    Layout.preferredWidth: 240
                    Layout.alignment: Qt.AlignTop
                    bordered: true
                    ColumnLayout {
                        spacing: 6
                        AppText { text: "با حاشیه"; textStyle: "titleMedium" }
                        AppText { text: "در پوستهٔ تیره همیشه حاشیه دارد"; textStyle: "bodySmall" }
                    }
                }
                SoftCard {
                    Layout.preferredWidth: 240
                    Layout.alignment: Qt.AlignTop
                    shadow: true
                    interactive: true
                    ColumnLayout {
                        spacing: 6
                        AppText { text: "با سایه و کلیک‌پذیر"; textStyle: "titleMedium" }
                        AppText { text: "سایهٔ نرم زیر کارت"; textStyle: "bodySmall" }
                    }
                }
                Column {
                    spacing: 10
                    Row {
                        spacing: 12
                        AvatarImage { size: 48; initials: "س م" }
                        AvatarImage { size: 48 }
                        BrandLogo { size: 48; glow: true }
                    }
                    AppImage { width: 160; height: 96; radius: 16 }
                }
            }
            SkeletonList { Layout.fillWidth: true; rowCount: 2 }
            SkeletonGrid { Layout.fillWidth: true; itemCount: root.narrow ? 3 : 6; minColumns: 2 }
            SkeletonRow { Layout.fillWidth: true; itemCount: 8; itemHeight: 120; itemWidth: 120 }
        }

        Section {
            title: "شمارش معکوس"
            RowLayout {
                spacing: 32
                CountdownText { deadline: root.shortDeadline }
                CountdownText { deadline: root.shortDeadline; alwaysHours: true; textStyle: "titleSmall"; color: Theme.error }
                Rectangle {
                    implicitWidth: boxes.implicitWidth + 24
                    implicitHeight: boxes.implicitHeight + 20
                    radius: 14
                    color: AppColors.rose
                    CountdownBoxes {
                        id: boxes
                        anchors.centerIn: parent
                        deadline: root.sampleDeadline
                        boxColor: Qt.rgba(1, 1, 1, 0.22)
                    }
                }
                CountdownBoxes { deadline: root.shortDeadline }
            }
        }

        Section {
            title: "متن غنی"
            SoftCard {
                Layout.fillWidth: true
                HtmlView {
                    rich: true
                    html: "<h2>دربارهٔ این کالا</h2><p>این گوشی با باتری <b>۵۰۰۰</b> میلی‌آمپر ساعتی و " +
                          "<a href='/c/product/abc'>نسخهٔ دیگر</a> عرضه می‌شود.</p>" +
                          "<blockquote>ضمانت اصالت و سلامت فیزیکی کالا</blockquote>" +
                          "<p>کد مدل: <code>SM-A546E</code></p>" +
                          "<table><tr><th>ویژگی</th><th>مقدار</th></tr><tr><td>حافظه</td><td>۲۵۶ گیگابایت</td></tr>" +
                          "<tr><td>رنگ</td><td>سرمه‌ای</td></tr></table>"
                }
            }
        }

        // The printable documents of the substitute server, opened as the screens open
        // them (the order invoices need the sample customer signed in).
        Section {
            objectName: "gallerySampleDocuments"
            title: PdfTexts.samplesTitle
            subtitle: PdfTexts.samplesSubtitle
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [
                        ["فاکتور سفارش", "order-invoice", "/orders/ZD-140301-8120/invoice", "invoice-ZD-140301-8120", "a4"],
                        ["فاکتور مرسوله", "parcel-invoice", "/orders/ZD-140301-8120/parcels/ZD-140301-8120-1/invoice", "invoice-ZD-140301-8120-1", "a4"],
                        ["فاکتور فروش", "parcel-invoice", "/seller/vendor-orders/ZD-140308-8702-1/invoice", "invoice-ZD-140308-8702-1", "a4"],
                        ["برگهٔ بسته‌بندی", "packing-slip", "/seller/vendor-orders/ZD-140308-8702-1/packing-slip", "packing-slip-ZD-140308-8702-1", "a5"],
                        ["فاکتور کمیسیون مهر ۱۴۰۳", "commission-invoice", "/seller/commission-invoices/1403-07", "commission-invoice-CI-1403-07-00412", "a4"],
                        ["رسید تسویه", "payout-receipt", "/seller/payouts/5512/receipt", "payout-receipt-PR-1403-5512", "a4"]
                    ]
                    SecondaryButton {
                        required property var modelData
                        width: 240
                        label: modelData[0]
                        icon: "picture_as_pdf"
                        onClicked: PdfPreview.showFetched(modelData[1], modelData[2], modelData[3], modelData[0], modelData[4])
                    }
                }
            }
        }
    }

    component ToastPreview: Rectangle {
        property string message
        property string icon
        property string actionLabel
        property var tint: undefined
        readonly property bool coloured: tint !== undefined
        Layout.fillWidth: true
        Layout.maximumWidth: 560
        implicitHeight: bar.implicitHeight
        radius: 14
        color: coloured ? tint : Theme.inverseSurface
        ToastBar {
            id: bar
            anchors.fill: parent
            message: parent.message
            icon: parent.icon
            actionLabel: parent.actionLabel
            hasAction: parent.actionLabel !== ""
            coloured: parent.coloured
        }
    }

    component SheetPreview: PaintedRect {
        id: preview
        default property alias content: holder.data
        property string title
        color: Theme.surface
        radius: 28
        bottomLeftRadius: 0
        bottomRightRadius: 0
        implicitHeight: column.implicitHeight + 24
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 4
                    radius: 2
                    color: AppColors.alpha(Theme.onSurfaceVariant, 0.4)
                }
            }
            AppText {
                visible: preview.title !== ""
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                text: preview.title
                textStyle: "titleLarge"
                horizontalAlignment: Text.AlignHCenter
            }
            Item {
                id: holder
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
                onChildrenChanged: if (children.length > 0) children[0].width = Qt.binding(() => holder.width)
            }
        }
    }
}
