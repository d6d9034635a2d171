#pragma once
#include "shared/map/map_models.h"
#include "shared/map/map_settings.h"
#include "shared/map/map_tile_fetcher.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// A map of raster tiles: the application's tile layer under a camera (centre and
// zoom). It takes its tile source and attribution from the map settings in force
// when it is built, draws 256-pixel XYZ tiles through the one tile fetcher (in the
// dark theme through the dark colour matrix), shows the nearest coarser tile it
// holds while a tile is on its way, and, when interactive, pans by drag and arrow
// keys and zooms by the wheel, pinch, double-click and +/- keys around the pointer.
// cameraChanged() follows every move of the camera after the item is built.
//
// Under the threaded scene graph paint() runs on the render thread, while the tile
// fetcher and its network belong to the window's thread. So the tiles of a frame are
// chosen, asked for and released on the window's thread (updatePolish, run before
// every frame that follows a change of camera, size, source, theme or a tile's
// arrival), and paint() only draws the pieces that choice left behind.
class MapView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double centerLat READ centerLat WRITE setCenterLat NOTIFY cameraChanged)
    Q_PROPERTY(double centerLng READ centerLng WRITE setCenterLng NOTIFY cameraChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY cameraChanged)
    Q_PROPERTY(double minZoom READ minZoom WRITE setMinZoom NOTIFY limitsChanged)
    Q_PROPERTY(double maxZoom READ maxZoom WRITE setMaxZoom NOTIFY limitsChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QString attribution READ attribution NOTIFY sourceChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
public:
    static constexpr double absoluteMaxZoom = 19;
    static QColor lightBackground() { return QColor(0xE0, 0xE0, 0xE0); }

    explicit MapView(QQuickItem *parent = nullptr);
    ~MapView() override;
    void paint(QPainter *painter) override;

    double centerLat() const { return m_center.lat; }
    double centerLng() const { return m_center.lng; }
    GeoPoint center() const { return m_center; }
    double zoom() const { return m_zoom; }
    void setCenterLat(double lat);
    void setCenterLng(double lng);
    void setZoom(double zoom);
    double minZoom() const { return m_minZoom; }
    double maxZoom() const { return m_maxZoom; }
    void setMinZoom(double zoom);
    void setMaxZoom(double zoom);
    bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QString attribution() const { return m_attribution; }
    bool dragging() const { return m_dragging; }

    // Moves the camera (zoom kept within the limits).
    Q_INVOKABLE void moveTo(double lat, double lng, double zoom);
    Q_INVOKABLE void zoomBy(double delta);
    // Pans by a distance in pixels (the map follows the pointer).
    Q_INVOKABLE void panBy(double dx, double dy);
    // Reads the tile source and attribution of the map settings in force again.
    Q_INVOKABLE void reloadSettings();

    // The tile source drawn (tests and the benchmark set one directly).
    TileSource source() const { return m_source; }
    void setSource(const TileSource &source, const QString &attribution);
    void setFetcher(MapTileFetcher *fetcher);
    // The geographic point under a pixel of the item, and back.
    GeoPoint pointAt(QPointF pixel) const;
    QPointF pixelOf(GeoPoint point) const;
    // Tiles drawn from the fetcher in the last frame, and tiles missing then.
    int drawnTiles() const { return m_drawnTiles; }
    int missingTiles() const { return m_missingTiles; }
    static QByteArray userAgent();
    // The tiles of a setting: its tile address and headers plus the "User-Agent".
    static TileSource sourceFor(const MapSettings &settings);

signals:
    void cameraChanged();
    void limitsChanged();
    void interactiveChanged();
    void darkChanged();
    void radiusChanged();
    void sourceChanged();
    void draggingChanged();

protected:
    void componentComplete() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // One image drawn into a frame: a whole tile, or part of a coarser one in its place.
    struct FramePiece {
        QRectF target;
        QImage image;
        QRectF from; // empty: the whole image
    };
    // What paint() draws, made on the window's thread.
    struct Frame {
        QColor background;
        qreal radius = 0;
        QSizeF size;
        bool smooth = false;
        QList<FramePiece> pieces;
    };
    // Chooses the tiles of the next frame, asks for the missing ones and lets go of
    // those out of view; then schedules the frame.
    void planFrame();
    // A new frame is wanted: planned before it is drawn.
    void replan();
    void setCamera(GeoPoint center, double zoom);
    void zoomAround(QPointF pixel, double zoom);
    void setDragging(bool dragging);
    void onTileReady(const QString &cacheId, int z, int x, int y);
    void releaseAll();
    bool addFallback(QList<FramePiece> &pieces, const QRectF &target, int z, int x, int y);

    GeoPoint m_center{35.6892, 51.389};
    double m_zoom = 13;
    double m_minZoom = 0;
    double m_maxZoom = absoluteMaxZoom;
    bool m_interactive = true;
    bool m_dark = false;
    qreal m_radius = 0;
    bool m_complete = false;
    TileSource m_source;
    QString m_cacheId;
    QString m_attribution;
    QPointer<MapTileFetcher> m_fetcher;
    QSet<QString> m_wanted; // tile paths asked for and not yet arrived
    QHash<QString, TileId> m_wantedIds;
    QMutex m_frameLock; // guards m_frame between the two threads
    Frame m_frame;
    int m_drawnTiles = 0;
    int m_missingTiles = 0;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    double m_wheelAccumulator = 0;
    double m_pinchStartZoom = 0;
    double m_pinchStartDistance = 0;
};
