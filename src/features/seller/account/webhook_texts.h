/*
 * Holds the Persian texts of the webhooks pages once, as static functions that C++ code such as
 * WebhookRules and the page views call directly. A QObject singleton then offers a chosen part of
 * them to QML as constant properties by forwarding to the same functions, so both sides show the
 * same wording. Several texts are fragments that callers join with numbers, dates or a header
 * name, and their spaces at either end are part of the result.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the webhooks pages, for the screens and the tests.
struct WebhookTexts {
    static QString title() { return QStringLiteral("وب‌هوک‌ها"); }
    static QString newWebhook() { return QStringLiteral("وب‌هوک جدید"); }
    static QString editWebhook() { return QStringLiteral("ویرایش وب‌هوک"); }
    // Stands in the note when the list's settings name no signature header.
    static QString defaultHeader() { return QStringLiteral("X-Kelvaro-Signature"); }
    // WebhookRules::note joins these four fragments: prefix, header name, middle, then, only when
    // a failure limit is known, after, number, disable. The closing full stop is added there, so
    // none of them ends with one.
    static QString notePrefix() { return QStringLiteral("رویدادهای فروشگاه با امضای "); }
    static QString noteMiddle() { return QStringLiteral(" (HMAC-SHA256) به نشانی شما ارسال می‌شوند"); }
    static QString noteAfter() { return QStringLiteral("؛ پس از "); }
    static QString noteDisable() { return QStringLiteral(" خطای پیاپی وب‌هوک خودکار غیرفعال می‌شود"); }
    static QString empty() { return QStringLiteral("هنوز وب‌هوکی ثبت نشده است."); }
    static QString active() { return QStringLiteral("فعال"); }
    static QString inactive() { return QStringLiteral("غیرفعال"); }
    // Put straight after a formatted count, so the leading space is the gap between number and
    // word. The same holds for attempts, ms and milliseconds.
    static QString failures() { return QStringLiteral(" خطای پیاپی"); }
    // Ends in a colon and a space because the time is appended directly. This label and the next
    // one take a relative time, disabledAt a date.
    static QString lastSuccess() { return QStringLiteral("آخرین موفق: "); }
    static QString lastFailure() { return QStringLiteral("آخرین خطا: "); }
    static QString disabledAt() { return QStringLiteral("غیرفعال‌شده: "); }
    static QString urlLabel() { return QStringLiteral("نشانی (HTTPS)"); }
    static QString urlHelp()
    {
        // The port and public-address conditions are only told to the user here;
        // WebhookRules::checkUrl tests just the start and the length.
        return QStringLiteral("نشانی باید HTTPS و عمومی باشد و روی پورت ۴۴۳ (یا پورتی که مدیر سایت مجاز کرده) کار کند؛ "
                              "شبکهٔ داخلی یا IP رزروشده مجاز نیست.");
    }
    static QString eventsHeading() { return QStringLiteral("رویدادها"); }
    static QString activeSubtitle() { return QStringLiteral("روشن کردن دوباره شمارندهٔ خطا را صفر می‌کند."); }
    static QString createButton() { return QStringLiteral("ساخت وب‌هوک"); }
    static QString saveButton() { return QStringLiteral("ذخیره"); }
    static QString urlRule() { return QStringLiteral("نشانی باید با https:// شروع شود."); }
    static QString eventsRule() { return QStringLiteral("حداقل یک رویداد را انتخاب کنید."); }
    static QString secretTitle() { return QStringLiteral("کلید امضای وب‌هوک"); }
    static QString detailTitle() { return QStringLiteral("جزئیات وب‌هوک"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString notFound() { return QStringLiteral("وب‌هوک پیدا نشد"); }
    static QString edit() { return QStringLiteral("ویرایش"); }
    static QString test() { return QStringLiteral("ارسال آزمایشی"); }
    static QString rotate() { return QStringLiteral("کلید جدید"); }
    static QString deliveries() { return QStringLiteral("تحویل‌ها"); }
    static QString deliveriesEmpty() { return QStringLiteral("هنوز رویدادی ارسال نشده"); }
    static QString rotateTitle() { return QStringLiteral("کلید امضای جدید؟"); }
    // Has to be read before the key is replaced, so rotateTask asks with it first and sends the
    // request only after a yes.
    static QString rotateMessage()
    {
        return QStringLiteral("کلید قبلی بلافاصله باطل می‌شود و باید کلید جدید را در سرور خود قرار دهید.");
    }
    static QString rotateConfirm() { return QStringLiteral("ساخت کلید جدید"); }
    static QString rotatedTitle() { return QStringLiteral("کلید امضای جدید"); }
    static QString saved() { return QStringLiteral("وب‌هوک ذخیره شد."); }
    static QString removeTitle() { return QStringLiteral("حذف وب‌هوک؟"); }
    static QString removed() { return QStringLiteral("وب‌هوک حذف شد."); }
    static QString redeliver() { return QStringLiteral("ارسال دوباره"); }
    static QString redelivered() { return QStringLiteral("رویداد دوباره در صف ارسال قرار گرفت."); }
    static QString attempts() { return QStringLiteral(" تلاش"); }
    // The short unit for the facts line of a delivery; the detail rows use the long one from
    // milliseconds.
    static QString ms() { return QStringLiteral(" ms"); }
    static QString status() { return QStringLiteral("وضعیت"); }
    static QString responseCode() { return QStringLiteral("کد پاسخ"); }
    static QString attemptsLabel() { return QStringLiteral("تلاش‌ها"); }
    static QString duration() { return QStringLiteral("مدت"); }
    static QString milliseconds() { return QStringLiteral(" میلی‌ثانیه"); }
    static QString uuid() { return QStringLiteral("شناسه"); }
    static QString nextAttempt() { return QStringLiteral("تلاش بعدی"); }
    static QString payload() { return QStringLiteral("بدنهٔ ارسالی"); }
    static QString response() { return QStringLiteral("پاسخ سرور"); }
};

// Each WEBHOOK_TEXT line makes a property and a getter that calls the WebhookTexts function of the
// same name, so a text must exist there before it can be listed here. Texts left out of the list
// are reachable from C++ only. The macro ends in private, which is why public is opened again for
// the inherited constructors.
class WebhookTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WebhookTexts)
    QML_SINGLETON
#define WEBHOOK_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return WebhookTexts::name(); } \
private:
    WEBHOOK_TEXT(title)
    WEBHOOK_TEXT(newWebhook)
    WEBHOOK_TEXT(editWebhook)
    WEBHOOK_TEXT(empty)
    WEBHOOK_TEXT(urlLabel)
    WEBHOOK_TEXT(urlHelp)
    WEBHOOK_TEXT(eventsHeading)
    WEBHOOK_TEXT(active)
    WEBHOOK_TEXT(activeSubtitle)
    WEBHOOK_TEXT(createButton)
    WEBHOOK_TEXT(saveButton)
    WEBHOOK_TEXT(detailTitle)
    WEBHOOK_TEXT(remove)
    WEBHOOK_TEXT(notFound)
    WEBHOOK_TEXT(edit)
    WEBHOOK_TEXT(test)
    WEBHOOK_TEXT(rotate)
    WEBHOOK_TEXT(deliveries)
    WEBHOOK_TEXT(deliveriesEmpty)
    WEBHOOK_TEXT(redeliver)
    WEBHOOK_TEXT(payload)
    WEBHOOK_TEXT(response)
#undef WEBHOOK_TEXT
public:
    using QObject::QObject;
};
