/*
 * Holds one product form for the editor's screens: load() fetches options and product, the step
 * getters hand them out as maps, setters and pickers change the form, and save() sends it. A
 * change to the form passes through edited(), which schedules a local draft and emits changed();
 * restoring a draft and the status written by save() are the exceptions. m_baseline keeps the
 * request body as loaded, and updates are cut down against it. Network calls and pickers are
 * coroutines, so after each wait they check that the editor still exists before touching its
 * members. m_loadGeneration, m_picking and m_saving keep overlapping runs apart.
 */
#include "features/seller/products/editor/product_editor_view.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/debouncer.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/link_opener.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/editor/product_editor_rules.h"
#include "features/seller/products/editor/product_editor_texts.h"
#include "features/seller/products/models/sp_save.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/products/widgets/save_outcome.h"
#include "features/seller/products/widgets/sp_pickers.h"

#include <QUrl>
#include <algorithm>

namespace {
// A missing number becomes a null QVariant, which QML sees as null and not as 0. Numbers go out as
// double, the number type of JavaScript, exact for whole values up to 2^53.
QVariant editorNumber(const std::optional<qint64> &value)
{
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}

QString editorText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

QVariantMap editorStepRef(EditorStep step)
{
    return {{QStringLiteral("name"), stepName(step)}, {QStringLiteral("label"), stepLabel(step)}};
}

} // namespace

ProductEditorView::ProductEditorView(QObject *parent) : ScopeElement(parent) {}

// A pending run means edits that are not in the store yet. A successful save cancels that run, so
// closing the editor afterwards does not bring the cleared draft back.
ProductEditorView::~ProductEditorView()
{
    // The last changes are written before the editor goes.
    if (m_debouncer && m_debouncer->isActive()) {
        // Cancelled first, as persist() does the work of that run right here.
        m_debouncer->cancel();
        persist();
    }
    if (m_debouncer)
        m_debouncer->dispose();
}

void ProductEditorView::attached(Scope &scope)
{
    // The store has to exist before the load starts, since load() looks for a stored draft at its
    // end. An id set while the element was not ready was only kept; this load picks it up.
    m_drafts = std::make_unique<ProductDraftStore>(ProductDraftStore::forSession(scope));
    m_debouncer = std::make_unique<Debouncer>(std::chrono::milliseconds(draftDelayMs), clockProvider(scope));
    startLoad();
}

void ProductEditorView::setProductId(int id)
{
    // Setting the same id again does not reload, so it cannot throw away edits; retry() is the way
    // to load again.
    if (id == m_productId)
        return;
    m_productId = id;
    emit productIdChanged();
    emit changed();
    if (isReady())
        startLoad();
}

void ProductEditorView::setPage(QQuickItem *page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

// ------------------------------------------------------------------ derived values

std::optional<qint64> ProductEditorView::formId() const
{
    return m_form ? m_form->id : std::nullopt;
}

// The id the screen was opened with, none for 0 or below. Drafts are keyed by it, while formId()
// is the id inside the loaded form.
std::optional<qint64> ProductEditorView::screenId() const
{
    return m_productId > 0 ? std::optional<qint64>(m_productId) : std::nullopt;
}

// Worked out on each call because the form itself decides the list; an edit can add or remove a
// step. Empty until both form and options are there.
QList<EditorStep> ProductEditorView::currentSteps() const
{
    if (!m_form || !m_options)
        return {};
    return stepsFor(*m_options, *m_form);
}

QString ProductEditorView::status() const
{
    // load() clears m_error when it starts and fills it only on failure, so an empty error means
    // that the first load is still under way.
    if (m_loading || !m_form || !m_options)
        return m_error.isEmpty() ? QStringLiteral("loading") : QStringLiteral("error");
    if (m_form->isOffer)
        return QStringLiteral("offer");
    return QStringLiteral("ready");
}

QString ProductEditorView::title() const
{
    return m_productId > 0 ? EditorTexts::editProduct() : EditorTexts::newProduct();
}

QString ProductEditorView::subtitle() const
{
    if (!m_form || !m_form->id)
        return QString();
    const QString label = editorText(m_form->statusLabel);
    return label.isEmpty() ? m_form->name : label;
}

QString ProductEditorView::siteUrl() const
{
    return m_form ? editorText(m_form->url).trimmed() : QString();
}

QString ProductEditorView::rejectionReason() const
{
    return m_form ? editorText(m_form->rejectionReason).trimmed() : QString();
}

// 0 stands for no offer or no master product, and openOffer() does nothing on it.
int ProductEditorView::offerMasterId() const
{
    return m_form && m_form->isOffer && m_form->masterId ? int(*m_form->masterId) : 0;
}

QVariantList ProductEditorView::steps() const
{
    QVariantList out;
    int number = 0;
    // Numbers count from 1 within the current list, so they close up when a step drops out.
    for (EditorStep step : currentSteps())
        out.append(QVariantMap{{QStringLiteral("name"), stepName(step)},
                               {QStringLiteral("label"), stepLabel(step)},
                               {QStringLiteral("number"), Persian::toPersianDigits(QString::number(++number))},
                               {QStringLiteral("hasErrors"), m_errors.stepHas(step)}});
    return out;
}

int ProductEditorView::currentIndex() const
{
    // -1 when the list is empty or does not hold the step.
    return int(currentSteps().indexOf(m_step));
}

QVariantMap ProductEditorView::previousStep() const
{
    const QList<EditorStep> list = currentSteps();
    const int i = int(list.indexOf(m_step));
    // An empty map tells the screen that there is no step before this one; the same holds at the
    // end of the list in nextStep().
    return i > 0 ? editorStepRef(list.at(i - 1)) : QVariantMap();
}

QVariantMap ProductEditorView::nextStep() const
{
    const QList<EditorStep> list = currentSteps();
    const int i = int(list.indexOf(m_step));
    // The test for i >= 0 matters: for a step outside the list i is -1, and i + 1 would offer the
    // first step as the next one.
    return i >= 0 && i + 1 < list.size() ? editorStepRef(list.at(i + 1)) : QVariantMap();
}

QString ProductEditorView::draftText() const
{
    // savedAt is local time and is converted to UTC before the relative text is made.
    return m_offer ? EditorTexts::draftFrom(JalaliFormat::relative(m_offer->savedAt.toUTC())) : QString();
}

QString ProductEditorView::secondaryLabel() const
{
    // The leading colons are needed: inside the class the name finds this method, which takes no
    // form, and not the free function.
    return m_form ? ::secondaryLabel(*m_form) : QString();
}

QString ProductEditorView::primaryLabel() const
{
    if (!m_form || !m_options)
        return QString();
    // The same inputs as in savePrimary(), so that the label shown and the status asked for come
    // from one decision. Change both together.
    const QString baselineStatus = m_baseline.contains("status") ? Json::textOf(m_baseline["status"]) : QString();
    return primaryAction(*m_options, *m_form, baselineStatus).label;
}

bool ProductEditorView::draftWritePending() const
{
    return m_debouncer && m_debouncer->isActive();
}

QVariantMap ProductEditorView::mainStep() const
{
    if (!m_form || !m_options)
        return {};
    const SpProductForm &f = *m_form;
    const SpFormOptions &o = *m_options;
    QVariantList highlights;
    QVariantList highlightErrors;
    for (int i = 0; i < f.highlights.size(); ++i) {
        highlights.append(f.highlights.at(i));
        // Errors of single lines are keyed by index, such as "highlights.0" for the first. One
        // entry is added per line, empty when it has no error, so both lists keep the same length
        // and order.
        highlightErrors.append(editorText(m_errors.of(QStringLiteral("highlights.") + QString::number(i))));
    }
    const QVariantMap errors{
        {QStringLiteral("name"), editorText(m_errors.of(QStringLiteral("name")))},
        {QStringLiteral("nameEn"), editorText(m_errors.of(QStringLiteral("name_en")))},
        {QStringLiteral("category"), editorText(m_errors.of(QStringLiteral("category_id")))},
        {QStringLiteral("extraCategories"), editorText(m_errors.under(QStringLiteral("category_ids")))},
        {QStringLiteral("brand"), editorText(m_errors.of(QStringLiteral("brand_id")))},
        {QStringLiteral("tags"), editorText(m_errors.under(QStringLiteral("tag_ids")))},
        {QStringLiteral("summary"), editorText(m_errors.of(QStringLiteral("summary")))},
        {QStringLiteral("highlights"), editorText(m_errors.of(QStringLiteral("highlights")))},
        {QStringLiteral("highlightLines"), highlightErrors},
        {QStringLiteral("description"), editorText(m_errors.of(QStringLiteral("description_html")))},
    };
    // Text made only of blanks gives an empty preview and is not converted.
    const bool hasText = !f.descriptionText.trimmed().isEmpty();
    return {{QStringLiteral("name"), f.name},
            {QStringLiteral("nameEn"), f.nameEn},
            {QStringLiteral("categoryPath"), f.categoryId ? o.categoryPath(*f.categoryId) : QString()},
            {QStringLiteral("extraCategories"), extraCategoriesText(f, o)},
            {QStringLiteral("brand"), brandText(f, o)},
            {QStringLiteral("tags"), tagsText(f, o)},
            {QStringLiteral("tagsEnabled"), !o.tags.isEmpty()},
            {QStringLiteral("summary"), f.summary},
            {QStringLiteral("highlights"), highlights},
            {QStringLiteral("canAddHighlight"), f.highlights.size() < highlightsMax},
            {QStringLiteral("descriptionAsText"), f.descriptionAsText},
            {QStringLiteral("descriptionText"), f.descriptionText},
            {QStringLiteral("descriptionHtml"), f.descriptionHtml},
            {QStringLiteral("hasHtml"), !f.descriptionHtml.trimmed().isEmpty()},
            {QStringLiteral("previewHtml"), hasText ? plainTextToHtml(f.descriptionText) : QString()},
            {QStringLiteral("errors"), errors}};
}

QVariantMap ProductEditorView::pricingStep() const
{
    if (!m_form || !m_options)
        return {};
    const SpProductForm &f = *m_form;
    // True once a row has an id, that is, when at least one variant is already stored; the variant
    // note needs this besides a saved, variable product.
    bool savedVariant = false;
    for (const SpVariantRow &row : f.variants)
        savedVariant = savedVariant || row.id.has_value();
    // The screen has one stock field, but a stock change sends "stock" and "stock_base" together.
    // An error on the second is shown there when the first has none.
    auto stockError = m_errors.of(QStringLiteral("stock"));
    if (!stockError)
        stockError = m_errors.of(QStringLiteral("stock_base"));
    const QVariantMap errors{
        {QStringLiteral("type"), editorText(m_errors.of(QStringLiteral("type")))},
        {QStringLiteral("sku"), editorText(m_errors.of(QStringLiteral("sku")))},
        {QStringLiteral("barcode"), editorText(m_errors.of(QStringLiteral("barcode")))},
        {QStringLiteral("price"), editorText(m_errors.of(QStringLiteral("price_toman")))},
        {QStringLiteral("comparePrice"), editorText(m_errors.of(QStringLiteral("compare_price_toman")))},
        {QStringLiteral("cost"), editorText(m_errors.of(QStringLiteral("cost_toman")))},
        {QStringLiteral("stock"), editorText(stockError)},
    };
    return {{QStringLiteral("type"), f.type},
            {QStringLiteral("sku"), f.sku},
            {QStringLiteral("barcode"), f.barcode},
            {QStringLiteral("price"), editorNumber(f.priceToman)},
            {QStringLiteral("comparePrice"), editorNumber(f.comparePriceToman)},
            {QStringLiteral("cost"), editorNumber(f.costToman)},
            {QStringLiteral("stock"), editorNumber(f.stock)},
            {QStringLiteral("isDigital"), f.isDigital},
            {QStringLiteral("stockHelp"), stockHelpText(f, *m_options)},
            {QStringLiteral("variantNote"), f.id.has_value() && f.isVariable() && savedVariant},
            {QStringLiteral("variableOffered"), true},
            {QStringLiteral("errors"), errors}};
}

QVariantMap ProductEditorView::shippingStep() const
{
    if (!m_form || !m_options)
        return {};
    const SpProductForm &f = *m_form;
    // Errors are looked up under the request's key names, while the maps handed to the screen use
    // the screen's own names; a renamed field has to be followed on both sides.
    const auto err = [this](const char *key) { return editorText(m_errors.of(QString::fromLatin1(key))); };
    const QVariantMap errors{
        {QStringLiteral("weight"), err("weight")},
        {QStringLiteral("length"), err("length")},
        {QStringLiteral("width"), err("width")},
        {QStringLiteral("height"), err("height")},
        {QStringLiteral("minQty"), err("min_qty")},
        {QStringLiteral("maxQty"), err("max_qty")},
        {QStringLiteral("preparationDays"), err("preparation_days")},
        {QStringLiteral("warranty"), err("warranty")},
        {QStringLiteral("country"), err("country_of_origin")},
        {QStringLiteral("gtin"), err("gtin")},
    };
    return {{QStringLiteral("weight"), editorNumber(f.weight)},
            {QStringLiteral("length"), editorNumber(f.length)},
            {QStringLiteral("width"), editorNumber(f.width)},
            {QStringLiteral("height"), editorNumber(f.height)},
            {QStringLiteral("minQty"), editorNumber(f.minQty)},
            {QStringLiteral("maxQty"), editorNumber(f.maxQty)},
            {QStringLiteral("preparationDays"), editorNumber(f.preparationDays)},
            {QStringLiteral("warranty"), f.warranty},
            {QStringLiteral("country"), f.countryOfOrigin},
            {QStringLiteral("gtin"), f.gtin},
            {QStringLiteral("isDigital"), f.isDigital},
            {QStringLiteral("preparationHelp"), preparationHelpText(*m_options)},
            {QStringLiteral("warranties"), suggestionEntries(m_options->warranties)},
            {QStringLiteral("countries"), suggestionEntries(m_options->countries)},
            {QStringLiteral("errors"), errors}};
}

QVariantMap ProductEditorView::seoStep() const
{
    if (!m_form || !m_options)
        return {};
    const SpProductForm &f = *m_form;
    const auto err = [this](const char *key) { return editorText(m_errors.of(QString::fromLatin1(key))); };
    QVariantList statuses;
    // The same list that setStatus() accepts from, so an offered status can be chosen. None is
    // checked when the form's status is not among them.
    for (const SpStatusOption &o : seoStatusOptions(*m_options, f))
        statuses.append(QVariantMap{{QStringLiteral("key"), o.key},
                                    {QStringLiteral("label"), o.label},
                                    {QStringLiteral("checked"), o.key == f.status}});
    const QVariantMap errors{
        {QStringLiteral("slug"), err("slug")},
        {QStringLiteral("metaTitle"), err("meta_title")},
        {QStringLiteral("metaDescription"), err("meta_description")},
        {QStringLiteral("status"), err("status")},
        {QStringLiteral("allowReviews"), err("allow_reviews")},
    };
    return {{QStringLiteral("slug"), f.slug},
            {QStringLiteral("metaTitle"), f.metaTitle},
            {QStringLiteral("metaDescription"), f.metaDescription},
            {QStringLiteral("descriptionCount"), metaDescriptionCountText(f.metaDescription)},
            {QStringLiteral("status"), f.status},
            {QStringLiteral("statuses"), statuses},
            {QStringLiteral("reviewNote"), seoReviewNoteShown(*m_options, f)},
            {QStringLiteral("allowReviews"), f.allowReviews},
            {QStringLiteral("errors"), errors}};
}

// ------------------------------------------------------------------ loading

void ProductEditorView::startLoad()
{
    runDetached(load());
}

void ProductEditorView::retry()
{
    if (isReady())
        startLoad();
}

// Loads options first, then the product or a blank form, and only at the end replaces the members,
// in one go. Until then the previous form stays as it was, and a failure leaves it untouched too.
QCoro::Task<void> ProductEditorView::load()
{
    if (!isReady())
        co_return;
    QPointer<ProductEditorView> self(this);
    // Marks this run as the newest. If product 5 loads as run 1 and the id changes to 9, run 2
    // starts; when run 1 resumes, 1 no longer equals 2 and it leaves without a trace.
    const int generation = ++m_loadGeneration;
    const std::optional<qint64> id = screenId();
    m_loading = true;
    m_error.clear();
    emit changed();
    SellerProductsRepository *repo = sellerProductsRepositoryProvider(*scope());
    std::exception_ptr failure;
    std::optional<SpFormOptions> options;
    std::optional<SpProductForm> form;
    try {
        options = co_await repo->formOptions();
        // self is tested first, as the generation is a member and must not be read once the editor
        // is gone. A run already overtaken also spares the product request.
        if (self && generation == m_loadGeneration) {
            if (id)
                form = co_await repo->product(*id);
            else
                form = blankForm(*options);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before the failure, so the error of an overtaken load is not shown over the newer
    // one. The newer run also looks after m_loading.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (failure) {
        m_error = QmlPromise::errorMap(failure);
        m_loading = false;
        emit changed();
        co_return;
    }
    // Done before the baseline is taken, so whatever it fills in belongs to the loaded state and
    // is not sent later as the seller's change. It also needs the options before they are moved
    // away.
    ensureVariantAttributes(*form, *options);
    m_options = std::move(options);
    m_form = std::move(form);
    m_baseline = m_form->toRequest();
    // Only offered, not applied: the form stays as loaded until restoreDraft() is called.
    m_offer = m_drafts ? m_drafts->load(id) : std::nullopt;
    m_loading = false;
    emit changed();
}

// ------------------------------------------------------------------ steps and errors

void ProductEditorView::goTo(const QString &name)
{
    // An unknown name changes nothing and does not scroll.
    const auto step = stepFromName(name);
    if (!step)
        return;
    m_step = *step;
    emit changed();
    emit scrollToTop();
}

void ProductEditorView::showErrors(EditorErrors errors)
{
    // Found before the errors are moved into the member, which leaves the argument without its
    // content. With no failing step in the current list the screen stays on its step.
    const auto first = errors.firstFailing(currentSteps());
    m_errors = std::move(errors);
    if (first)
        m_step = *first;
    emit changed();
    emit scrollToTop();
}

void ProductEditorView::clearErrors(const QString &prefix)
{
    // Editing a field does not remove its error, since edited() leaves m_errors alone; it takes
    // this call or a new set of errors.
    m_errors = m_errors.without(prefix);
    emit changed();
}

// ------------------------------------------------------------------ editing

void ProductEditorView::keepStepInList()
{
    // The digital step leaves the list while it is shown: the last step takes its place.
    const QList<EditorStep> list = currentSteps();
    // Before loading the list is empty, and the step is left as it is.
    if (!list.isEmpty() && !list.contains(m_step))
        m_step = EditorStep::seo;
}

void ProductEditorView::edited()
{
    // The step is put right first, so that the draft stores an index from the current list and
    // changed() finds a valid step.
    keepStepInList();
    // The offer ends with the first edit: the delayed write goes to the same key and replaces the
    // stored draft, which could then no longer be restored as offered.
    m_offer.reset();
    if (m_debouncer)
        m_debouncer->run([this] { persist(); });
    emit changed();
}

void ProductEditorView::persist()
{
    if (!m_form || !m_options || !m_drafts)
        return;
    // The index is -1 if the step is not in the list; restoring such a draft opens the first step.
    // A failed write is not reported, as the result of save() is not used here.
    const int index = int(currentSteps().indexOf(m_step));
    m_drafts->save(screenId(), m_form->toLocalJson(), index);
}

void ProductEditorView::edit(const std::function<void(SpProductForm &)> &change)
{
    if (!m_form || !change)
        return;
    // For changes that have no setter of their own. The callback works on the live form and must
    // not keep the reference, because a load or a restored draft replaces the form.
    change(*m_form);
    edited();
}

void ProductEditorView::setText(const QString &key, const QString &text)
{
    if (!m_form)
        return;
    SpProductForm &f = *m_form;
    if (key == u"name")
        f.name = text;
    else if (key == u"name_en")
        f.nameEn = text;
    else if (key == u"summary")
        f.summary = text;
    else if (key == u"description_text")
        f.descriptionText = text;
    else if (key == u"sku")
        f.sku = text;
    else if (key == u"barcode")
        f.barcode = text;
    else if (key == u"warranty")
        f.warranty = text;
    else if (key == u"country_of_origin")
        f.countryOfOrigin = text;
    else if (key == u"gtin")
        f.gtin = text;
    else if (key == u"slug")
        f.slug = text;
    else if (key == u"meta_title")
        f.metaTitle = text;
    else if (key == u"meta_description")
        f.metaDescription = text;
    else
        return;
    // Reached for known keys only; others return above without scheduling a draft. The text is not
    // compared, so setting the same value also counts as an edit.
    edited();
}

void ProductEditorView::setNumber(const QString &key, const QVariant &value)
{
    if (!m_form)
        return;
    std::optional<qint64> number;
    // An undefined, null or nullptr value clears the field, and so does a text that is no number.
    // A fraction is cut off: 12.9 is stored as 12.
    if (value.isValid() && !value.isNull() && value.metaType().id() != QMetaType::Nullptr) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            number = qint64(d);
    }
    SpProductForm &f = *m_form;
    if (key == u"price_toman")
        f.priceToman = number;
    else if (key == u"compare_price_toman")
        f.comparePriceToman = number;
    else if (key == u"cost_toman")
        f.costToman = number;
    else if (key == u"stock")
        f.stock = number;
    else if (key == u"weight")
        f.weight = number;
    else if (key == u"length")
        f.length = number;
    else if (key == u"width")
        f.width = number;
    else if (key == u"height")
        f.height = number;
    else if (key == u"min_qty")
        f.minQty = number; // none goes out as 1
    else if (key == u"max_qty")
        f.maxQty = number;
    else if (key == u"preparation_days")
        f.preparationDays = number;
    else
        return;
    edited();
}

void ProductEditorView::setType(const QString &type)
{
    // Other type names are ignored. Price and variants stay in the form, so switching back finds
    // them again.
    if (!m_form || (type != u"simple" && type != u"variable"))
        return;
    m_form->type = type;
    edited();
}

void ProductEditorView::setStatus(const QString &key)
{
    if (!m_form || !m_options)
        return;
    const QList<SpStatusOption> offered = seoStatusOptions(*m_options, *m_form);
    // Only a status from the list shown by seoStep() is taken, so the form cannot get one the
    // seller was not offered.
    if (std::none_of(offered.begin(), offered.end(), [&](const SpStatusOption &o) { return o.key == key; }))
        return;
    m_form->status = key;
    edited();
}

void ProductEditorView::setAllowReviews(bool allow)
{
    if (!m_form)
        return;
    m_form->allowReviews = allow;
    edited();
}

void ProductEditorView::setHighlight(int index, const QString &text)
{
    // Also turns away an index from a line that has been removed in the meantime.
    if (!m_form || index < 0 || index >= m_form->highlights.size())
        return;
    m_form->highlights[index] = text;
    edited();
}

void ProductEditorView::addHighlight()
{
    if (!m_form || m_form->highlights.size() >= highlightsMax)
        return;
    // Adds an empty line to be filled through setHighlight(). The limit tested above is the one
    // behind canAddHighlight in mainStep().
    m_form->highlights.append(QString());
    edited();
}

void ProductEditorView::removeHighlight(int index)
{
    if (!m_form || index < 0 || index >= m_form->highlights.size())
        return;
    m_form->highlights.removeAt(index);
    edited();
}

void ProductEditorView::editDescriptionAsText()
{
    if (!m_form)
        return;
    // Replaces any earlier plain text with a fresh conversion. The formatting is lost in the text
    // only: descriptionHtml stays, so useHtmlDescription() can go back to it.
    m_form->descriptionText = htmlToPlainText(m_form->descriptionHtml);
    m_form->descriptionAsText = true;
    edited();
}

void ProductEditorView::useHtmlDescription()
{
    // Without HTML there is nothing to go back to, and the text mode stays.
    if (!m_form || m_form->descriptionHtml.trimmed().isEmpty())
        return;
    m_form->descriptionAsText = false;
    edited();
}

void ProductEditorView::clearExtraCategories()
{
    if (!m_form)
        return;
    m_form->categoryIds.clear();
    edited();
}

void ProductEditorView::clearBrand()
{
    if (!m_form)
        return;
    m_form->brandId.reset();
    edited();
}

void ProductEditorView::clearTags()
{
    if (!m_form)
        return;
    m_form->tagIds.clear();
    edited();
}

void ProductEditorView::scanned(const QString &key, const QString &code)
{
    // Cleaned before the empty test, so a scan of blanks is dropped too. The key is limited here
    // because setText() would accept any text field.
    const QString clean = cleanCode(code);
    if (clean.isEmpty() || (key != u"sku" && key != u"barcode"))
        return;
    setText(key, clean);
}

// ------------------------------------------------------------------ pickers

void ProductEditorView::pickCategory()
{
    runDetached(pickCategoryTask());
}

void ProductEditorView::pickExtraCategories()
{
    runDetached(pickExtraCategoriesTask());
}

void ProductEditorView::pickBrand()
{
    runDetached(pickBrandTask());
}

void ProductEditorView::pickTags()
{
    runDetached(pickTagsTask());
}

// The pattern shared by the four pickers: m_picking lets only one be open, the picker gets copies
// because a reload may replace form and options meanwhile, and after the wait self is tested
// before any member is read.
QCoro::Task<void> ProductEditorView::pickCategoryTask()
{
    if (!m_form || !m_options || !m_page || m_picking)
        co_return;
    QPointer<ProductEditorView> self(this);
    m_picking = true;
    QList<qint64> checked;
    if (m_form->categoryId)
        checked.append(*m_form->categoryId);
    SpFormOptions options = *m_options;
    const auto chosen = co_await showCategoryPicker(m_page, std::move(options), std::move(checked), false, QString());
    if (!self)
        co_return;
    m_picking = false;
    // No choice, or an empty one, keeps the old category: it can be replaced here but not removed.
    if (!m_form || !chosen || chosen->isEmpty())
        co_return;
    const qint64 id = chosen->first();
    m_form->categoryId = id;
    // The main category must not also be listed as a further one. If 7 was a further category and
    // becomes the main one, it leaves the list.
    m_form->categoryIds.removeAll(id);
    edited();
}

QCoro::Task<void> ProductEditorView::pickExtraCategoriesTask()
{
    if (!m_form || !m_options || !m_page || m_picking)
        co_return;
    QPointer<ProductEditorView> self(this);
    m_picking = true;
    QList<qint64> checked = m_form->categoryIds;
    SpFormOptions options = *m_options;
    QString title = EditorTexts::categoryPickerExtraTitle();
    const auto chosen = co_await showCategoryPicker(m_page, std::move(options), std::move(checked), true,
                                                    std::move(title));
    if (!self)
        co_return;
    m_picking = false;
    // Unlike in the main category's picker, an empty list is a valid choice here and removes all
    // further categories.
    if (!m_form || !chosen)
        co_return;
    QList<qint64> ids = *chosen;
    // The other half of the rule in pickCategoryTask(): the main category is taken out if it was
    // ticked here as well.
    if (m_form->categoryId)
        ids.removeAll(*m_form->categoryId);
    m_form->categoryIds = ids;
    edited();
}

QCoro::Task<void> ProductEditorView::pickBrandTask()
{
    if (!m_form || !m_options || !m_page || m_picking)
        co_return;
    QPointer<ProductEditorView> self(this);
    m_picking = true;
    QList<SpBrand> brands = m_options->brands;
    std::optional<qint64> current = m_form->brandId;
    const auto chosen = co_await showBrandPicker(m_page, std::move(brands), current);
    if (!self)
        co_return;
    m_picking = false;
    if (!m_form || !chosen)
        co_return;
    // Id 0 stands for no brand. It is stored as a missing id, since brandText() would treat 0 as a
    // real one.
    if (chosen->id == 0)
        m_form->brandId.reset();
    else
        m_form->brandId = chosen->id;
    edited();
}

QCoro::Task<void> ProductEditorView::pickTagsTask()
{
    // With no tags in the options there is nothing to pick; mainStep() reports the same as
    // tagsEnabled.
    if (!m_form || !m_options || !m_page || m_picking || m_options->tags.isEmpty())
        co_return;
    QPointer<ProductEditorView> self(this);
    m_picking = true;
    QList<SpIdName> tags = m_options->tags;
    QList<qint64> checked = m_form->tagIds;
    const auto chosen = co_await showTagsPicker(m_page, std::move(tags), std::move(checked));
    if (!self)
        co_return;
    m_picking = false;
    if (!m_form || !chosen)
        co_return;
    m_form->tagIds = *chosen;
    edited();
}

// ------------------------------------------------------------------ drafts

void ProductEditorView::restoreDraft()
{
    if (!m_offer || !m_form || !m_options)
        return;
    // Copied, because the offer is reset below while the step is still needed.
    const LocalProductDraft draft = *m_offer;
    SpProductForm form = restoredForm(draft.form, *m_form, *m_options);
    // Taken from the restored form, which may have other steps than the loaded one, such as the
    // digital step.
    const QList<EditorStep> list = stepsFor(*m_options, form);
    // m_baseline stays as loaded, so an update sends what the draft changed. edited() is not
    // called either: the stored draft is already the same work and stays until a save or discard.
    m_form = std::move(form);
    m_offer.reset();
    m_errors = EditorErrors();
    // A draft saved on index 6 opens index 5 when only 6 steps are left, and -1 opens the first.
    m_step = list.at(clampedStepIndex(draft.step, int(list.size())));
    emit changed();
    Toast::info(m_page, EditorTexts::draftRestored());
}

void ProductEditorView::discardDraft()
{
    if (!m_offer)
        return;
    // Unlike restoring, this also removes the stored text, so the draft is not offered again on
    // the next load.
    m_offer.reset();
    emit changed();
    if (m_drafts)
        m_drafts->clear(screenId());
}

// ------------------------------------------------------------------ saving

void ProductEditorView::saveSecondary()
{
    if (m_form)
        runSave(m_form->status);
}

void ProductEditorView::savePrimary()
{
    if (!m_form || !m_options)
        return;
    // The loaded status decides here, not the one chosen since; an absent one is passed as empty
    // text and so does not count as published.
    const QString baselineStatus = m_baseline.contains("status") ? Json::textOf(m_baseline["status"]) : QString();
    runSave(primaryAction(*m_options, *m_form, baselineStatus).status);
}

void ProductEditorView::runSave(const QString &status)
{
    if (m_saving)
        return;
    runDetached(save(status));
}

// The status is taken by value because the coroutine lives on after its caller has returned; a
// reference could outlast the string.
QCoro::Task<void> ProductEditorView::save(QString status)
{
    if (!isReady() || !m_form || !m_options || m_saving)
        co_return;
    QPointer<ProductEditorView> self(this);
    QPointer<Scope> scope = this->scope();
    // The requested status is written into the form before the check, so the buttons
    // follow it even when the check fails.
    m_form->status = allowedStatus(status, allowedKeys(*m_options, *m_form), m_form->status);
    // Runs before m_saving is set, so a failed check returns with the buttons still usable.
    EditorErrors local = validateLocally(*m_form);
    if (!local.isEmpty()) {
        showErrors(std::move(local));
        Toast::warning(m_page, EditorTexts::completeMarked());
        co_return;
    }
    m_saving = true;
    emit changed();
    const std::optional<qint64> id = m_form->id;
    // The draft was written under the screen's id, so it has to be cleared under that and not
    // under the form's.
    const std::optional<qint64> draftId = screenId();
    // The draft goes with a successful save even when the editor is gone by then.
    std::optional<ProductDraftStore> drafts;
    if (m_drafts)
        drafts = *m_drafts;
    // Built before the wait, so edits made while the request runs are not part of it. An update
    // sends only the changes and the status, a new product the whole form.
    JsonValue body = id ? diffRequest(m_baseline, m_form->toRequest()) : m_form->toRequest();
    SellerProductsRepository *repo = sellerProductsRepositoryProvider(*scope);
    std::exception_ptr failure;
    std::optional<SpProductSave> saved;
    try {
        if (id)
            saved = co_await repo->update(*id, std::move(body));
        else
            saved = co_await repo->create(std::move(body));
    } catch (...) {
        // Kept for later, as C++ does not allow co_await inside a catch block and the plan limit
        // sheet below is awaited.
        failure = std::current_exception();
    }
    if (saved) {
        // The pending write has to go before the draft is cleared; otherwise it would store the
        // saved work again as a new draft.
        if (self && m_debouncer)
            m_debouncer->cancel();
        if (drafts && scope)
            drafts->clear(draftId);
        // Every product list reloads, whether the editor is still shown or not.
        if (scope)
            spProductsRevisionProvider(*scope)->bump();
        if (!self)
            co_return;
        QPointer<QQuickItem> page = m_page;
        std::optional<QString> noFallback;
        SpSaveMeta meta = saved->meta;
        // m_saving stays set while the outcome is shown, so no second save can start before the
        // editor asks to be closed.
        if (page)
            co_await showSaveOutcome(page, std::move(meta), std::move(noFallback));
        if (!self)
            co_return;
        m_saving = false;
        emit changed();
        emit closeRequested();
        co_return;
    }
    if (!self)
        co_return;
    std::exception_ptr later;
    try {
        // A plan limit gets its own sheet in place of field errors and a toast.
        if (isPlanLimitError(failure)) {
            QPointer<QQuickItem> page = m_page;
            std::exception_ptr error = failure;
            if (page)
                co_await showPlanLimitSheet(page, std::move(error));
        } else {
            const ApiException error = ApiException::wrap(failure);
            // Errors that name fields are marked in their steps and open the first failing one;
            // the toast follows in either case, except for a cancelled request.
            if (!error.fields.isEmpty())
                showErrors(EditorErrors::fromFields(error.fields));
            if (!error.isCancelled())
                Toast::error(m_page, error);
        }
    } catch (...) {
        // Held back so that m_saving is reset before it is thrown on; otherwise the editor would
        // stay locked in saving.
        later = std::current_exception();
    }
    if (!self)
        co_return;
    m_saving = false;
    emit changed();
    if (later)
        std::rethrow_exception(later);
}

// ------------------------------------------------------------------ leaving

void ProductEditorView::openSite()
{
    const QString url = siteUrl();
    // Does nothing for a product without an address, as a new one before its first save.
    if (url.isEmpty() || !isReady())
        return;
    if (LinkOpener *opener = linkOpenerProvider(*scope()))
        opener->openWeb(QUrl(url));
}

void ProductEditorView::openOffer()
{
    const int master = offerMasterId();
    // 0 means that the form is no offer or names no master product, so there is no page to go to.
    if (master <= 0 || !isReady())
        return;
    appRouterProvider(*scope())->go(SellerP4Paths::offerOf(master));
}
