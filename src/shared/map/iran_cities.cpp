/*
 * Finds a starting point on the map from a city or province name. A fixed table pairs each
 * province with its capital and the capital's coordinates. The first lookup turns it into two
 * hashes, province to capital and capital to point, which are then only read. Names from callers
 * pass through key() so that spelling variants meet the stored form, and a province needs both
 * hashes in turn.
 */
#include "shared/map/iran_cities.h"

#include <QHash>

namespace {
// Both names must already be in key() form, because tables() inserts them unchanged; a space or an
// alef with madda here would make the row unreachable.
struct Row {
    const char16_t *province;
    const char16_t *capital;
    double lat;
    double lng;
};

// Keys in the form key() gives.
constexpr Row kRows[] = {
    {u"تهران", u"تهران", 35.6892, 51.389},
    {u"خراسانرضوی", u"مشهد", 36.2605, 59.6168},
    {u"اصفهان", u"اصفهان", 32.6546, 51.668},
    {u"البرز", u"کرج", 35.84, 50.9391},
    {u"فارس", u"شیراز", 29.5918, 52.5837},
    {u"اذربایجانشرقی", u"تبریز", 38.0962, 46.2738},
    {u"قم", u"قم", 34.6399, 50.8759},
    {u"خوزستان", u"اهواز", 31.3183, 48.6706},
    {u"کرمانشاه", u"کرمانشاه", 34.3142, 47.065},
    {u"اذربایجانغربی", u"ارومیه", 37.5527, 45.0761},
    {u"گیلان", u"رشت", 37.2808, 49.5832},
    {u"سیستانوبلوچستان", u"زاهدان", 29.4963, 60.8629},
    {u"کرمان", u"کرمان", 30.2839, 57.0834},
    {u"همدان", u"همدان", 34.7983, 48.5148},
    {u"یزد", u"یزد", 31.8974, 54.3569},
    {u"اردبیل", u"اردبیل", 38.2498, 48.2933},
    {u"هرمزگان", u"بندرعباس", 27.1832, 56.2666},
    {u"مرکزی", u"اراک", 34.0917, 49.6892},
    {u"زنجان", u"زنجان", 36.6736, 48.4787},
    {u"کردستان", u"سنندج", 35.3219, 46.9862},
    {u"قزوین", u"قزوین", 36.2797, 50.0049},
    {u"لرستان", u"خرماباد", 33.4878, 48.3558},
    {u"گلستان", u"گرگان", 36.8456, 54.4393},
    {u"مازندران", u"ساری", 36.5633, 53.0601},
    {u"خراسانشمالی", u"بجنورد", 37.475, 57.329},
    {u"خراسانجنوبی", u"بیرجند", 32.8663, 59.2211},
    {u"سمنان", u"سمنان", 35.5729, 53.3971},
    {u"ایلام", u"ایلام", 33.6374, 46.4227},
    {u"کهگیلویهوبویراحمد", u"یاسوج", 30.6682, 51.588},
    {u"چهارمحالوبختیاری", u"شهرکرد", 32.3256, 50.8644},
    {u"بوشهر", u"بوشهر", 28.9234, 50.8203},
};

struct Tables {
    QHash<QString, QString> capitalOf;  // province → capital
    QHash<QString, GeoPoint> pointOf;   // capital → point
};

// Built once on first use and kept until the program ends, so the returned reference stays valid.
const Tables &tables()
{
    static const Tables t = [] {
        Tables out;
        for (const Row &row : kRows) {
            const QString province = QString::fromUtf16(row.province);
            const QString capital = QString::fromUtf16(row.capital);
            out.capitalOf.insert(province, capital);
            out.pointOf.insert(capital, GeoPoint{row.lat, row.lng});
        }
        return out;
    }();
    return t;
}
} // namespace

// For example "خراسان رضوی" becomes "خراسانرضوی". Spaces inside the name go too; the final trim
// only catches other white space at the ends, such as tabs.
QString IranCities::key(const QString &name)
{
    QString k = name;
    k.remove(QChar(0x200C));
    k.remove(QChar(0x0020));
    k.replace(QChar(0x064A), QChar(0x06CC));
    k.replace(QChar(0x0643), QChar(0x06A9));
    k.replace(QChar(0x0622), QChar(0x0627));
    return k.trimmed();
}

std::optional<GeoPoint> IranCities::lookup(const std::optional<QString> &city, const std::optional<QString> &province)
{
    const Tables &t = tables();
    // A city that is no capital is not a failure: it falls through to the province. "کاشان" with
    // "اصفهان" gives 32.6546, 51.668, while a capital wins whatever the province says.
    if (city && !city->trimmed().isEmpty()) {
        const auto hit = t.pointOf.constFind(key(*city));
        if (hit != t.pointOf.constEnd())
            return *hit;
    }
    if (!province || province->trimmed().isEmpty())
        return std::nullopt;
    const auto capital = t.capitalOf.constFind(key(*province));
    if (capital == t.capitalOf.constEnd())
        return std::nullopt;
    const auto point = t.pointOf.constFind(*capital);
    if (point == t.pointOf.constEnd())
        return std::nullopt;
    return *point;
}
