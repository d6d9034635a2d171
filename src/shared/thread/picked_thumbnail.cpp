/*
 * Shows a local picture cropped to the item's box, decoding it in the polish step and uploading it
 * as a texture when the scene graph asks for a node. Changes of path, radius, size, window or
 * pixel ratio only request a polish, so several in one frame cost one decode. updatePolish()
 * compares them with what the current image was made for, then hands the result to
 * updatePaintNode() through m_image and m_newImage.
 */
#include "shared/thread/picked_thumbnail.h"

#include "core/widgets/network_image.h"

#include <QImageReader>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

PickedThumbnail::PickedThumbnail(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void PickedThumbnail::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
    polish();
}

void PickedThumbnail::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    polish();
}

void PickedThumbnail::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void PickedThumbnail::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        polish();
    }
}

void PickedThumbnail::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A new window or pixel ratio changes the box in pixels even when the item's own size stays
    // the same.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
}

QImage PickedThumbnail::read(const QString &path, QSize box, qreal radius)
{
    if (path.isEmpty() || box.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Decoded no larger than needed to cover the box (a JPEG is then read at a fraction
    // of its pixels).
    const QSize size = reader.size();
    // The scaled size covers the box on both sides: a 4000x3000 file for a 164x164 box is decoded
    // at 218x164, and the shaping below cuts off the excess width.
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatioByExpanding));
    const QImage picture = reader.read();
    if (picture.isNull())
        return QImage();
    ImageShape shape;
    shape.box = box;
    shape.radius = radius;
    shape.fit = ImageFit::Cover;
    return ImageLoader::shaped(picture, shape);
}

void PickedThumbnail::updatePolish()
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize box(qCeil(width() * ratio), qCeil(height() * ratio));
    const qreal radius = qMax<qreal>(0, m_radius) * ratio;
    if (m_path.isEmpty()) {
        m_image = QImage();
        // Forgetting the made path lets the same file be read again if it is set once more, since
        // its image is gone.
        m_madePath.clear();
        setStatus(Null);
        update();
        return;
    }
    // A failed read is remembered as well, so a broken file is not retried until path, box or
    // radius changes. For the same reason, new content under an unchanged path is not noticed.
    if (box.isEmpty() || (m_path == m_madePath && box == m_madeBox && qFuzzyCompare(radius, m_madeRadius)))
        return;
    m_image = read(m_path, box, radius);
    m_madePath = m_path;
    m_madeBox = box;
    m_madeRadius = radius;
    m_newImage = true;
    setStatus(m_image.isNull() ? Error : Ready);
    update();
}

QSGNode *PickedThumbnail::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        m_newImage = true;
        return nullptr;
    }
    if (!node || m_newImage) {
        delete node;
        node = window()->createImageNode();
        // The node deletes its texture with itself, so replacing the node frees the old texture.
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureHasAlphaChannel));
        node->setFiltering(QSGTexture::Linear);
        m_newImage = false;
    }
    // Set on each call because a kept node must follow the item's current size.
    node->setSourceRect(QRectF(m_image.rect()));
    node->setRect(boundingRect());
    return node;
}

void PickedThumbnail::releaseResources()
{
    // Makes the next paint upload m_image again, without reading the file.
    m_newImage = true;
    QQuickItem::releaseResources();
}
