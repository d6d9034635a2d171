// Buyers' reviews as the seller reads them: the two review models (ratings clamped,
// the reply forms, the two reply rules), the filter, the shop's summary, the exact
// requests of the four review calls against the substitute server, the lists that
// start again from page 1 whenever their filter changes, a reply put in place of its
// review (the server's, or the typed text when the answer brought none), and reviews
// and ratings posted by a buyer that reach the seller's lists.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "customer_test_scope.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "features/seller/marketing/marketing_review_lists.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "sandbox_server.h"
#include "seller/sandbox_reviews.h"
#include "wait_until.h"

#include <functional>

namespace {
// Used both to sign in and to pick the account in hooks(), so a switch set there acts on the same
// seller whose lists the tests read.
const char kReviewsSeller[] = "09120000002";

// The parse result is dereferenced unchecked, so the text must be valid JSON.
JsonValue reviewJson(const char *text)
{
    return *Json::parse(QByteArray(text));
}

// Each test that needs the server builds its own fixture. Signing in leaves nothing in the request
// log: the request test finds exactly one entry after its one call.
struct ReviewsFixture : SignedInSample {
    ReviewsFixture() : SignedInSample(QString::fromLatin1(kReviewsSeller)) {}
    Scope &scope() { return customer->scope(); }
    SellerMarketingRepository &repo() { return *sellerMarketingRepositoryProvider(scope()); }
    // Gives a reference into the server's state, so a flag written here changes the answers that
    // follow. Set it just before the call it is meant for, since earlier calls rely on the normal
    // answer.
    SandboxJson &hooks() { return SandboxReviews::of(server, kReviewsSeller); }
    // Queries come back with their parameters sorted by name, so these comparisons do not depend
    // on the order they were sent in: "rating=4&unanswered=1&page=1" is listed as
    // "page=1&rating=4&unanswered=1". The order is checked only by the exact request test, which
    // compares the raw target.
    QStringList queries(const char *path) const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", QString::fromLatin1(path)))
            out << r.sortedQuery();
        return out;
    }
    // Waits until neither a first load nor a further page is running. Tests call it right after
    // changing a filter, so it counts on the list having raised its loading flag by then;
    // otherwise the old rows would pass for the new ones.
    template <class L>
    static bool settled(const std::shared_ptr<L> &l)
    {
        return CustomerTestScope::waitUntil([&] { return !l->state().loading && !l->state().loadingMore; });
    }
};

// Keeps the list's order, so comparing ids also checks how the rows are sorted. Works for both
// review models because each has an id.
template <class R>
QList<qint64> reviewIds(const QList<R> &items)
{
    QList<qint64> ids;
    for (const R &r : items)
        ids << r.id;
    return ids;
}

// Turns calls with different result types into one Task<void>, so that a single table can hold
// them all. The task is taken by value and so lives in the coroutine until it finishes. Only
// ApiException is swallowed; another exception still reaches the test.
template <class T>
QCoro::Task<void> reviewDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
        // The request is what the table checks.
    }
}

using ReviewCall = std::function<QCoro::Task<void>(ReviewsFixture &)>;

// The keys double as data row names: the test finds its call by the current row's tag. A key that
// matches no row name would give an empty std::function, which throws when called.
const QHash<QString, ReviewCall> &reviewCalls()
{
    static const QHash<QString, ReviewCall> calls{
        {"products, default filter", [](ReviewsFixture &f) { return reviewDrop(f.repo().reviews(1)); }},
        {"products, rating 4 and unanswered",
         [](ReviewsFixture &f) { return reviewDrop(f.repo().reviews(1, 4, QString(), true)); }},
        {"products, a status, page 2",
         [](ReviewsFixture &f) { return reviewDrop(f.repo().reviews(2, std::nullopt, QStringLiteral("pending"))); }},
        {"shop, default filter", [](ReviewsFixture &f) { return reviewDrop(f.repo().shopReviews(1)); }},
        {"shop, everything",
         [](ReviewsFixture &f) { return reviewDrop(f.repo().shopReviews(1, 5, QStringLiteral("approved"), true)); }},
        {"reply to a product review",
         [](ReviewsFixture &f) { return reviewDrop(f.repo().replyReview(9113, QStringLiteral("ممنون از نظرتان"))); }},
        {"reply to a shop rating",
         [](ReviewsFixture &f) { return reviewDrop(f.repo().replyShopReview(9212, QStringLiteral("سپاس"))); }},
    };
    return calls;
}
} // namespace

// Qt Test runs a slot ending in _data first, then the slot of the same name once for each row it
// added. The model tests work on JSON alone; the others talk to the substitute server through a
// fixture.
class TestMarketingReviews : public QObject {
    Q_OBJECT
private slots:
    // ---------------------------------------------------------------- models

    void aReviewReadsTolerantly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("replyAt");
        // Ratings are held within 0 to 5, so 7 becomes 5 and -1 becomes 0. The rows below that
        // have no rating expect 0 as well.
        QTest::newRow("rating above five") << QByteArray(R"({"rating": 7})") << 5 << "" << "";
        QTest::newRow("rating below zero") << QByteArray(R"({"rating": -1})") << 0 << "" << "";
        // A reply made only of spaces counts as no reply. The empty strings in the last two
        // columns stand for a missing reply and a missing time.
        QTest::newRow("blank reply") << QByteArray(R"({"rating": 3, "reply": "   "})") << 3 << "" << "";
        // A plain text reply keeps its outer spaces and carries no time, unlike the object form
        // below, whose body is trimmed.
        QTest::newRow("text reply") << QByteArray(R"({"reply": " ممنون "})") << 0 << " ممنون " << "";
        // A day without a time is read as midnight at +03:30, so 2024-03-06 00:00 there is 20:30
        // UTC on 2024-03-05.
        QTest::newRow("object reply, bare day")
            << QByteArray(R"({"reply": {"body": "  سپاس  ", "at": "2024-03-06"}})") << 0 << "سپاس"
            << "2024-03-05T20:30:00Z";
        // With a blank body the whole reply is dropped, including a time that could have been
        // read.
        QTest::newRow("object reply, blank body") << QByteArray(R"({"reply": {"body": " ", "at": "2024-03-06"}})") << 0 << ""
                                                  << "";
        // A number is not turned into the text "12"; it reads as no reply.
        QTest::newRow("reply neither text nor object") << QByteArray(R"({"reply": 12})") << 0 << "" << "";
    }
    void aReviewReadsTolerantly()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, rating);
        QFETCH(QString, reply);
        QFETCH(QString, replyAt);
        const JsonValue value = *Json::parse(json);
        // Every row goes through both models, so the rating and reply rules have to stay the same
        // for product reviews and shop ratings.
        for (bool shop : {false, true}) {
            const std::optional<MarketingReply> got =
                shop ? ShopReview::fromJson(value).reply : SellerProductReview::fromJson(value).reply;
            QCOMPARE(shop ? ShopReview::fromJson(value).rating : SellerProductReview::fromJson(value).rating, rating);
            QCOMPARE(got ? got->body : QString(), reply);
            // Compared in UTC, so the expected text does not depend on the offset the parsed time
            // carries.
            QCOMPARE(got && got->at ? got->at->toUTC().toString(Qt::ISODate) : QString(), replyAt);
        }
    }

    // A product review takes "can_reply" first, then the row action; a shop rating has
    // only the row action and, without one, lets approved ratings be answered.
    void theTwoReplyRules_data()
    {
        QTest::addColumn<bool>("shop");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("canReply");
        QTest::newRow("product: can_reply false beats the action")
            << false << QByteArray(R"({"can_reply": false, "actions": {"reply": true}})") << false;
        QTest::newRow("product: the action alone") << false << QByteArray(R"({"actions": {"reply": true}})") << true;
        QTest::newRow("product: can_reply true") << false << QByteArray(R"({"can_reply": true})") << true;
        // Being approved does not open a product review to replies. The same JSON read as a shop
        // rating, further down, gives the opposite answer.
        QTest::newRow("product: nothing") << false << QByteArray(R"({"status": "approved"})") << false;
        QTest::newRow("shop: pending without actions") << true << QByteArray(R"({"status": "pending"})") << false;
        QTest::newRow("shop: pending with the action") << true << QByteArray(R"({"status": "pending", "actions": {"reply": true}})")
                                                       << true;
        QTest::newRow("shop: approved without actions") << true << QByteArray(R"({"status": "approved"})") << true;
        // An action that is present decides even when it says no. The approved status counts only
        // when the action is missing.
        QTest::newRow("shop: approved, action refused")
            << true << QByteArray(R"({"status": "approved", "actions": {"reply": false}})") << false;
        QTest::newRow("shop: can_reply is not its key") << true << QByteArray(R"({"status": "pending", "can_reply": true})")
                                                        << false;
    }
    void theTwoReplyRules()
    {
        QFETCH(bool, shop);
        QFETCH(QByteArray, json);
        QFETCH(bool, canReply);
        const JsonValue value = *Json::parse(json);
        QCOMPARE(shop ? ShopReview::fromJson(value).canReply : SellerProductReview::fromJson(value).canReply, canReply);
    }

    // Every field of a full product review, the title and colour left out when blank,
    // "recommended" none when the buyer did not say; withReply keeps every field and
    // stamps the typed text with the device's time.
    void aProductReviewKeepsItsFieldsAndTakesATypedReply()
    {
        const SellerProductReview r = SellerProductReview::fromJson(reviewJson(
            R"({"id": 9, "product": {"id": 7001, "name": "هدفون"}, "store_reply": {"body": "پاسخ کلوارو"},
                "user_name": "لیلا", "rating": 4, "title": "", "body": "خوب", "pros": ["سبک"], "cons": ["گران"],
                "verified_purchase": true, "status": "approved", "status_label": "تأیید شده", "status_color": "",
                "created_at": "2024-03-06T10:00:00+03:30"})"));
        QCOMPARE(r.product->name, QStringLiteral("هدفون"));
        QCOMPARE(r.storeReply->body, QStringLiteral("پاسخ کلوارو"));
        QVERIFY(!r.title);
        QVERIFY(!r.statusColor);
        // Tests that the optional is empty, not that its value is false. An explicit "no" is a
        // different state, checked below with {"recommended": false}.
        QVERIFY(!r.recommended);
        QCOMPARE(r.pros, QStringList{"سبک"});
        QCOMPARE(r.cons, QStringList{"گران"});
        QVERIFY(r.verifiedPurchase);
        QCOMPARE(SellerProductReview::fromJson(reviewJson(R"({"recommended": false})")).recommended, std::optional<bool>(false));
        // A product given as bare text instead of an object is read as no product, and the review
        // itself still loads.
        QVERIFY(!SellerProductReview::fromJson(reviewJson(R"({"product": "هدفون"})")).product);

        const QDateTime before = QDateTime::currentDateTimeUtc();
        const SellerProductReview replied = r.withReply(QStringLiteral("ممنون"));
        QCOMPARE(replied.reply->body, QStringLiteral("ممنون"));
        // The second of slack lets a stamp without milliseconds pass: with before at 10:00:00.700,
        // a stamp of 10:00:00 is still later than the limit of 09:59:59.700.
        QVERIFY(replied.reply->at && *replied.reply->at >= before.addSecs(-1));
        QCOMPARE(replied.id, r.id);
        QCOMPARE(replied.pros, r.pros);
        // The store's reply and the seller's own are separate fields, so adding the second must
        // leave the first alone.
        QCOMPARE(replied.storeReply, r.storeReply);
        const ShopReview shop = ShopReview::fromJson(reviewJson(R"({"id": 3, "order_number": "", "buyer_name": "سارا"})"));
        QVERIFY(!shop.orderNumber);
        QCOMPARE(shop.withReply(QStringLiteral("سپاس")).reply->body, QStringLiteral("سپاس"));
        QCOMPARE(shop.withReply(QStringLiteral("سپاس")).buyerName, QStringLiteral("سارا"));
    }

    void theFiltersCopyWithAndTheSummary()
    {
        const MarketingReviewFilter none;
        QVERIFY(none.isDefault());
        // copyWith takes rating, status, unanswered, while the braces used below fill the struct
        // as rating, unanswered, status. Take care not to mix up the two orders.
        const MarketingReviewFilter some = none.copyWith(4, QStringLiteral("pending"), true);
        QCOMPARE(some.rating, std::optional<int>(4));
        QCOMPARE(some.status, std::optional<QString>(QStringLiteral("pending")));
        QVERIFY(some.unanswered);
        // An empty argument means "keep", so 4 and "pending" stay while unanswered goes back to
        // false. This is why removing a rating or status needs the separate clear flags.
        QCOMPARE(some.copyWith(std::nullopt, std::nullopt, false), (MarketingReviewFilter{4, false, QStringLiteral("pending")}));
        // A clear flag wins over a value given with it.
        QCOMPARE(some.copyWith(5, QStringLiteral("approved"), std::nullopt, true, true), (MarketingReviewFilter{std::nullopt, true, std::nullopt}));

        // The average arrives here as text and is still read as the number 4.26.
        const ShopReviewsSummary s = ShopReviewsSummary::fromMeta(reviewJson(R"({"rating_avg": "4.26", "rating_count": 12, "unanswered": 3})"));
        QCOMPARE(s.average, 4.26);
        QCOMPARE(s.count, qint64(12));
        QCOMPARE(s.unanswered, qint64(3));
        // A meta without these keys gives zeros and no error, so a summary can be built before the
        // server has sent any figures.
        const ShopReviewsSummary empty = ShopReviewsSummary::fromMeta(JsonValue::object());
        QCOMPARE(empty.average, 0.0);
        QCOMPARE(empty.count, qint64(0));
    }

    // ---------------------------------------------------------------- requests

    void everyReviewCallSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        auto row = [](const char *name, const char *method, const char *target, const QByteArray &body) {
            // QVERIFY2 returns from this lambda, so a name without a matching call is reported and
            // its row is not added.
            QVERIFY2(reviewCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << QString::fromLatin1(target) << body;
        };
        // Targets are compared as exact text, so the parameter order matters: rating, unanswered,
        // status, then page. A default filter sends the page alone.
        row("products, default filter", "GET", "/seller/reviews?page=1", "");
        // The call behind this row passes an empty QString as status, and no status parameter is
        // sent for it.
        row("products, rating 4 and unanswered", "GET", "/seller/reviews?rating=4&unanswered=1&page=1", "");
        row("products, a status, page 2", "GET", "/seller/reviews?status=pending&page=2", "");
        row("shop, default filter", "GET", "/seller/shop-reviews?page=1", "");
        row("shop, everything", "GET", "/seller/shop-reviews?rating=5&unanswered=1&status=approved&page=1", "");
        // The body is compact JSON with the Persian letters as plain UTF-8, not as escape
        // sequences.
        row("reply to a product review", "POST", "/seller/reviews/9113/reply", R"({"body":"ممنون از نظرتان"})");
        row("reply to a shop rating", "POST", "/seller/shop-reviews/9212/reply", R"({"body":"سپاس"})");
    }
    void everyReviewCallSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        ReviewsFixture f;
        awaitTask(reviewCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        // Exactly one request means that a retry or an extra load behind the call would fail the
        // row.
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
    }

    // The sample shop: two pages of product reviews with the meta's statuses and the
    // number unanswered; the filters narrow the list; the shop ratings' average and
    // count agree with the approved ratings listed.
    void theSampleShopsReviewsAgreeWithTheirMeta()
    {
        ReviewsFixture f;
        const PagedList<SellerProductReview> first = awaitTask(f.repo().reviews(1));
        const PagedList<SellerProductReview> second = awaitTask(f.repo().reviews(2));
        // The first page is full with 10 reviews. The second brings the remaining 4, which makes
        // the 14 the list test counts after loadMore().
        QCOMPARE(first.items.size(), 10);
        QVERIFY(first.hasMore());
        QVERIFY(!second.hasMore());
        const QList<SellerProductReview> all = first.items + second.items;
        // Counts only reviews the seller may answer and has not. One that is closed to replies
        // stays out of the number even when it has none, and the meta must count the same way.
        qint64 unanswered = 0;
        // Each flag records that the sample holds at least one review of that shape. Taking the
        // last such review out of the sample data fails the check after the loop.
        bool noProduct = false, store = false, offer = false, objectReply = false, textReply = false;
        QSet<QString> statuses;
        QSet<int> recommended;
        for (const SellerProductReview &r : all) {
            statuses << r.status;
            // Maps the three states to numbers: -1 when the buyer did not say, 0 for no and 1 for
            // yes. All three must occur.
            recommended << (r.recommended ? int(*r.recommended) : -1);
            unanswered += r.canReply && !r.reply ? 1 : 0;
            noProduct = noProduct || !r.product;
            store = store || r.storeReply;
            // A review of an item the shop only offers on can already carry a reply and still be
            // closed to this seller, so canReply does not follow from whether a reply exists.
            offer = offer || (r.product && r.product->isOffer && !r.canReply && r.reply);
            // The time tells the two reply forms apart, since only the object form can carry one.
            objectReply = objectReply || (r.reply && r.reply->at);
            textReply = textReply || (r.reply && !r.reply->at);
            QVERIFY(!r.statusLabel.isEmpty());
        }
        QCOMPARE(statuses, (QSet<QString>{"pending", "approved", "rejected"}));
        QCOMPARE(recommended, (QSet<int>{-1, 0, 1}));
        QVERIFY(noProduct && store && offer && objectReply && textReply);
        QCOMPARE(Json::integer(first.meta["unanswered"]), unanswered);
        QCOMPARE(first.meta["statuses"].size(), size_t(3));

        for (const SellerProductReview &r : awaitTask(f.repo().reviews(1, 4, QString(), true)).items) {
            QCOMPARE(r.rating, 4);
            // "Unanswered" asks for both: no reply yet, and permission to give one.
            QVERIFY(!r.reply && r.canReply);
        }
        for (const SellerProductReview &r : awaitTask(f.repo().reviews(1, std::nullopt, QStringLiteral("pending"))).items)
            QCOMPARE(r.status, QStringLiteral("pending"));

        const PagedList<ShopReview> shop1 = awaitTask(f.repo().shopReviews(1));
        // The meta's figures cover the whole shop and not one page, so both pages are joined
        // before anything is counted.
        const QList<ShopReview> ratings = shop1.items + awaitTask(f.repo().shopReviews(2)).items;
        QVERIFY(shop1.hasMore());
        int approved = 0, stars = 0, open = 0;
        bool withOrder = false, withoutOrder = false;
        for (const ShopReview &r : ratings) {
            approved += r.status == u"approved";
            stars += r.status == u"approved" ? r.rating : 0;
            open += r.canReply && !r.reply ? 1 : 0;
            withOrder = withOrder || r.orderNumber;
            withoutOrder = withoutOrder || !r.orderNumber;
        }
        QVERIFY(withOrder && withoutOrder);
        QCOMPARE(Json::integer(shop1.meta["rating_count"]), qint64(approved));
        // Only approved ratings enter the average, rounded to two decimals: 13 stars over 3
        // ratings would be 4.333, then 433.3, then 433, and so 4.33.
        QCOMPARE(Json::number(shop1.meta["rating_avg"]), std::round(double(stars) / approved * 100.0) / 100.0);
        QCOMPARE(Json::integer(shop1.meta["unanswered"]), qint64(open));
    }

    // A reply answered with the review comes back as the server holds it ({"body",
    // "at"}); the switched-off shop ratings answer 403 naming the feature.
    void repliesAndTheSwitchedOffRatings()
    {
        ReviewsFixture f;
        const std::optional<SellerProductReview> r = awaitTask(f.repo().replyReview(9113, QStringLiteral("ممنون از نظرتان")));
        QVERIFY(r);
        QCOMPARE(r->reply->body, QStringLiteral("ممنون از نظرتان"));
        QVERIFY(r->reply->at);
        try {
            // The variant that throws is used wherever a refusal is expected, so that the
            // exception reaches the catch below.
            awaitTaskOrThrow(f.repo().replyReview(9107, QStringLiteral("پاسخ")));
            QFAIL("a review of another seller's product was answered");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode, std::optional<int>(403));
        }
        // Makes the server accept a reply without sending the review back. The repository then
        // returns an empty optional, which means success without data and not a failure.
        f.hooks()["bare_reply_answer"] = true;
        QVERIFY(!awaitTask(f.repo().replyShopReview(9212, QStringLiteral("سپاس"))));
        f.hooks()["shop_reviews_off"] = true;
        try {
            awaitTaskOrThrow(f.repo().shopReviews(1));
            QFAIL("switched-off ratings were listed");
        } catch (...) {
            // The exception is passed on as a pointer, and std::current_exception() gives one only
            // while the handler is running, so the check has to stay inside the catch.
            QVERIFY(isFeatureDisabled(std::current_exception(), QStringLiteral("seller_reviews")));
        }
    }

    // ---------------------------------------------------------------- lists

    // Each change of the filter starts the list again from page 1 with the whole filter;
    // the meta of the area follows the page.
    void aFilterChangeReloadsFromPageOne()
    {
        ReviewsFixture f;
        // The area name ties the holders together: the product list reads its filter and stores
        // its meta under "reviews", while the shop ratings use "shop_reviews".
        auto filter = marketingReviewFilterProvider(f.scope(), QStringLiteral("reviews"));
        auto meta = marketingMetaProvider(f.scope(), QStringLiteral("reviews"));
        auto list = sellerProductReviewsProvider(f.scope());
        QVERIFY(f.settled(list));
        // Moves the list on to page 2 first, so that the filter changes below really have to go
        // back to page 1.
        awaitTask(list->loadMore());
        QCOMPARE(f.queries("/seller/reviews"), (QStringList{"page=1", "page=2"}));
        QCOMPARE(list->state().items.size(), 14);
        QCOMPARE(Json::integer(meta->state()["unanswered"]), qint64(9));

        // Each change builds on the current filter, so the conditions add up. Waiting after each
        // one gives every step its own request in the log.
        filter->setState(filter->state().copyWith(4));
        QVERIFY(f.settled(list));
        filter->setState(filter->state().copyWith(std::nullopt, std::nullopt, true));
        QVERIFY(f.settled(list));
        filter->setState(filter->state().copyWith(std::nullopt, QStringLiteral("approved")));
        QVERIFY(f.settled(list));
        // Skips the two loads made before any filter was set.
        QCOMPARE(f.queries("/seller/reviews").mid(2),
                 (QStringList{"page=1&rating=4", "page=1&rating=4&unanswered=1", "page=1&rating=4&status=approved&unanswered=1"}));
        QCOMPARE(reviewIds(list->state().items), (QList<qint64>{9113, 9110}));

        auto shops = shopReviewsProvider(f.scope());
        QVERIFY(f.settled(shops));
        // Replaces the whole filter at once: rating 2, not limited to unanswered, any status.
        marketingReviewFilterProvider(f.scope(), QStringLiteral("shop_reviews"))->setState(MarketingReviewFilter{2, false, std::nullopt});
        QVERIFY(f.settled(shops));
        QCOMPARE(f.queries("/seller/shop-reviews"), (QStringList{"page=1", "page=1&rating=2"}));
        QCOMPARE(reviewIds(shops->state().items), (QList<qint64>{9211}));
        // The product list was not touched by the shop's filter.
        QCOMPARE(f.queries("/seller/reviews").size(), 5);
    }

    // A reply replaces its review in place, even under "unanswered", and changes no
    // count until the next page; an answer without the review puts the typed text in
    // with the current time; a refusal changes nothing.
    void aReplyReplacesItsReviewInPlace()
    {
        ReviewsFixture f;
        auto filter = marketingReviewFilterProvider(f.scope(), QStringLiteral("reviews"));
        auto meta = marketingMetaProvider(f.scope(), QStringLiteral("reviews"));
        // Set before the list is first asked for, so its very first load is already limited to
        // unanswered reviews.
        filter->setState(MarketingReviewFilter{std::nullopt, true, std::nullopt});
        auto list = sellerProductReviewsProvider(f.scope());
        QVERIFY(f.settled(list));
        const QList<qint64> before = reviewIds(list->state().items);
        // These nine ids are the nine reviews the meta counts as unanswered. The steps below pick
        // rows by position: 1 is 9113, 2 is 9111 and 4 is 9109.
        QCOMPARE(before, (QList<qint64>{9114, 9113, 9111, 9110, 9109, 9106, 9105, 9102, 9101}));
        awaitTask(list->reply(list->state().items.at(1), QStringLiteral("ممنون که گوش دادید")));
        // The answered review no longer fits the filter but keeps its place, so the positions used
        // further down stay valid.
        QCOMPARE(reviewIds(list->state().items), before);
        QCOMPARE(list->state().items.at(1).reply->body, QStringLiteral("ممنون که گوش دادید"));
        QCOMPARE(Json::integer(meta->state()["unanswered"]), qint64(9));

        f.hooks()["bare_reply_answer"] = true;
        const QDateTime sent = QDateTime::currentDateTimeUtc();
        awaitTask(list->reply(list->state().items.at(2), QStringLiteral("سپاس از شما")));
        QCOMPARE(list->state().items.at(2).reply->body, QStringLiteral("سپاس از شما"));
        // An empty optional compares as less than any time, so a reply without a time would fail
        // here too.
        QVERIFY(list->state().items.at(2).reply->at >= sent.addSecs(-1));

        // Scripted for review 9109, which is the row at position 4. The refused reply below must
        // use that row to meet this answer.
        f.server.script("POST", QStringLiteral("/seller/reviews/9109/reply"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        bool failed = false;
        try {
            awaitTaskOrThrow(list->reply(list->state().items.at(4), QStringLiteral("پاسخ")));
        } catch (const ApiException &) {
            // Noting the failure instead of ending here lets the test go on to check that the row
            // is unchanged.
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY(!list->state().items.at(4).reply);
    }

    // A buyer's review of a product the shop sells, and a rating of the shop after an
    // order, reach the seller's lists, pending; the review of an item the shop only
    // offers on may not be answered by it.
    void whatBuyersPostReachesTheSeller()
    {
        ReviewsFixture f;
        // The buyer has a separate scope on the seller's server. That shared server is the only
        // way the posts can reach the seller's lists.
        CustomerTestScope buyer(f.server);
        buyer.signIn(QString::fromLatin1(SandboxAccount::sampleCustomer), true);
        ApiClient *api = apiClientProvider(buyer.scope());
        JsonValue review = reviewJson(R"({"rating": 4, "body": "صدای هدفون شفاف و شارژش عالی است.", "pros": ["شارژ"], "recommended": true})");
        awaitTask(api->post(QStringLiteral("/products/7001/reviews"), review));
        JsonValue onOffer = reviewJson(R"({"rating": 2, "body": "کالا دیرتر از موعد رسید و جعبه آسیب دیده بود."})");
        awaitTask(api->post(QStringLiteral("/products/1/reviews"), onOffer));
        // The order number is read from the sample customer's data, so the rating refers to an
        // order that buyer really has.
        const std::string order = SandboxAccount::of(f.server).dataOf(QString::fromLatin1(SandboxAccount::sampleCustomer))["orders"][4]["number"].get<std::string>();
        JsonValue rating = reviewJson(R"({"rating": 5, "body": "ارسال سریع و بسته‌بندی خوب"})");
        rating["order"] = order;
        awaitTask(api->post(QStringLiteral("/sellers/501/reviews"), rating));

        const QList<SellerProductReview> reviews = awaitTask(f.repo().reviews(1, std::nullopt, QStringLiteral("pending"))).items;
        // The newest review comes first, so product 1, posted second, is at position 0 and product
        // 7001 at position 1.
        QCOMPARE(reviews.at(0).product->isOffer, true);
        QVERIFY(!reviews.at(0).canReply);
        QCOMPARE(reviews.at(1).product->id, qint64(7001));
        QCOMPARE(reviews.at(1).rating, 4);
        QCOMPARE(reviews.at(1).pros, QStringList{"شارژ"});
        QCOMPARE(reviews.at(1).recommended, std::optional<bool>(true));
        QVERIFY(reviews.at(1).canReply);
        // The post carried no name, so the server has to add one for the buyer.
        QVERIFY(!reviews.at(1).userName.isEmpty());
        const PagedList<ShopReview> ratings = awaitTask(f.repo().shopReviews(1));
        QCOMPARE(ratings.items.at(0).rating, 5);
        QCOMPARE(ratings.items.at(0).status, QStringLiteral("pending"));
        QCOMPARE(ratings.items.at(0).orderNumber, std::optional<QString>(QString::fromStdString(order)));
        // A pending rating without a reply action is closed to the seller, the same rule the model
        // test checks.
        QVERIFY(!ratings.items.at(0).canReply);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the .moc include has to stay below it, where
// the class is already known.
KELVARO_TEST(TestMarketingReviews)
#include "test_marketing_reviews.moc"
