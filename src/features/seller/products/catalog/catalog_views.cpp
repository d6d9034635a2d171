/*
 * Backs two QML screens: a search over the product catalogue and the form in which a seller offers
 * one of its products. Static rules turn models into maps of plain values, while the views hold
 * the state and run server calls, sheets and page changes as coroutines. The search pushes the
 * form's page and waits for its result; a save there pops the page with true, which makes the
 * search reload its list. A coroutine may outlive its view, so after a wait it checks a QPointer
 * to the view before touching members. The state holders exist only once attached() has run.
 */
#include "features/seller/products/catalog/catalog_views.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/products/catalog/offer_catalog_texts.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/products/widgets/save_outcome.h"
#include "features/seller/products/widgets/sp_pickers.h"

#include <QJSValue>
#include <QUrl>
#include <cmath>

namespace {
const char kOfferOptionsContent[] = "qrc:/Kelvaro/core/widgets/OptionsSheetContent.qml";
const char kOfferConfirmContent[] = "qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml";

// A value passed from QML may arrive wrapped in a QJSValue, whose type id would miss the string
// check in offerWholeOf(); unwrapping it first lets callers test the real type.
QVariant offerPlainValue(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// A whole number handed over by QML (a number, or a text of digits); none otherwise.
std::optional<qint64> offerWholeOf(const QVariant &given)
{
    const QVariant value = offerPlainValue(given);
    // QML's undefined arrives as an invalid variant and its null as a null one; both mean "no
    // value", which must stay distinct from 0.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // The whole trimmed text has to be a number: " 42 " gives 42, while "", "12a" and "3.5"
        // give none.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    // NaN and infinity convert with ok set to true, yet llround has no defined result for them.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return qint64(std::llround(d));
}

QVariant offerNumberOrNull(const std::optional<qint64> &value)
{
    // The nullptr variant reaches QML as null; an empty QVariant would arrive as undefined
    // instead.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}
} // namespace

QString SpCatalogTexts::sellers(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" فروشنده");
}

QString SpCatalogTexts::variants(qint64 count)
{
    return Persian::formatNumber(count) + QStringLiteral(" تنوع");
}

QString SpCatalogTexts::reserved(qint64 count)
{
    return QStringLiteral("رزرو: ") + Persian::formatNumber(count);
}

// ------------------------------------------------------------------ catalogue rules

QString CatalogRules::line(const std::optional<SpIdName> &brand, const std::optional<SpIdName> &category)
{
    // Empty parts are left out before joining, so no stray separator appears: "A" and "B" give "A
    // · B", "A" alone gives "A", and neither gives an empty text.
    QStringList parts;
    if (brand && !brand->name.isEmpty())
        parts << brand->name;
    if (category && !category->name.isEmpty())
        parts << category->name;
    return parts.join(QStringLiteral(" · "));
}

QVariantMap CatalogRules::row(const SpCatalogItem &item)
{
    // Absent parts become an empty text, or an invalid variant for the image, so the map has the
    // same keys for every item. The variant count is told from two upwards: 3 gives a text, 1
    // gives none.
    return {{QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("image"), item.image ? QVariant::fromValue(*item.image) : QVariant()},
            {QStringLiteral("line"), line(item.brand, item.category)},
            {QStringLiteral("price"), item.lowestPrice ? SpCatalogTexts::fromPrice(item.lowestPrice->formatToman()) : QString()},
            {QStringLiteral("sellers"), SpCatalogTexts::sellers(item.sellersCount)},
            {QStringLiteral("variants"), item.variantsCount > 1 ? SpCatalogTexts::variants(item.variantsCount) : QString()},
            {QStringLiteral("offer"), item.myOffer ? SpCatalogTexts::myOffer(item.myOffer->statusLabel) : QString()}};
}

QString CatalogRules::key(const SpCatalogItem &item)
{
    // The id alone identifies a row, so a reloaded item keeps its key when its price or name has
    // changed.
    return QString::number(item.id);
}

// ------------------------------------------------------------------ the catalogue search

CatalogView::CatalogView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

CatalogView::~CatalogView() = default;

void CatalogView::setView(QQuickItem *item)
{
    // Setting the same item again emits nothing, so a binding on the property isn't evaluated for
    // no reason.
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Fetches the holders from the scope and wires them to the view. Until then the getters answer
// with defaults, since each tests its holder first.
void CatalogView::attached(Scope &scope)
{
    m_filter = spCatalogFilterProvider(scope);
    m_list = spCatalogProvider(scope);
    m_options = spFormOptionsProvider(scope);
    connect(m_filter.get(), &StateHolderBase::stateChanged, this, &CatalogView::filterChanged);
    connect(m_options.get(), &StateHolderBase::stateChanged, this, &CatalogView::optionsChanged);
    m_model->follow<SpCatalogItem>(m_list, &CatalogRules::row, &CatalogRules::key);
    // Connections report later changes only. Bindings evaluated before this point read the
    // defaults, so both signals are sent once by hand to make them read the holders' present
    // state.
    emit filterChanged();
    emit optionsChanged();
}

QString CatalogView::query() const
{
    return m_filter ? m_filter->state().query : QString();
}

bool CatalogView::brandChosen() const
{
    return m_filter && m_filter->state().brandId.has_value();
}

QString CatalogView::brandLabel() const
{
    const std::optional<QString> name = m_filter ? m_filter->state().brandName : std::nullopt;
    // The id decides whether a brand is chosen and the name is only its text. An id held without a
    // name therefore shows the "all brands" label although the filter is on.
    return brandChosen() && name ? *name : SpCatalogTexts::allBrands();
}

bool CatalogView::categoryChosen() const
{
    return m_filter && m_filter->state().categoryId.has_value();
}

QString CatalogView::categoryLabel() const
{
    const std::optional<QString> name = m_filter ? m_filter->state().categoryName : std::nullopt;
    return categoryChosen() && name ? *name : SpCatalogTexts::allCategories();
}

bool CatalogView::offersOff() const
{
    // Answers true only when options are held and say so; while they are still unread the answer
    // is false, so "unknown" isn't shown as "switched off".
    return m_options && m_options->value() && !m_options->value()->offersEnabled;
}

void CatalogView::search(const QString &text)
{
    // Before the view is attached there is no filter, and the text is dropped rather than kept for
    // later.
    if (m_filter)
        m_filter->setQuery(text);
}

void CatalogView::clearBrand()
{
    // Id and name are cleared together, so no name is left behind without its id.
    if (m_filter)
        m_filter->setBrand(std::nullopt, std::nullopt);
}

void CatalogView::clearCategory()
{
    if (m_filter)
        m_filter->setCategory(std::nullopt, std::nullopt);
}

void CatalogView::pickBrand()
{
    if (m_view)
        runDetached(pickBrandTask());
}

void CatalogView::pickCategory()
{
    if (m_view)
        runDetached(pickCategoryTask());
}

void CatalogView::open(qint64 id)
{
    // One offer form at a time: a second click while the first opens is dropped.
    if (m_view && !m_opening)
        runDetached(openTask(id));
}

QCoro::Task<void> CatalogView::pickBrandTask()
{
    // The coroutine keeps its own reference, so the holder lives through the wait even if the view
    // and its m_options are destroyed meanwhile.
    std::shared_ptr<SpFormOptionsHolder> holder = m_options;
    if (!holder || !m_view)
        co_return;
    // Turns null when the view is destroyed. It must be the first test after a co_await, because
    // m_view and m_filter are members of that same view.
    QPointer<CatalogView> self(this);
    std::optional<SpFormOptions> options;
    try {
        options.emplace(co_await holder->options());
    } catch (...) {
        // The options could not be read: the choice does not open.
    }
    if (!self || !m_view || !options || !m_filter)
        co_return;
    QList<SpBrand> brands = options->brands;
    // An empty result means nothing was chosen and leaves the filter as it was; that is different
    // from a chosen entry with id 0.
    const std::optional<SpBrand> chosen = co_await showBrandPicker(m_view, std::move(brands), m_filter->state().brandId);
    if (!self || !m_view || !chosen || !m_filter)
        co_return;
    // The picker's "no brand" entry clears the filter.
    if (chosen->id == 0)
        m_filter->setBrand(std::nullopt, std::nullopt);
    else
        m_filter->setBrand(chosen->id, chosen->name);
}

// Follows the same path as pickBrandTask(), but the picker speaks in lists of ids while the filter
// holds a single one.
QCoro::Task<void> CatalogView::pickCategoryTask()
{
    std::shared_ptr<SpFormOptionsHolder> holder = m_options;
    if (!holder || !m_view)
        co_return;
    QPointer<CatalogView> self(this);
    std::optional<SpFormOptions> options;
    try {
        options.emplace(co_await holder->options());
    } catch (...) {
    }
    if (!self || !m_view || !options || !m_filter)
        co_return;
    QList<qint64> checked;
    if (const std::optional<qint64> current = m_filter->state().categoryId)
        checked << *current;
    // The picker is given a copy, because the options are needed again afterwards to look up the
    // chosen category's name.
    SpFormOptions given = *options;
    QString title;
    const std::optional<QList<qint64>> ids =
        co_await showCategoryPicker(m_view, std::move(given), std::move(checked), false, std::move(title));
    // No answer and an empty list both leave the filter alone; here the category is removed
    // through clearCategory() instead.
    if (!self || !m_view || !ids || ids->isEmpty() || !m_filter)
        co_return;
    const qint64 id = ids->first();
    // If the options don't know the id, the filter still gets it but without a name, and
    // categoryLabel() then falls back to "all categories".
    const std::optional<SpCategory> category = options->categoryById(id);
    m_filter->setCategory(id, category ? std::optional<QString>(category->name) : std::nullopt);
}

QCoro::Task<void> CatalogView::openTask(qint64 id)
{
    if (!scope() || !m_view || m_opening)
        co_return;
    QPointer<CatalogView> self(this);
    Router *router = appRouterProvider(*scope());
    // Set before the wait, which lasts until the pushed page gives its result, so that further
    // calls are turned away for that whole time.
    m_opening = true;
    const QVariant result = co_await router->pushForResult(SellerP4Paths::offerOf(id));
    if (!self)
        co_return;
    // Reset before the view and list are checked; returning first would leave the flag set and
    // block every later open().
    m_opening = false;
    if (!m_view || !m_list)
        co_return;
    // Only a save closes the form with true; going back gives nothing.
    if (result.typeId() == QMetaType::Bool && result.toBool())
        co_await m_list->refresh();
}

// ------------------------------------------------------------------ offer rules

QString OfferFormRules::first(const QMap<QString, QStringList> &errors, const QString &key)
{
    // QMap::value() gives an empty list for an unknown key, so a field without an entry and one
    // with an empty list both yield an empty text.
    const QStringList messages = errors.value(key);
    return messages.isEmpty() ? QString() : messages.first();
}

QString OfferFormRules::variantKey(int index, const char *name)
{
    // Builds the key under which the server reports a variant's field, by zero-based position:
    // index 2 and "stock" give "variants.2.stock".
    return QStringLiteral("variants.") + QString::number(index) + QLatin1Char('.') + QString::fromLatin1(name);
}

bool OfferFormRules::variantHasErrors(const QMap<QString, QStringList> &errors, int index)
{
    // The closing dot matters: "variants.1." doesn't match "variants.12.stock", whereas
    // "variants.1" would mark row 1 for an error of row 12.
    const QString prefix = QStringLiteral("variants.") + QString::number(index) + QLatin1Char('.');
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        if (it.key().startsWith(prefix))
            return true;
    return false;
}

QVariantMap OfferFormRules::variant(const SpOfferVariant &v, int index, const QMap<QString, QStringList> &errors)
{
    // Two server fields share the one stock input, so the message for "stock" wins and the one for
    // "stock_base" is used only without it.
    QString stockError = first(errors, variantKey(index, "stock"));
    if (stockError.isEmpty())
        stockError = first(errors, variantKey(index, "stock_base"));
    // These two fields have no message slot of their own in the map, so their first message is
    // shown for the row as a whole.
    QString rowError = first(errors, variantKey(index, "master_variant_id"));
    if (rowError.isEmpty())
        rowError = first(errors, variantKey(index, "is_active"));
    // An unset price goes out as null, not 0, so the input can be shown empty. The hasErrors flag
    // looks at any key under this index, including fields that have no message slot here, so such
    // a refused row is still marked.
    return {{QStringLiteral("label"), v.label.isEmpty() ? SpCatalogTexts::variantFallback() : v.label},
            {QStringLiteral("image"), v.image ? QVariant::fromValue(*v.image) : QVariant()},
            {QStringLiteral("sitePrice"), v.masterPrice ? SpCatalogTexts::sitePrice(v.masterPrice->formatToman()) : QString()},
            {QStringLiteral("isActive"), v.isActive},
            {QStringLiteral("price"), offerNumberOrNull(v.priceToman)},
            {QStringLiteral("comparePrice"), offerNumberOrNull(v.comparePriceToman)},
            {QStringLiteral("stock"), v.stock},
            {QStringLiteral("reservedNote"), v.reserved >= 1 ? SpCatalogTexts::reserved(v.reserved) : QString()},
            {QStringLiteral("priceError"), first(errors, variantKey(index, "price_toman"))},
            {QStringLiteral("compareError"), first(errors, variantKey(index, "compare_price_toman"))},
            {QStringLiteral("stockError"), stockError},
            {QStringLiteral("rowError"), rowError},
            {QStringLiteral("hasErrors"), variantHasErrors(errors, index)}};
}

QString OfferFormRules::warehouseName(const SpOfferForm &form)
{
    // Gives an empty text both when no warehouse is set and when the set id isn't among the form's
    // warehouses.
    for (const SpWarehouse &w : form.warehouses)
        if (form.warehouseId && w.id == *form.warehouseId)
            return w.name;
    return QString();
}

QVariantList OfferFormRules::warehouseOptions(const SpOfferForm &form)
{
    QVariantList out;
    // The id placed under "value" is what pickWarehouseTask() reads back from the sheet as a whole
    // number.
    for (const SpWarehouse &w : form.warehouses)
        out.append(QVariantMap{{QStringLiteral("value"), w.id},
                               {QStringLiteral("label"), w.name},
                               {QStringLiteral("subtitle"), w.isDefault ? SpCatalogTexts::defaultWarehouse() : QString()},
                               {QStringLiteral("icon"), QStringLiteral("warehouse")}});
    return out;
}

// ------------------------------------------------------------------ the offer form

OfferFormView::OfferFormView(QObject *parent) : ScopeElement(parent) {}

OfferFormView::~OfferFormView() = default;

void OfferFormView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Only stores the id and starts no load. load() reads it when it runs, so it must be set before
// the view is attached for the first request to name the right item.
void OfferFormView::setMasterId(qint64 id)
{
    if (m_masterId == id)
        return;
    m_masterId = id;
    emit masterIdChanged();
}

void OfferFormView::attached(Scope &)
{
    // The first attach starts the load; a repeated one must not, since a new answer would replace
    // the form along with the seller's edits.
    if (m_started)
        return;
    m_started = true;
    runDetached(load(std::nullopt));
}

QString OfferFormView::status() const
{
    // A held form outranks everything else: it stays "ready" while another warehouse loads and
    // after such a load fails. The other two states exist only before the first form arrives.
    if (m_form)
        return QStringLiteral("ready");
    return m_loadError.isEmpty() ? QStringLiteral("loading") : QStringLiteral("error");
}

QString OfferFormView::title() const
{
    if (!m_form)
        return SpCatalogTexts::offerTitle();
    // An existing offer in the form means editing, none means creating; saveLabel() makes the same
    // distinction.
    return m_form->offer ? SpCatalogTexts::editOfferTitle() : SpCatalogTexts::newOfferTitle();
}

QString OfferFormView::subtitle() const
{
    return m_form ? m_form->master.name : QString();
}

QString OfferFormView::saveLabel() const
{
    return m_form && m_form->offer ? SpCatalogTexts::submitEdit() : SpCatalogTexts::submitNew();
}

QVariantMap OfferFormView::form() const
{
    if (!m_form)
        return {};
    const SpOfferForm &f = *m_form;
    // The warehouse choice is shown from two warehouses upwards, as a single one leaves nothing to
    // choose. Error texts come from the last refused save and are empty otherwise.
    return {{QStringLiteral("image"), f.master.image ? QVariant::fromValue(*f.master.image) : QVariant()},
            {QStringLiteral("name"), f.master.name},
            {QStringLiteral("line"), CatalogRules::line(f.master.brand, f.master.category)},
            {QStringLiteral("offer"), f.offer ? SpCatalogTexts::yourOffer(f.offer->statusLabel) : QString()},
            {QStringLiteral("refusal"), f.refusal.value_or(QString())},
            {QStringLiteral("requiresApproval"), f.requiresApproval},
            {QStringLiteral("isActive"), f.isActive},
            {QStringLiteral("preparationDays"), offerNumberOrNull(f.preparationDays)},
            {QStringLiteral("warranty"), f.warranty},
            {QStringLiteral("showWarehouse"), f.warehouses.size() >= 2},
            {QStringLiteral("warehouseName"), OfferFormRules::warehouseName(f)},
            {QStringLiteral("preparationError"), OfferFormRules::first(m_errors, QStringLiteral("preparation_days"))},
            {QStringLiteral("warrantyError"), OfferFormRules::first(m_errors, QStringLiteral("warranty"))},
            {QStringLiteral("variantsError"), OfferFormRules::first(m_errors, QStringLiteral("variants"))}};
}

QVariantMap OfferFormView::variant(int index) const
{
    // load() announces the new form before the new variant count, so a row that no longer exists
    // can still be asked for; it gets an empty map.
    if (!m_form || index < 0 || index >= m_form->variants.size())
        return {};
    return OfferFormRules::variant(m_form->variants.at(index), index, m_errors);
}

void OfferFormView::republish()
{
    // Raised before the signal, so that whoever handles changed() already reads the new number.
    ++m_revision;
    emit changed();
}

void OfferFormView::touched()
{
    // Marks unsaved edits, which makes chooseWarehouse() ask before it replaces the form. A load
    // that brings a form resets it.
    m_changed = true;
    republish();
}

void OfferFormView::setActive(bool on)
{
    if (!m_form)
        return;
    m_form->isActive = on;
    touched();
}

void OfferFormView::setPreparationDays(const QVariant &days)
{
    if (!m_form)
        return;
    // A cleared or unreadable input stores "no value" instead of keeping the former number.
    m_form->preparationDays = offerWholeOf(days);
    touched();
}

void OfferFormView::setWarranty(const QString &text)
{
    if (!m_form)
        return;
    m_form->warranty = text;
    touched();
}

void OfferFormView::setVariantActive(int index, bool on)
{
    // The index comes from outside, and indexing a QList out of range is undefined, so a stale or
    // negative one is ignored.
    if (!m_form || index < 0 || index >= m_form->variants.size())
        return;
    m_form->variants[index].isActive = on;
    touched();
}

void OfferFormView::setVariantPrice(int index, const QVariant &toman)
{
    if (!m_form || index < 0 || index >= m_form->variants.size())
        return;
    m_form->variants[index].priceToman = offerWholeOf(toman);
    touched();
}

void OfferFormView::setVariantComparePrice(int index, const QVariant &toman)
{
    if (!m_form || index < 0 || index >= m_form->variants.size())
        return;
    m_form->variants[index].comparePriceToman = offerWholeOf(toman);
    touched();
}

void OfferFormView::setVariantStock(int index, const QVariant &count)
{
    if (!m_form || index < 0 || index >= m_form->variants.size())
        return;
    // Unlike the prices, the stock has no unset state: an empty or unreadable input counts as 0.
    m_form->variants[index].stock = offerWholeOf(count).value_or(0);
    touched();
}

void OfferFormView::retry()
{
    // Names no warehouse, just like the first load.
    runDetached(load(std::nullopt));
}

void OfferFormView::pickWarehouse()
{
    // m_asking covers the option sheet and the confirmation after it, so the two never overlap
    // with a second request to choose.
    if (m_form && m_view && !m_asking)
        runDetached(pickWarehouseTask());
}

void OfferFormView::save()
{
    if (canSave() && !m_saving)
        runDetached(saveTask());
}

// The warehouse the form shows or is about to show. With 3 shown and 7 loading it is 7: choosing 7
// again does nothing, while choosing 3 starts a new load that voids the one for 7.
std::optional<qint64> OfferFormView::heading() const
{
    if (m_loading && m_form)
        return m_loadingWarehouse;
    return m_form ? m_form->warehouseId : std::nullopt;
}

// Reads the form for a warehouse and replaces the held one, unsaved edits included; callers have
// to ask the seller beforehand. Loads may overlap, and only the latest one counts.
QCoro::Task<void> OfferFormView::load(std::optional<qint64> warehouseId)
{
    if (!scope())
        co_return;
    QPointer<OfferFormView> self(this);
    // Each load remembers its own number. If load 1 answers after load 2 was started, 1 differs
    // from m_loadNumber and its answer is dropped, whatever order the replies come in.
    const quint64 number = ++m_loadNumber;
    m_loading = true;
    m_loadingWarehouse = warehouseId;
    // Without a form, an old error would keep status() at "error"; clearing it shows "loading"
    // again.
    if (!m_form)
        m_loadError.clear();
    emit changed();
    std::optional<SpOfferForm> answer;
    std::exception_ptr failure;
    try {
        QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
        answer.emplace(co_await repository->offer(m_masterId, warehouseId));
    } catch (...) {
        // Kept rather than handled here, so that success and failure pass the same check below
        // before any member is touched.
        failure = std::current_exception();
    }
    // Gone, or a later load has been started: this answer is void.
    if (!self || !shown() || number != m_loadNumber)
        co_return;
    // Reached by the latest load only; an outdated one must leave these fields alone, as they
    // describe the newer load.
    m_loading = false;
    m_loadingWarehouse.reset();
    if (answer) {
        const int before = variantCount();
        m_form = std::move(answer);
        m_loadError.clear();
        m_changed = false;
        // Error keys hold row positions of the former form and could point at the wrong variants
        // in the new one.
        m_errors.clear();
        republish();
        // Sent only on a real difference, so rows aren't rebuilt when a reload brings the same
        // number of variants.
        if (variantCount() != before)
            emit variantCountChanged();
        co_return;
    }
    // There is nothing to fall back on, so the failure becomes the page's state, and status()
    // turns to "error".
    if (!m_form) {
        m_loadError = QmlPromise::errorMap(failure);
        republish();
        co_return;
    }
    // The shown form and its warehouse stay; the failure is told, with a way to try again.
    republish();
    // The action may be pressed long after this coroutine ended, hence the QPointer in the
    // capture. It asks for the same warehouse again, but not during a save, when a load would
    // replace the form being sent.
    Toast::error(m_view, ApiException::wrap(failure), [self, warehouseId] {
        if (self && self->shown() && !self->m_saving)
            runDetached(self->load(warehouseId));
    });
}

QCoro::Task<void> OfferFormView::pickWarehouseTask()
{
    if (!m_form || !m_view || m_asking)
        co_return;
    QPointer<OfferFormView> self(this);
    m_asking = true;
    QVariantMap settings{{QStringLiteral("title"), SpCatalogTexts::warehouseSheet()},
                         {QStringLiteral("scrollable"), true},
                         {QStringLiteral("objectName"), QStringLiteral("optionsSheet")}};
    // Uses heading() so that a warehouse still loading is already marked as the selected one.
    const std::optional<qint64> current = heading();
    QVariantMap properties{{QStringLiteral("options"), OfferFormRules::warehouseOptions(*m_form)},
                           {QStringLiteral("selected"), current ? QVariant(*current) : QVariant()},
                           {QStringLiteral("hasSelected"), current.has_value()}};
    const QVariant chosen = offerPlainValue(co_await showSheetAndWait(
        m_view, QUrl(QString::fromLatin1(kOfferOptionsContent)), std::move(settings), std::move(properties)));
    if (!self)
        co_return;
    // Released before chooseWarehouse(), which sets the flag again for its own confirmation sheet.
    m_asking = false;
    // A sheet closed without a usable value gives no id, and the form stays as it is.
    const std::optional<qint64> id = offerWholeOf(chosen);
    if (id)
        co_await chooseWarehouse(*id);
}

QCoro::Task<void> OfferFormView::chooseWarehouse(qint64 id)
{
    // When heading() is empty the comparison is false for every id, so a first choice goes
    // through.
    if (!m_form || !m_view || id == heading())
        co_return;
    QPointer<OfferFormView> self(this);
    // Loading replaces the form and would discard the edits, so the seller is asked first; an
    // untouched form switches at once.
    if (m_changed) {
        QVariantMap settings{{QStringLiteral("scrollable"), false},
                             {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
        QVariantMap properties{{QStringLiteral("title"), SpCatalogTexts::changeWarehouseTitle()},
                               {QStringLiteral("message"), SpCatalogTexts::changeWarehouseMessage()},
                               {QStringLiteral("confirmLabel"), SpCatalogTexts::proceed()}};
        m_asking = true;
        const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kOfferConfirmContent)),
                                                          std::move(settings), std::move(properties));
        if (!self)
            co_return;
        m_asking = false;
        // Anything but a yes, including a sheet that was simply closed, keeps the form and its
        // edits.
        if (!answer.toBool() || !shown())
            co_return;
    }
    co_await load(id);
}

QCoro::Task<void> OfferFormView::saveTask()
{
    // (The server may forbid saving the item at all.)
    if (!canSave() || m_saving || !scope() || !m_view)
        co_return;
    QPointer<OfferFormView> self(this);
    // Stays set through the request, the outcome message and the closing of the page, so a second
    // press can't send the form twice.
    m_saving = true;
    emit changed();
    std::exception_ptr failure;
    try {
        QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
        // The request is built before the wait, so edits made while it is on its way aren't part
        // of it.
        JsonValue body = m_form->toRequest();
        const SpOfferSave saved = co_await repository->saveOffer(m_masterId, std::move(body));
        if (!self || !shown())
            co_return;
        // Done right after the server took the offer and before the outcome is shown, so it isn't
        // lost if the page goes away during that message.
        spProductsRevisionProvider(*scope())->bump();
        SpSaveMeta meta = saved.meta;
        std::optional<QString> fallback = meta.created ? SpCatalogTexts::created() : SpCatalogTexts::updated();
        co_await showSaveOutcome(m_view, std::move(meta), std::move(fallback));
        if (!self || !shown())
            co_return;
        if (!m_closing && scope()) {
            // Allows one pop only, since a second would close the page beneath. If the router
            // declines, the flag is taken back so that a later save can close the page. The true
            // passed here is what CatalogView::openTask() takes as a save.
            m_closing = true;
            if (!appRouterProvider(*scope())->pop(true))
                m_closing = false;
        }
    } catch (...) {
        // C++ forbids co_await inside a catch block, and the plan limit sheet below has to be
        // awaited, so the exception is carried out of the handler.
        failure = std::current_exception();
    }
    if (!self || !shown())
        co_return;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // The refused fields replace the former messages, and form() and variant() then hand them
        // to their inputs. The toast or sheet below is shown as well.
        if (!error.fields.isEmpty()) {
            m_errors = error.fields;
            republish();
        }
        // A failure that carries a non-null "plan" also counts as a plan limit. The object and key
        // tests come first, so "plan" is read only where it exists.
        if (isPlanLimitError(error) || (error.extra.is_object() && error.extra.contains("plan") && !error.extra["plan"].is_null()))
            co_await showPlanLimitSheet(m_view, error);
        else
            Toast::error(m_view, error);
        if (!self)
            co_return;
    }
    // Success and failure both end here while the page is shown, which makes the form ready for
    // another save.
    m_saving = false;
    emit changed();
}
