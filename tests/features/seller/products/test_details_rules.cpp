// The details step's rules without a screen: choosing and dropping attribute
// values around the placeholder entry (and what the save body keeps of them), removing
// an attribute, the required attributes still missing, the titles and free-text labels,
// what the attribute picker offers, and the places entries take in the save body.
#include "kelvaro_test.h"

#include "features/seller/products/editor/steps/details_rules.h"
#include "features/seller/products/editor/steps/details_step_texts.h"

namespace {

// A three-level tree 1 › 2 › 3; colour (filterable, three values), material (not
// filterable, one value), net weight (grams, no values), size (filterable, one value).
// The root requires size, the leaf net weight and 99, which the options do not know.
SpFormOptions specsRulesOptions()
{
    const auto json = Json::parse(QByteArrayLiteral(R"({
        "categories": [{"id": 1, "name": "کالای دیجیتال", "children": [
            {"id": 2, "name": "موبایل", "children": [{"id": 3, "name": "گوشی موبایل", "children": []}]}]}],
        "attributes": [
            {"id": 1, "name": "رنگ", "unit": null, "is_filterable": true,
             "values": [{"id": 11, "value": "مشکی"}, {"id": 12, "value": "سفید"}, {"id": 13, "value": "آبی"}]},
            {"id": 2, "name": "جنس", "unit": null, "is_filterable": false, "values": [{"id": 21, "value": "چرم"}]},
            {"id": 3, "name": "وزن خالص", "unit": "گرم", "is_filterable": false, "values": []},
            {"id": 4, "name": "سایز", "unit": null, "is_filterable": true, "values": [{"id": 41, "value": "M"}]}],
        "required_attributes": {"1": [4], "3": [3, 99]}
    })"));
    return SpFormOptions::fromJson(*json);
}

// Entries written "attribute:value", "attribute:-" (a placeholder) or "attribute:'text'",
// separated by spaces.
QList<SpFilterValue> specsRulesEntries(const QString &text)
{
    QList<SpFilterValue> out;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        SpFilterValue entry;
        entry.attributeId = part.left(colon).toLongLong();
        const QString rest = part.mid(colon + 1);
        if (rest.startsWith(u'\''))
            entry.valueText = rest.mid(1, rest.size() - 2);
        else if (rest != u"-")
            entry.attributeValueId = rest.toLongLong();
        out.append(entry);
    }
    return out;
}

QString specsRulesWrite(const QList<SpFilterValue> &entries)
{
    QStringList parts;
    for (const SpFilterValue &e : entries) {
        QString part = QString::number(e.attributeId) + u':';
        if (e.attributeValueId)
            part += QString::number(*e.attributeValueId);
        else if (e.valueText)
            part += u'\'' + *e.valueText + u'\'';
        else
            part += u'-';
        parts.append(part);
    }
    return parts.join(u' ');
}

// The save body's attribute values in the same writing.
QString specsRulesRequest(const SpProductForm &form)
{
    const JsonValue request = form.toRequest();
    QList<SpFilterValue> sent;
    for (const JsonValue &value : request["attribute_values"])
        sent.append(SpFilterValue::fromJson(value));
    return specsRulesWrite(sent);
}

// Runs steps written "s1:11" (select), "d1:11" (deselect), "a4" (add a placeholder),
// "r3" (remove the attribute) and "t3:text" (free text), separated by spaces.
void specsRulesRun(SpProductForm &form, const QString &steps)
{
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        const QChar kind = step.at(0);
        const QStringList args = step.mid(1).split(u':');
        const qint64 attribute = args.at(0).toLongLong();
        if (kind == u's')
            selectFilterValue(form, attribute, args.at(1).toLongLong());
        else if (kind == u'd')
            deselectFilterValue(form, attribute, args.at(1).toLongLong());
        else if (kind == u'a')
            addFilterPlaceholder(form, attribute);
        else if (kind == u'r')
            removeFilterAttribute(form, attribute);
        else if (kind == u't')
            setFilterText(form, attribute, args.at(1));
    }
}

QString specsRulesIds(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts.append(QString::number(id));
    return parts.join(u' ');
}
} // namespace

class TestDetailsRules : public QObject {
    Q_OBJECT
private slots:
    // The entries after a few choices, the cards they make (in order) and what the
    // save body keeps: a placeholder is filled before anything is appended, and the
    // last value dropped leaves one placeholder in the card's place, which is never sent.
    void filterEntries_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QString>("sent");
        QTest::newRow("the first value fills the placeholder") << "1:-" << "s1:11" << "1:11" << "1" << "1:11";
        QTest::newRow("the second value is appended") << "1:-" << "s1:11 s1:12" << "1:11 1:12" << "1" << "1:11 1:12";
        QTest::newRow("dropping both leaves one placeholder") << "1:-" << "s1:11 s1:12 d1:11 d1:12" << "1:-" << "1" << "";
        QTest::newRow("dropping one of two keeps the other alone") << "1:11 1:12" << "d1:11" << "1:12" << "1" << "1:12";
        QTest::newRow("a value appended after other attributes") << "1:11 2:21" << "s1:12" << "1:11 2:21 1:12" << "1 2"
                                                                 << "1:11 2:21 1:12";
        QTest::newRow("an empty text is a placeholder too") << "1:''" << "s1:13" << "1:13" << "1" << "1:13";
        // Emptied, the first card keeps its place before the second.
        QTest::newRow("an emptied card keeps its place") << "1:11 4:41" << "d1:11" << "1:- 4:41" << "1 4" << "4:41";
        QTest::newRow("dropping a value not chosen adds nothing") << "1:11" << "d1:12" << "1:11" << "1" << "1:11";
        QTest::newRow("adding is once per attribute") << "1:11" << "a1 a4 a4" << "1:11 4:-" << "1 4" << "1:11";
        QTest::newRow("removing takes typed text too") << "3:'250' 1:11 3:-" << "r3" << "1:11" << "1" << "1:11";
        QTest::newRow("free text goes into the first entry") << "3:- 1:11" << "t3:250" << "3:'250' 1:11" << "3 1"
                                                             << "3:'250' 1:11";
        QTest::newRow("free text for an attribute without entries") << "" << "t3:250" << "3:'250'" << "3" << "3:'250'";
    }
    void filterEntries()
    {
        QFETCH(QString, start);
        QFETCH(QString, steps);
        SpProductForm form;
        form.attributeValues = specsRulesEntries(start);
        specsRulesRun(form, steps);
        QTEST(specsRulesWrite(form.attributeValues), "entries");
        QTEST(specsRulesIds(filterAttributeIds(form)), "cards");
        QTEST(specsRulesRequest(form), "sent");
    }

    // The required attributes still missing follow the requirements from the root
    // down; any entry, a placeholder too, puts an attribute on the form; without a main
    // category nothing is required.
    void missingRequired_data()
    {
        QTest::addColumn<qint64>("category"); // 0: none
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("missing");
        QTest::newRow("the leaf, nothing on the form") << qint64(3) << "" << "4 3 99";
        QTest::newRow("a placeholder counts") << qint64(3) << "3:- 1:11" << "4 99";
        QTest::newRow("all present") << qint64(3) << "99:'x' 4:41 3:'1'" << "";
        QTest::newRow("the middle category gets the root's") << qint64(2) << "" << "4";
        QTest::newRow("no main category") << qint64(0) << "" << "";
    }
    void missingRequired()
    {
        QFETCH(qint64, category);
        QFETCH(QString, entries);
        SpProductForm form;
        if (category > 0)
            form.categoryId = category;
        form.attributeValues = specsRulesEntries(entries);
        QTEST(specsRulesIds(::missingRequired(form, specsRulesOptions())), "missing");
    }

    // A card's title and field: an attribute the options do not know reads "ویژگی #id"
    // and takes free text; one without values takes free text labelled with its unit;
    // one with values takes chips.
    void attributeTitlesAndFields_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("usesText");
        QTest::addColumn<QString>("textLabel");
        QTest::newRow("with values") << qint64(1) << "رنگ" << false << "مقدار";
        QTest::newRow("without values, with a unit") << qint64(3) << "وزن خالص" << true << "مقدار (گرم)";
        QTest::newRow("unknown") << qint64(99) << "ویژگی #99" << true << "مقدار";
    }
    void attributeTitlesAndFields()
    {
        QFETCH(qint64, id);
        const SpFormOptions options = specsRulesOptions();
        QTEST(filterAttributeTitle(id, options), "title");
        QTEST(filterUsesText(id, options), "usesText");
        QTEST(filterTextLabel(options.attributeById(id)), "textLabel");
    }

    // The picker offers every attribute not on the form, the filterable ones first
    // (each part in the options' order), with "اجباری", "قابل فیلتر" and the unit as
    // its subtitle; without a main category nothing is marked required.
    void pickerCandidates_data()
    {
        QTest::addColumn<qint64>("category");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the leaf, colour on the form")
            << qint64(3) << "1:-"
            << QStringList{QStringLiteral("سایز: اجباری · قابل فیلتر"), QStringLiteral("جنس: "),
                           QStringLiteral("وزن خالص: اجباری · گرم")};
        QTest::newRow("no category, size on the form")
            << qint64(0) << "4:41"
            << QStringList{QStringLiteral("رنگ: قابل فیلتر"), QStringLiteral("جنس: "), QStringLiteral("وزن خالص: گرم")};
        QTest::newRow("everything on the form") << qint64(3) << "1:11 2:21 3:'5' 4:41" << QStringList();
    }
    void pickerCandidates()
    {
        QFETCH(qint64, category);
        QFETCH(QString, entries);
        const SpFormOptions options = specsRulesOptions();
        SpProductForm form;
        if (category > 0)
            form.categoryId = category;
        form.attributeValues = specsRulesEntries(entries);
        const QList<qint64> required = options.requiredAttributeIds(form.categoryId);
        QStringList rows;
        for (const SpAttribute &a : filterPickerCandidates(form, options))
            rows.append(a.name + QStringLiteral(": ") + filterPickerSubtitle(a, required.contains(a.id)));
        QTEST(rows, "rows");
    }

    // The server names the places in the save body, which leaves blank entries out:
    // each entry's place there, checked against the body itself.
    void sentIndexesFollowTheSaveBody()
    {
        auto line = [](const char *label, const char *value) {
            SpSpecLine l;
            l.label = QString::fromUtf8(label);
            l.value = QString::fromUtf8(value);
            return l;
        };
        SpSpecGroup blank; // no title, no lines: left out
        SpSpecGroup untitled; // no title, but lines: sent
        untitled.items = {line(" ", ""), line("وزن", "")};
        SpSpecGroup titled;
        titled.title = QStringLiteral("ابعاد");
        titled.items = {line("طول", "۱۰"), line("", " "), line("", "۵")};
        SpProductForm form;
        form.specs = {blank, untitled, titled};
        form.attributeValues = specsRulesEntries("1:- 2:21 3:'' 1:11 3:'5'");
        form.boxContents = {QStringLiteral(" "), QStringLiteral("قاب"), QString(), QStringLiteral("کابل")};

        QCOMPARE(sentSpecGroupIndexes(form.specs), QList<int>({-1, 0, 1}));
        QCOMPARE(sentSpecLineIndexes(untitled.items), QList<int>({-1, 0}));
        QCOMPARE(sentSpecLineIndexes(titled.items), QList<int>({0, -1, 1}));
        QCOMPARE(sentFilterValueIndexes(form.attributeValues), QList<int>({-1, 0, -1, 1, 2}));
        QCOMPARE(sentBoxLineIndexes(form.boxContents), QList<int>({-1, 0, -1, 1}));

        const JsonValue body = form.toRequest();
        const JsonValue &specs = body["specs"];
        QCOMPARE(specs.size(), size_t(2));
        QCOMPARE(specs[0]["items"].size(), size_t(1));
        QCOMPARE(QString::fromStdString(specs[0]["items"][0]["label"].get<std::string>()), QStringLiteral("وزن"));
        QCOMPARE(specs[1]["items"].size(), size_t(2));
        QCOMPARE(QString::fromStdString(specs[1]["items"][1]["value"].get<std::string>()), QStringLiteral("۵"));
        QCOMPARE(specsRulesRequest(form), QStringLiteral("2:21 1:11 3:'5'"));
        QCOMPARE(body["box_contents"].size(), size_t(2));
        QCOMPARE(QString::fromStdString(body["box_contents"][1].get<std::string>()), QStringLiteral("کابل"));
    }

    // A new group has one empty line, and each group and line an identity of its own.
    void aNewGroup()
    {
        const SpSpecGroup a = newSpecGroup();
        const SpSpecGroup b = newSpecGroup();
        QVERIFY(a.title.isEmpty());
        QCOMPARE(a.items.size(), 1);
        QVERIFY(a.items.first().label.isEmpty() && a.items.first().value.isEmpty());
        QVERIFY(a.uid != b.uid);
        QVERIFY(a.items.first().uid != b.items.first().uid);
    }
};

KELVARO_TEST(TestDetailsRules)
#include "test_details_rules.moc"
