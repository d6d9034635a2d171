// The catalogue's other records: save meta and plan-limit refusals, bulk results,
// the offer form and what it sends, imports and their progress, media, uploads,
// brand authorisations, catalogue items, the size text, and the product list's rows
// with their fallbacks and defaults.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/api/api_response.h"
#include "features/seller/models/seller_product.h"
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_list_item.h"
#include "features/seller/products/models/sp_save.h"

#include <concepts>
#include <stdexcept>

namespace {
JsonValue spRecordsJson(const QString &text)
{
    return *Json::parse(text.toUtf8());
}

QString spRecordsDump(const JsonValue &value)
{
    return QString::fromUtf8(Json::dump(value));
}

ApiException spRecordsError(const char *extra)
{
    ApiException error(QStringLiteral("forbidden"), QStringLiteral("سقف پلن پر شده است"), 403);
    error.extra = spRecordsJson(QString::fromUtf8(extra));
    return error;
}
} // namespace

// Rows that repeat across pages must stay apart in the paged list.
static_assert(!std::equality_comparable<SpListItem>);

class TestSpRecords : public QObject {
    Q_OBJECT
private slots:
    void saveMeta()
    {
        const SpSaveMeta created = SpSaveMeta::fromMeta(spRecordsJson(R"({"warnings": ["a", null, "b"], "notice": ""})"), 201);
        QVERIFY(created.created);
        QVERIFY(!created.notice);
        QCOMPARE(created.warnings, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        const SpSaveMeta updated = SpSaveMeta::fromMeta(spRecordsJson(R"({"notice": "ثبت شد", "warnings": "x"})"), 200);
        QVERIFY(!updated.created);
        QCOMPARE(updated.notice, std::optional<QString>(QStringLiteral("ثبت شد")));
        QVERIFY(updated.warnings.isEmpty());
    }

    void planLimitErrors_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("planLimit");
        QTest::addColumn<QString>("plan"); // the plan as read, "" for none
        QTest::newRow("with a plan")
            << R"({"reason": "plan_limit", "plan": {"limit": "10", "used": 10, "reached": 1}})" << true
            << "10/10/1";
        QTest::newRow("without a plan") << R"({"reason": "plan_limit"})" << true << "";
        QTest::newRow("unlimited plan") << R"({"reason": "plan_limit", "plan": {}})" << true << "-/0/0";
        QTest::newRow("plan of a list") << R"({"reason": "plan_limit", "plan": [1]})" << true << "";
        QTest::newRow("another reason") << R"({"reason": "suspended", "plan": {"limit": 3}})" << false << "3/0/0";
        QTest::newRow("nothing extra") << "{}" << false << "";
    }
    void planLimitErrors()
    {
        QFETCH(QString, extra);
        QFETCH(QString, plan);
        const ApiException error = spRecordsError(extra.toUtf8().constData());
        const auto shown = [](const std::optional<SpPlan> &p) {
            return p ? QStringLiteral("%1/%2/%3").arg(p->limit ? QString::number(*p->limit) : QStringLiteral("-"))
                           .arg(p->used).arg(int(p->reached))
                     : QString();
        };
        QTEST(isPlanLimitError(error), "planLimit");
        QTEST(isPlanLimitError(std::make_exception_ptr(error)), "planLimit");
        QCOMPARE(shown(planOfError(error)), plan);
        QCOMPARE(shown(planOfError(std::make_exception_ptr(error))), plan);
    }

    void otherErrorsAreNoPlanLimit()
    {
        const auto fileError = std::make_exception_ptr(std::runtime_error("plan_limit"));
        QVERIFY(!isPlanLimitError(fileError));
        QVERIFY(!planOfError(fileError));
        QVERIFY(!isPlanLimitError(std::exception_ptr()));
        QVERIFY(!SpPlan::fromJson(spRecordsJson("5")));
    }

    void bulkResult_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("mixed errors")
            << R"({"changed": 2, "errors": [{"name": "کیف", "message": "قفل است"}, {"message": "نشد"}, null, "خطای ساده", {"name": ""}], "message": "انجام شد"})"
            << qint64(2)
            << QStringList{QStringLiteral("کیف: قفل است"), QStringLiteral("نشد"), QStringLiteral("خطای ساده"), QString()}
            << std::optional<QString>(QStringLiteral("انجام شد"));
        QTest::newRow("deleted ids only") << R"({"deleted": [4, "5", 6], "message": ""})" << qint64(3) << QStringList{}
                                          << std::optional<QString>();
        QTest::newRow("count as text") << R"({"count": "7", "deleted": [1], "errors": "x"})" << qint64(7) << QStringList{}
                                       << std::optional<QString>();
        QTest::newRow("unreadable changed falls to count") << R"({"changed": "x", "count": 4})" << qint64(4) << QStringList{}
                                                           << std::optional<QString>();
        QTest::newRow("nothing") << "{}" << qint64(0) << QStringList{} << std::optional<QString>();
    }
    void bulkResult()
    {
        QFETCH(QString, json);
        const SpBulkResult result = SpBulkResult::fromJson(spRecordsJson(json));
        QTEST(result.count, "count");
        QTEST(result.errors, "errors");
        QTEST(result.message, "message");
    }

    void offerForm_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<QString>("request");
        QTest::newRow("no actions, new offer")
            << R"({"master": {"name": "گوشی", "brand": {"id": 2, "name": "ب"}, "category": 4},
                   "warranty": "   ", "warehouse_id": "3",
                   "variants": [{"master_variant_id": 11, "label": "آبی", "master_price": "1200000", "price_toman": 110000,
                                 "stock_base": 5},
                                "x"]})"
            << true
            << R"({"is_active": true, "preparation_days": null, "warranty": null, "warehouse_id": 3,
                   "variants": [{"master_variant_id": 11, "is_active": true, "price_toman": 110000,
                                 "compare_price_toman": null, "stock": 0}]})";
        QTest::newRow("existing offer may not be saved")
            << R"({"offer": {"status": "pending"}, "is_active": false, "preparation_days": 2, "warranty": " گارانتی ",
                   "actions": {"save": false},
                   "variants": [{"master_variant_id": 11, "offer_variant_id": 8, "stock": "4", "stock_base": 4},
                                {"master_variant_id": 12, "offer_variant_id": 9, "stock": 1}]})"
            << false
            << R"({"is_active": false, "preparation_days": 2, "warranty": "گارانتی", "warehouse_id": null,
                   "variants": [{"master_variant_id": 11, "is_active": true, "price_toman": null, "compare_price_toman": null,
                                 "stock": 4, "stock_base": 4},
                                {"master_variant_id": 12, "is_active": true, "price_toman": null, "compare_price_toman": null,
                                 "stock": 1}]})";
        QTest::newRow("actions that are not an object") << R"({"actions": [false]})" << true
            << R"({"is_active": true, "preparation_days": null, "warranty": null, "warehouse_id": null, "variants": []})";
    }
    void offerForm()
    {
        QFETCH(QString, json);
        QFETCH(QString, request);
        const SpOfferForm form = SpOfferForm::fromJson(spRecordsJson(json));
        QTEST(form.canSave, "canSave");
        QCOMPARE(spRecordsDump(form.toRequest()), spRecordsDump(spRecordsJson(request)));
    }

    void offerReading()
    {
        const SpOfferForm form = SpOfferForm::fromJson(spRecordsJson(QStringLiteral(R"({
            "master": {"name": "گوشی", "brand": {"id": 2, "name": "ب"}, "category": 4, "image": "https:\/\/img/m.jpg"},
            "offer": {"status": "pending", "status_label": "در انتظار"}, "refusal": "",
            "warehouses": [{"id": 1, "name": "مرکزی", "is_default": 1}, 7],
            "variants": [{"master_variant_id": "11", "master_price": "1200000", "reserved": "2"}]})")));
        QCOMPARE(form.master.name, QStringLiteral("گوشی"));
        QCOMPARE(form.master.brand->id, 2);
        QVERIFY(!form.master.category);
        QVERIFY(form.master.image);
        QCOMPARE(form.offer->statusLabel, QStringLiteral("در انتظار"));
        QVERIFY(!form.refusal);
        QCOMPARE(form.warehouses.size(), 1);
        QVERIFY(form.warehouses.first().isDefault);
        QCOMPARE(form.variants.first().masterPrice, std::optional<Rial>(Rial(1200000)));
        QCOMPARE(form.variants.first().reserved, 2);
        QVERIFY(!SpOfferForm::fromJson(spRecordsJson("{}")).variants.size());
        QCOMPARE(SpOfferRef::maybe(spRecordsJson(R"({"status": "published"})"))->statusLabel, QStringLiteral("published"));
        QVERIFY(!SpOfferRef::maybe(spRecordsJson("false")));
    }

    void importFinished_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("finished");
        QTest::newRow("failed without the flag") << R"({"status": "failed"})" << true;
        QTest::newRow("done without the flag") << R"({"status": "done"})" << true;
        QTest::newRow("processing without the flag") << R"({"status": "processing"})" << false;
        QTest::newRow("flag wins over done") << R"({"status": "done", "finished": false})" << false;
        QTest::newRow("flag wins over processing") << R"({"status": "processing", "finished": "1"})" << true;
    }
    void importFinished()
    {
        QFETCH(QString, json);
        QTEST(SpImport::fromJson(spRecordsJson(json)).finished, "finished");
    }

    void importProgress_data()
    {
        QTest::addColumn<qint64>("processed");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("progress"); // -1: none
        QTest::newRow("no total") << qint64(3) << qint64(0) << -1.0;
        QTest::newRow("half") << qint64(5) << qint64(10) << 0.5;
        QTest::newRow("beyond the total") << qint64(15) << qint64(10) << 1.0;
        QTest::newRow("below zero") << qint64(-3) << qint64(10) << 0.0;
    }
    void importProgress()
    {
        QFETCH(qint64, processed);
        QFETCH(qint64, total);
        QFETCH(double, progress);
        SpImport job;
        job.processedRows = processed;
        job.totalRows = total;
        QCOMPARE(job.progress().value_or(-1.0), progress);
    }

    void importReading()
    {
        const SpImport bare = SpImport::fromJson(spRecordsJson("{}"));
        QCOMPARE(bare.type, QStringLiteral("csv"));
        QCOMPARE(bare.typeLabel, QString());
        QVERIFY(!bare.finished);
        const SpImport job = SpImport::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": "12", "type": "zip", "status": "done", "total_rows": "3", "processed_rows": 3, "error_count": 1,
            "created_at": "2024-03-01T10:00:00Z", "finished_at": null,
            "report": [{"row": 2, "sku": "", "status": "error", "messages": ["قیمت ندارد"]},
                       {"row": 3, "status": "created", "status_label": "ساخته شد"}, 5]})")));
        QCOMPARE(job.id, 12);
        QCOMPARE(job.typeLabel, QStringLiteral("zip"));
        QCOMPARE(job.statusLabel, QStringLiteral("done"));
        QCOMPARE(job.createdAt, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC)));
        QVERIFY(!job.finishedAt);
        QCOMPARE(job.report.size(), 2);
        QVERIFY(job.report[0].isError());
        QVERIFY(!job.report[0].sku);
        QCOMPARE(job.report[0].statusLabel, QStringLiteral("error"));
        QVERIFY(!job.report[1].isError());
        QCOMPARE(job.report[1].statusLabel, QStringLiteral("ساخته شد"));

        const JsonValue data = spRecordsJson(R"({"id": 5, "status": "queued"})");
        const SpImportStart queued = SpImportStart::fromAnswer(data, spRecordsJson("{}"), 202);
        QVERIFY(queued.queued);
        QCOMPARE(queued.import.id, 5);
        QVERIFY(!SpImportStart::fromAnswer(data, spRecordsJson("{}"), 200).queued);
        const SpImportStart told = SpImportStart::fromAnswer(data, spRecordsJson(R"({"queued": false, "notice": "پردازش شد"})"), 202);
        QVERIFY(!told.queued);
        QCOMPARE(told.notice, std::optional<QString>(QStringLiteral("پردازش شد")));
    }

    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes"); // -999: none
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(-999) << "—";
        QTest::newRow("zero") << qint64(0) << "—";
        QTest::newRow("negative") << qint64(-5) << "—";
        QTest::newRow("one byte") << qint64(1) << "۱ بایت";
        QTest::newRow("largest bytes") << qint64(1023) << "۱٬۰۲۳ بایت";
        QTest::newRow("one kilobyte") << qint64(1024) << "۱ کیلوبایت";
        QTest::newRow("rounded up") << qint64(1536) << "۲ کیلوبایت";
        QTest::newRow("just below a megabyte") << qint64(1048575) << "۱٬۰۲۴ کیلوبایت";
        QTest::newRow("one megabyte") << qint64(1048576) << "۱٫۰ مگابایت";
        QTest::newRow("five and a half") << qint64(5767168) << "۵٫۵ مگابایت";
        QTest::newRow("large") << qint64(1288490188) << "۱۲۲۸٫۸ مگابایت";
    }
    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QTEST(::formatBytes(bytes == -999 ? std::nullopt : std::optional<qint64>(bytes)), "text");
    }

    void mediaAndUploads()
    {
        const SpMedia media = SpMedia::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": 3, "name": "عکس", "image": {"url": "https:\/\/img/a.jpg"}, "size": "2048", "width": 800,
            "status": "processing", "alt": "", "created_at": "2024-01-02"})")));
        QVERIFY(media.processing());
        QCOMPARE(media.size, std::optional<qint64>(2048));
        QVERIFY(!media.alt);
        QVERIFY(!media.height);
        QVERIFY(media.createdAt);
        QVERIFY(!SpMedia::fromJson(spRecordsJson(R"({"id": 4})")).processing());
        QVERIFY(!SpMedia::fromJson(spRecordsJson(R"({"status": "ready"})")).processing());

        const SpUploadedFile file = SpUploadedFile::fromJson(spRecordsJson(R"({"path": "digital/1/a.pdf", "name": "a.pdf"})"));
        QCOMPARE(file.path, QStringLiteral("digital/1/a.pdf"));
        QVERIFY(!file.size);
    }

    void brandAuthorization()
    {
        const SpBrandAuthorization bare = SpBrandAuthorization::fromJson(spRecordsJson(R"({"id": 4, "status": "pending", "actions": [true]})"));
        QCOMPARE(bare.brand.id, 0);
        QCOMPARE(bare.brand.name, QStringLiteral("—"));
        QCOMPARE(bare.statusLabel, QStringLiteral("pending"));
        QVERIFY(!bare.canWithdraw);
        QVERIFY(!bare.document);
        QVERIFY(!bare.expired());

        const SpBrandAuthorization full = SpBrandAuthorization::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": "9", "brand": {"id": 2, "name": "سامسونگ", "name_en": "Samsung"}, "status": "approved",
            "status_label": "تأییدشده", "status_color": "success", "is_live": 0, "expires_at": "2025-01-01",
            "note": "", "reason": "مدرک معتبر", "reviewed_at": "2024-01-01",
            "document": {"id": 1, "name": "permit.pdf", "is_image": false, "url": "https:\/\/files/p.pdf", "size": 10},
            "actions": {"withdraw": "true"}})")));
        QCOMPARE(full.brand.nameEn, std::optional<QString>(QStringLiteral("Samsung")));
        QVERIFY(full.expired());
        QVERIFY(full.canWithdraw);
        QVERIFY(!full.note);
        QCOMPARE(full.reason, std::optional<QString>(QStringLiteral("مدرک معتبر")));
        QCOMPARE(full.document->name, QStringLiteral("permit.pdf"));
        QCOMPARE(full.document->url, std::optional<QString>(QStringLiteral("https://files/p.pdf")));
        QVERIFY(full.expiresAt);
        QVERIFY(!full.createdAt);
        QVERIFY(!SpBrandAuthorization::fromJson(spRecordsJson(R"({"status": "approved", "is_live": true})")).expired());
    }

    void catalogItem_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("offer"); // the own offer's label, "-" for none
        QTest::addColumn<qint64>("lowest"); // -1: none
        QTest::newRow("offer of mine") << R"({"my_offer": {"status": "published", "status_label": "فعال"}, "lowest_price": "1200000"})"
                                       << "فعال" << qint64(1200000);
        QTest::newRow("offer without a label") << R"({"my_offer": {"status": "pending"}, "lowest_price": 0})" << "pending" << qint64(0);
        QTest::newRow("offer as a number") << R"({"my_offer": 5})" << "-" << qint64(-1);
        QTest::newRow("offer as false") << R"({"my_offer": false, "lowest_price": null})" << "-" << qint64(-1);
    }
    void catalogItem()
    {
        QFETCH(QString, json);
        QFETCH(QString, offer);
        QFETCH(qint64, lowest);
        const SpCatalogItem item = SpCatalogItem::fromJson(spRecordsJson(json));
        QCOMPARE(item.myOffer ? item.myOffer->statusLabel : QStringLiteral("-"), offer);
        QCOMPARE(item.lowestPrice ? item.lowestPrice->amount : -1, lowest);
        QCOMPARE(item.productType, QStringLiteral("simple"));
    }

    void catalogItemFields()
    {
        const SpCatalogItem item = SpCatalogItem::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": "31", "name": "گوشی", "brand": {"id": 2, "name": "ب"}, "category": "4",
            "sellers_count": "3", "variants_count": 2, "product_type": "variable", "url": "https:\/\/shop/m/31"})")));
        QCOMPARE(item.id, 31);
        QCOMPARE(item.brand->name, QStringLiteral("ب"));
        QVERIFY(!item.category);
        QCOMPARE(item.sellersCount, 3);
        QCOMPARE(item.variantsCount, 2);
        QCOMPARE(item.productType, QStringLiteral("variable"));
    }

    void listItemDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<bool>>("actions"); // edit, edit offer, delete, duplicate
        QTest::newRow("own product") << R"({"type": "product"})" << "own" << QList<bool>{true, false, true, true};
        QTest::newRow("offer by its row type")
            << R"({"type": "offer"})" << "offer" << QList<bool>{false, true, true, false};
        QTest::newRow("offer flag as 1") << R"({"is_offer": 1})" << "offer" << QList<bool>{false, true, true, false};
        QTest::newRow("offer flag as text 1") << R"({"is_offer": "1"})" << "offer" << QList<bool>{false, true, true, false};
        QTest::newRow("offer flag as true text") << R"({"is_offer": "true"})" << "offer" << QList<bool>{false, true, true, false};
        QTest::newRow("flag false beats the row type")
            << R"({"type": "offer", "is_offer": false})" << "own" << QList<bool>{true, false, true, true};
        QTest::newRow("kind given: the defaults still follow the flag")
            << R"({"type": "offer", "kind": "own"})" << "own" << QList<bool>{false, true, true, false};
        QTest::newRow("actions as a list") << R"({"actions": [false, false]})" << "own" << QList<bool>{true, false, true, true};
        QTest::newRow("actions given")
            << R"({"type": "offer", "actions": {"edit": 1, "edit_offer": "0", "delete": false, "duplicate": "true"}})"
            << "offer" << QList<bool>{true, false, false, true};
    }
    void listItemDefaults()
    {
        QFETCH(QString, json);
        QFETCH(QString, kind);
        const SpListItem item = SpListItem::fromJson(spRecordsJson(json));
        QCOMPARE(item.kind, kind);
        QCOMPARE(item.isOffer(), kind == u"offer");
        QTEST((QList<bool>{item.canEdit, item.canEditOffer, item.canDelete, item.canDuplicate}), "actions");
    }

    void listItemFields()
    {
        const SpListItem item = SpListItem::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": "7", "name": "کیف", "status": "draft", "master_id": "3", "is_digital": "1", "category": 12,
            "status_color": "", "url": "https:\/\/shop/p/7", "price": "1250000"})")));
        QCOMPARE(item.id(), 7);
        QCOMPARE(item.row.statusLabel, QStringLiteral("پیش‌نویس"));
        QCOMPARE(item.masterId, std::optional<qint64>(3));
        QVERIFY(item.isDigital);
        QVERIFY(!item.category);
        QVERIFY(!item.statusColor);
        QCOMPARE(item.url, std::optional<QString>(QStringLiteral("https://shop/p/7")));
        QCOMPARE(item.row.price, Rial(1250000));
        QCOMPARE(SpListItem::fromJson(spRecordsJson(R"({"category": {"id": 4, "name": "کیف"}})")).category->id, 4);
    }

    void listPageKeepsRepeatedRows()
    {
        const ApiResponse answer = ApiResponse::fromHttp(spRecordsJson(QStringLiteral(R"({
            "data": [{"id": 1, "name": "a"}, {"id": 1, "name": "a"}, "x", {"id": 2, "type": "offer"}],
            "meta": {"pagination": {"current_page": 2, "last_page": 3, "total": 45},
                     "counts": {"all": 45, "draft": "3", "published": "x"},
                     "plan": {"limit": 100, "used": 45}}})")),
                                                         200);
        const SpListPage page = SpListPage::fromResponse(answer);
        QCOMPARE(page.items.items.size(), 3);
        QCOMPARE(page.items.items[0].id(), page.items.items[1].id());
        QVERIFY(page.items.items[2].isOffer());
        QCOMPARE(page.items.pagination.currentPage, 2);
        QVERIFY(page.items.hasMore());
        const QList<QPair<QString, qint64>> counts{{QStringLiteral("all"), 45}, {QStringLiteral("draft"), 3},
                                                    {QStringLiteral("published"), 0}};
        QCOMPARE(page.counts, counts);
        QCOMPARE(page.plan, std::optional<SpPlan>(SpPlan{100, 45, false}));

        const SpListPage bare = SpListPage::fromResponse(ApiResponse::fromHttp(spRecordsJson(R"({"data": [], "meta": {"counts": [1], "plan": 3}})"), 200));
        QVERIFY(bare.counts.isEmpty());
        QVERIFY(!bare.plan);
    }

    void productRowFallbacks_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("known status") << R"({"status": "pending"})" << "product" << "در انتظار بررسی";
        QTest::newRow("draft") << R"({"status": "draft", "status_label": ""})" << "product" << "پیش‌نویس";
        QTest::newRow("unknown status") << R"({"status": "frozen"})" << "product" << "frozen";
        QTest::newRow("server label wins") << R"({"status": "draft", "status_label": "چرک‌نویس", "type": "offer"})"
                                           << "offer" << "چرک‌نویس";
    }
    void productRowFallbacks()
    {
        QFETCH(QString, json);
        const SellerProductRow row = SellerProductRow::fromJson(spRecordsJson(json));
        QTEST(row.type, "type");
        QTEST(row.statusLabel, "label");
    }

    void productRowFields()
    {
        const SellerProductRow row = SellerProductRow::fromJson(spRecordsJson(QStringLiteral(R"({
            "id": 5, "sku": "", "rejection_reason": "", "thumbnail": "https:\/\/img/t.jpg", "price": "۱۲۰۰۰۰",
            "compare_price": null, "min_price": 1000, "in_stock": "1", "total_stock": "9",
            "variants": [{"id": 1, "label": "", "price": "5000", "stock": "2", "available": "1"}, 3, {"id": 2, "track_stock": 0}]})")));
        QVERIFY(!row.sku);
        QVERIFY(!row.rejectionReason);
        QCOMPARE(row.image->url(), QStringLiteral("https://img/t.jpg"));
        QCOMPARE(row.price, Rial(120000));
        QVERIFY(!row.comparePrice);
        QCOMPARE(row.minPrice, std::optional<Rial>(Rial(1000)));
        QVERIFY(!row.maxPrice);
        QVERIFY(row.inStock);
        QCOMPARE(row.totalStock, 9);
        QCOMPARE(row.variants.size(), 2);
        QCOMPARE(row.variantsCount, 2);
        QVERIFY(!row.variants[0].label);
        QCOMPARE(row.variants[0].price, Rial(5000));
        QCOMPARE(row.variants[0].available, std::optional<qint64>(1));
        QVERIFY(row.variants[0].trackStock);
        QVERIFY(!row.variants[1].trackStock);
        QVERIFY(!row.variants[1].available);
        QCOMPARE(SellerProductRow::fromJson(spRecordsJson(R"({"variants_count": "4", "image": {"url": "https:\/\/img/i.jpg"}, "thumbnail": "https:\/\/img/t.jpg"})")).variantsCount, 4);
        QCOMPARE(SellerProductRow::fromJson(spRecordsJson(R"({"image": {"url": "https:\/\/img/i.jpg"}, "thumbnail": "https:\/\/img/t.jpg"})")).image->url(),
                 QStringLiteral("https://img/i.jpg"));
        QCOMPARE(SellerProductRow::countKey(QString()), QStringLiteral("all"));
        QCOMPARE(SellerProductRow::statusTable().size(), 6);
    }
};

KELVARO_TEST(TestSpRecords)
#include "test_sp_records.moc"
