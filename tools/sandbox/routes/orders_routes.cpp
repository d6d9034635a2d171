// The customer's orders: the list per status with counts, the whole order,
// cancelling an order or a parcel, invoices, download links and seller ratings.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../seller/sandbox_reviews.h"

using namespace SandboxAnswers;

namespace {
// The statuses a tab of the orders list shows.
bool inTab(const std::string &tab, const std::string &status)
{
    // An empty tab and "all" accept any status, so a request without a "status" query lists every
    // order of the account.
    if (tab.empty() || tab == "all")
        return true;
    // Shipped orders have no counter of their own: one with status "shipped" is listed and counted
    // under "processing" as well as under "all".
    if (tab == "processing")
        return status == "processing" || status == "shipped";
    // The other tabs need an exact match, so an unknown tab name yields an empty list rather than
    // an error.
    return tab == status;
}

// Returns a pointer into the account's JSON instead of a copy, so that what a route changes
// through it changes the order itself. The pointer holds only as long as the orders array is not
// resized. Null means that this account has no order of that number.
SandboxJson *findOrder(SandboxJson &data, const QString &number)
{
    for (auto &o : data["orders"])
        if (o["number"] == number.toStdString())
            return &o;
    return nullptr;
}

// The code, its text and its colour change together, so that an order cannot show the label of one
// status with the colour of another.
void setStatus(SandboxJson &order, const char *code, const char *label, const char *color)
{
    order["status"] = code;
    order["status_label"] = label;
    order["status_color"] = color;
}

// Cancels what is left of an order: the status, the actions and the refund.
void cancelOrder(SandboxAccount &store, const QString &account, SandboxJson &order, const std::string &reason)
{
    // Reached from two routes: the cancelling of a whole order, and the cancelling of a parcel
    // when no other parcel is left open.
    setStatus(order, "cancelled", "لغوشده", "red");
    // An empty object, not null: the cancel routes call value("cancel", false) on it, which needs
    // an object and now gives false. A second attempt therefore ends in a conflict, and the refund
    // below is not paid twice.
    order["actions"] = SandboxJson::object();
    order["expires_at"] = nullptr;
    for (auto &p : order["parcels"]) {
        // The parcel cancel route recognises cancelled parcels by exactly this text, so the
        // wording has to stay the same in both places.
        p["status_label"] = "لغوشده";
        p["actions"] = SandboxJson::object();
    }
    order["histories"].push_back({{"status", "cancelled"}, {"label", "لغو شد"}, {"note", reason}, {"at", isoAgo(0)}});
    // What was paid goes back to the wallet: all of a paid order, the wallet's part of
    // an order still awaiting the rest.
    const bool paid = order.value("payment_status", "") == "paid";
    // With 200 from the wallet and 300 payable, a paid order returns 500 and an unpaid one 200.
    // The qint64 defaults matter: value() converts to the type of its default, and a plain 0 would
    // squeeze the amounts into an int.
    const qint64 back = order.value("wallet_paid", qint64(0)) + (paid ? order.value("payable", qint64(0)) : 0);
    // An order that was never fully paid keeps its payment status, even when its wallet part goes
    // back.
    if (paid)
        order["payment_status"] = "refunded";
    // An order on which nothing was paid gets neither a refund target nor a wallet entry.
    if (back > 0) {
        order["refund_to"] = {{"type", "wallet"}, {"label", "به کیف پول شما"}};
        store.walletMove(account, back, "refund", QStringLiteral("بازگشت وجه"),
                         QStringLiteral("لغو سفارش ") + QString::fromStdString(order["number"].get<std::string>()));
    }
}

// The invoice document of an order or of one of its parcels, as the server prepares
// it for printing. An order's totals are its own; a parcel's are its lines with its
// share of the shipping, tax and coupon where the order keeps them per parcel.
SandboxJson invoiceOf(const SandboxJson &order, const SandboxJson *parcel)
{
    // A null parcel selects all the order's lines. Otherwise a line belongs to the parcel when its
    // "vendor_order_number" equals the parcel's "number".
    SandboxJson lines = SandboxJson::array();
    qint64 goods = 0;
    int row = 0;
    for (const auto &i : order["items"])
        if (!parcel || i["vendor_order_number"] == (*parcel)["number"]) {
            // The row number grows only for lines that are kept, so a parcel's invoice counts from
            // 1 without gaps.
            SandboxJson line = {{"row", ++row}, {"name", i["name"]}, {"qty", i["qty"]},
                                {"unit_price", i["unit_price"]}, {"total", i["total"]}};
            if (i.contains("variant_label"))
                line["variant_label"] = i["variant_label"];
            // Lines name their seller only on the invoice of the whole order, where sellers can
            // differ; a parcel has one seller, given once for the document. The shop name comes
            // first, then the seller's name, then an empty text.
            if (!parcel && i.contains("seller") && i["seller"].is_object())
                line["seller"] = i["seller"].value("shop_name", i["seller"].value("name", ""));
            lines.push_back(line);
            goods += i["total"].get<qint64>();
        }
    SandboxJson totals = {{"subtotal", goods}};
    // Without a coupon this is null, on which value() would throw, hence the is_object() checks
    // before each use.
    SandboxJson coupon = order.value("coupon", SandboxJson());
    if (!parcel) {
        if (coupon.is_object() && coupon.value("discount", qint64(0)) > 0) {
            totals["coupon_discount"] = coupon["discount"];
            totals["coupon_code"] = coupon.value("code", "");
        }
        totals["shipping_total"] = order.value("shipping_total", qint64(0));
        totals["tax_total"] = order.value("tax_total", qint64(0));
        // Taken as the order keeps it, not added up again from the lines. The order is const here,
        // so the [] operator cannot insert a missing key: fields read this way must exist.
        totals["grand_total"] = order["grand_total"];
    } else {
        // A sole parcel carries the whole shipping and tax of the order. With order shipping 50
        // and no cost on the parcel itself, a single parcel shows 50, but each of two parcels
        // shows 0, as the order does not say how to divide it.
        const bool alone = order["parcels"].size() == 1;
        const qint64 discount = parcel->value("discount", qint64(0));
        const qint64 shipping = parcel->value("shipping_cost", alone ? order.value("shipping_total", qint64(0)) : qint64(0));
        const qint64 tax = parcel->value("tax", alone ? order.value("tax_total", qint64(0)) : qint64(0));
        if (discount > 0) {
            totals["coupon_discount"] = discount;
            if (coupon.is_object())
                totals["coupon_code"] = coupon.value("code", "");
        }
        totals["shipping_total"] = shipping;
        totals["tax_total"] = tax;
        // Lines of 900, a discount of 100, shipping of 50 and tax of 45 give 895.
        totals["grand_total"] = goods - discount + shipping + tax;
    }
    // The marketplace's own stock is sold by the marketplace.
    SandboxJson seller = parcel ? (*parcel)["seller"] : SandboxJson({{"name", "کلوارو"}});
    // A parcel whose seller is null or otherwise not an object comes from the marketplace's own
    // stock and gets both names here.
    if (!seller.is_object())
        seller = {{"name", "کلوارو"}, {"shop_name", "انبار کلوارو"}};
    // Either name stands in for the other, so that a reader of the document finds both keys. The
    // whole order's seller starts with "name" alone and gets its "shop_name" here.
    if (seller.is_object() && !seller.contains("shop_name") && seller.contains("name"))
        seller["shop_name"] = seller["name"];
    if (seller.is_object() && !seller.contains("name") && seller.contains("shop_name"))
        seller["name"] = seller["shop_name"];
    // The address may be null; the buyer's fields then become empty texts instead of going
    // missing.
    const SandboxJson &address = order["shipping_address"];
    const std::string payment = order.value("payment_status", "");
    // A refunded order had been paid before, so its invoice keeps the payment block after
    // cancelOrder changed the status.
    const bool paid = payment == "paid" || payment == "refunded";
    // "number" is the parcel's own on a parcel's invoice, while "order_number" stays that of the
    // order. "cancelled" follows the order's status; a parcel cancelled by itself shows this in
    // its "status_label".
    SandboxJson document = {
        {"number", parcel ? (*parcel)["number"] : order["number"]},
        {"order_number", order["number"]},
        {"status_label", parcel ? (*parcel)["status_label"] : order["status_label"]},
        {"date", order["placed_at"]},
        {"cancelled", order.value("status", "") == "cancelled"},
        {"seller", seller},
        {"buyer", {{"name", address.is_object() ? address.value("receiver_name", "") : std::string()},
                   {"mobile", address.is_object() ? address.value("receiver_mobile", "") : std::string()},
                   {"address", address.is_object() ? address.value("address", "") : std::string()},
                   {"postal_code", address.is_object() ? address.value("postal_code", "") : std::string()}}},
        {"items", lines},
        {"totals", totals},
        {"footer", "این صورتحساب به‌صورت الکترونیکی صادر شده و بدون مهر و امضا معتبر است."}};
    if (paid) {
        const std::string method = order.value("payment_method", "");
        // Any method other than "wallet" and "cod", a missing one included, is described as an
        // online payment.
        document["payment"] = {{"method_label", method == "wallet" ? "کیف پول" : method == "cod" ? "پرداخت در محل" : "پرداخت اینترنتی"},
                               {"paid_at", order["placed_at"]}};
    }
    return document;
}
} // namespace

// Registers the order routes. The handlers keep a reference to the account store, so the store has
// to live as long as the server can call them. Apart from the download itself, each handler first
// asks for the account and stops with signInFirst() when there is none.
static void installOrdersRoutes(SandboxServer &server)
{
    SandboxAccount &store = SandboxAccount::of(server);

    server.route("GET", QStringLiteral("/orders"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const std::string tab = request.queryValue(QStringLiteral("status")).toStdString();
        SandboxJson cards = SandboxJson::array();
        // The keys double as the tab names given to inTab, and starting from 0 keeps each of them
        // in the answer even when no order matches.
        SandboxJson counts = {{"all", 0}, {"pending_payment", 0}, {"processing", 0}, {"delivered", 0}, {"cancelled", 0}};
        for (const auto &o : store.dataOf(account)["orders"]) {
            const std::string status = o["status"];
            // Counting ignores the requested tab, so the numbers stay the same while the customer
            // switches tabs. One shipped and one delivered order give "all" 2, "processing" 1,
            // "delivered" 1 and 0 for the others.
            for (auto it = counts.begin(); it != counts.end(); ++it)
                if (inTab(it.key(), status))
                    it.value() = it.value().get<int>() + 1;
            if (inTab(tab, status))
                cards.push_back(SandboxAccount::orderCard(o));
        }
        return page(request, cards, 5, {{"counts", counts}});
    });

    server.route("GET", QStringLiteral("/orders/{number}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        // The search covers the signed-in account's orders alone, so another customer's number is
        // answered like one that does not exist.
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        return SandboxResponse::envelope(*order);
    });

    server.route("POST", QStringLiteral("/orders/{number}/cancel"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        // A missing "cancel" flag counts as not allowed. This comes before the reason is read, so
        // an order that cannot be cancelled gives 409 even without a reason.
        if (!(*order)["actions"].value("cancel", false))
            return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این سفارش دیگر لغوشدنی نیست."));
        const SandboxJson body = request.json();
        // A body that is not an object is treated like a missing reason and refused below.
        const std::string reason = body.is_object() ? body.value("reason", "") : "";
        if (reason.empty())
            return invalid({{"reason", {"دلیل لغو را انتخاب کنید."}}});
        cancelOrder(store, account, *order, reason);
        return SandboxResponse::envelope(*order);
    });

    server.route("POST", QStringLiteral("/orders/{number}/parcels/{parcel}/cancel"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        const SandboxJson body = request.json();
        const std::string reason = body.is_object() ? body.value("reason", "") : "";
        if (reason.empty())
            return invalid({{"reason", {"دلیل لغو را انتخاب کنید."}}});
        // Counts the other parcels that are not cancelled yet, which decides whether the order
        // itself ends here.
        int open = 0;
        bool found = false;
        // The loop goes on after the match because the parcels behind it have to be counted too.
        for (auto &p : (*order)["parcels"]) {
            if (p["number"] == request.param(1).toStdString()) {
                if (!p["actions"].value("cancel", false))
                    return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این مرسوله دیگر لغوشدنی نیست."));
                p["status_label"] = "لغوشده";
                p["actions"] = SandboxJson::object();
                found = true;
            } else if (p["status_label"] != "لغوشده") {
                ++open;
            }
        }
        if (!found)
            return notFound(QStringLiteral("مرسوله پیدا نشد."));
        // With two parcels, cancelling the first leaves one open and adds a history line.
        // Cancelling the second leaves none, so the whole order is cancelled. Money moves at that
        // last step, since the refund is made in cancelOrder.
        if (open == 0)
            cancelOrder(store, account, *order, reason);
        else
            (*order)["histories"].push_back({{"status", "parcel_cancelled"}, {"label", "لغو یک مرسوله"}, {"note", reason}, {"at", isoAgo(0)}});
        return SandboxResponse::envelope(*order);
    });

    server.route("GET", QStringLiteral("/orders/{number}/invoice"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        return SandboxResponse::envelope(invoiceOf(*order, nullptr));
    });

    server.route("GET", QStringLiteral("/orders/{number}/parcels/{parcel}/invoice"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        // The parcel is passed as a pointer into the order, which is enough because invoiceOf
        // copies what it needs into a new document.
        for (const auto &p : (*order)["parcels"])
            if (p["number"] == request.param(1).toStdString())
                return SandboxResponse::envelope(invoiceOf(*order, &p));
        return notFound(QStringLiteral("مرسوله پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/orders/{number}/files/{id}/link"), [&store, &server](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson *order = findOrder(store.dataOf(account), request.param(0));
        if (!order)
            return notFound(QStringLiteral("سفارش پیدا نشد."));
        for (auto &f : (*order)["files"])
            if (std::to_string(f["id"].get<int>()) == request.param(1).toStdString()) {
                // The limit is spent when a link is given, not when the file is fetched: 1 left
                // gives a link and becomes 0, and the next request gets a conflict. A null or
                // missing number means no limit.
                if (f["downloads_left"].is_number()) {
                    if (f["downloads_left"].get<int>() <= 0)
                        return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("سقف دانلود این فایل پر شده است."));
                    f["downloads_left"] = f["downloads_left"].get<int>() - 1;
                }
                return SandboxResponse::envelope(
                    {{"url", (server.origin() + QStringLiteral("/downloads/") + request.param(1)).toStdString()},
                     {"expires_at", isoAgo(-600)}});
            }
        return notFound(QStringLiteral("فایل پیدا نشد."));
    });

    // Nothing is looked up here: the handler ignores the request and returns the same few bytes
    // for any id.
    server.route("GET", QStringLiteral("//downloads/{id}"), [](const SandboxRequest &) {
        return SandboxResponse::raw(200, QByteArray("sample purchased file\n"), "application/octet-stream");
    });

    server.route("POST", QStringLiteral("/sellers/{id}/reviews"), [&store, &server](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = request.json();
        // Only a JSON integer counts. A text such as "4", a fraction such as 4.5 or a missing
        // rating becomes 0 and is refused by the range check.
        const int rating = body.is_object() && body.contains("rating") && body["rating"].is_number_integer() ? body["rating"].get<int>() : 0;
        if (rating < 1 || rating > 5)
            return invalid({{"rating", {"امتیاز را انتخاب کنید."}}});
        // Calling value() is possible here because a rating from 1 to 5 has already shown that the
        // body is an object.
        SandboxJson *order = findOrder(store.dataOf(account), QString::fromStdString(body.value("order", "")));
        if (!order)
            return invalid({{"order", {"سفارش پیدا نشد."}}});
        // A rating of a shop of this server reaches its seller, waiting for approval.
        if (SandboxReviews::shopRatingPosted(server, request.param(0), QString::fromStdString(store.profileOf(account).value("name", "")),
                                             (*order).value("number", ""), body))
            return SandboxResponse::envelope({{"ok", true}}, SandboxJson::object(), 201);
        // Sellers still to be rated on this order. A missing list reads as null, over which the
        // loop does nothing, and the request ends in the conflict below.
        SandboxJson &pending = (*order)["seller_reviews_pending"];
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (std::to_string((*it)["seller_id"].get<int>()) == request.param(0).toStdString()) {
                // Erasing makes the iterator invalid, so the handler leaves the loop by returning.
                // When the last seller is gone, the order's "review_sellers" action is switched
                // off.
                pending.erase(it);
                if (pending.empty())
                    (*order)["actions"]["review_sellers"] = false;
                return SandboxResponse::envelope({{"ok", true}}, SandboxJson::object(), 201);
            }
        return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این فروشنده قبلاً امتیاز گرفته است."));
    });
}
SANDBOX_ROUTES(installOrdersRoutes)
