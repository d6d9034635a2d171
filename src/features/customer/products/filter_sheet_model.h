/*
 * Declares a QML element whose output properties are worked out on demand from two sources, the
 * draft and the facets held by the scope. Its properties share one changed() signal, so a single
 * edit or a facet state change makes QML read them again together. An instance can be created and
 * given its filter before it has a scope; the draft starts on attachment.
 */
#pragma once
// What the filter sheet draws: the facets of the list's scope (loading, failed or
// loaded) and the draft being edited, as plain values for QML. The draft reaches the
// list only through the sheet's apply button (`draft`).
#include "core/scope/scope_element.h"
#include "features/customer/products/product_list_rules.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class StateHolderBase;
template <class T>
class AsyncValue;

class FilterSheetModel : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // The list's filter when the sheet opens (ProductListPage.filter); giving it
    // starts a new draft.
    Q_PROPERTY(QVariant filter READ filter WRITE setFilter NOTIFY changed)

    Q_PROPERTY(QString phase READ phase NOTIFY changed) // "loading", "failed" or "ready"
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    Q_PROPERTY(QVariant draft READ draft NOTIFY changed)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
    Q_PROPERTY(bool inStock READ inStock NOTIFY changed)
    Q_PROPERTY(bool discounted READ discounted NOTIFY changed)
    Q_PROPERTY(bool priceShown READ priceShown NOTIFY changed)
    Q_PROPERTY(double priceLower READ priceLower NOTIFY changed)
    Q_PROPERTY(double priceUpper READ priceUpper NOTIFY changed)
    Q_PROPERTY(double rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(double rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QString rangeStartText READ rangeStartText NOTIFY changed)
    Q_PROPERTY(QString rangeEndText READ rangeEndText NOTIFY changed)
    Q_PROPERTY(bool brandSearchShown READ brandSearchShown NOTIFY changed)
    Q_PROPERTY(QString brandQuery READ brandQuery WRITE setBrandQuery NOTIFY changed)
    Q_PROPERTY(QVariantList brands READ brands NOTIFY changed)
    Q_PROPERTY(bool moreBrandsHint READ moreBrandsHint NOTIFY changed)
    Q_PROPERTY(QVariantList attributes READ attributes NOTIFY changed)
    Q_PROPERTY(bool sellersShown READ sellersShown NOTIFY changed)
    Q_PROPERTY(QVariantList sellers READ sellers NOTIFY changed)
public:
    explicit FilterSheetModel(QObject *parent = nullptr);

    // Gives back the filter as it was opened, untouched by edits; the edited one is read through
    // draft().
    QVariant filter() const { return m_openedValue; }
    void setFilter(const QVariant &filter);
    QString phase() const;
    QVariant error() const;
    QVariant draft() const;
    bool canClear() const { return m_draft && m_draft->canClear(); }
    bool inStock() const { return m_draft && m_draft->draft().inStock; }
    bool discounted() const { return m_draft && m_draft->draft().discounted; }
    bool priceShown() const;
    double priceLower() const;
    double priceUpper() const;
    double rangeStart() const;
    double rangeEnd() const;
    QString rangeStartText() const;
    QString rangeEndText() const;
    bool brandSearchShown() const;
    QString brandQuery() const { return m_draft ? m_draft->brandQuery() : QString(); }
    void setBrandQuery(const QString &text);
    QVariantList brands() const;
    bool moreBrandsHint() const;
    QVariantList attributes() const;
    bool sellersShown() const;
    QVariantList sellers() const;

    Q_INVOKABLE void clear();
    Q_INVOKABLE void setInStock(bool on);
    Q_INVOKABLE void setDiscounted(bool on);
    Q_INVOKABLE void toggleBrand(qint64 id);
    Q_INVOKABLE void toggleValue(qint64 attributeId, qint64 valueId);
    Q_INVOKABLE void toggleSeller(qint64 id);
    // Dragging needs just a draft, while releasePrice() also needs loaded facets for the bounds.
    Q_INVOKABLE void dragPrice(double start, double end);
    Q_INVOKABLE void releasePrice(double start, double end);
    // Forgets the failed facets of the scope and asks for them again.
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    // Requires a scope and a draft. It may be called repeatedly, as it drops the earlier
    // subscription first.
    void watchFacets();
    // Null until facets have arrived. The pointer is borrowed from the async value and must not be
    // stored.
    const Facets *facets() const;
    // Call this after changing the draft, otherwise the bindings keep showing the old values.
    void edited();

    // Kept as given, so that a filter set before attachment is not lost.
    QVariant m_openedValue;
    // Empty until attached() runs, which is why the getters and edit methods test it first.
    std::optional<FilterDraft> m_draft;
    // Not owned, and not reset when the holder is destroyed. Test m_facets before following this
    // pointer.
    AsyncValue<Facets> *m_facetsValue = nullptr;
    // Refers to the same object as m_facetsValue and becomes null when that object is destroyed.
    // Set the two together, as watchFacets() does.
    QPointer<StateHolderBase> m_facets;
};
