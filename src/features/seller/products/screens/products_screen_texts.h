#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the seller's products tab, for the screen and the tests.
struct ProductsScreenTexts {
    static QString searchHint() { return QStringLiteral("جستجوی نام یا کد کالا…"); }
    static QString filter() { return QStringLiteral("فیلتر"); }
    static QString tools() { return QStringLiteral("ابزارها"); }
    static QString catalog() { return QStringLiteral("فروش کالای موجود"); }
    static QString importExport() { return QStringLiteral("ورود و خروج گروهی"); }
    static QString brandAuthorizations() { return QStringLiteral("مجوز برندها"); }
    static QString media() { return QStringLiteral("کتابخانهٔ تصاویر"); }
    static QString inventory() { return QStringLiteral("انبار و موجودی"); }

    static QString newProduct() { return QStringLiteral("محصول جدید"); }
    static QString planFull() { return QStringLiteral("سقف تعداد محصولات پلن شما پر شده است."); }
    static QString upgrade() { return QStringLiteral("ارتقا"); }

    static QString cancelSelection() { return QStringLiteral("لغو انتخاب"); }
    // Follows the number of selected products.
    static QString selectedSuffix() { return QStringLiteral(" انتخاب‌شده"); }
    static QString bulkPrice() { return QStringLiteral("تغییر قیمت"); }
    static QString bulkStock() { return QStringLiteral("تغییر موجودی"); }
    static QString remove() { return QStringLiteral("حذف"); }

    static QString emptyTitle() { return QStringLiteral("محصولی یافت نشد"); }
    static QString emptyMessage() { return QStringLiteral("با دکمهٔ «محصول جدید» اولین محصول را ثبت کنید."); }

    static QString notEditable() { return QStringLiteral("این محصول در وضعیت فعلی قابل ویرایش نیست."); }
    static QString copyMade() { return QStringLiteral("نسخهٔ پیش‌نویس ساخته شد."); }
    static QString deleteTitle(const QString &name) { return QStringLiteral("حذف «") + name + QStringLiteral("»"); }
    static QString deleteOffer() { return QStringLiteral("پیشنهاد فروش شما روی این کالا حذف می‌شود."); }
    static QString deleteProduct() { return QStringLiteral("محصول حذف می‌شود."); }
    static QString deleted() { return QStringLiteral("حذف شد."); }
};

class ProductsScreenTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductsScreenTexts)
    QML_SINGLETON
#define PRODUCTS_SCREEN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ProductsScreenTexts::name(); } \
private:
    PRODUCTS_SCREEN_TEXT(searchHint)
    PRODUCTS_SCREEN_TEXT(filter)
    PRODUCTS_SCREEN_TEXT(tools)
    PRODUCTS_SCREEN_TEXT(newProduct)
    PRODUCTS_SCREEN_TEXT(cancelSelection)
    PRODUCTS_SCREEN_TEXT(bulkPrice)
    PRODUCTS_SCREEN_TEXT(bulkStock)
    PRODUCTS_SCREEN_TEXT(remove)
    PRODUCTS_SCREEN_TEXT(emptyTitle)
    PRODUCTS_SCREEN_TEXT(emptyMessage)
#undef PRODUCTS_SCREEN_TEXT
public:
    using QObject::QObject;
};
