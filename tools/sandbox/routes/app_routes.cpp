// Remote configuration and the content manifest.
#include "../sandbox_server.h"

#include <cstdio>

namespace {
SandboxJson sampleConfig()
{
    return {
        {"app",
         {{"min_version", "1.0.0"},
          {"latest_version", "1.0.0"},
          {"force_update", false},
          {"store_links", {{"direct", "https://zendavo.ir/download"}}}}},
        {"features", SandboxJson::object()},
        {"support", {{"phone", "02100000000"}, {"email", "support@zendavo.ir"}}},
    };
}
} // namespace

static void installAppRoutes(SandboxServer &server)
{
    auto &state = server.state();
    state["config"] = sampleConfig();
    state["content_versions"] = {{"app_config", "1"}, {"home", "1"}, {"categories", "1"},
                                 {"brands", "1"},     {"faq", "1"},  {"promotions", "1"},
                                 {"geo_provinces", "1"}};

    server.route("GET", QStringLiteral("/app/config"), [&server](const SandboxRequest &) {
        const auto &s = server.state();
        return SandboxResponse::envelope(s["config"], {{"content_version", s["content_versions"]["app_config"]}});
    });
    server.route("GET", QStringLiteral("/app/versions"), [&server](const SandboxRequest &) {
        return SandboxResponse::envelope({{"scopes", server.state()["content_versions"]}, {"check_after", 180}});
    });
    state["error_reports"] = SandboxJson::array();
    server.route("POST", QStringLiteral("/app/errors"), [&server](const SandboxRequest &request) {
        const SandboxJson report = request.json();
        if (!report.is_object() || !report.contains("message"))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("گزارش نامعتبر است."));
        server.state()["error_reports"].push_back(report);
        std::printf("sandbox: error report: %s\n", report.value("message", "").c_str());
        std::fflush(stdout);
        return SandboxResponse::envelope({{"received", true}}, SandboxJson::object(), 201);
    });
}
SANDBOX_ROUTES(installAppRoutes)
