// Memory kept by a storm of links handed to the running program, printed, never
// asserted: 500 distinct links (product pages, searches, categories) against a bare
// baseline of 500 links that alternate between two places. Both run in the real
// router view with the real screens against the substitute server; after each pass
// the deleted pages are collected and the freed memory handed back, so the figure is
// what stays. Bounded means a distinct link costs about what a repeated one does.
// Runs only when KELVARO_BENCHMARK=1 (tools/link_storm_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "fake_platform.h"
#include "core/platform/platform_registry.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "sandbox_server.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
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

QUrl distinctLink(int i)
{
    switch (i % 3) {
    case 0: return QUrl(QStringLiteral("zendavo://product/storm-%1").arg(i));
    case 1: return QUrl(QStringLiteral("zendavo://search?q=%1").arg(QStringLiteral("هدفون %1").arg(i)));
    default: return QUrl(QStringLiteral("zendavo://category/storm-%1").arg(i));
    }
}

QUrl repeatedLink(int i)
{
    return i % 2 ? QUrl(QStringLiteral("zendavo://product/storm-a")) : QUrl(QStringLiteral("zendavo://search?q=x"));
}
} // namespace

class LinkStormBenchmark : public QObject {
    Q_OBJECT

    // Kilobytes kept after the links, measured once everything let go is freed.
    qint64 storm(CustomerTestScope &customer, FakeDeepLinkService *links, Router *router, int count,
                 QUrl (*linkAt)(int))
    {
        release(customer);
        const qint64 before = residentKiB();
        for (int i = 0; i < count; ++i) {
            const QString shown = router->location();
            links->deliver(linkAt(i));
            CustomerTestScope::waitUntil([&] { return router->location() != shown; }, 2000);
            CustomerTestScope::settle(15); // the page's first answers arrive
        }
        release(customer);
        return residentKiB() - before;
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

        // Warm-up: every screen in the mix built once, caches filled.
        storm(customer, links, router, 30, distinctLink);
        storm(customer, links, router, 30, repeatedLink);

        const qint64 repeated = storm(customer, links, router, count, repeatedLink);
        const qint64 distinct = storm(customer, links, router, count, distinctLink);
        const qint64 root = qint64(router->rootLocations().size());
        std::printf("links: %d each pass; pages on the stacks afterwards: %lld\n", count, static_cast<long long>(root));
        std::printf("baseline, two places alternating: %lld KiB kept (%.1f KiB a link)\n",
                    static_cast<long long>(repeated), double(repeated) / count);
        std::printf("distinct places: %lld KiB kept (%.1f KiB a link)\n", static_cast<long long>(distinct),
                    double(distinct) / count);
        std::printf("ratio distinct/baseline: %.2f (extra per distinct link: %.1f KiB)\n",
                    double(qMax<qint64>(distinct, 1)) / double(qMax<qint64>(repeated, 1)),
                    double(distinct - repeated) / count);
        std::fflush(stdout);
    }
};

KELVARO_TEST(LinkStormBenchmark)
#include "test_link_storm_benchmark.moc"
