#pragma once
// The seller's money on the web API: one method per finance endpoint, under
// "/seller/"; every id, month or key joined into a path goes through ApiPath. Money
// goes out in whole toman under keys ending "_toman"; failures are the client's
// ApiException, passed on unchanged. The repository lives as long as the application.
//
// A payout request carries an idempotency key from the repository's own store, which
// outlives the request sheet: while the outcome of a request for an amount is unknown
// (no answer, or a 5xx) every request for that same amount, from the same sheet or from
// one opened again, repeats it under the same key, so the shop is paid once; a definite
// answer, or another amount, begins a new attempt under a new key (a refusal is never
// replayed for a corrected amount). When an outcome stays unknown the repository says
// so (payoutsMoved), so that the pages showing the balance and the list reload.
#include "core/api/api_response.h"
#include "core/api/idempotency.h"
#include "features/seller/finance/fin_ledger.h"
#include "features/seller/finance/fin_report.h"
#include "features/seller/finance/fin_statement.h"
#include "features/seller/finance/fin_payout.h"
#include "features/seller/finance/fin_commission.h"
#include "features/seller/finance/fin_plan.h"
#include "features/seller/finance/fin_common.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

class ApiClient;
class Scope;

class SellerFinanceRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerFinanceRepository(ApiClient *api, QObject *parent = nullptr);

    // GET "/seller/payouts/preview".
    QCoro::Task<FinPayoutPreview> payoutPreview();
    // GET "/seller/payouts": "page", and "status" only when not empty.
    QCoro::Task<PagedList<FinPayout>> payouts(int page, QString status);
    // POST "/seller/payouts" {"amount_toman": amountToman} under the attempt's key.
    QCoro::Task<FinPayout> requestPayout(qint64 amountToman);
    // POST "/seller/payouts/{id}/cancel", no body.
    QCoro::Task<void> cancelPayout(qint64 id);
    // GET "/seller/payouts/{id}/receipt": the document as the server sent it.
    QCoro::Task<JsonValue> payoutReceipt(qint64 id);

    // The commission report. GET "/seller/commissions": "from" and "to" (the range's
    // day keys, an open end left out) and "page".
    QCoro::Task<PagedList<FinCommissionLine>> commissions(int page, FinDateRange range);
    // GET "/seller/commission-invoices": the finished months and meta "vat_percent".
    QCoro::Task<FinInvoiceList> commissionInvoices();
    // GET "/seller/commission-invoices/{key}" (its digits in ASCII): the invoice
    // document as the server sent it. Asked by a month's key, the server issues it.
    QCoro::Task<JsonValue> commissionInvoice(QString key);

    // The plans. GET "/seller/plans".
    QCoro::Task<FinPlansInfo> plans();
    // POST "/seller/plans/{planId}/purchase" {"method", "gateway_id" (only for
    // "gateway")} with an "Idempotency-Key" from the plan's own attempt: while the
    // outcome of a purchase of a plan is unknown, every purchase of it, from the same
    // sheet or a new one, repeats it under the same key; a definite answer ends it.
    QCoro::Task<FinPurchaseResult> purchasePlan(qint64 planId, QString method, std::optional<qint64> gatewayId);
    // The body of the plan's purchase whose outcome is unknown; none when there is none.
    std::optional<JsonValue> pendingPurchase(qint64 planId) const;
    // GET "/seller/plans/history": "page".
    QCoro::Task<PagedList<FinPlanPayment>> planHistory(int page);

    // Whether a request for that amount is open: sent, its outcome unknown, so that
    // the next request for it repeats that one under the same key.
    bool payoutPending(qint64 amountToman) const;

    // A GET of a CSV file: "Accept: text/csv, application/json", the body as bytes (a
    // text answer encoded as UTF-8; anything else empty).
    QCoro::Task<QByteArray> csv(QString path, JsonValue query);

    // The ledger. GET "/seller/transactions": the filter's query and "page".
    QCoro::Task<PagedList<FinLedgerRow>> transactions(FinLedgerFilter filter, int page);
    // The same query without "page", with "format" = "csv", as a CSV file.
    QCoro::Task<QByteArray> transactionsCsv(FinLedgerFilter filter);

    // A month's statement. GET "/seller/statements" with "month" (none: the server's
    // choice of month, named in its answer).
    QCoro::Task<FinStatement> statement(std::optional<QString> month);
    // GET "/seller/statements/{month}/csv", the month's key one segment of the path.
    QCoro::Task<QByteArray> statementCsv(QString month);
    // A report. GET "/seller/reports/{tab}" (the tab one segment of the path): "from"
    // and "to" (none for the stock report, or an open end) and "format" = "json".
    QCoro::Task<FinReport> report(QString tab, std::optional<FinDateRange> range);
    // The same with "format" = "csv", as a CSV file.
    QCoro::Task<QByteArray> reportCsv(QString tab, std::optional<FinDateRange> range);

signals:
    // A payout request's outcome stayed unknown: it may have been made.
    void payoutsMoved();

private:
    QPointer<ApiClient> m_api;
    IdempotencyKeys m_payoutKeys;
    IdempotencyKeys m_planKeys;
};

// Kept for the application's life, over the one API client.
SellerFinanceRepository *sellerFinanceRepositoryProvider(Scope &scope);
