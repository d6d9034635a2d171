/*
 * Holds the Persian wording of the team management screens as static functions that each build a
 * QString, so C++ code can call them without an object. The QML singleton at the end forwards some
 * of the functions without arguments as constant properties. Wording that needs a name, number or
 * time is finished in C++ and reaches the page inside row maps, sheet settings and toasts. Several
 * sentences are built from a shorter text here, so changing that one also changes them.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the team management page, its member rows and its sheets, for the
// page and the tests.
struct TeamManageTexts {
    static QString title() { return QStringLiteral("مدیریت تیم"); }
    static QString members() { return QStringLiteral("اعضا"); }
    // "اعضا (۳ از ۵)" with both numbers as given (already in Persian digits).
    static QString membersOf(const QString &count, const QString &max)
    {
        // Starts from members(), which TeamManageRules::heading also returns alone when there is
        // no limit, so both headings share one word. The spaces around the numbers belong to the
        // literals.
        return members() + QStringLiteral(" (") + count + QStringLiteral(" از ") + max + QStringLiteral(")");
    }
    static QString inviteButton() { return QStringLiteral("دعوت عضو"); }
    static QString planWithoutTeam() { return QStringLiteral("مدیریت تیم در پلن فعلی فروشگاه فعال نیست."); }
    static QString empty() { return QStringLiteral("هنوز عضوی دعوت نشده است."); }
    static QString options() { return QStringLiteral("گزینه‌ها"); }

    // The member's menu.
    static QString changeRole() { return QStringLiteral("تغییر نقش"); }
    static QString resend() { return QStringLiteral("ارسال دوبارهٔ دعوت"); }
    static QString disable() { return QStringLiteral("غیرفعال کردن"); }
    static QString enable() { return QStringLiteral("فعال کردن"); }
    static QString cancelInvitation() { return QStringLiteral("لغو دعوت"); }
    static QString removeFromTeam() { return QStringLiteral("حذف از تیم"); }

    // These results are passed to TeamManageView::run as its success text and show only after the
    // request went through; invited() is shown by inviteTask instead.
    static QString roleChanged() { return QStringLiteral("نقش تغییر کرد."); }
    static QString resent() { return QStringLiteral("لینک دعوت دوباره ارسال شد."); }
    static QString disabled() { return QStringLiteral("عضو غیرفعال شد."); }
    static QString enabled() { return QStringLiteral("عضو دوباره فعال شد."); }
    static QString invitationCancelled() { return QStringLiteral("دعوت لغو شد."); }
    static QString removed() { return QStringLiteral("عضو حذف شد."); }
    static QString smsOn() { return QStringLiteral("پیامک‌ها برای این عضو فعال شد."); }
    static QString smsOff() { return QStringLiteral("پیامک‌ها خاموش شد."); }
    // The number is inserted as given, so the caller formats it first.
    static QString invited(const QString &mobile) { return QStringLiteral("دعوت برای ") + mobile + QStringLiteral(" ارسال شد."); }

    // Built on the menu label disable(): for "علی" it gives "غیرفعال کردن علی؟".
    static QString disableTitle(const QString &name) { return disable() + u' ' + name + QStringLiteral("؟"); }
    static QString disableMessage() { return QStringLiteral("دسترسی این عضو قطع و توکن‌های API او باطل می‌شود."); }
    static QString disableConfirm() { return QStringLiteral("غیرفعال کن"); }
    // Takes no name, unlike removeTitle; actTask picks between the two by whether the member is
    // still only invited.
    static QString cancelInvitationTitle() { return QStringLiteral("لغو دعوت؟"); }
    static QString removeTitle(const QString &name) { return QStringLiteral("حذف ") + name + QStringLiteral(" از تیم؟"); }
    static QString removeConfirm() { return QStringLiteral("حذف"); }

    // The invite sheet.
    static QString inviteTitle() { return QStringLiteral("دعوت عضو جدید"); }
    static QString mobileLabel() { return QStringLiteral("شماره موبایل"); }
    static QString nameLabel() { return QStringLiteral("نام (اختیاری)"); }
    static QString roleHeading() { return QStringLiteral("نقش"); }
    static QString inviteHelp()
    {
        return QStringLiteral("پیامکی حاوی لینک دعوت برای این شماره ارسال می‌شود؛ عضو با همان لینک و کد تأیید به فروشگاه می‌پیوندد.");
    }
    static QString sendInvite() { return QStringLiteral("ارسال دعوت"); }
    // TeamInviteForm::setRole compares its current error with this text to know whether choosing a
    // role settles it, so the form must set and compare it through this function.
    static QString chooseRole() { return QStringLiteral("نقش عضو را انتخاب کنید."); }

    // The change-role sheet.
    static QString changeRoleTitle(const QString &name) { return changeRole() + u' ' + name; }
    static QString roleNote() { return QStringLiteral("نقشی که دسترسی «API» ندارد، توکن‌های API این عضو را باطل می‌کند."); }
    static QString save() { return QStringLiteral("ذخیره"); }

    // The member row.
    static QString noName() { return QStringLiteral("بدون نام"); }
    // Replaces the "valid until" line once the invitation is marked expired.
    static QString invitationLapsed() { return QStringLiteral("لینک دعوت منقضی شده است."); }
    static QString invitationValidUntil(const QString &when) { return QStringLiteral("اعتبار دعوت تا ") + when; }
    static QString lastSeen(const QString &when) { return QStringLiteral("آخرین فعالیت: ") + when; }
    static QString smsSwitch() { return QStringLiteral("پیامک سفارش‌ها و اعلان‌ها برای این عضو"); }
};

// Each macro use declares a property and a getter of the same name that calls the struct's
// function without arguments, so only parameterless texts fit. CONSTANT means bindings are never
// told of a change, so the wording must stay fixed at run time. The macro ends in a private
// section, which is why the constructors need the "public:" after it.
class TeamManageTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamManageTexts)
    QML_SINGLETON
#define TEAM_MANAGE_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return TeamManageTexts::name(); } \
private:
    TEAM_MANAGE_TEXT(title)
    TEAM_MANAGE_TEXT(inviteButton)
    TEAM_MANAGE_TEXT(planWithoutTeam)
    TEAM_MANAGE_TEXT(empty)
    TEAM_MANAGE_TEXT(options)
    TEAM_MANAGE_TEXT(mobileLabel)
    TEAM_MANAGE_TEXT(nameLabel)
    TEAM_MANAGE_TEXT(roleHeading)
    TEAM_MANAGE_TEXT(inviteHelp)
    TEAM_MANAGE_TEXT(sendInvite)
    TEAM_MANAGE_TEXT(roleNote)
    TEAM_MANAGE_TEXT(save)
    TEAM_MANAGE_TEXT(smsSwitch)
#undef TEAM_MANAGE_TEXT
public:
    using QObject::QObject;
};
