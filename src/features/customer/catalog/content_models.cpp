#include "features/customer/catalog/content_models.h"

#include "features/customer/catalog/catalog_reading.h"
#include "features/customer/catalog/catalog_texts.h"

namespace {
const JsonValue &at(const JsonValue &object, const char *key)
{
    return Json::at(object, key);
}
} // namespace

SellerCard SellerCard::fromJson(const JsonValue &object)
{
    SellerCard c;
    c.id = Json::integer(at(object, "id"));
    c.shopName = Json::string(Json::either(object, "shop_name", "name"));
    c.slug = Json::string(at(object, "slug"));
    c.logo = CatalogReading::image(object, "logo");
    c.banner = CatalogReading::image(object, "banner");
    c.rating = RatingInfo::fromJson(at(object, "rating"));
    c.productsCount = int(Json::integer(at(object, "products_count")));
    c.followersCount = int(Json::integer(at(object, "followers_count")));
    c.scoreLabel = Json::stringOrNull(at(object, "score_label"));
    c.since = Json::stringOrNull(at(object, "since"));
    c.description = Json::stringOrNull(at(object, "description"));
    return c;
}

std::optional<SellerVacation> SellerVacation::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    return SellerVacation{Json::date(at(value, "until")), Json::stringOrNull(at(value, "message"))};
}

SellerDetail SellerDetail::fromJson(const JsonValue &object)
{
    SellerDetail d;
    d.card = SellerCard::fromJson(object);
    const JsonValue &legal = at(object, "legal");
    if (legal.is_object()) {
        for (auto it = legal.begin(); it != legal.end(); ++it) {
            if (it.value().is_null())
                continue;
            const QString text = Json::textOf(it.value());
            if (!text.isEmpty())
                d.legal.append({QString::fromStdString(it.key()), text});
        }
    }
    d.vacation = SellerVacation::fromJson(at(object, "vacation"));
    d.following = Json::boolOrNull(at(object, "following"));
    return d;
}

SellerReview SellerReview::fromJson(const JsonValue &object)
{
    SellerReview r;
    r.userName = Json::string(at(object, "user_name"), CatalogTexts::anonymousUser());
    r.rating = Json::number(at(object, "rating"));
    r.body = Json::string(Json::either(object, "body", "comment"));
    r.createdAt = Json::date(at(object, "created_at"));
    return r;
}

PostCard PostCard::fromJson(const JsonValue &object)
{
    PostCard p;
    p.id = Json::integer(at(object, "id"));
    p.title = Json::string(at(object, "title"));
    p.slug = Json::string(at(object, "slug"));
    p.excerpt = Json::string(at(object, "excerpt"));
    p.cover = CatalogReading::image(object, "cover");
    const JsonValue &category = at(object, "category");
    p.categoryName = Json::stringOrNull(category.is_object() ? at(category, "name") : category);
    p.publishedAt = Json::date(Json::either(object, "published_at", "created_at"));
    p.readingMinutes = Json::intOrNull(at(object, "reading_minutes"));
    return p;
}

PostComment PostComment::fromJson(const JsonValue &object)
{
    PostComment c;
    c.id = Json::integer(at(object, "id"));
    c.userName = Json::string(Json::either(object, "user_name", "name"), CatalogTexts::anonymousUser());
    c.body = Json::string(at(object, "body"));
    c.createdAt = Json::date(at(object, "created_at"));
    c.replies = CatalogReading::list<PostComment>(at(object, "replies"), &PostComment::fromJson);
    return c;
}

PostDetail PostDetail::fromJson(const JsonValue &object)
{
    PostDetail d;
    d.card = PostCard::fromJson(object);
    d.bodyHtml = Json::string(Json::either(object, "body_html", "content_html"));
    const JsonValue &tags = at(object, "tags");
    for (const JsonValue &tag : Json::mapList(tags))
        if (std::optional<QString> name = Json::stringOrNull(at(tag, "name")))
            d.tags.append(*name);
    if (d.tags.isEmpty())
        d.tags = Json::stringList(tags);
    d.comments = CatalogReading::list<PostComment>(at(object, "comments"), &PostComment::fromJson);
    d.commentsAllowed = Json::boolean(at(object, "comments_allowed"), true);
    d.related = CatalogReading::list<PostCard>(at(object, "related"), &PostCard::fromJson);
    return d;
}

BlogCategory BlogCategory::fromJson(const JsonValue &object)
{
    return {Json::string(at(object, "name")), Json::string(at(object, "slug"))};
}

TrackHistory TrackHistory::fromJson(const JsonValue &object)
{
    TrackHistory h;
    h.status = Json::string(Json::at(object, "status"));
    h.label = Json::string(Json::either(object, "label", "status_label"));
    h.note = Json::stringOrNull(Json::at(object, "note"));
    h.at = Json::date(Json::either(object, "at", "created_at"));
    return h;
}

TrackParcel TrackParcel::fromJson(const JsonValue &object)
{
    TrackParcel p;
    p.number = Json::string(at(object, "number"));
    const JsonValue &seller = at(object, "seller");
    if (seller.is_object())
        p.sellerName = Json::stringOrNull(Json::either(seller, "shop_name", "name"));
    else if (seller.is_null())
        p.sellerName = Json::stringOrNull(at(object, "label"));
    else
        p.sellerName = Json::stringOrNull(seller);
    p.statusLabel = Json::string(Json::either(object, "status_label", "status"));
    const JsonValue &carrier = at(object, "carrier");
    if (carrier.is_object())
        p.carrier = Json::stringOrNull(at(carrier, "name"));
    else
        p.carrier = Json::stringOrNull(Json::either(object, "carrier_label", "carrier"));
    p.trackingCode = Json::stringOrNull(at(object, "tracking_code"));
    p.trackingUrl = Json::stringOrNull(at(object, "tracking_url"));
    p.shippedAt = Json::date(at(object, "shipped_at"));
    p.deliveredAt = Json::date(at(object, "delivered_at"));
    p.trackingStatus = Json::stringOrNull(at(object, "tracking_status"));
    const JsonValue &pickup = at(object, "pickup");
    p.pickup = Json::stringOrNull(pickup.is_object() ? at(pickup, "label") : pickup);
    return p;
}

TrackedOrder TrackedOrder::fromJson(const JsonValue &data)
{
    const JsonValue &order = at(data, "order");
    const JsonValue &o = order.is_object() ? order : data;
    TrackedOrder t;
    t.number = Json::string(at(o, "number"));
    t.statusLabel = Json::string(Json::either(o, "status_label", "status"));
    t.statusColor = Json::stringOrNull(at(o, "status_color"));
    t.placedAt = Json::date(Json::either(o, "placed_at", "created_at"));
    t.grandTotal = rialOrNull(o, "grand_total");
    t.itemsCount = int(Json::integer(at(o, "items_count")));
    t.history = CatalogReading::list<TrackHistory>(Json::either(o, "histories", "timeline"), &TrackHistory::fromJson);
    t.parcels = CatalogReading::list<TrackParcel>(at(o, "parcels"), &TrackParcel::fromJson);
    return t;
}

PublicCoupon PublicCoupon::fromJson(const JsonValue &object)
{
    PublicCoupon c;
    c.code = Json::string(at(object, "code"));
    c.title = Json::string(at(object, "title"));
    c.label = Json::string(at(object, "label"));
    c.conditions = Json::stringList(at(object, "conditions"));
    c.endsAt = Json::date(at(object, "ends_at"));
    const JsonValue &seller = at(object, "seller");
    if (seller.is_object()) {
        c.shopName = Json::stringOrNull(Json::either(seller, "name", "shop_name"));
        c.shopSlug = Json::stringOrNull(at(seller, "slug"));
    }
    return c;
}

FaqItem FaqItem::fromJson(const JsonValue &object)
{
    return {Json::string(Json::either(object, "q", "question")), Json::string(Json::either(object, "a_html", "answer_html"))};
}

FaqGroup FaqGroup::fromJson(const JsonValue &object)
{
    return {Json::string(at(object, "group"), CatalogTexts::faqGroup()),
            CatalogReading::list<FaqItem>(at(object, "items"), &FaqItem::fromJson)};
}
