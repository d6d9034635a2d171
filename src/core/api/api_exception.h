#pragma once
#include "core/api/json.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

struct HttpFailure;

// The Persian messages shown for failures that carry no message of the server's.
struct ApiErrorTexts {
    static QString network();
    static QString timeout();
    static QString cancelled();
    static QString signInAgain();
    static QString invalidData();
    static QString notFound();
    static QString rateLimited();
    static QString updateRequired();
    static QString forbidden();
    static QString serverError();
    static QString unknown();
    static QString unreadableAnswer();
};

// The one failure type of the application: every call of ApiClient that does not
// succeed ends in an ApiException, whatever went wrong.
class ApiException : public std::exception {
public:
    ApiException() = default;
    ApiException(QString code, QString message, std::optional<int> statusCode = std::nullopt);

    QString code;
    QString message;                 // Persian, shown unchanged
    std::optional<int> statusCode;   // none when there was no answer
    QMap<QString, QStringList> fields; // per-field messages of a validation failure
    JsonValue extra = JsonValue::object(); // other members of the server's error object
    QStringList notices;

    // A failure with the fallback message of its code (and status).
    static ApiException ofCode(const QString &code, std::optional<int> statusCode = std::nullopt);
    static ApiException fromHttpFailure(const HttpFailure &failure);
    // From an error answer's decoded body and status.
    static ApiException fromJson(const JsonValue &body, std::optional<int> statusCode);
    static QString codeForStatus(std::optional<int> statusCode);
    static QString fallbackMessage(const QString &code, std::optional<int> statusCode);
    // Any caught error as an ApiException (unknown errors get code "unknown").
    static ApiException wrap(std::exception_ptr error);

    // The message, or the fallback message when it is blank.
    QString displayMessage() const;
    // The first message of a field; none when missing or empty.
    std::optional<QString> field(const QString &name) const;

    bool isAuth() const;
    bool isNotFound() const;
    bool isValidation() const;
    bool isNetwork() const;
    bool isUpdateRequired() const;
    bool isCancelled() const { return code == u"cancelled"; }
    std::optional<QString> captchaUrl() const;
    std::optional<QString> captchaKey() const;

    // "ApiException(code, status): message" for logs.
    QString toString() const;
    const char *what() const noexcept override;

private:
    mutable std::string m_what;
};
