// The monthly statement on screen, offscreen, over the substitute server's sample shop:
// the first request without a month and the answered month chosen in the picker, a
// month picked through the picker's sheet, a month without entries (every category
// zero, no rows), the CSV of a month (its file name, its month one segment of the
// path), a late answer of a month no longer picked, what a statement's values show,
// a member without the finance right, and pictures in both themes at two widths.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/finance/fin_statement.h"
#include "features/seller/finance/ledger_texts.h"
#include "features/seller/finance/report_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/finance/statements_view.h"
#include "screen_driver.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include "test_metatypes.h"

namespace {
const char kStatementOwner[] = "09120000002";
const char kStatementColleague[] = "09120000011";

struct StatementPage : SampleScreen {
    explicit StatementPage(const char *account = kStatementOwner)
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
        return show("StatementsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("statementBody"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    StatementsView *state() const
    {
        return qobject_cast<StatementsView *>(customer->find(QStringLiteral("statementsState")));
    }
    QList<SandboxRequest> gets() const { return server.requestsTo("GET", QStringLiteral("/seller/statements")); }
    FakeSharingService *sharing() const
    {
        return static_cast<FakeSharingService *>(customer->scope().platform()->sharing());
    }
    QVariantList months() const { return state()->months(); }
    // The page scrolled so that the item stands near its top.
    void scrollTo(const QString &objectName)
    {
        QQuickItem *flick = item(QStringLiteral("scrollPageFlickable"));
        QQuickItem *target = item(objectName);
        QVERIFY(flick && target);
        auto *content = flick->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        flick->setProperty("contentY", qMax(0.0, y - 12));
        QVERIFY(CustomerTestScope::waitForRest(window()));
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

// A statement answer of the server's shape.
SandboxJson statementData(const std::string &month, const std::string &label)
{
    return {{"month", month}, {"label", label},
            {"opening", {{"available", 10000}, {"pending", 0}}}, {"closing", "not an object"},
            {"rows", SandboxJson::array()}};
}
} // namespace

class TestStatementScreen : public QObject {
    Q_OBJECT
private slots:
    // First open: no query; the answered month is chosen in the picker and the CSV is
    // offered. Picking through the sheet sends "month" and shows that month; the oldest
    // month has no entries: the summary's line alone, the row count ۰ and the empty
    // state, and its CSV is no file.
    void firstOpenAndPickingAMonth()
    {
        StatementPage f;
        QVERIFY(f.open());
        QCOMPARE(f.gets().value(0).sortedQuery(), QString());
        QVERIFY(f.months().size() >= 3);
        const QVariantMap newest = f.months().constFirst().toMap();
        QCOMPARE(f.state()->month(), newest.value("value").toString());
        QCOMPARE(f.property(QStringLiteral("statementMonth"), "value").toString(), newest.value("label").toString());
        QVERIFY(f.visible(QStringLiteral("statementCsv")));
        QVERIFY(f.visible(QStringLiteral("statementRow")));
        QVERIFY(f.visible(QStringLiteral("statementLine")));
        QVERIFY(!f.visible(QStringLiteral("statementSummaryEmpty")));
        f.pictures(QStringLiteral("statement"));
        f.scrollTo(QStringLiteral("statementRowsTitle"));
        f.pictures(QStringLiteral("statement-rows"));
        f.scrollTo(QStringLiteral("statementMonth"));

        // The picker: Tab reaches it, Enter opens its sheet, the choice is applied.
        QQuickItem *picker = f.item(QStringLiteral("statementMonth"));
        QVERIFY(picker);
        const QVariantMap oldest = f.months().constLast().toMap();
        QVERIFY(f.click(picker));
        const QString last = QStringLiteral("option") + QString::number(f.months().size() - 1);
        QVERIFY(f.waitShown(last));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.click(last));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets().size() == 2; }));
        QCOMPARE(f.gets().constLast().sortedQuery(), QStringLiteral("month=") + oldest.value("value").toString());
        QVERIFY(f.waitShown(QStringLiteral("statementSummaryEmpty")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.state()->month(), oldest.value("value").toString());
        QCOMPARE(f.property(QStringLiteral("statementMonth"), "value").toString(), oldest.value("label").toString());
        QVERIFY(f.shown(QStringLiteral("keyValueRow")).size() == 4); // the two balance cards' rows only
        QCOMPARE(f.property(QStringLiteral("statementRowsTitle"), "title").toString(), QStringLiteral("ردیف‌های ماه (۰)"));
        QVERIFY(f.visible(QStringLiteral("statementRowsEmpty")));
        QVERIFY(!f.visible(QStringLiteral("statementLines")));
        QCOMPARE(awaitTask(f.state()->exportTask()), CsvOutcome::empty);
        f.pictures(QStringLiteral("statement-empty"));
    }

    // The CSV of the month on show: asked as CSV under the month's path, named
    // "statement-" + month, Persian text in UTF-8, the private folder gone after.
    void theMonthAsCsv()
    {
        StatementPage f;
        QVERIFY(f.open());
        const QString month = f.state()->month();
        QString saved;
        QByteArray content;
        f.sharing()->dialog = [&] {
            saved = f.sharing()->files.constLast();
            QFile file(saved);
            if (file.open(QIODevice::ReadOnly))
                content = file.readAll();
        };
        QCOMPARE(awaitTask(f.state()->exportTask()), CsvOutcome::offered);
        const SandboxRequest csv = f.server.requests().constLast();
        QCOMPARE(csv.path, SandboxServer::apiBasePath() + QStringLiteral("/seller/statements/") + month + QStringLiteral("/csv"));
        QCOMPARE(csv.header("Accept"), QByteArray("text/csv, application/json"));
        QCOMPARE(QFileInfo(saved).fileName(), QStringLiteral("statement-") + month + QStringLiteral(".csv"));
        QVERIFY(QString::fromUtf8(content).contains(QStringLiteral("فروش")));
        QVERIFY(!QFileInfo::exists(saved));
    }

    // A month key from the server never adds segments to the CSV's path: a key with a
    // slash is one segment, and the file name keeps only safe characters.
    void aMonthKeyIsOneSegment()
    {
        StatementPage f;
        f.server.script("GET", "/seller/statements",
                        SandboxResponse::envelope(statementData("../1403/02", "اردیبهشت"),
                                                  {{"months", SandboxJson::array({{{"key", "1403-01"}}})}}));
        QVERIFY(f.open());
        QCOMPARE(f.state()->month(), QStringLiteral("../1403/02"));
        // Not among the months: nothing chosen in the picker.
        QCOMPARE(f.property(QStringLiteral("statementMonth"), "value").toString(), QString());
        f.sharing()->dialog = [] {};
        awaitTask(f.state()->exportTask());
        const SandboxRequest csv = f.server.requests().constLast();
        QCOMPARE(csv.target.section(QLatin1Char('?'), 0, 0),
                 SandboxServer::apiBasePath() + QStringLiteral("/seller/statements/..%2F1403%2F02/csv"));
        QCOMPARE(f.sharing()->files.size(), 0); // 404: no file
    }

    // Another month picked while a month's answer is held: the held answer, when it
    // lands, never shows under the month picked after it.
    void aLateAnswerNeverShowsUnderTheNewMonth()
    {
        StatementPage f;
        QVERIFY(f.open());
        const QString newest = f.months().constFirst().toMap().value("value").toString();
        const QString middle = f.months().value(1).toMap().value("value").toString();
        const QString oldest = f.months().constLast().toMap().value("value").toString();
        const QString newestTitle = f.text(QStringLiteral("statementTitle"));
        f.server.script("GET", "/seller/statements", SandboxResponse::fromRoutes().held());
        f.state()->pick(middle);
        QVERIFY(f.server.waitForHeld(1));
        // A newly picked month shows the loading bars, not the month before.
        QVERIFY(f.waitShown(QStringLiteral("statementLoading")));
        QVERIFY(!f.visible(QStringLiteral("statementBody")));
        f.state()->pick(oldest);
        QVERIFY(f.waitShown(QStringLiteral("statementSummaryEmpty")));
        const QString oldestTitle = f.text(QStringLiteral("statementTitle"));
        QVERIFY(oldestTitle != newestTitle);
        f.server.releaseAll();
        QVERIFY(f.server.waitForAnswers(f.server.requests().size()));
        f.customer->settle(150);
        QCOMPARE(f.state()->month(), oldest);
        QCOMPARE(f.text(QStringLiteral("statementTitle")), oldestTitle);
        QVERIFY(f.visible(QStringLiteral("statementSummaryEmpty")));
        Q_UNUSED(newest);
    }

    // What a statement's values show: money under "_toman", a negative category, a
    // line with only a held amount, a memo row, a row without any date.
    void whatAStatementShows()
    {
        SandboxJson data = statementData("1403-01", "فروردین ۱۴۰۳");
        data["fees_toman"] = 1200;
        data["penalties"] = -50000;
        data["lines"] = SandboxJson::array({{{"label", "فروش"}, {"available", 0}, {"pending", 25000}},
                                            {{"label", "کارمزد"}, {"available", -3000}},
                                            {{"label", "اصلاحیه"}},
                                            "not an object"});
        data["rows"] = SandboxJson::array({{{"type", "adjustment"}, {"direction", "memo"}, {"amount", 5000}, {"created_at_jalali", " "}},
                                           {{"type_label", "جریمه"}, {"direction", "debit"}, {"amount", 50000},
                                            {"created_at_jalali", "1403/01/05 10:20"}}});
        const FinStatement s = FinStatement::fromJson(data, SandboxJson::object());
        QCOMPARE(s.categories.size(), 8);
        QCOMPARE(s.closing.available.amount, qint64(0));
        const QVariantMap body = StatementRules::body(s);
        const QVariantList summary = body.value("summary").toList();
        QCOMPARE(summary.size(), 2);
        QCOMPARE(summary.at(0).toMap().value("label").toString(), QStringLiteral("کارمزدها"));
        QCOMPARE(summary.at(0).toMap().value("value").toString(), QStringLiteral("۱٬۲۰۰ تومان"));
        QCOMPARE(summary.at(1).toMap().value("value").toString(), QStringLiteral("\u2066−۵٬۰۰۰\u2069 تومان"));
        QVERIFY(!summary.at(1).toMap().value("bold").toBool());
        const QVariantList lines = body.value("lines").toList();
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines.at(0).toMap().value("amountShown").toBool());
        QCOMPARE(lines.at(0).toMap().value("pending").toString(), QStringLiteral("در انتظار: ۲٬۵۰۰ تومان"));
        QVERIFY(lines.at(1).toMap().value("amountShown").toBool());
        QVERIFY(!lines.at(2).toMap().value("amountShown").toBool());
        QCOMPARE(lines.at(2).toMap().value("pending").toString(), QString());
        // A negative amount keeps its sign on the left of the digits in a right-to-left line.
        QCOMPARE(StatementRules::money(Rial(-25000)), QStringLiteral("\u2066−۲٬۵۰۰\u2069 تومان"));
        QCOMPARE(StatementRules::money(Rial(-5)), QStringLiteral("۰ تومان"));

        StatementPage f;
        f.server.script("GET", "/seller/statements", SandboxResponse::envelope(data, {{"months", SandboxJson::array()}}));
        QVERIFY(f.open());
        QVERIFY(!f.visible(QStringLiteral("statementMonth"))); // no months: no picker
        QCOMPARE(f.text(QStringLiteral("statementTitle")), QStringLiteral("فروردین ۱۴۰۳"));
        QCOMPARE(f.text(QStringLiteral("statementLineAmount")), QStringLiteral("− ۳۰۰ تومان"));
        QCOMPARE(f.texts(QStringLiteral("statementRowMemo")).size(), 1);
        QCOMPARE(f.texts(QStringLiteral("statementRowAmount")), QStringList{QStringLiteral("− ۵٬۰۰۰ تومان")});
        QCOMPARE(f.texts(QStringLiteral("statementRowTime")),
                 (QStringList{QStringLiteral("—"), QStringLiteral("۱۴۰۳/۰۱/۰۵ ۱۰:۲۰")}));
        QCOMPARE(f.property(QStringLiteral("statementRowsTitle"), "title").toString(), QStringLiteral("ردیف‌های ماه (۲)"));
        QVERIFY(f.visible(QStringLiteral("statementCategory_penalties")));
        QVERIFY(!f.visible(QStringLiteral("statementCategory_gross_sales")));
    }

    // A colleague without the finance right: the lock with the server's message, no retry,
    // no picker, no CSV.
    void aMemberWithoutAccess()
    {
        StatementPage f(kStatementColleague);
        QVERIFY(f.show("StatementsScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(f.waitShown(QStringLiteral("finLocked")));
        QCOMPARE(f.property(QStringLiteral("finLocked"), "title").toString(), LedgerTexts::noAccess());
        QVERIFY(!f.property(QStringLiteral("finLocked"), "message").toString().isEmpty());
        QVERIFY(!f.visible(QStringLiteral("finError")));
        QVERIFY(!f.visible(QStringLiteral("statementCsv")));
        QVERIFY(!f.visible(QStringLiteral("statementMonth")));
    }
};

KELVARO_TEST(TestStatementScreen)
#include "test_statement_screen.moc"
