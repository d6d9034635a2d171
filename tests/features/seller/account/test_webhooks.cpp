// The shop's webhooks: the models as the server's answers make them (events as
// objects or plain texts, the note, the limit, a delivery's fallbacks and its sheet),
// the device's address check, and the two pages on screen, offscreen, over the
// substitute server's sample shop: the list with its note and limit, the form's
// bodies, checks and refusals, the sheet held open while a creation runs, the signing
// secret shown once and kept nowhere else (no log line, no page state, no file, no
// error report), a webhook's page with its buttons, test, new key, edit, deletion,
// the delivery log and its sheet, redelivery, an unknown webhook, the colleague
// without access, the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/webhook_form_sheet.h"
#include "features/seller/account/webhook_texts.h"
#include "features/seller/account/webhooks.h"
#include "features/seller/account/webhooks_view.h"
#include "await_task.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kHooksOwner[] = "09120000002";
const char kHooksColleague[] = "09120000011";
QStringList g_webhookLog;

void webhookLogCatcher(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_webhookLog << message;
}

struct HooksPage : SampleScreen {
    explicit HooksPage(const char *account = kHooksOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    bool open(const char *waitFor = "webhookCard", QSize size = QSize(1280, 900))
    {
        return show("WebhooksScreen { anchors.fill: parent }", size) && waitShown(QString::fromLatin1(waitFor))
               && CustomerTestScope::waitForRest(window());
    }
    bool openDetail(qint64 id, const char *waitFor = "deliveryTile", QSize size = QSize(1280, 900))
    {
        return show("WebhookDetailScreen { anchors.fill: parent; webhookId: " + QByteArray::number(id) + " }", size)
               && waitShown(QString::fromLatin1(waitFor)) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // The chips' labels.
    QStringList labels(const QString &objectName) const
    {
        QStringList out;
        for (QQuickItem *item : shown(objectName))
            out << item->property("label").toString();
        return out;
    }
    // The stop of a Tab walk that is the card of an item so named itself (its surface,
    // not a button on it), or null.
    static QQuickItem *stopIn(const ScreenDriver::TabWalk &walk, const QString &outer)
    {
        QQuickItem *stop = walk.first.value(QStringLiteral("softCardSurface"));
        for (QQuickItem *up = stop; up; up = up->parentItem())
            if (up->objectName() == outer)
                return stop;
        return nullptr;
    }
    SandboxJson &store()
    {
        return server.state()["seller"]["webhooks"][kHooksOwner];
    }
    WebhookFormView *form() const { return qobject_cast<WebhookFormView *>(customer->find(QStringLiteral("webhookForm"))); }
    WebhookDetailView *detail() const
    {
        return qobject_cast<WebhookDetailView *>(customer->find(QStringLiteral("webhookDetailState")));
    }
    bool sheetUp() const { return waitShown(QStringLiteral("webhookFormContent")) && CustomerTestScope::waitForRest(window()); }
    bool sheetGone() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("webhookFormContent")); });
    }
    bool eventsShown() const { return waitShown(QStringLiteral("webhookEvent_order.created")); }
    int loads(const QString &path = QStringLiteral("/seller/webhooks")) const
    {
        return int(server.requestsTo("GET", path).size());
    }
    bool confirm()
    {
        return waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(window())
               && click(QStringLiteral("confirmButton"));
    }
    // Whether the text is anywhere it must never be: a log line, a file under the data
    // directory (preferences, cache), an error report sent, the page's state.
    QString leakOf(const QString &secret, QObject *state, const char *property) const
    {
        for (const QString &line : std::as_const(g_webhookLog))
            if (line.contains(secret))
                return QStringLiteral("log: ") + line;
        QDirIterator files(customer->dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                return QStringLiteral("file: ") + file.fileName();
        }
        for (const SandboxRequest &r : server.requestsTo("POST", QStringLiteral("/app/errors")))
            if (r.body.contains(secret.toUtf8()))
                return QStringLiteral("error report");
        if (state) {
            const QVariant value = state->property(property);
            if (QString::fromUtf8(QJsonDocument::fromVariant(value.toMap()).toJson()).contains(secret))
                return QStringLiteral("page state");
        }
        if (toast().contains(secret))
            return QStringLiteral("toast");
        return QString();
    }
};

JsonValue hookJson(qint64 id, bool active)
{
    return {{"id", id}, {"url", "https://h" + std::to_string(id) + ".example.ir/x"}, {"active", active}};
}
} // namespace

class TestWebhookModels : public QObject {
    Q_OBJECT
private slots:
    void note_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QString>("note");
        const QString fixed = WebhookTexts::noteMiddle();
        QTest::newRow("nothing") << QByteArray("{}")
                                 << WebhookTexts::notePrefix() + QStringLiteral("X-Kelvaro-Signature") + fixed + QStringLiteral(".");
        QTest::newRow("both") << QByteArray(R"({"signature_header":"X-Shop-Sig","disable_after_failures":12})")
                              << WebhookTexts::notePrefix() + QStringLiteral("X-Shop-Sig") + fixed
                                     + QStringLiteral("؛ پس از ۱۲ خطای پیاپی وب‌هوک خودکار غیرفعال می‌شود.");
        QTest::newRow("empty header") << QByteArray(R"({"signature_header":""})")
                                      << WebhookTexts::notePrefix() + QStringLiteral("X-Kelvaro-Signature") + fixed
                                             + QStringLiteral(".");
    }
    // The note names the server's header, else ours, and the disabling only when given.
    void note()
    {
        QFETCH(QByteArray, meta);
        QFETCH(QString, note);
        QCOMPARE(WebhookRules::note(FinWebhooks::fromResponse({}, *Json::parse(meta))), note);
    }

    void limit_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<bool>("atLimit");
        QTest::newRow("2 of 2, one inactive") << QByteArray(R"({"max_webhooks":2})") << true;
        QTest::newRow("2 of 3") << QByteArray(R"({"max_webhooks":3})") << false;
        QTest::newRow("no limit") << QByteArray("{}") << false;
    }
    // Inactive webhooks count toward the limit.
    void limit()
    {
        QFETCH(QByteArray, meta);
        QFETCH(bool, atLimit);
        const FinWebhooks w = FinWebhooks::fromResponse({hookJson(1, true), hookJson(2, false)}, *Json::parse(meta));
        QCOMPARE(w.atLimit(), atLimit);
    }

    // Events as plain texts are chips and keys; a secret in a list answer is not read,
    // one in a creation's answer is; the card's chip and facts.
    void webhookReading()
    {
        JsonValue json = hookJson(3, false);
        json["events"] = {"order.created", "order.paid"};
        json["secret"] = "whsec_leaked";
        json["failure_count"] = 3;
        json["disabled_at"] = "2026-03-20T10:00:00Z";
        json["actions"] = {{"test", true}};
        const FinWebhooks list = FinWebhooks::fromResponse({json}, JsonValue::object());
        const FinWebhook &h = list.items.first();
        QCOMPARE(h.eventKeys(), (QStringList{QStringLiteral("order.created"), QStringLiteral("order.paid")}));
        QVERIFY(!h.secret.has_value());
        QVERIFY(h.canTest && !h.canRotate && !h.canEdit && !h.canDelete);
        QCOMPARE(FinWebhook::fromJson(json, true).secret, std::optional<QString>(QStringLiteral("whsec_leaked")));
        const QVariantMap card = WebhookRules::card(h, QDateTime::currentDateTimeUtc());
        QCOMPARE(card.value("events").toStringList(), h.eventKeys());
        QCOMPARE(card.value("status").toString(), WebhookTexts::inactive());
        QCOMPARE(card.value("tone").toInt(), int(BadgeTone::Neutral));
        const QString facts = card.value("facts").toString();
        QVERIFY2(facts.startsWith(QStringLiteral("۳ خطای پیاپی • ") + WebhookTexts::disabledAt()), qPrintable(facts));
        // Objects win over texts when both are there.
        json["events"] = JsonValue::array({{{"key", "order.paid"}, {"label", "پرداخت"}}, "order.created"});
        QCOMPARE(FinWebhook::fromJson(json).eventKeys(), QStringList{QStringLiteral("order.paid")});
    }

    void addressCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("passes");
        QTest::newRow("unencrypted") << QStringLiteral("http://hooks.example.ir/x") << false;
        QTest::newRow("11 characters") << QStringLiteral("https://abc") << false;
        QTest::newRow("12 characters") << QStringLiteral("https://abcd") << true;
        QTest::newRow("spaces around") << QStringLiteral("   https://abcd  ") << true;
        QTest::newRow("11 with spaces") << QStringLiteral(" https://abc ") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void addressCheck()
    {
        QFETCH(QString, address);
        QFETCH(bool, passes);
        QCOMPARE(WebhookRules::checkUrl(address), passes ? QString() : WebhookTexts::urlRule());
    }

    void delivery_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("codeRow");
        QTest::addColumn<QString>("payload");
        QTest::newRow("labels and ms") << QByteArray(R"({"event":"order.paid","event_label":"پرداخت","status":"failed",
            "status_label":"ناموفق","attempts":3,"response_code":503,"duration_ms":1250,"created_at_jalali":"1403/01/05",
            "payload":{"a":{"b":1}}})")
                                       << QStringLiteral("پرداخت") << QStringLiteral("ناموفق")
                                       << Persian::ltr(QStringLiteral("HTTP ۵۰۳")) + QStringLiteral(" • ") + Persian::ltr(QStringLiteral("۱٬۲۵۰ ms"))
                                              + QStringLiteral(" • ۳ تلاش • ۱۴۰۳/۰۱/۰۵")
                                       << QStringLiteral("۵۰۳") << QStringLiteral("{\n  \"a\": {\n    \"b\": 1\n  }\n}");
        QTest::newRow("fallbacks") << QByteArray(R"({"event":"order.paid","status":"delivered","attempts":1,
            "duration":40,"payload":[1,2]})")
                                   << QStringLiteral("order.paid") << QStringLiteral("delivered")
                                   << Persian::ltr(QStringLiteral("۴۰ ms")) + QStringLiteral(" • ۱ تلاش • —") << QStringLiteral("—") << QStringLiteral("{}");
    }
    // A delivery's row and sheet: the event key without its label, the status without
    // its label, "duration" without "duration_ms", "—" without a time or a code (and
    // no HTTP fact), a payload that is no object shown as {}, an object indented by two.
    void delivery()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, status);
        QFETCH(QString, facts);
        QFETCH(QString, codeRow);
        QFETCH(QString, payload);
        const QVariantMap row = WebhookRules::delivery(FinDelivery::fromJson(*Json::parse(json)));
        QCOMPARE(row.value("title").toString(), title);
        QCOMPARE(row.value("status").toString(), status);
        QCOMPARE(row.value("facts").toString(), facts);
        const QVariantMap sheet = row.value("sheet").toMap();
        QCOMPARE(sheet.value("rows").toList().value(1).toMap().value("value").toString(), codeRow);
        QCOMPARE(sheet.value("payload").toString(), payload);
        QVERIFY(!row.value("canRedeliver").toBool());
    }

    void testOutcome_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::newRow("delivered false") << QByteArray(R"({"delivered":false,"status":"delivered","message":"رد شد"})")
                                         << false << QStringLiteral("رد شد");
        QTest::newRow("status delivered") << QByteArray(R"({"status":"delivered","status_label":"تحویل‌شده"})") << true
                                          << QStringLiteral("تحویل‌شده");
        QTest::newRow("delivered true") << QByteArray(R"({"delivered":true,"status":"failed","message":"رسید"})") << true
                                        << QStringLiteral("رسید");
    }
    // A test's outcome: "delivered" decides, else the status; the message, else the
    // status label.
    void testOutcome()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, success);
        QFETCH(QString, message);
        const FinDelivery d = FinDelivery::fromJson(*Json::parse(json));
        QCOMPARE(d.succeeded(), success);
        QCOMPARE(WebhookRules::testMessage(d), message);
    }

    // The rows' paths and query: every id one segment, the deliveries' page, the
    // rotation's secret and notice; an answer whose data is no object fails "parse".
    void repositoryRequests()
    {
        HooksPage f;
        SellerAccountRepository *repo = sellerAccountRepositoryProvider(f.customer->scope());
        const PagedList<FinDelivery> page2 = awaitTask(repo->deliveries(11, 2));
        QCOMPARE(page2.items.size(), 6);
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/webhooks/11/deliveries")).last().queryValue(
                     QStringLiteral("page")),
                 QStringLiteral("2"));
        const WebhookSecret secret = awaitTask(repo->rotateWebhookSecret(12));
        QVERIFY(secret.secret.startsWith(QStringLiteral("whsec_")));
        QVERIFY(secret.notice.has_value());
        awaitTask(repo->redeliver(893));
        QCOMPARE(f.server.requestsTo("POST", QStringLiteral("/seller/deliveries/893/redeliver")).size(), 1);
        f.server.script("POST", QStringLiteral("/seller/deliveries/894/redeliver"), SandboxResponse::envelope(JsonValue::array()));
        try {
            awaitTaskOrThrow(repo->redeliver(894));
            QFAIL("a list as data was taken");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("parse"));
        }
        const QList<FinOption> events = awaitTask(repo->webhookEvents());
        QCOMPARE(events.value(0).key, QStringLiteral("order.created"));
    }
};

class TestWebhooksScreen : public QObject {
    Q_OBJECT
private slots:
    // The sample shop's page: the note with the server's header and the disabling, the
    // cards in the server's order (the disabled one muted, with its facts), and the new
    // button under the limit.
    void page()
    {
        HooksPage f;
        QVERIFY(f.open("webhookCard", QSize(1280, 900)));
        QVERIFY(f.waitShown(QStringLiteral("webhookCard"), 2));
        QCOMPARE(f.texts(QStringLiteral("webhookUrl")),
                 (QStringList{QStringLiteral("https://erp.nikname-shop.ir/hooks/kelvaro"),
                              QStringLiteral("https://stock.nikname-shop.ir/webhook")}));
        QCOMPARE(f.labels(QStringLiteral("webhookStatus")), (QStringList{WebhookTexts::active(), WebhookTexts::inactive()}));
        QVERIFY(f.text(QStringLiteral("webhooksNote")).contains(QStringLiteral("X-Kelvaro-Signature")));
        QVERIFY(f.text(QStringLiteral("webhooksNote")).contains(QStringLiteral("۱۰ خطای پیاپی")));
        QVERIFY(f.texts(QStringLiteral("webhookFacts")).value(1).contains(QStringLiteral("۱۰ خطای پیاپی")));
        QVERIFY(f.visible(QStringLiteral("webhookNew")));
        f.pictures(QStringLiteral("seller-webhooks"));
    }

    // Two webhooks of "max_webhooks" 2, one inactive: no new button; none at all: the
    // empty text and the button.
    void limitAndEmpty()
    {
        {
            HooksPage f;
            QVERIFY(f.open());
            f.store()["max_webhooks"] = 2;
            QMetaObject::invokeMethod(f.customer->find(QStringLiteral("webhooksState")), "reload");
            QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("webhookNew")); }));
        }
        HooksPage f;
        QVERIFY(f.open());
        f.store()["hooks"] = SandboxJson::array();
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("webhooksState")), "reload");
        QVERIFY(f.waitShown(QStringLiteral("webhooksEmpty")));
        QVERIFY(f.visible(QStringLiteral("webhookNew")));
    }

    // A new webhook's form starts with "https://", nothing ticked and no switch; the
    // address check refuses on the device and sends nothing; the body is the trimmed
    // address and the events in the order ticked, without "active"; the secret shows
    // once, is kept nowhere else and reaches the clipboard only on "کپی"; Esc does not
    // close its dialog.
    void createSendsAndShowsOnce()
    {
        HooksPage f;
        QVERIFY(f.open());
        QGuiApplication::clipboard()->clear();
        QVERIFY(f.click(QStringLiteral("webhookNew")));
        QVERIFY(f.sheetUp() && f.eventsShown());
        QCOMPARE(f.form()->url(), QStringLiteral("https://"));
        QVERIFY(f.form()->selected().isEmpty());
        QVERIFY(!f.visible(QStringLiteral("webhookActive")));
        for (const QString &bad : {QStringLiteral("http://hooks.example.ir/x"), QStringLiteral("https://abc")}) {
            f.edit(QStringLiteral("webhookUrlField"), bad);
            QVERIFY(f.click(QStringLiteral("webhookSubmit")));
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.form()->urlError() == WebhookTexts::urlRule(); }));
            f.form()->setUrl(QString());
        }
        f.edit(QStringLiteral("webhookUrlField"), QStringLiteral("  https://erp2.nikname-shop.ir/in  "));
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.form()->error() == WebhookTexts::eventsRule(); }));
        QCOMPARE(f.server.requestsTo("POST", QStringLiteral("/seller/webhooks")).size(), 0);
        QVERIFY(f.click(QStringLiteral("webhookEvent_order.shipped")));
        QVERIFY(f.click(QStringLiteral("webhookEvent_order.created")));
        f.pictures(QStringLiteral("seller-webhook-form"));
        g_webhookLog.clear();
        QtMessageHandler previous = qInstallMessageHandler(webhookLogCatcher);
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")));
        const QList<SandboxRequest> posts = f.server.requestsTo("POST", QStringLiteral("/seller/webhooks"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json(), (JsonValue{{"url", "https://erp2.nikname-shop.ir/in"},
                                                  {"events", {"order.shipped", "order.created"}}}));
        const QString secret = f.text(QStringLiteral("finSecretValue"));
        QVERIFY(secret.startsWith(QStringLiteral("whsec_")));
        QCOMPARE(f.text(QStringLiteral("finSecretTitle")), WebhookTexts::secretTitle());
        QVERIFY(f.sheetGone());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.visible(QStringLiteral("finSecretSaved")));
        QVERIFY(f.waitShown(QStringLiteral("webhookCard"), 3));
        qInstallMessageHandler(previous);
        const QString leak = f.leakOf(secret, f.customer->find(QStringLiteral("webhooksState")), "page");
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        f.pictures(QStringLiteral("seller-webhook-secret"));
        QVERIFY(f.click(QStringLiteral("finSecretCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), secret);
        QGuiApplication::clipboard()->clear();
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("finSecretSaved")); }));
    }

    // While the creation runs, neither Esc nor a click outside closes the sheet; the
    // answer then closes it and the secret shows.
    void sheetHeldWhileCreating()
    {
        HooksPage f;
        QVERIFY(f.open());
        f.server.script("POST", QStringLiteral("/seller/webhooks"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(QStringLiteral("webhookNew")));
        QVERIFY(f.sheetUp() && f.eventsShown());
        f.edit(QStringLiteral("webhookUrlField"), QStringLiteral("https://erp2.nikname-shop.ir/in"));
        QVERIFY(f.click(QStringLiteral("webhookEvent_order.paid")));
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(f.server.waitForHeld(1));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        CustomerTestScope::settle(200);
        QVERIFY(f.visible(QStringLiteral("webhookFormContent")));
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")));
        QVERIFY(f.sheetGone());
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("urlError");
        QTest::addColumn<QString>("error");
        QTest::newRow("events only") << QByteArray(R"({"events":["رویداد نامعتبر"]})") << QString()
                                     << QStringLiteral("رویداد نامعتبر");
        QTest::newRow("url only") << QByteArray(R"({"url":["شبکهٔ داخلی مجاز نیست."]})")
                                  << QStringLiteral("شبکهٔ داخلی مجاز نیست.") << QString();
        QTest::newRow("no fields") << QByteArray("{}") << QString() << QStringLiteral("خطای سرور");
    }
    // The server's messages: the address's under the field, the events' in the red
    // note, a general one in the note; the sheet stays with what was typed.
    void refusals()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, urlError);
        QFETCH(QString, error);
        HooksPage f;
        QVERIFY(f.open());
        f.server.script("POST", QStringLiteral("/seller/webhooks"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("خطای سرور"),
                                               *Json::parse(fields)));
        QVERIFY(f.click(QStringLiteral("webhookNew")));
        QVERIFY(f.sheetUp() && f.eventsShown());
        f.edit(QStringLiteral("webhookUrlField"), QStringLiteral("https://erp2.nikname-shop.ir/in"));
        QVERIFY(f.click(QStringLiteral("webhookEvent_order.paid")));
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.form()->busy() && f.server.requestsTo("POST", QStringLiteral("/seller/webhooks")).size() == 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.form()->error() == error && f.form()->urlError() == urlError; }));
        QVERIFY(f.visible(QStringLiteral("webhookFormContent")));
        QCOMPARE(f.form()->url(), QStringLiteral("https://erp2.nikname-shop.ir/in"));
    }

    // A colleague without the "api" ability sees the no-access view.
    void colleagueLocked()
    {
        HooksPage f(kHooksColleague);
        QVERIFY(f.open("finLocked"));
        QVERIFY(!f.visible(QStringLiteral("webhookNew")));
    }

    // Tab reaches the cards and "وب‌هوک جدید"; Enter on a card opens its webhook's page,
    // Enter on the new button opens the sheet and Esc closes it.
    void keyboard()
    {
        HooksPage f;
        QVERIFY(f.open());
        const ScreenDriver::TabWalk walk = f.tabWalk(6);
        QQuickItem *card = HooksPage::stopIn(walk, QStringLiteral("webhookCard"));
        QVERIFY2(card, qPrintable(walk.trail()));
        card->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        Router *router = appRouterProvider(f.customer->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return router->location() == QStringLiteral("/s/webhooks/11"); }));
        QVERIFY2(walk.stops.contains(QStringLiteral("webhookNew")), qPrintable(walk.trail()));
        walk.first.value(QStringLiteral("webhookNew"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone());
    }
};

class TestWebhookDetail : public QObject {
    Q_OBJECT
private slots:
    // The working webhook: its card, the three buttons and "حذف", page 1 of its log (20
    // of 26); a delivery opens its sheet with the payload indented by two spaces.
    void page()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        QCOMPARE(f.text(QStringLiteral("webhookUrl")), QStringLiteral("https://erp.nikname-shop.ir/hooks/kelvaro"));
        for (const char *name : {"webhookEdit", "webhookTest", "webhookRotate", "webhookDelete"})
            QVERIFY2(f.visible(QString::fromLatin1(name)), name);
        QCOMPARE(f.detail()->model()->count(), 20);
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/webhooks/11/deliveries")).first().queryValue(
                     QStringLiteral("page")),
                 QStringLiteral("1"));
        QVERIFY(f.texts(QStringLiteral("deliveryFacts")).value(1).contains(QStringLiteral("HTTP ۲۰۰")));
        f.pictures(QStringLiteral("seller-webhook-detail"));
        QVERIFY(f.click(QStringLiteral("deliveryTile"), 1));
        QVERIFY(f.waitShown(QStringLiteral("deliverySheetContent")) && CustomerTestScope::waitForRest(f.window()));
        const QString payload = f.text(QStringLiteral("deliveryPayloadText"));
        QVERIFY2(payload.startsWith(QStringLiteral("{\n  \"")), qPrintable(payload));
        QCOMPARE(f.text(QStringLiteral("deliveryResponseText")), QStringLiteral("{\"ok\":true}"));
        f.pictures(QStringLiteral("seller-webhook-delivery"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("deliverySheetContent")); }));
    }

    void test_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("toast");
        QTest::newRow("delivered") << qint64(11) << QStringLiteral("رویداد آزمایشی با موفقیت تحویل شد.");
        QTest::newRow("not delivered") << qint64(12) << QStringLiteral("نشانی شما رویداد آزمایشی را نپذیرفت (HTTP 404).");
    }
    // A test shows the server's message (success or warning), then the list and page 1
    // of the log are loaded again, the test delivery first.
    void test()
    {
        QFETCH(qint64, id);
        QFETCH(QString, toast);
        HooksPage f;
        QVERIFY(f.openDetail(id));
        const QString log = QStringLiteral("/seller/webhooks/%1/deliveries").arg(id);
        const int hooks = f.loads();
        const int pages = f.loads(log);
        QVERIFY(f.click(QStringLiteral("webhookTest")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == toast; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.detail()->busy(); }));
        QCOMPARE(f.loads(), hooks + 1);
        QCOMPARE(f.loads(log), pages + 1);
        QCOMPARE(f.server.requestsTo("GET", log).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("deliveryTitle")) == QStringLiteral("رویداد آزمایشی"); }));
    }

    // A new key asks first; the page stays busy until the show-once dialog is closed;
    // nothing is reloaded; the secret is in no log line, file or error report.
    void rotateKeepsBusy()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        const int hooks = f.loads();
        g_webhookLog.clear();
        QtMessageHandler previous = qInstallMessageHandler(webhookLogCatcher);
        QVERIFY(f.click(QStringLiteral("webhookRotate")));
        QVERIFY(f.confirm());
        QVERIFY(f.waitShown(QStringLiteral("finSecretSaved")));
        const QString secret = f.text(QStringLiteral("finSecretValue"));
        QVERIFY(secret.startsWith(QStringLiteral("whsec_")));
        QCOMPARE(f.text(QStringLiteral("finSecretTitle")), QStringLiteral("کلید امضای جدید"));
        QCOMPARE(f.text(QStringLiteral("finSecretNotice")),
                 QStringLiteral("کلید قبلی باطل شد؛ این کلید فقط همین یک بار نمایش داده می‌شود."));
        CustomerTestScope::settle(200);
        QVERIFY(f.detail()->busy());
        QVERIFY(!f.item(QStringLiteral("webhookTest"))->isEnabled());
        QVERIFY(f.shown(QStringLiteral("deliveryRedeliver")).isEmpty());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.visible(QStringLiteral("finSecretSaved")));
        QVERIFY(f.click(QStringLiteral("finSecretSaved")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.detail()->busy(); }));
        qInstallMessageHandler(previous);
        QCOMPARE(f.loads(), hooks);
        const QString leak = f.leakOf(secret, f.detail(), "hook");
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
    }

    // Editing sends the old events first, then those ticked later, and "active"; the
    // saved toast follows and the list is loaded again.
    void editBody()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        const int hooks = f.loads();
        QVERIFY(f.click(QStringLiteral("webhookEdit")));
        QVERIFY(f.sheetUp() && f.eventsShown());
        QVERIFY(f.visible(QStringLiteral("webhookActive")));
        QCOMPARE(f.form()->url(), QStringLiteral("https://erp.nikname-shop.ir/hooks/kelvaro"));
        QVERIFY(f.click(QStringLiteral("webhookEvent_payout.paid")));
        QVERIFY(f.click(QStringLiteral("webhookEvent_order.created")));
        f.pictures(QStringLiteral("seller-webhook-edit"));
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == WebhookTexts::saved(); }));
        QVERIFY(f.sheetGone());
        const JsonValue body = f.server.requestsTo("PATCH", QStringLiteral("/seller/webhooks/11")).last().json();
        QCOMPARE(body, (JsonValue{{"url", "https://erp.nikname-shop.ir/hooks/kelvaro"},
                                  {"events", {"order.paid", "order.cancelled", "payout.paid"}},
                                  {"active", true}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.loads() == hooks + 1; }));
    }

    // An event no longer offered stays selected and is sent again.
    void editKeepsUnofferedEvent()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        f.store()["hooks"][0]["events"].push_back({{"key", "legacy.event"}, {"label", "قدیمی"}});
        f.detail()->refresh();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.labels(QStringLiteral("webhookEvent")).contains(QStringLiteral("قدیمی")); }));
        QVERIFY(f.click(QStringLiteral("webhookEdit")));
        QVERIFY(f.sheetUp() && f.eventsShown());
        f.server.script("PATCH", QStringLiteral("/seller/webhooks/11"),
                        SandboxResponse::envelope({{"id", 11}, {"url", "https://erp.nikname-shop.ir/hooks/kelvaro"}}));
        QVERIFY(f.click(QStringLiteral("webhookSubmit")));
        QVERIFY(f.sheetGone());
        const JsonValue body = f.server.requestsTo("PATCH", QStringLiteral("/seller/webhooks/11")).last().json();
        QCOMPARE(body["events"].back(), JsonValue("legacy.event"));
    }

    // Redelivery: every row's button is gone while it runs, then the toast and page 1
    // of the log again; the list of webhooks is not reloaded.
    void redeliver()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        const QString log = QStringLiteral("/seller/webhooks/11/deliveries");
        const int hooks = f.loads();
        const int pages = f.loads(log);
        f.server.script("POST", QStringLiteral("/seller/deliveries/899/redeliver"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(QStringLiteral("deliveryRedeliver"), 0));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("deliveryRedeliver")).isEmpty(); }));
        QVERIFY(f.server.releaseOne());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == WebhookTexts::redelivered(); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.detail()->busy(); }));
        QCOMPARE(f.loads(log), pages + 1);
        QCOMPARE(f.server.requestsTo("GET", log).last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(f.loads(), hooks);
        QCOMPARE(f.server.requestsTo("POST", QStringLiteral("/seller/deliveries/899/redeliver")).size(), 1);
    }

    // Deleting asks, sends DELETE and says so; a refused test shows the server's
    // message and reloads nothing.
    void deleteAndRefusal()
    {
        HooksPage f;
        QVERIFY(f.openDetail(12));
        f.server.script("POST", QStringLiteral("/seller/webhooks/12/test"),
                        SandboxResponse::error(429, QStringLiteral("rate_limited"), QStringLiteral("کمی صبر کنید.")));
        const int hooks = f.loads();
        QVERIFY(f.click(QStringLiteral("webhookTest")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("کمی صبر کنید."); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.detail()->busy(); }));
        QCOMPARE(f.loads(), hooks);
        QVERIFY(f.click(QStringLiteral("webhookDelete")));
        QVERIFY(f.confirm());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == WebhookTexts::removed(); }));
        QCOMPARE(f.server.requestsTo("DELETE", QStringLiteral("/seller/webhooks/12")).size(), 1);
    }

    void missing_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("unreadable path") << qint64(0);
        QTest::newRow("not in the list") << qint64(99);
    }
    // An id the list does not have ends in "وب‌هوک پیدا نشد" once the list has loaded.
    void missing()
    {
        QFETCH(qint64, id);
        HooksPage f;
        QVERIFY(f.openDetail(id, "webhookMissing"));
        QCOMPARE(f.item(QStringLiteral("webhookMissing"))->property("title").toString(), WebhookTexts::notFound());
        QVERIFY(!f.visible(QStringLiteral("webhookDelete")));
        QCOMPARE(f.server.requestsTo("GET", QStringLiteral("/seller/webhooks/0/deliveries")).size(), 0);
    }

    // A webhook without action flags: its card and log, no buttons and no delete.
    void withoutActions()
    {
        HooksPage f;
        QVERIFY(f.openDetail(12));
        QVERIFY(f.visible(QStringLiteral("webhookDelete")));
        f.store()["hooks"][1]["actions"] = SandboxJson::object();
        f.detail()->refresh();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("webhookDelete")); }));
        for (const char *name : {"webhookEdit", "webhookTest", "webhookRotate", "webhookButtons"})
            QVERIFY2(!f.visible(QString::fromLatin1(name)), name);
        QVERIFY(f.visible(QStringLiteral("webhookCard")));
        QVERIFY(f.visible(QStringLiteral("deliveryTile")));
    }

    // Tab reaches the buttons and the deliveries; Enter on a delivery opens its sheet,
    // Esc closes it.
    void keyboard()
    {
        HooksPage f;
        QVERIFY(f.openDetail(11));
        const ScreenDriver::TabWalk walk = f.tabWalk(8);
        for (const char *name : {"webhookDelete", "webhookEdit", "webhookTest", "webhookRotate", "deliveryRedeliver"})
            QVERIFY2(walk.stops.contains(QString::fromLatin1(name)), qPrintable(walk.trail()));
        QQuickItem *tile = HooksPage::stopIn(walk, QStringLiteral("deliveryTile"));
        QVERIFY2(tile, qPrintable(walk.trail()));
        tile->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("deliverySheetContent")) && CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("deliverySheetContent")); }));
    }
};

KELVARO_TEST(TestWebhookModels)
KELVARO_TEST(TestWebhooksScreen)
KELVARO_TEST(TestWebhookDetail)
#include "test_webhooks.moc"
