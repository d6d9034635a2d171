/*
 * Drives the bulk import and export screen and the report of one import. ImportRules turns an
 * SpImport into the maps and lists that QML shows, without touching any view. ImportExportView
 * runs downloads and uploads as detached coroutines, with m_busy marking the one under way, and
 * puts a new import into the list its model follows before opening the report. ImportDetailView
 * loads that report through load, loadOnce and took, where took decides whether the timer keeps
 * asking. Both coroutine paths hold a QPointer to their view and test it after each wait, since
 * the view can be destroyed meanwhile.
 */
#include "features/seller/products/imports/import_views.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/imports/import_texts.h"
#include "features/seller/products/state/sp_products_state.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A download that gave no bytes.
struct ImportEmptyDownload {};

// Converts by way of QString::number, so the digits carry no group separators: 1200 gives ۱۲۰۰.
QString importDigits(qint64 value)
{
    return Persian::toPersianDigits(QString::number(value));
}

// An import without a file name, or with an empty one, goes by its type label, so a tile isn't
// left without a title.
QString importTitleOf(const SpImport &import)
{
    return import.originalName && !import.originalName->isEmpty() ? *import.originalName : import.typeLabel;
}

QString importRowTone(const QString &status)
{
    if (status == u"created")
        return QStringLiteral("success");
    if (status == u"updated")
        return QStringLiteral("info");
    if (status == u"error")
        return QStringLiteral("danger");
    // A status not named above still gets a neutral tone, so an unfamiliar one shows rather than
    // fails.
    return QStringLiteral("gray");
}

// Writes the bytes beside the target and puts them in its place once all are on disk.
std::optional<QString> importWriteFile(const QString &target, const QByteArray &bytes)
{
    // The result is reversed from a success flag: nullopt means written, a text is the reason it
    // failed.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // Taken before the cancel, which puts an error text of its own in place of the real cause.
        const QString why = file.errorString();
        file.cancelWriting();
        // After cancelWriting, commit discards the temporary file and leaves the target as it was;
        // its false result tells nothing new here.
        file.commit();
        return why;
    }
    // Buffered bytes are flushed and the file is renamed here, so a full disk may first show at
    // this point.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
} // namespace

// ------------------------------------------------------------------ rules

QString ImportRules::suggestedName(bool templateFile, const QDateTime &localNow)
{
    if (templateFile)
        return ImportTexts::templateName();
    // MM is the month and mm the minutes. Fields of fixed width, largest first, make the names
    // sort by time.
    return QStringLiteral("products-") + localNow.toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral(".csv");
}

QString ImportRules::counts(const SpImport &import)
{
    return ImportTexts::created() + u' ' + importDigits(import.createdCount) + QStringLiteral(" · ")
        + ImportTexts::updated() + u' ' + importDigits(import.updatedCount) + QStringLiteral(" · ")
        + ImportTexts::errors() + u' ' + importDigits(import.errorCount);
}

QVariantMap ImportRules::tile(const SpImport &import)
{
    const QString when = import.createdAt && import.createdAt->isValid() ? JalaliFormat::formatDateTime(*import.createdAt)
                                                                         : QString();
    // The counts stay empty until the import has finished, so a tile doesn't show half-way numbers
    // as a result.
    return {{QStringLiteral("id"), import.id},
            {QStringLiteral("csv"), import.type == u"csv"},
            {QStringLiteral("title"), importTitleOf(import)},
            {QStringLiteral("subtitle"), import.typeLabel + QStringLiteral(" · ") + when},
            {QStringLiteral("counts"), import.finished ? counts(import) : QString()},
            {QStringLiteral("statusLabel"), import.statusLabel},
            {QStringLiteral("statusColor"), import.statusColor.value_or(QString())}};
}

QString ImportRules::tileKey(const SpImport &import)
{
    // The id alone is the key, so it stays the same while an import's status and counts change.
    return QString::number(import.id);
}

QVariantMap ImportRules::summary(const SpImport &import)
{
    const std::optional<double> progress = import.progress();
    // Below one total row there is nothing to measure against, so the line says the import waits
    // in the queue. The line is worked out either way and blanked below for a finished import.
    const QString line = import.totalRows < 1 ? ImportTexts::waiting()
                                              : importDigits(import.processedRows) + ImportTexts::of()
            + importDigits(import.totalRows) + ImportTexts::rowsAuto();
    const auto when = [](const std::optional<QDateTime> &t) {
        return t && t->isValid() ? JalaliFormat::formatDateTime(*t) : QString();
    };
    // Unknown progress goes out as -1, since 0 would read as an import that has begun and done
    // nothing.
    return {{QStringLiteral("id"), import.id},
            {QStringLiteral("title"), importTitleOf(import)},
            {QStringLiteral("typeLabel"), import.typeLabel},
            {QStringLiteral("statusLabel"), import.statusLabel},
            {QStringLiteral("statusColor"), import.statusColor.value_or(QString())},
            {QStringLiteral("finished"), import.finished},
            {QStringLiteral("progress"), progress.value_or(-1.0)},
            {QStringLiteral("progressLine"), import.finished ? QString() : line},
            {QStringLiteral("created"), importDigits(import.createdCount)},
            {QStringLiteral("updated"), importDigits(import.updatedCount)},
            {QStringLiteral("errors"), importDigits(import.errorCount)},
            {QStringLiteral("message"), import.message.value_or(QString())},
            {QStringLiteral("failed"), import.status == u"failed"},
            {QStringLiteral("createdAt"), when(import.createdAt)},
            {QStringLiteral("finishedAt"), when(import.finishedAt)}};
}

// Keeps the report's order and each row's own number, so with errorsOnly the numbers shown can
// have gaps.
QVariantList ImportRules::rows(const SpImport &import, bool errorsOnly)
{
    QVariantList out;
    for (const SpImportRow &r : import.report) {
        if (errorsOnly && !r.isError())
            continue;
        out << QVariantMap{{QStringLiteral("row"), importDigits(r.row)},
                           {QStringLiteral("sku"), r.sku.value_or(QString())},
                           {QStringLiteral("statusLabel"), r.statusLabel},
                           {QStringLiteral("tone"), importRowTone(r.status)},
                           {QStringLiteral("error"), r.isError()},
                           {QStringLiteral("messages"), r.messages}};
    }
    return out;
}

QString ImportRules::subtitle(qint64 id)
{
    return u'#' + Persian::formatNumber(id);
}

// ------------------------------------------------------------------ the import and export screen

ImportExportView::ImportExportView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

ImportExportView::~ImportExportView() = default;

void ImportExportView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// The shared pointer keeps the controller for the view's lifetime, and uploadFile edits this same
// list, so a new import reaches the model without a reload.
void ImportExportView::attached(Scope &scope)
{
    m_list = spImportsProvider(scope);
    m_model->follow<SpImport>(m_list, &ImportRules::tile, &ImportRules::tileKey);
}

// Starts and ends an action alike. Setting the progress back to 0 each time keeps one upload's
// fraction from showing in the next, and one signal serves both properties.
void ImportExportView::setBusy(const QString &key)
{
    m_busy = key;
    m_progress = 0;
    emit busyChanged();
}

void ImportExportView::download(bool templateFile)
{
    // downloadFile tests m_busy again because it is public and can be called without passing here;
    // upload and uploadFile are paired the same way.
    if (m_busy.isEmpty())
        runDetached(downloadFile(templateFile));
}

void ImportExportView::upload(bool images)
{
    if (m_busy.isEmpty())
        runDetached(uploadFile(images));
}

void ImportExportView::open(qint64 id)
{
    if (scope())
        appRouterProvider(*scope())->push(SellerP4Paths::importDetailPath(id));
}

// Fetches the bytes first and asks for a place afterwards, so the save dialog doesn't open for a
// download that failed or came back empty. Outcomes are carried out of the try block and reported
// in one place, before the busy mark is cleared.
QCoro::Task<void> ImportExportView::downloadFile(bool templateFile)
{
    if (!m_busy.isEmpty() || !scope() || !m_view)
        co_return;
    QPointer<ImportExportView> self(this);
    QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
    PlatformRegistry *platform = scope()->platform();
    // Read before the download, so the suggested name tells when the export was asked for, not
    // when it arrived.
    const QDateTime now = clockProvider(*scope())->nowUtc().toLocalTime();
    // Set before the first co_await, so a second action is turned away while this one is
    // suspended.
    setBusy(templateFile ? QStringLiteral("template") : QStringLiteral("export"));
    std::exception_ptr failure;
    bool empty = false;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        QByteArray bytes;
        if (templateFile)
            bytes = co_await repository->importTemplate();
        else
            bytes = co_await repository->exportCsv();
        // The resumed coroutine must not touch a member before this test: self is null once the
        // view object is gone, and m_view once its item is.
        if (!self || !self->m_view)
            co_return;
        if (bytes.isEmpty()) {
            empty = true;
        } else {
            // With no file selector the target stays empty, which is handled like a dismissed
            // dialog: nothing is written and no toast appears.
            FileSelectorService *selector = platform ? platform->fileSelector() : nullptr;
            // The system's dialog asks before a file of that name is replaced.
            const std::optional<QString> target =
                selector ? selector->saveFile(ImportTexts::saveTitle(), ImportRules::suggestedName(templateFile, now),
                                              {QStringLiteral("CSV (*.csv)")})
                         : std::nullopt;
            if (self && self->m_view && target && !target->isEmpty()) {
                // A returned text means failure. The system's reason is dropped for the fixed
                // Persian message.
                if (importWriteFile(*target, bytes))
                    throw ApiException(QStringLiteral("file"), ImportTexts::writeFailed());
                Toast::success(m_view, ImportTexts::saved() + QFileInfo(*target).fileName());
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->m_view)
        co_return;
    // Empty bytes are not an exception, so they have a flag of their own. When neither is set, the
    // file was saved or the seller chose no place, and nothing more is said.
    if (empty)
        Toast::error(m_view, ApiException(QStringLiteral("empty"), ImportTexts::emptyDownload()));
    else if (failure)
        Toast::error(m_view, ApiException::wrap(failure));
    setBusy(QString());
}

// Picks a file, sends it and then acts on the import that the answer describes. The repository,
// revision controller and router are fetched before the wait and held by QPointer, because each
// may be gone when the upload ends.
QCoro::Task<void> ImportExportView::uploadFile(bool images)
{
    if (!m_busy.isEmpty() || !scope() || !m_view)
        co_return;
    QPointer<ImportExportView> self(this);
    Scope *scopeOf = scope();
    PlatformRegistry *platform = scopeOf->platform();
    FilePickerService *picker = platform ? platform->filePicker() : nullptr;
    if (!picker) {
        Toast::error(m_view, ApiException(QStringLiteral("picker"), ImportTexts::pickFailed()));
        co_return;
    }
    const QStringList extensions = images ? QStringList{QStringLiteral("zip")}
                                          : QStringList{QStringLiteral("csv"), QStringLiteral("txt")};
    const QList<PickedFile> picked = picker->pick(FilePickerService::Kind::Any, false, extensions);
    // A dismissed picker ends here without a toast.
    if (!self || !self->m_view || picked.isEmpty() || picked.first().path.isEmpty())
        co_return;
    const QString path = picked.first().path;
    QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scopeOf);
    QPointer<SpProductsRevisionController> revision = spProductsRevisionProvider(*scopeOf);
    QPointer<Router> router = appRouterProvider(*scopeOf);
    // Marked busy only now that a file is chosen, so the returns above have nothing to reset.
    setBusy(images ? QStringLiteral("zip") : QStringLiteral("csv"));
    // The callback may fire after the view is gone, hence the captured QPointer. A total of 0 or
    // less gives no fraction and is ignored, which also avoids a division by zero.
    UploadProgress onProgress = [self](qint64 sent, qint64 total) {
        if (!self || !self->m_view || total <= 0)
            return;
        // 512 of 2048 bytes gives 0.25; the bound keeps the fraction at 1 should more be reported
        // sent than the total.
        self->m_progress = qBound(0.0, double(sent) / double(total), 1.0);
        emit self->busyChanged();
    };
    std::optional<SpImportStart> started;
    std::exception_ptr failure;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        if (images)
            started = co_await repository->importImages(path, std::move(onProgress));
        else
            started = co_await repository->importCsv(path, std::move(onProgress));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !self->m_view)
        co_return;
    // Either started holds the answer or failure holds the exception, so the else branch has
    // something to wrap.
    if (started) {
        const SpImport &import = started->import;
        const QString notice = started->notice.value_or(QString());
        // The answer's own notice wins; without one the text depends on whether the file was
        // queued or already processed.
        Toast::success(m_view, !notice.isEmpty() ? notice : started->queued ? ImportTexts::queued() : ImportTexts::processed());
        if (m_list) {
            const qint64 id = import.id;
            // Taking out an entry with the same id first keeps the import from standing in the
            // list twice.
            m_list->removeWhere([id](const SpImport &i) { return i.id == id; });
            m_list->prepend(import);
        }
        // An import that is already finished changed the products now, so the revision moves at
        // once. For one still running, ImportDetailView::took does it if the report sees it
        // finish.
        if (import.finished && revision)
            revision->bump();
        if (router)
            router->push(SellerP4Paths::importDetailPath(import.id));
    } else {
        Toast::error(m_view, ApiException::wrap(failure));
    }
    setBusy(QString());
}

// ------------------------------------------------------------------ an import's report

ImportDetailView::ImportDetailView(QObject *parent) : ScopeElement(parent) {}

// Defined here because the header only forward-declares ClockTimer, and the unique_ptr needs the
// complete type to delete it.
ImportDetailView::~ImportDetailView() = default;

void ImportDetailView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void ImportDetailView::setImportId(qint64 id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit importIdChanged();
}

void ImportDetailView::setErrorsOnly(bool on)
{
    if (m_errorsOnly == on)
        return;
    // The rows getter filters on each read, so the signal is enough and the report isn't loaded
    // again.
    m_errorsOnly = on;
    emit changed();
}

bool ImportDetailView::polling() const
{
    // The timer doesn't exist until a first unfinished answer arrives, so a null one counts as not
    // polling.
    return m_timer && m_timer->isActive();
}

void ImportDetailView::attached(Scope &)
{
    // A second attach doesn't load again; m_started is not reset.
    if (!m_started) {
        m_started = true;
        load();
    }
}

void ImportDetailView::load()
{
    // The timer's ticks and calls from QML both pass through this guard, and loadOnce relies on it
    // for a scope that isn't null.
    if (m_inFlight || !scope())
        return;
    runDetached(loadOnce());
}

void ImportDetailView::stopPolling()
{
    if (m_timer)
        m_timer->stop();
}

QCoro::Task<void> ImportDetailView::loadOnce()
{
    QPointer<ImportDetailView> self(this);
    QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
    // A QCoro task runs at once up to its first suspension, so the mark is set before load returns
    // and overlapping calls are turned away.
    m_inFlight = true;
    emit loadingChanged();
    std::optional<SpImport> answer;
    std::exception_ptr failure;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        answer = co_await repository->importDetail(m_id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before took runs, so listeners that its signal wakes already see loading as false.
    m_inFlight = false;
    emit loadingChanged();
    if (answer) {
        took(*answer);
    } else if (!m_import) {
        // A failure once the report is shown keeps it, and the polling goes on.
        m_error = QmlPromise::errorMap(failure);
        // A failed first load starts no timer, so another try needs a new call to load.
        emit changed();
    }
}

void ImportDetailView::took(const SpImport &answer)
{
    // Worked out before m_import is replaced. It is false for the first answer, so opening the
    // report of an import that finished long ago doesn't reload the product lists.
    const bool wasRunning = m_import && !m_import->finished;
    // A finished report stays finished: a late or stale answer never winds it back.
    if (m_import && m_import->finished && !answer.finished)
        return;
    m_import = answer;
    m_error = QVariant();
    if (answer.finished) {
        stopPolling();
        // Reached once per watched import: from here on m_import is finished, so a later finished
        // answer finds wasRunning false.
        if (wasRunning && scope())
            spProductsRevisionProvider(*scope())->bump();
    } else if (!polling() && scope()) {
        // The timer is made once and reused; the polling test above keeps an answer from
        // restarting one that is already running.
        if (!m_timer)
            m_timer = clockProvider(*scope())->createTimer();
        QPointer<ImportDetailView> self(this);
        m_timer->start(std::chrono::milliseconds(pollMs), [self] {
            // A tick that finds the previous load on its way lets it be.
            if (self)
                self->load();
        }, true);
    }
    // Sent after the timer was started or stopped, because the polling property shares this signal
    // and would otherwise be read too early.
    emit changed();
}
