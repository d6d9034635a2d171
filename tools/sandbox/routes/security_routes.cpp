// Two-step sign-in of the signed-in account under "/mfa" and team invitations under
// "/invitations/{member}/{token}", on the account records of the sign-in routes: a
// factor switched on here is asked at the next sign-in.
//
// Hooks for tests, under state()["security"]:
//   "qr_form": how a set-up carries its QR: "svg" (markup, the default), "base64" and
//              "percent" (data URIs of the markup), "blank" (markup without a dark
//              module), "broken" (markup that draws nothing), "none" (no "qr_svg");
//   "no_link": a set-up without "otpauth_url";
//   "link": the "otpauth_url" a set-up gives in place of its own (the QR keeps the real one);
//   "no_status": change answers without their "status" object;
//   "sms_code_length": the "code_length" an SMS answer gives (the code keeps 5 digits);
//   "invitations": the invitations by member id: {token, owner (the shop owner's
//              mobile), role, role_label, abilities [{key, label}], mobile, name,
//              expires_at, valid, message}.
// Every SMS answer carries "resend_at" a minute ahead, "code_length" and "debug_code".
// The seeded invitations: 21 "welcome-guest" for a number without an account (a name
// and a password are needed), 22 "lapsed" (no longer valid), 23 "for-maryam" (the
// customer 09120000001), 24 "two-step" for 09120000024, whose account has the
// authenticator on (key "JBFHX9CSUMMI2IFV"), and 11 "team-invite-11" for the team's
// invited colleague 09120000013.
#include "../sandbox_server.h"
#include "../security/sandbox_security.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>
#include <cstdio>

namespace {
// The "totp_secret" of the account seeded below. It is fixed, so a test can work out the current
// authenticator code for itself.
const char kTwoStepSecret[] = "JBFHX9CSUMMI2IFV";

// Flushes after each line: output to a pipe is buffered in blocks, and a test waiting for a code
// would otherwise not see it in time.
void securitySay(const std::string &line)
{
    std::printf("sandbox: %s\n", line.c_str());
    std::fflush(stdout);
}

// The time is in UTC, so the text does not depend on the time zone of the machine. A call with 60
// gives the moment one minute ahead.
std::string securityIsoIn(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

std::string securityDigits(int count)
{
    std::string out;
    // The upper bound is exclusive: the first digit is 1 to 9, the others 0 to 9. Five digits
    // therefore run from 10000 to 99999, and a code keeps its length even when it is handled as a
    // number.
    for (int i = 0; i < count; ++i)
        out += char('0' + QRandomGenerator::global()->bounded(i == 0 ? 1 : 0, 10));
    return out;
}

// Returns the live object, created on first use, so a hook that a test changes applies from the
// next request on.
SandboxJson &securityHooks(SandboxServer &server)
{
    return server.state()["security"];
}

// The invitation code looks accounts up by mobile number, so an account's key here has to be its
// mobile.
SandboxJson &securityAccounts(SandboxServer &server)
{
    return server.state()["auth"]["accounts"];
}

// The key of the signed-in account, or "".
std::string secSignedInKey(SandboxServer &server, const SandboxRequest &request)
{
    // An access record is either the account's key as plain text or an object with the key under
    // "account"; both forms are accepted.
    auto &access = server.state()["auth"]["access"];
    const std::string token = request.bearer().toStdString();
    // Tests with contains() before indexing, since [] on a JSON object would add an empty record
    // for an unknown token.
    if (token.empty() || !access.contains(token))
        return {};
    const SandboxJson &record = access[token];
    const std::string key = record.is_string() ? record.get<std::string>() : record.value("account", "");
    // A token whose account is gone counts as signed out.
    return securityAccounts(server).contains(key) ? key : std::string();
}

// The sign-in of the request counts its second step as passed (a factor was just
// proven on it).
void secMarkPassed(SandboxServer &server, const SandboxRequest &request)
{
    auto &access = server.state()["auth"]["access"];
    const std::string token = request.bearer().toStdString();
    // A record in the plain text form has no room for the flag and is left as it is.
    if (access.contains(token) && access[token].is_object())
        access[token]["mfa_passed"] = true;
}

SandboxResponse secUnauthenticated()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
}

// The same message is given twice: as the general one and, in a list, under the field it belongs
// to.
SandboxResponse secInvalidField(const char *field, const char *message)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), QString::fromUtf8(message),
                                  {{field, {message}}});
}

// "0912***0002".
std::string secMaskedMobile(const std::string &mobile)
{
    // Below 8 characters the first four and the last four would overlap, so a short number is
    // returned unchanged and an empty one stays empty.
    if (mobile.size() < 8)
        return mobile;
    return mobile.substr(0, 4) + "***" + mobile.substr(mobile.size() - 4);
}

// An account that has "mfa_enabled" alone (the sample seller) has both factors on.
bool secLegacyFactors(const SandboxJson &account)
{
    // The presence of either flag ends this reading, even when its value is false.
    return account.value("mfa_enabled", false) && !account.contains("mfa_app") && !account.contains("mfa_sms");
}

bool secAppOn(const SandboxJson &account)
{
    // A flag of its own wins over "mfa_enabled". With "mfa_enabled" alone both factors read as on;
    // with "mfa_enabled" and "mfa_app" the SMS factor reads as off, as for the account seeded
    // below.
    return account.contains("mfa_app") ? account.value("mfa_app", false) : secLegacyFactors(account);
}

bool secSmsOn(const SandboxJson &account)
{
    return account.contains("mfa_sms") ? account.value("mfa_sms", false) : secLegacyFactors(account);
}

// Both factors as flags of their own, before one of them changes.
SandboxJson &secFactorsOf(SandboxJson &account)
{
    // Both values are read before either is written. Writing "mfa_app" first would end the reading
    // of "mfa_enabled" as both factors, and the SMS factor would silently turn off.
    const bool app = secAppOn(account);
    const bool sms = secSmsOn(account);
    account["mfa_app"] = app;
    account["mfa_sms"] = sms;
    return account;
}

SandboxJson secStatusOf(const SandboxJson &account)
{
    const std::string mobile = account.value("mobile", "");
    const bool app = secAppOn(account);
    const bool sms = secSmsOn(account);
    // "mfa_enabled" is worked out from the two factors instead of being read from the account.
    // Recovery codes count as 0 while the authenticator is off, and SMS is available only with a
    // mobile that is not marked unverified.
    SandboxJson status = {{"app_enabled", app},
                          {"sms_enabled", sms},
                          {"sms_available", !mobile.empty() && !account.value("mobile_unverified", false)},
                          {"recovery_codes_left", app ? int(account.value("recovery_codes", SandboxJson::array()).size()) : 0},
                          {"mobile_masked", mobile.empty() ? SandboxJson(nullptr) : SandboxJson(secMaskedMobile(mobile))},
                          {"mfa_enabled", app || sms}};
    return status;
}

// Has to follow each change of a factor, because "mfa_enabled" is stored as a value derived from
// the two. The callers have gone through secFactorsOf before, so both flags exist and this is a
// plain "either one".
void secSettleFlags(SandboxJson &account)
{
    account["mfa_enabled"] = secAppOn(account) || secSmsOn(account);
}

// The answer of a change: its own fields and the status (left out under "no_status").
SandboxResponse secChanged(SandboxServer &server, const SandboxJson &account, SandboxJson data = SandboxJson::object())
{
    // The data came by value, so the status is added to this answer's own copy and not to the
    // account.
    if (!securityHooks(server).value("no_status", false))
        data["status"] = secStatusOf(account);
    return SandboxResponse::envelope(data);
}

SandboxJson secNewRecoveryCodes()
{
    SandboxJson codes = SandboxJson::array();
    const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    for (int i = 0; i < 8; ++i) {
        std::string code;
        for (int k = 0; k < 4; ++k)
            code += letters[QRandomGenerator::global()->bounded(24)];
        // Gives codes of the form "QRST-4821": four letters, a dash and four digits, the first of
        // which is not 0.
        codes.push_back(code + "-" + securityDigits(4));
    }
    return codes;
}

// A code (the authenticator's or an unused recovery code, which is spent) or the
// account's password; an empty body is refused.
SandboxResponse *secCheckCodeOrPassword(SandboxJson &account, const SandboxJson &body, SandboxResponse &refusal)
{
    // Returns null when the proof is accepted, and otherwise the address of the caller's own
    // refusal, already filled in. So a true result means "stop and return the refusal".
    const std::string code = body.is_object() ? body.value("code", "") : "";
    const std::string password = body.is_object() ? body.value("password", "") : "";
    if (code.empty() && password.empty()) {
        refusal = secInvalidField("code", "کد یا رمز عبور را وارد کنید.");
        return &refusal;
    }
    // A password decides alone: when both are sent and the password is wrong, the code is not
    // tried. An account without a password cannot match, since the one sent is not empty here.
    if (!password.empty()) {
        if (account.value("password", "") == password)
            return nullptr;
        refusal = secInvalidField("password", "رمز عبور درست نیست.");
        return &refusal;
    }
    // An account without an authenticator key skips this check and can still match one of its
    // recovery codes.
    if (account.contains("totp_secret")
        && SandboxSecurity::totpMatches(QString::fromStdString(account["totp_secret"].get<std::string>()),
                                        QString::fromStdString(code)))
        return nullptr;
    // Indexing adds a null when the account has no list, hence the is_array() check before the
    // search.
    auto &codes = account["recovery_codes"];
    if (codes.is_array())
        for (auto it = codes.begin(); it != codes.end(); ++it)
            if (*it == code) {
                // A recovery code works once. The iterator is invalid after the erase, so the
                // function returns at once.
                codes.erase(it);
                return nullptr;
            }
    refusal = secInvalidField("code", "کد واردشده درست نیست.");
    return &refusal;
}

// Serves both accounts and invitations: the code is kept in whichever record is passed, and "who"
// appears in the console line alone. No message leaves the server; the code is printed and
// returned as "debug_code".
SandboxResponse secSmsSent(SandboxServer &server, SandboxJson &record, const std::string &mobile, const std::string &who)
{
    const std::string code = securityDigits(5);
    // Overwrites an earlier code, so only the latest one sent is accepted.
    record["sms_code"] = code;
    securitySay("security code for " + who + " is " + code);
    // Taken as raw JSON, so a test can also supply a value that is not a number.
    SandboxJson length = securityHooks(server).value("sms_code_length", SandboxJson(5));
    return SandboxResponse::envelope({{"mobile_masked", secMaskedMobile(mobile)},
                                      {"resend_at", securityIsoIn(60)},
                                      {"code_length", length},
                                      {"debug_code", code}});
}

bool secSmsCodeMatches(const SandboxJson &record, const SandboxJson &body)
{
    const std::string code = body.is_object() ? body.value("code", "") : "";
    // The check for an empty code is needed: a record to which no code was sent reads as an empty
    // text and would equal an empty input.
    return !code.empty() && record.value("sms_code", "") == code;
}

// ------------------------------------------------------------------ invitations

SandboxJson secInvitationOf(SandboxServer &server, const std::string &member, const std::string &token)
{
    // Returns a copy, so a change meant to last has to be made on the record under the hooks. An
    // unknown member and a wrong token both give null, and the caller answers them alike.
    auto &all = securityHooks(server)["invitations"];
    if (all.contains(member) && all[member].value("token", "") == token)
        return all[member];
    return nullptr;
}

std::string secShopNameOf(SandboxServer &server, const SandboxJson &invitation)
{
    // The shop's name is read from the owner's account at each call instead of being kept in the
    // invitation; it is empty when the owner has no shop.
    const std::string owner = invitation.value("owner", "");
    if (securityAccounts(server).contains(owner) && securityAccounts(server)[owner].contains("seller"))
        return securityAccounts(server)[owner]["seller"].value("shop_name", "");
    return {};
}

SandboxJson secLookupOf(SandboxServer &server, const SandboxJson &invitation, const std::string &signedIn)
{
    const std::string mobile = invitation.value("mobile", "");
    const bool known = securityAccounts(server).contains(mobile);
    // An empty object stands in for an unknown account, so that the value() calls below find
    // something to read from.
    const SandboxJson account = known ? securityAccounts(server)[mobile] : SandboxJson::object();
    SandboxJson data = {{"valid", invitation.value("valid", true)},
                        {"shop", {{"shop_name", secShopNameOf(server, invitation)}}},
                        {"role", invitation.value("role", "")}};
    // The message and the role label are left out when the invitation has none, whereas "name" and
    // "expires_at" are then sent as null.
    if (invitation.contains("message"))
        data["message"] = invitation["message"];
    if (invitation.contains("role_label"))
        data["role_label"] = invitation["role_label"];
    data["abilities"] = invitation.value("abilities", SandboxJson::array());
    data["mobile_masked"] = secMaskedMobile(mobile);
    data["name"] = invitation.value("name", SandboxJson());
    // Needed for a number without an account and also for an account that lacks the field. An
    // unknown mobile gives true for both name and password; an account with both gives false
    // twice.
    data["needs_name"] = !known || account.value("name", "").empty();
    data["needs_password"] = !known || account.value("password", "").empty();
    data["expires_at"] = invitation.value("expires_at", SandboxJson());
    // Left out for a visitor who is not signed in, so a missing key differs from a mismatch.
    if (!signedIn.empty())
        data["signed_in_matches"] = signedIn == mobile;
    return data;
}

SandboxJson secSeededInvitation(const char *token, const char *mobile, const char *role, const char *roleLabel,
                             SandboxJson abilities, const char *name = nullptr)
{
    // The expiry is set three days ahead of the server's start. Whether an invitation can be used
    // is decided by "valid", which the send and accept routes check.
    SandboxJson i = {{"token", token},
                     {"owner", "09120000002"},
                     {"role", role},
                     {"abilities", std::move(abilities)},
                     {"mobile", mobile},
                     {"expires_at", securityIsoIn(3 * 86400)},
                     {"valid", true}};
    // A null label or name leaves its key out, which is how secLookupOf recognises that there is
    // none.
    if (roleLabel)
        i["role_label"] = roleLabel;
    if (name)
        i["name"] = name;
    return i;
}

SandboxJson secAbility(const char *key, const char *label)
{
    return {{"key", key}, {"label", label}};
}

// Makes the account a member of the invitation's shop.
void secJoinShop(SandboxServer &server, const std::string &key, const SandboxJson &invitation)
{
    const std::string owner = invitation.value("owner", "");
    // A copy of the owner's seller record, so that the member's role and abilities do not change
    // those of the owner.
    SandboxJson seller = securityAccounts(server)[owner]["seller"];
    seller["role"] = invitation.value("role", "");
    // The invitation holds abilities as key and label pairs, while the seller record takes the
    // keys alone.
    SandboxJson keys = SandboxJson::array();
    for (const auto &a : invitation.value("abilities", SandboxJson::array()))
        keys.push_back(a.value("key", ""));
    seller["abilities"] = keys;
    // Replaces any seller record the account had before. The entry in the next line ties the
    // member to the owner's shop by the owner's key.
    securityAccounts(server)[key]["seller"] = seller;
    server.state()["seller"]["shops"][key] = {{"member_of", owner}};
}
} // namespace

static void installSecurityRoutes(SandboxServer &server)
{
    auto &h = securityHooks(server);
    h["qr_form"] = "svg";
    // An account with the authenticator on, invited to the sample shop.
    securityAccounts(server)["09120000024"] = {{"id", 1024},
                                       {"name", "کاوه مرادی"},
                                       {"mobile", "09120000024"},
                                       {"password", "kaveh-1234"},
                                       {"mfa_app", true},
                                       {"mfa_enabled", true},
                                       {"totp_secret", kTwoStepSecret},
                                       {"recovery_codes", {"KAVE-1111", "KAVE-2222"}}};
    const SandboxJson orders = {secAbility("orders", "سفارش‌ها"), secAbility("returns", "مرجوعی‌ها")};
    // The keys are texts, as the member id from the path is compared as text.
    SandboxJson &invitations = h["invitations"];
    invitations["21"] = secSeededInvitation("welcome-guest", "09120000031", "orders", "مسئول سفارش‌ها", orders,
                                         "سارا کاظمی");
    invitations["22"] = secSeededInvitation("lapsed", "09120000032", "orders", "مسئول سفارش‌ها", orders);
    // The lookup still answers for this one, with the message, while sending a code and accepting
    // are refused.
    invitations["22"]["valid"] = false;
    invitations["22"]["message"] = "مهلت این دعوت به پایان رسیده است.";
    // No role label here, so the lookup's answer comes without "role_label".
    invitations["23"] = secSeededInvitation("for-maryam", "09120000001", "support", nullptr,
                                         {secAbility("tickets", "تیکت‌ها")});
    invitations["24"] = secSeededInvitation("two-step", "09120000024", "products", "مدیر محصولات",
                                         {secAbility("products", "محصولات"), secAbility("inventory", "موجودی انبار")});
    invitations["11"] = secSeededInvitation("team-invite-11", "09120000013", "support", "پشتیبانی",
                                         {secAbility("tickets", "تیکت‌ها"), secAbility("disputes", "اختلاف‌ها"),
                                          secAbility("questions", "پرسش‌ها")});

    server.route("GET", QStringLiteral("/mfa"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        return SandboxResponse::envelope(secStatusOf(securityAccounts(server)[key]));
    });

    server.route("POST", QStringLiteral("/mfa/app/setup"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        auto &account = securityAccounts(server)[key];
        const QString secret = SandboxSecurity::newSecret();
        // The new key waits here until a code proves it. An authenticator already in use goes on
        // working through "totp_secret", and another set-up replaces the waiting key.
        account["pending_secret"] = secret.toStdString();
        const QString label = QString::fromStdString(account.value("mobile", key));
        const QString link = QStringLiteral("otpauth://totp/Kelvaro:") + label + QStringLiteral("?secret=") + secret
                             + QStringLiteral("&issuer=Kelvaro");
        securitySay("authenticator set-up key for " + key + " is " + secret.toStdString());
        SandboxJson data = {{"secret", secret.toStdString()}};
        // The "link" hook wins over "no_link" when both are set.
        if (securityHooks(server).contains("link"))
            data["otpauth_url"] = securityHooks(server)["link"];
        else if (!securityHooks(server).value("no_link", false))
            data["otpauth_url"] = link.toStdString();
        const std::string form = securityHooks(server).value("qr_form", "svg");
        // Drawn from the real link even when a hook has replaced "otpauth_url", so the picture
        // always matches the waiting key.
        const QString markup = SandboxSecurity::qrSvg(link);
        // A form that matches none of the branches, "none" among them, leaves "qr_svg" out of the
        // answer.
        if (form == "svg")
            data["qr_svg"] = markup.toStdString();
        else if (form == "base64")
            data["qr_svg"] = ("data:image/svg+xml;base64," + markup.toUtf8().toBase64()).toStdString();
        else if (form == "percent")
            data["qr_svg"] = ("data:image/svg+xml;charset=utf-8," + QUrl::toPercentEncoding(markup)).toStdString();
        else if (form == "blank")
            data["qr_svg"] = SandboxSecurity::blankSvg().toStdString();
        else if (form == "broken")
            data["qr_svg"] = "<svg this is not markup";
        return SandboxResponse::envelope(data);
    });

    server.route("POST", QStringLiteral("/mfa/app/confirm"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        // Turns "mfa_enabled" alone into two flags first, so that changing the authenticator
        // leaves the SMS factor as it was.
        auto &account = secFactorsOf(securityAccounts(server)[key]);
        const SandboxJson body = request.json();
        const std::string code = body.is_object() ? body.value("code", "") : "";
        const std::string secret = account.value("pending_secret", "");
        // Without a set-up there is nothing to compare the code with, so the answer asks to start
        // again.
        if (secret.empty())
            return secInvalidField("code", "ابتدا فعال‌سازی را از نو شروع کنید.");
        if (!SandboxSecurity::totpMatches(QString::fromStdString(secret), QString::fromStdString(code)))
            return secInvalidField("code", "کد واردشده درست نیست.");
        // From here the waiting key becomes the one in use. Removing it means that a repeated
        // confirmation needs a new set-up. A wrong code above leaves it in place, so the user can
        // try again.
        account.erase("pending_secret");
        account["totp_secret"] = secret;
        account["mfa_app"] = true;
        // Replaces earlier recovery codes. They are part of this answer because the status gives
        // only their number.
        account["recovery_codes"] = secNewRecoveryCodes();
        secSettleFlags(account);
        secMarkPassed(server, request);
        return secChanged(server, account, {{"recovery_codes", account["recovery_codes"]}});
    });

    server.route("POST", QStringLiteral("/mfa/app/disable"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        auto &account = secFactorsOf(securityAccounts(server)[key]);
        SandboxResponse refusal;
        // The refusal is filled in by the check and returned as it is; nothing about the factors
        // has been switched off at that point.
        if (secCheckCodeOrPassword(account, request.json(), refusal))
            return refusal;
        account["mfa_app"] = false;
        // Without the key and the recovery codes, the old authenticator and the old codes no
        // longer prove anything in secCheckCodeOrPassword.
        account.erase("totp_secret");
        account["recovery_codes"] = SandboxJson::array();
        // With SMS still on, "mfa_enabled" stays true after the authenticator is gone.
        secSettleFlags(account);
        return secChanged(server, account);
    });

    server.route("POST", QStringLiteral("/mfa/recovery-codes/regenerate"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        auto &account = securityAccounts(server)[key];
        SandboxResponse refusal;
        if (secCheckCodeOrPassword(account, request.json(), refusal))
            return refusal;
        // The "regenerate_empty" hook makes the answer carry an empty list. Either way the former
        // codes are replaced as a whole, the unspent ones too.
        account["recovery_codes"] = securityHooks(server).value("regenerate_empty", false) ? SandboxJson::array()
                                                                                    : secNewRecoveryCodes();
        return SandboxResponse::envelope({{"recovery_codes", account["recovery_codes"]}});
    });

    server.route("POST", QStringLiteral("/mfa/sms/send"), [&server](const SandboxRequest &request) {
        const std::string key = secSignedInKey(server, request);
        if (key.empty())
            return secUnauthenticated();
        auto &account = securityAccounts(server)[key];
        // Asks the same status that GET "/mfa" reports, so the refusal and the "sms_available"
        // shown to the user cannot disagree.
        if (!secStatusOf(account).value("sms_available", false))
            return SandboxResponse::error(422, QStringLiteral("mobile_required"),
                                          QStringLiteral("ابتدا شماره موبایل حساب را ثبت و تأیید کنید."));
        return secSmsSent(server, account, account.value("mobile", ""), key);
    });

    // One handler serves both routes. The flag is captured by value because the loop variable is
    // gone by the time a request arrives.
    for (const bool enable : {true, false}) {
        const QString path = enable ? QStringLiteral("/mfa/sms/enable") : QStringLiteral("/mfa/sms/disable");
        server.route("POST", path, [&server, enable](const SandboxRequest &request) {
            const std::string key = secSignedInKey(server, request);
            if (key.empty())
                return secUnauthenticated();
            auto &account = secFactorsOf(securityAccounts(server)[key]);
            // Switching off needs a code sent by "/mfa/sms/send" just as switching on does; a
            // password is not accepted here.
            if (!secSmsCodeMatches(account, request.json()))
                return secInvalidField("code", "کد واردشده درست نیست.");
            // The code is spent on success. After a wrong entry it stays, so the right one can
            // still be given.
            account.erase("sms_code");
            account["mfa_sms"] = enable;
            secSettleFlags(account);
            // Switching the factor on has just proven the phone on this sign-in, so it is not
            // asked again for it; switching off leaves the mark untouched.
            if (enable)
                secMarkPassed(server, request);
            return secChanged(server, account);
        });
    }

    server.route("GET", QStringLiteral("/invitations/{member}/{token}"), [&server](const SandboxRequest &request) {
        const SandboxJson invitation =
            secInvitationOf(server, request.param(0).toStdString(), request.param(1).toStdString());
        if (invitation.is_null())
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دعوت پیدا نشد."));
        // Works without signing in: the key is then empty, and the lookup leaves out
        // "signed_in_matches".
        return SandboxResponse::envelope(secLookupOf(server, invitation, secSignedInKey(server, request)));
    });

    server.route("POST", QStringLiteral("/invitations/{member}/{token}/send-code"), [&server](const SandboxRequest &request) {
        const std::string member = request.param(0).toStdString();
        const SandboxJson invitation = secInvitationOf(server, member, request.param(1).toStdString());
        if (invitation.is_null())
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دعوت پیدا نشد."));
        if (!invitation.value("valid", true))
            return SandboxResponse::error(422, QStringLiteral("invitation_invalid"),
                                          QStringLiteral("این دعوت معتبر نیست."));
        // Passes the stored invitation, not the local copy, or the code would be lost with this
        // request. It is kept on the invitation because the invited number may not have an account
        // yet.
        return secSmsSent(server, securityHooks(server)["invitations"][member], invitation.value("mobile", ""),
                       "invitation " + member);
    });

    server.route("POST", QStringLiteral("/invitations/{member}/{token}/accept"), [&server](const SandboxRequest &request) {
        const std::string member = request.param(0).toStdString();
        const SandboxJson invitation = secInvitationOf(server, member, request.param(1).toStdString());
        if (invitation.is_null())
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("دعوت پیدا نشد."));
        if (!invitation.value("valid", true))
            return SandboxResponse::error(422, QStringLiteral("invitation_invalid"),
                                          QStringLiteral("این دعوت معتبر نیست."));
        const SandboxJson body = request.json();
        // The code is not spent here. If a later check refuses the request, for example for a
        // missing name, the same code can be sent again with the corrected form.
        if (!secSmsCodeMatches(invitation, body))
            return secInvalidField("code", "کد واردشده درست نیست.");
        const std::string mobile = invitation.value("mobile", "");
        const std::string signedIn = secSignedInKey(server, request);
        // A signed-in visitor must be the invited number itself; a visitor who is not signed in
        // goes on with the code as proof.
        if (!signedIn.empty() && signedIn != mobile)
            return SandboxResponse::error(403, QStringLiteral("other_account"),
                                          QStringLiteral("این دعوت برای شمارهٔ دیگری است."));
        // Uses the lookup's own answer, so the fields demanded here are the ones the invitation
        // page was told to ask for. All refusals come before the first change to the accounts.
        const SandboxJson lookup = secLookupOf(server, invitation, signedIn);
        const std::string name = body.is_object() ? body.value("name", "") : "";
        const std::string password = body.is_object() ? body.value("password", "") : "";
        if (signedIn.empty() && lookup.value("needs_name", false) && name.empty())
            return secInvalidField("name", "نام و نام خانوادگی را وارد کنید.");
        if (signedIn.empty() && lookup.value("needs_password", false) && password.size() < 8)
            return secInvalidField("password", "رمز عبور باید دست‌کم ۸ نویسه باشد.");
        auto &all = securityAccounts(server);
        if (!all.contains(mobile)) {
            // Takes the next free id and moves the counter on: with 1030 stored, the new account
            // gets 1030 and the counter becomes 1031.
            const int id = server.state()["auth"]["next_account"].get<int>();
            server.state()["auth"]["next_account"] = id + 1;
            all[mobile] = {{"id", id}, {"mobile", mobile}};
        }
        if (!name.empty())
            all[mobile]["name"] = name;
        if (!password.empty())
            all[mobile]["password"] = password;
        secJoinShop(server, mobile, invitation);
        // An accepted invitation is gone, along with its code, so its link then gives 404. The
        // local copy remains and still yields the shop's name below.
        securityHooks(server)["invitations"].erase(member);
        const SandboxJson shop = {{"shop", {{"shop_name", secShopNameOf(server, invitation)}}}};
        if (!signedIn.empty())
            return SandboxResponse::envelope({{"accepted", true}, {"invitation", shop}});
        // The visitor was not signed in, so accepting continues into the sign-in. The body is
        // known to be an object, as it supplied a matching code.
        SandboxResponse answer = sandboxSignInOrChallenge(server, mobile, body.value("device", SandboxJson()));
        // Parsing with exceptions off gives a discarded value for a body that is not JSON. This
        // fails the is_object() test, and the sign-in answer is then returned unchanged.
        SandboxJson data = SandboxJson::parse(answer.body.constData(), answer.body.constData() + answer.body.size(),
                                              nullptr, false);
        if (data.is_object() && data["data"].is_object()) {
            // The shop is added beside the sign-in's own fields, so the client receives both in
            // one answer.
            data["data"]["invitation"] = shop;
            return SandboxResponse::envelope(data["data"]);
        }
        return answer;
    });
}
SANDBOX_ROUTES(installSecurityRoutes)
