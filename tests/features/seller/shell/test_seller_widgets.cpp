// The seller page frame and its small views, loaded offscreen.
#include "kelvaro_test.h"

#include "core/theme/theme_mode_controller.h"
#include "customer_test_scope.h"
#include "sandbox_server.h"
#include "screen_driver.h"

#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

namespace {
// Gives each widget test its own sandbox server and customer scope, plus lookups over the live
// item tree. Members are destroyed in reverse order, so the scope goes before the server it was
// built on; keep `server` declared first.
struct Views : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    // The base is constructed before the `customer` member, so it can only bind a reference to the
    // pointer here. The body fills the pointer later, once the server has been told to listen.
    Views() : ScreenDriver(customer)
    {
        server.listen();
        customer = std::make_unique<CustomerTestScope>(server);
    }
    // Walks the tree depth first and returns every match in child order, `under` itself included.
    // A list rather than a first hit lets the tests count how often something is drawn.
    QList<QQuickItem *> visibleNamed(QQuickItem *under, const QString &name)
    {
        QList<QQuickItem *> out;
        // A hidden item ends the walk for its whole branch. A null start gives an empty list, so
        // lookups can be nested without a check in between.
        if (!under || !under->isVisible())
            return out;
        if (under->objectName() == name)
            out << under;
        // A match does not stop the descent, so a named item inside another of the same name is
        // listed too.
        for (QQuickItem *child : under->childItems())
            out << visibleNamed(child, name);
        return out;
    }
};

// Relative luminance and contrast ratio (WCAG).
qreal tipLuminance(const QColor &c)
{
    // Turns a gamma-coded channel in 0..1 into linear light: 0.5 becomes about 0.214. The straight
    // piece serves the darkest values, where the power curve does not apply.
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black 0. Alpha plays no part, which is why the
    // tooltip test checks the ink's opacity separately.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
qreal tipContrast(const QColor &a, const QColor &b)
{
    const qreal la = tipLuminance(a), lb = tipLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21, two equal colours give 1, and the 0.05 keeps black from
    // dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The shown text item whose text is `text`, anywhere in the window (popups included).
QQuickItem *shownText(QQuickItem *under, const QString &text)
{
    if (!under || !under->isVisible())
        return nullptr;
    // The class is matched by name, which also accepts types derived from QQuickText. An item
    // without width is passed over, since it puts no text on the screen.
    if (under->inherits("QQuickText") && under->property("text").toString() == text && under->width() > 0)
        return under;
    for (QQuickItem *child : under->childItems())
        if (QQuickItem *found = shownText(child, text))
            return found;
    return nullptr;
}
} // namespace

// Each test function loads its own QML through a fresh Views, so no window, theme or pointer
// position carries over. Expectations are read from item properties, from positions in the scene
// or from the grabbed picture.
class TestSellerWidgets : public QObject {
    Q_OBJECT
private slots:
    // A tooltip reads wherever it shows, in both themes: over the page and over the
    // violet bar of a seller page. Its box is opaque, and its text stands at 4.5:1 or
    // more against the box as drawn (measured in the picture: the commonest colour
    // round the text's line).
    void tooltipsReadOverThePageAndTheBar_data()
    {
        // The first column is the objectName to hover, the second the tooltip to wait for. The
        // words must equal the tooltip strings in the QML below, zero-width non-joiner included,
        // because shownText compares whole texts.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::newRow("over the violet bar") << "barAction" << QStringLiteral("اشتراک‌گذاری");
        QTest::newRow("over the page") << "pageAction" << QStringLiteral("حذف این مورد");
    }
    void tooltipsReadOverThePageAndTheBar()
    {
        QFETCH(QString, button);
        QFETCH(QString, tip);
        Views v;
        // Both buttons sit on one page, so the two rows load the same scene and differ only in
        // which button is hovered.
        QQuickWindow *window = v.customer->show(R"(
            SellerPage {
                anchors.fill: parent
                title: "سفارش"
                // A tab bar under the title row: the bar goes on under the button's tooltip.
                bottomView: Rectangle { implicitHeight: 48; color: "transparent" }
                actions: [ IconButton { objectName: "barAction"; icon: "share"; color: "white"; tooltip: "اشتراک‌گذاری" } ]
                Item {
                    IconButton { objectName: "pageAction"; x: 40; y: 100; icon: "delete"; tooltip: "حذف این مورد" }
                }
            })", QSize(800, 400));
        QVERIFY(window);
        // Findings are gathered over both themes and judged after the loop, so one run reports
        // light and dark together.
        QStringList problems;
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(v.customer->setTheme(theme));
            // Parks the pointer near the bottom edge, away from the buttons. Without this the
            // tooltip of the light round could still be open, and the dark round would measure it
            // instead of a newly opened one.
            QTest::mouseMove(window, QPoint(400, 380));
            QVERIFY(CustomerTestScope::waitUntil([&] { return !shownText(window->contentItem(), tip); }));
            QQuickItem *control = v.item(button);
            QVERIFY(control);
            // Mouse events take window coordinates, so the button's centre is mapped to the scene
            // instead of being worked out from the QML, where the layout decides the place.
            QTest::mouseMove(window, control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint());
            QQuickItem *text = nullptr;
            // The assignment inside the condition keeps the item that ended the wait, and the
            // measurements below use it.
            QVERIFY2(CustomerTestScope::waitUntil([&] { return (text = shownText(window->contentItem(), tip)) != nullptr; }),
                     "no tooltip");
            // The picture must wait for this: a tooltip still fading in would blend its box with
            // whatever lies behind it.
            QVERIFY(CustomerTestScope::waitForRest(window));
            v.customer->screenshot(QStringLiteral("tooltip-%1-%2").arg(button, themeModeName(theme)));

            // The box: fully opaque, whatever the style would make it.
            QQuickItem *box = text->parentItem() ? text->parentItem()->property("background").value<QQuickItem *>() : nullptr;
            // Item opacity and colour alpha are separate, and either one below full lets the page
            // show through, so both are tested.
            if (box && (box->opacity() < 1 || box->property("color").value<QColor>().alpha() < 255))
                problems << themeModeName(theme) + QStringLiteral(": the box lets what is behind it through");

            // RGB32 has a fixed alpha, so equal colours give equal QRgb keys in the count below.
            const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
            // The grab is in device pixels while item geometry is in logical ones. A picture 1600
            // wide of a window 800 wide gives 2, and the text's rectangle is scaled by that.
            const qreal dpr = picture.width() / qreal(window->width());
            const QRectF line = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            // Rounds outwards: a span from 10.4 to 50.2 covers pixels 10 to 50, so partly covered
            // edge pixels count as text and stay out of the ring.
            const QRect inner = QRectF(line.x() * dpr, line.y() * dpr, line.width() * dpr, line.height() * dpr).toAlignedRect();
            // Three picture pixels more on every side, cut to the picture so that pixel() is not
            // asked for a point outside it.
            const QRect outer = inner.adjusted(-3, -3, 3, 3) & picture.rect();
            // Counts colours only in the ring between `outer` and `inner`. Glyph pixels are left
            // out, so they cannot be taken for the background.
            QHash<QRgb, int> band;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    if (!inner.contains(x, y))
                        ++band[picture.pixel(x, y)];
            // Also guards the next line, which reads the first key and needs at least one entry.
            QVERIFY(!band.isEmpty());
            QRgb background = band.constBegin().key();
            // Finds the most frequent colour, so a few stray border or shadow pixels do not
            // decide. On a tie the colour met first stays.
            for (auto it = band.constBegin(); it != band.constEnd(); ++it)
                if (it.value() > band.value(background))
                    background = it.key();
            const QColor ink = text->property("color").value<QColor>();
            const qreal ratio = tipContrast(ink, QColor::fromRgb(background));
            // The ratio uses the text's declared colour, not its smoothed pixels, so it holds only
            // for fully opaque ink; that is why alpha and opacity fail the check too. For scale,
            // #777777 on white gives about 4.48 and fails, while #767676 gives about 4.54 and
            // passes.
            if (ratio < 4.5 || ink.alpha() < 255 || text->opacity() < 1)
                problems << QStringLiteral("%1: %2 on %3 = %4:1")
                                .arg(themeModeName(theme), ink.name(), QColor::fromRgb(background).name())
                                .arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(v.customer->qmlWarnings().isEmpty(), qPrintable(v.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    void thePageFrameGrowsByItsTabBarAndEndsWithTheModeChip()
    {
        Views v;
        // One page has only a title and an empty subtitle, the other has every optional part, so
        // each expectation has its counterpart in the same window.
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
        // The bar grows by exactly the implicitHeight of bottomView: 64 + 48 = 112.
        QCOMPARE(tabbed->property("appBarHeight").toReal(), 64.0 + 48.0);
        // An empty subtitle draws no second line.
        QCOMPARE(int(v.visibleNamed(plain, "sellerPageSubtitle").size()), 0);
        QCOMPARE(int(v.visibleNamed(tabbed, "sellerPageSubtitle").size()), 1);
        // Without actions the chip is still there; with them it comes after them.
        QCOMPARE(int(v.visibleNamed(plain, "sellerModeChip").size()), 1);
        // value(0) gives null for an empty list, so a missing item fails at the check below and
        // not on the access.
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
        // Both cards ask for the same green, so `warning` is what makes the difference between
        // them.
        QVERIFY(v.customer->show(R"(
            Row {
                StatCard { objectName: "warn"; width: 200; label: "موجودی کم"; value: "۳"; icon: "warning"; accentColor: "#059669"; warning: true }
                StatCard { objectName: "calm"; width: 200; label: "فروش"; value: "۱۲"; icon: "sell"; accentColor: "#059669" }
            })"));
        QCOMPARE(v.item("warn")->property("accent").value<QColor>(), QColor("#D97706"));
        // The figure itself turns amber as well, not just the card's accent property.
        QCOMPARE(v.visibleNamed(v.item("warn"), "statCardValue").first()->property("color").value<QColor>(),
                 QColor("#D97706"));
        QCOMPARE(v.item("calm")->property("accent").value<QColor>(), QColor("#059669"));
        // An ordinary card keeps its accent away from the figure, so the amber figure above comes
        // from the warning state.
        QVERIFY(v.visibleNamed(v.item("calm"), "statCardValue").first()->property("color").value<QColor>()
                != QColor("#059669"));
    }

    void theSearchFieldClearsBeforeItTellsItsOwner()
    {
        Views v;
        // `seen` starts as "-" so that a callback that never ran can be told from one that ran
        // with an empty text.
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
        // This field has neither a text nor a clearCallback, and it draws no clear button.
        QCOMPARE(int(v.visibleNamed(v.item("withoutClear"), "sellerSearchClear").size()), 0);
        QQuickItem *clear = v.visibleNamed(v.item("withClear"), "sellerSearchClear").value(0);
        QVERIFY(clear);
        const QPointF centre = clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2));
        QTest::mouseClick(v.customer->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // "-" would mean the callback never ran, and the old word that it ran before the field was
        // emptied.
        QCOMPARE(v.item("holder")->property("seen").toString(), QString()); // emptied first
        QQuickItem *input = v.visibleNamed(v.item("withClear"), "sellerSearchInput").value(0);
        // Key events go to the window's focused item, so the input takes focus before the typing
        // starts.
        input->forceActiveFocus();
        for (const char key : {'a', 'b', 'c'})
            QTest::keyClick(v.customer->window(), key);
        QTest::keyClick(v.customer->window(), Qt::Key_Return);
        // Exactly "abc" also shows that the click removed the old word; otherwise it would be part
        // of what was submitted.
        QCOMPARE(v.item("holder")->property("submitted").toString(), QStringLiteral("abc"));
    }
};

KELVARO_TEST(TestSellerWidgets)
#include "test_seller_widgets.moc"
