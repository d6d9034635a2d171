#pragma once
#include "core/scope/scope_element.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

struct AuthState;

// The entries of the "more" hub: an entry is shown when it needs no ability or the
// session's shop membership grants the ability (no membership grants none).
struct SellerMenuEntry {
    QString label;
    QString icon;
    QString route;
    QString ability;            // empty: anyone may use it
    bool notifications = false; // wears the unread count
};

struct SellerMenuGroup {
    QString title;
    QList<SellerMenuEntry> entries;
};

struct SellerMoreMenu {
    QList<SellerMenuEntry> everyday;
    // Every group in its order, also one whose entries are all left out.
    QList<SellerMenuGroup> groups;

    // The entries this session may use; `built` tells whether a route's screen
    // exists (entries of screens not built yet are left out).
    static SellerMoreMenu forSession(const AuthState &session, const std::function<bool(const QString &)> &built);
    // Every entry in its place, before any rule.
    static SellerMoreMenu all();
};

// What the hub shows of the session: the shop card and the allowed entries, again
// at every change of the session.
class SellerMoreHub : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasShop READ hasShop NOTIFY changed)
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    Q_PROPERTY(QString memberLine READ memberLine NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(bool approved READ approved NOTIFY changed)
    // [{label, icon, route, notifications}]
    Q_PROPERTY(QVariantList everyday READ everyday NOTIFY changed)
    // [{title, entries: [...]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The about page exists (its tile is hidden until it does).
    Q_PROPERTY(bool aboutShown READ aboutShown NOTIFY changed)
public:
    using ScopeElement::ScopeElement;
    bool hasShop() const { return m_hasShop; }
    QString shopName() const { return m_shopName; }
    QString memberLine() const { return m_memberLine; }
    QString statusLabel() const { return m_statusLabel; }
    bool approved() const { return m_approved; }
    QVariantList everyday() const { return m_everyday; }
    QVariantList groups() const { return m_groups; }
    bool aboutShown() const { return m_aboutShown; }

    // Leaves for the customer workspace ("/c/home"), the mode kept as customer.
    Q_INVOKABLE void backToCustomer();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();

    bool m_hasShop = false;
    QString m_shopName;
    QString m_memberLine;
    QString m_statusLabel;
    bool m_approved = false;
    QVariantList m_everyday;
    QVariantList m_groups;
    bool m_aboutShown = false;
};
