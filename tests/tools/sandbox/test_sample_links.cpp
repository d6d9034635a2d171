// The substitute server's sample marketplace walked as its users walk it: every row of
// the seller's and the customer's lists (latest sales, notifications, orders, returns,
// disputes, tickets) is opened as the program opens it (the same location, the same
// screen, the same requests through the program's own repositories), and every link
// of the opened page is followed in turn. Nothing the samples show may lead to a
// page the server does not know, and the numbers that name each other must agree.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "core/api/api_path.h"
#include "core/router/route_table.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"
#include "features/customer/account/state/account_hub.h"
#include "features/customer/catalog/content_repository.h"
#include "features/seller/data/seller_repository.h"
#include "features/seller/data/seller_support_repository.h"
#include "features/seller/dashboard/dashboard_format.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/notifications/seller_notifications.h"
#include "features/seller/operations/data/seller_operations_repository.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <functional>

namespace {
// Accounts are keyed by mobile number, which is why the guest tracking test can send
// kSampleCustomer as the mobile of an order.
const QString kSampleCustomer = QStringLiteral("09120000001");
const QString kSampleSeller = QStringLiteral("09120000002");
const QString kColleague = QStringLiteral("09120000011");

// Signs the fixture's client in as an account of the sample marketplace.
void signInAs(ApiFixture &f, const QString &account)
{
    const std::string access = "at_walk_" + account.toStdString();
    // The server must know the access token before the client uses it. The second factor is marked
    // as passed on both sides, so that no request of the walk stops at that step.
    f.server.state()["auth"]["access"][access] = {{"account", account.toStdString()}, {"mfa_passed", true}};
    f.signIn(QString::fromStdString(access), QStringLiteral("rt_walk_") + account, true);
}

// Null and anything else that is not a number count as 0, so optional amounts such as a discount
// can go straight into a sum.
qint64 rialsOf(const JsonValue &value)
{
    return value.is_number() ? value.get<qint64>() : 0;
}

// Opens locations as the program would and follows the links of what they show. A
// request the server refuses is a broken link; so is a location no screen answers.
class LinkWalk {
public:
    // Every repository gets the fixture's one client, so a single signInAs() decides whose data
    // the whole walk sees. The fixture must outlive the walk, which keeps a reference to it.
    explicit LinkWalk(ApiFixture &f)
        : m_f(f), m_seller(f.client), m_sellerSupport(f.client), m_orders(f.client), m_support(f.client),
          m_content(f.client), m_products(f.client), m_operations(f.client), m_finance(f.client)
    {
        // open() asks this registry which screens exist, so it is filled before any location can
        // be opened.
        m_screens.scan();
    }

    QStringList broken;  // "where it was found → what failed"
    QStringList opened;  // the locations opened, in order
    QStringList unbuilt; // locations whose screen is not built yet: the program asks nothing there
    QStringList receipts; // the payouts whose receipt was opened

    // Adds a location to open, with the place it was found.
    void link(const QString &location, const QString &from)
    {
        // An empty location is reported at once with the place it was found. Others are queued
        // unchecked: repeats are dropped in run() and unknown locations are caught in open(), so
        // callers may link the same page from many rows.
        if (location.isEmpty()) {
            broken << from + QStringLiteral(" → an empty link");
            return;
        }
        m_queue.append({location, from});
    }

    // Works through the queue breadth first while open() keeps adding to it. It ends because each
    // location is opened once, even where pages link in a circle: an order leads to the returns
    // list, whose rows lead back to orders. The roots must be queued before this is called, or it
    // returns at once.
    void run()
    {
        while (!m_queue.isEmpty()) {
            // takeFirst() hands over a copy, so the two strings stay valid while open() appends to
            // the queue.
            const auto [location, from] = m_queue.takeFirst();
            if (m_seen.contains(location))
                continue;
            // Marked before opening, so a page that links to itself is not opened again. A broken
            // page is therefore reported only for the first place that led to it.
            m_seen.insert(location);
            open(location, from);
        }
    }

    // Runs one request of the program; none (and a broken link) when it fails.
    template <class T>
    std::optional<T> ask(const QString &from, const QString &what, QCoro::Task<T> task)
    {
        // Only an ApiException becomes a broken link and an empty result, after which the walk
        // goes on. Any other exception leaves this function. Callers test the result before using
        // it and need not report the failure again.
        try {
            return awaitTaskOrThrow(std::move(task));
        } catch (const ApiException &e) {
            // All five values are filled in by one arg() call, so a percent-encoded path such as
            // "/products/%D8" is not mistaken for a placeholder by a later one. A failure without
            // an HTTP status is shown as 0.
            broken << QStringLiteral("%1 → %2: %3 %4 %5")
                          .arg(from, what, QString::number(e.statusCode.value_or(0)), e.code, e.message);
        }
        return std::nullopt;
    }

    // A raw request of a path as the program builds it.
    std::optional<JsonValue> get(const QString &from, const QString &path, RequestOptions options = {})
    {
        // The path is also the name of the request in a broken link. The options let a caller ask
        // as a guest instead of as the signed-in account.
        const auto answer = ask(from, path, m_f.client->get(path, nullptr, std::move(options)));
        return answer ? std::optional<JsonValue>(answer->data) : std::nullopt;
    }

    SellerRepository &seller() { return m_seller; }
    SellerSupportRepository &sellerSupport() { return m_sellerSupport; }
    OrdersRepository &orders() { return m_orders; }
    SupportRepository &support() { return m_support; }
    // The account's notifications, one page, as the account's repository asks for them.
    QCoro::Task<PagedList<AppNotification>> notifications(int page)
    {
        JsonValue query = JsonValue::object();
        query["page"] = page;
        const ApiResponse response = co_await m_f.client->get(QStringLiteral("/notifications"), std::move(query));
        co_return response.paged<AppNotification>(&AppNotification::fromJson);
    }
    ContentRepository &content() { return m_content; }

    // Every page of a paged list, through the program's request for one page.
    template <class T>
    QList<T> allPages(const QString &from, const std::function<QCoro::Task<PagedList<T>>(int)> &page)
    {
        // Collects the items of page 1, 2 and so on until a page says there is no more. When a
        // page fails, ask() has already recorded it and the items read so far are still returned,
        // so the caller can go on with those rows.
        QList<T> all;
        // At most 49 pages are asked for, so a list that kept reporting more could not hold the
        // test forever.
        for (int p = 1; p < 50; ++p) {
            const auto one = ask(from, QStringLiteral("page %1").arg(p), page(p));
            if (!one)
                break;
            all.append(one->items);
            if (!one->hasMore())
                break;
        }
        return all;
    }

private:
    // Turns a location into a screen and makes that screen's requests. Each branch returns when it
    // is done, so reaching the end means that the screen is unknown to the walk. Links found on
    // the way are only queued; nothing here opens another page directly, which keeps the depth of
    // calls flat however long the chain of links is.
    void open(const QString &location, const QString &from)
    {
        const RouteMatch match = m_table.match(location);
        if (!match.found || match.pages.isEmpty()) {
            broken << from + QStringLiteral(" → ") + location + QStringLiteral(": no page of the program");
            return;
        }
        // A match can hold several pages; the last one is taken as the page the location opens.
        const RoutePage &page = match.pages.last().page;
        // Set aside and not counted as broken. Such a location is also missing from `opened`, so
        // it cannot satisfy the tests' checks for the kinds of page reached.
        if (!m_screens.has(page.screen)) {
            unbuilt << location + QStringLiteral(" (") + page.screen + QLatin1Char(')');
            return;
        }
        // Recorded before the requests are made: a location counts as opened even when its request
        // then fails. The tests therefore look at `broken` first.
        opened << location;
        const QString here = location;
        const QVariantMap &args = page.args;
        const QString screen = page.screen;
        if (screen == u"VendorOrderDetailScreen")
            return vendorOrder(here, args.value(QStringLiteral("orderNumber")).toString());
        if (screen == u"SellerReturnDetailScreen") {
            if (const auto r = ask(here, QStringLiteral("return"), m_sellerSupport.returnDetail(args.value(QStringLiteral("returnId")).toLongLong())))
                parcelLink(*r, here);
            return;
        }
        if (screen == u"SellerDisputeDetailScreen") {
            if (const auto d = ask(here, QStringLiteral("dispute"), m_sellerSupport.dispute(args.value(QStringLiteral("disputeNumber")).toString())))
                parcelLink(*d, here);
            return;
        }
        if (screen == u"SellerTicketDetailScreen") {
            // The answer itself is not used: asking is the check, and ask() records a refusal. The
            // same holds for the other branches below that drop their result.
            ask(here, QStringLiteral("ticket"), m_sellerSupport.ticket(args.value(QStringLiteral("ticketNumber")).toString()));
            return;
        }
        if (screen == u"SellerOrdersScreen") {
            ask(here, QStringLiteral("orders"), m_seller.vendorOrders(args.value(QStringLiteral("initialTab")).toString(), false, QString(), 1));
            return;
        }
        if (screen == u"SellerProductsScreen") {
            const std::optional<QString> none;
            // No filter is set and only the first page is asked for; its rows are not followed.
            ask(here, QStringLiteral("products"), m_products.list(none, none, std::nullopt, std::nullopt, none, 1));
            return;
        }
        // The stock's first page, as the screen first shows it, and each row's movements.
        if (screen == u"InventoryScreen") {
            if (const auto stock = ask(here, QStringLiteral("stock"), m_operations.stock(false, false, 1)))
                for (const StockRow &row : stock->rows.items)
                    link(SellerP4Paths::movementsOf(row.id), here);
            return;
        }
        // A row's movements, whose parcels lead to their pages.
        if (screen == u"MovementsScreen") {
            const qint64 id = args.value(QStringLiteral("stockRowId")).toLongLong();
            if (const auto page = ask(here, QStringLiteral("movements"), m_operations.movements(id, 1)))
                for (const StockMovement &m : page->movements.items)
                    if (m.reference && m.reference->opensVendorOrder())
                        link(Routes::sellerOrderPath(*m.reference->label), here);
            return;
        }
        if (screen == u"SellerQuestionsScreen") {
            ask(here, QStringLiteral("questions"), m_sellerSupport.questions(true, 1));
            return;
        }
        if (screen == u"SellerFinanceScreen") {
            ask(here, QStringLiteral("balance"), m_seller.balance());
            ask(here, QStringLiteral("scorecard"), m_seller.scorecard(30));
            // The hub's tile of the payouts page.
            const auto walked = [](const QString &location) { return location == u"/s/payouts"; };
            // The first predicate says yes to everything, the second only to the payouts page. A
            // tile without a route would arrive in link() as an empty string and be reported.
            for (const QVariant &tile : DashboardFormat::financeTiles([](const QString &) { return true; }, walked))
                link(tile.toMap().value(QStringLiteral("route")).toString(), here + QStringLiteral(" tile"));
            return;
        }
        // What may be withdrawn, every payout under "همه", and each receipt a card
        // offers, which names the payout's receipt number.
        if (screen == u"PayoutsScreen") {
            ask(here, QStringLiteral("preview"), m_finance.payoutPreview());
            for (const FinPayout &p : allPages<FinPayout>(here, [this](int n) { return m_finance.payouts(n, QString()); })) {
                // A payout that offers no receipt is passed over, since asking for one would be a
                // request the page does not make.
                if (!p.canReceipt)
                    continue;
                const QString what = QStringLiteral("receipt of payout ") + QString::number(p.id);
                if (const auto receipt = ask(here, what, m_finance.payoutReceipt(p.id))) {
                    // Noted as soon as the receipt is answered, before its number is compared,
                    // because the seller test only needs to know that one was opened.
                    receipts << QString::number(p.id);
                    const QString number = Json::string(Json::at(*receipt, "receipt_number"));
                    // The numbers are compared only when the payout names one; a payout without a
                    // receipt number accepts whatever the receipt says.
                    if (!p.receiptNumber.isEmpty() && number != p.receiptNumber)
                        broken << here + QStringLiteral(" → ") + what + QStringLiteral(" is numbered ") + number;
                }
            }
            return;
        }
        if (screen == u"SellerStatusScreen") {
            ask(here, QStringLiteral("status"), m_seller.status());
            return;
        }
        if (screen == u"KycScreen") {
            ask(here, QStringLiteral("documents"), m_seller.kycDocuments());
            return;
        }
        if (screen == u"SellerTeamScreen") {
            ask(here, QStringLiteral("team"), m_sellerSupport.team());
            return;
        }
        if (screen == u"HelpArticleScreen") {
            // The audience in the route picks both the path and the identity: a seller's article
            // is asked for with the signed-in account, any other as a guest.
            const bool seller = args.value(QStringLiteral("audience")).toString() == u"seller";
            const QString slug = args.value(QStringLiteral("slug")).toString();
            get(here, ApiPath::of(seller ? QStringLiteral("/seller/help/{}") : QStringLiteral("/help/{}"), {slug}),
                seller ? RequestOptions() : RequestOptions::guest());
            return;
        }
        if (screen == u"PageScreen") {
            get(here, ApiPath::of(QStringLiteral("/pages/{}"), {args.value(QStringLiteral("slug")).toString()}),
                RequestOptions::guest());
            return;
        }
        if (screen == u"OrderDetailScreen")
            return customerOrder(here, args.value(QStringLiteral("orderNumber")).toString());
        if (screen == u"TicketDetailScreen") {
            // A ticket need not be about an order. The return after this covers three cases alike:
            // a failed request, a ticket without an order, and one whose order has been queued.
            if (const auto t = ask(here, QStringLiteral("ticket"), m_support.ticket(args.value(QStringLiteral("ticketNumber")).toString()));
                t && t->orderNumber)
                link(Routes::orderPath(*t->orderNumber), here);
            return;
        }
        if (screen == u"DisputeDetailScreen") {
            if (const auto d = ask(here, QStringLiteral("dispute"), m_support.dispute(args.value(QStringLiteral("disputeNumber")).toString()));
                d && d->orderNumber)
                link(Routes::orderPath(*d->orderNumber), here);
            return;
        }
        if (screen == u"ReturnsScreen") {
            // Every page of the list is read, and each return's own number goes into the place it
            // was found, so a broken order link can be traced to its row.
            for (const ReturnRequest &r : allPages<ReturnRequest>(here, [this](int p) { return m_support.returns(p); }))
                if (r.orderNumber)
                    link(Routes::orderPath(*r.orderNumber), here + QStringLiteral(" ") + r.number);
            return;
        }
        if (screen == u"DisputesScreen") {
            for (const Dispute &d : allPages<Dispute>(here, [this](int p) { return m_support.disputes(p); }))
                link(Routes::disputePath(d.number), here);
            return;
        }
        if (screen == u"ProductScreen") {
            // As the catalogue's repository asks for it.
            get(here, ApiPath::of(QStringLiteral("/products/{}"), {args.value(QStringLiteral("slug")).toString()}));
            return;
        }
        if (screen == u"PromotionScreen") {
            ask(here, QStringLiteral("promotion"), m_content.promotion(args.value(QStringLiteral("slug")).toString()));
            return;
        }
        if (screen == u"PostScreen") {
            ask(here, QStringLiteral("post"), m_content.post(args.value(QStringLiteral("slug")).toString()));
            return;
        }
        // A screen that is built but has no branch above counts as broken. When the samples start
        // linking to a new screen, add a branch with its requests, or the walk fails here.
        broken << from + QStringLiteral(" → ") + location + QStringLiteral(": the walk does not know what ") + screen
                      + QStringLiteral(" asks for");
    }

    // A return or dispute of the shop names its parcel, which its page links to.
    void parcelLink(const JsonValue &record, const QString &here)
    {
        // A record without a parcel number is passed over in silence; handing the empty text on to
        // link() would have reported it.
        const QString parcel = Json::string(Json::at(record, "vendor_order_number"));
        if (!parcel.isEmpty())
            link(Routes::sellerOrderPath(parcel), here);
    }

    void vendorOrder(const QString &here, const QString &number)
    {
        // Opens a parcel and then the documents it offers. Without the parcel there is nothing to
        // compare them with, so a failure, already recorded by ask(), ends the page here.
        const auto order = ask(here, QStringLiteral("parcel"), m_seller.vendorOrder(number));
        if (!order)
            return;
        if (Json::string(Json::at(*order, "number")) != number)
            broken << here + QStringLiteral(" → the answer is another parcel: ") + Json::string(Json::at(*order, "number"));
        // Both flags fall back to true, so a parcel that says nothing about its documents has them
        // requested, and only a flag that is false skips one.
        const JsonValue &actions = Json::at(*order, "actions");
        const bool slip = Json::boolean(Json::at(actions, "packing_slip"), true);
        const bool invoice = Json::boolean(Json::at(actions, "invoice"), true);
        if (slip)
            if (const auto document = ask(here, QStringLiteral("packing slip"), m_seller.packingSlip(number)))
                documentOf(here + QStringLiteral(" packing slip"), *document, *order);
        if (invoice)
            if (const auto document = ask(here, QStringLiteral("sales invoice"), m_seller.invoice(number)))
                documentOf(here + QStringLiteral(" sales invoice"), *document, *order);
    }

    // A parcel's document is made from the parcel: its number, its order and its lines.
    void documentOf(const QString &here, const JsonValue &document, const JsonValue &order)
    {
        if (Json::string(Json::at(document, "number")) != Json::string(Json::at(order, "number")))
            broken << here + QStringLiteral(": number ") + Json::string(Json::at(document, "number"));
        if (Json::string(Json::at(document, "order_number")) != Json::string(Json::at(order, "order_number")))
            broken << here + QStringLiteral(": order number ") + Json::string(Json::at(document, "order_number"));
        // Each line becomes text such as "Lamp×2", and the two lists are compared in order:
        // "Lamp×2, Cable×1" against "Cable×1, Lamp×2" is reported as a difference. Prices are not
        // looked at here. The document may spell the quantity "qty" or "quantity", so both keys
        // are tried for it.
        QStringList sold, shown;
        for (const JsonValue &line : Json::mapList(Json::at(order, "items")))
            sold << Json::string(Json::at(line, "name")) + QChar(0x00D7) + QString::number(Json::integer(Json::at(line, "quantity")));
        for (const JsonValue &line : Json::mapList(Json::at(document, "items")))
            shown << Json::string(Json::at(line, "name")) + QChar(0x00D7)
                         + QString::number(Json::integer(Json::either(line, "qty", "quantity")));
        if (sold != shown)
            broken << here + QStringLiteral(": lines ") + shown.join(QStringLiteral(", ")) + QStringLiteral(" for ")
                          + sold.join(QStringLiteral(", "));
    }

    void customerOrder(const QString &here, const QString &number)
    {
        // Opens an order, its invoices and its files, and queues its products. A failed request
        // ends the page, because everything after it is read from the order.
        const auto order = ask(here, QStringLiteral("order"), m_orders.detail(number));
        if (!order)
            return;
        if (order->summary.number != number)
            broken << here + QStringLiteral(" → the answer is another order: ") + order->summary.number;
        // Invoices are requested only where the order offers them: one for the whole order, then
        // one for each parcel. An order with two parcels makes three requests.
        if (order->summary.actions.can(QStringLiteral("invoice"))) {
            ask(here, QStringLiteral("invoice"), m_orders.invoiceJson(number, std::nullopt));
            for (const Parcel &p : order->parcels)
                ask(here, QStringLiteral("invoice of ") + p.number, m_orders.invoiceJson(number, p.number));
        }
        for (const OrderItem &item : order->items)
            if (item.productSlug && !item.productSlug->isEmpty())
                link(Routes::productPath(*item.productSlug), here);
        // Two steps per file: the repository gives a link, and that link must then really deliver
        // the file.
        for (const OrderFile &file : order->files)
            if (const auto url = ask(here, QStringLiteral("file ") + QString::number(file.id), m_orders.fileLink(number, file.id)))
                download(here, *url);
        // The order holds only the number of returns and disputes, so the links go to the
        // account's lists. Every order with a return queues the same location, which run() opens
        // once.
        if (order->returnsCount > 0)
            link(QStringLiteral("/c/account/returns"), here);
        if (order->disputesCount > 0)
            link(QStringLiteral("/c/account/disputes"), here);
    }

    void download(const QString &here, const QString &url)
    {
        // A fresh manager instead of the API client: the request carries none of the client's
        // tokens, so the link has to work by itself.
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(url)};
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        QNetworkReply *reply = nam.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(10000);
        // When no answer comes within 10 s the attribute is unset and the status reads 0, which is
        // reported like any other failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200)
            broken << here + QStringLiteral(" → ") + url + QStringLiteral(": ") + QString::number(status);
        reply->deleteLater();
    }

    ApiFixture &m_f;
    RouteTable m_table;
    ScreenRegistry m_screens;
    SellerRepository m_seller;
    SellerSupportRepository m_sellerSupport;
    OrdersRepository m_orders;
    SupportRepository m_support;
    ContentRepository m_content;
    SellerProductsRepository m_products;
    SellerOperationsRepository m_operations;
    SellerFinanceRepository m_finance;
    // Pairs of location and the place it was found, taken from the front and added at the back.
    QList<std::pair<QString, QString>> m_queue;
    QSet<QString> m_seen;
};

// The shop's lists as the seller's screens show them, each row queued as its tap
// opens it.
void sellerRoots(LinkWalk &walk)
{
    const QString latest = QStringLiteral("latest sales");
    // Sales that name no parcel are left out. The others are queued under the sale's title, which
    // makes a broken one easy to find in the report.
    if (const auto items = walk.ask(latest, QStringLiteral("list"), walk.seller().latestItems()))
        for (const LatestItem &item : *items)
            if (item.orderNumber)
                walk.link(Routes::sellerOrderPath(*item.orderNumber), latest + QStringLiteral(" ") + item.title);

    const QString notifications = QStringLiteral("notifications");
    // A notification for which routeFor() gives no location is skipped, not reported. The
    // customer's notifications are treated more strictly in customerRoots().
    for (const SellerNotification &n : walk.allPages<SellerNotification>(
             notifications, [&walk](int p) { return walk.sellerSupport().notifications(p); }))
        if (const auto location = SellerNotificationsScreen::routeFor(n))
            walk.link(*location, notifications + QStringLiteral(" ") + n.id);

    const QString returns = QStringLiteral("returns");
    for (const JsonValue &r : walk.allPages<JsonValue>(returns, [&walk](int p) { return walk.sellerSupport().returns(p); }))
        walk.link(Routes::sellerReturnPath(Json::integer(Json::at(r, "id"))), returns);
    const QString disputes = QStringLiteral("disputes");
    for (const JsonValue &d : walk.allPages<JsonValue>(disputes, [&walk](int p) { return walk.sellerSupport().disputes(p); }))
        walk.link(Routes::sellerDisputePath(Json::string(Json::at(d, "number"))), disputes);
    const QString tickets = QStringLiteral("tickets");
    for (const JsonValue &t : walk.allPages<JsonValue>(tickets, [&walk](int p) { return walk.sellerSupport().tickets(p); }))
        walk.link(Routes::sellerTicketPath(Json::string(Json::at(t, "number"))), tickets);

    // Every tab of the orders, as its counts name them.
    const QString orders = QStringLiteral("orders");
    // Asked only for its counts, which name the tabs. The loop then reads each tab from its first
    // page, including any already answered here. If this request fails, no tab is walked and the
    // failure stands in `broken`.
    const auto first = walk.ask(orders, QStringLiteral("counts"), walk.seller().vendorOrders(QStringLiteral("new"), false, QString(), 1));
    if (first)
        for (const auto &[tab, count] : first->counts) {
            const QString from = orders + QStringLiteral(" tab ") + tab;
            // Written out instead of using allPages() because this answer wraps its page together
            // with the counts. It stops in the same way: on a failure, on the last page, or after
            // 19 pages.
            for (int p = 1; p < 20; ++p) {
                const auto page = walk.ask(from, QStringLiteral("page %1").arg(p), walk.seller().vendorOrders(tab, false, QString(), p));
                if (!page)
                    break;
                for (const JsonValue &o : page->page.items)
                    walk.link(Routes::sellerOrderPath(Json::string(Json::at(o, "number"))), from);
                if (!page->page.hasMore())
                    break;
            }
        }

    // The terms sheet's way to the sellers' agreement page.
    walk.link(Routes::pagePath(QStringLiteral("seller-terms")), QStringLiteral("seller terms sheet"));
}

void customerRoots(LinkWalk &walk)
{
    const QString orders = QStringLiteral("orders");
    for (const OrderCard &o : walk.allPages<OrderCard>(orders, [&walk](int p) {
             // The inner lambda is a coroutine and takes what it needs as parameters. Parameters
             // are kept in the coroutine's frame, while captures would live in this temporary
             // lambda and be gone when the coroutine resumes after co_await. The repository
             // reference stays valid because the walk owns it.
             return [](OrdersRepository &r, int page) -> QCoro::Task<PagedList<OrderCard>> {
                 co_return (co_await r.list(page, QStringLiteral("all"))).page;
             }(walk.orders(), p);
         }))
        walk.link(Routes::orderPath(o.number), orders);

    const QString notifications = QStringLiteral("notifications");
    for (const AppNotification &n : walk.allPages<AppNotification>(
             notifications, [&walk](int p) { return walk.notifications(p); })) {
        // Three outcomes follow. A target with "push" is queued. A target of another kind, or a
        // notification that names a type or a URL from which no target could be made, is reported
        // as broken. One that names nothing at all is plain text and is passed over.
        const QVariantMap target = AccountHub::targetOf(n.targetType.value_or(QString()), n.targetId.value_or(QString()),
                                                        n.url.value_or(QString()));
        if (target.contains(QStringLiteral("push")))
            walk.link(target.value(QStringLiteral("push")).toString(), notifications + QStringLiteral(" ") + n.id);
        else if (!target.isEmpty() || n.targetType || n.url)
            walk.broken << notifications + QStringLiteral(" ") + n.id + QStringLiteral(" leads to no page of the program");
    }

    // Queued directly, so both lists are walked even if no order counts a return or a dispute.
    walk.link(QStringLiteral("/c/account/returns"), QStringLiteral("account hub"));
    walk.link(QStringLiteral("/c/account/disputes"), QStringLiteral("account hub"));
    const QString tickets = QStringLiteral("tickets");
    for (const Ticket &t : walk.allPages<Ticket>(tickets, [&walk](int p) { return walk.support().tickets(p); }))
        walk.link(Routes::ticketPath(t.number), tickets);
}

// The broken links, one warning each (a failure message is cut short), and a count.
QString brokenLinksReport(const LinkWalk &walk)
{
    for (const QString &line : walk.broken)
        qWarning().noquote() << line;
    return QStringLiteral("%1 broken links").arg(walk.broken.size());
}
} // namespace

// Each test makes its own ApiFixture and signs in afresh, so neither accounts nor changes to the
// server's state carry over from one test to the next.
class TestSampleLinks : public QObject {
    Q_OBJECT
private slots:
    // The owner and a colleague see the same shop, and every number of it leads to
    // its page.
    void sellerSamplesLeadSomewhere_data()
    {
        QTest::addColumn<QString>("account");
        QTest::newRow("owner") << kSampleSeller;
        QTest::newRow("colleague") << kColleague;
    }
    void sellerSamplesLeadSomewhere()
    {
        QFETCH(QString, account);
        ApiFixture f;
        signInAs(f, account);
        LinkWalk walk(f);
        // The roots only fill the queue; the pages are opened by run(). What the roots could not
        // read is already in `broken` by then, so the single check below covers both steps.
        sellerRoots(walk);
        walk.run();
        QVERIFY2(walk.broken.isEmpty(), qPrintable(brokenLinksReport(walk)));
        // The walk reached every kind of page the samples link to.
        for (const char *prefix : {"/s/orders/", "/s/returns/", "/s/disputes/", "/s/tickets/", "/c/page/"})
            QVERIFY2(std::any_of(walk.opened.cbegin(), walk.opened.cend(),
                                 [prefix](const QString &l) { return l.startsWith(QLatin1String(prefix)); }),
                     prefix);
        // A payout's notification leads through the finance hub to the payouts, whose
        // paid ones open their receipts.
        QVERIFY(walk.opened.contains(QStringLiteral("/s/payouts")));
        // A payouts page whose payouts offer no receipt breaks no link, so this has to be asked
        // for separately.
        QVERIFY2(!walk.receipts.isEmpty(), "no receipt opened");
    }

    void customerSamplesLeadSomewhere()
    {
        ApiFixture f;
        signInAs(f, kSampleCustomer);
        LinkWalk walk(f);
        customerRoots(walk);
        walk.run();
        QVERIFY2(walk.broken.isEmpty(), qPrintable(brokenLinksReport(walk)));
        // An empty list breaks no link either. Each kind of page must therefore have been opened
        // at least once, or the walk could pass without having seen it.
        for (const char *prefix : {"/c/orders/", "/c/account/tickets/", "/c/account/disputes/", "/c/product/"})
            QVERIFY2(std::any_of(walk.opened.cbegin(), walk.opened.cend(),
                                 [prefix](const QString &l) { return l.startsWith(QLatin1String(prefix)); }),
                     prefix);
    }

    // The shop's numbers that name each other agree: parcel totals are their lines,
    // the latest sales are lines of the parcels they name, returns and disputes are
    // about the named parcel's customer and line, tickets about a parcel of their
    // customer, the documents add up to the parcel, and the dashboard's waiting counts
    // are what the lists hold.
    void shopNumbersAgree()
    {
        ApiFixture f;
        signInAs(f, kSampleSeller);
        // The default null stands for a request without a query. Only the data part is returned;
        // the checks that need counts or paging use the whole response.
        const auto get = [&f](const QString &path, JsonValue query = nullptr) {
            return awaitTask(f.client->get(path, std::move(query))).data;
        };
        // Both maps are filled by the loop over the parcels and read by all the checks after it,
        // so that loop has to come first. Returns, disputes and sales name a parcel, while tickets
        // name an order, hence the two different keys.
        QHash<QString, JsonValue> parcels;
        QHash<QString, QString> customerOfOrder;
        JsonValue counts;
        for (int page = 1;; ++page) {
            const ApiResponse answer = awaitTask(f.client->get(QStringLiteral("/seller/vendor-orders"), JsonValue({{"page", page}})));
            counts = Json::at(answer.meta, "counts");
            for (const JsonValue &o : Json::mapList(answer.data)) {
                const QString number = Json::string(Json::at(o, "number"));
                parcels.insert(number, o);
                const JsonValue &customer = Json::at(o, "customer");
                customerOfOrder.insert(Json::string(Json::at(o, "order_number")),
                                       customer.is_object() ? Json::string(Json::at(customer, "receiver_name")) : QString());
                qint64 lines = 0;
                for (const JsonValue &line : Json::mapList(Json::at(o, "items"))) {
                    // Checked line by line before summing, so that two wrong lines cannot cancel
                    // each other out in the parcel's total.
                    QCOMPARE(rialsOf(line["total"]), rialsOf(line["unit_price"]) * line["quantity"].get<qint64>());
                    lines += rialsOf(line["total"]);
                }
                QCOMPARE(rialsOf(o["items_total"]), lines);
                const JsonValue invoice = get(QStringLiteral("/seller/vendor-orders/") + number + QStringLiteral("/invoice"));
                qint64 shown = 0;
                for (const JsonValue &line : Json::mapList(Json::at(invoice, "items")))
                    shown += rialsOf(line["total"]);
                const qint64 grand = rialsOf(invoice["totals"]["grand_total"]);
                // With lines of 500, a discount of 50 and shipping of 30, the grand total must be
                // 480.
                QCOMPARE(grand, lines - rialsOf(o["discount_total"]) + rialsOf(o["shipping_total"]));
                // The invoice's own lines carry the discount already: in the same example they add
                // up to 450, and with the shipping of 30 they give 480 again.
                QCOMPARE(shown + rialsOf(o["shipping_total"]), grand);
            }
            if (Json::integer(Json::at(Json::at(answer.meta, "pagination"), "last_page")) <= page)
                break;
        }
        // An exact count, to be changed together with the sample parcels. The map is keyed by
        // number, so a parcel repeated on two pages would count once and show up here as a
        // shortfall.
        QCOMPARE(parcels.size(), 17);

        // A latest sale is a line of the parcel it names.
        for (const JsonValue &sale : Json::mapList(get(QStringLiteral("/seller/dashboard/latest-items")))) {
            // value() gives a null for a number that is not in the map, so the is_object() check
            // is what catches a sale naming an unknown parcel. Returns and disputes are checked in
            // the same way.
            const JsonValue parcel = parcels.value(Json::string(Json::at(sale, "vendor_order_number")));
            QVERIFY(parcel.is_object());
            bool found = false;
            // Name and amount must match on the same line; a name from one line and an amount from
            // another do not count.
            for (const JsonValue &line : Json::mapList(Json::at(parcel, "items")))
                found = found || (line["name"] == sale["title"] && line["total"] == sale["amount"]);
            QVERIFY2(found, Json::string(Json::at(sale, "title")).toUtf8());
        }

        const JsonValue support = get(QStringLiteral("/seller/returns"));
        for (const JsonValue &r : Json::mapList(support)) {
            const JsonValue parcel = parcels.value(Json::string(Json::at(r, "vendor_order_number")));
            QVERIFY(parcel.is_object());
            // A sample return is about the first line of its parcel. Its refund is the unit price
            // times the quantity returned, which may be less than was bought: 2 of 3 pieces at 100
            // give 200.
            const JsonValue &line = parcel["items"][0];
            QCOMPARE(r["item"]["name"], line["name"]);
            QCOMPARE(rialsOf(r["refund_amount"]), rialsOf(line["unit_price"]) * r["quantity"].get<qint64>());
            // The name comes either as a flat field or inside a customer object; both forms are
            // accepted.
            const QString customer = r.contains("customer_name") ? Json::string(r["customer_name"])
                                                                 : Json::string(r["customer"]["name"]);
            QCOMPARE(customer, Json::string(parcel["customer"]["receiver_name"]));
        }
        for (const JsonValue &d : Json::mapList(get(QStringLiteral("/seller/disputes")))) {
            const JsonValue parcel = parcels.value(Json::string(Json::at(d, "vendor_order_number")));
            QVERIFY(parcel.is_object());
            QCOMPARE(Json::string(d["customer_name"]), Json::string(parcel["customer"]["receiver_name"]));
        }
        for (const JsonValue &t : Json::mapList(get(QStringLiteral("/seller/tickets")))) {
            const QString order = Json::string(Json::at(Json::at(t, "order"), "number"));
            QVERIFY2(customerOfOrder.contains(order), qPrintable(order));
            // The order must be known in every case; the name is compared only when the ticket
            // carries one.
            const QString customer = t.contains("customer_name") ? Json::string(t["customer_name"]) : QString();
            if (!customer.isEmpty())
                QCOMPARE(customer, customerOfOrder.value(order));
        }

        // The waiting counts are the lists'.
        const JsonValue stats = get(QStringLiteral("/seller/dashboard"))["stats"];
        QCOMPARE(Json::integer(stats["awaiting_acceptance"]), Json::integer(counts["new"]));
        QCOMPARE(Json::integer(stats["awaiting_shipment"]), Json::integer(counts["processing"]));
        // Compared with the total in the paging data, not with the rows received, because one
        // answer holds only a page of the questions.
        QCOMPARE(Json::integer(stats["unanswered_questions"]),
                 Json::integer(Json::at(Json::at(awaitTask(f.client->get(QStringLiteral("/seller/questions"),
                                                                         JsonValue({{"unanswered", 1}}))).meta,
                                                 "pagination"), "total")));
        // Counted from the rows by status. The two rules differ: a dispute counts only while it is
        // exactly "open", a ticket in any status other than "closed".
        qint64 openDisputes = 0, openTickets = 0;
        for (const JsonValue &d : Json::mapList(get(QStringLiteral("/seller/disputes"))))
            openDisputes += Json::string(d["status"]) == u"open" ? 1 : 0;
        for (const JsonValue &t : Json::mapList(get(QStringLiteral("/seller/tickets"))))
            openTickets += Json::string(t["status"]) != u"closed" ? 1 : 0;
        QCOMPARE(Json::integer(stats["open_disputes"]), openDisputes);
        QCOMPARE(Json::integer(stats["open_tickets"]), openTickets);
        // The month's chart adds up to the month's tiles, and today's tile is its last day.
        qint64 sales = 0, orders = 0;
        const JsonValue points = get(QStringLiteral("/seller/dashboard/sales-chart"), JsonValue({{"days", 30}}))["points"];
        for (const JsonValue &point : Json::mapList(points)) {
            sales += rialsOf(point["sales"]);
            orders += Json::integer(point["orders"]);
        }
        QCOMPARE(sales, rialsOf(stats["sales_30d"]));
        QCOMPARE(orders, Json::integer(stats["orders_30d"]));
        // Today is read from the last point, so the chart has to run from the oldest day to the
        // newest.
        QCOMPARE(rialsOf(stats["today_sales"]), rialsOf(points.back()["sales"]));
    }

    // The customer's orders add up, their invoices agree with them, and the wallet's
    // history names real orders with their real amounts and runs to today's balance.
    void customerNumbersAgree()
    {
        ApiFixture f;
        signInAs(f, kSampleCustomer);
        const auto get = [&f](const QString &path) { return awaitTask(f.client->get(path)).data; };
        QHash<QString, JsonValue> orders;
        for (int page = 1; page < 10; ++page) {
            const ApiResponse answer = awaitTask(f.client->get(QStringLiteral("/orders"), JsonValue({{"page", page}})));
            for (const JsonValue &card : Json::mapList(answer.data)) {
                const QString number = Json::string(card["number"]);
                // The list's card is compared with the order's own page and with its invoice, so
                // all three must state the same grand total.
                const JsonValue order = get(QStringLiteral("/orders/") + number);
                orders.insert(number, order);
                qint64 lines = 0;
                for (const JsonValue &line : Json::mapList(order["items"]))
                    lines += rialsOf(line["total"]);
                // An order without a coupon has no object here, and its discount counts as 0.
                const qint64 coupon = order["coupon"].is_object() ? rialsOf(order["coupon"]["discount"]) : 0;
                const qint64 grand = rialsOf(order["grand_total"]);
                // For example, lines of 900, a coupon of 100, shipping of 50 and no tax make 850.
                // If 200 of that came from the wallet, the next check expects 650 as payable.
                QCOMPARE(lines - coupon + rialsOf(order["shipping_total"]) + rialsOf(order["tax_total"]), grand);
                QCOMPARE(rialsOf(order["payable"]), grand - rialsOf(order["wallet_paid"]));
                QCOMPARE(rialsOf(card["grand_total"]), grand);
                QCOMPARE(rialsOf(get(QStringLiteral("/orders/") + number + QStringLiteral("/invoice"))["totals"]["grand_total"]), grand);
            }
            if (Json::integer(Json::at(Json::at(answer.meta, "pagination"), "last_page")) <= page)
                break;
        }
        // Without a minimum, an empty list of orders would pass every check in the loop and leave
        // the wallet with nothing to be compared with.
        QVERIFY(orders.size() >= 10);

        const JsonValue wallet = get(QStringLiteral("/wallet"));
        // Runs backwards from today's balance, so the entries must come newest first. With a
        // balance of 700 and a newest entry of -300, that entry must show 700 after it and the
        // next older one 1000.
        qint64 after = rialsOf(wallet["balance"]);
        for (const JsonValue &entry : Json::mapList(wallet["transactions"])) {
            QCOMPARE(rialsOf(entry["balance_after"]), after);
            after -= rialsOf(entry["amount"]);
            // Undoing an entry gives the balance before it, which may reach zero but not fall
            // below it.
            QVERIFY(after >= 0);
            const QString description = Json::string(entry["description"]);
            // An entry belongs to an order when its description ends with the order's number.
            // Entries that name no order get only the balance check above.
            for (auto it = orders.cbegin(); it != orders.cend(); ++it)
                if (description.endsWith(it.key())) {
                    const qint64 amount = rialsOf(entry["amount"]);
                    // Money out must equal what the order says was paid from the wallet, money in
                    // the order's whole grand total. An entry of -200 is compared as 200 with
                    // wallet_paid.
                    QCOMPARE(amount < 0 ? -amount : amount, amount < 0 ? rialsOf(it.value()["wallet_paid"]) : rialsOf(it.value()["grand_total"]));
                }
        }
    }

    // Guest tracking finds each of the sample customer's orders by its number and her
    // mobile, with the status and parcels her order page shows.
    void guestTrackingKnowsTheCustomersOrders()
    {
        ApiFixture f;
        signInAs(f, kSampleCustomer);
        // Used here only for ask() and allPages(), which collect failures in `broken`; nothing is
        // queued and run() is not called.
        LinkWalk walk(f);
        const auto cards = walk.allPages<OrderCard>(QStringLiteral("orders"), [&walk](int p) {
            // Parameters instead of captures, for the same reason as in customerRoots(): the
            // coroutine outlives the temporary lambda.
            return [](OrdersRepository &r, int page) -> QCoro::Task<PagedList<OrderCard>> {
                co_return (co_await r.list(page, QStringLiteral("all"))).page;
            }(walk.orders(), p);
        });
        QVERIFY(cards.size() >= 10);
        for (const OrderCard &card : cards) {
            const auto order = walk.ask(card.number, QStringLiteral("order"), walk.orders().detail(card.number));
            const auto tracked = walk.ask(card.number, QStringLiteral("tracking"), walk.content().trackOrder(kSampleCustomer, card.number));
            // Not a silent skip: ask() has recorded the failed request, and the check after the
            // loop fails on it.
            if (!order || !tracked)
                continue;
            QCOMPARE(tracked->number, card.number);
            // Only the number of parcels is compared here, not what they contain.
            QCOMPARE(tracked->parcels.size(), order->parcels.size());
        }
        // This check comes before the stranger's request, because ask() adds that expected refusal
        // to `broken` too.
        QVERIFY2(walk.broken.isEmpty(), qPrintable(brokenLinksReport(walk)));
        // Another mobile finds nothing.
        QVERIFY(!walk.ask(QStringLiteral("stranger"), QStringLiteral("tracking"),
                          walk.content().trackOrder(QStringLiteral("09129999999"), cards.first().number)));
    }
};

KELVARO_TEST(TestSampleLinks)
#include "test_sample_links.moc"
