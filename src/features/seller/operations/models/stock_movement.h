#pragma once
// The movement history of one stock row: every change of its quantity, with its
// amount, the balance it left, its cause and who made it.
#include "core/api/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What caused a movement. For a vendor order the label is the order's number.
struct MovementReference {
    QString type = QStringLiteral("other");
    std::optional<qint64> id;
    std::optional<QString> label;

    static MovementReference fromJson(const JsonValue &json);
    // The Persian name of the type; "مرجع" for a type not known here.
    QString typeLabel() const;
    // Only a vendor order with a number leads anywhere (its order page).
    bool opensVendorOrder() const { return type == u"vendor_order" && label && !label->isEmpty(); }
    bool operator==(const MovementReference &) const = default;
};

struct StockMovement {
    QString typeLabel;                  // "type_label", else "type"; empty when neither
    qint64 quantity = 0;                // signed: in is positive, out negative
    qint64 balance = 0;                 // left after the movement
    std::optional<qint64> balanceBefore;
    std::optional<QString> note;
    std::optional<MovementReference> reference;
    std::optional<QString> userName;    // "name" of the "user" object
    QString by = QStringLiteral("system"); // the kind of actor when no user is named
    std::optional<QDateTime> createdAt;

    static StockMovement fromJson(const JsonValue &json);
    bool operator==(const StockMovement &) const = default;
};
