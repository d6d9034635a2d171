#pragma once
// The QML elements through which the content screens watch their holders; each
// element's life is the watch.
//
//   BlogFeed { category: "" }            // .model for PagedListView, .categories for the chips
//   SellerDirectory {}                   // .edited(text) waits 400 ms; .model
//   ShopReviews { slug: "dijipars" }     // .model
//   PostPage { slug: "buying-a-phone" }  // the post, its comment thread, sendComment()
//   ShopPage { slug: "dijipars" }        // the shop, following, toggleFollow()
//   BrandDirectory { query: "" }         // the letter groups of the brands that match
//   OffersPage {}                        // public coupons and promotion cards
#include "core/cache/content_element.h"
#include "core/scope/scope_element.h"
#include "features/customer/catalog/content_models.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Debouncer;
class BlogController;
class SellersController;
class SellerReviewsController;
template <class T>
class AsyncValue;

// The values of the content pages as QML reads them.
struct ContentMaps {
    // id, title, slug, excerpt, cover (image reference or null), category, dateText
    // (short Jalali), readingText.
    static QVariantMap postCard(const PostCard &post);
    // id, name, slug, logo (small picture address), initial, ratingAverage,
    // ratingCount, scoreLabel, followersText, productsText.
    static QVariantMap sellerCard(const SellerCard &card);
    // userName, rating, body, timeText.
    static QVariantMap review(const SellerReview &review);
    static QString postKey(const PostCard &post);
    static QString sellerKey(const SellerCard &card);
    static QString reviewKey(const SellerReview &review);
};

class BlogFeedElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(BlogFeed)
    // The category slug shown; empty for every category.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // name and slug of each blog category known so far.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY categoriesChanged)
public:
    explicit BlogFeedElement(QObject *parent = nullptr);
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    PagedListModel *model() const { return m_model; }
    QVariantList categories() const;
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void categoryChanged();
    void categoriesChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QString m_category;
    PagedListModel *m_model;
};

class SellerDirectoryElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SellerDirectory)
    // The search text of the list shown (trimmed; empty for all shops).
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit SellerDirectoryElement(QObject *parent = nullptr);
    ~SellerDirectoryElement() override;
    QString query() const { return m_query; }
    PagedListModel *model() const { return m_model; }

    // Every change of the field: the trimmed text becomes the query once the field
    // has been quiet for 400 ms.
    Q_INVOKABLE void edited(const QString &text);
    // The search key: the trimmed text becomes the query at once.
    Q_INVOKABLE void submit(const QString &text);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void queryChanged();

protected:
    void attached(Scope &scope) override;

private:
    void setQuery(const QString &text);
    void watch();
    QString m_query;
    PagedListModel *m_model;
    std::unique_ptr<Debouncer> m_debouncer;
};

class ShopReviewsElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopReviews)
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
public:
    explicit ShopReviewsElement(QObject *parent = nullptr);
    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    PagedListModel *model() const { return m_model; }

signals:
    void slugChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QString m_slug;
    PagedListModel *m_model;
};

// What a page of one server answer shows: loading, the failure, or the value; and
// whether a user is signed in, for the actions that need an account.
class ContentPageElement : public ScopeElement {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
public:
    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool ready() const { return m_ready; }
    bool signedIn() const { return m_signedIn; }
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void slugChanged();
    void changed();
    void signedInChanged();

protected:
    using ScopeElement::ScopeElement;
    void attached(Scope &scope) override;
    // Watches the slug's value; called when attached and on a new slug.
    virtual void watch() = 0;
    template <class T>
    void showState(const AsyncValue<T> &holder);

    QString m_slug;
    bool m_loading = true;
    bool m_failed = false;
    bool m_ready = false;
    bool m_signedIn = false;
    QVariantMap m_error;
};

class PostPageElement : public ContentPageElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PostPage)
    // The post: id, title, slug, cover, category, dateText (long Jalali), readingText,
    // bodyHtml, tags ("#tag" texts), related (post cards), commentsAllowed.
    Q_PROPERTY(QVariantMap post READ post NOTIFY changed)
    // The thread in reading order: id, userName, initial, body, timeText, depth, indent.
    Q_PROPERTY(QVariantList comments READ comments NOTIFY changed)
    Q_PROPERTY(QString commentsHeading READ commentsHeading NOTIFY changed)
public:
    explicit PostPageElement(QObject *parent = nullptr);
    ~PostPageElement() override;
    QVariantMap post() const { return m_post; }
    QVariantList comments() const { return m_comments; }
    QString commentsHeading() const { return m_heading; }

    // Fetches the post again (retry, pull to refresh); the shown post stays meanwhile.
    Q_INVOKABLE void reload();
    // The message that refuses the text as a comment; empty when it may be sent.
    Q_INVOKABLE QString checkComment(const QString &text) const;
    // Sends the trimmed text (a reply when parentId is above 0); once accepted the
    // post is fetched again. A promise of the outcome.
    Q_INVOKABLE QJSValue sendComment(const QString &text, qint64 parentId);
    // Hands the title and the post's web address to the share stand-in; false when
    // that was not possible.
    Q_INVOKABLE bool share() const;

protected:
    void watch() override;

private:
    void read();
    QCoro::Task<void> send(QString text, std::optional<qint64> parentId);
    std::shared_ptr<AsyncValue<PostDetail>> m_holder;
    QVariantMap m_post;
    QVariantList m_comments;
    QString m_heading;
};

class ShopPageElement : public ContentPageElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopPage)
    // The shop: id, name, slug, logo, banner, initial, ratingAverage, ratingCount,
    // scoreLabel, productsText, vacationText, sinceText, description, legal (label,
    // value), aboutEmpty.
    Q_PROPERTY(QVariantMap shop READ shop NOTIFY changed)
    Q_PROPERTY(bool following READ following NOTIFY followChanged)
    Q_PROPERTY(QString followersText READ followersText NOTIFY followChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY followChanged)
public:
    explicit ShopPageElement(QObject *parent = nullptr);
    ~ShopPageElement() override;
    QVariantMap shop() const { return m_shop; }
    bool following() const;
    int followers() const;
    QString followersText() const;
    bool busy() const { return m_busy; }

    Q_INVOKABLE void reload();
    // Follows or unfollows at once and tells the server; a refusal puts the button
    // and the count back. Resolves with true (now following) or false; rejects with
    // the failure; null without a request (a guest, a request already running).
    Q_INVOKABLE QJSValue toggleFollow();

signals:
    void followChanged();

protected:
    void watch() override;

private:
    void read();
    QCoro::Task<QVariant> runToggle(qint64 shopId, bool next);
    std::shared_ptr<AsyncValue<SellerDetail>> m_holder;
    std::optional<SellerDetail> m_detail;
    QVariantMap m_shop;
    std::optional<bool> m_override;
    int m_adjustment = 0;
    bool m_busy = false;
};

class BrandDirectoryElement : public ContentElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandDirectory)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // letter, countText and brands (name, slug, logo, countText) of each group.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // Whether the marketplace has any brand at all.
    Q_PROPERTY(bool hasBrands READ hasBrands NOTIFY changed)
public:
    explicit BrandDirectoryElement(QObject *parent = nullptr);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList groups() const { return m_groups; }
    bool hasBrands() const { return m_hasBrands; }

signals:
    void queryChanged();

protected:
    VersionedContentBase *provide(Scope &scope) override;
    void rebuild() override;

private:
    QString m_query;
    QVariantList m_groups;
    bool m_hasBrands = false;
};

class OffersPageElement : public ContentElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(OffersPage)
    // code, title, label, conditions, shopName, shopSlug, endText.
    Q_PROPERTY(QVariantList coupons READ coupons NOTIFY changed)
    // name (the title shown), slug, badge, color, darkColor, shadowColor, flash, image,
    // liveCountdown, endsAt, scheduleText.
    Q_PROPERTY(QVariantList promotions READ promotions NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    explicit OffersPageElement(QObject *parent = nullptr);
    QVariantList coupons() const { return m_coupons; }
    QVariantList promotions() const { return m_promotions; }
    bool empty() const { return m_coupons.isEmpty() && m_promotions.isEmpty(); }

    // Puts the code on the clipboard exactly as the server sent it.
    Q_INVOKABLE bool copy(const QString &code) const;

protected:
    VersionedContentBase *provide(Scope &scope) override;
    void rebuild() override;

private:
    QVariantList m_coupons;
    QVariantList m_promotions;
};
