#pragma once
// A product's reviews and questions, page by page, with the buyer's helpful and
// unhelpful votes on reviews; and the small QML elements through which the product
// page watches them (`ProductReviews { productId: 12 }`).
#include "core/scope/scope_element.h"
#include "features/customer/catalog/review_models.h"
#include "shared/paged_notifier/paged_list_model.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QHash>
#include <QJSValue>
#include <QMap>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class CatalogRepository;
class Scope;

// The reviews of one product, newest first. A vote shows at once; a refused vote
// takes back only its own change: votes on the review that were made after it (or
// before it and are still in force) stay, and the counts follow the vote that holds.
class ReviewsController : public PagedNotifier<Review> {
public:
    ReviewsController(qint64 productId, CatalogRepository *repository, QObject *parent = nullptr);

    qint64 productId() const { return m_productId; }
    // "up" or "down". Nothing is sent for an unknown review or a repeated vote; the
    // failure is passed on once the change was taken back.
    QCoro::Task<void> vote(qint64 reviewId, QString vote);

protected:
    QCoro::Task<PagedList<Review>> fetch(int page) override;

private:
    // The votes on one review still on their way, and the last one the server took.
    struct Ledger {
        std::optional<QString> before;           // the own vote before the first of them
        QMap<quint64, QString> pending;          // vote number -> vote
        std::optional<std::pair<quint64, QString>> accepted;
    };
    void settle(qint64 reviewId, quint64 number, bool accepted);
    // Shows the review with `vote` as the own vote, moving the counts to match.
    void showVote(qint64 reviewId, const std::optional<QString> &vote);

    qint64 m_productId;
    QPointer<CatalogRepository> m_repository;
    QHash<qint64, Ledger> m_ledgers;
    quint64 m_votes = 0;
};

class QuestionsController : public PagedNotifier<Question> {
public:
    QuestionsController(qint64 productId, CatalogRepository *repository, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<Question>> fetch(int page) override;

private:
    qint64 m_productId;
    QPointer<CatalogRepository> m_repository;
};

// Per product id, while a view watches them.
std::shared_ptr<ReviewsController> reviewsProvider(Scope &scope, qint64 productId);
std::shared_ptr<QuestionsController> questionsProvider(Scope &scope, qint64 productId);

// What the review and question sections read of a paged list: its rows, one map per
// item, in a list model that makes only the rows a change concerns (a further page
// inserts its own rows, a vote updates its review's row), and the list's state.
class ProductListElement : public ScopeElement {
    Q_OBJECT
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    // A failure while nothing is held.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    explicit ProductListElement(QObject *parent = nullptr);
    qint64 productId() const { return m_productId; }
    void setProductId(qint64 id);
    PagedListModel *model() const { return m_model; }
    bool loading() const { return m_page.loading; }
    bool loadingMore() const { return m_page.loadingMore; }
    bool hasMore() const { return m_page.hasMore; }
    bool failed() const { return m_page.failed; }
    QVariantMap error() const { return m_page.error; }
    bool empty() const { return m_page.empty; }
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void refresh();

signals:
    void productIdChanged();
    void changed();

protected:
    void attached(Scope &) override { watch(); }
    // Watches the list of the current product (none for 0).
    virtual void watch() = 0;
    // Shows the list of `controller` (nothing held and loading without one), its items
    // as maps made by `toMap` and told apart by `key`, following every change of its state.
    template <class T>
    void follow(std::shared_ptr<PagedNotifier<T>> controller, QVariantMap (*toMap)(const T &),
                QString (*key)(const T &));
    qint64 m_productId = 0;

private:
    struct Page {
        bool loading = true;
        bool loadingMore = false;
        bool hasMore = false;
        bool failed = false;
        bool empty = false;
        QVariantMap error;
    };
    Page m_page;
    PagedListModel *m_model;
    QMetaObject::Connection m_link;
    std::function<void()> m_loadMore;
    std::function<void()> m_refresh;
};

class ProductReviewsElement : public ProductListElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductReviews)
public:
    explicit ProductReviewsElement(QObject *parent = nullptr);
    // The promise rejects with the failure after the vote was taken back.
    Q_INVOKABLE QJSValue vote(qint64 reviewId, const QString &vote);
    // Only the signed-in buyer votes and writes.
    Q_INVOKABLE bool signedIn() const;

protected:
    void watch() override;

private:
    std::shared_ptr<ReviewsController> m_controller;
};

class ProductQuestionsElement : public ProductListElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductQuestions)
public:
    explicit ProductQuestionsElement(QObject *parent = nullptr);

protected:
    void watch() override;

private:
    std::shared_ptr<QuestionsController> m_controller;
};
