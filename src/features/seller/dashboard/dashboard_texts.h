/*
 * Holds the Persian texts twice over: as static functions for C++ callers and, for a chosen part
 * of them, as constant properties of a QML singleton that forwards to the same functions. Many
 * texts are fragments that DashboardFormat glues to numbers and dates without adding spaces. A
 * space at the start or end of a literal is therefore part of the layout, and trimming it would
 * run words and digits together.
 */
#pragma once
#include "core/utils/separator.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the seller dashboard, its cards and chart and the finance hub,
// in one place for the screens and the tests.
struct DashboardTexts {
    // Figure tiles.
    static QString todaySales() { return QStringLiteral("فروش امروز"); }
    static QString sales30d() { return QStringLiteral("فروش ۳۰ روز"); }
    static QString awaitingShipment() { return QStringLiteral("منتظر ارسال"); }
    static QString products() { return QStringLiteral("محصولات"); }
    static QString rating() { return QStringLiteral("امتیاز فروشگاه"); }
    static QString lowStock() { return QStringLiteral("کمبود موجودی"); }
    // Follows the order count and also names the currency of the figure in the same tile: 3 orders
    // read as the count, the word for orders, the separator and the toman.
    static QString ordersToman() { return QStringLiteral(" سفارش") + Separator::text() + QStringLiteral("تومان"); }
    // Starts with a space because the count is put right before it, as with the other counter
    // texts here.
    static QString lateShipments() { return QStringLiteral(" ارسال شما با تأخیر"); }
    static QString awaitingAcceptance() { return QStringLiteral(" منتظر پذیرش"); }
    static QString planLimit() { return QStringLiteral("سقف پلن"); }
    static QString noLimit() { return QStringLiteral("بدون سقف"); }
    static QString reviews() { return QStringLiteral(" نظر"); }
    static QString outOfStock() { return QStringLiteral(" ناموجود"); }
    // Stands for a figure that does not exist yet: a response time without a value, or a shop
    // rating of 0.
    static QString none() { return QStringLiteral("—"); }
    // Attention chips.
    static QString unansweredQuestions() { return QStringLiteral(" پرسش بی‌پاسخ"); }
    static QString openReturns() { return QStringLiteral(" مرجوعی باز"); }
    static QString openTickets() { return QStringLiteral(" تیکت باز"); }
    static QString openDisputes() { return QStringLiteral(" داوری باز"); }
    // Only the tail of the link; DashboardFormat::lowStockLink() puts the count in front.
    static QString lowStockLink() { return QStringLiteral(" کالا رو به اتمام است — مشاهده موجودی"); }
    // Header chips.
    static QString onVacation() { return QStringLiteral("در مرخصی"); }
    static QString inDebt() { return QStringLiteral("بدهکار"); }
    static QString identityNotVerified() { return QStringLiteral("هویت تأیید نشده"); }
    // Wallet.
    static QString wallet() { return QStringLiteral("کیف پول فروشنده"); }
    static QString yourDebt() { return QStringLiteral("بدهی شما"); }
    static QString withdrawable() { return QStringLiteral("قابل برداشت"); }
    static QString pending() { return QStringLiteral("در انتظار آزادسازی"); }
    static QString openPayouts() { return QStringLiteral("تسویه‌های باز"); }
    // A full sentence that can stand alone. When the start of the debt is known, balanceCard()
    // adds it in brackets behind this text.
    static QString debtWarning() { return QStringLiteral("حساب شما بدهکار است؛ تا تسویه بدهی، فروش جدید محدود می‌شود."); }
    static QString totalBalance() { return QStringLiteral("موجودی کل"); }
    static QString nextRelease() { return QStringLiteral("آزادسازی بعدی"); }
    static QString minimumPayout() { return QStringLiteral("حداقل تسویه"); }
    static QString release() { return QStringLiteral("آزادسازی"); }
    // The unit behind amounts written by tomanText() in the formatter.
    static QString toman() { return QStringLiteral(" تومان"); }
    // Scorecard.
    static QString scorecard() { return QStringLiteral("کارنامه عملکرد"); }
    // Sits between two numbers in the scorecard summary: 30 days and 12 orders become one line
    // with the separator in the middle.
    static QString daysDot() { return QStringLiteral(" روز") + Separator::text(); }
    // Shared by the chart's heading figure, its tooltips and the scorecard summary, so a change of
    // wording shows in all three.
    static QString orders() { return QStringLiteral(" سفارش"); }
    static QString outOfFive() { return QStringLiteral(" از ۵"); }
    static QString hours() { return QStringLiteral(" ساعت"); }
    // Plan.
    static QString plan() { return QStringLiteral("پلن "); }
    // Ends with a space since the date comes after it, while the expired text below stands without
    // one.
    static QString expires() { return QStringLiteral("انقضا "); }
    static QString expired() { return QStringLiteral("منقضی شده"); }
    static QString planProducts() { return QStringLiteral("محصولات "); }
    // Needs a space on both sides, as it stands between the products used and the limit, 12 of 50
    // for example.
    static QString of() { return QStringLiteral(" از "); }
    static QString endingSoon() { return QStringLiteral("رو به اتمام"); }
    // Chart and latest sales.
    static QString chartTitle() { return QStringLiteral("فروش ۳۰ روز اخیر"); }
    static QString noChartData() { return QStringLiteral("داده‌ای برای نمایش نمودار وجود ندارد."); }
    static QString latestSales() { return QStringLiteral("آخرین فروش‌ها"); }
    static QString allOrders() { return QStringLiteral("همه سفارش‌ها"); }
    // Used only for quantities above 1.
    static QString pieces() { return QStringLiteral(" عدد"); }
    static QString footnote() { return QStringLiteral("داده‌ها هر بار با کشیدن صفحه به پایین به‌روز می‌شوند."); }
    // Finance hub.
    static QString noFinanceAccess() { return QStringLiteral("دسترسی مالی ندارید"); }
    static QString noFinanceAccessMessage()
    {
        return QStringLiteral("مشاهده موجودی و تسویه‌ها فقط برای مالک فروشگاه و مسئول مالی فعال است.");
    }
    static QString financeHeading() { return QStringLiteral("امور مالی"); }
    static QString days30() { return QStringLiteral("۳۰ روز"); }
    static QString days90() { return QStringLiteral("۹۰ روز"); }
    // First piece of the note built by DashboardFormat::releaseNote(). It ends without a full stop
    // because the holding days in brackets, or the next piece directly, continue the sentence.
    static QString releaseNoteStart() { return QStringLiteral("مبلغ هر سفارش پس از تحویل و پایان مهلت مرجوعی"); }
    static QString releaseNoteMove() { return QStringLiteral(" از «در انتظار» به «قابل برداشت» منتقل می‌شود."); }
    // The date and the closing full stop are added by the caller.
    static QString releaseNoteNext() { return QStringLiteral(" آزادسازی بعدی: "); }
    // Opens the sentence around the minimum payout, which the next piece closes; one without the
    // other leaves it broken.
    static QString releaseNoteMinimum() { return QStringLiteral(" حداقل مبلغ تسویه "); }
    static QString releaseNoteMinimumEnd() { return QStringLiteral(" است."); }
};

// QML sees this class under the name of the struct, so both sides write DashboardTexts. A text
// reaches QML only when it is listed below, and the listed name must be that of a static function
// in the struct. The macro opens a public section for the getter and returns to private after it.
// The properties are CONSTANT and have no change signal, so bindings don't expect a text to change
// while the program runs.
class DashboardTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DashboardTexts)
    QML_SINGLETON
#define DASHBOARD_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return DashboardTexts::name(); } \
private:
    DASHBOARD_TEXT(wallet)
    DASHBOARD_TEXT(pending)
    DASHBOARD_TEXT(openPayouts)
    DASHBOARD_TEXT(endingSoon)
    DASHBOARD_TEXT(chartTitle)
    DASHBOARD_TEXT(noChartData)
    DASHBOARD_TEXT(latestSales)
    DASHBOARD_TEXT(allOrders)
    DASHBOARD_TEXT(footnote)
    DASHBOARD_TEXT(noFinanceAccess)
    DASHBOARD_TEXT(noFinanceAccessMessage)
    DASHBOARD_TEXT(financeHeading)
    DASHBOARD_TEXT(days30)
    DASHBOARD_TEXT(days90)
#undef DASHBOARD_TEXT
public:
    using QObject::QObject;
};
