#include "features/seller/models/seller_onboarding.h"

#include "core/utils/persian.h"

namespace {
// The value under the key, or under the alternative when the first is null.
const JsonValue &firstNonNull(const JsonValue &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const JsonValue &value = Json::at(object, key);
        if (!value.is_null())
            return value;
    }
    static const JsonValue none;
    return none;
}
} // namespace

ChecklistItem ChecklistItem::fromJson(const JsonValue &object)
{
    ChecklistItem item;
    item.label = Json::string(firstNonNull(object, {"label", "title"}));
    item.done = Json::boolean(firstNonNull(object, {"done", "completed"}));
    item.hint = Json::stringOrNull(firstNonNull(object, {"hint", "description"}));
    return item;
}

SellerStatusInfo SellerStatusInfo::fromJson(const JsonValue &object)
{
    const JsonValue &shop = Json::at(object, "shop");
    const JsonValue &secondary = shop.is_object() ? shop : object;
    SellerStatusInfo info;
    const JsonValue &ownStatus = Json::at(object, "status");
    const std::optional<QString> status = Json::stringOrNull(ownStatus.is_null() ? Json::at(secondary, "status") : ownStatus);
    info.status = status ? sellerStatusFromText(*status) : SellerStatus::unknown;
    info.statusLabel = Json::string(Json::at(object, "status_label"));
    const JsonValue &shopName = Json::at(secondary, "shop_name");
    info.shopName = Json::string(shopName.is_null() ? Json::at(object, "shop_name") : shopName);
    info.rejectionReason = Json::stringOrNull(firstNonNull(object, {"rejection_reason", "reject_reason"}));
    info.termsRequired = Json::boolean(Json::at(object, "terms_required"));
    info.kycVerified = Json::boolean(Json::at(object, "kyc_verified"));
    info.inDebt = Json::boolean(Json::at(object, "in_debt"));
    info.onVacation = Json::boolean(Json::at(object, "on_vacation"));
    for (const JsonValue &item : Json::mapList(Json::at(object, "checklist")))
        info.checklist.append(ChecklistItem::fromJson(item));
    info.approvedAt = Json::date(Json::at(object, "approved_at"));
    info.message = Json::stringOrNull(Json::at(object, "message"));
    return info;
}

QString SellerTerms::defaultTitle()
{
    return QStringLiteral("قرارداد همکاری فروشندگان");
}

SellerTerms SellerTerms::fromJson(const JsonValue &object)
{
    SellerTerms terms;
    terms.version = Json::string(Json::at(object, "version"));
    terms.title = Json::string(Json::at(object, "title"), defaultTitle());
    terms.html = Json::string(firstNonNull(object, {"html", "body_html", "content"}));
    terms.required = Json::boolean(firstNonNull(object, {"required", "terms_required"}));
    terms.acceptedAt = Json::date(Json::at(object, "accepted_at"));
    return terms;
}

const QList<KycDocumentType> &KycDocumentType::builtIn()
{
    static const QList<KycDocumentType> types = {
        {QStringLiteral("national_card"), QStringLiteral("کارت ملی")},
        {QStringLiteral("birth_certificate"), QStringLiteral("شناسنامه")},
        {QStringLiteral("business_license"), QStringLiteral("جواز کسب / پروانهٔ فعالیت")},
        {QStringLiteral("company_registration"), QStringLiteral("آگهی تأسیس / ثبت شرکت")},
        {QStringLiteral("official_gazette"), QStringLiteral("روزنامهٔ رسمی (آخرین تغییرات)")},
        {QStringLiteral("iban_proof"), QStringLiteral("گواهی شبا / تصویر کارت بانکی")},
        {QStringLiteral("other"), QStringLiteral("سایر مدارک")},
    };
    return types;
}

QString KycDocumentType::labelOf(const QString &key)
{
    for (const KycDocumentType &type : builtIn())
        if (type.key == key)
            return type.label;
    return key;
}

QList<KycDocumentType> KycDocumentType::listFromJson(const JsonValue &value)
{
    QList<KycDocumentType> types;
    if (value.is_array()) {
        for (const JsonValue &item : Json::mapList(value)) {
            const QString key = Json::string(firstNonNull(item, {"type", "key"}));
            const JsonValue &label = Json::at(item, "label");
            types.append({key, label.is_null() ? labelOf(key) : Json::string(label)});
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            types.append({key, it.value().is_null() ? labelOf(key) : Json::string(it.value())});
        }
    }
    return types;
}

KycDocument KycDocument::fromJson(const JsonValue &object)
{
    KycDocument d;
    d.id = Json::integer(Json::at(object, "id"));
    d.type = Json::string(Json::at(object, "type"));
    d.typeLabel = Json::string(Json::at(object, "type_label"), KycDocumentType::labelOf(d.type));
    d.status = Json::string(Json::at(object, "status"), QStringLiteral("pending"));
    const bool approved = d.status == QLatin1String("approved");
    const bool rejected = d.isRejected();
    d.statusLabel = Json::string(Json::at(object, "status_label"),
                                 approved   ? QStringLiteral("تأیید شده")
                                 : rejected ? QStringLiteral("رد شده")
                                            : QStringLiteral("در انتظار بررسی"));
    d.statusColor = Json::stringOrNull(Json::at(object, "status_color"))
                        .value_or(approved   ? QStringLiteral("success")
                                  : rejected ? QStringLiteral("danger")
                                             : QStringLiteral("warning"));
    d.note = Json::stringOrNull(firstNonNull(object, {"note", "rejection_reason", "review_note"}));
    d.image = ApiImage::fromJson(Json::at(object, "image"));
    if (!d.image)
        d.image = ApiImage::fromJson(Json::at(object, "thumbnail"));
    const JsonValue &file = Json::at(object, "file");
    d.url = Json::stringOrNull(file.is_object() ? Json::at(file, "url") : Json::at(object, "url"));
    d.createdAt = Json::date(Json::at(object, "created_at"));
    const JsonValue &actions = Json::at(object, "actions");
    if (actions.is_object() && actions.contains("delete"))
        d.canDelete = Json::boolean(actions["delete"]);
    else
        d.canDelete = !approved;
    return d;
}

KycState KycState::empty()
{
    KycState s;
    s.types = KycDocumentType::builtIn();
    return s;
}

QStringList KycState::missingTypeLabels() const
{
    QStringList missing;
    for (const KycDocumentType &type : types) {
        if (type.key == QLatin1String("other"))
            continue;
        bool held = false;
        for (const KycDocument &d : documents)
            held = held || (d.type == type.key && !d.isRejected());
        if (!held)
            missing.append(type.label);
    }
    return missing;
}

JsonValue SellerRegisterInput::toJson() const
{
    JsonValue body = JsonValue::object();
    body["shop_name"] = shopName.toStdString();
    body["type"] = type.toStdString();
    body["province_id"] = provinceId;
    body["city_id"] = cityId;
    const auto put = [&body](const char *key, const QString &text) {
        if (!text.isEmpty())
            body[key] = text.toStdString();
    };
    put("phone", phone);
    put("national_code", nationalCode);
    put("address", address);
    put("description", description);
    body["accept_terms"] = true;
    return body;
}

namespace OnboardingRules {
QString shopNameError(const QString &text)
{
    return text.trimmed().size() < 2 ? QStringLiteral("نام فروشگاه را وارد کنید.") : QString();
}

QString nationalCodeError(const QString &text)
{
    const qsizetype length = text.trimmed().size();
    return length == 0 || length == 10 || length == 11 ? QString() : QStringLiteral("کد ملی / شناسه ملی معتبر نیست.");
}

QString normaliseIban(const QString &text)
{
    QString out;
    for (const QChar c : Persian::toLatinDigits(text)) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        out.append(c.toUpper());
    }
    if (!out.isEmpty() && !out.startsWith(QLatin1String("IR")))
        out.prepend(QLatin1String("IR"));
    return out;
}
} // namespace OnboardingRules
