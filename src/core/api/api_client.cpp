#include "core/api/api_client.h"

#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/api/http_failure.h"
#include "core/api/json_limits.h"
#include "core/async/clock.h"
#include "core/cart/cart_token_store.h"
#include "core/config/store_channel.h"
#include "core/scope/scope.h"
#include "core/storage/token_store.h"
#include "core/utils/server_clock.h"

#include <QCoroNetworkReply>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <stdexcept>

// Every answer is taken in within limits: a body larger than the call's answer
// limit (the client's unless the call names its own), JSON nested deeper than JsonLimits::maxDepth and an
// answer still arriving at the overall deadline end the request as failures.
// The body is taken out of the reply as it arrives, and the reply holds at most
// kReplyReadBuffer bytes that were not taken yet: Qt's network thread stops reading
// from the connection until they are. An answer that streams without end (or faster
// than a busy window's thread takes it) so costs at most the limit and that buffer.
// That thread takes the size only through a queued call that follows the one starting
// the request: a redirect's request, which Qt starts without it, is given it again
// right after it starts, and a reply that holds more than the limit unread all the
// same (a thread that reached the answer before the size; the answer may then come
// faster than it is taken, and Qt holds back readyRead and downloadProgress until it
// stops) is ended by a watch every kReplyWatchMs.
// Redirects are followed only to the same origin, so the tokens and device headers
// never reach another host.

namespace {
constexpr qint64 kReplyReadBuffer = 256 * 1024;
constexpr int kReplyWatchMs = 20;

// Whether an answer holds nothing but blanks (as QByteArray::trimmed sees them), without copying it.
bool answerIsBlank(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}
} // namespace

#ifndef KELVARO_API_ORIGIN_DEFAULT
#define KELVARO_API_ORIGIN_DEFAULT "https://api.zendavo.ir"
#endif

struct ApiClient::Request {
    QByteArray method;
    QString path;
    JsonValue query;                       // cleaned; null for none
    std::optional<QByteArray> body;        // JSON text
    std::optional<MultipartForm> multipart;
    RequestOptions options;
    CancelToken cancel;
    UploadProgress progress;
    // The access token the request last went out with (empty: none), shared by the
    // copies a request is passed on as.
    std::shared_ptr<QString> sentAccessToken = std::make_shared<QString>();
};

struct ApiClient::Answer {
    std::optional<HttpFailure> failure; // none: an accepted answer
    int status = 0;
    JsonValue body;
    QByteArray etag;
    QByteArray raw; // the accepted body of a raw-bytes request
};

namespace {
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void setHeader(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (sameName(h.first, name)) {
            h.second = value;
            return;
        }
    }
    headers.append(qMakePair(name, value));
}

// The "code" of an error answer: of its "error" object, else of the body itself.
QString errorCodeOf(const JsonValue &body)
{
    if (!body.is_object())
        return QString();
    const JsonValue &error = Json::at(body, "error");
    const JsonValue &holder = error.is_object() ? error : body;
    return Json::string(Json::at(holder, "code"));
}

void appendQueryItem(QByteArray &out, const QByteArray &key, const JsonValue &value)
{
    if (!out.isEmpty())
        out += '&';
    out += key;
    out += '=';
    out += QUrl::toPercentEncoding(Json::textOf(value));
}

// A quoted parameter of a Content-Disposition header; quotes, backslashes and line
// breaks cannot end the value early.
QByteArray quotedParameter(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

QHttpMultiPart *buildMultipart(const MultipartForm &form)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : form.fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(field.first));
        part.setBody(field.second.toUtf8());
        multi->append(part);
    }
    for (const auto &file : form.files) {
        auto *device = new QFile(file.path, multi);
        if (!device->open(QIODevice::ReadOnly)) {
            const QString error = device->errorString();
            delete multi;
            throw std::runtime_error(("cannot read upload " + QFileInfo(file.path).fileName() + " (" + error + ")")
                                         .toStdString());
        }
        const QString name = file.fileName.isEmpty() ? QFileInfo(file.path).fileName() : file.fileName;
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedParameter(file.field)
                                                     + "; filename=" + quotedParameter(name)
                                                     + "; filename*=UTF-8''" + QUrl::toPercentEncoding(name));
        part.setRawHeader("Content-Type",
                          file.mimeType.isEmpty() ? QByteArray("application/octet-stream") : file.mimeType.toUtf8());
        part.setBodyDevice(device);
        multi->append(part);
    }
    return multi;
}

HttpFailure::Kind kindOfNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError: return HttpFailure::Kind::badCertificate;
    case QNetworkReply::OperationCanceledError: return HttpFailure::Kind::cancelled;
    case QNetworkReply::TimeoutError: return HttpFailure::Kind::connectionTimeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::UnknownProxyError:
        return HttpFailure::Kind::connectionError;
    default: return HttpFailure::Kind::other;
    }
}

// Connect and receive time-outs of one reply, as its own timer: the connect phase
// lasts until the request has been written; while a body is uploading there is no
// time-out; then every sign of the answer restarts the receive time-out. The
// overall deadline runs from the start (for an upload: from the end of its body)
// and is never restarted.
struct ReplyWatch {
    enum class Phase { connecting, sending, receiving };
    Phase phase = Phase::connecting;
    std::optional<HttpFailure::Kind> timedOut;
    bool cancelled = false;
    bool tooLarge = false;
    bool deadlineStarted = false;
};

// A redirect that was not followed: to another origin, a loop, or one without a
// usable target.
bool unfollowedRedirect(QNetworkReply::NetworkError error, int status)
{
    return error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError
           || (status >= 300 && status <= 399 && status != 304);
}
} // namespace

// ------------------------------------------------------------------ options

RequestOptions RequestOptions::guest()
{
    RequestOptions o;
    o.noAuth = true;
    return o;
}

RequestOptions RequestOptions::conditional(const QString &etag, bool guest)
{
    RequestOptions o;
    o.noAuth = guest;
    o.acceptNotModified = true;
    if (!etag.isEmpty())
        o.headers.append(qMakePair(QByteArray("If-None-Match"), '"' + etag.toUtf8() + '"'));
    return o;
}

RequestOptions RequestOptions::idempotent(const HttpHeaders &headers)
{
    RequestOptions o;
    o.headers.append(
        qMakePair(QByteArray("Idempotency-Key"), QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()));
    for (const auto &h : headers)
        setHeader(o.headers, h.first, h.second);
    return o;
}

RequestOptions &RequestOptions::withHeader(const QByteArray &name, const QByteArray &value)
{
    setHeader(headers, name, value);
    return *this;
}

QByteArray RequestOptions::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (sameName(h.first, name))
            return h.second;
    return QByteArray();
}

bool RequestOptions::accepts(int status) const
{
    return (status >= 200 && status <= 299) || (acceptNotModified && status == 304);
}

// ------------------------------------------------------------------ client

ApiClient::ApiClient(TokenStore *tokens, CartTokenStore *cartToken, DeviceInfo device, AppEventBus *events,
                     QString origin, QObject *parent)
    : QObject(parent)
    , m_tokens(tokens)
    , m_cartToken(cartToken)
    , m_device(std::move(device))
    , m_events(events)
    , m_network(new QNetworkAccessManager(this))
{
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    m_baseUrl = origin + basePath();
    m_network->setAutoDeleteReplies(false);
    // Qt's default follows redirects to any origin and repeats every header there.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_commonHeaders = {
        {"Accept", "application/json"},
        {"Accept-Language", "fa"},
        {"X-App-Version", m_device.versionWithBuild().toUtf8()},
        {"X-Platform", m_device.platform.toUtf8()},
        {"X-Device-Id", m_device.id.toUtf8()},
        {"X-Device-Name", DeviceInfo::cleanName(m_device.name).toLatin1()},
        {"X-App-Store", StoreChannel::current().headerName().toLatin1()},
    };
}

ApiClient::~ApiClient()
{
    // Every request still under way ends now, as cancelled, so that its callers get
    // their answer and nothing waits on a reply that is about to be deleted. Callers
    // that try again while the client goes away are refused the same way.
    m_shutdown.cancel();
}

QString ApiClient::defaultOrigin()
{
    const QString fromEnv = qEnvironmentVariable("KELVARO_API_ORIGIN").trimmed();
    return fromEnv.isEmpty() ? QStringLiteral(KELVARO_API_ORIGIN_DEFAULT) : fromEnv;
}

JsonValue ApiClient::cleanQuery(const JsonValue &query)
{
    if (query.is_null())
        return nullptr;
    JsonValue out = JsonValue::object();
    if (!query.is_object())
        return out;
    for (auto it = query.begin(); it != query.end(); ++it) {
        const JsonValue &v = *it;
        if (v.is_null())
            continue;
        if (v.is_string() && v.get_ref<const std::string &>().empty())
            continue;
        if (v.is_boolean()) {
            if (v.get<bool>())
                out[it.key()] = "1";
            continue;
        }
        out[it.key()] = v;
    }
    return out;
}

QByteArray ApiClient::encodeQuery(const JsonValue &cleaned)
{
    QByteArray out;
    if (!cleaned.is_object())
        return out;
    for (auto it = cleaned.begin(); it != cleaned.end(); ++it) {
        const QByteArray key = QUrl::toPercentEncoding(QString::fromStdString(it.key()));
        if (it->is_array()) {
            for (const auto &element : *it)
                if (!element.is_null())
                    appendQueryItem(out, key, element);
        } else {
            appendQueryItem(out, key, *it);
        }
    }
    return out;
}

QCoro::Task<ApiResponse> ApiClient::get(QString path, JsonValue query, RequestOptions options, CancelToken cancel)
{
    Request r;
    r.method = "GET";
    r.path = std::move(path);
    r.query = cleanQuery(query);
    r.options = std::move(options);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, JsonValue body, RequestOptions options, CancelToken cancel)
{
    Request r;
    r.method = "POST";
    r.path = std::move(path);
    if (!body.is_null())
        r.body = Json::dump(body);
    r.options = std::move(options);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

QCoro::Task<ApiResponse> ApiClient::put(QString path, JsonValue body, RequestOptions options, CancelToken cancel)
{
    Request r;
    r.method = "PUT";
    r.path = std::move(path);
    if (!body.is_null())
        r.body = Json::dump(body);
    r.options = std::move(options);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

QCoro::Task<ApiResponse> ApiClient::patch(QString path, JsonValue body, RequestOptions options, CancelToken cancel)
{
    Request r;
    r.method = "PATCH";
    r.path = std::move(path);
    if (!body.is_null())
        r.body = Json::dump(body);
    r.options = std::move(options);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

QCoro::Task<ApiResponse> ApiClient::del(QString path, RequestOptions options, CancelToken cancel)
{
    Request r;
    r.method = "DELETE";
    r.path = std::move(path);
    r.options = std::move(options);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

QCoro::Task<ApiResponse> ApiClient::postMultipart(QString path, MultipartForm form, RequestOptions options,
                                                  UploadProgress onSendProgress, CancelToken cancel)
{
    Request r;
    r.method = "POST";
    r.path = std::move(path);
    r.multipart = std::move(form);
    r.options = std::move(options);
    r.progress = std::move(onSendProgress);
    r.cancel = std::move(cancel);
    return run(std::move(r));
}

void ApiClient::captureMeta(const ApiResponse &response)
{
    if (const auto token = response.cartToken(); token && !token->isEmpty() && m_cartToken)
        m_cartToken->setNow(*token);
    if (const auto time = response.serverTime())
        emit serverTimeReceived(*time);
}

QCoro::Task<ApiResponse> ApiClient::run(Request request)
{
    QPointer<ApiClient> self(this);
    try {
        Answer answer = co_await perform(request, Auth::interceptor);
        if (!self || m_shutdown.isCancelled())
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!answer.failure) {
            ApiResponse response = ApiResponse::fromHttp(std::move(answer.body), answer.status, answer.etag);
            response.raw = std::move(answer.raw);
            captureMeta(response);
            co_return response;
        }
        co_return co_await onFailure(std::move(request), std::move(*answer.failure));
    } catch (const ApiException &) {
        throw;
    } catch (const HttpFailure &failure) {
        throw ApiException::fromHttpFailure(failure);
    } catch (const std::exception &e) {
        qDebug().noquote() << "ApiClient: unexpected error" << e.what();
    } catch (...) {
        qDebug().noquote() << "ApiClient: unexpected error (unknown exception)";
    }
    throw ApiException(QStringLiteral("unknown"), ApiErrorTexts::unknown());
}

QCoro::Task<ApiResponse> ApiClient::onFailure(Request request, HttpFailure failure)
{
    QPointer<ApiClient> self(this);
    const std::optional<int> status = failure.status;
    const QString code = errorCodeOf(failure.body);

    if (status == 426 || code == u"app_update_required") {
        m_events->emitEvent(AppEventType::updateRequired);
        throw failure;
    }
    if (status == 403 && code == u"mfa_required") {
        m_events->emitEvent(AppEventType::mfaRequired);
        throw failure;
    }
    if (status == 403 && code == u"terms_required") {
        m_events->emitEvent(AppEventType::sellerTermsRequired);
        throw failure;
    }
    const bool tokenCode = code == u"invalid_token" || code == u"token_expired";
    if (status == 401 && tokenCode && !request.options.retried && !request.path.contains(QLatin1String("/auth/refresh"))
        && m_tokens->hasTokens()) {
        const std::optional<AuthTokens> fresh = co_await refreshTokens();
        if (!self || m_shutdown.isCancelled())
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!fresh)
            throw failure;
        request.options.retried = true;
        Answer again;
        try {
            again = co_await perform(request, Auth::retry);
        } catch (const HttpFailure &) {
            throw;
        } catch (const std::exception &e) {
            HttpFailure wrapped;
            wrapped.kind = HttpFailure::Kind::other;
            wrapped.description = QString::fromUtf8(e.what());
            again.failure = wrapped;
        }
        if (!self || m_shutdown.isCancelled())
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (!again.failure) {
            ApiResponse response = ApiResponse::fromHttp(std::move(again.body), again.status, again.etag);
            response.raw = std::move(again.raw);
            captureMeta(response);
            co_return response;
        }
        // The repeated request's own failure: the event rules apply to it as well;
        // being marked "retried" it never refreshes again.
        co_return co_await onFailure(std::move(request), std::move(*again.failure));
    }
    // Only a refusal of the tokens held now ends the session: a late answer to a
    // request sent as a guest, or with a session since replaced, says nothing of it.
    const bool sentWithCurrentTokens = m_tokens->tokens() && !request.sentAccessToken->isEmpty()
        && *request.sentAccessToken == m_tokens->tokens()->accessToken;
    if (status == 401 && sentWithCurrentTokens && !request.path.contains(QLatin1String("/auth/"))) {
        co_await m_tokens->clear();
        if (self)
            m_events->emitEvent(AppEventType::sessionExpired);
        throw failure;
    }
    throw failure;
}

QCoro::Task<std::optional<AuthTokens>> ApiClient::refreshTokens()
{
    // The lambda only starts the member coroutine; it is not a coroutine itself.
    return m_refresh.run([this] { return refreshOnce(); });
}

QCoro::Task<std::optional<AuthTokens>> ApiClient::refreshOnce()
{
    QPointer<ApiClient> self(this);
    const std::optional<AuthTokens> before = m_tokens->tokens();
    if (!before || before->refreshToken.isEmpty())
        co_return std::nullopt;
    // A sign-out while the refresh runs ends the session it belongs to: its answer,
    // new tokens or a refusal, no longer concerns the stored tokens.
    const quint64 session = m_tokens->endedSessions();

    Request request;
    request.method = "POST";
    request.path = QStringLiteral("/auth/refresh");
    JsonValue body = JsonValue::object();
    body["refresh_token"] = before->refreshToken.toStdString();
    body["device_id"] = m_device.id.toStdString();
    request.body = Json::dump(body);
    request.options.noAuth = true;

    Answer answer;
    try {
        answer = co_await perform(request, Auth::none);
    } catch (const std::exception &e) {
        qDebug().noquote() << "ApiClient: token refresh failed (" << e.what() << ")";
        co_return std::nullopt;
    }
    if (!self || m_tokens->endedSessions() != session)
        co_return std::nullopt;
    if (answer.failure) {
        const HttpFailure &f = *answer.failure;
        if (f.hasAnswer && f.status && *f.status >= 400 && *f.status <= 499) {
            // The server refused the refresh token: the session is over.
            co_await m_tokens->clear();
            if (self)
                m_events->emitEvent(AppEventType::sessionExpired);
        }
        co_return std::nullopt;
    }
    const ApiResponse response = ApiResponse::fromHttp(std::move(answer.body), answer.status, answer.etag);
    captureMeta(response);
    if (!response.data.is_object())
        co_return std::nullopt;
    AuthTokens fresh = AuthTokens::fromJson(response.data);
    if (!fresh.isValid())
        co_return std::nullopt;
    if (!response.data.contains("mfa_passed"))
        fresh.mfaPassed = before->mfaPassed;
    co_await m_tokens->save(fresh);
    co_return fresh;
}

QCoro::Task<ApiClient::Answer> ApiClient::perform(Request request, Auth auth)
{
    QPointer<ApiClient> self(this);
    if (request.cancel.isCancelled() || m_shutdown.isCancelled()) {
        HttpFailure f;
        f.kind = HttpFailure::Kind::cancelled;
        co_return Answer{f, 0, {}, {}};
    }

    QByteArray target = (m_baseUrl + request.path).toUtf8();
    if (!request.query.is_null()) {
        const QByteArray query = encodeQuery(request.query);
        if (!query.isEmpty())
            target += '?' + query;
    }
    QNetworkRequest nr(QUrl::fromEncoded(target, QUrl::TolerantMode));
    nr.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The bearer token, cart token and device id must never reach another host.
    nr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto &h : std::as_const(m_commonHeaders))
        nr.setRawHeader(h.first, h.second);
    if (auth != Auth::none) {
        // Both the interceptor and the repetition after a refresh attach the current
        // tokens; a guest request never carries the bearer token.
        const auto &tokens = m_tokens->tokens();
        request.sentAccessToken->clear();
        if (!request.options.noAuth && tokens && !tokens->accessToken.isEmpty()) {
            nr.setRawHeader("Authorization", "Bearer " + tokens->accessToken.toUtf8());
            *request.sentAccessToken = tokens->accessToken;
        }
        if (m_cartToken && m_cartToken->token() && !m_cartToken->token()->isEmpty())
            nr.setRawHeader("X-Cart-Token", m_cartToken->token()->toUtf8());
    }
    if (request.body)
        nr.setRawHeader("Content-Type", "application/json");
    for (const auto &h : std::as_const(request.options.headers))
        nr.setRawHeader(h.first, h.second);

    QNetworkReply *reply = nullptr;
    if (request.multipart) {
        QHttpMultiPart *multi = buildMultipart(*request.multipart); // throws when a file cannot be read
        reply = m_network->post(nr, multi);
        multi->setParent(reply);
    } else if (request.method == "GET") {
        reply = m_network->get(nr);
    } else if (request.body) {
        reply = m_network->sendCustomRequest(nr, request.method, *request.body);
    } else {
        reply = m_network->sendCustomRequest(nr, request.method);
    }

    reply->setReadBufferSize(kReplyReadBuffer);
    auto watch = std::make_shared<ReplyWatch>();
    std::shared_ptr<ClockTimer> timer(m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer());
    std::shared_ptr<ClockTimer> deadline(m_clock ? m_clock->createTimer() : SystemClock::createSystemTimer());
    const auto connectTimeout = m_timeouts.connect;
    const auto receiveTimeout = m_timeouts.receive;
    const auto totalTimeout = m_timeouts.total;
    const qint64 answerLimit = request.options.answerLimit > 0 ? request.options.answerLimit : m_answerLimit;
    // The reply may be deleted without finishing (its network manager went away with
    // the client); the time-out must then not touch it.
    auto onTimeout = [reply = QPointer<QNetworkReply>(reply), watch] {
        if (!reply)
            return;
        watch->timedOut = watch->phase == ReplyWatch::Phase::connecting ? HttpFailure::Kind::connectionTimeout
                                                                         : HttpFailure::Kind::receiveTimeout;
        reply->abort();
    };
    auto startDeadline = [deadline, watch, totalTimeout, onTimeout] {
        if (watch->deadlineStarted)
            return;
        watch->deadlineStarted = true;
        deadline->start(totalTimeout, onTimeout);
    };
    auto receiving = [timer, watch, receiveTimeout, onTimeout] {
        watch->phase = ReplyWatch::Phase::receiving;
        timer->start(receiveTimeout, onTimeout);
    };
    auto answering = [receiving, startDeadline] {
        receiving();
        startDeadline();
    };
    // The answer's size is checked as it arrives: a declared length over the limit
    // ends the request before the body comes, and so does the body taken in so far.
    auto tooLarge = [reply = QPointer<QNetworkReply>(reply), watch, answerLimit](qint64 received, qint64 declared) {
        if (!reply || watch->tooLarge || (received <= answerLimit && declared <= answerLimit))
            return;
        watch->tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [watch, receiving] {
        if (watch->phase == ReplyWatch::Phase::connecting)
            receiving();
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [timer, watch, answering, progress = request.progress](qint64 sent, qint64 total) {
                         if (progress && total > 0)
                             progress(sent, total);
                         if (total > 0 && sent >= total) {
                             answering();
                         } else if (sent > 0) {
                             // No time-out while the body is being sent.
                             watch->phase = ReplyWatch::Phase::sending;
                             timer->stop();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, answering, tooLarge] {
        answering();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(0, length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [answering, tooLarge](qint64 received, qint64 total) {
                         answering();
                         tooLarge(received, total);
                     });
    // The body as it arrives (decompressed, whatever the wire carried), taken out of
    // the reply so that its bounded buffer lets the network thread read on; past the
    // limit the reply is ended at once and nothing more is kept.
    auto taken = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, watch, taken, tooLarge, answerLimit] {
        if (watch->tooLarge)
            return;
        const qint64 room = answerLimit + 1 - taken->size();
        taken->append(reply->read(qMax<qint64>(room, 0)));
        if (taken->size() > answerLimit || reply->bytesAvailable() > 0) {
            taken->clear();
            tooLarge(answerLimit + 1, 0);
        }
    });
    // A redirect's request is started from this thread's next events, without the
    // buffer's size: it is given it again right after.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply] {
        QMetaObject::invokeMethod(reply, [reply] { reply->setReadBufferSize(kReplyReadBuffer); }, Qt::QueuedConnection);
    });
    auto *unread = new QTimer(reply);
    QObject::connect(unread, &QTimer::timeout, reply, [reply, watch, taken, tooLarge, answerLimit] {
        if (!watch->tooLarge && taken->size() + reply->bytesAvailable() > answerLimit) {
            taken->clear();
            tooLarge(answerLimit + 1, 0);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, unread, &QTimer::stop);
    unread->start(kReplyWatchMs);
    auto cancelReply = [reply, watch] {
        watch->cancelled = true;
        reply->abort();
    };
    QObject::connect(request.cancel.signal(), &CancelSignal::cancelRequested, reply, cancelReply);
    QObject::connect(m_shutdown.signal(), &CancelSignal::cancelRequested, reply, cancelReply);
    QObject::connect(reply, &QObject::destroyed, [timer, deadline] {
        timer->stop();
        deadline->stop();
    });
    timer->start(connectTimeout, onTimeout);
    if (!request.multipart)
        startDeadline();

    QPointer<QNetworkReply> alive(reply);
    co_await reply;
    timer->stop();
    deadline->stop();
    if (!alive || !self) {
        HttpFailure f;
        f.kind = HttpFailure::Kind::cancelled;
        co_return Answer{f, 0, {}, {}};
    }

    Answer answer;
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const bool transportError = error != QNetworkReply::NoError && int(error) < 200;
    answer.status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    if (watch->timedOut || watch->cancelled) {
        HttpFailure f;
        f.kind = watch->timedOut ? *watch->timedOut : HttpFailure::Kind::cancelled;
        f.description = reply->errorString();
        answer.failure = f;
    } else if (watch->tooLarge) {
        HttpFailure f;
        f.kind = HttpFailure::Kind::unreadable;
        f.description = QStringLiteral("answer larger than %1 bytes").arg(answerLimit);
        answer.failure = f;
    } else if (unfollowedRedirect(error, answer.status)) {
        // Nothing of a redirect's answer is used: the call failed to reach the server.
        HttpFailure f;
        f.kind = HttpFailure::Kind::connectionError;
        f.description = QStringLiteral("redirect not followed (%1)").arg(reply->errorString());
        answer.failure = f;
    } else if (transportError || !statusAttr.isValid()) {
        HttpFailure f;
        f.kind = error == QNetworkReply::NoError ? HttpFailure::Kind::other : kindOfNetworkError(error);
        f.description = reply->errorString();
        answer.failure = f;
    } else {
        taken->append(reply->read(qMax<qint64>(answerLimit + 1 - taken->size(), 0)));
        const QByteArray bytes = std::move(*taken);
        answer.etag = reply->rawHeader("ETag");
        // A download's accepted answer is kept as it came; its error answer is read below.
        if (request.options.rawBytes && request.options.accepts(answer.status) && bytes.size() <= answerLimit) {
            answer.raw = bytes;
            reply->deleteLater();
            co_return answer;
        }
        // Decoded as ApiResponse::decodeBody does (JSON, else the text, null for an
        // empty body), telling a body nested too deep from one that is no JSON.
        JsonLimits::ParseError parseError = JsonLimits::ParseError::none;
        std::optional<JsonValue> parsed;
        if (bytes.size() <= answerLimit && !answerIsBlank(bytes))
            parsed = JsonLimits::parse(bytes, JsonLimits::maxDepth, &parseError);
        const bool tooDeep = parseError == JsonLimits::ParseError::tooDeep;
        if (parsed)
            answer.body = std::move(*parsed);
        else if (!tooDeep && bytes.size() <= answerLimit)
            answer.body = ApiResponse::decodeBody(bytes);
        if (tooDeep || bytes.size() > answerLimit) {
            HttpFailure f;
            f.kind = HttpFailure::Kind::unreadable;
            f.description = tooDeep ? QStringLiteral("answer nested too deep")
                                    : QStringLiteral("answer larger than %1 bytes").arg(answerLimit);
            answer.failure = f;
            answer.body = nullptr;
            reply->deleteLater();
            co_return answer;
        }
        if (!request.options.accepts(answer.status)) {
            HttpFailure f;
            f.kind = HttpFailure::Kind::badResponse;
            f.hasAnswer = true;
            f.status = answer.status;
            f.body = std::move(answer.body);
            f.description = reply->errorString();
            answer.failure = std::move(f);
            answer.body = nullptr;
        }
    }
    reply->deleteLater();
    co_return answer;
}

ApiClient *apiClientProvider(Scope &scope)
{
    return scope.kept<ApiClient>(QStringLiteral("apiClient"), [](Scope &s) {
        auto *client = new ApiClient(tokenStoreProvider(s), cartTokenStoreProvider(s), deviceInfoProvider(s),
                                     appEventBusProvider(s));
        client->setClock(clockProvider(s));
        QObject::connect(client, &ApiClient::serverTimeReceived, serverClockProvider(s), &ServerClock::sync);
        return client;
    });
}
