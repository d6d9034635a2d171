/*
 * Turns the editor's form, options and errors into lists and maps for the details view, and turns
 * the view's calls into edits of that form. The getters build their result anew on each call, so
 * nothing here has to be kept in step with the form. Changes are lambdas handed to edit(), which
 * find their group or line by uid, or their box line by index, inside the form they are given. The
 * attribute picker is the one asynchronous path: it checks that the body still exists before it
 * touches it again.
 */
#include "features/seller/products/editor/steps/editor_details_body.h"

#include "core/errors/error_reporter.h"
#include "features/seller/products/editor/steps/details_rules.h"
#include "features/seller/products/editor/steps/details_step_texts.h"
#include "features/seller/products/widgets/sp_pickers.h"

#include <QVariantMap>
#include <utility>

namespace {
// The pointer leads into form.specs, so it holds only until that list changes; callers use it at
// once, inside the edit that gave them the form. Null when no group has the uid, which the callers
// treat as nothing to do.
SpSpecGroup *specsGroupOf(SpProductForm &form, const QString &uid)
{
    for (SpSpecGroup &group : form.specs)
        if (group.uid == uid)
            return &group;
    return nullptr;
}
} // namespace

EditorDetailsBody::EditorDetailsBody(QObject *parent) : EditorStepBody(parent) {}

EditorDetailsBody::~EditorDetailsBody() = default;

void EditorDetailsBody::edit(const std::function<void(SpProductForm &)> &change)
{
    // Without an editor the change is dropped and the lambda never runs.
    if (m_editor)
        m_editor->edit(change);
}

QString EditorDetailsBody::errorOf(const QString &key) const
{
    return m_editor ? m_editor->errors().of(key).value_or(QString()) : QString();
}

QStringList EditorDetailsBody::groupUids() const
{
    QStringList uids;
    if (m_editor && m_editor->form())
        for (const SpSpecGroup &group : m_editor->form()->specs)
            uids.append(group.uid);
    return uids;
}

QVariantList EditorDetailsBody::groups() const
{
    QVariantList out;
    if (!m_editor || !m_editor->form())
        return out;
    // The messages name the places in the save body, which leaves blank groups and
    // lines out; one left out has none.
    const QList<SpSpecGroup> &specs = m_editor->form()->specs;
    // Runs parallel to specs: entry g is the group's place in the save body, negative when it is
    // left out. With three groups and the middle one blank, the third has place 1, so it shows the
    // messages of "specs.1." and not of "specs.2.".
    const QList<int> sentGroups = sentSpecGroupIndexes(specs);
    for (int g = 0; g < specs.size(); ++g) {
        const SpSpecGroup &group = specs.at(g);
        const int sentGroup = sentGroups.at(g);
        const QString prefix = QStringLiteral("specs.%1.").arg(sentGroup);
        const QList<int> sentLines = sentSpecLineIndexes(group.items);
        QStringList lineUids;
        QVariantList lines;
        for (int l = 0; l < group.items.size(); ++l) {
            const SpSpecLine &line = group.items.at(l);
            // A line is sent only when its group is too. Its own place counts within the group
            // alone, so it can't tell that the whole group was left out.
            const bool sent = sentGroup >= 0 && sentLines.at(l) >= 0;
            // Also built for a line that is left out, but then not looked up. For group place 1
            // and line place 0 it is "specs.1.items.0.", completed by "label" or "value".
            const QString linePrefix = prefix + QStringLiteral("items.%1.").arg(sentLines.at(l));
            lineUids.append(line.uid);
            lines.append(QVariantMap{{QStringLiteral("uid"), line.uid},
                                     {QStringLiteral("index"), l},
                                     {QStringLiteral("label"), line.label},
                                     {QStringLiteral("value"), line.value},
                                     {QStringLiteral("labelError"), sent ? errorOf(linePrefix + QStringLiteral("label")) : QString()},
                                     {QStringLiteral("valueError"), sent ? errorOf(linePrefix + QStringLiteral("value")) : QString()}});
        }
        // "index" is the position on the form, not the place in the save body; the two differ once
        // a blank group comes earlier.
        out.append(QVariantMap{{QStringLiteral("uid"), group.uid},
                               {QStringLiteral("index"), g},
                               {QStringLiteral("title"), group.title},
                               {QStringLiteral("titleError"), sentGroup >= 0 ? errorOf(prefix + QStringLiteral("group")) : QString()},
                               {QStringLiteral("lineUids"), lineUids},
                               {QStringLiteral("lines"), lines}});
    }
    return out;
}

QString EditorDetailsBody::specsError() const
{
    return errorOf(QStringLiteral("specs"));
}

QVariantList EditorDetailsBody::missing() const
{
    QVariantList out;
    // The options are needed as well as the form, since both the required attributes and their
    // titles are looked up in them.
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return out;
    const SpFormOptions &options = *m_editor->options();
    for (qint64 id : missingRequired(*m_editor->form(), options))
        out.append(QVariantMap{{QStringLiteral("id"), id},
                               {QStringLiteral("label"), filterAttributeTitle(id, options) + DetailsStepTexts::requiredMark()}});
    return out;
}

QString EditorDetailsBody::missingTitle() const
{
    return DetailsStepTexts::missingTitle();
}

QVariantList EditorDetailsBody::filterIds() const
{
    QVariantList out;
    if (m_editor && m_editor->form())
        for (qint64 id : filterAttributeIds(*m_editor->form()))
            out.append(id);
    return out;
}

QVariantList EditorDetailsBody::filters() const
{
    QVariantList out;
    // filterIds() needs only the form, so it can already hold ids while this list is still empty
    // for want of options.
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return out;
    const SpProductForm &form = *m_editor->form();
    const SpFormOptions &options = *m_editor->options();
    const EditorErrors &errors = m_editor->errors();
    const QList<qint64> required = options.requiredAttributeIds(form.categoryId);
    // Parallel to form.attributeValues, with a negative entry for a placeholder; the loop over i
    // below relies on the equal length.
    const QList<int> sent = sentFilterValueIndexes(form.attributeValues);
    for (qint64 id : filterAttributeIds(form)) {
        const auto attribute = options.attributeById(id);
        const bool freeText = filterUsesText(id, options);
        QVariantList chipIds;
        QVariantList chips;
        // The attribute is dereferenced here without a check of its own, so filterUsesText has to
        // answer true for an id the options don't know.
        if (!freeText) {
            for (const SpAttrValue &value : attribute->values) {
                chipIds.append(value.id);
                chips.append(QVariantMap{{QStringLiteral("id"), value.id},
                                         {QStringLiteral("label"), value.value},
                                         {QStringLiteral("selected"), isFilterValueSelected(form, id, value.id)}});
            }
        }
        // The messages of every place the attribute's entries took in the save body (a
        // placeholder took none), one place a line.
        QStringList messages;
        // One attribute can own several entries, one for each selected value for instance. If
        // entries 0 and 2 belong to it and entry 1 is another attribute's placeholder, their
        // places are 0 and 1, and the card joins the messages of "attribute_values.0" and
        // "attribute_values.1".
        for (int i = 0; i < form.attributeValues.size(); ++i) {
            if (form.attributeValues.at(i).attributeId != id || sent.at(i) < 0)
                continue;
            const QString text = errors.under(QStringLiteral("attribute_values.%1").arg(sent.at(i))).value_or(QString());
            if (!text.isEmpty())
                messages.append(text);
        }
        out.append(QVariantMap{{QStringLiteral("id"), id},
                               {QStringLiteral("title"), filterAttributeTitle(id, options)},
                               {QStringLiteral("required"), required.contains(id)},
                               {QStringLiteral("chipIds"), chipIds},
                               {QStringLiteral("chips"), chips},
                               {QStringLiteral("freeText"), freeText},
                               {QStringLiteral("textLabel"), filterTextLabel(attribute)},
                               {QStringLiteral("text"), freeText ? filterText(form, id) : QString()},
                               {QStringLiteral("error"), messages.join(u'\n')}});
    }
    return out;
}

QString EditorDetailsBody::filtersError() const
{
    return errorOf(QStringLiteral("attribute_values"));
}

QStringList EditorDetailsBody::boxContents() const
{
    return m_editor && m_editor->form() ? m_editor->form()->boxContents : QStringList();
}

QStringList EditorDetailsBody::boxErrors() const
{
    // By the lines' places in the save body, which leaves blank lines out.
    QStringList out;
    // A left-out line still adds an empty string, so the result stays as long as boxContents() and
    // the view can use one index for both. For "a", "", "b" the third line reads "box_contents.1".
    for (int sent : sentBoxLineIndexes(boxContents()))
        out.append(sent >= 0 ? errorOf(QStringLiteral("box_contents.%1").arg(sent)) : QString());
    return out;
}

QString EditorDetailsBody::boxError() const
{
    return errorOf(QStringLiteral("box_contents"));
}

void EditorDetailsBody::addGroup()
{
    edit([](SpProductForm &form) { form.specs.append(newSpecGroup()); });
}

void EditorDetailsBody::removeGroup(const QString &uid)
{
    // An unknown uid removes nothing, though the edit still runs.
    edit([&](SpProductForm &form) { form.specs.removeIf([&](const SpSpecGroup &group) { return group.uid == uid; }); });
}

void EditorDetailsBody::setGroupTitle(const QString &uid, const QString &text)
{
    edit([&](SpProductForm &form) {
        // The group is looked up inside the edit, because a pointer taken earlier could lead into
        // another copy of the list.
        if (SpSpecGroup *group = specsGroupOf(form, uid))
            group->title = text;
    });
}

void EditorDetailsBody::addLine(const QString &groupUid)
{
    edit([&](SpProductForm &form) {
        if (SpSpecGroup *group = specsGroupOf(form, groupUid))
            group->items.append(SpSpecLine());
    });
}

void EditorDetailsBody::removeLine(const QString &groupUid, const QString &lineUid)
{
    edit([&](SpProductForm &form) {
        if (SpSpecGroup *group = specsGroupOf(form, groupUid))
            group->items.removeIf([&](const SpSpecLine &line) { return line.uid == lineUid; });
    });
}

void EditorDetailsBody::setLineText(const QString &groupUid, const QString &lineUid, const QString &key, const QString &text)
{
    // Without this check any other key would fall to the second branch of the choice below and
    // overwrite the value.
    if (key != u"label" && key != u"value")
        return;
    edit([&](SpProductForm &form) {
        SpSpecGroup *group = specsGroupOf(form, groupUid);
        if (!group)
            return;
        for (SpSpecLine &line : group->items) {
            if (line.uid != lineUid)
                continue;
            (key == u"label" ? line.label : line.value) = text;
            // Stops at the first line with the uid; the rest of the group is left as it is.
            return;
        }
    });
}

void EditorDetailsBody::addFilterAttribute()
{
    // The task outlives this call, so QML gets control back while the picker is open.
    runDetached(addFilterAttributeTask());
}

QCoro::Task<void> EditorDetailsBody::addFilterAttributeTask()
{
    // m_picking keeps a second tap from opening another picker over the first.
    if (!m_editor || !m_editor->form() || !m_editor->options() || !m_editor->page() || m_picking)
        co_return;
    // These references lead into the editor's data and are used only before the co_await; the form
    // may change or go while the picker is open.
    const SpProductForm &form = *m_editor->form();
    const SpFormOptions &options = *m_editor->options();
    const QList<qint64> required = options.requiredAttributeIds(form.categoryId);
    QList<qint64> ids;
    QList<SpPickerItem> items;
    for (const SpAttribute &attribute : filterPickerCandidates(form, options)) {
        // Added in step with items, so that the position the picker returns also finds the id.
        ids.append(attribute.id);
        SpPickerItem item;
        item.label = attribute.name;
        item.subtitle = filterPickerSubtitle(attribute, required.contains(attribute.id));
        items.append(item);
    }
    // The step can be left while the picker is open, which destroys this body but not the
    // suspended task. No member may be read after the co_await until this pointer has been
    // checked.
    QPointer<EditorDetailsBody> self(this);
    m_picking = true;
    QString title = DetailsStepTexts::filterPickerTitle();
    const auto chosen = co_await showSearchPicker(m_editor->page(), std::move(items), std::move(title));
    if (!self)
        co_return;
    // Cleared before the result is looked at, so a cancelled picker can be opened again.
    m_picking = false;
    // An empty result means nothing was chosen; the range check guards the lookup in ids.
    if (!chosen || *chosen < 0 || *chosen >= ids.size())
        co_return;
    const qint64 id = ids.at(*chosen);
    // Goes through edit(), which tests the editor again, as it may have gone during the wait.
    edit([id](SpProductForm &f) { addFilterPlaceholder(f, id); });
}

void EditorDetailsBody::addRequired(int attributeId)
{
    edit([attributeId](SpProductForm &form) { addFilterPlaceholder(form, attributeId); });
}

void EditorDetailsBody::removeFilterAttribute(int attributeId)
{
    // The "::" is needed: the bare name would find this member function instead of the rule on the
    // form.
    edit([attributeId](SpProductForm &form) { ::removeFilterAttribute(form, attributeId); });
}

void EditorDetailsBody::toggleFilterValue(int attributeId, int valueId)
{
    edit([attributeId, valueId](SpProductForm &form) {
        // The selection is read from the form being edited, not from what the view last showed, so
        // two quick taps select and then deselect.
        if (isFilterValueSelected(form, attributeId, valueId))
            deselectFilterValue(form, attributeId, valueId);
        else
            selectFilterValue(form, attributeId, valueId);
    });
}

void EditorDetailsBody::setFilterText(int attributeId, const QString &text)
{
    edit([&](SpProductForm &form) { ::setFilterText(form, attributeId, text); });
}

void EditorDetailsBody::setBoxLine(int index, const QString &text)
{
    edit([&](SpProductForm &form) {
        // An index from the view may no longer match the list; one outside it changes nothing.
        if (index >= 0 && index < form.boxContents.size())
            form.boxContents[index] = text;
    });
}

void EditorDetailsBody::addBoxLine()
{
    // Tested before edit(), so a refused line causes no edit at all. With 19 lines one more is
    // added, with 20 none.
    if (boxContents().size() >= boxContentsMax)
        return;
    edit([](SpProductForm &form) { form.boxContents.append(QString()); });
}

void EditorDetailsBody::removeBoxLine(int index)
{
    edit([index](SpProductForm &form) {
        if (index >= 0 && index < form.boxContents.size())
            form.boxContents.removeAt(index);
    });
}
