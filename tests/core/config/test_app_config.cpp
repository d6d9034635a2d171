// The remote configuration over its built-in defaults, its feature switches and
// the update link of each distribution channel.
#include "kelvaro_test.h"

#include "core/api/json.h"
#include "core/config/app_config.h"

namespace {
// JSON written with single quotes (moc misreads "//" inside raw strings).
QByteArray q(const char *text)
{
    // Every single quote is replaced, so a value in the text cannot contain an apostrophe.
    return QByteArray(text).replace('\'', '"');
}
} // namespace

// Builds an AppConfig from the built-in values or from JSON, then asks it the questions the app
// would ask. The JSON cases pin how missing, blank or wrongly typed entries fall back, entry by
// entry, without spoiling their neighbours. The later slots pin the order of precedence: a
// platform release over the configuration's own version, and the sources of the update link for a
// channel. An AppConfig is parsed once from its JSON, so a case that changes the JSON has to parse
// it again.
class TestAppConfig : public QObject {
    Q_OBJECT
private slots:
    void builtInDefaults()
    {
        const AppConfig c = AppConfig::builtIn();
        QVERIFY(c.isFallback);
        // The flag tells where the configuration came from, not what it contains: an empty object
        // from a server is already a real answer.
        QVERIFY(!AppConfig::fromJson(JsonValue::object()).isFallback);
        QCOMPARE(c.minVersion, "1.0.0");
        // With no platform release to consult, the latest version is the configuration's own.
        QCOMPARE(c.latestVersionFor(), "1.0.0");
        QVERIFY(!c.forceUpdate);
        QVERIFY(c.storeLinks.isEmpty() && c.platforms.isEmpty() && c.features.isEmpty());
        QCOMPARE(c.returnDays, 7);
        QCOMPARE(c.walletTopupMinToman, 1000);
        QCOMPARE(c.walletTopupMaxToman, 500000000);
        QCOMPARE(c.otpLength, 5);
        QVERIFY(c.passwordLogin);
        QCOMPARE(c.termsSlug, "terms");
        QCOMPARE(c.privacySlug, "privacy");
        QCOMPARE(c.sellerTermsSlug, "seller-policy");
        QVERIFY(!c.map);
        QVERIFY(!c.siteUrl.isEmpty() && !c.updateUrl.isEmpty() && !c.developerName.isEmpty());
        // The feature map was just shown to be empty, so these four are on because a missing
        // switch means on.
        QVERIFY(c.walletEnabled() && c.referralEnabled() && c.loyaltyEnabled() && c.digitalInApp());
    }

    void featureSwitches_data()
    {
        QTest::addColumn<QByteArray>("features");
        QTest::addColumn<bool>("wallet");
        QTest::newRow("false") << QByteArray(R"({"wallet": false})") << false;
        QTest::newRow("text 0") << QByteArray(R"({"wallet": "0"})") << false;
        // Text that is present but not recognised switches the feature off, unlike a missing
        // switch, which leaves it on.
        QTest::newRow("text yes") << QByteArray(R"({"wallet": "yes"})") << false;
        // Text is compared without regard to case.
        QTest::newRow("text TRUE") << QByteArray(R"({"wallet": "TRUE"})") << true;
        QTest::newRow("number 1") << QByteArray(R"({"wallet": 1})") << true;
        QTest::newRow("absent") << QByteArray(R"({"loyalty": false})") << true;
        // A list holds no switches at all, so the result is the same as for an absent one.
        QTest::newRow("not an object") << QByteArray(R"([1, 2])") << true;
    }
    void featureSwitches()
    {
        QFETCH(QByteArray, features);
        QFETCH(bool, wallet);
        const AppConfig c = AppConfig::fromJson({{"features", JsonValue::parse(features.toStdString())}});
        QCOMPARE(c.walletEnabled(), wallet);
        QCOMPARE(c.feature("wallet"), wallet);
        // None of the rows names these two switches, so they must stay on whatever happens to the
        // wallet.
        QVERIFY(c.referralEnabled());
        QVERIFY(c.digitalInApp());
    }

    void sectionsReadTolerantly()
    {
        // Nearly every entry is off in some way: numbers as text, text as numbers, blanks, nulls,
        // surrounding spaces and sections of the wrong type. One bad entry must cost only itself.
        const AppConfig c = AppConfig::fromJson(JsonValue::parse(q("{\n"
            "          'app': {'min_version': '1.1.0', 'latest_version': 2, 'force_update': '1',\n"
            "                  'store_links': {'bazaar': '  ', 'play': '  https://play.example/k  ', 'myket': null, 'ios': 'https://apps.example/ios'},\n"
            "                  'ios_url': 'https://other.example/ios',\n"
            "                  'platforms': {'macos': '1.2.0', 'linux': {'enabled': true, 'version': ' 1.3.0 ', 'url': ' ',\n"
            "                                'links': {'apk': ' https://dl.example/k.dmg '}, 'notes': ['a', null, 'b']}}},\n"
            "          'checkout': 'weekly',\n"
            "          'auth': {'otp_length': '6', 'password_login': 0},\n"
            "          'loyalty': {'points_per_toman': '0.5', 'signup_points': '100'},\n"
            "          'return_reasons': [{'key': 'damaged', 'label': 'آسیب‌دیده'}, 'other', null],\n"
            "          'legal': {'terms_slug': 'rules'},\n"
            "          'map': {'tile_url': ''},\n"
            "          'unknown': {'x': 1}\n"
            "        }").toStdString()));
        QCOMPARE(c.minVersion, "1.1.0");
        // The number 2 is accepted and kept as text.
        QCOMPARE(c.latestVersion, "2");
        QVERIFY(c.forceUpdate);
        // A blank link and a null one are dropped rather than stored empty, so a lookup can move
        // on to its next source.
        QVERIFY(!c.storeLinks.contains("bazaar"));
        QVERIFY(!c.storeLinks.contains("myket"));
        QCOMPARE(c.storeLinks.value("play"), "https://play.example/k");
        // Both 'ios_url' and the store link are given; the store link wins. The configuration at
        // the end of this slot has only 'ios_url', which then fills the "ios" entry.
        QCOMPARE(c.storeLinks.value("ios"), "https://apps.example/ios");
        // A platform given as a bare version text instead of an object is ignored.
        QVERIFY(!c.platforms.contains("macos"));
        const PlatformRelease other = c.platforms.value("linux");
        QCOMPARE(other.version, QStringLiteral("1.3.0"));
        // A blank url reads as no value, not as an empty string.
        QCOMPARE(other.url, std::nullopt);
        QCOMPARE(other.links.value("apk"), "https://dl.example/k.dmg");
        QCOMPARE(other.notes, QStringList({"a", "b"}));
        // 'checkout' is text instead of an object, so these two keep their built-in values.
        QCOMPARE(c.returnDays, 7);
        QCOMPARE(c.walletTopupMaxToman, 500000000);
        QCOMPARE(c.otpLength, 6);
        QVERIFY(!c.passwordLogin);
        QCOMPARE(c.pointsPerToman, 0.5);
        QCOMPARE(c.signupPoints, 100);
        // Of three entries only the object with a key and a label survives; the plain text and the
        // null are skipped.
        QCOMPARE(c.returnReasons.size(), 1);
        QCOMPARE(c.returnReasons.first().label, QStringLiteral("آسیب‌دیده"));
        QCOMPARE(c.termsSlug, "rules");
        // The 'legal' section names only the terms, so the privacy slug keeps its default.
        QCOMPARE(c.privacySlug, "privacy");
        // A map without a usable tile url counts as no map.
        QVERIFY(!c.map);

        const AppConfig ios = AppConfig::fromJson({{"app", {{"ios_url", "https://only.example/ios"}}}});
        QCOMPARE(ios.storeLinks.value("ios"), "https://only.example/ios");
    }

    // Only an enabled "macos" release is ever consulted.
    void releaseAndLatestVersion()
    {
        JsonValue app = {{"latest_version", "1.1.0"}, {"min_version", "1.0.0"},
                    {"platforms", {{"macos", {{"enabled", false}, {"version", "9.0.0"}, {"size", "40 MB"}}},
                                   {"windows", {{"enabled", true}, {"version", "8.0.0"}}}}}};
        AppConfig c = AppConfig::fromJson({{"app", app}});
        // "macos" is disabled, and the enabled "windows" release with 8.0.0 must not take its
        // place.
        QVERIFY(!c.releaseFor());
        QCOMPARE(c.latestVersionFor(), "1.1.0");
        // 1.0.9 lies between the minimum 1.0.0 and the latest 1.1.0: newer exists, but nothing is
        // required. 0.9.0 is below the minimum and must update.
        QVERIFY(c.hasNewerVersion("1.0.9"));
        QVERIFY(!c.requiresUpdate("1.0.9"));
        QVERIFY(c.requiresUpdate("0.9.0"));

        // Changes the JSON in place; c keeps what it parsed earlier, hence the new fromJson() on
        // the next line.
        app["platforms"]["macos"]["enabled"] = true;
        c = AppConfig::fromJson({{"app", app}});
        QVERIFY(c.releaseFor());
        QCOMPARE(c.releaseFor()->size, QStringLiteral("40 MB"));
        // Once enabled, the release's 9.0.0 replaces the configuration's 1.1.0.
        QCOMPARE(c.latestVersionFor(), "9.0.0");
        app["force_update"] = true;
        // 1.1.0 is above the minimum, so only the force switch together with the newer 9.0.0 makes
        // the update required.
        QVERIFY(AppConfig::fromJson({{"app", app}}).requiresUpdate("1.1.0"));
    }

    void updateLinkPerChannel_data()
    {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("link");
        // Each possible source has a different address, so the expected link shows which one was
        // chosen.
        const QByteArray release = q("{'update_url': 'https://u.example/app',\n"
            "            'store_links': {'play': 'https://store.example/play', 'direct': 'https://store.example/direct',\n"
            "                            'bazaar': 'https://store.example/bazaar'},\n"
            "            'platforms': {'macos': {'enabled': true, 'url': 'https://r.example/mac.dmg',\n"
            "                                    'links': {'apk': 'https://r.example/apk', 'bazaar': 'https://r.example/bazaar'}}}}");
        QTest::newRow("direct: release apk before url") << release << int(StoreChannel::direct) << "https://r.example/apk";
        QTest::newRow("direct: release url")
            << QByteArray(q("{'platforms': {'macos': {'enabled': true, 'url': 'https://r.example/mac.dmg'}}}"))
            << int(StoreChannel::direct) << "https://r.example/mac.dmg";
        // Even the store link named "direct" is passed over; without a release this channel goes
        // to the update url.
        QTest::newRow("direct: no release ignores store links")
            << QByteArray(q("{'update_url': 'https://u.example/app', 'store_links': {'direct': 'https://s.example/d'}}"))
            << int(StoreChannel::direct) << "https://u.example/app";
        // For a store the order is the release's own link, then the store link, then the release
        // url. "bazaar" has both links, "play" only the store link, and "myket" neither.
        QTest::newRow("store: release link replaces store link") << release << int(StoreChannel::bazaar) << "https://r.example/bazaar";
        QTest::newRow("store: store link") << release << int(StoreChannel::play) << "https://store.example/play";
        QTest::newRow("store: no link falls to release url") << release << int(StoreChannel::myket) << "https://r.example/mac.dmg";
        QTest::newRow("web: update url")
            << QByteArray(q("{'update_url': 'https://u.example/app'}")) << int(StoreChannel::web) << "https://u.example/app";
    }
    void updateLinkPerChannel()
    {
        QFETCH(QByteArray, app);
        QFETCH(int, channel);
        QFETCH(QString, link);
        const AppConfig c = AppConfig::fromJson({{"app", JsonValue::parse(app.toStdString())}});
        // The channel travels through the table as an int and is turned back into a StoreChannel
        // here.
        QCOMPARE(c.updateUrlFor(StoreChannel(StoreChannel::Value(channel))), link);
    }

    void mapSettingsComeFromTheTopLevel()
    {
        const AppConfig c = AppConfig::fromJson(
            {{"map", {{"provider", "osm"}, {"tile_url", "https://tiles.example/{z}/{x}/{y}.png"}}}});
        QVERIFY(c.map);
        QCOMPARE(c.map->provider, "osm");
        // The same section nested under "app" is not picked up.
        QVERIFY(!AppConfig::fromJson({{"app", {{"map", {{"tile_url", "x"}}}}}}).map);
    }
};

KELVARO_TEST(TestAppConfig)
#include "test_app_config.moc"
