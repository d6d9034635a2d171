// The ledger page on screen, offscreen, over the substitute server's sample shop: the
// queries a filter sends (the list's and the CSV's), the filter sheet driven by the
// keyboard, the balance cards agreeing with the wallet and its debt, the entries as
// tiles (debit, memo, credit, a type without label), a member without the finance
// right, and pictures in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR
// is set). The sample ledger's balances follow its entries.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/platform/platform_registry.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/finance/fin_ledger.h"
#include "features/seller/finance/ledger_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/finance/transactions_view.h"
#include "screen_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QQuickItem>
#include <QQuickWindow>

#include "test_metatypes.h"

namespace {
const char kLedgerOwner[] = "09120000002";
const char kLedgerColleague[] = "09120000011";

struct LedgerPage : SampleScreen {
    explicit LedgerPage(const char *account = kLedgerOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("TransactionsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("ledgerTile"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    TransactionsView *state() const
    {
        return qobject_cast<TransactionsView *>(customer->find(QStringLiteral("transactionsState")));
    }
    QList<SandboxRequest> gets() const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/transactions")))
            if (r.method == "GET")
                out << r;
        return out;
    }
    QString lastQuery() const { return gets().isEmpty() ? QString() : gets().constLast().sortedQuery(); }
    bool waitQuery(const QString &query) const
    {
        return CustomerTestScope::waitUntil([&] { return lastQuery() == query; }) && CustomerTestScope::waitForRest(window());
    }
    FakeSharingService *sharing() const
    {
        return static_cast<FakeSharingService *>(customer->scope().platform()->sharing());
    }
    bool sheetUp() const
    {
        return waitShown(QStringLiteral("ledgerFilterContent")) && CustomerTestScope::waitForRest(window());
    }
    bool sheetGone() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("ledgerFilterContent")); });
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

QStringList ledgerTypesOf(const QVariantMap &filter)
{
    return filter.value(QStringLiteral("types")).toStringList();
}
} // namespace

class TestLedgerScreen : public QObject {
    Q_OBJECT
private slots:
    // The empty filter sends only "page"; types chosen as "fee" then "sale" go out in the
    // options' order with the bucket; a range with only an end sends only "to"; the CSV
    // has the list's query with "format" and no "page", asked as CSV, and its file name.
    void filtersAndTheirQueries()
    {
        LedgerPage f;
        QVERIFY(f.open());
        QCOMPARE(f.gets().value(0).sortedQuery(), QStringLiteral("page=1"));
        QCOMPARE(f.text(QStringLiteral("ledgerSummary")), LedgerTexts::allEntries());
        QVERIFY(!f.visible(QStringLiteral("ledgerClearFilter")));

        f.state()->applyFilter({QStringLiteral("fee"), QStringLiteral("sale")}, QStringLiteral("pending"), QString(), QString());
        QVERIFY(f.waitQuery(QStringLiteral("bucket=pending&page=1&type=sale,fee")));
        QCOMPARE(f.text(QStringLiteral("ledgerSummary")), QStringLiteral("فروش، کارمزد • در انتظار"));
        QVERIFY(f.visible(QStringLiteral("ledgerClearFilter")));
        // Every entry shown is a held sale (held fees there are none).
        QVERIFY(f.waitShown(QStringLiteral("ledgerTile")));
        for (QQuickItem *type : f.shown(QStringLiteral("ledgerType")))
            QCOMPARE(type->property("label").toString(), QStringLiteral("فروش"));

        // The CSV of that filter.
        QString saved;
        QByteArray content;
        f.sharing()->dialog = [&] {
            saved = f.sharing()->files.constLast();
            QFile file(saved);
            if (file.open(QIODevice::ReadOnly))
                content = file.readAll();
        };
        QCOMPARE(awaitTask(f.state()->exportTask()), CsvOutcome::offered);
        const SandboxRequest csv = f.gets().constLast();
        QCOMPARE(csv.sortedQuery(), QStringLiteral("bucket=pending&format=csv&type=sale,fee"));
        QCOMPARE(csv.header("Accept"), QByteArray("text/csv, application/json"));
        QVERIFY2(QFileInfo(saved).fileName().startsWith(QStringLiteral("transactions-")), qPrintable(saved));
        QVERIFY(QFileInfo(saved).fileName().endsWith(QStringLiteral(".csv")));
        QVERIFY(QString::fromUtf8(content).contains(QStringLiteral("در انتظار")));
        QVERIFY(!QFileInfo::exists(saved)); // the private folder went with the download

        // Only an end day: only "to"; the summary shows the open start.
        f.state()->applyFilter({}, QString(), QString(), QStringLiteral("1403-01-30"));
        QVERIFY(f.waitQuery(QStringLiteral("page=1&to=1403-01-30")));
        QCOMPARE(f.text(QStringLiteral("ledgerSummary")), QStringLiteral("… تا ۱۴۰۳/۰۱/۳۰"));
        // Nothing that old: the empty state asks to change the filters.
        QVERIFY(f.waitShown(QStringLiteral("pagedListEmptyState")));
        QCOMPARE(f.property(QStringLiteral("pagedListEmptyState"), "message").toString(), LedgerTexts::ledgerEmptyFiltered());
        // An empty answer is no file.
        QCOMPARE(awaitTask(f.state()->exportTask()), CsvOutcome::empty);
        QVERIFY(f.click(QStringLiteral("ledgerClearFilter")));
        QVERIFY(f.waitShown(QStringLiteral("ledgerTile")));
        QVERIFY(f.state()->currentFilter().isEmpty());
        QCOMPARE(f.text(QStringLiteral("ledgerSummary")), LedgerTexts::allEntries());
    }

    // The sheet: Tab reaches the filter button, Enter opens it; chips toggled in any
    // order give the options' order; Enter applies, Esc closes without a change.
    void theFilterSheetByKeyboard()
    {
        LedgerPage f;
        QVERIFY(f.open());
        QQuickItem *button = f.item(QStringLiteral("ledgerFilterButton"));
        QVERIFY(button);
        for (int i = 0; i < 12 && !button->hasActiveFocus(); ++i)
            QTest::keyClick(f.window(), Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        QVERIFY(f.click(QStringLiteral("ledgerTypeChip_fee")));
        QVERIFY(f.click(QStringLiteral("ledgerTypeChip_sale")));
        QVERIFY(f.click(QStringLiteral("ledgerBucketChip_pending")));
        QVERIFY(f.property(QStringLiteral("ledgerTypeChip_fee"), "selected").toBool());
        // Esc: nothing changes.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone());
        QVERIFY(f.state()->currentFilter().isEmpty());
    }

    // Chips toggled in any order give the options' order; Enter applies.
    void theFilterSheetApplies()
    {
        LedgerPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("ledgerFilterButton")));
        QVERIFY(f.sheetUp());
        QVERIFY(!f.property(QStringLiteral("ledgerTypeChip_fee"), "selected").toBool());
        QVERIFY(f.click(QStringLiteral("ledgerTypeChip_fee")));
        QVERIFY(f.click(QStringLiteral("ledgerTypeChip_sale")));
        QVERIFY(f.click(QStringLiteral("ledgerBucketChip_available")));
        f.pictures(QStringLiteral("ledger-filter-sheet"));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetGone());
        QVERIFY(f.waitQuery(QStringLiteral("bucket=available&page=1&type=sale,fee")));
        QCOMPARE(ledgerTypesOf(f.state()->filter()), (QStringList{QStringLiteral("sale"), QStringLiteral("fee")}));
        QVERIFY(f.waitShown(QStringLiteral("ledgerTile")));
        f.pictures(QStringLiteral("ledger-filtered"));
    }

    // A filter equal to the one on show keeps its list; a type the options no longer
    // hold is dropped when applied.
    void equalFiltersShareAList()
    {
        LedgerPage f;
        QVERIFY(f.open());
        const int before = f.gets().size();
        f.state()->applyFilter({}, QString(), QString(), QString());
        f.customer->settle(100);
        QCOMPARE(f.gets().size(), before);
        FinLedgerFilter a = LedgerRules::filterOf({QStringLiteral("fee"), QStringLiteral("gift"), QStringLiteral("sale")},
                                                  QStringLiteral("pending"), QString(), QStringLiteral("1403-01-30"),
                                                  finLedgerTypes());
        QCOMPARE(a.types, (QStringList{QStringLiteral("sale"), QStringLiteral("fee")}));
        FinLedgerFilter b;
        b.types = {QStringLiteral("sale"), QStringLiteral("fee")};
        b.bucket = QStringLiteral("pending");
        b.range.to = JalaliDate{1403, 1, 30};
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.types = {QStringLiteral("fee"), QStringLiteral("sale")};
        QVERIFY(!(a == b));
    }

    // The balance cards are the wallet's; a shop in debt draws the withdrawable card in
    // the warning look; a meta without "balance" shows no cards.
    void balanceCards()
    {
        LedgerPage f;
        f.server.state()["seller"]["finance"][kLedgerOwner]["debt"] = 3000000;
        QVERIFY(f.open());
        QCOMPARE(f.property(QStringLiteral("ledgerWithdrawable"), "value").toString(), Rial(48250000).formatToman());
        QCOMPARE(f.property(QStringLiteral("ledgerPendingCard"), "value").toString(), Rial(31400000).formatToman());
        QVERIFY(f.property(QStringLiteral("ledgerWithdrawable"), "warning").toBool());
        f.pictures(QStringLiteral("ledger-debt"));

        LedgerPage g;
        g.server.script("GET", "/seller/transactions",
                        SandboxResponse::envelope(SandboxJson::array({{{"type", "penalty"}, {"direction", "debit"},
                                                                       {"amount", 50000}, {"bucket", "available"},
                                                                       {"created_at_jalali", "1403/01/05"}}}),
                                                  {{"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 1}}}}));
        QVERIFY(g.open());
        QVERIFY(!g.visible(QStringLiteral("ledgerWithdrawable")));
        QCOMPARE(g.property(QStringLiteral("ledgerType"), "label").toString(), QStringLiteral("penalty"));
        QCOMPARE(g.text(QStringLiteral("ledgerAmount")), QStringLiteral("− ۵٬۰۰۰ تومان"));
        QCOMPARE(g.text(QStringLiteral("ledgerTime")), QStringLiteral("\u200F۱۴۰۳/۰۱/۰۵"));
        QCOMPARE(g.property(QStringLiteral("ledgerBucket"), "label").toString(), QStringLiteral("available"));
    }

    // A debit arriving positive shows "−" in red, a memo "—", a negative credit "+" in
    // green with the absolute amount; the release line and the balances after it.
    void tiles_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::newRow("debit positive") << JsonValue{{"direction", "debit"}, {"amount", 120000}} << false
                                        << QStringLiteral("negative") << QStringLiteral("− ۱۲٬۰۰۰ تومان");
        QTest::newRow("memo") << JsonValue{{"direction", "memo"}, {"amount", 0}} << true << QStringLiteral("positive") << QString();
        QTest::newRow("credit negative") << JsonValue{{"direction", "credit"}, {"amount", -120000}} << false
                                         << QStringLiteral("positive") << QStringLiteral("+ ۱۲٬۰۰۰ تومان");
        QTest::newRow("unknown direction") << JsonValue{{"direction", "odd"}, {"amount_toman", 500}} << false
                                           << QStringLiteral("positive") << QStringLiteral("+ ۵۰۰ تومان");
    }
    void tiles()
    {
        QFETCH(JsonValue, json);
        QFETCH(bool, memo);
        QFETCH(QString, sign);
        QFETCH(QString, text);
        const FinLedgerRow row = FinLedgerRow::fromJson(json);
        const QVariantMap map = LedgerRules::row(row);
        QCOMPARE(map.value(QStringLiteral("memo")).toBool(), memo);
        QCOMPARE(map.value(QStringLiteral("sign")).toString(), sign);
        if (!memo) {
            const FinAmountText shown = FinAmountText::of(row.amount, sign == QLatin1String("negative"));
            QCOMPARE(shown.text, text);
            QCOMPARE(shown.tone, sign);
        }
    }

    // What the sample's tiles show: a held sale with its release line (a clock), the
    // balances after each entry; the entries run back over several pages.
    void sampleTiles()
    {
        LedgerPage f;
        QVERIFY(f.open());
        QCOMPARE(f.shown(QStringLiteral("ledgerTile")).size() >= 3, true);
        QVERIFY(f.texts(QStringLiteral("ledgerBalance")).constFirst().startsWith(QStringLiteral("مانده: ")));
        QVERIFY(f.texts(QStringLiteral("ledgerBalance")).contains(LedgerTexts::balanceAfter() + Rial(48250000).formatToman()));
        QVERIFY(f.visible(QStringLiteral("ledgerMemo")));
        QVERIFY(f.visible(QStringLiteral("ledgerRelease")));
        QCOMPARE(f.property(QStringLiteral("ledgerReleaseIcon"), "name").toString(), QStringLiteral("schedule"));
        f.pictures(QStringLiteral("ledger"));
    }

    // Read through the repository page by page, the sample's balances follow its entries
    // and end on the wallet's.
    void theSampleLedgerAddsUp()
    {
        LedgerPage f;
        SellerFinanceRepository *repository = sellerFinanceRepositoryProvider(f.customer->scope());
        QList<FinLedgerRow> rows;
        int page = 1;
        for (;;) {
            const PagedList<FinLedgerRow> list = awaitTask(repository->transactions(FinLedgerFilter(), page));
            rows += list.items;
            if (!list.hasMore())
                break;
            ++page;
        }
        QVERIFY(page >= 3);
        QCOMPARE(rows.first().balanceAfter.amount, qint64(48250000));
        QCOMPARE(rows.first().pendingAfter.amount, qint64(31400000));
        QSet<QString> types;
        // Newest first: each entry's balances are the older one's moved by it.
        for (int i = 0; i + 1 < rows.size(); ++i) {
            const FinLedgerRow &e = rows.at(i), &older = rows.at(i + 1);
            types << e.typeLabel;
            const qint64 move = e.isMemo() ? 0 : (e.isDebit() ? -e.amount.amount : e.amount.amount);
            qint64 available = older.balanceAfter.amount, pending = older.pendingAfter.amount;
            (e.bucket == QLatin1String("pending") ? pending : available) += move;
            if (e.typeLabel == QStringLiteral("آزادسازی"))
                pending -= move;
            QCOMPARE(e.balanceAfter.amount, available);
            QCOMPARE(e.pendingAfter.amount, pending);
            QVERIFY(available >= 0 && pending >= 0);
        }
        QCOMPARE(types.size(), 9);
    }

    // A colleague without the finance right: the lock and the server's message, no retry.
    void aMemberWithoutAccess()
    {
        LedgerPage f(kLedgerColleague);
        QVERIFY(f.show("TransactionsScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(f.waitShown(QStringLiteral("finLocked")));
        QCOMPARE(f.property(QStringLiteral("finLocked"), "title").toString(), LedgerTexts::noAccess());
        QVERIFY(!f.visible(QStringLiteral("finError")));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/transactions")).size(), 1);
    }
};

KELVARO_TEST(TestLedgerScreen)
#include "test_ledger_screen.moc"
