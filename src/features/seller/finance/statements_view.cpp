/*
 * Turns monthly statements into the maps the page binds to and keeps the page tied to one holder
 * at a time. Attaching to a scope or picking a month runs follow(), which looks up the holder for
 * the month, listens to it and announces the change; the getters then recompute from the holder's
 * present state. The list of months is kept apart from the holder, so it survives a switch. The
 * export asks month() for its key, so with nothing picked it has to wait for a loaded statement.
 */
#include "features/seller/finance/statements_view.h"

#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/finance/report_texts.h"
#include "features/seller/finance/seller_finance_repository.h"

namespace {
// Both arguments are taken by value, so the coroutine frame holds its own copies while it is
// suspended.
QCoro::Task<FinStatement> statementFetch(QPointer<SellerFinanceRepository> repository, std::optional<QString> month)
{
    // The guarded pointer is null once the repository is destroyed; the load then ends as an error
    // with the code "cancelled".
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->statement(month);
}

QVariantMap statementPair(const FinBucketPair &pair)
{
    return {{QStringLiteral("available"), StatementRules::money(pair.available)},
            {QStringLiteral("pending"), StatementRules::money(pair.pending)}};
}
} // namespace

// The prefix keeps the two kinds of key apart: even a month whose key were "-" would give "=-",
// not the "-" of the server's choice.
std::shared_ptr<StatementValue> statementProvider(Scope &scope, const std::optional<QString> &month)
{
    // "-" for the server's choice; a picked month's key follows a "=".
    const QString key = month ? QStringLiteral("=") + *month : QStringLiteral("-");
    // The month is captured as it was given, so the factory has no need to parse it back out of
    // the family key.
    return scope.watchFamily<StatementValue>(QStringLiteral("statement"), key, [month](Scope &s, const QString &) {
        QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(s);
        return new StatementValue([repository, month]() { return statementFetch(repository, month); });
    });
}

// ------------------------------------------------------------------ rules

QString StatementRules::rowTime(const FinLedgerRow &row)
{
    if (row.createdAt && row.createdAt->isValid())
        return JalaliFormat::formatDate(*row.createdAt) + QStringLiteral(" - ") + JalaliFormat::formatTime(*row.createdAt);
    return finJalaliText(row.createdAtJalali);
}

// The sign is taken off, the magnitude formatted and the sign put back inside the left-to-right
// part, so that the text after the digits stays outside it.
QString StatementRules::money(Rial amount)
{
    if (amount.toman() >= 0)
        return amount.formatToman();
    const Rial magnitude(-amount.amount);
    // The short form has to be the beginning of the full form: its length is where the full text
    // is cut. With five characters of digits, mid(5) leaves what follows them.
    const QString digits = magnitude.formatToman(false);
    return Persian::ltr(QStringLiteral("\u2212") + digits) + magnitude.formatToman().mid(digits.size());
}

QString StatementRules::fileName(const QString &month)
{
    return QStringLiteral("statement-") + month + QStringLiteral(".csv");
}

QVariantMap StatementRules::body(const FinStatement &s)
{
    QVariantList summary;
    // The order of the summary is that of statementCategories(), whatever order the statement has;
    // a negative amount stays in, since zero alone is skipped.
    for (const FinStatementCategory &c : statementCategories()) {
        const Rial amount = s.category(QString::fromLatin1(c.key));
        if (amount.amount == 0)
            continue;
        summary.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(c.key)},
                                   {QStringLiteral("label"), c.label},
                                   {QStringLiteral("value"), money(amount)},
                                   {QStringLiteral("bold"), c.bold}});
    }
    QVariantList lines;
    // A line with nothing available is still listed, with amountShown false; a pending amount of
    // zero becomes an empty text. Amounts cross to QML as doubles, exact for whole numbers up to
    // 2^53.
    for (const FinBucketPair &line : s.lines)
        lines.append(QVariantMap{{QStringLiteral("label"), line.label},
                                 {QStringLiteral("amountRials"), double(line.available.amount)},
                                 {QStringLiteral("amountShown"), line.available.amount != 0},
                                 {QStringLiteral("pending"), line.pending.amount == 0
                                                                 ? QString()
                                                                 : StatementTexts::pendingPrefix() + money(line.pending)}});
    // The direction travels as "sign", decided by isDebit() and not by the amount's own sign; a
    // row that is no debit counts as positive.
    QVariantList rows;
    for (const FinLedgerRow &row : s.rows)
        rows.append(QVariantMap{{QStringLiteral("type"), row.typeLabel},
                                {QStringLiteral("description"), Persian::toPersianDigits(row.description)},
                                {QStringLiteral("time"), rowTime(row)},
                                {QStringLiteral("memo"), row.isMemo()},
                                {QStringLiteral("amountRials"), double(row.amount.amount)},
                                {QStringLiteral("sign"), row.isDebit() ? QStringLiteral("negative") : QStringLiteral("positive")}});
    return {{QStringLiteral("title"), Persian::toPersianDigits(s.label)},
            {QStringLiteral("opening"), statementPair(s.opening)},
            {QStringLiteral("closing"), statementPair(s.closing)},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("rowsTitle"), StatementTexts::rowsTitle(int(s.rows.size()))},
            {QStringLiteral("rows"), rows}};
}

// ------------------------------------------------------------------ the page

StatementsView::StatementsView(QObject *parent) : ScopeElement(parent) {}

// The view is held by a guarded pointer: a destroyed item turns it null without a viewChanged.
void StatementsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

void StatementsView::attached(Scope &)
{
    follow();
}

void StatementsView::follow()
{
    if (!scope())
        return;
    // The old holder can live on in other hands, so it is disconnected before the pointer is
    // replaced; otherwise its later changes would still reach this page.
    if (m_value)
        disconnect(m_value.get(), nullptr, this, nullptr);
    m_value = statementProvider(*scope(), m_month);
    connect(m_value.get(), &StateHolderBase::stateChanged, this, [this] {
        takeMonths();
        emit statementChanged();
    });
    // A holder that was already loaded may have no change left to report, so its months are taken
    // and the page is told at once.
    takeMonths();
    emit statementChanged();
}

void StatementsView::takeMonths()
{
    if (m_value && m_value->value() && !m_value->value()->months.isEmpty())
        m_months = m_value->value()->months;
}

// A value wins over a load or an error beside it, and a load wins over an error: retrying after a
// failure with no value shows "loading" again.
QVariantMap StatementsView::statement() const
{
    if (!m_value)
        return {{QStringLiteral("state"), QStringLiteral("loading")}};
    const auto &s = m_value->state();
    if (s.hasValue())
        return {{QStringLiteral("state"), QStringLiteral("data")}, {QStringLiteral("body"), StatementRules::body(*s.value())}};
    if (s.hasError() && !s.loading())
        return {{QStringLiteral("state"), QStringLiteral("error")}, {QStringLiteral("error"), QmlPromise::errorMap(s.error())}};
    return {{QStringLiteral("state"), QStringLiteral("loading")}};
}

QVariantList StatementsView::months() const
{
    QVariantList out;
    // The digits are converted in the label alone; the value stays the raw key, which pick() sends
    // back and monthLabel() compares.
    for (const FinOption &o : m_months)
        out.append(QVariantMap{{QStringLiteral("value"), o.key}, {QStringLiteral("label"), Persian::toPersianDigits(o.label)}});
    return out;
}

// A pick counts at once, before its statement has loaded.
QString StatementsView::month() const
{
    if (m_month)
        return *m_month;
    if (m_value && m_value->value())
        return m_value->value()->month;
    return QString();
}

QString StatementsView::monthLabel() const
{
    const QString key = month();
    if (key.isEmpty())
        return QString();
    for (const FinOption &o : m_months)
        if (o.key == key)
            return Persian::toPersianDigits(o.label);
    return QString();
}

// A first load has no value yet, so it counts as loading and not as refreshing.
bool StatementsView::refreshing() const
{
    return m_value && m_value->state().loading() && m_value->state().hasValue();
}

// The comparison is with the picked month, not the shown one: picking the very month the server
// chose still moves to the holder of that explicit key.
void StatementsView::pick(const QString &month)
{
    if (m_month && *m_month == month)
        return;
    m_month = month;
    follow();
}

void StatementsView::reload()
{
    if (m_value)
        m_value->reload();
}

void StatementsView::exportCsv()
{
    if (m_view && scope() && !month().isEmpty())
        runDetached(exportDetached());
}

QCoro::Task<void> StatementsView::exportDetached()
{
    co_await exportTask();
}

QCoro::Task<CsvOutcome> StatementsView::exportTask()
{
    // The key is read once, so the request and the file name agree even if another month is picked
    // during the download.
    const QString key = month();
    if (!m_view || !scope() || key.isEmpty())
        co_return CsvOutcome::gone;
    QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
    // The captures live in the lambda object and not in the coroutine's frame, so the fetch must
    // outlive the task it returns.
    CsvFetch fetch = [repository, key]() -> QCoro::Task<QByteArray> {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_return co_await repository->statementCsv(key);
    };
    // The leading "::" reaches the free function, which the member of the same name would hide.
    co_return co_await ::exportCsv(m_view, *scope(), std::move(fetch), StatementRules::fileName(key));
}
