/*
 * Lists a seller's change requests page by page, cancels one after a confirming sheet, and sends
 * new ones from a form. The list comes from a controller shared through the scope; the view feeds
 * its items to a model as card maps and works out from items and meta whether a new request may be
 * started. A successful cancellation or creation first invalidates "shopSettings" and then
 * refreshes the list. The form reduces its texts to the filled-in fields before sending, and owns
 * the prepared copy of the chosen document until it is sent, replaced or the form closes.
 */
#include "features/seller/account/change_requests_view.h"

#include "core/api/api_exception.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/shop_settings_texts.h"
#include "features/seller/widgets/field_errors.h"
#include "shared/thread/image_picker.h"

#include <QUrl>

namespace {
const char kRequestConfirmContent[] = "qrc:/Kelvaro/core/widgets/ConfirmSheetContent.qml";

QString requestShown(const std::optional<QString> &value)
{
    // A missing value and an empty one look the same on the card: both become a dash.
    return value && !value->isEmpty() ? Persian::toPersianDigits(*value) : QStringLiteral("—");
}
} // namespace

// ------------------------------------------------------------------ list

ChangeRequestsController::ChangeRequestsController(SellerAccountRepository *repository, QObject *parent)
    : FinPagedNotifier<FinChangeRequest>(parent), m_repository(repository)
{
}

QCoro::Task<PagedList<FinChangeRequest>> ChangeRequestsController::fetchPage(int page)
{
    // Without a repository the fetch ends in a "cancelled" error instead of a call through a null
    // pointer.
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->changeRequests(page);
}

std::shared_ptr<ChangeRequestsController> changeRequestsProvider(Scope &scope)
{
    return scope.watch<ChangeRequestsController>(QStringLiteral("changeRequests"), [](Scope &s) {
        return new ChangeRequestsController(sellerAccountRepositoryProvider(s));
    });
}

// ------------------------------------------------------------------ rules

QList<FinOption> ChangeRequestRules::builtInFields()
{
    return {{QStringLiteral("type"), QStringLiteral("نوع شخصیت")},
            {QStringLiteral("national_code"), QStringLiteral("کد ملی / شناسهٔ ملی")},
            {QStringLiteral("company_name"), QStringLiteral("نام شرکت")},
            {QStringLiteral("economic_code"), QStringLiteral("کد اقتصادی")},
            {QStringLiteral("registration_number"), QStringLiteral("شماره ثبت")},
            {QStringLiteral("iban"), QStringLiteral("شماره شبا")},
            {QStringLiteral("card_number"), QStringLiteral("شماره کارت")},
            {QStringLiteral("account_holder"), QStringLiteral("نام صاحب حساب")}};
}

QList<FinOption> ChangeRequestRules::offeredFields(const JsonValue &meta)
{
    const QList<FinOption> offered = FinOption::listOf(Json::at(meta, "fields"));
    // The server's list replaces the built-in one as a whole; the two are never merged. The
    // built-in fields serve only when the meta names none, as before the first answer.
    return offered.isEmpty() ? builtInFields() : offered;
}

QVariantMap ChangeRequestRules::card(const FinChangeRequest &r)
{
    QVariantList fields;
    for (const FinChangeField &f : r.fields)
        fields.append(QVariantMap{{QStringLiteral("label"), f.label},
                                  {QStringLiteral("old"), requestShown(f.oldValue)},
                                  {QStringLiteral("new"), requestShown(f.newValue)}});
    QStringList footer;
    if (r.documentsCount > 0)
        footer << Persian::toPersianDigits(QString::number(r.documentsCount)) + ShopSettingsTexts::attachments();
    if (r.reviewedAt && r.reviewedAt->isValid())
        footer << ShopSettingsTexts::reviewedPrefix() + JalaliFormat::formatDate(*r.reviewedAt);
    // A request without a valid creation date is titled by its number instead, so the title is
    // never blank.
    const QString title = r.createdAt && r.createdAt->isValid()
                              ? JalaliFormat::formatDateTime(*r.createdAt)
                              : ShopSettingsTexts::requestNumber() + Persian::toPersianDigits(QString::number(r.id));
    // The raw status stands in when the server sent no label for it.
    return {{QStringLiteral("id"), r.id},
            {QStringLiteral("title"), title},
            {QStringLiteral("status"), r.statusLabel.isEmpty() ? r.status : r.statusLabel},
            {QStringLiteral("tone"), r.statusColor.value_or(QString())},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("note"), r.note ? ShopSettingsTexts::notePrefix() + *r.note : QString()},
            {QStringLiteral("reason"), r.reason ? ShopSettingsTexts::rejectedPrefix() + *r.reason : QString()},
            {QStringLiteral("footer"), footer.join(QStringLiteral(" • "))},
            {QStringLiteral("isOpen"), r.isOpen()}};
}

// Gives the key and value pairs to send, in the order of the fields and with the type last. Blank
// texts are skipped, so an empty result means that nothing was filled in, which submitTask reports
// as an error.
QList<QPair<QString, QString>> ChangeRequestRules::changes(const QList<FinOption> &fields, const QVariantMap &texts,
                                                           const QString &type)
{
    QList<QPair<QString, QString>> out;
    for (const FinOption &f : fields) {
        // The type comes from its own parameter and is added after the loop; skipping it here
        // keeps it from being sent twice.
        if (f.key == u"type")
            continue;
        const QString text = texts.value(f.key).toString().trimmed();
        if (text.isEmpty())
            continue;
        // These three can hold letters (an IBAN starts with a country code), so they are only
        // trimmed. Other fields are cut down to their digits: "12-34" becomes "1234", while a text
        // without digits becomes empty and is left out.
        const bool plain = f.key == u"iban" || f.key == u"company_name" || f.key == u"account_holder";
        const QString value = plain ? text : Persian::digitsOnly(text);
        if (!value.isEmpty())
            out.append({f.key, value});
    }
    if (!type.isEmpty())
        out.append({QStringLiteral("type"), type});
    return out;
}

// ------------------------------------------------------------------ the page

ChangeRequestsView::ChangeRequestsView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

ChangeRequestsView::~ChangeRequestsView() = default;

void ChangeRequestsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void ChangeRequestsView::attached(Scope &scope)
{
    m_list = changeRequestsProvider(scope);
    // The callback is stored in the shared controller, which can outlive this view, so it holds a
    // QPointer rather than a bare this. The connection below needs no such care, since Qt cuts it
    // when the view is destroyed.
    QPointer<ChangeRequestsView> self(this);
    m_list->onMeta = [self] {
        if (self)
            emit self->metaChanged();
    };
    connect(m_list.get(), &StateHolderBase::stateChanged, this, &ChangeRequestsView::metaChanged);
    m_model->follow<FinChangeRequest>(
        m_list, &ChangeRequestRules::card, [](const FinChangeRequest &r) { return QString::number(r.id); });
    emit metaChanged();
}

QVariantList ChangeRequestsView::fields() const
{
    QVariantList out;
    // Before the view is attached there is no meta, and the empty object makes offeredFields fall
    // back to the built-in list.
    for (const FinOption &o : ChangeRequestRules::offeredFields(m_list ? m_list->meta() : JsonValue::object()))
        out.append(QVariantMap{{QStringLiteral("key"), o.key}, {QStringLiteral("label"), o.label}});
    return out;
}

bool ChangeRequestsView::hasOpen() const
{
    if (!m_list)
        return false;
    // The server's flag comes first because the items cover only the pages loaded so far, and an
    // open request may lie on a later one. The scan below still finds an open item when the flag
    // is false or missing.
    if (Json::boolean(Json::at(m_list->meta(), "has_open")))
        return true;
    for (const FinChangeRequest &r : m_list->state().items)
        if (r.isOpen())
            return true;
    return false;
}

bool ChangeRequestsView::canCreate() const
{
    if (!m_list || hasOpen())
        return false;
    const auto &s = m_list->state();
    // While a load runs, or an empty list is being refreshed, hasOpen() may not know of an open
    // request yet, so creating stays off. The refreshing test counts only for an empty list; items
    // already shown give hasOpen() something to go by.
    return !(s.loading || (s.items.isEmpty() && m_model->refreshing()));
}

QString ChangeRequestsView::createLabel() const
{
    return hasOpen() ? ShopSettingsTexts::openRequest() : ShopSettingsTexts::newRequest();
}

bool ChangeRequestsView::isOwner() const
{
    if (!scope())
        return false;
    // A session without a seller role counts as not being the owner.
    const AuthState session = authStateProvider(*scope());
    return session.roles.seller && session.roles.seller->isOwner();
}

QVariantList ChangeRequestsView::working() const
{
    QVariantList out;
    for (qint64 id : m_working)
        out.append(id);
    return out;
}

void ChangeRequestsView::refresh()
{
    if (m_list)
        runDetached(m_list->refresh());
}

void ChangeRequestsView::cancel(qint64 id)
{
    // The owner test is made here and not in cancelTask, so a new caller of the task has to make
    // it too.
    if (!m_working.contains(id) && isOwner())
        runDetached(cancelTask(id));
}

QCoro::Task<void> ChangeRequestsView::cancelTask(qint64 id)
{
    if (!m_view || !scope())
        co_return;
    QPointer<ChangeRequestsView> self(this);
    QVariantMap settings{{QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QVariantMap properties{{QStringLiteral("title"), ShopSettingsTexts::cancelRequest()},
                           {QStringLiteral("message"), ShopSettingsTexts::cancelQuestion()},
                           {QStringLiteral("confirmLabel"), ShopSettingsTexts::cancelRequest()},
                           {QStringLiteral("icon"), QStringLiteral("cancel")},
                           {QStringLiteral("destructive"), true}};
    QUrl content(QString::fromLatin1(kRequestConfirmContent));
    const QVariant answer = co_await showSheetAndWait(m_view, std::move(content), std::move(settings), std::move(properties));
    // Everything is tested again, since the view, its item or the scope may have gone while the
    // sheet was open. A sheet closed without an answer gives an invalid QVariant, which reads as
    // false. The id is marked only after the confirmation, so the last test catches a cancellation
    // of the same request that began in the meantime.
    if (!self || !answer.toBool() || !m_view || !scope() || m_working.contains(id))
        co_return;
    m_working.insert(id);
    emit workingChanged();
    // The failure is carried out of the catch block, so that the self test comes before any use of
    // members on both paths.
    std::exception_ptr failure;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        co_await repository->cancelChangeRequest(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        if (m_view)
            Toast::error(m_view, ApiException::wrap(failure));
    } else {
        if (m_view)
            Toast::success(m_view, ShopSettingsTexts::requestCancelled());
        if (scope())
            scope()->invalidate(QStringLiteral("shopSettings"));
        // The refresh is awaited while the id is still in m_working, so the card stays marked as
        // busy until the refresh has ended. After a failure the list is not fetched again and the
        // mark goes at once.
        if (m_list)
            co_await m_list->refresh();
        if (!self)
            co_return;
    }
    m_working.remove(id);
    emit workingChanged();
}

void ChangeRequestsView::created()
{
    runDetached(createdTask());
}

QCoro::Task<void> ChangeRequestsView::createdTask()
{
    QPointer<ChangeRequestsView> self(this);
    if (m_view)
        Toast::success(m_view, ShopSettingsTexts::requestSent());
    if (scope())
        scope()->invalidate(QStringLiteral("shopSettings"));
    if (m_list)
        co_await m_list->refresh();
    // canCreate() and createLabel() are computed when read, so this signal has them read again
    // once the refresh has ended.
    if (self)
        emit metaChanged();
}

// ------------------------------------------------------------------ the form

RequestFormView::RequestFormView(QObject *parent) : ScopeElement(parent) {}

RequestFormView::~RequestFormView()
{
    // Closing the form leaves nothing of the document behind.
    ImagePicker::discardPreparedCopy(m_document);
}

void RequestFormView::setFields(const QVariantList &fields)
{
    // The list is kept in two forms: as QML gave it, and as typed options, whose order and keys
    // changes() follows.
    m_fieldsList = fields;
    m_fields.clear();
    for (const QVariant &v : fields) {
        const QVariantMap m = v.toMap();
        m_fields.append({m.value(QStringLiteral("key")).toString(), m.value(QStringLiteral("label")).toString()});
    }
    emit fieldsChanged();
}

void RequestFormView::setDocument(const QString &path)
{
    // Setting the same path again must stop here, or the discard below would delete the copy that
    // is still in use. With a different path, the earlier copy is discarded, so the form holds at
    // most one.
    if (path == m_document)
        return;
    ImagePicker::discardPreparedCopy(m_document);
    m_document = path;
    emit changed();
}

void RequestFormView::submit(const QVariantMap &texts, const QString &type, const QString &reason)
{
    if (!m_busy)
        runDetached(submitTask(texts, type, reason));
}

// The arguments are taken by value because the coroutine goes on after submit() has returned;
// references to the caller's strings could dangle across the wait.
QCoro::Task<void> RequestFormView::submitTask(QVariantMap texts, QString type, QString reason)
{
    const QList<QPair<QString, QString>> changes = ChangeRequestRules::changes(m_fields, texts, type);
    if (changes.isEmpty()) {
        m_error = ShopSettingsTexts::nothingChanged();
        emit changed();
        co_return;
    }
    // The length is measured without surrounding spaces: "abcd " has five characters but counts as
    // four and is refused. The reason itself goes out as typed.
    if (reason.trimmed().size() < 5) {
        m_error = ShopSettingsTexts::shortReason();
        emit changed();
        co_return;
    }
    if (!scope())
        co_return;
    QPointer<RequestFormView> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();
    // setDocument can change m_document during the request, so the path that was sent is
    // remembered for the clean-up below.
    const QString document = m_document;
    std::exception_ptr failure;
    std::optional<FinChangeRequest> made;
    try {
        QPointer<SellerAccountRepository> repository = sellerAccountRepositoryProvider(*scope());
        made = co_await repository->createChangeRequest(reason, document, changes);
    } catch (...) {
        failure = std::current_exception();
    }
    // made is set only when the request succeeded. The discard comes before the self test, so it
    // also runs when the form was closed during the wait and uses only the local path. After a
    // failure the copy stays, and the seller can submit again without choosing the document anew.
    if (made) {
        // Sent: the prepared copy is not kept.
        ImagePicker::discardPreparedCopy(document);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (made) {
        // A document chosen while the request ran has another path and is kept. The member is
        // cleared directly, since the file behind it was already discarded above.
        if (m_document == document)
            m_document.clear();
        emit changed();
        emit finished(QVariantMap{{QStringLiteral("id"), made->id}});
        co_return;
    }
    // Reached only after an exception: the try block ends with either made or failure set.
    const ApiException error = ApiException::wrap(failure);
    QVariantMap errors;
    QList<std::pair<QString, QStringList>> entries;
    for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
        entries.append({it.key(), it.value()});
    const FieldErrors reader(entries);
    // The reader picks the text for each field; a field for which it gives none stays out of the
    // map.
    for (auto it = error.fields.cbegin(); it != error.fields.cend(); ++it)
        if (const std::optional<QString> m = reader(it.key()))
            errors.insert(it.key(), *m);
    m_errors = errors;
    // The general message is set next to the field errors, so a failure without any field error
    // still has a text to show.
    m_error = error.message;
    emit changed();
}
