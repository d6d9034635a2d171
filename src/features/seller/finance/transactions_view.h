#pragma once
// The ledger page ("/s/transactions").
//
//   TransactionsState { view: root }
//
// The page shows the list of its filter (equal filters share one list; only the list
// on show is kept), the balance cards when the list's meta has "balance", the filter's
// summary, and offers the server's entry types and buckets once a meta names them
// (they stay until a later meta names others). The CSV download takes the filter on
// show at the moment it is asked for.
#include "core/scope/scope_element.h"
#include "features/seller/finance/csv_export.h"
#include "features/seller/finance/fin_ledger.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Scope;
class SellerFinanceRepository;

// The ledger of one filter, page by page.
class TransactionsController : public FinPagedNotifier<FinLedgerRow> {
public:
    TransactionsController(SellerFinanceRepository *repository, FinLedgerFilter filter, QObject *parent = nullptr);
    const FinLedgerFilter &filter() const { return m_filter; }

protected:
    QCoro::Task<PagedList<FinLedgerRow>> fetchPage(int page) override;

private:
    QPointer<SellerFinanceRepository> m_repository;
    FinLedgerFilter m_filter;
};

std::shared_ptr<TransactionsController> transactionsProvider(Scope &scope, const FinLedgerFilter &filter);

// What the page shows, from the values alone.
struct LedgerRules {
    // A tile: {type, tone, bucket, bucketTone, memo, amountRials, sign, description,
    // release, released, time, balance, pending (empty when zero)}.
    static QVariantMap row(const FinLedgerRow &row);
    // The entry's time, type, amount and balances after it (a ledger entry has no id).
    static QString key(const FinLedgerRow &row);
    // The filter's parts joined by " • "; "همهٔ تراکنش‌ها" for the empty filter.
    static QString summary(const FinLedgerFilter &filter, const QList<FinOption> &types, const QList<FinOption> &buckets);
    // The filter the sheet gives: the types kept in option order (a key no option has is
    // dropped), the bucket, the range's keys.
    static FinLedgerFilter filterOf(const QStringList &chosen, const QString &bucket, const QString &from,
                                    const QString &to, const QList<FinOption> &types);
    static QVariantMap filterMap(const FinLedgerFilter &filter);
    static QVariantList options(const QList<FinOption> &options);
};

class TransactionsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(TransactionsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // {types: [keys], bucket, from, to} (empty texts for none).
    Q_PROPERTY(QVariantMap filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(bool filterEmpty READ filterEmpty NOTIFY filterChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY optionsChanged)
    // [{key, label}]
    Q_PROPERTY(QVariantList typeOptions READ typeOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList bucketOptions READ bucketOptions NOTIFY optionsChanged)
    // {shown, available, pending, inDebt}
    Q_PROPERTY(QVariantMap balance READ balance NOTIFY optionsChanged)
public:
    explicit TransactionsView(QObject *parent = nullptr);
    ~TransactionsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QVariantMap filter() const { return LedgerRules::filterMap(m_filter); }
    bool filterEmpty() const { return m_filter.isEmpty(); }
    QString summary() const;
    QVariantList typeOptions() const { return LedgerRules::options(m_types); }
    QVariantList bucketOptions() const { return LedgerRules::options(m_buckets); }
    QVariantMap balance() const;
    const FinLedgerFilter &currentFilter() const { return m_filter; }
    std::shared_ptr<TransactionsController> list() const { return m_list; }

    // The sheet's choice: the chosen type keys, the bucket ("" for both), the ends.
    Q_INVOKABLE void applyFilter(const QStringList &types, const QString &bucket, const QString &from,
                                 const QString &to);
    Q_INVOKABLE void clearFilter();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void exportCsv();
    void setFilter(const FinLedgerFilter &filter);
    QCoro::Task<CsvOutcome> exportTask();

signals:
    void viewChanged();
    void filterChanged();
    void optionsChanged();

protected:
    void attached(Scope &scope) override;

private:
    void follow();
    void takeMeta();
    QCoro::Task<void> exportDetached();

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    FinLedgerFilter m_filter;
    QList<FinOption> m_types;
    QList<FinOption> m_buckets;
    std::shared_ptr<TransactionsController> m_list;
};
