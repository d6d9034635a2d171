// Remote configuration, the content manifest and error reports.
#include "../map/sandbox_map.h"
#include "../sandbox_server.h"

#include <cstdio>

namespace {
// Parsed anew on each call and returned by value, so the caller may change its copy freely. The
// text is parsed at run time: a misplaced comma in it shows up when the routes are installed, not
// when the file is compiled.
SandboxJson sampleConfig()
{
    // Quotes need no escaping inside the raw string, but it ends at the first closing parenthesis
    // followed by a quote, so a value must not end in ")".
    return SandboxJson::parse(R"({
      "app": {
        "min_version": "1.0.0",
        "latest_version": "1.0.0",
        "update_url": "https://zendavo.ir/app",
        "force_update": false,
        "store_links": {"direct": "https://zendavo.ir/app/download", "bazaar": "https://cafebazaar.ir/app/ir.zendavo",
                        "myket": "https://myket.ir/app/ir.zendavo"},
        "platforms": {
          "macos": {"enabled": true, "version": "1.0.0", "url": "https://zendavo.ir/app/kelvaro-1.0.0.dmg",
                    "links": {"direct": "https://zendavo.ir/app/kelvaro-1.0.0.dmg"}, "size": "۴۸ مگابایت",
                    "notes": ["نخستین نسخهٔ رومیزی کلوارو"]},
          "android": {"enabled": true, "version": "1.3.0", "url": "https://zendavo.ir/app/zendavo.apk"}
        }
      },
      "site": {"url": "https://zendavo.ir", "logo": "https://zendavo.ir/logo.svg", "phone": "021-91000000",
               "email": "support@zendavo.ir", "address": "تهران، خیابان ولیعصر، پلاک ۱۲۰",
               "enamad_url": "https://trustseal.enamad.ir/?id=000000", "instagram": "https://instagram.com/zendavo",
               "telegram": "https://t.me/zendavo"},
      "checkout": {"return_days": 7, "wallet_topup_min_toman": 10000, "wallet_topup_max_toman": 50000000},
      "auth": {"otp_length": 5, "password_login": true},
      "loyalty": {"points_per_toman": 0.001, "point_value_toman": 10, "signup_points": 100},
      "return_reasons": [
        {"key": "damaged", "label": "کالا آسیب دیده است"},
        {"key": "wrong_item", "label": "کالای ارسالی اشتباه است"},
        {"key": "not_as_described", "label": "کالا با توضیحات مطابقت ندارد"},
        {"key": "other", "label": "دلایل دیگر"}
      ],
      "cancel_reasons": [
        {"key": "changed_mind", "label": "از خرید منصرف شدم"},
        {"key": "late_delivery", "label": "زمان ارسال طولانی است"},
        {"key": "other", "label": "دلایل دیگر"}
      ],
      "legal": {"terms_slug": "terms", "privacy_slug": "privacy", "seller_terms_slug": "seller-policy"},
      "developer": {"name": "تیم کلوارو", "email": "dev@zendavo.ir", "url": "https://zendavo.ir"},
      "features": {"wallet": true, "loyalty": true, "referral": true, "digital_in_app": true}
    })");
}
} // namespace

// Fills the state first and then registers handlers that read it again on every request, so a
// value changed in the state later shows in the next answer. The handlers hold the server by
// reference and must not outlive it.
static void installAppRoutes(SandboxServer &server)
{
    // A reference, so that the assignments below land where the handlers look for them and not in
    // a local copy.
    auto &state = server.state();
    // Replaces the whole "config" value, so it has to come before "map" is added to it.
    state["config"] = sampleConfig();
    // The map service is this server's own; "{origin}" becomes the address the
    // request was sent to.
    state["config"]["map"] = sandboxMapConfig(QStringLiteral("{origin}"));
    // The manifest: scope name → content version; tests change a version to
    // announce new content.
    state["content_versions"] = {{"config", "1"}, {"home", "1"},       {"categories", "1"}, {"brands", "1"},
                                 {"faq", "1"},    {"promotions", "1"}, {"geo", "1"}};
    state["check_after"] = 180;

    server.route("GET", QStringLiteral("/app/config"), [&server](const SandboxRequest &request) {
        const auto &s = server.state();
        // A copy, because the host is filled in for this request alone; the stored text keeps its
        // placeholder for a request sent to another host.
        SandboxJson config = s["config"];
        if (config.contains("map") && config["map"].is_object()) {
            const std::string origin = "http://" + request.header("host").toStdString();
            // Goes through the direct members of "map" only, by reference so that the assignment
            // below changes the copy. A placeholder inside a nested object or array is left as it
            // is.
            for (auto &value : config["map"]) {
                if (!value.is_string())
                    continue;
                std::string text = value.get<std::string>();
                if (const auto at = text.find("{origin}"); at != std::string::npos)
                    value = text.replace(at, 8, origin);
            }
        }
        // Uses the version that /app/versions announces for "config", so one change in the
        // manifest reaches both answers.
        return sandboxVersioned(request, config, s["content_versions"].value("config", ""));
    });
    server.route("GET", QStringLiteral("/app/versions"), [&server](const SandboxRequest &) {
        const auto &s = server.state();
        return SandboxResponse::envelope({{"scopes", s["content_versions"]}, {"check_after", s["check_after"]}});
    });
    state["error_reports"] = SandboxJson::array();
    server.route("POST", QStringLiteral("/app/errors"), [&server](const SandboxRequest &request) {
        const SandboxJson report = request.json();
        // The type is tested first, so that a body that is not an object gets the 422 answer and
        // is not searched for a key.
        if (!report.is_object() || !report.contains("message"))
            return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("گزارش نامعتبر است."));
        // The whole report is stored, though only its message is printed.
        server.state()["error_reports"].push_back(report);
        std::printf("sandbox: error report: %s\n", report.value("message", "").c_str());
        // Output to a pipe or file is buffered; without the flush the line could stay unseen while
        // the server runs.
        std::fflush(stdout);
        return SandboxResponse::envelope({{"received", true}}, SandboxJson::object(), 201);
    });
}
SANDBOX_ROUTES(installAppRoutes)
