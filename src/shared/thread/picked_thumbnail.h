#pragma once
// A picture the user picked from the disk, shown cut to fill its box with rounded
// corners (the thumbnails of the attachments strip). It is read from its file at the
// box's size in pixels, once per change of file, size or corners; `status` is Error when
// the file cannot be read as a picture.
//
//   PickedThumbnail { width: 82; height: 82; path: "/home/…/photo.jpg"; radius: 12 }
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PickedThumbnail : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum Status { Null, Ready, Error };
    Q_ENUM(Status)

    explicit PickedThumbnail(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    Status status() const { return m_status; }

    // The picture at `path` cut to fill `box` (in pixels), its corners outside the
    // rounded box transparent; a null image when the file is not a readable picture.
    static QImage read(const QString &path, QSize box, qreal radius);

signals:
    void pathChanged();
    void radiusChanged();
    void statusChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    void setStatus(Status status);

    QString m_path;
    qreal m_radius = 0;
    Status m_status = Null;
    QImage m_image;
    // What m_image was made for: the file, its box in pixels and its corners.
    QString m_madePath;
    QSize m_madeBox;
    qreal m_madeRadius = -1;
    bool m_newImage = true;
};
