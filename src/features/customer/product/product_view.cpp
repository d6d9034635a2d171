/*
 * Turns the product state into plain maps and lists that QML can show without rules of its own.
 * product() gathers the page's main map, drawing on the gallery, selector, rating and
 * specification helpers. buyBox(), bottomBar() and offer() make the maps for the parts where
 * something is bought. Everything is computed afresh from the arguments and nothing is kept, so a
 * changed selection needs a new call. Missing amounts become invalid variants, while missing texts
 * mostly become empty strings and missing ids 0.
 */
#include "features/customer/product/product_view.h"

#include "core/utils/persian.h"
#include "features/customer/catalog/catalog_variants.h"
#include "features/customer/catalog/product_card_variant.h"
#include "features/customer/product/product_texts.h"

namespace {
// No amount gives an invalid QVariant, which QML sees as undefined, so a missing price stays
// distinct from a price of 0.
QVariant money(const std::optional<Rial> &amount)
{
    return amount ? QVariant(amount->amount) : QVariant();
}

QVariant number(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Wraps each image as a typed value inside a QVariant, keeping the order of the gallery.
QVariantList images(const QList<ApiImage> &list)
{
    QVariantList out;
    for (const ApiImage &image : list)
        out.append(QVariant::fromValue(image));
    return out;
}
} // namespace

// Narrows the gallery to the chosen colour in steps that avoid an empty result. With images A (no
// value), B (value 7) and C (value 9), colour 7 gives A and B; colour 8 gives only A; no colour
// gives all three.
QList<ApiImage> ProductView::galleryImages(const Product &product, std::optional<qint64> colourValueId,
                                           const std::optional<ApiImage> &fallback)
{
    QList<GalleryImage> kept;
    if (colourValueId) {
        for (const GalleryImage &g : product.gallery)
            if (!g.attributeValueId || *g.attributeValueId == *colourValueId)
                kept.append(g);
    }
    // Covers both no chosen colour and a colour without a single fitting image: the whole gallery
    // is better than none.
    if (kept.isEmpty())
        kept = product.gallery;
    QList<ApiImage> out;
    for (const GalleryImage &g : kept)
        out.append(g.image);
    // Reached with an empty list only if the product has no gallery at all. Without a fallback the
    // result stays empty.
    if (out.isEmpty() && fallback)
        out.append(*fallback);
    return out;
}

// Asks whether a stocked variant has this value together with the other choices made. With colour
// 7 and size 2 selected, colour 9 is available only if a variant in stock has colour 9 and size 2.
bool ProductView::valueAvailable(const Product &product, const VariantValues &selection, qint64 attributeId, qint64 valueId)
{
    VariantValues others = selection;
    // The attribute's own current choice must go, or every value other than the selected one would
    // contradict it and look unavailable.
    others.remove(attributeId);
    for (const Variant &v : product.variants) {
        // contains comes before value because value returns a default for a missing key, which
        // could pass for a real id.
        if (!v.inStock || !v.values.contains(attributeId) || v.values.value(attributeId) != valueId)
            continue;
        bool matches = true;
        // Stops at the first mismatch. A variant lacking one of the selected attributes does not
        // match; with no other choice made, the loop is skipped and the value alone decides.
        for (auto it = others.cbegin(); it != others.cend() && matches; ++it)
            matches = v.values.contains(it.key()) && v.values.value(it.key()) == it.value();
        if (matches)
            return true;
    }
    return false;
}

QVariantList ProductView::selector(const Product &product, const VariantValues &selection)
{
    QVariantList out;
    // With no variant or just one there is nothing to choose, so the page gets an empty selector.
    if (product.variants.size() < 2)
        return out;
    for (const ProductAttribute &a : product.attributes) {
        if (a.values.isEmpty())
            continue;
        QVariantList values;
        // Stays empty when nothing is selected for this attribute or the selected id is not among
        // its values.
        QString chosenName;
        for (const AttributeValue &v : a.values) {
            const bool selected = selection.contains(a.id) && selection.value(a.id) == v.id;
            if (selected)
                chosenName = v.value;
            // selected and available are independent: a value can be the current choice and still
            // be out of stock in this combination.
            values.append(QVariantMap{{QStringLiteral("id"), v.id},
                                      {QStringLiteral("name"), v.value},
                                      {QStringLiteral("color"), v.color.value_or(QString())},
                                      {QStringLiteral("selected"), selected},
                                      {QStringLiteral("available"), valueAvailable(product, selection, a.id, v.id)}});
        }
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("name"), a.name},
                               {QStringLiteral("isColor"), a.type == u"color"},
                               {QStringLiteral("chosenName"), chosenName},
                               {QStringLiteral("values"), values}});
    }
    return out;
}

// Puts the general facts in front of the product's own groups, skipping each fact that is unknown,
// so no row has an empty value.
QList<SpecGroup> ProductView::specGroups(const Product &product)
{
    SpecGroup general;
    general.group = ProductTexts::generalSpecs();
    if (product.brand && !product.brand->name.isEmpty())
        general.items.append({ProductTexts::specBrand(), product.brand->name});
    if (product.sku && !product.sku->isEmpty())
        general.items.append({ProductTexts::specSku(), Persian::shownDigits(*product.sku)});
    if (product.country && !product.country->isEmpty())
        general.items.append({ProductTexts::specCountry(), *product.country});
    if (product.weight && *product.weight > 0)
        general.items.append({ProductTexts::specWeight(), ProductTexts::grams(*product.weight)});
    QList<SpecGroup> groups;
    // An empty general group is dropped, as specEntries would otherwise show its title with no
    // rows below it.
    if (!general.items.isEmpty())
        groups.append(general);
    groups.append(product.specs);
    return groups;
}

// Counts rows without group titles, the same way specEntries counts, so the result can be compared
// with collapsedSpecRows.
int ProductView::specRowCount(const QList<SpecGroup> &groups)
{
    int rows = 0;
    for (const SpecGroup &g : groups)
        rows += int(g.items.size());
    return rows;
}

// Flattens the groups into one list of titles and rows. Only rows count towards the limit: if it
// were 4, groups of 3 and 5 items would give a title, 3 rows, a title and 1 row, six entries in
// all.
QVariantList ProductView::specEntries(const QList<SpecGroup> &groups, bool expanded)
{
    QVariantList out;
    int shown = 0;
    // Captures shown by reference, so each call sees the current count. When expanded it is never
    // true.
    const auto full = [&] { return !expanded && shown >= collapsedSpecRows; };
    for (const SpecGroup &g : groups) {
        // Tested before the title is added; otherwise a limit reached at the end of one group
        // would leave the next group's title without rows.
        if (full())
            break;
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("title")}, {QStringLiteral("text"), g.group}});
        for (const SpecItem &item : g.items) {
            if (full())
                break;
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("row")},
                                   {QStringLiteral("name"), item.name},
                                   {QStringLiteral("value"), Persian::shownDigits(item.value)}});
            ++shown;
        }
    }
    return out;
}

// Describes the offer in the buy box, falling back to the selected variant or the product where
// there is no offer. Every key is set in each case, so QML never meets a missing one.
QVariantMap ProductView::buyBox(const ProductState &state, bool digitalBlocked)
{
    const Product &p = state.product;
    const std::optional<Offer> &b = p.buyBox;
    const Variant *v = state.variant();
    QVariantMap out;

    // The offer's price comes first, then the variant's. With neither, hasPrice is false and price
    // is invalid.
    std::optional<Rial> price = b ? std::optional<Rial>(b->price) : v ? std::optional<Rial>(v->price) : std::nullopt;
    const std::optional<Rial> compare = b && b->comparePrice ? b->comparePrice : v ? v->comparePrice : std::nullopt;
    const std::optional<double> percent = b && b->percent ? b->percent : v ? v->percent : std::nullopt;
    out[QStringLiteral("hasPrice")] = price.has_value();
    out[QStringLiteral("price")] = money(price);
    out[QStringLiteral("comparePrice")] = money(compare);
    out[QStringLiteral("percent")] = number(percent);

    const bool inStock = state.inStock();
    out[QStringLiteral("inStock")] = inStock;
    if (inStock) {
        // 5 pieces left are counted out, 6 are simply "in stock". A stocked state with no variant,
        // or with a count of 0, also gets the plain text.
        const bool few = v && v->available >= 1 && v->available <= 5;
        out[QStringLiteral("stockText")] = few ? ProductTexts::fewLeft(v->available) : ProductTexts::inStock();
    } else {
        out[QStringLiteral("stockText")] = ProductTexts::outOfStock();
    }

    QString delivery;
    QString deliveryIcon;
    // digitalBlocked matters only for a digital product; physical goods take the last branch
    // whatever its value.
    if (p.isDigital && digitalBlocked) {
        delivery = ProductTexts::digitalWebOnly();
        deliveryIcon = QStringLiteral("open_in_new");
    } else if (p.isDigital) {
        delivery = ProductTexts::digitalInstant();
        deliveryIcon = QStringLiteral("download");
    } else {
        delivery = ProductTexts::readyToShip(b ? b->preparationDays : p.preparationDays);
        deliveryIcon = QStringLiteral("local_shipping");
    }
    out[QStringLiteral("deliveryText")] = delivery;
    out[QStringLiteral("deliveryIcon")] = deliveryIcon;

    const std::optional<QString> warranty = b && b->warranty ? b->warranty : p.warranty;
    // Trimmed so that a warranty made only of spaces becomes an empty string, the same as no
    // warranty.
    out[QStringLiteral("warranty")] = warranty.value_or(QString()).trimmed();

    // Empty both without an offer and for an offer that names no seller. The store's name is then
    // shown, with an empty slug.
    const std::optional<SellerRef> seller = b ? b->seller : std::nullopt;
    out[QStringLiteral("sellerName")] = seller ? seller->shopName : ProductTexts::marketplace();
    out[QStringLiteral("sellerSlug")] = seller ? seller->slug : QString();
    // An unknown rating gives an empty string rather than a misleading zero.
    out[QStringLiteral("sellerRating")] =
        seller && seller->rating ? ProductTexts::oneDecimal(*seller->rating) : QString();
    out[QStringLiteral("sellerScore")] = seller ? seller->scoreLabel.value_or(QString()) : QString();
    out[QStringLiteral("exact")] = b && b->exact;

    // badge also guards the next two lines: they reach through v and its promotion only when it is
    // true.
    const bool badge = v && v->promotion && v->promotion->hasBadge();
    out[QStringLiteral("promotionLabel")] = badge ? v->promotion->label() : QString();
    out[QStringLiteral("promotionColor")] = badge ? v->promotion->color.value_or(QString()) : QString();

    out[QStringLiteral("otherOffersCount")] = p.otherOffersCount;
    out[QStringLiteral("otherOffersLabel")] = p.otherOffersCount > 0 ? ProductTexts::otherSellers(p.otherOffersCount) : QString();
    return out;
}

// The offer's variant goes before the selected one, because the offer is what the buy box shows.
// Empty when neither is known; bottomBar passes that on as 0.
std::optional<qint64> ProductView::cartVariantId(const ProductState &state)
{
    const std::optional<Offer> &b = state.product.buyBox;
    if (b && b->variantId)
        return b->variantId;
    if (const Variant *v = state.variant())
        return v->id;
    return std::nullopt;
}

// Picks price and stock by the same rules as buyBox, so the bar and the box agree. A change to one
// has to be made in the other.
QVariantMap ProductView::bottomBar(const ProductState &state, bool digitalBlocked)
{
    const Product &p = state.product;
    const std::optional<Offer> &b = p.buyBox;
    const Variant *v = state.variant();
    const std::optional<Rial> price = b ? std::optional<Rial>(b->price) : v ? std::optional<Rial>(v->price) : std::nullopt;
    const std::optional<Rial> compare = b && b->comparePrice ? b->comparePrice : v ? v->comparePrice : std::nullopt;
    const bool inStock = state.inStock();

    QVariantMap out;
    // The price stays in the map when the product is out of stock; this flag alone hides it.
    out[QStringLiteral("showPrice")] = price.has_value() && inStock;
    out[QStringLiteral("price")] = money(price);
    out[QStringLiteral("comparePrice")] = money(compare);
    // Stock is tested first, so a blocked digital product that is out of stock offers the alert
    // and not the site.
    out[QStringLiteral("action")] = !inStock ? QStringLiteral("alert")
                                   : p.isDigital && digitalBlocked ? QStringLiteral("site")
                                                                   : QStringLiteral("add");
    out[QStringLiteral("cartVariantId")] = cartVariantId(state).value_or(0);
    // A minimum of 0, 1 or a negative number all start at one piece; a minimum of 3 starts at 3.
    out[QStringLiteral("quantity")] = p.minQty >= 2 ? p.minQty : 1;
    // A chosen offer is added as exactly that offer; otherwise the cart picks.
    out[QStringLiteral("exact")] = state.offerId.has_value();
    // The buyer's chosen offer, else the one in the buy box, else 0 for none.
    out[QStringLiteral("listingVariantId")] = state.offerId ? *state.offerId : b ? b->listingVariantId : 0;
    out[QStringLiteral("siteUrl")] = p.shareUrl ? *p.shareUrl : p.url.value_or(QString());
    return out;
}

// One row per star from 5 down to 1, including stars nobody gave. With 8 ratings of which 6 have
// five stars, the first row gets the fraction 0.75.
QVariantList ProductView::ratingRows(const RatingInfo &rating)
{
    QVariantList out;
    // A double, so that n / total is not cut to a whole number; 1 replaces a count of 0 to avoid
    // dividing by zero.
    const double total = rating.count > 0 ? rating.count : 1;
    for (int star = 5; star >= 1; --star) {
        const int n = rating.distribution.value(star, 0);
        // The bound keeps the bar within its track if the distribution and the count disagree: 3
        // out of a count of 2 would be 1.5 and becomes 1.
        out.append(QVariantMap{{QStringLiteral("star"), star},
                               {QStringLiteral("count"), n},
                               {QStringLiteral("fraction"), qBound(0.0, n / total, 1.0)}});
    }
    return out;
}

QVariantMap ProductView::product(const ProductState &state)
{
    const Product &p = state.product;
    QVariantMap out;
    out[QStringLiteral("id")] = p.id;
    out[QStringLiteral("slug")] = p.slug;
    out[QStringLiteral("name")] = p.name;
    out[QStringLiteral("nameEn")] = p.nameEn.value_or(QString());
    out[QStringLiteral("brandName")] = p.brand ? p.brand->name : QString();
    out[QStringLiteral("brandSlug")] = p.brand ? p.brand->slug : QString();
    out[QStringLiteral("categoryName")] = p.category ? p.category->name : QString();
    out[QStringLiteral("categorySlug")] = p.category ? p.category->slug : QString();
    out[QStringLiteral("ratingAverage")] = p.rating.average;
    out[QStringLiteral("ratingCount")] = p.rating.count;
    out[QStringLiteral("ratingAverageText")] = ProductTexts::oneDecimal(p.rating.average);
    out[QStringLiteral("ratingCountText")] = ProductTexts::reviewCount(p.rating.count);
    out[QStringLiteral("ratingRows")] = ratingRows(p.rating);
    out[QStringLiteral("soldCount")] = p.soldCount;
    out[QStringLiteral("isDigital")] = p.isDigital;
    out[QStringLiteral("shortDescription")] = p.shortDescription;
    out[QStringLiteral("descriptionHtml")] = p.descriptionHtml;
    // Only whitespace counts as empty here; markup without visible text still gives true.
    out[QStringLiteral("hasHtml")] = !p.descriptionHtml.trimmed().isEmpty();
    out[QStringLiteral("boxContents")] = QVariant(p.boxContents).toList();
    out[QStringLiteral("highlights")] = QVariant(p.highlights).toList();
    out[QStringLiteral("reviewsAllowed")] = p.reviewsAllowed;
    out[QStringLiteral("questionsAllowed")] = p.questionsAllowed;
    out[QStringLiteral("shareLink")] = p.shareUrl ? *p.shareUrl : p.url.value_or(QString());
    out[QStringLiteral("card")] = productCardToVariant(p.toCard());
    out[QStringLiteral("related")] = CatalogVariants::cards(p.related);
    // The size of the whole gallery, which can differ from the length of images once a colour
    // narrows it or the variant's image fills in.
    out[QStringLiteral("galleryCount")] = p.gallery.size();

    const Variant *v = state.variant();
    out[QStringLiteral("images")] =
        images(galleryImages(p, state.selectedColorValueId(), v ? v->image : std::nullopt));
    // Invalid without a chosen colour, so it changes whenever the colour does and QML can tell one
    // set of images from another.
    out[QStringLiteral("colourKey")] = state.selectedColorValueId() ? QVariant(*state.selectedColorValueId()) : QVariant();
    out[QStringLiteral("selector")] = selector(p, state.selection);
    // Built once and used for the count and both lists, so that all three describe the same rows.
    const QList<SpecGroup> groups = specGroups(p);
    out[QStringLiteral("specRowCount")] = specRowCount(groups);
    out[QStringLiteral("specsCollapsed")] = specEntries(groups, false);
    out[QStringLiteral("specsAll")] = specEntries(groups, true);
    return out;
}

// One row of the offers list. Unlike in buyBox, all values come from the offer itself, with
// nothing taken from the variant or the product.
QVariantMap ProductView::offer(const Offer &o)
{
    QVariantMap out;
    out[QStringLiteral("listingVariantId")] = o.listingVariantId;
    out[QStringLiteral("variantId")] = o.variantId.value_or(0);
    out[QStringLiteral("sellerName")] = o.seller ? o.seller->shopName : ProductTexts::offerSeller();
    out[QStringLiteral("sellerScore")] = o.seller ? o.seller->scoreLabel.value_or(QString()) : QString();
    out[QStringLiteral("price")] = o.price.amount;
    out[QStringLiteral("comparePrice")] = money(o.comparePrice);
    out[QStringLiteral("percent")] = number(o.percent);
    out[QStringLiteral("inStock")] = o.inStock;
    // Empty for 0 days, so the row does not speak of a preparation time that does not exist.
    out[QStringLiteral("preparation")] = o.preparationDays > 0 ? ProductTexts::preparation(o.preparationDays) : QString();
    out[QStringLiteral("warranty")] = o.warranty.value_or(QString());
    return out;
}
