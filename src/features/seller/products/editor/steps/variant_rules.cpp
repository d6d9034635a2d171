/*
 * Turns attribute choices and variant rows into keys, counts, merged lists and display texts,
 * keeping no state between calls. variantComboKey gives a set of value ids an identity, by which
 * mergeGeneratedVariants finds the form's row for a generated one. The merge copies default marks
 * as they stand, so its list can hold none or several until keepOneDefault settles them.
 */
#include "features/seller/products/editor/steps/variant_rules.h"

#include "features/seller/products/editor/steps/variant_step_texts.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

QString variantComboKey(QList<qint64> valueIds)
{
    // Sorts the by-value copy, so the caller's list keeps its order: 10, 2 and 2, 10 both give
    // 2-10.
    std::sort(valueIds.begin(), valueIds.end());
    QStringList parts;
    parts.reserve(valueIds.size());
    for (qint64 id : std::as_const(valueIds))
        parts.append(QString::number(id));
    return parts.join(u'-');
}

qint64 variantCombinations(const SpVariantChoices &choices)
{
    qint64 count = 0;
    for (const auto &choice : choices) {
        if (choice.second.isEmpty())
            continue;
        // The first choice with values lifts the 0 to 1 before multiplying: sizes 3, 0, 2 take the
        // count through 3, 3, 6.
        count = (count == 0 ? 1 : count) * choice.second.size();
    }
    return count;
}

VariantMerge mergeGeneratedVariants(const QList<SpVariantRow> &current, const QList<SpVariantRow> &generated)
{
    QHash<QString, int> byKey;
    for (int i = 0; i < current.size(); ++i)
        byKey.insert(variantComboKey(current.at(i).attributeValueIds), i); // the later row wins
    VariantMerge merge;
    QSet<int> kept;
    merge.rows.reserve(generated.size());
    for (const SpVariantRow &row : generated) {
        const auto found = byKey.constFind(variantComboKey(row.attributeValueIds));
        if (found != byKey.constEnd()) {
            // The form's row goes in whole, so its id, price and label outlast a new generation.
            merge.rows.append(current.at(*found));
            kept.insert(*found);
        } else {
            merge.rows.append(row);
        }
    }
    for (int i = 0; i < current.size(); ++i) {
        // A saved row also counts when a later row with its key took its place: of ids 5 and 6
        // with one key, 6 is kept and 5 counted.
        if (current.at(i).id && !kept.contains(i))
            ++merge.droppedSaved;
    }
    return merge;
}

void keepOneDefault(QList<SpVariantRow> &rows)
{
    if (rows.isEmpty())
        return;
    if (std::none_of(rows.cbegin(), rows.cend(), [](const SpVariantRow &r) { return r.isDefault; }))
        rows.first().isDefault = true;
    bool seen = false;
    for (SpVariantRow &row : rows) {
        if (!row.isDefault)
            continue;
        if (seen)
            row.isDefault = false;
        seen = true;
    }
}

bool removeVariantRow(QList<SpVariantRow> &rows, const QString &uid)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const SpVariantRow &r) { return r.uid == uid; });
    if (it == rows.end())
        return false;
    // Read before the erase, which invalidates the iterator.
    const bool wasDefault = it->isDefault;
    rows.erase(it);
    if (wasDefault && !rows.isEmpty())
        rows.first().isDefault = true;
    return true;
}

bool fillVariantPrices(QList<SpVariantRow> &rows, std::optional<qint64> price)
{
    if (!price || *price < 1)
        return false;
    for (SpVariantRow &row : rows)
        row.priceToman = *price;
    return true;
}

QString variantLabelOf(const SpVariantRow &row, const SpFormOptions &options)
{
    if (row.label && !row.label->trimmed().isEmpty())
        return *row.label;
    if (row.attributeValueIds.isEmpty())
        return VariantStepTexts::unnamedRow();
    QStringList parts;
    for (qint64 id : row.attributeValueIds) {
        const auto found = options.valueById(id);
        // Ids 4 and 9, with 9 unknown, give the text of 4 and then #9.
        parts.append(found ? found->second.value : QStringLiteral("#") + QString::number(id));
    }
    return parts.join(QStringLiteral("، "));
}

QString variantSwatch(const std::optional<QString> &code)
{
    if (!code)
        return QString();
    QString hex = *code;
    hex.remove(u'#');
    // ASCII only: QChar::isDigit would also let Persian digits through.
    const auto isHexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    // #FFAA00 becomes #ffaa00, while the three-digit #FA0 gives none.
    if (hex.size() == 6 && std::all_of(hex.cbegin(), hex.cend(), isHexDigit))
        return u'#' + hex.toLower();
    return QStringLiteral("none");
}
