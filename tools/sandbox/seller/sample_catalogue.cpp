// The sample shop's catalogue: own products in every status (published, pending,
// draft, rejected with a reason, archived) and of every kind (simple, variable by
// colour, digital with a file), two offers on items of the sample catalogue, a media
// library, past imports and brand authorisation requests; and the editor's options.
#include "sandbox_catalogue.h"

#include "../catalog/sample_catalog.h"
#include "../sandbox_text.h"
#include "sandbox_seller.h"

#include <QDateTime>
#include <algorithm>

namespace {
using SandboxText::s;

// The sample's ten records, offers included, stay below it, so plan() does not report that shop as
// full.
constexpr int kCataloguePlanLimit = 25;

// Counting back from the present keeps the sample's ages the same on whatever day the server runs.
std::string catalogueIsoAgo(qint64 days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate).toStdString();
}

int catalogueCategoryId(SampleCatalog &catalog, const char *slug)
{
    const SampleCategory *c = catalog.categoryBySlug(QString::fromUtf8(slug));
    return c ? c->id : 0;
}

QString catalogueValueName(SampleCatalog &catalog, int valueId)
{
    const SampleAttributeValue *v = catalog.attributeValue(valueId);
    return v ? v->value : QString();
}

// Builds one stored variant of an own product. The order of valueIds decides the order of the
// names in the label. Prices are in toman, and a compareToman of 0 means no former price and is
// stored as null.
SandboxJson catalogueVariant(SampleCatalog &catalog, qint64 id, const QList<int> &valueIds, const char *sku,
                             qint64 priceToman, qint64 compareToman, int stock, bool isDefault)
{
    QStringList names;
    SandboxJson values = SandboxJson::array();
    for (int v : valueIds) {
        values.push_back(v);
        names << catalogueValueName(catalog, v);
    }
    return {{"id", id},
            {"attribute_value_ids", values},
            {"label", s(names.join(QStringLiteral(" / ")))},
            {"sku", sku},
            {"barcode", nullptr},
            {"price_toman", priceToman},
            {"compare_price_toman", compareToman > 0 ? SandboxJson(compareToman) : SandboxJson(nullptr)},
            {"cost_toman", nullptr},
            {"stock", stock},
            {"reserved", 0},
            {"is_active", true},
            {"is_default", isDefault},
            {"track_stock", true}};
}

// The picture is asked for under the key catalogId-picture, so 15 and 0 give 15-0, the form
// listRow uses for offers too. Type, dimensions and the ready state are fixed here; the caller
// changes them afterwards where an entry differs.
SandboxJson catalogueMedia(SampleCatalog &catalog, qint64 id, int catalogId, const char *name, qint64 size, int days,
                           int picture = 0)
{
    return {{"id", id},
            {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-%2").arg(catalogId).arg(picture))},
            {"name", name},
            {"alt", nullptr},
            {"mime", "image/jpeg"},
            {"size", size},
            {"width", 1200},
            {"height", 1200},
            {"status", "ready"},
            {"created_at", catalogueIsoAgo(days)}};
}

// An own product with the fields every record has; the caller sets the rest.
SandboxJson catalogueOwn(qint64 id, const char *name, const char *type, int categoryId, int brandId, const char *status,
                         int days)
{
    // Price and stock start as null because a variable product keeps them in its variants;
    // catalogueSimple fills them for the others. A brandId of 0 is stored as null, meaning no
    // brand.
    return {{"id", id},
            {"name", name},
            {"name_en", nullptr},
            {"type", type},
            {"category_id", categoryId},
            {"category_ids", SandboxJson::array()},
            {"brand_id", brandId > 0 ? SandboxJson(brandId) : SandboxJson(nullptr)},
            {"tag_ids", SandboxJson::array()},
            {"summary", nullptr},
            {"highlights", SandboxJson::array()},
            {"description_html", ""},
            {"sku", nullptr},
            {"barcode", nullptr},
            {"price_toman", nullptr},
            {"compare_price_toman", nullptr},
            {"cost_toman", nullptr},
            {"stock", nullptr},
            {"reserved", 0},
            {"is_digital", false},
            {"variant_attributes", SandboxJson::array()},
            {"variants", SandboxJson::array()},
            {"gallery", SandboxJson::array()},
            {"specs", SandboxJson::array()},
            {"attribute_values", SandboxJson::array()},
            {"box_contents", SandboxJson::array()},
            {"weight", nullptr},
            {"min_qty", 1},
            {"max_qty", nullptr},
            {"preparation_days", 1},
            {"warranty", ""},
            {"status", status},
            {"allow_reviews", true},
            {"is_offer", false},
            {"created_at", catalogueIsoAgo(days)}};
}

void catalogueSimple(SandboxJson &p, const char *sku, qint64 priceToman, qint64 compareToman, int stock)
{
    p["sku"] = sku;
    p["price_toman"] = priceToman;
    p["compare_price_toman"] = compareToman > 0 ? SandboxJson(compareToman) : SandboxJson(nullptr);
    p["stock"] = stock;
}

// An offer of the shop on a catalogue item: every variant of the item, priced near
// the catalogue's own price, with stock in each warehouse.
SandboxJson catalogueOffer(SampleCatalog &catalog, qint64 id, qint64 &nextVariant, int masterId, const char *status,
                           int days)
{
    const SampleProduct *master = catalog.product(masterId);
    SandboxJson variants = SandboxJson::array();
    int n = 0;
    for (const SampleVariant &v : master->variants) {
        const SampleOffer *best = catalog.bestOffer(*master, v.id);
        // The catalogue's price is in rials: dividing by ten gives toman, the division and
        // multiplication by 1000 cut it down to whole thousands, and 10000 comes off. So 12345670
        // rials become 1234567, then 1234000 and at last 1224000 toman. A variant without an offer
        // gets 1000000.
        const qint64 toman = best ? best->price / 10 / 1000 * 1000 - 10000 : 1000000;
        // The counter belongs to the caller and goes on from the last variant of the own products,
        // so the sample's variants do not share numbers. The stock differs by position: the first
        // variant has 3 and 0 in the two warehouses, the second 4 and 1, the third 5 and 0.
        variants.push_back({{"master_variant_id", v.id},
                            {"offer_variant_id", ++nextVariant},
                            {"is_active", true},
                            {"price_toman", toman},
                            {"compare_price_toman", nullptr},
                            {"stock_by_warehouse", {{"1", 3 + n}, {"2", n % 2}}},
                            {"reserved", 0}});
        ++n;
    }
    return {{"id", id},
            {"is_offer", true},
            {"master_id", masterId},
            {"status", status},
            {"is_active", true},
            {"preparation_days", 2},
            {"warranty", "گارانتی ۱۸ ماهه نیک‌نام"},
            {"warehouse_id", 1},
            {"variants", variants},
            {"created_at", catalogueIsoAgo(days)}};
}

// Describes an import that has ended: the processed rows equal the total. The number of errors is
// not passed in but counted from the report, so the two agree; each report row needs a status for
// this.
SandboxJson catalogueImport(qint64 id, const char *type, const char *status, const char *file, int total, int created,
                            int updated, SandboxJson report, int days)
{
    int errors = 0;
    for (const auto &row : report)
        errors += row["status"] == "error" ? 1 : 0;
    return {{"id", id},
            {"type", type},
            {"type_label", std::string(type) == "csv" ? "فایل CSV" : "تصاویر"},
            {"status", status},
            {"original_name", file},
            {"total_rows", total},
            {"processed_rows", total},
            {"created_count", created},
            {"updated_count", updated},
            {"error_count", errors},
            {"message", nullptr},
            {"finished_at", catalogueIsoAgo(days)},
            {"created_at", catalogueIsoAgo(days)},
            {"report", report}};
}

// Builds the whole stored shop of the sample owner, called by of() when that owner has no entry
// yet. Products, media, imports and requests get fixed ids from 7001 to 9205, below the next_id of
// 10000 written at the end, so ids from nextId cannot repeat one of them.
SandboxJson catalogueSample(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    const int headphones = catalogueCategoryId(catalog, "headphones");
    const int phones = catalogueCategoryId(catalog, "mobile-phones");
    const int watches = catalogueCategoryId(catalog, "smart-watches");
    const int speakers = catalogueCategoryId(catalog, "speakers");
    const int audioBooks = catalogueCategoryId(catalog, "audio-books");

    SandboxJson products = SandboxJson::array();
    // Each variant takes the next number after this one. The headset gets 8001, the phone covers
    // 8002 to 8004, the watch 8010 and 8011, and the offers go on from 8012; a product added in
    // between moves all later numbers.
    qint64 variantId = 8000;

    SandboxJson headset = catalogueOwn(7001, "هدفون بی‌سیم نیک‌نام مدل NX20", "simple", headphones, 2, "published", 40);
    catalogueSimple(headset, "NIK-NX20", 1890000, 2150000, 14);
    // The variants array of a simple product stays empty, so the id of its one sellable unit
    // stands on the record, where listRow picks it up.
    headset["variant_id"] = ++variantId;
    headset["tag_ids"] = {1, 2};
    headset["summary"] = "هدفون بی‌سیم با ۳۰ ساعت شارژدهی و حذف نویز";
    headset["gallery"] = SandboxJson::array({{{"media_id", 9001}, {"is_cover", true}, {"alt", nullptr}}});
    headset["url"] = "https://zendavo.ir/product/nikname-nx20-7001";
    headset["slug"] = "nikname-nx20";
    headset["attribute_values"] = SandboxJson::array({{{"attribute_id", 9}, {"attribute_value_id", 902}, {"value_text", nullptr}}});
    products.push_back(headset);

    SandboxJson cover = catalogueOwn(7002, "قاب سیلیکونی گوشی نیک‌نام مدل S15", "variable", phones, 0, "published", 35);
    // Braced lists are evaluated from left to right, so the ids rise in the order written. Black
    // is the default and gives the list its price, 2450000 rials; red is sold out and costs more,
    // so the row shows a range up to 2650000 and a total stock of 12 + 7 + 0 = 19.
    cover["variants"] = SandboxJson::array({catalogueVariant(catalog, ++variantId, {101}, "NIK-S15-BK", 245000, 0, 12, true),
                                            catalogueVariant(catalog, ++variantId, {104}, "NIK-S15-BL", 245000, 0, 7, false),
                                            catalogueVariant(catalog, ++variantId, {105}, "NIK-S15-RD", 265000, 290000, 0, false)});
    cover["variant_attributes"] = SandboxJson::array({{{"attribute_id", 1}, {"value_ids", {101, 104, 105}}}});
    cover["gallery"] = SandboxJson::array({{{"media_id", 9002}, {"is_cover", true}, {"alt", nullptr}, {"attribute_value_id", 101}},
                                           {{"media_id", 9007}, {"is_cover", false}, {"alt", nullptr}, {"attribute_value_id", 104}}});
    // Attributes 2 and 9 are answered with the id of a value, 10 with free text because its list
    // of values is empty. These are the three attributes that catalogueRequiredBySlug mentions.
    cover["attribute_values"] = SandboxJson::array({{{"attribute_id", 2}, {"attribute_value_id", 202}, {"value_text", nullptr}},
                                                    {{"attribute_id", 9}, {"attribute_value_id", 902}, {"value_text", nullptr}},
                                                    {{"attribute_id", 10}, {"attribute_value_id", nullptr}, {"value_text", "28"}}});
    products.push_back(cover);

    SandboxJson bank = catalogueOwn(7003, "پاوربانک ۲۰۰۰۰ میلی‌آمپر نیک‌نام", "simple", speakers, 8, "pending", 3);
    catalogueSimple(bank, "NIK-PB20", 1290000, 0, 25);
    bank["variant_id"] = ++variantId;
    // Under review: the shop may not change it until the review ends.
    bank["locked"] = true;
    bank["attribute_values"] = SandboxJson::array({{{"attribute_id", 9}, {"attribute_value_id", 902}, {"value_text", nullptr}}});
    products.push_back(bank);

    SandboxJson cable = catalogueOwn(7004, "کابل شارژ USB-C نیک‌نام یک متری", "simple", phones, 0, "draft", 1);
    catalogueSimple(cable, "NIK-CBL-C1", 185000, 0, 40);
    cable["variant_id"] = ++variantId;
    products.push_back(cable);

    SandboxJson glass = catalogueOwn(7005, "محافظ صفحه شیشه‌ای گوشی", "simple", phones, 0, "rejected", 12);
    catalogueSimple(glass, "NIK-GLS-01", 95000, 0, 60);
    glass["variant_id"] = ++variantId;
    glass["rejection_reason"] = "تصویر اصلی محصول واترمارک دارد؛ تصویری بدون نوشته بارگذاری کنید.";
    products.push_back(glass);

    SandboxJson holder = catalogueOwn(7006, "پایه نگهدارنده موبایل خودرو مغناطیسی", "simple", phones, 0, "archived", 90);
    catalogueSimple(holder, "NIK-HLD-M", 320000, 0, 0);
    holder["variant_id"] = ++variantId;
    products.push_back(holder);

    SandboxJson book = catalogueOwn(7007, "کتاب صوتی «عکاسی با موبایل»", "simple", audioBooks, 14, "published", 20);
    // A digital product has no stock to count: listRow leaves its total at 0 and still reports it
    // as in stock.
    catalogueSimple(book, "NIK-AB-PHOTO", 120000, 0, 0);
    book["variant_id"] = ++variantId;
    book["is_digital"] = true;
    book["preparation_days"] = 0;
    book["files"] = SandboxJson::array({{{"name", "akasi-ba-mobile.mp3"},
                                         {"path", "products/files/7007/akasi-ba-mobile.mp3"},
                                         {"size", 48234567},
                                         {"download_limit", 5}}});
    products.push_back(book);

    SandboxJson watch = catalogueOwn(7008, "ساعت هوشمند نیک‌نام مدل W8", "variable", watches, 4, "published", 28);
    watch["variants"] = SandboxJson::array({catalogueVariant(catalog, ++variantId, {101}, "NIK-W8-BK", 3450000, 3790000, 5, true),
                                            catalogueVariant(catalog, ++variantId, {103}, "NIK-W8-SL", 3550000, 0, 3, false)});
    watch["variant_attributes"] = SandboxJson::array({{{"attribute_id", 1}, {"value_ids", {101, 103}}}});
    watch["gallery"] = SandboxJson::array({{{"media_id", 9003}, {"is_cover", true}, {"alt", nullptr}}});
    watch["attribute_values"] = SandboxJson::array({{{"attribute_id", 9}, {"attribute_value_id", 901}, {"value_text", nullptr}},
                                                    {{"attribute_id", 10}, {"attribute_value_id", nullptr}, {"value_text", "52"}}});
    products.push_back(watch);

    products.push_back(catalogueOffer(catalog, 7101, variantId, 1, "published", 50));
    products.push_back(catalogueOffer(catalog, 7102, variantId, 12, "pending", 2));

    // Four of these seven pictures, 9001, 9002, 9003 and 9007, stand in the galleries above. The
    // last argument of 9007 picks another view of the catalogue item that 9002 shows.
    SandboxJson media = SandboxJson::array({catalogueMedia(catalog, 9001, 15, "nx20-front.jpg", 284113, 40),
                                            catalogueMedia(catalog, 9002, 1, "s15-black.jpg", 201552, 35),
                                            catalogueMedia(catalog, 9003, 16, "w8-black.jpg", 318004, 28),
                                            catalogueMedia(catalog, 9004, 3, "powerbank-side.jpg", 152909, 3),
                                            catalogueMedia(catalog, 9005, 12, "cable-usb-c.jpg", 96120, 1),
                                            catalogueMedia(catalog, 9006, 18, "glass-guard.jpg", 120777, 12),
                                            catalogueMedia(catalog, 9007, 1, "s15-blue.jpg", 188430, 35, 1)});
    media[5]["status"] = "processing";
    media[2]["alt"] = "ساعت هوشمند W8 مشکی";
    // More pictures, enough for a second page of the library (30 a page); none of them
    // is in a product's gallery.
    const struct {
        int catalogId;
        const char *name;
        qint64 size;
        int picture;
    } older[] = {{15, "nx20-side.jpg", 241887, 1},     {15, "nx20-box.jpg", 198240, 2},
                 {1, "s15-red.jpg", 176932, 2},        {16, "w8-strap.jpg", 264110, 1},
                 {16, "w8-box.png", 1482211, 2},       {3, "powerbank-front.jpg", 133705, 1},
                 {3, "powerbank-ports.jpg", 121044, 2}, {12, "cable-coil.jpg", 87410, 1},
                 {18, "glass-guard-box.jpg", 99306, 1}, {2, "charger-30w.jpg", 154002, 0},
                 {2, "charger-30w-plug.jpg", 139876, 1}, {4, "speaker-mini.jpg", 301554, 0},
                 {4, "speaker-mini-back.jpg", 287009, 1}, {5, "earbuds-case.jpg", 166790, 0},
                 {5, "earbuds-open.jpg", 171345, 1},   {6, "holder-car.jpg", 112873, 0},
                 {7, "stand-desk.jpg", 143998, 0},     {7, "stand-desk-folded.jpg", 139210, 1},
                 {8, "hub-usb-c.jpg", 118006, 0},      {9, "mouse-wireless.jpg", 207431, 0},
                 {9, "mouse-wireless-top.jpg", 199870, 1}, {10, "keyboard-mini.jpg", 255612, 0},
                 {11, "lamp-ring.jpg", 228903, 0},     {13, "case-s15-clear.jpg", 92117, 0},
                 {14, "bag-laptop.jpg", 312455, 0},    {14, "bag-laptop-inside.jpg", 298761, 1},
                 {17, "tripod-mini.jpg", 145280, 0},   {19, "banner-yalda.jpg", 402776, 0},
                 {20, "banner-sale.png", 2210934, 0},  {2, "logo-shop.png", 48210, 2},
                 {6, "holder-car-clip.jpg", 108664, 1}, {8, "hub-usb-c-ports.jpg", 113390, 1},
                 {11, "lamp-ring-on.jpg", 231007, 1}};
    // The 33 entries get 9008 to 9040, which with the seven above makes 40 pictures, ten of them
    // on the second page. Each is three days older than the one before, from 42 days to 138, until
    // the last two get fresh times below.
    qint64 olderId = 9008;
    int olderDays = 42;
    for (const auto &o : older) {
        SandboxJson m = catalogueMedia(catalog, olderId++, o.catalogId, o.name, o.size, olderDays, o.picture);
        olderDays += 3;
        if (QString::fromLatin1(o.name).endsWith(QLatin1String(".png")))
            m["mime"] = "image/png";
        media.push_back(m);
    }
    // Position 8 is nx20-box.jpg and 19 is speaker-mini-back.jpg. Both lines have to run before
    // the loop below, which moves two entries to the front and shifts these by two.
    media[8]["alt"] = "هدفون NX20 در جعبه";
    media[19]["alt"] = "اسپیکر کوچک از پشت، درگاه شارژ";
    // The two uploaded last stand first: still being processed, and the newest of them
    // without its dimensions yet.
    for (const char *name : {"hub-usb-c-ports.jpg", "lamp-ring-on.jpg"}) {
        auto at = std::find_if(media.begin(), media.end(), [name](const SandboxJson &m) { return m["name"] == name; });
        // The copy has to be made before the erase, which removes the element and makes the
        // iterator invalid. Both names are in the table above, so the search finds them.
        SandboxJson fresh = *at;
        media.erase(at);
        fresh["status"] = "processing";
        // The first letter tells the two apart: the hub picture is 90 minutes old, the lamp
        // picture 20.
        fresh["created_at"] = QDateTime::currentDateTimeUtc().addSecs(name[0] == 'h' ? -5400 : -1200).toString(Qt::ISODate).toStdString();
        if (name[0] == 'l') {
            fresh["width"] = nullptr;
            fresh["height"] = nullptr;
        }
        // Inserting at the front in loop order leaves the lamp picture first and the hub picture
        // second, the newest first.
        media.insert(media.begin(), fresh);
    }

    SandboxJson imports = SandboxJson::array(
        {catalogueImport(9102, "csv", "done", "price-update.csv", 3, 0, 2,
                         SandboxJson::array({{{"row", 2}, {"sku", "NIK-NX20"}, {"status", "updated"}, {"status_label", "به‌روز شد"}, {"messages", SandboxJson::array()}},
                                             {{"row", 3}, {"sku", "NIK-S15-BK"}, {"status", "updated"}, {"status_label", "به‌روز شد"}, {"messages", SandboxJson::array()}},
                                             {{"row", 4}, {"sku", "NIK-XX"}, {"status", "error"}, {"status_label", "خطا"},
                                              {"messages", {"کالایی با این کد پیدا نشد."}}}}),
                         6),
         catalogueImport(9101, "images", "failed", "photos.zip", 0, 0, 0, SandboxJson::array(), 15)});
    // catalogueImport writes a null message, so the failed import, second in the list, gets its
    // text here.
    imports[1]["message"] = "فایل فشرده خراب است.";

    // The five requests differ in state: approved and in force, rejected, pending, revoked, and
    // approved but run out 30 days ago. The status alone does not tell the first from the last;
    // is_live does. Only the pending one can be withdrawn.
    SandboxJson authorizations = SandboxJson::array(
        {{{"id", 9201},
          {"brand", {{"id", 3}, {"name", "پرتو"}, {"name_en", "Parto"}}},
          {"status", "approved"},
          {"is_live", true},
          {"expires_at", QDateTime::currentDateTimeUtc().addDays(200).toString(Qt::ISODate).toStdString()},
          {"note", "نمایندگی رسمی در تهران"},
          {"reason", nullptr},
          {"document", {{"name", "parto-dealership.pdf"}, {"is_image", false}, {"url", s(server.origin() + "/uploads/parto.pdf")}}},
          {"created_at", catalogueIsoAgo(60)},
          {"actions", {{"withdraw", false}}}},
         {{"id", 9202},
          {"brand", {{"id", 5}, {"name", "هیرا"}}},
          {"status", "rejected"},
          {"is_live", false},
          {"expires_at", nullptr},
          {"note", nullptr},
          {"reason", "مدرک ارسالی خوانا نیست."},
          {"document", {{"name", "hira.jpg"}, {"is_image", true}, {"url", nullptr}}},
          {"created_at", catalogueIsoAgo(10)},
          {"actions", {{"withdraw", false}}}},
         {{"id", 9203},
          {"brand", {{"id", 1}, {"name", "نوآوا"}, {"name_en", "Noava"}}},
          {"status", "pending"},
          {"is_live", false},
          {"expires_at", nullptr},
          {"note", "فاکتور خرید عمده از نمایندگی"},
          {"reason", nullptr},
          {"document", {{"name", "noava-invoice.jpg"}, {"is_image", true}, {"url", nullptr}}},
          {"created_at", catalogueIsoAgo(1)},
          {"actions", {{"withdraw", true}}}},
         {{"id", 9204},
          {"brand", {{"id", 1}, {"name", "نوآوا"}, {"name_en", "Noava"}}},
          {"status", "revoked"},
          {"is_live", false},
          {"expires_at", nullptr},
          {"note", nullptr},
          {"reason", "فروش خارج از شرایط نمایندگی."},
          {"document", {{"name", "noava-old.pdf"}, {"is_image", false}, {"url", "file:///tmp/noava-old.pdf"}}},
          {"created_at", catalogueIsoAgo(300)},
          {"actions", {{"withdraw", false}}}},
         {{"id", 9205},
          {"brand", {{"id", 5}, {"name", "هیرا"}}},
          {"status", "approved"},
          {"is_live", false},
          {"expires_at", QDateTime::currentDateTimeUtc().addDays(-30).toString(Qt::ISODate).toStdString()},
          {"note", nullptr},
          {"reason", nullptr},
          {"document", {{"name", ""}, {"is_image", true}, {"url", s(server.origin() + "/uploads/hira-2024.jpg")}}},
          {"created_at", catalogueIsoAgo(400)},
          {"actions", {{"withdraw", false}}}}});

    // Both counters hold the last number used and not the next free one, as they are raised before
    // a number is given out: the first new id is 10001.
    return {{"products", products},
            {"media", media},
            {"imports", imports},
            {"brand_authorizations", authorizations},
            {"next_id", 10000},
            {"variant_next", variantId}};
}

// The attributes a category requires before its products are published; a product
// needs those of its category and of every category above it.
const std::vector<std::pair<const char *, std::vector<int>>> &catalogueRequiredBySlug()
{
    // Read in two ways: requiredAttributeIds climbs through a category's parents and joins what
    // they require, while formOptions passes on the entry of each category by itself. Being
    // static, the table outlives the reference returned.
    static const std::vector<std::pair<const char *, std::vector<int>>> required = {
        {"digital", {9}}, {"mobile", {10}}, {"mobile-phones", {2}}};
    return required;
}

// Calls itself for each child, so a category without children ends with an empty array. Categories
// at depth 2, the third level as the top has depth 0, are the ones marked as selectable.
SandboxJson catalogueCategoryTree(SampleCatalog &catalog, const SampleCategory &c)
{
    SandboxJson children = SandboxJson::array();
    for (int child : c.children)
        children.push_back(catalogueCategoryTree(catalog, *catalog.category(child)));
    return {{"id", c.id}, {"name", s(c.name)}, {"depth", c.depth}, {"selectable", c.depth == 2}, {"children", children}};
}

const char *catalogueStatusColor(const std::string &status)
{
    if (status == "published")
        return "green";
    if (status == "pending")
        return "amber";
    if (status == "rejected")
        return "red";
    return "grey";
}

// Finds the image of a product's cover. The first gallery entry is the choice until one marked as
// cover replaces it, so a gallery without a mark still has a picture, and of several marked ones
// the last counts. The result is null when the gallery is no array, is empty, or names a picture
// the media list does not hold.
SandboxJson catalogueMediaImage(SandboxJson &shop, const SandboxJson &gallery)
{
    if (!gallery.is_array())
        return nullptr;
    const SandboxJson *cover = nullptr;
    for (const auto &g : gallery)
        if (!cover || g.value("is_cover", false))
            cover = &g;
    if (!cover)
        return nullptr;
    for (const auto &m : shop["media"])
        if (m["id"] == (*cover)["media_id"])
            return m["image"];
    return nullptr;
}

// A member of a record that may lack it: null then (a missing key of a const object
// must not be looked up with []).
const SandboxJson &catalogueAt(const SandboxJson &record, const char *key)
{
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const SandboxJson none;
    const auto it = record.find(key);
    return it == record.end() ? none : *it;
}

// The shop stores toman and the list gives rials: 245000 becomes 2450000. Anything but an integer
// gives null, so a missing price does not turn into zero.
SandboxJson catalogueRials(const SandboxJson &toman)
{
    return toman.is_number_integer() ? SandboxJson(toman.get<qint64>() * 10) : SandboxJson(nullptr);
}
} // namespace

namespace SandboxCatalogue {

// Gives the stored shop itself and not a copy, so changes made through the reference stay in the
// server's state. A shop is created when its owner has no entry, and an existing one is left as it
// is; an owner other than the sample one starts empty.
SandboxJson &of(SandboxServer &server, const std::string &owner)
{
    SandboxJson &all = server.state()["seller"]["catalogue"];
    if (!all.is_object())
        all = SandboxJson::object();
    if (!all.contains(owner)) {
        all[owner] = owner == SandboxSeller::sampleOwner
                         ? catalogueSample(server)
                         : SandboxJson{{"products", SandboxJson::array()}, {"media", SandboxJson::array()},
                                       {"imports", SandboxJson::array()}, {"brand_authorizations", SandboxJson::array()},
                                       {"next_id", 10000}, {"variant_next", 20000}};
    }
    return all[owner];
}

// The stored number is the last one given out, so it is raised first and written back: 10000 gives
// 10001, then 10002. The counter belongs to one shop, so two shops can give out the same id.
qint64 nextId(SandboxJson &shop)
{
    const qint64 id = shop.value("next_id", qint64(10000)) + 1;
    shop["next_id"] = id;
    return id;
}

bool brandNeedsAuthorization(int brandId)
{
    return brandId == 1 || brandId == 3 || brandId == 5;
}

// Lists the brands the shop may still ask for: those needing authorisation, less the ones with an
// approval in force or a pending request. In the sample, brand 3 is held by a live approval and
// brand 1 by a pending request, while brand 5 stays open, as one request was rejected and the
// other approval is no longer live.
SandboxJson requestableBrands(SandboxServer &server, const std::string &owner)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    const SandboxJson &held = of(server, owner)["brand_authorizations"];
    SandboxJson out = SandboxJson::array();
    for (const SampleBrand &b : catalog.brands) {
        if (!brandNeedsAuthorization(b.id))
            continue;
        bool taken = false;
        for (const auto &a : held)
            taken = taken
                    || (a["brand"]["id"] == b.id
                        && ((a["status"] == "approved" && a.value("is_live", false)) || a["status"] == "pending"));
        if (!taken)
            out.push_back({{"id", b.id}, {"name", s(b.name)}});
    }
    return out;
}

// Gives the catalogue's own attributes followed by two written out here, 9 and 10, which the
// sample's products and catalogueRequiredBySlug refer to. The list is built anew at each call.
SandboxJson attributes(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    SandboxJson attributes = SandboxJson::array();
    for (const SampleAttribute &a : catalog.attributes) {
        SandboxJson values = SandboxJson::array();
        for (const SampleAttributeValue &v : a.values)
            values.push_back({{"id", v.id}, {"value", s(v.value)}, {"color_code", v.color.isEmpty() ? SandboxJson() : SandboxJson(s(v.color))}});
        // Volume and size of a rug filter lists but build no variants.
        const bool variant = a.id != 6 && a.id != 7 && a.id != 8;
        attributes.push_back({{"id", a.id}, {"name", s(a.name)}, {"unit", nullptr}, {"is_variant", variant},
                              {"is_filterable", true}, {"values", values}});
    }
    attributes.push_back({{"id", 9},
                          {"name", "جنس بدنه"},
                          {"unit", nullptr},
                          {"is_variant", false},
                          {"is_filterable", true},
                          {"values", {{{"id", 901}, {"value", "فلز"}}, {{"id", 902}, {"value", "پلاستیک"}}, {{"id", 903}, {"value", "چرم"}}}}});
    // The empty list of values means that the answer is typed as text, as the sample does with 28
    // for the phone cover.
    attributes.push_back({{"id", 10},
                          {"name", "وزن خالص"},
                          {"unit", "گرم"},
                          {"is_variant", false},
                          {"is_filterable", false},
                          {"values", SandboxJson::array()}});
    return attributes;
}

// Searches the lists of attributes(), so the values added there by hand are found too: 902 gives
// 9. An id found nowhere gives 0.
int attributeOfValue(SandboxServer &server, qint64 valueId)
{
    for (const auto &a : attributes(server))
        for (const auto &v : a["values"])
            if (v["id"] == valueId)
                return a["id"].get<int>();
    return 0;
}

// Collects what the category and those above it require, each id once. A category the catalogue
// does not know yields an empty list.
QList<int> requiredAttributeIds(SandboxServer &server, int categoryId)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    QList<const SampleCategory *> path;
    // Climbs until a parentId of 0 and puts each category in front, so the requirements of the top
    // come first. Where mobile-phones lies under mobile and that under digital, the result is 9,
    // 10, 2.
    for (const SampleCategory *c = catalog.category(categoryId); c; c = c->parentId ? catalog.category(c->parentId) : nullptr)
        path.prepend(c);
    QList<int> out;
    for (const SampleCategory *c : path)
        for (const auto &[slug, ids] : catalogueRequiredBySlug())
            if (c->slug == QLatin1String(slug))
                for (int id : ids)
                    if (!out.contains(id))
                        out.append(id);
    return out;
}

// Puts together the choices the product editor offers. The brands still open to a request are the
// one part that depends on the owner.
SandboxJson formOptions(SandboxServer &server, const std::string &owner)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    SandboxJson categories = SandboxJson::array();
    // The loop starts from the top categories alone, as catalogueCategoryTree adds everything
    // below them.
    for (const SampleCategory &c : catalog.categories)
        if (c.depth == 0)
            categories.push_back(catalogueCategoryTree(catalog, c));
    SandboxJson brands = SandboxJson::array();
    for (const SampleBrand &b : catalog.brands) {
        SandboxJson brand = catalog.brandJson(b);
        brands.push_back({{"id", b.id},
                          {"name", brand["name"]},
                          {"name_en", brand["name_en"]},
                          {"logo", brand["logo"]},
                          {"requires_authorization", brandNeedsAuthorization(b.id)}});
    }
    // The values a gallery picture can be tied to are those of the catalogue's first attribute, so
    // the order of that list matters here.
    SandboxJson galleryValues = SandboxJson::array();
    for (const SampleAttributeValue &v : catalog.attributes.at(0).values)
        galleryValues.push_back(v.id);
    // The keys are category ids written as text, since JSON objects have no other keys. An entry
    // holds that category's own requirements; those of its parents are not merged in, as
    // requiredAttributeIds does.
    SandboxJson required = SandboxJson::object();
    for (const auto &[slug, ids] : catalogueRequiredBySlug())
        required[std::to_string(catalogueCategoryId(catalog, slug))] = ids;
    // With auto_approve off, the statuses to choose from are draft and pending. The
    // default_warehouse_id has to be one of the ids from warehouses().
    return {{"categories", categories},
            {"brands", brands},
            {"requestable_brands", requestableBrands(server, owner)},
            {"attributes", attributes(server)},
            {"gallery_value_ids", galleryValues},
            {"tags", {{{"id", 1}, {"name", "پرفروش"}}, {{"id", 2}, {"name", "ارسال رایگان"}}, {{"id", 3}, {"name", "جدید"}}, {{"id", 4}, {"name", "مناسب هدیه"}}}},
            {"warranties", {"گارانتی ۱۸ ماهه نیک‌نام", "ضمانت ۷ روزه بازگشت کالا", "بدون گارانتی"}},
            {"countries", {"ایران", "چین", "ترکیه", "کره جنوبی"}},
            {"statuses", {{{"key", "draft"}, {"label", "پیش‌نویس"}}, {{"key", "pending"}, {"label", "ارسال برای بررسی"}}}},
            {"auto_approve", false},
            {"offers_enabled", true},
            {"digital", {{"allowed", true}, {"max_upload_mb", 200}}},
            {"image", {{"max_upload_mb", 8}}},
            {"warehouses", warehouses()},
            {"default_warehouse_id", 1},
            {"limits", {{"preparation_days_max", 30}, {"gallery_max", 12}, {"variants_max", 100}}},
            {"required_attributes", required}};
}

// The ids 1 and 2 are the keys under which catalogueOffer splits its stock. detail repeats the
// name of the first, so a new name has to be set in both places.
SandboxJson warehouses()
{
    return {{{"id", 1}, {"name", "انبار مرکزی تهران"}, {"is_default", true}},
            {{"id", 2}, {"name", "انبار اصفهان"}, {"is_default", false}}};
}

// Points into the shop's own array, so the caller can change the record in place; after products
// are added or removed the pointer must not be used any more. Offers are found as well, since they
// stand in the same list. Null means that no record has the id.
SandboxJson *product(SandboxJson &shop, qint64 id)
{
    for (auto &p : shop["products"])
        if (p["id"] == id)
            return &p;
    return nullptr;
}

// Rows, details and the export take their wording from here. A status outside the five gets a word
// for unknown, so the result is never null.
const char *statusLabel(const std::string &status)
{
    if (status == "published")
        return "منتشرشده";
    if (status == "pending")
        return "در انتظار بررسی";
    if (status == "draft")
        return "پیش‌نویس";
    if (status == "rejected")
        return "ردشده";
    if (status == "archived")
        return "بایگانی";
    return "نامشخص";
}

// Completes a record in place: label, missing ids and flags, and the total. The shop changes too,
// since new variants draw on its counter. Running it again alters nothing more, because what is
// already there is kept.
void normalise(SandboxServer &server, SandboxJson &shop, SandboxJson &record)
{
    const std::string status = record.value("status", "draft");
    record["status_label"] = statusLabel(status);
    // A reason left from an earlier rejection would otherwise go on showing under the new status.
    if (status != "rejected")
        record["rejection_reason"] = nullptr;
    // Offers keep their stock per warehouse, in variants of another shape, so the rest does not
    // fit them.
    if (record.value("is_offer", false))
        return;
    (void)server;
    qint64 next = shop.value("variant_next", qint64(20000));
    qint64 total = 0;
    if (record.value("type", "simple") == "variable") {
        for (auto &v : record["variants"]) {
            // An integer id is kept, so a variant stays the same one across edits; where it is
            // missing or null, the next number is given.
            if (!v["id"].is_number_integer())
                v["id"] = ++next;
            if (!v.contains("reserved"))
                v["reserved"] = 0;
            if (!v.contains("track_stock"))
                v["track_stock"] = true;
            // Stock that is null or not tracked stays out of the sum.
            if (v["stock"].is_number_integer() && v.value("track_stock", true))
                total += v["stock"].get<qint64>();
        }
    } else {
        // Variants left from a time when the product was variable are dropped; the record carries
        // a single variant_id in their place.
        record["variants"] = SandboxJson::array();
        if (!record["variant_id"].is_number_integer())
            record["variant_id"] = ++next;
        if (record["stock"].is_number_integer())
            total = record["stock"].get<qint64>();
    }
    shop["variant_next"] = next;
    record["total_stock"] = record.value("is_digital", false) ? 0 : total;
}

// Turns a stored record into a row of the product list. Offers and own products are stored in
// different shapes; each branch brings its own to the same form of variants with prices in rials,
// and the code after them works out price, range and stock alike for both.
SandboxJson listRow(SandboxServer &server, SandboxJson &shop, const SandboxJson &record)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    const std::string status = record.value("status", "draft");
    SandboxJson row = {{"id", catalogueAt(record, "id")},
                       {"status", status},
                       {"status_label", statusLabel(status)},
                       {"status_color", catalogueStatusColor(status)},
                       {"rejection_reason", record.value("rejection_reason", SandboxJson())}};
    SandboxJson variants = SandboxJson::array();
    qint64 total = 0;
    if (record.value("is_offer", false)) {
        // If the catalogue has no such item, the row falls back to a general name and has no link
        // and no category.
        const SampleProduct *master = catalog.product(catalogueAt(record, "master_id").get<int>());
        row["type"] = "offer";
        row["kind"] = "offer";
        row["master_id"] = catalogueAt(record, "master_id");
        row["name"] = master ? s(master->name) : std::string("کالا");
        row["sku"] = nullptr;
        row["image"] = catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(catalogueAt(record, "master_id").get<int>()));
        row["is_digital"] = master && master->digital;
        if (master)
            row["category"] = {{"id", master->categoryId}, {"name", s(catalog.category(master->categoryId)->name)}};
        row["url"] = master ? SandboxJson(s(QStringLiteral("https://zendavo.ir/product/") + master->slug)) : SandboxJson();
        row["actions"] = {{"edit", false}, {"edit_offer", true}, {"delete", true}, {"duplicate", false}};
        for (const auto &v : catalogueAt(record, "variants")) {
            // Stock is kept per warehouse and shown as one sum: 4 and 1 in a sample offer's second
            // variant give 5.
            qint64 stock = 0;
            for (const auto &w : catalogueAt(v, "stock_by_warehouse"))
                stock += w.get<qint64>();
            total += stock;
            // The label is put together from the catalogue variant with the same id; without a
            // match it is null.
            QString label;
            if (master)
                for (const SampleVariant &mv : master->variants)
                    if (mv.id == catalogueAt(v, "master_variant_id").get<int>()) {
                        QStringList names;
                        for (int value : mv.values)
                            names << catalogueValueName(catalog, value);
                        label = names.join(QStringLiteral(" / "));
                    }
            variants.push_back({{"id", catalogueAt(v, "offer_variant_id")},
                                {"label", label.isEmpty() ? SandboxJson() : SandboxJson(s(label))},
                                {"sku", nullptr},
                                {"price", catalogueRials(catalogueAt(v, "price_toman"))},
                                {"compare_price", catalogueRials(catalogueAt(v, "compare_price_toman"))},
                                {"stock", stock},
                                {"track_stock", true}});
        }
    } else {
        row["type"] = "product";
        row["image"] = catalogueMediaImage(shop, record.value("gallery", SandboxJson::array()));
        row["kind"] = "own";
        row["master_id"] = nullptr;
        row["name"] = catalogueAt(record, "name");
        row["sku"] = catalogueAt(record, "sku");
        row["is_digital"] = record.value("is_digital", false);
        const SampleCategory *category = catalog.category(record.value("category_id", 0));
        row["category"] = category ? SandboxJson{{"id", category->id}, {"name", s(category->name)}} : SandboxJson();
        // A stored link is held back unless the product is published.
        row["url"] = status == "published" ? record.value("url", SandboxJson()) : SandboxJson();
        // The lock, set on the sample's power bank, takes away editing but not deleting or
        // copying.
        row["actions"] = {{"edit", !record.value("locked", false)}, {"edit_offer", false}, {"delete", true}, {"duplicate", true}};
        const bool digital = record.value("is_digital", false);
        if (record.value("type", "simple") == "variable") {
            for (const auto &v : catalogueAt(record, "variants")) {
                // A digital product overrides the variant's own flag, so its variants add nothing
                // to the total.
                const bool tracked = v.value("track_stock", true) && !digital;
                const qint64 stock = catalogueAt(v, "stock").is_number_integer() ? catalogueAt(v, "stock").get<qint64>() : 0;
                if (tracked)
                    total += stock;
                variants.push_back({{"id", catalogueAt(v, "id")},
                                    {"label", v.value("label", SandboxJson())},
                                    {"sku", v.value("sku", SandboxJson())},
                                    {"price", catalogueRials(catalogueAt(v, "price_toman"))},
                                    {"compare_price", catalogueRials(v.value("compare_price_toman", SandboxJson()))},
                                    {"stock", stock},
                                    {"track_stock", tracked}});
            }
        } else {
            const qint64 stock = catalogueAt(record, "stock").is_number_integer() ? catalogueAt(record, "stock").get<qint64>() : 0;
            if (!digital)
                total = stock;
            // A simple product is given as one variant without a label, so readers of the row meet
            // one shape for all kinds. The digital book appears with stock 0 and track_stock
            // false.
            variants.push_back({{"id", record.value("variant_id", SandboxJson())},
                                {"label", nullptr},
                                {"sku", catalogueAt(record, "sku")},
                                {"price", catalogueRials(catalogueAt(record, "price_toman"))},
                                {"compare_price", catalogueRials(catalogueAt(record, "compare_price_toman"))},
                                {"stock", stock},
                                {"track_stock", !digital}});
        }
    }
    // The list shows the default variant's price (the first when none is marked).
    const SandboxJson *shown = nullptr;
    qint64 low = 0;
    qint64 high = 0;
    int index = 0;
    // One choice is a temporary array, so the expression yields a copy, which this reference keeps
    // alive to the end of the function. A simple product has no stored variants to look at and
    // gets the empty array.
    const SandboxJson &source = record.value("is_offer", false) || record.value("type", "simple") == "variable"
                                    ? catalogueAt(record, "variants")
                                    : SandboxJson::array();
    for (const auto &v : variants) {
        // The row's variants were filled in the order of source, so the same index means the same
        // variant; the size check covers the empty source of a simple product.
        const bool isDefault = index < int(source.size()) && source[size_t(index)].value("is_default", false);
        // The pointer leads into variants, which must not grow or shrink until the prices are read
        // below. If several are marked as default, the last one counts.
        if (!shown || isDefault)
            shown = &v;
        if (catalogueAt(v, "price").is_number_integer()) {
            const qint64 p = catalogueAt(v, "price").get<qint64>();
            // Here 0 means that no price was seen yet. For the phone cover 2450000, 2450000 and
            // 2650000 leave low at 2450000 and high at 2650000; if no variant has a price, both
            // stay 0 and are given as null.
            low = low == 0 ? p : std::min(low, p);
            high = std::max(high, p);
        }
        ++index;
    }
    // A row without variants gets the price 0 and a null former price.
    row["price"] = shown ? (*shown)["price"] : SandboxJson(0);
    row["compare_price"] = shown ? (*shown)["compare_price"] : SandboxJson();
    row["min_price"] = low > 0 ? SandboxJson(low) : SandboxJson();
    row["max_price"] = high > 0 ? SandboxJson(high) : SandboxJson();
    row["total_stock"] = total;
    row["in_stock"] = row["is_digital"].get<bool>() || total > 0;
    row["variants"] = variants;
    row["variants_count"] = int(variants.size());
    return row;
}

// Gives the editor a copy of the record with labels, actions and pictures added and some internal
// fields taken away. The lock is read from the stored record, so it can still be asked for after
// it was erased from the copy.
SandboxJson detail(SandboxServer &server, SandboxJson &shop, const SandboxJson &record)
{
    SampleCatalog &catalog = SampleCatalog::of(server);
    SandboxJson out = record;
    out.erase("created_at");
    out.erase("variant_id");
    const std::string status = record.value("status", "draft");
    out["status_label"] = statusLabel(status);
    SandboxJson allowed = SandboxJson::array();
    // The status published is offered to a product that already has it, so that it can be kept on
    // saving. A draft therefore gets three choices and a published product four.
    for (const char *key : {"draft", "pending", "archived", "published"})
        if (std::string(key) != "published" || status == "published")
            allowed.push_back({{"key", key}, {"label", statusLabel(key)}});
    out["allowed_statuses"] = allowed;
    out["requires_review"] = status != "published";
    out.erase("locked");
    out["actions"] = {{"edit", !record.value("locked", false)}, {"delete", true}, {"duplicate", !record.value("is_offer", false)}};
    out["warehouse"] = {{"id", 1}, {"name", "انبار مرکزی تهران"}};
    if (!record.value("is_offer", false)) {
        SandboxJson gallery = SandboxJson::array();
        // The entry is a copy, so the image goes into the answer and not into the stored gallery.
        // An entry whose picture is not in the media list is kept without an image.
        for (auto g : record.value("gallery", SandboxJson::array())) {
            for (const auto &m : shop["media"])
                if (m["id"] == g["media_id"])
                    g["image"] = m["image"];
            gallery.push_back(g);
        }
        out["gallery"] = gallery;
        out["image"] = catalogueMediaImage(shop, gallery);
        // Taken from listRow so that the list and the editor agree, including the rule for digital
        // products.
        out["total_stock"] = listRow(server, shop, record)["total_stock"];
        // The stock the editor starts from: a save that changes the stock sends it back,
        // so that sales made meanwhile are kept.
        if (record.value("type", "simple") == "simple" && record.contains("stock") && record["stock"].is_number_integer())
            out["stock_base"] = record["stock"];
        // A variable product keeps stock on its variants, so each one with a number gets its own
        // starting value.
        if (record.value("type", "simple") == "variable")
            for (auto &v : out["variants"])
                if (v.is_object() && v.contains("stock") && v["stock"].is_number_integer())
                    v["stock_base"] = v["stock"];
    } else {
        // An offer goes by the name of its catalogue item, which has to exist here.
        out["name"] = s(catalog.product(catalogueAt(record, "master_id").get<int>())->name);
    }
    return out;
}

// Records of all statuses count, archived and rejected ones too, and the limit is reached at 25,
// not above it.
SandboxJson plan(const SandboxJson &shop)
{
    const int used = int(shop["products"].size());
    return {{"limit", kCataloguePlanLimit}, {"used", used}, {"reached", used >= kCataloguePlanLimit}};
}

// Writes the rows of listRow as a comma-separated table, so price and stock are those of the
// product list; a variable product takes one line, with the price shown there and the sum of its
// stock.
QByteArray exportCsv(SandboxServer &server, const std::string &owner)
{
    SandboxJson &shop = of(server, owner);
    // The byte order mark tells spreadsheet programs that the text is UTF-8; without it some would
    // garble the Persian words.
    QByteArray out = "\xEF\xBB\xBF";
    out += QStringLiteral("شناسه,نام,کد کالا,قیمت (تومان),موجودی,وضعیت\r\n").toUtf8();
    for (const auto &p : shop["products"]) {
        const SandboxJson row = listRow(server, shop, p);
        // Rows carry rials and the column is in toman: 18900000 becomes 1890000. A null price is
        // written as 0.
        const qint64 toman = row["price"].is_number_integer() ? row["price"].get<qint64>() / 10 : 0;
        out += QByteArray::number(p["id"].get<qint64>()) + ',';
        // Fields are not put in quotes, so a comma inside the name would start a new column; a
        // space takes its place.
        out += QByteArray::fromStdString(row["name"].get<std::string>()).replace(',', ' ') + ',';
        // Offers have a null code, which leaves the field empty but keeps its comma, so the later
        // columns stay in place.
        out += (row["sku"].is_string() ? QByteArray::fromStdString(row["sku"].get<std::string>()) : QByteArray()) + ',';
        out += QByteArray::number(toman) + ',';
        out += QByteArray::number(row["total_stock"].get<qint64>()) + ',';
        out += QByteArray(statusLabel(row["status"].get<std::string>())) + "\r\n";
    }
    return out;
}

// Gives a file to fill in for an import, with the same mark for UTF-8 as the export. The columns
// are those of the export without the id and the status, and the one example row shows a price in
// toman, written without separators.
QByteArray importTemplate()
{
    QByteArray out = "\xEF\xBB\xBF";
    out += QStringLiteral("نام,کد کالا,قیمت (تومان),موجودی\r\n"
                          "هدفون بی‌سیم نمونه,SKU-001,1250000,10\r\n")
               .toUtf8();
    return out;
}
} // namespace SandboxCatalogue
