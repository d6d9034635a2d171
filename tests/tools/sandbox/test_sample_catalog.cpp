// The sample catalogue of the substitute server: big enough to page and filter for
// real, the same on every run, and answering filters, sorting and paging correctly.
#include "kelvaro_test.h"

#include "catalog/sample_catalog.h"
#include "sandbox_server.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
// One answer, copied out of its reply so that it outlives it. A status of 0 means that no HTTP
// answer came.
struct Fetched {
    int status = 0;
    SandboxJson json;
    QByteArray body;
    QByteArray etag;
};

// Sends one GET and blocks in the event loop until it ends, so that tests can read as plain steps.
// Nothing is thrown or checked here: callers compare the status themselves.
Fetched fetch(QNetworkAccessManager &nam, const QString &url, const QByteArray &ifNoneMatch = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!ifNoneMatch.isEmpty())
        request.setRawHeader("If-None-Match", ifNoneMatch);
    QNetworkReply *reply = nam.get(request);
    // The spy is attached before the event loop runs again, so the reply cannot finish unnoticed.
    QSignalSpy done(reply, &QNetworkReply::finished);
    // After a time-out the status attribute is unset and toInt() gives 0, which fails any
    // comparison with 200, 304 or 404.
    done.wait(15000);
    Fetched f;
    f.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.body = reply->readAll();
    f.etag = reply->rawHeader("ETag");
    // The last argument turns parse exceptions off: a JPEG body or the empty body of a 304 gives a
    // discarded value instead of ending the test.
    f.json = SandboxJson::parse(f.body.constData(), f.body.constData() + f.body.size(), nullptr, false);
    reply->deleteLater();
    return f;
}
} // namespace

// All tests share one server and one network manager, made once in initTestCase() and owned by the
// test object. The tests only read from them, so their order does not matter.
class TestSampleCatalog : public QObject {
    Q_OBJECT
    SandboxServer *m_server = nullptr;
    QNetworkAccessManager *m_nam = nullptr;

    QString api(const QString &path) const { return m_server->origin() + SandboxServer::apiBasePath() + path; }

private slots:
    void initTestCase()
    {
        m_server = new SandboxServer(this);
        installSampleRoutes(*m_server);
        // A failure here makes Qt Test skip the test functions, which could not reach a server
        // anyway.
        QVERIFY(m_server->listen());
        m_nam = new QNetworkAccessManager(this);
    }

    void catalogueIsLargeDeepAndDeterministic()
    {
        const SampleCatalog &catalog = SampleCatalog::of(*m_server);
        QVERIFY(catalog.products.size() >= 300);
        int maxDepth = 0;
        for (const auto &c : catalog.categories)
            maxDepth = std::max(maxDepth, c.depth);
        QCOMPARE(maxDepth, 2); // three levels: roots, their children, leaves
        int multiSeller = 0;
        int multiVariant = 0;
        int reviewed = 0;
        // Counts how many products have several sellers, several variants or reviews. Every
        // product needs at least one variant and one offer, while the minimums below keep enough
        // of the richer kinds for other tests to meet.
        for (const auto &p : catalog.products) {
            multiSeller += catalog.sellersCount(p) > 1 ? 1 : 0;
            multiVariant += p.variants.size() > 1 ? 1 : 0;
            reviewed += p.reviews.isEmpty() ? 0 : 1;
            QVERIFY(!p.variants.isEmpty());
            QVERIFY(!p.offers.isEmpty());
        }
        QVERIFY(multiSeller > 50);
        QVERIFY(multiVariant > 100);
        QVERIFY(reviewed > 200);

        // A second server builds the very same catalogue.
        SandboxServer other;
        // The second server neither listens nor gets routes: the catalogue comes from the server
        // object alone.
        const SampleCatalog &again = SampleCatalog::of(other);
        QCOMPARE(again.products.size(), catalog.products.size());
        // The first, the last and two between stand for the whole. The indexes are in range
        // because at least 300 products and equal sizes were checked above.
        for (int i : {0, 57, 199, int(catalog.products.size()) - 1}) {
            QCOMPARE(again.products.at(i).name, catalog.products.at(i).name);
            QCOMPARE(again.cardPrice(again.products.at(i)), catalog.cardPrice(catalog.products.at(i)));
        }
    }

    void pagesCoverTheWholeSortedResultOnce_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("order"); // what must hold between neighbours
        QTest::newRow("cheapest in a category") << "category=digital&sort=cheapest&stock=1" << "price-up";
        QTest::newRow("expensive with a brand slug") << "brand=noava&sort=expensive&stock=1" << "price-down";
        QTest::newRow("best selling discounted") << "off=1&sort=best_selling" << "sold-down";
        // Decoded, the filters read f[1]=101,104 and f[2]=203. The order is left empty, so this
        // row checks only that the pages are complete and free of repeats.
        QTest::newRow("colour and storage") << "f%5B1%5D=101,104&f%5B2%5D=203&sort=newest" << "";
    }
    void pagesCoverTheWholeSortedResultOnce()
    {
        QFETCH(QString, query);
        QFETCH(QString, order);
        QList<SandboxJson> all;
        int total = -1;
        // Follows the server's own last_page. With 23 results and 10 to a page it reads 10, 10 and
        // 3 cards and stops after page 3.
        for (int page = 1;; ++page) {
            const Fetched f = fetch(*m_nam, api("/products?" + query + "&per_page=10&page=" + QString::number(page)));
            QCOMPARE(f.status, 200);
            const auto &pagination = f.json["meta"]["pagination"];
            total = pagination["total"].get<int>();
            for (const auto &card : f.json["data"])
                all.append(card);
            if (page >= pagination["last_page"].get<int>())
                break;
        }
        // With fewer results the comparison of neighbours would say little.
        QVERIFY(total > 3);
        QCOMPARE(all.size(), total);
        // The size check alone would miss a card shown twice while another is left out: 23 cards
        // with one repeat give only 22 ids.
        QSet<int> ids;
        for (const auto &card : all)
            ids.insert(card["id"].get<int>());
        QCOMPARE(ids.size(), total);
        // Neighbours may be equal, since ties have no set order.
        for (qsizetype i = 1; i < all.size(); ++i) {
            const auto &a = all.at(i - 1);
            const auto &b = all.at(i);
            if (order == u"price-up")
                QVERIFY(a["price"].get<qint64>() <= b["price"].get<qint64>());
            else if (order == u"price-down")
                QVERIFY(a["price"].get<qint64>() >= b["price"].get<qint64>());
            else if (order == u"sold-down")
                QVERIFY(a["sold_count"].get<int>() >= b["sold_count"].get<int>());
        }
        if (query.contains(u"off=1"))
            for (const auto &card : all)
                QVERIFY(card["compare_price"].get<qint64>() > card["price"].get<qint64>());
    }

    void filtersNarrowTheResult()
    {
        // Reads the total from the paging data, so one request is enough however many pages there
        // are.
        const auto totalOf = [this](const QString &q) {
            return fetch(*m_nam, api("/products?" + q)).json["meta"]["pagination"]["total"].get<int>();
        };
        const int all = totalOf(QString());
        const int digital = totalOf("category=digital");
        const int phones = totalOf("category=mobile-phones");
        QVERIFY(all >= 300);
        // Strict comparisons: each narrower category must really drop something, and the narrowest
        // must still hold products.
        QVERIFY(digital < all && phones < digital && phones > 0);
        QVERIFY(totalOf("category=mobile-phones&min_toman=20000000") < phones);
        // An unknown category is an empty result, not an error.
        QCOMPARE(totalOf("category=nowhere"), 0);
        // Search text in Arabic letters finds the Persian names.
        QCOMPARE(totalOf("q=%DA%AF%D9%88%D8%B4%D9%8A"), totalOf("q=%DA%AF%D9%88%D8%B4%DB%8C"));
        // The equality above would also hold if both searches found nothing.
        QVERIFY(totalOf("q=%DA%AF%D9%88%D8%B4%DB%8C") > 0);
        // Sponsored cards come with the first page only.
        QVERIFY(fetch(*m_nam, api("/products?page=1")).json["meta"].contains("sponsored"));
        QVERIFY(!fetch(*m_nam, api("/products?page=2")).json["meta"].contains("sponsored"));
    }

    void productPagesCarryAVersionTag()
    {
        const SampleCatalog &catalog = SampleCatalog::of(*m_server);
        const QString path = "/products/" + QString::fromUtf8(QUrl::toPercentEncoding(catalog.products.at(0).slug));
        const Fetched first = fetch(*m_nam, api(path));
        QCOMPARE(first.status, 200);
        QVERIFY(!first.etag.isEmpty());
        QVERIFY(first.json["data"]["variants"].is_array());
        // The tag just received gives 304 without a body; a different one, as in the next check,
        // gives the full page again.
        QCOMPARE(fetch(*m_nam, api(path), first.etag).status, 304);
        QCOMPARE(fetch(*m_nam, api(path), "\"other\"").status, 200);
        // Persian slugs travel percent-encoded.
        for (const auto &p : catalog.products) {
            // Arabic script starts at U+0600, so a slug beginning with a Latin letter such as "a"
            // (0x61) is passed over. One such product is enough, hence the break.
            if (p.slug.at(0).unicode() > 0x600) {
                const Fetched f = fetch(*m_nam, api("/products/" + QString::fromUtf8(QUrl::toPercentEncoding(p.slug))));
                QCOMPARE(f.status, 200);
                QCOMPARE(QString::fromStdString(f.json["data"]["slug"].get<std::string>()), p.slug);
                break;
            }
        }
    }

    void picturesAreDrawnInEachSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::newRow("product thumb") << "/media/p/1-0-thumb.jpg" << 160;
        QTest::newRow("product full") << "/media/p/2-1-full.jpg" << 1200;
        QTest::newRow("banner md") << "/media/h/1-md.jpg" << 640;
        QTest::newRow("brand logo sm") << "/media/b/3-sm.jpg" << 320;
    }
    void picturesAreDrawnInEachSize()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        const Fetched f = fetch(*m_nam, m_server->origin() + path);
        QCOMPARE(f.status, 200);
        QImage image;
        // Decoding the bytes proves that a real picture came, and its width that the size named in
        // the path was honoured.
        QVERIFY(image.loadFromData(f.body));
        QCOMPARE(image.width(), width);
        QCOMPARE(fetch(*m_nam, m_server->origin() + "/media/p/99999-0-md.jpg").status, 404);
    }

    void versionedContentAnswersNotModified()
    {
        const Fetched home = fetch(*m_nam, api("/home?sponsored=0"));
        QCOMPARE(home.status, 200);
        const std::string version = home.json["meta"]["content_version"];
        bool sponsored = false;
        for (const auto &section : home.json["data"]["sections"])
            sponsored = sponsored || section["type"] == "sponsored";
        QVERIFY(!sponsored);
        // Entity tags are quoted strings, so the bare version from the JSON gets its quotes here
        // before it is sent as If-None-Match.
        QCOMPARE(fetch(*m_nam, api("/home?sponsored=0"), QByteArray::fromStdString("\"" + version + "\"")).status, 304);
        const Fetched tree = fetch(*m_nam, api("/categories"));
        // Reaches the third level through the first root and its first child, the same depth the
        // catalogue test expects.
        QVERIFY(tree.json["data"][0]["children"][0]["children"].is_array());
        QVERIFY(!tree.json["data"][0]["children"][0]["children"].empty());
    }
};

KELVARO_TEST(TestSampleCatalog)
#include "test_sample_catalog.moc"
