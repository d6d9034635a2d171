// Figures of the web API layer, printed, never asserted: decoding the envelope of a
// page of 24 product cards and of a 200 KB product body, and the client's cost per
// request on loopback next to a bare QNetworkAccessManager request.
// Runs only when KELVARO_BENCHMARK=1 (tools/api_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/api/api_image.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>

namespace {
// A product card as the list screens read it.
struct BenchCard {
    qint64 id = 0;
    QString slug;
    QString title;
    qint64 price = 0;
    qint64 listPrice = 0;
    int discount = 0;
    double rating = 0;
    qint64 reviews = 0;
    bool inStock = false;
    std::optional<ApiImage> image;
    QStringList badges;
    QString seller;

    // Reads one card of the envelope's list. The sample body carries price and rating as text and
    // in_stock as the number 1, so turning them into numbers and a flag through the Json helpers
    // is part of the time measured.
    static BenchCard fromJson(const JsonValue &v)
    {
        BenchCard c;
        c.id = Json::integer(Json::at(v, "id"));
        c.slug = Json::string(Json::at(v, "slug"));
        c.title = Json::string(Json::at(v, "title"));
        c.price = Json::integer(Json::at(v, "price"));
        c.listPrice = Json::integer(Json::at(v, "list_price"));
        c.discount = int(Json::integer(Json::at(v, "discount_percent")));
        c.rating = Json::number(Json::at(v, "rating"));
        c.reviews = Json::integer(Json::at(v, "reviews_count"));
        c.inStock = Json::boolean(Json::at(v, "in_stock"));
        c.image = ApiImage::fromJson(Json::at(v, "image"));
        c.badges = Json::stringList(Json::at(v, "badges"));
        // The seller's name sits one level down, hence the nested lookup; the seller's id and slug
        // in the body are not read.
        c.seller = Json::string(Json::at(Json::at(v, "seller"), "name"));
        return c;
    }
};

// Builds card i in the JSON form that BenchCard::fromJson reads. Id, slug, price, review count and
// picture addresses vary with i, so i = 3 gives id 1003 and the price text "189003000"; the title,
// badges and seller are the same on each card.
JsonValue card(int i)
{
    const std::string base = "https://cdn.zendavo.ir/p/" + std::to_string(i);
    return {{"id", 1000 + i},
            {"slug", "gooshi-samsung-galaxy-a54-" + std::to_string(i)},
            {"title", "گوشی موبایل سامسونگ مدل Galaxy A54 دو سیم کارت ظرفیت ۲۵۶ گیگابایت"},
            {"price", std::to_string(189000000 + i * 1000)},
            {"list_price", 210000000},
            {"discount_percent", 10},
            {"rating", "4.6"},
            {"reviews_count", 1250 + i},
            {"in_stock", 1},
            {"image",
             {{"url", base + ".jpg"},
              {"sizes", {{"thumb", base + "-160.jpg"}, {"sm", base + "-320.jpg"}, {"md", base + "-640.jpg"}}},
              {"width", 1200},
              {"height", 1200},
              {"alt", "تصویر محصول"}}},
            {"badges", {"ارسال رایگان", "فروش ویژه"}},
            {"seller", {{"id", 77}, {"name", "فروشگاه نمونه"}, {"slug", "shop-77"}}}};
}

// Serialises 24 cards with their pagination into one envelope. The meta agrees with the list: 480
// items at 24 a page make 20 pages.
QByteArray pageBody()
{
    JsonValue items = JsonValue::array();
    for (int i = 0; i < 24; ++i)
        items.push_back(card(i));
    const JsonValue body = {
        {"data", items},
        {"meta",
         {{"pagination", {{"current_page", 1}, {"per_page", 24}, {"total", 480}, {"last_page", 20}}},
          {"server_time", "2024-03-20T10:00:00Z"}}}};
    return Json::dump(body);
}

// Builds the large body from a card plus a long description, a table of specs, 40 variants and
// reviews. The reviews come last because they are the filler: their number depends on how much the
// other parts already take.
QByteArray productBody()
{
    JsonValue product = card(1);
    std::string description;
    // size() counts UTF-8 bytes, not letters, and whole paragraphs are appended, so the text ends
    // at 90 KiB or slightly over.
    while (description.size() < 90 * 1024)
        description += "<p>این محصول با کیفیت بالا و ضمانت اصالت کالا عرضه می‌شود و مشخصات کامل آن در ادامه آمده است.</p>";
    product["description"] = description;
    JsonValue specs = JsonValue::array();
    for (int g = 0; g < 12; ++g) {
        JsonValue rows = JsonValue::array();
        for (int r = 0; r < 12; ++r)
            rows.push_back({{"label", "ویژگی " + std::to_string(r)}, {"value", "مقدار نمونه برای ردیف " + std::to_string(r)}});
        specs.push_back({{"group", "گروه " + std::to_string(g)}, {"rows", rows}});
    }
    product["specs"] = specs;
    JsonValue variants = JsonValue::array();
    for (int v = 0; v < 40; ++v)
        variants.push_back({{"id", v}, {"sku", "SKU-" + std::to_string(v)}, {"price", 189000000 + v}, {"stock", v % 7},
                            {"attributes", {{"color", "مشکی"}, {"storage", "256"}}}});
    product["variants"] = variants;
    JsonValue reviews = JsonValue::array();
    // Both parts are serialised again before each review to learn their size, which is slow but
    // happens outside the timed code. The "reviews" key and the envelope around the product are
    // not counted, so the finished body comes out a little above 200 KiB.
    while (Json::dump(product).size() + Json::dump(reviews).size() < 200 * 1024)
        reviews.push_back({{"id", reviews.size()}, {"author", "کاربر"}, {"rating", 5},
                           {"body", "کیفیت ساخت عالی است و از خرید خود راضی هستم."}, {"created_at", "2024-03-01T12:00:00Z"}});
    product["reviews"] = reviews;
    return Json::dump({{"data", product}, {"meta", {{"server_time", "2024-03-20T10:00:00Z"}}}});
}

// Takes the vector by value, so sorting leaves the caller's samples in order. With an even count
// it returns the upper of the two middle values: of 10 samples, v[5], the sixth smallest. An empty
// vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times each call of f on its own and returns the median in microseconds, so a few runs slowed by
// the system hardly move the result, as they would move a mean.
template <class F>
double microsPerRun(int runs, F &&f)
{
    std::vector<double> samples;
    samples.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        // start() resets the timer for each run, and the elapsed time is read before the sample is
        // stored, so the bookkeeping between runs is not counted.
        t.start();
        f();
        samples.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return median(samples);
}

// The baseline for requestOverhead(): one GET that blocks in a local event loop until the reply
// has finished.
void bareRequest(QNetworkAccessManager &nam, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    // Connecting after get() is early enough, because the reply needs the event loop to make
    // progress and that starts only with exec().
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Reading the body keeps the baseline comparable with the client, which has to read it to
    // decode the envelope.
    reply->readAll();
    reply->deleteLater();
}
} // namespace

class ApiBenchmark : public QObject {
    Q_OBJECT
private slots:
    // QSKIP in initTestCase() skips the whole class, so neither measurement starts unless the
    // variable is exactly "1".
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/api_benchmark.sh");
    }

    void decoding()
    {
        // Both bodies are built once, before any timing, so the figures hold decoding only.
        const QByteArray page = pageBody();
        const QByteArray product = productBody();
        // The counters use the result of each run and let the check below show that something was
        // decoded; with 24 cards read in each of 2000 runs, this one ends at 48,000.
        size_t cards = 0;
        const double pageUs = microsPerRun(2000, [&] {
            const ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(page), 200);
            cards += r.paged<BenchCard>(&BenchCard::fromJson).items.size();
        });
        size_t keys = 0;
        // Unlike the page, the product is not read into a struct: the run ends at the data map, so
        // this figure is the cost of the envelope alone.
        const double productUs = microsPerRun(200, [&] {
            const ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(product), 200);
            keys += r.dataMap().size();
        });
        QVERIFY(cards > 0 && keys > 0);
        std::printf("envelope of a page of 24 cards (%lld bytes), decoded and read into cards: %.1f us (median)\n",
                    static_cast<long long>(page.size()), pageUs);
        std::printf("envelope of a product body (%lld bytes), decoded: %.1f us (median)\n",
                    static_cast<long long>(product.size()), productUs);
    }

    // Sends the same small GET with a bare manager and with ApiClient, both to the fixture's
    // server on loopback, and reports the difference as the client's own cost.
    void requestOverhead()
    {
        ApiFixture f;
        // The session tokens and the cart value are set before the first request, so that the
        // client's handling of them is part of what is measured.
        f.signIn(QStringLiteral("zat_bench"), QStringLiteral("zrt_bench"));
        awaitTask(f.cart.set(QStringLiteral("cart-bench")));
        f.server.route("GET", QStringLiteral("/bench"), [](const SandboxRequest &) {
            return SandboxResponse::envelope({{"ok", true}, {"items", JsonValue::array({1, 2, 3})}},
                                             {{"server_time", "2024-03-20T10:00:00Z"}});
        });
        // The bare request needs the full address, while the client is given only the path after
        // basePath(); both must end at the route registered above.
        const QUrl url(f.server.origin() + ApiClient::basePath() + QStringLiteral("/bench"));
        // One manager serves all the bare requests, so its connection can be reused; a new one for
        // each request would add connection set-up to the baseline.
        QNetworkAccessManager nam;
        // Warm both connections up.
        for (int i = 0; i < 50; ++i) {
            bareRequest(nam, url);
            awaitTask(f.client->get(QStringLiteral("/bench")));
        }
        std::vector<double> bare;
        std::vector<double> client;
        // The two kinds alternate in blocks of 200, so a slow change in the machine's speed over
        // the ten rounds falls on both sides instead of on one.
        for (int round = 0; round < 10; ++round) {
            bare.push_back(microsPerRun(200, [&] { bareRequest(nam, url); }));
            client.push_back(microsPerRun(200, [&] { awaitTask(f.client->get(QStringLiteral("/bench"), {{"page", 1}})); }));
            // Drops the server's record of the round's requests, outside the timed code, so it
            // does not grow through later rounds.
            f.server.clearRequests();
        }
        // A median of ten medians, one for each round, so a single disturbed round does not decide
        // the figure.
        const double b = median(bare);
        const double c = median(client);
        std::printf("loopback request, bare QNetworkAccessManager: %.1f us (median)\n", b);
        std::printf("loopback request through ApiClient (headers, tokens, envelope, meta): %.1f us (median)\n", c);
        // The percentage is relative to the bare request: 200 us bare and 250 us through the
        // client would print 50 us and 25 %.
        std::printf("client overhead: %.1f us per request (%.1f %%)\n", c - b, (c - b) * 100.0 / b);
    }
};

KELVARO_TEST(ApiBenchmark)
#include "test_api_benchmark.moc"
