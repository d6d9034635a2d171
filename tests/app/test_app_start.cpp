/*
 * Runs the real KelvaroApp against the session fixture's server and checks what a user meets: the
 * start, the sign-in, the forced update, a waiting link, the document viewer and the component
 * gallery. A test makes a SessionFixture, changes server state or supplies its own objects where
 * needed, then starts the app on that scope and steers it through the router and the controllers.
 * Pages appear asynchronously, so the tests poll with waitFor() for a location or a named item.
 * The first two tests need no app and check callOnceFrameShows() and isSoftwareRasterizer() alone.
 */
#include "kelvaro_test.h"

#include "app/kelvaro_app.h"
#include "core/auth/auth_controller.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/utils/memory_relief.h"
#include "fake_platform.h"
#include "features/auth/login_flow_controller.h"
#include "features/startup/startup_texts.h"
#include "item_finder.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_preview.h"
#include "session_fixture.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Searches the window's visual tree afresh on each call. Items come and go with their pages, so a
// waiting test looks the name up again on each try instead of holding a pointer.
QQuickItem *findItem(KelvaroApp &app, const QString &name)
{
    return findVisualItem(app.window(), name);
}
bool shown(QQuickItem *item)
{
    return isShownItem(item);
}
} // namespace

// The whole program offscreen against the substitute server.
class TestAppStart : public QObject {
    Q_OBJECT
private slots:
    // The render thread's frames reach the window's thread queued, several at a time:
    // the page is reported drawn once, at the first frame that shows it, however many
    // frames were waiting behind it, and never after its receiver is gone.
    void aPageIsReportedDrawnOnceWhenFramesArriveTogether()
    {
        QQuickWindow window;
        bool ready = false;
        int looked = 0;
        int drawn = 0;
        callOnceFrameShows(
            &window, &window, [&] { ++looked; return ready; }, [&] { ++drawn; });
        // This frame comes while the page is not ready: the check runs once, nothing is reported,
        // and the call stays armed for later frames.
        emit window.frameSwapped();
        QCoreApplication::processEvents();
        QCOMPARE(looked, 1);
        QCOMPARE(drawn, 0);
        // Three frames now wait in the queue. The first one handled finds the page ready and
        // reports it; the other two must not even run the check, so looked goes from 1 to 2 and
        // not to 4.
        ready = true;
        emit window.frameSwapped();
        emit window.frameSwapped();
        emit window.frameSwapped();
        QCOMPARE(drawn, 0); // Queued, even when the frame is swapped on the window's thread.
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 1);
        QCOMPARE(looked, 2);
        emit window.frameSwapped();
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 1);

        // The frame is queued while the receiver lives, and the receiver is deleted before the
        // queue is worked off. The count stays 0 only if the pending call is dropped together with
        // its receiver.
        auto *receiver = new QObject;
        int late = 0;
        callOnceFrameShows(
            &window, receiver, [] { return true; }, [&] { ++late; });
        emit window.frameSwapped();
        delete receiver;
        QCoreApplication::processEvents();
        QCOMPARE(late, 0);
    }

    // OpenGL drawn by the processor is told by the name of its renderer: there the
    // window is drawn by the software renderer.
    void softwareRasterizersAreToldByName_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("swrast") << QByteArray("Mesa X11 swrast") << true;
        QTest::newRow("Windows' own") << QByteArray("GDI Generic Software Rasterizer") << true;
        QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce RTX 3060/PCIe/SSE2") << false;
        // This renderer is virtual but passes the drawing on to the host's graphics card, so it
        // must not count as software.
        QTest::newRow("virtual machine's graphics card") << QByteArray("virgl (AMD Radeon RX 6600)") << false;
        QTest::newRow("unknown") << QByteArray() << false;
    }
    // Runs once for each row above. Some rows carry the telling name inside a longer string, as in
    // "Mesa X11 swrast", so comparing whole strings would not be enough.
    void softwareRasterizersAreToldByName()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(isSoftwareRasterizer(renderer), software);
    }

    // The status is read only after the home page is reached, because by then the session has been
    // decided. Nobody has signed in on this fixture, so it is guest.
    void startGoesThroughTheSplashToTheCustomerArea()
    {
        SessionFixture f;
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        Router *router = appRouterProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));
        QCOMPARE(authStateProvider(*f.scope).status, AuthStatus::guest);
    }

    // Memory given back once pages have closed (their compiled types among it) does not
    // keep a page from opening again.
    void aPageOpensAgainAfterMemoryIsGivenBack()
    {
        SessionFixture f;
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        Router *router = appRouterProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));
        // The first round opens and closes the sign-in page and then announces the relief; the
        // second round is the real check, since it opens the same page after that announcement.
        for (int round = 0; round < 2; ++round) {
            router->go(QStringLiteral("/login?redirect=/c/orders"));
            QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("loginIdentifierStep"))); }));
            router->go(QStringLiteral("/c/home"));
            // Waits until the page's items are gone, so that the relief is announced with the page
            // closed and not while it is still being taken down.
            QVERIFY(f.waitFor([&] { return !findItem(app, QStringLiteral("loginIdentifierStep")); }));
            emit memoryReliefProvider(*f.scope)->relieved();
        }
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("homeScreen"))); }));
    }

    // A document page opens above the program's pages, its viewer made only then, and
    // Esc takes it away again.
    void aDocumentPageOpensAboveThePagesAndEscClosesIt()
    {
        SessionFixture f;
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        Router *router = appRouterProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("homeScreen"))); }));
        QVERIFY(!findItem(app, QStringLiteral("pdfPreviewHost")));
        // The viewer gets a function that builds the document, not a finished one. The function
        // works on an empty object, so the page has to come up without a single field of the
        // receipt.
        pdfPreviewProvider(*f.scope)->open(
            [] {
                JsonValue empty = JsonValue::object();
                return buildPayoutReceiptPdf(std::move(empty));
            },
            QStringLiteral("payout-receipt-12"), QStringLiteral("رسید تسویه"), PdfPageFormat::a4());
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("pdfPage0"))); }));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        // The list of pages and the viewer's item are waited for separately, as the item may
        // outlast the list by a moment. The location is still /c/home afterwards: the document was
        // shown without a route of its own.
        QVERIFY(f.waitFor([&] { return pdfPreviewProvider(*f.scope)->pages().isEmpty(); }));
        QVERIFY(f.waitFor([&] { return !findItem(app, QStringLiteral("pdfPreviewHost")); }));
        QCOMPARE(router->location(), QStringLiteral("/c/home"));
        QVERIFY(shown(findItem(app, QStringLiteral("homeScreen"))));
    }

    // The component gallery (development builds, Ctrl+Shift+G) is made by its address
    // only when it opens, over the pages.
    void theGalleryIsMadeOnlyWhenItOpens()
    {
        SessionFixture f;
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("homeScreen"))); }));
        QQuickItem *loader = findItem(app, QStringLiteral("galleryLoader"));
        QVERIFY(loader);
        QVERIFY(!findItem(app, QStringLiteral("galleryScroller")));
        // Setting the property by hand takes the place of the shortcut.
        loader->setProperty("active", true);
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("componentGallery"))); }));
        QQuickItem *scroller = findItem(app, QStringLiteral("galleryScroller"));
        QVERIFY(scroller && shown(scroller));
        QCOMPARE(scroller->size(), app.window()->contentItem()->size());
        // The check that follows does not wait: once switched off, the gallery must be out of the
        // item tree at once.
        loader->setProperty("active", false);
        QVERIFY(!findItem(app, QStringLiteral("galleryScroller")));
    }

    // The first program lives in an inner block, so it is destroyed before the fixture restarts
    // and a second program is made on the fixture's scope. What the second one knows of the
    // sign-in has to come from what outlived the restart, not from objects left in memory.
    void signInByCodeSurvivesARestart()
    {
        SessionFixture f;
        {
            KelvaroApp app(f.scope.get());
            QVERIFY(app.start());
            Router *router = appRouterProvider(*f.scope);
            QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));
            router->go(QStringLiteral("/login?redirect=/c/orders"));
            QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("loginIdentifierStep"))); }));
            f.settle(100); // the page resets the flow just after it is shown

            LoginFlowController *flow = loginFlowProvider(*f.scope);
            flow->requestCode(QStringLiteral("09120000001"), {}, {}, {});
            QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("loginOtpStep"))); }));
            // The code is read from the server's own state, where it is filed under the phone
            // number that asked for it.
            const QString code = QString::fromStdString(
                f.server.state()["auth"]["codes"]["09120000001"]["code"].get<std::string>());
            flow->submitCode(code);
            // Signed in: the page leaves for the page that asked for the sign-in.
            QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/orders"); }));
            QVERIFY(authStateProvider(*f.scope).isAuthenticated());
        }
        f.restart();
        KelvaroApp again(f.scope.get());
        QVERIFY(again.start());
        Router *router = appRouterProvider(*f.scope);
        // The second start ends at /c/home although the user is signed in: /c/orders was only the
        // redirect of the earlier sign-in.
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));
        QVERIFY(authStateProvider(*f.scope).isAuthenticated());
        QCOMPARE(authStateProvider(*f.scope).userOrEmpty().mobileText(), QStringLiteral("09120000001"));
    }

    // The minimum version is set before the app starts, at 9.0.0 against the installed 1.0.0, so
    // the configuration the app loads already demands the update.
    void updateRequiredSendsEveryLocationToTheUpdatePage()
    {
        SessionFixture f;
        f.server.state()["config"]["app"]["min_version"] = "9.0.0";
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        Router *router = appRouterProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/update"); }));
        for (const char *location : {"/c/home", "/c/cart", "/login", "/s/dashboard", "/c/product/abc", "/splash",
                                     "zendavo://product/abc"}) {
            // The redirect takes place inside go(), so the location is compared without waiting.
            router->go(QString::fromLatin1(location));
            QCOMPARE(router->location(), QStringLiteral("/update"));
        }
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("updateExplanation"))); }));
        QQuickItem *explanation = findItem(app, QStringLiteral("updateExplanation"));
        QCOMPARE(explanation->property("text").toString(),
                 StartupTexts::updateExplanation(QStringLiteral("1.0.0"), QStringLiteral("9.0.0")));
        QVERIFY(explanation->property("text").toString().contains(QStringLiteral("۹.۰.۰")));

        // A renewed configuration that no longer requires the update releases the page.
        f.server.state()["config"]["app"]["min_version"] = "1.0.0";
        // The new minimum equals the installed 1.0.0, and that is enough for the update page to
        // let go.
        f.server.state()["content_versions"]["config"] = "c2";
        QQuickItem *again = findItem(app, QStringLiteral("checkAgainButton"));
        QVERIFY(again);
        // Emits the button's signal directly, which needs no pointer position.
        QMetaObject::invokeMethod(again, "clicked");
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/home"); }));
    }

    void linkWaitsOnTheSplashWhileTheSessionIsUnknown()
    {
        SessionFixture f;
        // Not started: the session stays unknown until the test decides.
        auto *auth = new AuthController(*f.scope);
        // Supplied before the app is made, so that the app works with this controller and the
        // session is decided only by the setState() call below.
        f.scope->supply(QStringLiteral("authController"), auth);
        auto *links = static_cast<FakeDeepLinkService *>(f.registry.deepLinks());
        // The link has to be in place before start(), as it stands for the one the program was
        // opened with.
        links->initial = QUrl(QStringLiteral("zendavo://product/abc"));
        KelvaroApp app(f.scope.get());
        QVERIFY(app.start());
        Router *router = appRouterProvider(*f.scope);
        QVERIFY(f.waitFor([&] { return router->location().startsWith(QLatin1String("/splash?next=")); }));
        QVERIFY(f.waitFor([&] { return shown(findItem(app, QStringLiteral("splashScreen"))); }));
        auth->setState(AuthState::guest());
        QVERIFY(f.waitFor([&] { return router->location() == QLatin1String("/c/product/abc"); }));
    }
};

KELVARO_TEST(TestAppStart)
#include "test_app_start.moc"
