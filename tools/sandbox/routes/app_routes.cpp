// Remote configuration and the content manifest.
#include "../sandbox_server.h"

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
    server.route("POST", QStringLiteral("/app/errors"), [](const SandboxRequest &) {
        return SandboxResponse::envelope({{"received", true}}, SandboxJson::object(), 201);
    });
}
SANDBOX_ROUTES(installAppRoutes)
