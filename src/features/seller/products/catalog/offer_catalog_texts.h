#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the catalogue search and of the offer form, for the screens and
// the tests.
struct SpCatalogTexts {
    // The catalogue search.
    static QString title() { return QStringLiteral("فروش کالای موجود"); }
    static QString subtitle() { return QStringLiteral("روی کالاهای موجود در سایت پیشنهاد فروش ثبت کنید"); }
    static QString offersOff() { return QStringLiteral("امکان ثبت پیشنهاد روی کالاهای موجود برای غرفهٔ شما فعال نیست."); }
    static QString searchHint() { return QStringLiteral("نام، نام انگلیسی، GTIN یا SKU…"); }
    static QString allBrands() { return QStringLiteral("همهٔ برندها"); }
    static QString allCategories() { return QStringLiteral("همهٔ دسته‌ها"); }
    static QString emptyTitle() { return QStringLiteral("کالایی یافت نشد"); }
    static QString emptyMessage() { return QStringLiteral("نام کالا یا کد GTIN آن را جستجو کنید."); }
    // "از ۱۲٬۰۰۰ تومان": the lowest price among the sellers.
    static QString fromPrice(const QString &toman) { return QStringLiteral("از ") + toman; }
    // "۳ فروشنده", "۲ تنوع", Persian digits.
    static QString sellers(qint64 count);
    static QString variants(qint64 count);
    static QString myOffer(const QString &status) { return QStringLiteral("پیشنهاد من · ") + status; }

    // The offer form.
    static QString offerTitle() { return QStringLiteral("پیشنهاد فروش"); }
    static QString newOfferTitle() { return QStringLiteral("ثبت پیشنهاد فروش"); }
    static QString editOfferTitle() { return QStringLiteral("ویرایش پیشنهاد"); }
    static QString submitNew() { return QStringLiteral("ثبت پیشنهاد"); }
    static QString submitEdit() { return QStringLiteral("ذخیرهٔ پیشنهاد"); }
    static QString yourOffer(const QString &status) { return QStringLiteral("پیشنهاد شما: ") + status; }
    static QString approvalNote() { return QStringLiteral("پیشنهاد جدید پس از تأیید مدیر سایت منتشر می‌شود."); }
    static QString activeTitle() { return QStringLiteral("پیشنهاد فعال است"); }
    static QString activeSubtitle() { return QStringLiteral("با غیرفعال کردن، پیشنهاد متوقف (پیش‌نویس) می‌شود."); }
    static QString warehouseField() { return QStringLiteral("انبار موجودی"); }
    static QString preparation() { return QStringLiteral("زمان آماده‌سازی"); }
    static QString days() { return QStringLiteral("روز"); }
    static QString preparationNote() { return QStringLiteral("خالی = پیش‌فرض غرفه (۰ تا ۶۰)"); }
    static QString warranty() { return QStringLiteral("گارانتی"); }
    static QString variantsTitle() { return QStringLiteral("تنوع‌ها"); }
    static QString variantsNote() { return QStringLiteral("قیمت هر تنوع فعال حداقل ۱٬۰۰۰ تومان است."); }
    static QString variantFallback() { return QStringLiteral("تنوع"); }
    static QString sitePrice(const QString &toman) { return QStringLiteral("قیمت فعلی سایت: ") + toman; }
    static QString yourPrice() { return QStringLiteral("قیمت شما"); }
    static QString beforeDiscount() { return QStringLiteral("پیش از تخفیف"); }
    static QString stockHere() { return QStringLiteral("موجودی در این انبار"); }
    // "رزرو: ۲", Persian digits.
    static QString reserved(qint64 count);
    static QString warehouseSheet() { return QStringLiteral("انبار"); }
    static QString defaultWarehouse() { return QStringLiteral("انبار پیش‌فرض"); }
    static QString changeWarehouseTitle() { return QStringLiteral("تغییر انبار"); }
    static QString changeWarehouseMessage()
    {
        return QStringLiteral("موجودی‌ها برای انبار دیگر بارگذاری می‌شوند و تغییرات ذخیره‌نشده از بین می‌روند.");
    }
    static QString proceed() { return QStringLiteral("ادامه"); }
    static QString created() { return QStringLiteral("پیشنهاد شما ثبت شد."); }
    static QString updated() { return QStringLiteral("پیشنهاد به‌روز شد."); }
};

class SpCatalogTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpCatalogTexts)
    QML_SINGLETON
#define CATALOG_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SpCatalogTexts::name(); } \
private:
    CATALOG_TEXT(title)
    CATALOG_TEXT(subtitle)
    CATALOG_TEXT(offersOff)
    CATALOG_TEXT(searchHint)
    CATALOG_TEXT(emptyTitle)
    CATALOG_TEXT(emptyMessage)
    CATALOG_TEXT(approvalNote)
    CATALOG_TEXT(activeTitle)
    CATALOG_TEXT(activeSubtitle)
    CATALOG_TEXT(warehouseField)
    CATALOG_TEXT(preparation)
    CATALOG_TEXT(days)
    CATALOG_TEXT(preparationNote)
    CATALOG_TEXT(warranty)
    CATALOG_TEXT(variantsTitle)
    CATALOG_TEXT(variantsNote)
    CATALOG_TEXT(yourPrice)
    CATALOG_TEXT(beforeDiscount)
    CATALOG_TEXT(stockHere)
#undef CATALOG_TEXT
public:
    using QObject::QObject;
};
