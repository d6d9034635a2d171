#pragma once
// The payout models: what may be withdrawn now (FinPayoutPreview) and one payout
// request with its progress (FinPayout). Money is read by finMoney (rials, or toman
// under the key with "_toman" behind it); fields missing from the answer take their
// defaults, never a failure.
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct FinPayoutPreview {
    Rial withdrawable;
    Rial available;
    Rial pending;
    Rial openPayouts;
    Rial minPayout;
    std::optional<QString> ibanMasked;
    std::optional<QString> accountHolder;
    bool ibanVerified = false;
    bool inDebt = false;
    Rial debt;
    std::optional<QDateTime> nextReleaseAt;
    bool canRequest = false;
    bool permission = false;
    std::optional<QString> blockedReason;

    static FinPayoutPreview fromJson(const JsonValue &json);
};

struct FinPayout {
    qint64 id = 0;
    QString receiptNumber;
    Rial amount;
    QString status = QStringLiteral("requested");
    QString statusLabel;
    std::optional<QString> statusColor;
    std::optional<QString> trackingCode;
    std::optional<QString> note;
    bool isAuto = false;
    std::optional<QDateTime> createdAt;
    std::optional<QString> createdAtJalali;
    std::optional<QDateTime> approvedAt;
    std::optional<QDateTime> exportedAt;
    std::optional<QDateTime> paidAt;
    bool canCancel = false;
    bool canReceipt = false;

    static FinPayout fromJson(const JsonValue &json);
    // The position of the status among requested, approved, exported and paid; −1 for
    // any other status.
    int stepIndex() const;
    bool isRejected() const { return status == u"rejected"; }
    bool operator==(const FinPayout &) const = default;
};
