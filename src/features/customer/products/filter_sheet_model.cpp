/*
 * Turns a draft filter and the facets of its scope into plain values for QML. attached() and
 * setFilter() start the draft from the opened filter, and watchFacets() then subscribes to the
 * facets. The edit methods change the draft and emit the one shared signal, after which the
 * getters compute their answers afresh from draft and facets. Facets are looked up by the opened
 * filter after cleared(), so editing the draft starts no new lookup.
 */
#include "features/customer/products/filter_sheet_model.h"

#include "core/api/api_exception.h"
#include "core/async/async_value.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/utils/rial.h"
#include "core/widgets/error_display.h"
#include "features/customer/products/product_list_state.h"
#include "features/customer/products/product_list_texts.h"

#include <cmath>

FilterSheetModel::FilterSheetModel(QObject *parent)
    : ScopeElement(parent)
{
}

void FilterSheetModel::attached(Scope &)
{
    // The draft has to exist before watchFacets(), which dereferences it. A variant that holds no
    // ProductFilter gives a default-constructed one.
    m_draft.emplace(m_openedValue.value<ProductFilter>());
    watchFacets();
}

void FilterSheetModel::setFilter(const QVariant &filter)
{
    m_openedValue = filter;
    // Before attachment there is no scope to look facets up in. The value is kept, and attached()
    // starts the draft from it.
    if (!scope())
        return;
    m_draft.emplace(m_openedValue.value<ProductFilter>());
    watchFacets();
}

void FilterSheetModel::watchFacets()
{
    // m_facets turns null when the holder is destroyed, so this test keeps disconnect() away from
    // a dangling pointer. Dropping the old connection also keeps an earlier holder from signalling
    // for the new draft.
    if (m_facets)
        disconnect(m_facets, nullptr, this, nullptr);
    m_facetsValue = productFacetsProvider(*scope(), m_draft->opened().cleared());
    m_facets = m_facetsValue;
    connect(m_facetsValue, &StateHolderBase::stateChanged, this, &FilterSheetModel::changed);
    // The new holder may already have its facets and then has no state change to report, so the
    // views are told at once.
    emit changed();
}

void FilterSheetModel::retry()
{
    if (!scope() || !m_draft)
        return;
    // The key comes from the same cleared filter that watchFacets() passes to the provider; with a
    // different key the failed entry would stay in place.
    scope()->invalidateFamily(QStringLiteral("productFacets"), m_draft->opened().cleared().key());
    watchFacets();
}

const Facets *FilterSheetModel::facets() const
{
    // The guard m_facets comes first because m_facetsValue is a raw pointer. The result points
    // into the holder's own value, so use it at once and do not keep it across a state change.
    if (!m_facets || !m_facetsValue->value())
        return nullptr;
    return &*m_facetsValue->value();
}

QString FilterSheetModel::phase() const
{
    // Facets at hand win over the other states: while the holder still has a value, a reload or a
    // failed reload leaves the sheet "ready".
    if (facets())
        return QStringLiteral("ready");
    // An error kept during a new attempt counts as loading, so a retry shows progress rather than
    // the old failure.
    if (m_facets && m_facetsValue->state().hasError() && !m_facetsValue->state().loading())
        return QStringLiteral("failed");
    return QStringLiteral("loading");
}

QVariant FilterSheetModel::error() const
{
    if (!m_facets)
        return {};
    // Failures of another type give an empty variant here, although phase() can still report
    // "failed".
    if (const auto failure = m_facetsValue->state().errorAs<ApiException>())
        return ErrorDisplay::toVariant(*failure);
    return {};
}

QVariant FilterSheetModel::draft() const
{
    return m_draft ? QVariant::fromValue(m_draft->draft()) : m_openedValue;
}

void FilterSheetModel::edited()
{
    emit changed();
}

bool FilterSheetModel::priceShown() const
{
    return facets() && FilterDraft::priceShown(*facets());
}

double FilterSheetModel::priceLower() const
{
    return facets() ? double(FilterDraft::priceBounds(*facets()).lower) : 0;
}

double FilterSheetModel::priceUpper() const
{
    return facets() ? double(FilterDraft::priceBounds(*facets()).upper) : 0;
}

double FilterSheetModel::rangeStart() const
{
    return facets() && m_draft ? m_draft->shownRange(FilterDraft::priceBounds(*facets())).first : 0;
}

double FilterSheetModel::rangeEnd() const
{
    return facets() && m_draft ? m_draft->shownRange(FilterDraft::priceBounds(*facets())).second : 0;
}

QString FilterSheetModel::rangeStartText() const
{
    // The slider works in tomans and Rial takes rials, hence the factor of ten. Rounding comes
    // first so that the amount is a whole toman: 1499.6 becomes 1500 and then Rial(15000), whereas
    // multiplying first would give 14996.
    return ProductListTexts::from() + Rial(std::llround(rangeStart()) * 10).formatToman();
}

QString FilterSheetModel::rangeEndText() const
{
    return ProductListTexts::to() + Rial(std::llround(rangeEnd()) * 10).formatToman();
}

bool FilterSheetModel::brandSearchShown() const
{
    return facets() && FilterDraft::brandSearchShown(*facets());
}

void FilterSheetModel::setBrandQuery(const QString &text)
{
    // Equal text stops here, so a text field bound to brandQuery in both directions does not set
    // off further signals.
    if (!m_draft || text == m_draft->brandQuery())
        return;
    m_draft->setBrandQuery(text);
    edited();
}

QVariantList FilterSheetModel::brands() const
{
    QVariantList out;
    if (!facets() || !m_draft)
        return out;
    for (const FacetBrand &b : m_draft->visibleBrands(*facets()))
        out.append(QVariantMap{{QStringLiteral("id"), b.id},
                               {QStringLiteral("name"), b.name},
                               {QStringLiteral("count"), Persian::formatNumber(b.count)},
                               {QStringLiteral("checked"), m_draft->hasBrand(b.id)}});
    return out;
}

bool FilterSheetModel::moreBrandsHint() const
{
    return facets() && m_draft && m_draft->moreBrandsHint(*facets());
}

QVariantList FilterSheetModel::attributes() const
{
    QVariantList out;
    if (!facets() || !m_draft)
        return out;
    for (const FacetAttribute &a : FilterDraft::shownAttributes(*facets())) {
        QVariantList values;
        // A value without a colour gets an empty string, so QML finds a string under "color" in
        // either case.
        for (const FacetValue &v : a.values)
            values.append(QVariantMap{{QStringLiteral("id"), v.id},
                                      {QStringLiteral("text"), v.value},
                                      {QStringLiteral("color"), v.color.value_or(QString())},
                                      {QStringLiteral("selected"), m_draft->hasValue(a.id, v.id)}});
        out.append(QVariantMap{{QStringLiteral("id"), a.id},
                               {QStringLiteral("name"), a.name},
                               {QStringLiteral("isColor"), a.type == u"color"},
                               {QStringLiteral("values"), values}});
    }
    return out;
}

bool FilterSheetModel::sellersShown() const
{
    return facets() && m_draft && m_draft->sellersShown(*facets());
}

QVariantList FilterSheetModel::sellers() const
{
    QVariantList out;
    if (!facets() || !m_draft)
        return out;
    // A seller named A with a count of 12 is labelled "A (12)", the number being written by
    // Persian::formatNumber.
    for (const FacetSeller &s : FilterDraft::shownSellers(*facets()))
        out.append(QVariantMap{{QStringLiteral("id"), s.id},
                               {QStringLiteral("label"), s.name + QStringLiteral(" (") + Persian::formatNumber(s.count) + QLatin1Char(')')},
                               {QStringLiteral("selected"), m_draft->hasSeller(s.id)}});
    return out;
}

void FilterSheetModel::clear()
{
    // There is no draft before attachment, and then the call has no effect; the other edit methods
    // guard themselves the same way.
    if (m_draft) {
        m_draft->clear();
        edited();
    }
}

void FilterSheetModel::setInStock(bool on)
{
    if (m_draft) {
        m_draft->setInStock(on);
        edited();
    }
}

void FilterSheetModel::setDiscounted(bool on)
{
    if (m_draft) {
        m_draft->setDiscounted(on);
        edited();
    }
}

void FilterSheetModel::toggleBrand(qint64 id)
{
    if (m_draft) {
        m_draft->toggleBrand(id);
        edited();
    }
}

void FilterSheetModel::toggleValue(qint64 attributeId, qint64 valueId)
{
    if (m_draft) {
        m_draft->toggleValue(attributeId, valueId);
        edited();
    }
}

void FilterSheetModel::toggleSeller(qint64 id)
{
    if (m_draft) {
        m_draft->toggleSeller(id);
        edited();
    }
}

void FilterSheetModel::dragPrice(double start, double end)
{
    if (m_draft) {
        m_draft->dragPrice(start, end);
        edited();
    }
}

void FilterSheetModel::releasePrice(double start, double end)
{
    // Unlike a drag, a release also hands the price bounds to the draft, so it is ignored while no
    // facets are loaded.
    if (m_draft && facets()) {
        m_draft->releasePrice(FilterDraft::priceBounds(*facets()), start, end);
        edited();
    }
}
