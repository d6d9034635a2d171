// The product page loaded offscreen against the substitute server: what it shows of a
// product with several variants and sellers, a choice of variant and offer, adding to
// the cart, and the review, question and stock-alert sheets that stay open with
// everything typed when the server refuses.
#include "kelvaro_test.h"

#include "finished_replies.h"
#include "wait_until.h"

#include "catalog/sample_catalog.h"
#include "core/api/api_client.h"
#include "core/cart/badge_counters.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "screen_driver.h"
#include "features/customer/cart/cart_controller.h"
#include "features/customer/product/product_texts.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A product whose only offer is out of stock, for the back-in-stock sheet.
const char *kSoldOut = "{\"id\": 901, \"slug\": \"sold-out\", \"name\": \"لیوان دسته‌دار\","
                       " \"variants\": [{\"id\": 71, \"in_stock\": false}],"
                       " \"buy_box\": {\"variant_id\": 71, \"listing_variant_id\": 571, \"price\": 100000, \"in_stock\": false}}";

struct Screen : SampleScreen {
    explicit Screen(bool signedIn)
    {
        if (signedIn)
            customer->signIn();
    }
    // A sample product with two attributes and a variant sold by several shops.
    const SampleProduct &richProduct() const
    {
        for (const auto &p : SampleCatalog::of(const_cast<SandboxServer &>(server)).products) {
            if (p.variants.size() < 4 || p.colourValueIds.size() < 2 || p.digital || p.reviews.size() < 3)
                continue;
            QHash<int, int> sellersPerVariant;
            for (const auto &o : p.offers)
                sellersPerVariant[o.variantId] += o.stock > 0 ? 1 : 0;
            for (int n : sellersPerVariant)
                if (n >= 2)
                    return p;
        }
        qFatal("no rich product in the sample catalogue");
    }
    bool open(const QString &slug, QSize size = QSize(1280, 1000), const QByteArray &more = {})
    {
        const QByteArray body = "ProductScreen { anchors.fill: parent; slug: \"" + slug.toUtf8() + "\"" + more + " }";
        if (!customer->show(body, size))
            return false;
        const bool loaded = CustomerTestScope::waitUntil([&] { return visible("productFlick") && text("productName") != ""; });
        CustomerTestScope::settle(500);
        return loaded;
    }
    // The gallery's picture in sight (the page under the centre of its view) and the
    // index its counter and thumbnails follow.
    int shownPicture()
    {
        QQuickItem *pages = item(QStringLiteral("galleryPages"));
        if (!pages)
            return -1;
        const QPointF centre = pages->mapToScene(QPointF(pages->width() / 2, pages->height() / 2));
        for (QObject *o : customer->findAll(QStringLiteral("galleryPage"))) {
            auto *page = qobject_cast<QQuickItem *>(o);
            if (page && page->isVisible() && page->mapRectToScene(page->boundingRect()).contains(centre))
                return page->property("index").toInt();
        }
        return -1;
    }
    int galleryIndex() { return property(QStringLiteral("productGallery"), "currentIndex").toInt(); }
    // The body of the last request of a method to a path.
    SandboxJson lastBody(const QByteArray &method, const QString &path) const
    {
        const QList<SandboxRequest> all = server.requestsTo(path);
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->method == method)
                return it->json();
        return SandboxJson();
    }
    qsizetype requestsFor(const QString &slug) const { return server.requestsTo("/products/" + slug).size(); }
    // A sheet on show (also while it fades out, when it still takes the clicks).
    bool sheetShown()
    {
        QObject *sheet = customer->find(QStringLiteral("appSheet"));
        return sheet && sheet->property("visible").toBool();
    }
    // Until a closing sheet is gone and its shade no longer takes the clicks.
    bool sheetGone()
    {
        const bool gone = CustomerTestScope::waitUntil([&] { return !sheetShown(); });
        CustomerTestScope::settle(300);
        return gone;
    }
};
} // namespace

class TestProductScreen : public QObject {
    Q_OBJECT
private slots:
    void theRouteShowsThisScreen()
    {
        ScreenRegistry registry;
        registry.scan();
        QCOMPARE(registry.urlFor(QStringLiteral("ProductScreen")),
                 QUrl(QStringLiteral("qrc:/Kelvaro/features/customer/product/ProductScreen.qml")));
    }

    // The cart's count stands on the bag's own top corner at the reading start, on
    // neither the compare button beside it nor anything outside the bar's buttons, at
    // both widths.
    void theCartBadgeStandsOnTheBag_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("800") << 800;
    }
    void theCartBadgeStandsOnTheBag()
    {
        QFETCH(int, width);
        Screen s(false);
        QVERIFY(s.open(s.richProduct().slug, QSize(width, 900)));
        // (After the guest's cart was read, which sets the count too.)
        CustomerTestScope::settle(300);
        cartCountProvider(s.customer->scope())->set(3);
        CustomerTestScope::settle(100);
        auto sceneRect = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        QQuickItem *cart = s.item(QStringLiteral("productCartAction"));
        QQuickItem *compare = s.item(QStringLiteral("productCompareAction"));
        QVERIFY(cart && compare);
        QQuickItem *bubble = nullptr;
        for (QObject *o : s.customer->findAll(QStringLiteral("countBadgeBubble")))
            if (auto *b = qobject_cast<QQuickItem *>(o); b && b->isVisible() && cart->isAncestorOf(b))
                bubble = b;
        QVERIFY(bubble);
        const QRectF badge = sceneRect(bubble);
        QVERIFY2(!badge.intersects(sceneRect(compare)), "the badge hangs on the compare button");
        QVERIFY(sceneRect(cart).center().x() < badge.center().x()); // the right corner, right to left
        QVERIFY(sceneRect(cart).contains(QPointF(badge.center().x(), sceneRect(cart).center().y())));
        QVERIFY(QRectF(0, 0, width, 900).contains(badge));
        s.customer->screenshotThemes(QStringLiteral("product-badge-%1").arg(width));
    }

    void showsTheProductChoosesAndBuys()
    {
        Screen s(false);
        const SampleProduct &p = s.richProduct();
        QVERIFY(s.open(p.slug));
        QVERIFY2(s.customer->qmlWarnings().isEmpty(), qPrintable(s.customer->qmlWarnings().join('\n')));
        QCOMPARE(s.text("productName"), p.name);
        QVERIFY(s.visible("productGallery"));
        QVERIFY(s.visible("galleryThumbs"));
        QCOMPARE(s.shown("variantAttribute").size(), 2);
        QVERIFY(s.visible("buyBoxCard"));
        QVERIFY(!s.text("buyBoxSeller").isEmpty());
        QVERIFY(s.visible("bottomBarAdd"));
        QVERIFY(s.visible("bottomBarPrice"));
        QCOMPARE(s.shown("productNavChip").size(), 4);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown("reviewTile").size() >= 3; }));
        CustomerTestScope::settle(800); // pictures arrive and fade in

        s.customer->screenshotThemes(QStringLiteral("product-1280"));

        // The picture in sight, the counter and the chosen thumbnail agree, also once
        // the window narrows and the gallery takes another size.
        QCOMPARE(s.shownPicture(), 0);
        s.customer->window()->resize(800, 1000);
        CustomerTestScope::settle(300);
        QCOMPARE(s.galleryIndex(), 0);
        QCOMPARE(s.shownPicture(), 0);
        // In one column the gallery is as wide as the window allows, up to 560.
        QCOMPARE(s.item("productGallery")->width(), 560.0);
        s.customer->screenshotThemes(QStringLiteral("product-800"));
        QVERIFY(s.click("galleryThumb", 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.galleryIndex() == 1 && s.shownPicture() == 1; }));
        QCOMPARE(s.text("galleryCounterText"), ProductTexts::galleryCounter(2, s.shown("galleryThumb").size()));
        s.customer->window()->resize(1000, 1000);
        CustomerTestScope::settle(300);
        QCOMPARE(s.galleryIndex(), 1);
        QCOMPARE(s.shownPicture(), 1);
        s.customer->window()->resize(800, 1000);
        CustomerTestScope::settle(300);
        // Dragged back towards the start: the first picture again.
        QQuickItem *pages = s.item("galleryPages");
        const QPoint from = pages->mapToScene(QPointF(pages->width() / 2, pages->height() / 2)).toPoint();
        const int towardsStart = pages->property("direction").toReal() < 0 ? -1 : 1;
        QTest::mousePress(s.customer->window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(s.customer->window(), from + QPoint(towardsStart * step * 20, 0), 10);
        QTest::mouseRelease(s.customer->window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(towardsStart * 200, 0), 10);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.galleryIndex() == 0 && s.shownPicture() == 0; }));
        QVERIFY(!s.visible("galleryViewer"));
        // The reviews' shortcut brings their section to the top.
        QVERIFY(s.click("productNavChip", 2));
        CustomerTestScope::settle(600);
        const qreal reviewsTop = s.item("section:reviews")->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(reviewsTop > 40 && reviewsTop < 200, qPrintable(QString::number(reviewsTop)));
        s.customer->screenshotThemes(QStringLiteral("product-800-reviews"));
        s.customer->window()->resize(1280, 1000);
        s.customer->find("productFlick")->setProperty("contentY", 0);
        CustomerTestScope::settle(300);

        // Another colour: the page is asked for again with that variant, and the
        // gallery starts at its first picture.
        QVERIFY(s.click("galleryThumb", 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.galleryIndex() == 1; }));
        const qsizetype before = s.requestsFor(p.slug);
        int unselected = -1;
        for (int i = 0; s.item("variantSwatch", i); ++i)
            if (!s.item("variantSwatch", i)->property("selected").toBool())
                unselected = i;
        QVERIFY(unselected >= 0);
        QVERIFY(s.click("variantSwatch", unselected));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requestsFor(p.slug) == before + 1; }));
        QVERIFY(s.server.requestsTo("/products/" + p.slug).last().query.hasQueryItem("variant"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.galleryIndex() == 0 && s.shownPicture() == 0; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.item("bottomBarAdd") && s.item("bottomBarAdd")->isEnabled(); }));

        // Add it: the bar turns into the stepper of the new cart line.
        QVERIFY(s.click("bottomBarAdd"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("bottomBarStepper"); }));
        QCOMPARE(s.server.requestsTo("/cart/items").last().json()["exact"], false);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == ProductTexts::addedToCart(); }));
    }

    // The whole errand: a variant with several sellers chosen by its values, another
    // seller's offer chosen, that exact offer put in the cart, then a review and a
    // question sent. The server must receive exactly those choices and texts.
    void aBuyerChoosesAVariantAndAnOfferBuysReviewsAndAsks()
    {
        Screen s(true);
        const SampleProduct &p = s.richProduct();
        const SampleCatalog &catalog = SampleCatalog::of(s.server);
        QVERIFY(s.open(p.slug));
        // The selector's control of one attribute value.
        const auto valueItem = [&](int attributeId, int valueId) -> QQuickItem * {
            for (const char *kind : {"variantSwatch", "variantChip"})
                for (int i = 0; s.item(kind, i); ++i)
                    if (s.item(kind, i)->property("attributeId").toInt() == attributeId
                        && s.item(kind, i)->property("value").toMap().value("id").toInt() == valueId)
                        return s.item(kind, i);
            return nullptr;
        };
        const auto selected = [&](int attributeId, int valueId) {
            QQuickItem *value = valueItem(attributeId, valueId);
            return value && value->property("value").toMap().value("selected").toBool();
        };
        // A variant with two sellers in stock, other than the one the page shows.
        QHash<int, int> sellers;
        for (const auto &o : p.offers)
            sellers[o.variantId] += o.stock > 0 ? 1 : 0;
        const SampleVariant *wanted = nullptr;
        for (const SampleVariant &v : p.variants) {
            bool shown = true;
            for (auto it = v.values.cbegin(); it != v.values.cend(); ++it)
                shown = shown && selected(it.key(), it.value());
            if (sellers.value(v.id) >= 2 && !shown && !wanted)
                wanted = &v;
        }
        QVERIFY(wanted);

        // Its values, one by one; each choice waits for the page of the last.
        for (auto it = wanted->values.cbegin(); it != wanted->values.cend(); ++it) {
            QVERIFY(valueItem(it.key(), it.value()));
            if (selected(it.key(), it.value()))
                continue;
            QVERIFY(s.click(valueItem(it.key(), it.value())));
            QVERIFY(CustomerTestScope::waitUntil([&] { return !s.property("variantSelector", "switching").toBool(); }));
        }
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.server.requestsTo("/products/" + p.slug).last().queryValue("variant") == QString::number(wanted->id); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.property("variantSelector", "switching").toBool(); }));

        // Another seller's offer from the sheet.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("buyBoxOtherSellers"); }));
        QVERIFY(s.click("buyBoxOtherSellers"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown("offerRow").size() >= 2; }));
        s.customer->screenshotThemes(QStringLiteral("product-offers"));
        CustomerTestScope::settle(400); // the sheet has come up
        const QVariantMap offer = s.item("offerRow", 1)->property("modelData").toMap();
        const qint64 listing = offer.value("listingVariantId").toLongLong();
        const auto sample = std::find_if(p.offers.cbegin(), p.offers.cend(),
                                         [&](const SampleOffer &o) { return o.listingVariantId == listing; });
        QVERIFY(sample != p.offers.cend());
        QCOMPARE(sample->variantId, wanted->id);
        const qsizetype before = s.requestsFor(p.slug);
        QVERIFY(s.click("offerChoose", 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requestsFor(p.slug) == before + 1; }));
        QCOMPARE(s.server.requestsTo("/products/" + p.slug).last().queryValue("offer"), QString::number(listing));
        QVERIFY(s.sheetGone());
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("buyBoxSeller") == offer.value("sellerName").toString(); }));

        // Into the cart as exactly that offer.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.item("bottomBarAdd") && s.item("bottomBarAdd")->isEnabled(); }));
        QVERIFY(s.click("bottomBarAdd"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("bottomBarStepper"); }));
        QCOMPARE(s.server.requestsTo("/cart/items").size(), 1);
        const auto body = s.server.requestsTo("/cart/items").last().json();
        QCOMPARE(body["exact"], true);
        QCOMPARE(body["listing_variant_id"], listing);
        QCOMPARE(body["variant_id"], wanted->id);
        const std::optional<Cart> cart = cartControllerProvider(s.customer->scope())->cart();
        QVERIFY(cart);
        QCOMPARE(cart->groups.size(), 1);
        QCOMPARE(cart->groups.first().items.size(), 1);
        QCOMPARE(cart->groups.first().items.first().variant->id, wanted->id);
        QVERIFY(cart->groups.first().seller);
        QCOMPARE(cart->groups.first().seller->slug, catalog.sellers.at(sample->sellerId - 1).slug);

        // A review.
        QVERIFY(s.click("reviewWrite"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("writeReviewForm"); }));
        s.customer->find("writeReviewForm")->setProperty("rating", 5);
        s.customer->find("reviewBody")->setProperty("text", QStringLiteral("  رنگش همان است که در عکس دیدم.  "));
        QVERIFY(s.click("reviewSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == ProductTexts::reviewSent(); }));
        QVERIFY(s.sheetGone());
        const SandboxJson review = s.lastBody("POST", QStringLiteral("/products/%1/reviews").arg(p.id));
        QCOMPARE(review["rating"], 5);
        QCOMPARE(review["body"], "رنگش همان است که در عکس دیدم.");
        QVERIFY(!review.contains("recommended"));

        // A question.
        QVERIFY(s.click("questionAsk"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("askForm"); }));
        s.customer->find("askText")->setProperty("text", QStringLiteral("شارژر هم در جعبه هست؟"));
        QVERIFY(s.click("askSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == ProductTexts::questionSent(); }));
        QVERIFY(s.sheetGone());
        QCOMPARE(s.lastBody("POST", QStringLiteral("/products/%1/questions").arg(p.id))["body"], "شارژر هم در جعبه هست؟");
    }

    // Related products come with the page; the recently viewed strip is fetched again
    // once the page is in, so it already holds this visit. A failing strip shows nothing.
    // In one column the gallery heads the page and stays in place while the page
    // scrolls up over it, and grows when the page is pulled down; beside the buying
    // column it scrolls with the page.
    void theGalleryHeadsTheNarrowPage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("one column") << 800 << true;
        QTest::newRow("two columns") << 1280 << false;
    }
    void theGalleryHeadsTheNarrowPage()
    {
        QFETCH(int, width);
        QFETCH(bool, pinned);
        Screen s(false);
        QVERIFY(s.open(s.richProduct().slug, QSize(width, 900)));
        QQuickItem *flick = s.item(QStringLiteral("productFlick"));
        QQuickItem *gallery = s.item(QStringLiteral("productGallery"));
        QQuickItem *header = s.item(QStringLiteral("productGalleryHeader"));
        QVERIFY(flick && gallery && header);
        if (pinned) // as wide as the window allows, up to 560
            QCOMPARE(header->width(), std::min<qreal>(560, width - 32));
        const qreal top = flick->property("originY").toReal();
        const qreal at = gallery->mapToScene(QPointF(0, 0)).y();

        flick->setProperty("contentY", top + 200);
        CustomerTestScope::settle(50);
        // Pinned, it stands right under the bar (past the page's top margin).
        QCOMPARE(gallery->mapToScene(QPointF(0, 0)).y(), pinned ? flick->mapToScene(QPointF(0, 0)).y() : at - 200);
        QCOMPARE(header->mapToScene(QPointF(0, 0)).y(), at - 200);

        flick->setProperty("contentY", top - 80);
        CustomerTestScope::settle(50);
        if (pinned)
            QVERIFY(gallery->scale() > 1.05);
        else
            QCOMPARE(gallery->scale(), 1.0);
        s.customer->screenshotThemes(QStringLiteral("product-header-pulled-%1").arg(width));
        flick->setProperty("contentY", top + 300);
        s.customer->screenshotThemes(QStringLiteral("product-header-collapsed-%1").arg(width));
        flick->setProperty("contentY", top);
        s.customer->screenshotThemes(QStringLiteral("product-header-expanded-%1").arg(width));
    }

    void relatedAndRecentlyViewedShelves()
    {
        Screen s(false);
        const SampleProduct &p = s.richProduct();
        const SampleProduct *earlier = nullptr;
        for (const SampleProduct &other : SampleCatalog::of(s.server).products)
            if (other.categoryId != p.categoryId && !earlier)
                earlier = &other;
        QVERIFY(earlier);
        QVERIFY(s.open(earlier->slug, QSize(1280, 1000)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("recentShelf"); }));

        QVERIFY(s.open(p.slug, QSize(1280, 1000)));
        // The slugs a shelf in sight shows.
        const auto cardsOf = [&](const QString &shelf) {
            QStringList slugs;
            if (s.visible(shelf))
                for (const QVariant &card : s.property(shelf, "products").toList())
                    slugs << card.toMap().value("slug").toString();
            return slugs;
        };
        QVERIFY(CustomerTestScope::waitUntil([&] { return cardsOf("recentShelf").size() == 2; }));
        QCOMPARE(cardsOf("recentShelf"), (QStringList{p.slug, earlier->slug}));
        const QStringList related = cardsOf("relatedShelf");
        QVERIFY(!related.isEmpty());
        QVERIFY(!related.contains(p.slug));
        for (const QString &slug : related)
            QCOMPARE(SampleCatalog::of(s.server).productBySlug(slug)->categoryId, p.categoryId);
        QObject *flick = s.customer->find("productFlick");
        flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->property("height").toReal());
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes(QStringLiteral("product-shelves"));

        s.server.script("GET", "/recently-viewed", SandboxResponse::error(500, "server_error", "خطا"), 5);
        const auto apiRequests = [&] {
            int n = 0;
            for (const SandboxRequest &r : s.server.requests())
                n += r.path.startsWith(SandboxServer::apiBasePath()) ? 1 : 0;
            return n;
        };
        const int recentBefore = int(s.server.requestsTo("/recently-viewed").size());
        const int apiBefore = apiRequests();
        FinishedReplies replies(s.customer->api().network());
        QVERIFY(s.open(earlier->slug, QSize(1280, 1000)));
        // The page is in and every answer it asked for, the strip's failures too, has
        // been taken in.
        const auto settledPage = [&] {
            return s.visible("relatedShelf") && s.server.requestsTo("/recently-viewed").size() > recentBefore
                   && replies.count() >= apiRequests() - apiBefore;
        };
        QVERIFY(CustomerTestScope::waitUntil(settledPage));
        drainPostedEvents();
        QVERIFY(settledPage());
        QVERIFY(!s.visible("recentShelf"));
    }

    void theRouteChoosesTheOfferOnce()
    {
        Screen s(false);
        const SampleProduct &p = s.richProduct();
        const int listing = p.offers.last().listingVariantId;
        QVERIFY(s.open(p.slug, QSize(900, 900),
                       "; offerId: " + QByteArray::number(listing) + "; variantId: " + QByteArray::number(p.variants.first().id)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requestsFor(p.slug) == 2; }));
        CustomerTestScope::settle(300);
        QCOMPARE(s.requestsFor(p.slug), 2);
        const SandboxRequest chosen = s.server.requestsTo("/products/" + p.slug).last();
        QCOMPARE(chosen.queryValue("offer"), QString::number(listing));
    }

    void refusedFormsKeepEverythingTyped()
    {
        Screen s(true);
        const SampleProduct &p = s.richProduct();
        QVERIFY(s.open(p.slug, QSize(800, 1000)));

        // A review whose text the server finds too short.
        QVERIFY(s.click("reviewWrite"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("writeReviewForm"); }));
        QObject *form = s.customer->find("writeReviewForm");
        form->setProperty("rating", 4);
        s.customer->find("reviewTitle")->setProperty("text", QStringLiteral("راضی"));
        s.customer->find("reviewBody")->setProperty("text", QStringLiteral("خوب بود"));
        s.customer->find("reviewProsEntry")->setProperty("text", QStringLiteral("سبک"));
        QVERIFY(s.click("reviewProsAdd"));
        QCOMPARE(s.shown("reviewProsChip").size(), 1);
        CustomerTestScope::settle(100);
        s.customer->screenshotThemes(QStringLiteral("product-review-sheet"));
        QVERIFY(s.click("reviewSubmit"));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.property("reviewBody", "errorText").toString() == QStringLiteral("متن نظر باید دست‌کم ۱۰ نویسه باشد."); }));
        CustomerTestScope::settle(200);
        QVERIFY(s.visible("writeReviewForm"));
        QCOMPARE(s.text("reviewBody"), QStringLiteral("خوب بود"));
        QCOMPARE(s.text("reviewTitle"), QStringLiteral("راضی"));
        QCOMPARE(form->property("rating").toInt(), 4);
        QCOMPARE(s.shown("reviewProsChip").size(), 1);
        QCOMPARE(s.server.requestsTo(QStringLiteral("/products/%1/reviews").arg(p.id)).last().json()["pros"][0], "سبک");

        // Long enough: sent, the sheet closes and the success toast tells of moderation.
        s.customer->find("reviewBody")->setProperty("text", QStringLiteral("خوش‌دست و سبک است."));
        QVERIFY(s.click("reviewSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible("writeReviewForm"); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == ProductTexts::reviewSent(); }));

        // A question the server refuses.
        s.server.script("POST", QStringLiteral("/products/%1/questions").arg(p.id),
                        SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        QVERIFY(s.click("questionAsk"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("askForm"); }));
        s.customer->find("askText")->setProperty("text", QStringLiteral("باتری چند ساعت کار می‌کند؟"));
        QVERIFY(s.click("askSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == QStringLiteral("سرویس در دسترس نیست."); }));
        QVERIFY(s.visible("askForm"));
        QCOMPARE(s.text("askText"), QStringLiteral("باتری چند ساعت کار می‌کند؟"));
    }

    void aGuestsStockAlertStaysOpenWhenRefused()
    {
        Screen s(false);
        s.server.script("GET", "/products/sold-out", SandboxResponse::envelope(SandboxJson::parse(kSoldOut)), 10);
        QVERIFY(s.open(QStringLiteral("sold-out"), QSize(800, 900)));
        QVERIFY(s.visible("bottomBarNotify"));
        QVERIFY(!s.visible("bottomBarPrice"));
        QCOMPARE(s.text("buyBoxStockText"), ProductTexts::outOfStock());
        s.customer->screenshotThemes(QStringLiteral("product-sold-out"));

        QVERIFY(s.click("bottomBarNotify"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("stockAlertForm"); }));
        // Nothing typed: the field's own message, nothing sent.
        QVERIFY(s.click("stockAlertSubmit"));
        CustomerTestScope::settle(100);
        QVERIFY(!s.property("stockAlertContact", "shownError").toString().isEmpty());
        QVERIFY(s.server.requestsTo("/products/901/alerts").isEmpty());

        s.server.script("POST", "/products/901/alerts", SandboxResponse::error(500, "server_error", "ثبت نشد."));
        s.customer->find("stockAlertContact")->setProperty("text", QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹"));
        const QString typed = s.text("stockAlertContact");
        QVERIFY(s.click("stockAlertSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text("toastMessage") == QStringLiteral("ثبت نشد."); }));
        QVERIFY(s.visible("stockAlertForm"));
        QCOMPARE(s.text("stockAlertContact"), typed);
        const auto sent = s.server.requestsTo("/products/901/alerts").last().json();
        QCOMPARE(sent["mobile"], "09123456789");
        QCOMPARE(sent["variant_id"], 71);
        QVERIFY(!sent.contains("email"));

        // Accepted the second time (once the toast has left the button): closed with
        // the server's message.
        s.server.script("POST", "/products/901/alerts",
                        SandboxResponse::envelope({{"message", "به محض موجود شدن کالا خبرتان می‌کنیم."}}, SandboxJson::object(), 201));
        s.customer->advance(std::chrono::milliseconds(3500));
        CustomerTestScope::settle(400);
        QVERIFY(s.click("stockAlertSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible("stockAlertForm"); }));
        QCOMPARE(s.text("toastMessage"), QStringLiteral("به محض موجود شدن کالا خبرتان می‌کنیم."));
    }

    // The form's alert type decides the body: back in stock never carries a target;
    // a price drop asks for one and sends it in toman.
    void theAlertBodyFollowsItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typedTarget");
        QTest::addColumn<QString>("sentTarget");
        QTest::newRow("back in stock") << "back_in_stock" << "" << "";
        QTest::newRow("price drop") << "price_drop" << "۱٬۲۵۰٬۰۰۰" << "1250000";
    }
    void theAlertBodyFollowsItsType()
    {
        QFETCH(QString, type);
        QFETCH(QString, typedTarget);
        QFETCH(QString, sentTarget);
        Screen s(false);
        const QByteArray body = "Item { anchors.fill: parent; StockAlertForm { width: 420; sheet: ({ closeWith: () => {} }); "
                                "productId: 901; variantId: 71; productName: \"دوربین عکاسی\"; alertType: \""
                                + type.toUtf8() + "\" } }";
        QVERIFY(s.customer->show(body, QSize(500, 500)));
        CustomerTestScope::settle(200);
        QCOMPARE(s.visible("stockAlertTarget"), type == u"price_drop");
        s.customer->find("stockAlertContact")->setProperty("text", QStringLiteral("  Sara.Ahmadi@example.com "));
        if (type == u"price_drop") {
            // Without a target nothing is sent.
            QVERIFY(s.click("stockAlertSubmit"));
            CustomerTestScope::settle(100);
            QCOMPARE(s.property("stockAlertTarget", "shownError").toString(), ProductTexts::alertTargetMissing());
            QVERIFY(s.server.requestsTo("/products/901/alerts").isEmpty());
            s.customer->find("stockAlertTarget")->setProperty("text", typedTarget);
        }
        QVERIFY(s.click("stockAlertSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo("/products/901/alerts").size() == 1; }));
        const auto sent = s.server.requestsTo("/products/901/alerts").first().json();
        QCOMPARE(QString::fromStdString(sent["type"].get<std::string>()), type);
        QCOMPARE(sent["email"], "Sara.Ahmadi@example.com");
        QVERIFY(!sent.contains("mobile"));
        QCOMPARE(sent["variant_id"], 71);
        if (sentTarget.isEmpty())
            QVERIFY(!sent.contains("target_price_toman"));
        else
            QCOMPARE(QString::fromStdString(sent["target_price_toman"].get<std::string>()), sentTarget);
    }
};

KELVARO_TEST(TestProductScreen)
#include "test_product_screen.moc"
