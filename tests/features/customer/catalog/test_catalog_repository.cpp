// The catalogue and content repositories against the substitute server: the exact
// requests they send (path, query, body, token) and what they make of the answers.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "catalog/sample_catalog.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/catalog/content_repository.h"

#include <QSignalSpy>

namespace {
// The query as received, decoded, in order: "a=1&b=2".
QString queryOf(const SandboxRequest &request)
{
    QStringList parts;
    // Full decoding lets the expected strings hold plain Persian text, commas and brackets. Items
    // keep the order in which they arrived, so a comparison also fixes the parameter order. A
    // request without a query gives an empty string.
    for (const auto &item : request.query.queryItems(QUrl::FullyDecoded))
        parts.append(item.first + QLatin1Char('=') + item.second);
    return parts.join(QLatin1Char('&'));
}

// Parses the received body and writes it out again without indentation, so whitespace on the wire
// does not matter. The result is compared as text, so key order does: the expected bodies must
// list their keys in the order they are sent.
QString bodyOf(const SandboxRequest &request)
{
    return QString::fromStdString(request.json().dump());
}

// Runs the task to its end and turns an ApiException into a return value, so that a test can check
// its code and fields. A task that succeeds gives nullopt and its result is dropped. Other
// exception types pass through.
template <class T>
std::optional<ApiException> failureOfTask(QCoro::Task<T> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        return e;
    }
    return std::nullopt;
}
} // namespace

// Each test drives the repositories through a real client against the fixture's server, then reads
// back the request that the server recorded. The repositories are declared after the fixture whose
// client they use, so they are also destroyed before it.
class TestCatalogRepository : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiFixture> f;
    std::unique_ptr<CatalogRepository> catalog;
    std::unique_ptr<ContentRepository> content;

    // Needs at least one recorded request. It follows the newest one, so the checks on a call must
    // come before the next call is made.
    const SandboxRequest &last() const { return f->server.requests().last(); }
    void signIn()
    {
        // The client gets the token pair here, and the next line enters the same access token in
        // the server's state. The two literals must stay equal for both sides to agree on the
        // session.
        f->signIn(QStringLiteral("zat_test"), QStringLiteral("zrt_test"));
        f->server.state()["auth"]["access"]["zat_test"] = "09120000001";
    }

private slots:
    // Qt Test runs this before every test function and every data row, so request counts, scripted
    // answers and the signed-in state never carry over from one to the next.
    void init()
    {
        f = std::make_unique<ApiFixture>();
        catalog = std::make_unique<CatalogRepository>(f->client);
        content = std::make_unique<ContentRepository>(f->client);
    }
    void cleanup()
    {
        // The repositories were built on the fixture's client, so they go first.
        catalog.reset();
        content.reset();
        f.reset();
    }

    void productListQuery_data()
    {
        // The address is the query that the filter is parsed from; sent is the query expected on
        // the wire after the filter has written it out again.
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("sent");
        // An empty address still sends the default sort and the paging values.
        QTest::newRow("default filter") << "" << 1 << "sort=newest&page=1&per_page=24";
        // Shows the normal form: brand 2,1 becomes 1,2 and f[1] 104,101 becomes 101,104, off=0
        // disappears, and stock moves ahead of brand. Two addresses that differ only in these ways
        // give the same request.
        QTest::newRow("refinements") << "category=digital&brand=2,1&f[1]=104,101&min_toman=1000000&stock=1&off=0&sort=cheapest" << 1
                                     << "category=digital&min_toman=1000000&stock=1&brand=1,2&f[1]=101,104&sort=cheapest&page=1&per_page=24";
        // The list must be longer than one page of 24, since the test also requires items on page
        // 2. This row also covers the case without sponsored cards.
        QTest::newRow("second page") << "category=digital&sort=expensive" << 2 << "category=digital&sort=expensive&page=2&per_page=24";
        // A brand may be a slug as well as a number, and it passes through unchanged.
        QTest::newRow("search text and slug") << "q=گوشی نوآوا&brand=noava&sort=best_selling" << 1
                                              << "q=گوشی نوآوا&brand=noava&sort=best_selling&page=1&per_page=24";
    }
    void productListQuery()
    {
        QFETCH(QString, address);
        QFETCH(int, page);
        QFETCH(QString, sent);
        // The address goes through fromQuery, the filter and the request, so one row checks
        // parsing and writing together.
        const ProductPage result = awaitTask(catalog->products(ProductFilter::fromQuery(QUrlQuery(address)), page));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/products"));
        QCOMPARE(queryOf(last()), sent);
        QCOMPARE(result.products.pagination.currentPage, page);
        QVERIFY(result.products.pagination.total > 0);
        QVERIFY(result.products.items.size() <= 24);
        QVERIFY(!result.products.items.isEmpty());
        // Sponsored cards come with the first page of a big enough list.
        if (page == 1 && result.products.pagination.total >= 8) {
            // The sponsored cards come in their own list, so they do not count towards the 24
            // items checked above.
            QCOMPARE(result.sponsored.size(), 2);
            QVERIFY(result.sponsored.first().sponsoredPlacementId);
        } else {
            // Page 2 ends here however large the total is, and so would a first page with fewer
            // than 8 products.
            QVERIFY(result.sponsored.isEmpty());
        }
    }

    void productPageRequests()
    {
        // Each step feeds the next: the list gives a slug, the slug gives a product, and its buy
        // box gives the ids for the offer requests.
        const ProductPage first = awaitTask(catalog->products(ProductFilter(), 1));
        const ProductCard card = first.products.items.first();
        const Product plain = awaitTask(catalog->product(card.slug));
        QCOMPARE(last().path, "/api/app/v1/products/" + card.slug);
        QCOMPARE(queryOf(last()), QString());
        QCOMPARE(plain.id, card.id);
        QVERIFY(!plain.variants.isEmpty());
        QVERIFY(plain.buyBox);

        // The ids below come from this offer. Its variantId is optional and is dereferenced
        // further down, so the first sample product must have a variant.
        const Offer offer = *plain.buyBox;
        // The listing variant id travels as offer and the variant id as variant. Both are numbers,
        // so the query check is what would reveal a swap.
        const Product chosen = awaitTask(catalog->product(card.slug, offer.listingVariantId, offer.variantId));
        QCOMPARE(queryOf(last()), QStringLiteral("offer=%1&variant=%2").arg(offer.listingVariantId).arg(*offer.variantId));
        QVERIFY(chosen.buyBox->exact);

        // Offers are addressed by the product's numeric id, while the product page uses the slug.
        const QList<Offer> offers = awaitTask(catalog->offers(plain.id, offer.variantId));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/products/%1/offers").arg(plain.id));
        QCOMPARE(queryOf(last()), QStringLiteral("variant=%1").arg(*offer.variantId));
        QVERIFY(!offers.isEmpty());
        // Without a variant the parameter is left out altogether, not sent empty.
        awaitTask(catalog->offers(plain.id));
        QCOMPARE(queryOf(last()), QString());
    }

    void slugsTravelAsOnePathSegment()
    {
        // A Persian slug is sent percent-encoded and found.
        const ProductPage novels = awaitTask(catalog->products(ProductFilter::fromQuery(QUrlQuery("category=novels")), 1));
        const QString persian = novels.products.items.first().slug;
        // Makes sure the sample slug really starts with a letter beyond the Latin range; an ASCII
        // slug would prove nothing about encoding.
        QVERIFY(persian.at(0).unicode() > 0x600);
        QCOMPARE(awaitTask(catalog->product(persian)).slug, persian);
        // The target is the text as sent, whereas path is decoded. D8 is the first UTF-8 byte for
        // U+0600 to U+063F, so the sample slug has to begin with a letter from that range.
        QVERIFY(last().target.startsWith(QStringLiteral("/api/app/v1/products/%D8")));
        // A slug cannot add segments or a query: it stays one (unknown) product.
        const int before = int(f->server.requests().size());
        const auto notFound = failureOfTask(catalog->product(QStringLiteral("../../me?x=1")));
        QVERIFY(notFound);
        QCOMPARE(notFound->code, QStringLiteral("not_found"));
        // The decoded path still holds the dots and the question mark as part of the slug. Had
        // they been sent unescaped, the text after the question mark would have become the query.
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/products/../../me?x=1"));
        QCOMPARE(f->server.requests().size(), before + 1);
        // An empty slug is refused before anything is sent.
        QVERIFY(failureOfTask(catalog->product(QString())));
        // The count below still stands at before + 1, which shows that neither empty slug reached
        // the server.
        QVERIFY(failureOfTask(content->brand(QString())));
        QCOMPARE(f->server.requests().size(), before + 1);
    }

    // productRaw returns the JSON with its tag, or nothing when the tag passed in still matches.
    // Callers must read an empty result as unchanged, not as missing.
    void conditionalProductPage()
    {
        const QString slug = awaitTask(catalog->products(ProductFilter(), 1)).products.items.at(3).slug;
        // An empty tag counts as no tag, the same as nullopt below: no condition is sent, so a
        // full answer must come back.
        const auto fresh = awaitTask(catalog->productRaw(slug, QString()));
        QVERIFY(fresh);
        QVERIFY(last().header("if-none-match").isEmpty());
        QVERIFY(fresh->etag && !fresh->etag->isEmpty());
        QCOMPARE(QString::fromStdString(fresh->json["slug"].get<std::string>()), slug);

        const auto same = awaitTask(catalog->productRaw(slug, fresh->etag));
        QVERIFY(!same);
        // The tag is kept without quotes and the header puts them back: a tag abc is sent as
        // "abc".
        QCOMPARE(last().header("if-none-match"), '"' + fresh->etag->toUtf8() + '"');
        // A tag that does not match brings the full product again.
        QVERIFY(awaitTask(catalog->productRaw(slug, QStringLiteral("stale"))));
        QVERIFY(awaitTask(catalog->productRaw(slug, std::nullopt)));
        QVERIFY(last().header("if-none-match").isEmpty());
    }

    void facetsCompareAndSearch()
    {
        // Signing in first gives the missing authorization header on the facets request a meaning:
        // the token exists and is left out on purpose.
        signIn();
        const Facets facets = awaitTask(catalog->facets(ProductFilter::fromQuery(QUrlQuery("category=mobile&sort=cheapest"))));
        // The sort order is dropped, as it does not change which facets exist.
        QCOMPARE(queryOf(last()), QStringLiteral("category=mobile"));
        QVERIFY(last().header("authorization").isEmpty());
        QVERIFY(!facets.brands.isEmpty());
        QVERIFY(facets.price.max.amount > facets.price.min.amount);

        const int before = int(f->server.requests().size());
        // An empty id list is answered locally with an empty result; the unchanged request count
        // proves it.
        QVERIFY(awaitTask(catalog->compare({})).isEmpty());
        QCOMPARE(f->server.requests().size(), before);
        // Ids keep the caller's order here, unlike the brand ids of a filter, which are sorted. 12
        // before 3 would expose any sorting, and the answer must follow the same order.
        const QList<Product> compared = awaitTask(catalog->compare({12, 3}));
        QCOMPARE(queryOf(last()), QStringLiteral("ids=12,3"));
        QCOMPARE(compared.size(), 2);
        QCOMPARE(compared.first().id, 12);
        QCOMPARE(last().header("authorization"), QByteArray("Bearer zat_test"));

        const SuggestResult suggestion = awaitTask(catalog->suggest(QStringLiteral("گوشی")));
        QCOMPARE(queryOf(last()), QStringLiteral("q=گوشی"));
        QVERIFY(!suggestion.products.isEmpty());
        QVERIFY(suggestion.total >= suggestion.products.size());

        awaitTask(catalog->logSearch(QStringLiteral("گوشی"), 14));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"q":"گوشی","results":14})"));
        // A failed log never reaches the search screen: refused, dropped or unreachable.
        f->server.script("POST", "/search/log", SandboxResponse::error(500, "server_error", "x"));
        awaitTask(catalog->logSearch(QStringLiteral("x"), 0));
        f->server.script("POST", "/search/log", SandboxResponse::dropped(), 2);
        awaitTask(catalog->logSearch(QStringLiteral("x"), 0));
        // This client shares the fixture's tokens, cart, device and bus but points away from the
        // substitute server. It must outlive the await on the next line, which uses it through a
        // temporary repository.
        ApiClient offline(&f->tokens, &f->cart, f->device, &f->bus, QStringLiteral("http://127.0.0.1:9"));
        awaitTask(CatalogRepository(&offline).logSearch(QStringLiteral("x"), 0));
    }

    void reviewQuestionAndAlertBodies_data()
    {
        QTest::addColumn<int>("kind"); // 0 review, 1 alert
        // The layout depends on kind. A review holds title, pros, cons and recommended; an alert
        // holds type, target price, mobile and email.
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("body");
        // An invalid QVariant stands for no opinion, so recommended is absent from the body. Empty
        // title, pros and cons are left out too.
        QTest::newRow("bare review") << 0 << QVariantList{QString(), QStringList(), QStringList(), QVariant()}
                                     << R"({"rating":4,"body":"کیفیت خوبی دارد و ارزش خرید دارد."})";
        // False is an answer of its own and must be sent, not treated like a missing value.
        QTest::newRow("review not recommended") << 0 << QVariantList{QString(), QStringList(), QStringList(), false}
                                                << R"({"rating":4,"body":"کیفیت خوبی دارد و ارزش خرید دارد.","recommended":false})";
        QTest::newRow("full review") << 0 << QVariantList{QStringLiteral("عالی"), QStringList{"سبک"}, QStringList{"گران"}, true}
                                     << R"({"rating":4,"body":"کیفیت خوبی دارد و ارزش خرید دارد.","title":"عالی","pros":["سبک"],"cons":["گران"],"recommended":true})";
        // The 150000 in the arguments must not appear in the body, because a target only belongs
        // to a price drop.
        QTest::newRow("back in stock ignores a target") << 1 << QVariantList{"back_in_stock", 150000, "09121234567", QString()}
                                                        << R"({"type":"back_in_stock","variant_id":10001,"mobile":"09121234567"})";
        // A target of 0 means none, so the field is left out. The server refuses this request, yet
        // its body is still recorded and compared.
        QTest::newRow("price drop without target") << 1 << QVariantList{"price_drop", 0, QString(), "a@b.ir"}
                                                   << R"({"type":"price_drop","variant_id":10001,"email":"a@b.ir"})";
        // The amount goes out as a JSON string, "150000", while variant_id stays a number.
        QTest::newRow("price drop with target") << 1 << QVariantList{"price_drop", 150000, "", "a@b.ir"}
                                                << R"({"type":"price_drop","variant_id":10001,"email":"a@b.ir","target_price_toman":"150000"})";
    }
    void reviewQuestionAndAlertBodies()
    {
        QFETCH(int, kind);
        QFETCH(QVariantList, args);
        QFETCH(QString, body);
        signIn();
        if (kind == 0) {
            const QVariant recommended = args.at(3);
            // The cons come before the pros in this call, and both are string lists, so a swap
            // would compile. The full review row catches it by using a different word in each.
            awaitTask(catalog->postReview(1, QStringLiteral("کیفیت خوبی دارد و ارزش خرید دارد."), args.at(2).toStringList(),
                                          args.at(1).toStringList(), 4,
                                          recommended.isValid() ? std::optional<bool>(recommended.toBool()) : std::nullopt,
                                          args.at(0).toString()));
            QCOMPARE(last().path, QStringLiteral("/api/app/v1/products/1/reviews"));
        } else {
            // The substitute server wants a target price for a price alert, like the real one.
            const bool needsTarget = args.at(0).toString() == u"price_drop" && args.at(1).toLongLong() <= 0;
            try {
                // Email precedes mobile here, the reverse of their order in args. Both are
                // strings, so only the body comparison tells them apart.
                const std::optional<QString> message = awaitTaskOrThrow(
                    catalog->postAlert(1, args.at(3).toString(), args.at(2).toString(), args.at(1).toLongLong(),
                                       args.at(0).toString(), qint64(10001)));
                // Reaching this point means the server accepted the alert, which is wrong for a
                // price drop with no target.
                QVERIFY(!needsTarget);
                QVERIFY(message && !message->isEmpty());
            } catch (const ApiException &e) {
                // A refusal is right only for the row without a target, and it must name the field
                // at fault.
                QVERIFY(needsTarget);
                QCOMPARE(e.field(QStringLiteral("target_price_toman")).has_value(), true);
            }
            QCOMPARE(last().path, QStringLiteral("/api/app/v1/products/1/alerts"));
        }
        // Shared by both kinds and also reached after a refusal, since the exception was caught
        // above.
        QCOMPARE(last().method, QByteArray("POST"));
        QCOMPARE(bodyOf(last()), body);
    }

    void votesQuestionsAndLists()
    {
        signIn();
        // Picks the first product with 13 to 20 reviews: at 10 per page that always makes two
        // pages, the first one full. It stays 0 if the sample data has no such product, and the
        // requests below would then fail.
        qint64 reviewed = 0;
        for (const auto &p : SampleCatalog::of(f->server).products)
            if (!reviewed && p.reviews.size() > 12 && p.reviews.size() <= 20)
                reviewed = p.id;
        const PagedList<Review> reviews = awaitTask(catalog->reviews(reviewed, 1));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/products/%1/reviews").arg(reviewed));
        QCOMPARE(reviews.items.size(), 10);
        QCOMPARE(reviews.pagination.lastPage, 2);
        // The sort is sent even though the caller named none.
        QCOMPARE(queryOf(last()), QStringLiteral("page=1&sort=newest"));
        QVERIFY(!reviews.items.isEmpty());
        awaitTask(catalog->vote(reviews.items.first().id, QStringLiteral("up")));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/reviews/%1/vote").arg(reviews.items.first().id));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"vote":"up"})"));
        // Fetches the list again to show that the server stored the vote and returns it as this
        // user's own.
        QCOMPARE(awaitTask(catalog->reviews(reviewed, 1)).items.first().myVote.value_or(QString()), QStringLiteral("up"));

        awaitTask(catalog->questions(2, 1));
        QCOMPARE(queryOf(last()), QStringLiteral("page=1"));
        awaitTask(catalog->postQuestion(2, QStringLiteral("گارانتی دارد؟")));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"body":"گارانتی دارد؟"})"));
        // The server's refusal reaches the caller with its field message.
        const auto refused = failureOfTask(catalog->postQuestion(2, QStringLiteral("؟")));
        QVERIFY(refused);
        QCOMPARE(refused->code, QStringLiteral("validation_failed"));
        QVERIFY(refused->field(QStringLiteral("body")));

        const CategoryDetail detail = awaitTask(catalog->category(QStringLiteral("mobile")));
        QVERIFY(last().header("authorization").isEmpty());
        QCOMPARE(detail.category.slug, QStringLiteral("mobile"));
        QCOMPARE(detail.category.breadcrumbs.size(), 2);
        QCOMPARE(detail.children.size(), 2);

        // What this device viewed comes back, newest first.
        const QString slug = awaitTask(catalog->products(ProductFilter(), 1)).products.items.at(5).slug;
        // Opening the product is enough to put it in the history; no separate call records the
        // view.
        awaitTask(catalog->product(slug));
        QCOMPARE(awaitTask(catalog->recentlyViewed()).first().slug, slug);
    }

    void contentRequests()
    {
        signIn();
        // The first argument is one contact field for either kind: text with an at sign is sent as
        // email, and the number in the second call as mobile, with its space kept. The other key
        // is left out.
        awaitTask(content->contact(QStringLiteral("a@b.ir"), QStringLiteral("سلام، سفارشم نرسیده."), QStringLiteral("مریم"),
                                   QStringLiteral("پیگیری")));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"name":"مریم","email":"a@b.ir","subject":"پیگیری","message":"سلام، سفارشم نرسیده."})"));
        awaitTask(content->contact(QStringLiteral("0912 123"), QStringLiteral("سلام، سفارشم نرسیده."), QStringLiteral("مریم"),
                                   QStringLiteral("پیگیری")));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"name":"مریم","mobile":"0912 123","subject":"پیگیری","message":"سلام، سفارشم نرسیده."})"));

        // The mobile comes first in the call but second in the body. Tracking sends no token even
        // for a signed-in user.
        const TrackedOrder order = awaitTask(content->trackOrder(QStringLiteral("09120000001"), QStringLiteral("ZD-1403-100231")));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"number":"ZD-1403-100231","mobile":"09120000001"})"));
        QVERIFY(last().header("authorization").isEmpty());
        QCOMPARE(order.number, QStringLiteral("ZD-1403-100231"));
        QCOMPARE(order.parcels.size(), 2);
        QVERIFY(failureOfTask(content->trackOrder(QStringLiteral("09120000001"), QStringLiteral("nope")))->isNotFound());

        awaitTask(content->postComment(3, QStringLiteral("ممنون از مطلب")));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/blog/3/comments"));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"body":"ممنون از مطلب"})"));
        // Only a reply carries parent_id; the top-level comment above leaves the key out.
        awaitTask(content->postComment(3, QStringLiteral("ممنون از مطلب"), 301));
        QCOMPARE(bodyOf(last()), QStringLiteral(R"({"body":"ممنون از مطلب","parent_id":301})"));

        awaitTask(content->follow(2));
        QCOMPARE(last().method, QByteArray("POST"));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/sellers/2/follow"));
        QVERIFY(last().body.isEmpty());
        // Following is addressed by id but read back by slug, so seller 2 and this slug must be
        // the same shop in the sample data. The value is optional, hence the comparison with an
        // explicit true.
        QCOMPARE(awaitTask(content->seller(QStringLiteral("bazar-novin"))).following, std::optional<bool>(true));
        awaitTask(content->unfollow(2));
        QCOMPARE(last().method, QByteArray("DELETE"));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/sellers/2/follow"));
        QCOMPARE(awaitTask(content->seller(QStringLiteral("bazar-novin"))).following, std::optional<bool>(false));
    }

    void itemsUnderTheirKeyOrBare()
    {
        signIn();
        // This answer comes from the server's own data and serves as the reference for the bare
        // form below. The sample brand needs a logo, since it is dereferenced there.
        const Brand wrapped = awaitTask(content->brand(QStringLiteral("noava")));
        QVERIFY(last().header("authorization").isEmpty());
        QCOMPARE(wrapped.nameEn.value_or(QString()), QStringLiteral("Noava"));
        // The same brand placed directly in the envelope, without a key around it. Parsing it must
        // give an object equal to the wrapped one.
        const SandboxJson bare = {{"name", "نوآوا"}, {"slug", "noava"}, {"name_en", "Noava"},
                                  {"logo", wrapped.logo->toJson()}, {"count", wrapped.count}};
        f->server.script("GET", "/brands/noava", SandboxResponse::envelope(bare));
        QCOMPARE(awaitTask(content->brand(QStringLiteral("noava"))), wrapped);

        const Promotion promotion = awaitTask(content->promotion(QStringLiteral("yalda")));
        QCOMPARE(promotion.slug, QStringLiteral("yalda"));
        QVERIFY(promotion.isFlash);
        // Only id, name and slug are given, so the remaining fields must be optional to the
        // parser, and label falls back on the name.
        f->server.script("GET", "/promotions/book-week", SandboxResponse::envelope({{"id", 3}, {"name", "هفته کتاب"}, {"slug", "book-week"}}));
        QCOMPARE(awaitTask(content->promotion(QStringLiteral("book-week"))).label(), QStringLiteral("هفته کتاب"));
        // An array is neither the keyed nor the bare form. It must fail with code parse and not
        // yield an empty brand.
        f->server.script("GET", "/brands/x", SandboxResponse::envelope(SandboxJson::array()));
        QCOMPARE(failureOfTask(content->brand(QStringLiteral("x")))->code, QStringLiteral("parse"));
    }

    void contentLists()
    {
        signIn();
        // An empty search text adds no q parameter.
        const PagedList<SellerCard> shops = awaitTask(content->sellers(1, QString()));
        QCOMPARE(queryOf(last()), QStringLiteral("page=1"));
        QVERIFY(last().header("authorization").isEmpty());
        QCOMPARE(shops.items.size(), 8);
        awaitTask(content->sellers(1, QStringLiteral("کتاب")));
        QCOMPARE(queryOf(last()), QStringLiteral("page=1&q=کتاب"));

        const PagedList<SellerReview> reviews = awaitTask(content->sellerReviews(QStringLiteral("dijipars"), 2));
        QCOMPARE(last().path, QStringLiteral("/api/app/v1/sellers/dijipars/reviews"));
        QCOMPARE(queryOf(last()), QStringLiteral("page=2"));
        // Seller reviews carry the token, unlike the seller list and the blog in this same
        // signed-in session.
        QCOMPARE(last().header("authorization"), QByteArray("Bearer zat_test"));
        QCOMPARE(reviews.pagination.currentPage, 2);

        const PagedList<PostCard> blog = awaitTask(content->blog(std::nullopt, 1));
        QCOMPARE(queryOf(last()), QStringLiteral("page=1"));
        QVERIFY(last().header("authorization").isEmpty());
        // The categories are taken from the blog page already loaded, so the page is passed in.
        QCOMPARE(ContentRepository::blogCategories(blog).size(), 3);
        awaitTask(content->blog(QStringLiteral("tech-news"), 2));
        QCOMPARE(queryOf(last()), QStringLiteral("page=2&category=tech-news"));
        // A bare empty list brings no categories with it, and this must give an empty result
        // instead of an error.
        f->server.script("GET", "/blog", SandboxResponse::envelope(SandboxJson::array()));
        QVERIFY(ContentRepository::blogCategories(awaitTask(content->blog(std::nullopt, 1))).isEmpty());

        const PostDetail post = awaitTask(content->post(QStringLiteral("rug-care")));
        QCOMPARE(post.card.slug, QStringLiteral("rug-care"));
        QVERIFY(!post.bodyHtml.isEmpty());
    }

    void keyedProvidersShareOneFetchWhileWatched()
    {
        f->client->setParent(&f->bus); // the fixture keeps owning it
        // Declared before the providers so that it is destroyed after them.
        Scope scope;
        scope.supply(QStringLiteral("apiClient"), f->client);
        auto first = categoryDetailProvider(scope, QStringLiteral("mobile"));
        auto second = categoryDetailProvider(scope, QStringLiteral("mobile"));
        // Equal keys give the very same holder, which is why a single request serves both
        // watchers.
        QCOMPARE(first.get(), second.get());
        QVERIFY(first->state().loading());
        // The answer needs the event loop, which first runs in wait below, so a spy attached after
        // the provider was created still sees the change.
        QSignalSpy changed(first.get(), &StateHolderBase::stateChanged);
        QVERIFY(changed.wait(5000));
        QCOMPARE(first->value()->category.slug, QStringLiteral("mobile"));
        QCOMPARE(f->server.requestsTo("/categories/mobile").size(), 1);

        // No watcher left: the next watcher fetches again.
        first.reset();
        // Both handles have to go: one left over would keep the holder and its value alive, and no
        // second request would follow.
        second.reset();
        auto again = categoryDetailProvider(scope, QStringLiteral("mobile"));
        QSignalSpy changedAgain(again.get(), &StateHolderBase::stateChanged);
        QVERIFY(changedAgain.wait(5000));
        QCOMPARE(f->server.requestsTo("/categories/mobile").size(), 2);

        auto missing = categoryDetailProvider(scope, QStringLiteral("nowhere"));
        QSignalSpy failed(missing.get(), &StateHolderBase::stateChanged);
        QVERIFY(failed.wait(5000));
        // The failure is kept in the state for the watcher to read; it is not thrown at whoever
        // asked for the provider.
        QVERIFY(missing->state().hasError());
        QCOMPARE(missing->state().errorAs<ApiException>()->code, QStringLiteral("not_found"));

        auto offers = productOffersProvider(scope, 1, std::nullopt);
        // The variant is part of the key, so no variant and variant 10001 are separate holders for
        // the same product.
        QVERIFY(offers.get() != productOffersProvider(scope, 1, 10001).get());
        QSignalSpy offersChanged(offers.get(), &StateHolderBase::stateChanged);
        QVERIFY(offersChanged.wait(5000));
        QVERIFY(!offers->value()->isEmpty());
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not in a header.
KELVARO_TEST(TestCatalogRepository)
#include "test_catalog_repository.moc"
