/*
 * Holds the Persian wording of the product page and hands it to both C++ and QML. ProductTexts is
 * a stateless set of static methods: fixed texts are written inline here, and texts with a value
 * are built in the .cpp. ProductTextsQml is a QML singleton that only forwards to them, through a
 * constant property for a fixed text and an invokable method for one with arguments. Some texts
 * have neither, such as those ProductView already puts into its maps.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the product page, its sheets and forms, in one place for the
// screens and the tests.
struct ProductTexts {
    // A fixed text is a QStringLiteral, whose data is laid down at compile time, so a call copies
    // no characters. For QML to read a new one by name, it also needs a PRODUCT_TEXT line in
    // ProductTextsQml.
    static QString pageTitle() { return QStringLiteral("محصول"); }
    static QString back() { return QStringLiteral("بازگشت"); }
    static QString cartTooltip() { return QStringLiteral("سبد خرید"); }
    // Names what a press will do, not the present state: this one fits a product that is not yet
    // in the comparison, compareRemove one that is.
    static QString compareAdd() { return QStringLiteral("افزودن به مقایسه"); }
    static QString compareRemove() { return QStringLiteral("حذف از مقایسه"); }
    // "حداکثر ۴ کالا قابل مقایسه است."
    static QString compareFull(int max);
    // Reports a finished addition; compareFull is the message that names the limit.
    static QString compareAdded() { return QStringLiteral("به فهرست مقایسه اضافه شد."); }
    static QString compareAction() { return QStringLiteral("مقایسه"); }
    static QString share() { return QStringLiteral("اشتراک‌گذاری"); }
    static QString shareFailed() { return QStringLiteral("اشتراک‌گذاری ممکن نشد."); }
    // On the desktop sharing copies the text.
    static QString shareCopied() { return QStringLiteral("نام و پیوند کالا کپی شد."); }

    // ProductView::product fills ratingAverageText even when the count is 0, so these words are
    // not chosen there.
    static QString noRating() { return QStringLiteral("بدون امتیاز"); }
    // "۱٬۲۰۰ فروش".
    static QString sold(qint64 count);
    // The short form; the full delivery sentences for digital goods are digitalWebOnly and
    // digitalInstant.
    static QString digitalBadge() { return QStringLiteral("کالای دیجیتال"); }

    static QString sectionDescription() { return QStringLiteral("معرفی"); }
    static QString sectionSpecs() { return QStringLiteral("مشخصات"); }
    // One word to keep the chip narrow; the section itself carries the longer sectionReviews.
    static QString chipReviews() { return QStringLiteral("نظرات"); }
    static QString sectionReviews() { return QStringLiteral("نظرات کاربران"); }
    static QString sectionQuestions() { return QStringLiteral("پرسش و پاسخ"); }
    static QString related() { return QStringLiteral("محصولات مرتبط"); }
    static QString recentlyViewed() { return QStringLiteral("بازدیدهای اخیر"); }

    // Gallery: "۲ / ۵".
    static QString galleryCounter(int position, int count);
    static QString zoom() { return QStringLiteral("بزرگ‌نمایی"); }
    // The same word as readLess, kept apart so that either wording can change without the other.
    static QString close() { return QStringLiteral("بستن"); }

    // Buy box.
    static QString marketplace() { return QStringLiteral("کلوارو"); }
    static QString yourChoice() { return QStringLiteral("انتخاب شما"); }
    // A single word, where outOfStock is the whole sentence that buyBox sends as stockText.
    static QString unavailable() { return QStringLiteral("ناموجود"); }
    // "فقط ۳ عدد در انبار باقی مانده".
    static QString fewLeft(qint64 available);
    // ProductView::buyBox uses this when stock exists but the variant's count is not 1 to 5, or no
    // variant is known. It reaches QML inside stockText, so it has no property of its own.
    static QString inStock() { return QStringLiteral("موجود در انبار"); }
    static QString outOfStock() { return QStringLiteral("این کالا فعلاً موجود نیست"); }
    // Chosen by buyBox for a digital product when its caller passes digitalBlocked; bottomBar then
    // offers "site" instead of "add" while the product is in stock.
    static QString digitalWebOnly() { return QStringLiteral("کالای دیجیتال؛ خرید این کالا فقط از وب‌سایت کلوارو ممکن است"); }
    // The digital case without the block. Neither digital sentence mentions preparation days.
    static QString digitalInstant() { return QStringLiteral("کالای دیجیتال؛ تحویل آنی پس از پرداخت"); }
    // "آمادهٔ ارسال ۳ روز کاری پس از سفارش", or "آمادهٔ ارسال" for 0 days.
    static QString readyToShip(int days);
    // "۲ فروشندهٔ دیگر".
    static QString otherSellers(int count);

    // Offers sheet.
    static QString offersTitle() { return QStringLiteral("فروشندگان این کالا"); }
    static QString noOffers() { return QStringLiteral("فروشندهٔ دیگری یافت نشد."); }
    // The plain word for "seller", which ProductView::offer shows as the name when an offer has no
    // seller. The buy box uses marketplace() in that case, so the two must not be swapped.
    static QString offerSeller() { return QStringLiteral("فروشنده"); }
    // "آماده‌سازی ۲ روز".
    static QString preparation(int days);
    // Picking an offer and adding it to the cart are separate acts with separate labels; addOffer
    // is the second.
    static QString chooseOffer() { return QStringLiteral("انتخاب"); }
    static QString addOffer() { return QStringLiteral("افزودن"); }
    static QString addedToCart() { return QStringLiteral("به سبد خرید اضافه شد."); }

    // Bottom bar.
    static QString notifyMe() { return QStringLiteral("موجود شد خبرم کن"); }
    // Fits the "site" action of ProductView::bottomBar, as notifyMe fits "alert" and addToCart
    // fits "add".
    static QString buyOnSite() { return QStringLiteral("خرید از سایت"); }
    static QString addToCart() { return QStringLiteral("افزودن به سبد خرید"); }
    static QString viewCart() { return QStringLiteral("مشاهده سبد"); }

    // Stock alert sheet.
    static QString alertTitle() { return QStringLiteral("اطلاع از موجود شدن"); }
    // One label for either kind of contact, while alertTo takes the mobile and the e-mail as two
    // arguments.
    static QString alertContact() { return QStringLiteral("شماره موبایل یا ایمیل"); }
    // "اعلان به ۰۹۱۲ ۳۴۵ ۶۷۸۹ ارسال می‌شود." / "... حساب شما ...".
    static QString alertTo(const QString &mobile, const QString &email);
    static QString alertSubmit() { return QStringLiteral("ثبت درخواست"); }
    // Says "as soon as it changes" without naming stock or price, so it suits both forms of the
    // sheet.
    static QString alertDone() { return QStringLiteral("ثبت شد؛ به محض تغییر به شما خبر می‌دهیم."); }
    // The price-drop form of the same sheet.
    static QString priceAlertTitle() { return QStringLiteral("اطلاع از کاهش قیمت"); }
    // The amount is asked for in tomans. One toman is ten rials, so 50,000 typed here means
    // 500,000 rials.
    static QString alertTarget() { return QStringLiteral("قیمت هدف (تومان)"); }
    static QString alertTargetMissing() { return QStringLiteral("قیمت هدف را وارد کنید."); }

    // Description, properties, highlights.
    static QString noDescription() { return QStringLiteral("توضیحی برای این کالا ثبت نشده است."); }
    static QString readMore() { return QStringLiteral("ادامهٔ مطلب"); }
    // Undoes readMore; the two label the same text in its open and its cut state.
    static QString readLess() { return QStringLiteral("بستن"); }
    static QString boxContents() { return QStringLiteral("اقلام داخل جعبه"); }
    // Title of the group that ProductView::specGroups puts before the product's own groups. It
    // appears only if at least one of the four facts below is known.
    static QString generalSpecs() { return QStringLiteral("مشخصات کلی"); }
    // This and the next three are row names in the general group. A row is left out when its value
    // is missing or empty, and the weight also when it is 0 or less.
    static QString specBrand() { return QStringLiteral("برند"); }
    static QString specSku() { return QStringLiteral("کد کالا"); }
    static QString specCountry() { return QStringLiteral("کشور سازنده"); }
    static QString specWeight() { return QStringLiteral("وزن"); }
    // "۲۵۰ گرم".
    static QString grams(qint64 weight);
    // Needed because specGroups can return an empty list, when the product has neither general
    // facts nor groups of its own.
    static QString noSpecs() { return QStringLiteral("مشخصات فنی ثبت نشده است."); }
    static QString allSpecs() { return QStringLiteral("همهٔ مشخصات"); }
    // Goes back from the full list to the one specEntries cuts at collapsedSpecRows; allSpecs is
    // the way there.
    static QString fewerSpecs() { return QStringLiteral("نمایش کمتر"); }
    static QString highlights() { return QStringLiteral("ویژگی‌های برجسته"); }

    // Reviews.
    static QString writeReview() { return QStringLiteral("ثبت نظر"); }
    static QString noReviews() { return QStringLiteral("هنوز نظری ثبت نشده؛ اولین نفر باشید."); }
    // Fits a list whose hasMore is true; ProductListElement::loadMore fetches the next page.
    static QString moreReviews() { return QStringLiteral("نظرات بیشتر"); }
    static QString verifiedBuyer() { return QStringLiteral("خریدار"); }
    static QString recommends() { return QStringLiteral("خرید این کالا را پیشنهاد می‌کنم"); }
    // The counterpart of recommends, differing only in the verb, so change both together.
    static QString doesNotRecommend() { return QStringLiteral("خرید این کالا را پیشنهاد نمی‌کنم"); }
    static QString sellerReply() { return QStringLiteral("پاسخ فروشنده"); }
    // The same words as officialAnswer, but for a reply to a review rather than to a question.
    static QString storeReply() { return QStringLiteral("پاسخ کلوارو"); }
    // The question that the "up" and "down" votes of ReviewsController answer.
    static QString wasHelpful() { return QStringLiteral("این نظر مفید بود؟"); }
    // For a visitor for whom ProductReviewsElement::signedIn is false, since only a signed-in
    // buyer votes.
    static QString signInToVote() { return QStringLiteral("برای رأی دادن وارد حساب شوید."); }
    // "۱۲ نظر".
    static QString reviewCount(qint64 count);
    // The average with one decimal and the Persian decimal sign: "۴٫۳".
    static QString oneDecimal(double value);
    // "نام · ۳ روز پیش", or "نام · " without a date.
    static QString byline(const QString &name, const QString &when);

    // Write-review form.
    static QString reviewSheetTitle() { return QStringLiteral("نظر شما دربارهٔ این کالا"); }
    // The label of a chosen rating (1 to 5), else the prompt to choose one.
    static QString ratingLabel(int rating);
    // The label itself says the title is optional, and accordingly there is no message here for a
    // missing one.
    static QString reviewTitleLabel() { return QStringLiteral("عنوان (اختیاری)"); }
    static QString reviewBodyLabel() { return QStringLiteral("متن نظر"); }
    static QString pros() { return QStringLiteral("نقاط قوت"); }
    static QString cons() { return QStringLiteral("نقاط ضعف"); }
    // Answered with yes() or no(); recommends and doesNotRecommend are the same answers written
    // out as statements.
    static QString recommendQuestion() { return QStringLiteral("خرید این کالا را پیشنهاد می‌کنید؟"); }
    static QString yes() { return QStringLiteral("بله"); }
    static QString no() { return QStringLiteral("خیر"); }
    // The same words as writeReview, which invites the buyer to write; this one sends the finished
    // form.
    static QString submitReview() { return QStringLiteral("ثبت نظر"); }
    // The refusal for a form sent without stars, where ratingLabel's default text is the prompt
    // before that.
    static QString needRating() { return QStringLiteral("لطفاً امتیاز بدهید."); }
    // Has no property in ProductTextsQml, so QML cannot read it by name; C++ has to pass it on.
    // The same holds for shortQuestion.
    static QString shortReview() { return QStringLiteral("متن نظر خیلی کوتاه است."); }
    // Tells the buyer that the review appears only after a check, so its absence from the list
    // right after sending is no error. questionSent says the same for questions.
    static QString reviewSent() { return QStringLiteral("نظر شما ثبت شد و پس از بررسی نمایش داده می‌شود."); }

    // Questions.
    static QString askQuestion() { return QStringLiteral("پرسش جدید"); }
    static QString noQuestions() { return QStringLiteral("هنوز پرسشی ثبت نشده است."); }
    static QString moreQuestions() { return QStringLiteral("پرسش‌های بیشتر"); }
    static QString askSheetTitle() { return QStringLiteral("پرسش شما"); }
    static QString askLabel() { return QStringLiteral("پرسش خود را بنویسید"); }
    static QString askSubmit() { return QStringLiteral("ارسال پرسش"); }
    static QString shortQuestion() { return QStringLiteral("پرسش خیلی کوتاه است."); }
    static QString questionSent() { return QStringLiteral("پرسش شما ثبت شد و پس از بررسی نمایش داده می‌شود."); }
    // For a question that has no answer yet.
    static QString awaitingAnswer() { return QStringLiteral("در انتظار پاسخ"); }
    static QString officialAnswer() { return QStringLiteral("پاسخ کلوارو"); }
    // Tells an answer by another user from the store's own, which is labelled officialAnswer.
    static QString userAnswer() { return QStringLiteral("پاسخ کاربر"); }
};

// The same texts for QML (ProductTexts.addToCart, ProductTexts.sold(12), ...).
class ProductTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductTexts)
    QML_SINGLETON
#define PRODUCT_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return ProductTexts::name(); } \
private:
    PRODUCT_TEXT(pageTitle)
    PRODUCT_TEXT(back)
    PRODUCT_TEXT(cartTooltip)
    PRODUCT_TEXT(compareAdd)
    PRODUCT_TEXT(compareRemove)
    PRODUCT_TEXT(compareAdded)
    PRODUCT_TEXT(compareAction)
    PRODUCT_TEXT(share)
    PRODUCT_TEXT(shareFailed)
    PRODUCT_TEXT(shareCopied)
    PRODUCT_TEXT(noRating)
    PRODUCT_TEXT(digitalBadge)
    PRODUCT_TEXT(sectionDescription)
    PRODUCT_TEXT(sectionSpecs)
    PRODUCT_TEXT(chipReviews)
    PRODUCT_TEXT(sectionReviews)
    PRODUCT_TEXT(sectionQuestions)
    PRODUCT_TEXT(related)
    PRODUCT_TEXT(recentlyViewed)
    PRODUCT_TEXT(zoom)
    PRODUCT_TEXT(close)
    PRODUCT_TEXT(marketplace)
    PRODUCT_TEXT(yourChoice)
    PRODUCT_TEXT(unavailable)
    PRODUCT_TEXT(offersTitle)
    PRODUCT_TEXT(noOffers)
    PRODUCT_TEXT(offerSeller)
    PRODUCT_TEXT(chooseOffer)
    PRODUCT_TEXT(addOffer)
    PRODUCT_TEXT(addedToCart)
    PRODUCT_TEXT(notifyMe)
    PRODUCT_TEXT(buyOnSite)
    PRODUCT_TEXT(addToCart)
    PRODUCT_TEXT(viewCart)
    PRODUCT_TEXT(alertTitle)
    PRODUCT_TEXT(alertContact)
    PRODUCT_TEXT(alertSubmit)
    PRODUCT_TEXT(alertDone)
    PRODUCT_TEXT(priceAlertTitle)
    PRODUCT_TEXT(alertTarget)
    PRODUCT_TEXT(alertTargetMissing)
    PRODUCT_TEXT(noDescription)
    PRODUCT_TEXT(readMore)
    PRODUCT_TEXT(readLess)
    PRODUCT_TEXT(boxContents)
    PRODUCT_TEXT(noSpecs)
    PRODUCT_TEXT(allSpecs)
    PRODUCT_TEXT(fewerSpecs)
    PRODUCT_TEXT(highlights)
    PRODUCT_TEXT(writeReview)
    PRODUCT_TEXT(noReviews)
    PRODUCT_TEXT(moreReviews)
    PRODUCT_TEXT(verifiedBuyer)
    PRODUCT_TEXT(recommends)
    PRODUCT_TEXT(doesNotRecommend)
    PRODUCT_TEXT(sellerReply)
    PRODUCT_TEXT(storeReply)
    PRODUCT_TEXT(wasHelpful)
    PRODUCT_TEXT(signInToVote)
    PRODUCT_TEXT(reviewSheetTitle)
    PRODUCT_TEXT(reviewTitleLabel)
    PRODUCT_TEXT(reviewBodyLabel)
    PRODUCT_TEXT(pros)
    PRODUCT_TEXT(cons)
    PRODUCT_TEXT(recommendQuestion)
    PRODUCT_TEXT(yes)
    PRODUCT_TEXT(no)
    PRODUCT_TEXT(submitReview)
    PRODUCT_TEXT(needRating)
    PRODUCT_TEXT(reviewSent)
    PRODUCT_TEXT(askQuestion)
    PRODUCT_TEXT(noQuestions)
    PRODUCT_TEXT(moreQuestions)
    PRODUCT_TEXT(askSheetTitle)
    PRODUCT_TEXT(askLabel)
    PRODUCT_TEXT(askSubmit)
    PRODUCT_TEXT(questionSent)
    PRODUCT_TEXT(awaitingAnswer)
    PRODUCT_TEXT(officialAnswer)
    PRODUCT_TEXT(userAnswer)
#undef PRODUCT_TEXT
public:
    using QObject::QObject;
    // Texts with arguments are invokable methods because a property cannot take any. fewLeft,
    // readyToShip, otherSellers and grams are not forwarded: ProductView builds those texts and
    // sends them in its maps.
    Q_INVOKABLE QString compareFull(int max) const { return ProductTexts::compareFull(max); }
    Q_INVOKABLE QString sold(qint64 count) const { return ProductTexts::sold(count); }
    Q_INVOKABLE QString galleryCounter(int position, int count) const { return ProductTexts::galleryCounter(position, count); }
    // Gives a text for 0 days too; ProductView::offer leaves the text empty in that case, and a
    // direct caller has to decide that itself.
    Q_INVOKABLE QString preparation(int days) const { return ProductTexts::preparation(days); }
    Q_INVOKABLE QString reviewCount(qint64 count) const { return ProductTexts::reviewCount(count); }
    Q_INVOKABLE QString oneDecimal(double value) const { return ProductTexts::oneDecimal(value); }
    Q_INVOKABLE QString byline(const QString &name, const QString &when) const { return ProductTexts::byline(name, when); }
    // Called inside a binding, it is evaluated again whenever the rating property passed to it
    // changes.
    Q_INVOKABLE QString ratingLabel(int rating) const { return ProductTexts::ratingLabel(rating); }
    // Two empty strings are valid input and give the wording for the buyer's account.
    Q_INVOKABLE QString alertTo(const QString &mobile, const QString &email) const { return ProductTexts::alertTo(mobile, email); }
};
