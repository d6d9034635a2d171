/*
 * Turns locations into a stack of pages and hands that stack to the QML view. A navigation
 * resolves its location through the redirects and the route table, edits m_root, and then calls
 * commit(), which fills the view's models, emits the change signals and answers whoever pushed a
 * page that is now gone. Each entry of m_root is either one page or a tab shell with a page stack
 * per branch. Numeric keys tie a page to its view item, its back rule and the push that waits for
 * it, so a page lives in the view as long as its key stays the same. While commit() fills the
 * models, go(), push(), pop() and refresh() are queued until it is over.
 */
#include "core/router/router.h"

#include "core/router/back_rule.h"
#include "core/router/page_stack_model.h"
#include "core/router/router_texts.h"
#include "core/router/screen_registry.h"
#include "core/scope/scope.h"
#include "core/utils/memory_relief.h"
#include "core/widgets/sheets.h"

#include <QCoroQml>
#include <QCoroQmlTask>
#include <QCoroSignal>
#include <QDebug>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSet>

// Off by default; QT_LOGGING_RULES="kelvaro.router.debug=true" shows which screen each
// navigation ends on (screen names only: locations may carry codes and tokens).
Q_LOGGING_CATEGORY(lcRouter, "kelvaro.router", QtInfoMsg)

// The value a pushed page is popped with, for the one who pushed it.
class Router::PendingResult : public QObject {
    Q_OBJECT
public:
    // The first call wins and later ones are ignored. State is set before the signal goes out, so
    // a waiter resumed by it can read the result at once.
    void finish(const QVariant &value)
    {
        if (done)
            return;
        done = true;
        result = value;
        emit finished();
    }
    bool done = false;
    QVariant result;
signals:
    void finished();
};

// The answer of the sheet that asks before a page with unsaved input is left: true
// only through its confirm button.
class Router::LeaveAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    // The type is checked because QVariant::toBool() also converts other types: the text "true" or
    // an invalid variant must count as staying.
    void take(const QVariant &value) { emit answered(value.typeId() == QMetaType::Bool && value.toBool()); }
signals:
    void answered(bool leave);
};

Router::Router(RouteTable table, std::function<RedirectInput()> input, ScreenRegistry *screens, QObject *parent)
    : QObject(parent)
    , m_table(std::move(table))
    , m_input(std::move(input))
    , m_screens(screens)
    , m_rootModel(new PageStackModel(this))
{
    // The first navigation runs inside the constructor, so the input function and the screen
    // registry must already be usable when they are passed in.
    go(QStringLiteral("/splash"));
}

Router::~Router()
{
    // Whoever still waits for a page gets no value.
    const auto pending = m_pending;
    // The map is emptied before anyone is answered, because finish() may resume a waiter straight
    // away. The local copy keeps the pending objects alive through the loop.
    m_pending.clear();
    for (const auto &p : pending)
        p->finish(QVariant());
}

Router *Router::create(QQmlEngine *engine, QJSEngine *)
{
    // Registration is needed once per process, while create() may run for several engines.
    static bool qmlTasksRegistered = false;
    if (!qmlTasksRegistered) {
        QCoro::Qml::registerTypes();
        qmlTasksRegistered = true;
    }
    Scope *scope = Scope::of(engine);
    if (!scope)
        return nullptr;
    Router *router = appRouterProvider(*scope);
    // The scope keeps the router, so the QML engine must not treat it as its own and delete it.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

// ---------------------------------------------------------------- reading

const Router::StackPage *Router::topStackPage() const
{
    // The page on show is the last root entry's page or, for a shell, the last page of its current
    // branch. Null when the root or that branch is empty. The pointer leads into m_root and holds
    // only until the stack is next changed.
    if (m_root.isEmpty())
        return nullptr;
    const RootEntry &top = m_root.constLast();
    // An entry holds either a page or a shell, so without a page the shell can be read unchecked.
    if (top.page)
        return &*top.page;
    const ShellState &shell = *top.shell;
    const auto &branch = shell.branches.at(shell.current);
    return branch.isEmpty() ? nullptr : &branch.constLast();
}

QString Router::location() const
{
    const StackPage *top = topStackPage();
    return top ? top->page.location : QString();
}

RoutePage Router::topPage() const
{
    const StackPage *top = topStackPage();
    return top ? top->page.page : RoutePage();
}

bool Router::canPop() const
{
    // Mirrors what removeTop() can take away: a root entry with another beneath it, or a page of
    // the current branch with another beneath it. A lone shell whose current branch holds one page
    // cannot pop, whatever its other branches hold.
    if (m_root.size() > 1)
        return true;
    if (m_root.isEmpty() || !m_root.constLast().shell)
        return false;
    const ShellState &shell = *m_root.constLast().shell;
    return shell.branches.at(shell.current).size() > 1;
}

bool Router::canGoBack() const
{
    // Wider than canPop(): even the bottom page can go back when its rule names a location,
    // because leave() then navigates there instead of removing the page.
    if (canPop())
        return true;
    const StackPage *top = topStackPage();
    const BackRule *rule = top ? backRuleOf(top->key) : nullptr;
    return rule && !rule->leadsTo().isEmpty();
}

QStringList Router::rootLocations() const
{
    QStringList out;
    for (const RootEntry &e : m_root)
        out.append(e.page ? e.page->page.location : QStringLiteral("shell:") + e.shell->id);
    return out;
}

QStringList Router::branchLocations(const QString &shellId, int branch) const
{
    QStringList out;
    // Searched from the top, since pushing a tab location from a page above the shell puts a
    // second entry with the same id on the stack. The topmost one answers.
    for (auto it = m_root.crbegin(); it != m_root.crend(); ++it) {
        if (it->shell && it->shell->id == shellId) {
            // value() gives an empty list for a branch index out of range, so such a call returns
            // no locations.
            for (const StackPage &p : it->shell->branches.value(branch))
                out.append(p.page.location);
            break;
        }
    }
    return out;
}

int Router::currentBranch(const QString &shellId) const
{
    for (auto it = m_root.crbegin(); it != m_root.crend(); ++it) {
        if (it->shell && it->shell->id == shellId)
            return it->shell->current;
    }
    return -1;
}

ShellNavigation *Router::shellNavigation(const QString &shellId) const
{
    for (auto it = m_root.crbegin(); it != m_root.crend(); ++it) {
        if (it->shell && it->shell->id == shellId)
            return m_shellNavs.value(it->key);
    }
    return nullptr;
}

// ---------------------------------------------------------------- navigation

Router::Resolved Router::resolve(const QString &location, const QVariant &extra) const
{
    // Read once, so that the whole chain of redirects is judged against the same state.
    const RedirectInput input = m_input ? m_input() : RedirectInput();
    QString current = location;
    QStringList seen{current};
    for (int redirects = 0;; ++redirects) {
        const auto next = redirectLocation(current, input);
        if (!next)
            break;
        // The start location is in the list too, so a way back to it is caught: with /a leading to
        // /b and /b to /a, the second step finds /a already seen and the result is the not-found
        // page for /b. A chain without repeats may follow kRedirectLimit redirects; one more
        // fails.
        if (redirects >= kRedirectLimit || seen.contains(*next)) {
            qWarning().noquote() << "Router: redirect loop or limit reached (" << seen.size() << "locations)";
            RouteMatch failed;
            failed.pages.append(RouteTable::notFoundPage(current));
            return {current, failed};
        }
        seen.append(*next);
        current = *next;
    }
    RouteMatch match = m_table.match(current, extra);
    // The result then has a page even when nothing matched, which pushPage() relies on when it
    // takes the last one.
    if (!match.found)
        match.pages = {RouteTable::notFoundPage(current)};
    return {current, match};
}

QList<Router::StackPage> Router::toStack(const QList<MatchedPage> &pages, const QList<StackPage> &old)
{
    // A page that stays where it was (same location and screen, and everything below
    // it stays too) keeps its identity, so the view keeps it as it is.
    QList<StackPage> out;
    // Once one position differs, everything above it is new as well. From [A, B, C] to [A, X, C],
    // A keeps its key while X and C get fresh ones. Arguments are compared too, so the same
    // location with other arguments counts as a new page.
    bool keeping = true;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const MatchedPage &p = pages.at(i);
        keeping = keeping && i < old.size() && old.at(i).page.location == p.location
            && old.at(i).page.page.screen == p.page.screen && old.at(i).page.page.args == p.page.args;
        out.append(StackPage{keeping ? old.at(i).key : m_nextKey++, p});
    }
    return out;
}

Router::ShellState Router::newShell(const QString &id)
{
    const ShellDef *def = m_table.shell(id);
    ShellState state;
    state.id = id;
    state.frame = def ? def->frame : QString();
    const qsizetype count = def ? def->branches.size() : 0;
    // The two lists run in parallel, one entry per branch of the definition. Pages are filled in
    // when a branch is first needed; an unknown id gives a shell without branches.
    for (qsizetype i = 0; i < count; ++i) {
        state.branches.append(QList<StackPage>());
        state.built.append(false);
    }
    return state;
}

bool Router::deferIfBusy(std::function<void()> action)
{
    // A page that navigates while it is being built (the view is still taking in the
    // last change) navigates right after it.
    if (!m_committing)
        return false;
    // Queued with the router as context, so the call is dropped if the router is destroyed first.
    // The action must own its arguments, which is why callers capture them by value.
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    return true;
}

std::optional<TabPlace> Router::tabBeneath(const QString &location) const
{
    const RedirectInput input = m_input ? m_input() : RedirectInput();
    for (const TabPlace &tab : m_table.tabsOf(location)) {
        const ShellDef *def = m_table.shell(tab.shell);
        // A tab that would itself be redirected is skipped and the next candidate tried. With none
        // left, the page stands without a tab beneath it.
        if (def && !redirectLocation(def->branches.at(tab.branch).pattern, input))
            return tab;
    }
    return std::nullopt;
}

void Router::go(const QString &location)
{
    goWith(location, QVariant());
}

void Router::goWith(const QString &location, const QVariant &extra)
{
    if (deferIfBusy([this, location, extra] { goWith(location, extra); }))
        return;
    const Resolved r = resolve(location, extra);
    // A location outside the shells makes the root its pages, with a tab's shell beneath them
    // where one fits. A location inside a shell makes that shell the only root entry. Entries not
    // carried over leave the stack, and commit() answers their pushers.
    if (r.match.shell.isEmpty()) {
        QList<RootEntry> root;
        qsizetype oldFrom = 0;
        // A page of a tab's area is never left standing alone: its tab stands beneath
        // it (the shell as it was, when it was there), so that it has a way back to
        // the tab and the tab bar. Only a tab that could be shown as it is: the
        // workspace's tabs stand beneath its pages while the workspace is open.
        if (const auto tab = tabBeneath(r.location)) {
            // Only the bottom entry is reused. Keeping its key keeps its navigation handle and the
            // page stacks of its other branches.
            const bool kept = !m_root.isEmpty() && m_root.constFirst().shell && m_root.constFirst().shell->id == tab->shell;
            RootEntry entry = kept ? m_root.constFirst() : RootEntry{m_nextKey++, std::nullopt, newShell(tab->shell)};
            ShellState &shell = *entry.shell;
            // A branch not visited yet gets its first page, or closing the page above would
            // uncover an empty tab. tabBeneath() has already made sure that the definition exists.
            if (shell.branches.at(tab->branch).isEmpty()) {
                const ShellDef *def = m_table.shell(tab->shell);
                const RouteMatch first = m_table.match(def->branches.at(tab->branch).pattern);
                shell.branches[tab->branch] = toStack(first.pages, {});
            }
            shell.built[tab->branch] = true;
            shell.current = tab->branch;
            root.append(entry);
            oldFrom = kept ? 1 : 0;
        }
        QList<StackPage> old;
        // toStack() compares by position, so the kept shell is skipped and the old pages line up
        // with the new ones: [shell, P, Q] gives [P, Q]. The run ends at the first shell, as only
        // pages directly following one another can be kept.
        for (qsizetype i = oldFrom; i < m_root.size(); ++i) {
            if (!m_root.at(i).page)
                break;
            old.append(*m_root.at(i).page);
        }
        // The root entry takes over its page's key, as it does in pushPage(), so the same number
        // identifies the page in the view's model and in the router's maps.
        for (const StackPage &p : toStack(r.match.pages, old))
            root.append(RootEntry{p.key, p, std::nullopt});
        m_root = root;
    } else {
        RootEntry entry;
        if (!m_root.isEmpty() && m_root.constFirst().shell && m_root.constFirst().shell->id == r.match.shell)
            entry = m_root.constFirst();
        else
            entry = RootEntry{m_nextKey++, std::nullopt, newShell(r.match.shell)};
        ShellState &shell = *entry.shell;
        const int b = r.match.branch;
        // Only this branch is rebuilt, measured against its own old pages. Going from a detail
        // page to its parent's location therefore keeps the parent page as it is, if its screen
        // and arguments are unchanged.
        shell.branches[b] = toStack(r.match.pages, shell.branches.at(b));
        shell.built[b] = true;
        shell.current = b;
        m_root = {entry};
    }
    commit();
}

std::shared_ptr<Router::PendingResult> Router::pushPage(const QString &location, const QVariant &extra)
{
    const Resolved r = resolve(location, extra);
    // Only the last page is pushed; its parents are left out, because going back should lead to
    // the page that pushed it.
    const MatchedPage page = r.match.pages.constLast();
    const quint64 key = m_nextKey++;
    if (!r.match.shell.isEmpty() && !m_root.isEmpty() && m_root.constLast().shell
        && m_root.constLast().shell->id == r.match.shell) {
        ShellState &shell = *m_root.last().shell;
        const int b = r.match.branch;
        // An empty branch has nothing to go back to, so here the parents are placed beneath the
        // page as well.
        if (shell.branches.at(b).isEmpty() && r.match.pages.size() > 1) {
            shell.branches[b] = toStack(r.match.pages, {});
        } else {
            shell.branches[b].append(StackPage{key, page});
        }
        shell.built[b] = true;
        shell.current = b;
    } else if (!r.match.shell.isEmpty()) {
        // A tab location pushed from a page outside the shell: the shell comes up
        // again above that page, showing this branch.
        ShellState shell = newShell(r.match.shell);
        shell.branches[r.match.branch] = {StackPage{key, page}};
        shell.built[r.match.branch] = true;
        shell.current = r.match.branch;
        m_root.append(RootEntry{m_nextKey++, std::nullopt, shell});
    } else {
        m_root.append(RootEntry{key, StackPage{key, page}, std::nullopt});
    }
    auto pending = std::make_shared<PendingResult>();
    // The key is read back from the stack because toStack() gives out its own keys when it places
    // the whole chain. The entry must be stored before commit(), whose listeners may already close
    // the page again.
    const StackPage *top = topStackPage();
    m_pending.insert(top ? top->key : key, pending);
    commit();
    return pending;
}

QCoro::Task<QVariant> Router::awaitPending(std::shared_ptr<PendingResult> pending)
{
    // The signal may have been emitted before anyone waits, and waiting for it then would never
    // end. The shared pointer lives in the coroutine's frame and keeps the object alive meanwhile.
    if (!pending->done)
        co_await qCoro(pending.get(), &PendingResult::finished);
    co_return pending->result;
}

QCoro::Task<QVariant> Router::pushForResult(const QString &location, const QVariant &extra)
{
    std::shared_ptr<PendingResult> pending;
    // The caller needs something to wait on now, so it gets a stand-alone pending object that
    // later takes over the result of the real push.
    if (m_committing) {
        // Deferred like go(): the page is pushed right after the current change.
        pending = std::make_shared<PendingResult>();
        QPointer<Router> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, location, extra, pending] {
                if (!self) {
                    pending->finish(QVariant());
                    return;
                }
                auto inner = self->pushPage(location, extra);
                // The page can be closed again during pushPage() itself; its signal has then
                // already gone out and the result is passed on directly.
                if (inner->done) {
                    pending->finish(inner->result);
                    return;
                }
                QObject::connect(inner.get(), &PendingResult::finished, pending.get(),
                                 [inner, pending] { pending->finish(inner->result); });
            },
            Qt::QueuedConnection);
    } else {
        pending = pushPage(location, extra);
    }
    return awaitPending(std::move(pending));
}

QCoro::QmlTask Router::push(const QString &location, const QVariant &extra)
{
    return pushForResult(location, extra);
}

bool Router::pop(const QVariant &result)
{
    // The outcome of a queued pop is not known yet, so the answer is whether going back is
    // possible at this moment.
    if (deferIfBusy([this, result] { pop(result); }))
        return canGoBack();
    const StackPage *top = topStackPage();
    if (!top)
        return false;
    const quint64 key = top->key;
    if (BackRule *rule = backRuleOf(key)) {
        // A refusal comes before the question about unsaved input. Both return true although the
        // page is still there: the request to go back has been dealt with, and the caller should
        // not act on it further.
        if (!rule->allowed()) {
            emit rule->refused();
            return true;
        }
        if (rule->unsaved()) {
            askBeforeLeaving(key, result);
            return true;
        }
    }
    return leave(key, result);
}

bool Router::leave(quint64 key, const QVariant &result)
{
    const StackPage *top = topStackPage();
    // The sheet's answer can arrive after the stack has changed. If the page it was asked for is
    // no longer on top, nothing is removed.
    if (!top || top->key != key)
        return false;
    // A rule's destination replaces the stack through go(), even when there is a page beneath. The
    // result is not used on this path, so a pusher whose page goes away gets an invalid variant.
    if (const BackRule *rule = backRuleOf(key); rule && !rule->leadsTo().isEmpty()) {
        go(rule->leadsTo());
        return true;
    }
    return removeTop(result);
}

bool Router::removeTop(const QVariant &result)
{
    if (m_root.isEmpty())
        return false;
    RootEntry &top = m_root.last();
    // The current branch is shortened first, then the root: [shell, P] becomes [shell], and a
    // shell whose current branch is [T, D] keeps [T]. The last remaining page is never removed,
    // and the answer is then false.
    if (top.shell && top.shell->branches.at(top.shell->current).size() > 1) {
        const StackPage popped = top.shell->branches[top.shell->current].takeLast();
        // The value is parked under the page's key; commit() finds the key gone and hands the
        // value to the one who pushed it.
        m_popValues.insert(popped.key, result);
    } else if (m_root.size() > 1) {
        const RootEntry popped = m_root.takeLast();
        const StackPage *page = popped.page ? &*popped.page : nullptr;
        // A whole shell goes at once, and the result belongs to the page it was showing. Pushes
        // waiting on its other pages are answered with an invalid variant.
        if (popped.shell) {
            const auto &branch = popped.shell->branches.at(popped.shell->current);
            page = branch.isEmpty() ? nullptr : &branch.constLast();
        }
        if (page)
            m_popValues.insert(page->key, result);
    } else {
        return false;
    }
    commit();
    return true;
}

void Router::askBeforeLeaving(quint64 key, const QVariant &result)
{
    if (m_leaveQuestion)
        return; // already asked; the sheet is open
    auto *page = qobject_cast<QQuickItem *>(m_pageItems.value(key).data());
    const QVariantMap settings{{QStringLiteral("scrollable"), false}, {QStringLiteral("objectName"), QStringLiteral("leavePageSheet")}};
    const QVariantMap properties{{QStringLiteral("title"), RouterTexts::leaveTitle()},
                                 {QStringLiteral("message"), RouterTexts::leaveMessage()},
                                 {QStringLiteral("icon"), QStringLiteral("edit_note")},
                                 {QStringLiteral("confirmLabel"), RouterTexts::leave()},
                                 {QStringLiteral("cancelLabel"), RouterTexts::stay()},
                                 {QStringLiteral("destructive"), true}};
    // A page that cannot be asked over stays: unsaved input is never dropped unasked.
    QObject *sheet = page ? Sheets::openContent(page, QStringLiteral("ConfirmSheetContent.qml"), settings, properties) : nullptr;
    if (!sheet)
        return;
    m_leaveQuestion = sheet;
    // As a child of the sheet, the receiver goes away together with it.
    auto *answer = new LeaveAnswer(sheet);
    // The sheet is known only as a QObject, so the connection is made by name at run time. A
    // changed signal or slot signature would not be caught when compiling.
    connect(sheet, SIGNAL(finished(QVariant)), answer, SLOT(take(QVariant)));
    connect(answer, &LeaveAnswer::answered, this, [this, key, result](bool confirmed) {
        // Cleared first, so that a page that stays can be asked about again. leave() does not
        // check for unsaved input, so a confirmed answer does not bring the question back.
        m_leaveQuestion = nullptr;
        if (confirmed)
            leave(key, result);
    });
}

void Router::setPageItem(const QString &pageKey, QObject *item)
{
    bool ok = false;
    // The key arrives as text; anything that is not an unsigned number is ignored.
    const quint64 key = pageKey.toULongLong(&ok);
    if (!ok)
        return;
    if (item) {
        m_pageItems.insert(key, item);
        // The same item may be reported more than once; the unique connection keeps one change
        // from being signalled several times.
        if (BackRule *rule = BackRule::of(item))
            connect(rule, &BackRule::changed, this, &Router::backChanged, Qt::UniqueConnection);
    } else {
        m_pageItems.remove(key);
    }
    // Emitted on removal as well, since canGoBack() depends on the rule of the top page's item.
    emit backChanged();
}

BackRule *Router::backRuleOf(quint64 key) const
{
    return BackRule::of(m_pageItems.value(key).data());
}

void Router::goBranch(quint64 entryKey, int index, bool initialLocation)
{
    for (qsizetype i = 0; i < m_root.size(); ++i) {
        RootEntry &entry = m_root[i];
        // Matched by entry key and not by shell id, because the same shell can be on the stack
        // twice.
        if (entry.key != entryKey || !entry.shell)
            continue;
        const ShellDef *def = m_table.shell(entry.shell->id);
        if (!def || index >= def->branches.size())
            return;
        const auto &stack = entry.shell->branches.at(index);
        // The branch shows the page it had, or its first page; the redirect decides
        // as for any navigation (a tab that needs sign-in leads to the sign-in page).
        const QString target = (stack.isEmpty() || initialLocation) ? def->branches.at(index).pattern
                                                                     : stack.constLast().page.location;
        // Switching in place is possible only for the topmost shell, to a branch that already has
        // pages, when no first page is asked for and no redirect applies. Any other case goes
        // through go(), which fills the branch and removes what stands above the shell.
        if (redirectLocation(target, m_input ? m_input() : RedirectInput()) || stack.isEmpty() || initialLocation
            || i != m_root.size() - 1) {
            go(target);
            // go() replaces m_root, so the references into it must not be used any more.
            return;
        }
        entry.shell->current = index;
        commit();
        return;
    }
}

void Router::refresh()
{
    if (deferIfBusy([this] { refresh(); }))
        return;
    // Only the location on show is checked, not the pages beneath it. When no redirect applies,
    // the stack is left untouched; otherwise go() follows the redirect from here.
    const QString shown = location();
    if (shown.isEmpty())
        return;
    if (redirectLocation(shown, m_input ? m_input() : RedirectInput()))
        go(shown);
}

void Router::listenTo(RouterRefresh *refresh)
{
    connect(refresh, &RouterRefresh::refreshRequested, this, &Router::refresh);
}

// ---------------------------------------------------------------- publishing

QList<quint64> Router::liveKeys() const
{
    QList<quint64> keys;
    for (const RootEntry &e : m_root) {
        if (e.page) {
            keys.append(e.page->key);
            continue;
        }
        // Hidden branches count too: a page in another tab is still open, and its pusher keeps
        // waiting.
        for (const auto &branch : e.shell->branches) {
            for (const StackPage &p : branch)
                keys.append(p.key);
        }
    }
    return keys;
}

QUrl Router::screenUrl(const QString &screen) const
{
    if (m_screens && m_screens->has(screen))
        return m_screens->urlFor(screen);
    return ScreenRegistry::placeholderPage();
}

void Router::commit()
{
    // Filling the models can create pages that navigate at once. The flag queues those calls, so
    // the stack is not changed while it is being read here.
    m_committing = true;
    auto rowOf = [this](const StackPage &p) {
        PageStackModel::Row row;
        row.key = p.key;
        row.location = p.page.location;
        row.pattern = p.page.pattern;
        row.screen = p.page.page.screen;
        row.screenUrl = screenUrl(p.page.page.screen);
        row.args = p.page.page.args;
        return row;
    };

    // Shell handles: one per shell entry on the root stack.
    QSet<quint64> shellKeys;
    QList<PageStackModel::Row> rootRows;
    for (const RootEntry &e : m_root) {
        if (e.page) {
            rootRows.append(rowOf(*e.page));
            continue;
        }
        shellKeys.insert(e.key);
        // The handle is looked up by entry key, so a shell that stays on the stack keeps the
        // object its frame is bound to.
        ShellNavigation *nav = m_shellNavs.value(e.key);
        if (!nav) {
            QStringList locations;
            if (const ShellDef *def = m_table.shell(e.shell->id)) {
                for (const RouteDef &b : def->branches)
                    locations.append(b.pattern);
            }
            QPointer<Router> self(this);
            nav = new ShellNavigation(e.key, e.shell->id, locations,
                                      [self](quint64 key, int index, bool initial) {
                                          if (self)
                                              self->goBranch(key, index, initial);
                                      },
                                      this);
            m_shellNavs.insert(e.key, nav);
        }
        PageStackModel::Row row;
        row.key = e.key;
        row.location = QStringLiteral("shell:") + e.shell->id;
        row.screen = e.shell->frame;
        row.screenUrl = (m_screens && m_screens->has(e.shell->frame)) ? m_screens->urlFor(e.shell->frame)
                                                                       : ScreenRegistry::placeholderShellFrame();
        row.shell = nav;
        rootRows.append(row);
    }
    // Branch stacks first, so that a frame shown anew finds its pages.
    for (const RootEntry &e : m_root) {
        if (!e.shell)
            continue;
        ShellNavigation *nav = m_shellNavs.value(e.key);
        for (qsizetype b = 0; b < e.shell->branches.size(); ++b) {
            QList<PageStackModel::Row> rows;
            for (const StackPage &p : e.shell->branches.at(b))
                rows.append(rowOf(p));
            nav->branch(int(b))->setRows(rows);
        }
        nav->setState(e.shell->current, e.shell->built);
    }
    m_rootModel->setRows(rootRows);
    // Handles go only after the root model has dropped their rows, and through deleteLater(),
    // since the view may still be using them in the current call.
    for (auto it = m_shellNavs.begin(); it != m_shellNavs.end();) {
        if (!shellKeys.contains(it.key())) {
            it.value()->deleteLater();
            it = m_shellNavs.erase(it);
        } else {
            ++it;
        }
    }

    // Pages that left the stacks answer whoever pushed them.
    const QList<quint64> live = liveKeys();
    const QSet<quint64> liveSet(live.cbegin(), live.cend());
    QList<std::shared_ptr<PendingResult>> finished;
    QList<QVariant> values;
    // What counts is whether the key is still live, so pages replaced by go() are answered as well
    // as popped ones; without a parked value they get an invalid variant. The answers are
    // collected first, because a resumed waiter may navigate and change m_pending.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (!liveSet.contains(it.key())) {
            finished.append(it.value());
            values.append(m_popValues.value(it.key()));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    m_popValues.clear();
    // Cleared before the signals, so that their listeners can navigate directly. The answers still
    // to be given are held in local lists, which such a nested commit() does not touch.
    m_committing = false;
    bool closed = false;
    // True only when a page shown before is gone: from {1, 2} to {1, 3} counts as closed, from {1,
    // 2} to {1, 2, 3} does not.
    for (quint64 key : std::as_const(m_shownKeys))
        closed = closed || !liveSet.contains(key);
    m_shownKeys = liveSet;
    for (auto it = m_pageItems.begin(); it != m_pageItems.end();) {
        // Drops items the view has already destroyed as well as those of pages no longer on the
        // stack.
        if (!it.value() || !liveSet.contains(it.key()))
            it = m_pageItems.erase(it);
        else
            ++it;
    }

    emit stackChanged();
    emit backChanged();
    if (closed)
        emit pagesClosed();
    const QString now = location();
    if (now != m_lastLocation) {
        // Stored before the signal, so that a listener that navigates is compared with the new
        // location.
        m_lastLocation = now;
        qCDebug(lcRouter).noquote() << "Router: shows" << topPage().screen;
        emit locationChanged();
    }
    // Waiters are answered last, when the models, the stack and the signals already reflect that
    // the page is gone.
    for (qsizetype i = 0; i < finished.size(); ++i)
        finished.at(i)->finish(values.at(i));
}

// ---------------------------------------------------------------- provider

Router *appRouterProvider(Scope &scope)
{
    return scope.kept<Router>(QStringLiteral("appRouter"), [](Scope &s) {
        RouterInputs *inputs = routerInputsProvider(s);
        // The router's input function may outlive the inputs object; it then falls back to a
        // default RedirectInput.
        QPointer<RouterInputs> source(inputs);
        auto *router = new Router(RouteTable(), [source] { return source ? source->current() : RedirectInput(); },
                                  screenRegistryProvider(s));
        // Input changes reach the router through this object, which belongs to it, and end in
        // refresh(), where the page on show is checked against the redirects again.
        auto *refresh = new RouterRefresh(router);
        QObject::connect(inputs, &RouterInputs::changed, refresh, &RouterRefresh::notify);
        router->listenTo(refresh);
        // Closed pages leave memory that can go back to the system.
        QObject::connect(router, &Router::pagesClosed, memoryReliefProvider(s), &MemoryRelief::request);
        return router;
    });
}

#include "router.moc"
