#pragma once
// The sheets the seller's product list opens to filter itself and to change many
// products at once: the filter sheet, the delete confirmation, the bulk price and
// stock sheets, and the bulk result (a toast, or a sheet listing the per-item errors).
// Each C++ entry opens its sheet over the window of `context` and completes with the
// answer, or none (false for the confirmation) when dismissed or when the context has
// no window. The sheets send nothing: the caller sends the request.
//
// QML reaches the same through the SpBulkSheets singleton, each returning a promise:
//
//   SpBulkSheets.showBulkPrice(root, ids.length).then(input => { if (input) ... input.mode ... })
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_save.h"
#include "features/seller/products/state/sp_products_state.h"

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

class QQuickItem;

// The price sheet's answer. mode: "percent", "amount" or "set"; direction: "increase"
// or "decrease", none in mode "set"; value: the percentage as typed (Latin digits, "."
// as decimal point) or the toman amount in decimal digits; rounding in toman: 0, 1000,
// 10000 or 100000.
struct SpBulkPriceInput {
    QString mode;
    std::optional<QString> direction;
    QString value;
    qint64 rounding = 0;
    bool operator==(const SpBulkPriceInput &) const = default;
};

// The stock sheet's answer. mode: "set", "increase" or "decrease"; quantity 0 or more.
struct SpBulkStockInput {
    QString mode;
    qint64 quantity = 0;
    std::optional<qint64> warehouseId;
    bool operator==(const SpBulkStockInput &) const = default;
};

// The sheets' rules, apart from any window.
namespace SpBulkRules {
// The roundings the price sheet offers, in toman.
inline constexpr qint64 roundings[] = {0, 1000, 10000, 100000};

// A typed percentage as it is sent: Persian and Arabic-Indic digits as Latin ones,
// "٫" as ".", trimmed.
QString cleanPercent(const QString &typed);
// The price sheet's submit: the answer, or the warning to show while the sheet stays
// open. percentText is read in mode "percent", amount (toman) in the other modes.
std::variant<SpBulkPriceInput, QString> checkPrice(const QString &mode, const QString &direction,
                                                   const QString &percentText, std::optional<qint64> amount,
                                                   qint64 rounding);
// The stock sheet's submit: mode "set" takes 0, the others at least 1.
std::variant<SpBulkStockInput, QString> checkStock(const QString &mode, std::optional<qint64> quantity,
                                                   std::optional<qint64> warehouseId);
// The warehouse the stock sheet starts with: the default one when given, else the
// first of the list, else none.
std::optional<qint64> startWarehouse(std::optional<qint64> defaultId, const QList<SpWarehouse> &warehouses);
// The result's message; else "انجام شد (n مورد)." with the count in Persian digits.
QString resultSummary(const SpBulkResult &result);

// The sheets' answers as QML holds them and back (none for anything else):
// price {mode, direction (absent for none), value, rounding}, stock {mode, quantity,
// warehouseId (absent for none)}, filter {query, kind, category, categoryName,
// inStock} with null for none.
QVariantMap priceMap(const SpBulkPriceInput &input);
std::optional<SpBulkPriceInput> priceOf(const QVariant &value);
QVariantMap stockMap(const SpBulkStockInput &input);
std::optional<SpBulkStockInput> stockOf(const QVariant &value);
QVariantMap filterMap(const SpProductsFilter &filter);
SpProductsFilter filterOf(const QVariant &value);
} // namespace SpBulkRules

// What the filter sheet edits: kind, stock and category start from the current filter
// and are the sheet's until it closes; the query passes through unchanged. The sheet's
// content holds it as `form`.
class SpFilterSheetForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the filter sheet")
    // null (both), "own" or "offer".
    Q_PROPERTY(QVariant kind READ kind WRITE setKind NOTIFY changed)
    // null (both), true or false.
    Q_PROPERTY(QVariant inStock READ inStock WRITE setInStock NOTIFY changed)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
    Q_PROPERTY(bool optionsLoaded READ optionsLoaded CONSTANT)
public:
    SpFilterSheetForm(SpProductsFilter current, std::optional<SpFormOptions> options, QObject *parent = nullptr);

    QVariant kind() const;
    void setKind(const QVariant &kind);
    QVariant inStock() const;
    void setInStock(const QVariant &inStock);
    QString categoryName() const { return m_filter.categoryName.value_or(QString()); }
    bool optionsLoaded() const { return m_options.has_value(); }

    // Opens the category picker (one category, the current one checked) over the
    // window of `context`; a picked category replaces the current one. Does nothing
    // while the options are not loaded or a picker is open.
    Q_INVOKABLE void pickCategory(QQuickItem *context);
    Q_INVOKABLE void clearCategory();

    // "اعمال": the current filter with the sheet's four values.
    SpProductsFilter applied() const { return m_filter; }
    // "حذف فیلترها": the query alone.
    SpProductsFilter cleared() const;
    // The picker's answer taken in: its first id and that category's name.
    void takePicked(const std::optional<QList<qint64>> &picked);
    bool picking() const { return m_picking; }

signals:
    void changed();

private:
    QCoro::Task<void> runPicker(QQuickItem *context);

    SpProductsFilter m_filter;
    std::optional<SpFormOptions> m_options;
    bool m_picking = false;
};

QCoro::Task<std::optional<SpProductsFilter>> showProductsFilterSheet(QQuickItem *context, SpProductsFilter current,
                                                                     std::optional<SpFormOptions> options);
QCoro::Task<bool> confirmBulkDelete(QQuickItem *context, qint64 count);
QCoro::Task<std::optional<SpBulkPriceInput>> showBulkPriceSheet(QQuickItem *context, qint64 count);
QCoro::Task<std::optional<SpBulkStockInput>> showBulkStockSheet(QQuickItem *context, qint64 count,
                                                                std::optional<qint64> defaultWarehouseId,
                                                                QList<SpWarehouse> warehouses);
// Without error lines a success toast with the summary (done once it shows); else the
// sheet "نتیجهٔ عملیات گروهی" with the summary and one warning per line, done when it
// closes.
QCoro::Task<void> showBulkResult(QQuickItem *context, SpBulkResult result);

// QML's access. The filter sheet takes the editor options the session holds when
// they are loaded (else its category field does nothing); the stock sheet awaits them
// for the warehouses (none when they fail to load).
class SpBulkSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // filter: {query, kind, category, categoryName, inStock}; resolves with the new
    // filter in that form, or undefined.
    Q_INVOKABLE QJSValue showFilter(QQuickItem *context, const QVariant &filter);
    // Resolves with true or false.
    Q_INVOKABLE QJSValue confirmDelete(QQuickItem *context, int count);
    // Resolves with {mode, direction, value, rounding} or undefined.
    Q_INVOKABLE QJSValue showBulkPrice(QQuickItem *context, int count);
    // Resolves with {mode, quantity, warehouseId} or undefined.
    Q_INVOKABLE QJSValue showBulkStock(QQuickItem *context, int count);
    // result: {count, message, errors: [text]}; resolves (without a value) when done.
    Q_INVOKABLE QJSValue showResult(QQuickItem *context, const QVariant &result);

    // The sheets' checks, for their contents: {input} when valid, else {warning}.
    Q_INVOKABLE QVariantMap checkPrice(const QString &mode, const QString &direction, const QString &percentText,
                                       const QVariant &amount, int rounding) const;
    Q_INVOKABLE QVariantMap checkStock(const QString &mode, const QVariant &quantity, const QVariant &warehouseId) const;
    Q_INVOKABLE QString formatNumber(double value) const;
};
