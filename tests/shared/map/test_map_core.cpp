// The map's pure parts: Web Mercator and tile addresses, the dark colour matrix,
// the province centres and the map service's answers read into models.
#include "kelvaro_test.h"

#include "core/api/json.h"
#include "core/utils/persian.h"
#include "shared/map/iran_cities.h"
#include "shared/map/map_models.h"
#include "shared/map/map_texts.h"
#include "shared/map/map_tile_fetcher.h"
#include "shared/map/tile_math.h"

// Checks the map's pure functions against fixed numbers and literal JSON, with no server, window
// or clock. The table-driven slots pair a _data function, which fills named columns, with a body
// that fetches each row under the same names and types, so a column changed in one has to change
// in the other. The remaining slots hold their inputs inline. Slots share no state, so they can
// run alone or in any order.
Q_DECLARE_METATYPE(GeoPoint)

class TestMapCore : public QObject {
    Q_OBJECT
private slots:
    // Pixels are counted over the whole world from its north-west corner, and the world is
    // 256·2^zoom pixels wide. For Tehran at zoom 10 that is 262144, so x = (51.389 + 180) / 360 ·
    // 262144 ≈ 168492.3. Dividing by 256 and rounding down gives tile column 658; y 103219.4 gives
    // row 403 the same way.
    void projectsPointsToPixelsAndTiles_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<int>("tileX");
        QTest::addColumn<int>("tileY");
        QTest::newRow("origin at zoom 0") << 0.0 << 0.0 << 0 << 128.0 << 128.0 << 0 << 0;
        QTest::newRow("Tehran at 10") << 35.6892 << 51.389 << 10 << 168492.32782222223 << 103219.40218491269 << 658 << 403;
        QTest::newRow("Tehran at 17") << 35.6892 << 51.389 << 17 << 21567017.961244445 << 13212083.479668824 << 84246 << 51609;
        QTest::newRow("Bandar Abbas at 5") << 27.1832 << 56.2666 << 5 << 5376.377742222222 << 3452.8278231007293 << 21 << 13;
        QTest::newRow("southern hemisphere at 12") << -33.8688 << 151.2093 << 12 << 964717.0082133333 << 629242.3326656377 << 3768 << 2457;
        // The edge of the projection: the greatest latitude lands on y = 0, and longitude −180 on
        // x = 0. It must fall in tile 0,0 and come back as −180, not as +180.
        QTest::newRow("north-west corner at 3") << 85.0511287798 << -180.0 << 3 << 0.0 << 0.0 << 0 << 0;
    }
    void projectsPointsToPixelsAndTiles()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(int, zoom);
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(int, tileX);
        QFETCH(int, tileY);
        const QPointF p = TileMath::project({lat, lng}, zoom);
        // The failure message prints the computed pixel with six decimals, one more than the
        // tolerance of 1e-5, so that a small drift can be read from the log.
        QVERIFY2(std::abs(p.x() - px) < 1e-5 && std::abs(p.y() - py) < 1e-5,
                 qPrintable(QStringLiteral("%1, %2").arg(p.x(), 0, 'f', 6).arg(p.y(), 0, 'f', 6)));
        QCOMPARE(TileMath::tileOf({lat, lng}, zoom), QPoint(tileX, tileY));
        // And back: the pixel gives the point again.
        const GeoPoint back = TileMath::unproject(p, zoom);
        // The way back starts from the computed pixel, not from the table's rounded one, so this
        // measures only the error of the two functions together.
        QVERIFY(std::abs(back.lat - lat) < 1e-9);
        QVERIFY(std::abs(back.lng - lng) < 1e-9);
    }

    void keepsPointsInsideTheProjection()
    {
        // Beyond ±85.05° the projection is cut off; longitudes wrap around.
        QCOMPARE(TileMath::project({89.9, 0}, 0).y(), TileMath::project({TileMath::maxLatitude, 0}, 0).y());
        // One full turn is taken off: 190 − 360 = −170.
        const GeoPoint wrapped = TileMath::normalised({10, 190});
        QVERIFY(std::abs(wrapped.lng - -170) < 1e-9);
        QCOMPARE(TileMath::normalised({-95, -540}).lat, -TileMath::maxLatitude);
        // There are 2^zoom tile columns, so zoom 2 has columns 0 to 3: −1 wraps to 3 and 4 to 0.
        // Zoom 3 has eight, so 9 becomes 1. A plain C++ remainder would leave −1 negative.
        QCOMPARE(TileMath::wrapX(-1, 2), 3);
        QCOMPARE(TileMath::wrapX(4, 2), 0);
        QCOMPARE(TileMath::wrapX(9, 3), 1);
        // A tile's origin is its north-west corner.
        const GeoPoint corner = TileMath::tileOrigin(658, 403, 10);
        // The corner lies exactly on a tile edge, where rounding could put it on either side. A
        // nudge south and east lands inside the tile, while a nudge north crosses into row 402,
        // because rows count downwards from the north.
        QCOMPARE(TileMath::tileOf({corner.lat - 1e-9, corner.lng + 1e-9}, 10), QPoint(658, 403));
        QCOMPARE(TileMath::tileOf({corner.lat + 1e-6, corner.lng + 1e-9}, 10), QPoint(658, 402));
    }

    void fillsTheTileTemplate()
    {
        // Zoom, column and row are passed in that order, but each goes where its placeholder
        // stands in the template. The query string after the path is left as it was, and a zero is
        // written out as a digit.
        QCOMPARE(TileMath::tileUrl("https://t.example/{z}/{x}/{y}.png?x-api-key=k", 17, 84246, 51609),
                 "https://t.example/17/84246/51609.png?x-api-key=k");
        QCOMPARE(TileMath::tileUrl("https://t.example/{z}-{y}-{x}", 0, 0, 0), "https://t.example/0-0-0");
    }

    void theCacheNameNeverHoldsTheKey()
    {
        // These two sources differ only in the key in the query. Their ids must be equal, so that
        // tiles cached under one key are still found after the key is renewed, while another
        // server's tiles get a different id.
        TileSource withKey{"https://m.example/xyz/{z}/{x}/{y}.png?x-api-key=secret1", {}};
        TileSource renewed{"https://m.example/xyz/{z}/{x}/{y}.png?x-api-key=secret2", {}};
        TileSource other{"https://tile.openstreetmap.org/{z}/{x}/{y}.png", {}};
        QCOMPARE(withKey.cacheId(), renewed.cacheId());
        QVERIFY(withKey.cacheId() != other.cacheId());
        QVERIFY(!withKey.cacheId().contains("secret"));
    }

    void darkensTilesThroughTheMatrix_data()
    {
        QTest::addColumn<QRgb>("light");
        QTest::addColumn<QRgb>("dark");
        QTest::newRow("white land turns black") << qRgba(255, 255, 255, 255) << qRgba(0, 0, 0, 255);
        QTest::newRow("black text turns white") << qRgba(0, 0, 0, 255) << qRgba(255, 255, 255, 255);
        // The red weights 0.574, −1.43 and −0.144 add up to −1, so a grey is simply inverted: 255
        // − 224 = 31. The same result in green and blue keeps greys free of any tint.
        QTest::newRow("missing-tile grey") << qRgba(0xE0, 0xE0, 0xE0, 255) << qRgba(31, 31, 31, 255);
        // red 0.574·242 − 1.43·239 − 0.144·233 + 255 = 18.6, and so on.
        QTest::newRow("street-map land") << qRgba(242, 239, 233, 255) << qRgba(19, 16, 10, 255);
        // Only the colour goes through the matrix; alpha 128 comes out as 128. Red is 0.574·170 −
        // 1.43·211 − 0.144·223 + 255 ≈ 18.7, rounded to 19.
        QTest::newRow("water keeps its alpha") << qRgba(170, 211, 223, 128) << qRgba(19, 60, 72, 128);
    }
    void darkensTilesThroughTheMatrix()
    {
        QFETCH(QRgb, light);
        QFETCH(QRgb, dark);
        const QRgb got = MapTileFetcher::darkenedPixel(light);
        // Compared as #AARRGGBB names, so that a failure shows readable colours instead of two
        // large integers.
        QCOMPARE(QColor::fromRgba(got).name(QColor::HexArgb), QColor::fromRgba(dark).name(QColor::HexArgb));
        // A whole tile goes through the same matrix (opaque pixels survive the
        // premultiplied form exactly).
        if (qAlpha(light) == 255) {
            QImage tile(4, 4, QImage::Format_ARGB32);
            tile.fill(light);
            const QImage darkTile = MapTileFetcher::darkened(tile).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(darkTile.pixel(2, 2), got);
        }
    }

    void findsProvinceCentres_data()
    {
        QTest::addColumn<std::optional<QString>>("city");
        QTest::addColumn<std::optional<QString>>("province");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        // Wraps a literal as a present value. An empty optional stands for a missing field and
        // t("") for a blank one; the rows use both, since neither may count as a name.
        const auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("capital written with a space") << t("بندر عباس") << std::optional<QString>() << true << 27.1832 << 56.2666;
        // The city is not a capital in the table, so the province decides. The row below with the
        // same city and no province finds nothing, which shows that the city alone gave no match.
        QTest::newRow("other city, province with madda and space") << t("ماکو") << t("آذربایجان غربی") << true << 37.5527 << 45.0761;
        QTest::newRow("capital with Arabic kaf") << t("\u0643رج") << std::optional<QString>() << true << 35.84 << 50.9391;
        QTest::newRow("capital with zero-width non-joiner") << t("خرم\u200Cآباد") << std::optional<QString>() << true << 33.4878 << 48.3558;
        QTest::newRow("province with Arabic ye") << t("") << t("\u064Aزد") << true << 31.8974 << 54.3569;
        QTest::newRow("Khorasan-e Razavi with a space") << std::optional<QString>() << t("خراسان رضوی") << true << 36.2605 << 59.6168;
        QTest::newRow("both blank") << t("  ") << t("") << false << 0.0 << 0.0;
        QTest::newRow("unknown city, no province") << t("ماکو") << std::optional<QString>() << false << 0.0 << 0.0;
        QTest::newRow("unknown province") << std::optional<QString>() << t("کالیفرنیا") << false << 0.0 << 0.0;
    }
    void findsProvinceCentres()
    {
        QFETCH(std::optional<QString>, city);
        QFETCH(std::optional<QString>, province);
        QFETCH(bool, found);
        QFETCH(double, lat);
        QFETCH(double, lng);
        // Spaces, the zero-width non-joiner, madda and the Arabic forms of kaf and ye must not
        // stop a name from matching, because people type the same name in all these ways.
        const auto point = IranCities::lookup(city, province);
        QCOMPARE(point.has_value(), found);
        // For rows without a match the expected coordinates are only fillers, and reading through
        // an empty optional would be undefined. A mismatch in presence has already ended the slot
        // above.
        if (found) {
            QCOMPARE(point->lat, lat);
            QCOMPARE(point->lng, lng);
        }
    }

    void readsReverseAnswers()
    {
        const GeoPoint at{35.7, 51.4};
        const MapAddress full = MapAddress::fromJson(
            JsonValue::parse(R"({"address": "  ", "postal_address": " تهران، خیابان ولیعصر ", "address_compact": "",
                                 "plaque": 12, "postal_code": "14155-63111"})"), at);
        QCOMPARE(full.point, at);
        // The blank "address" is passed over for "postal_address", which is also trimmed.
        QCOMPARE(full.address, QStringLiteral("تهران، خیابان ولیعصر"));
        // A blank text is stored as no value rather than as an empty string, and this is what lets
        // label() fall back.
        QCOMPARE(full.compactAddress, std::nullopt);
        // The service may send a number where text is expected; it is kept as its digits.
        QCOMPARE(full.plaque, QStringLiteral("12"));
        // The hyphen is dropped and ten digits remain. A postal code with nine or eleven digits is
        // discarded whole, as the cases below show, never padded or cut.
        QCOMPARE(full.postalCode, QStringLiteral("1415563111"));
        // The label falls back to the address when the compact one is blank.
        QCOMPARE(full.label(), QStringLiteral("تهران، خیابان ولیعصر"));

        QCOMPARE(MapAddress::fromJson(JsonValue::parse(R"({"postal_code": 1415563111})"), at).postalCode,
                 QStringLiteral("1415563111"));
        QCOMPARE(MapAddress::fromJson(JsonValue::parse(R"({"postal_code": "141556311"})"), at).postalCode, std::nullopt);
        QCOMPARE(MapAddress::fromJson(JsonValue::parse(R"({"postal_code": "14155631112"})"), at).postalCode, std::nullopt);
        const MapAddress compact = MapAddress::fromJson(
            JsonValue::parse(R"({"address": "استان تهران، تهران، ونک", "address_compact": " تهران، ونک "})"), at);
        QCOMPARE(compact.label(), QStringLiteral("تهران، ونک"));
        QCOMPARE(MapAddress::fromJson(JsonValue::object(), at).label(), QString());
    }

    void readsSearchResults()
    {
        const auto place = MapPlace::fromJson(JsonValue::parse(
            R"({"title": " میدان ونک ", "address": "ونک، تهران", "city": "تهران", "geom": {"coordinates": [51.4, 35.7]}})"));
        QVERIFY(place);
        QCOMPARE(place->title, QStringLiteral("میدان ونک"));
        // The coordinates arrive as longitude, then latitude, the reverse of GeoPoint's order, so
        // [51.4, 35.7] must give latitude 35.7.
        QCOMPARE(place->point.lat, 35.7);
        QCOMPARE(place->point.lng, 51.4);
        // City first, then the address, joined by the Persian comma. With neither present the
        // subtitle is empty, without a stray comma.
        QCOMPARE(place->subtitle(), QStringLiteral("تهران، ونک، تهران"));
        const auto textual = MapPlace::fromJson(JsonValue::parse(R"({"title": "x", "geom": {"coordinates": ["51.4", "35.7"]}})"));
        QVERIFY(textual);
        QCOMPARE(textual->point.lat, 35.7);
        QCOMPARE(textual->subtitle(), QString());
        // A result is dropped as a whole when its title is blank or its point cannot be read: one
        // coordinate only, "geom" as a bare array, or text that is not a number. Numbers written
        // as text, as in the case above, are accepted.
        QVERIFY(!MapPlace::fromJson(JsonValue::parse(R"({"title": " ", "geom": {"coordinates": [51.4, 35.7]}})")));
        QVERIFY(!MapPlace::fromJson(JsonValue::parse(R"({"title": "x", "geom": {"coordinates": [51.4]}})")));
        QVERIFY(!MapPlace::fromJson(JsonValue::parse(R"({"title": "x", "geom": [51.4, 35.7]})")));
        QVERIFY(!MapPlace::fromJson(JsonValue::parse(R"({"title": "x", "geom": {"coordinates": ["a", 35.7]}})")));
    }

    void writesCoordinatesWithFiveDecimals()
    {
        // Latitude comes first and zeros are padded, so 51.389 is written as 51.38900. The
        // left-to-right wrapping keeps the pair in this order inside Persian text.
        QCOMPARE(MapTexts::coordinates(35.6892, 51.389), Persian::ltr(Persian::toPersianDigits(QStringLiteral("35.68920, 51.38900"))));
        // Both numbers contain a 3, so a single Latin digit left unconverted in either would be
        // found here.
        QVERIFY(!MapTexts::coordinates(35.6892, 51.389).contains(QLatin1Char('3')));
    }
};

KELVARO_TEST(TestMapCore)
#include "test_map_core.moc"
