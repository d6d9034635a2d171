/*
 * Runs the shop side of the sandbox: it finds the account behind a token, resolves variants to
 * priced offers, and keeps carts, wishlists and coupons in memory. Built-in products are searched
 * first and the sample catalogue second, and both give the same kind of offer. A cart stores just
 * variant ids and quantities, so cartJson looks up prices, stock and discounts again whenever it
 * is called. cartOf picks the account's or the guest's cart and merges the two on sign-in. The
 * counts in an account's record are copies that syncCounts must refresh after a change.
 */
#include "sandbox_shop.h"

#include "../catalog/sample_catalog.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>

namespace {
// A small product set of its own: three shops and the marketplace's own stock.
struct BuiltInSeller {
    // An empty slug marks the marketplace's own stock. It makes the seller null in the JSON and
    // puts the goods in the cart group "store".
    const char *slug;
    const char *shopName;
    // The group's sum from which shipping is free, in the same unit as the prices. 0 means the
    // shop has no such offer, and the cart then shows a progress of 0.
    qint64 freeShippingOver;
};
// Positions matter: products refer to a seller by index, and sellerJson uses the same index as the
// public id. Add new shops at the end, or the existing products move to another shop.
const BuiltInSeller kSellers[] = {
    {"", "", 30000000},                        // the marketplace's own stock
    {"ava-digital", "آوا دیجیتال", 50000000},
    {"khane-noor", "خانه نور", 15000000},
    {"mehr-books", "کتاب‌سرای مهر", 0},
};

// The variant array of a product has a fixed size, so unused places are filled with id 0. Code
// that walks the array has to skip those.
struct BuiltInVariant {
    int id;
    const char *colour; // "" when the product has one variant
    int stock;
};

struct BuiltInProduct {
    int id;
    const char *slug;
    const char *name;
    int seller; // index into kSellers
    qint64 price;
    // The price before reduction, or 0 when there is none. The card turns 0 into null.
    qint64 compare;
    // Works as a yes or no: any value other than 0 attaches the one promotion that promotionJson
    // describes. The reduction itself is already in the price, and the promotion does not lower it
    // further.
    int promotion; // 0 none, 1 the winter festival
    bool digital;
    int minQty;
    int maxQty;
    int weight;
    BuiltInVariant variants[3];
};

// Variant ids must be unique across the table, because offer stops at the first match, and they
// also take precedence over equal ids in the sample catalogue. The sample customer's cart and
// wishlist name several of these ids, so renumbering means changing seedSampleCustomer too.
const BuiltInProduct kProducts[] = {
    {1, "anc-wireless-headphones", "هدفون بی‌سیم نویزگیر آوا مدل Q45", 1, 42900000, 49900000, 1, false, 1, 5, 320,
     {{101, "مشکی", 12}, {102, "نقره‌ای", 3}, {0, "", 0}}},
    {2, "silicone-phone-case", "قاب سیلیکونی گوشی با لبه محافظ دوربین", 1, 1890000, 0, 0, false, 1, 10, 40,
     {{201, "سرمه‌ای", 40}, {202, "صورتی", 25}, {0, "", 0}}},
    {3, "led-desk-lamp", "چراغ مطالعه رومیزی LED با نور قابل تنظیم", 2, 12500000, 14000000, 0, false, 1, 5, 900,
     {{301, "", 8}, {0, "", 0}, {0, "", 0}}},
    {4, "handmade-ceramic-mug", "ماگ سرامیکی دست‌ساز لعاب فیروزه‌ای", 2, 3200000, 0, 0, false, 2, 12, 350,
     {{401, "", 2}, {0, "", 0}, {0, "", 0}}},
    {5, "one-hundred-years-of-solitude", "کتاب صد سال تنهایی، گابریل گارسیا مارکز", 3, 2650000, 0, 0, false, 1, 20, 450,
     {{501, "", 30}, {0, "", 0}, {0, "", 0}}},
    {6, "little-prince-audiobook", "کتاب صوتی شازده کوچولو", 3, 950000, 1200000, 1, true, 1, 1, 0,
     {{601, "", 999}, {0, "", 0}, {0, "", 0}}},
    {7, "powerbank-20000", "پاوربانک ۲۰۰۰۰ میلی‌آمپر شارژ سریع", 0, 18900000, 21500000, 1, false, 1, 3, 410,
     {{701, "", 15}, {0, "", 0}, {0, "", 0}}},
    {8, "steel-thermos", "فلاسک استیل دوجداره ۷۵۰ میلی‌لیتر", 0, 6400000, 0, 0, false, 1, 4, 520,
     {{801, "", 0}, {0, "", 0}, {0, "", 0}}},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for an id that is
// not built in. Products of the sample catalogue are not found here.
const BuiltInProduct *productById(int id)
{
    for (const auto &p : kProducts)
        if (p.id == id)
            return &p;
    return nullptr;
}

SandboxJson promotionJson()
{
    return {{"id", 1},
            {"name", "جشنواره زمستانه"},
            {"slug", "winter-festival"},
            {"badge", "جشنواره"},
            {"color", "#DB2777"},
            {"starts_at", "2024-12-01T00:00:00Z"},
            {"ends_at", "2030-01-01T00:00:00Z"},
            {"is_flash", false}};
}

// Takes the id from the element's position in kSellers, so the argument must be a reference to an
// element of that array and never to a copy. The third entry, for instance, gets id 2. The
// marketplace's own stock gives null.
SandboxJson sellerJson(const BuiltInSeller &s)
{
    if (!*s.slug)
        return nullptr;
    return {{"id", int(&s - kSellers)}, {"shop_name", s.shopName}, {"name", s.shopName}, {"slug", s.slug}, {"logo", nullptr}};
}

SandboxJson cardJson(const BuiltInProduct &p)
{
    // A product is in stock when any of its variants is. The first product sums 12 and 3 to 15,
    // while the thermos has one variant with 0 and shows as out of stock.
    int stock = 0;
    for (const auto &v : p.variants)
        stock += v.id ? v.stock : 0;
    // The percentage is rounded down: for 42,900,000 reduced from 49,900,000 it is 7,000,000 * 100
    // / 49,900,000 = 14. Rating and sales figures are computed from the id, so they differ between
    // products but stay the same between runs; product 1 has a rating of 4.3 from 17 votes and 43
    // sold.
    SandboxJson card = {{"id", p.id},
                        {"name", p.name},
                        {"slug", p.slug},
                        {"image", nullptr},
                        {"price", p.price},
                        {"compare_price", p.compare ? SandboxJson(p.compare) : SandboxJson(nullptr)},
                        {"percent", p.compare ? SandboxJson(int((p.compare - p.price) * 100 / p.compare)) : SandboxJson(nullptr)},
                        {"promotion", p.promotion ? promotionJson() : SandboxJson(nullptr)},
                        {"in_stock", stock > 0},
                        {"rating", {{"avg", 4.2 + 0.1 * (p.id % 7)}, {"count", 12 * p.id + 5}}},
                        {"sold_count", 40 * p.id + 3},
                        {"is_digital", p.digital},
                        {"seller", sellerJson(kSellers[p.seller])}};
    return card;
}

// Makes a key for a guest's cart from a random 64-bit number in base 36, which is at most 13
// characters after the prefix.
QString newCartToken()
{
    return QStringLiteral("ct_") + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Lines are the same when both the variant and the seller's listing match; the same variant from
// two sellers stays on two lines. A matching line keeps its id and adds the quantities, so 1 and 2
// become 3. No limit is applied here, and cartJson reports a sum above the stock.
void mergeLines(QList<ShopLine> &into, const QList<ShopLine> &from)
{
    for (const ShopLine &line : from) {
        auto same = std::find_if(into.begin(), into.end(), [&](const ShopLine &l) {
            return l.variantId == line.variantId && l.listingVariantId == line.listingVariantId;
        });
        if (same == into.end())
            into.append(line);
        else
            same->qty += line.qty;
    }
}
} // namespace

// Keeps one shop per server by storing it as a direct child object. The first call creates it and
// later calls find it, so carts survive between requests. Qt deletes the child along with the
// server, which is why nothing here deletes it.
SandboxShop &SandboxShop::of(SandboxServer &server)
{
    if (auto *existing = server.findChild<SandboxShop *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SandboxShop(&server);
}

SandboxShop::SandboxShop(SandboxServer *server) : QObject(server), m_server(server)
{
    // The values are matched to Coupon's fields by position, so a field added to or moved in that
    // type has to be followed in all of these rows.
    m_coupons = {
        {QStringLiteral("KELVARO10"), 10, 0, 2000000, 5000000, false},
        {QStringLiteral("FREESHIP"), 0, 0, 0, 0, true},
        {QStringLiteral("WELCOME150"), 0, 1500000, 0, 20000000, false},
    };
}

QString SandboxShop::accountOf(const SandboxRequest &request) const
{
    const std::string token = request.bearer().toStdString();
    if (token.empty())
        return {};
    // An unknown token and a missing table both end as an empty account, which callers treat as a
    // guest. Nothing is reported as an error here.
    const SandboxJson &access = m_server->state()["auth"]["access"];
    if (!access.is_object() || !access.contains(token))
        return {};
    const SandboxJson &record = access[token];
    if (record.is_string()) // the account's key itself
        return QString::fromStdString(record.get<std::string>());
    // The other accepted form is an object that names the account. The null default lets a record
    // without that key fail the string test instead of throwing.
    if (record.is_object() && record.value("account", SandboxJson()).is_string())
        return QString::fromStdString(record["account"].get<std::string>());
    return {};
}

// Finds what a variant costs and who sells it, first in the built-in table and then in the sample
// catalogue. An offer with no stock is still returned, with 0 available, so that the cart can show
// the line and warn about it. No value means that neither source can offer the variant.
std::optional<ShopOffer> SandboxShop::offer(int variantId, int listingVariantId) const
{
    for (const auto &p : kProducts) {
        for (const auto &v : p.variants) {
            // The test for id 0 keeps the filler entries from matching a request for variant 0.
            if (!v.id || v.id != variantId)
                continue;
            const BuiltInSeller &seller = kSellers[p.seller];
            ShopOffer o;
            o.productId = p.id;
            o.variantId = v.id;
            // One offer per variant here: its listing variant is the variant id plus 10000.
            o.listingVariantId = v.id + 10000;
            Q_UNUSED(listingVariantId);
            o.card = cardJson(p);
            // A product with a single variant has no colour to choose, so its list of values is an
            // empty array and not an entry with blank text.
            o.variant = {{"id", v.id},
                         {"label", ""},
                         {"image", nullptr},
                         {"values", *v.colour ? SandboxJson{{{"attribute", "رنگ"}, {"value", v.colour}}} : SandboxJson::array()},
                         {"sku", "KLV-" + std::to_string(v.id)}};
            o.seller = sellerJson(seller);
            // The cart groups its lines by this key. The prefix keeps a shop's slug from ever
            // being equal to the key of the marketplace's own stock.
            o.groupKey = *seller.slug ? std::string("seller-") + seller.slug : std::string("store");
            // Digital goods are not shipped, so they carry no threshold for free shipping.
            o.freeShippingOver = p.digital ? 0 : seller.freeShippingOver;
            o.unitPrice = p.price;
            o.comparePrice = p.compare;
            o.promotion = p.promotion ? promotionJson() : SandboxJson(nullptr);
            o.available = v.stock;
            o.minQty = p.minQty;
            o.maxQty = p.maxQty;
            o.digital = p.digital;
            o.weight = p.weight;
            return o;
        }
    }
    return catalogOffer(variantId, listingVariantId);
}

std::optional<ShopOffer> SandboxShop::catalogOffer(int variantId, int listingVariantId) const
{
    // The sample catalogue's products (those of the product pages): the named seller's
    // offer of the variant, else its best one.
    const SampleCatalog &catalog = SampleCatalog::of(*m_server);
    for (const SampleProduct &p : catalog.products) {
        const auto variant = std::find_if(p.variants.cbegin(), p.variants.cend(),
                                          [variantId](const SampleVariant &v) { return v.id == variantId; });
        if (variant == p.variants.cend())
            continue;
        // Points into the product's own offers. A listing that is unknown, or the 0 that means
        // none was named, matches nothing and leads to the best offer for the variant.
        const SampleOffer *chosen = nullptr;
        for (const SampleOffer &offer : p.offers)
            if (offer.variantId == variantId && offer.listingVariantId == listingVariantId)
                chosen = &offer;
        if (!chosen)
            chosen = catalog.bestOffer(p, variantId);
        // The variant exists but nobody sells it. The search ends here without looking at further
        // products.
        if (!chosen)
            return std::nullopt;
        QStringList values;
        SandboxJson valueList = SandboxJson::array();
        for (auto it = variant->values.cbegin(); it != variant->values.cend(); ++it) {
            // Attribute ids are used as positions counted from 1, so the attribute with id 3 must
            // be the third in the list. The catalogue has to keep that numbering, or the labels
            // would name the wrong attribute.
            const SampleAttribute &attribute = catalog.attributes.at(it.key() - 1);
            for (const SampleAttributeValue &value : attribute.values)
                if (value.id == it.value()) {
                    values << value.value;
                    valueList.push_back({{"attribute", attribute.name.toStdString()}, {"value", value.value.toStdString()}});
                }
        }
        ShopOffer o;
        o.productId = p.id;
        o.variantId = variantId;
        o.listingVariantId = chosen->listingVariantId;
        o.card = catalog.cardJson(p);
        o.variant = {{"id", variantId},
                     {"label", values.join(QStringLiteral("، ")).toStdString()},
                     {"image", nullptr},
                     {"values", valueList},
                     {"sku", "ZD-" + std::to_string(variantId)}};
        // When the seller is not found, the offer goes out with a null seller and joins the
        // "store" group, just like the marketplace's own goods.
        const SampleSeller *seller = catalog.seller(chosen->sellerId);
        o.seller = seller ? catalog.sellerRefJson(*seller) : SandboxJson(nullptr);
        o.groupKey = seller ? "seller-" + seller->slug.toStdString() : std::string("store");
        o.unitPrice = chosen->price;
        // An earlier price is kept only when it is really higher, so an equal or lower one does
        // not show as a reduction. Promotion, free shipping and quantity limits are not set for
        // catalogue offers and keep the defaults of ShopOffer.
        o.comparePrice = chosen->comparePrice > chosen->price ? chosen->comparePrice : 0;
        o.available = chosen->stock;
        o.digital = p.digital;
        o.weight = p.weight;
        return o;
    }
    return std::nullopt;
}

// Covers the built-in products and gives null for any other id. "wishlisted" is added only for a
// signed-in account, so for a guest the key is absent and not false.
SandboxJson SandboxShop::card(int productId, const QString &account) const
{
    const BuiltInProduct *p = productById(productId);
    if (!p)
        return nullptr;
    SandboxJson c = cardJson(*p);
    if (!account.isEmpty())
        c["wishlisted"] = m_wishlists.value(account).contains(productId);
    return c;
}

// Returns a reference to the stored cart, so changes made by the caller are kept, and creates an
// empty cart when there is none. The token is written for guests only and may be null if the
// caller does not need it; a guest who sent no token must be given the new one, or the next
// request starts another cart.
ShopCart &SandboxShop::cartOf(const SandboxRequest &request, QString *token)
{
    const QString guestToken = QString::fromUtf8(request.header("x-cart-token")).trimmed();
    const QString account = accountOf(request);
    if (!account.isEmpty()) {
        ShopCart &cart = m_accountCarts[account];
        // Signing in brings the guest's lines along.
        if (!guestToken.isEmpty() && m_guestCarts.contains(guestToken)) {
            // Takes the guest's cart out of the store as it is merged. A client that keeps sending
            // the old token would otherwise add the same quantities again with each request.
            const ShopCart guest = m_guestCarts.take(guestToken);
            mergeLines(cart.lines, guest.lines);
            mergeLines(cart.saved, guest.saved);
            // The account's own coupon wins, and the guest's is used only if there is none.
            if (cart.coupon.isEmpty())
                cart.coupon = guest.coupon;
        }
        return cart;
    }
    QString key = guestToken;
    if (key.isEmpty())
        key = newCartToken();
    if (token)
        *token = key;
    return m_guestCarts[key];
}

// Ignores case and surrounding spaces, so " freeship " finds FREESHIP. The pointer leads into
// m_coupons and is valid only while that list is unchanged; nullptr means the code is unknown.
const SandboxShop::Coupon *SandboxShop::coupon(const QString &code) const
{
    for (const Coupon &c : m_coupons)
        if (c.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Adds up quantities and not lines, and leaves out what is saved for later. It does not look up
// offers, so a line whose variant can no longer be found is still counted, whereas the count in
// cartJson skips it.
int SandboxShop::count(const ShopCart &cart) const
{
    int n = 0;
    for (const ShopLine &line : cart.lines)
        n += line.qty;
    return n;
}

// Joins a stored line with an offer looked up for it. The total is the current unit price times
// the quantity, so two phone cases at 1,890,000 give 3,780,000.
SandboxJson SandboxShop::lineJson(const ShopLine &line, const ShopOffer &offer) const
{
    return {{"id", line.id},
            {"product", offer.card},
            {"variant", offer.variant},
            {"qty", line.qty},
            {"min_qty", offer.minQty},
            {"max_qty", offer.maxQty},
            {"unit_price", offer.unitPrice},
            {"compare_price", offer.comparePrice > offer.unitPrice ? SandboxJson(offer.comparePrice) : SandboxJson(nullptr)},
            {"total", offer.unitPrice * line.qty},
            {"promotion", offer.promotion},
            {"promo_qty", nullptr},
            {"available", offer.available}};
}

// Builds the full view of a cart in one pass over its lines, then adds group progress, coupon and
// saved lines. The cart itself is not changed: a shortage leads to a notice, and the quantity and
// the sums stay as the customer set them.
SandboxJson SandboxShop::cartJson(const ShopCart &cart) const
{
    SandboxJson groups = SandboxJson::array();
    SandboxJson notices = SandboxJson::array();
    qint64 itemsTotal = 0, promotionDiscount = 0, subtotal = 0;
    int count = 0, weight = 0;
    // Starts as true only when there are lines, so an empty cart is not called digital. One
    // physical item is then enough to turn it false.
    bool digitalOnly = !cart.lines.isEmpty();
    QList<std::string> order;
    QHash<QString, qint64> groupSubtotal;
    for (const ShopLine &line : cart.lines) {
        const auto o = offer(line.variantId, line.listingVariantId);
        if (!o)
            continue;
        const QString key = QString::fromStdString(o->groupKey);
        // Groups appear in the order in which their first line stands in the cart, and that line
        // also supplies the group's seller and threshold.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const SandboxJson &g) { return g["key"] == o->groupKey; });
        if (found == groups.end()) {
            groups.push_back({{"key", o->groupKey},
                              {"seller", o->seller},
                              {"label", o->seller.is_null() ? "انبار کلوارو" : ""},
                              {"free_shipping_over", o->freeShippingOver},
                              {"free_shipping_progress", 0.0},
                              {"items", SandboxJson::array()}});
            // Adding to the array can invalidate earlier iterators, so the position of the new
            // group is taken afresh.
            found = groups.end() - 1;
        }
        (*found)["items"].push_back(lineJson(line, *o));
        groupSubtotal[key] += o->unitPrice * line.qty;
        // Sums at the list price, with the reduction kept apart. For a lamp at 12,500,000 reduced
        // from 14,000,000, the items total grows by 14,000,000, the promotion discount by
        // 1,500,000 and the subtotal by 12,500,000. Items total minus promotion discount thus
        // always equals the subtotal.
        const qint64 listPrice = std::max(o->comparePrice, o->unitPrice);
        itemsTotal += listPrice * line.qty;
        promotionDiscount += (listPrice - o->unitPrice) * line.qty;
        subtotal += o->unitPrice * line.qty;
        count += line.qty;
        weight += o->weight * line.qty;
        digitalOnly = digitalOnly && o->digital;
        const std::string name = o->card.value("name", "");
        if (o->available == 0)
            notices.push_back("«" + name + "» در حال حاضر ناموجود است؛ آن را حذف یا برای بعد ذخیره کنید.");
        else if (line.qty > o->available)
            notices.push_back("از «" + name + "» فقط " + std::to_string(o->available) + " عدد موجود است.");
    }
    for (auto &g : groups) {
        const qint64 over = g["free_shipping_over"].get<qint64>();
        const qint64 sum = groupSubtotal.value(QString::fromStdString(g["key"].get<std::string>()));
        // The progress ends at 1.0 once the threshold is reached. A lamp and two mugs make
        // 18,900,000 against 15,000,000 and show 1.0, while 46,680,000 against 50,000,000 shows
        // about 0.93. The test of the threshold also prevents a division by zero.
        g["free_shipping_progress"] = over > 0 ? std::min(1.0, double(sum) / double(over)) : 0.0;
    }

    SandboxJson coupon = nullptr;
    qint64 couponDiscount = 0;
    bool freeShipping = false;
    if (!cart.coupon.isEmpty()) {
        // The code is shown even when it has no effect, with a discount of 0 and an error that
        // says why. Only a cart without a code has a null coupon.
        coupon = {{"code", cart.coupon.toStdString()}, {"discount", 0}, {"free_shipping", false}, {"error", nullptr}};
        if (const Coupon *c = this->coupon(cart.coupon)) {
            // The minimum is compared with the subtotal, which is after promotions. The message
            // divides the amount by 10 because prices are kept in rials and are shown to the
            // customer in tomans.
            if (subtotal < c->minimum) {
                coupon["error"] = QStringLiteral("این کد برای خرید از %1 تومان به بالا است.")
                                      .arg(QLocale(QLocale::Persian, QLocale::Iran).toString(c->minimum / 10))
                                      .toStdString();
            } else {
                // Fixed amount and percentage are added, then limited twice. Ten percent of
                // 60,000,000 is 6,000,000, which a cap of 2,000,000 brings down to 2,000,000; a
                // cap of 0 means no cap. The second limit keeps the discount from exceeding the
                // subtotal, so the total cannot fall below zero.
                couponDiscount = c->amount + subtotal * c->percent / 100;
                if (c->cap > 0)
                    couponDiscount = std::min(couponDiscount, c->cap);
                couponDiscount = std::min(couponDiscount, subtotal);
                freeShipping = c->freeShipping;
                coupon["discount"] = couponDiscount;
                coupon["free_shipping"] = c->freeShipping;
            }
        } else {
            coupon["error"] = "این کد تخفیف دیگر معتبر نیست.";
        }
    }

    // Saved lines are shown with current prices but add nothing to the sums, the weight or the
    // notices.
    SandboxJson saved = SandboxJson::array();
    for (const ShopLine &line : cart.saved)
        if (const auto o = offer(line.variantId, line.listingVariantId))
            saved.push_back(lineJson(line, *o));

    // The total is the subtotal less the coupon and contains no shipping cost. Free shipping here
    // comes from the coupon alone; reaching a shop's threshold shows only in that group's
    // progress.
    return {{"groups", groups},
            {"saved", saved},
            {"notices", notices},
            {"coupon", coupon},
            {"summary",
             {{"count", count},
              {"items_total", itemsTotal},
              {"promotion_discount", promotionDiscount},
              {"coupon_discount", couponDiscount},
              {"subtotal", subtotal},
              {"total", itemsTotal - promotionDiscount - couponDiscount},
              {"weight", weight},
              {"free_shipping", freeShipping},
              {"digital_only", digitalOnly}}}};
}

// Copies the cart and wishlist sizes into the account's record in the shared state. It does
// nothing for a guest or for an account without a record, and it never creates one. The cart
// figure counts pieces, while the wishlist figure counts products.
void SandboxShop::syncCounts(const QString &account)
{
    if (account.isEmpty())
        return;
    SandboxJson &accounts = m_server->state()["auth"]["accounts"];
    const std::string key = account.toStdString();
    if (!accounts.is_object() || !accounts.contains(key) || !accounts[key].is_object())
        return;
    SandboxJson &counts = accounts[key]["counts"];
    if (!counts.is_object())
        counts = SandboxJson::object();
    counts["cart"] = count(m_accountCarts.value(account));
    counts["wishlist"] = int(m_wishlists.value(account).size());
}

void SandboxShop::seedSampleCustomer(const QString &account)
{
    ShopCart &cart = m_accountCarts[account];
    // Starts from an empty cart, so seeding again restores the sample instead of doubling its
    // quantities.
    cart = ShopCart{};
    auto add = [&](QList<ShopLine> &list, int variant, int qty) {
        // The listing is 0 because built-in variants have one offer and the lookup ignores it for
        // them.
        list.append(ShopLine{nextLineId(), variant, 0, qty});
    };
    add(cart.lines, 101, 1); // headphones, shop one
    add(cart.lines, 201, 2); // phone cases, shop one
    add(cart.lines, 301, 1); // lamp, shop two
    add(cart.lines, 401, 2); // mugs, shop two (low stock)
    add(cart.lines, 701, 1); // power bank, the marketplace's own
    add(cart.saved, 501, 1); // a book for later
    add(cart.saved, 801, 1); // an out-of-stock flask for later
    cart.coupon = QStringLiteral("KELVARO10");
    // These are product ids, unlike the variant ids of the cart lines above.
    m_wishlists[account] = {3, 6, 1};
    // Has to come last, since it reads the cart and wishlist just filled: 7 pieces in the cart and
    // 3 wishes. The account's record must already exist for the figures to be stored.
    syncCounts(account);
}
