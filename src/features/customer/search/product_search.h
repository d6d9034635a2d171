#pragma once
// The search screen's view of the kept search state: the query, the recent searches
// and which suggestion panel to show, with the suggestions as plain values for QML.
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ProductSearchController;
class QJSEngine;
class QQmlEngine;
class Scope;

class ProductSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString trimmedQuery READ trimmedQuery NOTIFY changed)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY changed)
    Q_PROPERTY(QStringList recent READ recent NOTIFY changed)
    // "skeleton", "error", "none", "empty" or "results".
    Q_PROPERTY(QString panel READ panel NOTIFY changed)
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString searchForText READ searchForText NOTIFY changed)
    Q_PROPERTY(QString allResultsText READ allResultsText NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
public:
    ProductSearch(ProductSearchController *controller, Scope *scope, QObject *parent = nullptr);
    static ProductSearch *create(QQmlEngine *engine, QJSEngine *);

    QString query() const;
    QString trimmedQuery() const;
    bool hasQuery() const;
    QStringList recent() const;
    QString panel() const;
    QVariant error() const;
    QString totalText() const;
    QString searchForText() const;
    QString allResultsText() const;
    QVariantList categories() const;
    QVariantList products() const;

    Q_INVOKABLE void queryChanged(const QString &text);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void removeRecent(const QString &text);
    Q_INVOKABLE void clearRecent();
    // Trims; a blank text does nothing (false). Otherwise records the search and puts
    // its results in place of the search screen, once the caller has returned.
    Q_INVOKABLE bool submit(const QString &text);

signals:
    void changed();

private:
    void rebuild();

    ProductSearchController *m_controller;
    Scope *m_scope;
    QVariantList m_categories;
    QVariantList m_products;
};

ProductSearch *productSearchViewProvider(Scope &scope);
