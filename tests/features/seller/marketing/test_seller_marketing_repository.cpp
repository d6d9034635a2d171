// The marketing repository's coupon calls against the substitute server: the exact
// request of each (method, path, query, body; no idempotency key), what the answers
// become, and the sample shop's coupons as the server keeps them (every status and
// type, statuses and counts in the meta, the search, two pages; a used coupon refused
// deletion with or without the offer to deactivate it; field errors of the form).
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/marketing/seller_marketing_repository.h"
#include "features/seller/widgets/field_errors.h"
#include "sandbox_server.h"
#include "seller/sandbox_marketing.h"

#include <functional>

namespace {
const char kMktSeller[] = "09120000002";

struct MktRepoFixture : SignedInSample {
    MktRepoFixture() : SignedInSample(QString::fromLatin1(kMktSeller)) {}
    SellerMarketingRepository &repo() { return *sellerMarketingRepositoryProvider(customer->scope()); }
};

template <class T>
QCoro::Task<void> mktDrop(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
        // The request is what the table checks; a refusal of the sample data is fine.
    }
}

QCoro::Task<void> mktDropVoid(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (const ApiException &) {
    }
}

using MktCall = std::function<QCoro::Task<void>(MktRepoFixture &)>;

CouponInput mktInput()
{
    CouponInput in;
    in.code = QStringLiteral("pay-day");
    in.name = QStringLiteral("روز حقوق");
    in.value = 10;
    return in;
}

const QHash<QString, MktCall> &mktCalls()
{
    static const QHash<QString, MktCall> calls{
        {"all, no search", [](MktRepoFixture &f) { return mktDrop(f.repo().coupons(1)); }},
        {"a status and a search",
         [](MktRepoFixture &f) { return mktDrop(f.repo().coupons(2, QStringLiteral("نوروز"), QStringLiteral("active"))); }},
        {"create", [](MktRepoFixture &f) { return mktDrop(f.repo().createCoupon(mktInput())); }},
        {"update", [](MktRepoFixture &f) {
             JsonValue changes = JsonValue::object();
             changes["name"] = "جدید";
             changes["usage_limit"] = nullptr;
             return mktDrop(f.repo().updateCoupon(7014, std::move(changes)));
         }},
        {"switch off", [](MktRepoFixture &f) { return mktDrop(f.repo().setCouponActive(7014, false)); }},
        {"switch on", [](MktRepoFixture &f) { return mktDrop(f.repo().setCouponActive(7006, true)); }},
        {"delete", [](MktRepoFixture &f) { return mktDropVoid(f.repo().deleteCoupon(7013)); }},
    };
    return calls;
}

QList<qint64> mktIds(const PagedList<SellerCoupon> &page)
{
    QList<qint64> ids;
    for (const SellerCoupon &c : page.items)
        ids << c.id;
    return ids;
}
} // namespace

class TestSellerMarketingRepository : public QObject {
    Q_OBJECT
private slots:
    void everyCouponCallSendsItsExactRequest_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        auto row = [](const char *name, const char *method, const QString &target, const QByteArray &body) {
            QVERIFY2(mktCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << target << body;
        };
        row("all, no search", "GET", "/seller/coupons?page=1", "");
        row("a status and a search", "GET",
            "/seller/coupons?status=active&q=" + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("نوروز"))) + "&page=2",
            "");
        row("create", "POST", "/seller/coupons",
            R"({"code":"PAY-DAY","name":"روز حقوق","type":"percent","value":10,"min_order_toman":null,)"
            R"("max_discount_toman":null,"usage_limit":null,"per_user_limit":null,"scope":"all","product_ids":[],)"
            R"("exclude_product_ids":[],"starts_at":null,"ends_at":null,"is_active":true,"is_public":false,)"
            R"("first_order_only":false,"exclude_discounted":false})");
        row("update", "PATCH", "/seller/coupons/7014", R"({"name":"جدید","usage_limit":null})");
        row("switch off", "PATCH", "/seller/coupons/7014", R"({"is_active":false})");
        row("switch on", "PATCH", "/seller/coupons/7006", R"({"is_active":true})");
        row("delete", "DELETE", "/seller/coupons/7013", "");
    }
    void everyCouponCallSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        MktRepoFixture f;
        awaitTask(mktCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        QVERIFY(sent.header("idempotency-key").isEmpty());
    }

    // The sample shop: fourteen coupons over two pages, each status counted in the meta
    // with the server's statuses; a search narrows the list and its counts.
    void theSampleShopsCouponsComeByStatusAndPage()
    {
        MktRepoFixture f;
        const PagedList<SellerCoupon> first = awaitTask(f.repo().coupons(1));
        QCOMPARE(first.items.size(), 10);
        QVERIFY(first.hasMore());
        const PagedList<SellerCoupon> second = awaitTask(f.repo().coupons(2));
        QCOMPARE(second.items.size(), 4);
        QVERIFY(!second.hasMore());
        const JsonValue &counts = first.meta["counts"];
        QCOMPARE(counts["all"].get<int>(), 14);
        QCOMPARE(counts["active"].get<int>() + counts["scheduled"].get<int>() + counts["expired"].get<int>()
                     + counts["inactive"].get<int>(),
                 14);
        for (const char *status : {"active", "scheduled", "expired", "inactive"}) {
            QVERIFY2(counts[status].get<int>() > 0, status);
            const PagedList<SellerCoupon> tab = awaitTask(f.repo().coupons(1, QString(), QString::fromLatin1(status)));
            for (const SellerCoupon &c : tab.items)
                QCOMPARE(c.status, QString::fromLatin1(status));
        }
        QCOMPARE(first.meta["statuses"].size(), size_t(4));

        QList<SellerCoupon> all = first.items + second.items;
        QSet<QString> types;
        bool storedInRials = false, deactivateOnly = false, neither = false, withoutActions = false;
        for (const SellerCoupon &c : all) {
            types << c.type;
            storedInRials = storedInRials || (c.type == u"amount" && !c.valueToman && c.value);
            deactivateOnly = deactivateOnly || (!c.canDelete && c.canDeactivate);
            neither = neither || (!c.canDelete && !c.canDeactivate);
            withoutActions = withoutActions || c.id == 7009;
            QVERIFY(!c.summary.isEmpty());
            QVERIFY(!c.statusLabel.isEmpty());
        }
        QCOMPARE(types, (QSet<QString>{"percent", "amount", "free_shipping"}));
        QVERIFY(storedInRials && deactivateOnly && neither && withoutActions);

        const PagedList<SellerCoupon> found = awaitTask(f.repo().coupons(1, QStringLiteral("ship")));
        QCOMPARE(mktIds(found), (QList<qint64>{7012, 7004}));
        QCOMPARE(found.meta["counts"]["all"].get<int>(), 2);
    }

    // The switch answers with the server's coupon; a deletion of an unused coupon goes
    // through; a used one is refused with 409, offering deactivation only while active.
    void switchingAndDeletingAnswerAsTheServerDecides()
    {
        MktRepoFixture f;
        const SellerCoupon off = awaitTask(f.repo().setCouponActive(7014, false));
        QCOMPARE(off.id, 7014);
        QVERIFY(!off.isActive);
        QCOMPARE(off.status, QStringLiteral("inactive"));

        awaitTask(f.repo().deleteCoupon(7013));
        QVERIFY(!mktIds(awaitTask(f.repo().coupons(1))).contains(7013));

        auto refusal = [&f](qint64 id) {
            try {
                awaitTaskOrThrow(f.repo().deleteCoupon(id));
            } catch (const ApiException &e) {
                return e;
            }
            return ApiException();
        };
        const ApiException offered = refusal(7012);
        QCOMPARE(offered.statusCode, std::optional<int>(409));
        QVERIFY(Json::boolean(Json::at(offered.extra, "can_deactivate")));
        QVERIFY(!offered.displayMessage().isEmpty());
        const ApiException refused = refusal(7007);
        QCOMPARE(refused.statusCode, std::optional<int>(409));
        QVERIFY(!Json::boolean(Json::at(refused.extra, "can_deactivate")));
    }

    // The form's refusals come back per field, the product ids by position.
    void theFormsFieldErrorsComeBackPerField()
    {
        MktRepoFixture f;
        CouponInput in = mktInput();
        in.code = QStringLiteral("nowruz1404"); // taken
        in.value = 140;
        in.scope = QStringLiteral("products");
        in.productIds = {6001, 999999};
        try {
            awaitTaskOrThrow(f.repo().createCoupon(in));
            QFAIL("the server took a taken code");
        } catch (const ApiException &e) {
            const FieldErrors errors = FieldErrors::of(e);
            QVERIFY(errors(QStringLiteral("code")).has_value());
            QVERIFY(errors(QStringLiteral("value")).has_value());
            QVERIFY(errors(QStringLiteral("product_ids.1")).has_value());
            QVERIFY(errors(QStringLiteral("product_ids")).has_value());
            QVERIFY(!errors(QStringLiteral("product_ids.0")).has_value());
        }
        in.code = QStringLiteral("pay-day");
        in.value = 12;
        in.productIds = {6001};
        const SellerCoupon made = awaitTask(f.repo().createCoupon(in));
        QCOMPARE(made.code, QStringLiteral("PAY-DAY"));
        QCOMPARE(made.products.size(), 1);
        QVERIFY(made.canDelete);
        QCOMPARE(mktIds(awaitTask(f.repo().coupons(1))).first(), made.id);
    }
};

KELVARO_TEST(TestSellerMarketingRepository)
#include "test_seller_marketing_repository.moc"
