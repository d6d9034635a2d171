// The router view on screen (offscreen): each page built from its screen's QML with
// its arguments, the placeholder for screens not built yet, the tab shell's branches,
// awaited pushes from QML, the back keys and the page's own back rule.
#include "kelvaro_test.h"

#include "core/router/page_stack_model.h"
#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/router/router_texts.h"
#include "core/router/screen_registry.h"
#include "core/scope/scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {
const char kProductScreen[] = R"(
import QtQuick
Item {
    objectName: "testProduct"
    property string slug
    property int offerId: -1
    property var variantId: null
    property string routeLocation
    Component.onCompleted: startSlug = slug
    property string startSlug
}
)";

// A page with a back rule chosen by its slug: "refuses", "redirects" (to the brands),
// "unsaved" or "plain" (no rule).
const char kRulePage[] = R"(
import QtQuick
import Kelvaro
AppScaffold {
    id: rulePage
    objectName: "rulePage"
    title: "rule"
    property string slug
    property int refusals: 0
    BackRule.allowed: slug !== "refuses"
    BackRule.leadsTo: slug === "redirects" ? "/c/brands" : ""
    BackRule.unsaved: slug === "unsaved"
    BackRule.onRefused: refusals++
    function closeItself() { Router.pop("closed") }
    property var answer: "none"
    function ask() { Sheets.showConfirmSheet(rulePage, "?", {}).then(v => answer = v) }
}
)";

const char kWindow[] = R"(
import QtQuick
import QtQuick.Controls
import Kelvaro
ApplicationWindow {
    width: 800; height: 600; visible: true
    property var pushResult: "none"
    function pushAndWait(location) {
        Router.push(location).then(function(result) { pushResult = result })
    }
    property alias popup: popup
    RouterView { anchors.fill: parent }
    Popup { id: popup; width: 100; height: 100; focus: true }
    property alias toast: toast
    Popup { id: toast; width: 50; height: 50; closePolicy: Popup.NoAutoClose }
    property alias tip: tip
    ToolTip { id: tip; text: "tip" }
}
)";

// Items of the scene by object name, found through the visual tree.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name, bool visibleOnly)
{
    QList<QQuickItem *> out;
    if (visibleOnly && !root->isVisible())
        return out;
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem *child : root->childItems())
        out.append(itemsNamed(child, name, visibleOnly));
    return out;
}

QList<QQuickItem *> visiblePages(QQuickWindow *window, const QString &name)
{
    return itemsNamed(window->contentItem(), name, true);
}

QList<QQuickItem *> allItems(QQuickWindow *window, const QString &name)
{
    return itemsNamed(window->contentItem(), name, false);
}


void clickItem(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
} // namespace

class TestRouterView : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<Scope> m_scope;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    Router *m_router = nullptr;
    SettableRouterInputs *m_inputs = nullptr;

    void activate()
    {
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // One way of going back from `page`.
    void goBack(const QString &way, QQuickItem *page)
    {
        if (way == QLatin1String("Esc"))
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else if (way == QLatin1String("Alt+Left"))
            QTest::keyClick(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        else if (way == QLatin1String("mouse back button"))
            QTest::mouseClick(m_window.get(), Qt::BackButton, Qt::NoModifier, QPoint(400, 300));
        else if (way == QLatin1String("back button"))
            clickItem(m_window.get(), itemsNamed(page, QStringLiteral("appBarBack"), true).value(0));
        else
            QMetaObject::invokeMethod(page, "closeItself");
    }

private slots:
    void init()
    {
        QFile file(m_dir.filePath(QStringLiteral("TestProduct.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kProductScreen);
        file.close();
        QFile rulePage(m_dir.filePath(QStringLiteral("TestRulePage.qml")));
        QVERIFY(rulePage.open(QIODevice::WriteOnly));
        rulePage.write(kRulePage);
        rulePage.close();

        m_scope = std::make_unique<Scope>();
        RedirectInput guest;
        guest.session = RedirectInput::Session::guest;
        m_inputs = new SettableRouterInputs(guest);
        m_scope->supply(QStringLiteral("routerInputs"), m_inputs);
        auto *screens = new ScreenRegistry;
        screens->scan();
        // The customer frame and its first tabs stand as placeholders here, whatever
        // screens the module has built (those need the whole application's services).
        screens->add(QStringLiteral("CustomerShell"), ScreenRegistry::placeholderShellFrame());
        // The brands directory stands for a screen not built yet.
        for (const char *tab : {"HomeScreen", "CategoriesScreen", "BrandsScreen"})
            screens->add(QLatin1String(tab), ScreenRegistry::placeholderPage());
        screens->add(QStringLiteral("ProductScreen"), QUrl::fromLocalFile(file.fileName()));
        screens->add(QStringLiteral("SellerScreen"), QUrl::fromLocalFile(rulePage.fileName()));
        m_scope->supply(QStringLiteral("screenRegistry"), screens);
        m_router = appRouterProvider(*m_scope);

        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_scope->attach(m_engine.get());
        QQmlComponent component(m_engine.get());
        component.setData(kWindow, QUrl(QStringLiteral("qrc:/test/Window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // Pushes awaited from QML are answered while their engine is still there.
        m_router->go(QStringLiteral("/c/home"));
        QTest::qWait(10);
        m_window.reset();
        m_engine.reset();
        m_scope.reset();
    }

    void pagesGetTheirArguments()
    {
        m_router->go(QStringLiteral("/c/product/%DA%A9?offer=12&variant=x"));
        const auto pages = visiblePages(m_window.get(), QStringLiteral("testProduct"));
        QCOMPARE(pages.size(), 1);
        QQuickItem *page = pages.first();
        QCOMPARE(page->property("startSlug").toString(), QStringLiteral("ک")); // set before the page completed
        QCOMPARE(page->property("offerId").toInt(), 12);
        QVERIFY(page->property("variantId").isNull());
        QCOMPARE(page->property("routeLocation").toString(), QStringLiteral("/c/product/%DA%A9?offer=12&variant=x"));
        QCOMPARE(page->width(), m_window->width());
    }

    void screensNotBuiltShowThePlaceholder()
    {
        m_router->go(QStringLiteral("/c/brands"));
        auto pages = visiblePages(m_window.get(), QStringLiteral("routePlaceholder"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first()->property("routeScreen").toString(), QStringLiteral("BrandsScreen"));
        QCOMPARE(pages.first()->property("routeLocation").toString(), QStringLiteral("/c/brands"));

        // An address that matches nothing shows the shared "coming soon" page.
        m_router->go(QStringLiteral("/c/nothing"));
        pages = visiblePages(m_window.get(), QStringLiteral("comingSoonScreen"));
        QCOMPARE(pages.size(), 1);
        const auto titles = itemsNamed(pages.first(), QStringLiteral("emptyStateTitle"), false);
        QCOMPARE(titles.size(), 1);
        QQuickItem *title = titles.first();
        QCOMPARE(title->property("text").toString(), QStringLiteral("صفحه پیدا نشد"));
    }

    void shellBranchesAreBuiltWhenShownAndKept()
    {
        m_router->go(QStringLiteral("/c/home"));
        QCOMPARE(visiblePages(m_window.get(), QStringLiteral("shellPlaceholder")).size(), 1);
        auto pages = visiblePages(m_window.get(), QStringLiteral("routePlaceholder"));
        QCOMPARE(pages.size(), 1);
        QPointer<QQuickItem> home = pages.first();
        QCOMPARE(home->property("routeScreen").toString(), QStringLiteral("HomeScreen"));
        // Only the shown branch is built.
        QCOMPARE(allItems(m_window.get(), QStringLiteral("routePlaceholder")).size(), 1);

        m_router->shellNavigation(QStringLiteral("customer"))->goBranch(1);
        pages = visiblePages(m_window.get(), QStringLiteral("routePlaceholder"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first()->property("routeScreen").toString(), QStringLiteral("CategoriesScreen"));
        QVERIFY(home); // the home branch stays built while hidden
        QVERIFY(!home->isVisible());
        m_router->go(QStringLiteral("/c/home"));
        QVERIFY(home->isVisible());
    }

    void qmlAwaitsPushedPages()
    {
        m_router->go(QStringLiteral("/c/home"));
        QMetaObject::invokeMethod(m_window.get(), "pushAndWait", Q_ARG(QVariant, QStringLiteral("/c/product/x")));
        QCOMPARE(m_router->location(), QStringLiteral("/c/product/x"));
        QCOMPARE(visiblePages(m_window.get(), QStringLiteral("testProduct")).size(), 1);
        QVERIFY(m_router->pop(QStringLiteral("picked")));
        QTRY_COMPARE(m_window->property("pushResult").toString(), QStringLiteral("picked"));
        QCOMPARE(visiblePages(m_window.get(), QStringLiteral("testProduct")).size(), 0);
    }

    void backKeysPopButLeaveEscToPopups()
    {
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_router->go(QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        m_router->pushForResult(QStringLiteral("/c/product/b"));
        QTest::keyClick(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(m_router->location(), QStringLiteral("/c/product/a"));

        auto *popup = m_window->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(m_router->location(), QStringLiteral("/c/product/a"));

        // Popups that take neither the keyboard nor Esc (a toast, a tooltip under the
        // pointer) leave every way back to the page beneath.
        auto *toast = m_window->property("toast").value<QObject *>();
        auto *tip = m_window->property("tip").value<QObject *>();
        QMetaObject::invokeMethod(toast, "open");
        QMetaObject::invokeMethod(tip, "open");
        QTRY_VERIFY(toast->property("opened").toBool() && tip->property("opened").toBool());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_router->location(), QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        QTest::keyClick(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(m_router->location(), QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        QTest::mouseClick(m_window.get(), Qt::BackButton, Qt::NoModifier, QPoint(400, 300));
        QCOMPARE(m_router->location(), QStringLiteral("/c/home"));
        QVERIFY(toast->property("visible").toBool());
        QMetaObject::invokeMethod(toast, "close");
        QTRY_VERIFY(!toast->property("visible").toBool());

        QTest::keyClick(m_window.get(), Qt::Key_Escape); // nothing left to pop
        QCOMPARE(m_router->location(), QStringLiteral("/c/home"));
    }

    // Every way of going back reaches the page's rule: a refusing page stays (and hears
    // of it), a page that leads elsewhere goes there, a page without a rule is left
    // and answers its pusher.
    void everyWayBackAsksThePage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("after");
        for (const char *way : {"Esc", "Alt+Left", "mouse back button", "back button", "closing itself"}) {
            QTest::addRow("%s, refused", way) << way << "refuses" << "/c/seller/refuses";
            QTest::addRow("%s, led elsewhere", way) << way << "redirects" << "/c/brands";
            QTest::addRow("%s, no rule", way) << way << "plain" << "/c/product/a";
        }
    }
    void everyWayBackAsksThePage()
    {
        QFETCH(QString, way);
        QFETCH(QString, rule);
        QFETCH(QString, after);
        activate();
        m_router->go(QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        QMetaObject::invokeMethod(m_window.get(), "pushAndWait", Q_ARG(QVariant, QStringLiteral("/c/seller/") + rule));
        QQuickItem *page = visiblePages(m_window.get(), QStringLiteral("rulePage")).value(0);
        QVERIFY(page);
        goBack(way, page);
        QCOMPARE(m_router->location(), after);
        if (rule == QLatin1String("refuses")) {
            QCOMPARE(page->property("refusals").toInt(), 1);
            QTest::qWait(20);
            QCOMPARE(m_window->property("pushResult").toString(), QStringLiteral("none"));
        } else {
            QVERIFY(visiblePages(m_window.get(), QStringLiteral("rulePage")).isEmpty());
            const QString answer = rule == QLatin1String("plain") && way == QLatin1String("closing itself")
                                       ? QStringLiteral("closed") : QString();
            QTRY_COMPARE(m_window->property("pushResult").toString(), answer);
        }
    }

    // A page with unsaved input asks before it is left, whichever way: staying keeps
    // it, and only the confirm button leaves it (with the result it closed itself with).
    void unsavedInputIsAskedAboutBeforeLeaving()
    {
        activate();
        m_router->go(QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        QMetaObject::invokeMethod(m_window.get(), "pushAndWait", Q_ARG(QVariant, QStringLiteral("/c/seller/unsaved")));
        const QString page = QStringLiteral("/c/seller/unsaved");
        const auto question = [&] { return visiblePages(m_window.get(), QStringLiteral("confirmButton")); };

        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(question().size(), 1);
        QCOMPARE(m_router->location(), page);
        QCOMPARE(visiblePages(m_window.get(), QStringLiteral("confirmTitle")).value(0)->property("text").toString(),
                 RouterTexts::leaveTitle());
        QTest::qWait(250); // the sheet has come in
        clickItem(m_window.get(), visiblePages(m_window.get(), QStringLiteral("cancelButton")).value(0));
        QTRY_VERIFY(question().isEmpty());
        QCOMPARE(m_router->location(), page);

        // Asked once however often back is pressed; Esc closes the question only.
        QTest::keyClick(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(question().size(), 1);
        QTest::keyClick(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        QTest::qWait(250);
        QCOMPARE(question().size(), 1);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(question().isEmpty());
        QCOMPARE(m_router->location(), page);

        QMetaObject::invokeMethod(visiblePages(m_window.get(), QStringLiteral("rulePage")).value(0), "closeItself");
        QTRY_COMPARE(question().size(), 1);
        QTest::qWait(250);
        clickItem(m_window.get(), question().value(0));
        QTRY_COMPARE(m_router->location(), QStringLiteral("/c/product/a"));
        QTRY_COMPARE(m_window->property("pushResult").toString(), QStringLiteral("closed"));
    }

    // A page gone to stands above its tab: its rule, when it leads elsewhere, still
    // decides first; without one, the back arrow and the back keys lead to the tab.
    void aPageGoneToLeadsWhereItsRuleSaysElseToItsTab()
    {
        activate();
        m_router->go(QStringLiteral("/c/seller/redirects"));
        QVERIFY(m_router->canGoBack());
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_router->location(), QStringLiteral("/c/brands"));
        m_router->go(QStringLiteral("/c/seller/plain"));
        QQuickItem *page = visiblePages(m_window.get(), QStringLiteral("rulePage")).value(0);
        QVERIFY(page);
        QCOMPARE(itemsNamed(page, QStringLiteral("appBarBack"), true).size(), 1);
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_router->location(), QStringLiteral("/c/home"));
        QCOMPARE(visiblePages(m_window.get(), QStringLiteral("shellPlaceholder")).size(), 1);
    }

    // However a sheet closes, the keyboard is back where it was (here the page's back
    // button, reached with Tab), and Esc goes back at once, with or without a toast.
    void escGoesBackAfterASheetCloses_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("tabbed");
        QTest::newRow("confirm") << "confirmButton" << true;
        QTest::newRow("cancel") << "cancelButton" << true;
        QTest::newRow("Esc") << "Esc" << true;
        QTest::newRow("click outside") << "outside" << true;
        QTest::newRow("cancel, nothing focused before") << "cancelButton" << false;
    }
    void escGoesBackAfterASheetCloses()
    {
        QFETCH(QString, close);
        QFETCH(bool, tabbed);
        activate();
        m_router->go(QStringLiteral("/c/home"));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        m_router->pushForResult(QStringLiteral("/c/seller/plain"));
        QQuickItem *page = visiblePages(m_window.get(), QStringLiteral("rulePage")).value(0);
        QVERIFY(page);
        QQuickItem *back = itemsNamed(page, QStringLiteral("appBarBack"), true).value(0);
        QVERIFY(back);
        for (int i = 0; tabbed && i < 5 && !back->hasActiveFocus(); ++i)
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QCOMPARE(back->hasActiveFocus(), tabbed);

        QMetaObject::invokeMethod(page, "ask");
        QTRY_COMPARE(visiblePages(m_window.get(), QStringLiteral("confirmButton")).size(), 1);
        QTest::qWait(250); // the sheet has come in
        if (close == QLatin1String("Esc"))
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else if (close == QLatin1String("outside"))
            QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else
            clickItem(m_window.get(), visiblePages(m_window.get(), close).value(0));
        QTRY_VERIFY(page->property("answer").toString() != QLatin1String("none"));
        if (tabbed)
            QTRY_VERIFY(back->hasActiveFocus());
        QCOMPARE(m_router->location(), QStringLiteral("/c/seller/plain"));
        // The answer's toast stands meanwhile.
        QMetaObject::invokeMethod(m_window->property("toast").value<QObject *>(), "open");
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_router->location(), QStringLiteral("/c/product/a"));
        QMetaObject::invokeMethod(m_window->property("toast").value<QObject *>(), "close");
    }

    // A product's picture flies from the card that was tapped to the square the opened
    // page hands over under the same tag, and hides once there; another tag does not
    // take it, and a picture no page takes fades out where it is.
    void sharedPictureFliesToThePageThatTakesIt()
    {
        m_router->go(QStringLiteral("/c/home"));
        QQuickItem *view = allItems(m_window.get(), QStringLiteral("routerView")).value(0);
        QQuickItem *flight = allItems(m_window.get(), QStringLiteral("heroFlight")).value(0);
        QVERIFY(view && flight);
        QVERIFY(!flight->isVisible());
        auto depart = [&](QQuickItem *from) {
            QMetaObject::invokeMethod(view, "heroDepart", Q_ARG(QVariant, QStringLiteral("product-7-list")),
                                      Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, QVariant::fromValue(from)));
        };
        auto arrive = [&](const QString &tag, QQuickItem *target) {
            QVariant taken;
            QMetaObject::invokeMethod(view, "heroArrive", Q_RETURN_ARG(QVariant, taken), Q_ARG(QVariant, tag),
                                      Q_ARG(QVariant, QVariant::fromValue(target)));
            return taken.toBool();
        };
        auto place = [&](QQuickItem *parent, QRectF r) {
            auto *item = new QQuickItem(parent);
            item->setPosition(r.topLeft());
            item->setSize(r.size());
            return item;
        };
        auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        // Within a tenth of a pixel (the flight is scaled to its size).
        auto near = [](QRectF a, QRectF b) {
            return qAbs(a.x() - b.x()) < 0.1 && qAbs(a.y() - b.y()) < 0.1 && qAbs(a.width() - b.width()) < 0.1
                && qAbs(a.height() - b.height()) < 0.1;
        };

        QQuickItem *card = place(m_window->contentItem(), QRectF(40, 300, 120, 120));
        depart(card);
        QVERIFY(flight->isVisible());
        QVERIFY(near(sceneRect(flight), QRectF(40, 300, 120, 120)));
        m_router->pushForResult(QStringLiteral("/c/product/a"));
        const auto pages = visiblePages(m_window.get(), QStringLiteral("testProduct"));
        QCOMPARE(pages.size(), 1);
        QQuickItem *square = place(pages.first(), QRectF(300, 60, 400, 400));
        QVERIFY(!arrive(QStringLiteral("product-8-list"), square));
        QVERIFY(arrive(QStringLiteral("product-7-list"), square));
        QVERIFY(!arrive(QStringLiteral("product-7-list"), square)); // taken once
        QTRY_VERIFY_WITH_TIMEOUT(!flight->isVisible(), 3000);
        QVERIFY(near(sceneRect(flight), sceneRect(square)));

        // Nobody takes this one: it fades out at the card's place.
        depart(card);
        QVERIFY(flight->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!flight->isVisible(), 5000);
        QVERIFY(near(sceneRect(flight), QRectF(40, 300, 120, 120)));
        QVERIFY(!arrive(QStringLiteral("product-7-list"), square));
    }
};

KELVARO_TEST(TestRouterView)
#include "test_router_view.moc"
