/*
 * Builds the Persian wording of the images step. ImagesStepTexts keeps it in static functions that
 * C++ code such as the gallery rules calls directly, and ImagesStepTextsQml forwards a part of the
 * same functions to QML, so each wording is written once. Neither type holds state; texts with a
 * count, a limit or a name are put together on each call.
 */
#pragma once
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the images step: the hint with the count, the buttons, a tile's
// moves and caption, the menu, the tie picker, the video field and the toasts.
struct ImagesStepTexts {
    static QString hint(qint64 count, qint64 max)
    {
        // The literal ends with an opening bracket that the last character closes, so the two have
        // to change together.
        return QStringLiteral("تصویر ستاره‌دار تصویر اصلی محصول است. ترتیب را با فلش‌ها تغییر دهید؛ برای دیدن بزرگ عکس روی آن "
                              "بزنید و برای گزینه‌ها انگشت را روی آن نگه دارید. (")
            + Persian::formatNumber(count) + QStringLiteral(" از ") + Persian::formatNumber(max) + u')';
    }
    static QString upload() { return QStringLiteral("بارگذاری"); }
    static QString fromLibrary() { return QStringLiteral("از کتابخانه"); }
    // A tile.
    static QString previous() { return QStringLiteral("قبلی"); }
    static QString next() { return QStringLiteral("بعدی"); }
    // Formats the number as given; a caller holding a zero-based index has to add 1 itself.
    static QString position(qint64 position) { return Persian::formatNumber(position); }
    static QString tieCaption(const QString &name) { return QStringLiteral("رنگ: ") + name; }
    static QString options() { return QStringLiteral("گزینه‌ها"); }
    // What a screen reader says for a tile: "تصویر ۲".
    static QString picture(const QString &position) { return QStringLiteral("تصویر ") + position; }
    static QString uploading() { return QStringLiteral("در حال بارگذاری"); }
    // The menu of a picture.
    static QString makeCover() { return QStringLiteral("تصویر اصلی"); }
    static QString alt() { return QStringLiteral("متن جایگزین"); }
    static QString tie() { return QStringLiteral("اتصال به رنگ"); }
    static QString remove() { return QStringLiteral("حذف"); }
    // The tie picker.
    static QString tieTitle() { return QStringLiteral("اتصال به مقدار ویژگی"); }
    static QString noTie() { return QStringLiteral("بدون اتصال"); }
    // Uses QString::number rather than Persian::formatNumber, so id 17 reads "#17".
    static QString unknownValue(qint64 id) { return u'#' + QString::number(id); }
    // The video.
    static QString videoTitle() { return QStringLiteral("ویدیو"); }
    static QString videoLabel() { return QStringLiteral("نشانی ویدیو (آپارات / یوتیوب / فایل)"); }
    // Toasts.
    static QString galleryFull(qint64 max)
    {
        return QStringLiteral("حداکثر ") + Persian::formatNumber(max) + QStringLiteral(" تصویر مجاز است.");
    }
    // The name and the limit fit what planImageUploads works with: an entry of its tooLarge list
    // and the same limitMb.
    static QString tooLarge(const QString &name, qint64 limitMb)
    {
        return QStringLiteral("حجم «") + name + QStringLiteral("» بیش از ") + Persian::formatNumber(limitMb)
            + QStringLiteral(" مگابایت است.");
    }
};

// QML sees this singleton under the name ImagesStepTexts. The macro makes one constant property
// per text and works only for functions without arguments; a new text for QML needs its own line
// here. Each use ends in a private section, hence the public label after the list.
class ImagesStepTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImagesStepTexts)
    QML_SINGLETON
#define IMAGES_STEP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ImagesStepTexts::name(); } \
private:
    IMAGES_STEP_TEXT(upload)
    IMAGES_STEP_TEXT(fromLibrary)
    IMAGES_STEP_TEXT(previous)
    IMAGES_STEP_TEXT(next)
    IMAGES_STEP_TEXT(options)
    IMAGES_STEP_TEXT(uploading)
    IMAGES_STEP_TEXT(videoTitle)
    IMAGES_STEP_TEXT(videoLabel)
#undef IMAGES_STEP_TEXT
public:
    // Takes an argument, so it is a method and not a property. The position is text already, and
    // its digits are shown as the caller formatted them.
    Q_INVOKABLE QString picture(const QString &position) const { return ImagesStepTexts::picture(position); }
    using QObject::QObject;
};
