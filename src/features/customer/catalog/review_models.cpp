/*
 * Turns the server's JSON for reviews, questions and their answers into plain values. The readers
 * look fields up by key and let the Json helpers supply a default or none, so a sparse object
 * still gives a usable record. Review and Question accept an alternative shape for some of their
 * data and reduce both shapes to the same fields. Question hands its entries to Answer, and Review
 * hands its replies to SellerReply, which gives none for a value it cannot use.
 */
#include "features/customer/catalog/review_models.h"

#include "features/customer/catalog/catalog_reading.h"

std::optional<SellerReply> SellerReply::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    const JsonValue &body = Json::at(value, "body");
    // The type test comes first because get<std::string>() throws on a value of another type.
    if (!body.is_string() || body.get<std::string>().empty())
        return std::nullopt;
    return SellerReply{QString::fromStdString(body.get<std::string>())};
}

Review Review::fromJson(const JsonValue &object)
{
    Review r;
    r.id = Json::integer(Json::at(object, "id"));
    r.userName = Json::string(Json::at(object, "user_name"), CatalogTexts::anonymousUser());
    r.rating = Json::number(Json::at(object, "rating"));
    r.title = Json::stringOrNull(Json::at(object, "title"));
    r.body = Json::string(Json::at(object, "body"));
    r.pros = Json::stringList(Json::at(object, "pros"));
    r.cons = Json::stringList(Json::at(object, "cons"));
    r.recommended = Json::boolOrNull(Json::at(object, "recommended"));
    r.verifiedPurchase = Json::boolean(Json::at(object, "verified_purchase"));
    r.helpful = int(Json::integer(Json::at(object, "helpful")));
    r.unhelpful = int(Json::integer(Json::at(object, "unhelpful")));
    r.myVote = Json::stringOrNull(Json::at(object, "my_vote"));
    // With a "replies" object the flat "seller_reply" is not looked at, even when "seller" is
    // missing. Without one, storeReply stays none.
    const JsonValue &replies = Json::at(object, "replies");
    if (replies.is_object()) {
        r.sellerReply = SellerReply::fromJson(Json::at(replies, "seller"));
        r.storeReply = SellerReply::fromJson(Json::at(replies, "store"));
    } else {
        r.sellerReply = SellerReply::fromJson(Json::at(object, "seller_reply"));
    }
    r.createdAt = Json::date(Json::at(object, "created_at"));
    r.status = Json::stringOrNull(Json::at(object, "status"));
    r.statusLabel = Json::stringOrNull(Json::at(object, "status_label"));
    // The nested product wins over the flat keys. The flat form carries no picture, so
    // productImage stays none there.
    const JsonValue &product = Json::at(object, "product");
    if (product.is_object()) {
        r.productName = Json::stringOrNull(Json::at(product, "name"));
        r.productSlug = Json::stringOrNull(Json::at(product, "slug"));
        r.productImage = CatalogReading::address(Json::at(product, "image"));
    } else {
        r.productName = Json::stringOrNull(Json::at(object, "product_name"));
        r.productSlug = Json::stringOrNull(Json::at(object, "product_slug"));
    }
    return r;
}

// The vote is replaced together with the counts: passing none clears it and does not keep the old
// one.
Review Review::copyWith(int helpful, int unhelpful, std::optional<QString> myVote) const
{
    Review copy = *this;
    copy.helpful = helpful;
    copy.unhelpful = unhelpful;
    copy.myVote = std::move(myVote);
    return copy;
}

Answer Answer::fromJson(const JsonValue &object)
{
    Answer a;
    a.body = Json::string(Json::at(object, "body"));
    // The first flag that is not null decides and ends the search, whether it is true or false.
    for (const char *key : {"by_staff", "is_seller", "official"}) {
        const JsonValue &flag = Json::at(object, key);
        if (!flag.is_null()) {
            a.official = Json::boolean(flag);
            break;
        }
    }
    a.userName = Json::stringOrNull(Json::at(object, "user_name"));
    return a;
}

Question Question::fromJson(const JsonValue &object)
{
    Question q;
    q.userName = Json::string(Json::at(object, "user_name"), CatalogTexts::anonymousUser());
    q.body = Json::string(Json::at(object, "body"));
    q.answers = CatalogReading::list<Answer>(Json::at(object, "answers"), &Answer::fromJson);
    // The single "answer" is read only when the list gave nothing. A plain string becomes an
    // official answer without a user name; an empty string adds no answer.
    if (q.answers.isEmpty()) {
        const JsonValue &legacy = Json::at(object, "answer");
        if (legacy.is_object())
            q.answers.append(Answer::fromJson(legacy));
        else if (legacy.is_string() && !legacy.get<std::string>().empty())
            q.answers.append(Answer{QString::fromStdString(legacy.get<std::string>()), true, std::nullopt});
    }
    q.createdAt = Json::date(Json::at(object, "created_at"));
    return q;
}
