/*
 * Turns the server's JSON into the value types for shops, the blog, order tracking, coupons and
 * the FAQ. The readers are static functions that fill a new value from one JSON value and pass
 * nested records on to the reader of their own type. Places where the server sends either an
 * object or a plain value, such as a category or a carrier, are told apart with is_object before
 * reading. The readers share no state, so they can run in any order.
 */
#include "features/customer/catalog/content_models.h"

#include "features/customer/catalog/catalog_reading.h"
#include "features/customer/catalog/catalog_texts.h"

SellerCard SellerCard::fromJson(const JsonValue &object)
{
    SellerCard c;
    c.id = Json::integer(Json::at(object, "id"));
    c.shopName = Json::string(Json::either(object, "shop_name", "name"));
    c.slug = Json::string(Json::at(object, "slug"));
    c.logo = CatalogReading::image(object, "logo");
    c.banner = CatalogReading::image(object, "banner");
    c.rating = RatingInfo::fromJson(Json::at(object, "rating"));
    c.productsCount = int(Json::integer(Json::at(object, "products_count")));
    c.followersCount = int(Json::integer(Json::at(object, "followers_count")));
    c.scoreLabel = Json::stringOrNull(Json::at(object, "score_label"));
    c.since = Json::stringOrNull(Json::at(object, "since"));
    c.description = Json::stringOrNull(Json::at(object, "description"));
    return c;
}

std::optional<SellerVacation> SellerVacation::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    // An object always gives a value here, even if it holds neither a date nor a message. Whether
    // a shop is on vacation is therefore told by the outer optional, not by its until field.
    return SellerVacation{Json::date(Json::at(value, "until")), Json::stringOrNull(Json::at(value, "message"))};
}

SellerDetail SellerDetail::fromJson(const JsonValue &object)
{
    SellerDetail d;
    // The card's fields lie at the same level as the detail's own, so the same object is read by
    // both readers.
    d.card = SellerCard::fromJson(object);
    const JsonValue &legal = Json::at(object, "legal");
    // Each key becomes the label of a row and its value the text. Only an object has keys to walk,
    // so other shapes leave the list empty. Nulls and empty texts are dropped: of a = "12", b =
    // null and c = "", only the row a, 12 remains.
    if (legal.is_object()) {
        for (auto it = legal.begin(); it != legal.end(); ++it) {
            if (it.value().is_null())
                continue;
            const QString text = Json::textOf(it.value());
            if (!text.isEmpty())
                d.legal.append({QString::fromStdString(it.key()), text});
        }
    }
    d.vacation = SellerVacation::fromJson(Json::at(object, "vacation"));
    d.following = Json::boolOrNull(Json::at(object, "following"));
    return d;
}

SellerReview SellerReview::fromJson(const JsonValue &object)
{
    SellerReview r;
    // The second argument stands in for a missing name; blog comments use the same text.
    r.userName = Json::string(Json::at(object, "user_name"), CatalogTexts::anonymousUser());
    r.rating = Json::number(Json::at(object, "rating"));
    r.body = Json::string(Json::either(object, "body", "comment"));
    r.createdAt = Json::date(Json::at(object, "created_at"));
    return r;
}

PostCard PostCard::fromJson(const JsonValue &object)
{
    PostCard p;
    p.id = Json::integer(Json::at(object, "id"));
    p.title = Json::string(Json::at(object, "title"));
    p.slug = Json::string(Json::at(object, "slug"));
    p.excerpt = Json::string(Json::at(object, "excerpt"));
    p.cover = CatalogReading::image(object, "cover");
    const JsonValue &category = Json::at(object, "category");
    // The category is either an object with a name or the bare name, and both forms end in this
    // one field.
    p.categoryName = Json::stringOrNull(category.is_object() ? Json::at(category, "name") : category);
    p.publishedAt = Json::date(Json::either(object, "published_at", "created_at"));
    p.readingMinutes = Json::intOrNull(Json::at(object, "reading_minutes"));
    return p;
}

PostComment PostComment::fromJson(const JsonValue &object)
{
    PostComment c;
    c.id = Json::integer(Json::at(object, "id"));
    c.userName = Json::string(Json::either(object, "user_name", "name"), CatalogTexts::anonymousUser());
    c.body = Json::string(Json::at(object, "body"));
    c.createdAt = Json::date(Json::at(object, "created_at"));
    // The reader hands itself on for the replies, so a thread is read by recursion, one call
    // deeper for each level, until a comment has no replies.
    c.replies = CatalogReading::list<PostComment>(Json::at(object, "replies"), &PostComment::fromJson);
    return c;
}

PostDetail PostDetail::fromJson(const JsonValue &object)
{
    PostDetail d;
    d.card = PostCard::fromJson(object);
    d.bodyHtml = Json::string(Json::either(object, "body_html", "content_html"));
    const JsonValue &tags = Json::at(object, "tags");
    for (const JsonValue &tag : Json::mapList(tags))
        if (std::optional<QString> name = Json::stringOrNull(Json::at(tag, "name")))
            d.tags.append(*name);
    // Tags come as objects with a name or as plain strings. The strings are tried only when the
    // loop found no names: two objects named a and b are read above, while the plain list "a", "b"
    // gives the loop nothing and is read here.
    if (d.tags.isEmpty())
        d.tags = Json::stringList(tags);
    d.comments = CatalogReading::list<PostComment>(Json::at(object, "comments"), &PostComment::fromJson);
    d.commentsAllowed = Json::boolean(Json::at(object, "comments_allowed"), true);
    d.related = CatalogReading::list<PostCard>(Json::at(object, "related"), &PostCard::fromJson);
    return d;
}

BlogCategory BlogCategory::fromJson(const JsonValue &object)
{
    // Filled by position. Both fields are strings, so changing their order in the struct would
    // still compile but would swap name and slug.
    return {Json::string(Json::at(object, "name")), Json::string(Json::at(object, "slug"))};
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
    p.number = Json::string(Json::at(object, "number"));
    const JsonValue &seller = Json::at(object, "seller");
    // The seller has three forms: an object gives its shop name, a null falls back to the parcel's
    // own label, and anything else is read as the name itself. The null test must stay ahead of
    // the last branch, or the label would never be used.
    if (seller.is_object())
        p.sellerName = Json::stringOrNull(Json::either(seller, "shop_name", "name"));
    else if (seller.is_null())
        p.sellerName = Json::stringOrNull(Json::at(object, "label"));
    else
        p.sellerName = Json::stringOrNull(seller);
    p.statusLabel = Json::string(Json::either(object, "status_label", "status"));
    const JsonValue &carrier = Json::at(object, "carrier");
    // A carrier object is asked for its name. In the other case the name comes from carrier_label
    // or from the plain carrier value, so views need only one field.
    if (carrier.is_object())
        p.carrier = Json::stringOrNull(Json::at(carrier, "name"));
    else
        p.carrier = Json::stringOrNull(Json::either(object, "carrier_label", "carrier"));
    p.trackingCode = Json::stringOrNull(Json::at(object, "tracking_code"));
    p.trackingUrl = Json::stringOrNull(Json::at(object, "tracking_url"));
    p.shippedAt = Json::date(Json::at(object, "shipped_at"));
    p.deliveredAt = Json::date(Json::at(object, "delivered_at"));
    p.trackingStatus = Json::stringOrNull(Json::at(object, "tracking_status"));
    const JsonValue &pickup = Json::at(object, "pickup");
    p.pickup = Json::stringOrNull(pickup.is_object() ? Json::at(pickup, "label") : pickup);
    return p;
}

TrackedOrder TrackedOrder::fromJson(const JsonValue &data)
{
    const JsonValue &order = Json::at(data, "order");
    // The reads below go through o, so a wrapped and a bare order take the same path. It is a
    // reference into data and copies nothing.
    const JsonValue &o = order.is_object() ? order : data;
    TrackedOrder t;
    t.number = Json::string(Json::at(o, "number"));
    t.statusLabel = Json::string(Json::either(o, "status_label", "status"));
    t.statusColor = Json::stringOrNull(Json::at(o, "status_color"));
    t.placedAt = Json::date(Json::either(o, "placed_at", "created_at"));
    // Kept optional so that an unknown total stays distinct from a total of zero.
    t.grandTotal = rialOrNull(o, "grand_total");
    t.itemsCount = int(Json::integer(Json::at(o, "items_count")));
    t.history = CatalogReading::list<TrackHistory>(Json::either(o, "histories", "timeline"), &TrackHistory::fromJson);
    t.parcels = CatalogReading::list<TrackParcel>(Json::at(o, "parcels"), &TrackParcel::fromJson);
    return t;
}

PublicCoupon PublicCoupon::fromJson(const JsonValue &object)
{
    PublicCoupon c;
    c.code = Json::string(Json::at(object, "code"));
    c.title = Json::string(Json::at(object, "title"));
    c.label = Json::string(Json::at(object, "label"));
    c.conditions = Json::stringList(Json::at(object, "conditions"));
    c.endsAt = Json::date(Json::at(object, "ends_at"));
    const JsonValue &seller = Json::at(object, "seller");
    // Without a seller object both shop fields stay none. Unlike in a parcel, a plain seller value
    // is not taken as a name here.
    if (seller.is_object()) {
        c.shopName = Json::stringOrNull(Json::either(seller, "name", "shop_name"));
        c.shopSlug = Json::stringOrNull(Json::at(seller, "slug"));
    }
    return c;
}

FaqItem FaqItem::fromJson(const JsonValue &object)
{
    // Also filled by position: question first, then answer, as FaqItem declares them.
    return {Json::string(Json::either(object, "q", "question")), Json::string(Json::either(object, "a_html", "answer_html"))};
}

FaqGroup FaqGroup::fromJson(const JsonValue &object)
{
    // The second argument is the title for a group that has none of its own.
    return {Json::string(Json::at(object, "group"), CatalogTexts::faqGroup()),
            CatalogReading::list<FaqItem>(Json::at(object, "items"), &FaqItem::fromJson)};
}
