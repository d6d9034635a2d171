/*
 * Turns the review JSON of the marketing API into plain values and derives changed copies of them.
 * Product reviews and shop ratings share the helpers for rating, optional text and reply, so both
 * follow the same rules there; they differ in how the right to reply is decided. withReply and
 * copyWith leave the original untouched and return a new value for the caller to put in its place.
 */
#include "features/seller/marketing/marketing_review.h"

#include <algorithm>

namespace {
int reviewRatingOf(const JsonValue &json)
{
    // Clamped while still 64 bits wide and narrowed afterwards: 7 gives 5, -2 gives 0, and
    // 4294967297, which would become 1 if cut to int first, gives 5 as well.
    return int(std::clamp<qint64>(Json::integer(Json::at(json, "rating")), 0, 5));
}

std::optional<QString> reviewTextOrNone(const JsonValue &value)
{
    // An empty text counts as absent, so a reader of the field has one case to test instead of
    // two.
    std::optional<QString> text = Json::stringOrNull(value);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

std::optional<MarketingReply> MarketingReply::fromJson(const JsonValue &value)
{
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        // The trimmed text is used for this test only; what is stored is the text as sent, so "
        // thanks " keeps its spaces. The object form below stores the trimmed body instead.
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return MarketingReply{text, std::nullopt};
    }
    if (value.is_object()) {
        const QString body = Json::string(Json::at(value, "body")).trimmed();
        if (body.isEmpty())
            return std::nullopt;
        return MarketingReply{body, Json::date(Json::at(value, "at"))};
    }
    return std::nullopt;
}

MarketingReply MarketingReply::typedNow(const QString &text)
{
    // Unlike fromJson this neither trims nor tests the text, so a blank text still makes a reply.
    // The time is in UTC.
    return MarketingReply{text, QDateTime::currentDateTimeUtc()};
}

SellerProductReview SellerProductReview::fromJson(const JsonValue &json)
{
    SellerProductReview r;
    r.id = Json::integer(Json::at(json, "id"));
    r.product = MarketingProductRef::maybe(Json::at(json, "product"));
    r.storeReply = MarketingReply::fromJson(Json::at(json, "store_reply"));
    r.userName = Json::string(Json::at(json, "user_name"));
    r.rating = reviewRatingOf(json);
    r.title = reviewTextOrNone(Json::at(json, "title"));
    r.body = Json::string(Json::at(json, "body"));
    r.pros = Json::stringList(Json::at(json, "pros"));
    r.cons = Json::stringList(Json::at(json, "cons"));
    r.recommended = Json::boolOrNull(Json::at(json, "recommended"));
    r.verifiedPurchase = Json::boolean(Json::at(json, "verified_purchase"));
    r.status = Json::string(Json::at(json, "status"));
    r.statusLabel = Json::string(Json::at(json, "status_label"));
    r.statusColor = reviewTextOrNone(Json::at(json, "status_color"));
    r.reply = MarketingReply::fromJson(Json::at(json, "reply"));
    // The review's own word comes first; the row action only when it says nothing.
    const JsonValue &canReply = Json::at(json, "can_reply");
    // A key that is present but null counts as not sent. So false wins even when a "reply" action
    // exists, while null or a missing key leaves the choice to that action.
    r.canReply = json.is_object() && json.contains("can_reply") && !canReply.is_null() ? Json::boolean(canReply)
                                                                                       : actionOf(json, "reply");
    r.createdAt = Json::date(Json::at(json, "created_at"));
    return r;
}

SellerProductReview SellerProductReview::withReply(const QString &text) const
{
    // The id is copied along, and by it a list finds the item to replace. canReply also stays as
    // it was.
    SellerProductReview copy = *this;
    copy.reply = MarketingReply::typedNow(text);
    return copy;
}

ShopReview ShopReview::fromJson(const JsonValue &json)
{
    ShopReview r;
    r.id = Json::integer(Json::at(json, "id"));
    r.rating = reviewRatingOf(json);
    r.body = Json::string(Json::at(json, "body"));
    r.buyerName = Json::string(Json::at(json, "buyer_name"));
    r.orderNumber = reviewTextOrNone(Json::at(json, "order_number"));
    r.status = Json::string(Json::at(json, "status"));
    r.statusLabel = Json::string(Json::at(json, "status_label"));
    r.statusColor = reviewTextOrNone(Json::at(json, "status_color"));
    r.reply = MarketingReply::fromJson(Json::at(json, "reply"));
    // Reads r.status, so it must come after the status is filled; earlier the text would still be
    // empty and the fallback false. Without a "reply" action "approved" gives true and any other
    // status false.
    r.canReply = actionOf(json, "reply", r.status == u"approved");
    r.createdAt = Json::date(Json::at(json, "created_at"));
    return r;
}

ShopReview ShopReview::withReply(const QString &text) const
{
    ShopReview copy = *this;
    copy.reply = MarketingReply::typedNow(text);
    return copy;
}

MarketingReviewFilter MarketingReviewFilter::copyWith(std::optional<int> newRating, std::optional<QString> newStatus,
                                                      std::optional<bool> newUnanswered, bool clearRating,
                                                      bool clearStatus) const
{
    // An absent argument means keep, so it cannot also mean none; the clear flags exist for that.
    // From rating 4, copyWith(5) gives 5, copyWith() keeps 4, and 5 together with clearRating
    // gives none.
    MarketingReviewFilter next = *this;
    if (clearRating)
        next.rating.reset();
    else if (newRating)
        next.rating = newRating;
    if (clearStatus)
        next.status.reset();
    else if (newStatus)
        next.status = newStatus;
    // This part needs no clear flag, because false is itself the value that switches it off.
    if (newUnanswered)
        next.unanswered = *newUnanswered;
    return next;
}

ShopReviewsSummary ShopReviewsSummary::fromMeta(const JsonValue &meta)
{
    ShopReviewsSummary s;
    s.average = Json::number(Json::at(meta, "rating_avg"));
    s.count = Json::integer(Json::at(meta, "rating_count"));
    s.unanswered = Json::integer(Json::at(meta, "unanswered"));
    return s;
}
