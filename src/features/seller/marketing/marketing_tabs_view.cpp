/*
 * Connects the marketing pages and their status tabs to the shared holders of an area and passes
 * changes on as property signals. Attaching to a scope takes the holders, connects them and then
 * signals once, so values read earlier are read again; until then meta and query read as empty. A
 * tab follows the list of its status through watch(), which is called both when the status is set
 * and when the scope arrives, since either may come first.
 */
#include "features/seller/marketing/marketing_tabs_view.h"

#include "core/scope/scope.h"
#include "features/seller/marketing/coupons_view.h"
#include "features/seller/marketing/marketing_controllers.h"

// ------------------------------------------------------------------ the page

MarketingTabsView::MarketingTabsView(QString area, QObject *parent) : ScopeElement(parent), m_area(std::move(area)) {}

MarketingTabsView::~MarketingTabsView() = default;

void MarketingTabsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void MarketingTabsView::attached(Scope &scope)
{
    m_meta = marketingMetaProvider(scope, m_area);
    // The holder may already carry meta from a list that was loaded earlier, and no change signal
    // comes for that; the signal sent right after connecting makes readers fetch it.
    connect(m_meta.get(), &StateHolderBase::stateChanged, this, &MarketingTabsView::metaChanged);
    emit metaChanged();
}

JsonValue MarketingTabsView::metaState() const
{
    return m_meta ? m_meta->state() : JsonValue::object();
}

QVariantList MarketingTabsView::tabs() const
{
    return CouponRules::tabsToVariant(marketingTabs(metaState(), builtInTabs()));
}

QVariantMap MarketingTabsView::counts() const
{
    // Stays empty until a scope is attached, so a reader finds no counts rather than zeros.
    QVariantMap out;
    if (m_meta)
        for (const auto &entry : marketingCounts(m_meta->state()))
            out.insert(entry.first, entry.second);
    return out;
}

// ------------------------------------------------------------------ the searched page

MarketingSearchTabsView::MarketingSearchTabsView(QString area, QObject *parent) : MarketingTabsView(std::move(area), parent) {}

MarketingSearchTabsView::~MarketingSearchTabsView() = default;

void MarketingSearchTabsView::attached(Scope &scope)
{
    // Both holders are taken before either change is told.
    m_query = marketingQueryProvider(scope, area());
    connect(m_query.get(), &StateHolderBase::stateChanged, this, &MarketingSearchTabsView::queryChanged);
    MarketingTabsView::attached(scope);
    emit queryChanged();
}

QString MarketingSearchTabsView::query() const
{
    return m_query ? m_query->state() : QString();
}

void MarketingSearchTabsView::setQuery(const QString &text)
{
    // A text given before the scope is attached is dropped. Later it goes to the shared holder,
    // and queryChanged comes back through the connection, so this setter sends no signal itself.
    if (m_query)
        m_query->set(text);
}

// ------------------------------------------------------------------ one tab

MarketingTabListView::MarketingTabListView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

MarketingTabListView::~MarketingTabListView() = default;

void MarketingTabListView::setStatus(const QString &status)
{
    // m_statusSet tells a status never set from one set to the empty text: a first call with an
    // empty status equals the initial m_status and must still go through.
    if (m_statusSet && status == m_status)
        return;
    m_status = status;
    m_statusSet = true;
    emit statusChanged();
    watch();
}

void MarketingTabListView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void MarketingTabListView::attached(Scope &)
{
    watch();
}

void MarketingTabListView::watch()
{
    // A status set before the element is ready is only stored; attached() calls this again and
    // then follows it.
    if (!isReady())
        return;
    // Busy ids belong to rows of the list followed so far, so they are cleared before the next
    // list is followed and do not mark its rows.
    m_busy.clear();
    emit busyChanged();
    follow(*scope(), m_status);
}

QVariantList MarketingTabListView::busyIds() const
{
    return m_busy.list();
}

void MarketingTabListView::setBusy(qint64 id, bool on)
{
    // The signal is sent only when set() returns true, so a call that changes nothing does not
    // make the views read the ids again.
    if (m_busy.set(id, on))
        emit busyChanged();
}

// ------------------------------------------------------------------ a searched tab

MarketingSearchListView::MarketingSearchListView(QString area, QObject *parent)
    : MarketingTabListView(parent), m_area(std::move(area))
{
}

MarketingSearchListView::~MarketingSearchListView() = default;

void MarketingSearchListView::attached(Scope &scope)
{
    // The query is taken before the base runs, because the base goes straight on to watch() and
    // follow(); in the other order the search text would still read as empty there.
    m_query = marketingQueryProvider(scope, m_area);
    connect(m_query.get(), &StateHolderBase::stateChanged, this, &MarketingSearchListView::queryChanged);
    emit queryChanged();
    MarketingTabListView::attached(scope);
}

QString MarketingSearchListView::query() const
{
    return m_query ? m_query->state() : QString();
}
