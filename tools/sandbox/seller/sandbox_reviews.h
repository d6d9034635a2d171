#pragma once
// Buyers' reviews of the substitute server's shops: reviews of the products a shop
// sells (its own products, and the catalogue items it offers on, whose main seller
// alone may answer) and ratings of the shop after an order.
//
// The sample shop (09120000002) starts with fourteen product reviews and twelve shop
// ratings of every status (pending, approved, rejected), verified or not, with pros
// and cons, "recommended" true, false or missing, one without a product, one that the
// marketplace answered, replies stored as plain text (the old form) and as {"body",
// "at"}, and the offer reviews with the main seller's reply; any other shop starts
// with none. A review posted by a buyer ("/products/{id}/reviews") or a rating of the
// shop ("/sellers/501/reviews") joins these lists, pending.
//
// Everything lives in state()["seller"]["reviews"][owner]: "products" and "shop"
// (newest first), "next_id", and the test hooks "shop_reviews_off" (true: the shop
// ratings answer 403 naming the feature "seller_reviews") and "bare_reply_answer"
// (true: a reply is stored but answered with a "data" that is not an object).
#include "sandbox_server.h"

#include <QString>
#include <string>

namespace SandboxReviews {
inline constexpr int perPage = 10;
// The sample shop's public id, as buyers rate it.
inline constexpr int sampleShopId = 501;

SandboxJson &of(SandboxServer &server, const std::string &owner);
// A product review as the seller's list sends it (product, status label and colour).
SandboxJson productReviewJson(SandboxServer &server, const std::string &owner, const SandboxJson &record);
SandboxJson shopReviewJson(const SandboxJson &record);
// Whether the seller may reply: a product review of the shop's own product; a shop
// rating by its "reply" action, else when approved.
bool answerable(const SandboxJson &record, bool shopRating);
bool hasReply(const SandboxJson &record);
// The status choices of both lists.
SandboxJson statuses();

// Whether some shop sells the product (as its own or with an offer on it).
bool sellsProduct(SandboxServer &server, qint64 productId);
// A buyer's review of a product: it joins, pending, the reviews of every shop that
// sells it.
void productReviewPosted(SandboxServer &server, qint64 productId, const QString &buyer, const SandboxJson &body);
// A buyer's rating of a shop after an order; false when the id names no shop here.
bool shopRatingPosted(SandboxServer &server, const QString &shopId, const QString &buyer, const std::string &orderNumber,
                      const SandboxJson &body);
} // namespace SandboxReviews
