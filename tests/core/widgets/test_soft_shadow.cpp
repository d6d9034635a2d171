// A soft shadow is drawn from a small picture of its corners and edges stretched over
// its box; what shows must be the shadow drawn whole, at any size and offset.
#include "kelvaro_test.h"

#include "core/widgets/painted_shapes.h"
#include "qml_harness.h"

#include <QPainter>

namespace {
// The largest difference of a colour channel between what the window shows at `at` and
// the shadow drawn whole over white; its place when it is over 2.
QString differenceFromWhole(QQuickWindow *window, QPoint at, QSize size, qreal radius, qreal blur, qreal dx, qreal dy,
                            const QColor &color)
{
    const QImage shown = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != window->size())
        return QStringLiteral("not one device pixel per point");
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.drawImage(0, 0, SoftShadow::picture(size, radius, blur, dx, dy, color));
    }
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = shown.pixel(at.x() + x, at.y() + y);
            const QRgb b = expected.pixel(x, y);
            const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            if (d > worst) {
                worst = d;
                worstAt = QPoint(x, y);
            }
        }
    }
    // Nothing outside the item.
    for (const QPoint &p : {at - QPoint(2, 2), at + QPoint(size.width() + 1, size.height() + 1)})
        if (shown.pixel(p) != qRgb(255, 255, 255))
            return QStringLiteral("drawn outside the item at %1,%2").arg(p.x()).arg(p.y());
    if (worst <= 2)
        return {};
    return QStringLiteral("off by %1 at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y());
}
} // namespace

class TestSoftShadow : public QObject {
    Q_OBJECT
private slots:
    void theStretchedShadowIsTheWholeOne_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<QColor>("color");
        // Both directions stretched.
        QTest::newRow("banner") << QSize(640, 260) << 24.0 << 22.0 << 0.0 << 10.0 << QColor(37, 99, 235, 72);
        // Too narrow to stretch across, stretched down.
        QTest::newRow("narrow") << QSize(70, 320) << 14.0 << 10.0 << 3.0 << 0.0 << QColor(0, 0, 0, 110);
        // Drawn whole both ways.
        QTest::newRow("small") << QSize(48, 44) << 8.0 << 8.0 << 0.0 << 2.0 << QColor(109, 40, 217, 90);
        // A radius beyond half the box makes a pill.
        QTest::newRow("pill") << QSize(320, 92) << 200.0 << 12.0 << 0.0 << 4.0 << QColor(0, 0, 0, 80);
        // Cast upwards from a square-cornered bar.
        QTest::newRow("bar") << QSize(560, 120) << 0.0 << 16.0 << 0.0 << -4.0 << QColor(0, 0, 0, 77);
    }
    void theStretchedShadowIsTheWholeOne()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(qreal, dx);
        QFETCH(qreal, dy);
        QFETCH(QColor, color);
        QmlHarness h;
        const QByteArray body = QStringLiteral(
                                    "Rectangle { anchors.fill: parent; color: \"white\" }\n"
                                    "SoftShadow { objectName: \"shadow\"; x: 30; y: 40; width: %1; height: %2; radius: %3; "
                                    "blur: %4; offsetX: %5; offsetY: %6; color: \"%7\" }")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(radius)
                                    .arg(blur)
                                    .arg(dx)
                                    .arg(dy)
                                    .arg(color.name(QColor::HexArgb))
                                    .toUtf8();
        QQuickWindow *window = h.load(body, QSize(720, 420));
        QVERIFY(window);
        h.settle(100);
        const QString difference = differenceFromWhole(window, QPoint(30, 40), size, radius, blur, dx, dy, color);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(h.warnings().isEmpty());
    }

    // Under an opaque box a hollow shadow looks the same as a whole one. It leaves out
    // the middle of what the box hides, and for a box wider than a card the inner parts
    // of its top and bottom as well (a card's shadow draws them, as fewer pieces).
    void aHollowShadowLeavesOutWhatItsBoxHides_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topAndBottomLeftOut");
        QTest::newRow("a card") << 340 << false;
        QTest::newRow("a wide box") << 740 << true;
    }
    void aHollowShadowLeavesOutWhatItsBoxHides()
    {
        QFETCH(int, width);
        QFETCH(bool, topAndBottomLeftOut);
        QmlHarness h;
        const QByteArray pair = "Item { width: %3; height: 200\n"
                                "  SoftShadow { anchors.fill: parent; radius: 24; blur: 20; offsetY: 10; "
                                "color: \"#70000000\"; hollow: %1 }\n"
                                "  Rectangle { visible: %2; anchors.fill: parent; anchors.margins: 20; radius: 24; "
                                "color: \"#2563EB\" } }";
        const QString w = QString::number(width);
        QQuickWindow *window = h.load("Rectangle { anchors.fill: parent; color: \"white\" }\n"
                                      "Column { x: 10; y: 10; spacing: 10\n"
                                      + QString::fromUtf8(pair).arg(QStringLiteral("false"), QStringLiteral("true"), w).toUtf8() + "\n"
                                      + QString::fromUtf8(pair).arg(QStringLiteral("true"), QStringLiteral("true"), w).toUtf8() + "\n"
                                      + QString::fromUtf8(pair).arg(QStringLiteral("true"), QStringLiteral("false"), w).toUtf8() + " }",
                                      QSize(width + 20, 640));
        QVERIFY(window);
        h.settle(100);
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.copy(10, 10, width, 200), shown.copy(10, 220, width, 200));
        // Without the box the middle shows what lies under the shadow, and so do the
        // sides just inside the box's edges; just outside them the shadow shows.
        const int middle = 10 + width / 2;
        QCOMPARE(QColor(shown.pixel(middle, 430 + 100)), QColor(Qt::white));
        QVERIFY(QColor(shown.pixel(middle, 430 + 185)) != QColor(Qt::white)); // below the box
        QCOMPARE(QColor(shown.pixel(10 + 24, 430 + 100)), QColor(Qt::white)); // the left side, inside
        QCOMPARE(QColor(shown.pixel(10 + width - 24, 430 + 100)), QColor(Qt::white)); // the right side, inside
        QVERIFY(QColor(shown.pixel(10 + 16, 430 + 100)) != QColor(Qt::white)); // the left side, outside
        QCOMPARE(QColor(shown.pixel(middle, 430 + 24)) == QColor(Qt::white), topAndBottomLeftOut); // the top, inside
        QCOMPARE(QColor(shown.pixel(middle, 430 + 176)) == QColor(Qt::white), topAndBottomLeftOut); // the bottom, inside
    }

    // A gradient across a rounded box, drawn from a band of its corners' height whose
    // middle line is stretched, shows as the whole box drawn at once.
    void aGradientAcrossIsTheWholeBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("radius");
        // Stretched down.
        QTest::newRow("banner") << QSize(600, 240) << 24.0;
        // Too short to stretch: drawn whole.
        QTest::newRow("short") << QSize(300, 40) << 24.0;
        // A radius beyond half the box makes a pill.
        QTest::newRow("pill") << QSize(280, 90) << 200.0;
        QTest::newRow("square corners") << QSize(200, 300) << 0.0;
    }
    void aGradientAcrossIsTheWholeBox()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, radius);
        const QColor left(0, 0, 0, 0), right(124, 45, 18, 217);
        QmlHarness h;
        QQuickWindow *window = h.load(QStringLiteral("Rectangle { anchors.fill: parent; color: \"white\" }\n"
                                                     "HorizontalGradientRect { x: 30; y: 40; width: %1; height: %2; "
                                                     "radius: %3; leftColor: \"%4\"; rightColor: \"%5\" }")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(radius)
                                          .arg(left.name(QColor::HexArgb), right.name(QColor::HexArgb))
                                          .toUtf8(),
                                      QSize(700, 400));
        QVERIFY(window);
        h.settle(100);
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.drawImage(0, 0, HorizontalGradientRect::picture(size, qMin(radius, size.height() / 2.0), 0, left, right));
        }
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = shown.pixel(30 + x, 40 + y);
                const QRgb b = expected.pixel(x, y);
                const int d = qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
                if (d > worst) {
                    worst = d;
                    worstAt = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1 at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
        // The right edge's colour, the corners outside the box.
        QVERIFY(qRed(shown.pixel(30 + size.width() - 3, 40 + size.height() / 2)) < 150);
        if (radius > 0)
            QCOMPARE(QColor(shown.pixel(30, 40)), QColor(Qt::white));
        QVERIFY(h.warnings().isEmpty());
    }

    // An item no larger than twice its blur (a box not laid out yet, a shadow squeezed
    // by its parent) holds no box: it casts nothing, and its corners stay in bounds.
    void anItemWithinItsBlurCastsNothing_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<qreal>("dy");
        QTest::newRow("smaller than twice the blur") << QSize(20, 20) << 12.0 << 18.0 << 6.0;
        QTest::newRow("narrower only") << QSize(30, 200) << 16.0 << 18.0 << 0.0;
        QTest::newRow("exactly twice the blur") << QSize(36, 36) << 8.0 << 18.0 << 4.0;
        QTest::newRow("one pixel") << QSize(1, 1) << 24.0 << 18.0 << 0.0;
    }
    void anItemWithinItsBlurCastsNothing()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, blur);
        QFETCH(qreal, dy);
        const QImage picture = SoftShadow::picture(size, radius, blur, 0, dy, QColor(0, 0, 0, 120));
        QCOMPARE(picture.size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QVERIFY2(qAlpha(picture.pixel(x, y)) == 0, qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));

        // On screen beside other shapes squeezed below their corners or their border.
        QmlHarness h;
        QQuickWindow *window = h.load(QStringLiteral("Rectangle { anchors.fill: parent; color: \"white\" }\n"
                                                     "SoftShadow { x: 10; y: 10; width: %1; height: %2; radius: %3; "
                                                     "blur: %4; offsetY: %5; color: \"#78000000\" }\n"
                                                     "HorizontalGradientRect { x: 300; y: 10; width: 3; height: 2; "
                                                     "radius: 20; leftColor: \"red\"; rightColor: \"blue\" }\n"
                                                     "PaintedRect { x: 300; y: 100; width: 6; height: 4; radius: 12; "
                                                     "color: \"red\"; borderColor: \"black\"; borderWidth: 10 }")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(radius)
                                          .arg(blur)
                                          .arg(dy)
                                          .toUtf8(),
                                      QSize(400, 260));
        QVERIFY(window);
        h.settle(100);
        const QImage shown = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                QVERIFY2(shown.pixel(10 + x, 10 + y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("shown at %1,%2").arg(x).arg(y)));
        QVERIFY(h.warnings().isEmpty());
    }

    // A shadow on screen follows its box and its colour as they change, in its place.
    void aChangedBoxOrColourIsDrawnAgainInPlace()
    {
        QmlHarness h;
        QQuickWindow *window = h.load("Rectangle { anchors.fill: parent; color: \"white\" }\n"
                                      "Item { x: 150; y: 60; width: 400; height: 330\n"
                                      "  SoftShadow { objectName: \"shadow\"; x: 20; y: 20; width: 300; height: 120; "
                                      "radius: 16; blur: 12; color: \"#60000000\" } }",
                                      QSize(600, 420));
        QVERIFY(window);
        h.settle(100);
        QString difference = differenceFromWhole(window, QPoint(170, 80), QSize(300, 120), 16, 12, 0, 0, QColor(0, 0, 0, 0x60));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QQuickItem *shadow = h.item(QStringLiteral("shadow"));
        shadow->setProperty("color", QColor(255, 0, 0, 96));
        shadow->setHeight(300);
        shadow->setProperty("offsetY", 6);
        h.settle(100);
        difference = differenceFromWhole(window, QPoint(170, 80), QSize(300, 300), 16, 12, 0, 6, QColor(255, 0, 0, 96));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        shadow->setProperty("color", QColor(Qt::transparent));
        h.settle(100);
        QCOMPARE(QColor(window->grabWindow().pixel(320, 230)), QColor(Qt::white));
    }
};

KELVARO_TEST(TestSoftShadow)
#include "test_soft_shadow.moc"
