/*
 * Shows the months with their commission invoices and opens one of them as a PDF. The page takes
 * the shared list value when it is attached to a scope, passes its changes on as listChanged, and
 * builds the QML map anew on each read of the list, with CommissionInvoiceRules shaping the texts.
 * Opening a month runs openTask: it marks the month busy, fetches the document, reloads the list
 * if the month had no invoice, shows the preview and then clears the mark. Failures of the fetch
 * and of the preview meet in one toast.
 */
#include "features/seller/finance/commission_invoices_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "core/widgets/toast.h"
#include "features/seller/finance/commission_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "shared/pdf/pdf_builders.h"
#include "shared/pdf/pdf_preview.h"

namespace {
// A free coroutine rather than a coroutine lambda: the pointer is a parameter and so is copied
// into the frame, where it stays valid however long the calling lambda lives.
QCoro::Task<FinInvoiceList> invoicesFetch(QPointer<SellerFinanceRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->commissionInvoices();
}
} // namespace

std::shared_ptr<CommissionInvoicesValue> commissionInvoicesProvider(Scope &scope)
{
    return scope.watch<CommissionInvoicesValue>(QStringLiteral("commissionInvoices"), [](Scope &s) {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(s);
        return new CommissionInvoicesValue([repository]() { return invoicesFetch(repository); });
    });
}

// ------------------------------------------------------------------ rules

QString CommissionInvoiceRules::note(std::optional<qint64> vatPercent)
{
    // An unknown percent becomes an empty text, which invoicesNote takes as the sign to leave the
    // tax clause out.
    return CommissionTexts::invoicesNote(vatPercent ? formatPercent(double(*vatPercent)) : QString());
}

// The second line, the amounts and the total depend on the invoice being present, while the badge
// follows the month's own issued flag.
QVariantMap CommissionInvoiceRules::tile(const FinInvoiceMonth &m)
{
    QString sub = CommissionTexts::notIssuedYet();
    QString amounts, total;
    if (m.invoice) {
        const FinInvoiceSummary &i = *m.invoice;
        sub = CommissionTexts::numberPrefix() + Persian::ltr(Persian::toPersianDigits(i.number));
        if (i.issuedAt && i.issuedAt->isValid())
            sub += QStringLiteral(" • ") + JalaliFormat::formatDate(*i.issuedAt);
        amounts = CommissionTexts::commissionPrefix() + i.commission.formatToman();
        // Fees of zero are left out of the line; the tax is shown even when it is zero.
        if (i.fees.amount != 0)
            amounts += CommissionTexts::feesPrefix() + i.fees.formatToman();
        amounts += CommissionTexts::vatPrefix() + i.vat.formatToman();
        total = i.total.formatToman();
    }
    return {{QStringLiteral("month"), m.month},
            {QStringLiteral("key"), m.key()},
            {QStringLiteral("label"), Persian::toPersianDigits(m.label)},
            {QStringLiteral("sub"), sub},
            {QStringLiteral("amounts"), amounts},
            {QStringLiteral("issued"), m.issued},
            {QStringLiteral("badge"), m.issued ? CommissionTexts::issued() : CommissionTexts::issue()},
            {QStringLiteral("total"), total}};
}

QString CommissionInvoiceRules::fileName(const JsonValue &document, const QString &monthKey)
{
    const JsonValue &number = Json::at(document, "number");
    // The month's key stands in only for a null number. Persian digits are turned into ASCII ones,
    // so number "۱۲" gives "commission-invoice-12".
    const QString part = number.is_null() ? monthKey : Json::textOf(number);
    return QStringLiteral("commission-invoice-") + Persian::toLatinDigits(part);
}

QString CommissionInvoiceRules::title(const FinInvoiceMonth &m)
{
    return CommissionTexts::invoiceTitlePrefix() + Persian::toPersianDigits(m.label);
}

// ------------------------------------------------------------------ the page

CommissionInvoicesView::CommissionInvoicesView(QObject *parent) : ScopeElement(parent) {}

void CommissionInvoicesView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void CommissionInvoicesView::attached(Scope &scope)
{
    m_list = commissionInvoicesProvider(scope);
    connect(m_list.get(), &StateHolderBase::stateChanged, this, &CommissionInvoicesView::listChanged);
    // A read before this point answered "loading"; the signal makes QML read again, as the shared
    // value may already hold its months.
    emit listChanged();
}

QVariantMap CommissionInvoicesView::list() const
{
    if (!m_list)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_list->state();
    // The value is tested first, so months already loaded stay on the page even when a later load
    // fails; the error state is for a list that has no value.
    if (s.hasValue()) {
        QVariantList months;
        for (const FinInvoiceMonth &m : s.value()->months)
            months.append(CommissionInvoiceRules::tile(m));
        return {{QStringLiteral("state"), QStringLiteral("data")},
                {QStringLiteral("note"), CommissionInvoiceRules::note(s.value()->vatPercent)},
                {QStringLiteral("months"), months}};
    }
    // An error with a new load under way counts as loading, so a retry replaces the error at once.
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

void CommissionInvoicesView::reload()
{
    if (m_list)
        m_list->reload();
}

void CommissionInvoicesView::open(const QString &month)
{
    // The task runs at once up to its first wait, so the busy mark is set before this call returns
    // and a second tap finds it.
    if (m_busyMonth.isEmpty() && m_view)
        runDetached(openTask(month));
}

QCoro::Task<void> CommissionInvoicesView::openTask(QString monthKey)
{
    if (!m_busyMonth.isEmpty() || !m_view || !scope() || !m_list || !m_list->value())
        co_return;
    // A copy of the month, because the list may be replaced while the task waits and a pointer
    // into it would dangle.
    std::optional<FinInvoiceMonth> month;
    for (const FinInvoiceMonth &m : m_list->value()->months)
        if (m.month == monthKey)
            month = m;
    if (!month)
        co_return;
    // The page may be destroyed during either wait, so after each one this pointer is tested
    // before any member is touched.
    QPointer<CommissionInvoicesView> self(this);
    m_busyMonth = monthKey;
    emit busyChanged();
    std::optional<JsonValue> document;
    std::exception_ptr failure;
    try {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
        document = co_await repository->commissionInvoice(month->key());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_view || !scope())
        co_return;
    if (document) {
        // The list knew no invoice for this month, so the fetch has just made the server issue it;
        // the reload brings its number and amounts into the tile.
        if (!month->invoice)
            m_list->reload();
        const JsonValue fetched = *document;
        // The callback owns its copy of the document and so does not depend on this coroutine's
        // frame.
        PdfBuildCallback build = [fetched]() { return buildCommissionInvoicePdf(fetched); };
        const QString fileName = CommissionInvoiceRules::fileName(fetched, month->month);
        const QString title = CommissionInvoiceRules::title(*month);
        try {
            // Awaited, so the month stays busy until the preview's task is done.
            co_await showPdfPreview(*scope(), std::move(build), fileName, title);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!self)
        co_return;
    if (failure && m_view)
        Toast::error(m_view, ApiException::wrap(failure));
    // Reached after success and failure alike, so a failed month can be opened again.
    m_busyMonth.clear();
    emit busyChanged();
}
