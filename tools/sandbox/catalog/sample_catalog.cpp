/*
 * Builds a sample shop in memory and turns it into the JSON the substitute server answers with.
 * The build runs once in the constructor: taxonomy first, then products drawn from a seeded
 * generator, then promotions, which change offers of the finished products, and posts. Ids are
 * list positions plus one, so look-ups index straight into the lists and return pointers into
 * them. Listing requests go through query for filtering and sorting, facetsJson counts what such a
 * list holds, and the JSON builders share bestOffer and defaultVariant to agree on one price.
 * Votes and access tokens are the parts read from state that can change after the build.
 */
#include "sample_catalog.h"
#include "../sandbox_text.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {
// A small deterministic generator (SplitMix64): the same seed gives the same
// catalogue on every platform and run.
class Rng {
public:
    // The seed is the whole state, so two generators made from one seed give the same sequence.
    // reviewJson and questionJson rely on this to rebuild their texts on each call.
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        // The state moves by an odd constant, so it passes through all 2^64 values before it
        // repeats. Unsigned overflow wraps by definition, which the additions and multiplications
        // here depend on.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Needs hi >= lo: with hi equal to lo - 1 the divisor would be zero. range(1, 4) takes the
    // remainder by 4, 0 to 3, and adds 1.
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); } // inclusive
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is
    // at least 0 and stays below 1.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    // Uses up one number whatever the outcome, so a change of p alone leaves the later draws of
    // the sequence in place. A p of 0 is never true because unit can return 0 but nothing below
    // it.
    bool chance(double p) { return unit() < p; }
    // The list must not be empty, since range(0, -1) has no valid result. The reference points
    // into the list, so the list has to outlive its use.
    template <class T>
    const T &pick(const QList<T> &list) { return list.at(range(0, int(list.size()) - 1)); }

private:
    // Changed by each draw; adding, removing or reordering calls therefore changes the values that
    // come after them.
    quint64 m_state;
};

// Start of the product sequence and, after an XOR, of the content sequence. Another value gives
// other names, prices, stock and reviews, while product ids and the number of products stay the
// same.
constexpr quint64 kSeed = 0x5A3D7A11C0FFEEull;

// Works on its own copy of the text. ASCII digits are shifted to the block that starts at U+06F0,
// so '7' becomes U+06F7; other characters, signs included, pass through.
QString persianDigits(QString text)
{
    for (QChar &c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - '0'));
    return text;
}

// The digits come without thousands separators, and a minus sign would stay ASCII.
QString faNumber(qint64 n)
{
    return persianDigits(QString::number(n));
}

using SandboxText::s;

using SandboxText::iso;

// Rounds to the nearest multiple of step but never below one step, so no price ends up as zero.
// With a step of 10000, 1234567 becomes 1230000, and 3000, which would round to 0, becomes 10000.
qint64 roundTo(double value, qint64 step)
{
    return std::max<qint64>(step, qint64(std::llround(value / double(step))) * step);
}

// The discount as a whole percentage of the higher price: 900000 against 1200000 gives 300000 *
// 100 / 1200000 = 25.
int percentOf(qint64 price, qint64 compare)
{
    // Without a real reduction the answer is 0. The second test also keeps zero and negative
    // values out of the division below.
    if (compare <= price || compare <= 0)
        return 0;
    return int(std::lround(double(compare - price) * 100.0 / double(compare)));
}

// Reviews, questions and comments choose an author by a remainder over the size of this list, so
// adding or removing a name gives existing entries other authors.
const QStringList kUserNames = {
    QStringLiteral("سارا محمدی"), QStringLiteral("علی رضایی"),   QStringLiteral("مریم کریمی"),
    QStringLiteral("رضا حسینی"),  QStringLiteral("نگار احمدی"),  QStringLiteral("حمید موسوی"),
    QStringLiteral("زهرا جعفری"), QStringLiteral("امیر قاسمی"),  QStringLiteral("فاطمه نوری"),
    QStringLiteral("محمد صادقی"), QStringLiteral("الهام رستمی"), QStringLiteral("کاوه شریفی"),
};

// One lowest-level category together with the limits its products are drawn within. The texts are
// UTF-8 literals and have to be read with QString::fromUtf8.
struct LeafSpec {
    const char *name;
    const char *slug;
    const char *noun;
    const char *shape;
    // Ids of attributes other than colour, which has its own flag below. buildProducts reads the
    // first entry alone, so a second id would have no effect on the variants.
    QList<int> attributes;
    bool colours;
    // Bounds of the base price in toman. Offers hold ten times the toman amount, and their final
    // price can leave these bounds through the variant and seller factors.
    qint64 minToman;
    qint64 maxToman;
    bool digital;
};
// The middle level: it carries no products itself, and its count comes from the leaves below it.
struct MidSpec {
    const char *name;
    const char *slug;
    QList<LeafSpec> leaves;
};
// A top-level category. Its brand and seller ids apply to all leaves below it and must exist in
// the brands and sellers lists, because they are later used as positions without a check.
struct RootSpec {
    const char *name;
    const char *slug;
    int hue;
    // Must not be empty, as each product picks one entry.
    QList<int> brands;
    // The ids must differ from each other: buildProducts draws until it has enough different
    // sellers and would not finish if repeats made that impossible.
    QList<int> sellers;
    QList<MidSpec> mids;
};

// Attribute ids: 1 colour, 2 storage, 3 memory, 4 clothing size, 5 shoe size,
// 6 volume, 7 rug size, 8 binding.
QList<RootSpec> taxonomy()
{
    // The order decides the category ids, which are given depth first: the first root is 1, its
    // first middle category 2 and that one's leaves 3 and 4. buildContent counts on the digital
    // root being 1, so new roots belong after it. The 30 leaves listed here lead to 420 products.
    return {
        {"کالای دیجیتال", "digital", 220, {1, 2, 3, 4, 5}, {1, 2, 4, 5},
         {{"موبایل", "mobile",
           {{"گوشی موبایل", "mobile-phones", "گوشی موبایل", "phone", {2}, true, 6000000, 75000000, false},
            {"ساعت هوشمند", "smart-watches", "ساعت هوشمند", "watch", {}, true, 1500000, 18000000, false}}},
          {"لپ‌تاپ و کامپیوتر", "computers",
           {{"لپ‌تاپ", "laptops", "لپ‌تاپ", "laptop", {3}, true, 25000000, 140000000, false},
            {"مانیتور", "monitors", "مانیتور", "monitor", {}, false, 5000000, 40000000, false}}},
          {"صوتی و تصویری", "audio-video",
           {{"هدفون و هندزفری", "headphones", "هدفون", "headphone", {}, true, 600000, 15000000, false},
            {"اسپیکر", "speakers", "اسپیکر بلوتوثی", "speaker", {}, true, 800000, 12000000, false}}}}},
        {"مد و پوشاک", "fashion", 330, {6, 7, 8, 9}, {2, 4, 5, 8},
         {{"پوشاک مردانه", "men",
           {{"تی‌شرت مردانه", "men-tshirts", "تی‌شرت مردانه", "shirt", {4}, true, 350000, 1800000, false},
            {"کفش مردانه", "men-shoes", "کفش مردانه", "shoe", {5}, true, 1200000, 6500000, false}}},
          {"پوشاک زنانه", "women",
           {{"مانتو", "manteau", "مانتو", "coat", {4}, true, 900000, 5500000, false},
            {"کیف زنانه", "women-bags", "کیف زنانه", "bag", {}, true, 700000, 4800000, false}}},
          {"ساعت و اکسسوری", "accessories",
           {{"ساعت مچی", "wrist-watches", "ساعت مچی", "watch", {}, true, 900000, 25000000, false},
            {"عینک آفتابی", "sunglasses", "عینک آفتابی", "glasses", {}, true, 400000, 6000000, false}}}}},
        {"خانه و آشپزخانه", "home-kitchen", 28, {10, 11, 12, 13}, {2, 3, 5},
         {{"آشپزخانه", "kitchen",
           {{"قابلمه و تابه", "cookware", "سرویس قابلمه", "pot", {}, true, 1200000, 14000000, false},
            {"چای‌ساز و قهوه‌ساز", "tea-makers", "چای‌ساز", "kettle", {}, true, 1500000, 9000000, false}}},
          {"دکوراسیون", "decor",
           {{"گلدان", "vases", "گلدان", "vase", {}, true, 150000, 2500000, false},
            {"فرش", "rugs", "فرش ماشینی", "rug", {7}, true, 3000000, 30000000, false}}},
          {"لوازم برقی خانگی", "appliances",
           {{"جاروبرقی", "vacuum-cleaners", "جاروبرقی", "vacuum", {}, true, 4000000, 28000000, false},
            {"اتو", "irons", "اتو بخار", "iron", {}, true, 900000, 6000000, false}}}}},
        {"کتاب و لوازم تحریر", "books-stationery", 42, {14, 15, 16}, {2, 5, 6},
         {{"کتاب", "books",
           {{"رمان", "novels", "رمان", "book", {8}, false, 90000, 650000, false},
            {"کتاب صوتی", "audio-books", "کتاب صوتی", "audiobook", {}, false, 40000, 300000, true}}},
          {"لوازم تحریر", "stationery",
           {{"خودکار و روان‌نویس", "pens", "روان‌نویس", "pen", {}, true, 20000, 900000, false},
            {"دفتر و کاغذ", "notebooks", "دفتر", "notebook", {}, true, 40000, 450000, false}}}}},
        {"زیبایی و سلامت", "beauty-health", 305, {17, 18, 19}, {2, 5, 7},
         {{"آرایشی", "makeup",
           {{"رژ لب", "lipsticks", "رژ لب", "lipstick", {}, true, 150000, 1800000, false},
            {"عطر و ادکلن", "perfumes", "ادکلن", "bottle", {6}, false, 900000, 16000000, false}}},
          {"بهداشت شخصی", "personal-care",
           {{"شامپو", "shampoos", "شامپو", "bottle", {6}, false, 60000, 700000, false},
            {"مسواک برقی", "electric-toothbrushes", "مسواک برقی", "toothbrush", {}, true, 700000, 5500000, false}}}}},
        {"ورزش و سفر", "sports-travel", 145, {20, 21, 22}, {2, 5, 8},
         {{"پوشاک ورزشی", "sportswear",
           {{"کفش ورزشی", "sport-shoes", "کفش ورزشی", "shoe", {5}, true, 1500000, 9000000, false},
            {"لباس ورزشی", "sport-clothes", "ست لباس ورزشی", "shirt", {4}, true, 600000, 3500000, false}}},
          {"کوهنوردی و سفر", "outdoor",
           {{"کوله‌پشتی", "backpacks", "کوله‌پشتی", "backpack", {}, true, 700000, 7000000, false},
            {"چادر مسافرتی", "tents", "چادر مسافرتی", "tent", {}, true, 2500000, 22000000, false}}}}},
    };
}

// Book titles join two words drawn separately, so one word can come twice in a title.
const char *const kBookWords[] = {"سایه‌های", "شهر", "باران", "آخرین", "پاییز", "سفر", "دریا", "خانه",
                                  "کوچه", "ستاره", "فراموش‌شده", "روزهای", "آبی", "شب", "رویا", "کوه"};
} // namespace

// Finds the catalogue among the direct children of the server, so no separate registry is needed
// and each server has its own.
SampleCatalog &SampleCatalog::of(SandboxServer &server)
{
    if (auto *existing = server.findChild<SampleCatalog *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    // The server becomes the parent and deletes the catalogue with itself. The reference must not
    // be kept longer than the server lives.
    return *new SampleCatalog(&server);
}

// The server is both the Qt parent and the source of the origin for media addresses and of the
// sign-in state. The catalogue is filled before the constructor returns, so callers of of() find
// it complete.
SampleCatalog::SampleCatalog(SandboxServer *server)
    : QObject(server), m_server(server)
{
    build();
}

// Reads the clock once and derives all dates from that one value, so they agree with each other
// and do not drift between requests.
void SampleCatalog::build()
{
    // Dates move with the clock (a flash sale always ends in the future); every
    // other value comes from the seed. Truncated to whole minutes so that a page
    // read twice within a minute has the same body.
    const qint64 minute = 60 * 1000;
    now = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() / minute * minute, Qt::UTC);
    // The order is fixed by what each step reads: buildProducts walks the categories and looks up
    // brands and attributes, and buildContent picks finished products and lowers their prices.
    buildTaxonomy();
    buildProducts();
    buildContent();
}

// Fills the fixed lists and flattens the category tree. In each list an entry with id n must stand
// at position n - 1, because the look-ups and several direct at() calls compute the position from
// the id.
void SampleCatalog::buildTaxonomy()
{
    // A value id is its attribute's id times 100 plus a running number, and attributeValue divides
    // by 100 to get back: 203 belongs to attribute 2. That leaves room for 99 values per
    // attribute. Colour has to stay first, since buildProducts takes its palette from position 0
    // and stores colours under key 1.
    attributes = {
        {1, QStringLiteral("رنگ"), QStringLiteral("color"),
         {{101, QStringLiteral("مشکی"), QStringLiteral("#1F2937")},
          {102, QStringLiteral("سفید"), QStringLiteral("#F3F4F6")},
          {103, QStringLiteral("نقره‌ای"), QStringLiteral("#C0C7D0")},
          {104, QStringLiteral("آبی"), QStringLiteral("#2563EB")},
          {105, QStringLiteral("قرمز"), QStringLiteral("#DC2626")},
          {106, QStringLiteral("سبز"), QStringLiteral("#059669")},
          {107, QStringLiteral("طلایی"), QStringLiteral("#D4A017")},
          {108, QStringLiteral("صورتی"), QStringLiteral("#EC4899")},
          {109, QStringLiteral("سرمه‌ای"), QStringLiteral("#1E3A8A")},
          {110, QStringLiteral("قهوه‌ای"), QStringLiteral("#92400E")}}},
        {2, QStringLiteral("حافظه داخلی"), QStringLiteral("text"),
         {{201, QStringLiteral("۶۴ گیگابایت"), {}}, {202, QStringLiteral("۱۲۸ گیگابایت"), {}},
          {203, QStringLiteral("۲۵۶ گیگابایت"), {}}, {204, QStringLiteral("۵۱۲ گیگابایت"), {}}}},
        {3, QStringLiteral("حافظه رم"), QStringLiteral("text"),
         {{301, QStringLiteral("۸ گیگابایت"), {}}, {302, QStringLiteral("۱۶ گیگابایت"), {}}, {303, QStringLiteral("۳۲ گیگابایت"), {}}}},
        {4, QStringLiteral("سایز"), QStringLiteral("text"),
         {{401, QStringLiteral("S"), {}}, {402, QStringLiteral("M"), {}}, {403, QStringLiteral("L"), {}}, {404, QStringLiteral("XL"), {}}}},
        {5, QStringLiteral("سایز کفش"), QStringLiteral("text"),
         {{501, QStringLiteral("۴۰"), {}}, {502, QStringLiteral("۴۱"), {}}, {503, QStringLiteral("۴۲"), {}},
          {504, QStringLiteral("۴۳"), {}}, {505, QStringLiteral("۴۴"), {}}}},
        {6, QStringLiteral("حجم"), QStringLiteral("text"),
         {{601, QStringLiteral("۵۰ میلی‌لیتر"), {}}, {602, QStringLiteral("۱۰۰ میلی‌لیتر"), {}}, {603, QStringLiteral("۲۰۰ میلی‌لیتر"), {}}}},
        {7, QStringLiteral("ابعاد"), QStringLiteral("text"),
         {{701, QStringLiteral("۶ متری"), {}}, {702, QStringLiteral("۹ متری"), {}}, {703, QStringLiteral("۱۲ متری"), {}}}},
        {8, QStringLiteral("نوع جلد"), QStringLiteral("text"),
         {{801, QStringLiteral("شومیز"), {}}, {802, QStringLiteral("گالینگور"), {}}}},
    };

    // Some brands have no Latin name. Product models and Latin product names then fall back to the
    // slug, and brandJson sends null for name_en.
    brands = {
        {1, QStringLiteral("نوآوا"), QStringLiteral("Noava"), QStringLiteral("noava"), {}, 210},
        {2, QStringLiteral("آسمان‌تک"), QStringLiteral("Asemantech"), QStringLiteral("asemantech"), {}, 195},
        {3, QStringLiteral("پرتو"), QStringLiteral("Parto"), QStringLiteral("parto"), {}, 25},
        {4, QStringLiteral("زیگما"), QStringLiteral("Zigma"), QStringLiteral("zigma"), {}, 270},
        {5, QStringLiteral("هیرا"), {}, QStringLiteral("hira"), {}, 160},
        {6, QStringLiteral("کاروان"), QStringLiteral("Karvan"), QStringLiteral("karvan"), {}, 15},
        {7, QStringLiteral("نیلوفر"), QStringLiteral("Niloofar"), QStringLiteral("niloofar"), {}, 320},
        {8, QStringLiteral("آریا"), QStringLiteral("Aria"), QStringLiteral("aria"), {}, 230},
        {9, QStringLiteral("سارینا"), QStringLiteral("Sarina"), QStringLiteral("sarina"), QStringLiteral("S"), 340},
        {10, QStringLiteral("پارس‌خانه"), QStringLiteral("ParsKhaneh"), QStringLiteral("pars-khaneh"), {}, 35},
        {11, QStringLiteral("مهرگان"), QStringLiteral("Mehregan"), QStringLiteral("mehregan"), {}, 5},
        {12, QStringLiteral("کندو"), QStringLiteral("Kandoo"), QStringLiteral("kandoo"), {}, 48},
        {13, QStringLiteral("نگین"), QStringLiteral("Negin"), QStringLiteral("negin"), {}, 185},
        {14, QStringLiteral("نشر چکاوک"), QStringLiteral("Chakavak"), QStringLiteral("chakavak"), {}, 120},
        {15, QStringLiteral("نشر سپیده"), {}, QStringLiteral("sepideh"), {}, 55},
        {16, QStringLiteral("پیکان‌قلم"), QStringLiteral("Peykan Ghalam"), QStringLiteral("peykan-ghalam"), {}, 260},
        {17, QStringLiteral("شبنم"), QStringLiteral("Shabnam"), QStringLiteral("shabnam"), {}, 330},
        {18, QStringLiteral("درخشان"), QStringLiteral("Derakhshan"), QStringLiteral("derakhshan"), {}, 45},
        {19, QStringLiteral("مهسا"), {}, QStringLiteral("mahsa"), {}, 300},
        {20, QStringLiteral("کوهپایه"), QStringLiteral("Koohpayeh"), QStringLiteral("koohpayeh"), {}, 130},
        {21, QStringLiteral("پیشتاز"), QStringLiteral("Pishtaz"), QStringLiteral("pishtaz"), {}, 0},
        {22, QStringLiteral("بادپا"), QStringLiteral("Badpa"), QStringLiteral("badpa"), {}, 200},
    };

    // The order matters beyond the ids, as couponsJson takes the sellers at positions 0 and 5. The
    // founding date is free text, a full date for some and a year in Persian digits for others,
    // and is passed on unchanged.
    sellers = {
        {1, QStringLiteral("dijipars"), QStringLiteral("دیجی‌پارس"), QStringLiteral("تهران"), QStringLiteral("2019-04-21"),
         QStringLiteral("فروشگاه تخصصی کالای دیجیتال با ضمانت اصالت کالا."), 215, 1840, false},
        {2, QStringLiteral("bazar-novin"), QStringLiteral("بازار نوین"), QStringLiteral("اصفهان"), QStringLiteral("2017-06-10"),
         QStringLiteral("همه‌چیز برای خانه و خانواده، با ارسال سریع به سراسر کشور."), 150, 5230, false},
        {3, QStringLiteral("khane-kala"), QStringLiteral("خانه‌کالا"), QStringLiteral("مشهد"), QStringLiteral("۱۴۰۰"),
         QStringLiteral("لوازم خانه و آشپزخانه از برندهای معتبر."), 30, 760, false},
        {4, QStringLiteral("tehran-shop"), QStringLiteral("تهران‌شاپ"), QStringLiteral("تهران"), QStringLiteral("۱۳۹۹"),
         QStringLiteral("کالای دیجیتال و پوشاک با قیمت مناسب."), 260, 2310, false},
        {5, QStringLiteral("mehr-kala"), QStringLiteral("مهرکالا"), QStringLiteral("شیراز"), QStringLiteral("۱۴۰۱"),
         QStringLiteral("فروشگاه اینترنتی مهرکالا؛ خرید مطمئن و آسان."), 350, 430, true},
        {6, QStringLiteral("ketabsara-omid"), QStringLiteral("کتاب‌سرای امید"), QStringLiteral("تبریز"), QStringLiteral("۱۳۹۵"),
         QStringLiteral("کتاب، لوازم تحریر و هدیه."), 45, 1290, false},
        {7, QStringLiteral("setareh-beauty"), QStringLiteral("آرایشی ستاره"), QStringLiteral("کرج"), QStringLiteral("۱۴۰۰"),
         QStringLiteral("محصولات آرایشی و بهداشتی اصل."), 320, 980, false},
        {8, QStringLiteral("varzesh-plus"), QStringLiteral("ورزش‌پلاس"), QStringLiteral("رشت"), QStringLiteral("۱۳۹۷"),
         QStringLiteral("پوشاک و تجهیزات ورزشی و کوهنوردی."), 140, 1650, false},
    };

    // Ids are computed from the list size, so leftovers of an earlier build would shift them.
    categories.clear();
    const auto roots = taxonomy();
    // Appends one category and links it to its parent. The argument is a copy, so the caller
    // learns the id from the return value and not from its own object.
    auto add = [this](SampleCategory c) {
        c.id = int(categories.size()) + 1;
        // Parent 0 marks a root. A parent must already be in the list, which the loops below
        // ensure by adding from the top down. Links are ids and not pointers because appending can
        // move the entries in memory.
        if (c.parentId)
            categories[c.parentId - 1].children.append(c.id);
        categories.append(c);
        return c.id;
    };
    // Roots, middle categories and leaves end up in one flat list; parentId, children and depth
    // keep the tree.
    for (const RootSpec &root : roots) {
        SampleCategory r;
        r.name = QString::fromUtf8(root.name);
        r.slug = QString::fromUtf8(root.slug);
        r.hue = root.hue;
        const int rootId = add(r);
        // Shared by the middle categories and the leaves of a root, so that each of them moves on
        // to the next hue step.
        int offset = 0;
        for (const MidSpec &mid : root.mids) {
            SampleCategory m;
            m.parentId = rootId;
            m.depth = 1;
            m.name = QString::fromUtf8(mid.name);
            m.slug = QString::fromUtf8(mid.slug);
            // Hues wander away from the root's. For a root of 220 the first middle category gets
            // 220 + 12 * 1 = 232, its leaves 220 + 9 * 2 = 238 and 220 + 9 * 3 = 247, and the next
            // middle category 220 + 12 * 4 = 268. The remainder keeps the result below 360.
            m.hue = (root.hue + 12 * ++offset) % 360;
            const int midId = add(m);
            for (const LeafSpec &leaf : mid.leaves) {
                SampleCategory l;
                l.parentId = midId;
                // Depth 2 is the mark buildProducts uses to find the categories that receive
                // products.
                l.depth = 2;
                l.name = QString::fromUtf8(leaf.name);
                l.slug = QString::fromUtf8(leaf.slug);
                l.hue = (root.hue + 9 * ++offset) % 360;
                l.noun = QString::fromUtf8(leaf.noun);
                l.shape = QString::fromUtf8(leaf.shape);
                l.attributeIds = leaf.attributes;
                l.colours = leaf.colours;
                l.minToman = leaf.minToman;
                l.maxToman = leaf.maxToman;
                // Brands and sellers are copied down from the root, so product generation needs
                // nothing but the leaf.
                l.brandIds = root.brands;
                l.sellerIds = root.sellers;
                l.digital = leaf.digital;
                add(l);
            }
        }
    }
}

// Draws 14 products for each leaf, with variants, offers, reviews and questions. Everything comes
// from one generator in a fixed order, so an additional draw anywhere changes the products that
// follow.
void SampleCatalog::buildProducts()
{
    Rng rng(kSeed);
    products.clear();
    m_productSlugs.clear();
    // Counters run across the whole catalogue, so an id names one variant or one offer without its
    // product. A product has at most 4 * 3 = 12 variants, so 420 products use at most 5040 variant
    // ids and stay far below the listing range.
    int listing = 50000;
    int variantIds = 10000;
    int reviewIds = 0;
    int questionIds = 0;
    // With 30 leaves this makes product ids 1 to 420, 14 in a row for each leaf.
    // sponsoredSectionJson names fixed ids up to 311.
    const int perLeaf = 14;
    for (const SampleCategory &leaf : std::as_const(categories)) {
        // Roots and middle categories have no brands, sellers or price range to draw from.
        if (leaf.depth != 2)
            continue;
        for (int n = 0; n < perLeaf; ++n) {
            SampleProduct p;
            // Taken from the size before the product is appended, which makes the id its position
            // plus one, as product() expects.
            p.id = int(products.size()) + 1;
            p.categoryId = leaf.id;
            p.brandId = rng.pick(leaf.brandIds);
            const SampleBrand &b = brands.at(p.brandId - 1);
            p.digital = leaf.digital;
            // Printed and audio books are named by a title instead of a brand model, get no Latin
            // name and carry no warranty.
            const bool bookish = leaf.shape == u"book" || leaf.shape == u"audiobook";
            if (bookish) {
                const int words = int(std::size(kBookWords));
                const QString title = QString::fromUtf8(kBookWords[rng.range(0, words - 1)]) + QLatin1Char(' ')
                                      + QString::fromUtf8(kBookWords[rng.range(0, words - 1)]);
                // The title takes the place of the model, so the specification list of productJson
                // shows it there.
                p.model = title;
                p.name = leaf.noun + QStringLiteral(" «") + title + QStringLiteral("» ") + b.name;
                // Books have Persian addresses, as on the web shop.
                p.slug = QString(leaf.noun + QLatin1Char('-') + title).replace(QLatin1Char(' '), QLatin1Char('-'))
                         + QLatin1Char('-') + QString::number(p.id);
            } else {
                // One letter of the Latin name, or two of the slug where there is none: "Noava"
                // gives N, and the brand with the slug "hira" gives HI.
                const QString prefix = b.nameEn.isEmpty() ? b.slug.left(2).toUpper() : b.nameEn.left(1).toUpper();
                // One digit from 1 to 9 and a number padded to two digits. The prefix N with 4 and
                // 7 becomes N407, so the number part has three digits in each case.
                p.model = prefix + QString::number(rng.range(1, 9)) + QString::number(rng.range(0, 99)).rightJustified(2, QLatin1Char('0'));
                if (rng.chance(0.3))
                    p.model += QStringLiteral(" Pro");
                p.name = leaf.noun + QLatin1Char(' ') + b.name + QStringLiteral(" مدل ") + p.model;
                p.nameEn = (b.nameEn.isEmpty() ? b.slug : b.nameEn) + QLatin1Char(' ') + p.model;
                // The id at the end keeps addresses apart when two products of a leaf draw the
                // same brand and model. Product 12 could be mobile-phones-noava-n407-pro-12.
                p.slug = leaf.slug + QLatin1Char('-') + b.slug + QLatin1Char('-')
                         + p.model.toLower().replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('-') + QString::number(p.id);
            }
            // Index for productBySlug. It has to follow both branches above, as each makes the
            // slug in its own way, and a slug changed later would no longer be found.
            m_productSlugs.insert(p.slug, p.id);

            // Variants: colours times the leaf's other attribute.
            QList<int> colours;
            if (leaf.colours) {
                const int count = rng.range(1, 4);
                QList<int> palette;
                for (const auto &v : attributes.at(0).values)
                    palette.append(v.id);
                // Draws again on a repeated colour. This ends because at most 4 different colours
                // are wanted and the palette holds 10.
                while (colours.size() < count) {
                    const int c = rng.pick(palette);
                    if (!colours.contains(c))
                        colours.append(c);
                }
            }
            // The order is kept as drawn: picture n of the gallery belongs to colour n, and
            // productJson finds a variant's picture by the same position.
            p.colourValueIds = colours;
            QList<int> others;
            // 0 stands for a leaf without a second attribute; attribute ids start at 1.
            int otherAttr = leaf.attributeIds.value(0, 0);
            if (otherAttr) {
                const auto &values = attributes.at(otherAttr - 1).values;
                // Takes neighbouring values, so sizes have no gaps and stay in ascending order,
                // which the price steps below build on. With four values and a start at position
                // 2, the count is limited to min(3, 4 - 2) = 2.
                const int first = rng.range(0, int(values.size()) - 1);
                const int count = rng.range(1, std::min<int>(3, int(values.size()) - first));
                for (int i = 0; i < count; ++i)
                    others.append(values.at(first + i).id);
            }
            // A missing axis becomes a single 0, so the nested loops still run once. Three colours
            // and two sizes make six variants, and a product with neither gets one variant without
            // values.
            const QList<int> colourAxis = colours.isEmpty() ? QList<int>{0} : colours;
            const QList<int> otherAxis = others.isEmpty() ? QList<int>{0} : others;
            for (int c : colourAxis) {
                for (int o : otherAxis) {
                    SampleVariant v;
                    v.id = ++variantIds;
                    // 0 is the placeholder of a missing axis and must not be stored as a value.
                    if (c)
                        v.values.insert(1, c);
                    if (o)
                        v.values.insert(otherAttr, o);
                    p.variants.append(v);
                }
            }
            // About half of the products have a marked default variant. For the others
            // defaultVariant chooses by stock.
            if (rng.chance(0.5))
                p.variants[rng.range(0, int(p.variants.size()) - 1)].isDefault = true;

            // Offers of one to four sellers.
            const qint64 baseToman = roundTo(leaf.minToman + rng.unit() * double(leaf.maxToman - leaf.minToman), 10000);
            // One to four different sellers. The first one drawn has a special role below, as it
            // offers each variant.
            QList<int> shopIds;
            // The limit by the length of the seller list lets the loop below finish: for books,
            // with three sellers, at most three are asked for.
            const int shops = rng.range(1, std::min<int>(4, int(leaf.sellerIds.size())));
            while (shopIds.size() < shops) {
                const int id = rng.pick(leaf.sellerIds);
                if (!shopIds.contains(id))
                    shopIds.append(id);
            }
            // Decided once per product, so a discount or a sold-out state covers the product and
            // does not appear on random single offers.
            const bool discounted = rng.chance(0.35);
            const bool soldOut = rng.chance(0.06);
            for (int vi = 0; vi < p.variants.size(); ++vi) {
                const SampleVariant &v = p.variants.at(vi);
                // Position of the size or capacity among those the product has. The first costs
                // the base price, the second 12% more, the third 24% more.
                const int step = others.isEmpty() ? 0 : int(others.indexOf(v.values.value(otherAttr)));
                const double variantFactor = 1.0 + 0.12 * step;
                for (int si = 0; si < shopIds.size(); ++si) {
                    // Sellers after the first leave out about a third of the variants. The first
                    // never does, so each variant has at least one offer and bestOffer finds
                    // something for it.
                    if (si > 0 && rng.chance(0.3))
                        continue;
                    SampleOffer o;
                    o.listingVariantId = ++listing;
                    o.variantId = v.id;
                    o.sellerId = shopIds.at(si);
                    // Spreads the sellers from 5% below to just under 6% above the variant's
                    // price, so that choosing the best offer makes a difference.
                    const double shopFactor = 0.95 + 0.11 * rng.unit();
                    // Rounded to 1000 toman first, then times ten to give rials, the unit of all
                    // offers. A base of 6000000 with the factors 1.12 and 1.0 gives 6720000 toman,
                    // stored as 67200000.
                    o.price = roundTo(double(baseToman) * variantFactor * shopFactor, 1000) * 10;
                    // The earlier price lies 8% to 33% above the current one. In a discounted
                    // product the first seller has it on each offer, the others on some. A
                    // comparePrice of 0 means no discount.
                    if (discounted && (si == 0 || rng.chance(0.4)))
                        o.comparePrice = roundTo(double(o.price) * (1.08 + 0.25 * rng.unit()), 10000);
                    // The condition covers both tests: a sold-out product or a 12% chance gives 0,
                    // otherwise 1 to 40. For a sold-out product neither number is drawn.
                    o.stock = soldOut || rng.chance(0.12) ? 0 : rng.range(1, 40);
                    o.preparationDays = p.digital ? 0 : rng.range(1, 4);
                    // Books and digital goods keep an empty warranty, which the JSON turns into
                    // null.
                    if (!bookish && !p.digital)
                        o.warranty = rng.chance(0.6) ? QStringLiteral("گارانتی ۱۸ ماهه ") + b.name
                                                     : QStringLiteral("ضمانت ۷ روزه بازگشت کالا");
                    p.offers.append(o);
                }
            }

            p.soldCount = rng.chance(0.1) ? 0 : rng.range(1, 4800);
            // Tied to the sales, at least 3 views for each item sold plus a base of 50 or more, so
            // sorting by views and by sales gives related but different orders.
            p.views = p.soldCount * rng.range(3, 12) + rng.range(50, 3000);
            // Between one hour and 360 days ago, in whole hours. The cast to qint64 comes before
            // the multiplication.
            p.createdAt = now.addSecs(-qint64(rng.range(1, 360 * 24)) * 3600);
            p.weight = p.digital ? 0 : rng.range(80, 6000);
            p.galleryExtra = rng.range(0, 2);
            // Depends on the creation date and not on a draw, so the tag agrees with the
            // newest-first order.
            if (p.createdAt.daysTo(now) < 30)
                p.tags.append(QStringLiteral("new"));
            if (rng.chance(0.18))
                p.tags.append(QStringLiteral("gift"));
            if (rng.chance(0.3))
                p.tags.append(QStringLiteral("original"));

            // Reviews around a quality of the product, and a few questions.
            const double quality = 2.8 + 2.1 * rng.unit();
            // About one product in seven has no reviews at all, the case in which ratingAverage
            // returns 0.
            const int reviewCount = rng.chance(0.15) ? 0 : rng.range(1, 28);
            for (int r = 0; r < reviewCount; ++r) {
                SampleReview review;
                review.id = ++reviewIds;
                // The product's quality plus noise of up to 1.2 either way, rounded and limited to
                // the scale. A quality of 4.7 with nearly the full noise is about 5.9, rounds to 6
                // and is cut to 5.
                review.stars = std::clamp(int(std::lround(quality + (rng.unit() - 0.5) * 2.4)), 1, 5);
                review.helpful = rng.range(0, 40);
                review.unhelpful = rng.range(0, 8);
                review.daysAgo = rng.range(0, 300);
                review.verified = rng.chance(0.6);
                review.sellerReply = rng.chance(0.2);
                // Follows from the stars, so a low rating never comes with a recommendation.
                review.recommended = review.stars >= 3;
                // Title, body, author and the points for and against are not stored. reviewJson
                // derives them from this seed, so a review reads the same in each answer.
                review.seed = quint32(rng.next());
                p.reviews.append(review);
            }
            // Newest first. The ids were given before sorting, so they do not follow the dates.
            std::sort(p.reviews.begin(), p.reviews.end(),
                      [](const SampleReview &a, const SampleReview &b) { return a.daysAgo < b.daysAgo; });
            const int questionCount = rng.range(0, 6);
            for (int q = 0; q < questionCount; ++q) {
                SampleQuestion question;
                question.id = ++questionIds;
                question.daysAgo = rng.range(0, 200);
                // 0 to 2 answers; questionJson adds the seller's first and the staff's second.
                question.answers = rng.range(0, 2);
                question.seed = quint32(rng.next());
                p.questions.append(question);
            }
            std::sort(p.questions.begin(), p.questions.end(),
                      [](const SampleQuestion &a, const SampleQuestion &b) { return a.daysAgo < b.daysAgo; });
            // Stored after the reviews and questions are complete, because the list receives a
            // copy.
            products.append(p);
        }
    }
}

// Adds promotions, blog posts and sample orders. It changes prices of products that already exist,
// so it must run after buildProducts and once per build.
void SampleCatalog::buildContent()
{
    // A separate sequence, so the number of draws made in buildProducts does not move the one used
    // here.
    Rng rng(kSeed ^ 0xC0A7E47ull);
    // The order is used below and in homeSectionsJson, which take the flash sale from position 0.
    // The last number is the largest discount in percent. The slugs are also named by banners and
    // queries of the home page.
    promotions = {
        {1, QStringLiteral("حراج شب یلدا"), QStringLiteral("yalda"), QStringLiteral("شگفت‌انگیز"), QStringLiteral("#EF4444"),
         true, now.addDays(-1), now.addSecs(2 * 24 * 3600 + 5 * 3600), 0, 25},
        {2, QStringLiteral("جشنواره کالای دیجیتال"), QStringLiteral("digital-festival"), QStringLiteral("جشنواره"),
         QStringLiteral("purple"), false, now.addDays(-3), now.addDays(10), 265, 15},
        {3, QStringLiteral("هفته کتاب"), QStringLiteral("book-week"), QString(), QStringLiteral("#0EA5E9"), false,
         now.addDays(-2), now.addDays(6), 200, 20},
    };
    // Members: a dozen of everything for the flash sale, digital goods for the
    // festival, books for the book week. A member's offers are discounted.
    auto join = [this](SampleProduct &p, const SamplePromotion &promo, Rng &r) {
        // A product holds one promotion id, so it belongs to one promotion at most; the loops
        // below skip products that have one.
        p.promotionId = promo.id;
        for (SampleOffer &o : p.offers) {
            // Offers that already have an earlier price keep their discount, so two reductions
            // never add up.
            if (o.comparePrice == 0) {
                // The old price has to be saved before the next statement lowers it.
                o.comparePrice = o.price;
                // Takes off 60% to 100% of the promotion's percentage. With 25 percent and a draw
                // of 0.5 the cut is 25 * 0.8 = 20%, so 1000000 becomes 800000.
                o.price = roundTo(double(o.price) * (1.0 - promo.percent / 100.0 * (0.6 + 0.4 * r.unit())), 10000);
            }
        }
    };
    QList<int> pool;
    for (const auto &p : std::as_const(products))
        pool.append(p.id);
    int flash = 0;
    // Draws until twelve different products in stock have joined. The catalogue must hold at least
    // that many, or the loop would not end.
    while (flash < 12) {
        SampleProduct &p = products[rng.pick(pool) - 1];
        if (p.promotionId || !inStock(p))
            continue;
        join(p, promotions.at(0), rng);
        ++flash;
    }
    // Runs after the flash sale, so its members are already taken. Stock does not matter here, so
    // these two promotions can include sold-out products.
    for (SampleProduct &p : products) {
        if (p.promotionId)
            continue;
        // Category 1 is the digital root, the first entry of taxonomy. A different first root
        // would move the festival to other goods.
        const int root = subtree(1).contains(p.categoryId) ? 1 : 0;
        const SampleCategory *leaf = category(p.categoryId);
        // The chance is drawn only for products that qualify: 18% of the digital goods and 60% of
        // the novels. Audio books have a slug of their own and stay out of the book week.
        if (root == 1 && rng.chance(0.18))
            join(p, promotions.at(1), rng);
        else if (leaf && leaf->slug == u"novels" && rng.chance(0.6))
            join(p, promotions.at(2), rng);
    }

    // Runs parallel to the slugs below: a post's categoryIndex reads both lists, so they need the
    // same length and order.
    blogCategories = {QStringLiteral("راهنمای خرید"), QStringLiteral("اخبار فناوری"), QStringLiteral("سبک زندگی")};
    blogCategorySlugs = {QStringLiteral("buying-guide"), QStringLiteral("tech-news"), QStringLiteral("lifestyle")};
    const QList<QPair<QString, QString>> postTitles = {
        {QStringLiteral("راهنمای خرید گوشی موبایل در سال جدید"), QStringLiteral("buying-a-phone")},
        {QStringLiteral("چطور لپ‌تاپ مناسب کار و تحصیل را انتخاب کنیم؟"), QStringLiteral("choosing-a-laptop")},
        {QStringLiteral("۱۰ نکته برای نگهداری از فرش ماشینی"), QStringLiteral("rug-care")},
        {QStringLiteral("نگاهی به تازه‌ترین ساعت‌های هوشمند"), QStringLiteral("smart-watches-review")},
        {QStringLiteral("فهرست کتاب‌های پیشنهادی برای شب‌های پاییز"), QStringLiteral("autumn-reading-list")},
        {QStringLiteral("راهنمای انتخاب کفش ورزشی برای دویدن"), QStringLiteral("running-shoes-guide")},
        {QStringLiteral("چای‌ساز یا کتری برقی؟ مقایسه‌ای ساده"), QStringLiteral("tea-maker-vs-kettle")},
        {QStringLiteral("وسایل ضروری برای اولین سفر کوهنوردی"), QStringLiteral("first-hiking-trip")},
        {QStringLiteral("هدفون بی‌سیم یا باسیم؟"), QStringLiteral("wireless-or-wired")},
        {QStringLiteral("چیدمان خانه با گلدان و گیاه"), QStringLiteral("plants-at-home")},
        {QStringLiteral("اخبار هفته: باتری‌های جدید و شارژ سریع"), QStringLiteral("weekly-battery-news")},
        {QStringLiteral("راهنمای خرید عطر به عنوان هدیه"), QStringLiteral("perfume-gift-guide")},
        {QStringLiteral("مانیتور مناسب بازی و طراحی"), QStringLiteral("monitors-for-gaming")},
        {QStringLiteral("روال صبحگاهی سالم با مسواک برقی"), QStringLiteral("morning-routine")},
    };
    posts.clear();
    for (int i = 0; i < postTitles.size(); ++i) {
        SamplePost post;
        post.id = i + 1;
        post.title = postTitles.at(i).first;
        post.slug = postTitles.at(i).second;
        // Spreads the posts by position: 2, 5, 8 and 11 go to the third category, 0, 3, 7 and 10
        // to the second and the rest to the first. Each category gets at least four posts, enough
        // for three related ones beside the post itself.
        post.categoryIndex = i % 3 == 2 ? 2 : (i % 4 == 3 || i % 5 == 0 ? 1 : 0);
        // Post i is 3i to 3i + 2 days and up to 20 hours old, which is less than 3(i + 1) days.
        // The list is therefore newest first without sorting, and the home page can take its first
        // six.
        post.publishedAt = now.addSecs(-qint64(i * 3 + rng.range(0, 2)) * 24 * 3600 - rng.range(0, 20) * 3600);
        post.readingMinutes = rng.range(3, 12);
        post.hue = rng.range(0, 359);
        post.excerpt = QStringLiteral("در این نوشته با نکته‌هایی آشنا می‌شوید که پیش از تصمیم‌گیری بهتر است بدانید؛ ")
                       + QStringLiteral("از قیمت و کیفیت تا خدمات پس از فروش.");
        post.tags = {blogCategories.at(post.categoryIndex), QStringLiteral("کلوارو")};
        posts.append(post);
    }

    // Sample order numbers, each with a mobile number. The first mobile is the one SandboxAccount
    // uses as its sample customer.
    orders = {{QStringLiteral("ZD-1403-100231"), QStringLiteral("09120000001")},
              {QStringLiteral("ZD-1403-100245"), QStringLiteral("09121234567")}};
}

// ---------------------------------------------------------------------------
// Look-ups

const SampleCategory *SampleCatalog::category(int id) const
{
    // The id is the position plus one. Null for anything outside the list, including the 0 a root
    // has as parent, which is how the walk up the tree in categoryJson ends.
    return id >= 1 && id <= categories.size() ? &categories.at(id - 1) : nullptr;
}

// Exact, case-sensitive comparison over the list; null when nothing matches, which query treats as
// an empty result and not as a missing filter.
const SampleCategory *SampleCatalog::categoryBySlug(const QString &slug) const
{
    for (const auto &c : categories)
        if (c.slug == slug)
            return &c;
    return nullptr;
}

const SampleBrand *SampleCatalog::brand(int id) const
{
    // Brand ids coming from products are known to be valid; ids from a request may not be, hence
    // the range check.
    return id >= 1 && id <= brands.size() ? &brands.at(id - 1) : nullptr;
}

// Compares with the slug alone. Names in either script are not tried here; the free-text words of
// query cover those.
const SampleBrand *SampleCatalog::brandBySlug(const QString &slug) const
{
    for (const auto &b : brands)
        if (b.slug == slug)
            return &b;
    return nullptr;
}

const SampleSeller *SampleCatalog::seller(int id) const
{
    // The pointer leads into the list and stays valid as long as the list is not changed.
    return id >= 1 && id <= sellers.size() ? &sellers.at(id - 1) : nullptr;
}

// Null for an unknown shop; query turns that into the id -1, which matches no offer.
const SampleSeller *SampleCatalog::sellerBySlug(const QString &slug) const
{
    for (const auto &x : sellers)
        if (x.slug == slug)
            return &x;
    return nullptr;
}

const SampleProduct *SampleCatalog::product(int id) const
{
    // Works by position, which holds because buildProducts appends in id order and the list is not
    // sorted afterwards.
    return id >= 1 && id <= products.size() ? &products.at(id - 1) : nullptr;
}

const SampleProduct *SampleCatalog::productBySlug(const QString &slug) const
{
    // 0 serves as the not-found value, as product ids start at 1.
    const int id = m_productSlugs.value(slug, 0);
    return id ? product(id) : nullptr;
}

const SamplePromotion *SampleCatalog::promotion(int id) const
{
    // A product without a promotion has id 0 and gets null here, so callers test the id before
    // they dereference.
    return id >= 1 && id <= promotions.size() ? &promotions.at(id - 1) : nullptr;
}

// Null for an unknown slug. Start and end dates play no part in the look-up.
const SamplePromotion *SampleCatalog::promotionBySlug(const QString &slug) const
{
    for (const auto &p : promotions)
        if (p.slug == slug)
            return &p;
    return nullptr;
}

const SampleAttributeValue *SampleCatalog::attributeValue(int valueId) const
{
    // The hundreds name the attribute: 203 / 100 = 2, so just the values of attribute 2 are
    // searched. 299 leads to the same attribute but matches no value and gives null.
    const int attr = valueId / 100;
    if (attr < 1 || attr > attributes.size())
        return nullptr;
    for (const auto &v : attributes.at(attr - 1).values)
        if (v.id == valueId)
            return &v;
    return nullptr;
}

const SamplePost *SampleCatalog::postBySlug(const QString &slug) const
{
    for (const auto &p : posts)
        if (p.slug == slug)
            return &p;
    return nullptr;
}

// Lists a category and everything below it, level by level. An unknown id gives an empty list.
QList<int> SampleCatalog::subtree(int categoryId) const
{
    QList<int> out;
    if (!category(categoryId))
        return out;
    out.append(categoryId);
    // The list is its own queue: children are appended while the index moves on. An index is
    // needed, as appending may move the elements and would break iterators. For category 1 the
    // result is 1, 2, 5, 8 and then their leaves 3, 4, 6, 7, 9, 10.
    for (qsizetype i = 0; i < out.size(); ++i)
        out.append(category(out.at(i))->children);
    return out;
}

// Counts products of the whole subtree. A leaf has 14, and the digital root with its six leaves
// 84. The products are scanned on each call.
int SampleCatalog::productCount(int categoryId) const
{
    const QList<int> ids = subtree(categoryId);
    int n = 0;
    for (const auto &p : products)
        n += ids.contains(p.categoryId) ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------
// Derived values

const SampleOffer *SampleCatalog::bestOffer(const SampleProduct &p, int variantId) const
{
    // Null remains the result when no seller offers the variant.
    const SampleOffer *best = nullptr;
    for (const SampleOffer &o : p.offers) {
        if (o.variantId != variantId)
            continue;
        // Stock comes before price: an offer of 900 without stock loses to one of 1000 that can be
        // delivered. Between two offers in the same state the cheaper wins, and on equal prices
        // the earlier one stays.
        const bool better = !best || (o.stock > 0 && best->stock == 0)
                            || ((o.stock > 0) == (best->stock > 0) && o.price < best->price);
        if (better)
            best = &o;
    }
    return best;
}

// Chooses the variant that cards, price filters and the fallback of the buy box use. The order is
// the marked one, then the first that can be delivered, then the first of all; null just for a
// product without variants.
const SampleVariant *SampleCatalog::defaultVariant(const SampleProduct &p) const
{
    // The mark wins even when that variant is sold out.
    for (const auto &v : p.variants)
        if (v.isDefault)
            return &v;
    for (const auto &v : p.variants) {
        const SampleOffer *o = bestOffer(p, v.id);
        if (o && o->stock > 0)
            return &v;
    }
    return p.variants.isEmpty() ? nullptr : &p.variants.first();
}

// The price shown on a card, in rials, or 0 without an offer. The price filter, the price sorting
// and the facets use it too, so they agree with what the customer sees.
qint64 SampleCatalog::cardPrice(const SampleProduct &p) const
{
    const SampleVariant *v = defaultVariant(p);
    const SampleOffer *o = v ? bestOffer(p, v->id) : nullptr;
    return o ? o->price : 0;
}

// True when any seller has any variant. This is wider than in_stock on a card, which looks at the
// best offer of the default variant.
bool SampleCatalog::inStock(const SampleProduct &p) const
{
    for (const auto &o : p.offers)
        if (o.stock > 0)
            return true;
    return false;
}

// Looks at the same offer as cardJson, so the filter for reduced goods returns products whose card
// shows a percentage.
bool SampleCatalog::discounted(const SampleProduct &p) const
{
    const SampleVariant *v = defaultVariant(p);
    const SampleOffer *o = v ? bestOffer(p, v->id) : nullptr;
    return o && o->comparePrice > o->price;
}

// The mean with one decimal: stars of 5, 4 and 4 give 4.333, which becomes 4.3. The early return
// keeps an empty list from dividing by zero.
double SampleCatalog::ratingAverage(const SampleProduct &p) const
{
    if (p.reviews.isEmpty())
        return 0.0;
    double sum = 0;
    for (const auto &r : p.reviews)
        sum += r.stars;
    return std::round(sum / double(p.reviews.size()) * 10.0) / 10.0;
}

// A seller with offers for several variants counts once, which the set takes care of.
int SampleCatalog::sellersCount(const SampleProduct &p) const
{
    QSet<int> ids;
    for (const auto &o : p.offers)
        ids.insert(o.sellerId);
    return int(ids.size());
}

// ---------------------------------------------------------------------------
// JSON

SandboxJson SampleCatalog::image(const QString &kind, const QString &key, const QString &alt) const
{
    // Addresses follow one pattern, for example /media/p/12-0-thumb.jpg for the kind p and the key
    // 12-0. The origin is asked for on each call, so nothing about it is stored in the catalogue.
    const QString base = m_server->origin() + QStringLiteral("/media/") + kind + QLatin1Char('/') + key;
    // Square unless one of the kinds below has other proportions; a new kind with a different
    // shape needs its own branch. The numbers are those reported to the client and are the same
    // for each size in the list.
    int width = 1200;
    int height = 1200;
    if (kind == u"h" || kind == u"pr") {
        width = 1600;
        height = 533;
    } else if (kind == u"hm" || kind == u"g") {
        width = 800;
        height = 450;
    } else if (kind == u"sb") {
        width = 1600;
        height = 400;
    } else if (kind == u"post") {
        width = 1200;
        height = 675;
    }
    SandboxJson sizes = SandboxJson::object();
    for (const char *size : {"thumb", "sm", "md", "lg"})
        sizes[size] = s(base + QLatin1Char('-') + QLatin1String(size) + QStringLiteral(".jpg"));
    SandboxJson out = {{"url", s(base + QStringLiteral("-full.jpg"))}, {"sizes", sizes}, {"width", width}, {"height", height}};
    // An empty text is sent as null, so the key is present in either case.
    out["alt"] = alt.isEmpty() ? SandboxJson() : SandboxJson(s(alt));
    return out;
}

SandboxJson SampleCatalog::promotionJson(const SamplePromotion &p) const
{
    // The whole object is repeated in each card and variant that takes part. The image key is the
    // promotion's id.
    return {{"id", p.id},
            {"name", s(p.name)},
            {"slug", s(p.slug)},
            {"badge", s(p.badge)},
            {"color", s(p.color)},
            {"starts_at", iso(p.startsAt)},
            {"ends_at", iso(p.endsAt)},
            {"is_flash", p.flash},
            {"image", image(QStringLiteral("pr"), QString::number(p.id), p.name)}};
}

SandboxJson SampleCatalog::ratingJson(const SampleProduct &p) const
{
    // All five keys are present, with 0 where no review has that many stars, so a client can draw
    // the bars without checking for gaps.
    SandboxJson distribution = SandboxJson::object();
    for (int star = 5; star >= 1; --star) {
        int n = 0;
        for (const auto &r : p.reviews)
            n += r.stars == star ? 1 : 0;
        distribution[std::to_string(star)] = n;
    }
    return {{"avg", ratingAverage(p)}, {"count", p.reviews.size()}, {"distribution", distribution}};
}

SandboxJson SampleCatalog::sellerRefJson(const SampleSeller &x) const
{
    // Sellers have no stored reviews, so the rating is computed from the id and stays the same on
    // each run. Seller 1 gets 37 % 14 = 9, hence 3.6 + 0.9 = 4.5 and the top label, with 40 + 23 =
    // 63 ratings. The range is 3.6 to 4.9.
    const double rating = 3.6 + (x.id * 37 % 14) / 10.0;
    return {{"id", x.id},
            {"shop_name", s(x.shopName)},
            {"slug", s(x.slug)},
            {"rating", {{"avg", std::round(rating * 10.0) / 10.0}, {"count", 40 + x.id * 23}}},
            {"score_label", rating >= 4.4 ? "عالی" : rating >= 4.0 ? "خیلی خوب" : "خوب"},
            {"logo", image(QStringLiteral("s"), QString::number(x.id), x.shopName)}};
}

SandboxJson SampleCatalog::sellerCardJson(const SampleSeller &x) const
{
    // Taken from the short form so that logo, rating and label cannot differ between the two.
    const SandboxJson ref = sellerRefJson(x);
    int count = 0;
    for (const auto &p : products) {
        for (const auto &o : p.offers) {
            if (o.sellerId == x.id) {
                ++count;
                // One matching offer is enough; without leaving the loop a product would count
                // once per variant the seller offers.
                break;
            }
        }
    }
    return {{"id", x.id},
            {"shop_name", s(x.shopName)},
            {"slug", s(x.slug)},
            {"logo", ref["logo"]},
            {"banner", image(QStringLiteral("sb"), QString::number(x.id), x.shopName)},
            {"rating", ref["rating"]},
            {"products_count", count},
            {"followers_count", x.followers},
            {"score_label", ref["score_label"]},
            {"since", s(x.since)},
            {"description", s(x.description)},
            {"city", s(x.city)}};
}

SandboxJson SampleCatalog::cardJson(const SampleProduct &p, const QString &userKey) const
{
    // The card does not depend on the user, so it is the same for everyone.
    Q_UNUSED(userKey)
    const SampleVariant *v = defaultVariant(p);
    // Price, discount, stock and seller below come from this one offer. Mixing offers could pair
    // one seller's price with another's name.
    const SampleOffer *o = v ? bestOffer(p, v->id) : nullptr;
    SandboxJson card = {{"id", p.id},
                        {"name", s(p.name)},
                        {"slug", s(p.slug)},
                        {"url", s(QStringLiteral("https://zendavo.ir/product/") + p.slug)},
                        {"image", image(QStringLiteral("p"), QStringLiteral("%1-0").arg(p.id), p.name)},
                        {"price", o ? o->price : 0}};
    // Both keys are sent in either case, with null when there is no reduction.
    if (o && o->comparePrice > o->price) {
        card["compare_price"] = o->comparePrice;
        card["percent"] = percentOf(o->price, o->comparePrice);
    } else {
        card["compare_price"] = nullptr;
        card["percent"] = nullptr;
    }
    // The id is tested first, because promotion(0) is null and must not be dereferenced.
    card["promotion"] = p.promotionId ? promotionJson(*promotion(p.promotionId)) : SandboxJson();
    card["in_stock"] = o && o->stock > 0;
    card["rating"] = ratingJson(p);
    card["sold_count"] = p.soldCount;
    card["is_digital"] = p.digital;
    card["sellers_count"] = sellersCount(p);
    card["seller"] = o ? sellerRefJson(*seller(o->sellerId)) : SandboxJson();
    return card;
}

SandboxJson SampleCatalog::offerJson(const SampleProduct &p, const SampleOffer &o, bool exact) const
{
    // An offer already holds its variant and listing ids, so the product is not needed to describe
    // it.
    Q_UNUSED(p)
    SandboxJson out = {{"variant_id", o.variantId},
                       {"listing_variant_id", o.listingVariantId},
                       {"seller", sellerRefJson(*seller(o.sellerId))},
                       {"price", o.price}};
    if (o.comparePrice > o.price) {
        out["compare_price"] = o.comparePrice;
        out["percent"] = percentOf(o.price, o.comparePrice);
    } else {
        out["compare_price"] = nullptr;
        out["percent"] = nullptr;
    }
    out["in_stock"] = o.stock > 0;
    out["stock"] = o.stock;
    out["preparation_days"] = o.preparationDays;
    out["warranty"] = o.warranty.isEmpty() ? SandboxJson() : SandboxJson(s(o.warranty));
    // Comes from the caller: true when the request named this listing, false when the offer was
    // chosen for it.
    out["exact"] = exact;
    return out;
}

SandboxJson SampleCatalog::categoryJson(const SampleCategory &c, bool withChildren, bool withBreadcrumbs) const
{
    // The count makes productCount scan all products for each category built, so a whole tree
    // costs one scan per node.
    SandboxJson out = {{"id", c.id},
                       {"name", s(c.name)},
                       {"slug", s(c.slug)},
                       {"icon", nullptr},
                       {"image", image(QStringLiteral("c"), QString::number(c.id), c.name)},
                       {"count", productCount(c.id)}};
    // Goes down through all levels. Breadcrumbs are not passed on, so children never carry them.
    if (withChildren) {
        SandboxJson children = SandboxJson::array();
        for (int id : c.children)
            children.push_back(categoryJson(*category(id), true));
        out["children"] = children;
    }
    if (withBreadcrumbs) {
        SandboxJson crumbs = SandboxJson::array();
        QList<const SampleCategory *> path;
        // Climbs by parentId until category(0) returns null, and prepends, so the path starts at
        // the root: the digital root, computers, laptops.
        for (const SampleCategory *at = &c; at; at = category(at->parentId))
            path.prepend(at);
        for (const auto *at : path)
            crumbs.push_back({{"name", s(at->name)}, {"slug", s(at->slug)}});
        out["breadcrumbs"] = crumbs;
    }
    return out;
}

SandboxJson SampleCatalog::categoryTreeJson() const
{
    // Starts from the roots alone, as categoryJson adds the levels below; taking other categories
    // here would list them twice.
    SandboxJson roots = SandboxJson::array();
    for (const auto &c : categories)
        if (c.parentId == 0)
            roots.push_back(categoryJson(c, true));
    return roots;
}

SandboxJson SampleCatalog::brandJson(const SampleBrand &b) const
{
    // Brands belong to products directly, so one pass over the products is enough.
    int count = 0;
    for (const auto &p : products)
        count += p.brandId == b.id ? 1 : 0;
    SandboxJson out = {{"id", b.id},
                       {"name", s(b.name)},
                       {"slug", s(b.slug)},
                       {"name_en", b.nameEn.isEmpty() ? SandboxJson() : SandboxJson(s(b.nameEn))},
                       {"logo", image(QStringLiteral("b"), QString::number(b.id), b.name)},
                       {"count", count}};
    // The key is left out when there is no letter, unlike name_en, which is sent as null.
    if (!b.letter.isEmpty())
        out["letter"] = s(b.letter);
    return out;
}

SandboxJson SampleCatalog::productJson(const SampleProduct &p, int variantId, int listingVariantId, const QString &userKey) const
{
    Q_UNUSED(userKey)
    const SampleCategory &leaf = categories.at(p.categoryId - 1);
    const SampleBrand &b = brands.at(p.brandId - 1);

    // The buy box: the chosen offer, else the best offer of the chosen variant,
    // else of the default variant.
    const SampleOffer *box = nullptr;
    // Tells the client whether it got the very listing it asked for or a replacement.
    bool exact = false;
    // The search stays within this product's offers. A listing id of another product finds
    // nothing, and the choice moves on to the variant.
    if (listingVariantId) {
        for (const auto &o : p.offers)
            if (o.listingVariantId == listingVariantId)
                box = &o;
        exact = box != nullptr;
    }
    // An unknown variant id gives null here as well, and the default variant below takes over. A
    // stale link thus still shows an offer.
    if (!box && variantId)
        box = bestOffer(p, variantId);
    if (!box) {
        const SampleVariant *v = defaultVariant(p);
        box = v ? bestOffer(p, v->id) : nullptr;
    }

    SandboxJson gallery = SandboxJson::array();
    // Without colours a single 0 stands in, so there is still one picture, not tied to any colour.
    const QList<int> colours = p.colourValueIds.isEmpty() ? QList<int>{0} : p.colourValueIds;
    // Runs on from the colour pictures into the extra ones. Product 12 with two colours and one
    // extra gets 12-0, 12-1 and 12-2.
    int n = 0;
    for (int c : colours) {
        SandboxJson picture = image(QStringLiteral("p"), QStringLiteral("%1-%2").arg(p.id).arg(n++), p.name);
        picture["attribute_value_id"] = c ? SandboxJson(c) : SandboxJson();
        gallery.push_back(picture);
    }
    for (int extra = 0; extra < p.galleryExtra; ++extra) {
        SandboxJson picture = image(QStringLiteral("p"), QStringLiteral("%1-%2").arg(p.id).arg(n++), p.name);
        // Extra pictures belong to no colour, and null says so.
        picture["attribute_value_id"] = nullptr;
        gallery.push_back(picture);
    }

    SandboxJson attrs = SandboxJson::array();
    // Collected from the variants and not from the category, so only attributes the product really
    // has are listed.
    QList<int> attrIds;
    for (const auto &v : p.variants)
        for (auto it = v.values.cbegin(); it != v.values.cend(); ++it)
            if (!attrIds.contains(it.key()))
                attrIds.append(it.key());
    // Ascending ids put colour, which is 1, before the size or capacity.
    std::sort(attrIds.begin(), attrIds.end());
    for (int attrId : attrIds) {
        const SampleAttribute &a = attributes.at(attrId - 1);
        SandboxJson values = SandboxJson::array();
        // Goes through the attribute's own list, so the values appear in their defined order and
        // not in the order the colours were drawn.
        for (const auto &value : a.values) {
            bool used = false;
            for (const auto &v : p.variants)
                used = used || v.values.value(attrId) == value.id;
            // Values that no variant has are left out; a client could otherwise offer a choice
            // that leads nowhere.
            if (!used)
                continue;
            SandboxJson jv = {{"id", value.id}, {"value", s(value.value)}};
            jv["color"] = value.color.isEmpty() ? SandboxJson() : SandboxJson(s(value.color));
            values.push_back(jv);
        }
        attrs.push_back({{"id", a.id}, {"name", s(a.name)}, {"type", s(a.type)}, {"values", values}});
    }

    SandboxJson variants = SandboxJson::array();
    for (int i = 0; i < p.variants.size(); ++i) {
        const SampleVariant &v = p.variants.at(i);
        const SampleOffer *o = bestOffer(p, v.id);
        // Adds up the stock of all sellers of this variant, while the price comes from the best
        // offer. Stocks of 3 and 5 show as 8.
        int available = 0;
        for (const auto &offer : p.offers)
            available += offer.variantId == v.id ? offer.stock : 0;
        SandboxJson values = SandboxJson::array();
        for (auto it = v.values.cbegin(); it != v.values.cend(); ++it)
            values.push_back({{"attribute_id", it.key()}, {"value_id", it.value()}});
        SandboxJson jv = {{"id", v.id}, {"values", values}, {"price", o ? o->price : 0}};
        if (o && o->comparePrice > o->price) {
            jv["compare_price"] = o->comparePrice;
            jv["percent"] = percentOf(o->price, o->comparePrice);
        } else {
            jv["compare_price"] = nullptr;
            jv["percent"] = nullptr;
        }
        jv["promotion"] = p.promotionId ? promotionJson(*promotion(p.promotionId)) : SandboxJson();
        jv["in_stock"] = available > 0;
        jv["available"] = available;
        // Position of the variant's colour, equal to the number of its gallery picture. Without a
        // colour the search gives -1, and the lower limit of 0 below selects the first picture.
        const int colourIndex = int(p.colourValueIds.indexOf(v.values.value(1)));
        jv["image"] = image(QStringLiteral("p"), QStringLiteral("%1-%2").arg(p.id).arg(std::max(0, colourIndex)), p.name);
        jv["is_default"] = v.isDefault;
        variants.push_back(jv);
    }

    // Different sellers of the product, for the count in the highlights.
    QSet<int> shops;
    for (const auto &o : p.offers)
        shops.insert(o.sellerId);

    SandboxJson specs = SandboxJson::array();
    // Brand, country and weight travel as the product's own fields; the client lists
    // them in a general group of its own.
    SandboxJson general = {{"group", "مشخصات فنی"}, {"items", {{{"name", "مدل"}, {"value", s(p.model)}}}}};
    specs.push_back(general);
    SandboxJson details = {{"group", "ویژگی‌ها"}, {"items", SandboxJson::array()}};
    // Joins the names of the values in use into one line per attribute. They are read back from
    // the JSON built above, so this has to follow it. A product without attributes keeps the group
    // with an empty list.
    for (int attrId : attrIds) {
        QStringList names;
        for (const auto &v : attrs)
            if (v["id"] == attrId)
                for (const auto &value : v["values"])
                    names.append(QString::fromStdString(value["value"].get<std::string>()));
        details["items"].push_back({{"name", s(attributes.at(attrId - 1).name)}, {"value", s(names.join(QStringLiteral("، ")))}});
    }
    specs.push_back(details);

    // The first eight others of the same leaf in id order. They are cards and not full products,
    // so the answer does not nest further.
    SandboxJson related = SandboxJson::array();
    int relatedCount = 0;
    for (const auto &other : products) {
        if (other.categoryId == p.categoryId && other.id != p.id && relatedCount < 8) {
            related.push_back(cardJson(other));
            ++relatedCount;
        }
    }

    // The three texts go in with a single arg call, which replaces them in one pass; a percent
    // sign in a name would not be taken for a placeholder. %2 is used twice.
    const QString description =
        QStringLiteral("<p>%1 با طراحی تازه و کیفیت ساخت بالا، انتخابی مطمئن برای استفاده‌ی روزمره است.</p>"
                       "<h3>چرا %2؟</h3><ul><li>ضمانت اصالت کالا</li><li>ارسال سریع از انبار فروشنده</li>"
                       "<li>پشتیبانی پس از فروش</li></ul><p>برای آشنایی بیشتر <a href=\"https://zendavo.ir/brand/%3\">"
                       "محصولات دیگر %2</a> را ببینید.</p>")
            .arg(p.name, b.name, b.slug);

    // Warranty and preparation time follow the buy box, so they change with the chosen seller. The
    // sku pads the id to five digits, ZD-00012 for 12. The count of other offers and the tags hold
    // start values that are filled in further down.
    SandboxJson out = {
        {"id", p.id},
        {"name", s(p.name)},
        {"slug", s(p.slug)},
        {"name_en", p.nameEn.isEmpty() ? SandboxJson() : SandboxJson(s(p.nameEn))},
        {"url", s(QStringLiteral("https://zendavo.ir/product/") + p.slug)},
        {"brand", brandJson(b)},
        {"category", categoryJson(leaf, false, true)},
        {"sku", s(QStringLiteral("ZD-%1").arg(p.id, 5, 10, QLatin1Char('0')))},
        {"is_digital", p.digital},
        {"rating", ratingJson(p)},
        {"sold_count", p.soldCount},
        {"short_description", s(leaf.noun + QStringLiteral(" ") + b.name + QStringLiteral("، مناسب استفاده‌ی روزانه"))},
        {"description_html", s(description)},
        {"box_contents", p.digital ? SandboxJson::array() : SandboxJson{s(p.name), "دفترچه راهنما"}},
        {"country", p.id % 3 == 0 ? "ایران" : "چین"},
        {"warranty", box && !box->warranty.isEmpty() ? SandboxJson(s(box->warranty)) : SandboxJson()},
        {"preparation_days", box ? box->preparationDays : 0},
        {"min_qty", 1},
        {"weight", p.weight > 0 ? SandboxJson(p.weight) : SandboxJson()},
        {"gallery", gallery},
        {"attributes", attrs},
        {"specs", specs},
        {"highlights", SandboxJson{"ضمانت اصالت کالا", s(QStringLiteral("ارسال از ") + faNumber(shops.size()) + QStringLiteral(" فروشنده")),
                                   p.digital ? "تحویل فوری پس از پرداخت" : "امکان بازگشت تا ۷ روز"}},
        {"variants", variants},
        {"buy_box", box ? offerJson(p, *box, exact) : SandboxJson()},
        {"other_offers_count", 0},
        {"reviews_allowed", true},
        {"questions_allowed", !p.digital},
        {"wishlisted", false},
        {"related", related},
        {"share_url", s(QStringLiteral("https://zendavo.ir/product/") + p.slug)},
        {"tags", SandboxJson::array()},
    };
    // Offers of the same variant from other listings. With three sellers for the chosen variant
    // this is 2; without a buy box it stays 0.
    int others = 0;
    if (box)
        for (const auto &o : p.offers)
            others += o.variantId == box->variantId && o.listingVariantId != box->listingVariantId ? 1 : 0;
    out["other_offers_count"] = others;
    for (const auto &t : p.tags)
        out["tags"].push_back(s(t));
    return out;
}

SandboxJson SampleCatalog::reviewJson(const SampleProduct &p, const SampleReview &r, const QString &userKey) const
{
    // One list per band, from poor to excellent. The number of lists has to match the bands
    // computed below.
    static const QStringList titles[] = {
        {QStringLiteral("راضی نبودم"), QStringLiteral("انتظار بیشتری داشتم")},
        {QStringLiteral("معمولی"), QStringLiteral("قابل قبول برای این قیمت")},
        {QStringLiteral("خوب"), QStringLiteral("ارزش خرید دارد")},
        {QStringLiteral("عالی"), QStringLiteral("پیشنهاد می‌کنم"), QStringLiteral("بهترین خرید امسال")},
    };
    static const QStringList pros = {QStringLiteral("کیفیت ساخت"), QStringLiteral("قیمت مناسب"),
                                     QStringLiteral("بسته‌بندی خوب"), QStringLiteral("ارسال سریع"),
                                     QStringLiteral("طراحی زیبا")};
    static const QStringList cons = {QStringLiteral("وزن زیاد"), QStringLiteral("رنگ متفاوت با تصویر"),
                                     QStringLiteral("راهنمای ناقص")};
    // Starts from the review's own seed on each call. The draws below come in the order title,
    // point for, chance, point against, and another order would change the texts.
    Rng rng(r.seed);
    // One and two stars give 0, three give 1, four give 2 and five give 3.
    const int band = r.stars <= 2 ? 0 : r.stars == 3 ? 1 : r.stars == 4 ? 2 : 3;
    const QString body = band >= 2
        ? QStringLiteral("چند هفته است که از این %1 استفاده می‌کنم و از کیفیتش راضی‌ام. ").arg(categories.at(p.categoryId - 1).noun)
              + QStringLiteral("نسبت به قیمتش واقعاً ارزش خرید دارد.")
        : QStringLiteral("کالا به دستم رسید اما با توضیحات کمی فرق داشت. امیدوارم فروشنده پیگیری کند.");
    SandboxJson out = {{"id", r.id},
                       {"user_name", s(kUserNames.at(int(r.seed % quint32(kUserNames.size()))))},
                       {"rating", r.stars},
                       {"title", s(rng.pick(titles[band]))},
                       {"body", s(body)},
                       {"pros", SandboxJson::array()},
                       {"cons", SandboxJson::array()},
                       {"recommended", r.recommended},
                       {"verified_purchase", r.verified}};
    // Four and five stars name something good. Lower ratings draw nothing here.
    if (band >= 2)
        out["pros"] = SandboxJson::array({s(rng.pick(pros))});
    // Up to four stars may name something bad, in 60% of cases, so a four-star review can have
    // both. For five stars the chance is not even drawn.
    if (band <= 2 && rng.chance(0.6))
        out["cons"] = SandboxJson::array({s(rng.pick(cons))});
    // Votes given while the server runs are kept apart as differences and added here, so the
    // generated counts stay as they were built. A review without votes has a difference of zero.
    const auto delta = voteDelta.value(r.id);
    out["helpful"] = r.helpful + delta.first;
    out["unhelpful"] = r.unhelpful + delta.second;
    // The vote of this user alone, looked up by the key userKeyOf makes. A user or review without
    // an entry gives an empty text, sent as null.
    const QString mine = votes.value(userKey).value(r.id);
    out["my_vote"] = mine.isEmpty() ? SandboxJson() : SandboxJson(s(mine));
    if (r.sellerReply) {
        out["replies"] = {{"seller", {{"body", "از خرید شما سپاسگزاریم. برای هر پرسشی در خدمتیم."},
                                      {"at", iso(now.addDays(-r.daysAgo + 1))}}}};
    }
    // Moves the time back by less than 80000 seconds, about 22 hours, so reviews do not share one
    // time of day. As this is under a day, the newest-first order by daysAgo still holds.
    out["created_at"] = iso(now.addDays(-r.daysAgo).addSecs(-qint64(r.seed % 80000)));
    out["status"] = "approved";
    return out;
}

SandboxJson SampleCatalog::questionJson(const SampleProduct &p, const SampleQuestion &q) const
{
    static const QStringList asks = {QStringLiteral("آیا این کالا گارانتی دارد؟"), QStringLiteral("ارسال به شهرستان چند روز طول می‌کشد؟"),
                                     QStringLiteral("رنگ واقعی با تصویر یکی است؟"), QStringLiteral("جنس بدنه چیست؟"),
                                     QStringLiteral("امکان پرداخت در محل وجود دارد؟")};
    // The question has a seed of its own, so its text and author are the same in each answer.
    Rng rng(q.seed);
    SandboxJson out = {{"id", q.id},
                       {"user_name", s(kUserNames.at(int(q.seed % quint32(kUserNames.size()))))},
                       {"body", s(rng.pick(asks))},
                       {"answers", SandboxJson::array()},
                       {"created_at", iso(now.addDays(-q.daysAgo))}};
    // The seller's answer is signed by the shop of the first offer, so a product without offers
    // gets none.
    const SampleOffer *first = p.offers.isEmpty() ? nullptr : &p.offers.first();
    if (q.answers >= 1 && first)
        out["answers"].push_back({{"id", q.id * 10 + 1},
                                  {"body", "بله، همه‌ی کالاها با ضمانت اصالت و بازگشت ۷ روزه ارسال می‌شوند."},
                                  {"is_seller", true},
                                  {"user_name", s(seller(first->sellerId)->shopName)}});
    // The second answer comes from the staff and has no user name. Answer ids are the question's
    // id times 10 plus 1 or 2, so question 7 has 71 and 72.
    if (q.answers >= 2)
        out["answers"].push_back({{"id", q.id * 10 + 2}, {"body", "ارسال به تهران ۱ تا ۲ روز و به شهرستان‌ها ۲ تا ۴ روز کاری است."},
                                  {"by_staff", true}});
    return out;
}

SandboxJson SampleCatalog::postCardJson(const SamplePost &p) const
{
    // Name and slug of the category come from the two parallel lists through the same index.
    return {{"id", p.id},
            {"title", s(p.title)},
            {"slug", s(p.slug)},
            {"excerpt", s(p.excerpt)},
            {"cover", image(QStringLiteral("post"), QString::number(p.id), p.title)},
            {"category", {{"name", s(blogCategories.at(p.categoryIndex))}, {"slug", s(blogCategorySlugs.at(p.categoryIndex))}}},
            {"published_at", iso(p.publishedAt)},
            {"reading_minutes", p.readingMinutes}};
}

SandboxJson SampleCatalog::postDetailJson(const SamplePost &p) const
{
    // The detail is the card with further keys, so the shared ones cannot differ between list and
    // page.
    SandboxJson out = postCardJson(p);
    // An article with headings, a quote and a link into the shop, under its cover.
    out["body_html"] = s(QStringLiteral("<p>%1</p>"
                                        "<h2>نیازتان را بشناسید</h2>"
                                        "<p>پیش از خرید، کاربرد اصلی کالا را بنویسید: روزانه چقدر از آن استفاده می‌کنید، "
                                        "کجا به کارش می‌برید و کدام ویژگی برایتان ضروری است. با این فهرست کوتاه، مقایسهٔ "
                                        "مدل‌ها ساده‌تر می‌شود و هزینهٔ ویژگی‌هایی را که لازم ندارید نمی‌پردازید.</p>"
                                        "<h2>بودجه و گارانتی</h2>"
                                        "<p>سقف بودجه را از پیش مشخص کنید و به گارانتی معتبر و خدمات پس از فروش توجه داشته باشید. "
                                        "نظر خریداران دیگر را بخوانید؛ تجربهٔ آن‌ها اغلب نکته‌هایی را نشان می‌دهد که در "
                                        "مشخصات فنی دیده نمی‌شود.</p>"
                                        "<blockquote>خرید آگاهانه، خرید بی‌دغدغه است.</blockquote>"
                                        "<p>فهرست <a href=\"https://zendavo.ir/c/products?off=1\">کالاهای تخفیف‌دار</a> را هم "
                                        "ببینید؛ شاید همان چیزی که دنبالش هستید این هفته ارزان‌تر باشد.</p>")
                           .arg(p.excerpt));
    // Tags have no separate slug; the name serves as both.
    SandboxJson tags = SandboxJson::array();
    for (const auto &t : p.tags)
        tags.push_back({{"name", s(t)}, {"slug", s(t)}});
    out["tags"] = tags;
    // Threads of different shapes: none, one answered comment, and a longer
    // conversation with replies two levels deep.
    auto comment = [&](int n, int days, const char *body, SandboxJson replies) {
        // Comment ids are the post's id times 100 plus n, so they differ between posts as long as
        // n stays below 100. Post 2 has 201 and 203 to 206.
        return SandboxJson{{"id", p.id * 100 + n},
                           {"user_name", s(kUserNames.at((p.id + n) % kUserNames.size()))},
                           {"body", body},
                           {"created_at", iso(p.publishedAt.addDays(days))},
                           {"replies", std::move(replies)}};
    };
    // Staff entries carry their author under name, where customers have user_name, and never have
    // replies of their own.
    auto staff = [&](int n, int days, const char *body) {
        return SandboxJson{{"id", p.id * 100 + n},
                           {"name", "تیم کلوارو"},
                           {"body", body},
                           {"created_at", iso(p.publishedAt.addDays(days))},
                           {"replies", SandboxJson::array()}};
    };
    SandboxJson comments = SandboxJson::array();
    // The remainder selects the thread: 1 for a single answered comment, 2 for the longer
    // conversation, and 0, as for post 3, leaves the list empty.
    if (p.id % 3 == 1) {
        comments.push_back(comment(1, 1, "مطلب مفیدی بود، ممنون. کاش دربارهٔ مدل‌های اقتصادی هم بیشتر می‌نوشتید.",
                                   SandboxJson::array({staff(2, 2, "حتماً؛ به‌زودی راهنمای خرید اقتصادی را هم منتشر می‌کنیم.")})));
    } else if (p.id % 3 == 2) {
        comments.push_back(comment(1, 1, "من با همین نکته‌ها خرید کردم و راضی‌ام.", SandboxJson::array()));
        comments.push_back(comment(3, 1, "گارانتی کدام فروشنده‌ها معتبرتر است؟",
                                   SandboxJson::array({staff(4, 2, "گارانتی هر کالا در صفحهٔ آن نوشته شده است."),
                                                       comment(5, 3, "ممنون از پاسخ‌تان.",
                                                               SandboxJson::array({staff(6, 3, "خواهش می‌کنیم.")}))})));
    }
    out["comments"] = comments;
    // Closed for posts 5 and 10. Both have comments, so a closed thread with content also occurs.
    out["comments_allowed"] = p.id % 5 != 0;
    // Up to three other posts of the same category, in list order and therefore newest first.
    SandboxJson related = SandboxJson::array();
    for (const auto &other : posts)
        if (other.categoryIndex == p.categoryIndex && other.id != p.id && related.size() < 3)
            related.push_back(postCardJson(other));
    out["related"] = related;
    return out;
}

SandboxJson SampleCatalog::couponsJson() const
{
    // End dates count from the build time. The seller appears in three forms, as null, with its
    // name under name and with it under shop_name, so a reader has to cope with each. Positions 0
    // and 5 must exist in sellers.
    return SandboxJson::array({
        {{"code", "YALDA1403"},
         {"title", "۱۵٪ تخفیف شب یلدا"},
         {"label", "تا ۳۰۰ هزار تومان"},
         {"conditions", {"حداقل خرید ۵۰۰ هزار تومان", "یک بار برای هر کاربر"}},
         {"ends_at", iso(now.addDays(2))},
         {"seller", nullptr}},
        {{"code", "DIJIPARS50"},
         {"title", "۵۰ هزار تومان تخفیف"},
         {"label", "ویژه‌ی کالای دیجیتال"},
         {"conditions", SandboxJson::array({"حداقل خرید ۲ میلیون تومان"})},
         {"ends_at", iso(now.addDays(9))},
         {"seller", {{"name", s(sellers.at(0).shopName)}, {"slug", s(sellers.at(0).slug)}}}},
        {{"code", "BOOK20"},
         {"title", "۲۰٪ تخفیف کتاب"},
         {"label", "هفته کتاب"},
         {"conditions", SandboxJson::array({"فقط کتاب‌های چاپی"})},
         {"ends_at", iso(now.addDays(6))},
         {"seller", {{"shop_name", s(sellers.at(5).shopName)}, {"slug", s(sellers.at(5).slug)}}}},
    });
}

SandboxJson SampleCatalog::faqJson() const
{
    // The entries use two spellings of their keys: most have q and a_html, one has question and
    // answer_html. A client that reads only one pair would miss an entry.
    return SandboxJson::array({
        {{"group", "سفارش و ارسال"},
         {"items",
          {{{"q", "سفارشم چه زمانی ارسال می‌شود؟"}, {"a_html", "<p>بیشتر سفارش‌ها ظرف ۱ تا ۳ روز کاری ارسال می‌شوند.</p>"}},
           {{"q", "چطور سفارشم را پیگیری کنم؟"},
            {"a_html", "<p>از بخش <a href=\"https://zendavo.ir/track\">پیگیری سفارش</a> با شماره سفارش و موبایل.</p>"}}}}},
        {{"group", "پرداخت"},
         {"items",
          {{{"question", "چه روش‌هایی برای پرداخت هست؟"}, {"answer_html", "<p>درگاه بانکی، کیف پول و کارت به کارت.</p>"}},
           {{"q", "پرداخت ناموفق بود، پولم چه می‌شود؟"},
            {"a_html", "<p>مبلغ حداکثر تا ۷۲ ساعت به حساب شما برمی‌گردد.</p>"}}}}},
        {{"group", "بازگشت کالا"},
         {"items", SandboxJson::array({{{"q", "تا چند روز می‌توانم کالا را برگردانم؟"}, {"a_html", "<p>تا ۷ روز پس از تحویل.</p>"}}})}},
    });
}

// Builds the home page as an ordered list of sections. The product rows come from query with the
// same keys a listing request uses, so a row matches the listing for that filter.
SandboxJson SampleCatalog::homeSectionsJson(bool withSponsored) const
{
    // query returns the complete sorted list. Cards are made just for the first few, and a shorter
    // list gives a shorter row.
    auto cards = [this](const QList<const SampleProduct *> &list, int limit) {
        SandboxJson out = SandboxJson::array();
        for (const auto *p : list) {
            if (int(out.size()) >= limit)
                break;
            out.push_back(cardJson(*p));
        }
        return out;
    };
    auto banner = [this](const QString &kind, int n, const QString &title, const QString &subtitle, const char *type,
                         const QString &slug, const char *bg) {
        SandboxJson b = {{"title", s(title)},
                         {"subtitle", s(subtitle)},
                         {"button_text", "مشاهده"},
                         {"bg_color", bg},
                         {"image", image(kind, QString::number(n), title)},
                         {"mobile_image", image(QStringLiteral("hm"), QString::number(n), title)}};
        // With a type the slug names a target inside the shop. Without one the same parameter
        // holds a full address and goes out as url.
        if (type)
            b["target"] = {{"type", type}, {"slug", s(slug)}};
        else
            b["url"] = s(slug);
        return b;
    };
    // Short form for a query with one key. Both parts are read as Latin-1, so it suits plain ASCII
    // keys and values.
    auto byQuery = [this](const char *key, const char *value) {
        QUrlQuery q;
        q.addQueryItem(QString::fromLatin1(key), QString::fromLatin1(value));
        return query(q);
    };

    SandboxJson sections = SandboxJson::array();
    sections.push_back({{"type", "hero"},
                        {"key", "main"},
                        {"banners",
                         {banner(QStringLiteral("h"), 1, QStringLiteral("حراج شب یلدا"), QStringLiteral("تا ۴۰٪ تخفیف روی هزاران کالا"),
                                 "promotion", QStringLiteral("yalda"), "#7C2D12"),
                          banner(QStringLiteral("h"), 2, QStringLiteral("گوشی‌های تازه"), QStringLiteral("جدیدترین مدل‌ها با گارانتی معتبر"),
                                 "category", QStringLiteral("mobile-phones"), "#1E3A8A"),
                          banner(QStringLiteral("h"), 3, QStringLiteral("کالای تخفیف‌دار"), QStringLiteral("همه‌ی پیشنهادهای امروز"),
                                 nullptr, QStringLiteral("https://zendavo.ir/c/products?off=1"), "#065F46")}}});
    SandboxJson roots = SandboxJson::array();
    // Roots and middle categories, in tree order and without their children; leaves are left out.
    for (const auto &c : categories)
        if (c.depth < 2)
            roots.push_back(categoryJson(c, false));
    sections.push_back({{"type", "categories"}, {"title", "دسته‌بندی‌ها"}, {"items", roots}});
    // No sort key is given, so the members appear newest first. The sale has twelve members, the
    // same as the limit of the row, so all of them fit.
    QUrlQuery yalda;
    yalda.addQueryItem(QStringLiteral("promotion"), QStringLiteral("yalda"));
    sections.push_back({{"type", "flash_sale"}, {"key", "flash"}, {"promotion", promotionJson(promotions.at(0))},
                        {"products", cards(query(yalda), 12)}});
    sections.push_back({{"type", "shelf"}, {"key", "discounted"}, {"products", cards(byQuery("off", "1"), 12)}});
    sections.push_back({{"type", "banner_grid"},
                        {"banners",
                         {banner(QStringLiteral("g"), 1, QStringLiteral("کتاب‌های پاییزی"), QStringLiteral("هفته کتاب"), "promotion",
                                 QStringLiteral("book-week"), "#0C4A6E"),
                          banner(QStringLiteral("g"), 2, QStringLiteral("برند نوآوا"), QStringLiteral("محصولات رسمی"), "brand",
                                 QStringLiteral("noava"), "#312E81"),
                          banner(QStringLiteral("g"), 3, QStringLiteral("ورزش‌پلاس"), QStringLiteral("فروشگاه منتخب"), "seller",
                                 QStringLiteral("varzesh-plus"), "#14532D"),
                          banner(QStringLiteral("g"), 4, QStringLiteral("راهنمای خرید گوشی"), QStringLiteral("از مجله"), "post",
                                 QStringLiteral("buying-a-phone"), "#701A75")}}});
    QUrlQuery best;
    best.addQueryItem(QStringLiteral("sort"), QStringLiteral("best_selling"));
    sections.push_back({{"type", "shelf"}, {"key", "best_selling"}, {"products", cards(query(best), 12)}});
    // The slug has to stay in taxonomy, since the result is used without a test for null.
    const SampleCategory *phones = categoryBySlug(QStringLiteral("mobile-phones"));
    QUrlQuery phoneQuery;
    phoneQuery.addQueryItem(QStringLiteral("category"), phones->slug);
    sections.push_back({{"type", "category_row"}, {"category", categoryJson(*phones, false)}, {"products", cards(query(phoneQuery), 10)}});
    // The first twelve brands by id, not by number of products.
    SandboxJson brandItems = SandboxJson::array();
    for (const auto &b : brands)
        if (brandItems.size() < 12)
            brandItems.push_back(brandJson(b));
    sections.push_back({{"type", "brands"}, {"items", brandItems}});
    sections.push_back({{"type", "shelf"}, {"key", "newest"}, {"products", cards(byQuery("sort", "newest"), 12)}});
    SandboxJson sellerItems = SandboxJson::array();
    for (const auto &x : sellers)
        sellerItems.push_back(sellerCardJson(x));
    sections.push_back({{"type", "sellers"}, {"items", sellerItems}});
    QUrlQuery rated;
    rated.addQueryItem(QStringLiteral("sort"), QStringLiteral("top_rated"));
    sections.push_back({{"type", "shelf"}, {"key", "featured"}, {"products", cards(query(rated), 12)}});
    // Added only on request; the sections before and after it are the same either way.
    if (withSponsored)
        sections.push_back(sponsoredSectionJson());
    // The posts are stored newest first, so the first six are the latest.
    SandboxJson postItems = SandboxJson::array();
    for (const auto &p : posts)
        if (postItems.size() < 6)
            postItems.push_back(postCardJson(p));
    sections.push_back({{"type", "posts"}, {"items", postItems}});
    return sections;
}

SandboxJson SampleCatalog::sponsoredSectionJson() const
{
    SandboxJson products = SandboxJson::array();
    int placement = 7000;
    // Fixed product ids, spread over the catalogue. An id beyond the product list is skipped, so a
    // smaller catalogue shortens the row. Each card shown gets the next placement id, from 7001
    // on.
    for (int id : {17, 58, 101, 144, 203, 260, 311}) {
        if (const SampleProduct *p = product(id)) {
            SandboxJson card = cardJson(*p);
            card["sponsored_placement_id"] = ++placement;
            products.push_back(card);
        }
    }
    return {{"type", "sponsored"}, {"key", "sponsored"}, {"title", nullptr}, {"products", products}};
}

// ---------------------------------------------------------------------------
// Product queries

QString SampleCatalog::normalise(const QString &text)
{
    // Brings different spellings of one text together. query passes both the search words and the
    // product text through here; treating just one side would lose matches.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Arabic yeh and alef maksura, and the Arabic kaf below, look like the Persian letters but
        // have other codes, depending on the keyboard. Persian and Arabic digits likewise become
        // ASCII ones. Joiners, direction marks and hyphens become spaces, so "N-۴۰۷" ends as "n
        // 407".
        if (u == 0x064A || u == 0x0649)
            c = QChar(0x06CC); // ی
        else if (u == 0x0643)
            c = QChar(0x06A9); // ک
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar('0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar('0' + (u - 0x0660));
        else if (u == 0x200C || u == 0x200F || u == 0x200E)
            c = QLatin1Char(' ');
        else if (u == '-')
            c = QLatin1Char(' ');
        out.append(c);
    }
    // Collapses the spaces that the replacements produced and drops those at the ends, so
    // splitting at single spaces is enough.
    return out.toLower().simplified();
}

QList<const SampleProduct *> SampleCatalog::query(const QUrlQuery &q, bool sorted) const
{
    // Percent escapes are decoded and outer spaces removed. A missing key and an empty one look
    // the same, and both mean no filter.
    auto value = [&q](const char *key) { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).trimmed(); };

    QList<int> categoryIds;
    // Set when a named category or brand does not exist. The result is then empty; ignoring the
    // filter would show the whole catalogue instead.
    bool unknownScope = false;
    if (const QString slug = value("category"); !slug.isEmpty()) {
        const SampleCategory *c = categoryBySlug(slug);
        // Includes the categories below, as products belong to leaves and a root would match none
        // by itself.
        if (c)
            categoryIds = subtree(c->id);
        else
            unknownScope = true;
    }
    QSet<int> brandIds;
    if (const QString brand = value("brand"); !brand.isEmpty()) {
        // The value is either a list of ids such as 1,4 or one slug. Each part must be a number
        // for the first reading; "1,noava" is tried as a slug and, not being one, gives an empty
        // result.
        bool allIds = true;
        QSet<int> ids;
        for (const QString &part : brand.split(QLatin1Char(','))) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            allIds = allIds && ok;
            ids.insert(id);
        }
        if (allIds) {
            brandIds = ids;
        } else if (const SampleBrand *b = brandBySlug(brand)) {
            brandIds = {b->id};
        } else {
            unknownScope = true;
        }
    }
    // 0 means no filter. An unknown shop slug becomes -1, which no offer has, so the result is
    // empty.
    int sellerId = 0;
    if (const QString shop = value("seller"); !shop.isEmpty()) {
        bool ok = false;
        sellerId = shop.toInt(&ok);
        if (!ok) {
            const SampleSeller *x = sellerBySlug(shop);
            sellerId = x ? x->id : -1;
        }
    }
    int promotionId = 0;
    if (const QString promo = value("promotion"); !promo.isEmpty()) {
        const SamplePromotion *p = promotionBySlug(promo);
        // The same use of 0 and -1 as for the seller; a promotion is accepted by slug only.
        promotionId = p ? p->id : -1;
    }
    const QString tag = value("tag");
    // Split after normalising, because a joiner or hyphen inside a word becomes a space there and
    // makes two words.
    const QStringList words = normalise(value("q")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Tell a bound of 0 from a missing or unreadable one, which toLongLong also returns as 0. A
    // bound that is no number is ignored.
    bool minOk = false;
    bool maxOk = false;
    const qint64 minToman = value("min_toman").toLongLong(&minOk);
    const qint64 maxToman = value("max_toman").toLongLong(&maxOk);
    const bool stock = value("stock") == u"1";
    const bool off = value("off") == u"1";
    // Matches keys such as f[2], whose value lists wanted value ids: f[2]=202,203. Static, so the
    // pattern is set up once.
    static const QRegularExpression attrKey(QStringLiteral("^f\\[(\\d+)\\]$"));
    QMap<int, QSet<int>> wantedValues;
    for (const auto &item : q.queryItems(QUrl::FullyDecoded)) {
        const auto m = attrKey.match(item.first);
        if (!m.hasMatch())
            continue;
        QSet<int> set;
        for (const QString &part : item.second.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            // Parts that are no number are dropped. If nothing is left, the attribute is not
            // filtered at all.
            const int id = part.toInt(&ok);
            if (ok)
                set.insert(id);
        }
        if (!set.isEmpty())
            wantedValues.insert(m.captured(1).toInt(), set);
    }

    // Pointers into products, in id order until sorted; they are valid as long as that list is not
    // changed.
    QList<const SampleProduct *> out;
    if (unknownScope)
        return out;
    for (const SampleProduct &p : products) {
        // Filters of different kinds must all hold. The cheap comparisons come first, those that
        // go through offers and variants mostly later.
        if (!categoryIds.isEmpty() && !categoryIds.contains(p.categoryId))
            continue;
        if (!brandIds.isEmpty() && !brandIds.contains(p.brandId))
            continue;
        if (sellerId) {
            bool sells = false;
            for (const auto &o : p.offers)
                sells = sells || o.sellerId == sellerId;
            if (!sells)
                continue;
        }
        if (promotionId && p.promotionId != promotionId)
            continue;
        if (!tag.isEmpty() && !p.tags.contains(tag))
            continue;
        if (!words.isEmpty()) {
            const SampleCategory &c = categories.at(p.categoryId - 1);
            const SampleBrand &b = brands.at(p.brandId - 1);
            // Product, brand and category texts in one string, so the words of a search may come
            // from different fields, a brand and a kind of product for instance.
            const QString hay = normalise(p.name + QLatin1Char(' ') + p.nameEn + QLatin1Char(' ') + b.name + QLatin1Char(' ')
                                          + b.nameEn + QLatin1Char(' ') + c.name + QLatin1Char(' ') + c.noun);
            bool all = true;
            // Each word has to occur, in any order and also as part of a longer word.
            for (const auto &w : words)
                all = all && hay.contains(w);
            if (!all)
                continue;
        }
        // Offers are in rials and the bounds in toman, hence the division. Both bounds are
        // inclusive.
        const qint64 toman = cardPrice(p) / 10;
        if (minOk && toman < minToman)
            continue;
        if (maxOk && toman > maxToman)
            continue;
        if (stock && !inStock(p))
            continue;
        if (off && !discounted(p))
            continue;
        bool attrsMatch = true;
        // Values of one attribute are alternatives, while different attributes must each find a
        // match. Each attribute is tested against all variants by itself, so the matches can come
        // from different variants.
        for (auto it = wantedValues.cbegin(); it != wantedValues.cend() && attrsMatch; ++it) {
            bool any = false;
            // A variant without the attribute yields -1, which is no value id.
            for (const auto &v : p.variants)
                any = any || it.value().contains(v.values.value(it.key(), -1));
            attrsMatch = any;
        }
        if (!attrsMatch)
            continue;
        out.append(&p);
    }
    // For callers that need the set and not its order, which saves the price and rating work of
    // the comparisons below.
    if (!sorted)
        return out;

    const QString sort = value("sort");
    // The order for an empty or unknown sort key. The higher id decides between equal times, so
    // the order is the same on each request.
    auto byNewest = [](const SampleProduct *a, const SampleProduct *b) {
        return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
    };
    if (sort == u"best_selling") {
        // A stable sort keeps equal products in id order, so pages of one list fit together
        // between requests.
        std::stable_sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->soldCount > b->soldCount; });
    } else if (sort == u"cheapest" || sort == u"expensive") {
        const bool up = sort == u"cheapest";
        std::stable_sort(out.begin(), out.end(), [this, up](auto *a, auto *b) {
            // Products without stock go last whatever the direction.
            const bool sa = inStock(*a), sb = inStock(*b);
            // The result does not depend on the direction, so the sold-out group ends up last for
            // both sort keys.
            if (sa != sb)
                return sa;
            return up ? cardPrice(*a) < cardPrice(*b) : cardPrice(*a) > cardPrice(*b);
        });
    } else if (sort == u"most_viewed") {
        std::stable_sort(out.begin(), out.end(), [](auto *a, auto *b) { return a->views > b->views; });
    } else if (sort == u"top_rated") {
        std::stable_sort(out.begin(), out.end(), [this](auto *a, auto *b) {
            // Averages have one decimal, so equal values are common; the product with more reviews
            // then comes first.
            const double ra = ratingAverage(*a), rb = ratingAverage(*b);
            return ra != rb ? ra > rb : a->reviews.size() > b->reviews.size();
        });
    } else {
        std::stable_sort(out.begin(), out.end(), byNewest);
    }
    return out;
}

// Counts how the products of a given list spread over brands, sellers, attribute values and
// subcategories, and finds their price range. Of the query only the category is read; the other
// filters have an effect only through the list passed in.
SandboxJson SampleCatalog::facetsJson(const QList<const SampleProduct *> &scope, const QUrlQuery &q) const
{
    // Ordered maps, so the entries come out by ascending id and the answer is the same each time.
    QMap<int, int> brandCounts;
    QMap<int, int> sellerCounts;
    QMap<int, QMap<int, int>> valueCounts;
    QMap<int, int> childCounts;
    qint64 lo = 0;
    qint64 hi = 0;
    bool first = true;
    // Null without a category or for an unknown one; the list of subcategories then stays empty.
    const SampleCategory *current = categoryBySlug(q.queryItemValue(QStringLiteral("category"), QUrl::FullyDecoded));
    for (const SampleProduct *p : scope) {
        brandCounts[p->brandId] += 1;
        // Collects the sellers first, so that a product counts once for a seller with several
        // offers.
        QSet<int> shops;
        for (const auto &o : p->offers)
            shops.insert(o.sellerId);
        for (int id : shops)
            sellerCounts[id] += 1;
        // The same for values: a product with three sizes in red adds 1 to red and not 3.
        QMap<int, QSet<int>> seen;
        for (const auto &v : p->variants)
            for (auto it = v.values.cbegin(); it != v.values.cend(); ++it)
                seen[it.key()].insert(it.value());
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            for (int value : it.value())
                valueCounts[it.key()][value] += 1;
        const qint64 price = cardPrice(*p);
        // A price of 0 means there is no offer and would pull the lower end down to zero. If no
        // product has a price, both ends stay 0. The range is in rials, while the bounds of query
        // are in toman.
        if (price > 0) {
            lo = first ? price : std::min(lo, price);
            hi = first ? price : std::max(hi, price);
            first = false;
        }
        // Direct children only. A product in a deeper leaf counts for the child it lies under,
        // which the subtree test finds out.
        const QList<int> children = current ? current->children : QList<int>();
        for (int child : children)
            if (subtree(child).contains(p->categoryId))
                childCounts[child] += 1;
    }
    SandboxJson out = {{"brands", SandboxJson::array()},
                       {"sellers", SandboxJson::array()},
                       {"attributes", SandboxJson::array()},
                       {"price", {{"min", lo}, {"max", hi}}},
                       {"categories", SandboxJson::array()}};
    for (auto it = brandCounts.cbegin(); it != brandCounts.cend(); ++it)
        out["brands"].push_back({{"id", it.key()}, {"name", s(brand(it.key())->name)}, {"count", it.value()}});
    for (auto it = sellerCounts.cbegin(); it != sellerCounts.cend(); ++it)
        out["sellers"].push_back({{"id", it.key()}, {"shop_name", s(seller(it.key())->shopName)}, {"count", it.value()}});
    for (auto it = valueCounts.cbegin(); it != valueCounts.cend(); ++it) {
        const SampleAttribute &a = attributes.at(it.key() - 1);
        SandboxJson values = SandboxJson::array();
        // Follows the order defined for the attribute, sizes from small to large for instance, and
        // leaves out values no product in the list has.
        for (const auto &value : a.values) {
            if (!it.value().contains(value.id))
                continue;
            SandboxJson jv = {{"id", value.id}, {"value", s(value.value)}, {"count", it.value().value(value.id)}};
            jv["color"] = value.color.isEmpty() ? SandboxJson() : SandboxJson(s(value.color));
            values.push_back(jv);
        }
        out["attributes"].push_back({{"id", a.id}, {"name", s(a.name)}, {"type", s(a.type)}, {"values", values}});
    }
    // Children without a product in the list have no entry here and are missing from the answer,
    // not shown with 0.
    for (auto it = childCounts.cbegin(); it != childCounts.cend(); ++it) {
        const SampleCategory *c = category(it.key());
        out["categories"].push_back({{"id", c->id}, {"name", s(c->name)}, {"slug", s(c->slug)}, {"count", it.value()}});
    }
    return out;
}

namespace {
// The access tokens the sign-in routes issued (token -> mobile), or null.
const SandboxJson *accessTokens(const SandboxJson &state)
{
    // Each level is checked for presence and type, so a state in which nobody has signed in yet
    // gives null. The pointer leads into the state and should be used at once, not kept.
    const auto auth = state.find("auth");
    if (auth == state.end() || !auth->is_object())
        return nullptr;
    const auto access = auth->find("access");
    return access != auth->end() && access->is_object() ? &*access : nullptr;
}
} // namespace

bool SampleCatalog::signedIn(const SandboxRequest &request) const
{
    // A request without a bearer token is never signed in.
    const std::string token = request.bearer().toStdString();
    if (token.empty())
        return false;
    const SandboxJson *access = accessTokens(m_server->state());
    // As long as the state has no token table, any token counts as signed in. Once the table
    // exists, the token must be in it.
    return !access || access->contains(token);
}

// Gives the key under which a visitor's votes are kept. The prefixes keep the three kinds apart,
// so a device id that looks like a mobile number cannot meet a user's key.
QString SampleCatalog::userKeyOf(const SandboxRequest &request) const
{
    const std::string token = request.bearer().toStdString();
    if (!token.empty()) {
        const SandboxJson *access = accessTokens(m_server->state());
        // A known token leads to its mobile, so a user keeps the same key after signing in again
        // with a new token.
        if (access && access->contains(token) && access->at(token).is_string())
            return QStringLiteral("user:") + QString::fromStdString(access->at(token).get<std::string>());
        // A token the table does not know is its own key, so its votes last just as long as that
        // token is used.
        return QStringLiteral("token:") + QString::fromStdString(token);
    }
    // Guests are told apart by the device header. Without it the key is empty, and callers cannot
    // tell such visitors from one another.
    const QByteArray device = request.header("x-device-id");
    return device.isEmpty() ? QString() : QStringLiteral("device:") + QString::fromUtf8(device);
}
