// The plans page on screen, offscreen, over the substitute server's sample shop: the
// current plan (3 days left, then ended), the cooperation model and the plans with their
// buttons; a wallet purchase (its body, the wallet debited, the toast, the plans and the
// user reloaded); a purchase whose answer is lost, sent again from the same sheet and
// from a reopened one (locked to its method, one purchase under one key), and a refusal
// followed by another method under a new key; the gateway road (the payment sheet
// pending, the gateway page settling it, "بررسی وضعیت" showing success, closing reloads
// plans, history and user) and a failed payment; one gateway without a drop-down, only
// "gateway" without gateways; the keyboard; and pictures in both themes at two widths
// (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "fake_platform.h"
#include "features/seller/finance/plans_view.h"
#include "screen_driver.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {
const char kPlansOwner[] = "09120000002";
constexpr qint64 kFreePlan = 1, kProPlan = 2, kEnterprisePlan = 3;

struct PlansPage : SampleScreen {
    PlansPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        // The gateway page of the substitute server is plain http on loopback.
        s.supply(QStringLiteral("paymentFlow"), new PaymentFlowController(paymentRepositoryProvider(s), s.platform()->urlLauncher(),
                                                                          &customer->clock(), true));
        customer->signIn(QString::fromLatin1(kPlansOwner), true);
    }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("PlansScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("planOfferCard"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SandboxJson &plans() { return server.state()["seller"]["plans"][kPlansOwner]; }
    SandboxJson &wallet() { return server.state()["seller"]["figures"][kPlansOwner]["balance"]; }
    PlanPurchaseForm *form() const
    {
        return qobject_cast<PlanPurchaseForm *>(customer->find(QStringLiteral("planPurchaseForm")));
    }
    FakeUrlLauncherService *launcher() const
    {
        return static_cast<FakeUrlLauncherService *>(customer->scope().platform()->urlLauncher());
    }
    static QQuickItem *childNamed(QQuickItem *item, const QString &name)
    {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *deeper = childNamed(child, name))
                return deeper;
        }
        return nullptr;
    }
    QQuickItem *card(qint64 id) const
    {
        for (QObject *o : customer->findAll(QStringLiteral("planOfferCard")))
            if (auto *c = qobject_cast<QQuickItem *>(o); c && c->isVisible()
                && c->property("plan").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    QQuickItem *buyButton(qint64 id) const
    {
        QQuickItem *c = card(id);
        return c ? childNamed(c, QStringLiteral("planOfferBuy")) : nullptr;
    }
    QList<SandboxRequest> calls(const QByteArray &method, const QString &path) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }
    QList<SandboxRequest> purchases(qint64 id) const
    {
        return calls("POST", QStringLiteral("/seller/plans/%1/purchase").arg(id));
    }
    int purchasesMade() { return plans().value("purchases", 0); }
    int gets(const char *path) const { return calls("GET", QString::fromLatin1(path)).size(); }
    bool sheetUp() const
    {
        return waitShown(QStringLiteral("planPurchaseContent")) && CustomerTestScope::waitForRest(window());
    }
    bool sheetGone() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("planPurchaseContent")); });
    }
    bool openSheet(qint64 id) { return click(buyButton(id)) && sheetUp(); }
    bool methodChosen(const char *key) const { return form() && form()->method() == QLatin1String(key); }
    void closeSheet()
    {
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(sheetGone());
    }
    // Submits and waits for the form to come back with an error.
    bool payExpectingError()
    {
        return click(QStringLiteral("planPay"))
               && CustomerTestScope::waitUntil([&] { return form() && !form()->submitting() && !form()->error().isEmpty(); }, 15000);
    }
    // Pays or cancels the launched payment on the substitute server's gateway page.
    bool atGateway(const char *action)
    {
        if (launcher()->launched.isEmpty())
            return false;
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(launcher()->launched.last().toString() + QLatin1Char('/') + QLatin1String(action)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = network.post(request, QByteArray());
        const bool done = CustomerTestScope::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return done;
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestPlansScreen : public QObject {
    Q_OBJECT
private slots:
    // The sample shop: its plan with 3 days left, the model's chips, three plans with
    // their buttons; once the plan has ended the box says so.
    void pageAndCards()
    {
        PlansPage f;
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("planCurrentName")), QStringLiteral("حرفه‌ای"));
        QCOMPARE(f.text(QStringLiteral("planCurrentWarningText")), QStringLiteral("فقط ۳ روز از اعتبار پلن باقی مانده است."));
        QVERIFY(f.text(QStringLiteral("planCurrentExpiry")).startsWith(QStringLiteral("اعتبار تا ۱۴")));
        QCOMPARE(f.text(QStringLiteral("planCurrentLimit")), QStringLiteral("سقف محصولات: ۲۰۰"));
        QStringList chips;
        for (QQuickItem *chip : f.shown(QStringLiteral("planModelChip")))
            chips << chip->property("label").toString();
        QCOMPARE(chips, (QStringList{QStringLiteral("کمیسیون ٪۹"), QStringLiteral("کارمزد هر فروش ") + Rial(50000).formatToman()}));
        QCOMPARE(f.buyButton(kFreePlan)->property("label").toString(), QStringLiteral("فعال‌سازی"));
        QCOMPARE(f.buyButton(kProPlan)->property("label").toString(), QStringLiteral("تمدید"));
        QCOMPARE(f.buyButton(kEnterprisePlan)->property("label").toString(), QStringLiteral("خرید"));
        QCOMPARE(PlansPage::childNamed(f.card(kFreePlan), QStringLiteral("planOfferPrice"))->property("text").toString(),
                 QStringLiteral("رایگان"));
        QVERIFY(PlansPage::childNamed(f.card(kProPlan), QStringLiteral("planOfferCurrent"))->isVisible());
        QVERIFY(!PlansPage::childNamed(f.card(kEnterprisePlan), QStringLiteral("planOfferCurrent"))->isVisible());
        QCOMPARE(PlansPage::childNamed(f.card(kEnterprisePlan), QStringLiteral("planOfferRate"))->property("value").toString(),
                 QStringLiteral("٪۷٫۵"));

        f.plans()["active"] = false;
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("plansState")), "reload");
        QVERIFY(CustomerTestScope::waitUntil([&] {
            return f.text(QStringLiteral("planCurrentWarningText")) == QStringLiteral("پلن شما منقضی شده است؛ برای ادامهٔ فعالیت آن را تمدید کنید.");
        }));
        f.pictures(QStringLiteral("plans-ended"));
    }

    // Renewing from the wallet: no gateway in the body, the wallet debited, the toast,
    // then the plans and the user asked again.
    void aWalletPurchase()
    {
        PlansPage f;
        QVERIFY(f.open());
        const qint64 before = f.wallet()["withdrawable"].get<qint64>();
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(f.texts(QStringLiteral("sheetTitle")).contains(QStringLiteral("تمدید حرفه‌ای")));
        QVERIFY(f.methodChosen("wallet"));
        QVERIFY(!f.visible(QStringLiteral("planGatewayField")));
        QCOMPARE(f.texts(QStringLiteral("planMethodSubtitle")),
                 QStringList{QStringLiteral("موجودی قابل برداشت: ") + Rial(before).formatToman()});
        QCOMPARE(f.item(QStringLiteral("planPay"))->property("label").toString(), QStringLiteral("پرداخت از موجودی"));
        const int plansAsked = f.gets("/seller/plans"), meAsked = f.gets("/me");
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("پلن «حرفه‌ای» فعال شد."); }));
        QCOMPARE(f.purchases(kProPlan).size(), 1);
        QCOMPARE(f.purchases(kProPlan).first().json(), SandboxJson({{"method", "wallet"}}));
        QCOMPARE(f.wallet()["withdrawable"].get<qint64>(), before - 4900000);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets("/seller/plans") > plansAsked && f.gets("/me") > meAsked; }));
        // The renewal added a month: no warning any more.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("planCurrentWarning")); }));
    }

    // A purchase whose answer is lost is sent again under the same key, from the same
    // sheet and from one opened again (which comes back locked to the wallet): one
    // purchase. A refusal, then another method: a new key.
    void aLostPurchaseIsOnePurchase()
    {
        PlansPage f;
        QVERIFY(f.open());
        const qint64 before = f.wallet()["withdrawable"].get<qint64>();
        // Carried out, its answer lost (Qt sends it once more by itself).
        f.plans()["drop_purchase_answers"] = 2;
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(f.payExpectingError());
        QCOMPARE(f.purchasesMade(), 1);
        QVERIFY(f.form()->locked());
        QVERIFY(f.visible(QStringLiteral("planSheetPendingNote")));
        f.plans()["drop_purchase_answers"] = 2;
        QVERIFY(f.payExpectingError());
        f.closeSheet();
        // Qt sends a request again by itself only when its kept connection was reused: a
        // drop that was not needed must not swallow the next answer.
        f.plans()["drop_purchase_answers"] = 0;

        // Opened again: the same method, locked; choosing another does nothing.
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(f.form()->locked());
        QVERIFY(f.methodChosen("wallet"));
        QVERIFY(f.click(QStringLiteral("planMethod_gateway")));
        QVERIFY(f.methodChosen("wallet"));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchasesMade(), 1);
        QCOMPARE(f.wallet()["withdrawable"].get<qint64>(), before - 4900000);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : f.purchases(kProPlan)) {
            keys.insert(r.header("Idempotency-Key"));
            QCOMPARE(r.json(), SandboxJson({{"method", "wallet"}}));
        }
        QCOMPARE(keys.size(), 1);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("toastMessage")) || f.toast().contains(QStringLiteral("فعال شد")); }));

        // Free again: the shop fell into debt after the sheet opened; the wallet is refused.
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(!f.form()->locked());
        f.plans()["in_debt"] = true;
        QVERIFY(f.payExpectingError());
        QCOMPARE(f.form()->error(), QStringLiteral("فروشگاه بدهکار است و خرید از موجودی ممکن نیست."));
        QVERIFY(!f.form()->locked());
        const QByteArray refused = f.purchases(kProPlan).last().header("Idempotency-Key");
        QVERIFY(!keys.contains(refused));
        QVERIFY(f.click(QStringLiteral("planMethod_gateway")));
        QVERIFY(f.methodChosen("gateway"));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchases(kProPlan).last().json(), SandboxJson({{"method", "gateway"}, {"gateway_id", 1}}));
        QVERIFY(f.purchases(kProPlan).last().header("Idempotency-Key") != refused);
        QVERIFY(f.waitShown(QStringLiteral("planPaymentContent")));
        QTest::keyClick(f.window(), Qt::Key_Escape);
    }

    // A plan the wallet cannot cover goes to the gateway (two of them: the drop-down);
    // the payment sheet waits, the gateway page settles it, "بررسی وضعیت" shows success
    // with the tracking code; closing reloads plans, history and the user.
    void theGatewayRoad()
    {
        PlansPage f;
        QVERIFY(f.open());
        QVERIFY(f.openSheet(kEnterprisePlan));
        QVERIFY(f.texts(QStringLiteral("sheetTitle")).contains(QStringLiteral("خرید سازمانی")));
        QVERIFY(f.methodChosen("gateway"));
        QVERIFY(f.texts(QStringLiteral("planMethodSubtitle")).value(0).endsWith(QStringLiteral(" (کافی نیست)")));
        // The wallet row cannot be chosen.
        QVERIFY(f.click(QStringLiteral("planMethod_wallet")));
        QVERIFY(f.methodChosen("gateway"));
        QVERIFY(f.visible(QStringLiteral("planGatewayField")));
        QCOMPARE(f.item(QStringLiteral("planPay"))->property("label").toString(), QStringLiteral("رفتن به درگاه پرداخت"));
        f.form()->chooseGateway(1);
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchases(kEnterprisePlan).first().json(), SandboxJson({{"method", "gateway"}, {"gateway_id", 2}}));

        QVERIFY(f.waitShown(QStringLiteral("planPaymentContent")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.texts(QStringLiteral("sheetTitle")).contains(QStringLiteral("پرداخت خرید پلن")));
        QCOMPARE(f.launcher()->launched.size(), 1);
        QVERIFY(f.launcher()->launched.first().path().startsWith(QStringLiteral("/gateway/")));
        QCOMPARE(f.text(QStringLiteral("planPaymentText")),
                 QStringLiteral("پس از پرداخت در صفحهٔ بانک به اپلیکیشن برگردید؛ نتیجه خودکار بررسی می‌شود."));
        f.pictures(QStringLiteral("plans-payment-pending"));
        // A click outside does not close it; "باز کردن درگاه" opens the page again.
        QTest::mouseClick(f.window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(f.visible(QStringLiteral("planPaymentContent")));
        QVERIFY(f.click(QStringLiteral("planPaymentReopen")));
        QCOMPARE(f.launcher()->launched.size(), 2);

        QVERIFY(f.atGateway("pay"));
        const int plansAsked = f.gets("/seller/plans"), historyAsked = f.gets("/seller/plans/history"), meAsked = f.gets("/me");
        QVERIFY(f.click(QStringLiteral("planPaymentCheck")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("planPaymentText")) == QStringLiteral("پرداخت موفق بود و پلن فعال شد."); }));
        QString ref;
        for (const auto &payment : f.server.state()["checkout"]["payments"])
            if (payment.value("status", std::string()) == "success" && payment.value("ref_id", SandboxJson()).is_string())
                ref = QString::fromStdString(payment["ref_id"].get<std::string>());
        QVERIFY(!ref.isEmpty());
        QCOMPARE(f.text(QStringLiteral("planPaymentRef")), QStringLiteral("کد پیگیری: ") + Persian::toPersianDigits(ref));
        f.pictures(QStringLiteral("plans-payment-success"));
        QVERIFY(f.click(QStringLiteral("planPaymentClose")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("planPaymentContent")); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets("/seller/plans") > plansAsked && f.gets("/me") > meAsked; }));
        QCOMPARE(f.gets("/seller/plans/history"), historyAsked); // no history page is open
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("planCurrentName")) == QStringLiteral("سازمانی"); }));
    }

    // A payment cancelled at the gateway: the failure text and the outlined close; the
    // plan stays.
    void aFailedPayment()
    {
        PlansPage f;
        QVERIFY(f.open());
        QVERIFY(f.openSheet(kEnterprisePlan));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.waitShown(QStringLiteral("planPaymentContent")));
        QVERIFY(f.atGateway("cancel"));
        QVERIFY(f.click(QStringLiteral("planPaymentCheck")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("planPaymentCloseFailed")); }));
        QCOMPARE(f.text(QStringLiteral("planPaymentText")),
                 QStringLiteral("پرداخت به درخواست شما لغو شد؛ مبلغی از حساب شما کسر نشده است."));
        f.pictures(QStringLiteral("plans-payment-failed"));
        QVERIFY(f.click(QStringLiteral("planPaymentCloseFailed")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("planPaymentContent")); }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("planCurrentName")), QStringLiteral("حرفه‌ای"));
    }

    // One gateway: no drop-down, its id sent. Only "gateway" without gateways: the row
    // stays and goes without an id. No gateways at all: only the wallet.
    void fewGateways()
    {
        PlansPage f;
        f.plans()["in_debt"] = true;
        f.plans()["gateways"] = SandboxJson::array({{{"id", 7}, {"name", "سامان"}}});
        QVERIFY(f.open());
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(f.methodChosen("gateway"));
        QCOMPARE(f.texts(QStringLiteral("planMethodSubtitle")),
                 QStringList{QStringLiteral("فروشگاه بدهکار است و خرید از موجودی ممکن نیست.")});
        QVERIFY(f.click(QStringLiteral("planMethod_wallet")));
        QVERIFY(f.methodChosen("gateway"));
        QVERIFY(!f.visible(QStringLiteral("planGatewayField")));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchases(kProPlan).last().json(), SandboxJson({{"method", "gateway"}, {"gateway_id", 7}}));
        QVERIFY(f.waitShown(QStringLiteral("planPaymentContent")));
        QVERIFY(f.click(QStringLiteral("planPaymentLater")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("planPaymentContent")); }));

        f.plans()["gateways"] = SandboxJson::array();
        f.plans()["methods"] = SandboxJson::array({{{"key", "gateway"}, {"label", "پرداخت آنلاین"}}});
        int asked = f.gets("/seller/plans");
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("plansState")), "reload");
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets("/seller/plans") > asked; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.openSheet(kEnterprisePlan));
        QVERIFY(f.visible(QStringLiteral("planMethod_gateway")));
        QVERIFY(!f.visible(QStringLiteral("planMethod_wallet")));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.waitShown(QStringLiteral("planPaymentContent")));
        QCOMPARE(f.purchases(kEnterprisePlan).last().json(), SandboxJson({{"method", "gateway"}}));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("planPaymentContent")); }));

        f.plans()["methods"] = SandboxJson::array({{{"key", "gateway"}, {"label", "پرداخت آنلاین"}}, {{"key", "wallet"}, {"label", "کیف پول"}}});
        f.plans().erase("in_debt");
        asked = f.gets("/seller/plans");
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("plansState")), "reload");
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets("/seller/plans") > asked; }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.openSheet(kProPlan));
        QVERIFY(!f.visible(QStringLiteral("planMethod_gateway")));
        QVERIFY(f.visible(QStringLiteral("planMethod_wallet")));
        QVERIFY(f.methodChosen("wallet"));
        f.closeSheet();
    }

    // A free plan: the note, no methods, "فعال‌سازی"; activated at once.
    void aFreePlan()
    {
        PlansPage f;
        QVERIFY(f.open());
        QVERIFY(f.openSheet(kFreePlan));
        QVERIFY(f.visible(QStringLiteral("planSheetFreeNote")));
        QVERIFY(!f.visible(QStringLiteral("planSheetMethods")));
        QCOMPARE(f.item(QStringLiteral("planSheetAmount"))->property("value").toString(), QStringLiteral("رایگان"));
        QCOMPARE(f.item(QStringLiteral("planPay"))->property("label").toString(), QStringLiteral("فعال‌سازی"));
        QVERIFY(f.click(QStringLiteral("planPay")));
        QVERIFY(f.sheetGone());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("پلن «پایه» فعال شد."); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.text(QStringLiteral("planCurrentName")) == QStringLiteral("پایه"); }));
    }

    // Tab reaches the page's buttons; in the sheet the arrows move through the methods
    // (choosing them), Enter pays, Esc closes.
    void byKeyboard()
    {
        PlansPage f;
        QVERIFY(f.open());
        const ScreenDriver::TabWalk walk = f.tabWalk(8);
        QVERIFY2(walk.stops.contains(QStringLiteral("plansHistoryLink")), qPrintable(walk.trail()));
        QVERIFY2(walk.stops.contains(QStringLiteral("planOfferBuy")), qPrintable(walk.trail()));
        f.buyButton(kProPlan)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        QVERIFY(f.methodChosen("wallet"));
        QCOMPARE(f.window()->activeFocusItem()->objectName(), QStringLiteral("planMethod_wallet"));
        QTest::keyClick(f.window(), Qt::Key_Up);
        QVERIFY(f.methodChosen("gateway"));
        QCOMPARE(f.window()->activeFocusItem()->objectName(), QStringLiteral("planMethod_gateway"));
        QVERIFY(f.visible(QStringLiteral("planGatewayField")));
        QTest::keyClick(f.window(), Qt::Key_Down);
        QVERIFY(f.methodChosen("wallet"));
        f.pictures(QStringLiteral("plans-sheet"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchases(kProPlan).size(), 0);

        f.buyButton(kProPlan)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetGone());
        QCOMPARE(f.purchases(kProPlan).size(), 1);
    }

    void pictures()
    {
        PlansPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("plans"));
        QVERIFY(f.openSheet(kEnterprisePlan));
        f.pictures(QStringLiteral("plans-sheet-gateway"));
    }
};

KELVARO_TEST(TestPlansScreen)
#include "test_plans_screen.moc"
