/*
 * Builds chart pens and brushes and sets them by property name, so the chart's own classes are not
 * needed here. A null target is left alone.
 */
#include "features/seller/dashboard/sales_chart_style.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPen>
#include <QVariant>

void SalesChartStyle::dashGrid(QObject *axis, const QColor &color) const
{
    if (!axis)
        return;
    QPen pen(color);
    pen.setWidthF(1);
    pen.setDashPattern({4, 4});
    pen.setCosmetic(true);
    axis->setProperty("gridLinePen", QVariant::fromValue(pen));
}

void SalesChartStyle::fadeArea(QObject *series, const QColor &color, qreal topAlpha, qreal bottomAlpha) const
{
    if (!series)
        return;
    QLinearGradient gradient(0, 0, 0, 1);
    // In this mode (0, 0) to (0, 1) spans the filled shape from top to bottom, whatever its size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    QColor top = color;
    top.setAlphaF(topAlpha);
    QColor bottom = color;
    bottom.setAlphaF(bottomAlpha);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    series->setProperty("brush", QVariant::fromValue(QBrush(gradient)));
}
