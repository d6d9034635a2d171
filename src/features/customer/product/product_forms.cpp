/*
 * Checks and tidies what a shopper types into the review, question and alert forms, then passes it
 * to the catalogue repository and gives QML a promise for the outcome. The ProductForms functions
 * work on their arguments alone, while ProductFormsQml adds the scope, from which it gets the
 * session and the repository. The post methods do not run the checks again, so QML has to ask the
 * matching problem method first. Without a scope they return undefined instead of a promise.
 */
#include "features/customer/product/product_forms.h"

#include "core/async/qml_promise.h"
#include "core/auth/auth_controller.h"
#include "core/auth/session_watch.h"
#include "core/scope/scope.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"
#include "features/customer/catalog/catalog_repository.h"
#include "features/customer/product/product_texts.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
// The arguments are taken by value because the coroutine can be suspended at the request, when
// references to the caller's locals would no longer be valid.
QCoro::Task<QVariant> sendAlert(CatalogRepository *repository, qint64 productId, std::optional<QString> email,
                                std::optional<QString> mobile, std::optional<qint64> targetToman, QString type,
                                std::optional<qint64> variantId)
{
    const std::optional<QString> message = co_await repository->postAlert(
        productId, std::move(email), std::move(mobile), targetToman, std::move(type), variantId);
    // A missing message and an empty one are treated alike: both give our own text, so the promise
    // does not resolve with a blank notice.
    co_return QVariant(message && !message->isEmpty() ? *message : ProductTexts::alertDone());
}

// Turns the empty string that alertContact uses for "not this kind" into an absent value.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

// Reports one problem at a time, the rating first. The body is measured after trimming: "  ok  "
// counts as 2 characters and is refused, while 5 are enough.
QVariantMap ProductForms::reviewProblem(int rating, const QString &body)
{
    if (rating <= 0)
        return {{QStringLiteral("toast"), ProductTexts::needRating()}};
    if (body.trimmed().size() < 5)
        return {{QStringLiteral("bodyError"), ProductTexts::shortReview()}};
    return {};
}

QString ProductForms::questionProblem(const QString &text)
{
    return text.trimmed().size() < 5 ? ProductTexts::shortQuestion() : QString();
}

// Both checks see the same normalised, trimmed value. Text that is neither a mobile number nor an
// e-mail address gives two empty strings, which postStockAlert sends as absent.
QVariantMap ProductForms::alertContact(const QString &contact)
{
    const QString value = Persian::normalise(contact).trimmed();
    return {{QStringLiteral("mobile"), Persian::isMobile(value) ? Persian::normaliseMobile(value) : QString()},
            {QStringLiteral("email"), Persian::isEmail(value) ? value : QString()}};
}

qint64 ProductForms::targetToman(const QString &text)
{
    const QString digits = Persian::digitsOnly(text);
    // At most 15 digits are accepted, which keeps the number far below the qint64 limit of about
    // 9.2e18, so the conversion cannot overflow. "1,250,000" gives 1250000; 16 digits give 0, the
    // same as no digits.
    if (digits.isEmpty() || digits.size() > 15)
        return 0;
    return digits.toLongLong();
}

// The given list is not changed; the result is a copy, and an entry already in the list is added
// again.
QStringList ProductForms::withEntry(const QStringList &list, const QString &entry)
{
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return list;
    return list + QStringList{text};
}

ProductFormsQml::ProductFormsQml(Scope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

ProductFormsQml *ProductFormsQml::create(QQmlEngine *engine, QJSEngine *)
{
    auto *forms = new ProductFormsQml(Scope::of(engine));
    // The object has no parent, so the engine is told to own and delete it. The scope is only
    // borrowed.
    QJSEngine::setObjectOwnership(forms, QJSEngine::JavaScriptOwnership);
    return forms;
}

// Without a scope the shopper counts as a guest.
bool ProductFormsQml::signedIn() const
{
    return m_scope && isSignedIn(*m_scope);
}

QString ProductFormsQml::contactProblem(const QString &contact) const
{
    return Validators::identifier(contact).value_or(QString());
}

// A typed zero gets the same message as no price, since targetToman returns 0 for both.
QString ProductFormsQml::targetProblem(const QString &text) const
{
    return ProductForms::targetToman(text) > 0 ? QString() : ProductTexts::alertTargetMissing();
}

QString ProductFormsQml::accountLine() const
{
    const std::optional<User> user = m_scope ? currentUserProvider(*m_scope) : std::nullopt;
    return ProductTexts::alertTo(user ? user->mobile.value_or(QString()) : QString(),
                                 user ? user->email.value_or(QString()) : QString());
}

QString ProductFormsQml::fieldError(const QVariantMap &error, const QString &field) const
{
    // A field can hold a list of messages or a single text. A missing "fields" map or an unknown
    // field yields an invalid value, which ends as an empty string.
    const QVariant messages = error.value(QStringLiteral("fields")).toMap().value(field);
    const QStringList list = messages.toStringList();
    return list.isEmpty() ? messages.toString() : list.first();
}

QJSValue ProductFormsQml::postReview(qint64 productId, const QVariantMap &review)
{
    if (!m_scope)
        return QJSValue();
    const QVariant recommended = review.value(QStringLiteral("recommended"));
    // Keeps three answers apart: yes, no and not answered. toBool() alone would turn a null into
    // "no".
    const std::optional<bool> recommends =
        recommended.isValid() && !recommended.isNull() ? std::optional<bool>(recommended.toBool()) : std::nullopt;
    // The cons go before the pros. Both are string lists, so the compiler would not notice a swap.
    return QmlPromise::start(this, catalogRepositoryProvider(*m_scope)->postReview(
                                       productId, review.value(QStringLiteral("body")).toString().trimmed(),
                                       review.value(QStringLiteral("cons")).toStringList(),
                                       review.value(QStringLiteral("pros")).toStringList(),
                                       review.value(QStringLiteral("rating")).toInt(), recommends,
                                       review.value(QStringLiteral("title")).toString().trimmed()));
}

QJSValue ProductFormsQml::postQuestion(qint64 productId, const QString &text)
{
    if (!m_scope)
        return QJSValue();
    return QmlPromise::start(this, catalogRepositoryProvider(*m_scope)->postQuestion(productId, text.trimmed()));
}

QJSValue ProductFormsQml::postStockAlert(qint64 productId, qint64 variantId, const QString &contact,
                                        const QString &type, const QString &targetPrice)
{
    if (!m_scope)
        return QJSValue();
    std::optional<QString> mobile;
    std::optional<QString> email;
    // The typed contact is used for guests only; for a signed-in buyer both fields stay absent.
    if (!signedIn()) {
        const QVariantMap sent = ProductForms::alertContact(contact);
        mobile = nonEmpty(sent.value(QStringLiteral("mobile")).toString());
        email = nonEmpty(sent.value(QStringLiteral("email")).toString());
    }
    // Any type other than "price_drop" is sent as "back_in_stock", and its target price is
    // ignored.
    const bool priceDrop = type == u"price_drop";
    const qint64 target = priceDrop ? ProductForms::targetToman(targetPrice) : 0;
    std::optional<qint64> targetToman = target > 0 ? std::optional<qint64>(target) : std::nullopt;
    QString alertType = priceDrop ? type : QStringLiteral("back_in_stock");
    std::optional<qint64> variant = variantId > 0 ? std::optional<qint64>(variantId) : std::nullopt;
    return QmlPromise::start(this, sendAlert(catalogRepositoryProvider(*m_scope), productId, email, mobile, targetToman,
                                             std::move(alertType), variant));
}
