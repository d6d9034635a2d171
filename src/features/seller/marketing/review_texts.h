/*
 * Keeps the Persian wording of the review pages in one struct of static functions and offers it to
 * QML through a singleton that forwards to them, so C++ and QML show the same words. Texts without
 * a variable part become constant properties, and those with one become invokable methods.
 * Arguments are joined in exactly as given, so numbers and times have to be formatted by the
 * caller first.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the two review pages, their cards, the reply box and the filter
// bar, for the screens and the tests.
struct ReviewTexts {
    // The filter bar.
    static QString unanswered() { return QStringLiteral("بی‌پاسخ"); }
    // Also the label the status chip falls back to when the filter has no status, or one that is
    // not among the choices.
    static QString allStatuses() { return QStringLiteral("همهٔ وضعیت‌ها"); }
    static QString statusMenu() { return QStringLiteral("وضعیت"); }
    // This and the next two labels serve the built-in statuses, which are used only when the meta
    // brings none. QML gets them through the list of choices and not through the singleton.
    static QString statusPending() { return QStringLiteral("در انتظار تأیید"); }
    static QString statusApproved() { return QStringLiteral("تأیید شده"); }
    static QString statusRejected() { return QStringLiteral("رد شده"); }
    // "۴ ستاره", the name a rating chip gives to assistive tools.
    static QString stars(const QString &count) { return count + QStringLiteral(" ستاره"); }

    // The reply box.
    static QString replyHint() { return QStringLiteral("پاسخ شما به این نظر"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString sendReply() { return QStringLiteral("ارسال پاسخ"); }
    static QString reply() { return QStringLiteral("پاسخ"); }
    static QString yourReply() { return QStringLiteral("پاسخ شما"); }
    // "پاسخ شما · ۲ ساعت پیش"
    static QString yourReplyAt(const QString &when) { return QStringLiteral("پاسخ شما · ") + when; }
    static QString editReply() { return QStringLiteral("ویرایش پاسخ"); }
    static QString writeReply() { return QStringLiteral("متن پاسخ را بنویسید."); }
    static QString replyPublished() { return QStringLiteral("پاسخ شما منتشر شد."); }
    static QString yourReplyColon(const QString &reply) { return QStringLiteral("پاسخ شما: ") + reply; }

    // Product reviews.
    static QString productReviewsTitle() { return QStringLiteral("نظرات کالاها"); }
    // "۱۲ نظر بی‌پاسخ"
    static QString unansweredSubtitle(const QString &count) { return count + QStringLiteral(" نظر بی‌پاسخ"); }
    // The empty title of the product reviews while the filter is at its default.
    static QString noReviewsYet() { return QStringLiteral("هنوز نظری ثبت نشده"); }
    // Takes precedence over the other empty titles as soon as any part of the filter is set.
    static QString noFilterResult() { return QStringLiteral("نظری با این فیلتر پیدا نشد"); }
    static QString buyer() { return QStringLiteral("خریدار"); }
    static QString recommends() { return QStringLiteral("خرید این کالا را پیشنهاد می‌کند."); }
    static QString doesNotRecommend() { return QStringLiteral("خرید این کالا را پیشنهاد نمی‌کند."); }
    static QString marketplaceReply() { return QStringLiteral("پاسخ کلوارو"); }
    static QString mainSellerReply(const QString &reply) { return QStringLiteral("پاسخ فروشندهٔ اصلی: ") + reply; }
    static QString buyBoxNote()
    {
        // The compiler joins the two literals into one string, so the space that ends the first is
        // what separates the clauses.
        return QStringLiteral("این نظر مربوط به کالای اصلی (Buy Box) است که شما پیشنهاد آن را می‌فروشید؛ "
                              "فقط فروشندهٔ اصلی می‌تواند پاسخ دهد.");
    }

    // Shop reviews.
    static QString shopReviewsTitle() { return QStringLiteral("نظرات فروشگاه"); }
    static QString shopRatingsOff() { return QStringLiteral("امتیازدهی خریداران به فروشگاه‌ها در حال حاضر فعال نیست."); }
    static QString noShopRatingsYet() { return QStringLiteral("هنوز امتیازی به فروشگاه داده نشده"); }
    // "از ۱۲ امتیاز تأییدشده"
    static QString approvedRatings(const QString &count) { return QStringLiteral("از ") + count + QStringLiteral(" امتیاز تأییدشده"); }
    // "۳ بی‌پاسخ"
    static QString unansweredChip(const QString &count) { return count + QStringLiteral(" بی‌پاسخ"); }
    // A shop review without an order number skips this call and shows an empty string, so the
    // prefix does not appear alone.
    static QString order(const QString &number) { return QStringLiteral("سفارش ") + number; }
    static QString approvedOnly() { return QStringLiteral("پاسخ فقط به نظرهای تأییدشده ممکن است."); }
};

// The macro turns a name into a constant property and a getter that calls the function of the same
// name in ReviewTexts, so a new fixed text needs an entry in both places. Each use ends in a
// private section, which is why "public:" is stated again after the last one. Texts absent here,
// such as the empty titles and the summary's counts, reach QML already chosen or formatted by
// ReviewsState.
class ReviewTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewTexts)
    QML_SINGLETON
#define REVIEW_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ReviewTexts::name(); } \
private:
    REVIEW_TEXT(unanswered)
    REVIEW_TEXT(allStatuses)
    REVIEW_TEXT(statusMenu)
    REVIEW_TEXT(replyHint)
    REVIEW_TEXT(cancel)
    REVIEW_TEXT(sendReply)
    REVIEW_TEXT(reply)
    REVIEW_TEXT(yourReply)
    REVIEW_TEXT(editReply)
    REVIEW_TEXT(writeReply)
    REVIEW_TEXT(replyPublished)
    REVIEW_TEXT(productReviewsTitle)
    REVIEW_TEXT(buyer)
    REVIEW_TEXT(recommends)
    REVIEW_TEXT(doesNotRecommend)
    REVIEW_TEXT(marketplaceReply)
    REVIEW_TEXT(buyBoxNote)
    REVIEW_TEXT(shopReviewsTitle)
    REVIEW_TEXT(shopRatingsOff)
    REVIEW_TEXT(approvedOnly)
#undef REVIEW_TEXT
public:
    using QObject::QObject;
    // Texts with an argument cannot be properties, so they are forwarded by hand: order("120")
    // returns the word for order, a space and "120".
    Q_INVOKABLE QString yourReplyAt(const QString &when) const { return ReviewTexts::yourReplyAt(when); }
    Q_INVOKABLE QString yourReplyColon(const QString &reply) const { return ReviewTexts::yourReplyColon(reply); }
    Q_INVOKABLE QString mainSellerReply(const QString &reply) const { return ReviewTexts::mainSellerReply(reply); }
    Q_INVOKABLE QString order(const QString &number) const { return ReviewTexts::order(number); }
    Q_INVOKABLE QString stars(const QString &count) const { return ReviewTexts::stars(count); }
};
