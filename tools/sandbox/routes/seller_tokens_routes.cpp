// The shop's API tokens: the seller API's settings in the list's meta (base address,
// rate limit, "max_tokens" usable tokens, the abilities a token may get and the
// lifetimes on offer), three sample tokens of the sample shop (two that work, one
// revoked), creation with its checks (a name, known abilities, an offered lifetime,
// room under the limit) whose answer alone carries the whole secret in "token", and
// revocation. Only the owner or a member with the "api" ability may use them (else 403
// "ability_missing"). A shop's "api_enabled" false switches the seller API off.
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>

namespace {
// Qt::ISODate on a UTC time ends in "Z", so computed times have the same shape as the fixed texts
// in the samples. tokensNow(42) goes back 42 * 60 = 2520 seconds; without an argument it is the
// present moment.
std::string tokensNow(qint64 minutesAgo = 0)
{
    return QDateTime::currentDateTimeUtc().addSecs(-minutesAgo * 60).toString(Qt::ISODate).toStdString();
}

// One list feeds the meta, the check of asked abilities and the labels on tokens, so a key added
// here is offered and accepted at once.
SandboxJson tokenAbilityOptions()
{
    return SandboxJson::array({{{"key", "orders.read"}, {"label", "خواندن سفارش‌ها"}},
                               {{"key", "orders.write"}, {"label", "تغییر سفارش‌ها"}},
                               {{"key", "products.read"}, {"label", "خواندن محصولات"}},
                               {{"key", "inventory.write"}, {"label", "تغییر موجودی"}}});
}

// Gives the key with its label by value, since the list it searches is a temporary that ends with
// the loop. An unknown key comes back with itself as label.
SandboxJson tokenAbility(const std::string &key)
{
    for (const auto &a : tokenAbilityOptions())
        if (a["key"] == key)
            return a;
    return {{"key", key}, {"label", key}};
}

// The three cases a client has to draw: a token with an end date and recent use, one never used
// that never expires (both null), and a revoked one without a creator. The prefixes are seven
// characters long, as creation cuts them. The 42 minutes count from the moment the store is made,
// not from each request.
SandboxJson sampleTokens()
{
    SandboxJson stock = {{"id", 31},
                         {"name", "نرم‌افزار انبار"},
                         {"prefix", "kv_7Hq2"},
                         {"abilities", {tokenAbility("products.read"), tokenAbility("inventory.write")}},
                         {"creator", {{"name", "رضا نیک‌نام"}}},
                         {"last_used_at", tokensNow(42)},
                         {"expires_at", "2027-03-01T00:00:00Z"},
                         {"status_label", ""},
                         {"usable", true},
                         {"created_at", "2026-03-01T08:00:00Z"},
                         {"actions", {{"revoke", true}}}};
    SandboxJson books = {{"id", 32},
                         {"name", "حسابداری"},
                         {"prefix", "kv_Lm9x"},
                         {"abilities", {tokenAbility("orders.read")}},
                         {"creator", {{"name", "رضا نیک‌نام"}}},
                         {"last_used_at", nullptr},
                         {"expires_at", nullptr},
                         {"status_label", ""},
                         {"usable", true},
                         {"created_at", "2026-06-12T10:30:00Z"},
                         {"actions", {{"revoke", true}}}};
    SandboxJson old = {{"id", 30},
                       {"name", "اسکریپت قدیمی"},
                       {"prefix", "kv_Aa01"},
                       {"abilities", {tokenAbility("orders.read"), tokenAbility("orders.write")}},
                       {"creator", nullptr},
                       {"last_used_at", "2025-11-02T09:00:00Z"},
                       {"expires_at", "2025-12-01T00:00:00Z"},
                       {"status_label", "باطل‌شده"},
                       {"usable", false},
                       {"created_at", "2025-09-01T09:00:00Z"},
                       {"actions", {{"revoke", false}}}};
    return SandboxJson::array({stock, books, old});
}

// The shop's token store, made on first use (the sample shop's tokens, none for
// another), or null with the refusal to send.
SandboxJson *tokenStoreOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    const std::string account = SandboxSeller::accountOf(server, request);
    // Indexing a mutable JSON value adds a null for a missing key, so an account without a seller
    // part reads as null here. That is why is_object() is asked before each value() call, which
    // throws on anything but an object.
    const SandboxJson &seller = server.state()["auth"]["accounts"][account]["seller"];
    // The shop is keyed by its owner's account, so equal names mean the owner; the role "owner"
    // counts as well. For others a single "api" in their abilities is enough.
    bool allowed = account == owner || (seller.is_object() && seller.value("role", "") == "owner");
    if (seller.is_object())
        for (const auto &ability : seller.value("abilities", SandboxJson::array()))
            allowed = allowed || ability == "api";
    if (!allowed) {
        refusal = SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                         QStringLiteral("دسترسی مدیریت توکن‌های API را ندارید."));
        return nullptr;
    }
    // On the very first call this is null; contains() is then false and the assignment turns it
    // into an object. The entry is made only after the access check, so a refused account creates
    // no store.
    auto &stores = server.state()["seller"]["api_tokens"];
    if (!stores.contains(owner))
        stores[owner] = {{"tokens", owner == SandboxSeller::sampleOwner ? sampleTokens() : SandboxJson::array()},
                         {"next_id", 40},
                         {"enabled", true},
                         {"max_tokens", 5}};
    // Points into the server's state, so what a route changes through it is still there at the
    // next request.
    return &stores[owner];
}

// The creation route checks a lifetime against "expiry_options" from here, so the offer and the
// check can't drift apart. The null among them stands for a token that never expires. A
// "max_tokens" that is missing or null goes out as null and means no limit.
SandboxJson tokensMeta(const SandboxJson &store)
{
    return {{"enabled", store.value("enabled", true)},
            {"base_url", "https://api.kelvaro.ir/seller/v1"},
            {"rate_limit_per_minute", 120},
            {"max_tokens", store.value("max_tokens", SandboxJson())},
            {"abilities", tokenAbilityOptions()},
            {"expiry_options", SandboxJson::array({30, 90, 180, 365, nullptr})}};
}

// Revoked tokens stay in the list but don't count, so revoking one makes room. The sample shop has
// three tokens and two usable ones, which leaves room for three more under a limit of 5. The store
// must already hold "tokens", as tokenStoreOf sees to, because a const value can't add a missing
// key.
int usableTokens(const SandboxJson &store)
{
    int n = 0;
    for (const auto &t : store["tokens"])
        n += t.value("usable", false) ? 1 : 0;
    return n;
}
} // namespace

// The handlers hold the server by reference, so it has to outlive them. Each starts with
// tokenStoreOf and, on null, sends the refusal that call has filled in.
void installSellerTokensRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/api-tokens"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = tokenStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        return SandboxResponse::envelope((*store)["tokens"], tokensMeta(*store));
    });

    server.route("POST", QStringLiteral("/seller/api-tokens"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = tokenStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        // Only creation is stopped by the switch; the list still answers and tokens can still be
        // revoked while it is off.
        if (!store->value("enabled", true))
            return SandboxResponse::error(403, QStringLiteral("api_disabled"),
                                          QStringLiteral("API فروشندگان برای این فروشگاه فعال نیست."));
        const SandboxJson body = request.json();
        // Errors are gathered per field and sent together, so a form can mark all its wrong inputs
        // after one request.
        SandboxJson fields = SandboxJson::object();
        // A name that is missing or not a string becomes empty and fails the next check, instead
        // of throwing in get().
        const std::string name = body.is_object() && body.value("name", SandboxJson()).is_string()
                                     ? body["name"].get<std::string>()
                                     : std::string();
        if (QString::fromStdString(name).trimmed().isEmpty())
            fields["name"] = {"نام توکن لازم است."};
        SandboxJson abilities = SandboxJson::array();
        const SandboxJson asked = body.is_object() ? body.value("abilities", SandboxJson()) : SandboxJson();
        if (!asked.is_array() || asked.empty())
            fields["abilities"] = {"حداقل یک دسترسی انتخاب کنید."};
        else
            for (const auto &key : asked) {
                // The keys are compared as JSON values, so a number matches no ability. A key that
                // passes is a string, which get<std::string>() below relies on. Leaving at the
                // first bad key may leave the array half filled, but the recorded error keeps it
                // from being used.
                bool known = false;
                for (const auto &a : tokenAbilityOptions())
                    known = known || a["key"] == key;
                if (!known || !key.is_string()) {
                    fields["abilities"] = {"دسترسی نامعتبر است."};
                    break;
                }
                abilities.push_back(tokenAbility(key.get<std::string>()));
            }
        // The key itself must be there, because null is a valid choice (no expiry) and leaving it
        // out must not silently mean the same.
        if (!body.is_object() || !body.contains("expires_in_days"))
            fields["expires_in_days"] = {"مدت اعتبار را مشخص کنید."};
        // An absent key also reads as null and would match the null on offer, so the check above
        // has to record its error on its own.
        const SandboxJson days = body.is_object() ? body.value("expires_in_days", SandboxJson()) : SandboxJson();
        bool offered = false;
        // Kept in a variable on purpose: looping over tokensMeta(*store)["expiry_options"]
        // directly would refer into a temporary that is gone before the first step.
        const SandboxJson meta = tokensMeta(*store);
        // 90 matches the third-party of no rule but the list itself: 60 or the text "90" equals
        // none of the entries and is refused.
        for (const auto &o : meta["expiry_options"])
            offered = offered || o == days;
        if (!fields.contains("expires_in_days") && !offered)
            fields["expires_in_days"] = {"این مدت اعتبار مجاز نیست."};
        if (!fields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("اطلاعات واردشده معتبر نیست."), fields);
        const SandboxJson max = store->value("max_tokens", SandboxJson());
        // Checked after the fields, so a faulty form gets its field errors even when the shop is
        // full. With a limit of 5 the fifth usable token is still made and the sixth refused. A
        // limit that isn't a number is not applied.
        if (max.is_number() && usableTokens(*store) >= max.get<int>())
            return SandboxResponse::error(422, QStringLiteral("limit_reached"), QStringLiteral("سقف تعداد توکن‌ها پر شده است."));
        // Taken only once nothing can refuse the request any more. It starts at 40, above the
        // sample ids 30 to 32, and is never given twice, since the counter only grows.
        const int id = (*store)["next_id"].get<int>();
        (*store)["next_id"] = id + 1;
        // The id makes each secret of a store different. For id 40 the seven characters kept as
        // prefix are "kv_40Zq", by which the shop can tell the token later.
        const std::string secret = "kv_" + std::to_string(id) + "Zq8Rt2Wm5Xp9Lb3Nc7Vd1Hs6";
        SandboxJson token = {{"id", id},
                             {"name", QString::fromStdString(name).trimmed().toStdString()},
                             {"prefix", secret.substr(0, 7)},
                             {"abilities", abilities},
                             {"creator", {{"name", "رضا نیک‌نام"}}},
                             {"last_used_at", nullptr},
                             {"expires_at",
                              days.is_number()
                                  ? SandboxJson(QDateTime::currentDateTimeUtc().addDays(days.get<int>()).toString(Qt::ISODate).toStdString())
                                  : SandboxJson()},
                             {"status_label", ""},
                             {"usable", true},
                             {"created_at", tokensNow()},
                             {"actions", {{"revoke", true}}}};
        (*store)["tokens"].insert((*store)["tokens"].begin(), token);
        // Added after the copy went into the store, at the front so the newest comes first. Set
        // any earlier, the secret and its notice would be stored and show up in every later list.
        token["token"] = secret;
        token["notice"] = "این توکن فقط همین یک بار نمایش داده می‌شود؛ آن را در جای امنی نگه دارید.";
        return SandboxResponse::envelope(token, SandboxJson::object(), 201);
    });

    server.route("DELETE", QStringLiteral("/seller/api-tokens/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = tokenStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        // Text that is no number becomes 0, which no token has, so it ends in the 404 below.
        const int id = request.param(0).toInt();
        for (auto &t : (*store)["tokens"])
            if (t["id"] == id) {
                // The flag is cleared on revocation, so a second request for the same token gets
                // this 422, as does sample token 30 from the start.
                if (!t["actions"].value("revoke", false))
                    return SandboxResponse::error(422, QStringLiteral("not_revocable"), QStringLiteral("این توکن قابل ابطال نیست."));
                // The token is marked and kept rather than removed, so the list goes on showing
                // it. Clearing "usable" is what frees its place in usableTokens.
                t["usable"] = false;
                t["status_label"] = "باطل‌شده";
                t["actions"]["revoke"] = false;
                return SandboxResponse::envelope(t);
            }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("توکن پیدا نشد."));
    });
}
SANDBOX_ROUTES(installSellerTokensRoutes)
