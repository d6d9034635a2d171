// The shop's webhooks: the list with its settings in the meta ("max_webhooks", the
// signature header, after how many failures in a row a webhook is disabled), the
// events on offer, creation (whose answer alone carries the signing secret), change,
// deletion (with the webhook's log), a test delivery (delivered or not, as the
// webhook's address answers), a new signing secret, the delivery log over pages, and
// redelivery. The sample shop has two webhooks: one that works with a log of 26
// deliveries (delivered ones with 200, refused ones with their code and error, one
// waiting for its next attempt), and one the server disabled after ten failures.
// Only the owner or a member with the "api" ability may use them (else 403
// "ability_missing"). The server keeps no secret: it is made for the answer alone.
#include "../sandbox_server.h"
#include "../seller/sandbox_seller.h"

#include <QDateTime>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {
// A negative count gives a time to come: webhooksAgo(-12) is twelve minutes ahead, which is how
// next attempts are set.
std::string webhooksAgo(qint64 minutes)
{
    return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

// The meta, the events route, the field check and the labels all draw on this list. "webhook.test"
// is left out, so a shop can't subscribe to it and makeDelivery has to bring its own label for it.
SandboxJson webhookEventOptions()
{
    return SandboxJson::array({{{"key", "order.created"}, {"label", "ثبت سفارش"}},
                               {{"key", "order.paid"}, {"label", "پرداخت سفارش"}},
                               {{"key", "order.shipped"}, {"label", "ارسال سفارش"}},
                               {{"key", "order.cancelled"}, {"label", "لغو سفارش"}},
                               {{"key", "product.stock_low"}, {"label", "کمبود موجودی"}},
                               {{"key", "return.requested"}, {"label", "درخواست مرجوعی"}},
                               {{"key", "payout.paid"}, {"label", "واریز تسویه"}}});
}

// Returns a copy, as the list searched is a temporary. An unknown key serves as its own label, so
// the result has both members in either case and webhookEventLabel can read the label unchecked.
SandboxJson webhookEvent(const std::string &key)
{
    for (const auto &e : webhookEventOptions())
        if (e["key"] == key)
            return e;
    return {{"key", key}, {"label", key}};
}

std::string webhookEventLabel(const std::string &key)
{
    return webhookEvent(key)["label"].get<std::string>();
}

// Depends on the id alone, so the payload's "id" and the delivery's "uuid", made by separate
// calls, agree. Id 900 is 0x384 and gives a first group of "5f0c0384".
std::string deliveryUuid(int id)
{
    // The masks hold the two hex parts to four and six digits, so the text has 36 characters and
    // fits with its end mark.
    char text[40];
    std::snprintf(text, sizeof text, "5f0c%04x-7a1e-4c2b-9d3f-a81b6e%06x", id & 0xffff, id * 2654435 & 0xffffff);
    return text;
}

// One delivery: its status and label, the answer's code, the time taken, attempts,
// error and body all telling the same story.
SandboxJson makeDelivery(int id, const std::string &event, const std::string &outcome, qint64 minutesAgo, int serial)
{
    // The serial varies the figures without chance, so a row looks the same at each start. Serial
    // 7 gives order "ZD-14031007", a total of 1250000 + 259000 = 1509000 and 7 % 3 + 1 = 2 items.
    SandboxJson payload = {{"event", event},
                           {"id", deliveryUuid(id)},
                           {"created_at", webhooksAgo(minutesAgo)},
                           {"data", {{"order_number", "ZD-1403" + std::to_string(1000 + serial)},
                                     {"total_toman", 1250000 + serial * 37000},
                                     {"items", serial % 3 + 1}}}};
    // Replaces the order data as a whole, since a test concerns no order.
    if (event == "webhook.test")
        payload["data"] = {{"message", "رویداد آزمایشی"}};
    // Stock events carry an article instead of an order; serial 4 gives "SKU-304" with a stock of
    // 1.
    if (event == "product.stock_low")
        payload["data"] = {{"sku", "SKU-" + std::to_string(300 + serial)}, {"stock", serial % 3}};
    // Starts with no next attempt and no redelivery; the branches below switch on what their
    // outcome allows. Each branch must set status, label, colour, attempts, code, duration, error
    // and body, as none of them has a value here.
    SandboxJson d = {{"id", id},
                     {"uuid", deliveryUuid(id)},
                     {"event", event},
                     {"event_label", event == "webhook.test" ? "رویداد آزمایشی" : webhookEventLabel(event)},
                     {"payload", payload},
                     {"created_at", webhooksAgo(minutesAgo)},
                     {"next_attempt_at", nullptr},
                     {"actions", {{"redeliver", false}}}};
    if (outcome == "delivered") {
        d["status"] = "delivered";
        d["status_label"] = "تحویل‌شده";
        d["status_color"] = "green";
        d["attempts"] = 1;
        d["response_code"] = 200;
        // The product is taken first, then the remainder, so the time stays between 120 and 379
        // ms. Serial 25 gives 120 + 175 = 295, serial 40 gives 120 + 280 % 260 = 140.
        d["duration_ms"] = 120 + serial * 7 % 260;
        d["error"] = nullptr;
        d["response_body"] = "{\"ok\":true}";
        d["actions"]["redeliver"] = true;
    } else if (outcome == "retrying") {
        d["status"] = "retrying";
        d["status_label"] = "در انتظار تلاش دوباره";
        d["status_color"] = "amber";
        d["attempts"] = 2;
        d["response_code"] = 503;
        d["duration_ms"] = 2140;
        d["error"] = "Service Unavailable";
        d["response_body"] = "<html><body>503 Service Unavailable</body></html>";
        // The one outcome with a next attempt, twelve minutes after the row is made. "redeliver"
        // stays false, because the delivery is due to go out again anyway.
        d["next_attempt_at"] = webhooksAgo(-12);
    } else if (outcome == "timeout") {
        d["status"] = "failed";
        d["status_label"] = "ناموفق";
        d["status_color"] = "red";
        d["attempts"] = 5;
        // No answer arrived, so code and body are null rather than 0 or empty, and the duration
        // equals the limit named in the error text.
        d["response_code"] = nullptr;
        d["duration_ms"] = 10000;
        d["error"] = "Connection timed out after 10000 ms";
        d["response_body"] = nullptr;
        d["actions"]["redeliver"] = true;
    } else {
        // Takes every outcome not named above; anything but "404" is shown as a 500. A misspelt
        // outcome therefore turns into a server error row without any warning.
        const int code = outcome == "404" ? 404 : 500;
        d["status"] = "failed";
        d["status_label"] = "ناموفق";
        d["status_color"] = "red";
        d["attempts"] = 5;
        d["response_code"] = code;
        // Stays between 300 and 699 ms; serial 15 gives 300 + 165 = 465.
        d["duration_ms"] = 300 + serial * 11 % 400;
        d["error"] = code == 404 ? "HTTP 404 Not Found" : "HTTP 500 Internal Server Error";
        d["response_body"] = code == 404 ? "Not Found" : "{\"error\":\"internal\"}";
        d["actions"]["redeliver"] = true;
    }
    return d;
}

SandboxJson sampleWebhooks()
{
    // "answers" is the sandbox's own note of how this address reacts to a test delivery. It is
    // passed to makeDelivery as the outcome, so it must be one of the words known there, and
    // webhookShown takes it out of what clients get.
    SandboxJson erp = {{"id", 11},
                       {"url", "https://erp.nikname-shop.ir/hooks/kelvaro"},
                       {"events", {webhookEvent("order.created"), webhookEvent("order.paid"), webhookEvent("order.cancelled")}},
                       {"active", true},
                       {"failure_count", 0},
                       {"disabled_at", nullptr},
                       {"last_success_at", webhooksAgo(18)},
                       {"last_failure_at", webhooksAgo(60 * 26)},
                       {"created_at", "2026-04-02T09:30:00Z"},
                       {"answers", "delivered"},
                       {"actions", {{"test", true}, {"rotate", true}, {"edit", true}, {"delete", true}}}};
    // The ten failures match the limit told in the list's meta and the ten refused rows in this
    // webhook's log. The last failure and the disabling fall on the same moment, 49 hours back.
    // The test action stays on, since the test route doesn't ask whether a webhook is active.
    SandboxJson stock = {{"id", 12},
                         {"url", "https://stock.nikname-shop.ir/webhook"},
                         {"events", {webhookEvent("product.stock_low")}},
                         {"active", false},
                         {"failure_count", 10},
                         {"disabled_at", webhooksAgo(60 * 49)},
                         {"last_success_at", webhooksAgo(60 * 24 * 9)},
                         {"last_failure_at", webhooksAgo(60 * 49)},
                         {"created_at", "2026-05-20T12:00:00Z"},
                         {"answers", "404"},
                         {"actions", {{"test", true}, {"rotate", true}, {"edit", true}, {"delete", true}}}};
    return SandboxJson::array({erp, stock});
}

// The log of the sample webhooks, newest first.
SandboxJson sampleDeliveries()
{
    SandboxJson erp = SandboxJson::array();
    // Only events that webhook 11 subscribes to; "order.created" stands twice to come up more
    // often.
    const char *events[] = {"order.created", "order.paid", "order.created", "order.cancelled"};
    for (int i = 0; i < 26; ++i) {
        // Three rows depart from the delivered ones: the newest waits for its next attempt, row 7
        // timed out and row 15 got a 500.
        std::string outcome = "delivered";
        if (i == 0)
            outcome = "retrying";
        else if (i == 7)
            outcome = "timeout";
        else if (i == 15)
            outcome = "500";
        // Ids fall as the age rises, from 900 at 18 minutes to 875 at 18 + 25 * 95 = 2393 minutes,
        // which keeps the array newest first. The pages are cut from it without sorting.
        erp.push_back(makeDelivery(900 - i, events[i % 4], outcome, 18 + i * 95, i));
    }
    SandboxJson stock = SandboxJson::array();
    // Ids 700 to 691, four hours apart, beginning at the 49 hours at which the webhook was
    // disabled. The range doesn't touch that of the other log, because redelivery looks a row up
    // by its id alone.
    for (int i = 0; i < 10; ++i)
        stock.push_back(makeDelivery(700 - i, "product.stock_low", "404", 60 * 49 + i * 240, i));
    // The keys are the webhook ids as text, since JSON objects have string keys; the routes reach
    // a log through std::to_string(id).
    return {{"11", erp}, {"12", stock}};
}

// The shop's webhook store, made on first use (the sample shop's webhooks, none for
// another), or null with the refusal to send.
SandboxJson *webhookStoreOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const std::string owner = SandboxSeller::shopOf(server, request, refusal);
    if (owner.empty())
        return nullptr;
    const std::string account = SandboxSeller::accountOf(server, request);
    // A missing seller part reads as null, as indexing adds the absent keys; the is_object() tests
    // below keep value() from throwing on it.
    const SandboxJson &seller = server.state()["auth"]["accounts"][account]["seller"];
    // The account that is the shop itself or has the role "owner" needs no ability. For anyone
    // else the loop looks for "api", and a missing abilities list counts as empty.
    bool allowed = account == owner || (seller.is_object() && seller.value("role", "") == "owner");
    if (seller.is_object())
        for (const auto &ability : seller.value("abilities", SandboxJson::array()))
            allowed = allowed || ability == "api";
    if (!allowed) {
        refusal = SandboxResponse::error(403, QStringLiteral("ability_missing"),
                                         QStringLiteral("دسترسی مدیریت وب‌هوک‌ها را ندارید."));
        return nullptr;
    }
    // Kept per owner, so members of one shop share a store and no route can reach the webhooks of
    // another.
    auto &stores = server.state()["seller"]["webhooks"];
    if (!stores.contains(owner)) {
        const bool sample = owner == SandboxSeller::sampleOwner;
        // Webhooks and logs are made together, so each sample webhook has its log. The counters
        // start above the sample ids (12 and 900), which keeps new ids apart from them. The logs
        // are an object even when there are none, because they are looked up by webhook id.
        stores[owner] = {{"hooks", sample ? sampleWebhooks() : SandboxJson::array()},
                         {"deliveries", sample ? sampleDeliveries() : SandboxJson::object()},
                         {"next_id", 20},
                         {"next_delivery", 1000},
                         {"max_webhooks", 5}};
    }
    return &stores[owner];
}

// A webhook as the client sees it (without what the store keeps for itself).
SandboxJson webhookShown(const SandboxJson &hook)
{
    // Works on a copy, so the store keeps "answers" for later test deliveries.
    SandboxJson shown = hook;
    shown.erase("answers");
    return shown;
}

// The pointer leads into the array of webhooks and lets the caller change the entry in place.
// Adding or removing a webhook may move the entries, so it must not be kept across either. Null
// means this shop has no such webhook.
SandboxJson *webhookOf(SandboxJson &store, int id)
{
    for (auto &h : store["hooks"])
        if (h["id"] == id)
            return &h;
    return nullptr;
}

// Built from the time in milliseconds followed by the id, so rotating later gives another text for
// the same webhook. The URL form of Base64 without "=" keeps the encoded part to letters, digits,
// "-" and "_", which need no escaping.
std::string newWebhookSecret(int id)
{
    const QByteArray seed = QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + QByteArray::number(id);
    return "whsec_" + seed.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString()
           + "Qm7Xc2Vb9Lr4";
}

// The checks of a webhook's address and events; empty when they pass.
SandboxJson webhookFieldErrors(const SandboxJson &body, bool eventsRequired)
{
    // Address and events are checked apart from each other, so both can be reported at once, with
    // one message for each field.
    SandboxJson fields = SandboxJson::object();
    // An address that is missing or not a string becomes empty, which has no scheme and so fails
    // as not https.
    const std::string text = body.is_object() && body.value("url", SandboxJson()).is_string() ? body["url"].get<std::string>() : "";
    // Strict mode turns a malformed address into an invalid one, where the default mode would try
    // to repair it.
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const QString host = url.host();
    if (!url.isValid() || url.scheme() != u"https" || host.isEmpty())
        fields["url"] = {"نشانی باید با https:// شروع شود."};
    else if (host == u"localhost" || host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("10."))
             || host.startsWith(QLatin1String("192.168.")) || host.endsWith(QLatin1String(".local")))
        fields["url"] = {"شبکهٔ داخلی یا IP رزروشده مجاز نیست."};
    else if (url.port(443) != 443)
        fields["url"] = {"فقط پورت ۴۴۳ مجاز است."};
    const SandboxJson events = body.is_object() ? body.value("events", SandboxJson()) : SandboxJson();
    // Without eventsRequired an empty list passes, but it must still be a list. Both callers here
    // ask for at least one event.
    if (!events.is_array() || (eventsRequired && events.empty()))
        fields["events"] = {"حداقل یک رویداد را انتخاب کنید."};
    else
        for (const auto &key : events) {
            // Compared as JSON values, so a number or null equals no key and is refused here. That
            // lets webhookEventsOf read each key as a string.
            bool known = false;
            for (const auto &e : webhookEventOptions())
                known = known || e["key"] == key;
            if (!known) {
                fields["events"] = {"رویداد نامعتبر است."};
                break;
            }
        }
    return fields;
}

// Expects keys that webhookFieldErrors has passed, as get<std::string>() throws on anything but a
// string. The order of the request is kept.
SandboxJson webhookEventsOf(const SandboxJson &keys)
{
    SandboxJson out = SandboxJson::array();
    for (const auto &k : keys)
        out.push_back(webhookEvent(k.get<std::string>()));
    return out;
}
} // namespace

// The handlers share the server by reference, so it must outlive them. Each calls webhookStoreOf
// first, which both checks the access and gives the shop's store; on null the refusal is already
// filled in.
void installSellerWebhooksRoutes(SandboxServer &server)
{
    server.route("GET", QStringLiteral("/seller/webhooks"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        // Each webhook passes through webhookShown, since sending the stored array as it is would
        // give "answers" away.
        SandboxJson list = SandboxJson::array();
        for (const auto &h : (*store)["hooks"])
            list.push_back(webhookShown(h));
        return SandboxResponse::envelope(list, {{"max_webhooks", store->value("max_webhooks", SandboxJson())},
                                                {"signature_header", "X-Kelvaro-Signature"},
                                                {"disable_after_failures", 10},
                                                {"events", webhookEventOptions()}});
    });

    server.route("GET", QStringLiteral("/seller/webhooks/events"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        // The list is the same for all shops, so the call serves only the access check here,
        // though it also makes the store if there is none yet.
        if (!webhookStoreOf(server, request, refusal))
            return refusal;
        return SandboxResponse::envelope(webhookEventOptions());
    });

    server.route("POST", QStringLiteral("/seller/webhooks"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const SandboxJson body = request.json();
        const SandboxJson fields = webhookFieldErrors(body, true);
        // Must come before the body is used below: body is const, and indexing a const value with
        // a missing key is undefined. Passing the checks proves that "url" and "events" are there.
        if (!fields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("اطلاعات واردشده معتبر نیست."), fields);
        // Counts disabled webhooks as well, so only deleting one makes room. The sample shop has
        // two and can add three. A limit that isn't a number is not applied.
        const SandboxJson max = store->value("max_webhooks", SandboxJson());
        if (max.is_number() && int((*store)["hooks"].size()) >= max.get<int>())
            return SandboxResponse::error(422, QStringLiteral("limit_reached"), QStringLiteral("سقف تعداد وب‌هوک‌ها پر شده است."));
        // The counter only grows, so the id of a deleted webhook doesn't come back for another.
        const int id = (*store)["next_id"].get<int>();
        (*store)["next_id"] = id + 1;
        // A new webhook is active from the start and, by "answers", accepts its test deliveries.
        // The checked keys are stored with their labels, so lists need no lookup later.
        SandboxJson hook = {{"id", id},
                            {"url", body["url"]},
                            {"events", webhookEventsOf(body["events"])},
                            {"active", true},
                            {"failure_count", 0},
                            {"disabled_at", nullptr},
                            {"last_success_at", nullptr},
                            {"last_failure_at", nullptr},
                            {"created_at", webhooksAgo(0)},
                            {"answers", "delivered"},
                            {"actions", {{"test", true}, {"rotate", true}, {"edit", true}, {"delete", true}}}};
        (*store)["hooks"].push_back(hook);
        (*store)["deliveries"][std::to_string(id)] = SandboxJson::array();
        // The store has its own copy of the webhook by now, along with an empty log, so the secret
        // set on this one reaches the answer alone.
        SandboxJson shown = webhookShown(hook);
        shown["secret"] = newWebhookSecret(id);
        return SandboxResponse::envelope(shown, SandboxJson::object(), 201);
    });

    server.route("PATCH", QStringLiteral("/seller/webhooks/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        // Looked up before the body is checked, so an unknown id gives 404 even with faulty
        // fields.
        SandboxJson *hook = webhookOf(*store, request.param(0).toInt());
        if (!hook)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("وب‌هوک پیدا نشد."));
        const SandboxJson body = request.json();
        // Address and events are both required here too, so a client that only flips "active" has
        // to send them along.
        const SandboxJson fields = webhookFieldErrors(body, true);
        if (!fields.empty())
            return SandboxResponse::error(422, QStringLiteral("validation_failed"),
                                          QStringLiteral("اطلاعات واردشده معتبر نیست."), fields);
        (*hook)["url"] = body["url"];
        (*hook)["events"] = webhookEventsOf(body["events"]);
        // Optional: when it is missing or not a boolean, the webhook keeps its present state and
        // the rest of the change still counts.
        if (body.contains("active") && body["active"].is_boolean()) {
            const bool on = body["active"].get<bool>();
            // Only the step from off to on counts. Sending true for a webhook that is already
            // active leaves its failure count as it is, so an ordinary edit doesn't wipe it.
            if (on && !(*hook)["active"].get<bool>()) {
                // Switched on again: the run of failures starts anew.
                (*hook)["failure_count"] = 0;
                (*hook)["disabled_at"] = nullptr;
            }
            (*hook)["active"] = on;
        }
        return SandboxResponse::envelope(webhookShown(*hook));
    });

    server.route("DELETE", QStringLiteral("/seller/webhooks/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const int id = request.param(0).toInt();
        auto &hooks = (*store)["hooks"];
        // An iterator loop, because erase() needs the position. Erasing makes the iterator
        // invalid, so the handler must return from inside the loop and not step on.
        for (auto it = hooks.begin(); it != hooks.end(); ++it)
            if ((*it)["id"] == id) {
                hooks.erase(it);
                (*store)["deliveries"].erase(std::to_string(id));
                // The log went along with the webhook, so its deliveries can't be found for
                // redelivery any more. There is nothing left to show, hence the null data.
                return SandboxResponse::envelope(nullptr);
            }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("وب‌هوک پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/seller/webhooks/{id}/test"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const int id = request.param(0).toInt();
        SandboxJson *hook = webhookOf(*store, id);
        if (!hook)
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("وب‌هوک پیدا نشد."));
        // One counter serves all webhooks of the shop, so a delivery id is unique across their
        // logs, as the redelivery route needs.
        const int deliveryId = (*store)["next_delivery"].get<int>();
        (*store)["next_delivery"] = deliveryId + 1;
        const std::string answers = hook->value("answers", "delivered");
        // The serial is the id's remainder by 50, which keeps the invented figures small: delivery
        // 1007 gets serial 7 and, if accepted, 120 + 49 = 169 ms. The row goes to the front of the
        // log to keep it newest first.
        SandboxJson delivery = makeDelivery(deliveryId, "webhook.test", answers, 0, deliveryId % 50);
        (*store)["deliveries"][std::to_string(id)].insert((*store)["deliveries"][std::to_string(id)].begin(), delivery);
        // A test moves only the time of the last success or failure. It neither raises the failure
        // count nor changes "active", so testing can't disable a webhook or switch one on again.
        const bool delivered = answers == "delivered";
        if (delivered)
            (*hook)["last_success_at"] = webhooksAgo(0);
        else
            (*hook)["last_failure_at"] = webhooksAgo(0);
        // Set after the row was copied into the log, so these two members belong to the answer and
        // don't appear in the delivery list.
        delivery["delivered"] = delivered;
        delivery["message"] = delivered ? "رویداد آزمایشی با موفقیت تحویل شد."
                                        : "نشانی شما رویداد آزمایشی را نپذیرفت (HTTP 404).";
        return SandboxResponse::envelope(delivery);
    });

    server.route("POST", QStringLiteral("/seller/webhooks/{id}/rotate"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const int id = request.param(0).toInt();
        // Only asks whether the webhook exists; a rotation changes nothing in the store.
        if (!webhookOf(*store, id))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("وب‌هوک پیدا نشد."));
        return SandboxResponse::envelope(
            {{"secret", newWebhookSecret(id)},
             {"notice", "کلید قبلی باطل شد؛ این کلید فقط همین یک بار نمایش داده می‌شود."}});
    });

    server.route("GET", QStringLiteral("/seller/webhooks/{id}/deliveries"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const int id = request.param(0).toInt();
        if (!webhookOf(*store, id))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("وب‌هوک پیدا نشد."));
        // A log that doesn't exist would be added as null here, whose size is 0, so the answer
        // would be one empty page.
        const SandboxJson &all = (*store)["deliveries"][std::to_string(id)];
        const int perPage = 20;
        const int total = int(all.size());
        // Rounds up: 26 deliveries give (26 + 19) / 20 = 2 pages. An empty log gives 0 and is
        // lifted to 1, which also keeps the bounds of the clamp below in order.
        const int last = std::max(1, (total + perPage - 1) / perPage);
        // A page that is missing or no number reads as 0 and becomes 1; one past the end, such as
        // 99 of 2, becomes the last. The meta tells the page really sent.
        const int page = std::clamp(request.queryValue(QStringLiteral("page")).toInt(), 1, last);
        SandboxJson items = SandboxJson::array();
        // Page 2 of 26 rows runs from 20 to 25; without the min() it would read on to 39, past the
        // end of the log.
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
            items.push_back(all[i]);
        return SandboxResponse::envelope(items, {{"current_page", page}, {"last_page", last}, {"per_page", perPage},
                                                 {"total", total}});
    });

    server.route("POST", QStringLiteral("/seller/deliveries/{id}/redeliver"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *store = webhookStoreOf(server, request, refusal);
        if (!store)
            return refusal;
        const int id = request.param(0).toInt();
        // The id in the path is the delivery's and doesn't say which webhook it belongs to, so all
        // logs of the shop are searched.
        for (auto &log : (*store)["deliveries"])
            for (auto &d : log)
                if (d["id"] == id) {
                    // Refuses a row that waits for its next attempt and one already queued, so
                    // asking twice in a row gets this 422 the second time.
                    if (!d["actions"].value("redeliver", false))
                        return SandboxResponse::error(422, QStringLiteral("not_redeliverable"),
                                                      QStringLiteral("این رویداد دوباره ارسال نمی‌شود."));
                    // Only the row's state changes, in place in the log; attempts, code and error
                    // go on telling of the last try. No later step here takes it out of "queued",
                    // so it stays that way, with a next attempt one minute after the request.
                    d["status"] = "queued";
                    d["status_label"] = "در صف ارسال";
                    d["status_color"] = "blue";
                    d["next_attempt_at"] = webhooksAgo(-1);
                    d["actions"]["redeliver"] = false;
                    return SandboxResponse::envelope(d);
                }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("رویداد پیدا نشد."));
    });
}
SANDBOX_ROUTES(installSellerWebhooksRoutes)
