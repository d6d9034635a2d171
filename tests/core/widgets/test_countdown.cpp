// Countdowns tick once a second on the server-corrected clock (virtual time here) and
// report the end once per deadline.
#include "kelvaro_test.h"

#include "core/async/clock.h"
#include "core/utils/server_clock.h"
#include "core/widgets/countdown_timer.h"
#include "qml_harness.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

class TestCountdown : public QObject {
    Q_OBJECT
private slots:
    void ticksEverySecondFromTheStartAndEndsOnce()
    {
        ManualClock clock;
        ServerClock server(&clock);
        CountdownTimer timer(&server, &clock);
        QSignalSpy ended(&timer, &CountdownTimer::finished);
        QList<qint64> seen;
        connect(&timer, &CountdownTimer::ticked, this, [&] { seen.append(timer.remaining()); });
        timer.setDeadline(clock.nowUtc().addMSecs(3500));
        for (int i = 0; i < 6; ++i)
            clock.advance(1s);
        QCOMPARE(seen, (QList<qint64>{3500, 2500, 1500, 500, 0}));
        QVERIFY(timer.done());
        QVERIFY(!timer.running());
        QCOMPARE(ended.size(), 0); // reported after the current frame
        QTRY_COMPARE(ended.size(), 1);
        QTest::qWait(20);
        QCOMPARE(ended.size(), 1);
    }

    void aPassedDeadlineEndsAtOnceWithoutTicking()
    {
        ManualClock clock;
        ServerClock server(&clock);
        CountdownTimer timer(&server, &clock);
        QSignalSpy ended(&timer, &CountdownTimer::finished);
        timer.setDeadline(clock.nowUtc().addSecs(-30));
        QCOMPARE(timer.remaining(), 0);
        QVERIFY(timer.done());
        QVERIFY(!timer.running());
        QTRY_COMPARE(ended.size(), 1);
        // The same deadline again restarts nothing and reports nothing.
        for (int i = 0; i < 5; ++i)
            timer.setDeadline(timer.deadline());
        QTest::qWait(20);
        QCOMPARE(ended.size(), 1);
    }

    void aLaterDeadlineCountsAgain()
    {
        ManualClock clock;
        ServerClock server(&clock);
        CountdownTimer timer(&server, &clock);
        QSignalSpy ended(&timer, &CountdownTimer::finished);
        timer.setDeadline(clock.nowUtc().addSecs(1));
        clock.advance(1s);
        QTRY_COMPARE(ended.size(), 1);
        timer.setDeadline(clock.nowUtc().addSecs(2));
        QVERIFY(timer.running());
        QCOMPARE(timer.remaining(), 2000);
        clock.advance(2s);
        QTRY_COMPARE(ended.size(), 2);
    }

    void aServerClockAheadEndsEarlier()
    {
        ManualClock clock;
        ServerClock server(&clock);
        server.sync(clock.nowUtc().addSecs(120).toString(Qt::ISODate));
        CountdownTimer timer(&server, &clock);
        QSignalSpy ended(&timer, &CountdownTimer::finished);
        // Three minutes ahead on the device clock is one minute on the server's.
        timer.setDeadline(clock.nowUtc().addSecs(180));
        QCOMPARE(timer.remaining(), 60000);
        clock.advance(60s);
        QVERIFY(timer.done());
        QTRY_COMPARE(ended.size(), 1);
    }

    void displaysShowTheFormattedTime()
    {
        QmlHarness harness;
        const QDateTime now = harness.clock().nowUtc();
        QVERIFY(harness.load("property date soon\nproperty date far\nproperty int ends: 0\n"
                             "Column {\n"
                             "  CountdownText { objectName: \"short\"; deadline: root.soon; onFinished: root.ends++ }\n"
                             "  CountdownText { objectName: \"hours\"; deadline: root.soon; alwaysHours: true }\n"
                             "  CountdownBoxes { objectName: \"boxes\"; deadline: root.far }\n"
                             "}"));
        harness.root()->setProperty("soon", now.addSecs(65));
        harness.root()->setProperty("far", now.addSecs(100 * 3600 + 5 * 60));
        harness.settle();
        QCOMPARE(harness.item(QStringLiteral("short"))->property("text").toString(), QStringLiteral("۰۱:۰۵"));
        QCOMPARE(harness.item(QStringLiteral("hours"))->property("text").toString(), QStringLiteral("۰۰:۰۱:۰۵"));
        QCOMPARE(harness.item(QStringLiteral("countdownBoxText0"))->property("text").toString(), QStringLiteral("۱۰۰"));
        QCOMPARE(harness.item(QStringLiteral("countdownBoxText1"))->property("text").toString(), QStringLiteral("۰۵"));
        QCOMPARE(harness.item(QStringLiteral("countdownBoxText2"))->property("text").toString(), QStringLiteral("۰۰"));
        // They tick on the scope's clock.
        harness.clock().advance(5s);
        QCOMPARE(harness.item(QStringLiteral("short"))->property("text").toString(), QStringLiteral("۰۱:۰۰"));
        harness.clock().advance(60s);
        QCOMPARE(harness.item(QStringLiteral("short"))->property("text").toString(), QStringLiteral("۰۰:۰۰"));
        QTRY_COMPARE(harness.root()->property("ends").toInt(), 1);
        QVERIFY(harness.warnings().isEmpty());
    }

    // Boxes scrolled out of their view leave their digits alone (nothing to draw each
    // second) and show the right time again as soon as they are scrolled back.
    void boxesOutOfViewDrawNothing()
    {
        QmlHarness harness;
        const QDateTime now = harness.clock().nowUtc();
        QVERIFY(harness.load("property date far\n"
                             "Flickable {\n"
                             "  objectName: \"view\"; width: 400; height: 300; contentHeight: 1400\n"
                             "  Column { Item { width: 10; height: 1000 }\n"
                             "    CountdownBoxes { objectName: \"boxes\"; deadline: root.far } }\n"
                             "}",
                             QSize(400, 300)));
        harness.root()->setProperty("far", now.addSecs(2 * 3600 + 30));
        harness.settle();
        // The boxes are made again when the digits change: look them up each time.
        const auto shown = [&] {
            QStringList parts;
            for (int i = 0; i < 3; ++i)
                parts << harness.item(QStringLiteral("countdownBoxText%1").arg(i))->property("text").toString();
            return parts.join(QLatin1Char(':'));
        };
        QQuickItem *view = harness.item(QStringLiteral("view"));
        QVERIFY(view);
        const QString before = shown();
        harness.clock().advance(5s);
        QCOMPARE(shown(), before);
        view->setProperty("contentY", 900);
        QCOMPARE(shown(), QStringLiteral("۰۲:۰۰:۲۵"));
        harness.clock().advance(1s);
        QCOMPARE(shown(), QStringLiteral("۰۲:۰۰:۲۴"));
        // Scrolled away again, they stop changing.
        view->setProperty("contentY", 0);
        harness.clock().advance(3s);
        QCOMPARE(shown(), QStringLiteral("۰۲:۰۰:۲۴"));
        QVERIFY(harness.warnings().isEmpty());
    }
};

KELVARO_TEST(TestCountdown)
#include "test_countdown.moc"
