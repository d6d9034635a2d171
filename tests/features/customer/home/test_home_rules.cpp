/*
 * Checks the rules that shape the home page without opening a screen: section titles, shelf links,
 * the places of the sponsored row and the hero, and where a banner leads. Most cases start as
 * small JSON texts, are read by the same fromJson functions as the models, go through HomeRules
 * and are compared as plain strings or lists. The banner cases run on through LinkOpener into a
 * fake launcher, so both in-app moves and outside addresses can be observed. The tests share no
 * state beyond the helper functions at the top.
 */
#include "kelvaro_test.h"

#include "fake_platform.h"
#include "core/widgets/link_opener.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/home/home_feed.h"
#include "features/customer/home/home_rules.h"

namespace {
JsonValue json(const char *text)
{
    return JsonValue::parse(text);
}
HomeSection sectionOf(const char *text)
{
    return HomeSection::fromJson(json(text));
}
// Reduces sections to their wire names in order, so that a whole arrangement is compared at once
// and a failure names the types.
QStringList typesOf(const QList<HomeSection> &sections)
{
    QStringList out;
    for (const HomeSection &s : sections)
        out.append(HomeSectionTypes::wireName(s.type));
    return out;
}
// Product id 9 is a marker: sponsoredMerge() uses it to tell this section from the sponsored one
// already in the content.
SponsoredRow sponsoredRow(const QString &before)
{
    return SponsoredRow{sectionOf(R"({"type":"sponsored","products":[{"id":9,"name":"x","slug":"x"}]})"), before};
}
} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row.
// Renaming one of a pair without the other cuts the test off from its rows.
class HomeRulesTest : public QObject {
    Q_OBJECT
private slots:
    void displayTitle_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("title");
        // The key "featured" has a title of its own, as the next row shows, so this row proves
        // which of the two is preferred.
        QTest::newRow("own title wins over key") << R"({"type":"shelf","key":"featured","title":"برگزیده"})" << "برگزیده";
        QTest::newRow("featured key") << R"({"type":"shelf","key":"featured"})" << "پیشنهاد کلوارو";
        QTest::newRow("discounted key") << R"({"type":"shelf","key":"discounted"})" << "تخفیف‌های داغ";
        QTest::newRow("newest key") << R"({"type":"shelf","key":"newest"})" << "جدیدترین‌ها";
        QTest::newRow("best selling key") << R"({"type":"shelf","key":"best_selling"})" << "پرفروش‌ترین‌ها";
        QTest::newRow("plain shelf") << R"({"type":"shelf"})" << "محصولات";
        QTest::newRow("flash sale named") << R"({"type":"flash_sale","promotion":{"name":"جمعه"}})" << "جمعه";
        // An empty promotion name falls back to the general title, unlike the empty category name
        // in the next row.
        QTest::newRow("flash sale unnamed") << R"({"type":"flash_sale","promotion":{"name":""}})" << "فروش ویژه";
        // A category that is present keeps its name even when empty; only a missing category, as
        // in the following row, gives the general title.
        QTest::newRow("category row, empty name") << R"({"type":"category_row","category":{"name":""}})" << "";
        QTest::newRow("category row without category") << R"({"type":"category_row"})" << "محصولات";
        QTest::newRow("brands") << R"({"type":"brands"})" << "برندهای محبوب";
        QTest::newRow("sellers") << R"({"type":"sellers"})" << "فروشندگان برتر";
        QTest::newRow("posts") << R"({"type":"posts"})" << "مجله کلوارو";
        QTest::newRow("sponsored") << R"({"type":"sponsored"})" << "پیشنهادهای ویژه";
    }
    void displayTitle()
    {
        QFETCH(QString, section);
        QFETCH(QString, title);
        QCOMPARE(HomeRules::displayTitle(HomeSection::fromJson(JsonValue::parse(section.toStdString()))), title);
    }

    void shelfRoute_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::newRow("discounted") << "discounted" << "/c/products?off=1&sort=newest";
        QTest::newRow("best selling") << "best_selling" << "/c/products?sort=best_selling";
        // "featured" is not a sort order in the route: the shelf links to the top rated products.
        QTest::newRow("featured") << "featured" << "/c/products?sort=top_rated";
        QTest::newRow("newest has no path of its own") << "newest" << "/c/products?sort=newest";
        QTest::newRow("no key") << "" << "/c/products?sort=newest";
    }
    void shelfRoute()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        HomeSection s;
        s.type = HomeSectionType::shelf;
        // The row with an empty key leaves the field unset, so it tests a section without a key
        // and not one whose key is an empty string.
        if (!key.isEmpty())
            s.key = key;
        QCOMPARE(HomeRules::shelfRoute(s), path);
    }

    void sponsoredMerge_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("types");
        // The result has the same order of types as the input, because the dropped section also
        // stood before the first brands strip. Types alone cannot show the exchange, which is why
        // the test also looks at the product id.
        QTest::newRow("before the first brands strip")
            << "brands" << QStringList{"hero", "shelf", "sponsored", "brands", "shelf", "brands"};
        // No section of type "posts" exists to stand before, so the row goes to the end; the
        // content's own sponsored section still leaves the third place.
        QTest::newRow("posts absent: last")
            << "posts" << QStringList{"hero", "shelf", "brands", "shelf", "brands", "sponsored"};
    }
    void sponsoredMerge()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, types);
        QList<HomeSection> sections;
        // These sections have no products, so a sponsored one kept from here would give id 0 or
        // another default, not 9.
        for (const char *t : {"hero", "shelf", "sponsored", "brands", "shelf", "brands"}) {
            HomeSection s;
            s.type = HomeSectionTypes::parse(QLatin1String(t));
            sections.append(s);
        }
        const QList<HomeSection> merged = HomeRules::withSponsored(sections, sponsoredRow(before));
        QCOMPARE(typesOf(merged), types);
        // The row's own section is the one placed (the content's sponsored one dropped).
        for (const HomeSection &s : merged)
            if (s.type == HomeSectionType::sponsored)
                QCOMPARE(s.products.value(0).id, 9);
        // Without a row, nothing is moved or dropped: the content's own sponsored section stays
        // third.
        QCOMPARE(typesOf(HomeRules::withSponsored(sections, std::nullopt)), typesOf(sections));
    }

    void heroFallback()
    {
        QList<HomeSection> plain{sectionOf(R"({"type":"shelf"})")};
        // With neither a hero nor a fallback, the fallback is put first. The extra parentheses are
        // needed because the preprocessor would split the macro's arguments at the comma inside
        // the braces.
        QCOMPARE(typesOf(HomeRules::withHero(plain)), (QStringList{"hero_fallback", "shelf"}));
        QList<HomeSection> withFallback{sectionOf(R"({"type":"shelf"})"), sectionOf(R"({"type":"hero_fallback"})")};
        // A fallback anywhere in the list is enough: here it stands second, and is neither moved
        // to the front nor added again.
        QCOMPARE(typesOf(HomeRules::withHero(withFallback)), (QStringList{"shelf", "hero_fallback"}));
        QList<HomeSection> withCarousel{sectionOf(R"({"type":"hero"})"), sectionOf(R"({"type":"shelf"})")};
        QCOMPARE(typesOf(HomeRules::withHero(withCarousel)), (QStringList{"hero", "shelf"}));
    }

    void sponsoredAnswer_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("before");
        const char *products = R"("products":[{"id":1,"name":"a","slug":"a"}])";
        QTest::newRow("sponsored with products") << QString(R"({"type":"sponsored",%1})").arg(products) << R"({"before":"brands"})" << true << "brands";
        // An answer without "before" is still used and takes "posts" as its place.
        QTest::newRow("no before: posts") << QString(R"({"type":"sponsored",%1})").arg(products) << "{}" << true << "posts";
        QTest::newRow("other type") << QString(R"({"type":"shelf",%1})").arg(products) << "{}" << false << "";
        QTest::newRow("no products") << R"({"type":"sponsored","products":[]})" << "{}" << false << "";
        // An array where an object is expected must give no row, without an error.
        QTest::newRow("data not an object") << "[1,2]" << "{}" << false << "";
    }
    void sponsoredAnswer()
    {
        QFETCH(QString, data);
        QFETCH(QString, meta);
        QFETCH(bool, used);
        QFETCH(QString, before);
        const auto row = HomeRules::sponsoredFrom(JsonValue::parse(data.toStdString()), JsonValue::parse(meta.toStdString()));
        QCOMPARE(row.has_value(), used);
        // Rejected answers have no row to read, so the empty "before" in their table rows is only
        // a filler.
        if (row)
            QCOMPARE(row->before, before);
    }

    // "pushed" is a location inside the app and "outside" an address for the system to open; an
    // empty column means that this must not happen.
    void bannerLinks_data()
    {
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("outside");
        QTest::newRow("category with slug") << R"({"target":{"type":"category","slug":"mobile"}})" << "/c/category/mobile" << "";
        QTest::newRow("category without slug") << R"({"target":{"type":"category"}})" << "/c/categories" << "";
        QTest::newRow("offers") << R"({"target":{"type":"offers","slug":"yalda"}})" << "/c/offers/yalda" << "";
        // An unknown target type does not end the search: the banner's url is tried next, and a
        // path within the app is pushed, not launched.
        QTest::newRow("unknown type, in-app url") << R"({"target":{"type":"x"},"url":"/c/products?sort=newest"})" << "/c/products?sort=newest" << "";
        QTest::newRow("outside https") << R"({"url":"https://example.org/sale"})" << "" << "https://example.org/sale";
        QTest::newRow("outside ftp is not opened") << R"({"url":"ftp://example.org/file"})" << "" << "";
        // The raw string needs the delimiter x, because the text contains a closing parenthesis
        // followed by a quote, which would end a plain one early.
        QTest::newRow("javascript is not opened") << R"x({"url":"javascript:alert(1)"})x" << "" << "";
        QTest::newRow("no target, no url") << R"({"title":"t"})" << "" << "";
    }
    void bannerLinks()
    {
        QFETCH(QString, banner);
        QFETCH(QString, pushed);
        QFETCH(QString, outside);
        FakeUrlLauncherService launcher;
        LinkOpener opener(&launcher, QUrl(QStringLiteral("https://zendavo.ir")));
        QStringList pushes;
        // Records each location instead of navigating, so the order and number of moves can be
        // compared.
        opener.setPush([&](const QString &location) { pushes.append(location); });
        const QVariantMap map = CatalogVariants::banner(PromoBanner::fromJson(JsonValue::parse(banner.toStdString())));
        BannerLinks::open(&opener, map);
        // Both lists are compared whole, so a banner that opened twice, or both inside and
        // outside, would fail as well.
        QCOMPARE(pushes, pushed.isEmpty() ? QStringList() : QStringList{pushed});
        QCOMPARE(launcher.launched, outside.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(outside)});
    }
};

KELVARO_TEST(HomeRulesTest)
#include "test_home_rules.moc"
