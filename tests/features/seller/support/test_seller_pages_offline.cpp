// The shop's support pages while the server cannot be reached, signed in as the
// sample seller: a list whose reload fails says so above its rows with the failure's
// own message (not as the rest of the list), and a page title waits for its data
// instead of showing the link's internal id.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/support/seller_support_texts.h"
#include "screen_driver.h"
#include "shared/paged_notifier/paged_list_texts.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
struct OfflineShop : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;

    OfflineShop() : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        seller = std::make_unique<CustomerTestScope>(server);
        seller->signIn(QStringLiteral("09120000002"), true);
    }
    bool show(const QByteArray &body, QSize size = QSize(1280, 860)) { return ScreenDriver::show(body, size); }
    // The next `times` requests to the path find no server (the connection drops).
    void down(const QString &path, int times = 1) { server.script("GET", path, SandboxResponse::dropped(), times); }
};
} // namespace

class TestSellerPagesOffline : public QObject {
    Q_OBJECT
private slots:
    // The returns list is shown; the server goes away and F5 reloads it: the rows stay
    // under a notice with the failure's message and a retry, and nothing speaks of the
    // rest of the list. With the server back, the retry clears the notice.
    void aFailedReloadOfTheReturnsSaysSo()
    {
        OfflineShop f;
        QVERIFY(f.show("SellerReturnsScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerReturnTile")));
        const int rows = int(f.shown(QStringLiteral("sellerReturnTile")).size());
        f.down(QStringLiteral("/seller/returns"), 3);
        f.seller->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(f.seller->window()));
        QTest::keyClick(f.seller->window(), Qt::Key_F5);
        QVERIFY(f.waitShown(QStringLiteral("pagedListReloadError")));
        QCOMPARE(f.texts(QStringLiteral("inlineErrorMessage")),
                 QStringList{ApiException::ofCode(QStringLiteral("network")).message});
        QVERIFY(!f.texts(QStringLiteral("inlineErrorMessage")).contains(PagedListTexts::loadMoreFailed()));
        QCOMPARE(int(f.shown(QStringLiteral("sellerReturnTile")).size()), rows);
        f.seller->screenshotThemes(QStringLiteral("seller-returns-reload-failed-1280"));
        f.seller->window()->resize(800, 860);
        QVERIFY(CustomerTestScope::waitForRest(f.seller->window()));
        f.seller->screenshotThemes(QStringLiteral("seller-returns-reload-failed-800"));

        f.server.clearScripts(); // the server is back
        f.click(QStringLiteral("inlineErrorRetry"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("pagedListReloadError")); }));
        QCOMPARE(int(f.shown(QStringLiteral("sellerReturnTile")).size()), rows);
        QVERIFY2(f.seller->qmlWarnings().isEmpty(), qPrintable(f.seller->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // A return opened while the server is away is titled "مرجوعی" alone, not with the
    // link's id; once it loads, the title carries the return's own number.
    void aReturnsTitleWaitsForItsNumber()
    {
        OfflineShop f;
        f.down(QStringLiteral("/seller/returns/12"), 10);
        QVERIFY(f.show("SellerReturnDetailScreen { anchors.fill: parent; returnId: 12 }"));
        QVERIFY(f.waitShown(QStringLiteral("errorViewRetry")));
        QCOMPARE(f.property("sellerPageTitle", "text").toString(), SellerSupportTexts::returnTitle());
        f.seller->screenshotThemes(QStringLiteral("seller-return-offline-1280"));

        f.server.clearScripts(); // the server is back
        f.click(QStringLiteral("errorViewRetry"));
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return f.property("sellerPageTitle", "text").toString() != SellerSupportTexts::returnTitle();
        }));
        const QString title = f.property("sellerPageTitle", "text").toString();
        QVERIFY2(title.startsWith(SellerSupportTexts::returnTitlePrefix()) && title.contains(QStringLiteral("2405")),
                 qPrintable(title));
    }
};

KELVARO_TEST(TestSellerPagesOffline)
#include "test_seller_pages_offline.moc"
