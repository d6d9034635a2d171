// The marketing list state against the substitute server: the coupons' tabs and counts
// from the meta (the built-in tabs until a page brings its own, kept when a later meta
// is empty), the search that reloads every tab from its first page, and an answer to
// an earlier search that arrives late and changes nothing. The holders live while they
// are watched.
#include "kelvaro_test.h"

#include "core/scope/scope.h"
#include "customer_test_scope.h"
#include "features/seller/marketing/coupons_view.h"
#include "features/seller/marketing/marketing_controllers.h"
#include "sandbox_server.h"
#include "wait_until.h"

namespace {
const char kMktStateSeller[] = "09120000002";

struct MktStateFixture : SignedInSample {
    MktStateFixture() : SignedInSample(QString::fromLatin1(kMktStateSeller)) {}
    Scope &scope() { return customer->scope(); }
    std::shared_ptr<SellerCouponsController> list(const QString &status) { return sellerCouponsProvider(scope(), status); }
    static bool settled(const std::shared_ptr<SellerCouponsController> &l)
    {
        return CustomerTestScope::waitUntil([&] { return !l->state().loading && !l->state().loadingMore; });
    }
    QStringList queries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", QStringLiteral("/seller/coupons")))
            out << r.sortedQuery();
        return out;
    }
};

QList<qint64> mktStateIds(const std::shared_ptr<SellerCouponsController> &l)
{
    QList<qint64> ids;
    for (const SellerCoupon &c : l->state().items)
        ids << c.id;
    return ids;
}

QStringList mktStateTabTexts(const CouponsView &view)
{
    QStringList out;
    const QVariantMap counts = view.counts();
    QList<QPair<QString, qint64>> pairs;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        pairs.append({it.key(), it.value().toLongLong()});
    for (const QVariant &tab : view.tabs()) {
        const QVariantMap m = tab.toMap();
        out << CouponRules::tabText({m.value("key").toString(), m.value("label").toString()}, pairs);
    }
    return out;
}
} // namespace

class TestMarketingState : public QObject {
    Q_OBJECT
private slots:
    // Built-in tabs without counts first; after a page, the server's counts; a later
    // page without meta keeps them.
    void tabsGainCountsAndKeepThem()
    {
        MktStateFixture f;
        f.server.script("GET", QStringLiteral("/seller/coupons"),
                        SandboxResponse::json(200, {{"data", SandboxJson::array()},
                                                    {"meta", {{"counts", {{"all", 12}, {"active", 3}}},
                                                              {"pagination", {{"current_page", 1}, {"last_page", 1}}}}}}));
        f.server.script("GET", QStringLiteral("/seller/coupons"), SandboxResponse::json(200, {{"data", SandboxJson::array()}}));
        CouponsView view;
        view.attachToScope(&f.scope());
        QCOMPARE(mktStateTabTexts(view), (QStringList{"همه", "فعال", "زمان‌بندی‌شده", "منقضی", "غیرفعال"}));
        QSignalSpy metaChanges(&view, &CouponsView::metaChanged);

        auto all = f.list(QString());
        QVERIFY(f.settled(all));
        QCOMPARE(mktStateTabTexts(view), (QStringList{"همه (۱۲)", "فعال (۳)", "زمان‌بندی‌شده", "منقضی", "غیرفعال"}));
        QCOMPARE(metaChanges.count(), 1);

        all->refresh();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.queries().size() == 2; }));
        QVERIFY(f.settled(all));
        QCOMPARE(mktStateTabTexts(view), (QStringList{"همه (۱۲)", "فعال (۳)", "زمان‌بندی‌شده", "منقضی", "غیرفعال"}));
        QCOMPARE(metaChanges.count(), 1);

        // The sample server's own meta: its statuses and every count.
        all->refresh();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.queries().size() == 3 && !all->state().items.isEmpty(); }));
        QCOMPARE(mktStateTabTexts(view).first(), QStringLiteral("همه (۱۴)"));
    }

    // A search (stored trimmed) reloads every tab that exists from its first page.
    void aTrimmedSearchReloadsEveryTab()
    {
        MktStateFixture f;
        auto all = f.list(QString());
        auto active = f.list(QStringLiteral("active"));
        QVERIFY(f.settled(all) && f.settled(active));
        QCOMPARE(f.queries(), (QStringList{"page=1", "page=1&status=active"}));
        f.server.clearRequests();

        auto query = marketingQueryProvider(f.scope(), QStringLiteral("coupons"));
        query->set(QStringLiteral("  ship "));
        QCOMPARE(query->state(), QStringLiteral("ship"));
        QVERIFY(all->state().items.isEmpty()); // an empty first page, not the old rows
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.queries().size() == 2; }));
        QVERIFY(f.settled(all) && f.settled(active));
        QStringList sent = f.queries();
        sent.sort();
        QCOMPARE(sent, (QStringList{"page=1&q=ship", "page=1&q=ship&status=active"}));
        QCOMPARE(mktStateIds(all), (QList<qint64>{7012, 7004}));
        QCOMPARE(mktStateIds(active), (QList<qint64>{7012}));

        // The same text again changes nothing.
        query->set(QStringLiteral("ship"));
        CustomerTestScope::settle(100);
        QCOMPARE(f.queries().size(), 2);
    }

    // The answer to the previous search, released after the new one, changes neither
    // the rows nor the counts.
    void aLateAnswerToAnOldSearchChangesNothing()
    {
        MktStateFixture f;
        SandboxResponse stale = SandboxResponse::json(
            200, {{"data", SandboxJson::array({{{"id", 1}, {"code", "STALE"}}})},
                  {"meta", {{"counts", {{"all", 99}}}, {"pagination", {{"current_page", 1}, {"last_page", 1}}}}}});
        f.server.script("GET", QStringLiteral("/seller/coupons"), stale.held());
        auto all = f.list(QString());
        QVERIFY(f.server.waitForHeld(1));
        auto meta = marketingMetaProvider(f.scope(), QStringLiteral("coupons"));
        marketingQueryProvider(f.scope(), QStringLiteral("coupons"))->set(QStringLiteral("ship"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return mktStateIds(all) == QList<qint64>{7012, 7004}; }));
        QCOMPARE(meta->state()["counts"]["all"].get<int>(), 2);

        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForAnswers(2));
        CustomerTestScope::settle(150);
        QCOMPARE(mktStateIds(all), (QList<qint64>{7012, 7004}));
        QCOMPARE(meta->state()["counts"]["all"].get<int>(), 2);
    }

    // Holders live while watched: a tab let go and asked for again starts afresh, and
    // the search goes with the last watcher.
    void holdersLiveWhileWatched()
    {
        MktStateFixture f;
        {
            auto all = f.list(QString());
            QVERIFY(f.settled(all));
            marketingQueryProvider(f.scope(), QStringLiteral("coupons"))->set(QStringLiteral("x"));
            QCOMPARE(all.get(), f.list(QString()).get());
        }
        CustomerTestScope::settle(50);
        QCOMPARE(marketingQueryProvider(f.scope(), QStringLiteral("coupons"))->state(), QString());
        auto again = f.list(QString());
        QVERIFY(again->state().loading);
    }

    // apply and remove change the tab's list in place, without a reload.
    void applyAndRemoveChangeTheListInPlace()
    {
        MktStateFixture f;
        auto all = f.list(QString());
        QVERIFY(f.settled(all));
        const int loads = f.queries().size();
        SellerCoupon changed = all->state().items.at(1);
        changed.isActive = !changed.isActive;
        all->apply(changed);
        QCOMPARE(all->state().items.at(1).isActive, changed.isActive);
        QCOMPARE(all->state().items.size(), 10);
        all->remove(changed.id);
        QCOMPARE(all->state().items.size(), 9);
        QVERIFY(!mktStateIds(all).contains(changed.id));
        QCOMPARE(f.queries().size(), loads);
    }
};

KELVARO_TEST(TestMarketingState)
#include "test_marketing_state.moc"
