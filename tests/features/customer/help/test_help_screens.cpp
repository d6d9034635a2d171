// The FAQ, help centre, static page, About, contact and guest tracking screens,
// loaded offscreen against the substitute server and checked for what they show.
#include "kelvaro_test.h"

#include "core/config/app_config_controller.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/help/help_texts.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>

using namespace std::chrono_literals;

namespace {
// Every test builds its own on the stack, so requests, sign-in and typed text are set up by the
// test that needs them. The helpers below shorten calls that several tests share.
struct HelpScreen : SampleScreen {
    // True only when the refresh has finished and the value held is no longer the built-in
    // fallback. Tests whose screens show configured rows call it before open(), so a failed
    // refresh stops them here and not at some missing row later.
    bool loadConfig()
    {
        awaitTask(appConfigProvider(customer->scope())->refresh());
        return !appConfigValueProvider(customer->scope()).isFallback;
    }
    bool open(const QByteArray &body, QSize size = QSize(1280, 900)) { return show(body, size, 300); }
    QObject *field(const QString &objectName) { return customer->find(objectName); }
    // The object must exist, because its pointer is used directly. QObject::property() answers an
    // unknown name with an invalid QVariant, which also reads as an empty string, so renaming
    // "shownError" in QML would look like "no error" here.
    QString fieldError(const QString &objectName) { return field(objectName)->property("shownError").toString(); }
    // Makes two picture names from one: "faq" becomes "faq-1280" and "faq-800".
    void themes(const QString &name) { pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800")); }
};
} // namespace

// Qt Test runs each private slot as a separate test. The class holds no fields, so no test can
// lean on what an earlier one left in it.
class TestHelpScreens : public QObject {
    Q_OBJECT
private slots:
    // The search narrows the questions on every keystroke, letters normalised; groups
    // without a match go; answers are not searched.
    void faqFiltersQuestions()
    {
        HelpScreen s;
        QVERIFY(s.open("FaqScreen { anchors.fill: parent }"));
        // Five questions in three groups is the unfiltered state; the counts further down are
        // measured against it.
        QVERIFY(s.waitShown(QStringLiteral("faqItem"), 5));
        QCOMPARE(s.texts(QStringLiteral("faqGroupTitle")).size(), 3);
        s.themes(QStringLiteral("faq"));

        // The spaces around the word must not count, or nothing would match. Two questions remain,
        // both under one title, so the other two groups have gone with their questions.
        s.edit(QStringLiteral("faqSearch"), QStringLiteral(" پرداخت  "));
        CustomerTestScope::settle(100);
        QCOMPARE(s.texts(QStringLiteral("faqGroupTitle")), QStringList({QStringLiteral("پرداخت")}));
        QCOMPARE(s.shown(QStringLiteral("faqItem")).size(), 2);

        // Arabic kaf and yeh find the Persian letters.
        s.edit(QStringLiteral("faqSearch"), QStringLiteral("چند روز مي"));
        CustomerTestScope::settle(100);
        // The typed text ends in the Arabic yeh, a different code point from the Persian one, so a
        // plain comparison would give 0 here and not 1.
        QCOMPARE(s.shown(QStringLiteral("faqItem")).size(), 1);

        s.edit(QStringLiteral("faqSearch"), QStringLiteral("۷۲ ساعت"));
        CustomerTestScope::settle(100);
        QCOMPARE(s.shown(QStringLiteral("faqItem")).size(), 0);
        // With every group gone, the empty state has to explain it. The wording is taken from
        // HelpTexts, so editing the text there does not break the test.
        QCOMPARE(s.text(QStringLiteral("emptyStateTitle")), HelpTexts::faqNoMatch());

        // A query of spaces only counts as no query: all five questions return instead of the
        // empty state.
        s.edit(QStringLiteral("faqSearch"), QStringLiteral("   "));
        CustomerTestScope::settle(100);
        QCOMPARE(s.shown(QStringLiteral("faqItem")).size(), 5);
    }

    // Three sections open folded; a query of two characters or more replaces them
    // with the hits once 400 ms have passed on the clock.
    void helpHomeSearchesAfterTheDelay()
    {
        HelpScreen s;
        QVERIFY(s.open("HelpHomeScreen { anchors.fill: parent; audience: \"customer\" }"));
        QVERIFY(s.waitShown(QStringLiteral("helpSection"), 3));
        // Folded sections show their titles but no article rows, hence 3 sections and 0 rows.
        QCOMPARE(s.shown(QStringLiteral("helpArticleRow")).size(), 0);
        QVERIFY(s.server.requestsTo(QStringLiteral("/help")).constLast().bearer().isEmpty());
        s.themes(QStringLiteral("help-home"));

        // Drops the request that loaded the index, so the checks below see search traffic alone.
        s.server.clearRequests();
        s.edit(QStringLiteral("helpSearch"), QStringLiteral("پ"));
        // 500 ms is longer than the 400 ms delay, so it is the length of the query, one character,
        // that keeps the sections in place and not a timer still running.
        s.customer->advance(500ms);
        QCOMPARE(s.shown(QStringLiteral("helpSection")).size(), 3);
        s.edit(QStringLiteral("helpSearch"), QStringLiteral(" پرداخت "));
        s.customer->advance(300ms);
        // At 300 ms nothing may have gone out. As the list was cleared before the first edit, this
        // also proves that the one-character query sent nothing. The next 100 ms bring the wait to
        // exactly 400.
        QVERIFY(s.server.requests().isEmpty());
        s.customer->advance(100ms);
        QVERIFY(s.waitShown(QStringLiteral("helpResult")));
        QCOMPARE(s.server.requests().size(), 1);
        // The typed text had a space on each side; the server must receive the bare word.
        QCOMPARE(s.server.requests().first().queryValue(QStringLiteral("q")), QStringLiteral("پرداخت"));
    }

    // The sellers' help centre sits in the seller area's frame and is read with the
    // account's token.
    void sellerHelpInTheSellerFrame()
    {
        HelpScreen s;
        // Signing in comes before opening, so the first read of the index already has a token to
        // send. The requests are cleared afterwards to leave only those of the screen.
        s.customer->signIn(QStringLiteral("09120000002"));
        s.server.clearRequests();
        QVERIFY(s.open("HelpHomeScreen { anchors.fill: parent; audience: \"seller\" }"));
        QVERIFY(s.waitShown(QStringLiteral("helpSection"), 2));
        // Two sections open unfolded.
        QVERIFY(s.shown(QStringLiteral("helpArticleRow")).size() >= 3);
        const auto index = s.server.requestsTo(QStringLiteral("/seller/help"));
        QCOMPARE(index.size(), 1);
        QVERIFY(!index.first().bearer().isEmpty());
        s.customer->screenshotThemes(QStringLiteral("help-seller-1280"));
    }

    // The article's section titles the page and heads the text; the update line, the
    // body and the next-article button follow.
    void helpArticleShowsItsParts()
    {
        HelpScreen s;
        QVERIFY(s.open("HelpArticleScreen { anchors.fill: parent; audience: \"customer\"; slug: \"how-to-order\" }"));
        QVERIFY(s.waitShown(QStringLiteral("helpArticleTitle")));
        QCOMPARE(s.text(QStringLiteral("helpArticleTitle")), QStringLiteral("چطور سفارش ثبت کنم؟"));
        QCOMPARE(s.shown(QStringLiteral("helpSectionPill")).size(), 1);
        // Only the fixed beginning is compared, as the date after it belongs to the sample
        // article.
        QVERIFY(s.text(QStringLiteral("helpArticleUpdated")).startsWith(QStringLiteral("آخرین به‌روزرسانی: ")));
        // This article has a next one but none before it, so the previous button must be absent,
        // not merely disabled.
        QCOMPARE(s.shown(QStringLiteral("helpNext")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("helpPrevious")).size(), 0);
        QCOMPARE(s.shown(QStringLiteral("helpShare")).size(), 1);
        s.themes(QStringLiteral("help-article"));
    }

    // A static page shows its title and Jalali update line; an unknown slug the error.
    void staticPage()
    {
        HelpScreen s;
        QVERIFY(s.open("PageScreen { anchors.fill: parent; slug: \"terms\" }"));
        QVERIFY(s.waitShown(QStringLiteral("pageTitle")));
        QCOMPARE(s.text(QStringLiteral("pageTitle")), QStringLiteral("قوانین و مقررات"));
        // The year 1405 in Persian digits: a Gregorian year or Latin digits would fail here.
        QVERIFY(s.text(QStringLiteral("pageUpdated")).contains(QStringLiteral("۱۴۰۵")));
        s.themes(QStringLiteral("page"));

        // A second screen object, so the title already shown by the first cannot affect what is
        // looked for here.
        HelpScreen missing;
        QVERIFY(missing.open("PageScreen { anchors.fill: parent; slug: \"nothing-here\" }"));
        QVERIFY(missing.waitShown(QStringLiteral("errorView")));
    }

    // The configuration fills the rows; the deletion row is for signed-in users only;
    // the support mail names the version in its subject.
    void aboutRows()
    {
        HelpScreen s;
        QVERIFY(s.loadConfig());
        QVERIFY(s.open("AboutScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("aboutPhone")));
        QCOMPARE(s.shown(QStringLiteral("aboutTrustSeal")).size(), 1);
        // Nobody has signed in yet; the end of the test signs in and expects the same row to
        // appear.
        QCOMPARE(s.shown(QStringLiteral("aboutDelete")).size(), 0);
        QVERIFY(s.text(QStringLiteral("aboutVersion")).startsWith(QStringLiteral("نسخه ")));
        CustomerTestScope::settle(400);
        s.themes(QStringLiteral("about"));

        QObject *mail = s.shown(QStringLiteral("aboutSupportEmail")).first();
        QMetaObject::invokeMethod(mail, "activated");
        // The cast is unchecked and holds only while the test scope's platform supplies the fake
        // launcher, which records addresses in "launched".
        auto *launcher = static_cast<FakeUrlLauncherService *>(s.customer->scope().platform()->urlLauncher());
        QCOMPARE(launcher->launched.size(), 1);
        QCOMPARE(launcher->launched.first().scheme(), QStringLiteral("mailto"));
        // The query is decoded first because the subject contains a space, which a URL carries in
        // encoded form. The version number itself is left out of the comparison.
        QVERIFY(launcher->launched.first().query(QUrl::FullyDecoded).startsWith(QStringLiteral("subject=Kelvaro v")));

        // The configuration's addresses open outside only as web pages, mail or telephone.
        QObject *about = s.customer->find(QStringLiteral("aboutInfo"));
        QVERIFY(about);
        // "opened" starts as false, so a call that never reached the method would look like a
        // refusal. The telephone address below, which must return true, shows that the call does
        // get through.
        const auto launch = [about](const char *address) {
            bool opened = false;
            QMetaObject::invokeMethod(about, "launch", Q_RETURN_ARG(bool, opened), Q_ARG(QString, QString::fromLatin1(address)));
            return opened;
        };
        QVERIFY(!launch("file:///etc/passwd"));
        QVERIFY(!launch("javascript:alert(1)"));
        QVERIFY(!launch("smb://host/share"));
        // Still 1, from the support mail: the three refused addresses never reached the launcher.
        QCOMPARE(launcher->launched.size(), 1);
        QVERIFY(launch("tel:02112345678"));
        QCOMPARE(launcher->launched.size(), 2);
        QCOMPARE(launcher->launched.last().scheme(), QStringLiteral("tel"));

        // The screen stays open during the sign-in, so the row has to appear without a reload.
        s.customer->signIn();
        QVERIFY(s.waitShown(QStringLiteral("aboutDelete")));
    }

    // Local checks stop the send; the server's message for "email" goes under the
    // contact field; a sent message shows the success display.
    void contactForm()
    {
        HelpScreen s;
        QVERIFY(s.loadConfig());
        QVERIFY(s.open("ContactScreen { anchors.fill: parent }"));
        QCOMPARE(s.shown(QStringLiteral("contactChannels")).size(), 1);
        s.edit(QStringLiteral("contactName"), QStringLiteral("مریم احمدی"));
        s.edit(QStringLiteral("contactContact"), QStringLiteral("maryam@example.com"));
        s.edit(QStringLiteral("contactSubject"), QStringLiteral("پیگیری مرجوعی"));
        // Nine digits with two spaces on each side: 13 characters as typed, 9 once trimmed. The
        // form must refuse this message.
        s.edit(QStringLiteral("contactMessage"), QStringLiteral("  ۱۲۳۴۵۶۷۸۹  "));
        s.themes(QStringLiteral("contact"));
        s.press(QStringLiteral("contactSend"));
        // Gives a request sent by mistake time to arrive before the test claims there was none.
        CustomerTestScope::settle(100);
        QVERIFY(!s.fieldError(QStringLiteral("contactMessage")).isEmpty());
        QVERIFY(s.server.requestsTo(QStringLiteral("/contact")).isEmpty());

        s.edit(QStringLiteral("contactMessage"), QStringLiteral("کالای مرجوعی هنوز بررسی نشده است."));
        // The scripted refusal serves one request only; the second press below sends the same form
        // and succeeds without further scripting.
        s.server.script("POST", QStringLiteral("/contact"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات نادرست است."),
                                               {{"email", {"این ایمیل پذیرفته نیست."}}}));
        s.press(QStringLiteral("contactSend"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.fieldError(QStringLiteral("contactContact")).isEmpty(); }));
        // The form has one field for either kind of contact, so an error the server files under
        // "email" must be mapped to "contactContact". The name field stays free of errors.
        QCOMPARE(s.fieldError(QStringLiteral("contactContact")), QStringLiteral("این ایمیل پذیرفته نیست."));
        QCOMPARE(s.fieldError(QStringLiteral("contactName")), QString());

        s.press(QStringLiteral("contactSend"));
        QVERIFY(s.waitShown(QStringLiteral("contactSent")));
        const auto sent = s.server.requestsTo(QStringLiteral("/contact"));
        // One refused and one accepted. The first press was stopped by the local check and never
        // became a request.
        QCOMPARE(sent.size(), 2);
        const SandboxJson body = sent.constLast().json();
        QCOMPARE(body["email"].get<std::string>(), std::string("maryam@example.com"));
        // The contact is sent under one key only: an address goes out as "email", and "mobile" is
        // left out entirely.
        QVERIFY(!body.contains("mobile"));
        s.customer->screenshotThemes(QStringLiteral("contact-sent-1280"));
    }

    // Both fields are cleaned before sending as a guest; the answer shows the order,
    // its parcels and its history newest first; a wrong pair clears the result.
    void trackingAGuestOrder()
    {
        HelpScreen s;
        // Signed in on purpose: without an account token to leave out, the empty bearer checked
        // below would prove nothing.
        s.customer->signIn();
        QVERIFY(s.open("TrackOrderScreen { anchors.fill: parent; orderNumber: \"ZD-1403-100231\" }"));
        QCOMPARE(s.field(QStringLiteral("trackNumber"))->property("text").toString(), QStringLiteral("ZD-1403-100231"));
        // The number given to the screen fills the field but does not start a search, since the
        // mobile is still missing.
        QVERIFY(s.server.requestsTo(QStringLiteral("/orders/track")).isEmpty());
        s.edit(QStringLiteral("trackNumber"), QStringLiteral("  ZD-1403-100231 "));
        s.edit(QStringLiteral("trackMobile"), QStringLiteral("+98 912 000 0001"));
        s.press(QStringLiteral("trackSend"));
        QVERIFY(s.waitShown(QStringLiteral("trackOrderTitle")));
        const SandboxRequest sent = s.server.requestsTo(QStringLiteral("/orders/track")).constLast();
        QVERIFY(sent.bearer().isEmpty());
        QCOMPARE(sent.json()["number"].get<std::string>(), std::string("ZD-1403-100231"));
        // "+98 912 000 0001" loses its spaces and has +98 replaced by 0, giving 09120000001.
        QCOMPARE(sent.json()["mobile"].get<std::string>(), std::string("09120000001"));
        QCOMPARE(s.shown(QStringLiteral("trackParcel")).size(), 2);
        const QStringList steps = s.texts(QStringLiteral("trackStepLabel"));
        QCOMPARE(steps.size(), 3);
        // "Sent" is the latest of the three steps, so finding it first shows the newest-first
        // order.
        QCOMPARE(steps.first(), QStringLiteral("ارسال شد"));
        QVERIFY(s.texts(QStringLiteral("trackParcelDate")).first().startsWith(QStringLiteral("ارسال شده در ")));
        CustomerTestScope::settle(200);
        s.themes(QStringLiteral("track"));

        s.edit(QStringLiteral("trackMobile"), QStringLiteral("09129999999"));
        s.press(QStringLiteral("trackSend"));
        // The earlier result must disappear, or the old order would stand beside a mobile it does
        // not belong to. Waiting for that also ensures the answer is in before the toast is read.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("trackOrderTitle")).isEmpty(); }));
        QCOMPARE(s.toast(), HelpTexts::orderNotFound());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included here,
// after the class.
KELVARO_TEST(TestHelpScreens)
#include "test_help_screens.moc"
