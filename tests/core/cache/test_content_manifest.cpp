// The content manifest's reading and freshness, and the fixed content scopes.
#include "kelvaro_test.h"

#include "core/api/json.h"
#include "core/cache/content_manifest.h"

// Each test feeds small JSON texts to ContentManifest::fromJson, or walks the fixed scopes, and
// compares the result with literal values. A change to a limit, a default or a cache key therefore
// has to be made here as well.
class TestContentManifest : public QObject {
    Q_OBJECT
private slots:
    void checkAfterIsClamped_data()
    {
        // The rows pin a range of 30 to 3600 seconds and a default of 180: 5 is raised to 30,
        // 86400 is cut to 3600, and a missing or unreadable value takes the default.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("too short") << QByteArray(R"({"check_after": 5})") << qint64(30);
        QTest::newRow("too long") << QByteArray(R"({"check_after": 86400})") << qint64(3600);
        QTest::newRow("absent") << QByteArray(R"({})") << qint64(180);
        QTest::newRow("text") << QByteArray(R"({"check_after": "120"})") << qint64(120);
        QTest::newRow("unreadable text") << QByteArray(R"({"check_after": "soon"})") << qint64(180);
        // A negative number still counts as a number, so it is raised to the lower bound of 30 and
        // does not take the default of 180.
        QTest::newRow("negative") << QByteArray(R"({"check_after": -1})") << qint64(30);
    }
    void checkAfterIsClamped()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, seconds);
        QCOMPARE(ContentManifest::fromJson(JsonValue::parse(data.toStdString())).checkAfterSeconds, seconds);
    }

    void onlyTextVersionsAreKept()
    {
        // Of the five scopes only "config" and "categories" survive: a number, an empty text and a
        // null are dropped on reading, so versionOf answers nullopt for them.
        const auto m = ContentManifest::fromJson(
            JsonValue::parse(R"({"scopes": {"home": 7, "config": "c3", "faq": "", "brands": null, "categories": "b2"}})"));
        QCOMPARE(m.versionOf("home"), std::nullopt);
        QCOMPARE(m.versionOf("faq"), std::nullopt);
        QCOMPARE(m.versionOf("brands"), std::nullopt);
        QCOMPARE(m.versionOf("config"), QStringLiteral("c3"));
        QCOMPARE(m.versions.size(), 2);
        // A body that is a list and not an object gives a manifest without versions; it must not
        // throw.
        QVERIFY(ContentManifest::fromJson(JsonValue::array()).versions.isEmpty());
    }

    void staleOnceCheckAfterHasPassed()
    {
        const QDateTime at(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        const auto m = ContentManifest::fromJson({{"check_after", 60}}, at);
        QVERIFY(!m.isStale(at));
        QVERIFY(!m.isStale(at.addSecs(59)));
        // The bound is inclusive: fetched at 10:00:00 with 60 seconds, the manifest is fresh at
        // 10:00:59 and stale at 10:01:00.
        QVERIFY(m.isStale(at.addSecs(60)));
    }

    void scopes()
    {
        const QList<ContentScope> all{ContentScope::config(), ContentScope::home(), ContentScope::categories(),
                                      ContentScope::brands(), ContentScope::faq(), ContentScope::promotions(),
                                      ContentScope::geo()};
        QStringList names, keys;
        for (const auto &s : all) {
            names << s.name;
            keys << s.cacheKey;
        }
        QCOMPARE(names, QStringList({"config", "home", "categories", "brands", "faq", "promotions", "geo"}));
        // Cached bodies are stored under these keys, so a renamed key no longer finds the copies
        // written under the old one.
        QCOMPARE(keys, QStringList({"app_config", "home_v2", "categories_v1", "brands_v1", "faq_v1",
                                    "promotions_v1", "geo_provinces_v1"}));
        QCOMPARE(ContentScope::home().query, (QList<QPair<QString, QString>>{{"sponsored", "0"}}));
        QCOMPARE(ContentScope::geo().path, "/geo/provinces");
    }
};

KELVARO_TEST(TestContentManifest)
#include "test_content_manifest.moc"
