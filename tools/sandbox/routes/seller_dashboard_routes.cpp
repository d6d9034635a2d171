// The figures of the seller's dashboard and finance tab: the dashboard, its latest
// sales and thirty-day series, the wallet, the plan and the scorecard. The sample
// seller's shop has a month of sales; a third seller account opened its shop today
// and has sold nothing yet. The sample dashboard embeds its plan but neither the
// wallet nor the scorecard, which the app then fetches on their own.
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"

#include <QDate>
#include <QDateTime>

namespace {
const char kEmptyShopAccount[] = "09120000004";
const char kSampleShopAccount[] = "09120000002";

std::string accountOf(SandboxServer &server, const SandboxRequest &request)
{
    auto &access = server.state()["auth"]["access"];
    const std::string token = request.bearer().toStdString();
    if (token.empty() || !access.contains(token))
        return {};
    const SandboxJson &record = access[token];
    if (record.is_string())
        return record.get<std::string>();
    return record.is_object() ? record.value("account", "") : std::string();
}

// The figures of the request's shop; null with the refusal to send otherwise.
const SandboxJson *figuresOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string key = accountOf(server, request);
    if (key.empty()) {
        refusal = SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        return nullptr;
    }
    const auto &figures = server.state()["seller"]["figures"];
    if (!figures.contains(key)) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return nullptr;
    }
    return &figures[key];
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
// campaign in the third week.
SandboxJson sampleSeries()
{
    SandboxJson points = SandboxJson::array();
    const QDate today = tehranToday();
    for (int i = 29; i >= 0; --i) {
        const QDate day = today.addDays(-i);
        int orders = 3 + (day.day() * 7) % 6;
        if (day.dayOfWeek() == Qt::Friday)
            orders = 1;
        if (i >= 8 && i <= 12)
            orders += 6;
        const qint64 sales = qint64(orders) * (4200000 + (day.day() * 370000) % 2600000);
        points.push_back({{"date", day.toString(Qt::ISODate).toStdString()}, {"sales", sales}, {"orders", orders}});
    }
    return points;
}

// The shop's latest sales are products of the sample catalogue, named by their place
// in it; the answer takes their names and pictures from the catalogue (pictures carry
// the server's address, known only once it listens).
SandboxJson latestSales()
{
    return SandboxJson::array({
        {{"product", 0}, {"subtitle", "مشکی"}, {"amount", 189000000}, {"quantity", 1}, {"number", "KLV-140312-0042"},
         {"created_at", isoIn(-12)}},
        {{"product", 1}, {"variant_label", "آبی"}, {"total", 74000000}, {"quantity", 2},
         {"vendor_order_number", "KLV-140312-0039"}, {"created_at", isoIn(-95)}},
        {{"product", 2}, {"amount", 126000000}, {"quantity", 3}, {"number", "KLV-140311-0107"},
         {"created_at", isoIn(-60 * 26)}},
        {{"product", 3}, {"amount", 32500000}, {"quantity", 1}, {"created_at", isoIn(-60 * 50)}},
        {{"product", 4}, {"amount", 29000000}, {"quantity", 4}, {"number", "KLV-140309-0071"},
         {"created_at", isoIn(-60 * 75)}},
    });
}

SandboxJson sampleFigures()
{
    SandboxJson dashboard = {
        {"stats",
         {{"today_sales", 26300000},  {"today_orders", 3},         {"sales_30d", 418650000},
          {"orders_30d", 142},        {"awaiting_acceptance", 4},  {"awaiting_shipment", 7},
          {"late_orders", 2},         {"products_count", 132},     {"low_stock_count", 5},
          {"out_of_stock_count", 2},  {"unanswered_questions", 3}, {"open_returns", 1},
          {"open_tickets", 2},        {"open_disputes", 0},        {"rating", 4.6},
          {"rating_count", 318}}},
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
    return {{"dashboard", dashboard}, {"latest", latestSales()}, {"series", sampleSeries()},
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
            {"latest", SandboxJson::array()},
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
    server.route("GET", QStringLiteral("/seller/dashboard"), answer("dashboard"));
    server.route("GET", QStringLiteral("/seller/dashboard/latest-items"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const SandboxJson *figures = figuresOf(server, request, refusal);
        if (!figures)
            return refusal;
        SandboxJson items = (*figures)["latest"];
        const SampleCatalog &catalog = SampleCatalog::of(server);
        for (auto &item : items) {
            if (!item.contains("product"))
                continue;
            const int index = item["product"].get<int>();
            item.erase("product");
            if (index < 0 || index >= catalog.products.size())
                continue;
            const SampleProduct &product = catalog.products.at(index);
            item["title"] = product.name.toStdString();
            item["image"] = catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(product.id), product.name);
        }
        return SandboxResponse::envelope(items);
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
