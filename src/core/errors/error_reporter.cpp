#include "core/errors/error_reporter.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/http_failure.h"
#include "core/config/store_channel.h"
#include "core/scope/scope.h"

#include <QCoroNetworkReply>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <cxxabi.h>
#include <typeinfo>

namespace {
// The process-wide handlers need a way to the reporter; the scope owns it.
std::atomic<ErrorReporter *> g_active{nullptr};
std::atomic<bool> g_hooked{false};
QtMessageHandler g_previousHandler = nullptr;
thread_local bool t_inHandler = false;

constexpr int kRequestTimeoutMs = 10000;

QString cut(const QString &text, int limit)
{
    return text.size() > limit ? text.left(limit) : text;
}

QString demangled(const char *name)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString out = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return out;
}

// Errors of QML bindings and scripts reach the log as warnings located in a QML or
// JavaScript file.
bool isScriptWarning(const QMessageLogContext &context)
{
    if (!context.file)
        return false;
    const QLatin1String file(context.file);
    return file.startsWith(QLatin1String("qrc:")) || file.startsWith(QLatin1String("file:"))
           || file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js"))
           || file.endsWith(QLatin1String(".mjs"));
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));

    if (t_inHandler)
        return;
    const bool report = type == QtCriticalMsg || type == QtFatalMsg || (type == QtWarningMsg && isScriptWarning(context));
    ErrorReporter *reporter = g_active.load();
    if (!report || !reporter)
        return;
    t_inHandler = true;
    ReportedError error;
    error.typeName = type == QtWarningMsg ? QStringLiteral("QmlError")
                     : type == QtFatalMsg ? QStringLiteral("QtFatal")
                                          : QStringLiteral("QtCritical");
    error.text = message;
    QString stack;
    if (context.function || context.file)
        stack = QStringLiteral("at %1 (%2:%3)")
                    .arg(QString::fromUtf8(context.function ? context.function : "?"),
                         QString::fromUtf8(context.file ? context.file : "?"))
                    .arg(context.line);
    // Messages come from any thread; the report is made on the reporter's own.
    QMetaObject::invokeMethod(
        reporter, [reporter, error, stack] { reporter->report(error, stack); }, Qt::QueuedConnection);
    t_inHandler = false;
}

QCoro::Task<void> guarded(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        if (ErrorReporter *reporter = g_active.load())
            reporter->report(ReportedError::fromException(std::current_exception()));
    }
}
} // namespace

ReportedError ReportedError::fromException(std::exception_ptr error)
{
    ReportedError out;
    try {
        if (error)
            std::rethrow_exception(error);
        out.typeName = QStringLiteral("UnknownError");
    } catch (const ApiException &e) {
        out.typeName = QStringLiteral("ApiException");
        out.text = e.toString();
        out.fromWebRequest = true;
    } catch (const HttpFailure &f) {
        out.typeName = QStringLiteral("HttpFailure");
        out.text = f.description;
        out.fromWebRequest = true;
    } catch (const std::exception &e) {
        out.typeName = demangled(typeid(e).name());
        out.text = QString::fromUtf8(e.what());
    } catch (...) {
        out.typeName = QStringLiteral("UnknownError");
    }
    return out;
}

ErrorReporter::ErrorReporter(QObject *parent) : QObject(parent) {}

ErrorReporter::~ErrorReporter()
{
    ErrorReporter *self = this;
    g_active.compare_exchange_strong(self, nullptr);
}

ErrorReporter *ErrorReporter::active()
{
    return g_active.load();
}

void ErrorReporter::install(const DeviceInfo &device, const QString &origin)
{
    m_device = device;
    QString base = origin.isEmpty() ? ApiClient::defaultOrigin() : origin;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    m_baseUrl = base + ApiClient::basePath();
    delete m_network;
    m_network = new QNetworkAccessManager(this);
    m_network->setAutoDeleteReplies(false);
    g_active.store(this);

    if (g_hooked.exchange(true))
        return;
    g_previousHandler = qInstallMessageHandler(messageHandler);
}

void ErrorReporter::setCurrentRoute(const QString &location)
{
    if (location.isEmpty())
        return;
    QString path = location.section(QLatin1Char('?'), 0, 0);
    path = path.section(QLatin1Char('#'), 0, 0);
    m_route = path;
}

QString ErrorReporter::scrub(const QString &text)
{
    static const QRegularExpression bearer(QStringLiteral("Bearer\\s+[A-Za-z0-9._~+/=\\-]+"));
    static const QRegularExpression serverToken(
        QStringLiteral("\\b(%1)_[A-Za-z0-9]+").arg(tokenPrefixes().join(QLatin1Char('|'))));
    static const QRegularExpression email(QStringLiteral("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}"));
    static const QRegularExpression query(QStringLiteral("(https?://[^\\s?#'\"]+)\\?[^\\s'\")]*"));
    static const QRegularExpression digits(QStringLiteral("(?<![\\d.])\\+?\\d{8,}"));
    static const QRegularExpression persianDigits(QStringLiteral("[۰-۹٠-٩]{8,}"));
    // Beyond the usual six: invitation links carry a secret token as their last
    // segment, and no value of an Authorization header leaves the device.
    static const QRegularExpression invitation(QStringLiteral("(invitation/[^/\\s?#]+/)[^/\\s?#'\")]+"));
    static const QRegularExpression authorization(
        QStringLiteral("(Authorization[\"']?\\s*[:=]\\s*[\"']?)[^\\r\\n\"']+"), QRegularExpression::CaseInsensitiveOption);

    QString out = text;
    out.replace(bearer, QStringLiteral("Bearer ***"));
    out.replace(serverToken, QStringLiteral("\\1_***"));
    out.replace(email, QStringLiteral("***@***"));
    out.replace(query, QStringLiteral("\\1?***"));
    out.replace(digits, QStringLiteral("***"));
    out.replace(persianDigits, QStringLiteral("***"));
    out.replace(invitation, QStringLiteral("\\1***"));
    out.replace(authorization, QStringLiteral("\\1***"));
    return out;
}

JsonValue ErrorReporter::buildPayload(const QString &version, const ReportedError &error,
                                      const std::optional<QString> &route, const QString &stack, const QString &store)
{
    JsonValue body = JsonValue::object();
    body["message"] = cut(scrub(error.typeName + QStringLiteral(": ") + error.text), 1000).toStdString();
    body["stack"] = cut(scrub(stack), 4000).toStdString();
    body["platform"] = "macos";
    body["app_version"] = version.toStdString();
    body["store"] = store.toStdString();
    body["route"] = route ? JsonValue(cut(scrub(*route), 200).toStdString()) : JsonValue();
    return body;
}

QCoro::Task<void> ErrorReporter::report(ReportedError error, QString stack)
{
    if (!m_device || !m_network || error.fromWebRequest || error.silent)
        co_return;
    try {
        const QString store = StoreChannel::current().headerName();
        const JsonValue body = buildPayload(m_device->versionWithBuild(), error, m_route, stack, store);
        const QString firstLine = QString::fromStdString(body["stack"].get<std::string>()).section(QLatin1Char('\n'), 0, 0);
        const QString fingerprint = QString::fromStdString(body["message"].get<std::string>()) + QLatin1Char('|') + firstLine;
        if (m_sent >= maxReports || m_fingerprints.contains(fingerprint))
            co_return;
        m_fingerprints.insert(fingerprint);
        ++m_sent;

        QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/app/errors")));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setTransferTimeout(kRequestTimeoutMs);
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Accept-Language", "fa");
        request.setRawHeader("X-App-Version", m_device->versionWithBuild().toUtf8());
        request.setRawHeader("X-Platform", m_device->platform.toUtf8());
        request.setRawHeader("X-App-Store", store.toLatin1());
        request.setRawHeader("Content-Type", "application/json");
        QPointer<QNetworkReply> reply = m_network->post(request, Json::dump(body));
        co_await reply.data();
        if (reply)
            reply->deleteLater();
    } catch (...) {
        // A report that cannot be sent is lost.
    }
}

void runDetached(QCoro::Task<void> task)
{
    guarded(std::move(task));
}

ErrorReporter *errorReporterProvider(Scope &scope)
{
    return scope.kept<ErrorReporter>(QStringLiteral("errorReporter"), [](Scope &) { return new ErrorReporter; });
}
