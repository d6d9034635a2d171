// The product editor's details step on screen, offscreen, over the substitute
// server: the category's required attributes still missing and the cards their chips
// add, value chips and the free text of an attribute without values, the attribute
// picker, detail groups and their lines, the box contents and its limit, the server's
// messages of a refused save under their group, line, card and box line, and the
// keyboard; pictures in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR
// is set).
#include "kelvaro_test.h"

#include "core/widgets/toast.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/editor/steps/editor_details_body.h"
#include "features/seller/products/editor/steps/details_rules.h"
#include "features/seller/products/editor/steps/details_step_texts.h"
#include "product_editor_page.h"
#include "seller/sandbox_catalogue.h"

#include <QColor>
#include <QQuickItem>

namespace {

// The editor of the sample phone case (7002) on its details step. Its category
// (mobile phones) requires attributes from the root down; the product keeps only its
// storage (2: 202), so the others are missing.
struct DetailsStepPage : ProductEditorPage {
    bool openSpecs(int width = 1280)
    {
        SandboxJson *record = SandboxCatalogue::product(SandboxCatalogue::of(server, "09120000002"), 7002);
        if (!record)
            return false;
        (*record)["attribute_values"] = SandboxJson::array({{{"attribute_id", 2}, {"attribute_value_id", 202}, {"value_text", nullptr}}});
        if (!open(7002, QSize(width, 860)) || !click(QStringLiteral("editorStepChip_specs")))
            return false;
        return waitShown(QStringLiteral("editorDetailsStep")) && CustomerTestScope::waitForRest(window());
    }
    ProductEditorView *editor() const { return qobject_cast<ProductEditorView *>(view()); }
    const SpProductForm &form() const { return *editor()->form(); }
    EditorDetailsBody *body() const
    {
        QQuickItem *step = item(QStringLiteral("editorDetailsStep"));
        return step ? step->findChild<EditorDetailsBody *>() : nullptr;
    }
    // The first item so named under a parent in the item tree (repeated items are not
    // the QObject children of their parent).
    static QQuickItem *in(QQuickItem *parent, const QString &name)
    {
        if (!parent)
            return nullptr;
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = in(child, name))
                return found;
        }
        return nullptr;
    }
    static void collect(QQuickItem *parent, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : parent->childItems()) {
            out.append(child);
            collect(child, out);
        }
    }
    QQuickItem *group(int g) const { return item(QStringLiteral("specsGroup") + QString::number(g)); }
    QQuickItem *line(int g, int l) const { return in(group(g), QStringLiteral("specsLine") + QString::number(l)); }
    QQuickItem *card(qint64 attributeId) const { return item(QStringLiteral("specsFilter_") + QString::number(attributeId)); }
    QQuickItem *valueChip(qint64 attributeId, qint64 valueId) const
    {
        return in(card(attributeId), QStringLiteral("specsValueChip_") + QString::number(valueId));
    }
    QList<qint64> shownMissingChips() const
    {
        QList<qint64> ids;
        QList<QQuickItem *> items;
        if (QQuickItem *note = item(QStringLiteral("specsMissingNote")))
            collect(note, items);
        for (QQuickItem *chip : items)
            if (chip->objectName().startsWith(u"specsMissingChip_") && chip->isVisible())
                ids.append(chip->objectName().mid(17).toLongLong());
        return ids;
    }
    // Edits a text field inside another item as its user would.
    static void editIn(QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        QMetaObject::invokeMethod(field, "userEdited", Q_ARG(QVariant, text));
    }
    bool stepMarked(const QString &step) const
    {
        QQuickItem *dot = in(item(QStringLiteral("editorStepChip_") + step), QStringLiteral("editorStepErrorDot"));
        return dot && dot->isVisible();
    }
    static bool ringShown(QQuickItem *control)
    {
        for (QQuickItem *child : control->childItems())
            if (child->objectName() == u"focusRing")
                return child->isVisible();
        return false;
    }
    QList<SpFilterValue> entriesOf(qint64 attributeId) const
    {
        QList<SpFilterValue> out;
        for (const SpFilterValue &e : form().attributeValues)
            if (e.attributeId == attributeId)
                out.append(e);
        return out;
    }
};

// The form's attribute values written "attribute:value", "attribute:-" for a
// placeholder, "attribute:'text'".
QString specsEntriesText(const SpProductForm &form)
{
    QStringList parts;
    for (const SpFilterValue &e : form.attributeValues)
        parts.append(QString::number(e.attributeId) + u':'
                     + (e.attributeValueId ? QString::number(*e.attributeValueId)
                        : e.valueText      ? u'\'' + *e.valueText + u'\''
                                           : QStringLiteral("-")));
    return parts.join(u' ');
}

} // namespace

class TestEditorDetails : public QObject {
    Q_OBJECT
private slots:
    // The category's required attributes not on the form stand as chips under the
    // caption in the error colour, in the order of the requirements; the storage card
    // on the form is marked required. A chip adds its attribute's card last and goes;
    // its first value fills the new card's placeholder and a second adds an entry;
    // removing the card brings the chip back.
    void theRequiredNoteAddsCards()
    {
        DetailsStepPage f;
        QVERIFY(f.openSpecs());
        const QList<qint64> missing = missingRequired(f.form(), *f.editor()->options());
        QVERIFY(missing.contains(9));
        QVERIFY(!missing.contains(2));
        QVERIFY(f.waitShown(QStringLiteral("specsMissingTitle")));
        QCOMPARE(f.text(QStringLiteral("specsMissingTitle")), DetailsStepTexts::missingTitle());
        // The caption in the error colour, as the required mark.
        QCOMPARE(f.property(QStringLiteral("specsMissingTitle"), "color").value<QColor>(),
                 DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterRequiredMark"))->property("color").value<QColor>());
        QCOMPARE(f.shownMissingChips(), missing);
        QCOMPARE(f.property(QStringLiteral("specsMissingChip_9"), "label").toString(), QStringLiteral("جنس بدنه *"));
        QVERIFY(DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterRequiredMark"))->isVisible());
        QCOMPARE(DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterTitle"))->property("text").toString(),
                 QStringLiteral("حافظه داخلی"));
        QVERIFY(f.valueChip(2, 202)->property("selected").toBool());
        QVERIFY(!f.valueChip(2, 201)->property("selected").toBool());
        f.set(QStringLiteral("scrollPageFlickable"), "contentY", 0);
        f.pictures(QStringLiteral("editor-specs-required"));

        QVERIFY(f.click(QStringLiteral("specsMissingChip_9")));
        QVERIFY(f.waitShown(QStringLiteral("specsFilter_9")));
        QVERIFY(!f.visible(QStringLiteral("specsMissingChip_9")));
        QCOMPARE(filterAttributeIds(f.form()).last(), qint64(9));
        QCOMPARE(f.entriesOf(9).size(), 1);
        QVERIFY(isFilterPlaceholder(f.entriesOf(9).first()));
        // The keyboard is on the new card's first value.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.valueChip(9, 901)->hasActiveFocus(); }));
        QVERIFY(f.click(f.valueChip(9, 902)));
        QCOMPARE(f.entriesOf(9).size(), 1);
        QCOMPARE(f.entriesOf(9).first().attributeValueId, std::optional<qint64>(902));
        QVERIFY(f.click(f.valueChip(9, 903)));
        QCOMPARE(f.entriesOf(9).size(), 2);
        QVERIFY(f.valueChip(9, 902)->property("selected").toBool());
        QVERIFY(f.valueChip(9, 903)->property("selected").toBool());

        // The required storage card goes with its value; its chip is back in the note.
        QVERIFY(f.click(DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterRemove"))));
        QVERIFY(f.waitShown(QStringLiteral("specsMissingChip_2")));
        QVERIFY(!f.card(2));
        QVERIFY(f.entriesOf(2).isEmpty());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The picker offers the attributes not on the form, filterable ones first, under
    // its title; Esc closes it and changes nothing; chosen by search and keyboard, the
    // net weight (no values, grams) comes last with a free-text field for its unit,
    // whose text reaches the form and the save body.
    void thePickerAndAFreeTextCard()
    {
        DetailsStepPage f;
        QVERIFY(f.openSpecs());
        const int before = int(f.form().attributeValues.size());
        QQuickItem *add = f.item(QStringLiteral("specsAddFilter"));
        add->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), DetailsStepTexts::filterPickerTitle());
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());
        QCOMPARE(f.form().attributeValues.size(), before);

        QVERIFY(f.click(QStringLiteral("specsAddFilter")));
        QVERIFY(f.sheetOpen());
        f.type(QStringLiteral("وزن"));
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Return);
        QVERIFY(f.sheetClosed());
        QVERIFY(f.waitShown(QStringLiteral("specsFilter_10")));
        QCOMPARE(filterAttributeIds(f.form()).last(), qint64(10));
        QQuickItem *text = DetailsStepPage::in(f.card(10), QStringLiteral("specsFilterText"));
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->property("label").toString(), QStringLiteral("مقدار (گرم)"));
        QVERIFY(!DetailsStepPage::in(f.card(10), QStringLiteral("specsValueChip_0")));
        DetailsStepPage::editIn(text, QStringLiteral("۲۸"));
        QCOMPARE(f.entriesOf(10).size(), 1);
        QCOMPARE(f.entriesOf(10).first().valueText, std::optional<QString>(QStringLiteral("۲۸")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A new group comes with one empty line and the keyboard on its title; typed texts
    // reach the form in place, the label taking two parts of the row and the value
    // three, the label at the start (right); a further line, a removed line, a group
    // left without lines, a removed group.
    void groupsAndLines()
    {
        DetailsStepPage f;
        QVERIFY(f.openSpecs());
        QVERIFY(f.form().specs.isEmpty());
        QVERIFY(f.click(QStringLiteral("specsAddGroup")));
        QVERIFY(f.waitShown(QStringLiteral("specsGroup0")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.focusInside(QStringLiteral("specsGroupTitle")); }));
        f.type(QStringLiteral("جنس"));
        QCOMPARE(f.form().specs.size(), 1);
        QCOMPARE(f.form().specs.first().title, QStringLiteral("جنس"));
        QCOMPARE(f.form().specs.first().items.size(), 1);
        QQuickItem *label = DetailsStepPage::in(f.line(0, 0), QStringLiteral("specsLineLabel"));
        QQuickItem *value = DetailsStepPage::in(f.line(0, 0), QStringLiteral("specsLineValue"));
        QVERIFY(label->mapToScene(QPointF()).x() > value->mapToScene(QPointF()).x());
        QVERIFY(qAbs(value->width() * 2 - label->width() * 3) < 6);
        DetailsStepPage::editIn(label, QStringLiteral("بدنه"));
        DetailsStepPage::editIn(value, QStringLiteral("سیلیکون"));
        QVERIFY(f.click(DetailsStepPage::in(f.group(0), QStringLiteral("specsAddLine"))));
        QVERIFY(f.line(0, 1));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.focusInside(QStringLiteral("specsLine1")); }));
        f.type(QStringLiteral("لبه"));
        const SpSpecGroup &g = f.form().specs.first();
        QCOMPARE(g.items.size(), 2);
        QCOMPARE(g.items.at(0).label, QStringLiteral("بدنه"));
        QCOMPARE(g.items.at(0).value, QStringLiteral("سیلیکون"));
        QCOMPARE(g.items.at(1).label, QStringLiteral("لبه"));

        // A second group's only line removed: the group stays, with no line.
        QVERIFY(f.click(QStringLiteral("specsAddGroup")));
        QVERIFY(f.waitShown(QStringLiteral("specsGroup1")));
        QVERIFY(f.click(DetailsStepPage::in(f.line(1, 0), QStringLiteral("specsRemoveLine"))));
        QCOMPARE(f.form().specs.size(), 2);
        QVERIFY(f.form().specs.at(1).items.isEmpty());
        QVERIFY(f.visible(QStringLiteral("specsGroup1")));
        QVERIFY(!f.line(1, 0));
        // The first group's first line removed: the other line and the texts stay.
        QVERIFY(f.click(DetailsStepPage::in(f.line(0, 0), QStringLiteral("specsRemoveLine"))));
        QCOMPARE(f.form().specs.first().items.size(), 1);
        QCOMPARE(DetailsStepPage::in(f.line(0, 0), QStringLiteral("specsLineLabel"))->property("value").toString(),
                 QStringLiteral("لبه"));
        QVERIFY(f.click(DetailsStepPage::in(f.group(0), QStringLiteral("specsRemoveGroup"))));
        QCOMPARE(f.form().specs.size(), 1);
        QVERIFY(f.form().specs.first().title.isEmpty());
        QVERIFY(!f.visible(QStringLiteral("specsGroup1")));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A refused save of the product details: the step is marked in the header and every
    // message stands under its own group title, line value, attribute card (each place
    // of the attribute, one a line) and box line, with the lists' own messages under
    // each list. The server counts places in the save body, which leaves out the blank
    // first line, the placeholder of a card just added and the blank first box line.
    void serverErrorsLandUnderTheirFields()
    {
        DetailsStepPage f;
        QVERIFY(f.openSpecs());
        QVERIFY(f.click(QStringLiteral("specsAddGroup")));
        QVERIFY(f.waitShown(QStringLiteral("specsGroup0")));
        QVERIFY(f.click(DetailsStepPage::in(f.group(0), QStringLiteral("specsAddLine"))));
        DetailsStepPage::editIn(DetailsStepPage::in(f.line(0, 1), QStringLiteral("specsLineLabel")), QStringLiteral("وزن"));
        QVERIFY(f.click(QStringLiteral("specsMissingChip_9")));
        QVERIFY(f.waitShown(QStringLiteral("specsFilter_9")));
        QVERIFY(f.click(f.valueChip(2, 201)));
        QCOMPARE(specsEntriesText(f.form()), QStringLiteral("2:202 9:- 2:201"));
        QQuickItem *box = f.item(QStringLiteral("specsBox"));
        QVERIFY(f.click(DetailsStepPage::in(box, QStringLiteral("stringListAdd"))));
        QVERIFY(f.click(DetailsStepPage::in(box, QStringLiteral("stringListAdd"))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.focusInside(QStringLiteral("stringListField1")); }));
        f.type(QStringLiteral("قاب"));
        QCOMPARE(f.form().boxContents, QStringList({QString(), QStringLiteral("قاب")}));

        f.server.script("PUT", QStringLiteral("/seller/products/7002"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات ارسالی معتبر نیست."),
                                               {{"specs.0.group", {"عنوان گروه را وارد کنید."}},
                                                {"specs.0.items.0.value", {"مقدار این ردیف را وارد کنید."}},
                                                {"specs", {"جدول مشخصات کامل نیست."}},
                                                {"attribute_values.0", {"این مقدار برای این دسته مجاز نیست."}},
                                                {"attribute_values.1.attribute_value_id", {"مقدار انتخاب‌شده معتبر نیست."}},
                                                {"attribute_values", {"ویژگی‌های اجباری کامل نیست: جنس بدنه"}},
                                                {"box_contents.0", {"این قلم تکراری است."}},
                                                {"box_contents", {"محتویات جعبه معتبر نیست."}}}));
        QVERIFY(f.click(QStringLiteral("editorSaveSecondary")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.body() || !f.body()->specsError().isEmpty(); }));
        QCOMPARE(f.current(), QStringLiteral("specs"));
        QVERIFY(f.stepMarked(QStringLiteral("specs")));
        QVERIFY(!f.stepMarked(QStringLiteral("main")));
        QVERIFY(f.waitShown(QStringLiteral("specsError")));
        QCOMPARE(DetailsStepPage::in(f.group(0), QStringLiteral("specsGroupTitle"))->property("errorText").toString(),
                 QStringLiteral("عنوان گروه را وارد کنید."));
        QCOMPARE(DetailsStepPage::in(f.line(0, 1), QStringLiteral("specsLineValue"))->property("errorText").toString(),
                 QStringLiteral("مقدار این ردیف را وارد کنید."));
        QVERIFY(DetailsStepPage::in(f.line(0, 0), QStringLiteral("specsLineValue"))->property("errorText").toString().isEmpty());
        QVERIFY(DetailsStepPage::in(f.line(0, 1), QStringLiteral("specsLineLabel"))->property("errorText").toString().isEmpty());
        QVERIFY(DetailsStepPage::in(f.card(9), QStringLiteral("specsFilterError"))->property("text").toString().isEmpty());
        QCOMPARE(f.text(QStringLiteral("specsError")), QStringLiteral("جدول مشخصات کامل نیست."));
        QCOMPARE(DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterError"))->property("text").toString(),
                 QStringLiteral("این مقدار برای این دسته مجاز نیست.\nمقدار انتخاب‌شده معتبر نیست."));
        QCOMPARE(f.text(QStringLiteral("specsFiltersError")), QStringLiteral("ویژگی‌های اجباری کامل نیست: جنس بدنه"));
        QCOMPARE(f.property(QStringLiteral("stringListField1"), "errorText").toString(), QStringLiteral("این قلم تکراری است."));
        QVERIFY(f.property(QStringLiteral("stringListField0"), "errorText").toString().isEmpty());
        QCOMPARE(f.text(QStringLiteral("specsBoxError")), QStringLiteral("محتویات جعبه معتبر نیست."));
        // The pictures show the group, the cards and the box, without the toast.
        if (ToastState *toasts = ToastState::of(f.window()))
            toasts->dismiss();
        CustomerTestScope::settle(300);
        f.set(QStringLiteral("scrollPageFlickable"), "contentY",
              f.group(0)->mapToItem(f.item(QStringLiteral("scrollPageContent")), QPointF()).y() - 16);
        f.pictures(QStringLiteral("editor-specs-errors"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // By keyboard: Tab from a card's close button reaches its first value chip with its
    // ring; Space chooses the value and Space again drops it, the chip keeping the
    // focus; Enter on the add button of the box contents adds a line until twenty.
    void theKeyboardAndTheBoxLimit()
    {
        DetailsStepPage f;
        QVERIFY(f.openSpecs());
        QQuickItem *close = DetailsStepPage::in(f.card(2), QStringLiteral("specsFilterRemove"));
        close->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(DetailsStepPage::ringShown(close));
        f.key(Qt::Key_Tab);
        QQuickItem *chip = f.valueChip(2, 201);
        QVERIFY(chip->hasActiveFocus());
        QVERIFY(DetailsStepPage::ringShown(chip));
        f.key(Qt::Key_Space);
        QVERIFY(chip->property("selected").toBool());
        QCOMPARE(f.entriesOf(2).size(), 2);
        QVERIFY(chip->hasActiveFocus());
        f.key(Qt::Key_Space);
        QVERIFY(!chip->property("selected").toBool());
        QCOMPARE(f.entriesOf(2).size(), 1);
        QCOMPARE(f.entriesOf(2).first().attributeValueId, std::optional<qint64>(202));
        f.key(Qt::Key_Tab);
        QVERIFY(f.valueChip(2, 202)->hasActiveFocus());

        // Nineteen lines, then the twentieth by Enter: the add button goes and the body
        // refuses a twenty-first.
        f.editor()->edit([](SpProductForm &form) {
            for (int i = 0; i < 19; ++i)
                form.boxContents.append(QStringLiteral("قلم ") + QString::number(i + 1));
        });
        QQuickItem *box = f.item(QStringLiteral("specsBox"));
        QQuickItem *add = DetailsStepPage::in(box, QStringLiteral("stringListAdd"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return add->isVisible(); }));
        add->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QCOMPARE(f.form().boxContents.size(), 20);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !add->isVisible(); }));
        f.body()->addBoxLine();
        QCOMPARE(f.form().boxContents.size(), 20);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestEditorDetails)
#include "test_editor_details.moc"
