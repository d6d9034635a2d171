/*
 * Turns the server's JSON about webhooks and deliveries into plain values, and those values into
 * the maps and texts that the pages show. Parsing comes first and settles the fallbacks for absent
 * fields, so the display functions need only look at the optionals. Those functions keep no state:
 * the current time is passed in where a relative time is needed, and the same input gives the same
 * card apart from that. Facts that are unknown are mostly left out of a line instead of being
 * shown blank.
 */
#include "features/seller/account/webhooks.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/account/webhook_texts.h"

#include <nlohmann/json.hpp>

QStringList FinWebhook::eventKeys() const
{
    QStringList keys;
    for (const FinOption &e : events)
        keys << e.key;
    return keys;
}

FinWebhook FinWebhook::fromJson(const JsonValue &json, bool withSecret)
{
    FinWebhook h;
    h.id = Json::integer(Json::at(json, "id"));
    h.url = Json::string(Json::at(json, "url"));
    const JsonValue &events = Json::at(json, "events");
    h.events = FinOption::listOf(events);
    // Events may also come as bare strings, which have no label of their own: "a.b" then becomes
    // an option with "a.b" as both key and label. This runs only when listOf found nothing, so
    // options already read are not added twice, and entries that are not strings are skipped.
    if (h.events.isEmpty() && events.is_array())
        for (const JsonValue &e : events)
            if (e.is_string()) {
                const QString key = Json::string(e);
                h.events.append(FinOption{key, key});
            }
    // Falls back to true, while the permissions below fall back to false: a missing flag does not
    // show a webhook as switched off, but a missing permission withholds its action.
    h.active = Json::boolean(Json::at(json, "active"), true);
    h.failureCount = Json::integer(Json::at(json, "failure_count"));
    h.disabledAt = Json::date(Json::at(json, "disabled_at"));
    h.lastSuccessAt = Json::date(Json::at(json, "last_success_at"));
    h.lastFailureAt = Json::date(Json::at(json, "last_failure_at"));
    const JsonValue &actions = Json::at(json, "actions");
    h.canTest = Json::boolean(Json::at(actions, "test"), false);
    h.canRotate = Json::boolean(Json::at(actions, "rotate"), false);
    h.canEdit = Json::boolean(Json::at(actions, "edit"), false);
    h.canDelete = Json::boolean(Json::at(actions, "delete"), false);
    if (withSecret)
        h.secret = Json::stringOrNull(Json::at(json, "secret"));
    return h;
}

FinWebhooks FinWebhooks::fromResponse(const QList<JsonValue> &list, const JsonValue &meta)
{
    FinWebhooks out;
    for (const JsonValue &entry : list)
        out.items.append(FinWebhook::fromJson(entry));
    out.maxWebhooks = Json::intOrNull(Json::at(meta, "max_webhooks"));
    out.signatureHeader = Json::stringOrNull(Json::at(meta, "signature_header"));
    out.disableAfterFailures = Json::intOrNull(Json::at(meta, "disable_after_failures"));
    return out;
}

bool FinWebhooks::atLimit() const
{
    // An unknown maximum means no limit on this side. With a maximum of 5, four webhooks give
    // false and five give true; a maximum of 0 is reached by an empty list.
    return maxWebhooks && items.size() >= *maxWebhooks;
}

const FinWebhook *FinWebhooks::find(qint64 id) const
{
    const FinWebhook *found = nullptr;
    // The loop runs to the end on purpose of the last match winning. The result points into items,
    // so it must not be kept once the list changes or goes away.
    for (const FinWebhook &h : items)
        if (h.id == id)
            found = &h;
    return found;
}

bool FinDelivery::succeeded() const
{
    // An explicit false wins even when the status reads "delivered".
    return delivered ? *delivered : status == u"delivered";
}

FinDelivery FinDelivery::fromJson(const JsonValue &json)
{
    FinDelivery d;
    d.id = Json::integer(Json::at(json, "id"));
    d.uuid = Json::string(Json::at(json, "uuid"));
    const std::optional<QString> label = Json::stringOrNull(Json::at(json, "event_label"));
    d.eventLabel = label ? *label : Json::string(Json::at(json, "event"));
    d.status = Json::string(Json::at(json, "status"));
    // Needs d.status to be read already, as it is the fallback label.
    d.statusLabel = Json::stringOrNull(Json::at(json, "status_label")).value_or(d.status);
    d.statusColor = Json::stringOrNull(Json::at(json, "status_color"));
    d.attempts = Json::integer(Json::at(json, "attempts"));
    d.responseCode = Json::intOrNull(Json::at(json, "response_code"));
    d.durationMs = Json::intOrNull(Json::at(json, "duration_ms"));
    // Tries the second field name only when the first gave no number; a duration of 0 counts as
    // given and is kept.
    if (!d.durationMs)
        d.durationMs = Json::intOrNull(Json::at(json, "duration"));
    d.error = Json::stringOrNull(Json::at(json, "error"));
    const JsonValue &payload = Json::at(json, "payload");
    // Anything but an object, an array or null included, is replaced by an empty object, so
    // payload is an object after parsing.
    d.payload = payload.is_object() ? payload : JsonValue::object();
    d.responseBody = Json::stringOrNull(Json::at(json, "response_body"));
    d.nextAttemptAt = Json::date(Json::at(json, "next_attempt_at"));
    d.createdAt = Json::date(Json::at(json, "created_at"));
    d.createdAtJalali = Json::stringOrNull(Json::at(json, "created_at_jalali"));
    d.canRedeliver = Json::boolean(Json::at(Json::at(json, "actions"), "redeliver"), false);
    d.delivered = Json::boolOrNull(Json::at(json, "delivered"));
    d.message = Json::stringOrNull(Json::at(json, "message"));
    return d;
}

QString WebhookRules::note(const FinWebhooks &hooks)
{
    QString text = WebhookTexts::notePrefix() + hooks.signatureHeader.value_or(WebhookTexts::defaultHeader())
                   + WebhookTexts::noteMiddle();
    // Without a known failure limit the note ends after the sentence on signing. With 10 it goes
    // on to say that the webhook is disabled after 10 failures in a row.
    if (hooks.disableAfterFailures)
        text += WebhookTexts::noteAfter() + Persian::formatNumber(*hooks.disableAfterFailures) + WebhookTexts::noteDisable();
    return text + QLatin1Char('.');
}

QVariantMap WebhookRules::card(const FinWebhook &h, const QDateTime &nowUtc)
{
    // Only facts that apply are collected, so the joined line has no stray bullets: 2 failures and
    // a last success give two facts with one bullet between them, and a webhook with no history
    // gives an empty string.
    QStringList facts;
    if (h.failureCount > 0)
        facts << Persian::formatNumber(h.failureCount) + WebhookTexts::failures();
    // An optional can hold a date that is itself invalid, hence both tests here and for the dates
    // below.
    if (h.lastSuccessAt && h.lastSuccessAt->isValid())
        facts << WebhookTexts::lastSuccess() + JalaliFormat::relative(*h.lastSuccessAt, nowUtc);
    if (h.lastFailureAt && h.lastFailureAt->isValid())
        facts << WebhookTexts::lastFailure() + JalaliFormat::relative(*h.lastFailureAt, nowUtc);
    if (h.disabledAt && h.disabledAt->isValid())
        facts << WebhookTexts::disabledAt() + JalaliFormat::formatDate(*h.disabledAt);
    QStringList labels;
    for (const FinOption &e : h.events)
        labels << e.label;
    return {{QStringLiteral("id"), h.id},
            {QStringLiteral("url"), h.url},
            {QStringLiteral("active"), h.active},
            {QStringLiteral("status"), h.active ? WebhookTexts::active() : WebhookTexts::inactive()},
            {QStringLiteral("tone"), int(h.active ? BadgeTone::Success : BadgeTone::Neutral)},
            {QStringLiteral("events"), labels},
            {QStringLiteral("facts"), facts.join(QStringLiteral(" • "))}};
}

QString WebhookRules::checkUrl(const QString &text)
{
    const QString url = text.trimmed();
    if (!url.startsWith(QLatin1String("https://")) || url.size() < 12)
        return WebhookTexts::urlRule();
    return QString();
}

QString WebhookRules::payloadText(const JsonValue &payload)
{
    if (!payload.is_object() || payload.empty())
        return QStringLiteral("{}");
    return QString::fromStdString(payload.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace));
}

QString WebhookRules::testMessage(const FinDelivery &d)
{
    return d.message.value_or(d.statusLabel);
}

QVariantMap WebhookRules::delivery(const FinDelivery &d)
{
    QStringList facts;
    if (d.responseCode)
        facts << Persian::ltr(QStringLiteral("HTTP ") + Persian::toPersianDigits(QString::number(*d.responseCode)));
    if (d.durationMs)
        facts << Persian::ltr(Persian::formatNumber(*d.durationMs) + WebhookTexts::ms());
    facts << Persian::formatNumber(d.attempts) + WebhookTexts::attempts();
    // A valid timestamp comes first, and the server's ready-made Jalali text serves as the
    // fallback.
    facts << (d.createdAt && d.createdAt->isValid() ? JalaliFormat::formatDateTime(*d.createdAt)
                                                     : finJalaliText(d.createdAtJalali));
    auto row = [](const QString &label, const QString &value, bool ltr = false) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("ltr"), ltr}};
    };
    QVariantList rows;
    rows << row(WebhookTexts::status(), d.statusLabel);
    // This row stays, with a dash, when no response code is known, while the duration and
    // next-attempt rows are dropped when they have no value.
    rows << row(WebhookTexts::responseCode(),
                d.responseCode ? Persian::toPersianDigits(QString::number(*d.responseCode)) : QStringLiteral("—"));
    rows << row(WebhookTexts::attemptsLabel(), Persian::formatNumber(d.attempts));
    if (d.durationMs)
        rows << row(WebhookTexts::duration(), Persian::formatNumber(*d.durationMs) + WebhookTexts::milliseconds());
    rows << row(WebhookTexts::uuid(), d.uuid, true);
    if (d.nextAttemptAt && d.nextAttemptAt->isValid())
        rows << row(WebhookTexts::nextAttempt(), JalaliFormat::formatDateTime(*d.nextAttemptAt));
    // The details are built together with the row, from the same delivery. hasResponse is needed
    // because a missing body and an empty one both give an empty "response".
    const QVariantMap sheet{{QStringLiteral("title"), d.eventLabel},
                            {QStringLiteral("rows"), rows},
                            {QStringLiteral("error"), d.error.value_or(QString())},
                            {QStringLiteral("payload"), payloadText(d.payload)},
                            {QStringLiteral("response"), d.responseBody.value_or(QString())},
                            {QStringLiteral("hasResponse"), d.responseBody.has_value()}};
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("title"), d.eventLabel},
            {QStringLiteral("status"), d.statusLabel},
            {QStringLiteral("tone"), d.statusColor.value_or(QString())},
            {QStringLiteral("facts"), facts.join(QStringLiteral(" • "))},
            {QStringLiteral("error"), d.error.value_or(QString())},
            {QStringLiteral("canRedeliver"), d.canRedeliver},
            {QStringLiteral("sheet"), sheet}};
}
