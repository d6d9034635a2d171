#pragma once
// A promotion ("festival") of the shop as the marketing API sends it, its badge colour
// reader, and the body that creates or changes one.
#include "core/api/json.h"
#include "features/seller/marketing/marketing_types.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// "#e11d48", "E11D48" or " #e11d48 " -> 0xFFE11D48; none unless exactly six hex digits
// remain once the text is trimmed and its first '#' removed.
std::optional<quint32> parseHexColor(const std::optional<QString> &text);

struct SellerPromotion {
    qint64 id = 0;
    QString name;
    std::optional<QString> badge;
    std::optional<QString> color;
    std::optional<QString> description;
    qint64 priority = 0;
    QString type = QStringLiteral("percent"); // "percent", "amount" ("fixed" read so) or "free_shipping"
    QString typeLabel;
    std::optional<qint64> value;      // percent; or an amount in rials when valueToman is absent
    std::optional<qint64> valueToman;
    std::optional<qint64> maxDiscountToman;
    QString scope = QStringLiteral("all");
    QList<MarketingProductRef> products;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    std::optional<qint64> secondsLeft;
    bool isFlashSale = false;
    bool stackableWithCoupons = true;
    bool isActive = true;
    bool live = false;
    QString status;
    QString statusLabel;
    std::optional<QString> statusColor;
    qint64 itemsCount = 0;
    QString summary;
    bool canEdit = true;
    bool canDelete = true;
    bool canManageItems = true;
    // Where a running promotion's countdown ends, fixed when it is read: its end, else
    // the server-corrected now plus the seconds left; none when it is not counting down.
    std::optional<QDateTime> countdownDeadline;

    // `serverNow` is the server-corrected time of the reading (ServerClock::now).
    static SellerPromotion fromJson(const JsonValue &json, const QDateTime &serverNow = QDateTime());
    std::optional<quint32> colorValue() const { return parseHexColor(color); }
    // A running promotion with time left shows a countdown.
    bool counting() const { return live && secondsLeft.value_or(0) > 0; }
    // The amount of an amount promotion in toman: value_toman, else value (rials) / 10.
    std::optional<qint64> amountToman() const;
};

Q_DECLARE_METATYPE(SellerPromotion)

struct PromotionInput {
    QString name;
    std::optional<QString> badge;
    std::optional<QString> color;
    std::optional<QString> description;
    qint64 priority = 0;
    // "percent" or "amount" ("fixed" sent as "amount"); "free_shipping" keeps the stored
    // type: the body then leaves out "type", "value", "value_toman" and
    // "max_discount_toman", which the server keeps as they are.
    QString type = QStringLiteral("percent");
    std::optional<qint64> value;
    std::optional<qint64> valueToman;
    std::optional<qint64> maxDiscountToman;
    QString scope = QStringLiteral("all");
    QList<qint64> productIds;
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    bool isFlashSale = false;
    bool stackableWithCoupons = true;
    bool isActive = true;

    // A text trimmed, none when nothing is left.
    static std::optional<QString> blank(const std::optional<QString> &text);
    JsonValue toJson() const;
};
