// The shop's onboarding against the substitute server: a customer's request that
// waits on the locked page until the review team approves it (asked again by the
// pending page's own button, by F5 and by code), the request form's
// terms row answering the pointer where it is drawn, an approved seller
// kept out by new terms until accepting them, the identity documents (multipart
// uploads, the note typed into its sheet after the system's open panel, the copy the
// picker made removed, refusals that change nothing) and the
// bank account (what is sent, field errors, the lock after 409), with pictures of
// every screen.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "app/app_router_inputs.h"
#include "core/api/api_exception.h"
#include "core/app_mode/app_mode_controller.h"
#include "core/platform/platform_registry.h"
#include "core/auth/auth_controller.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "core/theme/app_theme.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/onboarding/onboarding_texts.h"
#include "features/seller/onboarding/onboarding_views.h"
#include "features/seller/state/onboarding_providers.h"
#include "sandbox_onboarding.h"
#include "sandbox_server.h"
#include "screenshots.h"
#include "shared/thread/image_picker.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQuickTest/quicktest.h>

namespace {
const QString kNewCustomer = QStringLiteral("09120000077");
const QString kPending = QStringLiteral("09120000003");
const QString kPendingTerms = QStringLiteral("09120000005");

struct Onboarding {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    explicit Onboarding(const QString &account, bool mfaPassed = true)
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(account, mfaPassed);
        server.clearRequests();
    }
    Router *router() { return appRouterProvider(customer->scope()); }
    bool show(QSize size = QSize(1280, 900))
    {
        return customer->show("RouterView { anchors.fill: parent }", size) != nullptr;
    }
    bool showScreen(const QByteArray &screen, QSize size = QSize(1280, 900))
    {
        return customer->show(screen + " { anchors.fill: parent }", size) != nullptr;
    }
    QList<QQuickItem *> shown(const QString &objectName)
    {
        QList<QQuickItem *> items;
        for (QObject *o : customer->findAll(objectName))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible() && item->opacity() > 0)
                items << item;
        return items;
    }
    bool visible(const QString &objectName) { return !shown(objectName).isEmpty(); }
    QString text(const QString &objectName)
    {
        const auto items = shown(objectName);
        return items.isEmpty() ? QString() : items.first()->property("text").toString();
    }
    // The label of a chip.
    QString chip(const QString &objectName)
    {
        const auto items = shown(objectName);
        return items.isEmpty() ? QString() : items.first()->property("label").toString();
    }
    QQuickItem *first(const QString &objectName) { return shown(objectName).value(0); }
    // Scrolls the page so that the item stands in the window, then clicks its middle.
    void click(const QString &objectName)
    {
        QQuickItem *item = first(objectName);
        QVERIFY2(item, qPrintable(objectName));
        reveal(item);
        QVERIFY(QQuickTest::qWaitForPolish(customer->window()));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(customer->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void reveal(QQuickItem *item)
    {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            if (p->objectName() != u"scrollPageFlickable")
                continue;
            auto *content = p->property("contentItem").value<QQuickItem *>();
            const QPointF at = item->mapToItem(content, QPointF(0, 0));
            const qreal room = qMax(0.0, p->property("contentHeight").toReal() - p->height());
            p->setProperty("contentY", qBound(0.0, at.y() - 120, room));
            CustomerTestScope::settle(30);
            return;
        }
    }
    // Types into a form field as the user would (the field validates itself).
    void type(const QString &objectName, const QString &value)
    {
        QQuickItem *field = first(objectName);
        QVERIFY2(field, qPrintable(objectName));
        QMetaObject::invokeMethod(field, "userEdited", Q_ARG(QVariant, value));
    }
    // Opens a picker field and chooses the option at the index.
    void choose(const QString &picker, int index)
    {
        click(picker);
        const QString option = QStringLiteral("option%1").arg(index);
        QVERIFY(waitFor([&] { return visible(option); }));
        // The sheet rises into place first: a click during its entrance lands elsewhere.
        QVERIFY(CustomerTestScope::waitForRest(customer->window()));
        click(option);
        QVERIFY(waitFor([&] { return !visible(option); }));
    }
    bool waitFor(const std::function<bool()> &condition, int ms = 8000)
    {
        return CustomerTestScope::waitUntil(condition, ms);
    }
    bool at(const QString &location)
    {
        return waitFor([&] { return router()->location() == location; });
    }
    void screenshots(const QString &name)
    {
        if (!Screenshots::wanted())
            return;
        for (int width : {1280, 800}) {
            customer->window()->setWidth(width);
            CustomerTestScope::settle(400);
            customer->screenshotThemes(name + QStringLiteral("-%1").arg(width));
        }
        customer->window()->setWidth(1280);
        CustomerTestScope::settle(200);
    }
    SandboxRequest lastTo(const QString &path) const { return server.requestsTo(path).constLast(); }
};

// A small picture file of the user's own, outside the picker's upload folder.
QString pictureIn(const QTemporaryDir &dir, const QString &name)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor("#7C3AED"));
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

QStringList partNames(const SandboxRequest &request)
{
    QStringList names;
    for (const SandboxPart &p : sandboxMultipart(request))
        names << p.name + (p.isFile ? QStringLiteral("(file ") + p.fileName + QLatin1Char(')') : QLatin1Char('=') + QString::fromUtf8(p.content));
    return names;
}

// Where a colour is drawn inside a rectangle of the window (in the window's
// coordinates): the bounding box of the pixels within `tolerance` of it on each
// channel, optionally only those left or right of a vertical line.
QRectF drawnIn(QQuickWindow *window, const QRectF &area, const QColor &ink, int tolerance = 40,
               std::function<bool(qreal)> keepX = {})
{
    const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = picture.width() / qreal(window->width());
    const QRect pixels = QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr).toAlignedRect()
                         & picture.rect();
    QRectF found;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = QColor::fromRgb(picture.pixel(x, y));
            if (qAbs(c.red() - ink.red()) > tolerance || qAbs(c.green() - ink.green()) > tolerance
                || qAbs(c.blue() - ink.blue()) > tolerance)
                continue;
            if (keepX && !keepX(x / dpr))
                continue;
            found |= QRectF(x / dpr, y / dpr, 1 / dpr, 1 / dpr);
        }
    return found;
}

// Types the text as keys sent to the window (to whatever has the keyboard there),
// one character after another, Persian letters too.
void typeOnWindow(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList documentIds(KycController *holder)
{
    QStringList ids;
    if (holder->value())
        for (const KycDocument &d : holder->value()->documents)
            ids << QString::number(d.id);
    return ids;
}
} // namespace

class TestOnboardingFlow : public QObject {
    Q_OBJECT
private slots:
    void aCustomersRequestWaitsOnTheLockedPageUntilItIsApproved()
    {
        Onboarding o(kNewCustomer);
        QVERIFY(o.show());
        appModeProvider(o.customer->scope())->enterSeller();
        o.router()->go(QStringLiteral("/s/dashboard"));
        // Without a shop the locked page offers the request.
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible("lockedNoShop"); }));
        o.click("lockedHeroPrimary");
        QVERIFY(o.waitFor([&] { return o.visible("sellerRegisterScreen"); }));
        QCOMPARE(o.router()->location(), QStringLiteral("/s/register"));
        QVERIFY(o.waitFor([&] { return o.visible("registerProvince"); }));
        o.screenshots(QStringLiteral("seller-register"));

        // The city waits for a province.
        o.click("registerCity");
        QVERIFY(o.waitFor([&] { return o.text("toastMessage") == OnboardingTexts::chooseProvinceFirst(); }));
        QVERIFY(!o.visible("option0"));

        o.type("registerShopName", QStringLiteral("گالری آفتاب"));
        o.type("registerNationalCode", QStringLiteral("۰۰۱۲۳۴۵۶۷۸"));
        o.type("registerAddress", QStringLiteral("  تهران، خیابان ولیعصر  "));
        o.choose("registerProvince", 0);
        o.choose("registerCity", 1);
        QCOMPARE(o.text("pickerFieldValue"), QStringLiteral("تهران"));
        o.click("registerTermsBox");
        o.click("registerSubmit");

        // Sent, the session knows the pending membership and the locked page shows it.
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible("lockedPending") && o.visible("statusCard"); }));
        QCOMPARE(Json::dump(o.lastTo(QStringLiteral("/seller/register")).json()),
                 QByteArray(R"({"shop_name":"گالری آفتاب","type":"individual","province_id":1,"city_id":102,)"
                            R"("national_code":"0012345678","address":"تهران، خیابان ولیعصر","accept_terms":true})"));
        QCOMPARE(o.chip("statusCardChip"), QStringLiteral("در انتظار تأیید"));
        QVERIFY(o.waitFor([&] { return o.visible("kycUpload"); }));

        // Refreshing changes nothing while the request is under review ...
        QObject *locked = o.customer->find(QStringLiteral("sellerLockedScreen"));
        QVERIFY(locked);
        const int meBefore = int(o.server.requestsTo(QStringLiteral("/me")).size());
        QMetaObject::invokeMethod(locked, "refresh");
        QVERIFY(o.waitFor([&] { return o.server.requestsTo(QStringLiteral("/me")).size() > meBefore; }));
        CustomerTestScope::settle(200);
        QCOMPARE(o.router()->location(), QStringLiteral("/s/locked"));

        // ... until the review team approves it: the router opens the dashboard.
        QVERIFY(sandboxApproveShop(o.server, kNewCustomer));
        QMetaObject::invokeMethod(locked, "refresh");
        QVERIFY(o.at(QStringLiteral("/s/dashboard")));
        QVERIFY(o.waitFor([&] { return o.visible("sellerShell"); }));
    }

    // The box, its label and the link each answer where they are drawn, right to
    // left as the window is: the link opens the terms, the label and the box tick.
    void theTermsRowAnswersWhereItIsDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280 wide") << 1280;
        QTest::newRow("800 wide") << 800;
    }
    void theTermsRowAnswersWhereItIsDrawn()
    {
        QFETCH(int, width);
        Onboarding o(kNewCustomer);
        // Reached as a new seller reaches it: pushed from the locked page.
        QVERIFY(o.show(QSize(width, 800)));
        appModeProvider(o.customer->scope())->enterSeller();
        o.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible("lockedNoShop"); }));
        o.click("lockedHeroPrimary");
        QVERIFY(o.waitFor([&] { return o.visible("registerTermsBox"); }));
        QQuickWindow *window = o.customer->window();
        QObject *screen = o.customer->find(QStringLiteral("sellerRegisterScreen"));
        auto accepted = [&] { return screen->property("termsAccepted").toBool(); };
        auto clickAt = [&](QPointF at) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
            CustomerTestScope::settle(50);
        };
        auto closeTerms = [&] {
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(o.waitFor([&] { return !o.visible("termsSheetContent"); }));
            QVERIFY(CustomerTestScope::waitForRest(window));
        };
        QQuickItem *box = o.first("registerTermsBox");
        o.reveal(box);
        QVERIFY(CustomerTestScope::waitForRest(window));
        QQuickItem *row = box->parentItem();
        const QRectF rowArea = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        const QRectF boxArea = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const ColorScheme light = AppTheme::light().scheme;
        const QRectF link = drawnIn(window, rowArea, light.primary);
        QVERIFY(!link.isEmpty());
        // Right to left: the box, "قوانین و", the link, " را می‌پذیرم." from right to left.
        QVERIFY(boxArea.left() >= link.right());
        const QRectF before = drawnIn(window, rowArea, light.onSurface, 40,
                                      [&](qreal x) { return x > link.right() && x < boxArea.left(); });
        const QRectF after = drawnIn(window, rowArea, light.onSurface, 40, [&](qreal x) { return x < link.left(); });
        QVERIFY(!before.isEmpty());
        QVERIFY(!after.isEmpty());
        if (width == 1280)
            o.screenshots(QStringLiteral("seller-register-terms"));

        clickAt(link.center());
        QVERIFY(o.waitFor([&] { return o.visible("termsSheetContent"); }));
        QVERIFY(!accepted());
        closeTerms();
        // The empty place at the link's mirrored position does nothing.
        clickAt(QPointF(rowArea.left() + rowArea.right() - link.center().x(), link.center().y()));
        QVERIFY(!o.visible("termsSheetContent"));
        QVERIFY(!accepted());

        clickAt(before.center());
        QVERIFY(accepted());
        clickAt(after.center());
        QVERIFY(!accepted());
        clickAt(boxArea.center());
        QVERIFY(accepted());
        QVERIFY(!o.visible("termsSheetContent"));

        // By keyboard: Space ticks the box, Tab goes on to the link and Enter opens it.
        box->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!accepted());
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(o.waitFor([&] { return o.visible("termsSheetContent"); }));
        QVERIFY(!accepted());
        closeTerms();
        // The sheet gives the keyboard back to the link, which shows its ring.
        QVERIFY(o.waitFor([&] { return window->activeFocusItem()
                                       && window->activeFocusItem()->objectName() == u"registerTermsLinkTap"; }));
        if (width == 1280)
            o.screenshots(QStringLiteral("seller-register-terms-link-focus"));
    }

    // The pending page offers a refresh of its own beside F5 and the pull: asked while
    // the request is under review it stays and says so; once the shop is approved it
    // opens the dashboard.
    void thePendingPageAsksAgainOnRequest()
    {
        Onboarding o(kPending);
        QVERIFY(o.show(QSize(1280, 800)));
        QQuickWindow *window = o.customer->window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        appModeProvider(o.customer->scope())->enterSeller();
        o.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible("lockedPending") && o.visible("lockedRefresh") && o.visible("statusCard"); }));
        QCOMPARE(o.first("lockedRefresh")->property("label").toString(), QStringLiteral("به\u200cروزرسانی وضعیت"));
        QCOMPARE(o.text("lockedRefreshHint"), OnboardingTexts::refreshStatusHint());
        QVERIFY(o.text("lockedRefreshHint").contains(QStringLiteral("F5")));
        auto asked = [&] { return o.server.requestsTo(QStringLiteral("/me")).size(); };

        qsizetype before = asked();
        o.click("lockedRefresh");
        QVERIFY(o.waitFor([&] { return o.text("toastMessage") == OnboardingTexts::stillPending(); }));
        QVERIFY(asked() > before);
        QCOMPARE(o.router()->location(), QStringLiteral("/s/locked"));
        QVERIFY(o.visible("lockedPending"));

        // F5 still asks as well.
        before = asked();
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(o.waitFor([&] { return asked() > before; }));
        QVERIFY(CustomerTestScope::waitForRest(window));

        // Approved meanwhile: the button, by keyboard, leads into the workspace.
        QVERIFY(sandboxApproveShop(o.server, kPending));
        o.first("lockedRefresh")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(o.at(QStringLiteral("/s/dashboard")));
        QVERIFY(o.waitFor([&] { return o.visible("sellerShell"); }));
    }

    void aRefusedRequestKeepsTheFormAndShowsTheServersMessages()
    {
        Onboarding o(kNewCustomer);
        QVERIFY(o.show());
        o.router()->go(QStringLiteral("/s/register"));
        QVERIFY(o.waitFor([&] { return o.visible("registerProvince"); }));
        o.type("registerShopName", QStringLiteral("ک"));
        o.click("registerSubmit");
        QVERIFY(o.waitFor([&] { return o.first("registerShopName")
                                       && o.first("registerShopName")->property("shownError").toString()
                                              == QStringLiteral("نام فروشگاه را وارد کنید."); }));
        o.type("registerShopName", QStringLiteral("کلبه"));
        o.choose("registerProvince", 2);
        o.choose("registerCity", 0);
        // Without the terms nothing is sent.
        o.click("registerSubmit");
        QVERIFY(o.waitFor([&] { return o.text("toastMessage") == OnboardingTexts::mustAcceptTerms(); }));
        QCOMPARE(o.server.requestsTo(QStringLiteral("/seller/register")).size(), 0);

        o.click("registerTermsBox");
        o.server.script("POST", "/seller/register",
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات ناقص است."),
                                               {{"shop_name", {"این نام قبلاً ثبت شده است."}},
                                                {"accept_terms", {"نسخهٔ قرارداد تغییر کرده است."}}}));
        o.click("registerSubmit");
        QVERIFY(o.waitFor([&] { return o.text("registerTermsError") == QStringLiteral("نسخهٔ قرارداد تغییر کرده است."); }));
        QCOMPARE(o.first("registerShopName")->property("shownError").toString(), QStringLiteral("این نام قبلاً ثبت شده است."));
        QCOMPARE(o.text("toastMessage"), QStringLiteral("اطلاعات ناقص است."));
        QCOMPARE(o.first("registerShopName")->property("text").toString(), QStringLiteral("کلبه"));
        QCOMPARE(o.router()->location(), QStringLiteral("/s/register"));
        QVERIFY(!authStateProvider(o.customer->scope()).hasSeller());
    }

    void newTermsKeepAnApprovedSellerOutUntilAccepted()
    {
        Onboarding o(kPendingTerms);
        QVERIFY(o.show());
        appModeProvider(o.customer->scope())->enterSeller();
        o.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        // The whole text stands in the page; there is nothing to open.
        QVERIFY(o.waitFor([&] { return o.visible("lockedTerms") && o.visible("termsText") && o.visible("termsAccept"); }));
        QVERIFY(!o.visible("termsShowText"));
        QCOMPARE(o.chip("termsChip"), QStringLiteral("نیاز به پذیرش"));
        o.screenshots(QStringLiteral("seller-locked-terms"));

        // A refused acceptance leaves the card asking.
        o.server.script("POST", "/seller/terms/accept",
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        o.click("termsAccept");
        QVERIFY(o.waitFor([&] { return o.text("toastMessage") == QStringLiteral("خطای سرور"); }));
        QVERIFY(o.visible("termsAccept"));
        QCOMPARE(o.router()->location(), QStringLiteral("/s/locked"));

        o.click("termsAccept");
        QVERIFY(o.at(QStringLiteral("/s/dashboard")));
        QCOMPARE(Json::dump(o.lastTo(QStringLiteral("/seller/terms/accept")).json()), QByteArray(R"({"version":"1403.2"})"));
        QVERIFY(!authStateProvider(o.customer->scope()).roles.seller->termsRequired);
    }

    void everyWayBackLeavesForTheCustomerHome_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("control");
        QTest::newRow("app bar, pending") << kPending << "lockedPending" << "lockedSwitchToBuyer";
        QTest::newRow("pending body's button") << kPending << "lockedPending" << "lockedBack";
        QTest::newRow("no shop") << kNewCustomer << "lockedNoShop" << "lockedHeroSecondary";
        QTest::newRow("terms body's button") << kPendingTerms << "lockedTerms" << "lockedBack";
    }
    void everyWayBackLeavesForTheCustomerHome()
    {
        QFETCH(QString, account);
        QFETCH(QString, body);
        QFETCH(QString, control);
        Onboarding o(account);
        QVERIFY(o.show());
        AppModeController *mode = appModeProvider(o.customer->scope());
        mode->enterSeller();
        o.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible(body) && o.visible(control); }));
        QVERIFY(CustomerTestScope::waitForRest(o.customer->window())); // the message block's entrance
        o.click(control);
        QVERIFY(o.at(QStringLiteral("/c/home")));
        QCOMPARE(mode->mode(), AppMode::customer);
    }

    void theSecondFactorIsAskedForBySigningInAgainTowardsTheDashboard()
    {
        // The sample seller has the second factor enabled; this session has not passed it.
        Onboarding o(QStringLiteral("09120000002"), false);
        QVERIFY(o.show());
        o.router()->go(QStringLiteral("/s/dashboard"));
        QVERIFY(o.at(QStringLiteral("/s/locked")));
        QVERIFY(o.waitFor([&] { return o.visible("lockedMfa"); }));
        QVERIFY(CustomerTestScope::waitForRest(o.customer->window()));
        o.click("lockedHeroPrimary");
        QVERIFY(o.at(Routes::loginPath(QStringLiteral("/s/dashboard"))));
        QVERIFY(authStateProvider(o.customer->scope()).isGuest());
    }

    void acceptingBeforeTheTermsArrivedSendsNoVersion()
    {
        Onboarding o(kPendingTerms);
        o.server.script("GET", "/seller/terms", SandboxResponse::fromRoutes().held());
        std::shared_ptr<SellerTermsController> terms = sellerTermsProvider(o.customer->scope());
        QVERIFY(o.server.waitForHeld(1));
        o.server.script("POST", "/seller/terms/accept", SandboxResponse::envelope({{"accepted", true}}));
        QCoro::Task<void> accepting = terms->accept();
        QVERIFY(o.server.waitForRequests(2));
        QCOMPARE(Json::dump(o.lastTo(QStringLiteral("/seller/terms/accept")).json()), QByteArray("{}"));
        o.server.releaseAll();
        awaitTask(std::move(accepting));
        // Fetched again afterwards.
        QCOMPARE(o.server.requestsTo(QStringLiteral("/seller/terms")).size(), 2);
    }

    void theStatusPageOpensTheTermsOnRequest()
    {
        Onboarding o(QStringLiteral("09120000002"));
        QVERIFY(o.showScreen("SellerStatusScreen"));
        QVERIFY(o.waitFor([&] { return o.visible("statusCard") && o.visible("termsTitle"); }));
        QCOMPARE(o.chip("statusCardChip"), QStringLiteral("فعال"));
        QCOMPARE(o.chip("termsChip"), QStringLiteral("پذیرفته شده"));
        QVERIFY(!o.visible("termsAccept"));
        QVERIFY(!o.visible("termsTextBox"));
        o.click("termsShowText");
        QVERIFY(o.waitFor([&] { return o.visible("termsTextBox"); }));
        QVERIFY(!o.visible("termsShowText"));
        QVERIFY(o.first("termsTextBox")->height() <= 360);
        o.screenshots(QStringLiteral("seller-status"));

        // A reload keeps the card on screen until the new status is in.
        o.server.script("GET", "/seller/status", SandboxResponse::fromRoutes().held());
        QMetaObject::invokeMethod(o.first("sellerStatusScreen"), "refresh");
        QVERIFY(o.server.waitForHeld(1));
        QVERIFY(o.visible("statusCard"));
        QVERIFY(!o.visible("sellerStatusLoading"));
        o.server.releaseAll();
    }

    void documentsAreSentAsTheFormAsksAndPutFirst()
    {
        Onboarding o(kPending);
        std::shared_ptr<KycController> holder = kycProvider(o.customer->scope());
        QVERIFY(o.waitFor([&] { return holder->value().has_value(); }));
        QCOMPARE(documentIds(holder.get()), (QStringList{"702", "701"}));
        QTemporaryDir dir;
        const QString own = pictureIn(dir, QStringLiteral("کارت ملی.png"));

        awaitTask(holder->upload(QStringLiteral("iban_proof"), own, QString()));
        QCOMPARE(partNames(o.lastTo(QStringLiteral("/seller/kyc/documents"))),
                 (QStringList{"type=iban_proof", "file(file کارت ملی.png)"}));
        QCOMPARE(documentIds(holder.get()).size(), 3);
        QCOMPARE(holder->value()->documents.first().type, QStringLiteral("iban_proof"));
        QVERIFY(!holder->value()->uploading);

        awaitTask(holder->upload(QStringLiteral("other"), own, QStringLiteral("پشت کارت")));
        QCOMPARE(partNames(o.lastTo(QStringLiteral("/seller/kyc/documents"))),
                 (QStringList{"type=other", "note=پشت کارت", "file(file کارت ملی.png)"}));

        // A refused upload leaves the list as it was and clears the mark.
        const QStringList before = documentIds(holder.get());
        o.server.script("POST", "/seller/kyc/documents",
                        SandboxResponse::error(413, QStringLiteral("too_large"), QStringLiteral("حجم فایل زیاد است.")));
        QCOMPARE(failureCodeOf(holder->upload(QStringLiteral("other"), own, QString())), QStringLiteral("too_large"));
        QCOMPARE(documentIds(holder.get()), before);
        QVERIFY(!holder->value()->uploading);

        // A refused delete keeps the document; an agreed one removes it.
        o.server.script("DELETE", "/seller/kyc/documents/701",
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        QCOMPARE(failureCodeOf(holder->remove(701)), QStringLiteral("server_error"));
        QVERIFY(documentIds(holder.get()).contains("701"));
        awaitTask(holder->remove(701));
        QVERIFY(!documentIds(holder.get()).contains("701"));
        QCOMPARE(o.lastTo(QStringLiteral("/seller/kyc/documents/701")).method, QByteArray("DELETE"));
    }

    // The note sheet holds the keyboard once it is up: what is typed is its note and
    // goes with the document.
    void theDocumentNoteIsTypedIntoItsSheetAndSent()
    {
        Onboarding o(kPending);
        QVERIFY(o.showScreen("KycScreen"));
        QVERIFY(o.waitFor([&] { return o.visible("kycUpload") && o.visible("documentTile"); }));
        QTemporaryDir dir;
        auto *picker = static_cast<FakeFilePickerService *>(o.customer->scope().platform()->filePicker());
        picker->next = {PickedFile{pictureIn(dir, QStringLiteral("back.png")), QStringLiteral("back.png"),
                                   QStringLiteral("image/png"), 0}};
        // The system's open panel is a window of its own that takes the activation and
        // leaves this window without the keyboard when it closes (a modal window of this
        // program stands in for it).
        QQuickWindow *window = o.customer->window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bool panelShown = false;
        picker->whilePicking = [&panelShown] {
            QDialog panel;
            panel.setModal(true);
            QTimer::singleShot(50, &panel, [&] {
                panelShown = panel.isVisible();
                panel.reject();
            });
            panel.exec();
        };
        o.click("kycUpload");
        QVERIFY(o.waitFor([&] { return o.visible("option0"); }));
        QVERIFY(CustomerTestScope::waitForRest(window));
        o.click("option0");
        QVERIFY(o.waitFor([&] { return o.visible("kycNoteField"); }));
        QVERIFY(panelShown);
        QVERIFY(CustomerTestScope::waitForRest(window));
        typeOnWindow(window, QStringLiteral("پشت کارت"));
        QCOMPARE(o.first("kycNoteField")->property("text").toString(), QStringLiteral("پشت کارت"));
        o.screenshots(QStringLiteral("seller-kyc-note"));
        o.click("kycNoteSend");
        auto sent = [&] {
            for (const SandboxRequest &r : o.server.requestsTo(QStringLiteral("/seller/kyc/documents")))
                if (r.method == "POST")
                    return partNames(r);
            return QStringList();
        };
        QVERIFY(o.waitFor([&] { return !sent().isEmpty(); }));
        const QStringList parts = sent();
        QVERIFY2(parts.contains(QStringLiteral("note=پشت کارت")), qPrintable(parts.join(QLatin1Char('|'))));
        QVERIFY(o.waitFor([&] { return o.text("toastMessage") == OnboardingTexts::documentSent(); }));
    }

    void thePickersCopyIsRemovedOnceSentAndTheUsersFileStays()
    {
        Onboarding o(kPending);
        KycSectionView view;
        view.attachToScope(&o.customer->scope());
        QVERIFY(o.waitFor([&] { return view.status() == u"ready"; }));
        QTemporaryDir dir;
        const QString own = pictureIn(dir, QStringLiteral("own.png"));
        const std::optional<QString> copy = ImagePicker::prepare(own);
        QVERIFY(copy);
        QVERIFY(ImagePicker::isPreparedCopy(*copy));
        QVERIFY(!ImagePicker::isPreparedCopy(own));

        awaitTask(view.uploadTask(QStringLiteral("national_card"), *copy, QStringLiteral("   ")));
        QVERIFY(!QFile::exists(*copy));
        QCOMPARE(partNames(o.lastTo(QStringLiteral("/seller/kyc/documents"))).size(), 2); // a blank note is left out

        // Also when the server refuses it; the user's own file is never touched.
        const std::optional<QString> second = ImagePicker::prepare(own);
        o.server.script("POST", "/seller/kyc/documents",
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        QVERIFY(!failureCodeOf(view.uploadTask(QStringLiteral("other"), *second, QString())).isEmpty());
        QVERIFY(!QFile::exists(*second));
        awaitTask(view.uploadTask(QStringLiteral("other"), own, QString()));
        QVERIFY(QFile::exists(own));
    }

    void theBankAccountIsSentNormalised_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("Persian digits, spaces, dashes, no card")
            << QStringLiteral("۸۲۰۵ ۴۰۱۰-۲۶۸۰ ۰۲۰۸ ۱۷۹۰-۹۰۰۲") << QString()
            << QByteArray(R"({"iban":"IR820540102680020817909002","account_holder":"نگار صالحی"})");
        QTest::newRow("lower-case ir, card with dashes")
            << QStringLiteral("ir820540102680020817909002") << QStringLiteral("۶۰۳۷-۹۹۷۵ ۱۲۳۴ ۵۶۷۸")
            << QByteArray(R"({"iban":"IR820540102680020817909002","card_number":"6037997512345678","account_holder":"نگار صالحی"})");
    }
    void theBankAccountIsSentNormalised()
    {
        QFETCH(QString, iban);
        QFETCH(QString, card);
        QFETCH(QByteArray, body);
        Onboarding o(kPending);
        KycSectionView view;
        view.attachToScope(&o.customer->scope());
        QVERIFY(o.waitFor([&] { return view.status() == u"ready"; }));
        awaitTask(view.saveBankTask(QStringLiteral("  نگار صالحی "), card, iban));
        const SandboxRequest put = o.lastTo(QStringLiteral("/seller/kyc/bank"));
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(Json::dump(put.json()), body);
    }

    void theBankFormShowsFieldErrorsAndLocksAfterAConflict()
    {
        Onboarding o(kPending);
        QVERIFY(o.showScreen("KycScreen"));
        QVERIFY(o.waitFor([&] { return o.visible("bankSave") && o.visible("documentTile"); }));
        QCOMPARE(o.shown("documentTile").size(), 2);
        // Only the rejected birth certificate's type is missing again, beside the rest.
        QVERIFY2(o.text("kycMissing").contains(QStringLiteral("شناسنامه")), qPrintable(o.text("kycMissing")));
        QVERIFY(!o.text("kycMissing").contains(QStringLiteral("کارت ملی")));
        QVERIFY(!o.text("kycMissing").contains(QStringLiteral("سایر")));
        o.screenshots(QStringLiteral("seller-kyc"));

        o.type("bankIbanField", QStringLiteral("IR12"));
        o.type("bankHolderField", QStringLiteral("نگار صالحی"));
        o.click("bankSave");
        QVERIFY(o.waitFor([&] { return o.first("bankIbanField")
                                       && o.first("bankIbanField")->property("shownError").toString()
                                              == QStringLiteral("شماره شبا باید IR و ۲۴ رقم باشد."); }));
        QVERIFY(o.visible("bankSave"));

        o.server.script("PUT", "/seller/kyc/bank",
                        SandboxResponse::error(409, QStringLiteral("bank_locked"), QStringLiteral("شبا قفل شده است.")));
        o.click("bankSave");
        QVERIFY(o.waitFor([&] { return o.visible("bankLocked"); }));
        QCOMPARE(o.first("bankLocked")->property("text").toString(), QStringLiteral("شبا قفل شده است."));
        QVERIFY(!o.visible("bankSave"));
        QVERIFY(!o.visible("bankIbanField"));
    }

    void thePendingLockedPagePicture()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures only");
        Onboarding o(kPending);
        QVERIFY(o.show());
        o.router()->go(QStringLiteral("/s/locked"));
        QVERIFY(o.waitFor([&] { return o.visible("statusCard") && o.visible("documentTile"); }));
        o.screenshots(QStringLiteral("seller-locked-pending"));
        QVERIFY(sandboxRejectShop(o.server, kPending, QStringLiteral("مدارک هویتی با نام فروشگاه یکی نیست.")));
        QMetaObject::invokeMethod(o.first("sellerLockedScreen"), "refresh");
        QVERIFY(o.waitFor([&] { return o.visible("lockedRejectionReason"); }));
        o.screenshots(QStringLiteral("seller-locked-rejected"));
    }
};

KELVARO_TEST(TestOnboardingFlow)
#include "test_onboarding_flow.moc"
