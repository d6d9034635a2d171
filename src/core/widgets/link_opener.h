#pragma once
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class Scope;
class UrlLauncherService;

// Decides where a tapped link goes: in-app locations are handed to the router,
// http and https addresses open in the browser, mail and telephone links go to the
// system's handlers, anything else is ignored. openWeb is the one way to open a web
// page outside (a product on the site, a carrier's tracking page, a help link). The deep
// link mapper and the router plug in through the hooks below.
class LinkOpener : public QObject {
    Q_OBJECT
public:
    using Mapper = std::function<std::optional<QString>(const QUrl &)>;
    using Navigate = std::function<void(const QString &location)>;

    LinkOpener(UrlLauncherService *launcher, const QUrl &webOrigin, QObject *parent = nullptr);

    // The deep link mapper (scheme and web-site links to in-app locations).
    void setMapper(Mapper mapper) { m_mapper = std::move(mapper); }
    // How the router pushes a location (else inAppLinkRequested is emitted).
    void setPush(Navigate push) { m_push = std::move(push); }
    // How the router goes to a location (else goRequested is emitted).
    void setGo(Navigate go) { m_go = std::move(go); }

    QUrl webOrigin() const { return m_webOrigin; }

    // A tapped link: true when it was handled (pushed in the app or opened outside).
    bool open(const QString &link);
    // Opens an http or https address (with a host) in the browser; false for any other
    // address (mail and telephone links too) or when the platform cannot open it.
    bool openWeb(const QUrl &url);
    // openWeb, and also mail and telephone links, which go to the system's handlers.
    bool openOutside(const QUrl &url);
    // The in-app location a link maps to, if any.
    std::optional<QString> mapLink(const QUrl &url) const;

    void push(const QString &location);
    void go(const QString &location);

signals:
    void inAppLinkRequested(const QString &location);
    void goRequested(const QString &location);

private:
    bool launch(const QUrl &url);

    QPointer<UrlLauncherService> m_launcher;
    QUrl m_webOrigin;
    Mapper m_mapper;
    Navigate m_push;
    Navigate m_go;
};

LinkOpener *linkOpenerProvider(Scope &scope);

// QML's access: Links.open(link), Links.go("/c/home"), Links.openProductOnSite(this, url).
class Links : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Links(LinkOpener *opener, QObject *parent = nullptr) : QObject(parent), m_opener(opener) {}
    static Links *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE bool open(const QString &link) { return m_opener && m_opener->open(link); }
    Q_INVOKABLE bool openOutside(const QString &url) { return m_opener && m_opener->openOutside(QUrl(url)); }
    // A web page outside (http or https only); false for anything else.
    Q_INVOKABLE bool openWeb(const QString &url)
    {
        return m_opener && m_opener->openWeb(QUrl(url.trimmed(), QUrl::StrictMode));
    }
    Q_INVOKABLE void go(const QString &location)
    {
        if (m_opener)
            m_opener->go(location);
    }
    Q_INVOKABLE void push(const QString &location)
    {
        if (m_opener)
            m_opener->push(location);
    }
    // Opens a product's page on the web site; an absent or unreadable address, or a
    // failure to open it, is told by an error toast (the latter only while `context`
    // is still shown).
    Q_INVOKABLE void openProductOnSite(QObject *context, const QJSValue &address);
    static void openProductOnSite(LinkOpener *opener, QObject *context, const std::optional<QString> &address);

private:
    QPointer<LinkOpener> m_opener;
};
