/*
 * Checks how ServerClock turns a server's time text into an offset from the device's clock, and
 * how now() and remaining() follow from that offset. A ManualClock plays the device, so time moves
 * only through advance() and the expected figures are exact. The clock tests build their own pair
 * of clocks from the shared m_start, so no offset carries over. The last tests cover the clock a
 * Scope hands out and the countdown text in Persian digits, which needs no clock.
 */
#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/server_clock.h"

#include <QtTest>

using std::chrono::milliseconds;
using std::chrono::seconds;

class TestServerClock : public QObject {
    Q_OBJECT
private:
    // The time texts given to sync() are written against 10:00 UTC on this day, so changing it
    // shifts the offsets they lead to.
    const QDateTime m_start = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);

private slots:
    void serverAhead()
    {
        ManualClock device(m_start);
        ServerClock clock(&device);
        QCOMPARE(clock.now(), m_start); // the device's clock until the first answer

        clock.sync(QStringLiteral("2024-05-01T10:02:00Z"));
        QCOMPARE(clock.offset(), milliseconds(seconds(120)));
        QCOMPARE(clock.now(), m_start.addSecs(120));
        // The server's clock reads 10:02, so 10:01 has already passed and counts as zero, not as
        // minus 60 s.
        QCOMPARE(clock.remaining(m_start.addSecs(60)), milliseconds(0));
        QCOMPARE(clock.remaining(m_start.addSecs(300)), milliseconds(seconds(180)));

        // The offset stays while time passes.
        device.advance(seconds(10));
        QCOMPARE(clock.now(), m_start.addSecs(130));
        QCOMPARE(clock.remaining(m_start.addSecs(300)), milliseconds(seconds(170)));
    }

    void syncReadsAnyZoneAndFractions_data()
    {
        QTest::addColumn<QString>("serverTime");
        QTest::addColumn<qint64>("offsetMs");
        QTest::newRow("utc") << QStringLiteral("2024-05-01T09:59:30Z") << qint64(-30000);
        // 13:31 less 3:30 is 10:01 UTC, one minute ahead of the device.
        QTest::newRow("Tehran offset") << QStringLiteral("2024-05-01T13:31:00+03:30") << qint64(60000);
        // What lies below a millisecond is dropped: 1.250999 s gives 1250 ms, where rounding would
        // give 1251.
        QTest::newRow("microseconds") << QStringLiteral("2024-05-01T10:00:01.250999Z") << qint64(1250);
    }
    void syncReadsAnyZoneAndFractions()
    {
        QFETCH(QString, serverTime);
        QFETCH(qint64, offsetMs);
        ManualClock device(m_start);
        ServerClock clock(&device);
        clock.sync(serverTime);
        QCOMPARE(clock.offset().count(), offsetMs);
    }

    void unreadableSyncKeepsOffset_data()
    {
        QTest::addColumn<QString>("serverTime");
        QTest::newRow("absent") << QString();
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("blank") << QStringLiteral("  ");
        QTest::newRow("garbage") << QStringLiteral("yesterday");
        QTest::newRow("impossible month") << QStringLiteral("2024-13-01T10:00:00Z");
    }
    void unreadableSyncKeepsOffset()
    {
        QFETCH(QString, serverTime);
        ManualClock device(m_start);
        ServerClock clock(&device);
        // A readable answer comes first so that there is an offset to lose: from zero, a reset
        // would look the same as a kept offset.
        clock.sync(QStringLiteral("2024-05-01T10:05:00Z"));
        clock.sync(serverTime);
        QCOMPARE(clock.offset(), milliseconds(seconds(300)));
    }

    void eachSyncReplacesTheOffset()
    {
        ManualClock device(m_start);
        ServerClock clock(&device);
        clock.sync(QStringLiteral("2024-05-01T10:02:00Z"));
        device.advance(seconds(1));
        // Measured at the moment of the call, not averaged with the earlier one.
        clock.sync(QStringLiteral("2024-05-01T10:00:01Z"));
        QCOMPARE(clock.offset(), milliseconds(0));
    }

    void remainingComparesAsUtc()
    {
        ManualClock device(m_start);
        ServerClock clock(&device);
        // 12600 s is 3:30, so this is 10:01 UTC. Nothing has been synced, so the clock reads the
        // device's 10:00 and 60 s remain.
        const QDateTime inTehran = QDateTime(QDate(2024, 5, 1), QTime(13, 31), Qt::OffsetFromUTC, 12600);
        QCOMPARE(clock.remaining(inTehran), milliseconds(seconds(60)));
        QCOMPARE(clock.remaining(m_start.addDays(-3)), milliseconds(0));
        QCOMPARE(clock.remaining(QDateTime()), milliseconds(0));
    }

    void providerUsesTheScopeClock()
    {
        Scope scope;
        auto *device = new ManualClock(m_start);
        scope.supply(QStringLiteral("clock"), device);
        ServerClock *clock = serverClockProvider(scope);
        // A second call gives the same object, so an offset synced by one caller holds for the
        // others in this scope.
        QCOMPARE(serverClockProvider(scope), clock);
        QCOMPARE(clock->now(), m_start);
        device->advance(seconds(5));
        QCOMPARE(clock->now(), m_start.addSecs(5));
    }

    void countdownFormat_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<bool>("alwaysHours");
        QTest::addColumn<QString>("expected");
        QTest::newRow("65 s") << qint64(65000) << false << QStringLiteral("۰۱:۰۵");
        QTest::newRow("65 s always hours") << qint64(65000) << true << QStringLiteral("۰۰:۰۱:۰۵");
        QTest::newRow("hours shown when there are some") << qint64((3 * 3600 + 4 * 60 + 5) * 1000) << false
                                                         << QStringLiteral("۰۳:۰۴:۰۵");
        QTest::newRow("zero") << qint64(0) << false << QStringLiteral("۰۰:۰۰");
        // Rounding would show 01:00 a millisecond early.
        QTest::newRow("whole seconds truncated") << qint64(59999) << false << QStringLiteral("۰۰:۵۹");
        // The hours may grow past two digits. The product is worked out in int before the cast:
        // 360,300,000 fits, but 600 hours would overflow.
        QTest::newRow("100 hours uncut") << qint64((100 * 3600 + 5 * 60) * 1000) << true << QStringLiteral("۱۰۰:۰۵:۰۰");
        QTest::newRow("negative counts as zero") << qint64(-5000) << false << QStringLiteral("۰۰:۰۰");
    }
    void countdownFormat()
    {
        QFETCH(qint64, ms);
        QFETCH(bool, alwaysHours);
        QFETCH(QString, expected);
        QCOMPARE(Countdown::format(milliseconds(ms), alwaysHours), expected);
    }
};

#include "kelvaro_test.h"
#include "test_server_clock.moc"
KELVARO_TEST(TestServerClock)
