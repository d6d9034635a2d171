/*
 * Shows the digital files of the editor's form as rows, applies the user's edits to them and
 * uploads new files. Rows are found by uid, and changes go through the editor's edit; the name and
 * progress of a running upload are kept in the body itself and announced by uploadChanged. An
 * upload runs from the file picker through the size check to the repository, and its answer
 * becomes a new row at the end of the form's files. The body or the editor can go while the panel
 * is open or the file is being sent, so both are checked again after each wait.
 */
#include "features/seller/products/editor/steps/editor_digital_body.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/editor/steps/digital_rules.h"
#include "features/seller/products/editor/steps/digital_step_texts.h"

#include <QDebug>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace {
// A number from QML: none for null, undefined or anything that is not a number.
std::optional<qint64> digitalBodyAmount(const QVariant &value)
{
    // A JavaScript null can arrive as a valid variant of type nullptr, so that type is tested by
    // itself.
    if (!value.isValid() || value.isNull() || value.metaType().id() == QMetaType::Nullptr)
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // A fraction is cut off, so 2.7 gives 2; text that is no number, the empty string included,
    // gives none.
    return ok ? std::optional<qint64>(qint64(d)) : std::nullopt;
}

// The system's open panel is a window of its own: once it closes, the editor's window
// takes the activation back, so that the keyboard stays on the step.
void digitalBodyReactivate(QQuickItem *page)
{
    if (QQuickWindow *window = page ? page->window() : nullptr)
        window->requestActivate();
}

// A read-only lookup that lets the edits below stop before they call the editor. The pointer leads
// into form.files and holds only while that list is unchanged.
const SpDigitalFile *digitalBodyRow(const SpProductForm &form, const QString &uid)
{
    const auto it = std::find_if(form.files.cbegin(), form.files.cend(),
                                 [&](const SpDigitalFile &f) { return f.uid == uid; });
    return it == form.files.cend() ? nullptr : &*it;
}
} // namespace

EditorDigitalBody::EditorDigitalBody(QObject *parent) : EditorStepBody(parent) {}

EditorDigitalBody::~EditorDigitalBody() = default;

qint64 EditorDigitalBody::limitMb() const
{
    // 200 stands in until the options are there, so the note and the size check have a limit to
    // work with.
    return m_editor && m_editor->options() ? m_editor->options()->digitalMaxUploadMb : 200;
}

// ------------------------------------------------------------------ shown values

bool EditorDigitalBody::isDigital() const
{
    return m_editor && m_editor->form() && m_editor->form()->isDigital;
}

bool EditorDigitalBody::switchEnabled() const
{
    if (!m_editor || !m_editor->form() || !m_editor->options())
        return false;
    return digitalSwitchEnabled(*m_editor->options(), *m_editor->form());
}

QString EditorDigitalBody::switchError() const
{
    return m_editor ? m_editor->errors().of(QStringLiteral("is_digital")).value_or(QString()) : QString();
}

QString EditorDigitalBody::filesError() const
{
    return m_editor ? m_editor->errors().of(QStringLiteral("files")).value_or(QString()) : QString();
}

QString EditorDigitalBody::note() const
{
    return DigitalStepTexts::note(limitMb());
}

QVariantList EditorDigitalBody::rows() const
{
    if (!m_editor || !m_editor->form())
        return {};
    const SpProductForm &f = *m_editor->form();
    const EditorErrors &errors = m_editor->errors();
    QVariantList out;
    for (int i = 0; i < f.files.size(); ++i) {
        const SpDigitalFile &row = f.files.at(i);
        // The position on the form is the index in the error keys, since no row is skipped here:
        // the second row reads "files.1.name".
        const QString prefix = QStringLiteral("files.") + QString::number(i) + u'.';
        const bool hasFile = row.path && !row.path->isEmpty();
        const QString file = hasFile ? digitalLastSegment(*row.path) : DigitalStepTexts::noFile();
        auto pathError = errors.of(prefix + QStringLiteral("path"));
        // A message about the row's id has no field of its own, so it is shown in the path's place
        // when the path has none.
        if (!pathError)
            pathError = errors.of(prefix + QStringLiteral("id"));
        // An absent download limit goes out as null, the same value setDownloadLimit reads back as
        // none. A present one goes out as a double, the number type of JavaScript.
        out.append(QVariantMap{
            {QStringLiteral("uid"), row.uid},
            {QStringLiteral("index"), i},
            {QStringLiteral("hasFile"), hasFile},
            {QStringLiteral("fileName"), file},
            {QStringLiteral("sizeText"), formatBytes(row.size)},
            {QStringLiteral("fileLine"), file + DigitalStepTexts::separator() + formatBytes(row.size)},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("downloadLimit"),
             row.downloadLimit ? QVariant(double(*row.downloadLimit)) : QVariant::fromValue(nullptr)},
            {QStringLiteral("hasErrors"), errors.under(QStringLiteral("files.") + QString::number(i)).has_value()},
            {QStringLiteral("nameError"), errors.of(prefix + QStringLiteral("name")).value_or(QString())},
            {QStringLiteral("limitError"), errors.of(prefix + QStringLiteral("download_limit")).value_or(QString())},
            {QStringLiteral("pathError"), pathError.value_or(QString())},
        });
    }
    return out;
}

QString EditorDigitalBody::uploadLine() const
{
    return uploading() ? DigitalStepTexts::uploading(m_uploadName) : QString();
}

// ------------------------------------------------------------------ edits

void EditorDigitalBody::setDigital(bool digital)
{
    if (!m_editor || !m_editor->form() || digital == m_editor->form()->isDigital)
        return;
    // Only turning on needs the permission; turning off passes even when the options are not
    // loaded.
    if (digital && !switchEnabled())
        return;
    m_editor->edit([digital](SpProductForm &f) { f.isDigital = digital; });
}

void EditorDigitalBody::remove(const QString &uid)
{
    // An unknown uid stops here, so the editor gets no empty edit.
    if (!m_editor || !m_editor->form() || !digitalBodyRow(*m_editor->form(), uid))
        return;
    m_editor->edit([&uid](SpProductForm &f) { removeDigitalRow(f.files, uid); });
}

bool EditorDigitalBody::editRow(const QString &uid, const std::function<void(SpDigitalFile &)> &change)
{
    // The row is checked on the current form first, then found again inside the edit, where it can
    // be written to. The result tells whether the row was there.
    if (!m_editor || !m_editor->form() || !digitalBodyRow(*m_editor->form(), uid))
        return false;
    m_editor->edit([&](SpProductForm &f) {
        for (SpDigitalFile &row : f.files) {
            if (row.uid == uid) {
                change(row);
                return;
            }
        }
    });
    return true;
}

void EditorDigitalBody::setName(const QString &uid, const QString &name)
{
    editRow(uid, [&](SpDigitalFile &r) { r.name = name; });
}

void EditorDigitalBody::setDownloadLimit(const QString &uid, const QVariant &limit)
{
    const std::optional<qint64> number = digitalBodyAmount(limit);
    editRow(uid, [&](SpDigitalFile &r) { r.downloadLimit = number; });
}

// ------------------------------------------------------------------ upload

void EditorDigitalBody::upload()
{
    runDetached(uploadTask());
}

QCoro::Task<void> EditorDigitalBody::uploadTask()
{
    // The scope is needed too: the platform's picker and the repository both come from it.
    if (!m_editor || !m_editor->form() || !m_editor->scope() || uploading())
        co_return;
    // Guarded copies, as members can't be reached once the body is gone. The editor has its own
    // pointer because it can go separately.
    QPointer<EditorDigitalBody> self(this);
    QPointer<ProductEditorView> editor = m_editor;
    QQuickItem *context = page();
    PlatformRegistry *platform = editor->scope()->platform();
    FilePickerService *picker = platform ? platform->filePicker() : nullptr;
    if (!picker) {
        Toast::error(context, DigitalStepTexts::pickFailed());
        co_return;
    }
    QList<PickedFile> picked;
    bool failed = false;
    try {
        // This call isn't awaited, yet the body or the editor may be gone when it returns, hence
        // the check that follows before any member is used.
        picked = picker->pick(FilePickerService::Kind::Any, false);
    } catch (const std::exception &e) {
        qDebug() << "digital body: the picker failed:" << e.what();
        failed = true;
    }
    if (!self || !editor)
        co_return;
    // Done before the failure and the empty choice are handled, so the window is activated again
    // in those cases too.
    digitalBodyReactivate(page());
    if (failed) {
        Toast::error(page(), DigitalStepTexts::pickFailed());
        co_return;
    }
    // A second upload asked for while the panel was open is not started.
    if (picked.isEmpty() || picked.first().path.isEmpty() || uploading())
        co_return;
    const QString path = picked.first().path;
    const qint64 size = QFileInfo(path).size();
    const qint64 limit = limitMb();
    // Checked before anything is sent, so a file over the limit costs no transfer and leaves the
    // upload state untouched.
    if (!digitalFileFits(size, limit)) {
        Toast::warning(page(), DigitalStepTexts::tooLarge(limit));
        co_return;
    }
    // For "/docs/book.pdf" the upload line shows "book.pdf", and the row is named "book" if the
    // answer's name is blank.
    const QString name = digitalLastSegment(path);
    m_uploadName = name;
    m_progress = 0;
    emit uploadChanged();

    SellerProductsRepository *repo = sellerProductsRepositoryProvider(*editor->scope());
    // Holds the guarded pointer, not "this", because progress can be reported after the body has
    // gone. A total of 0 or less is skipped, as it can't be divided by; 50 of 200 bytes gives
    // 0.25.
    UploadProgress onProgress = [self](qint64 sent, qint64 total) {
        if (!self || total <= 0)
            return;
        self->m_progress = std::clamp(double(sent) / double(total), 0.0, 1.0);
        emit self->uploadChanged();
    };
    std::exception_ptr failure;
    try {
        const SpUploadedFile answer = co_await repo->uploadProductFile(path, std::move(onProgress));
        if (!self)
            co_return;
        // Without the editor there is no form to add the row to, but the upload state below is
        // still reset.
        if (editor) {
            SpDigitalFile row = digitalRowFromUpload(answer, name, size);
            editor->edit([&row](SpProductForm &f) { f.files.append(std::move(row)); });
        }
    } catch (...) {
        // Kept for later, so that the check of the body comes before the toast, which needs the
        // page.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // A cancelled upload ends without a message.
        if (!error.isCancelled())
            Toast::error(page(), error);
    }
    // Reached after success and failure alike, so the upload line goes away in both cases.
    m_uploadName.clear();
    m_progress = 0;
    emit uploadChanged();
}
