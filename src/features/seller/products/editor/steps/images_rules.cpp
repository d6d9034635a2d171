/*
 * Holds the gallery edits and lookups of the images step as free functions without state: the
 * caller passes in the list, form or options, and the edits change it in place. Edits find their
 * item by media id through one shared helper and report by a bool or a count whether they took
 * effect. Adding to an empty gallery sets the cover and removing the cover passes it on, so a
 * gallery with one cover keeps one until it is empty. Results from a picking screen are first
 * turned into SpMedia, whichever form they arrive in.
 */
#include "features/seller/products/editor/steps/images_rules.h"

#include "core/api/json_variant.h"
#include "features/seller/products/editor/steps/images_step_texts.h"

#include <QJSValue>
#include <algorithm>

namespace {
// Gives end() when no item has the media. The iterator must be used before the list is appended to
// or erased from.
QList<SpGalleryItem>::iterator imagesRulesItem(QList<SpGalleryItem> &gallery, qint64 mediaId)
{
    return std::find_if(gallery.begin(), gallery.end(), [&](const SpGalleryItem &g) { return g.mediaId == mediaId; });
}

// Accepts a typed SpMedia, or a map that may come wrapped in a QJSValue; anything else, or an id
// of 0 or less, gives nullopt.
std::optional<SpMedia> imagesRulesMedia(const QVariant &entry)
{
    if (entry.metaType() == QMetaType::fromType<SpMedia>()) {
        const SpMedia media = entry.value<SpMedia>();
        return media.id > 0 ? std::optional<SpMedia>(media) : std::nullopt;
    }
    const QVariant plain = entry.metaType() == QMetaType::fromType<QJSValue>() ? entry.value<QJSValue>().toVariant() : entry;
    if (plain.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const SpMedia media = SpMedia::fromJson(variantToJson(plain));
    return media.id > 0 ? std::optional<SpMedia>(media) : std::nullopt;
}
} // namespace

int galleryRoom(qint64 galleryMax, int pictures, int uploads)
{
    // The sum is done in 64 bits and clamped before the cast, so a huge maximum cannot overflow
    // int. Maximum 10 with 9 pictures and 3 uploads gives -2.
    return int(qBound(qint64(-1000000), galleryMax - pictures - uploads, qint64(1000000)));
}

ImageUploadPlan planImageUploads(const QList<PickedImage> &picked, int room, qint64 limitMb)
{
    ImageUploadPlan plan;
    const qint64 limit = limitMb * 1048576;
    // A refused file still uses up its place: with room 2 and three files, the first too large,
    // only the second is uploaded. A negative room ends the loop at once.
    for (int i = 0; i < picked.size() && i < room; ++i) {
        const PickedImage &file = picked.at(i);
        // A file of exactly the limit passes: for 5 MB that is 5242880 bytes.
        if (file.size > limit)
            plan.tooLarge.append(imageFileName(file.path));
        else
            plan.uploads.append(file.path);
    }
    return plan;
}

QString imageFileName(const QString &path)
{
    // A path without a slash comes back whole.
    return path.section(u'/', -1);
}

bool addGalleryMedia(QList<SpGalleryItem> &gallery, const SpMedia &media)
{
    if (imagesRulesItem(gallery, media.id) != gallery.end())
        return false;
    SpGalleryItem item;
    item.mediaId = media.id;
    // Has to be read before the append, after which the gallery is no longer empty.
    item.isCover = gallery.isEmpty();
    item.alt = media.alt;
    item.image = media.image;
    gallery.append(item);
    return true;
}

int addLibraryMedia(QList<SpGalleryItem> &gallery, const QList<SpMedia> &media, int room)
{
    int added = 0;
    // Skipped duplicates are not made up for: with room 2 and the first media already shown, the
    // second is added and the third is never looked at.
    for (int i = 0; i < media.size() && i < room; ++i)
        added += addGalleryMedia(gallery, media.at(i)) ? 1 : 0;
    return added;
}

bool canMoveGalleryItem(int count, int index, int delta)
{
    const int to = index + delta;
    // With 5 items, index 4 and delta 1 give 5, which is refused; a delta of 0 is refused too.
    return index >= 0 && index < count && to >= 0 && to < count && to != index;
}

bool moveGalleryItem(QList<SpGalleryItem> &gallery, int index, int delta)
{
    // QList::move needs both positions inside the list, so the check comes first. The cover flag
    // travels with its item.
    if (!canMoveGalleryItem(int(gallery.size()), index, delta))
        return false;
    gallery.move(index, index + delta);
    return true;
}

bool setGalleryCover(QList<SpGalleryItem> &gallery, qint64 mediaId)
{
    // Without this check an unknown id would clear the flag on every item and leave no cover.
    if (imagesRulesItem(gallery, mediaId) == gallery.end())
        return false;
    for (SpGalleryItem &item : gallery)
        item.isCover = item.mediaId == mediaId;
    return true;
}

bool tieGalleryItem(QList<SpGalleryItem> &gallery, qint64 mediaId, qint64 valueId)
{
    const auto it = imagesRulesItem(gallery, mediaId);
    if (it == gallery.end())
        return false;
    // 0 is the id of the "no tie" choice in galleryTieChoices and is stored as an empty optional.
    it->attributeValueId = valueId == 0 ? std::nullopt : std::optional<qint64>(valueId);
    return true;
}

bool removeGalleryItem(SpProductForm &form, qint64 mediaId)
{
    const auto it = imagesRulesItem(form.gallery, mediaId);
    if (it == form.gallery.end())
        return false;
    // Kept before the erase, which invalidates the iterator.
    const bool wasCover = it->isCover;
    form.gallery.erase(it);
    if (wasCover && !form.gallery.isEmpty())
        form.gallery.first().isCover = true;
    for (SpVariantRow &row : form.variants) {
        if (row.mediaId == mediaId) {
            row.mediaId.reset();
            row.image.reset();
        }
    }
    return true;
}

QList<GalleryTieChoice> galleryTieChoices(const SpFormOptions &options, std::optional<qint64> current)
{
    // A tie to a value outside galleryValueIds leaves no choice selected.
    const qint64 tied = current.value_or(0);
    QList<GalleryTieChoice> out;
    out.append({0, ImagesStepTexts::noTie(), QString(), tied == 0});
    for (const qint64 id : options.galleryValueIds) {
        const auto found = options.valueById(id);
        out.append({id, found ? found->second.value : ImagesStepTexts::unknownValue(id),
                    found ? found->first.name : QString(), tied == id});
    }
    return out;
}

QString galleryTieName(const SpFormOptions &options, std::optional<qint64> valueId)
{
    if (!valueId)
        return QString();
    // Unlike the picker, which shows an unknown value as "#17", this gives an empty name.
    const auto found = options.valueById(valueId);
    return found ? found->second.value : QString();
}

QVariantList galleryMenu(const SpGalleryItem &item, const SpFormOptions &options)
{
    const auto entry = [](const char *value, const QString &label, const char *icon) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    QVariantList out;
    if (!item.isCover)
        out.append(entry("cover", ImagesStepTexts::makeCover(), "star_outline"));
    out.append(entry("alt", ImagesStepTexts::alt(), "short_text"));
    if (!options.galleryValueIds.isEmpty())
        out.append(entry("colour", ImagesStepTexts::tie(), "palette"));
    out.append(entry("remove", ImagesStepTexts::remove(), "delete_outline"));
    return out;
}

GalleryView galleryViewOf(const QList<SpGalleryItem> &gallery, qint64 mediaId)
{
    GalleryView view;
    // The start counts only items with a picture: if the first of three has none, the third item
    // opens at 1, not 2.
    for (const SpGalleryItem &item : gallery) {
        if (!item.image)
            continue;
        if (item.mediaId == mediaId)
            view.start = int(view.pictures.size());
        view.pictures.append(*item.image);
    }
    return view;
}

QList<SpMedia> pickedMediaOf(const QVariant &result)
{
    if (result.metaType() == QMetaType::fromType<QList<SpMedia>>()) {
        QList<SpMedia> out;
        for (const SpMedia &m : result.value<QList<SpMedia>>())
            if (m.id > 0)
                out.append(m);
        return out;
    }
    // A list made in JavaScript may arrive wrapped, so it is unwrapped before its type is tested.
    const QVariant plain = result.metaType() == QMetaType::fromType<QJSValue>() ? result.value<QJSValue>().toVariant()
                                                                                 : result;
    if (plain.metaType().id() != QMetaType::QVariantList)
        return {};
    QList<SpMedia> out;
    // Order and repeats are kept here; addGalleryMedia is what drops repeats.
    for (const QVariant &entry : plain.toList())
        if (const auto media = imagesRulesMedia(entry))
            out.append(*media);
    return out;
}
