/*
 * Turns camera changes and input into a list of image pieces and draws that list. The mouse,
 * wheel, touch and key handlers go through panBy(), zoomAround() or setCamera(), and setCamera()
 * applies the limits, stores the camera and calls replan(). The next polish runs planFrame(),
 * which takes the held tiles from the fetcher, asks for the others and stores the result in
 * m_frame; an arriving tile starts the same round again through onTileReady(). paint() works on a
 * copy of m_frame taken under m_frameLock. The pending requests belong to the current source and
 * fetcher, so both setters call releaseAll() before replacing either.
 */
#include "shared/map/map_view.h"

#include "core/scope/scope.h"
#include "shared/map/map_settings.h"
#include "shared/map/tile_math.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

#ifndef KELVARO_APP_VERSION
#define KELVARO_APP_VERSION "1.0.0"
#endif

namespace {
constexpr double kKeyPanPixels = 80;
// Four levels up, a tile's share of its ancestor is 256 / 16 = 16 pixels a side, stretched over
// the whole tile.
constexpr int kFallbackLevels = 4;

// The tolerances absorb the rounding of a trip through project() and unproject(), so a camera that
// ends where it was does not count as a move.
bool sameCamera(GeoPoint a, double za, GeoPoint b, double zb)
{
    return std::abs(a.lat - b.lat) < 1e-12 && std::abs(a.lng - b.lng) < 1e-12 && std::abs(za - zb) < 1e-9;
}
} // namespace

MapView::MapView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // paint() fills the whole box while the corners are square; setRadius() takes this back for
    // rounded ones.
    setOpaquePainting(true);
    setAntialiasing(false);
    setMipmap(false);
}

MapView::~MapView()
{
    releaseAll();
}

QByteArray MapView::userAgent()
{
    // The pieces are joined at compile time, so KELVARO_APP_VERSION must be a string literal.
    return QByteArrayLiteral("KelvaroTiles/" KELVARO_APP_VERSION " (ir.zendavo.kelvaro)");
}

// A source set before completion is kept; the settings are read only when there is none.
// m_complete is set last, so camera values given until then raise no cameraChanged().
void MapView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    if (m_source.urlTemplate.isEmpty())
        reloadSettings();
    m_complete = true;
}

// Without a scope the view keeps the fetcher and source it has.
void MapView::reloadSettings()
{
    Scope *scope = Scope::of(qmlEngine(this));
    if (!scope)
        return;
    const MapSettings settings = mapSettingsProvider(*scope)->current();
    setFetcher(mapTileFetcherProvider(*scope));
    setSource(sourceFor(settings), settings.shownAttribution());
}

TileSource MapView::sourceFor(const MapSettings &settings)
{
    TileSource source;
    source.urlTemplate = settings.tileUrlTemplate();
    source.headers = settings.headers();
    source.headers.append(qMakePair(QByteArrayLiteral("User-Agent"), userAgent()));
    return source;
}

void MapView::setSource(const TileSource &source, const QString &attribution)
{
    // Must come before m_source changes, because release() is called with the source the tiles
    // were asked for under.
    releaseAll();
    m_source = source;
    m_cacheId = source.cacheId();
    m_attribution = attribution;
    emit sourceChanged();
    replan();
}

void MapView::setFetcher(MapTileFetcher *fetcher)
{
    if (m_fetcher == fetcher)
        return;
    // The old fetcher has to get the releases, so this precedes the assignment. A null fetcher is
    // accepted: planFrame() then leaves just the background.
    releaseAll();
    if (m_fetcher)
        disconnect(m_fetcher, nullptr, this, nullptr);
    m_fetcher = fetcher;
    if (m_fetcher)
        connect(m_fetcher, &MapTileFetcher::tileReady, this, &MapView::onTileReady);
    replan();
}

// Withdraws the requests still pending. The two containers hold the same paths and are cleared
// together, even when the fetcher is already gone and nobody is left to tell.
void MapView::releaseAll()
{
    if (m_fetcher) {
        for (const TileId &id : std::as_const(m_wantedIds))
            m_fetcher->release(m_source, id);
    }
    m_wanted.clear();
    m_wantedIds.clear();
}

void MapView::onTileReady(const QString &cacheId, int z, int x, int y)
{
    // The signal may concern tiles of another source, which this view does not draw.
    if (cacheId != m_cacheId)
        return;
    const TileId id{z, x, y};
    const QString path = id.path();
    // Only a tile this view waits for causes a new plan. The image itself is not in the signal;
    // planFrame() picks it up through cached().
    if (m_wanted.remove(path)) {
        m_wantedIds.remove(path);
        replan();
    }
}

void MapView::setCenterLat(double lat)
{
    setCamera({lat, m_center.lng}, m_zoom);
}

void MapView::setCenterLng(double lng)
{
    setCamera({m_center.lat, lng}, m_zoom);
}

void MapView::setZoom(double zoom)
{
    setCamera(m_center, zoom);
}

void MapView::setMinZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.0, absoluteMaxZoom);
    if (zoom == m_minZoom)
        return;
    m_minZoom = zoom;
    emit limitsChanged();
    // Applies the new limit to the current zoom; setCamera() does nothing when the zoom already
    // fits.
    setCamera(m_center, m_zoom);
}

void MapView::setMaxZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.0, absoluteMaxZoom);
    if (zoom == m_maxZoom)
        return;
    m_maxZoom = zoom;
    emit limitsChanged();
    setCamera(m_center, m_zoom);
}

void MapView::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    if (!interactive)
        setDragging(false);
    emit interactiveChanged();
}

void MapView::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
    // Held images are looked up by theme, so the pieces must be chosen again. Pending requests
    // stay valid, since want() is not given the theme.
    replan();
}

void MapView::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    // With rounded corners paint() leaves the area outside the clip untouched, so the item can no
    // longer claim to cover its whole box.
    setOpaquePainting(radius <= 0);
    emit radiusChanged();
    replan();
}

void MapView::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    emit draggingChanged();
}

// Takes any centre and zoom and brings them into range; NaN or infinite input leaves the camera as
// it was. The new values are stored before the signal, so a handler reads the camera already
// moved.
void MapView::setCamera(GeoPoint center, double zoom)
{
    if (!std::isfinite(center.lat) || !std::isfinite(center.lng) || !std::isfinite(zoom))
        return;
    const GeoPoint next = TileMath::normalised(center);
    // std::clamp needs its lower bound not above the upper one. If the limits cross, the minimum
    // wins: with a minimum of 10 and a maximum of 5 the zoom is 10.
    const double nextZoom = std::clamp(zoom, m_minZoom, std::max(m_minZoom, m_maxZoom));
    if (sameCamera(next, nextZoom, m_center, m_zoom))
        return;
    m_center = next;
    m_zoom = nextZoom;
    replan();
    // Values given while the item is built are its starting camera, not a move.
    if (m_complete)
        emit cameraChanged();
}

void MapView::moveTo(double lat, double lng, double zoom)
{
    setCamera({lat, lng}, zoom);
}

void MapView::zoomBy(double delta)
{
    setCamera(m_center, m_zoom + delta);
}

void MapView::panBy(double dx, double dy)
{
    // The centre moves against the drag: a pan of +10 in x puts the centre 10 world pixels further
    // west, so the map shifts right by 10.
    const QPointF c = TileMath::project(m_center, m_zoom) - QPointF(dx, dy);
    setCamera(TileMath::unproject(c, m_zoom), m_zoom);
}

GeoPoint MapView::pointAt(QPointF pixel) const
{
    const QPointF c = TileMath::project(m_center, m_zoom);
    return TileMath::unproject(c + pixel - QPointF(width() / 2, height() / 2), m_zoom);
}

QPointF MapView::pixelOf(GeoPoint point) const
{
    const QPointF c = TileMath::project(m_center, m_zoom);
    return TileMath::project(point, m_zoom) - c + QPointF(width() / 2, height() / 2);
}

// Changes the zoom while keeping the geographic point under the pixel in place. The centre is put
// at the same pixel offset from that point as before, measured at the new zoom.
void MapView::zoomAround(QPointF pixel, double zoom)
{
    // Clamped here as well as in setCamera(), because the centre below must be computed for the
    // zoom that will really apply. Otherwise zooming at a limit would shift the map.
    zoom = std::clamp(zoom, m_minZoom, std::max(m_minZoom, m_maxZoom));
    const GeoPoint anchor = pointAt(pixel);
    const QPointF anchorPixel = TileMath::project(anchor, zoom);
    const QPointF centre = anchorPixel - (pixel - QPointF(width() / 2, height() / 2));
    setCamera(TileMath::unproject(centre, zoom), zoom);
}

// polish() only marks the item, so several changes before one frame cost a single plan.
void MapView::replan()
{
    polish();
}

void MapView::updatePolish()
{
    QQuickPaintedItem::updatePolish();
    planFrame();
}

void MapView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Pieces are placed in item coordinates, so a move without a resize needs no new plan.
    if (newGeometry.size() != oldGeometry.size())
        replan();
}

// Looks for the nearest coarser tile already held and cuts out the part that covers this one. It
// asks for nothing, and returns false when no ancestor within reach is held. The caller must have
// a fetcher.
bool MapView::addFallback(QList<FramePiece> &pieces, const QRectF &target, int z, int x, int y)
{
    for (int k = 1; k <= kFallbackLevels && z - k >= 0; ++k) {
        const int pz = z - k, px = x >> k, py = y >> k;
        const QImage parent = m_fetcher->cached(m_source, TileId{pz, px, py}, m_dark);
        if (parent.isNull())
            continue;
        // For x = 11 and k = 2 the ancestor column is 2, each share is 64 pixels wide, and the cut
        // starts at (11 - 8) * 64 = 192.
        const double part = double(TileMath::tileSize) / (1 << k);
        const QRectF from((x - (px << k)) * part, (y - (py << k)) * part, part, part);
        pieces.append({target, parent, from});
        return true;
    }
    return false;
}

void MapView::planFrame()
{
    Frame frame;
    const QColor light = lightBackground();
    frame.background = m_dark ? QColor::fromRgb(MapTileFetcher::darkenedPixel(light.rgb())) : light;
    frame.radius = m_radius;
    frame.size = size();
    int drawn = 0;
    int missing = 0;
    QSet<QString> visible;
    if (m_fetcher && !m_source.urlTemplate.isEmpty() && !frame.size.isEmpty()) {
        // Rounding to the nearest level keeps the stretch between about 0.71 and 1.41. Zoom 13.4
        // uses level 13 at scale 1.32, zoom 13.6 level 14 at scale 0.76.
        const int z = std::clamp(int(std::lround(m_zoom)), 0, TileMath::maxTileZoom);
        const double scale = std::exp2(m_zoom - z);
        const bool whole = std::abs(scale - 1.0) < 1e-9;
        frame.smooth = !whole;
        const QPointF c = TileMath::project(m_center, z);
        // left and top are world pixels of level z, so the item's size is divided by the scale
        // before it is subtracted.
        const double left = c.x() - width() / 2 / scale;
        const double top = c.y() - height() / 2 / scale;
        const int n = TileMath::tilesPerSide(z);
        // floor() and not a cast, because left is negative west of the first column: -10 must give
        // column -1, not 0. Columns stay unbounded since the world repeats sideways; rows are cut
        // to the tiles that exist.
        const int tx0 = int(std::floor(left / TileMath::tileSize));
        const int tx1 = int(std::floor((left + width() / scale) / TileMath::tileSize));
        const int ty0 = std::max(0, int(std::floor(top / TileMath::tileSize)));
        const int ty1 = std::min(n - 1, int(std::floor((top + height() / scale) / TileMath::tileSize)));
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) {
                // The wrapped column names the tile to fetch, while the unwrapped tx still decides
                // where it is drawn.
                const int x = TileMath::wrapX(tx, z);
                double px = (double(tx) * TileMath::tileSize - left) * scale;
                double py = (double(ty) * TileMath::tileSize - top) * scale;
                // At a whole zoom, tiles sit on whole pixels and can be drawn unscaled, without
                // resampling.
                if (whole) {
                    px = std::round(px);
                    py = std::round(py);
                }
                const double side = TileMath::tileSize * scale;
                const QRectF target(px, py, side, side);
                const TileId id{z, x, ty};
                const QImage image = m_fetcher->cached(m_source, id, m_dark);
                if (!image.isNull()) {
                    frame.pieces.append({target, image, QRectF()});
                    ++drawn;
                    continue;
                }
                ++missing;
                const QString path = id.path();
                visible.insert(path);
                // Plans run on every camera move, and a narrow world can show one tile twice; this
                // keeps it to one request until the tile arrives or leaves.
                if (!m_wanted.contains(path)) {
                    m_wanted.insert(path);
                    m_wantedIds.insert(path, id);
                    m_fetcher->want(m_source, id);
                }
                addFallback(frame.pieces, target, z, x, ty);
            }
        }
    }
    // Tiles that left the view are not wanted any more.
    for (auto it = m_wantedIds.begin(); it != m_wantedIds.end();) {
        // visible holds just the missing tiles of this plan, so a tile drawn above is dropped here
        // too. Without a fetcher or source it is empty and all requests go.
        if (visible.contains(it.key())) {
            ++it;
            continue;
        }
        if (m_fetcher)
            m_fetcher->release(m_source, it.value());
        m_wanted.remove(it.key());
        it = m_wantedIds.erase(it);
    }
    m_drawnTiles = drawn;
    m_missingTiles = missing;
    {
        // The lock covers only the hand-over, so planning never holds up the render thread.
        QMutexLocker lock(&m_frameLock);
        m_frame = std::move(frame);
    }
    update();
}

void MapView::paint(QPainter *painter)
{
    Frame frame;
    {
        QMutexLocker lock(&m_frameLock);
        frame = m_frame;
    }
    const QRectF box(QPointF(0, 0), frame.size);
    if (frame.radius > 0) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPainterPath clip;
        clip.addRoundedRect(box, frame.radius, frame.radius);
        painter->setClipPath(clip);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->fillRect(box, frame.background);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, frame.smooth);
    for (const FramePiece &piece : std::as_const(frame.pieces)) {
        // A filled from marks a cut of a coarser tile. A whole tile whose size matches its target
        // is drawn at a point, which avoids scaling; otherwise it is stretched.
        if (!piece.from.isEmpty())
            painter->drawImage(piece.target, piece.image, piece.from);
        else if (piece.target.size() == QSizeF(piece.image.size()))
            painter->drawImage(piece.target.topLeft(), piece.image);
        else
            painter->drawImage(piece.target, piece.image);
    }
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    m_pressPos = m_lastPos = event->position();
    // Stops a parent such as a Flickable from taking over the drag.
    setKeepMouseGrab(true);
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_interactive)
        return;
    const QPointF pos = event->position();
    // Under 3 pixels the press may still be a click. m_lastPos stays at the press meanwhile, so
    // the first pan covers the full distance and the map does not lag behind the pointer.
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < 3)
        return;
    setDragging(true);
    const QPointF delta = pos - m_lastPos;
    m_lastPos = pos;
    panBy(delta.x(), delta.y());
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    setDragging(false);
    setKeepMouseGrab(false);
    event->accept();
}

// The grab can be lost without a release event, and the drag must end then too.
void MapView::mouseUngrabEvent()
{
    setDragging(false);
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // Goes to a whole level: 13.4 becomes 14, 13.6 becomes 15.
    zoomAround(event->position(), std::round(m_zoom) + 1);
    event->accept();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // One notch is one zoom level; a touchpad's smaller steps add up to a notch.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y() * 4;
    // Steps of 50, 50 and 50 add up to 150: one level, with 30 carried over. The cast truncates
    // towards zero, so both directions behave alike.
    m_wheelAccumulator += delta;
    const int steps = int(m_wheelAccumulator / 120);
    if (steps != 0) {
        m_wheelAccumulator -= steps * 120;
        zoomAround(event->position(), std::round(m_zoom) + steps);
    }
    event->accept();
}

// The first two points pinch and a single one pans. m_pinchStartDistance is 0 while no pinch is
// under way.
void MapView::touchEvent(QTouchEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const auto &points = event->points();
    if (points.size() >= 2) {
        const QPointF a = points.at(0).position(), b = points.at(1).position();
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        const QPointF middle = (a + b) / 2;
        if (m_pinchStartDistance <= 0 || event->isBeginEvent()
            || points.at(1).state() == QEventPoint::Pressed) {
            // At least 1, because the distance is divided by later.
            m_pinchStartDistance = std::max(1.0, distance);
            m_pinchStartZoom = m_zoom;
            m_lastPos = middle;
        } else {
            panBy(middle.x() - m_lastPos.x(), middle.y() - m_lastPos.y());
            m_lastPos = middle;
            // Reckoned from the start of the pinch, not the last event: fingers from 100 to 200
            // pixels apart give log2(2) = 1 level, and bringing them back restores the zoom.
            zoomAround(middle, m_pinchStartZoom + std::log2(std::max(1.0, distance) / m_pinchStartDistance));
        }
        setDragging(!event->isEndEvent());
    } else if (points.size() == 1) {
        const QPointF pos = points.at(0).position();
        // When a pinch drops to one finger, m_lastPos still holds the middle of the two. Starting
        // afresh from the finger avoids a jump.
        if (points.at(0).state() == QEventPoint::Pressed || m_pinchStartDistance > 0) {
            m_pinchStartDistance = 0;
            m_lastPos = pos;
        } else {
            setDragging(true);
            panBy(pos.x() - m_lastPos.x(), pos.y() - m_lastPos.y());
            m_lastPos = pos;
        }
    }
    if (event->isEndEvent()) {
        m_pinchStartDistance = 0;
        setDragging(false);
    }
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    // panBy() moves the map, so the left key passes a positive distance to reveal what lies west.
    case Qt::Key_Left: panBy(kKeyPanPixels, 0); break;
    case Qt::Key_Right: panBy(-kKeyPanPixels, 0); break;
    case Qt::Key_Up: panBy(0, kKeyPanPixels); break;
    case Qt::Key_Down: panBy(0, -kKeyPanPixels); break;
    // A fifth of the view stays visible: 500 pixels of height move by 400.
    case Qt::Key_PageUp: panBy(0, height() * 0.8); break;
    case Qt::Key_PageDown: panBy(0, -height() * 0.8); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: setCamera(m_center, std::round(m_zoom) + 1); break;
    case Qt::Key_Minus: setCamera(m_center, std::round(m_zoom) - 1); break;
    default: event->ignore(); return;
    }
    event->accept();
}

bool MapView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && m_interactive) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Each event carries a relative change of scale, added to the current zoom: 0.1 gives
            // log2(1.1), about 0.14 levels. The floor of 0.1 keeps the logarithm defined.
            zoomAround(gesture->position(), m_zoom + std::log2(std::max(0.1, 1.0 + gesture->value())));
            event->accept();
            return true;
        }
    }
    return QQuickPaintedItem::event(event);
}
