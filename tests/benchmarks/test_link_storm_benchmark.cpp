// Memory kept by a storm of links handed to the running program, printed, never
// asserted: 500 distinct links (product pages, searches and categories of the sample
// catalogue) against a bare baseline of 500 links that alternate between two places,
// in two rounds of opposite order.
// Both run in the real router view with the real screens against the substitute
// server; after each pass the deleted pages are collected and the freed memory handed
// back, so the figure is what stays. Bounded means a distinct link costs about what a
// repeated one does. The server's requests show how many of the distinct places were
// asked for (a page that opened asks for its product, category or search).
// Runs only when KELVARO_BENCHMARK=1 (tools/link_storm_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "fake_platform.h"
#include "core/platform/platform_registry.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "catalog/sample_catalog.h"
#include "sandbox_server.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSet>
#include <cstdio>
#include <malloc.h>

namespace {
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A place of the sample catalogue to link to, and the request its page makes.
struct StormPlace {
    QUrl link;
    QString kind;    // "product", "search" or "category"
    QString asked;   // the product's or category's slug, or the search's words
};

// Distinct places in turn: a product page, a search for another product's name, a
// category; each kind goes through the catalogue from `from` on.
QList<StormPlace> distinctPlaces(const SampleCatalog &catalog, int from, int count)
{
    QList<StormPlace> places;
    for (int i = from; i < from + count; ++i) {
        const int n = i / 3;
        switch (i % 3) {
        case 0: {
            const QString slug = catalog.products.at(n % catalog.products.size()).slug;
            places.append({QUrl(QStringLiteral("zendavo://product/") + slug), QStringLiteral("product"), slug});
            break;
        }
        case 1: {
            const QString words = catalog.products.at((catalog.products.size() - 1 - n) % catalog.products.size()).name;
            QUrl link(QStringLiteral("zendavo://search"));
            link.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(words)));
            places.append({link, QStringLiteral("search"), words});
            break;
        }
        default: {
            const QString slug = catalog.categories.at(n % catalog.categories.size()).slug;
            places.append({QUrl(QStringLiteral("zendavo://category/") + slug), QStringLiteral("category"), slug});
            break;
        }
        }
    }
    return places;
}

// The baseline: a product page the distinct places do not visit and a search, in turn.
QList<StormPlace> repeatedPlaces(const SampleCatalog &catalog, int count)
{
    const QString slug = catalog.products.last().slug;
    QList<StormPlace> places;
    for (int i = 0; i < count; ++i)
        places.append(i % 2 ? StormPlace{QUrl(QStringLiteral("zendavo://product/") + slug), QStringLiteral("product"), slug}
                            : StormPlace{QUrl(QStringLiteral("zendavo://search?q=x")), QStringLiteral("search"), QStringLiteral("x")});
    return places;
}

// Whether the server was asked for a place's page among the requests.
bool stormPlaceAsked(const StormPlace &place, const QList<SandboxRequest> &requests)
{
    const QString api = SandboxServer::apiBasePath();
    for (const SandboxRequest &r : requests) {
        if (place.kind == u"product" && r.path == api + QStringLiteral("/products/") + place.asked)
            return true;
        if (place.kind == u"category" && r.path == api + QStringLiteral("/categories/") + place.asked)
            return true;
        if (place.kind == u"search" && r.path == api + QStringLiteral("/products") && r.queryValue(QStringLiteral("q")) == place.asked)
            return true;
    }
    return false;
}
} // namespace

class LinkStormBenchmark : public QObject {
    Q_OBJECT

    struct Pass {
        qint64 keptKiB = 0;
        QMap<QString, QPair<int, int>> asked; // kind -> distinct places asked for, distinct places
    };

    // Kilobytes kept after the links, measured once everything let go is freed; the
    // server's own records of the pass (requests, drawn pictures) are dropped first.
    Pass storm(CustomerTestScope &customer, SandboxServer &server, FakeDeepLinkService *links, Router *router,
               const QList<StormPlace> &places)
    {
        release(customer);
        server.clearRequests();
        SampleCatalog::of(server).imageCache.clear();
        release(customer);
        const qint64 before = residentKiB();
        for (const StormPlace &place : places) {
            const QString shown = router->location();
            links->deliver(place.link);
            CustomerTestScope::waitUntil([&] { return router->location() != shown; }, 2000);
            CustomerTestScope::settle(15); // the page's first answers arrive
        }
        CustomerTestScope::settle(300);
        Pass pass;
        QSet<QString> seen;
        for (const StormPlace &place : places) {
            if (seen.contains(place.kind + place.link.toString()))
                continue;
            seen.insert(place.kind + place.link.toString());
            QPair<int, int> &counts = pass.asked[place.kind];
            counts.first += stormPlaceAsked(place, server.requests()) ? 1 : 0;
            counts.second += 1;
        }
        server.clearRequests();
        SampleCatalog::of(server).imageCache.clear();
        release(customer);
        pass.keptKiB = residentKiB() - before;
        return pass;
    }

    static QByteArray askedLine(const Pass &pass)
    {
        QStringList parts;
        for (auto it = pass.asked.cbegin(); it != pass.asked.cend(); ++it)
            parts.append(QStringLiteral("%1 of %2 %3").arg(it->first).arg(it->second).arg(it.key()));
        return parts.join(QStringLiteral(", ")).toUtf8();
    }

    static void release(CustomerTestScope &customer)
    {
        CustomerTestScope::settle(300);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (QQmlEngine *engine = qmlEngine(customer.find(QStringLiteral("routerView"))))
                engine->collectGarbage();
            CustomerTestScope::settle(50);
        }
        ::malloc_trim(0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/link_storm_benchmark.sh");
    }

    void distinctLinksAgainstRepeatedOnes()
    {
        const int count = qEnvironmentVariableIntValue("KELVARO_LINKS") > 0 ? qEnvironmentVariableIntValue("KELVARO_LINKS") : 500;
        SandboxServer server;
        installSampleRoutes(server);
        QVERIFY(server.listen());
        CustomerTestScope customer(server);
        QVERIFY(customer.show("RouterView { anchors.fill: parent }", QSize(1280, 900)));
        Router *router = appRouterProvider(customer.scope());
        auto *links = static_cast<FakeDeepLinkService *>(customer.scope().platform()->deepLinks());
        deepLinkHandlerProvider(customer.scope())->start(router);
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location().startsWith(QStringLiteral("/c/")); }, 10000));

        const SampleCatalog &catalog = SampleCatalog::of(server);
        // Each distinct pass goes to places no other pass visits, as far as the catalogue
        // goes (it has fewer categories than a pass has category links).
        const QList<StormPlace> warmUp = distinctPlaces(catalog, 0, 30);
        const QList<StormPlace> distinct = distinctPlaces(catalog, 30, count);
        const QList<StormPlace> distinctAgain = distinctPlaces(catalog, 30 + count, count);
        const QList<StormPlace> repeated = repeatedPlaces(catalog, count);

        // Warm-up: every screen in the mix built once, caches filled.
        storm(customer, server, links, router, warmUp);
        storm(customer, server, links, router, repeatedPlaces(catalog, 30));

        // Two rounds in opposite orders (baseline first, then distinct first): what the
        // first pass after the warm-up still settles is not laid on one side only.
        const Pass base = storm(customer, server, links, router, repeated);
        const Pass storming = storm(customer, server, links, router, distinct);
        const Pass stormingAgain = storm(customer, server, links, router, distinctAgain);
        const Pass baseAgain = storm(customer, server, links, router, repeated);
        const qint64 repeatedKiB = base.keptKiB + baseAgain.keptKiB;
        const qint64 distinctKiB = storming.keptKiB + stormingAgain.keptKiB;
        const qint64 root = qint64(router->rootLocations().size());
        std::printf("links: %d each pass; sample catalogue: %lld products, %lld categories; pages on the stacks afterwards: %lld\n",
                    count, static_cast<long long>(catalog.products.size()),
                    static_cast<long long>(catalog.categories.size()), static_cast<long long>(root));
        std::printf("places the server was asked for: distinct passes %s and %s; baseline %s and %s\n",
                    askedLine(storming).constData(), askedLine(stormingAgain).constData(), askedLine(base).constData(),
                    askedLine(baseAgain).constData());
        std::printf("baseline, two places alternating: %lld + %lld KiB kept (%.1f KiB a link)\n",
                    static_cast<long long>(base.keptKiB), static_cast<long long>(baseAgain.keptKiB),
                    double(repeatedKiB) / (2 * count));
        std::printf("distinct places: %lld + %lld KiB kept (%.1f KiB a link)\n", static_cast<long long>(storming.keptKiB),
                    static_cast<long long>(stormingAgain.keptKiB), double(distinctKiB) / (2 * count));
        std::printf("extra per distinct link: %.1f KiB (ratio distinct/baseline: %.2f)\n",
                    double(distinctKiB - repeatedKiB) / (2 * count),
                    double(qMax<qint64>(distinctKiB, 1)) / double(qMax<qint64>(repeatedKiB, 1)));
        std::fflush(stdout);
    }
};

KELVARO_TEST(LinkStormBenchmark)
#include "test_link_storm_benchmark.moc"
