// The 24-hour time sheet: it opens on the hour and minute asked for (brought into
// range), the arrows, Page keys and the mouse wheel turn one wheel at a time and go
// round past the ends, "تأیید" and Enter give {hour, minute}; "انصراف", Esc and a
// click outside give no time; Tab goes hour, minute, "انصراف", "تأیید".
#include "kelvaro_test.h"

#include "features/seller/widgets/time_of_day.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A page that asks once and keeps the answer as "h:m" ("<none>" for no time).
QByteArray timeHost(int hour, int minute)
{
    // The numbers go into the QML call unchanged, so values such as 31 and -4 reach pick() as
    // given. The script sets answer before answered, so a test that waits for answered can read a
    // finished answer. Nothing is padded: five past eight would read "8:5".
    return QByteArray("Item { id: timeHost; objectName: \"timeHost\"; anchors.fill: parent; property string answer; property bool answered: false\n"
                      "  function ask() { TimeOfDay.pick(timeHost, ")
         + QByteArray::number(hour) + ", " + QByteArray::number(minute)
         + ").then(v => { answer = v === undefined ? \"<none>\" : v.hour + \":\" + v.minute; answered = true }) } }";
}

QObject *timeHostOf(SampleScreen &f)
{
    return f.customer->find(QStringLiteral("timeHost"));
}

// Loads the host page, calls its ask() and waits until the confirm button is shown and the window
// is at rest. The page must be loaded first because ask() lives on its root item. A failed load or
// wait gives false, so callers wrap the call in QVERIFY.
bool openTimeSheet(SampleScreen &f, int hour, int minute, QSize size = QSize(1280, 800))
{
    if (!f.show(timeHost(hour, minute), size))
        return false;
    QMetaObject::invokeMethod(timeHostOf(f), "ask");
    return f.waitShown(QStringLiteral("timeOfDayConfirm")) && CustomerTestScope::waitForRest(f.customer->window());
}

// Turns one wheel with the mouse, one event per notch. Positive notches go to later values and
// negative ones to earlier: 2 takes hour 8 to 10, -1 takes minute 15 to 14.
void wheelOver(SampleScreen &f, const QString &name, int notches)
{
    QQuickItem *target = f.item(name);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    for (int i = 0; i < std::abs(notches); ++i) {
        // Qt counts 120 units of angle as one ordinary notch, and a negative vertical angle
        // scrolls down, hence the sign opposite to notches.
        QWheelEvent event(centre, f.customer->window()->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the window, not the item, so Qt Quick picks the receiver from the
        // position, as it does for real input.
        QCoreApplication::sendEvent(f.customer->window(), &event);
    }
    CustomerTestScope::settle(50);
}
} // namespace

// theFaces reads a bare TimeOfDay without a window; the other tests drive the sheet on screen.
// Each data row builds its own SampleScreen, so no wheel position or answer carries over.
class TestTimeOfDay : public QObject {
    Q_OBJECT
private slots:
    void theFaces()
    {
        TimeOfDay sheet;
        QCOMPARE(sheet.hours().size(), 24);
        QCOMPARE(sheet.hours().first().toString(), QStringLiteral("۰۰"));
        QCOMPARE(sheet.hours().last().toString(), QStringLiteral("۲۳"));
        QCOMPARE(sheet.minutes().size(), 60);
        QCOMPARE(sheet.minutes().at(5).toString(), QStringLiteral("۰۵"));
        // U+2066 and U+2069 isolate the time as left-to-right text, which keeps the hour before
        // the minute inside a Persian sentence.
        QCOMPARE(TimeOfDay::format(8, 5), QStringLiteral("\u2066۰۸:۰۵\u2069"));
        QCOMPARE(TimeOfDay::format(23, 59), QStringLiteral("\u2066۲۳:۵۹\u2069"));
    }

    void theAnswer_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirmed untouched") << 8 << 15 << "confirm" << "8:15";
        QTest::newRow("end of day") << 23 << 59 << "confirm" << "23:59";
        // Each part is limited by itself: 31 becomes 23 and -4 becomes 0.
        QTest::newRow("out of range is brought in") << 31 << -4 << "confirm" << "23:0";
        QTest::newRow("arrows, Enter") << 8 << 15 << "arrows" << "9:13";
        // Down takes hour 23 to 0 and Up takes minute 0 to 59. The hour stays 0, so a minute wheel
        // going round carries nothing into the hour.
        QTest::newRow("round past the ends") << 23 << 0 << "wrap" << "0:59";
        // One PageUp goes back five hours, from 8 to 3.
        QTest::newRow("Page keys") << 8 << 15 << "pages" << "3:15";
        QTest::newRow("mouse wheel") << 8 << 15 << "wheel" << "10:14";
        QTest::newRow("cancelled") << 8 << 15 << "cancel" << "<none>";
        QTest::newRow("Esc after a turn") << 8 << 15 << "escape" << "<none>";
        QTest::newRow("a click outside") << 8 << 15 << "outside" << "<none>";
    }
    void theAnswer()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        SampleScreen f;
        QVERIFY(openTimeSheet(f, hour, minute, QSize(1000, 700)));
        QQuickWindow *window = f.customer->window();
        // The key branches below rely on this: their first key goes to the hour wheel, and one Tab
        // reaches the minute.
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("timeOfDayHour"));
        if (how == u"confirm") {
            QVERIFY(f.click(QStringLiteral("timeOfDayConfirm")));
        } else if (how == u"arrows") {
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Tab);
            QTest::keyClick(window, Qt::Key_Up);
            QTest::keyClick(window, Qt::Key_Up);
            QTest::keyClick(window, Qt::Key_Return);
        } else if (how == u"wrap") {
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Tab);
            QTest::keyClick(window, Qt::Key_Up);
            // Key_Enter is the keypad key; the other branches press Key_Return, so both are
            // covered.
            QTest::keyClick(window, Qt::Key_Enter);
        } else if (how == u"pages") {
            QTest::keyClick(window, Qt::Key_PageUp);
            QTest::keyClick(window, Qt::Key_Return);
        } else if (how == u"wheel") {
            wheelOver(f, QStringLiteral("timeOfDayHour"), 2);
            wheelOver(f, QStringLiteral("timeOfDayMinute"), -1);
            QVERIFY(f.click(QStringLiteral("timeOfDayConfirm")));
        } else if (how == u"cancel") {
            // The hour is turned first, so the row also shows that a changed wheel gives no time
            // after a cancel.
            QTest::keyClick(window, Qt::Key_Down);
            QVERIFY(f.click(QStringLiteral("timeOfDayCancel")));
        } else if (how == u"escape") {
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        }
        // A promise's then() runs later than the click or key, so the flag is awaited before the
        // answer is read.
        QVERIFY(CustomerTestScope::waitUntil([&] { return timeHostOf(f)->property("answered").toBool(); }));
        QCOMPARE(timeHostOf(f)->property("answer").toString(), answer);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("timeOfDay")); }));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // The hour stands left of the minute in the right-to-left window, the sheet carries
    // its title, Tab walks the wheels and then the buttons, each with its ring.
    void layoutAndTabOrder()
    {
        SampleScreen f;
        QVERIFY(openTimeSheet(f, 8, 15));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), TimeOfDayTexts::title());
        // Scene coordinates give both wheels one common origin, whatever their parents or the
        // mirrored layout.
        QVERIFY(f.item(QStringLiteral("timeOfDayHour"))->mapToScene(QPointF()).x()
                < f.item(QStringLiteral("timeOfDayMinute"))->mapToScene(QPointF()).x());
        if (Screenshots::wanted())
            f.pictures(QStringLiteral("seller-time-of-day"));
        // Focus starts on the hour, so the first stop is the minute and the fourth is the hour
        // again, which shows that Tab goes round within the sheet.
        const auto walk = f.tabWalk(4);
        QCOMPARE(walk.trail(), QStringLiteral("timeOfDayMinute,timeOfDayCancel,timeOfDayConfirm,timeOfDayHour"));
        for (const QString &stop : walk.stops) {
            QQuickItem *ring = nullptr;
            for (QObject *o : walk.first.value(stop)->findChildren<QObject *>(QStringLiteral("focusRing")))
                ring = qobject_cast<QQuickItem *>(o);
            QVERIFY2(ring, qPrintable(stop));
        }
    }
};

KELVARO_TEST(TestTimeOfDay)
#include "test_time_of_day.moc"
