// The help centre's data against the substitute server: how long a stored index or
// article is served without asking (on the virtual clock), when a stored copy stands
// in for a failed read, which reads carry the token, how slugs reach the path, the
// static pages, the link rule of article bodies and the search text's debounce.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/storage/preferences.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/help/help_elements.h"
#include "features/help/help_repository.h"
#include "sandbox_server.h"

#include <QUrl>
#include <chrono>

using namespace std::chrono_literals;

namespace {
struct Fixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    Fixture()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
    }
    HelpRepository &help() { return *helpRepositoryProvider(customer->scope()); }
    int requestsTo(const QString &path) const { return int(server.requestsTo(path).size()); }
    QString lastTarget() const { return server.requests().isEmpty() ? QString() : server.requests().constLast().target; }
};

template <class T>
std::optional<ApiException> failureOf(QCoro::Task<T> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        return e;
    }
    return std::nullopt;
}
} // namespace

class TestHelpData : public QObject {
    Q_OBJECT
private slots:
    void freshness_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("asksServer");
        // A copy stamped in the future (the device clock went back) is not fresh.
        QTest::newRow("-1 s") << -1 << true;
        QTest::newRow("0 s") << 0 << false;
        QTest::newRow("299 s") << 299 << false;
        QTest::newRow("300 s") << 300 << true;
        QTest::newRow("301 s") << 301 << true;
    }
    // The index stored by a read is served without a request only while its age is
    // at least 0 and under 300 seconds; otherwise the server is asked again and the
    // copy rewritten.
    void freshness()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, asksServer);
        Fixture f;
        const QDateTime written = f.customer->clock().nowUtc();
        const QList<HelpSection> first = awaitTask(f.help().sections(HelpAudience::Customer));
        QVERIFY(!first.isEmpty());
        QCOMPARE(f.requestsTo(QStringLiteral("/help")), 1);

        f.customer->clock().setNowUtc(written.addSecs(ageSeconds));
        const QList<HelpSection> again = awaitTask(f.help().sections(HelpAudience::Customer));
        QCOMPARE(again, first);
        QCOMPARE(f.requestsTo(QStringLiteral("/help")), asksServer ? 2 : 1);

        // The stored entry says when it was written, in UTC.
        const auto stored = Json::parse(f.customer->prefs().getString(QStringLiteral("help_cache:customer:index")).value().toUtf8());
        QVERIFY(stored && stored->is_object());
        const QDateTime at = QDateTime::fromString(Json::textOf(Json::at(*stored, "at")), Qt::ISODateWithMs);
        QCOMPARE(at.timeSpec(), Qt::UTC);
        QCOMPARE(at, asksServer ? written.addSecs(ageSeconds) : written);
    }

    // When the server fails, a stored copy of any age is served; a not-found answer
    // reaches the caller even with a copy, and the copy stays stored.
    void storedCopyStandsInForFailures()
    {
        Fixture f;
        const QString slug = QStringLiteral("payment-methods");
        const HelpArticle fresh = awaitTask(f.help().article(HelpAudience::Customer, slug));
        QCOMPARE(fresh.title, QStringLiteral("روش‌های پرداخت"));
        f.customer->clock().setNowUtc(f.customer->clock().nowUtc().addDays(7));

        const QString path = QStringLiteral("/help/") + slug;
        f.server.script("GET", path, SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")), 5);
        QCOMPARE(awaitTask(f.help().article(HelpAudience::Customer, slug)), fresh);
        QVERIFY(f.requestsTo(path) >= 2);

        f.server.clearScripts();
        f.server.script("GET", path, SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("پیدا نشد")), 5);
        const auto missing = failureOf(f.help().article(HelpAudience::Customer, slug));
        QVERIFY(missing && missing->isNotFound());
        QVERIFY(f.customer->prefs().getString(QStringLiteral("help_cache:customer:a:") + slug).has_value());

        // Without a stored copy the failure itself reaches the caller.
        f.server.clearScripts();
        f.server.script("GET", QStringLiteral("/help"), SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")), 5);
        const auto failed = failureOf(f.help().sections(HelpAudience::Customer));
        QVERIFY(failed);
        QCOMPARE(failed->statusCode, std::optional<int>(500));
    }

    // A stored value that is not JSON, or lacks its time, counts as no copy.
    void unreadableCopyIsRefetched_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << QStringLiteral("{broken");
        QTest::newRow("no time") << QStringLiteral("{\"data\":{\"sections\":[]}}");
        QTest::newRow("data not an object") << QStringLiteral("{\"at\":\"2024-01-01T12:00:00.000Z\",\"data\":[]}");
    }
    void unreadableCopyIsRefetched()
    {
        QFETCH(QString, stored);
        Fixture f;
        f.customer->prefs().setString(QStringLiteral("help_cache:customer:index"), stored);
        QVERIFY(!awaitTask(f.help().sections(HelpAudience::Customer)).isEmpty());
        QCOMPARE(f.requestsTo(QStringLiteral("/help")), 1);
        QVERIFY(f.customer->prefs().getString(QStringLiteral("help_cache:customer:index")) != stored);
    }

    // An answer in which the reader finds nothing of its kind is not stored: the
    // stored copy stays and is served, as for a failure; without a copy the answer
    // fails as unreadable. Such a copy found stored counts as none, even while fresh.
    void emptyAnswerKeepsTheStoredCopy_data()
    {
        QTest::addColumn<QString>("slug"); // empty for the index
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("index {}") << QString() << QByteArray(R"({"data":{}})");
        QTest::newRow("index []") << QString() << QByteArray(R"({"data":[]})");
        QTest::newRow("index, no sections") << QString() << QByteArray(R"({"data":{"sections":[]}})");
        QTest::newRow("index, no readable section") << QString() << QByteArray(R"({"data":{"sections":[1,"x",null]}})");
        QTest::newRow("article {}") << QStringLiteral("payment-methods") << QByteArray(R"({"data":{}})");
        QTest::newRow("article, no title or body")
            << QStringLiteral("payment-methods") << QByteArray(R"({"data":{"title":"","body_html":"","summary":"خلاصه"}})");
    }
    void emptyAnswerKeepsTheStoredCopy()
    {
        QFETCH(QString, slug);
        QFETCH(QByteArray, body);
        const QString path = slug.isEmpty() ? QStringLiteral("/help") : QStringLiteral("/help/") + slug;
        const QString key = QStringLiteral("help_cache:")
            + (slug.isEmpty() ? HelpRepository::indexKey(HelpAudience::Customer)
                              : HelpRepository::articleKey(HelpAudience::Customer, slug));
        const auto titleShown = [&](Fixture &f) {
            if (slug.isEmpty()) {
                const QList<HelpSection> sections = awaitTask(f.help().sections(HelpAudience::Customer));
                return sections.isEmpty() ? QString() : sections.first().title;
            }
            return awaitTask(f.help().article(HelpAudience::Customer, slug)).title;
        };
        const auto failure = [&](Fixture &f) {
            return slug.isEmpty() ? failureOf(f.help().sections(HelpAudience::Customer))
                                  : failureOf(f.help().article(HelpAudience::Customer, slug));
        };

        Fixture f;
        const QString good = titleShown(f);
        QVERIFY(!good.isEmpty());
        const std::optional<QString> stored = f.customer->prefs().getString(key);
        QVERIFY(stored);
        f.customer->clock().setNowUtc(f.customer->clock().nowUtc().addSecs(HelpRepository::freshSeconds));
        f.server.script("GET", path, SandboxResponse::raw(200, body, "application/json"), 5);
        QCOMPARE(titleShown(f), good);
        QCOMPARE(f.requestsTo(path), 2);
        QCOMPARE(f.customer->prefs().getString(key), stored);

        // No copy: the empty answer is a failure, not an empty page, and stays unstored.
        Fixture bare;
        bare.server.script("GET", path, SandboxResponse::raw(200, body, "application/json"), 5);
        const std::optional<ApiException> unreadable = failure(bare);
        QVERIFY(unreadable);
        QCOMPARE(unreadable->code, QStringLiteral("parse"));
        QVERIFY(!bare.customer->prefs().getString(key));

        // An empty copy stamped now (left by an earlier version) is fetched afresh.
        const JsonValue data = Json::at(Json::parse(body).value(), "data");
        JsonValue entry = JsonValue::object();
        entry["at"] = bare.customer->clock().nowUtc().toString(Qt::ISODateWithMs).toStdString();
        entry["data"] = data.is_object() ? data : JsonValue::object();
        bare.customer->prefs().setString(key, QString::fromStdString(entry.dump()));
        bare.server.clearScripts();
        bare.server.clearRequests();
        QCOMPARE(titleShown(bare), good);
        QCOMPARE(bare.requestsTo(path), 1);
        QVERIFY(bare.customer->prefs().getString(key) != QString::fromStdString(entry.dump()));
    }

    // The customers' help centre is public and read without the token even for a
    // signed-in user; the sellers' index, search and articles carry it.
    void onlySellerReadsCarryTheToken()
    {
        Fixture f;
        f.customer->signIn();
        f.server.clearRequests();
        awaitTask(f.help().sections(HelpAudience::Customer));
        awaitTask(f.help().search(HelpAudience::Customer, QStringLiteral("پرداخت")));
        awaitTask(f.help().article(HelpAudience::Customer, QStringLiteral("how-to-order")));
        awaitTask(f.help().sections(HelpAudience::Seller));
        awaitTask(f.help().search(HelpAudience::Seller, QStringLiteral("تسویه")));
        awaitTask(f.help().article(HelpAudience::Seller, QStringLiteral("settlements")));
        QCOMPARE(f.server.requests().size(), 6);
        for (const SandboxRequest &r : f.server.requests()) {
            const bool seller = r.path.contains(QStringLiteral("/seller/"));
            QVERIFY2(r.bearer().isEmpty() != seller, qPrintable(r.target));
        }
    }

    // A search is never stored: the same query asks the server each time.
    void searchIsNeverStored()
    {
        Fixture f;
        const auto hits = awaitTask(f.help().search(HelpAudience::Customer, QStringLiteral("پرداخت")));
        QVERIFY(!hits.isEmpty());
        QCOMPARE(hits.first().section->title, QStringLiteral("سفارش و پرداخت"));
        awaitTask(f.help().search(HelpAudience::Customer, QStringLiteral("پرداخت")));
        QCOMPARE(f.requestsTo(QStringLiteral("/help")), 2);
        QVERIFY(f.lastTarget().contains(QStringLiteral("q=")));
    }

    // A slug goes into the path as one encoded segment, and into the cache key as
    // given; a static page's slug likewise, never as extra path segments.
    void slugsAreOneEncodedSegment()
    {
        Fixture f;
        const QString slug = QStringLiteral("a/b c");
        failureOf(f.help().article(HelpAudience::Customer, slug));
        QVERIFY2(f.lastTarget().endsWith(QStringLiteral("/help/a%2Fb%20c")), qPrintable(f.lastTarget()));

        failureOf(fetchStaticPage(&f.customer->api(), slug));
        QVERIFY2(f.lastTarget().endsWith(QStringLiteral("/pages/a%2Fb%20c")), qPrintable(f.lastTarget()));
        QVERIFY(f.server.requests().constLast().bearer().isEmpty());

        // Stored under the plain slug once an answer comes.
        f.server.script("GET", QStringLiteral("/help/") + slug,
                        SandboxResponse::envelope({{"title", "مطلب"}, {"body_html", "<p>متن</p>"}}));
        QCOMPARE(awaitTask(f.help().article(HelpAudience::Customer, slug)).title, QStringLiteral("مطلب"));
        QVERIFY(f.customer->prefs().getString(QStringLiteral("help_cache:customer:a:a/b c")).has_value());
    }

    // A static page read as a guest, its date read as a Tehran day; an unknown slug
    // gives the not-found failure.
    void staticPages()
    {
        Fixture f;
        f.customer->signIn();
        f.server.clearRequests();
        const StaticPage terms = awaitTask(fetchStaticPage(&f.customer->api(), QStringLiteral("terms")));
        QCOMPARE(terms.title, QStringLiteral("قوانین و مقررات"));
        QVERIFY(terms.body.contains(QStringLiteral("<h3>")));
        QVERIFY(terms.updatedAt.has_value());
        QCOMPARE(f.server.requests().constLast().bearer(), QString());
        QVERIFY(!awaitTask(fetchStaticPage(&f.customer->api(), QStringLiteral("seller-policy"))).updatedAt);
        const auto missing = failureOf(fetchStaticPage(&f.customer->api(), QStringLiteral("no-such-page")));
        QVERIFY(missing && missing->isNotFound());
    }

    // Entries of an article that cannot be opened are left out; a hit keeps its
    // entry even with an empty slug.
    void modelsDropLinksWithoutSlugs()
    {
        const JsonValue section = {{"title", "ارسال"},
                                   {"description", "   "},
                                   {"articles", {{{"slug", "a"}, {"title", "الف"}}, 7, {{"title", "بی‌نشان"}}, {{"slug", "b"}, {"summary", "  خلاصه "}}}}};
        const HelpSection s = HelpSection::fromJson(section);
        QCOMPARE(s.articles.size(), 2);
        QCOMPARE(s.articles.at(1).summary, std::optional<QString>(QStringLiteral("خلاصه")));
        QVERIFY(!s.description);

        const HelpArticle a = HelpArticle::fromJson({{"title", "t"}, {"prev", {{"title", "بدون نشانی"}}}, {"next", {{"slug", "n"}}}, {"section", "x"}});
        QVERIFY(!a.previous);
        QCOMPARE(a.next->slug, QStringLiteral("n"));
        QVERIFY(!a.section);

        const auto hits = helpResultsOf({{"results", {{{"title", "بی‌نشان"}}, "x"}}});
        QCOMPARE(hits.size(), 1);
        QVERIFY(hits.first().link.slug.isEmpty());
    }

    void articleLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("slug");
        QTest::newRow("own host") << QStringLiteral("https://zendavo.ir/help/returns") << QStringLiteral("returns");
        QTest::newRow("subdomain") << QStringLiteral("https://m.zendavo.ir/help/returns") << QStringLiteral("returns");
        QTest::newRow("seller article") << QStringLiteral("https://www.zendavo.ir/seller/help/settlements") << QStringLiteral("settlements");
        QTest::newRow("no host") << QStringLiteral("/help/returns") << QStringLiteral("returns");
        QTest::newRow("look-alike host") << QStringLiteral("https://zendavo.evil.example/help/returns") << QString();
        QTest::newRow("name inside another host") << QStringLiteral("https://evilzendavo.ir/help/returns") << QString();
        QTest::newRow("own host as a prefix") << QStringLiteral("https://zendavo.ir.evil.example/help/x") << QString();
        QTest::newRow("help alone") << QStringLiteral("https://zendavo.ir/help") << QString();
        QTest::newRow("deeper path") << QStringLiteral("https://zendavo.ir/help/a/b") << QString();
        QTest::newRow("another page") << QStringLiteral("https://zendavo.ir/page/terms") << QString();
        QTest::newRow("other scheme") << QStringLiteral("ftp://zendavo.ir/help/returns") << QString();
    }
    // Only links to the shop's own site (its host or a subdomain of it) open another
    // help article in the program.
    void articleLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, slug);
        QCOMPARE(HelpCentre::linkSlug(link), slug);
    }

    void outsideAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://tracking.post.ir/?code=12") << true;
        QTest::newRow("http") << QStringLiteral("http://tipax.ir/track") << true;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("dialler") << QStringLiteral("tel:09120000000") << false;
        QTest::newRow("empty") << QString() << false;
    }
    // Tracking links open outside only when they are web addresses.
    void outsideAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        Fixture f;
        auto *launcher = static_cast<FakeUrlLauncherService *>(f.customer->scope().platform()->urlLauncher());
        const int before = int(launcher->launched.size());
        QCOMPARE(launchAddress(&f.customer->scope(), QUrl(address, QUrl::StrictMode), {QStringLiteral("http"), QStringLiteral("https")}), opened);
        QCOMPARE(int(launcher->launched.size()) - before, opened ? 1 : 0);
    }

    void contactTextAsSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("e-mail") << QStringLiteral("  maryam@example.com ") << QStringLiteral("maryam@example.com");
        QTest::newRow("persian digits") << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << QStringLiteral("09123456789");
        QTest::newRow("plus and country code") << QStringLiteral("+98 912 345 6789") << QStringLiteral("09123456789");
        QTest::newRow("0098") << QStringLiteral("00989123456789") << QStringLiteral("09123456789");
        QTest::newRow("ten digits") << QStringLiteral("9123456789") << QStringLiteral("09123456789");
    }
    // The contact text goes out normalised, a mobile number in its 09 form.
    void contactTextAsSent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(ContactForm::contactText(typed), sent);
    }

    // The message needs ten characters after trimming; the server's messages land
    // under the fields, "email" under the contact field when "mobile" has none.
    void contactChecksAndServerMessages()
    {
        QVERIFY(!ContactForm::checkMessage(QStringLiteral("   ۱۲۳۴۵۶۷۸۹   ")).isEmpty());
        QCOMPARE(ContactForm::checkMessage(QStringLiteral(" ۱۲۳۴۵۶۷۸۹۰ ")), QString());
        const QVariantMap error = {{QStringLiteral("code"), QStringLiteral("validation_failed")},
                                   {QStringLiteral("fields"),
                                    QVariantMap{{QStringLiteral("email"), QStringList{QStringLiteral("ایمیل نادرست است.")}},
                                                {QStringLiteral("subject"), QStringList{QString()}}}}};
        QCOMPARE(ContactForm::fieldErrors(error),
                 QVariantMap({{QStringLiteral("identifier"), QStringLiteral("ایمیل نادرست است.")}}));
        QVariantMap other = error;
        other.insert(QStringLiteral("code"), QStringLiteral("server_error"));
        QVERIFY(ContactForm::fieldErrors(other).isEmpty());
    }

    // The query follows the text 400 ms after the last edit, normalised and trimmed;
    // clearing within the delay drops the waiting edit.
    void searchTextWaitsForTheLastKey()
    {
        Fixture f;
        HelpQuery query;
        query.attachToScope(&f.customer->scope());
        query.edit(QStringLiteral("  ي"));
        query.edit(QStringLiteral(" يك ۲ "));
        f.customer->clock().advance(399ms);
        QCOMPARE(query.query(), QString());
        f.customer->clock().advance(1ms);
        QCOMPARE(query.query(), QStringLiteral("یک 2"));
        QVERIFY(query.searching());

        query.edit(QStringLiteral("a "));
        f.customer->clock().advance(400ms);
        QCOMPARE(query.query(), QStringLiteral("a"));
        QVERIFY(!query.searching());

        query.edit(QStringLiteral("پرداخت"));
        f.customer->clock().advance(200ms);
        query.clear();
        f.customer->clock().advance(1000ms);
        QCOMPARE(query.query(), QString());
    }
};

KELVARO_TEST(TestHelpData)
#include "test_help_data.moc"
