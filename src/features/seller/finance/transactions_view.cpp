/*
 * Shows the ledger as a paged list under one filter and exports the same selection. The filter is
 * the centre: its key selects the shared controller, its values go into each page request and the
 * CSV request, and the summary is worded from it. A changed filter runs follow(), which moves the
 * model to the matching controller and hooks up its meta. That meta supplies the picker's options
 * and the balance, so both can change when the list does.
 */
#include "features/seller/finance/transactions_view.h"

#include "core/api/api_exception.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/seller/finance/ledger_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/widgets/jalali_day_picker.h"

// ------------------------------------------------------------------ the list

TransactionsController::TransactionsController(SellerFinanceRepository *repository, FinLedgerFilter filter,
                                               QObject *parent)
    : FinPagedNotifier<FinLedgerRow>(parent), m_repository(repository), m_filter(std::move(filter))
{
}

// The controller asks with the filter it was built with; another filter gets another controller,
// so pages of different filters don't mix in one list.
QCoro::Task<PagedList<FinLedgerRow>> TransactionsController::fetchPage(int page)
{
    if (!m_repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await m_repository->transactions(m_filter, page);
}

// Lists are shared by filter.key(), so the key has to differ wherever two filters ask for
// different rows. The filter itself is captured, as the factory doesn't rebuild it from the key.
std::shared_ptr<TransactionsController> transactionsProvider(Scope &scope, const FinLedgerFilter &filter)
{
    return scope.watchFamily<TransactionsController>(
        QStringLiteral("transactions"), filter.key(),
        [filter](Scope &s, const QString &) { return new TransactionsController(sellerFinanceRepositoryProvider(s), filter); });
}

// ------------------------------------------------------------------ rules

namespace {
// A key without an option is shown as it stands, so a filter stays readable when the options don't
// contain it.
QString ledgerLabelOf(const QList<FinOption> &options, const QString &key)
{
    for (const FinOption &o : options)
        if (o.key == key)
            return o.label;
    return key;
}

// An empty key means an open end of the range and isn't handed to the parser.
std::optional<JalaliDate> ledgerDay(const QString &key)
{
    return key.isEmpty() ? std::nullopt : JalaliDayPicker::parseKey(key);
}
} // namespace

// Missing texts fall back instead of failing: a bucket without a label shows its key, and an
// absent colour, release label or zero pending balance gives an empty text. "released" depends on
// releasedAt alone, whatever the release label says.
QVariantMap LedgerRules::row(const FinLedgerRow &r)
{
    const QString time = r.createdAt && r.createdAt->isValid() ? JalaliFormat::formatDateTime(*r.createdAt)
                                                               : finJalaliText(r.createdAtJalali);
    return {{QStringLiteral("type"), r.typeLabel},
            {QStringLiteral("tone"), r.typeColor.value_or(QString())},
            {QStringLiteral("bucket"), r.bucketLabel.isEmpty() ? r.bucket : r.bucketLabel},
            {QStringLiteral("bucketTone"), r.bucket == QLatin1String("pending") ? QStringLiteral("warning") : QStringLiteral("info")},
            {QStringLiteral("memo"), r.isMemo()},
            {QStringLiteral("amountRials"), double(r.amount.amount)},
            {QStringLiteral("sign"), r.isDebit() ? QStringLiteral("negative") : QStringLiteral("positive")},
            {QStringLiteral("description"), Persian::toPersianDigits(r.description)},
            {QStringLiteral("release"), r.releaseLabel ? Persian::toPersianDigits(*r.releaseLabel) : QString()},
            {QStringLiteral("released"), r.releasedAt.has_value()},
            {QStringLiteral("time"), time},
            {QStringLiteral("balance"), LedgerTexts::balanceAfter() + r.balanceAfter.formatToman()},
            {QStringLiteral("pending"),
             r.pendingAfter.amount == 0 ? QString() : LedgerTexts::pendingAfter() + r.pendingAfter.formatToman()}};
}

// Identity is put together from the row's contents. The balances tell apart entries alike in all
// else: two credits of 1000 at the same moment, onto a balance of 5000, end in "1000|6000" and
// "1000|7000" before the pending part.
QString LedgerRules::key(const FinLedgerRow &r)
{
    const QString when = r.createdAt ? r.createdAt->toString(Qt::ISODateWithMs) : r.createdAtJalali.value_or(QString());
    return QStringList{when, r.typeLabel, r.direction, QString::number(r.amount.amount),
                       QString::number(r.balanceAfter.amount), QString::number(r.pendingAfter.amount)}
        .join(QLatin1Char('|'));
}

// Types are joined by a comma and the parts by a bullet; an absent part leaves no bullet behind.
// Types labelled A and B with a bucket labelled C and an open range give "A، B • C".
QString LedgerRules::summary(const FinLedgerFilter &f, const QList<FinOption> &types, const QList<FinOption> &buckets)
{
    if (f.isEmpty())
        return LedgerTexts::allEntries();
    QStringList parts;
    if (!f.types.isEmpty()) {
        QStringList labels;
        for (const QString &key : f.types)
            labels << ledgerLabelOf(types, key);
        parts << labels.join(QStringLiteral("، "));
    }
    if (f.bucket)
        parts << ledgerLabelOf(buckets, *f.bucket);
    if (!f.range.isOpen())
        parts << f.range.label();
    return parts.join(QStringLiteral(" • "));
}

FinLedgerFilter LedgerRules::filterOf(const QStringList &chosen, const QString &bucket, const QString &from,
                                      const QString &to, const QList<FinOption> &types)
{
    FinLedgerFilter f;
    // Walking the options rather than the choice gives one fixed order: choosing b then a from the
    // options a, b yields a, b, so the order of ticking doesn't make a different filter. Chosen
    // keys that aren't among the options drop out, and a repeated option is taken once.
    for (const FinOption &o : types)
        if (chosen.contains(o.key) && !f.types.contains(o.key))
            f.types << o.key;
    if (!bucket.isEmpty())
        f.bucket = bucket;
    // Each end is parsed on its own; their order isn't compared here.
    f.range.from = ledgerDay(from);
    f.range.to = ledgerDay(to);
    return f;
}

// The reverse of filterOf(): an absent bucket or day becomes an empty text, which filterOf() reads
// as absent again.
QVariantMap LedgerRules::filterMap(const FinLedgerFilter &f)
{
    return {{QStringLiteral("types"), f.types},
            {QStringLiteral("bucket"), f.bucket.value_or(QString())},
            {QStringLiteral("from"), f.range.fromKey().value_or(QString())},
            {QStringLiteral("to"), f.range.toKey().value_or(QString())}};
}

QVariantList LedgerRules::options(const QList<FinOption> &options)
{
    QVariantList out;
    for (const FinOption &o : options)
        out.append(QVariantMap{{QStringLiteral("key"), o.key}, {QStringLiteral("label"), o.label}});
    return out;
}

// ------------------------------------------------------------------ the page

TransactionsView::TransactionsView(QObject *parent)
    : ScopeElement(parent), m_model(new PagedListModel(this)), m_types(finLedgerTypes()), m_buckets(finLedgerBuckets())
{
}

TransactionsView::~TransactionsView() = default;

void TransactionsView::setView(QQuickItem *item)
{
    if (m_view == item)
        return;
    m_view = item;
    emit viewChanged();
}

// A filter set before there was a scope has only been stored; its list is first looked up here.
void TransactionsView::attached(Scope &)
{
    follow();
}

void TransactionsView::follow()
{
    if (!scope())
        return;
    m_list = transactionsProvider(*scope(), m_filter);
    // The controller is shared through the scope and may outlive this page, so the callback holds
    // a guarded pointer instead of a bare "this".
    QPointer<TransactionsView> self(this);
    // A list left behind keeps this callback. If it still calls, takeMeta() reads the list
    // followed now, so old meta isn't taken.
    m_list->onMeta = [self] {
        if (self)
            self->takeMeta();
    };
    m_model->follow<FinLedgerRow>(m_list, &LedgerRules::row, &LedgerRules::key);
    // A list found already loaded may have its meta in place, so it is read without waiting for
    // the callback.
    takeMeta();
}

// Types and buckets are replaced separately, and an empty list leaves the former one, at first the
// built-in options. The signal goes out even when neither changed.
void TransactionsView::takeMeta()
{
    if (m_list) {
        const JsonValue &meta = m_list->meta();
        const QList<FinOption> types = FinOption::listOf(Json::at(meta, "types"));
        if (!types.isEmpty())
            m_types = types;
        const QList<FinOption> buckets = FinOption::listOf(Json::at(meta, "buckets"));
        if (!buckets.isEmpty())
            m_buckets = buckets;
    }
    emit optionsChanged();
}

QString TransactionsView::summary() const
{
    return LedgerRules::summary(m_filter, m_types, m_buckets);
}

QVariantMap TransactionsView::balance() const
{
    const JsonValue &b = m_list ? Json::at(m_list->meta(), "balance") : Json::at(JsonValue::object(), "balance");
    // Without a balance object the map holds "shown" alone, so the other keys must not be read
    // before "shown" is checked.
    if (!b.is_object())
        return {{QStringLiteral("shown"), false}};
    const FinLedgerBalance balance = FinLedgerBalance::fromJson(b);
    return {{QStringLiteral("shown"), true},
            {QStringLiteral("available"), balance.available.formatToman()},
            {QStringLiteral("pending"), balance.pending.formatToman()},
            {QStringLiteral("inDebt"), balance.inDebt}};
}

// An equal filter stops here, without a signal or a new lookup. Otherwise filterChanged goes out
// before follow(), so its handlers see the new filter while the model is still on the old list.
void TransactionsView::setFilter(const FinLedgerFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    emit filterChanged();
    follow();
}

// The options in force at this moment decide which of the given types are kept.
void TransactionsView::applyFilter(const QStringList &types, const QString &bucket, const QString &from, const QString &to)
{
    setFilter(LedgerRules::filterOf(types, bucket, from, to, m_types));
}

void TransactionsView::clearFilter()
{
    setFilter(FinLedgerFilter());
}

// Refreshes the list in place; the model goes on following the same controller.
void TransactionsView::refresh()
{
    if (m_list)
        runDetached(m_list->refresh());
}

void TransactionsView::exportCsv()
{
    if (m_view && scope())
        runDetached(exportDetached());
}

// Drops the outcome, which a call from QML has no use for; exportTask() can be awaited by a caller
// that needs it.
QCoro::Task<void> TransactionsView::exportDetached()
{
    co_await exportTask();
}

QCoro::Task<CsvOutcome> TransactionsView::exportTask()
{
    if (!m_view || !scope())
        co_return CsvOutcome::gone;
    // The filter is copied, so changing it during the download doesn't alter the request.
    const FinLedgerFilter filter = m_filter;
    QPointer<SellerFinanceRepository> repository = sellerFinanceRepositoryProvider(*scope());
    CsvFetch fetch = [repository, filter]() -> QCoro::Task<QByteArray> {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_return co_await repository->transactionsCsv(filter);
    };
    // The stamp is taken when the export starts, before the file has arrived.
    co_return co_await ::exportCsv(m_view, *scope(), std::move(fetch),
                                   QStringLiteral("transactions-") + csvStamp(QDateTime::currentDateTime()) + QStringLiteral(".csv"));
}
