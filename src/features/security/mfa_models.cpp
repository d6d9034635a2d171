/*
 * Turns the JSON answers of the two-step calls into plain value types and reads the QR markup a
 * set-up may carry. Each fromJson picks its fields by key through the Json helpers, and
 * MfaStatus::fromAnswer first checks for a nested status and then goes the same way. MfaAppSetup
 * keeps qrSvg in the form it arrived in; decodeSvgDataUri makes markup of it later, when a picture
 * is wanted. Nothing here keeps state between calls.
 */
#include "features/security/mfa_models.h"

#include <QByteArray>
#include <cctype>

MfaStatus MfaStatus::fromJson(const JsonValue &json)
{
    MfaStatus s;
    s.appEnabled = Json::boolean(Json::at(json, "app_enabled"));
    s.smsEnabled = Json::boolean(Json::at(json, "sms_enabled"));
    s.smsAvailable = Json::boolean(Json::at(json, "sms_available"));
    s.recoveryCodesLeft = int(Json::integer(Json::at(json, "recovery_codes_left")));
    s.mobileMasked = Json::stringOrNull(Json::at(json, "mobile_masked"));
    s.mfaEnabled = Json::boolean(Json::at(json, "mfa_enabled"));
    return s;
}

std::optional<MfaStatus> MfaStatus::fromAnswer(const JsonValue &data)
{
    const JsonValue &status = Json::at(data, "status");
    if (!status.is_object())
        return std::nullopt;
    return fromJson(status);
}

MfaAppSetup MfaAppSetup::fromJson(const JsonValue &json)
{
    MfaAppSetup s;
    s.secret = Json::string(Json::at(json, "secret"));
    s.otpauthUrl = Json::stringOrNull(Json::at(json, "otpauth_url"));
    s.qrSvg = Json::stringOrNull(Json::at(json, "qr_svg"));
    return s;
}

QString MfaAppSetup::groupedSecret() const
{
    QString out;
    // Room for the key and its blanks: 8 characters reserve 10 and fill 9 ("ABCD EFGH"), since no
    // blank follows the last group.
    out.reserve(secret.size() + secret.size() / 4);
    for (qsizetype i = 0; i < secret.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            out += QLatin1Char(' ');
        out += secret.at(i);
    }
    return out;
}

FinCodeSent FinCodeSent::fromJson(const JsonValue &json)
{
    FinCodeSent s;
    s.mobileMasked = Json::stringOrNull(Json::at(json, "mobile_masked"));
    s.resendAt = Json::date(Json::at(json, "resend_at"));
    // A length outside 4 to 8 counts as 5: a wild answer never asks for thousands of
    // boxes or none.
    const qint64 length = Json::integer(Json::at(json, "code_length"), 5);
    s.codeLength = length >= 4 && length <= 8 ? int(length) : 5;
    s.debugCode = Json::stringOrNull(Json::at(json, "debug_code"));
    return s;
}

QStringList mfaTextList(const JsonValue &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    for (const JsonValue &item : value)
        if (!item.is_null())
            out << Json::textOf(item);
    return out;
}

std::optional<QString> decodeSvgDataUri(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString text = value->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('<')))
        return text;
    if (!text.startsWith(QLatin1String("data:")))
        return std::nullopt;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QString header = text.mid(5, comma - 5);
    const QString payload = text.mid(comma + 1);
    if (header.contains(QLatin1String(";base64"))) {
        // toLatin1 turns a character outside Latin-1 into "?", which the strict decoder below
        // refuses.
        QByteArray bytes = payload.toLatin1();
        // The standard alphabet with its padding.
        bytes.replace('-', '+').replace('_', '/');
        bytes = bytes.trimmed();
        // A payload sent without its padding is filled up to a multiple of four: 6 characters get
        // two "=".
        while (bytes.size() % 4 != 0)
            bytes += '=';
        const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        const QString markup = QString::fromUtf8(*decoded);
        // fromUtf8 does not fail on bad bytes but puts U+FFFD in their place, so that character
        // marks a payload that is not UTF-8. A genuine U+FFFD is refused as well.
        if (markup.contains(QChar::ReplacementCharacter))
            return std::nullopt;
        return markup;
    }
    // A URI component: every "%XX" decoded, nothing else changed; a broken escape fails.
    const QByteArray raw = payload.toUtf8();
    // The bytes are gathered first and read as UTF-8 at the end, because one letter can span
    // several escapes: "%D8%A7" is two bytes of a single letter.
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != '%') {
            bytes += raw.at(i);
            continue;
        }
        // Both digits must lie inside the payload, so a "%4" at its end fails. The cast to uchar
        // matters because isxdigit is undefined for negative char values.
        if (i + 2 >= raw.size() || !std::isxdigit(uchar(raw.at(i + 1))) || !std::isxdigit(uchar(raw.at(i + 2))))
            return std::nullopt;
        bytes += char(QByteArray(raw.mid(i + 1, 2)).toInt(nullptr, 16));
        // Together with the loop's own step this passes the whole escape: "%3C" at 0 adds "<" and
        // reading goes on at 3.
        i += 2;
    }
    const QString markup = QString::fromUtf8(bytes);
    if (markup.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return markup;
}
