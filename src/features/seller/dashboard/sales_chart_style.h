#pragma once
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the chart view's QML cannot say by itself: a dashed grid pen for an axis and a
// vertical gradient brush for an area series (both are pen and brush properties of
// the chart objects, which QML cannot construct).
class SalesChartStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Grid lines 1 thick, dashed 4 on and 4 off, in the colour.
    Q_INVOKABLE void dashGrid(QObject *axis, const QColor &color) const;
    // The colour from `topAlpha` at the top of the area to `bottomAlpha` at the bottom.
    Q_INVOKABLE void fadeArea(QObject *series, const QColor &color, qreal topAlpha, qreal bottomAlpha) const;
};
