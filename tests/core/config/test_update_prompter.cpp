// The one-time update offer, the manual check and the update link.
#include "kelvaro_test.h"

#include "core/config/app_config_controller.h"
#include "core/config/update_prompter.h"
#include "core/storage/preferences.h"
#include "fake_platform.h"
#include "session_fixture.h"

#include <QCoroTimer>

namespace {
// A page that records the sheets it was asked to show and closes each at once.
class RecordingHost : public UpdateSheetHost {
public:
    bool shown = true;
    QList<NewVersionSheet> newVersion;
    QList<UpToDateSheet> upToDate;
    bool isShown() const override { return shown; }
    // The sheet is recorded before the task completes, so the list is filled by the time the
    // prompter's await returns.
    QCoro::Task<void> showNewVersion(NewVersionSheet sheet) override
    {
        newVersion.append(sheet);
        co_return;
    }
    QCoro::Task<void> showUpToDate(UpToDateSheet sheet) override
    {
        upToDate.append(sheet);
        co_return;
    }
};

// Merges the given keys into the server's "app" section and leaves its other keys alone. Call it
// before loadConfig(), which brings the change into the scope.
void setRelease(SessionFixture &f, const JsonValue &app)
{
    auto &config = f.server.state()["config"];
    for (auto it = app.begin(); it != app.end(); ++it)
        config["app"][it.key()] = it.value();
    // Marks the configuration as changed. The tag grows with the number of requests so far, for
    // example "c5" after three, so it differs from the one before once requests have been made in
    // between.
    f.server.state()["content_versions"]["config"] = "c" + std::to_string(f.server.requests().size() + 2);
}

void loadConfig(SessionFixture &f)
{
    // Lets the initial load finish first, so the refresh is a separate pass that reads what the
    // test has just set.
    awaitTask(appConfigProvider(*f.scope)->whenReady());
    awaitTask(appConfigProvider(*f.scope)->refresh());
}
} // namespace

// Drives an UpdatePrompter against a sandbox server, stored preferences and a recording page. A
// case usually sets the release on the server, loads the configuration, then calls maybePrompt()
// for the automatic offer or checkNow() for the manual one. What the page recorded shows whether a
// sheet appeared, and "update_offered_version" shows whether the version was used up. That stored
// value links one maybePrompt() to the next, so the order of steps inside a case matters.
class TestUpdatePrompter : public QObject {
    Q_OBJECT
private slots:
    void theBuiltInConfigurationOffersNothing()
    {
        SessionFixture f;
        // Dropped answers keep the server's configuration out, which leaves the built-in one in
        // place. They have to be scripted before the load is awaited.
        f.server.script("GET", "*", SandboxResponse::dropped(), 10);
        awaitTask(appConfigProvider(*f.scope)->whenReady());
        QVERIFY(appConfigValueProvider(*f.scope).isFallback);
        RecordingHost host;
        UpdatePrompter prompter(*f.scope);
        awaitTask(prompter.maybePrompt(&host));
        QVERIFY(host.newVersion.isEmpty());
        QVERIFY(!f.prefs()->containsKey("update_offered_version"));
    }

    void anOptionalUpdateIsOfferedOncePerVersion()
    {
        SessionFixture f;
        // Without a macOS release the latest version is the configuration's own.
        setRelease(f, {{"latest_version", "1.1.0+7"}, {"platforms", JsonValue::object()}});
        loadConfig(f);
        RecordingHost host;
        UpdatePrompter prompter(*f.scope, StoreChannel::direct);
        awaitTask(prompter.maybePrompt(&host));
        QCOMPARE(host.newVersion.size(), 1);
        // The latest version is 1.1.0+7, but the sheet and the stored value carry only its base
        // version.
        QCOMPARE(host.newVersion.first().latest, QStringLiteral("1.1.0"));
        QCOMPARE(host.newVersion.first().installed, QStringLiteral("1.0.0"));
        QCOMPARE(f.prefs()->getString("update_offered_version"), QStringLiteral("1.1.0"));
        // The stored 1.1.0 now matches the base of the latest version, so the second call stays
        // silent.
        awaitTask(prompter.maybePrompt(&host));
        QCOMPARE(host.newVersion.size(), 1);

        // A later version is offered again; a page that went away still counts.
        setRelease(f, {{"latest_version", "1.2.0"}});
        loadConfig(f);
        host.shown = false;
        awaitTask(prompter.maybePrompt(&host));
        QCOMPARE(host.newVersion.size(), 1);
        QCOMPARE(f.prefs()->getString("update_offered_version"), QStringLiteral("1.2.0"));

        // On the web channel nothing is offered, although 1.3.0 is newer and the page is shown
        // again. The stored version stays at 1.2.0 because no offer was made.
        UpdatePrompter web(*f.scope, StoreChannel::web);
        setRelease(f, {{"latest_version", "1.3.0"}});
        loadConfig(f);
        host.shown = true;
        awaitTask(web.maybePrompt(&host));
        QCOMPARE(host.newVersion.size(), 1);
        QCOMPARE(f.prefs()->getString("update_offered_version"), QStringLiteral("1.2.0"));
    }

    void aRequiredUpdateIsNotOffered()
    {
        SessionFixture f;
        // The installed 1.0.0 is below this minimum, so the status is required and the optional
        // offer must neither appear nor be recorded.
        setRelease(f, {{"latest_version", "1.1.0"}, {"min_version", "1.1.0"}});
        loadConfig(f);
        QVERIFY(appConfigValueProvider(*f.scope).requiresUpdate("1.0.0"));
        RecordingHost host;
        UpdatePrompter prompter(*f.scope);
        awaitTask(prompter.maybePrompt(&host));
        QVERIFY(host.newVersion.isEmpty());
        QVERIFY(!f.prefs()->containsKey("update_offered_version"));
    }

    void theNewVersionSheet()
    {
        SessionFixture f;
        JsonValue notes = JsonValue::array();
        for (int i = 1; i <= 10; ++i)
            notes.push_back("note " + std::to_string(i));
        // The empty size must leave no trace in the message; the text with "48 MB" at the end of
        // this slot shows the part that is then omitted.
        setRelease(f, {{"platforms", {{"macos", {{"enabled", true}, {"version", "2.0.0"}, {"size", ""},
                                                 {"url", "https://dl.example/k.dmg"}, {"notes", notes}}}}}});
        loadConfig(f);
        RecordingHost host;
        UpdatePrompter prompter(*f.scope, StoreChannel::direct);
        QVERIFY(awaitTask(prompter.checkNow(&host)));
        QCOMPARE(host.newVersion.size(), 1);
        const NewVersionSheet sheet = host.newVersion.first();
        // Ten notes go in and the first eight are kept, in order.
        QCOMPARE(sheet.notes.size(), 8);
        QCOMPARE(sheet.notes.last(), QStringLiteral("note 8"));
        // The release has no links of its own, so the direct channel takes its url.
        QCOMPARE(sheet.updateUrl, QStringLiteral("https://dl.example/k.dmg"));
        // Version digits are shown as Persian digits, while the dots and the unit "MB" stay as
        // they are.
        QCOMPARE(sheet.message(), QStringLiteral("نسخهٔ ۲.۰.۰ کلوارو منتشر شده است (نسخهٔ فعلی شما ۱.۰.۰)."));
        QCOMPARE(UpdateTexts::newVersionMessage("2.0.0", "1.0.0", "48 MB"),
                 QStringLiteral("نسخهٔ ۲.۰.۰ کلوارو منتشر شده است (نسخهٔ فعلی شما ۱.۰.۰) — حجم ۴۸ MB."));
    }

    void theManualCheckFindsNothingNewer()
    {
        SessionFixture f;
        // The sandbox's unchanged configuration has nothing newer than the installed 1.0.0.
        loadConfig(f);
        RecordingHost host;
        UpdatePrompter prompter(*f.scope);
        QVERIFY(awaitTask(prompter.checkNow(&host)));
        QCOMPARE(host.upToDate.size(), 1);
        QCOMPARE(host.upToDate.first().message(), QStringLiteral("نسخهٔ ۱.۰.۰ آخرین نسخهٔ منتشرشده برای دستگاه شماست."));
        host.shown = false;
        // With the page gone the check still reports success, but no second sheet is shown.
        QVERIFY(awaitTask(prompter.checkNow(&host)));
        QCOMPARE(host.upToDate.size(), 1);
    }

    void openingTheLink()
    {
        SessionFixture f;
        UpdatePrompter prompter(*f.scope);
        QVERIFY(!prompter.openUpdateLink(QString()));
        QVERIFY(!prompter.openUpdateLink(QStringLiteral("not a link")));
        QVERIFY(prompter.openUpdateLink(QStringLiteral("https://zendavo.ir/app")));
        // The list holds one entry, so the empty text and the malformed link were refused before
        // reaching the launcher.
        QCOMPARE(f.urlLauncher()->launched, QList<QUrl>({QUrl("https://zendavo.ir/app")}));
    }
};

KELVARO_TEST(TestUpdatePrompter)
#include "test_update_prompter.moc"
