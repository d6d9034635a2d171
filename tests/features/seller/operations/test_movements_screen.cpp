// A stock row's movements on screen against the substitute server: each tile's
// rules (sign, colour, balance, note, reference, actor), the line of the last tile,
// the header taken from the server's row over the page's own, a vendor order's
// number opened exactly as written, and the screen in both themes at two widths
// (pictures saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/state/seller_workspace.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/seller/operations/operations_texts.h"
#include "features/seller/operations/screens/movements_screen.h"
#include "features/seller/operations/state/stock_state.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "seller/sandbox_inventory.h"

#include <QColor>

namespace {
const char kMovementsSeller[] = "09120000002";
constexpr qint64 kMovementsRow = 5001;

QString movementsTr(const char *text)
{
    return QString::fromUtf8(text);
}

struct MovementsShop : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    MovementsShop() : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        Scope &s = seller->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        seller->signIn(QString::fromLatin1(kMovementsSeller), true);
    }
    SandboxJson &stock() { return SandboxInventory::of(server, kMovementsSeller); }
    void setMovements(const SandboxJson &list) { stock()["movements"][std::to_string(kMovementsRow)] = list; }
    Router *router() { return appRouterProvider(seller->scope()); }
    bool showScreen(QSize size = QSize(1280, 860))
    {
        return show(QByteArrayLiteral("MovementsScreen { anchors.fill: parent; stockRowId: 5001 }"), size);
    }
    // The tiles made, shown or not, by their index in the list.
    QQuickItem *tileAt(int index) const
    {
        for (QObject *o : seller->findAll(QStringLiteral("movementTile")))
            if (o->property("index").toInt() == index)
                return qobject_cast<QQuickItem *>(o);
        return nullptr;
    }
    static QQuickItem *inside(QQuickItem *tile, const QString &name)
    {
        return tile ? tile->findChild<QQuickItem *>(name) : nullptr;
    }
};

SandboxJson sampleMovement(qint64 quantity, qint64 balance)
{
    return {{"type", "adjustment"}, {"type_label", "اصلاح دستی"}, {"quantity", quantity}, {"balance", balance},
            {"created_at", "2026-12-01T08:30:00Z"}};
}
} // namespace

class TestMovementsScreen : public QObject {
    Q_OBJECT
private slots:
    void aTileFollowsItsMovement_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("orderNumber");
        QTest::addColumn<QString>("actor");
        const QString after = movementsTr(MovementsTexts::balanceAfter);
        const QString from = movementsTr(MovementsTexts::balanceFrom);
        const QString arrow = movementsTr(MovementsTexts::balanceArrow);
        const QString system = movementsTr(MovementsTexts::actorSystem);
        const QString minus(QChar(0x2212));
        QTest::newRow("in, balance after only, no user nor by")
            << QByteArray(R"({"id":1,"type":"purchase","type_label":"ورود","quantity":5,"balance":1205})")
            << "ورود" << Persian::ltr("+۵") << "in" << after + "۱٬۲۰۵" << "" << "" << "" << system;
        QTest::newRow("out with the balance before")
            << QByteArray(R"({"type_label":"فروش","quantity":-3,"balance_before":10,"balance":7,"by":"other"})")
            << "فروش" << Persian::ltr(minus + "۳") << "out" << from + "۱۰" + arrow + "۷" << "" << ""
            << "" << movementsTr(MovementsTexts::actorOther);
        QTest::newRow("none, a note equal to the title is not repeated")
            << QByteArray(R"({"type_label":"انبارگردانی","quantity":0,"balance":4,"note":"انبارگردانی","by":"seller"})")
            << "انبارگردانی" << Persian::ltr("۰") << "none" << after + "۴" << "" << "" << "" << movementsTr(MovementsTexts::actorShop);
        QTest::newRow("another note is shown, the user named")
            << QByteArray(R"({"type_label":"خسارت","quantity":-1,"balance":3,"note":"شکسته","user":{"name":"مینا"},"by":"system"})")
            << "خسارت" << Persian::ltr(minus + "۱") << "out" << after + "۳" << "شکسته" << "" << "" << "مینا";
        QTest::newRow("raw type without its label")
            << QByteArray(R"({"type":"transfer_in","quantity":2,"balance":2,"user":"x"})")
            << "transfer_in" << Persian::ltr("+۲") << "in" << after + "۲" << "" << "" << "" << system;
        QTest::newRow("neither type nor label")
            << QByteArray(R"({"quantity":1,"balance":1})") << "" << Persian::ltr("+۱") << "in" << after + "۱" << ""
            << "" << "" << system;
        QTest::newRow("vendor order without a label: # and the id, not tappable")
            << QByteArray(R"({"type_label":"فروش","quantity":-1,"balance":0,"reference":{"type":"vendor_order","id":7001}})")
            << "فروش" << Persian::ltr(minus + "۱") << "out" << after + "۰" << "" << "مرسوله #۷۰۰۱" << "" << system;
        QTest::newRow("vendor order with its number opens it")
            << QByteArray(R"({"type_label":"فروش","quantity":-1,"balance":0,"reference":{"type":"vendor_order","id":7,"label":"KLV-140312-0042-1"}})")
            << "فروش" << Persian::ltr(minus + "۱") << "out" << after + "۰" << ""
            << "مرسوله " + Persian::ltr("KLV-۱۴۰۳۱۲-۰۰۴۲-۱") << "KLV-140312-0042-1" << system;
        QTest::newRow("an order's label leads nowhere")
            << QByteArray(R"({"type_label":"فروش","quantity":-2,"balance":0,"reference":{"type":"order","id":3,"label":"A-1"}})")
            << "فروش" << Persian::ltr(minus + "۲") << "out" << after + "۰" << "" << "سفارش " + Persian::ltr("A-۱") << "" << system;
        QTest::newRow("unknown type, neither label nor id")
            << QByteArray(R"({"type_label":"x","quantity":1,"balance":1,"reference":{"type":"gift"}})")
            << "x" << Persian::ltr("+۱") << "in" << after + "۱" << "" << movementsTr(OperationsTexts::referenceOther)
            << "" << system;
        QTest::newRow("reference that is not an object")
            << QByteArray(R"({"type_label":"x","quantity":1,"balance":1,"reference":"order"})")
            << "x" << Persian::ltr("+۱") << "in" << after + "۱" << "" << "" << "" << system;
    }
    void aTileFollowsItsMovement()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(QString, tone);
        QFETCH(QString, balance);
        QFETCH(QString, note);
        QFETCH(QString, reference);
        QFETCH(QString, orderNumber);
        QFETCH(QString, actor);
        const auto parsed = Json::parse(json);
        QVERIFY(parsed);
        const QVariantMap row = MovementTileRules::row(StockMovement::fromJson(*parsed));
        QCOMPARE(row.value("title").toString(), title);
        QCOMPARE(row.value("amount").toString(), amount);
        QCOMPARE(row.value("tone").toString(), tone);
        QCOMPARE(row.value("balance").toString(), balance);
        QCOMPARE(row.value("note").toString(), note);
        QCOMPARE(row.value("reference").toString(), reference);
        QCOMPARE(row.value("orderNumber").toString(), orderNumber);
        QCOMPARE(row.value("actor").toString(), actor);
    }

    // The tiles in the server's order with their colours; only the last tile of the
    // last page has no line under its circle; the header is the server's row.
    void theScreenShowsTheHistory()
    {
        MovementsShop f;
        f.setMovements({sampleMovement(5, 9), sampleMovement(-3, 4), sampleMovement(0, 7)});
        QVERIFY(f.showScreen());
        QVERIFY(f.waitShown(QStringLiteral("movementTile"), 3));
        const QString minus(QChar(0x2212));
        QCOMPARE(f.texts(QStringLiteral("movementAmount")),
                 QStringList({Persian::ltr("+۵"), Persian::ltr(minus + "۳"), Persian::ltr("۰")}));
        QCOMPARE(f.item(QStringLiteral("movementAmount"), 0)->property("color").value<QColor>(), QColor("#047857"));
        QCOMPARE(f.item(QStringLiteral("movementAmount"), 1)->property("color").value<QColor>(), QColor("#E11D48"));
        QCOMPARE(f.shown(QStringLiteral("movementLine")).size(), 2);
        QVERIFY(!MovementsShop::inside(f.tileAt(2), QStringLiteral("movementLine"))->isVisible());

        auto controller = movementsProvider(f.seller->scope(), kMovementsRow);
        QVERIFY(controller->row());
        QCOMPARE(f.text(QStringLiteral("movementsRowTitle")), controller->row()->title());
        QCOMPARE(f.text(QStringLiteral("movementsRowQuantity")), Persian::formatNumber(controller->row()->quantity));
    }

    void theLastTileOfAPageWithMoreKeepsItsLine()
    {
        MovementsShop f;
        SandboxJson list = SandboxJson::array();
        for (int i = 0; i < 31; ++i)
            list.push_back(sampleMovement(1, 31 - i));
        f.setMovements(list);
        QVERIFY(f.showScreen());
        QVERIFY(f.waitShown(QStringLiteral("movementTile")));
        // The next page's answer is lost: the thirtieth tile stays the last one loaded.
        f.server.script("GET", QStringLiteral("/seller/inventory/%1/movements").arg(kMovementsRow),
                        SandboxResponse::dropped(), 10);
        auto *items = qobject_cast<QQuickItem *>(f.seller->find(QStringLiteral("pagedListItems")));
        QVERIFY(items);
        QVERIFY(CustomerTestScope::waitUntil([&] {
            items->setProperty("contentY", items->property("contentHeight").toReal() - items->height());
            return f.tileAt(29) != nullptr;
        }));
        QCOMPARE(movementsProvider(f.seller->scope(), kMovementsRow)->state().items.size(), 30);
        QCOMPARE(f.tileAt(29)->property("last").toBool(), false);
        QVERIFY(MovementsShop::inside(f.tileAt(29), QStringLiteral("movementLine"))->isVisible());
    }

    void aRowWithoutMovementsShowsItsHeaderAboveTheEmptyState()
    {
        MovementsShop f;
        f.setMovements(SandboxJson::array());
        QVERIFY(f.showScreen());
        QVERIFY(f.waitShown(QStringLiteral("movementsRowHeader")));
        QVERIFY(f.waitShown(QStringLiteral("emptyStateTitle")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), movementsTr(MovementsTexts::emptyTitle));
        QVERIFY(f.shown(QStringLiteral("movementTile")).isEmpty());
    }

    // A vendor order's number with a slash and a question mark reaches the order page
    // as written.
    void aVendorOrderReferenceOpensThatOrder()
    {
        MovementsShop f;
        SandboxJson m = sampleMovement(-1, 3);
        m["reference"] = {{"type", "vendor_order"}, {"id", 9}, {"label", "A/B?x"}};
        f.setMovements(SandboxJson::array({m}));
        QVERIFY(f.showScreen());
        QVERIFY(f.waitShown(QStringLiteral("movementOrderLink")));
        QVERIFY(f.shown(QStringLiteral("movementReference")).isEmpty());
        QVERIFY(f.click(QStringLiteral("movementOrderLink")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.router()->topPage().screen == u"VendorOrderDetailScreen"; }));
        QCOMPARE(f.router()->topPage().args.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("A/B?x"));
    }

    // The page's own row stands in until the server sends one, and only a stock row
    // is taken.
    void theHeaderFallsBackToTheRouteRowOnlyWhenItIsAStockRow()
    {
        MovementsShop f;
        f.server.script("GET", QStringLiteral("/seller/inventory/%1/movements").arg(kMovementsRow),
                        SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("x")), 4);
        StockRow routeRow;
        routeRow.id = kMovementsRow;
        routeRow.productName = QStringLiteral("قاب گوشی");
        routeRow.quantity = 12;
        StockMovementsElement element;
        element.setStockRow(QVariant::fromValue(routeRow));
        element.setRowId(kMovementsRow);
        element.attachToScope(&f.seller->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return element.model()->hasError(); }));
        QCOMPARE(element.header().value("title").toString(), routeRow.title());
        QCOMPARE(element.header().value("quantity").toString(), QStringLiteral("۱۲"));

        element.setStockRow(QVariant(QStringLiteral("قاب گوشی")));
        QVERIFY(element.header().isEmpty());
        QVERIFY(!element.stockRow().isValid());
    }

    void theRouteCarriesOnlyAStockRow()
    {
        StockRow row;
        row.id = kMovementsRow;
        const QString location = QStringLiteral("/s/inventory/5001/movements");
        const RouteMatch withRow = RouteTable().match(location, QVariant::fromValue(row));
        QVERIFY(withRow.found);
        const RoutePage page = withRow.pages.constLast().page;
        QCOMPARE(page.screen, QStringLiteral("MovementsScreen"));
        QCOMPARE(page.args.value(QStringLiteral("stockRowId")).toLongLong(), kMovementsRow);
        QCOMPARE(page.args.value(QStringLiteral("stockRow")).value<StockRow>().id, kMovementsRow);
        const RouteMatch withText = RouteTable().match(location, QVariant(QStringLiteral("row")));
        QVERIFY(!withText.pages.constLast().page.args.contains(QStringLiteral("stockRow")));
    }

    // The keyboard of the shared parts, checked once: the list scrolls by keys, Tab
    // reaches the order link, Esc leaves the page.
    void theKeyboardScrollsReachesAndLeaves()
    {
        MovementsShop f;
        QVERIFY(f.seller->show("RouterView { anchors.fill: parent }", QSize(1280, 860)));
        sellerWorkspaceProvider(f.seller->scope())->enter();
        QVERIFY(f.waitShown(QStringLiteral("sellerShell")));
        const QString before = f.router()->location();
        f.router()->push(QStringLiteral("/s/inventory/5001/movements"));
        QVERIFY(f.waitShown(QStringLiteral("movementTile"), 3));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QQuickWindow *window = f.seller->window();
        auto *items = qobject_cast<QQuickItem *>(f.seller->find(QStringLiteral("pagedListItems")));
        QVERIFY(items);
        const qreal top = items->property("contentY").toReal();
        items->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_PageDown);
        QVERIFY(CustomerTestScope::waitUntil([&] { return items->property("contentY").toReal() > top + 100; }));
        QTest::keyClick(window, Qt::Key_Home);
        QVERIFY(CustomerTestScope::waitUntil([&] { return items->property("contentY").toReal() <= top + 1; }));
        bool reached = false;
        for (int i = 0; i < 30 && !reached; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focus = window->activeFocusItem();
            for (QQuickItem *up = focus; up && !reached; up = up->parentItem())
                reached = up->objectName() == u"movementOrderLink";
        }
        QVERIFY(reached);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.router()->location() == before; }));
    }

    // Keyboard: the list scrolls by keys and Esc leaves the page (the shared parts'
    // own behaviour, checked here once); pictures in both themes at two widths.
    void theScreenInBothThemesAndWidths()
    {
        MovementsShop f;
        QVERIFY(f.showScreen());
        QVERIFY(f.waitShown(QStringLiteral("movementTile"), 3));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        f.seller->screenshotThemes(QStringLiteral("movements-1280"));
        f.seller->window()->resize(800, 860);
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        f.seller->screenshotThemes(QStringLiteral("movements-800"));
        QVERIFY(f.seller->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestMovementsScreen)
#include "test_movements_screen.moc"
