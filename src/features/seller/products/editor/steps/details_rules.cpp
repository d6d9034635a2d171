/*
 * Works on the form's flat list of attribute values, where one attribute may own several entries,
 * and on nothing stored elsewhere. The functions that choose, drop or type a value edit that list
 * in place, and the order of first appearance that filterAttributeIds reads from it decides how
 * the attributes stand. Placeholders count as present throughout, so an attribute without a value
 * is neither reported missing nor offered again by the picker. The last functions map positions on
 * the form to positions in the save body, using the same placeholder test for attribute values.
 */
#include "features/seller/products/editor/steps/details_rules.h"

#include "features/seller/products/editor/steps/details_step_texts.h"

#include <QStringList>
#include <algorithm>

bool isFilterPlaceholder(const SpFilterValue &entry)
{
    return !entry.attributeValueId && (!entry.valueText || entry.valueText->trimmed().isEmpty());
}

QList<qint64> filterAttributeIds(const SpProductForm &form)
{
    QList<qint64> ids;
    for (const SpFilterValue &entry : form.attributeValues)
        if (!ids.contains(entry.attributeId))
            ids.append(entry.attributeId);
    return ids;
}

// A placeholder is enough to take an attribute off this list: it tells which attributes have no
// entry, not which have no value.
QList<qint64> missingRequired(const SpProductForm &form, const SpFormOptions &options)
{
    const QList<qint64> present = filterAttributeIds(form);
    QList<qint64> missing;
    for (qint64 id : options.requiredAttributeIds(form.categoryId))
        if (!present.contains(id))
            missing.append(id);
    return missing;
}

bool addFilterPlaceholder(SpProductForm &form, qint64 attributeId)
{
    if (filterAttributeIds(form).contains(attributeId))
        return false;
    SpFilterValue entry;
    entry.attributeId = attributeId;
    form.attributeValues.append(entry);
    return true;
}

bool isFilterValueSelected(const SpProductForm &form, qint64 attributeId, qint64 valueId)
{
    return std::any_of(form.attributeValues.cbegin(), form.attributeValues.cend(), [&](const SpFilterValue &entry) {
        return entry.attributeId == attributeId && entry.attributeValueId == valueId;
    });
}

// Filling the placeholder in place keeps the attribute's position. Further values go to the end of
// the list, which does not move the attribute, since its first entry sets its order.
void selectFilterValue(SpProductForm &form, qint64 attributeId, qint64 valueId)
{
    for (SpFilterValue &entry : form.attributeValues) {
        if (entry.attributeId == attributeId && isFilterPlaceholder(entry)) {
            entry.attributeValueId = valueId;
            return;
        }
    }
    SpFilterValue entry;
    entry.attributeId = attributeId;
    entry.attributeValueId = valueId;
    form.attributeValues.append(entry);
}

void deselectFilterValue(SpProductForm &form, qint64 attributeId, qint64 valueId)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < form.attributeValues.size(); ++i) {
        const SpFilterValue &entry = form.attributeValues.at(i);
        if (entry.attributeId == attributeId && entry.attributeValueId == valueId) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return;
    // Copies of the same value leave together. Entries before the first match stay, so that index
    // is still a valid insert position afterwards: dropping value 1 of A from [A:1, B:5, A:1]
    // leaves [B:5], and the placeholder goes in at 0, before B.
    form.attributeValues.removeIf([&](const SpFilterValue &entry) {
        return entry.attributeId == attributeId && entry.attributeValueId == valueId;
    });
    // The placeholder takes the place of the first entry that left, so that the card
    // keeps its place among the others.
    if (!filterAttributeIds(form).contains(attributeId)) {
        SpFilterValue entry;
        entry.attributeId = attributeId;
        form.attributeValues.insert(first, entry);
    }
}

// Unlike deselectFilterValue this leaves no placeholder, so the picker can offer the attribute
// again.
bool removeFilterAttribute(SpProductForm &form, qint64 attributeId)
{
    return form.attributeValues.removeIf([&](const SpFilterValue &entry) { return entry.attributeId == attributeId; }) > 0;
}

QString filterText(const SpProductForm &form, qint64 attributeId)
{
    for (const SpFilterValue &entry : form.attributeValues)
        if (entry.attributeId == attributeId)
            return entry.valueText.value_or(QString());
    return {};
}

void setFilterText(SpProductForm &form, qint64 attributeId, const QString &text)
{
    for (SpFilterValue &entry : form.attributeValues) {
        if (entry.attributeId == attributeId) {
            // Only the text changes; a value id on the entry stays. Blank text on an entry without
            // an id makes it a placeholder, so clearing the field keeps the attribute on the form.
            entry.valueText = text;
            return;
        }
    }
    SpFilterValue entry;
    entry.attributeId = attributeId;
    entry.valueText = text;
    form.attributeValues.append(entry);
}

QList<SpAttribute> filterPickerCandidates(const SpProductForm &form, const SpFormOptions &options)
{
    const QList<qint64> present = filterAttributeIds(form);
    QList<SpAttribute> filterable;
    QList<SpAttribute> others;
    for (const SpAttribute &attribute : options.attributes) {
        if (present.contains(attribute.id))
            continue;
        (attribute.isFilterable ? filterable : others).append(attribute);
    }
    // Two lists joined keep the options' order within each group without a sort: plain 1,
    // filterable 2, plain 3 come out as 2, 1, 3.
    return filterable + others;
}

QString filterPickerSubtitle(const SpAttribute &attribute, bool required)
{
    QStringList parts;
    if (required)
        parts.append(DetailsStepTexts::required());
    if (attribute.isFilterable)
        parts.append(DetailsStepTexts::filterable());
    if (attribute.unit && !attribute.unit->trimmed().isEmpty())
        parts.append(*attribute.unit);
    return parts.join(DetailsStepTexts::subtitleSeparator());
}

QString filterAttributeTitle(qint64 attributeId, const SpFormOptions &options)
{
    if (const auto attribute = options.attributeById(attributeId))
        return attribute->name;
    return DetailsStepTexts::unknownAttribute(attributeId);
}

bool filterUsesText(qint64 attributeId, const SpFormOptions &options)
{
    const auto attribute = options.attributeById(attributeId);
    // The null test must come first, as it guards the access to the values.
    return !attribute || attribute->values.isEmpty();
}

QString filterTextLabel(const std::optional<SpAttribute> &attribute)
{
    if (attribute && attribute->unit && !attribute->unit->trimmed().isEmpty())
        return DetailsStepTexts::valueTextWithUnit(*attribute->unit);
    return DetailsStepTexts::valueText();
}

SpSpecGroup newSpecGroup()
{
    SpSpecGroup group;
    group.items.append(SpSpecLine());
    return group;
}

namespace {
template<typename List, typename Sent>
QList<int> specsSentIndexes(const List &list, Sent sent)
{
    QList<int> out;
    int next = 0;
    // The counter moves only for entries that are sent: sent, blank, sent gives 0, -1, 1.
    for (const auto &entry : list)
        out.append(sent(entry) ? next++ : -1);
    return out;
}
} // namespace

QList<int> sentSpecGroupIndexes(const QList<SpSpecGroup> &groups)
{
    // A group counts as sent once it holds any line, even a blank one. A group fresh from
    // newSpecGroup therefore gets an index, while its single line maps to -1.
    return specsSentIndexes(groups, [](const SpSpecGroup &g) { return !g.title.trimmed().isEmpty() || !g.items.isEmpty(); });
}

QList<int> sentSpecLineIndexes(const QList<SpSpecLine> &lines)
{
    return specsSentIndexes(lines, [](const SpSpecLine &l) {
        return !l.label.trimmed().isEmpty() || !l.value.trimmed().isEmpty();
    });
}

QList<int> sentFilterValueIndexes(const QList<SpFilterValue> &values)
{
    return specsSentIndexes(values, [](const SpFilterValue &v) { return !isFilterPlaceholder(v); });
}

QList<int> sentBoxLineIndexes(const QStringList &lines)
{
    return specsSentIndexes(lines, [](const QString &line) { return !line.trimmed().isEmpty(); });
}
