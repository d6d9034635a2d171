#pragma once
#include "core/api/json.h"
#include "core/storage/device_info.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <exception>
#include <optional>

class QNetworkAccessManager;
class Scope;

// An error as the reporter sends it.
struct ReportedError {
    QString typeName;
    QString text;
    bool silent = false;         // shown in the log, not reported
    bool fromWebRequest = false; // failures of web requests reach the screens instead

    static ReportedError fromException(std::exception_ptr error);
};

// Sends uncaught errors of the application to "/app/errors": at most five distinct
// reports per run, with tokens, e-mail addresses, query strings, invitation tokens
// and long digit runs masked. It has its own HTTP client without tokens, cart token
// or device identifier. The application's reporter is created by the scope and
// installed once by the entry routine; Qt's message handler and detached tasks then
// report to it.
class ErrorReporter : public QObject {
    Q_OBJECT
public:
    explicit ErrorReporter(QObject *parent = nullptr);
    ~ErrorReporter() override;

    static constexpr int maxReports = 5;

    // Remembers the device and builds the client (again on every call); hooks the
    // handlers once per process. Reports go to `origin` + "/api/app/v1/app/errors".
    void install(const DeviceInfo &device, const QString &origin = QString());
    bool isInstalled() const { return m_device.has_value(); }

    // Never fails; does nothing before install and for failures of web requests.
    QCoro::Task<void> report(ReportedError error, QString stack = QString());

    std::optional<QString> currentRoute() const { return m_route; }
    // The path of the page on screen; the query and fragment are dropped, and an
    // empty location keeps the last route.
    void setCurrentRoute(const QString &location);
    int sentCount() const { return m_sent; }

    static QString scrub(const QString &text);
    static JsonValue buildPayload(const QString &version, const ReportedError &error,
                                  const std::optional<QString> &route, const QString &stack, const QString &store);
    // The prefixes the server puts on its access and refresh tokens.
    static QStringList tokenPrefixes() { return {QStringLiteral("zat"), QStringLiteral("zrt")}; }

    // The reporter that Qt's message handler and detached tasks report to (the one
    // installed last), or null.
    static ErrorReporter *active();

private:
    std::optional<DeviceInfo> m_device;
    QString m_baseUrl;
    QNetworkAccessManager *m_network = nullptr;
    int m_sent = 0;
    QSet<QString> m_fingerprints;
    std::optional<QString> m_route;
};

// Runs a task that nobody awaits; an exception escaping it is reported to the active
// error reporter instead of being lost.
void runDetached(QCoro::Task<void> task);

ErrorReporter *errorReporterProvider(Scope &scope);
