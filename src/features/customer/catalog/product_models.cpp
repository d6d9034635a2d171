#include "features/customer/catalog/product_models.h"

#include "features/customer/catalog/catalog_reading.h"

namespace {
const JsonValue &at(const JsonValue &object, const char *key)
{
    return Json::at(object, key);
}
} // namespace

RatingInfo RatingInfo::fromJson(const JsonValue &value)
{
    RatingInfo rating;
    if (!value.is_object())
        return rating;
    rating.average = Json::number(at(value, "avg"));
    rating.count = int(Json::integer(at(value, "count")));
    const JsonValue &distribution = at(value, "distribution");
    if (distribution.is_object()) {
        for (auto it = distribution.begin(); it != distribution.end(); ++it) {
            bool ok = false;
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
    ref.id = Json::integer(at(value, "id"));
    ref.shopName = Json::string(Json::either(value, "shop_name", "name"));
    ref.slug = Json::string(at(value, "slug"));
    const JsonValue &rating = at(value, "rating");
    ref.rating = Json::numberOrNull(rating.is_object() ? at(rating, "avg") : rating);
    ref.scoreLabel = Json::stringOrNull(at(value, "score_label"));
    ref.logo = CatalogReading::address(at(value, "logo"));
    return ref;
}

std::optional<Promotion> Promotion::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    Promotion p;
    p.id = Json::intOrNull(at(value, "id"));
    p.name = Json::string(at(value, "name"));
    p.slug = Json::string(at(value, "slug"));
    p.badge = Json::string(at(value, "badge"));
    p.color = Json::stringOrNull(at(value, "color"));
    p.startsAt = Json::date(at(value, "starts_at"));
    p.endsAt = Json::date(at(value, "ends_at"));
    p.isFlash = Json::boolean(at(value, "is_flash"));
    p.image = CatalogReading::image(value, "image");
    return p;
}

ProductCard ProductCard::fromJson(const JsonValue &object)
{
    ProductCard c;
    c.id = Json::integer(at(object, "id"));
    c.name = Json::string(at(object, "name"));
    c.slug = Json::string(at(object, "slug"));
    c.url = Json::stringOrNull(at(object, "url"));
    c.image = CatalogReading::image(object, "image");
    c.price = rialOf(object, "price");
    c.comparePrice = rialOrNull(object, "compare_price");
    c.percent = Json::numberOrNull(at(object, "percent"));
    c.promotion = Promotion::fromJson(at(object, "promotion"));
    c.inStock = Json::boolean(at(object, "in_stock"), true);
    c.rating = RatingInfo::fromJson(at(object, "rating"));
    c.soldCount = int(Json::integer(at(object, "sold_count")));
    c.isDigital = Json::boolean(at(object, "is_digital"));
    c.sellersCount = int(Json::integer(at(object, "sellers_count")));
    c.seller = SellerRef::fromJson(at(object, "seller"));
    c.wishlisted = Json::boolOrNull(at(object, "wishlisted"));
    c.sponsoredPlacementId = Json::intOrNull(at(object, "sponsored_placement_id"));
    return c;
}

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
    return {Json::integer(at(object, "id")), Json::string(at(object, "value")), Json::stringOrNull(at(object, "color"))};
}

ProductAttribute ProductAttribute::fromJson(const JsonValue &object)
{
    ProductAttribute a;
    a.id = Json::integer(at(object, "id"));
    a.name = Json::string(at(object, "name"));
    a.type = Json::string(at(object, "type"), QStringLiteral("text"));
    a.values = CatalogReading::list<AttributeValue>(at(object, "values"), &AttributeValue::fromJson);
    return a;
}

SpecItem SpecItem::fromJson(const JsonValue &object)
{
    return {Json::string(at(object, "name")), Json::string(at(object, "value"))};
}

SpecGroup SpecGroup::fromJson(const JsonValue &object)
{
    return {Json::string(at(object, "group")), CatalogReading::list<SpecItem>(at(object, "items"), &SpecItem::fromJson)};
}

std::optional<GalleryImage> GalleryImage::fromJson(const JsonValue &object)
{
    std::optional<ApiImage> image = ApiImage::fromJson(object);
    if (!image)
        return std::nullopt;
    return GalleryImage{*image, Json::intOrNull(at(object, "attribute_value_id"))};
}

Variant Variant::fromJson(const JsonValue &object)
{
    Variant v;
    v.id = Json::integer(at(object, "id"));
    for (const JsonValue &entry : Json::mapList(at(object, "values")))
        v.values.insert(Json::integer(at(entry, "attribute_id")), Json::integer(at(entry, "value_id")));
    v.price = rialOf(object, "price");
    v.comparePrice = rialOrNull(object, "compare_price");
    v.percent = Json::numberOrNull(at(object, "percent"));
    v.promotion = Promotion::fromJson(at(object, "promotion"));
    v.inStock = Json::boolean(at(object, "in_stock"), true);
    v.available = int(Json::integer(at(object, "available")));
    v.image = CatalogReading::image(object, "image");
    v.isDefault = Json::boolean(at(object, "is_default"));
    return v;
}

Offer Offer::fromJson(const JsonValue &object)
{
    Offer o;
    o.variantId = Json::intOrNull(at(object, "variant_id"));
    o.listingVariantId = Json::integer(at(object, "listing_variant_id"));
    o.seller = SellerRef::fromJson(at(object, "seller"));
    o.price = rialOf(object, "price");
    o.comparePrice = rialOrNull(object, "compare_price");
    o.percent = Json::numberOrNull(at(object, "percent"));
    o.inStock = Json::boolean(at(object, "in_stock"), true);
    o.preparationDays = int(Json::integer(at(object, "preparation_days")));
    o.warranty = Json::stringOrNull(at(object, "warranty"));
    o.exact = Json::boolean(at(object, "exact"));
    return o;
}

Product Product::fromJson(const JsonValue &object)
{
    Product p;
    p.id = Json::integer(at(object, "id"));
    p.name = Json::string(at(object, "name"));
    p.slug = Json::string(at(object, "slug"));
    p.nameEn = Json::stringOrNull(at(object, "name_en"));
    p.url = Json::stringOrNull(at(object, "url"));
    p.brand = CatalogReading::object<Brand>(at(object, "brand"), &Brand::fromJson);
    p.category = CatalogReading::object<CategoryNode>(at(object, "category"), &CategoryNode::fromJson);
    p.sku = Json::stringOrNull(at(object, "sku"));
    p.isDigital = Json::boolean(at(object, "is_digital"));
    p.rating = RatingInfo::fromJson(at(object, "rating"));
    p.soldCount = int(Json::integer(at(object, "sold_count")));
    p.shortDescription = Json::string(at(object, "short_description"));
    p.descriptionHtml = Json::string(at(object, "description_html"));
    p.boxContents = Json::stringList(at(object, "box_contents"));
    p.country = Json::stringOrNull(at(object, "country"));
    p.warranty = Json::stringOrNull(at(object, "warranty"));
    p.preparationDays = int(Json::integer(at(object, "preparation_days")));
    p.minQty = int(Json::integer(at(object, "min_qty"), 1));
    p.weight = Json::intOrNull(at(object, "weight"));
    p.gallery = CatalogReading::someList<GalleryImage>(at(object, "gallery"), &GalleryImage::fromJson);
    p.attributes = CatalogReading::list<ProductAttribute>(at(object, "attributes"), &ProductAttribute::fromJson);
    p.specs = CatalogReading::list<SpecGroup>(at(object, "specs"), &SpecGroup::fromJson);
    p.highlights = Json::stringList(at(object, "highlights"));
    p.variants = CatalogReading::list<Variant>(at(object, "variants"), &Variant::fromJson);
    p.buyBox = CatalogReading::object<Offer>(at(object, "buy_box"), &Offer::fromJson);
    p.otherOffersCount = int(Json::integer(at(object, "other_offers_count")));
    p.reviewsAllowed = Json::boolean(at(object, "reviews_allowed"), true);
    p.questionsAllowed = Json::boolean(at(object, "questions_allowed"), true);
    p.wishlisted = Json::boolean(at(object, "wishlisted"));
    p.related = CatalogReading::list<ProductCard>(at(object, "related"), &ProductCard::fromJson);
    p.shareUrl = Json::stringOrNull(at(object, "share_url"));
    return p;
}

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
    for (const ProductAttribute &a : attributes)
        if (a.type == u"color")
            return &a;
    return nullptr;
}

std::optional<ApiImage> Product::primaryImage() const
{
    if (gallery.isEmpty())
        return std::nullopt;
    return gallery.first().image;
}

ProductCard Product::toCard() const
{
    const Variant *v = defaultVariant();
    const std::optional<Offer> &b = buyBox;
    ProductCard card;
    card.id = id;
    card.name = name;
    card.slug = slug;
    card.url = url;
    card.image = primaryImage();
    card.price = b ? b->price : v ? v->price : Rial();
    card.comparePrice = b && b->comparePrice ? b->comparePrice : v ? v->comparePrice : std::nullopt;
    card.percent = b && b->percent ? b->percent : v ? v->percent : std::nullopt;
    card.promotion = v ? v->promotion : std::nullopt;
    card.inStock = b ? b->inStock : v ? v->inStock : false;
    card.rating = rating;
    card.soldCount = soldCount;
    card.isDigital = isDigital;
    card.sellersCount = otherOffersCount + (b ? 1 : 0);
    card.seller = b ? b->seller : std::nullopt;
    card.wishlisted = wishlisted;
    return card;
}

SuggestResult SuggestResult::fromJson(const JsonValue &data)
{
    SuggestResult r;
    r.products = CatalogReading::list<ProductCard>(at(data, "products"), &ProductCard::fromJson);
    r.categories = CatalogReading::list<CategoryNode>(at(data, "categories"), &CategoryNode::fromJson);
    r.total = int(Json::integer(at(data, "total")));
    return r;
}
