#pragma once
#include "core/api/api_response.h"
#include "core/api/cancel_token.h"
#include "core/async/shared_pending.h"
#include "core/storage/auth_tokens.h"
#include "core/storage/device_info.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class AppEventBus;
class CartTokenStore;
class Clock;
class QNetworkAccessManager;
class Scope;
class TokenStore;
struct HttpFailure;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Per-request options: extra headers, the "noAuth" and "retried" markers (never
// sent), the accepted statuses and how the answer's body is taken.
struct RequestOptions {
    HttpHeaders headers;
    bool noAuth = false;            // no bearer token
    bool retried = false;           // already repeated after a token refresh
    bool acceptNotModified = false; // 304 is an answer, not a failure
    qint64 answerLimit = 0;         // the largest answer body taken in; 0: the client's limit
    // The accepted answer's body is kept byte for byte in ApiResponse::raw and not
    // decoded (a file download); an error answer is still read as JSON for its
    // ApiException.
    bool rawBytes = false;

    // No bearer token (sign-in, one-time codes, public content).
    static RequestOptions guest();
    // "If-None-Match" with the tag in double quotes (no header for an empty tag);
    // a 304 answer reaches the caller as an ApiResponse with status 304.
    static RequestOptions conditional(const QString &etag, bool guest = false);
    // "Idempotency-Key" with a new random UUID, then the given headers over it (pass
    // {"Idempotency-Key", savedKey} to repeat an operation with the same key).
    static RequestOptions idempotent(const HttpHeaders &headers = {});

    // Sets a header, replacing one of the same name (case-insensitive).
    RequestOptions &withHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
    bool accepts(int status) const;
};

// A file of a multipart upload; read from its path on every attempt.
struct MultipartFile {
    QString field;
    QString path;
    QString fileName; // the file's own name when empty
    QString mimeType; // "application/octet-stream" when empty
};
struct MultipartForm {
    QList<QPair<QString, QString>> fields;
    QList<MultipartFile> files;
};
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

// The one gateway to the marketplace's web API under "<origin>/api/app/v1". Adds the
// common headers, the bearer token and the guest cart token; records the server time
// and cart token of every answer; on an expired or invalid token refreshes once
// (one refresh shared by all concurrent callers) and repeats the request once;
// raises application events; and turns every failure into ApiException. Requests
// still under way when the client is destroyed end as "cancelled".
class ApiClient : public QObject {
    Q_OBJECT
public:
    struct Timeouts {
        std::chrono::milliseconds connect{15000};
        std::chrono::milliseconds receive{30000}; // longest silence while waiting for the answer
        // Longest whole request, however slowly its answer arrives (every byte restarts
        // the silence time-out); an upload's own sending time does not count.
        std::chrono::milliseconds total{90000};
    };
    // The largest answer body of a call that names no limit of its own.
    static constexpr qint64 defaultAnswerLimit = 4 * 1024 * 1024;

    ApiClient(TokenStore *tokens, CartTokenStore *cartToken, DeviceInfo device, AppEventBus *events,
              QString origin = defaultOrigin(), QObject *parent = nullptr);
    ~ApiClient() override;

    // KELVARO_API_ORIGIN from the environment, else the build's default.
    static QString defaultOrigin();
    static QString basePath() { return QStringLiteral("/api/app/v1"); }
    QString baseUrl() const { return m_baseUrl; }

    void setTimeouts(Timeouts timeouts) { m_timeouts = timeouts; }
    Timeouts timeouts() const { return m_timeouts; }
    // The largest answer body of a call whose options name no limit.
    void setAnswerLimit(qint64 bytes) { m_answerLimit = bytes; }
    qint64 answerLimit() const { return m_answerLimit; }
    // The clock the time-outs run on; real time when none is set.
    void setClock(Clock *clock) { m_clock = clock; }

    // Paths are relative to the base ("/me"); join ids and slugs with ApiPath.
    QCoro::Task<ApiResponse> get(QString path, JsonValue query = nullptr, RequestOptions options = {},
                                 CancelToken cancel = {});
    QCoro::Task<ApiResponse> post(QString path, JsonValue body = nullptr, RequestOptions options = {},
                                  CancelToken cancel = {});
    QCoro::Task<ApiResponse> put(QString path, JsonValue body = nullptr, RequestOptions options = {},
                                 CancelToken cancel = {});
    QCoro::Task<ApiResponse> patch(QString path, JsonValue body = nullptr, RequestOptions options = {},
                                   CancelToken cancel = {});
    QCoro::Task<ApiResponse> del(QString path, RequestOptions options = {}, CancelToken cancel = {});
    QCoro::Task<ApiResponse> postMultipart(QString path, MultipartForm form, RequestOptions options = {},
                                           UploadProgress onSendProgress = {}, CancelToken cancel = {});

    // Renews the tokens; concurrent callers share one refresh. None when there is no
    // refresh token or the server refused (then the tokens are cleared and the
    // session ends) or could not be reached (then they are kept).
    QCoro::Task<std::optional<AuthTokens>> refreshTokens();

    // Copies the query in order without null values, empty texts and false flags;
    // true becomes "1". Null stays null.
    static JsonValue cleanQuery(const JsonValue &query);
    // The percent-encoded query text of a cleaned query (lists repeat their key).
    static QByteArray encodeQuery(const JsonValue &cleaned);

    QNetworkAccessManager *network() const { return m_network; }
    TokenStore *tokenStore() const { return m_tokens; }

signals:
    // The server's time from an answer's meta data, for the server clock.
    void serverTimeReceived(const QString &serverTime);

public:
    struct Request;
    struct Answer;

private:
    enum class Auth { interceptor, retry, none };

    QCoro::Task<ApiResponse> run(Request request);
    QCoro::Task<ApiResponse> onFailure(Request request, HttpFailure failure);
    QCoro::Task<Answer> perform(Request request, Auth auth);
    QCoro::Task<std::optional<AuthTokens>> refreshOnce();
    void captureMeta(const ApiResponse &response);

    TokenStore *m_tokens;
    CartTokenStore *m_cartToken;
    DeviceInfo m_device;
    AppEventBus *m_events;
    QString m_baseUrl;
    HttpHeaders m_commonHeaders;
    Timeouts m_timeouts;
    qint64 m_answerLimit = defaultAnswerLimit;
    Clock *m_clock = nullptr;
    QNetworkAccessManager *m_network;
    CancelToken m_shutdown; // cancelled when the client is destroyed
    SharedPending<std::optional<AuthTokens>> m_refresh;
};

ApiClient *apiClientProvider(Scope &scope);
