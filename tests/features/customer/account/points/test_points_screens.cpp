// Loyalty points and referral against the substitute server: the rule lines, the
// conversion's range check and its idempotency key across a lost answer and a
// success, and the referral code copied and the invitation shared.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "features/customer/account/points/points_page.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSet>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

namespace {
const QString kPointsSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

// The constructor signs the sample customer in before a test can load a screen, so the page finds
// an authenticated session when it first asks for its data.
struct PointsPage : SampleScreen {
    PointsPage() { customer->signIn(kPointsSample); }
    bool open(const QByteArray &screen, QSize size = QSize(1280, 900))
    {
        return show(screen + " { anchors.fill: parent }", size, 400);
    }
    // Requests whose connection was dropped are counted as well: the conversion test finds at
    // least one here after losing its answers.
    QList<SandboxRequest> redeems() { return server.requestsTo(QStringLiteral("/points/redeem")); }
};
} // namespace

// The screen tests each build their own PointsPage, open a screen, wait until an item is visible
// and then act through the page's own functions or through real key events. Results are read from
// two sides, the items on screen and the requests the server recorded. ruleLines is the exception:
// it calls the text builder directly, with no page.
class TestPointsScreens : public QObject {
    Q_OBJECT
private slots:
    // A row gives the rules object, the points earned per toman and the lines expected, in order.
    // The sign-up gift and the worth of a point are the same for all rows, 50 and 10.0, passed in
    // ruleLines.
    void ruleLines_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<double>("pointsPerToman");
        QTest::addColumn<QStringList>("lines");
        // One usable text is enough to drop the generated lines: the rate 2.0 leaves no trace
        // here. The number under expiry_days and the empty string under x give no line, and the
        // digits of 1000 come out Persian.
        QTest::newRow("server texts win") << QByteArray(R"({"buy":"هر 1000 تومان 1 امتیاز","expiry_days":365,"x":""})") << 2.0
                                          << QStringList({QStringLiteral("هر ۱۰۰۰ تومان ۱ امتیاز")});
        // a has both keys and label wins, b falls back to its title, and c, which has neither, is
        // skipped rather than shown as an empty line.
        QTest::newRow("label, else title") << QByteArray(R"({"a":{"label":"الف","title":"ب"},"b":{"title":"ج"},"c":{}})") << 0.0
                                           << QStringList({QStringLiteral("الف"), QStringLiteral("ج")});
        // A rate below 1 is turned round into an amount per point: 1 / 0.001 gives 1000 toman for
        // 1 point. The expiry number is no text, so the lines are generated.
        QTest::newRow("numbers only: per toman below 1")
            << QByteArray(R"({"expiry_days":30})") << 0.001
            << QStringList({QStringLiteral("به ازای هر ۱٬۰۰۰ تومان خرید ۱ امتیاز"), QStringLiteral("هر امتیاز معادل ۱۰ تومان تخفیف"),
                            QStringLiteral("۵۰ امتیاز هدیه ثبت‌نام")});
        // With a rate of 2 the sentence can state the points for a single toman directly, with no
        // division. The other two lines don't depend on the rate.
        QTest::newRow("numbers only: per toman 2")
            << QByteArray(R"({})") << 2.0
            << QStringList({QStringLiteral("به ازای هر تومان خرید ۲ امتیاز"), QStringLiteral("هر امتیاز معادل ۱۰ تومان تخفیف"),
                            QStringLiteral("۵۰ امتیاز هدیه ثبت‌نام")});
    }
    void ruleLines()
    {
        QFETCH(QByteArray, rules);
        QFETCH(double, pointsPerToman);
        QFETCH(QStringList, lines);
        QCOMPARE(PointsRules::rulesText(JsonValue::parse(rules.toStdString()), 50, pointsPerToman, 10.0), lines);
    }

    // A number out of range is refused before sending; a conversion tried again after
    // a lost answer carries the same key, the next one after a success a new key.
    void conversionKeepsItsKeyUntilAnAnswer()
    {
        PointsPage s;
        QVERIFY(s.open("PointsScreen"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("redeemButton")).isEmpty(); }));
        s.customer->screenshotThemes(QStringLiteral("points-1280"));
        s.customer->window()->resize(800, 900);
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes(QStringLiteral("points-800"));

        QObject *screen = s.customer->find(QStringLiteral("pointsScreen"));
        QObject *field = s.customer->find(QStringLiteral("redeemAmount"));
        // Zero lies below the lowest amount. The check covers just the start of the message, since
        // the bounds that follow it belong to the sample's data.
        field->setProperty("text", QStringLiteral("0"));
        // QML functions can be called by name through the meta-object, so this runs the page's own
        // conversion without a click on the button.
        QMetaObject::invokeMethod(screen, "redeem");
        CustomerTestScope::settle(100);
        QVERIFY(field->property("shownError").toString().startsWith(QStringLiteral("عددی بین ")));
        QVERIFY(s.redeems().isEmpty());

        // Qt sends a request again by itself when its connection drops: both are lost.
        s.server.script("POST", QStringLiteral("/points/redeem"), SandboxResponse::dropped(), 2);
        field->setProperty("text", QStringLiteral("60"));
        QMetaObject::invokeMethod(screen, "redeem");
        // The toast is the sign that the attempt has failed for good. It has to wait for the
        // automatic resend to be lost too, hence the explicit 10000 in place of the default wait.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.text(QStringLiteral("toastMessage")).isEmpty(); }, 10000));
        QCOMPARE(field->property("text").toString(), QStringLiteral("60"));
        // Whether Qt resent the request decides if this is 1 or 2, so later counts are taken
        // relative to it.
        const int lost = s.redeems().size();
        QVERIFY(lost >= 1);
        QMetaObject::invokeMethod(screen, "redeem");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.redeems().size() == lost + 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return field->property("text").toString().isEmpty(); }));
        // A set folds equal keys together: with two lost requests and one answered, three inserts
        // must leave one entry.
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : s.redeems())
            keys.insert(r.header("Idempotency-Key"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(s.redeems().last().json(), SandboxJson({{"points", 60}}));

        CustomerTestScope::settle(400);
        // Looked up again because a successful conversion can reload the page, and a pointer from
        // before it might refer to an item that is gone.
        field = s.customer->find(QStringLiteral("redeemAmount"));
        field->setProperty("text", QStringLiteral("60"));
        QMetaObject::invokeMethod(s.customer->find(QStringLiteral("pointsScreen")), "redeem");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.redeems().size() == lost + 2; }));
        QVERIFY(s.redeems().last().header("Idempotency-Key") != s.redeems().first().header("Idempotency-Key"));
    }

    // The estimate under the amount has its line from the start: typing an amount
    // (or clearing it) leaves the convert button where the pointer is.
    void theConvertButtonStaysPutWhileTyping()
    {
        PointsPage s;
        QVERIFY(s.open("PointsScreen"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("redeemButton")).isEmpty(); }));
        QQuickItem *button = s.shown(QStringLiteral("redeemButton")).first();
        // Item positions are settled in the polish phase. Reading y without waiting for it could
        // return the old layout, and a button that does move would pass unnoticed.
        auto buttonTop = [&] {
            QQuickTest::qWaitForPolish(s.customer->window());
            return button->mapToScene(QPointF(0, 0)).y();
        };
        const qreal top = buttonTop();
        QQuickItem *editor = nullptr;
        for (QObject *o : s.customer->findAll(QStringLiteral("fieldEditor")))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                editor = item;
        QVERIFY(editor);
        editor->forceActiveFocus();
        // The text becomes 6, 60 and 600, with the position compared after each key, because the
        // first digit is where an estimate that had no space reserved would push the button down.
        for (const char *typed : {"6", "0", "0"}) {
            QTest::keyClick(s.customer->window(), typed[0]);
            QCOMPARE(buttonTop(), top);
        }
        // Without a filled estimate the unmoved button would prove nothing.
        QVERIFY(!s.text(QStringLiteral("redeemEstimate")).isEmpty());
        s.customer->screenshotThemes(QStringLiteral("points-typed-1280"));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(s.customer->window(), Qt::Key_Backspace);
            QCOMPARE(buttonTop(), top);
        }
    }

    // A conversion changes the points and the wallet wherever they are shown: the
    // account tab beside the points page shows the page's new balance and a wallet
    // that grew by the conversion's worth, without being pulled.
    void theAccountTabFollowsAConversion()
    {
        PointsPage s;
        // Both pages are loaded side by side in one scope, so a change made by one can reach the
        // other through shared state.
        QVERIFY(s.customer->show("RowLayout { anchors.fill: parent; spacing: 0\n"
                                 "  AccountScreen { Layout.fillWidth: true; Layout.fillHeight: true }\n"
                                 "  PointsScreen { Layout.fillWidth: true; Layout.fillHeight: true } }",
                                 QSize(1280, 900)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("redeemButton")).isEmpty(); }));
        auto chip = [&](const char *name) { return s.customer->find(QString::fromLatin1(name))->property("label").toString(); };
        const QString pointsBefore = s.text(QStringLiteral("pointsBalance"));
        QCOMPARE(chip("accountPointsChip"), pointsBefore);
        auto walletTile = [&] {
            for (QQuickItem *tile : s.shown(QStringLiteral("accountTile")))
                if (tile->property("title").toString() == QStringLiteral("کیف پول"))
                    return tile->property("subtitle").toString();
            return QString();
        };
        const QString walletTileBefore = walletTile();
        // Ruling out an empty start gives the later inequality its meaning: a tile that merely
        // appeared would otherwise count as a changed balance.
        QVERIFY(!walletTileBefore.isEmpty());

        s.customer->find(QStringLiteral("redeemAmount"))->setProperty("text", QStringLiteral("60"));
        QMetaObject::invokeMethod(s.customer->find(QStringLiteral("pointsScreen")), "redeem");
        // An empty text is rejected because the balance may be blank while it is read again, and
        // that too differs from the old value.
        QVERIFY(CustomerTestScope::waitUntil([&] {
            const QString now = s.text(QStringLiteral("pointsBalance"));
            return !now.isEmpty() && now != pointsBefore;
        }));
        const QString pointsAfter = s.text(QStringLiteral("pointsBalance"));
        QVERIFY2(CustomerTestScope::waitUntil([&] { return chip("accountPointsChip") == pointsAfter; }),
                 qPrintable(chip("accountPointsChip") + QStringLiteral(" / ") + pointsAfter));
        QVERIFY(CustomerTestScope::waitUntil([&] { return walletTile() != walletTileBefore; }));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        s.customer->screenshotThemes(QStringLiteral("hub-after-conversion-1280"));
    }

    // The code alone goes to the clipboard; the server's share text is shared unchanged
    // and the share says that it copied it.
    void referralCopiesTheCodeAndSharesTheServersText()
    {
        PointsPage s;
        QVERIFY(s.open("ReferralScreen"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.shown(QStringLiteral("referralRow")).isEmpty(); }));
        const QString code = s.text(QStringLiteral("referralCode"));
        QVERIFY(code.startsWith(QStringLiteral("KLV")));
        s.customer->screenshotThemes(QStringLiteral("referral-1280"));

        QMetaObject::invokeMethod(s.customer->find(QStringLiteral("referralCopy")), "clicked");
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QMetaObject::invokeMethod(s.customer->find(QStringLiteral("referralShare")), "clicked");
        // The cast is unchecked and relies on the test scope being built with the fake platform,
        // whose service records the texts it is asked to share.
        auto *sharing = static_cast<FakeSharingService *>(s.customer->scope().platform()->sharing());
        QCOMPARE(sharing->texts.size(), 1);
        QVERIFY(sharing->texts.first().startsWith(QStringLiteral("با کد ") + code));
        QVERIFY(!sharing->texts.first().contains(QStringLiteral("https://")));
        // The desktop's share copies the text: a toast says so, as a product's share does.
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.text(QStringLiteral("toastMessage")) == PointsTexts::shareCopied(); }));
    }
};

KELVARO_TEST(TestPointsScreens)
#include "test_points_screens.moc"
