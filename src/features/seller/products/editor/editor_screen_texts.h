#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the product editor's screen and of its steps, for the screens and
// the tests. (The step labels, the messages of the local check and the save labels come
// with the editor state.)
struct EditorScreenTexts {
    // The editor's frame: the page's action, the offer notice, the notes above a step,
    // the navigation row, the draft banner and the steps still to come.
    static QString viewOnSite() { return QStringLiteral("مشاهده در سایت"); }
    static QString offerTitle() { return QStringLiteral("این ردیف پیشنهاد فروش است"); }
    static QString offerMessage() { return QStringLiteral("پیشنهاد فروش کالای موجود از فرم پیشنهاد ویرایش می‌شود."); }
    static QString offerAction() { return QStringLiteral("فرم پیشنهاد"); }
    static QString notEditable() { return QStringLiteral("این محصول در وضعیت فعلی قابل ویرایش نیست."); }
    static QString rejectionPrefix() { return QStringLiteral("دلیل رد: "); }
    static QString nextPrefix() { return QStringLiteral("بعدی: "); }
    static QString draftDiscard() { return QStringLiteral("حذف"); }
    static QString draftRestore() { return QStringLiteral("ادامهٔ پیش‌نویس ذخیره‌شده"); }
    static QString stepComingSoon() { return QStringLiteral("این بخش به‌زودی در همین ویرایشگر فعال می‌شود."); }
    // The main step.
    static QString name() { return QStringLiteral("نام محصول *"); }
    static QString nameEn() { return QStringLiteral("نام انگلیسی"); }
    static QString category() { return QStringLiteral("دسته‌بندی اصلی *"); }
    static QString extraCategories() { return QStringLiteral("دسته‌بندی‌های بیشتر"); }
    static QString brand() { return QStringLiteral("برند"); }
    static QString brandRequest() { return QStringLiteral("برند موردنظر نیست؟ درخواست مجوز برند"); }
    static QString tags() { return QStringLiteral("برچسب‌ها"); }
    static QString summary() { return QStringLiteral("خلاصه"); }
    static QString highlightsTitle() { return QStringLiteral("ویژگی‌های برجسته"); }
    static QString highlightsSubtitle() { return QStringLiteral("نکات کوتاهی که کنار تصویر محصول نمایش داده می‌شوند."); }
    static QString highlightItem() { return QStringLiteral("ویژگی"); }
    static QString addHighlight() { return QStringLiteral("افزودن ویژگی برجسته"); }
    static QString descriptionTitle() { return QStringLiteral("توضیحات"); }
    static QString descriptionFull() { return QStringLiteral("توضیحات کامل"); }
    static QString descriptionHelper() { return QStringLiteral("پاراگراف‌ها را با یک خط خالی از هم جدا کنید."); }
    static QString backToHtml() { return QStringLiteral("بازگشت به توضیحات اصلی (HTML)"); }
    static QString preview() { return QStringLiteral("پیش‌نمایش"); }
    static QString editAsText() { return QStringLiteral("ویرایش به‌صورت متن"); }
    static QString editAsTextNote() { return QStringLiteral("با ویرایش به‌صورت متن، قالب‌بندی HTML فعلی به پاراگراف‌های ساده تبدیل می‌شود."); }
    // The pricing step of a simple product.
    static QString typeSimple() { return QStringLiteral("ساده"); }
    static QString typeVariable() { return QStringLiteral("چندتنوعی"); }
    static QString variantStockNote() { return QStringLiteral("موجودی هر تنوع مربوط به انبار پیش‌فرض است و فروش‌های همزمان هنگام ذخیره حفظ می‌شوند."); }
    static QString sku() { return QStringLiteral("SKU"); }
    static QString barcode() { return QStringLiteral("بارکد"); }
    static QString price() { return QStringLiteral("قیمت فروش *"); }
    static QString comparePrice() { return QStringLiteral("قیمت پیش از تخفیف"); }
    static QString compareHelp() { return QStringLiteral("اگر تخفیف دارید، قیمت قبلی را وارد کنید (باید بیشتر از قیمت فروش باشد)."); }
    static QString cost() { return QStringLiteral("قیمت خرید (فقط برای گزارش‌ها)"); }
    static QString stock() { return QStringLiteral("موجودی"); }
    static QString scan() { return QStringLiteral("اسکن"); }
    // The shipping step and the search-engine step.
    static QString digitalShippingNote() { return QStringLiteral("کالای دیجیتال ارسال فیزیکی ندارد؛ وزن و ابعاد لازم نیست."); }
    static QString weight() { return QStringLiteral("وزن"); }
    static QString grams() { return QStringLiteral("گرم"); }
    static QString length() { return QStringLiteral("طول"); }
    static QString width() { return QStringLiteral("عرض"); }
    static QString height() { return QStringLiteral("ارتفاع"); }
    static QString millimetres() { return QStringLiteral("mm"); }
    static QString minQty() { return QStringLiteral("حداقل سفارش"); }
    static QString maxQty() { return QStringLiteral("حداکثر سفارش"); }
    static QString preparationDays() { return QStringLiteral("زمان آماده‌سازی"); }
    static QString days() { return QStringLiteral("روز"); }
    static QString warranty() { return QStringLiteral("گارانتی"); }
    static QString countryOfOrigin() { return QStringLiteral("کشور سازنده"); }
    static QString suggestions() { return QStringLiteral("پیشنهادها"); }
    static QString gtin() { return QStringLiteral("GTIN / کد جهانی کالا"); }
    static QString slug() { return QStringLiteral("نامک (slug)"); }
    static QString slugHelp() { return QStringLiteral("خالی بگذارید تا از نام محصول ساخته شود."); }
    static QString metaTitle() { return QStringLiteral("عنوان سئو"); }
    static QString metaDescription() { return QStringLiteral("توضیح سئو"); }
    static QString publicationTitle() { return QStringLiteral("وضعیت انتشار"); }
    static QString reviewNote() { return QStringLiteral("تغییر محتوای محصول منتشرشده (نام، تصاویر، توضیحات و…) آن را دوباره به صف بررسی می‌برد؛ قیمت و موجودی بلافاصله اعمال می‌شوند."); }
    static QString allowReviews() { return QStringLiteral("امکان ثبت دیدگاه"); }
};

class EditorScreenTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EditorScreenTexts)
    QML_SINGLETON
#define EDITOR_SCREEN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return EditorScreenTexts::name(); } \
private:
    EDITOR_SCREEN_TEXT(viewOnSite)
    EDITOR_SCREEN_TEXT(offerTitle)
    EDITOR_SCREEN_TEXT(offerMessage)
    EDITOR_SCREEN_TEXT(offerAction)
    EDITOR_SCREEN_TEXT(notEditable)
    EDITOR_SCREEN_TEXT(rejectionPrefix)
    EDITOR_SCREEN_TEXT(nextPrefix)
    EDITOR_SCREEN_TEXT(draftDiscard)
    EDITOR_SCREEN_TEXT(draftRestore)
    EDITOR_SCREEN_TEXT(stepComingSoon)
    EDITOR_SCREEN_TEXT(name)
    EDITOR_SCREEN_TEXT(nameEn)
    EDITOR_SCREEN_TEXT(category)
    EDITOR_SCREEN_TEXT(extraCategories)
    EDITOR_SCREEN_TEXT(brand)
    EDITOR_SCREEN_TEXT(brandRequest)
    EDITOR_SCREEN_TEXT(tags)
    EDITOR_SCREEN_TEXT(summary)
    EDITOR_SCREEN_TEXT(highlightsTitle)
    EDITOR_SCREEN_TEXT(highlightsSubtitle)
    EDITOR_SCREEN_TEXT(highlightItem)
    EDITOR_SCREEN_TEXT(addHighlight)
    EDITOR_SCREEN_TEXT(descriptionTitle)
    EDITOR_SCREEN_TEXT(descriptionFull)
    EDITOR_SCREEN_TEXT(descriptionHelper)
    EDITOR_SCREEN_TEXT(backToHtml)
    EDITOR_SCREEN_TEXT(preview)
    EDITOR_SCREEN_TEXT(editAsText)
    EDITOR_SCREEN_TEXT(editAsTextNote)
    EDITOR_SCREEN_TEXT(typeSimple)
    EDITOR_SCREEN_TEXT(typeVariable)
    EDITOR_SCREEN_TEXT(variantStockNote)
    EDITOR_SCREEN_TEXT(sku)
    EDITOR_SCREEN_TEXT(barcode)
    EDITOR_SCREEN_TEXT(price)
    EDITOR_SCREEN_TEXT(comparePrice)
    EDITOR_SCREEN_TEXT(compareHelp)
    EDITOR_SCREEN_TEXT(cost)
    EDITOR_SCREEN_TEXT(stock)
    EDITOR_SCREEN_TEXT(scan)
    EDITOR_SCREEN_TEXT(digitalShippingNote)
    EDITOR_SCREEN_TEXT(weight)
    EDITOR_SCREEN_TEXT(grams)
    EDITOR_SCREEN_TEXT(length)
    EDITOR_SCREEN_TEXT(width)
    EDITOR_SCREEN_TEXT(height)
    EDITOR_SCREEN_TEXT(millimetres)
    EDITOR_SCREEN_TEXT(minQty)
    EDITOR_SCREEN_TEXT(maxQty)
    EDITOR_SCREEN_TEXT(preparationDays)
    EDITOR_SCREEN_TEXT(days)
    EDITOR_SCREEN_TEXT(warranty)
    EDITOR_SCREEN_TEXT(countryOfOrigin)
    EDITOR_SCREEN_TEXT(suggestions)
    EDITOR_SCREEN_TEXT(gtin)
    EDITOR_SCREEN_TEXT(slug)
    EDITOR_SCREEN_TEXT(slugHelp)
    EDITOR_SCREEN_TEXT(metaTitle)
    EDITOR_SCREEN_TEXT(metaDescription)
    EDITOR_SCREEN_TEXT(publicationTitle)
    EDITOR_SCREEN_TEXT(reviewNote)
    EDITOR_SCREEN_TEXT(allowReviews)
#undef EDITOR_SCREEN_TEXT
public:
    using QObject::QObject;
};
