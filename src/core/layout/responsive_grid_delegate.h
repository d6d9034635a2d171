#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The layout rule of a grid whose column count follows its width: as many equal
// columns as fit items of at most itemWidth, never fewer than minColumns. Set the
// five inputs and the available width; read the columns and the cell sizes. Used by
// ResponsiveGrid and by GridViews (cellWidth/cellHeight include the spacing).
class ResponsiveGridDelegate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed)
    Q_PROPERTY(qreal itemWidth READ itemWidth WRITE setItemWidth NOTIFY changed)
    Q_PROPERTY(int minColumns READ minColumns WRITE setMinColumns NOTIFY changed)
    Q_PROPERTY(qreal mainSpacing READ mainSpacing WRITE setMainSpacing NOTIFY changed)
    Q_PROPERTY(qreal crossSpacing READ crossSpacing WRITE setCrossSpacing NOTIFY changed)
    Q_PROPERTY(qreal aspectRatio READ aspectRatio WRITE setAspectRatio NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(qreal tileWidth READ tileWidth NOTIFY changed)
    Q_PROPERTY(qreal tileHeight READ tileHeight NOTIFY changed)
    Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY changed)
    Q_PROPERTY(qreal cellHeight READ cellHeight NOTIFY changed)
public:
    using QObject::QObject;

    qreal availableWidth() const { return m_available; }
    qreal itemWidth() const { return m_itemWidth; }
    int minColumns() const { return m_minColumns; }
    qreal mainSpacing() const { return m_mainSpacing; }
    qreal crossSpacing() const { return m_crossSpacing; }
    qreal aspectRatio() const { return m_aspect; }
    void setAvailableWidth(qreal v) { assign(m_available, v); }
    void setItemWidth(qreal v) { assign(m_itemWidth, v); }
    void setMinColumns(int v);
    void setMainSpacing(qreal v) { assign(m_mainSpacing, v); }
    void setCrossSpacing(qreal v) { assign(m_crossSpacing, v); }
    void setAspectRatio(qreal v) { assign(m_aspect, v); }

    int columns() const;
    // The width and height of one item.
    qreal tileWidth() const;
    qreal tileHeight() const;
    // One item plus the spacing after it (for GridView cells).
    qreal cellWidth() const { return tileWidth() + m_crossSpacing; }
    qreal cellHeight() const { return tileHeight() + m_mainSpacing; }
    // The height of n items laid out in the grid.
    Q_INVOKABLE qreal contentHeight(int count) const;

signals:
    void changed();

private:
    void assign(qreal &field, qreal value)
    {
        if (qFuzzyCompare(field + 1, value + 1))
            return;
        field = value;
        emit changed();
    }
    qreal m_available = 0;
    qreal m_itemWidth = 220;
    int m_minColumns = 1;
    qreal m_mainSpacing = 14;
    qreal m_crossSpacing = 14;
    qreal m_aspect = 1;
};
