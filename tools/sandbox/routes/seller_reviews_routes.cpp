// Buyers' reviews of the seller's shop: the reviews of the products it sells and the
// ratings of the shop, each narrowed by "rating", "unanswered" and "status", ten a
// page, with the status choices and the number still unanswered in the meta (the
// shop ratings add the approved ratings' average and count), and the seller's public
// reply ({"body", "at"}), refused where the seller may not answer. Only an account
// with a shop is answered, for the shop of its membership.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../seller/sandbox_reviews.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <cmath>

using namespace SandboxAnswers;

namespace {
// Turns the request into its shop's stored reviews. On null, the handler must send the refusal as
// it stands. The pointer leads into the store itself, because the reply handlers write through it.
// The owner key is filled on success alone, for the product handlers that need it to build their
// answers.
SandboxJson *reviewsOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal,
                       std::string *owner = nullptr)
{
    const std::string shop = SandboxSeller::shopOf(server, request, refusal);
    if (shop.empty())
        return nullptr;
    if (owner)
        *owner = shop;
    return &SandboxReviews::of(server, shop);
}

// Whether a stored review passes the request's filters.
bool reviewsPass(const SandboxRequest &request, const SandboxJson &record, bool shopRating)
{
    // A missing filter lets each record through. Text that is no number reads as 0, so "abc"
    // matches just the records whose rating is 0 or absent.
    const QString rating = request.queryValue(QStringLiteral("rating"));
    if (!rating.isEmpty() && record.value("rating", 0) != rating.toInt())
        return false;
    const QString status = request.queryValue(QStringLiteral("status"));
    if (!status.isEmpty() && record.value("status", "") != status.toStdString())
        return false;
    // Exactly "1" turns this filter on. It keeps a review that may be answered and has no reply,
    // the same pair of conditions reviewsUnanswered counts by, so the list and the number agree.
    if (request.queryValue(QStringLiteral("unanswered")) == u"1"
        && (SandboxReviews::hasReply(record) || !SandboxReviews::answerable(record, shopRating)))
        return false;
    return true;
}

// Counts over the stored list rather than the filtered one, so the number stays the same whichever
// filters or page are asked for.
qint64 reviewsUnanswered(const SandboxJson &list, bool shopRating)
{
    qint64 count = 0;
    for (const auto &r : list)
        if (SandboxReviews::answerable(r, shopRating) && !SandboxReviews::hasReply(r))
            ++count;
    return count;
}

// Checks the reply's text; the field errors, empty when it may be stored.
SandboxJson reviewsReplyErrors(const SandboxJson &body, int limit)
{
    // A body that is no object, or whose "body" is no string, becomes empty text and gets the same
    // field error as a reply that is too short.
    const QString text = body.is_object() && body.value("body", SandboxJson()).is_string()
                             ? QString::fromStdString(body["body"].get<std::string>()).trimmed()
                             : QString();
    // Measured after trimming: " a " has length 1 and is refused, "ok" passes.
    if (text.size() < 2)
        return {{"body", {"متن پاسخ را بنویسید."}}};
    // The limit also picks the message: 1000 has its own, and other values get the text for 2000.
    // A third limit would need a message of its own here.
    if (text.size() > limit)
        return {{"body", {limit == 1000 ? "پاسخ حداکثر ۱٬۰۰۰ نویسه است." : "پاسخ حداکثر ۲٬۰۰۰ نویسه است."}}};
    return SandboxJson::object();
}

// Call it only after reviewsReplyErrors has returned empty, since it reads the string without
// checking it. It trims again because the check trimmed a copy, and stamps the time in UTC.
SandboxJson reviewsStoredReply(const SandboxJson &body)
{
    return {{"body", QString::fromStdString(body["body"].get<std::string>()).trimmed().toStdString()},
            {"at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
}

// An id that is no number gives null just as an unknown one does, so both end in the handler's
// 404. The pointer is into the list, so use it before the list changes.
SandboxJson *reviewsFind(SandboxJson &list, const QString &id)
{
    bool ok = false;
    const qint64 wanted = id.toLongLong(&ok);
    if (!ok)
        return nullptr;
    for (auto &r : list)
        if (r["id"] == wanted)
            return &r;
    return nullptr;
}

// For a review that exists but may not be answered; the reply handlers look for the review first,
// so an unknown id gets 404 and not this.
SandboxResponse reviewsNotYours()
{
    return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("امکان پاسخ به این نظر برای شما وجود ندارد."));
}
} // namespace

static void installSellerReviewsRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/reviews"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *reviews = reviewsOf(server, request, refusal, &owner);
        if (!reviews)
            return refusal;
        // Filtering comes before paging, so the page count follows the filters. Paging first would
        // leave gaps in the pages.
        SandboxJson shown = SandboxJson::array();
        for (const auto &r : (*reviews)["products"])
            if (reviewsPass(request, r, false))
                shown.push_back(SandboxReviews::productReviewJson(server, owner, r));
        return samplePagedAnswer(request, shown, SandboxReviews::perPage,
                                 {{"statuses", SandboxReviews::statuses()},
                                  {"unanswered", reviewsUnanswered((*reviews)["products"], false)}});
    });

    server.route("POST", QStringLiteral("/seller/reviews/{id}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *reviews = reviewsOf(server, request, refusal, &owner);
        if (!reviews)
            return refusal;
        // The checks run from the review's existence to the right to answer to the text, and the
        // reply is written only once they have all passed.
        SandboxJson *review = reviewsFind((*reviews)["products"], request.param(0));
        if (!review)
            return notFound(QStringLiteral("نظر پیدا نشد."));
        if (!SandboxReviews::answerable(*review, false))
            return reviewsNotYours();
        const SandboxJson body = request.json();
        const SandboxJson errors = reviewsReplyErrors(body, 2000);
        if (!errors.empty())
            return invalid(errors);
        (*review)["reply"] = reviewsStoredReply(body);
        // With this flag in the shop's reviews, success is answered by a plain true instead of the
        // review. The reply is already stored by then either way.
        if ((*reviews).value("bare_reply_answer", false))
            return SandboxResponse::envelope(true);
        return SandboxResponse::envelope(SandboxReviews::productReviewJson(server, owner, *review));
    });

    server.route("GET", QStringLiteral("/seller/shop-reviews"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *reviews = reviewsOf(server, request, refusal);
        if (!reviews)
            return refusal;
        // Written out in full because the error has a third field, "feature", beside its code and
        // message.
        if ((*reviews).value("shop_reviews_off", false))
            return SandboxResponse::json(403, {{"error",
                                                {{"code", "feature_disabled"},
                                                 {"message", "امتیازدهی به فروشگاه برای غرفهٔ شما فعال نیست."},
                                                 {"feature", "seller_reviews"}}}});
        SandboxJson shown = SandboxJson::array();
        qint64 approved = 0;
        qint64 stars = 0;
        // The approved sums are taken before the filters are applied, so asking for rating=5
        // narrows the list but leaves the average and count of the whole shop unchanged.
        for (const auto &r : (*reviews)["shop"]) {
            if (r.value("status", "") == "approved") {
                ++approved;
                stars += r.value("rating", 0);
            }
            if (reviewsPass(request, r, true))
                shown.push_back(SandboxReviews::shopReviewJson(r));
        }
        // Rounded to two decimals: ratings 5, 4 and 4 give 13 / 3 = 4.333, times 100 is 433.3,
        // rounded 433, so 4.33. With nothing approved it is 0 and the division is skipped.
        const double average = approved > 0 ? std::round(double(stars) / double(approved) * 100.0) / 100.0 : 0.0;
        return samplePagedAnswer(request, shown, SandboxReviews::perPage,
                                 {{"statuses", SandboxReviews::statuses()},
                                  {"unanswered", reviewsUnanswered((*reviews)["shop"], true)},
                                  {"rating_avg", average},
                                  {"rating_count", approved}});
    });

    // Follows the steps of the product reply on the "shop" list, with a limit of 1000. No owner
    // key is asked for, as shopReviewJson takes the record alone.
    server.route("POST", QStringLiteral("/seller/shop-reviews/{id}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *reviews = reviewsOf(server, request, refusal);
        if (!reviews)
            return refusal;
        SandboxJson *review = reviewsFind((*reviews)["shop"], request.param(0));
        if (!review)
            return notFound(QStringLiteral("امتیاز پیدا نشد."));
        if (!SandboxReviews::answerable(*review, true))
            return reviewsNotYours();
        const SandboxJson body = request.json();
        const SandboxJson errors = reviewsReplyErrors(body, 1000);
        if (!errors.empty())
            return invalid(errors);
        (*review)["reply"] = reviewsStoredReply(body);
        if ((*reviews).value("bare_reply_answer", false))
            return SandboxResponse::envelope(true);
        return SandboxResponse::envelope(SandboxReviews::shopReviewJson(*review));
    });
}

SANDBOX_ROUTES(installSellerReviewsRoutes)
