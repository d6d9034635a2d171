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

class BackRule;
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
//
// Going back asks the page on top first: every way back (Esc, Alt+Left, the mouse's
// back button, a page's back button, a page closing itself) is pop(), which follows
// the page's BackRule: refused, led elsewhere, asked about unsaved input, or left.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    // Whether going back does anything: a page beneath, or a rule that leads elsewhere.
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY backChanged)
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
    bool canGoBack() const;
    PageStackModel *rootStack() const { return m_rootModel; }

    Q_INVOKABLE void go(const QString &location);
    // Goes to a location whose page reads an extra object (a result handed on).
    Q_INVOKABLE void goWith(const QString &location, const QVariant &extra);
    // Pushes and resolves with the value the page is popped with (null when it is
    // removed any other way). The QML form answers through `.then(function(result) {...})`.
    QCoro::Task<QVariant> pushForResult(const QString &location, const QVariant &extra = QVariant());
    Q_INVOKABLE QCoro::QmlTask push(const QString &location, const QVariant &extra = QVariant());
    // Goes back from the page on top as its back rule says: a refused page stays, a
    // page that leads elsewhere goes there, a page with unsaved input asks first (and
    // is left only when the customer confirms); otherwise the top page of the
    // innermost stack is removed and its pusher gets `result`. False only when there
    // is nowhere to go back to and no rule answered.
    Q_INVOKABLE bool pop(const QVariant &result = QVariant());
    // The view tells the router which item shows a page (null when it is gone), so
    // that going back can read the page's rule and ask on top of it.
    Q_INVOKABLE void setPageItem(const QString &pageKey, QObject *item);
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
    // What going back would do may have changed (the stack or a page's rule).
    void backChanged();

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
    class LeaveAnswer;

    Resolved resolve(const QString &location, const QVariant &extra) const;
    // The tab a page gone to stands above: the first of its tabs that is shown as it
    // is, not led elsewhere by the redirect.
    std::optional<TabPlace> tabBeneath(const QString &location) const;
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
    BackRule *backRuleOf(quint64 key) const;
    // Leaves the page `key` when it is still on top: to where its rule leads, else off its stack.
    bool leave(quint64 key, const QVariant &result);
    bool removeTop(const QVariant &result);
    void askBeforeLeaving(quint64 key, const QVariant &result);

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
    QHash<quint64, QPointer<QObject>> m_pageItems;
    QPointer<QObject> m_leaveQuestion; // the sheet that asks before an unsaved page is left
};

// The application's router, built on first read and kept for the scope's life; it
// follows the scope's RouterInputs ("routerInputs") through a RouterRefresh.
Router *appRouterProvider(Scope &scope);
RouterInputs *routerInputsProvider(Scope &scope);
