#include "features/seller/operations/widgets/stock_row_sheet.h"

#include "core/api/json_variant.h"
#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "features/seller/operations/operations_texts.h"
#include "features/seller/state/seller_abilities.h"
#include "features/seller/widgets/int_field.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace {
const char kStockRowSheetContent[] = "qrc:/Kelvaro/features/seller/operations/widgets/StockRowSheetContent.qml";

QString stockRowCode(const std::optional<QString> &code)
{
    return code ? Persian::toPersianDigits(*code) : QString();
}
} // namespace

bool StockRowSheet::detailsEditable(const StockRow &row, bool canManageInventory)
{
    return canManageInventory && !row.isCentral();
}

QString StockRowSheet::thresholdError(const QString &text)
{
    const IntFieldValue value = parseIntField(text);
    if (value.isEmpty() || (value.isNumber() && value.value <= maxThreshold))
        return QString();
    return OperationsTexts::stockThresholdTooLarge();
}

qint64 StockRowSheet::thresholdOf(const QString &text)
{
    return parseIntField(text).orWhenEmpty(0).value_or(0);
}

QVariantMap StockRowSheet::properties(const StockRow &row, bool canManageInventory, bool canManageProducts)
{
    QString total = Persian::formatNumber(row.variantStock);
    if (row.variantReserved >= 1)
        total += OperationsTexts::stockReserved(Persian::formatNumber(row.variantReserved));
    return {{QStringLiteral("title"), row.title()},
            {QStringLiteral("image"), row.image ? QVariant::fromValue(*row.image) : QVariant()},
            {QStringLiteral("warehouseName"), row.warehouse ? row.warehouse->name : QString()},
            {QStringLiteral("quantityText"), Persian::formatNumber(row.quantity)},
            {QStringLiteral("totalText"), total},
            {QStringLiteral("skuText"), stockRowCode(row.sku)},
            {QStringLiteral("barcodeText"), stockRowCode(row.barcode)},
            {QStringLiteral("priceText"), row.price.formatToman()},
            {QStringLiteral("central"), row.isCentral()},
            {QStringLiteral("editable"), detailsEditable(row, canManageInventory)},
            {QStringLiteral("thresholdText"), intFieldText(row.threshold)},
            {QStringLiteral("binText"), row.binLocation.value_or(QString())},
            {QStringLiteral("showAdjust"), canManageInventory && row.mayAdjust},
            {QStringLiteral("showPrice"), canManageProducts}};
}

std::optional<StockRowAction> StockRowSheet::actionOf(const QVariant &result)
{
    QVariant value = result;
    if (value.typeId() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    const QVariantMap map = value.toMap();
    const QString kind = map.value(QStringLiteral("kind")).toString();
    if (kind == u"adjust")
        return StockRowAdjust{};
    if (kind == u"price")
        return StockRowPrice{};
    if (kind == u"movements")
        return StockRowMovements{};
    if (kind == u"save")
        return StockRowSave{map.value(QStringLiteral("threshold")).toLongLong(),
                            map.value(QStringLiteral("bin")).toString()};
    return std::nullopt;
}

QVariantMap StockRowSheet::actionMap(const StockRowAction &action)
{
    if (const auto *save = std::get_if<StockRowSave>(&action))
        return {{QStringLiteral("kind"), QStringLiteral("save")},
                {QStringLiteral("threshold"), save->threshold},
                {QStringLiteral("bin"), save->bin}};
    const char *kind = std::holds_alternative<StockRowAdjust>(action) ? "adjust"
                       : std::holds_alternative<StockRowPrice>(action) ? "price"
                                                                        : "movements";
    return {{QStringLiteral("kind"), QString::fromLatin1(kind)}};
}

QCoro::Task<std::optional<StockRowAction>> showStockRowSheet(QQuickItem *context, bool canManageInventory,
                                                             bool canManageProducts, StockRow row)
{
    QVariantMap settings{{QStringLiteral("objectName"), QStringLiteral("stockRowSheet")}};
    QVariantMap properties = StockRowSheet::properties(row, canManageInventory, canManageProducts);
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kStockRowSheetContent)),
                                                      std::move(settings), std::move(properties));
    co_return StockRowSheet::actionOf(answer);
}

QCoro::Task<std::optional<StockRowAction>> showStockRowSheet(QQuickItem *context, const AuthState &session,
                                                             StockRow row)
{
    return showStockRowSheet(context, sellerAllows(session, QStringLiteral("inventory")),
                             sellerAllows(session, QStringLiteral("products")), std::move(row));
}

namespace {
QCoro::Task<QVariant> stockRowSheetForQml(QQuickItem *context, bool inventory, bool products, StockRow row)
{
    const std::optional<StockRowAction> action = co_await showStockRowSheet(context, inventory, products, std::move(row));
    co_return action ? QVariant(StockRowSheet::actionMap(*action)) : QVariant();
}
} // namespace

QJSValue StockRowSheets::show(QQuickItem *context, const QVariant &row)
{
    QVariant value = row;
    if (value.typeId() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    Scope *scope = context ? Scope::of(qmlEngine(context)) : nullptr;
    const AuthState session = scope ? authStateProvider(*scope) : AuthState();
    return QmlPromise::start(this, stockRowSheetForQml(context, sellerAllows(session, QStringLiteral("inventory")),
                                                       sellerAllows(session, QStringLiteral("products")),
                                                       StockRow::fromJson(variantToJson(value))));
}

QVariantMap StockRowSheets::texts() const
{
    using namespace OperationsTexts;
    return {{QStringLiteral("stockHere"), stockHere()},
            {QStringLiteral("stockTotal"), stockTotal()},
            {QStringLiteral("stockSku"), stockSku()},
            {QStringLiteral("stockBarcode"), stockBarcode()},
            {QStringLiteral("stockPrice"), stockPrice()},
            {QStringLiteral("stockCentralNote"), stockCentralNote()},
            {QStringLiteral("stockThreshold"), stockThreshold()},
            {QStringLiteral("stockThresholdHelp"), stockThresholdHelp()},
            {QStringLiteral("stockBin"), stockBin()},
            {QStringLiteral("stockBinHint"), stockBinHint()},
            {QStringLiteral("stockSaveDetails"), stockSaveDetails()},
            {QStringLiteral("stockAdjust"), stockAdjust()},
            {QStringLiteral("stockChangePrice"), stockChangePrice()},
            {QStringLiteral("stockMovements"), stockMovements()}};
}
