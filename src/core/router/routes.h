#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The builders of every in-app location with a variable part, and the route
// predicates of the redirect rules. Fixed locations ("/c/home", "/s/coupons/form")
// are written as plain texts where they are used.
//
// Three ways of building, visible in the result:
//  - joined: the argument is put in as it is (texts not encoded, integers in decimal);
//  - built as an address: query values are query-component encoded ("a b" -> "a+b",
//    "/" -> "%2F"), an empty value is written as its key alone;
//  - component-encoded: the argument is percent-encoded as one segment ("a/b" -> "a%2Fb").
// The route table decodes what pages receive, so a page sees the same text either way.
class Routes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    using QueryItems = QList<QPair<QString, QString>>;

    Q_INVOKABLE static QString pagePath(const QString &slug);
    // With a non-empty hero tag: "/c/product/<slug>?hero=<tag>".
    Q_INVOKABLE static QString productPath(const QString &slug, const QString &hero = QString());
    static QString productsPath(const QueryItems &query);
    Q_INVOKABLE static QString productsPath(const QVariantMap &query);
    Q_INVOKABLE static QString categoryPath(const QString &slug);
    Q_INVOKABLE static QString brandPath(const QString &slug);
    Q_INVOKABLE static QString sellerPath(const QString &slug);
    Q_INVOKABLE static QString sellerProductsPath(const QString &slug);
    Q_INVOKABLE static QString promotionPath(const QString &slug);
    // The "q" key is written even for an empty text ("/c/search?q").
    Q_INVOKABLE static QString searchPath(const QString &text);
    Q_INVOKABLE static QString postPath(const QString &slug);
    Q_INVOKABLE static QString helpPath(const QString &slug);
    Q_INVOKABLE static QString sellerHelpPath(const QString &slug);
    Q_INVOKABLE static QString orderPath(const QString &number);
    Q_INVOKABLE static QString orderSuccessPath(const QString &number);
    Q_INVOKABLE static QString paymentPath(const QString &uuid);
    Q_INVOKABLE static QString ticketPath(const QString &number);
    Q_INVOKABLE static QString disputePath(const QString &number);
    Q_INVOKABLE static QString returnRequestPath(const QString &order);
    Q_INVOKABLE static QString addressEditPath(qint64 id);
    // "/login" for an empty target or "/login" itself; else "/login?redirect=<target>".
    Q_INVOKABLE static QString loginPath(const QString &target);
    Q_INVOKABLE static QString sellerOrdersPath();
    Q_INVOKABLE static QString sellerOrderPath(const QString &number);
    Q_INVOKABLE static QString sellerTicketPath(const QString &number);
    Q_INVOKABLE static QString sellerDisputePath(const QString &number);
    Q_INVOKABLE static QString sellerReturnPath(qint64 id);

    // Predicates over a whole location text; only its path counts, never the query.
    // The path is the decoded one the route matcher uses (empty segments dropped).
    Q_INVOKABLE static bool requiresAuth(const QString &location);
    Q_INVOKABLE static bool isSellerArea(const QString &location);
    Q_INVOKABLE static bool isSellerOnboarding(const QString &location);
};

// The locations of the seller's products, operations, marketing and finance pages.
class SellerP4Paths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString productEditOf(qint64 id);
    Q_INVOKABLE static QString offerOf(qint64 masterId);
    Q_INVOKABLE static QString movementsOf(qint64 id);
    Q_INVOKABLE static QString promotionItemsOf(qint64 id);
    Q_INVOKABLE static QString webhookDetailOf(qint64 id);
    // The report of an import: "/s/import/42".
    Q_INVOKABLE static QString importDetailPath(qint64 id);
};
