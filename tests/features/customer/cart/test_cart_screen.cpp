// The cart screen loaded offscreen against the substitute server: what it shows for
// a filled cart (several shops, saved lines, a coupon), for an empty one and for
// a coupon the server refused, and what its controls do.
#include "kelvaro_test.h"

#include "core/cart/badge_counters.h"
#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "features/customer/cart/cart_controller.h"
#include "features/customer/cart/cart_texts.h"
#include "core/api/app_event_bus.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

using namespace std::chrono_literals;

namespace {
struct CartPage : SampleScreen {
    explicit CartPage(bool sampleCustomer)
    {
        if (sampleCustomer)
            customer->signIn(QStringLiteral("09120000001"));
    }
    CartController *cart() { return cartControllerProvider(customer->scope()); }
    bool open(QSize size = QSize(1100, 1000))
    {
        if (!customer->show("CartScreen { anchors.fill: parent }", size))
            return false;
        const bool loaded = CustomerTestScope::waitUntil([&] { return cart()->hasCart() && !cart()->state().loading(); });
        CustomerTestScope::settle(600); // the cards fade in
        return loaded;
    }
};
} // namespace

class TestCartScreen : public QObject {
    Q_OBJECT
private slots:
    void showsSellersSavedLinesAndTheCoupon()
    {
        CartPage s(true);
        QVERIFY(s.open());
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        QCOMPARE(s.texts("cartGroupLabel"), QStringList({"آوا دیجیتال", "خانه نور", "انبار کلوارو"}));
        QCOMPARE(s.texts("cartGroupLines"), QStringList({CartTexts::lineCount(2), CartTexts::lineCount(2), CartTexts::lineCount(1)}));
        QCOMPARE(s.shown("cartItemRow").size(), 5);
        QCOMPARE(s.shown("cartSavedRow").size(), 2);
        QCOMPARE(s.text("cartSavedHeading"), CartTexts::savedHeading(2));
        QCOMPARE(s.property("cartCount", "label").toString(), CartTexts::itemCount(s.cart()->cart()->count()));

        // The mugs: two left in stock, so a low-stock chip and a stepper that stops at 2.
        QVERIFY(s.texts("badgeChipLabel").contains(CartTexts::lowStock(2)));
        // The saved flask is out of stock, but saved lines never say so.
        QVERIFY(!s.texts("badgeChipLabel").contains(CartTexts::outOfStock()));
        QCOMPARE(s.shown("cartItemStepper").size(), 5);
        QCOMPARE(s.shown("cartItemMoveToCart").size(), 2);

        // The coupon is applied: its view, not the field.
        QVERIFY(s.visible("couponApplied"));
        QVERIFY(!s.visible("couponInput"));
        QCOMPARE(s.text("couponAppliedTitle"), CartTexts::couponApplied("KELVARO10"));
        const Cart cart = *s.cart()->cart();
        QCOMPARE(s.text("couponAppliedSaving"), CartTexts::couponDiscount(cart.coupon->discount));

        // Free shipping of each shop as the rule decides.
        QCOMPARE(s.texts("cartFreeShippingText"),
                 QStringList({CartTexts::freeShippingRemaining(cart.groups.at(0).remainingForFreeShipping()),
                              CartTexts::freeShippingReached(),
                              CartTexts::freeShippingRemaining(cart.groups.at(2).remainingForFreeShipping())}));
        QVERIFY(s.visible("cartSummaryCard"));
        QVERIFY(s.visible("summarySavings"));
        QVERIFY(s.visible("cartCheckoutBar"));
        QCOMPARE(s.text("cartCheckoutTotal"), cart.summary.total.formatToman());
        // Tall enough for the saved lines too.
        s.customer->window()->resize(1100, 1500);
        s.customer->screenshotThemes(QStringLiteral("cart"));
    }

    // The cart and wishlist tabs show these screens, not the placeholder page.
    void theTabsShowTheseScreens()
    {
        ScreenRegistry registry;
        registry.scan();
        QCOMPARE(registry.urlFor(QStringLiteral("CartScreen")),
                 QUrl(QStringLiteral("qrc:/Kelvaro/features/customer/cart/CartScreen.qml")));
        QCOMPARE(registry.urlFor(QStringLiteral("WishlistScreen")),
                 QUrl(QStringLiteral("qrc:/Kelvaro/features/customer/wishlist/WishlistScreen.qml")));
        QStringList tabs;
        for (const RouteDef &tab : RouteTable::customerShell().branches)
            tabs << tab.screen;
        QVERIFY(tabs.contains(QStringLiteral("CartScreen")));
        QVERIFY(tabs.contains(QStringLiteral("WishlistScreen")));
    }

    void anEmptyCartInvitesToShop()
    {
        CartPage s(false);
        QVERIFY(s.open(QSize(900, 700)));
        QVERIFY(s.visible("cartEmpty"));
        QCOMPARE(s.text("emptyStateTitle"), CartTexts::emptyTitle());
        QCOMPARE(s.text("emptyStateMessage"), CartTexts::emptyMessage());
        QVERIFY(!s.visible("cartCheckoutBar"));
        QVERIFY(!s.visible("cartCount"));
        s.customer->screenshot(QStringLiteral("cart-empty.png"));
    }

    void aRefusedCouponShowsItsReasonUnderTheField()
    {
        CartPage s(false);
        QVERIFY(s.open(QSize(700, 900)));
        awaitTask(s.cart()->add(201)); // a phone case: far below the code's minimum
        awaitTask(s.cart()->applyCoupon(QStringLiteral("WELCOME150")));
        CustomerTestScope::settle(300);
        QVERIFY(s.visible("couponInput"));
        QVERIFY(!s.visible("couponApplied"));
        QVERIFY(s.property("couponCode", "errorText").toString().startsWith(QStringLiteral("این کد برای خرید از")));
        // Narrow: coupon and summary come after the groups, one column.
        QVERIFY(!s.visible("summaryCoupon"));
        QVERIFY(!s.visible("summaryPromotion"));
        QVERIFY(!s.visible("summarySavings"));
    }

    void aTypedCouponAppliesAgainAndAgain()
    {
        // The code typed into the field travels from QML into the request; the
        // engine's collector runs between rounds as it does while the program is used.
        CartPage s(false);
        QVERIFY(s.open(QSize(1100, 900)));
        awaitTask(s.cart()->add(101));
        CustomerTestScope::settle(300);
        auto *field = qobject_cast<QQuickItem *>(s.customer->find("couponCode"));
        QVERIFY(field);
        for (int round = 0; round < 5; ++round) {
            QVERIFY(s.visible("couponInput"));
            s.click("couponCode");
            for (const char c : QByteArray("freeship"))
                QTest::keyClick(s.customer->window(), c);
            s.click("couponApply");
            // The applied coupon's row comes in with its remove button; wait for both.
            QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("couponApplied") && s.visible("couponRemove"); }));
            QCOMPARE(s.cart()->cart()->coupon->code, QStringLiteral("FREESHIP"));
            QCOMPARE(s.server.requestsTo("/cart/coupon").last().json()["code"], "freeship");
            qmlEngine(field)->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            s.click("couponRemove");
            QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("couponInput"); }));
            qmlEngine(field)->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(s.server.requestsTo("/cart/coupon").size(), 10);
    }

    void stepperChangesAtOnceAndSendsLater()
    {
        CartPage s(false);
        QVERIFY(s.open(QSize(800, 900)));
        awaitTask(s.cart()->add(201));
        CustomerTestScope::settle(400);
        s.server.clearRequests();
        s.click("stepperPlus");
        s.click("stepperPlus");
        QCOMPARE(s.text("stepperValue"), QStringLiteral("۳"));
        QVERIFY(s.server.requests().isEmpty());
        s.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return cartCountProvider(s.customer->scope())->count() == 3; }));
        QCOMPARE(s.server.requests().size(), 1);
        QCOMPARE(s.server.requests().first().json()["qty"], 3);
    }

    void aFailedActionIsShownAsAToast()
    {
        CartPage s(false);
        QVERIFY(s.open(QSize(800, 900)));
        awaitTask(s.cart()->add(201));
        CustomerTestScope::settle(400);
        const qint64 line = s.cart()->cart()->itemForVariant(201)->id;
        s.server.script("POST", QStringLiteral("/cart/items/%1/save-for-later").arg(line),
                        SandboxResponse::error(500, "server_error", "ذخیره نشد"));
        const qsizetype loads = s.server.requestsTo("/cart").size();
        s.click("cartItemSaveForLater");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == QStringLiteral("ذخیره نشد"); }));
        QVERIFY(s.cart()->cart()->item(line)); // nothing changed locally
        // The refused change was the newest: the cart is read again from the server.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/cart").size() == loads + 1; }));
        CustomerTestScope::settle(200);

        // At the minimum the stepper deletes the line.
        s.click("stepperDelete");
        QVERIFY(!s.cart()->cart()->item(line));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("cartEmpty"); }));
    }

    // A quantity change the server refuses, and the reload that puts the cart back:
    // every seller's card and every row stay on screen throughout, the same items
    // updated in place, never faded out or made anew.
    void aFailedChangeLeavesEveryGroupInPlace()
    {
        CartPage s(true);
        QVERIFY(s.open(QSize(1100, 1000)));
        QVERIFY(CustomerTestScope::waitForRest(s.customer->window()));
        auto shownItems = [&](const char *name) {
            QList<QPointer<QQuickItem>> out;
            for (QObject *o : s.customer->findAll(QString::fromLatin1(name)))
                if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                    out << item;
            return out;
        };
        const QList<QPointer<QQuickItem>> groups = shownItems("cartGroup");
        const QList<QPointer<QQuickItem>> rows = shownItems("cartItemRow");
        QVERIFY2(groups.size() >= 2, "the sample cart has several sellers");
        // The faintest any card was drawn at, frame by frame.
        qreal faintest = 1;
        QObject::connect(s.customer->window(), &QQuickWindow::afterAnimating, s.cart(), [&] {
            for (const QPointer<QQuickItem> &card : groups)
                faintest = qMin(faintest, card ? (card->isVisible() ? card->opacity() : 0.0) : 0.0);
        });

        const qint64 line = s.cart()->cart()->groups.first().items.first().id;
        s.server.script("PATCH", QStringLiteral("/cart/items/%1").arg(line),
                        SandboxResponse::error(500, "server_error", "تغییر ثبت نشد"));
        const qsizetype loads = s.server.requestsTo("/cart").size();
        const int qty = s.cart()->cart()->item(line)->qty;
        s.cart()->setQty(line, qty + 1); // as the line's stepper does
        s.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/cart").size() > loads; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.cart()->state().loading() && s.cart()->cart()->item(line); }));
        QVERIFY(CustomerTestScope::waitForRest(s.customer->window()));

        QCOMPARE(s.cart()->cart()->item(line)->qty, qty);
        QVERIFY2(shownItems("cartGroup") == groups, "a seller's card was made anew");
        QVERIFY2(shownItems("cartItemRow") == rows, "a line's row was made anew");
        QCOMPARE(faintest, 1.0);
        s.customer->screenshotThemes(QStringLiteral("cart-after-failed-change-1100"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("cart-after-failed-change-800"));
    }

    // The server cannot be reached: the change and the reload after it both fail. The
    // line goes back to what the server last confirmed, in step with the summary, and
    // the user is told (the window's toast, with a retry that sends the change again
    // once the server is back).
    void anOfflineQuantityChangeEndsConsistent()
    {
        CartPage s(false);
        QVERIFY(s.open(QSize(1100, 1000)));
        int failures = 0;
        QObject::connect(appEventBusProvider(s.customer->scope()), &AppEventBus::event, s.cart(), [&](AppEvent e) {
            failures += e.type == AppEventType::cartChangeFailed;
        });
        awaitTask(s.cart()->add(201));
        CustomerTestScope::settle(400);
        const qint64 line = s.cart()->cart()->itemForVariant(201)->id;
        QCOMPARE(s.property("summaryGoods", "label").toString(), CartTexts::goodsRow(1));
        // For every attempt: Qt sends a request again by itself when its connection
        // drops, once or, as connections are reused under load, more often.
        s.server.script("PATCH", QStringLiteral("/cart/items/%1").arg(line), SandboxResponse::dropped(), 10);
        s.server.script("GET", "/cart", SandboxResponse::dropped(), 10);
        s.server.clearRequests();

        s.click("stepperPlus");
        QCOMPARE(s.text("stepperValue"), QStringLiteral("۲"));
        s.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return failures == 1; }));
        QVERIFY(!s.server.requestsTo("/cart").isEmpty()); // the reload was tried first
        CustomerTestScope::settle(100);
        QCOMPARE(s.text("stepperValue"), QStringLiteral("۱"));
        QCOMPARE(s.cart()->cart()->item(line)->qty, 1);
        QCOMPARE(s.property("summaryGoods", "label").toString(), CartTexts::goodsRow(1));
        QCOMPARE(cartCountProvider(s.customer->scope())->count(), 1);

        // The server is back: the retry sends the change again.
        s.server.clearScripts();
        s.cart()->retryFailedChange();
        QCOMPARE(s.text("stepperValue"), QStringLiteral("۲"));
        s.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return cartCountProvider(s.customer->scope())->count() == 2; }));
        QCOMPARE(s.cart()->cart()->item(line)->qty, 2);
        QCOMPARE(s.property("summaryGoods", "label").toString(), CartTexts::goodsRow(2));
        QCOMPARE(failures, 1);
    }
};

KELVARO_TEST(TestCartScreen)
#include "test_cart_screen.moc"
