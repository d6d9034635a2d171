/*
 * Builds the user texts of the digital step in two layers: a plain struct that C++ calls directly,
 * and a QML singleton that forwards to it. Texts that need a limit or a file name take it as an
 * argument and stay on the C++ side, where the step's body fills them in.
 */
#pragma once
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the digital files step: the switch, the file rows, the upload
// line and button, the note with the limit, and the toasts.
struct DigitalStepTexts {
    // The switch.
    static QString switchTitle() { return QStringLiteral("محصول دیجیتال است"); }
    static QString switchSubtitle()
    {
        return QStringLiteral("خریدار پس از پرداخت فایل‌ها را دانلود می‌کند؛ موجودی و ارسال ندارد.");
    }
    // A file row.
    static QString noFile() { return QStringLiteral("بدون فایل"); }
    static QString separator() { return QStringLiteral(" · "); }
    static QString removeFile() { return QStringLiteral("حذف فایل"); }
    static QString displayName() { return QStringLiteral("نام نمایشی"); }
    static QString downloadLimit() { return QStringLiteral("سقف دانلود"); }
    // An emptied field reaches the row as no download limit, which is the state this help
    // describes.
    static QString downloadLimitHelp() { return QStringLiteral("خالی = نامحدود"); }
    // Uploading.
    static QString uploading(const QString &name) { return QStringLiteral("در حال بارگذاری ") + name; }
    static QString upload() { return QStringLiteral("بارگذاری فایل"); }
    static QString note(qint64 limitMb)
    {
        return QStringLiteral("حداکثر ") + Persian::formatNumber(limitMb)
            + QStringLiteral(" مگابایت. فایل‌ها خصوصی نگهداری می‌شوند؛ اسکریپت، HTML، SVG و فایل‌های اجرایی پذیرفته نمی‌شوند.");
    }
    // Toasts.
    static QString pickFailed() { return QStringLiteral("انتخاب فایل ممکن نشد."); }
    static QString tooLarge(qint64 limitMb)
    {
        return QStringLiteral("حجم فایل بیش از ") + Persian::formatNumber(limitMb) + QStringLiteral(" مگابایت است.");
    }
};

// The macro gives a text a constant property and a getter of the same name, so it suits texts
// without arguments only. Its expansion ends in "private:", hence the "public:" needed again
// before the inherited constructors.
class DigitalStepTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DigitalStepTexts)
    QML_SINGLETON
#define DIGITAL_STEP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return DigitalStepTexts::name(); } \
private:
    DIGITAL_STEP_TEXT(switchTitle)
    DIGITAL_STEP_TEXT(switchSubtitle)
    DIGITAL_STEP_TEXT(noFile)
    DIGITAL_STEP_TEXT(separator)
    DIGITAL_STEP_TEXT(removeFile)
    DIGITAL_STEP_TEXT(displayName)
    DIGITAL_STEP_TEXT(downloadLimit)
    DIGITAL_STEP_TEXT(downloadLimitHelp)
    DIGITAL_STEP_TEXT(upload)
#undef DIGITAL_STEP_TEXT
public:
    using QObject::QObject;
};
