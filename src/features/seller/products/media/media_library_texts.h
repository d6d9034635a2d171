#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the shop's media library (the grid, the upload line, the
// confirm button and the details sheet), for the screen and the tests.
struct MediaLibraryTexts {
    static QString browseTitle() { return QStringLiteral("کتابخانهٔ تصاویر"); }
    static QString pickTitle() { return QStringLiteral("انتخاب تصویر"); }
    static QString searchHint() { return QStringLiteral("جستجوی نام تصویر…"); }
    static QString upload() { return QStringLiteral("بارگذاری"); }
    static QString emptyTitle() { return QStringLiteral("کتابخانه خالی است"); }
    static QString emptyMessage() { return QStringLiteral("تصاویر محصولات را بارگذاری کنید تا اینجا نمایش داده شوند."); }
    static QString emptyAction() { return QStringLiteral("بارگذاری تصویر"); }
    // "در حال بارگذاری ۲ از ۳": the file on its way (from 1) of all, Persian digits.
    static QString uploading(int position, int count);
    // "افزودن ۲ تصویر", Persian digits.
    static QString confirm(int count);

    // The details sheet.
    static QString untitled() { return QStringLiteral("تصویر"); }
    static QString dimensions() { return QStringLiteral("ابعاد"); }
    static QString size() { return QStringLiteral("حجم"); }
    static QString type() { return QStringLiteral("نوع"); }
    static QString alt() { return QStringLiteral("متن جایگزین"); }
    static QString uploaded() { return QStringLiteral("بارگذاری"); }
    static QString processingNote() { return QStringLiteral("نسخه‌های کوچک‌تر این تصویر در حال ساخت است."); }
};

class MediaLibraryTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaLibraryTexts)
    QML_SINGLETON
#define MEDIA_LIBRARY_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return MediaLibraryTexts::name(); } \
private:
    MEDIA_LIBRARY_TEXT(searchHint)
    MEDIA_LIBRARY_TEXT(upload)
    MEDIA_LIBRARY_TEXT(emptyTitle)
    MEDIA_LIBRARY_TEXT(emptyMessage)
    MEDIA_LIBRARY_TEXT(emptyAction)
#undef MEDIA_LIBRARY_TEXT
public:
    using QObject::QObject;
};
