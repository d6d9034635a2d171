/*
 * Turns the gallery and video address of the editor's form into values for the view, and takes the
 * view's actions back into that form through the editor's edit(). Pictures come in from the
 * device, as uploads sent in sequence and tracked here until they are stored, or from the media
 * library. The tasks that wait for a page, a sheet or an upload hold a guarded pointer to this
 * object and check it, the editor and the picture again after the wait. One flag, m_asking, is
 * shared by the library, menu, alt text and tie questions, so that only one of them is open at a
 * time.
 */
#include "features/seller/products/editor/steps/editor_images_body.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/editor/steps/images_rules.h"
#include "features/seller/products/editor/steps/images_step_texts.h"
#include "features/seller/products/widgets/sp_pickers.h"
#include "shared/thread/image_picker.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {
// An absent message becomes an empty string, which the view takes as no error.
QString imagesBodyText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}
} // namespace

EditorImagesBody::EditorImagesBody(QObject *parent) : EditorStepBody(parent) {}

EditorImagesBody::~EditorImagesBody() = default;

// Gives a pointer into the form's own list, or null when there is no editor, no form or no such
// picture. It must not be used after an edit or a wait, since the gallery may have changed by
// then; the tasks below look the picture up again instead.
const SpGalleryItem *EditorImagesBody::itemOf(int mediaId) const
{
    if (!m_editor || !m_editor->form())
        return nullptr;
    const QList<SpGalleryItem> &gallery = m_editor->form()->gallery;
    const auto it = std::find_if(gallery.cbegin(), gallery.cend(), [&](const SpGalleryItem &g) { return g.mediaId == mediaId; });
    return it == gallery.cend() ? nullptr : &*it;
}

// Running uploads are counted next to the stored pictures, so a second pick started during an
// upload cannot claim the same places. Without a form or options the answer is 0, which lets
// nothing in.
int EditorImagesBody::room() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return 0;
    return galleryRoom(m_editor->options()->galleryMax, int(m_editor->form()->gallery.size()), int(m_uploads.size()));
}

// ------------------------------------------------------------------ shown values

QString EditorImagesBody::hint() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return QString();
    return ImagesStepTexts::hint(m_editor->form()->gallery.size(), m_editor->options()->galleryMax);
}

QVariantList EditorImagesBody::items() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return {};
    const QList<SpGalleryItem> &gallery = m_editor->form()->gallery;
    const SpFormOptions &options = *m_editor->options();
    const int count = int(gallery.size());
    QVariantList out;
    for (int i = 0; i < count; ++i) {
        const SpGalleryItem &item = gallery.at(i);
        const QString tie = galleryTieName(options, item.attributeValueId);
        // Ids go out as doubles, the number type of QML. The position shown starts at 1 while
        // index starts at 0, and errors are looked up by place, not by media id: the third picture
        // has index 2, position 3 and the error key "gallery.2".
        out.append(QVariantMap{
            {QStringLiteral("mediaId"), double(item.mediaId)},
            {QStringLiteral("index"), i},
            {QStringLiteral("image"), item.image ? QVariant::fromValue(*item.image) : QVariant()},
            {QStringLiteral("isCover"), item.isCover},
            {QStringLiteral("position"), ImagesStepTexts::position(i + 1)},
            {QStringLiteral("canBack"), canMoveGalleryItem(count, i, -1)},
            {QStringLiteral("canForward"), canMoveGalleryItem(count, i, 1)},
            {QStringLiteral("caption"), tie.isEmpty() ? QString() : ImagesStepTexts::tieCaption(tie)},
            {QStringLiteral("error"), imagesBodyText(m_editor->errors().under(QStringLiteral("gallery.") + QString::number(i)))},
        });
    }
    return out;
}

QVariantList EditorImagesBody::uploads() const
{
    QVariantList out;
    for (const Upload &u : m_uploads)
        out.append(QVariantMap{{QStringLiteral("key"), u.key},
                               {QStringLiteral("path"), u.path},
                               {QStringLiteral("progress"), u.progress}});
    return out;
}

QString EditorImagesBody::galleryError() const
{
    // Reads the key "gallery" itself, for messages about the gallery as a whole; those of a single
    // picture are looked up by items() under its index.
    return m_editor ? imagesBodyText(m_editor->errors().of(QStringLiteral("gallery"))) : QString();
}

QString EditorImagesBody::videoUrl() const
{
    return m_editor && m_editor->form() ? m_editor->form()->videoUrl : QString();
}

QString EditorImagesBody::videoError() const
{
    return m_editor ? imagesBodyText(m_editor->errors().of(QStringLiteral("video_url"))) : QString();
}

// ------------------------------------------------------------------ uploads

void EditorImagesBody::upload()
{
    runDetached(uploadTask());
}

QCoro::Task<void> EditorImagesBody::uploadTask()
{
    if (!m_editor || !m_editor->form() || !m_editor->options() || !m_editor->scope())
        co_return;
    const qint64 max = m_editor->options()->galleryMax;
    // Checked before the picker opens, so that nobody chooses pictures for a gallery that has no
    // place left.
    if (room() <= 0) {
        Toast::warning(page(), ImagesStepTexts::galleryFull(max));
        co_return;
    }
    QPointer<EditorImagesBody> self(this);
    Scope *scope = m_editor->scope();
    // The picker is a modal panel: what it returns is read against the gallery as it
    // is once it closes.
    ImagePicker picker(scope->platform() ? scope->platform()->filePicker() : nullptr, nullptr);
    // Pictures still uploading count as already taken, as they do in room(). The maximum is a
    // 64-bit value, so it is capped at 1000000 before the cast to int: 3000000000 would not fit
    // and goes in as 1000000.
    const int already = int(m_editor->form()->gallery.size() + m_uploads.size());
    const QStringList picked = picker.pickImages(page(), already, int(qMin<qint64>(max, 1000000)), pickWidth, pickQuality);
    // The object, the editor or its form may have gone while the picker was open, so all are
    // checked again before use. An empty list means there is nothing to upload.
    if (!self || picked.isEmpty() || !m_editor || !m_editor->form() || !m_editor->options())
        co_return;
    QList<PickedImage> files;
    for (const QString &path : picked)
        files.append({path, QFileInfo(path).size()});
    const qint64 limitMb = m_editor->options()->imageMaxUploadMb;
    // room() is asked again here, because the gallery may have changed since the check before the
    // picker. Files over the size limit come back by name in tooLarge and get a warning each,
    // while the others still go on.
    const ImageUploadPlan plan = planImageUploads(files, room(), limitMb);
    for (const QString &name : plan.tooLarge)
        Toast::warning(page(), ImagesStepTexts::tooLarge(name, limitMb));
    if (plan.uploads.isEmpty())
        co_return;
    QList<int> keys;
    // All tiles are listed before the first transfer starts, so the waiting ones show at progress
    // 0 and already count in room(). Keys are not reused: with m_nextKey at 1, three files get 1,
    // 2 and 3, and m_nextKey ends at 4.
    for (const QString &path : plan.uploads) {
        keys.append(m_nextKey);
        m_uploads.append({m_nextKey++, path, 0});
    }
    emit uploadsChanged();
    emit changed();
    SellerProductsRepository *repo = sellerProductsRepositoryProvider(*scope);
    for (int i = 0; i < keys.size(); ++i) {
        // An upload is followed by its key, not by its place in m_uploads, because finished
        // entries leave that list: once key 1 is done, key 2 stands at index 0.
        const int key = keys.at(i);
        const QString path = plan.uploads.at(i);
        // The exception is kept instead of being handled in the catch block, so that the steps
        // after it run for success and failure alike.
        std::exception_ptr failure;
        std::optional<SpMedia> stored;
        try {
            // The report may arrive after the step has gone, hence the guarded pointer. A total of
            // 0 or less is skipped, which avoids a division by zero; 512 of 2048 bytes gives 0.25.
            UploadProgress onProgress = [self, key](qint64 sent, qint64 total) {
                if (self && total > 0)
                    self->setProgress(key, double(sent) / double(total));
            };
            stored = co_await repo->uploadMedia(path, std::move(onProgress));
        } catch (...) {
            failure = std::current_exception();
        }
        // The picker's copy is not kept once it was sent (or refused).
        ImagePicker::discardPreparedCopy(path);
        // Nothing of this object may be touched once it is gone, and the files still waiting are
        // not started.
        if (!self)
            co_return;
        if (stored && m_editor && m_editor->form()) {
            const SpMedia media = *stored;
            // The picture enters the gallery before finishUpload() takes its tile away. In between
            // it is counted twice, so room() can be too small for a moment but not too large.
            m_editor->edit([&media](SpProductForm &f) { addGalleryMedia(f.gallery, media); });
        }
        if (failure) {
            const ApiException error = ApiException::wrap(failure);
            // A cancelled upload ends quietly. Any other failure is shown, and the loop goes on
            // with the next file.
            if (!error.isCancelled())
                Toast::error(page(), error);
        }
        finishUpload(key);
    }
}

void EditorImagesBody::setProgress(int key, double progress)
{
    for (Upload &u : m_uploads) {
        if (u.key == key) {
            // Only uploadsChanged is sent, so the frequent progress reports do not make the view
            // read the whole gallery again. A key that is no longer listed changes nothing.
            u.progress = qBound(0.0, progress, 1.0);
            emit uploadsChanged();
            return;
        }
    }
}

void EditorImagesBody::finishUpload(int key)
{
    m_uploads.removeIf([key](const Upload &u) { return u.key == key; });
    // Both signals are needed: the first for the upload tiles, the second for values that follow
    // changed.
    emit uploadsChanged();
    emit changed();
}

// ------------------------------------------------------------------ the media library

void EditorImagesBody::fromLibrary()
{
    runDetached(fromLibraryTask());
}

QCoro::Task<void> EditorImagesBody::fromLibraryTask()
{
    if (!m_editor || !m_editor->form() || !m_editor->scope() || m_asking)
        co_return;
    QPointer<EditorImagesBody> self(this);
    Router *router = appRouterProvider(*m_editor->scope());
    m_asking = true;
    const QVariant answer = co_await router->pushForResult(QStringLiteral("/s/media?pick=1&multi=1"));
    if (!self)
        co_return;
    // Released before any of the early returns below, since a flag left set would block every
    // later question of this step.
    m_asking = false;
    const QList<SpMedia> media = pickedMediaOf(answer);
    if (media.isEmpty() || !m_editor || !m_editor->form())
        co_return;
    // The free places are counted after the library page closes, as uploads may have ended or
    // pictures may have been removed while it was open.
    const int space = room();
    m_editor->edit([&media, space](SpProductForm &f) { addLibraryMedia(f.gallery, media, space); });
}

// ------------------------------------------------------------------ one picture

void EditorImagesBody::move(int index, int delta)
{
    // The check uses the same rule as canBack and canForward in items(), so a call for a move that
    // the tile does not offer is ignored.
    if (!m_editor || !m_editor->form() || !canMoveGalleryItem(int(m_editor->form()->gallery.size()), index, delta))
        return;
    m_editor->edit([index, delta](SpProductForm &f) { moveGalleryItem(f.gallery, index, delta); });
}

void EditorImagesBody::setCover(int mediaId)
{
    // itemOf() is null without an editor or form too, so this one check also covers the use of
    // m_editor below.
    if (!itemOf(mediaId))
        return;
    m_editor->edit([mediaId](SpProductForm &f) { setGalleryCover(f.gallery, mediaId); });
}

void EditorImagesBody::remove(int mediaId)
{
    if (!itemOf(mediaId))
        return;
    // Removal is given the whole form, where the other picture actions pass only the gallery.
    m_editor->edit([mediaId](SpProductForm &f) { removeGalleryItem(f, mediaId); });
}

void EditorImagesBody::view(int mediaId)
{
    if (!m_editor || !m_editor->form())
        return;
    // The start index belongs to the returned list, which can be shorter than the gallery when
    // some items have no picture.
    const GalleryView view = galleryViewOf(m_editor->form()->gallery, mediaId);
    if (view.pictures.isEmpty())
        return;
    QVariantList images;
    for (const ApiImage &image : view.pictures)
        images.append(QVariant::fromValue(image));
    emit viewRequested(images, view.start);
}

void EditorImagesBody::setVideoUrl(const QString &text)
{
    // Writing back the text that is already stored is not passed on as an edit.
    if (!m_editor || !m_editor->form() || m_editor->form()->videoUrl == text)
        return;
    m_editor->edit([&text](SpProductForm &f) { f.videoUrl = text; });
}

void EditorImagesBody::openMenu(int mediaId)
{
    runDetached(menuTask(mediaId));
}

QCoro::Task<void> EditorImagesBody::menuTask(int mediaId)
{
    const SpGalleryItem *item = itemOf(mediaId);
    QQuickItem *context = page();
    // The picture is tested first: when it is found, m_editor is known to be set and can be asked
    // for its options.
    if (!item || !context || !m_editor->options() || m_asking)
        co_return;
    QPointer<EditorImagesBody> self(this);
    QVariantMap settings{{QStringLiteral("scrollable"), true}, {QStringLiteral("objectName"), QStringLiteral("imageMenuSheet")}};
    QVariantMap properties{{QStringLiteral("options"), galleryMenu(*item, *m_editor->options())}};
    m_asking = true;
    const QVariant chosen = co_await showSheetAndWait(context, QUrl(QStringLiteral("qrc:/Kelvaro/core/widgets/OptionsSheetContent.qml")),
                                                      std::move(settings), std::move(properties));
    if (!self)
        co_return;
    // The flag must be cleared before choose(), because the alt text and tie tasks started there
    // return at once while it is set. An invalid answer means that nothing was chosen.
    m_asking = false;
    if (chosen.isValid())
        choose(mediaId, chosen.toString());
}

void EditorImagesBody::choose(int mediaId, const QString &value)
{
    if (value == u"cover")
        setCover(mediaId);
    else if (value == u"alt")
        runDetached(altTask(mediaId));
    else if (value == u"colour")
        runDetached(tieTask(mediaId));
    else if (value == u"remove")
        remove(mediaId);
}

QCoro::Task<void> EditorImagesBody::altTask(int mediaId)
{
    const SpGalleryItem *item = itemOf(mediaId);
    QQuickItem *context = page();
    if (!item || !context || m_asking)
        co_return;
    QPointer<EditorImagesBody> self(this);
    m_asking = true;
    const std::optional<QString> text = co_await showTextInputSheet(context, item->alt.value_or(QString()));
    if (!self)
        co_return;
    m_asking = false;
    // No value means the sheet gave no answer and the old text stays. An empty text is an answer
    // and is stored. The picture is looked up again, as it may have been removed in the meantime.
    if (!text || !itemOf(mediaId))
        co_return;
    const QString alt = *text;
    m_editor->edit([mediaId, &alt](SpProductForm &f) {
        for (SpGalleryItem &g : f.gallery)
            if (g.mediaId == mediaId)
                g.alt = alt;
    });
}

QCoro::Task<void> EditorImagesBody::tieTask(int mediaId)
{
    const SpGalleryItem *item = itemOf(mediaId);
    QQuickItem *context = page();
    if (!item || !context || !m_editor->options() || m_asking)
        co_return;
    QPointer<EditorImagesBody> self(this);
    // The list of choices is kept through the wait, and the picker's rows are built from it in the
    // same order, so the picked row number can be used as an index into it.
    const QList<GalleryTieChoice> choices = galleryTieChoices(*m_editor->options(), item->attributeValueId);
    QList<SpPickerItem> rows;
    for (const GalleryTieChoice &c : choices) {
        SpPickerItem row;
        row.label = c.label;
        row.subtitle = c.subtitle;
        row.selected = c.selected;
        rows.append(row);
    }
    m_asking = true;
    QString title = ImagesStepTexts::tieTitle();
    const std::optional<int> picked = co_await showSearchPicker(context, std::move(rows), std::move(title));
    if (!self)
        co_return;
    m_asking = false;
    // The index is checked against the choices before use, and the picture must still be in the
    // gallery.
    if (!picked || *picked < 0 || *picked >= choices.size() || !itemOf(mediaId))
        co_return;
    const qint64 valueId = choices.at(*picked).id;
    m_editor->edit([mediaId, valueId](SpProductForm &f) { tieGalleryItem(f.gallery, mediaId, valueId); });
}
