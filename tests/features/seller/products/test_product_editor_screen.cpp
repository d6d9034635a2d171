// The product editor on screen, offscreen: the chrome on its own (the step header's
// pills, dot and centring, the save bar while busy, the draft banner, the errors box),
// then the screen against the substitute server: a new product's main step, the
// pricing step, errors shown on their steps, the draft banner, the pickers and the
// keyboard, the plan refusal, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/state/seller_workspace.h"
#include "features/seller/products/editor/editor_screen_texts.h"
#include "features/seller/products/editor/product_editor_texts.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "product_editor_page.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <optional>

namespace {
// Runs the pushed page's task on its own and keeps what the page was popped with.
QCoro::Task<void> editorPopped(QCoro::Task<QVariant> task, std::shared_ptr<std::optional<QVariant>> result)
{
    *result = co_await std::move(task);
}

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

// Whether the keyboard focus is at a stop: "field" is the field's own input, or
// anywhere inside an item of that name that is no text field; "field/part" is the
// field's inner item of that name.
bool editorFocusAt(const ProductEditorPage &f, const QString &stop)
{
    QQuickItem *at = f.window()->activeFocusItem();
    const QString owner = stop.section(QLatin1Char('/'), 0, 0);
    const QString part = stop.section(QLatin1Char('/'), 1);
    if (!at || !f.focusInside(owner))
        return false;
    if (!part.isEmpty())
        return at->objectName() == part;
    QQuickItem *input = f.input(owner);
    return input ? at == input : true;
}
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

    // A new product opens on its main step: the page's title, the steps with the first
    // one current, the fields of the step, the save labels of a shop without automatic
    // approval; the next button reaches the pricing step, whose stock names the
    // warehouse; typed prices reach the form.
    void aNewProductsMainAndPricingSteps()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), EditorTexts::newProduct());
        QCOMPARE(f.current(), QStringLiteral("main"));
        QVERIFY(f.visible(QStringLiteral("editorStepChip_seo")));
        QCOMPARE(f.property(QStringLiteral("editorName"), "label").toString(), EditorScreenTexts::name());
        QCOMPARE(f.property(QStringLiteral("editorCategory"), "label").toString(), EditorScreenTexts::category());
        QVERIFY(f.visible(QStringLiteral("editorDescriptionText")));
        QVERIFY(!f.visible(QStringLiteral("editorPreview")));
        QVERIFY(!f.visible(QStringLiteral("editorNavPrevious")));
        QVERIFY(!f.visible(QStringLiteral("draftBanner")));
        QVERIFY(!f.visible(QStringLiteral("stepErrorsBox")));
        QCOMPARE(f.item(QStringLiteral("editorSavePrimary"))->property("label").toString(), EditorTexts::saveForReview());
        QCOMPARE(f.item(QStringLiteral("editorSaveSecondary"))->property("label").toString(), EditorTexts::saveDraft());
        f.edit(QStringLiteral("editorName"), QStringLiteral("هدفون بی‌سیم"));
        f.edit(QStringLiteral("editorDescriptionText"), QStringLiteral("صدای شفاف.\n\nباتری بادوام."));
        QVERIFY(f.waitShown(QStringLiteral("editorPreview")));
        QVERIFY(f.click(QStringLiteral("editorPreviewToggle")));
        QVERIFY(f.waitShown(QStringLiteral("editorPreviewHtml")));
        f.set(QStringLiteral("scrollPageFlickable"), "contentY", 0);
        f.pictures(QStringLiteral("editor-main"));

        QVERIFY(f.click(QStringLiteral("editorNavNext")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        QCOMPARE(f.current(), QStringLiteral("pricing"));
        QCOMPARE(f.item(QStringLiteral("editorNavPrevious"))->property("label").toString(), EditorTexts::stepMain());
        // Both types are on offer.
        QCOMPARE(f.shown(QStringLiteral("segment_simple")).size(), 1);
        QVERIFY(f.visible(QStringLiteral("segment_variable")));
        QVERIFY(f.property(QStringLiteral("editorStock"), "helperText").toString().startsWith(EditorTexts::warehousePrefix()));
        // The codes stand side by side, SKU at the start.
        QVERIFY(f.item(QStringLiteral("editorSku"))->mapToScene(QPointF()).x()
                > f.item(QStringLiteral("editorBarcode"))->mapToScene(QPointF()).x());
        f.input(QStringLiteral("editorPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("۱۲۵۰۰۰۰"));
        f.input(QStringLiteral("editorStock"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("12"));
        QTRY_COMPARE(f.view()->property("pricing").toMap().value("price").toLongLong(), qint64(1250000));
        QCOMPARE(f.view()->property("pricing").toMap().value("stock").toLongLong(), qint64(12));
        f.pictures(QStringLiteral("editor-pricing"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A save with the required fields missing sends nothing: the warning toast, the
    // messages under their fields, the dots on the main and pricing steps; the first
    // failing step stays open.
    void errorsShowOnTheirSteps()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorNavNext")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == EditorTexts::completeMarked(); }));
        QCOMPARE(f.current(), QStringLiteral("main"));
        QVERIFY(f.waitShown(QStringLiteral("editorMainStep")));
        QCOMPARE(f.errorOf(QStringLiteral("editorName")), EditorTexts::nameMissing());
        QCOMPARE(f.errorOf(QStringLiteral("editorCategory")), EditorTexts::categoryMissing());
        auto dot = [&](const QString &step) {
            QQuickItem *d = f.item(QStringLiteral("editorStepChip_") + step)->findChild<QQuickItem *>(QStringLiteral("editorStepErrorDot"));
            return d && d->isVisible();
        };
        QVERIFY(dot(QStringLiteral("main")));
        QVERIFY(dot(QStringLiteral("pricing")));
        QVERIFY(!dot(QStringLiteral("images")));
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/products")), 0);
        f.pictures(QStringLiteral("editor-errors"));

        // The pricing step shows its own message; typing a name clears nothing else.
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        QCOMPARE(f.errorOf(QStringLiteral("editorPrice")), EditorTexts::priceMissing());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Work left behind is offered again when the editor of a new product opens: the
    // banner above the step; restoring brings the name back and hides the banner,
    // and so does any typing.
    void theDraftBannerOffersLeftWork()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        f.edit(QStringLiteral("editorName"), QStringLiteral("کتری برقی"));
        QVERIFY(f.open());
        QVERIFY(f.waitShown(QStringLiteral("draftBanner")));
        QCOMPARE(f.text(QStringLiteral("draftBannerText")), f.view()->property("draftText").toString());
        QVERIFY(f.text(QStringLiteral("draftBannerText")).startsWith(QStringLiteral("پیش‌نویسی از ")));
        QVERIFY(f.property(QStringLiteral("editorName"), "value").toString().isEmpty());
        f.pictures(QStringLiteral("editor-draft"));
        QVERIFY(f.click(QStringLiteral("draftBannerRestore")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("draftBanner")); }));
        QCOMPARE(f.property(QStringLiteral("editorName"), "value").toString(), QStringLiteral("کتری برقی"));

        // Offered again, then gone at the first edit.
        QVERIFY(f.open());
        QVERIFY(f.waitShown(QStringLiteral("draftBanner")));
        f.edit(QStringLiteral("editorSummary"), QStringLiteral("خلاصه"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("draftBanner")); }));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // By keyboard: Tab walks the fields in reading order; Enter on the category field
    // opens its picker, where typing, an arrow and Enter choose; Esc closes the brand
    // picker and changes nothing; a cleared brand empties the field.
    void theKeyboardWalksTheFieldsAndThePickers()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        f.input(QStringLiteral("editorName"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Tab);
        QVERIFY(f.focusInside(QStringLiteral("editorNameEn")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.focusInside(QStringLiteral("editorCategory")));
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetOpen());
        f.pictures(QStringLiteral("editor-category-picker"));
        f.type(QStringLiteral("گوشی موبایل"));
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.pickerValue(QStringLiteral("editorCategory")).endsWith(QStringLiteral("گوشی موبایل")); }));
        QVERIFY(f.pickerValue(QStringLiteral("editorCategory")).contains(QStringLiteral(" › ")));

        QVERIFY(f.click(QStringLiteral("editorBrand")));
        QVERIFY(f.sheetOpen());
        f.pictures(QStringLiteral("editor-brand-picker"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QVERIFY(f.pickerValue(QStringLiteral("editorBrand")).isEmpty());
        // Chosen by keyboard: the first brand after "no brand".
        QVERIFY(f.click(QStringLiteral("editorBrand")));
        QVERIFY(f.sheetOpen());
        f.key(Qt::Key_Down, 2);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.pickerValue(QStringLiteral("editorBrand")).isEmpty(); }));
        QQuickItem *clear = f.item(QStringLiteral("editorBrand"))->findChild<QQuickItem *>(QStringLiteral("pickerFieldClear"));
        QVERIFY(clear && clear->isVisible());
        QVERIFY(f.click(clear));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.pickerValue(QStringLiteral("editorBrand")).isEmpty(); }));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The shipping step by keyboard: Tab walks the fields in reading order, the
    // suggestion menus' buttons included, and Shift+Tab walks back; Enter on a menu
    // button opens its menu and Esc closes it with nothing chosen.
    void theKeyboardWalksTheShippingStep()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorStepChip_shipping")));
        QVERIFY(f.waitShown(QStringLiteral("editorShippingStep")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        const QStringList stops{"editorWeight", "editorLength", "editorWidth", "editorHeight", "editorMinQty",
                                "editorMaxQty", "editorPreparationDays", "editorWarranty", "editorWarranty/suggestionsButton",
                                "editorCountry", "editorCountry/suggestionsButton", "editorGtin"};
        f.input(QStringLiteral("editorWeight"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 1; i < stops.size(); ++i) {
            f.key(Qt::Key_Tab);
            QVERIFY2(editorFocusAt(f, stops.at(i)), qPrintable(stops.at(i)));
        }
        QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ShiftModifier);
        CustomerTestScope::settle(30);
        QVERIFY(editorFocusAt(f, QStringLiteral("editorCountry/suggestionsButton")));

        f.key(Qt::Key_Return);
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), EditorScreenTexts::countryOfOrigin());
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QCOMPARE(f.view()->property("shipping").toMap().value("country").toString(), QString());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The search-engine step by keyboard: Tab walks the slug, the title, the
    // description (Tab leaves it, writing nothing), each status row and the review
    // tile; Space or Enter on a status row chooses it, Space on the tile turns the
    // reviews off.
    void theKeyboardWalksTheSearchEngineStep()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorStepChip_seo")));
        QVERIFY(f.waitShown(QStringLiteral("editorSeoStep")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        const auto seo = [&] { return f.view()->property("seo").toMap(); };
        const QStringList stops{"editorSlug", "editorMetaTitle", "editorMetaDescription", "editorStatus_draft/tapLayer",
                                "editorStatus_pending/tapLayer", "editorAllowReviews"};
        f.input(QStringLiteral("editorSlug"))->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 1; i < stops.size(); ++i) {
            f.key(Qt::Key_Tab);
            QVERIFY2(editorFocusAt(f, stops.at(i)), qPrintable(stops.at(i)));
        }
        QCOMPARE(seo().value("metaDescription").toString(), QString());

        QVERIFY(seo().value("allowReviews").toBool());
        f.key(Qt::Key_Space);
        QTRY_VERIFY(!seo().value("allowReviews").toBool());
        QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ShiftModifier);
        CustomerTestScope::settle(30);
        QVERIFY(editorFocusAt(f, QStringLiteral("editorStatus_pending/tapLayer")));
        QCOMPARE(seo().value("status").toString(), QStringLiteral("draft"));
        f.key(Qt::Key_Space);
        QTRY_COMPARE(seo().value("status").toString(), QStringLiteral("pending"));
        QVERIFY(f.item(QStringLiteral("editorStatus_pending"))->property("checked").toBool());
        QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ShiftModifier);
        CustomerTestScope::settle(30);
        QVERIFY(editorFocusAt(f, QStringLiteral("editorStatus_draft/tapLayer")));
        f.key(Qt::Key_Return);
        QTRY_COMPARE(seo().value("status").toString(), QStringLiteral("draft"));
        QVERIFY(!f.item(QStringLiteral("editorStatus_pending"))->property("checked").toBool());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A create refused by a full plan opens the plan-limit sheet and shows no toast;
    // the form stays as it was.
    void aFullPlanOpensThePlanSheet()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        f.server.state()["seller"]["plan_full"] = true;
        f.edit(QStringLiteral("editorName"), QStringLiteral("گلدان سرامیکی"));
        QVERIFY(f.chooseCategory(QStringLiteral("گلدان")));
        QVERIFY(f.click(QStringLiteral("editorNavNext")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        f.input(QStringLiteral("editorPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("450000"));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(f.waitShown(QStringLiteral("planLimitUsage")));
        QVERIFY(f.toast().isEmpty());
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/products")), 1);
        QCOMPARE(f.view()->property("main").toMap().value("name").toString(), QStringLiteral("گلدان سرامیکی"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Opened through the router, a filled-in new product saved: once its warning is
    // read the page closes with true, and the shop has the product.
    void aSuccessfulSaveClosesWithTrue()
    {
        ProductEditorPage f;
        QVERIFY(f.customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)));
        sellerWorkspaceProvider(f.customer->scope())->enter();
        QVERIFY(f.waitShown(QStringLiteral("sellerShell")));
        auto result = std::make_shared<std::optional<QVariant>>();
        const QString location = QStringLiteral("/s/p/new");
        editorPopped(f.router()->pushForResult(location), result);
        QVERIFY(f.waitShown(QStringLiteral("editorNavRow")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.edit(QStringLiteral("editorName"), QStringLiteral("چای‌ساز شیشه‌ای"));
        QVERIFY(f.chooseCategory(QStringLiteral("چای")));
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        f.input(QStringLiteral("editorPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("2400000"));
        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        // A product without pictures is saved with a warning: the page waits for it to
        // be read.
        QVERIFY(f.waitShown(QStringLiteral("saveOutcomeDone")));
        QVERIFY(!result->has_value());
        QVERIFY(f.click(QStringLiteral("saveOutcomeDone")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return result->has_value(); }, 10000));
        QCOMPARE(**result, QVariant(true));
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/products")), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A saved product opens with its values: the edit title and the status under it,
    // the way to its page on the site, its category path, brand and tags; its stored
    // HTML stands read only until it is turned into text, and can come back.
    void aSavedProductWithAnHtmlDescription()
    {
        ProductEditorPage f;
        SandboxJson *record = SandboxCatalogue::product(SandboxCatalogue::of(f.server, "09120000002"), 7001);
        QVERIFY(record);
        (*record)["description_html"] = "<p>صدای <b>شفاف</b></p><ul><li>۳۰ ساعت شارژ</li><li>حذف نویز</li></ul>";
        QVERIFY(f.open(7001));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), EditorTexts::editProduct());
        QVERIFY(!f.text(QStringLiteral("sellerPageSubtitle")).isEmpty());
        QVERIFY(f.visible(QStringLiteral("editorViewOnSite")));
        QCOMPARE(f.property(QStringLiteral("editorName"), "value").toString(), QStringLiteral("هدفون بی‌سیم نیک‌نام مدل NX20"));
        QVERIFY(f.pickerValue(QStringLiteral("editorCategory")).endsWith(QStringLiteral("هدفون و هندزفری")));
        QVERIFY(!f.pickerValue(QStringLiteral("editorBrand")).isEmpty());
        QVERIFY(!f.pickerValue(QStringLiteral("editorTags")).isEmpty());
        QVERIFY(f.visible(QStringLiteral("editorDescriptionHtml")));
        QVERIFY(!f.visible(QStringLiteral("editorDescriptionText")));
        QVERIFY(f.visible(QStringLiteral("editorEditAsText")));
        // The description's part of the page, in the pictures.
        QQuickItem *box = f.item(QStringLiteral("editorDescriptionHtmlBox"));
        f.set(QStringLiteral("scrollPageFlickable"), "contentY",
              box->mapToItem(f.item(QStringLiteral("scrollPageContent")), QPointF()).y() - 200);
        f.pictures(QStringLiteral("editor-saved"));
        QVERIFY(f.click(QStringLiteral("editorEditAsText")));
        QVERIFY(f.waitShown(QStringLiteral("editorDescriptionText")));
        QCOMPARE(f.property(QStringLiteral("editorDescriptionText"), "value").toString(),
                 QStringLiteral("صدای شفاف\n\n• ۳۰ ساعت شارژ\n\n• حذف نویز"));
        QVERIFY(f.visible(QStringLiteral("editorBackToHtml")));
        QVERIFY(!f.visible(QStringLiteral("editorDescriptionHtml")));
        QVERIFY(f.click(QStringLiteral("editorBackToHtml")));
        QVERIFY(f.waitShown(QStringLiteral("editorDescriptionHtml")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // What the page says of a product that is not open to every change: one under
    // review (the amber note, no save bar), one refused (the reason in red, still
    // saved), an offer row (only the notice, with the way to the offer form).
    void aSavedProductsNotes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saveBar");
        QTest::newRow("under review") << 7003 << "editorNotEditable" << false;
        QTest::newRow("refused") << 7005 << "editorRejection" << true;
        QTest::newRow("offer row") << 7101 << "editorOfferNotice" << false;
    }
    void aSavedProductsNotes()
    {
        QFETCH(int, id);
        QFETCH(QString, shown);
        QFETCH(bool, saveBar);
        ProductEditorPage f;
        QVERIFY(f.show("ProductEditorScreen { anchors.fill: parent; productId: " + QByteArray::number(id) + " }",
                       QSize(1280, 860)));
        QVERIFY(f.waitShown(shown));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.visible(QStringLiteral("editorSaveBar")), saveBar);
        for (const char *note : {"editorNotEditable", "editorRejection", "editorOfferNotice"})
            QCOMPARE(f.visible(QString::fromLatin1(note)), shown == QLatin1String(note));
        if (shown == u"editorNotEditable")
            QCOMPARE(f.item(shown)->property("text").toString(), EditorScreenTexts::notEditable());
        if (shown == u"editorRejection")
            QVERIFY(f.item(shown)->property("text").toString().startsWith(EditorScreenTexts::rejectionPrefix() + QStringLiteral("تصویر اصلی")));
        if (shown == u"editorOfferNotice") {
            QVERIFY(!f.visible(QStringLiteral("editorStepHeader")));
            QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), EditorScreenTexts::offerTitle());
            QVERIFY(f.visible(QStringLiteral("emptyStateAction")));
        }
        f.customer->screenshotThemes(QStringLiteral("editor-note-") + QString::number(id));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A code scanned for the barcode field arrives trimmed in Latin digits, under the
    // field's label as the scanner's title; a closed scanner changes nothing; typed
    // codes take Latin digits too.
    void aScannedCodeFillsItsField()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        QQuickItem *barcode = f.item(QStringLiteral("editorBarcode"));
        QVERIFY(f.click(barcode->findChild<QQuickItem *>(QStringLiteral("scanTextFieldButton"))));
        QVERIFY(f.waitShown(QStringLiteral("scannerTypedCode")));
        QCOMPARE(f.text(QStringLiteral("scannerTitle")), EditorScreenTexts::barcode());
        f.set(QStringLiteral("scannerTypedCode"), "text", QStringLiteral("  ۶۲۶۰۰۱۲۳۴۵۶۷۸ "));
        QVERIFY(f.click(QStringLiteral("scannerUseCode")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return barcode->property("value").toString() == u"6260012345678"; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("barcodeScannerScreen")); }));
        QCOMPARE(f.input(QStringLiteral("editorBarcode"))->property("text").toString(), QStringLiteral("6260012345678"));

        QVERIFY(f.click(barcode->findChild<QQuickItem *>(QStringLiteral("scanTextFieldButton"))));
        QVERIFY(f.waitShown(QStringLiteral("scannerClose")));
        QVERIFY(f.click(QStringLiteral("scannerClose")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("barcodeScannerScreen")); }));
        QCOMPARE(barcode->property("value").toString(), QStringLiteral("6260012345678"));

        // Typed digits of any script are written in Latin ones.
        f.input(QStringLiteral("editorSku"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("KL-۴۲٣"));
        QCOMPARE(f.view()->property("pricing").toMap().value("sku").toString(), QStringLiteral("KL-423"));
        QCOMPARE(f.input(QStringLiteral("editorSku"))->property("text").toString(), QStringLiteral("KL-423"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A load that fails shows only the error, without steps or save bar, and its retry
    // loads the editor.
    void aFailedLoadOffersARetry()
    {
        ProductEditorPage f;
        f.server.script("GET", QStringLiteral("/seller/products/form-options"),
                        SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        QVERIFY(f.show("ProductEditorScreen { anchors.fill: parent }", QSize(1280, 860)));
        QVERIFY(f.waitShown(QStringLiteral("errorViewRetry")));
        QVERIFY(!f.visible(QStringLiteral("editorStepHeader")));
        QVERIFY(!f.visible(QStringLiteral("editorSaveBar")));
        QVERIFY(!f.visible(QStringLiteral("editorNavRow")));
        QVERIFY(f.click(QStringLiteral("errorViewRetry")));
        QVERIFY(f.waitShown(QStringLiteral("editorNavRow")));
        QVERIFY(f.visible(QStringLiteral("editorStepHeader")));
        QVERIFY(f.visible(QStringLiteral("editorSaveBar")));
        QVERIFY(!f.visible(QStringLiteral("errorView")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The server's field errors: its message as a toast, the first failing step open
    // with a key no field shows listed in the step's box, and every failing step
    // marked in the header.
    void serverErrorsOpenTheFirstFailingStep()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        f.edit(QStringLiteral("editorName"), QStringLiteral("گلدان سفالی"));
        QVERIFY(f.chooseCategory(QStringLiteral("گلدان")));
        QVERIFY(f.click(QStringLiteral("editorNavNext")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        f.input(QStringLiteral("editorPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("180000"));
        const QString message = QStringLiteral("اطلاعات ارسالی معتبر نیست.");
        f.server.script("POST", QStringLiteral("/seller/products"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), message,
                                               {{"gift_wrap", {"بسته‌بندی هدیه برای این دسته در دسترس نیست."}},
                                                {"price_toman", {"قیمت با دسته‌بندی نمی‌خواند."}}}));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == message; }));
        QCOMPARE(f.current(), QStringLiteral("main"));
        QVERIFY(f.waitShown(QStringLiteral("stepErrorsLine")));
        QCOMPARE(f.texts(QStringLiteral("stepErrorsLine")), QStringList{QStringLiteral("• بسته‌بندی هدیه برای این دسته در دسترس نیست.")});
        for (const char *step : {"main", "pricing"})
            QVERIFY(f.item(QStringLiteral("editorStepChip_") + QLatin1String(step))
                        ->findChild<QQuickItem *>(QStringLiteral("editorStepErrorDot"))->isVisible());
        QCOMPARE(f.view()->property("main").toMap().value("name").toString(), QStringLiteral("گلدان سفالی"));
        f.pictures(QStringLiteral("editor-server-errors"));
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        QCOMPARE(f.errorOf(QStringLiteral("editorPrice")), QStringLiteral("قیمت با دسته‌بندی نمی‌خواند."));
        QVERIFY(!f.visible(QStringLiteral("stepErrorsLine")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The shipping step: typed numbers reach the form (letters give none, a cleared
    // minimum stays none), the preparation line names the shop's maximum, a warranty
    // chosen from its menu replaces what was typed; then a refused save puts the
    // server's messages under their fields.
    void theShippingStep()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        f.edit(QStringLiteral("editorName"), QStringLiteral("گلدان سفالی"));
        QVERIFY(f.chooseCategory(QStringLiteral("گلدان")));
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("editorPricingStep")));
        f.input(QStringLiteral("editorPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("180000"));
        QVERIFY(f.click(QStringLiteral("editorStepChip_shipping")));
        QVERIFY(f.waitShown(QStringLiteral("editorShippingStep")));
        QVERIFY(!f.visible(QStringLiteral("editorStepSoon")));
        QVERIFY(!f.visible(QStringLiteral("editorDigitalShippingNote")));
        QCOMPARE(f.property(QStringLiteral("editorPreparationDays"), "helperText").toString(),
                 QStringLiteral("خالی = پیش‌فرض غرفه (۰ تا ۳۰ روز)"));
        const auto shipping = [&] { return f.view()->property("shipping").toMap(); };
        QCOMPARE(shipping().value("minQty").toLongLong(), qint64(1));

        f.input(QStringLiteral("editorWeight"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("۱۲۵۰"));
        QTRY_COMPARE(shipping().value("weight").toLongLong(), qint64(1250));
        f.input(QStringLiteral("editorHeight"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("ab"));
        QVERIFY(shipping().value("height").isNull());
        f.key(Qt::Key_Backspace, 2);
        f.type(QStringLiteral("-5"));
        QTRY_COMPARE(shipping().value("height").toLongLong(), qint64(-5));
        f.input(QStringLiteral("editorMinQty"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_End);
        f.key(Qt::Key_Backspace);
        QTRY_VERIFY(shipping().value("minQty").isNull());

        f.input(QStringLiteral("editorWarranty"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("دو ساله"));
        QTRY_COMPARE(shipping().value("warranty").toString(), QStringLiteral("دو ساله"));
        QQuickItem *menu = f.item(QStringLiteral("editorWarranty"))->findChild<QQuickItem *>(QStringLiteral("suggestionsButton"));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(f.click(menu));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), EditorScreenTexts::warranty());
        QVERIFY(f.click(QStringLiteral("optionTap"), 1));
        QVERIFY(f.sheetClosed());
        QTRY_COMPARE(shipping().value("warranty").toString(), QStringLiteral("ضمانت ۷ روزه بازگشت کالا"));
        f.input(QStringLiteral("editorGtin"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("۶۲۶۰۰"));
        QTRY_COMPARE(shipping().value("gtin").toString(), QStringLiteral("62600"));

        f.server.script("POST", QStringLiteral("/seller/products"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("نامعتبر"),
                                               {{"weight", {"وزن بیش از حد مجاز است."}},
                                                {"min_qty", {"حداقل سفارش باید مثبت باشد."}},
                                                {"gtin", {"کد جهانی کالا معتبر نیست."}},
                                                {"slug", {"این نامک قبلاً استفاده شده است."}}}));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.errorOf(QStringLiteral("editorWeight")) != QString(); }));
        QCOMPARE(f.current(), QStringLiteral("shipping"));
        QCOMPARE(f.errorOf(QStringLiteral("editorWeight")), QStringLiteral("وزن بیش از حد مجاز است."));
        QCOMPARE(f.errorOf(QStringLiteral("editorMinQty")), QStringLiteral("حداقل سفارش باید مثبت باشد."));
        QCOMPARE(f.errorOf(QStringLiteral("editorGtin")), QStringLiteral("کد جهانی کالا معتبر نیست."));
        QVERIFY(f.errorOf(QStringLiteral("editorMaxQty")).isEmpty());
        QVERIFY(!f.visible(QStringLiteral("stepErrorsLine")));
        QVERIFY(f.item(QStringLiteral("editorStepChip_seo"))
                    ->findChild<QQuickItem *>(QStringLiteral("editorStepErrorDot"))->isVisible());
        f.set(QStringLiteral("scrollPageFlickable"), "contentY", 0);
        f.pictures(QStringLiteral("editor-shipping"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The search-engine step: the slug's digits made Latin, the description counted,
    // the new product's statuses from the options with the form's marked, a tap that
    // chooses another, the review note of a shop without automatic approval, the
    // switch; then the server's messages under the slug, the statuses and the switch.
    void theSearchEngineStep()
    {
        ProductEditorPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorStepChip_seo")));
        QVERIFY(f.waitShown(QStringLiteral("editorSeoStep")));
        QVERIFY(!f.visible(QStringLiteral("editorStepSoon")));
        const auto seo = [&] { return f.view()->property("seo").toMap(); };
        f.input(QStringLiteral("editorSlug"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("vase-۲۰"));
        QTRY_COMPARE(seo().value("slug").toString(), QStringLiteral("vase-20"));
        QCOMPARE(f.input(QStringLiteral("editorSlug"))->property("text").toString(), QStringLiteral("vase-20"));
        f.input(QStringLiteral("editorMetaDescription"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("گلدان"));
        QTRY_COMPARE(seo().value("metaDescription").toString(), QStringLiteral("گلدان"));
        QCOMPARE(f.property(QStringLiteral("editorMetaDescription"), "helperText").toString(),
                 QStringLiteral("۵ از ۳۲۰ نویسه"));

        const QList<QQuickItem *> marks = f.shown(QStringLiteral("editorStatusMark"));
        QVERIFY(marks.size() >= 2);
        QCOMPARE(f.view()->property("seo").toMap().value("status").toString(), QStringLiteral("draft"));
        QVERIFY(f.visible(QStringLiteral("editorStatus_draft")));
        QVERIFY(f.item(QStringLiteral("editorStatus_draft"))->property("checked").toBool());
        QVERIFY(f.visible(QStringLiteral("editorStatus_pending")));
        QVERIFY(f.click(f.item(QStringLiteral("editorStatus_pending"))->findChild<QQuickItem *>(QStringLiteral("tapLayer"))));
        QTRY_COMPARE(seo().value("status").toString(), QStringLiteral("pending"));
        QVERIFY(f.item(QStringLiteral("editorStatus_pending"))->property("checked").toBool());
        QVERIFY(!f.item(QStringLiteral("editorStatus_draft"))->property("checked").toBool());
        QVERIFY(f.visible(QStringLiteral("editorReviewNote")));
        QVERIFY(seo().value("allowReviews").toBool());
        QVERIFY(f.click(QStringLiteral("editorAllowReviews")));
        QTRY_VERIFY(!seo().value("allowReviews").toBool());
        QVERIFY(!f.property(QStringLiteral("editorAllowReviewsSwitch"), "checked").toBool());

        QVERIFY(!f.visible(QStringLiteral("editorStatusError")));
        ProductEditorView *view = qobject_cast<ProductEditorView *>(f.view());
        QVERIFY(view);
        view->showErrors(EditorErrors::fromFields({{QStringLiteral("slug"), {QStringLiteral("این نامک قبلاً استفاده شده است.")}},
                                                   {QStringLiteral("status"), {QStringLiteral("این وضعیت مجاز نیست.")}},
                                                   {QStringLiteral("allow_reviews"), {QStringLiteral("مقدار نامعتبر.")}}}));
        QCOMPARE(f.current(), QStringLiteral("seo"));
        QTRY_COMPARE(f.errorOf(QStringLiteral("editorSlug")), QStringLiteral("این نامک قبلاً استفاده شده است."));
        QCOMPARE(f.text(QStringLiteral("editorStatusError")), QStringLiteral("این وضعیت مجاز نیست."));
        QCOMPARE(f.text(QStringLiteral("editorAllowReviewsError")), QStringLiteral("مقدار نامعتبر."));
        QVERIFY(!f.visible(QStringLiteral("stepErrorsLine")));
        f.set(QStringLiteral("scrollPageFlickable"), "contentY", 0);
        f.pictures(QStringLiteral("editor-seo"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestProductEditorScreen)
#include "test_product_editor_screen.moc"
