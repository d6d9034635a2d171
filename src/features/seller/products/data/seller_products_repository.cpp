#include "features/seller/products/data/seller_products_repository.h"

#include "core/api/api_exception.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <stdexcept>

namespace {
ApiClient &spClient(const QPointer<ApiClient> &api)
{
    if (!api)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *api;
}

QString spProductPath(qint64 id, const char *suffix = nullptr)
{
    QString path = QStringLiteral("/seller/products/") + ApiPath::segment(id);
    if (suffix)
        path += QLatin1String(suffix);
    return path;
}

QString spCatalogOfferPath(qint64 masterId)
{
    return QStringLiteral("/seller/catalog/") + ApiPath::segment(masterId) + QStringLiteral("/offer");
}

JsonValue spIdsJson(const QList<qint64> &ids)
{
    JsonValue out = JsonValue::array();
    for (qint64 id : ids)
        out.push_back(id);
    return out;
}

JsonValue spTextOrNull(const std::optional<QString> &text)
{
    return text ? JsonValue(text->toStdString()) : JsonValue(nullptr);
}

JsonValue spIntOrNull(const std::optional<qint64> &value)
{
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

// A file part named by the path's last "/" segment (the whole path when it has none).
// The file must be readable now: a missing one fails here, before any request or
// idempotency attempt is made; the client reads it again at every attempt.
MultipartFile spFilePart(const QString &field, const QString &path)
{
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + " (" + probe.errorString() + ")").toStdString());
    MultipartFile file;
    file.field = field;
    file.path = path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    file.fileName = slash < 0 ? path : path.mid(slash + 1);
    file.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    return file;
}

// What makes an upload the same request again: its fields in order and each file by
// path, size and modification time (a file changed in place is another request).
JsonValue spUploadFingerprint(const MultipartForm &form)
{
    JsonValue fields = JsonValue::array();
    for (const auto &field : form.fields)
        fields.push_back(JsonValue::array({field.first.toStdString(), field.second.toStdString()}));
    JsonValue files = JsonValue::array();
    for (const MultipartFile &file : form.files) {
        const QFileInfo info(file.path);
        files.push_back({{"field", file.field.toStdString()},
                         {"path", info.absoluteFilePath().toStdString()},
                         {"size", info.size()},
                         {"modified", info.lastModified().toMSecsSinceEpoch()}});
    }
    return {{"fields", fields}, {"files", files}};
}

SpProductSave spProductSaveOf(const ApiResponse &r)
{
    SpProductSave save;
    save.form = SpProductForm::fromJson(r.dataMap());
    save.meta = SpSaveMeta::fromMeta(r.meta, r.statusCode);
    return save;
}
} // namespace

SellerProductsRepository::SellerProductsRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

// ------------------------------------------------------------------ idempotent sends

QCoro::Task<ApiResponse> SellerProductsRepository::sendOnce(QString operation, QString path, JsonValue body)
{
    QPointer<SellerProductsRepository> self(this);
    const IdempotencyKeys::Attempt attempt = m_keys.begin(operation, path, body);
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await spClient(m_api).post(path, std::move(body), IdempotencyKeys::options(attempt)));
    } catch (...) {
        if (self)
            m_keys.settle(attempt, std::current_exception());
        throw;
    }
    if (self)
        m_keys.settle(attempt, nullptr);
    co_return std::move(*response);
}

QCoro::Task<ApiResponse> SellerProductsRepository::uploadOnce(QString operation, QString path, MultipartForm form,
                                                               UploadProgress onProgress)
{
    QPointer<SellerProductsRepository> self(this);
    const IdempotencyKeys::Attempt attempt = m_keys.begin(operation, path, spUploadFingerprint(form));
    std::optional<ApiResponse> response;
    try {
        response.emplace(co_await spClient(m_api).postMultipart(path, std::move(form), IdempotencyKeys::options(attempt),
                                                                std::move(onProgress)));
    } catch (...) {
        if (self)
            m_keys.settle(attempt, std::current_exception());
        throw;
    }
    if (self)
        m_keys.settle(attempt, nullptr);
    co_return std::move(*response);
}

// ------------------------------------------------------------------ products

QCoro::Task<SpProductForm> SellerProductsRepository::product(qint64 id)
{
    const ApiResponse r = co_await spClient(m_api).get(spProductPath(id));
    co_return SpProductForm::fromJson(r.dataMap());
}

QCoro::Task<SpProductSave> SellerProductsRepository::create(JsonValue body)
{
    const ApiResponse r = co_await sendOnce(QStringLiteral("create"), QStringLiteral("/seller/products"), std::move(body));
    co_return spProductSaveOf(r);
}

QCoro::Task<SpProductSave> SellerProductsRepository::update(qint64 id, JsonValue body)
{
    const QString path = spProductPath(id);
    const ApiResponse r = co_await spClient(m_api).put(path, std::move(body));
    co_return spProductSaveOf(r);
}

QCoro::Task<SpProductSave> SellerProductsRepository::duplicate(qint64 id)
{
    const QString path = spProductPath(id, "/duplicate");
    const ApiResponse r = co_await sendOnce(QStringLiteral("duplicate:") + QString::number(id), path, nullptr);
    co_return spProductSaveOf(r);
}

QCoro::Task<void> SellerProductsRepository::deleteProduct(qint64 id)
{
    const QString path = spProductPath(id);
    co_await spClient(m_api).del(path);
}

QCoro::Task<SpFormOptions> SellerProductsRepository::formOptions()
{
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/products/form-options"));
    co_return SpFormOptions::fromJson(r.dataMap());
}

QCoro::Task<SpListPage> SellerProductsRepository::list(std::optional<QString> status, std::optional<QString> kind,
                                                       std::optional<qint64> category, std::optional<bool> inStock,
                                                       std::optional<QString> query, int page)
{
    JsonValue q = JsonValue::object();
    q["status"] = spTextOrNull(status);
    q["kind"] = spTextOrNull(kind);
    q["category"] = spIntOrNull(category);
    // "0" is a choice of its own here, not a false flag left out.
    q["in_stock"] = inStock ? JsonValue(*inStock ? "1" : "0") : JsonValue(nullptr);
    q["q"] = spTextOrNull(query);
    q["page"] = page;
    q["per_page"] = 20;
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/products"), std::move(q));
    co_return SpListPage::fromResponse(r);
}

// ------------------------------------------------------------------ bulk changes, variants

QCoro::Task<SpBulkResult> SellerProductsRepository::bulkStock(QString mode, qint64 quantity,
                                                              std::optional<QList<qint64>> ids,
                                                              std::optional<QList<qint64>> variantIds,
                                                              std::optional<qint64> warehouseId)
{
    JsonValue body = JsonValue::object();
    if (ids)
        body["ids"] = spIdsJson(*ids);
    if (variantIds)
        body["variant_ids"] = spIdsJson(*variantIds);
    body["mode"] = mode.toStdString();
    body["quantity"] = quantity;
    if (warehouseId)
        body["warehouse_id"] = *warehouseId;
    const ApiResponse r = co_await spClient(m_api).post(QStringLiteral("/seller/products/bulk/stock"), std::move(body));
    co_return SpBulkResult::fromJson(r.dataMap());
}

QCoro::Task<SpBulkResult> SellerProductsRepository::bulkDelete(QList<qint64> ids)
{
    JsonValue body = JsonValue::object();
    body["ids"] = spIdsJson(ids);
    const ApiResponse r = co_await spClient(m_api).post(QStringLiteral("/seller/products/bulk/delete"), std::move(body));
    co_return SpBulkResult::fromJson(r.dataMap());
}

QCoro::Task<SpBulkResult> SellerProductsRepository::bulkPrice(QList<qint64> ids, QString mode,
                                                              std::optional<QString> direction, QString value,
                                                              qint64 roundToToman)
{
    JsonValue body = JsonValue::object();
    body["ids"] = spIdsJson(ids);
    body["mode"] = mode.toStdString();
    if (mode != u"set" && direction)
        body["direction"] = direction->toStdString();
    body["value"] = value.toStdString();
    body["round_to_toman"] = roundToToman;
    const ApiResponse r = co_await spClient(m_api).post(QStringLiteral("/seller/products/bulk/price"), std::move(body));
    co_return SpBulkResult::fromJson(r.dataMap());
}

QCoro::Task<QList<SpVariantRow>> SellerProductsRepository::generateVariants(SpVariantChoices choices,
                                                                            std::optional<qint64> productId)
{
    JsonValue chosen = JsonValue::object();
    for (const auto &choice : std::as_const(choices)) {
        if (choice.second.isEmpty())
            continue;
        chosen[std::to_string(choice.first)] = spIdsJson(choice.second);
    }
    JsonValue body = JsonValue::object();
    body["attribute_value_ids"] = std::move(chosen);
    const QString path = productId ? spProductPath(*productId, "/variants/generate")
                                   : QStringLiteral("/seller/products/variants/generate");
    const ApiResponse r = co_await spClient(m_api).post(path, std::move(body));
    QList<SpVariantRow> rows;
    if (r.data.is_object()) {
        for (const JsonValue &row : Json::mapList(Json::at(r.data, "variants")))
            rows.append(SpVariantRow::fromJson(row));
    } else {
        for (const JsonValue &row : r.dataList())
            rows.append(SpVariantRow::fromJson(row));
    }
    co_return rows;
}

// ------------------------------------------------------------------ catalogue and offers

QCoro::Task<PagedList<SpCatalogItem>> SellerProductsRepository::catalog(std::optional<qint64> brand,
                                                                        std::optional<qint64> category, int page,
                                                                        std::optional<QString> query)
{
    JsonValue q = JsonValue::object();
    q["q"] = spTextOrNull(query);
    q["brand"] = spIntOrNull(brand);
    q["category"] = spIntOrNull(category);
    q["page"] = page;
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/catalog"), std::move(q));
    co_return r.paged<SpCatalogItem>(&SpCatalogItem::fromJson);
}

QCoro::Task<SpOfferForm> SellerProductsRepository::offer(qint64 masterId, std::optional<qint64> warehouseId)
{
    const QString path = spCatalogOfferPath(masterId);
    JsonValue q = JsonValue::object();
    q["warehouse_id"] = spIntOrNull(warehouseId);
    const ApiResponse r = co_await spClient(m_api).get(path, std::move(q));
    co_return SpOfferForm::fromJson(r.dataMap());
}

QCoro::Task<SpOfferSave> SellerProductsRepository::saveOffer(qint64 masterId, JsonValue body)
{
    const QString path = spCatalogOfferPath(masterId);
    const ApiResponse r = co_await spClient(m_api).put(path, std::move(body));
    r.dataMap(); // an answer without an object is unreadable, though nothing of it is kept
    co_return SpOfferSave{SpSaveMeta::fromMeta(r.meta, r.statusCode)};
}

// ------------------------------------------------------------------ media and uploads

QCoro::Task<PagedList<SpMedia>> SellerProductsRepository::media(std::optional<QString> query, int page)
{
    JsonValue q = JsonValue::object();
    q["q"] = spTextOrNull(query);
    q["page"] = page;
    q["per_page"] = 30;
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/media"), std::move(q));
    co_return r.paged<SpMedia>(&SpMedia::fromJson);
}

QCoro::Task<SpMedia> SellerProductsRepository::uploadMedia(QString path, UploadProgress onProgress)
{
    MultipartForm form;
    form.files.append(spFilePart(QStringLiteral("file"), path));
    form.fields.append({QStringLiteral("collection"), QStringLiteral("products")});
    RequestOptions options;
    const ApiResponse r = co_await spClient(m_api).postMultipart(QStringLiteral("/seller/media"), std::move(form),
                                                                 std::move(options), std::move(onProgress));
    co_return SpMedia::fromJson(r.dataMap());
}

QCoro::Task<SpUploadedFile> SellerProductsRepository::uploadProductFile(QString path, UploadProgress onProgress)
{
    MultipartForm form;
    form.files.append(spFilePart(QStringLiteral("file"), path));
    RequestOptions options;
    const ApiResponse r = co_await spClient(m_api).postMultipart(QStringLiteral("/seller/products/files"),
                                                                 std::move(form), std::move(options), std::move(onProgress));
    co_return SpUploadedFile::fromJson(r.dataMap());
}

// ------------------------------------------------------------------ imports and downloads

QCoro::Task<SpImportStart> SellerProductsRepository::startImport(QString operation, QString path, QString file,
                                                                 UploadProgress onProgress)
{
    MultipartForm form;
    form.files.append(spFilePart(QStringLiteral("file"), file));
    const ApiResponse r = co_await uploadOnce(std::move(operation), std::move(path), std::move(form), std::move(onProgress));
    co_return SpImportStart::fromAnswer(r.dataMap(), r.meta, r.statusCode);
}

QCoro::Task<SpImportStart> SellerProductsRepository::importCsv(QString path, UploadProgress onProgress)
{
    co_return co_await startImport(QStringLiteral("import"), QStringLiteral("/seller/products/import"), std::move(path),
                                   std::move(onProgress));
}

QCoro::Task<SpImportStart> SellerProductsRepository::importImages(QString path, UploadProgress onProgress)
{
    co_return co_await startImport(QStringLiteral("import-images"), QStringLiteral("/seller/products/import-images"),
                                   std::move(path), std::move(onProgress));
}

QCoro::Task<PagedList<SpImport>> SellerProductsRepository::imports(int page)
{
    JsonValue q = JsonValue::object();
    q["page"] = page;
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/imports"), std::move(q));
    co_return r.paged<SpImport>(&SpImport::fromJson);
}

QCoro::Task<SpImport> SellerProductsRepository::importDetail(qint64 id)
{
    const QString path = QStringLiteral("/seller/imports/") + ApiPath::segment(id);
    const ApiResponse r = co_await spClient(m_api).get(path);
    co_return SpImport::fromJson(r.dataMap());
}

QCoro::Task<QByteArray> SellerProductsRepository::download(QString path, qint64 answerLimit)
{
    RequestOptions options;
    options.rawBytes = true;
    options.answerLimit = answerLimit;
    options.withHeader("Accept", "text/csv, application/json");
    const ApiResponse r = co_await spClient(m_api).get(std::move(path), nullptr, std::move(options));
    co_return r.raw;
}

QCoro::Task<QByteArray> SellerProductsRepository::exportCsv()
{
    co_return co_await download(QStringLiteral("/seller/products/export"), exportAnswerLimit);
}

QCoro::Task<QByteArray> SellerProductsRepository::importTemplate()
{
    co_return co_await download(QStringLiteral("/seller/products/import/template"), 0);
}

// ------------------------------------------------------------------ brand authorisations

QCoro::Task<PagedList<SpBrandAuthorization>> SellerProductsRepository::brandAuthorizations(int page,
                                                                                           std::optional<QString> status)
{
    JsonValue q = JsonValue::object();
    q["status"] = spTextOrNull(status);
    q["page"] = page;
    const ApiResponse r = co_await spClient(m_api).get(QStringLiteral("/seller/brand-authorizations"), std::move(q));
    co_return r.paged<SpBrandAuthorization>(&SpBrandAuthorization::fromJson);
}

QCoro::Task<SpBrandAuthorization> SellerProductsRepository::requestBrandAuthorization(qint64 brandId, QString documentPath,
                                                                                      QString note,
                                                                                      UploadProgress onProgress)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("brand_id"), QString::number(brandId)});
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        form.fields.append({QStringLiteral("note"), trimmed});
    form.files.append(spFilePart(QStringLiteral("document"), documentPath));
    const ApiResponse r = co_await uploadOnce(QStringLiteral("brand-authorization"),
                                              QStringLiteral("/seller/brand-authorizations"), std::move(form),
                                              std::move(onProgress));
    co_return SpBrandAuthorization::fromJson(r.dataMap());
}

QCoro::Task<void> SellerProductsRepository::withdrawBrandAuthorization(qint64 id)
{
    const QString path = QStringLiteral("/seller/brand-authorizations/") + ApiPath::segment(id);
    co_await spClient(m_api).del(path);
}

SellerProductsRepository *sellerProductsRepositoryProvider(Scope &scope)
{
    return scope.kept<SellerProductsRepository>(QStringLiteral("sellerProductsRepository"), [](Scope &s) {
        return new SellerProductsRepository(apiClientProvider(s));
    });
}
