/*
 * Mirrors the state of the kept province holder into plain maps and lists that QML can read. Each
 * state change rebuilds the whole list and emits one signal. A retry only invalidates the holder's
 * name; the scope's signal then leads back to watch, which fetches the holder anew.
 */
#include "shared/geo/province_list.h"

#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "shared/geo/geo_provinces.h"

ProvinceListElement::ProvinceListElement(QObject *parent) : ScopeElement(parent) {}

ProvinceListElement::~ProvinceListElement()
{
    disconnect(m_link);
}

void ProvinceListElement::attached(Scope &scope)
{
    connect(&scope, &Scope::invalidated, this, [this](const QString &name) {
        // Queued so that the provider is asked after the invalidation has run its course, not in
        // the middle of it.
        if (name == u"geoProvinces")
            QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
    });
    watch();
}

void ProvinceListElement::watch()
{
    if (!isReady())
        return;
    // Without this, each new watch would add another link and an earlier holder could still
    // overwrite the list.
    disconnect(m_link);
    GeoProvincesController *holder = geoProvincesProvider(*scope());
    auto show = [this, holder] {
        m_loading = holder->isLoading();
        // An error beside a value still held is not a failure: the list stays filled and only the
        // error map is set.
        m_failed = !holder->value() && holder->error().has_value();
        m_error = holder->error() ? QmlPromise::errorMap(*holder->error()) : QVariantMap();
        m_provinces.clear();
        if (holder->value())
            for (const GeoProvince &p : *holder->value()) {
                QVariantList cities;
                for (const GeoCity &c : p.cities)
                    cities.append(QVariantMap{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}});
                m_provinces.append(QVariantMap{{QStringLiteral("id"), p.id},
                                               {QStringLiteral("name"), p.name},
                                               {QStringLiteral("cities"), cities}});
            }
        emit changed();
    };
    m_link = connect(holder, &StateHolderBase::stateChanged, this, show);
    // The signal reports later changes only, so the present state is copied once by hand.
    show();
}

void ProvinceListElement::retry()
{
    if (isReady())
        scope()->invalidate(QStringLiteral("geoProvinces"));
}
