// Links delivered by the platform: the start link, later links, the duplicate guard,
// the referral code, and links that lead nowhere.
#include "kelvaro_test.h"

#include "core/async/clock.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "fake_platform.h"

#include <QTemporaryDir>

namespace {
// Members are built in the order written and destroyed in reverse. The folder must exist before
// the preferences open in it, and the handler comes last because it keeps company with pointers to
// the members above it.
struct Fixture {
    QTemporaryDir dir;
    Preferences prefs{dir.path()};
    FakeDeepLinkService links;
    // Time stands still until a test advances it, so the duplicate guard can be checked to the
    // millisecond.
    ManualClock clock;
    // The router asks this function for the state that redirects depend on; here the visitor is a
    // guest.
    Router router{RouteTable(), [] {
                      RedirectInput in;
                      in.session = RedirectInput::Session::guest;
                      return in;
                  }};
    DeepLinkHandler handler{&prefs, &links, &clock};
};
} // namespace

class TestDeepLinkHandler : public QObject {
    Q_OBJECT
private slots:
    void followsTheStartLinkAndLaterOnes()
    {
        Fixture f;
        f.links.initial = QUrl(QStringLiteral("zendavo://product/abc"));
        f.handler.start(&f.router);
        QCOMPARE(f.router.location(), QStringLiteral("/c/product/abc"));
        // Starting takes the initial link out of the service, so it cannot be opened a second
        // time.
        QVERIFY(!f.links.initial);
        f.links.deliver(QUrl(QStringLiteral("https://www.zendavo.ir/brand/nike")));
        QCOMPARE(f.router.location(), QStringLiteral("/c/brand/nike"));
        // Links go, they do not push: the page stands alone above its tab.
        QCOMPARE(f.router.rootLocations(), (QStringList{"shell:customer", "/c/brand/nike"}));
        f.handler.dispose();
        // After dispose the handler no longer follows links, so this one leaves the page as it
        // was.
        f.links.deliver(QUrl(QStringLiteral("zendavo://cart")));
        QCOMPARE(f.router.location(), QStringLiteral("/c/brand/nike"));
    }

    void theSameLinkWithinTwoSecondsIsHandledOnce()
    {
        Fixture f;
        f.handler.start(&f.router);
        const QUrl link(QStringLiteral("zendavo://product/abc"));
        f.links.deliver(link);
        // Moving to another page makes a second handling visible; otherwise the location would be
        // the same either way.
        f.router.go(QStringLiteral("/c/brands"));
        f.clock.advance(std::chrono::milliseconds(1999));
        f.links.deliver(link);
        QCOMPARE(f.router.location(), QStringLiteral("/c/brands"));
        // Exactly 2000 ms after the first delivery the link counts again. The repeat dropped at
        // 1999 ms must not restart the period, or this one would come only 1 ms later and be
        // dropped too.
        f.clock.advance(std::chrono::milliseconds(1));
        f.links.deliver(link);
        QCOMPARE(f.router.location(), QStringLiteral("/c/product/abc"));
        // Only the last link counts: another link in between resets the guard.
        f.router.go(QStringLiteral("/c/brands"));
        // The clock does not move here. The product link was handled a moment ago, but the faq
        // link has replaced it as the last one, so it is opened again.
        f.links.deliver(QUrl(QStringLiteral("zendavo://faq")));
        f.links.deliver(link);
        QCOMPARE(f.router.location(), QStringLiteral("/c/product/abc"));
    }

    void keepsTheReferralCode_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("stored"); // "-" for nothing
        QTest::addColumn<QString>("location");
        QTest::newRow("mapped") << "zendavo://product/abc?ref=R1" << "R1" << "/c/product/abc";
        // The code is stored even when the link opens no page, and the next row shows the same for
        // a foreign host.
        QTest::newRow("maps to nothing") << "zendavo://nothing?ref=R2" << "R2" << "/c/faq";
        QTest::newRow("other host") << "https://example.com/product/x?ref=R3" << "R3" << "/c/faq";
        QTest::newRow("empty ref") << "zendavo://cart?ref=" << "-" << "/c/cart";
        // The %20 is stored as a space. This link opens no page either, so the location stays
        // where the test began.
        QTest::newRow("decoded") << "zendavo://home?ref=a%20b" << "a b" << "/c/faq";
    }
    void keepsTheReferralCode()
    {
        QFETCH(QString, link);
        QFETCH(QString, stored);
        QFETCH(QString, location);
        Fixture f;
        // Starting on a page other than the router's first one, /c/home, shows that an unmapped
        // link leaves the page alone and does not fall back to home.
        f.router.go(QStringLiteral("/c/faq"));
        f.handler.start(&f.router);
        f.links.deliver(QUrl(link));
        QCOMPARE(f.prefs.getString(QStringLiteral("pending_ref")).value_or(QStringLiteral("-")), stored);
        // A link that maps to nothing is not opened anywhere: the page stays.
        QCOMPARE(f.router.location(), location);
    }

    void linksBeforeStartWaitForIt()
    {
        Fixture f;
        f.links.initial = QUrl(QStringLiteral("zendavo://compare"));
        // Nothing is connected before start, so this link does not move the router. Starting then
        // opens the initial link.
        f.links.deliver(QUrl(QStringLiteral("zendavo://cart"))); // not listened to yet
        QCOMPARE(f.router.location(), QStringLiteral("/c/home"));
        f.handler.start(&f.router);
        QCOMPARE(f.router.location(), QStringLiteral("/c/compare"));
    }
};

KELVARO_TEST(TestDeepLinkHandler)
#include "test_deep_link_handler.moc"
