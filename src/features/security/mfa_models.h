#pragma once
// What the two-step sign-in answers carry: the account's status, an authenticator
// set-up, the answer of every call that sends a code by SMS, and the reader of the
// QR markup a set-up may carry as a data URI.
#include "core/api/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The two-step status of the signed-in account.
struct MfaStatus {
    bool appEnabled = false;
    bool smsEnabled = false;
    bool smsAvailable = false; // a confirmed mobile number, without which SMS cannot be used
    int recoveryCodesLeft = 0;
    std::optional<QString> mobileMasked; // none also for an empty text
    bool mfaEnabled = false;

    static MfaStatus fromJson(const JsonValue &json);
    // The status under the answer's "status" when that is an object; none otherwise.
    static std::optional<MfaStatus> fromAnswer(const JsonValue &data);
    bool operator==(const MfaStatus &) const = default;
};

// A new authenticator set-up: the key, the provisioning link and its QR markup.
struct MfaAppSetup {
    QString secret;
    std::optional<QString> otpauthUrl;
    std::optional<QString> qrSvg; // markup, or a data URI of markup

    static MfaAppSetup fromJson(const JsonValue &json);
    // The key in groups of four for reading: a blank before every character whose
    // position (from 0) is a positive multiple of 4; the characters unchanged.
    QString groupedSecret() const;
};

// The answer of a call that sent a one-time code by SMS.
struct FinCodeSent {
    std::optional<QString> mobileMasked;
    std::optional<QDateTime> resendAt; // server time
    int codeLength = 5;                // 4 to 8; any other answer counts as 5
    std::optional<QString> debugCode;  // a test server's code

    static FinCodeSent fromJson(const JsonValue &json);
};

// The answer of confirming the authenticator: the recovery codes, and the status when
// the answer carried one.
struct MfaConfirmResult {
    QStringList recoveryCodes;
    std::optional<MfaStatus> status;
};

// Every non-null entry of a list as text; empty when it is not a list.
QStringList mfaTextList(const JsonValue &value);

// Vector markup from a set-up's "qr_svg": the trimmed text when it begins with "<";
// for a "data:" URI the payload after the first comma, base64-decoded when the header
// holds ";base64", else percent-decoded, as UTF-8; none for anything else, an empty
// value, a URI without a comma or a payload that does not decode.
std::optional<QString> decodeSvgDataUri(const std::optional<QString> &value);
