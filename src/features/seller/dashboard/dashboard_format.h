#pragma once
// What the dashboard and the finance hub show of the shop's figures, as the rows and
// cards the views draw: pure functions of the models, so that the screens and the
// tests read the same texts.
#include "features/seller/models/seller_dashboard.h"

#include <QVariantList>
#include <QVariantMap>
#include <functional>

struct SellerRole;

// Whether an ability is granted (no shop membership grants every ability here) and
// whether a location's screen is built (links to screens not built yet are not
// offered).
using AbilityTest = std::function<bool(const QString &)>;
using BuiltTest = std::function<bool(const QString &)>;

namespace DashboardFormat {
// A short money label of a toman amount: "۲.۵م" (millions, one decimal, the ASCII
// dot, ".0" dropped), "۱۲ه" (thousands, rounded), else the rounded amount.
QString shortMoney(double toman);
// Every how many points the horizontal axis is labelled: 1 below 5 points, else a
// fifth of them rounded up.
int labelStep(int count);
// The horizontal axis label at position x: the Jalali day and the month name cut to
// three letters ("۱۲ مهر", "۳ اسف"), or empty between labels and outside the list.
QString axisLabel(const QList<SalesPoint> &points, double x);
// The tooltip of the point nearest x: its date, sales and orders on three lines; empty
// outside the list.
QString tooltip(const QList<SalesPoint> &points, double x);
// The chart card: {orders, total, hasChart, points: [{x, y}], top, yMax, dots,
// xLabels: [{value, label}], yLabels: [{value, label}], tooltips: [text]}.
QVariantMap chart(const QList<SalesPoint> &points);

QString pct(double value);
QString hours(const std::optional<double> &value);
// {debt, caption, amount, pending, openPayouts, debtNote, details: [{label, value}]}.
QVariantMap balanceCard(const SellerBalance &balance, bool details);
// The note under the wallet of the finance hub.
QString releaseNote(const SellerBalance &balance);
// {title, summary, chips: [{key, label, value, flagged}], notes: [text]}.
QVariantMap scorecardCard(const Scorecard &scorecard);
// {shown, text, soon}.
QVariantMap planLine(const SellerPlan &plan, const QDateTime &nowUtc);

// The six figure tiles: [{key, label, value, hint, icon, color, warning, route, push,
// enabled}]. The product limit is the dashboard's, else the plan's given here.
QVariantList tiles(const SellerDashboard &dashboard, std::optional<qint64> planLimit, const AbilityTest &can,
                   const BuiltTest &built);
// The chips of the queues that wait: [{label, icon, route, enabled}], only counters
// above 0.
QVariantList attentionChips(const SellerDashboard &dashboard, const BuiltTest &built);
// The chips under the shop's name: [{label, tone}] with tone a colour word.
QVariantList headerChips(const SellerRole &role);
// {title, subtitle, image, amount, orderNumber}.
QVariantMap latestTile(const LatestItem &item, const QDateTime &nowUtc);
// The low-stock link's text.
QString lowStockLink(qint64 lowStock);

// The finance hub's tiles the member may use and whose screens are built:
// [{label, icon, route}].
QVariantList financeTiles(const AbilityTest &can, const BuiltTest &built);
} // namespace DashboardFormat
