// The address book and the address form, loaded offscreen against the substitute
// server: the cards and their actions, the form's checks before anything is sent,
// the exact body it sends for a new and an edited address, the server's field errors
// under their inputs, and a picked place filling only the blank inputs.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/customer/account/addresses/address_book.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Every Screen signs in as this customer, so the counts, ids and texts expected below are those of
// its sample account.
const QString kSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

// Signs the customer in while the fixture is built, before any screen is opened, so the first
// requests already belong to that account. Each test that needs a screen makes its own, and the
// request counts therefore start afresh.
struct Screen : SampleScreen {
    Screen() { customer->signIn(kSample); }
    bool open(const QByteArray &declaration, QSize size = QSize(1000, 900)) { return show(declaration, size, 400); }
    QObject *form() { return customer->find(QStringLiteral("addressFormScreen")); }
    // The name must exist in the loaded screen: fill and error use the result without a null
    // check. Tests wait for the screen to be ready before they call them.
    QObject *field(const char *name) { return customer->find(QLatin1String(name)); }
    // Sets the property directly instead of typing, so neither focus nor key events play a part.
    void fill(const char *name, const QString &text) { field(name)->setProperty("text", text); }
    QString error(const char *name) { return field(name)->property("shownError").toString(); }
    // Calls the form's own save function by name rather than clicking the button, so the checks
    // under test are those of save itself, whatever state the button is in.
    void save() { QMetaObject::invokeMethod(form(), "save"); }
    // Every valid input of a new address in Tehran.
    void fillValid()
    {
        // The blanks around the title are deliberate: the body sent must carry the word without
        // them.
        fill("addressTitleField", QStringLiteral(" خانه "));
        fill("addressReceiverNameField", QStringLiteral("علی رضایی"));
        // Persian digits, a country code and spaces in one value. It has to reach the server as
        // 09123456789, with +98 turned into the leading 0.
        fill("addressReceiverMobileField", QStringLiteral("+۹۸ ۹۱۲ ۳۴۵ ۶۷۸۹"));
        fill("addressLineField", QStringLiteral("خیابان آزادی، کوچه دوم، ساختمان نور"));
        fill("addressPlaqueField", QStringLiteral("12"));
        // Left empty on purpose, as the unit is optional: the form must still save, and the body
        // carries null instead of an empty string.
        fill("addressUnitField", QString());
        fill("addressPostalField", QStringLiteral("۱۴۳۶۷۴۳۷۱۱"));
        // The ids are set on the form itself, not through the province picker, whose activation
        // clears the city (see provinceAndCityAreRequired).
        form()->setProperty("provinceId", 1);
        form()->setProperty("cityId", 102);
    }
};
} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data only supplies the rows
// for the slot of the same name without the ending.
class TestAddressScreens : public QObject {
    Q_OBJECT
private slots:
    // The default address has the badge and no "make default"; the others the reverse;
    // an address without a postal code leaves that part out of the receiver line.
    void bookShowsTheDefaultAndReceiverLines()
    {
        Screen s;
        QVERIFY(s.open("AddressesScreen { anchors.fill: parent }", QSize(1280, 900)));
        // The cards come with the server's answer, so the texts and counts below may only be read
        // once all three are there.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("addressCard")).size() == 3; }));
        QCOMPARE(s.texts(QStringLiteral("addressTitle")),
                 QStringList({QStringLiteral("خانه"), QStringLiteral("محل کار"), QStringLiteral("خانه مادر")}));
        QCOMPARE(s.shown(QStringLiteral("addressDefaultBadge")).size(), 1);
        // Together with the single badge this accounts for the three cards: one default, two that
        // can become it.
        QCOMPARE(s.shown(QStringLiteral("addressMakeDefault")).size(), 2);
        const QStringList receivers = s.texts(QStringLiteral("addressReceiver"));
        // The stored code is in ASCII digits while the card shows Persian ones, so the expected
        // ending is converted first.
        QVERIFY(receivers.first().endsWith(QStringLiteral(" · کد پستی ") + Persian::toPersianDigits(QStringLiteral("1434863111"))));
        s.customer->screenshotThemes(QStringLiteral("addresses-1280"));
        s.customer->window()->resize(800, 900);
        // Gives the layout time to follow the new width before the pictures are taken.
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes(QStringLiteral("addresses-800"));

        // Making the second address the default moves the badge at once and tells the server.
        const QVariant second = QVariantMap{{QStringLiteral("id"), 12}};
        // A QML function without typed parameters takes each argument as QVariant, hence the
        // wrapped map. The id is all that is passed, so makeDefault must not depend on other
        // fields of the address.
        QMetaObject::invokeMethod(s.customer->find(QStringLiteral("addressesScreen")), "makeDefault", Q_ARG(QVariant, second));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", QStringLiteral("/addresses/12/default")) == 1; }));
        const auto badges = s.shown(QStringLiteral("addressDefaultBadge"));
        const auto titles = s.shown(QStringLiteral("addressTitle"));
        QCOMPARE(badges.size(), 1);
        const qreal y = badges.first()->mapToScene(QPointF()).y();
        // Ties the badge to the second card by position: it must lie below a point 10 pixels above
        // the second title, and above the third title. A badge left on the first card or moved to
        // the third would fall outside.
        QVERIFY(y > titles.at(1)->mapToScene(QPointF()).y() - 10 && y < titles.at(2)->mapToScene(QPointF()).y());
    }

    // Each row spoils one input and names the message expected under that same input.
    void formChecksBeforeSending_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString nameMissing = QStringLiteral("نام و نام خانوادگی را وارد کنید.");
        // Blanks alone count as no name, so the message is the one for a missing name, not the one
        // for a short name.
        QTest::newRow("name empty") << QByteArray("addressReceiverNameField") << QStringLiteral("   ") << nameMissing;
        QTest::newRow("name short") << QByteArray("addressReceiverNameField") << QStringLiteral("عل")
                                    << QStringLiteral("نام وارد شده خیلی کوتاه است.");
        QTest::newRow("mobile empty") << QByteArray("addressReceiverMobileField") << QString()
                                      << QStringLiteral("شماره موبایل را وارد کنید.");
        // Ten digits with the right beginning, one fewer than a full number such as 09123456789.
        QTest::newRow("mobile short") << QByteArray("addressReceiverMobileField") << QStringLiteral("0912345678")
                                      << QStringLiteral("شماره موبایل معتبر نیست.");
        // Eleven digits, the length of a mobile number, so only the check of the beginning can
        // reject it.
        QTest::newRow("mobile landline") << QByteArray("addressReceiverMobileField") << QStringLiteral("02188776655")
                                         << QStringLiteral("شماره موبایل معتبر نیست.");
        // With its four outer blanks this text is exactly 10 characters long, without them 6. It
        // is refused only if the length is taken after trimming.
        QTest::newRow("address short") << QByteArray("addressLineField") << QStringLiteral("  کوچه ۲  ")
                                       << QStringLiteral("نشانی باید حداقل ۱۰ کاراکتر باشد.");
        QTest::newRow("postal empty") << QByteArray("addressPostalField") << QString()
                                      << QStringLiteral("کد پستی را وارد کنید.");
        // Nine Persian digits: the form counts them as digits and finds one missing.
        QTest::newRow("postal nine digits") << QByteArray("addressPostalField") << QStringLiteral("۱۲۳۴۵۶۷۸۹")
                                            << QStringLiteral("کد پستی باید ۱۰ رقم باشد.");
    }
    // One bad input stops the save with its message under it; nothing reaches the server.
    void formChecksBeforeSending()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Screen s;
        QVERIFY(s.open("AddressFormScreen { anchors.fill: parent }"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("addressSave")).size() == 1; }));
        // Starts from a form that would be accepted, then spoils one input, so a refused save can
        // only be due to that input.
        s.fillValid();
        s.fill(input.constData(), text);
        s.save();
        // A request that should not exist cannot be waited for. The pause gives a wrongly sent one
        // time to arrive before the count is checked.
        CustomerTestScope::settle(300);
        QCOMPARE(s.error(input.constData()), message);
        QCOMPARE(s.requests("POST", QStringLiteral("/addresses")), 0);
    }

    // Without a city (a new province clears it) the form warns and sends nothing.
    void provinceAndCityAreRequired()
    {
        Screen s;
        QVERIFY(s.open("AddressFormScreen { anchors.fill: parent }"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("addressSave")).size() == 1; }));
        s.fillValid();
        auto *province = s.field("addressProvince");
        // Emits the picker's signal as if the customer had chosen. The argument is the position in
        // the list, counted from 0, so 1 gives the province with id 2.
        QMetaObject::invokeMethod(province, "activated", Q_ARG(int, 1));
        QCOMPARE(s.form()->property("provinceId").toInt(), 2);
        // A QML null arrives as a null variant and undefined as an invalid one; either means that
        // no city is chosen.
        QVERIFY(s.form()->property("cityId").isNull() || !s.form()->property("cityId").isValid());
        QCOMPARE(s.field("addressCity")->property("count").toInt(), 4);
        s.save();
        // The toast shows that save has run its check, so the count of zero after it is not merely
        // early.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.toast() == AddressTexts::chooseProvinceCity(); }));
        QCOMPARE(s.requests("POST", QStringLiteral("/addresses")), 0);
    }

    // A new address: trimmed texts, the mobile in its national form, ASCII postal code,
    // empty unit and no point as null, in the server's key order.
    void newAddressSendsItsBody()
    {
        Screen s;
        QVERIFY(s.open("AddressFormScreen { anchors.fill: parent }"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("addressSave")).size() == 1; }));
        s.fillValid();
        QCOMPARE(s.shown(QStringLiteral("addressSave")).first()->property("label").toString(), AddressTexts::submitNew());
        s.save();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("POST", QStringLiteral("/addresses")) == 1; }));
        const SandboxJson body = s.server.requestsTo(QStringLiteral("/addresses")).last().json();
        const SandboxJson expected = SandboxJson::parse(R"({"title":"خانه","receiver_name":"علی رضایی",
            "receiver_mobile":"09123456789","province_id":1,"city_id":102,"postal_code":"1436743711",
            "address":"خیابان آزادی، کوچه دوم، ساختمان نور","plaque":"12","unit":null,"lat":null,"lng":null,
            "is_default":false})");
        // Comparing the dumped texts is strict about types: an id sent as "1" instead of 1, or a
        // null key left out, makes the test fail.
        QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected.dump()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.toast() == AddressTexts::created(); }));
    }

    // The edit form starts from the stored address and sends it back whole, point
    // included; removing the point sends null coordinates.
    void editSendsTheWholeAddress()
    {
        Screen s;
        QVERIFY(s.open("AddressFormScreen { anchors.fill: parent; addressId: 13 }", QSize(1280, 1100)));
        // The form opens before the stored address has arrived. The receiver's name serves as the
        // sign that the inputs are filled; saving earlier would send blanks.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.field("addressReceiverNameField")->property("text").toString() == u"فاطمه رضایی"; }));
        QCOMPARE(s.form()->property("title").toString(), AddressTexts::editAddress());
        QCOMPARE(s.field("addressProvince")->property("displayText").toString(), QStringLiteral("اصفهان"));
        QCOMPARE(s.field("addressCity")->property("displayText").toString(), QStringLiteral("اصفهان"));
        QVERIFY(s.shown(QStringLiteral("mapLocationCoordinates")).size() == 1);
        s.customer->screenshotThemes(QStringLiteral("address-form-1280"));
        s.customer->window()->resize(800, 1100);
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes(QStringLiteral("address-form-800"));

        // Only the unit is changed. The checks on the body below then show that the untouched
        // fields go along with it, and that " 4 " is trimmed and stays a string.
        s.fill("addressUnitField", QStringLiteral(" 4 "));
        s.save();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("PATCH", QStringLiteral("/addresses/13")) == 1; }));
        SandboxJson body = s.server.requestsTo(QStringLiteral("/addresses/13")).last().json();
        QCOMPARE(body["province_id"], SandboxJson(2));
        QCOMPARE(body["city_id"], SandboxJson(201));
        QCOMPARE(body["unit"], SandboxJson("4"));
        QCOMPARE(body["lat"], SandboxJson(32.6374));
        QCOMPARE(body["receiver_mobile"], SandboxJson("09131234567"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.toast() == AddressTexts::updated(); }));

        // Clears the flag by hand so that the state left by the first save cannot hold back the
        // second one on the same form.
        s.form()->setProperty("saving", false);
        // A variant holding nullptr reaches QML as null, the form's value for no point; an empty
        // QVariant would arrive as undefined.
        s.form()->setProperty("point", QVariant::fromValue(nullptr));
        s.save();
        // The count covers the whole test, so the second save makes it 2.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.requests("PATCH", QStringLiteral("/addresses/13")) == 2; }));
        body = s.server.requestsTo(QStringLiteral("/addresses/13")).last().json();
        QVERIFY(body["lat"].is_null() && body["lng"].is_null());
    }

    // The server's field errors stand under their inputs (lat under the map field), with no toast.
    void serverFieldErrorsStandUnderTheirInputs()
    {
        Screen s;
        QVERIFY(s.open("AddressFormScreen { anchors.fill: parent }"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("addressSave")).size() == 1; }));
        s.fillValid();
        // Has to be set before save, since it is the answer to the coming POST. The keys are the
        // server's field names, which the form must match to its own inputs.
        s.server.script("POST", QStringLiteral("/addresses"),
                        SandboxResponse::error(422, QStringLiteral("validation"), QStringLiteral("اطلاعات نامعتبر است."),
                                               {{"receiver_mobile", {"این شماره مسدود است."}},
                                                {"lat", {"نقطه خارج از محدوده ارسال است."}}}));
        s.save();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.error("addressReceiverMobileField") == u"این شماره مسدود است."; }));
        QCOMPARE(s.field("addressMapField")->property("errorText").toString(), QStringLiteral("نقطه خارج از محدوده ارسال است."));
        QCOMPARE(s.toast(), QString());
        // The form must be ready to save again after a refusal, or the customer could not send the
        // corrected address.
        QCOMPARE(s.form()->property("saving").toBool(), false);
    }

    // The inputs are what the form holds, the place is what the map returns, and filled is the set
    // of changes expected from the two.
    void placeFillsOnlyBlankInputs_data()
    {
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QVariantMap>("place");
        QTest::addColumn<QVariantMap>("filled");
        const QVariantMap place{{QStringLiteral("label"), QStringLiteral("تهران، خیابان انقلاب")},
                                {QStringLiteral("postalCode"), QStringLiteral("1416753911")},
                                {QStringLiteral("plaque"), QStringLiteral("۴۲")}};
        // Blank covers both a text of spaces and a key that is absent, as the postal code and
        // plaque are here. The plaque ۴۲ comes out in ASCII digits as 42.
        QTest::newRow("all blank") << QVariantMap{{QStringLiteral("address"), QStringLiteral("  ")}} << place
                                   << QVariantMap{{QStringLiteral("address"), QStringLiteral("تهران، خیابان انقلاب")},
                                                  {QStringLiteral("postalCode"), QStringLiteral("1416753911")},
                                                  {QStringLiteral("plaque"), QStringLiteral("42")}};
        // Even a postal code of "1", which the form would refuse, is the customer's own text and
        // is kept. With nothing to fill, the result is an empty map.
        QTest::newRow("typed inputs kept")
            << QVariantMap{{QStringLiteral("address"), QStringLiteral("نشانی من")}, {QStringLiteral("postalCode"), QStringLiteral("1")},
                           {QStringLiteral("plaque"), QStringLiteral("3")}}
            << place << QVariantMap();
        QVariantMap longPlaque = place;
        // A plaque of 21 digits is too long to take over; it is left out altogether, not cut
        // short.
        longPlaque.insert(QStringLiteral("plaque"), QString(21, QLatin1Char('7')));
        // An empty value in the place must not appear in the result as an empty entry.
        longPlaque.insert(QStringLiteral("postalCode"), QString());
        QTest::newRow("long plaque, no postal code")
            << QVariantMap{{QStringLiteral("address"), QStringLiteral("نشانی من")}} << longPlaque << QVariantMap();
    }
    void placeFillsOnlyBlankInputs()
    {
        QFETCH(QVariantMap, inputs);
        QFETCH(QVariantMap, place);
        QFETCH(QVariantMap, filled);
        // The rule returns only the entries to change and needs no screen, so it is checked
        // directly.
        QCOMPARE(AddressFormRules::fillFromMap(inputs, place), filled);
    }
};

KELVARO_TEST(TestAddressScreens)
#include "test_address_screens.moc"
