// The account's state holders against the substitute server: the paged lists (load
// more, refresh, retry of whichever load failed, a late page dropped after a refresh),
// a session change clearing every holder, optimistic address and settings changes
// applied in order, and the detail holders taking the server's answers.
#include "kelvaro_test.h"
#include "finished_replies.h"

#include "account/sandbox_account.h"
#include "core/auth/auth_controller.h"
#include "core/cart/badge_counters.h"
#include "customer_test_scope.h"
#include "features/customer/account/state/account_holders.h"
#include "features/customer/account/state/account_lists.h"
#include "features/customer/account/state/account_session.h"

namespace {
// The account that init() signs in. Tests that need a second customer sign in with another number.
const QString kStateSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

// True when no first load and no further page is running. That also holds after a failed load, so
// callers add a check of their own: rows present, or no error where an empty list is expected.
template <class T>
bool settled(const std::shared_ptr<T> &list)
{
    return !list->state().loading && !list->state().loadingMore;
}

// A new answer on each call, so a test can chain delayed() to it without touching the others.
SandboxResponse failingTask()
{
    return SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور"));
}
} // namespace

class TestAccountState : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxServer> server;
    // Built on the server, so it is declared after it and released before it.
    std::unique_ptr<CustomerTestScope> t;

    // A running total since init(). The tests take it before a step and compare afterwards,
    // because holders also load on their own.
    int requestsTo(const QString &path) const { return int(server->requestsTo(path).size()); }

private slots:
    // The routes are installed before the server listens. QVERIFY returns from this function on
    // failure, so no scope is made for a server that is not listening.
    void init()
    {
        server = std::make_unique<SandboxServer>();
        installSampleRoutes(*server);
        QVERIFY(server->listen());
        t = std::make_unique<CustomerTestScope>(*server);
        t->signIn(kStateSample);
    }
    void cleanup()
    {
        // The scope goes first, since its holders may still have requests open to the server.
        t.reset();
        server.reset();
    }

    void pagedListLoadsMoreAndRefreshes()
    {
        auto tickets = ticketsProvider(t->scope());
        // The provider starts the first page by itself; the test just waits for it.
        QVERIFY(t->waitUntil([&] { return settled(tickets) && !tickets->state().items.isEmpty(); }));
        QCOMPARE(tickets->state().items.size(), 8);
        QVERIFY(tickets->state().hasMore());
        awaitTask(tickets->loadMore());
        // Page one holds 8 rows and page two adds 5, which makes 13 and ends the list.
        QCOMPARE(tickets->state().items.size(), 13);
        QVERIFY(!tickets->state().hasMore());
        // Nothing more is asked for at the last page.
        const int before = requestsTo(QStringLiteral("/tickets"));
        awaitTask(tickets->loadMore());
        QCOMPARE(requestsTo(QStringLiteral("/tickets")), before);
        // A refresh keeps the rows shown and comes back to the first page.
        auto refresh = tickets->refresh();
        QVERIFY(!tickets->state().loading);
        QCOMPARE(tickets->state().items.size(), 13);
        awaitTask(std::move(refresh));
        // The answer replaces the rows instead of being added to them, so the 5 rows of page two
        // are gone until they are loaded again.
        QCOMPARE(tickets->state().items.size(), 8);
    }

    // A failed refresh of a list that holds its last page is retried as a refresh; a
    // failed further page is retried as that page.
    void retryRunsTheFailedLoadAgain()
    {
        auto tickets = ticketsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return settled(tickets) && !tickets->state().items.isEmpty(); }));
        // A scripted answer serves one request. The next load fails with it, and the retry after
        // that gets the server's normal answer.
        server->script("GET", QStringLiteral("/tickets"), failingTask());
        awaitTask(tickets->loadMore());
        QVERIFY(tickets->state().error);
        // Tells which load the retry must repeat. Page two failed here, so the 8 rows stay and
        // page 2 is asked for again.
        QVERIFY(!tickets->failedOnFirstPage());
        QCOMPARE(tickets->state().items.size(), 8);
        awaitTask(tickets->retry());
        QVERIFY(!tickets->state().error);
        QCOMPARE(tickets->state().items.size(), 13);
        QCOMPARE(server->requestsTo(QStringLiteral("/tickets")).last().queryValue(QStringLiteral("page")), QStringLiteral("2"));

        // Now on the last page: a failed refresh leaves the items and its retry refreshes.
        server->script("GET", QStringLiteral("/tickets"), failingTask());
        awaitTask(tickets->refresh());
        QVERIFY(tickets->state().error);
        QVERIFY(tickets->failedOnFirstPage());
        // With no further page left, a retry that just called loadMore() would send nothing and
        // the error would stay. The list has to remember that it was the refresh that failed.
        QVERIFY(!tickets->state().hasMore());
        QCOMPARE(tickets->state().items.size(), 13);
        const int before = requestsTo(QStringLiteral("/tickets"));
        awaitTask(tickets->retry());
        QCOMPARE(requestsTo(QStringLiteral("/tickets")), before + 1);
        QCOMPARE(server->requestsTo(QStringLiteral("/tickets")).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(!tickets->state().error);
        QCOMPARE(tickets->state().items.size(), 8);
    }

    void aLatePageAfterARefreshIsDropped()
    {
        auto tickets = ticketsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return settled(tickets) && !tickets->state().items.isEmpty(); }));
        const QString firstOfPageTwo = QStringLiteral("TK-3093");
        // Page two is answered 400 ms late with one row of a recognisable subject, while the
        // refresh gets its normal answer without that delay. loadMore() has to start first, so
        // that it takes the scripted answer.
        server->script("GET", QStringLiteral("/tickets"),
                       SandboxResponse::envelope(SandboxJson::array({{{"number", firstOfPageTwo.toStdString()}, {"subject", "دیر"}}}),
                                                 {{"pagination", {{"current_page", 2}, {"last_page", 2}, {"total", 9}}}})
                           .delayed(400));
        auto more = tickets->loadMore();
        QVERIFY(tickets->state().loadingMore);
        auto refresh = tickets->refresh();
        // No further page is asked for while the first page reloads.
        const int before = requestsTo(QStringLiteral("/tickets"));
        // Finishes without a request: a further page would belong to the list that is being
        // replaced.
        awaitTask(tickets->loadMore());
        QCOMPARE(requestsTo(QStringLiteral("/tickets")), before);
        awaitTask(std::move(refresh));
        awaitTask(std::move(more));
        // Had the late row been added, there would be 9.
        QCOMPARE(tickets->state().items.size(), 8);
        for (const Ticket &ticket : tickets->state().items)
            QVERIFY(ticket.subject != QStringLiteral("دیر"));
        QVERIFY(!tickets->state().loadingMore);
        // The dropped answer claimed to be page 2 of 2. If its pagination were applied without its
        // rows, the list would wrongly stop offering further pages.
        QVERIFY(tickets->state().hasMore());
    }

    void ordersFillTheCountsAndASessionChangeClearsEverything()
    {
        auto orders = ordersProvider(t->scope(), QStringLiteral("all"));
        QVERIFY(t->waitUntil([&] { return settled(orders) && !orders->state().items.isEmpty(); }));
        // A plain pointer that stays in use across the sign-out: this controller is emptied, while
        // the lists and details are replaced by new holders.
        OrderCountsController *counts = orderCountsProvider(t->scope());
        QCOMPARE(counts->count(QStringLiteral("all")), 12);
        auto addresses = addressesProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return addresses->value().has_value(); }));
        auto ticket = ticketProvider(t->scope(), QStringLiteral("TK-3101"));
        QVERIFY(t->waitUntil([&] { return ticket->value().has_value(); }));

        // An orders page on its way when the user signs out never reaches the counts.
        auto pending = ordersProvider(t->scope(), QStringLiteral("delivered"));
        // The total of 99 matches no real count, so it would stand out if it reached the
        // controller. held() keeps the answer back until the test releases it.
        server->script("GET", QStringLiteral("/orders"),
                       SandboxResponse::envelope(SandboxJson::array(), {{"counts", {{"all", 99}}}}).held());
        // Starts watching here, together with the request count below, so that both cover the same
        // span.
        FinishedReplies replies(t->api().network());
        const int requestsBefore = int(server->requests().size());
        pending->refresh();
        // Makes sure the request has reached the server, so the sign-out really happens with an
        // answer outstanding.
        QVERIFY(server->waitForHeld(1));
        t->signOut();
        QVERIFY(counts->state().isEmpty());
        QVERIFY(!profileControllerProvider(t->scope())->busy());
        // The holders a screen asks for now are new ones.
        QVERIFY(ordersProvider(t->scope(), QStringLiteral("all")) != orders);
        QVERIFY(addressesProvider(t->scope()) != addresses);
        QVERIFY(ticketProvider(t->scope(), QStringLiteral("TK-3101")) != ticket);
        // The page's answer arrives now (or was dropped with the session).
        QVERIFY(server->releaseOne(QStringLiteral("/orders")));
        // Every request of the signed-out moment (the guest's holders ask too) has its
        // answer in before the next customer signs in.
        QVERIFY(replies.waitFor(int(server->requests().size()) - requestsBefore));
        QVERIFY(counts->state().isEmpty());

        // The next customer sees only their own orders.
        t->signIn(QStringLiteral("09120000077"));
        auto theirs = ordersProvider(t->scope(), QStringLiteral("all"));
        // Waits for "no error" and not for rows, because this customer has none. An empty list
        // after a failed load would otherwise pass as well.
        QVERIFY(t->waitUntil([&] { return settled(theirs) && !theirs->state().error; }));
        QVERIFY(theirs->state().items.isEmpty());
        QCOMPARE(counts->count(QStringLiteral("all")), 0);
    }

    void aProfileSavedForOneUserNeverReachesTheNext()
    {
        ProfileController *profile = profileControllerProvider(t->scope());
        // The delay leaves room for the sign-out and the second sign-in before the first
        // customer's profile comes back.
        server->script("PATCH", QStringLiteral("/profile"),
                       SandboxResponse::envelope({{"id", 1001}, {"name", "مریم احمدی"}}).delayed(1500));
        auto update = profile->update(QStringLiteral("مریم احمدی"), QString(), std::nullopt, std::nullopt, false);
        QVERIFY(profile->busy());
        t->signOut();
        t->signIn(QStringLiteral("09120000077"));
        // Waits for the late answer to be handled; checking earlier would prove nothing.
        awaitTask(std::move(update));
        QCOMPARE(authControllerProvider(t->scope())->state().user->name, QStringLiteral("مشتری آزمایشی"));
        // The same controller serves the next session, so an abandoned update must not leave it
        // marked as busy.
        QVERIFY(!profile->busy());
    }

    // Two default changes: the older one fails after the newer one succeeded. The
    // newer default stays and the book is read again from the server.
    void anOutOfOrderAddressAnswerNeverUndoesANewerChange()
    {
        auto book = addressesProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return book->value().has_value(); }));
        // Gives the first default it finds, or 0 when there is none, so a book that has lost its
        // default fails the comparisons too.
        auto defaultOf = [&] {
            for (const Address &a : *book->value())
                if (a.isDefault)
                    return a.id;
            return qint64(0);
        };
        QCOMPARE(defaultOf(), 11);
        // The older change is answered after 1500 ms with a failure, by which time the newer one
        // has succeeded.
        server->script("POST", QStringLiteral("/addresses/12/default"), failingTask().delayed(1500));
        auto older = book->setDefault(12);
        // The default moves before the server has answered.
        QCOMPARE(defaultOf(), 12);
        awaitTask(book->setDefault(13));
        QCOMPARE(defaultOf(), 13);
        // Counted before the older change fails, so the reload caused by that failure is the one
        // read expected below.
        const int reads = requestsTo(QStringLiteral("/addresses"));
        QCOMPARE(failureCodeOf(std::move(older)), QStringLiteral("server_error"));
        // Before the older change the default was 11. Putting that state back would undo the newer
        // choice of 13.
        QCOMPARE(defaultOf(), 13);
        QVERIFY(t->waitUntil([&] { return requestsTo(QStringLiteral("/addresses")) == reads + 1 && !book->state().loading(); }));
        QCOMPARE(defaultOf(), 13);
        int defaults = 0;
        for (const Address &a : *book->value())
            defaults += a.isDefault ? 1 : 0;
        // defaultOf() stops at the first match, so a second address left marked as default would
        // go unnoticed without this count.
        QCOMPARE(defaults, 1);
    }

    void aFailedDeletionPutsTheAddressBackAndReloads()
    {
        auto book = addressesProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return book->value().has_value(); }));
        server->script("DELETE", QStringLiteral("/addresses/12"), failingTask());
        const int reads = requestsTo(QStringLiteral("/addresses"));
        QCOMPARE(failureCodeOf(book->remove(12)), QStringLiteral("server_error"));
        QCOMPARE(book->value()->size(), 3);
        // Back in its old position between the others, not appended at the end.
        QCOMPARE(book->value()->at(1).id, 12);
        QVERIFY(t->waitUntil([&] { return requestsTo(QStringLiteral("/addresses")) == reads + 1; }));

        // Saving a new default address appends it and clears the old default.
        Address fresh;
        fresh.receiverName = QStringLiteral("سارا");
        fresh.receiverMobile = QStringLiteral("09121234567");
        fresh.provinceId = 3;
        fresh.cityId = 301;
        fresh.postalCode = QStringLiteral("7134567890");
        fresh.addressLine = QStringLiteral("شیراز، خیابان زند");
        fresh.isDefault = true;
        // Without an id this creates an address; the server's answer, with its new id, is what
        // joins the book.
        const Address saved = awaitTask(book->save(fresh.toBody(), std::nullopt));
        QCOMPARE(book->value()->last().id, saved.id);
        QCOMPARE(book->value()->first().isDefault, false);
        awaitTask(book->remove(saved.id));
        QCOMPARE(book->value()->size(), 3);
    }

    void notificationSettingsKeepTheNewestSave()
    {
        auto prefs = notificationPrefsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return prefs->value().has_value(); }));
        const NotificationPrefs start = *prefs->value();
        server->script("PUT", QStringLiteral("/profile/notification-settings"), failingTask().delayed(1500));
        // copyWith() leaves a field as it was when given nullopt. The older save turns off orders;
        // the newer one turns off orders and promotions.
        auto older = prefs->save(start.copyWith(false, std::nullopt, std::nullopt, std::nullopt));
        awaitTask(prefs->save(start.copyWith(false, false, std::nullopt, std::nullopt)));
        QCOMPARE(prefs->value()->promotions, false);
        QCOMPARE(failureCodeOf(std::move(older)), QStringLiteral("server_error"));
        // The older failure must not bring back the settings shown before it, as that would also
        // undo the newer save.
        QCOMPARE(prefs->value()->promotions, false);
        // The settings are read again after the failure, so the two checks below compare what the
        // server has stored.
        QVERIFY(t->waitUntil([&] { return !prefs->state().loading(); }));
        QCOMPARE(prefs->value()->orders, false);
        QCOMPARE(prefs->value()->promotions, false);

        // A refused save alone brings back what was shown before it.
        server->script("PUT", QStringLiteral("/profile/notification-settings"), failingTask());
        // No newer save is in the way this time, so the failure does restore the earlier value.
        QCOMPARE(failureCodeOf(prefs->save(prefs->value()->copyWith(std::nullopt, std::nullopt, std::nullopt, false))), QStringLiteral("server_error"));
        QCOMPARE(prefs->value()->support, true);
    }

    void notificationsAreMarkedRead()
    {
        // Sets a known start, so that marking one notification must lead from 2 to 1.
        unreadNotificationsProvider(t->scope())->set(2);
        auto list = notificationsProvider(t->scope());
        QVERIFY(t->waitUntil([&] { return settled(list) && !list->state().items.isEmpty(); }));
        const AppNotification unread = list->state().items.first();
        QVERIFY(!unread.isRead());
        list->markRead(unread);
        // Read at once, without waiting: the row and the counter change before the request is
        // answered.
        QVERIFY(list->state().items.first().isRead());
        QCOMPARE(unreadNotificationsProvider(t->scope())->count(), 1);
        QVERIFY(t->waitUntil([&] { return !server->requestsTo(QStringLiteral("/notifications/read")).isEmpty(); }));
        QCOMPARE(QString::fromStdString(server->requestsTo(QStringLiteral("/notifications/read")).last().json().dump()),
                 QStringLiteral(R"({"ids":["9000"]})"));
        // An already read one sends nothing.
        const int sent = int(server->requests().size());
        list->markRead(list->state().items.first());
        // A request that must not happen cannot be waited for, so an unwanted one gets a short
        // time to arrive.
        QTest::qWait(50);
        QCOMPARE(int(server->requests().size()), sent);

        server->script("POST", QStringLiteral("/notifications/read"), failingTask());
        // Unlike a refused address change, a failed "mark all" is reported but not undone: the
        // rows stay read and the counter stays at 0.
        QCOMPARE(failureCodeOf(list->markAllRead()), QStringLiteral("server_error"));
        for (const AppNotification &n : list->state().items)
            QVERIFY(n.isRead());
        QCOMPARE(unreadNotificationsProvider(t->scope())->count(), 0);
    }

    void detailHoldersTakeTheServersAnswer()
    {
        auto all = ordersProvider(t->scope(), QStringLiteral("all"));
        QVERIFY(t->waitUntil([&] { return settled(all); }));
        auto order = orderDetailProvider(t->scope(), QStringLiteral("ZD-140308-8702"));
        QVERIFY(t->waitUntil([&] { return order->value().has_value(); }));
        // Copied out first, because the holder's value is replaced by the answer to the
        // cancellation.
        const QString parcel = order->value()->parcels.first().number;
        awaitTask(order->cancelParcel(parcel, QStringLiteral("late")));
        QVERIFY(!order->value()->parcels.first().actions.can(QStringLiteral("cancel")));
        // Every orders tab reloads.
        QVERIFY(ordersProvider(t->scope(), QStringLiteral("all")) != all);

        auto ticket = ticketProvider(t->scope(), QStringLiteral("TK-3101"));
        QVERIFY(t->waitUntil([&] { return ticket->value().has_value(); }));
        awaitTask(ticket->close());
        QVERIFY(ticket->value()->mayReopen);
        QVERIFY(!ticket->value()->mayReply);
        server->script("POST", QStringLiteral("/tickets/TK-3101/reopen"), failingTask());
        QCOMPARE(failureCodeOf(ticket->reopen()), QStringLiteral("server_error"));
        // A refused reopen leaves the ticket closed as the server last described it, so it can be
        // tried again.
        QVERIFY(ticket->value()->mayReopen);
        // Has to come before the reply, since a closed ticket does not accept one.
        awaitTask(ticket->reopen());
        awaitTask(ticket->reply(QStringLiteral("ممنون"), QStringList()));
        QCOMPARE(ticket->value()->messages.last().body, QStringLiteral("ممنون"));
    }
};
KELVARO_TEST(TestAccountState)
#include "test_account_state.moc"
