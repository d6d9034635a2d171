#pragma once
// The product page's three forms: writing a review, asking a question and asking to
// be told when a product is back in stock. The checks run here before anything is
// sent; the requests go through the catalogue repository. Sheets stay open with
// everything typed when the server refuses: the promise rejects with the failure.
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;
class Scope;

struct ReviewDraft {
    int rating = 0;
    QString title;
    QString body;
    QStringList pros;
    QStringList cons;
    std::optional<bool> recommended;
};

struct ProductForms {
    // Why a review cannot be sent yet: {toast} for a missing rating, {bodyError} for
    // a short body; empty when it can.
    static QVariantMap reviewProblem(int rating, const QString &body);
    // The short-question message, or empty.
    static QString questionProblem(const QString &text);
    // A guest's contact as the alert sends it: {mobile, email}, each empty unless the
    // contact is one.
    static QVariantMap alertContact(const QString &contact);
    // A typed target price in toman (Persian or Latin digits, separators allowed);
    // 0 when nothing usable was typed.
    static qint64 targetToman(const QString &text);
    // A list entry trimmed; empty entries are not added.
    static QStringList withEntry(const QStringList &list, const QString &entry);
};

class ProductFormsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductForms)
    QML_SINGLETON
public:
    explicit ProductFormsQml(Scope *scope, QObject *parent = nullptr);
    static ProductFormsQml *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE bool signedIn() const;
    Q_INVOKABLE QVariantMap reviewProblem(int rating, const QString &body) const { return ProductForms::reviewProblem(rating, body); }
    Q_INVOKABLE QString questionProblem(const QString &text) const { return ProductForms::questionProblem(text); }
    Q_INVOKABLE QStringList withEntry(const QStringList &list, const QString &entry) const { return ProductForms::withEntry(list, entry); }
    // The contact field's check (a guest's mobile number or e-mail address).
    Q_INVOKABLE QString contactProblem(const QString &contact) const;
    // Where a signed-in buyer's notice goes: "اعلان به … ارسال می‌شود.".
    Q_INVOKABLE QString accountLine() const;
    // The first server message for a field of a failure map, or empty.
    Q_INVOKABLE QString fieldError(const QVariantMap &error, const QString &field) const;

    // review: {rating, title, body, pros, cons, recommended (true, false or null)}.
    Q_INVOKABLE QJSValue postReview(qint64 productId, const QVariantMap &review);
    Q_INVOKABLE QJSValue postQuestion(qint64 productId, const QString &text);
    // The target price field's check (price-drop alerts only).
    Q_INVOKABLE QString targetProblem(const QString &text) const;
    // Resolves with the message to show (the server's, else our own). variantId 0: none.
    // type: "back_in_stock" or "price_drop" (which sends the target price in toman).
    Q_INVOKABLE QJSValue postStockAlert(qint64 productId, qint64 variantId, const QString &contact,
                                        const QString &type, const QString &targetPrice);

private:
    Scope *m_scope;
};
