#include "core/api/api_exception.h"

#include "core/api/http_failure.h"

QString ApiErrorTexts::network()
{
    return QStringLiteral("اتصال به اینترنت برقرار نیست. لطفاً اتصال خود را بررسی کنید.");
}
QString ApiErrorTexts::timeout()
{
    return QStringLiteral("پاسخ سرور طولانی شد. لطفاً دوباره تلاش کنید.");
}
QString ApiErrorTexts::cancelled()
{
    return QStringLiteral("درخواست لغو شد.");
}
QString ApiErrorTexts::signInAgain()
{
    return QStringLiteral("برای ادامه لازم است دوباره وارد حساب خود شوید.");
}
QString ApiErrorTexts::invalidData()
{
    return QStringLiteral("اطلاعات وارد شده معتبر نیست.");
}
QString ApiErrorTexts::notFound()
{
    return QStringLiteral("موردی یافت نشد.");
}
QString ApiErrorTexts::rateLimited()
{
    return QStringLiteral("تعداد درخواست‌ها بیش از حد مجاز است. کمی بعد دوباره تلاش کنید.");
}
QString ApiErrorTexts::updateRequired()
{
    return QStringLiteral("برای ادامه باید نسخه جدید اپلیکیشن را نصب کنید.");
}
QString ApiErrorTexts::forbidden()
{
    return QStringLiteral("دسترسی به این بخش مجاز نیست.");
}
QString ApiErrorTexts::serverError()
{
    return QStringLiteral("خطایی در سرور رخ داد. لطفاً بعداً تلاش کنید.");
}
QString ApiErrorTexts::unknown()
{
    return QStringLiteral("خطای ناشناخته‌ای رخ داد. لطفاً دوباره تلاش کنید.");
}
QString ApiErrorTexts::unreadableAnswer()
{
    return QStringLiteral("پاسخ سرور قابل خواندن نیست.");
}

ApiException::ApiException(QString code, QString message, std::optional<int> statusCode)
    : code(std::move(code)), message(std::move(message)), statusCode(statusCode)
{
}

ApiException ApiException::ofCode(const QString &code, std::optional<int> statusCode)
{
    return ApiException(code, fallbackMessage(code, statusCode), statusCode);
}

QString ApiException::codeForStatus(std::optional<int> statusCode)
{
    if (!statusCode)
        return QStringLiteral("unknown");
    switch (*statusCode) {
    case 401: return QStringLiteral("unauthenticated");
    case 403: return QStringLiteral("forbidden");
    case 404: return QStringLiteral("not_found");
    case 409: return QStringLiteral("conflict");
    case 422: return QStringLiteral("validation_failed");
    case 426: return QStringLiteral("app_update_required");
    case 428: return QStringLiteral("captcha_required");
    case 429: return QStringLiteral("rate_limited");
    default: break;
    }
    return *statusCode >= 500 ? QStringLiteral("server_error") : QStringLiteral("unknown");
}

QString ApiException::fallbackMessage(const QString &code, std::optional<int> statusCode)
{
    if (code == u"network")
        return ApiErrorTexts::network();
    if (code == u"timeout")
        return ApiErrorTexts::timeout();
    if (code == u"cancelled")
        return ApiErrorTexts::cancelled();
    if (code == u"unauthenticated" || code == u"invalid_token" || code == u"token_expired")
        return ApiErrorTexts::signInAgain();
    if (code == u"validation_failed")
        return ApiErrorTexts::invalidData();
    if (code == u"not_found")
        return ApiErrorTexts::notFound();
    if (code == u"rate_limited")
        return ApiErrorTexts::rateLimited();
    if (code == u"app_update_required")
        return ApiErrorTexts::updateRequired();
    if (code == u"forbidden")
        return ApiErrorTexts::forbidden();
    if (code == u"server_error" || (statusCode && *statusCode >= 500))
        return ApiErrorTexts::serverError();
    return ApiErrorTexts::unknown();
}

ApiException ApiException::fromHttpFailure(const HttpFailure &failure)
{
    switch (failure.kind) {
    case HttpFailure::Kind::badResponse:
        return fromJson(failure.body, failure.status);
    case HttpFailure::Kind::other:
        if (failure.hasAnswer)
            return fromJson(failure.body, failure.status);
        return ofCode(QStringLiteral("network"));
    case HttpFailure::Kind::connectionError:
    case HttpFailure::Kind::badCertificate:
        return ofCode(QStringLiteral("network"));
    case HttpFailure::Kind::unreadable:
        return ApiException(QStringLiteral("parse"), ApiErrorTexts::unreadableAnswer(), failure.status);
    case HttpFailure::Kind::cancelled:
        return ofCode(QStringLiteral("cancelled"));
    case HttpFailure::Kind::connectionTimeout:
    case HttpFailure::Kind::sendTimeout:
    case HttpFailure::Kind::receiveTimeout:
        return ofCode(QStringLiteral("timeout"));
    }
    return ofCode(QStringLiteral("network"));
}

ApiException ApiException::fromJson(const JsonValue &body, std::optional<int> statusCode)
{
    const JsonValue *error = nullptr;
    QStringList notices;
    if (body.is_object()) {
        const JsonValue &member = Json::at(body, "error");
        if (member.is_object()) {
            error = &member;
            // Notices beside the error object come first.
            const JsonValue &outer = Json::at(body, "notices");
            const JsonValue &list = outer.is_null() ? Json::at(member, "notices") : outer;
            if (list.is_array())
                for (const auto &n : list)
                    if (!n.is_null())
                        notices.append(Json::textOf(n));
        } else if (!Json::at(body, "code").is_null() || !Json::at(body, "message").is_null()) {
            error = &body;
        }
    }
    if (!error) {
        const QString code = codeForStatus(statusCode);
        return ApiException(code, fallbackMessage(code, statusCode), statusCode);
    }

    ApiException e;
    e.statusCode = statusCode;
    const QString serverCode = Json::string(Json::at(*error, "code"));
    e.code = serverCode.isEmpty() ? codeForStatus(statusCode) : serverCode;
    e.message = Json::string(Json::at(*error, "message"));
    const JsonValue &fields = Json::at(*error, "fields");
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString name = QString::fromStdString(it.key());
            if (it->is_array())
                e.fields.insert(name, Json::stringList(*it));
            else if (!it->is_null())
                e.fields.insert(name, QStringList{Json::textOf(*it)});
        }
    }
    for (auto it = error->begin(); it != error->end(); ++it) {
        if (it.key() != "code" && it.key() != "message" && it.key() != "fields")
            e.extra[it.key()] = *it;
    }
    if (e.message.isEmpty())
        e.message = fallbackMessage(e.code, statusCode);
    e.notices = notices;
    return e;
}

ApiException ApiException::wrap(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e;
    } catch (const HttpFailure &f) {
        return fromHttpFailure(f);
    } catch (...) {
    }
    return ofCode(QStringLiteral("unknown"));
}

QString ApiException::displayMessage() const
{
    return message.trimmed().isEmpty() ? fallbackMessage(code, statusCode) : message;
}

std::optional<QString> ApiException::field(const QString &name) const
{
    const auto it = fields.constFind(name);
    if (it == fields.cend() || it->isEmpty())
        return std::nullopt;
    return it->first();
}

bool ApiException::isAuth() const
{
    return statusCode == 401 || code == u"unauthenticated" || code == u"invalid_token" || code == u"token_expired";
}

bool ApiException::isNotFound() const
{
    return code == u"not_found" || statusCode == 404;
}

bool ApiException::isValidation() const
{
    return code == u"validation_failed";
}

bool ApiException::isNetwork() const
{
    return code == u"network" || code == u"timeout";
}

bool ApiException::isUpdateRequired() const
{
    return code == u"app_update_required";
}

std::optional<QString> ApiException::captchaUrl() const
{
    const JsonValue &v = Json::at(extra, "captcha_url");
    return v.is_null() ? std::nullopt : std::optional<QString>(Json::textOf(v));
}

std::optional<QString> ApiException::captchaKey() const
{
    const JsonValue &v = Json::at(extra, "captcha_key");
    return v.is_null() ? std::nullopt : std::optional<QString>(Json::textOf(v));
}

QString ApiException::toString() const
{
    return QStringLiteral("ApiException(%1, %2): %3")
        .arg(code, statusCode ? QString::number(*statusCode) : QStringLiteral("null"), message);
}

const char *ApiException::what() const noexcept
{
    m_what = toString().toStdString();
    return m_what.c_str();
}
