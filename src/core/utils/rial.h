#pragma once
#include <QDebug>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// An amount of money: a whole number of Iranian rials, as the server sends it.
// Users always see toman (rials / 10, truncated toward zero). Negative amounts are
// allowed (refunds, debits, balances). A Rial never equals a plain number.
struct Rial {
    Q_GADGET
    QML_VALUE_TYPE(rial)
    Q_PROPERTY(qint64 amount MEMBER amount CONSTANT)
public:
    qint64 amount = 0;

    constexpr Rial() = default;
    constexpr explicit Rial(qint64 rials) : amount(rials) {}

    // Tolerant readers: numbers, texts with Persian digits and separators; anything
    // unreadable is 0.
    static qint64 parseInt(const nlohmann::ordered_json &value);
    static qint64 parseInt(const QVariant &value);
    static qint64 parseInt(const QString &text);
    static Rial fromJson(const nlohmann::ordered_json &value) { return Rial(parseInt(value)); }
    // A Rial held in the variant, or parseInt of whatever else it holds (QML hands
    // amounts over either way).
    static Rial fromVariant(const QVariant &value);
    nlohmann::ordered_json toJson() const { return amount; }

    constexpr qint64 toman() const { return amount / 10; }

    // "۱۲٬۵۰۰ تومان"
    QString formatToman(bool withUnit = true) const;
    // "۱۲٫۳ هزار تومان", "۲ میلیون تومان", ...
    QString formatCompact(bool withUnit = true) const;
    // Diagnostic form "Rial(123)"; never shown to users.
    QString toString() const;

    constexpr Rial operator+(Rial other) const { return Rial(amount + other.amount); }
    constexpr Rial operator-(Rial other) const { return Rial(amount - other.amount); }
    constexpr Rial operator*(qint64 count) const { return Rial(amount * count); }
    constexpr bool operator==(const Rial &other) const = default;
};
Q_DECLARE_METATYPE(Rial)

QDebug operator<<(QDebug debug, const Rial &rial);

// The amount at the key; 0 when the key is missing or the value unreadable.
Rial rialOf(const nlohmann::ordered_json &map, std::string_view key);
// None when the key is missing or null; else the amount at the key.
std::optional<Rial> rialOrNull(const nlohmann::ordered_json &map, std::string_view key);
// "٪۱۳": the number rounded to an integer, halves away from zero.
QString formatPercent(double value);
