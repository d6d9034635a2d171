// The scaffolding every feature stands on: scope lifetimes, shared pending
// operations, preferences, device description, application events, store channel
// and the push stub.
#include "kelvaro_test.h"

#include "await_task.h"
#include "session_fixture.h"
#include "core/async/async_value.h"
#include "core/api/app_event_bus.h"
#include "core/async/shared_pending.h"
#include "core/async/state_holder.h"
#include "core/config/store_channel.h"
#include "core/platform/platform_registry.h"
#include "core/push/push_service.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// Counts its living instances, so that a test can see a deletion without touching a pointer that
// may be gone.
class Counter : public QObject {
public:
    static int alive;
    Counter() { ++alive; }
    ~Counter() override { --alive; }
};
int Counter::alive = 0;

// Until a test fills in `answer`, details() returns an empty optional, as a platform without an
// answer would.
class FixedDevice : public DeviceInfoService {
public:
    std::optional<DeviceDetails> details() const override { return answer; }
    std::optional<DeviceDetails> answer;
};
class FixedPackage : public PackageInfoService {
public:
    std::optional<PackageDetails> details() const override { return answer; }
    std::optional<PackageDetails> answer;
};

// Counts the start before the first suspension. A QCoro task begins to run when it is called, so
// the count is right as soon as the call returns; `starts` must outlive the task.
QCoro::Task<int> slowValue(int value, int *starts)
{
    ++*starts;
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    co_return value;
}
// Fails only after the sleep, which leaves a second caller time to join the operation while it is
// still running.
QCoro::Task<int> slowFailure(int *starts)
{
    ++*starts;
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    throw std::runtime_error("refused");
}
QCoro::Task<void> waitThen(int *starts)
{
    ++*starts;
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
}
// Runs a shared operation whose starter holds `held`.
QCoro::Task<void> runSharedHolding(SharedPendingVoid *pending, std::shared_ptr<int> held, int *starts)
{
    // The closure gets its own reference to `held` and is named in a local before being moved in,
    // so no capturing temporary arises within the awaited expression.
    std::function<QCoro::Task<void>()> start = [held, starts] { return waitThen(starts); };
    co_await pending->run(std::move(start));
}
// Waits in a line for `previous`, then notes `n`.
QCoro::Task<void> takeTurnInLine(std::shared_ptr<LineTurn> previous, QList<int> *order, int n)
{
    // Passing a null `previous` means that nobody is ahead, and the wait ends at once.
    co_await waitForTurn(std::move(previous));
    order->append(n);
}
template <class T>
T runTask(QCoro::Task<T> task)
{
    return awaitTask(std::move(task));
}
} // namespace

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void keptInstancesLiveWithTheScope()
    {
        Scope scope;
        int made = 0;
        auto make = [&](Scope &) { ++made; return new QObject; };
        QObject *a = scope.kept<QObject>(QStringLiteral("a"), make);
        // The second request must return the stored object without calling `make`, which is why
        // the count stays at 1.
        QCOMPARE(scope.kept<QObject>(QStringLiteral("a"), make), a);
        QCOMPARE(made, 1);
        QSignalSpy invalidated(&scope, &Scope::invalidated);
        scope.invalidate(QStringLiteral("a"));
        QCOMPARE(invalidated.size(), 1);
        QVERIFY(scope.kept<QObject>(QStringLiteral("a"), make) != nullptr);
        // The count is the proof of a rebuild: the line before shows only that an object came
        // back, not that it is a new one.
        QCOMPARE(made, 2);
    }

    void watchedInstancesDieWithTheirLastWatcher()
    {
        Scope scope;
        auto make = [](Scope &) { return new Counter; };
        {
            Watch<Counter> first(&scope, QStringLiteral("list"), make);
            Watch<Counter> second(&scope, QStringLiteral("list"), make);
            QCOMPARE(first.get(), second.get());
            QCOMPARE(Counter::alive, 1);
            first.reset();
            // A deletion posted with deleteLater() would not show in the count yet, so pending
            // ones are delivered first. Without this step a wrong deletion at the first reset
            // would pass unnoticed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(Counter::alive, 1);
        }
        // Both watchers are gone with the block; the posted deletion has to be delivered before
        // the count can drop to 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Counter::alive, 0);
        // A new watcher gets a fresh instance.
        Watch<Counter> again(&scope, QStringLiteral("list"), make);
        QCOMPARE(Counter::alive, 1);
    }

    void familiesAreKeyedAndInvalidatedTogether()
    {
        Scope scope;
        // Stores the key in the object name, so the test can tell that each member was built with
        // the key it was asked for.
        auto make = [](Scope &, const QString &key) {
            auto *o = new QObject;
            o->setObjectName(key);
            return o;
        };
        auto a = scope.watchFamily<QObject>(QStringLiteral("order"), QStringLiteral("1"), make);
        auto b = scope.watchFamily<QObject>(QStringLiteral("order"), QStringLiteral("2"), make);
        QVERIFY(a != b);
        QCOMPARE(b->objectName(), QStringLiteral("2"));
        QCOMPARE(scope.watchFamily<QObject>(QStringLiteral("order"), QStringLiteral("1"), make), a);
        QSignalSpy invalidated(&scope, &Scope::invalidated);
        // Invalidates by family name without naming a key; the signal comes once per living
        // member, here for "1" and "2".
        scope.invalidateAll(QStringLiteral("order"));
        QCOMPARE(invalidated.size(), 2);
        QVERIFY(scope.watchFamily<QObject>(QStringLiteral("order"), QStringLiteral("1"), make) != a);
    }

    // These providers have no default: asking a scope that was not given the values throws instead
    // of returning a made-up one.
    void unsuppliedRootProvidersFailLoudly()
    {
        Scope scope;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, prefsProvider(scope));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, deviceInfoProvider(scope));
    }

    void sharedPendingRunsOnceForConcurrentCallers()
    {
        SharedPending<int> pending;
        int starts = 0;
        // Each call offers its own starter, but only the starter of the first caller runs while
        // the operation is pending.
        auto run = [&] { return pending.run([&] { return slowValue(7, &starts); }); };
        QList<int> results;
        // Takes the task by value, so it lives in this coroutine's frame. The captures are read
        // through the closure, which therefore has to outlive the tasks made from it.
        auto collect = [&](QCoro::Task<int> t) -> QCoro::Task<void> { results.append(co_await std::move(t)); };
        auto a = collect(run());
        auto b = collect(run());
        auto c = collect(run());
        // All three callers are already waiting at this point, since each task ran up to its
        // suspension when it was made; the 50 ms sleep keeps the operation open for them.
        awaitTask(std::move(a));
        awaitTask(std::move(b));
        awaitTask(std::move(c));
        QCOMPARE(starts, 1);
        QCOMPARE(results, (QList<int>{7, 7, 7}));
        QVERIFY(!pending.isRunning());
        // Once ended, the next caller starts anew.
        QCOMPARE(runTask(run()), 7);
        // A finished result is not cached: the late caller got its 7 from a second start.
        QCOMPARE(starts, 2);
    }

    void sharedPendingGivesEveryCallerTheSameFailure()
    {
        SharedPending<int> pending;
        int starts = 0;
        int failures = 0;
        // Catches inside the coroutine, so each caller counts its own failure. One start with two
        // failures shows that the exception reached both, and not just the caller that started the
        // operation. An exception of another type would escape the handler.
        auto attempt = [&]() -> QCoro::Task<void> {
            try {
                std::function<QCoro::Task<int>()> start = [&] { return slowFailure(&starts); };
                co_await pending.run(std::move(start));
            } catch (const std::runtime_error &) {
                ++failures;
            }
        };
        auto a = attempt();
        auto b = attempt();
        awaitTask(std::move(a));
        awaitTask(std::move(b));
        QCOMPARE(starts, 1);
        QCOMPARE(failures, 2);
    }

    // The void form hands its operation on through a closure; what that closure
    // captures must be released exactly once (a double release corrupts the heap).
    void sharedPendingVoidReleasesItsCapturesOnce()
    {
        SharedPendingVoid pending;
        auto token = std::make_shared<int>(0);
        // The block below ends before the check, so both tasks and their frames are gone and only
        // the test's own reference may remain.
        int starts = 0;
        {
            auto a = runSharedHolding(&pending, token, &starts);
            auto b = runSharedHolding(&pending, token, &starts);
            awaitTask(std::move(a));
            awaitTask(std::move(b));
        }
        QCOMPARE(starts, 1);
        // A count above 1 would mean a capture that was never released, a lower one a capture
        // released twice. The second caller's starter never runs, yet its reference has to be
        // given back as well.
        QCOMPARE(token.use_count(), 1);
    }

    // A line of operations: each goes on once the turn before it has ended, also when
    // the one that ended it let go of it at once and deferred deletions are delivered
    // before the queued wake-up (as the window's render loop and the tests' waits do).
    void aLineGoesOnOnceTheTurnBeforeEnds()
    {
        QList<int> order;
        auto first = std::make_shared<LineTurn>();
        auto second = std::make_shared<LineTurn>();
        auto behindFirst = takeTurnInLine(first, &order, 2);
        auto behindSecond = takeTurnInLine(second, &order, 3);
        // Gives a wrong early wake-up the chance to happen before the order is checked.
        QCoreApplication::processEvents();
        QVERIFY(order.isEmpty());
        // The order of these three steps is the case under test: the turn ends, the test drops its
        // reference, and deferred deletions are delivered, all before the event loop has resumed
        // the waiting coroutine.
        first->end();
        first.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        awaitTask(std::move(behindFirst));
        QCOMPARE(order, QList<int>{2});
        // This time the reference is kept after the end, because the turn is used again below as
        // one that has already ended.
        second->end();
        awaitTask(std::move(behindSecond));
        QCOMPARE(order, (QList<int>{2, 3}));
        // The first in line, and one behind a turn already ended, go on at once.
        auto firstInLine = takeTurnInLine(nullptr, &order, 4);
        auto behindEnded = takeTurnInLine(second, &order, 5);
        // Checked without awaiting either task: had one of them suspended, its number would still
        // be missing.
        QCOMPARE(order, (QList<int>{2, 3, 4, 5}));
    }

    // Taking a new number is enough to make the former one stale; nothing has to be ended or
    // cancelled.
    void generationKeepsOnlyTheNewest()
    {
        Generation g;
        const auto first = g.next();
        const auto second = g.next();
        QVERIFY(!g.isCurrent(first));
        QVERIFY(g.isCurrent(second));
    }

    void preferencesAreTypedAndSurviveReopening()
    {
        QTemporaryDir dir;
        {
            // Closed at the end of the block, so the second Preferences object has to read the
            // values back from the directory.
            Preferences prefs(dir.path());
            QVERIFY(prefs.setString(QStringLiteral("flag_text"), QStringLiteral("true")));
            QVERIFY(prefs.setBool(QStringLiteral("flag"), true));
            QVERIFY(prefs.setInt(QStringLiteral("count"), 42));
            QVERIFY(prefs.setStringList(QStringLiteral("recent"), {QStringLiteral("کفش"), QStringLiteral("کیف")}));
        }
        Preferences prefs(dir.path());
        QCOMPARE(prefs.getString(QStringLiteral("flag_text")).value(), QStringLiteral("true"));
        // A value keeps the type it was stored with: the text "true" is not read as a bool, and
        // the bool below is not read as text. A mismatch gives an empty optional.
        QVERIFY(!prefs.getBool(QStringLiteral("flag_text")).has_value());
        QCOMPARE(prefs.getBool(QStringLiteral("flag")).value(), true);
        QVERIFY(!prefs.getString(QStringLiteral("flag")).has_value());
        QCOMPARE(prefs.getInt(QStringLiteral("count")).value(), 42);
        QCOMPARE(prefs.getStringList(QStringLiteral("recent")).value(),
                 (QStringList{QStringLiteral("کفش"), QStringLiteral("کیف")}));
        QVERIFY(prefs.remove(QStringLiteral("count")));
        QVERIFY(!prefs.containsKey(QStringLiteral("count")));
        // Written atomically: no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void deviceIdentifierIsCreatedOnceAndKept()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        const DeviceInfo first = DeviceInfo::collect(prefs, nullptr);
        // A UUID without braces has 32 hexadecimal digits and 4 hyphens, 36 characters; with
        // braces it would be 38.
        QCOMPARE(first.id.size(), 36);
        QCOMPARE(QUuid::fromString(first.id).version(), QUuid::Random);
        // Opened while the first object is still alive, so the identifier must already have been
        // written when collect() returned, not only on destruction.
        Preferences reopened(dir.path());
        QCOMPARE(DeviceInfo::collect(reopened, nullptr).id, first.id);
        // Without platform answers the fallbacks apply.
        QCOMPARE(first.name, QStringLiteral("macos"));
        QCOMPARE(first.versionWithBuild(), QStringLiteral("1.0.0+1"));
    }

    void deviceNameIsMadeHeaderSafe_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Maryam's MacBook" << "MacBookPro18,1" << "Maryam's MacBook";
        // Only a space is left once the Persian text is dropped, so the fixed fallback applies.
        // The model is not used here, unlike in the row where the computer name was empty from the
        // start.
        QTest::newRow("persian only") << "لپ‌تاپ مریم" << "MacBookPro18,1" << "macos";
        // Only the emoji is removed; the spaces on both sides of it stay, hence the two in the
        // expected name.
        QTest::newRow("emoji dropped") << "Studio 🎧 Mac" << "" << "Studio  Mac";
        QTest::newRow("cut to 64") << QString(80, 'a') << "" << QString(64, 'a');
        QTest::newRow("empty name uses model") << "" << "Mac14,2" << "Mac Mac14,2";
        // Spaces alone count as no name, and with no model either the fallback is the platform
        // name.
        QTest::newRow("blank") << "   " << "" << "macos";
    }
    void deviceNameIsMadeHeaderSafe()
    {
        QFETCH(QString, computer);
        QFETCH(QString, model);
        QFETCH(QString, name);
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        PlatformRegistry registry;
        auto *device = new FixedDevice;
        device->answer = DeviceDetails{computer, model};
        registry.add(QStringLiteral("DeviceInfoService"), device);
        auto *package = new FixedPackage;
        package->answer = PackageDetails{QStringLiteral("Kelvaro"), QStringLiteral("2.3.0"), QString()};
        registry.add(QStringLiteral("PackageInfoService"), package);
        const DeviceInfo info = DeviceInfo::collect(prefs, &registry);
        QCOMPARE(info.name, name);
        // The package gives a version but an empty build, so the build falls back to 1 while the
        // version is kept.
        QCOMPARE(info.versionWithBuild(), QStringLiteral("2.3.0+1"));
        const auto json = info.toJson();
        QCOMPARE(QString::fromStdString(json["platform"].get<std::string>()), QStringLiteral("macos"));
        QCOMPARE(QString::fromStdString(json["app_version"].get<std::string>()), QStringLiteral("2.3.0+1"));
    }

    void eventsArriveLaterInOrderAndStopAfterClosing()
    {
        AppEventBus bus;
        QList<AppEventType> heard;
        // The listener emits again during delivery. That event must wait its turn behind those
        // already queued, so it comes third.
        connect(&bus, &AppEventBus::event, this, [&](AppEvent e) {
            heard.append(e.type);
            if (e.type == AppEventType::mfaRequired)
                bus.emitEvent(AppEventType::sellerTermsRequired); // from inside a listener
        });
        bus.emitEvent(AppEventType::sessionExpired);
        bus.emitEvent(AppEventType::mfaRequired);
        QVERIFY(heard.isEmpty()); // nothing before the emitting code has returned
        // Turns the event loop until the list matches or the time runs out; the events are
        // delivered only there.
        QTRY_COMPARE(heard, (QList<AppEventType>{AppEventType::sessionExpired, AppEventType::mfaRequired,
                                                 AppEventType::sellerTermsRequired}));
        bus.close();
        bus.emitEvent(AppEventType::updateRequired);
        // Gives an event emitted after close() time to arrive wrongly; the count must stay at the
        // three heard before.
        QTest::qWait(20);
        QCOMPARE(heard.size(), 3);
        QCOMPARE(appEventTypeName(AppEventType::updateRequired), QStringLiteral("AppEventType.updateRequired"));
    }

    void storeChannelParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("header");
        // Outer spaces and letter case do not matter, but an inner space does: "Google Play" in
        // the next row is not recognized and falls back to "direct".
        QTest::newRow("google play spaced") << " GooglePlay " << "play";
        QTest::newRow("with inner space") << "Google Play" << "direct";
        QTest::newRow("empty") << "" << "direct";
        QTest::newRow("cafebazaar") << "CafeBazaar" << "bazaar";
        QTest::newRow("ios") << "ios" << "appstore";
        QTest::newRow("web") << "web" << "web";
        QTest::newRow("unknown") << "sideload" << "direct";
    }
    void storeChannelParsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, header);
        QCOMPARE(StoreChannel::parse(text).headerName(), header);
    }

    void storeChannelLinksAndPurchases()
    {
        const StoreChannel play = StoreChannel::play;
        // The blank google_play entry is passed over in favour of the one under "play", whose
        // surrounding spaces are trimmed from the result.
        QMap<QString, QString> links{{QStringLiteral("google_play"), QStringLiteral("  ")},
                                     {QStringLiteral("play"), QStringLiteral("  https://play.example/app  ")}};
        QCOMPARE(play.resolveUpdateUrl(links), QStringLiteral("https://play.example/app"));
        QCOMPARE(play.resolveUpdateUrl({}), QString());
        // The web channel does not borrow the link meant for "direct"; with no entry of its own it
        // gives an empty string.
        QCOMPARE(StoreChannel(StoreChannel::web).resolveUpdateUrl({{QStringLiteral("direct"), QStringLiteral("x")}}), QString());
        // The same argument gives different answers by channel: with false, play and appstore
        // block the purchase and direct does not; with true, play lets it through.
        QVERIFY(play.blocksDigitalPurchase(false));
        QVERIFY(!play.blocksDigitalPurchase(true));
        QVERIFY(StoreChannel(StoreChannel::appstore).blocksDigitalPurchase(false));
        QVERIFY(!StoreChannel(StoreChannel::direct).blocksDigitalPurchase(false));
        QCOMPARE(StoreChannel::current().headerName(), QStringLiteral("direct"));
    }

    void pushIsNeverActive()
    {
        SessionFixture f;
        Scope &scope = *f.scope;
        PushService *push = pushServiceProvider(scope);
        QCOMPARE(push->subscriptionCount(), 1); // it follows the session
        // Taken before init(), to show below that starting the service leaves the status
        // unchanged.
        const PushStatus before = awaitTask(push->status());
        awaitTask(push->init());
        // A second init() has to be harmless: the service stays started and the status stays the
        // same.
        awaitTask(push->init());
        QVERIFY(push->isStarted());
        QCOMPARE(awaitTask(push->status()), before);
        QVERIFY(!before.configured && !before.supported);
        QCOMPARE(pushPermissionName(before.permission), QStringLiteral("PushPermission.unknown"));

        // The provider the notification settings watch: one holder while watched.
        auto status = pushStatusProvider(scope);
        // Compared while `status` is held, so both calls must give the same holder.
        QCOMPARE(pushStatusProvider(scope).get(), status.get());
        // The value arrives later through the event loop. The macro leaves the test if it never
        // comes, so the next line reads it only when it is set.
        QTRY_VERIFY(status->value());
        QCOMPARE(*status->value(), before);
    }
};

KELVARO_TEST(TestFoundation)
#include "test_foundation.moc"
