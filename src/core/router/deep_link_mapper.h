#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Turns links from outside the application (the "zendavo" scheme, the shop's web
// site) and web-site paths into in-app locations. Pure functions; the web-site host
// names are a build setting.
class DeepLinkMapper {
public:
    using QueryItems = QList<QPair<QString, QString>>;

    // The in-app location of a link, or none when it maps to nothing (also for any
    // host other than the shop's web site).
    static std::optional<QString> mapUri(const QUrl &link);
    static std::optional<QString> mapUri(const QString &link);
    // For non-empty, decoded path segments and the link's query values.
    static std::optional<QString> mapPath(const QStringList &segments, const QueryItems &query);
    // A path of the web site (not already an in-app "/c/" or "/s/" location).
    static bool looksLikeSitePath(const QString &path);

    // The shop's web-site hosts, lower case.
    static const QStringList &siteHosts();
    // The host is one of the web-site hosts or a subdomain of one ("m.zendavo.ir");
    // never a look-alike such as "zendavo.ir.example.com" or "evilzendavo.ir".
    static bool isSiteHost(const QString &host);
};
