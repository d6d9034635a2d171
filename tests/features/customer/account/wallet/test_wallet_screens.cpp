// The wallet page and its top-up against the substitute server: the amount rules of
// the top-up sheet, the sheet refusing amounts before anything is sent, and a top-up
// whose answer was lost retried as the same top-up.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/config/app_config_controller.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/customer/account/wallet/wallet_page.h"
#include "shared/payment/payment_flow.h"
#include "shared/payment/payment_repository.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QSet>
#include <QQuickWindow>

namespace {
const QString kWalletSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

struct WalletPage : SampleScreen {
    WalletPage()
    {
        customer->signIn(kWalletSample);
        // The gateway page of the substitute server is plain http on loopback.
        Scope &scope = customer->scope();
        scope.supply(QStringLiteral("paymentFlow"),
                     new PaymentFlowController(paymentRepositoryProvider(scope), scope.platform()->urlLauncher(),
                                               &customer->clock(), true));
    }
    bool open(QSize size = QSize(1280, 900)) { return show("WalletScreen { anchors.fill: parent }", size, 400); }
    QObject *screen() { return customer->find(QStringLiteral("walletScreen")); }
    QList<SandboxRequest> topups() { return server.requestsTo(QStringLiteral("/wallet/topup")); }
};
} // namespace

class TestWalletScreens : public QObject {
    Q_OBJECT
private slots:
    void amountRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("toman");
        QTest::addColumn<QString>("error");
        const qint64 min = 1000;
        const qint64 max = 500000000;
        QTest::newRow("empty takes the preset") << QString() << qint64(100000) << QString();
        QTest::newRow("blank takes the preset") << QStringLiteral("   ") << qint64(100000) << QString();
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(0) << WalletTexts::notANumber();
        QTest::newRow("digits and a letter") << QStringLiteral("12a") << qint64(0) << WalletTexts::notANumber();
        QTest::newRow("zero") << QStringLiteral("0") << qint64(0) << WalletTexts::belowMinimum(min);
        QTest::newRow("below the minimum") << QStringLiteral("999") << qint64(999) << WalletTexts::belowMinimum(min);
        QTest::newRow("the minimum") << QStringLiteral("1000") << qint64(1000) << QString();
        QTest::newRow("persian digits, grouped") << QStringLiteral("۲۵٬۰۰۰") << qint64(25000) << QString();
        QTest::newRow("the maximum") << QStringLiteral("500000000") << max << QString();
        QTest::newRow("above the maximum") << QStringLiteral("500000001") << qint64(500000001) << WalletTexts::aboveMaximum(max);
        QTest::newRow("25 digits") << QStringLiteral("1234567890123456789012345") << max + 1 << WalletTexts::aboveMaximum(max);
        QTest::newRow("leading zeros") << QStringLiteral("0000000000000000005000") << qint64(5000) << QString();
    }
    // An amount of one's own is taken only when it is a number within the limits; a
    // wrong one is refused, never replaced by the preset, and never overflows.
    void amountRules()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, toman);
        QFETCH(QString, error);
        const TopupRules::Amount a = TopupRules::check(typed, 100000, 1000, 500000000);
        QCOMPARE(a.error, error);
        if (error.isEmpty() || error != WalletTexts::notANumber())
            QCOMPARE(a.toman, toman);
    }

    // The page shows the balance and the rows; the sheet starts on the 100,000 toman
    // preset, caps the typed digits and keeps a refused amount with its message.
    void sheetRefusesAmountsBeforeSending()
    {
        WalletPage s;
        QVERIFY(s.open());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("walletRow")).isEmpty(); }));
        QVERIFY(!s.shown(QStringLiteral("walletBalance")).first()->property("text").toString().isEmpty());
        s.customer->screenshotThemes(QStringLiteral("wallet-1280"));
        s.customer->window()->resize(800, 900);
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes(QStringLiteral("wallet-800"));

        QMetaObject::invokeMethod(s.screen(), "topup");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.shown(QStringLiteral("topupSheet")).size() == 1; }));
        CustomerTestScope::settle(300);
        QStringList selected;
        for (QQuickItem *chip : s.shown(QStringLiteral("topupPreset")))
            if (chip->property("selected").toBool())
                selected << chip->property("label").toString();
        QCOMPARE(selected, QStringList({WalletTexts::preset(100000)}));
        QCOMPARE(s.shown(QStringLiteral("topupAmountLine")).first()->property("text").toString(), WalletTexts::amountLine(100000));
        s.customer->screenshotThemes(QStringLiteral("wallet-topup-800"));

        // The limits are the server's once its configuration has come.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !appConfigValueProvider(s.customer->scope()).isFallback; }));
        const AppConfig config = appConfigValueProvider(s.customer->scope());
        QObject *sheet = s.shown(QStringLiteral("topupSheet")).first();
        auto *field = qobject_cast<QQuickItem *>(s.customer->find(QStringLiteral("topupAmount")));
        QVERIFY(field);
        QQuickItem *editor = field->property("editor").value<QQuickItem *>();
        QVERIFY(editor);
        editor->forceActiveFocus();
        QTest::keyClick(s.customer->window(), '0');
        QMetaObject::invokeMethod(sheet, "proceed");
        CustomerTestScope::settle(100);
        QCOMPARE(field->property("shownError").toString(), WalletTexts::belowMinimum(config.walletTopupMinToman));

        // Typing clears the message; 25 digits stop at the field's cap and are refused.
        QTest::keyClick(s.customer->window(), Qt::Key_Backspace);
        for (char digit : QByteArray("1234567890123456789012345"))
            QTest::keyClick(s.customer->window(), digit);
        QCOMPARE(field->property("text").toString().size(), TopupRules::maxDigits);
        QCOMPARE(field->property("shownError").toString(), QString());
        QMetaObject::invokeMethod(sheet, "proceed");
        CustomerTestScope::settle(100);
        QCOMPARE(field->property("shownError").toString(), WalletTexts::aboveMaximum(config.walletTopupMaxToman));
        QVERIFY(s.shown(QStringLiteral("topupSheet")).size() == 1);
        QVERIFY(s.topups().isEmpty());
    }

    // A top-up whose answer was lost and is tried again is the same top-up (same key,
    // one at the server); another amount is a new one.
    void lostTopupRetriedIsOneTopup()
    {
        WalletPage s;
        QVERIFY(s.open());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("walletRow")).isEmpty(); }));
        // Qt sends a request again by itself when its connection drops: both answers are lost.
        s.server.state()["checkout"]["drop_topup_answers"] = 2;
        QMetaObject::invokeMethod(s.screen(), "pay", Q_ARG(QVariant, 20000), Q_ARG(QVariant, 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.toast().isEmpty(); }, 10000));
        const int lost = s.topups().size();
        QVERIFY(lost >= 1);
        QCOMPARE(s.server.state()["checkout"]["topups"].size(), size_t(1));
        QMetaObject::invokeMethod(s.screen(), "pay", Q_ARG(QVariant, 20000), Q_ARG(QVariant, 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return paymentFlowProvider(s.customer->scope())->state().uuid.has_value(); }));
        const QList<SandboxRequest> sent = s.topups();
        QCOMPARE(int(sent.size()), lost + 1);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : sent)
            keys.insert(r.header("Idempotency-Key"));
        QCOMPARE(keys.size(), 1);
        QVERIFY(!keys.begin()->isEmpty());
        QCOMPARE(sent.last().json(), SandboxJson({{"amount_toman", 20000}, {"gateway_id", 1}}));
        // One top-up at the server, the one the payment flow follows.
        QCOMPARE(s.server.state()["checkout"]["topups"].size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.server.state()["checkout"]["topups"][0].get<std::string>()),
                 paymentFlowProvider(s.customer->scope())->state().uuid.value_or(QString()));

        QMetaObject::invokeMethod(s.screen(), "pay", Q_ARG(QVariant, 30000), Q_ARG(QVariant, 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.topups().size() == sent.size() + 1; }));
        QVERIFY(s.topups().last().header("Idempotency-Key") != sent.first().header("Idempotency-Key"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.server.state()["checkout"]["topups"].size() == 2; }));
    }
};

KELVARO_TEST(TestWalletScreens)
#include "test_wallet_screens.moc"
