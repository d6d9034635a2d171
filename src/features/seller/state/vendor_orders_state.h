#pragma once
// The holders of the shop's orders: the list filter and the per-tab counts (both
// kept for the application's life), one paged list per status tab while a view
// watches it, and one holder per opened order (keyed by its number) with every
// action the order page runs. An action shows the order the server returns and
// reloads every tab list that exists.
#include "core/async/async_value.h"
#include "features/seller/models/vendor_order.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <memory>

class Scope;
class SellerRepository;

// The keys of the seven status tabs, in order.
QStringList vendorOrderTabKeys();

struct VendorOrderFilter {
    QString query; // empty: no search
    bool late = false;

    VendorOrderFilter copyWith(std::optional<QString> newQuery, std::optional<bool> newLate) const;
    bool operator==(const VendorOrderFilter &) const = default;
};

class VendorOrderFilterController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const VendorOrderFilter &state() const { return m_state; }
    // The trimmed text becomes the query; the late flag stays.
    void setQuery(const QString &text);
    void toggleLate();

signals:
    void changed();

private:
    void set(VendorOrderFilter next);
    VendorOrderFilter m_state;
};

// Tab key -> count, in the server's order; written only by the tab lists.
class VendorOrderCountsController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QList<QPair<QString, qint64>> &state() const { return m_counts; }
    qint64 count(const QString &key) const;
    void setState(QList<QPair<QString, qint64>> counts);

signals:
    void changed();

private:
    QList<QPair<QString, qint64>> m_counts;
};

// One status tab's list. A change of the filter starts it again from the first page.
class VendorOrdersController : public PagedNotifier<VendorOrder> {
public:
    VendorOrdersController(QString tab, SellerRepository *repository, VendorOrderFilterController *filter,
                           VendorOrderCountsController *counts, QObject *parent = nullptr);
    const QString &tab() const { return m_tab; }

protected:
    QCoro::Task<PagedList<VendorOrder>> fetch(int page) override;

private:
    QString m_tab;
    QPointer<SellerRepository> m_repository;
    QPointer<VendorOrderFilterController> m_filter;
    QPointer<VendorOrderCountsController> m_counts;
};

// Where the order holders find the tab lists that exist now.
class VendorOrderLists : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add(const QString &tab, const std::shared_ptr<VendorOrdersController> &list) { m_lists.insert(tab, list); }
    // Reloads, from the first page and in tab order, every list that exists; none is made.
    void refreshAll();
    bool exists(const QString &tab) const;

private:
    QHash<QString, std::weak_ptr<VendorOrdersController>> m_lists;
};

class VendorOrderDetailController : public AsyncValue<VendorOrder> {
public:
    VendorOrderDetailController(Scope &scope, QString number, QObject *parent = nullptr);

    const QString &number() const { return m_number; }
    // An action is on its way; another one asked for meanwhile is not sent.
    bool acting() const { return m_acting; }

    // Each sends its request, then shows the returned order and reloads the tab lists
    // that exist. A failure reaches the caller and changes nothing.
    QCoro::Task<void> accept();
    QCoro::Task<void> reject(QString reason, QString note);
    QCoro::Task<void> ship(QString carrier, QString trackingCode, QString trackingUrl, QString note);
    QCoro::Task<void> deliver();
    QCoro::Task<void> archive();
    QCoro::Task<void> unarchive();
    // The documents as the server sends them; the order does not change.
    QCoro::Task<JsonValue> invoice();
    QCoro::Task<JsonValue> packingSlip();

    // Shows a returned order: it keeps the carriers shown so far when it brings none.
    void apply(VendorOrder order);

private:
    QCoro::Task<void> run(QCoro::Task<JsonValue> call);
    QPointer<SellerRepository> m_repository;
    QPointer<VendorOrderLists> m_lists;
    QString m_number;
    bool m_acting = false;
};

VendorOrderFilterController *vendorOrderFilterProvider(Scope &scope);
VendorOrderCountsController *vendorOrderCountsProvider(Scope &scope);
VendorOrderLists *vendorOrderListsProvider(Scope &scope);
std::shared_ptr<VendorOrdersController> vendorOrdersProvider(Scope &scope, const QString &tab);
std::shared_ptr<VendorOrderDetailController> vendorOrderDetailProvider(Scope &scope, const QString &number);
