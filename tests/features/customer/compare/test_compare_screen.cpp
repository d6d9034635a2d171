// The comparison table: its rows from summaries and full records, the one request
// for the full records with the ids sorted, and the screen against the substitute
// server (removing a product asks for the new set; an empty list shows the way back).
#include "kelvaro_test.h"

#include "catalog/sample_catalog.h"
#include "customer_test_scope.h"
#include "features/customer/catalog/compare_controller.h"
#include "features/customer/compare/compare_details.h"
#include "sandbox_server.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Each card is derived from its id, so summary(5) has the slug "p-5" and a price of 5000. The
// defaults describe a product without sellers or ratings, which lets a test pass just the figures
// it checks.
ProductCard summary(qint64 id, int sellers = 0, double average = 0, int count = 0)
{
    return ProductCard::fromJson({{"id", id},
                                  {"name", "کالای " + std::to_string(id)},
                                  {"slug", "p-" + std::to_string(id)},
                                  {"price", 1000 * id},
                                  {"sellers_count", sellers},
                                  {"rating", {{"avg", average}, {"count", count}}}});
}

// Builds a full record from the same name and slug pattern as the summary. The extra fields are
// merged last, so a key given there replaces the basic one of the same name.
Product detail(qint64 id, const JsonValue &extra)
{
    JsonValue json = {{"id", id}, {"name", "کالای " + std::to_string(id)}, {"slug", "p-" + std::to_string(id)}};
    json.update(extra);
    return Product::fromJson(json);
}

// Stops at the first row with that label. The marker for a missing row makes a failed comparison
// show that the row is absent, rather than present with no values.
QStringList valuesOf(const QList<CompareRow> &rows, const QString &label)
{
    for (const CompareRow &r : rows)
        if (r.label == label)
            return r.values;
    return {QStringLiteral("(no row)")};
}
} // namespace

class TestCompareScreen : public QObject {
    Q_OBJECT
private slots:
    // The fixed rows read summaries and records as far as each is there; a spec only
    // one product has still makes a row, and an empty value gives way to a later one.
    void tableRows()
    {
        // Both products have a summary but only 9 has a full record, so each values list holds
        // product 5 first, from its summary alone, and then product 9.
        const QList<ProductCard> cards = {summary(5, 2, 4.26, 8), summary(9, 0)};
        const QList<Product> details = {detail(9, {{"brand", {{"name", "سامسونگ"}, {"slug", "samsung"}}},
                                                   {"warranty", "۱۸ ماه گارانتی"},
                                                   {"other_offers_count", 2},
                                                   {"buy_box", {{"id", 1}, {"price", 1000}}},
                                                   {"specs", {{{"group", "کلی"}, {"items", {{{"name", "وزن"}, {"value", ""}}, {{"name", "رنگ"}, {"value", "مشکی"}}}}},
                                                              {{"group", "فنی"}, {"items", {{{"name", "وزن"}, {"value", "180 گرم"}}}}}}}})};
        const QList<CompareRow> rows = CompareRules::rows(cards, details);
        QCOMPARE(rows.first().label, QStringLiteral("امتیاز"));
        // The average 4.26 is rounded to one decimal and written in Persian digits. Product 9 has
        // a rating count of 0, so it gets the dash and not a zero.
        QCOMPARE(valuesOf(rows, QStringLiteral("امتیاز")), QStringList({QStringLiteral("۴٫۳"), QStringLiteral("—")}));
        QCOMPARE(valuesOf(rows, QStringLiteral("برند")), QStringList({QStringLiteral("—"), QStringLiteral("سامسونگ")}));
        // Product 5 keeps the 2 of its summary. Product 9's summary says 0, but its record has a
        // buy box and 2 other offers, and 1 + 2 = 3 is what the row shows.
        QCOMPARE(valuesOf(rows, QStringLiteral("فروشندگان")), QStringList({QStringLiteral("۲"), QStringLiteral("۳")}));
        QCOMPARE(valuesOf(rows, QStringLiteral("گارانتی")), QStringList({QStringLiteral("—"), QStringLiteral("۱۸ ماه گارانتی")}));
        // The first group gives an empty weight and the second gives "180 گرم". The later value
        // fills the cell, with its digits turned Persian, while product 5 without a record gets
        // the dash.
        QCOMPARE(valuesOf(rows, QStringLiteral("وزن")), QStringList({QStringLiteral("—"), QStringLiteral("۱۸۰ گرم")}));
        QCOMPARE(valuesOf(rows, QStringLiteral("رنگ")), QStringList({QStringLiteral("—"), QStringLiteral("مشکی")}));
        // The lookups above stop at the first match, so a second weight row from the other spec
        // group would show up only in this count.
        QCOMPARE(rows.size(), 8);

        // One product leaves room for 3 more, so a comparison holds four. At four the line is
        // empty.
        QCOMPARE(CompareRules::moreLine(1), QStringLiteral("می‌توانید ۳ کالای دیگر اضافه کنید."));
        QCOMPARE(CompareRules::moreLine(4), QString());
        // The part that is not a number is dropped and the ids around it are kept, in their order.
        QCOMPARE(CompareRules::idsOfKey(QStringLiteral("3,x,12")), QList<qint64>({3, 12}));
    }

    // Products added as 12, 3 and 7 are fetched in one request for 3,7,12; removing
    // one asks for the remaining set; the last removal shows the empty state.
    void screenFetchesTheSortedSet()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        CustomerTestScope customer(server);
        SampleCatalog &catalog = SampleCatalog::of(server);
        CompareController *list = compareProvider(customer.scope());
        // The ids go in unsorted on purpose, and each add must be accepted before the key is
        // checked.
        for (int id : {12, 3, 7})
            QVERIFY(list->add(ProductCard::fromJson(catalog.cardJson(*catalog.product(id)))));
        // The order is numeric: sorting the ids as text would put 12 before 3.
        QCOMPARE(CompareRules::detailsKey(list->state()), QStringLiteral("3,7,12"));

        QVERIFY(customer.show("CompareScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(customer.qmlWarnings().isEmpty());
        // Waits for the request itself, which may leave after the screen is already up. The answer
        // is awaited separately below.
        QVERIFY(CustomerTestScope::waitUntil([&] { return server.requestsTo(QStringLiteral("/compare")).size() == 1; }));
        QCOMPARE(server.requestsTo(QStringLiteral("/compare")).first().queryValue(QStringLiteral("ids")), QStringLiteral("3,7,12"));
        auto *screen = customer.find(QStringLiteral("compareScreen"));
        // A request that has reached the server says nothing about what is drawn. The pictures
        // need the filled table, so this waits for the brand label together with more than six
        // rows.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            for (QObject *cell : customer.findAll(QStringLiteral("compareRowLabel")))
                if (cell->property("text").toString() == QStringLiteral("برند"))
                    return customer.findAll(QStringLiteral("compareRow")).size() > 6;
            return false;
        }));
        QCOMPARE(screen->property("title").toString(), QStringLiteral("مقایسه (۳)"));
        // Lets the screen come to rest before the pictures are taken; the resize below needs the
        // same pause.
        CustomerTestScope::settle(400);
        customer.screenshotThemes(QStringLiteral("compare-1280"));
        customer.window()->resize(800, 900);
        CustomerTestScope::settle(300);
        customer.screenshotThemes(QStringLiteral("compare-800"));

        // Taking out 7 changes the set from 3,7,12 to 3,12, so a second request is due rather than
        // a reuse of the first answer.
        list->remove(7);
        QVERIFY(CustomerTestScope::waitUntil([&] { return server.requestsTo(QStringLiteral("/compare")).size() == 2; }));
        QCOMPARE(server.requestsTo(QStringLiteral("/compare")).constLast().queryValue(QStringLiteral("ids")), QStringLiteral("3,12"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return screen->property("title").toString() == QStringLiteral("مقایسه (۲)"); }));

        list->clear();
        // The item is looked up anew on each try because it may not exist yet. A failed lookup
        // casts to null and simply counts as not shown.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            auto *empty = qobject_cast<QQuickItem *>(customer.find(QStringLiteral("compareEmpty")));
            return empty && empty->isVisible();
        }));
        // With nothing left to compare, the title drops its count instead of showing a zero.
        QCOMPARE(screen->property("title").toString(), QStringLiteral("مقایسه"));
    }
};

KELVARO_TEST(TestCompareScreen)
#include "test_compare_screen.moc"
