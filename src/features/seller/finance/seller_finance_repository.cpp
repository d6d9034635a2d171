/*
 * Wraps the seller's finance endpoints in coroutines that build a path and a query or body, await
 * the API client and parse the answer into typed values. Errors are not swallowed: they reach
 * whoever awaits the task. Requesting a payout and buying a plan go further, recording an attempt
 * before the post and settling it afterwards, so a request still pending can be looked up. The CSV
 * downloads share one helper that returns bytes. Repositories come from the provider at the end,
 * which keeps them per scope.
 */
#include "features/seller/finance/seller_finance_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"

namespace {
const char kPayoutAttempt[] = "payout";

// Called anew for each request, because the client can be destroyed between calls. It throws
// inside the calling coroutine, so the caller sees "cancelled" when awaiting.
ApiClient &finClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

// Both the request and payoutPending() build their body here. The pending check compares whole
// bodies, so a field added in only one place would make it fail.
JsonValue payoutBody(qint64 amountToman)
{
    JsonValue body = JsonValue::object();
    body["amount_toman"] = amountToman;
    return body;
}
} // namespace

SellerFinanceRepository::SellerFinanceRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<FinPayoutPreview> SellerFinanceRepository::payoutPreview()
{
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/payouts/preview"));
    co_return FinPayoutPreview::fromJson(r.dataMap());
}

QCoro::Task<PagedList<FinPayout>> SellerFinanceRepository::payouts(int page, QString status)
{
    JsonValue query = JsonValue::object();
    // An empty status leaves the filter out of the query instead of sending it blank.
    if (!status.isEmpty())
        query["status"] = status.toStdString();
    query["page"] = page;
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/payouts"), std::move(query));
    co_return r.paged<FinPayout>(&FinPayout::fromJson);
}

QCoro::Task<FinPayout> SellerFinanceRepository::requestPayout(qint64 amountToman)
{
    const QString path = QStringLiteral("/seller/payouts");
    JsonValue body = payoutBody(amountToman);
    // The repository can be destroyed while the post is under way; this guard tells whether its
    // members may still be used afterwards.
    QPointer<SellerFinanceRepository> self(this);
    // Must come before the post, which moves the body away. All payouts share one attempt name,
    // whatever the amount.
    const IdempotencyKeys::Attempt attempt = m_payoutKeys.begin(QString::fromLatin1(kPayoutAttempt), path, body);
    std::optional<ApiResponse> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await finClient(m_api).post(path, std::move(body), IdempotencyKeys::options(attempt)));
    } catch (...) {
        // The exception is held rather than passed on at once, so that success and failure both go
        // through the same settling step.
        failure = std::current_exception();
    }
    if (self) {
        // The failure is null after a success, which is how settle() learns the result.
        m_payoutKeys.settle(attempt, failure);
        // Signalled only when it is unknown whether the payout went through, since the list may
        // then have changed on the server. A success or a definite refusal raises no signal here.
        if (failure && IdempotencyKeys::outcomeUnknown(failure))
            emit payoutsMoved();
    }
    if (failure)
        std::rethrow_exception(failure);
    // With no failure the response is certainly filled, and only locals are used from here on, so
    // this holds even if the repository is gone.
    co_return FinPayout::fromJson(response->dataMap());
}

// True only for the very amount that is pending: with 500000 waiting, asking about 600000 gives
// false, as does having nothing pending.
bool SellerFinanceRepository::payoutPending(qint64 amountToman) const
{
    const std::optional<JsonValue> body = m_payoutKeys.pendingBody(QString::fromLatin1(kPayoutAttempt));
    return body && *body == payoutBody(amountToman);
}

QCoro::Task<void> SellerFinanceRepository::cancelPayout(qint64 id)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/payouts/{}/cancel"), QStringList{QString::number(id)});
    co_await finClient(m_api).post(path);
}

QCoro::Task<JsonValue> SellerFinanceRepository::payoutReceipt(qint64 id)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/payouts/{}/receipt"), QStringList{QString::number(id)});
    const ApiResponse r = co_await finClient(m_api).get(path);
    co_return r.dataMap();
}

QCoro::Task<PagedList<FinCommissionLine>> SellerFinanceRepository::commissions(int page, FinDateRange range)
{
    JsonValue query = JsonValue::object();
    // An open end is left out of the query, so only the bounds that are set are sent.
    if (const std::optional<QString> from = range.fromKey())
        query["from"] = from->toStdString();
    if (const std::optional<QString> to = range.toKey())
        query["to"] = to->toStdString();
    query["page"] = page;
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/commissions"), std::move(query));
    co_return r.paged<FinCommissionLine>(&FinCommissionLine::fromJson);
}

QCoro::Task<FinInvoiceList> SellerFinanceRepository::commissionInvoices()
{
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/commission-invoices"));
    FinInvoiceList list;
    // Entries that are not objects are skipped, so one malformed month does not spoil the whole
    // list.
    for (const JsonValue &item : r.dataList())
        if (item.is_object())
            list.months.append(FinInvoiceMonth::fromJson(item));
    // The rate comes from the answer's meta part, not from its list, and stays empty when it is
    // not given.
    list.vatPercent = Json::intOrNull(Json::at(r.meta, "vat_percent"));
    co_return list;
}

QCoro::Task<JsonValue> SellerFinanceRepository::commissionInvoice(QString key)
{
    // A key with Persian digits is accepted: "۱۴۰۳" goes into the path as "1403".
    const QString path = ApiPath::of(QString::fromLatin1("/seller/commission-invoices/{}"), QStringList{Persian::toLatinDigits(key)});
    const ApiResponse r = co_await finClient(m_api).get(path);
    // The document is returned unparsed, so its shape is checked here and anything but an object
    // becomes a "parse" error.
    if (!r.data.is_object())
        throw ApiException::ofCode(QStringLiteral("parse"));
    co_return r.data;
}

QCoro::Task<FinPlansInfo> SellerFinanceRepository::plans()
{
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/plans"));
    co_return FinPlansInfo::fromJson(r.data);
}

QCoro::Task<FinPurchaseResult> SellerFinanceRepository::purchasePlan(qint64 planId, QString method,
                                                                     std::optional<qint64> gatewayId)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/plans/{}/purchase"), QStringList{QString::number(planId)});
    JsonValue body = JsonValue::object();
    body["method"] = method.toStdString();
    // The gateway id goes out only with the "gateway" method; given with another method, it is
    // ignored.
    if (method == u"gateway" && gatewayId)
        body["gateway_id"] = *gatewayId;
    QPointer<SellerFinanceRepository> self(this);
    // The plan's id is part of the attempt's name, so purchases of plans 7 and 8 are tracked
    // apart, as "plan/7" and "plan/8".
    const IdempotencyKeys::Attempt attempt = m_planKeys.begin(QStringLiteral("plan/") + QString::number(planId), path, body);
    std::optional<ApiResponse> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await finClient(m_api).post(path, std::move(body), IdempotencyKeys::options(attempt)));
    } catch (...) {
        failure = std::current_exception();
    }
    // Settled only if the repository still exists, as for payouts, but without a signal when the
    // outcome is unknown.
    if (self)
        m_planKeys.settle(attempt, failure);
    if (failure)
        std::rethrow_exception(failure);
    co_return FinPurchaseResult::fromJson(response->data);
}

// Gives back the whole body, so a caller can see which method and gateway the pending purchase
// used. The name must be built exactly as in purchasePlan().
std::optional<JsonValue> SellerFinanceRepository::pendingPurchase(qint64 planId) const
{
    return m_planKeys.pendingBody(QStringLiteral("plan/") + QString::number(planId));
}

QCoro::Task<PagedList<FinPlanPayment>> SellerFinanceRepository::planHistory(int page)
{
    JsonValue query = JsonValue::object();
    query["page"] = page;
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/plans/history"), std::move(query));
    co_return r.paged<FinPlanPayment>(&FinPlanPayment::fromJson);
}

// Raw bytes are preferred, then a JSON string's text. An answer with neither gives an empty array
// rather than an error, so callers have to handle empty content.
QCoro::Task<QByteArray> SellerFinanceRepository::csv(QString path, JsonValue query)
{
    RequestOptions options;
    options.withHeader("Accept", "text/csv, application/json");
    options.rawBytes = true;
    const ApiResponse r = co_await finClient(m_api).get(path, std::move(query), std::move(options));
    if (!r.raw.isEmpty())
        co_return r.raw;
    if (r.data.is_string())
        co_return QByteArray::fromStdString(r.data.get<std::string>());
    co_return QByteArray();
}

QCoro::Task<PagedList<FinLedgerRow>> SellerFinanceRepository::transactions(FinLedgerFilter filter, int page)
{
    JsonValue query = ledgerQuery(filter);
    query["page"] = page;
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/transactions"), std::move(query));
    co_return r.paged<FinLedgerRow>(&FinLedgerRow::fromJson);
}

QCoro::Task<QByteArray> SellerFinanceRepository::transactionsCsv(FinLedgerFilter filter)
{
    // Built from the same filter as the paged list, so both select alike; no page is set here.
    JsonValue query = ledgerQuery(filter);
    query["format"] = "csv";
    co_return co_await csv(QStringLiteral("/seller/transactions"), std::move(query));
}

QCoro::Task<FinStatement> SellerFinanceRepository::statement(std::optional<QString> month)
{
    JsonValue query = JsonValue::object();
    // Without a month the parameter is left out, and the choice of month falls to the server.
    if (month && !month->isEmpty())
        query["month"] = month->toStdString();
    const ApiResponse r = co_await finClient(m_api).get(QStringLiteral("/seller/statements"), std::move(query));
    co_return FinStatement::fromJson(r.dataMap(), r.meta);
}

QCoro::Task<QByteArray> SellerFinanceRepository::statementCsv(QString month)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/statements/{}/csv"), QStringList{month});
    co_return co_await csv(path, JsonValue::object());
}

namespace {
// The JSON report and its CSV share one path and differ only in "format". Without a range, as for
// stock, that is the only parameter.
JsonValue reportQuery(const std::optional<FinDateRange> &range, const char *format)
{
    JsonValue query = JsonValue::object();
    if (range) {
        if (const std::optional<QString> from = range->fromKey())
            query["from"] = from->toStdString();
        if (const std::optional<QString> to = range->toKey())
            query["to"] = to->toStdString();
    }
    query["format"] = format;
    return query;
}
} // namespace

QCoro::Task<FinReport> SellerFinanceRepository::report(QString tab, std::optional<FinDateRange> range)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/reports/{}"), QStringList{tab});
    const ApiResponse r = co_await finClient(m_api).get(path, reportQuery(range, "json"));
    co_return FinReport::fromJson(r.dataMap(), r.meta);
}

QCoro::Task<QByteArray> SellerFinanceRepository::reportCsv(QString tab, std::optional<FinDateRange> range)
{
    const QString path = ApiPath::of(QString::fromLatin1("/seller/reports/{}"), QStringList{tab});
    co_return co_await csv(path, reportQuery(range, "csv"));
}

SellerFinanceRepository *sellerFinanceRepositoryProvider(Scope &scope)
{
    // Sharing one instance per scope matters because pending attempts live in its members; a
    // second repository would not know of them. Callers receive a plain pointer they do not own.
    return scope.kept<SellerFinanceRepository>(QStringLiteral("sellerFinanceRepository"), [](Scope &s) {
        return new SellerFinanceRepository(apiClientProvider(s));
    });
}
