#include "home_feed.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "core/widgets/error_display.h"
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
    const quint64 generation = ++m_generation;
    if (!m_api)
        co_return;
    std::optional<SponsoredRow> row;
    try {
        const ApiResponse response = co_await m_api->get(QStringLiteral("/home/sponsored"));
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
        c->reload();
        return c;
    });
}

HomeFeed::HomeFeed(QObject *parent) : ScopeElement(parent) {}

void HomeFeed::attached(Scope &scope)
{
    m_sponsored = homeSponsoredProvider(scope);
    connect(m_sponsored, &StateHolderBase::stateChanged, this, &HomeFeed::rebuild);
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == QLatin1String("homeController"))
            connectHome();
    });
    connectHome();
}

void HomeFeed::connectHome()
{
    if (m_home)
        disconnect(m_home, nullptr, this, nullptr);
    m_home = homeControllerProvider(*scope());
    connect(m_home, &StateHolderBase::stateChanged, this, &HomeFeed::rebuild);
    connect(m_home, &VersionedContentBase::readyChanged, this, &HomeFeed::rebuild);
    rebuild();
}

void HomeFeed::rebuild()
{
    if (!m_home)
        return;
    const auto &value = m_home->value();
    if (!value) {
        m_loading = m_home->isLoading() || !m_home->error();
        m_failed = !m_loading;
        m_error = m_home->error() ? ErrorDisplay::toVariant(*m_home->error()) : QVariantMap();
        m_sections.clear();
        emit changed();
        return;
    }
    const std::optional<SponsoredRow> row = m_sponsored ? m_sponsored->state() : std::nullopt;
    const QList<HomeSection> sections = HomeRules::withHero(HomeRules::withSponsored(*value, row));
    QVariantList list;
    list.reserve(sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i)
        list.append(CatalogVariants::section(sections.at(i), int(i)));
    // A renewal that brings the same page (the usual case) leaves the views as they are.
    if (!m_loading && !m_failed && list == m_sections)
        return;
    m_loading = false;
    m_failed = false;
    m_error.clear();
    m_sections = list;
    emit changed();
}

void HomeFeed::retry()
{
    if (scope())
        scope()->invalidate(QStringLiteral("homeController"));
}

void HomeFeed::refresh()
{
    if (!m_home || m_refreshing)
        return;
    runRefresh();
}

QCoro::Task<void> HomeFeed::runRefresh()
{
    QPointer<HomeFeed> self(this);
    m_refreshing = true;
    emit refreshingChanged();
    if (m_sponsored)
        m_sponsored->reload();
    QPointer<HomeController> home = m_home;
    std::optional<ApiException> failure;
    try {
        co_await home->refresh();
    } catch (const ApiException &e) {
        failure = e;
    } catch (const std::exception &e) {
        failure = ApiException::ofCode(QStringLiteral("unknown"));
    }
    if (!self)
        co_return;
    m_refreshing = false;
    emit refreshingChanged();
    if (failure)
        emit refreshFailed(ErrorDisplay::toVariant(*failure));
}

BannerLinks *BannerLinks::create(QQmlEngine *engine, QJSEngine *)
{
    auto *links = new BannerLinks(linkOpenerProvider(*Scope::of(engine)));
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
    if (!route.isEmpty()) {
        opener->push(route);
        return true;
    }
    return opener->open(banner.value(QStringLiteral("url")).toString());
}
