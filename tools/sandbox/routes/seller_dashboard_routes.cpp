// The figures of the seller's dashboard and finance tab: the dashboard, its latest
// sales and thirty-day series, the wallet, the plan and the scorecard, answered for
// the shop of the account's membership (a colleague sees the owner's). The sample
// seller's shop has a month of sales; a third seller account opened its shop today
// and has sold nothing yet. The sample dashboard embeds its plan but neither the
// wallet nor the scorecard, which the app then fetches on their own. The latest
// sales and the counts of work waiting are counted from the shop's parcels and
// queues, and today's tile and the month's totals from the chart's series.
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDate>
#include <numeric>
#include <QDateTime>

namespace {
const char kEmptyShopAccount[] = "09120000004";
const char kSampleShopAccount[] = "09120000002";

// The figures of the request's shop; null with the refusal to send otherwise.
const SandboxJson *figuresOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal,
                             std::string *shop = nullptr)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    const auto &figures = server.state()["seller"]["figures"];
    if (!figures.contains(owner)) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return nullptr;
    }
    if (shop)
        *shop = owner;
    return &figures[owner];
}

QDate tehranToday()
{
    return QDateTime::currentDateTimeUtc().addSecs(12600).date(); // Tehran, +03:30
}

std::string isoIn(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(minutes * 60).toString(Qt::ISODate).toStdString();
}

std::string dayIn(int days)
{
    return tehranToday().addDays(days).toString(Qt::ISODate).toStdString();
}

// Thirty days of sales ending today, in rials: weekdays busier than Fridays, a
// campaign in the third week, scaled so that the days add up to the month's totals.
SandboxJson sampleSeries(qint64 monthSales, int monthOrders)
{
    QList<QDate> days;
    QList<qint64> orders, sales;
    const QDate today = tehranToday();
    for (int i = 29; i >= 0; --i) {
        const QDate day = today.addDays(-i);
        int count = 3 + (day.day() * 7) % 6;
        if (day.dayOfWeek() == Qt::Friday)
            count = 1;
        if (i >= 8 && i <= 12)
            count += 6;
        days.append(day);
        orders.append(count);
        sales.append(qint64(count) * (4200000 + (day.day() * 370000) % 2600000));
    }
    const qint64 rawOrders = std::accumulate(orders.cbegin(), orders.cend(), qint64(0));
    const qint64 rawSales = std::accumulate(sales.cbegin(), sales.cend(), qint64(0));
    qint64 placedOrders = 0, placedSales = 0;
    qsizetype busiest = 0;
    for (qsizetype i = 0; i < days.size(); ++i) {
        orders[i] = qMax<qint64>(1, orders[i] * monthOrders / rawOrders);
        sales[i] = sales[i] * monthSales / rawSales / 10000 * 10000;
        placedOrders += orders[i];
        placedSales += sales[i];
        if (sales[i] > sales[busiest])
            busiest = i;
    }
    // What rounding left goes to the busiest day.
    orders[busiest] += monthOrders - placedOrders;
    sales[busiest] += monthSales - placedSales;
    SandboxJson points = SandboxJson::array();
    for (qsizetype i = 0; i < days.size(); ++i)
        points.push_back({{"date", days[i].toString(Qt::ISODate).toStdString()}, {"sales", sales[i]}, {"orders", orders[i]}});
    return points;
}

SandboxJson sampleFigures()
{
    const qint64 monthSales = 418650000;
    const int monthOrders = 142;
    const SandboxJson series = sampleSeries(monthSales, monthOrders);
    const SandboxJson &today = series.back();
    // The counts of work waiting are filled in from the shop's lists when asked.
    SandboxJson dashboard = {
        {"stats",
         {{"today_sales", today["sales"]}, {"today_orders", today["orders"]}, {"sales_30d", monthSales},
          {"orders_30d", monthOrders},     {"products_count", 132},           {"low_stock_count", 5},
          {"out_of_stock_count", 2},       {"rating", 4.6},                   {"rating_count", 318}}},
        {"plan", {{"name", "حرفه‌ای"}, {"expires_at", isoIn(60 * 24 * 45)}, {"product_limit", 200}, {"products_used", 132}}},
        {"notices", SandboxJson::array({"از ۲۰ اسفند تا ۵ فروردین ارسال‌ها با تأخیر دو روزه انجام می‌شود؛ زمان ارسال کالاها را به‌روز کنید."})},
    };
    SandboxJson balance = {
        {"available", 48250000},
        {"pending", 31400000},
        {"withdrawable", 48250000},
        {"open_payouts", 12000000},
        {"in_debt", false},
        {"next_release_at", dayIn(2)},
        {"min_payout", 5000000},
        {"holding_days", 7},
        {"buckets", SandboxJson::array({{{"label", "سفارش‌های تحویل‌شده این هفته"}, {"amount", 18700000}, {"release_at", dayIn(2)}},
                                        {{"label", "سفارش‌های در مهلت مرجوعی"}, {"amount", 9800000}, {"release_at", dayIn(6)}},
                                        {{"label", ""}, {"amount", 2900000}, {"release_at", dayIn(9)}}})},
    };
    SandboxJson scorecards = {
        {"30", {{"card", {{"days", 30}, {"orders", 142}, {"cancel_rate", 1.4}, {"late_rate", 6.5}, {"return_rate", 2.1},
                          {"dispute_rate", 0.7}, {"rating", 4.6}, {"ticket_response_hours", 5.5},
                          {"question_response_hours", 11}}},
                {"warnings", {{"late_rate", "ارسال با تأخیر شما از سقف ۵٪ بیشتر شده است؛ زمان آماده‌سازی را بازبینی کنید."}}}}},
        {"90", {{"card", {{"days", 90}, {"orders", 401}, {"cancel_rate", 1.1}, {"late_rate", 4.2}, {"return_rate", 2.4},
                          {"dispute_rate", 0.5}, {"rating", 4.7}, {"ticket_response_hours", 6},
                          {"question_response_hours", nullptr}}},
                {"warnings", SandboxJson::array()}}},
    };
    return {{"dashboard", dashboard}, {"series", series},
            {"balance", balance}, {"plan", dashboard["plan"]}, {"scorecards", scorecards}};
}

// A shop opened today: nothing sold, nothing waiting.
SandboxJson emptyFigures()
{
    SandboxJson plan = {{"name", "پایه"}, {"expires_at", isoIn(60 * 24 * 30)}, {"product_limit", 20}, {"products_used", 0}};
    SandboxJson dashboard = {
        {"today_sales", 0}, {"today_orders", 0},   {"sales_30d", 0},         {"orders_30d", 0},
        {"products_count", 0}, {"low_stock", 0}, {"out_of_stock", 0},       {"rating", 0},
        {"rating_count", 0}, {"plan", plan},
        {"balance", {{"available", 0}, {"pending", 0}, {"withdrawable", 0}, {"open_payouts", 0}, {"min_payout", 5000000}}},
        {"notices", SandboxJson::array({"به جمع فروشندگان خوش آمدید! برای شروع فروش، اولین محصولتان را اضافه کنید."})},
    };
    SandboxJson card = {{"days", 30}, {"orders", 0}, {"rating", 0}};
    return {{"dashboard", dashboard},
            {"series", SandboxJson::array()},
            {"balance", dashboard["balance"]},
            {"plan", plan},
            {"scorecards", {{"30", card}, {"90", {{"days", 90}, {"orders", 0}, {"rating", 0}}}}}};
}
} // namespace

static void installSellerDashboardRoutes(SandboxServer &server)
{
    server.state()["auth"]["accounts"][kEmptyShopAccount] = {
        {"id", 1004},
        {"name", "سمیرا رحیمی"},
        {"mobile", kEmptyShopAccount},
        {"password", "seller-1234"},
        {"seller",
         {{"id", 503}, {"shop_name", "کارگاه سفال سمیرا"}, {"slug", "samira-pottery"}, {"status", "approved"},
          {"role", "owner"}, {"abilities", SandboxJson::array()}, {"terms_required", false}, {"kyc_verified", true},
          {"in_debt", false}, {"on_vacation", false}}}};
    server.state()["seller"]["shops"][kEmptyShopAccount] = {
        {"status", "approved"}, {"notifications", SandboxJson::array()},
        {"team", {{"members", SandboxJson::array()}, {"max_members", 1}}}};
    server.state()["seller"]["figures"][kSampleShopAccount] = sampleFigures();
    server.state()["seller"]["figures"][kEmptyShopAccount] = emptyFigures();

    auto answer = [&server](const char *part) {
        return [&server, part](const SandboxRequest &request) {
            SandboxResponse refusal;
            const SandboxJson *figures = figuresOf(server, request, refusal);
            if (!figures)
                return refusal;
            return SandboxResponse::envelope((*figures)[part]);
        };
    };
    server.route("GET", QStringLiteral("/seller/dashboard"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string shop;
        const SandboxJson *figures = figuresOf(server, request, refusal, &shop);
        if (!figures)
            return refusal;
        SandboxJson dashboard = (*figures)["dashboard"];
        if (dashboard.contains("stats") && dashboard["stats"].is_object())
            dashboard["stats"].update(SandboxSeller::waitingCounts(server, shop));
        return SandboxResponse::envelope(dashboard);
    });
    server.route("GET", QStringLiteral("/seller/dashboard/latest-items"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string shop;
        if (!figuresOf(server, request, refusal, &shop))
            return refusal;
        return SandboxResponse::envelope(SandboxSeller::latestSales(server, shop));
    });
    server.route("GET", QStringLiteral("/seller/balance"), answer("balance"));
    server.route("GET", QStringLiteral("/seller/plan"), answer("plan"));

    server.route("GET", QStringLiteral("/seller/dashboard/sales-chart"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const SandboxJson *figures = figuresOf(server, request, refusal);
        if (!figures)
            return refusal;
        // The last `days` points (30 when the query says nothing readable).
        const int days = qBound(1, request.queryValue(QStringLiteral("days")).toInt() ?: 30, 365);
        const SandboxJson &all = (*figures)["series"];
        SandboxJson points = SandboxJson::array();
        for (size_t i = all.size() > size_t(days) ? all.size() - size_t(days) : 0; i < all.size(); ++i)
            points.push_back(all[i]);
        return SandboxResponse::envelope({{"points", points}});
    });

    server.route("GET", QStringLiteral("/seller/scorecard"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const SandboxJson *figures = figuresOf(server, request, refusal);
        if (!figures)
            return refusal;
        const std::string days = request.queryValue(QStringLiteral("days")) == u"90" ? "90" : "30";
        return SandboxResponse::envelope((*figures)["scorecards"][days]);
    });
}
SANDBOX_ROUTES(installSellerDashboardRoutes)
