#pragma once
// The wallet for QML: the balance and the transactions as the page shows them, the
// top-up sheet's amount rules and the top-up itself through the payment flow.
//
//   WalletPage { id: wallet }   // .balance, .transactions, .checkAmount(typed, preset), .topup(amount, gateway)
#include "core/scope/scope_element.h"
#include "core/utils/rial.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

struct WalletInfo;
struct WalletTransaction;
template <class T> class AccountValue;

struct WalletTexts {
    static QString title() { return QStringLiteral("کیف پول"); }
    static QString balanceLabel() { return QStringLiteral("موجودی کیف پول"); }
    static QString topup() { return QStringLiteral("افزایش موجودی"); }
    static QString transactions() { return QStringLiteral("تراکنش‌ها"); }
    static QString emptyTitle() { return QStringLiteral("تراکنشی ثبت نشده"); }
    static QString emptyMessage() { return QStringLiteral("شارژ، خرید و بازگشت وجه اینجا نمایش داده می‌شود."); }
    static QString customAmount() { return QStringLiteral("مبلغ دلخواه (تومان)"); }
    static QString continueToGateway() { return QStringLiteral("ادامه و انتخاب درگاه"); }
    static QString noGateway() { return QStringLiteral("درگاه پرداخت آنلاینی فعال نیست."); }
    static QString gatewaysFailed() { return QStringLiteral("فهرست درگاه‌های پرداخت دریافت نشد."); }
    static QString notANumber() { return QStringLiteral("مبلغ را فقط با رقم وارد کنید."); }
    static QString transaction() { return QStringLiteral("تراکنش"); }
    // "حداقل مبلغ ۱٬۰۰۰ تومان است."
    static QString belowMinimum(qint64 toman);
    // "حداکثر مبلغ ۵۰۰٬۰۰۰٬۰۰۰ تومان است."
    static QString aboveMaximum(qint64 toman);
    // "۱۰۰٬۰۰۰ تومان" of a preset chip.
    static QString preset(qint64 toman);
    // "مبلغ: ۱۰۰٬۰۰۰ تومان".
    static QString amountLine(qint64 toman);
    // "مانده: ۱٫۲ میلیون تومان".
    static QString balanceAfter(Rial balance);
};

class WalletTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WalletTexts)
    QML_SINGLETON
#define WALLET_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return WalletTexts::name(); } \
private:
    WALLET_TEXT(title)
    WALLET_TEXT(balanceLabel)
    WALLET_TEXT(topup)
    WALLET_TEXT(transactions)
    WALLET_TEXT(emptyTitle)
    WALLET_TEXT(emptyMessage)
    WALLET_TEXT(customAmount)
    WALLET_TEXT(continueToGateway)
    WALLET_TEXT(noGateway)
    WALLET_TEXT(gatewaysFailed)
#undef WALLET_TEXT
public:
    using QObject::QObject;
};

// The amount of the top-up sheet.
namespace TopupRules {
// The presets in toman, in the sheet's order.
QList<qint64> presets();
// The most digits the amount field takes: far beyond any limit, far below an overflow.
constexpr int maxDigits = 12;
struct Amount {
    qint64 toman = 0;   // the amount in effect (the preset while the input is empty)
    QString error;      // empty when the amount may be sent
};
// An empty input (after trimming) means the preset. Any other input must be digits
// only (Persian, Arabic-Indic or ASCII; group separators and spaces are ignored) and
// lie within [minimum, maximum]; otherwise its message is given and nothing is sent.
Amount check(const QString &typed, qint64 preset, qint64 minimum, qint64 maximum);
// One transaction as the page shows it: {title, subtitle, sign, amount, balance, credit}.
QVariantMap row(const WalletTransaction &t);
} // namespace TopupRules

class WalletPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(WalletPage)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QString balance READ balance NOTIFY changed)
    Q_PROPERTY(QVariantList transactions READ transactions NOTIFY changed)
public:
    explicit WalletPageElement(QObject *parent = nullptr);
    ~WalletPageElement() override;

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QString balance() const { return m_balance; }
    QVariantList transactions() const { return m_transactions; }

    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();
    Q_INVOKABLE QVariantList presets() const;
    Q_INVOKABLE int maxDigits() const { return TopupRules::maxDigits; }
    // {toman, error} under the configuration's limits.
    Q_INVOKABLE QVariantMap checkAmount(const QString &typed, qint64 preset) const;
    Q_INVOKABLE QString presetLabel(qint64 toman) const { return WalletTexts::preset(toman); }
    Q_INVOKABLE QString amountLine(qint64 toman) const { return WalletTexts::amountLine(toman); }
    // Asks for the pay link of a top-up and starts the payment flow with it; resolves
    // with the payment's uuid. A retry of the same amount and gateway after an answer
    // that never came is the same top-up (same idempotency key).
    Q_INVOKABLE QJSValue topup(qint64 amountToman, qint64 gatewayId);

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();

    std::shared_ptr<AccountValue<WalletInfo>> m_holder;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QString m_balance;
    QVariantList m_transactions;
};
