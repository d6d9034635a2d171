/*
 * Turns the options, a form and a few plain values into the editor's answers, keeping no editor
 * state of its own. allowedKeys() is the base of the save rules: primaryAction() picks a button
 * from it, and allowedStatus() has the last word on the status a save writes. blankForm() starts a
 * new product and restoredForm() lays a draft over a loaded one; diffRequest() later cuts an
 * update down to what changed since loading. The rest builds display texts, falling back to an id
 * or a default word where the options do not know a value.
 */
#include "features/seller/products/editor/product_editor_rules.h"

#include "core/utils/persian.h"
#include "features/seller/products/editor/product_editor_texts.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

JsonValue diffRequest(const JsonValue &baseline, const JsonValue &request)
{
    JsonValue out = JsonValue::object();
    // A request that is not an object gives an empty object, without even a status.
    if (!request.is_object())
        return out;
    const bool hasBaseline = baseline.is_object();
    for (auto it = request.begin(); it != request.end(); ++it) {
        // A key the baseline lacks compares as null, so a null for it in the request counts as
        // unchanged.
        const JsonValue before = hasBaseline && baseline.contains(it.key()) ? baseline[it.key()] : JsonValue();
        if (it.value().dump() != before.dump())
            out[it.key()] = it.value();
    }
    // The loop drops an unchanged stock_base, yet it has to go with a changed stock. Baseline
    // stock 5 and stock_base 5 against request stock 7 and stock_base 5: the loop keeps stock 7
    // only, and this adds stock_base 5.
    if (out.contains("stock") && request.contains("stock_base") && !request["stock_base"].is_null())
        out["stock_base"] = request["stock_base"];
    out["status"] = request.contains("status") ? request["status"] : JsonValue();
    return out;
}

QString htmlToPlainText(const QString &html)
{
    using RE = QRegularExpression;
    static const RE lineBreak(QStringLiteral("<br\\s*/?\\s*>"), RE::CaseInsensitiveOption);
    static const RE blockEnd(QStringLiteral("</(p|div|h[1-6]|li|tr|blockquote)\\s*>"), RE::CaseInsensitiveOption);
    // Needs white space or the closing bracket right after "li", so that a link tag is not taken
    // for a list item.
    static const RE itemStart(QStringLiteral("<li(\\s[^>]*)?>"), RE::CaseInsensitiveOption);
    static const RE anyTag(QStringLiteral("<[^>]+>"));
    static const RE spaceBeforeBreak(QStringLiteral("[ \\t]+\\n"));
    static const RE manyBreaks(QStringLiteral("\\n{3,}"));
    QString text = html;
    // Breaks and bullets are made while the tags still stand; after anyTag nothing would show
    // where they belong.
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(blockEnd, QStringLiteral("\n\n"));
    text.replace(itemStart, QStringLiteral("• "));
    text.replace(anyTag, QString());
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // Decoded only after the tags are gone: an escaped less-than sign in the text would otherwise
    // look like the start of a tag and be removed by anyTag.
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&zwnj;"), QString(QChar(0x200C)));
    // Last of the entities, so nothing is decoded twice: "&amp;lt;" ends as "&lt;", not as a
    // less-than sign.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // Blanks before a break go first, so that breaks with only spaces between them stand together
    // and manyBreaks can fold them into one blank line.
    text.replace(spaceBeforeBreak, QStringLiteral("\n"));
    text.replace(manyBreaks, QStringLiteral("\n\n"));
    return text.trimmed();
}

namespace {
QStringList editorStatusKeys(const QList<SpStatusOption> &statuses)
{
    QStringList keys;
    for (const SpStatusOption &s : statuses)
        keys.append(s.key);
    return keys;
}
} // namespace

QStringList allowedKeys(const SpFormOptions &options, const SpProductForm &form)
{
    if (form.id && !form.allowedStatuses.isEmpty())
        return editorStatusKeys(form.allowedStatuses);
    return editorStatusKeys(options.statuses);
}

QString allowedStatus(const QString &requested, const QStringList &allowed, const QString &current)
{
    // For a requested "published": an empty list or one holding it gives "published", a list of
    // draft and pending gives "draft", and a list of pending alone gives the current status.
    if (allowed.isEmpty() || allowed.contains(requested))
        return requested;
    if (allowed.contains(QStringLiteral("draft")))
        return QStringLiteral("draft");
    return current;
}

EditorPrimary primaryAction(const SpFormOptions &options, const SpProductForm &form, const QString &baselineStatus)
{
    // The first case that fits wins. The returned status is what the button asks for; save() still
    // passes it through allowedStatus().
    const QStringList allowed = allowedKeys(options, form);
    const QString published = QStringLiteral("published");
    if (options.autoApprove && allowed.contains(published))
        return {EditorTexts::saveAndPublish(), published};
    // Tested on the loaded status, not form.status, which the seller may have changed since. A
    // live product thus stays published on save instead of falling to the pending case below.
    if (form.id && baselineStatus == published && allowed.contains(published))
        return {EditorTexts::saveChanges(), published};
    if (allowed.contains(QStringLiteral("pending")))
        return {EditorTexts::saveForReview(), QStringLiteral("pending")};
    return {EditorTexts::save(), form.status};
}

QString secondaryLabel(const SpProductForm &form)
{
    return form.status == u"draft" ? EditorTexts::saveDraft() : EditorTexts::save();
}

SpProductForm blankForm(const SpFormOptions &options)
{
    SpProductForm form;
    const QStringList keys = editorStatusKeys(options.statuses);
    // The empty test also guards first(), which needs an entry.
    form.status = keys.isEmpty() || keys.contains(QStringLiteral("draft")) ? QStringLiteral("draft") : keys.first();
    form.allowedStatuses = options.statuses;
    form.descriptionAsText = true;
    return form;
}

SpProductForm restoredForm(const JsonValue &draftForm, const SpProductForm &loaded, const SpFormOptions &options)
{
    // The draft is read whole, then the server's fields are laid over it. A field not assigned
    // below keeps the draft's value, so a new server-held field has to be added to this list.
    SpProductForm form = SpProductForm::fromJson(draftForm);
    if (!loaded.id) {
        // Without an id the save creates a product; one left over from the draft would make it an
        // update.
        form.id.reset();
        form.allowedStatuses = options.statuses;
    } else {
        form.id = loaded.id;
        form.isOffer = loaded.isOffer;
        form.masterId = loaded.masterId;
        form.statusLabel = loaded.statusLabel;
        form.rejectionReason = loaded.rejectionReason;
        form.image = loaded.image;
        form.url = loaded.url;
        form.allowedStatuses = loaded.allowedStatuses;
        form.requiresReview = loaded.requiresReview;
        form.canEdit = loaded.canEdit;
        form.canDelete = loaded.canDelete;
        form.canDuplicate = loaded.canDuplicate;
        form.reserved = loaded.reserved;
        form.totalStock = loaded.totalStock;
        form.warehouse = loaded.warehouse;
    }
    ensureVariantAttributes(form, options);
    return form;
}

int clampedStepIndex(int index, int count)
{
    // With 6 steps, index 7 gives 5 and index -1, stored when the step was outside the list, gives
    // 0. An empty list also gives 0, so the caller must know that there is an entry.
    if (count <= 0 || index < 0)
        return 0;
    return index >= count ? count - 1 : index;
}

QString brandText(const SpProductForm &form, const SpFormOptions &options)
{
    if (!form.brandId)
        return QString();
    // A brand the options do not list is shown by its id.
    for (const SpBrand &b : options.brands)
        if (b.id == *form.brandId)
            return b.name;
    return EditorTexts::brandOfId(*form.brandId);
}

QString tagsText(const SpProductForm &form, const SpFormOptions &options)
{
    QStringList names;
    for (qint64 id : form.tagIds)
        names.append(options.tagName(id));
    return names.join(EditorTexts::listSeparator());
}

QString extraCategoriesText(const SpProductForm &form, const SpFormOptions &options)
{
    QStringList names;
    for (qint64 id : form.categoryIds) {
        const auto category = options.categoryById(id);
        names.append(category ? category->name : QStringLiteral("#") + QString::number(id));
    }
    return names.join(EditorTexts::listSeparator());
}

QString stockHelpText(const SpProductForm &form, const SpFormOptions &options)
{
    if (form.isDigital)
        return EditorTexts::stockDigital();
    QString name;
    if (form.warehouse)
        name = form.warehouse->name;
    else if (const auto fallback = options.defaultWarehouse())
        name = fallback->name;
    else
        name = EditorTexts::defaultWarehouse();
    // Most warehouses are already named "انبار ...": the word is not said twice.
    const QString prefix = EditorTexts::warehousePrefix();
    // The prefix goes only before a name that lacks it, and the reserved count follows from 1 up.
    QString text = name.startsWith(prefix) ? name : prefix + name;
    if (form.reserved >= 1)
        text += EditorTexts::reservedPart() + Persian::formatNumber(form.reserved);
    return text;
}

QString cleanCode(const QString &code)
{
    return Persian::toLatinDigits(code.trimmed());
}

// ------------------------------------------------------------------ shipping and search engines

QString preparationHelpText(const SpFormOptions &options)
{
    return EditorTexts::preparationHelp(Persian::formatNumber(options.preparationDaysMax));
}

QList<SpStatusOption> seoStatusOptions(const SpFormOptions &options, const SpProductForm &form)
{
    // The same order as allowedKeys(), plus a last fallback. Where allowedKeys() is empty,
    // allowedStatus() accepts what was requested, so draft and pending chosen from this fallback
    // pass a save unchanged.
    if (form.id && !form.allowedStatuses.isEmpty())
        return form.allowedStatuses;
    if (!options.statuses.isEmpty())
        return options.statuses;
    return {SpStatusOption{QStringLiteral("draft"), EditorTexts::statusDraft()},
            SpStatusOption{QStringLiteral("pending"), EditorTexts::statusPending()}};
}

int graphemeCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // The finder starts at 0 and each successful move ends one cluster, so the moves are the
    // count: a letter with a combining mark after it counts as 1, though it is two QChars.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString metaDescriptionCountText(const QString &text)
{
    return Persian::toPersianDigits(QString::number(graphemeCount(text))) + EditorTexts::metaDescriptionOf();
}

bool seoReviewNoteShown(const SpFormOptions &options, const SpProductForm &form)
{
    return form.requiresReview || !options.autoApprove;
}

QStringList suggestionEntries(const QStringList &suggestions)
{
    QStringList out;
    for (const QString &s : suggestions) {
        // Trimmed before comparing, so " A " and "A" make one entry; the first occurrence sets the
        // order, and case counts.
        const QString t = s.trimmed();
        if (!t.isEmpty() && !out.contains(t))
            out.append(t);
    }
    return out;
}
