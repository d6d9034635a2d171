#pragma once
// The rules of the content pages that do not depend on a screen: the brand index
// (filter and letter groups), a promotion card's schedule, what a shop's header and
// about tab say, and how a post's comment thread is counted and laid out.
#include "features/customer/catalog/content_models.h"
#include "features/customer/catalog/product_models.h"
#include "features/customer/catalog/taxonomy_models.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct BrandGroup {
    QString letter;
    QList<Brand> brands; // in list order
};

struct BrandIndex {
    // The brands whose name (normalised, lower case) or Latin name (lower case)
    // holds the normalised, trimmed, lower-cased query; all of them for an empty one.
    static QList<Brand> filter(const QList<Brand> &brands, const QString &query);
    // One group per index letter: "#" last, the others by their UTF-16 code units.
    static QList<BrandGroup> group(const QList<Brand> &brands);
};

struct PromotionSchedule {
    bool upcoming = false;
    bool ended = false;
    bool liveCountdown = false;
    QString line; // empty when there is none

    static PromotionSchedule of(const Promotion &promotion, const QDateTime &now);
};

struct ShopRules {
    // The server's count with this page's own follows added, never below 0.
    static int followers(int serverCount, int adjustment);
    // The amber notice of a shop on vacation; empty without one.
    static QString vacationText(const std::optional<SellerVacation> &vacation);
    // "since" as a long Jalali date when it reads as a date, else as given with
    // Persian digits; empty for none.
    static QString sinceText(const std::optional<QString> &since);
    // The label of a legal detail's key.
    static QString legalLabel(const QString &key);
};

// One comment of a thread as the post screen lays it out.
struct CommentRow {
    PostComment comment;
    int depth = 0;
    int indent = 0; // logical pixels from the thread's start edge
};

struct CommentRules {
    // Every comment at every depth.
    static int count(const QList<PostComment> &comments);
    // Comments and their replies in reading order; each level stands 20 pixels times
    // its depth (counted at most 3) further in than the level that holds it.
    static QList<CommentRow> rows(const QList<PostComment> &comments);
    // The message that refuses a comment; empty when it may be sent.
    static QString check(const QString &text);
};
