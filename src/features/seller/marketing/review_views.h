#pragma once
// The two review pages ("/s/reviews" and "/s/shop-reviews"), as QML reaches them.
//
//   ReviewsState { shop: false; view: root }     (product reviews)
//   ReviewsState { shop: true; view: root }      (shop reviews)
//
// The page watches its filter, its meta and its paged list while it lives: the filter
// bar's parts (rating, unanswered, status with the server's choices, else the built-in
// three), the subtitle and the shop's summary from the meta, the empty title by the
// filter, and the switched-off shop ratings. A reply is posted from a card's box and
// answers it through a promise; the card changes only with the server's answer.
#include "core/scope/scope_element.h"
#include "features/seller/marketing/marketing_review.h"
#include "shared/paged_notifier/paged_list_model.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class MarketingMetaController;
class MarketingReviewFilterController;
class SellerProductReviewsController;
class ShopReviewsController;

// What the review pages show, worked out from the values alone.
struct ReviewRules {
    // pending, approved, rejected with their labels.
    static QList<MarketingOption> builtInStatuses();
    // The meta's "statuses" when it brings one with a key, else the built-in three.
    static QList<MarketingOption> statusChoices(const JsonValue &meta);
    // The status chip's label: the choice of the filter's status, else "همهٔ وضعیت‌ها".
    static QString statusChipLabel(const MarketingReviewFilter &filter, const QList<MarketingOption> &choices);
    // "۱۲ نظر بی‌پاسخ" when the meta's "unanswered" reads as a number other than 0.
    static QString subtitle(const JsonValue &meta);
    // "۴" for 4.0, "۴٫۳" for 4.26.
    static QString averageText(double average);
    // Name and relative time joined by " · ", each only when present.
    static QString byline(const QString &name, const std::optional<QDateTime> &at);
    // A card of a product review: {id, hasProduct, productName, productImage,
    // statusLabel, statusColor, rating, byline, verified, title, body, pros, cons,
    // recommendation ("", "yes", "no"), storeReply, canReply, reply, replyTime}.
    static QVariantMap productRow(const SellerProductReview &review);
    // A card of a shop rating: {id, rating, byline, statusLabel, statusColor,
    // orderNumber, body, canReply, reply, replyTime}.
    static QVariantMap shopRow(const ShopReview &review);
    static QString productKey(const SellerProductReview &review);
    static QString shopKey(const ShopReview &review);
};

class ReviewsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewsState)
    // The shop's ratings rather than the products' reviews; set once, before use.
    Q_PROPERTY(bool shop READ shop WRITE setShop NOTIFY shopChanged)
    // The page: toasts open over its window; work stops once it is gone.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(PagedListModel *model READ model CONSTANT)
    // The filter: rating 0 for none, status "" for none.
    Q_PROPERTY(int rating READ rating NOTIFY filterChanged)
    Q_PROPERTY(bool unanswered READ unanswered NOTIFY filterChanged)
    Q_PROPERTY(QString status READ status NOTIFY filterChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filterChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY filterChanged)
    // [{key, label}] of the status menu, without "همهٔ وضعیت‌ها".
    Q_PROPERTY(QVariantList statuses READ statuses NOTIFY metaChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY metaChanged)
    // The meta of a first page has arrived (the shop's summary shows only then).
    Q_PROPERTY(bool hasMeta READ hasMeta NOTIFY metaChanged)
    // {average (real), averageText, countText, unanswered (int), unansweredText}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY metaChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    // The shop ratings are switched off (a 403 naming "seller_reviews", nothing listed).
    Q_PROPERTY(bool featureDisabled READ featureDisabled NOTIFY listChanged)
public:
    explicit ReviewsView(QObject *parent = nullptr);
    ~ReviewsView() override;

    bool shop() const { return m_shop; }
    void setShop(bool shop);
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    PagedListModel *model() const { return m_model; }
    int rating() const;
    bool unanswered() const;
    QString status() const;
    bool filtered() const;
    QString statusLabel() const;
    QVariantList statuses() const;
    QString subtitle() const;
    bool hasMeta() const;
    QVariantMap summary() const;
    QString emptyTitle() const;
    bool featureDisabled() const;

    // The filter's parts; each keeps the others and reloads the list from page 1.
    // Rating 0 clears it; an empty status clears it.
    Q_INVOKABLE void setRating(int rating);
    Q_INVOKABLE void setUnanswered(bool on);
    Q_INVOKABLE void setStatus(const QString &status);
    // Posts the reply to the review of the id; the promise resolves once the card
    // holds the server's reply and rejects with the server's error.
    Q_INVOKABLE QJSValue reply(qint64 id, const QString &text);
    QCoro::Task<void> replyTask(qint64 id, QString text);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void shopChanged();
    void viewChanged();
    void filterChanged();
    void metaChanged();
    void listChanged();

protected:
    void attached(Scope &scope) override;

private:
    MarketingReviewFilter filter() const;
    void setFilter(const MarketingReviewFilter &next);
    JsonValue meta() const;

    bool m_shop = false;
    QPointer<QQuickItem> m_view;
    PagedListModel *m_model;
    std::shared_ptr<MarketingReviewFilterController> m_filter;
    std::shared_ptr<MarketingMetaController> m_meta;
    std::shared_ptr<SellerProductReviewsController> m_products;
    std::shared_ptr<ShopReviewsController> m_shops;
};
