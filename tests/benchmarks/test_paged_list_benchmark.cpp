// The seller's orders list loaded page by page (pages of 10) at 24, 240 and 2,400
// orders, printed, never asserted: through its own data code (the seller repository,
// the tab's paged list and the paged list model the screen shows, over ApiClient on
// loopback) beside a bare road in the same run (a plain QNetworkAccessManager request
// for the same page bodies, read with QJsonDocument into a plain QAbstractListModel
// that inserts the page's rows). The substitute server answers each page with bytes
// made beforehand, so neither side pays for making them. Each page is asked for once
// the previous one has arrived, as a list scrolled to its end asks; a page's cost is
// the time from asking until its rows are in the model.
// Runs only when KELVARO_BENCHMARK=1 (tools/bench/paged_list.sh); not run by ctest.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/orders/vendor_order_rules.h"
#include "features/seller/state/vendor_orders_state.h"
#include "seller/sandbox_seller.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int benchPageSize = 10;

// The page bodies of a shop with `count` orders, made from the sample shop's parcels
// with numbers of their own, as the server's order list sends them.
QList<QByteArray> orderPageBodies(const SandboxJson &samples, int count)
{
    QList<QByteArray> bodies;
    const int last = std::max(1, (count + benchPageSize - 1) / benchPageSize);
    for (int page = 1; page <= last; ++page) {
        SandboxJson data = SandboxJson::array();
        for (int i = (page - 1) * benchPageSize; i < std::min(count, page * benchPageSize); ++i) {
            SandboxJson order = samples[size_t(i) % samples.size()];
            order.erase("carriers");
            order["number"] = "KLV-140401-" + std::to_string(10000 + i) + "-1";
            order["order_number"] = "KLV-140401-" + std::to_string(10000 + i);
            data.push_back(std::move(order));
        }
        const SandboxJson body = {
            {"data", data},
            {"meta",
             {{"pagination", {{"current_page", page}, {"per_page", benchPageSize}, {"total", count}, {"last_page", last}}},
              {"counts", {{"new", count}, {"processing", 0}, {"shipped", 0}, {"delivered", 0},
                          {"cancelled_returned", 0}, {"pending_payment", 0}, {"archived", 0}}},
              {"server_time", "2026-06-20T10:00:00Z"}}}};
        bodies.append(QByteArray::fromStdString(body.dump()));
    }
    return bodies;
}

QString benchOrderKey(const VendorOrder &order)
{
    return order.number;
}

// The least a list model does with a page: keeps the objects and inserts their rows.
class BareOrdersModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::UserRole)
            return {};
        return m_rows.at(index.row());
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "modelData"}}; }
    void append(const QJsonArray &items)
    {
        if (items.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + items.size()) - 1);
        for (const QJsonValue &item : items)
            m_rows.append(item.toObject());
        endInsertRows();
    }

private:
    QList<QJsonObject> m_rows;
};

// Runs the event loop until the condition holds; false after ten seconds.
bool spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// One loading of the whole list: its total and each page's cost, in milliseconds.
struct ListLoad {
    double totalMs = 0;
    QList<double> pageMs;
    int rows = 0;
};

double medianOf(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The median cost of the first ten pages after the first, and of the last ten.
double earlyPageMs(const ListLoad &load)
{
    return medianOf(load.pageMs.mid(1, 10));
}
double latePageMs(const ListLoad &load)
{
    const qsizetype n = load.pageMs.size();
    return medianOf(load.pageMs.mid(std::max<qsizetype>(1, n - 10)));
}
} // namespace

class PagedListBenchmark : public QObject {
    Q_OBJECT

    // The program's road: the tab's paged list over the seller repository, followed by
    // the paged list model, each further page asked for through the model.
    static ListLoad programLoad(SellerRepository &repository)
    {
        ListLoad load;
        QElapsedTimer total;
        QElapsedTimer page;
        total.start();
        page.start();
        auto list = std::make_shared<VendorOrdersController>(QStringLiteral("new"), &repository, nullptr, nullptr);
        PagedListModel model;
        model.follow<VendorOrder>(list, &VendorOrderRules::row, &benchOrderKey);
        list->start();
        if (!spinUntil([&] { return !model.loading(); }))
            return {};
        load.pageMs.append(double(page.nsecsElapsed()) / 1e6);
        while (model.hasMore()) {
            const int before = model.count();
            page.start();
            model.loadMore();
            if (!spinUntil([&] { return model.count() > before && !model.loadingMore(); }))
                return {};
            load.pageMs.append(double(page.nsecsElapsed()) / 1e6);
        }
        load.totalMs = double(total.nsecsElapsed()) / 1e6;
        load.rows = model.count();
        return load;
    }

    // The bare road: the same pages by a plain request, read into the bare model.
    static ListLoad bareLoad(QNetworkAccessManager &nam, const QString &origin)
    {
        ListLoad load;
        QElapsedTimer total;
        QElapsedTimer page;
        total.start();
        BareOrdersModel model;
        int current = 0;
        int last = 1;
        while (current < last) {
            page.start();
            QUrl url(origin + ApiClient::basePath() + QStringLiteral("/seller/vendor-orders"));
            url.setQuery(QStringLiteral("status=new&late=0&q=&page=%1").arg(current + 1));
            QNetworkRequest request(url);
            request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
            QNetworkReply *reply = nam.get(request);
            if (!spinUntil([reply] { return reply->isFinished(); }))
                return {};
            const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
            reply->deleteLater();
            model.append(body.value(QLatin1String("data")).toArray());
            const QJsonObject pagination =
                body.value(QLatin1String("meta")).toObject().value(QLatin1String("pagination")).toObject();
            current = pagination.value(QLatin1String("current_page")).toInt();
            last = pagination.value(QLatin1String("last_page")).toInt();
            load.pageMs.append(double(page.nsecsElapsed()) / 1e6);
        }
        load.totalMs = double(total.nsecsElapsed()) / 1e6;
        load.rows = model.rowCount();
        return load;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("KELVARO_BENCHMARK") != u"1")
            QSKIP("a benchmark: run tools/bench/paged_list.sh");
    }

    void sellerOrdersList()
    {
        ApiFixture f;
        f.signIn(QStringLiteral("zat_bench"), QStringLiteral("zrt_bench"));
        const SandboxJson samples = SampleShop::vendorOrders(f.server);
        QVERIFY(!samples.empty());
        auto bodies = std::make_shared<QList<QByteArray>>();
        f.server.route("GET", QStringLiteral("/seller/vendor-orders"), [bodies](const SandboxRequest &request) {
            const qsizetype at = std::clamp<qsizetype>(request.queryValue(QStringLiteral("page")).toInt(), 1,
                                                       bodies->size()) - 1;
            return SandboxResponse::raw(200, bodies->at(at), QByteArrayLiteral("application/json"));
        });
        SellerRepository repository(f.client);
        QNetworkAccessManager nam;

        std::printf("seller orders list, pages of %d: the program's road (repository, paged list, model) beside a "
                    "bare QAbstractListModel fed the same pages over the same loopback; median of 5 rounds\n",
                    benchPageSize);
        std::printf("%7s %12s %12s %7s   %-30s %-30s\n", "orders", "program ms", "bare ms", "ratio",
                    "per page early: prog / bare", "per page late: prog / bare");
        // Warms both connections and the decoders up.
        *bodies = orderPageBodies(samples, 30);
        programLoad(repository);
        bareLoad(nam, f.server.origin());

        for (const int count : {24, 240, 2400}) {
            *bodies = orderPageBodies(samples, count);
            QList<ListLoad> program;
            QList<ListLoad> bare;
            for (int round = 0; round < 5; ++round) {
                // The two roads take turns at going first.
                if (round % 2 == 0) {
                    program.append(programLoad(repository));
                    bare.append(bareLoad(nam, f.server.origin()));
                } else {
                    bare.append(bareLoad(nam, f.server.origin()));
                    program.append(programLoad(repository));
                }
                f.server.clearRequests();
                QCOMPARE(program.last().rows, count);
                QCOMPARE(bare.last().rows, count);
            }
            auto median = [](const QList<ListLoad> &loads, double (*figure)(const ListLoad &)) {
                QList<double> values;
                for (const ListLoad &l : loads)
                    values.append(figure(l));
                return medianOf(values);
            };
            auto totalOf = [](const ListLoad &l) { return l.totalMs; };
            const double p = median(program, totalOf);
            const double b = median(bare, totalOf);
            const QByteArray early = QStringLiteral("%1 / %2 ms")
                                         .arg(median(program, earlyPageMs), 0, 'f', 2)
                                         .arg(median(bare, earlyPageMs), 0, 'f', 2)
                                         .toUtf8();
            const QByteArray late = QStringLiteral("%1 / %2 ms")
                                        .arg(median(program, latePageMs), 0, 'f', 2)
                                        .arg(median(bare, latePageMs), 0, 'f', 2)
                                        .toUtf8();
            std::printf("%7d %12.1f %12.1f %6.2fx   %-30s %-30s\n", count, p, b, b > 0 ? p / b : 0.0, early.constData(),
                        late.constData());
            std::fflush(stdout);
        }
    }
};

KELVARO_TEST(PagedListBenchmark)
#include "test_paged_list_benchmark.moc"
