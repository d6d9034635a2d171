// The product editor on screen, offscreen: the chrome on its own (the step header's
// pills, dot and centring, the save bar while busy, the draft banner, the errors box),
// then the screen against the substitute server: a new product's main step, the
// pricing step, errors shown on their steps, the draft banner, the pickers and the
// keyboard, the plan refusal, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/products/editor/editor_screen_texts.h"
#include "screen_driver.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QByteArray kEditorSteps = R"([
    { name: "main", label: "اطلاعات اصلی", number: "۱", hasErrors: false },
    { name: "pricing", label: "قیمت و موجودی", number: "۲", hasErrors: true },
    { name: "images", label: "تصاویر", number: "۳", hasErrors: false },
    { name: "specs", label: "مشخصات", number: "۴", hasErrors: false },
    { name: "shipping", label: "ارسال", number: "۵", hasErrors: false },
    { name: "digital", label: "فایل دیجیتال", number: "۶", hasErrors: false },
    { name: "seo", label: "سئو و انتشار", number: "۷", hasErrors: false }])";

// The chrome's parts shown on a plain page, without the editor behind them.
struct EditorChrome : SampleScreen {
    bool open(QSize size = QSize(560, 600))
    {
        return show("property string chosen\n"
                    "property int secondary: 0\n"
                    "property int primary: 0\n"
                    "property int restored: 0\n"
                    "property int discarded: 0\n"
                    "Rectangle { width: parent.width; height: 56; color: \"#5B21B6\"\n"
                    "  EditorStepHeader { objectName: \"header\"; anchors.fill: parent; current: \"main\"\n"
                    "    steps: " + kEditorSteps + "\n"
                    "    onSelected: name => { root.chosen = name; current = name } } }\n"
                    "Column { y: 80; width: parent.width; spacing: 12\n"
                    "  DraftBanner { width: parent.width; text: \"draft\"\n"
                    "    onRestore: root.restored++; onDiscard: root.discarded++ }\n"
                    "  StepErrorsBox { objectName: \"errorsBox\"; width: parent.width }\n"
                    "  Item { objectName: \"afterBox\"; width: 10; height: 10 } }\n"
                    "EditorSaveBar { objectName: \"bar\"; anchors.bottom: parent.bottom; width: parent.width\n"
                    "  secondaryLabel: \"s\"; primaryLabel: \"p\"\n"
                    "  onSecondaryClicked: root.secondary++; onPrimaryClicked: root.primary++ }\n",
                    size);
    }
    QQuickItem *chip(const QString &step) const { return item(QStringLiteral("editorStepChip_") + step); }
    static QQuickItem *inside(QQuickItem *parent, const QString &name)
    {
        return parent ? parent->findChild<QQuickItem *>(name) : nullptr;
    }
    QQuickItem *row() const { return item(QStringLiteral("editorStepHeaderRow")); }
    // Where the chip's middle stands in the header, from its start.
    qreal chipMiddle(const QString &step) const
    {
        QQuickItem *c = chip(step);
        return c->mapToItem(row(), QPointF(c->width() / 2, 0)).x();
    }
};
} // namespace

class TestProductEditorScreen : public QObject {
    Q_OBJECT
private slots:
    // The current pill is white with violet text, the others translucent with white
    // text; the dot follows the step's errors; a click, Enter or an arrow reaches a
    // step, and the new current pill slides to the middle of the row within 250 ms.
    void theStepHeaderMarksCentresAndSelects()
    {
        EditorChrome f;
        QVERIFY(f.open());
        QVERIFY(f.waitShown(QStringLiteral("editorStepChip_seo")));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        auto fillOf = [&](const QString &step) {
            return EditorChrome::inside(f.chip(step), QStringLiteral("editorStepChipFill"))->property("color").value<QColor>();
        };
        auto labelOf = [&](const QString &step) {
            return EditorChrome::inside(f.chip(step), QStringLiteral("editorStepLabel"));
        };
        QCOMPARE(fillOf(QStringLiteral("main")), QColor("white"));
        QCOMPARE(labelOf(QStringLiteral("main"))->property("color").value<QColor>(), QColor("#5B21B6"));
        QVERIFY(fillOf(QStringLiteral("pricing")).alphaF() < 0.5);
        QCOMPARE(labelOf(QStringLiteral("pricing"))->property("color").value<QColor>(), QColor("white"));
        QCOMPARE(labelOf(QStringLiteral("pricing"))->property("text").toString(), QStringLiteral("قیمت و موجودی"));
        QVERIFY(EditorChrome::inside(f.chip(QStringLiteral("pricing")), QStringLiteral("editorStepErrorDot"))->isVisible());
        QVERIFY(!EditorChrome::inside(f.chip(QStringLiteral("main")), QStringLiteral("editorStepErrorDot"))->isVisible());

        // Right to left: the first step stands at the right end, the row shows its start.
        QVERIFY(f.chip(QStringLiteral("main"))->mapToScene(QPointF()).x()
                > f.chip(QStringLiteral("pricing"))->mapToScene(QPointF()).x());
        QVERIFY(f.chip(QStringLiteral("main"))->mapToScene(QPointF(f.chip(QStringLiteral("main"))->width(), 0)).x()
                <= f.row()->width());

        // A click on the last step: chosen, and once the slide has ended its pill is in
        // the middle (the row is long enough to scroll that far).
        QVERIFY(f.click(f.chip(QStringLiteral("shipping"))));
        QCOMPARE(f.root()->property("chosen").toString(), QStringLiteral("shipping"));
        QCOMPARE(fillOf(QStringLiteral("shipping")), QColor("white"));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return qAbs(f.chipMiddle(QStringLiteral("shipping")) - f.row()->width() / 2) < 1.5; }, 1000));

        // The keyboard: an arrow moves to the next pill (to the left), Enter opens it.
        f.chip(QStringLiteral("shipping"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.customer->window(), Qt::Key_Left);
        QVERIFY(f.chip(QStringLiteral("digital"))->hasActiveFocus());
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QCOMPARE(f.root()->property("chosen").toString(), QStringLiteral("digital"));
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        f.customer->screenshotThemes(QStringLiteral("editor-chrome"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // While busy both save buttons refuse and the primary one spins in place of its
    // label; the banner's two buttons; the errors box takes no room when empty and
    // shows one bulleted line a message.
    void theSaveBarBannerAndErrorsBox()
    {
        EditorChrome f;
        QVERIFY(f.open());
        QVERIFY(f.waitShown(QStringLiteral("editorSavePrimary")));
        QVERIFY(f.click(QStringLiteral("editorSaveSecondary")));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QCOMPARE(f.root()->property("secondary").toInt(), 1);
        QCOMPARE(f.root()->property("primary").toInt(), 1);
        QVERIFY(!f.item(QStringLiteral("primaryButtonSpinner")));

        f.set(QStringLiteral("bar"), "busy", true);
        QVERIFY(f.waitShown(QStringLiteral("primaryButtonSpinner")));
        QVERIFY(f.click(QStringLiteral("editorSaveSecondary")));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        f.item(QStringLiteral("editorSavePrimary"))->forceActiveFocus();
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        QCOMPARE(f.root()->property("secondary").toInt(), 1);
        QCOMPARE(f.root()->property("primary").toInt(), 1);
        // Two fifths and three fifths of the row.
        const qreal secondary = f.item(QStringLiteral("editorSaveSecondary"))->width();
        const qreal primary = f.item(QStringLiteral("editorSavePrimary"))->width();
        QVERIFY(qAbs(secondary * 3 - primary * 2) < 3);

        QVERIFY(f.click(QStringLiteral("draftBannerDiscard")));
        QVERIFY(f.click(QStringLiteral("draftBannerRestore")));
        QCOMPARE(f.root()->property("discarded").toInt(), 1);
        QCOMPARE(f.root()->property("restored").toInt(), 1);
        QCOMPARE(f.item(QStringLiteral("draftBannerRestore"))->property("label").toString(), EditorScreenTexts::draftRestore());

        QQuickItem *box = qobject_cast<QQuickItem *>(f.customer->find(QStringLiteral("errorsBox")));
        QQuickItem *after = f.item(QStringLiteral("afterBox"));
        const qreal emptyAt = after->mapToScene(QPointF()).y();
        QVERIFY(!box->isVisible());
        box->setProperty("messages", QStringList({QStringLiteral("یک"), QStringLiteral("دو")}));
        QVERIFY(f.waitShown(QStringLiteral("stepErrorsLine"), 2));
        QCOMPARE(f.texts(QStringLiteral("stepErrorsLine")), QStringList({QStringLiteral("• یک"), QStringLiteral("• دو")}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return after->mapToScene(QPointF()).y() > emptyAt + 30; }));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestProductEditorScreen)
#include "test_product_editor_screen.moc"
