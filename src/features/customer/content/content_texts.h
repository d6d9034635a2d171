/*
 * Holds the Persian wording of the content pages once and offers it to both C++ and QML. C++ code
 * such as the content rules calls the static functions directly, while the QML singleton forwards
 * to them, so a wording is changed in one place. Texts without arguments become constant
 * properties through a macro, and a few that take arguments become invokable methods. A new text
 * reaches QML only after it is added to that singleton as well.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the content pages (blog, posts and comments, sellers, shop
// pages, brands and offers), in one place for the screens and the tests.
struct ContentTexts {
    // Blog.
    static QString blogTitle() { return QStringLiteral("مجلهٔ کلوارو"); }
    // "All": the label for no category filter, which fits the blog list's empty category text.
    static QString allCategories() { return QStringLiteral("همه"); }
    static QString blogEmptyTitle() { return QStringLiteral("مطلبی پیدا نشد"); }
    static QString blogEmptyMessage() { return QStringLiteral("هنوز نوشته‌ای در این بخش منتشر نشده است."); }
    // "۵ دقیقه مطالعه"; empty for none or zero minutes.
    static QString readingTime(qint64 minutes);

    // Post and comments.
    static QString postFallbackTitle() { return QStringLiteral("مجله"); }
    static QString share() { return QStringLiteral("اشتراک‌گذاری"); }
    // Says that sharing was not possible; share() is the label of the action itself.
    static QString shareFailed() { return QStringLiteral("اشتراک‌گذاری ممکن نشد."); }
    static QString related() { return QStringLiteral("مطالب مرتبط"); }
    // "دیدگاه‌ها (۱۰)", or "دیدگاه‌ها" for none.
    static QString commentsHeading(int count);
    // Invites the reader to be the first to comment, so it suits a post that still accepts
    // comments; commentsClosed() is the wording for one that does not.
    static QString noComments() { return QStringLiteral("هنوز دیدگاهی ثبت نشده است؛ اولین نفر باشید."); }
    static QString commentsClosed() { return QStringLiteral("ثبت دیدگاه برای این مطلب بسته است."); }
    // The literal ends in a space because the name is joined on directly. An empty name would
    // leave the phrase without its object.
    static QString replyingTo(const QString &name) { return QStringLiteral("در پاسخ به ") + name; }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString commentLabel() { return QStringLiteral("دیدگاه شما"); }
    static QString sendComment() { return QStringLiteral("ارسال دیدگاه"); }
    static QString signInToComment() { return QStringLiteral("برای ثبت دیدگاه وارد حساب شوید"); }
    // Returned by CommentRules::check when the trimmed text has fewer than 3 UTF-16 units.
    static QString commentTooShort() { return QStringLiteral("متن دیدگاه خیلی کوتاه است."); }
    // Tells the writer that the comment appears only after approval, so it should not be expected
    // in the thread at once.
    static QString commentSent() { return QStringLiteral("دیدگاه شما ثبت شد و پس از تأیید نمایش داده می‌شود."); }
    static QString reply() { return QStringLiteral("پاسخ"); }
    // "User": a neutral name. It has no property in the QML singleton, so QML cannot read it from
    // there.
    static QString anonymous() { return QStringLiteral("کاربر"); }

    // Sellers directory.
    static QString sellersTitle() { return QStringLiteral("فروشندگان"); }
    static QString sellerSearchHint() { return QStringLiteral("جستجوی نام فروشگاه…"); }
    // For a search without a match, as tryAnother() suggests another phrase; noSellers() says
    // instead that no seller is registered at all.
    static QString sellersNotFound() { return QStringLiteral("فروشنده‌ای پیدا نشد"); }
    static QString tryAnother() { return QStringLiteral("عبارت دیگری را امتحان کنید."); }
    static QString noSellers() { return QStringLiteral("فروشنده‌ای ثبت نشده است"); }
    // "No rating", a wording of its own so that a missing rating need not be shown as the number
    // 0.
    static QString noRating() { return QStringLiteral("بدون امتیاز"); }
    // Takes a plain count and does not limit it; ShopRules::followers is what keeps a locally
    // adjusted count from falling below 0.
    static QString followers(qint64 count);
    static QString items(qint64 count);
    static QString clearSearch() { return QStringLiteral("پاک کردن"); }

    // Shop page.
    static QString shopTitle() { return QStringLiteral("فروشگاه"); }
    static QString search() { return QStringLiteral("جستجو"); }
    static QString tabProducts() { return QStringLiteral("محصولات"); }
    static QString tabReviews() { return QStringLiteral("نظرات فروشگاه"); }
    static QString tabAbout() { return QStringLiteral("دربارهٔ غرفه"); }
    // Describes the present state ("you follow"), whereas follow() names the action and followed()
    // reports that it has just succeeded.
    static QString following() { return QStringLiteral("دنبال می‌کنید"); }
    static QString follow() { return QStringLiteral("دنبال کردن"); }
    static QString signInToFollow() { return QStringLiteral("برای دنبال کردن فروشگاه وارد حساب شوید."); }
    static QString followed() { return QStringLiteral("فروشگاه دنبال شد."); }
    static QString unfollowed() { return QStringLiteral("دنبال کردن فروشگاه لغو شد."); }
    // The date is placed in the middle of the sentence as given, so it must already be formatted;
    // ShopRules::vacationText passes a Jalali date.
    static QString vacationUntil(const QString &date) { return QStringLiteral("این فروشگاه تا ") + date + QStringLiteral(" در مرخصی است."); }
    // The last choice of ShopRules::vacationText, for a vacation with neither a usable message nor
    // an end date.
    static QString vacationNow() { return QStringLiteral("این فروشگاه در حال حاضر در مرخصی است."); }
    // Expects finished text and adds only the prefix. With an empty date the words "active since"
    // would stand alone, so check for one first.
    static QString activeSince(const QString &date) { return QStringLiteral("فعال از ") + date; }
    static QString aboutShop() { return QStringLiteral("معرفی فروشگاه"); }
    static QString legalTitle() { return QStringLiteral("اطلاعات قانونی"); }
    static QString aboutEmpty() { return QStringLiteral("اطلاعاتی برای این غرفه ثبت نشده است"); }
    static QString reviewsEmptyTitle() { return QStringLiteral("هنوز نظری ثبت نشده است"); }
    // Explains that buyers can rate the shop once their order is delivered.
    static QString reviewsEmptyMessage() { return QStringLiteral("خریداران پس از تحویل سفارش می‌توانند به فروشگاه امتیاز بدهند."); }

    // Brands.
    static QString brandsTitle() { return QStringLiteral("برندها"); }
    static QString brandSearchHint() { return QStringLiteral("جستجوی برند…"); }
    // Means that no brand was found, while noBrands() means that none is registered; keep the two
    // apart when choosing an empty state.
    static QString brandsNotFound() { return QStringLiteral("برندی پیدا نشد"); }
    static QString noBrands() { return QStringLiteral("برندی ثبت نشده است"); }
    static QString brandCount(qint64 count);

    // Offers.
    static QString offersTitle() { return QStringLiteral("پیشنهادهای ویژه"); }
    static QString couponsHeading() { return QStringLiteral("کدهای تخفیف فعال"); }
    static QString specialOffer() { return QStringLiteral("پیشنهاد ویژه"); }
    // PromotionSchedule::of uses this before the start, until() for a running offer with an end
    // but no live countdown, and ended() from the end time on.
    static QString startsFrom(const QString &when) { return QStringLiteral("شروع از ") + when; }
    static QString ended() { return QStringLiteral("به پایان رسیده"); }
    static QString until(const QString &when) { return QStringLiteral("تا ") + when; }
    static QString copyCode() { return QStringLiteral("کپی کد"); }
    static QString codeCopied() { return QStringLiteral("کد تخفیف کپی شد."); }
    static QString onlyForShop(const QString &shop) { return QStringLiteral("فقط برای غرفهٔ ") + shop; }
    // Like until(), it joins text that is already formatted and does no date conversion.
    static QString validUntil(const QString &when) { return QStringLiteral("اعتبار تا ") + when; }
    static QString offersEmptyTitle() { return QStringLiteral("فعلاً پیشنهاد ویژه‌ای فعال نیست"); }
    static QString offersEmptyMessage() { return QStringLiteral("به‌زودی با تخفیف‌های جدید برمی‌گردیم."); }
};

// The same texts for QML (ContentTexts.blogTitle, ...).
class ContentTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ContentTexts)
    QML_SINGLETON
#define CONTENT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ContentTexts::name(); } \
private:
    CONTENT_TEXT(blogTitle)
    CONTENT_TEXT(allCategories)
    CONTENT_TEXT(blogEmptyTitle)
    CONTENT_TEXT(blogEmptyMessage)
    CONTENT_TEXT(postFallbackTitle)
    CONTENT_TEXT(share)
    CONTENT_TEXT(shareFailed)
    CONTENT_TEXT(related)
    CONTENT_TEXT(noComments)
    CONTENT_TEXT(commentsClosed)
    CONTENT_TEXT(cancel)
    CONTENT_TEXT(commentLabel)
    CONTENT_TEXT(sendComment)
    CONTENT_TEXT(signInToComment)
    CONTENT_TEXT(commentTooShort)
    CONTENT_TEXT(commentSent)
    CONTENT_TEXT(reply)
    CONTENT_TEXT(sellersTitle)
    CONTENT_TEXT(sellerSearchHint)
    CONTENT_TEXT(sellersNotFound)
    CONTENT_TEXT(tryAnother)
    CONTENT_TEXT(noSellers)
    CONTENT_TEXT(noRating)
    CONTENT_TEXT(clearSearch)
    CONTENT_TEXT(shopTitle)
    CONTENT_TEXT(search)
    CONTENT_TEXT(tabProducts)
    CONTENT_TEXT(tabReviews)
    CONTENT_TEXT(tabAbout)
    CONTENT_TEXT(following)
    CONTENT_TEXT(follow)
    CONTENT_TEXT(signInToFollow)
    CONTENT_TEXT(followed)
    CONTENT_TEXT(unfollowed)
    CONTENT_TEXT(aboutShop)
    CONTENT_TEXT(legalTitle)
    CONTENT_TEXT(aboutEmpty)
    CONTENT_TEXT(reviewsEmptyTitle)
    CONTENT_TEXT(reviewsEmptyMessage)
    CONTENT_TEXT(brandsTitle)
    CONTENT_TEXT(brandSearchHint)
    CONTENT_TEXT(brandsNotFound)
    CONTENT_TEXT(noBrands)
    CONTENT_TEXT(offersTitle)
    CONTENT_TEXT(couponsHeading)
    CONTENT_TEXT(copyCode)
    CONTENT_TEXT(codeCopied)
    CONTENT_TEXT(offersEmptyTitle)
    CONTENT_TEXT(offersEmptyMessage)
#undef CONTENT_TEXT
public:
    using QObject::QObject;
    // Properties cannot take arguments, so these texts are invokable methods instead. Each one
    // forwards to the static function of the same name and must keep matching its parameters.
    Q_INVOKABLE QString replyingTo(const QString &name) const { return ContentTexts::replyingTo(name); }
    Q_INVOKABLE QString commentsHeading(int count) const { return ContentTexts::commentsHeading(count); }
    Q_INVOKABLE QString onlyForShop(const QString &shop) const { return ContentTexts::onlyForShop(shop); }
};
