// The sample seller's notification switches and vacation: read by every member of
// the shop, changed only by the owner or a member with the "settings" ability. A
// saved vacation is also the "on_vacation" flag of the owner's membership, which
// the session reads.
#include "../sandbox_server.h"

#include <QDateTime>

namespace {
// The account key of the request's bearer token, or "".
std::string settingsAccountOf(SandboxServer &server, const SandboxRequest &request)
{
    auto &access = server.state()["auth"]["access"];
    const std::string token = request.bearer().toStdString();
    if (token.empty() || !access.contains(token))
        return {};
    const SandboxJson &record = access[token];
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
    return shops[key].contains("member_of") ? shops[key]["member_of"].get<std::string>() : key;
}

// The account of the shop's owner for the request's account, or "" with the refusal
// to send.
std::string ownerOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string key = settingsAccountOf(server, request);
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
            {"vacation", {{"enabled", false}, {"from", nullptr}, {"until", nullptr}, {"message", nullptr}}}};
}

QDateTime instantOf(const SandboxJson &value)
{
    if (!value.is_string())
        return {};
    return QDateTime::fromString(QString::fromStdString(value.get<std::string>()), Qt::ISODate);
}
} // namespace

static void installSellerSettingsRoutes(SandboxServer &server)
{
    auto &shops = server.state()["seller"]["shops"];
    for (auto it = shops.begin(); it != shops.end(); ++it)
        if (!it.value().contains("member_of"))
            it.value()["settings"] = sampleSettings();

    server.route("GET", QStringLiteral("/seller/settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        return SandboxResponse::envelope(server.state()["seller"]["shops"][owner]["settings"]);
    });

    // The whole settings: the switches of the body replace the stored ones (unknown
    // keys are kept, as the server keeps them); the vacation is checked and stored.
    server.route("PUT", QStringLiteral("/seller/settings"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        const std::string owner = ownerOf(server, request, refusal);
        if (owner.empty())
            return refusal;
        if (!maySave(server, settingsAccountOf(server, request)))
            return SandboxResponse::error(403, QStringLiteral("forbidden"),
                                          QStringLiteral("دسترسی تغییر تنظیمات فروشگاه را ندارید."));
        const SandboxJson body = request.json();
        if (!body.is_object() || !body.value("notify", SandboxJson()).is_object())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تنظیمات نامعتبر است."),
                                          {{"notify", {"فهرست اعلان‌ها لازم است."}}});
        const SandboxJson vacation = body.value("vacation", SandboxJson::object());
        const QDateTime from = instantOf(vacation.value("from", SandboxJson()));
        const QDateTime until = instantOf(vacation.value("until", SandboxJson()));
        if (from.isValid() && until.isValid() && until < from)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("تاریخ پایان باید بعد از شروع باشد."),
                                          {{"vacation.until", {"تاریخ پایان باید بعد از شروع باشد."}}});
        const SandboxJson message = vacation.value("message", SandboxJson());
        if (message.is_string() && QString::fromStdString(message.get<std::string>()).size() > 255)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("پیام طولانی است."),
                                          {{"vacation.message", {"پیام حداکثر ۲۵۵ نویسه است."}}});

        SandboxJson &settings = server.state()["seller"]["shops"][owner]["settings"];
        for (auto it = body["notify"].begin(); it != body["notify"].end(); ++it)
            settings["notify"][it.key()] = it.value().is_boolean() && it.value().get<bool>();
        const bool on = vacation.value("enabled", false) == true;
        settings["vacation"] = {{"enabled", on},
                                {"from", from.isValid() ? SandboxJson(from.toUTC().toString(Qt::ISODate).toStdString()) : SandboxJson()},
                                {"until", until.isValid() ? SandboxJson(until.toUTC().toString(Qt::ISODate).toStdString()) : SandboxJson()},
                                {"message", message.is_string() && !message.get<std::string>().empty() ? message : SandboxJson()}};
        // Every membership of the shop carries the flag.
        auto &accounts = server.state()["auth"]["accounts"];
        for (auto it = accounts.begin(); it != accounts.end(); ++it)
            if (it.value().contains("seller") && it.value()["seller"].is_object() && shopOwnerOf(server, it.key()) == owner)
                it.value()["seller"]["on_vacation"] = on;
        return SandboxResponse::envelope(settings);
    });
}
SANDBOX_ROUTES(installSellerSettingsRoutes)
