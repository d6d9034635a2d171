// The redirect rules, one table per gate. A row gives the location, the session, the
// configuration and the mode, and where the location must go ("-": it is shown).
#include "kelvaro_test.h"

#include "core/router/redirect.h"

namespace {
using Session = RedirectInput::Session;

// session: unknown | guest | user (signed in, no seller role) | pending (a role that
// cannot enter) | approved | terms (approved, new terms to accept)
// config: none | ok | update
RedirectInput inputOf(const QString &session, const QString &config = QStringLiteral("ok"),
                      const QString &mode = QStringLiteral("customer"))
{
    // The words are not checked. Session text other than "unknown" or "guest" falls through to
    // signed in, so a misspelt word in a row still runs, as a user without a seller role. Spell
    // new rows exactly as listed above.
    RedirectInput in;
    if (session == u"unknown")
        in.session = Session::unknown;
    else if (session == u"guest")
        in.session = Session::guest;
    else
        in.session = Session::authenticated;
    // The three seller flags are set independently. "pending" has a role but may not enter;
    // "terms" has a role and may enter, yet still owes an acceptance, so the closed workspace is
    // reached by two different routes.
    in.hasSeller = session == u"pending" || session == u"approved" || session == u"terms";
    in.canEnterSellerArea = session == u"approved" || session == u"terms";
    in.sellerTermsRequired = session == u"terms";
    // Only "none" means the configuration has not arrived. "update" therefore gives a known
    // configuration that also demands an update, while "none" leaves both flags false.
    in.configKnown = config != u"none";
    in.updateRequired = config == u"update";
    in.sellerMode = mode == u"seller";
    return in;
}

// The tables in this file share these five columns. Rows stream their values in this order, and
// check() fetches them by these names, so a change here must be made in the rows and in check()
// too. QString columns let rows use plain string literals.
void addColumns()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
}

// Takes a single redirect step and does not follow the result. The expected column is thus the
// next location, not the final one: "scheme link" expects /c/product/abc although its session is
// unknown, and a second call would hold that on the splash.
void check()
{
    QFETCH(QString, location);
    QFETCH(QString, session);
    QFETCH(QString, config);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    // No redirect comes back as an empty optional and is compared as "-". The mark cannot be
    // confused with a target, because the targets in these tables start with a slash.
    const auto got = redirectLocation(location, inputOf(session, config, mode));
    QCOMPARE(got.value_or(QStringLiteral("-")), expected);
}
} // namespace

class TestRedirect : public QObject {
    Q_OBJECT
private slots:
    void linksBecomeInAppLocations_data()
    {
        addColumns();
        QTest::newRow("scheme link") << "zendavo://product/abc" << "unknown" << "none" << "customer" << "/c/product/abc";
        // A link with no mapping gets no redirect, so it keeps its own scheme. The router tests
        // show that it then ends on the not-found page.
        QTest::newRow("unmapped scheme link is left") << "zendavo://nothing" << "guest" << "ok" << "customer" << "-";
        QTest::newRow("payment return") << "/payment/ABC" << "guest" << "ok" << "customer" << "/c/payment/ABC";
        // The payment rule wants exactly one segment after /payment. With a second one the
        // location is not rewritten at all, rather than being cut to /c/payment/ABC.
        QTest::newRow("payment return, three segments") << "/payment/ABC/x" << "guest" << "ok" << "customer" << "-";
        // The product rule drops the query it does not need (x=1), while the tracking rule in the
        // next row carries number=A1 over to the in-app location.
        QTest::newRow("site path") << "/product/abc?x=1" << "guest" << "ok" << "customer" << "/c/product/abc";
        QTest::newRow("site track") << "/track?number=A1" << "guest" << "ok" << "customer" << "/c/track?number=A1";
        // Link rewriting comes first even when an update is required. The update gate acts on the
        // following step, once the location is an in-app one.
        QTest::newRow("links before the update gate") << "/products" << "guest" << "update" << "customer" << "/c/products";
    }
    void linksBecomeInAppLocations() { check(); }

    void updateGate_data()
    {
        addColumns();
        QTest::newRow("home") << "/c/home" << "user" << "update" << "customer" << "/update";
        // The update gate is asked before the splash gate: although the session is unknown, the
        // splash is left at once for /update.
        QTest::newRow("splash") << "/splash" << "unknown" << "update" << "customer" << "/update";
        QTest::newRow("login") << "/login" << "guest" << "update" << "customer" << "/update";
        QTest::newRow("seller page") << "/s/dashboard" << "approved" << "update" << "customer" << "/update";
        // The update page itself must not be redirected while the update is required, or the chain
        // of redirects would have no end.
        QTest::newRow("update shown") << "/update" << "unknown" << "update" << "customer" << "-";
        QTest::newRow("update without cause") << "/update" << "guest" << "ok" << "customer" << "/c/home";
        // Without a configuration no update is known to be required, so /update has no cause and
        // leads home. The splash gate would hold /c/home on a later step.
        QTest::newRow("update before configuration") << "/update" << "unknown" << "none" << "customer" << "/c/home";
        QTest::newRow("no configuration: no gate") << "/c/home" << "guest" << "none" << "customer" << "-";
    }
    void updateGate() { check(); }

    void splashGate_data()
    {
        addColumns();
        QTest::newRow("held on splash") << "/c/product/abc" << "unknown" << "ok" << "customer"
                                        << "/splash?next=%2Fc%2Fproduct%2Fabc";
        // The whole target is encoded as one value: "?" becomes %3F, "=" becomes %3D and the space
        // becomes "+". Left bare, the inner query would mix with the query of the splash location.
        QTest::newRow("query kept in next") << "/c/search?q=a b" << "unknown" << "none" << "customer"
                                            << "/splash?next=%2Fc%2Fsearch%3Fq%3Da+b";
        QTest::newRow("splash shown") << "/splash?next=%2Fc%2Fhome" << "unknown" << "ok" << "customer" << "-";
        QTest::newRow("login waits too") << "/login" << "unknown" << "ok" << "customer" << "/splash?next=%2Flogin";
        QTest::newRow("leave to next") << "/splash?next=%2Fc%2Fproduct%2Fabc" << "guest" << "ok" << "customer"
                                       << "/c/product/abc";
        // The value is decoded exactly once. %2B turns into "+", and the result is used as it is;
        // decoding again would turn that "+" into a space and change the search.
        QTest::newRow("next kept unchanged") << "/splash?next=%2Fc%2Fsearch%3Fq%3Da%2Bb" << "guest" << "ok" << "customer"
                                             << "/c/search?q=a+b";
        // A next that points at the splash again is refused in favour of home, so leaving the
        // splash cannot lead straight back to it.
        QTest::newRow("nested splash is not followed") << "/splash?next=/splash?next=x" << "user" << "ok" << "customer"
                                                       << "/c/home";
        QTest::newRow("empty next") << "/splash?next=" << "guest" << "ok" << "customer" << "/c/home";
        QTest::newRow("no next") << "/splash" << "user" << "ok" << "customer" << "/c/home";
        // With no next, the stored mode picks the start page. A role is enough here even if it
        // cannot enter; the seller gate judges /s/dashboard on the following step and sends a
        // pending seller to /s/locked.
        QTest::newRow("seller mode with a role") << "/splash" << "pending" << "ok" << "seller" << "/s/dashboard";
        QTest::newRow("seller mode without a role") << "/splash" << "user" << "ok" << "seller" << "/c/home";
        QTest::newRow("seller mode as guest") << "/splash" << "guest" << "ok" << "seller" << "/c/home";
        // The mode is a fallback for a missing or unusable next. A link that was waiting on the
        // splash is honoured even in seller mode.
        QTest::newRow("next wins over the mode") << "/splash?next=%2Fc%2Fcart" << "approved" << "ok" << "seller" << "/c/cart";
    }
    void splashGate() { check(); }

    void signInGate_data()
    {
        addColumns();
        QTest::newRow("guest opens an order") << "/c/orders/42" << "guest" << "ok" << "customer"
                                              << "/login?redirect=%2Fc%2Forders%2F42";
        QTest::newRow("guest opens the wishlist tab") << "/c/wishlist" << "guest" << "ok" << "customer"
                                                      << "/login?redirect=%2Fc%2Fwishlist";
        QTest::newRow("guest opens a seller page") << "/s/dashboard" << "guest" << "ok" << "customer"
                                                   << "/login?redirect=%2Fs%2Fdashboard";
        // The account tab is open to guests although pages beneath it, such as the wallet, ask for
        // sign-in. The gate therefore cannot treat the tab's path as a prefix.
        QTest::newRow("guest opens the account tab") << "/c/account" << "guest" << "ok" << "customer" << "-";
        QTest::newRow("guest opens a product") << "/c/product/x" << "guest" << "ok" << "customer" << "-";
        QTest::newRow("signed in opens an order") << "/c/orders/42" << "user" << "ok" << "customer" << "-";
        QTest::newRow("back from sign-in") << "/login?redirect=%2Fc%2Forders%2F42" << "user" << "ok" << "customer"
                                           << "/c/orders/42";
        // A sign-in page whose target is the sign-in page would bounce a signed-in user between
        // the two, so the target is replaced by home.
        QTest::newRow("sign-in loop refused") << "/login?redirect=/login" << "user" << "ok" << "customer" << "/c/home";
        QTest::newRow("sign-in without target") << "/login" << "user" << "ok" << "customer" << "/c/home";
        QTest::newRow("guest sees sign-in") << "/login?redirect=%2Fc%2Forders" << "guest" << "ok" << "customer" << "-";
    }
    void signInGate() { check(); }

    void sellerArea_data()
    {
        addColumns();
        // Invitation: neither behind sign-in nor closed by the seller gate.
        QTest::newRow("guest invitation") << "/s/invitation/5/tok" << "guest" << "ok" << "customer" << "-";
        QTest::newRow("user invitation") << "/s/invitation/5/tok" << "user" << "ok" << "customer" << "-";
        // Signed in without a seller role.
        QTest::newRow("no role: dashboard") << "/s/dashboard" << "user" << "ok" << "customer" << "/s/locked";
        // Without a role, the status and kyc pages lead to registration rather than to the locked
        // page, since there is no application whose progress they could show.
        QTest::newRow("no role: status") << "/s/status" << "user" << "ok" << "customer" << "/s/register";
        QTest::newRow("no role: kyc") << "/s/kyc" << "user" << "ok" << "customer" << "/s/register";
        QTest::newRow("no role: register") << "/s/register" << "user" << "ok" << "customer" << "-";
        QTest::newRow("no role: locked") << "/s/locked" << "user" << "ok" << "customer" << "-";
        // A role that cannot enter (pending, or the second factor not passed).
        QTest::newRow("pending: register") << "/s/register" << "pending" << "ok" << "customer" << "/s/locked";
        QTest::newRow("pending: status") << "/s/status" << "pending" << "ok" << "customer" << "-";
        QTest::newRow("pending: kyc") << "/s/kyc" << "pending" << "ok" << "customer" << "-";
        QTest::newRow("pending: help") << "/s/help" << "pending" << "ok" << "customer" << "-";
        QTest::newRow("pending: help article") << "/s/help/x" << "pending" << "ok" << "customer" << "-";
        QTest::newRow("pending: security") << "/s/security" << "pending" << "ok" << "customer" << "-";
        // The redirect to the locked page carries neither the wanted page nor its query, unlike
        // the sign-in redirect.
        QTest::newRow("pending: orders") << "/s/orders?tab=x" << "pending" << "ok" << "customer" << "/s/locked";
        QTest::newRow("pending: coupons") << "/s/coupons" << "pending" << "ok" << "customer" << "/s/locked";
        // Approved but new terms to accept.
        QTest::newRow("terms: dashboard") << "/s/dashboard" << "terms" << "ok" << "customer" << "/s/locked";
        QTest::newRow("terms: locked") << "/s/locked" << "terms" << "ok" << "customer" << "-";
        QTest::newRow("terms: register") << "/s/register" << "terms" << "ok" << "customer" << "/s/locked";
        // Everything settled.
        QTest::newRow("open: dashboard") << "/s/dashboard" << "approved" << "ok" << "customer" << "-";
        QTest::newRow("open: locked") << "/s/locked" << "approved" << "ok" << "customer" << "/s/dashboard";
        QTest::newRow("open: register") << "/s/register" << "approved" << "ok" << "customer" << "/s/dashboard";
        QTest::newRow("open: status") << "/s/status" << "approved" << "ok" << "customer" << "-";
        // The gate does not know which seller pages exist. With the workspace open an unknown one
        // passes and is left to the route table; with it closed, the next row locks it like the
        // others.
        QTest::newRow("open: unknown seller page") << "/s/nothing" << "approved" << "ok" << "customer" << "-";
        QTest::newRow("closed: unknown seller page") << "/s/nothing" << "user" << "ok" << "customer" << "/s/locked";
        // The gate sees the matcher's path.
        QTest::newRow("empty segment") << "/s//dashboard" << "user" << "ok" << "customer" << "/s/locked";
    }
    void sellerArea() { check(); }

    void pathsThatAreNotGatedAreShown_data()
    {
        addColumns();
        QTest::newRow("unknown page") << "/c/nothing" << "guest" << "ok" << "customer" << "-";
        QTest::newRow("about") << "/about" << "guest" << "none" << "customer" << "-";
        // Seller mode matters when the splash is left without a target. It does not pull a seller
        // away from a customer page.
        QTest::newRow("home in seller mode") << "/c/home" << "approved" << "ok" << "seller" << "-";
    }
    void pathsThatAreNotGatedAreShown() { check(); }

    // A scheme link opened before the session is known ends on its page once it is.
    void coldLinkGoesThroughTheSplash()
    {
        QStringList trail{QStringLiteral("zendavo://product/abc")};
        const RedirectInput unknown = inputOf(QStringLiteral("unknown"), QStringLiteral("none"));
        // Follows the redirects until none is returned, so it ends only if the rules settle for
        // this input. The trail keeps the stops: link, in-app page, splash holding that page in
        // next.
        while (auto next = redirectLocation(trail.last(), unknown))
            trail.append(*next);
        QCOMPARE(trail, (QStringList{"zendavo://product/abc", "/c/product/abc", "/splash?next=%2Fc%2Fproduct%2Fabc"}));
        // Continues from the splash location with the session now known. The target survives in
        // next alone, which is why the encoding and decoding must mirror each other.
        const RedirectInput guest = inputOf(QStringLiteral("guest"));
        while (auto next = redirectLocation(trail.last(), guest))
            trail.append(*next);
        QCOMPARE(trail.last(), QStringLiteral("/c/product/abc"));
    }
};

KELVARO_TEST(TestRedirect)
#include "test_redirect.moc"
