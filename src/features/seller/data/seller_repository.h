#pragma once
#include "core/api/api_response.h"
#include "core/api/idempotency.h"
#include "core/utils/rial.h"
#include "features/seller/data/counted_page.h"
#include "features/seller/models/inventory_row.h"
#include "features/seller/models/seller_dashboard.h"
#include "features/seller/models/seller_onboarding.h"
#include "features/seller/models/seller_product.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ApiClient;
class Scope;

// The shop's side of the web API: status, registration, terms, identity documents
// and bank account, dashboard figures, vendor orders and their actions, products,
// inventory and prices. One method per endpoint; every id or number joined into a
// path is encoded as one path segment. Failures are the client's ApiException,
// passed on unchanged. Answers of screens not built yet are handed over as the
// server's JSON.
class SellerRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerRepository(ApiClient *api, QObject *parent = nullptr);

    // Dashboard and money. The dashboard, balance and scorecard fail as unreadable
    // ("parse") when the answer holds no object.
    QCoro::Task<SellerDashboard> dashboard();
    // Empty for an answer of another shape.
    QCoro::Task<QList<LatestItem>> latestItems();
    // The thirty-day series; empty for an answer of another shape.
    QCoro::Task<QList<SalesPoint>> salesChart();
    QCoro::Task<SellerBalance> balance();
    // Tolerant: an answer without an object is a plan without name, expiry or limit.
    QCoro::Task<SellerPlan> plan();
    QCoro::Task<Scorecard> scorecard(int days);

    // Onboarding. The status and the terms fail as unreadable ("parse") when the
    // answer holds no object.
    QCoro::Task<SellerStatusInfo> status();
    QCoro::Task<SellerTerms> terms();
    // The version is sent only when given (an empty text counts as given).
    QCoro::Task<void> acceptTerms(std::optional<QString> version);
    // POST /seller/register (a C++ keyword names no method). Tolerant: an answer
    // without an object counts as {"status": "pending"}.
    QCoro::Task<SellerStatusInfo> registerShop(SellerRegisterInput input);
    // The documents, their types and the bank account's remarks (uploading false).
    QCoro::Task<KycState> kycDocuments();
    // A multipart form of "type", "note" (only when not empty) and the file part
    // "file", read from the path when the request is sent.
    QCoro::Task<KycDocument> uploadKycDocument(QString type, QString path, QString note);
    QCoro::Task<void> deleteKycDocument(qint64 id);
    // The card number is sent only when not empty.
    QCoro::Task<KycState> saveKycBank(QString accountHolder, QString cardNumber, QString iban);
    // Reads a documents answer: the documents of data's "documents" list, else of the
    // data list; the types of data's "types", else meta's "types" or
    // "document_types" (the built-in ones when that gives none); the remarks of
    // data's "iban_problems".
    static KycState kyc(const ApiResponse &answer);

    // Vendor orders.
    QCoro::Task<CountedPage<JsonValue>> vendorOrders(QString status, bool late, QString query, int page);
    // The order; the answer's meta "carriers" stands in when the order has none.
    QCoro::Task<JsonValue> vendorOrder(QString number);
    QCoro::Task<JsonValue> accept(QString number);
    QCoro::Task<JsonValue> reject(QString number, QString reason, QString note);
    // Sent with an idempotency key, the same one again while the outcome of the
    // previous attempt for this order and body stayed unknown (so a retry after a lost
    // answer never ships twice); empty optional texts are left out.
    QCoro::Task<JsonValue> ship(QString number, QString carrier, QString trackingCode, QString trackingUrl,
                                QString note);
    // The body of the order's shipment whose answer was lost ({"carrier",
    // "tracking_code", "tracking_url", "note"}, each only when sent): the ship sheet
    // opens with it, so that sending it again repeats that attempt. None otherwise.
    std::optional<JsonValue> pendingShipment(const QString &number) const;
    QCoro::Task<JsonValue> deliver(QString number);
    QCoro::Task<JsonValue> archive(QString number);
    QCoro::Task<JsonValue> unarchive(QString number);
    QCoro::Task<JsonValue> invoice(QString number);
    QCoro::Task<JsonValue> packingSlip(QString number);

    // Products, inventory and prices. The product list sends "page", and "q" only
    // when the search text is not empty (never a status).
    QCoro::Task<CountedPage<SellerProductRow>> products(QString query, int page);
    // The inventory's variants, plainly (the variant pickers' list): "page", and "q"
    // only when the search text is not empty (no flags, no code).
    QCoro::Task<PagedList<InventoryRow>> inventory(int page, QString query = QString());
    // Prices travel in whole toman (rials divided by 10); the compare-at price may be
    // null. Tolerant: none when the answer holds no variant object.
    QCoro::Task<std::optional<SellerVariant>> updatePrice(qint64 variantId, Rial price, std::optional<Rial> comparePrice);

private:
    QCoro::Task<JsonValue> orderAction(QString number, QString action);

    QPointer<ApiClient> m_api;
    IdempotencyKeys m_shipKeys;
};

// Kept for the application's life, over the one API client.
SellerRepository *sellerRepositoryProvider(Scope &scope);
