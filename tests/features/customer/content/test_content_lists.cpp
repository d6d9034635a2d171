// The content list holders against the substitute server: what the blog, sellers and
// shop review lists send, which of them carry the user's token, and how the blog
// categories learnt from the blog pages are kept.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "features/customer/content/state/content_lists.h"
#include "sandbox_server.h"

namespace {
// The server is declared before the customer scope, so it is destroyed after it. Swapping the two
// would leave the scope holding a server that is already gone while it shuts down.
struct Site {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    Site()
    {
        installSampleRoutes(server);
        // A failed QVERIFY here would only leave the constructor, and the test would run on
        // without a server. Aborting stops it at the cause.
        if (!server.listen())
            qFatal("sandbox did not start");
        // Created in the body and not as a plain member, because members are built before the body
        // runs and the server must have its routes and be listening first.
        customer = std::make_unique<CustomerTestScope>(server);
    }
    Scope &scope() { return customer->scope(); }
    QList<SandboxRequest> to(const QString &path) const { return server.requestsTo(path); }
};

// Waits up to ten seconds for both the first load and any further page to finish. The caller's
// shared pointer has to stay alive meanwhile, since letting go of it disposes the list.
template <class List>
bool settled(const std::shared_ptr<List> &list)
{
    return CustomerTestScope::waitUntil([&] { return !list->state().loading && !list->state().loadingMore; }, 10000);
}

// Returns the parameter names in the order they were sent. Comparing the whole list with just
// "page" therefore also proves that no other parameter went along.
QStringList queryKeys(const SandboxRequest &r)
{
    QStringList keys;
    for (const auto &item : r.query.queryItems())
        keys << item.first;
    return keys;
}

// Null leaves the "categories" key out altogether, while an empty array is sent as an empty list.
// The blog test needs both cases, as they are different answers from the server.
SandboxJson onePostPage(const SandboxJson &categories)
{
    SandboxJson meta = {{"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 6}, {"total", 1}}}};
    if (!categories.is_null())
        meta["categories"] = categories;
    return meta;
}
} // namespace

class TestContentLists : public QObject {
    Q_OBJECT
private slots:
    void blogPagesAndTheCategoriesTheyCarry()
    {
        Site site;
        // Taken before any blog page is read, so the empty state shows that the categories come
        // from the pages and not from a request of their own.
        BlogCategoriesController *categories = blogCategoriesProvider(site.scope());
        QVERIFY(categories->state().isEmpty());

        // All categories: only the page is sent, as a guest.
        auto all = blogListProvider(site.scope(), QString());
        QVERIFY(settled(all));
        QVERIFY(!all->state().items.isEmpty());
        QCOMPARE(site.to("/blog").size(), 1);
        QCOMPARE(queryKeys(site.to("/blog").first()), QStringList{"page"});
        QCOMPARE(site.to("/blog").first().queryValue("page"), QStringLiteral("1"));
        // The three come from the sample blog's first page and are the starting point for the
        // replacement below.
        QCOMPARE(categories->state().size(), 3);

        // A chosen category is sent beside the page.
        auto news = blogListProvider(site.scope(), QStringLiteral("tech-news"));
        QVERIFY(settled(news));
        QCOMPARE(site.to("/blog").last().queryValue("category"), QStringLiteral("tech-news"));
        QVERIFY(site.to("/blog").last().header("authorization").isEmpty());

        // A page naming two categories replaces the three; pages without any, with an
        // empty list, or that failed keep the two.
        const SandboxJson post = {{"id", 1}, {"title", "نوشته"}, {"slug", "post"}};
        const SandboxJson two = SandboxJson::array({{{"name", "اخبار"}, {"slug", "news"}}, {{"name", "راهنما"}, {"slug", "guide"}}});
        // Scripted answers are used up one per request in the order they were added, ahead of the
        // sample routes.
        site.server.script("GET", "/blog", SandboxResponse::envelope(SandboxJson::array({post}), onePostPage(two)));
        // Blocks until the refresh is over, so the state can be read on the next line without
        // polling.
        awaitTask(news->refresh());
        QCOMPARE(categories->state().size(), 2);
        site.server.script("GET", "/blog", SandboxResponse::envelope(SandboxJson::array({post}), onePostPage(nullptr)));
        site.server.script("GET", "/blog",
                           SandboxResponse::envelope(SandboxJson::array({post}), onePostPage(SandboxJson::array())));
        site.server.script("GET", "/blog", SandboxResponse::error(503, "server_error", "سرویس در دسترس نیست."));
        // The rounds meet the page without categories, the page with an empty list and the 503, in
        // that order. Checking for an error afterwards confirms that the last of them was reached.
        for (int i = 0; i < 3; ++i)
            awaitTask(news->refresh());
        QVERIFY(news->state().error.has_value());
        QCOMPARE(categories->state().size(), 2);
        // The size alone could not tell these two from another pair; the slug shows they are the
        // ones from the scripted page.
        QCOMPARE(categories->state().first().slug, QStringLiteral("news"));
    }

    void aDisposedBlogListLeavesTheCategoriesAlone()
    {
        Site site;
        BlogCategoriesController *categories = blogCategoriesProvider(site.scope());
        const SandboxJson two = SandboxJson::array({{{"name", "اخبار"}, {"slug", "news"}}, {{"name", "راهنما"}, {"slug", "guide"}}});
        // The held answer names two categories, so if the disposed list still passed them on, the
        // state at the end would not be empty.
        site.server.script("GET", "/blog", SandboxResponse::envelope(SandboxJson::array(), onePostPage(two)).held());
        {
            // This block owns the list. It ends only once the server has the request in hand, so
            // the list goes away with an answer still due.
            auto list = blogListProvider(site.scope(), QString());
            QVERIFY(site.server.waitForHeld(1));
        }
        // The answer must not be released earlier, or it could still find a living holder and the
        // test would prove nothing.
        CustomerTestScope::settle(50); // the holder is deleted
        site.server.releaseAll();
        QVERIFY(site.server.waitForAnswers(1));
        // Something that must not happen cannot be waited for, so a late delivery is given time to
        // show itself.
        CustomerTestScope::settle(200);
        QVERIFY(categories->state().isEmpty());
    }

    void sellersAreSearchedAsAGuestAndReviewsCarryTheToken()
    {
        Site site;
        // Signing in first gives the scope a token to send. Without it, the missing header on the
        // sellers requests would prove nothing.
        site.customer->signIn();
        auto everyone = sellersListProvider(site.scope(), QString());
        QVERIFY(settled(everyone));
        // An empty search text leaves "q" out of the query instead of sending it blank.
        QCOMPARE(queryKeys(site.to("/sellers").last()), QStringList{"page"});
        QVERIFY(everyone->state().items.size() >= 8);

        auto found = sellersListProvider(site.scope(), QStringLiteral("کتاب"));
        QVERIFY(settled(found));
        QCOMPARE(site.to("/sellers").last().queryValue("q"), QStringLiteral("کتاب"));
        QCOMPARE(found->state().items.size(), 1);
        QCOMPARE(found->state().items.first().slug, QStringLiteral("ketabsara-omid"));
        // Covers the plain listing as well as the search, since both went to the same path.
        for (const SandboxRequest &r : site.to("/sellers"))
            QVERIFY(r.header("authorization").isEmpty());

        // A shop's reviews are read with the user's token, page after page.
        auto reviews = sellerReviewsProvider(site.scope(), QStringLiteral("dijipars"));
        QVERIFY(settled(reviews));
        // The shop has 15 reviews in pages of 10. The first page leaves 5, which loadMore appends
        // to the rows already there.
        QCOMPARE(reviews->state().items.size(), 10);
        QVERIFY(reviews->state().hasMore());
        reviews->loadMore();
        QVERIFY(CustomerTestScope::waitUntil([&] { return reviews->state().items.size() == 15; }));
        const auto asked = site.to("/sellers/dijipars/reviews");
        // Exactly two requests: one for each page, with nothing asked twice.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last().queryValue("page"), QStringLiteral("2"));
        QVERIFY(asked.first().header("authorization").startsWith("Bearer "));

        // Without a user they are read as a guest.
        site.customer->signOut();
        // Another shop is used so that its path has no earlier requests, and the first one
        // recorded is the guest's.
        auto guest = sellerReviewsProvider(site.scope(), QStringLiteral("bazar-novin"));
        QVERIFY(settled(guest));
        QVERIFY(site.to("/sellers/bazar-novin/reviews").first().header("authorization").isEmpty());
    }
};

KELVARO_TEST(TestContentLists)
#include "test_content_lists.moc"
