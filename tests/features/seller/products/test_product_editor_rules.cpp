// The product editor's rules without a screen: which step shows a field, the error
// map's queries, the local check, the change-only update body, the save buttons, the
// description's HTML as text, restoring a draft over a loaded product, the display
// texts, and the draft store's keys and its tolerance of unreadable texts.
#include "kelvaro_test.h"

#include "core/storage/preferences.h"
#include "features/seller/products/editor/editor_errors.h"
#include "features/seller/products/editor/product_drafts.h"
#include "features/seller/products/editor/product_editor_rules.h"
#include "features/seller/products/editor/product_editor_texts.h"

#include <QTemporaryDir>
#include <functional>

using RulesFormChange = std::function<void(SpProductForm &)>;
// Qt Test stores table cells as meta-type values, so a type used with addColumn and QFETCH must be
// known to the meta-type system. Here a table row can then carry a function that edits a form. The
// macro has to stand at global scope, ahead of the test classes that use the columns.
Q_DECLARE_METATYPE(RulesFormChange)
Q_DECLARE_METATYPE(QList<SpWarehouse>)

namespace {

// A simple product that passes the local check.
SpProductForm rulesValidForm()
{
    // The tables start from this form and break one thing at a time, so its values are part of
    // their expectations: the price of 100 is why a compare price of 100 fails and 101 passes. The
    // fields not set here keep their defaults, which the local check must accept too.
    SpProductForm f;
    f.name = QStringLiteral("هدفون");
    f.categoryId = 12;
    f.priceToman = 100;
    return f;
}

// The label repeats the key. A result with a different label therefore cannot have come from a
// list built here, which seoStatuses relies on to recognise the built-in Persian labels.
SpStatusOption rulesStatus(const char *key)
{
    SpStatusOption s;
    s.key = QString::fromLatin1(key);
    s.label = s.key;
    return s;
}

QList<SpStatusOption> rulesStatuses(const QStringList &keys)
{
    // The order of the keys is kept, since several tests depend on which status is listed first.
    // The Latin-1 bytes live until the end of the append statement, long enough for rulesStatus to
    // copy them into a QString; keys outside Latin-1 would be damaged.
    QList<SpStatusOption> out;
    for (const QString &k : keys)
        out.append(rulesStatus(k.toLatin1().constData()));
    return out;
}

// An empty optional stands for a price the seller left out, which is not the same input as 0.
SpVariantRow rulesVariant(std::optional<qint64> price, std::optional<qint64> compare)
{
    SpVariantRow row;
    row.priceToman = price;
    row.comparePriceToman = compare;
    return row;
}

// An empty path stands for a file that has been chosen but not uploaded. The name is filled in so
// that the path is what decides the outcome.
SpDigitalFile rulesFile(std::optional<QString> path)
{
    SpDigitalFile file;
    file.name = QStringLiteral("a.pdf");
    file.path = std::move(path);
    return file;
}

// Returns the keys in the order the JSON object iterates them, and the tests compare that order as
// well. The expected lists therefore follow the order in which the request was written, not the
// alphabet.
QStringList rulesKeys(const JsonValue &object)
{
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}
} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. A failed QCOMPARE or QVERIFY returns from the slot at once, so later lines may
// rely on what earlier ones established.
class TestProductEditorRules : public QObject {
    Q_OBJECT
private slots:
    // An error key is a dotted path such as variants.3.sku, where the number is a row index. The
    // table fixes two separate answers for a key: the step that owns it, and whether that step has
    // a field to show the message under. A key with a step but no field has to surface in the
    // step's summary instead.
    void fieldSteps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("shown"); // under a field of its step
        QTest::newRow("name") << "name" << "main" << true;
        QTest::newRow("row of further categories") << "category_ids.1" << "main" << false;
        // A key the editor does not know falls back to the main step and counts as not shown, so a
        // message from the server still has a place to appear.
        QTest::newRow("unknown name") << "seo_title" << "main" << false;
        QTest::newRow("variant code") << "variants.3.sku" << "pricing" << true;
        QTest::newRow("stock base") << "stock_base" << "pricing" << true;
        // This key belongs to the pricing step but has no field of its own there; errorQueries
        // uses it as the one message in that step's summary.
        QTest::newRow("variant values") << "attribute_value_ids" << "pricing" << false;
        QTest::newRow("image text") << "gallery.0.alt" << "images" << true;
        QTest::newRow("spec line") << "specs.0.name" << "specs" << false;
        QTest::newRow("box") << "box_contents" << "specs" << true;
        QTest::newRow("order maximum") << "max_qty" << "shipping" << true;
        QTest::newRow("file name") << "files.2.name" << "digital" << true;
        QTest::newRow("slug") << "slug" << "seo" << true;
        QTest::newRow("status") << "status" << "seo" << true;
    }
    void fieldSteps()
    {
        QFETCH(QString, key);
        QFETCH(QString, step);
        QFETCH(bool, shown);
        QCOMPARE(stepName(stepForField(key)), step);
        QCOMPARE(isShownField(key), shown);
        // Reading the name back must give the same step, so stepName and stepFromName have to be
        // changed together.
        QCOMPARE(stepFromName(step), std::optional<EditorStep>(stepForField(key)));
    }

    void stepLists()
    {
        // With default options and a default form there are six steps and no digital one, which is
        // the base the later cases vary.
        SpFormOptions options;
        SpProductForm form;
        const QList<EditorStep> six{EditorStep::main,  EditorStep::pricing,  EditorStep::images,
                                    EditorStep::specs, EditorStep::shipping, EditorStep::seo};
        QCOMPARE(stepsFor(options, form), six);
        form.type = QStringLiteral("variable"); // the type changes nothing
        QCOMPARE(stepsFor(options, form), six);
        // A digital product gets the step even though the options do not allow digital goods, so
        // its files stay reachable. The step goes in at index 5, between shipping at 4 and search
        // at 6, which gives seven in all.
        form.isDigital = true;
        QCOMPARE(stepsFor(options, form).size(), 7);
        QCOMPARE(stepsFor(options, form).at(5), EditorStep::digital);
        // The other way in: the options allow digital goods while the product is not digital yet.
        // Either condition is enough.
        form.isDigital = false;
        options.digitalAllowed = true;
        QCOMPARE(stepsFor(options, form).at(5), EditorStep::digital);
        QCOMPARE(stepLabel(EditorStep::pricing), QStringLiteral("قیمت و موجودی"));
        QCOMPARE(stepLabel(EditorStep::seo), QStringLiteral("سئو و انتشار"));
    }

    void errorQueries()
    {
        // Eight messages under seven keys, because variants.1.price_toman is filed twice and holds
        // b, then a. The set mixes keys with a field, one without, a bare row key, and a row index
        // that begins with the digits of another.
        EditorErrors e;
        e.add(QStringLiteral("price_toman"), QStringLiteral("x"));
        e.add(QStringLiteral("attribute_value_ids"), QStringLiteral("y"));
        e.add(QStringLiteral("variants.0.sku"), QStringLiteral("z"));
        e.add(QStringLiteral("variants.1"), QStringLiteral("a"));
        e.add(QStringLiteral("variants.1.price_toman"), QStringLiteral("b"));
        e.add(QStringLiteral("variants.1.price_toman"), QStringLiteral("a"));
        // Guards the prefix rule: variants.10 starts with the text variants.1, but the next
        // character is 0 and not a point. A bare startsWith would let c into the answer for row 1
        // and would make without() drop this key.
        e.add(QStringLiteral("variants.10.price_toman"), QStringLiteral("c"));
        e.add(QStringLiteral("files.0.path"), QStringLiteral("f"));
        // The prefix ends the key or is followed by a point; a message shows once.
        QCOMPARE(e.under(QStringLiteral("variants.1")), std::optional<QString>(QStringLiteral("a\nb")));
        QCOMPARE(e.under(QStringLiteral("variants.2")), std::nullopt);
        // Gives the first message of exactly this key, so the second one, a, is left out. The next
        // check shows that keys below variants do not count for variants itself.
        QCOMPARE(e.of(QStringLiteral("variants.1.price_toman")), std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(e.of(QStringLiteral("variants")), std::nullopt);
        // The price and the variant keys are shown at their fields and files.0.path belongs to
        // another step, which leaves the message of attribute_value_ids.
        QCOMPARE(e.summaryFor(EditorStep::pricing), QStringList{QStringLiteral("y")});
        QVERIFY(e.stepHas(EditorStep::pricing));
        QVERIFY(!e.stepHas(EditorStep::main));

        // A step the product does not have is not considered.
        const QList<EditorStep> withoutDigital{EditorStep::main, EditorStep::seo};
        // The one error sits on the digital step, which is absent from the list given, so there is
        // no step to jump to. Without this rule the editor could be sent to a step it does not
        // display.
        EditorErrors files;
        files.add(QStringLiteral("files.0.path"), QStringLiteral("f"));
        QCOMPARE(files.firstFailing(withoutDigital), std::nullopt);
        // Step order wins over the order of the keys.
        EditorErrors both;
        // The slug is filed first, yet main is returned because the list of steps is searched in
        // its own order. The seller is led to the earliest step that needs work.
        both.add(QStringLiteral("slug"), QStringLiteral("s"));
        both.add(QStringLiteral("name"), QStringLiteral("n"));
        QCOMPARE(both.firstFailing(withoutDigital), std::optional<EditorStep>(EditorStep::main));

        // Clears a whole variant row by the same prefix rule as under(): variants.1 and
        // variants.1.price_toman go, and 7 keys become 5. The answer is a new map, so a caller has
        // to keep the returned value.
        const EditorErrors cleared = e.without(QStringLiteral("variants.1"));
        QCOMPARE(cleared.keys(), (QStringList{"price_toman", "attribute_value_ids", "variants.0.sku",
                                              "variants.10.price_toman", "files.0.path"}));
        QCOMPARE(e.keys().size(), 7); // the receiver is unchanged

        // The unknown key lands on the main step and has no field, so it is listed. The name has a
        // field there and is left to that field.
        EditorErrors unknown;
        unknown.add(QStringLiteral("seo_title"), QStringLiteral("u"));
        unknown.add(QStringLiteral("name"), QStringLiteral("u"));
        QCOMPARE(unknown.summaryFor(EditorStep::main), QStringList{QStringLiteral("u")});

        // The details step shows its placed keys under their fields, so the box
        // above the step lists only what no field shows.
        EditorErrors specs;
        // These keys follow patterns with row numbers in fixed places, for example
        // specs.1.items.2.value, and the details step can point to the exact row. None of them may
        // reach the summary.
        for (const char *key : {"specs.0.group", "specs.1.items.2.value", "attribute_values.3",
                                "attribute_values.0.attribute_value_id", "box_contents.4"})
            specs.add(QString::fromLatin1(key), QStringLiteral("placed"));
        // Both keys start like placed ones but fit no pattern: name is not a part of a spec group
        // that the step shows, and x is not a row number as the 4 in box_contents.4 is. They must
        // fall through to the summary or their messages would be lost.
        specs.add(QStringLiteral("specs.0.name"), QStringLiteral("loose"));
        specs.add(QStringLiteral("box_contents.x"), QStringLiteral("odd"));
        QCOMPARE(specs.summaryFor(EditorStep::specs), (QStringList{"loose", "odd"}));

        // The shape of a server reply: a field name with its list of messages. The empty list
        // checks that the first message is not read without looking.
        QMap<QString, QStringList> fields{{QStringLiteral("slug"), {QStringLiteral("taken")}},
                                          {QStringLiteral("name"), {}}};
        const EditorErrors server = EditorErrors::fromFields(fields);
        QCOMPARE(server.of(QStringLiteral("slug")), std::optional<QString>(QStringLiteral("taken")));
        QCOMPARE(server.of(QStringLiteral("name")), std::nullopt); // an empty list has no first message
    }

    void localCheck_data()
    {
        // A row's function edits a fresh valid form. The expected keys are in the order the check
        // files them, and the message is compared for the first key alone, so a row with two keys
        // pins the text of one.
        QTest::addColumn<RulesFormChange>("change");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("first"); // the first message filed
        QTest::newRow("valid") << RulesFormChange([](SpProductForm &) {}) << QStringList() << QString();
        QTest::newRow("blank name") << RulesFormChange([](SpProductForm &f) { f.name = QStringLiteral("  "); })
                                    << QStringList{"name"} << EditorTexts::nameMissing();
        QTest::newRow("no category") << RulesFormChange([](SpProductForm &f) { f.categoryId.reset(); })
                                     << QStringList{"category_id"} << EditorTexts::categoryMissing();
        QTest::newRow("no price") << RulesFormChange([](SpProductForm &f) { f.priceToman.reset(); })
                                  << QStringList{"price_toman"} << EditorTexts::priceMissing();
        // Zero counts as no price and gets the same message as an empty field.
        QTest::newRow("price 0") << RulesFormChange([](SpProductForm &f) { f.priceToman = 0; })
                                 << QStringList{"price_toman"} << EditorTexts::priceMissing();
        // The compare price must be strictly above the price: 100 against 100 fails, and 101 in
        // the next row passes.
        QTest::newRow("compare equal") << RulesFormChange([](SpProductForm &f) { f.comparePriceToman = 100; })
                                       << QStringList{"compare_price_toman"} << EditorTexts::compareNotAbove();
        QTest::newRow("compare above") << RulesFormChange([](SpProductForm &f) { f.comparePriceToman = 101; })
                                       << QStringList() << QString();
        QTest::newRow("variable without rows")
            << RulesFormChange([](SpProductForm &f) { f.type = QStringLiteral("variable"); })
            << QStringList{"variants"} << EditorTexts::variantsMissing();
        QTest::newRow("variable rows")
            << RulesFormChange([](SpProductForm &f) {
                   f.type = QStringLiteral("variable");
                   f.priceToman.reset(); // the simple price is not checked
                   // Row 0 passes with 600 above 500. Row 1 has no price, which files
                   // variants.1.price_toman. Row 2 has 700 against 700, which files
                   // variants.2.compare_price_toman. The indexes count from 0 and include the rows
                   // that pass, so the editor can find the right row again.
                   f.variants = {rulesVariant(500, 600), rulesVariant(std::nullopt, std::nullopt),
                                 rulesVariant(700, 700)};
               })
            << QStringList{"variants.1.price_toman", "variants.2.compare_price_toman"}
            << EditorTexts::variantPriceMissing();
        QTest::newRow("maximum 0 without minimum")
            << RulesFormChange([](SpProductForm &f) {
                   // With no minimum given, a maximum of 0 is still too low, so the missing
                   // minimum has to be read as at least 1. Treating it as 0 would let through a
                   // product nobody can order.
                   f.minQty.reset();
                   f.maxQty = 0;
               })
            << QStringList{"max_qty"} << EditorTexts::maxBelowMin();
        QTest::newRow("maximum equal to minimum") << RulesFormChange([](SpProductForm &f) {
            // Equal bounds are allowed and mean a fixed order quantity, here 3.
            f.minQty = 3;
            f.maxQty = 3;
        }) << QStringList() << QString();
        QTest::newRow("digital file not uploaded")
            << RulesFormChange([](SpProductForm &f) {
                   // File 0 has a path and passes, and file 1 has none and is reported under its
                   // own index.
                   f.isDigital = true;
                   f.files = {rulesFile(QStringLiteral("p/a.pdf")), rulesFile(std::nullopt)};
               })
            << QStringList{"files.1.path"} << EditorTexts::fileNotUploaded();
        // Files left on a product that is not digital are ignored; otherwise they would block
        // saving from a step the seller may not even see.
        QTest::newRow("files of a product that is not digital")
            << RulesFormChange([](SpProductForm &f) { f.files = {rulesFile(std::nullopt)}; }) << QStringList()
            << QString();
        QTest::newRow("several rules in order")
            << RulesFormChange([](SpProductForm &f) {
                   // The check does not stop at the first failure. It files all three, and their
                   // order decides which message comes first.
                   f.name.clear();
                   f.categoryId.reset();
                   f.priceToman.reset();
               })
            << QStringList{"name", "category_id", "price_toman"} << EditorTexts::nameMissing();
    }
    void localCheck()
    {
        QFETCH(RulesFormChange, change);
        QFETCH(QStringList, keys);
        QFETCH(QString, first);
        SpProductForm form = rulesValidForm();
        change(form);
        const EditorErrors errors = validateLocally(form);
        QCOMPARE(errors.keys(), keys);
        // The rows without errors have no first key to look up. value_or keeps the comparison
        // valid when the key has no message, so that case fails as a mismatch and does not read an
        // empty optional.
        if (!keys.isEmpty())
            QCOMPARE(errors.of(keys.first()).value_or(QString()), first);
    }

    void changeOnlyBody_data()
    {
        // The sent column lists the keys of the body in request order. Status ends every row,
        // because the body carries it even when it did not change.
        QTest::addColumn<RulesFormChange>("change");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("nothing changed: the status") << RulesFormChange([](SpProductForm &) {}) << QStringList{"status"};
        QTest::newRow("price") << RulesFormChange([](SpProductForm &f) { f.priceToman = 2000; })
                               << QStringList{"price_toman", "status"};
        // Stock goes from 5 to 9 while its base stays at 5. The base travels along although it is
        // unchanged, so the receiver gets both the new number and the one the edit started from.
        QTest::newRow("stock brings its base")
            << RulesFormChange([](SpProductForm &f) { f.stock = 9; }) << QStringList{"stock", "stock_base", "status"};
        // The same two highlights in another order count as a change, since a list is compared in
        // order.
        QTest::newRow("highlight order") << RulesFormChange([](SpProductForm &f) { f.highlights = {"b", "a"}; })
                                         << QStringList{"highlights", "status"};
        // The two added spaces are gone once toRequest has built the request, so both requests
        // hold the same name and nothing but the status is sent.
        QTest::newRow("name trimmed the same")
            << RulesFormChange([](SpProductForm &f) { f.name += QStringLiteral("  "); }) << QStringList{"status"};
        // The single-variant keys are not in a variable body, so nothing clears them.
        QTest::newRow("became variable")
            << RulesFormChange([](SpProductForm &f) {
                   f.type = QStringLiteral("variable");
                   f.variants = {rulesVariant(500, std::nullopt)};
               })
            << QStringList{"type", "variants", "status"};
    }
    void changeOnlyBody()
    {
        QFETCH(RulesFormChange, change);
        QFETCH(QStringList, sent);
        SpProductForm form = rulesValidForm();
        form.id = 42;
        form.highlights = {QStringLiteral("a"), QStringLiteral("b")};
        form.stock = 5;
        form.stockBase = 5;
        // The baseline has to be taken before the change is applied. Both sides come from
        // toRequest, so its clean-up of values affects them alike and cannot show up as a
        // difference.
        const JsonValue baseline = form.toRequest();
        change(form);
        const JsonValue body = diffRequest(baseline, form.toRequest());
        QCOMPARE(rulesKeys(body), sent);
        QCOMPARE(body["status"], JsonValue("draft"));
    }

    void changeOnlyBodyEdges()
    {
        // A key missing from the baseline counts as null; the stock base goes only
        // when the body has one that is not null.
        const JsonValue baseline = {{"a", 1}, {"gone", 2}};
        // Against the baseline, a is equal and b is null where the baseline has nothing, so both
        // are dropped. c and stock are new and go out, stock_base is null and stays behind, and
        // status goes as usual. The key gone is not mentioned in the body, because the comparison
        // walks the keys of the request.
        const JsonValue request = {{"a", 1}, {"b", nullptr}, {"c", 3}, {"stock", 4}, {"stock_base", nullptr},
                                   {"status", "pending"}};
        QCOMPARE(rulesKeys(diffRequest(baseline, request)), (QStringList{"c", "stock", "status"}));
        // A null baseline has no keys, so each value that is not null is sent. Here a returns to
        // the body and b still stays out.
        QCOMPARE(rulesKeys(diffRequest(JsonValue(), request)), (QStringList{"a", "c", "stock", "status"}));
        // Objects whose keys come in another order differ.
        const JsonValue before = {{"o", {{"x", 1}, {"y", 2}}}, {"status", "draft"}};
        // The same two members in reverse order are reported as changed. The cost is a field sent
        // without need, not a lost edit.
        const JsonValue after = {{"o", {{"y", 2}, {"x", 1}}}, {"status", "draft"}};
        QCOMPARE(rulesKeys(diffRequest(before, after)), (QStringList{"o", "status"}));
    }

    void saveButtons_data()
    {
        // The status as loaded is a column apart from the form's own status, because the seller
        // may already have picked another one in the form. The rows follow the choice of the
        // primary button from publishing, to review, to a plain save.
        QTest::addColumn<QStringList>("options");  // the options' status keys
        QTest::addColumn<bool>("autoApprove");
        QTest::addColumn<bool>("saved");           // the form has an id
        QTest::addColumn<QStringList>("allowed");  // the form's allowed statuses
        QTest::addColumn<QString>("baseline");     // the status as loaded
        QTest::addColumn<QString>("status");       // the form's status
        QTest::addColumn<QString>("primaryLabel");
        QTest::addColumn<QString>("primaryStatus");
        QTest::addColumn<QString>("secondary");
        const QStringList draftPending{"draft", "pending"};
        QTest::newRow("new, review") << draftPending << false << false << QStringList() << "" << "draft"
                                     << EditorTexts::saveForReview() << "pending" << EditorTexts::saveDraft();
        QTest::newRow("new, auto approve") << QStringList{"draft", "published"} << true << false << QStringList()
                                           << "" << "draft" << EditorTexts::saveAndPublish() << "published"
                                           << EditorTexts::saveDraft();
        // Automatic approval alone does not offer publishing. The status published must also be in
        // the list, and without it the button falls back to review.
        QTest::newRow("auto approve without publishing")
            << draftPending << true << false << QStringList() << "" << "draft" << EditorTexts::saveForReview()
            << "pending" << EditorTexts::saveDraft();
        // The options lack published, but the product's own list has it, and that list goes first
        // when it is not empty. A product that was loaded as published stays published on saving
        // and is not sent back to review.
        QTest::newRow("published product") << draftPending << false << true
                                           << QStringList{"draft", "pending", "published"} << "published"
                                           << "published" << EditorTexts::saveChanges() << "published"
                                           << EditorTexts::save();
        QTest::newRow("published, the form's list empty: the options'")
            << QStringList{"draft", "published"} << false << true << QStringList() << "published" << "published"
            << EditorTexts::saveChanges() << "published" << EditorTexts::save();
        QTest::newRow("pending product") << draftPending << false << true << QStringList{"draft", "pending"}
                                         << "pending" << "pending" << EditorTexts::saveForReview() << "pending"
                                         << EditorTexts::save();
        // With neither published nor pending on offer, the primary button is a plain save that
        // keeps the form's status, here archived.
        QTest::newRow("nothing listed") << QStringList() << false << false << QStringList() << "" << "archived"
                                        << EditorTexts::save() << "archived" << EditorTexts::save();
    }
    void saveButtons()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, autoApprove);
        QFETCH(bool, saved);
        QFETCH(QStringList, allowed);
        QFETCH(QString, baseline);
        QFETCH(QString, status);
        QFETCH(QString, primaryLabel);
        QFETCH(QString, primaryStatus);
        QFETCH(QString, secondary);
        SpFormOptions o;
        o.statuses = rulesStatuses(options);
        o.autoApprove = autoApprove;
        SpProductForm f;
        // The presence of an id is what marks a form as saved; the number itself plays no part in
        // the expectations.
        if (saved)
            f.id = 7;
        f.allowedStatuses = rulesStatuses(allowed);
        f.status = status;
        const EditorPrimary primary = primaryAction(o, f, baseline);
        QCOMPARE(primary.label, primaryLabel);
        QCOMPARE(primary.status, primaryStatus);
        QCOMPARE(secondaryLabel(f), secondary);
    }

    void statusFallbackAndBlankForm()
    {
        // The wanted status, published, is not in the list. Draft is preferred as the replacement,
        // even though the third argument, pending, is listed as well.
        const QStringList withDraft{"draft", "pending"};
        QCOMPARE(allowedStatus(QStringLiteral("published"), withDraft, QStringLiteral("pending")),
                 QStringLiteral("draft"));
        QCOMPARE(allowedStatus(QStringLiteral("published"), QStringList{"pending"}, QStringLiteral("pending")),
                 QStringLiteral("pending"));
        // An empty list restricts nothing, so the wanted status comes back unchanged and the third
        // argument is not used.
        QCOMPARE(allowedStatus(QStringLiteral("published"), QStringList(), QStringLiteral("draft")),
                 QStringLiteral("published"));

        SpFormOptions o;
        // With no statuses in the options a blank form still starts as a draft.
        QCOMPARE(blankForm(o).status, QStringLiteral("draft"));
        o.statuses = rulesStatuses({"pending", "draft"});
        QCOMPARE(blankForm(o).status, QStringLiteral("draft"));
        // Without draft on offer the form starts as pending, the first status listed, so it never
        // begins with one the seller may not use. The options' list is also carried into the form.
        o.statuses = rulesStatuses({"pending", "published"});
        const SpProductForm blank = blankForm(o);
        QCOMPARE(blank.status, QStringLiteral("pending"));
        QCOMPARE(blank.allowedStatuses.size(), 2);
        QVERIFY(blank.descriptionAsText);
        QVERIFY(!blank.id);
    }

    void plainTextOfHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // The end of a paragraph becomes an empty line and the one after the last paragraph is
        // trimmed away. Tag names match in either case, with or without attributes.
        QTest::newRow("paragraphs") << "<p>یک</p><P class=\"x\">دو</P>" << "یک\n\nدو";
        QTest::newRow("line breaks") << "a<br>b<BR/>c<br />d" << "a\nb\nc\nd";
        QTest::newRow("list") << "<ul><li>یک</li><LI class=\"k\">دو</li></ul>" << "• یک\n\n• دو";
        QTest::newRow("headings and rows") << "<h2>عنوان</h2><table><tr><td>x</td></tr></table>" << "عنوان\n\nx";
        // Two orders matter here. Tags must be dropped before entities are decoded, or the decoded
        // <b> would be removed as a tag. And &amp;lt; must be decoded once, to &lt;, because
        // decoding &amp; before &lt; would turn it into a bare <.
        QTest::newRow("entities") << "a&nbsp;&lt;b&gt; &quot;c&quot; &#39;d&#39; می&zwnj;شود &amp;lt;"
                                  << QString::fromUtf8("a <b> \"c\" 'd' می\u200Cشود &lt;");
        QTest::newRow("spaces before a break") << "a  \t<br>b" << "a\nb";
        // Four breaks shrink to two newlines, so one empty line is the widest gap.
        QTest::newRow("many breaks") << "a<br><br><br><br>b" << "a\n\nb";
        QTest::newRow("tags dropped, trimmed") << "  <div><span style=\"x\">متن</span></div>  " << "متن";
    }
    void plainTextOfHtml()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(htmlToPlainText(html), text);
    }

    void restoringKeepsWhatTheServerHolds()
    {
        SpFormOptions options;
        options.statuses = rulesStatuses({"draft", "pending"});
        // The loaded product stands for the current state on the server. The draft is copied from
        // it and then changed, so the edits below are the differences that restoring has to sort
        // out.
        SpProductForm loaded = rulesValidForm();
        loaded.id = 42;
        loaded.statusLabel = QStringLiteral("منتشر شده");
        loaded.rejectionReason = QStringLiteral("تازه");
        loaded.canEdit = false;
        loaded.reserved = 3;
        loaded.totalStock = 9;
        loaded.allowedStatuses = rulesStatuses({"draft"});
        SpProductForm stale = loaded;
        // Each of these edits to the draft except the name must lose against the loaded product.
        // An old draft must not bring back an outdated status text, hide the current rejection
        // reason, unlock a product that cannot be edited or free reserved stock.
        stale.id = 41;
        stale.name = QStringLiteral("نام پیش‌نویس");
        stale.statusLabel = QStringLiteral("کهنه");
        stale.rejectionReason.reset();
        stale.canEdit = true;
        stale.reserved = 0;
        const SpProductForm restored = restoredForm(stale.toLocalJson(), loaded, options);
        QCOMPARE(restored.name, QStringLiteral("نام پیش‌نویس"));
        QCOMPARE(restored.id, std::optional<qint64>(42));
        QCOMPARE(restored.statusLabel, loaded.statusLabel);
        QCOMPARE(restored.rejectionReason, loaded.rejectionReason);
        QVERIFY(!restored.canEdit);
        QCOMPARE(restored.reserved, 3);
        QCOMPARE(restored.totalStock, std::optional<qint64>(9));
        // One status, from the product's own list; the options would have given two.
        QCOMPARE(restored.allowedStatuses.size(), 1);

        // A new product takes the options' statuses and stays without id.
        const SpProductForm fresh = restoredForm(stale.toLocalJson(), blankForm(options), options);
        QVERIFY(!fresh.id);
        QCOMPARE(fresh.allowedStatuses.size(), 2);

        // The draft store hands back a step number such as -1 unchecked, so it has to be brought
        // into range before it is used as an index. With 6 steps the valid range is 0 to 5, and 9
        // becomes 5.
        QCOMPARE(clampedStepIndex(-1, 6), 0);
        QCOMPARE(clampedStepIndex(3, 6), 3);
        QCOMPARE(clampedStepIndex(9, 6), 5);
    }

    void displayTexts()
    {
        SpFormOptions o;
        SpBrand brand;
        brand.id = 2;
        brand.name = QStringLiteral("نیک‌نام");
        o.brands = {brand};
        SpIdName tag;
        tag.id = 1;
        tag.name = QStringLiteral("ارسال رایگان");
        o.tags = {tag};
        SpProductForm f;
        // No brand gives an empty text. An id that the options do not know gives the number with a
        // # sign, so a brand missing from the list is still visible to the seller.
        QCOMPARE(brandText(f, o), QString());
        f.brandId = 2;
        QCOMPARE(brandText(f, o), QStringLiteral("نیک‌نام"));
        f.brandId = 9;
        QCOMPARE(brandText(f, o), QStringLiteral("برند #9"));
        // Tag 1 is found and shown by name, tag 5 is not and shows as #5. The two are joined with
        // a Persian comma in the order of the ids.
        f.tagIds = {1, 5};
        QCOMPARE(tagsText(f, o), QStringLiteral("ارسال رایگان، #5"));
        f.categoryIds = {77};
        QCOMPARE(extraCategoriesText(f, o), QStringLiteral("#77"));
        // Persian digits become Latin ones and the outer spaces go, so a code typed on a Persian
        // keyboard equals the same code typed on a Latin one.
        QCOMPARE(cleanCode(QStringLiteral("  ۶۲۶۰۱۲۳۴  ")), QStringLiteral("62601234"));
    }

    void stockHelp_data()
    {
        QTest::addColumn<QList<SpWarehouse>>("warehouses");
        QTest::addColumn<qint64>("defaultId");   // 0: none
        QTest::addColumn<QString>("formWarehouse"); // empty: none
        QTest::addColumn<qint64>("reserved");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<QString>("help");
        const SpWarehouse a{1, QStringLiteral("A"), false};
        // B alone has the third member set, which makes it qualify without being the default.
        const SpWarehouse b{2, QStringLiteral("B"), true};
        const SpWarehouse c{3, QStringLiteral("C"), false};
        QTest::newRow("no warehouse") << QList<SpWarehouse>() << qint64(0) << "" << qint64(0) << false
                                      << QStringLiteral("انبار پیش‌فرض");
        // A has no flag and is not the default, B is flagged, and C is the default by id 3. The
        // list is searched once for either reason, so B wins by coming first; the default id has
        // no priority over the flag.
        QTest::newRow("first qualifying in list order") << QList<SpWarehouse>{a, b, c} << qint64(3) << "" << qint64(0)
                                                        << false << QStringLiteral("انبار B");
        QTest::newRow("none qualifies: the first") << QList<SpWarehouse>{a, c} << qint64(0) << "" << qint64(0) << false
                                                   << QStringLiteral("انبار A");
        // The form's own warehouse goes before the options' list. Reserved stock is added in
        // Persian digits, and at 0, as in the rows above, that part is left out.
        QTest::newRow("the form's own, reserved") << QList<SpWarehouse>{a} << qint64(0) << "مرکزی" << qint64(3)
                                                  << false << QStringLiteral("انبار مرکزی · رزرو: ۳");
        // The name already begins with the word for warehouse, so it is not put in front a second
        // time.
        QTest::newRow("a name that says it already") << QList<SpWarehouse>{a} << qint64(0) << "انبار مرکزی تهران"
                                                     << qint64(0) << false << QStringLiteral("انبار مرکزی تهران");
        // A digital product gets its fixed text, and the warehouse and the 3 reserved units are
        // not mentioned.
        QTest::newRow("digital") << QList<SpWarehouse>{a} << qint64(0) << "" << qint64(3) << true
                                 << EditorTexts::stockDigital();
    }
    void stockHelp()
    {
        QFETCH(QList<SpWarehouse>, warehouses);
        QFETCH(qint64, defaultId);
        QFETCH(QString, formWarehouse);
        QFETCH(qint64, reserved);
        QFETCH(bool, digital);
        QFETCH(QString, help);
        SpFormOptions o;
        o.warehouses = warehouses;
        // The column uses 0 for none, while the options need the optional left unset; storing 0
        // would be a real id to look for.
        if (defaultId)
            o.defaultWarehouseId = defaultId;
        SpProductForm f;
        // Id 9 is in no list of the table, so a name that appears in the help must have come from
        // the form itself.
        if (!formWarehouse.isEmpty())
            f.warehouse = SpIdName{9, formWarehouse, std::nullopt};
        f.reserved = reserved;
        f.isDigital = digital;
        QCOMPARE(stockHelpText(f, o), help);
    }

    // The search-engine step's status rows: a saved product's own list, else the
    // options', else draft and pending with their Persian labels.
    void seoStatuses_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("allowed");  // the form's allowed statuses
        QTest::addColumn<QStringList>("options");  // the options' statuses
        QTest::addColumn<QStringList>("offered");
        const QStringList none;
        QTest::newRow("saved, its own list") << true << QStringList{"draft", "archived"} << QStringList{"draft", "pending"}
                                             << QStringList{"draft", "archived"};
        QTest::newRow("saved, empty list: the options'") << true << none << QStringList{"pending"} << QStringList{"pending"};
        // A form without an id may still carry a list, for example after a draft was restored over
        // it. The options decide in that case.
        QTest::newRow("new product ignores a carried list") << false << QStringList{"archived"}
                                                             << QStringList{"draft", "published"}
                                                             << QStringList{"draft", "published"};
        QTest::newRow("no options at all") << false << none << none << QStringList{"draft", "pending"};
        QTest::newRow("saved, nothing anywhere") << true << none << none << QStringList{"draft", "pending"};
    }
    void seoStatuses()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, allowed);
        QFETCH(QStringList, options);
        QFETCH(QStringList, offered);
        SpFormOptions o;
        o.statuses = rulesStatuses(options);
        SpProductForm f;
        if (saved)
            f.id = 41;
        f.allowedStatuses = rulesStatuses(allowed);
        const QList<SpStatusOption> got = seoStatusOptions(o, f);
        QStringList keys;
        for (const SpStatusOption &s : got)
            keys.append(s.key);
        QCOMPARE(keys, offered);
        // Picks the rows that end at the built-in pair: the options are empty and the form's list
        // is either empty or ignored for lack of an id. Reading entries 0 and 1 is valid because
        // the comparison above has already confirmed two keys.
        if (options.isEmpty() && (allowed.isEmpty() || !saved)) {
            QCOMPARE(got.at(0).label, QStringLiteral("پیش‌نویس"));
            QCOMPARE(got.at(1).label, QStringLiteral("ارسال برای بررسی"));
        }
    }

    // The description is counted in what a reader sees as one character: a base letter
    // with its marks, an emoji sequence joined by ZWJ, a flag.
    void metaDescriptionCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("clusters");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << 0 << QStringLiteral("۰ از ۳۲۰ نویسه");
        QTest::newRow("plain Persian") << QStringLiteral("هدفون") << 5 << QStringLiteral("۵ از ۳۲۰ نویسه");
        // Eight code points give 4: three letters carry marks, one of them two marks, and the last
        // letter stands alone. Counting QChars would report 8.
        QTest::newRow("letters with marks") << QStringLiteral("مُحَمَّد") << 4 << QStringLiteral("۴ از ۳۲۰ نویسه");
        // Three people joined by two ZWJ characters count as 1, and the space, o and k bring it to
        // 4. In UTF-16 the same text is 11 units long.
        QTest::newRow("family emoji") << QStringLiteral("👨‍👩‍👧 ok") << 4 << QStringLiteral("۴ از ۳۲۰ نویسه");
        // The flag is a pair of regional indicators and counts as 1. The accent is appended as a
        // separate combining character, so e with its mark is the second cluster.
        QTest::newRow("flag and accent") << (QStringLiteral("🇮🇷e") + QChar(0x301))
                                         << 2 << QStringLiteral("۲ از ۳۲۰ نویسه");
        QTest::newRow("twelve Latin") << QStringLiteral("Hello world!") << 12 << QStringLiteral("۱۲ از ۳۲۰ نویسه");
    }
    void metaDescriptionCount()
    {
        QFETCH(QString, text);
        QFETCH(int, clusters);
        QFETCH(QString, shown);
        QCOMPARE(graphemeCount(text), clusters);
        QCOMPARE(metaDescriptionCountText(text), shown);
    }

    // The preparation line names the options' maximum (60 when they give none); the
    // review note shows for a product under review or a seller without automatic
    // approval; suggestion entries keep their order without blanks or repeats.
    void shippingAndSeoTexts()
    {
        // The two texts also fix the number format: Persian digits, and a Persian thousands
        // separator from 1200 on.
        SpFormOptions o;
        QCOMPARE(preparationHelpText(o), QStringLiteral("خالی = پیش‌فرض غرفه (۰ تا ۶۰ روز)"));
        o.preparationDaysMax = 1200;
        QCOMPARE(preparationHelpText(o), QStringLiteral("خالی = پیش‌فرض غرفه (۰ تا ۱٬۲۰۰ روز)"));

        SpProductForm f;
        // The three cases show that either reason is enough: no automatic approval, or automatic
        // approval with a product that needs review all the same. The note is hidden when neither
        // holds.
        o.autoApprove = false;
        QVERIFY(seoReviewNoteShown(o, f));
        o.autoApprove = true;
        QVERIFY(!seoReviewNoteShown(o, f));
        f.requiresReview = true;
        QVERIFY(seoReviewNoteShown(o, f));

        // Entries are trimmed before they are compared, so the last one, with its trailing space,
        // repeats the first and is dropped. The first occurrence keeps its place.
        QCOMPARE(suggestionEntries({QStringLiteral("۱۸ ماهه"), QStringLiteral(" "), QStringLiteral("گارانتی اصالت"),
                                    QStringLiteral("۱۸ ماهه ")}),
                 (QStringList{QStringLiteral("۱۸ ماهه"), QStringLiteral("گارانتی اصالت")}));
        QVERIFY(suggestionEntries({}).isEmpty());
    }
};

// These slots work on real Preferences in a temporary directory of their own, so no key leaks from
// one test to another. The directory is declared before the preferences and is therefore destroyed
// after them.
class TestProductDrafts : public QObject {
    Q_OBJECT
private slots:
    void keys()
    {
        // The key joins the store's two numbers and the product id, with new in place of a missing
        // id. Changing this format would leave drafts already on a device unreachable.
        QCOMPARE(ProductDraftStore::keyFor(1002, 5, 42), QStringLiteral("seller_product_draft_1002_5_42"));
        QCOMPARE(ProductDraftStore::keyFor(1002, 5, std::nullopt), QStringLiteral("seller_product_draft_1002_5_new"));
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        // The three stores share one Preferences object and differ in one number each, so the key
        // alone has to keep their drafts apart.
        ProductDraftStore mine(&prefs, 1002, 5);
        ProductDraftStore colleague(&prefs, 1011, 5);
        ProductDraftStore otherShop(&prefs, 1002, 6);
        JsonValue form = {{"name", "x"}};
        // The time has milliseconds so that the round trip shows they are not cut off on the way
        // through the stored text.
        const QDateTime at(QDate(2026, 3, 1), QTime(14, 5, 9, 123));
        QVERIFY(mine.save(42, form, 2, at));
        const auto back = mine.load(42);
        QVERIFY(back);
        QCOMPARE(back->form, form);
        QCOMPARE(back->step, 2);
        QCOMPARE(back->savedAt, at);
        // Compares the exact stored text, including the order of its members. A renamed member or
        // another date format fails here, where the save and load pair above could still agree
        // with itself.
        QCOMPARE(*prefs.getString(mine.keyFor(42)),
                 QStringLiteral(R"({"saved_at":"2026-03-01T14:05:09.123","step":2,"form":{"name":"x"}})"));
        QVERIFY(!colleague.load(42));
        QVERIFY(!otherShop.load(42));
        // The draft of product 42 must not be offered when a new product is opened.
        QVERIFY(!mine.load(std::nullopt));
        mine.clear(42);
        QVERIFY(!prefs.containsKey(mine.keyFor(42)));
    }

    void unreadable_data()
    {
        // The rows fall into two groups. If the text is no JSON object or its form is no object,
        // there is nothing to restore and no draft is offered. If just the time or the step is
        // bad, the form is still offered, so the seller's work is not lost over a detail.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<int>("step");
        QTest::newRow("not JSON") << "{nope" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("a list") << "[1]" << false << 0;
        QTest::newRow("form not an object") << R"({"form": "x", "step": 1})" << false << 0;
        QTest::newRow("date unreadable") << R"({"saved_at": "soon", "step": 3, "form": {}})" << true << 3;
        // The step is a text and not a number, so it reads as 0, the first step.
        QTest::newRow("step not whole") << R"({"saved_at": null, "step": "2", "form": {}})" << true << 0;
        // A whole number is passed on as it stands, even outside the range; clampedStepIndex is
        // what brings it back.
        QTest::newRow("step outside the list") << R"({"step": -1, "form": {}})" << true << -1;
    }
    void unreadable()
    {
        QFETCH(QString, stored);
        QFETCH(bool, offered);
        QFETCH(int, step);
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        ProductDraftStore store(&prefs, 1, 2);
        // Written straight to the preferences, because save() could not produce these texts.
        prefs.setString(store.keyFor(std::nullopt), stored);
        // The second of slack keeps the comparison below from depending on the clock's resolution.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const auto draft = store.load(std::nullopt);
        QCOMPARE(draft.has_value(), offered);
        if (draft) {
            QCOMPARE(draft->step, step);
            QVERIFY(draft->savedAt >= before); // a missing or unreadable time reads as now
        }
        // An unreadable text is left where it is.
        QCOMPARE(prefs.getString(store.keyFor(std::nullopt)), std::optional<QString>(stored));
    }

    void removeAllLeavesOtherKeys()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        // Two stores with different numbers, one draft for a new product and one for product 9.
        // removeAll takes just the preferences, so it has to find both by their common key prefix.
        ProductDraftStore(&prefs, 1, 2).save(std::nullopt, JsonValue::object(), 0);
        ProductDraftStore(&prefs, 3, 4).save(9, JsonValue::object(), 0);
        prefs.setBool(QStringLiteral("seller_mode"), true);
        // This key shares the text seller_product_draft but goes on with an s where a draft key
        // has an underscore. It must survive, so the prefix has to include that underscore; the
        // two keys left are this one and seller_mode.
        prefs.setString(QStringLiteral("seller_product_drafts_note"), QStringLiteral("x"));
        QCOMPARE(ProductDraftStore::removeAll(&prefs), 2);
        QCOMPARE(prefs.keys().size(), 2);
        QVERIFY(prefs.containsKey(QStringLiteral("seller_mode")));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the generated .moc has to be included after
// them; without it their meta-objects would be missing at link time.
KELVARO_TEST(TestProductEditorRules)
KELVARO_TEST(TestProductDrafts)
#include "test_product_editor_rules.moc"
