#include "features/customer/catalog/review_models.h"

#include "features/customer/catalog/catalog_reading.h"

namespace {
const JsonValue &at(const JsonValue &object, const char *key)
{
    return Json::at(object, key);
}
} // namespace

std::optional<SellerReply> SellerReply::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    const JsonValue &body = at(value, "body");
    if (!body.is_string() || body.get<std::string>().empty())
        return std::nullopt;
    return SellerReply{QString::fromStdString(body.get<std::string>())};
}

Review Review::fromJson(const JsonValue &object)
{
    Review r;
    r.id = Json::integer(at(object, "id"));
    r.userName = Json::string(at(object, "user_name"), CatalogTexts::anonymousUser());
    r.rating = Json::number(at(object, "rating"));
    r.title = Json::stringOrNull(at(object, "title"));
    r.body = Json::string(at(object, "body"));
    r.pros = Json::stringList(at(object, "pros"));
    r.cons = Json::stringList(at(object, "cons"));
    r.recommended = Json::boolOrNull(at(object, "recommended"));
    r.verifiedPurchase = Json::boolean(at(object, "verified_purchase"));
    r.helpful = int(Json::integer(at(object, "helpful")));
    r.unhelpful = int(Json::integer(at(object, "unhelpful")));
    r.myVote = Json::stringOrNull(at(object, "my_vote"));
    const JsonValue &replies = at(object, "replies");
    if (replies.is_object()) {
        r.sellerReply = SellerReply::fromJson(at(replies, "seller"));
        r.storeReply = SellerReply::fromJson(at(replies, "store"));
    } else {
        r.sellerReply = SellerReply::fromJson(at(object, "seller_reply"));
    }
    r.createdAt = Json::date(at(object, "created_at"));
    r.status = Json::stringOrNull(at(object, "status"));
    r.statusLabel = Json::stringOrNull(at(object, "status_label"));
    const JsonValue &product = at(object, "product");
    if (product.is_object()) {
        r.productName = Json::stringOrNull(at(product, "name"));
        r.productSlug = Json::stringOrNull(at(product, "slug"));
        r.productImage = CatalogReading::address(at(product, "image"));
    } else {
        r.productName = Json::stringOrNull(at(object, "product_name"));
        r.productSlug = Json::stringOrNull(at(object, "product_slug"));
    }
    return r;
}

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
    a.body = Json::string(at(object, "body"));
    for (const char *key : {"by_staff", "is_seller", "official"}) {
        const JsonValue &flag = at(object, key);
        if (!flag.is_null()) {
            a.official = Json::boolean(flag);
            break;
        }
    }
    a.userName = Json::stringOrNull(at(object, "user_name"));
    return a;
}

Question Question::fromJson(const JsonValue &object)
{
    Question q;
    q.userName = Json::string(at(object, "user_name"), CatalogTexts::anonymousUser());
    q.body = Json::string(at(object, "body"));
    q.answers = CatalogReading::list<Answer>(at(object, "answers"), &Answer::fromJson);
    if (q.answers.isEmpty()) {
        const JsonValue &legacy = at(object, "answer");
        if (legacy.is_object())
            q.answers.append(Answer::fromJson(legacy));
        else if (legacy.is_string() && !legacy.get<std::string>().empty())
            q.answers.append(Answer{QString::fromStdString(legacy.get<std::string>()), true, std::nullopt});
    }
    q.createdAt = Json::date(at(object, "created_at"));
    return q;
}
