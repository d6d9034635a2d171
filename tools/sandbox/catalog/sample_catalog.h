#pragma once
// The sample marketplace catalogue of the substitute server: a category tree three
// levels deep, brands, attributes, products with variants and several sellers'
// offers, reviews, questions, promotions, coupons, blog posts and the FAQ. Built
// once from a fixed seed, so every run (and every test) sees the same data.
#include "sandbox_server.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

struct SampleAttributeValue {
    int id = 0;
    QString value;
    QString color; // "#rrggbb" for colour values
};

struct SampleAttribute {
    int id = 0;
    QString name;
    QString type; // "color" or "text"
    QList<SampleAttributeValue> values;
};

struct SampleCategory {
    int id = 0;
    int parentId = 0;
    int depth = 0;
    QString name;
    QString slug;
    QList<int> children;
    int hue = 0;
    // Leaves only: what their products are.
    QString noun;
    QString shape;
    QList<int> attributeIds; // besides colour
    bool colours = true;
    qint64 minToman = 0;
    qint64 maxToman = 0;
    QList<int> brandIds;
    QList<int> sellerIds;
    bool digital = false;
};

struct SampleBrand {
    int id = 0;
    QString name;
    QString nameEn;
    QString slug;
    QString letter;
    int hue = 0;
};

struct SampleSeller {
    int id = 0;
    QString slug;
    QString shopName;
    QString city;
    QString since;
    QString description;
    int hue = 0;
    int followers = 0;
    bool onVacation = false;
};

struct SampleVariant {
    int id = 0;
    QMap<int, int> values; // attribute id -> value id
    bool isDefault = false;
};

struct SampleOffer {
    int listingVariantId = 0;
    int variantId = 0;
    int sellerId = 0;
    qint64 price = 0;        // rials
    qint64 comparePrice = 0; // rials, 0 when not discounted
    int stock = 0;
    int preparationDays = 1;
    QString warranty;
};

struct SampleReview {
    int id = 0;
    int stars = 5;
    int helpful = 0;
    int unhelpful = 0;
    int daysAgo = 0;
    bool verified = false;
    bool sellerReply = false;
    bool recommended = true;
    quint32 seed = 0;
};

struct SampleQuestion {
    int id = 0;
    int daysAgo = 0;
    int answers = 0; // 0 unanswered; 1 seller; 2 seller and staff
    quint32 seed = 0;
};

struct SampleProduct {
    int id = 0;
    QString slug;
    QString name;
    QString nameEn;
    QString model;
    int categoryId = 0;
    int brandId = 0;
    QList<int> colourValueIds; // gallery colours, in order
    QList<SampleVariant> variants;
    QList<SampleOffer> offers;
    int soldCount = 0;
    int views = 0;
    QDateTime createdAt;
    QList<SampleReview> reviews;
    QList<SampleQuestion> questions;
    int promotionId = 0;
    QStringList tags;
    bool digital = false;
    int weight = 0;
    int galleryExtra = 0; // pictures beyond one per colour
};

struct SamplePromotion {
    int id = 0;
    QString name;
    QString slug;
    QString badge;
    QString color;
    bool flash = false;
    QDateTime startsAt;
    QDateTime endsAt;
    int hue = 0;
    int percent = 0;
};

struct SamplePost {
    int id = 0;
    QString title;
    QString slug;
    QString excerpt;
    int categoryIndex = 0;
    QDateTime publishedAt;
    int readingMinutes = 0;
    int hue = 0;
    QStringList tags;
};

struct SampleOrder {
    QString number;
    QString mobile;
};

class SampleCatalog : public QObject {
    Q_OBJECT
public:
    // The one catalogue of a server, created on first use (a child of the server).
    static SampleCatalog &of(SandboxServer &server);

    explicit SampleCatalog(SandboxServer *server);

    // --- data ---
    QList<SampleCategory> categories;   // index = id - 1
    QList<SampleBrand> brands;          // index = id - 1
    QList<SampleSeller> sellers;        // index = id - 1
    QList<SampleAttribute> attributes;  // index = id - 1
    QList<SampleProduct> products;      // index = id - 1
    QList<SamplePromotion> promotions;  // index = id - 1
    QList<SamplePost> posts;            // index = id - 1
    QStringList blogCategories;         // names; slugs are blogCategorySlugs
    QStringList blogCategorySlugs;
    QList<SampleOrder> orders;

    const SampleCategory *category(int id) const;
    const SampleCategory *categoryBySlug(const QString &slug) const;
    const SampleBrand *brand(int id) const;
    const SampleBrand *brandBySlug(const QString &slug) const;
    const SampleSeller *seller(int id) const;
    const SampleSeller *sellerBySlug(const QString &slug) const;
    const SampleProduct *product(int id) const;
    const SampleProduct *productBySlug(const QString &slug) const;
    const SamplePromotion *promotion(int id) const;
    const SamplePromotion *promotionBySlug(const QString &slug) const;
    const SampleAttributeValue *attributeValue(int valueId) const;
    const SamplePost *postBySlug(const QString &slug) const;
    QList<int> subtree(int categoryId) const; // the category and its descendants
    int productCount(int categoryId) const;

    // --- derived values ---
    // The offer the product page shows first for a variant (the cheapest in stock,
    // else the cheapest), or null.
    const SampleOffer *bestOffer(const SampleProduct &p, int variantId) const;
    const SampleVariant *defaultVariant(const SampleProduct &p) const;
    qint64 cardPrice(const SampleProduct &p) const;
    bool inStock(const SampleProduct &p) const;
    bool discounted(const SampleProduct &p) const;
    double ratingAverage(const SampleProduct &p) const;
    int sellersCount(const SampleProduct &p) const;

    // --- JSON, with image addresses on this server ---
    SandboxJson image(const QString &kind, const QString &key, const QString &alt = QString()) const;
    SandboxJson cardJson(const SampleProduct &p, const QString &userKey = QString()) const;
    SandboxJson productJson(const SampleProduct &p, int variantId, int listingVariantId, const QString &userKey) const;
    SandboxJson offerJson(const SampleProduct &p, const SampleOffer &o, bool exact) const;
    SandboxJson sellerRefJson(const SampleSeller &s) const;
    SandboxJson sellerCardJson(const SampleSeller &s) const;
    SandboxJson categoryJson(const SampleCategory &c, bool withChildren, bool withBreadcrumbs = false) const;
    SandboxJson categoryTreeJson() const;
    SandboxJson brandJson(const SampleBrand &b) const;
    SandboxJson promotionJson(const SamplePromotion &p) const;
    SandboxJson ratingJson(const SampleProduct &p) const;
    SandboxJson reviewJson(const SampleProduct &p, const SampleReview &r, const QString &userKey) const;
    SandboxJson questionJson(const SampleProduct &p, const SampleQuestion &q) const;
    SandboxJson postCardJson(const SamplePost &p) const;
    SandboxJson postDetailJson(const SamplePost &p) const;
    SandboxJson couponsJson() const;
    SandboxJson faqJson() const;
    SandboxJson homeSectionsJson(bool withSponsored) const;
    SandboxJson sponsoredSectionJson() const;

    // --- product queries of GET /products and /products/facets ---
    QList<const SampleProduct *> query(const QUrlQuery &query, bool sorted = true) const;
    SandboxJson facetsJson(const QList<const SampleProduct *> &scope, const QUrlQuery &query) const;

    // Texts compared as a shopper types them: Arabic letters as Persian, lower case,
    // digits as ASCII, no joiners.
    static QString normalise(const QString &text);

    // The key of the caller for per-user state: the signed-in user, else the device.
    QString userKeyOf(const SandboxRequest &request) const;
    bool signedIn(const SandboxRequest &request) const;

    // --- per-user state the routes change ---
    QHash<QString, QList<int>> recentlyViewed;     // user key -> product ids, newest first
    QHash<QString, QSet<int>> follows;             // user key -> seller ids
    QHash<QString, QHash<int, QString>> votes;     // user key -> review id -> "up"/"down"
    QHash<int, QPair<int, int>> voteDelta;         // review id -> helpful, unhelpful added
    QHash<int, int> followerDelta;                 // seller id -> followers added
    QHash<QString, QByteArray> imageCache;         // drawn pictures by address
    QDateTime now;                                 // when the catalogue was built

private:
    void build();
    void buildTaxonomy();
    void buildProducts();
    void buildContent();
    SandboxServer *m_server;
    QHash<QString, int> m_productSlugs;
};

// Answers shared by the catalogue and content routes.
// Versioned content: meta "content_version" from the server's content versions, and
// 304 without a body when If-None-Match names that version.
SandboxResponse sampleVersionedAnswer(SandboxServer &server, const SandboxRequest &request, const char *scope,
                                      const SandboxJson &data, SandboxJson meta = SandboxJson::object());
// One page of a list by the request's "page" and "per_page", with meta "pagination".
SandboxResponse samplePagedAnswer(const SandboxRequest &request, const SandboxJson &items, int defaultPerPage,
                                  SandboxJson meta = SandboxJson::object());
// A 422 answer for one field.
SandboxResponse sampleFieldError(const char *field, const QString &message);

// The pictures of the sample data, drawn with QPainter: kind, key and size name
// ("thumb", "sm", "md", "lg", "full") give a JPEG; empty for an unknown picture.
QByteArray renderSampleImage(const SampleCatalog &catalog, const QString &kind, const QString &key, const QString &size);
