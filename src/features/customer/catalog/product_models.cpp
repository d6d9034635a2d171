/*
 * Reads the product data of the web API into value types and derives a few answers from them.
 * Product::fromJson() builds a whole product from the smaller readers for variants, offers,
 * attributes and gallery, while ProductCard::fromJson() reads the short form used in lists.
 * Missing fields take fallbacks instead of failing. ProductCard::toJson() writes a reduced stored
 * form under the names its reader asks for, and Product::toCard() condenses a full product to a
 * card, using its buy box and its default variant.
 */
#include "features/customer/catalog/product_models.h"

#include "features/customer/catalog/catalog_reading.h"

RatingInfo RatingInfo::fromJson(const JsonValue &value)
{
    RatingInfo rating;
    if (!value.is_object())
        return rating;
    rating.average = Json::number(Json::at(value, "avg"));
    rating.count = int(Json::integer(Json::at(value, "count")));
    const JsonValue &distribution = Json::at(value, "distribution");
    // Anything but an object, such as a list, leaves the distribution empty while the average and
    // the count are kept.
    if (distribution.is_object()) {
        for (auto it = distribution.begin(); it != distribution.end(); ++it) {
            bool ok = false;
            // JSON keys are text, so the star is parsed from it: "5": 12 is stored as 12 under 5.
            // A key that is not a number is skipped, but the number is not checked against a range
            // of stars.
            const int star = QString::fromStdString(it.key()).trimmed().toInt(&ok);
            if (ok)
                rating.distribution.insert(star, int(Json::integer(it.value())));
        }
    }
    return rating;
}

std::optional<SellerRef> SellerRef::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    SellerRef ref;
    ref.id = Json::integer(Json::at(value, "id"));
    ref.shopName = Json::string(Json::either(value, "shop_name", "name"));
    ref.slug = Json::string(Json::at(value, "slug"));
    const JsonValue &rating = Json::at(value, "rating");
    // The rating comes in two shapes, an object with "avg" or a bare value: {"avg": 4.5} and 4.5
    // both give 4.5.
    ref.rating = Json::numberOrNull(rating.is_object() ? Json::at(rating, "avg") : rating);
    ref.scoreLabel = Json::stringOrNull(Json::at(value, "score_label"));
    ref.logo = CatalogReading::address(Json::at(value, "logo"));
    return ref;
}

std::optional<Promotion> Promotion::fromJson(const JsonValue &value)
{
    // Callers pass the "promotion" entry without testing it first; anything but an object simply
    // means no promotion.
    if (!value.is_object())
        return std::nullopt;
    Promotion p;
    p.id = Json::intOrNull(Json::at(value, "id"));
    p.name = Json::string(Json::at(value, "name"));
    p.slug = Json::string(Json::at(value, "slug"));
    p.badge = Json::string(Json::at(value, "badge"));
    p.color = Json::stringOrNull(Json::at(value, "color"));
    p.startsAt = Json::date(Json::at(value, "starts_at"));
    p.endsAt = Json::date(Json::at(value, "ends_at"));
    p.isFlash = Json::boolean(Json::at(value, "is_flash"));
    p.image = CatalogReading::image(value, "image");
    return p;
}

ProductCard ProductCard::fromJson(const JsonValue &object)
{
    ProductCard c;
    c.id = Json::integer(Json::at(object, "id"));
    c.name = Json::string(Json::at(object, "name"));
    c.slug = Json::string(Json::at(object, "slug"));
    c.url = Json::stringOrNull(Json::at(object, "url"));
    c.image = CatalogReading::image(object, "image");
    c.price = rialOf(object, "price");
    // Kept optional, so that "no compare price" stays distinct from an amount of zero.
    c.comparePrice = rialOrNull(object, "compare_price");
    c.percent = Json::numberOrNull(Json::at(object, "percent"));
    c.promotion = Promotion::fromJson(Json::at(object, "promotion"));
    // A card that does not say whether it is in stock counts as in stock.
    c.inStock = Json::boolean(Json::at(object, "in_stock"), true);
    c.rating = RatingInfo::fromJson(Json::at(object, "rating"));
    c.soldCount = int(Json::integer(Json::at(object, "sold_count")));
    c.isDigital = Json::boolean(Json::at(object, "is_digital"));
    c.sellersCount = int(Json::integer(Json::at(object, "sellers_count")));
    c.seller = SellerRef::fromJson(Json::at(object, "seller"));
    // Has three states: a missing answer stays none and is not turned into "not on the wishlist".
    c.wishlisted = Json::boolOrNull(Json::at(object, "wishlisted"));
    c.sponsoredPlacementId = Json::intOrNull(Json::at(object, "sponsored_placement_id"));
    return c;
}

// Key names must stay in step with fromJson(), which reads this form back. Absent optionals are
// written as null. Some parts are left out on purpose of size or not, so a card read back has no
// rating distribution, no promotion name or dates, and no shop rating, score label or logo.
JsonValue ProductCard::toJson() const
{
    JsonValue out = JsonValue::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    out["slug"] = slug.toStdString();
    out["url"] = CatalogReading::text(url);
    out["image"] = image ? image->toJson() : JsonValue();
    out["price"] = price.amount;
    out["compare_price"] = comparePrice ? JsonValue(comparePrice->amount) : JsonValue();
    out["percent"] = percent ? JsonValue(*percent) : JsonValue();
    // Braced pairs that start with a string become a JSON object. Only the badge and the colour
    // are kept of a promotion.
    out["promotion"] = promotion ? JsonValue{{"badge", promotion->badge.toStdString()}, {"color", CatalogReading::text(promotion->color)}}
                                 : JsonValue();
    out["in_stock"] = inStock;
    out["rating"] = {{"avg", rating.average}, {"count", rating.count}};
    out["sold_count"] = soldCount;
    out["is_digital"] = isDigital;
    out["sellers_count"] = sellersCount;
    out["seller"] = seller ? JsonValue{{"id", seller->id}, {"shop_name", seller->shopName.toStdString()}, {"slug", seller->slug.toStdString()}}
                           : JsonValue();
    out["wishlisted"] = wishlisted ? JsonValue(*wishlisted) : JsonValue();
    return out;
}

AttributeValue AttributeValue::fromJson(const JsonValue &object)
{
    return {Json::integer(Json::at(object, "id")), Json::string(Json::at(object, "value")), Json::stringOrNull(Json::at(object, "color"))};
}

ProductAttribute ProductAttribute::fromJson(const JsonValue &object)
{
    ProductAttribute a;
    a.id = Json::integer(Json::at(object, "id"));
    a.name = Json::string(Json::at(object, "name"));
    // Without a type the attribute is a "text" one, so colorAttribute() passes over it.
    a.type = Json::string(Json::at(object, "type"), QStringLiteral("text"));
    a.values = CatalogReading::list<AttributeValue>(Json::at(object, "values"), &AttributeValue::fromJson);
    return a;
}

SpecItem SpecItem::fromJson(const JsonValue &object)
{
    return {Json::string(Json::at(object, "name")), Json::string(Json::at(object, "value"))};
}

SpecGroup SpecGroup::fromJson(const JsonValue &object)
{
    return {Json::string(Json::at(object, "group")), CatalogReading::list<SpecItem>(Json::at(object, "items"), &SpecItem::fromJson)};
}

std::optional<GalleryImage> GalleryImage::fromJson(const JsonValue &object)
{
    // An entry without a readable picture gives none, so a GalleryImage always holds an image.
    std::optional<ApiImage> image = ApiImage::fromJson(object);
    if (!image)
        return std::nullopt;
    return GalleryImage{*image, Json::intOrNull(Json::at(object, "attribute_value_id"))};
}

Variant Variant::fromJson(const JsonValue &object)
{
    Variant v;
    v.id = Json::integer(Json::at(object, "id"));
    // Builds a lookup from attribute id to chosen value id: the entries 1 with 5 and 2 with 9
    // become {1: 5, 2: 9}.
    for (const JsonValue &entry : Json::mapList(Json::at(object, "values")))
        v.values.insert(Json::integer(Json::at(entry, "attribute_id")), Json::integer(Json::at(entry, "value_id")));
    v.price = rialOf(object, "price");
    v.comparePrice = rialOrNull(object, "compare_price");
    v.percent = Json::numberOrNull(Json::at(object, "percent"));
    v.promotion = Promotion::fromJson(Json::at(object, "promotion"));
    // Taken as sent and not worked out from "available", so the two fields can disagree.
    v.inStock = Json::boolean(Json::at(object, "in_stock"), true);
    v.available = int(Json::integer(Json::at(object, "available")));
    v.image = CatalogReading::image(object, "image");
    v.isDefault = Json::boolean(Json::at(object, "is_default"));
    return v;
}

Offer Offer::fromJson(const JsonValue &object)
{
    Offer o;
    // May be none, unlike the listing variant's id below; variantById() accepts such an optional
    // directly.
    o.variantId = Json::intOrNull(Json::at(object, "variant_id"));
    o.listingVariantId = Json::integer(Json::at(object, "listing_variant_id"));
    o.seller = SellerRef::fromJson(Json::at(object, "seller"));
    o.price = rialOf(object, "price");
    o.comparePrice = rialOrNull(object, "compare_price");
    o.percent = Json::numberOrNull(Json::at(object, "percent"));
    o.inStock = Json::boolean(Json::at(object, "in_stock"), true);
    o.preparationDays = int(Json::integer(Json::at(object, "preparation_days")));
    o.warranty = Json::stringOrNull(Json::at(object, "warranty"));
    o.exact = Json::boolean(Json::at(object, "exact"));
    return o;
}

Product Product::fromJson(const JsonValue &object)
{
    Product p;
    p.id = Json::integer(Json::at(object, "id"));
    p.name = Json::string(Json::at(object, "name"));
    p.slug = Json::string(Json::at(object, "slug"));
    p.nameEn = Json::stringOrNull(Json::at(object, "name_en"));
    p.url = Json::stringOrNull(Json::at(object, "url"));
    p.brand = CatalogReading::object<Brand>(Json::at(object, "brand"), &Brand::fromJson);
    p.category = CatalogReading::object<CategoryNode>(Json::at(object, "category"), &CategoryNode::fromJson);
    p.sku = Json::stringOrNull(Json::at(object, "sku"));
    p.isDigital = Json::boolean(Json::at(object, "is_digital"));
    p.rating = RatingInfo::fromJson(Json::at(object, "rating"));
    p.soldCount = int(Json::integer(Json::at(object, "sold_count")));
    p.shortDescription = Json::string(Json::at(object, "short_description"));
    p.descriptionHtml = Json::string(Json::at(object, "description_html"));
    p.boxContents = Json::stringList(Json::at(object, "box_contents"));
    p.country = Json::stringOrNull(Json::at(object, "country"));
    p.warranty = Json::stringOrNull(Json::at(object, "warranty"));
    p.preparationDays = int(Json::integer(Json::at(object, "preparation_days")));
    // Falls back to 1, the smallest quantity that makes sense to order.
    p.minQty = int(Json::integer(Json::at(object, "min_qty"), 1));
    p.weight = Json::intOrNull(Json::at(object, "weight"));
    // Uses someList because the gallery reader answers with an optional: an entry can turn out to
    // have no picture.
    p.gallery = CatalogReading::someList<GalleryImage>(Json::at(object, "gallery"), &GalleryImage::fromJson);
    p.attributes = CatalogReading::list<ProductAttribute>(Json::at(object, "attributes"), &ProductAttribute::fromJson);
    p.specs = CatalogReading::list<SpecGroup>(Json::at(object, "specs"), &SpecGroup::fromJson);
    p.highlights = Json::stringList(Json::at(object, "highlights"));
    p.variants = CatalogReading::list<Variant>(Json::at(object, "variants"), &Variant::fromJson);
    // Without a buy box this stays none, and toCard() then takes price and stock from the default
    // variant.
    p.buyBox = CatalogReading::object<Offer>(Json::at(object, "buy_box"), &Offer::fromJson);
    p.otherOffersCount = int(Json::integer(Json::at(object, "other_offers_count")));
    // Reviews and questions are open unless the server says otherwise.
    p.reviewsAllowed = Json::boolean(Json::at(object, "reviews_allowed"), true);
    p.questionsAllowed = Json::boolean(Json::at(object, "questions_allowed"), true);
    p.wishlisted = Json::boolean(Json::at(object, "wishlisted"));
    p.related = CatalogReading::list<ProductCard>(Json::at(object, "related"), &ProductCard::fromJson);
    p.shareUrl = Json::stringOrNull(Json::at(object, "share_url"));
    return p;
}

// Picks the marked default first, even when it is out of stock, then the first variant in stock,
// then simply the first. With no mark, A sold out and B in stock, the answer is B. The pointer
// leads into this product's own list: it is null when there are no variants, and it must not
// outlive the product or a change to that list.
const Variant *Product::defaultVariant() const
{
    if (variants.isEmpty())
        return nullptr;
    for (const Variant &v : variants)
        if (v.isDefault)
            return &v;
    for (const Variant &v : variants)
        if (v.inStock)
            return &v;
    return &variants.first();
}

// Null both for no id and for an id that no variant has. The pointer is valid under the same
// conditions as that of defaultVariant().
const Variant *Product::variantById(std::optional<qint64> id) const
{
    if (!id)
        return nullptr;
    for (const Variant &v : variants)
        if (v.id == *id)
            return &v;
    return nullptr;
}

const ProductAttribute *Product::colorAttribute() const
{
    // Returns the first match if several attributes have the type "color", and null if none has.
    for (const ProductAttribute &a : attributes)
        if (a.type == u"color")
            return &a;
    return nullptr;
}

std::optional<ApiImage> Product::primaryImage() const
{
    if (gallery.isEmpty())
        return std::nullopt;
    // The gallery's order decides: its first picture stands for the product.
    return gallery.first().image;
}

ProductCard Product::toCard() const
{
    // Can be null, so each use below tests it.
    const Variant *v = defaultVariant();
    const std::optional<Offer> &b = buyBox;
    ProductCard card;
    card.id = id;
    card.name = name;
    card.slug = slug;
    card.url = url;
    card.image = primaryImage();
    // The buy box price wins, then the default variant's; with neither, the card gets a default
    // Rial.
    card.price = b ? b->price : v ? v->price : Rial();
    // Falls back field by field. With a buy box at 900 that has no compare price and a default
    // variant at 950 with 1200, the card shows 900 and 1200. The percent below follows the same
    // rule.
    card.comparePrice = b && b->comparePrice ? b->comparePrice : v ? v->comparePrice : std::nullopt;
    card.percent = b && b->percent ? b->percent : v ? v->percent : std::nullopt;
    // Comes from the variant alone, since an Offer reads no promotion.
    card.promotion = v ? v->promotion : std::nullopt;
    // With neither a buy box nor a variant the product counts as out of stock, the opposite of the
    // fallback for a missing "in_stock" key.
    card.inStock = b ? b->inStock : v ? v->inStock : false;
    card.rating = rating;
    card.soldCount = soldCount;
    card.isDigital = isDigital;
    // The buy box is not part of the other offers, so it is added: three others and a buy box make
    // 4 sellers.
    card.sellersCount = otherOffersCount + (b ? 1 : 0);
    card.seller = b ? b->seller : std::nullopt;
    // A product holds a plain bool, so a card made here always has an answer, never none.
    card.wishlisted = wishlisted;
    return card;
}

SuggestResult SuggestResult::fromJson(const JsonValue &data)
{
    SuggestResult r;
    r.products = CatalogReading::list<ProductCard>(Json::at(data, "products"), &ProductCard::fromJson);
    r.categories = CatalogReading::list<CategoryNode>(Json::at(data, "categories"), &CategoryNode::fromJson);
    // The total is the server's number and is not computed from the lists, so it need not match
    // their sizes.
    r.total = int(Json::integer(Json::at(data, "total")));
    return r;
}
