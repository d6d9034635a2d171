// The commission report: what a line's card and the summaries show from the values
// alone (the rate text, the settled chip, the default quantity, the reversed share, a
// meta without totals or months), and the page over the substitute server's sample
// shop (the range's query, its clearing, the sums agreeing with the lines, pictures in
// both themes at two widths, saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "features/seller/finance/commission_texts.h"
#include "features/seller/finance/commissions_view.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "test_metatypes.h"

// Checks the seller's commission report twice: first as plain values, then as a page running
// against the substitute server. The value tests turn JSON into lines or summaries with fromJson
// and compare the maps and texts that CommissionRules makes of them, so they need no window. The
// page tests go through CommissionsPage, which prepares the scope, signs in, and waits in open()
// until the cards and totals are at rest. They then compare three views of the same data: the
// queries sent, the controller's items and meta, and what is shown on screen.
class TestCommissionRules : public QObject {
    Q_OBJECT
private slots:
    // The sign stands before the digits, a whole rate drops its decimal part (9.0 gives ٪۹, not
    // ٪۹٫۰), and a longer fraction is rounded to one place, so 12.34 gives ٪۱۲٫۳.
    void rate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 9.0 << QStringLiteral("٪۹");
        QTest::newRow("one decimal") << 7.5 << QStringLiteral("٪۷٫۵");
        QTest::newRow("two decimals round to one") << 12.34 << QStringLiteral("٪۱۲٫۳");
        QTest::newRow("zero") << 0.0 << QStringLiteral("٪۰");
    }
    void rate()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(CommissionRules::rateText(rate), text);
    }

    // The chip's text is the server's label, else settled / waiting; its tone follows
    // the flag alone.
    void card_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("reversed");
        const JsonValue base{{"order_number", "KLV-1403-77"}, {"name", "ماگ"}, {"total", 3900000}, {"created_at_jalali", "1403/07/12"}};
        // Copies the base line and lays the extra keys over it. An extra key replaces one of the
        // same name, which is how the last row blanks the date; the base itself stays unchanged
        // for the next row.
        auto with = [&base](JsonValue extra) {
            JsonValue j = base;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                j[it.key()] = it.value();
            return j;
        };
        // An empty label counts as no label, so the flag picks the text. The meta joins order
        // number, quantity and date, all with Persian digits.
        QTest::newRow("settled without a label")
            << with({{"settled", true}, {"settled_label", ""}, {"quantity", 2}}) << CommissionTexts::settled() << true
            << QString(Persian::ltr(QStringLiteral("KLV-۱۴۰۳-۷۷")) + QStringLiteral(" • ۲ عدد • ۱۴۰۳/۰۷/۱۲")) << QString();
        QTest::newRow("unsettled without a label, no quantity")
            << with({{"settled", false}}) << CommissionTexts::unsettled() << false
            << QString(Persian::ltr(QStringLiteral("KLV-۱۴۰۳-۷۷")) + QStringLiteral(" • ۱ عدد • ۱۴۰۳/۰۷/۱۲")) << QString();
        // A quantity that is not a number falls back to 1, as a missing one does in the row above.
        QTest::newRow("own label keeps the flag's tone")
            << with({{"settled", false}, {"settled_label", "در دورهٔ نگهداری"}, {"quantity", "x"}})
            << QStringLiteral("در دورهٔ نگهداری") << false << QString(Persian::ltr(QStringLiteral("KLV-۱۴۰۳-۷۷")) + QStringLiteral(" • ۱ عدد • ۱۴۰۳/۰۷/۱۲")) << QString();
        // Amounts arrive in rial and are shown in toman: 120000 becomes ۱۲٬۰۰۰. An empty date
        // leaves a dash in the meta instead of a gap.
        QTest::newRow("a share taken back")
            << with({{"settled", true}, {"seller_reversed_amount", 120000}, {"created_at_jalali", ""}}) << CommissionTexts::settled()
            << true << QString(Persian::ltr(QStringLiteral("KLV-۱۴۰۳-۷۷")) + QStringLiteral(" • ۱ عدد • —")) << QStringLiteral("۱۲٬۰۰۰ تومان");
    }
    void card()
    {
        QFETCH(JsonValue, json);
        QFETCH(QString, badge);
        QFETCH(bool, settled);
        QFETCH(QString, meta);
        QFETCH(QString, reversed);
        const QVariantMap row = CommissionRules::row(FinCommissionLine::fromJson(json));
        QCOMPARE(row.value(QStringLiteral("badge")).toString(), badge);
        QCOMPARE(row.value(QStringLiteral("settled")).toBool(), settled);
        QCOMPARE(row.value(QStringLiteral("meta")).toString(), meta);
        QCOMPARE(row.value(QStringLiteral("reversed")).toString(), reversed);
        // No data row overrides the total, so the base's 3900000 holds for each of them; a row
        // that changes it would need a column of its own.
        QCOMPARE(row.value(QStringLiteral("total")).toString(), Rial(3900000).formatToman());
    }

    void titleAndSummaries()
    {
        const FinCommissionLine l = FinCommissionLine::fromJson(JsonValue{{"name", "کیف"}, {"variant_label", "قهوه‌ای"}});
        QCOMPARE(CommissionRules::row(l).value(QStringLiteral("title")).toString(), QStringLiteral("کیف — قهوه‌ای"));
        const FinCommissionLine plain = FinCommissionLine::fromJson(JsonValue{{"name", "کیف"}, {"variant_label", ""}});
        QCOMPARE(CommissionRules::row(plain).value(QStringLiteral("title")).toString(), QStringLiteral("کیف"));
        // Money in toman under "_toman"; a month shown by its label, else its key.
        const FinCommissionSummary s = FinCommissionSummary::fromJson(JsonValue{{"items", 14}, {"sales_toman", 2500000}});
        // The amount is kept in rial whichever key it came under: 2500000 toman is stored as
        // 25000000.
        QCOMPARE(s.sales.amount, qint64(25000000));
        QCOMPARE(CommissionRules::totals(s).value(QStringLiteral("items")).toString(), QStringLiteral("۱۴ قلم"));
        // The bare 5 is not a summary and is skipped, so three entries give two months and the
        // order of the others is kept.
        const QList<FinCommissionSummary> months =
            FinCommissionSummary::listOf(JsonValue::array({JsonValue{{"month", "1403-07"}}, 5, JsonValue{{"month", "1403-06"}, {"label", "شهریور 1403"}}}));
        QCOMPARE(months.size(), 2);
        QCOMPARE(CommissionRules::month(months[0]).value(QStringLiteral("label")).toString(), QStringLiteral("۱۴۰۳-۰۷"));
        QCOMPARE(CommissionRules::month(months[1]).value(QStringLiteral("label")).toString(), QStringLiteral("شهریور ۱۴۰۳"));
        // A value that is not an array gives an empty list, not an error.
        QVERIFY(FinCommissionSummary::listOf(JsonValue::object()).isEmpty());
    }
};

namespace {
struct CommissionsPage : SampleScreen {
    CommissionsPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
    }
    // The conditions run in order and stop at the first failure, so a true result means that a
    // line card and the totals are shown and the window has come to rest.
    bool open(QSize size = QSize(1280, 900))
    {
        return show("CommissionsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("commissionLineCard"))
               && waitShown(QStringLiteral("commissionTotals")) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // Null when the object is not found or has another type. The tests dereference it directly, so
    // open() must have succeeded first.
    CommissionsView *state() const { return qobject_cast<CommissionsView *>(customer->find(QStringLiteral("commissionsState"))); }
    // Parameters are compared in sorted order, so an expected text must list them that way: from,
    // page, to.
    QStringList queries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/commissions")))
            out << r.sortedQuery();
        return out;
    }
    // A failed check here leaves only this helper; the test is marked as failed, but its caller
    // carries on.
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        // Inside this struct the plain name means the one-argument method, so the two-name version
        // has to be called through its class.
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestCommissionsScreen : public QObject {
    Q_OBJECT
private slots:
    // The open range sends only the page; its totals are the sums of every line, and
    // the last twelve months add up to them.
    void theSumsAgreeWithTheLines()
    {
        CommissionsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.queries().value(0), QStringLiteral("page=1"));
        std::shared_ptr<CommissionsController> list = f.state()->list();
        while (list->state().hasMore()) {
            // The count is taken before loadMore() so that growth can be seen. Waiting for it
            // keeps the loop from asking again while a page is under way, and a page that adds
            // nothing fails the test instead of looping forever.
            const int before = int(list->state().items.size());
            list->loadMore();
            QVERIFY(CustomerTestScope::waitUntil([&] { return int(list->state().items.size()) > before; }));
        }
        qint64 sales = 0, commission = 0, net = 0;
        bool reversed = false, rates[2] = {false, false};
        for (const FinCommissionLine &l : list->state().items) {
            sales += l.total.amount;
            commission += l.commissionAmount.amount;
            // A share taken back lowers the net only, not sales or commission. A line of 3900000
            // with a commission of 351000 leaves 3549000; with 120000 reversed, it adds 3429000.
            net += l.sellerAmount.amount - l.sellerReversedAmount.amount;
            QCOMPARE(l.commissionAmount.amount + l.sellerAmount.amount, l.total.amount);
            reversed = reversed || l.sellerReversedAmount.amount != 0;
            // Exact comparison works here because 9 and 7.5 have exact binary forms.
            rates[0] = rates[0] || l.commissionRate == 9;
            rates[1] = rates[1] || l.commissionRate == 7.5;
        }
        // Guards the sample data: without a reversed line and both rates, the sums could agree
        // without having tested those cases.
        QVERIFY(reversed && rates[0] && rates[1]);
        const JsonValue &totals = list->meta()["totals"];
        QCOMPARE(totals["sales"].get<qint64>(), sales);
        QCOMPARE(totals["commission"].get<qint64>(), commission);
        QCOMPARE(totals["net"].get<qint64>(), net);
        QCOMPARE(totals["items"].get<qint64>(), qint64(list->state().items.size()));
        qint64 monthly = 0;
        for (const JsonValue &m : list->meta()["monthly"])
            monthly += m["commission"].get<qint64>();
        QCOMPARE(monthly, commission);
        QCOMPARE(f.property(QStringLiteral("commissionTotalCommission"), "value").toString(), Rial(commission).formatCompact());
        QCOMPARE(f.shown(QStringLiteral("commissionMonth")).size(), 12);
    }

    // A range goes out as two day keys; clearing it with the bar's button lists every
    // line again, without "from" or "to".
    void aRangeAndItsClearing()
    {
        CommissionsPage f;
        QVERIFY(f.open());
        // Read before the range is set, since the totals follow the range; it is the count that
        // must return after clearing.
        const int all = int(f.state()->list()->meta()["totals"]["items"].get<qint64>());
        f.state()->setRange(QStringLiteral("1403-01-05"), QStringLiteral("1403-01-20"));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.queries().contains(QStringLiteral("from=1403-01-05&page=1&to=1403-01-20")); }));
        QVERIFY(f.waitShown(QStringLiteral("finRangeClear")));
        QCOMPARE(f.property(QStringLiteral("finRangeFrom"), "label").toString().isEmpty(), false);
        f.pictures(QStringLiteral("commissions-range"));
        // Counted after the range's own request has been seen, so the next increase belongs to the
        // clearing.
        const int before = f.queries().size();
        QVERIFY(f.click(QStringLiteral("finRangeClear")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.queries().size() > before; }));
        QCOMPARE(f.queries().last(), QStringLiteral("page=1"));
        QVERIFY(f.waitShown(QStringLiteral("commissionLineCard")));
        // The meta may still lack its totals while the list reloads, so their presence is tested
        // before they are read.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return f.state()->list()->meta().contains("totals") && f.state()->list()->meta()["totals"]["items"].get<qint64>() == all;
        }));
        QCOMPARE(f.state()->fromKey(), QString());
    }

    void pictures()
    {
        CommissionsPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("commissions"));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the .moc include below must stay, or their
// meta-objects are missing at link time.
KELVARO_TEST(TestCommissionRules)
KELVARO_TEST(TestCommissionsScreen)
#include "test_commissions_screen.moc"
