/*
 * Derives the grid's columns and tile sizes from the inputs at each read; nothing is cached.
 */
#include "responsive_grid_delegate.h"

#include "responsive.h"

#include <QtMath>

void ResponsiveGridDelegate::setMinColumns(int v)
{
    if (m_minColumns == v)
        return;
    m_minColumns = v;
    emit changed();
}

int ResponsiveGridDelegate::columns() const
{
    return Responsive::gridColumns(m_available, m_itemWidth, m_minColumns, m_crossSpacing);
}

qreal ResponsiveGridDelegate::tileWidth() const
{
    const int n = columns();
    // Width 500, items of 220 and spacing 14 give 3 columns of (500 - 28) / 3 = 157.3.
    return qMax<qreal>(0, (m_available - (n - 1) * m_crossSpacing) / n);
}

qreal ResponsiveGridDelegate::tileHeight() const
{
    return m_aspect > 0 ? tileWidth() / m_aspect : tileWidth();
}

qreal ResponsiveGridDelegate::contentHeight(int count) const
{
    if (count <= 0)
        return 0;
    // Rounds up: 7 items in 3 columns take 3 rows.
    const int rows = (count + columns() - 1) / columns();
    return rows * tileHeight() + (rows - 1) * m_mainSpacing;
}
