// The sample shop's settings, one store for both settings pages: the notification
// switches and vacation of the workspace page ("notify", "notify_labels"), and the
// whole settings of the shop settings page (identity with logo and banner, contact,
// legal identity, public display switches, bank account, notifications as a list,
// vacation, preparation days, the locks of an approved shop, its open change request
// and the web panel's address). Read by every member of the shop (bank data only by
// the owner or a member with the "bank" ability), changed only by the owner or a
// member with the "settings" ability (else 403 "ability_missing"). The workspace page
// saves whole switch maps; the shop settings page saves one section at a time with
// field errors (a taken slug, a bad postal code, a bad IBAN). A saved vacation is also
// the "on_vacation" flag of every membership of the shop, which the session reads.
//
// Change requests for locked identity and bank data: pages of ten, newest first, a
// multipart create (one open request at a time) and the owner's cancel.
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <map>

namespace {
// The account key of the request's bearer token, or "".
std::string settingsAccountOf(SandboxServer &server, const SandboxRequest &request)
{
    auto &access = server.state()["auth"]["access"];
    const std::string token = request.bearer().toStdString();
    // Testing for the token first matters: indexing a missing key in a writable JSON object would
    // add it to the stored tokens.
    if (token.empty() || !access.contains(token))
        return {};
    const SandboxJson &record = access[token];
    // A token's record comes in two shapes, the account key as plain text or an object holding it
    // under "account". Other shapes count as not signed in.
    if (record.is_string())
        return record.get<std::string>();
    return record.is_object() ? record.value("account", "") : std::string();
}

// The account of the shop's owner for an account (itself for an owner); "" for an
// account without a shop.
std::string shopOwnerOf(SandboxServer &server, const std::string &key)
{
    const auto &shops = server.state()["seller"]["shops"];
    if (key.empty() || !shops.contains(key))
        return {};
    // Follows "member_of" one step: a colleague's entry names the owner directly, and an entry
    // without it is the owner's own.
    return shops[key].contains("member_of") ? shops[key]["member_of"].get<std::string>() : key;
}

// The account of the shop's owner for the request's account, or "" with the refusal
// to send.
std::string ownerOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string key = settingsAccountOf(server, request);
    // The two refusals differ: 401 when no account stands behind the token, 403 when the account
    // is known but has no shop. Callers test for the empty string and send whichever was set.
    if (key.empty()) {
        refusal = SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        return {};
    }
    const auto &shops = server.state()["seller"]["shops"];
    if (!shops.contains(key)) {
        refusal = SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
        return {};
    }
    return shops[key].contains("member_of") ? shops[key]["member_of"].get<std::string>() : key;
}

// Pass the signed-in account here, not the key from ownerOf: the owner's key would grant the right
// to each colleague. The owner role passes without a listed ability, and an account without a
// seller record is refused.
bool maySave(SandboxServer &server, const std::string &account)
{
    const SandboxJson &seller = server.state()["auth"]["accounts"][account]["seller"];
    if (!seller.is_object())
        return false;
    if (seller.value("role", "") == "owner")
        return true;
    for (const auto &ability : seller.value("abilities", SandboxJson::array()))
        if (ability == "settings")
            return true;
    return false;
}

// The shape the rest of the code relies on. "notify" and "notify_labels" share their keys,
// "display" is a list searched by "key", "locked_fields" is checked when the legal section is
// saved, and the bank section is held by its own "editable" flag.
SandboxJson sampleSettings()
{
    return {{"notify",
             {{"notify_orders_email", true}, {"notify_orders_sms", true}, {"notify_orders_push", true},
              {"notify_questions", true}, {"notify_reviews", false}, {"notify_tickets", true}, {"notify_returns", true},
              {"notify_finance", true}, {"notify_low_stock", false}}},
            {"notify_labels",
             {{"notify_orders_email", "ایمیل سفارش جدید"}, {"notify_orders_sms", "پیامک سفارش جدید"},
              {"notify_orders_push", "اعلان سفارش جدید"}, {"notify_questions", "پرسش‌های مشتریان"},
              {"notify_reviews", "نظرات جدید"}, {"notify_tickets", "تیکت‌ها و داوری‌ها"},
              {"notify_returns", "درخواست‌های مرجوعی"}, {"notify_finance", "تسویه و امور مالی"},
              {"notify_low_stock", "هشدار کمبود موجودی"}}},
            {"vacation", {{"enabled", false}, {"from", nullptr}, {"until", nullptr}, {"message", nullptr}}},
            {"identity",
             {{"shop_name", "فروشگاه نیک‌نام"},
              {"slug", "nikname"},
              {"description", "لوازم خانگی و دیجیتال با ارسال سریع از تهران."},
              {"url", "https://kelvaro.ir/shop/nikname"},
              {"logo", nullptr},
              {"banner", nullptr}}},
            {"contact",
             {{"phone", "02188776655"},
              {"province_id", 1},
              {"city_id", 101},
              {"province", {{"id", 1}, {"name", "تهران"}}},
              {"city", {{"id", 101}, {"name", "تهران"}}},
              {"address", "خیابان ولیعصر، کوچهٔ نیلوفر، پلاک ۱۲"},
              {"postal_code", "1434567890"}}},
            {"legal",
             {{"type", "individual"},
              {"type_label", "حقیقی"},
              {"kyc_verified", true},
              {"national_code", "0012345679"},
              {"company_name", nullptr},
              {"economic_code", nullptr},
              {"registration_number", nullptr}}},
            {"display",
             {{{"key", "show_phone"}, {"label", "نمایش تلفن فروشگاه"}, {"enabled", true}},
              {{"key", "show_address"}, {"label", "نمایش آدرس فروشگاه"}, {"enabled", false}},
              {{"key", "show_company_name"}, {"label", "نمایش نام شرکت"}, {"enabled", false}, {"company_only", true}}}},
            {"bank",
             {{"account_holder", "رضا نیک‌نام"},
              {"iban_masked", "IR06 **** **** **** **** 1234"},
              {"card_masked", "6037 **** **** 1234"},
              {"iban_verified", true},
              {"iban_verified_at", "2024-03-10"},
              {"editable", false}}},
            {"preparation_days", 2},
            {"default_preparation_days", 3},
            {"locked_fields", {"type", "national_code", "iban", "card_number", "account_holder"}},
            {"panel_url", "https://panel.kelvaro.ir/seller/settings"}};
}

// Reads an instant from stored or sent text. Null, other types and unreadable text give an invalid
// QDateTime, which callers take as "no limit on this side" and not as an error.
QDateTime instantOf(const SandboxJson &value)
{
    if (!value.is_string())
        return {};
    const QString text = QString::fromStdString(value.get<std::string>());
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    // Local time here means the text carried no offset. setTimeZone keeps the clock reading and
    // changes the zone, 12600 seconds being 3:30 hours, so 09:30 becomes 06:00 UTC. Text with "Z"
    // or "+03:30" keeps its own offset.
    if (at.isValid() && at.timeSpec() == Qt::LocalTime)
        at.setTimeZone(QTimeZone(12600)); // wall time of Tehran
    if (!at.isValid()) {
        // Second try for text the ISO reading rejects; it has no offset either, so it is Tehran
        // time as well.
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
        if (at.isValid())
            at.setTimeZone(QTimeZone(12600));
    }
    return at;
}

// The counterpart of instantOf: valid instants are stored as UTC text ending in "Z", so reading
// them back needs no zone guess. An invalid one becomes null, which instantOf reads as no limit
// again.
SandboxJson settingsIso(const QDateTime &at)
{
    return at.isValid() ? SandboxJson(at.toUTC().toString(Qt::ISODate).toStdString()) : SandboxJson();
}

// The same rule as maySave for an ability of the caller's choice. Holding "settings" does not
// bring "bank" with it; each is looked up by itself, and the owner has both.
bool settingsHasAbility(SandboxServer &server, const std::string &account, const char *wanted)
{
    const SandboxJson &seller = server.state()["auth"]["accounts"][account]["seller"];
    if (!seller.is_object())
        return false;
    if (seller.value("role", "") == "owner")
        return true;
    for (const auto &ability : seller.value("abilities", SandboxJson::array()))
        if (ability == wanted)
            return true;
    return false;
}

// The first match is enough, because a new request is refused while one is pending. The pointer
// leads into the shop's list and must not be kept across an insert.
SandboxJson *openChangeRequestOf(SandboxJson &shop)
{
    for (auto &r : shop["change_requests"])
        if (r.value("status", "") == "pending")
            return &r;
    return nullptr;
}

// The settings as the account reads them: the stored ones with the notifications as a
// list, the vacation's state of today, the open request; bank data only with the right.
SandboxJson settingsView(SandboxServer &server, SandboxJson &shop, const std::string &account)
{
    // A copy, so what is added or blanked below for this reader never reaches the store.
    SandboxJson out = shop["settings"];
    SandboxJson list = SandboxJson::array();
    // The page wants a list while the store keeps a map. A switch with no label shows its key
    // instead, and a value that is not a boolean counts as off.
    for (auto it = out["notify"].begin(); it != out["notify"].end(); ++it)
        list.push_back({{"key", it.key()},
                        {"label", out["notify_labels"].value(it.key(), it.key())},
                        {"enabled", it.value().is_boolean() && it.value().get<bool>()}});
    out["notifications"] = list;
    SandboxJson &vacation = out["vacation"];
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime from = instantOf(vacation.value("from", SandboxJson()));
    const QDateTime until = instantOf(vacation.value("until", SandboxJson()));
    // Both ends are inclusive and a missing end is open. Enabled with a start of tomorrow gives
    // false today. The "on_vacation" flag written on saving differs: it follows "enabled" alone.
    const bool active = vacation.value("enabled", false) == true && (!from.isValid() || from <= now)
                        && (!until.isValid() || now <= until);
    vacation["active"] = active;
    vacation["max_days"] = 180;
    vacation["notice"] = active ? SandboxJson("فروشگاه اکنون در مرخصی است و محصولات آن قابل خرید نیستند.") : SandboxJson();
    // Asked for the reading account, not the owner, so a colleague without the ability gets an
    // empty "bank" object. The key itself stays, and "can_edit_bank" tells the page why it is
    // empty.
    const bool bank = settingsHasAbility(server, account, "bank");
    out["can_edit_bank"] = bank;
    if (!bank)
        out["bank"] = SandboxJson::object();
    SandboxJson *open = openChangeRequestOf(shop);
    // Null when nothing is pending, so the key is present in either case.
    out["change_request"] = open ? *open : SandboxJson();
    return out;
}

// Each field maps to a list with one message. A second error for the same key replaces the first.
void settingsFieldError(SandboxJson &fields, const char *key, const char *message)
{
    fields[key] = SandboxJson::array({message});
}

// Whole numbers become text, strings lose whatever is not 0-9, and other types give "". "021-88"
// becomes "02188". Comparing a text with its own result tells whether it held digits alone;
// Persian digits are dropped too, so they fail that test.
std::string settingsDigits(const SandboxJson &value)
{
    if (value.is_number_integer())
        return std::to_string(value.get<qint64>());
    if (!value.is_string())
        return {};
    return QString::fromStdString(value.get<std::string>())
        .remove(QRegularExpression(QStringLiteral("[^0-9]")))
        .toStdString();
}

// Finds a province, or with the flag set a city within that province. A city of another province
// is not found, which is how the contact section checks that the two belong together.
SandboxJson settingsPlaceOf(qint64 provinceId, qint64 cityId, bool city)
{
    for (const auto &p : SandboxAccount::provinces())
        if (p.value("id", 0) == provinceId) {
            if (!city)
                return {{"id", provinceId}, {"name", p["name"]}};
            for (const auto &c : p["cities"])
                if (c.value("id", 0) == cityId)
                    return {{"id", cityId}, {"name", c["name"]}};
        }
    // Becomes a JSON null, which the caller tests for.
    return nullptr;
}

// One section's partial save; the field errors of what it refuses, nothing stored then.
SandboxJson saveSection(SandboxServer &server, SandboxJson &shop, const SandboxJson &body, const std::string &owner)
{
    SandboxJson fields = SandboxJson::object();
    // All sections edit this copy. It replaces the stored settings at the end if no field was
    // refused, so one bad field holds back the good ones sent with it, and sections left out of
    // the body keep their values.
    SandboxJson next = shop["settings"];
    const auto locked = next["locked_fields"];
    // Reads the lock list from the stored settings, and no section below writes that list, so a
    // save cannot unlock a field for itself.
    auto isLocked = [&locked](const std::string &key) {
        for (const auto &k : locked)
            if (k == key)
                return true;
        return false;
    };
    // The four text values are replaced together: a missing name or slug reads as "" and is
    // refused, and a missing description is cleared. Logo and banner are not touched, as they have
    // a route of their own.
    if (body.contains("identity") && body["identity"].is_object()) {
        const SandboxJson &in = body["identity"];
        const std::string name = in.value("shop_name", "");
        const std::string slug = in.value("slug", "");
        if (name.empty())
            settingsFieldError(fields, "identity.shop_name", "نام فروشگاه لازم است.");
        // "nik-2" passes; "Nik" and "nik_2" do not. The slug treated as taken below is the one of
        // the second sample seller set up in seller_routes.cpp.
        if (slug.empty() || !QRegularExpression(QStringLiteral("^[a-z0-9-]+$")).match(QString::fromStdString(slug)).hasMatch())
            settingsFieldError(fields, "identity.slug", "نامک فقط حروف کوچک انگلیسی، رقم و خط تیره است.");
        else if (slug == "negar-gallery")
            settingsFieldError(fields, "identity.slug", "این نامک قبلاً گرفته شده است.");
        next["identity"]["shop_name"] = name;
        next["identity"]["slug"] = slug;
        next["identity"]["description"] = in.value("description", "");
        // Derived from the slug, so it has to be rebuilt whenever the slug is saved.
        next["identity"]["url"] = "https://kelvaro.ir/shop/" + slug;
    }
    if (body.contains("contact") && body["contact"].is_object()) {
        const SandboxJson &in = body["contact"];
        const std::string postal = in.value("postal_code", "");
        // Empty is allowed. Otherwise it takes ten characters that are all digits: "12345-6789"
        // has ten characters but loses one in settingsDigits, so the comparison fails.
        if (!postal.empty() && (postal.size() != 10 || settingsDigits(postal) != postal))
            settingsFieldError(fields, "contact.postal_code", "کد پستی باید ۱۰ رقم باشد.");
        const std::string phone = in.value("phone", "");
        // The same digit test with a lower bound: empty passes, seven digits are refused and eight
        // are accepted.
        if (!phone.empty() && (phone.size() < 8 || settingsDigits(phone) != phone))
            settingsFieldError(fields, "contact.phone", "شماره تلفن معتبر نیست.");
        // Kept as JSON rather than numbers, so a null choice is stored as null and not as 0.
        const SandboxJson provinceId = in.value("province_id", SandboxJson());
        const SandboxJson cityId = in.value("city_id", SandboxJson());
        SandboxJson &c = next["contact"];
        c["phone"] = phone;
        c["province_id"] = provinceId;
        c["city_id"] = cityId;
        // The names come from the province table by id and are never taken from the body, so a
        // stored id and its name cannot disagree.
        c["province"] = provinceId.is_number() ? settingsPlaceOf(provinceId.get<qint64>(), 0, false) : SandboxJson();
        c["city"] = provinceId.is_number() && cityId.is_number()
                        ? settingsPlaceOf(provinceId.get<qint64>(), cityId.get<qint64>(), true)
                        : SandboxJson();
        // A numeric city id that led to no city: it lies in another province, is unknown, or came
        // without a numeric province.
        if (cityId.is_number() && c["city"].is_null())
            settingsFieldError(fields, "contact.city_id", "شهر انتخاب‌شده در این استان نیست.");
        c["address"] = in.value("address", "");
        c["postal_code"] = postal;
    }
    // Walks the stored switches, not the sent ones, so unknown keys are ignored and switches left
    // out keep their state. Any value other than true turns a switch off.
    if (body.contains("display") && body["display"].is_object())
        for (auto &toggle : next["display"])
            if (body["display"].contains(toggle.value("key", "")))
                toggle["enabled"] = body["display"][toggle.value("key", "")] == true;
    if (body.contains("legal") && body["legal"].is_object()) {
        for (auto it = body["legal"].begin(); it != body["legal"].end(); ++it) {
            // Each locked field gets its own error and the loop goes on, so the page learns about
            // all of them in one answer.
            if (isLocked(it.key())) {
                fields["legal." + it.key()] = SandboxJson::array({"این فیلد قفل است."});
                continue;
            }
            next["legal"][it.key()] = it.value();
        }
        // Read after the loop, so a type sent in this same save already decides the label and the
        // length of the code.
        const std::string type = next["legal"].value("type", "individual");
        next["legal"]["type_label"] = type == "company" ? "حقوقی" : "حقیقی";
        const std::string code = settingsDigits(next["legal"].value("national_code", SandboxJson()));
        // Checked only when the code was sent, is not locked and has digits. Companies need 11 and
        // individuals 10, so a ten-digit code is refused once the type is "company". Only digits
        // are counted; the value stays as it was sent.
        if (!isLocked("national_code") && body["legal"].contains("national_code") && !code.empty()
            && code.size() != (type == "company" ? 11u : 10u))
            settingsFieldError(fields, "legal.national_code", "کد ملی معتبر نیست.");
    }
    if (body.contains("bank") && body["bank"].is_object()) {
        const SandboxJson &in = body["bank"];
        SandboxJson &b = next["bank"];
        // sampleSettings starts with this false, which refuses the whole section with one error on
        // the IBAN field and points the seller to a change request.
        if (b.value("editable", false) != true) {
            settingsFieldError(fields, "bank.iban", "اطلاعات بانکی قفل است؛ درخواست تغییر ثبت کنید.");
        } else {
            if (in.contains("iban")) {
                const QString iban = QString::fromStdString(in.value("iban", ""));
                // Needs capital "IR" and 24 digits without spaces. Only a mask is kept, the first
                // and last four characters: a number from IR06 to 1234 becomes "IR06 **** ****
                // **** **** 1234".
                if (!QRegularExpression(QStringLiteral("^IR[0-9]{24}$")).match(iban).hasMatch())
                    settingsFieldError(fields, "bank.iban", "شماره شبا معتبر نیست.");
                else
                    b["iban_masked"] = (iban.left(4) + QStringLiteral(" **** **** **** **** ") + iban.right(4)).toStdString();
                // A mark given to the earlier number must not carry over to a new one, so the
                // verification and its date are cleared together.
                b["iban_verified"] = false;
                b["iban_verified_at"] = nullptr;
            }
            if (in.contains("card_number")) {
                const std::string card = in.value("card_number", "");
                // The length has to be checked before cutting: substr(12) throws on a text shorter
                // than 12 characters. With 16 it yields the last four.
                if (card.size() != 16)
                    settingsFieldError(fields, "bank.card_number", "شماره کارت باید ۱۶ رقم باشد.");
                else
                    b["card_masked"] = card.substr(0, 4) + " **** **** " + card.substr(12);
            }
            if (in.contains("account_holder"))
                b["account_holder"] = in["account_holder"];
        }
    }
    // Writes into "notify", the map the workspace page also saves, so both pages show the same
    // switches. Switches not sent keep their state.
    if (body.contains("notifications") && body["notifications"].is_object())
        for (auto it = body["notifications"].begin(); it != body["notifications"].end(); ++it)
            next["notify"][it.key()] = it.value() == true;
    if (body.contains("vacation") && body["vacation"].is_object()) {
        const SandboxJson &in = body["vacation"];
        const bool on = in.value("enabled", false) == true;
        // Turning the vacation off drops both dates, whatever was sent with it, so the order check
        // below cannot fail then. The message is still kept.
        const QDateTime from = on ? instantOf(in.value("from", SandboxJson())) : QDateTime();
        const QDateTime until = on ? instantOf(in.value("until", SandboxJson())) : QDateTime();
        // An end equal to the start is accepted, and the order is checked only when both dates
        // could be read.
        if (from.isValid() && until.isValid() && until < from)
            settingsFieldError(fields, "vacation.until", "تاریخ پایان باید بعد از شروع باشد.");
        const SandboxJson message = in.value("message", SandboxJson());
        next["vacation"] = {{"enabled", on},
                            {"from", settingsIso(from)},
                            {"until", settingsIso(until)},
                            {"message", message.is_string() && !message.get<std::string>().empty() ? message : SandboxJson()}};
    }
    if (body.contains("preparation_days")) {
        const SandboxJson &days = body["preparation_days"];
        // Null is accepted and stored as it is. Otherwise it must be a whole number from 1 to 30,
        // so 0, 31 and 2.5 are refused.
        if (!days.is_null() && (!days.is_number_integer() || days.get<qint64>() < 1 || days.get<qint64>() > 30))
            settingsFieldError(fields, "preparation_days", "زمان آماده‌سازی باید بین ۱ تا ۳۰ روز باشد.");
        next["preparation_days"] = days;
    }
    if (!fields.empty())
        return fields;
    // The one place where a section save reaches the store. The accounts are updated after it, so
    // a refused save leaves them alone as well.
    shop["settings"] = next;
    const bool on = next["vacation"].value("enabled", false) == true;
    auto &accounts = server.state()["auth"]["accounts"];
    // Finds the shop's members by resolving each account to its owner, which covers the owner and
    // the colleagues alike. Accounts without a seller record are skipped. It runs on each
    // successful save, writing the same flag again if the vacation was not part of it.
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        if (it.value().contains("seller") && it.value()["seller"].is_object() && shopOwnerOf(server, it.key()) == owner)
            it.value()["seller"]["on_vacation"] = on;
    return fields;
}

// Thirteen requests with ids from 13 down to 1, enough for a full page of ten and a second of
// three. One is pending, so creating another is refused until it is cancelled. The order here is
// the order shown, as the list route does not sort.
SandboxJson sampleChangeRequests()
{
    SandboxJson list = SandboxJson::array();
    list.push_back({{"id", 13},
                    {"status", "pending"},
                    {"status_label", "در انتظار بررسی"},
                    {"status_color", "warning"},
                    {"summary", "تغییر شماره شبا"},
                    {"fields", {{{"field", "iban"}, {"label", "شماره شبا"}, {"old", "IR06 **** 1234"}, {"new", "IR82 **** 9012"}}}},
                    {"note", "حساب قبلی بسته شده است."},
                    {"documents_count", 1},
                    {"created_at", "2024-05-02T09:30:00+03:30"}});
    list.push_back({{"id", 12},
                    {"status", "rejected"},
                    {"status_label", "رد شده"},
                    {"status_color", "danger"},
                    {"fields", {{{"field", "account_holder"}, {"label", "نام صاحب حساب"}, {"old", "رضا نیک‌نام"}, {"new", "شرکت نیک‌نام"}}}},
                    {"reason", "نام صاحب حساب با نام فروشنده یکی نیست."},
                    {"documents_count", 0},
                    {"reviewed_at", "2024-04-20"},
                    {"created_at", "2024-04-18T11:00:00+03:30"}});
    // The dates are built from the id. For 11, 11 % 3 = 2 gives month 03, review day "1" + 1 = 11
    // and creation day 1 + 11 % 9 = 03. Creation falls on days 01 to 09 and review on 10 to 19, so
    // a review never precedes its request.
    for (int id = 11; id >= 1; --id)
        list.push_back({{"id", id},
                        {"status", "approved"},
                        {"status_label", "تأیید شده"},
                        {"status_color", "success"},
                        {"fields", {{{"field", "economic_code"}, {"label", "کد اقتصادی"}, {"old", nullptr}, {"new", std::to_string(41100 + id)}}}},
                        {"documents_count", id % 3},
                        {"reviewed_at", "2024-0" + std::to_string(1 + id % 3) + "-1" + std::to_string(id % 10)},
                        {"created_at", "2024-0" + std::to_string(1 + id % 3) + "-0" + std::to_string(1 + id % 9) + "T10:00:00+03:30"}});
    return list;
}

// Also decides which fields may be changed: null means the create route refuses the name. The list
// route puts the labels of its own eight keys into the answer without a null check, so each key
// there must be in this map too.
const char *changeFieldLabel(const std::string &key)
{
    static const std::map<std::string, const char *> labels = {
        {"type", "نوع شخصیت"}, {"national_code", "کد ملی / شناسهٔ ملی"}, {"company_name", "نام شرکت"},
        {"economic_code", "کد اقتصادی"}, {"registration_number", "شماره ثبت"}, {"iban", "شماره شبا"},
        {"card_number", "شماره کارت"}, {"account_holder", "نام صاحب حساب"}};
    const auto it = labels.find(key);
    return it == labels.end() ? nullptr : it->second;
}
} // namespace

static void installSellerSettingsRoutes(SandboxServer &server)
{
    // Needs the shops to be in the state already. The loop reaches only those present now, and
    // installSellerRoutes assigns whole shop records, which would drop the keys added here if it
    // ran afterwards.
    auto &shops = server.state()["seller"]["shops"];
    // A colleague's entry gets no settings, since requests are resolved to the owner's entry
    // first.
    for (auto it = shops.begin(); it != shops.end(); ++it)
        if (!it.value().contains("member_of")) {
            it.value()["settings"] = sampleSettings();
            it.value()["change_requests"] = it.key() == "09120000002" ? sampleChangeRequests() : SandboxJson::array();
            // Follows the highest sample id, 13, so new requests cannot repeat one.
            it.value()["next_request"] = 14;
        }

    server.route("GET", QStringLiteral("/seller/settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        // Two keys are at work: the owner's finds the shop, while the signed-in account's decides
        // what of it may be seen.
        return SandboxResponse::envelope(
            settingsView(server, server.state()["seller"]["shops"][owner], settingsAccountOf(server, request)));
    });

    // The workspace page sends the whole switch map ("notify") with the vacation; the
    // shop settings page one section.
    server.route("PUT", QStringLiteral("/seller/settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const std::string account = settingsAccountOf(server, request);
        // The right is checked before the body is read, so a member without it gets 403 even for
        // an invalid body.
        if (!maySave(server, account))
            return SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                          QStringLiteral("دسترسی تغییر تنظیمات فروشگاه را ندارید."));
        const SandboxJson body = request.json();
        SandboxJson &shop = server.state()["seller"]["shops"][owner];
        if (!body.is_object() || body.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تنظیمات نامعتبر است."));
        // The presence of "notify" tells the two pages apart. With it, only "notify" and
        // "vacation" are read and other sections in the body are ignored; without it, the body
        // goes to saveSection.
        if (!body.contains("notify")) {
            // Legal and bank data need the "bank" ability on top of the right to save. Sending
            // either one along with harmless sections refuses the whole request.
            if ((body.contains("legal") || body.contains("bank")) && !settingsHasAbility(server, account, "bank"))
                return SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                              QStringLiteral("ویرایش اطلاعات حقوقی و بانکی فقط برای مالک فروشگاه است."));
            const SandboxJson fields = saveSection(server, shop, body, owner);
            if (!fields.empty())
                return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                              QStringLiteral("اطلاعات واردشده معتبر نیست."), fields);
            return SandboxResponse::envelope(settingsView(server, shop, account));
        }
        if (!body["notify"].is_object())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تنظیمات نامعتبر است."),
                                          {{"notify", {"فهرست اعلان‌ها لازم است."}}});
        // A missing vacation reads as an empty object and is saved below as switched off with no
        // dates, so this page has to send its vacation with each save.
        const SandboxJson vacation = body.value("vacation", SandboxJson::object());
        // Read even when the vacation is off, so this page's dates are kept for later, while
        // saveSection drops them.
        const QDateTime from = instantOf(vacation.value("from", SandboxJson()));
        const QDateTime until = instantOf(vacation.value("until", SandboxJson()));
        if (from.isValid() && until.isValid() && until < from)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("تاریخ پایان باید بعد از شروع باشد."),
                                          {{"vacation.until", {"تاریخ پایان باید بعد از شروع باشد."}}});
        const SandboxJson message = vacation.value("message", SandboxJson());
        // Measured on the QString, not the UTF-8 bytes. A Persian letter takes two bytes there but
        // counts as one here, so 200 letters pass although they are 400 bytes.
        if (message.is_string() && QString::fromStdString(message.get<std::string>()).size() > 255)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("پیام طولانی است."),
                                          {{"vacation.message", {"پیام حداکثر ۲۵۵ نویسه است."}}});

        // From here on the store is changed directly and not through a copy, so each check that
        // can refuse the request has to stay above this line.
        SandboxJson &settings = shop["settings"];
        for (auto it = body["notify"].begin(); it != body["notify"].end(); ++it)
            settings["notify"][it.key()] = it.value().is_boolean() && it.value().get<bool>();
        const bool on = vacation.value("enabled", false) == true;
        settings["vacation"] = {{"enabled", on},
                                {"from", settingsIso(from)},
                                {"until", settingsIso(until)},
                                {"message", message.is_string() && !message.get<std::string>().empty() ? message : SandboxJson()}};
        // Every membership of the shop carries the flag.
        auto &accounts = server.state()["auth"]["accounts"];
        // The same update as in saveSection. Both ways of saving must make it, or the memberships
        // would disagree with the stored vacation.
        for (auto it = accounts.begin(); it != accounts.end(); ++it)
            if (it.value().contains("seller") && it.value()["seller"].is_object() && shopOwnerOf(server, it.key()) == owner)
                it.value()["seller"]["on_vacation"] = on;
        return SandboxResponse::envelope(settingsView(server, shop, account));
    });

    // The logo or the banner: the picture is kept and the whole settings come back.
    server.route("POST", QStringLiteral("/seller/settings/media"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        const std::string account = settingsAccountOf(server, request);
        if (!maySave(server, account))
            return SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                          QStringLiteral("دسترسی تغییر تنظیمات فروشگاه را ندارید."));
        QString type;
        const SandboxPart *file = nullptr;
        // The list needs a name of its own because the file pointer leads into it and is used
        // after the loop. If a part is repeated, the last one counts.
        const QList<SandboxPart> parts = sandboxMultipart(request);
        for (const SandboxPart &part : parts) {
            if (part.name == u"type" && !part.isFile)
                type = QString::fromUtf8(part.content);
            if (part.name == u"file" && part.isFile)
                file = &part;
        }
        // The type becomes a key of "identity" below, so it has to be one of these two; another
        // name, such as "slug", would overwrite that setting.
        if (type != u"logo" && type != u"banner")
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("نوع تصویر نامعتبر است."),
                                          {{"type", {"نوع تصویر نامعتبر است."}}});
        if (!file || file->content.isEmpty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تصویری فرستاده نشد."),
                                          {{"file", {"تصویری فرستاده نشد."}}});
        SandboxJson &shop = server.state()["seller"]["shops"][owner];
        const QString url = SandboxAccount::of(server).keepUpload(*file);
        // Stored as an object with the address under "url", where the sample settings start with
        // null. Uploading again replaces the entry.
        shop["settings"]["identity"][type.toStdString()] = {{"url", url.toStdString()}};
        return SandboxResponse::envelope({{"settings", settingsView(server, shop, account)}});
    });

    server.route("GET", QStringLiteral("/seller/change-requests"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        SandboxJson &shop = server.state()["seller"]["shops"][owner];
        const SandboxJson &all = shop["change_requests"];
        const int perPage = 10;
        const int total = int(all.size());
        // Rounds up: 13 requests give (13 + 9) / 10 = 2 pages. An empty list still has one page,
        // which also keeps the clamp's upper bound from falling below its lower one.
        const int last = std::max(1, (total + perPage - 1) / perPage);
        // A missing page or one that is no number reads as 0 and becomes page 1, and a page past
        // the end becomes the last. Page 2 of 13 then covers indexes 10 to 12.
        const int page = std::clamp(request.queryValue(QStringLiteral("page")).toInt(), 1, last);
        SandboxJson items = SandboxJson::array();
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            items.push_back(all[i]);
        SandboxJson fields = SandboxJson::array();
        // Sends the changeable fields with their labels, so the page can build its form from the
        // answer.
        for (const char *key : {"type", "national_code", "company_name", "economic_code", "registration_number", "iban",
                                "card_number", "account_holder"})
            fields.push_back({{"key", key}, {"label", changeFieldLabel(key)}});
        return SandboxResponse::envelope(items, {{"current_page", page}, {"last_page", last}, {"per_page", perPage},
                                                 {"total", total}, {"fields", fields},
                                                 {"has_open", openChangeRequestOf(shop) != nullptr}});
    });

    server.route("POST", QStringLiteral("/seller/change-requests"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        if (!settingsHasAbility(server, settingsAccountOf(server, request), "bank"))
            return SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                          QStringLiteral("ثبت درخواست تغییر فقط برای مالک فروشگاه است."));
        SandboxJson &shop = server.state()["seller"]["shops"][owner];
        // Keeps the rule that at most one request is pending, which openChangeRequestOf relies on
        // when it stops at the first match.
        if (openChangeRequestOf(shop))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("یک درخواست باز دارید؛ تا بررسی آن صبر کنید."));
        SandboxJson changed = SandboxJson::array();
        std::string description;
        int documents = 0;
        SandboxJson fields = SandboxJson::object();
        for (const SandboxPart &part : sandboxMultipart(request)) {
            const std::string name = part.name.toStdString();
            // Files are counted and not kept: the request stores a number of documents. Files
            // under another name are skipped without an error.
            if (part.isFile) {
                if (name == "document")
                    ++documents;
                continue;
            }
            const std::string value = part.content.toStdString();
            if (name == "description") {
                description = value;
                continue;
            }
            const char *label = changeFieldLabel(name);
            if (!label) {
                settingsFieldError(fields, name.c_str(), "این فیلد قابل تغییر نیست.");
                continue;
            }
            // The prefix is optional and may be in small letters, since the text is raised to
            // capitals for the test. The value is recorded as it was typed.
            if (name == "iban" && !QRegularExpression(QStringLiteral("^(IR)?[0-9]{24}$"))
                                       .match(QString::fromStdString(value).toUpper()).hasMatch())
                fields["iban"] = SandboxJson::array({"شماره شبا معتبر نیست."});
            const SandboxJson &legal = shop["settings"]["legal"];
            // Old values are looked up in the legal section alone. Bank fields are not found there
            // and get null, and testing for the name first avoids reading a missing key.
            const SandboxJson old = legal.contains(name) ? legal[name] : SandboxJson();
            changed.push_back({{"field", name}, {"label", label}, {"old", old}, {"new", value}});
        }
        // Trimmed for the test only: five spaces are refused, while the text is stored as it was
        // sent.
        if (QString::fromStdString(description).trimmed().size() < 5)
            settingsFieldError(fields, "description", "دلیل تغییر را بنویسید.");
        // Sent only when nothing else is wrong; a missing reason is reported first through the
        // field errors. Past the next check the list of changes cannot be empty, which the summary
        // needs when it reads the first entry.
        if (changed.empty() && fields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("حداقل یک فیلد را برای تغییر وارد کنید."));
        if (!fields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("اطلاعات واردشده معتبر نیست."), fields);
        // Taken after all checks, so a refused request uses up no number.
        const qint64 id = shop.value("next_request", 1);
        shop["next_request"] = id + 1;
        // The summary names the first changed field, however many were sent; the full set is in
        // "fields".
        SandboxJson made = {{"id", id},
                            {"status", "pending"},
                            {"status_label", "در انتظار بررسی"},
                            {"status_color", "warning"},
                            {"summary", std::string("تغییر ") + changed[0]["label"].get<std::string>()},
                            {"fields", changed},
                            {"note", description},
                            {"documents_count", documents},
                            {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
        // Put at the front to keep the list newest first, the order in which the list route cuts
        // its pages.
        shop["change_requests"].insert(shop["change_requests"].begin(), made);
        return SandboxResponse::envelope(made, SandboxJson::object(), 201);
    });

    server.route("POST", QStringLiteral("/seller/change-requests/{id}/cancel"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        // Stricter than creating: the role itself must be "owner", so a colleague with the "bank"
        // ability can open a request but not cancel it.
        const SandboxJson &seller = server.state()["auth"]["accounts"][settingsAccountOf(server, request)]["seller"];
        if (!seller.is_object() || seller.value("role", "") != "owner")
            return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("فقط مالک فروشگاه می‌تواند درخواست را لغو کند."));
        if (!request.body.isEmpty())
            return SandboxResponse::error(400, QStringLiteral("bad_request"), QStringLiteral("لغو درخواست بدنه ندارد."));
        // An id that is no number reads as 0 and matches nothing, as ids start at 1, so it ends in
        // the 404 below.
        for (auto &r : server.state()["seller"]["shops"][owner]["change_requests"])
            if (r.value("id", 0) == request.param(0).toLongLong()) {
                // Only a pending request can be cancelled; sample request 12, already rejected,
                // gets this answer.
                if (r.value("status", "") != "pending")
                    return SandboxResponse::error(422, QStringLiteral("not_cancellable"), QStringLiteral("این درخواست باز نیست."));
                // The request stays in the list as history. Its three status fields change
                // together, and with none pending the shop may open a new one.
                r["status"] = "cancelled";
                r["status_label"] = "لغو شده";
                r["status_color"] = "neutral";
                return SandboxResponse::envelope(r);
            }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("درخواست پیدا نشد."));
    });
}
SANDBOX_ROUTES(installSellerSettingsRoutes)
