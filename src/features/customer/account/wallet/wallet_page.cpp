/*
 * Turns the wallet state held by the scope into ready-made texts and rows for QML, and runs the
 * top-up from typed amount to payment. watch() attaches to the current holder and show() copies
 * its state into the members behind the properties, so every later state change passes through
 * show() again. TopupRules works on plain values and knows nothing of the page; checkAmount()
 * supplies its limits from the configuration. A top-up asks the repository for a pay link, then
 * hands that link to the payment flow.
 */
#include "features/customer/account/wallet/wallet_page.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/config/app_config_controller.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/state/account_holders.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"

#include <QPointer>
#include <QRegularExpression>

QString WalletTexts::belowMinimum(qint64 toman)
{
    return QStringLiteral("حداقل مبلغ ") + Persian::formatNumber(toman) + QStringLiteral(" تومان است.");
}

QString WalletTexts::aboveMaximum(qint64 toman)
{
    return QStringLiteral("حداکثر مبلغ ") + Persian::formatNumber(toman) + QStringLiteral(" تومان است.");
}

QString WalletTexts::preset(qint64 toman)
{
    return Persian::formatNumber(toman) + QStringLiteral(" تومان");
}

QString WalletTexts::amountLine(qint64 toman)
{
    // Ten rial make one toman, so 100000 toman is passed on as 1000000 rial.
    return QStringLiteral("مبلغ: ") + Rial{toman * 10}.formatToman();
}

QString WalletTexts::balanceAfter(Rial balance)
{
    return QStringLiteral("مانده: ") + balance.formatCompact();
}

QList<qint64> TopupRules::presets()
{
    return {50000, 100000, 200000, 500000};
}

TopupRules::Amount TopupRules::check(const QString &typed, qint64 preset, qint64 minimum, qint64 maximum)
{
    QString digits = Persian::toLatinDigits(typed.trimmed());
    // Separators go before the test for empty input, so a field holding only a comma or spaces
    // also means the preset, and "1,000 000" reads as 1000000.
    digits.remove(QLatin1Char(',')).remove(QChar(Persian::thousandsSeparator)).remove(QLatin1Char(' '));
    Amount out;
    if (digits.isEmpty()) {
        out.toman = preset;
    } else {
        // A minus sign or a decimal point is refused here as well, so the number read below is
        // never negative.
        for (QChar c : digits)
            if (c < u'0' || c > u'9') {
                out.error = WalletTexts::notANumber();
                return out;
            }
        // More digits than the field takes is above any limit; never read it into an integer.
        const QString significant = QString(digits).remove(QRegularExpression(QStringLiteral("^0+")));
        // Leading zeros are not counted: "0000000000500" has 13 characters but only 3 that matter,
        // and gives 500.
        if (significant.size() > maxDigits) {
            // One above the limit stands in for the typed number, which is never parsed.
            out.toman = maximum + 1;
            out.error = WalletTexts::aboveMaximum(maximum);
            return out;
        }
        // An input of zeros only leaves nothing to parse and counts as 0. Twelve digits at most
        // always fit a qint64.
        out.toman = significant.isEmpty() ? 0 : significant.toLongLong();
    }
    // The preset passes through the same limits: 50000 under a minimum of 100000 gives the
    // minimum's message even though nothing was typed.
    if (out.toman < minimum)
        out.error = WalletTexts::belowMinimum(minimum);
    else if (out.toman > maximum)
        out.error = WalletTexts::aboveMaximum(maximum);
    return out;
}

QVariantMap TopupRules::row(const WalletTransaction &t)
{
    const bool credit = t.isCredit();
    QString title = t.description;
    if (title.isEmpty())
        title = t.typeLabel;
    if (title.isEmpty())
        title = WalletTexts::transaction();
    QStringList sub;
    // The type label goes into the subtitle only when the description took the title; otherwise it
    // is the title already and would appear twice.
    if (!t.description.isEmpty() && !t.typeLabel.isEmpty())
        sub << t.typeLabel;
    if (t.createdAt)
        sub << JalaliFormat::formatDateTime(*t.createdAt);
    // The sign is written from the credit flag, so the number itself must carry none.
    const Rial magnitude{t.amount.amount < 0 ? -t.amount.amount : t.amount.amount};
    return {{QStringLiteral("title"), Persian::shownDigits(title)},
            {QStringLiteral("subtitle"), Persian::shownDigits(sub.join(QStringLiteral(" · ")))},
            {QStringLiteral("amount"), (credit ? QStringLiteral("+ ") : QStringLiteral("- ")) + magnitude.formatToman(false)},
            {QStringLiteral("balance"), WalletTexts::balanceAfter(t.balanceAfter)},
            {QStringLiteral("credit"), credit}};
}

// --- the page ---

WalletPageElement::WalletPageElement(QObject *parent) : ScopeElement(parent) {}

WalletPageElement::~WalletPageElement()
{
    // The holder is shared and may outlive this element. QObject would cut the link only after the
    // members that show() writes are gone.
    disconnect(m_link);
}

void WalletPageElement::attached(Scope &scope)
{
    // The new watch is queued, so the provider is asked again only after the handlers of this
    // signal have run.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == u"wallet")
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void WalletPageElement::watch()
{
    if (!isReady())
        return;
    // Without this the previous holder would go on calling show() after the switch. On the first
    // run the link is empty and nothing happens.
    disconnect(m_link);
    m_holder = walletProvider(*scope());
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, [this] { show(); });
    // The signal reports later changes only; a state the holder already has must be shown now.
    show();
}

void WalletPageElement::show()
{
    const auto &s = m_holder->state();
    // A reload with a value at hand counts as neither loading nor failed, so the old wallet stays
    // visible. The error map is filled even then.
    m_loading = s.loading() && !s.hasValue();
    m_failed = s.hasError() && !s.hasValue();
    m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    m_transactions.clear();
    if (s.hasValue()) {
        m_balance = s.value()->balance.formatToman();
        for (const WalletTransaction &t : s.value()->transactions)
            m_transactions.append(TopupRules::row(t));
    }
    emit changed();
}

QJSValue WalletPageElement::refresh()
{
    // The task owns its own reference, so the holder survives the wait even if watch() replaces
    // m_holder. It is passed as a parameter because the lambda is gone once this method returns.
    std::shared_ptr<AccountValue<WalletInfo>> keep = m_holder;
    auto run = [](std::shared_ptr<AccountValue<WalletInfo>> holder) -> QCoro::Task<void> {
        if (holder)
            co_await holder->refresh();
    };
    return QmlPromise::start(this, run(std::move(keep)));
}

void WalletPageElement::retry()
{
    if (isReady())
        scope()->invalidate(QStringLiteral("wallet"));
}

QVariantList WalletPageElement::presets() const
{
    QVariantList out;
    for (qint64 p : TopupRules::presets())
        out.append(p);
    return out;
}

QVariantMap WalletPageElement::checkAmount(const QString &typed, qint64 preset) const
{
    // Before the element has a scope, the built-in limits apply, so the sheet can check amounts at
    // any time.
    const AppConfig config = isReady() ? appConfigValueProvider(*scope()) : AppConfig::builtIn();
    const TopupRules::Amount a = TopupRules::check(typed, preset, config.walletTopupMinToman, config.walletTopupMaxToman);
    return {{QStringLiteral("toman"), a.toman}, {QStringLiteral("error"), a.error}};
}

namespace {
// The QPointers turn null when their objects are destroyed, which can happen while the request is
// under way.
QCoro::Task<QVariant> startTopup(QPointer<PaymentRepository> repository, QPointer<PaymentFlowController> flow,
                                 qint64 amountToman, qint64 gatewayId)
{
    if (!repository || !flow)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    PayLink link;
    try {
        link = co_await repository->topup(amountToman, gatewayId);
    } catch (const PayLinkMissing &) {
        throw ApiException::ofCode(QStringLiteral("unknown"));
    }
    // Checked again because the flow may have gone during the wait; the promise is then rejected
    // and no payment starts.
    if (!flow || !flow->isUsable(link))
        throw ApiException::ofCode(QStringLiteral("unknown"));
    // A gateway page that cannot be opened is the flow's to report on the result page.
    flow->start(link);
    co_return QVariant(link.uuid);
}
} // namespace

QJSValue WalletPageElement::topup(qint64 amountToman, qint64 gatewayId)
{
    // QML gets undefined here, not a promise.
    if (!isReady())
        return QJSValue();
    QPointer<PaymentRepository> repository(paymentRepositoryProvider(*scope()));
    QPointer<PaymentFlowController> flow(paymentFlowProvider(*scope()));
    return QmlPromise::start(this, startTopup(repository, flow, amountToman, gatewayId));
}
