#pragma once
// The pay link that every request starting an online payment answers with, and the
// server's status of one payment.
#include "core/api/json.h"
#include "core/utils/rial.h"

#include <QMetaType>
#include <QString>
#include <optional>

struct PayLink {
    QString uuid;
    QString payUrl;

    // "payment_uuid" (else "uuid") and "pay_url"; none unless both are present and
    // not empty, or when the value is not an object.
    static std::optional<PayLink> fromJson(const JsonValue &value);
    bool operator==(const PayLink &) const = default;
};

struct PaymentStatus {
    QString status = QStringLiteral("pending");
    Rial amount;
    std::optional<QString> orderNumber;
    bool walletTopup = false;
    bool installment = false;
    std::optional<QString> refId;
    std::optional<QString> message;

    static PaymentStatus fromJson(const JsonValue &object);
    bool isSuccess() const { return status == u"success"; }
    bool isFailed() const { return status == u"failed"; }
    // "success" or "failed"; every other text, "pending" included, is not final.
    bool isFinal() const { return isSuccess() || isFailed(); }
    bool operator==(const PaymentStatus &) const = default;
};

Q_DECLARE_METATYPE(PayLink)
Q_DECLARE_METATYPE(PaymentStatus)
