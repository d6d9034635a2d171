/*
 * Builds the variants step's values from the editor's form and options, and writes the user's
 * changes back through the editor's edit(). The seller picks attributes and their values,
 * generation asks the repository for the matching rows, and the answer is merged into the rows the
 * form already has. Rows are addressed by uid in actions but by position in error keys.
 * Generation, the attribute picker and removal wait for an answer, so they check this object and
 * the editor again before they touch the form.
 */
#include "features/seller/products/editor/steps/editor_variants_body.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/editor/product_editor_rules.h"
#include "features/seller/products/editor/steps/variant_rules.h"
#include "features/seller/products/editor/steps/variant_step_texts.h"
#include "features/seller/products/widgets/sp_pickers.h"

#include <QUrl>
#include <algorithm>

namespace {
// Gives QML a double for a number and an explicit null for none, so that an absent price is not
// mistaken for 0.
QVariant variantsBodyNumber(const std::optional<qint64> &value)
{
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}

// A number from QML: none for null, undefined or anything that is not a number.
std::optional<qint64> variantsBodyAmount(const QVariant &value)
{
    // QML's null can arrive as a nullptr value, so that type is tested by name as well as through
    // isNull().
    if (!value.isValid() || value.isNull() || value.metaType().id() == QMetaType::Nullptr)
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // The fraction is cut off, not rounded: 12.7 becomes 12. Text that does not read as a number,
    // the empty text included, gives none.
    return ok ? std::optional<qint64>(qint64(d)) : std::nullopt;
}

QString variantsBodyText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// A destructive yes/no question over the page; true only when confirmed.
QCoro::Task<bool> variantsBodyConfirm(QQuickItem *page, QString title, QString message, QString confirmLabel)
{
    // Without a page the question cannot be asked, which counts as a refusal, so nothing is
    // deleted unconfirmed.
    if (!page)
        co_return false;
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("variantConfirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("icon"), QStringLiteral("delete")},
                           {QStringLiteral("confirmLabel"), confirmLabel},
                           {QStringLiteral("destructive"), true}};
    const QUrl content(QStringLiteral("qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml"));
    const QVariant answer = co_await showSheetAndWait(page, content, std::move(settings), std::move(properties));
    // A sheet closed without an answer gives an invalid value, which also counts as no.
    co_return answer.isValid() && answer.toBool();
}

// Points into the form's own list, or is null for an unknown uid. The pointer is for use at once,
// since an edit can move or remove the row.
const SpVariantRow *variantsBodyRow(const SpProductForm &form, const QString &uid)
{
    const auto it = std::find_if(form.variants.cbegin(), form.variants.cend(),
                                 [&](const SpVariantRow &r) { return r.uid == uid; });
    return it == form.variants.cend() ? nullptr : &*it;
}
} // namespace

EditorVariantsBody::EditorVariantsBody(QObject *parent) : EditorStepBody(parent) {}

EditorVariantsBody::~EditorVariantsBody() = default;

// ------------------------------------------------------------------ shown values

QVariantList EditorVariantsBody::attributes() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return {};
    const SpProductForm &f = *m_editor->form();
    const SpFormOptions &o = *m_editor->options();
    QVariantList out;
    // The form's choices lead, not the shop's attributes, so the order is that of the form. A
    // chosen attribute that the options do not know still gets an entry, with a substitute title
    // and no values, so that it stays visible and can be removed.
    for (const auto &choice : f.variantChoices) {
        const auto attribute = o.attributeById(choice.first);
        QVariantList values;
        if (attribute) {
            for (const SpAttrValue &v : attribute->values)
                values.append(QVariantMap{{QStringLiteral("id"), double(v.id)},
                                          {QStringLiteral("label"), v.value},
                                          {QStringLiteral("selected"), choice.second.contains(v.id)},
                                          {QStringLiteral("swatch"), variantSwatch(v.colorCode)}});
        }
        // The key carries the attribute's id, not its place: attribute 12 is looked up under
        // "attribute_value_ids.12".
        const QString errorKey = QStringLiteral("attribute_value_ids.") + QString::number(choice.first);
        out.append(QVariantMap{
            {QStringLiteral("id"), double(choice.first)},
            {QStringLiteral("title"), attribute ? attribute->name : VariantStepTexts::unknownAttribute(choice.first)},
            {QStringLiteral("values"), values},
            {QStringLiteral("error"), variantsBodyText(m_editor->errors().under(errorKey))}});
    }
    return out;
}

int EditorVariantsBody::combinations() const
{
    return m_editor && m_editor->form() ? int(variantCombinations(m_editor->form()->variantChoices)) : 0;
}

QString EditorVariantsBody::generateLabel() const
{
    return VariantStepTexts::generate(combinations());
}

QString EditorVariantsBody::errorText() const
{
    if (!m_editor)
        return QString();
    // Only one message is shown for the step as a whole. A message about the rows comes first, and
    // one about the chosen values is used only when there is none.
    auto error = m_editor->errors().of(QStringLiteral("variants"));
    if (!error)
        error = m_editor->errors().of(QStringLiteral("attribute_value_ids"));
    return variantsBodyText(error);
}

QString EditorVariantsBody::rowsTitle() const
{
    return VariantStepTexts::rowsTitle(m_editor && m_editor->form() ? m_editor->form()->variants.size() : 0);
}

QVariant EditorVariantsBody::fillPrice() const
{
    return variantsBodyNumber(m_fillPrice);
}

bool EditorVariantsBody::isDigital() const
{
    return m_editor && m_editor->form() && m_editor->form()->isDigital;
}

QVariantList EditorVariantsBody::rows() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return {};
    const SpProductForm &f = *m_editor->form();
    const SpFormOptions &o = *m_editor->options();
    const EditorErrors &errors = m_editor->errors();
    QVariantList out;
    for (int i = 0; i < f.variants.size(); ++i) {
        const SpVariantRow &row = f.variants.at(i);
        // Error keys use the row's place counted from 0, so the SKU of the third row is looked up
        // as "variants.2.sku".
        const QString prefix = QStringLiteral("variants.") + QString::number(i);
        const auto err = [&](const char *key) {
            return variantsBodyText(errors.of(prefix + u'.' + QString::fromLatin1(key)));
        };
        // Collects the messages of fields that have no entry in fieldErrors below, so that they
        // are shown on the row and not lost.
        QStringList other;
        for (const char *key : {"id", "label", "media_id", "stock_base", "is_default", "is_active"}) {
            if (const auto message = errors.of(prefix + u'.' + QString::fromLatin1(key)))
                other.append(*message);
        }
        // Asked with under() because messages about attribute values may be keyed below this name,
        // by value.
        if (const auto values = errors.under(prefix + QStringLiteral(".attribute_value_ids")))
            other.append(*values);
        QVariantList images;
        // Each row offers the whole gallery and marks its own picture. A row without a media id
        // matches no item, so nothing is marked as linked.
        for (const SpGalleryItem &item : f.gallery)
            images.append(QVariantMap{{QStringLiteral("mediaId"), double(item.mediaId)},
                                      {QStringLiteral("url"), item.image ? item.image->url() : QString()},
                                      {QStringLiteral("linked"), row.mediaId == item.mediaId}});
        // The row's own image is shown by itself only when the gallery is empty; otherwise the
        // gallery list takes its place.
        const QString lone = f.gallery.isEmpty() && row.image ? row.image->url() : QString();
        const QVariantMap fieldErrors{
            {QStringLiteral("sku"), err("sku")},
            {QStringLiteral("barcode"), err("barcode")},
            {QStringLiteral("price"), err("price_toman")},
            {QStringLiteral("comparePrice"), err("compare_price_toman")},
            {QStringLiteral("cost"), err("cost_toman")},
            {QStringLiteral("stock"), err("stock")},
            {QStringLiteral("weight"), err("weight")},
        };
        // A row is new when it has neither the exists mark nor an id. Stock can be typed only for
        // a product that is not digital and a row that tracks its stock, and the help text appears
        // from one reserved piece on.
        out.append(QVariantMap{
            {QStringLiteral("uid"), row.uid},
            {QStringLiteral("index"), i},
            {QStringLiteral("label"), variantLabelOf(row, o)},
            {QStringLiteral("isDefault"), row.isDefault},
            {QStringLiteral("isActive"), row.isActive},
            {QStringLiteral("isNew"), !row.exists && !row.id},
            {QStringLiteral("sku"), variantsBodyText(row.sku)},
            {QStringLiteral("barcode"), variantsBodyText(row.barcode)},
            {QStringLiteral("price"), variantsBodyNumber(row.priceToman)},
            {QStringLiteral("comparePrice"), variantsBodyNumber(row.comparePriceToman)},
            {QStringLiteral("cost"), variantsBodyNumber(row.costToman)},
            {QStringLiteral("stock"), variantsBodyNumber(row.stock)},
            {QStringLiteral("weight"), variantsBodyNumber(row.weight)},
            {QStringLiteral("stockEnabled"), !f.isDigital && row.trackStock},
            {QStringLiteral("stockHelp"), row.reserved >= 1 ? VariantStepTexts::reserved(row.reserved) : QString()},
            {QStringLiteral("images"), images},
            {QStringLiteral("loneImage"), lone},
            {QStringLiteral("hasErrors"), errors.under(prefix).has_value()},
            {QStringLiteral("errors"), fieldErrors},
            {QStringLiteral("otherErrors"), other.join(u'\n')},
        });
    }
    return out;
}

// ------------------------------------------------------------------ attributes

void EditorVariantsBody::addAttribute()
{
    runDetached(addAttributeTask());
}

QCoro::Task<void> EditorVariantsBody::addAttributeTask()
{
    if (!m_editor || !m_editor->form() || !m_editor->options() || m_picking)
        co_return;
    QPointer<EditorVariantsBody> self(this);
    const SpVariantChoices &chosen = m_editor->form()->variantChoices;
    QList<SpAttribute> candidates;
    // Leaves out the attributes already chosen, so that the picker does not offer one twice.
    for (const SpAttribute &a : m_editor->options()->variantAttributes()) {
        if (std::none_of(chosen.cbegin(), chosen.cend(), [&](const auto &c) { return c.first == a.id; }))
            candidates.append(a);
    }
    if (candidates.isEmpty()) {
        Toast::info(page(), VariantStepTexts::noMoreAttributes());
        co_return;
    }
    QList<SpPickerItem> items;
    for (const SpAttribute &a : std::as_const(candidates)) {
        SpPickerItem item;
        item.label = a.name;
        item.subtitle = VariantStepTexts::valueCount(a.values.size());
        items.append(item);
    }
    QQuickItem *context = page();
    if (!context)
        co_return;
    // Set only after the last early return, so none of those paths has to release it. Until the
    // picker closes, a second call returns at once.
    m_picking = true;
    QString title = VariantStepTexts::attributePickerTitle();
    const std::optional<int> picked = co_await showSearchPicker(context, std::move(items), std::move(title));
    if (!self)
        co_return;
    m_picking = false;
    // Covers a picker closed without a choice, an index outside the candidates and an editor that
    // went away. The candidates were copied before the wait, so the index still fits them.
    if (!picked || *picked < 0 || *picked >= candidates.size() || !m_editor)
        co_return;
    const qint64 id = candidates.at(*picked).id;
    m_editor->edit([id](SpProductForm &f) {
        // Looked up again inside the edit, because the attribute may have been added while the
        // picker was open. It starts with an empty list of values.
        if (std::none_of(f.variantChoices.cbegin(), f.variantChoices.cend(), [&](const auto &c) { return c.first == id; }))
            f.variantChoices.append({id, QList<qint64>()});
    });
}

void EditorVariantsBody::removeAttribute(int attributeId)
{
    if (!m_editor || !m_editor->form())
        return;
    const SpVariantChoices &chosen = m_editor->form()->variantChoices;
    // An unknown attribute returns here, so the editor is not told of an edit that changes
    // nothing.
    if (std::none_of(chosen.cbegin(), chosen.cend(), [&](const auto &c) { return c.first == attributeId; }))
        return;
    // Only the choice and its chosen values are taken out here. The lambda leaves the variant rows
    // as they are.
    m_editor->edit([attributeId](SpProductForm &f) {
        f.variantChoices.removeIf([&](const auto &c) { return c.first == attributeId; });
    });
}

void EditorVariantsBody::toggleValue(int attributeId, int valueId)
{
    if (!m_editor || !m_editor->form())
        return;
    m_editor->edit([attributeId, valueId](SpProductForm &f) {
        auto it = std::find_if(f.variantChoices.begin(), f.variantChoices.end(),
                               [&](const auto &c) { return c.first == attributeId; });
        // A value of an attribute not chosen yet brings the attribute in with it.
        if (it == f.variantChoices.end()) {
            f.variantChoices.append({attributeId, QList<qint64>{valueId}});
            return;
        }
        // removeOne() tells whether the value was there, so one call both tests and removes. With
        // values 11 and 12, toggling 11 leaves 12, and toggling it again gives 12, 11: a value put
        // back goes to the end. An attribute whose last value is removed stays, with an empty
        // list.
        if (!it->second.removeOne(valueId))
            it->second.append(valueId);
    });
}

// ------------------------------------------------------------------ generation

void EditorVariantsBody::generate()
{
    runDetached(generateTask());
}

QCoro::Task<void> EditorVariantsBody::generateTask()
{
    if (!m_editor || !m_editor->form() || !m_editor->options() || !m_editor->scope() || m_generating)
        co_return;
    // Both limits are checked before the request, so an empty or too large set of combinations
    // costs no call to the server.
    const qint64 count = variantCombinations(m_editor->form()->variantChoices);
    if (count == 0) {
        Toast::warning(page(), VariantStepTexts::noValueChosen());
        co_return;
    }
    const qint64 max = m_editor->options()->variantsMax;
    if (count > max) {
        Toast::warning(page(), VariantStepTexts::tooManyCombinations(max));
        co_return;
    }
    QPointer<EditorVariantsBody> self(this);
    // The editor is remembered apart from m_editor, so the answer goes to the form it was asked
    // for even if the step is given another editor meanwhile.
    QPointer<ProductEditorView> editor = m_editor;
    // From here on every way out must pass finishGenerating(), unless this object is gone;
    // otherwise the step would stay busy and refuse to generate again.
    m_generating = true;
    emit changed();
    // A copy, so that values toggled while the request runs do not alter what was asked for.
    SpVariantChoices choices = editor->form()->variantChoices;
    const std::optional<qint64> productId = editor->form()->id;
    SellerProductsRepository *repo = sellerProductsRepositoryProvider(*editor->scope());
    std::exception_ptr failure;
    try {
        QList<SpVariantRow> generated = co_await repo->generateVariants(std::move(choices), productId);
        if (!self)
            co_return;
        // This object is still alive but the form is gone, so the busy state is ended and the
        // answer is dropped.
        if (!editor || !editor->form()) {
            finishGenerating();
            co_return;
        }
        // Rows are asked for every combination: an answer without any could not be read.
        if (generated.isEmpty())
            throw ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer());
        // This first merge is a trial: only its count of saved rows that would be lost is used, to
        // decide whether to ask. With a count of 0 no question appears and go stays true.
        const VariantMerge asked = mergeGeneratedVariants(editor->form()->variants, generated);
        bool go = true;
        if (asked.droppedSaved > 0) {
            QString title = VariantStepTexts::droppedTitle();
            QString message = VariantStepTexts::droppedMessage(asked.droppedSaved);
            QString confirm = VariantStepTexts::droppedConfirm();
            go = co_await variantsBodyConfirm(page(), std::move(title), std::move(message), std::move(confirm));
        }
        // The confirmation is a second wait, so this object and the editor are checked once more.
        // On a refusal the rows stay as they are, and the code below only ends the busy state.
        if (!self)
            co_return;
        if (!editor || !editor->form()) {
            finishGenerating();
            co_return;
        }
        if (go) {
            // Merged again with the rows as they are now, so that nothing typed meanwhile is lost.
            VariantMerge merge = mergeGeneratedVariants(editor->form()->variants, generated);
            // Old and new rows can each bring a default mark, so the merged list is put in order
            // before it goes into the form.
            keepOneDefault(merge.rows);
            // Counted before the rows are moved into the form, since the list may not be read for
            // its size after that.
            const qint64 made = merge.rows.size();
            editor->edit([&merge](SpProductForm &f) { f.variants = std::move(merge.rows); });
            // The messages of both keys read by errorText() belong to the old rows and choices, so
            // both are cleared.
            editor->clearErrors(QStringLiteral("variants"));
            editor->clearErrors(QStringLiteral("attribute_value_ids"));
            Toast::success(page(), VariantStepTexts::generated(made));
        }
    } catch (...) {
        // Also catches the parse error thrown above for an answer without rows, so that it ends in
        // the same message as a failed request.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The busy state ends before any message is shown. A cancelled request gives no message.
    finishGenerating();
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        if (!error.isCancelled())
            Toast::error(page(), error);
    }
}

void EditorVariantsBody::finishGenerating()
{
    m_generating = false;
    emit changed();
}

// ------------------------------------------------------------------ rows

void EditorVariantsBody::setFillPrice(const QVariant &value)
{
    const std::optional<qint64> price = variantsBodyAmount(value);
    // Setting the same price again sends no signal, so the view is not made to read everything
    // anew.
    if (price == m_fillPrice)
        return;
    m_fillPrice = price;
    emit changed();
}

void EditorVariantsBody::fillAll()
{
    // No price, or one below 1, fills nothing, so the rows' prices cannot be wiped or set to 0
    // from here.
    if (!m_editor || !m_editor->form() || !m_fillPrice || *m_fillPrice < 1)
        return;
    const std::optional<qint64> price = m_fillPrice;
    m_editor->edit([price](SpProductForm &f) { fillVariantPrices(f.variants, price); });
}

void EditorVariantsBody::makeDefault(const QString &uid)
{
    // The row must exist before the edit: the loop below clears the mark on every row with another
    // uid, so an unknown uid would leave the product without a default.
    if (!m_editor || !m_editor->form() || !variantsBodyRow(*m_editor->form(), uid))
        return;
    m_editor->edit([&uid](SpProductForm &f) {
        for (SpVariantRow &row : f.variants)
            row.isDefault = row.uid == uid;
    });
}

void EditorVariantsBody::remove(const QString &uid)
{
    runDetached(removeTask(uid));
}

// The uid is taken by value because the task can outlive the caller's string while the question is
// open.
QCoro::Task<void> EditorVariantsBody::removeTask(QString uid)
{
    if (!m_editor || !m_editor->form())
        co_return;
    const SpVariantRow *row = variantsBodyRow(*m_editor->form(), uid);
    if (!row)
        co_return;
    // Only a row with an id is asked about. One that has none yet is removed straight away.
    if (row->id) {
        QPointer<EditorVariantsBody> self(this);
        QString title = VariantStepTexts::removeTitle();
        QString message = VariantStepTexts::removeMessage();
        QString confirm = VariantStepTexts::removeConfirm();
        const bool confirmed = co_await variantsBodyConfirm(page(), std::move(title), std::move(message),
                                                             std::move(confirm));
        if (!self || !confirmed || !m_editor || !m_editor->form())
            co_return;
    }
    // Looked up again, because the row may have gone while the question was open. The pointer
    // found before the wait is not used after it.
    if (!variantsBodyRow(*m_editor->form(), uid))
        co_return;
    m_editor->edit([&uid](SpProductForm &f) { removeVariantRow(f.variants, uid); });
}

// The shared way to change one row: it finds the row by uid, runs the change on the first match
// within a single edit and returns true. For an unknown uid it returns false without starting an
// edit. The change is borrowed by reference, so it has to run before this call returns.
bool EditorVariantsBody::editRow(const QString &uid, const std::function<void(SpVariantRow &)> &change)
{
    if (!m_editor || !m_editor->form() || !variantsBodyRow(*m_editor->form(), uid))
        return false;
    m_editor->edit([&](SpProductForm &f) {
        for (SpVariantRow &row : f.variants) {
            if (row.uid == uid) {
                change(row);
                return;
            }
        }
    });
    return true;
}

void EditorVariantsBody::setRowText(const QString &uid, const QString &key, const QString &text)
{
    // Any key other than these two is ignored. The text is stored as given, so a cleared field is
    // kept as an empty text, not as none.
    if (key == u"sku")
        editRow(uid, [&](SpVariantRow &r) { r.sku = text; });
    else if (key == u"barcode")
        editRow(uid, [&](SpVariantRow &r) { r.barcode = text; });
}

void EditorVariantsBody::setRowNumber(const QString &uid, const QString &key, const QVariant &value)
{
    // Null or unreadable input gives no number, and storing that clears the field: null for
    // "stock" leaves the stock unset, not 0.
    const std::optional<qint64> number = variantsBodyAmount(value);
    // A pointer to the member picks the field, so one edit serves all five. The keys are the names
    // used in error keys, such as "price_toman", not the shorter "price" that rows() gives out. An
    // unknown key leaves the pointer null and nothing is changed.
    std::optional<qint64> SpVariantRow::*field = nullptr;
    if (key == u"price_toman")
        field = &SpVariantRow::priceToman;
    else if (key == u"compare_price_toman")
        field = &SpVariantRow::comparePriceToman;
    else if (key == u"cost_toman")
        field = &SpVariantRow::costToman;
    else if (key == u"stock")
        field = &SpVariantRow::stock;
    else if (key == u"weight")
        field = &SpVariantRow::weight;
    if (field)
        editRow(uid, [&](SpVariantRow &r) { r.*field = number; });
}

void EditorVariantsBody::setRowActive(const QString &uid, bool active)
{
    editRow(uid, [active](SpVariantRow &r) { r.isActive = active; });
}

void EditorVariantsBody::toggleRowImage(const QString &uid, int mediaId)
{
    if (!m_editor || !m_editor->form())
        return;
    const QList<SpGalleryItem> &gallery = m_editor->form()->gallery;
    const auto item = std::find_if(gallery.cbegin(), gallery.cend(),
                                   [&](const SpGalleryItem &g) { return g.mediaId == mediaId; });
    // Only a picture that is in the gallery now can be linked to a row.
    if (item == gallery.cend())
        return;
    // Copied before the edit, so the lambda does not depend on a place inside the form that is
    // being changed.
    const SpGalleryItem picked = *item;
    editRow(uid, [&picked](SpVariantRow &r) {
        // A row holds one picture at most. With 7 linked, toggling 7 clears it, while toggling 9
        // puts 9 in its place. The id and the image change together, so that they do not come to
        // describe different pictures.
        if (r.mediaId == picked.mediaId) {
            r.mediaId.reset();
            r.image.reset();
        } else {
            r.mediaId = picked.mediaId;
            r.image = picked.image;
        }
    });
}

void EditorVariantsBody::scanned(const QString &uid, const QString &key, const QString &code)
{
    const QString clean = cleanCode(code);
    // A scan that leaves nothing after cleaning keeps the value already in the field. Otherwise
    // the code goes through setRowText(), so it can reach only the SKU and the barcode.
    if (clean.isEmpty())
        return;
    setRowText(uid, key, clean);
}
