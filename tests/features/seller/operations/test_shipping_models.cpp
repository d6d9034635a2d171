// The shop's shipping as values: the readers of the options, methods and settings,
// the card's cost line and the list's note, the body of a method's save per
// calculation type with its local refusals, the provinces' choice and summary, the
// settings' body, and the repository's requests and answers against the substitute
// server (its sample shops: the seller's own shipping, the platform's, none active).
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/seller/operations/data/seller_operations_repository.h"
#include "features/seller/operations/screens/shipping_views.h"
#include "features/seller/operations/shipping_texts.h"
#include "features/seller/widgets/field_errors.h"
#include "sandbox_server.h"

namespace {
// Parses a literal for the tests; the text must be valid JSON, as nothing here handles a parse
// error.
JsonValue shipJson(const char *text)
{
    return JsonValue::parse(text);
}

// Builds the options through ShippingOptionsData::fromJson instead of setting fields, so the tests
// work on what the reader really yields. A calcTypes argument replaces the calculation types
// alone; the two services and five provinces stay the same.
ShippingOptionsData shipOptions(const char *calcTypes = nullptr)
{
    // The flags decide which costs a save may carry, and the expected bodies depend on them: flat
    // has uses_base_cost but not uses_cost_per_kg, so its body has a per-kilogram cost of 0, while
    // free and pickup have neither flag and send 0 for both.
    const std::string types = calcTypes ? calcTypes
                                        : R"([{"key":"flat","label":"ثابت","uses_base_cost":true},)"
                                          R"({"key":"free","label":"رایگان"},{"key":"pickup","label":"حضوری"},)"
                                          R"({"key":"per_kg","label":"هر کیلو","uses_base_cost":true,"uses_cost_per_kg":true},)"
                                          R"({"key":"price_tiers","label":"پلکانی مبلغ","uses_base_cost":true,"uses_tiers":true,"tier_unit":"toman"},)"
                                          R"({"key":"weight_tiers","label":"پلکانی وزن","uses_base_cost":true,"uses_tiers":true,"tier_unit":"gram"}])";
    JsonValue json = JsonValue::object();
    json["calc_types"] = JsonValue::parse(types);
    json["codes"] = JsonValue::parse(R"([{"key":"post","label":"پست"},{"key":"tipax","label":"تیپاکس"}])");
    // The ids 1 to 5 and their order matter to the province tests: a choice counts as complete
    // when it holds these five, and the summary names them in this order.
    json["provinces"] = JsonValue::parse(
        R"([{"id":1,"name":"تهران"},{"id":2,"name":"اصفهان"},{"id":3,"name":"فارس"},{"id":4,"name":"گیلان"},{"id":5,"name":"کرمان"}])");
    return ShippingOptionsData::fromJson(json);
}

// A filled form of the method screen: a flat method by post, typed as a seller would.
QVariantMap shipForm(const QVariantMap &changes = {})
{
    // The values are untidy on purpose: the padded name must come out trimmed, the blank
    // description as null and the Persian "۱۲٬۵۰۰" as 12500. The per-kilogram cost is filled in
    // although flat does not use it, so that a body can show it being dropped.
    QVariantMap form{{"name", QStringLiteral("  پیک تهران ")}, {"description", QStringLiteral("  ")},
                     {"code", "post"},  {"calcType", "flat"},  {"baseCost", QStringLiteral("۱۲٬۵۰۰")},
                     {"perKg", "3000"}, {"freeOver", ""},      {"maxTotal", ""},
                     {"maxWeight", ""}, {"sort", "0"},         {"tiers", QVariantList()},
                     {"provinceIds", QVariantList()}, {"minDays", 1}, {"maxDays", 3},
                     {"cod", false},    {"active", true}};
    // QVariantMap::insert replaces the value of a key that is already there, so a change wins over
    // the default. A misspelled key would be added without complaint and leave the default in
    // force.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        form.insert(it.key(), it.value());
    return form;
}

// Makes the tier rows as the form holds them: both cells as text, in the order given. They go
// through fromUtf8 because some costs are typed in Persian digits.
QVariantList shipTiers(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    QVariantList out;
    for (const auto &[upTo, cost] : rows)
        out.append(QVariantMap{{"upTo", QString::fromUtf8(upTo)}, {"cost", QString::fromUtf8(cost)}});
    return out;
}

// Keeps its own list in a static, since the options it is taken from are a temporary; the returned
// reference therefore stays valid for the whole run.
const QList<OpsNamedRef> &shipProvinces()
{
    static const QList<OpsNamedRef> list = shipOptions().provinces;
    return list;
}

// The start of a saved flat-like body up to the costs, and its end after them.
QByteArray shipBodyHead(const char *type, int base, int perKg)
{
    // Bodies are compared as dumped text, so the order of the keys here is part of the
    // expectation. The head ends with a comma because either the tail or a "tiers" array, which
    // brings its own comma, follows it.
    return QByteArray("{\"name\":\"پیک تهران\",\"code\":\"post\",\"description\":null,\"province_ids\":null,\"calc_type\":\"")
           + type + "\",\"base_cost_toman\":" + QByteArray::number(base) + ",\"cost_per_kg_toman\":"
           + QByteArray::number(perKg) + ",";
}

QByteArray shipBodyTail()
{
    // These values mirror the defaults of shipForm: empty amounts become null, the days are 1 and
    // 3, and sort is 0. A changed default there needs the same change here.
    return "\"free_over_toman\":null,\"max_order_total_toman\":null,\"min_days\":1,\"max_days\":3,"
           "\"max_weight\":null,\"cod_allowed\":false,\"is_active\":true,\"sort\":0}";
}

// Signs in to the sample server with the given account; the default one is the shop that ships its
// own orders and starts with six methods. The repository is asked of the provider within the
// signed-in customer's scope.
struct ShipRepoFixture : SignedInSample {
    explicit ShipRepoFixture(const char *account = "09120000002") : SignedInSample(QString::fromLatin1(account)) {}
    SellerOperationsRepository &repo() { return *sellerOperationsRepositoryProvider(customer->scope()); }
};
} // namespace


// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name plus _data. The names and types in QFETCH must match the columns declared there.
class TestShippingModels : public QObject {
    Q_OBJECT
private slots:
    void optionsAreReadTolerantly_data()
    {
        // Each value streamed into a row must have exactly its column's type. That is why the rows
        // write qint64(60) and wrap JSON in QByteArray: a bare 60 is an int and a bare literal
        // becomes a QString.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("daysMax");
        QTest::addColumn<qint64>("tiersMax");
        QTest::addColumn<QStringList>("types");  // key=label/unit
        QTest::addColumn<int>("services");
        QTest::addColumn<bool>("platform");
        QTest::addColumn<QString>("note");
        // With no limits sent, the reader falls back to 60 days and 20 tiers; the rows below that
        // send no usable limits expect the same pair.
        QTest::newRow("no limits, nothing else") << QByteArray("{}") << qint64(60) << qint64(20) << QStringList() << 0
                                                 << false << QString();
        // A limit sent as the text "45" is read as the number 45.
        QTest::newRow("days as text, tiers kept")
            << QByteArray(R"({"limits":{"days_max":"45","tiers_max":8}})") << qint64(45) << qint64(8) << QStringList() << 0
            << false << QString();
        QTest::newRow("limits not an object") << QByteArray(R"({"limits":[1]})") << qint64(60) << qint64(20)
                                              << QStringList() << 0 << false << QString();
        // A type without a label shows its key, so {"key":"flat"} reads as "flat=flat/" with no
        // unit. The entries "x" and 3 are dropped without losing their neighbours, and codes sent
        // as an object instead of a list give no services.
        QTest::newRow("a type without label or unit, others skipped")
            << QByteArray(R"({"calc_types":[{"key":"flat"},"x",3,{"key":"weight_tiers","label":"وزن","tier_unit":"gram"}],)"
                          R"("codes":{"key":"post"},"provinces":[{"id":1,"name":"تهران"},null]})")
            << qint64(60) << qint64(20) << QStringList{"flat=flat/", "weight_tiers=وزن/gram"} << 0 << false << QString();
        // The word "platform" alone does not make the platform the shipper; it has to arrive as
        // the mode of an object.
        QTest::newRow("fulfilment as text") << QByteArray(R"({"fulfilment":"platform"})") << qint64(60) << qint64(20)
                                            << QStringList() << 0 << false << QString();
        QTest::newRow("fulfilment as a number") << QByteArray(R"({"fulfilment":3})") << qint64(60) << qint64(20)
                                                << QStringList() << 0 << false << QString();
        // A service without a label still counts, hence one service here.
        QTest::newRow("fulfilment null") << QByteArray(R"({"fulfilment":null,"codes":[{"key":"post"}]})") << qint64(60)
                                         << qint64(20) << QStringList() << 1 << false << QString();
        QTest::newRow("platform with an empty note")
            << QByteArray(R"({"fulfilment":{"mode":"platform","note":""}})") << qint64(60) << qint64(20) << QStringList()
            << 0 << true << QString();
        QTest::newRow("platform with its note")
            << QByteArray(R"({"fulfilment":{"mode":"platform","note":"انبار مرکزی"}})") << qint64(60) << qint64(20)
            << QStringList() << 0 << true << QStringLiteral("انبار مرکزی");
    }
    void optionsAreReadTolerantly()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, daysMax);
        QFETCH(qint64, tiersMax);
        QFETCH(QStringList, types);
        QFETCH(int, services);
        QFETCH(bool, platform);
        QFETCH(QString, note);
        const ShippingOptionsData o = ShippingOptionsData::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(o.daysMax, daysMax);
        QCOMPARE(o.tiersMax, tiersMax);
        QStringList read;
        // Folds each type into one text so that a whole list can be compared at once; a missing
        // unit leaves nothing after the slash.
        for (const ShippingCalcType &t : o.calcTypes)
            read << t.key + QLatin1Char('=') + t.label + QLatin1Char('/') + t.tierUnit.value_or(QString());
        QCOMPARE(read, types);
        QCOMPARE(o.services.size(), services);
        QCOMPARE(o.fulfilment.isPlatform(), platform);
        // An absent note and an empty one compare as equal here, which lets rows without a note
        // simply expect QString().
        QCOMPARE(o.fulfilment.note.value_or(QString()), note);
        // The row that sends provinces has one valid entry and a null, so one must remain. The
        // check looks for the word in the raw JSON and is skipped for the other rows.
        if (json.contains("provinces"))
            QCOMPARE(o.provinces.size(), 1);
    }

    void aTypeIsFoundByItsFirstKeyAndItsUnitNamed()
    {
        // With the same key sent twice the lookup returns the first entry, so the label must be
        // "اول" and not "دوم".
        const ShippingOptionsData o = shipOptions(R"([{"key":"flat","label":"اول"},{"key":"flat","label":"دوم"}])");
        QCOMPARE(o.calcType(QStringLiteral("flat"))->label, QStringLiteral("اول"));
        // An unknown key gives a null result, so callers have to test it before reading a label
        // from it.
        QVERIFY(!o.calcType(QStringLiteral("per_kg")));
        QCOMPARE(tierUnitLabelOf(QStringLiteral("gram")), QStringLiteral("گرم"));
        QCOMPARE(tierUnitLabelOf(QStringLiteral("toman")), QStringLiteral("تومان"));
        // A type without a unit is measured in toman, the same as an explicit "toman".
        QCOMPARE(tierUnitLabelOf(std::nullopt), QStringLiteral("تومان"));
    }

    // The method's readers, and the coverage chip the card makes of them.
    void aMethodIsReadTolerantly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("coverage");
        QTest::addColumn<QString>("tiers");
        QTest::addColumn<bool>("mayEdit");
        QTest::addColumn<bool>("mayDelete");
        const QString everywhere = ShippingTexts::allProvinces();
        // Absent, null and empty province ids mean the same: the method covers the whole country.
        // The card then uses its own wording, so the label "x" sent along must not show up.
        QTest::newRow("province ids absent, actions missing")
            << QByteArray(R"({"id":1,"coverage_label":"x"})") << true << everywhere << "" << true << true;
        QTest::newRow("province ids null") << QByteArray(R"({"province_ids":null,"coverage_label":"x"})") << true
                                           << everywhere << "" << true << true;
        QTest::newRow("province ids empty") << QByteArray(R"({"province_ids":[],"coverage_label":"x"})") << true
                                            << everywhere << "" << true << true;
        QTest::newRow("two provinces: the server's label")
            << QByteArray(R"({"province_ids":[3,7],"coverage_label":"فارس، مازندران"})") << false
            << QStringLiteral("فارس، مازندران") << "" << true << true;
        // An amount under "cost" is in rials and is divided by ten: "250000" gives 25000 toman.
        // When "cost_toman" is present it wins, so the second tier costs 30000 and its "cost" of 1
        // is ignored. The stray 7 is skipped.
        QTest::newRow("a tier with only its rials as text")
            << QByteArray(R"({"tiers":[{"up_to":1000,"cost":"250000"},{"up_to":"2000","cost_toman":30000,"cost":1},7]})")
            << true << everywhere << "1000:25000,2000:30000" << true << true;
        // Both permissions default to true; an explicit false withdraws the one it names and
        // leaves the other alone.
        QTest::newRow("edit refused") << QByteArray(R"({"actions":{"edit":false}})") << true << everywhere << "" << false
                                      << true;
        QTest::newRow("delete refused") << QByteArray(R"({"actions":{"delete":false}})") << true << everywhere << ""
                                        << true << false;
        // Actions in the wrong shape are treated as not sent, so both permissions stay granted.
        QTest::newRow("actions not an object") << QByteArray(R"({"actions":[false]})") << true << everywhere << "" << true
                                               << true;
    }
    void aMethodIsReadTolerantly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, all);
        QFETCH(QString, coverage);
        QFETCH(QString, tiers);
        QFETCH(bool, mayEdit);
        QFETCH(bool, mayDelete);
        const SellerShippingMethod m = SellerShippingMethod::fromJson(JsonValue::parse(json.toStdString()));
        QCOMPARE(m.allProvinces(), all);
        QCOMPARE(ShippingRules::card(m).value("coverage").toString(), coverage);
        QStringList read;
        // Writes the tiers as "upTo:cost" pairs, so a difference in order, bounds or costs shows
        // in a single comparison.
        for (const ShippingTier &t : m.tiers)
            read << QStringLiteral("%1:%2").arg(t.upTo).arg(t.costToman);
        QCOMPARE(read.join(QLatin1Char(',')), tiers);
        QCOMPARE(m.mayEdit, mayEdit);
        QCOMPARE(m.mayDelete, mayDelete);
        // The defaults of what was not sent.
        QCOMPARE(m.calcType, QStringLiteral("flat"));
        // No row sends a type, days or an active flag, so these defaults must hold in each of
        // them.
        QCOMPARE(m.minDays, qint64(1));
        QCOMPARE(m.maxDays, qint64(3));
        QVERIFY(m.active);
    }

    void theCostLineFollowsTheType_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        // base_cost arrives in rials while the line speaks of toman: 90000 rials show as 9,000
        // toman.
        QTest::newRow("flat") << QByteArray(R"({"calc_type":"flat","base_cost":90000})") << QStringLiteral("۹٬۰۰۰ تومان");
        // A type the code does not know still gets a readable line, the one of a flat cost.
        QTest::newRow("unknown type as flat") << QByteArray(R"({"calc_type":"zone","base_cost":50000})")
                                              << QStringLiteral("۵٬۰۰۰ تومان");
        // A base cost sent with a free method must not leak into its line.
        QTest::newRow("free") << QByteArray(R"({"calc_type":"free","base_cost":90000})") << ShippingTexts::costFree();
        QTest::newRow("pickup") << QByteArray(R"({"calc_type":"pickup"})") << ShippingTexts::costPickup();
        // Both amounts are converted from rials: 300000 becomes 30,000 for the base and 150000
        // becomes 15,000 for each kilogram.
        QTest::newRow("per kilogram") << QByteArray(R"({"calc_type":"per_kg","base_cost":300000,"cost_per_kg":150000})")
                                      << QStringLiteral("۳۰٬۰۰۰ تومان + ۱۵٬۰۰۰ تومان به ازای هر کیلو");
        // Without tiers there is no first cost to quote, so the line counts 0 steps and falls back
        // to the base cost, 150000 rials or 15,000 toman.
        QTest::newRow("tiers without rows: the base cost")
            << QByteArray(R"({"calc_type":"weight_tiers","base_cost":150000})")
            << QStringLiteral("۰ پله · از ۱۵٬۰۰۰ تومان");
        // The line quotes the first tier's 75,000 although the second costs 40,000, and the base
        // cost of 1 plays no part once there are tiers. Amounts under cost_toman are taken as they
        // are.
        QTest::newRow("the first tier, not the cheapest")
            << QByteArray(R"({"calc_type":"price_tiers","base_cost":1,"tiers":[{"up_to":1,"cost_toman":75000},{"up_to":2,"cost_toman":40000}]})")
            << QStringLiteral("۲ پله · از ۷۵٬۰۰۰ تومان");
    }
    void theCostLineFollowsTheType()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QCOMPARE(ShippingRules::costLine(SellerShippingMethod::fromJson(JsonValue::parse(json.toStdString()))), line);
    }

    // The platform's note wins over the warning that no method is active; without a
    // note the warning shows.
    void theListNoteFollowsWhoShipsAndWhatIsActive_data()
    {
        QTest::addColumn<QByteArray>("fulfilment");
        QTest::addColumn<bool>("hasActive");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("platform");
        QTest::newRow("platform with a note, none active")
            << QByteArray(R"({"mode":"platform","note":"انبار مرکزی"})") << false << QStringLiteral("انبار مرکزی") << true;
        // The platform flag describes the text shown and not who ships: here the platform ships,
        // but the text is the warning, so the flag is false.
        QTest::newRow("platform without a note, none active")
            << QByteArray(R"({"mode":"platform"})") << false << ShippingTexts::noActiveNote() << false;
        QTest::newRow("seller, none active") << QByteArray("null") << false << ShippingTexts::noActiveNote() << false;
        // A note sent with the seller's own shipping is not shown; with a method active the text
        // stays empty.
        QTest::newRow("seller, one active") << QByteArray(R"({"mode":"seller","note":"x"})") << true << QString() << false;
    }
    void theListNoteFollowsWhoShipsAndWhatIsActive()
    {
        QFETCH(QByteArray, fulfilment);
        QFETCH(bool, hasActive);
        QFETCH(QString, text);
        QFETCH(bool, platform);
        ShippingMethodsPage page;
        page.fulfilment = ShippingFulfilment::fromJson(JsonValue::parse(fulfilment.toStdString()));
        page.hasActive = hasActive;
        const QVariantMap note = ShippingRules::note(page);
        QCOMPARE(note.value("text").toString(), text);
        QCOMPARE(note.value("platform").toBool(), platform);
    }

    // The body of a save per type: only the costs the type uses, "tiers" only for
    // tiered types, and the form's edge values.
    void theSaveBodyFollowsTheType_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QByteArray>("body");
        const QByteArray tail = shipBodyTail();
        auto head = [](const char *type, int base, int perKg) { return shipBodyHead(type, base, perKg); };
        // Nothing is changed in the form, so "۱۲٬۵۰۰" goes out as 12500 and the typed 3000 per
        // kilogram as 0, because flat does not use it.
        QTest::newRow("flat: Persian digits and separators") << QVariantMap() << head("flat", 12500, 0) + tail;
        QTest::newRow("free: no costs") << QVariantMap{{"calcType", "free"}} << head("free", 0, 0) + tail;
        QTest::newRow("pickup: no costs") << QVariantMap{{"calcType", "pickup"}} << head("pickup", 0, 0) + tail;
        QTest::newRow("per kilogram") << QVariantMap{{"calcType", "per_kg"}} << head("per_kg", 12500, 3000) + tail;
        // The rows go out in the order typed, 500000 before 100000; they are neither sorted nor
        // refused for it. The cost "۷۰٬۰۰۰" is read as 70000.
        QTest::newRow("price tiers in row order")
            << QVariantMap{{"calcType", "price_tiers"}, {"tiers", shipTiers({{"500000", "40000"}, {"100000", "۷۰٬۰۰۰"}})}}
            << head("price_tiers", 12500, 0)
                   + R"("tiers":[{"up_to":500000,"cost_toman":40000},{"up_to":100000,"cost_toman":70000}],)" + tail;
        // A tier cost of "0" is a real value and is sent, unlike an empty cell, which refuses the
        // save.
        QTest::newRow("weight tiers") << QVariantMap{{"calcType", "weight_tiers"}, {"tiers", shipTiers({{"1000", "0"}})}}
                                      << head("weight_tiers", 12500, 0)
                                             + R"("tiers":[{"up_to":1000,"cost_toman":0}],)" + tail;
        // A form can still hold tier rows while its type is flat; the body then has no "tiers"
        // key, not even an empty list.
        QTest::newRow("rows of another type are not sent")
            << QVariantMap{{"tiers", shipTiers({{"1", "2"}})}} << head("flat", 12500, 0) + tail;
        // Zero means two things here: free shipping over 0 is sent as null, while a maximum weight
        // of 0 stays 0. A sort of 99999 is cut to 65535, equal minimum and maximum days are
        // accepted, and the provinces keep the chosen order 3, 1.
        QTest::newRow("free over 0 null, weight 0 kept, sort capped, provinces and texts")
            << QVariantMap{{"freeOver", "0"}, {"maxTotal", "900000"}, {"maxWeight", "0"}, {"sort", "99999"},
                           {"provinceIds", QVariantList{3, 1}}, {"description", " تحویل فوری "}, {"cod", true},
                           {"active", false}, {"minDays", 2}, {"maxDays", 2}}
            << QByteArray(R"({"name":"پیک تهران","code":"post","description":"تحویل فوری","province_ids":[3,1],"calc_type":"flat","base_cost_toman":12500,"cost_per_kg_toman":0,"free_over_toman":null,"max_order_total_toman":900000,"min_days":2,"max_days":2,"max_weight":0,"cod_allowed":true,"is_active":false,"sort":65535})");
    }
    void theSaveBodyFollowsTheType()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QByteArray, body);
        const auto outcome = ShippingRules::methodInput(shipForm(changes), shipOptions());
        // methodInput returns either the input or a refusal. Checking which one comes first, since
        // std::get on the wrong alternative throws instead of reporting a failed comparison.
        QVERIFY(std::holds_alternative<ShippingMethodInput>(outcome));
        // Comparing the dumped text also catches a missing, extra or reordered key.
        QCOMPARE(QString::fromStdString(std::get<ShippingMethodInput>(outcome).toJson().dump()), QString::fromUtf8(body));
    }

    // What keeps the form home, with the toast it shows.
    void localRefusalsSendNothing_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        // An empty value stands for the default types of shipOptions.
        QTest::addColumn<QByteArray>("types");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no service") << QVariantMap{{"code", ""}} << QByteArray() << ShippingTexts::chooseService();
        // A service code that is filled in is still checked against the offered ones, here post
        // and tipax.
        QTest::newRow("a service no longer offered")
            << QVariantMap{{"code", "chapar"}} << QByteArray() << ShippingTexts::chooseService();
        // One incomplete row refuses the whole save even though the first row is fine; a cost of a
        // single space counts as empty.
        QTest::newRow("a row with its cost empty")
            << QVariantMap{{"calcType", "price_tiers"}, {"tiers", shipTiers({{"1000", "5"}, {"2000", " "}})}} << QByteArray()
            << ShippingTexts::completeTiers();
        // The bounds are whole numbers, so "1.5" is refused instead of being rounded.
        QTest::newRow("a row that cannot be read")
            << QVariantMap{{"calcType", "weight_tiers"}, {"tiers", shipTiers({{"1.5", "5"}})}} << QByteArray()
            << ShippingTexts::completeTiers();
        QTest::newRow("no row") << QVariantMap{{"calcType", "weight_tiers"}} << QByteArray() << ShippingTexts::needTier();
        // 4 days at least and 3 at most is refused, whereas equal days pass, as the bodies above
        // show with 2 and 2.
        QTest::newRow("maximum below minimum")
            << QVariantMap{{"minDays", 4}, {"maxDays", 3}} << QByteArray() << ShippingTexts::daysOrder();
        // An edited method whose type was withdrawn shows no cost fields: saving it
        // would send costs of 0.
        QTest::newRow("a withdrawn type") << QVariantMap{{"calcType", "zone"}} << QByteArray()
                                          << ShippingTexts::chooseCalcType();
        // The form starts with the type flat, so leaving it unchanged must be refused when the
        // options offer free alone.
        QTest::newRow("a new method when flat is not offered")
            << QVariantMap() << QByteArray(R"([{"key":"free","label":"رایگان"}])") << ShippingTexts::chooseCalcType();
    }
    void localRefusalsSendNothing()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QByteArray, types);
        QFETCH(QString, refusal);
        // The null pointer makes shipOptions use its defaults; the bytes passed otherwise belong
        // to types, which outlives the call.
        const ShippingOptionsData options = shipOptions(types.isEmpty() ? nullptr : types.constData());
        const auto outcome = ShippingRules::methodInput(shipForm(changes), options);
        QVERIFY(std::holds_alternative<ShippingRules::Refusal>(outcome));
        QCOMPARE(std::get<ShippingRules::Refusal>(outcome).message, refusal);
    }

    // Confirming the sheet: every province only when each offered one is ticked; an id
    // no longer offered never makes a partial choice count as all.
    void theProvincesChoiceCountsOnlyOfferedProvinces_data()
    {
        QTest::addColumn<QList<qint64>>("chosen");
        QTest::addColumn<QList<qint64>>("result");
        // The empty result stands for the whole country; the order of ticking does not matter.
        QTest::newRow("every one ticked one by one") << QList<qint64>{3, 1, 5, 2, 4} << QList<qint64>();
        // Five ids are chosen and five provinces offered, yet id 5 is missing and 99 takes its
        // place. Comparing the counts would wrongly give the whole country, so each offered id has
        // to be looked up in the choice.
        QTest::newRow("a stale id and all but one") << QList<qint64>{99, 1, 2, 3, 4} << QList<qint64>{99, 1, 2, 3, 4};
        QTest::newRow("a stale id and all") << QList<qint64>{99, 1, 2, 3, 4, 5} << QList<qint64>();
        QTest::newRow("some, in their order") << QList<qint64>{4, 2} << QList<qint64>{4, 2};
        // Ticking nothing gives the same empty list as ticking everything, and the summary reads
        // both as the whole country.
        QTest::newRow("nothing") << QList<qint64>() << QList<qint64>();
    }
    void theProvincesChoiceCountsOnlyOfferedProvinces()
    {
        QFETCH(QList<qint64>, chosen);
        QFETCH(QList<qint64>, result);
        QCOMPARE(ShippingRules::provincesResult(shipProvinces(), chosen), result);
        // With no provinces offered, "each offered one is ticked" would hold trivially and turn
        // the choice of 7 into the whole country; the choice must come back unchanged.
        QCOMPARE(ShippingRules::provincesResult({}, QList<qint64>{7}), QList<qint64>{7});
    }

    void theProvincesSummary_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("text");
        QTest::newRow("none: every province") << QList<qint64>() << ShippingTexts::allProvinces();
        // The names follow the offered list and not the choice, so ids 3 and 1 read as Tehran,
        // then Fars.
        QTest::newRow("in the offered order") << QList<qint64>{3, 1} << QStringLiteral("تهران، فارس");
        // Beyond the first three names the rest is counted: five chosen less three named leaves 2.
        QTest::newRow("five: three and the rest")
            << QList<qint64>{5, 4, 3, 2, 1} << QStringLiteral("تهران، اصفهان، فارس و ۲ استان دیگر");
        // Ids without an offered province have no name to show, so their number is given: 41 and
        // 42 make 2.
        QTest::newRow("none offered: the count") << QList<qint64>{41, 42} << QStringLiteral("۲ استان");
    }
    void theProvincesSummary()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, text);
        QCOMPARE(ShippingRules::provincesSummary(ids, shipProvinces()), text);
    }

    void theSettingsBody_data()
    {
        QTest::addColumn<QString>("freeOver");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        // The number of days is passed as 5 in each row, so null here shows that the switch being
        // off drops it. The blank address becomes null too, and the instructions lose their outer
        // spaces.
        QTest::newRow("empty amount, switch off, blank address")
            << "" << false << "   "
            << QByteArray(R"({"free_shipping_over_toman":null,"preparation_days":null,"return_address":null,"return_instructions":"با پست"})");
        // An amount of 0 means no free shipping threshold and is sent as null, just like an empty
        // field.
        QTest::newRow("an amount of 0") << "0" << true << " تهران، ولیعصر "
                                       << QByteArray(R"({"free_shipping_over_toman":null,"preparation_days":5,"return_address":"تهران، ولیعصر","return_instructions":"با پست"})");
        QTest::newRow("an amount in Persian digits")
            << "۱٬۵۰۰٬۰۰۰" << true << ""
            << QByteArray(R"({"free_shipping_over_toman":1500000,"preparation_days":5,"return_address":null,"return_instructions":"با پست"})");
    }
    void theSettingsBody()
    {
        QFETCH(QString, freeOver);
        QFETCH(bool, custom);
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        const JsonValue got = ShippingRules::settingsBody(freeOver, custom, 5, address, QStringLiteral(" با پست "));
        QCOMPARE(QString::fromStdString(got.dump()), QString::fromUtf8(body));
        // This check does not depend on the row: an empty return address reads as absent, as do
        // the keys not sent, and the default preparation time falls back to 2 days.
        const ShippingSettingsData none = ShippingSettingsData::fromJson(shipJson(R"({"return_address":""})"));
        QCOMPARE(none.defaultPreparationDays, qint64(2));
        QVERIFY(!none.returnAddress && !none.preparationDays && !none.freeShippingOver);
    }

    // The lists of the sample shops, and the exact requests of the changes.
    void theRepositoryReadsThePageAndItsMeta_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("methods");
        QTest::addColumn<bool>("platform");
        QTest::addColumn<bool>("hasActive");
        QTest::newRow("the sample shop ships its own") << "09120000002" << 6 << false << true;
        QTest::newRow("the platform ships, no method") << "09120000004" << 0 << true << false;
        QTest::newRow("no active method") << "09120000005" << 1 << false << false;
    }
    void theRepositoryReadsThePageAndItsMeta()
    {
        QFETCH(QString, account);
        QFETCH(int, methods);
        QFETCH(bool, platform);
        QFETCH(bool, hasActive);
        ShipRepoFixture f(account.toLatin1().constData());
        const ShippingMethodsPage page = awaitTask(f.repo().shippingMethods());
        QCOMPARE(page.methods.size(), methods);
        QCOMPARE(page.fulfilment.isPlatform(), platform);
        // The note is expected exactly where the platform ships, so the same column serves both
        // checks.
        QCOMPARE(page.fulfilment.note.has_value(), platform);
        QCOMPARE(page.hasActive, hasActive);
    }

    // The steps share one server state and depend on their order: method 46 has to be switched off
    // before it is deleted, and the count of 5 must be taken before a new method is created.
    void theRepositorySendsItsRequests()
    {
        ShipRepoFixture f;
        const ShippingOptionsData options = awaitTask(f.repo().shippingOptions());
        QCOMPARE(options.calcTypes.size(), 6);
        QVERIFY(!options.provinces.isEmpty());
        // Drops the requests recorded so far, so that the later lookups see the changes made
        // below.
        f.server.clearRequests();

        // The switch on a card sends a single key, so a toggle cannot overwrite other fields of
        // the method.
        JsonValue toggle = JsonValue::object();
        toggle["is_active"] = false;
        const SellerShippingMethod off = awaitTask(f.repo().updateShippingMethod(46, toggle));
        QVERIFY(!off.active);
        const QList<SandboxRequest> patches = f.server.requestsTo(QStringLiteral("/seller/shipping-methods/46"));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().method, QByteArray("PATCH"));
        QCOMPARE(QString::fromUtf8(patches.first().body), QStringLiteral(R"({"is_active":false})"));

        // A deletion ignores what the answer carries.
        awaitTask(f.repo().deleteShippingMethod(46));
        // The list is fetched again from the server: the sample shop starts with six methods, so
        // five are left.
        QCOMPARE(awaitTask(f.repo().shippingMethods()).methods.size(), 5);

        // The form is checked against the options the server sent, so this step also needs the
        // server to offer per_kg and the service post.
        const auto outcome = ShippingRules::methodInput(shipForm({{"calcType", "per_kg"}}), options);
        const SellerShippingMethod made = awaitTask(f.repo().createShippingMethod(std::get<ShippingMethodInput>(outcome)));
        QCOMPARE(made.calcType, QStringLiteral("per_kg"));
        // The form holds 3000 toman per kilogram and the method read back holds rials, ten times
        // as many.
        QCOMPARE(made.costPerKg, Rial(30000));

        // The amount of 0 and the switch being off both become null in the body, so the answer
        // must come back without a threshold and without preparation days.
        JsonValue settings = ShippingRules::settingsBody(QStringLiteral("0"), false, 3, QString(), QString());
        const ShippingSettingsData saved = awaitTask(f.repo().saveShippingSettings(settings));
        QVERIFY(!saved.freeShippingOver && !saved.preparationDays);
        const QList<SandboxRequest> puts = f.server.requestsTo(QStringLiteral("/seller/shipping-settings"));
        QCOMPARE(puts.last().method, QByteArray("PUT"));
    }

    // The server's field messages come back under their keys.
    void aRefusedSaveCarriesItsFieldMessages()
    {
        ShipRepoFixture f;
        const ShippingOptionsData options = awaitTask(f.repo().shippingOptions());
        // Each wrong value here passes the local rules, which look at the service, the type, the
        // tier rows and the order of the days: 5 to 61 is in order, and 999999999 is a readable
        // cost. The blank name, the unknown province 77 and the limits are left to the server.
        QVariantMap changes{{"name", " "}, {"calcType", "price_tiers"}, {"tiers", shipTiers({{"100", "1"}, {"200", "999999999"}})},
                            {"provinceIds", QVariantList{77, 1}}, {"minDays", 5}, {"maxDays", 61}};
        const auto outcome = ShippingRules::methodInput(shipForm(changes), options);
        // A local refusal would end the test before it reached the server, so the input must be
        // accepted here.
        QVERIFY(std::holds_alternative<ShippingMethodInput>(outcome));
        try {
            awaitTaskOrThrow(f.repo().createShippingMethod(std::get<ShippingMethodInput>(outcome)));
            // Reached when the server accepts the save; without it a missing exception would let
            // the test pass.
            QFAIL("saved");
        } catch (const ApiException &error) {
            QCOMPARE(error.statusCode, 422);
            const FieldErrors fields = FieldErrors::of(error);
            // The keys are paths with indexes from zero: tiers.1 is the second row with its huge
            // cost, and province_ids.0 is the 77 at the head of the list. The key doubles as the
            // failure message, so a missing one is named.
            for (const char *key : {"name", "tiers.1.cost_toman", "province_ids.0", "max_days"})
                QVERIFY2(fields(QString::fromLatin1(key)), key);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it; without that include the meta-object would be missing at link time.
KELVARO_TEST(TestShippingModels)
#include "test_shipping_models.moc"
