#pragma once
// The commission report ("/s/commissions").
//
//   CommissionsState { view: root }
//
// The page shows the lines of one date range (open at first: every line), page by page,
// with the sums of that range and of the last twelve months from the list's meta. Each
// range is a list of its own, kept while the page shows it; a new range follows another
// list and leaves the previous one to go.
#include "core/scope/scope_element.h"
#include "features/seller/finance/fin_commission.h"
#include "features/seller/finance/fin_common.h"
#include "features/seller/finance/fin_paged_notifier.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellerFinanceRepository;

// The commission lines of one range.
class CommissionsController : public FinPagedNotifier<FinCommissionLine> {
public:
    CommissionsController(SellerFinanceRepository *repository, FinDateRange range, QObject *parent = nullptr);
    const FinDateRange &range() const { return m_range; }

protected:
    QCoro::Task<PagedList<FinCommissionLine>> fetchPage(int page) override;

private:
    QPointer<SellerFinanceRepository> m_repository;
    FinDateRange m_range;
};

// One list per range; two ranges with the same day keys are one.
std::shared_ptr<CommissionsController> commissionsProvider(Scope &scope, const FinDateRange &range);

// What the report shows, worked out from the values alone.
struct CommissionRules {
    // "٪۹" for a whole rate; "٪۷٫۵" with one decimal otherwise.
    static QString rateText(double rate);
    // A card: {title, badge, settled, meta, total, rate, commission, seller, reversed
    // (empty when nothing was taken back)}.
    static QVariantMap row(const FinCommissionLine &line);
    static QString key(const FinCommissionLine &line);
    // {sales, items, commission, net} for the totals; {label, sales, commission, net}
    // for a month.
    static QVariantMap totals(const FinCommissionSummary &summary);
    static QVariantMap month(const FinCommissionSummary &summary);
};

class CommissionsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommissionsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(QString fromKey READ fromKey NOTIFY rangeChanged)
    Q_PROPERTY(QString toKey READ toKey NOTIFY rangeChanged)
    // CommissionRules::totals, or empty when the meta has no "totals".
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY metaChanged)
    Q_PROPERTY(QVariantList monthly READ monthly NOTIFY metaChanged)
public:
    explicit CommissionsView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    QString fromKey() const { return m_range.fromKey().value_or(QString()); }
    QString toKey() const { return m_range.toKey().value_or(QString()); }
    QVariantMap totals() const;
    QVariantList monthly() const;
    std::shared_ptr<CommissionsController> list() const { return m_list; }

    // Day keys ("1403-01-05"; empty for an open end).
    Q_INVOKABLE void setRange(const QString &fromKey, const QString &toKey);
    Q_INVOKABLE void refresh();

signals:
    void viewChanged();
    void rangeChanged();
    void metaChanged();

protected:
    void attached(Scope &scope) override;

private:
    void follow();

    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    FinDateRange m_range;
    std::shared_ptr<CommissionsController> m_list;
};
