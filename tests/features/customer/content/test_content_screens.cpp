// The content screens offscreen against the substitute server: the blog and its
// category chips, a post with its thread and the comment written after the sign-in
// detour, the sellers directory's search, a shop page with following, its reviews and
// about tab, the brand index with its search, and the offers with their coupons.
// Pictures of each screen in both themes at 1280 and 800 wide go under
// KELVARO_SCREENSHOT_DIR when it is set.
#include "kelvaro_test.h"

#include "core/router/router.h"
#include "core/router/router_inputs.h"
#include "core/router/screen_registry.h"
#include "catalog/sample_catalog.h"
#include "core/utils/server_clock.h"
#include "customer_test_scope.h"
#include "env_guard.h"
#include "features/auth/login_rules.h"
#include "features/customer/content/content_texts.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>

namespace {
struct Screen : SampleScreen {
    SettableRouterInputs *inputs = nullptr;

    // `account`: signed in as that account; a guest when empty.
    explicit Screen(const QString &account = QString(), bool routed = false)
    {
        if (routed) {
            // The router shows the real content screens; the frame, its tabs and the
            // sign-in page stand as placeholders.
            auto *registry = new ScreenRegistry;
            registry->scan();
            registry->add(QStringLiteral("CustomerShell"), ScreenRegistry::placeholderShellFrame());
            for (const char *page : {"HomeScreen", "CategoriesScreen", "CartScreen", "WishlistScreen", "AccountScreen", "LoginScreen"})
                registry->add(QLatin1String(page), ScreenRegistry::placeholderPage());
            customer->scope().supply(QStringLiteral("screenRegistry"), registry);
        }
        RedirectInput input;
        input.session = account.isEmpty() ? RedirectInput::Session::guest : RedirectInput::Session::authenticated;
        inputs = new SettableRouterInputs(input);
        customer->scope().supply(QStringLiteral("routerInputs"), inputs);
        if (!account.isEmpty())
            customer->signIn(account);
    }
    bool open(const QByteArray &body, QSize size = QSize(1280, 900)) { return show(body, size, 200); }
    Router *router() { return appRouterProvider(customer->scope()); }
    QString location() { return router()->location(); }
    bool anyStartingWith(const QString &prefix)
    {
        std::function<bool(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return false;
            if (item->objectName().startsWith(prefix))
                return true;
            for (QQuickItem *child : item->childItems())
                if (walk(child))
                    return true;
            return false;
        };
        return customer->window() && walk(customer->window()->contentItem());
    }
    void submit(const QString &field)
    {
        QQuickItem *item = this->item(field);
        QVERIFY(item);
        QMetaObject::invokeMethod(item, "submit");
    }
};

const QString kCustomer = QStringLiteral("09120000001");
} // namespace

class TestContentScreens : public QObject {
    Q_OBJECT
private slots:
    void theBlogAndItsCategoryChips()
    {
        Screen s;
        QVERIFY(s.open("BlogScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("postCard")));
        QVERIFY(s.waitShown(QStringLiteral("blogChip:3")));
        QCOMPARE(s.item(QStringLiteral("blogChip:0"))->property("label").toString(), ContentTexts::allCategories());
        QVERIFY(s.item(QStringLiteral("blogChip:0"))->property("selected").toBool());
        QVERIFY(s.text(QStringLiteral("postCardReading")).endsWith(QStringLiteral(" دقیقه مطالعه")));
        s.pictures(QStringLiteral("blog"));

        // Another chip lists that category from its first page.
        const int asked = s.requests("GET", "/blog");
        s.click(s.item(QStringLiteral("blogChip:2")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/blog") == asked + 1; }));
        QCOMPARE(s.server.requestsTo("/blog").last().queryValue("category"), QStringLiteral("tech-news"));
        QVERIFY(s.item(QStringLiteral("blogChip:2"))->property("selected").toBool());
        QVERIFY(CustomerTestScope::waitUntil([&] {
            const QStringList categories = s.texts(QStringLiteral("postCardCategory"));
            return !categories.isEmpty() && categories.count(categories.first()) == categories.size()
                && categories.first() == u"اخبار فناوری";
        }));
        // The chip already chosen asks nothing.
        s.click(s.item(QStringLiteral("blogChip:2")));
        CustomerTestScope::settle(200);
        QCOMPARE(s.requests("GET", "/blog"), asked + 1);
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    // A later page that fails leaves the rows as they are, with no error row under
    // them and no request of its own; the reader's next scroll near the end asks for
    // that page again.
    void aFailedLaterPageIsAskedAgainByTheNextScroll_data()
    {
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("firstPage");
        QTest::addColumn<QByteArray>("secondPage");
        // The sample magazine has pages of six.
        QTest::newRow("blog") << QByteArray("BlogScreen { anchors.fill: parent }") << QStringLiteral("/blog")
                              << QStringLiteral("postCard") << QByteArray() << QByteArray();
        // The sample shops fill one page: two pages are given here.
        QByteArray shops = "[";
        for (int i = 1; i <= 12; ++i)
            shops += QByteArray(i > 1 ? ", " : "") + "{\"id\": " + QByteArray::number(100 + i) + ", \"slug\": \"shop-"
                + QByteArray::number(i) + "\", \"shop_name\": \"فروشگاه " + QByteArray::number(i) + "\"}";
        shops += "]";
        QTest::newRow("sellers")
            << QByteArray("SellersScreen { anchors.fill: parent }") << QStringLiteral("/sellers") << QStringLiteral("sellerCard")
            << QByteArray("{\"data\": " + shops + ", \"meta\": {\"pagination\": {\"current_page\": 1, \"per_page\": 12, "
                          "\"total\": 14, \"last_page\": 2}}}")
            << QByteArray("{\"data\": [{\"id\": 201, \"slug\": \"shop-13\", \"shop_name\": \"فروشگاه ۱۳\"}, "
                          "{\"id\": 202, \"slug\": \"shop-14\", \"shop_name\": \"فروشگاه ۱۴\"}], \"meta\": {\"pagination\": "
                          "{\"current_page\": 2, \"per_page\": 12, \"total\": 14, \"last_page\": 2}}}");
    }
    void aFailedLaterPageIsAskedAgainByTheNextScroll()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, path);
        QFETCH(QString, row);
        QFETCH(QByteArray, firstPage);
        QFETCH(QByteArray, secondPage);
        Screen s;
        auto answer = [](const QByteArray &body) {
            const SandboxJson json = SandboxJson::parse(body.toStdString());
            return SandboxResponse::envelope(json["data"], json["meta"]);
        };
        if (!firstPage.isEmpty())
            s.server.script("GET", path, answer(firstPage));
        QVERIFY(s.open(screen, QSize(1000, 800)));
        QVERIFY(s.waitShown(row));
        QQuickItem *list = s.item(QStringLiteral("pagedListItems"));
        QVERIFY(list);
        QObject *model = list->property("model").value<QObject *>();
        QVERIFY(model);
        // Whatever the first screenful asked for has arrived.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !model->property("loadingMore").toBool(); }));
        CustomerTestScope::settle(300);
        QVERIFY(model->property("hasMore").toBool());
        const int firstRows = model->property("count").toInt();
        const int asked = int(s.server.requestsTo(path).size());
        s.server.script("GET", path, SandboxResponse::error(503, "server_error", "سرور در دسترس نیست."));
        if (!secondPage.isEmpty())
            s.server.script("GET", path, answer(secondPage));
        auto toTheEnd = [&] {
            list->setProperty("contentY", list->property("contentHeight").toReal() + list->property("originY").toReal()
                                              - list->height());
        };

        // Down to the end: the next page fails.
        toTheEnd();
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return s.server.requestsTo(path).size() == asked + 1 && model->property("hasError").toBool(); }));
        const QString failedPage = s.server.requestsTo(path).last().queryValue(QStringLiteral("page"));
        CustomerTestScope::settle(400);
        QCOMPARE(int(s.server.requestsTo(path).size()), asked + 1);
        QVERIFY(!s.visible(QStringLiteral("pagedListFooterError")));
        QVERIFY(!s.visible(QStringLiteral("pagedListError")));
        QCOMPARE(model->property("count").toInt(), firstRows);
        QVERIFY(s.customer->qmlWarnings().isEmpty());

        // A little up and down again: that page is asked for again and its rows follow.
        list->setProperty("contentY", list->property("contentY").toReal() - 40);
        CustomerTestScope::settle(50);
        toTheEnd();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo(path).size() >= asked + 2; }));
        QCOMPARE(s.server.requestsTo(path).at(asked + 1).queryValue(QStringLiteral("page")), failedPage);
        QVERIFY(CustomerTestScope::waitUntil([&] { return model->property("count").toInt() > firstRows; }));
        QVERIFY(!model->property("hasError").toBool());
    }

    // A guest reading a post is sent to sign in by both the write button and a reply;
    // back on the post once signed in, the comment goes out trimmed, a reply names
    // the comment it answers, and too short a text is refused before sending.
    void aCommentWrittenAfterTheSignInDetour()
    {
        Screen s(QString(), true);
        QVERIFY(s.open("RouterView { anchors.fill: parent }"));
        s.router()->go(QStringLiteral("/c/blog/buying-a-phone"));
        QVERIFY(s.waitShown(QStringLiteral("commentSignIn")));
        QCOMPARE(s.text(QStringLiteral("commentsHeading")), QStringLiteral("دیدگاه‌ها (۲)"));
        QCOMPARE(s.shown(QStringLiteral("commentTile")).size(), 2);
        QVERIFY(!s.visible(QStringLiteral("commentField")));
        const QString detour = QStringLiteral("/login?redirect=%2Fc%2Fblog%2Fbuying-a-phone");

        s.press(QStringLiteral("commentReply"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location() == detour; }));
        QVERIFY(s.router()->pop());
        QVERIFY(s.waitShown(QStringLiteral("commentSignIn")));
        QVERIFY(!s.visible(QStringLiteral("replyBanner")));
        s.press(QStringLiteral("commentSignIn"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location() == detour; }));

        // Signed in, the sign-in page leaves as it would: back to the post.
        s.customer->signIn(kCustomer);
        const QString onward = LoginRules::onwardTarget(s.location());
        QCOMPARE(onward, QStringLiteral("/c/blog/buying-a-phone"));
        QCOMPARE(LoginRules::leaveAction(onward, s.router()->canPop()), QStringLiteral("back"));
        QVERIFY(s.router()->pop());
        RedirectInput input;
        input.session = RedirectInput::Session::authenticated;
        s.inputs->set(input);
        QVERIFY(s.waitShown(QStringLiteral("commentField")));
        QCOMPARE(s.location(), QStringLiteral("/c/blog/buying-a-phone"));

        // Too short: refused under the field, nothing sent.
        s.edit(QStringLiteral("commentField"), QStringLiteral("  خو  "));
        s.press(QStringLiteral("commentSend"));
        QCOMPARE(s.item(QStringLiteral("commentField"))->property("errorText").toString(), ContentTexts::commentTooShort());
        QCOMPARE(s.requests("POST", "/blog/1/comments"), 0);

        const int reads = s.requests("GET", "/blog/buying-a-phone");
        s.edit(QStringLiteral("commentField"), QStringLiteral("  خیلی به کارم آمد  "));
        s.press(QStringLiteral("commentSend"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", "/blog/1/comments") == 1; }));
        const SandboxRequest sent = s.server.requestsTo("/blog/1/comments").last();
        QCOMPARE(sent.json(), (SandboxJson{{"body", "خیلی به کارم آمد"}}));
        QVERIFY(sent.header("authorization").startsWith("Bearer "));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == ContentTexts::commentSent(); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/blog/buying-a-phone") == reads + 1; }));
        QCOMPARE(s.item(QStringLiteral("commentField"))->property("text").toString(), QString());
        QCOMPARE(s.item(QStringLiteral("commentField"))->property("errorText").toString(), QString());

        // A reply carries the id of the comment it answers.
        s.press(QStringLiteral("commentReply"));
        QVERIFY(s.waitShown(QStringLiteral("replyBanner")));
        QVERIFY(s.text(QStringLiteral("replyBannerText")).startsWith(QStringLiteral("در پاسخ به ")));
        s.edit(QStringLiteral("commentField"), QStringLiteral("موافقم"));
        s.press(QStringLiteral("commentSend"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", "/blog/1/comments") == 2; }));
        QCOMPARE(s.server.requestsTo("/blog/1/comments").last().json(), (SandboxJson{{"body", "موافقم"}, {"parent_id", 101}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible(QStringLiteral("replyBanner")); }));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void aPostWithCommentsClosedAndItsPictures()
    {
        Screen s(kCustomer);
        // Every fifth post takes no comments; its thread is still listed.
        QVERIFY(s.open("PostScreen { anchors.fill: parent; slug: \"autumn-reading-list\" }"));
        QVERIFY(s.waitShown(QStringLiteral("postTitle")));
        QVERIFY(s.visible(QStringLiteral("commentsClosed")));
        QVERIFY(!s.visible(QStringLiteral("commentField")));
        QVERIFY(!s.visible(QStringLiteral("commentSignIn")));
        QVERIFY(s.visible(QStringLiteral("commentReply")));
        QCOMPARE(s.item(QStringLiteral("appBarTitle"))->property("text").toString(), s.text(QStringLiteral("postTitle")));

        QVERIFY(s.open("PostScreen { anchors.fill: parent; slug: \"choosing-a-laptop\" }"));
        QVERIFY(s.waitShown(QStringLiteral("postTitle")));
        QVERIFY(s.waitShown(QStringLiteral("relatedCard")));
        QCOMPARE(s.text(QStringLiteral("commentsHeading")), QStringLiteral("دیدگاه‌ها (۵)"));
        QVERIFY(s.visible(QStringLiteral("postTag")));
        s.pictures(QStringLiteral("post"));

        // A post that cannot be read: the error view under the magazine's title.
        s.server.script("GET", "/blog/missing", SandboxResponse::error(404, "not_found", "نوشته پیدا نشد."));
        QVERIFY(s.open("PostScreen { anchors.fill: parent; slug: \"missing\" }"));
        QVERIFY(s.waitShown(QStringLiteral("postError")));
        QCOMPARE(s.item(QStringLiteral("appBarTitle"))->property("text").toString(), ContentTexts::postFallbackTitle());
        QVERIFY(!s.visible(QStringLiteral("postShare")));
    }

    // Typing asks the server once, 400 ms after the last key and with the trimmed
    // text; spaces alone change nothing; the search key asks at once; clearing brings
    // back every shop.
    void theSellersSearchWaitsForTheLastKey()
    {
        Screen s;
        QVERIFY(s.open("SellersScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("sellerCard")));
        QCOMPARE(s.requests("GET", "/sellers"), 1);
        s.pictures(QStringLiteral("sellers"));

        for (const QString &text : {QStringLiteral("ک"), QStringLiteral("کت"), QStringLiteral("کتا"), QStringLiteral(" کتاب ")}) {
            s.edit(QStringLiteral("sellerSearch"), text);
            s.customer->advance(std::chrono::milliseconds(150));
        }
        CustomerTestScope::settle(100);
        QCOMPARE(s.requests("GET", "/sellers"), 1);
        s.customer->advance(std::chrono::milliseconds(250));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/sellers") == 2; }));
        QCOMPARE(s.server.requestsTo("/sellers").last().queryValue("q"), QStringLiteral("کتاب"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.texts(QStringLiteral("sellerCardName")) == QStringList{"کتاب‌سرای امید"}; }));

        // The same text with other spaces around it is the same search.
        s.edit(QStringLiteral("sellerSearch"), QStringLiteral("کتاب  "));
        s.customer->advance(std::chrono::milliseconds(450));
        CustomerTestScope::settle(200);
        QCOMPARE(s.requests("GET", "/sellers"), 2);

        // The search key does not wait.
        s.edit(QStringLiteral("sellerSearch"), QStringLiteral("نوینی"));
        s.submit(QStringLiteral("sellerSearch"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/sellers") == 3; }));
        QCOMPARE(s.server.requestsTo("/sellers").last().queryValue("q"), QStringLiteral("نوینی"));
        QVERIFY(s.waitShown(QStringLiteral("pagedListEmptyState")));
        QCOMPARE(s.item(QStringLiteral("pagedListEmptyState"))->property("title").toString(), ContentTexts::sellersNotFound());

        // Clearing lists every shop again, without "q".
        s.click(s.item(QStringLiteral("sellerSearchClear")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/sellers") == 4; }));
        QVERIFY(!s.server.requestsTo("/sellers").last().query.hasQueryItem("q"));
        QVERIFY(s.waitShown(QStringLiteral("sellerCard")));
        // A debounce still waiting when the screen goes sends nothing.
        s.edit(QStringLiteral("sellerSearch"), QStringLiteral("مهر"));
        QVERIFY(s.open("Item {}"));
        s.customer->advance(std::chrono::milliseconds(500));
        CustomerTestScope::settle(200);
        QCOMPARE(s.requests("GET", "/sellers"), 4);
    }

    void followingAShopAsACustomer()
    {
        Screen s(kCustomer);
        QVERIFY(s.open("SellerScreen { anchors.fill: parent; slug: \"dijipars\" }"));
        QVERIFY(s.waitShown(QStringLiteral("sellerName")));
        QCOMPARE(s.item(QStringLiteral("appBarTitle"))->property("text").toString(), QStringLiteral("دیجی‌پارس"));
        const QString before = s.text(QStringLiteral("sellerFollowers"));
        QCOMPARE(before, ContentTexts::followers(1840));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.anyStartingWith(QStringLiteral("productCard:")); }, 10000));
        s.pictures(QStringLiteral("shop"));

        // Shown at once, confirmed by the server with the user's token.
        s.click(s.item(QStringLiteral("followButton")));
        QCOMPARE(s.text(QStringLiteral("sellerFollowers")), ContentTexts::followers(1841));
        QVERIFY(s.visible(QStringLiteral("followingButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", "/sellers/1/follow") == 1; }));
        QVERIFY(s.server.requestsTo("/sellers/1/follow").last().header("authorization").startsWith("Bearer "));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == ContentTexts::followed(); }));

        s.click(s.item(QStringLiteral("followingButton")));
        QCOMPARE(s.text(QStringLiteral("sellerFollowers")), before);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("DELETE", "/sellers/1/follow") == 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == ContentTexts::unfollowed(); }));
        QVERIFY(s.visible(QStringLiteral("followButton")));

        // A second tap while the first is on its way sends nothing more.
        s.server.script("POST", "/sellers/1/follow", SandboxResponse::fromRoutes().held());
        s.click(s.item(QStringLiteral("followButton")));
        QVERIFY(s.server.waitForHeld(1));
        s.click(s.item(QStringLiteral("followingButton")));
        CustomerTestScope::settle(100);
        s.server.releaseAll();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == ContentTexts::followed(); }));
        QCOMPARE(s.requests("POST", "/sellers/1/follow"), 2);
        QCOMPARE(s.requests("DELETE", "/sellers/1/follow"), 1);

        // A refusal puts the button and the count back and says why.
        s.server.script("DELETE", "/sellers/1/follow", SandboxResponse::error(503, "server_error", "سرور در دسترس نیست."));
        const QString following = s.text(QStringLiteral("sellerFollowers"));
        s.click(s.item(QStringLiteral("followingButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == u"سرور در دسترس نیست."; }));
        QVERIFY(s.visible(QStringLiteral("followingButton")));
        QCOMPARE(s.text(QStringLiteral("sellerFollowers")), following);
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void aGuestIsSentToSignInToFollow()
    {
        Screen s;
        QVERIFY(s.open("SellerScreen { anchors.fill: parent; slug: \"dijipars\" }"));
        QVERIFY(s.waitShown(QStringLiteral("followButton")));
        s.click(s.item(QStringLiteral("followButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location() == u"/login?redirect=%2Fc%2Fseller%2Fdijipars"; }));
        QCOMPARE(s.text(QStringLiteral("toastMessage")), ContentTexts::signInToFollow());
        CustomerTestScope::settle(100);
        QCOMPARE(s.requests("POST", "/sellers/1/follow"), 0);
        QCOMPARE(s.text(QStringLiteral("sellerFollowers")), ContentTexts::followers(1840));
    }

    void aShopsReviewsAndAboutTabs()
    {
        Screen s;
        QVERIFY(s.open("SellerScreen { anchors.fill: parent; slug: \"mehr-kala\" }"));
        QVERIFY(s.waitShown(QStringLiteral("sellerName")));
        // On vacation: the server's message in the amber box.
        QCOMPARE(s.text(QStringLiteral("sellerVacationText")), QStringLiteral("فروشگاه تا پایان هفته در تعطیلات است."));

        s.click(s.item(QStringLiteral("sellerTab:1")));
        QVERIFY(s.waitShown(QStringLiteral("sellerReview")));
        QVERIFY(s.server.requestsTo("/sellers/mehr-kala/reviews").last().header("authorization").isEmpty());
        QVERIFY(s.texts(QStringLiteral("sellerReviewAuthor")).contains(QStringLiteral("کاربر")));
        s.pictures(QStringLiteral("shop-reviews"));

        s.click(s.item(QStringLiteral("sellerTab:2")));
        QVERIFY(s.waitShown(QStringLiteral("sellerLegalLabel")));
        const QStringList labels = s.texts(QStringLiteral("sellerLegalLabel"));
        // In the server's order; empty details are left out.
        QCOMPARE(labels, (QStringList{"نام قانونی", "نوع فعالیت", "شناسهٔ ملی", "کد اقتصادی", "نماد اعتماد", "شهر", "تلفن", "کد پستی"}));
        QCOMPARE(s.text(QStringLiteral("sellerSinceText")), QStringLiteral("فعال از ۱۴۰۱"));
        s.pictures(QStringLiteral("shop-about"));

        // Coming back to the reviews reads them again from the first page.
        const int asked = s.requests("GET", "/sellers/mehr-kala/reviews");
        s.click(s.item(QStringLiteral("sellerTab:1")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("GET", "/sellers/mehr-kala/reviews") > asked; }));
        QCOMPARE(s.server.requestsTo("/sellers/mehr-kala/reviews").at(asked).queryValue("page"), QStringLiteral("1"));

        // A shop with no about details at all shows the compact empty state.
        SandboxJson bare = {{"id", 9}, {"shop_name", "غرفهٔ تازه"}, {"slug", "fresh"}, {"legal", SandboxJson::object()},
                            {"description", "  "}};
        s.server.script("GET", "/sellers/fresh", SandboxResponse::envelope(bare));
        QVERIFY(s.open("SellerScreen { anchors.fill: parent; slug: \"fresh\"; currentTab: 2 }"));
        QVERIFY(s.waitShown(QStringLiteral("sellerAboutEmpty")));
        QVERIFY(!s.visible(QStringLiteral("sellerLegal")));
        QCOMPARE(s.text(QStringLiteral("avatarInitials")), QStringLiteral("غ"));
        QVERIFY(s.visible(QStringLiteral("sellerBannerGradient")));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void theBrandIndexAndItsSearch()
    {
        Screen s;
        QVERIFY(s.open("BrandsScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("brandTile")));
        const QStringList letters = s.texts(QStringLiteral("brandGroupLetter"));
        QVERIFY(letters.size() > 3);
        // Latin letters first; the server's "S" holds Sarina beside the Latin S names.
        QCOMPARE(letters.first(), QStringLiteral("A"));
        s.pictures(QStringLiteral("brands"));

        // Arabic yeh in the query finds the Persian yeh of the name.
        s.edit(QStringLiteral("brandSearch"), QStringLiteral("نيلوفر"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.texts(QStringLiteral("brandTileName")) == QStringList{"نیلوفر"}; }));
        QCOMPARE(s.texts(QStringLiteral("brandGroupLetter")), QStringList{"N"});
        QCOMPARE(s.text(QStringLiteral("brandGroupCount")), QStringLiteral("۱ برند"));

        s.edit(QStringLiteral("brandSearch"), QStringLiteral("zzz"));
        QVERIFY(s.waitShown(QStringLiteral("brandsEmpty")));
        QCOMPARE(s.item(QStringLiteral("brandsEmpty"))->property("title").toString(), ContentTexts::brandsNotFound());
        s.click(s.item(QStringLiteral("brandSearchClear")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.texts(QStringLiteral("brandGroupLetter")) == letters; }));

        s.click(s.item(QStringLiteral("brandTile")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location().startsWith(QStringLiteral("/c/brand/")); }));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void offersAndTheirCoupons()
    {
        // The versioned content is cached under the data directory: one of its own.
        QTemporaryDir data;
        EnvGuard dataDir;
        dataDir.set("KELVARO_DATA_DIR", data.path().toUtf8());
        Screen s;
        // The server's clock is the sample marketplace's.
        serverClockProvider(s.customer->scope())->sync(SampleCatalog::of(s.server).now.toString(Qt::ISODateWithMs));
        QVERIFY(s.open("PromotionsScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("promotionCard")));
        QCOMPARE(s.shown(QStringLiteral("couponCard")).size(), 3);
        QVERIFY(s.visible(QStringLiteral("couponsHeading")));
        QVERIFY(s.visible(QStringLiteral("promotionCountdown")));
        s.pictures(QStringLiteral("offers"));

        // The code goes to the clipboard as the server wrote it.
        s.click(s.item(QStringLiteral("couponCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("YALDA1403"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == ContentTexts::codeCopied(); }));

        // A coupon of one shop leads to it; a promotion to its products.
        s.click(s.item(QStringLiteral("couponShopLink")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location() == u"/c/seller/dijipars"; }));
        s.click(s.item(QStringLiteral("promotionTap")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.location().startsWith(QStringLiteral("/c/offers/")); }));

        // Nothing running (a coupon without a code does not count): the empty display.
        QTemporaryDir otherData;
        dataDir.set("KELVARO_DATA_DIR", otherData.path().toUtf8());
        Screen empty;
        empty.server.script("GET", "/promotions",
                            SandboxResponse::envelope(SandboxJson::array(), {{"content_version", "1"},
                                                                             {"coupons", SandboxJson::array({{{"title", "بی‌کد"}}})}}),
                            5);
        QVERIFY(empty.open("PromotionsScreen { anchors.fill: parent }"));
        QVERIFY(empty.waitShown(QStringLiteral("offersEmpty")));
        QVERIFY(!empty.visible(QStringLiteral("couponsHeading")));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestContentScreens)
#include "test_content_screens.moc"
