// The substitute map service: tiles, reverse geocoding and place search behind the
// sample key.
#include "../map/sandbox_map.h"
#include "../sandbox_server.h"

#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {
// One entry of the built-in place list. Search matches the title and the city, while reverse
// geocoding uses only the coordinates to choose an entry and then takes its district, city and
// province for the address.
struct Place {
    // The place's own name, which for a square or neighbourhood differs from its city: the entry
    // for Tajrish has Tehran as its city.
    const char *title;
    const char *city;
    const char *province;
    const char *district; // neighbourhood or area, for addresses
    // Latitude and longitude are in decimal degrees, in this order; the answers write them the
    // other way round.
    double lat;
    double lng;
};

// Provinces' capitals first, then other cities and some well-known places.
const Place kGazetteer[] = {
    {"تهران", "تهران", "تهران", "مرکز شهر", 35.6892, 51.389},
    {"مشهد", "مشهد", "خراسان رضوی", "احمدآباد", 36.2605, 59.6168},
    {"اصفهان", "اصفهان", "اصفهان", "چهارباغ", 32.6546, 51.668},
    {"کرج", "کرج", "البرز", "گوهردشت", 35.84, 50.9391},
    {"شیراز", "شیراز", "فارس", "ملاصدرا", 29.5918, 52.5837},
    {"تبریز", "تبریز", "آذربایجان شرقی", "ولیعصر", 38.0962, 46.2738},
    {"قم", "قم", "قم", "صفاشهر", 34.6399, 50.8759},
    {"اهواز", "اهواز", "خوزستان", "کیانپارس", 31.3183, 48.6706},
    {"کرمانشاه", "کرمانشاه", "کرمانشاه", "طاق‌بستان", 34.3142, 47.065},
    {"ارومیه", "ارومیه", "آذربایجان غربی", "شهرک امام", 37.5527, 45.0761},
    {"رشت", "رشت", "گیلان", "گلسار", 37.2808, 49.5832},
    {"زاهدان", "زاهدان", "سیستان و بلوچستان", "مرکز شهر", 29.4963, 60.8629},
    {"کرمان", "کرمان", "کرمان", "شهرک باهنر", 30.2839, 57.0834},
    {"همدان", "همدان", "همدان", "میدان امام", 34.7983, 48.5148},
    {"یزد", "یزد", "یزد", "صفاییه", 31.8974, 54.3569},
    {"اردبیل", "اردبیل", "اردبیل", "مرکز شهر", 38.2498, 48.2933},
    {"بندرعباس", "بندرعباس", "هرمزگان", "گلشهر", 27.1832, 56.2666},
    {"اراک", "اراک", "مرکزی", "مرکز شهر", 34.0917, 49.6892},
    {"زنجان", "زنجان", "زنجان", "اعتمادیه", 36.6736, 48.4787},
    {"سنندج", "سنندج", "کردستان", "مرکز شهر", 35.3219, 46.9862},
    {"قزوین", "قزوین", "قزوین", "مرکز شهر", 36.2797, 50.0049},
    {"خرم‌آباد", "خرم‌آباد", "لرستان", "مرکز شهر", 33.4878, 48.3558},
    {"گرگان", "گرگان", "گلستان", "مرکز شهر", 36.8456, 54.4393},
    {"ساری", "ساری", "مازندران", "مرکز شهر", 36.5633, 53.0601},
    {"بجنورد", "بجنورد", "خراسان شمالی", "مرکز شهر", 37.475, 57.329},
    {"بیرجند", "بیرجند", "خراسان جنوبی", "مرکز شهر", 32.8663, 59.2211},
    {"سمنان", "سمنان", "سمنان", "مرکز شهر", 35.5729, 53.3971},
    {"ایلام", "ایلام", "ایلام", "مرکز شهر", 33.6374, 46.4227},
    {"یاسوج", "یاسوج", "کهگیلویه و بویراحمد", "مرکز شهر", 30.6682, 51.588},
    {"شهرکرد", "شهرکرد", "چهارمحال و بختیاری", "مرکز شهر", 32.3256, 50.8644},
    {"بوشهر", "بوشهر", "بوشهر", "مرکز شهر", 28.9234, 50.8203},
    {"کاشان", "کاشان", "اصفهان", "فین", 33.985, 51.4096},
    {"نیشابور", "نیشابور", "خراسان رضوی", "مرکز شهر", 36.2133, 58.7956},
    {"دزفول", "دزفول", "خوزستان", "مرکز شهر", 32.3811, 48.4058},
    {"بابل", "بابل", "مازندران", "مرکز شهر", 36.5513, 52.6789},
    {"آمل", "آمل", "مازندران", "مرکز شهر", 36.4696, 52.3507},
    {"کیش", "کیش", "هرمزگان", "مرکز جزیره", 26.5325, 53.9801},
    {"چابهار", "چابهار", "سیستان و بلوچستان", "مرکز شهر", 25.2919, 60.643},
    {"تجریش", "تهران", "تهران", "تجریش", 35.8045, 51.4262},
    {"میدان ونک", "تهران", "تهران", "ونک", 35.7575, 51.4103},
    {"سعادت‌آباد", "تهران", "تهران", "سعادت‌آباد", 35.7809, 51.3769},
    {"یوسف‌آباد", "تهران", "تهران", "یوسف‌آباد", 35.7327, 51.4049},
    {"نارمک", "تهران", "تهران", "نارمک", 35.7466, 51.5036},
    {"میدان آزادی", "تهران", "تهران", "آزادی", 35.6997, 51.338},
    {"میدان انقلاب", "تهران", "تهران", "انقلاب", 35.7009, 51.3914},
    {"بازار بزرگ تهران", "تهران", "تهران", "بازار", 35.6764, 51.4233},
    {"شهرک غرب", "تهران", "تهران", "شهرک غرب", 35.7572, 51.3698},
    {"پونک", "تهران", "تهران", "پونک", 35.7617, 51.3317},
    {"میدان نقش جهان", "اصفهان", "اصفهان", "نقش جهان", 32.6575, 51.6776},
    {"سی‌وسه‌پل", "اصفهان", "اصفهان", "چهارباغ", 32.6443, 51.6676},
    {"حافظیه", "شیراز", "فارس", "حافظیه", 29.6257, 52.5484},
    {"حرم امام رضا", "مشهد", "خراسان رضوی", "حرم", 36.2877, 59.6157},
    {"ائل‌گلی", "تبریز", "آذربایجان شرقی", "ائل‌گلی", 38.0246, 46.3545},
};

// Reverse geocoding picks one of these by a hash of the coordinates, so adding, removing or
// reordering entries changes the streets of existing points.
const char *const kStreets[] = {"ولیعصر", "شریعتی", "انقلاب", "آزادی", "فردوسی", "حافظ",
                                "سعدی", "مطهری", "بهشتی", "جمهوری", "گلستان", "لاله"};

// Numbers inside Persian addresses are written in Persian digits, as the service does.
std::string persianNumber(int value)
{
    // Strings rather than characters, because each Persian digit takes more than one byte in
    // UTF-8. 25 becomes ۲۵. The value must not be negative, since a minus sign would index outside
    // the table; the callers pass at least 1.
    static const char *const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (char c : std::to_string(value))
        out += digits[c - '0'];
    return out;
}

// Makes a key for comparing names, not for showing them. It drops zero-width non-joiners and
// spaces, turns Arabic yeh and kaf into the Persian letters and alef with madda into plain alef.
// "سعادت آباد" typed with a space therefore equals the listed name written with a non-joiner. Both
// sides must be folded.
QString fold(const QString &text)
{
    QString k = text;
    k.remove(QChar(0x200C));
    k.remove(QLatin1Char(' '));
    k.replace(QChar(0x064A), QChar(0x06CC));
    k.replace(QChar(0x0643), QChar(0x06A9));
    k.replace(QChar(0x0622), QChar(0x0627));
    return k;
}

// Great-circle distance by the haversine formula, with 6371 km as the earth's radius and d turning
// degrees into radians. One degree of latitude comes to about 111.2 km.
double distanceKm(double lat1, double lng1, double lat2, double lng2)
{
    const double r = 6371.0, d = M_PI / 180.0;
    const double a = std::pow(std::sin((lat2 - lat1) * d / 2), 2)
                     + std::cos(lat1 * d) * std::cos(lat2 * d) * std::pow(std::sin((lng2 - lng1) * d / 2), 2);
    return 2 * r * std::asin(std::sqrt(a));
}

// The key may come in the header or in the query, and either one alone is enough. Each map route
// calls this before it reads anything else of the request.
bool keyAccepted(const SandboxRequest &request)
{
    const QString key = sandboxMapKey();
    return QString::fromUtf8(request.header("x-api-key")) == key || request.queryValue(QStringLiteral("x-api-key")) == key;
}

// A bare JSON object, like the other JSON answers of the map routes, not the envelope used by the
// shop's routes.
SandboxResponse refused()
{
    return SandboxResponse::json(401, {{"message", "invalid api key"}});
}
} // namespace

static void installMapRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("//map/tiles/{z}/{x}/{y}"), [](const SandboxRequest &request) {
        if (!keyAccepted(request))
            return refused();
        const int z = request.param(0).toInt();
        const int x = request.param(1).toInt();
        // The extension is optional: "12.png" and "12" both give 12. Text that is not a number
        // becomes 0, as it does for z and x.
        const int y = QString(request.param(2)).remove(QStringLiteral(".png")).toInt();
        // There are 2^z tiles along each side. This runs before z is checked, so the clamp keeps
        // the shift defined for a negative or huge z; the next line then rejects those by the
        // original value.
        const int n = 1 << std::clamp(z, 0, 30);
        // At zoom 3 there are 8 tiles a side, so x and y run from 0 to 7, and 8 answers 404.
        if (z < 0 || z > 19 || x < 0 || y < 0 || x >= n || y >= n)
            return SandboxResponse::raw(404, "no such tile", "text/plain");
        QByteArray png;
        // The buffer writes into png through the pointer, so the byte array has to exist before it
        // and outlive it.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sandboxTile(z, x, y).save(&buffer, "PNG");
        // Lets clients keep a tile for 86400 seconds, which is one day.
        return SandboxResponse::raw(200, png, "image/png").withHeader("Cache-Control", "max-age=86400");
    });

    server.route("GET", QStringLiteral("//map/reverse"), [](const SandboxRequest &request) {
        if (!keyAccepted(request))
            return refused();
        // A failed conversion returns 0, which is also a valid coordinate, so only these flags
        // tell missing or malformed input from a real zero.
        bool okLat = false, okLng = false;
        const double lat = request.queryValue(QStringLiteral("lat")).toDouble(&okLat);
        const double lng = request.queryValue(QStringLiteral("lon")).toDouble(&okLng);
        if (!okLat || !okLng)
            return SandboxResponse::json(400, {{"message", "lat and lon are required"}});
        const Place *nearest = nullptr;
        // Larger than any distance on earth, so the first comparison with a real distance
        // succeeds. The strict comparison keeps the earlier entry on a tie.
        double best = 1e18;
        for (const Place &place : kGazetteer) {
            const double d = distanceKm(lat, lng, place.lat, place.lng);
            if (d < best) {
                best = d;
                nearest = &place;
            }
        }
        // Further than 150 km from all listed places the answer is still 200, with empty
        // addresses, so callers must test the text and not the status. The null test covers input
        // such as "nan", which converts to a number but never compares as smaller.
        if (!nearest || best > 150)
            return SandboxResponse::json(200, {{"address", ""}, {"postal_address", ""}, {"address_compact", ""}});
        // Mixes both coordinates, rounded to four decimals (about 11 metres of latitude), so the
        // same point always gets the same address. The unsigned product wraps around, which is
        // well defined, and the absolute values keep the conversion from meeting negative numbers.
        const quint32 h = quint32(std::llround(std::abs(lat) * 1e4)) * 2654435761u ^ quint32(std::llround(std::abs(lng) * 1e4));
        const std::string street = kStreets[h % (sizeof(kStreets) / sizeof(*kStreets))];
        // Dividing by different numbers before the remainder makes alley and plaque vary
        // separately, from 1 to 40 and from 1 to 180. For 35.6892, 51.389 the hash is 1655764542,
        // giving street index 6, alley 32 and plaque 124.
        const int alley = int(h / 7 % 40) + 1;
        const int plaque = int(h / 13 % 180) + 1;
        const std::string city = nearest->city, district = nearest->district, province = nearest->province;
        const std::string compact = city + "، " + district + "، خیابان " + street + "، کوچه " + persianNumber(alley);
        const std::string full = "استان " + province + "، " + compact + "، پلاک " + persianNumber(plaque);
        char postal[16];
        std::snprintf(postal, sizeof postal, "%010u", 1000000000u + h % 8999999999u);
        // The plaque is in Persian digits inside the address but in Latin digits in its own field.
        // The geometry repeats the requested point, not the place found, with longitude first as
        // GeoJSON has it.
        return SandboxResponse::json(200, {{"address", full},
                                           {"postal_address", full},
                                           {"address_compact", compact},
                                           {"last", street},
                                           {"name", district},
                                           {"city", city},
                                           {"province", province},
                                           {"plaque", std::to_string(plaque)},
                                           {"postal_code", std::string(postal).substr(0, 10)},
                                           {"geom", {{"type", "Point"}, {"coordinates", {lng, lat}}}}});
    });

    server.route("POST", QStringLiteral("//map/search"), [](const SandboxRequest &request) {
        if (!keyAccepted(request))
            return refused();
        const SandboxJson body = request.json();
        // The type is tested before the value is read as a string, because that conversion throws
        // on another type.
        if (!body.is_object() || !body.contains("text") || !body["text"].is_string())
            return SandboxResponse::json(400, {{"message", "text is required"}});
        const QString text = fold(QString::fromStdString(body["text"].get<std::string>()).trimmed());
        // Without a position, distances are measured from the coordinates of the Tehran entry.
        const double nearLat = body.value("lat", 35.6892), nearLng = body.value("lon", 51.389);
        struct Hit {
            const Place *place;
            double distance;
            bool prefix;
        };
        std::vector<Hit> hits;
        for (const Place &place : kGazetteer) {
            const QString title = fold(QString::fromUtf8(place.title));
            const QString city = fold(QString::fromUtf8(place.city));
            // The text may occur anywhere in a title but only at the start of a city, so searching
            // for Tehran also finds its squares and neighbourhoods. Empty text is excluded
            // explicitly, since it would match each entry.
            if (text.isEmpty() || (!title.contains(text) && !city.startsWith(text)))
                continue;
            hits.push_back({&place, distanceKm(nearLat, nearLng, place.lat, place.lng), title.startsWith(text)});
        }
        // Titles that begin with the text come first, and distance decides within each group: a
        // search for Tehran made near Tajrish still lists the city before the nearer
        // neighbourhood. Equal entries keep the order of the place list.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
            return a.prefix != b.prefix ? a.prefix : a.distance < b.distance;
        });
        SandboxJson value = SandboxJson::array();
        for (const Hit &hit : hits) {
            // The limit is applied after sorting, so the ten that remain are the best matches and
            // not the first ones listed.
            if (value.size() == 10)
                break;
            const Place &p = *hit.place;
            value.push_back({{"title", p.title},
                             {"address", std::string(p.district) + "، استان " + p.province},
                             {"province", p.province},
                             {"city", p.city},
                             {"type", "locality"},
                             {"geom", {{"type", "Point"}, {"coordinates", {p.lng, p.lat}}}}});
        }
        // The count is the number of results sent, at most 10, not the number of places that
        // matched.
        return SandboxResponse::json(200, {{"odata.count", value.size()}, {"value", value}});
    });
}
// The only use of the static install function in this file; the map routes would not be set up
// without it.
SANDBOX_ROUTES(installMapRoutes)
