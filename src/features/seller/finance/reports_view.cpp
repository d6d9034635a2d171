/*
 * Turns the tab and day range chosen on the reports page into a fetched report, and the report
 * into maps and lists that QML can draw. ReportsView holds the choice; follow() swaps the watched
 * holder whenever it changes, and report() rebuilds the map from that holder's state on each read.
 * ReportRules does the formatting from its arguments alone, without touching the page. The CSV
 * export takes its own copy of the choice and runs beside the page, sharing only the repository
 * with it.
 */
#include "features/seller/finance/reports_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "features/seller/dashboard/dashboard_format.h"
#include "features/seller/finance/report_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/finance/statements_view.h"
#include "features/seller/widgets/jalali_day_picker.h"

#include <algorithm>
#include <cmath>

namespace {
// The parameters are taken by value so that the coroutine frame owns them while it is suspended;
// references could dangle by then.
QCoro::Task<FinReport> reportFetch(QPointer<SellerFinanceRepository> repository, QString tab,
                                   std::optional<FinDateRange> range)
{
    // The repository may be gone when a holder fetches or reloads; the failure then arrives as an
    // ordinary "cancelled" error.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->report(tab, range);
}

// A key that is present but null counts as absent, just like one that is missing.
bool reportHas(const JsonValue &map, const QString &key)
{
    const JsonValue &v = Json::at(map, key.toUtf8().constData());
    return !v.is_null();
}

QString reportCountText(qint64 count)
{
    return Persian::formatInteger(count);
}

QVariantList reportCounts(const QList<FinCount> &counts)
{
    QVariantList out;
    for (const FinCount &c : counts)
        out.append(QVariantMap{{QStringLiteral("label"), Persian::toPersianDigits(c.label)},
                               {QStringLiteral("value"), reportCountText(c.count)}});
    return out;
}

// An empty key means an open end, so it is never handed to the parser.
std::optional<JalaliDate> reportDay(const QString &key)
{
    return key.isEmpty() ? std::nullopt : JalaliDayPicker::parseKey(key);
}
} // namespace

std::shared_ptr<ReportValue> reportProvider(Scope &scope, const QString &tab, const std::optional<FinDateRange> &range)
{
    // The key has to carry everything the fetch depends on, or two choices would share one holder.
    // Without a range it ends in a dash, as in "stock|-".
    const QString key = tab + QLatin1Char('|') + (range ? range->key() : QStringLiteral("-"));
    return scope.watchFamily<ReportValue>(QStringLiteral("report"), key, [tab, range](Scope &s, const QString &) {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(s);
        return new ReportValue([repository, tab, range]() { return reportFetch(repository, tab, range); });
    });
}

// ------------------------------------------------------------------ rules

QString ReportRules::cell(const JsonValue &map, const QString &key)
{
    // Held in a local so that the bytes behind constData() stay valid for the lookups below.
    const QByteArray name = key.toUtf8();
    // Money is recognised by its key before the value is looked at, so an absent amount never
    // reaches the dash below.
    if (finReportMoneyKey(key))
        return StatementRules::money(finMoney(map, name.constData()));
    const JsonValue &v = Json::at(map, name.constData());
    if (v.is_null())
        return QStringLiteral("—");
    if (key == QLatin1String("conversion")) {
        const double n = Json::number(v);
        // Whole numbers get no decimals and others get one: 12 gives "٪۱۲", 12.5 gives "٪۱۲٫۵",
        // and 12.04 is rounded to "٪۱۲٫۰".
        const bool whole = std::floor(n) == n;
        QString text = QString::number(n, 'f', whole ? 0 : 1);
        text.replace(QLatin1Char('.'), QChar(Persian::decimalSeparator));
        return QStringLiteral("٪") + Persian::toPersianDigits(text);
    }
    // Integers are tested first because is_number() accepts them too and would send them through
    // the real-number format.
    if (v.is_number_integer())
        return Persian::formatInteger(v.get<qint64>());
    if (v.is_number())
        return Persian::formatReal(v.get<double>());
    return Persian::toPersianDigits(Json::textOf(v));
}

qint64 ReportRules::lenientCount(const JsonValue &v)
{
    if (v.is_number_integer())
        return v.get<qint64>();
    // Truncation goes towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (v.is_number())
        return qint64(std::trunc(v.get<double>()));
    // Digits are made Latin before parsing, so "۱۲" counts as 12; text that does not parse counts
    // as 0.
    if (v.is_string())
        return Json::parseIntString(Persian::toLatinDigits(QString::fromStdString(v.get<std::string>()))).value_or(0);
    return 0;
}

QVariantList ReportRules::totals(const FinReport &report, const QString &tab)
{
    QList<FinOption> columns = FinReport::columnsOf(tab);
    if (tab == QLatin1String("stock"))
        columns.append({QStringLiteral("missing_cost"), ReportTexts::missingCost()});
    QVariantList out;
    for (const FinOption &c : columns) {
        // A column absent under both names is skipped here, whereas rows() gives every card a cell
        // for every column. Without the "_toman" check, an amount sent only under that name would
        // vanish from the totals.
        if (!reportHas(report.totals, c.key) && !reportHas(report.totals, c.key + QStringLiteral("_toman")))
            continue;
        out.append(QVariantMap{{QStringLiteral("key"), c.key},
                               {QStringLiteral("label"), c.label},
                               {QStringLiteral("value"), cell(report.totals, c.key)},
                               {QStringLiteral("bold"), c.key == QLatin1String("net") || c.key == QLatin1String("sale_value")}});
    }
    return out;
}

QVariantList ReportRules::rows(const FinReport &report, const QString &tab)
{
    const QList<FinOption> columns = FinReport::columnsOf(tab);
    QVariantList out;
    // The place is counted from 1 and written into the name itself, so the first card starts with
    // "۱. ".
    int place = 0;
    for (const JsonValue &row : report.rows) {
        QVariantList cells;
        for (const FinOption &c : columns)
            cells.append(QVariantMap{{QStringLiteral("key"), c.key},
                                     {QStringLiteral("label"), c.label + QStringLiteral(": ")},
                                     {QStringLiteral("value"), cell(row, c.key)}});
        // A missing sku becomes an empty string, so the card's map has the key either way.
        const std::optional<QString> sku = Json::stringOrNull(Json::at(row, "sku"));
        out.append(QVariantMap{{QStringLiteral("name"), Persian::formatInteger(++place) + QStringLiteral(". ")
                                                            + Json::string(Json::at(row, "name"))},
                               {QStringLiteral("sku"), sku ? Persian::toPersianDigits(*sku) : QString()},
                               {QStringLiteral("cells"), cells}});
    }
    return out;
}

QVariantMap ReportRules::returns(const FinReport &report)
{
    QVariantList products;
    // The product counts go through lenientCount, so a count sent as text or left out still gives
    // a line, with 0 when it cannot be read.
    for (const JsonValue &p : report.products)
        products.append(QVariantMap{
            {QStringLiteral("label"), Json::string(Json::at(p, "name"))},
            {QStringLiteral("value"), ReportTexts::productReturns() + Persian::toPersianDigits(QString::number(lenientCount(Json::at(p, "returns"))))
                                          + ReportTexts::productCancelled()
                                          + Persian::toPersianDigits(QString::number(lenientCount(Json::at(p, "cancelled"))))}});
    return {{QStringLiteral("requests"), reportCountText(report.requests)},
            {QStringLiteral("refunded"), report.refunded.formatCompact()},
            {QStringLiteral("cancelledLines"), reportCountText(report.cancelledLines)},
            {QStringLiteral("cancelledAmount"), report.cancelledAmount.formatCompact()},
            {QStringLiteral("byStatus"), reportCounts(report.byStatus)},
            {QStringLiteral("byReason"), reportCounts(report.byReason)},
            {QStringLiteral("products"), products}};
}

QVariantMap ReportRules::chart(const QList<JsonValue> &source, int bars)
{
    // Sorting works on a copy, because the cards must keep the order in which the report lists its
    // rows.
    QList<JsonValue> rows = source;
    // Largest revenue first. The stable sort keeps rows with equal revenue in the report's order,
    // so the cut below picks the same ones each time.
    std::stable_sort(rows.begin(), rows.end(), [](const JsonValue &a, const JsonValue &b) {
        return finMoney(a, "revenue").amount > finMoney(b, "revenue").amount;
    });
    if (rows.size() > bars)
        rows = rows.mid(0, bars);
    QVariantList values, xLabels, tooltips, names;
    double largest = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Rial revenue = finMoney(rows.at(i), "revenue");
        const double value = double(revenue.toman());
        largest = std::max(largest, value);
        const QString name = Json::string(Json::at(rows.at(i), "name"));
        // The bar's x is the index from 0, while its label and its entry in names count from 1.
        // All the lists here are filled in step, so index i means the same product in each.
        values.append(QVariantMap{{QStringLiteral("x"), i}, {QStringLiteral("value"), value}});
        xLabels.append(QVariantMap{{QStringLiteral("value"), i}, {QStringLiteral("label"), Persian::formatInteger(i + 1)}});
        tooltips.append(name + QLatin1Char('\n') + revenue.formatToman());
        names.append(Persian::formatInteger(i + 1) + QStringLiteral(". ") + name);
    }
    // With no positive revenue the top falls back to 1, so the axis keeps a height above zero.
    const double top = largest > 0 ? largest : 1;
    QVariantList yLabels;
    for (int k = 0; k <= 3; ++k) {
        // Four evenly spaced marks from zero to the top: a top of 900 gives 0, 300, 600 and 900.
        // yMax below adds 15 percent of room above the tallest bar, here 1035.
        const double value = top * k / 3;
        yLabels.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), DashboardFormat::shortMoney(value)}});
    }
    return {{QStringLiteral("bars"), values},
            {QStringLiteral("top"), top},
            {QStringLiteral("yMax"), top * 1.15},
            {QStringLiteral("xLabels"), xLabels},
            {QStringLiteral("yLabels"), yLabels},
            {QStringLiteral("tooltips"), tooltips},
            {QStringLiteral("names"), names}};
}

QString ReportRules::rangeLine(const FinReport &report)
{
    if (!report.fromJalali)
        return QString();
    return report.label + QStringLiteral(" • ") + Persian::toPersianDigits(*report.fromJalali) + ReportTexts::until()
           + Persian::toPersianDigits(report.toJalali.value_or(QString()));
}

QString ReportRules::fileName(const QString &tab, const std::optional<FinDateRange> &range, const QString &stamp)
{
    // A range with one open end keeps the underscore with nothing on the open side, so a range
    // with only a start ends in "_.csv".
    const QString part = !range || range->isOpen()
                             ? stamp
                             : range->fromKey().value_or(QString()) + QLatin1Char('_') + range->toKey().value_or(QString());
    return QStringLiteral("report-") + tab + QLatin1Char('-') + part + QStringLiteral(".csv");
}

// ------------------------------------------------------------------ the page

ReportsView::ReportsView(QObject *parent) : ScopeElement(parent) {}

void ReportsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QVariantList ReportsView::tabs() const
{
    QVariantList out;
    for (const FinOption &o : reportTabs())
        out.append(QVariantMap{{QStringLiteral("key"), o.key}, {QStringLiteral("label"), o.label}});
    return out;
}

QString ReportsView::tab() const
{
    // value() yields a default option for an index outside the list, so the key would be empty
    // rather than the access invalid.
    return reportTabs().value(m_current).key;
}

std::optional<FinDateRange> ReportsView::tabRange() const
{
    if (tab() == QLatin1String("stock"))
        return std::nullopt;
    return m_range;
}

// The range must be set before follow(), which builds the holder's key from it. A tab chosen
// before attaching is kept, while the range is replaced by the default.
void ReportsView::attached(Scope &scope)
{
    m_range = FinDateRange::lastDays(30, finToday(&scope));
    emit rangeChanged();
    follow();
}

// Moves the page to the holder of the current tab and range. Without a scope it does nothing, so
// setters called early only store their values.
void ReportsView::follow()
{
    if (!scope())
        return;
    // The old holder may live on through another owner and would go on raising reportChanged. If
    // the provider returns the same holder again, this also prevents a second connection to it.
    if (m_value)
        disconnect(m_value.get(), nullptr, this, nullptr);
    m_value = reportProvider(*scope(), tab(), tabRange());
    connect(m_value.get(), &StateHolderBase::stateChanged, this, &ReportsView::reportChanged);
    // Raised by hand because swapping holders changes the report without any stateChanged from the
    // new one.
    emit reportChanged();
}

QVariantMap ReportsView::report() const
{
    if (!m_value)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_value->state();
    // The value is tested first, so a report on show stays there while a reload runs, and also
    // when the state carries an error beside the value.
    if (s.hasValue()) {
        const FinReport &r = *s.value();
        const QString key = tab();
        QVariantMap out{{QStringLiteral("state"), QStringLiteral("data")},
                        {QStringLiteral("rangeLine"), key == QLatin1String("stock") ? QString() : ReportRules::rangeLine(r)}};
        if (key == QLatin1String("returns")) {
            out.insert(QStringLiteral("returns"), ReportRules::returns(r));
        } else {
            out.insert(QStringLiteral("totals"), ReportRules::totals(r, key));
            out.insert(QStringLiteral("rows"), ReportRules::rows(r, key));
            if (key == QLatin1String("sales") && !r.rows.isEmpty())
                out.insert(QStringLiteral("chart"), ReportRules::chart(r.rows));
        }
        return out;
    }
    // An error counts only once loading has ended, so a retry after a failure shows as loading
    // again.
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

// True only when there is something on show to refresh; a first load is reported by the "loading"
// state instead.
bool ReportsView::refreshing() const
{
    return m_value && m_value->state().loading() && m_value->state().hasValue();
}

void ReportsView::setTab(int index)
{
    // Choosing the tab already on show returns early, so it does not fetch again; reload() does
    // that.
    if (index < 0 || index >= reportTabs().size() || index == m_current)
        return;
    m_current = index;
    emit tabChanged();
    follow();
}

void ReportsView::setRange(const QString &from, const QString &to)
{
    FinDateRange range;
    range.from = reportDay(from);
    range.to = reportDay(to);
    // Setting an equal range neither signals nor fetches. On the stock tab a new range is still
    // stored, and takes effect when a dated tab is shown.
    if (range == m_range)
        return;
    m_range = range;
    emit rangeChanged();
    follow();
}

void ReportsView::reload()
{
    if (m_value)
        m_value->reload();
}

void ReportsView::exportCsv()
{
    if (m_view && scope())
        runDetached(exportDetached());
}

// Drops the outcome, giving runDetached a task without a result; C++ callers that need the outcome
// await exportTask() directly.
QCoro::Task<void> ReportsView::exportDetached()
{
    co_await exportTask();
}

QCoro::Task<CsvOutcome> ReportsView::exportTask()
{
    if (!m_view || !scope())
        co_return CsvOutcome::gone;
    // Tab and range are read before anything is awaited, so the file's name and contents belong to
    // the same choice even if the user switches tabs during the export.
    const QString key = tab();
    const std::optional<FinDateRange> range = tabRange();
    QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
    // The captures live in the closure, not in the coroutine's frame, so the closure must outlive
    // the task it returns; it is therefore moved into the export call.
    CsvFetch fetch = [repository, key, range]() -> QCoro::Task<QByteArray> {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_return co_await repository->reportCsv(key, range);
    };
    co_return co_await ::exportCsv(m_view, *scope(), std::move(fetch),
                                   ReportRules::fileName(key, range, csvStamp(QDateTime::currentDateTime())));
}
