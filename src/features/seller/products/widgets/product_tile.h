#pragma once
// What the product list's tile and the plan usage bar show, worked out in C++ from a
// list item and a plan, so that the rules are tested on their own. The tile
// (SellerProductTile.qml) reads one map per item, made by SpProductTile::row; the bar
// (PlanUsageBar.qml) reads a plan as {limit, used, reached}, made by SpPlanUsage::map,
// and asks SpProductTiles.planBar for what it shows.
#include "features/seller/products/models/sp_list_item.h"
#include "features/seller/products/models/sp_save.h"
#include "features/seller/products/state/sp_products_state.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace SpProductTile {
// The tone name of the status chip (BadgeTone::toneFromName reads it): the item's
// status colour when present; else "success" for published, "warning" for pending,
// "danger" for rejected and "gray" for any other status.
QString statusTone(const SpListItem &item);
// The small muted texts after the chips, in order: "کد " and the SKU in Persian
// digits, the variant count with " تنوع" from two variants on, the category's name.
QStringList facts(const SpListItem &item);
// "lowest تا highest تومان" when both variant prices are known and differ; none when
// the tile shows the row's price and compare-at price instead.
std::optional<QString> priceRange(const SellerProductRow &row);
// The stock text: "دیجیتال" for a digital item, "ناموجود" when the total stock is 0
// or less and the row is not in stock, else "موجودی " and the total stock.
QString stockText(const SpListItem &item);
// The stock text is the out-of-stock one (red); otherwise it is green.
bool outOfStock(const SpListItem &item);
// "دلیل رد: " and the reason; empty without a reason.
QString rejectionText(const SellerProductRow &row);

// The row menu's entries, in order, each only when it applies.
QList<SpRowAction> menu(const SpListItem &item, bool mayManageStock);
QString actionLabel(SpRowAction action, const SpListItem &item);
QString actionIcon(SpRowAction action);
// "edit", "duplicate", "price", "stock", "view", "delete"; and back (none for anything else).
QString actionName(SpRowAction action);
std::optional<SpRowAction> actionOf(const QString &name);

// The tile's map: {id, name, image, isOffer, isDigital, url, masterId, canEdit,
// canEditOffer, statusLabel, statusTone, chips: [{key, label, tone}], facts: [text],
// priceRange, price, comparePrice, stockText, stockOut, rejection,
// menu: [{value, label, icon}]}. Amounts are rials; the menu holds the quick stock
// entry whenever the item allows it, and the tile drops it for a member who may not
// change stock.
QVariantMap row(const SpListItem &item);
// The identity of a row in the list model.
QString key(const SpListItem &item);
} // namespace SpProductTile

namespace SpPlanUsage {
// The screen shows the bar for a plan that has a limit.
bool shown(const std::optional<SpPlan> &plan);
// used / limit, at most 1, for a limit of at least 1; else 0.
double ratio(const SpPlan &plan);
// Red when reached; else amber from 80 % on; else green.
QColor color(const SpPlan &plan);
// "used از limit محصول و پیشنهاد", or "سقف پلن پر شده است (used از limit)" when
// reached; a missing limit shows as 0.
QString text(const SpPlan &plan);
// The upgrade button shows from 80 % on, reached or not.
bool showsUpgrade(const SpPlan &plan);

// {limit: number or null, used, reached}, and back (none unless a map).
QVariantMap map(const SpPlan &plan);
std::optional<SpPlan> planOf(const QVariant &value);
// What the bar shows: {ratio, color, text, reached, upgrade}.
QVariantMap display(const SpPlan &plan);
} // namespace SpPlanUsage

// QML's access: SpProductTiles.planBar(plan), and the texts the tile names.
class SpProductTiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString upgrade READ upgrade CONSTANT)
public:
    using QObject::QObject;
    // plan: {limit, used, reached}; an empty map for anything else.
    Q_INVOKABLE QVariantMap planBar(const QVariant &plan) const;
    QString more() const;
    QString upgrade() const;
};
