#pragma once
// What the shop's onboarding reads from the server and sends to it: the state of the
// shop request with its set-up checklist, the seller terms, the identity documents
// with their types, the bank account's remarks and the registration request. Every
// reader is tolerant: a missing or mistyped field takes its default, never a failure.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/auth/auth_state.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One step of the shop's set-up checklist, worded by the server.
struct ChecklistItem {
    QString label;
    bool done = false;
    std::optional<QString> hint;

    static ChecklistItem fromJson(const JsonValue &object);
    bool operator==(const ChecklistItem &) const = default;
};

// The server's detailed view of the shop request or shop account.
struct SellerStatusInfo {
    SellerStatus status = SellerStatus::unknown;
    QString statusLabel;
    QString shopName;
    std::optional<QString> rejectionReason;
    bool termsRequired = false;
    bool kycVerified = false;
    bool inDebt = false;
    bool onVacation = false;
    QList<ChecklistItem> checklist;
    std::optional<QDateTime> approvedAt;
    std::optional<QString> message;

    // The status is read from the data object before its "shop" object, the shop
    // name from the "shop" object before the data object.
    static SellerStatusInfo fromJson(const JsonValue &object);
    bool operator==(const SellerStatusInfo &) const = default;
};

// The current version of the seller terms.
struct SellerTerms {
    QString version;
    QString title;
    QString html;
    bool required = false;
    std::optional<QDateTime> acceptedAt;

    static QString defaultTitle();
    static SellerTerms fromJson(const JsonValue &object);
    bool operator==(const SellerTerms &) const = default;
};

// A kind of identity document.
struct KycDocumentType {
    QString key;
    QString label;

    // The seven types offered when the server names none.
    static const QList<KycDocumentType> &builtIn();
    // The built-in label of a key; the key itself when it is not built in.
    static QString labelOf(const QString &key);
    // The types of a list of objects ("type" or "key", "label") or of an object
    // (key -> label, in its order); empty for anything else.
    static QList<KycDocumentType> listFromJson(const JsonValue &value);
    bool operator==(const KycDocumentType &) const = default;
};

// One uploaded identity document.
struct KycDocument {
    qint64 id = 0;
    QString type;
    QString typeLabel;
    QString status;
    QString statusLabel;
    QString statusColor;
    std::optional<QString> note;
    std::optional<ApiImage> image;
    std::optional<QString> url;
    std::optional<QDateTime> createdAt;
    bool canDelete = true;

    static KycDocument fromJson(const JsonValue &object);
    bool isRejected() const { return status == QLatin1String("rejected"); }
};

// The documents, the types that may be sent and the bank account's remarks.
struct KycState {
    QList<KycDocument> documents;
    QList<KycDocumentType> types;
    bool uploading = false;
    QStringList ibanProblems;

    // No documents, the built-in types, not uploading, no remarks.
    static KycState empty();
    // The labels of the types still to send: not "other", and without a document of
    // that type that is not rejected.
    QStringList missingTypeLabels() const;
};

// The shop request as the registration form sends it.
struct SellerRegisterInput {
    QString shopName;
    QString type = QStringLiteral("individual");
    qint64 provinceId = 0;
    qint64 cityId = 0;
    QString phone;
    QString nationalCode;
    QString address;
    QString description;

    // The optional texts only when not empty; "accept_terms" always true, last.
    JsonValue toJson() const;
};

// The checks and clean-ups of the onboarding forms.
namespace OnboardingRules {
// The shop name's message, empty when it passes (at least two characters once trimmed).
QString shopNameError(const QString &text);
// The national code or company identifier's message: empty, 10 or 11 characters pass.
QString nationalCodeError(const QString &text);
// The IBAN as it is sent: digits made ASCII, white space and "-" removed, upper case,
// "IR" put in front when missing (an empty field stays empty).
QString normaliseIban(const QString &text);
} // namespace OnboardingRules
