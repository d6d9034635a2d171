#pragma once
// The one-off requests of the support screens for QML, each a promise: a new ticket,
// a return request, its escalation, a dispute about a parcel and a seller's rating,
// with the reasons and rules of the forms that send them.
//
//   SupportForms.createTicket(subject, "general", "normal", message, "", null, paths)
//       .then(() => Router.pop(true), error => form.showErrors(error))
#include "core/config/app_config.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

// The rules of the support forms, without a server.
namespace SupportRules {
// The configuration's reasons, else the built-in ones; [{value, label}].
QVariantList returnReasons(const AppConfig &config);
QVariantList cancelReasons(const AppConfig &config);
QVariantList disputeReasons();
// The server's field errors of a return request under the form's names ("quantity" ->
// "qty", "order_item_id" -> "item", "photos" -> "attachments").
QVariantMap returnFieldErrors(const QVariantMap &fields);
// The form's own checks of a return request before anything is sent: field -> [message].
QVariantMap checkReturn(const QString &reason, const QString &description);
// The length a text has after trimming, in characters as the user sees them.
int trimmedLength(const QString &text);
} // namespace SupportRules

class SupportForms : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SupportForms(Scope *scope, QObject *parent = nullptr);
    static SupportForms *create(QQmlEngine *engine, QJSEngine *);

    // A null or non-numeric seller sends no "seller_id"; an empty order no "order".
    Q_INVOKABLE QJSValue createTicket(const QString &subject, const QString &department, const QString &priority,
                                      const QString &message, const QString &order, const QVariant &sellerId,
                                      const QStringList &paths);
    // On success the order is loaded again the next time it is shown.
    Q_INVOKABLE QJSValue createReturn(const QString &order, qint64 itemId, int quantity, const QString &reason,
                                      const QString &description, const QStringList &photos);
    Q_INVOKABLE QJSValue escalate(const QString &number, const QString &note);
    // Resolves with the new dispute's number.
    Q_INVOKABLE QJSValue openDispute(const QString &order, const QString &parcel, const QString &reason,
                                     const QString &description, const QStringList &paths);
    Q_INVOKABLE QJSValue reviewSeller(const QString &order, qint64 sellerId, int rating, const QString &comment);

    // Puts a number or code on the system clipboard as it was sent.
    Q_INVOKABLE void copyText(const QString &text) const;

    Q_INVOKABLE QVariantList returnReasons() const;
    Q_INVOKABLE QVariantList cancelReasons() const;
    Q_INVOKABLE QVariantList disputeReasons() const { return SupportRules::disputeReasons(); }
    Q_INVOKABLE int returnDays() const;
    Q_INVOKABLE QVariantMap returnFieldErrors(const QVariantMap &fields) const { return SupportRules::returnFieldErrors(fields); }
    Q_INVOKABLE QVariantMap checkReturn(const QString &reason, const QString &description) const
    {
        return SupportRules::checkReturn(reason, description);
    }
    Q_INVOKABLE int trimmedLength(const QString &text) const { return SupportRules::trimmedLength(text); }
    // The form message of a text shorter than `minimum` after trimming; empty when it is long enough.
    Q_INVOKABLE QString minLength(const QString &text, int minimum, const QString &label) const;

private:
    AppConfig config() const;
    QPointer<Scope> m_scope;
};
