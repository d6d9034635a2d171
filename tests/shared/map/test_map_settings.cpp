// The map settings of the configuration: reading, key expiry, the tile address and
// which offered settings replace the current ones.
#include "kelvaro_test.h"

#include "core/api/json.h"
#include "shared/map/map_settings.h"

namespace {
// Builds a token of three dot-separated parts whose middle part carries the expiry in seconds
// since the epoch. The last part is a fixed text, not computed from the others, because these
// tests depend on the shape and on "exp".
QString tokenExpiringAt(qint64 secs)
{
    // Web tokens use the URL alphabet of Base64 without trailing "=" signs, so both options are
    // needed to match the format.
    auto part = [](const JsonValue &j) {
        return QString::fromLatin1(QByteArray::fromStdString(j.dump())
                                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return part({{"alg", "HS256"}}) + "." + part({{"exp", secs}, {"sub", "kelvaro"}}) + ".c2lnbmF0dXJl";
}

// A fixed moment handed to the calls that judge expiry, so the results do not change with the day
// the tests run.
const QDateTime kNow(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);

// The built-in settings have no key, so one valid for 30 days after kNow, until 31 January 2025,
// is added here. The result is the same on each call, which lets applyRules build a second copy to
// compare with.
MapSettings usableBuiltIn()
{
    MapSettings s = MapSettings::builtIn();
    s.apiKey = tokenExpiringAt(kNow.addDays(30).toSecsSinceEpoch());
    s.expiry = MapSettings::jwtExpiry(*s.apiKey);
    return s;
}
} // namespace

class TestMapSettings : public QObject {
    Q_OBJECT
private slots:
    void readsTheConfiguration()
    {
        // Settings are refused when the value is not an object, or when the tile address is
        // missing or empty; the other fields have fallbacks.
        QVERIFY(!MapSettings::fromJson(JsonValue::array()));
        QVERIFY(!MapSettings::fromJson({{"provider", "osm"}}));
        QVERIFY(!MapSettings::fromJson({{"tile_url", ""}}));
        // Shows the fallbacks together: no provider becomes "mapir", an empty key counts as no
        // key, and a number is read as its text.
        const auto s = MapSettings::fromJson(
            {{"tile_url", "https://t.example/{z}/{x}/{y}"}, {"api_key", ""}, {"reverse_url", 5}});
        QVERIFY(s);
        QCOMPARE(s->provider, "mapir");
        QCOMPARE(s->apiKey, std::nullopt);
        QCOMPARE(s->reverseUrl, QStringLiteral("5"));
        QCOMPARE(s->attribution, MapSettings::serviceAttribution());
        QCOMPARE(MapSettings::fromJson({{"provider", "osm"}, {"tile_url", "x"}})->attribution, "© OpenStreetMap");
        // An empty provider is kept as it is and does not become "mapir"; applyRules relies on
        // this difference.
        QCOMPARE(MapSettings::fromJson({{"provider", ""}, {"tile_url", "x"}})->provider, "");
    }

    void expiryComesFromExpiresAtOrTheKey()
    {
        const qint64 exp = kNow.addDays(1).toSecsSinceEpoch();
        const auto fromKey = MapSettings::fromJson({{"tile_url", "x"}, {"api_key", tokenExpiringAt(exp).toStdString()}});
        // No "expires_at" is given here, so the date can only come from the token, one day after
        // kNow.
        QCOMPARE(fromKey->expiry->toSecsSinceEpoch(), exp);
        QVERIFY(fromKey->isMapIr(kNow));

        // "expires_at" in the past wins over a key valid for longer.
        const auto past = MapSettings::fromJson({{"tile_url", "x"},
                                                 {"api_key", tokenExpiringAt(exp).toStdString()},
                                                 {"expires_at", "2024-12-31T00:00:00Z"}});
        // 31 December 00:00 is 36 hours before kNow, while the key itself would last until 2
        // January.
        QVERIFY(past->isExpired(kNow));
        QVERIFY(!past->isMapIr(kNow));

        // A key that is no three-part token never expires.
        const auto plain = MapSettings::fromJson({{"tile_url", "x"}, {"api_key", "abc"}});
        QCOMPARE(plain->effectiveExpiry(), std::nullopt);
        QVERIFY(plain->isMapIr(kNow));
        // Three parts, but the middle one holds no readable payload; the next line has too few
        // parts. Both give no expiry instead of an error.
        QCOMPARE(MapSettings::jwtExpiry("a.!!!.c"), std::nullopt);
        QCOMPARE(MapSettings::jwtExpiry("a.b"), std::nullopt);
    }

    void tileAddressAndHeaders()
    {
        // The key contains "+" and "/", which must become %2B and %2F in the address but stay
        // unchanged in the header.
        MapSettings s = *MapSettings::fromJson({{"tile_url", "https://t.example/{z}/{x}/{y}.png"}, {"api_key", "k+y/1"}});
        QCOMPARE(s.tileUrlTemplate(kNow), "https://t.example/{z}/{x}/{y}.png?x-api-key=k%2By%2F1");
        QCOMPARE(s.headers(kNow).value(0).second, QByteArray("k+y/1"));
        // The address now has a query of its own, so the key must be joined with "&" and not a
        // second "?".
        s.tileUrl = "https://t.example/{z}/{x}/{y}.png?style=day";
        QCOMPARE(s.tileUrlTemplate(kNow), "https://t.example/{z}/{x}/{y}.png?style=day&x-api-key=k%2By%2F1");

        // Without a key the configured address is left aside as well: tiles, attribution, lookup
        // and search all follow the fallback, not just the header.
        s.apiKey.reset();
        QCOMPARE(s.tileUrlTemplate(kNow), "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
        QVERIFY(s.headers(kNow).isEmpty());
        QVERIFY(!s.hasGeocoding(kNow) && !s.hasSearch(kNow));
        QCOMPARE(s.shownAttribution(kNow), "© OpenStreetMap");

        // With this provider the configured address is used, but the key is not sent and the
        // configured attribution gives way to the required one.
        const auto osm = MapSettings::fromJson({{"provider", "osm"}, {"tile_url", "https://o.example/{z}/{x}/{y}.png"},
                                                {"api_key", "k"}, {"attribution", "Mine"}});
        QCOMPARE(osm->tileUrlTemplate(kNow), "https://o.example/{z}/{x}/{y}.png");
        QVERIFY(osm->headers(kNow).isEmpty());
        QCOMPARE(osm->shownAttribution(kNow), "© OpenStreetMap");
    }

    void noKeyIsBuiltIn()
    {
        // The program carries no map key unless its build supplies one.
        const MapSettings builtIn = MapSettings::builtIn();
        QCOMPARE(builtIn.apiKey, std::nullopt);
        QVERIFY(!builtIn.isMapIr(kNow));
        QVERIFY(builtIn.tileUrl.contains("{z}"));
    }

    // An offer is ignored when it is absent, or when it has no key and would replace settings
    // whose key still works. Offers for another provider are taken even without a key.
    void applyRules()
    {
        const auto keyless = MapSettings::fromJson({{"tile_url", "https://m.example/{z}/{x}/{y}"}});
        const auto osm = MapSettings::fromJson({{"provider", "osm"}, {"tile_url", "https://o.example/{z}/{x}/{y}"}});
        const auto blankProvider = MapSettings::fromJson({{"provider", ""}, {"tile_url", "https://b.example/{z}"}});

        MapSettingsController usable(usableBuiltIn());
        QSignalSpy changed(&usable, &StateHolderBase::stateChanged);
        usable.apply(std::nullopt, kNow);
        usable.apply(keyless, kNow);
        // Neither offer changed anything, and the zero below shows that listeners were not
        // notified either.
        QCOMPARE(usable.current(), usableBuiltIn());
        QCOMPARE(changed.count(), 0);
        // Has no key either, but its provider is empty and not "mapir", so the rule that stopped
        // the keyless offer does not apply.
        usable.apply(blankProvider, kNow);
        QCOMPARE(usable.current(), *blankProvider);
        usable.apply(osm, kNow);
        QCOMPARE(usable.current(), *osm);
        // One notification for each of the two accepted offers.
        QCOMPARE(changed.count(), 2);

        // Once the built-in key has expired, the keyless setting is taken.
        const QDateTime later = kNow.addDays(60);
        MapSettingsController expired(usableBuiltIn());
        expired.apply(keyless, later);
        QCOMPARE(expired.current(), *keyless);
        QCOMPARE(expired.current().shownAttribution(later), "© OpenStreetMap");

        MapSettingsController withoutKey;
        withoutKey.apply(keyless, kNow);
        QCOMPARE(withoutKey.current(), *keyless);
    }
};

KELVARO_TEST(TestMapSettings)
#include "test_map_settings.moc"
