#pragma once
// The figures the server computes for the shop: the dashboard, its latest sales and
// thirty-day series, the wallet with its release schedule, the subscription plan and
// the performance scorecard. Read tolerantly: a missing or mistyped member gives the
// field's default, numbers may arrive as texts, money arrives in rials.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// One scheduled release of pending money.
struct BalanceBucket {
    QString label;
    Rial amount;
    std::optional<QDateTime> releaseAt;

    static BalanceBucket fromJson(const JsonValue &json);
};

// The shop's wallet. Available is the total balance: negative when the shop owes.
struct SellerBalance {
    Rial available;
    Rial pending;
    Rial withdrawable;
    Rial openPayouts;
    bool inDebt = false;
    std::optional<QDateTime> nextReleaseAt;
    Rial minPayout;
    std::optional<qint64> holdingDays;
    std::optional<QDateTime> debtSince;
    QList<BalanceBucket> buckets;
    std::optional<QString> releaseNote;

    static SellerBalance fromJson(const JsonValue &json);
    // The amount owed: the negative part of available, else 0.
    Rial debt() const { return available.amount < 0 ? Rial(-available.amount) : Rial(); }
};

// The shop's subscription; no product limit means no limit.
struct SellerPlan {
    std::optional<QString> name;
    std::optional<QDateTime> expiresAt;
    std::optional<qint64> productLimit;
    qint64 productsUsed = 0;

    static SellerPlan fromJson(const JsonValue &json);
    // Whole days from now to the expiry, truncated toward zero (36 hours give 1, an
    // expiry 10 hours ago gives 0); none without an expiry.
    std::optional<qint64> daysLeft(const QDateTime &nowUtc) const;
};

// The shop's performance over a period. Rates are per cent as sent (12.5 is 12.5 %).
struct Scorecard {
    int days = 30;
    qint64 orders = 0;
    double cancelRate = 0;
    double lateRate = 0;
    double returnRate = 0;
    double disputeRate = 0;
    double rating = 0;
    std::optional<double> ticketResponseHours;
    std::optional<double> questionResponseHours;
    // Metric key and message, in the server's order; a repeated key keeps its first
    // place and takes the last message.
    QList<QPair<QString, QString>> warnings;

    static Scorecard fromJson(const JsonValue &json);
    bool warns(const QString &metric) const;
};

// One day of the sales series.
struct SalesPoint {
    QDateTime date;
    Rial sales;
    qint64 orders = 0;

    // A point without a readable date is dated `now`.
    static SalesPoint fromJson(const JsonValue &json, const QDateTime &now);
    // The points of the chart's answer: its "points" (else "data") when it is an
    // object, else the answer itself; object elements only, in order.
    static QList<SalesPoint> listFromJson(const JsonValue &data, const QDateTime &now);
};

// One of the shop's latest sales.
struct LatestItem {
    QString title;
    std::optional<QString> subtitle;
    std::optional<ApiImage> image;
    std::optional<Rial> amount;
    qint64 quantity = 1;
    std::optional<QString> orderNumber;
    std::optional<QDateTime> createdAt;

    static LatestItem fromJson(const JsonValue &json);
};

// The dashboard: the counters come from "stats" when it is an object, else from the
// data itself; balance, scorecard, plan and notices always from the data itself.
struct SellerDashboard {
    Rial todaySales;
    qint64 todayOrders = 0;
    Rial sales30d;
    qint64 orders30d = 0;
    qint64 awaitingAcceptance = 0;
    qint64 awaitingShipment = 0;
    qint64 lateOrders = 0;
    qint64 productsCount = 0;
    std::optional<qint64> productLimit;
    qint64 lowStock = 0;
    qint64 outOfStock = 0;
    qint64 unansweredQuestions = 0;
    qint64 openReturns = 0;
    qint64 openTickets = 0;
    qint64 openDisputes = 0;
    double rating = 0;
    qint64 ratingCount = 0;
    std::optional<SellerBalance> balance;
    std::optional<Scorecard> scorecard;
    std::optional<SellerPlan> plan;
    QStringList notices;

    static SellerDashboard fromJson(const JsonValue &json);
};
