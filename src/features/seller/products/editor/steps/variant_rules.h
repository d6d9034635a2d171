#pragma once
// The rules of the variant body, free of any view: combination keys and counts, the
// merge of generated rows with the rows on the form, the default mark, the one price
// for all, the label of a row and the swatch of a colour value.
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QString>
#include <optional>

// The value ids sorted as numbers and joined with "-": the order of choice does not count.
QString variantComboKey(QList<qint64> valueIds);

// The product of the lengths of the choices that hold a value; 0 when none does. An
// attribute without values is left out rather than making it 0.
qint64 variantCombinations(const SpVariantChoices &choices);

struct VariantMerge {
    QList<SpVariantRow> rows;
    // The rows on the form with an id that the new list leaves out.
    int droppedSaved = 0;
};

// One row per generated row, in the answer's order: the form's row with the same
// combination key when there is one (the later of two rows with one key), else the
// generated row.
VariantMerge mergeGeneratedVariants(const QList<SpVariantRow> &current, const QList<SpVariantRow> &generated);

// One default row: the first row when none is, only the first of several.
void keepOneDefault(QList<SpVariantRow> &rows);

// The row leaves the list; when it was the default, the first remaining row takes the
// mark. False when no row has the uid.
bool removeVariantRow(QList<SpVariantRow> &rows, const QString &uid);

// Every row's price becomes the amount when it is 1 or more; whether anything was done.
bool fillVariantPrices(QList<SpVariantRow> &rows, std::optional<qint64> price);

// The row's label when it is not blank (as stored); else the texts of its values
// joined with "، " ("#" and the id for a value the options do not know); "تنوع" for
// a row without values.
QString variantLabelOf(const SpVariantRow &row, const SpFormOptions &options);

// The swatch of a value's colour code: "" for no code, "#rrggbb" when the code without
// its "#"s is six hexadecimal digits, else "none" (a swatch without a colour of its own).
QString variantSwatch(const std::optional<QString> &code);
