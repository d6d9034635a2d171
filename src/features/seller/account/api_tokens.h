#pragma once
// The shop's API tokens: the list with the seller API's settings (base address, rate
// limit, how many usable tokens the shop may hold, the abilities and lifetimes on
// offer), and one token. A token's whole secret text is read only from the answer to
// its creation (fromJson with `withSecret`); a list answer that carries one is not read.
#include "core/api/json.h"
#include "features/seller/finance/fin_common.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

struct FinApiToken {
    qint64 id = 0;
    QString name;
    QString prefix;
    QList<FinOption> abilities;
    std::optional<QString> creatorName;
    std::optional<QDateTime> lastUsedAt;
    std::optional<QDateTime> expiresAt;
    QString statusLabel;
    bool usable = true;
    std::optional<QDateTime> createdAt;
    bool canRevoke = false;
    std::optional<QString> token;  // only from a creation's answer
    std::optional<QString> notice;

    static FinApiToken fromJson(const JsonValue &json, bool withSecret = false);
};

struct FinApiTokens {
    QList<FinApiToken> tokens;
    bool enabled = true;
    std::optional<QString> baseUrl;
    std::optional<qint64> rateLimitPerMinute;
    std::optional<qint64> maxTokens;
    QList<FinOption> abilities;
    QList<std::optional<int>> expiryOptions;

    static FinApiTokens fromResponse(const QList<JsonValue> &list, const JsonValue &meta);
    int usableCount() const;
    // Whether the usable tokens reached maxTokens (tokens that no longer work do not count).
    bool atLimit() const;
};

// What the page and the form show, from the values alone.
struct ApiTokenRules {
    // A card: {id, name, prefix, usable, status, tone (BadgeTone), abilities: [labels],
    // facts (joined by " • "), canRevoke}.
    static QVariantMap card(const FinApiToken &token, const QDateTime &nowUtc);
    // "بدون انقضا" or "N روز".
    static QString expiryLabel(const std::optional<int> &days);
    // The lifetime chosen when the form opens: 90, or the first option without 90.
    static std::optional<int> initialExpiry(const QList<std::optional<int>> &options);
    // The selected keys in the order of the server's ability list.
    static QStringList orderedAbilities(const QList<FinOption> &abilities, const QStringList &selected);
};
