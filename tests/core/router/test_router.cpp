// The navigation state: going and pushing, the tab shells' stacks, awaited results,
// the redirect re-run when the session changes, and the not-found page.
#include "kelvaro_test.h"

#include "core/router/page_stack_model.h"
#include "core/router/route_location.h"
#include "core/router/routes.h"
#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/scope/scope.h"

#include <QSignalSpy>

namespace {
using Session = RedirectInput::Session;

// The seller flags keep their defaults, so this is a customer without a role. The configuration
// must be marked as known by hand.
RedirectInput signedIn()
{
    RedirectInput in;
    in.session = Session::authenticated;
    in.configKnown = true;
    return in;
}

// A shop owner whose workspace is open, or closed (new terms to accept).
RedirectInput shopOwner(bool open)
{
    // Closed here means both that entry is refused and that terms are due. The "terms" session of
    // the redirect tests leaves entry allowed, yet either combination ends on the locked page.
    RedirectInput in = signedIn();
    in.hasSeller = true;
    in.canEnterSellerArea = open;
    in.sellerTermsRequired = !open;
    return in;
}

RedirectInput guest()
{
    RedirectInput in;
    in.session = Session::guest;
    in.configKnown = true;
    return in;
}

// Holds the input the router judges by. The router's callback keeps a pointer to this fixture, so
// the fixture must stay where it was built. The input is declared before the router and is
// therefore destroyed after it.
struct RouterFixture {
    RedirectInput input = guest();
    std::unique_ptr<Router> router;
    RouterFixture(RedirectInput start = guest())
        : input(start)
    {
        // The callback reads the member anew on each call, not a copy taken now, so a later change
        // of the input is seen. The input is already set when the router is built.
        router = std::make_unique<Router>(RouteTable(), [this] { return input; });
    }
    // Changing the input does not reach the router by itself. refresh() makes it judge the current
    // location again, so the two belong together in this order.
    void set(const RedirectInput &in)
    {
        input = in;
        router->refresh();
    }
};

// Awaits a push and records what it gave.
QCoro::Task<void> recordPush(Router *router, QString location, QVariant extra, QVariant *out, bool *done)
{
    *out = co_await router->pushForResult(location, extra);
    *done = true;
}
} // namespace

class TestRouter : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheSplashAndWaitsThere()
    {
        RouterFixture f(RedirectInput{});
        QCOMPARE(f.router->location(), QStringLiteral("/splash"));
        // go() follows the redirects to their end before it returns: the link becomes
        // /c/product/abc, and that is held on the splash because the session is unknown.
        f.router->go(QStringLiteral("zendavo://product/abc"));
        QCOMPARE(f.router->location(), QStringLiteral("/splash?next=%2Fc%2Fproduct%2Fabc"));
        QCOMPARE(f.router->topPage().screen, QStringLiteral("SplashScreen"));
        // The spy is attached after the first navigation, so it counts only what the session
        // change causes. One signal is expected for the move from the splash to the product.
        QSignalSpy changed(f.router.get(), &Router::locationChanged);
        f.set(guest());
        QCOMPARE(f.router->location(), QStringLiteral("/c/product/abc"));
        QCOMPARE(f.router->topPage().screen, QStringLiteral("ProductScreen"));
        QCOMPARE(f.router->rootLocations(), (QStringList{"shell:customer", "/c/product/abc"}));
        QCOMPARE(changed.size(), 1);
    }

    void coldStartLeavesForTheStoredMode()
    {
        RouterFixture f(RedirectInput{});
        // A role in seller mode, but without leave to enter. The splash picks /s/dashboard for it,
        // and the gate turns that into /s/locked within the same refresh.
        RedirectInput seller = signedIn();
        seller.hasSeller = true;
        seller.sellerMode = true;
        f.set(seller);
        // The seller gate then decides: a role that cannot enter is locked out.
        QCOMPARE(f.router->location(), QStringLiteral("/s/locked"));
        RouterFixture g(RedirectInput{});
        g.set(signedIn());
        QCOMPARE(g.router->location(), QStringLiteral("/c/home"));
        QCOMPARE(g.router->rootLocations(), QStringList{"shell:customer"});
    }

    void signingOutAndInReturnsToThePage()
    {
        RouterFixture f(signedIn());
        f.router->go(QStringLiteral("/c/orders/42"));
        QCOMPARE(f.router->rootLocations(), (QStringList{"shell:customer", "/c/orders", "/c/orders/42"}));
        // Signing out is not a navigation. The refresh re-runs the rules on /c/orders/42, and the
        // sign-in location remembers the page; the next refresh reads it back from there.
        f.set(guest());
        QCOMPARE(f.router->location(), QStringLiteral("/login?redirect=%2Fc%2Forders%2F42"));
        f.set(signedIn());
        QCOMPARE(f.router->location(), QStringLiteral("/c/orders/42"));
    }

    void configurationRequiringAnUpdateTakesOver()
    {
        RouterFixture f;
        f.router->go(QStringLiteral("/c/product/x"));
        RedirectInput update = guest();
        update.updateRequired = true;
        f.set(update);
        QCOMPARE(f.router->location(), QStringLiteral("/update"));
        f.router->go(QStringLiteral("/login"));
        QCOMPARE(f.router->location(), QStringLiteral("/update"));
        // The update location carries no target, so the product page is forgotten, and home is
        // shown once the update is no longer required.
        f.set(guest());
        QCOMPARE(f.router->location(), QStringLiteral("/c/home"));
    }

    void unknownLocationsShowTheNotFoundPage()
    {
        RouterFixture f;
        f.router->go(QStringLiteral("/c/nothing"));
        QCOMPARE(f.router->topPage().screen, QStringLiteral("ComingSoonScreen"));
        QCOMPARE(f.router->topPage().args.value("title").toString(), QStringLiteral("صفحه پیدا نشد"));
        // The location stays what was asked for although another screen is shown, so a later
        // refresh judges the same location again.
        QCOMPARE(f.router->location(), QStringLiteral("/c/nothing"));
        f.router->go(QStringLiteral("zendavo://nothing"));
        QCOMPARE(f.router->topPage().screen, QStringLiteral("ComingSoonScreen"));
    }

    void moreThanFiveRedirectsShowTheNotFoundPage()
    {
        // Splash and sign-in locations nested in each other: each redirect peels one.
        auto nested = [](int layers) {
            QString location = QStringLiteral("/c/cart");
            // Even layers are sign-in locations and odd ones splash locations. They have to
            // alternate, because a sign-in or splash target that points to its own kind is refused
            // and leads home, which would end the chain early.
            for (int i = 0; i < layers; ++i)
                location = i % 2 == 0 ? Routes::loginPath(location)
                                      : LocationCodec::build(QStringLiteral("/splash"), {{QStringLiteral("next"), location}});
            return location;
        };
        RouterFixture f(signedIn());
        // A signed-in user passes one layer per redirect, so five layers use up the limit of five
        // and still arrive at the cart. The sixth layer below is one too many.
        f.router->go(nested(5));
        QCOMPARE(f.router->location(), QStringLiteral("/c/cart"));
        // Has to be announced before the navigation that logs it. QtTest also fails the test if
        // the warning never comes, so this line checks the message as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Router: redirect loop or limit reached"));
        f.router->go(nested(6));
        QCOMPARE(f.router->topPage().screen, QStringLiteral("ComingSoonScreen"));
    }

    void tabsKeepTheirStacks()
    {
        RouterFixture f(signedIn());
        f.router->go(QStringLiteral("/c/home"));
        f.router->go(QStringLiteral("/c/cart"));
        QCOMPARE(f.router->currentBranch("customer"), 2);
        // Moving to the cart tab leaves the home tab's own stack as it was; the two are kept per
        // branch inside one shell.
        QCOMPARE(f.router->branchLocations("customer", 0), QStringList{"/c/home"});
        // A page pushed from the tab goes above the shell (a top-level route).
        f.router->pushForResult(QStringLiteral("/c/product/x"));
        QCOMPARE(f.router->rootLocations(), (QStringList{"shell:customer", "/c/product/x"}));
        QVERIFY(f.router->canPop());
        QVERIFY(f.router->pop());
        QCOMPARE(f.router->location(), QStringLiteral("/c/cart"));
        // With only the shell on the root stack and one page in the tab, there is nothing to take
        // off. pop() then returns false and changes nothing.
        QVERIFY(!f.router->canPop());
        QVERIFY(!f.router->pop());

        // Switching branches through the frame's handle keeps the other branch.
        ShellNavigation *nav = f.router->shellNavigation("customer");
        QVERIFY(nav);
        // Branches are built when first visited. Home (0) and cart (2) have been opened, the other
        // three have not.
        QCOMPARE(nav->built(), (QVariantList{true, false, true, false, false}));
        nav->goBranch(0);
        QCOMPARE(f.router->location(), QStringLiteral("/c/home"));
        QCOMPARE(nav->currentIndex(), 0);
        QCOMPARE(f.router->branchLocations("customer", 2), QStringList{"/c/cart"});
        // A tab that needs sign-in follows the gate.
        f.set(guest());
        QCOMPARE(f.router->location(), QStringLiteral("/c/home"));
        // Switching tabs passes through the redirect rules like any other navigation. Otherwise a
        // guest could reach the wishlist through the tab bar.
        f.router->shellNavigation("customer")->goBranch(3);
        QCOMPARE(f.router->location(), QStringLiteral("/login?redirect=%2Fc%2Fwishlist"));
        // Leaving the shell for a top-level page drops it.
        QCOMPARE(f.router->rootLocations(), QStringList{"/login?redirect=%2Fc%2Fwishlist"});
    }

    // Going keeps the pages that stay; pages that leave are reported as closed.
    void goingKeepsPagesThatStay()
    {
        RouterFixture f(signedIn());
        QSignalSpy closed(f.router.get(), &Router::pagesClosed);
        f.router->go(QStringLiteral("/c/account/tickets/T1"));
        PageStackModel *root = f.router->rootStack();
        QCOMPARE(root->count(), 3); // above the account tab
        // The first navigation already closed the splash page, so the later counts are taken
        // relative to this number.
        const int closedAtStart = int(closed.size()); // the splash page gave way
        // A row's key identifies the page itself. An equal key later on means the page was kept,
        // while an equal location alone could also be a rebuilt one.
        const quint64 shellKey = root->rows().at(0).key;
        const quint64 parentKey = root->rows().at(1).key;
        const quint64 childKey = root->rows().at(2).key;
        f.router->push(QStringLiteral("/c/account/tickets/T3"));
        QCOMPARE(closed.size(), closedAtStart);
        f.router->go(QStringLiteral("/c/account/tickets/T2"));
        // T1 and the pushed T3 both leave here, yet the count rises by one: the spy counts
        // signals, and one navigation reports its closed pages together.
        QCOMPARE(closed.size(), closedAtStart + 1);
        QCOMPARE(root->rows().at(0).key, shellKey);
        QCOMPARE(root->rows().at(1).key, parentKey);
        QVERIFY(root->rows().at(2).key != childKey);
        f.router->go(QStringLiteral("/c/account/tickets"));
        QCOMPARE(root->count(), 2);
        // Going to the parent takes the child off and keeps the list page that was lying beneath
        // it, with the same key.
        QCOMPARE(root->rows().at(1).key, parentKey);
        QCOMPARE(closed.size(), closedAtStart + 2);
    }

    void pushedPagesAnswerWhoPushedThem()
    {
        RouterFixture f(signedIn());
        // Without a role this leads to the locked page. That location stays the current one until
        // the workspace is opened by the refresh below.
        f.router->go(QStringLiteral("/s/coupons"));
        RedirectInput seller = signedIn();
        seller.hasSeller = true;
        seller.canEnterSellerArea = true;
        f.set(seller);
        f.router->go(QStringLiteral("/s/coupons"));
        QVariant result;
        bool done = false;
        // The coroutine runs up to its wait before this call returns, so the form is already on
        // the stack. It writes through the two pointers when it resumes, so both variables have to
        // outlive the push.
        recordPush(f.router.get(), QStringLiteral("/s/coupons/form"), QVariant(QStringLiteral("not a coupon")), &result, &done);
        QCOMPARE(f.router->location(), QStringLiteral("/s/coupons/form"));
        QVERIFY(!f.router->topPage().args.contains("coupon"));
        QVERIFY(!done);
        QVERIFY(f.router->pop(QVariant(QStringLiteral("saved"))));
        // The waiting coroutine may resume later, from the event loop. The macro keeps the loop
        // running until done is set or its time runs out; a plain check could come too early.
        QTRY_VERIFY(done);
        QCOMPARE(result.toString(), QStringLiteral("saved"));
        QCOMPARE(f.router->location(), QStringLiteral("/s/coupons"));

        // A pushed page removed by going elsewhere answers nothing.
        done = false;
        // Set to a valid value first, so that the invalid result below must have been written by
        // the push that ended and is not left over.
        result = QVariant(42);
        recordPush(f.router.get(), QStringLiteral("/s/coupons/form"), QVariant(), &result, &done);
        f.router->go(QStringLiteral("/c/home"));
        QTRY_VERIFY(done);
        QVERIFY(!result.isValid());

        // So does one the session sends to sign-in.
        done = false;
        recordPush(f.router.get(), QStringLiteral("/c/account/wallet"), QVariant(), &result, &done);
        QCOMPARE(f.router->location(), QStringLiteral("/c/account/wallet"));
        // The refresh replaces the wallet page by the sign-in page. The page that was awaited is
        // gone for good, so its push ends with no value even though signing in could show the
        // wallet again.
        f.set(guest());
        QCOMPARE(f.router->location(), QStringLiteral("/login?redirect=%2Fc%2Faccount%2Fwallet"));
        QTRY_VERIFY(done);
        QVERIFY(!result.isValid());
    }

    void pushedGatedPagesArePushedAsTheirGate()
    {
        RouterFixture f;
        f.router->go(QStringLiteral("/c/home"));
        f.router->pushForResult(QStringLiteral("/c/orders/7"));
        // The redirect applies to the pushed page alone: sign-in lies above the shell where the
        // order would have been, and the tabs beneath are kept.
        QCOMPARE(f.router->rootLocations(), (QStringList{"shell:customer", "/login?redirect=%2Fc%2Forders%2F7"}));
        f.set(signedIn());
        QCOMPARE(f.router->location(), QStringLiteral("/c/orders/7"));
    }

    void waitingPushesEndWithTheRouter()
    {
        // Both variables live outside the block because the coroutine writes to them after the
        // router is gone. Starting from a valid value shows that the empty answer was written.
        QVariant result(1);
        bool done = false;
        {
            RouterFixture f;
            recordPush(f.router.get(), QStringLiteral("/c/product/x"), QVariant(), &result, &done);
            QVERIFY(!done);
        }
        QTRY_VERIFY(done);
        QVERIFY(!result.isValid());
    }

    // A customer page gone to with nothing beneath it (a link, a notification, a
    // sign-in's return) stands above the tab it belongs to, and going back lands there.
    void aPageGoneToStandsAboveItsTab_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        QTest::newRow("faq link") << "zendavo://faq" << "/c/faq" << "/c/account";
        QTest::newRow("offers link") << "zendavo://offers" << "/c/offers" << "/c/home";
        QTest::newRow("help article link") << "zendavo://help/returns" << "/c/help/returns" << "/c/account";
        QTest::newRow("tracking site link") << "https://zendavo.ir/track?number=A1" << "/c/track?number=A1" << "/c/account";
        QTest::newRow("contact") << "/c/contact" << "/c/contact" << "/c/account";
        QTest::newRow("order") << "/c/orders/42" << "/c/orders/42" << "/c/account";
        QTest::newRow("account page") << "/c/account/wallet" << "/c/account/wallet" << "/c/account";
        QTest::newRow("category") << "/c/category/phones" << "/c/category/phones" << "/c/categories";
        QTest::newRow("checkout") << "/c/checkout" << "/c/checkout" << "/c/cart";
        QTest::newRow("product link") << "zendavo://product/abc" << "/c/product/abc" << "/c/home";
        QTest::newRow("payment return") << "zendavo://app/payment/u1" << "/c/payment/u1" << "/c/home";
        // Even a location without a page gets a tab beneath it, so the not-found page can be left
        // by going back.
        QTest::newRow("page that is not there") << "/c/nothing" << "/c/nothing" << "/c/home";
    }
    void aPageGoneToStandsAboveItsTab()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, tab);
        RouterFixture f(signedIn());
        f.router->go(link);
        QCOMPARE(f.router->location(), page);
        // value(0) yields an empty string when the stack is empty, so a failure shows up in the
        // comparison and does not stop the program.
        QCOMPARE(f.router->rootLocations().value(0), QStringLiteral("shell:customer"));
        QVERIFY(f.router->canPop());
        QVERIFY(f.router->canGoBack());
        // Takes off whatever lies above the shell, however many pages that is: /c/orders/42 needs
        // two steps, as the order list lies between. What remains is the tab the row names.
        while (f.router->rootLocations().size() > 1)
            QVERIFY(f.router->pop());
        QCOMPARE(f.router->location(), tab);
        QVERIFY(!f.router->canPop());
    }

    // A page of the seller's area gone to stands above the workspace's tab it is
    // reached from while the workspace is open; the entrance to the workspace, and the
    // pages reached from both sides while it is closed, stand above the buyer's
    // account. Going back leads down to that tab.
    void aWorkspacePageGoneToStandsAboveItsTab_data()
    {
        // The who column is "open" or "closed" for a shop owner, "customer" for a signed-in user
        // without a role, or "guest". Other words would be read as a closed workspace.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("beneath");
        QTest::addColumn<QString>("tab");
        const QStringList seller{"shell:seller"};
        const QStringList customer{"shell:customer"};
        QTest::newRow("return") << "open" << "/s/returns/11" << QStringList{"shell:seller", "/s/returns"} << "/s/more";
        QTest::newRow("vendor order") << "open" << "/s/orders/KLV-1" << seller << "/s/orders";
        QTest::newRow("payouts") << "open" << "/s/payouts" << seller << "/s/finance";
        QTest::newRow("plan history") << "open" << "/s/plans/history" << seller << "/s/finance";
        QTest::newRow("notifications") << "open" << "/s/notifications" << seller << "/s/more";
        QTest::newRow("product editor") << "open" << "/s/p/7/edit" << seller << "/s/more";
        QTest::newRow("page that is not there") << "open" << "/s/nothing" << seller << "/s/more";
        // The same page has two homes. With the workspace open it stands above the seller's "more"
        // tab; in the next row, with it closed, above the buyer's account.
        QTest::newRow("status, open") << "open" << "/s/status" << seller << "/s/more";
        QTest::newRow("status, closed") << "closed" << "/s/status" << customer << "/c/account";
        QTest::newRow("help article, closed") << "closed" << "/s/help/fees" << customer << "/c/account";
        QTest::newRow("locked") << "closed" << "/s/locked" << customer << "/c/account";
        // This page is not shown at all: the gate replaces it by the locked page, and the tab
        // beneath is chosen for that one.
        QTest::newRow("a closed workspace's page") << "closed" << "/s/returns/11" << customer << "/c/account";
        QTest::newRow("registration") << "customer" << "/s/register" << customer << "/c/account";
        QTest::newRow("invitation, guest") << "guest" << "/s/invitation/5/abc" << customer << "/c/account";
    }
    void aWorkspacePageGoneToStandsAboveItsTab()
    {
        QFETCH(QString, who);
        QFETCH(QString, page);
        QFETCH(QStringList, beneath);
        QFETCH(QString, tab);
        const RedirectInput input = who == u"guest" ? guest() : who == u"customer" ? signedIn() : shopOwner(who == u"open");
        RouterFixture f(input);
        f.router->go(page);
        // Read back after the redirects, since the page shown can differ from the one asked for.
        // The check that follows is therefore about what lies beneath, not about which page it is.
        const QString shown = f.router->location();
        QCOMPARE(f.router->rootLocations(), beneath + QStringList{shown});
        QVERIFY(f.router->canGoBack());
        while (f.router->rootLocations().size() > 1)
            QVERIFY(f.router->pop());
        QCOMPARE(f.router->location(), tab);
        QVERIFY(!f.router->canPop());
    }

    // The session ends on a page of the workspace; signing in again lands on that page
    // above the workspace's tab, or on the locked page above the buyer's account when
    // the workspace has closed meanwhile.
    void signingInAgainLandsAboveATab_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("root");
        QTest::newRow("workspace open")
            << true << QStringList{"shell:seller", "/s/returns", "/s/returns/11"};
        QTest::newRow("workspace closed meanwhile") << false << QStringList{"shell:customer", "/s/locked"};
    }
    void signingInAgainLandsAboveATab()
    {
        QFETCH(bool, open);
        QFETCH(QStringList, root);
        RouterFixture f(shopOwner(true));
        f.router->go(QStringLiteral("/s/more"));
        f.router->push(QStringLiteral("/s/returns"));
        f.router->push(QStringLiteral("/s/returns/11"));
        f.set(guest());
        // Signing out clears the seller shell and the list page too. Only the top location
        // survives, inside the redirect parameter.
        QCOMPARE(f.router->rootLocations(), QStringList{"/login?redirect=%2Fs%2Freturns%2F11"});
        f.set(shopOwner(open));
        // The stack is built afresh from that one location. /s/returns comes back as the parent of
        // /s/returns/11; with the workspace closed, the chain goes on to /s/locked and the
        // customer shell is used.
        QCOMPARE(f.router->rootLocations(), root);
        QVERIFY(f.router->canGoBack());
    }

    // The tabs as they were stay beneath a page gone to; pages outside the customer
    // area stand alone.
    void theTabsStayBeneathAPageGoneTo()
    {
        RouterFixture f(signedIn());
        f.router->go(QStringLiteral("/c/cart"));
        // The shell's key is remembered to show below that going to another page reuses the same
        // shell, with its tabs, and does not build a new one.
        const quint64 shellKey = f.router->rootStack()->rows().at(0).key;
        f.router->pushForResult(QStringLiteral("/c/product/x"));
        f.router->go(QStringLiteral("zendavo://faq"));
        QCOMPARE(f.router->rootLocations(), (QStringList{"shell:customer", "/c/faq"}));
        QCOMPARE(f.router->rootStack()->rows().at(0).key, shellKey);
        QCOMPARE(f.router->branchLocations("customer", 2), QStringList{"/c/cart"});
        QVERIFY(f.router->pop());
        // The page gone to selected the account tab beneath it. The cart tab was merely left, not
        // emptied, so switching back to branch 2 finds /c/cart again.
        QCOMPARE(f.router->location(), QStringLiteral("/c/account"));
        f.router->shellNavigation("customer")->goBranch(2);
        QCOMPARE(f.router->location(), QStringLiteral("/c/cart"));

        // These two pages belong to neither area. Going to one drops the shell, so it stands alone
        // and there is nothing to go back to. The guest session is needed for /login, which a
        // signed-in user would leave at once.
        for (const char *alone : {"/about", "/login"}) {
            f.set(guest());
            f.router->go(QLatin1String(alone));
            QCOMPARE(f.router->rootLocations(), QStringList{QLatin1String(alone)});
            QVERIFY(!f.router->canGoBack());
        }
    }

    void theProviderFollowsTheInputs()
    {
        Scope scope;
        // The plain pointer is kept so that the test can change the inputs after the scope has
        // them. They must be supplied before the provider is first asked for the router.
        auto *inputs = new SettableRouterInputs(RedirectInput{});
        scope.supply(QStringLiteral("routerInputs"), inputs);
        Router *router = appRouterProvider(scope);
        // Asking the same scope twice gives the same router, so the navigation state is shared by
        // those who look it up there.
        QCOMPARE(appRouterProvider(scope), router);
        router->go(QStringLiteral("/c/cart"));
        QCOMPARE(router->location(), QStringLiteral("/splash?next=%2Fc%2Fcart"));
        // No refresh is called here, unlike in the fixture: setting the inputs is enough, because
        // the provided router follows their changes by itself.
        inputs->set(guest());
        QCOMPARE(router->location(), QStringLiteral("/c/cart"));
    }
};

KELVARO_TEST(TestRouter)
#include "test_router.moc"
