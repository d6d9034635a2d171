// Where the sign-in page goes once the sign-in has completed: back to the page that
// sent the user, then on to the checkout or the seller area it was asked for.
#include "kelvaro_test.h"

#include "features/auth/login_rules.h"

// Runs one table through the two rules in turn: the onward target is read from the page's
// location, then the way of leaving is chosen from that target and from whether there is a page to
// go back to.
class TestLoginRules : public QObject {
    Q_OBJECT
private slots:
    void whereTheSignInPageLeavesTo_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("canGoBack");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("action");
        QTest::newRow("checkout, after going back") << "/login?redirect=%2Fc%2Fcheckout" << true << "/c/checkout" << "backPush";
        QTest::newRow("checkout, nothing to go back to") << "/login?redirect=%2Fc%2Fcheckout" << false << "/c/checkout" << "go";
        // With a page behind, the seller area gives backGo where the checkout gives backPush.
        QTest::newRow("seller area") << "/login?redirect=%2Fs%2Fdashboard" << true << "/s/dashboard" << "backGo";
        // The target is decoded once, so %3Ftab%3Dnew becomes ?tab=new and its query is kept.
        QTest::newRow("seller area with a query") << "/login?redirect=%2Fs%2Forders%3Ftab%3Dnew" << true << "/s/orders?tab=new" << "backGo";
        // The target is still reported, but going back is enough for other customer pages.
        QTest::newRow("another customer page") << "/login?redirect=%2Fc%2Fwishlist" << true << "/c/wishlist" << "back";
        QTest::newRow("no target") << "/login" << true << "" << "back";
        QTest::newRow("no target, nothing to go back to") << "/login" << false << "" << "go";
        QTest::newRow("an empty target") << "/login?redirect=" << true << "" << "back";
        // A target that is the sign-in page itself is emptied, or the user would land there again.
        QTest::newRow("a target back to the sign-in page") << "/login?redirect=%2Flogin%3Fredirect%3D%252Fc%252Fcheckout" << true << "" << "back";
    }
    void whereTheSignInPageLeavesTo()
    {
        QFETCH(QString, location);
        QFETCH(bool, canGoBack);
        QFETCH(QString, target);
        QFETCH(QString, action);
        const QString onward = LoginRules::onwardTarget(location);
        QCOMPARE(onward, target);
        QCOMPARE(LoginRules::leaveAction(onward, canGoBack), action);
    }
};

KELVARO_TEST(TestLoginRules)
#include "test_login_rules.moc"
