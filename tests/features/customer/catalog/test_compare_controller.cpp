// The comparison list: at most four products, kept in the preferences across runs.
#include "kelvaro_test.h"

#include "core/storage/preferences.h"
#include "features/customer/catalog/compare_controller.h"
#include "features/customer/catalog/product_card_variant.h"

#include <QTemporaryDir>

namespace {
// Exercises the comparison list through a real Preferences on a temporary directory, so adding,
// refusing, removing and reloading run against actual storage. Cards are built from JSON by a
// small helper, and the list is mostly checked by its ids in order. Each test opens its own
// directory and shares nothing with the others. A restart is played by opening a second
// Preferences and controller on the same directory.
ProductCard card(qint64 id)
{
    // The derived values are relied on later: id 8 gives price 8000, and the small "sm" picture is
    // the one expected as the map's imageUrl.
    return ProductCard::fromJson({{"id", id},
                                  {"name", "کالای " + std::to_string(id)},
                                  {"slug", "p-" + std::to_string(id)},
                                  {"price", 1000 * id},
                                  {"image", {{"url", "https://img/x.jpg"}, {"sizes", {{"sm", "https://img/x-sm.jpg"}}}}}});
}

// Keeps the list's own order, so comparing the result also catches reordering and duplicates.
QList<qint64> idsOf(const CompareController &c)
{
    QList<qint64> ids;
    for (const ProductCard &p : c.state())
        ids.append(p.id);
    return ids;
}
} // namespace

class TestCompareController : public QObject {
    Q_OBJECT
private slots:
    void keepsAtMostFourDistinctCards()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        CompareController compare(&prefs);
        QVERIFY(compare.add(card(1)));
        // True means the card is in the list, not that it was inserted: the count stays at 1.
        QVERIFY(compare.add(card(1))); // already there
        QCOMPARE(compare.count(), 1);
        // Three values are possible: true for added, false for removed, and an empty optional when
        // a full list refuses the card.
        for (qint64 id : {2, 3, 4})
            QCOMPARE(compare.toggle(card(id)), std::optional<bool>(true));
        QVERIFY(compare.isFull());

        QCOMPARE(compare.toggle(card(5)), std::nullopt); // full: nothing changes
        QVERIFY(!compare.add(card(5)));
        QCOMPARE(idsOf(compare), QList<qint64>({1, 2, 3, 4}));

        QCOMPARE(compare.toggle(card(3)), std::optional<bool>(false)); // removal works when full
        QCOMPARE(idsOf(compare), QList<qint64>({1, 2, 4}));
        compare.remove(42); // nothing to remove: still fine
        QCOMPARE(compare.count(), 3);
        compare.clear();
        QCOMPARE(compare.count(), 0);
    }

    void survivesARestartInOrder()
    {
        QTemporaryDir dir;
        {
            // The inner block destroys this controller and its Preferences before the directory is
            // opened again, so the second pair can't lean on their memory. The ids are unsorted on
            // purpose: a list sorted by id would come back as 3, 7, 9.
            Preferences prefs(dir.path());
            CompareController compare(&prefs);
            for (qint64 id : {7, 3, 9})
                compare.add(card(id));
        }
        Preferences prefs(dir.path());
        CompareController again(&prefs);
        QCOMPARE(idsOf(again), QList<qint64>({7, 3, 9}));
        // Name and picture come back too, so more than the ids is stored.
        QCOMPARE(again.state().at(0).name, QStringLiteral("کالای 7"));
        QVERIFY(again.state().at(0).image);
    }

    void readsOnlyWhatItCan_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<qint64>>("ids");
        // Only objects become cards: 5, "x" and null are skipped, while the id given as the text
        // "6" is read as the number 6.
        QTest::newRow("objects among plain values") << R"([{"id": 4}, 5, "x", null, {"id": "6"}])" << QList<qint64>{4, 6};
        QTest::newRow("not a list") << R"({"id": 4})" << QList<qint64>{};
        QTest::newRow("not JSON") << "[{" << QList<qint64>{};
        QTest::newRow("empty") << "" << QList<qint64>{};
    }
    void readsOnlyWhatItCan()
    {
        QFETCH(QString, stored);
        QFETCH(QList<qint64>, ids);
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        // Written before the controller is constructed, since its list is checked straight after
        // construction.
        prefs.setString(CompareController::preferenceKey(), stored);
        CompareController compare(&prefs);
        QCOMPARE(idsOf(compare), ids);
        // The next change overwrites the stored value with a clean list.
        compare.add(card(1));
        // The first Preferences is still alive here, so the change must be readable by another one
        // without waiting for the first to be destroyed.
        Preferences reread(dir.path());
        CompareController again(&reread);
        // The new card goes after whatever was readable: 4, 6, 1 in the first row, and just 1 in
        // the others.
        QCOMPARE(idsOf(again), ids + QList<qint64>{1});
    }

    void qmlHandsCardsAsMaps()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        CompareController compare(&prefs);
        const QVariantMap map = productCardToVariant(card(8));
        QCOMPARE(map.value("imageUrl").toString(), QStringLiteral("https://img/x-sm.jpg"));
        QCOMPARE(compare.toggleCard(map), QVariant(true));
        QVERIFY(compare.contains(8));
        QCOMPARE(compare.state().first().price, Rial(8000));
        QCOMPARE(compare.cardList().first().toMap().value("name").toString(), QStringLiteral("کالای 8"));
        QCOMPARE(compare.toggleCard(map), QVariant(false));
        // The second toggle took card 8 out again, so these four fill an empty list and the next
        // toggle of 8 is refused with a null QVariant.
        for (qint64 id : {1, 2, 3, 4})
            compare.add(card(id));
        QVERIFY(compare.toggleCard(map).isNull());
    }
};

KELVARO_TEST(TestCompareController)
#include "test_compare_controller.moc"
