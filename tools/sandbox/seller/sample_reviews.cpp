// The sample shop's product reviews and shop ratings, and how a stored one is sent.
#include "sandbox_reviews.h"

#include "sandbox_catalogue.h"
#include "sandbox_seller.h"

#include <QDateTime>

namespace {
// Counts back from now, so the sample looks equally recent whenever it is made; 0 gives the
// present moment.
std::string reviewsIsoAgo(qint64 hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(-hours * 3600).toString(Qt::ISODate).toStdString();
}

// The object form of a reply, with its time. Some sample records hold a plain string instead, so
// that both forms that hasReply accepts occur.
SandboxJson reviewsReplyAt(const char *body, qint64 hours)
{
    return {{"body", body}, {"at", reviewsIsoAgo(hours)}};
}

// Lists the reviews newest first, from 3 to 400 hours old, which is the order productReviewPosted
// keeps by inserting at the front. The product ids are looked up in the catalogue when a review is
// sent.
SandboxJson reviewsSampleProducts()
{
    SandboxJson list = SandboxJson::array();
    auto add = [&list](SandboxJson r) {
        // "recommended", "can_reply", "answerable" and "actions" have no default on purpose of
        // shape: they are absent from a record unless given, and code that reads them must allow
        // for that.
        SandboxJson full = {{"id", 0}, {"product_id", nullptr}, {"user_name", ""}, {"rating", 5}, {"title", nullptr},
                            {"body", ""}, {"pros", SandboxJson::array()}, {"cons", SandboxJson::array()},
                            {"verified_purchase", false}, {"status", "approved"}, {"reply", nullptr},
                            {"store_reply", nullptr}, {"created_at", ""}};
        for (auto it = r.begin(); it != r.end(); ++it)
            full[it.key()] = it.value();
        list.push_back(full);
    };
    // Pending, yet open to an answer: answerable() does not look at the status of a product
    // review.
    add({{"id", 9114}, {"product_id", 7008}, {"user_name", "سارا محمدی"}, {"rating", 3}, {"status", "pending"},
         {"body", "بند ساعت بعد از دو هفته کمی رنگ داده؛ خود ساعت خوب کار می‌کند."}, {"recommended", true},
         {"created_at", reviewsIsoAgo(3)}});
    add({{"id", 9113}, {"product_id", 7001}, {"user_name", "حسین رضایی"}, {"rating", 4}, {"verified_purchase", true},
         {"title", "برای باشگاه عالیه"}, {"body", "سبک است و موقع دویدن از گوش نمی‌افتد. صدای بیسش کمی زیاد است."},
         {"pros", SandboxJson::array({"سبک و راحت", "اتصال سریع بلوتوث"})}, {"cons", SandboxJson::array({"بیس کمی زیاد"})}, {"recommended", true},
         {"created_at", reviewsIsoAgo(9)}});
    // The reply is 20 hours old and the review 26, as an answer has to come after what it answers.
    add({{"id", 9112}, {"product_id", 7002}, {"user_name", "مهسا کریمی"}, {"rating", 5}, {"verified_purchase", true},
         {"body", "رنگ آبی دقیقاً همان رنگ عکس است و لبه‌ها دوربین را کامل می‌پوشانند."}, {"recommended", true},
         {"reply", reviewsReplyAt("ممنون مهسا جان؛ خوشحالیم که قاب به دلتان نشسته.", 20)}, {"created_at", reviewsIsoAgo(26)}});
    add({{"id", 9111}, {"product_id", 7003}, {"user_name", "پویا جعفری"}, {"rating", 2}, {"status", "pending"},
         {"body", "شارژ کامل خود پاوربانک بیش از شش ساعت طول می‌کشد."}, {"cons", SandboxJson::array({"شارژ شدن کند"})},
         {"recommended", false}, {"created_at", reviewsIsoAgo(30)}});
    add({{"id", 9110}, {"product_id", 7007}, {"user_name", "نگار امینی"}, {"rating", 4}, {"verified_purchase", true},
         {"title", "گوینده خوب، مثال‌های کاربردی"}, {"body", "برای شروع عکاسی با گوشی خیلی کمک کرد."},
         {"pros", SandboxJson::array({"مثال‌های روزمره", "کیفیت صدای خوب"})}, {"created_at", reviewsIsoAgo(50)}});
    // Answered by the store, not by the seller. hasReply looks at "reply" alone, so this review
    // still counts as unanswered by the shop.
    add({{"id", 9109}, {"product_id", 7008}, {"user_name", "رضا موسوی"}, {"rating", 5}, {"verified_purchase", true},
         {"body", "ساعت دیر رسید ولی پشتیبانی کلوارو پیگیری کرد و هزینهٔ ارسال برگشت."}, {"recommended", true},
         {"store_reply", reviewsReplyAt("از صبوری شما سپاسگزاریم؛ هزینهٔ ارسال به کیف پولتان برگشت داده شد.", 60)},
         {"created_at", reviewsIsoAgo(72)}});
    // Another seller's product that the shop offers on: only its main seller answers.
    add({{"id", 9108}, {"product_id", 7101}, {"user_name", "علی احمدی"}, {"rating", 5}, {"verified_purchase", true},
         {"body", "اصل بود و با برچسب گارانتی رسید."}, {"can_reply", false}, {"actions", {{"reply", true}}},
         {"answerable", false}, {"created_at", reviewsIsoAgo(90)}});
    // Closed to answers like the offer review before it, but with no row action that says
    // otherwise, and already answered with a plain string that has no time.
    add({{"id", 9107}, {"product_id", 7101}, {"user_name", "زهرا نوری"}, {"rating", 4}, {"body", "باتری‌اش یک روز کامل کار می‌کند."},
         {"recommended", true}, {"can_reply", false}, {"answerable", false},
         {"reply", "سپاس از نظرتان؛ به‌روزرسانی نرم‌افزار را هم حتماً نصب کنید."}, {"created_at", reviewsIsoAgo(110)}});
    // The rejected case, with the same text in place of a name that a posted review gets when its
    // buyer is blank.
    add({{"id", 9106}, {"product_id", 7001}, {"user_name", "کاربر کلوارو"}, {"rating", 1}, {"status", "rejected"},
         {"body", "این نظر به دلیل نداشتن ارتباط با کالا منتشر نشد."}, {"created_at", reviewsIsoAgo(130)}});
    // Sent without "can_reply": the row action decides.
    add({{"id", 9105}, {"user_name", "مریم حسینی"}, {"rating", 5}, {"body", "بسته‌بندی بسیار تمیز و ارسال سریع بود."},
         {"actions", {{"reply", true}}}, {"omit_can_reply", true}, {"created_at", reviewsIsoAgo(150)}});
    add({{"id", 9104}, {"product_id", 7002}, {"user_name", "امیر رستمی"}, {"rating", 3}, {"body", "جنس قاب خوب است اما کمی لیز است."},
         {"cons", SandboxJson::array({"سطح لیز"})}, {"recommended", false},
         {"reply", "ممنون از نظرتان؛ مدل مات همین قاب هم به‌زودی می‌رسد."}, {"created_at", reviewsIsoAgo(200)}});
    add({{"id", 9103}, {"product_id", 7008}, {"user_name", "فاطمه کاظمی"}, {"rating", 4}, {"verified_purchase", true},
         {"title", "خوش‌دست و دقیق"}, {"body", "شمارش قدم دقیق است؛ فقط اپلیکیشنش فارسی نیست."},
         {"reply", reviewsReplyAt("سپاس از شما؛ نسخهٔ فارسی برنامه در حال آماده شدن است.", 220)}, {"created_at", reviewsIsoAgo(240)}});
    add({{"id", 9102}, {"product_id", 7001}, {"user_name", "محمد صادقی"}, {"rating", 2}, {"status", "pending"},
         {"body", "بعد از یک ماه، گوشی چپ گاهی قطع و وصل می‌شود."}, {"cons", SandboxJson::array({"قطع و وصل شدن", "جعبهٔ آسیب‌دیده"})},
         {"recommended", false}, {"created_at", reviewsIsoAgo(300)}});
    add({{"id", 9101}, {"product_id", 7001}, {"user_name", "لیلا نادری"}, {"rating", 5}, {"verified_purchase", true},
         {"title", "بهترین خرید امسال"}, {"body", "حذف نویزش در مترو واقعاً کار می‌کند و شارژش چند روز می‌ماند."},
         {"pros", SandboxJson::array({"حذف نویز", "شارژدهی طولانی", "کیفیت ساخت"})}, {"cons", SandboxJson::array({"کیس کمی بزرگ"})}, {"recommended", true},
         {"created_at", reviewsIsoAgo(400)}});
    return list;
}

// Shop ratings, newest first like the product reviews, but with a buyer and an order number
// instead of a product. Their ids lie in a range of their own, 9201 to 9212.
SandboxJson reviewsSampleShop()
{
    SandboxJson list = SandboxJson::array();
    auto add = [&list](SandboxJson r) {
        // The order number is null unless given, so a rating without an order is sent with the key
        // present and empty of value.
        SandboxJson full = {{"id", 0}, {"rating", 5}, {"body", ""}, {"buyer_name", ""}, {"order_number", nullptr},
                            {"status", "approved"}, {"reply", nullptr}, {"created_at", ""}};
        for (auto it = r.begin(); it != r.end(); ++it)
            full[it.key()] = it.value();
        list.push_back(full);
    };
    add({{"id", 9212}, {"rating", 4}, {"buyer_name", "حسین رضایی"}, {"order_number", "KLV-140312-0039"},
         {"body", "بسته‌بندی محکم بود و زودتر از زمان گفته‌شده رسید."}, {"created_at", reviewsIsoAgo(5)}});
    // Pending with no actions of its own, so answerable() turns it down. Rating 9208 has the same
    // status but carries an action that opens it.
    add({{"id", 9211}, {"rating", 2}, {"buyer_name", "رضا موسوی"}, {"order_number", "KLV-140305-0033"}, {"status", "pending"},
         {"body", "یک روز دیرتر از موعد ارسال شد و کسی جواب تماس را نداد."}, {"created_at", reviewsIsoAgo(12)}});
    add({{"id", 9210}, {"rating", 5}, {"buyer_name", "پویا جعفری"}, {"order_number", "KLV-140310-0088"},
         {"body", "فروشنده قبل از ارسال تماس گرفت و رنگ را تأیید کرد. عالی!"},
         {"reply", reviewsReplyAt("ممنون از اعتمادتان پویا جان.", 30)}, {"created_at", reviewsIsoAgo(40)}});
    add({{"id", 9209}, {"rating", 1}, {"buyer_name", "کاربر کلوارو"}, {"status", "rejected"},
         {"body", "متن این امتیاز با قوانین انتشار هم‌خوان نبود."}, {"created_at", reviewsIsoAgo(60)}});
    // Pending, but the server lets the seller answer it already.
    add({{"id", 9208}, {"rating", 4}, {"buyer_name", "سارا کریمی"}, {"status", "pending"},
         {"body", "کالا سالم بود؛ فقط فاکتور داخل بسته نبود."}, {"actions", {{"reply", true}}}, {"created_at", reviewsIsoAgo(75)}});
    // A rating with stars alone: the body stays the empty default, while the reply is a plain
    // string.
    add({{"id", 9207}, {"rating", 5}, {"buyer_name", "مهسا کریمی"}, {"order_number", "KLV-140301-0008"},
         {"reply", "سپاس از شما؛ منتظر خرید بعدی‌تان هستیم."}, {"created_at", reviewsIsoAgo(120)}});
    add({{"id", 9206}, {"rating", 3}, {"buyer_name", "نگار امینی"}, {"order_number", "KLV-140228-0019"},
         {"body", "قیمت مناسب بود ولی برچسب قیمت روی جعبه مانده بود."}, {"created_at", reviewsIsoAgo(160)}});
    // Answered long ago; the reply may no longer be changed.
    add({{"id", 9205}, {"rating", 5}, {"buyer_name", "مریم احمدی"}, {"order_number", "KLV-140312-0042"},
         {"body", "سومین خریدم از این فروشگاه بود و باز هم راضی بودم."}, {"actions", {{"reply", false}}},
         {"reply", reviewsReplyAt("همیشه در خدمت شما هستیم.", 190)}, {"created_at", reviewsIsoAgo(200)}});
    add({{"id", 9204}, {"rating", 4}, {"buyer_name", "امیر رستمی"}, {"body", "ارسال سریع، بسته‌بندی معمولی."},
         {"created_at", reviewsIsoAgo(260)}});
    add({{"id", 9203}, {"rating", 5}, {"buyer_name", "فاطمه کاظمی"}, {"order_number", "KLV-140311-0107"},
         {"body", "پاسخ‌گویی پشتیبانی فروشگاه عالی بود."}, {"reply", reviewsReplyAt("لطف دارید فاطمه خانم.", 300)},
         {"created_at", reviewsIsoAgo(320)}});
    add({{"id", 9202}, {"rating", 4}, {"buyer_name", "علی احمدی"}, {"body", "همه‌چیز خوب بود."}, {"created_at", reviewsIsoAgo(400)}});
    add({{"id", 9201}, {"rating", 5}, {"buyer_name", "لیلا نادری"}, {"order_number", "KLV-140309-0071"},
         {"body", "کالا دقیقاً مطابق توضیحات بود."}, {"created_at", reviewsIsoAgo(500)}});
    return list;
}

// An unknown status gets the approved label, in step with the "approved" that the senders assume
// when the status is absent. The colour function below has to fall back the same way, or label and
// colour would disagree.
const char *reviewsStatusLabel(const std::string &status)
{
    if (status == "pending")
        return "در انتظار تأیید";
    if (status == "rejected")
        return "رد شده";
    return "تأیید شده";
}

const char *reviewsStatusColor(const std::string &status)
{
    if (status == "pending")
        return "amber";
    if (status == "rejected")
        return "red";
    return "green";
}
} // namespace

namespace SandboxReviews {
SandboxJson &of(SandboxServer &server, const std::string &owner)
{
    // Indexing creates the "reviews" entry when it is absent, and contains() is simply false on
    // the null it starts as. The sample builders do not touch the server, so this reference stays
    // good while they run.
    SandboxJson &all = server.state()["seller"]["reviews"];
    if (!all.contains(owner)) {
        const bool sample = owner == SandboxSeller::sampleOwner;
        // One counter serves both lists and starts above the sample's highest id, 9212, so an id
        // is not repeated between product reviews and shop ratings. Shops other than the sample
        // start with two empty lists.
        all[owner] = {{"products", sample ? reviewsSampleProducts() : SandboxJson::array()},
                      {"shop", sample ? reviewsSampleShop() : SandboxJson::array()},
                      {"next_id", 9300},
                      {"shop_reviews_off", false},
                      {"bare_reply_answer", false}};
    }
    return all[owner];
}

// Accepts both stored forms of a reply, the plain string and the object with a body. Text made of
// spaces alone counts as no reply in either form, as do null, an absent key and an object without
// a string body.
bool hasReply(const SandboxJson &record)
{
    const SandboxJson &reply = record.value("reply", SandboxJson());
    if (reply.is_string())
        return !QString::fromStdString(reply.get<std::string>()).trimmed().isEmpty();
    return reply.is_object() && reply.value("body", SandboxJson()).is_string()
           && !QString::fromStdString(reply["body"].get<std::string>()).trimmed().isEmpty();
}

bool answerable(const SandboxJson &record, bool shopRating)
{
    if (shopRating) {
        const SandboxJson &actions = record.value("actions", SandboxJson());
        // For a shop rating an explicit action overrides the status both ways: 9208 is pending but
        // may be answered, 9205 is approved but may not. Anything other than true closes it.
        if (actions.is_object() && actions.contains("reply"))
            return actions["reply"] == true;
        return record.value("status", "") == "approved";
    }
    // For a product review the stored flag alone decides, and its absence means yes.
    return record.value("answerable", true);
}

SandboxJson statuses()
{
    // The labels come from the same function as those in the rows, so a filter and the records it
    // lists use the same words.
    return SandboxJson::array({{{"key", "pending"}, {"label", reviewsStatusLabel("pending")}},
                               {{"key", "approved"}, {"label", reviewsStatusLabel("approved")}},
                               {{"key", "rejected"}, {"label", reviewsStatusLabel("rejected")}}});
}

SandboxJson productReviewJson(SandboxServer &server, const std::string &owner, const SandboxJson &record)
{
    SandboxJson out = record;
    // These keys steer the server and are not for the client. They are erased from the copy, which
    // is why the code further down reads them from record and not from out.
    for (const char *internal : {"product_id", "answerable", "omit_can_reply"})
        out.erase(internal);
    const std::string status = record.value("status", "approved");
    out["status_label"] = reviewsStatusLabel(status);
    out["status_color"] = reviewsStatusColor(status);
    // Stays null when the review names no product, as 9105 does, or names one that the shop's
    // catalogue does not have.
    out["product"] = nullptr;
    const SandboxJson &productId = record.value("product_id", SandboxJson());
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    if (productId.is_number_integer())
        if (SandboxJson *product = SandboxCatalogue::product(shop, productId.get<qint64>())) {
            // The name, image and category are taken from the catalogue at the time of sending, so
            // a renamed product shows its new name on old reviews. A row without a "kind" counts
            // as the shop's own.
            const SandboxJson row = SandboxCatalogue::listRow(server, shop, *product);
            out["product"] = {{"id", productId},
                              {"name", row.value("name", "")},
                              {"image", row.value("image", SandboxJson())},
                              {"is_offer", row.value("kind", "own") == "offer"},
                              {"category", row.value("category", SandboxJson())},
                              {"in_stock", true}};
        }
    // Three outcomes: a stored can_reply is sent as it is, so 9108 stays false; omit_can_reply
    // leaves the key out, as for 9105, and the client has to go by the row action; otherwise it is
    // worked out, and 9114 gets true.
    if (!record.value("omit_can_reply", false) && !out.contains("can_reply"))
        out["can_reply"] = answerable(record, false);
    return out;
}

// Adds the label and colour and leaves the rest as stored, including "actions" where a rating has
// them. No can_reply is added, so a client has the actions and the status to go by.
SandboxJson shopReviewJson(const SandboxJson &record)
{
    SandboxJson out = record;
    const std::string status = record.value("status", "approved");
    out["status_label"] = reviewsStatusLabel(status);
    out["status_color"] = reviewsStatusColor(status);
    return out;
}

bool sellsProduct(SandboxServer &server, qint64 productId)
{
    SandboxJson &shop = SandboxCatalogue::of(server, SandboxSeller::sampleOwner);
    // An offer is found by its own record id as well as by the id of the product it is made on. An
    // absent key reads as null, which equals no number, so records without a master_id do not
    // match by accident.
    for (const auto &record : shop["products"])
        if (record.value("id", SandboxJson()) == productId || record.value("master_id", SandboxJson()) == productId)
            return true;
    return false;
}

// Stores a review posted by a buyer with the sample shop, if that shop sells the product as its
// own or through an offer. The first matching record takes it; when none matches, nothing is
// stored and the caller is not told.
void productReviewPosted(SandboxServer &server, qint64 productId, const QString &buyer, const SandboxJson &body)
{
    const std::string owner = SandboxSeller::sampleOwner;
    SandboxJson &shop = SandboxCatalogue::of(server, owner);
    for (const auto &record : shop["products"]) {
        // Tells an own product from an offer: an id match counts here just for a record without a
        // master_id, while an offer is matched through the product it is made on. The result also
        // decides below whether the shop may answer.
        const bool own = record.value("id", SandboxJson()) == productId && !record.contains("master_id");
        const bool offer = record.value("master_id", SandboxJson()) == productId;
        if (!own && !offer)
            continue;
        SandboxJson &reviews = of(server, owner);
        const qint64 id = reviews["next_id"].get<qint64>();
        reviews["next_id"] = id + 1;
        // A value of the wrong type is treated as absent, giving null here and an empty array in
        // the list helper, so the stored record keeps its types whatever the request held.
        auto text = [&body](const char *key) {
            return body.is_object() && body.value(key, SandboxJson()).is_string() ? body[key] : SandboxJson();
        };
        auto list = [&body](const char *key) {
            return body.is_object() && body.value(key, SandboxJson()).is_array() ? body[key] : SandboxJson::array();
        };
        // The id stored is that of the shop's record, not the one posted, because
        // productReviewJson looks the product up in the shop's catalogue; for an offer the two can
        // differ. A title may stay null, but the body falls back to an empty string. New reviews
        // start as pending.
        SandboxJson review = {{"id", id}, {"product_id", record["id"]},
                              {"user_name", buyer.trimmed().isEmpty() ? std::string("کاربر کلوارو") : buyer.toStdString()},
                              {"rating", body.value("rating", 5)}, {"title", text("title")},
                              {"body", text("body").is_string() ? text("body") : SandboxJson("")},
                              {"pros", list("pros")}, {"cons", list("cons")}, {"verified_purchase", false},
                              {"status", "pending"}, {"reply", nullptr}, {"store_reply", nullptr},
                              {"answerable", own}, {"created_at", reviewsIsoAgo(0)}};
        // Left out altogether unless it is a true or false, so that no opinion stays distinct from
        // a "no".
        if (body.is_object() && body.contains("recommended") && body["recommended"].is_boolean())
            review["recommended"] = body["recommended"];
        // Storing can_reply keeps productReviewJson from working it out, and it agrees with the
        // "answerable" above, which is false for an offer.
        if (!own)
            review["can_reply"] = false;
        // Goes in at the front to keep the list newest first.
        reviews["products"].insert(reviews["products"].begin(), review);
        // Stops at the first match, so one posted review is not stored twice when several records
        // fit.
        return;
    }
}

bool shopRatingPosted(SandboxServer &server, const QString &shopId, const QString &buyer, const std::string &orderNumber,
                      const SandboxJson &body)
{
    // The shop can be named by its number or by its short name. For other shops false is returned
    // before an id is used up or anything is stored.
    if (shopId != QString::number(sampleShopId) && shopId != u"nikname")
        return false;
    SandboxJson &reviews = of(server, SandboxSeller::sampleOwner);
    const qint64 id = reviews["next_id"].get<qint64>();
    // The number comes from the counter shared with product reviews: if a review has just taken
    // 9300, this rating gets 9301.
    reviews["next_id"] = id + 1;
    // A pending rating without "actions" is not open to an answer until its status becomes
    // approved. An empty order number is stored as null, matching the sample ratings that have
    // none.
    SandboxJson rating = {{"id", id},
                          {"rating", body.value("rating", 5)},
                          {"body", body.value("body", SandboxJson()).is_string() ? body["body"] : SandboxJson("")},
                          {"buyer_name", buyer.trimmed().isEmpty() ? std::string("کاربر کلوارو") : buyer.toStdString()},
                          {"order_number", orderNumber.empty() ? SandboxJson() : SandboxJson(orderNumber)},
                          {"status", "pending"},
                          {"reply", nullptr},
                          {"created_at", reviewsIsoAgo(0)}};
    reviews["shop"].insert(reviews["shop"].begin(), rating);
    return true;
}
} // namespace SandboxReviews
