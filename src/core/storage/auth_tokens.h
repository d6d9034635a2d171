#pragma once
#include "core/api/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The session's bearer tokens as the server hands them out.
struct AuthTokens {
    QString accessToken;
    QString refreshToken;
    std::optional<QDateTime> accessExpiresAt;  // UTC
    std::optional<QDateTime> refreshExpiresAt; // UTC
    bool mfaPassed = false; // the second factor was passed in this sign-in

    // Missing or null tokens read as empty texts, unreadable times as none; the flag
    // is true only for the JSON boolean true.
    static AuthTokens fromJson(const JsonValue &json);
    // The five keys in order; times as ISO 8601 UTC texts or null.
    JsonValue toJson() const;

    bool isValid() const { return !accessToken.isEmpty() && !refreshToken.isEmpty(); }
    AuthTokens copyWith(bool mfaPassed) const
    {
        AuthTokens t = *this;
        t.mfaPassed = mfaPassed;
        return t;
    }
    bool operator==(const AuthTokens &) const = default;
};
