/*
 * Checks that a debouncer runs just the last action it was given, once the delay has passed
 * without another call. Most cases drive it with a ManualClock, which makes the moment of firing
 * exact and needs no waiting; the last one uses the real timer. The clock is declared before the
 * debouncer that points to it, so it outlives it.
 */
#include "core/async/clock.h"
#include "core/utils/debouncer.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestDebouncer : public QObject {
    Q_OBJECT
private slots:
    void onlyTheLastRunFires()
    {
        ManualClock clock;
        Debouncer debouncer(400ms, &clock);
        QList<std::pair<int, qint64>> fired; // action, virtual time it ran at
        // The runs come at 0, 100 and 200 ms, and each restarts the 400 ms delay. Only the third
        // survives, due at 600 ms.
        for (int i = 1; i <= 3; ++i) {
            debouncer.run([&fired, &clock, i] { fired.append({i, clock.elapsedMs()}); });
            clock.advance(100ms);
        }
        // The third run was at 200 ms; nothing until 600 ms.
        clock.advance(299ms);
        QVERIFY(fired.isEmpty());
        clock.advance(1ms);
        QCOMPARE(fired, (QList<std::pair<int, qint64>>{{3, 600}}));
        clock.advance(5s);
        QCOMPARE(fired.size(), 1);
    }

    void isActive()
    {
        ManualClock clock;
        Debouncer debouncer(350ms, &clock);
        int runs = 0;
        QVERIFY(!debouncer.isActive());
        debouncer.run([&] { ++runs; });
        QVERIFY(debouncer.isActive());
        clock.advance(350ms);
        QCOMPARE(runs, 1);
        QVERIFY(!debouncer.isActive());

        debouncer.run([&] { ++runs; });
        debouncer.cancel();
        QVERIFY(!debouncer.isActive());
        // A cancelled debouncer can be started again. This run is then stopped by dispose(), so
        // the count stays at 1.
        debouncer.run([&] { ++runs; });
        debouncer.dispose();
        QVERIFY(!debouncer.isActive());
        clock.advance(1s);
        QCOMPARE(runs, 1);
    }

    void actionMayRunAgain()
    {
        ManualClock clock;
        Debouncer debouncer(300ms, &clock);
        QList<qint64> times;
        // The action captures itself by reference to start itself again, so it must outlive the
        // debouncer's pending run. The size check ends the chain after two.
        std::function<void()> action = [&] {
            times.append(clock.elapsedMs());
            // Not active while the action runs; a new run waits a full delay.
            QVERIFY(!debouncer.isActive());
            if (times.size() < 2)
                debouncer.run(action);
        };
        debouncer.run(action);
        clock.advance(2s);
        QCOMPARE(times, (QList<qint64>{300, 600}));
    }

    void destroyedWhilePendingOrRunning()
    {
        ManualClock clock;
        int runs = 0;
        {
            Debouncer debouncer(100ms, &clock);
            debouncer.run([&] { ++runs; });
        }
        // Destruction has to stop the pending timer, or it would fire into a dead object.
        QCOMPARE(clock.activeTimers(), 0);

        // The owner goes away from inside the action it debounced.
        auto owned = std::make_unique<Debouncer>(100ms, &clock);
        // The debouncer must not touch its own members once the action returns, because the action
        // has destroyed it.
        owned->run([&] {
            ++runs;
            owned.reset();
        });
        clock.advance(1s);
        QCOMPARE(runs, 1);
        QVERIFY(!owned);
    }

    // The real-time path that the program runs on, with a short delay.
    void systemTimer()
    {
        // No clock is passed, so real time applies and the test waits with QTRY_COMPARE.
        Debouncer debouncer(20ms);
        int fired = 0;
        debouncer.run([&] { fired = 1; });
        debouncer.run([&] { fired = 2; });
        QVERIFY(debouncer.isActive());
        QTRY_COMPARE(fired, 2);
        QVERIFY(!debouncer.isActive());
    }
};

#include "kelvaro_test.h"
#include "test_debouncer.moc"
KELVARO_TEST(TestDebouncer)
