// Scrolling a product list of 1,000 pictured cards offscreen, as a grid beside a bare
// GridView of the same cells and the same pictures (paired in the same run), and as a
// list; printed, never asserted. The cards are the sample catalogue's, their pictures
// served by the substitute server (tools/bench/grid.sh starts it and names it in
// KELVARO_API_ORIGIN). Each step moves the list by 48 pixels, as soon as the last step
// was presented. The figures: the frame interval (from the frame that shows one step to
// the frame that shows the next: what a user sees of the scroll, with the pictures
// arriving, decoded and shaped, and the frames of animations in between) and the cost
// per frame (from the move until the frame that shows it is presented).
// Runs only when KELVARO_BENCHMARK=1; not run by ctest.
#include "kelvaro_test.h"

#include "qml_harness.h"
#include "core/api/json.h"
#include "core/platform/platform_registry.h"
#include "core/storage/device_info.h"
#include "features/customer/products/product_cards_model.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {
QByteArray fetchForGridBench(QNetworkAccessManager &network, const QString &address)
{
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// 1,000 cards of the sample catalogue's products, in its order and again from its
// start (each card an id of its own), as the server sends them.
QList<ProductCard> sampleCardsForGridBench(const QString &origin)
{
    QNetworkAccessManager network;
    QList<ProductCard> products;
    for (int page = 1; page < 20; ++page) {
        const auto json = Json::parse(
            fetchForGridBench(network, origin + QStringLiteral("/products?per_page=100&page=%1").arg(page)));
        if (!json)
            break;
        const QList<JsonValue> items = Json::mapList(Json::at(*json, "data"));
        for (const JsonValue &item : items)
            products.append(ProductCard::fromJson(item));
        if (items.isEmpty())
            break;
    }
    QList<ProductCard> cards;
    for (int i = 0; !products.isEmpty() && cards.size() < 1000; ++i) {
        ProductCard c = products.at(i % products.size());
        c.id = i + 1;
        cards.append(c);
    }
    return cards;
}

// Asks the server for every picture a grid cell shows, so that both sides find them
// drawn (the server draws a picture on its first request).
int warmPicturesForGridBench(const QList<ProductCard> &cards, double pixelWidth)
{
    QNetworkAccessManager network;
    QSet<QString> done;
    for (const ProductCard &c : cards) {
        const QString address = c.image ? c.image->urlForWidth(pixelWidth) : QString();
        if (address.isEmpty() || done.contains(address))
            continue;
        done.insert(address);
        fetchForGridBench(network, address);
    }
    return int(done.size());
}

struct ScrollFigures {
    int frames = 0;      // frames that showed a new position
    int extraFrames = 0; // frames of animations in between
    double costMedian = 0;
    double intervalMedian = 0;
    double intervalP95 = 0;
    double intervalMax = 0;
    int pictures = 0; // pictures shown at the end
};

double gridBenchPercentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(values.size() * p)));
}

void countGridBenchPictures(QQuickItem *item, int *count)
{
    const QByteArray name = item->objectName().toUtf8();
    // Ready: NetworkImage::Ready (2) in the cards, Image.Ready (1) in the bare grid.
    if (item->isVisible()
        && ((name == "appImagePicture" && item->property("status").toInt() == 2)
            || (name == "benchPicture" && item->property("status").toInt() == 1)))
        ++*count;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        countGridBenchPictures(child, count);
}
} // namespace

class ProductListBenchmark : public QObject {
    Q_OBJECT

    QString m_origin;
    QList<ProductCard> m_cards;

    ScrollFigures scroll(const QByteArray &view)
    {
        QmlHarness harness;
        // The cards' wishlist hearts reach the API client, which needs the device.
        supplyDeviceInfo(harness.scope(), DeviceInfo::collect(*harness.registry().preferences(), &harness.registry()));
        ProductCardsModel cards;
        cards.setCards(m_cards);
        harness.engine().rootContext()->setContextProperty(QStringLiteral("benchCards"), &cards);
        QQuickWindow *window = harness.load(view, QSize(1280, 900));
        if (!window)
            return {};
        auto *flick = harness.item(QStringLiteral("benchView"));
        harness.settle(300);

        // Per step: the first frame presented after the move (the one that shows the
        // new position), and all frames, animations' included.
        QList<double> costs;
        QList<double> intervals;
        QElapsedTimer clock;
        clock.start();
        qint64 frameStart = 0;
        qint64 lastShown = -1;
        int swaps = 0;
        bool waiting = false;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            ++swaps;
            if (!waiting)
                return;
            waiting = false;
            const qint64 now = clock.nsecsElapsed();
            costs.append(double(now - frameStart) / 1e6);
            if (lastShown >= 0)
                intervals.append(double(now - lastShown) / 1e6);
            lastShown = now;
        }, Qt::DirectConnection);

        const double end = flick->property("contentHeight").toDouble() - flick->height();
        double y = flick->property("originY").toDouble();
        while (y < end) {
            y = std::min(end, y + 48);
            frameStart = clock.nsecsElapsed();
            waiting = true;
            flick->setProperty("contentY", y);
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // Let the frame be presented before the next step.
            QElapsedTimer wait;
            wait.start();
            while (waiting && wait.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // A step whose frame did not come within the wait is shown with the next one.
        }
        ScrollFigures f;
        f.frames = int(costs.size());
        f.extraFrames = swaps - f.frames;
        f.costMedian = gridBenchPercentile(costs, 0.5);
        f.intervalMedian = gridBenchPercentile(intervals, 0.5);
        f.intervalP95 = gridBenchPercentile(intervals, 0.95);
        f.intervalMax = gridBenchPercentile(intervals, 1.0);
        // The last rows' pictures, once they have had the time to come.
        QElapsedTimer rest;
        rest.start();
        while (rest.elapsed() < 3000 && f.pictures < 12) {
            harness.settle(100);
            f.pictures = 0;
            countGridBenchPictures(window->contentItem(), &f.pictures);
        }
        for (const QString &warning : harness.warnings().mid(0, 3))
            std::printf("  warning: %s\n", qPrintable(warning));
        return f;
    }

    static void print(const char *what, const ScrollFigures &f)
    {
        std::printf("%-28s %5d frames (+%d between steps); interval: median %6.2f ms, 95th %6.2f ms, max %6.2f ms; "
                    "cost per frame: median %5.2f ms; %d pictures shown at the end\n",
                    what, f.frames, f.extraFrames, f.intervalMedian, f.intervalP95, f.intervalMax, f.costMedian,
                    f.pictures);
        std::fflush(stdout);
    }

    static double middle(QList<double> values) { return gridBenchPercentile(std::move(values), 0.5); }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/bench/grid.sh");
        m_origin = qEnvironmentVariable("KELVARO_API_ORIGIN");
        if (m_origin.isEmpty())
            QSKIP("needs the substitute server in KELVARO_API_ORIGIN: run tools/bench/grid.sh");
        m_cards = sampleCardsForGridBench(m_origin + QStringLiteral("/api/app/v1"));
        QVERIFY2(m_cards.size() == 1000, "the substitute server gave no products");
        // The grid's pictures at 1280 wide: 6 columns of 195, the picture 175 inside.
        const int pictures = warmPicturesForGridBench(m_cards, 175);
        QSet<QString> products;
        for (const ProductCard &c : std::as_const(m_cards))
            products.insert(c.slug);
        std::printf("1,000 cards of %d sample products, %d distinct pictures from %s\n",
                    int(products.size()), pictures, qPrintable(m_origin));
        std::fflush(stdout);
    }

    void scrollingAThousandProducts()
    {
        // The bare grid has the product grid's geometry and the same pictures: a plain
        // Image (decoded off the GUI thread at its size) and Text over a rounded rectangle.
        const QByteArray bareGrid =
            "GridView { id: g; objectName: \"benchView\"; anchors.fill: parent; model: benchCards\n"
            "  readonly property real inner: Math.max(1, width - 40)\n"
            "  readonly property int columns: Math.max(1, Math.ceil(inner / (220 + 14)))\n"
            "  readonly property real cellW: (inner - 14 * (columns - 1)) / columns\n"
            "  leftMargin: 20; rightMargin: 5.99; cellWidth: cellW + 14; cellHeight: cellW + 142 + 18 + 14; clip: true\n"
            "  delegate: Item { required property var modelData; width: g.cellWidth; height: g.cellHeight\n"
            "    Rectangle { width: g.cellW; height: g.cellHeight - 14; radius: 16; color: \"#ffffff\"; border.color: \"#e4e4ec\"\n"
            "      Image { objectName: \"benchPicture\"; x: 10; y: 10; width: g.cellW - 20; height: width\n"
            "        asynchronous: true; fillMode: Image.PreserveAspectFit; sourceSize.width: width\n"
            "        source: modelData.image ? modelData.image.urlForWidth(width) : \"\" }\n"
            "      Text { y: g.cellW + 8; x: 8; width: parent.width - 16; wrapMode: Text.Wrap; text: parent.parent.modelData.name } } } }";
        const QByteArray productGrid =
            "ProductGrid { objectName: \"benchView\"; anchors.fill: parent; items: benchCards; showSeller: true }";
        {
            QmlHarness probe;
            if (QQuickWindow *w = probe.load("Item {}", QSize(100, 100)))
                std::printf("scene graph: %s\n",
                            w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software"
                                                                                                    : "hardware");
        }
        QList<double> medians, p95s, bareMedians, bareP95s, costs, bareCosts;
        const int rounds = qEnvironmentVariableIntValue("KELVARO_BENCH_ROUNDS") > 0
            ? qEnvironmentVariableIntValue("KELVARO_BENCH_ROUNDS") : 3;
        for (int round = 0; round < rounds; ++round) {
            // The sides take turns at going first.
            ScrollFigures p, b;
            if (round % 2) {
                b = scroll(bareGrid);
                p = scroll(productGrid);
            } else {
                p = scroll(productGrid);
                b = scroll(bareGrid);
            }
            print("grid of 1,000 cards", p);
            print("bare GridView, same cells", b);
            std::printf("  round %d: interval %.2f× bare (median), %.2f× (95th); cost per frame %.2f×\n", round + 1,
                        b.intervalMedian > 0 ? p.intervalMedian / b.intervalMedian : 0.0,
                        b.intervalP95 > 0 ? p.intervalP95 / b.intervalP95 : 0.0,
                        b.costMedian > 0 ? p.costMedian / b.costMedian : 0.0);
            std::fflush(stdout);
            medians.append(p.intervalMedian);
            p95s.append(p.intervalP95);
            costs.append(p.costMedian);
            bareMedians.append(b.intervalMedian);
            bareP95s.append(b.intervalP95);
            bareCosts.append(b.costMedian);
        }
        auto ratio = [](double p, double b) { return b > 0 ? p / b : 0.0; };
        std::printf("grid scroll, medians of the rounds (1280x900, pictured cards):\n"
                    "  frame interval, median: %.2f ms against %.2f ms bare (%.2f×)\n"
                    "  frame interval, 95th percentile: %.2f ms against %.2f ms bare (%.2f×)\n"
                    "  cost per frame, median: %.2f ms against %.2f ms bare (%.2f×)\n",
                    middle(medians), middle(bareMedians), ratio(middle(medians), middle(bareMedians)), middle(p95s),
                    middle(bareP95s), ratio(middle(p95s), middle(bareP95s)), middle(costs), middle(bareCosts),
                    ratio(middle(costs), middle(bareCosts)));
        std::fflush(stdout);
        print("list of 1,000 cards",
              scroll("ListView { objectName: \"benchView\"; anchors.fill: parent; spacing: 12; model: benchCards\n"
                     "  delegate: Item { required property var modelData; width: ListView.view.width; height: 128\n"
                     "    ProductListTile { x: 20; width: parent.width - 40; card: parent.modelData } } }"));
    }
};

KELVARO_TEST(ProductListBenchmark)
#include "test_product_list_benchmark.moc"
