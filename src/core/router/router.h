#pragma once
#include "core/router/redirect.h"
#include "core/router/route_table.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PageStackModel;
class QJSEngine;
class QQmlEngine;
class Scope;
class ScreenRegistry;
class ShellNavigation;

// The values the redirect reads (session, configuration, installed version,
// application mode), with a signal whenever the session or the configuration changes.
class RouterInputs : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual RedirectInput current() const = 0;
signals:
    void changed();
};

// Tells the router to run the redirect again on the location it shows.
class RouterRefresh : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notify() { emit refreshRequested(); }
signals:
    void refreshRequested();
};

// The application's one navigation state. Screens go to a location (the page stack
// becomes the pages of that location) or push one (one page is added, and the pusher
// may await the value the page is popped with). Every location passes the redirect
// rules first; one that matches no route shows the not-found page. Pages of the two
// tab shells live in per-branch stacks that stay while another branch is shown; all
// other pages are on the root stack, above the shell.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    Q_PROPERTY(PageStackModel *rootStack READ rootStack CONSTANT)
public:
    static constexpr int kRedirectLimit = 5;

    Router(RouteTable table, std::function<RedirectInput()> input, ScreenRegistry *screens = nullptr,
           QObject *parent = nullptr);
    ~Router() override;

    static Router *create(QQmlEngine *engine, QJSEngine *);

    // The location of the page on top (inside a shown shell: of its current branch).
    QString location() const;
    bool canPop() const;
    PageStackModel *rootStack() const { return m_rootModel; }

    Q_INVOKABLE void go(const QString &location);
    // Goes to a location whose page reads an extra object (a result handed on).
    Q_INVOKABLE void goWith(const QString &location, const QVariant &extra);
    // Pushes and resolves with the value the page is popped with (null when it is
    // removed any other way). The QML form answers through `.then(function(result) {...})`.
    QCoro::Task<QVariant> pushForResult(const QString &location, const QVariant &extra = QVariant());
    Q_INVOKABLE QCoro::QmlTask push(const QString &location, const QVariant &extra = QVariant());
    // Pops the top page of the innermost stack; false when there is nothing to pop.
    Q_INVOKABLE bool pop(const QVariant &result = QVariant());
    // Runs the redirect again on the location shown (the session or the configuration changed).
    Q_INVOKABLE void refresh();
    void listenTo(RouterRefresh *refresh);

    // Test and diagnostics view of the stacks: the locations of the root stack, a
    // shell entry written as "shell:<id>", and of a shell's branch stacks.
    QStringList rootLocations() const;
    QStringList branchLocations(const QString &shellId, int branch) const;
    int currentBranch(const QString &shellId) const;
    // The screen and arguments of the top page.
    RoutePage topPage() const;
    ShellNavigation *shellNavigation(const QString &shellId) const;

signals:
    // The location on top changed (a route change).
    void locationChanged();
    // Any stack changed.
    void stackChanged();
    // Pages left the stacks (after stackChanged).
    void pagesClosed();

private:
    struct StackPage {
        quint64 key = 0;
        MatchedPage page;
    };
    struct ShellState {
        QString id;
        QString frame;
        int current = 0;
        QList<QList<StackPage>> branches;
        QList<bool> built;
    };
    struct RootEntry {
        quint64 key = 0;
        std::optional<StackPage> page;
        std::optional<ShellState> shell;
    };
    struct Resolved {
        QString location;
        RouteMatch match;
    };
    class PendingResult;

    Resolved resolve(const QString &location, const QVariant &extra) const;
    QList<StackPage> toStack(const QList<MatchedPage> &pages, const QList<StackPage> &old);
    ShellState newShell(const QString &id);
    std::shared_ptr<PendingResult> pushPage(const QString &location, const QVariant &extra);
    static QCoro::Task<QVariant> awaitPending(std::shared_ptr<PendingResult> pending);
    void goBranch(quint64 entryKey, int index, bool initialLocation);
    void commit();
    QList<quint64> liveKeys() const;
    QSet<quint64> m_shownKeys; // the pages of the last commit
    const StackPage *topStackPage() const;
    QUrl screenUrl(const QString &screen) const;
    bool deferIfBusy(std::function<void()> action);

    RouteTable m_table;
    std::function<RedirectInput()> m_input;
    QPointer<ScreenRegistry> m_screens;
    QList<RootEntry> m_root;
    quint64 m_nextKey = 1;
    QHash<quint64, std::shared_ptr<PendingResult>> m_pending;
    QHash<quint64, QVariant> m_popValues;
    PageStackModel *m_rootModel;
    QHash<quint64, ShellNavigation *> m_shellNavs;
    QString m_lastLocation;
    bool m_committing = false;
};

// The application's router, built on first read and kept for the scope's life; it
// follows the scope's RouterInputs ("routerInputs") through a RouterRefresh.
Router *appRouterProvider(Scope &scope);
RouterInputs *routerInputsProvider(Scope &scope);
