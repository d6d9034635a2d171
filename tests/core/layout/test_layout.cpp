// The centred content column, the wide-window test and responsive grids.
#include "kelvaro_test.h"

#include "core/layout/responsive.h"
#include "core/layout/responsive_grid_delegate.h"

// Each slot that needs a table has a twin ending in _data, which Qt Test runs first; the slot then
// runs once per row and reads its values with QFETCH. Column names and types must match on both
// sides, or the fetch stops the test.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void centredColumn_data()
    {
        QTest::addColumn<qreal>("window");
        QTest::addColumn<qreal>("base");
        QTest::addColumn<qreal>("side");
        // Each side is the larger of the base and half of what the window leaves beside a 760
        // column: (1000 - 760) / 2 = 120, while for 700 that half is negative and the base 20
        // stays. At 800 both come to 20.
        QTest::newRow("wide window") << 1000.0 << 20.0 << 120.0;
        QTest::newRow("narrow window") << 700.0 << 20.0 << 20.0;
        QTest::newRow("exactly the column") << 800.0 << 20.0 << 20.0;
        QTest::newRow("no base") << 1280.0 << 0.0 << 260.0;
    }
    void centredColumn()
    {
        QFETCH(qreal, window);
        QFETCH(qreal, base);
        QFETCH(qreal, side);
        // The top and bottom insets differ, so a swap of the two, or the side inset spilling into
        // them, would show.
        const QMarginsF insets = Responsive::centered(window, QMarginsF(base, 7, base, 9));
        QCOMPARE(insets.left(), side);
        QCOMPARE(insets.right(), side);
        QCOMPARE(insets.top(), 7.0);
        QCOMPARE(insets.bottom(), 9.0);
        QVERIFY(window - insets.left() - insets.right() <= 760 || side == base);
    }

    void wideWindowStartsAt840()
    {
        QVERIFY(!Responsive::isWide(839));
        QVERIFY(Responsive::isWide(840));
    }

    void gridColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("item");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<int>("columns");
        QTest::newRow("product grid 1000") << 1000.0 << 220.0 << 2 << 14.0 << 5;
        QTest::newRow("product grid 300") << 300.0 << 220.0 << 2 << 14.0 << 2;
        // The count is ceil((width + spacing) / (item + spacing)), never below the minimum. Here
        // 468 / 234 is exactly 2; one pixel more gives 469 / 234, which rounds up to 3.
        QTest::newRow("exact fit") << 454.0 << 220.0 << 1 << 14.0 << 2;
        QTest::newRow("one pixel over") << 455.0 << 220.0 << 1 << 14.0 << 3;
        QTest::newRow("tiles") << 760.0 << 140.0 << 3 << 8.0 << 6;
        QTest::newRow("no width yet") << 0.0 << 220.0 << 2 << 14.0 << 2;
    }
    void gridColumns()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, item);
        QFETCH(int, minimum);
        QFETCH(qreal, spacing);
        QFETCH(int, columns);
        ResponsiveGridDelegate grid;
        grid.setItemWidth(item);
        grid.setMinColumns(minimum);
        grid.setCrossSpacing(spacing);
        grid.setAvailableWidth(width);
        QCOMPARE(grid.columns(), columns);
        // Items are never wider than the item width (the minimum only narrows them).
        if (width > 0)
            QVERIFY(grid.tileWidth() <= item + 0.001);
        // Tiles and gaps together fill the width. At width 0 with two columns the one gap of 14 is
        // all that remains, so the tile width must be 0 and not negative.
        QCOMPARE(grid.columns() * grid.tileWidth() + (grid.columns() - 1) * spacing, qMax(width, (columns - 1) * spacing));
    }

    void gridHeightFollowsAspectRatioAndRows()
    {
        ResponsiveGridDelegate grid;
        grid.setItemWidth(220);
        grid.setMinColumns(2);
        grid.setMainSpacing(10);
        grid.setCrossSpacing(14);
        // The ratio is width over height, so 0.5 makes a tile twice as tall as it is wide.
        grid.setAspectRatio(0.5);
        grid.setAvailableWidth(468); // ceil(482 / 234) = 3 columns
        QCOMPARE(grid.columns(), 3);
        QCOMPARE(grid.tileWidth(), (468.0 - 28) / 3);
        QCOMPARE(grid.tileHeight(), grid.tileWidth() * 2);
        // Four items in three columns need two rows, with one gap of 10 between them.
        QCOMPARE(grid.contentHeight(4), 2 * grid.tileHeight() + 10);
        // No items means no rows, and no gap may be subtracted for them.
        QCOMPARE(grid.contentHeight(0), 0.0);
    }
};

KELVARO_TEST(TestLayout)
#include "test_layout.moc"
