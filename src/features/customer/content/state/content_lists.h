#pragma once
// The list holders behind the content screens: the blog's posts per category, the
// blog categories learnt from those pages, the sellers directory per search text and
// one shop's customer reviews. The paged ones live while a screen watches them; the
// categories live as long as the application.
#include "core/async/state_holder.h"
#include "features/customer/catalog/content_models.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class Scope;

class BlogCategoriesController : public StateHolder<QList<BlogCategory>> {
    Q_OBJECT
public:
    using StateHolder::StateHolder;
    // Takes a non-empty list; an empty one never clears a known list.
    void set(const QList<BlogCategory> &list);
};

// The posts of one blog category (all of them for the empty text).
class BlogController : public PagedNotifier<PostCard> {
public:
    BlogController(Scope &scope, QString category, QObject *parent = nullptr);
    const QString &category() const { return m_category; }

protected:
    // The page; the categories its meta data carries go to the categories holder.
    QCoro::Task<PagedList<PostCard>> fetch(int page) override;

private:
    Scope *m_scope;
    QString m_category;
    QPointer<BlogCategoriesController> m_categories;
};

// The sellers directory for one search text (all shops for the empty text).
class SellersController : public PagedNotifier<SellerCard> {
public:
    SellersController(Scope &scope, QString query, QObject *parent = nullptr);
    const QString &query() const { return m_query; }

protected:
    QCoro::Task<PagedList<SellerCard>> fetch(int page) override;

private:
    Scope *m_scope;
    QString m_query;
};

// One shop's reviews by customers.
class SellerReviewsController : public PagedNotifier<SellerReview> {
public:
    SellerReviewsController(Scope &scope, QString slug, QObject *parent = nullptr);

protected:
    QCoro::Task<PagedList<SellerReview>> fetch(int page) override;

private:
    Scope *m_scope;
    QString m_slug;
};

BlogCategoriesController *blogCategoriesProvider(Scope &scope);
std::shared_ptr<BlogController> blogListProvider(Scope &scope, const QString &category);
std::shared_ptr<SellersController> sellersListProvider(Scope &scope, const QString &query);
std::shared_ptr<SellerReviewsController> sellerReviewsProvider(Scope &scope, const QString &slug);
