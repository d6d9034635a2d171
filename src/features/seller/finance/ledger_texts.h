/*
 * Holds the ledger's Persian wording as static functions and mirrors the whole set into a QML
 * singleton. A property read in QML calls the matching static function, so the wording lives in
 * one place and there is no state to keep.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The user texts of the ledger, the monthly statement and the reports.
struct LedgerTexts {
    static QString csvTooltip() { return QStringLiteral("خروجی CSV"); }
    // The same wording as FinanceTexts::noAccess, but a separate copy: changing one leaves the
    // other as it was.
    static QString noAccess() { return QStringLiteral("دسترسی ندارید"); }

    // The ledger.
    static QString ledgerTitle() { return QStringLiteral("تراکنش‌ها"); }
    static QString ledgerSubtitle() { return QStringLiteral("گردش مالی فروشگاه"); }
    static QString ledgerEmpty() { return QStringLiteral("تراکنشی یافت نشد"); }
    // A hint to change the filters, so it suits an empty list only while a filter is set.
    static QString ledgerEmptyFiltered() { return QStringLiteral("فیلترها را تغییر دهید."); }
    static QString withdrawable() { return QStringLiteral("قابل برداشت"); }
    static QString pending() { return QStringLiteral("در انتظار"); }
    static QString allEntries() { return QStringLiteral("همهٔ تراکنش‌ها"); }
    static QString clearFilter() { return QStringLiteral("حذف فیلتر"); }
    static QString filter() { return QStringLiteral("فیلتر"); }
    static QString filterTitle() { return QStringLiteral("فیلتر تراکنش‌ها"); }
    static QString typeHeading() { return QStringLiteral("نوع"); }
    static QString bucketHeading() { return QStringLiteral("حساب"); }
    static QString all() { return QStringLiteral("همه"); }
    static QString rangeHeading() { return QStringLiteral("بازهٔ تاریخ"); }
    static QString applyFilter() { return QStringLiteral("اعمال فیلتر"); }
    // This label and pendingAfter() end in a colon and a space, ready for an amount to follow.
    static QString balanceAfter() { return QStringLiteral("مانده: "); }
    static QString pendingAfter() { return QStringLiteral("در انتظار: "); }
};

// A text added to LedgerTexts also needs a LEDGER_TEXT line here to be visible in QML. The name
// must match exactly, because it becomes the property, the getter and the static function called.
class LedgerTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LedgerTexts)
    QML_SINGLETON
#define LEDGER_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return LedgerTexts::name(); } \
private:
    LEDGER_TEXT(csvTooltip)
    LEDGER_TEXT(noAccess)
    LEDGER_TEXT(ledgerTitle)
    LEDGER_TEXT(ledgerSubtitle)
    LEDGER_TEXT(ledgerEmpty)
    LEDGER_TEXT(ledgerEmptyFiltered)
    LEDGER_TEXT(withdrawable)
    LEDGER_TEXT(pending)
    LEDGER_TEXT(allEntries)
    LEDGER_TEXT(clearFilter)
    LEDGER_TEXT(filter)
    LEDGER_TEXT(filterTitle)
    LEDGER_TEXT(typeHeading)
    LEDGER_TEXT(bucketHeading)
    LEDGER_TEXT(all)
    LEDGER_TEXT(rangeHeading)
    LEDGER_TEXT(applyFilter)
#undef LEDGER_TEXT
public:
    using QObject::QObject;
};
