/*
 * Keeps the search screen's texts in one struct of static functions that C++ calls directly, and
 * mirrors the ones without arguments as constant properties of a QML singleton. A macro generates
 * each property by calling the static function of the same name, so a new text needs both the
 * function and a macro line.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Persian texts of the search screen.
struct SearchTexts {
    static QString fieldHint() { return QStringLiteral("نام کالا، برند یا دسته…"); }
    static QString inviteTitle() { return QStringLiteral("دنبال چه چیزی می‌گردید؟"); }
    static QString inviteMessage() { return QStringLiteral("نام کالا، برند یا دسته‌بندی را بنویسید."); }
    static QString recentTitle() { return QStringLiteral("جستجوهای اخیر"); }
    static QString clearRecent() { return QStringLiteral("پاک کردن"); }
    // Takes an argument, so it cannot be a constant property; QML gets the finished text through
    // ProductSearch, as it does for allResults().
    static QString searchFor(const QString &q) { return QStringLiteral("جستجوی «") + q + QStringLiteral("»"); }
    static QString noSuggestions() { return QStringLiteral("نتیجه‌ای در پیشنهادها نبود؛ برای جستجوی کامل بزنید."); }
    static QString allResults(const QString &q) { return QStringLiteral("نمایش همه نتایج «") + q + QStringLiteral("»"); }
    static QString categoriesHeading() { return QStringLiteral("دسته‌بندی‌ها"); }
    static QString productsHeading() { return QStringLiteral("کالاها"); }
    // Also passed to Persian::count() as the noun after the number of results.
    static QString itemsNoun() { return QStringLiteral("کالا"); }
};

// The same texts for QML.
class SearchTextsForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchTexts)
    QML_SINGLETON
#define KELVARO_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SearchTexts::name(); } \
private:
    KELVARO_TEXT(fieldHint)
    KELVARO_TEXT(inviteTitle)
    KELVARO_TEXT(inviteMessage)
    KELVARO_TEXT(recentTitle)
    KELVARO_TEXT(clearRecent)
    KELVARO_TEXT(noSuggestions)
    KELVARO_TEXT(categoriesHeading)
    KELVARO_TEXT(productsHeading)
    KELVARO_TEXT(itemsNoun)
#undef KELVARO_TEXT
public:
    using QObject::QObject;
};
