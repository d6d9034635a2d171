/*
 * Holds the Persian texts of the commission pages once and offers them to both C++ and QML. C++
 * code calls the static functions of CommissionTexts, and the QML singleton forwards a selection
 * of them as constant properties. Several texts are fragments that callers join with amounts,
 * numbers or labels, so their leading and trailing spaces and bullets are part of the layout.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the commission report and the commission invoices.
struct CommissionTexts {
    static QString commissionsTitle() { return QStringLiteral("گزارش کمیسیون"); }
    static QString commissionsEmpty() { return QStringLiteral("فروشی در این بازه ثبت نشده"); }
    static QString sales() { return QStringLiteral("فروش"); }
    static QString commission() { return QStringLiteral("کمیسیون"); }
    static QString net() { return QStringLiteral("خالص شما"); }
    static QString itemsSuffix() { return QStringLiteral(" قلم"); }
    static QString lastTwelveMonths() { return QStringLiteral("۱۲ ماه اخیر"); }
    static QString settled() { return QStringLiteral("تسویه‌شده"); }
    static QString unsettled() { return QStringLiteral("در انتظار"); }
    static QString quantitySuffix() { return QStringLiteral(" عدد • "); }
    static QString saleAmount() { return QStringLiteral("مبلغ فروش"); }
    static QString commissionRate() { return QStringLiteral("نرخ کمیسیون"); }
    static QString sellerShare() { return QStringLiteral("سهم شما"); }
    static QString reversedShare() { return QStringLiteral("برگشت از سهم (مرجوعی)"); }

    static QString noAccess() { return QStringLiteral("دسترسی ندارید"); }
    static QString invoicesTitle() { return QStringLiteral("فاکتورهای کمیسیون"); }
    static QString invoicesEmpty() { return QStringLiteral("ماه تمام‌شده‌ای وجود ندارد"); }
    // The percent is inserted as given, so it must arrive already formatted. The last part begins
    // with the full stop, which closes the sentence with or without the tax clause.
    static QString invoicesNote(const QString &vatPercent)
    {
        QString text = QStringLiteral("فاکتور هر ماه پس از پایان آن ماه صادر می‌شود");
        if (!vatPercent.isEmpty())
            text += QStringLiteral(" و شامل ") + vatPercent + QStringLiteral(" مالیات بر ارزش افزوده است");
        return text + QStringLiteral(". با لمس ماهی که هنوز صادر نشده، فاکتور آن صادر می‌شود.");
    }
    static QString notIssuedYet() { return QStringLiteral("هنوز صادر نشده"); }
    static QString numberPrefix() { return QStringLiteral("شماره "); }
    static QString commissionPrefix() { return QStringLiteral("کمیسیون "); }
    // This and the tax prefix begin with the separator because they follow an amount on the same
    // line; the commission prefix opens that line and has none.
    static QString feesPrefix() { return QStringLiteral(" • خدمات "); }
    static QString vatPrefix() { return QStringLiteral(" • مالیات "); }
    static QString issued() { return QStringLiteral("صادرشده"); }
    // The badge of a month not issued yet, next to the one above for an issued month.
    static QString issue() { return QStringLiteral("صدور"); }
    static QString invoiceTitlePrefix() { return QStringLiteral("فاکتور کمیسیون "); }
};

// Each macro line declares a property and a getter calling the static function of the same name,
// so a text must exist there first and needs a line here to reach QML. The macro ends in a private
// section, hence the "public:" before the inherited constructors.
class CommissionTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommissionTexts)
    QML_SINGLETON
#define COMMISSION_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return CommissionTexts::name(); } \
private:
    COMMISSION_TEXT(commissionsTitle)
    COMMISSION_TEXT(commissionsEmpty)
    COMMISSION_TEXT(sales)
    COMMISSION_TEXT(commission)
    COMMISSION_TEXT(net)
    COMMISSION_TEXT(lastTwelveMonths)
    COMMISSION_TEXT(saleAmount)
    COMMISSION_TEXT(commissionRate)
    COMMISSION_TEXT(sellerShare)
    COMMISSION_TEXT(reversedShare)
    COMMISSION_TEXT(noAccess)
    COMMISSION_TEXT(invoicesTitle)
    COMMISSION_TEXT(invoicesEmpty)
    COMMISSION_TEXT(notIssuedYet)
    COMMISSION_TEXT(issued)
    COMMISSION_TEXT(issue)
#undef COMMISSION_TEXT
public:
    using QObject::QObject;
};
