#pragma once
// The images step's own state and actions: the gallery's pictures as tiles (cover,
// place, caption, errors, menu), the uploads running with their progress, uploads
// from the device one after another, pictures from the media library, the cover,
// moves, the alternative text, the tie to an attribute value, removal and the
// full-screen view, and the video address. Made by the step's QML, one per shown
// step: the uploads running belong to it, and what comes back after the step went
// (progress, an upload's answer, a sheet's choice) changes nothing.
//
//   EditorImagesBody { id: body; editor: root.editor; onViewRequested: ... }
//   // body.items, body.uploads; body.upload(), body.fromLibrary(), body.move(0, 1)
#include "features/seller/products/editor/steps/editor_step_body.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class EditorImagesBody : public EditorStepBody {
    Q_OBJECT
    QML_ELEMENT
    // The hint with the count of pictures and the maximum.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // [{mediaId, index, image, isCover, position (Persian digits), canBack, canForward,
    // caption ("" or "رنگ: ..."), error ("" or the tile's messages)}], in gallery order.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // [{key, path (the local file), progress (0 to 1)}], in start order.
    Q_PROPERTY(QVariantList uploads READ uploads NOTIFY uploadsChanged)
    Q_PROPERTY(QString galleryError READ galleryError NOTIFY changed)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
    Q_PROPERTY(QString videoError READ videoError NOTIFY changed)

public:
    // The picker's width and quality for product pictures.
    static constexpr int pickWidth = 2400;
    static constexpr int pickQuality = 90;

    explicit EditorImagesBody(QObject *parent = nullptr);
    ~EditorImagesBody() override;

    QString hint() const;
    QVariantList items() const;
    QVariantList uploads() const;
    QString galleryError() const;
    QString videoUrl() const;
    QString videoError() const;
    int uploadsRunning() const { return int(m_uploads.size()); }

    // Pictures from the device, uploaded one after another.
    Q_INVOKABLE void upload();
    // Pictures from the shop's media library (its multiple picking).
    Q_INVOKABLE void fromLibrary();
    // Moves the item at index by delta (-1 or +1) when it stays inside the gallery.
    Q_INVOKABLE void move(int index, int delta);
    // The menu of a picture (an options sheet), its choice dispatched to choose().
    Q_INVOKABLE void openMenu(int mediaId);
    // "cover", "alt", "colour", "remove"; anything else does nothing.
    Q_INVOKABLE void choose(int mediaId, const QString &value);
    Q_INVOKABLE void setCover(int mediaId);
    Q_INVOKABLE void remove(int mediaId);
    // Asks for viewRequested with the pictures that have one and the place of this one.
    Q_INVOKABLE void view(int mediaId);
    Q_INVOKABLE void setVideoUrl(const QString &text);

    // For C++ callers and tests.
    QCoro::Task<void> uploadTask();
    QCoro::Task<void> fromLibraryTask();
    QCoro::Task<void> menuTask(int mediaId);
    QCoro::Task<void> altTask(int mediaId);
    QCoro::Task<void> tieTask(int mediaId);

signals:
    void uploadsChanged();
    // images: ApiImage values for the full-screen viewer.
    void viewRequested(const QVariantList &images, int start);

private:
    struct Upload {
        int key = 0;
        QString path;
        double progress = 0;
    };
    const SpGalleryItem *itemOf(int mediaId) const;
    int room() const;
    void setProgress(int key, double progress);
    void finishUpload(int key);

    QList<Upload> m_uploads;
    int m_nextKey = 1;
    bool m_asking = false;
};
