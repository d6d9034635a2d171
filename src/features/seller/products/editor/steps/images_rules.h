#pragma once
// The rules of the images step, free of any view: the room left in the gallery, which
// picked files are uploaded and which are too large, adding media (the first becomes
// the cover, a media already shown is not added twice), moves, the cover, ties to an
// attribute value, removal (the variants that showed the picture lose it), the menu of
// a picture and the pictures of the full-screen view.
#include "features/seller/products/models/sp_catalog_models.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// The gallery's maximum minus its pictures minus the uploads running; zero or less
// when full.
int galleryRoom(qint64 galleryMax, int pictures, int uploads);

// A picked file and its size in bytes.
struct PickedImage {
    QString path;
    qint64 size = 0;
};

struct ImageUploadPlan {
    QStringList uploads;   // the paths to send, in the picked order
    QStringList tooLarge;  // the names of the files over the limit, in the picked order
};

// Of the picked files only the first max(room, 0) are taken (the rest dropped
// silently); a taken file larger than limitMb × 2^20 bytes is refused by name.
ImageUploadPlan planImageUploads(const QList<PickedImage> &picked, int room, qint64 limitMb);

// The name a file is shown by: the last segment of its path (the picker's copies
// keep the picture's own name).
QString imageFileName(const QString &path);

// Appends the media unless the gallery shows it already: cover only when the gallery
// was empty, its alternative text, no tie. Whether it was added.
bool addGalleryMedia(QList<SpGalleryItem> &gallery, const SpMedia &media);

// The first max(room, 0) media, each through addGalleryMedia (a media already shown
// still takes its place of the room). How many were added.
int addLibraryMedia(QList<SpGalleryItem> &gallery, const QList<SpMedia> &media, int room);

// Whether the item at index may move by delta (-1 or +1) and stay inside the list.
bool canMoveGalleryItem(int count, int index, int delta);
// Moves it when it may; whether it did.
bool moveGalleryItem(QList<SpGalleryItem> &gallery, int index, int delta);

// The item of the media becomes the only cover; false when no item has it.
bool setGalleryCover(QList<SpGalleryItem> &gallery, qint64 mediaId);

// Ties the item to an attribute value; 0 clears the tie. False when no item has it.
bool tieGalleryItem(QList<SpGalleryItem> &gallery, qint64 mediaId, qint64 valueId);

// Removes the item of the media: when it was the cover, the first remaining picture
// becomes the cover; every variant row that showed it loses its media and picture.
// False when no item has it.
bool removeGalleryItem(SpProductForm &form, qint64 mediaId);

// The choices of the tie picker: 0 (no tie), then the options' value ids in order.
struct GalleryTieChoice {
    qint64 id = 0;
    QString label;
    QString subtitle;
    bool selected = false;
};
QList<GalleryTieChoice> galleryTieChoices(const SpFormOptions &options, std::optional<qint64> current);

// The value's name for the caption under a tile; empty when the item has no tie or
// the options do not know the value.
QString galleryTieName(const SpFormOptions &options, std::optional<qint64> valueId);

// The menu of a picture: {value, label, icon}, in order, each only when it applies.
QVariantList galleryMenu(const SpGalleryItem &item, const SpFormOptions &options);

// The pictures of the full-screen view (the items that have one, in order) and the
// place of the given media among them (0 when it has none).
struct GalleryView {
    QList<ApiImage> pictures;
    int start = 0;
};
GalleryView galleryViewOf(const QList<SpGalleryItem> &gallery, qint64 mediaId);

// The media a picking screen answered: a list of SpMedia, or a list whose entries are
// SpMedia or media objects as the server sends them ({id, image, name, alt, ...});
// entries without an id are left out. Nothing for anything else.
QList<SpMedia> pickedMediaOf(const QVariant &result);
