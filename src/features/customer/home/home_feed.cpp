/*
 * Assembles the home page from two sources: the versioned home content and a sponsored row
 * requested on its own. A change of the sponsored state triggers rebuild, which merges both
 * through HomeRules, turns the sections into variants and signals QML only when needed. The file
 * also resolves a tapped banner to an in-app route or an address.
 */
#include "home_feed.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/catalog_content.h"
#include "features/customer/catalog/catalog_variants.h"

#include "core/widgets/link_opener.h"

#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>

HomeSponsoredController::HomeSponsoredController(ApiClient *api, QObject *parent)
    : StateHolder<std::optional<SponsoredRow>>(std::nullopt, parent), m_api(api)
{
}

QCoro::Task<void> HomeSponsoredController::reload()
{
    QPointer<HomeSponsoredController> self(this);
    // Each call takes a new number, so only the latest may publish. If call 1 answers after call 2
    // has started, it finds 1 != 2 and stops.
    const quint64 generation = ++m_generation;
    if (!m_api)
        co_return;
    // Stays empty when the request fails, so the setState at the end then removes an earlier row.
    std::optional<SponsoredRow> row;
    try {
        const ApiResponse response = co_await m_api->get(QStringLiteral("/home/sponsored"));
        // The guard comes first: m_generation may be read only while the object still exists.
        if (!self || generation != m_generation)
            co_return;
        row = HomeRules::sponsoredFrom(response.data, response.meta);
    } catch (const ApiException &e) {
        if (!self || generation != m_generation)
            co_return;
        qDebug().noquote() << "Home: sponsored row unavailable (" + e.code + QLatin1Char(')');
    } catch (const std::exception &e) {
        if (!self || generation != m_generation)
            co_return;
        qDebug().noquote() << "Home: sponsored row unavailable (" + QString::fromUtf8(e.what()) + QLatin1Char(')');
    }
    setState(row);
}

HomeSponsoredController *homeSponsoredProvider(Scope &scope)
{
    return scope.kept<HomeSponsoredController>(QStringLiteral("homeSponsored"), [](Scope &s) {
        auto *c = new HomeSponsoredController(apiClientProvider(s), &s);
        // The first request starts with the holder's creation; later callers get the same holder
        // without a new request.
        c->reload();
        return c;
    });
}

HomeFeed::HomeFeed(QObject *parent) : ContentElement(QStringLiteral("homeController"), parent) {}

void HomeFeed::attached(Scope &scope)
{
    // Set and connected before the base class attaches, so a rebuild started from there already
    // finds the sponsored holder.
    m_sponsored = homeSponsoredProvider(scope);
    connect(m_sponsored, &StateHolderBase::stateChanged, this, &HomeFeed::rebuild);
    ContentElement::attached(scope);
}

VersionedContentBase *HomeFeed::provide(Scope &scope)
{
    return homeControllerProvider(scope);
}

void HomeFeed::beforeRefresh()
{
    if (m_sponsored)
        m_sponsored->reload();
}

void HomeFeed::rebuild()
{
    // The cast relies on provide() returning the home controller; change both together.
    auto *home = static_cast<HomeController *>(content());
    if (!home)
        return;
    const auto &value = home->value();
    if (!value) {
        setWithoutValue();
        m_sections.clear();
        emit changed();
        return;
    }
    const std::optional<SponsoredRow> row = m_sponsored ? m_sponsored->state() : std::nullopt;
    // The hero check runs last, so a fallback hero also stands ahead of a sponsored row inserted
    // at index 0.
    const QList<HomeSection> sections = HomeRules::withHero(HomeRules::withSponsored(*value, row));
    QVariantList list;
    list.reserve(sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i)
        list.append(CatalogVariants::section(sections.at(i), int(i)));
    // A renewal that brings the same page (the usual case) leaves the views as they are.
    if (!loading() && !failed() && list == m_sections)
        return;
    // Also reached with an unchanged list while loading or failed, so that this state is updated.
    setWithValue();
    m_sections = list;
    emit changed();
}

BannerLinks *BannerLinks::create(QQmlEngine *engine, QJSEngine *)
{
    auto *links = new BannerLinks(linkOpenerProvider(*Scope::of(engine)));
    // Hands the object to the QML engine, whose garbage collection then deletes it.
    QJSEngine::setObjectOwnership(links, QJSEngine::JavaScriptOwnership);
    return links;
}

bool BannerLinks::open(const QVariantMap &banner)
{
    return open(m_opener, banner);
}

bool BannerLinks::open(LinkOpener *opener, const QVariantMap &banner)
{
    if (!opener)
        return false;
    const QString route = banner.value(QStringLiteral("route")).toString();
    // A route wins over the address and counts as opened once pushed; for an address the opener's
    // own result is returned.
    if (!route.isEmpty()) {
        opener->push(route);
        return true;
    }
    return opener->open(banner.value(QStringLiteral("url")).toString());
}
