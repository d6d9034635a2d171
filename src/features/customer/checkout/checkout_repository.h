#pragma once
#include "core/api/idempotency.h"
#include "features/customer/checkout/checkout_models.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <optional>

class ApiClient;
class Scope;

// The customer's request for a formal invoice.
struct InvoiceInput {
    QString type = QStringLiteral("personal");
    QString name;
    QString nationalCode;
    QString economicCode; // optional
    QString phone;
    QString address;

    // "type", "name", "national_code", "economic_code" (only when not empty),
    // "phone", "address".
    JsonValue toJson() const;
    bool operator==(const InvoiceInput &) const = default;
};

// Everything placing an order sends.
struct PlaceRequest {
    std::optional<qint64> addressId;
    std::optional<qint64> gatewayId;
    QString giftMessage;
    InvoiceInput invoice;
    bool isGift = false;
    bool singleSlot = false;
    bool needsInvoice = false;
    QString note;
    QMap<QString, qint64> methods;
    QMap<QString, QString> timeSlots;
    bool useWallet = false;

    // The request body, keys in the server's order.
    JsonValue toJson() const;
};

// The checkout's web API: the starting point, price quotes and placing the order.
// Placing carries an idempotency key that stays the same for a retry of the same
// order while the previous attempt's outcome is unknown, so that a lost answer never
// makes a second order. Failures are the client's ApiException.
class CheckoutRepository : public QObject {
    Q_OBJECT
public:
    explicit CheckoutRepository(ApiClient *api, QObject *parent = nullptr);

    QCoro::Task<CheckoutInfo> info();
    QCoro::Task<Quote> quote(std::optional<qint64> addressId, std::optional<qint64> gatewayId,
                             QMap<QString, qint64> methods, bool useWallet);
    QCoro::Task<PlaceResult> place(PlaceRequest request);

    static JsonValue quoteBody(std::optional<qint64> addressId, std::optional<qint64> gatewayId,
                               const QMap<QString, qint64> &methods, bool useWallet);

private:
    ApiClient *m_api;
    IdempotencyKeys m_keys;
};

CheckoutRepository *checkoutRepositoryProvider(Scope &scope);
