// The shop's shipping: the methods with their costs, coverage and delivery days, the
// options of the method form (calculation types with their flags and tier units,
// services, provinces, limits, who ships), and the shop's shipping settings. Only an
// account with a shop is answered, for the shop of its membership.
//
// The sample shop ships its own orders with one method of every calculation type;
// among them one the server will not delete (a blocker), one that may not be edited,
// one that may not be deleted, one whose deletion is refused with 409 and one that is
// switched off. The shop of 09120000004 is shipped by the platform, with its note,
// and has no method; any other shop has one method, switched off.
//
// Test hook in state()["seller"]: "shipping_withdrawn", a list of calculation type
// keys the options no longer offer (a method stored with one keeps it).
#include "../account/sandbox_account.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"
#include "../seller/sandbox_seller.h"

#include <QStringList>

using namespace SandboxAnswers;

namespace {
using SandboxText::s;

// Serves a shop's delivery methods and shipping settings from the server's in-memory state,
// seeding each shop's entry the first time it is asked for. Every handler first calls shipStoreOf,
// which resolves the shop or leaves a refusal to return. Writes then go through a full check of
// the body before the store is touched, and answers are built afresh from the stored record. Money
// is stored in toman; answers carry rials, ten times as much, beside or in place of it.
const char kShippingPlatformShop[] = "09120000004";
// Bounds both a method's max_days and the shop's preparation_days. The Persian error messages
// spell out 60, 20 and 100,000,000 themselves, so a change to one of these limits needs the
// matching texts changed too.
constexpr qint64 kShippingDaysMax = 60;
constexpr qint64 kShippingTiersMax = 20;
constexpr qint64 kShippingCostMax = 100000000; // toman
constexpr qint64 kShippingSortMax = 65535;

// Writes a number with Persian digits, so 12 becomes ۱۲. Each digit's value is used as an index
// into the digits string, which must therefore stay in order from zero to nine; a minus sign
// passes through unchanged.
QString shipDigits(qint64 number)
{
    static const QString digits = QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
    QString out;
    for (QChar c : QString::number(number))
        out += c.isDigit() ? digits.at(c.digitValue()) : c;
    return out;
}

// The full catalogue of calculation types. shipOfferedTypes filters it for the form and for
// checking, while shipMethodJson takes labels from the whole of it, so a method with a withdrawn
// type still shows its label.
SandboxJson shipCalcTypes()
{
    // The three flags tell the form which cost fields a type uses, and shipCheck reads uses_tiers
    // to decide whether tiers are required. A null unit leaves the tier_unit key out altogether
    // instead of sending it as null.
    auto type = [](const char *key, const char *label, bool base, bool perKg, bool tiers, const char *unit) {
        SandboxJson t = {{"key", key}, {"label", label}, {"uses_base_cost", base}, {"uses_cost_per_kg", perKg},
                         {"uses_tiers", tiers}};
        if (unit)
            t["tier_unit"] = unit;
        return t;
    };
    return SandboxJson::array({type("flat", "هزینهٔ ثابت", true, false, false, nullptr),
                               type("free", "رایگان", false, false, false, nullptr),
                               type("pickup", "تحویل حضوری", false, false, false, nullptr),
                               type("per_kg", "بر اساس وزن (هر کیلو)", true, true, false, nullptr),
                               type("price_tiers", "پلکانی بر اساس مبلغ", true, false, true, "toman"),
                               type("weight_tiers", "پلکانی بر اساس وزن", true, false, true, "gram")});
}

// The keys here are the only values shipCheck accepts as a method's code, and the labels become
// code_label in the answers.
SandboxJson shipServices()
{
    return SandboxJson::array({{{"key", "post"}, {"label", "پست"}},
                               {{"key", "tipax"}, {"label", "تیپاکس"}},
                               {{"key", "courier"}, {"label", "پیک"}},
                               {{"key", "chapar"}, {"label", "چاپار"}},
                               {{"key", "pickup"}, {"label", "تحویل حضوری"}}});
}

// Cuts the account's province list down to id and name. The same list feeds the form's options,
// validates province_ids and names the provinces of a method, so the three agree.
SandboxJson shipProvinces()
{
    SandboxJson out = SandboxJson::array();
    for (const auto &p : SandboxAccount::provinces())
        out.push_back({{"id", p["id"]}, {"name", p["name"]}});
    return out;
}

// Tells who ships the shop's orders. It goes out with the method list, the options and the
// settings; the note is null for a shop that ships by itself.
SandboxJson shipFulfilment(const std::string &owner)
{
    if (owner == kShippingPlatformShop)
        return {{"mode", "platform"},
                {"note", "سفارش‌های شما را انبار مرکزی زنداوو ارسال می‌کند؛ روش‌های زیر فقط برای سفارش‌هایی است که خودتان ارسال می‌کنید."}};
    return {{"mode", "seller"}, {"note", nullptr}};
}

// The calculation types offered now: all of them but the withdrawn ones.
SandboxJson shipOfferedTypes(SandboxServer &server)
{
    // Anything but a list here, such as an unset hook, withdraws nothing.
    const SandboxJson &withdrawn = server.state()["seller"]["shipping_withdrawn"];
    SandboxJson out = SandboxJson::array();
    for (const auto &t : shipCalcTypes()) {
        bool gone = false;
        if (withdrawn.is_array())
            for (const auto &key : withdrawn)
                gone = gone || key == t["key"];
        if (!gone)
            out.push_back(t);
    }
    return out;
}

// A complete method record with defaults, so that later reads find every ordinary key. Null stands
// for no restriction or no value, for example all provinces or no weight limit. The keys actions,
// delete_blocker and delete_conflict are not part of it; code that reads them must test for them
// first.
SandboxJson shipMethod(qint64 id, const char *name, const char *code, const char *calc, qint64 baseToman)
{
    return {{"id", id},          {"name", name},        {"code", code},         {"description", nullptr},
            {"province_ids", nullptr}, {"calc_type", calc}, {"base_cost_toman", baseToman}, {"cost_per_kg_toman", 0},
            {"tiers", SandboxJson::array()}, {"free_over_toman", nullptr}, {"max_order_total_toman", nullptr},
            {"min_days", 1},     {"max_days", 3},       {"max_weight", nullptr}, {"cod_allowed", false},
            {"is_active", true}, {"sort", 0}};
}

// Builds the sample shop's six methods, with ids 41 to 46. Together they cover the display and
// refusal branches of the handlers, so changing a value here can leave a branch without an
// example.
SandboxJson shipSampleMethods()
{
    SandboxJson post = shipMethod(41, "پست پیشتاز", "post", "weight_tiers", 45000);
    // Bounds must rise from tier to tier, the same rule shipCheck applies to a submitted method.
    // In this weight-based method up_to is in grams, so 1000 is the tier up to one kilogram.
    post["tiers"] = SandboxJson::array({{{"up_to", 1000}, {"cost_toman", 45000}},
                                        {{"up_to", 3000}, {"cost_toman", 65000}},
                                        {{"up_to", 10000}, {"cost_toman", 120000}}});
    post["min_days"] = 3;
    post["max_days"] = 5;
    post["cod_allowed"] = true;
    // Sent to the client in the method's JSON, so the reason is known before a deletion is tried.
    post["delete_blocker"] = "این روش در ۳ مرسولهٔ ارسال‌نشده انتخاب شده است.";

    SandboxJson courier = shipMethod(42, "پیک موتوری تهران", "courier", "flat", 90000);
    courier["province_ids"] = {1};
    courier["free_over_toman"] = 5000000;
    courier["min_days"] = 0;
    courier["max_days"] = 1;
    courier["cod_allowed"] = true;
    courier["description"] = "تحویل در همان روز برای سفارش‌های پیش از ساعت ۱۴.";
    // Not copied by shipMethodJson, unlike delete_blocker: the client learns of this reason only
    // from the 409 that answers a DELETE.
    courier["delete_conflict"] = "این روش ارسال در سفارش‌های در جریان به کار رفته و حذف نمی‌شود.";

    SandboxJson tipax = shipMethod(43, "تیپاکس", "tipax", "price_tiers", 75000);
    // Costs may fall as the bounds rise, here from 75000 to 40000 toman; only the bounds have to
    // increase.
    tipax["tiers"] = SandboxJson::array({{{"up_to", 2000000}, {"cost_toman", 75000}},
                                         {{"up_to", 10000000}, {"cost_toman", 40000}}});
    tipax["min_days"] = 2;
    tipax["max_days"] = 4;
    tipax["actions"] = {{"edit", true}, {"delete", false}};

    SandboxJson economy = shipMethod(44, "پست سفارشی اقتصادی", "post", "per_kg", 30000);
    economy["cost_per_kg_toman"] = 15000;
    // Five provinces, more than the three that coverage_label names in full, so the label ends
    // with a count of the other two.
    economy["province_ids"] = {3, 7, 2, 5, 6};
    economy["max_weight"] = 20000;
    economy["min_days"] = 4;
    economy["max_days"] = 7;
    economy["is_active"] = false;
    economy["sort"] = 5;

    SandboxJson pickup = shipMethod(45, "تحویل از انبار مرکزی تهران", "pickup", "pickup", 0);
    pickup["province_ids"] = {1};
    pickup["min_days"] = 1;
    pickup["max_days"] = 1;
    // The edit flag blocks the full form only. A PATCH holding nothing but is_active is handled
    // before the flag is looked at, so this method can still be switched on and off.
    pickup["actions"] = {{"edit", false}, {"delete", true}};

    SandboxJson free = shipMethod(46, "ارسال رایگان شهری", "courier", "free", 0);
    free["province_ids"] = {1, 8};
    free["max_weight"] = 5000;
    free["max_order_total_toman"] = 20000000;
    return SandboxJson::array({post, courier, tipax, economy, pickup, free});
}

// Gives the shop's stored entry, creating it on first use and leaving it alone afterwards, so
// edits last as long as the server's state does. The result is a reference into that state: what a
// handler writes through it is what the next request reads.
SandboxJson &shipStore(SandboxServer &server, const std::string &owner)
{
    SandboxJson &all = server.state()["seller"]["shipping"];
    if (!all.contains(owner)) {
        SandboxJson methods = SandboxJson::array();
        if (owner == SandboxSeller::sampleOwner) {
            methods = shipSampleMethods();
        } else if (owner != kShippingPlatformShop) {
            SandboxJson courier = shipMethod(61, "پیک شهری", "courier", "flat", 60000);
            courier["is_active"] = false;
            methods.push_back(courier);
        }
        const bool sample = owner == SandboxSeller::sampleOwner;
        // Numbering starts at 100, above the seeded ids 41 to 46 and 61, so a new method cannot
        // share an id with a seeded one. Settings start as null for every shop but the sample one.
        all[owner] = {{"methods", methods},
                      {"next_id", 100},
                      {"settings",
                       {{"free_shipping_over_toman", sample ? SandboxJson(3000000) : SandboxJson()},
                        {"preparation_days", sample ? SandboxJson(1) : SandboxJson()},
                        {"return_address", sample ? SandboxJson("تهران، خیابان ولیعصر، کوچهٔ نیلوفر، پلاک ۱۲، واحد ۳")
                                                  : SandboxJson()},
                        {"return_instructions", nullptr}}}};
    }
    return all[owner];
}

// The common entry of all handlers. On null the caller must return refusal, which was handed to
// shopOf; otherwise owner holds the shop's key and the pointer leads to its live entry.
SandboxJson *shipStoreOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal,
                         std::string &owner)
{
    owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    return &shipStore(server, owner);
}

// The name for an id, or an empty string when the list lacks it. shipCheck relies on the empty
// result to detect an unknown province.
QString shipName(const SandboxJson &list, qint64 id)
{
    for (const auto &item : list)
        if (item["id"] == id)
            return QString::fromStdString(item["name"].get<std::string>());
    return {};
}

// The label for a key. A string key missing from the list is returned as it is, so the client
// still gets something to show; a key that is not a string gives an empty text.
QString shipLabelOf(const SandboxJson &list, const SandboxJson &key)
{
    for (const auto &item : list)
        if (item["key"] == key)
            return QString::fromStdString(item["label"].get<std::string>());
    return key.is_string() ? QString::fromStdString(key.get<std::string>()) : QString();
}

// A method as the server shows it: rials, labels, coverage and the delivery text.
SandboxJson shipMethodJson(const SandboxJson &m)
{
    const SandboxJson provinces = shipProvinces();
    // Turns toman into rials, so 45000 becomes 450000. Null stays null, which keeps an unset limit
    // distinct from a limit of zero.
    auto rials = [](const SandboxJson &toman) { return toman.is_number() ? SandboxJson(toman.get<qint64>() * 10) : SandboxJson(); };
    SandboxJson out = {{"id", m["id"]},
                       {"name", m["name"]},
                       {"code", m["code"]},
                       {"code_label", s(shipLabelOf(shipServices(), m["code"]))},
                       {"description", m["description"]},
                       {"province_ids", m["province_ids"]}};
    QStringList names;
    SandboxJson named = SandboxJson::array();
    if (m["province_ids"].is_array())
        for (const auto &id : m["province_ids"]) {
            const QString name = shipName(provinces, id.get<qint64>());
            names << name;
            named.push_back({{"id", id}, {"name", s(name)}});
        }
    // The text for all provinces stays when province_ids is null or an empty list. Up to three
    // names are written out in stored order; with five, the first three are followed by "and 2
    // other provinces" in Persian.
    QString coverage = QStringLiteral("همهٔ استان‌ها");
    if (names.size() > 3)
        coverage = names.mid(0, 3).join(QStringLiteral("، ")) + QStringLiteral(" و ") + shipDigits(names.size() - 3)
                   + QStringLiteral(" استان دیگر");
    else if (!names.isEmpty())
        coverage = names.join(QStringLiteral("، "));
    out["provinces"] = named;
    out["coverage_label"] = s(coverage);
    out["calc_type"] = m["calc_type"];
    out["calc_type_label"] = s(shipLabelOf(shipCalcTypes(), m["calc_type"]));
    out["base_cost"] = rials(m["base_cost_toman"]);
    out["cost_per_kg"] = rials(m["cost_per_kg_toman"]);
    out["free_over"] = rials(m["free_over_toman"]);
    out["max_order_total"] = rials(m["max_order_total_toman"]);
    const std::string calc = m["calc_type"].get<std::string>();
    // The unit describes up_to, which is sent as stored. Only cost is converted to rials, so in a
    // price tier up_to is in toman while cost is in rials.
    const char *unit = calc == "weight_tiers" ? "gram" : "toman";
    SandboxJson tiers = SandboxJson::array();
    if (m["tiers"].is_array())
        for (const auto &t : m["tiers"])
            tiers.push_back({{"up_to", t["up_to"]}, {"cost_toman", t["cost_toman"]},
                             {"cost", t["cost_toman"].get<qint64>() * 10}, {"unit", unit}});
    out["tiers"] = tiers;
    out["min_days"] = m["min_days"];
    out["max_days"] = m["max_days"];
    const qint64 lo = m["min_days"].get<qint64>(), hi = m["max_days"].get<qint64>();
    // Zero is tested first, because a method with both days at 0 would otherwise match the equal
    // case and read "0 working days". Days 1 and 1 give a single number; 0 and 1 give the range "0
    // to 1".
    out["delivery_estimate"] = hi == 0 ? s(QStringLiteral("همان روز"))
                               : lo == hi ? s(shipDigits(hi) + QStringLiteral(" روز کاری"))
                                          : s(shipDigits(lo) + QStringLiteral(" تا ") + shipDigits(hi) + QStringLiteral(" روز کاری"));
    out["max_weight"] = m["max_weight"];
    out["cod_allowed"] = m["cod_allowed"];
    out["is_active"] = m["is_active"];
    out["sort"] = m["sort"];
    // Present in every answer, null when nothing blocks deletion, whereas actions appears only
    // when the method carries it.
    out["delete_blocker"] = m.contains("delete_blocker") ? m["delete_blocker"] : SandboxJson();
    if (m.contains("actions"))
        out["actions"] = m["actions"];
    return out;
}

// Points into the stored list, so changes through the result are changes to the store. Null when
// the shop has no method with this id; another shop's method is not found either, since only the
// given store is searched.
SandboxJson *shipFind(SandboxJson &store, qint64 id)
{
    for (auto &m : store["methods"])
        if (m["id"] == id)
            return &m;
    return nullptr;
}

// Text that is not a whole number, or one too large for 64 bits, becomes -1. No method has that
// id, as numbering counts up from 100, so the handlers answer a malformed id with the same
// not-found as an unknown one.
qint64 shipId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : -1;
}

// Separates 3 from 3.0 and from "3". The checks call it before get, so the conversion to qint64
// runs on integers only.
bool shipIsInt(const SandboxJson &v)
{
    return v.is_number_integer();
}

// Checks a whole method body; the field errors, empty when it may be stored.
SandboxJson shipCheck(SandboxServer &server, const SandboxJson &body, const std::string &storedType)
{
    SandboxJson errors = SandboxJson::object();
    // Keeps the first message for a field and drops later ones, so the order of the checks decides
    // which message the user sees.
    auto fail = [&errors](const std::string &key, const char *message) {
        if (!errors.contains(key))
            errors[key] = SandboxJson::array({message});
    };
    const SandboxJson name = body.value("name", SandboxJson());
    // Emptiness is judged after trimming, so a name of spaces is refused, while the 120 limit
    // counts the text as sent, outer spaces included. shipApply trims it when storing.
    if (!name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty())
        fail("name", "نام روش را وارد کنید.");
    else if (QString::fromStdString(name.get<std::string>()).size() > 120)
        fail("name", "نام روش حداکثر ۱۲۰ نویسه است.");
    bool serviceKnown = false;
    for (const auto &c : shipServices())
        serviceKnown = serviceKnown || c["key"] == body.value("code", SandboxJson());
    if (!serviceKnown)
        fail("code", "سرویس ارسال معتبر نیست.");
    // Only offered types are searched, so type stays null for a withdrawn one. Such a type passes
    // if it equals storedType, which lets an existing method be edited without changing its
    // calculation, but not be moved to another withdrawn type.
    const SandboxJson calc = body.value("calc_type", SandboxJson());
    SandboxJson type;
    for (const auto &t : shipOfferedTypes(server))
        if (t["key"] == calc)
            type = t;
    if (type.is_null() && !(calc.is_string() && calc.get<std::string>() == storedType))
        fail("calc_type", "این نحوهٔ محاسبه دیگر ارائه نمی‌شود.");
    // A cost left out counts as 0 and passes; 0 and the maximum itself are both allowed.
    for (const char *key : {"base_cost_toman", "cost_per_kg_toman"}) {
        const SandboxJson v = body.value(key, SandboxJson(0));
        if (!shipIsInt(v) || v.get<qint64>() < 0 || v.get<qint64>() > kShippingCostMax)
            fail(key, "مبلغ معتبر نیست.");
    }
    // Tiers are required when the type uses them and are also checked whenever the body holds the
    // key. A flat method sent with an empty tiers list is therefore refused; the key has to be
    // left out.
    if ((type.is_object() && type["uses_tiers"].get<bool>()) || body.contains("tiers")) {
        const SandboxJson tiers = body.value("tiers", SandboxJson());
        if (!tiers.is_array() || tiers.empty())
            fail("tiers", "حداقل یک پله لازم است.");
        else if (qint64(tiers.size()) > kShippingTiersMax)
            fail("tiers", "حداکثر ۲۰ پله مجاز است.");
        else {
            // Starting from 0 makes the first bound at least 1. A bad bound does not move this
            // mark: with 1000, 3000, 2000, 4000 only the third is reported, under tiers.2.up_to,
            // because 4000 is compared with 3000.
            qint64 previous = 0;
            for (size_t i = 0; i < tiers.size(); ++i) {
                const std::string at = "tiers." + std::to_string(i);
                if (!tiers[i].is_object()) {
                    fail(at + ".up_to", "پله معتبر نیست.");
                    // Skips the field lookups below, which need an object; the following tiers are
                    // still checked.
                    continue;
                }
                const SandboxJson up = tiers[i].value("up_to", SandboxJson());
                const SandboxJson cost = tiers[i].value("cost_toman", SandboxJson());
                if (!shipIsInt(up) || up.get<qint64>() <= previous)
                    fail(at + ".up_to", "مرز هر پله باید از پلهٔ پیش از آن بیشتر باشد.");
                else
                    previous = up.get<qint64>();
                if (!shipIsInt(cost) || cost.get<qint64>() < 0 || cost.get<qint64>() > kShippingCostMax)
                    fail(at + ".cost_toman", "هزینهٔ پله حداکثر ۱۰۰٬۰۰۰٬۰۰۰ تومان است.");
            }
        }
    }
    // Missing, null and an empty list all pass and are shown as covering every province. Otherwise
    // each bad entry gets an error under its own index, such as province_ids.2.
    const SandboxJson ids = body.value("province_ids", SandboxJson());
    if (!ids.is_null()) {
        if (!ids.is_array())
            fail("province_ids", "استان‌ها معتبر نیستند.");
        else
            for (size_t i = 0; i < ids.size(); ++i)
                if (!shipIsInt(ids[i]) || shipName(shipProvinces(), ids[i].get<qint64>()).isEmpty())
                    fail("province_ids." + std::to_string(i), "استان انتخاب‌شده در فهرست استان‌ها نیست.");
    }
    // Both values are required, since a missing one is null and fails the integer test. min_days
    // has no upper limit of its own: it is held by max_days, which may not exceed 60 nor be below
    // it. The comparison is skipped when min_days is no integer, as that already has its own
    // error.
    const SandboxJson lo = body.value("min_days", SandboxJson()), hi = body.value("max_days", SandboxJson());
    if (!shipIsInt(lo) || lo.get<qint64>() < 0)
        fail("min_days", "حداقل روز ارسال معتبر نیست.");
    if (!shipIsInt(hi) || hi.get<qint64>() > kShippingDaysMax)
        fail("max_days", "حداکثر روز ارسال ۶۰ روز است.");
    else if (shipIsInt(lo) && hi.get<qint64>() < lo.get<qint64>())
        fail("max_days", "حداکثر روز ارسال نباید از حداقل کمتر باشد.");
    const SandboxJson sort = body.value("sort", SandboxJson(0));
    if (!shipIsInt(sort) || sort.get<qint64>() < 0 || sort.get<qint64>() > kShippingSortMax)
        fail("sort", "ترتیب نمایش معتبر نیست.");
    return errors;
}

// Copies the listed fields that the body contains, and leaves the others as they were. The id,
// actions, delete_blocker and delete_conflict are not in the list, so a client cannot change them.
// Call it only after shipCheck has returned no errors.
void shipApply(SandboxJson &m, const SandboxJson &body)
{
    for (const char *key : {"name", "code", "description", "province_ids", "calc_type", "base_cost_toman",
                            "cost_per_kg_toman", "free_over_toman", "max_order_total_toman", "min_days", "max_days",
                            "max_weight", "cod_allowed", "is_active", "sort"})
        if (body.contains(key))
            m[key] = body[key];
    if (m["name"].is_string())
        m["name"] = s(QString::fromStdString(m["name"].get<std::string>()).trimmed());
    if (body.contains("tiers"))
        m["tiers"] = body["tiers"];
}

// Sends the free-shipping threshold in both units, so 3000000 toman goes out with 30000000 rials,
// and keeps null as null. preparation_days may be null too; the default of 2 is sent next to it.
SandboxJson shipSettingsJson(const std::string &owner, const SandboxJson &settings)
{
    const SandboxJson &free = settings["free_shipping_over_toman"];
    return {{"free_shipping_over", free.is_number() ? SandboxJson(free.get<qint64>() * 10) : SandboxJson()},
            {"free_shipping_over_toman", free},
            {"preparation_days", settings["preparation_days"]},
            {"default_preparation_days", 2},
            {"return_address", settings["return_address"]},
            {"return_instructions", settings["return_instructions"]},
            {"shop_address", owner == SandboxSeller::sampleOwner
                                 ? SandboxJson("تهران، خیابان انقلاب، پاساژ نیک‌نام، طبقهٔ دوم، واحد ۸")
                                 : SandboxJson()},
            {"fulfilment", shipFulfilment(owner)}};
}
} // namespace

// The handlers keep a reference to server, so it must outlive the routes registered here. They
// hold no data of their own; all of it is read from the server's state on each request.
void installSellerShippingRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/shipping-methods"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        SandboxJson list = SandboxJson::array();
        bool hasActive = false;
        for (const auto &m : (*store)["methods"]) {
            list.push_back(shipMethodJson(m));
            // Stays false for a shop without methods as well as for one whose methods are all
            // switched off.
            hasActive = hasActive || m["is_active"].get<bool>();
        }
        return SandboxResponse::envelope(list, {{"fulfilment", shipFulfilment(owner)}, {"has_active", hasActive}});
    });

    server.route("GET", QStringLiteral("/seller/shipping-methods/options"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        // The store itself is not used here; the call decides whether the account has a shop and
        // fills in owner.
        if (!shipStoreOf(server, request, refusal, owner))
            return refusal;
        return SandboxResponse::envelope({{"calc_types", shipOfferedTypes(server)},
                                          {"codes", shipServices()},
                                          {"provinces", shipProvinces()},
                                          {"limits", {{"days_max", kShippingDaysMax}, {"tiers_max", kShippingTiersMax}}},
                                          {"fulfilment", shipFulfilment(owner)}});
    });

    server.route("POST", QStringLiteral("/seller/shipping-methods"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        // shipCheck looks fields up by key, so a body that is not an object has to be turned away
        // before it.
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"name", {"نام روش را وارد کنید."}}});
        const SandboxJson errors = shipCheck(server, body, std::string());
        if (!errors.empty())
            return invalid(errors);
        // The id is taken only once the body has passed, so a refused request uses up no number.
        // Fields the body leaves out keep the defaults of shipMethod, such as active and no
        // provinces named.
        SandboxJson m = shipMethod((*store)["next_id"].get<qint64>(), "", "", "flat", 0);
        (*store)["next_id"] = m["id"].get<qint64>() + 1;
        shipApply(m, body);
        (*store)["methods"].push_back(m);
        return SandboxResponse::envelope(shipMethodJson(m), SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/shipping-methods/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        SandboxJson *m = shipFind(*store, shipId(request.param(0)));
        if (!m)
            return notFound(QStringLiteral("روش ارسال پیدا نشد."));
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"is_active", {"مقدار معتبر نیست."}}});
        // The list's switch sends the flag alone; the form sends the whole method.
        if (body.size() == 1 && body.contains("is_active")) {
            if (!body["is_active"].is_boolean())
                return invalid({{"is_active", {"مقدار معتبر نیست."}}});
            (*m)["is_active"] = body["is_active"];
            return SandboxResponse::envelope(shipMethodJson(*m));
        }
        if (m->contains("actions") && !(*m)["actions"].value("edit", true))
            return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این روش ارسال قابل ویرایش نیست."));
        // Passing the stored type lets the form save a method whose calculation type has since
        // been withdrawn.
        const SandboxJson errors = shipCheck(server, body, (*m)["calc_type"].get<std::string>());
        if (!errors.empty())
            return invalid(errors);
        shipApply(*m, body);
        return SandboxResponse::envelope(shipMethodJson(*m));
    });

    server.route("DELETE", QStringLiteral("/seller/shipping-methods/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        const qint64 id = shipId(request.param(0));
        SandboxJson *m = shipFind(*store, id);
        if (!m)
            return notFound(QStringLiteral("روش ارسال پیدا نشد."));
        // The stored reasons come before the actions flag, so a method with both is refused with
        // its specific text. In the sample shop 41 and 42 stop here, 43 at the flag below.
        for (const char *key : {"delete_blocker", "delete_conflict"})
            if (m->contains(key) && (*m)[key].is_string())
                return SandboxResponse::error(409, QStringLiteral("conflict"),
                                              QString::fromStdString((*m)[key].get<std::string>()));
        if (m->contains("actions") && !(*m)["actions"].value("delete", true))
            return SandboxResponse::error(409, QStringLiteral("conflict"), QStringLiteral("این روش ارسال قابل حذف نیست."));
        // The list is rebuilt without the method, keeping the order of the others. After the
        // assignment m must not be used, as it pointed into the old list. next_id is untouched, so
        // a deleted id is not given out again.
        SandboxJson kept = SandboxJson::array();
        for (const auto &other : (*store)["methods"])
            if (other["id"] != id)
                kept.push_back(other);
        (*store)["methods"] = kept;
        return SandboxResponse::envelope({{"deleted", true}});
    });

    server.route("GET", QStringLiteral("/seller/shipping-settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        return SandboxResponse::envelope(shipSettingsJson(owner, (*store)["settings"]));
    });

    server.route("PUT", QStringLiteral("/seller/shipping-settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        std::string owner;
        SandboxJson *store = shipStoreOf(server, request, refusal, owner);
        if (!store)
            return refusal;
        const SandboxJson body = request.json();
        if (!body.is_object())
            return invalid({{"free_shipping_over_toman", {"اطلاعات ارسال نشده است."}}});
        SandboxJson errors = SandboxJson::object();
        // Null or a missing key means no free-shipping threshold; zero is refused, so null is the
        // way to switch it off. preparation_days below does accept 0.
        const SandboxJson free = body.value("free_shipping_over_toman", SandboxJson());
        if (!free.is_null() && (!shipIsInt(free) || free.get<qint64>() <= 0 || free.get<qint64>() > kShippingCostMax))
            errors["free_shipping_over_toman"] = {"مبلغ ارسال رایگان حداکثر ۱۰۰٬۰۰۰٬۰۰۰ تومان است."};
        const SandboxJson days = body.value("preparation_days", SandboxJson());
        if (!days.is_null() && (!shipIsInt(days) || days.get<qint64>() < 0 || days.get<qint64>() > kShippingDaysMax))
            errors["preparation_days"] = {"زمان آماده‌سازی باید بین ۰ تا ۶۰ روز باشد."};
        for (const char *key : {"return_address", "return_instructions"}) {
            const SandboxJson v = body.value(key, SandboxJson());
            if (!v.is_null() && (!v.is_string() || QString::fromStdString(v.get<std::string>()).size() > 1000))
                errors[key] = {"متن حداکثر ۱۰۰۰ نویسه است."};
        }
        // A return address needs at least 10 characters once trimmed, so an empty text is refused
        // and null is the way to clear it. The first condition keeps the message about too long a
        // text from being overwritten.
        const SandboxJson address = body.value("return_address", SandboxJson());
        if (!errors.contains("return_address") && address.is_string()
            && QString::fromStdString(address.get<std::string>()).trimmed().size() < 10)
            errors["return_address"] = {"آدرس بازگشت را کامل‌تر بنویسید."};
        if (!errors.empty())
            return invalid(errors);
        // Replaces all four settings, unlike the PATCH of a method: a key missing from the body is
        // stored as null and its old value is lost. Nothing is written until every field has
        // passed, so a refused request leaves the settings whole.
        SandboxJson &settings = (*store)["settings"];
        settings["free_shipping_over_toman"] = free;
        settings["preparation_days"] = days;
        settings["return_address"] = address;
        settings["return_instructions"] = body.value("return_instructions", SandboxJson());
        return SandboxResponse::envelope(shipSettingsJson(owner, settings));
    });
}

SANDBOX_ROUTES(installSellerShippingRoutes)
