// How the product editor's form and options are read, sent and kept as a draft: the
// tolerant readers, the exact save body of simple, variable and digital products, the
// draft that reads back as the same form, the description's plain-text mode, and the
// option lookups the editor's steps lean on.
#include "kelvaro_test.h"

#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QRegularExpression>
#include <QSet>

namespace {
JsonValue spModelsJson(const char *text)
{
    return *Json::parse(QByteArray(text));
}

QString spModelsDump(const JsonValue &value)
{
    return QString::fromUtf8(Json::dump(value));
}

// The keys that follow "allow_reviews": what the kind of product adds.
JsonValue spModelsTail(const JsonValue &request)
{
    JsonValue tail = JsonValue::object();
    bool after = false;
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (after)
            tail[it.key()] = it.value();
        after = after || it.key() == "allow_reviews";
    }
    return tail;
}

QList<qint64> spModelsIds(std::initializer_list<qint64> ids)
{
    return QList<qint64>(ids);
}

// Shoes > Men > Running, and Phones, with requirements on several levels.
SpFormOptions spModelsOptions()
{
    return SpFormOptions::fromJson(spModelsJson(R"({
        "categories": [
            {"id": 1, "name": "کفش", "selectable": false, "children": [
                {"id": 2, "name": "مردانه", "depth": 1, "children": [
                    {"id": 3, "name": "دویدن", "depth": 2}]},
                {"id": 4, "name": "زنانه", "depth": 1}]},
            {"id": 5, "name": "گوشی"}],
        "attributes": [
            {"id": 10, "name": "رنگ", "is_variant": true, "values": [
                {"id": 7, "value": "قرمز", "color_code": "#ff0000"}, {"id": 8, "value": "آبی"}]},
            {"id": 11, "name": "جنس", "is_filterable": "1", "values": [{"id": 7, "value": "چرم"}, {"id": 9, "value": "پارچه"}]},
            {"id": 12, "name": "سایز", "is_variant": 1, "values": [{"id": 20, "value": "42"}]}],
        "tags": [{"id": 3, "name": "تابستانی"}],
        "warehouses": [{"id": 1, "name": "مرکزی"}, {"id": 2, "name": "شعبه", "is_default": true}],
        "required_attributes": {"1": [11], "2": [12, 11], "3": [10], "5": [12]}
    })"));
}
} // namespace

class TestSpModels : public QObject {
    Q_OBJECT
private slots:
    void descriptionMode_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("effective");
        QTest::newRow("new form") << "{}" << true << "" << "";
        QTest::newRow("answer with a blank description") << R"({"description_html": "  "})" << true << "" << "";
        QTest::newRow("answer with a description")
            << R"({"description_html": "<p>x</p>"})" << false << "" << "<p>x</p>";
        QTest::newRow("draft in rich mode with an empty description")
            << R"({"description_as_text": false, "description_text": "t", "description_html": ""})" << false << "t" << "";
        QTest::newRow("draft in text mode")
            << R"({"description_as_text": "1", "description_text": "a\nb", "description_html": "<p>old</p>"})" << true
            << "a\nb" << "<p>a<br>b</p>";
    }
    void descriptionMode()
    {
        QFETCH(QString, json);
        const SpProductForm form = SpProductForm::fromJson(*Json::parse(json.toUtf8()));
        QTEST(form.descriptionAsText, "asText");
        QTEST(form.descriptionText, "text");
        QTEST(form.effectiveDescriptionHtml(), "effective");
    }

    void typeReading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("variable");
        QTest::newRow("variable") << R"({"type": "variable"})" << true;
        QTest::newRow("capitals") << R"({"type": "VARIABLE"})" << false;
        QTest::newRow("missing") << "{}" << false;
        QTest::newRow("number") << R"({"type": 2})" << false;
    }
    void typeReading()
    {
        QFETCH(QString, json);
        const SpProductForm form = SpProductForm::fromJson(*Json::parse(json.toUtf8()));
        QTEST(form.isVariable(), "variable");
        QCOMPARE(form.type, form.isVariable() ? QStringLiteral("variable") : QStringLiteral("simple"));
    }

    void tolerantReaders()
    {
        const SpProductForm form = SpProductForm::fromJson(spModelsJson(R"({
            "category_ids": [3, "4", 0, -2, "x", 4.9], "tag_ids": "7", "min_qty": null,
            "status": null, "actions": {"edit": 0}, "warehouse": {"id": "2", "name": "مرکزی", "name_en": "Main"},
            "variant_attributes": [
                {"attribute_id": 2, "value_ids": [5]},
                {"attribute_id": "3", "value_ids": [7, "8", 0]},
                {"attribute_id": 0, "value_ids": [1]},
                {"attribute_id": "x", "value_ids": [1]},
                {"attribute_id": 2.9, "value_ids": "x"}],
            "variants": [{"uid": "keep", "id": 4, "barcode": ""}, {"exists": true}, "not a row"],
            "specs": [{"group": "ابعاد", "items": [{"label": "طول"}, 5]}],
            "highlights": ["a", null, 3]
        })"));
        QCOMPARE(form.categoryIds, spModelsIds({3, 4, 4}));
        QVERIFY(form.tagIds.isEmpty());
        QCOMPARE(form.minQty, std::optional<qint64>(1));
        QCOMPARE(form.status, QStringLiteral("draft"));
        QVERIFY(!form.canEdit);
        QVERIFY(form.canDelete && form.canDuplicate);
        QCOMPARE(form.warehouse->id, 2);
        // A later entry of the same attribute replaces the earlier one in its place.
        QCOMPARE(spModelsDump(form.toLocalJson().at("variant_attributes")),
                 QStringLiteral(R"([{"attribute_id":2,"value_ids":[]},{"attribute_id":3,"value_ids":[7,8]}])"));
        QCOMPARE(form.variants.size(), 2);
        QCOMPARE(form.variants[0].uid, QStringLiteral("keep"));
        QVERIFY(form.variants[0].exists);
        QVERIFY(!form.variants[0].barcode);
        QVERIFY(form.variants[1].uid.startsWith(u'r'));
        QVERIFY(form.variants[1].exists); // given explicitly, without an id
        QVERIFY(!SpVariantRow::fromJson(spModelsJson(R"({"id": null})")).exists);
        QCOMPARE(form.specs.first().items.size(), 1);
        QVERIFY(form.specs.first().uid != form.specs.first().items.first().uid);
        QCOMPARE(form.highlights, (QStringList{QStringLiteral("a"), QStringLiteral("3")}));

        const SpProductForm notActions = SpProductForm::fromJson(spModelsJson(R"({"actions": [false]})"));
        QVERIFY(notActions.canEdit && notActions.canDelete && notActions.canDuplicate);
    }

    void requestOfASimpleProduct()
    {
        const SpProductForm form = SpProductForm::fromJson(spModelsJson(R"({
            "id": null, "name": " کیف ", "name_en": "  ", "brand_id": "5", "category_id": 9,
            "category_ids": [9, "4", 0], "summary": " s ", "highlights": [" a ", "  ", "b"],
            "description_as_text": true, "description_text": "x\ny", "description_html": "<b>old</b>",
            "type": "simple",
            "gallery": [{"media_id": 1, "alt": " "}, {"media_id": "2", "is_cover": true, "attribute_value_id": 7},
                        {"media_id": 3, "alt": " c "}],
            "video_url": " ",
            "specs": [{"group": "", "items": []}, {"group": "", "items": [{"label": " ", "value": ""}]},
                      {"group": " G ", "items": [{"label": " L ", "value": " V "}, {"label": "", "value": " "}]}],
            "attribute_values": [{"attribute_id": 1, "value_text": "  "}, {"attribute_id": 2, "attribute_value_id": 9},
                                 {"attribute_id": 3, "value_text": " t "}],
            "box_contents": [" x ", ""], "weight": 300, "min_qty": null, "max_qty": "4",
            "warranty": " w ", "country_of_origin": "", "gtin": "123", "is_digital": false,
            "files": [{"name": "f", "path": "/f"}], "slug": "", "meta_title": " m ",
            "status": "pending", "allow_reviews": false,
            "sku": " S1 ", "barcode": "", "price_toman": "1000", "compare_price_toman": 1200,
            "stock": 5, "stock_base": 4
        })"));
        const JsonValue expected = spModelsJson(R"({
            "name": "کیف", "name_en": null, "brand_id": 5, "category_id": 9, "category_ids": [9, 4], "tag_ids": [],
            "summary": "s", "highlights": ["a", "b"], "description_html": "<p>x<br>y</p>", "type": "simple",
            "gallery": [
                {"media_id": 1, "is_cover": false, "alt": null, "attribute_value_id": null, "position": 0},
                {"media_id": 2, "is_cover": true, "alt": null, "attribute_value_id": 7, "position": 1},
                {"media_id": 3, "is_cover": false, "alt": "c", "attribute_value_id": null, "position": 2}],
            "video_url": null,
            "specs": [{"group": "", "items": []}, {"group": "G", "items": [{"label": "L", "value": "V"}]}],
            "attribute_values": [{"attribute_id": 2, "attribute_value_id": 9, "value_text": null},
                                 {"attribute_id": 3, "attribute_value_id": null, "value_text": "t"}],
            "box_contents": ["x"], "weight": 300, "length": null, "width": null, "height": null,
            "min_qty": 1, "max_qty": 4, "preparation_days": null,
            "warranty": "w", "country_of_origin": null, "gtin": "123", "is_digital": false, "files": [],
            "slug": null, "meta_title": "m", "meta_description": null, "status": "pending", "allow_reviews": false,
            "sku": "S1", "barcode": null, "price_toman": 1000, "compare_price_toman": 1200, "cost_toman": null,
            "stock": 5
        })");
        QCOMPARE(spModelsDump(form.toRequest()), spModelsDump(expected));

        SpProductForm cleared = form;
        cleared.minQty = std::nullopt;
        QCOMPARE(spModelsDump(cleared.toRequest().at("min_qty")), QStringLiteral("1"));
    }

    void requestByKind_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key"); // "" for the keys after "allow_reviews"
        QTest::addColumn<QString>("expected");
        const QString simpleNulls = R"("sku": null, "barcode": null, "price_toman": null, "compare_price_toman": null, "cost_toman": null)";
        QTest::newRow("saved simple product sends the stock base")
            << R"({"id": 7, "stock": "3", "stock_base": 2, "barcode": " 88 "})" << ""
            << R"({"sku": null, "barcode": "88", "price_toman": null, "compare_price_toman": null, "cost_toman": null, "stock": 3, "stock_base": 2})";
        QTest::newRow("no stock, no base") << R"({"id": 7, "stock_base": 2})" << "" << "{" + simpleNulls + "}";
        QTest::newRow("new product: stock without base")
            << R"({"stock": 0, "stock_base": 2})" << "" << "{" + simpleNulls + R"(, "stock": 0})";
        QTest::newRow("saved product without base") << R"({"id": 7, "stock": 1})" << "" << "{" + simpleNulls + R"(, "stock": 1})";
        QTest::newRow("variable product sends rows only")
            << R"({"id": 7, "type": "variable", "sku": "S", "price_toman": 5, "stock": 3, "stock_base": 1, "variants": [
                   {"id": 4, "uid": "u", "attribute_value_ids": [7, "8", 0], "label": " L ", "sku": " a ", "barcode": "  ",
                    "price_toman": 100, "weight": "250", "media_id": 3, "is_active": 0, "is_default": "true",
                    "stock": 2, "stock_base": 1, "reserved": 3, "image": "https:\/\/img/x.jpg"},
                   {"stock": 5, "stock_base": 5},
                   {"id": 5, "stock_base": 9}]})"
            << ""
            << R"({"variants": [
                   {"id": 4, "attribute_value_ids": [7, 8], "label": " L ", "sku": "a", "barcode": null, "price_toman": 100,
                    "compare_price_toman": null, "cost_toman": null, "weight": 250, "media_id": 3, "is_active": false,
                    "is_default": true, "stock": 2, "stock_base": 1},
                   {"id": null, "attribute_value_ids": [], "label": null, "sku": null, "barcode": null, "price_toman": null,
                    "compare_price_toman": null, "cost_toman": null, "weight": null, "media_id": null, "is_active": true,
                    "is_default": false, "stock": 5},
                   {"id": 5, "attribute_value_ids": [], "label": null, "sku": null, "barcode": null, "price_toman": null,
                    "compare_price_toman": null, "cost_toman": null, "weight": null, "media_id": null, "is_active": true,
                    "is_default": false}]})";
        QTest::newRow("digital product sends its files")
            << R"({"is_digital": "1", "files": [{"id": 3, "name": " book.pdf ", "path": "/p", "download_limit": "5", "size": 10},
                                                 {"name": "x", "uid": "ignored"}]})"
            << "files"
            << R"([{"id": 3, "name": "book.pdf", "path": "/p", "download_limit": 5},
                   {"id": null, "name": "x", "path": null, "download_limit": null}])";
        QTest::newRow("other product sends no files") << R"({"files": [{"id": 3, "name": "a"}]})" << "files" << "[]";
        QTest::newRow("empty spec group left out, untitled group with a line kept")
            << R"({"specs": [{"group": " ", "items": []}, {"group": "", "items": [{"label": "", "value": ""}]}]})"
            << "specs" << R"([{"group": "", "items": []}])";
        QTest::newRow("filter value of spaces left out")
            << R"({"attribute_values": [{"attribute_id": 1, "value_text": "   "}, {"attribute_id": 2, "attribute_value_id": "9", "value_text": " "}]})"
            << "attribute_values" << R"([{"attribute_id": 2, "attribute_value_id": 9, "value_text": null}])";
    }
    void requestByKind()
    {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const JsonValue request = SpProductForm::fromJson(*Json::parse(json.toUtf8())).toRequest();
        const JsonValue part = key.isEmpty() ? spModelsTail(request) : request.at(key.toStdString());
        QCOMPARE(spModelsDump(part), spModelsDump(*Json::parse(expected.toUtf8())));
    }

    void draftReadsBackAsTheForm()
    {
        SpProductForm form = SpProductForm::fromJson(spModelsJson(R"({
            "id": 41, "is_offer": true, "master_id": 9, "status": "rejected", "status_label": "رد شده",
            "rejection_reason": "عکس", "image": {"url": "https:\/\/img/p.jpg"}, "url": "https:\/\/shop/p/41",
            "allowed_statuses": [{"key": "draft", "label": "پیش‌نویس"}, {"key": "pending"}],
            "requires_review": true, "actions": {"edit": true, "delete": false, "duplicate": false},
            "reserved": 2, "total_stock": 12, "warehouse": {"id": 3, "name": "مرکزی", "name_en": "Main"},
            "name": " نام ", "type": "variable", "sku": " raw ", "price_toman": 10, "stock": 4, "stock_base": 4,
            "description_html": "<p>rich</p>",
            "variants": [{"id": 1, "uid": "r1_1", "attribute_value_ids": [7], "sku": " v ", "reserved": 1,
                          "track_stock": false, "image": {"url": "https:\/\/img/v.jpg"}, "stock": 3, "stock_base": 3}],
            "gallery": [{"media_id": 5, "image": {"url": "https:\/\/img/g.jpg"}, "alt": "a"}],
            "specs": [{"group": " G ", "items": [{"label": "L", "value": "V"}]}],
            "files": [{"id": 2, "name": " f.pdf ", "path": "/f", "size": 2048}],
            "highlights": [" h ", ""], "min_qty": 3, "max_qty": 9
        })"));
        form.descriptionAsText = false;
        form.descriptionText = QStringLiteral("kept text");
        form.variantChoices = {{10, {8, 7}}, {12, {20}}};
        form.minQty = std::nullopt;

        const JsonValue draft = form.toLocalJson();
        const SpProductForm back = SpProductForm::fromJson(draft);
        QCOMPARE(back.id, form.id);
        QVERIFY(back.isOffer);
        QCOMPARE(back.masterId, form.masterId);
        QCOMPARE(back.status, QStringLiteral("rejected"));
        QCOMPARE(back.statusLabel, form.statusLabel);
        QCOMPARE(back.rejectionReason, form.rejectionReason);
        QCOMPARE(back.image, form.image);
        QCOMPARE(back.url, form.url);
        QCOMPARE(back.allowedStatuses, form.allowedStatuses);
        QVERIFY(back.requiresReview);
        QVERIFY(back.canEdit && !back.canDelete && !back.canDuplicate);
        QCOMPARE(back.reserved, 2);
        QCOMPARE(back.totalStock, std::optional<qint64>(12));
        QCOMPARE(back.warehouse->name, QStringLiteral("مرکزی"));
        QVERIFY(!back.warehouse->nameEn); // only id and name are kept
        QCOMPARE(back.name, QStringLiteral("نام")); // trimmed by the save body
        QCOMPARE(back.highlights, QStringList{QStringLiteral("h")});
        QCOMPARE(back.minQty, std::optional<qint64>(1));
        QCOMPARE(back.maxQty, std::optional<qint64>(9));
        // The simple fields of a variable product are kept as held.
        QCOMPARE(back.sku, QStringLiteral(" raw "));
        QCOMPARE(back.priceToman, std::optional<qint64>(10));
        QCOMPARE(back.stockBase, std::optional<qint64>(4));
        QVERIFY(!back.descriptionAsText);
        QCOMPARE(back.descriptionHtml, QStringLiteral("<p>rich</p>"));
        QCOMPARE(back.descriptionText, QStringLiteral("kept text"));
        QVERIFY(back.variantChoices == form.variantChoices);
        QCOMPARE(back.variants.size(), 1);
        QCOMPARE(back.variants[0].uid, QStringLiteral("r1_1"));
        QCOMPARE(back.variants[0].sku, std::optional<QString>(QStringLiteral("v")));
        QCOMPARE(back.variants[0].reserved, 1);
        QVERIFY(!back.variants[0].trackStock);
        QVERIFY(back.variants[0].exists);
        QCOMPARE(back.variants[0].image, form.variants[0].image);
        QCOMPARE(back.gallery[0].image, form.gallery[0].image);
        QCOMPARE(back.files.size(), 1); // kept although the product is not digital
        QCOMPARE(back.files[0].name, QStringLiteral("f.pdf"));
        QCOMPARE(back.files[0].size, std::optional<qint64>(2048));
        QVERIFY(back.files[0].uid != form.files[0].uid);
        QVERIFY(back.specs[0].uid != form.specs[0].uid);
        QCOMPARE(back.specs[0].title, QStringLiteral("G"));
        // Read again, the draft does not change any more.
        QCOMPARE(spModelsDump(back.toLocalJson()), spModelsDump(draft));
        QCOMPARE(spModelsDump(draft.at("variant_attributes")),
                 spModelsDump(spModelsJson(R"([{"attribute_id": 10, "value_ids": [8, 7]}, {"attribute_id": 12, "value_ids": [20]}])")));
    }

    void plainTextToHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("one line break") << "a\nb" << "<p>a<br>b</p>";
        QTest::newRow("blank line") << "a\n\nb" << "<p>a</p><p>b</p>";
        QTest::newRow("windows breaks and a line of spaces")
            << " a \r\n  \r\n b \r\n c " << "<p>a</p><p>b<br>c</p>";
        QTest::newRow("several blank lines") << "a\n\n\n\nb" << "<p>a</p><p>b</p>";
        QTest::newRow("escapes, apostrophe kept")
            << "x < y & \"z\" it's >" << "<p>x &lt; y &amp; &quot;z&quot; it's &gt;</p>";
        QTest::newRow("an entity is escaped once") << "&lt;" << "<p>&amp;lt;</p>";
        QTest::newRow("blank") << " \n\t " << "";
    }
    void plainTextToHtml()
    {
        QFETCH(QString, text);
        QTEST(::plainTextToHtml(text), "html");
    }

    void rowUidsAreUnique()
    {
        static const QRegularExpression shape(QStringLiteral("^r\\d{16,}_\\d+$"));
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString uid = nextRowUid();
            QVERIFY2(shape.match(uid).hasMatch(), qPrintable(uid));
            seen.insert(uid);
        }
        QCOMPARE(seen.size(), 2000);
        QVERIFY(SpSpecGroup().uid != SpSpecGroup().uid);
    }

    void optionDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<qint64>>("numbers"); // gallery, variants, days, digital MB, image MB
        QTest::addColumn<bool>("digital");
        QTest::addColumn<bool>("offers");
        QTest::newRow("nothing") << "{}" << QList<qint64>{30, 200, 60, 200, 8} << false << false;
        QTest::newRow("blocks that are not objects")
            << R"({"limits": [1], "digital": true, "image": "x"})" << QList<qint64>{30, 200, 60, 200, 8} << false << false;
        QTest::newRow("given")
            << R"({"limits": {"gallery_max": "12", "variants_max": 50, "preparation_days_max": 10},
                   "digital": {"allowed": "true", "max_upload_mb": 500}, "image": {"max_upload_mb": "4"},
                   "offers_enabled": 1})"
            << QList<qint64>{12, 50, 10, 500, 4} << true << true;
    }
    void optionDefaults()
    {
        QFETCH(QString, json);
        const SpFormOptions o = SpFormOptions::fromJson(*Json::parse(json.toUtf8()));
        QTEST((QList<qint64>{o.galleryMax, o.variantsMax, o.preparationDaysMax, o.digitalMaxUploadMb, o.imageMaxUploadMb}),
              "numbers");
        QTEST(o.digitalAllowed, "digital");
        QTEST(o.offersEnabled, "offers");
    }

    void optionReaders()
    {
        const auto required = SpFormOptions::required(spModelsJson(R"({"12": [3, "4", 0], "x": [1], "13": 5})"));
        QCOMPARE(required.size(), 1);
        QCOMPARE(required.value(12), spModelsIds({3, 4}));
        QVERIFY(SpFormOptions::required(spModelsJson("[1]")).isEmpty());

        const SpFormOptions o = SpFormOptions::fromJson(spModelsJson(R"({
            "gallery_value_ids": 7, "categories": [{"id": 1}], "statuses": [{"key": "draft"}],
            "brands": [{"id": 2, "name": "ب", "requires_authorization": "1", "logo": "https:\/\/img/l.png"}],
            "requestable_brands": [{"id": 2, "name": "ب"}, 3]})"));
        QVERIFY(o.galleryValueIds.isEmpty());
        QVERIFY(o.categories.first().selectable);
        QCOMPARE(o.statuses.first().label, QStringLiteral("draft"));
        QVERIFY(o.brands.first().requiresAuthorization);
        QVERIFY(o.brands.first().logo);
        QCOMPARE(o.requestableBrands.size(), 1);
    }

    void valueById_data()
    {
        QTest::addColumn<qint64>("valueId"); // 0: none
        QTest::addColumn<qint64>("attributeId"); // 0: not found
        QTest::addColumn<QString>("value");
        QTest::newRow("none") << qint64(0) << qint64(0) << "";
        QTest::newRow("under two attributes: the first wins") << qint64(7) << qint64(10) << "قرمز";
        QTest::newRow("second attribute") << qint64(9) << qint64(11) << "پارچه";
        QTest::newRow("unknown") << qint64(99) << qint64(0) << "";
    }
    void valueById()
    {
        QFETCH(qint64, valueId);
        QFETCH(qint64, attributeId);
        const auto match = spModelsOptions().valueById(valueId ? std::optional<qint64>(valueId) : std::nullopt);
        QCOMPARE(bool(match), attributeId != 0);
        if (match) {
            QCOMPARE(match->first.id, attributeId);
            QTEST(match->second.value, "value");
        }
    }

    void optionLookups()
    {
        const SpFormOptions o = spModelsOptions();
        QCOMPARE(o.categoryPath(3), QStringLiteral("کفش › مردانه › دویدن"));
        QCOMPARE(o.categoryPath(5), QStringLiteral("گوشی"));
        QCOMPARE(o.categoryPath(99), QString());
        QCOMPARE(o.categoryById(4)->name, QStringLiteral("زنانه"));
        QVERIFY(!o.categoryById(99));
        QList<qint64> flat;
        for (const SpCategory &c : o.flatCategories())
            flat.append(c.id);
        QCOMPARE(flat, spModelsIds({1, 2, 3, 4, 5}));
        QCOMPARE(o.attributeById(11)->name, QStringLiteral("جنس"));
        QVERIFY(!o.attributeById(1));
        QList<qint64> variantIds;
        for (const SpAttribute &a : o.variantAttributes())
            variantIds.append(a.id);
        QCOMPARE(variantIds, spModelsIds({10, 12}));
        QCOMPARE(o.tagName(3), QStringLiteral("تابستانی"));
        QCOMPARE(o.tagName(8), QStringLiteral("#8"));
    }

    void requiredAttributeIds_data()
    {
        QTest::addColumn<qint64>("category"); // 0: none
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("leaf: root first, each once") << qint64(3) << QList<qint64>{11, 12, 10};
        QTest::newRow("middle") << qint64(2) << QList<qint64>{11, 12};
        QTest::newRow("sibling without its own") << qint64(4) << QList<qint64>{11};
        QTest::newRow("other root") << qint64(5) << QList<qint64>{12};
        QTest::newRow("none") << qint64(0) << QList<qint64>{};
    }
    void requiredAttributeIds()
    {
        QFETCH(qint64, category);
        QTEST(spModelsOptions().requiredAttributeIds(category ? std::optional<qint64>(category) : std::nullopt), "ids");
    }

    void defaultWarehouse_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id"); // 0: none
        const char *two = R"("warehouses": [{"id": 1, "name": "a"}, {"id": 2, "name": "b", "is_default": true}])";
        QTest::newRow("by the default id") << QStringLiteral(R"({"default_warehouse_id": 1, %1})").arg(two) << qint64(1);
        QTest::newRow("unknown id: the marked one") << QStringLiteral(R"({"default_warehouse_id": 9, %1})").arg(two) << qint64(2);
        QTest::newRow("none marked: the first")
            << R"({"warehouses": [{"id": 4, "name": "a"}, {"id": 5, "name": "b"}]})" << qint64(4);
        QTest::newRow("no warehouses") << R"({"default_warehouse_id": 1})" << qint64(0);
    }
    void defaultWarehouse()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        const auto warehouse = SpFormOptions::fromJson(*Json::parse(json.toUtf8())).defaultWarehouse();
        QCOMPARE(warehouse ? warehouse->id : 0, id);
    }

    void ensureVariantAttributes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("choices");
        QTest::newRow("values of one attribute, repeated")
            << R"({"variants": [{"attribute_value_ids": [7]}, {"attribute_value_ids": [8]}, {"attribute_value_ids": [7]}]})"
            << R"([{"attribute_id": 10, "value_ids": [7, 8]}])";
        QTest::newRow("two attributes in the order first met, unknown ids ignored")
            << R"({"variants": [{"attribute_value_ids": [20, 8, 99]}, {"attribute_value_ids": [7, 20]}]})"
            << R"([{"attribute_id": 12, "value_ids": [20]}, {"attribute_id": 10, "value_ids": [8, 7]}])";
        QTest::newRow("an existing choice is left alone")
            << R"({"variant_attributes": [{"attribute_id": 11, "value_ids": [9]}], "variants": [{"attribute_value_ids": [20]}]})"
            << R"([{"attribute_id": 11, "value_ids": [9]}])";
        QTest::newRow("no rows") << "{}" << "[]";
    }
    void ensureVariantAttributes()
    {
        QFETCH(QString, form);
        QFETCH(QString, choices);
        SpProductForm f = SpProductForm::fromJson(*Json::parse(form.toUtf8()));
        ::ensureVariantAttributes(f, spModelsOptions());
        QCOMPARE(spModelsDump(f.toLocalJson()["variant_attributes"]), spModelsDump(*Json::parse(choices.toUtf8())));
    }
};

KELVARO_TEST(TestSpModels)
#include "test_sp_models.moc"
