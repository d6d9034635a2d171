#pragma once
#include "core/scope/scope_element.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CheckoutController;
struct BankTransferInfo;
struct CheckoutState;

// The checkout screen's watch on its controller (`CheckoutPage {}`): the checkout as
// the sections read it, the customer's choices handed to the controller, and placing
// the order with the step that follows it decided here.
class CheckoutPageElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckoutPage)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool hasState READ hasState NOTIFY changed)
    // The whole checkout as plain values (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    Q_PROPERTY(int noticeSeq READ noticeSeq NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
public:
    explicit CheckoutPageElement(QObject *parent = nullptr);
    ~CheckoutPageElement() override;

    bool loading() const;
    bool failed() const;
    QVariantMap error() const;
    bool hasState() const;
    QVariantMap view() const { return m_view; }
    int noticeSeq() const;
    QString notice() const;
    CheckoutController *controller() const { return m_controller.get(); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void refreshQuote();
    Q_INVOKABLE void selectAddress(qint64 id);
    Q_INVOKABLE void addressesChanged(qint64 id);
    // Pins the address on the map ({lat, lng}) or removes its point (null): the whole
    // address is sent back with the new coordinates, then the checkout is reloaded.
    // The promise resolves with true when a point was stored, false when removed.
    Q_INVOKABLE QJSValue saveLocation(qint64 addressId, const QVariant &point);
    Q_INVOKABLE void selectMethod(const QString &groupKey, qint64 methodId);
    // An empty value clears the group's slot.
    Q_INVOKABLE void selectTimeSlot(const QString &groupKey, const QString &value);
    Q_INVOKABLE void selectGateway(qint64 id);
    Q_INVOKABLE void setUseWallet(bool on);
    Q_INVOKABLE void setTerms(bool on);
    Q_INVOKABLE void setNote(const QString &text);
    Q_INVOKABLE void setGift(bool on, const QString &message);
    // The invoice from the form's fields: {type, name, nationalCode, economicCode, phone, address}.
    Q_INVOKABLE void setInvoice(bool on, const QVariantMap &fields);
    // Places the order. The promise resolves with {next, uuid, orderNumber, result}:
    // next is "payment" (the gateway page was started), "success" (no online payment)
    // or "order" (an online payment is due but the answer carried no usable pay link).
    // A failure is first repaired (slot errors, a reload, a fresh quote) and then
    // rejects the promise.
    Q_INVOKABLE QJSValue place();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    void rebuildView();

    std::shared_ptr<CheckoutController> m_controller;
    QVariantMap m_view;
};

// Read-only helpers for the pages after checkout.
class CheckoutViews : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckoutViews)
    QML_SINGLETON
public:
    using QObject::QObject;
    // A PlaceResult route extra as {orderNumber, hasTransfer, transfer: {...}}; empty
    // for anything else.
    Q_INVOKABLE QVariantMap placeResult(const QVariant &extra) const;
    // Transfer instructions as the bank-transfer card reads them (its `info`).
    static QVariantMap transferCard(const BankTransferInfo &transfer);
    // Text put on the clipboard for a copy row: ASCII digits, no ordinary spaces.
    Q_INVOKABLE QString copyText(const QString &shown) const { return copyTextOf(shown); }
    static QString copyTextOf(const QString &shown);
    Q_INVOKABLE QString persianLtr(const QString &text) const;
    // Puts a text on the system clipboard.
    Q_INVOKABLE void copy(const QString &text) const;
    // The national code's message under its field; empty when valid.
    Q_INVOKABLE QString nationalCodeError(const QString &text) const;
    // Seconds until the deadline on the server clock (never negative); -1 without one.
    Q_INVOKABLE qint64 secondsUntil(const QVariant &deadline) const;
};
