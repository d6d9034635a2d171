// The plan payments' page on screen, offscreen, over the substitute server's sample
// shop: its cards (a reference sent with spaces shown in Persian digits and copied as
// sent, trimmed; a wallet payment's transaction id; a failed gateway payment without a
// reference; an old payment without a method), the next page on scrolling, the empty
// history of a new shop, and pictures in both
// themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "features/seller/finance/plans_view.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Drives the plan payment history screen against the substitute server and checks what its cards
// show, what they copy and which pages they request. Each test builds its own PlanHistoryPage,
// whose constructor supplies the scope's services and signs in; open() then loads the screen and
// waits until it has settled. A test that needs other server data changes it between these two
// steps, so that the first load already sees it. The account constant both signs in and keys the
// shop's plans in the server state, so the two uses must agree.
const char kHistoryOwner[] = "09120000002";

struct PlanHistoryPage : SampleScreen {
    explicit PlanHistoryPage(const char *account = kHistoryOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    // waitFor names the item whose appearance proves the page has loaded. A history without
    // payments makes no card, so such a test must pass another name or the wait fails.
    bool open(const char *waitFor = "planPaymentCard", QSize size = QSize(1280, 900))
    {
        return show("PlanHistoryScreen { anchors.fill: parent }", size) && waitShown(QString::fromLatin1(waitFor))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SandboxJson &history() { return server.state()["seller"]["plans"][kHistoryOwner]["history"]; }
    // Searches depth first and returns the first visible match. In Qt Quick isVisible() also
    // counts hidden ancestors, so a match inside a hidden panel is passed over.
    static QQuickItem *childNamed(QQuickItem *item, const QString &name)
    {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name && child->isVisible())
                return child;
            if (QQuickItem *deeper = childNamed(child, name))
                return deeper;
        }
        return nullptr;
    }
    QString inCard(int index, const char *name, const char *property = "text") const
    {
        QQuickItem *card = item(QStringLiteral("planPaymentCard"), index);
        QQuickItem *found = card ? childNamed(card, QString::fromLatin1(name)) : nullptr;
        return found ? found->property(property).toString() : QStringLiteral("<none>");
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestPlanHistoryScreen : public QObject {
    Q_OBJECT
private slots:
    void cardsAndCopying()
    {
        PlanHistoryPage f;
        QVERIFY(f.open());
        // open() has already waited for a card, so the first request is there to read.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/plans/history")).first().sortedQuery(), QStringLiteral("page=1"));
        // The newest: a gateway payment whose reference came with spaces.
        QCOMPARE(f.inCard(0, "planPaymentTitle"), QStringLiteral("اشتراک «حرفه‌ای»"));
        QCOMPARE(f.inCard(0, "planPaymentRef"), Persian::ltr(QStringLiteral("۱۲۳۴۵۶")));
        QCOMPARE(f.inCard(0, "planPaymentRefCaption"), QStringLiteral("کد رهگیری"));
        QCOMPARE(f.inCard(0, "planPaymentSourceIcon", "name"), QStringLiteral("credit_card"));
        QCOMPARE(f.inCard(0, "planPaymentStatus", "label"), QStringLiteral("موفق"));
        QCOMPARE(f.inCard(0, "planPaymentAmount"), Rial(4900000).formatToman());
        QCOMPARE(f.inCard(0, "planPaymentNoRef"), QStringLiteral("<none>"));
        // Looked up inside the first card, because other cards have a copy button of the same
        // name.
        QQuickItem *copy = PlanHistoryPage::childNamed(f.item(QStringLiteral("planPaymentCard"), 0), QStringLiteral("planPaymentCopy"));
        QVERIFY(f.click(copy));
        // The card shows Persian digits wrapped by Persian::ltr; the clipboard must hold plain
        // Latin digits without either.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123456"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("کد رهگیری کپی شد."); }));
        // A failed gateway payment without a reference.
        QCOMPARE(f.inCard(1, "planPaymentNoRef"), QStringLiteral("برای این پرداخت کد رهگیری صادر نشده است."));
        QCOMPARE(f.inCard(1, "planPaymentRefPanel"), QStringLiteral("<none>"));
        // A wallet payment: its transaction id.
        int wallet = -1;
        for (int i = 0; i < f.shown(QStringLiteral("planPaymentCard")).size() && wallet < 0; ++i)
            if (f.inCard(i, "planPaymentSourceIcon", "name") == QStringLiteral("account_balance_wallet"))
                wallet = i;
        // The index stays -1 when no shown card has the wallet icon; stop here before it is used
        // to pick a card.
        QVERIFY(wallet >= 0);
        QCOMPARE(f.inCard(wallet, "planPaymentRefCaption"), QStringLiteral("شناسهٔ تراکنش"));
        QVERIFY(f.click(PlanHistoryPage::childNamed(f.item(QStringLiteral("planPaymentCard"), wallet), QStringLiteral("planPaymentCopy"))));
        // The clipboard still held 123456 from the first card, so this prefix proves the second
        // click copied.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("WTX-")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("شناسهٔ تراکنش کپی شد."); }));
    }

    // The list's end asks for the second page, which brings the rest.
    void theNextPage()
    {
        PlanHistoryPage f;
        QVERIFY(f.open());
        auto *model = f.customer->find(QStringLiteral("planHistoryState"))->property("model").value<QObject *>();
        QVERIFY(model);
        // Exactly one page is loaded so far; the second adds 4 payments, making the 14 awaited
        // below.
        QCOMPARE(model->property("count").toInt(), 10);
        QMetaObject::invokeMethod(model, "loadMore");
        QVERIFY(CustomerTestScope::waitUntil([&] { return model->property("count").toInt() == 14; }));
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/plans/history")).last().sortedQuery(), QStringLiteral("page=2"));
    }

    void anEmptyHistory()
    {
        PlanHistoryPage f;
        // Replaces the shop's whole plans record before open(), with an explicit empty array so
        // that history remains a list.
        f.server.state()["seller"]["plans"][kHistoryOwner] = {{"current_id", 2},
                                                              {"expires_at", "2030-01-01T00:00:00Z"},
                                                              {"history", SandboxJson::array()},
                                                              {"pending", SandboxJson::object()},
                                                              {"keys", SandboxJson::object()}};
        QVERIFY(f.open("pagedListEmptyState"));
        QVERIFY(f.texts(QStringLiteral("emptyStateTitle")).contains(QStringLiteral("هنوز اشتراکی خریداری نشده است")));
        f.pictures(QStringLiteral("plan-history-empty"));
    }

    void pictures()
    {
        PlanHistoryPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("plan-history"));
    }
};

KELVARO_TEST(TestPlanHistoryScreen)
#include "test_plan_history.moc"
