#pragma once
// The seller operations' one gateway to the web API: the stock rows of the shop's
// warehouses, code lookup, adjustments, a row's details and movements, and the
// warehouses, and the point of sale (options, customer and variant search, quote,
// order, payment link). One method per endpoint; ids joined into paths as one segment each.
// It holds no answers and retries nothing; failures are the client's ApiException,
// passed on unchanged.
#include "core/api/api_response.h"
#include "core/api/cancel_token.h"
#include "core/api/idempotency.h"
#include "features/seller/operations/models/pos_models.h"
#include "features/seller/operations/models/seller_warehouse.h"
#include "features/seller/operations/models/shipping_models.h"
#include "features/seller/operations/models/stock_movement.h"
#include "features/seller/operations/models/stock_row.h"
#include "features/seller/operations/models/warehouse_input.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ApiClient;
class Scope;

struct StockPage {
    PagedList<StockRow> rows;
};

struct MovementsPage {
    PagedList<StockMovement> movements;
    std::optional<StockRow> row; // meta "inventory", when it holds an object
};

class SellerOperationsRepository : public QObject {
    Q_OBJECT
public:
    explicit SellerOperationsRepository(ApiClient *api, QObject *parent = nullptr);

    static constexpr int movementsPerPage = 30;

    // GET /seller/inventory: the flags are sent as "1" only when set; a blank text and
    // no warehouse are left out; the server's page size applies.
    QCoro::Task<StockPage> stock(bool low, bool out, int page, QString query = QString(), QString sku = QString(),
                                 std::optional<qint64> warehouse = std::nullopt);
    // GET /seller/inventory/lookup with the code as typed or scanned. An unknown code
    // fails as not found.
    QCoro::Task<StockLookup> lookup(QString code);
    // POST /seller/inventory/{id}/adjust; mode "increase", "decrease" or "set"; the
    // note only when not empty. Sent with an idempotency key, the same one again while
    // the outcome of the previous attempt for this row and body stayed unknown, so a
    // retry after a lost answer never counts twice. None when the answer holds no row.
    QCoro::Task<std::optional<StockRow>> adjustStock(qint64 rowId, QString mode, QString note, qint64 quantity);
    // The body of the row's adjustment whose answer was lost; none otherwise.
    std::optional<JsonValue> pendingAdjustment(qint64 rowId) const;
    // PATCH /seller/inventory/{id}: the threshold always, the shelf trimmed or null
    // when blank. Fails as unreadable when the answer holds no row.
    QCoro::Task<StockRow> updateStockRow(qint64 rowId, QString binLocation, qint64 threshold);
    // GET /seller/inventory/{id}/movements, 30 a page.
    QCoro::Task<MovementsPage> movements(qint64 rowId, int page);
    // GET /seller/warehouses: the data list (or its "items"); other entries skipped.
    QCoro::Task<QList<SellerWarehouse>> warehouses();
    // POST /seller/warehouses with the whole new warehouse; the saved one.
    QCoro::Task<SellerWarehouse> createWarehouse(WarehouseInput input);
    // PATCH /seller/warehouses/{id} with the caller's changes as they are (the form's
    // changed fields, {"is_active": wanted} for the switch, {"is_default": true}).
    QCoro::Task<SellerWarehouse> updateWarehouse(qint64 id, JsonValue changes);
    // DELETE /seller/warehouses/{id}; whatever the answer carries is ignored.
    QCoro::Task<void> deleteWarehouse(qint64 id);

    // The shop's shipping methods, their options and the shipping settings.
    // GET /seller/shipping-methods: the methods with the meta's fulfilment and has-active.
    QCoro::Task<ShippingMethodsPage> shippingMethods();
    // POST /seller/shipping-methods with the input's JSON.
    QCoro::Task<SellerShippingMethod> createShippingMethod(ShippingMethodInput input);
    // PATCH /seller/shipping-methods/{id} with the caller's body unchanged.
    QCoro::Task<SellerShippingMethod> updateShippingMethod(qint64 id, JsonValue changes);
    // DELETE /seller/shipping-methods/{id}; whatever data the answer carries is ignored.
    QCoro::Task<void> deleteShippingMethod(qint64 id);
    // GET /seller/shipping-methods/options.
    QCoro::Task<ShippingOptionsData> shippingOptions();
    // GET /seller/shipping-settings.
    QCoro::Task<ShippingSettingsData> shippingSettings();
    // PUT /seller/shipping-settings with the caller's body unchanged.
    QCoro::Task<ShippingSettingsData> saveShippingSettings(JsonValue settings);

    // GET /seller/pos/options.
    QCoro::Task<PosOptions> posOptions();
    // GET /seller/pos/customers; "q" only when the trimmed text is not empty.
    QCoro::Task<QList<PosCustomer>> posCustomers(QString query, CancelToken cancel = CancelToken());
    // GET /seller/pos/variants; "q" and "barcode" each only when given.
    QCoro::Task<QList<PosVariant>> posVariants(QString query = QString(), QString barcode = QString(),
                                               CancelToken cancel = CancelToken());
    // POST /seller/pos/quote with the quote body.
    QCoro::Task<PosQuote> posQuote(JsonValue body, CancelToken cancel = CancelToken());
    // POST /seller/pos/orders with the order body under the caller's key, which the
    // caller keeps across repeats of one attempt.
    QCoro::Task<PosOrderResult> posOrder(JsonValue body, QByteArray idempotencyKey);
    // POST /seller/pos/orders/{number}/pay-link, each call under a new key.
    QCoro::Task<PosOrderResult> posPayLink(QString number);

private:
    QPointer<ApiClient> m_api;
    IdempotencyKeys m_adjustKeys;
};

// Kept for the application's life, over the one API client.
SellerOperationsRepository *sellerOperationsRepositoryProvider(Scope &scope);
