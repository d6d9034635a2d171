// The inventory's plain variant list: InventoryRow read from flat and nested items,
// and SellerRepository::inventory's request and answer against the substitute server.
#include "kelvaro_test.h"

#include "await_task.h"
#include "customer_test_scope.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/models/inventory_row.h"
#include "sandbox_server.h"

namespace {
struct InventoryRowServer {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    InventoryRowServer()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QStringLiteral("09120000002"), true);
        server.clearRequests();
    }
    SellerRepository *seller() { return sellerRepositoryProvider(customer->scope()); }
};
} // namespace

class TestInventoryRow : public QObject {
    Q_OBJECT
private slots:
    // Each field takes the first of its keys that is present and not null, reading the
    // variant from the "variant" object when there is one and the product's name and
    // picture from the "product" object.
    void readFromFlatAndNestedItems_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label"); // "-" for none
        QTest::addColumn<QString>("sku");   // "-" for none
        QTest::addColumn<bool>("image");
        QTest::addColumn<qint64>("price");
        QTest::newRow("nested") << R"({"product": {"id": 5, "name": "کتری برقی", "image": {"url": "https://x/k.jpg"}}, "variant": {"id": 9, "label": "سفید", "sku": "KT-9", "price": 120000}})"
                                << qint64(9) << "کتری برقی" << "سفید" << "KT-9" << true << qint64(120000);
        QTest::newRow("flat, price as text") << R"({"id": 3, "name": "چای سبز", "price": "45,000"})" << qint64(3)
                                             << "چای سبز" << "-" << "-" << false << qint64(45000);
        // The list's own keys go before the objects' ones.
        QTest::newRow("item keys first") << R"({"variant_id": 11, "id": 500, "product_name": "لیوان", "variant_label": "آبی", "sku": "MG-11", "price": 9000, "product": {"name": "دیگر"}, "variant": {"id": 12, "label": "قرمز", "sku": "MG-12", "price": 1}})"
                                         << qint64(11) << "لیوان" << "آبی" << "MG-11" << false << qint64(9000);
        // A null key falls through to the next; an empty label or SKU is none.
        QTest::newRow("nulls fall through") << R"({"variant_id": null, "id": null, "product_name": null, "price": null, "variant": {"id": 14, "label": "", "sku": "", "price": 7000}, "product": {"name": "قندان"}, "label": "کوچک"})"
                                            << qint64(14) << "قندان" << "-" << "-" << false << qint64(7000);
        QTest::newRow("nothing") << R"({})" << qint64(0) << "" << "-" << "-" << false << qint64(0);
    }
    void readFromFlatAndNestedItems()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, sku);
        QFETCH(bool, image);
        QFETCH(qint64, price);
        const InventoryRow row = InventoryRow::fromJson(*Json::parse(json.toUtf8()));
        QCOMPARE(row.id, id);
        QCOMPARE(row.productName, name);
        QCOMPARE(row.variantLabel.value_or(QStringLiteral("-")), label);
        QCOMPARE(row.sku.value_or(QStringLiteral("-")), sku);
        QCOMPARE(row.image.has_value(), image);
        QCOMPARE(row.price.amount, price);
    }

    // Page 1 without a text sends "page" alone (no flags, no code, no empty text); a
    // text goes as "q". The answer's items become rows with the answer's pagination.
    void theRepositoryAsksWithPageAndText_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("page 1, no text") << 1 << QString() << "page=1";
        QTest::newRow("page 2 with a text") << 2 << QStringLiteral("کابل") << "page=2&q=کابل";
    }
    void theRepositoryAsksWithPageAndText()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(QString, query);
        InventoryRowServer f;
        const PagedList<InventoryRow> got = awaitTask(f.seller()->inventory(page, text));
        const QList<SandboxRequest> sent = f.server.requestsTo("GET", QStringLiteral("/seller/inventory"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().sortedQuery(), query);
        QCOMPARE(got.pagination.currentPage, page);
        if (page == 1) {
            QVERIFY(got.items.size() > 0);
            QVERIFY(got.hasMore());
            QVERIFY(got.items.first().id > 0);
            QVERIFY(!got.items.first().productName.isEmpty());
            QVERIFY(got.items.first().price.amount > 0);
        }
    }
};

KELVARO_TEST(TestInventoryRow)
#include "test_inventory_row.moc"
