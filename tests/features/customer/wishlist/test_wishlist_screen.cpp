// The wishlist tab and the heart, loaded offscreen against the substitute server.
#include "kelvaro_test.h"

#include "core/cart/badge_counters.h"
#include "customer_test_scope.h"
#include "features/customer/wishlist/wishlist_controller.h"
#include "features/customer/wishlist/wishlist_texts.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Signing in happens in the constructor, before open() shows any QML, so the page comes up for the
// right customer. Without an account the customer stays a guest.
struct WishlistPage : SampleScreen {
    explicit WishlistPage(const QString &account = QString())
    {
        if (!account.isEmpty())
            customer->signIn(account);
    }
    WishlistController *list() { return wishlistControllerProvider(customer->scope()); }
    // Shows the given QML, waits until the list has stopped loading and then lets the window
    // settle for 400 ms. It returns false when the QML cannot be shown or the loading does not end
    // in time. A load that failed also counts as ended, so tests check the content themselves.
    bool open(const QByteArray &body = "WishlistScreen { anchors.fill: parent }", QSize size = QSize(1100, 900))
    {
        if (!customer->show(body, size))
            return false;
        const bool loaded = CustomerTestScope::waitUntil([&] { return !list()->state().loading(); });
        CustomerTestScope::settle(400);
        return loaded;
    }
};
} // namespace

// Each test builds its own page and server, so answers scripted in one test never reach another.
class TestWishlistScreen : public QObject {
    Q_OBJECT
private slots:
    void guestsAreInvitedToSignIn()
    {
        WishlistPage s;
        QVERIFY(s.open("WishlistScreen { anchors.fill: parent }", QSize(900, 700)));
        QVERIFY(s.visible("wishlistGuest"));
        QCOMPARE(s.text("emptyStateTitle"), WishlistTexts::guestTitle());
        QCOMPARE(s.text("emptyStateMessage"), WishlistTexts::guestMessage());
        // There is nothing to clear for a guest, so the button must be hidden along with the list.
        QVERIFY(!s.visible("wishlistClear"));
        // open() has already waited and settled, so a request sent by the page would be in the log
        // by now.
        QVERIFY(s.server.requests().isEmpty());
    }

    void showsTheProductsInAGrid()
    {
        WishlistPage s(QStringLiteral("09120000001")); // three products on the sample customer's list
        QVERIFY(s.open());
        // Binding errors in QML only give warnings and leave the page standing, so they are
        // checked separately from what is shown.
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        QCOMPARE(s.shown("wishlistTile").size(), 3);
        QCOMPARE(s.text("wishlistCount"), WishlistTexts::productCount(3));
        QVERIFY(s.visible("wishlistClear"));
        QVERIFY(!s.visible("wishlistEmpty"));
        QStringList names;
        // The names are read from the items on screen and not from the controller, which also
        // proves that each of the three tiles shows exactly one.
        for (QQuickItem *name : s.shown("productName"))
            names << name->property("text").toString();
        QCOMPARE(names.size(), 3);
        // The card starts its name with a direction mark.
        QVERIFY2(names.first().contains(QStringLiteral("چراغ مطالعه")), qPrintable(names.join(QLatin1Char('|'))));
        s.customer->screenshotThemes(QStringLiteral("wishlist"));
    }

    // An in-stock product offers "خرید"; one out of stock a disabled "ناموجود", its
    // card washed over picture, heart and badges, and its delete button still works.
    void tilesFollowTheStock()
    {
        WishlistPage s(QStringLiteral("09120000001"));
        // Both products carry the same promotion and differ in stock, so a difference between the
        // tiles comes from the stock and not from the badge. The answer is good for five requests,
        // so a repeated load still gets these two.
        s.server.script("GET", "/wishlist", SandboxResponse::envelope(SandboxJson::parse(
            "[{\"id\": 41, \"name\": \"کتری برقی استیل\", \"slug\": \"steel-kettle\", \"price\": 18900000,"
            " \"in_stock\": true, \"promotion\": {\"name\": \"حراج زمستانه\", \"badge\": \"۲۰٪\", \"color\": \"#DC2626\"},"
            " \"wishlisted\": true},"
            " {\"id\": 42, \"name\": \"چای‌ساز رومیزی\", \"slug\": \"tea-maker\", \"price\": 32500000,"
            " \"in_stock\": false, \"promotion\": {\"name\": \"حراج زمستانه\", \"badge\": \"۲۰٪\", \"color\": \"#DC2626\"},"
            " \"wishlisted\": true}]")), 5);
        // The saved ids agree with the list, so the hearts are filled.
        s.server.script("GET", "/wishlist/ids", SandboxResponse::envelope(SandboxJson::parse("[41, 42]")), 5);
        QVERIFY(s.open());
        // The tiles are used in the order of the answer: index 0 is product 41, in stock, and
        // index 1 is product 42, sold out.
        const QList<QQuickItem *> tiles = s.shown("wishlistTile");
        QCOMPARE(tiles.size(), 2);
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        // Both tiles use the same object names, so the search has to start from one tile. A
        // missing item gives a null pointer, which the checks below can report, where first() on
        // an empty list would not be allowed.
        auto inside = [](QQuickItem *tile, const QString &name) -> QQuickItem * {
            const auto found = tile->findChildren<QQuickItem *>(name);
            return found.isEmpty() ? nullptr : found.first();
        };
        QQuickItem *buy = inside(tiles.at(0), QStringLiteral("wishlistTileBuy"));
        // Both states use the same button, with another label and enabled state, so one object
        // name finds it in either tile.
        QQuickItem *soldOut = inside(tiles.at(1), QStringLiteral("wishlistTileBuy"));
        QVERIFY(buy && soldOut);
        QCOMPARE(buy->property("label").toString(), WishlistTexts::buy());
        QVERIFY(buy->isEnabled());
        QCOMPARE(soldOut->property("label").toString(), WishlistTexts::outOfStock());
        QVERIFY(!soldOut->isEnabled());

        // The wash: only on the sold-out card, over its heart and badges, the picture not faded.
        QQuickItem *wash = inside(tiles.at(1), QStringLiteral("outOfStockWash"));
        QVERIFY(wash && wash->isVisible());
        QVERIFY(!inside(tiles.at(0), QStringLiteral("outOfStockWash"))->isVisible());
        QQuickItem *heart = inside(tiles.at(1), QStringLiteral("wishlistHeart"));
        QVERIFY(heart && heart->isVisible());
        // The position in childItems() says something about stacking only between children of one
        // parent, so the shared parent has to be checked before the order.
        QCOMPARE(heart->parentItem(), wash->parentItem());
        const QList<QQuickItem *> layers = wash->parentItem()->childItems();
        // Among siblings with the same z, the later one is painted on top. The wash must therefore
        // come after the heart.
        QVERIFY(layers.indexOf(wash) > layers.indexOf(heart));
        // The wash and the picture can have different parents, so the rectangles are compared in
        // scene coordinates.
        const QRectF washed = wash->mapRectToScene(QRectF(0, 0, wash->width(), wash->height()));
        QVERIFY(washed.contains(heart->mapRectToScene(QRectF(0, 0, heart->width(), heart->height()))));
        // The object name holds the product id and the list it is shown in, so this finds the
        // picture of product 42 on the wishlist.
        QQuickItem *hero = inside(tiles.at(1), QStringLiteral("productHeroTag:product-42-wishlist"));
        QVERIFY(hero);
        QVERIFY(washed.contains(hero->mapRectToScene(QRectF(0, 0, hero->width(), hero->height()))));
        s.customer->screenshotThemes(QStringLiteral("wishlist-stock"));

        // The wash lies over the picture and the heart, but the delete button must still receive
        // clicks on a sold-out card.
        s.click(inside(tiles.at(1), QStringLiteral("wishlistTileRemove")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/wishlist/42").size() == 1; }));
        QCOMPARE(s.server.requestsTo("/wishlist/42").first().method, QByteArray("DELETE"));
    }

    void removingAndClearing()
    {
        WishlistPage s(QStringLiteral("09120000001"));
        QVERIFY(s.open());
        // The sample list is 3, 6, 1, so the first tile is product 3 and the list becomes 6, 1.
        s.click(s.shown("wishlistTileRemove").first());
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown("wishlistTile").size() == 2; }));
        QCOMPARE(wishlistCountProvider(s.customer->scope())->count(), 2);

        // A refused removal comes back with an error toast.
        s.server.script("DELETE", "/wishlist/6", SandboxResponse::error(500, "server_error", "حذف نشد"));
        // Product 6 is first now, which is why the refusal was scripted for its address. Removing
        // another tile would not meet it.
        s.click(s.shown("wishlistTileRemove").first());
        // The toast shows the message from the server's answer and not a text of the app, so the
        // scripted words are what to look for.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == QStringLiteral("حذف نشد"); }));
        // Two tiles again: the refused product is back by the time the toast is seen.
        QCOMPARE(s.shown("wishlistTile").size(), 2);

        s.click(s.shown("wishlistClear").first());
        // Clearing asks first. The list stays as it is until the confirm button is clicked.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("confirmButton"); }));
        QCOMPARE(s.text("confirmTitle"), WishlistTexts::clearConfirmTitle());
        // The button counts as visible as soon as the dialog shows it, so the dialog gets time to
        // come to rest before the click.
        CustomerTestScope::settle(400);
        s.click(s.shown("confirmButton").first());
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("wishlistEmpty"); }));
        QCOMPARE(s.text("emptyStateTitle"), WishlistTexts::emptyTitle());
        // Emptied at once; the request reaches the server after.
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.server.requestsTo("/wishlist").last().method == QByteArray("DELETE"); }));
        s.customer->screenshot(QStringLiteral("wishlist-empty.png"));
    }

    void theHeartFollowsTheIdsAndToggles()
    {
        WishlistPage s(QStringLiteral("09120000077"));
        // The card says the product is saved while the account's own ids do not hold it, so a
        // filled heart can only come from the card.
        ProductCard card = ProductCard::fromJson({{"id", 5}, {"name", "کتاب"}, {"slug", "book"}, {"wishlisted", true}});
        const QByteArray body = "WishlistHeart { objectName: \"heart\"; size: 40; background: true; card: "
                                + Json::dump(card.toJson())
                                + " }";
        // The account's ids and list arrive first: either would replace what the card says.
        wishlistIdsProvider(s.customer->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.list()->state().loading(); }));
        // This sees the request reach the server, not the answer reach the app. The pause after it
        // leaves time for the answer to be taken in, so that it cannot replace the ids seeded by
        // the card.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/wishlist/ids").size() == 1; }));
        CustomerTestScope::settle(200);
        // The page here is a single heart, and open() finds the list already loaded.
        QVERIFY(s.open(body, QSize(300, 200)));
        // The card's word seeds the ids after the first frame.
        QVERIFY(CustomerTestScope::waitUntil([&] { return wishlistIdsProvider(s.customer->scope())->contains(5); }));
        // The icon and the filled property are checked separately, since the first is what is
        // drawn and the second is the state behind it.
        QCOMPARE(s.customer->find("wishlistHeartIcon")->property("name").toString(), QStringLiteral("favorite"));
        QCOMPARE(s.customer->find("heart")->property("filled").toBool(), true);

        s.click(qobject_cast<QQuickItem *>(s.customer->find("heart")));
        // Read without waiting, so the heart has to change before the server answers.
        QCOMPARE(s.customer->find("heart")->property("filled").toBool(), false); // at once
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/wishlist/5").size() == 1; }));
        QCOMPARE(s.server.requestsTo("/wishlist/5").first().method, QByteArray("DELETE"));
        s.click(qobject_cast<QQuickItem *>(s.customer->find("heart")));
        // The log is not cleared between the taps, so the second tap brings the count for this
        // address from 1 to 2. The heart has gone from filled to empty and back to filled.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/wishlist/5").size() == 2; }));
        QCOMPARE(s.customer->find("heart")->property("filled").toBool(), true);
    }

    void aGuestTapOnTheHeartChangesNothing()
    {
        WishlistPage s;
        // The card has no wishlisted value, so nothing seeds the ids and the heart starts empty.
        const ProductCard card = ProductCard::fromJson({{"id", 5}, {"name", "کتاب"}, {"slug", "book"}});
        const QByteArray body = "WishlistHeart { objectName: \"heart\"; size: 40; card: "
                                + Json::dump(card.toJson())
                                + " }";
        QVERIFY(s.open(body, QSize(500, 300)));
        // The toast is awaited first because it shows that the tap was handled. Only then do an
        // empty heart and an empty log prove that the tap changed nothing.
        s.click(qobject_cast<QQuickItem *>(s.customer->find("heart")));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.text("toastMessage") == WishlistTexts::signInToSave(); }));
        QCOMPARE(s.customer->find("heart")->property("filled").toBool(), false);
        QVERIFY(s.server.requests().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below, after the class.
KELVARO_TEST(TestWishlistScreen)
#include "test_wishlist_screen.moc"
