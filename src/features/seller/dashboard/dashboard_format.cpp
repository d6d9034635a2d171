/*
 * Turns the seller models into texts, lists and maps keyed by string that the views read, with no
 * state kept between calls. Numbers pass through the small local helpers first, so digits and
 * units look alike on each card. In chart(), one pass builds the points, the tooltips and the
 * horizontal labels by calling tooltip() and axisLabel() with each index, and the vertical labels
 * come from the highest day. The tile and chip builders receive the ability and built tests as
 * functions, and the current time is a parameter too, so the same input gives the same output.
 */
#include "features/seller/dashboard/dashboard_format.h"

#include "core/auth/auth_state.h"
#include "core/router/routes.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/utils/separator.h"
#include "features/seller/dashboard/dashboard_texts.h"

#include <QtMath>
#include <cmath>

namespace {

// Takes whole numbers only: a double passed here would silently lose its fraction, which is why
// rates and ratings go through realNumber().
QString number(qint64 value)
{
    return Persian::formatNumber(value);
}

// Has its own name because an overload of number() would make a plain int argument ambiguous
// between qint64 and double.
QString realNumber(double value)
{
    return Persian::formatNumber(value);
}

// No space is added here, since the unit text begins with one.
QString tomanText(Rial amount)
{
    return number(amount.toman()) + DashboardTexts::toman();
}

// Maps a chart position to the nearest point, or -1 when there is none. With 30 points, 2.4 gives
// 2, 2.6 gives 3, -0.4 still gives 0, and 29.6 gives -1.
int indexAt(const QList<SalesPoint> &points, double x)
{
    const qint64 k = qRound64(x);
    // The range is checked on the 64-bit value before it is narrowed to int, so a far-off position
    // can't wrap into a valid index.
    return k < 0 || k >= points.size() ? -1 : int(k);
}

// The highest day's sales in toman, the same unit as the y values of the points.
double topValue(const QList<SalesPoint> &points)
{
    double top = 0;
    for (const SalesPoint &p : points)
        top = std::max(top, double(p.sales.toman()));
    // An empty list or a period without sales gives 1, so the vertical axis keeps a height above
    // zero.
    return top <= 0 ? 1 : top;
}
} // namespace

// The thresholds are tested from the largest down. 2,500,000 keeps its decimal, 2,000,000 becomes
// a bare 2 with the million letter, 12,400 becomes 12 with the thousand letter, and 850 stays as
// it is.
QString DashboardFormat::shortMoney(double v)
{
    if (v >= 1000000) {
        QString text = QString::number(v / 1000000, 'f', 1);
        // With one decimal asked for, ".0" can only stand at the end, so 10.0 becomes 10 and 10.5
        // is untouched. This must happen before the digits turn Persian, or the pattern would not
        // match.
        text.replace(QStringLiteral(".0"), QString());
        return Persian::toPersianDigits(text) + QStringLiteral("م");
    }
    if (v >= 1000)
        return Persian::toPersianDigits(QString::number(qRound64(v / 1000))) + QStringLiteral("ه");
    return Persian::toPersianDigits(QString::number(qRound64(v)));
}

// Adding 4 before the integer division rounds up, which keeps the axis at five labels or fewer. 30
// points give 34 / 5 = 6, so indexes 0, 6, 12, 18 and 24 are labelled; 7 points give a step of 2
// and four labels.
int DashboardFormat::labelStep(int count)
{
    return count < 5 ? 1 : (count + 4) / 5;
}

// The step depends on the length of the list, so the whole series must be passed, not a slice of
// it.
QString DashboardFormat::axisLabel(const QList<SalesPoint> &points, double x)
{
    const int k = indexAt(points, x);
    // The -1 test comes first, so the modulo only sees a real index. Index 0 passes for any step,
    // so the first point gets a label if its date converts.
    if (k < 0 || k % labelStep(int(points.size())) != 0)
        return QString();
    // A date that has no Jalali form leaves its label out; the point itself stays in the chart.
    const auto date = JalaliFormat::toJalali(points.at(k).date);
    if (!date)
        return QString();
    QString month = JalaliFormat::monthName(date->month);
    if (month.size() > 3)
        month = month.left(3);
    return Persian::toPersianDigits(QString::number(date->day)) + QLatin1Char(' ') + month;
}

// Rounds x as axisLabel() does, so both speak of the same point, but ignores the label step: each
// point has a tooltip.
QString DashboardFormat::tooltip(const QList<SalesPoint> &points, double x)
{
    const int k = indexAt(points, x);
    if (k < 0)
        return QString();
    const SalesPoint &p = points.at(k);
    return JalaliFormat::formatDate(p.date) + QLatin1Char('\n') + p.sales.formatToman() + QLatin1Char('\n')
        + number(p.orders) + DashboardTexts::orders();
}

// An empty list is fine: the totals cover nothing, the lists of points stay empty, and the
// vertical labels are still built from the fallback top of 1.
QVariantMap DashboardFormat::chart(const QList<SalesPoint> &points)
{
    qint64 orders = 0;
    Rial total;
    for (const SalesPoint &p : points) {
        orders += p.orders;
        // The sum stays in Rial and becomes text once, at the end, while the points below are
        // plotted in toman.
        total = total + p.sales;
    }
    const int n = int(points.size());
    const double top = topValue(points);
    QVariantList spots, xLabels, yLabels, tooltips;
    // spots and tooltips get one entry per point, so they share an index. xLabels skips the
    // unlabelled points, so its entries carry their own position in "value".
    for (int i = 0; i < n; ++i) {
        spots.append(QVariantMap{{QStringLiteral("x"), i}, {QStringLiteral("y"), double(points.at(i).sales.toman())}});
        tooltips.append(tooltip(points, i));
        const QString label = axisLabel(points, i);
        if (!label.isEmpty())
            xLabels.append(QVariantMap{{QStringLiteral("value"), i}, {QStringLiteral("label"), label}});
    }
    // Four labels split the height into thirds, both ends included: a top of 3,000,000 gives 0, 1,
    // 2 and 3 million.
    for (int j = 0; j <= 3; ++j) {
        const double value = top * j / 3;
        yLabels.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), shortMoney(value)}});
    }
    // One point makes no line, so hasChart needs at least two. yMax leaves 15 percent of room
    // above the highest point, 3,450,000 for a top of 3,000,000, and dots are asked for only up to
    // 10 points.
    return {
        {QStringLiteral("orders"), number(orders) + DashboardTexts::orders()},
        {QStringLiteral("total"), total.formatToman()},
        {QStringLiteral("hasChart"), n > 1},
        {QStringLiteral("points"), spots},
        {QStringLiteral("top"), top},
        {QStringLiteral("yMax"), top * 1.15},
        {QStringLiteral("dots"), n <= 10},
        {QStringLiteral("xLabels"), xLabels},
        {QStringLiteral("yLabels"), yLabels},
        {QStringLiteral("tooltips"), tooltips},
    };
}

// The value is taken as a percentage already and is not scaled: 2.5 means 2.5 percent, not 250.
// The sign goes in front of the number in the string.
QString DashboardFormat::pct(double value)
{
    return QStringLiteral("٪") + realNumber(value);
}

// Only a missing value shows the dash; a measured 0 is still written as 0 hours.
QString DashboardFormat::hours(const std::optional<double> &value)
{
    return value ? realNumber(*value) + DashboardTexts::hours() : DashboardTexts::none();
}

// One debt decision at the top steers the caption, the amount and the note together, so the card
// can't show a debt caption over a withdrawable amount. With details off, the "details" key is
// still there with an empty list.
QVariantMap DashboardFormat::balanceCard(const SellerBalance &b, bool details)
{
    // Either sign is enough: the flag, or a negative available balance even when the flag is off.
    const bool debt = b.inDebt || b.available.amount < 0;
    QString debtNote;
    if (debt) {
        debtNote = DashboardTexts::debtWarning();
        // The start date is read only inside the debt branch, so a debtSince on a shop out of debt
        // leaves no trace on the card.
        if (b.debtSince)
            debtNote += QStringLiteral(" (از ") + JalaliFormat::formatDate(*b.debtSince) + QStringLiteral(")");
    }
    QVariantList lines;
    auto line = [&lines](const QString &label, const QString &value) {
        lines.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    };
    // The order of these calls is the order of the rows. The total is written in any case, while
    // an unknown release date or a minimum payout of 0 gets no row.
    if (details) {
        line(DashboardTexts::totalBalance(), b.available.formatToman());
        if (b.nextReleaseAt)
            line(DashboardTexts::nextRelease(), JalaliFormat::formatDate(*b.nextReleaseAt));
        if (b.minPayout.amount != 0)
            line(DashboardTexts::minimumPayout(), b.minPayout.formatToman());
        // One row per bucket, in the order given. Its date follows the amount when known, and a
        // bucket without a label takes the general release text.
        for (const BalanceBucket &bucket : b.buckets) {
            QString value = tomanText(bucket.amount);
            if (bucket.releaseAt)
                value += Separator::text() + JalaliFormat::formatDate(*bucket.releaseAt);
            line(bucket.label.isEmpty() ? DashboardTexts::release() : bucket.label, value);
        }
    }
    return {
        {QStringLiteral("debt"), debt},
        {QStringLiteral("caption"), debt ? DashboardTexts::yourDebt() : DashboardTexts::withdrawable()},
        {QStringLiteral("amount"), (debt ? b.debt() : b.withdrawable).formatToman()},
        {QStringLiteral("pending"), tomanText(b.pending)},
        {QStringLiteral("openPayouts"), tomanText(b.openPayouts)},
        {QStringLiteral("debtNote"), debtNote},
        {QStringLiteral("details"), lines},
    };
}

// A note that comes with the balance replaces the built one entirely. Otherwise the sentence grows
// piece by piece, and since the pieces bring their own spaces, their order matters: 7 holding days
// are put in brackets between the start and the middle part.
QString DashboardFormat::releaseNote(const SellerBalance &b)
{
    if (b.releaseNote)
        return *b.releaseNote;
    QString note = DashboardTexts::releaseNoteStart();
    if (b.holdingDays)
        note += QStringLiteral(" (") + number(*b.holdingDays) + QStringLiteral(" روز)");
    note += DashboardTexts::releaseNoteMove();
    if (b.nextReleaseAt)
        note += DashboardTexts::releaseNoteNext() + JalaliFormat::formatDate(*b.nextReleaseAt) + QStringLiteral(".");
    // A minimum of 0 means no sentence about it, as in balanceCard(). The amount sits between two
    // text pieces that belong together.
    if (b.minPayout.amount != 0)
        note += DashboardTexts::releaseNoteMinimum() + b.minPayout.formatToman() + DashboardTexts::releaseNoteMinimumEnd();
    return note;
}

// The chips are fixed in number and order, whatever the figures say; warnings only flag them and
// fill the notes.
QVariantMap DashboardFormat::scorecardCard(const Scorecard &s)
{
    QVariantList chips;
    // The key does two jobs: it names the chip for the view and is what warns() looks up. A key
    // spelt differently from the one in the warnings would leave its chip unflagged.
    auto chip = [&chips, &s](const char *key, const QString &label, const QString &value) {
        const QString metric = QLatin1String(key);
        chips.append(QVariantMap{{QStringLiteral("key"), metric},
                                 {QStringLiteral("label"), label},
                                 {QStringLiteral("value"), value},
                                 {QStringLiteral("flagged"), s.warns(metric)}});
    };
    chip("cancel_rate", QStringLiteral("نرخ لغو"), pct(s.cancelRate));
    chip("late_rate", QStringLiteral("ارسال با تأخیر"), pct(s.lateRate));
    chip("return_rate", QStringLiteral("نرخ مرجوعی"), pct(s.returnRate));
    chip("dispute_rate", QStringLiteral("نرخ داوری"), pct(s.disputeRate));
    chip("rating", QStringLiteral("امتیاز"), realNumber(s.rating) + DashboardTexts::outOfFive());
    chip("ticket_response_hours", QStringLiteral("پاسخ تیکت"), hours(s.ticketResponseHours));
    chip("question_response_hours", QStringLiteral("پاسخ پرسش"), hours(s.questionResponseHours));
    QStringList notes;
    // Notes come from the warnings themselves, so a warning whose key has no chip is still told to
    // the seller.
    for (const auto &w : s.warnings)
        notes.append(w.second);
    return {
        {QStringLiteral("title"), DashboardTexts::scorecard()},
        {QStringLiteral("summary"), number(s.days) + DashboardTexts::daysDot() + number(s.orders) + DashboardTexts::orders()},
        {QStringLiteral("chips"), chips},
        {QStringLiteral("notes"), notes},
    };
}

// Collects the known parts and joins them, so a missing part leaves no stray separator. With no
// part at all, shown is false and the text is empty.
QVariantMap DashboardFormat::planLine(const SellerPlan &plan, const QDateTime &nowUtc)
{
    const std::optional<qint64> days = plan.daysLeft(nowUtc);
    // Negative counts pass as well, so an expired plan is also "soon": 7 days left and -1 give
    // true, 8 gives false.
    const bool soon = days && *days <= 7;
    QStringList parts;
    if (plan.name)
        parts.append(DashboardTexts::plan() + *plan.name);
    if (plan.expiresAt && plan.expiresAt->isValid())
        parts.append(days && *days >= 0 ? DashboardTexts::expires() + JalaliFormat::formatDate(*plan.expiresAt) : DashboardTexts::expired());
    // Products used are mentioned only against a limit; without one the count is dropped too.
    if (plan.productLimit)
        parts.append(DashboardTexts::planProducts() + number(plan.productsUsed) + DashboardTexts::of() + number(*plan.productLimit));
    return {
        {QStringLiteral("shown"), !parts.isEmpty()},
        {QStringLiteral("text"), parts.join(Separator::text())},
        {QStringLiteral("soon"), !parts.isEmpty() && soon},
    };
}

namespace {
// Gives the tiles one set of keys. Neighbouring arguments share a type, so a swap of two texts, or
// of push and enabled, would compile without complaint.
QVariantMap tile(const QString &key, const QString &label, const QString &value, const QString &hint,
                 const QString &icon, const QString &color, bool warning, const QString &route, bool push,
                 bool enabled)
{
    return {
        {QStringLiteral("key"), key},         {QStringLiteral("label"), label},
        {QStringLiteral("value"), value},     {QStringLiteral("hint"), hint},
        {QStringLiteral("icon"), icon},       {QStringLiteral("color"), color},
        {QStringLiteral("warning"), warning}, {QStringLiteral("route"), route},
        {QStringLiteral("push"), push},       {QStringLiteral("enabled"), enabled},
    };
}
} // namespace

// All six tiles are returned in a fixed order, whatever the member may do; a missing ability or
// screen only turns enabled off. Today's sales, the 30-day sales and the rating have no route and
// are disabled for everyone.
QVariantList DashboardFormat::tiles(const SellerDashboard &d, std::optional<qint64> planLimit, const AbilityTest &can,
                                    const BuiltTest &built)
{
    // Tests for presence, not for size: a dashboard limit of 0 still wins over the plan's.
    const std::optional<qint64> limit = d.productLimit ? d.productLimit : planLimit;
    QString shipmentHint;
    // One hint fits, and late orders win: with 2 late and 5 awaiting acceptance only the 2 are
    // told. With neither, the hint stays empty.
    if (d.lateOrders > 0)
        shipmentHint = number(d.lateOrders) + DashboardTexts::lateShipments();
    else if (d.awaitingAcceptance > 0)
        shipmentHint = number(d.awaitingAcceptance) + DashboardTexts::awaitingAcceptance();
    const QString orders = Routes::sellerOrdersPath();
    const QString products = QStringLiteral("/s/products");
    const QString inventory = QStringLiteral("/s/inventory");
    // The products tile warns once the limit is reached, so 50 of 50 already counts. The stock
    // tile adds both counters, 3 low and 2 out giving 5, but warns only when something is out of
    // stock; it is also the only one with push set.
    return {
        tile(QStringLiteral("today"), DashboardTexts::todaySales(), d.todaySales.formatCompact(false),
             number(d.todayOrders) + DashboardTexts::ordersToman(), QStringLiteral("event"), QString(), false, QString(), false,
             false),
        tile(QStringLiteral("sales30d"), DashboardTexts::sales30d(), d.sales30d.formatCompact(false),
             number(d.orders30d) + DashboardTexts::ordersToman(), QStringLiteral("trending_up"), QStringLiteral("#047857"), false,
             QString(), false, false),
        tile(QStringLiteral("shipment"), DashboardTexts::awaitingShipment(), number(d.awaitingShipment), shipmentHint,
             QStringLiteral("local_shipping"), QString(), d.lateOrders > 0, orders, false,
             can(QStringLiteral("orders")) && built(orders)),
        tile(QStringLiteral("products"), DashboardTexts::products(),
             limit ? number(d.productsCount) + QStringLiteral(" / ") + number(*limit) : number(d.productsCount),
             limit ? DashboardTexts::planLimit() : DashboardTexts::noLimit(), QStringLiteral("inventory_2"), QString(),
             limit && d.productsCount >= *limit, products, false, can(QStringLiteral("products")) && built(products)),
        tile(QStringLiteral("rating"), DashboardTexts::rating(), d.rating > 0 ? realNumber(d.rating) : DashboardTexts::none(),
             number(d.ratingCount) + DashboardTexts::reviews(), QStringLiteral("star"), QStringLiteral("#F59E0B"), false, QString(),
             false, false),
        tile(QStringLiteral("stock"), DashboardTexts::lowStock(), number(d.lowStock + d.outOfStock),
             number(d.outOfStock) + DashboardTexts::outOfStock(), QStringLiteral("warning"), QString(), d.outOfStock > 0, inventory,
             true, can(QStringLiteral("inventory")) && built(inventory)),
    };
}

// Takes no ability test. A chip whose screen is not built stays visible but disabled, because its
// count still matters to the seller.
QVariantList DashboardFormat::attentionChips(const SellerDashboard &d, const BuiltTest &built)
{
    QVariantList chips;
    auto chip = [&chips, &built](qint64 count, const QString &noun, const char *icon, const char *route) {
        if (count <= 0)
            return;
        const QString location = QLatin1String(route);
        chips.append(QVariantMap{{QStringLiteral("label"), Persian::formatNumber(count) + noun},
                                 {QStringLiteral("icon"), QLatin1String(icon)},
                                 {QStringLiteral("route"), location},
                                 {QStringLiteral("enabled"), built(location)}});
    };
    chip(d.unansweredQuestions, DashboardTexts::unansweredQuestions(), "help_outline", "/s/questions");
    chip(d.openReturns, DashboardTexts::openReturns(), "assignment_return", "/s/returns");
    chip(d.openTickets, DashboardTexts::openTickets(), "support_agent", "/s/tickets");
    chip(d.openDisputes, DashboardTexts::openDisputes(), "gavel", "/s/disputes");
    return chips;
}

// The role and status chips are present for every member, and up to three more follow. Any status
// other than approved is amber.
QVariantList DashboardFormat::headerChips(const SellerRole &role)
{
    QVariantList chips;
    auto chip = [&chips](const QString &label, const char *tone) {
        chips.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("tone"), QLatin1String(tone)}});
    };
    chip(role.roleLabel(), "brand");
    chip(role.statusLabel(), role.status == SellerStatus::approved ? "green" : "amber");
    if (role.onVacation)
        chip(DashboardTexts::onVacation(), "blue");
    if (role.inDebt)
        chip(DashboardTexts::inDebt(), "red");
    if (!role.kycVerified)
        chip(DashboardTexts::identityNotVerified(), "amber");
    return chips;
}

// The subtitle joins whichever parts exist. A quantity of 1 goes unmentioned, and the age is
// measured against the given time, not the clock.
QVariantMap DashboardFormat::latestTile(const LatestItem &item, const QDateTime &nowUtc)
{
    QStringList parts;
    if (item.subtitle)
        parts.append(*item.subtitle);
    if (item.quantity > 1)
        parts.append(number(item.quantity) + DashboardTexts::pieces());
    if (item.createdAt)
        parts.append(JalaliFormat::relative(*item.createdAt, nowUtc));
    // All keys are present even when the item lacks the value: a missing image is an invalid
    // QVariant, a missing amount or order number an empty string.
    return {
        {QStringLiteral("title"), item.title},
        {QStringLiteral("subtitle"), parts.join(Separator::text())},
        {QStringLiteral("image"), item.image ? QVariant::fromValue(*item.image) : QVariant()},
        {QStringLiteral("amount"), item.amount ? item.amount->formatCompact() : QString()},
        {QStringLiteral("orderNumber"), item.orderNumber.value_or(QString())},
    };
}

QString DashboardFormat::lowStockLink(qint64 lowStock)
{
    return number(lowStock) + DashboardTexts::lowStockLink();
}

// Unlike tiles(), which disables, this leaves out what can't be opened, so the list may be empty
// and positions in it are not stable.
QVariantList DashboardFormat::financeTiles(const AbilityTest &can, const BuiltTest &built)
{
    struct TileSpec {
        const char *label;
        const char *icon;
        const char *route;
        const char *ability;
    };
    // A new tile needs only a row here. Labels are read as UTF-8 because they are Persian; the
    // other columns are read as Latin-1 and must stay plain ASCII.
    static const TileSpec table[] = {
        {"درخواست تسویه", "payments", "/s/payouts", "finance"},
        {"تراکنش‌ها", "receipt", "/s/transactions", "finance"},
        {"صورتحساب", "summarize", "/s/statements", "finance"},
        {"گزارش کمیسیون", "percent", "/s/commissions", "finance"},
        {"فاکتورهای کارمزد", "request_quote", "/s/commission-invoices", "finance"},
        {"گزارش‌ها", "bar_chart", "/s/reports", "reports"},
        {"پلن و اشتراک", "workspace_premium", "/s/plans", "settings"},
        {"شبا و بانک", "account_balance", "/s/shop-settings", "settings"},
        {"درخواست تغییر", "edit_note", "/s/change-requests", "bank"},
    };
    QVariantList tiles;
    for (const TileSpec &spec : table) {
        const QString route = QLatin1String(spec.route);
        if (!can(QLatin1String(spec.ability)) || !built(route))
            continue;
        tiles.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(spec.label)},
                                 {QStringLiteral("icon"), QLatin1String(spec.icon)},
                                 {QStringLiteral("route"), route}});
    }
    return tiles;
}
