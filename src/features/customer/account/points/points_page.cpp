/*
 * Prepares the loyalty and referral records for QML as ready-made Persian strings, maps and lists.
 * In both page elements, attached() subscribes to scope invalidation and calls watch(), which
 * takes the holder from its provider, listens to its state and calls show(). show() copies that
 * state into the members behind the QML properties and emits changed(). Refreshing or redeeming
 * starts a coroutine wrapped in a promise, while retry() invalidates a name in the scope, which
 * leads back to watch(). The text and rule functions keep no state, so the same input always takes
 * the same branch.
 */
#include "features/customer/account/points/points_page.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/config/app_config_controller.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/state/account_holders.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <cmath>

QString PointsTexts::balance(qint64 points)
{
    return Persian::formatNumber(points) + QStringLiteral(" امتیاز");
}

QString PointsTexts::worth(qint64 toman)
{
    return QStringLiteral("معادل ") + Persian::formatNumber(toman) + QStringLiteral(" تومان");
}

QString PointsTexts::expiry(qint64 days)
{
    // Whole multiples of 365 are worded in years: 730 becomes 2 years, while 400 stays 400 days.
    // Zero would also pass this test and read as 0 years, so show() calls this for positive day
    // counts alone.
    if (days % 365 == 0)
        return QStringLiteral("امتیازها ") + Persian::formatNumber(days / 365) + QStringLiteral(" سال پس از دریافت منقضی می‌شوند.");
    return QStringLiteral("امتیازها ") + Persian::formatNumber(days) + QStringLiteral(" روز پس از دریافت منقضی می‌شوند.");
}

QString PointsTexts::range(qint64 minimum, qint64 maximum)
{
    return QStringLiteral("عددی بین ") + Persian::formatNumber(minimum) + QStringLiteral(" و ") + Persian::formatNumber(maximum)
        + QStringLiteral(" وارد کنید.");
}

QString PointsTexts::redeemDescription(const PointsRedeem &r)
{
    // Three outcomes, tested in order. A usable range such as 50 to 200 is spelled out, with the
    // value of one point added when it is known. A maximum below a positive minimum, say 30
    // against 50, tells the customer how many points are needed. What remains gets the general
    // refusal.
    if (PointsRules::canConvert(r)) {
        QString line = QStringLiteral("حداقل ") + Persian::formatNumber(r.minPoints) + QStringLiteral(" و حداکثر ")
            + Persian::formatNumber(r.maxPoints) + QStringLiteral(" امتیاز");
        if (r.pointValue.amount != 0)
            line += QStringLiteral(" · هر امتیاز ") + r.pointValue.formatToman();
        return line;
    }
    // Reached after canConvert() failed, so this picks out the case where the range itself is
    // empty. A conversion that is unavailable although its range is valid falls through to the
    // general text.
    if (r.maxPoints < r.minPoints && r.minPoints > 0)
        return QStringLiteral("برای تبدیل دست‌کم ") + Persian::formatNumber(r.minPoints) + QStringLiteral(" امتیاز لازم است.");
    return cannotConvert();
}

QString PointsTexts::rewardLine(qint64 points)
{
    return QStringLiteral("هر عضو جدید هنگام ثبت‌نام ") + Persian::formatNumber(points) + QStringLiteral(" امتیاز هدیهٔ عضویت می‌گیرد.");
}

QString PointsTexts::invitedHeading(qint64 count)
{
    return QStringLiteral("دعوت‌شده‌ها (") + Persian::formatNumber(count) + QStringLiteral(")");
}

QString PointsTexts::shareText(const ReferralInfo &info)
{
    if (!info.shareText.isEmpty())
        return info.shareText;
    return QStringLiteral("با کد ") + info.code + QStringLiteral(" در کلوارو ثبت‌نام کن و هدیه بگیر: ") + info.url;
}

// --- rules ---

std::optional<qint64> PointsRules::worthToman(const PointsInfo &info, double pointValueToman)
{
    // The amount is in tenths of a toman, and integer division drops the remainder: 125,000 gives
    // 12,500 toman.
    if (info.value.amount != 0)
        return info.value.amount / 10;
    // The fallback multiplies in floating point and rounds to the nearest toman: 1,250 points at
    // 10.0 give 12,500. A zero balance with a positive point value yields 0, which is a value and
    // is shown, unlike nullopt, which leaves the worth line empty.
    if (pointValueToman > 0)
        return qint64(std::llround(double(info.balance) * pointValueToman));
    return std::nullopt;
}

QStringList PointsRules::rulesText(const JsonValue &rules, qint64 signupPoints, double pointsPerToman, double pointValueToman)
{
    QStringList lines;
    // Each entry may be a plain string or an object carrying its text under "label" or "title",
    // with "label" taking precedence. Other kinds of value leave the text empty and add no line.
    if (rules.is_object())
        for (const auto &[key, value] : rules.items()) {
            QString text;
            if (value.is_string())
                text = Json::toQString(value.get<std::string>());
            else if (value.is_object()) {
                if (value.contains("label"))
                    text = Json::textOf(value["label"]);
                else if (value.contains("title"))
                    text = Json::textOf(value["title"]);
            }
            if (!text.isEmpty())
                lines << Persian::shownDigits(text);
        }
    // One usable text is enough to suppress the lines built from the configuration; the two
    // sources are never mixed.
    if (!lines.isEmpty())
        return lines;
    // A rate below one is inverted so that the sentence keeps whole numbers: 0.001 points per
    // toman reads as 1 point for each 1,000 toman, and a rate of 2 reads as 2 points per toman.
    // The test for a positive rate also keeps the division away from zero.
    if (pointsPerToman > 0) {
        if (pointsPerToman >= 1)
            lines << QStringLiteral("به ازای هر تومان خرید ") + Persian::formatNumber(qint64(std::llround(pointsPerToman)))
                    + QStringLiteral(" امتیاز");
        else
            lines << QStringLiteral("به ازای هر ") + Persian::formatNumber(qint64(std::llround(1.0 / pointsPerToman)))
                    + QStringLiteral(" تومان خرید ۱ امتیاز");
    }
    if (pointValueToman > 0)
        lines << QStringLiteral("هر امتیاز معادل ") + Persian::formatNumber(qint64(std::llround(pointValueToman)))
                + QStringLiteral(" تومان تخفیف");
    if (signupPoints > 0)
        lines << Persian::formatNumber(signupPoints) + QStringLiteral(" امتیاز هدیه ثبت‌نام");
    return lines;
}

qint64 PointsRules::typed(const QString &text)
{
    const QString digits = Persian::digitsOnly(text);
    // Fifteen digits stay far below the qint64 limit of about 9.2 × 10^18, so the conversion
    // cannot overflow. Longer input becomes 0, which check() rejects and estimate() answers with
    // an empty string.
    if (digits.isEmpty() || digits.size() > 15)
        return 0;
    return digits.toLongLong();
}

bool PointsRules::canConvert(const PointsRedeem &r)
{
    // The last condition excludes a range of 0 to 0, which would otherwise satisfy the comparison
    // of maximum and minimum.
    return r.available && r.maxPoints >= r.minPoints && r.maxPoints > 0;
}

QVariantMap PointsRules::row(const PointsTransaction &t)
{
    // Collecting the dates in a list lets join() place the separator only between two of them, so
    // a row with one date or none has no stray dot.
    QStringList sub;
    if (t.createdAt)
        sub << JalaliFormat::formatDate(*t.createdAt);
    if (t.expiresAt)
        sub << QStringLiteral("انقضا: ") + JalaliFormat::formatDate(*t.expiresAt);
    // Zero counts as positive and gets the plus sign too. The flag is passed along so that QML
    // need not parse the formatted number.
    const bool positive = t.points >= 0;
    return {{QStringLiteral("title"), Persian::shownDigits(t.title())},
            {QStringLiteral("subtitle"), sub.join(QStringLiteral(" · "))},
            {QStringLiteral("points"), (positive ? QStringLiteral("+") : QString()) + Persian::formatNumber(t.points)},
            {QStringLiteral("positive"), positive}};
}

// --- points page ---

PointsPageElement::PointsPageElement(QObject *parent) : ScopeElement(parent) {}

PointsPageElement::~PointsPageElement()
{
    // The holder is shared and may outlive this page. Cutting the link here, before the members
    // are destroyed, keeps a late stateChanged from running show() on them.
    disconnect(m_link);
}

void PointsPageElement::attached(Scope &scope)
{
    // The queued call runs watch() from the event loop, after the invalidation signal has
    // returned, instead of inside it. With this element as context, the call is dropped if the
    // element is deleted first.
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == u"points")
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    // The worth line and the rules built from the configuration follow it while the
    // page is open.
    connect(appConfigProvider(scope), &StateHolderBase::stateChanged, this, [this] {
        // watch() returns early while the element is not ready, so the configuration can change
        // before there is a holder for show() to read.
        if (m_holder)
            show();
    });
    watch();
}

void PointsPageElement::watch()
{
    if (!isReady())
        return;
    // The old link goes first; otherwise a replaced holder that someone else still owns would keep
    // triggering show(). The direct show() at the end is needed because the signal reports later
    // changes, not the state the holder already has.
    disconnect(m_link);
    m_holder = pointsProvider(*scope());
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, [this] { show(); });
    show();
}

void PointsPageElement::show()
{
    const auto &s = m_holder->state();
    // Loading and failure count only while there is no value, so a refresh leaves the page's
    // content in place. The error map is filled even beside an older value, which lets QML report
    // a failed refresh without treating the page as failed.
    m_loading = s.loading() && !s.hasValue();
    m_failed = s.hasError() && !s.hasValue();
    m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    if (s.hasValue()) {
        const PointsInfo &info = *s.value();
        // Read again on each pass, which is how a configuration change reaches the worth and rule
        // lines without a new answer from the holder.
        const AppConfig config = appConfigValueProvider(*scope());
        const auto worth = PointsRules::worthToman(info, config.pointValueToman);
        const auto days = info.expiryDays();
        m_summary = {{QStringLiteral("balance"), PointsTexts::balance(info.balance)},
                     {QStringLiteral("worth"), worth ? PointsTexts::worth(*worth) : QString()},
                     {QStringLiteral("expiry"), days && *days > 0 ? PointsTexts::expiry(*days) : QString()},
                     {QStringLiteral("enabled"), info.enabled},
                     {QStringLiteral("canConvert"), PointsRules::canConvert(info.redeem)},
                     {QStringLiteral("description"), PointsTexts::redeemDescription(info.redeem)}};
        m_rules = PointsRules::rulesText(info.rules, config.signupPoints, config.pointsPerToman, config.pointValueToman);
        m_transactions.clear();
        for (const PointsTransaction &t : info.transactions)
            m_transactions.append(PointsRules::row(t));
    }
    emit changed();
}

QJSValue PointsPageElement::refresh()
{
    // The coroutine receives its own shared pointer, so the holder survives the wait even if
    // watch() replaces m_holder meanwhile. It is passed as a parameter because parameters are kept
    // in the coroutine frame, whereas captures would die with the local lambda. Without a holder
    // the task finishes at once.
    std::shared_ptr<AccountValue<PointsInfo>> keep = m_holder;
    auto run = [](std::shared_ptr<AccountValue<PointsInfo>> holder) -> QCoro::Task<void> {
        if (holder)
            co_await holder->refresh();
    };
    return QmlPromise::start(this, run(std::move(keep)));
}

void PointsPageElement::retry()
{
    // Nothing is fetched here directly: the invalidation comes back through the handler set in
    // attached(), which takes the holder from the provider again.
    if (isReady())
        scope()->invalidate(QStringLiteral("points"));
}

QString PointsPageElement::estimate(const QString &typed) const
{
    if (!m_holder || !m_holder->value())
        return QString();
    const PointsRedeem &r = m_holder->value()->redeem;
    const qint64 n = PointsRules::typed(typed);
    // The permitted range plays no part here: with a minimum of 50, typing 5 still gives an
    // estimate, and check() is what reports the range.
    if (n <= 0 || r.pointValue.amount == 0)
        return QString();
    return QStringLiteral("≈ ") + r.valueOf(n).formatToman();
}

QString PointsPageElement::check(const QString &typed) const
{
    if (!m_holder || !m_holder->value())
        return QString();
    const PointsRedeem &r = m_holder->value()->redeem;
    const qint64 n = PointsRules::typed(typed);
    // With limits of 50 and 200, both 49 and 201 get the message and 50 passes. The test against 1
    // matters when the minimum is 0, since empty input also reads as 0.
    if (n < r.minPoints || n > r.maxPoints || n < 1)
        return PointsTexts::range(r.minPoints, r.maxPoints);
    return QString();
}

QCoro::Task<QVariant> PointsPageElement::send(qint64 points)
{
    // The page may be closed while the request is under way. The guarded pointer becomes null
    // then, and it must be tested before any member is used after the wait.
    QPointer<PointsPageElement> self(this);
    AccountRepository *repository = accountRepositoryProvider(*scope());
    // The key lives in the repository, which outlives this page: a conversion sent
    // again after a lost answer, from here or from the page opened anew, is the same.
    m_busy = true;
    emit busyChanged();
    std::exception_ptr failure;
    PointsRedeemResult result;
    try {
        result = co_await repository->redeemPoints(points);
    } catch (...) {
        // The exception is held back so that success and failure share the clean-up below.
        // Rethrowing before m_busy is reset would leave redeem() blocked for the rest of the
        // page's life.
        failure = std::current_exception();
    }
    if (!self)
        co_return QVariant();
    m_busy = false;
    emit busyChanged();
    emit changed(); // the pending conversion, if any, changed
    if (failure)
        std::rethrow_exception(failure);
    // The page and an open wallet read their records again.
    scope()->invalidate(QStringLiteral("points"));
    scope()->invalidate(QStringLiteral("wallet"));
    co_return QVariant(result.message.isEmpty() ? PointsTexts::converted() : result.message);
}

QString PointsPageElement::pendingPoints() const
{
    if (!scope())
        return QString();
    const std::optional<qint64> points = accountRepositoryProvider(*scope())->pendingRedeem();
    // Plain digits without grouping, since this goes into an input field and not into a sentence.
    return points ? QString::number(*points) : QString();
}

QJSValue PointsPageElement::redeem(const QString &typed)
{
    // A second tap during a conversion returns undefined instead of a promise. The task starts
    // running as soon as it is created, so m_busy is already set when this call returns.
    if (!isReady() || m_busy)
        return QJSValue();
    return QmlPromise::start(this, send(PointsRules::typed(typed)));
}

// --- referral page ---

ReferralPageElement::ReferralPageElement(QObject *parent) : ScopeElement(parent) {}

ReferralPageElement::~ReferralPageElement()
{
    disconnect(m_link);
}

void ReferralPageElement::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == u"referral")
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void ReferralPageElement::watch()
{
    if (!isReady())
        return;
    // Same order as on the points page: unlink the old holder, link the new one, then show what it
    // already holds.
    disconnect(m_link);
    m_holder = referralProvider(*scope());
    m_link = connect(m_holder.get(), &StateHolderBase::stateChanged, this, [this] { show(); });
    show();
}

void ReferralPageElement::show()
{
    const auto &s = m_holder->state();
    m_loading = s.loading() && !s.hasValue();
    m_failed = s.hasError() && !s.hasValue();
    m_error = s.hasError() ? QmlPromise::errorMap(s.error()) : QVariantMap();
    // Without a value the previous code and invitations stay as they were; only the loading,
    // failure and error members change.
    if (s.hasValue()) {
        const ReferralInfo &info = *s.value();
        m_info = {{QStringLiteral("code"), info.code},
                  {QStringLiteral("rewardLine"), info.rewardPoints > 0 ? PointsTexts::rewardLine(info.rewardPoints) : QString()},
                  {QStringLiteral("heading"), PointsTexts::invitedHeading(info.invited.size())}};
        m_invited.clear();
        for (const ReferralInvite &i : info.invited)
            m_invited.append(QVariantMap{{QStringLiteral("name"), i.name},
                                         {QStringLiteral("joined"), i.joinedAt ? JalaliFormat::formatDate(*i.joinedAt) : QString()},
                                         {QStringLiteral("rewarded"), i.rewarded}});
    }
    emit changed();
}

QJSValue ReferralPageElement::refresh()
{
    // As with the points, the coroutine owns a reference to the holder for the length of the wait.
    std::shared_ptr<AccountValue<ReferralInfo>> keep = m_holder;
    auto run = [](std::shared_ptr<AccountValue<ReferralInfo>> holder) -> QCoro::Task<void> {
        if (holder)
            co_await holder->refresh();
    };
    return QmlPromise::start(this, run(std::move(keep)));
}

void ReferralPageElement::retry()
{
    if (isReady())
        scope()->invalidate(QStringLiteral("referral"));
}

bool ReferralPageElement::copyCode() const
{
    if (!m_holder || !m_holder->value() || m_holder->value()->code.isEmpty())
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(m_holder->value()->code);
    return true;
}

bool ReferralPageElement::share() const
{
    // The platform and its sharing service are each optional, so both are tested before use. True
    // means that the text was handed over.
    if (!m_holder || !m_holder->value() || !scope() || !scope()->platform())
        return false;
    SharingService *sharing = scope()->platform()->sharing();
    if (!sharing)
        return false;
    sharing->shareText(PointsTexts::shareText(*m_holder->value()), PointsTexts::referralTitle());
    return true;
}
