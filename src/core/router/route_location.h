#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One location text of the router ("/c/product/abc?hero=x", "zendavo://product/abc",
// "/splash?next=%2Fc%2Fhome") taken apart. Path segments are split on "/" before
// they are decoded, so an encoded "%2F" stays inside its segment; query values are
// decoded with "+" read as a space. Nothing here fails: an unreadable escape is kept
// as it was written.
class RouteLocation {
public:
    RouteLocation() = default;
    static RouteLocation parse(const QString &text);

    const QString &text() const { return m_text; }
    // Lower case; empty for a plain location.
    const QString &scheme() const { return m_scheme; }
    // Lower case; empty when the text has no authority part.
    const QString &host() const { return m_host; }
    // The path as written (still encoded).
    const QString &rawPath() const { return m_rawPath; }
    const QString &rawQuery() const { return m_rawQuery; }

    // Decoded, empty segments dropped.
    const QStringList &segments() const { return m_segments; }
    // "/" followed by the decoded segments joined with "/" (a "/" inside a segment
    // written as %2F); "/" when there are none. Every rule that looks at a path
    // looks at this one, so the rules and the route matcher see the same path.
    QString path() const;

    // Decoded query pairs in the written order; a key without "=" has an empty value.
    const QList<QPair<QString, QString>> &queryItems() const { return m_query; }
    bool hasQuery(const QString &key) const;
    // The first value of a key; none when the key is absent.
    std::optional<QString> query(const QString &key) const;
    // Every key with its first value.
    QVariantMap queryMap() const;
    // Every pair in the written order, each a two-text list [key, value], for pages
    // whose reading depends on the order or on repeated keys.
    QVariantList queryList() const;
    // Back from queryList() (what a page received) to pairs.
    static QList<QPair<QString, QString>> pairsOf(const QVariant &queryList);

private:
    QString m_text;
    QString m_scheme;
    QString m_host;
    QString m_rawPath;
    QString m_rawQuery;
    QStringList m_segments;
    QList<QPair<QString, QString>> m_query;
};

// The address rules of location building.
class LocationCodec {
public:
    // Percent-decodes as UTF-8 (an invalid escape stays as written); with plusIsSpace a
    // "+" becomes a space (query components).
    static QString decode(const QString &text, bool plusIsSpace = false);
    // One query component: letters, digits and "-._~" stay, a space becomes "+",
    // everything else is percent-encoded.
    static QString encodeQueryComponent(const QString &text);
    // One path segment: as a query component, but a space becomes %20.
    static QString encodeComponent(const QString &text);
    // A whole path: characters allowed in an address path stay (including "/" and
    // existing escapes), others (such as Persian letters) are percent-encoded.
    static QString encodePath(const QString &path);
    // A path with a query built from key/value pairs: an empty value is written as the
    // key alone; no "?" when there are no pairs.
    static QString build(const QString &path, const QList<QPair<QString, QString>> &query);
};
