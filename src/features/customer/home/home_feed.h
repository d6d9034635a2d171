#pragma once
// The home page's state for QML: the versioned home sections with the sponsored row
// merged in and the fallback hero put first when the content has no hero.
#include "core/async/state_holder.h"
#include "core/scope/scope_element.h"
#include "features/customer/home/home_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ApiClient;
class HomeController;

// The sponsored row of this run: GET /home/sponsored once, again after reload();
// any failure only logged (the page never shows an error for it).
class HomeSponsoredController : public StateHolder<std::optional<SponsoredRow>> {
    Q_OBJECT
public:
    explicit HomeSponsoredController(ApiClient *api, QObject *parent = nullptr);
    // A new request; the row shown stays until the answer replaces it.
    QCoro::Task<void> reload();

private:
    QPointer<ApiClient> m_api;
    quint64 m_generation = 0;
};

HomeSponsoredController *homeSponsoredProvider(Scope &scope);

class HomeFeed : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    explicit HomeFeed(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    QVariantList sections() const { return m_sections; }
    bool refreshing() const { return m_refreshing; }

    // The error view's retry: the home content is read again from disk and server.
    Q_INVOKABLE void retry();
    // Pull to refresh: a new sponsored request and a forced renewal of the content;
    // a failure is told by refreshFailed.
    Q_INVOKABLE void refresh();

    // For tests and views built in C++.
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void refreshingChanged();
    void refreshFailed(const QVariantMap &error);

protected:
    void attached(Scope &scope) override;

private:
    void connectHome();
    void rebuild();
    QCoro::Task<void> runRefresh();

    QPointer<HomeController> m_home;
    QPointer<HomeSponsoredController> m_sponsored;
    bool m_loading = true;
    bool m_failed = false;
    bool m_refreshing = false;
    QVariantMap m_error;
    QVariantList m_sections;
};

class LinkOpener;
class QQmlEngine;
class QJSEngine;

// What a tapped banner opens: the in-app location of its target, else its address
// (an address of the shop's web site or the app's scheme opens in the app; another
// address opens in the browser only when it is http or https).
class BannerLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BannerLinks(LinkOpener *opener, QObject *parent = nullptr) : QObject(parent), m_opener(opener) {}
    static BannerLinks *create(QQmlEngine *engine, QJSEngine *);

    // `banner` is a banner map (CatalogVariants::banner); true when something opened.
    Q_INVOKABLE bool open(const QVariantMap &banner);
    static bool open(LinkOpener *opener, const QVariantMap &banner);

private:
    QPointer<LinkOpener> m_opener;
};
