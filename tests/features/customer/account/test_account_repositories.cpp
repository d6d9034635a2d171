// The account, orders and support repositories against the substitute server: the
// exact request each method sends (method, path with its query, body), path values
// kept to one segment, multipart parts in order, and what the answers become.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "api_fixture.h"
#include "features/customer/account/data/account_repository.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"

#include <QTemporaryDir>
#include <functional>

namespace {
// Plain pointers that own nothing: the test class keeps the repositories and hands out a fresh
// Repos for each call, so one must not be kept past cleanup().
struct Repos {
    AccountRepository *account;
    OrdersRepository *orders;
    SupportRepository *support;
};

// Runs a call to its end; its outcome does not matter to the request tables.
template <class T>
void runIgnoring(QCoro::Task<T> task)
{
    // A request is recorded whatever its answer, so a refusal or an answer that cannot be turned
    // into a record must not end the row. Everything thrown is swallowed, not just ApiException.
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (...) {
    }
}

// Turns the outcome into a value: the exception when the call failed with an ApiException, nullopt
// when it succeeded. Any other exception type passes through and fails the test, so QVERIFY on the
// result also checks the kind of failure.
template <class T>
std::optional<ApiException> failureOfTask(QCoro::Task<T> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        // Returned by value, because the caught object ends with this handler.
        return e;
    }
    return std::nullopt;
}

// Leaves plaque, unit, the coordinates and the default flag unset. The address rows therefore
// expect the first four as explicit nulls and is_default as false, rather than as missing keys.
JsonValue sampleAddressBody()
{
    Address a;
    a.title = QStringLiteral("خانه");
    a.receiverName = QStringLiteral("مریم احمدی");
    a.receiverMobile = QStringLiteral("09120000001");
    a.provinceId = 1;
    a.cityId = 102;
    a.postalCode = QStringLiteral("1434863111");
    a.addressLine = QStringLiteral("خیابان آزادی");
    return a.toBody();
}

// One row of the request table: the call to make and the single request it must produce.
struct Call {
    const char *name;
    // Takes the repositories as an argument instead of capturing them, since the table outlives
    // each row's repositories.
    std::function<void(const Repos &)> run;
    const char *method;
    // Compared in its encoded form, so the order of the query parameters counts: status comes
    // before page in "/orders?status=all&page=1".
    const char *target; // relative to the API base, query included
    // Compared as text against the dumped JSON, so the order of the keys counts as well as their
    // values. "{}" and "" are different expectations: an empty object was sent, or nothing at all.
    const char *body;   // compact JSON; "" for no body
};

// Both the data function and the test index into this one list, so a row number means the same
// call in each. It is built on first use and then kept, which is why a reference to one of its
// rows stays valid during the test.
const QList<Call> &calls()
{
    // Several rows come in pairs that pin down how a missing value is sent. An unset birth date or
    // gender is left out, yet an empty national code is sent as "". An empty current password,
    // deletion reason, seller comment or escalation note is left out. Marking with an empty id
    // list means every notification and still sends "ids":[]. A new optional argument needs a row
    // with it and a row without it.
    static const QList<Call> list = {
        {"profile", [](const Repos &r) { runIgnoring(r.account->profile()); }, "GET", "/profile", ""},
        {"update profile without date and gender",
         [](const Repos &r) { runIgnoring(r.account->updateProfile(QStringLiteral("مریم احمدی"), QStringLiteral("0012345679"), std::nullopt, std::nullopt, false)); },
         "PATCH", "/profile", R"({"name":"مریم احمدی","national_code":"0012345679","newsletter":false})"},
        {"update profile with date and gender",
         [](const Repos &r) { runIgnoring(r.account->updateProfile(QStringLiteral("مریم احمدی"), QString(), QStringLiteral("1992-05-14"), QStringLiteral("female"), true)); },
         "PATCH", "/profile", R"({"name":"مریم احمدی","national_code":"","birth_date":"1992-05-14","gender":"female","newsletter":true})"},
        {"delete avatar", [](const Repos &r) { runIgnoring(r.account->deleteAvatar()); }, "DELETE", "/profile/avatar", ""},
        {"password without the current one",
         [](const Repos &r) { runIgnoring(r.account->changePassword(QString(), QStringLiteral("new-pass-123"))); },
         "POST", "/profile/password", R"({"password":"new-pass-123","password_confirmation":"new-pass-123"})"},
        {"password with the current one",
         [](const Repos &r) { runIgnoring(r.account->changePassword(QStringLiteral("kelvaro-1234"), QStringLiteral("new-pass-123"))); },
         "POST", "/profile/password", R"({"current_password":"kelvaro-1234","password":"new-pass-123","password_confirmation":"new-pass-123"})"},
        {"reauth status", [](const Repos &r) { runIgnoring(r.account->reauthStatus()); }, "GET", "/profile/reauth", ""},
        {"reauth by password", [](const Repos &r) { runIgnoring(r.account->reauth(std::nullopt, QStringLiteral("kelvaro-1234"))); },
         "POST", "/profile/reauth", R"({"password":"kelvaro-1234"})"},
        {"reauth by code", [](const Repos &r) { runIgnoring(r.account->reauth(QStringLiteral("12345"), std::nullopt)); },
         "POST", "/profile/reauth", R"({"code":"12345"})"},
        {"reauth by neither", [](const Repos &r) { runIgnoring(r.account->reauth(std::nullopt, std::nullopt)); },
         "POST", "/profile/reauth", "{}"},
        {"reauth code", [](const Repos &r) { runIgnoring(r.account->sendReauthCode()); }, "POST", "/profile/reauth/send", ""},
        {"mobile code", [](const Repos &r) { runIgnoring(r.account->sendContactCode(QStringLiteral("mobile"), QStringLiteral("09121112233"))); },
         "POST", "/profile/mobile/send", R"({"mobile":"09121112233"})"},
        {"e-mail verification",
         [](const Repos &r) { runIgnoring(r.account->verifyContactCode(QStringLiteral("email"), QStringLiteral("12345"), QStringLiteral("m@example.com"))); },
         "POST", "/profile/email/verify", R"({"email":"m@example.com","code":"12345"})"},
        {"addresses", [](const Repos &r) { runIgnoring(r.account->addresses()); }, "GET", "/addresses", ""},
        {"create address", [](const Repos &r) { runIgnoring(r.account->createAddress(sampleAddressBody())); }, "POST", "/addresses",
         R"({"title":"خانه","receiver_name":"مریم احمدی","receiver_mobile":"09120000001","province_id":1,"city_id":102,"postal_code":"1434863111","address":"خیابان آزادی","plaque":null,"unit":null,"lat":null,"lng":null,"is_default":false})"},
        {"update address", [](const Repos &r) { runIgnoring(r.account->updateAddress(12, sampleAddressBody())); }, "PATCH", "/addresses/12",
         R"({"title":"خانه","receiver_name":"مریم احمدی","receiver_mobile":"09120000001","province_id":1,"city_id":102,"postal_code":"1434863111","address":"خیابان آزادی","plaque":null,"unit":null,"lat":null,"lng":null,"is_default":false})"},
        {"delete address", [](const Repos &r) { runIgnoring(r.account->deleteAddress(12)); }, "DELETE", "/addresses/12", ""},
        {"default address", [](const Repos &r) { runIgnoring(r.account->setDefaultAddress(13)); }, "POST", "/addresses/13/default", ""},
        {"alerts", [](const Repos &r) { runIgnoring(r.account->alerts()); }, "GET", "/alerts", ""},
        {"delete alert", [](const Repos &r) { runIgnoring(r.account->deleteAlert(501)); }, "DELETE", "/alerts/501", ""},
        {"notifications", [](const Repos &r) { runIgnoring(r.account->notifications(2)); }, "GET", "/notifications?page=2", ""},
        {"mark one read", [](const Repos &r) { runIgnoring(r.account->markRead(QStringList{QStringLiteral("9001")})); },
         "POST", "/notifications/read", R"({"ids":["9001"]})"},
        {"mark all read", [](const Repos &r) { runIgnoring(r.account->markRead(QStringList())); }, "POST", "/notifications/read", R"({"ids":[]})"},
        {"own reviews", [](const Repos &r) { runIgnoring(r.account->myReviews(1)); }, "GET", "/account/reviews?page=1", ""},
        {"points", [](const Repos &r) { runIgnoring(r.account->points()); }, "GET", "/points", ""},
        {"redeem", [](const Repos &r) { runIgnoring(r.account->redeemPoints(60, QStringLiteral("key-1"))); }, "POST", "/points/redeem", R"({"points":60})"},
        {"referral", [](const Repos &r) { runIgnoring(r.account->referral()); }, "GET", "/referral", ""},
        {"wallet", [](const Repos &r) { runIgnoring(r.account->wallet()); }, "GET", "/wallet", ""},
        {"deletion without reason", [](const Repos &r) { runIgnoring(r.account->requestDeletion(QString())); }, "POST", "/account/delete-request", "{}"},
        {"deletion with reason", [](const Repos &r) { runIgnoring(r.account->requestDeletion(QStringLiteral("دیگر خرید نمی‌کنم"))); },
         "POST", "/account/delete-request", R"({"reason":"دیگر خرید نمی‌کنم"})"},

        {"orders of a tab", [](const Repos &r) { runIgnoring(r.orders->list(1, QStringLiteral("all"))); }, "GET", "/orders?status=all&page=1", ""},
        {"orders without a tab", [](const Repos &r) { runIgnoring(r.orders->list(2, QString())); }, "GET", "/orders?page=2", ""},
        {"order", [](const Repos &r) { runIgnoring(r.orders->detail(QStringLiteral("ZD-140301-8120"))); }, "GET", "/orders/ZD-140301-8120", ""},
        {"cancel order", [](const Repos &r) { runIgnoring(r.orders->cancel(QStringLiteral("ZD-140308-8702"), QStringLiteral("changed_mind"))); },
         "POST", "/orders/ZD-140308-8702/cancel", R"({"reason":"changed_mind"})"},
        {"cancel parcel",
         [](const Repos &r) { runIgnoring(r.orders->cancelParcel(QStringLiteral("ZD-140308-8702"), QStringLiteral("ZD-140308-8702-1"), QStringLiteral("late"))); },
         "POST", "/orders/ZD-140308-8702/parcels/ZD-140308-8702-1/cancel", R"({"reason":"late"})"},
        {"order invoice", [](const Repos &r) { runIgnoring(r.orders->invoiceJson(QStringLiteral("ZD-140301-8120"), std::nullopt)); },
         "GET", "/orders/ZD-140301-8120/invoice", ""},
        {"parcel invoice",
         [](const Repos &r) { runIgnoring(r.orders->invoiceJson(QStringLiteral("ZD-140301-8120"), QStringLiteral("ZD-140301-8120-2"))); },
         "GET", "/orders/ZD-140301-8120/parcels/ZD-140301-8120-2/invoice", ""},
        {"file link", [](const Repos &r) { runIgnoring(r.orders->fileLink(QStringLiteral("ZD-140301-8120"), 71)); },
         "POST", "/orders/ZD-140301-8120/files/71/link", ""},
        {"seller rating without comment", [](const Repos &r) { runIgnoring(r.orders->reviewSeller(QString(), QStringLiteral("ZD-140301-8120"), 5, 3)); },
         "POST", "/sellers/3/reviews", R"({"order":"ZD-140301-8120","rating":5})"},
        {"seller rating with comment", [](const Repos &r) { runIgnoring(r.orders->reviewSeller(QStringLiteral("عالی بود"), QStringLiteral("ZD-140301-8120"), 4, 3)); },
         "POST", "/sellers/3/reviews", R"({"order":"ZD-140301-8120","rating":4,"body":"عالی بود"})"},

        {"tickets", [](const Repos &r) { runIgnoring(r.support->tickets(1)); }, "GET", "/tickets?page=1", ""},
        {"ticket", [](const Repos &r) { runIgnoring(r.support->ticket(QStringLiteral("TK-3101"))); }, "GET", "/tickets/TK-3101", ""},
        {"close ticket", [](const Repos &r) { runIgnoring(r.support->close(QStringLiteral("TK-3101"))); }, "POST", "/tickets/TK-3101/close", ""},
        {"reopen ticket", [](const Repos &r) { runIgnoring(r.support->reopen(QStringLiteral("TK-3101"))); }, "POST", "/tickets/TK-3101/reopen", ""},
        {"returns", [](const Repos &r) { runIgnoring(r.support->returns(2)); }, "GET", "/returns?page=2", ""},
        {"escalate without note", [](const Repos &r) { runIgnoring(r.support->escalate(QStringLiteral("RT-401"), QString())); },
         "POST", "/returns/RT-401/escalate", "{}"},
        {"escalate with note", [](const Repos &r) { runIgnoring(r.support->escalate(QStringLiteral("RT-401"), QStringLiteral("پاسخی نگرفتم"))); },
         "POST", "/returns/RT-401/escalate", R"({"note":"پاسخی نگرفتم"})"},
        {"disputes", [](const Repos &r) { runIgnoring(r.support->disputes(1)); }, "GET", "/disputes?page=1", ""},
        {"dispute", [](const Repos &r) { runIgnoring(r.support->dispute(QStringLiteral("DP-611"))); }, "GET", "/disputes/DP-611", ""},
        {"close dispute", [](const Repos &r) { runIgnoring(r.support->closeDispute(QStringLiteral("DP-611"))); }, "POST", "/disputes/DP-611/close", ""},
    };
    return list;
}

// Names and file names of the parts as received: "subject", "attachments[]=a.png".
QStringList partsOf(const SandboxRequest &request)
{
    // The separator tells the kind of part: "=" before a file name, ":" before a text value. One
    // list comparison thus checks names, order and kind together. The content of a file is not
    // part of the result.
    QStringList out;
    for (const SandboxPart &p : sandboxMultipart(request))
        out.append(p.isFile ? p.name + QLatin1Char('=') + p.fileName : p.name + QLatin1Char(':') + QString::fromUtf8(p.content));
    return out;
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of a
// data-driven one, so server state changed by one row is gone in the next.
class TestAccountRepositories : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiFixture> f;
    // The three repositories are built on the fixture's client. They are declared after the
    // fixture, so they are also destroyed before it.
    std::unique_ptr<AccountRepository> account;
    std::unique_ptr<OrdersRepository> orders;
    std::unique_ptr<SupportRepository> support;
    // Shared by the test functions, unlike the members above, and removed with its contents when
    // the test object is destroyed.
    QTemporaryDir files;

    // Built anew on each use, because init() replaces the repositories for every row.
    Repos repos() const { return {account.get(), orders.get(), support.get()}; }
    // Needs at least one recorded request, and always means the newest one. A method that sends
    // two requests shows its second here, so assertions on it must come before the next call.
    const SandboxRequest &last() const { return f->server.requests().last(); }
    // Writes a small file into the temporary directory and returns its full path. The bytes are
    // the same whatever the name, so "b.jpg" holds PNG data too. The QFile closes itself on
    // return, so the content is on disk before a repository reads it.
    QString picture(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The eight bytes of the PNG signature followed by 64 bytes of filler, 72 in all. It is
        // enough to be recognised by its start, but it is not a picture that could be decoded.
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        return path;
    }

private slots:
    // The order matters: the client needs its tokens and the server must know them before a
    // repository sends anything.
    void init()
    {
        f = std::make_unique<ApiFixture>();
        f->signIn(QStringLiteral("zat_test"), QStringLiteral("zrt_test"));
        // Ties the access token given to the client to the sample customer on the server side, so
        // the signed requests are answered from that customer's data.
        f->server.state()["auth"]["access"]["zat_test"] = SandboxAccount::sampleCustomer;
        account = std::make_unique<AccountRepository>(f->client);
        orders = std::make_unique<OrdersRepository>(f->client);
        support = std::make_unique<SupportRepository>(f->client);
    }
    void cleanup()
    {
        // The repositories go first because they were made from the client inside the fixture,
        // which is released last.
        account.reset();
        orders.reset();
        support.reset();
        f.reset();
    }

    // Only the row number travels through the data table; the call itself, a std::function, is
    // fetched from calls() by that number.
    void exactRequests_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < calls().size(); ++i)
            QTest::newRow(calls().at(i).name) << i;
    }
    void exactRequests()
    {
        QFETCH(int, index);
        const Call &call = calls().at(index);
        // Taken as a starting point rather than assumed to be zero, so requests made while the
        // fixture was set up do not count.
        const qsizetype before = f->server.requests().size();
        call.run(repos());
        // Exactly one request: a hidden retry or a follow-up read would fail the row. The avatar
        // row relies on this too, as deleteAvatar() reads the profile again only when the answer
        // holds no user.
        QCOMPARE(f->server.requests().size(), before + 1);
        QCOMPARE(QString::fromLatin1(last().method), QString::fromLatin1(call.method));
        // The target is the encoded path and query as the server received it, so wrong escaping
        // shows up here as well.
        QCOMPARE(last().target, SandboxServer::apiBasePath() + QString::fromUtf8(call.target));
        // An empty body is mapped to "" before any parsing, since it is not valid JSON. This keeps
        // "no body" apart from "{}".
        QCOMPARE(last().body.isEmpty() ? QString() : QString::fromStdString(last().json().dump()), QString::fromUtf8(call.body));
        QVERIFY(last().header("authorization").startsWith("Bearer zat_test"));
    }

    // Each row pairs a call number with the encoded target it must give. For example "ZD/14 01"
    // becomes "ZD%2F14%2001": the slash and the space are escaped, so the server still sees one
    // segment after /orders/.
    void pathValuesStayOneSegment_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("target");
        QTest::newRow("order number with a slash and a space") << 0 << "/orders/ZD%2F14%2001";
        QTest::newRow("parcel number") << 1 << "/orders/ZD%2014/parcels/P%2F2/cancel";
        QTest::newRow("ticket number") << 2 << "/tickets/..%2Fme/reply";
        QTest::newRow("dispute number") << 3 << "/disputes/DP%20611%3Fx%3D1";
        QTest::newRow("contact channel") << 4 << "/profile/mobile%2F..%2Fpassword/send";
    }
    void pathValuesStayOneSegment()
    {
        QFETCH(int, which);
        QFETCH(QString, target);
        // The numbers match the "which" column above. A new row needs its own case here, otherwise
        // nothing is sent and the comparison below looks at an older request.
        switch (which) {
        case 0: runIgnoring(orders->detail(QStringLiteral("ZD/14 01"))); break;
        case 1: runIgnoring(orders->cancelParcel(QStringLiteral("ZD 14"), QStringLiteral("P/2"), QStringLiteral("x"))); break;
        // With the slash escaped, ".." is part of a longer segment and cannot climb to the parent
        // path.
        case 2: runIgnoring(support->reply(QStringLiteral("../me"), QStringLiteral("سلام"), QStringList())); break;
        // An unescaped "?" would end the path and turn "x=1" into a query, asking for a different
        // dispute number.
        case 3: runIgnoring(support->dispute(QStringLiteral("DP 611?x=1"))); break;
        // The channel is an ordinary argument that lands in the path, so it needs the same
        // escaping as an order number.
        case 4: runIgnoring(account->sendContactCode(QStringLiteral("mobile/../password"), QStringLiteral("0912"))); break;
        }
        QCOMPARE(last().target, SandboxServer::apiBasePath() + target);
    }

    // With an empty number, "/orders/" plus nothing would no longer name one order. The methods
    // have to fail with an ApiException by themselves, and the unchanged request count shows that
    // the refusal did not come from the server.
    void emptyNumbersAreRefusedBeforeSending()
    {
        const qsizetype before = f->server.requests().size();
        QVERIFY(failureOfTask(orders->detail(QString())));
        QVERIFY(failureOfTask(support->ticket(QString())));
        QVERIFY(failureOfTask(support->closeDispute(QString())));
        QCOMPARE(f->server.requests().size(), before);
    }

    // The steps share one server and build on each other: the ticket and the dispute created here
    // are the ones replied to later.
    void multipartPartsInOrder()
    {
        const QString a = picture(QStringLiteral("a.png"));
        const QString b = picture(QStringLiteral("b.jpg"));
        const QString c = picture(QStringLiteral("c.png"));

        const QStringList three{a, b, c};
        // With every optional argument given, the parts follow the order of the arguments: the
        // text fields, then the order, the seller id and the files. Each file repeats the name
        // "attachments[]", and the files keep the order of the list.
        const Ticket created = awaitTask(support->createTicket(QStringLiteral("کالا نرسید"), QStringLiteral("orders"), QStringLiteral("high"),
                                                               QStringLiteral("سفارشم نرسیده است."), QStringLiteral("ZD-140306-8533"), 7,
                                                               three));
        QCOMPARE(last().target, SandboxServer::apiBasePath() + QStringLiteral("/tickets"));
        QCOMPARE(partsOf(last()), QStringList({"subject:کالا نرسید", "department:orders", "priority:high", "message:سفارشم نرسیده است.",
                                               "order:ZD-140306-8533", "seller_id:7", "attachments[]=a.png", "attachments[]=b.jpg",
                                               "attachments[]=c.png"}));
        // The server stores the opening text as the ticket's first message and hangs the uploads
        // on that message, so the three files are looked for there.
        QCOMPARE(created.messages.size(), 1);
        QCOMPARE(created.messages.first().attachments.size(), 3);
        QVERIFY(created.messages.first().attachments.first().isImage);

        // An empty order number, an unset seller and an empty file list must leave their parts out
        // altogether; an empty "order:" part would show up in the list.
        awaitTask(support->createTicket(QStringLiteral("سؤال"), QStringLiteral("general"), QStringLiteral("normal"), QStringLiteral("متن"),
                                        QString(), std::nullopt, QStringList()));
        QCOMPARE(partsOf(last()), QStringList({"subject:سؤال", "department:general", "priority:normal", "message:متن"}));

        const Ticket replied = awaitTask(support->reply(created.number, QStringLiteral("تصویر بسته"), QStringList{b}));
        QCOMPARE(partsOf(last()), QStringList({"message:تصویر بسته", "attachments[]=b.jpg"}));
        // The opening message plus this reply, which shows that the reply went to the ticket
        // created above.
        QCOMPARE(replied.messages.size(), 2);

        const QStringList one{a};
        // The order and the parcel go into the path and not into the form, so the parts hold just
        // the reason, the description and the files.
        const Dispute opened = awaitTask(support->openDispute(QStringLiteral("ZD-140301-8120"), QStringLiteral("ZD-140301-8120-1"), QStringLiteral("wrong_item"),
                                                              QStringLiteral("کالای دیگری فرستاده شده است."), one));
        QCOMPARE(last().target, SandboxServer::apiBasePath() + QStringLiteral("/orders/ZD-140301-8120/parcels/ZD-140301-8120-1/disputes"));
        QCOMPARE(partsOf(last()), QStringList({"reason:wrong_item", "description:کالای دیگری فرستاده شده است.", "attachments[]=a.png"}));
        // A dispute reply names its text part "body", while a ticket reply names it "message".
        awaitTask(support->replyDispute(opened.number, QStringLiteral("منتظرم"), QStringList()));
        QCOMPARE(partsOf(last()), QStringList({"body:منتظرم"}));

        const OrderDetail delivered = awaitTask(orders->detail(QStringLiteral("ZD-140301-8120")));
        // Checked before use: first() needs a non-empty list, and the return below needs an item
        // that the server accepts for return.
        QVERIFY(!delivered.items.isEmpty() && delivered.items.first().returnable);
        // Read from the order instead of written down, so the test does not depend on the ids in
        // the sample data.
        const qint64 line = delivered.items.first().id;
        const QStringList photos{a, c};
        // The empty text argument adds no part, and the pictures go under "photos[]" instead of
        // "attachments[]".
        const ReturnRequest returned = awaitTask(support->createReturn(QStringLiteral("ZD-140301-8120"), line, 1, QStringLiteral("damaged"),
                                                                       QString(), photos));
        QCOMPARE(last().target, SandboxServer::apiBasePath() + QStringLiteral("/orders/ZD-140301-8120/returns"));
        QCOMPARE(partsOf(last()), QStringList({QStringLiteral("order_item_id:%1").arg(line), "quantity:1", "reason:damaged", "photos[]=a.png", "photos[]=c.png"}));
        QVERIFY(returned.number.startsWith(QStringLiteral("RT-")));

        // A single file under a plain name, without the brackets that mark the repeatable parts.
        const User user = awaitTask(account->uploadAvatar(a));
        QCOMPARE(partsOf(last()), QStringList({"avatar=a.png"}));
        // The avatar is optional, so its presence is tested before it is read.
        QVERIFY(user.avatar && user.avatar->contains(QStringLiteral("/uploads/")));
    }

    // Files have to be read before the request goes out. The failure must therefore reach the
    // caller with the request count unchanged, not as a ticket reply that lacks its attachment.
    void unreadableFilesFailBeforeSending()
    {
        const qsizetype before = f->server.requests().size();
        bool failed = false;
        // Catches std::exception and not ApiException through failureOfTask(), because any
        // standard exception is accepted for a file that cannot be read.
        try {
            awaitTaskOrThrow(support->reply(QStringLiteral("TK-3101"), QStringLiteral("x"), QStringList{files.filePath(QStringLiteral("missing.png"))}));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(f->server.requests().size(), before);
        // A path without any "/" names the part by the whole path.
        QDir::setCurrent(files.path());
        picture(QStringLiteral("plain.png"));
        // Called without a repository object: it turns paths into parts, all under the given name,
        // and sends nothing.
        const QList<MultipartFile> parts = SupportRepository::files(QStringList{QStringLiteral("plain.png")}, QStringLiteral("attachments[]"));
        QCOMPARE(parts.first().fileName, QStringLiteral("plain.png"));
        QCOMPARE(parts.first().mimeType, QStringLiteral("image/png"));
    }

    // The steps run against one server whose state carries over, so their order matters. The
    // refund, for instance, is looked for directly after the cancellation.
    void answersBecomeRecords()
    {
        const OrdersPage all = awaitTask(orders->list(1, QStringLiteral("all")));
        // Twelve orders at five a page make three pages: 5, 5 and 2. The counts arrive beside the
        // page and cover the whole tab, not the five rows shown.
        QCOMPARE(all.page.items.size(), 5);
        QCOMPARE(all.page.pagination.lastPage, 3);
        QCOMPARE(all.counts.value(QStringLiteral("all")), 12);
        QCOMPARE(all.counts.value(QStringLiteral("pending_payment")), 2);
        QVERIFY(all.page.items.first().actions.pay());

        const OrderDetail cancelled = awaitTask(orders->cancel(QStringLiteral("ZD-140308-8702"), QStringLiteral("changed_mind")));
        QCOMPARE(cancelled.summary.statusLabel, QStringLiteral("لغوشده"));
        // The answer to the cancellation already carries the new state and actions, so no second
        // read of the order is needed.
        QVERIFY(!cancelled.summary.actions.can(QStringLiteral("cancel")));
        // The refund reached the wallet.
        const WalletInfo wallet = awaitTask(account->wallet());
        // Looks at the first transaction, so it expects the newest to be listed first, with the
        // full payable amount as a positive number.
        QCOMPARE(wallet.transactions.first().amount, cancelled.payable);

        const JsonValue invoice = awaitTask(orders->invoiceJson(QStringLiteral("ZD-140301-8120"), std::nullopt));
        QVERIFY(invoice.contains("items"));
        QVERIFY(awaitTask(orders->fileLink(QStringLiteral("ZD-140301-8120"), 71)).contains(QStringLiteral("/downloads/71")));

        // Deleting the avatar with an answer that holds no user reads the profile again.
        f->server.script("DELETE", QStringLiteral("/profile/avatar"), SandboxResponse::envelope(SandboxJson::object()));
        const User user = awaitTask(account->deleteAvatar());
        // The newest request is the follow-up read of /profile, not the DELETE.
        QCOMPARE(last().path, SandboxServer::apiBasePath() + QStringLiteral("/profile"));
        QCOMPARE(user.name, QStringLiteral("مریم احمدی"));

        // Redeeming twice with one key sends the key both times and redeems once.
        const PointsInfo before = awaitTask(account->points());
        awaitTask(account->redeemPoints(60, QStringLiteral("same-key")));
        QCOMPARE(last().header("idempotency-key"), QByteArray("same-key"));
        awaitTask(account->redeemPoints(60, QStringLiteral("same-key")));
        QCOMPARE(last().header("idempotency-key"), QByteArray("same-key"));
        // Compared with the balance read before both calls: one redemption lowers it by 60, two
        // would lower it by 120.
        QCOMPARE(awaitTask(account->points()).balance, before.balance - 60);

        // A deletion answer names the day; one without a date gives none.
        QVERIFY(awaitTask(account->requestDeletion(std::nullopt)).has_value());
        f->server.script("POST", QStringLiteral("/account/delete-request"), SandboxResponse::envelope(SandboxJson{{"ok", true}}));
        // The missing date is not an error: the call succeeds and gives an empty optional.
        QVERIFY(!awaitTask(account->requestDeletion(std::nullopt)).has_value());

        // A non-object answer where an object is needed is a "parse" failure.
        f->server.script("GET", QStringLiteral("/wallet"), SandboxResponse::envelope(SandboxJson::array()));
        const auto parse = failureOfTask(account->wallet());
        QVERIFY(parse);
        QCOMPARE(parse->code, QStringLiteral("parse"));
        // A validation failure reaches the caller with its fields.
        const auto refused = failureOfTask(account->redeemPoints(100000, QStringLiteral("other")));
        QVERIFY(refused);
        QVERIFY(refused->field(QStringLiteral("points")));
    }

    // The three counts cover a number, a number in a string and a null. They must become 3, 2 and
    // 0, without one odd value spoiling the others.
    void countsAreReadTolerantly()
    {
        f->server.script("GET", QStringLiteral("/orders"),
                         SandboxResponse::envelope(SandboxJson::array(), {{"counts", {{"all", 3}, {"processing", "2"}, {"cancelled", nullptr}}}}));
        const OrdersPage page = awaitTask(orders->list(1, QStringLiteral("all")));
        QCOMPARE(page.counts.value(QStringLiteral("all")), 3);
        QCOMPARE(page.counts.value(QStringLiteral("processing")), 2);
        // Needed beside the next check: value() also gives 0 for a missing key, so that check
        // alone could not tell a null read as 0 from an entry that was dropped.
        QVERIFY(page.counts.contains(QStringLiteral("cancelled")));
        QCOMPARE(page.counts.value(QStringLiteral("cancelled")), 0);
        // An answer without any counts must give an empty map, not a failure.
        f->server.script("GET", QStringLiteral("/orders"), SandboxResponse::envelope(SandboxJson::array()));
        QVERIFY(awaitTask(orders->list(1, QStringLiteral("all"))).counts.isEmpty());
    }
};
// The class has Q_OBJECT inside a .cpp file, so the generated .moc has to be included in this same
// file after the class, as the next line does.
KELVARO_TEST(TestAccountRepositories)
#include "test_account_repositories.moc"
