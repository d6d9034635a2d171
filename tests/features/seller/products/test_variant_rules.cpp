// The variant body's rules without a screen: combination keys and counts, the merge of
// generated rows with the rows on the form, the default mark, removal, the one price
// for all, a row's label and a colour value's swatch.
#include "kelvaro_test.h"

#include "features/seller/products/editor/steps/variant_rules.h"
#include "features/seller/products/editor/steps/variant_step_texts.h"

namespace {
// Rows written as "uid ids [saved] [default] [price=N]": the ids comma-separated, "-"
// for none; a saved row gets an id of 1000 plus its place.
QList<SpVariantRow> variantRulesRows(const QStringList &specs)
{
    // Each spec becomes one row, in list order. The uid doubles as a marker of where a row came
    // from: the merge cases give the form's rows "a", "b", "c" and the generated ones "g" names,
    // so a list of uids shows which side won.
    QList<SpVariantRow> rows;
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(u' ', Qt::SkipEmptyParts);
        SpVariantRow row;
        row.uid = parts.value(0);
        // A row without values has to be written with "-". Left out, the second part would be an
        // empty text, whose split still yields one empty piece, and the row would get the value id
        // 0.
        if (parts.value(1) != u"-")
            for (const QString &id : parts.value(1).split(u','))
                row.attributeValueIds.append(id.toLongLong());
        // The words after the ids may come in any order, and a word that matches none of the three
        // forms is passed over in silence, so a misspelt flag gives a plain row.
        for (const QString &flag : parts.mid(2)) {
            if (flag == u"saved") {
                // The size is read before this row is appended, so places count from zero: the
                // first row gets 1000, the second 1001. The id thus differs from row to row, which
                // lets the merge check notice rows that were mixed up.
                row.id = 1000 + rows.size();
                row.exists = true;
            } else if (flag == u"default") {
                row.isDefault = true;
            } else if (flag.startsWith(u"price=")) {
                // Six is the length of "price=", so "price=245000" leaves 245000. Without this
                // flag the price stays unset, which is not the same as a price of 0.
                row.priceToman = flag.mid(6).toLongLong();
            }
        }
        rows.append(row);
    }
    return rows;
}

QStringList variantRulesUids(const QList<SpVariantRow> &rows)
{
    QStringList out;
    for (const SpVariantRow &r : rows)
        out.append(r.uid);
    return out;
}

QStringList variantRulesDefaults(const QList<SpVariantRow> &rows)
{
    QStringList out;
    // Collects all marked rows and doesn't stop at the first, so a list with two defaults shows up
    // as a mismatch.
    for (const SpVariantRow &r : rows)
        if (r.isDefault)
            out.append(r.uid);
    return out;
}

// "1:101,102;4:" -> [(1, [101, 102]), (4, [])]
SpVariantChoices variantRulesChoices(const QString &spec)
{
    SpVariantChoices out;
    for (const QString &entry : spec.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':');
        QList<qint64> values;
        // Skipping empty parts makes "4:" an attribute with an empty value list. Otherwise it
        // would hold the single value 0 and count as a real choice in the combinations.
        for (const QString &v : parts.value(1).split(u',', Qt::SkipEmptyParts))
            values.append(v.toLongLong());
        out.append({parts.value(0).toLongLong(), values});
    }
    return out;
}

// Colour (1) with black and blue, size (4) with S; the colour codes as the server
// may send them.
SpFormOptions variantRulesOptions()
{
    SpAttribute colour;
    colour.id = 1;
    colour.name = QStringLiteral("رنگ");
    colour.isVariant = true;
    // One code has a number sign and capitals, the other has neither.
    colour.values = {{101, QStringLiteral("مشکی"), QStringLiteral("#1F2937")}, {104, QStringLiteral("آبی"), QStringLiteral("2563eb")}};
    SpAttribute size;
    size.id = 4;
    size.name = QStringLiteral("سایز");
    size.isVariant = true;
    size.values = {{401, QStringLiteral("S"), std::nullopt}};
    SpFormOptions options;
    options.attributes = {colour, size};
    return options;
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first; the test then runs once for each row added there. The column names and types must match
// those in the QFETCH calls.
class TestVariantRules : public QObject {
    Q_OBJECT
private slots:
    void comboKeyIgnoresTheOrderOfChoice()
    {
        QCOMPARE(variantComboKey({12, 5}), QStringLiteral("5-12"));
        QCOMPARE(variantComboKey({5, 12}), variantComboKey({12, 5}));
        // Sorted as numbers, not as texts.
        QCOMPARE(variantComboKey({101, 9, 40}), QStringLiteral("9-40-101"));
        // No values give an empty key, not a failure.
        QCOMPARE(variantComboKey({}), QString());
    }

    void combinations_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<qint64>("count");
        // An attribute without values is left out of the product: 3 x 4 = 12. Taken as a factor of
        // 0 it would wipe out the whole count.
        QTest::newRow("3 x 4 and an attribute without values") << "1:101,102,103;4:401,402,403,404;3:" << qint64(12);
        QTest::newRow("the empty attribute first") << "3:;1:101,102" << qint64(2);
        QTest::newRow("one value") << "4:401" << qint64(1);
        // With nothing chosen the count is 0, although a product over no factors would naturally
        // come to 1.
        QTest::newRow("attributes without values") << "1:;4:" << qint64(0);
        QTest::newRow("no attribute") << "" << qint64(0);
    }
    void combinations()
    {
        QFETCH(QString, choices);
        QFETCH(qint64, count);
        QCOMPARE(variantCombinations(variantRulesChoices(choices)), count);
    }

    void merge_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("generated");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("droppedSaved");
        // a and b are saved with ids 1000 and 1001, c is not saved. At most two rows can therefore
        // count as dropped saved ones.
        const QStringList three{"a 101 saved price=245000", "b 104 saved price=250000", "c 105 price=99000"};
        // Rows are matched by their combination key, so g1 to g3 give way to a, b and c. Nothing
        // on the form has the key "102", so g4 comes in as generated.
        QTest::newRow("a value added") << three << QStringList{"g1 101", "g2 104", "g3 105", "g4 102"}
                                       << QStringList{"a", "b", "c", "g4"} << 0;
        // The key "101" is not "101-401", so no old row matches and all three are replaced. The
        // count is 2, not 3, because c was never saved.
        QTest::newRow("an attribute added") << three << QStringList{"g1 101,401", "g2 104,401", "g3 105,401"}
                                            << QStringList{"g1", "g2", "g3"} << 2;
        QTest::newRow("a saved row's value removed") << three << QStringList{"g1 101", "g3 105"}
                                                     << QStringList{"a", "c"} << 1;
        QTest::newRow("an unsaved row's value removed") << three << QStringList{"g1 101", "g2 104"}
                                                        << QStringList{"a", "b"} << 0;
        // Kept rows take the order of the generated list, not the one they had on the form.
        QTest::newRow("the answer's order") << three << QStringList{"g3 105", "g2 104", "g1 101"}
                                            << QStringList{"c", "b", "a"} << 0;
        // Both sides have the key "101-401". The kept row still holds its ids as 401, 101, which
        // the last comparison in the test checks.
        QTest::newRow("values chosen in another order") << QStringList{"a 401,101 saved"} << QStringList{"g 101,401"}
                                                        << QStringList{"a"} << 0;
        // Being saved gives no priority: b replaces a under the key "101", and a is counted as a
        // dropped saved row.
        QTest::newRow("the later of two rows with one key")
            << QStringList{"a 101 saved", "b 101"} << QStringList{"g 101"} << QStringList{"b"} << 1;
        QTest::newRow("an answer without rows") << three << QStringList{} << QStringList{} << 2;
    }
    void merge()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, generated);
        QFETCH(QStringList, rows);
        QFETCH(int, droppedSaved);
        const QList<SpVariantRow> before = variantRulesRows(current);
        // The form's rows go first and the generated ones second; swapped, the typed prices and
        // saved ids would be the ones lost.
        const VariantMerge merged = mergeGeneratedVariants(before, variantRulesRows(generated));
        QCOMPARE(variantRulesUids(merged.rows), rows);
        QCOMPARE(merged.droppedSaved, droppedSaved);
        // A kept row is that very row, with its id and what was typed into it.
        for (const SpVariantRow &row : merged.rows)
            for (const SpVariantRow &old : before)
                if (old.uid == row.uid) {
                    QCOMPARE(row.id, old.id);
                    QCOMPARE(row.priceToman, old.priceToman);
                    QCOMPARE(row.attributeValueIds, old.attributeValueIds);
                }
    }

    void oneDefault_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("defaults");
        QTest::newRow("none: the first") << QStringList{"a 101", "b 104"} << QStringList{"a"};
        QTest::newRow("one in the middle stays") << QStringList{"a 101", "b 104 default", "c 105"} << QStringList{"b"};
        QTest::newRow("several: the first of them") << QStringList{"a 101", "b 104 default", "c 105 default"}
                                                    << QStringList{"b"};
        QTest::newRow("no rows") << QStringList{} << QStringList{};
    }
    void oneDefault()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, defaults);
        QList<SpVariantRow> list = variantRulesRows(rows);
        keepOneDefault(list);
        QCOMPARE(variantRulesDefaults(list), defaults);
        // The list was changed in place, so the expected uids are read from the specs again.
        // Moving the mark must neither reorder nor drop rows.
        QCOMPARE(variantRulesUids(list), variantRulesUids(variantRulesRows(rows)));
    }

    void removal_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("defaults");
        const QStringList three{"a 101", "b 104 default", "c 105"};
        // The mark goes to the top of the list, to a, and not to c, the row that followed the
        // removed one.
        QTest::newRow("the default: the first remaining") << three << "b" << true << QStringList{"a", "c"}
                                                         << QStringList{"a"};
        QTest::newRow("the first default: the next") << QStringList{"a 101 default", "b 104"} << "a" << true
                                                     << QStringList{"b"} << QStringList{"b"};
        QTest::newRow("another row: the default stays") << three << "c" << true << QStringList{"a", "b"}
                                                        << QStringList{"b"};
        QTest::newRow("the only row") << QStringList{"a 101 default"} << "a" << true << QStringList{}
                                      << QStringList{};
        // An unknown uid returns false and leaves both the rows and the default as they were.
        QTest::newRow("an unknown row") << three << "x" << false << QStringList{"a", "b", "c"} << QStringList{"b"};
    }
    void removal()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, uid);
        QFETCH(bool, found);
        QFETCH(QStringList, left);
        QFETCH(QStringList, defaults);
        QList<SpVariantRow> list = variantRulesRows(rows);
        // This call does the removal as well as giving the result, so it has to come before the
        // two checks on the list.
        QCOMPARE(removeVariantRow(list, uid), found);
        QCOMPARE(variantRulesUids(list), left);
        QCOMPARE(variantRulesDefaults(list), defaults);
    }

    void fill_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QVariant>("after");
        QTest::newRow("none") << QVariant() << false << QVariant();
        // A price of 0 is treated like no price: the call returns false and no row is touched.
        QTest::newRow("0") << QVariant(qint64(0)) << false << QVariant();
        QTest::newRow("250") << QVariant(qint64(250)) << true << QVariant(qint64(250));
    }
    void fill()
    {
        QFETCH(QVariant, price);
        QFETCH(bool, changed);
        QFETCH(QVariant, after);
        // One row has a price and one has none, so the test shows that a fill overwrites 120000 as
        // well as setting the empty one, and that a refused fill alters neither.
        QList<SpVariantRow> rows = variantRulesRows({"a 101 price=120000", "b 104"});
        const std::optional<qint64> amount = price.isValid() ? std::optional<qint64>(price.toLongLong()) : std::nullopt;
        QCOMPARE(fillVariantPrices(rows, amount), changed);
        if (changed) {
            for (const SpVariantRow &r : rows)
                QCOMPARE(r.priceToman, after.toLongLong());
        } else {
            QCOMPARE(rows.at(0).priceToman, qint64(120000));
            QCOMPARE(rows.at(1).priceToman, std::nullopt);
        }
    }

    void label_data()
    {
        QTest::addColumn<QVariant>("label");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("shown");
        // The spaces around a stored label are kept; only a label made of nothing but spaces
        // counts as missing.
        QTest::newRow("its label as stored") << QVariant(QStringLiteral(" پک ویژه ")) << QList<int>{101}
                                             << QStringLiteral(" پک ویژه ");
        QTest::newRow("a blank label: the values") << QVariant(QStringLiteral("   ")) << QList<int>{101, 401}
                                                   << QStringLiteral("مشکی، S");
        // The names follow the order of the row's ids, so the size comes before the colour here
        // although the options list the colour first.
        QTest::newRow("no label") << QVariant() << QList<int>{401, 104} << QStringLiteral("S، آبی");
        // An id that the options don't hold is shown as its number, so the row can still be told
        // apart.
        QTest::newRow("an unknown value") << QVariant() << QList<int>{101, 999} << QStringLiteral("مشکی، #999");
        QTest::newRow("no values") << QVariant() << QList<int>{} << VariantStepTexts::unnamedRow();
    }
    void label()
    {
        QFETCH(QVariant, label);
        QFETCH(QList<int>, ids);
        QFETCH(QString, shown);
        SpVariantRow row;
        // An invalid variant leaves the label unset, which keeps "no label" a separate case from a
        // blank one.
        if (label.isValid())
            row.label = label.toString();
        for (int id : ids)
            row.attributeValueIds.append(id);
        QCOMPARE(variantLabelOf(row, variantRulesOptions()), shown);
    }

    void swatch_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("swatch");
        QTest::newRow("with a number sign") << QVariant(QStringLiteral("#1F2937")) << QStringLiteral("#1f2937");
        QTest::newRow("without one") << QVariant(QStringLiteral("2563eb")) << QStringLiteral("#2563eb");
        // Removing both signs leaves the six digits 12ab34. Removing only the leading one would
        // leave seven characters, and the code would be refused.
        QTest::newRow("every number sign removed") << QVariant(QStringLiteral("#12#ab34")) << QStringLiteral("#12ab34");
        QTest::newRow("a colour word") << QVariant(QStringLiteral("red")) << QStringLiteral("none");
        QTest::newRow("five digits") << QVariant(QStringLiteral("#12345")) << QStringLiteral("none");
        QTest::newRow("not hexadecimal") << QVariant(QStringLiteral("#12345g")) << QStringLiteral("none");
        // Six characters long, but only five are digits. A check by number parsing alone could let
        // it through, since QString's conversions accept a leading plus.
        QTest::newRow("a sign") << QVariant(QStringLiteral("+12345")) << QStringLiteral("none");
        // A missing code gives an empty text, while a code that is there but can't be used gives
        // "none".
        QTest::newRow("no code") << QVariant() << QString();
    }
    void swatch()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, swatch);
        const std::optional<QString> given = code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt;
        QCOMPARE(variantSwatch(given), swatch);
    }
};

KELVARO_TEST(TestVariantRules)
#include "test_variant_rules.moc"
