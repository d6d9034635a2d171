// The tolerant JSON readers, the response envelope with its paging block, and the
// image reference.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/api/api_image.h"
#include "core/api/api_response.h"
#include "core/api/json.h"

namespace {
// Pins down how loosely typed JSON is turned into strict values: first the single-value readers,
// then the response wrapper with its data, meta and paging, then version tags and images. The
// wrapper tests send bodies through decoding and unwrapping before they ask for lists, pages or
// accessors, so they depend on the reader rules tested first. The common rule is that a wrong
// shape yields a fallback or no value; asking a list for an object map is the case here that
// throws. The helper only parses literal JSON.
JsonValue envelopeJson(const char *text)
{
    return JsonValue::parse(text);
}

// A small model for the typed pages. It reads through the tolerant readers, so an id sent as "2"
// becomes 2 and a title sent as 5 becomes "5".
struct Card {
    qint64 id = 0;
    QString title;
    static Card fromJson(const JsonValue &v) { return {Json::integer(Json::at(v, "id")), Json::string(Json::at(v, "title"))}; }
};
} // namespace

class TestEnvelope : public QObject {
    Q_OBJECT
private slots:
    // The fallback -1 marks a refused value in this table, so a row cannot use -1 as a number that
    // was really read.
    void integerReader_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << JsonValue(42) << qint64(42);
        // Fractions are cut towards zero: -12.9 gives -12, where rounding down would give -13.
        QTest::newRow("float truncated") << JsonValue(-12.9) << qint64(-12);
        // Commas are dropped from integer texts. The reader for fractional numbers does not do
        // this and refuses "1,250.5", so the two must not be swapped.
        QTest::newRow("thousands") << JsonValue("1,250") << qint64(1250);
        QTest::newRow("decimal text") << JsonValue("12.9") << qint64(12);
        QTest::newRow("signed text") << JsonValue(" -7 ") << qint64(-7);
        QTest::newRow("no digits") << JsonValue("abc") << qint64(-1);
        QTest::newRow("empty") << JsonValue("") << qint64(-1);
        // Texts that read as infinity or as 1e30 have no 64-bit integer value. They must be
        // refused before a conversion, which C++ leaves undefined for such values.
        QTest::newRow("infinity text") << JsonValue("inf") << qint64(-1);
        QTest::newRow("too large") << JsonValue("1e30") << qint64(-1);
        // A boolean is not taken as 1 or 0, so a flag sent by mistake does not turn into an id or
        // a count.
        QTest::newRow("boolean") << JsonValue(true) << qint64(-1);
        QTest::newRow("null") << JsonValue() << qint64(-1);
        // This is 2^64 - 1, above the signed maximum of 9223372036854775807. Wrapped into a signed
        // integer it would also be -1, so the check with intOrNull is the one that tells a refusal
        // from a wrap.
        QTest::newRow("beyond int64") << JsonValue(18446744073709551615ull) << qint64(-1);
    }
    void integerReader()
    {
        QFETCH(JsonValue, value);
        QFETCH(qint64, expected);
        QCOMPARE(Json::integer(value, -1), expected);
        // Repeats the row without a fallback: where the table says -1 the reader must report no
        // value at all.
        QCOMPARE(Json::intOrNull(value), expected == -1 ? std::nullopt : std::optional<qint64>(expected));
    }

    void otherReaders()
    {
        QCOMPARE(Json::number(JsonValue("1,250.5"), -1.0), -1.0);
        QCOMPARE(Json::number(JsonValue(" 2.5 ")), 2.5);
        QCOMPARE(Json::numberOrNull(JsonValue(true)), std::nullopt);
        QCOMPARE(Json::numberOrNull(JsonValue(3)), std::optional<double>(3.0));

        QCOMPARE(Json::string(JsonValue(7)), QStringLiteral("7"));
        // A floating value keeps its decimal part in text form, so 2.0 gives "2.0" while the
        // integer 7 gives "7".
        QCOMPARE(Json::string(JsonValue(2.0)), QStringLiteral("2.0"));
        QCOMPARE(Json::string(JsonValue(2.5)), QStringLiteral("2.5"));
        QCOMPARE(Json::string(JsonValue(false)), QStringLiteral("false"));
        QCOMPARE(Json::string(JsonValue(), QStringLiteral("x")), QStringLiteral("x"));
        // Only the empty text counts as no value. Blanks are a value and come back untrimmed.
        QCOMPARE(Json::stringOrNull(JsonValue("")), std::nullopt);
        QCOMPARE(Json::stringOrNull(JsonValue("  ")), std::optional<QString>(QStringLiteral("  ")));

        // Scalars are turned into text and null is left out, so the result can be shorter than the
        // list that was sent.
        QCOMPARE(Json::stringList(envelopeJson(R"(["a", 1, null, true])")), (QStringList{"a", "1", "true"}));
        // A single text is not promoted to a list of one here, unlike the field errors of an
        // ApiException.
        QCOMPARE(Json::stringList(JsonValue("a")), QStringList());
        // Entries that are not objects are skipped rather than failing the list: two of the four
        // remain.
        QCOMPARE(Json::mapList(envelopeJson(R"([{"a":1}, 2, "x", {"b":2}])")).size(), 2);

        const JsonValue o = envelopeJson(R"({"name": null, "device_name": "Mac", "current": false, "is_current": true})");
        QCOMPARE(Json::string(Json::either(o, "name", "device_name")), QStringLiteral("Mac"));
        // An alternative key is read only when the first is absent or null.
        QCOMPARE(Json::boolean(Json::either(o, "current", "is_current")), false);
        // Looking up a key in something that is no object gives null instead of throwing, which
        // lets lookups be nested without checking each level.
        QVERIFY(Json::at(JsonValue(3), "x").is_null());
    }

    // The fallback is true, so each row expecting false shows that the value was really read. The
    // rows for null and for a list show when it was not.
    void booleanReader_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<bool>("expected"); // with fallback true
        QTest::newRow("TRUE text") << JsonValue("TRUE") << true;
        QTest::newRow("one text") << JsonValue("1") << true;
        // A text other than the accepted ones is false, not the fallback: "yes" gives false
        // although the fallback is true.
        QTest::newRow("yes") << JsonValue("yes") << false;
        QTest::newRow("zero") << JsonValue(0) << false;
        QTest::newRow("two") << JsonValue(2) << true;
        // A number is compared with zero before any cut to an integer; otherwise 0.5 would become
        // 0 and read as false.
        QTest::newRow("half") << JsonValue(0.5) << true;
        QTest::newRow("false") << JsonValue(false) << false;
        QTest::newRow("null takes the fallback") << JsonValue() << true;
        QTest::newRow("list takes the fallback") << envelopeJson("[]") << true;
    }
    void booleanReader()
    {
        QFETCH(JsonValue, value);
        QFETCH(bool, expected);
        QCOMPARE(Json::boolean(value, true), expected);
    }

    void dateReader_data()
    {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<QString>("expected"); // UTC, ISO; empty for none
        // A date without a time means midnight in Tehran. At +03:30, 2024-03-20 00:00 is 20:30 UTC
        // on the day before.
        QTest::newRow("day at Tehran midnight") << JsonValue("2024-03-20") << "2024-03-19T20:30:00Z";
        // A month outside 1 to 12 and a day of 0 are refused, unlike a day just past the end of a
        // month, which is carried over.
        QTest::newRow("month 13") << JsonValue("2024-13-01") << "";
        QTest::newRow("day 0") << JsonValue("2024-01-00") << "";
        // February 2024 has 29 days, so the 30th becomes 1 March. Tehran midnight of that day is
        // 20:30 UTC on 29 February.
        QTest::newRow("30 February rolls over") << JsonValue("2024-02-30") << "2024-02-29T20:30:00Z";
        QTest::newRow("31 April rolls over") << JsonValue("2023-04-31") << "2023-04-30T20:30:00Z";
        QTest::newRow("zulu") << JsonValue("2024-03-20T10:15:30Z") << "2024-03-20T10:15:30Z";
        QTest::newRow("offset") << JsonValue("2024-03-20T13:45:30+03:30") << "2024-03-20T10:15:30Z";
        // The comparison format has no fraction, so this row shows that six decimals are accepted,
        // not how many of them are kept.
        QTest::newRow("microseconds") << JsonValue("2024-03-20T10:15:30.123456Z") << "2024-03-20T10:15:30Z";
        QTest::newRow("blank separator") << JsonValue("2024-03-20 10:15:30Z") << "2024-03-20T10:15:30Z";
        QTest::newRow("unreadable") << JsonValue("yesterday") << "";
        QTest::newRow("blank") << JsonValue("  ") << "";
        QTest::newRow("null") << JsonValue() << "";
    }
    void dateReader()
    {
        QFETCH(JsonValue, value);
        QFETCH(QString, expected);
        const auto date = Json::date(value);
        if (expected.isEmpty()) {
            QVERIFY(!date);
            return;
        }
        QVERIFY(date);
        // The result must be in UTC whatever offset was sent; 13:45:30 at +03:30 comes out as
        // 10:15:30.
        QCOMPARE(date->timeSpec(), Qt::UTC);
        QCOMPARE(date->toString(Qt::ISODate), expected);
    }

    void localTimeWithoutZone()
    {
        // A time without a zone is local to the device, while a bare date is Tehran time. The
        // expected value is built from local time too, so the test holds in whatever zone it runs.
        const auto date = Json::date(JsonValue("2024-03-20T10:15:30"));
        QVERIFY(date);
        QCOMPARE(*date, QDateTime(QDate(2024, 3, 20), QTime(10, 15, 30), Qt::LocalTime).toUTC());
    }

    // The items column counts only objects, since dataList() leaves out numbers and texts.
    void envelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<JsonValue>("data");
        QTest::addColumn<int>("items");
        // A "data" key that is present but null is still the payload. Only when the key is absent
        // does the whole body take its place, as in the next row.
        QTest::newRow("null data with paging")
            << QByteArray(R"({"data":null,"meta":{"pagination":{"current_page":"2","last_page":3}}})") << JsonValue() << 0;
        QTest::newRow("object without data key") << QByteArray(R"({"id":5})") << envelopeJson(R"({"id":5})") << 0;
        QTest::newRow("list body") << QByteArray(R"([{"id":1},2,{"id":3}])") << envelopeJson(R"([{"id":1},2,{"id":3}])") << 2;
        // When the payload is an object, its "items" list serves as the list. The meta sent as a
        // list also has to end up as an object.
        QTest::newRow("items inside data")
            << QByteArray(R"({"data":{"items":[{"id":1},3,"x"]},"meta":[]})") << envelopeJson(R"({"items":[{"id":1},3,"x"]})") << 1;
        QTest::newRow("empty body") << QByteArray("") << JsonValue() << 0;
        // A body that is not JSON is kept as a text value rather than thrown away, so later code
        // can still see what arrived.
        QTest::newRow("text body") << QByteArray("not json") << JsonValue("not json") << 0;
    }
    void envelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(JsonValue, data);
        QFETCH(int, items);
        // Status 0 is passed in on purpose: it stands for an unknown status and must be reported
        // as 200.
        const ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(body), 0);
        QCOMPARE(r.data, data);
        QVERIFY(r.meta.is_object());
        QCOMPARE(r.statusCode, 200);
        QCOMPARE(r.dataList().size(), items);
    }

    void pagingAndTypedPages()
    {
        // Mixes the tolerated shapes in one answer: a stray text among the items, an id as text, a
        // title as number and the current page as text.
        const ApiResponse r = ApiResponse::fromHttp(
            envelopeJson(R"({"data":[{"id":1,"title":"الف"},"junk",{"id":"2","title":5}],
                  "meta":{"pagination":{"current_page":"2","last_page":3,"total":"1,200"},"sponsored":[1]}})"),
            200);
        const PagedList<Card> page = r.paged<Card>(&Card::fromJson);
        QCOMPARE(page.items.size(), 2);
        QCOMPARE(page.items.at(1).id, 2);
        QCOMPARE(page.items.at(1).title, QStringLiteral("5"));
        QCOMPARE(page.pagination.currentPage, 2);
        QCOMPARE(page.pagination.lastPage, 3);
        QCOMPARE(page.pagination.total, 0); // "1,200" is not a plain integer here
        // Page 2 of 3 leaves one more to load. An answer without a paging block, checked at the
        // end, must report none, or a list would keep asking for pages.
        QVERIFY(page.hasMore());
        QVERIFY(page.isNotEmpty());
        // Entries of meta other than the paging block stay available to the caller of the page.
        QCOMPARE(page.meta["sponsored"], envelopeJson("[1]"));
        QCOMPARE(Pagination::fromJson(nullptr), (Pagination{1, 0, 1}));
        QVERIFY(!ApiResponse::fromHttp(envelopeJson(R"({"data":[]})"), 200).paged<Card>(&Card::fromJson).hasMore());
    }

    // The page taken out of an answer holds what a copied page holds, from a list or
    // from the payload's "items".
    void aPageTakenOutMatchesACopiedPage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a list") << QByteArray(R"({"data":[{"id":1,"t":[1,{"a":2}]},"junk",null,{"id":2}],)"
                                              R"("meta":{"pagination":{"current_page":1,"last_page":2}}})");
        QTest::newRow("items") << QByteArray(R"({"data":{"items":[{"id":3},7,{"id":4}],"x":1},"meta":{"k":[1]}})");
        QTest::newRow("no list") << QByteArray(R"({"data":{"items":{"id":3}}})");
        QTest::newRow("a text") << QByteArray("plain");
    }

    void aPageTakenOutMatchesACopiedPage()
    {
        QFETCH(QByteArray, body);
        ApiResponse r = ApiResponse::fromHttp(ApiResponse::decodeBody(body), 200);
        // The identity reader leaves the JSON untouched, so both pages can be compared item by
        // item. This copying call has to come before the one that takes the items out of the
        // answer.
        const PagedList<JsonValue> copied = r.paged<JsonValue>([](const JsonValue &v) { return v; });
        const PagedList<JsonValue> taken = r.takePagedObjects();
        QCOMPARE(taken.items, copied.items);
        QCOMPARE(taken.pagination, copied.pagination);
        QCOMPARE(taken.meta, copied.meta);
    }

    void metaAccessors()
    {
        const ApiResponse r = ApiResponse::fromHttp(
            envelopeJson(R"({"data":{},"meta":{"server_time":"2024-01-01T00:00:00Z","cart_token":77,"content_version":5}})"), 200);
        // The server time stays the text that was sent; it is not parsed into a date here.
        QCOMPARE(r.serverTime(), std::optional<QString>(QStringLiteral("2024-01-01T00:00:00Z")));
        QCOMPARE(r.cartToken(), std::optional<QString>(QStringLiteral("77")));
        QCOMPARE(r.contentVersion(), std::nullopt); // a number is not a version
        // The version is read even though this body has no "data" key, since meta is looked up
        // separately from the payload.
        QCOMPARE(ApiResponse::fromHttp(envelopeJson(R"({"meta":{"content_version":"v9"}})"), 200).contentVersion(),
                 std::optional<QString>(QStringLiteral("v9")));
    }

    void dataMapRefusesOtherShapes()
    {
        const ApiResponse list = ApiResponse::fromHttp(envelopeJson("[1,2]"), 201);
        try {
            // The call must throw. If it returned, the next line would end the test as failed, so
            // the checks below cannot be skipped silently.
            list.dataMap();
            QFAIL("a list was taken for an object");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("parse"));
            // The failure keeps the answer's own status, 201, although the status meant success
            // and only the shape was wrong.
            QCOMPARE(e.statusCode, std::optional<int>(201));
            QCOMPARE(e.message, ApiErrorTexts::unreadableAnswer());
            QVERIFY(e.fields.isEmpty() && e.notices.isEmpty() && e.extra.empty());
        }
    }

    void versionTags_data()
    {
        QTest::addColumn<QByteArray>("header");
        // A separate marker is used for "no tag" because an empty text in this column could be
        // mistaken for an empty tag.
        QTest::addColumn<QString>("expected"); // "-" for none
        // Outer blanks, the weak mark W/ and one surrounding pair of quotes are removed, so the
        // bare version can be compared with one from elsewhere.
        QTest::newRow("weak quoted") << QByteArray("W/\"abc\"") << "abc";
        QTest::newRow("padded") << QByteArray("  \"v2\" ") << "v2";
        QTest::newRow("bare") << QByteArray("v3") << "v3";
        // Removing the pair leaves nothing, and an empty version counts as none. The single quote
        // in the next row is not a pair and stays as it is.
        QTest::newRow("two quotes") << QByteArray("\"\"") << "-";
        QTest::newRow("one quote") << QByteArray("\"") << "\"";
        QTest::newRow("absent") << QByteArray() << "-";
    }
    void versionTags()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, expected);
        const auto tag = ApiResponse::cleanEtag(header);
        QCOMPARE(tag, expected == u"-" ? std::nullopt : std::optional<QString>(expected));
    }

    void imageVariants_data()
    {
        QTest::addColumn<JsonValue>("sizes");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("expected");
        const JsonValue tsl = envelopeJson(R"({"thumb":"t","sm":"s","lg":"l"})");
        // Width 300 is served by "sm". At 321 "sm" no longer fits and "md" is missing, so the next
        // larger one present, "lg", is taken.
        QTest::newRow("300 gives sm") << tsl << 300.0 << "s";
        QTest::newRow("321 gives lg") << tsl << 321.0 << "l";
        QTest::newRow("2000 without xl gives lg") << tsl << 2000.0 << "l";
        QTest::newRow("0 gives the smallest") << tsl << 0.0 << "t";
        // When the width asks for more and only "thumb" and "sm" exist, the main address is used
        // rather than a small picture stretched. "lg", in contrast, is accepted for 2000 when "xl"
        // is missing.
        QTest::newRow("small ones only") << envelopeJson(R"({"thumb":"t","sm":"s"})") << 2000.0 << "main";
        QTest::newRow("no variants") << envelopeJson("{}") << 100.0 << "main";
        // Empty and null entries are removed before choosing. Otherwise width 10 would pick
        // "thumb" and give an empty address.
        QTest::newRow("empty and null dropped") << envelopeJson(R"({"thumb":"","sm":null,"md":"m"})") << 10.0 << "m";
        QTest::newRow("number value") << envelopeJson(R"({"md":640})") << 10.0 << "640";
    }
    void imageVariants()
    {
        QFETCH(JsonValue, sizes);
        QFETCH(double, width);
        QFETCH(QString, expected);
        // The size table is put into a full image whose width is a text and whose alt is empty, so
        // each row also checks that they become 800 and no value.
        JsonValue value = {{"url", "main"}, {"sizes", sizes}, {"width", "800"}, {"alt", ""}};
        const auto image = ApiImage::fromJson(value);
        QVERIFY(image);
        QCOMPARE(image->urlForWidth(width), expected);
        QCOMPARE(image->width(), std::optional<qint64>(800));
        QCOMPARE(image->alt(), std::nullopt);
        // Writing the image out and reading it back must give an equal one, which is needed for
        // copies that are stored.
        QCOMPARE(ApiImage::fromJson(image->toJson()), image);
    }

    void imageShapes()
    {
        // A bare text is accepted as an image with only an address. An empty text, or an object
        // without an address, gives no image, so a caller need not check for an empty address.
        QCOMPARE(ApiImage::fromJson(JsonValue("https://cdn/x.jpg"))->url(), QStringLiteral("https://cdn/x.jpg"));
        QVERIFY(!ApiImage::fromJson(JsonValue("")));
        QVERIFY(!ApiImage::fromJson(envelopeJson(R"({"url":null})")));
        QVERIFY(!ApiImage::fromJson(envelopeJson(R"(["a"])")));
        QVERIFY(!ApiImage::fromJson(JsonValue(3)));
        const auto image = ApiImage::fromJson(envelopeJson(R"({"url":"u","sizes":{"md":"m","thumb":"t"}})"));
        QCOMPARE(image->thumb(), QStringLiteral("t"));
        // With no "sm" the next larger variant is used; with no variants at all, as in the next
        // check, the main address is.
        QCOMPARE(image->small(), QStringLiteral("m"));
        QCOMPARE(ApiImage(QStringLiteral("u")).thumb(), QStringLiteral("u"));
        // Compared as text to fix the order: sizes are written from small to large although "md"
        // came first in the input, and missing values are written as null.
        QCOMPARE(image->toJson().dump(), std::string(R"({"url":"u","sizes":{"thumb":"t","md":"m"},"width":null,"height":null,"alt":null})"));
    }
};

KELVARO_TEST(TestEnvelope)
#include "test_envelope.moc"
