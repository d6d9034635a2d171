/*
 * Supplies the Persian wording of the import and export screens, partly as whole sentences and
 * partly as pieces that import_views.cpp joins with numbers and names. The pieces carry their own
 * spaces, so the joining code adds none around them. A QML singleton of the same name forwards the
 * texts that views show by themselves.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the bulk import and export screen and of an import's report,
// for the screens and the tests.
struct ImportTexts {
    static QString title() { return QStringLiteral("ورود و خروج گروهی"); }
    static QString exportCard() { return QStringLiteral("خروجی"); }
    static QString exportAction() { return QStringLiteral("خروجی CSV محصولات و تنوع‌ها"); }
    static QString templateAction() { return QStringLiteral("دانلود فایل نمونه"); }
    static QString importCard() { return QStringLiteral("ورود گروهی"); }
    // The five megabytes are wording only: ImportExportView::uploadFile passes the picked file on
    // without measuring it, so a changed limit needs this text changed by hand.
    static QString csvAction() { return QStringLiteral("بارگذاری CSV (حداکثر ۵ مگابایت)"); }
    static QString zipAction() { return QStringLiteral("بارگذاری ZIP تصاویر (نام فایل = SKU)"); }
    // The Latin column names and the SKU file name patterns are what the seller has to type, so
    // they must stay exactly as the import reads them when the sentence around them is reworded.
    static QString columnsNote()
    {
        return QStringLiteral(
            "ستون‌ها: product_id, variant_id, sku, name, variant, type, status, price, compare_price, stock, "
            "stock_delta, category_id, brand_id, short_description — مبالغ به تومان. stock موجودی انبار پیش‌فرض است و "
            "stock_delta تغییر نسبی. ردیف بدون شناسه با نام، قیمت و category_id یک محصول سادهٔ جدید (در انتظار تأیید) "
            "می‌سازد. در ZIP تصاویر، نام فایل SKU است (SKU-1001.jpg و تصاویر بعدی SKU-1001-2.jpg).");
    }
    static QString history() { return QStringLiteral("سابقهٔ ورودها"); }
    static QString empty() { return QStringLiteral("هنوز فایلی وارد نشده است"); }

    // Downloads: the save dialog's title, the names it suggests and the outcome.
    static QString saveTitle() { return QStringLiteral("ذخیرهٔ فایل"); }
    static QString templateName() { return QStringLiteral("products-template.csv"); }
    // Ends in a space because downloadFile appends the saved file's name.
    static QString saved() { return QStringLiteral("فایل ذخیره شد: "); }
    static QString emptyDownload() { return QStringLiteral("دریافت فایل ممکن نشد."); }
    static QString writeFailed() { return QStringLiteral("نوشتن فایل ممکن نشد."); }

    // Uploads.
    static QString pickFailed() { return QStringLiteral("انتخاب فایل ممکن نشد."); }
    // This text and the next are shown when the upload's answer brings no notice of its own.
    static QString queued() { return QStringLiteral("فایل در صف پردازش قرار گرفت."); }
    static QString processed() { return QStringLiteral("فایل پردازش شد."); }

    // The report.
    static QString reportTitle() { return QStringLiteral("گزارش ورود"); }
    static QString waiting() { return QStringLiteral("در صف پردازش · به‌روزرسانی خودکار"); }
    // Joined by ImportRules::summary with rowsAuto: 30 processed of 120 reads "۳۰ از ۱۲۰ ردیف" and
    // then the note on automatic refresh.
    static QString of() { return QStringLiteral(" از "); }
    static QString rowsAuto() { return QStringLiteral(" ردیف · به‌روزرسانی خودکار"); }
    static QString created() { return QStringLiteral("جدید"); }
    static QString updated() { return QStringLiteral("به‌روز"); }
    static QString errors() { return QStringLiteral("خطا"); }
    static QString registered() { return QStringLiteral("ثبت"); }
    static QString finishedAt() { return QStringLiteral("پایان"); }
    static QString rowReport() { return QStringLiteral("گزارش ردیف‌ها"); }
    static QString errorsOnly() { return QStringLiteral("فقط خطاها"); }
    static QString row() { return QStringLiteral("ردیف "); }
};

// Each IMPORT_TEXT line makes a constant property whose getter calls the struct's function of that
// name. The texts without a line, such as the save dialog's title, the toasts and the pieces of
// the progress line, are used from import_views.cpp, so QML doesn't need them. A new text that a
// view binds to needs its line here.
class ImportTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImportTexts)
    QML_SINGLETON
#define IMPORT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ImportTexts::name(); } \
private:
    IMPORT_TEXT(title)
    IMPORT_TEXT(exportCard)
    IMPORT_TEXT(exportAction)
    IMPORT_TEXT(templateAction)
    IMPORT_TEXT(importCard)
    IMPORT_TEXT(csvAction)
    IMPORT_TEXT(zipAction)
    IMPORT_TEXT(columnsNote)
    IMPORT_TEXT(history)
    IMPORT_TEXT(empty)
    IMPORT_TEXT(reportTitle)
    IMPORT_TEXT(created)
    IMPORT_TEXT(updated)
    IMPORT_TEXT(errors)
    IMPORT_TEXT(registered)
    IMPORT_TEXT(finishedAt)
    IMPORT_TEXT(rowReport)
    IMPORT_TEXT(errorsOnly)
    IMPORT_TEXT(row)
#undef IMPORT_TEXT
public:
    using QObject::QObject;
};
