#pragma once
// The QML elements through which the orders screens watch their holders; an
// element's life is the watch.
//
//   VendorOrderFilterState {}                  // .query, .late, .counts, setQuery(), toggleLate()
//   VendorOrderList { tab: "new" }             // .model for PagedListView
//   VendorOrderDetail { number: "KLV-…-1" }    // .record, actions, documents, copy and call
#include "core/scope/scope_element.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class VendorOrderFilterController;
class VendorOrderCountsController;
class VendorOrdersController;
class VendorOrderDetailController;

class VendorOrderFilterElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(VendorOrderFilterState)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool late READ late NOTIFY changed)
    // Tab key -> count (keys the server did not count are missing: 0).
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY countsChanged)
public:
    explicit VendorOrderFilterElement(QObject *parent = nullptr);
    QString query() const;
    bool late() const;
    QVariantMap counts() const;
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void toggleLate();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void countsChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<VendorOrderFilterController> m_filter;
    QPointer<VendorOrderCountsController> m_counts;
};

class VendorOrderListElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(VendorOrderList)
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit VendorOrderListElement(QObject *parent = nullptr);
    QString tab() const { return m_tab; }
    void setTab(const QString &tab);
    PagedListModel *model() const { return m_model; }
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void tabChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QString m_tab;
    PagedListModel *m_model;
    std::shared_ptr<VendorOrdersController> m_list;
};

class VendorOrderDetailElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(VendorOrderDetail)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load failed and nothing is held (also while a retry runs).
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
public:
    explicit VendorOrderDetailElement(QObject *parent = nullptr);
    QString number() const { return m_number; }
    void setNumber(const QString &number);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool loaded() const { return !m_record.isEmpty(); }
    QVariantMap error() const { return m_error; }
    QVariantMap record() const { return m_record; }

    // Promises of the outcome; the record shows the server's answer. While one action
    // is on its way another one sends nothing and resolves at once.
    Q_INVOKABLE QJSValue accept();
    Q_INVOKABLE QJSValue reject(const QString &reason, const QString &note);
    Q_INVOKABLE QJSValue ship(const QString &carrier, const QString &trackingCode, const QString &trackingUrl,
                              const QString &note);
    // What the last shipment of this order sent when its answer was lost
    // ({carrier, trackingCode, trackingUrl, note}), for the ship sheet to open with;
    // empty when there is none.
    Q_INVOKABLE QVariantMap pendingShipment() const;
    Q_INVOKABLE QJSValue deliver();
    Q_INVOKABLE QJSValue archive();
    Q_INVOKABLE QJSValue unarchive();
    // Loads the sales invoice or the packing slip and shows it in the document page;
    // resolves when that page is closed.
    Q_INVOKABLE QJSValue showDocument(bool invoice);
    // Loads again keeping the order on screen; resolves when the answer is in.
    Q_INVOKABLE QJSValue refresh();
    // Loads again after a failure; the failure stays shown until the new answer is in.
    Q_INVOKABLE void retry();

    // The clipboard, the system's phone handler ("tel:" with Latin digits) and the
    // outside browser (http and https addresses only); false when refused or failed.
    Q_INVOKABLE void copy(const QString &text) const;
    Q_INVOKABLE bool call(const QString &mobile) const;
    Q_INVOKABLE bool openTracking(const QString &url) const;

    void attachToScope(Scope *scope) { attachTo(scope); }
    VendorOrderDetailController *holder() const { return m_holder.get(); }

signals:
    void numberChanged();
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();
    QJSValue started(QCoro::Task<void> task);

    QString m_number;
    std::shared_ptr<VendorOrderDetailController> m_holder;
    QMetaObject::Connection m_link;
    bool m_retrying = false;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantMap m_record;
};
