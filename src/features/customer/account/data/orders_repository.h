#pragma once
// The customer's orders on the web API: the list per status with the counts of every
// status, the whole order, cancelling an order or a parcel, invoice documents, the
// download link of a purchased file and the rating of a seller.
#include "features/customer/account/models/order_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

class ApiClient;
class Scope;

class OrdersRepository : public QObject {
    Q_OBJECT
public:
    explicit OrdersRepository(ApiClient *api, QObject *parent = nullptr);

    // An empty status key is not sent.
    QCoro::Task<OrdersPage> list(int page, QString statusKey);
    QCoro::Task<OrderDetail> detail(QString number);
    QCoro::Task<OrderDetail> cancel(QString number, QString reason);
    QCoro::Task<OrderDetail> cancelParcel(QString number, QString parcelNumber, QString reason);
    // The invoice document of the order, or of one of its parcels.
    QCoro::Task<JsonValue> invoiceJson(QString number, std::optional<QString> parcelNumber);
    // A short-lived download address (empty when the answer names none).
    QCoro::Task<QString> fileLink(QString number, qint64 fileId);
    QCoro::Task<void> reviewSeller(QString comment, QString number, int rating, qint64 sellerId);

private:
    QPointer<ApiClient> m_api;
};

OrdersRepository *ordersRepositoryProvider(Scope &scope);
