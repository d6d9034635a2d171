/*
 * Takes a location text apart into scheme, host, path segments and query pairs, and writes paths
 * and queries back as percent-encoded text. Parsing cuts from the outside in: fragment, query,
 * scheme, authority, and what remains is the path, so each cut relies on the earlier ones.
 * Splitting comes before decoding, which keeps an encoded separator as data. The query accessors
 * read the pair list that parsing filled. The encoders are one routine run with different sets of
 * characters left alone.
 */
#include "core/router/route_location.h"

#include <cstring>

namespace {
bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Works on UTF-8 bytes, not characters, so one letter may give several escapes: "é" is the bytes
// C3 A9 and becomes "%C3%A9".
QString percentEncode(const QString &text, bool spaceAsPlus, const char *alsoAllowed, bool keepEscapes)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        // strchr also finds the terminating null of its list, so without the zero test a null
        // character would count as allowed.
        if (isUnreserved(c) || (c != 0 && std::strchr(alsoAllowed, c))) {
            out.append(QLatin1Char(c));
        } else if (c == ' ' && spaceAsPlus) {
            out.append(QLatin1Char('+'));
        } else if (c == '%' && keepEscapes && i + 2 < bytes.size() && isHex(bytes.at(i + 1)) && isHex(bytes.at(i + 2))) {
            // Just the percent sign is written here; the two digits pass as unreserved on the next
            // turns. So "%2F" stays, while "50%" falls to the last branch and becomes "50%25".
            out.append(QLatin1Char('%'));
        } else {
            // char may be signed; the cast keeps bytes from 0x80 up from giving a negative index
            // into hex.
            const auto u = static_cast<unsigned char>(c);
            out.append(QLatin1Char('%'));
            out.append(QLatin1Char(hex[u >> 4]));
            out.append(QLatin1Char(hex[u & 0xF]));
        }
    }
    return out;
}
} // namespace

QString LocationCodec::decode(const QString &text, bool plusIsSpace)
{
    if (!text.contains(QLatin1Char('%')) && !(plusIsSpace && text.contains(QLatin1Char('+'))))
        return text;
    // Bytes are collected first and read as UTF-8 at the end, because one character may be spread
    // over several escapes.
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '%' && i + 2 < bytes.size() && isHex(bytes.at(i + 1)) && isHex(bytes.at(i + 2))) {
            out.append(char(QByteArray::fromHex(bytes.mid(i + 1, 2)).at(0)));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.append(' ');
        } else {
            out.append(c);
        }
    }
    return QString::fromUtf8(out);
}

QString LocationCodec::encodeQueryComponent(const QString &text)
{
    return percentEncode(text, true, "", false);
}

QString LocationCodec::encodeComponent(const QString &text)
{
    return percentEncode(text, false, "", false);
}

QString LocationCodec::encodePath(const QString &path)
{
    // "?" and "#" are not in the kept list, so a path given here must not carry its query: "/a?b"
    // becomes "/a%3Fb".
    return percentEncode(path, false, "!$&'()*+,;=:@/", true);
}

QString LocationCodec::build(const QString &path, const QList<QPair<QString, QString>> &query)
{
    QString out = encodePath(path);
    for (qsizetype i = 0; i < query.size(); ++i) {
        out.append(i == 0 ? QLatin1Char('?') : QLatin1Char('&'));
        out.append(encodeQueryComponent(query.at(i).first));
        if (!query.at(i).second.isEmpty()) {
            out.append(QLatin1Char('='));
            out.append(encodeQueryComponent(query.at(i).second));
        }
    }
    return out;
}

RouteLocation RouteLocation::parse(const QString &text)
{
    RouteLocation loc;
    loc.m_text = text;
    QString rest = text;
    // The fragment goes first, so that a "?" behind the "#" is not taken for a query.
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0)
        rest.truncate(hash);
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        loc.m_rawQuery = rest.mid(q + 1);
        rest.truncate(q);
    }
    // A scheme is letters, digits, "+", "-" or "." after a first letter, up to ":".
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        // A path with a leading "/" fails the first-letter test, so "/c/a:b" has no scheme.
        bool scheme = rest.at(0).isLetter() && rest.at(0).unicode() < 128;
        for (qsizetype i = 1; scheme && i < colon; ++i) {
            const QChar c = rest.at(i);
            scheme = c.unicode() < 128 && (c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.');
        }
        if (scheme) {
            loc.m_scheme = rest.left(colon).toLower();
            rest = rest.mid(colon + 1);
        }
    }
    if (rest.startsWith(QLatin1String("//"))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
        QString authority = slash < 0 ? rest.mid(2) : rest.mid(2, slash - 2);
        rest = slash < 0 ? QString() : rest.mid(slash);
        if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0)
            authority = authority.mid(at + 1);
        // A bracketed address has colons of its own; cutting "[::1]" at the last one would leave
        // "[:".
        if (!authority.startsWith(QLatin1Char('['))) {
            if (const qsizetype port = authority.lastIndexOf(QLatin1Char(':')); port >= 0)
                authority.truncate(port);
        }
        loc.m_host = LocationCodec::decode(authority).toLower();
    }
    loc.m_rawPath = rest;
    for (const QString &piece : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString segment = LocationCodec::decode(piece);
        if (!segment.isEmpty())
            loc.m_segments.append(segment);
    }
    if (!loc.m_rawQuery.isEmpty()) {
        for (const QString &pair : loc.m_rawQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // The first "=" divides the pair, so "a=b=c" is key "a" with value "b=c".
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const QString key = LocationCodec::decode(eq < 0 ? pair : pair.left(eq), true);
            const QString value = eq < 0 ? QString() : LocationCodec::decode(pair.mid(eq + 1), true);
            loc.m_query.append({key, value});
        }
    }
    return loc;
}

QString RouteLocation::path() const
{
    if (m_segments.isEmpty())
        return QStringLiteral("/");
    QString out;
    for (const QString &segment : m_segments) {
        out.append(QLatin1Char('/'));
        out.append(QString(segment).replace(QLatin1Char('/'), QLatin1String("%2F")));
    }
    return out;
}

bool RouteLocation::hasQuery(const QString &key) const
{
    return query(key).has_value();
}

std::optional<QString> RouteLocation::query(const QString &key) const
{
    for (const auto &pair : m_query) {
        if (pair.first == key)
            return pair.second;
    }
    return std::nullopt;
}

QVariantMap RouteLocation::queryMap() const
{
    QVariantMap map;
    for (const auto &pair : m_query) {
        // insert() replaces an existing value; without this test the last value would win and
        // disagree with query().
        if (!map.contains(pair.first))
            map.insert(pair.first, pair.second);
    }
    return map;
}

QVariantList RouteLocation::queryList() const
{
    QVariantList list;
    for (const auto &pair : m_query)
        list.append(QVariant(QStringList{pair.first, pair.second}));
    return list;
}

QList<QPair<QString, QString>> RouteLocation::pairsOf(const QVariant &queryList)
{
    QList<QPair<QString, QString>> pairs;
    for (const QVariant &entry : queryList.toList()) {
        const QStringList pair = entry.toStringList();
        // Entries that are not exactly a key and a value are skipped, and a variant that holds no
        // list gives no pairs.
        if (pair.size() == 2)
            pairs.append({pair.at(0), pair.at(1)});
    }
    return pairs;
}
