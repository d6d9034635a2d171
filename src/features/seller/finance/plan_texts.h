/*
 * Supplies the Persian wording for buying and paying for plans, as static functions for C++ and as
 * properties of a singleton for QML. C++ code calls PlanTexts directly and joins its prefixes and
 * suffixes with values; the singleton's getters forward to the same functions, so a wording is
 * changed in one place for both sides. Neither type keeps data of its own. Arguments go into the
 * text unchanged, so a caller formats numbers before passing them.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the plans page, its purchase and payment sheets and the plan
// payments' history.
struct PlanTexts {
    static QString plansTitle() { return QStringLiteral("پلن و اشتراک"); }
    static QString historyTooltip() { return QStringLiteral("تراکنش‌های خرید اشتراک"); }
    static QString historyLink() { return QStringLiteral("تراکنش‌های خرید اشتراک و کد رهگیری"); }
    static QString plansHeading() { return QStringLiteral("پلن‌ها"); }

    static QString currentPlan() { return QStringLiteral("پلن فعلی"); }
    static QString noPlan() { return QStringLiteral("بدون پلن"); }
    // The closing space is part of the text: PlanRules::current puts the expiry date straight
    // after it. The other prefixes here end in a space for the same reason, so trimming one would
    // glue the words to the value.
    static QString validUntil() { return QStringLiteral("اعتبار تا "); }
    static QString productLimitPrefix() { return QStringLiteral("سقف محصولات: "); }
    static QString expired() { return QStringLiteral("پلن شما منقضی شده است؛ برای ادامهٔ فعالیت آن را تمدید کنید."); }
    // Takes the number as finished text, because it is joined in as it stands. With "۳" the
    // sentence begins "فقط ۳ روز از اعتبار".
    static QString daysLeft(const QString &days)
    {
        return QStringLiteral("فقط ") + days + QStringLiteral(" روز از اعتبار پلن باقی مانده است.");
    }

    static QString modePrefix() { return QStringLiteral("مدل همکاری: "); }
    // PlanRules::model adds the formatted rate after this to make a chip; feePrefix is completed
    // with an amount in the same way.
    static QString commissionPrefix() { return QStringLiteral("کمیسیون "); }
    static QString feePrefix() { return QStringLiteral("کارمزد هر فروش "); }

    static QString free() { return QStringLiteral("رایگان"); }
    // Opens a three-part text that PlanRules::card builds with daysSuffix: for 30 days it reads
    // "برای", the number, then "روز". The purchase form leaves this prefix out and shows the
    // number and suffix alone.
    static QString periodPrefix() { return QStringLiteral("برای "); }
    static QString daysSuffix() { return QStringLiteral(" روز"); }
    // The bare caption, for a place where the limit stands apart from it. productLimitPrefix has
    // the same words with a colon and a space, for joining the number in one string.
    static QString productLimit() { return QStringLiteral("سقف محصولات"); }
    // Stands in for the number on a plan card when the plan has no product limit.
    static QString unlimited() { return QStringLiteral("نامحدود"); }
    static QString commissionRate() { return QStringLiteral("نرخ کمیسیون"); }
    static QString renew() { return QStringLiteral("تمدید"); }
    static QString activate() { return QStringLiteral("فعال‌سازی"); }
    static QString buy() { return QStringLiteral("خرید"); }
    static QString renewTitle(const QString &name) { return QStringLiteral("تمدید ") + name; }
    static QString buyTitle(const QString &name) { return QStringLiteral("خرید ") + name; }

    static QString amount() { return QStringLiteral("مبلغ"); }
    static QString period() { return QStringLiteral("مدت"); }
    static QString freeNote() { return QStringLiteral("این پلن رایگان است و بلافاصله فعال می‌شود."); }
    static QString methodCaption() { return QStringLiteral("روش پرداخت"); }
    // This label and walletMethod name the two methods that PlanRules::methods falls back on when
    // the plans info lists none; otherwise the labels come with the info.
    static QString gatewayMethod() { return QStringLiteral("پرداخت آنلاین"); }
    static QString walletMethod() { return QStringLiteral("کسر از موجودی قابل برداشت"); }
    static QString inDebt() { return QStringLiteral("فروشگاه بدهکار است و خرید از موجودی ممکن نیست."); }
    static QString walletAvailable() { return QStringLiteral("موجودی قابل برداشت: "); }
    // Begins with a space because PlanRules::walletLine appends it to the balance, giving the
    // balance followed by "(کافی نیست)".
    static QString notEnough() { return QStringLiteral(" (کافی نیست)"); }
    static QString gateway() { return QStringLiteral("درگاه"); }
    static QString chooseGateway() { return QStringLiteral("درگاه پرداخت را انتخاب کنید."); }
    static QString goToGateway() { return QStringLiteral("رفتن به درگاه پرداخت"); }
    static QString payFromWallet() { return QStringLiteral("پرداخت از موجودی"); }
    // While a purchase of the plan has no known outcome, the sheet sends that one again.
    static QString pendingNote()
    {
        // The promise that money is not taken twice rests on the form keeping the old method and
        // gateway locked while the purchase is pending. Change this text together with that
        // behaviour.
        return QStringLiteral("نتیجهٔ درخواست قبلی خرید این پلن هنوز مشخص نیست؛ همان درخواست با همان روش پرداخت "
                              "دوباره فرستاده می‌شود و مبلغی دوبار کسر نمی‌شود.");
    }
    static QString activated(const QString &name) { return QStringLiteral("پلن «") + name + QStringLiteral("» فعال شد."); }

    static QString paymentTitle() { return QStringLiteral("پرداخت خرید پلن"); }
    static QString paymentSuccess() { return QStringLiteral("پرداخت موفق بود و پلن فعال شد."); }
    static QString trackingPrefix() { return QStringLiteral("کد پیگیری: "); }
    static QString close() { return QStringLiteral("بستن"); }
    static QString paymentFailed() { return QStringLiteral("پرداخت ناموفق بود. مبلغ کسرشده حداکثر تا ۷۲ ساعت برمی‌گردد."); }
    static QString launchFailed() { return QStringLiteral("صفحهٔ بانک باز نشد. دوباره تلاش کنید."); }
    static QString timedOut() { return QStringLiteral("نتیجهٔ پرداخت هنوز مشخص نیست. چند لحظه بعد دوباره بررسی کنید."); }
    static QString waiting()
    {
        return QStringLiteral("پس از پرداخت در صفحهٔ بانک به اپلیکیشن برگردید؛ نتیجه خودکار بررسی می‌شود.");
    }
    static QString openGateway() { return QStringLiteral("باز کردن درگاه"); }
    static QString checkStatus() { return QStringLiteral("بررسی وضعیت"); }
    static QString later() { return QStringLiteral("بعداً"); }

    static QString historyTitle() { return QStringLiteral("تراکنش‌های خرید اشتراک"); }
    static QString historyEmpty() { return QStringLiteral("هنوز اشتراکی خریداری نشده است"); }
    static QString historyEmptyMessage()
    {
        return QStringLiteral("پرداخت‌های خرید پلن (آنلاین یا از موجودی کیف پول) اینجا نمایش داده می‌شوند.");
    }
    static QString defaultPlanName() { return QStringLiteral("اشتراک"); }
    // The quotation marks set the plan's name apart from the words around it, as in activated.
    static QString paymentTitleOf(const QString &plan) { return QStringLiteral("اشتراک «") + plan + QStringLiteral("»"); }
    static QString method() { return QStringLiteral("روش پرداخت"); }
    static QString date() { return QStringLiteral("تاریخ"); }
    static QString card() { return QStringLiteral("کارت"); }
    static QString description() { return QStringLiteral("شرح"); }
    // Wallet and gateway payments carry different kinds of reference, so captions and copy
    // messages come in pairs. PlanRules::payment picks the caption and PlanHistoryView::copyRef
    // the message; keep the wording of a pair in step.
    static QString walletRef() { return QStringLiteral("شناسهٔ تراکنش"); }
    static QString gatewayRef() { return QStringLiteral("کد رهگیری"); }
    static QString copy() { return QStringLiteral("کپی"); }
    static QString walletRefCopied() { return QStringLiteral("شناسهٔ تراکنش کپی شد."); }
    static QString gatewayRefCopied() { return QStringLiteral("کد رهگیری کپی شد."); }
    static QString noRef() { return QStringLiteral("برای این پرداخت کد رهگیری صادر نشده است."); }
};

// The QML face of PlanTexts. PLAN_TEXT turns one name into a constant property and a getter of
// that name; the getter must qualify its call with PlanTexts::, or it would call itself. The macro
// leaves the access private, hence the public section before the inherited constructors. To offer
// another text to QML, add a function without parameters to PlanTexts and a PLAN_TEXT line here.
// Texts that take an argument do not fit the macro; C++ composes those and passes the finished
// string on.
class PlanTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanTexts)
    QML_SINGLETON
#define PLAN_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return PlanTexts::name(); } \
private:
    PLAN_TEXT(plansTitle)
    PLAN_TEXT(historyTooltip)
    PLAN_TEXT(historyLink)
    PLAN_TEXT(plansHeading)
    PLAN_TEXT(currentPlan)
    PLAN_TEXT(productLimit)
    PLAN_TEXT(commissionRate)
    PLAN_TEXT(amount)
    PLAN_TEXT(period)
    PLAN_TEXT(freeNote)
    PLAN_TEXT(methodCaption)
    PLAN_TEXT(gateway)
    PLAN_TEXT(pendingNote)
    PLAN_TEXT(paymentSuccess)
    PLAN_TEXT(trackingPrefix)
    PLAN_TEXT(close)
    PLAN_TEXT(paymentFailed)
    PLAN_TEXT(launchFailed)
    PLAN_TEXT(timedOut)
    PLAN_TEXT(waiting)
    PLAN_TEXT(openGateway)
    PLAN_TEXT(checkStatus)
    PLAN_TEXT(later)
    PLAN_TEXT(historyTitle)
    PLAN_TEXT(historyEmpty)
    PLAN_TEXT(historyEmptyMessage)
    PLAN_TEXT(method)
    PLAN_TEXT(date)
    PLAN_TEXT(card)
    PLAN_TEXT(description)
    PLAN_TEXT(copy)
    PLAN_TEXT(noRef)
#undef PLAN_TEXT
public:
    using QObject::QObject;
};
