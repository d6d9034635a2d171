#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What going back from a page does, set by the page on its own root item:
//
//     BackRule.allowed: !placing          // false: going back is refused, the page stays
//     BackRule.leadsTo: "/c/orders"       // going back goes to this location instead
//     BackRule.unsaved: form.changed      // the customer is asked before the page is left
//
// The router reads the rule of the page on top whenever anything goes back: Esc,
// Alt+Left, the mouse's back button, a page's back button and a page closing itself
// (Router.pop). A page without a rule is simply left. An unsaved page that also leads
// elsewhere asks first and then goes there.
class BackRule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("BackRule is an attached property")
    QML_ATTACHED(BackRule)
    Q_PROPERTY(bool allowed READ allowed WRITE setAllowed NOTIFY changed)
    Q_PROPERTY(QString leadsTo READ leadsTo WRITE setLeadsTo NOTIFY changed)
    Q_PROPERTY(bool unsaved READ unsaved WRITE setUnsaved NOTIFY changed)
public:
    explicit BackRule(QObject *parent);
    static BackRule *qmlAttachedProperties(QObject *object);
    // The rule a page has set, or null when it set none.
    static BackRule *of(QObject *page);

    bool allowed() const { return m_allowed; }
    void setAllowed(bool allowed);
    QString leadsTo() const { return m_leadsTo; }
    void setLeadsTo(const QString &location);
    bool unsaved() const { return m_unsaved; }
    void setUnsaved(bool unsaved);

signals:
    void changed();
    // Going back was refused (`allowed` false): the page may tell the customer why.
    void refused();

private:
    bool m_allowed = true;
    QString m_leadsTo;
    bool m_unsaved = false;
};
