/*
 * Drives the form that buys an ad: options come in, the user picks placement, product, start and
 * days, a price is quoted, and the wallet pays. The first enabled options seed the choices; after
 * that each accepted change goes through scheduleQuote(), which waits for a pause and then runs
 * fetchQuote(). request() builds what both the quote and the purchase send, and its signature ties
 * a quote to the choices it priced. A running number drops answers that a later change has
 * overtaken. Coroutines check that the element still exists after each wait before they touch its
 * members.
 */
#include "features/seller/marketing/new_ad_view.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/async/clock.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/marketing/ad_state.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/widgets/field_errors.h"

#include <QUrl>
#include <algorithm>

namespace {
const char kNewAdShortSheet[] = "qrc:/Kelvaro/features/seller/marketing/InsufficientBalanceSheet.qml";
const char kNewAdPayouts[] = "/s/payouts";

QString newAdIso(const std::optional<QDateTime> &at)
{
    // In UTC, so the start of 6 March 2024 in Tehran reads "2024-03-05T20:30:00Z"; a missing or
    // invalid instant is the empty string.
    return at && at->isValid() ? at->toUTC().toString(Qt::ISODate) : QString();
}

QVariantMap newAdProductMap(const MarketingProductRef &p)
{
    QStringList line;
    if (p.isOffer)
        line << QStringLiteral("پیشنهاد (Buy Box)");
    if (p.categoryName && !p.categoryName->isEmpty())
        line << *p.categoryName;
    // Copied before the stock note is added, so only "sheetLine" says that the product is out of
    // stock; "line" keeps the offer mark and the category.
    QStringList sheetLine = line;
    if (!p.inStock)
        sheetLine << QStringLiteral("ناموجود");
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("image"), p.image ? p.image->url() : QString()},
            {QStringLiteral("line"), line.join(QStringLiteral(" · "))},
            {QStringLiteral("sheetLine"), sheetLine.join(QStringLiteral(" · "))},
            {QStringLiteral("search"), Persian::normalise(p.name)}};
}
} // namespace

NewAdView::NewAdView(QObject *parent) : ScopeElement(parent) {}

NewAdView::~NewAdView()
{
    // Stops a waiting quote and cancels one on its way. A purchase is not cancelled here:
    // m_running only ever holds the token of a quote.
    if (m_debouncer)
        m_debouncer->dispose();
    if (m_running)
        m_running->cancel();
}

void NewAdView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void NewAdView::attached(Scope &scope)
{
    // Must exist before optionsChanged() runs below, since seeding the form schedules a quote
    // through it.
    m_debouncer = std::make_unique<Debouncer>(std::chrono::milliseconds(350), clockProvider(scope));
    m_options = adOptionsProvider(scope);
    connect(m_options.get(), &StateHolderBase::stateChanged, this, &NewAdView::optionsChanged);
    // The options may already be loaded, and the signal reports only later changes.
    optionsChanged();
}

const AdOptions *NewAdView::options() const
{
    if (!m_options || !m_options->value())
        return nullptr;
    // Points into the value m_options holds, so use it at once and do not keep it over a reload or
    // a co_await.
    return &*m_options->value();
}

void NewAdView::optionsChanged()
{
    const AdOptions *o = options();
    // Seeds once, so a reload does not overwrite what the user chose. Options that are not enabled
    // leave m_seeded false, and a later enabled answer still fills the form.
    if (o && o->enabled && !m_seeded) {
        m_seeded = true;
        for (const AdPlacementOption &p : o->placements)
            if (p.available) {
                m_placement = p.key;
                break;
            }
        // With several products the choice stays with the user, and request() gives none until it
        // is made.
        if (o->products.size() == 1)
            m_product = o->products.constFirst();
        m_start = TehranTime::parseDate(o->today);
        if (!m_start) {
            // Without a readable date from the server, today is taken from the device clock,
            // shifted to Tehran first: at 21:00 UTC on 5 March the start is 6 March.
            const QDateTime tehran = QDateTime::currentDateTimeUtc().addSecs(TehranTime::offsetSeconds);
            m_start = TehranTime::fromWall(tehran.date().year(), tehran.date().month(), tehran.date().day());
        }
        m_days = std::clamp(m_days, 1, o->maxDays);
        scheduleQuote();
    }
    emit changed();
}

QString NewAdView::phase() const
{
    if (!m_options)
        return QStringLiteral("loading");
    // Options in hand win over an error, so the form stays up as long as the holder has a value.
    if (const AdOptions *o = options())
        return o->enabled ? QStringLiteral("form") : QStringLiteral("disabled");
    if (m_options->state().hasError())
        return isFeatureDisabled(m_options->state().error(), QStringLiteral("ads")) ? QStringLiteral("disabled")
                                                                                   : QStringLiteral("error");
    return QStringLiteral("loading");
}

QString NewAdView::message() const
{
    if (const AdOptions *o = options())
        return o->disabledMessage.value_or(QStringLiteral("خرید تبلیغ در حال حاضر فعال نیست."));
    if (m_options && m_options->state().hasError())
        return ApiException::wrap(m_options->state().error()).displayMessage();
    return QString();
}

QVariantList NewAdView::placements() const
{
    QVariantList out;
    if (const AdOptions *o = options())
        for (const AdPlacementOption &p : o->placements) {
            QString line = p.available ? p.dailyPrice.formatToman() + QStringLiteral(" / روز") : QStringLiteral("در حال حاضر قابل خرید نیست");
            if (p.available && p.needsCategory)
                line += QStringLiteral(" · نیازمند دسته‌بندی اصلی کالا");
            // The test for an empty m_placement keeps an option with an empty key from looking
            // selected before anything is chosen.
            out.append(QVariantMap{{QStringLiteral("key"), p.key},
                                   {QStringLiteral("label"), p.label},
                                   {QStringLiteral("line"), line},
                                   {QStringLiteral("available"), p.available},
                                   {QStringLiteral("selected"), p.key == m_placement && !m_placement.isEmpty()}});
        }
    return out;
}

QVariantList NewAdView::products() const
{
    return productRows(QString());
}

QList<MarketingProductRef> NewAdView::productsMatching(const QList<MarketingProductRef> &products, const QString &typed)
{
    // The typed text and the names pass through the same normalisation, so the comparison itself
    // can be exact. Blank text matches the whole list.
    const QString text = Persian::normalise(typed).trimmed();
    if (text.isEmpty())
        return products;
    QList<MarketingProductRef> out;
    for (const MarketingProductRef &p : products)
        if (Persian::normalise(p.name).contains(text, Qt::CaseSensitive))
            out.append(p);
    return out;
}

QVariantList NewAdView::productRows(const QString &typed) const
{
    QVariantList out;
    if (const AdOptions *o = options())
        for (const MarketingProductRef &p : productsMatching(o->products, typed)) {
            QVariantMap m = newAdProductMap(p);
            // Compared by id, because m_product is a copy and may come from an earlier load of the
            // options.
            m.insert(QStringLiteral("chosen"), m_product && m_product->id == p.id);
            out.append(m);
        }
    return out;
}

QVariantMap NewAdView::product() const
{
    return m_product ? newAdProductMap(*m_product) : QVariantMap();
}

bool NewAdView::categoryMissing() const
{
    const AdOptions *o = options();
    if (!o || !m_product)
        return false;
    // True only when the chosen placement needs a category and the product has neither a category
    // id nor a name. A placement that is not in the list raises no warning.
    for (const AdPlacementOption &p : o->placements)
        if (p.key == m_placement)
            return p.needsCategory && !m_product->hasCategory();
    return false;
}

QString NewAdView::startInstant() const
{
    return newAdIso(m_start);
}

QString NewAdView::earliest() const
{
    const AdOptions *o = options();
    return o ? newAdIso(TehranTime::parseDate(o->today)) : QString();
}

int NewAdView::maxDays() const
{
    const AdOptions *o = options();
    // The 60 serves only until the options arrive; seeding then clamps the days to the server's
    // limit.
    return o ? o->maxDays : 60;
}

QString NewAdView::wallet() const
{
    // A quote carries a later balance than the options, so its figure goes first.
    if (m_quote)
        return m_quote->walletAvailable.formatToman();
    const AdOptions *o = options();
    return (o ? o->walletAvailable : Rial()).formatToman();
}

QVariantMap NewAdView::quote() const
{
    if (!m_quote)
        return {};
    const AdQuote &q = *m_quote;
    return {{QStringLiteral("placement"), q.placementLabel},
            {QStringLiteral("starts"), q.startsAt ? JalaliFormat::formatDateTime(*q.startsAt) : QString()},
            {QStringLiteral("ends"), q.endsAt ? JalaliFormat::formatDateTime(*q.endsAt) : QString()},
            {QStringLiteral("duration"), Persian::formatNumber(q.days) + QStringLiteral(" روز × ") + q.dailyPrice.formatToman()},
            {QStringLiteral("cost"), q.cost.formatToman()},
            {QStringLiteral("wallet"), q.walletAvailable.formatToman()},
            {QStringLiteral("needsApproval"), q.needsApproval},
            {QStringLiteral("sufficient"), q.sufficientBalance},
            {QStringLiteral("shortNote"),
             QStringLiteral("موجودی کیف پول غرفه کافی نیست. مبلغ لازم ") + q.cost.formatToman()
                 + QStringLiteral(" و موجودی قابل برداشت ") + q.walletAvailable.formatToman() + QStringLiteral(" است.")}};
}

bool NewAdView::approvalRequired() const
{
    const AdOptions *o = options();
    return o && o->approvalRequired;
}

std::optional<AdRequest> NewAdView::request() const
{
    // The days need no check, since they have a value from the start and setDays() clamps them.
    // The start is sent as a Tehran date, so its time of day plays no part.
    if (m_placement.isEmpty() || !m_product || !m_start)
        return std::nullopt;
    return AdRequest{m_placement, m_product->id, TehranTime::dateString(*m_start), m_days};
}

bool NewAdView::payEnabled() const
{
    // m_quoting is set as soon as a change is scheduled, so payment is off during the pause before
    // the request as well as during the request itself.
    const std::optional<AdRequest> r = request();
    // Only a quote of the request of the moment: an older one may price other days.
    return r && m_quote && m_quoteSignature == r->signature() && !m_quoting && m_quoteError.isEmpty()
           && m_quote->sufficientBalance && !m_buying;
}

QString NewAdView::payLabel() const
{
    // The last quoted cost stays on the button while a new quote is on its way; payEnabled() keeps
    // it from being pressed then.
    if (!m_quote)
        return QStringLiteral("پرداخت و ثبت تبلیغ");
    return QStringLiteral("پرداخت ") + m_quote->cost.formatToman() + QStringLiteral(" از کیف پول");
}

void NewAdView::retry()
{
    if (m_options)
        m_options->reload();
}

void NewAdView::choosePlacement(const QString &key)
{
    const AdOptions *o = options();
    if (!o)
        return;
    // An unknown or unavailable key changes nothing and starts no quote.
    for (const AdPlacementOption &p : o->placements)
        if (p.key == key && p.available) {
            m_placement = key;
            scheduleQuote();
            emit changed();
        }
}

void NewAdView::chooseProduct(qint64 id)
{
    const AdOptions *o = options();
    if (!o)
        return;
    for (const MarketingProductRef &p : o->products)
        if (p.id == id) {
            // Stored as a copy, so the choice outlives a reload that replaces the options.
            m_product = p;
            scheduleQuote();
            emit changed();
        }
}

void NewAdView::setStartDay(const QString &instant)
{
    // Expects the ISO form that startInstant() gives; text that does not parse leaves the start as
    // it was.
    const QDateTime at = QDateTime::fromString(instant, Qt::ISODate);
    if (!at.isValid())
        return;
    m_start = at.toUTC();
    scheduleQuote();
    emit changed();
}

void NewAdView::setDays(int days)
{
    // Days outside the range are pulled to its nearer end: with a limit of 60, 0 becomes 1 and 90
    // becomes 60. The limit must be at least 1 for std::clamp.
    m_days = std::clamp(days, 1, maxDays());
    scheduleQuote();
    emit changed();
}

void NewAdView::scheduleQuote()
{
    if (!m_view && !scope())
        return;
    // The change makes any quote on its way stale at once.
    ++m_quoteNumber;
    if (m_running) {
        m_running->cancel();
        m_running.reset();
    }
    // With a choice still missing there is nothing to price, so the pending run, the old quote and
    // its error all go.
    if (!request()) {
        m_debouncer->cancel();
        m_quote.reset();
        m_quoteError.clear();
        m_quoting = false;
        return;
    }
    m_quoting = true;
    QPointer<NewAdView> self(this);
    // A further change within the 350 ms restarts the wait, so several quick steps of the day
    // count cost one request. The guarded pointer covers an element destroyed meanwhile.
    m_debouncer->run([self] {
        if (self)
            runDetached(self->fetchQuote());
    });
}

QCoro::Task<void> NewAdView::fetchQuote()
{
    // Read after the pause, so it holds the newest choices. This copy also stays fixed during the
    // wait for the server, and its signature is stored with the answer.
    const std::optional<AdRequest> r = request();
    if (!r || !scope())
        co_return;
    QPointer<NewAdView> self(this);
    if (m_running)
        m_running->cancel();
    CancelToken token;
    m_running = token;
    // Example: this fetch takes number 4, a change then raises the count to 5 and its own fetch to
    // 6. If answer 4 still arrives, it no longer matches and is dropped.
    const quint64 number = ++m_quoteNumber;
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*scope());
    std::optional<AdQuote> got;
    std::exception_ptr failure;
    try {
        got.emplace(co_await repository->quoteAd(*r, token));
    } catch (...) {
        failure = std::current_exception();
    }
    // self must be tested first, because m_quoteNumber is gone with the element.
    if (!self || number != m_quoteNumber)
        co_return;
    m_running.reset();
    if (failure) {
        const ApiException e = ApiException::wrap(failure);
        if (e.code == u"cancelled")
            co_return;
        const FieldErrors fields = FieldErrors::of(e);
        m_quote.reset();
        m_quoteError = e.displayMessage();
        // A message about one field tells the user more than the general one. The first field in
        // this order that has a message wins.
        for (const char *field : {"start_date", "days", "product_id", "placement"})
            if (const std::optional<QString> m = fields(QString::fromLatin1(field))) {
                m_quoteError = *m;
                break;
            }
    } else {
        m_quote = got;
        // Kept beside the quote so payEnabled() can tell whether the price belongs to the current
        // choices.
        m_quoteSignature = r->signature();
        m_quoteError.clear();
    }
    m_quoting = false;
    emit changed();
}

void NewAdView::openPayouts()
{
    if (Scope *s = scope())
        appRouterProvider(*s)->push(QString::fromLatin1(kNewAdPayouts));
}

void NewAdView::pay()
{
    if (payEnabled() && m_view)
        runDetached(payTask());
}

QCoro::Task<void> NewAdView::payTask()
{
    // The choices are copied before the wait, so a change made during the purchase does not alter
    // what is bought.
    const std::optional<AdRequest> r = request();
    if (!r || !m_quote || !scope() || m_buying)
        co_return;
    QPointer<NewAdView> self(this);
    QPointer<Scope> s(scope());
    QPointer<SellerMarketingRepository> repository = sellerMarketingRepositoryProvider(*s);
    // Set before the first co_await, so a second press finds it and buys nothing.
    m_buying = true;
    emit changed();
    std::optional<AdResult> done;
    std::exception_ptr failure;
    try {
        done.emplace(co_await repository->purchaseAd(*r));
    } catch (...) {
        failure = std::current_exception();
    }
    // The page may have closed while the server worked. The purchase is not taken back, but no
    // toast or navigation follows.
    if (!self || !m_view || !s)
        co_return;
    if (!failure) {
        reloadSellerAds(*s);
        // The server's own notice goes first; the built-in sentence with the cost fills in when it
        // is missing or empty.
        const QString notice = done->ad.notice.value_or(QString());
        Toast::success(m_view, !notice.isEmpty() ? notice
                                                 : QStringLiteral("تبلیغ ثبت شد و مبلغ ") + done->ad.cost.formatToman()
                                                       + QStringLiteral(" از کیف پول کسر شد."));
        m_buying = false;
        // The true tells whoever opened the page that an ad was bought.
        appRouterProvider(*s)->pop(QVariant(true));
        co_return;
    }
    const ApiException e = ApiException::wrap(failure);
    m_buying = false;
    emit changed();
    // Only an error whose extra data describes a shortfall opens the sheet with the two amounts;
    // other failures end in a toast.
    const std::optional<AdShortfall> shortfall = AdShortfall::of(e.extra);
    if (!shortfall) {
        Toast::error(m_view, e);
        co_return;
    }
    QVariantMap settings{{QStringLiteral("title"), QStringLiteral("موجودی کافی نیست")}, {QStringLiteral("scrollable"), false}};
    QVariantMap properties{{QStringLiteral("message"), e.displayMessage()},
                           {QStringLiteral("required"), shortfall->required.formatToman()},
                           {QStringLiteral("available"), shortfall->available.formatToman()}};
    const QVariant go = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kNewAdShortSheet)), std::move(settings),
                                                  std::move(properties));
    // The sheet can stay open for any length of time, so the element, its item and the scope are
    // checked again.
    if (!self || !m_view || !s)
        co_return;
    if (go.toBool())
        appRouterProvider(*s)->push(QString::fromLatin1(kNewAdPayouts));
    // Runs whether or not the user went to the payouts page: the refusal showed that the quoted
    // balance no longer holds, and a new quote brings the current one.
    scheduleQuote();
    emit changed();
}
