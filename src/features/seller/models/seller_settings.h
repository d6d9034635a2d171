#pragma once
#include "core/api/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

// The shop's notification switches and its vacation, as the server keeps them.
struct SellerSettings {
    // The switches by key, in the server's order.
    QList<QPair<QString, bool>> notify;
    // Labels the server sent, by key; may be empty. Never sent back.
    QMap<QString, QString> labels;
    bool vacationEnabled = false;
    std::optional<QDateTime> vacationFrom;  // first day of the vacation
    std::optional<QDateTime> vacationUntil; // last day of the vacation
    std::optional<QString> vacationMessage; // shown to customers; none when empty

    // Reads the answer's data object (anything else counts as an empty object):
    // "notify" (else "notifications") with plain or {"enabled"|"value", "label"}
    // entries, "notify_labels" overriding labels, and the vacation from the
    // "vacation" object or the top level.
    static SellerSettings fromJson(const JsonValue &json);
    // {"notify": {...}, "vacation": {"enabled", "from", "until", "message"}}; dates in
    // UTC ISO-8601 or null, the message or null. Labels are not sent.
    JsonValue toJson() const;

    // The switch of a key (off when the key is not in the map).
    bool isOn(const QString &key) const;
    // A copy with one switch set; a key not in the map is added at its end.
    SellerSettings withSwitch(const QString &key, bool on) const;
    // A copy with the vacation part of `other` (enabled, dates, message).
    SellerSettings withVacationOf(const SellerSettings &other) const;

    // The switches the page shows: the map in its order, or the default keys (all
    // off) when it is empty.
    QList<QPair<QString, bool>> shownSwitches() const;
    // The server's label of a key, else the default label, else the key itself.
    QString labelOf(const QString &key) const;

    // The nine default keys in order, and the default label of a key (empty for
    // others).
    static QStringList defaultKeys();
    static QString defaultLabel(const QString &key);

    bool operator==(const SellerSettings &) const = default;
};

// The vacation period the seller picks: days of Tehran's calendar.
struct VacationPeriod {
    // The warning for a period whose end lies before its start (compared by Tehran
    // day); empty when the period is acceptable: equal days, a single date or none.
    static QString error(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until);
    // The days that can be picked: from yesterday to a year ahead of `now`.
    static QDateTime firstSelectable(const QDateTime &now);
    static QDateTime lastSelectable(const QDateTime &now);
    // The compact line under the vacation switch: "از <date> تا <date>" for the
    // dates set, or "تا اطلاع بعدی" when none is set.
    static QString summary(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until);
};
