// The cart: guests' carts by cart token, signed-in customers' carts by account;
// every call answers with the whole cart.
#include "../sandbox_server.h"
#include "../shop/sandbox_shop.h"

#include <QLocale>
#include <algorithm>

namespace {
// Ends every successful call in this file, so each change comes back with the whole cart and the
// client never has to patch its own copy. Handlers pass in the token that cartOf wrote; an empty
// one leaves cart_token out of the meta. syncCounts runs after the handler's change and before the
// cart is turned into JSON, so call this only once the cart is in its final state.
SandboxResponse answer(SandboxShop &shop, const SandboxRequest &request, const ShopCart &cart, const QString &token)
{
    SandboxJson meta = SandboxJson::object();
    if (!token.isEmpty())
        meta["cart_token"] = token.toStdString();
    shop.syncCounts(shop.accountOf(request));
    return SandboxResponse::envelope(shop.cartJson(cart), meta);
}

// Uses 409 and not 404: the request was well formed, but the client's picture of the cart is out
// of date. PATCH also answers this way when the line exists but its offer can no longer be found.
SandboxResponse gone()
{
    return SandboxResponse::error(409, QStringLiteral("invalid_state"), QStringLiteral("این کالا دیگر در سبد خرید شما نیست."));
}

// Both branches share the code out_of_stock, so a client can tell them apart only by the message.
// Zero or less says the item is unavailable; a positive number is named in Persian digits, so 3 is
// written as ۳.
SandboxResponse notEnough(int available)
{
    if (available <= 0)
        return SandboxResponse::error(409, QStringLiteral("out_of_stock"), QStringLiteral("این کالا در حال حاضر موجود نیست."));
    return SandboxResponse::error(409, QStringLiteral("out_of_stock"),
                                  QStringLiteral("از این کالا فقط %1 عدد موجود است.")
                                      .arg(QLocale(QLocale::Persian, QLocale::Iran).toString(available)));
}

// The whole path part must be a number: "12" gives 12, while "12a" gives -1. Handlers pass the
// result straight to findLine without checking it, so -1 must stay an id that no line carries.
int lineIdOf(const SandboxRequest &request)
{
    bool ok = false;
    const int id = request.param(0).toInt(&ok);
    return ok ? id : -1;
}

// Works on cart.lines and cart.saved alike and gives end() when nothing matches. The list comes by
// non-const reference because callers change or erase through the iterator; it must not be used
// after the list has been erased from or added to.
QList<ShopLine>::iterator findLine(QList<ShopLine> &lines, int id)
{
    return std::find_if(lines.begin(), lines.end(), [id](const ShopLine &l) { return l.id == id; });
}
} // namespace

// The handlers keep a reference to the one shop that belongs to this server, so that shop must
// live as long as the routes do. The sample customer is seeded once, before any route is added.
static void installCartRoutes(SandboxServer &server)
{
    SandboxShop &shop = SandboxShop::of(server);
    shop.seedSampleCustomer(QStringLiteral("09120000001"));

    server.route("GET", QStringLiteral("/cart"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        return answer(shop, request, cart, token);
    });

    server.route("POST", QStringLiteral("/cart/items"), [&shop](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        // The is_object test must come first, since value() throws on JSON that is not an object.
        // A missing variant_id becomes null, fails the integer test and gets the same 422 as one
        // of the wrong type.
        if (!body.is_object() || !body.value("variant_id", SandboxJson()).is_number_integer())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("کالا مشخص نیست."),
                                          {{"variant_id", {"کالا مشخص نیست."}}});
        const int variantId = body["variant_id"].get<int>();
        const int qty = body.value("qty", SandboxJson(1)).is_number_integer() ? body["qty"].get<int>() : 1;
        const bool exact = body.value("exact", false);
        // A listing counts only when exact is true; otherwise it is 0, even if the body names one.
        // The same value later decides which cart line this item joins.
        const int listing = exact && body.value("listing_variant_id", SandboxJson()).is_number_integer()
                                ? body["listing_variant_id"].get<int>()
                                : 0;
        const auto offer = shop.offer(variantId, listing);
        if (!offer)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این کالا پیدا نشد."));
        if (qty < 1)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تعداد معتبر نیست."),
                                          {{"qty", {"تعداد معتبر نیست."}}});
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        // A line is the same only if both variant and listing match, so one variant bought through
        // two listings stays on two lines.
        auto same = std::find_if(cart.lines.begin(), cart.lines.end(),
                                 [&](const ShopLine &l) { return l.variantId == variantId && l.listingVariantId == listing; });
        // The quantity adds to what the line already holds and is then raised to the offer's
        // minimum. With a minimum of 3, adding 1 to an empty cart gives 3; adding 1 more gives 4.
        const int wanted = std::max(offer->minQty, (same == cart.lines.end() ? 0 : same->qty) + qty);
        // Both limits are tested on the combined quantity and before the cart is touched. With 4
        // available, a line of 3 and 2 more wanted, the sum 5 is refused and the line stays at 3.
        // Stock is tested first, so it decides the answer when both limits are passed.
        if (wanted > offer->available)
            return notEnough(offer->available);
        if (wanted > offer->maxQty)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("بیش از این تعداد از این کالا نمی‌توان خرید."));
        if (same == cart.lines.end())
            cart.lines.append(ShopLine{shop.nextLineId(), variantId, listing, wanted});
        else
            same->qty = wanted;
        return answer(shop, request, cart, token);
    });

    server.route("PATCH", QStringLiteral("/cart/items/{id}"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        // The line is looked up before the body is read, so a vanished line answers 409 even when
        // the quantity is malformed too.
        auto line = findLine(cart.lines, lineIdOf(request));
        if (line == cart.lines.end())
            return gone();
        const SandboxJson body = request.json();
        if (!body.is_object() || !body.value("qty", SandboxJson()).is_number_integer())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تعداد معتبر نیست."),
                                          {{"qty", {"تعداد معتبر نیست."}}});
        const int qty = body["qty"].get<int>();
        const auto offer = shop.offer(line->variantId, line->listingVariantId);
        if (!offer)
            return gone();
        // Unlike adding, this sets an absolute quantity and refuses one below the minimum instead
        // of raising it. Zero does not remove a line unless the minimum allows it; removal has its
        // own DELETE route.
        if (qty < offer->minQty || qty > offer->maxQty)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تعداد معتبر نیست."),
                                          {{"qty", {"تعداد معتبر نیست."}}});
        // Stock blocks only an increase. If a line holds 8 and stock has dropped to 5, going to 6
        // is accepted as a step down, while 9 is refused.
        if (qty > offer->available && qty > line->qty)
            return notEnough(offer->available);
        line->qty = qty;
        return answer(shop, request, cart, token);
    });

    server.route("DELETE", QStringLiteral("/cart/items/{id}"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        auto line = findLine(cart.lines, lineIdOf(request));
        if (line == cart.lines.end())
            return gone();
        cart.lines.erase(line);
        return answer(shop, request, cart, token);
    });

    server.route("POST", QStringLiteral("/cart/items/{id}/save-for-later"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        auto line = findLine(cart.lines, lineIdOf(request));
        if (line == cart.lines.end())
            return gone();
        // The line is copied first because erase invalidates the iterator. The copy keeps its id
        // and quantity, and prepending puts the latest saved item at the front.
        ShopLine moved = *line;
        cart.lines.erase(line);
        cart.saved.prepend(moved);
        return answer(shop, request, cart, token);
    });

    server.route("DELETE", QStringLiteral("/cart/saved/{id}"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        auto line = findLine(cart.saved, lineIdOf(request));
        if (line == cart.saved.end())
            return gone();
        cart.saved.erase(line);
        return answer(shop, request, cart, token);
    });

    server.route("POST", QStringLiteral("/cart/saved/{id}/move-to-cart"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        auto line = findLine(cart.saved, lineIdOf(request));
        if (line == cart.saved.end())
            return gone();
        const auto offer = shop.offer(line->variantId, line->listingVariantId);
        if (!offer || offer->available <= 0)
            return notEnough(0);
        ShopLine moved = *line;
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not permit. A saved quantity of 5 with minimum 1, stock 3 and maximum 10 becomes 3.
        moved.qty = std::clamp(moved.qty, offer->minQty, std::max(offer->minQty, std::min(offer->available, offer->maxQty)));
        cart.saved.erase(line);
        auto same = std::find_if(cart.lines.begin(), cart.lines.end(), [&](const ShopLine &l) {
            return l.variantId == moved.variantId && l.listingVariantId == moved.listingVariantId;
        });
        // Without a matching line the saved one moves over with its id. Otherwise the two merge
        // into the line already in the cart, whose id survives, and the sum is capped: 2 plus 3
        // with 4 available gives 4.
        if (same == cart.lines.end())
            cart.lines.append(moved);
        else
            same->qty = std::min(same->qty + moved.qty, std::min(offer->available, offer->maxQty));
        return answer(shop, request, cart, token);
    });

    server.route("POST", QStringLiteral("/cart/coupon"), [&shop](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const QString code = body.is_object() && body.value("code", SandboxJson()).is_string()
                                 ? QString::fromStdString(body["code"].get<std::string>()).trimmed()
                                 : QString();
        // Blank and unknown codes are both turned away before the cart is fetched, so a failed
        // attempt leaves an earlier coupon in place.
        if (code.isEmpty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("کد تخفیف را وارد کنید."),
                                          {{"code", {"کد تخفیف را وارد کنید."}}});
        if (!shop.knowsCoupon(code))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("کد تخفیف معتبر نیست."),
                                          {{"code", {"کد تخفیف معتبر نیست."}}});
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        // A cart holds one coupon, so a new code replaces the old. It is stored in upper case: an
        // accepted " off10 " is kept as "OFF10".
        cart.coupon = code.toUpper();
        return answer(shop, request, cart, token);
    });

    server.route("DELETE", QStringLiteral("/cart/coupon"), [&shop](const SandboxRequest &request) {
        QString token;
        ShopCart &cart = shop.cartOf(request, &token);
        cart.coupon.clear();
        return answer(shop, request, cart, token);
    });
}
// The install function is static, so this line is the only thing that hands it on.
SANDBOX_ROUTES(installCartRoutes)
