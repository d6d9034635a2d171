/*
 * Turns payout data into maps for QML, and runs the page's and the request sheet's actions as
 * coroutines. Once a scope is attached, PayoutsView takes the preview holder and one list per
 * status tab from their providers, and the model follows the list of the current tab through
 * PayoutRules::row and key. Actions mark themselves as running, wait, check that the object still
 * exists, and only then touch members again. The request sheet receives the preview as a map,
 * PayoutRequestForm turns it back into values to validate against, and a payout made there leads
 * to a balance reload and a refresh.
 */
#include "features/seller/finance/payouts_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/sheet_wait.h"
#include "core/widgets/toast.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/finance_state.h"
#include "features/seller/finance/finance_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/state/dashboard_providers.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_preview.h"

#include <QUrl>

namespace {
// Loaded by URL at run time, so the compiler does not notice when the QML file is moved or
// renamed; this path has to be changed along with it.
const char kPayoutRequestContent[] = "qrc:/Kelvaro/features/seller/finance/PayoutRequestSheetContent.qml";

QString payoutTomanText(Rial amount)
{
    return amount.formatToman();
}

// Zero becomes an empty text, which the card takes as "not shown"; payoutTomanText formats zero
// like any other amount.
QString payoutOptionalToman(Rial amount)
{
    return amount.amount == 0 ? QString() : amount.formatToman();
}

// The tip stays empty when the time is missing or invalid, so a step can be done and still have no
// date to show.
QVariantMap payoutStep(const QString &label, bool done, const std::optional<QDateTime> &at)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("done"), done},
            {QStringLiteral("tip"), at && at->isValid() ? JalaliFormat::formatDateTime(*at) : QString()}};
}
} // namespace

// ------------------------------------------------------------------ rules

QVariantMap PayoutRules::preview(const FinPayoutPreview &p)
{
    // Amounts go out twice: as text to show and, under a key ending in "Rials", as a number for
    // previewOf to read back. The number is a double because that is what QML's JavaScript works
    // with; whole numbers stay exact in it up to 2^53.
    return {{QStringLiteral("withdrawable"), payoutTomanText(p.withdrawable)},
            {QStringLiteral("withdrawableRials"), double(p.withdrawable.amount)},
            {QStringLiteral("available"), payoutTomanText(p.available)},
            {QStringLiteral("availableRials"), double(p.available.amount)},
            {QStringLiteral("pending"), payoutTomanText(p.pending)},
            {QStringLiteral("pendingRials"), double(p.pending.amount)},
            {QStringLiteral("openPayouts"), payoutOptionalToman(p.openPayouts)},
            {QStringLiteral("openPayoutsRials"), double(p.openPayouts.amount)},
            {QStringLiteral("minPayout"), payoutOptionalToman(p.minPayout)},
            {QStringLiteral("minPayoutRials"), double(p.minPayout.amount)},
            {QStringLiteral("nextRelease"),
             p.nextReleaseAt && p.nextReleaseAt->isValid() ? JalaliFormat::formatDate(*p.nextReleaseAt) : QString()},
            {QStringLiteral("nextReleaseAt"), p.nextReleaseAt ? p.nextReleaseAt->toString(Qt::ISODate) : QString()},
            {QStringLiteral("iban"), p.ibanMasked.value_or(QString())},
            {QStringLiteral("hasIban"), p.ibanMasked.has_value()},
            {QStringLiteral("accountHolder"), p.accountHolder.value_or(QString())},
            {QStringLiteral("ibanVerified"), p.ibanVerified},
            {QStringLiteral("inDebt"), p.inDebt},
            {QStringLiteral("debt"), payoutTomanText(p.debt)},
            {QStringLiteral("debtRials"), double(p.debt.amount)},
            {QStringLiteral("blockedReason"), p.blockedReason.value_or(QString())},
            {QStringLiteral("permission"), p.permission},
            {QStringLiteral("canRequest"), p.canRequest}};
}

// The way back from preview(). It reads the "Rials" numbers and the ISO date, not the formatted
// texts, so a key renamed in one of the two functions must be renamed in the other.
FinPayoutPreview PayoutRules::previewOf(const QVariantMap &m)
{
    // A missing key reads as 0 rather than failing.
    auto rial = [&m](const char *key) { return Rial(qint64(m.value(QLatin1String(key)).toDouble())); };
    // preview() writes an absent value as an empty text, so an empty text becomes absent again
    // here.
    auto text = [&m](const char *key) -> std::optional<QString> {
        const QString t = m.value(QLatin1String(key)).toString();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    FinPayoutPreview p;
    p.withdrawable = rial("withdrawableRials");
    p.available = rial("availableRials");
    p.pending = rial("pendingRials");
    p.openPayouts = rial("openPayoutsRials");
    p.minPayout = rial("minPayoutRials");
    p.debt = rial("debtRials");
    p.ibanMasked = text("iban");
    p.accountHolder = text("accountHolder");
    p.ibanVerified = m.value(QStringLiteral("ibanVerified")).toBool();
    p.inDebt = m.value(QStringLiteral("inDebt")).toBool();
    if (const std::optional<QString> at = text("nextReleaseAt"))
        p.nextReleaseAt = QDateTime::fromString(*at, Qt::ISODate);
    p.blockedReason = text("blockedReason");
    p.permission = m.value(QStringLiteral("permission")).toBool();
    p.canRequest = m.value(QStringLiteral("canRequest")).toBool();
    return p;
}

// Builds a card from the payout's own fields. The meta line joins receipt number, creation time
// and the automatic mark, leaving out the number when there is none; the status falls back to its
// raw key when it has no label.
QVariantMap PayoutRules::row(const FinPayout &p)
{
    // The receipt number runs left to right inside the line.
    QString meta = p.receiptNumber.isEmpty() ? QString() : Persian::ltr(Persian::toPersianDigits(p.receiptNumber));
    // A valid timestamp wins; otherwise the Jalali text that came with the payout is used.
    const QString created = p.createdAt && p.createdAt->isValid() ? JalaliFormat::formatDateTime(*p.createdAt)
                                                                  : finJalaliText(p.createdAtJalali);
    meta = meta.isEmpty() ? created : meta + QStringLiteral(" • ") + created;
    if (p.isAuto)
        meta += FinanceTexts::autoPayout();
    const int index = p.stepIndex();
    const bool rejected = p.isRejected();
    // With stepIndex() at 2, steps 0, 1 and 2 are done and step 3 is open. A rejected payout
    // counts only step 0, the request itself, whatever its index says.
    auto done = [&](int step) { return rejected ? step == 0 : step <= index; };
    const QVariantList steps{payoutStep(FinanceTexts::stepRequested(), done(0), p.createdAt),
                             payoutStep(FinanceTexts::stepApproved(), done(1), p.approvedAt),
                             payoutStep(FinanceTexts::stepExported(), done(2), p.exportedAt),
                             payoutStep(FinanceTexts::stepPaid(), done(3), p.paidAt)};
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("amount"), p.amount.formatToman()},
            {QStringLiteral("amountRials"), double(p.amount.amount)},
            {QStringLiteral("status"), p.statusLabel.isEmpty() ? p.status : p.statusLabel},
            {QStringLiteral("tone"), p.statusColor.value_or(QString())},
            {QStringLiteral("meta"), meta},
            {QStringLiteral("steps"), steps},
            {QStringLiteral("rejected"), rejected},
            {QStringLiteral("trackingCode"), p.trackingCode.value_or(QString())},
            {QStringLiteral("note"), p.note.value_or(QString())},
            {QStringLiteral("canReceipt"), p.canReceipt},
            {QStringLiteral("canCancel"), p.canCancel}};
}

QString PayoutRules::key(const FinPayout &p)
{
    return QString::number(p.id);
}

// The chip with the empty key stands for no status filter and is selected when status is empty.
// The others keep the order of the meta's "statuses".
QVariantList PayoutRules::chips(const JsonValue &meta, const QString &status)
{
    QVariantList out{QVariantMap{{QStringLiteral("key"), QString()},
                                 {QStringLiteral("label"), FinanceTexts::all()},
                                 {QStringLiteral("selected"), status.isEmpty()}}};
    const JsonValue &counts = Json::at(meta, "counts");
    for (const FinOption &o : FinOption::listOf(Json::at(meta, "statuses"))) {
        // An empty key would duplicate the first chip.
        if (o.key.isEmpty())
            continue;
        QString label = o.label;
        // A status missing from "counts" keeps its plain label instead of showing a made-up zero.
        if (counts.is_object() && counts.contains(o.key.toStdString()))
            label += QStringLiteral(" (") + Persian::formatInteger(finCount(counts, o.key)) + QLatin1Char(')');
        out.append(QVariantMap{{QStringLiteral("key"), o.key},
                               {QStringLiteral("label"), label},
                               {QStringLiteral("selected"), o.key == status}});
    }
    return out;
}

// Separators and words are dropped before parsing, so "50,000" gives 50000.
qint64 PayoutRules::tomanOf(const QString &text)
{
    const QString digits = Persian::digitsOnly(text);
    if (digits.isEmpty())
        return 0;
    return Rial::parseInt(digits);
}

// The typed amount is in toman and the limits are in rials, hence the division by 10. With a
// minimum of 500,000 rials, 49,999 is refused and 50,000 passes; a minimum of 0 means there is
// none. Whole division rounds the upper limit down: 1,234,567 rials allow 123,456 toman.
QString PayoutRules::validate(qint64 toman, Rial minPayout, Rial withdrawable)
{
    if (toman < 1)
        return FinanceTexts::enterAmount();
    if (minPayout.amount != 0 && toman < minPayout.amount / 10)
        return FinanceTexts::belowMinimum(minPayout.formatToman());
    if (toman > withdrawable.amount / 10)
        return FinanceTexts::aboveWithdrawable(withdrawable.formatToman());
    return QString();
}

// A document without a receipt number and a payout with id 57 give "payout-receipt-57".
QString PayoutRules::receiptFileName(const JsonValue &document, qint64 id)
{
    const JsonValue &number = Json::at(document, "receipt_number");
    const QString part = number.is_null() ? QString::number(id) : Json::textOf(number);
    return QStringLiteral("payout-receipt-") + Persian::toLatinDigits(part);
}

// ------------------------------------------------------------------ the page

PayoutsView::PayoutsView(QObject *parent) : ScopeElement(parent), m_model(new PagedListModel(this)) {}

PayoutsView::~PayoutsView() = default;

void PayoutsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Until this runs m_preview is null and preview() answers "loading", so the closing signal makes
// QML read it again. The repository's signal is tied to this object and is disconnected when the
// view is destroyed.
void PayoutsView::attached(Scope &scope)
{
    m_preview = payoutPreviewProvider(scope);
    connect(m_preview.get(), &StateHolderBase::stateChanged, this, &PayoutsView::previewChanged);
    connect(sellerFinanceRepositoryProvider(scope), &SellerFinanceRepository::payoutsMoved, this,
            [this] { runDetached(refreshTask()); });
    follow();
    emit previewChanged();
}

// Null until follow() has stored a list for the current status, so callers check it.
std::shared_ptr<PayoutsController> PayoutsView::list() const
{
    return m_lists.value(m_status);
}

void PayoutsView::follow()
{
    // A status set before the scope is attached is only remembered; attached() calls this again
    // and picks it up.
    if (!scope())
        return;
    std::shared_ptr<PayoutsController> list = m_lists.value(m_status);
    if (!list) {
        list = payoutsProvider(*scope(), m_status);
        m_lists.insert(m_status, list);
        // The list is shared and may outlive the page, so its callback holds a guarded pointer
        // instead of a plain this.
        QPointer<PayoutsView> self(this);
        list->onMeta = [self] {
            if (self)
                emit self->chipsChanged();
        };
    }
    m_model->follow<FinPayout>(list, &PayoutRules::row, &PayoutRules::key);
    // A list kept from an earlier visit may have its meta already and report nothing new, yet the
    // selected chip has changed.
    emit chipsChanged();
}

void PayoutsView::setStatus(const QString &key)
{
    if (key == m_status)
        return;
    // Set before the signal and follow(), since both lead to code that reads m_status.
    m_status = key;
    emit statusChanged();
    follow();
}

QVariantMap PayoutsView::preview() const
{
    if (!m_preview)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_preview->state();
    // A value comes first, so a card stays up while a reload runs or after it failed. An error
    // shows only when there is no value and nothing is loading, so a retry goes back to "loading".
    if (s.hasValue())
        return {{QStringLiteral("state"), QStringLiteral("data")}, {QStringLiteral("card"), PayoutRules::preview(*s.value())}};
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

QVariantList PayoutsView::chips() const
{
    const std::shared_ptr<PayoutsController> l = list();
    return PayoutRules::chips(l ? l->meta() : JsonValue::object(), m_status);
}

QVariantList PayoutsView::working() const
{
    QVariantList out;
    for (qint64 id : m_working)
        out.append(id);
    return out;
}

// Searches the items loaded in the list on show and returns a copy, which stays valid when that
// list is refreshed during a wait.
std::optional<FinPayout> PayoutsView::find(qint64 id) const
{
    if (const std::shared_ptr<PayoutsController> l = list())
        for (const FinPayout &p : l->state().items)
            if (p.id == id)
                return p;
    return std::nullopt;
}

// Marks a card as busy and returns false if it already was. Cancel and receipt share the set, so
// one blocks the other on the same card. A true result must be matched by end().
bool PayoutsView::begin(qint64 id)
{
    if (m_working.contains(id))
        return false;
    m_working.insert(id);
    emit workingChanged();
    return true;
}

void PayoutsView::end(qint64 id)
{
    if (m_working.remove(id))
        emit workingChanged();
}

void PayoutsView::refresh()
{
    runDetached(refreshTask());
}

void PayoutsView::retryPreview()
{
    if (m_preview)
        m_preview->reload();
}

// Starts the preview's reload without waiting for it, then waits for the list on show. The local
// shared pointer keeps that list alive until its refresh is over, even if the page goes away.
QCoro::Task<void> PayoutsView::refreshTask()
{
    if (m_preview)
        m_preview->reload();
    if (std::shared_ptr<PayoutsController> l = list())
        co_await l->refresh();
}

void PayoutsView::request()
{
    if (!m_requesting && m_view)
        runDetached(requestTask());
}

void PayoutsView::cancel(qint64 id)
{
    if (!m_working.contains(id) && m_view)
        runDetached(cancelTask(id));
}

void PayoutsView::receipt(qint64 id)
{
    if (!m_working.contains(id) && m_view)
        runDetached(receiptTask(id));
}

QCoro::Task<void> PayoutsView::requestTask()
{
    // The task can be called directly, so it repeats the checks of request(). Without a loaded
    // preview there is nothing to hand to the sheet.
    if (m_requesting || !m_view || !scope() || !m_preview || !m_preview->value())
        co_return;
    QPointer<PayoutsView> self(this);
    m_requesting = true;
    emit workingChanged();
    QVariantMap settings{{QStringLiteral("title"), FinanceTexts::requestAction()},
                         {QStringLiteral("objectName"), QStringLiteral("payoutRequestSheet")}};
    QVariantMap properties{{QStringLiteral("preview"), PayoutRules::preview(*m_preview->value())}};
    const QVariant answer = co_await showSheetAndWait(m_view, QUrl(QString::fromLatin1(kPayoutRequestContent)),
                                                      std::move(settings), std::move(properties));
    // The page may be destroyed while the sheet is open, so this check has to come before members
    // are touched.
    if (!self)
        co_return;
    m_requesting = false;
    emit workingChanged();
    const QVariantMap payout = answer.toMap();
    // An empty answer means the sheet closed without a payout; the view or scope may also have
    // gone in the meantime.
    if (payout.isEmpty() || !m_view || !scope())
        co_return;
    Toast::success(m_view, FinanceTexts::requested(payout.value(QStringLiteral("amount")).toString()));
    reloadSellerBalance(*scope());
    co_await refreshTask();
}

QCoro::Task<void> PayoutsView::cancelTask(qint64 id)
{
    const std::optional<FinPayout> found = find(id);
    // begin() stands last so that an earlier failed check leaves no mark behind.
    if (!found || !m_view || !scope() || !begin(id))
        co_return;
    QPointer<PayoutsView> self(this);
    const QString amount = found->amount.formatToman();
    const bool confirmed = co_await askToConfirm(m_view, FinanceTexts::cancelTitle(), FinanceTexts::cancelMessage(amount),
                                                 FinanceTexts::cancelRequest(), QStringLiteral("cancel"), true);
    if (!self)
        co_return;
    // The card was marked before the question was asked, so declining has to release it too.
    if (!confirmed || !m_view || !scope()) {
        end(id);
        co_return;
    }
    // co_await is not allowed inside a catch block, so the failure is kept and dealt with after
    // it.
    std::exception_ptr failure;
    try {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
        co_await repository->cancelPayout(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Released before the view and scope are checked, otherwise an early return would leave the
    // card busy.
    end(id);
    if (!m_view || !scope())
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
        co_return;
    }
    Toast::success(m_view, FinanceTexts::cancelled());
    reloadSellerBalance(*scope());
    co_await refreshTask();
}

QCoro::Task<void> PayoutsView::receiptTask(qint64 id)
{
    if (!m_view || !scope() || !begin(id))
        co_return;
    QPointer<PayoutsView> self(this);
    std::optional<JsonValue> document;
    std::exception_ptr failure;
    try {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
        document = co_await repository->payoutReceipt(id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    end(id);
    if (!m_view || !scope())
        co_return;
    if (failure) {
        Toast::error(m_view, ApiException::wrap(failure));
        co_return;
    }
    // The builder captures its own copy, so it does not depend on this coroutine's locals when it
    // runs.
    const JsonValue fetched = *document;
    pdfPreviewProvider(*scope())->open([fetched]() { return buildPayoutReceiptPdf(fetched); },
                                       PayoutRules::receiptFileName(fetched, id), FinanceTexts::receiptTitle(),
                                       PdfPageFormat::a4());
}

// ------------------------------------------------------------------ the request form

PayoutRequestForm::PayoutRequestForm(QObject *parent) : ScopeElement(parent) {}

void PayoutRequestForm::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// Keeps the map for QML to read back and the typed values for validation and fillMaximum().
void PayoutRequestForm::setPreview(const QVariantMap &map)
{
    m_previewMap = map;
    m_preview = PayoutRules::previewOf(map);
    emit previewChanged();
}

void PayoutRequestForm::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

QString PayoutRequestForm::amountLine() const
{
    const qint64 toman = PayoutRules::tomanOf(m_text);
    // 50,000 toman typed becomes 500,000 rials, which formatToman() then writes out.
    return toman >= 1 ? Rial(toman * 10).formatToman() : QString();
}

void PayoutRequestForm::fillMaximum()
{
    // Rounds down just as validate() does, so the filled amount cannot exceed the upper limit:
    // 1,234,567 rials fill in 123456.
    if (!m_busy)
        setText(QString::number(m_preview.withdrawable.amount / 10));
}

void PayoutRequestForm::submit()
{
    if (!m_busy)
        runDetached(submitTask());
}

QCoro::Task<void> PayoutRequestForm::submitTask()
{
    if (m_busy || !scope())
        co_return;
    const qint64 toman = PayoutRules::tomanOf(m_text);
    const QString problem = PayoutRules::validate(toman, m_preview.minPayout, m_preview.withdrawable);
    // A broken rule ends here, before the form turns busy, so nothing is sent.
    if (!problem.isEmpty()) {
        m_error = problem;
        emit changed();
        co_return;
    }
    QPointer<PayoutRequestForm> self(this);
    // Set before the first wait, so a second submit returns at the top.
    m_busy = true;
    m_error.clear();
    emit changed();
    std::optional<FinPayout> made;
    std::exception_ptr failure;
    try {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
        // Sends whole toman, while the payout that comes back carries its amount in rials.
        made = co_await repository->requestPayout(toman);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        const ApiException error = ApiException::wrap(failure);
        // A message about the amount field is preferred to the general one, because the error is
        // shown in the form.
        const QStringList field = error.fields.value(QStringLiteral("amount_toman"));
        m_error = field.isEmpty() ? error.displayMessage() : field.first();
        emit changed();
        co_return;
    }
    emit changed();
    // Emitted last, with busy already cleared and no member used afterwards, so a handler may
    // close the sheet. PayoutsView::requestTask reads "amount" from the sheet's answer for its
    // toast.
    emit finished({{QStringLiteral("id"), made->id},
                   {QStringLiteral("amountRials"), double(made->amount.amount)},
                   {QStringLiteral("amount"), made->amount.formatToman()}});
}
