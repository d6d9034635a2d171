/*
 * Runs the quick price and stock edits: choose a variant, show a sheet, save through a repository,
 * show a toast. The QML singleton starts these coroutines, and the sheet contents get their help
 * texts and checks from its const methods. What submitPrice and submitStock return is the shape
 * that priceInputOf and adjustInputOf read once the sheet answers. Typed amounts are tomans up to
 * priceInput, which turns them into rials; from there on the amounts are rials. The item that
 * opened a sheet may be gone after any wait, so it is held in a QPointer and tested again.
 */
#include "features/seller/products/widgets/quick_sheets.h"

#include "core/api/json_variant.h"
#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/widgets/quick_sheet_texts.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <cmath>
#include <limits>

namespace {
// Resource paths are resolved at run time, so a moved or renamed QML file is not noticed by the
// compiler. The variant choice uses the general options sheet.
const char kQuickPriceContent[] = "qrc:/Kelvaro/features/seller/products/widgets/QuickPriceSheetContent.qml";
const char kQuickStockContent[] = "qrc:/Kelvaro/features/seller/products/widgets/QuickStockSheetContent.qml";
const char kQuickVariantContent[] = "qrc:/Kelvaro/core/widgets/OptionsSheetContent.qml";

// Values from QML may be wrapped in a QJSValue, whose typeId is not that of the content.
// Unwrapping comes before any test for a map or a number.
QVariant quickPlainValue(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// A whole number handed over by QML (a number, or a text of digits); none otherwise.
std::optional<qint64> quickWholeOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < 0 || number != std::floor(number) || number > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

// A double matches JavaScript's number type. The nullptr variant arrives in QML as null, and
// quickWholeOf reads it back as none.
QVariant quickNumberOrNull(std::optional<qint64> value)
{
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}

// Gives null for a null item or one without an engine, so callers can pass a QPointer that has
// been cleared and test just the result.
Scope *quickScopeOf(QQuickItem *context)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    return engine ? Scope::of(engine) : nullptr;
}
} // namespace

std::optional<qint64> QuickSheets::readNumber(const QString &text)
{
    // Converts Persian digits first, then keeps nothing but 0 to 9, so "۱۲۵٬۰۰۰" reads as 125000.
    // As signs are dropped too, the result is never negative.
    const QString latin = Persian::toLatinDigits(text);
    QString digits;
    for (const QChar c : latin)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // A row of digits too long for qint64 gives none, the same as an empty text.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString QuickSheets::startText(std::optional<Rial> amount)
{
    // Zero starts as an empty field, so the user need not delete a 0 before typing.
    if (!amount || amount->toman() == 0)
        return QString();
    return QString::number(amount->toman());
}

std::optional<qint64> QuickSheets::discount(std::optional<qint64> price, std::optional<qint64> compare)
{
    // Equal prices are no discount. With a price of 0 or more, this test also makes compare at
    // least 1, so the division below has a positive divisor. For 80000 and 100000 the result is
    // 20.
    if (!price || !compare || *price >= *compare)
        return std::nullopt;
    // (c - p) * 100 / c, halves away from zero, without overflowing on long amounts.
    const long double exact = (static_cast<long double>(*compare) - *price) * 100.0L / *compare;
    return qint64(std::llround(exact));
}

QString QuickSheets::priceHelp(std::optional<qint64> price)
{
    // The typed number is in tomans and Rial holds rials, hence the factor of ten: 125000 becomes
    // Rial(1250000).
    return price ? Rial(*price * 10).formatToman() : QString();
}

QString QuickSheets::compareHelp(std::optional<qint64> price, std::optional<qint64> compare)
{
    // The discount takes the place of the amount once compare is above the price. Until then, or
    // while the price is missing, the amount itself is shown.
    if (const std::optional<qint64> off = discount(price, compare))
        return QuickSheetTexts::discount(formatPercent(double(*off)));
    return compare ? Rial(*compare * 10).formatToman() : QString();
}

QString QuickSheets::priceProblem(std::optional<qint64> price, std::optional<qint64> compare)
{
    // The price is checked first, so one problem is reported at a time. An empty text means no
    // problem; a missing compare price is allowed.
    if (!price || *price <= 0)
        return QuickSheetTexts::priceMissing();
    if (compare && *price >= *compare)
        return QuickSheetTexts::compareNotAbove();
    return QString();
}

std::optional<PriceInput> QuickSheets::priceInput(std::optional<qint64> price, std::optional<qint64> compare)
{
    // The largest toman amount that can be multiplied by ten within qint64. It is checked before
    // either multiplication, because signed overflow is undefined.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 10;
    // The order matters: an empty priceProblem proves that price has a value, and only then is it
    // dereferenced.
    if (!priceProblem(price, compare).isEmpty() || *price > largest || (compare && *compare > largest))
        return std::nullopt;
    PriceInput input{Rial(*price * 10), std::nullopt};
    if (compare)
        input.comparePrice = Rial(*compare * 10);
    return input;
}

std::optional<qint64> QuickSheets::preview(const QString &mode, qint64 current, std::optional<qint64> quantity)
{
    if (!quantity)
        return std::nullopt;
    // The sum is tested by subtraction, so the test itself cannot overflow for a quantity of 0 or
    // more. An increase past the maximum stays at the maximum.
    if (mode == u"increase")
        return current > std::numeric_limits<qint64>::max() - *quantity ? std::numeric_limits<qint64>::max()
                                                                         : current + *quantity;
    // Taking 8 from 5 gives 0, not -3. The type is spelled out because the literal 0 is an int and
    // would not match qint64.
    if (mode == u"decrease")
        return std::max<qint64>(0, current - *quantity);
    // "set", like any other mode name, makes the quantity the new stock.
    return *quantity;
}

QString QuickSheets::quantityLabel(const QString &mode)
{
    // For "set" the number typed is the stock itself, otherwise it is the amount of change.
    return mode == u"set" ? QuickSheetTexts::newStock() : QuickSheetTexts::quantity();
}

QString QuickSheets::previewText(const QString &mode, qint64 current, std::optional<qint64> quantity)
{
    const std::optional<qint64> after = preview(mode, current, quantity);
    return after ? QuickSheetTexts::stockAfter(Persian::formatNumber(*after)) : QString();
}

QString QuickSheets::stockProblem(const QString &mode, std::optional<qint64> quantity)
{
    // Zero is a real answer for "set", as it empties the stock, but it would change nothing in the
    // other two modes.
    if (!quantity || (*quantity == 0 && mode != u"set"))
        return QuickSheetTexts::quantityMissing();
    return QString();
}

QString QuickSheets::titleOf(const SellerProductRow &row, const SellerVariant &variant)
{
    return variant.label ? QuickSheetTexts::titleWithVariant(row.name, *variant.label) : row.name;
}

QString QuickSheets::variantLabel(const SellerVariant &variant)
{
    // Falls back from the label to the SKU to the id, so a variant with neither of the first two
    // can still be told apart in the list.
    if (variant.label)
        return *variant.label;
    if (variant.sku)
        return *variant.sku;
    return QuickSheetTexts::variantOf(Persian::formatNumber(variant.id));
}

QString QuickSheets::variantSubtitle(const SellerVariant &variant)
{
    // Shows the available count when it is known, else the stock.
    return QuickSheetTexts::variantSubtitle(Persian::formatNumber(variant.price.toman()),
                                            Persian::formatNumber(variant.available.value_or(variant.stock)));
}

// The amounts in the answer are already rials, so they must not be multiplied again. An answer
// that is not a map, or has no positive whole price, gives none, which callers treat as cancelled.
std::optional<PriceInput> QuickSheets::priceInputOf(const QVariant &result)
{
    const QVariant value = quickPlainValue(result);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const std::optional<qint64> price = quickWholeOf(map.value(QStringLiteral("price")));
    if (!price || *price <= 0)
        return std::nullopt;
    PriceInput input{Rial(*price), std::nullopt};
    // A null or unreadable compare price is left out and does not void the whole answer.
    if (const std::optional<qint64> compare = quickWholeOf(map.value(QStringLiteral("compare"))))
        input.comparePrice = Rial(*compare);
    return input;
}

std::optional<AdjustInput> QuickSheets::adjustInputOf(const QVariant &result)
{
    const QVariant value = quickPlainValue(result);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const QString mode = map.value(QStringLiteral("mode")).toString();
    const std::optional<qint64> quantity = quickWholeOf(map.value(QStringLiteral("quantity")));
    // Stricter than preview: an unknown mode is refused here, not taken as "set", because this
    // value goes on to the repository.
    if ((mode != u"set" && mode != u"increase" && mode != u"decrease") || !quantity)
        return std::nullopt;
    return AdjustInput{mode, *quantity, map.value(QStringLiteral("note")).toString().trimmed()};
}

// Arguments other than the item are taken by value: the coroutine suspends while the sheet is
// open, and a reference could outlive what it refers to.
QCoro::Task<std::optional<PriceInput>> showPriceSheet(QQuickItem *context, Rial price, QString title,
                                                      std::optional<Rial> comparePrice)
{
    QVariantMap settings{{QStringLiteral("title"), QuickSheetTexts::priceTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("quickPriceSheet")}};
    QVariantMap properties{{QStringLiteral("titleLine"), title},
                           {QStringLiteral("priceText"), QuickSheets::startText(price)},
                           {QStringLiteral("compareText"), QuickSheets::startText(comparePrice)}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kQuickPriceContent)),
                                                      std::move(settings), std::move(properties));
    co_return QuickSheets::priceInputOf(answer);
}

QCoro::Task<std::optional<AdjustInput>> showAdjustSheet(QQuickItem *context, qint64 stock, QString title,
                                                        bool trackStock)
{
    QVariantMap settings{{QStringLiteral("title"), QuickSheetTexts::stockTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("quickStockSheet")}};
    // The stock goes in twice: as a number, in the type that previewText takes for its current
    // value, and as a finished line of text.
    QVariantMap properties{{QStringLiteral("titleLine"), title},
                           {QStringLiteral("currentStock"), double(stock)},
                           {QStringLiteral("currentText"), QuickSheetTexts::currentStock(Persian::formatNumber(stock))},
                           {QStringLiteral("trackStock"), trackStock}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kQuickStockContent)),
                                                      std::move(settings), std::move(properties));
    co_return QuickSheets::adjustInputOf(answer);
}

// Without variants it warns and gives none; with one it returns that variant without a sheet; with
// more it asks. The row is held by value, so the index that comes back still fits the same list
// after the wait.
QCoro::Task<std::optional<SellerVariant>> pickVariant(QQuickItem *context, SellerProductRow row)
{
    if (row.variants.isEmpty()) {
        Toast::warning(context, QuickSheetTexts::noVariants());
        co_return std::nullopt;
    }
    if (row.variants.size() == 1)
        co_return row.variants.first();
    QVariantList options;
    for (qsizetype i = 0; i < row.variants.size(); ++i) {
        const SellerVariant &variant = row.variants.at(i);
        // The option's value is the position in row.variants, not the variant's id.
        options.append(QVariantMap{{QStringLiteral("value"), int(i)},
                                   {QStringLiteral("label"), QuickSheets::variantLabel(variant)},
                                   {QStringLiteral("subtitle"), QuickSheets::variantSubtitle(variant)}});
    }
    QVariantMap settings{{QStringLiteral("title"), QuickSheetTexts::pickVariant()},
                         {QStringLiteral("scrollable"), true},
                         {QStringLiteral("objectName"), QStringLiteral("quickVariantSheet")}};
    QVariantMap properties{{QStringLiteral("options"), options}};
    const QVariant answer = quickPlainValue(co_await showSheetAndWait(
        context, QUrl(QString::fromLatin1(kQuickVariantContent)), std::move(settings), std::move(properties)));
    const std::optional<qint64> index = quickWholeOf(answer);
    // quickWholeOf has already refused negatives and a missing answer, so only the upper end is
    // left to check before at().
    if (!index || *index >= row.variants.size())
        co_return std::nullopt;
    co_return row.variants.at(qsizetype(*index));
}

QCoro::Task<bool> showQuickPriceSheet(QQuickItem *context, SellerProductRow row)
{
    // The raw pointer would dangle if the item were destroyed while a sheet is open; the QPointer
    // turns null instead.
    QPointer<QQuickItem> ctx(context);
    const std::optional<SellerVariant> variant = co_await pickVariant(context, row);
    if (!variant || !ctx)
        co_return false;
    const std::optional<PriceInput> input =
        co_await showPriceSheet(ctx, variant->price, QuickSheets::titleOf(row, *variant), variant->comparePrice);
    // Looked up after the wait and from the QPointer, so an item destroyed in the meantime gives
    // no scope and nothing is saved.
    Scope *scope = quickScopeOf(ctx);
    if (!input || !scope)
        co_return false;
    co_await sellerRepositoryProvider(*scope)->updatePrice(variant->id, input->price, input->comparePrice);
    // Tested again because saving was another wait. The price is saved even if no item is left to
    // show the toast on, so the result is still true.
    if (ctx)
        Toast::success(ctx, QuickSheetTexts::priceUpdated());
    co_return true;
}

// Takes the same steps as showQuickPriceSheet. False means that nothing was sent; true means that
// the request ran, including when it came back with errors.
QCoro::Task<bool> showQuickStockSheet(QQuickItem *context, SellerProductRow row)
{
    QPointer<QQuickItem> ctx(context);
    const std::optional<SellerVariant> variant = co_await pickVariant(context, row);
    if (!variant || !ctx)
        co_return false;
    const std::optional<AdjustInput> input =
        co_await showAdjustSheet(ctx, variant->stock, QuickSheets::titleOf(row, *variant), variant->trackStock);
    Scope *scope = quickScopeOf(ctx);
    if (!input || !scope)
        co_return false;
    // The repository call works on a list of variants, so the chosen one goes in as a list of one
    // id.
    QList<qint64> variantIds;
    variantIds.append(variant->id);
    const SpBulkResult result = co_await sellerProductsRepositoryProvider(*scope)->bulkStock(
        input->mode, input->quantity, std::nullopt, std::move(variantIds));
    if (ctx) {
        // The result can carry errors although the call returned, so success is announced only
        // when there are none. The first error stands for the rest.
        if (!result.errors.isEmpty())
            Toast::error(ctx, result.errors.first());
        else
            Toast::success(ctx, QuickSheetTexts::stockUpdated());
    }
    co_return true;
}

namespace {
// Wraps the bool in a QVariant, the result type of the task given to QmlPromise. The row is moved
// on, since this coroutine does not use it again.
QCoro::Task<QVariant> quickPriceForQml(QQuickItem *context, SellerProductRow row)
{
    co_return QVariant(co_await showQuickPriceSheet(context, std::move(row)));
}
QCoro::Task<QVariant> quickStockForQml(QQuickItem *context, SellerProductRow row)
{
    co_return QVariant(co_await showQuickStockSheet(context, std::move(row)));
}
SellerProductRow quickRowOf(const QVariant &row)
{
    // Goes through JSON to reuse SellerProductRow::fromJson, so the QML object must have the keys
    // that fromJson reads.
    return SellerProductRow::fromJson(variantToJson(quickPlainValue(row)));
}
} // namespace

QJSValue SpQuickSheets::quickPrice(QQuickItem *context, const QVariant &row)
{
    // The row is converted before the task starts, so the coroutine works on its own copy and not
    // on the QML object.
    return QmlPromise::start(this, quickPriceForQml(context, quickRowOf(row)));
}

QJSValue SpQuickSheets::quickStock(QQuickItem *context, const QVariant &row)
{
    return QmlPromise::start(this, quickStockForQml(context, quickRowOf(row)));
}

QString SpQuickSheets::priceHelp(const QString &price) const
{
    return QuickSheets::priceHelp(QuickSheets::readNumber(price));
}

QString SpQuickSheets::compareHelp(const QString &price, const QString &compare) const
{
    return QuickSheets::compareHelp(QuickSheets::readNumber(price), QuickSheets::readNumber(compare));
}

// Returns either {problem} or {price, compare}, so the sheet can test for "problem" to decide
// whether to stay open.
QVariantMap SpQuickSheets::submitPrice(const QString &price, const QString &compare) const
{
    const std::optional<qint64> p = QuickSheets::readNumber(price);
    const std::optional<qint64> c = QuickSheets::readNumber(compare);
    const QString problem = QuickSheets::priceProblem(p, c);
    if (!problem.isEmpty())
        return {{QStringLiteral("problem"), problem}};
    const std::optional<PriceInput> input = QuickSheets::priceInput(p, c);
    // After priceProblem has passed, this fails only for an amount above the limit in priceInput.
    if (!input)
        return {{QStringLiteral("problem"), QuickSheetTexts::priceMissing()}};
    // Rials from here on: "125000" and "150000" give 1250000 and 1500000, which priceInputOf reads
    // unchanged.
    return {{QStringLiteral("price"), double(input->price.amount)},
            {QStringLiteral("compare"),
             input->comparePrice ? QVariant(double(input->comparePrice->amount)) : QVariant::fromValue(nullptr)}};
}

QString SpQuickSheets::previewText(const QString &mode, double current, const QString &quantity) const
{
    // QML numbers are doubles, so the current stock is turned back into a whole number here.
    return QuickSheets::previewText(mode, qint64(current), QuickSheets::readNumber(quantity));
}

QVariantMap SpQuickSheets::submitStock(const QString &mode, const QString &quantity, const QString &note) const
{
    const std::optional<qint64> q = QuickSheets::readNumber(quantity);
    const QString problem = QuickSheets::stockProblem(mode, q);
    if (!problem.isEmpty())
        return {{QStringLiteral("problem"), problem}};
    // The keys and mode names must match what adjustInputOf reads. stockProblem has already
    // ensured that the quantity has a value.
    return {{QStringLiteral("mode"), mode},
            {QStringLiteral("quantity"), quickNumberOrNull(q)},
            {QStringLiteral("note"), note.trimmed()}};
}

QVariantMap SpQuickSheets::texts() const
{
    using namespace QuickSheetTexts;
    // The fixed labels in one map. QML depends on these keys, so renaming a text function must
    // leave its key alone.
    return {{QStringLiteral("priceLabel"), priceLabel()},
            {QStringLiteral("compareLabel"), compareLabel()},
            {QStringLiteral("savePrice"), savePrice()},
            {QStringLiteral("untracked"), untracked()},
            {QStringLiteral("modeSet"), modeSet()},
            {QStringLiteral("modeIncrease"), modeIncrease()},
            {QStringLiteral("modeDecrease"), modeDecrease()},
            {QStringLiteral("note"), note()},
            {QStringLiteral("saveStock"), saveStock()}};
}
