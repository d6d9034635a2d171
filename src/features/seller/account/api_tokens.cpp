/*
 * Parses the server's answers about a shop's API tokens and derives from them what the page and
 * the creation form display. fromResponse builds the whole value and parses each list entry
 * through fromJson, leaving any secret unread. The usable flag parsed there then feeds the limit
 * count and the card's status and tone. The rules work on the parsed values alone, and the caller
 * passes in the current time for relative dates.
 */
#include "features/seller/account/api_tokens.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/account/api_token_texts.h"

FinApiToken FinApiToken::fromJson(const JsonValue &json, bool withSecret)
{
    FinApiToken t;
    t.id = Json::integer(Json::at(json, "id"));
    t.name = Json::string(Json::at(json, "name"));
    t.prefix = Json::string(Json::at(json, "prefix"));
    t.abilities = FinOption::listOf(Json::at(json, "abilities"));
    const JsonValue &creator = Json::at(json, "creator");
    if (creator.is_object())
        t.creatorName = Json::stringOrNull(Json::at(creator, "name"));
    t.lastUsedAt = Json::date(Json::at(json, "last_used_at"));
    t.expiresAt = Json::date(Json::at(json, "expires_at"));
    t.statusLabel = Json::string(Json::at(json, "status_label"));
    // A missing flag counts as usable, while the revoke action below defaults to false, so a
    // sparse entry shows a working token without offering to revoke it.
    t.usable = Json::boolean(Json::at(json, "usable"), true);
    t.createdAt = Json::date(Json::at(json, "created_at"));
    t.canRevoke = Json::boolean(Json::at(Json::at(json, "actions"), "revoke"), false);
    if (withSecret)
        t.token = Json::stringOrNull(Json::at(json, "token"));
    t.notice = Json::stringOrNull(Json::at(json, "notice"));
    return t;
}

FinApiTokens FinApiTokens::fromResponse(const QList<JsonValue> &list, const JsonValue &meta)
{
    FinApiTokens out;
    for (const JsonValue &entry : list)
        out.tokens.append(FinApiToken::fromJson(entry));
    out.enabled = Json::boolean(Json::at(meta, "enabled"), true);
    out.baseUrl = Json::stringOrNull(Json::at(meta, "base_url"));
    out.rateLimitPerMinute = Json::intOrNull(Json::at(meta, "rate_limit_per_minute"));
    out.maxTokens = Json::intOrNull(Json::at(meta, "max_tokens"));
    out.abilities = FinOption::listOf(Json::at(meta, "abilities"));
    const JsonValue &options = Json::at(meta, "expiry_options");
    if (options.is_array())
        for (const JsonValue &o : options) {
            // An entry that gives no integer is kept as nullopt, the no-expiry choice, rather than
            // dropped: [30, null] yields two options.
            const std::optional<qint64> days = Json::intOrNull(o);
            out.expiryOptions.append(days ? std::optional<int>(int(*days)) : std::nullopt);
        }
    // A missing, malformed or empty option list still leaves the form five lifetimes, the last
    // without expiry.
    if (out.expiryOptions.isEmpty())
        out.expiryOptions = {30, 90, 180, 365, std::nullopt};
    return out;
}

int FinApiTokens::usableCount() const
{
    int n = 0;
    for (const FinApiToken &t : tokens)
        n += t.usable ? 1 : 0;
    return n;
}

bool FinApiTokens::atLimit() const
{
    // Without maxTokens there is no limit. With maxTokens 3 and four tokens, one of them unusable,
    // 3 >= 3 holds and the limit is reached.
    return maxTokens && usableCount() >= *maxTokens;
}

QVariantMap ApiTokenRules::card(const FinApiToken &t, const QDateTime &nowUtc)
{
    QStringList facts;
    if (t.creatorName)
        facts << ApiTokenTexts::creator() + *t.creatorName;
    if (t.createdAt && t.createdAt->isValid())
        facts << ApiTokenTexts::created() + JalaliFormat::formatDate(*t.createdAt);
    // Last use and expiry always get a fact, with a fallback text when the date is missing or
    // invalid; creator and creation date are simply left out.
    facts << (t.lastUsedAt && t.lastUsedAt->isValid() ? ApiTokenTexts::lastUsed() + JalaliFormat::relative(*t.lastUsedAt, nowUtc)
                                                       : ApiTokenTexts::neverUsed());
    facts << (t.expiresAt && t.expiresAt->isValid() ? ApiTokenTexts::expires() + JalaliFormat::formatDate(*t.expiresAt)
                                                     : ApiTokenTexts::noExpiry());
    QStringList labels;
    for (const FinOption &a : t.abilities)
        labels << a.label;
    const QString status = !t.statusLabel.isEmpty() ? t.statusLabel
                           : t.usable              ? ApiTokenTexts::active()
                                                   : ApiTokenTexts::revokedState();
    return {{QStringLiteral("id"), t.id},
            {QStringLiteral("name"), t.name},
            {QStringLiteral("prefix"), t.prefix + QStringLiteral("…")},
            {QStringLiteral("usable"), t.usable},
            {QStringLiteral("status"), status},
            {QStringLiteral("tone"), int(t.usable ? BadgeTone::Success : BadgeTone::Neutral)},
            {QStringLiteral("abilities"), labels},
            {QStringLiteral("facts"), facts.join(QStringLiteral(" • "))},
            {QStringLiteral("canRevoke"), t.canRevoke}};
}

QString ApiTokenRules::expiryLabel(const std::optional<int> &days)
{
    return days ? Persian::formatNumber(*days) + ApiTokenTexts::days() : ApiTokenTexts::noExpiry();
}

std::optional<int> ApiTokenRules::initialExpiry(const QList<std::optional<int>> &options)
{
    // {30, 90} gives 90 and {30, 60} gives 30. The empty test also keeps first() from running on
    // an empty list, which Qt does not allow.
    if (options.contains(std::optional<int>(90)) || options.isEmpty())
        return 90;
    return options.first();
}

QStringList ApiTokenRules::orderedAbilities(const QList<FinOption> &abilities, const QStringList &selected)
{
    QStringList out;
    // Walking the offered list sets the order and drops selected keys it does not hold: offered a,
    // b, c with selected c, x, a gives a, c.
    for (const FinOption &a : abilities)
        if (selected.contains(a.key) && !out.contains(a.key))
            out << a.key;
    return out;
}
