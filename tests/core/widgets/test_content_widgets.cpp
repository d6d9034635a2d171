// What the shared display components show for their inputs: content states, the
// offline banner, badges, prices, ratings and the quantity stepper.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/theme/theme.h"
#include "core/widgets/badge_tone.h"
#include "core/widgets/commerce_rules.h"
#include "core/router/router.h"
#include "core/widgets/link_opener.h"
#include "fake_platform.h"
#include "qml_harness.h"

#include <QSignalSpy>

// Loads short pieces of QML into a harness and checks what the components put on screen: words,
// visibility, geometry and reactions to clicks. Qt Test runs each private slot as a test, and one
// with a matching `_data` slot once per row, so expectations live in the tables and the steps in
// the slot below them. Tests that need QML build their own QmlHarness on the stack, so theme,
// connectivity and route changes do not carry over to the next test. The pure rules (discounts,
// stars, tone names) are called directly, without a scene. Items are found by objectName, so
// renaming one inside a component breaks the lookups here.
class TestContentWidgets : public QObject {
    Q_OBJECT

    static QString text(QmlHarness &harness, const char *name)
    {
        // The result of the lookup is used at once, so the named object has to exist. For
        // something that may not have been created, use shown() instead.
        return harness.find(QString::fromLatin1(name))->property("text").toString();
    }
    // False both for an item that is hidden and for one that does not exist, so a negated check
    // also holds when a component never creates the part. isVisible() takes ancestors into
    // account: an item inside a hidden parent counts as not shown.
    static bool shown(QmlHarness &harness, const char *name)
    {
        QQuickItem *item = harness.item(QString::fromLatin1(name));
        return item && item->isVisible();
    }

private slots:
    // Each `props` value is QML text that the test pastes into the body of an ErrorView. The
    // object literals stand in parentheses because a bare brace after `error:` would be read as a
    // block of statements.
    void errorViewWordsAndIcon_data()
    {
        QTest::addColumn<QByteArray>("props");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("icon");
        // With no error at all, the view falls back to its general title, message and icon.
        QTest::newRow("nothing given") << QByteArray("") << QStringLiteral("خطا در دریافت اطلاعات")
                                       << QStringLiteral("مشکلی پیش آمد. لطفاً دوباره تلاش کنید.") << QStringLiteral("error_outline");
        QTest::newRow("network failure") << QByteArray("error: ({ code: \"network\", displayMessage: \"اینترنت قطع است.\" })")
                                         << QStringLiteral("اتصال برقرار نشد") << QStringLiteral("اینترنت قطع است.") << QStringLiteral("wifi_off");
        // Only the message is overridden by the page: title and icon still follow the error's
        // code, and the error's own `message` is not shown.
        QTest::newRow("given message wins") << QByteArray("error: ({ code: \"timeout\", message: \"از سرور\" }); message: \"پیام صفحه\"")
                                            << QStringLiteral("اتصال برقرار نشد") << QStringLiteral("پیام صفحه") << QStringLiteral("wifi_off");
        // The expected message is asked of ApiException rather than written out, so the view and
        // the exception have to agree on the wording for a bare code.
        QTest::newRow("code only") << QByteArray("error: ({ code: \"timeout\" })") << QStringLiteral("اتصال برقرار نشد")
                                   << ApiException::ofCode(QStringLiteral("timeout")).displayMessage() << QStringLiteral("wifi_off");
        // A string carries no code, so title and icon stay the general ones and the string itself
        // becomes the message.
        QTest::newRow("plain text failure") << QByteArray("error: \"خطای متنی\"") << QStringLiteral("خطا در دریافت اطلاعات")
                                            << QStringLiteral("خطای متنی") << QStringLiteral("error_outline");
    }
    void errorViewWordsAndIcon()
    {
        QFETCH(QByteArray, props);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, icon);
        QmlHarness harness;
        // The props go after the last semicolon, so an empty value still leaves valid QML.
        QVERIFY(harness.load("ErrorView { width: 400; height: 400; " + props + " }"));
        QCOMPARE(text(harness, "errorViewTitle"), title);
        QCOMPARE(text(harness, "errorViewMessage"), message);
        QCOMPARE(harness.find(QStringLiteral("errorViewIcon"))->property("name").toString(), icon);
        // None of the rows sets a retryCallback, so the retry button must not show for any kind of
        // error.
        QVERIFY(!shown(harness, "errorViewRetry"));
    }

    // The callbacks count into properties declared on the root object, which is how the C++ side
    // learns that they ran. The window is 1200 high because the first three views already take
    // 900, and a button has to lie inside the window to be clicked.
    void retryAndActionsNeedTheirCallbacks()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property int retries: 0\nproperty int actions: 0\n"
                             "Column { width: 400\n"
                             "  ErrorView { width: 400; height: 300; retryCallback: () => root.retries++ }\n"
                             "  EmptyState { objectName: \"labelOnly\"; width: 400; height: 300; title: \"خالی\"; actionLabel: \"برو\" }\n"
                             "  EmptyState { objectName: \"both\"; width: 400; height: 300; title: \"خالی\"; actionLabel: \"برو\"; actionCallback: () => root.actions++ }\n"
                             "  InlineError { objectName: \"noRetry\"; width: 400; message: \"نشد\" }\n"
                             "}",
                             QSize(420, 1200)));
        QVERIFY(shown(harness, "errorViewRetry"));
        harness.click(harness.item(QStringLiteral("errorViewRetry")));
        QCOMPARE(harness.root()->property("retries").toInt(), 1);
        QQuickItem *labelOnly = harness.item(QStringLiteral("labelOnly"));
        // A label without a callback does not make an action; the next check shows that the two
        // together do.
        QVERIFY(!labelOnly->property("hasAction").toBool());
        QQuickItem *both = harness.item(QStringLiteral("both"));
        QVERIFY(both->property("hasAction").toBool());
        // The inline error keeps its retry, disabled.
        QQuickItem *inlineRetry = harness.item(QStringLiteral("noRetry"))->findChild<QQuickItem *>(QStringLiteral("inlineErrorRetry"));
        QVERIFY(inlineRetry->isVisible());
        QVERIFY(!inlineRetry->isEnabled());
    }

    // The banner takes no room while online. Its height is polled after each change of
    // connectivity, as it need not have its final value when setOnline() returns.
    void offlineBannerFollowsConnectivity()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column { width: 400; OfflineBanner { objectName: \"banner\"; width: 400 } }"));
        QQuickItem *banner = harness.item(QStringLiteral("banner"));
        QCOMPARE(banner->implicitHeight(), 0.0);
        harness.connectivity().setOnline(false);
        QTRY_VERIFY(banner->height() > 20);
        QCOMPARE(text(harness, "offlineBannerText"), QStringLiteral("اتصال اینترنت برقرار نیست؛ اطلاعات ذخیره‌شده نمایش داده می‌شود."));
        harness.connectivity().setOnline(true);
        // A comparison with 0.0 holds only for an exact zero, so the banner has to collapse
        // completely; a remaining sliver would fail.
        QTRY_COMPARE(banner->height(), 0.0);
    }

    // The `shown` column serves twice: it is the expected text, and its being empty means that the
    // bubble must be hidden. 99 and 100 stand on either side of the limit, where the text changes
    // from the number to "۹۹+".
    void countBadgeText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero hides") << 0 << QString();
        QTest::newRow("negative hides") << -3 << QString();
        QTest::newRow("ninety-nine") << 99 << QStringLiteral("۹۹");
        QTest::newRow("hundred") << 100 << QStringLiteral("۹۹+");
        QTest::newRow("many") << 250 << QStringLiteral("۹۹+");
    }
    void countBadgeText()
    {
        QFETCH(int, count);
        // This local hides the shown() helper for the rest of the method, which is why visibility
        // is read from the item directly below.
        QFETCH(QString, shown);
        QmlHarness harness;
        QVERIFY(harness.load("CountBadge { objectName: \"badge\"; count: " + QByteArray::number(count) + "; Item { width: 24; height: 24 } }"));
        // A null QString and an empty one compare equal, so the rows that hide the badge accept
        // either.
        QCOMPARE(harness.item(QStringLiteral("badge"))->property("badgeText").toString(), shown);
        QCOMPARE(harness.item(QStringLiteral("countBadgeBubble"))->isVisible(), !shown.isEmpty());
    }

    // The bubble sits on the icon's top corner at the reading start (the right one,
    // right to left) and leaves its middle clear, where the glyph's ink is (three
    // dots, a bag).
    void countBadgeLeavesTheIconsMiddleClear()
    {
        // The badge is placed away from the window's corner, and all rectangles are mapped to the
        // scene, since icon and bubble have different parents and their own coordinates cannot be
        // compared.
        QmlHarness harness;
        QVERIFY(harness.load("CountBadge { objectName: \"badge\"; x: 100; y: 100; count: 5; Item { objectName: \"icon\"; width: 24; height: 24 } }"));
        QQuickItem *icon = harness.item(QStringLiteral("icon"));
        QQuickItem *bubble = harness.item(QStringLiteral("countBadgeBubble"));
        const QRectF iconRect = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
        const QRectF bubbleRect = bubble->mapRectToScene(QRectF(0, 0, bubble->width(), bubble->height()));
        // A box 12 by 6 around the centre: in the 24 by 24 icon it runs from 6 to 18 across and
        // from 9 to 15 down. Rectangles that only touch do not intersect, so the bubble may come
        // right up to it.
        const QRectF middle(iconRect.center() - QPointF(6, 3), QSizeF(12, 6));
        QVERIFY2(!bubbleRect.intersects(middle), "the bubble covers the icon's middle");
        QVERIFY(bubbleRect.intersects(iconRect)); // still on the icon
        QVERIFY(bubbleRect.center().x() > iconRect.center().x()); // at the right corner, right to left
        QVERIFY(bubbleRect.right() > iconRect.right());
    }

    // A badged icon button between two others, standing at one edge of the window, in
    // either layout direction: the bubble is on its own glyph's top corner at the
    // reading start, on neither neighbour and inside the window, with one digit and
    // with "۹۹+".
    void countBadgeStaysOnItsOwnIcon_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QByteArray>("edge");
        QTest::addColumn<int>("count");
        // Two directions, two edges and two counts make eight rows. 3 gives the narrow bubble with
        // one digit, 150 the wide one with "۹۹+".
        for (bool rtl : {true, false})
            for (const char *edge : {"left", "right"})
                for (int count : {3, 150}) {
                    const QByteArray name = QByteArray(rtl ? "right to left" : "left to right") + ", at the " + edge
                                            + " edge, " + QByteArray::number(count);
                    QTest::newRow(name.constData()) << rtl << QByteArray(edge) << count;
                }
    }
    void countBadgeStaysOnItsOwnIcon()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QByteArray, edge);
        QFETCH(int, count);
        // The Row mirrors its own anchors too: with mirroring on, `anchors.left` holds it to the
        // parent's right side. So the edge in a row's name is the one before mirroring, and the
        // two edges together still put the buttons at both sides in either direction.
        // childrenInherit passes the direction on to the badge and the buttons.
        QmlHarness harness;
        // (A bar's height around the buttons, as in the application's bars.)
        QVERIFY(harness.load("Row {\n"
                             "  y: 12\n"
                             "  LayoutMirroring.enabled: " + QByteArray(rightToLeft ? "true" : "false") + "\n"
                             "  LayoutMirroring.childrenInherit: true\n"
                             "  anchors." + edge + ": parent." + edge + "\n"
                             "  IconButton { objectName: \"before\"; icon: \"search\" }\n"
                             "  CountBadge { count: " + QByteArray::number(count) + "\n"
                             "    IconButton { objectName: \"badged\"; icon: \"shopping_bag\" } }\n"
                             "  IconButton { objectName: \"after\"; icon: \"share\" }\n"
                             "}", QSize(400, 200)));
        // Gives an item's rectangle in scene coordinates, so that the badge's bubble, the badged
        // button and its neighbours can be compared whatever they are nested in.
        auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        QQuickItem *badged = harness.item(QStringLiteral("badged"));
        const QRectF button = sceneRect(badged);
        const qreal glyphSize = badged->property("iconSize").toReal();
        // The glyph is taken to be centred in its button. With a button 48 wide and an iconSize of
        // 24, for instance, it would run from 12 to 36.
        const QRectF glyph(button.center() - QPointF(glyphSize / 2, glyphSize / 2), QSizeF(glyphSize, glyphSize));
        const QRectF bubble = sceneRect(harness.item(QStringLiteral("countBadgeBubble")));
        // Put together before the checks, so that a failure in any of them prints the actual
        // geometry.
        const QByteArray where = QStringLiteral("bubble %1,%2 %3x%4, glyph %5,%6")
                                     .arg(bubble.x()).arg(bubble.y()).arg(bubble.width()).arg(bubble.height())
                                     .arg(glyph.x()).arg(glyph.y()).toUtf8();
        // The size has to match the one given to load() above. A bubble that exactly touches the
        // window's edge still counts as inside.
        QVERIFY2(QRectF(0, 0, 400, 200).contains(bubble), ("outside the window: " + where).constData());
        QVERIFY2(bubble.intersects(glyph), ("off its icon: " + where).constData());
        // Scene y grows downwards, so the smaller value is the higher one.
        QVERIFY2(bubble.center().y() < glyph.center().y(), ("not on the top corner: " + where).constData());
        // Both conditions are needed: a wide "۹۹+" bubble could reach past the glyph's edge and
        // still be centred over it or lean to the other side.
        if (rightToLeft)
            QVERIFY2(bubble.right() > glyph.right() && bubble.center().x() > glyph.center().x(), ("not on the right corner: " + where).constData());
        else
            QVERIFY2(bubble.left() < glyph.left() && bubble.center().x() < glyph.center().x(), ("not on the left corner: " + where).constData());
        for (const char *neighbour : {"before", "after"})
            QVERIFY2(!bubble.intersects(sceneRect(harness.item(QString::fromLatin1(neighbour)))),
                     (QByteArray("on the ") + neighbour + " button: " + where).constData());
    }

    // An invalid QVariant stands for a value that is absent, which is not the same as zero.
    // `given` is a percentage supplied from outside, as opposed to one worked out from the two
    // prices.
    void discountRules_data()
    {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QVariant>("oldPrice");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<double>("percent");
        QTest::newRow("ten percent") << qint64(90000) << QVariant(100000) << QVariant() << true << 10.0;
        QTest::newRow("equal prices") << qint64(100) << QVariant(100) << QVariant() << false << 0.0;
        // 1 off 3 is 33.33 percent, shown as the whole number 33.
        QTest::newRow("three to two") << qint64(2) << QVariant(3) << QVariant() << true << 33.0;
        // 1 off 200 is exactly 0.5 percent. It has to become 1, so a real discount of this size
        // does not end up as 0.
        QTest::newRow("half rounds away") << qint64(199) << QVariant(200) << QVariant() << true << 1.0;
        // The prices alone would give 10. The supplied 12.5 replaces that and is not rounded.
        QTest::newRow("given percent wins") << qint64(90) << QVariant(100) << QVariant(12.5) << true << 12.5;
        QTest::newRow("no old price") << qint64(90) << QVariant() << QVariant() << false << 0.0;
        QTest::newRow("old price lower") << qint64(120) << QVariant(100) << QVariant() << false << 0.0;
    }
    void discountRules()
    {
        QFETCH(qint64, price);
        QFETCH(QVariant, oldPrice);
        QFETCH(QVariant, given);
        QFETCH(bool, discounted);
        QFETCH(double, percent);
        CommerceRulesApi rules;
        QCOMPARE(rules.hasDiscount(price, oldPrice), discounted);
        // The percentage is compared only where there is one. In the rows with neither a discount
        // nor a given percentage, the 0.0 just fills the column.
        if (given.isValid() || discounted)
            QCOMPARE(rules.discountPercent(price, oldPrice, given), percent);
    }

    // Prices go in at ten times the shown amount: 90000 is displayed as ۹٬۰۰۰ تومان and 100000 as
    // ۱۰٬۰۰۰. The parts are looked up under each PriceText, because all three instances use the
    // same object names inside.
    void priceTextShowsDiscountOldPriceAndUnit()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column {\n"
                             "  PriceText { objectName: \"sale\"; price: 90000; oldPrice: 100000 }\n"
                             "  PriceText { objectName: \"same\"; price: 100; oldPrice: 100 }\n"
                             "  PriceText { objectName: \"gone\"; price: 100; available: false }\n"
                             "}"));
        QQuickItem *sale = harness.item(QStringLiteral("sale"));
        QCOMPARE(sale->findChild<QQuickItem *>(QStringLiteral("percentBadgeText"))->property("text").toString(), QStringLiteral("٪۱۰"));
        QCOMPARE(sale->findChild<QQuickItem *>(QStringLiteral("priceOld"))->property("text").toString(), QStringLiteral("۱۰٬۰۰۰"));
        QCOMPARE(sale->findChild<QQuickItem *>(QStringLiteral("priceAmount"))->property("text").toString(), QStringLiteral("۹٬۰۰۰"));
        // The unit's text begins with a space, which keeps it apart from the amount.
        QCOMPARE(sale->findChild<QQuickItem *>(QStringLiteral("priceUnit"))->property("text").toString(), QStringLiteral(" تومان"));
        QQuickItem *same = harness.item(QStringLiteral("same"));
        // For equal prices the discount row still exists and is only hidden, so the lookup has to
        // find it.
        QVERIFY(!same->findChild<QQuickItem *>(QStringLiteral("priceDiscountRow"))->isVisible());
        QQuickItem *gone = harness.item(QStringLiteral("gone"));
        QVERIFY(gone->findChild<QQuickItem *>(QStringLiteral("priceUnavailable"))->isVisible());
        QVERIFY(!gone->findChild<QQuickItem *>(QStringLiteral("priceLine"))->isVisible());
    }

    void ratings()
    {
        // After the three full stars, a remainder of 0.6 gives a half star, while 0.4 in the next
        // line gives an empty one. The list has five entries in both cases.
        QCOMPARE(CommerceRules::stars(3.6), (QStringList{"full", "full", "full", "half", "empty"}));
        QCOMPARE(CommerceRules::stars(3.4), (QStringList{"full", "full", "full", "empty", "empty"}));
        QmlHarness harness;
        // The two components treat zero reviews differently: the stars show "(۰)", the chip leaves
        // its count out.
        QVERIFY(harness.load("Column {\n"
                             "  RatingStars { objectName: \"stars\"; rating: 4.5; showValue: true; reviewCount: 0 }\n"
                             "  RatingChip { objectName: \"chip\"; rating: 4.5; reviewCount: 0 }\n"
                             "}"));
        QCOMPARE(text(harness, "ratingStarsValue"), QStringLiteral("۴٫۵"));
        QCOMPARE(text(harness, "ratingStarsCount"), QStringLiteral("(۰)"));
        QCOMPARE(text(harness, "ratingChipValue"), QStringLiteral("۴٫۵"));
        QVERIFY(!shown(harness, "ratingChipCount"));
    }

    // At value 1 the stepper depends on removeCallback: with it there is a delete button, without
    // it a minus that is not active. At the maximum, plus is inactive in the same way and minus
    // still works.
    void quantityStepperButtons()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property var changes: []\nproperty int removed: 0\n"
                             "Column {\n"
                             "  QuantityStepper { objectName: \"atMinimum\"; value: 1; removeCallback: () => root.removed++ }\n"
                             "  QuantityStepper { objectName: \"noRemove\"; value: 1 }\n"
                             "  QuantityStepper { objectName: \"atMaximum\"; value: 5; maximum: 5; onChanged: v => root.changes.push(v) }\n"
                             "}"));
        QQuickItem *first = harness.item(QStringLiteral("atMinimum"));
        QQuickItem *remove = first->findChild<QQuickItem *>(QStringLiteral("stepperDelete"));
        QVERIFY(remove);
        harness.click(remove);
        QCOMPARE(harness.root()->property("removed").toInt(), 1);
        QQuickItem *second = harness.item(QStringLiteral("noRemove"));
        QQuickItem *minus = second->findChild<QQuickItem *>(QStringLiteral("stepperMinus"));
        QVERIFY(minus && !minus->property("active").toBool());
        QQuickItem *third = harness.item(QStringLiteral("atMaximum"));
        QVERIFY(!third->findChild<QQuickItem *>(QStringLiteral("stepperPlus"))->property("active").toBool());
        // The property alone would not prove that the button is dead, so it is clicked as well,
        // and no change may be reported.
        harness.click(third->findChild<QQuickItem *>(QStringLiteral("stepperPlus")));
        QVERIFY(harness.root()->property("changes").toList().isEmpty());
        harness.click(third->findChild<QQuickItem *>(QStringLiteral("stepperMinus")));
        // One step down from 5 reports 4, and it is the only entry, so the earlier click on plus
        // left nothing behind.
        QCOMPARE(harness.root()->property("changes").toList(), QVariantList{4});
        // While busy nothing reacts.
        third->setProperty("busy", true);
        harness.click(third->findChild<QQuickItem *>(QStringLiteral("stepperMinus")));
        // The one entry is from the click before `busy` was set; a stepper that still reacted
        // would make it two.
        QCOMPARE(harness.root()->property("changes").toList().size(), 1);
    }

    // Tones are stored as int, which the table and QCOMPARE handle without the enum being
    // registered or printable.
    void toneFromName_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("tone");
        QTest::newRow("green") << QStringLiteral("green") << int(BadgeTone::Success);
        // Names are matched with their case, and a word that is not recognised falls back to
        // Brand, as does an absent one.
        QTest::newRow("Green is not green") << QStringLiteral("Green") << int(BadgeTone::Brand);
        QTest::newRow("grey") << QStringLiteral("grey") << int(BadgeTone::Neutral);
        QTest::newRow("danger") << QStringLiteral("danger") << int(BadgeTone::Sale);
        QTest::newRow("orange") << QStringLiteral("orange") << int(BadgeTone::Warning);
        QTest::newRow("sky") << QStringLiteral("sky") << int(BadgeTone::Info);
        QTest::newRow("absent") << QString() << int(BadgeTone::Brand);
    }
    void toneFromName()
    {
        QFETCH(QString, word);
        QFETCH(int, tone);
        QCOMPARE(int(BadgeTone::toneFromName(word)), tone);
    }

    void explicitChipColourWinsAndDarkCardsAreBordered()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column {\n"
                             "  BadgeChip { objectName: \"chip\"; label: \"x\"; tone: BadgeTone.Success; explicitColor: \"#123456\"; solid: true }\n"
                             "  SoftCard { objectName: \"card\"; width: 200; AppText { text: \"x\" } }\n"
                             "}"));
        // The chip has a tone and is solid, either of which could decide its colour; the explicit
        // one has to come through unchanged.
        QCOMPARE(harness.item(QStringLiteral("chip"))->property("color").value<QColor>(), QColor(0x12, 0x34, 0x56));
        // `border` is a grouped property, reached as an object of its own. The same object is read
        // again after the theme switch, so the width has to follow the theme on a live card and
        // not just when the card is created.
        QObject *border = harness.item(QStringLiteral("softCardSurface"))->property("border").value<QObject *>();
        QCOMPARE(border->property("width").toReal(), 0.0);
        themeProvider(harness.scope())->setMode(Theme::Dark);
        QCOMPARE(border->property("width").toReal(), 1.0);
    }

    // A chip held to a width cuts its label with "…" and keeps its close mark inside;
    // without one it is as wide as its label.
    void aChipHeldToAWidthCutsItsLabel()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column {\n"
                             "  AppChip { objectName: \"held\"; removable: true; maximumWidth: 150;"
                             " label: \"هدفون بی‌سیم نیک‌نام مدل NX20 با کیس شارژ و گارانتی هجده ماهه\" }\n"
                             "  AppChip { objectName: \"free\"; removable: true;"
                             " label: \"هدفون بی‌سیم نیک‌نام مدل NX20 با کیس شارژ و گارانتی هجده ماهه\" }\n"
                             "  AppChip { objectName: \"short\"; removable: true; maximumWidth: 150; label: \"کابل\" }\n"
                             "}"));
        QQuickItem *held = harness.item(QStringLiteral("held"));
        QQuickItem *free = harness.item(QStringLiteral("free"));
        QQuickItem *shortChip = harness.item(QStringLiteral("short"));
        // Shows that the long label really needs more than 150. Without this, the held chip could
        // keep within its limit with nothing cut, and the check on it would prove little.
        QVERIFY(free->width() > 150);
        QVERIFY(held->width() <= 150);
        QVERIFY(held->findChild<QQuickItem *>(QStringLiteral("chipLabel"))->property("truncated").toBool());
        QVERIFY(!free->findChild<QQuickItem *>(QStringLiteral("chipLabel"))->property("truncated").toBool());
        // A short label keeps its own width.
        QVERIFY(shortChip->width() < 100);
        // maximumWidth is an upper limit, not a fixed width: a label that fits is neither cut nor
        // stretched to 150.
        QVERIFY(!shortChip->findChild<QQuickItem *>(QStringLiteral("chipLabel"))->property("truncated").toBool());
    }

    // Grids sized to their content: a wider grid has more columns, so fewer rows and
    // a lower height (1000 wide: 5 columns, 2 rows of 6; 1500 wide: 7 columns, 1 row).
    void gridsGetLowerAsTheyGetWider()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Column {\n"
                             "  SkeletonGrid { objectName: \"skeleton\"; width: 1000; itemCount: 6; padding: 0 }\n"
                             "  ResponsiveGrid { objectName: \"grid\"; width: 1000; model: 6; delegate: Rectangle {} }\n"
                             "}", QSize(1600, 900)));
        // Both grids have to pass the same check, the skeleton and the real one, each starting at
        // a width of 1000 with six items.
        for (const QString name : {QStringLiteral("skeleton"), QStringLiteral("grid")}) {
            QQuickItem *grid = harness.item(name);
            const qreal twoRows = grid->implicitHeight();
            QVERIFY2(twoRows > 0, qPrintable(name));
            grid->setWidth(1500);
            // The new width has to work through to the columns and rows before the height is read
            // again.
            harness.settle();
            const qreal oneRow = grid->implicitHeight();
            // Half of two rows would be 0.5. The margin up to 0.6 leaves room for cells that grow
            // with the column: 1000 / 5 is 200 and 1500 / 7 about 214, which would make one row
            // about 0.54 of the earlier height, gaps left out.
            QVERIFY2(oneRow > 0 && oneRow < twoRows * 0.6, qPrintable(name));
        }
    }

    // A skeleton's shimmer boxes exist only while it shows (a loaded page keeps its
    // hidden skeleton); its height is the same either way, and the list's is what its
    // rows take.
    void skeletonsHoldTheirBoxesOnlyWhileShown_data()
    {
        QTest::addColumn<QByteArray>("skeleton");
        QTest::newRow("list") << QByteArray("SkeletonList { rowCount: 3 }");
        QTest::newRow("grid") << QByteArray("SkeletonGrid { itemCount: 4 }");
        QTest::newRow("row") << QByteArray("SkeletonRow { itemCount: 5 }");
    }
    void skeletonsHoldTheirBoxesOnlyWhileShown()
    {
        QFETCH(QByteArray, skeleton);
        QmlHarness harness;
        // The name and width are inserted by replacing the opening brace. replace() changes every
        // match, so a row's QML may contain only one "{".
        QVERIFY(harness.load("Item { width: 800; height: 600; " + skeleton.replace("{", "{ objectName: \"skeleton\"; width: 800; ") + " }"));
        QQuickItem *item = harness.item(QStringLiteral("skeleton"));
        // Counts the boxes in an item and everything below it. It walks childItems(), the visual
        // tree, and is a std::function because the lambda has to call itself by name.
        const std::function<int(QQuickItem *)> boxes = [&](QQuickItem *at) {
            int n = at->objectName() == QStringLiteral("shimmerBox") ? 1 : 0;
            for (QQuickItem *child : at->childItems())
                n += boxes(child);
            return n;
        };
        const int shown = boxes(item);
        // A lower bound only, 3 being the smallest count in the table; a row or card may be made
        // of several boxes. The exact number is kept for the comparison at the end.
        QVERIFY(shown >= 3);
        const qreal height = item->implicitHeight();
        QVERIFY(height > 0);
        // Only the list is held to this: the bottom of its last child plus the padding must be its
        // height. Comparing with a QByteArray compares the tag's text; two plain character
        // pointers would compare addresses.
        if (QTest::currentDataTag() == QByteArray("list"))
            QCOMPARE(height, item->childrenRect().bottom() + item->property("padding").toReal());

        item->setVisible(false);
        // The boxes are counted only after settling, which gives the skeleton time to drop them;
        // the same goes for building them again below.
        harness.settle();
        QCOMPARE(boxes(item), 0);
        // The height must not depend on the boxes, as they are gone by now.
        QCOMPARE(item->implicitHeight(), height);
        item->setVisible(true);
        harness.settle();
        // Shown again, the skeleton has to build exactly as many boxes as at first, neither fewer
        // nor a second set on top.
        QCOMPARE(boxes(item), shown);
    }

    void comingSoonGoesHomeFromTheFirstPage()
    {
        QmlHarness harness;
        QVERIFY(harness.load("ComingSoonScreen { objectName: \"soon\"; anchors.fill: parent; title: \"به‌زودی\" }"));
        // Taken from the harness's own scope, so this is the router that the loaded screen
        // navigates with, and its location can be read after the click.
        Router *router = appRouterProvider(harness.scope());
        // Nothing to go back to: no back button, and the action goes home.
        QVERIFY(!harness.item(QStringLiteral("appBarBack"))->isVisible());
        harness.settle(400);
        harness.click(harness.item(QStringLiteral("emptyStateAction")));
        QCOMPARE(router->location(), QStringLiteral("/c/home"));
    }
};

KELVARO_TEST(TestContentWidgets)
#include "test_content_widgets.moc"
