#pragma once
// The monthly statement ("/s/statements").
//
//   StatementsState { view: root }
//
// The page opens with no month picked: the first request names no month and the
// server's answer names the month shown, the one chosen in the picker and the one of
// the CSV file. Picking a month watches that month's statement (the one before is let
// go, so its late answer is never shown under the new month); the picker keeps the
// months it had while the new one loads (a statement without months leaves them). A
// reload keeps the statement on show until the new one arrives.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/finance/csv_export.h"
#include "features/seller/finance/fin_statement.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Scope;

using StatementValue = AsyncValue<FinStatement>;
// The statement of a month (none: the server's choice), one holder per key.
std::shared_ptr<StatementValue> statementProvider(Scope &scope, const std::optional<QString> &month);

// What the page shows of a statement, from the values alone.
struct StatementRules {
    // {title, opening: {available, pending}, closing: {…}, summary: [{key, label, value,
    // bold}] (the categories not zero), lines: [{label, amountRials, amountShown,
    // pending}], rowsTitle, rows: [{type, description, time, memo, amountRials, sign}]}.
    static QVariantMap body(const FinStatement &statement);
    // A row's moment: the Jalali date and time, else the server's Jalali text, else "—".
    static QString rowTime(const FinLedgerRow &row);
    // An amount in toman; a negative one keeps its minus sign ("−"), held left of the
    // digits whatever the direction of the text around it.
    static QString money(Rial amount);
    // "statement-" + month + ".csv".
    static QString fileName(const QString &month);
};

class StatementsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(StatementsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, body (StatementRules::body)}.
    Q_PROPERTY(QVariantMap statement READ statement NOTIFY statementChanged)
    // The picker's entries: [{value, label}]; empty: no picker.
    Q_PROPERTY(QVariantList months READ months NOTIFY statementChanged)
    // The month picked, else the loaded statement's; empty while neither exists.
    Q_PROPERTY(QString month READ month NOTIFY statementChanged)
    // The label of the picker's entry for the month; empty when no entry has its key.
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY statementChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statementChanged)
public:
    explicit StatementsView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap statement() const;
    QVariantList months() const;
    QString month() const;
    QString monthLabel() const;
    bool refreshing() const;

    Q_INVOKABLE void pick(const QString &month);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void exportCsv();
    QCoro::Task<CsvOutcome> exportTask();

signals:
    void viewChanged();
    void statementChanged();

protected:
    void attached(Scope &scope) override;

private:
    void follow();
    void takeMonths();
    QCoro::Task<void> exportDetached();

    QPointer<QQuickItem> m_view;
    std::optional<QString> m_month;
    QList<FinOption> m_months;
    std::shared_ptr<StatementValue> m_value;
};
