// Sign-in by one-time code, token refresh and the signed-in user.
#include "../sandbox_server.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {
QString newToken(const char *prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 36);
}

SandboxJson userFor(const SandboxJson &account)
{
    return {{"id", account["id"]},
            {"name", account["name"]},
            {"mobile", account["mobile"]},
            {"email", account.value("email", "")},
            {"roles", {{"customer", true}}}};
}

SandboxJson issueTokens(SandboxServer &server, const std::string &mobile)
{
    auto &auth = server.state()["auth"];
    const QString access = newToken("zat_");
    const QString refresh = newToken("zrt_");
    auth["access"][access.toStdString()] = mobile;
    auth["refresh"][refresh.toStdString()] = mobile;
    return {{"access_token", access.toStdString()},
            {"refresh_token", refresh.toStdString()},
            {"token_type", "Bearer"},
            {"expires_in", 3600}};
}

const SandboxJson *accountOf(SandboxServer &server, const SandboxRequest &request)
{
    auto &auth = server.state()["auth"];
    const std::string token = request.bearer().toStdString();
    if (token.empty() || !auth["access"].contains(token))
        return nullptr;
    const std::string mobile = auth["access"][token];
    const auto &accounts = auth["accounts"];
    return accounts.contains(mobile) ? &accounts[mobile] : nullptr;
}
} // namespace

static void installAuthRoutes(SandboxServer &server)
{
    auto &auth = server.state()["auth"];
    auth["accounts"]["09120000001"] = {{"id", 1001}, {"name", "مریم احمدی"}, {"mobile", "09120000001"}, {"email", "maryam@example.com"}};
    auth["access"] = SandboxJson::object();
    auth["refresh"] = SandboxJson::object();
    auth["codes"] = SandboxJson::object();

    server.route("POST", QStringLiteral("/auth/otp/send"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string identifier = body.is_object() ? body.value("identifier", "") : "";
        if (identifier.size() != 11 || identifier.rfind("09", 0) != 0)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("شماره موبایل معتبر نیست."),
                                          {{"identifier", {"شماره موبایل معتبر نیست."}}});
        const QString code = QString::number(10000 + QRandomGenerator::global()->bounded(90000));
        server.state()["auth"]["codes"][identifier] = code.toStdString();
        std::printf("sandbox: one-time code for %s is %s\n", identifier.c_str(), qPrintable(code));
        std::fflush(stdout);
        return SandboxResponse::envelope({{"sent", true}, {"expires_in", 120}, {"resend_after", 60}});
    });
    server.route("POST", QStringLiteral("/auth/otp/verify"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        if (!body.is_object())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("درخواست نامعتبر است."));
        const std::string identifier = body.value("identifier", "");
        const std::string code = body.value("code", "");
        auto &a = server.state()["auth"];
        if (!a["codes"].contains(identifier) || a["codes"][identifier] != code)
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("کد واردشده درست نیست."),
                                          {{"code", {"کد واردشده درست نیست."}}});
        a["codes"].erase(identifier);
        if (!a["accounts"].contains(identifier)) {
            const int id = 2000 + int(a["accounts"].size());
            a["accounts"][identifier] = {{"id", id}, {"name", body.value("name", "")}, {"mobile", identifier}};
        }
        SandboxJson data = issueTokens(server, identifier);
        data["user"] = userFor(a["accounts"][identifier]);
        data["roles"] = {{"customer", true}};
        return SandboxResponse::envelope(data);
    });
    server.route("POST", QStringLiteral("/auth/refresh"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        const std::string refresh = body.is_object() ? body.value("refresh_token", "") : "";
        auto &a = server.state()["auth"];
        if (refresh.empty() || !a["refresh"].contains(refresh))
            return SandboxResponse::error(401, QStringLiteral("invalid_token"), QStringLiteral("نشست نامعتبر است."));
        const std::string mobile = a["refresh"][refresh];
        a["refresh"].erase(refresh);
        return SandboxResponse::envelope(issueTokens(server, mobile));
    });
    server.route("GET", QStringLiteral("/me"), [&server](const SandboxRequest &request) {
        const SandboxJson *account = accountOf(server, request);
        if (!account)
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        return SandboxResponse::envelope(userFor(*account));
    });
    server.route("POST", QStringLiteral("/auth/logout"), [&server](const SandboxRequest &request) {
        server.state()["auth"]["access"].erase(request.bearer().toStdString());
        return SandboxResponse::envelope({{"ok", true}});
    });
}
SANDBOX_ROUTES(installAuthRoutes)
