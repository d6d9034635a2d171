// Figures of the catalogue data, printed, never asserted: decoding a page of 24
// product cards and a full product page from the substitute server's sample
// catalogue, and building the state of a product list of 50 pages (end to end on
// loopback, and the state work alone).
// Runs only when KELVARO_BENCHMARK=1 (tools/catalog_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "catalog/sample_catalog.h"
#include "core/async/clock.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_page_state.h"
#include "features/customer/products/product_list_state.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>

namespace {
// Fetches one body from the substitute server and blocks until it is there, at most ten seconds.
// The path and query are appended as they are, so the caller must percent-encode them first.
QByteArray fetchBody(SandboxServer &server, const QString &pathAndQuery)
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(server.origin() + SandboxServer::apiBasePath() + pathAndQuery)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply *reply = nam.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(10000);
    // The body is copied out before returning, because the reply belongs to the local manager and
    // goes away with it at the end of the function.
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

struct Figures {
    double medianUs = 0;
    double meanUs = 0;
};

// Times each call of work separately and returns median and mean in microseconds. rounds must be
// above zero, since the middle sample is read and the sum is divided by the count.
template <class Work>
Figures measure(int rounds, Work work)
{
    QList<double> samples;
    samples.reserve(rounds);
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        work();
        samples.append(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples)
        sum += s;
    // The mean stands beside the median to show outliers: samples of 10, 11, 12, 13 and 67 us have
    // a median of 12 but a mean of 22.6. For an even count the upper middle sample is taken, index
    // 1000 of 2000.
    return {samples.at(samples.size() / 2), sum / samples.size()};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-58s median %9.1f us   mean %9.1f us\n", what, f.medianUs, f.meanUs);
    // Flushed at once, so a figure already measured is not left in the buffer if a later step
    // aborts the program.
    std::fflush(stdout);
}
} // namespace

class CatalogBenchmark : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/catalog_benchmark.sh");
    }

    // Measures the page and the product twice each, once from JSON text and once from JSON parsed
    // beforehand; the gap between the two figures is roughly the cost of parsing and opening the
    // envelope.
    void decoding()
    {
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        const QByteArray page = fetchBody(server, QStringLiteral("/products?per_page=24&category=digital"));
        // A reference to the catalogue belonging to this server, and rich points into it, so the
        // server has to stay alive through the whole method.
        const SampleCatalog &catalog = SampleCatalog::of(server);
        const SampleProduct *rich = &catalog.products.first();
        // Picks the product with the most variants as the heaviest page. The strict comparison
        // keeps the first one on a tie, and first() requires a catalogue that is not empty.
        for (const auto &p : catalog.products)
            if (p.variants.size() > rich->variants.size())
                rich = &p;
        // The slug is percent-encoded because it becomes part of the address and may hold
        // characters beyond ASCII.
        const QByteArray product = fetchBody(server, "/products/" + QString::fromUtf8(QUrl::toPercentEncoding(rich->slug)));
        std::printf("page of 24 cards: %lld bytes; product page: %lld bytes, %lld variants, %lld related cards\n",
                    qint64(page.size()), qint64(product.size()), qint64(rich->variants.size()),
                    qint64(Product::fromJson(ApiResponse::fromHttp(ApiResponse::decodeBody(product), 200).dataMap()).related.size()));

        // Shared by both page measurements and checked at the end, so an empty decode fails the
        // test instead of printing a flattering time. Full pages would bring it to 2 x 2000 x 24 =
        // 96,000.
        int cards = 0;
        print("page of 24 cards: JSON text to ProductPage", measure(2000, [&] {
                  const ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(page), 200);
                  ProductPage p;
                  p.products = r.paged<ProductCard>(&ProductCard::fromJson);
                  cards += int(p.products.items.size());
              }));
        // Decoded once outside the timed code, so the next measurement covers only the step from
        // parsed JSON to ProductCard.
        const ApiResponse decoded = ApiResponse::fromHttp(ApiResponse::decodeBody(page), 200);
        print("page of 24 cards: models only (JSON already parsed)", measure(2000, [&] {
                  cards += int(decoded.paged<ProductCard>(&ProductCard::fromJson).items.size());
              }));
        qint64 variants = 0;
        print("product page: JSON text to Product and page state", measure(2000, [&] {
                  const ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(product), 200);
                  // Includes building the page state on top of the model; the models-only figure
                  // below stops at Product.
                  const ProductState s = ProductState::fromProduct(Product::fromJson(r.dataMap()));
                  variants += s.product.variants.size();
              }));
        const JsonValue productJson = ApiResponse::fromHttp(ApiResponse::decodeBody(product), 200).dataMap();
        print("product page: models only (JSON already parsed)", measure(2000, [&] {
                  variants += Product::fromJson(productJson).variants.size();
              }));
        QVERIFY(cards > 0 && variants > 0);
    }

    void listOfFiftyPages()
    {
        // A list of 50 pages of 24: the sample catalogue's cards, given new ids per page.
        ApiFixture f;
        // Fetched before the /products route is registered below, so the cards come from the
        // routes the fixture already has and not from the handler that is built out of them.
        const QByteArray sample = fetchBody(f.server, QStringLiteral("/products?per_page=24"));
        const SandboxJson cards = SandboxJson::parse(sample.toStdString())["data"];
        // The cards are captured by value, so the handler keeps its own copy for as long as the
        // route exists.
        f.server.route("GET", QStringLiteral("/products"), [cards](const SandboxRequest &request) {
            // A request without a page number converts to 0, which is raised to 1, the first page.
            const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
            SandboxJson data = SandboxJson::array();
            for (size_t i = 0; i < cards.size(); ++i) {
                SandboxJson card = cards[i];
                // Ids must differ across pages or the list would drop the cards as duplicates.
                // Card 3 of page 2 gets 2003, and with 24 cards a page the ranges of 1000 never
                // meet.
                card["id"] = page * 1000 + int(i);
                data.push_back(card);
            }
            return SandboxResponse::envelope(
                data, {{"pagination", {{"current_page", page}, {"per_page", 24}, {"total", 1200}, {"last_page", 50}}}});
        });
        CatalogRepository repository(f.client);
        ManualClock clock;
        ProductListMemory memory(&clock);

        QList<double> runs;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer timer;
            timer.start();
            // The rounds share one repository and one memory, so each gets its own search words,
            // r0 to r4; its filter then differs from those of the rounds before.
            ProductListController list(ProductFilter::fromQuery(QUrlQuery(QStringLiteral("q=r%1").arg(round))), &repository, &memory);
            QSignalSpy changed(&list, &StateHolderBase::stateChanged);
            // The controller loads its first page without being asked. The state is checked again
            // after each change or five-second wait, since a change need not mean that loading is
            // over.
            while (list.state().loading)
                changed.wait(5000);
            // Pages are requested strictly one after another, each awaited before the next; after
            // the first page, 49 more calls complete the list.
            while (list.state().hasMore())
                awaitTask(list.loadMore(true));
            runs.append(double(timer.nsecsElapsed()) / 1e6);
            // Checked after the time is taken. Fewer than 1200 items would mean that pages were
            // missing or cards dropped, and the figure would not describe 50 pages.
            QCOMPARE(list.state().items.size(), 1200);
        }
        std::sort(runs.begin(), runs.end());
        std::printf("%-58s median %9.1f ms   (%.2f ms a page, loopback included)\n", "list of 50 pages, end to end",
                    runs.at(runs.size() / 2), runs.at(runs.size() / 2) / 50.0);

        // The state work alone: 50 decoded pages appended as the list does it.
        QList<ProductPage> pages;
        // The pages are prepared in advance from the same sample body. Adding the page offset
        // keeps them apart for the duplicate check: a card with id 7 becomes 3007 on page 3.
        for (int page = 1; page <= 50; ++page) {
            ProductPage p;
            p.products = ApiResponse::fromHttp(ApiResponse::decodeBody(sample), 200).paged<ProductCard>(&ProductCard::fromJson);
            for (ProductCard &c : p.products.items)
                c.id += page * 1000;
            // Replaces the sample's own pagination with that of a list of 1200 items on 50 pages.
            p.products.pagination = {page, 1200, 50};
            pages.append(p);
        }
        qsizetype total = 0;
        // Each run starts again from page 1 and merges the other 49 pages into it, with no network
        // or JSON work.
        print("list of 50 pages, state only (dedupe and append)", measure(200, [&] {
                  ProductListState state = ProductListState::ofPage(pages.first());
                  for (int i = 1; i < pages.size(); ++i) {
                      // The set of known ids is rebuilt for each page, so the work grows with the
                      // list: for full pages it takes in 24, then 48, up to 1176 ids, 29,400
                      // insertions in one run.
                      QSet<qint64> present;
                      present.reserve(state.items.size());
                      for (const ProductCard &c : state.items)
                          present.insert(c.id);
                      // This copy shares its data with the state until the first append, which
                      // then copies all the items held so far; that copy is part of the cost
                      // measured.
                      QList<ProductCard> items = state.items;
                      for (const ProductCard &c : pages.at(i).products.items)
                          if (!present.contains(c.id))
                              items.append(c);
                      state = state.copyWith({.items = std::move(items), .pagination = pages.at(i).products.pagination});
                  }
                  total += state.items.size();
              }));
        QVERIFY(total > 0);
    }
};

KELVARO_TEST(CatalogBenchmark)
#include "test_catalog_benchmark.moc"
