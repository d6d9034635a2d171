/*
 * Connects the paged content lists to the content repository. A provider hands out one controller
 * per key (category, search text or shop slug), and the controller's fetch looks up the repository
 * through its scope for each page. Blog pages also carry categories, which fetch passes on to a
 * separate kept holder, so that they outlast the list they came with.
 */
#include "features/customer/content/state/content_lists.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/customer/catalog/content_repository.h"

#include <optional>

namespace {
ContentRepository &repositoryOf(Scope *scope)
{
    ContentRepository *repository = scope ? contentRepositoryProvider(*scope) : nullptr;
    // Without a scope or repository the fetch ends in an ApiException with the code "cancelled",
    // so callers handle it like other API errors.
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    return *repository;
}

// Turns the empty text, which stands for "no filter" in the controllers, into an absent argument
// for the repository.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

void BlogCategoriesController::set(const QList<BlogCategory> &list)
{
    // An equal list is skipped as well, so further pages with the same categories do not set the
    // state again.
    if (list.isEmpty() || list == state())
        return;
    setState(list);
}

BlogController::BlogController(Scope &scope, QString category, QObject *parent)
    : PagedNotifier<PostCard>(parent), m_scope(&scope), m_category(std::move(category)),
      m_categories(blogCategoriesProvider(scope))
{
}

QCoro::Task<PagedList<PostCard>> BlogController::fetch(int page)
{
    // The controller may be destroyed while the request is awaited. The guard is tested before
    // m_categories, because reading a member of a destroyed object would be invalid.
    QPointer<QObject> self(this);
    // A local copy lives in the coroutine's frame, so it stays valid across the wait whatever
    // happens to the controller.
    const std::optional<QString> category = unlessEmpty(m_category);
    PagedList<PostCard> result = co_await repositoryOf(m_scope).blog(category, page);
    if (self && m_categories) {
        const QList<BlogCategory> categories = ContentRepository::blogCategories(result);
        if (!categories.isEmpty())
            m_categories->set(categories);
    }
    co_return result;
}

SellersController::SellersController(Scope &scope, QString query, QObject *parent)
    : PagedNotifier<SellerCard>(parent), m_scope(&scope), m_query(std::move(query))
{
}

QCoro::Task<PagedList<SellerCard>> SellersController::fetch(int page)
{
    const std::optional<QString> query = unlessEmpty(m_query);
    co_return co_await repositoryOf(m_scope).sellers(page, query);
}

SellerReviewsController::SellerReviewsController(Scope &scope, QString slug, QObject *parent)
    : PagedNotifier<SellerReview>(parent), m_scope(&scope), m_slug(std::move(slug))
{
}

QCoro::Task<PagedList<SellerReview>> SellerReviewsController::fetch(int page)
{
    // Copied for the same reason as the category in the blog fetch.
    const QString slug = m_slug;
    co_return co_await repositoryOf(m_scope).sellerReviews(slug, page);
}

BlogCategoriesController *blogCategoriesProvider(Scope &scope)
{
    // The fixed key makes every caller share one holder, so categories learnt by one blog list are
    // there for the others.
    return scope.kept<BlogCategoriesController>(QStringLiteral("blogCategories"),
                                                [](Scope &) { return new BlogCategoriesController; });
}

std::shared_ptr<BlogController> blogListProvider(Scope &scope, const QString &category)
{
    // The category is both the family key and the controller's filter, so each category has its
    // own pages.
    return scope.watchFamily<BlogController>(QStringLiteral("blogList"), category,
                                             [](Scope &s, const QString &key) { return new BlogController(s, key); });
}

std::shared_ptr<SellersController> sellersListProvider(Scope &scope, const QString &query)
{
    return scope.watchFamily<SellersController>(QStringLiteral("sellersList"), query,
                                                [](Scope &s, const QString &key) { return new SellersController(s, key); });
}

std::shared_ptr<SellerReviewsController> sellerReviewsProvider(Scope &scope, const QString &slug)
{
    return scope.watchFamily<SellerReviewsController>(QStringLiteral("sellerReviews"), slug, [](Scope &s, const QString &key) {
        return new SellerReviewsController(s, key);
    });
}
