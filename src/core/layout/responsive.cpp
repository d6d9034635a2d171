/*
 * Computes, without keeping state, the side margins that centre a 760-wide column and the column
 * count of a grid.
 */
#include "responsive.h"

#include <QtMath>

QMarginsF Responsive::centered(qreal windowWidth, const QMarginsF &base)
{
    // A window 1000 wide with insets of 20 gains (1000 - 40 - 760) / 2 = 100 per side.
    const qreal extra = qMax<qreal>(0, (windowWidth - base.left() - base.right() - contentColumn) / 2);
    return QMarginsF(base.left() + extra, base.top(), base.right() + extra, base.bottom());
}

int Responsive::gridColumns(qreal availableWidth, qreal itemWidth, int minColumns, qreal crossSpacing)
{
    const qreal step = itemWidth + crossSpacing;
    int columns = minColumns;
    if (step > 0 && availableWidth > 0)
        columns = qMax(minColumns, int(qCeil((availableWidth + crossSpacing) / step)));
    return qMax(1, columns);
}

qreal Responsive::centeredInset(qreal windowWidth, qreal baseInset) const
{
    return centered(windowWidth, QMarginsF(baseInset, 0, baseInset, 0)).left();
}
