#pragma once
#include "core/router/route_location.h"
#include "core/router/router_texts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// What a route's builder reads: the location, its decoded path parameters and the
// route extra the caller handed over.
class RouteContext {
public:
    RouteContext(const RouteLocation &location, const QHash<QString, QString> &params, const QVariant &extra)
        : m_location(location), m_params(params), m_extra(extra)
    {
    }
    const RouteLocation &location() const { return m_location; }

    // The path parameter, or an empty text.
    QString param(const QString &name) const { return m_params.value(name); }
    // A decimal integer parameter; none when absent or not an integer.
    std::optional<qint64> intParam(const QString &name) const;
    // The query value, none when absent or empty.
    std::optional<QString> optionalQuery(const QString &key) const;
    // The query value unchanged (an empty value stays empty), none when absent.
    std::optional<QString> plainQuery(const QString &key) const { return m_location.query(key); }
    std::optional<qint64> intQuery(const QString &key) const;
    QVariantMap queryMap() const { return m_location.queryMap(); }

    // The route extra when it is of the named type (a value type registered with the
    // meta-type system, or a QObject class); an invalid variant otherwise.
    QVariant extraOf(const char *typeName) const;

    // Strict decimal integer: an optional sign and digits only.
    static std::optional<qint64> parseInt(const QString &text);

private:
    const RouteLocation &m_location;
    const QHash<QString, QString> &m_params;
    const QVariant &m_extra;
};

// What one route shows: the screen's name (its QML file name without ".qml") and
// the screen's arguments by property name. An argument that is "none" is left out,
// so the screen keeps its property's default.
struct RoutePage {
    QString screen;
    QVariantMap args;
};

using RouteBuilder = void (*)(const RouteContext &, RoutePage &);

// One route: a path pattern of fixed segments and ":name" parameters, the screen it
// shows by default, an optional builder of the arguments (which may also choose
// another screen), and child routes whose patterns continue this one's path. A
// child's page is shown above its parent's.
struct RouteDef {
    QString pattern;
    QString screen;
    RouteBuilder build = nullptr;
    QList<RouteDef> children;
};

// A tab shell: a frame view around one branch at a time, each branch with its own
// page stack.
struct ShellDef {
    QString id;
    QString frame;
    QList<RouteDef> branches;
};

struct RouteNode {
    std::optional<RouteDef> route;
    std::optional<ShellDef> shell;
};

// One page of a matched location.
struct MatchedPage {
    QString pattern;  // full pattern, e.g. "/c/account/tickets/:number"
    QString location; // the page's own location (a parent's is its part of the path)
    RoutePage page;
};

// One tab of a shell: the shell's id and the index of its branch.
struct TabPlace {
    QString shell;
    int branch = -1;
    bool operator==(const TabPlace &) const = default;
};

struct RouteMatch {
    bool found = false;
    QString shell;   // the shell's id when the location is a branch of one
    int branch = -1; // that branch's index
    QList<MatchedPage> pages; // parents first
};

// The application's route table: top-level routes and the two shells, in the order
// that decides which route matches first.
class RouteTable {
public:
    RouteTable();
    explicit RouteTable(QList<RouteNode> nodes) : m_nodes(std::move(nodes)) {}

    const QList<RouteNode> &nodes() const { return m_nodes; }
    RouteMatch match(const QString &location, const QVariant &extra = QVariant()) const;
    const ShellDef *shell(const QString &id) const;
    // The tabs a page outside the tabs belongs to: the tab it is reached from and goes
    // back to, first the one it belongs to when it may be shown there (a page of the
    // seller's workspace, or the buyer's account while the workspace is closed). A page
    // that is gone to with nothing beneath it (a link, a notification, a sign-in's
    // return) stands above the first of them that the redirect lets through. None for
    // the pages of the tabs themselves and for pages outside both areas.
    QList<TabPlace> tabsOf(const QString &location) const;

    // The page shown for a location that matches nothing.
    static MatchedPage notFoundPage(const QString &location);

    // The route lists, in table order.
    static QList<RouteDef> topRoutes();     // splash, login, update, about
    static ShellDef customerShell();
    static QList<RouteDef> catalogRoutes();
    static QList<RouteDef> accountRoutes();
    static QList<RouteDef> sellerRoutes();
    static QList<RouteDef> sellerP4ProductsRoutes();
    static QList<RouteDef> sellerP4OperationsRoutes();
    static QList<RouteDef> sellerP4MarketingRoutes();
    static QList<RouteDef> sellerP4FinanceRoutes();
    static ShellDef sellerShell();

private:
    QList<RouteNode> m_nodes;
};
