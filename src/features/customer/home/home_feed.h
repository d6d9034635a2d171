#pragma once
// The home page's state for QML: the versioned home sections with the sponsored row
// merged in and the fallback hero put first when the content has no hero.
#include "core/async/state_holder.h"
#include "core/cache/content_element.h"
#include "features/customer/home/home_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ApiClient;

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

class HomeFeed : public ContentElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    explicit HomeFeed(QObject *parent = nullptr);

    QVariantList sections() const { return m_sections; }

protected:
    void attached(Scope &scope) override;
    VersionedContentBase *provide(Scope &scope) override;
    void rebuild() override;
    // Pull to refresh also asks for a new sponsored row.
    void beforeRefresh() override;

private:
    QPointer<HomeSponsoredController> m_sponsored;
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
