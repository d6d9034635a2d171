// Sign-in by one-time code, by password and with a second factor, token refresh,
// the signed-in user and the device list. Every code the server "sends" is
// printed on the console (and returned as "debug_code", which only development
// builds of the client show). An account's factors are those its security page
// switched on ("mfa_app" with its "totp_secret", "mfa_sms"): the challenge offers
// them, with the recovery codes beside the authenticator; the authenticator's code is
// the key's current one. An account with "mfa_enabled" alone (the sample seller) is
// offered every method and its authenticator code is printed here.
#include "../sandbox_server.h"
#include "../security/sandbox_security.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>

namespace {
// Both passwords are stored in the sample accounts and quoted by the banner at the end, so a
// change here keeps the two in step.
const char kCustomerPassword[] = "kelvaro-1234";
const char kSellerPassword[] = "seller-1234";

// The prefix followed by a random 64-bit number in base 36, which takes at most 13 characters. The
// prefix tells the kinds apart: "zat_" for access, "zrt_" for refresh and "mfa_" for challenge
// tickets.
QString newToken(const char *prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 36);
}

std::string newDigits(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += char('0' + QRandomGenerator::global()->bounded(10));
    // A leading zero becomes 1, so "04821" is given out as "14821" and keeps its length even where
    // it is read as a number.
    if (out[0] == '0')
        out[0] = '1';
    return out;
}

// The time that many seconds from now, in UTC and to the whole second; 0 gives the present moment.
// At 10:00:00, authIsoIn(60) ends in "T10:01:00Z".
std::string authIsoIn(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

void say(const std::string &line)
{
    // The line is passed as an argument and not as the format, so a percent sign in an identifier
    // is printed as it stands.
    std::printf("sandbox: %s\n", line.c_str());
    std::fflush(stdout);
}

// Accepts only the local form: 09 and nine more ASCII digits, eleven in all. A number with a
// country code or with Persian digits does not match. The expression is static, so it is built
// once.
bool isMobile(const std::string &identifier)
{
    static const QRegularExpression mobile(QStringLiteral("^09[0-9]{9}$"));
    return mobile.match(QString::fromStdString(identifier)).hasMatch();
}

bool isEmail(const std::string &identifier)
{
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]{2,}$"));
    return email.match(QString::fromStdString(identifier)).hasMatch();
}

// A token record: {"account", "mfa_passed"}, or just the account's key.
std::string recordAccount(const SandboxJson &record)
{
    // In the short form the string itself is the account's key.
    if (record.is_string())
        return record.get<std::string>();
    // Any other shape gives an empty key. The routes look the key up before using it, so such a
    // record ends in their answer for an unknown account.
    return record.is_object() ? record.value("account", "") : std::string();
}

// The short form counts as not passed. The type test has to come first, since value() throws on
// anything but an object.
bool recordMfaPassed(const SandboxJson &record)
{
    return record.is_object() && record.value("mfa_passed", false);
}

// Everything the sign-in routes share sits under this one key: accounts, access and refresh
// tokens, pending codes, challenge tickets and the counters. It is returned by reference, so what
// one handler writes the next one sees.
SandboxJson &auth(SandboxServer &server)
{
    return server.state()["auth"];
}

// The key of the account an identifier (mobile or e-mail) names, or "".
std::string accountKey(SandboxServer &server, const std::string &identifier)
{
    auto &accounts = auth(server)["accounts"];
    // Accounts are keyed by mobile number, or by e-mail when they were first created with an
    // e-mail code, so a direct hit is tried first.
    if (accounts.contains(identifier))
        return identifier;
    // Otherwise the e-mail fields are searched one by one, with an exact comparison that minds
    // upper and lower case. An account without an e-mail reads as "", so the test for an empty
    // identifier keeps an empty request from matching it.
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        if (!identifier.empty() && it.value().value("email", "") == identifier)
            return it.key();
    return {};
}

// Builds the client's view of an account. The password itself stays out; only whether there is one
// is told. Fields an account lacks get a default, so a newly registered one with little more than
// an id works too, but "id" must be present as a number: it also forms the referral code, as in
// "KLV1001" for 1001.
SandboxJson userOf(const SandboxJson &a)
{
    return {{"id", a["id"]},
            {"name", a.value("name", "")},
            {"mobile", a.value("mobile", "")},
            {"email", a.contains("email") ? a["email"] : SandboxJson(nullptr)},
            {"avatar", a.value("avatar", SandboxJson())},
            {"mobile_verified", true},
            {"email_verified", a.contains("email")},
            {"has_password", !a.value("password", "").empty()},
            {"mfa_enabled", a.value("mfa_enabled", false)},
            {"newsletter", a.value("newsletter", false)},
            {"national_code", a.value("national_code", SandboxJson())},
            {"birth_date", a.value("birth_date", SandboxJson())},
            {"gender", a.value("gender", SandboxJson())},
            {"wallet_balance", a.value("wallet_balance", 0)},
            {"points", a.value("points", 0)},
            {"referral_code", "KLV" + std::to_string(a["id"].get<int>())},
            {"created_at", "2024-03-20T08:30:00Z"}};
}

// The seller entry stays null unless the account has one, in which case it is passed on whole.
SandboxJson rolesOf(const SandboxJson &a)
{
    SandboxJson roles = {{"customer", true}, {"staff", false}, {"seller", nullptr}};
    if (a.contains("seller"))
        roles["seller"] = a["seller"];
    return roles;
}

// The second-factor flag is a parameter because it belongs to the token and not to the account:
// two sessions of one account can differ in it.
SandboxJson profileOf(const SandboxJson &a, bool mfaPassed)
{
    return {{"user", userOf(a)}, {"roles", rolesOf(a)}, {"mfa_passed", mfaPassed},
            {"counts", a.value("counts", SandboxJson{{"cart", 0}, {"wishlist", 0}, {"unread_notifications", 0}})}};
}

// Adds the device to the account's list, or refreshes its entry if it is there already. A sign-in
// that sends no device object leaves the list alone.
void rememberDevice(SandboxServer &server, const std::string &key, const SandboxJson &device)
{
    if (!device.is_object())
        return;
    // The lookup creates "devices" as null on an account that has none yet; the test below turns
    // that into an array.
    auto &devices = auth(server)["accounts"][key]["devices"];
    if (!devices.is_array())
        devices = SandboxJson::array();
    // Devices are matched by the id the client sent. A known one gets a new time of last use and
    // keeps the name, platform and app version of its first sign-in. Devices sent without an id
    // all read as "" and so share one entry.
    for (auto &d : devices)
        if (d.value("device_id", "") == device.value("id", "")) {
            d["last_used_at"] = authIsoIn(0);
            return;
        }
    // This number is the server's own, and it is what DELETE /devices/{id} expects. The counter is
    // shared by all accounts and only goes up, so a removed device's number is not given out
    // again. It must have been set by installAuthRoutes, as a missing counter cannot be read as a
    // number.
    const int id = auth(server)["next_device"].get<int>();
    auth(server)["next_device"] = id + 1;
    devices.push_back({{"id", id},
                       {"device_id", device.value("id", "")},
                       {"name", device.value("name", "")},
                       {"platform", device.value("platform", "")},
                       {"app_version", device.value("app_version", "")},
                       {"created_at", authIsoIn(0)},
                       {"last_used_at", authIsoIn(0)}});
}

// Tokens and the profile: the answer of a successful sign-in.
SandboxResponse signedIn(SandboxServer &server, const std::string &key, bool mfaPassed, const SandboxJson &device)
{
    auto &a = auth(server);
    const std::string access = newToken("zat_").toStdString();
    const std::string refresh = newToken("zrt_").toStdString();
    // Both records carry the same account and flag. The access record answers /me and the device
    // routes; the refresh record is what /auth/refresh copies to the tokens that follow.
    a["access"][access] = {{"account", key}, {"mfa_passed", mfaPassed}};
    a["refresh"][refresh] = {{"account", key}, {"mfa_passed", mfaPassed}};
    // Every successful sign-in passes here, with or without a second factor, so this is the one
    // place where devices are recorded.
    rememberDevice(server, key, device);
    const auto &account = a["accounts"][key];
    // The times sent are one hour and thirty days ahead. /auth/refresh sends the same spans and
    // has to be changed together with these.
    return SandboxResponse::envelope({{"access_token", access},
                                      {"refresh_token", refresh},
                                      {"access_expires_at", authIsoIn(3600)},
                                      {"refresh_expires_at", authIsoIn(30 * 86400)},
                                      {"mfa_passed", mfaPassed},
                                      {"user", userOf(account)},
                                      {"roles", rolesOf(account)}});
}

// The methods a challenge offers the account.
SandboxJson challengeMethods(const SandboxJson &account)
{
    // What counts is that the keys are there, not their values: an account with "mfa_app" present
    // but false takes the path below and is offered only what is switched on.
    if (!account.contains("mfa_app") && !account.contains("mfa_sms"))
        return {"app", "sms", "recovery"};
    // Starts as an explicit array, so that an account with nothing switched on gives [] and not
    // null.
    SandboxJson methods = SandboxJson::array();
    if (account.value("mfa_app", false))
        methods.push_back("app");
    if (account.value("mfa_sms", false))
        methods.push_back("sms");
    // Recovery codes stand in for the authenticator, so an account with SMS alone is not offered
    // them even if it has some, nor is one whose codes are used up. An account with the
    // authenticator on, SMS off and codes left gets "app" and "recovery".
    if (account.value("mfa_app", false) && account.contains("recovery_codes") && !account["recovery_codes"].empty())
        methods.push_back("recovery");
    return methods;
}
} // namespace

// Either the tokens, or a second-factor challenge for accounts that have one.
SandboxResponse sandboxSignInOrChallenge(SandboxServer &server, const std::string &key, const SandboxJson &device)
{
    auto &a = auth(server);
    const auto &account = a["accounts"][key];
    // Without a second factor the tokens are issued at once, with the flag false since none was
    // asked for.
    if (!account.value("mfa_enabled", false))
        return signedIn(server, key, false, device);
    // From here on no token is issued: the ticket stands for the first step until /auth/mfa/verify
    // redeems it. The device is not kept with the ticket, so the client has to send it again with
    // the second step.
    const std::string ticket = newToken("mfa_").toStdString();
    const std::string appCode = newDigits(6);
    // The SMS code stays empty until /auth/mfa/send-sms sets it; the verify route refuses an empty
    // code, so it cannot match this initial value.
    a["tickets"][ticket] = {{"account", key}, {"app_code", appCode}, {"sms_code", ""}};
    // With a key of its own the account is checked against that key and the ticket's "app_code"
    // goes unused, so the key is printed in its place.
    if (account.contains("totp_secret"))
        say("authenticator key of " + key + " is " + account["totp_secret"].get<std::string>());
    else
        say("authenticator code for " + key + " is " + appCode + " (recovery codes: "
            + account.value("recovery_codes", SandboxJson::array()).dump() + ")");
    // No message goes out with the challenge, hence "sms_sent" is false; the client asks for one
    // through /auth/mfa/send-sms.
    return SandboxResponse::envelope({{"mfa_required", true},
                                      {"mfa_ticket", ticket},
                                      {"methods", challengeMethods(account)},
                                      {"sms_sent", false}});
}

namespace {
// Forwards without adding anything. A change to the sign-in rules belongs in
// sandboxSignInOrChallenge, which is outside the unnamed namespace and can be called from other
// files.
SandboxResponse signInOrChallenge(SandboxServer &server, const std::string &key, const SandboxJson &device)
{
    return sandboxSignInOrChallenge(server, key, device);
}

// Finds the record behind the request's bearer token, or null when there is no token or it is not
// known; callers answer null with 401. The pointer leads into the state itself and is good only
// while that entry stays in place.
const SandboxJson *tokenRecord(SandboxServer &server, const SandboxRequest &request)
{
    auto &access = auth(server)["access"];
    const std::string token = request.bearer().toStdString();
    // Tested before the lookup below, because operator[] would add an empty record for an unknown
    // token and so make it known.
    if (token.empty() || !access.contains(token))
        return nullptr;
    return &access[token];
}

// The message is given twice, once for the answer as a whole and once under the field, so that the
// client can show it beside the input concerned.
SandboxResponse invalid(const char *field, const char *message)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), QString::fromUtf8(message),
                                  {{field, {message}}});
}
} // namespace

// Fills in the sample accounts and then registers the routes. A code or a password leads to
// signInOrChallenge, which gives either tokens or a ticket; a ticket is redeemed at
// /auth/mfa/verify. /me and the device routes then work from the access token, and /auth/refresh
// swaps a refresh token for a new pair.
static void installAuthRoutes(SandboxServer &server)
{
    auto &a = server.state()["auth"];
    a["accounts"] = SandboxJson::object();
    // The key repeats the mobile number, which is how accountKey finds the account directly; its
    // e-mail is found by the search. With no "mfa_enabled" it gets its tokens in a single step.
    a["accounts"]["09120000001"] = {{"id", 1001},
                                    {"name", "مریم احمدی"},
                                    {"mobile", "09120000001"},
                                    {"email", "maryam@example.com"},
                                    {"password", kCustomerPassword},
                                    {"wallet_balance", 2500000},
                                    {"points", 120},
                                    {"national_code", "0012345679"},
                                    {"birth_date", "1992-05-14"},
                                    {"gender", "female"},
                                    {"newsletter", true},
                                    {"counts", {{"cart", 0}, {"wishlist", 3}, {"unread_notifications", 2}}}};
    // Has "mfa_enabled" but neither factor switch nor a "totp_secret", so its challenge offers all
    // three methods and its authenticator code is the one made for the ticket.
    a["accounts"]["09120000002"] = {{"id", 1002},
                                    {"name", "رضا نیک‌نام"},
                                    {"mobile", "09120000002"},
                                    {"email", "reza@example.com"},
                                    {"password", kSellerPassword},
                                    {"mfa_enabled", true},
                                    {"recovery_codes", {"KLV-7Q2M-4X9P", "KLV-3H8D-1R6T"}},
                                    {"seller",
                                     {{"id", 501},
                                      {"shop_name", "فروشگاه نیک‌نام"},
                                      {"slug", "nikname"},
                                      {"status", "approved"},
                                      {"role", "owner"},
                                      {"abilities", SandboxJson::array()},
                                      {"terms_required", false},
                                      {"kyc_verified", true},
                                      {"in_debt", false},
                                      {"on_vacation", false}}}};
    // These start as empty objects and not as null because erasing by key, as logout does, throws
    // on null.
    a["access"] = SandboxJson::object();
    a["refresh"] = SandboxJson::object();
    a["codes"] = SandboxJson::object();
    a["tickets"] = SandboxJson::object();
    // New accounts count up from 2000, clear of the ids 1001 and 1002 given above.
    a["next_account"] = 2000;
    a["next_device"] = 1;

    // Registering needs an identifier without an account and a reset needs one with an account. A
    // login takes either, since the verify route creates a missing account.
    server.route("POST", QStringLiteral("/auth/otp/send"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string identifier = body.is_object() ? body.value("identifier", "") : "";
        const std::string purpose = body.is_object() ? body.value("purpose", "login") : "login";
        if (!isMobile(identifier) && !isEmail(identifier))
            return invalid("identifier", "شماره موبایل یا ایمیل معتبر نیست.");
        const std::string key = accountKey(server, identifier);
        if (purpose == "register" && !key.empty())
            return invalid("identifier", "با این شماره قبلاً ثبت‌نام شده است؛ وارد شوید.");
        if (purpose == "reset" && key.empty())
            return invalid("identifier", "حسابی با این مشخصات پیدا نشد.");
        // Five digits here, in "code_length" below and in "otp_length" of the sample
        // configuration; the three must agree.
        const std::string code = newDigits(5);
        // Stored under the identifier as it was typed, one code at a time: asking again replaces
        // the earlier code, whatever its purpose.
        auth(server)["codes"][identifier] = {{"code", code}, {"purpose", purpose}};
        say("one-time code (" + purpose + ") for " + identifier + " is " + code);
        return SandboxResponse::envelope({{"resend_at", authIsoIn(60)},
                                          {"code_length", 5},
                                          {"channel", isEmail(identifier) ? "email" : "sms"},
                                          {"debug_code", code}});
    });

    server.route("POST", QStringLiteral("/auth/otp/verify"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        if (!body.is_object())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("درخواست نامعتبر است."));
        const std::string identifier = body.value("identifier", "");
        const std::string code = body.value("code", "");
        const std::string purpose = body.value("purpose", "login");
        auto &codes = auth(server)["codes"];
        // The purpose has to match as well, so a code sent for a login does not pass for a reset.
        // Both routes take a missing purpose as "login".
        if (!codes.contains(identifier) || codes[identifier]["code"] != code || codes[identifier]["purpose"] != purpose)
            return invalid("code", "کد واردشده درست نیست.");
        // A code is used up by its first success; a wrong one is refused above and leaves the
        // stored code in place.
        codes.erase(identifier);
        std::string key = accountKey(server, identifier);
        auto &accounts = auth(server)["accounts"];
        if (key.empty()) {
            // Signing in with a new number registers it.
            const int id = auth(server)["next_account"].get<int>();
            // The first account made this way gets 2000 and leaves 2001 for the next.
            auth(server)["next_account"] = id + 1;
            key = identifier;
            accounts[key] = {{"id", id}, {"name", body.value("name", "")}};
            // The new account has only the field its identifier belongs to; the other reads as ""
            // or null in the profile.
            accounts[key][isEmail(identifier) ? "email" : "mobile"] = identifier;
        }
        // Registration and reset share this step: a password sent along with a valid code becomes
        // the account's password.
        if (body.contains("password") && body["password"].is_string())
            accounts[key]["password"] = body["password"];
        if (purpose == "register" && body.contains("name") && body["name"].is_string())
            accounts[key]["name"] = body["name"];
        // The one-time code replaces the password, not the second factor: an account with
        // "mfa_enabled" still gets a challenge here.
        return signInOrChallenge(server, key, body.value("device", SandboxJson()));
    });

    server.route("POST", QStringLiteral("/auth/password"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string identifier = body.is_object() ? body.value("identifier", "") : "";
        const std::string password = body.is_object() ? body.value("password", "") : "";
        const std::string key = accountKey(server, identifier);
        // An account that has no password reads as "", so an empty one is refused before the
        // comparison. The test for an empty key comes first, since the lookup would otherwise
        // create an account under "". An unknown name and a wrong password get the same answer.
        if (key.empty() || password.empty() || auth(server)["accounts"][key].value("password", "") != password)
            return SandboxResponse::error(401, QStringLiteral("invalid_credentials"),
                                          QStringLiteral("نام کاربری یا رمز عبور درست نیست."));
        // The body is surely an object by now, as any other kind gives an empty password and was
        // refused above.
        return signInOrChallenge(server, key, body.value("device", SandboxJson()));
    });

    server.route("POST", QStringLiteral("/auth/mfa/send-sms"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string ticket = body.is_object() ? body.value("mfa_ticket", "") : "";
        auto &tickets = auth(server)["tickets"];
        if (!tickets.contains(ticket))
            return SandboxResponse::error(401, QStringLiteral("invalid_ticket"),
                                          QStringLiteral("مهلت ورود به پایان رسیده است؛ دوباره وارد شوید."));
        const std::string code = newDigits(5);
        // Asking again overwrites the code, so only the latest one passes.
        tickets[ticket]["sms_code"] = code;
        say("second-factor SMS code for " + tickets[ticket]["account"].get<std::string>() + " is " + code);
        return SandboxResponse::envelope({{"sent", true}});
    });

    server.route("POST", QStringLiteral("/auth/mfa/verify"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string ticket = body.is_object() ? body.value("mfa_ticket", "") : "";
        const std::string method = body.is_object() ? body.value("method", "app") : "app";
        const std::string code = body.is_object() ? body.value("code", "") : "";
        auto &tickets = auth(server)["tickets"];
        if (!tickets.contains(ticket))
            return SandboxResponse::error(401, QStringLiteral("invalid_ticket"),
                                          QStringLiteral("مهلت ورود به پایان رسیده است؛ دوباره وارد شوید."));
        // Copied out of the ticket, because the ticket is erased before signedIn needs the key.
        const std::string key = tickets[ticket]["account"];
        auto &account = auth(server)["accounts"][key];
        bool ok = false;
        // An account with a "totp_secret" is checked against its key's current code, any other
        // against the code made for this ticket. A method other than the three named here leaves
        // ok false and is refused.
        if (method == "app")
            ok = account.contains("totp_secret")
                     ? SandboxSecurity::totpMatches(QString::fromStdString(account["totp_secret"].get<std::string>()),
                                                    QString::fromStdString(code))
                     : code == tickets[ticket]["app_code"];
        else if (method == "sms")
            ok = !code.empty() && code == tickets[ticket]["sms_code"];
        else if (method == "recovery") {
            // Each recovery code works once and is removed when it matches. On an account without
            // codes the lookup gives null, over which the loop runs zero times.
            auto &codes = account["recovery_codes"];
            for (auto it = codes.begin(); it != codes.end(); ++it)
                if (*it == code) {
                    // Erasing invalidates the iterator, so the loop has to be left at once.
                    codes.erase(it);
                    ok = true;
                    break;
                }
        }
        // A wrong code leaves the ticket in place, so the client can try again without repeating
        // the first step.
        if (!ok)
            return invalid("code", "کد تأیید درست نیست.");
        tickets.erase(ticket);
        // The true flag goes into both token records and from there into every later refresh.
        return signedIn(server, key, true, body.value("device", SandboxJson()));
    });

    server.route("POST", QStringLiteral("/auth/refresh"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string refresh = body.is_object() ? body.value("refresh_token", "") : "";
        auto &a = auth(server);
        if (refresh.empty() || !a["refresh"].contains(refresh))
            return SandboxResponse::error(401, QStringLiteral("invalid_token"), QStringLiteral("نشست نامعتبر است."));
        // A copy, not a reference: the stored record is erased on the next line and is still
        // needed for the new pair.
        const SandboxJson record = a["refresh"][refresh];
        // A refresh token is good for one exchange; the client has to keep the new one from the
        // answer.
        a["refresh"].erase(refresh);
        const std::string access = newToken("zat_").toStdString();
        const std::string renewed = newToken("zrt_").toStdString();
        // The record is handed on unchanged, so a session that passed its second factor still
        // counts as having done so.
        a["access"][access] = record;
        a["refresh"][renewed] = record;
        return SandboxResponse::envelope({{"access_token", access},
                                          {"refresh_token", renewed},
                                          {"access_expires_at", authIsoIn(3600)},
                                          {"refresh_expires_at", authIsoIn(30 * 86400)},
                                          {"mfa_passed", recordMfaPassed(record)}});
    });

    server.route("GET", QStringLiteral("/me"), [&server](const SandboxRequest &request) {
        const SandboxJson *record = tokenRecord(server, request);
        if (!record)
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        const std::string key = recordAccount(*record);
        auto &accounts = auth(server)["accounts"];
        // Checked before the lookup, as operator[] would create a blank account for a key that is
        // gone.
        if (!accounts.contains(key))
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        return SandboxResponse::envelope(profileOf(accounts[key], recordMfaPassed(*record)));
    });

    server.route("POST", QStringLiteral("/auth/logout"), [&server](const SandboxRequest &request) {
        // Erasing a token that is unknown or absent does nothing, so a second logout is answered
        // with ok as well.
        auth(server)["access"].erase(request.bearer().toStdString());
        return SandboxResponse::envelope({{"ok", true}});
    });

    server.route("GET", QStringLiteral("/devices"), [&server](const SandboxRequest &request) {
        const SandboxJson *record = tokenRecord(server, request);
        if (!record)
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        const std::string key = recordAccount(*record);
        const std::string deviceId = request.header("x-device-id").toStdString();
        SandboxJson list = SandboxJson::array();
        if (!auth(server)["accounts"].contains(key))
            return SandboxResponse::envelope(list);
        // Each entry is taken by value, so marking it and dropping a field below leave the stored
        // list as it was.
        for (auto d : auth(server)["accounts"][key].value("devices", SandboxJson::array())) {
            // Compares the header with the id saved at sign-in, and must do so before that id is
            // dropped from the answer.
            d["current"] = d.value("device_id", "") == deviceId;
            d.erase("device_id");
            list.push_back(d);
        }
        return SandboxResponse::envelope(list);
    });

    server.route("DELETE", QStringLiteral("/devices/{id}"), [&server](const SandboxRequest &request) {
        const SandboxJson *record = tokenRecord(server, request);
        if (!record)
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        const std::string key = recordAccount(*record);
        if (!auth(server)["accounts"].contains(key))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دستگاه پیدا نشد."));
        auto &devices = auth(server)["accounts"][key]["devices"];
        // "devices" is null for an account that has recorded none, and the request then falls
        // through to the 404. Ids are compared as text, so "7" finds device 7, while "07" or a
        // word simply finds nothing.
        if (devices.is_array())
            for (auto it = devices.begin(); it != devices.end(); ++it)
                if (std::to_string((*it)["id"].get<int>()) == request.param(0).toStdString()) {
                    // Returns right after erasing, because the loop's iterator is no longer valid.
                    devices.erase(it);
                    return SandboxResponse::envelope({{"ok", true}});
                }
        // Only the caller's own list is searched, so the number of another account's device ends
        // here too.
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دستگاه پیدا نشد."));
    });
}
SANDBOX_ROUTES(installAuthRoutes)

// Printed by the standalone server so that the sample accounts can be used.
void sandboxAuthBanner()
{
    // The std::string around the literal is needed: two character arrays cannot be joined with +.
    say(std::string("customer 09120000001 (maryam@example.com) signs in by code or with the password ")
        + kCustomerPassword);
    // This line and those after it quote the seller constant, so the printed text follows a change
    // to it.
    say(std::string("seller 09120000002 signs in with the password ") + kSellerPassword
        + " and a second factor whose code is printed here");
    say(std::string("09120000011, a colleague in 09120000002's shop who sees that shop, signs in with the password ")
        + kSellerPassword);
    say(std::string("09120000012, a colleague in 09120000002's shop who may handle its orders alone, signs in with "
                    "the password ")
        + kSellerPassword);
    say(std::string("seller 09120000003, whose shop request is still under review, signs in with the password ")
        + kSellerPassword);
    say(std::string("seller 09120000004, whose shop opened today and has sold nothing yet, signs in with the password ")
        + kSellerPassword);
}
