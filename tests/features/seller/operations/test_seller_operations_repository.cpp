// The seller operations repository against the substitute server: the exact request
// of every method, the readers of its answers (stock rows, movements, a code lookup),
// the integer field reader the seller forms share, and the sample shop's stock.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/operations_texts.h"
#include "features/seller/widgets/int_field.h"
#include "sandbox_server.h"
#include "seller/sandbox_inventory.h"

#include <QSet>
#include <functional>
#include <limits>

namespace {
const char kOpsSeller[] = "09120000002";

// Each fixture brings its own server and sign-in, so a test that changes the sample stock leaves
// no trace in the next. The request log starts empty too: the request test expects exactly one
// entry after its call.
struct OpsRepoFixture : SignedInSample {
    OpsRepoFixture() : SignedInSample(QString::fromLatin1(kOpsSeller)) {}
    SellerOperationsRepository &repo() { return *sellerOperationsRepositoryProvider(customer->scope()); }
    SandboxJson &stock() { return SandboxInventory::of(server, kOpsSeller); }
};

// Reduces tasks of different result types to Task<void>, so one table can hold them. The task is
// taken by value and so lives in this coroutine's frame until it is done. Exceptions other than
// ApiException pass through.
template <class T>
QCoro::Task<void> opsDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
        // The request is what the table checks; a refusal of the sample data is fine.
    }
}

using OpsCall = std::function<QCoro::Task<void>(OpsRepoFixture &)>;

const QHash<QString, OpsCall> &opsCalls()
{
    // Built once and looked up by data tag, so a key must match the name given to row() letter for
    // letter. The lambdas capture nothing and take the fixture as an argument, because each data
    // row runs against its own. The blanks around some texts matter: " قاب " has to leave as قاب
    // and "  B-7 " as B-7.
    static const QHash<QString, OpsCall> calls{
        {"stock, nothing chosen", [](OpsRepoFixture &f) { return opsDrop(f.repo().stock(false, false, 1)); }},
        {"stock, low", [](OpsRepoFixture &f) { return opsDrop(f.repo().stock(true, false, 1)); }},
        {"stock, every filter",
         [](OpsRepoFixture &f) { return opsDrop(f.repo().stock(false, true, 2, QStringLiteral(" قاب "), QString(), 3)); }},
        {"stock, blank text", [](OpsRepoFixture &f) { return opsDrop(f.repo().stock(false, false, 1, QStringLiteral("   "))); }},
        {"lookup", [](OpsRepoFixture &f) { return opsDrop(f.repo().lookup(QStringLiteral("NIK-S15-BL"))); }},
        {"lookup, a space and a slash", [](OpsRepoFixture &f) { return opsDrop(f.repo().lookup(QStringLiteral("A 1/2?x"))); }},
        {"adjust with a note",
         [](OpsRepoFixture &f) { return opsDrop(f.repo().adjustStock(5002, QStringLiteral("increase"), QStringLiteral("رسید خرید"), 3)); }},
        {"adjust, empty note", [](OpsRepoFixture &f) { return opsDrop(f.repo().adjustStock(5002, QStringLiteral("set"), QString(), 0)); }},
        {"details", [](OpsRepoFixture &f) { return opsDrop(f.repo().updateStockRow(5002, QStringLiteral("  B-7 "), 4)); }},
        {"details, blank shelf", [](OpsRepoFixture &f) { return opsDrop(f.repo().updateStockRow(5002, QStringLiteral(" \t "), 0)); }},
        {"movements", [](OpsRepoFixture &f) { return opsDrop(f.repo().movements(5001, 2)); }},
        {"warehouses", [](OpsRepoFixture &f) { return opsDrop(f.repo().warehouses()); }},
        {"create a warehouse",
         [](OpsRepoFixture &f) {
             WarehouseInput input;
             input.name = QStringLiteral(" انبار کرج ");
             input.provinceId = 8;
             return opsDrop(f.repo().createWarehouse(std::move(input)));
         }},
        {"change a warehouse",
         [](OpsRepoFixture &f) { return opsDrop(f.repo().updateWarehouse(2, JsonValue::parse(R"({"is_active":false})"))); }},
        {"delete a warehouse", [](OpsRepoFixture &f) { return opsDrop(f.repo().deleteWarehouse(4)); }},
    };
    return calls;
}

JsonValue opsJson(const char *text)
{
    return JsonValue::parse(text);
}

// The pages of a row's movements, all of them.
QList<StockMovement> opsAllMovements(OpsRepoFixture &f, qint64 rowId, int *pages = nullptr)
{
    QList<StockMovement> out;
    int page = 1;
    for (;;) {
        // The page number rises only when another page follows, so at the end it is also the
        // number of pages: with three pages the loop stops at page == 3. An empty result still
        // takes one request and counts as one page.
        const MovementsPage got = awaitTask(f.repo().movements(rowId, page));
        out.append(got.movements.items);
        if (!got.movements.hasMore())
            break;
        ++page;
    }
    if (pages)
        *pages = page;
    return out;
}

QList<StockRow> opsAllRows(OpsRepoFixture &f, bool low, bool out, std::optional<qint64> warehouse = std::nullopt)
{
    QList<StockRow> rows;
    for (int page = 1;; ++page) {
        // The filters go with each page request; dropping them after the first would mix
        // unfiltered rows in. Rows keep the server's order, which the check on the first sample
        // row needs.
        const StockPage got = awaitTask(f.repo().stock(low, out, page, QString(), QString(), warehouse));
        rows.append(got.rows.items);
        if (!got.rows.hasMore())
            break;
    }
    return rows;
}
} // namespace

class TestSellerOperationsRepository : public QObject {
    Q_OBJECT
private slots:
    // Method, path with its query as sent, the JSON body ("" for none) and whether an
    // idempotency key goes with it.
    void everyMethodSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("keyed");
        auto row = [](const char *name, const char *method, const QString &target, const QByteArray &body, bool keyed) {
            // A failing QVERIFY2 leaves just the lambda, so a mistyped row is reported and skipped
            // while the others are still added. Without the check, the lookup in the test would
            // give an empty std::function, and calling that throws std::bad_function_call.
            QVERIFY2(opsCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << target << body << keyed;
        };
        row("stock, nothing chosen", "GET", "/seller/inventory?page=1", "", false);
        row("stock, low", "GET", "/seller/inventory?low=1&page=1", "", false);
        // The parameters have a fixed order, with the text percent-encoded as UTF-8 and page last.
        // A filter that is off is left out rather than sent as 0.
        row("stock, every filter", "GET",
            "/seller/inventory?out=1&q=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("قاب"))) + "&warehouse=3&page=2",
            "", false);
        // Blank text counts as no search: q is dropped, so the target equals that of the first
        // row.
        row("stock, blank text", "GET", "/seller/inventory?page=1", "", false);
        row("lookup", "GET", "/seller/inventory/lookup?code=NIK-S15-BL", "", false);
        // Space, slash and question mark become %20, %2F and %3F. The test also decodes the value
        // again to see that the code survives the trip.
        row("lookup, a space and a slash", "GET", "/seller/inventory/lookup?code=A%201%2F2%3Fx", "", false);
        // Adjusting carries an idempotency key, by which a server can recognise a repeat: an
        // increase of 3 applied twice would add 6.
        row("adjust with a note", "POST", "/seller/inventory/5002/adjust", R"({"mode":"increase","quantity":3,"note":"رسید خرید"})",
            true);
        // With set, a quantity of 0 is a real value and must be sent, while an empty note is left
        // out instead of going as null or "".
        row("adjust, empty note", "POST", "/seller/inventory/5002/adjust", R"({"mode":"set","quantity":0})", true);
        row("details", "PATCH", "/seller/inventory/5002", R"({"low_stock_threshold":4,"bin_location":"B-7"})", false);
        // A blank shelf goes as an explicit null, which clears the stored place; leaving the key
        // out, as adjust does with its note, would not say so.
        row("details, blank shelf", "PATCH", "/seller/inventory/5002", R"({"low_stock_threshold":0,"bin_location":null})", false);
        // The call passes no page size; the repository adds per_page=30 itself, and the paging
        // test counts on it.
        row("movements", "GET", "/seller/inventory/5001/movements?page=2&per_page=30", "", false);
        row("warehouses", "GET", "/seller/warehouses", "", false);
        // Creating sends the whole form, the name trimmed and null for what is unset, whereas the
        // PATCH below sends just the key it was given.
        row("create a warehouse", "POST", "/seller/warehouses",
            R"({"name":"انبار کرج","code":null,"province_id":8,"city_id":null,"address":null,"phone":null,)"
            R"("manager":null,"is_active":true,"is_default":false,"pickup":false,"priority":0})",
            false);
        row("change a warehouse", "PATCH", "/seller/warehouses/2", R"({"is_active":false})", false);
        row("delete a warehouse", "DELETE", "/seller/warehouses/4", "", false);
    }
    void everyMethodSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, keyed);
        OpsRepoFixture f;
        // The tag of the current row picks the call. A refusal by the server is swallowed by
        // opsDrop(), so the row passes or fails on the request alone.
        awaitTask(opsCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        // A plain text comparison, so the order of the keys counts too and not just their values.
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        QCOMPARE(!sent.header("idempotency-key").isEmpty(), keyed);
        if (QByteArray(QTest::currentDataTag()) == "lookup, a space and a slash")
            QCOMPARE(sent.queryValue(QStringLiteral("code")), QStringLiteral("A 1/2?x"));
    }

    // threshold -1 and bin "-" stand for none; own -1 for no warehouse.
    void stockRowReadsTolerantly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<qint64>("threshold");
        QTest::addColumn<QString>("bin");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("mayAdjust");
        QTest::addColumn<int>("own");
        QTest::addColumn<bool>("trackStock");
        QTest::addColumn<QString>("title");
        // Also shows the defaults for absent fields: quantity 0, level ok, no right to adjust, no
        // warehouse, stock tracked.
        QTest::newRow("second keys") << QByteArray(R"({"id":1,"product_name":"P","low_stock_threshold":4,"shelf_location":"B-2"})")
                                     << qint64(1) << qint64(0) << qint64(4) << "B-2" << "ok" << false << -1 << true << "P";
        // threshold wins over low_stock_threshold (3, not 9) and bin_location over shelf_location.
        // The next row shows that null counts as absent and lets the second key through, giving 9.
        QTest::newRow("first keys win")
            << QByteArray(R"({"id":2,"threshold":3,"low_stock_threshold":9,"bin_location":"A-1","shelf_location":"B-2"})")
            << qint64(2) << qint64(0) << qint64(3) << "A-1" << "ok" << false << -1 << true << "";
        QTest::newRow("a null first key reads the second")
            << QByteArray(R"({"id":3,"threshold":null,"low_stock_threshold":9,"bin_location":null,"shelf_location":"B-2"})")
            << qint64(3) << qint64(0) << qint64(9) << "B-2" << "ok" << false << -1 << true << "";
        // Text is accepted for numbers and flags alike: "7" is 7, "0" is false and "1" is true.
        // The level is low although 7 is above the threshold of 2, so it is taken as sent and not
        // worked out from the quantity.
        QTest::newRow("numbers as text")
            << QByteArray(R"({"id":"12","quantity":"7","threshold":"2","level":"low","track_stock":"0","actions":{"adjust":"1"}})")
            << qint64(12) << qint64(7) << qint64(2) << "-" << "low" << true << -1 << false << "";
        // Both values exceed 4294967295, so a 32-bit integer in the reader would cut them off.
        QTest::newRow("a number beyond 32 bits")
            << QByteArray(R"({"id":9000000000,"quantity":"5000000000"})") << qint64(9000000000) << qint64(5000000000)
            << qint64(-1) << "-" << "ok" << false << -1 << true << "";
        // The right to adjust needs an object with an adjust flag. A bare true, or a list naming
        // adjust as in the next row, grants nothing.
        QTest::newRow("actions not an object") << QByteArray(R"({"id":4,"actions":true,"level":"out"})") << qint64(4) << qint64(0)
                                               << qint64(-1) << "-" << "out" << false << -1 << true << "";
        QTest::newRow("actions a list") << QByteArray(R"({"id":4,"actions":["adjust"]})") << qint64(4) << qint64(0)
                                        << qint64(-1) << "-" << "ok" << false << -1 << true << "";
        QTest::newRow("no level, no fields") << QByteArray("{}") << qint64(0) << qint64(0) << qint64(-1) << "-" << "ok" << false
                                             << -1 << true << "";
        // An empty level is treated like a missing one, so isOut() and isLow() are both false.
        QTest::newRow("an empty level") << QByteArray(R"({"level":""})") << qint64(0) << qint64(0) << qint64(-1) << "-" << "ok"
                                        << false << -1 << true << "";
        // own: false makes the row central. Without the flag, as in the next row, the warehouse
        // counts as the shop's own.
        QTest::newRow("central warehouse")
            << QByteArray(R"({"id":5,"warehouse":{"id":3,"name":"W","own":false,"is_active":"1"}})") << qint64(5) << qint64(0)
            << qint64(-1) << "-" << "ok" << false << 0 << true << "";
        QTest::newRow("warehouse without own flag") << QByteArray(R"({"warehouse":{"name":"W"}})") << qint64(0) << qint64(0)
                                                    << qint64(-1) << "-" << "ok" << false << 1 << true << "";
        QTest::newRow("warehouse not an object") << QByteArray(R"({"warehouse":"W"})") << qint64(0) << qint64(0) << qint64(-1)
                                                 << "-" << "ok" << false << -1 << true << "";
        // An empty label must not leave a dangling dash in the title; a filled one, as in the next
        // row, is joined to the name with " — ".
        QTest::newRow("an empty label") << QByteArray(R"({"product_name":"قاب","variant_label":""})") << qint64(0) << qint64(0)
                                        << qint64(-1) << "-" << "ok" << false << -1 << true << "قاب";
        QTest::newRow("a label") << QByteArray(R"({"product_name":"قاب","variant_label":"مشکی","bin_location":""})") << qint64(0)
                                 << qint64(0) << qint64(-1) << "-" << "ok" << false << -1 << true << "قاب — مشکی";
    }
    void stockRowReadsTolerantly()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(qint64, quantity);
        QFETCH(qint64, threshold);
        QFETCH(QString, bin);
        QFETCH(QString, level);
        QFETCH(bool, mayAdjust);
        QFETCH(int, own);
        QFETCH(bool, trackStock);
        QFETCH(QString, title);
        const StockRow row = StockRow::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(row.id, id);
        QCOMPARE(row.quantity, quantity);
        QCOMPARE(row.threshold, threshold < 0 ? std::nullopt : std::optional<qint64>(threshold));
        QCOMPARE(row.binLocation.value_or(QStringLiteral("-")), bin);
        QCOMPARE(row.level, level);
        QCOMPARE(row.isOut(), level == u"out");
        QCOMPARE(row.isLow(), level == u"low");
        QCOMPARE(row.mayAdjust, mayAdjust);
        QCOMPARE(row.warehouse ? int(row.warehouse->own) : -1, own);
        // A row with no warehouse (own is -1) is not central either; that takes a warehouse whose
        // own flag is false.
        QCOMPARE(row.isCentral(), own == 0);
        QCOMPARE(row.trackStock, trackStock);
        QCOMPARE(row.title(), title);
    }

    void aRowCopiedWithAnotherQuantityKeepsItsLevel()
    {
        const StockRow out = StockRow::fromJson(opsJson(R"({"id":1,"quantity":0,"level":"out","threshold":2})"));
        // copyWith() changes the quantity and does not work out the level anew: with 5 in stock
        // the copy still says out. Whoever shows such a copy has the old level until the row is
        // read from the server again.
        const StockRow copy = out.copyWith(5);
        QCOMPARE(copy.quantity, qint64(5));
        QCOMPARE(copy.level, QStringLiteral("out"));
        QCOMPARE(copy.threshold, std::optional<qint64>(2));
    }

    void movementReadsItsFieldsAndReference_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("before"); // -1: none
        QTest::addColumn<QString>("note");  // "-": none
        QTest::addColumn<QString>("reference"); // "type|id|label|typeLabel", "-" for none
        QTest::addColumn<QString>("user");  // "-": none
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("dated");
        QTest::newRow("every field")
            << QByteArray(R"({"id":9,"type":"sale","type_label":"فروش","quantity":-3,"balance":7,"balance_before":10,"note":"n",)"
                          R"("reference":{"type":"vendor_order","id":"44","label":"A/B?x"},"user":{"name":"مریم"},"by":"seller",)"
                          R"("created_at":"2026-12-01T10:00:00Z"})")
            << "فروش" << qint64(-3) << qint64(7) << qint64(10) << "n" << "vendor_order|44|A/B?x|مرسوله" << "مریم" << "seller"
            << true;
        // A leading plus is accepted, so "+5" reads as 5. A movement that does not say who made it
        // is put down to system.
        QTest::newRow("numbers as text") << QByteArray(R"({"type_label":"ورود","quantity":"+5","balance":"12","balance_before":"7"})")
                                         << "ورود" << qint64(5) << qint64(12) << qint64(7) << "-" << "-" << "-" << "system"
                                         << false;
        // Without type_label the raw type serves as the label, so there is still something to
        // show.
        QTest::newRow("type only") << QByteArray(R"({"type":"sale"})") << "sale" << qint64(0) << qint64(0) << qint64(-1) << "-"
                                   << "-" << "-" << "system" << false;
        QTest::newRow("neither type nor label") << QByteArray("{}") << "" << qint64(0) << qint64(0) << qint64(-1) << "-" << "-"
                                                << "-" << "system" << false;
        QTest::newRow("reference not an object, user not an object")
            << QByteArray(R"({"reference":"order","user":"Ali","by":"other","note":""})") << "" << qint64(0) << qint64(0)
            << qint64(-1) << "-" << "-" << "-" << "other" << false;
        // An object without fields is still a reference, of type other with the general label,
        // unlike the plain string in the row above, which gives none.
        QTest::newRow("an empty reference") << QByteArray(R"({"reference":{}})") << "" << qint64(0) << qint64(0) << qint64(-1)
                                            << "-" << "other|-|-|مرجع" << "-" << "system" << false;
        QTest::newRow("a user without a name") << QByteArray(R"({"user":{"id":3}})") << "" << qint64(0) << qint64(0)
                                               << qint64(-1) << "-" << "-" << "-" << "system" << false;
    }
    void movementReadsItsFieldsAndReference()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, typeLabel);
        QFETCH(qint64, quantity);
        QFETCH(qint64, balance);
        QFETCH(qint64, before);
        QFETCH(QString, note);
        QFETCH(QString, reference);
        QFETCH(QString, user);
        QFETCH(QString, by);
        QFETCH(bool, dated);
        const StockMovement m = StockMovement::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(m.typeLabel, typeLabel);
        QCOMPARE(m.quantity, quantity);
        QCOMPARE(m.balance, balance);
        QCOMPARE(m.balanceBefore, before < 0 ? std::nullopt : std::optional<qint64>(before));
        QCOMPARE(m.note.value_or(QStringLiteral("-")), note);
        // Folds the four parts into one text, so a data row can state the reference in a single
        // column. An empty reference gives other|-|-|مرجع, while a lone - means there was no
        // reference at all.
        QString ref = QStringLiteral("-");
        if (m.reference)
            ref = QStringList{m.reference->type,
                              m.reference->id ? QString::number(*m.reference->id) : QStringLiteral("-"),
                              m.reference->label.value_or(QStringLiteral("-")), m.reference->typeLabel()}
                      .join(QLatin1Char('|'));
        QCOMPARE(ref, reference);
        QCOMPARE(m.userName.value_or(QStringLiteral("-")), user);
        QCOMPARE(m.by, by);
        QCOMPARE(m.createdAt.has_value(), dated);
    }

    void referenceTypesHaveTheirLabels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("opens"); // with a label
        QTest::newRow("order") << "order" << "سفارش" << false;
        // Of the types listed, this one alone opens a vendor order, and not until the reference
        // has a label.
        QTest::newRow("vendor order") << "vendor_order" << "مرسوله" << true;
        QTest::newRow("return") << "return" << "مرجوعی" << false;
        QTest::newRow("transfer") << "transfer" << "انتقال" << false;
        QTest::newRow("purchase order") << "purchase_order" << "سفارش خرید" << false;
        QTest::newRow("stock count") << "stock_count" << "انبارگردانی" << false;
        QTest::newRow("unknown") << "damage" << "مرجع" << false;
        QTest::newRow("other") << "other" << "مرجع" << false;
    }
    void referenceTypesHaveTheirLabels()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(bool, opens);
        MovementReference r;
        r.type = type;
        QCOMPARE(r.typeLabel(), label);
        // Checked before the label is set: without one, no type in the table opens.
        QVERIFY(!r.opensVendorOrder());
        r.label = QStringLiteral("KLV-1");
        QCOMPARE(r.opensVendorOrder(), opens);
    }

    void lookupGathersTheRowsOfEveryMatch_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("no matches key") << QByteArray(R"({"code":"X"})") << QList<qint64>{};
        QTest::newRow("matches not a list") << QByteArray(R"({"matches":{"rows":[{"id":1}]}})") << QList<qint64>{};
        QTest::newRow("a match without rows") << QByteArray(R"({"matches":[{"matched_by":"sku","variant":{"id":3}}]})")
                                              << QList<qint64>{};
        // Traced: 1 is skipped, the first object gives 1 and 2 around the skipped "x", the rows
        // "y" give nothing, and the id "3" is read from text. The order of the matches is kept.
        QTest::newRow("entries that are not objects skipped")
            << QByteArray(R"({"matches":[1,{"rows":[{"id":1},"x",{"id":2}]},{"rows":"y"},{"rows":[{"id":"3"}]}]})")
            << QList<qint64>{1, 2, 3};
    }
    void lookupGathersTheRowsOfEveryMatch()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, ids);
        QList<qint64> got;
        for (const StockRow &r : StockLookup::fromJson(JsonValue::parse(json.toStdString())).rows())
            got << r.id;
        QCOMPARE(got, ids);
    }

    // kind: "e" empty, "n" number, "u" unreadable.
    void intFieldTellsEmptyNumberAndUnreadableApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("value");
        QTest::newRow("empty") << "" << "e" << qint64(0);
        QTest::newRow("blanks") << "  \t" << "e" << qint64(0);
        QTest::newRow("ascii") << " 12 " << "n" << qint64(12);
        QTest::newRow("zero") << "0" << "n" << qint64(0);
        QTest::newRow("persian digits") << "۱۰۰۰۰۰۰" << "n" << qint64(1000000);
        QTest::newRow("arabic-indic digits") << "٤٥" << "n" << qint64(45);
        // Grouping does not change the number: 1,000,001 reads as 1000001, and the Persian
        // separator in the next row is accepted as well.
        QTest::newRow("grouped") << "1,000,001" << "n" << qint64(1000001);
        QTest::newRow("persian grouping") << "۱٬۲۰۰" << "n" << qint64(1200);
        QTest::newRow("beyond 32 bits") << "5000000000" << "n" << qint64(5000000000);
        // The limit is that of qint64, 2^63 - 1. One more, in the next row, is unreadable; it
        // neither wraps round nor stops at the maximum.
        QTest::newRow("largest") << "9223372036854775807" << "n" << std::numeric_limits<qint64>::max();
        QTest::newRow("too large") << "9223372036854775808" << "u" << qint64(0);
        QTest::newRow("far too large") << "99999999999999999999999" << "u" << qint64(0);
        QTest::newRow("a letter") << "12a" << "u" << qint64(0);
        // No minus sign is accepted, so a negative number can't come out of this field.
        QTest::newRow("a sign") << "-5" << "u" << qint64(0);
        QTest::newRow("a decimal point") << "1.5" << "u" << qint64(0);
        // A separator without digits is unreadable, not empty; otherwise a slip of the finger
        // would pass as a field left blank.
        QTest::newRow("separators only") << "," << "u" << qint64(0);
    }
    void intFieldTellsEmptyNumberAndUnreadableApart()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(qint64, value);
        const IntFieldValue v = parseIntField(text);
        QCOMPARE(v.isEmpty(), kind == u"e");
        QCOMPARE(v.isNumber(), kind == u"n");
        QCOMPARE(v.isUnreadable(), kind == u"u");
        // value is 0 for empty and unreadable input as well as for a typed 0, so callers have to
        // ask for the kind first.
        QCOMPARE(v.value, value);
        // The fallback applies to empty input alone. Unreadable text gives nullopt, so a form can
        // tell a blank that means 0 from a mistake it must report.
        QCOMPARE(v.orWhenEmpty(0), kind == u"u" ? std::nullopt : std::optional<qint64>(value));
    }

    void intFieldTextWritesAsciiWithoutGrouping()
    {
        // No value becomes an empty field, which parseIntField() reads back as empty. The last
        // check makes the round trip with a number beyond 32 bits.
        QCOMPARE(intFieldText(std::nullopt), QString());
        QCOMPARE(intFieldText(0), QStringLiteral("0"));
        QCOMPARE(intFieldText(1000000), QStringLiteral("1000000"));
        QCOMPARE(parseIntField(intFieldText(5000000000)).number(), std::optional<qint64>(5000000000));
    }

    void warehousesReadTheirDefaults()
    {
        // Wrong shapes fall back to defaults: a list for stock gives 0 rows, a text for actions
        // leaves the default rights, and a province without an id counts as none. By default a
        // warehouse may be edited and toggled but not made the default, whereas a stock row grants
        // no adjusting unless told to.
        const SellerWarehouse bare = SellerWarehouse::fromJson(opsJson(R"({"id":"4","stock":[],"actions":"x","province":{"id":null}})"));
        QCOMPARE(bare.id, qint64(4));
        QVERIFY(bare.active && bare.mayEdit && bare.mayToggle && !bare.mayMakeDefault);
        QCOMPARE(bare.stockRows, qint64(0));
        QVERIFY(!bare.province);
        QVERIFY(!bare.location());
        // Flags may come as 0 and 1. toggle is left out and stays allowed although edit is false,
        // so one right does not follow from the other.
        const SellerWarehouse full = SellerWarehouse::fromJson(
            opsJson(R"({"province":{"id":8,"name":"تهران"},"city":{"id":1,"name":"ری"},"stock":{"rows":"3","units":40},)"
                    R"("actions":{"edit":false,"make_default":1},"is_active":0})"));
        QCOMPARE(full.location(), std::optional<QString>(QStringLiteral("تهران، ری")));
        QCOMPARE(full.stockRows, qint64(3));
        QVERIFY(!full.mayEdit && full.mayToggle && full.mayMakeDefault && !full.active);
    }

    // The sample shop's stock: three warehouses (one central that is not the shop's),
    // every level, an untracked and a digital row, several pages, each filter.
    void theSampleStockCoversEveryCase()
    {
        OpsRepoFixture f;
        const StockPage first = awaitTask(f.repo().stock(false, false, 1));
        QVERIFY(first.rows.pagination.lastPage >= 3);
        const QList<StockRow> all = opsAllRows(f, false, false);
        QSet<QString> levels;
        QSet<QString> warehouses;
        bool untracked = false;
        bool digital = false;
        for (const StockRow &r : all) {
            levels.insert(r.level);
            QVERIFY(r.warehouse);
            warehouses.insert(r.warehouse->name);
            // Digital rows are kept out of untracked, so one digital row can't stand in for both
            // cases.
            untracked = untracked || (!r.trackStock && !r.isDigital);
            digital = digital || r.isDigital;
            // Central stock is listed for the seller but not adjustable; a central row that
            // granted the right would fail here.
            QVERIFY2(!r.isCentral() || !r.mayAdjust, qPrintable(r.title()));
        }
        QCOMPARE(levels, (QSet<QString>{"ok", "low", "out"}));
        QCOMPARE(warehouses.size(), 3);
        QVERIFY(untracked && digital);

        // The low filter must not bring rows that are out, since isLow() holds for the level low
        // alone.
        for (const StockRow &r : opsAllRows(f, true, false))
            QVERIFY(r.isLow());
        for (const StockRow &r : opsAllRows(f, false, true))
            QVERIFY(r.isOut());
        const QList<StockRow> central = opsAllRows(f, false, false, 3);
        QVERIFY(!central.isEmpty());
        for (const StockRow &r : central)
            QVERIFY(r.isCentral());
        // Lower-case input has to find upper-case codes. One page of the result is looked at.
        const StockPage searched = awaitTask(f.repo().stock(false, false, 1, QStringLiteral("w8")));
        QVERIFY(!searched.rows.items.isEmpty());
        for (const StockRow &r : searched.rows.items)
            QVERIFY(r.sku.value_or(QString()).startsWith(QStringLiteral("NIK-W8")));

        // The catalogue's names and codes.
        const StockRow &headset = all.constFirst();
        QCOMPARE(headset.productName, QStringLiteral("هدفون بی‌سیم نیک‌نام مدل NX20"));
        QCOMPARE(headset.sku, std::optional<QString>(QStringLiteral("NIK-NX20")));
        QCOMPARE(headset.price, Rial(18900000));
    }

    void lookupFindsACodeInItsWarehouses()
    {
        OpsRepoFixture f;
        const QList<StockRow> two = awaitTask(f.repo().lookup(QStringLiteral("nik-s15-bl"))).rows();
        QCOMPARE(two.size(), 2);
        QVERIFY(two[0].warehouse->name != two[1].warehouse->name);
        // The barcode comes from one row, yet the lookup returns two, so it is not limited to the
        // warehouse that row belongs to.
        const QList<StockRow> byBarcode = awaitTask(f.repo().lookup(*two[0].barcode)).rows();
        QCOMPARE(byBarcode.size(), 2);
        // A product without any stock row: a match, no rows.
        const StockLookup none = awaitTask(f.repo().lookup(QStringLiteral("NIK-CBL-C1")));
        // A known code without stock is an empty answer, while the unknown code below is an error;
        // callers have to handle the two separately.
        QCOMPARE(none.matches.size(), 1);
        QVERIFY(none.rows().isEmpty());
        try {
            // The exception has to reach the catch below, where a refusal for another reason than
            // an unknown code fails at isNotFound().
            awaitTaskOrThrow(f.repo().lookup(QStringLiteral("NO-SUCH-CODE")));
            QFAIL("an unknown code was found");
        } catch (const ApiException &e) {
            QVERIFY(e.isNotFound());
        }
    }

    void detailsAreRefusedAboveAMillion()
    {
        OpsRepoFixture f;
        // The limit is inclusive: 1000000 is saved and 1000001 refused. The answer holds the shelf
        // without its blanks.
        const StockRow saved = awaitTask(f.repo().updateStockRow(5002, QStringLiteral(" C-3 "), 1000000));
        QCOMPARE(saved.threshold, std::optional<qint64>(1000000));
        QCOMPARE(saved.binLocation, std::optional<QString>(QStringLiteral("C-3")));
        QCOMPARE(failureCodeOf(f.repo().updateStockRow(5002, QString(), 1000001)), QStringLiteral("validation_failed"));
        // A blank shelf removes the place, while a threshold of 0 is kept as 0 and not read as
        // none.
        const StockRow cleared = awaitTask(f.repo().updateStockRow(5002, QStringLiteral("  "), 0));
        QCOMPARE(cleared.threshold, std::optional<qint64>(0));
        QVERIFY(!cleared.binLocation);
        // A row of the central warehouse is not the seller's to change.
        QVERIFY(!failureCodeOf(f.repo().updateStockRow(5003, QString(), 1)).isEmpty());
    }

    void movementsComeThirtyAPageWithTheirRow()
    {
        OpsRepoFixture f;
        const MovementsPage first = awaitTask(f.repo().movements(5001, 1));
        QCOMPARE(first.movements.items.size(), 30);
        QVERIFY(first.row);
        QCOMPARE(first.row->id, qint64(5001));
        // Movements come newest first, so the balance of the first one is the stock as it stands
        // now.
        QCOMPARE(first.movements.items.constFirst().balance, first.row->quantity);
        int pages = 0;
        const QList<StockMovement> all = opsAllMovements(f, 5001, &pages);
        QCOMPARE(pages, 3);
        QSet<QString> types;
        bool unreferenced = false;
        for (const StockMovement &m : all) {
            if (m.reference)
                types.insert(m.reference->type);
            else
                unreferenced = true;
        }
        QVERIFY(unreferenced);
        QVERIFY(types.contains(QStringLiteral("damage"))); // a type the client does not know
        // These are the six types with a label of their own in the table of reference types, so
        // the sample has a movement for each of those labels.
        for (const char *type : {"order", "vendor_order", "return", "transfer", "purchase_order", "stock_count"})
            QVERIFY2(types.contains(QString::fromLatin1(type)), type);
    }

    void warehousesAreTheShopsOwn()
    {
        OpsRepoFixture f;
        const QList<SellerWarehouse> list = awaitTask(f.repo().warehouses());
        QCOMPARE(list.size(), 5);
        QCOMPARE(list[0].name, QStringLiteral("انبار مرکزی تهران"));
        // The default warehouse leads the list, so the counts checked next are the default's.
        QVERIFY(list[0].isDefault && !list[1].isDefault);
        QVERIFY(list[0].stockRows > 0 && list[0].stockUnits > 0);
    }
};

KELVARO_TEST(TestSellerOperationsRepository)
#include "test_seller_operations_repository.moc"
