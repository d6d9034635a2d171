#pragma once
// The sheet of one stock row: its quantities, codes and price, its alert threshold
// and shelf (when the member may change them) and the ways on to the adjustment, the
// price change and the movements. The sheet changes nothing itself: it closes with
// the action its caller takes next, or with none when dismissed.
//
// QML reaches it through the StockRowSheets singleton:
//
//   StockRowSheets.show(root, rowJson).then(action => { if (action && action.kind === "save") ... })
#include "features/seller/operations/models/stock_row.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

class QQuickItem;
struct AuthState;

struct StockRowAdjust {
    bool operator==(const StockRowAdjust &) const = default;
};
struct StockRowPrice {
    bool operator==(const StockRowPrice &) const = default;
};
struct StockRowMovements {
    bool operator==(const StockRowMovements &) const = default;
};
// Save the row's details: the threshold (0 for an empty field) and the shelf as typed
// (trimming and an empty shelf sent as null are the list's part).
struct StockRowSave {
    qint64 threshold = 0;
    QString bin;
    bool operator==(const StockRowSave &) const = default;
};
using StockRowAction = std::variant<StockRowAdjust, StockRowPrice, StockRowMovements, StockRowSave>;

struct StockRowSheet {
    // The largest alert threshold a row takes.
    static constexpr qint64 maxThreshold = 1000000;

    // The threshold and shelf are the member's to change: the "inventory" ability and
    // a row that is not of the central warehouse.
    static bool detailsEditable(const StockRow &row, bool canManageInventory);
    // The threshold field's error: none (empty) for an empty field or a whole number
    // up to the largest threshold, in any digits.
    static QString thresholdError(const QString &text);
    // The threshold a valid field saves: its number, 0 when empty.
    static qint64 thresholdOf(const QString &text);

    // What the sheet's content shows of the row, already written out.
    static QVariantMap properties(const StockRow &row, bool canManageInventory, bool canManageProducts);
    // The content's result ({kind: "adjust" | "price" | "movements" | "save", threshold,
    // bin}) as an action, and back; none for a dismissed sheet or an unknown kind.
    static std::optional<StockRowAction> actionOf(const QVariant &result);
    static QVariantMap actionMap(const StockRowAction &action);
};

// Opens the sheet (without a title) over the window of `context` and completes with
// the chosen action, or none when dismissed or when the context has no window.
QCoro::Task<std::optional<StockRowAction>> showStockRowSheet(QQuickItem *context, bool canManageInventory,
                                                             bool canManageProducts, StockRow row);
// The same with the member's "inventory" and "products" abilities of the session.
QCoro::Task<std::optional<StockRowAction>> showStockRowSheet(QQuickItem *context, const AuthState &session,
                                                             StockRow row);

// QML's access.
class StockRowSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The sheet's texts by name (stockHere, stockTotal, ...).
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    using QObject::QObject;
    // row: a stock row as the server sends it (an object). The abilities are those of
    // the signed-in member. Resolves with the action map of StockRowSheet::actionMap,
    // or undefined when dismissed.
    Q_INVOKABLE QJSValue show(QQuickItem *context, const QVariant &row);
    Q_INVOKABLE QString thresholdError(const QString &text) const { return StockRowSheet::thresholdError(text); }
    // A number (a threshold is far below 2^53).
    QVariantMap texts() const;
    Q_INVOKABLE double thresholdOf(const QString &text) const { return double(StockRowSheet::thresholdOf(text)); }
};
