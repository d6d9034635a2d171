/*
 * Works out what the product list's tile and the plan usage bar display. For a tile, row calls the
 * small rule functions (tone, facts, price range, stock, menu) and packs their answers into one
 * map, so the QML side reads finished values. For the bar, a plan leaves as a map through map,
 * comes back through planOf, and display then derives the ratio, colour and text from it. The
 * functions keep no state and can be called in any order; their shared rules sit in outOfStock,
 * ratio and actionName, which the others call instead of repeating the test.
 */
#include "features/seller/products/widgets/product_tile.h"

#include "core/utils/persian.h"
#include "features/seller/products/products_texts.h"
#include "features/seller/products/widgets/product_tile_texts.h"

#include <QJSValue>
#include <algorithm>

namespace {
// The plan bar's colours: reached, near the limit, and room left.
const QColor kPlanReached(0xDC, 0x26, 0x26);
const QColor kPlanNear(0xD9, 0x77, 0x06);
const QColor kPlanRoom(0x04, 0x78, 0x57);

// An absent amount becomes an invalid QVariant, which keeps it apart from a real amount of 0. A
// present one goes out as the raw rial number, without formatting.
QVariant tileAmountOrNull(const std::optional<Rial> &amount)
{
    return amount ? QVariant(amount->amount) : QVariant();
}

// Builds one chip entry in the {key, label, tone} shape. The keys must stay as they are, because
// QML looks them up by name.
QVariantMap tileChip(const QString &key, const QString &label, const QString &tone)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("tone"), tone}};
}
} // namespace

QString SpProductTile::statusTone(const SpListItem &item)
{
    // A colour on the item wins over the status, so a "rejected" item with the colour "info" gives
    // "info". An empty colour counts as absent and falls through to the status.
    if (item.statusColor && !item.statusColor->isEmpty())
        return *item.statusColor;
    const QString &status = item.row.status;
    if (status == u"published")
        return QStringLiteral("success");
    if (status == u"pending")
        return QStringLiteral("warning");
    if (status == u"rejected")
        return QStringLiteral("danger");
    return QStringLiteral("gray");
}

QStringList SpProductTile::facts(const SpListItem &item)
{
    QStringList out;
    // The digits are converted first and the result then goes through ltr, with the prefix left
    // outside. A missing or empty SKU adds nothing, so later facts move up and the list has no
    // blank entries.
    if (item.row.sku && !item.row.sku->isEmpty())
        out << ProductTileTexts::skuPrefix() + Persian::ltr(Persian::toPersianDigits(*item.row.sku));
    if (item.row.variantsCount > 1)
        out << Persian::formatNumber(item.row.variantsCount) + ProductTileTexts::variantsSuffix();
    if (item.category && !item.category->name.isEmpty())
        out << item.category->name;
    return out;
}

std::optional<QString> SpProductTile::priceRange(const SellerProductRow &row)
{
    // One price for all variants is no range: 50000 and 50000 give none, 50000 and 70000 give a
    // text. Both optionals are tested before they are dereferenced.
    if (!row.minPrice || !row.maxPrice || *row.minPrice == *row.maxPrice)
        return std::nullopt;
    // The flag passed to formatToman differs so that the currency word appears once, after the
    // highest price.
    return row.minPrice->formatToman(false) + ProductTileTexts::priceRangeJoin() + row.maxPrice->formatToman(true);
}

bool SpProductTile::outOfStock(const SpListItem &item)
{
    // All three conditions must hold. A total of 0 with inStock set is not out of stock, and
    // neither is a total of 5 with inStock unset; a negative total counts like 0.
    return !item.isDigital && item.row.totalStock <= 0 && !item.row.inStock;
}

// Uses outOfStock for its middle case, so the wording and the stockOut flag in row cannot
// disagree. With a total of 0 and inStock set, the text is the prefix and a zero.
QString SpProductTile::stockText(const SpListItem &item)
{
    if (item.isDigital)
        return ProductTileTexts::digital();
    if (outOfStock(item))
        return ProductTileTexts::outOfStock();
    return ProductTileTexts::stockPrefix() + Persian::formatNumber(item.row.totalStock);
}

QString SpProductTile::rejectionText(const SellerProductRow &row)
{
    // Looks at the reason alone, not at the status: a row that carries a reason shows it whatever
    // its status is.
    if (!row.rejectionReason || row.rejectionReason->isEmpty())
        return QString();
    return ProductTileTexts::rejectionPrefix() + *row.rejectionReason;
}

// Edit and price are present for any item; the others depend on the item's flags. The order of the
// appends is the order on screen, with removal last.
QList<SpRowAction> SpProductTile::menu(const SpListItem &item, bool mayManageStock)
{
    QList<SpRowAction> out{SpRowAction::edit};
    // An offer gets no duplicate entry even when canDuplicate is set.
    if (item.canDuplicate && !item.isOffer())
        out << SpRowAction::duplicate;
    out << SpRowAction::price;
    if (mayManageStock && !item.isDigital)
        out << SpRowAction::stock;
    if (item.url && !item.url->isEmpty())
        out << SpRowAction::view;
    if (item.canDelete)
        out << SpRowAction::remove;
    return out;
}

// Needs the item because an offer has its own wording for edit; the other labels depend on the
// action alone.
QString SpProductTile::actionLabel(SpRowAction action, const SpListItem &item)
{
    switch (action) {
    case SpRowAction::edit:
        return item.isOffer() ? ProductTileTexts::editOffer() : ProductTileTexts::edit();
    case SpRowAction::duplicate:
        return ProductTileTexts::duplicate();
    case SpRowAction::price:
        return ProductTileTexts::quickPrice();
    case SpRowAction::stock:
        return ProductTileTexts::quickStock();
    case SpRowAction::view:
        return ProductTileTexts::viewOnSite();
    case SpRowAction::remove:
        return ProductTileTexts::remove();
    }
    // Reached for a value without a case above. A new action needs a case here, in actionIcon and
    // in actionName, or its menu entry gets empty strings.
    return QString();
}

QString SpProductTile::actionIcon(SpRowAction action)
{
    switch (action) {
    case SpRowAction::edit:
        return QStringLiteral("edit");
    case SpRowAction::duplicate:
        return QStringLiteral("content_copy");
    case SpRowAction::price:
        return QStringLiteral("sell");
    case SpRowAction::stock:
        return QStringLiteral("inventory");
    case SpRowAction::view:
        return QStringLiteral("open_in_new");
    case SpRowAction::remove:
        return QStringLiteral("delete");
    }
    return QString();
}

// These strings are the menu entries' "value" in row and are turned back by actionOf, so they must
// stay distinct. Note that remove is called "delete".
QString SpProductTile::actionName(SpRowAction action)
{
    switch (action) {
    case SpRowAction::edit:
        return QStringLiteral("edit");
    case SpRowAction::duplicate:
        return QStringLiteral("duplicate");
    case SpRowAction::price:
        return QStringLiteral("price");
    case SpRowAction::stock:
        return QStringLiteral("stock");
    case SpRowAction::view:
        return QStringLiteral("view");
    case SpRowAction::remove:
        return QStringLiteral("delete");
    }
    return QString();
}

std::optional<SpRowAction> SpProductTile::actionOf(const QString &name)
{
    // Searches by actionName instead of holding a second table of strings, so both directions
    // agree. The list is written out by hand: an action left out of it can be named but not read
    // back.
    for (SpRowAction action : {SpRowAction::edit, SpRowAction::duplicate, SpRowAction::price, SpRowAction::stock,
                               SpRowAction::view, SpRowAction::remove})
        if (actionName(action) == name)
            return action;
    return std::nullopt;
}

QVariantMap SpProductTile::row(const SpListItem &item)
{
    const SellerProductRow &r = item.row;
    // The status chip comes first and is present for any item; the offer and digital chips follow
    // when they apply, so an item has one to three chips.
    QVariantList chips{tileChip(QStringLiteral("status"), r.statusLabel, statusTone(item))};
    if (item.isOffer())
        chips << tileChip(QStringLiteral("offer"), ProductTileTexts::offer(), QStringLiteral("info"));
    if (item.isDigital)
        chips << tileChip(QStringLiteral("digital"), ProductTileTexts::digital(), QStringLiteral("accent"));
    // The value is the stable name for actionOf, while the label and icon are for display.
    QVariantList entries;
    for (SpRowAction action : menu(item, true))
        entries << QVariantMap{{QStringLiteral("value"), actionName(action)},
                               {QStringLiteral("label"), actionLabel(action, item)},
                               {QStringLiteral("icon"), actionIcon(action)}};
    // Sent as an empty string when there is no range; price and comparePrice are in the map either
    // way.
    const std::optional<QString> range = priceRange(r);
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("image"), r.image ? QVariant::fromValue(*r.image) : QVariant()},
            {QStringLiteral("isOffer"), item.isOffer()},
            {QStringLiteral("isDigital"), item.isDigital},
            {QStringLiteral("url"), item.url.value_or(QString())},
            {QStringLiteral("masterId"), item.masterId ? QVariant(*item.masterId) : QVariant()},
            {QStringLiteral("canEdit"), item.canEdit},
            {QStringLiteral("canEditOffer"), item.canEditOffer},
            {QStringLiteral("statusLabel"), r.statusLabel},
            {QStringLiteral("statusTone"), statusTone(item)},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("facts"), facts(item)},
            {QStringLiteral("priceRange"), range.value_or(QString())},
            {QStringLiteral("price"), r.price.amount},
            {QStringLiteral("comparePrice"), tileAmountOrNull(r.comparePrice)},
            {QStringLiteral("stockText"), stockText(item)},
            {QStringLiteral("stockOut"), outOfStock(item)},
            {QStringLiteral("rejection"), rejectionText(r)},
            {QStringLiteral("menu"), entries}};
}

// The same id that row puts under "id", as text. It depends on nothing else, so a row keeps its
// key when its price, stock or status changes.
QString SpProductTile::key(const SpListItem &item)
{
    return QString::number(item.row.id);
}

// ------------------------------------------------------------------ plan usage

bool SpPlanUsage::shown(const std::optional<SpPlan> &plan)
{
    return plan && plan->limit.has_value();
}

double SpPlanUsage::ratio(const SpPlan &plan)
{
    // Rules out a missing limit and a division by zero or by a negative number.
    if (!plan.limit || *plan.limit < 1)
        return 0;
    // The casts matter: 45 / 50 in whole numbers would be 0, here it is 0.9. The clamp turns 60 of
    // 50 into 1 and a negative use into 0.
    return std::clamp(double(plan.used) / double(*plan.limit), 0.0, 1.0);
}

QColor SpPlanUsage::color(const SpPlan &plan)
{
    // The reached flag is taken from the plan and not worked out from the numbers, so it decides
    // before the ratio does. Unreached, 39 of 50 (0.78) is green and 40 of 50 (0.8) is amber.
    if (plan.reached)
        return kPlanReached;
    return ratio(plan) >= 0.8 ? kPlanNear : kPlanRoom;
}

QString SpPlanUsage::text(const SpPlan &plan)
{
    const QString used = Persian::formatNumber(plan.used);
    const QString limit = Persian::formatNumber(plan.limit.value_or(0));
    return plan.reached ? ProductTileTexts::planReached(used, limit) : ProductsTexts::planUsage(used, limit);
}

bool SpPlanUsage::showsUpgrade(const SpPlan &plan)
{
    // The same 0.8 as in color; change both together, or the button and the amber bar start at
    // different points.
    return ratio(plan) >= 0.8;
}

QVariantMap SpPlanUsage::map(const SpPlan &plan)
{
    // An absent limit goes out as an invalid QVariant, which planOf reads as absent again, so a
    // plan without a limit survives the round trip.
    return {{QStringLiteral("limit"), plan.limit ? QVariant(*plan.limit) : QVariant()},
            {QStringLiteral("used"), plan.used},
            {QStringLiteral("reached"), plan.reached}};
}

std::optional<SpPlan> SpPlanUsage::planOf(const QVariant &value)
{
    // A JavaScript object can arrive wrapped in a QJSValue. It is unwrapped first, since the type
    // test below would refuse the wrapper.
    QVariant given = value;
    if (given.typeId() == qMetaTypeId<QJSValue>())
        given = given.value<QJSValue>().toVariant();
    if (given.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = given.toMap();
    SpPlan plan;
    const QVariant limit = m.value(QStringLiteral("limit"));
    bool ok = false;
    const qint64 limitNumber = limit.toLongLong(&ok);
    // Zero is kept as a limit, whereas a null, missing or unreadable one leaves the field empty.
    // Testing the number alone would mix these cases up.
    if (limit.isValid() && !limit.isNull() && ok)
        plan.limit = limitNumber;
    // Missing keys read as 0 and false here, so a map without them still gives a plan.
    plan.used = m.value(QStringLiteral("used")).toLongLong();
    plan.reached = m.value(QStringLiteral("reached")).toBool();
    return plan;
}

QVariantMap SpPlanUsage::display(const SpPlan &plan)
{
    return {{QStringLiteral("ratio"), ratio(plan)},
            {QStringLiteral("color"), color(plan)},
            {QStringLiteral("text"), text(plan)},
            {QStringLiteral("reached"), plan.reached},
            {QStringLiteral("upgrade"), showsUpgrade(plan)}};
}

QVariantMap SpProductTiles::planBar(const QVariant &plan) const
{
    const std::optional<SpPlan> read = SpPlanUsage::planOf(plan);
    // The empty map has no keys, which sets "no plan" apart from a plan at 0 %.
    return read ? SpPlanUsage::display(*read) : QVariantMap();
}

QString SpProductTiles::more() const
{
    return ProductTileTexts::more();
}

QString SpProductTiles::upgrade() const
{
    return ProductTileTexts::upgrade();
}
