// The variant body of the product editor's pricing step on screen, offscreen, over the
// substitute server: a saved variable product's attributes and cards, values chosen by
// keyboard and generated into a new card, a refused save marking its card, a new
// product turned variable, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "core/theme/app_colors.h"
#include "features/seller/products/editor/steps/variant_step_texts.h"
#include "product_editor_page.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QQuickItem *variantPart(QQuickItem *card, const char *name)
{
    return card ? card->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}
// A rectangle's colour, or its border's.
QColor variantColour(QQuickItem *item, bool border = false)
{
    if (!item)
        return {};
    if (!border)
        return item->property("color").value<QColor>();
    auto *pen = item->property("border").value<QObject *>();
    return pen ? pen->property("color").value<QColor>() : QColor();
}
// The items so named inside an item, made by repeaters too, in the order they stand.
QList<QQuickItem *> variantItemsIn(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            out << child;
        out << variantItemsIn(child, name);
    }
    return out;
}

// The editor of the sample shop's variable phone case (7002) at its pricing step.
struct VariantsPage : ProductEditorPage {
    bool openPricing(int productId)
    {
        if (!open(productId) || !click(QStringLiteral("editorStepChip_pricing")))
            return false;
        return waitShown(QStringLiteral("editorVariantsSection")) && CustomerTestScope::waitForRest(window());
    }
    QList<QQuickItem *> cards() const { return shown(QStringLiteral("variantCard")); }
    QStringList cardLabels() const
    {
        QStringList out;
        for (QQuickItem *card : cards())
            out << variantPart(card, "variantCardLabel")->property("text").toString();
        return out;
    }
    QQuickItem *cardPart(int card, const char *name) const { return variantPart(cards().value(card), name); }
    // The rows as the body gives them to the cards.
    QVariantMap row(int index) const
    {
        QObject *body = property(QStringLiteral("editorVariantsSection"), "body").value<QObject *>();
        return body ? body->property("rows").toList().value(index).toMap() : QVariantMap();
    }
    QString generateLabel() const { return text(QStringLiteral("variantGenerateLabel")); }
    QQuickItem *chip(const QString &label) const
    {
        for (QQuickItem *chip : shown(QStringLiteral("variantValueChip")))
            if (chip->property("label").toString() == label)
                return chip;
        return nullptr;
    }
    QStringList selectedChips() const
    {
        QStringList out;
        for (QQuickItem *chip : shown(QStringLiteral("variantValueChip")))
            if (chip->property("selected").toBool())
                out << chip->property("label").toString();
        return out;
    }
    bool hasFocusRing(QQuickItem *item) const
    {
        for (QQuickItem *ring : item->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
            if (ring->isVisible())
                return true;
        return false;
    }
    // Pictures once the toast has gone, without a focus ring.
    void calmPictures(const QString &name)
    {
        customer->advance(std::chrono::milliseconds(4000));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("toastMessage")); }));
        ScreenDriver::item(QStringLiteral("scrollPageFlickable"))->forceActiveFocus();
        pictures(name);
    }
    // Scrolls the page so that the item stands near its top.
    void scrollTo(QQuickItem *item)
    {
        QQuickItem *content = ScreenDriver::item(QStringLiteral("scrollPageContent"));
        set(QStringLiteral("scrollPageFlickable"), "contentY", qMax<qreal>(0, item->mapToItem(content, QPointF()).y() - 24));
    }
};
} // namespace

class TestEditorVariantsScreen : public QObject {
    Q_OBJECT
private slots:
    // The saved product opens with its colour card (every colour a chip with its
    // swatch, the chosen ones selected), the count on the generate button and a card
    // per saved row: label, default mark on the first only, codes and prices, the
    // gallery strip; a tapped picture gets the primary border, tapped again loses it.
    void aSavedProductsAttributesAndCards()
    {
        VariantsPage f;
        QVERIFY(f.openPricing(7002));
        QVERIFY(!f.visible(QStringLiteral("editorSimpleBody")));
        QCOMPARE(f.texts(QStringLiteral("variantAttributeTitle")), QStringList{QStringLiteral("رنگ")});
        QCOMPARE(f.shown(QStringLiteral("variantValueChip")).size(), 10);
        QCOMPARE(f.selectedChips(), QStringList({QStringLiteral("مشکی"), QStringLiteral("آبی"), QStringLiteral("قرمز")}));
        QQuickItem *black = f.chip(QStringLiteral("مشکی"));
        QVERIFY(variantPart(black, "chipSwatch")->isVisible());
        QCOMPARE(variantColour(variantPart(black, "chipSwatch")), QColor("#1F2937"));
        QCOMPARE(f.generateLabel(), VariantStepTexts::generate(3));
        QCOMPARE(f.property(QStringLiteral("variantRowsTitle"), "title").toString(), VariantStepTexts::rowsTitle(3));

        QCOMPARE(f.cardLabels(), QStringList({QStringLiteral("مشکی"), QStringLiteral("آبی"), QStringLiteral("قرمز")}));
        QVERIFY(!f.visible(QStringLiteral("variantCardNew")));
        QCOMPARE(f.cardPart(0, "variantCardDefault")->property("icon").toString(), QStringLiteral("radio_button_checked"));
        QVERIFY(!f.cardPart(0, "variantCardDefault")->isEnabled());
        for (int i : {1, 2}) {
            QCOMPARE(f.cardPart(i, "variantCardDefault")->property("icon").toString(), QStringLiteral("radio_button_unchecked"));
            QVERIFY(f.cardPart(i, "variantCardDefault")->isEnabled());
        }
        QCOMPARE(f.cardPart(0, "variantSku")->property("value").toString(), QStringLiteral("NIK-S15-BK"));
        QCOMPARE(f.cardPart(2, "variantPrice")->property("value").toLongLong(), qint64(265000));
        QCOMPARE(f.cardPart(2, "variantComparePrice")->property("value").toLongLong(), qint64(290000));
        QCOMPARE(f.cardPart(1, "variantWeight")->property("unit").toString(), VariantStepTexts::grams());
        QVERIFY(f.cardPart(1, "variantStock")->isEnabled());

        // Tab walks a card's header in reading order, each stop with its ring, then on
        // into the codes.
        f.cardPart(1, "variantCardDefault")->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Tab);
        QVERIFY(f.cardPart(1, "variantCardActive")->hasActiveFocus());
        QVERIFY(f.hasFocusRing(f.cardPart(1, "variantCardActive")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.cardPart(1, "variantCardRemove")->hasActiveFocus());
        QVERIFY(f.hasFocusRing(f.cardPart(1, "variantCardRemove")));
        f.key(Qt::Key_Tab);
        QVERIFY(f.cardPart(1, "variantSku")->property("editor").value<QQuickItem *>()->hasActiveFocus());

        // The default passes by the second card's button; the first one's comes back.
        QVERIFY(f.click(f.cardPart(1, "variantCardDefault")));
        QTRY_VERIFY(!f.cardPart(1, "variantCardDefault")->isEnabled());
        QVERIFY(f.cardPart(0, "variantCardDefault")->isEnabled());
        QVERIFY(f.click(f.cardPart(0, "variantCardDefault")));
        QTRY_VERIFY(!f.cardPart(0, "variantCardDefault")->isEnabled());

        // The gallery's pictures, none linked; one tapped is linked, tapped again not.
        const QList<QQuickItem *> pictures = variantItemsIn(f.cards().value(1), QStringLiteral("variantImage"));
        QVERIFY(!pictures.isEmpty());
        QCOMPARE(f.cardPart(1, "variantImageStrip")->height(), 56.0);
        auto linked = [&](QQuickItem *picture) {
            return variantColour(variantPart(picture, "variantImageBorder"), true).alpha() > 0;
        };
        for (QQuickItem *picture : pictures)
            QVERIFY(!linked(picture));
        QVERIFY(f.click(pictures.first()));
        QTRY_VERIFY(linked(pictures.first()));
        // In the theme's primary colour, as the text buttons are.
        QCOMPARE(variantColour(variantPart(pictures.first(), "variantImageBorder"), true),
                 variantColour(f.item(QStringLiteral("variantAddAttribute"))));
        QVERIFY(f.click(pictures.first()));
        QTRY_VERIFY(!linked(pictures.first()));

        // One price for all rows (the field keeps it); the active switch reaches the row
        // and follows it.
        f.input(QStringLiteral("variantFillPrice"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(QStringLiteral("۳۰۰۰۰۰"));
        QVERIFY(f.click(QStringLiteral("variantFillAll")));
        for (int i : {0, 1, 2})
            QTRY_COMPARE(f.row(i).value("price").toLongLong(), qint64(300000));
        QCOMPARE(f.cardPart(1, "variantPrice")->property("value").toLongLong(), qint64(300000));
        QCOMPARE(f.property(QStringLiteral("variantFillPrice"), "value").toLongLong(), qint64(300000));
        QVERIFY(f.click(f.cardPart(2, "variantCardActive")));
        QTRY_VERIFY(!f.row(2).value("isActive").toBool());
        QVERIFY(f.row(1).value("isActive").toBool());
        QVERIFY(!f.cardPart(2, "variantCardActive")->property("checked").toBool());
        f.cardPart(2, "variantCardActive")->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Space);
        QTRY_VERIFY(f.row(2).value("isActive").toBool());
        QVERIFY(f.cardPart(2, "variantCardActive")->property("checked").toBool());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // By keyboard: Tab from the attribute's close button reaches its chips in reading
    // order, Space and Enter toggle the focused chip (which keeps the focus) and the
    // count follows; Tab on past the last chip reaches the generate button, and Enter
    // there builds the rows: the saved cards stay and the new combination's card says
    // it is new, in a blue that reads on the card in both themes.
    void valuesChosenByKeyboardAndGenerated()
    {
        VariantsPage f;
        QVERIFY(f.openPricing(7002));
        f.item(QStringLiteral("variantAttributeRemove"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Tab);
        QVERIFY(f.chip(QStringLiteral("مشکی"))->hasActiveFocus());
        QVERIFY(f.hasFocusRing(f.chip(QStringLiteral("مشکی"))));
        f.key(Qt::Key_Tab);
        QQuickItem *white = f.chip(QStringLiteral("سفید"));
        QVERIFY(white->hasActiveFocus());
        f.key(Qt::Key_Space);
        QTRY_COMPARE(f.generateLabel(), VariantStepTexts::generate(4));
        QVERIFY(f.chip(QStringLiteral("سفید"))->hasActiveFocus());
        f.key(Qt::Key_Return);
        QTRY_COMPARE(f.generateLabel(), VariantStepTexts::generate(3));
        f.key(Qt::Key_Space);
        QTRY_COMPARE(f.generateLabel(), VariantStepTexts::generate(4));
        QCOMPARE(f.selectedChips(),
                 QStringList({QStringLiteral("مشکی"), QStringLiteral("سفید"), QStringLiteral("آبی"), QStringLiteral("قرمز")}));
        // Eight more chips, then the generate button.
        f.key(Qt::Key_Tab, 9);
        QVERIFY(f.focusInside(QStringLiteral("variantGenerate")));
        QVERIFY(f.hasFocusRing(f.item(QStringLiteral("variantGenerate"))));
        // The typed price of a saved row survives the generation.
        f.cardPart(2, "variantPrice")->property("editor").value<QQuickItem *>()->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_End);
        f.type(QStringLiteral("5"));
        QTRY_COMPARE(f.cardPart(2, "variantPrice")->property("value").toLongLong(), qint64(2650005));
        f.item(QStringLiteral("variantGenerate"))->forceActiveFocus(Qt::TabFocusReason);
        f.server.clearRequests();
        // While the answer is kept back: the spinner in the icon's place, and a second
        // Enter asks nothing more.
        f.server.script("POST", QStringLiteral("/seller/products/7002/variants/generate"), SandboxResponse::fromRoutes().held());
        f.key(Qt::Key_Return);
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.waitShown(QStringLiteral("variantGenerateSpinner")));
        QCOMPARE(f.item(QStringLiteral("variantGenerateSpinner"))->width(), 18.0);
        QVERIFY(!f.property(QStringLiteral("variantGenerate"), "interactive").toBool());
        QVERIFY(f.focusInside(QStringLiteral("variantGenerate")));
        f.key(Qt::Key_Return);
        QVERIFY(f.click(QStringLiteral("variantGenerate")));
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.waitShown(QStringLiteral("variantCard"), 4));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("variantGenerateSpinner")); }));
        QVERIFY(f.property(QStringLiteral("variantGenerate"), "interactive").toBool());
        // (The cards are read in reading order once the new one has its place.)
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == VariantStepTexts::generated(4); }));
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/products/7002/variants/generate")), 1);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QCOMPARE(f.shown(QStringLiteral("variantCardNew")).size(), 1);
        int fresh = -1;
        for (int i = 0; i < f.cards().size(); ++i)
            if (f.cardPart(i, "variantCardNew")->isVisible())
                fresh = i;
        QCOMPARE(f.cardPart(fresh, "variantCardLabel")->property("text").toString(), QStringLiteral("سفید"));
        QCOMPARE(f.cardPart(fresh, "variantCardNew")->property("text").toString(), VariantStepTexts::newRow());
        QVERIFY(f.cardLabels().contains(QStringLiteral("قرمز")));
        const int red = f.cardLabels().indexOf(QStringLiteral("قرمز"));
        QCOMPARE(f.cardPart(red, "variantPrice")->property("value").toLongLong(), qint64(2650005));
        QCOMPARE(f.property(QStringLiteral("variantRowsTitle"), "title").toString(), VariantStepTexts::rowsTitle(4));
        QCOMPARE(f.row(fresh).value("label").toString(), QStringLiteral("سفید"));

        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(f.customer->setTheme(theme));
            const QColor caption = variantColour(f.cardPart(fresh, "variantCardNew"));
            const QColor card = variantColour(f.cards().value(fresh));
            QVERIFY2(AppColors::contrastOf(caption, card) >= 4.5, qPrintable(caption.name() + QStringLiteral(" on ") + card.name()));
        }
        QVERIFY(f.customer->setTheme(ThemeMode::Light));
        f.scrollTo(f.item(QStringLiteral("editorVariantsSection")));
        f.calmPictures(QStringLiteral("variants-choices"));
        f.scrollTo(f.cards().value(fresh));
        f.calmPictures(QStringLiteral("variants-new-card"));

        // A row never saved goes without a question.
        QVERIFY(f.click(f.cardPart(fresh, "variantCardRemove")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cards().size() == 3; }));
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QVERIFY(!f.visible(QStringLiteral("variantCardNew")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A save refused with a row's field errors: the message under that card's field,
    // a card's other errors on its own line, the error tint on the marked cards only
    // (their texts still reading at 4.5:1 in both themes), and the pricing step marked.
    void aRefusedSaveMarksTheVariantsCard()
    {
        VariantsPage f;
        QVERIFY(f.openPricing(7002));
        auto dot = [&](const char *step) {
            return f.item(QStringLiteral("editorStepChip_") + QLatin1String(step))
                ->findChild<QQuickItem *>(QStringLiteral("editorStepErrorDot"))->isVisible();
        };
        // The third row takes the first one's SKU: the server names the later row.
        QMetaObject::invokeMethod(f.cardPart(2, "variantSku"), "userEdited", Q_ARG(QVariant, QStringLiteral("NIK-S15-BK")));
        QTRY_COMPARE(f.row(2).value("sku").toString(), QStringLiteral("NIK-S15-BK"));
        const QString duplicate = QStringLiteral("این SKU برای تنوع دیگری هم وارد شده است.");
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.cards().size() == 3 && f.cardPart(2, "variantSku")->property("errorText").toString() == duplicate; }));
        QCOMPARE(f.current(), QStringLiteral("pricing"));
        for (int i : {0, 1})
            QCOMPARE(f.cardPart(i, "variantSku")->property("errorText").toString(), QString());
        QVERIFY(dot("pricing"));
        QVERIFY(!dot("main"));
        QVERIFY(variantColour(f.cards().value(2)) != variantColour(f.cards().value(0)));

        // Refused again, for the second row's picture: a key without a field of its own
        // goes on the card's error line, and the first refusal's marks are gone.
        QMetaObject::invokeMethod(f.cardPart(2, "variantSku"), "userEdited", Q_ARG(QVariant, QStringLiteral("NIK-S15-RD")));
        const QString picture = QStringLiteral("تصویر انتخاب‌شده در گالری این محصول نیست.");
        f.server.script("PUT", QStringLiteral("/seller/products/7002"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات ارسالی معتبر نیست."),
                                               {{"variants.1.media_id", {picture.toStdString()}}}));
        QVERIFY(f.click(QStringLiteral("editorSavePrimary")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.cardPart(1, "variantCardErrors")->isVisible(); }));
        QCOMPARE(f.cardPart(1, "variantCardErrors")->property("text").toString(), picture);
        QCOMPARE(f.cardPart(2, "variantSku")->property("errorText").toString(), QString());
        QVERIFY(!f.cardPart(2, "variantCardErrors")->isVisible());
        QVERIFY(dot("pricing"));

        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(f.customer->setTheme(theme));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            const QColor plain = variantColour(f.cards().value(0));
            const QColor marked = variantColour(f.cards().value(1));
            QVERIFY(plain != marked);
            QCOMPARE(variantColour(f.cards().value(2)), plain);
            QVERIFY(variantColour(f.cards().value(1), true) != variantColour(f.cards().value(0), true));
            const QColor error = variantColour(f.cardPart(1, "variantCardErrors"));
            const QColor muted = variantColour(f.cardPart(1, "variantImageCaption"));
            for (const QColor &text : {error, muted})
                QVERIFY2(AppColors::contrastOf(text, marked) >= 4.5, qPrintable(text.name() + QStringLiteral(" on ") + marked.name()));
        }
        QVERIFY(f.customer->setTheme(ThemeMode::Light));
        f.scrollTo(f.cards().value(1));
        f.calmPictures(QStringLiteral("variants-error"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A digital product whose gallery is empty: every card's stock is disabled (the
    // weight is not), no picture strip shows, and a row that still has a picture shows
    // it alone, where a click changes nothing.
    void aDigitalProductWithoutGallery()
    {
        VariantsPage f;
        SandboxJson &shop = SandboxCatalogue::of(f.server, "09120000002");
        SandboxJson *record = SandboxCatalogue::product(shop, 7002);
        QVERIFY(record);
        (*record)["is_digital"] = true;
        (*record)["gallery"] = SandboxJson::array();
        for (const auto &media : shop["media"])
            if (media["id"] == 9002) {
                (*record)["variants"][0]["media_id"] = 9002;
                (*record)["variants"][0]["image"] = media["image"];
            }
        QVERIFY(f.openPricing(7002));
        QCOMPARE(f.cards().size(), 3);
        for (int i : {0, 1, 2}) {
            QVERIFY(!f.cardPart(i, "variantStock")->isEnabled());
            QVERIFY(f.cardPart(i, "variantWeight")->isEnabled());
            QVERIFY(!f.cardPart(i, "variantImageStrip")->isVisible());
            QVERIFY(!f.cardPart(i, "variantImageCaption")->isVisible());
        }
        QQuickItem *lone = f.cardPart(0, "variantLoneImage");
        QVERIFY(lone->isVisible());
        QCOMPARE(lone->size(), QSizeF(48, 48));
        QVERIFY(!lone->property("url").toString().isEmpty());
        QVERIFY(!f.cardPart(1, "variantLoneImage")->isVisible());
        QVERIFY(f.click(lone));
        CustomerTestScope::settle(100);
        QCOMPARE(f.row(0).value("loneImage").toString(), lone->property("url").toString());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A new product turned variable shows the body with nothing chosen and no rows;
    // the attribute picker closes by Esc without adding anything, and an attribute
    // chosen there by keyboard brings its card.
    void aNewProductTurnedVariable()
    {
        VariantsPage f;
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("editorStepChip_pricing")));
        QVERIFY(f.waitShown(QStringLiteral("segment_variable")));
        QVERIFY(!f.visible(QStringLiteral("editorVariantsSection")));
        QVERIFY(f.click(QStringLiteral("segment_variable")));
        QVERIFY(f.waitShown(QStringLiteral("editorVariantsSection")));
        QVERIFY(!f.visible(QStringLiteral("editorSimpleBody")));
        QVERIFY(!f.visible(QStringLiteral("variantAttributeCard")));
        QVERIFY(!f.visible(QStringLiteral("variantRows")));
        QCOMPARE(f.generateLabel(), VariantStepTexts::generate(0));
        QCOMPARE(f.texts(QStringLiteral("formSectionTitle")).value(0), VariantStepTexts::attributesTitle());

        QVERIFY(f.click(QStringLiteral("variantAddAttribute")));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("ویژگی تنوع"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        CustomerTestScope::settle(100);
        QVERIFY(!f.visible(QStringLiteral("variantAttributeCard")));

        f.item(QStringLiteral("variantAddAttribute"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetOpen());
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(f.waitShown(QStringLiteral("variantAttributeCard")));
        QCOMPARE(f.texts(QStringLiteral("variantAttributeTitle")), QStringList{QStringLiteral("رنگ")});
        QVERIFY(f.selectedChips().isEmpty());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestEditorVariantsScreen)
#include "test_editor_variants_screen.moc"
