// A points conversion whose answer was lost, across a closed points page: the page
// opened again holds the points that were sent, and converting them again is the same
// attempt (one Idempotency-Key at the server); the conversion after a success is new.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"

#include <QQuickItem>
#include <QSet>

namespace {
struct PointsAcrossPages {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;

    PointsAcrossPages()
    {
        installSampleRoutes(server);
        if (!server.listen())
            qFatal("sandbox did not start");
        customer = std::make_unique<CustomerTestScope>(server);
        customer->signIn(QString::fromLatin1(SandboxAccount::sampleCustomer));
    }
    // The points page, shown afresh (the page shown before is closed).
    bool open()
    {
        if (!customer->show("PointsScreen { anchors.fill: parent }", QSize(1280, 900)))
            return false;
        return CustomerTestScope::waitUntil([&] {
            auto *button = qobject_cast<QQuickItem *>(customer->find(QStringLiteral("redeemButton")));
            return button && button->isVisible();
        });
    }
    QObject *field() { return customer->find(QStringLiteral("redeemAmount")); }
    void convert() { QMetaObject::invokeMethod(customer->find(QStringLiteral("pointsScreen")), "redeem"); }
    QString toast()
    {
        auto *message = customer->find(QStringLiteral("toastMessage"));
        return message ? message->property("text").toString() : QString();
    }
    QList<SandboxRequest> redeems() { return server.requestsTo(QStringLiteral("/points/redeem")); }
    QSet<QByteArray> keys()
    {
        QSet<QByteArray> out;
        for (const SandboxRequest &r : redeems())
            out.insert(r.header("Idempotency-Key"));
        return out;
    }
};
} // namespace

class TestPointsKeyAcrossPages : public QObject {
    Q_OBJECT
private slots:
    void aLostConversionIsRepeatedFromANewPage()
    {
        PointsAcrossPages s;
        QVERIFY(s.open());
        QCOMPARE(s.field()->property("text").toString(), QString());
        // Qt sends a request again by itself when its connection drops: both are lost.
        s.server.script("POST", QStringLiteral("/points/redeem"), SandboxResponse::dropped(), 2);
        s.field()->setProperty("text", QStringLiteral("60"));
        s.convert();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.toast().isEmpty(); }, 10000));
        const qsizetype lost = s.redeems().size();
        QVERIFY(lost >= 1);

        // Left and opened again: the amount sent is there, and converting it repeats
        // the same attempt.
        QVERIFY(s.customer->show("Item { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(s.open());
        QCOMPARE(s.field()->property("text").toString(), QStringLiteral("60"));
        s.convert();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.redeems().size() == lost + 1; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.field()->property("text").toString().isEmpty(); }));
        QCOMPARE(s.keys().size(), 1);
        QVERIFY(!s.keys().begin()->isEmpty());
        QCOMPARE(s.redeems().last().json(), SandboxJson({{"points", 60}}));

        // After the success nothing is pending: a page opened again starts empty, and
        // the next conversion is a new one.
        QVERIFY(s.customer->show("Item { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(s.open());
        QCOMPARE(s.field()->property("text").toString(), QString());
        s.field()->setProperty("text", QStringLiteral("60"));
        s.convert();
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.redeems().size() == lost + 2; }));
        QCOMPARE(s.keys().size(), 2);
    }
};

KELVARO_TEST(TestPointsKeyAcrossPages)
#include "test_points_key_across_pages.moc"
