/*
 * Supplies the editor's Persian wording through static functions, so callers need no instance.
 * Fixed sentences are QStringLiterals, held as ready UTF-16 data, and the functions with a
 * parameter set a value into a sentence. Some entries are only fragments that
 * product_editor_rules.cpp joins with names and counts, so their leading and trailing spaces are
 * part of the result.
 */
#pragma once
#include <QString>

// Every user text of the product editor's own logic (steps, local checks, drafts,
// save buttons and display values), for the view element, the screens and the tests.
struct EditorTexts {
    // Step labels.
    static QString stepMain() { return QStringLiteral("اطلاعات اصلی"); }
    static QString stepPricing() { return QStringLiteral("قیمت و موجودی"); }
    static QString stepImages() { return QStringLiteral("تصاویر"); }
    static QString stepSpecs() { return QStringLiteral("مشخصات"); }
    static QString stepShipping() { return QStringLiteral("ارسال"); }
    static QString stepDigital() { return QStringLiteral("فایل دیجیتال"); }
    static QString stepSeo() { return QStringLiteral("سئو و انتشار"); }

    // Local checks.
    static QString nameMissing() { return QStringLiteral("نام محصول را وارد کنید."); }
    static QString categoryMissing() { return QStringLiteral("دسته‌بندی اصلی را انتخاب کنید."); }
    static QString variantsMissing() { return QStringLiteral("حداقل یک تنوع بسازید."); }
    static QString variantPriceMissing() { return QStringLiteral("قیمت این تنوع را وارد کنید."); }
    static QString priceMissing() { return QStringLiteral("قیمت فروش را وارد کنید."); }
    static QString compareNotAbove() { return QStringLiteral("قیمت پیش از تخفیف باید بیشتر از قیمت فروش باشد."); }
    static QString maxBelowMin() { return QStringLiteral("حداکثر تعداد سفارش نباید از حداقل کمتر باشد."); }
    static QString fileNotUploaded() { return QStringLiteral("فایل این ردیف بارگذاری نشده است."); }
    // The toast save() shows when the local check fails, before a request is sent.
    static QString completeMarked() { return QStringLiteral("لطفاً موارد مشخص‌شده را کامل کنید."); }

    // Page.
    static QString newProduct() { return QStringLiteral("محصول جدید"); }
    static QString editProduct() { return QStringLiteral("ویرایش محصول"); }

    // Save buttons.
    static QString saveAndPublish() { return QStringLiteral("ذخیره و انتشار"); }
    // The primary label for a product loaded as published, where saving asks for "published"
    // again.
    static QString saveChanges() { return QStringLiteral("ذخیرهٔ تغییرات"); }
    static QString saveForReview() { return QStringLiteral("ذخیره و ارسال برای بررسی"); }
    static QString save() { return QStringLiteral("ذخیره"); }
    static QString saveDraft() { return QStringLiteral("ذخیره پیش‌نویس"); }

    // Drafts.
    static QString draftFrom(const QString &relative)
    {
        // The caller passes a finished phrase for the draft's age; it goes into the sentence as it
        // is.
        return QStringLiteral("پیش‌نویسی از ") + relative + QStringLiteral(" روی این دستگاه ذخیره شده است.");
    }
    static QString draftRestored() { return QStringLiteral("پیش‌نویس بازیابی شد."); }

    // Display values.
    static QString brandOfId(qint64 id) { return QStringLiteral("برند #") + QString::number(id); }
    static QString listSeparator() { return QStringLiteral("، "); }
    static QString stockDigital() { return QStringLiteral("موجودی کالای دیجیتال پیگیری نمی‌شود."); }
    // The space at the end also counts in stockHelpText(): a name is taken as prefixed only when
    // the word is followed by a space.
    static QString warehousePrefix() { return QStringLiteral("انبار "); }
    static QString defaultWarehouse() { return QStringLiteral("پیش‌فرض"); }
    static QString reservedPart() { return QStringLiteral(" · رزرو: "); }
    static QString categoryPickerExtraTitle() { return QStringLiteral("دسته‌بندی‌های بیشتر"); }
    static QString preparationHelp(const QString &max)
    {
        // max arrives with its digits already Persian, to match the zero written in the sentence.
        return QStringLiteral("خالی = پیش‌فرض غرفه (۰ تا ") + max + QStringLiteral(" روز)");
    }
    // Follows the count directly, hence the leading space. The limit is part of the wording, so
    // another limit has to be written here too.
    static QString metaDescriptionOf() { return QStringLiteral(" از ۳۲۰ نویسه"); }
    // The statuses offered when neither the product nor the options list any.
    static QString statusDraft() { return QStringLiteral("پیش‌نویس"); }
    static QString statusPending() { return QStringLiteral("ارسال برای بررسی"); }
};
