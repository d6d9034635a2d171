#pragma once
// The rules of the details step, free of any view: which attributes stand on
// the form, which required ones are missing, the placeholder entry that keeps an
// attribute on the form while no value is chosen, choosing and dropping values, and
// what the attribute picker offers.
//
// An attribute's entries are the form's attribute values with its id; an entry with
// neither a value id nor a text is a placeholder, which the save body leaves out.
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QString>
#include <optional>

// Neither a value id nor a text (a blank text counts as none).
bool isFilterPlaceholder(const SpFilterValue &entry);

// The distinct attribute ids of the form's attribute values, in order of first appearance.
QList<qint64> filterAttributeIds(const SpProductForm &form);

// The attributes the form's main category requires (from the root down) that have no
// entry on the form, in the order of the requirements; none without a main category.
QList<qint64> missingRequired(const SpProductForm &form, const SpFormOptions &options);

// Appends a placeholder for the attribute unless it has an entry already; whether
// anything was added.
bool addFilterPlaceholder(SpProductForm &form, qint64 attributeId);

// Whether one of the attribute's entries carries the value.
bool isFilterValueSelected(const SpProductForm &form, qint64 attributeId, qint64 valueId);

// The attribute's first placeholder takes the value; without one, a new entry with the
// value is appended.
void selectFilterValue(SpProductForm &form, qint64 attributeId, qint64 valueId);

// Every entry of the attribute with the value leaves; when the attribute has no entry
// left, a placeholder takes the place of the first one that left, so that its card
// stays where it was.
void deselectFilterValue(SpProductForm &form, qint64 attributeId, qint64 valueId);

// Every entry of the attribute leaves, typed text included; whether any did.
bool removeFilterAttribute(SpProductForm &form, qint64 attributeId);

// The free text of an attribute: its first entry's text (empty when it has none).
QString filterText(const SpProductForm &form, qint64 attributeId);
// Writes the text into the attribute's first entry (a new one when it has none).
void setFilterText(SpProductForm &form, qint64 attributeId, const QString &text);

// The attributes the picker offers: every one of the options not on the form,
// filterable ones first, each group in the options' order.
QList<SpAttribute> filterPickerCandidates(const SpProductForm &form, const SpFormOptions &options);

// A picker row's subtitle: "اجباری", "قابل فیلتر" and the unit, those that apply,
// joined with " · ".
QString filterPickerSubtitle(const SpAttribute &attribute, bool required);

// The attribute's name, or "ویژگی #" and the id when the options do not know it.
QString filterAttributeTitle(qint64 attributeId, const SpFormOptions &options);

// Whether the attribute's card offers a free-text field rather than chips: the
// options do not know it, or it has no values.
bool filterUsesText(qint64 attributeId, const SpFormOptions &options);

// The free-text field's label: "مقدار", with " (unit)" when the attribute has a unit.
QString filterTextLabel(const std::optional<SpAttribute> &attribute);

// A new detail group: an empty title and one empty line.
SpSpecGroup newSpecGroup();

// Where each entry of a list of the form stands in the save body, which leaves blank
// ones out (a group without title and lines, a line without label and value, a
// placeholder, a blank box line): its index there, or -1 when it is left out. The
// server's messages of a refused save name these indexes.
QList<int> sentSpecGroupIndexes(const QList<SpSpecGroup> &groups);
QList<int> sentSpecLineIndexes(const QList<SpSpecLine> &lines);
QList<int> sentFilterValueIndexes(const QList<SpFilterValue> &values);
QList<int> sentBoxLineIndexes(const QStringList &lines);
