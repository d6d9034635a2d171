// The shop's settings and change requests below the screens: reading the server's
// forms, the section bodies as the server takes them, the account repository's
// requests against the substitute server (exact keys, multipart parts, pages), the
// substitute server's own rules (field errors, rights, locks) and the one-at-a-time
// save line of the settings controller.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/api/json.h"
#include "customer_test_scope.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/shop_settings_bodies.h"
#include "features/seller/account/shop_settings_controller.h"
#include "features/seller/account/shop_settings_models.h"
#include "sandbox_server.h"

#include <QTemporaryDir>

namespace {
// The parse result is dereferenced unchecked, so the text must be valid JSON. The callers pass
// literals written in the tests.
JsonValue parsed(const char *text)
{
    return *Json::parse(QByteArray(text));
}

// Bodies are compared as text through this, so the order of keys counts as well as their values.
QString dumped(const JsonValue &value)
{
    return QString::fromUtf8(Json::dump(value));
}

// The sample shop unlocked: bank data editable, nothing locked.
void unlockSampleShop(SandboxServer &server)
{
    // This is a reference into the server's own state, so the writes take effect for the requests
    // that follow. Call it before reading the settings, because the legal and bank bodies leave
    // out whatever the settings they are given report as locked.
    SandboxJson &settings = server.state()["seller"]["shops"]["09120000002"]["settings"];
    settings["locked_fields"] = SandboxJson::array();
    settings["bank"]["editable"] = true;
}

// The scope is built on the server, so the server is declared first: members are destroyed in
// reverse order, and the customer goes before the server it talks to. Each test that needs a
// server makes its own fixture, so a save in one test can't show in another.
struct AccountFixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    explicit AccountFixture(const QString &account = QStringLiteral("09120000002"))
    {
        // The order matters: routes first, then listening, then the scope, and the sign-in last.
        // Without a listening server no later check would mean anything, so a failure ends the
        // run.
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(account, true);
    }
    SellerAccountRepository *repository() { return sellerAccountRepositoryProvider(customer->scope()); }
    // The settings saves in the order they arrived. A request whose answer is being held back is
    // counted too, which savesGoOutOneAtATime relies on.
    QList<SandboxRequest> puts() const { return server.requestsTo("PUT", QStringLiteral("/seller/settings")); }
};

// An empty fileName marks a plain form field. describeParts uses that to tell a text part from a
// file.
struct SentPart {
    QString name;
    QString fileName;
    QByteArray content;
};

// The parts of a multipart body in their order.
QList<SentPart> partsOf(const SandboxRequest &request)
{
    // What follows "boundary=" (9 characters) is taken to the end of the header, so the boundary
    // must be its last parameter.
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    // In the body each delimiter is the boundary with two dashes in front, so they are added here
    // once for all the searches below.
    QByteArray boundary = "--" + type.mid(at + 9);
    // A quoted boundary is unwrapped in two steps: --"abc" loses its last quote here and the
    // opening one in the replace below, which leaves --abc.
    if (boundary.endsWith('"'))
        boundary.chop(1);
    boundary.replace("\"", "");
    QList<SentPart> out;
    // Each pass handles the bytes between one delimiter and the next. With --abc at 0, a one-byte
    // head H and the value v, start is 7 and the closing delimiter is found at 15; the part is
    // then 15 - 7 - 2 = 6 bytes, H, the blank line and v.
    qsizetype from = request.body.indexOf(boundary);
    while (from >= 0) {
        // The 2 skips the line break after the delimiter.
        const qsizetype start = from + boundary.size() + 2;
        const qsizetype next = request.body.indexOf(boundary, start);
        // The closing delimiter ends the last part and has no other behind it, so the pass that
        // starts from it stops here.
        if (next < 0)
            break;
        // The 2 taken off is the line break that belongs to the next delimiter. Left in, each
        // value would end in a stray line break and the comparisons would fail.
        const QByteArray part = request.body.mid(start, next - start - 2);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(split);
        SentPart p;
        // The text name=" also occurs inside filename=", so this finds the right one only because
        // the name stands before the file name in the part's header. The 6 is the length of the
        // searched text, as the 10 below is for filename=".
        const qsizetype n = head.indexOf("name=\"");
        p.name = QString::fromUtf8(head.mid(n + 6, head.indexOf('"', n + 6) - n - 6));
        const qsizetype f = head.indexOf("filename=\"");
        if (f >= 0)
            p.fileName = QString::fromUtf8(head.mid(f + 10, head.indexOf('"', f + 10) - f - 10));
        // The 4 skips the blank line between the part's head and its content.
        p.content = part.mid(split + 4);
        out.append(p);
        // The delimiter that ended this part also opens the next one, so the search goes on from
        // it and not from behind it.
        from = next;
    }
    return out;
}

// Puts the parts on one line in the order sent, a field as name=value and a file as name@filename.
// A file's bytes are left out, so tests using this check its name and place but not its content.
QString describeParts(const QList<SentPart> &parts)
{
    QStringList out;
    for (const SentPart &p : parts)
        out << (p.fileName.isEmpty() ? p.name + QLatin1Char('=') + QString::fromUtf8(p.content)
                                     : p.name + QStringLiteral("@") + p.fileName);
    return out.join(QStringLiteral(" | "));
}

// The file is flushed and closed when the local QFile goes out of scope, so an upload can read it
// whole after the return. The directory must outlive that upload, as QTemporaryDir deletes its
// files when destroyed.
QString writeImage(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    return path;
}
} // namespace

// The first tests work on parsed JSON alone and need no server; from theOwnerSavesEachSection on,
// each builds an AccountFixture. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class TestShopSettingsData : public QObject {
    Q_OBJECT
private slots:
    void theSettingsAreReadTolerantly()
    {
        // Nearly every value here has the wrong shape or is missing. The reader must not fail on
        // it: a list in place of the identity object reads as no identity, and a text in place of
        // the vacation object leaves the defaults, such as 180 days at most.
        const ShopSettingsFull odd = ShopSettingsFull::fromJson(parsed(
            R"({"identity": ["x"], "contact": {"province": {"id": 8, "name": "گیلان"}, "city_id": null},
                "legal": {}, "vacation": "no", "notifications": [1, {"key": "notify_push"}], "change_request": []})"));
        QCOMPARE(odd.shopName(), QString());
        QCOMPARE(odd.slug(), QString());
        QVERIFY(!odd.description() && !odd.logo && !odd.banner);
        // Without a flat province_id, the id comes from the nested province object.
        QCOMPARE(odd.provinceId(), std::optional<qint64>(8));
        QCOMPARE(odd.provinceName(), std::optional<QString>(QStringLiteral("گیلان")));
        QVERIFY(!odd.cityId());
        QCOMPARE(odd.vacation.maxDays, 180);
        QCOMPARE(odd.legalType(), QStringLiteral("individual"));
        QVERIFY(!odd.isLocked(QStringLiteral("iban")));
        QVERIFY(!odd.changeRequest);
        // The bare 1 in the list is dropped. The entry that is left has no label, so its key is
        // shown instead.
        QCOMPARE(odd.notifications.size(), 1);
        QCOMPARE(odd.notifications[0].label, QStringLiteral("notify_push"));

        const ShopSettingsFull both = ShopSettingsFull::fromJson(
            parsed(R"({"contact": {"province_id": 3, "province": {"id": 8}}, "locked_fields": ["iban", null, 7]})"));
        // When both forms are present the flat province_id wins: 3, not the nested 8.
        QCOMPARE(both.provinceId(), std::optional<qint64>(3));
        // A null among the locked fields is dropped, while the number 7 is kept as text.
        QCOMPARE(both.lockedFields, (QStringList{QStringLiteral("iban"), QStringLiteral("7")}));

        // A request without a status counts as open, and one without a date has no creation time.
        // The count is accepted as the text "2", and the entry that isn't an object is skipped.
        const FinChangeRequest request = FinChangeRequest::fromJson(
            parsed(R"({"id": 42, "fields": [{"field": "iban", "new": "IR1"}, "x"], "documents_count": "2"})"));
        QVERIFY(request.isOpen() && !request.createdAt);
        QCOMPARE(request.fields.size(), 1);
        QCOMPARE(request.fields[0].label, QStringLiteral("iban"));
        QVERIFY(!request.fields[0].oldValue);
        QCOMPARE(request.documentsCount, 2);
    }

    void theVacationMomentIsTehranWallTime()
    {
        // 1403/01/05 is 24 March 2024. The value for the server keeps the Tehran clock and carries
        // no zone, so 08:00 stays 08:00; the label has Persian digits and two places for month,
        // day, hour and minute.
        const ShopMoment moment{JalaliDate{1403, 1, 5}, 8, 0};
        QCOMPARE(moment.apiValue(), QStringLiteral("2024-03-24 08:00"));
        QCOMPARE(moment.label(), QStringLiteral("۱۴۰۳/۰۱/۰۵ ۰۸:۰۰"));
        // 04:30 UTC is 08:00 in Tehran.
        QCOMPARE(ShopMoment::fromDate(QDateTime::fromString(QStringLiteral("2024-03-24T04:30:00Z"), Qt::ISODate)),
                 std::optional<ShopMoment>(moment));
        QVERIFY(!ShopMoment::fromDate(std::nullopt));
    }

    // The bodies are built while the rows are made, so the test itself only compares two texts.
    // The three settings stand for an owner with nothing locked, one with locked fields, and a
    // member without the bank right.
    void sectionBodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        const ShopSettingsFull open = ShopSettingsFull::fromJson(parsed(R"({"can_edit_bank": true})"));
        // Locks name the bare field, without its section: "iban" here, not "bank.iban".
        const ShopSettingsFull locked = ShopSettingsFull::fromJson(
            parsed(R"({"can_edit_bank": true, "locked_fields": ["type", "national_code", "iban"]})"));
        const ShopSettingsFull member = ShopSettingsFull::fromJson(parsed(R"({"can_edit_bank": false})"));
        // Shared by all the legal rows, with Persian digits, a dash, outer blanks and an empty
        // value. A QMap iterates in key order, company_name first, yet the expected bodies start
        // with type and national_code, so legal() must set the order of fields itself.
        const QMap<QString, QString> texts{{QStringLiteral("national_code"), QStringLiteral("۰۰۱-۲۳۴۵۶۷۹ ")},
                                           {QStringLiteral("company_name"), QStringLiteral("  شرکت نیک ")},
                                           {QStringLiteral("economic_code"), QString()},
                                           {QStringLiteral("registration_number"), QStringLiteral("۱۲۳")}};
        // A list of pairs and not a map, since the switches are expected in the order given here,
        // which isn't alphabetical.
        const QList<QPair<QString, bool>> display{{QStringLiteral("show_phone"), true},
                                                  {QStringLiteral("show_company_name"), false}};

        QTest::newRow("identity: all three trimmed, an emptied description too")
            << dumped(ShopSettingsBodies::identity(QStringLiteral(" نیک "), QStringLiteral("nik "), QStringLiteral("  ")))
            << R"({"identity":{"shop_name":"نیک","slug":"nik","description":""}})";
        // The unchosen city stays in the body as null; the key is not left out.
        QTest::newRow("contact: a phone with Persian digits and dashes, no city chosen")
            << dumped(ShopSettingsBodies::contact(QStringLiteral("۰۲۱-۸۸۷۷-۶۶۵۵"), 8, std::nullopt,
                                                  QStringLiteral(" رشت "), QStringLiteral("۱۲۳۴۵ ۶۷۸۹۰")))
            << R"({"contact":{"phone":"02188776655","province_id":8,"city_id":null,"address":"رشت","postal_code":"1234567890"}})";
        QTest::newRow("legal: a company sends every field, digits only, empty as null; display whole")
            << dumped(ShopSettingsBodies::legal(open, QStringLiteral("company"), texts, display))
            << R"({"display":{"show_phone":true,"show_company_name":false},"legal":{"type":"company","national_code":"0012345679","company_name":"شرکت نیک","economic_code":null,"registration_number":"123"}})";
        // The same texts as in the row above, but company_name and registration_number are dropped
        // although they are filled in. The economic code belongs to both types and still goes as
        // null when empty.
        QTest::newRow("legal: an individual hides the company fields")
            << dumped(ShopSettingsBodies::legal(open, QStringLiteral("individual"), texts, display))
            << R"({"display":{"show_phone":true,"show_company_name":false},"legal":{"type":"individual","national_code":"0012345679","economic_code":null}})";
        // With type and national_code locked and the company fields dropped for an individual,
        // only the economic code is left. The locks don't touch the display switches.
        QTest::newRow("legal: locked keys are never sent")
            << dumped(ShopSettingsBodies::legal(locked, QStringLiteral("individual"), texts, display))
            << R"({"display":{"show_phone":true,"show_company_name":false},"legal":{"economic_code":null}})";
        // The legal key is missing altogether, not sent as an empty object.
        QTest::newRow("legal: a member without the bank right saves the display alone")
            << dumped(ShopSettingsBodies::legal(member, QStringLiteral("company"), texts, display))
            << R"({"display":{"show_phone":true,"show_company_name":false}})";
        // The blanks go first, then IR is put before the 24 digits, which makes 26 characters.
        // bank() returns an optional, and it can be dereferenced in these rows because at least
        // one field is left to send.
        QTest::newRow("bank: lower case with spaces gets IR in front, upper-cased; card digits only")
            << dumped(*ShopSettingsBodies::bank(open, QStringLiteral(" 06 0170 0000 0012 3456 7890 12"),
                                                QStringLiteral("۶۰۳۷-۹۹۷۱ 1234 5678"), QStringLiteral(" رضا ")))
            << R"({"bank":{"iban":"IR060170000000123456789012","card_number":"6037997112345678","account_holder":"رضا"}})";
        // An empty card number and holder are left out here, unlike the legal section, where an
        // empty field goes as null.
        QTest::newRow("bank: ir in lower case is upper-cased, not doubled")
            << dumped(*ShopSettingsBodies::bank(open, QStringLiteral("ir06 0170"), QString(), QString()))
            << R"({"bank":{"iban":"IR060170"}})";
        QTest::newRow("bank: a locked IBAN is never sent")
            << dumped(*ShopSettingsBodies::bank(locked, QStringLiteral("IR060170000000123456789012"), QString(),
                                                QStringLiteral("رضا")))
            << R"({"bank":{"account_holder":"رضا"}})";
        // An end that isn't set goes as null, so the vacation stays open-ended in the body. Only
        // the outer blanks of the message are trimmed.
        QTest::newRow("vacation: 1403/01/05 08:00 goes as Gregorian wall time")
            << dumped(ShopSettingsBodies::vacation(true, ShopMoment{JalaliDate{1403, 1, 5}, 8, 0}, std::nullopt,
                                                   QStringLiteral(" برمی‌گردیم ")))
            << R"({"vacation":{"enabled":true,"from":"2024-03-24 08:00","until":null,"message":"برمی‌گردیم"}})";
        // A start and a message are passed in, yet neither is sent while the vacation is off.
        QTest::newRow("vacation: off sends only enabled")
            << dumped(ShopSettingsBodies::vacation(false, ShopMoment{JalaliDate{1403, 1, 5}, 8, 0}, std::nullopt,
                                                   QStringLiteral("x")))
            << R"({"vacation":{"enabled":false}})";
        // The days go as a number, not text, and without a section object around them.
        QTest::newRow("preparation: Persian digits at the top level")
            << dumped(ShopSettingsBodies::preparation(QStringLiteral("۱۲"))) << R"({"preparation_days":12})";
        QTest::newRow("preparation: emptied sends null")
            << dumped(ShopSettingsBodies::preparation(QStringLiteral(" "))) << R"({"preparation_days":null})";
        QTest::newRow("notification: one key")
            << dumped(ShopSettingsBodies::notification(QStringLiteral("notify_reviews"), true))
            << R"({"notifications":{"notify_reviews":true}})";
    }
    void sectionBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // bank() gives no body at all when nothing is left to send, so callers must check the optional
    // before saving. A lone dash holds no digits and counts as an empty card number.
    void anEmptyBankSendsNothing()
    {
        const ShopSettingsFull open = ShopSettingsFull::fromJson(parsed(R"({"can_edit_bank": true})"));
        QVERIFY(!ShopSettingsBodies::bank(open, QStringLiteral("  "), QStringLiteral("-"), QStringLiteral(" ")));
        // Here all three values are filled in, but each key is locked, so the result is again no
        // body.
        const ShopSettingsFull allLocked = ShopSettingsFull::fromJson(
            parsed(R"({"locked_fields": ["iban", "card_number", "account_holder"]})"));
        QVERIFY(!ShopSettingsBodies::bank(allLocked, QStringLiteral("IR06"), QStringLiteral("6037"), QStringLiteral("رضا")));
    }

    // The sample shop as its owner reads it, then one save per section: the body goes
    // over the wire as built, and the answer is the whole settings after it.
    void theOwnerSavesEachSection()
    {
        AccountFixture f;
        // This has to come before the reading below: the legal and bank bodies are made from that
        // reading, and its locks and rights decide which keys they carry.
        unlockSampleShop(f.server);
        SellerAccountRepository *repo = f.repository();
        const ShopSettingsFull sample = awaitTask(repo->settings());
        QCOMPARE(sample.shopName(), QStringLiteral("فروشگاه نیک‌نام"));
        QVERIFY(sample.canEditBank);
        QVERIFY(sample.changeRequest && sample.changeRequest->isOpen());
        QCOMPARE(sample.panelUrl, std::optional<QString>(QStringLiteral("https://panel.kelvaro.ir/seller/settings")));
        QVERIFY(std::any_of(sample.display.cbegin(), sample.display.cend(), [](const FinToggle &t) { return t.companyOnly; }));
        QCOMPARE(sample.notifications.size(), 9);

        // All the bodies are made up front from the first reading, not from the answers in
        // between. Each touches its own section, so the later saves don't undo the earlier ones.
        const QList<JsonValue> bodies{
            ShopSettingsBodies::identity(QStringLiteral("نیک"), QStringLiteral("nik-2"), QString()),
            ShopSettingsBodies::contact(QStringLiteral("02177665544"), 6, 601, QStringLiteral("رشت"),
                                        QStringLiteral("4133344455")),
            ShopSettingsBodies::legal(sample, QStringLiteral("company"),
                                      {{QStringLiteral("national_code"), QStringLiteral("10101234567")},
                                       {QStringLiteral("company_name"), QStringLiteral("نیک")}},
                                      {{QStringLiteral("show_company_name"), true}}),
            *ShopSettingsBodies::bank(sample, QStringLiteral("060170000000123456789012"), QString(), QString()),
            ShopSettingsBodies::notification(QStringLiteral("notify_reviews"), true),
            ShopSettingsBodies::vacation(true, ShopMoment{JalaliDate{1403, 1, 5}, 8, 0},
                                         ShopMoment{JalaliDate{1403, 1, 10}, 20, 30}, QString()),
            ShopSettingsBodies::preparation(QString())};
        // Each save is awaited before the next is sent, so the requests arrive in the order of the
        // list. Only the last answer is kept; it must show the changes of all seven saves.
        ShopSettingsFull last;
        for (const JsonValue &body : bodies)
            last = awaitTask(repo->updateSettings(body));
        const auto puts = f.puts();
        QCOMPARE(puts.size(), bodies.size());
        for (qsizetype i = 0; i < puts.size(); ++i)
            QCOMPARE(dumped(puts[i].json()), dumped(bodies[i]));

        QCOMPARE(last.slug(), QStringLiteral("nik-2"));
        QCOMPARE(last.cityName(), std::optional<QString>(QStringLiteral("رشت")));
        QCOMPARE(last.legalType(), QStringLiteral("company"));
        QVERIFY(!last.ibanVerified());
        // A missing mask becomes an empty text, so the comparison fails cleanly instead of
        // dereferencing nothing.
        QCOMPARE(last.ibanMasked().value_or(QString()).left(4), QStringLiteral("IR06"));
        // The places 2 and 4 are where the sample shop lists show_company_name and notify_reviews.
        // Reordering the sample's switches breaks these checks.
        QVERIFY(last.display[2].enabled);
        QVERIFY(last.notifications[4].enabled);
        // The answer's moments are turned back into Tehran time, so they must equal what was sent:
        // 1403/01/05 08:00 and 1403/01/10 20:30, the latter being 29 March.
        QCOMPARE(ShopMoment::fromDate(last.vacation.from)->apiValue(), QStringLiteral("2024-03-24 08:00"));
        QCOMPARE(ShopMoment::fromDate(last.vacation.until)->apiValue(), QStringLiteral("2024-03-29 20:30"));
        // The emptied field reads back as no value. The default of 3 days is a field of its own
        // and isn't copied into it.
        QVERIFY(!last.preparationDays);
        QCOMPARE(last.defaultPreparationDays, std::optional<qint64>(3));
    }

    // Each body breaks one rule. Errors are named by section and key, such as bank.iban, while
    // preparation_days sits at the top level and has no section in front.
    void theServerRefusesWithFieldErrors_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("field");
        QTest::newRow("a taken slug") << R"({"identity":{"shop_name":"x","slug":"negar-gallery","description":""}})"
                                      << "identity.slug";
        // The other fields are empty or null on purpose: the test expects the postal code as the
        // sole error, so blanks in the rest must be accepted.
        QTest::newRow("a bad postal code")
            << R"({"contact":{"phone":"","province_id":null,"city_id":null,"address":"","postal_code":"123"}})"
            << "contact.postal_code";
        QTest::newRow("a bad IBAN") << R"({"bank":{"iban":"IR12"}})" << "bank.iban";
        QTest::newRow("too many preparation days") << R"({"preparation_days":99})" << "preparation_days";
    }
    void theServerRefusesWithFieldErrors()
    {
        QFETCH(QString, body);
        QFETCH(QString, field);
        AccountFixture f;
        // The bank row needs this, so that its refusal concerns the IBAN's form and not a lock.
        unlockSampleShop(f.server);
        // The exception itself is needed for its field errors; failureCodeOf would give the code
        // alone.
        try {
            awaitTaskOrThrow(f.repository()->updateSettings(*Json::parse(body.toUtf8())));
            QFAIL("saved");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("validation_failed"));
            // The whole list of keys is compared, so an extra field error fails the test as well.
            QCOMPARE(e.fields.keys(), QStringList{field});
        }
    }

    // A colleague without the bank right reads the settings without bank data, and
    // may not save them without the settings right.
    void aColleagueReadsWithoutBankDataAndMayNotSave()
    {
        AccountFixture f(QStringLiteral("09120000011"));
        const ShopSettingsFull read = awaitTask(f.repository()->settings());
        QVERIFY(!read.canEditBank);
        // The bank data is absent for the colleague, not merely masked.
        QVERIFY(!read.ibanMasked() && !read.accountHolder());
        QCOMPARE(read.shopName(), QStringLiteral("فروشگاه نیک‌نام"));
        QCOMPARE(failureCodeOf(f.repository()->updateSettings(ShopSettingsBodies::preparation(QStringLiteral("3")))),
                 QStringLiteral("ability_missing"));
    }

    void theAnswersOwnShape()
    {
        AccountFixture f;
        // A scripted answer takes the place of the sample route. Settings that arrive as a list
        // are refused with the code "parse", although the reader tolerates odd values inside an
        // object.
        f.server.script("GET", "/seller/settings", SandboxResponse::envelope(SandboxJson::array({1})));
        QCOMPARE(failureCodeOf(f.repository()->settings()), QStringLiteral("parse"));
        QTemporaryDir dir;
        const QString path = writeImage(dir, QStringLiteral("logo.png"));
        // An upload answer that holds no settings is not a failure: the task succeeds and gives
        // nothing, so callers must check the optional.
        f.server.script("POST", "/seller/settings/media", SandboxResponse::envelope({{"url", "x"}}));
        QVERIFY(!awaitTask(f.repository()->uploadShopMedia(QStringLiteral("logo"), path)));
    }

    // The file part is named after the last "/" or "\\" of the local path.
    void theMediaUploadSendsTypeAndFile()
    {
        QCOMPARE(SellerAccountRepository::uploadName(QStringLiteral("C:\\pics\\a\\b.jpg")), QStringLiteral("b.jpg"));
        QCOMPARE(SellerAccountRepository::uploadName(QStringLiteral("/tmp/x\\y/c.jpg")), QStringLiteral("c.jpg"));
        QCOMPARE(SellerAccountRepository::uploadName(QStringLiteral("/tmp/x/y\\d.jpg")), QStringLiteral("d.jpg"));
        AccountFixture f;
        QTemporaryDir dir;
        // The directory is declared in the test's own scope, so the picture still exists while the
        // upload reads it.
        const QString sent = writeImage(dir, QStringLiteral("banner-1.png"));
        const std::optional<ShopSettingsFull> answer = awaitTask(f.repository()->uploadShopMedia(QStringLiteral("banner"), sent));
        QVERIFY(answer && answer->banner);
        const auto posts = f.server.requestsTo("POST", QStringLiteral("/seller/settings/media"));
        QCOMPARE(posts.size(), 1);
        // The type goes before the file, and the file part carries the bare name without the
        // temporary directory.
        QCOMPARE(describeParts(partsOf(posts[0])), QStringLiteral("type=banner | file@banner-1.png"));
    }

    void changeRequestsPagesCreateAndCancel()
    {
        AccountFixture f;
        SellerAccountRepository *repo = f.repository();
        const PagedList<FinChangeRequest> first = awaitTask(repo->changeRequests(1));
        // The sample has 13 requests, so the pages hold 10 and 3. The open one comes first and, as
        // the cancel path below shows, has the id 13.
        QCOMPARE(first.items.size(), 10);
        QVERIFY(first.items[0].isOpen());
        QCOMPARE(Json::boolean(Json::at(first.meta, "has_open")), true);
        const PagedList<FinChangeRequest> second = awaitTask(repo->changeRequests(2));
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/change-requests")).last().sortedQuery(),
                 QStringLiteral("page=2"));
        QCOMPARE(second.items.size(), 3);
        QVERIFY(!second.hasMore());

        // One open request at a time: the server refuses a second.
        QList<QPair<QString, QString>> refused{{QStringLiteral("iban"), QStringLiteral("IR060170000000123456789012")}};
        // This must run before the cancellation below, as it is the sample's open request that
        // makes the server refuse.
        QCOMPARE(failureCodeOf(repo->createChangeRequest(QStringLiteral("حساب تازه"), QString(), std::move(refused))),
                 QStringLiteral("validation_failed"));

        // Cancelling clears the way for the new request further down, which would otherwise be
        // refused like the one above.
        awaitTask(repo->cancelChangeRequest(first.items[0].id));
        const SandboxRequest cancel = f.server.requestsTo("POST", QStringLiteral("/seller/change-requests/13/cancel")).last();
        QVERIFY(cancel.body.isEmpty());

        QTemporaryDir dir;
        const QString document = writeImage(dir, QStringLiteral("card.png"));
        // The IBAN has outer blanks to be trimmed and the company name is all blanks, so of three
        // changes two are sent and the request comes back with two fields.
        QList<QPair<QString, QString>> changes{{QStringLiteral("iban"), QStringLiteral(" IR060170000000123456789012 ")},
                                               {QStringLiteral("company_name"), QStringLiteral("   ")},
                                               {QStringLiteral("card_number"), QStringLiteral("6037997112345678")}};
        const FinChangeRequest made =
            awaitTask(repo->createChangeRequest(QStringLiteral("  حساب قبلی بسته شد "), document, std::move(changes)));
        QVERIFY(made.isOpen());
        QCOMPARE(made.fields.size(), 2);
        QCOMPARE(made.documentsCount, 1);
        const SandboxRequest post = f.server.requestsTo("POST", QStringLiteral("/seller/change-requests")).last();
        // The changed fields go first, in the order given, then the trimmed description and the
        // document last.
        QCOMPARE(describeParts(partsOf(post)),
                 QStringLiteral("iban=IR060170000000123456789012 | card_number=6037997112345678 | "
                                "description=حساب قبلی بسته شد | document@card.png"));
        QVERIFY(Json::boolean(Json::at(awaitTask(repo->changeRequests(1)).meta, "has_open")));
    }

    void aColleagueMayNotCancel()
    {
        AccountFixture f(QStringLiteral("09120000011"));
        // 13 is the sample's open request. The code differs from the "ability_missing" that a
        // colleague's settings save gets.
        QCOMPARE(failureCodeOf(f.repository()->cancelChangeRequest(13)), QStringLiteral("forbidden"));
    }

    // Two sections saved at once and two quick switches, the first answer held back:
    // one request at a time, in the order made, each over the answer before; every
    // caller gets its own outcome and the state ends on the newest answer.
    void savesGoOutOneAtATime()
    {
        AccountFixture f;
        std::shared_ptr<ShopSettingsController> controller = shopSettingsProvider(f.customer->scope());
        // The first load is over before the saves begin, so the wait on loading() further down
        // concerns the reload alone.
        QVERIFY(CustomerTestScope::waitUntil([&] { return controller->value().has_value(); }));

        // The script holds back one answer, the first PUT's, and still takes its content from the
        // sample routes. The three saves behind it are answered without a hold.
        f.server.script("PUT", "/seller/settings", SandboxResponse::fromRoutes().held());
        auto identity = controller->save(ShopSettingsBodies::identity(QStringLiteral("نیک"), QStringLiteral("nik-3"), QString()));
        auto preparation = controller->save(ShopSettingsBodies::preparation(QStringLiteral("5")));
        auto on = controller->save(ShopSettingsBodies::notification(QStringLiteral("notify_reviews"), true));
        auto off = controller->save(ShopSettingsBodies::notification(QStringLiteral("notify_reviews"), false));
        QVERIFY(f.server.waitForHeld(1));
        // The other three saves wait in the controller and haven't reached the server.
        QCOMPARE(f.puts().size(), 1);
        // The running save is counted with the waiting ones: 1 + 3 = 4.
        QCOMPARE(controller->queued(), 4);
        // A reload meanwhile is answered first; the saves' answers still win.
        controller->reload();
        // The reload is a GET and doesn't queue behind the held save. When it ends, the check
        // below makes sure it hasn't let the second PUT out early.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !controller->state().loading(); }));
        QCOMPARE(f.puts().size(), 1);

        QVERIFY(f.server.releaseOne());
        // The last save is awaited first: as they go out in turn, its answer means the three
        // before it are done. The tasks are moved in because awaiting uses them up.
        QCOMPARE(awaitTask(std::move(off)).notifications[4].enabled, false);
        // An empty code means the save succeeded.
        QCOMPARE(failureCodeOf(std::move(identity)), QString());
        QCOMPARE(failureCodeOf(std::move(preparation)), QString());
        QCOMPARE(failureCodeOf(std::move(on)), QString());
        const auto puts = f.puts();
        QCOMPARE(puts.size(), 4);
        QVERIFY(puts[0].json().contains("identity") && puts[1].json().contains("preparation_days"));
        // The two switches of the same key are not merged into one request: true goes out, then
        // false, so the final state is the later choice.
        QCOMPARE(puts[2].json()["notifications"]["notify_reviews"], true);
        QCOMPARE(puts[3].json()["notifications"]["notify_reviews"], false);
        QCOMPARE(controller->queued(), 0);
        const ShopSettingsFull shown = *controller->value();
        // Each answer holds the whole settings, so the newest one shows the slug and the days from
        // the earlier saves too.
        QCOMPARE(shown.slug(), QStringLiteral("nik-3"));
        QCOMPARE(shown.preparationDays, std::optional<qint64>(5));
        QVERIFY(!shown.notifications[4].enabled);
    }

    // A refused save leaves the state as it was and reaches its caller; the save
    // behind it still goes out.
    void aRefusedSaveKeepsTheState()
    {
        AccountFixture f;
        std::shared_ptr<ShopSettingsController> controller = shopSettingsProvider(f.customer->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return controller->value().has_value(); }));
        // Both saves are made before either is answered, so the good one is already waiting when
        // the bad one is refused.
        auto bad = controller->save(*Json::parse(R"({"preparation_days": 99})"));
        auto good = controller->save(ShopSettingsBodies::preparation(QStringLiteral("4")));
        QCOMPARE(failureCodeOf(std::move(bad)), QStringLiteral("validation_failed"));
        // 2 is the sample's own value. It is checked before the good save is awaited, because that
        // save's answer replaces it with 4.
        QCOMPARE(controller->value()->preparationDays, std::optional<qint64>(2));
        QCOMPARE(awaitTask(std::move(good)).preparationDays, std::optional<qint64>(4));
        QCOMPARE(controller->value()->preparationDays, std::optional<qint64>(4));
    }
};

KELVARO_TEST(TestShopSettingsData)
#include "test_shop_settings_data.moc"
