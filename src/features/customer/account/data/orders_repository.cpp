/*
 * Each call builds its path and any query or body first, then awaits the client and converts the
 * answer. Reading an order and cancelling it or a parcel all end in detailOf, so a caller can
 * replace the order it shows with the result of a cancellation without reading it again. Nothing
 * is cached between calls, and the client's exceptions pass through.
 */
#include "features/customer/account/data/orders_repository.h"

#include "core/api/api_client.h"
#include "core/api/api_path.h"
#include "core/scope/scope.h"

namespace {
// The number is encoded as one segment but the rest is appended as it is, so it must start with a
// slash and have its own variable parts encoded already.
QString orderPath(const QString &number, const QString &rest = QString())
{
    return QStringLiteral("/orders/") + ApiPath::segment(number) + rest;
}

// Encodes the parcel before handing it on as the rest: "A12", "P1" and "/invoice" give
// "/orders/A12/parcels/P1/invoice".
QString parcelPath(const QString &number, const QString &parcel, const char *suffix)
{
    return orderPath(number, QStringLiteral("/parcels/") + ApiPath::segment(parcel) + QLatin1String(suffix));
}

JsonValue listQuery(int page, const QString &status)
{
    JsonValue query = JsonValue::object();
    if (!status.isEmpty())
        query["status"] = status.toStdString();
    query["page"] = page;
    return query;
}

// The key is sent even when the reason is empty.
JsonValue reasonBody(const QString &reason)
{
    JsonValue body = JsonValue::object();
    body["reason"] = reason.toStdString();
    return body;
}

// The comment travels under "body" and is left out when empty, so a rating can go without text.
JsonValue reviewBody(const QString &number, int rating, const QString &comment)
{
    JsonValue body = JsonValue::object();
    body["order"] = number.toStdString();
    body["rating"] = rating;
    if (!comment.isEmpty())
        body["body"] = comment.toStdString();
    return body;
}

OrderDetail detailOf(const ApiResponse &response)
{
    return OrderDetail::fromJson(response.dataMap());
}
} // namespace

OrdersRepository::OrdersRepository(ApiClient *api, QObject *parent) : QObject(parent), m_api(api) {}

QCoro::Task<OrdersPage> OrdersRepository::list(int page, QString statusKey)
{
    JsonValue query = listQuery(page, statusKey);
    const ApiResponse response = co_await m_api->get(QStringLiteral("/orders"), std::move(query));
    OrdersPage result;
    // Rows and counts come from the same answer, the rows from its data and the counts from its
    // meta, so they describe the same moment.
    result.page = response.paged<OrderCard>(&OrderCard::fromJson);
    result.counts = OrdersPage::countsOf(response.meta);
    co_return result;
}

QCoro::Task<OrderDetail> OrdersRepository::detail(QString number)
{
    const QString path = orderPath(number);
    co_return detailOf(co_await m_api->get(path));
}

QCoro::Task<OrderDetail> OrdersRepository::cancel(QString number, QString reason)
{
    const QString path = orderPath(number, QStringLiteral("/cancel"));
    JsonValue body = reasonBody(reason);
    co_return detailOf(co_await m_api->post(path, std::move(body)));
}

QCoro::Task<OrderDetail> OrdersRepository::cancelParcel(QString number, QString parcelNumber, QString reason)
{
    const QString path = parcelPath(number, parcelNumber, "/cancel");
    JsonValue body = reasonBody(reason);
    co_return detailOf(co_await m_api->post(path, std::move(body)));
}

QCoro::Task<JsonValue> OrdersRepository::invoiceJson(QString number, std::optional<QString> parcelNumber)
{
    // The choice rests on nullopt, not on empty text: pass nullopt for the invoice of the whole
    // order.
    const QString path = parcelNumber ? parcelPath(number, *parcelNumber, "/invoice")
                                      : orderPath(number, QStringLiteral("/invoice"));
    const ApiResponse response = co_await m_api->get(path);
    co_return response.dataMap();
}

QCoro::Task<QString> OrdersRepository::fileLink(QString number, qint64 fileId)
{
    const QString path = orderPath(number, QStringLiteral("/files/") + ApiPath::segment(fileId) + QStringLiteral("/link"));
    // Asking for a link is a POST without a body, not a read.
    const ApiResponse response = co_await m_api->post(path);
    co_return Json::string(Json::at(response.dataMap(), "url"));
}

// The comment comes before the order number here, while reviewBody takes the number first. Both
// are QString, so swapping them compiles without a warning.
QCoro::Task<void> OrdersRepository::reviewSeller(QString comment, QString number, int rating, qint64 sellerId)
{
    const QString path = QStringLiteral("/sellers/") + ApiPath::segment(sellerId) + QStringLiteral("/reviews");
    JsonValue body = reviewBody(number, rating, comment);
    co_await m_api->post(path, std::move(body));
}

OrdersRepository *ordersRepositoryProvider(Scope &scope)
{
    return scope.kept<OrdersRepository>(QStringLiteral("ordersRepository"),
                                        [](Scope &s) { return new OrdersRepository(apiClientProvider(s)); });
}
