/*
 * Reads and changes a shop's data over the API. The request methods build a path with a query or
 * body, await the client and turn the answer's JSON into a model type, or return it as JSON for
 * vendor orders. The client is reached through client(), and its exceptions go on to the caller.
 * Most calls leave nothing behind; ship() also records its attempt in m_shipKeys, which
 * pendingShipment() reads later. Arguments of the coroutines are taken by value so that they
 * outlive the waits.
 */
#include "features/seller/data/seller_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

#include <QMimeDatabase>

namespace {
// Without an action this is the order itself; with "ship" it becomes the order's path followed by
// /ship. The number passes through ApiPath::segment, but the action is appended as it is, so it
// must be a fixed word that fits in a path.
QString orderPath(const QString &number, const char *action = nullptr)
{
    QString path = QStringLiteral("/seller/vendor-orders/") + ApiPath::segment(number);
    if (action)
        path += QLatin1Char('/') + QLatin1String(action);
    return path;
}

// Puts the text under the key only when it is not empty.
void putText(JsonValue &body, const char *key, const QString &text)
{
    if (!text.isEmpty())
        body[key] = text.toStdString();
}

// The repository does not own the client, so each request checks that it still exists. Inside a
// coroutine the "cancelled" exception reaches the caller when the task is awaited, like other
// request errors.
ApiClient &client(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}
} // namespace

SellerRepository::SellerRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<SellerDashboard> SellerRepository::dashboard()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/dashboard"));
    co_return SellerDashboard::fromJson(r.dataMap());
}

QCoro::Task<QList<LatestItem>> SellerRepository::latestItems()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/dashboard/latest-items"));
    QList<LatestItem> items;
    for (const JsonValue &item : r.dataList())
        items.append(LatestItem::fromJson(item));
    co_return items;
}

QCoro::Task<QList<SalesPoint>> SellerRepository::salesChart()
{
    JsonValue query = JsonValue::object();
    query["days"] = 30;
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/dashboard/sales-chart"), std::move(query));
    // The parser is given the local time as it stands once the answer has arrived, not when the
    // request was sent.
    co_return SalesPoint::listFromJson(r.data, QDateTime::currentDateTime());
}

QCoro::Task<SellerBalance> SellerRepository::balance()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/balance"));
    co_return SellerBalance::fromJson(r.dataMap());
}

QCoro::Task<SellerPlan> SellerRepository::plan()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/plan"));
    // An answer that is not an object, such as null, is parsed as an empty object, so the plan
    // gets whatever fromJson makes of missing fields.
    co_return SellerPlan::fromJson(r.data.is_object() ? r.data : JsonValue::object());
}

QCoro::Task<Scorecard> SellerRepository::scorecard(int days)
{
    JsonValue query = JsonValue::object();
    query["days"] = days;
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/scorecard"), std::move(query));
    co_return Scorecard::fromJson(r.dataMap());
}

QCoro::Task<SellerStatusInfo> SellerRepository::status()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/status"));
    co_return SellerStatusInfo::fromJson(r.dataMap());
}

QCoro::Task<SellerTerms> SellerRepository::terms()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/terms"));
    co_return SellerTerms::fromJson(r.dataMap());
}

QCoro::Task<void> SellerRepository::acceptTerms(std::optional<QString> version)
{
    JsonValue body = JsonValue::object();
    // No version means an empty object is posted. A version that is present but empty is still
    // sent as an empty text.
    if (version)
        body["version"] = version->toStdString();
    co_await client(m_api).post(QStringLiteral("/seller/terms/accept"), std::move(body));
}

QCoro::Task<SellerStatusInfo> SellerRepository::registerShop(SellerRegisterInput input)
{
    JsonValue body = input.toJson();
    const ApiResponse r = co_await client(m_api).post(QStringLiteral("/seller/register"), std::move(body));
    // An answer without an object is still taken as a registration. A minimal object with the
    // status "pending" then goes through the same parser, so the caller gets a SellerStatusInfo
    // either way.
    if (r.data.is_object())
        co_return SellerStatusInfo::fromJson(r.data);
    JsonValue pending = JsonValue::object();
    pending["status"] = "pending";
    co_return SellerStatusInfo::fromJson(pending);
}

KycState SellerRepository::kyc(const ApiResponse &answer)
{
    // This must be a named copy that lives until the end, because documents and types below refer
    // into it.
    const JsonValue data = answer.data.is_object() ? answer.data : JsonValue::object();
    KycState state;
    const JsonValue &documents = Json::at(data, "documents");
    // The documents may stand under "documents" or be the answer's list itself; the second form is
    // tried when the first is not an array.
    const QList<JsonValue> items = documents.is_array() ? Json::mapList(documents) : answer.dataList();
    for (const JsonValue &item : items)
        state.documents.append(KycDocument::fromJson(item));
    // The first source that is not null wins: "types" in the data, then "types" in the meta, then
    // "document_types" there. A pointer is used because it is moved from one source to the next.
    // If the chosen one yields no entries, even because it is an empty array, the built-in types
    // are used.
    const JsonValue *types = &Json::at(data, "types");
    if (types->is_null())
        types = &Json::at(answer.meta, "types");
    if (types->is_null())
        types = &Json::at(answer.meta, "document_types");
    state.types = KycDocumentType::listFromJson(*types);
    if (state.types.isEmpty())
        state.types = KycDocumentType::builtIn();
    state.ibanProblems = Json::stringList(Json::at(data, "iban_problems"));
    return state;
}

QCoro::Task<KycState> SellerRepository::kycDocuments()
{
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/kyc/documents"));
    co_return kyc(r);
}

QCoro::Task<KycDocument> SellerRepository::uploadKycDocument(QString type, QString path, QString note)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("type"), type});
    if (!note.isEmpty())
        form.fields.append({QStringLiteral("note"), note});
    MultipartFile file;
    file.field = QStringLiteral("file");
    file.path = path;
    // Qt judges the type by the file's name and content; a file it does not recognise gets
    // application/octet-stream.
    file.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    form.files.append(file);
    const ApiResponse r = co_await client(m_api).postMultipart(QStringLiteral("/seller/kyc/documents"), std::move(form));
    co_return KycDocument::fromJson(r.dataMap());
}

QCoro::Task<void> SellerRepository::deleteKycDocument(qint64 id)
{
    co_await client(m_api).del(QStringLiteral("/seller/kyc/documents/") + ApiPath::segment(id));
}

QCoro::Task<KycState> SellerRepository::saveKycBank(QString accountHolder, QString cardNumber, QString iban)
{
    JsonValue body = JsonValue::object();
    // The IBAN and the account holder are sent even when empty, while an empty card number is left
    // out of the body. The answer is read by kyc(), so the caller gets the whole state in the same
    // form as from kycDocuments().
    body["iban"] = iban.toStdString();
    putText(body, "card_number", cardNumber);
    body["account_holder"] = accountHolder.toStdString();
    const ApiResponse r = co_await client(m_api).put(QStringLiteral("/seller/kyc/bank"), std::move(body));
    co_return kyc(r);
}

QCoro::Task<CountedPage<JsonValue>> SellerRepository::vendorOrders(QString status, bool late, QString query, int page)
{
    JsonValue q = JsonValue::object();
    // The filters are added without tests because the client drops empty texts and false flags. An
    // empty status, late false, an empty search and page 2 thus send just the page.
    q["status"] = status.toStdString();
    q["late"] = late;
    q["q"] = query.toStdString();
    q["page"] = page;
    ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/vendor-orders"), std::move(q));
    CountedPage<JsonValue> out;
    out.page = r.takePagedObjects();
    out.counts = countsOf(r.meta);
    co_return out;
}

QCoro::Task<JsonValue> SellerRepository::vendorOrder(QString number)
{
    const QString path = orderPath(number);
    const ApiResponse r = co_await client(m_api).get(path);
    JsonValue order = r.dataMap();
    const JsonValue &carriers = Json::at(order, "carriers");
    // A null or an empty array counts as lacking, and then the meta's carriers are used if there
    // are any; a filled list in the order is kept. The result is stored first because carriers may
    // refer into the order, which the assignment below changes.
    const bool lacking = carriers.is_null() || (carriers.is_array() && carriers.empty());
    if (lacking && !Json::at(r.meta, "carriers").is_null())
        order["carriers"] = Json::at(r.meta, "carriers");
    co_return order;
}

// Sends an action that needs no body and returns the data object of the answer. The action goes
// into the path unescaped, so callers pass fixed words such as "accept" or "archive".
QCoro::Task<JsonValue> SellerRepository::orderAction(QString number, QString action)
{
    const QString path = orderPath(number) + QLatin1Char('/') + action;
    const ApiResponse r = co_await client(m_api).post(path);
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerRepository::accept(QString number)
{
    co_return co_await orderAction(std::move(number), QStringLiteral("accept"));
}

QCoro::Task<JsonValue> SellerRepository::reject(QString number, QString reason, QString note)
{
    JsonValue body = JsonValue::object();
    // The reason is sent even when empty; the note is left out when it has no text.
    body["reason"] = reason.toStdString();
    putText(body, "note", note);
    const QString path = orderPath(number, "reject");
    const ApiResponse r = co_await client(m_api).post(path, std::move(body));
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerRepository::ship(QString number, QString carrier, QString trackingCode,
                                              QString trackingUrl, QString note)
{
    JsonValue body = JsonValue::object();
    putText(body, "carrier", carrier);
    putText(body, "tracking_code", trackingCode);
    putText(body, "tracking_url", trackingUrl);
    putText(body, "note", note);
    const QString path = orderPath(number, "ship");
    // The repository may be destroyed while the request is under way. The guarded pointer lets the
    // code after the wait find that out before it touches m_shipKeys.
    QPointer<SellerRepository> self(this);
    // The attempt is opened before the request because it needs the body, which the post moves
    // away. Its name is made from the order number, so 1001 gives "ship:1001" and shipments of
    // different orders stay apart.
    const IdempotencyKeys::Attempt attempt = m_shipKeys.begin(QStringLiteral("ship:") + number, path, body);
    RequestOptions options = IdempotencyKeys::options(attempt);
    // The answer is created inside the try block but used after it, hence the optional. Settling a
    // success outside the block also keeps an exception from that step out of the catch, which
    // would settle the attempt a second time as failed.
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await client(m_api).post(path, std::move(body), std::move(options)));
    } catch (...) {
        // The attempt is settled with the error that ended it, and the same error then goes on to
        // the caller.
        if (self)
            m_shipKeys.settle(attempt, std::current_exception());
        throw;
    }
    if (self)
        m_shipKeys.settle(attempt, nullptr);
    co_return response->dataMap();
}

std::optional<JsonValue> SellerRepository::pendingShipment(const QString &number) const
{
    // The name must be built exactly as in ship(), or the body of a pending attempt would not be
    // found.
    return m_shipKeys.pendingBody(QStringLiteral("ship:") + number);
}

QCoro::Task<JsonValue> SellerRepository::deliver(QString number)
{
    co_return co_await orderAction(std::move(number), QStringLiteral("deliver"));
}

QCoro::Task<JsonValue> SellerRepository::archive(QString number)
{
    co_return co_await orderAction(std::move(number), QStringLiteral("archive"));
}

QCoro::Task<JsonValue> SellerRepository::unarchive(QString number)
{
    co_return co_await orderAction(std::move(number), QStringLiteral("unarchive"));
}

QCoro::Task<JsonValue> SellerRepository::invoice(QString number)
{
    const QString path = orderPath(number, "invoice");
    const ApiResponse r = co_await client(m_api).get(path);
    co_return r.dataMap();
}

QCoro::Task<JsonValue> SellerRepository::packingSlip(QString number)
{
    const QString path = orderPath(number, "packing-slip");
    const ApiResponse r = co_await client(m_api).get(path);
    co_return r.dataMap();
}

QCoro::Task<CountedPage<SellerProductRow>> SellerRepository::products(QString query, int page)
{
    JsonValue q = JsonValue::object();
    // An empty search is left out here already, so the query then holds just the page.
    if (!query.isEmpty())
        q["q"] = query.toStdString();
    q["page"] = page;
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/products"), std::move(q));
    CountedPage<SellerProductRow> out;
    out.page = r.paged<SellerProductRow>(&SellerProductRow::fromJson);
    out.counts = countsOf(r.meta);
    co_return out;
}

QCoro::Task<PagedList<InventoryRow>> SellerRepository::inventory(int page, QString query)
{
    // The client leaves out the false flags and the empty texts.
    JsonValue q = JsonValue::object();
    q["q"] = query.toStdString();
    q["low"] = false;
    q["out"] = false;
    q["sku"] = "";
    q["page"] = page;
    const ApiResponse r = co_await client(m_api).get(QStringLiteral("/seller/inventory"), std::move(q));
    co_return r.paged<InventoryRow>(&InventoryRow::fromJson);
}

QCoro::Task<std::optional<SellerVariant>> SellerRepository::updatePrice(qint64 variantId, Rial price,
                                                                        std::optional<Rial> comparePrice)
{
    JsonValue body = JsonValue::object();
    body["price_toman"] = price.toman();
    // A missing compare price is sent as an explicit null, so the body has both fields in either
    // case.
    body["compare_price_toman"] = comparePrice ? JsonValue(comparePrice->toman()) : JsonValue(nullptr);
    const QString path = QStringLiteral("/seller/variants/") + ApiPath::segment(variantId) + QStringLiteral("/price");
    const ApiResponse r = co_await client(m_api).patch(path, std::move(body));
    // An empty result means that the answer held no variant, not that the request failed; a
    // failure arrives as an exception.
    if (!r.data.is_object())
        co_return std::nullopt;
    co_return SellerVariant::fromJson(r.data);
}

SellerRepository *sellerRepositoryProvider(Scope &scope)
{
    // The scope keeps the repository under this name, so users of one scope share m_shipKeys and
    // can find a shipment begun elsewhere.
    return scope.kept<SellerRepository>(QStringLiteral("sellerRepository"),
                                        [](Scope &s) { return new SellerRepository(apiClientProvider(s)); });
}
