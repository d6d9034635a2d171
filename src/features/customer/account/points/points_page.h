#pragma once
// The loyalty points and the referral programme for QML.
//
//   PointsPage { id: points }     // .summary, .rules, .transactions, .redeem(typed)
//   ReferralPage { id: referral } // .info, .invited, .copyCode(), .share()
#include "core/api/json.h"
#include "core/scope/scope_element.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

struct AppConfig;
struct PointsInfo;
struct PointsRedeem;
struct PointsTransaction;
struct ReferralInfo;
template <class T> class AccountValue;

struct PointsTexts {
    static QString title() { return QStringLiteral("امتیازها"); }
    static QString yourPoints() { return QStringLiteral("امتیاز شما"); }
    static QString rulesHeading() { return QStringLiteral("قوانین امتیازدهی"); }
    static QString history() { return QStringLiteral("تاریخچه"); }
    static QString noHistory() { return QStringLiteral("هنوز امتیازی ثبت نشده"); }
    static QString convertTitle() { return QStringLiteral("تبدیل امتیاز به اعتبار کیف پول"); }
    static QString pointsInput() { return QStringLiteral("تعداد امتیاز"); }
    static QString convert() { return QStringLiteral("تبدیل"); }
    static QString converted() { return QStringLiteral("امتیاز به اعتبار کیف پول تبدیل شد."); }
    static QString cannotConvert() { return QStringLiteral("تبدیل امتیاز در حال حاضر امکان‌پذیر نیست."); }
    // "۱٬۲۵۰ امتیاز".
    static QString balance(qint64 points);
    // "معادل ۱۲٬۵۰۰ تومان".
    static QString worth(qint64 toman);
    // "امتیازها ۲ سال پس از دریافت منقضی می‌شوند." (whole years) or "... ۴۰۰ روز ...".
    static QString expiry(qint64 days);
    // "عددی بین ۵۰ و ۲۰۰ وارد کنید."
    static QString range(qint64 minimum, qint64 maximum);
    // The conversion card's line under its title.
    static QString redeemDescription(const PointsRedeem &redeem);

    static QString referralTitle() { return QStringLiteral("دعوت از دوستان"); }
    static QString yourCode() { return QStringLiteral("کد دعوت شما"); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString codeCopied() { return QStringLiteral("کد دعوت کپی شد."); }
    static QString shareLink() { return QStringLiteral("اشتراک‌گذاری لینک دعوت"); }
    static QString shareFailed() { return QStringLiteral("اشتراک‌گذاری ممکن نشد."); }
    // Sharing on the desktop copies the text, and says so as a product's share does.
    static QString shareCopied() { return QStringLiteral("متن دعوت و پیوند آن کپی شد."); }
    static QString rewarded() { return QStringLiteral("پاداش داده شد"); }
    static QString waiting() { return QStringLiteral("در انتظار خرید"); }
    static QString noInvitedTitle() { return QStringLiteral("هنوز کسی با کد شما ثبت‌نام نکرده"); }
    static QString noInvitedMessage() { return QStringLiteral("لینک دعوت را برای دوستان خود بفرستید."); }
    // "هر عضو جدید هنگام ثبت‌نام ۵۰ امتیاز هدیهٔ عضویت می‌گیرد."
    static QString rewardLine(qint64 points);
    // "دعوت‌شده‌ها (۳)".
    static QString invitedHeading(qint64 count);
    // The server's share text, else the built-in sentence with the code and the link.
    static QString shareText(const ReferralInfo &info);
};

class PointsTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PointsTexts)
    QML_SINGLETON
#define POINTS_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PointsTexts::name(); } \
private:
    POINTS_TEXT(title)
    POINTS_TEXT(yourPoints)
    POINTS_TEXT(rulesHeading)
    POINTS_TEXT(history)
    POINTS_TEXT(noHistory)
    POINTS_TEXT(convertTitle)
    POINTS_TEXT(pointsInput)
    POINTS_TEXT(convert)
    POINTS_TEXT(referralTitle)
    POINTS_TEXT(yourCode)
    POINTS_TEXT(copy)
    POINTS_TEXT(codeCopied)
    POINTS_TEXT(shareLink)
    POINTS_TEXT(shareFailed)
    POINTS_TEXT(shareCopied)
    POINTS_TEXT(rewarded)
    POINTS_TEXT(waiting)
    POINTS_TEXT(noInvitedTitle)
    POINTS_TEXT(noInvitedMessage)
#undef POINTS_TEXT
public:
    using QObject::QObject;
};

namespace PointsRules {
// What the balance is worth in toman: the answer's value, else the balance times the
// configuration's point value; none when both are zero.
std::optional<qint64> worthToman(const PointsInfo &info, double pointValueToman);
// The rule lines: the texts of the rules object, else lines built from the configuration.
QStringList rulesText(const JsonValue &rules, qint64 signupPoints, double pointsPerToman, double pointValueToman);
// The number typed: its digits read as an integer, 0 when there are none (or too many).
qint64 typed(const QString &text);
bool canConvert(const PointsRedeem &redeem);
// One history row: {title, subtitle, points, positive}.
QVariantMap row(const PointsTransaction &t);
} // namespace PointsRules

class PointsPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PointsPage)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // {balance, worth, expiry, enabled, canConvert, description}
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(QStringList rules READ rules NOTIFY changed)
    Q_PROPERTY(QVariantList transactions READ transactions NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The number of points of a conversion whose answer was lost (what the amount
    // field opens with, so that converting it again repeats that attempt); else empty.
    Q_PROPERTY(QString pendingPoints READ pendingPoints NOTIFY changed)
public:
    explicit PointsPageElement(QObject *parent = nullptr);
    ~PointsPageElement() override;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantMap summary() const { return m_summary; }
    QStringList rules() const { return m_rules; }
    QVariantList transactions() const { return m_transactions; }
    bool busy() const { return m_busy; }
    QString pendingPoints() const;

    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();
    // "≈ ۵۰٬۰۰۰ تومان" of the number typed; empty when there is nothing to estimate.
    Q_INVOKABLE QString estimate(const QString &typed) const;
    // The range message when the number typed may not be converted; else empty.
    Q_INVOKABLE QString check(const QString &typed) const;
    // Converts the points; resolves with the server's message. A retry of the same
    // number after an answer that never came carries the same idempotency key, also
    // from another points page (the key is the account repository's).
    Q_INVOKABLE QJSValue redeem(const QString &typed);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();
    QCoro::Task<QVariant> send(qint64 points);

    std::shared_ptr<AccountValue<PointsInfo>> m_holder;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    bool m_busy = false;
    QVariantMap m_error;
    QVariantMap m_summary;
    QStringList m_rules;
    QVariantList m_transactions;
};

class ReferralPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReferralPage)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // {code, rewardLine, heading}
    Q_PROPERTY(QVariantMap info READ info NOTIFY changed)
    // [{name, joined, rewarded}]
    Q_PROPERTY(QVariantList invited READ invited NOTIFY changed)
public:
    explicit ReferralPageElement(QObject *parent = nullptr);
    ~ReferralPageElement() override;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantMap info() const { return m_info; }
    QVariantList invited() const { return m_invited; }

    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();
    // Puts the code alone on the clipboard; false when there is no code.
    Q_INVOKABLE bool copyCode() const;
    // Hands the invitation to the share stand-in; false when it could not.
    Q_INVOKABLE bool share() const;

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();

    std::shared_ptr<AccountValue<ReferralInfo>> m_holder;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantMap m_info;
    QVariantList m_invited;
};
