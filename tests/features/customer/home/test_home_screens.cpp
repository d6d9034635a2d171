#include "kelvaro_test.h"

#include "qml_harness.h"
#include "catalog/sample_catalog.h"
#include "sample_server.h"
#include "screenshots.h"
#include "tab_icons.h"
#include "wait_until.h"
#include "core/theme/theme.h"
#include "core/cart/badge_counters.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/widgets/link_opener.h"
#include "features/customer/categories/category_tree.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWheelEvent>
#include <QQuickItem>
#include <QSet>

namespace {
// Items whose objectName starts with `prefix`, through object and visual children
// (delegates of repeaters and loaders are visual children only).
void collect(QObject *object, const QString &prefix, QList<QQuickItem *> &out, QSet<QObject *> &seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item && object->objectName().startsWith(prefix))
        out.append(item);
    for (QObject *child : object->children())
        collect(child, prefix, out, seen);
    if (item)
        for (QQuickItem *child : item->childItems())
            collect(child, prefix, out, seen);
}
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &prefix)
{
    QList<QQuickItem *> out;
    QSet<QObject *> seen;
    collect(root, prefix, out, seen);
    return out;
}
QList<QQuickItem *> itemsUnder(QQuickItem *root)
{
    return itemsNamed(root, QString());
}
// A harness whose scope has what the API client needs, as the entry supplies it.
void supplyEntryServices(QmlHarness &h)
{
    supplyDeviceInfo(h.scope(), DeviceInfo::collect(*h.registry().preferences(), &h.registry()));
}
// The home screen, once its first product cards are made and its entrances are over.
QQuickWindow *openHomeWithCards(QmlHarness &h, QSize size)
{
    supplyEntryServices(h);
    QQuickWindow *window = h.load("HomeScreen { anchors.fill: parent }", size);
    if (!window
        || !waitUntil([&h] { return !itemsNamed(h.root(), QStringLiteral("productCard:")).isEmpty(); }, 10000))
        return nullptr;
    h.settle(400);
    return window;
}
int readyPictures(QQuickItem *root)
{
    int n = 0;
    for (QQuickItem *picture : itemsNamed(root, QStringLiteral("appImagePicture")))
        if (picture->isVisible() && picture->property("status").toInt() == 2 && picture->opacity() > 0)
            ++n;
    return n;
}
} // namespace

// The customer's first screens against the substitute server's sample catalogue.
class HomeScreensTest : public QObject {
    Q_OBJECT

private slots:
    void homeShowsTheSampleSectionsWithPictures()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        supplyEntryServices(h);
        QQuickWindow *window = h.load("HomeScreen { anchors.fill: parent }", QSize(1280, 900));
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!itemsNamed(h.root(), QStringLiteral("homeSection:")).isEmpty(), 10000);
        // The skeleton is not kept once the sections are there.
        QTRY_VERIFY(!h.item(QStringLiteral("homeSkeleton")));
        // The sample home opens with its banner carousel and has product shelves (the
        // list makes its sections over the next frames).
        QTRY_VERIFY(!itemsNamed(h.root(), QStringLiteral("homeSection:hero:0")).isEmpty());
        QTRY_VERIFY(itemsNamed(h.root(), QStringLiteral("homeSection:shelf:")).size() >= 1);
        QTRY_VERIFY(h.item(QStringLiteral("homeTrustStrip")));
        // One trust strip, after the first section; the other sections make none.
        QCOMPARE(itemsNamed(h.root(), QStringLiteral("homeTrustStrip")).size(), 1);
        QTRY_VERIFY(!itemsNamed(h.root(), QStringLiteral("productCard:")).isEmpty());
        // The pictures the sandbox draws arrive and are shown.
        QTRY_VERIFY_WITH_TIMEOUT(readyPictures(h.root()) >= 3, 10000);
        QVERIFY(!site.server.requestsTo(QStringLiteral("/home/sponsored")).isEmpty());
        // Once a banner's picture covers its card, the colour under it is no longer kept.
        const QList<QQuickItem *> gradients = itemsNamed(h.root(), QStringLiteral("heroGradient"));
        QVERIFY(!gradients.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(gradients.begin(), gradients.end(),
                                             [](QQuickItem *g) { return !g->property("active").toBool(); }),
                                 10000);
        // The wash under a banner's texts is laid into its picture: none is drawn apart.
        const QList<QQuickItem *> washes = itemsNamed(h.root(), QStringLiteral("heroWash"));
        QCOMPARE(washes.size(), gradients.size());
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(washes.begin(), washes.end(),
                                             [](QQuickItem *w) { return !w->property("active").toBool(); }),
                                 10000);
        // At rest, every loader left empty (a card's badges and veil, a picture's shimmer
        // and fallback, a banner's colour and wash) stays out of the scene graph, which
        // every frame walks.
        QStringList emptyShown;
        for (QQuickItem *item : itemsUnder(h.root()))
            if (item->inherits("QQuickLoader") && item->isVisible() && !item->property("item").value<QObject *>())
                emptyShown << item->parentItem()->metaObject()->className();
        QVERIFY2(emptyShown.isEmpty(), qPrintable(emptyShown.join(QStringLiteral(", "))));

        // Scrolled well down, the bar with its search and notifications stays on top.
        QQuickItem *list = h.item(QStringLiteral("homeList"));
        list->setProperty("contentY", list->property("originY").toDouble() + 1500);
        QTRY_VERIFY(list->property("contentY").toDouble() - list->property("originY").toDouble() >= 1000);
        QQuickItem *bell = h.item(QStringLiteral("notificationsButton"));
        QVERIFY(bell->isVisible());
        const QPointF bellAt = bell->mapToScene(QPointF(0, 0));
        QVERIFY(bellAt.y() >= 0 && bellAt.y() < 60);
        QCOMPARE(h.item(QStringLiteral("homePinnedBar"))->mapToScene(QPointF(0, 0)).y(), 0.0);
        Screenshots::save(window, QStringLiteral("home-scrolled-light"), 1200);
        themeProvider(h.scope())->setMode(Theme::Dark);
        Screenshots::save(window, QStringLiteral("home-scrolled-dark"), 600);
        QVERIFY(h.warnings().isEmpty());
    }

    void aCategoryOpensItsProductList()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        supplyEntryServices(h);
        QStringList pushed;
        linkOpenerProvider(h.scope())->setPush([&](const QString &location) { pushed.append(location); });
        QVERIFY(h.load("CategoriesScreen { anchors.fill: parent }", QSize(1000, 800)));
        QTRY_VERIFY_WITH_TIMEOUT(!itemsNamed(h.root(), QStringLiteral("railItem:")).isEmpty(), 10000);
        // The tiles are made again when the renewed tree comes in: pick one after that.
        auto *tree = h.item(QStringLiteral("categoriesScreen"))->findChild<CategoryTree *>();
        QTRY_VERIFY(!tree->loading() && !tree->refreshing());
        drainPostedEvents();
        const QList<QQuickItem *> tiles = itemsNamed(h.root(), QStringLiteral("categoryTile:"));
        QQuickItem *tile = nullptr;
        for (QQuickItem *t : tiles)
            if (t->isVisible() && t->width() > 0) {
                tile = t;
                break;
            }
        QVERIFY(tile);
        const QString slug = tile->objectName().section(QLatin1Char(':'), 1);
        h.click(tile);
        QCOMPARE(pushed, QStringList{QStringLiteral("/c/category/") + slug});

        // Choosing the second root shows its panel; the "همه" button opens the root.
        QQuickItem *second = itemsNamed(h.root(), QStringLiteral("railItem:")).value(1);
        QVERIFY(second);
        const QString secondSlug = second->objectName().section(QLatin1Char(':'), 1);
        h.click(second);
        h.settle();
        pushed.clear();
        h.click(h.item(QStringLiteral("rootAll")));
        QCOMPARE(pushed, QStringList{QStringLiteral("/c/category/") + secondSlug});
        QVERIFY(h.warnings().isEmpty());
    }

    // The chosen root stays chosen while a renewed tree is too short for it: the last
    // root is shown meanwhile, and the choice is back once the tree has grown again.
    void theChosenRootStaysInRangeWhenTheTreeShrinks()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        supplyEntryServices(h);
        QVERIFY(h.load("CategoriesScreen { anchors.fill: parent }", QSize(1000, 800)));
        QTRY_VERIFY_WITH_TIMEOUT(itemsNamed(h.root(), QStringLiteral("railItem:")).size() >= 3, 10000);
        const SandboxJson full = SampleCatalog::of(site.server).categoryTreeJson();
        const QString first = QString::fromStdString(full.at(0).at("slug").get<std::string>());
        const QString third = QString::fromStdString(full.at(2).at("slug").get<std::string>());
        const auto shownRoot = [&] {
            return h.item(QStringLiteral("categoryChildren"))->property("root").toMap().value("slug").toString();
        };
        h.click(h.item(QStringLiteral("railItem:") + third));
        QTRY_COMPARE(shownRoot(), third);
        auto *tree = h.item(QStringLiteral("categoriesScreen"))->findChild<CategoryTree *>();
        QVERIFY(tree);

        // A renewed tree with one root.
        const auto renew = [&](const std::string &version, const SandboxJson &roots) {
            site.server.state()["content_versions"]["categories"] = version;
            site.server.script("GET", "/categories",
                               SandboxResponse::envelope(roots, {{"content_version", version}}));
            tree->refresh();
        };
        const SandboxJson firstRootOnly = SandboxJson::array({full.at(0)});
        renew("2", firstRootOnly);
        QTRY_COMPARE_WITH_TIMEOUT(itemsNamed(h.root(), QStringLiteral("railItem:")).size(), 1, 10000);
        QCOMPARE(shownRoot(), first);
        QCOMPARE(h.item(QStringLiteral("categoryRail"))->property("selectedIndex").toInt(), 0);
        QCOMPARE(tree->selectedIndex(), 2);

        QTRY_VERIFY(!tree->refreshing()); // a refresh asked for during another one is not made
        renew("3", full);
        QTRY_COMPARE_WITH_TIMEOUT(itemsNamed(h.root(), QStringLiteral("railItem:")).size(), int(full.size()), 10000);
        QCOMPARE(shownRoot(), third);
        QCOMPARE(h.item(QStringLiteral("categoryRail"))->property("selectedIndex").toInt(), 2);
        QVERIFY(h.warnings().isEmpty());
    }

    // Pages are laid out from the right: the first banner is the one in the middle of
    // the window at first, and the advance walks through the pages and back to the first.
    void carouselStartsAtTheFirstBannerAndAdvances()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(
            HeroCarousel {
                width: parent.width
                windowWidth: 1000
                interval: 2000
                banners: [{ "title": "یک", "bgColor": "#2563EB" }, { "title": "دو" }, { "title": "سه" }]
            })", QSize(1000, 500)));
        QQuickItem *carousel = h.item(QStringLiteral("heroCarousel"));
        QVERIFY(carousel);
        // The page under the window's centre.
        auto shownTitle = [&]() {
            for (QQuickItem *card : itemsNamed(h.root(), QStringLiteral("heroCard:"))) {
                const QPointF centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
                if (qAbs(centre.x() - 500) < 5)
                    return card->objectName().section(QLatin1Char(':'), 1);
            }
            return QString();
        };
        // The dots from the right: the current page's is the long one, each 6 apart.
        auto longDotFromRight = [&]() {
            QList<QQuickItem *> dots;
            for (QQuickItem *dot : h.item(QStringLiteral("heroDots"))->childItems())
                if (dot->height() == 7)
                    dots << dot;
            std::sort(dots.begin(), dots.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() > b->x(); });
            int longOne = -1;
            for (int i = 0; i < dots.size(); ++i) {
                if (dots.at(i)->width() == 22)
                    longOne = longOne < 0 ? i : -2;
                else if (dots.at(i)->width() != 7)
                    return -3;
                if (i > 0 && dots.at(i)->x() + dots.at(i)->width() + 6 != dots.at(i - 1)->x())
                    return -4;
            }
            return dots.size() == 3 ? longOne : -5;
        };
        h.settle();
        QCOMPARE(carousel->property("currentPage").toInt(), 0);
        QCOMPARE(shownTitle(), QStringLiteral("یک"));
        QCOMPARE(longDotFromRight(), 0);
        QStringList seen;
        QList<int> longDots;
        // The banners move by whole pixels, so that they are drawn as they are.
        auto onPixels = [&]() {
            for (QQuickItem *card : itemsNamed(h.root(), QStringLiteral("heroCard:"))) {
                const QPointF at = card->mapToScene(QPointF(0, 0));
                if (at.x() != std::round(at.x()) || at.y() != std::round(at.y()))
                    return false;
            }
            return true;
        };
        for (int i = 0; i < 3; ++i) {
            const int before = carousel->property("currentPage").toInt();
            QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentPage").toInt() != before, 5000);
            if (i == 0) {
                QSet<qreal> positions;
                QElapsedTimer turn;
                turn.start();
                while (turn.elapsed() < 450) {
                    QVERIFY(onPixels());
                    positions.insert(itemsNamed(h.root(), QStringLiteral("heroCard:")).first()->mapToScene(QPointF(0, 0)).x());
                    h.settle(16);
                }
                QVERIFY(positions.size() > 3); // seen moving
            }
            h.settle(700); // the page animation
            seen << shownTitle();
            longDots << longDotFromRight();
        }
        QCOMPARE(seen, (QStringList{"دو", "سه", "یک"}));
        QCOMPARE(longDots, (QList<int>{1, 2, 0}));
        QVERIFY(h.warnings().isEmpty());
    }

    // The advance holds while the window cannot be seen, minimised or hidden, and
    // goes on once it is back.
    void carouselHoldsWhileTheWindowIsNotSeen_data()
    {
        QTest::addColumn<bool>("minimise"); // else hidden
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void carouselHoldsWhileTheWindowIsNotSeen()
    {
        QFETCH(bool, minimise);
        QmlHarness h;
        QQuickWindow *window = h.load(R"(
            HeroCarousel {
                width: parent.width
                windowWidth: 1000
                interval: 200
                banners: [{ "title": "یک" }, { "title": "دو" }, { "title": "سه" }]
            })", QSize(1000, 500));
        QVERIFY(window);
        QQuickItem *carousel = h.item(QStringLiteral("heroCarousel"));
        QObject *autoplay = carousel->findChild<QObject *>(QStringLiteral("heroAutoplay"));
        QVERIFY(autoplay);
        QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentPage").toInt() != 0, 3000);
        if (minimise)
            window->showMinimized();
        else
            window->hide();
        QTRY_VERIFY(!autoplay->property("running").toBool());
        h.settle(700); // the last turn ends
        const int held = carousel->property("currentPage").toInt();
        h.settle(1000); // five periods of the advance
        QCOMPARE(carousel->property("currentPage").toInt(), held);
        QVERIFY(!autoplay->property("running").toBool());

        window->showNormal();
        QTRY_VERIFY(autoplay->property("running").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentPage").toInt() != held, 3000);
        QVERIFY(h.warnings().isEmpty());
    }

    // The carousel is one Tab stop outside its list (focus inside the list would be
    // moved by the list itself as the pages turn, and Tab would lose its place): the
    // banners hold still while the keyboard is on it, the arrows turn them, and once
    // the focus has gone on the carousel turns again.
    void carouselIsOneKeyboardStop()
    {
        QmlHarness h;
        QQuickWindow *window = h.load(R"(
            Column {
                width: parent.width
                HeroCarousel {
                    width: parent.width
                    windowWidth: 1000
                    interval: 100000
                    banners: [{ "title": "یک" }, { "title": "دو" }, { "title": "سه" }]
                }
                Button { objectName: "after"; text: "بعدی" }
            })", QSize(1000, 500));
        QVERIFY(window);
        QQuickItem *carousel = h.item(QStringLiteral("heroCarousel"));
        QQuickItem *keys = h.item(QStringLiteral("heroKeys"));
        QQuickItem *after = h.item(QStringLiteral("after"));
        h.settle();
        keys->forceActiveFocus(Qt::TabFocusReason);
        // A short period only once the keyboard is on the carousel (a slow machine could
        // otherwise turn a page before the focus arrives); a running advance would take
        // it at once.
        carousel->setProperty("interval", 300);
        h.settle(1000); // three periods of the advance
        QCOMPARE(carousel->property("currentPage").toInt(), 0);
        QCOMPARE(window->activeFocusItem(), keys);

        // The left arrow shows the next banner (the carousel runs right to left).
        QTest::keyClick(window, Qt::Key_Left);
        h.settle(700); // the page animation
        QCOMPARE(carousel->property("currentPage").toInt(), 1);
        QCOMPARE(window->activeFocusItem(), keys);
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Right);
        h.settle(700);
        QCOMPARE(carousel->property("currentPage").toInt(), 2);
        QCOMPARE(window->activeFocusItem(), keys);

        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), after);
        QTest::keyClick(window, Qt::Key_Backtab);
        QCOMPARE(window->activeFocusItem(), keys);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), after);
        QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentPage").toInt() != 2, 3000);
        QVERIFY(h.warnings().isEmpty());
    }

    // The banner cards, the brand hero and the flash-sale panel stand on soft shadows
    // that no clipping item around them cuts off (the carousel clips its pages, the
    // brand hero its decorative circles). For the carousel, the page shown counts.
    void shadowsAreNotCutOff_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shadow");
        QTest::newRow("carousel")
            << QByteArray("HeroCarousel { width: parent.width; windowWidth: 1000; interval: 100000; "
                          "banners: [{ \"title\": \"یک\", \"bgColor\": \"#2563EB\" }, { \"title\": \"دو\" }] }")
            << QStringLiteral("heroShadow");
        QTest::newRow("brand hero")
            << QByteArray("BrandHero { width: parent.width; section: ({ \"eyebrow\": \"ارسال سریع\" }) }")
            << QStringLiteral("brandHeroShadow");
        QTest::newRow("flash sale")
            << QByteArray("FlashSaleShelf { width: parent.width; section: ({ \"title\": \"شگفت‌انگیز\", \"seeAll\": \"\" }) }")
            << QStringLiteral("flashShadow");
    }
    void shadowsAreNotCutOff()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shadow);
        QmlHarness h;
        // Room above and below, as the home list's neighbours leave it.
        QVERIFY(h.load("Column { y: 40; width: parent.width; " + body + " }", QSize(1000, 700)));
        h.settle(500);
        QQuickItem *shown = nullptr;
        for (QQuickItem *candidate : itemsNamed(h.root(), shadow)) {
            const QRectF r = candidate->mapRectToScene(candidate->boundingRect());
            if (candidate->isVisible() && (!shown || qAbs(r.center().x() - 500) < 5))
                shown = candidate;
        }
        QVERIFY(shown);
        QVERIFY(shown->property("color").value<QColor>().alpha() > 0);
        const QRectF reach = shown->mapRectToScene(shown->boundingRect());
        QVERIFY(reach.height() > 40);
        for (QQuickItem *up = shown->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            const QRectF clipped = up->mapRectToScene(up->boundingRect());
            QVERIFY2(clipped.adjusted(-0.5, -0.5, 0.5, 0.5).contains(reach),
                     qPrintable(QStringLiteral("%1 cuts the shadow").arg(up->objectName())));
        }
        QVERIFY(h.warnings().isEmpty());
        const QString name = QStringLiteral("home-shadow-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        Screenshots::save(h.window(), name + QStringLiteral("-light"), 600);
        themeProvider(h.scope())->setMode(Theme::Dark);
        Screenshots::save(h.window(), name + QStringLiteral("-dark"), 300);
    }

    // The brand hero's violets run from the deepest at the top right, through the
    // middle one, to the lightest at the bottom left.
    void brandHeroGradientRunsThroughItsThreeViolets()
    {
        QmlHarness h;
        QQuickWindow *window = h.load("BrandHero { width: parent.width }", QSize(1000, 400));
        QVERIFY(window);
        h.settle(500);
        QQuickItem *shadow = h.item(QStringLiteral("brandHeroShadow"));
        QVERIFY(shadow);
        // The card is the shadow's box.
        const qreal blur = shadow->property("blur").toReal();
        const QRectF card = shadow->mapRectToScene(shadow->boundingRect()).adjusted(blur, blur, -blur, -blur);
        const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = picture.width() / qreal(window->width());
        const QList<QColor> stops{QColor("#4C1D95"), QColor("#6D28D9"), QColor("#8B5CF6")};
        auto expected = [&](QPointF p) {
            // Along the line from the top right corner to the bottom left one.
            const QPointF d(-card.width(), card.height());
            const QPointF v = p - card.topRight();
            const qreal t = qBound(0.0, (v.x() * d.x() + v.y() * d.y()) / (d.x() * d.x() + d.y() * d.y()), 1.0);
            const int i = t < 0.5 ? 0 : 1;
            const qreal f = (t - 0.5 * i) / 0.5;
            auto mix = [&](int a, int b) { return int(std::lround(a + (b - a) * f)); };
            return QColor(mix(stops[i].red(), stops[i + 1].red()), mix(stops[i].green(), stops[i + 1].green()),
                          mix(stops[i].blue(), stops[i + 1].blue()));
        };
        // The top right and bottom left corners, and a point of the middle line in the
        // band above the texts, all clear of the decorative circles.
        const qreal midX = card.right()
            - (0.5 * (card.width() * card.width() + card.height() * card.height()) - 10 * card.height()) / card.width();
        const QList<QPointF> points{card.topRight() + QPointF(-24, 14), card.bottomLeft() + QPointF(150, -9),
                                    QPointF(midX, card.top() + 10)};
        for (const QPointF &p : points) {
            const QColor got = QColor::fromRgb(picture.pixel((p * dpr).toPoint()));
            const QColor want = expected(p);
            QVERIFY2(qAbs(got.red() - want.red()) <= 8 && qAbs(got.green() - want.green()) <= 8
                         && qAbs(got.blue() - want.blue()) <= 8,
                     qPrintable(QStringLiteral("at %1,%2: %3, not %4").arg(p.x()).arg(p.y()).arg(got.name(), want.name())));
        }
    }

    // Sections made ahead of the window stay hidden, out of the scene graph that every
    // frame walks, until they reach the window, or while the keyboard is among them.
    void sectionsMadeAheadShowOnlyOnceInTheWindow()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        QQuickWindow *window = openHomeWithCards(h, QSize(1280, 700));
        QVERIFY(window);
        QQuickItem *list = h.item(QStringLiteral("homeList"));
        QVERIFY(list);
        auto sections = [list] {
            QList<QQuickItem *> out;
            auto *content = list->property("contentItem").value<QQuickItem *>();
            for (QQuickItem *child : content->childItems())
                if (child->metaObject()->indexOfProperty("modelData") >= 0)
                    out << child;
            std::sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
            return out;
        };
        auto inWindow = [list](QQuickItem *section) {
            const qreal top = list->property("contentY").toDouble();
            return section->y() + section->height() > top && section->y() < top + list->height();
        };
        // At rest: the sections made below the window are hidden, the others shown. The
        // rest is waited for, not a fixed time: a loaded machine lays the list out late.
        const auto atRest = [&] {
            const QList<QQuickItem *> now = sections();
            return now.size() >= 2
                   && std::all_of(now.cbegin(), now.cend(), [&](QQuickItem *s) { return s->isVisible() == inWindow(s); });
        };
        QTRY_VERIFY(atRest());
        QList<QQuickItem *> made = sections();
        QVERIFY(made.size() >= 2);
        QQuickItem *below = nullptr;
        for (QQuickItem *section : made) {
            QCOMPARE(section->isVisible(), inWindow(section));
            if (!inWindow(section) && !below)
                below = section;
        }
        QVERIFY2(below, "a section is made ahead of the window");

        // The keyboard on a banner: every section made shows, so Tab can go on into them.
        QQuickItem *keys = h.item(QStringLiteral("heroKeys"));
        keys->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(std::all_of(made.cbegin(), made.cend(), [](QQuickItem *s) { return s->isVisible(); }));
        // Back in the bar, they hide again; scrolled into the window, one shows.
        h.item(QStringLiteral("notificationsButton"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!below->isVisible());
        list->setProperty("contentY", below->y() - list->height() / 2);
        QTRY_VERIFY(below->isVisible());
        QTRY_VERIFY(atRest());
        QVERIFY(h.warnings().isEmpty());
    }

    // Tab walks the whole home in reading order (the bar, the banners, the categories,
    // the shelves) and comes back to where it started.
    void tabReachesEverySection()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        QQuickWindow *window = openHomeWithCards(h, QSize(1280, 800));
        QVERIFY(window);
        QQuickItem *bell = h.item(QStringLiteral("notificationsButton"));
        QVERIFY(bell);
        bell->forceActiveFocus(Qt::TabFocusReason);
        QStringList path;
        QQuickItem *it = bell;
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            it = window->activeFocusItem();
            if (!it || it == bell)
                break;
            QString name;
            for (QQuickItem *up = it; up && name.isEmpty(); up = up->parentItem())
                if (!up->objectName().isEmpty() && up->objectName() != QLatin1String("tapLayer"))
                    name = up->objectName();
            path << name;
        }
        QCOMPARE(it, bell);
        auto reached = [&](const QString &prefix) {
            return std::any_of(path.cbegin(), path.cend(), [&](const QString &n) { return n.startsWith(prefix); });
        };
        QVERIFY(reached(QStringLiteral("heroKeys")));
        QVERIFY(reached(QStringLiteral("categoryTile")));
        QVERIFY(reached(QStringLiteral("productCardTap")));
    }

    // A home shelf moves with a sideways wheel and a touchpad's sideways swipe, not
    // only with Shift and the wheel; while the pointer is over it, it shows a round
    // arrow button at each side that has more to show, which moves it that way.
    void shelvesMoveSidewaysAndShowArrowsOnHover_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("product shelf") << QStringLiteral("shelfList");
        QTest::newRow("category tiles") << QStringLiteral("categoryTilesList");
    }
    void shelvesMoveSidewaysAndShowArrowsOnHover()
    {
        QFETCH(QString, list);
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        QQuickWindow *window = openHomeWithCards(h, QSize(800, 900));
        QVERIFY(window);
        // The first such list that is on show and longer than its width, the page
        // moved down until there is one.
        QQuickItem *page = h.item(QStringLiteral("homeList"));
        QVERIFY(page);
        QQuickItem *shelf = nullptr;
        for (int step = 0; step < 20 && !shelf; ++step) {
            for (QQuickItem *item : itemsNamed(h.root(), list)) {
                const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (!shelf && item->isVisible() && box.top() >= 100 && box.bottom() <= window->height() - 100
                    && item->property("contentWidth").toReal() > item->width() + 200)
                    shelf = item;
            }
            if (!shelf) {
                page->setProperty("contentY", page->property("contentY").toReal() + 200);
                h.settle(300);
            }
        }
        QVERIFY(shelf);
        h.settle(400);
        const QPointF middle = shelf->mapToScene(QPointF(shelf->width() / 2, shelf->height() / 2));
        auto contentX = [&] { return shelf->property("contentX").toReal(); };
        auto wheel = [&](QPoint angle, QPoint pixels) {
            QWheelEvent event(middle, window->mapToGlobal(middle.toPoint()), pixels, angle, Qt::NoButton, Qt::NoModifier,
                              pixels.isNull() ? Qt::NoScrollPhase : Qt::ScrollUpdate, false);
            QGuiApplication::sendEvent(window, &event);
            h.settle(400);
        };
        // Right to left the shelf begins at the right; what follows lies to the left.
        const qreal start = contentX();
        wheel(QPoint(120, 0), QPoint());
        QCOMPARE(qRound(start - contentX()), 72);
        wheel(QPoint(80, -6), QPoint(40, -3));
        QCOMPARE(qRound(start - contentX()), 112);
        wheel(QPoint(-120, 0), QPoint());
        QCOMPARE(qRound(start - contentX()), 40);

        // The arrows (when they show is the shared component's): the one towards what
        // is left to see while the pointer is over the shelf, each moving it that way.
        shelf->setProperty("contentX", start);
        auto arrow = [&](const char *side) {
            const QList<QQuickItem *> found = itemsNamed(shelf, QString::fromLatin1(side));
            return found.isEmpty() ? nullptr : found.first();
        };
        QQuickItem *left = arrow("shelfArrowLeft");
        QQuickItem *right = arrow("shelfArrowRight");
        QVERIFY(left && right);
        QTest::mouseMove(window, (middle + QPointF(10, 0)).toPoint());
        QVERIFY(waitUntil([&] { return left->isVisible() && left->opacity() == 1; }));
        QVERIFY(waitUntil([&] { return !right->isVisible(); }));
        h.click(left);
        QVERIFY(waitUntil([&] { return start - contentX() > shelf->width() * 0.5; }));
        QVERIFY(waitUntil([&] { return right->isVisible() && right->opacity() == 1; }));
        if (Screenshots::wanted())
            for (bool dark : {false, true}) {
                themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
                Screenshots::save(window, QStringLiteral("home-arrows-%1-800%2").arg(list, dark ? "-dark" : ""), 400);
            }
        themeProvider(h.scope())->setMode(Theme::Light);
        const qreal moved = contentX();
        h.click(right);
        QVERIFY(waitUntil([&] { return contentX() > moved + shelf->width() * 0.5; }));
        QVERIFY(h.warnings().isEmpty());
    }

    void badgesFollowTheCounters()
    {
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        supplyEntryServices(h);
        QVERIFY(h.load("CustomerShell { anchors.fill: parent }", QSize(800, 600)));
        auto badgeOf = [&](int tab) {
            QQuickItem *item = h.item(QStringLiteral("navItem") + QString::number(tab));
            const auto texts = itemsNamed(item, QStringLiteral("countBadgeText"));
            return texts.isEmpty() || !texts.first()->isVisible() ? QString() : texts.first()->property("text").toString();
        };
        QCOMPARE(badgeOf(2), QString());
        QCOMPARE(badgeOf(3), QString());
        // The chosen tab's icon filled, the others in outline.
        const QString iconFault = tabIconsFault(itemsNamed(h.root(), QStringLiteral("navIcon")), 0);
        QVERIFY2(iconFault.isEmpty(), qPrintable(iconFault));
        cartCountProvider(h.scope())->set(1);
        wishlistCountProvider(h.scope())->set(120);
        h.settle();
        QCOMPARE(badgeOf(2), QStringLiteral("۱"));
        QCOMPARE(badgeOf(3), QStringLiteral("۹۹+"));
        QCOMPARE(badgeOf(0), QString());
        cartCountProvider(h.scope())->set(0);
        h.settle();
        QCOMPARE(badgeOf(2), QString());
    }
};

KELVARO_TEST(HomeScreensTest)
#include "test_home_screens.moc"
