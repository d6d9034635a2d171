/*
 * Turns the support forms' input into requests to the support and orders repositories and gives
 * QML a promise for each. A request method first checks the scope, takes the repository from its
 * provider, trims the free text and starts one of the coroutines at the top; the coroutine awaits
 * the repository and returns the value the promise resolves with. SupportRules holds the part that
 * needs no server: reason lists, renamed field errors and length checks. Once the scope is gone,
 * requests return an undefined value and the configuration falls back to a default AppConfig.
 */
#include "features/customer/account/support/support_forms.h"

#include "core/async/qml_promise.h"
#include "core/config/app_config_controller.h"
#include "core/scope/scope.h"
#include "core/utils/validators.h"
#include "features/customer/account/data/orders_repository.h"
#include "features/customer/account/data/support_repository.h"
#include "features/customer/account/support/support_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

namespace {
// Configured and built-in reasons both pass through here, so a chooser meets the same two keys
// whichever list it gets.
QVariantMap option(const QString &value, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// A configured list replaces the built-in one whole, they are not merged: one configured reason
// gives a list of one, even where six are built in.
QVariantList reasonsOr(const QList<LabeledKey> &configured, const QList<std::pair<const char *, QString>> &builtIn)
{
    QVariantList out;
    if (!configured.isEmpty()) {
        for (const LabeledKey &k : configured)
            out.append(option(k.key, k.label));
        return out;
    }
    for (const auto &[key, label] : builtIn)
        out.append(option(QString::fromLatin1(key), label));
    return out;
}

// Parameters are taken by value because the coroutine outlives the call that starts it: references
// to the caller's arguments would dangle after the first suspension. The other coroutines here
// follow the same rule.
QCoro::Task<QVariant> sendTicket(QPointer<SupportRepository> repository, QString subject, QString department,
                                 QString priority, QString message, std::optional<QString> order,
                                 std::optional<qint64> seller, QStringList paths)
{
    // An exception from the await skips the co_return, so true is reached only when the repository
    // call has finished normally.
    co_await repository->createTicket(subject, department, priority, message, order, seller, paths);
    co_return QVariant(true);
}

// The scope comes along as a QPointer because it may be destroyed while the request is on its way;
// it is tested after the await, not before.
QCoro::Task<QVariant> sendReturn(QPointer<Scope> scope, QPointer<SupportRepository> repository, QString order,
                                 qint64 itemId, int quantity, QString reason, QString description, QStringList photos)
{
    // Awaited before the invalidation, so a refused return leaves the order's cached detail as it
    // was.
    const ReturnRequest created = co_await repository->createReturn(order, itemId, quantity, reason, description, photos);
    // The order shows the item's new state when it is shown again.
    if (scope)
        scope->invalidateFamily(QStringLiteral("orderDetail"), order);
    // The number is returned even when the scope has gone, since the return itself was created by
    // then.
    co_return QVariant(created.number);
}

QCoro::Task<QVariant> sendEscalation(QPointer<SupportRepository> repository, QString number, QString note)
{
    co_await repository->escalate(number, note);
    co_return QVariant(true);
}

QCoro::Task<QVariant> sendDispute(QPointer<SupportRepository> repository, QString order, QString parcel, QString reason,
                                  QString description, QStringList paths)
{
    const Dispute opened = co_await repository->openDispute(order, parcel, reason, description, paths);
    co_return QVariant(opened.number);
}

// The order of arguments differs from SupportForms::reviewSeller: the comment comes first and the
// seller last. Comment and order are both strings, so swapping them would still compile.
QCoro::Task<QVariant> sendRating(QPointer<OrdersRepository> repository, QString comment, QString order, int rating,
                                 qint64 sellerId)
{
    co_await repository->reviewSeller(comment, order, rating, sellerId);
    co_return QVariant(true);
}
} // namespace

namespace SupportRules {
QVariantList returnReasons(const AppConfig &config)
{
    return reasonsOr(config.returnReasons, {{"defective", QStringLiteral("کالا معیوب است")},
                                            {"damaged", QStringLiteral("کالا آسیب‌دیده رسید")},
                                            {"wrong_item", QStringLiteral("کالای اشتباه ارسال شده")},
                                            {"not_as_described", QStringLiteral("با توضیحات مطابقت ندارد")},
                                            {"changed_mind", QStringLiteral("منصرف شدم")},
                                            {"other", QStringLiteral("سایر")}});
}

// "wrong_item" is labelled here as the customer's own wrong choice, while in returnReasons it
// means a wrong delivery. The key alone does not decide the label, so the lists stay apart.
QVariantList cancelReasons(const AppConfig &config)
{
    return reasonsOr(config.cancelReasons, {{"changed_mind", QStringLiteral("منصرف شدم")},
                                            {"found_cheaper", QStringLiteral("قیمت بهتری پیدا کردم")},
                                            {"wrong_item", QStringLiteral("کالای اشتباه انتخاب کردم")},
                                            {"late_delivery", QStringLiteral("زمان تحویل طولانی است")},
                                            {"other", QStringLiteral("سایر")}});
}

// Passes an empty configured list, so reasonsOr always falls through to the built-in reasons.
QVariantList disputeReasons()
{
    return reasonsOr({}, {{"not_received", QStringLiteral("کالا را دریافت نکرده‌ام")},
                          {"damaged", QStringLiteral("کالا آسیب‌دیده رسید")},
                          {"wrong_item", QStringLiteral("کالای اشتباه ارسال شده")},
                          {"not_as_described", QStringLiteral("کالا با توضیحات مطابقت ندارد")},
                          {"other", QStringLiteral("سایر")}});
}

// Names without an entry in the table pass unchanged: {"quantity": a, "reason": b} becomes {"qty":
// a, "reason": b}.
QVariantMap returnFieldErrors(const QVariantMap &fields)
{
    static const QHash<QString, QString> renamed = {{QStringLiteral("quantity"), QStringLiteral("qty")},
                                                   {QStringLiteral("order_item_id"), QStringLiteral("item")},
                                                   {QStringLiteral("photos"), QStringLiteral("attachments")}};
    QVariantMap out;
    // The map is walked in key order and insert replaces, so if both "qty" and "quantity" came in,
    // the value of "quantity" would stay, as it sorts later.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out.insert(renamed.value(it.key(), it.key()), it.value());
    return out;
}

// Counts code points rather than UTF-16 units by skipping the second half of each surrogate pair:
// four letters and one emoji have size 6 but count as 5. A combining mark still counts on its own.
int trimmedLength(const QString &text)
{
    const QString trimmed = text.trimmed();
    int length = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i)
        if (!trimmed.at(i).isLowSurrogate())
            ++length;
    return length;
}

// An empty map means the form may be sent. Both fields are checked each time, so a missing reason
// and a bad description are reported together. Messages are wrapped in a list to match the field
// -> [message] shape.
QVariantMap checkReturn(const QString &reason, const QString &description)
{
    QVariantMap errors;
    if (reason.isEmpty())
        errors.insert(QStringLiteral("reason"), QStringList{SupportTexts::chooseReason()});
    const int length = trimmedLength(description);
    // Both limits are inclusive: 9 is too short, 10 and 1000 pass, 1001 is too long. A description
    // of spaces only has length 0 and is too short.
    if (length < 10)
        errors.insert(QStringLiteral("description"), QStringList{SupportTexts::descriptionTooShort()});
    else if (length > 1000)
        errors.insert(QStringLiteral("description"), QStringList{SupportTexts::descriptionTooLong()});
    return errors;
}
} // namespace SupportRules

SupportForms::SupportForms(Scope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

// The factory QML calls for the singleton, needed because the constructor wants a scope. The
// object gets no parent, as the QML engine owns what the factory returns.
SupportForms *SupportForms::create(QQmlEngine *engine, QJSEngine *)
{
    return new SupportForms(Scope::of(engine));
}

// Read anew at each call and not kept, so the reasons and the return days follow the configuration
// of the moment.
AppConfig SupportForms::config() const
{
    return m_scope ? appConfigValueProvider(*m_scope) : AppConfig();
}

QVariantList SupportForms::returnReasons() const { return SupportRules::returnReasons(config()); }
QVariantList SupportForms::cancelReasons() const { return SupportRules::cancelReasons(config()); }
// The validator's "no error" is an empty optional, which QML cannot receive; it becomes an empty
// string.
QString SupportForms::minLength(const QString &text, int minimum, const QString &label) const
{
    return Validators::minLength(text, minimum, label).value_or(QString());
}

void SupportForms::copyText(const QString &text) const
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

int SupportForms::returnDays() const { return int(config().returnDays); }

// Settles the optional parts before the coroutine starts: an empty order and an unusable seller
// become empty optionals instead of "" or 0.
QJSValue SupportForms::createTicket(const QString &subject, const QString &department, const QString &priority,
                                    const QString &message, const QString &order, const QVariant &sellerId,
                                    const QStringList &paths)
{
    if (!m_scope)
        return QJSValue();
    std::optional<QString> linked;
    if (!order.isEmpty())
        linked = order;
    std::optional<qint64> seller;
    bool numeric = false;
    // The flag tells a real 0 from a failed conversion, which also yields 0: "42" gives seller 42,
    // "abc" gives none.
    const qint64 id = sellerId.toLongLong(&numeric);
    if (sellerId.isValid() && !sellerId.isNull() && numeric)
        seller = id;
    QPointer<SupportRepository> repository(supportRepositoryProvider(*m_scope));
    return QmlPromise::start(this, sendTicket(repository, subject.trimmed(), department, priority, message.trimmed(),
                                              std::move(linked), seller, paths));
}

// Does not run checkReturn itself; the form has to call it first. The description is trimmed here
// just as the check trims it, so the length checked is the length sent.
QJSValue SupportForms::createReturn(const QString &order, qint64 itemId, int quantity, const QString &reason,
                                    const QString &description, const QStringList &photos)
{
    if (!m_scope)
        return QJSValue();
    QPointer<SupportRepository> repository(supportRepositoryProvider(*m_scope));
    return QmlPromise::start(this, sendReturn(m_scope, repository, order, itemId, quantity, reason, description.trimmed(), photos));
}

QJSValue SupportForms::escalate(const QString &number, const QString &note)
{
    if (!m_scope)
        return QJSValue();
    QPointer<SupportRepository> repository(supportRepositoryProvider(*m_scope));
    return QmlPromise::start(this, sendEscalation(repository, number, note.trimmed()));
}

QJSValue SupportForms::openDispute(const QString &order, const QString &parcel, const QString &reason,
                                   const QString &description, const QStringList &paths)
{
    if (!m_scope)
        return QJSValue();
    QPointer<SupportRepository> repository(supportRepositoryProvider(*m_scope));
    return QmlPromise::start(this, sendDispute(repository, order, parcel, reason, description.trimmed(), paths));
}

QJSValue SupportForms::reviewSeller(const QString &order, qint64 sellerId, int rating, const QString &comment)
{
    if (!m_scope)
        return QJSValue();
    QPointer<OrdersRepository> repository(ordersRepositoryProvider(*m_scope));
    return QmlPromise::start(this, sendRating(repository, comment.trimmed(), order, rating, sellerId));
}
