/*
 * Keeps the Persian wording of the monthly statement and of the reports in two plain structs of
 * static functions, and lets QML read that wording through two singletons. Reading a QML property
 * calls a getter that forwards to the static function of the same name, so C++ and QML show one
 * wording. Nothing here holds state: each call builds its string anew. Fragments that C++ joins
 * with numbers or dates stay out of the QML wrappers.
 */
#pragma once
#include "core/utils/persian.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The user texts of the monthly statement.
struct StatementTexts {
    static QString title() { return QStringLiteral("صورتحساب ماهانه"); }
    static QString monthField() { return QStringLiteral("ماه"); }
    static QString opening() { return QStringLiteral("ماندهٔ ابتدای ماه"); }
    static QString closing() { return QStringLiteral("ماندهٔ پایان ماه"); }
    static QString withdrawable() { return QStringLiteral("قابل برداشت"); }
    static QString pending() { return QStringLiteral("در انتظار"); }
    static QString summary() { return QStringLiteral("خلاصهٔ ماه"); }
    static QString summaryEmpty() { return QStringLiteral("در این ماه رقمی ثبت نشده است."); }
    static QString lines() { return QStringLiteral("گردش به تفکیک نوع"); }
    static QString pendingPrefix() { return QStringLiteral("در انتظار: "); }
    // Takes an argument, so it cannot be a constant QML property and is called from C++.
    static QString rowsTitle(int count)
    {
        return QStringLiteral("ردیف‌های ماه (") + Persian::formatInteger(count) + QStringLiteral(")");
    }
    static QString rowsEmpty() { return QStringLiteral("در این ماه تراکنشی ثبت نشده"); }
};

// The user texts of the reports.
struct ReportTexts {
    static QString title() { return QStringLiteral("گزارش‌ها"); }
    static QString stockNote()
    {
        return QStringLiteral("گزارش موجودی وضعیت فعلی انبار را نشان می‌دهد و به بازهٔ تاریخ وابسته نیست.");
    }
    static QString totals() { return QStringLiteral("جمع کل"); }
    // Labels the extra "missing_cost" column that ReportRules::totals adds for the stock tab.
    static QString missingCost() { return QStringLiteral("کالا بدون بهای تمام‌شده"); }
    static QString empty() { return QStringLiteral("داده‌ای در این بازه نیست"); }
    static QString chartTitle() { return QStringLiteral("پرفروش‌ترین کالاها (تومان)"); }
    static QString requests() { return QStringLiteral("درخواست مرجوعی"); }
    static QString refunded() { return QStringLiteral("مبلغ بازگشتی"); }
    static QString cancelledLines() { return QStringLiteral("اقلام لغوشده"); }
    static QString cancelledAmount() { return QStringLiteral("مبلغ لغوشده"); }
    static QString byStatus() { return QStringLiteral("بر اساس وضعیت"); }
    static QString byReason() { return QStringLiteral("بر اساس دلیل"); }
    static QString products() { return QStringLiteral("کالاها"); }
    // The trailing space is part of the text, because the number is appended directly. With 3
    // returns and 1 cancelled line, ReportRules::returns builds "مرجوعی ۳ • لغو ۱".
    static QString productReturns() { return QStringLiteral("مرجوعی "); }
    static QString productCancelled() { return QStringLiteral(" • لغو "); }
    static QString until() { return QStringLiteral(" تا "); }
};

// QML sees this under the struct's own name. Each macro line declares a constant property and its
// getter, then switches back to private, so the constructors need the explicit public section at
// the end.
class StatementTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StatementTexts)
    QML_SINGLETON
#define STATEMENT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return StatementTexts::name(); } \
private:
    STATEMENT_TEXT(title)
    STATEMENT_TEXT(monthField)
    STATEMENT_TEXT(opening)
    STATEMENT_TEXT(closing)
    STATEMENT_TEXT(withdrawable)
    STATEMENT_TEXT(pending)
    STATEMENT_TEXT(summary)
    STATEMENT_TEXT(summaryEmpty)
    STATEMENT_TEXT(lines)
    STATEMENT_TEXT(rowsEmpty)
#undef STATEMENT_TEXT
public:
    using QObject::QObject;
};

// The macro argument must match a ReportTexts function without parameters, or the getter does not
// compile.
class ReportTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReportTexts)
    QML_SINGLETON
#define REPORT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ReportTexts::name(); } \
private:
    REPORT_TEXT(title)
    REPORT_TEXT(stockNote)
    REPORT_TEXT(totals)
    REPORT_TEXT(empty)
    REPORT_TEXT(chartTitle)
    REPORT_TEXT(requests)
    REPORT_TEXT(refunded)
    REPORT_TEXT(cancelledLines)
    REPORT_TEXT(cancelledAmount)
    REPORT_TEXT(byStatus)
    REPORT_TEXT(byReason)
    REPORT_TEXT(products)
#undef REPORT_TEXT
public:
    using QObject::QObject;
};
