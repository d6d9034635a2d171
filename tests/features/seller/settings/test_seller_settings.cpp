// The shop's notification and vacation settings: reading the server's forms, edits
// saved in order against the substitute server (a refused one leaves the line and
// the server's settings come back; an older answer never hides a newer choice), the
// vacation actions with the session's flag, the period rules and the page itself.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/json.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/utils/jalali_format.h"
#include "customer_test_scope.h"
#include "features/seller/data/seller_support_repository.h"
#include "features/seller/settings/seller_settings_controller.h"
#include "features/seller/settings/seller_settings_page.h"
#include "features/seller/settings/seller_settings_texts.h"
#include "features/seller/widgets/jalali_day_picker.h"
#include "features/seller/widgets/jalali_day_texts.h"
#include "core/utils/persian.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

namespace {
// The sample routes start with the SMS switch on and the other two off. The tests lean on that
// mix, because a refused "off" for SMS has to be seen coming back on.
const QString kReviews = QStringLiteral("notify_reviews");
const QString kSms = QStringLiteral("notify_orders_sms");
const QString kLowStock = QStringLiteral("notify_low_stock");

// The text needs its own zone, normally "Z". Without one, Qt reads it as local time and the result
// would depend on the machine running the test.
QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// "key=1 label | ..." then "vacation: on from … until … «message»".
QString describe(const SellerSettings &s)
{
    // The switches are joined in the order shownSwitches() gives them, so comparing two
    // descriptions checks the order and labels as well as the on and off values.
    QStringList switches;
    for (const auto &[key, on] : s.shownSwitches())
        switches << key + (on ? QStringLiteral("=1 ") : QStringLiteral("=0 ")) + s.labelOf(key);
    QString vacation = s.vacationEnabled ? QStringLiteral("on") : QStringLiteral("off");
    // The dates and the message are optional, and an absent one adds nothing to the text. A row
    // ending in "|| off" therefore also asserts that no date and no message were read.
    if (s.vacationFrom)
        vacation += QStringLiteral(" from ") + s.vacationFrom->toUTC().toString(Qt::ISODate);
    if (s.vacationUntil)
        vacation += QStringLiteral(" until ") + s.vacationUntil->toUTC().toString(Qt::ISODate);
    if (s.vacationMessage)
        vacation += QStringLiteral(" «") + *s.vacationMessage + QStringLiteral("»");
    return switches.join(QStringLiteral(" | ")) + QStringLiteral(" || ") + vacation;
}

// Everything a test needs to talk to the substitute server as a signed-in seller. The members are
// declared in order of dependence: they are destroyed in reverse, so the controller pointer is
// released first, then the customer scope, and the server last, since the scope was built on a
// reference to it.
struct SettingsFixture {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    std::shared_ptr<SellerSettingsController> settings;

    // Routes are installed before the server listens, and the sign-in comes before the controller
    // is asked for. The constructor returns after waiting for the first load, so tests can call
    // shown() straight away. The wait's own result is not checked here, and a server that cannot
    // start ends the whole process through qFatal.
    explicit SettingsFixture(const QString &account = QStringLiteral("09120000002"))
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(account, true);
        settings = sellerSettingsProvider(customer->scope());
        CustomerTestScope::waitUntil([&] { return !settings->state().loading(); });
    }
    // Dereferences the controller's value without a check, so it may only be called once settings
    // have loaded. The test where loading fails looks at settings->value() itself instead.
    const SellerSettings &shown() const { return *settings->value(); }
    // Picks the saves out of the server's request log. Callers index the list and take its last
    // entry, so they rely on the log being in the order of arrival.
    QList<SandboxRequest> puts() const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/settings")))
            if (r.method == "PUT")
                out << r;
        return out;
    }
    // Whatever reached the path and was not a PUT counts as a load. This holds as long as the app
    // uses no third method on that path.
    int gets() const { return int(server.requestsTo(QStringLiteral("/seller/settings")).size() - puts().size()); }
    // What the server holds now.
    SellerSettings onServer()
    {
        // Asks through the repository and not through the controller, so the answer does not
        // depend on what the controller currently shows. A test that counts loads should do so
        // before calling this, as it is a load of its own.
        return SellerSettings::fromJson(awaitTask(sellerSupportRepositoryProvider(customer->scope())->settings()));
    }
    // Looks at the body that was sent, not at the state on show. That is how a test can tell which
    // earlier edits a save was built on.
    static bool sentOn(const SandboxRequest &put, const QString &key)
    {
        return put.json()["notify"][key.toStdString()] == true;
    }
};
} // namespace

// The class holds no fields: a test that needs the server builds its own SettingsFixture, so
// scripted answers and request counts do not carry over from one test to the next. Qt Test runs
// the private slots and feeds each slot from the "_data" slot of the same name. The helpers sit
// under plain private so that they are not taken for tests.
class TestSellerSettings : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a server answer with the text describe() must give for it.
    void theServersFormsAreRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("read");
        // The number 1 and the text "true" both read as on. The key without a label of its own
        // gets the built-in one, while the object's label replaces the default for reviews.
        QTest::newRow("a number, and an object with a text value and a label")
            << R"({"notify": {"notify_orders_sms": 1, "notify_reviews": {"value": "true", "label": "نظرهای تازه"}}})"
            << "notify_orders_sms=1 پیامک سفارش جدید | notify_reviews=1 نظرهای تازه || off";
        // The text "0" reads as off. A date without a time is taken as midnight in Tehran, three
        // and a half hours ahead of UTC, so 2025-03-21 becomes 2025-03-20T20:30:00Z.
        QTest::newRow("the older keys at the top level")
            << R"({"notifications": {"notify_finance": "0"}, "on_vacation": true, "vacation_from": "2025-03-21"})"
            << "notify_finance=0 تسویه و امور مالی || on from 2025-03-20T20:30:00Z";
        // With no switches in the answer the built-in list is used, in exactly this order. Adding,
        // renaming or reordering a default means changing this row and the vacation row below.
        QTest::newRow("empty: the nine defaults, all off")
            << "{}"
            << "notify_orders_email=0 ایمیل سفارش جدید | notify_orders_sms=0 پیامک سفارش جدید | "
               "notify_orders_push=0 اعلان سفارش جدید | notify_questions=0 پرسش‌های مشتریان | notify_reviews=0 نظرات جدید | "
               "notify_tickets=0 تیکت‌ها و داوری‌ها | notify_returns=0 درخواست‌های مرجوعی | notify_finance=0 تسویه و امور مالی | "
               "notify_low_stock=0 هشدار کمبود موجودی || off";
        // For notify_tickets the text in notify_labels beats the label inside the object. "TRUE"
        // is read whatever its case, but "yes" is not a form of on. A key with no known label is
        // shown under the key itself.
        QTest::newRow("labels of their own win; unknown keys keep their place and name")
            << R"({"notify": {"notify_x": "TRUE", "notify_tickets": {"enabled": 0, "label": "الف"}, "notify_y": "yes"},
                  "notify_labels": {"notify_tickets": "تیکت‌ها"}})"
            << "notify_x=1 notify_x | notify_tickets=0 تیکت‌ها | notify_y=0 notify_y || off";
        // The object's "1" wins over the top level's false, and the start date is taken from the
        // top level because the object has none. The object's empty message counts as given: it
        // reads as no message, and the top-level text is not used in its place.
        QTest::newRow("the vacation object first, the top level for what it lacks")
            << R"({"vacation": {"enabled": "1", "until": "2025-04-01T10:00:00Z", "message": ""},
                  "on_vacation": false, "vacation_from": "2025-03-21", "vacation_message": "بیرون"})"
            << "notify_orders_email=0 ایمیل سفارش جدید | notify_orders_sms=0 پیامک سفارش جدید | "
               "notify_orders_push=0 اعلان سفارش جدید | notify_questions=0 پرسش‌های مشتریان | notify_reviews=0 نظرات جدید | "
               "notify_tickets=0 تیکت‌ها و داوری‌ها | notify_returns=0 درخواست‌های مرجوعی | notify_finance=0 تسویه و امور مالی | "
               "notify_low_stock=0 هشدار کمبود موجودی || on from 2025-03-20T20:30:00Z until 2025-04-01T10:00:00Z";
    }
    void theServersFormsAreRead()
    {
        QFETCH(QString, json);
        QFETCH(QString, read);
        // The parse result is dereferenced unchecked, so each row's text has to be valid JSON.
        QCOMPARE(describe(SellerSettings::fromJson(*Json::parse(json.toUtf8()))), read);
    }

    void whatIsSentLeavesLabelsOut()
    {
        // The input mixes an object switch with a plain one, and gives the start as a bare date
        // with no end, so that each has to be turned into the form that is sent.
        SellerSettings s = SellerSettings::fromJson(*Json::parse(
            R"({"notify": {"b": {"enabled": true, "label": "ب"}, "a": false}, "vacation": {"enabled": true, "from": "2025-03-21", "message": "سلام"}})"));
        // The comparison is of bytes, so key order matters: b and a stay as they came and the new
        // c goes last. The start is sent as a UTC instant, and the missing end as an explicit
        // null, not left out.
        QCOMPARE(Json::dump(s.withSwitch(QStringLiteral("c"), true).toJson()),
                 QByteArray(R"({"notify":{"b":true,"a":false,"c":true},"vacation":{"enabled":true,"from":"2025-03-20T20:30:00Z","until":null,"message":"سلام"}})"));
    }

    // Three quick changes, the second refused by the server: each goes out in turn
    // over the server's last answer, so the third does not carry the refused one;
    // the page ends on the server's settings, which hold the first and third.
    void threeQuickChangesWithTheSecondRefused()
    {
        SettingsFixture f;
        // These starting values are what make the later checks meaningful: each of the three
        // toggles really changes something.
        QVERIFY(!f.shown().isOn(kReviews) && f.shown().isOn(kSms) && !f.shown().isOn(kLowStock));
        QCOMPARE(f.gets(), 1);

        // Scripted answers are used up in order: the first save is held back, the second gets the
        // 422, and the third has no script left and is answered by the ordinary routes.
        f.server.script("PUT", "/seller/settings", SandboxResponse::fromRoutes().held());
        f.server.script("PUT", "/seller/settings",
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("پیامک برای این فروشگاه فعال نیست.")));
        // The three tasks are kept, not awaited, so that all edits are queued while the first
        // answer is still held. Awaiting the first here would wait for an answer that is released
        // only further down.
        auto first = f.settings->toggle(kReviews, true);
        auto second = f.settings->toggle(kSms, false);
        auto third = f.settings->toggle(kLowStock, true);
        // Shown at once; one save on its way.
        QVERIFY(f.shown().isOn(kReviews) && !f.shown().isOn(kSms) && f.shown().isOn(kLowStock));
        // Once the first save is known to be held, exactly one PUT may have arrived. A second one
        // would mean that edits overlap instead of going out in turn.
        QVERIFY(f.server.waitForHeld(1));
        QCOMPARE(int(f.puts().size()), 1);
        // The count covers the edit on its way as well as the two still waiting behind it.
        QCOMPARE(f.settings->pendingEdits(), 3);

        f.server.releaseAll();
        // An empty code stands for success. The refusal belongs to the second task alone, and the
        // edits before and after it finish normally.
        QCOMPARE(failureCodeOf(std::move(first)), QString());
        QCOMPARE(failureCodeOf(std::move(second)), QStringLiteral("validation_failed"));
        QCOMPARE(failureCodeOf(std::move(third)), QString());

        const auto puts = f.puts();
        QCOMPARE(int(puts.size()), 3);
        // The first save carries only its own change: reviews on, SMS still on, low stock still
        // off, although all three were already on show when it was caught.
        QVERIFY(SettingsFixture::sentOn(puts[0], kReviews) && SettingsFixture::sentOn(puts[0], kSms) && !SettingsFixture::sentOn(puts[0], kLowStock));
        // The second is built on the first one's answer, so reviews stays on and SMS is now off.
        // Low stock is still absent, as its turn has not come.
        QVERIFY(SettingsFixture::sentOn(puts[1], kReviews) && !SettingsFixture::sentOn(puts[1], kSms) && !SettingsFixture::sentOn(puts[1], kLowStock));
        // SMS is on again here. Had the third save been built on what the page showed, it would
        // have sent SMS off and slipped the refused change through.
        QVERIFY(SettingsFixture::sentOn(puts[2], kReviews) && SettingsFixture::sentOn(puts[2], kSms) && SettingsFixture::sentOn(puts[2], kLowStock));

        // After the refusal the server's settings are loaded again.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets() == 2 && !f.settings->state().loading(); }));
        QCOMPARE(f.settings->pendingEdits(), 0);
        const SellerSettings server = f.onServer();
        QCOMPARE(describe(f.shown()), describe(server));
        QVERIFY(server.isOn(kReviews) && server.isOn(kSms) && server.isOn(kLowStock));
    }

    void anOlderAnswerNeverHidesANewerChoice()
    {
        SettingsFixture f;
        // A save answered while a newer change waits: the newer one stays shown.
        f.server.script("PUT", "/seller/settings", SandboxResponse::fromRoutes().held(), 2);
        auto on = f.settings->toggle(kReviews, true);
        auto off = f.settings->toggle(kReviews, false);
        QVERIFY(f.server.waitForHeld(1));
        // Lets only the first answer through. The second save can go out only after that, and it
        // is then held in its turn.
        QVERIFY(f.server.releaseOne());
        // The first answer (on) is in, the second save is held: still off. The event
        // loop is stepped one pass at a time with the deferred deletions after each, so
        // the first save's end is taken in a pass of its own, as on a slow machine.
        QElapsedTimer stepping;
        stepping.start();
        // The state wanted is one edit left and its save held at the server. The five-second limit
        // stops a hang, and the two comparisons after the loop then show which half was not
        // reached.
        while (!(f.settings->pendingEdits() == 1 && f.server.heldCount() == 1) && stepping.elapsed() < 5000) {
            QCoreApplication::processEvents();
            // processEvents() alone does not carry out deleteLater() requests made at this loop
            // level, so they are delivered by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(f.settings->pendingEdits(), 1);
        QCOMPARE(f.server.heldCount(), 1);
        // The server has just answered "on" for this switch, but the waiting edit says "off".
        // Showing the answer as it came would make the switch flicker back.
        QVERIFY(!f.shown().isOn(kReviews));
        f.server.releaseAll();
        awaitTask(std::move(on));
        awaitTask(std::move(off));
        QVERIFY(!f.shown().isOn(kReviews));
        QVERIFY(!f.onServer().isOn(kReviews));

        // A load sent before a save is answered after it: the save's answer stays.
        f.server.script("GET", "/seller/settings", SandboxResponse::fromRoutes().held());
        f.settings->reload();
        QVERIFY(f.server.waitForHeld(1));
        // Awaited in full while the load is still held, so the save's answer is already in place
        // when the older load comes back.
        awaitTask(f.settings->toggle(kLowStock, true));
        f.server.releaseAll();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.settings->state().loading(); }));
        // Low stock was off when the load was sent. If the late answer were taken over the save's,
        // the switch would fall back to off.
        QVERIFY(f.shown().isOn(kLowStock));
    }

    void nothingIsSavedBeforeTheSettingsAreThere()
    {
        SettingsFixture f;
        // The fixture has already loaded once, so the failure is scripted for the next load and
        // the provider is then invalidated to bring that load about.
        f.server.script("GET", "/seller/settings", SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا")));
        f.customer->scope().invalidate(QStringLiteral("sellerSettings"));
        // The pointer has to be fetched again, since the old one still refers to the controller
        // that loaded successfully.
        f.settings = sellerSettingsProvider(f.customer->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.settings->state().loading(); }));
        QVERIFY(f.settings->state().hasError());
        QVERIFY(!f.settings->value());
        // With no settings to build on, a save would have to make up the other switches. The
        // toggle ends without sending anything, which the empty PUT list shows.
        awaitTask(f.settings->toggle(kReviews, true));
        QCOMPARE(int(f.puts().size()), 0);
    }

    void theVacationIsSavedAndTheSessionFollows()
    {
        SettingsFixture f;
        SellerSettingsPage page;
        page.attachToScope(&f.customer->scope());
        // True without waiting, because the fixture's controller has already loaded in the scope
        // the page is attached to.
        QVERIFY(page.loaded());
        // Reads the flag afresh from the session at each call. The account must have the seller
        // role, as roles.seller is dereferenced without a check.
        auto onVacation = [&] { return authStateProvider(f.customer->scope()).roles.seller->onVacation; };
        QVERIFY(!onVacation());

        // The message has spaces at both ends on purpose: the body checked next holds it trimmed.
        awaitTask(page.vacationOn(QStringLiteral("2026-03-20T20:30:00Z"), QStringLiteral("2026-03-30T20:30:00Z"),
                                  QStringLiteral("  تا پایان فروردین پاسخگو نیستیم  ")));
        // Only the vacation part of the last save is compared, so the switches sent along with it
        // do not matter here.
        QCOMPARE(Json::dump(f.puts().last().json()["vacation"]),
                 QByteArray(R"({"enabled":true,"from":"2026-03-20T20:30:00Z","until":"2026-03-30T20:30:00Z","message":"تا پایان فروردین پاسخگو نیستیم"})"));
        QVERIFY(page.vacationEnabled());
        QVERIFY(onVacation());
        QVERIFY(!page.busy());

        // Off: the dates go, the message stays.
        awaitTask(page.vacationOff());
        QCOMPARE(Json::dump(f.puts().last().json()["vacation"]),
                 QByteArray(R"({"enabled":false,"from":null,"until":null,"message":"تا پایان فروردین پاسخگو نیستیم"})"));
        QVERIFY(!onVacation());
        QCOMPARE(page.vacationFrom(), QString());

        // Refused: the card is back as it was and the session is not asked again.
        const int profileLoads = int(f.server.requestsTo(QStringLiteral("/me")).size());
        f.server.script("PUT", "/seller/settings", SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطا")));
        // Empty texts stand for no start, no end and no message. The task is kept unawaited so the
        // state in between can be looked at: busy, and already shown as on.
        auto refused = page.vacationOn(QString(), QString(), QString());
        QVERIFY(page.busy());
        QVERIFY(page.vacationEnabled());
        QCOMPARE(failureCodeOf(std::move(refused)), QStringLiteral("server_error"));
        QVERIFY(!page.busy());
        // The refusal triggers a reload, and the card is checked only once that has ended.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.settings->state().loading(); }));
        QVERIFY(!page.vacationEnabled());
        QCOMPARE(int(f.server.requestsTo(QStringLiteral("/me")).size()), profileLoads);
    }

    // The rule compares calendar days in Tehran, not instants. An end on the same day as the start
    // is accepted, and with either date missing there is nothing to refuse.
    void theVacationPeriod_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no dates") << "" << "" << true;
        QTest::newRow("only a start") << "2025-03-21T09:00:00Z" << "" << true;
        QTest::newRow("only an end") << "" << "2025-03-21T09:00:00Z" << true;
        QTest::newRow("the same day") << "2025-03-20T20:30:00Z" << "2025-03-20T20:30:00Z" << true;
        // The start is 13:30 in Tehran on 21 March and the end 00:30 on that same day, so the
        // period is accepted although its end is thirteen hours earlier.
        QTest::newRow("the same Tehran day, an earlier hour") << "2025-03-21T10:00:00Z" << "2025-03-20T21:00:00Z" << true;
        QTest::newRow("the next day") << "2025-03-20T20:30:00Z" << "2025-03-21T20:30:00Z" << true;
        QTest::newRow("the day before") << "2025-03-21T20:30:00Z" << "2025-03-20T20:30:00Z" << false;
        // Only one hour apart, but the start is 00:30 on 21 March in Tehran and the end 23:30 on
        // 20 March, which makes the end a day earlier.
        QTest::newRow("an hour earlier, across Tehran's midnight") << "2025-03-20T21:00:00Z" << "2025-03-20T20:00:00Z" << false;
    }
    void theVacationPeriod()
    {
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(bool, accepted);
        // The page is not attached to a scope: the period check needs neither settings nor a
        // server.
        SellerSettingsPage page;
        const QString warning = page.periodError(from, until);
        QCOMPARE(warning.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(warning, SellerSettingsTexts::endBeforeStart());
    }

    // The day dialog's settings for a vacation day: yesterday to a year ahead, opened
    // on the day asked for moved into them; a day key comes back as Tehran's midnight.
    void theDayDialogOffersYesterdayToAYearAhead_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("initial");
        // An empty choice opens on today and not on the earliest day offered, which is yesterday.
        QTest::newRow("nothing chosen: today") << "" << "1404-01-05";
        // 20:30 UTC on 27 March is midnight in Tehran on 28 March, hence day 8 of the month and
        // not 7.
        QTest::newRow("a chosen day") << "2025-03-27T20:30:00Z" << "1404-01-08";
        QTest::newRow("yesterday") << "2025-03-23T20:30:00Z" << "1404-01-04";
        QTest::newRow("before yesterday: yesterday") << "2024-03-20T20:30:00Z" << "1404-01-04";
        QTest::newRow("beyond a year: a year ahead") << "2027-01-01T20:30:00Z" << "1405-01-05";
    }
    void theDayDialogOffersYesterdayToAYearAhead()
    {
        QFETCH(QString, open);
        QFETCH(QString, initial);
        const QDateTime now = at("2025-03-25T08:00:00Z"); // 1404/01/05 in Tehran
        // The present moment is passed in, so the expected keys can be written out as fixed days
        // instead of being worked out from a clock.
        const QVariantMap days = SellerSettingsPage::dayChoiceAt(open, now);
        QCOMPARE(days.value(QStringLiteral("earliest")).toString(), QStringLiteral("1404-01-04"));
        QCOMPARE(days.value(QStringLiteral("latest")).toString(), QStringLiteral("1405-01-05"));
        QCOMPARE(days.value(QStringLiteral("initial")).toString(), initial);

        SellerSettingsPage page;
        QCOMPARE(page.dayIso(QStringLiteral("1404-01-01")), QStringLiteral("2025-03-20T20:30:00Z"));
        // The first Jalali month has 31 days, so day 32 does not exist and the answer is an empty
        // text, not a day rolled over into the next month.
        QCOMPARE(page.dayIso(QStringLiteral("1404-01-32")), QString());
    }

    void thePageShowsTheSwitchesAndEditsTheVacation()
    {
        SettingsFixture f;
        QVERIFY(showSettingsPage(f, QSize(1280, 860)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.customer->findAll(QStringLiteral("notifySwitchRow")).size() == 9; }));
        auto *firstRow = f.customer->findAll(QStringLiteral("notifySwitchRow")).first();
        QCOMPARE(firstRow->property("title").toString(), QStringLiteral("ایمیل سفارش جدید"));
        auto *vacationSwitch = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationSwitch")));
        QVERIFY(vacationSwitch);
        QVERIFY(!vacationSwitch->property("checked").toBool());
        // When pictures are wanted this resizes the window, but it sets the width back to 1280,
        // the width the rest of this test runs at.
        screenshotWidths(f, QStringLiteral("seller-settings"));

        // Turning vacation on opens the editor; dismissing it saves nothing.
        const int putsBefore = int(f.puts().size());
        click(f, vacationSwitch);
        QVERIFY2(CustomerTestScope::waitUntil([&] { return shownSheet(f) != nullptr; }),
                 qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shownSheet(f) == nullptr; }));
        // A save sent by mistake would need a moment to arrive. Counting straight after Esc could
        // miss it.
        CustomerTestScope::settle(200);
        QCOMPARE(int(f.puts().size()), putsBefore);
        QVERIFY(!vacationSwitch->property("checked").toBool());

        // An end before the start keeps the editor open with the warning; the same
        // day for both saves.
        click(f, vacationSwitch);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shownSheet(f) != nullptr; }));
        QObject *editor = f.customer->find(QStringLiteral("vacationEditor"));
        QVERIFY(editor);
        // The dates are put straight into the editor's properties. In Tehran they are 22 and 21
        // March, so the end is one day before the start.
        editor->setProperty("fromIso", QStringLiteral("2026-03-21T20:30:00Z"));
        editor->setProperty("untilIso", QStringLiteral("2026-03-20T20:30:00Z"));
        CustomerTestScope::settle(100);
        if (Screenshots::wanted()) {
            f.customer->screenshotThemes(QStringLiteral("seller-settings-editor-1280"));
        }
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationActivate"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return toastText(f) == SellerSettingsTexts::endBeforeStart(); }));
        QVERIFY(shownSheet(f) != nullptr);
        QCOMPARE(int(f.puts().size()), putsBefore);

        // The start picked in the day dialog: a stored start before yesterday (by the
        // scope's clock) opens it on yesterday, the first day it takes.
        const QDateTime now = f.customer->clock().nowUtc();
        editor->setProperty("fromIso", now.addDays(-40).toString(Qt::ISODate));
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationFromButton"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return dayPicker(f) != nullptr; }));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        auto *page = qobject_cast<SellerSettingsPage *>(editor->property("page").value<QObject *>());
        QVERIFY(page);
        // The expected day is asked of the same page object the editor uses, so both go by the
        // same clock.
        const QString yesterday = page->dayChoice(QString()).value(QStringLiteral("earliest")).toString();
        QCOMPARE(dayPicker(f)->property("key").toString(), yesterday);
        QCOMPARE(dayPicker(f)->property("refusal").toString(), QString());
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("jalaliConfirm"))));
        // What is stored is the Tehran midnight of the picked day, not the time of day the old
        // start carried.
        QVERIFY(CustomerTestScope::waitUntil([&] { return editor->property("fromIso").toString() == page->dayIso(yesterday); }));
        // The day dialog counts as a sheet too, so one sheet left means that the dialog has gone
        // and the editor is still open.
        QVERIFY(CustomerTestScope::waitUntil([&] { return shownSheets(f) == 1; }));
        // A second check that does not go through the picker's keys: the stored instant is turned
        // back into a Tehran date and compared with the clock's date less one day.
        const QDate picked = JalaliFormat::toTehran(*JalaliFormat::parse(editor->property("fromIso").toString())).date();
        QCOMPARE(picked, JalaliFormat::toTehran(now).date().addDays(-1));

        editor->setProperty("fromIso", QStringLiteral("2026-03-21T20:30:00Z"));
        editor->setProperty("untilIso", QStringLiteral("2026-03-21T20:30:00Z"));
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationActivate"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return int(f.puts().size()) == putsBefore + 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return vacationSwitch->property("checked").toBool(); }));
        QCOMPARE(Json::dump(f.puts().last().json()["vacation"]["until"]), QByteArray(R"("2026-03-21T20:30:00Z")"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return toastText(f) == SellerSettingsTexts::vacationOn(); }));
        // The summary is looked up again at each attempt, because it may not exist or be visible
        // yet. Both of its ends name the same day, as start and end were set equal.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            auto *summary = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationSummary")));
            const QString day = JalaliFormat::formatDate(at("2026-03-21T20:30:00Z"));
            return summary && summary->isVisible()
                && summary->property("text").toString() == QStringLiteral("از ") + day + QStringLiteral(" تا ") + day;
        }));
        screenshotWidths(f, QStringLiteral("seller-settings-vacation"));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }


    // The day dialog opened again on a day already chosen (as when a vacation is
    // edited) shows that day; a day moved by the keyboard's arrows on the day field and
    // taken with Enter on "تأیید" is the day stored. A day beyond a year ahead is
    // refused with its line and "تأیید" waits; Esc leaves the day as it was.
    void theDayDialogOpensOnTheChosenDay_data()
    {
        // Sixty days always lands in a later Jalali month, as none is longer than 31 days, so
        // those rows also show that the picker opens on the right month.
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<int>("width");
        QTest::newRow("tomorrow, wide") << 1 << 1280;
        QTest::newRow("two months ahead, wide") << 60 << 1280;
        QTest::newRow("two months ahead, narrow") << 60 << 800;
    }
    void theDayDialogOpensOnTheChosenDay()
    {
        QFETCH(int, daysAhead);
        QFETCH(int, width);
        SettingsFixture f;
        QObject *editor = openVacationEditor(f, QSize(width, 800));
        QVERIFY(editor);
        auto *page = qobject_cast<SellerSettingsPage *>(editor->property("page").value<QObject *>());
        QVERIFY(page);
        // "Today" is the scope's clock's.
        const QDateTime now = f.customer->clock().nowUtc();
        const QString chosen = now.addDays(daysAhead).toString(Qt::ISODate);
        // The instant is turned into a day key and back, which drops the time of day. The editor
        // then holds Tehran's midnight, the form the dialog returns, and the text comparison in
        // the loop can be exact.
        const QString chosenKey = page->dayChoice(chosen).value(QStringLiteral("initial")).toString();
        editor->setProperty("fromIso", page->dayIso(chosenKey));

        // Opened twice: each time on the day stored, and the day moved by the keyboard
        // is the one taken.
        for (int round = 0; round < 2; ++round) {
            const QString before = editor->property("fromIso").toString();
            click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationFromButton"))));
            QVERIFY(CustomerTestScope::waitUntil([&] { return dayPicker(f) != nullptr; }));
            QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
            QObject *picker = dayPicker(f);
            QCOMPARE(page->dayIso(picker->property("key").toString()), before);
            // Key presses go to the item with the focus, so the arrows are sent only once the day
            // field has it.
            QVERIFY(CustomerTestScope::waitUntil([&] {
                QQuickItem *focus = f.customer->window()->activeFocusItem();
                return focus && focus->objectName() == u"jalaliDay";
            }));
            if (round == 0 && Screenshots::wanted())
                f.customer->screenshotThemes(QStringLiteral("seller-vacation-day-dialog-") + QString::number(width));
            // Down is the next day, Up the day before (the month's last day has no next).
            const int day = picker->property("day").toInt();
            // Days count from 1, so the day equals the size of the list on the month's last day.
            // On day 31 of 31 the test presses Up and expects 30; on day 12 it presses Down and
            // expects 13.
            const bool last = day == picker->property("days").toList().size();
            QTest::keyClick(f.customer->window(), last ? Qt::Key_Up : Qt::Key_Down);
            QVERIFY(CustomerTestScope::waitUntil([&] { return picker->property("day").toInt() == day + (last ? -1 : 1); }));
            const QString moved = picker->property("key").toString();
            // Four is the number of Tab steps from the day field to the confirm button. Adding or
            // removing a focusable item between them changes it, and the check below then fails.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(f.customer->window(), Qt::Key_Tab);
            QCOMPARE(f.customer->window()->activeFocusItem()->objectName(), QStringLiteral("jalaliConfirm"));
            QTest::keyClick(f.customer->window(), Qt::Key_Return);
            QVERIFY(CustomerTestScope::waitUntil([&] { return editor->property("fromIso").toString() == page->dayIso(moved); }));
            // The dialog must be gone before the next round, or the click on the start button
            // could land on the sheet still covering it.
            QVERIFY(CustomerTestScope::waitUntil([&] { return shownSheets(f) == 1; }));
        }

        // A year ahead and a month more: refused, the confirm button waits.
        const QString stored = editor->property("fromIso").toString();
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationFromButton"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return dayPicker(f) != nullptr; }));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        QObject *picker = dayPicker(f);
        const QVariantMap days = page->dayChoice(QString());
        const auto latest = JalaliDayPicker::parseKey(days.value(QStringLiteral("latest")).toString());
        QVERIFY(latest);
        // Moves one month past the latest day, with the year carried over: a latest of 1405-12-05
        // gives month 1 of 1406, while 1405-01-05 gives month 2 of the same year.
        picker->setProperty("year", latest->month == 12 ? latest->year + 1 : latest->year);
        picker->setProperty("month", latest->month % 12 + 1);
        // The line names the latest day allowed, in Persian digits and without leading zeros:
        // 1405-01-05 is written as 1405/1/5 before the digits are changed.
        const QString tooLate = JalaliDayTexts::tooLate(
            Persian::toPersianDigits(QStringLiteral("%1/%2/%3").arg(latest->year).arg(latest->month).arg(latest->day)));
        QVERIFY(CustomerTestScope::waitUntil([&] {
            auto *line = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("jalaliRefusal")));
            return line && line->isVisible() && line->property("text").toString() == tooLate;
        }));
        QVERIFY(!f.customer->find(QStringLiteral("jalaliConfirm"))->property("enabled").toBool());
        if (Screenshots::wanted())
            f.customer->screenshotThemes(QStringLiteral("seller-vacation-day-refused-") + QString::number(width));
        // Esc closes only the day dialog. The editor stays as the one sheet left, and its start
        // must be the text stored before the dialog was opened.
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return shownSheets(f) == 1; }));
        QCOMPARE(editor->property("fromIso").toString(), stored);
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

private:
    // The settings page pushed above the "more" tab, in the program's frame.
    static bool showSettingsPage(SettingsFixture &f, QSize size)
    {
        Scope &s = f.customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        Router *router = appRouterProvider(s);
        router->go(QStringLiteral("/s/more"));
        router->pushForResult(QStringLiteral("/s/settings"));
        return f.customer->show("RouterView { anchors.fill: parent }", size) != nullptr;
    }

    // The settings page with the vacation editor open (the switch turned on).
    static QObject *openVacationEditor(SettingsFixture &f, QSize size)
    {
        if (!showSettingsPage(f, size))
            return nullptr;
        if (!CustomerTestScope::waitUntil([&] { return f.customer->find(QStringLiteral("vacationSwitch")) != nullptr; }))
            return nullptr;
        click(f, qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("vacationSwitch"))));
        CustomerTestScope::waitUntil([&] { return f.customer->find(QStringLiteral("vacationEditor")) != nullptr; });
        return f.customer->find(QStringLiteral("vacationEditor"));
    }
    // Counts a sheet only while it is both visible and not fully transparent, so one that has
    // faded out no longer counts even if it is still marked visible.
    static int shownSheets(SettingsFixture &f)
    {
        int count = 0;
        for (QObject *o : f.customer->window()->findChildren<QObject *>(QStringLiteral("appSheet")))
            count += o->property("visible").toBool() && o->property("opacity").toReal() > 0 ? 1 : 0;
        return count;
    }
    // The day dialog's picker on show, else null.
    static QObject *dayPicker(SettingsFixture &f)
    {
        // The visible dialog is asked for first, as the picker on its own could still be found
        // inside a hidden one.
        auto *dialog = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("jalaliDayDialog")));
        return dialog && dialog->isVisible() ? f.customer->find(QStringLiteral("jalaliDayPicker")) : nullptr;
    }
    static QObject *shownSheet(SettingsFixture &f)
    {
        // Sheets belong to the window, above its content.
        for (QObject *o : f.customer->window()->findChildren<QObject *>(QStringLiteral("appSheet")))
            if (o->property("visible").toBool())
                return o;
        return nullptr;
    }
    // Gives the first visible toast's text, or an empty text when none is shown, so waiting for a
    // certain message simply goes on until it appears.
    static QString toastText(SettingsFixture &f)
    {
        for (QObject *o : f.customer->findAll(QStringLiteral("toastMessage")))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                return item->property("text").toString();
        return QString();
    }
    // QVERIFY leaves only this helper when it fails. The test is marked as failed, but the calling
    // slot carries on with its next line.
    static void click(SettingsFixture &f, QQuickItem *item) { QVERIFY(ScreenDriver(f.customer).click(item)); }
    // Does nothing unless pictures were asked for. The pauses give the layout time to follow each
    // new width, and the window ends at 1280 whatever it was before, so callers should start at
    // that width.
    static void screenshotWidths(SettingsFixture &f, const QString &name)
    {
        if (!Screenshots::wanted())
            return;
        for (int width : {1280, 800}) {
            f.customer->window()->setWidth(width);
            CustomerTestScope::settle(250);
            f.customer->screenshotThemes(name + QLatin1Char('-') + QString::number(width));
        }
        f.customer->window()->setWidth(1280);
        CustomerTestScope::settle(200);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
KELVARO_TEST(TestSellerSettings)
#include "test_seller_settings.moc"
