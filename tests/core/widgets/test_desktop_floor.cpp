// The desktop floor of the shared components: wheel steps without momentum and
// wheels that pass through sideways lists, the keys reaching the right scroller,
// focus rings and Enter (buttons, cards, segmented choices), hover state layers,
// bars that fill from the reading start, and toasts that stand above the navigation bar and leave once their target is reached.
#include "kelvaro_test.h"

#include "core/widgets/toast.h"
#include "qml_harness.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

namespace {
void wheelAt(QQuickWindow *window, QPointF at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             QPoint pixels = QPoint())
{
    QWheelEvent event(at, window->mapToGlobal(at.toPoint()), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QGuiApplication::sendEvent(window, &event);
}

QPointF centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// A long page with a sideways shelf near its top, a button and a card.
const char *kPage = R"(
    AppFlickable {
        id: page
        objectName: "page"
        anchors.fill: parent
        contentHeight: 3000
        property int activations: 0
        property string chosen
        AppListView {
            objectName: "shelf"
            DesktopScroll.keys: false
            y: 40
            width: parent.width
            height: 120
            orientation: ListView.Horizontal
            model: 30
            delegate: Rectangle { width: 100; height: 120; color: index % 2 ? "#EEE" : "#DDD" }
        }
        PrimaryButton {
            objectName: "button"
            y: 200
            width: 200
            label: "ادامه"
            onClicked: page.activations++
        }
        SoftCard {
            objectName: "card"
            y: 280
            width: 200
            height: 120
            interactive: true
            onClicked: page.activations += 10
            AppText { text: "کارت" }
        }
        SegmentedButtons {
            objectName: "choice"
            y: 440
            width: 300
            options: [{ value: "a", label: "الف" }, { value: "b", label: "ب" }]
            currentValue: page.chosen
            onActivated: value => page.chosen = value
        }
    }
)";
} // namespace

class TestDesktopFloor : public QObject {
    Q_OBJECT
private slots:
    // angle: wheel units (120 a notch); pixels: a touchpad's exact delta.
    void wheelMovesAFixedStep_data()
    {
        QTest::addColumn<QList<int>>("notches");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<qreal>("moved");
        QTest::newRow("one notch") << QList<int>{-120} << 0 << 72.0;
        QTest::newRow("two quick notches") << QList<int>{-120, -120} << 0 << 144.0;
        QTest::newRow("a notch down and one up") << QList<int>{-120, 120} << 0 << 0.0;
        QTest::newRow("half a notch of a fine wheel") << QList<int>{-60} << 0 << 36.0;
        QTest::newRow("touchpad pixels") << QList<int>{} << -50 << 50.0;
    }
    void wheelMovesAFixedStep()
    {
        QFETCH(QList<int>, notches);
        QFETCH(int, pixels);
        QFETCH(qreal, moved);
        QmlHarness h;
        QVERIFY(h.load(kPage, QSize(600, 500)));
        QQuickItem *page = h.item(QStringLiteral("page"));
        const QPointF at(300, 450);
        page->setProperty("contentY", 300);
        for (int angle : notches) {
            wheelAt(h.window(), at, QPoint(0, angle));
            QTest::qWait(30);
        }
        if (pixels != 0)
            wheelAt(h.window(), at, QPoint(0, pixels * 2), Qt::NoModifier, QPoint(0, pixels));
        h.settle(600);
        QCOMPARE(qRound(page->property("contentY").toReal() - 300), qRound(moved));
        QVERIFY(!page->property("flicking").toBool());
    }

    // A vertical wheel over a sideways shelf scrolls the page; Shift turns it sideways.
    void wheelPassesThroughSidewaysLists()
    {
        QmlHarness h;
        QVERIFY(h.load(kPage, QSize(600, 500)));
        QQuickItem *page = h.item(QStringLiteral("page"));
        QQuickItem *shelf = h.item(QStringLiteral("shelf"));
        const qreal shelfX = shelf->property("contentX").toReal();
        wheelAt(h.window(), centreOf(shelf), QPoint(0, -120));
        h.settle(400);
        QCOMPARE(qRound(page->property("contentY").toReal()), 72);
        QCOMPARE(shelf->property("contentX").toReal(), shelfX);

        // From the middle of the shelf, so that it can move either way.
        page->setProperty("contentY", 0);
        const qreal middle = shelf->property("originX").toReal()
                             + (shelf->property("contentWidth").toReal() - shelf->width()) / 2;
        shelf->setProperty("contentX", middle);
        h.settle();
        wheelAt(h.window(), centreOf(shelf), QPoint(0, -120), Qt::ShiftModifier);
        h.settle(400);
        QCOMPARE(page->property("contentY").toReal(), 0.0);
        QCOMPARE(qRound(qAbs(shelf->property("contentX").toReal() - middle)), 72);
    }

    // A sideways wheel and a touchpad's sideways swipe move a shelf by themselves.
    void sidewaysWheelMovesAShelf()
    {
        QmlHarness h;
        QVERIFY(h.load(kPage, QSize(600, 500)));
        QQuickItem *page = h.item(QStringLiteral("page"));
        QQuickItem *shelf = h.item(QStringLiteral("shelf"));
        const qreal middle = shelf->property("originX").toReal()
                             + (shelf->property("contentWidth").toReal() - shelf->width()) / 2;
        shelf->setProperty("contentX", middle);
        h.settle();
        wheelAt(h.window(), centreOf(shelf), QPoint(120, 0));
        h.settle(400);
        QCOMPARE(qRound(middle - shelf->property("contentX").toReal()), 72);
        wheelAt(h.window(), centreOf(shelf), QPoint(-80, -6), Qt::NoModifier, QPoint(-40, -3));
        h.settle(400);
        QCOMPARE(qRound(middle - shelf->property("contentX").toReal()), 32);
        QCOMPARE(page->property("contentY").toReal(), 0.0);
    }

    // Arrows over a shelf: shown only while the pointer is over it and only towards a
    // side with more to show; each moves the shelf most of its width that way.
    void shelfArrowsShowOnHover()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(
            AppListView {
                id: shelf
                objectName: "shelf"
                y: 100
                width: parent.width
                height: 120
                orientation: ListView.Horizontal
                model: 30
                delegate: Rectangle {
                    objectName: "card" + index
                    width: 100; height: 120; color: index % 2 ? "#EEE" : "#DDD"
                    readonly property bool hovered: mouse.containsMouse
                    MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true }
                }
                ShelfArrows { list: shelf }
            }
        )", QSize(600, 400)));
        QQuickItem *shelf = h.item(QStringLiteral("shelf"));
        QQuickItem *left = h.item(QStringLiteral("shelfArrowLeft"));
        QQuickItem *right = h.item(QStringLiteral("shelfArrowRight"));
        auto contentX = [&] { return shelf->property("contentX").toReal(); };
        auto shown = [](QQuickItem *arrow) { return arrow->isVisible() && arrow->opacity() > 0.99; };
        QTest::mouseMove(h.window(), QPoint(300, 20));
        h.settle(300);
        QVERIFY(!left->isVisible() && !right->isVisible());
        // Right to left the shelf begins at its right end: more to see on the left.
        QTest::mouseMove(h.window(), QPoint(300, 160));
        QTRY_VERIFY(shown(left));
        QVERIFY(!right->isVisible());
        // The card under the pointer is hovered as well: the arrows take nothing from it.
        bool cardHovered = false;
        for (int i = 0; i < 30; ++i)
            if (QQuickItem *card = h.item(QStringLiteral("card") + QString::number(i)))
                cardHovered = cardHovered || card->property("hovered").toBool();
        QVERIFY(cardHovered);
        const qreal start = contentX();
        h.click(left);
        QTRY_COMPARE(qRound(start - contentX()), qRound(600 * 0.8));
        QTRY_VERIFY(shown(right));
        h.click(right);
        QTRY_COMPARE(contentX(), start);
        QTest::mouseMove(h.window(), QPoint(300, 380));
        QTRY_VERIFY(!left->isVisible() && !right->isVisible());
        QVERIFY(h.warnings().isEmpty());
    }

    // Tab reaches the button and the card in order, each draws its focus ring, and
    // Enter activates it; keys no control takes still scroll the page.
    void tabShowsTheRingAndEnterActivates()
    {
        QmlHarness h;
        QVERIFY(h.load(kPage, QSize(600, 500)));
        QQuickItem *page = h.item(QStringLiteral("page"));
        QQuickItem *button = h.item(QStringLiteral("button"));
        QQuickItem *card = h.item(QStringLiteral("card"));
        auto ringOf = [](QQuickItem *control) {
            QList<QQuickItem *> todo{control};
            while (!todo.isEmpty()) {
                QQuickItem *it = todo.takeFirst();
                if (it->objectName() == QLatin1String("focusRing") && it->isVisible())
                    return it;
                todo << it->childItems();
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        QVERIFY(!ringOf(button));
        h.key(Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QVERIFY(ringOf(button));
        h.key(Qt::Key_Return);
        QCOMPARE(page->property("activations").toInt(), 1);

        h.key(Qt::Key_Tab);
        QVERIFY(!ringOf(button));
        QVERIFY(ringOf(card));
        h.key(Qt::Key_Enter);
        QCOMPARE(page->property("activations").toInt(), 11);

        // Each part of a segmented choice is a stop of its own with its ring; Enter
        // chooses it as Space does.
        QQuickItem *first = h.item(QStringLiteral("segment_a"));
        QQuickItem *second = h.item(QStringLiteral("segment_b"));
        h.key(Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());
        QVERIFY(ringOf(first));
        h.key(Qt::Key_Return);
        QCOMPARE(page->property("chosen").toString(), QStringLiteral("a"));
        h.key(Qt::Key_Tab);
        QVERIFY(!ringOf(first));
        QVERIFY(ringOf(second));
        h.key(Qt::Key_Enter);
        QCOMPARE(page->property("chosen").toString(), QStringLiteral("b"));

        // A focused control that does not take PageDown leaves it to the page around it.
        h.key(Qt::Key_PageDown);
        h.settle(400);
        QVERIFY(page->property("contentY").toReal() > 300);
    }

    // The state layer shows while the pointer is over a card or the main button.
    void hoverShowsTheStateLayer_data()
    {
        QTest::addColumn<QString>("control");
        // A card's veil and ring are made only while they show.
        QTest::addColumn<bool>("madeWhileShown");
        QTest::newRow("card") << QStringLiteral("card") << true;
        QTest::newRow("primary button") << QStringLiteral("button") << false;
    }
    void hoverShowsTheStateLayer()
    {
        QFETCH(QString, control);
        QFETCH(bool, madeWhileShown);
        QmlHarness h;
        QVERIFY(h.load(kPage, QSize(600, 500)));
        QQuickItem *item = h.item(control);
        auto layer = [&]() {
            QList<QQuickItem *> todo{item};
            while (!todo.isEmpty()) {
                QQuickItem *it = todo.takeFirst();
                if (it->objectName() == QLatin1String("stateLayer"))
                    return it;
                todo << it->childItems();
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        auto layerShown = [&]() { return layer() && layer()->isVisible(); };
        QTest::mouseMove(h.window(), QPoint(580, 480));
        h.settle();
        QVERIFY(!layerShown());
        if (madeWhileShown)
            QVERIFY(!layer());
        QTest::mouseMove(h.window(), centreOf(item).toPoint());
        h.settle();
        QVERIFY(layerShown());
        QTest::mouseMove(h.window(), QPoint(580, 480));
        h.settle();
        QVERIFY(!layerShown());
        if (madeWhileShown)
            QTRY_VERIFY(!layer());
    }

    // Right to left, a bar fills from the right edge.
    void barsFillFromTheReadingStart()
    {
        QmlHarness h;
        QVERIFY(h.load("AppProgressBar { objectName: \"bar\"; width: 200; value: 0.25 }", QSize(400, 100)));
        QQuickItem *bar = h.item(QStringLiteral("bar"));
        QQuickItem *fill = h.item(QStringLiteral("appProgressFill"));
        QCOMPARE(fill->width(), 50.0);
        QCOMPARE(fill->x() + fill->width(), bar->width());
    }

    // A page's floating button stands above its bottom bar, at the reading start.
    void theFloatingButtonStandsAboveTheBottomBar()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(
            AppScaffold {
                anchors.fill: parent
                title: "آدرس‌ها"
                bottomBar: Rectangle { implicitHeight: 60; color: "#EDE9FE" }
                floatingButton: Rectangle { objectName: "fab"; width: 56; height: 56; radius: 16; color: "#7C3AED" }
            })", QSize(800, 600)));
        h.settle(100);
        QQuickItem *fab = h.item(QStringLiteral("fab"));
        QVERIFY(fab);
        const QRectF placed = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
        QCOMPARE(placed.bottom(), 600.0 - 60 - 16);
        QCOMPARE(placed.right(), 800.0 - 16);
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
    }

    // A toast rises above the navigation bar; one whose action leads to a page leaves
    // when the user reaches that page any other way, and stays for other pages.
    void toastsStandAboveTheBarAndLeaveAtTheirTarget()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(
            NavigationBar {
                objectName: "bar"
                anchors.bottom: parent.bottom
                width: parent.width
                items: [{ "icon": "home", "label": "خانه" }, { "icon": "shopping_bag", "label": "سبد" }]
            })", QSize(800, 600)));
        QQuickItem *bar = h.item(QStringLiteral("bar"));
        ToastState *state = ToastState::of(h.root());
        ToastRequest request{QStringLiteral("به سبد اضافه شد"), QStringLiteral("check_circle"), QColor(), 3000,
                             QStringLiteral("مشاهده سبد"), [] {}, QStringLiteral("/c/cart")};
        // The bar is made with the first toast, not with the window.
        QVERIFY(!h.find(QStringLiteral("toastBar")));
        QVERIFY(Toast::show(h.root(), request));
        h.settle(400);
        auto *toast = qobject_cast<QObject *>(h.find(QStringLiteral("toastBar")));
        QVERIFY(toast);
        QVERIFY(toast->property("opened").toBool());
        auto *message = qobject_cast<QQuickItem *>(h.find(QStringLiteral("toastMessage")));
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->property("text").toString(), request.message);
        const qreal toastBottom = toast->property("y").toReal() + toast->property("height").toReal();
        QVERIFY2(toastBottom <= bar->mapToScene(QPointF(0, 0)).y(), qPrintable(QString::number(toastBottom)));

        // A toast raised while the bar was hidden (a page over the shell) rises above
        // the bar once it shows again.
        bar->setVisible(false);
        QVERIFY(Toast::show(h.root(), request));
        h.settle(400);
        QVERIFY(toast->property("y").toReal() + toast->property("height").toReal() > bar->mapToScene(QPointF(0, 0)).y());
        bar->setVisible(true);
        h.settle(400);
        QVERIFY(toast->property("y").toReal() + toast->property("height").toReal() <= bar->mapToScene(QPointF(0, 0)).y());

        state->reached(QStringLiteral("/c/home"));
        QVERIFY(state->shown());
        state->reached(QStringLiteral("/c/cart?from=toast"));
        QVERIFY(!state->shown());
    }

    // A control's tooltip is made only while the control stands in a window: a page
    // taken off the window (a closing full-window page) whose button is still hovered
    // makes none, and the tip shows once the control is in a window again.
    void aTooltipWaitsForAWindow()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(
            Item {
                id: page
                objectName: "tipPage"
                anchors.fill: parent
                Item {
                    id: button
                    objectName: "tipOwner"
                    width: 40; height: 40
                    HoverTip { objectName: "tip"; text: "بستن"; delay: 0; shown: true }
                    Component.onCompleted: button.parent = null
                }
                function putBack() { button.parent = page }
            })", QSize(800, 600)));
        auto *tip = qobject_cast<QQuickItem *>(h.find(QStringLiteral("tip")));
        QVERIFY(tip);
        h.settle(50);
        QVERIFY(!tip->property("active").toBool());
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));

        QVERIFY(QMetaObject::invokeMethod(h.item(QStringLiteral("tipPage")), "putBack"));
        QTRY_VERIFY(tip->property("active").toBool());
        QTRY_VERIFY(h.find(QStringLiteral("appToolTip")) && h.find(QStringLiteral("appToolTip"))->property("opened").toBool());
        QVERIFY2(h.warnings().isEmpty(), qPrintable(h.warnings().join(QLatin1Char('\n'))));
    }
};

KELVARO_TEST(TestDesktopFloor)
#include "test_desktop_floor.moc"
