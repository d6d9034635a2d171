#pragma once
// The shop's own settings as the account pages read them (ShopSettingsFull with its
// switches and vacation), a change request for locked identity or bank data
// (FinChangeRequest) and the vacation's wall-clock moment (ShopMoment). Every reader
// is tolerant: a missing or mistyped value takes its default, never a failure.
#include "core/api/api_image.h"
#include "core/api/json.h"
#include "core/utils/jalali_format.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One switch of the "notifications" or "display" lists.
struct FinToggle {
    QString key;
    QString label; // the key when the server sends none
    bool enabled = false;
    bool companyOnly = false;

    static FinToggle fromJson(const JsonValue &json);
    // Entries that are not objects are skipped; not a list gives none.
    static QList<FinToggle> listOf(const JsonValue &value);
    bool operator==(const FinToggle &) const = default;
};

struct FinVacation {
    bool enabled = false; // the switch as saved
    bool active = false;  // in force now
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;
    std::optional<QString> message;
    std::optional<QString> notice;
    int maxDays = 180;

    static FinVacation fromJson(const JsonValue &json);
};

struct FinChangeField {
    QString label; // "label", else "field"
    std::optional<QString> oldValue;
    std::optional<QString> newValue;

    static FinChangeField fromJson(const JsonValue &json);
};

struct FinChangeRequest {
    qint64 id = 0;
    QString status = QStringLiteral("pending");
    QString statusLabel;
    std::optional<QString> statusColor;
    QList<FinChangeField> fields;
    std::optional<QString> summary;
    std::optional<QString> note;
    std::optional<QString> reason; // why it was refused
    int documentsCount = 0;
    std::optional<QDateTime> reviewedAt;
    std::optional<QDateTime> createdAt;

    static FinChangeRequest fromJson(const JsonValue &json);
    // Only "pending" is open; every other status is shown by its label and tone.
    bool isOpen() const { return status == u"pending"; }
};

struct ShopSettingsFull {
    QList<FinToggle> notifications;
    FinVacation vacation;
    JsonValue identity = JsonValue::object();
    std::optional<ApiImage> logo;
    std::optional<ApiImage> banner;
    JsonValue contact = JsonValue::object();
    JsonValue legal = JsonValue::object();
    QList<FinToggle> display;
    JsonValue bank = JsonValue::object();
    std::optional<qint64> preparationDays;
    std::optional<qint64> defaultPreparationDays;
    QStringList lockedFields;
    bool canEditBank = false;
    std::optional<FinChangeRequest> changeRequest;
    std::optional<QString> panelUrl;

    // The "data" object of the settings answers; anything else reads as empty.
    static ShopSettingsFull fromJson(const JsonValue &json);

    QString shopName() const;
    QString slug() const;
    std::optional<QString> description() const;
    std::optional<QString> shopUrl() const;
    std::optional<QString> phone() const;
    std::optional<QString> address() const;
    std::optional<QString> postalCode() const;
    // "province_id", else the "id" of the "province" object.
    std::optional<qint64> provinceId() const;
    std::optional<qint64> cityId() const;
    std::optional<QString> provinceName() const;
    std::optional<QString> cityName() const;
    QString legalType() const; // "individual" when absent
    std::optional<QString> legalTypeLabel() const;
    bool kycVerified() const;
    // A text of the legal object ("national_code", "company_name", ...).
    std::optional<QString> legalText(const char *key) const;
    std::optional<QString> accountHolder() const;
    std::optional<QString> ibanMasked() const;
    std::optional<QString> cardMasked() const;
    bool ibanVerified() const;
    std::optional<QDateTime> ibanVerifiedAt() const;
    bool bankEditable() const;
    bool isLocked(const QString &field) const { return lockedFields.contains(field); }
};

// A wall-clock moment at Tehran time: a Jalali day, an hour and a minute.
struct ShopMoment {
    JalaliDate date;
    int hour = 8;
    int minute = 0;

    // The instant's Jalali day and time in Tehran; none for none or an invalid one.
    static std::optional<ShopMoment> fromDate(const std::optional<QDateTime> &instant);
    // "۱۴۰۳/۰۱/۰۵ ۰۸:۰۰".
    QString label() const;
    // "2024-03-24 08:00": the Gregorian day, Tehran wall time, no offset.
    QString apiValue() const;
    bool operator==(const ShopMoment &) const = default;
};
