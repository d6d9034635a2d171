#pragma once
// The order detail as its screens read it, and the QML elements that watch the order
// and the order counts.
//
//   OrderPage { id: page; number: "ZD-140309-8790" }   // page.order, page.cancel(reason)
//   OrderCounts { id: counts }                          // counts.counts["delivered"]
#include "core/scope/scope_element.h"
#include "features/customer/account/models/order_models.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class OrderDetailController;

namespace OrderMaps {
// The whole order with every text the detail screen and the return form show.
QVariantMap detail(const OrderDetail &order);
// The lines of a parcel (by its number), and the lines that no parcel carries
// (every line when the order has no parcels).
QList<OrderItem> linesOf(const OrderDetail &order, const QString &parcelNumber);
QList<OrderItem> looseLines(const OrderDetail &order);
// "موفق", "ناموفق", "در حال بررسی", "بازگشت داده شده" or "در انتظار".
QString paymentLabel(const QString &status);
// The colour word of a payment attempt's chip.
QString paymentColor(const QString &status);
// The text after a cancellation: "سفارش لغو شد." or "سفارش لغو شد؛ " and the note.
QString cancelledText(const QString &what, const std::optional<QString> &note);
// The note above the reasons when one parcel is cancelled: where its money goes when
// the order was paid, else none.
std::optional<QString> parcelRefundNote(const OrderDetail &order);
// "invoice-" and the parcel's number (else the order's) in ASCII digits.
QString invoiceFileName(const QString &orderNumber, const QString &parcelNumber);
} // namespace OrderMaps

class OrderPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderPage)
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    // Nothing is held yet and a load is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A load failed (a reload that fails replaces the order too).
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap order READ order NOTIFY changed)
public:
    explicit OrderPageElement(QObject *parent = nullptr);
    QString number() const { return m_number; }
    void setNumber(const QString &number);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool hasOrder() const { return !m_order.isEmpty(); }
    QVariantMap error() const { return m_error; }
    QVariantMap order() const { return m_order; }

    // Loads again while the order stays shown; resolves when the answer is there.
    Q_INVOKABLE QJSValue refresh();
    // Drops the held order so that it is loaded from the start.
    Q_INVOKABLE void reload();
    // The server's answer replaces the order; every orders tab reloads.
    Q_INVOKABLE QJSValue cancel(const QString &reason);
    Q_INVOKABLE QJSValue cancelParcel(const QString &parcel, const QString &reason);
    // Resolves with a fresh download address of a purchased file.
    Q_INVOKABLE QJSValue fileLink(qint64 fileId);
    // Opens the invoice of the order (empty parcel) or of one parcel in the document page.
    Q_INVOKABLE void openInvoice(const QString &parcel);
    // The success texts of cancellations, from the order held now.
    Q_INVOKABLE QString orderCancelledText() const;
    Q_INVOKABLE QString parcelCancelledText() const;
    // The note of the parcel cancel sheet; empty for none.
    Q_INVOKABLE QString parcelCancelNote() const;

    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void numberChanged();
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void show();

    QString m_number;
    std::shared_ptr<OrderDetailController> m_holder;
    QMetaObject::Connection m_link;
    bool m_loading = true;
    bool m_failed = false;
    QVariantMap m_error;
    QVariantMap m_order;
};

class OrderCountsElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderCounts)
    // Status key -> count; a key without a count is missing.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY changed)
public:
    explicit OrderCountsElement(QObject *parent = nullptr);
    QVariantMap counts() const { return m_counts; }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    QVariantMap m_counts;
};
