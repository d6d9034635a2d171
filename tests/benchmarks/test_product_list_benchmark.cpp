// Frame times while scrolling a product list of 1,000 products offscreen, as a grid
// (beside a bare GridView of the same size and cells, paired in the same run) and as
// a list, printed, never asserted. Each frame moves the list by 48 pixels;
// the figure is the time from the move until the frame is presented (making the cards
// that come into view, laying them out, synchronising and rendering).
// Runs only when KELVARO_BENCHMARK=1 (tools/product_list_benchmark.sh); not run by ctest.
#include "kelvaro_test.h"

#include "qml_harness.h"
#include "core/platform/platform_registry.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "features/customer/products/product_cards_model.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>

namespace {
QList<ProductCard> thousandCards()
{
    QList<ProductCard> cards;
    for (int i = 1; i <= 1000; ++i) {
        ProductCard c;
        c.id = i;
        c.name = QStringLiteral("گوشی موبایل نمونه مدل %1 با حافظه ۱۲۸ گیگابایت").arg(i);
        c.slug = QStringLiteral("p-%1").arg(i);
        c.price = Rial(1'000'000LL * (i % 97 + 3));
        if (i % 3 == 0) {
            c.comparePrice = Rial(c.price.amount * 5 / 4);
            c.percent = 20;
        }
        c.inStock = i % 11 != 0;
        c.rating.average = 3.5 + (i % 15) / 10.0;
        c.rating.count = i % 40;
        c.soldCount = i * 7 % 500;
        SellerRef seller;
        seller.id = i % 9 + 1;
        seller.shopName = QStringLiteral("فروشگاه %1").arg(i % 9);
        seller.slug = QStringLiteral("s%1").arg(i % 9);
        c.seller = seller;
        cards.append(c);
    }
    return cards;
}

struct ScrollFigures {
    int frames = 0;
    double medianMs = 0;
    double p95Ms = 0;
    double maxMs = 0;
    double meanIntervalMs = 0;
};
} // namespace

class ProductListBenchmark : public QObject {
    Q_OBJECT

    ScrollFigures scroll(const QByteArray &view)
    {
        QmlHarness harness;
        // The cards' wishlist hearts reach the API client, which needs the device.
        supplyDeviceInfo(harness.scope(), DeviceInfo::collect(*harness.registry().preferences(), &harness.registry()));
        ProductCardsModel cards;
        cards.setCards(thousandCards());
        harness.engine().rootContext()->setContextProperty(QStringLiteral("benchCards"), &cards);
        QQuickWindow *window = harness.load(view, QSize(1280, 900));
        if (!window)
            return {};
        auto *flick = harness.item(QStringLiteral("benchView"));
        harness.settle(300);

        QList<double> costs;
        QList<double> intervals;
        QElapsedTimer clock;
        clock.start();
        qint64 frameStart = 0;
        qint64 lastSwap = -1;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            const qint64 now = clock.nsecsElapsed();
            costs.append(double(now - frameStart) / 1e6);
            if (lastSwap >= 0)
                intervals.append(double(now - lastSwap) / 1e6);
            lastSwap = now;
        }, Qt::DirectConnection);

        const double end = flick->property("contentHeight").toDouble() - flick->height();
        double y = flick->property("originY").toDouble();
        while (y < end) {
            y = std::min(end, y + 48);
            frameStart = clock.nsecsElapsed();
            flick->setProperty("contentY", y);
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Let the frame be rendered before the next step.
            const int before = int(costs.size());
            QElapsedTimer wait;
            wait.start();
            while (costs.size() == before && wait.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ScrollFigures f;
        f.frames = int(costs.size());
        if (costs.isEmpty())
            return f;
        std::sort(costs.begin(), costs.end());
        f.medianMs = costs.at(costs.size() / 2);
        f.p95Ms = costs.at(int(costs.size() * 0.95));
        f.maxMs = costs.last();
        double sum = 0;
        for (double v : intervals)
            sum += v;
        f.meanIntervalMs = intervals.isEmpty() ? 0 : sum / intervals.size();
        return f;
    }

    static void print(const char *what, const ScrollFigures &f)
    {
        std::printf("%-34s %5d frames, per frame: median %.2f ms, 95th %.2f ms, max %.2f ms; mean interval %.2f ms\n",
                    what, f.frames, f.medianMs, f.p95Ms, f.maxMs, f.meanIntervalMs);
        std::fflush(stdout);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/product_list_benchmark.sh");
    }

    void scrollingAThousandProducts()
    {
        // The bare grid has the product grid's geometry and a plain card: a rounded
        // rectangle with the product's name.
        const QByteArray bareGrid =
            "GridView { id: g; objectName: \"benchView\"; anchors.fill: parent; model: benchCards\n"
            "  readonly property real inner: Math.max(1, width - 40)\n"
            "  readonly property int columns: Math.max(1, Math.ceil(inner / (220 + 14)))\n"
            "  readonly property real cellW: (inner - 14 * (columns - 1)) / columns\n"
            "  leftMargin: 20; rightMargin: 20; cellWidth: cellW + 14; cellHeight: cellW + 142 + 18 + 14; clip: true\n"
            "  delegate: Item { required property var modelData; width: g.cellWidth; height: g.cellHeight\n"
            "    Rectangle { width: g.cellW; height: g.cellHeight - 14; radius: 16; color: \"#ffffff\"; border.color: \"#e4e4ec\"\n"
            "      Text { y: g.cellW + 8; x: 8; width: parent.width - 16; wrapMode: Text.Wrap; text: parent.parent.modelData.name } } } }";
        const QByteArray productGrid =
            "ProductGrid { objectName: \"benchView\"; anchors.fill: parent; items: benchCards; showSeller: true }";
        QList<double> program;
        QList<double> bare;
        for (int round = 0; round < 3; ++round) {
            const ScrollFigures p = scroll(productGrid);
            const ScrollFigures b = scroll(bareGrid);
            print("grid of 1,000 products (1280x900)", p);
            print("bare GridView, same cells", b);
            program.append(p.medianMs);
            bare.append(b.medianMs);
        }
        std::sort(program.begin(), program.end());
        std::sort(bare.begin(), bare.end());
        const double p = program.at(1);
        const double b = bare.at(1);
        std::printf("grid scroll, median of the rounds' medians: %.2f ms against %.2f ms for the bare GridView (%.2f×)\n",
                    p, b, b > 0 ? p / b : 0.0);
        std::fflush(stdout);
        print("list of 1,000 products (1280x900)",
              scroll("ListView { objectName: \"benchView\"; anchors.fill: parent; spacing: 12; model: benchCards\n"
                     "  delegate: Item { required property var modelData; width: ListView.view.width; height: 128\n"
                     "    ProductListTile { x: 20; width: parent.width - 40; card: parent.modelData } } }"));
    }
};

KELVARO_TEST(ProductListBenchmark)
#include "test_product_list_benchmark.moc"
