// The shop's orders against the substitute server, signed in as the sample seller:
// the tab lists with their filter and counts, the search run from its button (by
// pointer or keyboard) or by Enter, the order actions (one shipment for a
// retried ship, one action at a time, the open tabs reloaded), the screens offscreen
// with the actions each flag set offers, the ship and reject sheets, the deadline
// chip on the virtual clock, and the code scanner's decoder with generated pictures
// (pictures of the orders tab, an order and the ship sheet in both themes when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "core/api/api_client.h"
#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/utils/server_clock.h"
#include "core/widgets/toast.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "features/seller/orders/vendor_order_texts.h"
#include "features/seller/shell/seller_texts.h"
#include "features/seller/orders/vendor_orders_elements.h"
#include "features/seller/state/vendor_orders_state.h"
#include "features/seller/widgets/barcode_scanner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

using namespace std::chrono_literals;

namespace {
// The two sample orders that most cases act on. The QML bodies passed to show() spell the same
// numbers out as literals, so a change here has to be made in those strings as well.
const QString kNew = QStringLiteral("KLV-140312-0042-1");        // awaiting acceptance
const QString kProcessing = QStringLiteral("KLV-140311-0107-1"); // may be shipped

// The fixture a case builds for itself: a sandbox server and a signed-in session on it, with the
// screen helpers of ScreenDriver. The server is declared before the session, so the session is
// destroyed first, while the server it was given still exists.
struct Shop : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    // The base class is constructed before the members, so at this point seller is only a name to
    // bind to, not yet a pointer to read. The body then keeps a fixed order: routes, listening,
    // session, clock connection, sign-in.
    Shop() : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        // qFatal ends the whole run. A QVERIFY would only return from the constructor, and the
        // case would go on with a null session.
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        // Deadlines count on the server's clock, as in the application.
        QObject::connect(&seller->api(), &ApiClient::serverTimeReceived, serverClockProvider(seller->scope()),
                         &ServerClock::sync);
        // Signing in comes after the connection above, so a server time that arrives with the
        // sign-in answers already reaches the clock.
        seller->signIn(QStringLiteral("09120000002"), true);
    }
    Scope &scope() { return seller->scope(); }

    // Starts a list and waits for its first answer. A failing QVERIFY leaves only this helper: the
    // failure is recorded, but the calling case runs on with whatever the list then holds.
    void loaded(const std::shared_ptr<VendorOrdersController> &list)
    {
        // The wait below looks at the loading flag alone, so it relies on start() having raised
        // that flag by the time it returns.
        list->start();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !list->state().loading; }));
        QVERIFY(!list->state().error);
    }
    // There is no start() here, unlike for the lists: an order's controller is expected to be
    // loading once its provider has handed it out. The second check matters because the cases
    // dereference value() straight afterwards.
    void settled(const std::shared_ptr<VendorOrderDetailController> &holder)
    {
        QVERIFY(CustomerTestScope::waitUntil([&] { return !holder->state().loading(); }));
        QVERIFY(holder->value());
    }
    QList<SandboxRequest> requests(const QByteArray &method, const QString &path)
    {
        return server.requestsTo(method, path);
    }
    // The parameters come out sorted by name, so an expected text such as "page=1&status=new"
    // holds whatever order the client added them in.
    QString query(const SandboxRequest &r) { return r.sortedQuery(); }
    // Asks the server's own state how often an order was shipped, not what the client believes.
    // That difference is what the lost-answer cases measure. An order with no whole number on
    // record counts as 0.
    int shipments(const QString &number)
    {
        const SandboxJson &made = server.state()["seller"]["shipments"][number.toStdString()];
        return made.is_number_integer() ? made.get<int>() : 0;
    }

    // --- screens ---
    bool show(const QByteArray &body, QSize size = QSize(1280, 860)) { return ScreenDriver::show(body, size); }
    // The entries of the order page's menu: the rows of the open options sheet, with
    // the labels the page offered.
    QStringList options()
    {
        // The rows are named option0, option1 and so on without gaps, so the first name that is
        // not visible ends the count. The sheet has to be open already, otherwise the count is 0.
        int rows = 0;
        while (visible(QStringLiteral("option") + QString::number(rows)))
            ++rows;
        QStringList out;
        // The labels are read from the page's property and not from the rows on screen. The sheet
        // itself is checked by its number of rows.
        const QVariantList offered = property(QStringLiteral("vendorOrderDetailScreen"), "menuOptions").toList();
        for (const QVariant &entry : offered)
            out << entry.toMap().value(QStringLiteral("label")).toString();
        // When rows and labels disagree, the result is one entry such as "rows: 3". No expected
        // menu has that text, so the caller's comparison fails and its message shows the count
        // that was found.
        return rows == out.size() ? out : QStringList({QStringLiteral("rows: %1").arg(rows)});
    }
    // The cast is unchecked and holds because the test scope runs on the fake platform. The fake
    // keeps the addresses it was asked to open in launched, which the cases read.
    FakeUrlLauncherService *launcher()
    {
        return static_cast<FakeUrlLauncherService *>(scope().platform()->urlLauncher());
    }
};

// Draws a code as a reader would meet it. The margin asks the writer for a light quiet zone around
// the bars, which separates the code from the grey that is laid around it further down.
QImage pictureOf(ZXing::BarcodeFormat format, const std::string &text, int width, int height)
{
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(text, width, height);
    // The matrix is measured after encoding instead of trusting the width and height asked for,
    // since the writer may return another size. A set cell is dark, a clear one light.
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // As a camera frame would be: larger, on a grey desk.
    QImage frame(image.width() + 160, image.height() + 120, QImage::Format_RGB32);
    frame.fill(QColor("#9CA3AF"));
    // The shift of 80 and 60 is half of what was added to each side, so the code sits in the
    // middle. A 300 by 300 picture becomes a 460 by 420 frame with grey on all four sides.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            frame.setPixel(x + 80, y + 60, image.pixel(x, y));
    return frame;
}
} // namespace

// Cases that need the server or a screen each build their own Shop, so orders, recorded requests
// and filters start fresh and no case depends on another having run. The decoder and scan outcome
// cases need no Shop. A slot ending in _data fills the table for the slot of the same name, which
// then runs once per row.
class TestVendorOrders : public QObject {
    Q_OBJECT
    // Presses Tab until the condition holds (false after a full round of the page).
    static bool keyTo(QQuickWindow *window, const std::function<bool()> &reached)
    {
        // The condition is tested before each press, so focus that is already in place costs no
        // Tab. The check after the loop covers the eightieth and last press.
        for (int press = 0; press < 80; ++press) {
            if (reached())
                return true;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return reached();
    }
    // Pictures in both themes at 1280 and 800 wide, when pictures are wanted.
    static void shootWidths(Shop &f, const QString &name)
    {
        // Leaving here skips the resizing too, so a run without pictures keeps the window at the
        // size the case gave it.
        if (!Screenshots::wanted())
            return;
        // Each width gets its own picture name, for instance "seller-orders-search-1280" and
        // "seller-orders-search-800". Waiting for rest before the picture keeps a half-finished
        // layout or animation out of it.
        for (int width : {1280, 800}) {
            f.seller->window()->setWidth(width);
            CustomerTestScope::waitForRest(f.seller->window());
            f.seller->screenshotThemes(name + QLatin1Char('-') + QString::number(width));
        }
        // Back to the default width, since callers go on pressing keys in the same window
        // afterwards.
        f.seller->window()->setWidth(1280);
        CustomerTestScope::waitForRest(f.seller->window());
    }

private slots:
    // Follows one filter and one set of counts that all the tab lists share. The case runs in a
    // chain: each step starts from the filter state the step before it left.
    void tabListsFollowTheFilterAndBringTheCounts()
    {
        Shop f;
        auto fresh = vendorOrdersProvider(f.scope(), QStringLiteral("new"));
        f.loaded(fresh);
        QCOMPARE(fresh->state().items.size(), 2);
        QCOMPARE(f.query(f.requests("GET", QStringLiteral("/seller/vendor-orders")).last()), QStringLiteral("page=1&status=new"));
        VendorOrderCountsController *counts = vendorOrderCountsProvider(f.scope());
        // Only the new tab has been loaded so far, yet the other tabs' counts are known. They
        // arrive with a list's answer, so one loaded tab is enough to fill the whole tab bar.
        QCOMPARE(counts->count(QStringLiteral("new")), 2);
        QCOMPARE(counts->count(QStringLiteral("processing")), 3);
        QCOMPARE(counts->count(QStringLiteral("archived")), 1);

        // A search reaches every live tab and starts it again from its first page.
        VendorOrderFilterController *filter = vendorOrderFilterProvider(f.scope());
        f.server.clearRequests();
        // The spaces around the name must not reach the server: the request checked below carries
        // the bare word.
        filter->setQuery(QStringLiteral("  مریم  "));
        // Both conditions are needed. The loading flag alone could be seen down before the new
        // search has begun, while the number of rows goes from 2 to 1 only when its answer is in.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !fresh->state().loading && fresh->state().items.size() == 1; }));
        QCOMPARE(f.query(f.requests("GET", QStringLiteral("/seller/vendor-orders")).last()),
                 QStringLiteral("page=1&q=مریم&status=new"));
        // The counts follow the search as well: no processing order matches this name, so that
        // tab's count drops from 3 to 0 although its list was never opened.
        QCOMPARE(counts->count(QStringLiteral("processing")), 0);

        // Late only, with the search cleared: "late" is sent as 1, "q" not at all.
        filter->setQuery(QString());
        filter->toggleLate();
        // This list is created after the filter changed, so its very first request already has to
        // carry the late flag. Of the three processing orders one is late.
        auto processing = vendorOrdersProvider(f.scope(), QStringLiteral("processing"));
        f.loaded(processing);
        QCOMPARE(processing->state().items.size(), 1);
        QVERIFY(processing->state().items.first().isLate);
        // (The new orders' tab, live too, reloads at the same time: read this tab's own request.)
        QString processingQuery;
        for (const SandboxRequest &r : f.requests("GET", QStringLiteral("/seller/vendor-orders")))
            if (r.query.queryItemValue(QStringLiteral("status")) == QLatin1String("processing"))
                processingQuery = f.query(r);
        // The whole query is compared, which also proves that the cleared search leaves no empty
        // "q=" behind.
        QCOMPARE(processingQuery, QStringLiteral("late=1&page=1&status=processing"));
        filter->toggleLate();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !processing->state().loading && processing->state().items.size() == 3; }));
        // With the flag off, the parameter is left out instead of being sent as 0. Which tab sent
        // the last request makes no difference here, since neither may carry it.
        QCOMPARE(f.query(f.requests("GET", QStringLiteral("/seller/vendor-orders")).last()).contains(QStringLiteral("late")), false);

        // An answer without counts leaves the last counts.
        f.server.script("GET", QStringLiteral("/seller/vendor-orders"), SandboxResponse::envelope(SandboxJson::array()));
        awaitTask(fresh->refresh());
        // The scripted answer was a bare empty list. The 3 comes from the answers to the filter
        // change before it, so counts that are missing are not read as zeros.
        QCOMPARE(counts->count(QStringLiteral("processing")), 3);
    }

    // Accepting moves one order between two open tabs: new goes from 2 rows to 1, processing from
    // 3 to 4.
    void anActionReloadsTheOpenTabsOnly()
    {
        Shop f;
        auto fresh = vendorOrdersProvider(f.scope(), QStringLiteral("new"));
        auto processing = vendorOrdersProvider(f.scope(), QStringLiteral("processing"));
        f.loaded(fresh);
        f.loaded(processing);
        auto order = vendorOrderDetailProvider(f.scope(), kNew);
        f.settled(order);
        // The first loads are dropped from the record, so the requests counted below are the
        // reloads alone.
        f.server.clearRequests();

        // The answer to the action updates the order itself, so the two checks that follow need no
        // reload of the order. The lists are a separate matter and are waited for afterwards.
        awaitTask(order->accept());
        QCOMPARE(order->value()->status, QStringLiteral("processing"));
        QVERIFY(order->value()->actions.ship);
        QVERIFY(CustomerTestScope::waitUntil([&] {
            // A reload keeps the rows on show until its answer lands: wait for both answers.
            return f.requests("GET", QStringLiteral("/seller/vendor-orders")).size() == 2 && !fresh->state().loading
                && !processing->state().loading && processing->state().items.size() == 4
                && fresh->state().items.size() == 1;
        }));
        QStringList tabs;
        for (const SandboxRequest &r : f.requests("GET", QStringLiteral("/seller/vendor-orders")))
            tabs << r.queryValue(QStringLiteral("status"));
        // The list is compared as a whole, order included. Exactly two entries show that the tabs
        // nobody opened, such as shipped or archived, asked for nothing.
        QCOMPARE(tabs, QStringList({QStringLiteral("new"), QStringLiteral("processing")}));
        QCOMPARE(fresh->state().items.size(), 1);
        QCOMPARE(vendorOrderCountsProvider(f.scope())->count(QStringLiteral("new")), 1);

        // A refusal reaches the caller and leaves the order as it was.
        f.server.script("POST", QStringLiteral("/seller/vendor-orders/") + kNew + QStringLiteral("/deliver"),
                        SandboxResponse::error(409, QStringLiteral("not_allowed"), QStringLiteral("این کار برای این مرسوله ممکن نیست.")));
        // The refusal is scripted, so the sample routes never see this call. What counts is that
        // the failure comes out of the task with the server's own code.
        QCOMPARE(failureCodeOf(order->deliver()), QStringLiteral("not_allowed"));
        QCOMPARE(order->value()->status, QStringLiteral("processing"));
        // A failed action has to lower the acting flag too. If it stayed up, the order would
        // ignore each later action.
        QVERIFY(!order->acting());
    }

    // The server ships the order but the client never hears of it. The repeated attempts have to
    // carry the same idempotency key, so that the server can tell a repeat from a second parcel.
    void aShipmentWhoseAnswerIsLostIsShippedOnce()
    {
        Shop f;
        auto order = vendorOrderDetailProvider(f.scope(), kProcessing);
        f.settled(order);
        QCOMPARE(order->value()->carriers.size(), 4); // from the answer's meta
        const QString path = QStringLiteral("/seller/vendor-orders/") + kProcessing + QStringLiteral("/ship");
        // Qt sends a request again by itself when its connection drops: both answers are lost.
        f.server.state()["seller"]["drop_ship_answers"] = 2;
        // For the caller a lost answer is only a network failure. It cannot tell whether the order
        // was shipped, so the status checked below stays at processing although the server's
        // record says 1.
        QCOMPARE(failureCodeOf(order->ship(QStringLiteral("post"), QStringLiteral("2356"), QString(), QString())),
                 QStringLiteral("network"));
        QCOMPARE(f.shipments(kProcessing), 1); // the server did ship it
        QCOMPARE(order->value()->status, QStringLiteral("processing"));

        // The seller tries again with the same input until an answer arrives: the same
        // attempt every time, no second shipment.
        for (int attempt = 0; attempt < 3 && order->value()->status != u"shipped"; ++attempt)
            failureCodeOf(order->ship(QStringLiteral("post"), QStringLiteral("2356"), QString(), QString()));
        QCOMPARE(f.shipments(kProcessing), 1);
        QCOMPARE(order->value()->status, QStringLiteral("shipped"));
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : f.requests("POST", path))
            keys.insert(r.header("Idempotency-Key"));
        // At least two, not an exact number: how many requests arrive depends on how often Qt
        // repeats one by itself. The number of different keys must be 1 however many there were.
        QVERIFY(f.requests("POST", path).size() >= 2);
        QCOMPARE(keys.size(), 1);
        QVERIFY(!keys.begin()->isEmpty());
        // The two empty arguments are left out of the body instead of being sent as empty texts.
        QCOMPARE(f.requests("POST", path).last().json(), JsonValue({{"carrier", "post"}, {"tracking_code", "2356"}}));
        // The answer names no carriers: the ones shown before stay for the next sheet.
        QCOMPARE(order->value()->carriers.size(), 4);
    }

    // The counterpart of the case above: when a retry must not count as the same attempt. The
    // requests arrive as the refused one, then the one or two sends of "111", then "222", and
    // neighbouring attempts must differ in their key.
    void aRefusedOrChangedShipmentTakesANewKey()
    {
        Shop f;
        auto order = vendorOrderDetailProvider(f.scope(), kProcessing);
        f.settled(order);
        const QString path = QStringLiteral("/seller/vendor-orders/") + kProcessing + QStringLiteral("/ship");
        // A refusal is a definite answer.
        QCOMPARE(failureCodeOf(order->ship(QStringLiteral("post"), QString(), QString(), QString())),
                 QStringLiteral("validation_failed"));
        // A lost answer followed by another tracking code is another attempt.
        f.server.script("POST", path, SandboxResponse::dropped(), 2);
        // The answer is dropped twice because Qt may send the request again by itself, and the
        // second send must be lost as well for the failure to reach the caller.
        QCOMPARE(failureCodeOf(order->ship(QStringLiteral("post"), QStringLiteral("111"), QString(), QString())),
                 QStringLiteral("network"));
        // If Qt did not repeat the request, one scripted drop is still waiting. Without this line
        // it would swallow the next shipment.
        f.server.clearScripts();
        awaitTask(order->ship(QStringLiteral("post"), QStringLiteral("222"), QStringLiteral("https://t.ir/222"), QString()));
        const QList<SandboxRequest> posts = f.requests("POST", path);
        // Index 1 is the first send of "111" and last() is "222". The number of requests between
        // them is left open, as it depends on Qt's own repeats.
        QVERIFY(posts.first().header("Idempotency-Key") != posts.at(1).header("Idempotency-Key"));
        QVERIFY(posts.at(1).header("Idempotency-Key") != posts.last().header("Idempotency-Key"));
        // Only "222" became a shipment. The refused request made none, and the dropped ones were
        // answered by the script before the sample routes could ship anything.
        QCOMPARE(f.shipments(kProcessing), 1);
    }

    void oneActionAtATime()
    {
        Shop f;
        auto order = vendorOrderDetailProvider(f.scope(), kNew);
        f.settled(order);
        const QString path = QStringLiteral("/seller/vendor-orders/") + kNew + QStringLiteral("/accept");
        f.server.script("POST", path, SandboxResponse::fromRoutes().held());
        // The task is kept and not awaited here. Its answer is held back by the server, so
        // awaiting it before releaseAll() would never end.
        QCoro::Task<void> first = order->accept();
        // Waiting until the server holds the request makes sure that the first action is really
        // under way before the others are tried.
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(order->acting());
        // A second press while the first is on its way sends nothing.
        awaitTask(order->reject(QStringLiteral("damaged"), QString()));
        // Both calls finish although the server is still holding an answer, which is only possible
        // because they send nothing. Accepting again is ignored just as rejecting is.
        awaitTask(order->accept());
        f.server.releaseAll();
        awaitTask(std::move(first));
        // Counted after the release, so a second press that was merely queued behind the first
        // would show up here.
        QCOMPARE(f.requests("POST", path).size(), 1);
        QVERIFY(f.requests("POST", QStringLiteral("/seller/vendor-orders/") + kNew + QStringLiteral("/reject")).isEmpty());
        QCOMPARE(order->value()->status, QStringLiteral("processing"));
    }

    // The table separates two kinds of flag. The bar buttons and the archive entries need a true
    // value, while the packing slip and the invoice are offered unless their flag is there and
    // false. So "none" and "empty" both give no button and both papers.
    void actionsOfferedPerFlagSet_data()
    {
        QTest::addColumn<QString>("actions"); // the order's "actions" JSON, or "" for none
        QTest::addColumn<QString>("buttons"); // bar buttons shown, in order
        QTest::addColumn<QString>("menu");    // menu entries, in order
        // The expected labels are taken from the application's own texts, so a change of wording
        // does not break the table.
        const QString slip = VendorOrderTexts::packingSlip();
        const QString invoice = VendorOrderTexts::invoice();
        QTest::newRow("none") << "" << "" << slip + "," + invoice;
        QTest::newRow("empty") << "{}" << "" << slip + "," + invoice;
        QTest::newRow("new order") << R"({"accept": true, "reject": true})" << "reject,accept" << slip + "," + invoice;
        // Flags count as true in several spellings: true, the number 1 and the text "1" all appear
        // in these rows.
        QTest::newRow("processing") << R"({"ship": true, "reject": "1"})" << "reject,ship" << slip + "," + invoice;
        QTest::newRow("shipped") << R"({"deliver": 1, "invoice": false})" << "deliver" << slip;
        // Archiving belongs to the menu, so a delivered order has no bar button at all, and the
        // entry comes after the papers.
        QTest::newRow("delivered") << R"({"archive": true, "packing_slip": false})" << "" << invoice + "," + VendorOrderTexts::archive();
        QTest::newRow("archived") << R"({"unarchive": true})" << "" << slip + "," + invoice + "," + VendorOrderTexts::unarchive();
        // The JSON names accept before reject, but the expected buttons begin with reject: the
        // column follows the order in which the case below looks for them.
        QTest::newRow("everything") << R"({"accept": 1, "reject": 1, "ship": 1, "deliver": 1})" << "reject,accept,ship,deliver"
                                    << slip + "," + invoice;
    }
    void actionsOfferedPerFlagSet()
    {
        QFETCH(QString, actions);
        QFETCH(QString, buttons);
        QFETCH(QString, menu);
        Shop f;
        // A bare order with few fields: the page has to cope with the rest missing. Without the
        // "actions" key the first row tests an order that says nothing about them.
        SandboxJson order = {{"number", "T-1"}, {"status", "processing"}, {"is_paid", true}};
        if (!actions.isEmpty())
            order["actions"] = SandboxJson::parse(actions.toStdString());
        // The same answer is scripted five times, so a page that asks for the order more than once
        // still gets this flag set and does not fall through to the sample routes.
        f.server.script("GET", QStringLiteral("/seller/vendor-orders/T-1"), SandboxResponse::envelope(order), 5);
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"T-1\" }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderMenu")));
        // A missing button cannot be waited for, so the page gets a moment to finish before the
        // looking starts.
        CustomerTestScope::settle(100);
        QStringList shown;
        // Names are collected in the order of this list, not by their place on the screen. The
        // buttons column of the table has to use the same order.
        const QList<QPair<QString, QString>> bar = {{QStringLiteral("reject"), QStringLiteral("vendorOrderReject")},
                                                     {QStringLiteral("accept"), QStringLiteral("vendorOrderAccept")},
                                                     {QStringLiteral("ship"), QStringLiteral("vendorOrderShip")},
                                                     {QStringLiteral("deliver"), QStringLiteral("vendorOrderDeliver")}};
        for (const auto &button : bar)
            if (f.visible(button.second))
                shown << button.first;
        QCOMPARE(shown.join(QLatin1Char(',')), buttons);
        // With no button to offer, the bar itself goes too, instead of standing there empty.
        QCOMPARE(f.visible(QStringLiteral("vendorOrderActionBar")), !buttons.isEmpty());
        f.click(QStringLiteral("vendorOrderMenu"));
        QVERIFY(f.waitShown(QStringLiteral("option0")));
        QCOMPARE(f.options().join(QLatin1Char(',')), menu);
    }

    void rejectingNeedsAReasonForOther()
    {
        Shop f;
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140312-0042-1\" }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderReject")));
        f.click(QStringLiteral("vendorOrderReject"));
        QVERIFY(f.waitShown(QStringLiteral("rejectSubmit")));
        QCOMPARE(f.shown(QStringLiteral("rejectReason")).size(), 5);
        f.click(QStringLiteral("rejectReason"), 4); // "other"
        // A note of spaces counts as no note. The page refuses it itself, which the missing
        // request below confirms.
        f.set(QStringLiteral("rejectNote"), "text", QStringLiteral("   "));
        f.click(QStringLiteral("rejectSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::otherNeedsNote(); }));
        const QString path = QStringLiteral("/seller/vendor-orders/") + kNew + QStringLiteral("/reject");
        QVERIFY(f.requests("POST", path).isEmpty());

        // The spaces at both ends are cut off before sending: the body compared below holds the
        // bare sentence.
        f.set(QStringLiteral("rejectNote"), "text", QStringLiteral("  این کالا دیگر تولید نمی‌شود. "));
        f.click(QStringLiteral("rejectSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::rejected(); }));
        QCOMPARE(f.requests("POST", path).first().json(),
                 JsonValue({{"reason", "other"}, {"note", "این کالا دیگر تولید نمی‌شود."}}));
        // The rejected order offers no action any more, and the page is usable again.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("vendorOrderActionBar")); }));
        QVERIFY(!f.property("vendorOrderDetailScreen", "busy").toBool());
    }

    // The reasons are one group for the arrows: Tab reaches the chosen one, Down (and
    // Left, right to left) chooses the next, Up the one before, and the edges hold;
    // the reason chosen so is the one sent.
    void theRejectReasonsMoveWithTheArrows()
    {
        Shop f;
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140312-0042-1\" }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderReject")));
        f.click(QStringLiteral("vendorOrderReject"));
        QVERIFY(f.waitShown(QStringLiteral("rejectSubmit")));
        // The sheet has to come to rest first, so that the Tab presses meet it fully open.
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QQuickWindow *window = f.seller->window();
        auto chosen = [&] { return f.property(QStringLiteral("rejectSheet"), "selected").toString(); };
        // The reason that holds the focus, by its place in the list.
        auto focused = [&] {
            // The result is -1 while the focus is anywhere else, which is what the search by Tab
            // below relies on.
            const QList<QQuickItem *> reasons = f.shown(QStringLiteral("rejectReason"));
            return int(reasons.indexOf(window->activeFocusItem()));
        };
        QVERIFY(keyTo(window, [&] { return focused() >= 0; }));
        // Tab lands on the first reason because that one is chosen when the sheet opens.
        QCOMPARE(focused(), 0);
        QCOMPARE(chosen(), QStringLiteral("out_of_stock"));

        // Starting from out_of_stock at index 0, the moves lead to 1, 2, 3 and 4, stay at 4 when
        // Down is pressed at the end, then go back to 3 and 2. Right means back here, because the
        // page runs right to left.
        const QList<QPair<int, QString>> moves = {{Qt::Key_Down, "damaged"},   {Qt::Key_Left, "price_error"},
                                                   {Qt::Key_Down, "cannot_ship"}, {Qt::Key_Down, "other"},
                                                   {Qt::Key_Down, "other"},       {Qt::Key_Up, "cannot_ship"},
                                                   {Qt::Key_Right, "price_error"}};
        for (const auto &[key, reason] : moves) {
            QTest::keyClick(window, Qt::Key(key));
            QCOMPARE(chosen(), reason);
            // Focus and choice have to move together: the reason that now holds the focus must
            // also be the checked one.
            QCOMPARE(f.shown(QStringLiteral("rejectReason")).at(focused())->property("checked").toBool(), true);
        }
        // Only the direct children of the focused reason are searched, so a ring belonging to
        // another control cannot pass for this one.
        QQuickItem *ring = nullptr;
        for (QQuickItem *child : window->activeFocusItem()->childItems())
            if (child->objectName() == u"focusRing" && child->isVisible())
                ring = child;
        QVERIFY2(ring, "the focused reason shows no focus ring");
        shootWidths(f, QStringLiteral("seller-reject-reasons-keyboard"));

        // On to the send button by Tab; Enter sends the reason chosen by the arrows.
        QVERIFY(keyTo(window, [&] { return window->activeFocusItem() == f.shown(QStringLiteral("rejectSubmit")).value(0); }));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::rejected(); }));
        const QString path = QStringLiteral("/seller/vendor-orders/") + kNew + QStringLiteral("/reject");
        // price_error is where the seven moves ended. As it differs from the reason chosen at the
        // start, it shows that the arrows decided what was sent.
        QCOMPARE(f.requests("POST", path).first().json()["reason"], JsonValue("price_error"));
    }

    // A packing slip printed without a mouse: Tab to the page's menu, Enter, Enter on the
    // slip (the first row holds the focus), then Tab to the preview's print button, Enter.
    void aPackingSlipIsPrintedByKeyboard()
    {
        Shop f;
        // The preview is shown by a host of its own, not by the order screen, so the body places
        // both in the window.
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140311-0107-1\" }\n"
                       "PdfPreviewHost { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderMenu")));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QQuickWindow *window = f.seller->window();
        // The item with the focus may be an inner part of a control, so the search climbs through
        // its parents until it meets an item of the wanted name.
        auto focusIn = [&](const QString &name) {
            const QList<QQuickItem *> items = f.shown(name);
            for (QQuickItem *it = window->activeFocusItem(); it; it = it->parentItem())
                if (items.contains(it))
                    return true;
            return false;
        };
        QVERIFY(keyTo(window, [&] { return focusIn(QStringLiteral("vendorOrderMenu")); }));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("option0")));
        QCOMPARE(f.options().value(0), VendorOrderTexts::packingSlip());
        // Enter goes to whatever holds the focus. Pressing it before the focus has moved into the
        // sheet would not choose the packing slip.
        QVERIFY(CustomerTestScope::waitUntil([&] { return focusIn(QStringLiteral("option0")); }));
        shootWidths(f, QStringLiteral("seller-order-menu-keyboard"));
        QTest::keyClick(window, Qt::Key_Return);
        // A longer limit than elsewhere, since the document has to be made before its preview can
        // offer the print button.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("pdfPrint")); }, 10000));
        QVERIFY(CustomerTestScope::waitForRest(window));
        QVERIFY(keyTo(window, [&] { return focusIn(QStringLiteral("pdfPrint")); }));
        QTest::keyClick(window, Qt::Key_Return);
        // As with the launcher, the cast relies on the fake platform. The first part of a printed
        // entry is its name, which tells the packing slip from an invoice.
        auto *printer = static_cast<FakePrintingService *>(f.scope().platform()->printing());
        QVERIFY(CustomerTestScope::waitUntil([&] { return printer->printed.size() == 1; }));
        QVERIFY(printer->printed.first().first.contains(QStringLiteral("packing-slip")));
    }

    void shippingFromTheSheet()
    {
        Shop f;
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140311-0107-1\" }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderShip")));
        // Reads as "if the card is there, so is the method": an order without the card passes, a
        // card without its method line fails.
        QVERIFY(!f.visible(QStringLiteral("vendorOrderShippingCard")) || f.visible(QStringLiteral("vendorOrderShippingMethod")));
        f.seller->screenshotThemes(QStringLiteral("seller-order-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-order-800"));
        // The clicks that follow belong to the wide layout, so the window goes back to 1280 and
        // gets time to settle after the narrow picture.
        f.seller->window()->resize(1280, 860);
        CustomerTestScope::settle(200);

        // Copy and call on the customer card; the call goes to the system with Latin digits.
        f.click(QStringLiteral("vendorOrderCall"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.launcher()->launched.isEmpty(); }));
        QCOMPARE(f.launcher()->launched.last(), QUrl(QStringLiteral("tel:09127654321")));

        f.click(QStringLiteral("vendorOrderShip"));
        QVERIFY(f.waitShown(QStringLiteral("shipSubmit")));
        // The sheet opens with the post already chosen. The steps below never pick a carrier and
        // depend on this.
        QCOMPARE(f.property("shipSheet", "selectedCode").toString(), QStringLiteral("post"));
        f.seller->screenshotThemes(QStringLiteral("seller-ship-sheet-1280"));
        f.seller->window()->resize(800, 860);
        CustomerTestScope::settle(300);
        f.seller->screenshotThemes(QStringLiteral("seller-ship-sheet-800"));
        f.seller->window()->resize(1280, 860);
        CustomerTestScope::settle(300);

        // The post needs a tracking code: the error stands under the field, nothing is sent.
        f.click(QStringLiteral("shipSubmit"));
        // This message is awaited at the field and not as a toast, unlike the refused link further
        // down.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return f.property("shipTrackingCode", "errorText").toString() == VendorOrderTexts::trackingRequired();
        }));
        const QString path = QStringLiteral("/seller/vendor-orders/") + kProcessing + QStringLiteral("/ship");
        QVERIFY(f.requests("POST", path).isEmpty());
        // A link that is not a web address is refused with a warning.
        f.set(QStringLiteral("shipTrackingCode"), "text", QStringLiteral("۲۳۵۶۸۰"));
        // Filling the field clears the error at once, without another press of the send button.
        QCOMPARE(f.property("shipTrackingCode", "errorText").toString(), QString());
        f.set(QStringLiteral("shipTrackingLink"), "text", QStringLiteral("tracking.post.ir"));
        f.click(QStringLiteral("shipSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::linkScheme(); }));
        QVERIFY(f.requests("POST", path).isEmpty());
        // The link is optional: emptied, it no longer stops the shipment, and it is left out of
        // the body that is sent.
        f.set(QStringLiteral("shipTrackingLink"), "text", QString());
        f.click(QStringLiteral("shipSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::shipped(); }));
        // The code was entered in Persian digits and leaves in Latin ones: ۲۳۵۶۸۰ becomes 235680.
        // As the first request on record it also shows that the two refused tries sent nothing.
        QCOMPARE(f.requests("POST", path).first().json(), JsonValue({{"carrier", "post"}, {"tracking_code", "235680"}}));
        QVERIFY(!f.requests("POST", path).first().header("Idempotency-Key").isEmpty());
        // The shipped order shows how it travels and offers "delivered" next.
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderTrackingCode")));
        QVERIFY(f.visible(QStringLiteral("vendorOrderDeliver")));
        QVERIFY(!f.visible(QStringLiteral("vendorOrderShip")));
    }

    // After accepting, shipping and rejecting, the toast stands above the page's action
    // bar for as long as the order offers one, and nothing is logged on the way.
    void toastsStandAboveTheActionBar()
    {
        Shop f;
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140312-0042-1\" }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderAccept")));
        // The toast on show, and how far its bottom edge stands above the action bar's top.
        auto clearance = [&]() -> qreal {
            auto *toast = qobject_cast<QObject *>(f.seller->find(QStringLiteral("toastBar")));
            QQuickItem *bar = f.shown(QStringLiteral("vendorOrderActionBar")).value(0);
            // Without an open toast or a visible bar there is no distance to measure. The result
            // of -1000 then fails the "at least 8" checks instead of passing by accident.
            if (!toast || !bar || !toast->property("opened").toBool())
                return -1000;
            const qreal bottom = toast->property("y").toReal() + toast->property("height").toReal();
            // The bar's top is mapped to the scene because its own y counts from its parent, while
            // the toast's y counts from the top of the window. A positive result means a gap
            // between the two.
            return bar->mapToScene(QPointF(0, 0)).y() - bottom;
        };

        f.click(QStringLiteral("vendorOrderAccept"));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")));
        f.click(QStringLiteral("confirmButton"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::accepted(); }));
        // After accepting, the bar changes its buttons. The distance is measured only once the new
        // button is there and the window is at rest.
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderShip")));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QVERIFY2(clearance() >= 8, qPrintable(QString::number(clearance())));
        f.seller->screenshotThemes(QStringLiteral("seller-order-toast-1280"));
        f.seller->window()->resize(800, 860);
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QVERIFY2(clearance() >= 8, qPrintable(QString::number(clearance())));
        f.seller->screenshotThemes(QStringLiteral("seller-order-toast-800"));

        f.click(QStringLiteral("vendorOrderShip"));
        QVERIFY(f.waitShown(QStringLiteral("shipSubmit")));
        f.set(QStringLiteral("shipTrackingCode"), "text", QStringLiteral("۲۳۵۶۸۰"));
        f.click(QStringLiteral("shipSubmit"));
        // The text differs from that of the first toast, so a message left over from accepting
        // cannot satisfy this wait.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::shipped(); }));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderDeliver")));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        QVERIFY2(clearance() >= 8, qPrintable(QString::number(clearance())));
        // Checked last, so it covers the warnings of the whole case: accepting, resizing and
        // shipping.
        QVERIFY2(f.seller->qmlWarnings().isEmpty(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
    }

    void rejectedOrderToastDropsWithTheBar()
    {
        // The toast stays until this clock moves, however long a loaded machine takes to
        // hide the bar and come to rest (it would leave after three seconds).
        ManualClock toastClock;
        // Declared after the clock and therefore destroyed before it, so the window's toasts,
        // which are given the clock's address below, do not outlive it.
        Shop f;
        QVERIFY(f.show("VendorOrderDetailScreen { anchors.fill: parent; orderNumber: \"KLV-140312-0042-1\" }", QSize(800, 860)));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderReject")));
        // The toast state belongs to a window, so it is fetched after show(). The clock is
        // exchanged before the first toast appears, so that toast is timed by it from the start.
        ToastState *toasts = ToastState::of(f.seller->window());
        QVERIFY(toasts);
        toasts->setClock(&toastClock);
        f.click(QStringLiteral("vendorOrderReject"));
        QVERIFY(f.waitShown(QStringLiteral("rejectSubmit")));
        // The first reason needs no note, so the sheet can be sent right away.
        f.click(QStringLiteral("rejectReason"), 0);
        f.click(QStringLiteral("rejectSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VendorOrderTexts::rejected(); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("vendorOrderActionBar")); }));
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        // Without the bar the toast takes its place at the window's foot.
        auto *toast = qobject_cast<QObject *>(f.seller->find(QStringLiteral("toastBar")));
        QVERIFY(toast && toast->property("opened").toBool());
        // The window is 860 high and the toast keeps 16 from its lower edge, so its bottom must
        // lie at exactly 844.
        QCOMPARE(toast->property("y").toReal() + toast->property("height").toReal(), 860.0 - 16);
        QVERIFY2(f.seller->qmlWarnings().isEmpty(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
    }

    void aTrackingPageOpensOnlyOnTheWeb()
    {
        Shop f;
        // The element is used without any QML: attached to the scope by hand, it finds the fake
        // launcher there.
        VendorOrderDetailElement element;
        element.attachToScope(&f.scope());
        QVERIFY(element.openTracking(QStringLiteral("https://tracking.post.ir/?id=1")));
        QVERIFY(!element.openTracking(QStringLiteral("javascript:alert(1)")));
        QVERIFY(!element.openTracking(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!element.openTracking(QStringLiteral("tracking.post.ir/1")));
        // The list of opened addresses holds the first one only. A refused link is never handed to
        // the system, which a false result alone would not prove.
        QCOMPARE(f.launcher()->launched, QList<QUrl>({QUrl(QStringLiteral("https://tracking.post.ir/?id=1"))}));
    }

    void theOrdersTab()
    {
        Shop f;
        QVERIFY(f.show("SellerOrdersScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderTile"), 2));
        // The badge on the first tab shows its count of 2 in Persian digits.
        QCOMPARE(f.texts(QStringLiteral("vendorOrderTabCountText")).first(), QStringLiteral("۲"));
        // Two pieces of a line show their count; cash to collect shows its chip.
        QVERIFY(f.texts(QStringLiteral("vendorOrderItems")).join(QLatin1Char('|')).contains(QStringLiteral(" ×۲")));
        // One of the two new orders is to be paid in cash, while each of them has a deadline.
        QCOMPARE(f.shown(QStringLiteral("vendorOrderCod")).size(), 1);
        QCOMPARE(f.shown(QStringLiteral("vendorOrderDeadline")).size(), 2);
        f.seller->screenshotThemes(QStringLiteral("seller-orders-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-orders-800"));
        f.seller->window()->resize(1280, 860);
        CustomerTestScope::settle(200);

        // Opened again at another tab, the bar follows; an unknown key leaves it.
        f.set(QStringLiteral("sellerOrdersScreen"), "initialTab", QStringLiteral("shipped"));
        // Setting the property on a screen that is already open has to move the bar. Index 2 is
        // the shipped tab.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property("sellerOrdersScreen", "current").toInt() == 2; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("vendorOrderTile")).size() == 1; }));
        QVERIFY(f.shown(QStringLiteral("vendorOrderDeadline")).isEmpty()); // a shipped parcel has no deadline
        f.set(QStringLiteral("sellerOrdersScreen"), "initialTab", QStringLiteral("nonsense"));
        // Nothing is expected to change, so there is nothing to wait for: the screen gets a moment
        // to react wrongly before the index is read.
        CustomerTestScope::settle(100);
        QCOMPARE(f.property("sellerOrdersScreen", "current").toInt(), 2);

        // The late chip filters the shown tab.
        f.set(QStringLiteral("sellerOrdersScreen"), "initialTab", QStringLiteral("processing"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("vendorOrderTile")).size() == 3; }));
        f.click(QStringLiteral("vendorOrderLateChip"));
        // The same narrowing the list case saw without a screen: of three processing orders one is
        // late.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("vendorOrderTile")).size() == 1; }));
        QVERIFY(f.visible(QStringLiteral("vendorOrderLate")));
        // The chip joins its label and the remaining time with ": ". For a late order the time is
        // replaced by the text for a passed deadline.
        QCOMPARE(f.texts(QStringLiteral("deadlineChipText")).first(),
                 VendorOrderTexts::shipDeadline() + QStringLiteral(": ") + VendorOrderTexts::deadlinePassed());
    }

    // The search runs from the button at the field's end (its tooltip says so), by
    // the pointer or by keyboard, and Enter in the field still runs it.
    void theSearchRunsFromItsButton_data()
    {
        // Four ways to start the same search. The steps after it are shared, so each way must end
        // in the same filter, rows and request.
        QTest::addColumn<QString>("way");
        QTest::newRow("button clicked") << "click";
        QTest::newRow("button, Space") << "space";
        QTest::newRow("button, Enter") << "enter";
        QTest::newRow("Enter in the field") << "field";
    }
    void theSearchRunsFromItsButton()
    {
        QFETCH(QString, way);
        Shop f;
        QVERIFY(f.show("SellerOrdersScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("vendorOrderTile"), 2));
        QQuickWindow *window = f.seller->window();
        QVERIFY(f.waitShown(QStringLiteral("sellerSearchSubmit")));
        QCOMPARE(f.property("sellerSearchSubmit", "tooltip").toString(), SellerTexts::search());
        auto *input = qobject_cast<QQuickItem *>(f.seller->find(QStringLiteral("sellerSearchInput")));
        QVERIFY(input);
        input->setProperty("text", QStringLiteral("مریم"));
        // The text is set without key presses, so the focus has to be given by hand. The Tab
        // reason makes it count as keyboard focus.
        input->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(f.property("vendorOrderFilter", "query").toString(), QString()); // typing alone does not search
        if (way == u"click") {
            f.click(QStringLiteral("sellerSearchSubmit"));
        } else if (way == u"field") {
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            // Tab goes from the field to the button, before the late chip.
            QTest::keyClick(window, Qt::Key_Tab);
            // The focus may be on nothing at all. An empty name then fails the comparison with a
            // readable message instead of a crash.
            QCOMPARE(window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString(),
                     QStringLiteral("sellerSearchSubmit"));
            QTest::keyClick(window, way == u"space" ? Qt::Key_Space : Qt::Key_Return);
        }
        // The check follows the search through its three stages: the filter takes the word, the
        // rows narrow to one, and the last request carried it.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property("vendorOrderFilter", "query").toString() == u"مریم"; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("vendorOrderTile")).size() == 1; }));
        QVERIFY(f.query(f.requests("GET", QStringLiteral("/seller/vendor-orders")).last()).contains(QStringLiteral("q=مریم")));
        if (way == u"click")
            shootWidths(f, QStringLiteral("seller-orders-search"));
        // Only two of the four ways take pictures, under different names: after a click, and with
        // the keyboard focus on the button.
        if (way == u"space")
            shootWidths(f, QStringLiteral("seller-orders-search-focus"));
    }

    void aScreenOpenedAtATab_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << "" << 0;
        // An unknown key opens the first tab, the same as no key. On a screen that is already open
        // such a key leaves the tab alone, as the case above shows.
        QTest::newRow("unknown") << "sold" << 0;
        QTest::newRow("archived") << "archived" << 6;
    }
    void aScreenOpenedAtATab()
    {
        QFETCH(QString, tab);
        QFETCH(int, index);
        Shop f;
        const QByteArray arg = tab.isEmpty() ? QByteArray() : "; initialTab: \"" + tab.toUtf8() + "\"";
        QVERIFY(f.show("SellerOrdersScreen { anchors.fill: parent" + arg + " }"));
        // Read without waiting: the screen has to start at the right tab, not open at the first
        // and move there.
        QCOMPARE(f.property("sellerOrdersScreen", "current").toInt(), index);
    }

    void deadlineCountdownsOnTheVirtualClock()
    {
        Shop f;
        QVERIFY(f.show("DeadlineChip { label: \"مهلت ارسال\" }", QSize(400, 200)));
        ServerClock *clock = serverClockProvider(f.scope());
        const auto text = [&] { return f.property("deadlineChipText", "text").toString(); };
        // The deadline is counted from the server clock, the one the chip reads. 61 minutes are
        // shown as 01:01:00.
        f.set(QStringLiteral("deadlineChip"), "deadline", clock->now().addSecs(61 * 60));
        // Settling lets real time pass for the bindings but does not move the virtual clock, so
        // the text can be compared to the second.
        CustomerTestScope::settle(50);
        QCOMPARE(text(), QStringLiteral("مهلت ارسال: ۰۱:۰۱:۰۰"));
        QVERIFY(!f.property("deadlineChip", "urgent").toBool());
        // Two minutes later 59 are left. The chip was calm at 61 minutes and is urgent now, so the
        // change lies between those two values.
        f.seller->advance(2min);
        QCOMPARE(text(), QStringLiteral("مهلت ارسال: ۰۰:۵۹:۰۰"));
        QVERIFY(f.property("deadlineChip", "urgent").toBool());
        // The remaining 59 minutes bring the clock exactly to the deadline: zero time left already
        // counts as passed.
        f.seller->advance(59min);
        QCOMPARE(text(), QStringLiteral("مهلت ارسال: مهلت گذشته"));
        // 53 hours and 30 seconds: two full days and five hours. From this length on the chip
        // names days and hours, and the spare seconds are dropped.
        f.set(QStringLiteral("deadlineChip"), "deadline", clock->now().addSecs((2 * 24 + 5) * 3600 + 30));
        CustomerTestScope::settle(50);
        QCOMPARE(text(), QStringLiteral("مهلت ارسال: ۲ روز و ۵ ساعت"));
        QVERIFY(f.seller->qmlWarnings().isEmpty());
    }

    void theDecoderReadsGeneratedCodesOnce_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The format travels as an int, a type the test table knows, and is turned back into the
        // ZXing value where it is used.
        QTest::newRow("code 128") << int(ZXing::BarcodeFormat::Code128) << "235680012345678901234" << 600 << 160;
        QTest::newRow("qr") << int(ZXing::BarcodeFormat::QRCode) << "TPX-88412-ir" << 300 << 300;
        // The last digit of an EAN-13 is a check digit and has to fit. The first twelve give 17 +
        // 3 × 12 = 53, and 7 more make 60, so a changed number needs a new last digit.
        QTest::newRow("ean-13") << int(ZXing::BarcodeFormat::EAN13) << "6260100412347" << 400 << 160;
    }
    void theDecoderReadsGeneratedCodesOnce()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        const QImage picture = pictureOf(ZXing::BarcodeFormat(format), text.toStdString(), width, height);
        // The decoder is tried on its own first, so a failure further down points at the scanner's
        // bookkeeping and not at the reading of the picture.
        QCOMPARE(BarcodeDecoder::decode(picture), QStringList({text}));

        CameraBarcodeScanner scanner;
        // The two signals answer different questions: detected reports what comes into view,
        // codeTaken the one code the scanner settles on.
        QSignalSpy detected(&scanner, &CameraBarcodeScanner::detected);
        QSignalSpy taken(&scanner, &CameraBarcodeScanner::codeTaken);
        scanner.processImage(picture);
        scanner.processImage(picture); // still in view: not reported again
        QCOMPARE(detected.size(), 1);
        QCOMPARE(detected.first().first().toStringList(), QStringList({text}));
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().first().toString(), text);
        QVERIFY(scanner.handled());

        // Out of view for a while and shown again, it counts as new; the scanner has taken
        // its code already and takes no other.
        QImage blank(picture.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        // One blank frame could be a blurred moment. Ten in a row are enough for the scanner to
        // forget the code, so the next sight of it is reported again.
        for (int i = 0; i < 10; ++i)
            scanner.processImage(blank);
        scanner.processImage(picture);
        QCOMPARE(detected.size(), 2);
        QCOMPARE(taken.size(), 1);
    }

    void theScanOutcomeTakesTheFirstUsableCode()
    {
        ScanOutcome outcome;
        // Blank texts are skipped and do not use up the outcome, so a later reading can still be
        // taken.
        QCOMPARE(outcome.take({QStringLiteral("  "), QString()}), std::nullopt);
        QVERIFY(!outcome.handled());
        // The empty entry is passed over, the next one is trimmed and taken, and "other" behind it
        // is ignored. From then on the outcome is closed, even to a usable code.
        QCOMPARE(outcome.take({QString(), QStringLiteral("  ABC-12 "), QStringLiteral("other")}),
                 std::optional<QString>(QStringLiteral("ABC-12")));
        QCOMPARE(outcome.take({QStringLiteral("second")}), std::nullopt);
    }

    void withoutACameraTheCodeIsTyped()
    {
        Shop f;
        // The wrapper keeps what the screen hands back. It starts as "none", which is neither a
        // code nor null, so a callback that never ran cannot be mistaken for a result.
        QVERIFY(f.show("Item { anchors.fill: parent; property var result: \"none\"\n"
                       "BarcodeScannerScreen { anchors.fill: parent; finishCallback: code => parent.result = code } }"));
        QVERIFY(f.waitShown(QStringLiteral("scannerCameraFailed")));
        QCOMPARE(f.texts(QStringLiteral("scannerCameraFailed")).first(), VendorOrderTexts::cameraFailed());
        QCOMPARE(f.texts(QStringLiteral("scannerTitle")).first(), VendorOrderTexts::scannerTitle());
        QVERIFY(f.visible(QStringLiteral("scannerTyping")));
        // The torch belongs to the camera, so its button is hidden when there is none. The field
        // for typing stays.
        QVERIFY(!f.visible(QStringLiteral("scannerTorch")));
        f.seller->screenshotThemes(QStringLiteral("seller-scanner-no-camera-1280"));
        f.set(QStringLiteral("scannerTypedCode"), "text", QStringLiteral("  TPX-88412 "));
        f.click(QStringLiteral("scannerUseCode"));
        // The screen's parent is the wrapper item from the body above, which holds the result. The
        // typed code arrives there without its outer spaces.
        QObject *host = f.seller->find(QStringLiteral("barcodeScannerScreen"))->parent();
        QVERIFY(CustomerTestScope::waitUntil([&] { return host->property("result").toString() == QStringLiteral("TPX-88412"); }));
    }

    void closingTheScannerGivesNothing()
    {
        Shop f;
        QVERIFY(f.show("Item { anchors.fill: parent; property var result: \"none\"\n"
                       "BarcodeScannerScreen { anchors.fill: parent; hint: \"بارکد رسید پستی را اسکن کنید.\"; "
                       "finishCallback: code => parent.result = code } }"));
        QVERIFY(f.waitShown(QStringLiteral("scannerClose")));
        f.click(QStringLiteral("scannerClose"));
        QObject *host = f.seller->find(QStringLiteral("barcodeScannerScreen"))->parent();
        // Closing still calls the callback, with null. Had it not been called, the property would
        // hold "none" and the wait would fail.
        QVERIFY(CustomerTestScope::waitUntil([&] { return host->property("result").isNull(); }));
    }
};

// The class is declared in a .cpp file, so the code Qt's moc makes for its Q_OBJECT macro has to
// be included at the end, after the full class definition.
KELVARO_TEST(TestVendorOrders)
#include "test_vendor_orders.moc"
