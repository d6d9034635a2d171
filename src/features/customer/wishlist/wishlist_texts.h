/*
 * Keeps the wishlist's Persian wording in static functions and offers the same strings to QML
 * through a singleton that stores none of its own. WISHLIST_TEXT makes a constant property and a
 * getter that forwards to the struct's function of the same name, so a new text needs a function
 * in the struct and a macro line before QML can read it. The macro leaves the class in its private
 * part, which is why public is opened again after the list.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the wishlist, in one place for the screens and the tests.
struct WishlistTexts {
    static QString title() { return QStringLiteral("علاقه‌مندی‌ها"); }
    static QString guestTitle() { return QStringLiteral("برای دیدن علاقه‌مندی‌ها وارد شوید"); }
    static QString guestMessage() { return QStringLiteral("محصولات ذخیره‌شده در حساب کاربری شما نگه داشته می‌شوند."); }
    static QString guestAction() { return QStringLiteral("ورود یا ثبت‌نام"); }
    static QString clear() { return QStringLiteral("خالی کردن"); }
    static QString emptyTitle() { return QStringLiteral("هنوز چیزی ذخیره نکرده‌اید"); }
    static QString emptyMessage() { return QStringLiteral("با لمس آیکون قلب، محصولات را اینجا نگه دارید."); }
    static QString emptyAction() { return QStringLiteral("مشاهده محصولات"); }
    // "۳ محصول".
    static QString productCount(qint64 count);
    // This title and the message below belong together: the first asks whether to empty the list,
    // the second says that every saved product will be removed.
    static QString clearConfirmTitle() { return QStringLiteral("لیست علاقه‌مندی‌ها خالی شود؟"); }
    static QString clearConfirmMessage() { return QStringLiteral("همه محصولات ذخیره‌شده حذف می‌شوند."); }
    static QString heartRemove() { return QStringLiteral("حذف از علاقه‌مندی‌ها"); }
    static QString heartAdd() { return QStringLiteral("افزودن به علاقه‌مندی‌ها"); }
    static QString signInToSave() { return QStringLiteral("برای ذخیره در علاقه‌مندی‌ها وارد حساب شوید."); }
    static QString buy() { return QStringLiteral("خرید"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString outOfStock() { return QStringLiteral("ناموجود"); }
};

// The same texts for QML (WishlistTexts.title, WishlistTexts.productCount(3), ...).
class WishlistTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WishlistTexts)
    QML_SINGLETON
#define WISHLIST_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return WishlistTexts::name(); } \
private:
    WISHLIST_TEXT(title)
    WISHLIST_TEXT(guestTitle)
    WISHLIST_TEXT(guestMessage)
    WISHLIST_TEXT(guestAction)
    WISHLIST_TEXT(clear)
    WISHLIST_TEXT(emptyTitle)
    WISHLIST_TEXT(emptyMessage)
    WISHLIST_TEXT(emptyAction)
    WISHLIST_TEXT(clearConfirmTitle)
    WISHLIST_TEXT(clearConfirmMessage)
    WISHLIST_TEXT(heartRemove)
    WISHLIST_TEXT(heartAdd)
    WISHLIST_TEXT(signInToSave)
    WISHLIST_TEXT(buy)
    WISHLIST_TEXT(remove)
    WISHLIST_TEXT(outOfStock)
#undef WISHLIST_TEXT
public:
    using QObject::QObject;
    // Takes an argument, so it cannot be one of the macro's constant properties and is invoked as
    // a function instead.
    Q_INVOKABLE QString productCount(qint64 count) const { return WishlistTexts::productCount(count); }
};
