/*
 * Holds the Persian wording of the brand authorisation feature in one struct of static functions,
 * which C++ code calls directly. A QML singleton exposes a selection of them as constant
 * properties by forwarding to the same functions, so both sides show identical words.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the brand authorisations page, its tiles and the request sheet,
// for the screens and the tests.
struct BrandAuthTexts {
    static QString title() { return QStringLiteral("مجوز برندها"); }
    static QString requestAction() { return QStringLiteral("درخواست مجوز"); }
    // The five tab labels are paired with their status keys in BrandAuthRules::tabs().
    static QString tabAll() { return QStringLiteral("همه"); }
    static QString tabPending() { return QStringLiteral("در انتظار"); }
    static QString tabApproved() { return QStringLiteral("تأییدشده"); }
    static QString tabRejected() { return QStringLiteral("ردشده"); }
    static QString tabRevoked() { return QStringLiteral("لغوشده"); }
    static QString emptyTitle() { return QStringLiteral("درخواستی ثبت نشده است"); }
    static QString emptyMessage()
    {
        return QStringLiteral("برای فروش برخی برندها باید مدرک نمایندگی یا مجوز فروش ارسال کنید.");
    }
    // Shown as a toast, in place of the sheet, when the loaded options contain no brand to ask
    // for.
    static QString noBrands() { return QStringLiteral("برندی برای درخواست مجوز وجود ندارد."); }
    static QString sheetTitle() { return QStringLiteral("درخواست مجوز برند"); }
    static QString requested() { return QStringLiteral("درخواست شما ثبت شد."); }
    // Serves both as the heading of the confirm sheet and as the label of its confirm button.
    static QString withdrawTitle() { return QStringLiteral("انصراف از درخواست"); }
    // "درخواست مجوز «name» حذف می‌شود."
    static QString withdrawMessage(const QString &brand)
    {
        // The brand name goes between the guillemets unchanged; an empty name would leave them
        // empty.
        return QStringLiteral("درخواست مجوز «") + brand + QStringLiteral("» حذف می‌شود.");
    }
    static QString withdrawn() { return QStringLiteral("درخواست حذف شد."); }

    // The tile.
    static QString yourNote() { return QStringLiteral("توضیح شما"); }
    static QString reviewerNote() { return QStringLiteral("نظر مدیر"); }
    static QString validUntil() { return QStringLiteral("اعتبار تا"); }
    static QString created() { return QStringLiteral("ثبت"); }
    static QString expiredNote() { return QStringLiteral("این مجوز منقضی شده است؛ درخواست جدید ثبت کنید."); }
    // Also stands in as the name of a document that came without one; see BrandAuthRules::row().
    static QString document() { return QStringLiteral("مدرک"); }
    static QString withdraw() { return QStringLiteral("انصراف"); }
    static QString documentOpenFailed() { return QStringLiteral("باز کردن مدرک ممکن نشد."); }

    // The request sheet.
    static QString brand() { return QStringLiteral("برند"); }
    static QString pickImage() { return QStringLiteral("تصویر مدرک"); }
    static QString pickPdf() { return QStringLiteral("فایل PDF"); }
    static QString note() { return QStringLiteral("توضیح (اختیاری)"); }
    static QString limits() { return QStringLiteral("JPG، PNG، WebP یا PDF تا ۲۰ مگابایت. مدرک خصوصی نگهداری می‌شود."); }
    static QString submit() { return QStringLiteral("ارسال درخواست"); }
    // The warning given by submitTask() when either the brand or the document is still lacking.
    static QString chooseBoth() { return QStringLiteral("برند و مدرک را انتخاب کنید."); }
    static QString imagePickFailed() { return QStringLiteral("انتخاب تصویر ممکن نشد."); }
    static QString filePickFailed() { return QStringLiteral("انتخاب فایل ممکن نشد."); }
};

// The macro writes a property and its getter under the same name. The getter must qualify its call
// with BrandAuthTexts, or it would call itself. withdrawMessage() takes an argument and so cannot
// be a property; the texts not listed here, such as the tab labels and toasts, are reached from
// C++. A new text needed in QML has to be added to the list as well.
class BrandAuthTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandAuthTexts)
    QML_SINGLETON
#define BRAND_AUTH_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return BrandAuthTexts::name(); } \
private:
    BRAND_AUTH_TEXT(title)
    BRAND_AUTH_TEXT(requestAction)
    BRAND_AUTH_TEXT(emptyTitle)
    BRAND_AUTH_TEXT(emptyMessage)
    BRAND_AUTH_TEXT(yourNote)
    BRAND_AUTH_TEXT(reviewerNote)
    BRAND_AUTH_TEXT(validUntil)
    BRAND_AUTH_TEXT(created)
    BRAND_AUTH_TEXT(expiredNote)
    BRAND_AUTH_TEXT(document)
    BRAND_AUTH_TEXT(withdraw)
    BRAND_AUTH_TEXT(brand)
    BRAND_AUTH_TEXT(pickImage)
    BRAND_AUTH_TEXT(pickPdf)
    BRAND_AUTH_TEXT(note)
    BRAND_AUTH_TEXT(limits)
    BRAND_AUTH_TEXT(submit)
#undef BRAND_AUTH_TEXT
public:
    using QObject::QObject;
};
