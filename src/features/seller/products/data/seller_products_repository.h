#pragma once
#include "core/api/api_client.h"
#include "core/api/api_response.h"
#include "core/api/idempotency.h"
#include "core/api/json.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_list_item.h"
#include "features/seller/products/models/sp_product_form.h"
#include "features/seller/products/models/sp_save.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class Scope;

// The seller catalogue's one gateway to the web API: products, their options, bulk
// changes, variants, the marketplace catalogue and offers on it, the media library,
// uploads, imports and exports, and brand authorisations. One method per endpoint;
// every id goes into the path as one encoded segment. Failures are the client's
// ApiException, passed on unchanged; an answer read as an object fails as unreadable
// ("parse") when its data holds none.
//
// Creating, duplicating, both imports and the brand-authorisation request carry an
// "Idempotency-Key": the same one again while the previous attempt of the same
// request (same body; for an upload the same fields and the same file by path, size
// and modification time) had no definite answer, so a retry after a lost answer is
// recognised by the server; a new one after a definite answer or for another
// request. The keys live here, for the repository's life.
class SellerProductsRepository : public QObject {
    Q_OBJECT
public:
    // The answer limit of the catalogue export: a shop's file can pass the client's own.
    static constexpr qint64 exportAnswerLimit = 64 * 1024 * 1024;

    explicit SellerProductsRepository(ApiClient *api, QObject *parent = nullptr);

    // Products.
    QCoro::Task<SpProductForm> product(qint64 id);
    // The body as given (the caller passes SpProductForm::toRequest); idempotent.
    QCoro::Task<SpProductSave> create(JsonValue body);
    // The body as given (the changed keys only).
    QCoro::Task<SpProductSave> update(qint64 id, JsonValue body);
    // An empty POST; idempotent per product.
    QCoro::Task<SpProductSave> duplicate(qint64 id);
    // DELETE /seller/products/{id} ("delete" names no C++ method); the answer is not read.
    QCoro::Task<void> deleteProduct(qint64 id);
    QCoro::Task<SpFormOptions> formOptions();

    // The list of one status tab (none: all). Query keys left out when none or empty;
    // in stock as "1" or "0"; 20 rows a page.
    QCoro::Task<SpListPage> list(std::optional<QString> status, std::optional<QString> kind,
                                 std::optional<qint64> category, std::optional<bool> inStock,
                                 std::optional<QString> query, int page);

    // Bulk changes. Stock: "ids", "variant_ids" and "warehouse_id" only when given.
    QCoro::Task<SpBulkResult> bulkStock(QString mode, qint64 quantity, std::optional<QList<qint64>> ids = std::nullopt,
                                        std::optional<QList<qint64>> variantIds = std::nullopt,
                                        std::optional<qint64> warehouseId = std::nullopt);
    QCoro::Task<SpBulkResult> bulkDelete(QList<qint64> ids);
    // "direction" is left out in mode "set" and when none; the value travels as text.
    QCoro::Task<SpBulkResult> bulkPrice(QList<qint64> ids, QString mode, std::optional<QString> direction,
                                        QString value, qint64 roundToToman);
    // The rows of every combination of the chosen values (attributes without values left
    // out), for a saved product or a new one.
    QCoro::Task<QList<SpVariantRow>> generateVariants(SpVariantChoices choices, std::optional<qint64> productId);

    // The marketplace catalogue and the seller's offer on one of its items.
    QCoro::Task<PagedList<SpCatalogItem>> catalog(std::optional<qint64> brand, std::optional<qint64> category, int page,
                                                  std::optional<QString> query);
    // "warehouse_id" only when given.
    QCoro::Task<SpOfferForm> offer(qint64 masterId, std::optional<qint64> warehouseId);
    // The body as given (SpOfferForm::toRequest); only the meta of the answer is kept.
    QCoro::Task<SpOfferSave> saveOffer(qint64 masterId, JsonValue body);

    // Media library and uploads: multipart, the file read when each attempt is sent and
    // named by the path's last "/" segment; progress is passed through.
    QCoro::Task<PagedList<SpMedia>> media(std::optional<QString> query, int page);
    QCoro::Task<SpMedia> uploadMedia(QString path, UploadProgress onProgress);
    QCoro::Task<SpMedia> uploadMedia(QString path) { return uploadMedia(std::move(path), UploadProgress()); }
    QCoro::Task<SpUploadedFile> uploadProductFile(QString path, UploadProgress onProgress);
    QCoro::Task<SpUploadedFile> uploadProductFile(QString path)
    {
        return uploadProductFile(std::move(path), UploadProgress());
    }

    // Imports (idempotent uploads) and their reports.
    QCoro::Task<SpImportStart> importCsv(QString path, UploadProgress onProgress);
    QCoro::Task<SpImportStart> importCsv(QString path) { return importCsv(std::move(path), UploadProgress()); }
    QCoro::Task<SpImportStart> importImages(QString path, UploadProgress onProgress);
    QCoro::Task<SpImportStart> importImages(QString path) { return importImages(std::move(path), UploadProgress()); }
    QCoro::Task<PagedList<SpImport>> imports(int page);
    QCoro::Task<SpImport> importDetail(qint64 id);

    // Downloads: the file's bytes exactly as received.
    QCoro::Task<QByteArray> exportCsv();
    QCoro::Task<QByteArray> importTemplate();

    // Brand authorisations. The request is an idempotent multipart upload of
    // "brand_id", the file part "document" and "note" (trimmed, only when not blank).
    QCoro::Task<PagedList<SpBrandAuthorization>> brandAuthorizations(int page, std::optional<QString> status);
    QCoro::Task<SpBrandAuthorization> requestBrandAuthorization(qint64 brandId, QString documentPath, QString note,
                                                                UploadProgress onProgress);
    QCoro::Task<SpBrandAuthorization> requestBrandAuthorization(qint64 brandId, QString documentPath, QString note)
    {
        return requestBrandAuthorization(brandId, std::move(documentPath), std::move(note), UploadProgress());
    }
    QCoro::Task<void> withdrawBrandAuthorization(qint64 id);

private:
    QCoro::Task<ApiResponse> sendOnce(QString operation, QString path, JsonValue body);
    QCoro::Task<ApiResponse> uploadOnce(QString operation, QString path, MultipartForm form, UploadProgress onProgress);
    QCoro::Task<SpImportStart> startImport(QString operation, QString path, QString file, UploadProgress onProgress);
    QCoro::Task<QByteArray> download(QString path, qint64 answerLimit);

    QPointer<ApiClient> m_api;
    IdempotencyKeys m_keys;
};

// Kept for the scope's life, over the one API client.
SellerProductsRepository *sellerProductsRepositoryProvider(Scope &scope);
