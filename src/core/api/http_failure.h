#pragma once
#include "core/api/json.h"

#include <QString>
#include <exception>
#include <optional>

// A failure of the HTTP layer under ApiClient, before it becomes an ApiException.
// Callers of the client never see it: ApiException::fromHttpFailure turns it into
// the one failure type.
struct HttpFailure : std::exception {
    enum class Kind {
        badResponse,       // an answer whose status is not accepted
        connectionTimeout, // no connection within the connect time-out
        sendTimeout,
        receiveTimeout,    // no answer data within the receive time-out
        cancelled,
        connectionError,   // refused, unreachable, dropped
        badCertificate,
        unreadable,        // an answer over the size limit or nested too deep
        other,             // anything else (with or without an answer)
    };

    Kind kind = Kind::other;
    // The answer, when there was one.
    bool hasAnswer = false;
    std::optional<int> status;
    JsonValue body; // decoded like an answer body: JSON, else the text, else null
    QString description; // for the debug log

    const char *what() const noexcept override { return "HttpFailure"; }
};
