/*
 * Opens the seller's bulk-action sheets as coroutines and converts between the loose values QML
 * holds and typed structs. A call from QML enters through SpBulkSheets, which wraps a coroutine in
 * a promise; that coroutine opens a sheet, waits for its answer and has SpBulkRules read it back.
 * The checkPrice and checkStock rules validate typed input and return either the struct or a
 * warning text. The filter sheet differs: its edits collect in a SpFilterSheetForm, and its answer
 * only says whether to apply or clear them.
 */
#include "features/seller/products/widgets/bulk_sheets.h"

#include "core/async/qml_promise.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "core/widgets/widget_texts.h"
#include "features/seller/products/widgets/bulk_sheet_texts.h"
#include "features/seller/products/widgets/sp_pickers.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <cmath>
#include <memory>

namespace {
// Folder of this feature's own sheet contents. The delete confirmation uses a shared content from
// core/widgets and so spells out its own URL.
const char kBulkSheetsBase[] = "qrc:/Kelvaro/features/seller/products/widgets/";

QUrl bulkSheetUrl(const char *file)
{
    return QUrl(QString::fromLatin1(kBulkSheetsBase) + QString::fromLatin1(file));
}

// A value from JavaScript may arrive wrapped in a QJSValue. Unwrapping it first lets the readers
// below treat it like a plain variant, including null and undefined.
QVariant bulkPlain(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// Undefined becomes an invalid variant and null a valid one that is null, so both tests are
// needed.
bool bulkIsNone(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Reads any whole number, not only ids: amounts and quantities pass through here too. It goes
// through double because JavaScript numbers are doubles, which hold whole numbers exactly up to
// 2^53. A fraction is cut off, so 12.9 gives 12, and text that is not a number gives none.
std::optional<qint64> bulkIdOrNone(const QVariant &value)
{
    const QVariant v = bulkPlain(value);
    if (bulkIsNone(v))
        return std::nullopt;
    bool ok = false;
    const qint64 id = qint64(v.toDouble(&ok));
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Empty text counts as none, so an empty kind or message never appears as a set value.
std::optional<QString> bulkTextOrNone(const QVariant &value)
{
    const QVariant v = bulkPlain(value);
    if (bulkIsNone(v) || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> bulkBoolOrNone(const QVariant &value)
{
    const QVariant v = bulkPlain(value);
    // Only null and undefined mean none. False must stay a value, because it asks for products out
    // of stock.
    if (bulkIsNone(v))
        return std::nullopt;
    return v.toBool();
}

QVariant bulkNoneOr(const std::optional<QString> &value)
{
    // A null pointer variant reaches QML as null, whereas an empty QVariant would be undefined.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

// The editor options the session holds, when loaded.
std::optional<SpFormOptions> bulkLoadedOptions(QQuickItem *context)
{
    Scope *scope = context ? Scope::of(qmlEngine(context)) : nullptr;
    if (!scope)
        return std::nullopt;
    // Takes what is already in the state and does not wait for a load, so the filter sheet opens
    // at once even without options. The stock sheet awaits them instead.
    return spFormOptionsProvider(*scope)->state().value();
}
} // namespace

// ------------------------------------------------------------------ rules

QString SpBulkRules::cleanPercent(const QString &typed)
{
    QString text = Persian::toLatinDigits(typed);
    text.replace(QChar(0x066B), QLatin1Char('.'));
    return text.trimmed();
}

// Returns the struct to send or the warning to show, never both. The mode decides which input
// counts: percentText for "percent", amount for the others; the unused one is not looked at.
std::variant<SpBulkPriceInput, QString> SpBulkRules::checkPrice(const QString &mode, const QString &direction,
                                                                const QString &percentText,
                                                                std::optional<qint64> amount, qint64 rounding)
{
    SpBulkPriceInput input;
    input.mode = mode;
    input.rounding = rounding;
    // A fixed price has no direction. Leaving it unset here is what makes priceMap omit the key.
    if (mode != u"set")
        input.direction = direction;
    if (mode == u"percent") {
        const QString cleaned = cleanPercent(percentText);
        bool ok = false;
        const double number = cleaned.toDouble(&ok);
        if (!ok || !std::isfinite(number) || !(number > 0))
            return SpBulkTexts::enterPercent();
        // Taking off 100 percent or more would leave a price of zero or less. Increases have no
        // upper limit here.
        if (direction == u"decrease" && number >= 100)
            return SpBulkTexts::decreaseBelowHundred();
        // Keeps the cleaned text rather than the parsed number, so "12.50" is passed on as "12.50"
        // without a detour through binary rounding.
        input.value = cleaned;
        return input;
    }
    // Reached by "amount" and "set" alike, so a fixed price of 0 is refused too.
    if (!amount || *amount < 1)
        return SpBulkTexts::enterAmount();
    input.value = QString::number(*amount);
    return input;
}

std::variant<SpBulkStockInput, QString> SpBulkRules::checkStock(const QString &mode, std::optional<qint64> quantity,
                                                                std::optional<qint64> warehouseId)
{
    // Zero makes sense only for "set", where it empties the stock. So "set" with 0 passes,
    // "increase" with 0 warns and "decrease" with 3 passes.
    if (!quantity || *quantity < 0 || (*quantity == 0 && mode != u"set"))
        return SpBulkTexts::enterQuantity();
    return SpBulkStockInput{mode, *quantity, warehouseId};
}

std::optional<qint64> SpBulkRules::startWarehouse(std::optional<qint64> defaultId, const QList<SpWarehouse> &warehouses)
{
    // The default is taken as it is, without checking that the list contains it.
    if (defaultId)
        return defaultId;
    if (!warehouses.isEmpty())
        return warehouses.first().id;
    return std::nullopt;
}

QString SpBulkRules::resultSummary(const SpBulkResult &result)
{
    // An empty message counts as missing. With a count of 5 and no message the summary is "انجام
    // شد (۵ مورد).".
    if (result.message && !result.message->isEmpty())
        return *result.message;
    return SpBulkTexts::done(Persian::formatNumber(result.count));
}

QVariantMap SpBulkRules::priceMap(const SpBulkPriceInput &input)
{
    // Whole numbers are stored as double to match JavaScript's number type; priceOf converts them
    // back. The value stays text, so its decimals are kept as typed.
    QVariantMap map{{QStringLiteral("mode"), input.mode},
                    {QStringLiteral("value"), input.value},
                    {QStringLiteral("rounding"), double(input.rounding)}};
    if (input.direction)
        map.insert(QStringLiteral("direction"), *input.direction);
    return map;
}

// Reads what priceMap wrote. A dismissed sheet yields no map, so the mode comes out empty and the
// result is none; the mode is therefore what tells an answer from a dismissal.
std::optional<SpBulkPriceInput> SpBulkRules::priceOf(const QVariant &value)
{
    const QVariantMap map = bulkPlain(value).toMap();
    const QString mode = map.value(QStringLiteral("mode")).toString();
    if (mode != u"percent" && mode != u"amount" && mode != u"set")
        return std::nullopt;
    SpBulkPriceInput input;
    input.mode = mode;
    // A direction sent along with "set" is dropped, which keeps the rule that this mode has none.
    if (mode != u"set")
        input.direction = bulkTextOrNone(map.value(QStringLiteral("direction")));
    input.value = map.value(QStringLiteral("value")).toString();
    // A missing rounding reads as 0. The limits of checkPrice are not applied again here.
    input.rounding = qint64(map.value(QStringLiteral("rounding")).toDouble());
    return input;
}

QVariantMap SpBulkRules::stockMap(const SpBulkStockInput &input)
{
    QVariantMap map{{QStringLiteral("mode"), input.mode}, {QStringLiteral("quantity"), double(input.quantity)}};
    // Without a warehouse the key is left out rather than set to null; stockOf reads either form
    // as none.
    if (input.warehouseId)
        map.insert(QStringLiteral("warehouseId"), double(*input.warehouseId));
    return map;
}

std::optional<SpBulkStockInput> SpBulkRules::stockOf(const QVariant &value)
{
    const QVariantMap map = bulkPlain(value).toMap();
    const QString mode = map.value(QStringLiteral("mode")).toString();
    // As in priceOf, an unknown or missing mode means there is no answer.
    if (mode != u"set" && mode != u"increase" && mode != u"decrease")
        return std::nullopt;
    return SpBulkStockInput{mode, qint64(map.value(QStringLiteral("quantity")).toDouble()),
                            bulkIdOrNone(map.value(QStringLiteral("warehouseId")))};
}

QVariantMap SpBulkRules::filterMap(const SpProductsFilter &filter)
{
    // Unlike the price and stock maps, this one always holds all five keys, with null for an unset
    // filter, so QML can read any of them without testing for presence.
    return {{QStringLiteral("query"), filter.query},
            {QStringLiteral("kind"), bulkNoneOr(filter.kind)},
            {QStringLiteral("category"), filter.category ? QVariant(double(*filter.category)) : QVariant::fromValue(nullptr)},
            {QStringLiteral("categoryName"), bulkNoneOr(filter.categoryName)},
            {QStringLiteral("inStock"), filter.inStock ? QVariant(*filter.inStock) : QVariant::fromValue(nullptr)}};
}

// The way back from filterMap. Missing keys, null and undefined all become unset, so a value that
// is no map gives an empty filter. The query loses its outer spaces.
SpProductsFilter SpBulkRules::filterOf(const QVariant &value)
{
    const QVariantMap map = bulkPlain(value).toMap();
    SpProductsFilter filter;
    filter.query = map.value(QStringLiteral("query")).toString().trimmed();
    filter.kind = bulkTextOrNone(map.value(QStringLiteral("kind")));
    filter.category = bulkIdOrNone(map.value(QStringLiteral("category")));
    filter.categoryName = bulkTextOrNone(map.value(QStringLiteral("categoryName")));
    filter.inStock = bulkBoolOrNone(map.value(QStringLiteral("inStock")));
    return filter;
}

// ------------------------------------------------------------------ the filter sheet's form

SpFilterSheetForm::SpFilterSheetForm(SpProductsFilter current, std::optional<SpFormOptions> options, QObject *parent)
    : QObject(parent), m_filter(std::move(current)), m_options(std::move(options))
{
}

QVariant SpFilterSheetForm::kind() const
{
    return bulkNoneOr(m_filter.kind);
}

void SpFilterSheetForm::setKind(const QVariant &kind)
{
    // Anything other than "own" or "offer" falls back to none, which shows both kinds.
    std::optional<QString> next = bulkTextOrNone(kind);
    if (next && *next != u"own" && *next != u"offer")
        next.reset();
    // The signal is emitted only on a real change, so a binding that writes the same value back
    // does not loop. The three editable properties share this one signal.
    if (next == m_filter.kind)
        return;
    m_filter.kind = next;
    emit changed();
}

QVariant SpFilterSheetForm::inStock() const
{
    return m_filter.inStock ? QVariant(*m_filter.inStock) : QVariant::fromValue(nullptr);
}

void SpFilterSheetForm::setInStock(const QVariant &inStock)
{
    const std::optional<bool> next = bulkBoolOrNone(inStock);
    if (next == m_filter.inStock)
        return;
    m_filter.inStock = next;
    emit changed();
}

void SpFilterSheetForm::clearCategory()
{
    // Tests both fields because a filter can hold an id without a name, for instance after
    // takePicked finds no matching category. They are cleared together so that no name outlives
    // its id.
    if (!m_filter.category && !m_filter.categoryName)
        return;
    m_filter.category.reset();
    m_filter.categoryName.reset();
    emit changed();
}

SpProductsFilter SpFilterSheetForm::cleared() const
{
    // Starts from an empty filter and copies only the query, which this sheet does not edit.
    SpProductsFilter out;
    out.query = m_filter.query;
    return out;
}

void SpFilterSheetForm::takePicked(const std::optional<QList<qint64>> &picked)
{
    // No answer and an empty list both leave the current category as it is; removing it is the job
    // of clearCategory.
    if (!picked || picked->isEmpty())
        return;
    const qint64 id = picked->first();
    m_filter.category = id;
    // The old name goes first. If the options lack the new id, the name stays empty instead of
    // describing the previous category.
    m_filter.categoryName.reset();
    if (m_options)
        if (const std::optional<SpCategory> category = m_options->categoryById(id))
            m_filter.categoryName = category->name;
    emit changed();
}

void SpFilterSheetForm::pickCategory(QQuickItem *context)
{
    // runPicker dereferences the options, so they must be present before it starts. The m_picking
    // test keeps a second tap from opening another picker on top.
    if (!m_options || m_picking || !context)
        return;
    // The task is deliberately not awaited: a QCoro task starts at once and keeps running after
    // its handle is dropped. That is why runPicker has to guard against the form's end by itself.
    runPicker(context);
}

QCoro::Task<void> SpFilterSheetForm::runPicker(QQuickItem *context)
{
    // The filter sheet may close and release the form while the picker is still open. The pointer
    // then turns null, and the coroutine must leave before touching a member.
    QPointer<SpFilterSheetForm> self(this);
    m_picking = true;
    QList<qint64> checked;
    if (m_filter.category)
        checked << *m_filter.category;
    const std::optional<QList<qint64>> picked =
        co_await showCategoryPicker(context, *m_options, std::move(checked), false, QString());
    if (!self)
        co_return;
    // Reset before the answer is taken in, and also after a dismissal, as otherwise the picker
    // could not be opened again.
    m_picking = false;
    takePicked(picked);
}

// ------------------------------------------------------------------ entries

QCoro::Task<std::optional<SpProductsFilter>> showProductsFilterSheet(QQuickItem *context, SpProductsFilter current,
                                                                     std::optional<SpFormOptions> options)
{
    // The form lives as long as the sheet and its picker may use it.
    auto form = std::make_shared<SpFilterSheetForm>(std::move(current), std::move(options));
    // The shared pointer alone may delete the form. Explicit C++ ownership keeps the QML engine's
    // garbage collector from deleting it as well.
    QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
    QVariantMap settings{{QStringLiteral("title"), SpBulkTexts::filterTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("productsFilterSheet")}};
    QVariantMap properties{{QStringLiteral("form"), QVariant::fromValue(static_cast<QObject *>(form.get()))}};
    const QVariant answer = co_await showSheetAndWait(context, bulkSheetUrl("SpProductsFilterSheetContent.qml"),
                                                      std::move(settings), std::move(properties));
    // The answer only names the button; the chosen values are in the form, kept alive by this
    // coroutine. Any other answer, such as a dismissal, gives none and the edits are discarded
    // with the form.
    const QString chosen = answer.toString();
    if (chosen == u"apply")
        co_return form->applied();
    if (chosen == u"clear")
        co_return form->cleared();
    co_return std::nullopt;
}

QCoro::Task<bool> confirmBulkDelete(QQuickItem *context, qint64 count)
{
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("bulkDeleteSheet")}};
    QVariantMap properties{{QStringLiteral("title"), SpBulkTexts::deleteTitle(Persian::formatNumber(count))},
                           {QStringLiteral("message"), SpBulkTexts::deleteMessage()},
                           {QStringLiteral("icon"), QStringLiteral("delete")},
                           {QStringLiteral("confirmLabel"), SpBulkTexts::deleteConfirm()},
                           {QStringLiteral("cancelLabel"), WidgetTexts::cancel()},
                           {QStringLiteral("destructive"), true}};
    const QUrl content(QStringLiteral("qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml"));
    const QVariant answer = co_await showSheetAndWait(context, content, std::move(settings), std::move(properties));
    // Only an explicit true confirms. A dismissed sheet gives an invalid variant and so counts as
    // a refusal.
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<std::optional<SpBulkPriceInput>> showBulkPriceSheet(QQuickItem *context, qint64 count)
{
    // The count appears only in the title; the caller keeps the list of products.
    QVariantMap settings{{QStringLiteral("title"), SpBulkTexts::priceTitle(Persian::formatNumber(count))},
                         {QStringLiteral("objectName"), QStringLiteral("bulkPriceSheet")}};
    const QVariant answer = co_await showSheetAndWait(context, bulkSheetUrl("SpBulkPriceSheetContent.qml"),
                                                      std::move(settings), QVariantMap());
    co_return SpBulkRules::priceOf(answer);
}

QCoro::Task<std::optional<SpBulkStockInput>> showBulkStockSheet(QQuickItem *context, qint64 count,
                                                                std::optional<qint64> defaultWarehouseId,
                                                                QList<SpWarehouse> warehouses)
{
    QVariantList shown;
    // QML gets plain maps of id and name, with the id as a double like the other numbers passed
    // across.
    for (const SpWarehouse &w : std::as_const(warehouses))
        shown.append(QVariantMap{{QStringLiteral("id"), double(w.id)}, {QStringLiteral("name"), w.name}});
    // Preselects a warehouse; null tells the content that there is none to start with.
    const std::optional<qint64> start = SpBulkRules::startWarehouse(defaultWarehouseId, warehouses);
    QVariantMap settings{{QStringLiteral("title"), SpBulkTexts::stockTitle(Persian::formatNumber(count))},
                         {QStringLiteral("objectName"), QStringLiteral("bulkStockSheet")}};
    QVariantMap properties{{QStringLiteral("warehouses"), shown},
                           {QStringLiteral("warehouseId"), start ? QVariant(double(*start)) : QVariant::fromValue(nullptr)}};
    const QVariant answer = co_await showSheetAndWait(context, bulkSheetUrl("SpBulkStockSheetContent.qml"),
                                                      std::move(settings), std::move(properties));
    co_return SpBulkRules::stockOf(answer);
}

QCoro::Task<void> showBulkResult(QQuickItem *context, SpBulkResult result)
{
    const QString summary = SpBulkRules::resultSummary(result);
    // With no error lines a toast is enough and nothing waits for the user. One line or more opens
    // the sheet, and the coroutine then lasts until it closes.
    if (result.errors.isEmpty()) {
        Toast::success(context, summary);
        co_return;
    }
    QVariantMap settings{{QStringLiteral("title"), SpBulkTexts::resultTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("bulkResultSheet")}};
    QVariantMap properties{{QStringLiteral("summary"), summary}, {QStringLiteral("errors"), result.errors}};
    co_await showSheetAndWait(context, bulkSheetUrl("SpBulkResultSheetContent.qml"), std::move(settings),
                              std::move(properties));
}

// ------------------------------------------------------------------ QML

namespace {
// Takes the context as a QPointer, since a coroutine keeps its parameters across suspensions and
// the item could be destroyed meanwhile. An empty QVariant resolves the promise with undefined,
// which QML can test as "dismissed".
QCoro::Task<QVariant> bulkFilterForQml(QPointer<QQuickItem> context, SpProductsFilter current)
{
    std::optional<SpFormOptions> options = bulkLoadedOptions(context);
    const std::optional<SpProductsFilter> next =
        co_await showProductsFilterSheet(context, std::move(current), std::move(options));
    co_return next ? QVariant(SpBulkRules::filterMap(*next)) : QVariant();
}

QCoro::Task<QVariant> bulkDeleteForQml(QPointer<QQuickItem> context, qint64 count)
{
    // Resolves with a boolean in either case, so a dismissal is false here and not undefined.
    co_return QVariant(co_await confirmBulkDelete(context, count));
}

QCoro::Task<QVariant> bulkPriceForQml(QPointer<QQuickItem> context, qint64 count)
{
    const std::optional<SpBulkPriceInput> input = co_await showBulkPriceSheet(context, count);
    co_return input ? QVariant(SpBulkRules::priceMap(*input)) : QVariant();
}

// The only one of these coroutines that waits before opening its sheet: it first awaits the
// options to fill the warehouse list. The local holder pointer keeps that object alive during the
// wait.
QCoro::Task<QVariant> bulkStockForQml(QPointer<QQuickItem> context, qint64 count)
{
    Scope *scope = context ? Scope::of(qmlEngine(context)) : nullptr;
    std::optional<qint64> defaultId;
    QList<SpWarehouse> warehouses;
    if (scope) {
        std::shared_ptr<SpFormOptionsHolder> holder = spFormOptionsProvider(*scope);
        try {
            const SpFormOptions options = co_await holder->options();
            defaultId = options.defaultWarehouseId;
            warehouses = options.warehouses;
        } catch (...) {
            // Without the options the sheet offers no warehouse and sends none.
        }
    }
    // The item may have been destroyed while the options loaded, so it is tested again after the
    // wait. The promise then resolves with undefined and no sheet opens.
    if (!context)
        co_return QVariant();
    const std::optional<SpBulkStockInput> input = co_await showBulkStockSheet(context, count, defaultId, warehouses);
    co_return input ? QVariant(SpBulkRules::stockMap(*input)) : QVariant();
}
} // namespace

QJSValue SpBulkSheets::showFilter(QQuickItem *context, const QVariant &filter)
{
    // The filter is read into a struct before the coroutine starts, so later changes to the QML
    // object do not reach the sheet.
    return QmlPromise::start(this, bulkFilterForQml(context, SpBulkRules::filterOf(filter)));
}

QJSValue SpBulkSheets::confirmDelete(QQuickItem *context, int count)
{
    return QmlPromise::start(this, bulkDeleteForQml(context, count));
}

QJSValue SpBulkSheets::showBulkPrice(QQuickItem *context, int count)
{
    return QmlPromise::start(this, bulkPriceForQml(context, count));
}

QJSValue SpBulkSheets::showBulkStock(QQuickItem *context, int count)
{
    return QmlPromise::start(this, bulkStockForQml(context, count));
}

QJSValue SpBulkSheets::showResult(QQuickItem *context, const QVariant &result)
{
    // Builds the result field by field from a JavaScript object. A missing count becomes 0,
    // missing errors an empty list, and an empty message none, so that resultSummary falls back to
    // the counted text.
    const QVariantMap map = bulkPlain(result).toMap();
    SpBulkResult read;
    read.count = qint64(map.value(QStringLiteral("count")).toDouble());
    read.message = bulkTextOrNone(map.value(QStringLiteral("message")));
    for (const QVariant &line : map.value(QStringLiteral("errors")).toList())
        read.errors << line.toString();
    return QmlPromise::start(this, ::showBulkResult(context, std::move(read)));
}

QVariantMap SpBulkSheets::checkPrice(const QString &mode, const QString &direction, const QString &percentText,
                                     const QVariant &amount, int rounding) const
{
    // The amount may be null while its field is empty, which bulkIdOrNone turns into none. For
    // "percent", "increase", "۱۲٫۵" and rounding 1000 the result is an input map with value
    // "12.5"; an empty percentage gives a map with only a warning.
    const auto checked = SpBulkRules::checkPrice(mode, direction, percentText, bulkIdOrNone(amount), rounding);
    if (const QString *warning = std::get_if<QString>(&checked))
        return {{QStringLiteral("warning"), *warning}};
    return {{QStringLiteral("input"), SpBulkRules::priceMap(std::get<SpBulkPriceInput>(checked))}};
}

QVariantMap SpBulkSheets::checkStock(const QString &mode, const QVariant &quantity, const QVariant &warehouseId) const
{
    // Exactly one key is returned, so the content can test for "warning" and otherwise close with
    // "input". Mode "decrease" with quantity 0 gives the warning; "set" with 0 gives an input.
    const auto checked = SpBulkRules::checkStock(mode, bulkIdOrNone(quantity), bulkIdOrNone(warehouseId));
    if (const QString *warning = std::get_if<QString>(&checked))
        return {{QStringLiteral("warning"), *warning}};
    return {{QStringLiteral("input"), SpBulkRules::stockMap(std::get<SpBulkStockInput>(checked))}};
}

QString SpBulkSheets::formatNumber(double value) const
{
    // The fraction is cut off, not rounded: 1250.9 is shown as 1250 in Persian digits.
    return Persian::formatNumber(qint64(value));
}
