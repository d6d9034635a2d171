// The signed-in customer's wishlist.
#include "../sandbox_server.h"
#include "../shop/sandbox_shop.h"

namespace {
SandboxResponse wishlistSignInFirst()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد حساب کاربری شوید."));
}

// Ends the three handlers that change the list. They edit it first and call this last, so the sync
// and the count both see the change: removing one of three ids answers a count of 2.
SandboxResponse done(SandboxShop &shop, const QString &account)
{
    shop.syncCounts(account);
    return SandboxResponse::envelope({{"count", shop.wishlistOf(account).size()}});
}
} // namespace

static void installWishlistRoutes(SandboxServer &server)
{
    SandboxShop &shop = SandboxShop::of(server);

    server.route("GET", QStringLiteral("/wishlist/ids"), [&shop](const SandboxRequest &request) {
        const QString account = shop.accountOf(request);
        if (account.isEmpty())
            return wishlistSignInFirst();
        SandboxJson ids = SandboxJson::array();
        for (int id : shop.wishlistOf(account))
            ids.push_back(id);
        return SandboxResponse::envelope(ids);
    });

    server.route("GET", QStringLiteral("/wishlist"), [&shop](const SandboxRequest &request) {
        const QString account = shop.accountOf(request);
        if (account.isEmpty())
            return wishlistSignInFirst();
        SandboxJson cards = SandboxJson::array();
        for (int id : shop.wishlistOf(account)) {
            SandboxJson card = shop.card(id, account);
            // An id whose card is not an object is left out, so this answer can be shorter than
            // the one of /wishlist/ids.
            if (card.is_object())
                cards.push_back(card);
        }
        return SandboxResponse::envelope(cards);
    });

    server.route("POST", QStringLiteral("/wishlist/{id}"), [&shop](const SandboxRequest &request) {
        const QString account = shop.accountOf(request);
        if (account.isEmpty())
            return wishlistSignInFirst();
        bool ok = false;
        const int id = request.param(0).toInt(&ok);
        // A part that is not a number, such as "abc", and an id without a card get the same 404,
        // so neither enters the list.
        if (!ok || !shop.card(id).is_object())
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("این کالا پیدا نشد."));
        QList<int> &list = shop.wishlistOf(account);
        // Newest first, without duplicates: adding 7 to [3, 5] gives [7, 3, 5], and adding 5 after
        // that leaves the order alone.
        if (!list.contains(id))
            list.prepend(id);
        return done(shop, account);
    });

    server.route("DELETE", QStringLiteral("/wishlist/{id}"), [&shop](const SandboxRequest &request) {
        const QString account = shop.accountOf(request);
        if (account.isEmpty())
            return wishlistSignInFirst();
        // Removing an id that is not on the list is no error; the answer carries the unchanged
        // count.
        shop.wishlistOf(account).removeAll(request.param(0).toInt());
        return done(shop, account);
    });

    server.route("DELETE", QStringLiteral("/wishlist"), [&shop](const SandboxRequest &request) {
        const QString account = shop.accountOf(request);
        if (account.isEmpty())
            return wishlistSignInFirst();
        shop.wishlistOf(account).clear();
        return done(shop, account);
    });
}
// Only records the function during static initialisation; the routes exist once
// installSampleRoutes has run for a server.
SANDBOX_ROUTES(installWishlistRoutes)
