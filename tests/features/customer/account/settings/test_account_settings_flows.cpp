// The customer's own settings against the substitute server: the contact change
// (proof of identity, the new value's code, the session updated), the password
// change and its field errors, notification settings saved in order, the short
// account lists with their actions, and where a notification leads.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/auth/auth_controller.h"
#include "customer_test_scope.h"
#include "core/utils/persian.h"
#include "features/customer/account/models/account_texts.h"
#include "features/customer/account/state/account_hub.h"
#include "features/customer/account/state/account_records_element.h"
#include "features/customer/account/models/account_screen_texts.h"
#include "features/customer/account/state/contact_change.h"
#include "features/customer/account/state/password_change.h"
#include "features/customer/account/state/profile_editor.h"
#include "features/customer/account/state/account_holders.h"

#include <QSignalSpy>

namespace {
const QString kFlowsSample = QString::fromLatin1(SandboxAccount::sampleCustomer);
const QString kPassword = QStringLiteral("kelvaro-1234");

// The status also selects the error code: 403 gives reauth_required, which sends a contact change
// back to its proof of identity, and another status gives server_error.
SandboxResponse failing(int status = 500)
{
    return SandboxResponse::error(status, status == 403 ? QStringLiteral("reauth_required") : QStringLiteral("server_error"),
                                  QStringLiteral("خطای سرور"));
}
} // namespace

// The state objects are driven directly here, with no page loaded. Actions that return a task are
// run to the end, and the checks then look at the object's own properties, the signals it emitted
// and the requests the server recorded. QtTest calls init and cleanup around each test function
// and data row, so no session, script or changed password carries over to the next.
class TestAccountSettingsFlows : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<CustomerTestScope> t;

    // The flow is returned while its status request may still be running, so callers wait for the
    // step to leave loading. A test that wants another status answer has to script it before this
    // call. Test codes are switched on because the tests learn the server's code from them.
    std::unique_ptr<ContactChange> contactFlow(const QString &kind)
    {
        auto flow = std::make_unique<ContactChange>();
        flow->setKind(kind);
        flow->setShowDebugCodes(true);
        flow->attachToScope(&t->scope());
        return flow;
    }
    User user() const { return authControllerProvider(t->scope())->state().userOrEmpty(); }

private slots:
    void init()
    {
        server = std::make_unique<SandboxServer>();
        installSampleRoutes(*server);
        QVERIFY(server->listen());
        t = std::make_unique<CustomerTestScope>(*server);
        t->signIn(kFlowsSample);
    }
    void cleanup()
    {
        // The scope was built on a reference to the server and may still use it while it shuts
        // down, so it goes first.
        t.reset();
        server.reset();
    }

    // Proof by password (a wrong one first), the new number typed with the country
    // prefix and Persian digits, a wrong code, then the right one.
    void mobileChangeWithAWrongCodeFirst()
    {
        auto flow = contactFlow(QStringLiteral("mobile"));
        QSignalSpy notices(flow.get(), &ContactChange::notice);
        QSignalSpy finished(flow.get(), &ContactChange::finished);
        QVERIFY(t->waitUntil([&] { return flow->stepValue() != ContactChange::Step::loading; }));
        QCOMPARE(flow->step(), QStringLiteral("reauth"));
        QVERIFY(flow->passwordMode());

        awaitTask(flow->reauthenticate(QString()));
        QCOMPARE(flow->error(), AccountScreenTexts::enterPassword());
        QVERIFY(server->requestsTo(QStringLiteral("/profile/reauth")).size() == 1); // only the status
        awaitTask(flow->reauthenticate(QStringLiteral("not-my-password")));
        QCOMPARE(flow->error(), QStringLiteral("رمز عبور درست نیست."));
        QCOMPARE(flow->step(), QStringLiteral("reauth"));
        awaitTask(flow->reauthenticate(kPassword));
        QCOMPARE(flow->step(), QStringLiteral("value"));
        QVERIFY(flow->error().isEmpty());

        // The input is normalised before it is shown or sent: the spaces go, the Persian digits
        // become ASCII and the prefix 0098 becomes a single 0, so 0098 912 777 6655 ends as
        // 09127776655. The value property and the request body must agree on it.
        awaitTask(flow->sendCode(QStringLiteral("0098 ۹۱۲ ۷۷۷ ۶۶۵۵")));
        QCOMPARE(flow->step(), QStringLiteral("verify"));
        QCOMPARE(flow->value(), QStringLiteral("09127776655"));
        const auto sends = server->requestsTo(QStringLiteral("/profile/mobile/send"));
        QCOMPARE(sends.size(), 1);
        QCOMPARE(sends.first().json(), SandboxJson({{"mobile", "09127776655"}}));
        QCOMPARE(notices.last().at(1).toString(), AccountScreenTexts::codeSentTo(false));
        const QString code = flow->debugCode();
        QCOMPARE(code.size(), 5);

        // Fewer than four digits are not sent; a wrong code keeps the step.
        flow->setCode(QStringLiteral("123"));
        awaitTask(flow->confirm());
        QCOMPARE(flow->error(), AccountScreenTexts::codeIncomplete());
        QVERIFY(server->requestsTo(QStringLiteral("/profile/mobile/verify")).isEmpty());
        // The wrong code must differ from the real one, which could by chance be 00000; in that
        // case 11111 is used.
        flow->setCode(code == u"00000" ? QStringLiteral("11111") : QStringLiteral("00000"));
        awaitTask(flow->confirm());
        QCOMPARE(flow->error(), QStringLiteral("کد واردشده درست نیست."));
        QCOMPARE(flow->step(), QStringLiteral("verify"));
        QCOMPARE(finished.size(), 0);
        QCOMPARE(user().mobileText(), kFlowsSample);

        // Codes typed in Persian digits are sent in ASCII.
        flow->setCode(Persian::toPersianDigits(code));
        awaitTask(flow->confirm());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(server->requestsTo(QStringLiteral("/profile/mobile/verify")).last().json()["code"], code.toStdString());
        QCOMPARE(user().mobileText(), QStringLiteral("09127776655"));
        QCOMPARE(notices.last().at(1).toString(), AccountScreenTexts::contactChanged(false));
        // The typed code and the test code are forgotten once the change is done.
        QVERIFY(flow->code().isEmpty());
        QVERIFY(flow->debugCode().isEmpty());
    }

    // Proof by a code sent to the current number, an e-mail typed in capitals, and a
    // proof that has expired by the time the new value is sent.
    void emailChangeByCodeAndAnExpiredProof()
    {
        // The status asks for no password, and the identity code goes to the mobile number
        // although it is the e-mail that changes. That is why codeToEmail is expected to be false.
        server->script("GET", QStringLiteral("/profile/reauth"),
                       SandboxResponse::envelope({{"reauthed", false}, {"needs", {{"password", false}, {"code", true}}},
                                                  {"code_channel", "mobile"}}));
        auto flow = contactFlow(QStringLiteral("email"));
        QSignalSpy notices(flow.get(), &ContactChange::notice);
        QVERIFY(t->waitUntil([&] { return flow->stepValue() != ContactChange::Step::loading; }));
        QVERIFY(!flow->passwordMode());
        QVERIFY(!flow->codeToEmail());
        QVERIFY(!flow->codeSent());
        awaitTask(flow->sendReauthCode());
        QVERIFY(flow->codeSent());
        QCOMPARE(notices.last().at(1).toString(), AccountScreenTexts::codeSent());
        const QString reauthCode = flow->debugCode();
        QCOMPARE(reauthCode.size(), 5);
        flow->setCode(reauthCode);
        // In code mode the password argument plays no part: the code set above is the proof, and
        // the exact comparison of the body below shows that no password field goes along with it.
        awaitTask(flow->reauthenticate(QString()));
        QCOMPARE(flow->step(), QStringLiteral("value"));
        SandboxJson proof = SandboxJson::object();
        proof["code"] = reauthCode.toStdString();
        QCOMPARE(server->requestsTo(QStringLiteral("/profile/reauth")).last().json(), proof);
        // Emptied between the steps, as the same property later holds the code for the new value.
        QVERIFY(flow->code().isEmpty());

        awaitTask(flow->sendCode(QStringLiteral("not an address")));
        QCOMPARE(flow->error(), QStringLiteral("ایمیل معتبر نیست."));
        // The 403 stands for a proof that ran out. The flow goes back to reauth with a warning
        // instead of staying on the value step with an error. The refused request still shows the
        // cleaning of the address: outer spaces are cut and capitals lowered.
        server->script("POST", QStringLiteral("/profile/email/send"), failing(403));
        awaitTask(flow->sendCode(QStringLiteral("  Maryam.New@Example.COM ")));
        QCOMPARE(flow->step(), QStringLiteral("reauth"));
        QCOMPARE(notices.last().at(0).toString(), QStringLiteral("warning"));
        QCOMPARE(notices.last().at(1).toString(), AccountScreenTexts::reauthFirst());
        QCOMPARE(server->requestsTo(QStringLiteral("/profile/email/send")).last().json(),
                 SandboxJson({{"email", "maryam.new@example.com"}}));
    }

    // Where the status cannot be read, the user's own record decides (a password is set).
    void aFailedStatusAsksForThePassword()
    {
        server->script("GET", QStringLiteral("/profile/reauth"), failing());
        auto flow = contactFlow(QStringLiteral("mobile"));
        QVERIFY(t->waitUntil([&] { return flow->stepValue() != ContactChange::Step::loading; }));
        QCOMPARE(flow->step(), QStringLiteral("reauth"));
        QVERIFY(flow->passwordMode());
    }

    // A test server's code is kept only in development builds.
    void debugCodesOnlyInDevelopmentBuilds()
    {
        server->script("GET", QStringLiteral("/profile/reauth"),
                       SandboxResponse::envelope({{"reauthed", true}, {"needs", SandboxJson::object()}}));
        auto flow = contactFlow(QStringLiteral("mobile"));
        flow->setShowDebugCodes(false);
        QVERIFY(t->waitUntil([&] { return flow->stepValue() == ContactChange::Step::value; }));
        // The answer does contain a code, so the empty property below shows that it was dropped
        // and not merely absent.
        server->script("POST", QStringLiteral("/profile/mobile/send"), SandboxResponse::envelope({{"sent", true}, {"debug_code", "12345"}}));
        awaitTask(flow->sendCode(QStringLiteral("09121112233")));
        QCOMPARE(flow->step(), QStringLiteral("verify"));
        QVERIFY(flow->debugCode().isEmpty());
    }

    void passwordChangeShowsTheServersFieldError()
    {
        PasswordChange change;
        change.attachToScope(&t->scope());
        QVERIFY(change.hasPassword());
        // The form's own checks send nothing.
        QVERIFY(!awaitTask(change.save(QString(), QStringLiteral("newpass-5678"), QStringLiteral("newpass-5678"))));
        // The three local refusals are a missing current password, a new one of five characters
        // and a repetition that differs in its last digit.
        QVERIFY(!awaitTask(change.save(kPassword, QStringLiteral("short"), QStringLiteral("short"))));
        QVERIFY(!awaitTask(change.save(kPassword, QStringLiteral("newpass-5678"), QStringLiteral("newpass-5679"))));
        QVERIFY(server->requestsTo(QStringLiteral("/profile/password")).isEmpty());
        QCOMPARE(change.checkCurrent(QStringLiteral("  ")), QStringLiteral("رمز فعلی الزامی است."));

        QSignalSpy failed(&change, &PasswordChange::failed);
        QVERIFY(!awaitTask(change.save(QStringLiteral("wrong-1234"), QStringLiteral("newpass-5678"), QStringLiteral("newpass-5678"))));
        QCOMPARE(change.fieldErrors().value(QStringLiteral("current_password")).toString(), QStringLiteral("رمز عبور فعلی درست نیست."));
        QCOMPARE(failed.size(), 0); // field errors, no message
        QVERIFY(awaitTask(change.save(kPassword, QStringLiteral("newpass-5678"), QStringLiteral("newpass-5678"))));
        QVERIFY(change.fieldErrors().isEmpty());
        QCOMPARE(server->requestsTo(QStringLiteral("/profile/password")).last().json()["current_password"], kPassword.toStdString());
        // A first password is sent without a current one.
        change.setHasPassword(false);
        // The key has to be absent from the body, not present with an empty value.
        awaitTask(change.save(QString(), QStringLiteral("another-999"), QStringLiteral("another-999")));
        QVERIFY(!server->requestsTo(QStringLiteral("/profile/password")).last().json().contains("current_password"));
        // A refusal without field errors comes as a message.
        server->script("POST", QStringLiteral("/profile/password"), failing());
        // The plain 500 names no field, so nothing could be shown under one; save reports it
        // through the failed signal, which stayed silent for the field error above.
        QVERIFY(!awaitTask(change.save(QString(), QStringLiteral("another-999"), QStringLiteral("another-999"))));
        QCOMPARE(failed.size(), 1);
    }

    // Saves leave one after another, so the server applies them in the order they were
    // made; one replaced while it waited is not sent, and the newest choice stays.
    void notificationSettingsAreSavedInOrder()
    {
        auto prefs = notificationPrefsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return prefs->value().has_value(); }));
        const NotificationPrefs start = *prefs->value();
        // The delay of 600 keeps the first save on its way while the other two are made, and the
        // normal route still handles it and stores the result.
        server->script("PUT", QStringLiteral("/profile/notification-settings"), SandboxResponse::fromRoutes().delayed(600));
        // A nullopt keeps the field as it is, so each call states its whole difference from start.
        // The third therefore has to repeat the choices of the second, which it replaces.
        auto first = prefs->save(start.copyWith(false, std::nullopt, std::nullopt, std::nullopt));
        auto second = prefs->save(start.copyWith(false, false, std::nullopt, std::nullopt));
        auto third = prefs->save(start.copyWith(true, false, false, std::nullopt));
        QCOMPARE(prefs->value()->stockAlerts, false);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        awaitTask(std::move(third));
        const auto puts = server->requestsTo(QStringLiteral("/profile/notification-settings"));
        QList<SandboxJson> sent;
        for (const auto &r : puts)
            if (r.method == "PUT")
                sent << r.json();
        // Three saves give two requests: the first was already out, the second was still waiting
        // when the third took its place.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0)["orders"], false);
        QCOMPARE(sent.at(1)["orders"], true);
        QCOMPARE(sent.at(1)["stock_alerts"], false);
        const NotificationPrefs newest = start.copyWith(true, false, false, std::nullopt);
        QCOMPARE(*prefs->value(), newest);
        // The server holds the newest choice too.
        auto again = notificationPrefsProvider(t->scope());
        // refresh asks the server, so this compares what was stored there and not the value set
        // locally.
        awaitTask(again->refresh());
        QCOMPARE(*again->value(), newest);
    }

    void alertsAreDeletedAndReadAgain()
    {
        AccountRecordsElement alerts;
        alerts.setKind(QStringLiteral("alerts"));
        alerts.attachToScope(&t->scope());
        QVERIFY(t->waitUntil([&] { return !alerts.loading(); }));
        QCOMPARE(alerts.items().size(), 3);
        const QVariantMap first = alerts.items().first().toMap();
        QCOMPARE(first.value(QStringLiteral("typeLabel")).toString(), AccountTexts::alertPriceDrop());
        QVERIFY(first.value(QStringLiteral("targetPrice")).toString().startsWith(QStringLiteral("قیمت هدف: ")));
        const QVariantMap stock = alerts.items().at(1).toMap();
        QVERIFY(!stock.value(QStringLiteral("priceDrop")).toBool());
        QVERIFY(stock.value(QStringLiteral("targetPrice")).toString().isEmpty());

        // The failure is scripted for one request: the first removal meets it and leaves the list
        // whole, and the second, for the same id, reaches the normal route.
        server->script("DELETE", QStringLiteral("/alerts/%1").arg(first.value(QStringLiteral("id")).toLongLong()), failing());
        QCOMPARE(failureCodeOf(alerts.removeItem(first.value(QStringLiteral("id")).toLongLong())), QStringLiteral("server_error"));
        QCOMPARE(alerts.items().size(), 3);
        awaitTask(alerts.removeItem(first.value(QStringLiteral("id")).toLongLong()));
        // The list is read again after a removal, and that can still be running when the task
        // ends, so both the flag and the count are waited for.
        QVERIFY(t->waitUntil([&] { return !alerts.reloading() && alerts.items().size() == 2; }));
    }

    void devicePlatformsAndLines_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("icon");
        // Platforms are compared without regard to case, while the title of the device keeps the
        // spelling it was given.
        QTest::newRow("macos any case") << "MacOS" << "laptop";
        QTest::newRow("linux") << "linux" << "laptop";
        QTest::newRow("ipad") << "iPad" << "phone_iphone";
        QTest::newRow("android") << "android" << "phone_android";
        QTest::newRow("web") << "web" << "language";
        QTest::newRow("other") << "tizen" << "devices";
    }
    void devicePlatformsAndLines()
    {
        QFETCH(QString, platform);
        QFETCH(QString, icon);
        QCOMPARE(AccountRecordsElement::platformIcon(platform), icon);
        AppDevice device;
        device.platform = platform;
        const QVariantMap map = AccountRecordsElement::deviceMap(device);
        QCOMPARE(map.value(QStringLiteral("title")).toString(), platform); // no name: the platform
        QCOMPARE(map.value(QStringLiteral("line")).toString(), QString()); // no version, no times
    }

    void notificationTargets_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QVariantMap>("expected");
        // A target is a map with one key: push for a page inside the program, outside for a web
        // address that has no page here, failed for a link that is refused. An empty map means the
        // notification leads nowhere.
        auto push = [](const char *to) { return QVariantMap{{QStringLiteral("push"), QString::fromUtf8(to)}}; };
        QTest::newRow("order") << "order" << "ZD-1" << "" << push("/c/orders/ZD-1");
        // A ticket without an id gives no target even though a link is present: its type is
        // settled before the link is looked at. A return without an id, in the next row, falls
        // back to the list.
        QTest::newRow("ticket without id") << "ticket" << "" << "https://zendavo.ir/" << QVariantMap();
        QTest::newRow("return without id") << "return" << "" << "" << push("/c/account/returns");
        QTest::newRow("wallet") << "wallet" << "" << "" << push("/c/account/wallet");
        // The type general has no page of its own, so the link decides: the path
        // /account/tickets/TK-3101 gets the prefix /c.
        QTest::newRow("site link to a ticket") << "general" << "" << "https://zendavo.ir/account/tickets/TK-3101"
                                               << push("/c/account/tickets/TK-3101");
        QTest::newRow("link without a path") << "" << "" << "https://zendavo.ir" << push("/c/home");
        QTest::newRow("unknown web link") << "" << "" << "https://example.com/somewhere/else"
                                          << QVariantMap{{QStringLiteral("outside"), QStringLiteral("https://example.com/somewhere/else")}};
        QTest::newRow("other scheme") << "" << "" << "file:///etc/passwd" << QVariantMap{{QStringLiteral("failed"), true}};
        QTest::newRow("no link") << "general" << "" << "  " << QVariantMap();
    }
    void notificationTargets()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, link);
        QFETCH(QVariantMap, expected);
        QCOMPARE(AccountHub::targetOf(type, id, link), expected);
    }

    void profileBirthDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QVariant>("expected");
        // Three zeros are a valid choice of no date and give an empty text. A part of a date, such
        // as a month alone, gives no value, which the editor's save answers with badDate.
        QTest::newRow("nothing chosen") << 0 << 0 << 0 << QVariant(QString());
        QTest::newRow("only a month") << 0 << 5 << 0 << QVariant();
        // 24 Ordibehesht is day 31 + 24 = 55 of the year 1371, which began on 21 March 1992; 54
        // days later is 14 May.
        QTest::newRow("a real date") << 1371 << 2 << 24 << QVariant(QStringLiteral("1992-05-14"));
        // Esfand has 29 days in 1402 and 30 in the leap year 1403, so the same day and month are
        // refused in one row and accepted in the next, as the last day before the new year.
        QTest::newRow("esfand 30 in a common year") << 1402 << 12 << 30 << QVariant();
        QTest::newRow("esfand 30 in a leap year") << 1403 << 12 << 30 << QVariant(QStringLiteral("2025-03-20"));
    }
    void profileBirthDates()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QVariant, expected);
        const auto text = ProfileEditor::birthDateOf(year, month, day);
        // The optional is mapped to a QVariant so that an empty text and no value stay different
        // in the comparison.
        QCOMPARE(text ? QVariant(*text) : QVariant(), expected);
    }

    // The form starts from the record, a refused save keeps its field errors, and an
    // empty national code is accepted and sent empty.
    void profileSaves()
    {
        ProfileEditor editor;
        editor.attachToScope(&t->scope());
        QCOMPARE(editor.checkNationalCode(QString()), QString());
        // Ten equal digits satisfy the check digit rule (the weighted sum is 54, 54 mod 11 is 10,
        // and 11 - 10 is the last digit, 1), so they take a refusal of their own.
        QCOMPARE(editor.checkNationalCode(QStringLiteral("1111111111")), QStringLiteral("کد ملی معتبر نیست."));
        const QVariantMap seed = editor.seed();
        QCOMPARE(seed.value(QStringLiteral("year")).toInt(), 1371);
        QCOMPARE(seed.value(QStringLiteral("month")).toInt(), 2);
        QCOMPARE(seed.value(QStringLiteral("day")).toInt(), 24);
        QCOMPARE(seed.value(QStringLiteral("gender")).toString(), QStringLiteral("female"));
        QCOMPARE(ProfileEditor::daysIn(1402, 12), 29);
        QCOMPARE(ProfileEditor::daysIn(0, 7), 31);
        QCOMPARE(ProfileEditor::daysIn(1402, 7), 30);

        ProfileEditor::Input input;
        input.name = QStringLiteral("مریم احمدی");
        // This code passes the check digit: the weighted sum is 112, 112 mod 11 is 2, and 11 - 2
        // gives the last digit 9. It is typed in Persian digits and must be sent in ASCII.
        input.nationalCode = QStringLiteral("۰۰۱۲۳۴۵۶۷۹");
        input.month = 5;
        // Month 5 alone is half a date, so save stops before sending. With month 0 all three parts
        // are unset, and the field is simply left out of the request.
        QCOMPARE(awaitTask(editor.save(input)), QStringLiteral("badDate"));
        QVERIFY(server->requestsTo(QStringLiteral("/profile")).isEmpty());
        input.month = 0;
        QCOMPARE(awaitTask(editor.save(input)), QStringLiteral("saved"));
        const SandboxJson sent = server->requestsTo(QStringLiteral("/profile")).last().json();
        QCOMPARE(sent["national_code"], "0012345679");
        QVERIFY(!sent.contains("birth_date"));
        QVERIFY(!sent.contains("gender"));

        server->script("PATCH", QStringLiteral("/profile"),
                       SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("نامعتبر"),
                                              {{"national_code", {"این کد ملی قبلاً ثبت شده است."}}}));
        QCOMPARE(awaitTask(editor.save(input)), QStringLiteral("refused"));
        QCOMPARE(editor.fieldErrors().value(QStringLiteral("national_code")).toString(), QStringLiteral("این کد ملی قبلاً ثبت شده است."));
        // Clearing the code sends an empty string, unlike the unset date and gender, which are
        // omitted: an absent key could not tell the server to remove a stored code.
        input.nationalCode.clear();
        QCOMPARE(awaitTask(editor.save(input)), QStringLiteral("saved"));
        QVERIFY(editor.fieldErrors().isEmpty());
        QCOMPARE(server->requestsTo(QStringLiteral("/profile")).last().json()["national_code"], "");
    }
};

KELVARO_TEST(TestAccountSettingsFlows)
#include "test_account_settings_flows.moc"
