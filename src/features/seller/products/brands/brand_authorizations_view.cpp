/*
 * Runs the brand authorisation page and its request form. The page's model follows the list
 * controller, with BrandAuthRules turning each record into a map for QML, while requesting and
 * withdrawing run as detached coroutines that open a sheet, wait for its answer and then update
 * the list. The form collects a brand, a document and a note, uploads them and emits finished()
 * with the new row. Both classes use a busy flag to hold back a second operation, and after each
 * wait they test a weak pointer to themselves before touching members, since the page or sheet may
 * have closed meanwhile.
 */
#include "features/seller/products/brands/brand_authorizations_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/widgets/link_opener.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/products/brands/brand_authorizations_texts.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/products/widgets/sp_pickers.h"
#include "shared/thread/image_picker.h"

#include <QFileInfo>
#include <QQuickWindow>
#include <QUrl>

namespace {
// Resource paths of the sheet contents, resolved at run time: moving either QML file means
// changing its path here too.
const char kBrandConfirmContent[] = "qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml";
const char kBrandRequestContent[] = "qrc:/Kelvaro/features/seller/products/brands/BrandRequestSheetContent.qml";

QVariantMap brandAuthTab(const QString &key, const QString &label)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}};
}

// The system's open panel is a window of its own: once it closes, the sheet's window
// takes the activation back, so that the keyboard stays in the sheet.
void brandAuthReactivate(QQuickItem *item)
{
    if (QQuickWindow *window = item ? item->window() : nullptr)
        window->requestActivate();
}

} // namespace

// ------------------------------------------------------------------ rules

QVariantList BrandAuthRules::tabs()
{
    // The tab for all requests has an empty key, which is also what status() returns before the
    // page is attached.
    return {brandAuthTab(QString(), BrandAuthTexts::tabAll()),
            brandAuthTab(QStringLiteral("pending"), BrandAuthTexts::tabPending()),
            brandAuthTab(QStringLiteral("approved"), BrandAuthTexts::tabApproved()),
            brandAuthTab(QStringLiteral("rejected"), BrandAuthTexts::tabRejected()),
            brandAuthTab(QStringLiteral("revoked"), BrandAuthTexts::tabRevoked())};
}

// Accepts absolute http and https addresses with a host. A bare "cert.pdf" parses as a relative
// URL but has no scheme or host, so it is refused, as is any ftp address.
bool BrandAuthRules::isWebAddress(const QString &url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// Flattens a record for the tile: absent optional values and invalid dates become empty strings,
// so QML needs no null checks.
QVariantMap BrandAuthRules::row(const SpBrandAuthorization &a)
{
    QString url;
    QString name;
    bool image = false;
    if (a.document) {
        // An address that openDocument() would refuse is left empty here, so both apply the same
        // test.
        if (a.document->url && isWebAddress(*a.document->url))
            url = a.document->url->trimmed();
        name = a.document->name.isEmpty() ? BrandAuthTexts::document() : a.document->name;
        image = a.document->isImage;
    }
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("brand"), a.brand.name},
            {QStringLiteral("statusLabel"), a.statusLabel},
            {QStringLiteral("statusColor"), a.statusColor.value_or(QString())},
            {QStringLiteral("note"), a.note.value_or(QString())},
            {QStringLiteral("reason"), a.reason.value_or(QString())},
            {QStringLiteral("validUntil"),
             a.expiresAt && a.expiresAt->isValid() ? JalaliFormat::formatDate(*a.expiresAt) : QString()},
            {QStringLiteral("created"),
             a.createdAt && a.createdAt->isValid() ? JalaliFormat::formatDateTime(*a.createdAt) : QString()},
            {QStringLiteral("expired"), a.expired()},
            {QStringLiteral("documentUrl"), url},
            {QStringLiteral("documentName"), name},
            {QStringLiteral("documentIsImage"), image},
            {QStringLiteral("canWithdraw"), a.canWithdraw}};
}

// The id as decimal text, for example 42 as "42"; it identifies the row in the paged model.
QString BrandAuthRules::key(const SpBrandAuthorization &a)
{
    return QString::number(a.id);
}

// Packs the brands as id and name maps to pass them into the sheet; brandsOf() is the reverse and
// reads the same two keys.
QVariantList BrandAuthRules::brandsToVariant(const QList<SpIdName> &brands)
{
    QVariantList out;
    for (const SpIdName &b : brands)
        out.append(QVariantMap{{QStringLiteral("id"), b.id}, {QStringLiteral("name"), b.name}});
    return out;
}

QList<SpIdName> BrandAuthRules::brandsOf(const QVariantList &brands)
{
    QList<SpIdName> out;
    for (const QVariant &v : brands) {
        const QVariantMap m = v.toMap();
        SpIdName b;
        // A missing or unreadable id becomes 0; the entry is kept, so the list keeps its length
        // and order.
        b.id = m.value(QStringLiteral("id")).toLongLong();
        b.name = m.value(QStringLiteral("name")).toString();
        out.append(b);
    }
    return out;
}

// ------------------------------------------------------------------ the page

BrandAuthorizationsView::BrandAuthorizationsView(QObject *parent)
    : ScopeElement(parent), m_model(new PagedListModel(this))
{
}

BrandAuthorizationsView::~BrandAuthorizationsView() = default;

void BrandAuthorizationsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

QString BrandAuthorizationsView::status() const
{
    return m_status ? m_status->state() : QString();
}

// Fetches the controllers, then lets the model follow the list. The closing signal makes bindings
// replace the empty status they read before attachment.
void BrandAuthorizationsView::attached(Scope &scope)
{
    m_status = spBrandAuthStatusProvider(scope);
    m_requestable = spRequestableBrandsProvider(scope);
    m_list = spBrandAuthProvider(scope);
    connect(m_status.get(), &StateHolderBase::stateChanged, this, &BrandAuthorizationsView::statusChanged);
    m_model->follow<SpBrandAuthorization>(m_list, &BrandAuthRules::row, &BrandAuthRules::key);
    emit statusChanged();
}

// Emits nothing itself: the status controller's change signal is what reaches QML.
void BrandAuthorizationsView::setStatus(const QString &key)
{
    if (m_status)
        m_status->set(key);
}

void BrandAuthorizationsView::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    emit busyChanged();
}

// Searches the items held by the list controller and returns a copy, so the caller can keep it
// across a wait while the list changes.
std::optional<SpBrandAuthorization> BrandAuthorizationsView::find(qint64 id) const
{
    if (m_list)
        for (const SpBrandAuthorization &a : m_list->state().items)
            if (a.id == id)
                return a;
    return std::nullopt;
}

void BrandAuthorizationsView::request()
{
    if (m_busy || !shown())
        return;
    runDetached(requestTask());
}

void BrandAuthorizationsView::withdraw(qint64 id)
{
    if (m_busy || !shown())
        return;
    runDetached(withdrawTask(id));
}

// Takes an id and looks the address up again, so QML cannot pass in one of its own. Nothing is
// said when there is no usable address; the toast is for an opener that refused.
void BrandAuthorizationsView::openDocument(qint64 id)
{
    const std::optional<SpBrandAuthorization> a = find(id);
    if (!a || !a->document || !a->document->url || !scope())
        return;
    const QString url = a->document->url->trimmed();
    if (!BrandAuthRules::isWebAddress(url))
        return;
    if (!linkOpenerProvider(*scope())->openWeb(QUrl(url, QUrl::StrictMode)) && m_view)
        Toast::error(m_view, BrandAuthTexts::documentOpenFailed());
}

// Finds the brands that can be requested, opens the sheet and refreshes the list after a request
// was sent. Every exit after setBusy(true) must clear the flag unless the page itself is gone, or
// the page would refuse further requests and withdrawals.
QCoro::Task<void> BrandAuthorizationsView::requestTask()
{
    if (m_busy || !scope() || !m_view)
        co_return;
    QPointer<BrandAuthorizationsView> self(this);
    setBusy(true);
    QList<SpIdName> brands = m_requestable ? m_requestable->state() : QList<SpIdName>();
    // Brands already held by the provider are used as they are; the form options are fetched only
    // when there are none.
    if (brands.isEmpty()) {
        std::exception_ptr failure;
        try {
            QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
            const SpFormOptions options = co_await repository->formOptions();
            brands = options.requestableBrands;
        } catch (...) {
            // Kept for later, because the page must be known to exist before the flag is cleared
            // or a toast is shown.
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            // The options could not be read: that failure is what the seller learns,
            // not that there is nothing to ask for.
            setBusy(false);
            if (m_view)
                Toast::error(m_view, ApiException::wrap(failure));
            co_return;
        }
    }
    if (!m_view) {
        setBusy(false);
        co_return;
    }
    if (brands.isEmpty()) {
        setBusy(false);
        Toast::info(m_view, BrandAuthTexts::noBrands());
        co_return;
    }
    QVariantMap settings{{QStringLiteral("title"), BrandAuthTexts::sheetTitle()},
                         {QStringLiteral("objectName"), QStringLiteral("brandRequestSheet")}};
    QVariantMap properties{{QStringLiteral("brands"), BrandAuthRules::brandsToVariant(brands)}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kBrandRequestContent)),
                                                      std::move(settings), std::move(properties));
    if (!self)
        co_return;
    // A sheet closed without a result ends the task quietly, with no toast and no refresh.
    if (!answer.isValid() || answer.isNull() || !m_view) {
        setBusy(false);
        co_return;
    }
    Toast::success(m_view, BrandAuthTexts::requested());
    // The local share keeps the list controller alive during the refresh even if the page is
    // destroyed. The page stays busy until the refresh ends.
    std::shared_ptr<SpBrandAuthController> list = m_list;
    if (list)
        co_await list->refresh();
    if (self)
        setBusy(false);
}

// Asks for confirmation, withdraws on the server and then takes the row out. The record is copied
// before the sheet opens, so its brand name is at hand whatever happens to the list.
QCoro::Task<void> BrandAuthorizationsView::withdrawTask(qint64 id)
{
    const std::optional<SpBrandAuthorization> found = find(id);
    if (!found || m_busy || !scope() || !m_view)
        co_return;
    QPointer<BrandAuthorizationsView> self(this);
    setBusy(true);
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), BrandAuthTexts::withdrawTitle()},
                           {QStringLiteral("message"), BrandAuthTexts::withdrawMessage(found->brand.name)},
                           {QStringLiteral("confirmLabel"), BrandAuthTexts::withdrawTitle()},
                           {QStringLiteral("destructive"), true}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kBrandConfirmContent)),
                                                      std::move(settings), std::move(properties));
    if (!self)
        co_return;
    // An invalid answer converts to false, so dismissing the sheet counts as a refusal. The scope
    // is tested again because the repository is fetched from it next.
    if (!answer.toBool() || !m_view || !scope()) {
        setBusy(false);
        co_return;
    }
    std::exception_ptr failure;
    try {
        QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
        co_await repository->withdrawBrandAuthorization(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before the view is tested, so that the early return below does not leave the page
    // busy.
    setBusy(false);
    if (!m_view)
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
        co_return;
    }
    // Done only after the server accepted the withdrawal. The row is removed locally, with no
    // reload of the list.
    if (m_list)
        m_list->removeWhere([id](const SpBrandAuthorization &a) { return a.id == id; });
    Toast::success(m_view, BrandAuthTexts::withdrawn());
}

// ------------------------------------------------------------------ the request form

BrandRequestForm::BrandRequestForm(QObject *parent) : ScopeElement(parent) {}

// Cleans up after a sheet closed without sending. The document may also be the seller's own file,
// such as a PDF, so discardPreparedCopy() must delete nothing but prepared copies.
BrandRequestForm::~BrandRequestForm()
{
    // A copy on its way is removed by its sending once that ends.
    if (!m_busy)
        ImagePicker::discardPreparedCopy(m_document);
}

void BrandRequestForm::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void BrandRequestForm::setBrands(const QVariantList &brands)
{
    m_brands = BrandAuthRules::brandsOf(brands);
    emit brandsChanged();
}

// The part after the last slash: "/tmp/a/licence.pdf" gives "licence.pdf".
QString BrandRequestForm::documentName() const
{
    return m_document.isEmpty() ? QString() : m_document.section(QLatin1Char('/'), -1);
}

void BrandRequestForm::setNote(const QString &note)
{
    if (m_note == note)
        return;
    m_note = note;
    emit noteChanged();
}

// Reduces the messages of each field to the first one, so a field with two messages shows one;
// fields with an empty list are left out.
QVariantMap BrandRequestForm::errors() const
{
    QVariantMap out;
    for (auto it = m_errors.cbegin(); it != m_errors.cend(); ++it)
        if (!it.value().isEmpty())
            out.insert(it.key(), it.value().first());
    return out;
}

void BrandRequestForm::chooseBrand(const SpIdName &brand)
{
    m_brand = brand;
    emit changed();
}

void BrandRequestForm::chooseDocument(const QString &path)
{
    // Choosing the same path again must stop here, or the next step would discard the very file
    // being chosen.
    if (path.isEmpty() || path == m_document)
        return;
    ImagePicker::discardPreparedCopy(m_document);
    m_document = path;
    emit changed();
}

void BrandRequestForm::pickBrand()
{
    if (!m_busy && m_view)
        runDetached(pickBrandTask());
}

QCoro::Task<void> BrandRequestForm::pickBrandTask()
{
    QPointer<BrandRequestForm> self(this);
    QList<SpPickerItem> items;
    // The entry matching the chosen brand is marked as selected.
    for (const SpIdName &b : m_brands)
        items.append(SpPickerItem{b.name, QString(), QString(), QString(), m_brand && m_brand->id == b.id});
    // The picker answers with an index into the items built above. This copy keeps that index
    // meaningful even if setBrands() replaces the list while the picker is open.
    const QList<SpIdName> brands = m_brands;
    const std::optional<int> index = co_await showSearchPicker(m_view, std::move(items), BrandAuthTexts::brand());
    if (self && index && *index >= 0 && *index < brands.size())
        chooseBrand(brands.at(*index));
}

// Opens the system's picker and takes the chosen picture as the document, in a prepared copy where
// possible.
void BrandRequestForm::pickImage()
{
    if (m_busy || !m_view)
        return;
    PlatformRegistry *platform = scope() ? scope()->platform() : nullptr;
    FilePickerService *picker = platform ? platform->filePicker() : nullptr;
    QList<PickedFile> picked;
    // A missing picker service is treated like one that threw: the seller gets the same message.
    bool failed = picker == nullptr;
    if (picker) {
        try {
            picked = picker->pick(FilePickerService::Kind::Image, false);
        } catch (const std::exception &e) {
            qDebug() << "brand request: the picture picker failed:" << e.what();
            failed = true;
        }
    }
    brandAuthReactivate(m_view);
    // The view is tested again because it may have gone while the panel was open.
    if (!m_view)
        return;
    if (failed) {
        Toast::error(m_view, BrandAuthTexts::imagePickFailed());
        return;
    }
    // No file means the seller cancelled, which is not an error, so nothing is shown.
    if (picked.isEmpty() || picked.first().path.isEmpty())
        return;
    const QString source = picked.first().path;
    // When no copy can be prepared, the picked file itself is used.
    chooseDocument(ImagePicker::prepare(source, imageWidth, imageQuality).value_or(source));
}

void BrandRequestForm::pickPdf()
{
    if (m_busy || !m_view)
        return;
    PlatformRegistry *platform = scope() ? scope()->platform() : nullptr;
    FilePickerService *picker = platform ? platform->filePicker() : nullptr;
    QList<PickedFile> picked;
    bool failed = picker == nullptr;
    if (picker) {
        try {
            // Any kind of file is asked for, narrowed to the pdf suffix; the flow is otherwise
            // that of pickImage(), without a prepared copy.
            picked = picker->pick(FilePickerService::Kind::Any, false, {QStringLiteral("pdf")});
        } catch (const std::exception &e) {
            qDebug() << "brand request: the file picker failed:" << e.what();
            failed = true;
        }
    }
    brandAuthReactivate(m_view);
    if (!m_view)
        return;
    if (failed) {
        Toast::error(m_view, BrandAuthTexts::filePickFailed());
        return;
    }
    if (!picked.isEmpty())
        chooseDocument(picked.first().path);
}

void BrandRequestForm::submit()
{
    if (!m_busy)
        runDetached(submitTask());
}

// Uploads the chosen document with the brand and note. On success the document is cleared and
// finished() carries the new row; on failure the brand, document and note stay as they are for
// another attempt.
QCoro::Task<void> BrandRequestForm::submitTask()
{
    if (m_busy || !m_view || !scope())
        co_return;
    if (!m_brand || m_document.isEmpty()) {
        Toast::warning(m_view, BrandAuthTexts::chooseBoth());
        co_return;
    }
    QPointer<BrandRequestForm> self(this);
    // A copy of the path, since the prepared file must still be discarded after the form and its
    // members are gone.
    const QString path = m_document;
    m_busy = true;
    m_progress = 0;
    emit changed();
    std::optional<SpBrandAuthorization> made;
    std::exception_ptr failure;
    try {
        QPointer<SellerProductsRepository> repository = sellerProductsRepositoryProvider(*scope());
        // May be called after the form has closed, hence the weak pointer. A total of zero or less
        // is skipped to avoid a meaningless division; 5 of 20 bytes gives 0.25.
        UploadProgress onProgress = [self](qint64 sent, qint64 total) {
            if (!self || total <= 0)
                return;
            self->m_progress = qBound(0.0, double(sent) / double(total), 1.0);
            emit self->changed();
        };
        made = co_await repository->requestBrandAuthorization(m_brand->id, path, m_note, std::move(onProgress));
    } catch (...) {
        failure = std::current_exception();
    }
    // Sent and taken, or the sheet is gone: the program's copy has served. After a
    // failure it stays for the next attempt.
    if (made || !self)
        ImagePicker::discardPreparedCopy(path);
    if (!self)
        co_return;
    m_busy = false;
    // chooseDocument() does not look at the busy flag, so another document may have been chosen
    // during the upload; that one is kept.
    if (made && m_document == path)
        m_document.clear();
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // The server's messages per field, which errors() offers to QML; the toast shows the
        // failure as a whole.
        m_errors = error.fields;
        emit changed();
        if (m_view)
            Toast::error(m_view, error);
        co_return;
    }
    emit changed();
    // Emitted last, when the form is no longer busy, so a handler that closes the sheet finds its
    // state settled.
    if (m_view && made)
        emit finished(BrandAuthRules::row(*made));
}
