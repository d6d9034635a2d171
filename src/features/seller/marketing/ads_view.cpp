/*
 * Turns ads and their shared meta into what the ads page shows, and runs its two actions, buying
 * and cancelling. AdRules works from values alone; AdsView gives it the meta, and AdListView hands
 * its row and key functions to the list model. Both actions are coroutines that can outlast their
 * view, so after each wait they test a guarded pointer before touching a member. A cancellation
 * writes its result into the shared list and meta, through which the new wallet reaches the
 * subtitle.
 */
#include "features/seller/marketing/ads_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/ad_state.h"
#include "features/seller/marketing/ad_texts.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/marketing_texts.h"
#include "features/seller/marketing/seller_marketing_repository.h"

#include <QUrl>
#include <cmath>

namespace {

// Prefers the ready Jalali text and formats the instant only when that text is missing or empty;
// without either the result is empty.
QString adDateOf(const std::optional<QString> &jalali, const std::optional<QDateTime> &at)
{
    if (jalali && !jalali->isEmpty())
        return Persian::shownDigits(*jalali);
    if (at && at->isValid())
        return JalaliFormat::formatDate(*at);
    return QString();
}
} // namespace

// ------------------------------------------------------------------ rules

QList<MarketingOption> AdRules::builtInTabs()
{
    // The first part is the status key, the second only the label on the tab.
    return {{QStringLiteral("pending"), AdTexts::tabPending()},     {QStringLiteral("scheduled"), AdTexts::tabScheduled()},
            {QStringLiteral("active"), AdTexts::tabActive()},       {QStringLiteral("ended"), AdTexts::tabEnded()},
            {QStringLiteral("rejected"), AdTexts::tabRejected()},   {QStringLiteral("cancelled"), AdTexts::tabCancelled()}};
}

QString AdRules::subtitle(const JsonValue &meta)
{
    // The test is whether a wallet is there, not its amount, so a balance of zero is still shown
    // as a balance.
    if (const std::optional<Rial> wallet = walletOf(Json::at(meta, "wallet")))
        return AdTexts::walletSubtitle(wallet->formatToman());
    return AdTexts::tagline();
}

bool AdRules::buyingOn(const JsonValue &meta)
{
    // Meta that is not an object, is empty, or has no "enabled" or a null one leaves buying on.
    // The key is looked for before it is read, because a const value must not be indexed by a key
    // it lacks.
    if (!meta.is_object() || meta.empty() || !meta.contains("enabled") || meta["enabled"].is_null())
        return true;
    return Json::boolean(meta["enabled"], true);
}

QString AdRules::dates(const SellerAd &ad)
{
    const QString from = adDateOf(ad.startDateJalali, ad.startsAt);
    const QString to = adDateOf(ad.endDateJalali, ad.endsAt);
    if (from.isEmpty() && to.isEmpty())
        return QString();
    // With one end known the other becomes a dash, so a lone end date reads "— تا ۵ فروردین ۱۴۰۳".
    const QString dash = QStringLiteral("—");
    return AdTexts::dateRange(from.isEmpty() ? dash : from, to.isEmpty() ? dash : to);
}

QString AdRules::ctrText(double ctr)
{
    // Rounding comes before the test for a whole number: 1.96 becomes 2.0 and is shown as 2, while
    // 2.34 becomes 2.3 and keeps its decimal.
    const double rounded = std::round(ctr * 10.0) / 10.0;
    const QString number = rounded == std::floor(rounded) ? Persian::formatNumber(qint64(rounded)) : Persian::formatDecimal(rounded, 1);
    return QStringLiteral("٪") + number;
}

QString AdRules::cancelLabel(const SellerAd &ad)
{
    // cancelQuestion() makes the same test, so the button and the question agree on whether money
    // comes back.
    return ad.refundable.amount != 0 ? AdTexts::cancelWithRefund(ad.refundable.formatToman()) : AdTexts::cancelAd();
}

QString AdRules::cancelQuestion(const SellerAd &ad)
{
    return ad.refundable.amount != 0 ? AdTexts::cancelRefund(ad.refundable.formatToman()) : AdTexts::cancelNoRefund();
}

QString AdRules::cancelledToast(const SellerAd &ad)
{
    // A missing refund counts as zero, which gives the plain message without an amount.
    const Rial now = ad.refundedNow.value_or(Rial());
    return now.amount != 0 ? AdTexts::cancelledRefund(now.formatToman()) : AdTexts::cancelled();
}

QVariantMap AdRules::row(const SellerAd &ad)
{
    const QString name = ad.product && !ad.product->name.isEmpty() ? ad.product->name : AdTexts::product();
    // An empty text means the card has nothing to show for that entry; placement and status fall
    // back on their raw keys when the server sent no label.
    return {{QStringLiteral("id"), ad.id},
            {QStringLiteral("name"), name},
            {QStringLiteral("image"), ad.product && ad.product->image ? ad.product->image->url() : QString()},
            {QStringLiteral("placement"), ad.placementLabel.isEmpty() ? ad.placement : ad.placementLabel},
            {QStringLiteral("category"), ad.categoryName.value_or(QString())},
            {QStringLiteral("isOffer"), ad.product && ad.product->isOffer},
            {QStringLiteral("statusLabel"), ad.statusLabel.isEmpty() ? ad.status : ad.statusLabel},
            {QStringLiteral("statusColor"), ad.statusColor.value_or(QString())},
            {QStringLiteral("dates"), dates(ad)},
            {QStringLiteral("days"), AdTexts::days(Persian::formatNumber(ad.days))},
            {QStringLiteral("cost"), ad.cost.formatToman()},
            {QStringLiteral("refunded"), ad.refundedAmount.amount != 0 ? AdTexts::refunded(ad.refundedAmount.formatToman()) : QString()},
            {QStringLiteral("reason"), ad.reason && !ad.reason->isEmpty() ? AdTexts::reason(*ad.reason) : QString()},
            {QStringLiteral("impressions"), Persian::formatNumber(ad.impressions)},
            {QStringLiteral("clicks"), Persian::formatNumber(ad.clicks)},
            {QStringLiteral("ctr"), ctrText(ad.ctr)},
            {QStringLiteral("canCancel"), ad.canCancel},
            {QStringLiteral("cancelLabel"), cancelLabel(ad)}};
}

QString AdRules::key(const SellerAd &ad)
{
    // The id alone, so an ad whose status or figures change keeps its key.
    return QString::number(ad.id);
}

// ------------------------------------------------------------------ the page

AdsView::AdsView(QObject *parent) : MarketingTabsView(QStringLiteral("ads"), parent) {}
AdsView::~AdsView() = default;

QList<MarketingOption> AdsView::builtInTabs() const
{
    return AdRules::builtInTabs();
}

QString AdsView::subtitle() const
{
    return AdRules::subtitle(metaState());
}

bool AdsView::buyingOn() const
{
    return AdRules::buyingOn(metaState());
}

void AdsView::buy()
{
    if (m_view && scope())
        runDetached(buyTask());
}

QCoro::Task<void> AdsView::buyTask()
{
    // Tested again because the task can also be started without buy().
    if (!scope() || !m_view)
        co_return;
    QPointer<AdsView> self(this);
    QPointer<Scope> s(scope());
    const QVariant bought = co_await appRouterProvider(*s)->pushForResult(QStringLiteral("/s/ads/new"));
    if (!self || !m_view || !s)
        co_return;
    // The type is tested first because QVariant would also turn other values, such as the number
    // 1, into true. Leaving the page without a purchase reloads nothing.
    if (bought.typeId() == QMetaType::Bool && bought.toBool())
        reloadSellerAds(*s);
}

// ------------------------------------------------------------------ one tab

AdListView::AdListView(QObject *parent) : MarketingTabListView(parent) {}
AdListView::~AdListView() = default;

void AdListView::attached(Scope &scope)
{
    // Set before the base attaches, so it is already there when the base's own set-up runs.
    m_meta = marketingMetaProvider(scope, QStringLiteral("ads"));
    MarketingTabListView::attached(scope);
}

void AdListView::follow(Scope &scope, const QString &status)
{
    // Taking the new status's list also gives up this view's hold on the previous one.
    m_list = sellerAdsProvider(scope, status);
    model()->follow<SellerAd>(m_list, &AdRules::row, &AdRules::key);
}

// Searches only the items loaded so far and returns a copy, which stays valid when the list
// changes during a wait.
std::optional<SellerAd> AdListView::find(qint64 id) const
{
    if (m_list)
        for (const SellerAd &a : m_list->state().items)
            if (a.id == id)
                return a;
    return std::nullopt;
}

void AdListView::cancel(qint64 id)
{
    if (m_view && !isBusy(id))
        runDetached(cancelTask(id));
}

QCoro::Task<void> AdListView::cancelTask(qint64 id)
{
    const std::optional<SellerAd> found = find(id);
    if (!found || !found->canCancel || !scope() || !m_view || isBusy(id))
        co_return;
    QPointer<AdListView> self(this);
    // The question names the refund as it stood when the sheet was opened.
    const bool confirmed = co_await askToConfirm(m_view, AdTexts::cancelTitle(), AdRules::cancelQuestion(*found),
                                                 AdTexts::cancelTitle(), QStringLiteral("cancel"), true, AdTexts::cancelBack());
    // The sheet can stay open for long, so everything is tested again; isBusy() stops a second
    // sheet for the same ad from sending another cancellation.
    if (!self || !confirmed || !m_view || !scope() || isBusy(id))
        co_return;
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    // Marked only after the confirmation, so a declined question leaves nothing to undo.
    setBusy(id, true);
    std::optional<AdResult> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await repository->cancelAd(id));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
    } else {
        if (m_list)
            m_list->apply(result->ad);
        if (result->wallet && m_meta) {
            // Works on a copy of the meta and replaces only "wallet", so the tab counts and
            // "enabled" survive. For example {"enabled": true, "wallet": {"available": 500}} with
            // a new wallet of 800 keeps "enabled" and gets "available" 800.
            JsonValue meta = m_meta->state().is_object() ? m_meta->state() : JsonValue::object();
            JsonValue wallet = JsonValue::object();
            wallet["available"] = result->wallet->amount;
            meta["wallet"] = wallet;
            m_meta->set(meta);
        }
        Toast::success(m_view, AdRules::cancelledToast(result->ad));
    }
    // Reached after success and failure alike, so a failed cancellation can be tried again.
    setBusy(id, false);
}
