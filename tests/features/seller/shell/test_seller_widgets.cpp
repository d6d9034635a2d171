// The seller page frame and its small views, loaded offscreen.
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "sandbox_server.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
struct Views {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    Views()
    {
        server.listen();
        customer = std::make_unique<CustomerTestScope>(server);
    }
    QQuickItem *item(const QString &name) { return qobject_cast<QQuickItem *>(customer->find(name)); }
    QList<QQuickItem *> visibleNamed(QQuickItem *under, const QString &name)
    {
        QList<QQuickItem *> out;
        if (!under || !under->isVisible())
            return out;
        if (under->objectName() == name)
            out << under;
        for (QQuickItem *child : under->childItems())
            out << visibleNamed(child, name);
        return out;
    }
};
} // namespace

class TestSellerWidgets : public QObject {
    Q_OBJECT
private slots:
    void thePageFrameGrowsByItsTabBarAndEndsWithTheModeChip()
    {
        Views v;
        QVERIFY(v.customer->show(R"(
            Column {
                anchors.fill: parent
                SellerPage { objectName: "plain"; width: 600; height: 300; title: "سفارش"; subtitle: "" }
                SellerPage {
                    objectName: "tabbed"; width: 600; height: 300; title: "سفارش"; subtitle: "KLV-1"
                    bottomView: Rectangle { implicitHeight: 48; color: "transparent" }
                    actions: [ IconButton { objectName: "pageAction"; icon: "share" } ]
                }
            })"));
        QQuickItem *plain = v.item("plain");
        QQuickItem *tabbed = v.item("tabbed");
        QCOMPARE(plain->property("appBarHeight").toReal(), 64.0);
        QCOMPARE(tabbed->property("appBarHeight").toReal(), 64.0 + 48.0);
        // An empty subtitle draws no second line.
        QCOMPARE(int(v.visibleNamed(plain, "sellerPageSubtitle").size()), 0);
        QCOMPARE(int(v.visibleNamed(tabbed, "sellerPageSubtitle").size()), 1);
        // Without actions the chip is still there; with them it comes after them.
        QCOMPARE(int(v.visibleNamed(plain, "sellerModeChip").size()), 1);
        QQuickItem *action = v.visibleNamed(tabbed, "pageAction").value(0);
        QQuickItem *chip = v.visibleNamed(tabbed, "sellerModeChip").value(0);
        QVERIFY(action && chip);
        // Right to left: "after" is further left.
        QVERIFY(chip->mapToScene(QPointF(0, 0)).x() < action->mapToScene(QPointF(0, 0)).x());
        QVERIFY(v.customer->qmlWarnings().isEmpty());
    }

    void aWarningCardIsAmberWhateverItsColour()
    {
        Views v;
        QVERIFY(v.customer->show(R"(
            Row {
                StatCard { objectName: "warn"; width: 200; label: "موجودی کم"; value: "۳"; icon: "warning"; accentColor: "#059669"; warning: true }
                StatCard { objectName: "calm"; width: 200; label: "فروش"; value: "۱۲"; icon: "sell"; accentColor: "#059669" }
            })"));
        QCOMPARE(v.item("warn")->property("accent").value<QColor>(), QColor("#D97706"));
        QCOMPARE(v.visibleNamed(v.item("warn"), "statCardValue").first()->property("color").value<QColor>(),
                 QColor("#D97706"));
        QCOMPARE(v.item("calm")->property("accent").value<QColor>(), QColor("#059669"));
        QVERIFY(v.visibleNamed(v.item("calm"), "statCardValue").first()->property("color").value<QColor>()
                != QColor("#059669"));
    }

    void theSearchFieldClearsBeforeItTellsItsOwner()
    {
        Views v;
        QVERIFY(v.customer->show(R"(
            Column {
                width: 400
                property string seen: "-"
                property string submitted: ""
                objectName: "holder"
                SellerSearchField { objectName: "withClear"; width: 400; hint: "جستجو"; text: "لامپ"
                    clearCallback: () => parent.seen = text
                    onSubmitted: value => parent.submitted = value }
                SellerSearchField { objectName: "withoutClear"; width: 400; hint: "جستجو" }
            })"));
        QCOMPARE(int(v.visibleNamed(v.item("withoutClear"), "sellerSearchClear").size()), 0);
        QQuickItem *clear = v.visibleNamed(v.item("withClear"), "sellerSearchClear").value(0);
        QVERIFY(clear);
        const QPointF centre = clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2));
        QTest::mouseClick(v.customer->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        QCOMPARE(v.item("holder")->property("seen").toString(), QString()); // emptied first
        QQuickItem *input = v.visibleNamed(v.item("withClear"), "sellerSearchInput").value(0);
        input->forceActiveFocus();
        for (const char key : {'a', 'b', 'c'})
            QTest::keyClick(v.customer->window(), key);
        QTest::keyClick(v.customer->window(), Qt::Key_Return);
        QCOMPARE(v.item("holder")->property("submitted").toString(), QStringLiteral("abc"));
    }
};

KELVARO_TEST(TestSellerWidgets)
#include "test_seller_widgets.moc"
