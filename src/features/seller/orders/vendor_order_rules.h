#pragma once
// The rules the order screens apply, kept out of QML so that they are tested on
// their own: the ship and reject sheets' checks, the deadline chip's text and tone,
// and the order as the tiles and the order page read it (plain maps with the texts
// put together: numbers in Persian digits, Jalali dates, amounts in toman).
#include "features/seller/models/vendor_order.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>

namespace VendorOrderRules {
// The ship sheet's submit check. The tracking code is trimmed and its digits made
// Latin; a carrier that needs a code refuses an empty one (codeError); a link must
// start with "http://" or "https://" as written (warning). On success: ok, with
// trackingCode, trackingUrl and note (all trimmed).
QVariantMap checkShipment(bool trackingRequired, const QString &trackingCode, const QString &trackingUrl,
                          const QString &note);
// The reject sheet's check: "other" needs a note (warning); ok with reason and the trimmed note.
QVariantMap checkRejection(const QString &reason, const QString &note);
// The carrier the ship sheet starts with: the order's own when offered, else the first.
QString initialCarrier(const QList<ShipCarrier> &offered, const std::optional<QString> &current);

// "مهلت گذشته" when nothing is left; under a day "hh:mm:ss"; else "d روز و h ساعت",
// all in Persian digits.
QString deadlineText(std::chrono::milliseconds remaining);
// Red under an hour (and after the deadline), amber otherwise.
bool deadlineUrgent(std::chrono::milliseconds remaining);

// A tile of the orders list: {number, title, late, statusLabel, statusColor, meta,
// itemsLine, codText, share, deadline, deadlineLabel, hasDeadline}.
QVariantMap row(const VendorOrder &order);
// The order page: the tile's fields and the cards' (see the .cpp), the allowed
// actions and the carriers of the ship sheet.
QVariantMap detail(const VendorOrder &order);
// The items of a tile: names, " ×n" from two pieces on, joined by "، ".
QString itemsLine(const QList<VendorOrderItem> &items);
// The number of a "tel:" address: digits made Latin, blanks and dashes dropped.
QString dialNumber(const QString &mobile);
} // namespace VendorOrderRules

// QML's access to the rules: VendorOrderForms.checkShipment(...), and so on.
class VendorOrderForms : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap checkShipment(bool trackingRequired, const QString &trackingCode,
                                          const QString &trackingUrl, const QString &note) const
    {
        return VendorOrderRules::checkShipment(trackingRequired, trackingCode, trackingUrl, note);
    }
    Q_INVOKABLE QVariantMap checkRejection(const QString &reason, const QString &note) const
    {
        return VendorOrderRules::checkRejection(reason, note);
    }
    Q_INVOKABLE QString deadlineText(double remainingMs) const
    {
        return VendorOrderRules::deadlineText(std::chrono::milliseconds(qint64(remainingMs)));
    }
    Q_INVOKABLE bool deadlineUrgent(double remainingMs) const
    {
        return VendorOrderRules::deadlineUrgent(std::chrono::milliseconds(qint64(remainingMs)));
    }
    // Digits of a typed or scanned code made Latin.
    Q_INVOKABLE QString latinCode(const QString &text) const;
};
