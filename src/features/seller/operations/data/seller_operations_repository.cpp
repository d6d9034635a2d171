/*
 * Turns each stock, warehouse, shipping and point of sale operation into one HTTP request and its
 * answer into model values. The methods share one path: build a query or body, reach the client
 * through opsClient, await the answer, then hand its data to the model's fromJson. Arguments come
 * in by value because a coroutine outlives the call that started it, and a reference could dangle
 * after the first suspension. Stock adjustments alone leave state behind: m_adjustKeys records an
 * attempt before it is sent and settles it afterwards, which pendingAdjustment reads.
 */
#include "features/seller/operations/data/seller_operations_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
// The QPointer turns null once the client is destroyed; the call then fails with the code
// "cancelled" instead of dereferencing null. Since this runs inside the coroutines, the exception
// reaches whoever awaits the task.
ApiClient &opsClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

// Row 42 with the action "movements" gives /seller/inventory/42/movements; without an action it
// gives /seller/inventory/42, the address of the row itself.
QString stockRowPath(qint64 rowId, const char *action = nullptr)
{
    QString path = QStringLiteral("/seller/inventory/") + ApiPath::segment(rowId);
    if (action)
        path += QLatin1Char('/') + QLatin1String(action);
    return path;
}

// The name an adjustment is filed under in m_adjustKeys, "adjust:42" for row 42. adjustStock and
// pendingAdjustment both have to use it, or a pending attempt would not be found again. Rows have
// separate names, so an open attempt on one does not touch another.
QString adjustOperation(qint64 rowId)
{
    return QStringLiteral("adjust:") + QString::number(rowId);
}
} // namespace

SellerOperationsRepository::SellerOperationsRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api)
{
}

QCoro::Task<StockPage> SellerOperationsRepository::stock(bool low, bool out, int page, QString query, QString sku,
                                                         std::optional<qint64> warehouse)
{
    JsonValue q = JsonValue::object();
    q["low"] = low;
    q["out"] = out;
    // Trimming makes a text of spaces the same as no text.
    q["q"] = query.trimmed().toStdString();
    q["sku"] = sku.trimmed().toStdString();
    // Nothing is left out at this point: false flags, blank texts and a null warehouse enter the
    // query object as they are, and dropping them is left to the client.
    q["warehouse"] = warehouse ? JsonValue(*warehouse) : JsonValue(nullptr);
    q["page"] = page;
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/inventory"), std::move(q));
    co_return StockPage{r.paged<StockRow>(&StockRow::fromJson)};
}

QCoro::Task<StockLookup> SellerOperationsRepository::lookup(QString code)
{
    JsonValue q = JsonValue::object();
    // Not trimmed, unlike the texts of the stock search.
    q["code"] = code.toStdString();
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/inventory/lookup"), std::move(q));
    co_return StockLookup::fromJson(r.dataMap());
}

QCoro::Task<std::optional<StockRow>> SellerOperationsRepository::adjustStock(qint64 rowId, QString mode, QString note,
                                                                             qint64 quantity)
{
    JsonValue body = JsonValue::object();
    body["mode"] = mode.toStdString();
    body["quantity"] = quantity;
    // The note is tested untrimmed, so one made only of spaces is still sent.
    if (!note.isEmpty())
        body["note"] = note.toStdString();
    const QString path = stockRowPath(rowId, "adjust");
    // The repository may be destroyed while the request is under way. m_adjustKeys is its member,
    // so it may be touched after the await only if this pointer is still set.
    QPointer<SellerOperationsRepository> self(this);
    // Has to come before the post, which moves the body away: the attempt is matched by row and
    // body, so a changed quantity is not taken for a repeat of the earlier adjustment.
    const IdempotencyKeys::Attempt attempt = m_adjustKeys.begin(adjustOperation(rowId), path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // Declared outside the try block so that the answer can still be read after the attempt is
    // settled.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await opsClient(m_api).post(path, std::move(body), std::move(options)));
    } catch (...) {
        // The exception is passed along because the kind of failure decides whether the key is
        // kept for a repeat. A client that is already gone ends up here too, as opsClient is
        // called inside the try.
        if (self)
            m_adjustKeys.settle(attempt, std::current_exception());
        throw;
    }
    // Settled as a success before the data is looked at, so an answer without a usable row still
    // counts as an adjustment that went through.
    if (self)
        m_adjustKeys.settle(attempt, nullptr);
    if (!response->data.is_object())
        co_return std::nullopt;
    co_return StockRow::fromJson(response->data);
}

std::optional<JsonValue> SellerOperationsRepository::pendingAdjustment(qint64 rowId) const
{
    return m_adjustKeys.pendingBody(adjustOperation(rowId));
}

QCoro::Task<StockRow> SellerOperationsRepository::updateStockRow(qint64 rowId, QString binLocation, qint64 threshold)
{
    JsonValue body = JsonValue::object();
    body["low_stock_threshold"] = threshold;
    const QString bin = binLocation.trimmed();
    // A blank shelf is sent as an explicit null rather than left out, since a PATCH leaves missing
    // fields as they were and the old shelf would stay.
    body["bin_location"] = bin.isEmpty() ? JsonValue(nullptr) : JsonValue(bin.toStdString());
    const ApiResponse r = co_await opsClient(m_api).patch(stockRowPath(rowId), std::move(body));
    co_return StockRow::fromJson(r.dataMap());
}

QCoro::Task<MovementsPage> SellerOperationsRepository::movements(qint64 rowId, int page)
{
    JsonValue q = JsonValue::object();
    q["page"] = page;
    q["per_page"] = movementsPerPage;
    const ApiResponse r = co_await opsClient(m_api).get(stockRowPath(rowId, "movements"), std::move(q));
    MovementsPage out;
    out.movements = r.paged<StockMovement>(&StockMovement::fromJson);
    // The row travels in the meta beside the page of movements. If it is missing or not an object,
    // out.row stays empty and the movements are returned all the same.
    const JsonValue &row = Json::at(r.meta, "inventory");
    if (row.is_object())
        out.row = StockRow::fromJson(row);
    co_return out;
}

QCoro::Task<QList<SellerWarehouse>> SellerOperationsRepository::warehouses()
{
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/warehouses"));
    QList<SellerWarehouse> out;
    for (const JsonValue &item : r.dataList())
        out.append(SellerWarehouse::fromJson(item));
    co_return out;
}

QCoro::Task<SellerWarehouse> SellerOperationsRepository::createWarehouse(WarehouseInput input)
{
    const ApiResponse r = co_await opsClient(m_api).post(QStringLiteral("/seller/warehouses"), input.toJson());
    co_return SellerWarehouse::fromJson(r.dataMap());
}

QCoro::Task<SellerWarehouse> SellerOperationsRepository::updateWarehouse(qint64 id, JsonValue changes)
{
    // The changes go out unchecked, so their keys must already be the API's field names.
    const QString path = QStringLiteral("/seller/warehouses/") + ApiPath::segment(id);
    const ApiResponse r = co_await opsClient(m_api).patch(path, std::move(changes));
    co_return SellerWarehouse::fromJson(r.dataMap());
}

QCoro::Task<void> SellerOperationsRepository::deleteWarehouse(qint64 id)
{
    co_await opsClient(m_api).del(QStringLiteral("/seller/warehouses/") + ApiPath::segment(id));
}

// ------------------------------------------------------------------ shipping

namespace {
QString shippingMethodPath(qint64 id)
{
    return QStringLiteral("/seller/shipping-methods/") + ApiPath::segment(id);
}
} // namespace

QCoro::Task<ShippingMethodsPage> SellerOperationsRepository::shippingMethods()
{
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/shipping-methods"));
    ShippingMethodsPage page;
    for (const JsonValue &item : r.dataList())
        page.methods.append(SellerShippingMethod::fromJson(item));
    page.fulfilment = ShippingFulfilment::fromJson(Json::at(r.meta, "fulfilment"));
    // Taken from the server's meta, not worked out from page.methods.
    page.hasActive = Json::boolean(Json::at(r.meta, "has_active"));
    co_return page;
}

QCoro::Task<SellerShippingMethod> SellerOperationsRepository::createShippingMethod(ShippingMethodInput input)
{
    JsonValue body = input.toJson();
    const ApiResponse r = co_await opsClient(m_api).post(QStringLiteral("/seller/shipping-methods"), std::move(body));
    co_return SellerShippingMethod::fromJson(r.dataMap());
}

QCoro::Task<SellerShippingMethod> SellerOperationsRepository::updateShippingMethod(qint64 id, JsonValue changes)
{
    const ApiResponse r = co_await opsClient(m_api).patch(shippingMethodPath(id), std::move(changes));
    co_return SellerShippingMethod::fromJson(r.dataMap());
}

QCoro::Task<void> SellerOperationsRepository::deleteShippingMethod(qint64 id)
{
    co_await opsClient(m_api).del(shippingMethodPath(id));
}

QCoro::Task<ShippingOptionsData> SellerOperationsRepository::shippingOptions()
{
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/shipping-methods/options"));
    co_return ShippingOptionsData::fromJson(r.dataMap());
}

QCoro::Task<ShippingSettingsData> SellerOperationsRepository::shippingSettings()
{
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/shipping-settings"));
    co_return ShippingSettingsData::fromJson(r.dataMap());
}

QCoro::Task<ShippingSettingsData> SellerOperationsRepository::saveShippingSettings(JsonValue settings)
{
    // The result is read from the server's answer, not copied from the settings sent.
    const ApiResponse r = co_await opsClient(m_api).put(QStringLiteral("/seller/shipping-settings"), std::move(settings));
    co_return ShippingSettingsData::fromJson(r.dataMap());
}

// ------------------------------------------------------------------ point of sale

QCoro::Task<PosOptions> SellerOperationsRepository::posOptions()
{
    const ApiResponse r = co_await opsClient(m_api).get(QStringLiteral("/seller/pos/options"));
    co_return PosOptions::fromJson(r.dataMap());
}

QCoro::Task<QList<PosCustomer>> SellerOperationsRepository::posCustomers(QString query, CancelToken cancel)
{
    JsonValue q = JsonValue::object();
    q["q"] = query.trimmed().toStdString();
    // Default options, present only because the cancel token is the parameter after them.
    RequestOptions options;
    const ApiResponse r =
        co_await opsClient(m_api).get(QStringLiteral("/seller/pos/customers"), std::move(q), std::move(options), cancel);
    QList<PosCustomer> out;
    for (const JsonValue &item : r.dataList())
        out.append(PosCustomer::fromJson(item));
    co_return out;
}

QCoro::Task<QList<PosVariant>> SellerOperationsRepository::posVariants(QString query, QString barcode,
                                                                      CancelToken cancel)
{
    JsonValue q = JsonValue::object();
    // Both texts go out untrimmed, unlike the customer search, so spaces around a typed query
    // reach the server.
    q["q"] = query.toStdString();
    q["barcode"] = barcode.toStdString();
    RequestOptions options;
    const ApiResponse r =
        co_await opsClient(m_api).get(QStringLiteral("/seller/pos/variants"), std::move(q), std::move(options), cancel);
    QList<PosVariant> out;
    for (const JsonValue &item : r.dataList())
        out.append(PosVariant::fromJson(item));
    co_return out;
}

// A quote can be cancelled and carries no key; posOrder is the reverse, since dropping an order
// midway would leave it unknown whether it was placed.
QCoro::Task<PosQuote> SellerOperationsRepository::posQuote(JsonValue body, CancelToken cancel)
{
    RequestOptions options;
    const ApiResponse r =
        co_await opsClient(m_api).post(QStringLiteral("/seller/pos/quote"), std::move(body), std::move(options), cancel);
    co_return PosQuote::fromJson(r.dataMap());
}

QCoro::Task<PosOrderResult> SellerOperationsRepository::posOrder(JsonValue body, QByteArray idempotencyKey)
{
    RequestOptions options = RequestOptions::idempotent();
    // Set on top of the idempotent options so that a repeat carries the key of the first attempt.
    // With those options alone each call would have its own key, as in posPayLink, and a repeated
    // order would look like a new one. m_adjustKeys plays no part here.
    options.withHeader("Idempotency-Key", idempotencyKey);
    const ApiResponse r =
        co_await opsClient(m_api).post(QStringLiteral("/seller/pos/orders"), std::move(body), std::move(options));
    co_return PosOrderResult::fromJson(r.dataMap());
}

QCoro::Task<PosOrderResult> SellerOperationsRepository::posPayLink(QString number)
{
    const QString path = QStringLiteral("/seller/pos/orders/") + ApiPath::segment(number) + QStringLiteral("/pay-link");
    RequestOptions options = RequestOptions::idempotent();
    // The order number in the path identifies everything, so a JSON null takes the body's place.
    const ApiResponse r = co_await opsClient(m_api).post(path, JsonValue(nullptr), std::move(options));
    co_return PosOrderResult::fromJson(r.dataMap());
}

// Built on the first request and shared from then on. The sharing matters for adjustments: a
// second repository would have its own m_adjustKeys and know nothing of an attempt left open in
// the first.
SellerOperationsRepository *sellerOperationsRepositoryProvider(Scope &scope)
{
    return scope.kept<SellerOperationsRepository>(QStringLiteral("sellerOperationsRepository"), [](Scope &s) {
        return new SellerOperationsRepository(apiClientProvider(s));
    });
}
