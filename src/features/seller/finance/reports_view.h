#pragma once
// The shop's reports ("/s/reports").
//
//   ReportsState { view: root }
//
// Four tabs (sales, views, returns, stock); the first three share one range of Jalali
// days, the last 30 days at first, and the stock report has none. The report on show
// is the visible tab's for the shared range: each (tab, range) is a holder of its own,
// fetched when shown and let go when another is shown, so an answer for a tab or a
// range no longer on show is never shown. A reload keeps the report on show until the
// new one arrives. The CSV is the visible tab's.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/finance/csv_export.h"
#include "features/seller/finance/fin_report.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Scope;

using ReportValue = AsyncValue<FinReport>;
// The report of a tab for a range (none: the stock report's), one holder per pair.
std::shared_ptr<ReportValue> reportProvider(Scope &scope, const QString &tab, const std::optional<FinDateRange> &range);

// What the page shows of a report, from the values alone.
struct ReportRules {
    // A value of a row or of the totals: money in toman (zero when missing), "—" for
    // another missing key, a conversion as "٪۱۲٫۵", a number grouped, else its text,
    // all in Persian digits.
    static QString cell(const JsonValue &map, const QString &key);
    // An integer, a real truncated, a numeric text parsed; 0 otherwise.
    static qint64 lenientCount(const JsonValue &value);
    // The totals' rows: [{key, label, value, bold}] for the tab's columns (and, for
    // stock, "missing_cost") present under the key or the key + "_toman".
    static QVariantList totals(const FinReport &report, const QString &tab);
    // The rows as cards: [{place, name, sku, cells: [{label, value}]}].
    static QVariantList rows(const FinReport &report, const QString &tab);
    // {requests, refunded, cancelledLines, cancelledAmount, byStatus: [{label, value}],
    // byReason, products: [{label, value}]}.
    static QVariantMap returns(const FinReport &report);
    // The bar chart of at most `bars` rows with the largest revenues: {bars: [{x, value}],
    // top, yMax, yLabels: [{value, label}], xLabels: [{value, label}], tooltips, names}.
    static QVariantMap chart(const QList<JsonValue> &rows, int bars = 8);
    // The line above a dated report: label • from تا to; empty without "from_jalali".
    static QString rangeLine(const FinReport &report);
    // "report-" + tab + "-" + the range's day keys joined by "_" (the stamp when there
    // is no range or both ends are open) + ".csv".
    static QString fileName(const QString &tab, const std::optional<FinDateRange> &range, const QString &stamp);
};

class ReportsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReportsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // [{key, label}]
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(int current READ current NOTIFY tabChanged)
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    // The shared range's day keys (empty for an open end).
    Q_PROPERTY(QString fromKey READ fromKey NOTIFY rangeChanged)
    Q_PROPERTY(QString toKey READ toKey NOTIFY rangeChanged)
    // {state: "loading" | "error" | "data", error, rangeLine, totals, rows, chart
    // (sales with rows only), returns (the returns tab only)}.
    Q_PROPERTY(QVariantMap report READ report NOTIFY reportChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY reportChanged)
public:
    explicit ReportsView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList tabs() const;
    int current() const { return m_current; }
    QString tab() const;
    QString fromKey() const { return m_range.fromKey().value_or(QString()); }
    QString toKey() const { return m_range.toKey().value_or(QString()); }
    const FinDateRange &range() const { return m_range; }
    // The range the visible tab asks for: none for stock.
    std::optional<FinDateRange> tabRange() const;
    QVariantMap report() const;
    bool refreshing() const;

    Q_INVOKABLE void setTab(int index);
    Q_INVOKABLE void setRange(const QString &from, const QString &to);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void exportCsv();
    QCoro::Task<CsvOutcome> exportTask();

signals:
    void viewChanged();
    void tabChanged();
    void rangeChanged();
    void reportChanged();

protected:
    void attached(Scope &scope) override;

private:
    void follow();
    QCoro::Task<void> exportDetached();

    QPointer<QQuickItem> m_view;
    int m_current = 0;
    FinDateRange m_range;
    std::shared_ptr<ReportValue> m_value;
};
