#pragma once
// The substitute marketplace server: plain HTTP/1.1 on loopback, answering the API
// the client calls. Tests start it in-process, script answers per request and read
// back every request received; the standalone program serves the sample data.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>

class QTcpServer;
class QTcpSocket;

using SandboxJson = nlohmann::ordered_json;

struct SandboxRequest {
    QByteArray method;
    QString target;   // as sent: path and query, still encoded
    QString path;     // decoded path without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QStringList params; // the values of a route's {placeholders}, decoded

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    QString param(int i) const { return params.value(i); }
    QString queryValue(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    // The body as JSON; null when it is not JSON.
    SandboxJson json() const;
    // The bearer token of the Authorization header, or empty.
    QString bearer() const;
    // The query's decoded pairs "key=value", sorted and joined by "&" (tests compare it).
    QString sortedQuery() const;
};

struct SandboxResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;      // answer only after this delay
    bool drop = false;    // close the connection without answering
    bool hold = false;    // answer only when the test releases it (SandboxServer::releaseOne)
    bool routed = false;  // a script entry that lets the routes answer, with its delay or hold

    SandboxResponse &withHeader(const QByteArray &name, const QByteArray &value)
    {
        headers.append(qMakePair(name, value));
        return *this;
    }
    SandboxResponse &delayed(int ms)
    {
        delayMs = ms;
        return *this;
    }
    // Kept back until the test releases it, so that a test decides what happens
    // before the answer arrives.
    SandboxResponse &held()
    {
        hold = true;
        return *this;
    }

    static SandboxResponse json(int status, const SandboxJson &body);
    // {"data": data, "meta": meta}; meta gains "server_time" unless it has one.
    static SandboxResponse envelope(const SandboxJson &data, SandboxJson meta = SandboxJson::object(), int status = 200);
    // {"error": {"code", "message", "fields"}}.
    static SandboxResponse error(int status, const QString &code, const QString &message,
                                 const SandboxJson &fields = SandboxJson::object());
    static SandboxResponse dropped();
    // The routes' own answer, as a script entry that delays or holds it.
    static SandboxResponse fromRoutes();
    // 304 with no body, optionally carrying the entity tag (given without quotes).
    static SandboxResponse notModified(const QByteArray &etag = QByteArray());
    static SandboxResponse raw(int status, const QByteArray &body, const QByteArray &contentType);
};

class SandboxServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<SandboxResponse(const SandboxRequest &)>;

    explicit SandboxServer(QObject *parent = nullptr);
    ~SandboxServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QString origin() const;          // "http://127.0.0.1:PORT"
    static QString apiBasePath() { return QStringLiteral("/api/app/v1"); }

    // A route: method and a path pattern relative to the API base ("/products/{slug}");
    // patterns starting with "//" are absolute ("//media/{name}" serves "/media/x").
    void route(const QByteArray &method, const QString &pattern, Handler handler);
    // Answers the next `times` requests for method and path (relative to the API base,
    // exact match; "*" matches any path) with the given answers, ahead of the routes.
    void script(const QByteArray &method, const QString &path, const SandboxResponse &response, int times = 1);
    void clearScripts();

    const QList<SandboxRequest> &requests() const { return m_requests; }
    QList<SandboxRequest> requestsTo(const QString &pathRelativeToApi) const;
    QList<SandboxRequest> requestsTo(const QByteArray &method, const QString &pathRelativeToApi) const;
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until `count` requests were received in all (false on time-out).
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Answers kept back by SandboxResponse::held(), oldest first.
    int heldCount() const { return int(m_held.size()); }
    // Runs the event loop until `count` answers are kept back (false on time-out).
    bool waitForHeld(int count, int timeoutMs = 5000);
    // Sends the oldest kept-back answer, of any request or of those for one path
    // (relative to the API base); false when there is none. Or all of them.
    bool releaseOne(const QString &pathRelativeToApi = QString());
    void releaseAll();
    // Answers written to their connections so far (dropped connections count too).
    int answersSent() const { return m_answersSent; }
    // Runs the event loop until `count` answers were sent in all (false on time-out).
    bool waitForAnswers(int count, int timeoutMs = 5000);

    // Bytes of endless answers ("X-Sandbox-Endless") that went into their connections
    // so far; may be read from another thread than the server's.
    qint64 streamedBytes() const { return m_streamedBytes.load(); }

    // Everything a handler needs to answer: shared between route files.
    SandboxJson &state() { return m_state; }

signals:
    void requestReceived(const SandboxRequest &request);
    // The answer to a request was written to its connection (or the connection dropped).
    void answerSent(const SandboxRequest &request);

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        bool absolute = false;
        Handler handler;
    };
    struct Script {
        QByteArray method;
        QString path;
        SandboxResponse response;
        int remaining;
    };
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, SandboxRequest request);
    void send(QTcpSocket *socket, const SandboxResponse &response, bool keepAlive);
    void sendAnswer(QTcpSocket *socket, const SandboxRequest &request, const SandboxResponse &response,
                    bool keepAlive);
    struct Held {
        QPointer<QTcpSocket> socket;
        SandboxRequest request;
        SandboxResponse response;
        bool keepAlive;
    };
    void streamEndlessly(QTcpSocket *socket, const QByteArray &head, const QByteArray &piece);
    SandboxResponse dispatch(SandboxRequest &request);
    SandboxResponse answerByRoutes(SandboxRequest &request);

    QTcpServer *m_server;
    QList<Route> m_routes;
    QList<Script> m_scripts;
    QList<SandboxRequest> m_requests;
    QList<Held> m_held;
    int m_answersSent = 0;
    std::atomic<qint64> m_streamedBytes{0};
    QHash<QTcpSocket *, QByteArray> m_buffers;
    SandboxJson m_state = SandboxJson::object();
};

// Route files register themselves with SANDBOX_ROUTES(function); installSampleRoutes
// installs all of them (the sample data of the standalone server and of tests that
// want the whole marketplace).
using SandboxInstaller = void (*)(SandboxServer &);
struct SandboxRouteRegistrar {
    SandboxRouteRegistrar(const char *name, SandboxInstaller installer);
};
void installSampleRoutes(SandboxServer &server);

#define SANDBOX_ROUTES(fn) static SandboxRouteRegistrar sandboxRoutes_##fn(#fn, &fn);

// Versioned content: 304 without a body when the request's If-None-Match names
// the current version (in double quotes, as the client sends it), else the
// envelope with meta "content_version".
SandboxResponse sandboxVersioned(const SandboxRequest &request, const SandboxJson &data, const std::string &version);
