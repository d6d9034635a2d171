/*
 * Binds an element to the content controller its subclass provides, and binds it again when the
 * scope invalidates that provider's name. Changes of state or readiness run the subclass's
 * rebuild, which can fill the view flags through setWithValue or setWithoutValue. Retry goes by
 * way of scope invalidation, while refresh awaits the present controller.
 */
#include "content_element.h"

#include "core/api/api_exception.h"
#include "core/cache/versioned_content.h"
#include "core/scope/scope.h"
#include "core/widgets/error_display.h"

ContentElement::ContentElement(QString providerName, QObject *parent)
    : ScopeElement(parent), m_providerName(std::move(providerName))
{
}

void ContentElement::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        if (name == m_providerName)
            connectContent();
    });
    connectContent();
}

void ContentElement::connectContent()
{
    // Without this, an old controller that is still alive would go on triggering rebuilds beside
    // the new one.
    if (m_content)
        disconnect(m_content, nullptr, this, nullptr);
    m_content = provide(*scope());
    connect(m_content, &StateHolderBase::stateChanged, this, &ContentElement::rebuild);
    connect(m_content, &VersionedContentBase::readyChanged, this, &ContentElement::rebuild);
    rebuild();
}

VersionedContentBase *ContentElement::content() const
{
    return m_content.data();
}

void ContentElement::setWithoutValue()
{
    // Absent content counts as loading, so failed needs a controller that has stopped loading and
    // holds an error.
    m_loading = !m_content || m_content->isLoading() || !m_content->error();
    m_failed = !m_loading;
    m_error = m_content && m_content->error() ? ErrorDisplay::toVariant(*m_content->error()) : QVariantMap();
}

void ContentElement::setWithValue()
{
    m_loading = false;
    m_failed = false;
    m_error.clear();
}

void ContentElement::retry()
{
    if (scope())
        scope()->invalidate(m_providerName);
}

void ContentElement::refresh()
{
    if (!m_content || m_refreshing)
        return;
    runRefresh();
}

QCoro::Task<void> ContentElement::runRefresh()
{
    // The element may be destroyed during the await, so its members are touched afterwards only
    // while this pointer holds.
    QPointer<ContentElement> self(this);
    m_refreshing = true;
    emit refreshingChanged();
    beforeRefresh();
    QPointer<VersionedContentBase> content = m_content;
    std::optional<ApiException> failure;
    try {
        if (content)
            co_await content->refresh();
    } catch (const ApiException &e) {
        failure = e;
    } catch (const std::exception &) {
        failure = ApiException::ofCode(QStringLiteral("unknown"));
    }
    if (!self)
        co_return;
    m_refreshing = false;
    emit refreshingChanged();
    if (failure)
        emit refreshFailed(ErrorDisplay::toVariant(*failure));
}
