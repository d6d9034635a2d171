#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the document page, in one place for the screen and the tests.
struct PdfTexts {
    static QString displayFailed() { return QStringLiteral("نمایش فایل PDF انجام نشد."); }
    static QString print() { return QStringLiteral("چاپ"); }
    static QString share() { return QStringLiteral("ذخیره و اشتراک‌گذاری"); }
    static QString saved() { return QStringLiteral("فایل ذخیره شد و نشانی آن در حافظه رونوشت شد."); }
    static QString close() { return QStringLiteral("بستن"); }
    // "صفحهٔ ۲ از ۵", the label of one shown page.
    static QString pageLabel(int page, int count);
    // The gallery's samples.
    static QString samplesTitle() { return QStringLiteral("اسناد چاپی"); }
    static QString samplesSubtitle() { return QStringLiteral("نمونه‌های سرور آزمایشی در پیش‌نمایش PDF"); }
};

class PdfTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PdfTexts)
    QML_SINGLETON
#define KELVARO_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PdfTexts::name(); } \
private:
    KELVARO_TEXT(displayFailed)
    KELVARO_TEXT(print)
    KELVARO_TEXT(share)
    KELVARO_TEXT(saved)
    KELVARO_TEXT(close)
    KELVARO_TEXT(samplesTitle)
    KELVARO_TEXT(samplesSubtitle)
#undef KELVARO_TEXT
public:
    using QObject::QObject;
    Q_INVOKABLE QString pageLabel(int page, int count) const { return PdfTexts::pageLabel(page, count); }
};
