/*
 * Turns products and inventory rows into the plain maps QML holds and back, runs the paged search
 * behind the picker sheet, and opens that sheet from QML or C++. A search starts once its scope is
 * attached: the typed text leads to a numbered load, whose answer fills the row model and a typed
 * list kept in the same order, so a row index means the same in both. Ticks live in the chosen
 * list, and the model's flags are derived from it. What the sheet closes with comes back through a
 * promise or an awaited answer and is unwrapped to plain values first.
 */
#include "features/seller/marketing/product_picker.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/debouncer.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/sheets.h"
#include "core/widgets/window_overlay.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/marketing/product_picker_texts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace {
const char kProductPickerSheet[] = "qrc:/Kelvaro/features/seller/marketing/ProductPickerSheet.qml";

// A JavaScript array or object can reach C++ as a QJSValue inside the QVariant, where toList() and
// toMap() would find nothing useful. Other values pass through unchanged.
QVariant pickerPlainValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QString pickerImageUrl(const std::optional<ApiImage> &image)
{
    return image ? image->thumb() : QString();
}

// The inverse of pickerImageUrl: "" stands for no picture, so a product without one still has none
// after a trip through QML.
std::optional<ApiImage> pickerImageOf(const QString &url)
{
    return url.isEmpty() ? std::nullopt : std::optional<ApiImage>(ApiImage(url));
}

std::optional<QString> pickerTextOrNone(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

// ------------------------------------------------------------------ rules

QVariantMap ProductPickerRules::productMap(const MarketingProductRef &product)
{
    return {{QStringLiteral("id"), product.id},
            {QStringLiteral("name"), product.name},
            {QStringLiteral("image"), pickerImageUrl(product.image)},
            {QStringLiteral("label"), chipLabel(product)}};
}

QVariantList ProductPickerRules::productMaps(const QList<MarketingProductRef> &products)
{
    QVariantList out;
    for (const MarketingProductRef &p : products)
        out << productMap(p);
    return out;
}

// Both the list and each entry are unwrapped, since either may still be a JavaScript value. A
// missing or unreadable id becomes 0 and is dropped with the other ids below 1: ids 5, 0, 5, 3
// give 5, 3. Only id, name and image are read back; the other fields of the ref keep their
// defaults.
QList<MarketingProductRef> ProductPickerRules::productsOf(const QVariant &value)
{
    QList<MarketingProductRef> out;
    for (const QVariant &entry : pickerPlainValue(value).toList()) {
        const QVariantMap m = pickerPlainValue(entry).toMap();
        MarketingProductRef ref;
        ref.id = m.value(QStringLiteral("id")).toLongLong();
        ref.name = m.value(QStringLiteral("name")).toString();
        ref.image = pickerImageOf(m.value(QStringLiteral("image")).toString());
        bool known = false;
        for (const MarketingProductRef &o : out)
            known = known || o.id == ref.id;
        if (ref.id > 0 && !known)
            out << ref;
    }
    return out;
}

MarketingProductRef ProductPickerRules::refOf(const SellerProductRow &row)
{
    MarketingProductRef ref;
    ref.id = row.id;
    ref.name = row.name;
    ref.image = row.image;
    ref.isOffer = false;
    ref.inStock = true;
    return ref;
}

QString ProductPickerRules::chipLabel(const MarketingProductRef &product)
{
    if (!product.name.isEmpty())
        return product.name;
    return u'#' + Persian::toPersianDigits(QString::number(product.id));
}

QString ProductPickerRules::fieldButtonLabel(qsizetype count)
{
    return count == 0 ? ProductPickerTexts::choose() : ProductPickerTexts::editCount(count);
}

QString ProductPickerRules::variantSubtitle(const InventoryRow &row)
{
    // The label and the SKU can be absent or present but empty; both cases are left out, so no
    // stray separator appears. The price is there in every case, so the line is never without a
    // part.
    QStringList parts;
    if (row.variantLabel && !row.variantLabel->isEmpty())
        parts << *row.variantLabel;
    if (row.sku && !row.sku->isEmpty())
        parts << Persian::ltr(*row.sku);
    parts << row.price.formatToman();
    // A line that starts with the code still reads right to left.
    return Persian::rtlParagraph(parts.join(QStringLiteral(" · ")));
}

QVariantMap ProductPickerRules::variantMap(const InventoryRow &row)
{
    // The row's id goes in twice: "id" is the key the row model and the chosen flags look up,
    // "variantId" is the one variantOf reads back. "price" carries the raw amount for the way
    // back, while "priceText" and "subtitle" are display text that variantOf ignores.
    return {{QStringLiteral("id"), row.id},
            {QStringLiteral("variantId"), row.id},
            {QStringLiteral("productName"), row.productName},
            {QStringLiteral("variantLabel"), row.variantLabel.value_or(QString())},
            {QStringLiteral("sku"), row.sku.value_or(QString())},
            {QStringLiteral("image"), pickerImageUrl(row.image)},
            {QStringLiteral("price"), row.price.amount},
            {QStringLiteral("priceText"), row.price.formatToman()},
            {QStringLiteral("subtitle"), variantSubtitle(row)}};
}

// Rebuilds only what variantMap wrote; any other field of the row keeps its default. Empty label,
// SKU and image texts turn back into "none".
InventoryRow ProductPickerRules::variantOf(const QVariantMap &map)
{
    InventoryRow row;
    row.id = map.value(QStringLiteral("variantId")).toLongLong();
    row.productName = map.value(QStringLiteral("productName")).toString();
    row.variantLabel = pickerTextOrNone(map.value(QStringLiteral("variantLabel")));
    row.sku = pickerTextOrNone(map.value(QStringLiteral("sku")));
    row.image = pickerImageOf(map.value(QStringLiteral("image")).toString());
    row.price = Rial(map.value(QStringLiteral("price")).toLongLong());
    return row;
}

QList<MarketingProductRef> ProductPickerRules::toggled(QList<MarketingProductRef> list, const MarketingProductRef &product)
{
    // An unchanged size after the removal means the product was not in the list, so it is added.
    // With ids 3, 5: toggling 5 gives 3, and toggling 8 gives 3, 5, 8. A product unticked and
    // ticked again therefore moves to the end.
    const qsizetype before = list.size();
    list.removeIf([&](const MarketingProductRef &p) { return p.id == product.id; });
    if (list.size() == before)
        list << product;
    return list;
}

// ------------------------------------------------------------------ rows

int ProductPickerRows::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ProductPickerRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    if (role == DataRole)
        return m_rows.at(index.row());
    if (role == ChosenRole)
        return m_chosen.at(index.row());
    return QVariant();
}

QHash<int, QByteArray> ProductPickerRows::roleNames() const
{
    return {{DataRole, "modelData"}, {ChosenRole, "chosen"}};
}

void ProductPickerRows::replace(QList<QVariantMap> rows, QList<bool> chosen)
{
    // The rows and their flags are parallel lists, read by the same index, so both change inside
    // one reset and must have the same length.
    beginResetModel();
    m_rows = std::move(rows);
    m_chosen = std::move(chosen);
    endResetModel();
}

void ProductPickerRows::append(QList<QVariantMap> rows, QList<bool> chosen)
{
    // Without this an empty page would announce a range whose last row lies before its first,
    // which Qt does not allow. With 20 rows held and 10 new ones the range is 20 to 29.
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows += rows;
    m_chosen += chosen;
    endInsertRows();
}

void ProductPickerRows::mark(qint64 id, bool chosen)
{
    // The whole list is walked, because an id can stand in more than one row when pages overlap.
    // Rows that already have the flag send no signal.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).value(QStringLiteral("id")).toLongLong() == id && m_chosen.at(i) != chosen) {
            m_chosen[i] = chosen;
            emit dataChanged(index(i), index(i), {ChosenRole});
        }
}

void ProductPickerRows::markAll(bool chosen)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_chosen.at(i) != chosen) {
            m_chosen[i] = chosen;
            emit dataChanged(index(i), index(i), {ChosenRole});
        }
}

// ------------------------------------------------------------------ the search

ProductPickerSearch::ProductPickerSearch(QObject *parent) : ScopeElement(parent), m_rows(new ProductPickerRows(this)) {}

ProductPickerSearch::~ProductPickerSearch()
{
    if (m_debouncer)
        m_debouncer->dispose();
}

void ProductPickerSearch::setMode(const QString &mode)
{
    // Any text other than "variants" means products. The mode is fixed once the first load starts,
    // because it decides which repository call is made and which typed list the rows belong to.
    const bool variants = mode == u"variants";
    if (variants == m_variants || m_started)
        return;
    m_variants = variants;
    emit modeChanged();
}

void ProductPickerSearch::setChosenBefore(const QVariant &value)
{
    if (m_started)
        return;
    m_chosenBefore = value;
    // Parsed under the mode known at this moment. If the mode turns to variants afterwards,
    // start() drops these products again.
    m_chosen = m_variants ? QList<MarketingProductRef>() : ProductPickerRules::productsOf(value);
    emit modeChanged();
    emit chosenChanged();
}

QString ProductPickerSearch::confirmLabel() const
{
    return ProductPickerTexts::confirmCount(m_chosen.size());
}

void ProductPickerSearch::attached(Scope &scope)
{
    m_debouncer = std::make_unique<Debouncer>(std::chrono::milliseconds(ProductPickerRules::searchDelayMs),
                                              clockProvider(scope));
    // The sheet hands over the mode and the products chosen before right after the
    // content is made: the first load starts once those are in.
    QMetaObject::invokeMethod(this, &ProductPickerSearch::start, Qt::QueuedConnection);
}

void ProductPickerSearch::start()
{
    if (m_started)
        return;
    // From here on the setters for the mode and the earlier choice do nothing, so the first load
    // and later ones work with the same settings.
    m_started = true;
    if (m_variants && !m_chosen.isEmpty()) {
        m_chosen.clear();
        emit chosenChanged();
    }
    // Loading is already true from construction, so the initial load need not raise it or signal a
    // change.
    startLoad(1, true);
}

void ProductPickerSearch::setQuery(const QString &text)
{
    // Stored before the debouncer check: text that arrives before the scope is attached is still
    // used by the first load.
    m_query = text;
    if (!m_debouncer)
        return;
    // The delayed call may come after this object is gone, so it holds a guarded pointer instead
    // of a bare this.
    QPointer<ProductPickerSearch> self(this);
    m_debouncer->run([self] {
        if (self)
            self->startLoad(1);
    });
}

void ProductPickerSearch::searchNow(const QString &text)
{
    // If a delayed search is still waiting, it later loads page 1 with this same text, and its
    // higher load number overtakes this one.
    m_query = text;
    startLoad(1);
}

void ProductPickerSearch::nearEnd()
{
    // The page number moves on only when a load succeeds. After page 3 fails it is still 2, so the
    // next call here asks for page 3 again.
    if (m_started && m_hasMore && !m_loading && !m_loadingMore)
        startLoad(m_page + 1);
}

void ProductPickerSearch::retry()
{
    // Starts over from page 1 even when it was a later page that failed.
    startLoad(1);
}

void ProductPickerSearch::startLoad(int page, bool initial)
{
    if (scope())
        runDetached(load(page, initial));
}

QList<bool> ProductPickerSearch::chosenFlags(const QList<QVariantMap> &rows) const
{
    // Gives one flag per row, in row order, so the model's two lists stay aligned. In variants
    // mode every flag is false.
    QList<bool> out;
    for (const QVariantMap &row : rows) {
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        bool chosen = false;
        for (const MarketingProductRef &p : m_chosen)
            chosen = chosen || (!m_variants && p.id == id);
        out << chosen;
    }
    return out;
}

QCoro::Task<void> ProductPickerSearch::load(int page, bool initial)
{
    if (!scope())
        co_return;
    // Each load takes the next number and compares it after the wait. If load 4 answers once load
    // 5 has started, 4 no longer equals m_loadNumber and its answer is dropped.
    const quint64 number = ++m_loadNumber;
    if (!initial) {
        if (page == 1)
            m_loading = true;
        else
            m_loadingMore = true;
        m_error.clear();
        emit changed();
    }
    // The query and the mode are copied before the wait, so the request and the handling of its
    // answer use the same values even if the members change meanwhile.
    const QString query = m_query.trimmed();
    const bool variants = m_variants;
    QPointer<ProductPickerSearch> self(this);
    QPointer<SellerRepository> repository = sellerRepositoryProvider(*scope());
    // The failure is kept rather than handled in the catch block, so that errors and results both
    // pass the check for a closed sheet or a newer load first.
    std::exception_ptr failure;
    CountedPage<SellerProductRow> products;
    PagedList<InventoryRow> inventory;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (variants)
            inventory = co_await repository->inventory(page, query);
        else
            products = co_await repository->products(query, page);
    } catch (...) {
        failure = std::current_exception();
    }
    // A closed sheet, or a load that a newer one has overtaken, changes nothing.
    if (!self || number != m_loadNumber)
        co_return;
    // A failure leaves the rows, the page number and hasMore as they were; only the error is set.
    if (failure) {
        m_error = QmlPromise::errorMap(failure);
    } else {
        QList<QVariantMap> rows;
        if (variants) {
            for (const InventoryRow &r : inventory.items)
                rows << ProductPickerRules::variantMap(r);
            // Must grow in step with the row model: variantAt and toggle use a model row as an
            // index into these typed lists.
            m_variantRows = page == 1 ? inventory.items : m_variantRows + inventory.items;
            m_hasMore = inventory.hasMore();
        } else {
            for (const SellerProductRow &r : products.page.items)
                rows << QVariantMap{{QStringLiteral("id"), r.id},
                                    {QStringLiteral("name"), r.name},
                                    {QStringLiteral("statusLabel"), r.statusLabel},
                                    {QStringLiteral("image"), pickerImageUrl(r.image)}};
            m_productRows = page == 1 ? products.page.items : m_productRows + products.page.items;
            m_hasMore = products.page.hasMore();
        }
        // Computed after the answer has arrived, so products ticked or cleared during the wait get
        // the right flag, and before the rows are moved away.
        const QList<bool> flags = chosenFlags(rows);
        if (page == 1)
            m_rows->replace(std::move(rows), flags);
        else
            m_rows->append(std::move(rows), flags);
        m_page = page;
    }
    // Both flags are cleared whichever kind of load this was: a next-page load overtaken by a new
    // search returns early and leaves loadingMore set, and the newer load has to take it down.
    m_loading = false;
    m_loadingMore = false;
    emit changed();
}

void ProductPickerSearch::toggle(int row)
{
    if (m_variants || row < 0 || row >= m_productRows.size())
        return;
    const MarketingProductRef ref = ProductPickerRules::refOf(m_productRows.at(row));
    const qsizetype before = m_chosen.size();
    m_chosen = ProductPickerRules::toggled(m_chosen, ref);
    // A list that grew means the product was just added: from 2 to 3 chosen marks its rows true,
    // from 3 to 2 marks them false.
    m_rows->mark(ref.id, m_chosen.size() > before);
    emit chosenChanged();
}

void ProductPickerSearch::clearChosen()
{
    if (m_chosen.isEmpty())
        return;
    // Also drops products chosen before the sheet opened whose rows are not loaded; markAll only
    // touches rows the model holds.
    m_chosen.clear();
    m_rows->markAll(false);
    emit chosenChanged();
}

QVariantMap ProductPickerSearch::variantAt(int row) const
{
    if (!m_variants || row < 0 || row >= m_variantRows.size())
        return QVariantMap();
    return ProductPickerRules::variantMap(m_variantRows.at(row));
}

// ------------------------------------------------------------------ opening the sheet

const char *ProductPickers::sheetContent()
{
    return kProductPickerSheet;
}

QVariantMap ProductPickers::productSheetSettings(const QString &title)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("scrollable"), false},
            {QStringLiteral("objectName"), QStringLiteral("productPickerSheet")}};
}

QVariantMap ProductPickers::variantSheetSettings()
{
    return {{QStringLiteral("title"), ProductPickerTexts::variantTitle()},
            {QStringLiteral("scrollable"), false},
            {QStringLiteral("objectName"), QStringLiteral("variantPickerSheet")}};
}

namespace {
// Opens the sheet and returns the promise for its answer. Without a pending promise for the
// context the result is undefined, not a promise, and no sheet is opened.
QJSValue productPickerPromise(QQuickItem *context, const QVariantMap &settings, const QVariantMap &properties)
{
    const std::optional<WindowOverlay::Pending> pending = WindowOverlay::pending(context);
    if (!pending)
        return QJSValue();
    QQmlEngine *engine = qmlEngine(context);
    auto *component = new QQmlComponent(engine, QUrl(QString::fromLatin1(kProductPickerSheet)));
    QObject *sheet = component->isError() ? nullptr : Sheets::open(context, component, settings, properties);
    if (!sheet) {
        if (component->isError())
            qWarning().noquote() << "ProductPickers: cannot load the sheet (" << component->errorString() << ")";
        // No sheet owns the component here, so it is deleted by hand. The promise is resolved with
        // undefined, as for a dismissed sheet, so the caller is not left waiting.
        delete component;
        pending->resolve.call({QJSValue()});
        return pending->promise;
    }
    // The component now lives as long as the sheet made from it and is deleted with it.
    component->setParent(sheet);
    sheet->setProperty("resolve", QVariant::fromValue(pending->resolve));
    return pending->promise;
}
} // namespace

QJSValue ProductPickers::pickProducts(QQuickItem *context, const QVariant &chosen, const QString &title)
{
    // The round trip through productsOf and productMaps turns JavaScript values into plain maps,
    // drops bad or repeated ids and adds the chip label.
    const QVariantMap properties{
        {QStringLiteral("mode"), QStringLiteral("products")},
        {QStringLiteral("chosen"), ProductPickerRules::productMaps(ProductPickerRules::productsOf(chosen))}};
    return productPickerPromise(context, productSheetSettings(title), properties);
}

QJSValue ProductPickers::pickVariant(QQuickItem *context)
{
    const QVariantMap properties{{QStringLiteral("mode"), QStringLiteral("variants")}};
    return productPickerPromise(context, variantSheetSettings(), properties);
}

QCoro::Task<std::optional<QList<MarketingProductRef>>> showProductMultiSelectSheet(QQuickItem *context,
                                                                                   QList<MarketingProductRef> chosen,
                                                                                   QString title)
{
    QVariantMap properties{{QStringLiteral("mode"), QStringLiteral("products")},
                           {QStringLiteral("chosen"), ProductPickerRules::productMaps(chosen)}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kProductPickerSheet)),
                                                      ProductPickers::productSheetSettings(title), std::move(properties));
    const QVariant plain = pickerPlainValue(answer);
    // No answer means the sheet was dismissed, which differs from a confirmed empty list: that one
    // passes this check and comes back as a list without products.
    if (!plain.isValid() || plain.isNull())
        co_return std::nullopt;
    co_return ProductPickerRules::productsOf(plain);
}

QCoro::Task<std::optional<InventoryRow>> showVariantSearchSheet(QQuickItem *context)
{
    QVariantMap properties{{QStringLiteral("mode"), QStringLiteral("variants")}};
    const QVariant answer = co_await showSheetAndWait(context, QUrl(QString::fromLatin1(kProductPickerSheet)),
                                                      ProductPickers::variantSheetSettings(), std::move(properties));
    const QVariantMap row = pickerPlainValue(answer).toMap();
    // Without this check a dismissed sheet would come back as a row with id 0 and empty texts.
    if (row.isEmpty())
        co_return std::nullopt;
    co_return ProductPickerRules::variantOf(row);
}
