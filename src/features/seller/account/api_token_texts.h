/*
 * Keeps the wording of the API tokens page in one place and offers it to both C++ and QML.
 * ApiTokenTexts holds the strings as static functions that need no object, and ApiTokenTextsQml is
 * a QML singleton whose macro turns a listed function into a constant property of the same name.
 * The property getter forwards to the struct, so a wording changes in one place. A new text needs
 * a function in the struct and, for QML to see it, a line in the macro list.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the API tokens page, for the screen and the tests.
struct ApiTokenTexts {
    static QString title() { return QStringLiteral("توکن‌های API"); }
    static QString newToken() { return QStringLiteral("توکن جدید"); }
    static QString baseUrl() { return QStringLiteral("آدرس پایه"); }
    static QString rateLimit() { return QStringLiteral("سقف درخواست"); }
    // The leading blank is part of the text because it follows a number: "60" plus this reads as
    // 60 per minute. days() works the same way.
    static QString perMinute() { return QStringLiteral(" در دقیقه"); }
    static QString maxTokens() { return QStringLiteral("حداکثر توکن"); }
    static QString disabled() { return QStringLiteral("API فروشندگان برای این فروشگاه فعال نیست."); }
    static QString empty() { return QStringLiteral("هنوز توکنی ساخته نشده است."); }
    static QString active() { return QStringLiteral("فعال"); }
    // The state of a token in the list, as opposed to revoked(), which reports that the revoking
    // has just been done.
    static QString revokedState() { return QStringLiteral("باطل"); }
    // This and the other labels ending in a colon keep a trailing blank, so a value can be
    // appended directly.
    static QString creator() { return QStringLiteral("سازنده: "); }
    static QString created() { return QStringLiteral("ساخت: "); }
    static QString lastUsed() { return QStringLiteral("آخرین استفاده: "); }
    static QString neverUsed() { return QStringLiteral("استفاده نشده"); }
    static QString expires() { return QStringLiteral("انقضا: "); }
    static QString noExpiry() { return QStringLiteral("بدون انقضا"); }
    static QString days() { return QStringLiteral(" روز"); }
    static QString revoke() { return QStringLiteral("باطل کردن"); }
    static QString revokeConfirm() { return QStringLiteral("باطل کن"); }
    static QString revokeMessage() { return QStringLiteral("نرم‌افزارهایی که از این توکن استفاده می‌کنند دیگر به API دسترسی ندارند."); }
    static QString revoked() { return QStringLiteral("توکن باطل شد."); }
    static QString nameLabel() { return QStringLiteral("نام (مثلاً نرم‌افزار انبار)"); }
    static QString abilitiesHeading() { return QStringLiteral("دسترسی‌ها"); }
    static QString validity() { return QStringLiteral("اعتبار"); }
    static QString createButton() { return QStringLiteral("ساخت توکن"); }
    static QString nameAndAbility() { return QStringLiteral("نام و حداقل یک دسترسی لازم است."); }
    static QString copyBase() { return QStringLiteral("کپی آدرس پایه"); }
    // Puts the name between guillemets unchanged. As it takes an argument it can't be a constant
    // property, so it is absent from the QML list, like secretTitle().
    static QString revokeTitle(const QString &name) { return QStringLiteral("باطل کردن «") + name + QStringLiteral("»؟"); }
    static QString secretTitle(const QString &name) { return QStringLiteral("توکن «") + name + QStringLiteral("»"); }
};

class ApiTokenTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ApiTokenTexts)
    QML_SINGLETON
#define API_TOKEN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ApiTokenTexts::name(); } \
private:
    API_TOKEN_TEXT(title)
    API_TOKEN_TEXT(newToken)
    API_TOKEN_TEXT(baseUrl)
    API_TOKEN_TEXT(rateLimit)
    API_TOKEN_TEXT(perMinute)
    API_TOKEN_TEXT(maxTokens)
    API_TOKEN_TEXT(disabled)
    API_TOKEN_TEXT(empty)
    API_TOKEN_TEXT(active)
    API_TOKEN_TEXT(revokedState)
    API_TOKEN_TEXT(creator)
    API_TOKEN_TEXT(created)
    API_TOKEN_TEXT(lastUsed)
    API_TOKEN_TEXT(neverUsed)
    API_TOKEN_TEXT(expires)
    API_TOKEN_TEXT(noExpiry)
    API_TOKEN_TEXT(days)
    API_TOKEN_TEXT(revoke)
    API_TOKEN_TEXT(revokeConfirm)
    API_TOKEN_TEXT(revokeMessage)
    API_TOKEN_TEXT(revoked)
    API_TOKEN_TEXT(nameLabel)
    API_TOKEN_TEXT(abilitiesHeading)
    API_TOKEN_TEXT(validity)
    API_TOKEN_TEXT(createButton)
    API_TOKEN_TEXT(nameAndAbility)
    API_TOKEN_TEXT(copyBase)
#undef API_TOKEN_TEXT
public:
    using QObject::QObject;
};
