// The customer's account: profile and its security steps, addresses, alerts,
// notifications and their settings, own reviews, points, referral, wallet, the
// deletion request, the province list and the files customers upload.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"

#include <QRandomGenerator>
#include <cstdio>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// The request's JSON object, or an empty one.
SandboxJson objectBody(const SandboxRequest &request)
{
    // A body that is an array, a plain value or null becomes an empty object, because value()
    // throws on anything but an object. Handlers can then treat it like a body with no fields.
    const SandboxJson body = request.json();
    return body.is_object() ? body : SandboxJson::object();
}

std::string newCode()
{
    // Gives 10000 to 99999, so a code has five digits and no leading zero to lose.
    return std::to_string(10000 + QRandomGenerator::global()->bounded(90000));
}

// The saved form of an address body; the fields that are missing, as a 422 body.
SandboxJson addressOf(const SandboxJson &body, int id, SandboxJson *missing)
{
    // The result is built even when fields fail, so callers must look at missing before they save
    // it. The errors are gathered in one pass, and the client gets them together.
    const SandboxJson provinces = SandboxAccount::provinces();
    SandboxJson province = nullptr;
    SandboxJson city = nullptr;
    // contains() is asked before [] because body is const, and [] on a const object with an absent
    // key is undefined behaviour. A province id sent as a string matches nothing.
    for (const auto &p : provinces)
        if (body.contains("province_id") && body["province_id"].is_number() && p["id"] == body["province_id"]) {
            province = {{"id", p["id"]}, {"name", p["name"]}};
            // Cities are searched inside the matched province, so a city of another province
            // counts as not chosen. The city is stored whole, the province without its list of
            // cities.
            for (const auto &c : p["cities"])
                if (body.contains("city_id") && c["id"] == body["city_id"])
                    city = c;
        }
    // A missing key or a value of another type reads as an empty string, which the checks for
    // required fields then report.
    auto text = [&body](const char *key) { return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string(); };
    if (text("receiver_name").empty())
        (*missing)["receiver_name"] = {"نام تحویل‌گیرنده الزامی است."};
    // The length is counted in UTF-8 bytes: eleven Latin digits make 11, while eleven Persian
    // digits make 22 and are turned down. The postal code is measured the same way.
    if (text("receiver_mobile").size() != 11)
        (*missing)["receiver_mobile"] = {"شماره موبایل معتبر نیست."};
    if (province.is_null())
        (*missing)["province_id"] = {"استان را انتخاب کنید."};
    if (city.is_null())
        (*missing)["city_id"] = {"شهر را انتخاب کنید."};
    if (text("postal_code").size() != 10)
        (*missing)["postal_code"] = {"کد پستی باید ۱۰ رقم باشد."};
    if (text("address").empty())
        (*missing)["address"] = {"نشانی الزامی است."};
    // Turns an absent, null or empty value into null and keeps other values with their type, so a
    // latitude sent as a number stays one.
    auto orNull = [&body](const char *key) {
        return body.contains(key) && !body[key].is_null() && body[key] != "" ? body[key] : SandboxJson();
    };
    return {{"id", id},
            {"title", text("title")},
            {"receiver_name", text("receiver_name")},
            {"receiver_mobile", text("receiver_mobile")},
            {"province", province},
            {"city", city},
            {"postal_code", text("postal_code")},
            {"address", text("address")},
            {"plaque", orNull("plaque")},
            {"unit", orNull("unit")},
            {"lat", orNull("lat")},
            {"lng", orNull("lng")},
            {"is_default", body.value("is_default", false)}};
}

// Makes `id` the one default address.
void makeDefault(SandboxJson &addresses, int id)
{
    // The old default is cleared in the same pass that sets the new one. An id that is not in the
    // list would clear them all, so callers make sure it exists first.
    for (auto &a : addresses)
        a["is_default"] = a["id"] == id;
}
} // namespace

static void installAccountRoutes(SandboxServer &server)
{
    // The handlers outlive this function. They may still capture store by reference, as it names
    // the object returned by of() and not a local. Routes for a signed-in customer begin alike: an
    // empty account from accountOf is answered with signInFirst().
    SandboxAccount &store = SandboxAccount::of(server);

    server.route("GET", QStringLiteral("/geo/provinces"), [](const SandboxRequest &request) {
        return sandboxVersioned(request, SandboxAccount::provinces(), "1");
    });

    server.route("GET", QStringLiteral("//uploads/{name}"), [&store](const SandboxRequest &request) {
        const auto it = store.uploads().find(request.param(0));
        // The answer is the bytes themselves with their type, or a plain-text 404, and not a JSON
        // envelope.
        if (it == store.uploads().end())
            return SandboxResponse::raw(404, "not found", "text/plain");
        return SandboxResponse::raw(200, it->content, it->type.isEmpty() ? QByteArray("application/octet-stream") : it->type);
    });

    // --- profile ---
    server.route("GET", QStringLiteral("/profile"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        store.dataOf(account);
        return SandboxResponse::envelope(store.userJson(account));
    });

    server.route("PATCH", QStringLiteral("/profile"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = objectBody(request);
        const std::string name = body.is_object() ? body.value("name", "") : "";
        // Measured as a QString because Persian letters take two bytes in UTF-8: علی has 3
        // characters here but 6 bytes in the std::string. Spaces at the ends don't count.
        if (QString::fromStdString(name).trimmed().size() < 3)
            return invalid({{"name", {"نام وارد شده خیلی کوتاه است."}}});
        const std::string national = body.value("national_code", "");
        if (!national.empty() && national.size() != 10)
            return invalid({{"national_code", {"کد ملی معتبر نیست."}}});
        // Both checks are done before the first write, so a refused request leaves the profile as
        // it was.
        SandboxJson &profile = store.profileOf(account);
        profile["name"] = name;
        profile["national_code"] = national.empty() ? SandboxJson() : SandboxJson(national);
        // Birth date and gender keep their saved values when the body omits them, whereas an
        // omitted national_code is saved as null and an omitted newsletter as false.
        for (const char *key : {"birth_date", "gender"})
            if (body.contains(key))
                profile[key] = body[key];
        profile["newsletter"] = body.value("newsletter", false);
        return SandboxResponse::envelope(store.userJson(account));
    });

    server.route("POST", QStringLiteral("/profile/avatar"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        // The first file part named avatar decides: it is either refused for its type or kept, and
        // later parts aren't looked at. Leaving the loop means there was no such part.
        for (const SandboxPart &part : sandboxMultipart(request))
            if (part.isFile && part.name == u"avatar") {
                if (!part.type.startsWith("image/"))
                    return invalid({{"avatar", {"فایل انتخاب‌شده تصویر نیست."}}});
                store.profileOf(account)["avatar"] = s(store.keepUpload(part));
                return SandboxResponse::envelope(store.userJson(account));
            }
        return invalid({{"avatar", {"تصویری انتخاب نشده است."}}});
    });

    server.route("DELETE", QStringLiteral("/profile/avatar"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        store.profileOf(account)["avatar"] = nullptr;
        return SandboxResponse::envelope(store.userJson(account));
    });

    server.route("POST", QStringLiteral("/profile/password"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = objectBody(request);
        SandboxJson &profile = store.profileOf(account);
        const std::string current = profile.value("password", "");
        // An account without a password may set its first one without current_password. The new
        // one is stored after the last check, so a failure at any step keeps the old one.
        if (!current.empty() && body.value("current_password", "") != current)
            return invalid({{"current_password", {"رمز عبور فعلی درست نیست."}}});
        const std::string password = body.value("password", "");
        if (password.size() < 8)
            return invalid({{"password", {"رمز عبور باید حداقل ۸ کاراکتر باشد."}}});
        if (body.value("password_confirmation", "") != password)
            return invalid({{"password_confirmation", {"تکرار رمز عبور مطابقت ندارد."}}});
        profile["password"] = password;
        return SandboxResponse::envelope({{"ok", true}});
    });

    server.route("GET", QStringLiteral("/profile/reauth"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson &profile = store.profileOf(account);
        return SandboxResponse::envelope({{"reauthed", store.dataOf(account)["reauthed"]},
                                          {"needs", {{"password", !profile.value("password", "").empty()}, {"code", true}}},
                                          {"code_channel", "mobile"}});
    });

    server.route("POST", QStringLiteral("/profile/reauth"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = objectBody(request);
        SandboxJson &data = store.dataOf(account);
        const std::string password = store.profileOf(account).value("password", "");
        // The test for an empty stored password matters: without it, an account that has none
        // would be confirmed by an empty password in the body.
        const bool byPassword = body.contains("password") && !password.empty() && body["password"] == password;
        // The contains() on codes has to come before the comparison, since [] on a non-const
        // object adds a missing key as null, and a null code in the body would equal it.
        const bool byCode = body.contains("code") && data["codes"].contains("reauth") && body["code"] == data["codes"]["reauth"];
        if (!byPassword && !byCode)
            return invalid(body.contains("password") ? SandboxJson{{"password", {"رمز عبور درست نیست."}}}
                                                     : SandboxJson{{"code", {"کد واردشده درست نیست."}}});
        data["reauthed"] = true;
        return SandboxResponse::envelope({{"reauthed", true}});
    });

    server.route("POST", QStringLiteral("/profile/{channel}/send"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const std::string channel = s(request.param(0));
        // The pattern matches any word in this place, so other channels are turned away here. The
        // channel also serves as the body's field name and as the key under codes.
        if (channel != "mobile" && channel != "email")
            return notFound(QStringLiteral("مسیر پیدا نشد."));
        SandboxJson &data = store.dataOf(account);
        if (!data["reauthed"].get<bool>())
            return SandboxResponse::error(403, QStringLiteral("reauth_required"), QStringLiteral("ابتدا هویت خود را تأیید کنید."));
        const SandboxJson body = objectBody(request);
        const std::string value = body.value(channel, "");
        if (value.empty())
            return invalid({{channel, {channel == "mobile" ? "شماره موبایل معتبر نیست." : "ایمیل معتبر نیست."}}});
        const std::string code = newCode();
        // The value is kept with its code so that the verify route can tell what the code was sent
        // for. A second send replaces the entry, and the earlier code stops working.
        data["codes"][channel] = {{"value", value}, {"code", code}};
        std::printf("sandbox: %s change code for %s is %s\n", channel.c_str(), value.c_str(), code.c_str());
        std::fflush(stdout);
        return SandboxResponse::envelope({{"sent", true}, {"debug_code", code}});
    });

    server.route("POST", QStringLiteral("/profile/{channel}/verify"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const std::string channel = s(request.param(0));
        SandboxJson &data = store.dataOf(account);
        const SandboxJson body = objectBody(request);
        // Three things must hold: a change is pending, the code fits, and the value is the one the
        // code was issued for, so a code for one number can't confirm another. A missing code
        // reads as an empty string, which no five-digit code equals.
        if (!data["codes"].contains(channel) || data["codes"][channel]["code"] != body.value("code", "")
            || data["codes"][channel]["value"] != body.value(channel, ""))
            return invalid({{"code", {"کد واردشده درست نیست."}}});
        store.profileOf(account)[channel] = body[channel];
        // Removing the entry makes the code good for one use.
        data["codes"].erase(channel);
        return SandboxResponse::envelope(store.userJson(account));
    });

    // After the contact routes: a later route wins, and "reauth" would match their channel.
    server.route("POST", QStringLiteral("/profile/reauth/send"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const std::string code = newCode();
        // Stored as a bare string, unlike the mobile and email entries, which are objects holding
        // value and code.
        store.dataOf(account)["codes"]["reauth"] = code;
        std::printf("sandbox: re-authentication code for %s is %s\n", qPrintable(account), code.c_str());
        std::fflush(stdout);
        return SandboxResponse::envelope({{"sent", true}, {"debug_code", code}});
    });

    server.route("GET", QStringLiteral("/profile/notification-settings"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return SandboxResponse::envelope({{"settings", store.dataOf(account)["prefs"]}});
    });

    server.route("PUT", QStringLiteral("/profile/notification-settings"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = objectBody(request);
        SandboxJson &prefs = store.dataOf(account)["prefs"];
        // Other keys and values that are not booleans are skipped without an error, and omitted
        // settings keep their state. prefs refers to the stored object, so the answer shows the
        // merged result.
        for (const char *key : {"orders", "promotions", "stock_alerts", "support"})
            if (body.contains(key) && body[key].is_boolean())
                prefs[key] = body[key];
        return SandboxResponse::envelope({{"settings", prefs}});
    });

    // --- addresses ---
    server.route("GET", QStringLiteral("/addresses"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return SandboxResponse::envelope(store.dataOf(account)["addresses"]);
    });

    server.route("POST", QStringLiteral("/addresses"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson missing = SandboxJson::object();
        SandboxJson address = addressOf(objectBody(request), store.nextId(), &missing);
        if (!missing.empty())
            return invalid(missing);
        SandboxJson &addresses = store.dataOf(account)["addresses"];
        // The first address becomes the default whatever the body says. makeDefault runs after
        // push_back because the new entry has to be in the list to be marked; address, used for
        // the answer, already holds the same flag.
        if (addresses.empty())
            address["is_default"] = true;
        addresses.push_back(address);
        if (address["is_default"].get<bool>())
            makeDefault(addresses, address["id"].get<int>());
        return SandboxResponse::envelope(address, SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/addresses/{id}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &addresses = store.dataOf(account)["addresses"];
        const int id = request.param(0).toInt();
        for (auto &a : addresses)
            if (a["id"] == id) {
                SandboxJson missing = SandboxJson::object();
                // The body must be a complete address: the entry is replaced as a whole, and
                // omitted fields are not taken from the old one. The replacement waits until the
                // checks have passed.
                SandboxJson updated = addressOf(objectBody(request), id, &missing);
                if (!missing.empty())
                    return invalid(missing);
                a = updated;
                if (updated["is_default"].get<bool>())
                    makeDefault(addresses, id);
                return SandboxResponse::envelope(updated);
            }
        return notFound(QStringLiteral("آدرس پیدا نشد."));
    });

    server.route("DELETE", QStringLiteral("/addresses/{id}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &addresses = store.dataOf(account)["addresses"];
        const int id = request.param(0).toInt();
        for (auto it = addresses.begin(); it != addresses.end(); ++it)
            if ((*it)["id"] == id) {
                // Read before erase(), which makes the iterator invalid. For the same reason the
                // handler returns right after the removal and doesn't go on with the loop.
                const bool wasDefault = (*it)["is_default"].get<bool>();
                addresses.erase(it);
                // The first remaining address takes over, so removing the default doesn't leave
                // the list without one: if the second of three was the default, the first becomes
                // it.
                if (wasDefault && !addresses.empty())
                    addresses[0]["is_default"] = true;
                return SandboxResponse::envelope({{"ok", true}});
            }
        return notFound(QStringLiteral("آدرس پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/addresses/{id}/default"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &addresses = store.dataOf(account)["addresses"];
        const int id = request.param(0).toInt();
        // The id is looked up first because makeDefault with an unknown id would leave no default
        // at all.
        for (const auto &a : addresses)
            if (a["id"] == id) {
                makeDefault(addresses, id);
                return SandboxResponse::envelope({{"ok", true}});
            }
        return notFound(QStringLiteral("آدرس پیدا نشد."));
    });

    // --- alerts, notifications, reviews ---
    server.route("GET", QStringLiteral("/alerts"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return SandboxResponse::envelope(store.dataOf(account)["alerts"]);
    });

    server.route("DELETE", QStringLiteral("/alerts/{id}"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &alerts = store.dataOf(account)["alerts"];
        // erase() invalidates the iterator, so the handler returns as soon as the entry is gone.
        for (auto it = alerts.begin(); it != alerts.end(); ++it)
            if ((*it)["id"] == request.param(0).toInt()) {
                alerts.erase(it);
                return SandboxResponse::envelope({{"ok", true}});
            }
        return notFound(QStringLiteral("اطلاع‌رسانی پیدا نشد."));
    });

    server.route("GET", QStringLiteral("/notifications"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return page(request, store.dataOf(account)["notifications"], 10);
    });

    server.route("POST", QStringLiteral("/notifications/read"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const SandboxJson body = objectBody(request);
        // An absent or empty list of ids means all notifications. The ids are compared as strings,
        // so "7" marks notification 7, while a bare number 7 marks nothing.
        const SandboxJson ids = body.is_object() ? body.value("ids", SandboxJson::array()) : SandboxJson::array();
        for (auto &n : store.dataOf(account)["notifications"]) {
            bool chosen = ids.empty();
            for (const auto &id : ids)
                if (id.is_string() && id.get<std::string>() == std::to_string(n["id"].get<int>()))
                    chosen = true;
            // An entry that was read before keeps its first reading time.
            if (chosen && n["read_at"].is_null())
                n["read_at"] = isoAgo(0);
        }
        // Called after the loop, so that it sees the changed read_at values.
        store.syncUnread(account);
        return SandboxResponse::envelope({{"ok", true}});
    });

    server.route("GET", QStringLiteral("/account/reviews"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        return page(request, store.dataOf(account)["reviews"], 10);
    });

    // --- points, referral, wallet, deletion ---
    server.route("GET", QStringLiteral("/points"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        const qint64 balance = store.profileOf(account).value("points", qint64(0));
        SandboxJson &data = store.dataOf(account);
        // The factor 1000 and the minimum of 50 are repeated in the redeem route below and must
        // agree with it, or the client offers what the server refuses. A balance of 120 is shown
        // with value 120000 and can be redeemed; one of 30 can't.
        return SandboxResponse::envelope({{"enabled", true},
                                          {"balance", balance},
                                          {"value", balance * 1000},
                                          {"rules", {{"points_per_toman", 0.0001}, {"expiry_days", 365}}},
                                          {"redeem", {{"available", balance >= 50}, {"min_points", 50}, {"max_points", balance},
                                                      {"point_value", 1000}}},
                                          {"transactions", data["points"]}});
    });

    server.route("POST", QStringLiteral("/points/redeem"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &data = store.dataOf(account);
        const std::string key = request.header("idempotency-key").toStdString();
        // A repeated request with the same key gets the stored answer before the balance is looked
        // at, so a retry doesn't spend points twice. A request without a key has no such memory.
        if (!key.empty() && data["redeemed_keys"].contains(key))
            return SandboxResponse::envelope(data["redeemed_keys"][key]);
        const SandboxJson body = objectBody(request);
        // A missing or non-integer amount becomes 0 and is refused by the minimum check below.
        const qint64 points = body.is_object() && body.contains("points") && body["points"].is_number_integer()
            ? body["points"].get<qint64>() : 0;
        SandboxJson &profile = store.profileOf(account);
        const qint64 balance = profile.value("points", qint64(0));
        if (points < 50 || points > balance)
            return invalid({{"points", {"تعداد امتیاز برای تبدیل مجاز نیست."}}});
        profile["points"] = balance - points;
        // Inserted at the front, ahead of the older entries; spending is recorded as a negative
        // number.
        data["points"].insert(data["points"].begin(), SandboxJson{{"points", -points}, {"reason_label", "تبدیل به اعتبار کیف پول"},
                                                                   {"created_at", isoAgo(0)}});
        store.walletMove(account, points * 1000, "points", QStringLiteral("تبدیل امتیاز"),
                         QStringLiteral("تبدیل %1 امتیاز").arg(points));
        // Built after walletMove so that wallet_balance can include the credit. Redeeming 50 of
        // 120 points reports 70 left and moves 50000 to the wallet.
        const SandboxJson result = {{"message", "امتیازها به اعتبار کیف پول تبدیل شد."},
                                    {"redeemed", points},
                                    {"balance", balance - points},
                                    {"wallet_balance", profile["wallet_balance"]}};
        // Refused requests don't reach this point, so their key stays free for a corrected try.
        if (!key.empty())
            data["redeemed_keys"][key] = result;
        return SandboxResponse::envelope(result);
    });

    server.route("GET", QStringLiteral("/referral"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        // Derived from the profile id, so the code needs no storage of its own: id 42 gives KLV42.
        // The share text and reward_points both name 50 points and must change together.
        const std::string code = "KLV" + std::to_string(store.profileOf(account).value("id", 0));
        return SandboxResponse::envelope({{"code", code},
                                          {"url", "https://zendavo.ir/?ref=" + code},
                                          {"share_text", "با کد " + code + " در زنداوو ثبت‌نام کن و ۵۰ امتیاز هدیه بگیر!"},
                                          {"invited", store.dataOf(account)["invited"]},
                                          {"reward_points", 50}});
    });

    server.route("GET", QStringLiteral("/wallet"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        SandboxJson &data = store.dataOf(account);
        // The balance is read from the profile and not summed from the transactions, which lie in
        // the account data, so a change to one needs its counterpart in the other.
        return SandboxResponse::envelope({{"balance", store.profileOf(account).value("wallet_balance", 0)},
                                          {"transactions", data["wallet"]}});
    });

    server.route("POST", QStringLiteral("/account/delete-request"), [&store](const SandboxRequest &request) {
        const QString account = store.accountOf(request);
        if (account.isEmpty())
            return signInFirst();
        // isoAgo counts seconds back from now, so the negative argument gives a time 30 days, or
        // 2592000 seconds, ahead.
        const std::string when = isoAgo(-30 * 86400);
        // Records the request and deletes nothing here; a second request replaces the first and
        // starts the 30 days again.
        store.dataOf(account)["deletion"] = {{"scheduled_for", when}, {"reason", objectBody(request).value("reason", "")}};
        return SandboxResponse::envelope({{"scheduled_for", when}});
    });
}
SANDBOX_ROUTES(installAccountRoutes)
