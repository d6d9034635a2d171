#pragma once
#include <QMarginsF>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The layout rules that keep content readable in a wide window: a centred column at
// most 760 wide, the wide-window test and the column count of responsive grids.
class Responsive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal maxContentWidth READ maxContentWidth CONSTANT)
    Q_PROPERTY(qreal wideWidth READ wideWidth CONSTANT)
public:
    using QObject::QObject;

    static constexpr qreal contentColumn = 760;
    static constexpr qreal wideBreakpoint = 840;

    // The base insets with extra space added left and right so that the content
    // between them is at most 760 wide and centred.
    static QMarginsF centered(qreal windowWidth, const QMarginsF &base = {});
    static bool isWide(qreal windowWidth) { return windowWidth >= wideBreakpoint; }
    // max(minColumns, ceil((width + spacing) / (itemWidth + spacing))).
    static int gridColumns(qreal availableWidth, qreal itemWidth, int minColumns, qreal crossSpacing);

    // QML: the left (or right) inset of a centred column for a symmetric base inset.
    Q_INVOKABLE qreal centeredInset(qreal windowWidth, qreal baseInset = 0) const;
    Q_INVOKABLE bool wide(qreal windowWidth) const { return isWide(windowWidth); }
    Q_INVOKABLE int columns(qreal availableWidth, qreal itemWidth, int minColumns, qreal crossSpacing) const
    {
        return gridColumns(availableWidth, itemWidth, minColumns, crossSpacing);
    }

    qreal maxContentWidth() const { return contentColumn; }
    qreal wideWidth() const { return wideBreakpoint; }
};
