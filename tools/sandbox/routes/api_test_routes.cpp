// Probe endpoints for exercising the web API client itself: an echo, a resource that
// needs a live access token, a versioned resource with conditional answers and an
// upload receiver. Not part of the marketplace's API.
#include "../sandbox_server.h"

#include <QRegularExpression>

namespace {
SandboxJson queryOf(const SandboxRequest &request)
{
    // Items in the order sent; repeated keys keep every value.
    SandboxJson items = SandboxJson::array();
    for (const auto &item : request.query.queryItems(QUrl::FullyDecoded))
        items.push_back({item.first.toStdString(), item.second.toStdString()});
    return items;
}

QByteArray apiTestParameterOf(const QByteArray &header, const QByteArray &name)
{
    // name="value" with backslash escapes, or name=token
    const QRegularExpression quoted(QStringLiteral("(?:^|;)\\s*%1=\"((?:[^\"\\\\]|\\\\.)*)\"").arg(QString::fromLatin1(name)));
    const auto m = quoted.match(QString::fromUtf8(header));
    if (m.hasMatch()) {
        QString v = m.captured(1);
        v.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return v.toUtf8();
    }
    return QByteArray();
}

// The parts of a multipart/form-data body: name, file name, type and size of each.
SandboxJson multipartParts(const SandboxRequest &request)
{
    SandboxJson parts = SandboxJson::array();
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        QByteArray disposition;
        QByteArray partType;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                disposition = l.mid(20).trimmed();
            else if (l.toLower().startsWith("content-type:"))
                partType = l.mid(13).trimmed();
        }
        const QByteArray content = body.mid(headerEnd + 4, next - headerEnd - 4);
        SandboxJson part = {{"name", apiTestParameterOf(disposition, "name").toStdString()}, {"size", content.size()}};
        const QByteArray fileName = apiTestParameterOf(disposition, "filename");
        if (!fileName.isEmpty() || disposition.contains("filename=")) {
            part["filename"] = fileName.toStdString();
            part["type"] = partType.toStdString();
        } else {
            part["value"] = content.toStdString();
        }
        parts.push_back(part);
        pos = next + 2;
    }
    return parts;
}
} // namespace

static void installApiTestRoutes(SandboxServer &server)
{
    auto &probe = server.state()["probe"];
    probe["version"] = "v1";

    for (const QByteArray method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        server.route(method, QStringLiteral("/_probe/echo"), [](const SandboxRequest &request) {
            return SandboxResponse::envelope({{"method", request.method.toStdString()},
                                              {"query", queryOf(request)},
                                              {"body", request.json()}});
        });
    }

    // Answers only a bearer token that the sign-in routes issued and still honour;
    // any other token is reported as expired.
    server.route("GET", QStringLiteral("/_probe/protected"), [&server](const SandboxRequest &request) {
        const std::string token = request.bearer().toStdString();
        if (token.empty())
            return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
        const auto &access = server.state()["auth"]["access"];
        if (!access.is_object() || !access.contains(token))
            return SandboxResponse::error(401, QStringLiteral("token_expired"), QStringLiteral("نشست منقضی شده است."));
        return SandboxResponse::envelope({{"mobile", access[token]}});
    });

    // A resource with an entity tag; a matching If-None-Match gets 304.
    server.route("GET", QStringLiteral("/_probe/versioned"), [&server](const SandboxRequest &request) {
        const std::string version = server.state()["probe"].value("version", "v1");
        const QByteArray tag = '"' + QByteArray::fromStdString(version) + '"';
        if (request.header("if-none-match") == tag)
            return SandboxResponse::notModified(QByteArray::fromStdString(version));
        return SandboxResponse::envelope({{"version", version}}, {{"content_version", version}})
            .withHeader("ETag", tag);
    });

    server.route("POST", QStringLiteral("/_probe/upload"), [](const SandboxRequest &request) {
        return SandboxResponse::envelope({{"parts", multipartParts(request)}}, SandboxJson::object(), 201);
    });
}
SANDBOX_ROUTES(installApiTestRoutes)
