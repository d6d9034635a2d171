#pragma once
// The commission invoices ("/s/commission-invoices").
//
//   CommissionInvoicesState { view: root }
//
// The page lists the finished months. Opening a month fetches its invoice (by the
// invoice's id, or by the month's key, which makes the server issue it) and shows it
// as a PDF; one invoice at a time for the whole page: while one is fetched or shown
// (busyMonth), opening another does nothing. A month issued by being opened makes the
// list load again.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/finance/fin_commission.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

using CommissionInvoicesValue = AsyncValue<FinInvoiceList>;
std::shared_ptr<CommissionInvoicesValue> commissionInvoicesProvider(Scope &scope);

struct CommissionInvoiceRules {
    // The note above the months, with the tax clause only when the percent is known.
    static QString note(std::optional<qint64> vatPercent);
    // A tile: {month, key, label, sub, amounts (empty without an invoice), issued,
    // badge, total (empty without an invoice)}.
    static QVariantMap tile(const FinInvoiceMonth &month);
    // "commission-invoice-" and the document's "number", else the month's key, in
    // ASCII digits.
    static QString fileName(const JsonValue &document, const QString &monthKey);
    static QString title(const FinInvoiceMonth &month);
};

class CommissionInvoicesView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommissionInvoicesState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, note, months: [tile]}; a reload keeps
    // the months shown.
    Q_PROPERTY(QVariantMap list READ list NOTIFY listChanged)
    Q_PROPERTY(QString busyMonth READ busyMonth NOTIFY busyChanged)
public:
    explicit CommissionInvoicesView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap list() const;
    QString busyMonth() const { return m_busyMonth; }

    Q_INVOKABLE void reload();
    // Nothing while another month is open.
    Q_INVOKABLE void open(const QString &month);
    QCoro::Task<void> openTask(QString month);

signals:
    void viewChanged();
    void listChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<CommissionInvoicesValue> m_list;
    QString m_busyMonth;
};
