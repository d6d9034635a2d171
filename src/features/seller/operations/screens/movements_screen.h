#pragma once
// How a stock row's movements are shown, and the QML element through which the
// movements page watches one row's history.
#include "core/scope/scope_element.h"
#include "features/seller/operations/models/stock_movement.h"
#include "features/seller/operations/models/stock_row.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class MovementsController;

class MovementTileRules {
public:
    // One movement as its tile shows it: title, amount (signed, Persian digits, kept
    // left to right), tone ("in", "out" or "none"), balance, note (empty when none or
    // the same as the title), reference (empty when none), orderNumber (the vendor
    // order a tap opens; empty when the reference leads nowhere), actor and when.
    static QVariantMap row(const StockMovement &movement);
    // The reference's text: its type's name, then its label, or "#" and its id.
    static QString referenceText(const MovementReference &reference);
    static QString actor(const StockMovement &movement);
    // The header of a row: {title, details, quantity, image}.
    static QVariantMap header(const StockRow &row);
};

// The movements page's view of one row: `model` for PagedListView and the header
// row, which is the row the server last sent with a page, else the page's own
// `stockRow` (taken only when it holds a StockRow), else none (an empty map).
class StockMovementsElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(StockMovements)
    Q_PROPERTY(qint64 rowId READ rowId WRITE setRowId NOTIFY rowIdChanged)
    Q_PROPERTY(QVariant stockRow READ stockRow WRITE setStockRow NOTIFY headerChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QVariantMap header READ header NOTIFY headerChanged)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    explicit StockMovementsElement(QObject *parent = nullptr);
    qint64 rowId() const { return m_rowId; }
    void setRowId(qint64 id);
    QVariant stockRow() const { return m_routeRow ? QVariant::fromValue(*m_routeRow) : QVariant(); }
    void setStockRow(const QVariant &value);
    PagedListModel *model() const { return m_model; }
    QVariantMap header() const;
    QVariantMap texts() const;
    void attachToScope(Scope *scope) { attachTo(scope); }
    MovementsController *controller() const { return m_list.get(); }

signals:
    void rowIdChanged();
    void headerChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();

    qint64 m_rowId = 0;
    std::optional<StockRow> m_routeRow;
    PagedListModel *m_model;
    std::shared_ptr<MovementsController> m_list;
    QMetaObject::Connection m_link;
};
