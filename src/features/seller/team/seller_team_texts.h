/*
 * Keeps the team page's Persian wordings in static functions and forwards some of them to QML as
 * constant properties of a singleton. The rest are for C++ code, which joins them with counts,
 * dates and names before QML sees them.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the team page, for the page and the tests.
struct SellerTeamTexts {
    static QString title() { return QStringLiteral("اعضای تیم"); }
    static QString whoManages()
    {
        return QStringLiteral("دعوت، ویرایش و حذف اعضا با صاحب فروشگاه یا عضوی است که دسترسی «تیم» دارد.");
    }
    static QString planWithoutTeam()
    {
        return QStringLiteral("مدیریت تیم در پلن فعلی فروشگاه فعال نیست. برای افزودن همکار، پلن خود را ارتقا دهید.");
    }
    static QString members() { return QStringLiteral("اعضا"); }
    // Follows a number in the member count line. It is the same word as active() but a separate
    // entry, so either can be reworded alone.
    static QString activeNoun() { return QStringLiteral("فعال"); }
    static QString invitedNoun() { return QStringLiteral("دعوت‌شده"); }
    static QString emptyTitle() { return QStringLiteral("عضوی ثبت نشده است"); }
    static QString emptyMessage() { return QStringLiteral("هنوز همکاری به فروشگاه اضافه نشده است."); }
    static QString rolesTitle() { return QStringLiteral("نقش‌ها و دسترسی‌ها"); }
    // Stands for a role whose ability list is empty, which means no restriction.
    static QString everySection() { return QStringLiteral("همهٔ بخش‌ها"); }
    static QString noName() { return QStringLiteral("بدون نام"); }
    static QString smsOn() { return QStringLiteral("اعلان پیامکی"); }

    static QString active() { return QStringLiteral("فعال"); }
    static QString invited() { return QStringLiteral("دعوت‌شده"); }
    static QString invitationExpired() { return QStringLiteral("دعوت منقضی"); }
    static QString disabled() { return QStringLiteral("غیرفعال"); }

    // The caller passes time or date text that is already formatted; these functions only put the
    // words before it.
    static QString lastActivity(const QString &when) { return QStringLiteral("آخرین فعالیت: ") + when; }
    static QString invitedOn(const QString &date) { return QStringLiteral("دعوت‌شده در ") + date; }
    static QString awaitingAcceptance() { return QStringLiteral("در انتظار پذیرش دعوت"); }
    static QString memberSince(const QString &date) { return QStringLiteral("عضو از ") + date; }
};

// TEAM_TEXT uses one name for the property, the getter and the struct's function, so renaming a
// text means changing both places. The access level is private after the last use, hence the
// public: that follows.
class SellerTeamTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerTeamTexts)
    QML_SINGLETON
#define TEAM_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return SellerTeamTexts::name(); } \
private:
    TEAM_TEXT(title)
    TEAM_TEXT(whoManages)
    TEAM_TEXT(planWithoutTeam)
    TEAM_TEXT(members)
    TEAM_TEXT(emptyTitle)
    TEAM_TEXT(emptyMessage)
    TEAM_TEXT(rolesTitle)
    TEAM_TEXT(smsOn)
#undef TEAM_TEXT
public:
    using QObject::QObject;
};
