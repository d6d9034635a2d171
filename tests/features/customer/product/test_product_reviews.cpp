// A product's reviews and questions against the substitute server: pages, and votes
// that show at once and, when refused, take back only their own change.
#include "kelvaro_test.h"

#include "catalog/sample_catalog.h"
#include "customer_test_scope.h"
#include "features/customer/product/product_reviews.h"

namespace {
// Checks how one product's reviews and questions are paged and voted on, driving the list
// controllers and the page's section elements against an in-process server. The fixture starts the
// server, signs a customer in, picks a product with more than ten reviews and waits for its first
// page, so a test starts with loaded items. Votes go through the controller; tests then compare
// its state, the requests the server recorded and the rows of the elements' models. Timing matters
// throughout: delayed replies and waits on the request count fix which vote is answered first.
struct Reviews {
    // Declared before the scope built on it, so it is destroyed after that scope.
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    std::shared_ptr<ReviewsController> list;
    const SampleProduct *product = nullptr;

    Reviews()
    {
        // The routes are in place before the server listens, and it listens before the customer
        // scope signs in through it.
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn();
        // A product with more than one page of reviews.
        for (const SampleProduct &p : SampleCatalog::of(server).products)
            if (p.reviews.size() > 10 && !product)
                product = &p;
        if (!product)
            qFatal("no product with two pages of reviews");
        list = reviewsProvider(customer->scope(), product->id);
        // first() needs a non-empty list, so the constructor waits for the first page here.
        CustomerTestScope::waitUntil([this] { return !list->state().loading; });
    }
    // Refers into the controller's current state; a test that compares before and after a vote
    // must copy the review first.
    const Review &first() const { return list->state().items.first(); }
    QString votePath() const { return QStringLiteral("/reviews/%1/vote").arg(first().id); }
};

// A section's element as the product page makes it, attached to the buyer's scope.
template <class Element>
struct SectionOf : Element {
    // The base depends on the template parameter, so its methods are reached through this->.
    SectionOf(qint64 productId, Scope &scope)
    {
        this->setProductId(productId);
        this->attachTo(&scope);
    }
};
} // namespace

// Qt Test runs each private slot as a test. Each slot builds its own fixture, so votes and
// scripted replies don't carry over.
class TestProductReviews : public QObject {
    Q_OBJECT
private slots:
    void pagesOfReviewsAndQuestions()
    {
        Reviews r;
        QCOMPARE(r.list->state().items.size(), 10);
        QVERIFY(r.list->state().hasMore());
        QCOMPARE(r.server.requests().last().queryValue("sort"), QStringLiteral("newest"));
        awaitTask(r.list->loadMore());
        // The second page may be partial: 14 reviews give 14 items, 25 give 20.
        QCOMPARE(r.list->state().items.size(), qsizetype(std::min<qsizetype>(20, r.product->reviews.size())));

        auto questions = questionsProvider(r.customer->scope(), r.product->id);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !questions->state().loading; }));
        QCOMPARE(questions->state().items.size(), qsizetype(std::min<qsizetype>(10, r.product->questions.size())));
        QVERIFY(!questions->state().error);
    }

    // The sections' rows follow the lists row by row: a further page inserts its own
    // rows, a vote updates its review's row alone, and nothing is laid out afresh.
    void theSectionsTouchOnlyTheRowsAChangeConcerns()
    {
        Reviews r;
        SectionOf<ProductReviewsElement> reviews(r.product->id, r.customer->scope());
        PagedListModel *rows = reviews.model();
        // No wait is needed: the fixture has already loaded this product's reviews, and the
        // element shows the same list.
        QCOMPARE(rows->count(), 10);
        QVERIFY(!reviews.loading());
        QVERIFY(reviews.hasMore());
        QCOMPARE(rows->at(0).value(QStringLiteral("id")).toLongLong(), r.first().id);
        // The spies start after the first ten rows exist, so they count only what later changes
        // cause.
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);

        const qsizetype total = std::min<qsizetype>(20, r.product->reviews.size());
        reviews.loadMore();
        QVERIFY(CustomerTestScope::waitUntil([&] { return rows->count() == total && !reviews.loadingMore(); }));
        QCOMPARE(inserted.size(), 1);
        // rowsInserted carries parent, first and last row. With 14 reviews the new rows are 10 to
        // 13.
        QCOMPARE(inserted.at(0).at(1).toInt(), 10);
        QCOMPARE(inserted.at(0).at(2).toInt(), int(total) - 1);
        QCOMPARE(changed.size(), 0);

        // A copy, so that helpful still holds the count from before the vote.
        const Review second = r.list->state().items.at(1);
        awaitTask(r.list->vote(second.id, QStringLiteral("up")));
        // One signal for the whole vote: showing it changes the row, and the server's acceptance
        // must not signal again.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(rows->at(1).value(QStringLiteral("helpful")).toInt(), second.helpful + 1);
        QCOMPARE(rows->at(1).value(QStringLiteral("myVote")).toString(), QStringLiteral("up"));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);

        SectionOf<ProductQuestionsElement> questions(r.product->id, r.customer->scope());
        // Unlike the reviews, the questions were not loaded by the fixture.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !questions.loading(); }));
        const auto asked = questionsProvider(r.customer->scope(), r.product->id);
        QCOMPARE(questions.model()->count(), int(asked->state().items.size()));
        for (int i = 0; i < questions.model()->count(); ++i)
            QCOMPARE(questions.model()->at(i).value(QStringLiteral("body")).toString(), asked->state().items.at(i).body);
    }

    void aVoteShowsAtOnceAndARepeatSendsNothing()
    {
        Reviews r;
        const Review before = r.first();
        QVERIFY(!before.myVote);
        // The task is kept and not awaited yet, so the next two checks see the vote before any
        // reply is handled.
        auto up = r.list->vote(before.id, QStringLiteral("up"));
        QCOMPARE(r.first().helpful, before.helpful + 1);
        QCOMPARE(r.first().myVote.value_or(QString()), QStringLiteral("up"));
        awaitTask(std::move(up));
        QCOMPARE(r.server.requestsTo(r.votePath()).size(), 1);
        QCOMPARE(r.server.requestsTo(r.votePath()).last().json()["vote"], "up");

        // The same vote again: nothing sent, nothing undone.
        awaitTask(r.list->vote(before.id, QStringLiteral("up")));
        QCOMPARE(r.server.requestsTo(r.votePath()).size(), 1);
        QCOMPARE(r.first().helpful, before.helpful + 1);

        // Up to down moves one count across.
        awaitTask(r.list->vote(before.id, QStringLiteral("down")));
        // Starting from 5 helpful and 2 unhelpful, up gives 6 and 2, then down gives 5 and 3.
        QCOMPARE(r.first().helpful, before.helpful);
        QCOMPARE(r.first().unhelpful, before.unhelpful + 1);
        QCOMPARE(r.first().myVote.value_or(QString()), QStringLiteral("down"));
    }

    void aRefusedVoteIsTakenBack()
    {
        Reviews r;
        const Review before = r.first();
        r.server.script("POST", r.votePath(), SandboxResponse::error(429, "rate_limited", "کمی صبر کنید."));
        QCOMPARE(failureCodeOf(r.list->vote(before.id, QStringLiteral("up"))), QStringLiteral("rate_limited"));
        QCOMPARE(r.first(), before);

        // Refused late, after a vote on another review was shown and taken: that
        // vote stays.
        const Review other = r.list->state().items.at(1);
        QVERIFY(!other.myVote);
        r.server.script("POST", r.votePath(), SandboxResponse::error(500, "server_error", "خطا").delayed(400));
        auto refused = r.list->vote(before.id, QStringLiteral("down"));
        // The refused vote above was the first request on this path. Waiting for the second
        // ensures this one is with the server before the other review's vote goes out.
        QVERIFY(CustomerTestScope::waitUntil([&] { return r.server.requestsTo(r.votePath()).size() == 2; }));
        awaitTask(r.list->vote(other.id, QStringLiteral("up")));
        QCOMPARE(failureCodeOf(std::move(refused)), QStringLiteral("server_error"));
        QCOMPARE(r.first(), before);
        QCOMPARE(r.list->state().items.at(1).myVote.value_or(QString()), QStringLiteral("up"));
        QCOMPARE(r.list->state().items.at(1).helpful, other.helpful + 1);
    }

    // Up is refused after down was already shown and accepted: only up's own change
    // goes, and the review shows the down vote the server holds.
    void aLateRefusalKeepsTheLaterVote()
    {
        Reviews r;
        const Review before = r.first();
        r.server.script("POST", r.votePath(), SandboxResponse::error(500, "server_error", "خطا").delayed(400));
        auto up = r.list->vote(before.id, QStringLiteral("up"));
        // The scripted failure answers one request. Down must wait until up has arrived, or it
        // could take that failure itself.
        QVERIFY(CustomerTestScope::waitUntil([&] { return r.server.requestsTo(r.votePath()).size() == 1; }));
        awaitTask(r.list->vote(before.id, QStringLiteral("down")));
        QCOMPARE(r.first().myVote.value_or(QString()), QStringLiteral("down"));
        QCOMPARE(failureCodeOf(std::move(up)), QStringLiteral("server_error"));
        QCOMPARE(r.first().myVote.value_or(QString()), QStringLiteral("down"));
        // From 5 and 2, up shows 6 and 2 and down 5 and 3. Up's refusal must leave 5 and 3, not
        // restore the 5 and 2 from before both votes.
        QCOMPARE(r.first().helpful, before.helpful);
        QCOMPARE(r.first().unhelpful, before.unhelpful + 1);

        // And the other way round: down refused while up is on its way and then taken.
        Reviews s;
        const Review start = s.first();
        s.server.script("POST", s.votePath(), SandboxResponse::envelope({{"ok", true}}).delayed(400));
        auto slowUp = s.list->vote(start.id, QStringLiteral("up"));
        // Up must have taken the delayed success before the failure meant for down is scripted.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.requestsTo(s.votePath()).size() == 1; }));
        s.server.script("POST", s.votePath(), SandboxResponse::error(500, "server_error", "خطا"));
        QCOMPARE(failureCodeOf(s.list->vote(start.id, QStringLiteral("down"))), QStringLiteral("server_error"));
        // Up is still in force.
        QCOMPARE(s.first().myVote.value_or(QString()), QStringLiteral("up"));
        // Up's reply may still be pending here, so undoing down has to return to the shown up
        // vote, not to the starting counts.
        QCOMPARE(s.first().helpful, start.helpful + 1);
        QCOMPARE(s.first().unhelpful, start.unhelpful);
        awaitTask(std::move(slowUp));
        // Acceptance confirms the count already shown and doesn't add to it: 5 becomes 6, never 7.
        QCOMPARE(s.first().helpful, start.helpful + 1);
    }
};

KELVARO_TEST(TestProductReviews)
#include "test_product_reviews.moc"
