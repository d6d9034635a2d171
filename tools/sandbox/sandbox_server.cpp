/*
 * Accepts HTTP/1.1 connections on loopback, cuts complete requests out of a buffer kept per
 * connection, and answers each from the scripts first and the routes second. A request goes from
 * onReadyRead through answer to dispatch, is then recorded and announced, and its answer leaves at
 * once, after a delay, or when a test releases it. These three ways meet in sendAnswer, which
 * keeps the counter behind waitForAnswers. Sockets and timers deliver through the event loop, so
 * the wait functions run that loop instead of blocking. Route files register their installers
 * before any server exists, and installSampleRoutes applies them to one.
 */
#include "sandbox_server.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QCoreApplication>
#include <memory>

namespace {
// Limits what one connection may have waiting in its buffer, headers included. It is checked after
// each read and before parsing, and going over it aborts the connection.
constexpr qsizetype kMaxRequestBytes = 64 * 1024 * 1024;

// The text is for the status line only; a status not listed here still goes out with its own
// number and the word "Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Empty parts are skipped, so leading, trailing and doubled slashes do not count when routes are
// matched: "/a//b/" gives "a" and "b".
QStringList splitPath(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

struct Installers {
    QList<QPair<const char *, SandboxInstaller>> list;
};
// A local static is built on first use. The registrars run during static initialisation, in an
// order between source files that C++ leaves open, so a plain global list might not exist yet when
// the first of them appends.
Installers &installers()
{
    static Installers all;
    return all;
}
} // namespace

// Keeps the name as a bare pointer, so it must outlive the list; SANDBOX_ROUTES passes a string
// literal, which does.
SandboxRouteRegistrar::SandboxRouteRegistrar(const char *name, SandboxInstaller installer)
{
    installers().list.append(qMakePair(name, installer));
}

void installSampleRoutes(SandboxServer &server)
{
    auto list = installers().list;
    // Sorting a copy by name makes the order of installation independent of the order of
    // registration. It matters because a route installed later wins over an earlier one that
    // matches the same request.
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return qstrcmp(a.first, b.first) < 0; });
    for (const auto &entry : list)
        entry.second(server);
}

SandboxJson SandboxRequest::json() const
{
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line turns into null. An empty body goes the same way.
    SandboxJson parsed = SandboxJson::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    return parsed.is_discarded() ? SandboxJson() : parsed;
}

QString SandboxRequest::bearer() const
{
    const QByteArray auth = header("authorization");
    // The scheme must be spelled exactly like this, with one space; 7 is the length of "Bearer ",
    // so "Bearer abc" gives "abc".
    if (!auth.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(auth.mid(7)).trimmed();
}

SandboxResponse SandboxResponse::json(int status, const SandboxJson &body)
{
    SandboxResponse r;
    r.status = status;
    // The ordered JSON type writes keys in the order they were inserted. Strings inside must be
    // valid UTF-8, or dump throws.
    r.body = QByteArray::fromStdString(body.dump());
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    return r;
}

SandboxResponse SandboxResponse::envelope(const SandboxJson &data, SandboxJson meta, int status)
{
    // Anything but an object, null included, is replaced, because the key lookup and the
    // assignment below need an object.
    if (!meta.is_object())
        meta = SandboxJson::object();
    if (!meta.contains("server_time"))
        meta["server_time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    return json(status, SandboxJson{{"data", data}, {"meta", meta}});
}

SandboxResponse SandboxResponse::error(int status, const QString &code, const QString &message, const SandboxJson &fields)
{
    SandboxJson err = {{"code", code.toStdString()}, {"message", message.toStdString()}};
    // Without field errors the key is left out altogether rather than sent as an empty object.
    if (!fields.empty())
        err["fields"] = fields;
    return json(status, SandboxJson{{"error", err}});
}

SandboxResponse SandboxResponse::dropped()
{
    SandboxResponse r;
    r.drop = true;
    return r;
}

// Status, headers and body of this value are never sent: dispatch takes only the delay and the
// hold from it and puts them on the answer of the routes.
SandboxResponse SandboxResponse::fromRoutes()
{
    SandboxResponse r;
    r.routed = true;
    return r;
}

SandboxResponse SandboxResponse::notModified(const QByteArray &etag)
{
    SandboxResponse r;
    r.status = 304;
    // The quotes are added here, so a caller passing abc sends "abc"; passing them as well would
    // double them.
    if (!etag.isEmpty())
        r.headers.append(qMakePair(QByteArray("ETag"), '"' + etag + '"'));
    return r;
}

SandboxResponse SandboxResponse::raw(int status, const QByteArray &body, const QByteArray &contentType)
{
    SandboxResponse r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

SandboxServer::SandboxServer(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            // Removing the buffer is also the sign by which onReadyRead notices that the
            // connection ended during an answer. The socket is deleted later because it is still
            // emitting this signal.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

SandboxServer::~SandboxServer() = default;

bool SandboxServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 SandboxServer::port() const
{
    return m_server->serverPort();
}

QString SandboxServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// Stores the pattern as path segments with the API base already in front, so matching needs no
// special case: "/wishlist" becomes api, app, v1, wishlist, while "//media/{name}" loses one slash
// and becomes media, {name}. The method is put in upper case because requests are stored that way
// and compared exactly.
void SandboxServer::route(const QByteArray &method, const QString &pattern, Handler handler)
{
    Route r;
    r.method = method.toUpper();
    r.absolute = pattern.startsWith(QStringLiteral("//"));
    r.segments = splitPath(r.absolute ? pattern.mid(1) : apiBasePath() + pattern);
    r.handler = std::move(handler);
    // Later routes win, so a test can replace a sample route.
    m_routes.prepend(std::move(r));
}

// Entries are appended and searched from the front, so several scripts for one path answer in the
// order they were added.
void SandboxServer::script(const QByteArray &method, const QString &path, const SandboxResponse &response, int times)
{
    m_scripts.append({method.toUpper(), path, response, times});
}

void SandboxServer::clearScripts()
{
    m_scripts.clear();
}

// Compares the decoded path without the query, so requests that differ only in their query are all
// returned, in the order they were recorded.
QList<SandboxRequest> SandboxServer::requestsTo(const QString &pathRelativeToApi) const
{
    QList<SandboxRequest> out;
    const QString full = apiBasePath() + pathRelativeToApi;
    for (const auto &r : m_requests)
        if (r.path == full)
            out.append(r);
    return out;
}

// The method is compared as given and must be in upper case, the form in which requests are
// recorded.
QList<SandboxRequest> SandboxServer::requestsTo(const QByteArray &method, const QString &pathRelativeToApi) const
{
    QList<SandboxRequest> out;
    for (const SandboxRequest &r : requestsTo(pathRelativeToApi))
        if (r.method == method)
            out.append(r);
    return out;
}

// Sorting makes the result independent of the order the client chose: "b=2&a=1" becomes "a=1&b=2".
QString SandboxRequest::sortedQuery() const
{
    QStringList pairs;
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        pairs << item.first + QLatin1Char('=') + item.second;
    pairs.sort();
    return pairs.join(QLatin1Char('&'));
}

// Counts all recorded requests, including those from before the call; clearRequests starts the
// count again. Handlers and other slots run inside this call, since it processes events until the
// count or the time is reached.
bool SandboxServer::waitForRequests(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_requests.size() < count && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

// One read may bring part of a request or several requests. The loop answers each complete one and
// returns when the rest is incomplete; nothing is taken from the buffer until a request is whole,
// so the next read parses it again from its start.
void SandboxServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    if (buffer.size() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        // Method and target are required and the HTTP version is not looked at. Lines are split at
        // the line feed, so trimming removes the carriage return left behind.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 2) {
            socket->abort();
            return;
        }
        SandboxRequest request;
        request.method = requestLine.at(0).toUpper();
        request.target = QString::fromLatin1(requestLine.at(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // A line without a colon, or with nothing before it, is skipped. When a header name is
            // repeated, the last value replaces the earlier ones.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        qsizetype consumed = headerEnd + 4;
        if (request.header("transfer-encoding").toLower().contains("chunked")) {
            QByteArray body;
            qsizetype at = consumed;
            // Each round reads a size line in hexadecimal, drops what follows a semicolon, and
            // takes that many bytes plus the closing line break; size 0 ends the body. For "5",
            // "hello", "0" and an empty line, the first chunk takes 3 + 5 + 2 = 10 bytes and the
            // last one 5, so 15 are consumed.
            for (;;) {
                const qsizetype lineEnd = buffer.indexOf("\r\n", at);
                if (lineEnd < 0)
                    return; // wait for more
                bool ok = false;
                const qsizetype size = buffer.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok) {
                    socket->abort();
                    return;
                }
                if (buffer.size() < lineEnd + 2 + size + 2)
                    return;
                body.append(buffer.mid(lineEnd + 2, size));
                at = lineEnd + 2 + size + 2;
                if (size == 0)
                    break;
            }
            request.body = body;
            consumed = at;
        } else {
            // A missing length converts to 0, so a request such as a plain GET gets an empty body
            // and is complete with its headers.
            const qsizetype length = request.header("content-length").toLongLong();
            if (buffer.size() < consumed + length)
                return;
            request.body = buffer.mid(consumed, length);
            consumed += length;
        }
        // The request has to leave the buffer before it is answered: answering can end the
        // connection, which removes the buffer this reference points to.
        buffer.remove(0, consumed);
        // The scheme and host are only there to make a full URL that QUrl can split into path and
        // query. The query is handed on encoded, so that an encoded "&" inside a value does not
        // separate two pairs.
        const QUrl url(QStringLiteral("http://sandbox") + request.target);
        request.path = url.path(QUrl::FullyDecoded);
        request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
        answer(socket, std::move(request));
        // A client that hung up while its answer was written is gone already, and its
        // buffer with it.
        if (!m_buffers.contains(socket))
            return;
    }
}

SandboxResponse SandboxServer::dispatch(SandboxRequest &request)
{
    // Script paths are relative to the API base, so "/api/app/v1/wishlist" is compared as
    // "/wishlist". A path outside the base is compared in full.
    const QString relative = request.path.startsWith(apiBasePath()) ? request.path.mid(apiBasePath().size()) : request.path;
    for (qsizetype i = 0; i < m_scripts.size(); ++i) {
        Script &s = m_scripts[i];
        if (s.method == request.method && (s.path == u"*" || s.path == relative)) {
            // The answer is copied first because removing a used-up entry leaves the reference to
            // it invalid. With times = 2 the first request lowers the count to 1 and the entry
            // stays; the second lowers it to 0 and removes it.
            SandboxResponse r = s.response;
            if (--s.remaining <= 0)
                m_scripts.removeAt(i);
            if (!r.routed)
                return r;
            // The routes answer; the script only times the answer.
            SandboxResponse answer = answerByRoutes(request);
            answer.delayMs = r.delayMs;
            answer.hold = r.hold;
            return answer;
        }
    }
    return answerByRoutes(request);
}

SandboxResponse SandboxServer::answerByRoutes(SandboxRequest &request)
{
    // Splits the path while it is still encoded and decodes each segment on its own. An encoded
    // slash thus stays inside its segment: "a%2Fb" is one segment and reaches the handler as the
    // parameter "a/b".
    const QStringList segments = splitPath(QUrl(QStringLiteral("http://sandbox") + request.target).path(QUrl::FullyEncoded));
    for (const Route &route : std::as_const(m_routes)) {
        if (route.method != request.method || route.segments.size() != segments.size())
            continue;
        QStringList params;
        bool match = true;
        for (qsizetype i = 0; i < segments.size() && match; ++i) {
            const QString &p = route.segments.at(i);
            if (p.startsWith(QLatin1Char('{')) && p.endsWith(QLatin1Char('}')))
                params.append(QUrl::fromPercentEncoding(segments.at(i).toUtf8()));
            else
                match = p == QUrl::fromPercentEncoding(segments.at(i).toUtf8());
        }
        if (match) {
            // Set before the handler runs, since handlers read their placeholders from the
            // request. The request is the caller's own object, so the recorded copy carries the
            // parameters too.
            request.params = params;
            return route.handler(request);
        }
    }
    // Also the answer when the path has a route but not for this method.
    return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("یافت نشد."));
}

void SandboxServer::answer(QTcpSocket *socket, SandboxRequest request)
{
    // Dispatch comes before recording, so the stored request has its route parameters, and a
    // handler that looks at the recorded requests does not find its own among them. Recording
    // comes before sending, so waitForRequests can succeed while the answer is still held or
    // delayed.
    SandboxResponse response = dispatch(request);
    m_requests.append(request);
    emit requestReceived(request);
    const bool keepAlive = request.header("connection").toLower() != "close";
    // A hold takes precedence over a delay: an answer with both waits for its release and is then
    // sent at once.
    if (response.hold) {
        m_held.append({QPointer<QTcpSocket>(socket), std::move(request), std::move(response), keepAlive});
    } else if (response.delayMs > 0) {
        // The client may hang up during the delay. The guarded pointer is then null, and the
        // answer is neither sent nor counted.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, request, response, keepAlive] {
            if (guard)
                sendAnswer(guard, request, response, keepAlive);
        });
    } else {
        sendAnswer(socket, request, response, keepAlive);
    }
}

void SandboxServer::sendAnswer(QTcpSocket *socket, const SandboxRequest &request, const SandboxResponse &response,
                               bool keepAlive)
{
    send(socket, response, keepAlive);
    // A dropped or closing connection is no longer in this state and is not flushed, yet the
    // answer is counted below. A trickled or endless answer counts as sent as soon as it has
    // begun.
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->flush();
    ++m_answersSent;
    emit answerSent(request);
}

// Looks at the answers held at this moment; those already released no longer count, unlike the
// running totals of the other two wait functions.
bool SandboxServer::waitForHeld(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_held.size() < count && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_held.size() >= count;
}

bool SandboxServer::releaseOne(const QString &pathRelativeToApi)
{
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        if (!pathRelativeToApi.isEmpty() && m_held.at(i).request.path != apiBasePath() + pathRelativeToApi)
            continue;
        // Taken off the list before sending, so a slot on answerSent that releases another answer
        // cannot meet this one again. If the client is gone, the entry is used up and true is
        // returned, but nothing is sent or counted.
        Held held = m_held.takeAt(i);
        if (held.socket)
            sendAnswer(held.socket, held.request, held.response, held.keepAlive);
        return true;
    }
    return false;
}

void SandboxServer::releaseAll()
{
    while (releaseOne()) {
    }
}

// The count runs from the creation of the server, and clearRequests does not reset it, so a later
// wait must add the answers already sent.
bool SandboxServer::waitForAnswers(int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_answersSent < count && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_answersSent >= count;
}

void SandboxServer::send(QTcpSocket *socket, const SandboxResponse &response, bool keepAlive)
{
    // Checked before anything is written, so the client sees the connection end without a single
    // byte of an answer.
    if (response.drop) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonOf(response.status) + "\r\n";
    bool hasType = false;
    // Headers named "X-Sandbox-…" steer how the answer goes out and are not sent:
    // "X-Sandbox-Trickle-Ms" sends the body one byte at a time, this often;
    // "X-Sandbox-Unsized" leaves out Content-Length (the body ends with the connection);
    // "X-Sandbox-Endless" sends the body as chunks again and again until the client
    // hangs up, as fast as the client reads.
    int trickleMs = 0;
    bool unsized = false;
    bool endless = false;
    for (const auto &h : response.headers) {
        if (h.first.toLower() == "x-sandbox-trickle-ms") {
            trickleMs = h.second.toInt();
            continue;
        }
        if (h.first.toLower() == "x-sandbox-endless") {
            endless = true;
            continue;
        }
        if (h.first.toLower() == "x-sandbox-unsized") {
            unsized = true;
            continue;
        }
        out += h.first + ": " + h.second + "\r\n";
        hasType = hasType || h.first.toLower() == "content-type";
    }
    if (!hasType && !response.body.isEmpty())
        out += "Content-Type: application/json; charset=utf-8\r\n";
    if (endless) {
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // A chunk of length 0 would mark the end of the body, so an empty body is replaced by 1024
        // spaces.
        streamEndlessly(socket, out, response.body.isEmpty() ? QByteArray(1024, ' ') : response.body);
        return;
    }
    // Without a length the client can tell the end of the body only by the connection closing, so
    // keep-alive is overruled.
    if (unsized)
        keepAlive = false;
    else
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (trickleMs > 0 && !response.body.isEmpty()) {
        // The body byte by byte; the timer goes with the socket when the client
        // hangs up.
        socket->write(out);
        auto *timer = new QTimer(socket);
        // The position is shared because the callback cannot change what it captured by value. A
        // body of 3 bytes at 50 ms takes three ticks, about 150 ms, and the timer stops on the
        // last one.
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body, keepAlive] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
            if (*sent >= body.size()) {
                timer->stop();
                if (!keepAlive)
                    socket->disconnectFromHost();
            }
        });
        timer->start(trickleMs);
        return;
    }
    out += response.body;
    socket->write(out);
    // Closes only after the bytes still waiting have been written, so the answer is not cut off.
    if (!keepAlive)
        socket->disconnectFromHost();
}

void SandboxServer::streamEndlessly(QTcpSocket *socket, const QByteArray &head, const QByteArray &piece)
{
    // A few chunks at a time, topped up as the connection takes them: what the client
    // does not read waits in the connection, not here.
    QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    // Small pieces are gathered into blocks of at least 64 KiB, so that one write carries many of
    // them. A piece of 1024 bytes takes 1031 with its size line and line breaks, and 64 of them
    // make a block of 65984 bytes.
    while (chunk.size() < 64 * 1024)
        chunk += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    auto topUp = [socket, chunk] {
        // Stops once four blocks are waiting, which bounds the memory used for a client that reads
        // slowly or not at all.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    };
    // Each time the connection has taken some bytes they are counted, those of the headers
    // included, and the queue is filled again; this keeps the stream going without a timer.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, topUp](qint64 written) {
        m_streamedBytes.fetch_add(written);
        topUp();
    });
    socket->write(head);
    topUp();
}

SandboxResponse sandboxVersioned(const SandboxRequest &request, const SandboxJson &data, const std::string &version)
{
    const QByteArray tag = request.header("if-none-match").trimmed();
    // An empty version never matches, so such content is always sent in full. The comparison is
    // exact: a list of tags or a weak tag starting with W/ gets the full envelope too.
    if (!version.empty() && tag == '"' + QByteArray::fromStdString(version) + '"') {
        SandboxResponse notModified;
        notModified.status = 304;
        return notModified;
    }
    return SandboxResponse::envelope(data, {{"content_version", version}});
}
