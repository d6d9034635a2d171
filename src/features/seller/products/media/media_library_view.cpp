/*
 * Drives the media grid in two modes: browsing, where a tap opens a details sheet, and picking,
 * where chosen images go back as the route's result. tap() finds the image among the loaded items
 * and tapMedia() picks the path by mode. Uploads run one after another in uploadFiles(), which
 * passes each stored image to took() for the list and, when picking, the selection. An
 * m_uploadCount above zero marks a running upload and refuses a second, and m_closing blocks taps
 * and new uploads while a result is handed back.
 */
#include "features/seller/products/media/media_library_view.h"

#include "core/api/api_exception.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheets.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/media/media_library_texts.h"
#include "features/seller/products/state/sp_products_state.h"
#include "shared/thread/image_picker.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <limits>

namespace {
const char kMediaDetailsContent[] = "qrc:/Kelvaro/features/seller/products/media/MediaDetailsSheetContent.qml";

// leftToRight marks a value in Latin script, such as a MIME type, for a sheet whose other texts
// are Persian.
QVariantMap mediaDetailRow(const char *key, const QString &label, const QString &value, bool leftToRight = false)
{
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("leftToRight"), leftToRight}};
}
} // namespace

QString MediaLibraryTexts::uploading(int position, int count)
{
    return QStringLiteral("در حال بارگذاری ") + Persian::formatNumber(position) + QStringLiteral(" از ")
        + Persian::formatNumber(count);
}

QString MediaLibraryTexts::confirm(int count)
{
    return QStringLiteral("افزودن ") + Persian::formatNumber(count) + QStringLiteral(" تصویر");
}

// ------------------------------------------------------------------ rules

QVariantMap MediaLibraryRules::row(const SpMedia &media)
{
    return {{QStringLiteral("id"), media.id},
            {QStringLiteral("name"), media.name},
            {QStringLiteral("image"), media.image ? QVariant::fromValue(*media.image) : QVariant()},
            {QStringLiteral("processing"), media.processing()}};
}

QString MediaLibraryRules::key(const SpMedia &media)
{
    return QString::number(media.id);
}

QVariantList MediaLibraryRules::detailRows(const SpMedia &media)
{
    QVariantList rows;
    // Dimensions and size are listed for every image, the rows after them only when there is a
    // value. A missing side counts as 0, so a width of 640 without a height reads "۶۴۰ × ۰".
    rows << mediaDetailRow("dimensions", MediaLibraryTexts::dimensions(),
                           Persian::formatNumber(media.width.value_or(0)) + QStringLiteral(" × ")
                               + Persian::formatNumber(media.height.value_or(0)));
    rows << mediaDetailRow("size", MediaLibraryTexts::size(), formatBytes(media.size));
    if (media.mime && !media.mime->isEmpty())
        rows << mediaDetailRow("type", MediaLibraryTexts::type(), *media.mime, true);
    if (media.alt && !media.alt->isEmpty())
        rows << mediaDetailRow("alt", MediaLibraryTexts::alt(), *media.alt);
    if (media.createdAt && media.createdAt->isValid())
        rows << mediaDetailRow("uploaded", MediaLibraryTexts::uploaded(), JalaliFormat::formatDateTime(*media.createdAt));
    return rows;
}

QString MediaLibraryRules::detailTitle(const SpMedia &media)
{
    return media.name.isEmpty() ? MediaLibraryTexts::untitled() : media.name;
}

QList<SpMedia> MediaLibraryRules::toggled(QList<SpMedia> selection, const SpMedia &media)
{
    // The size tells whether the image was held: if nothing was removed, it is new and goes to the
    // end. From images 7 and 4, toggling 7 leaves 4, and toggling it again gives 4, 7, so the
    // order is that of the latest choice.
    const qsizetype before = selection.size();
    selection.removeIf([&media](const SpMedia &m) { return m.id == media.id; });
    if (selection.size() == before)
        selection.append(media);
    return selection;
}

QVariantMap MediaLibraryRules::places(const QList<SpMedia> &selection)
{
    QVariantMap out;
    // Places count from 1 and are keyed by the id as text, since a QVariantMap has string keys. A
    // selection of 7 then 4 gives "7": 1 and "4": 2, and removing 7 moves 4 up to 1.
    for (qsizetype i = 0; i < selection.size(); ++i)
        out.insert(QString::number(selection.at(i).id), int(i + 1));
    return out;
}

// ------------------------------------------------------------------ the screen's state

MediaLibraryView::MediaLibraryView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

MediaLibraryView::~MediaLibraryView() = default;

void MediaLibraryView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void MediaLibraryView::setPickMode(bool on)
{
    if (m_pick == on)
        return;
    // Pick mode and multiple choice share one signal, so whatever depends on the mode is read
    // again when either changes.
    m_pick = on;
    emit modeChanged();
}

void MediaLibraryView::setMultiple(bool on)
{
    if (m_multiple == on)
        return;
    m_multiple = on;
    emit modeChanged();
}

QString MediaLibraryView::title() const
{
    return m_pick ? MediaLibraryTexts::pickTitle() : MediaLibraryTexts::browseTitle();
}

QString MediaLibraryView::query() const
{
    return m_query ? m_query->state() : QString();
}

QString MediaLibraryView::confirmText() const
{
    return MediaLibraryTexts::confirm(selectionCount());
}

QString MediaLibraryView::uploadLine() const
{
    // m_position counts finished files from 0, so the one on its way is one more: with 1 of 3 done
    // the line says 2 of 3. A count of 0 means no upload and an empty line.
    return m_uploadCount > 0 ? MediaLibraryTexts::uploading(m_position + 1, m_uploadCount) : QString();
}

void MediaLibraryView::attached(Scope &scope)
{
    m_query = spMediaQueryProvider(scope);
    m_list = spMediaProvider(scope);
    connect(m_query.get(), &StateHolderBase::stateChanged, this, &MediaLibraryView::queryChanged);
    m_model->follow<SpMedia>(m_list, &MediaLibraryRules::row, &MediaLibraryRules::key);
    // Emitted by hand because the query holder may already have a text when the screen attaches.
    emit queryChanged();
}

void MediaLibraryView::search(const QString &text)
{
    if (m_query)
        m_query->set(text);
}

std::optional<SpMedia> MediaLibraryView::find(qint64 id) const
{
    // Returns a copy, so the result stays usable if the list changes afterwards. Before the screen
    // is attached, nothing is found.
    if (m_list)
        for (const SpMedia &m : m_list->state().items)
            if (m.id == id)
                return m;
    return std::nullopt;
}

void MediaLibraryView::tap(qint64 id)
{
    if (const std::optional<SpMedia> media = find(id))
        tapMedia(*media);
}

void MediaLibraryView::tapMedia(const SpMedia &media)
{
    if (m_closing)
        return;
    if (!m_pick) {
        details(media.id);
        return;
    }
    if (!m_multiple) {
        // A single choice is also sent as a list, of one image, so the receiver handles one result
        // type in both pick modes.
        close({media});
        return;
    }
    m_selection = MediaLibraryRules::toggled(m_selection, media);
    emit selectionChanged();
}

void MediaLibraryView::details(qint64 id)
{
    const std::optional<SpMedia> media = find(id);
    if (!media || !m_view)
        return;
    const QVariantMap settings{{QStringLiteral("title"), MediaLibraryRules::detailTitle(*media)},
                               {QStringLiteral("objectName"), QStringLiteral("mediaDetailsSheet")}};
    const QVariantMap properties{
        {QStringLiteral("image"), media->image ? QVariant::fromValue(*media->image) : QVariant()},
        {QStringLiteral("rows"), MediaLibraryRules::detailRows(*media)},
        {QStringLiteral("note"), media->processing() ? MediaLibraryTexts::processingNote() : QString()}};
    // Created without a parent, so it has to be given an owner or deleted below.
    auto *content = new QQmlComponent(qmlEngine(m_view), QUrl(QString::fromLatin1(kMediaDetailsContent)));
    // An open sheet becomes the component's parent and takes it along when destroyed. If the
    // component has an error or no sheet opens, it is deleted at once.
    if (QObject *sheet = content->isError() ? nullptr : Sheets::open(m_view, content, settings, properties))
        content->setParent(sheet);
    else
        delete content;
}

void MediaLibraryView::confirm()
{
    // An empty selection does not close the screen, so confirming cannot return an empty list.
    if (picksSeveral() && !m_selection.isEmpty())
        close(m_selection);
}

void MediaLibraryView::close(QList<SpMedia> result)
{
    if (m_closing || !scope())
        return;
    // Set before the pop, so that a tap arriving meanwhile cannot send a second result. If the
    // router refuses the pop, the screen stays open and the flag is taken back to make it usable
    // again.
    m_closing = true;
    if (!appRouterProvider(*scope())->pop(QVariant::fromValue(result)))
        m_closing = false;
}

void MediaLibraryView::took(const SpMedia &media)
{
    if (m_list) {
        const qint64 id = media.id;
        // Removed before it is put in front, so an image the list already holds moves to the top
        // and does not appear twice.
        m_list->removeWhere([id](const SpMedia &m) { return m.id == id; });
        m_list->prepend(media);
    }
    if (!m_pick)
        return;
    const bool held = std::any_of(m_selection.cbegin(), m_selection.cend(), [&media](const SpMedia &m) { return m.id == media.id; });
    // An upload does not replace a choice already made. With one image allowed and 7 held, an
    // uploaded 9 joins the list but 7 stays chosen; with several allowed, 9 is appended.
    if (held || (!m_multiple && !m_selection.isEmpty()))
        return;
    m_selection.append(media);
    emit selectionChanged();
}

void MediaLibraryView::upload()
{
    if (m_uploadCount > 0 || m_closing)
        return;
    pickAndUpload();
}

QCoro::Task<void> MediaLibraryView::pickAndUpload()
{
    if (!scope() || !m_view)
        co_return;
    PlatformRegistry *platform = scope()->platform();
    // Without a platform registry the picker is built with a null file picker.
    ImagePicker picker(platform ? platform->filePicker() : nullptr, nullptr);
    // Any number at once: the library has no room of its own to keep.
    QStringList paths = picker.pickImages(m_view, 0, std::numeric_limits<int>::max(), uploadWidth, uploadQuality);
    co_await uploadFiles(std::move(paths));
}

QCoro::Task<void> MediaLibraryView::uploadFiles(QStringList paths)
{
    // The count is tested here too, as this task can be called without upload(). The paths may be
    // copies prepared for uploading, so a refused batch has to discard them or they would be left
    // behind.
    if (paths.isEmpty() || m_uploadCount > 0 || !scope() || !m_view) {
        for (const QString &path : paths)
            ImagePicker::discardPreparedCopy(path);
        co_return;
    }
    QPointer<MediaLibraryView> self(this);
    // Held weakly, because the repository may go away between two files; the loop tests it before
    // each upload.
    QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
    m_uploadCount = int(paths.size());
    m_position = 0;
    m_progress = 0;
    emit uploadChanged();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        std::optional<SpMedia> stored;
        std::exception_ptr failure;
        try {
            // Thrown inside the try, so a vanished repository takes the same way as a failed
            // upload: the copy is discarded and the error shown.
            if (!repository)
                throw ApiException::ofCode(QStringLiteral("cancelled"));
            UploadProgress onProgress = [self](qint64 sent, qint64 total) {
                // The callback may come after the view is gone, hence the weak pointer. A total of
                // 0 or less is skipped, as it gives no fraction; 30 of 120 bytes give 0.25.
                if (!self || total <= 0)
                    return;
                self->m_progress = qBound(0.0, double(sent) / double(total), 1.0);
                emit self->uploadChanged();
            };
            stored = co_await repository->uploadMedia(path, std::move(onProgress));
        } catch (...) {
            failure = std::current_exception();
        }
        // The copy was made for this upload alone (the user's own file stays).
        ImagePicker::discardPreparedCopy(path);
        // Nobody is left to see the rest, so the upload stops. The current copy is already
        // discarded, so the clean-up starts at the next one: stopping at index 1 of 4 discards 2
        // and 3.
        if (!self || !self->m_view) {
            for (qsizetype rest = i + 1; rest < paths.size(); ++rest)
                ImagePicker::discardPreparedCopy(paths.at(rest));
            co_return;
        }
        // A failed file is reported and the loop goes on, so one error does not cost the files
        // after it.
        if (stored)
            took(*stored);
        else
            Toast::error(m_view, ApiException::wrap(failure));
        // Advances after a failure as well, so the line keeps pace with the files handled and not
        // with those stored.
        ++m_position;
        m_progress = 0;
        emit uploadChanged();
    }
    // Back at 0, the count hides the upload line and lets upload() start again.
    m_uploadCount = 0;
    m_position = 0;
    emit uploadChanged();
}
