// Public content around the catalogue: the home page, brands, promotions and the FAQ
// (versioned content), shops with following and reviews, the blog with comments,
// the contact form and guest order tracking (every account's orders by their number
// and the account's or the receiver's mobile, and two orders placed as a guest).
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"

namespace {
using SandboxText::s;

// Gives the trimmed text of a field, or an empty string when the body is not an object, the key is
// absent or its value is not a string. Callers therefore test only emptiness or length: {"name":
// 5} is refused just like a body without a name. The object and key tests come first because the
// lookup by key needs both to hold.
QString textOf(const SandboxJson &body, const char *key)
{
    return body.is_object() && body.contains(key) && body[key].is_string()
        ? QString::fromStdString(body[key].get<std::string>()).trimmed()
        : QString();
}

using SandboxText::iso;

// Puts the noun in front of the fixed "not found" words, so callers pass only the name of the
// thing they looked up.
SandboxResponse missing(const QString &what)
{
    return SandboxResponse::error(404, QStringLiteral("not_found"), what + QStringLiteral(" پیدا نشد."));
}

// What guest tracking shows of an account's order: its state, history and parcels.
SandboxJson trackedOrder(const SandboxJson &order)
{
    // Parcels are rebuilt key by key instead of being copied whole, so a new field on the
    // account's order stays out of guest tracking until it is added here.
    SandboxJson parcels = SandboxJson::array();
    for (const auto &p : order["parcels"]) {
        // The number and seller keys must exist, though the seller may be something other than an
        // object; the parcel then carries the fallback shop name. The status label may be absent
        // and becomes empty text.
        SandboxJson parcel = {{"number", p["number"]},
                              {"seller", {{"shop_name", p["seller"].is_object() ? p["seller"].value("shop_name", "")
                                                                                : std::string("انبار کلوارو")}}},
                              {"status_label", p.value("status_label", "")}};
        // These details are copied only when present and not null, so a parcel that has not been
        // sent simply lacks shipped_at and a reader must test for the key.
        for (const char *key : {"carrier", "tracking_code", "tracking_url", "shipped_at", "delivered_at", "tracking_status"})
            if (p.contains(key) && !p[key].is_null())
                parcel[key] = p[key];
        parcels.push_back(parcel);
    }
    // Number, status, its label, the placing time and the total are read without a fallback, so an
    // order must have them. Colour, item count and histories have defaults: empty text, 0 and an
    // empty array.
    return {{"number", order["number"]},
            {"status", order["status"]},
            {"status_label", order["status_label"]},
            {"status_color", order.value("status_color", "")},
            {"placed_at", order["placed_at"]},
            {"grand_total", order["grand_total"]},
            {"items_count", order.value("items_count", 0)},
            {"histories", order.value("histories", SandboxJson::array())},
            {"parcels", parcels}};
}

// The order of that number whose account or receiver has that mobile, or null.
const SandboxJson *accountOrder(SandboxServer &server, const QString &number, const QString &mobile)
{
    SandboxAccount &store = SandboxAccount::of(server);
    // This is a copy, so the loop below walks a fixed set of accounts whatever the calls to dataOf
    // do to the server's state meanwhile.
    const SandboxJson accounts = server.state()["auth"]["accounts"];
    // With no accounts object in the state there is nothing to search, and the caller goes on to
    // the guest orders.
    if (!accounts.is_object())
        return nullptr;
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        const QString account = QString::fromStdString(it.key());
        // Decided once per account: when the account's own mobile matches, an order with the right
        // number is accepted without looking at the receiver.
        const bool own = it.value().is_object() && it.value().value("mobile", "") == s(mobile);
        for (const auto &order : store.dataOf(account)["orders"]) {
            // The number is compared without regard to case, while the mobile has to match exactly
            // as it was typed, apart from outer spaces that textOf has removed.
            if (QString::fromStdString(order.value("number", "")).compare(number, Qt::CaseInsensitive) != 0)
                continue;
            // The fallback turns an absent address into null, which the is_object test below
            // rejects. The const reference keeps the temporary returned by value() alive for the
            // rest of this pass.
            const SandboxJson &address = order.value("shipping_address", SandboxJson());
            if (own || (address.is_object() && address.value("receiver_mobile", "") == s(mobile)))
                return &order;
        }
    }
    return nullptr;
}
} // namespace

// The handlers run long after this function has returned. They hold references to the server and
// the catalogue, which must outlive them; anything local to this function has to be captured by
// value.
static void installContentRoutes(SandboxServer &server)
{
    SampleCatalog &catalog = SampleCatalog::of(server);

    server.route("GET", QStringLiteral("/home"), [&server, &catalog](const SandboxRequest &request) {
        // Only the exact value 0 switches the sponsored sections off. A missing parameter, or
        // another value such as "false", leaves them on.
        const bool sponsored = request.queryValue(QStringLiteral("sponsored")) != u"0";
        return sampleVersionedAnswer(server, request, "home", {{"sections", catalog.homeSectionsJson(sponsored)}});
    });

    // The section goes out in a plain envelope rather than through sampleVersionedAnswer as /home
    // does, with "brands" given beside it under "before".
    server.route("GET", QStringLiteral("/home/sponsored"), [&catalog](const SandboxRequest &) {
        return SandboxResponse::envelope(catalog.sponsoredSectionJson(), {{"before", "brands"}});
    });

    server.route("GET", QStringLiteral("/brands"), [&server, &catalog](const SandboxRequest &request) {
        // Starting from an explicit array makes an empty catalogue answer [] instead of null; the
        // other lists here are started the same way.
        SandboxJson out = SandboxJson::array();
        for (const auto &b : catalog.brands)
            out.push_back(catalog.brandJson(b));
        return sampleVersionedAnswer(server, request, "brands", out);
    });

    server.route("GET", QStringLiteral("/brands/{slug}"), [&catalog](const SandboxRequest &request) {
        const SampleBrand *b = catalog.brandBySlug(request.param(0));
        if (!b)
            return missing(QStringLiteral("برند"));
        return SandboxResponse::envelope({{"brand", catalog.brandJson(*b)}});
    });

    server.route("GET", QStringLiteral("/promotions"), [&server, &catalog](const SandboxRequest &request) {
        SandboxJson out = SandboxJson::array();
        for (const auto &p : catalog.promotions)
            out.push_back(catalog.promotionJson(p));
        // The coupons travel beside the list, not inside it, so the data stays a plain array of
        // promotions.
        return sampleVersionedAnswer(server, request, "promotions", out, {{"coupons", catalog.couponsJson()}});
    });

    server.route("GET", QStringLiteral("/promotions/{slug}"), [&catalog](const SandboxRequest &request) {
        const SamplePromotion *p = catalog.promotionBySlug(request.param(0));
        if (!p)
            return missing(QStringLiteral("کمپین"));
        // Counted afresh on each request from the products' promotionId, so it follows the
        // catalogue; a promotion without products answers 0.
        int count = 0;
        for (const auto &product : catalog.products)
            count += product.promotionId == p->id ? 1 : 0;
        return SandboxResponse::envelope({{"promotion", catalog.promotionJson(*p)}, {"products_count", count}});
    });

    server.route("GET", QStringLiteral("/faq"), [&server, &catalog](const SandboxRequest &request) {
        return sampleVersionedAnswer(server, request, "faq", catalog.faqJson());
    });

    server.route("GET", QStringLiteral("/sellers"), [&catalog](const SandboxRequest &request) {
        // The query and the shop's name with its slug go through the same normalisation, otherwise
        // equal words could fail to match. An empty query skips the filter and lists all shops.
        const QString q = SampleCatalog::normalise(request.queryValue(QStringLiteral("q")));
        SandboxJson items = SandboxJson::array();
        for (const auto &x : catalog.sellers) {
            if (!q.isEmpty() && !SampleCatalog::normalise(x.shopName + QLatin1Char(' ') + x.slug).contains(q))
                continue;
            SandboxJson card = catalog.sellerCardJson(x);
            // The seller's own figure stays untouched and changes made by following are kept apart
            // in followerDelta, which gives 0 for a shop nobody has followed. With 120 followers
            // and one new follow the card shows 121.
            card["followers_count"] = x.followers + catalog.followerDelta.value(x.id);
            items.push_back(card);
        }
        return samplePagedAnswer(request, items, 12);
    });

    server.route("GET", QStringLiteral("/sellers/{slug}"), [&catalog](const SandboxRequest &request) {
        const SampleSeller *x = catalog.sellerBySlug(request.param(0));
        if (!x)
            return missing(QStringLiteral("فروشگاه"));
        SandboxJson out = catalog.sellerCardJson(*x);
        out["followers_count"] = x->followers + catalog.followerDelta.value(x->id);
        // The legal details in the server's order; a shop without a registered company
        // leaves most of them empty, and an empty detail is not shown.
        SandboxJson legal = SandboxJson::object();
        // The details below are computed from the shop's id, name and city, so a shop shows the
        // same ones on each request.
        legal["legal_name"] = s(QStringLiteral("شرکت ") + x->shopName);
        legal["type"] = x->id % 2 == 0 ? "حقوقی" : "حقیقی";
        // The sum exceeds 32 bits, hence the LL literal. Shop 1 gets 14000007919.
        legal["national_id"] = std::to_string(14000000000LL + x->id * 7919);
        // Ids divisible by 3 get null and the others a string; shop 2 gets 411100007142. The next
        // line leaves out its value differently, with empty text for ids divisible by 4, so a
        // reader has to cope with both null and "".
        legal["economic_code"] = x->id % 3 == 0 ? SandboxJson() : SandboxJson(std::to_string(411100000000LL + x->id * 3571));
        legal["enamad"] = x->id % 4 == 0 ? "" : "دو ستاره";
        legal["city"] = s(x->city);
        // The added number has seven digits and follows the fixed 8: shop 1 gives 1235678, hence
        // 021-81235678.
        legal["phone"] = s(QStringLiteral("021-8%1").arg(1234567 + x->id * 1111));
        legal["postal_code"] = std::to_string(1431700000LL + x->id * 1357);
        legal["activity_field"] = x->id % 2 == 0 ? "خرده‌فروشی اینترنتی" : "";
        // Shop 6 answers with an empty object, whatever was filled in above.
        out["legal"] = x->id == 6 ? SandboxJson::object() : legal;
        // Null means the shop is open. Otherwise the end date is five days after catalog.now, so
        // it moves with the catalogue's clock.
        out["vacation"] = x->onVacation
            ? SandboxJson{{"until", iso(catalog.now.addDays(5))}, {"message", "فروشگاه تا پایان هفته در تعطیلات است."}}
            : SandboxJson();
        // Three states: null for a visitor who is not signed in, otherwise true or false. Both
        // branches are wrapped as JSON so that the conditional has one type.
        out["following"] = catalog.signedIn(request) ? SandboxJson(catalog.follows.value(catalog.userKeyOf(request)).contains(x->id))
                                                     : SandboxJson();
        return SandboxResponse::envelope(out);
    });

    // Serves both following and unfollowing, chosen by the flag. It is a local object, so the two
    // routes below each hold a copy of it. An unknown shop is reported before a missing sign-in.
    auto follow = [&catalog](const SandboxRequest &request, bool on) {
        const int id = request.param(0).toInt();
        if (!catalog.seller(id))
            return missing(QStringLiteral("فروشگاه"));
        if (!catalog.signedIn(request))
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("ابتدا وارد حساب کاربری شوید."));
        // Indexing creates an empty set for a user's first follow, and the reference makes the
        // changes below land in the catalogue itself.
        QSet<int> &mine = catalog.follows[catalog.userKeyOf(request)];
        // The counter moves only when the set really changes, which keeps the two in step:
        // following twice adds 1 once, and unfollowing a shop that was not followed takes nothing
        // away.
        if (on && !mine.contains(id)) {
            mine.insert(id);
            catalog.followerDelta[id] += 1;
        } else if (!on && mine.contains(id)) {
            mine.remove(id);
            catalog.followerDelta[id] -= 1;
        }
        // Reports the state asked for, which is also the resulting state when nothing had to
        // change.
        return SandboxResponse::envelope({{"following", on}});
    };
    server.route("POST", QStringLiteral("/sellers/{id}/follow"), [follow](const SandboxRequest &r) { return follow(r, true); });
    server.route("DELETE", QStringLiteral("/sellers/{id}/follow"), [follow](const SandboxRequest &r) { return follow(r, false); });

    server.route("GET", QStringLiteral("/sellers/{slug}/reviews"), [&catalog](const SandboxRequest &request) {
        const SampleSeller *x = catalog.sellerBySlug(request.param(0));
        if (!x)
            return missing(QStringLiteral("فروشگاه"));
        static const QStringList comments = {QStringLiteral("ارسال سریع و بسته‌بندی عالی."), QStringLiteral("پاسخ‌گویی خوب فروشنده."),
                                             QStringLiteral("کالا سالم رسید، ممنون."), QStringLiteral("کمی دیر رسید ولی کیفیت خوب بود.")};
        static const QStringList names = {QStringLiteral("سارا محمدی"), QStringLiteral("علی رضایی"), QStringLiteral("نگار احمدی"),
                                          QStringLiteral("حمید موسوی")};
        SandboxJson items = SandboxJson::array();
        // The number of reviews grows with the id: shop 1 has 15, shop 2 has 18. The total always
        // passes the 10 given to the paged answer below.
        const int count = 12 + x->id * 3;
        for (int i = 0; i < count; ++i) {
            // The reviews are made from i and the shop's id, so they repeat exactly between
            // requests and pages agree with each other. Ratings stay between 3 and 5: for shop 1
            // the first three are 4, 5 and 3. The dates run from newest to oldest, four days
            // apart, starting one day back for shop 1.
            SandboxJson review = {{"id", x->id * 1000 + i},
                                  {"rating", 3 + (i * 7 + x->id) % 3},
                                  {"created_at", iso(catalog.now.addDays(-i * 4 - x->id))}};
            // Each fifth review (i = 4, 9, 14) has no user_name at all, so readers must cope with
            // the key being absent.
            if (i % 5 != 4)
                review["user_name"] = s(names.at((i + x->id) % names.size()));
            // Older answers carried the text under "comment".
            review[i % 3 == 2 ? "comment" : "body"] = s(comments.at(i % comments.size()));
            items.push_back(review);
        }
        return samplePagedAnswer(request, items, 10);
    });

    server.route("GET", QStringLiteral("/blog"), [&catalog](const SandboxRequest &request) {
        const QString category = request.queryValue(QStringLiteral("category"));
        SandboxJson items = SandboxJson::array();
        // A post knows its category by index, so the slug is looked up to compare it. An index
        // outside the list gives an empty slug, which matches no filter; such a post appears only
        // in the unfiltered list.
        for (const auto &p : catalog.posts)
            if (category.isEmpty() || catalog.blogCategorySlugs.value(p.categoryIndex) == category)
                items.push_back(catalog.postCardJson(p));
        SandboxJson categories = SandboxJson::array();
        // The names and slugs are parallel lists: entry i of one belongs to entry i of the other,
        // and both must have the same length. All categories are sent even when the posts are
        // filtered.
        for (int i = 0; i < catalog.blogCategories.size(); ++i)
            categories.push_back({{"name", s(catalog.blogCategories.at(i))}, {"slug", s(catalog.blogCategorySlugs.at(i))}});
        return samplePagedAnswer(request, items, 6, {{"categories", categories}});
    });

    server.route("GET", QStringLiteral("/blog/{slug}"), [&catalog](const SandboxRequest &request) {
        const SamplePost *p = catalog.postBySlug(request.param(0));
        if (!p)
            return missing(QStringLiteral("نوشته"));
        return SandboxResponse::envelope(catalog.postDetailJson(*p));
    });

    server.route("POST", QStringLiteral("/blog/{id}/comments"), [&catalog](const SandboxRequest &request) {
        const int id = request.param(0).toInt();
        // The id is checked as a position from 1 to the number of posts, so post ids must run
        // without gaps. Text that is not a number becomes 0 and is not found.
        if (id < 1 || id > catalog.posts.size())
            return missing(QStringLiteral("نوشته"));
        if (!catalog.signedIn(request))
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("ابتدا وارد حساب کاربری شوید."));
        // Length is measured after trimming, so " ok " counts as 2 and is refused.
        if (textOf(request.json(), "body").size() < 3)
            return sampleFieldError("body", QStringLiteral("متن دیدگاه را بنویسید."));
        // Nothing is stored: the comment is answered as pending with 201 and does not turn up in
        // the post afterwards.
        return SandboxResponse::envelope({{"status", "pending"}, {"message", "دیدگاه شما پس از بررسی نمایش داده می‌شود."}},
                                         SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/contact"), [](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        // The checks run in the order name, contact, message, and the first failure is the only
        // one reported.
        if (textOf(body, "name").isEmpty())
            return sampleFieldError("name", QStringLiteral("نام را وارد کنید."));
        // One of the two is enough. When both are empty, the error is attached to the mobile
        // field.
        if (textOf(body, "email").isEmpty() && textOf(body, "mobile").isEmpty())
            return sampleFieldError("mobile", QStringLiteral("موبایل یا ایمیل را وارد کنید."));
        if (textOf(body, "message").size() < 5)
            return sampleFieldError("message", QStringLiteral("متن پیام را بنویسید."));
        return SandboxResponse::envelope({{"message", "پیام شما دریافت شد؛ به‌زودی پاسخ می‌دهیم."}}, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/orders/track"), [&catalog, &server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const QString number = textOf(body, "number");
        const QString mobile = textOf(body, "mobile");
        // Both values are needed before accounts are searched, because an order or account lacking
        // the field reads as empty text there and would equal an empty input. A match here wins
        // over a guest order with the same number.
        if (!number.isEmpty() && !mobile.isEmpty())
            if (const SandboxJson *order = accountOrder(server, number, mobile))
                return SandboxResponse::envelope({{"order", trackedOrder(*order)}});
        // Orders placed as a guest.
        for (int i = 0; i < catalog.orders.size(); ++i) {
            const SampleOrder &o = catalog.orders.at(i);
            if (o.number.compare(number, Qt::CaseInsensitive) != 0 || o.mobile != mobile)
                continue;
            // Times are derived from the order's position: the first was placed three days before
            // catalog.now and the second four days before. Shipping follows one day later, so it
            // is always in the past.
            const QDateTime placed = catalog.now.addDays(-3 - i);
            SandboxJson parcels = SandboxJson::array();
            parcels.push_back({{"number", s(o.number + QStringLiteral("-1"))},
                               {"seller", {{"shop_name", s(catalog.sellers.at(0).shopName)}}},
                               {"status_label", "تحویل پست شد"},
                               {"status", "shipped"},
                               {"carrier", {{"name", "پست پیشتاز"}}},
                               {"tracking_code", "123456789012345678901234"},
                               {"tracking_url", "https://tracking.post.ir/"},
                               {"shipped_at", iso(placed.addDays(1))},
                               {"delivered_at", nullptr},
                               {"tracking_status", "در حال ارسال"}});
            // The second parcel has another shape than the first: "label" instead of
            // "status_label", a plain "carrier_label" instead of a carrier object, and a pickup
            // entry. Readers of this answer must handle both.
            parcels.push_back({{"number", s(o.number + QStringLiteral("-2"))},
                               {"label", "بسته‌ی دوم"},
                               {"status", "processing"},
                               {"carrier_label", "تیپاکس"},
                               {"pickup", {{"label", "تحویل حضوری از انبار"}}}});
            SandboxJson history = SandboxJson::array();
            history.push_back({{"status", "pending"}, {"label", "ثبت شد"}, {"at", iso(placed)}});
            // This entry names its text "status_label" and its time "created_at", where its
            // neighbours use "label" and "at". Payment is set ten minutes (600 seconds) after
            // placing.
            history.push_back({{"status", "paid"}, {"status_label", "پرداخت شد"}, {"created_at", iso(placed.addSecs(600))}});
            history.push_back({{"status", "shipped"}, {"label", "ارسال شد"}, {"note", "بسته‌ی اول تحویل پست شد."},
                               {"at", iso(placed.addDays(1))}});
            // The total depends on the position too: 48600000 for the first guest order and
            // 49850000 for the second.
            return SandboxResponse::envelope({{"order",
                                               {{"number", s(o.number)},
                                                {"status", "shipped"},
                                                {"status_label", "ارسال شده"},
                                                {"status_color", "blue"},
                                                {"placed_at", iso(placed)},
                                                {"grand_total", 48600000 + i * 1250000},
                                                {"items_count", 3},
                                                {"histories", history},
                                                {"parcels", parcels}}}});
        }
        // An unknown number and a mobile that does not belong to the order end in the same answer,
        // so it does not tell which of them was wrong.
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("سفارشی با این مشخصات پیدا نشد."));
    });
}
// The install function is static and this line is its only use in the file; without it none of
// these routes would exist.
SANDBOX_ROUTES(installContentRoutes)
