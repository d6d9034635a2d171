// The variant body of the product editor over the substitute server: the request of a
// generation (only the attributes with values), the counts refused before any request,
// the merge with the rows on the form and the question before saved rows go, answers
// that cannot be used and answers that come after the body went, the default mark,
// removal with its question, the attribute picker, and what each variant card shows.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/editor/steps/editor_variants_body.h"
#include "features/seller/products/editor/steps/variant_step_texts.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "wait_until.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {
const char kVariantsBodySeller[] = "09120000002";
const qint64 kVariantsBodyProduct = 7002; // variable: black, blue and red, all saved

// The editor and its variant body over a page in a window, where the body's pickers,
// questions and toasts show.
struct VariantsBodyPage : SampleScreen {
    // The request log is emptied after the sign-in, so what a test reads from the server later
    // begins with the editor's own requests.
    VariantsBodyPage()
    {
        customer->signIn(QString::fromLatin1(kVariantsBodySeller), true);
        server.clearRequests();
    }
    // Has to run before editor(), which hands the shown page to the view. The text field only
    // gives the page some content; what the tests look at are the sheets and toasts that come up
    // over it.
    bool open()
    {
        return show(R"(
            PersianTextField { objectName: "variantsPageField"; anchors.left: parent.left; anchors.top: parent.top; anchors.margins: 40; width: 300 }
        )",
                    QSize(1280, 860));
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    QQuickWindow *window() const { return customer->window(); }
    // An id of 0 opens a new product, and its generation then goes to the path without an id; any
    // other id loads that saved product. The view is attached to the signed-in customer's scope
    // before the wait, and the caller owns it.
    std::unique_ptr<ProductEditorView> editor(qint64 id)
    {
        auto view = std::make_unique<ProductEditorView>();
        view->setProductId(int(id));
        view->setPage(page());
        view->attachToScope(&customer->scope());
        // A load that never ends only prints a warning and the editor is still returned, so a
        // failure further down in a test may really be this one. Look for the message first.
        if (!waitUntil([&] { return view->status() != u"loading"; }))
            qWarning("the editor did not load");
        // The type is set once loading is over, so the edit lands on the form the test will use.
        // This is what turns a new product variable.
        view->edit([](SpProductForm &form) { form.type = QStringLiteral("variable"); });
        return view;
    }
    // The body gets a plain pointer to the view and does not own it. Tests declare the view first
    // and the body second, so at the end of a test the body is destroyed before the view it points
    // to.
    static std::unique_ptr<EditorVariantsBody> body(ProductEditorView &view)
    {
        auto body = std::make_unique<EditorVariantsBody>();
        body->setEditor(&view);
        return body;
    }
    // A product id of 0 selects the path for products not saved yet. With 7002 the path is
    // /seller/products/7002/variants/generate, so a request sent to the wrong one of the two is
    // not counted.
    QList<SandboxRequest> generations(qint64 productId = 0) const
    {
        const QString path = productId ? QStringLiteral("/seller/products/%1/variants/generate").arg(productId)
                                       : QStringLiteral("/seller/products/variants/generate");
        return server.requestsTo("POST", path);
    }
    // A question of the body is up.
    bool askedWith(const QString &title)
    {
        // The order matters: the button has to be shown and the sheet at rest before the title is
        // read, or the text could be read while the sheet is still coming in.
        return waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(window())
            && text(QStringLiteral("confirmTitle")) == title;
    }
    // Needed between two questions. The sheet takes time to leave, and a second askedWith() for
    // the same title could otherwise be satisfied by the first sheet on its way out.
    bool sheetGone()
    {
        return waitUntil([&] { return !visible(QStringLiteral("confirmButton")) && !visible(QStringLiteral("sheetTitle")); });
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(window(), key);
        CustomerTestScope::settle(30);
    }
    // QTest::keyClick takes a Qt::Key or an ASCII character, which Persian letters are not. Each
    // letter is therefore sent as a press and a release that carry it as text, with no key code.
    // The events go to the window, so the field meant to receive them must already have the focus.
    void typeText(const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &release);
        }
        CustomerTestScope::settle(30);
    }
};

// "1:10;4:2": the first ten values of attribute 1 and the first two of attribute 4.
void variantsBodyChoose(ProductEditorView &view, const QString &spec)
{
    // The list is built from nothing and replaces the form's former choices. An attribute is added
    // even when its count is 0 or its id is unknown, with an empty value list: "1:1;2:0" gives
    // attribute 1 with one value and attribute 2 with none.
    SpVariantChoices choices;
    for (const QString &entry : spec.split(u';', Qt::SkipEmptyParts)) {
        const qint64 id = entry.section(u':', 0, 0).toLongLong();
        const int count = entry.section(u':', 1, 1).toInt();
        QList<qint64> values;
        // The count is capped by what the attribute offers: asking for nine values of an attribute
        // with five gives five and no message. A test that relies on a product of counts needs
        // options that are large enough.
        if (const auto attribute = view.options()->attributeById(id))
            for (int i = 0; i < count && i < attribute->values.size(); ++i)
                values.append(attribute->values.at(i).id);
        choices.append({id, values});
    }
    view.edit([&](SpProductForm &form) { form.variantChoices = choices; });
}

// A row's uid is its identity on the form, saved or not, so comparing these lists shows both which
// rows stayed and their order.
QStringList variantsBodyUids(const ProductEditorView &view)
{
    QStringList out;
    for (const SpVariantRow &r : view.form()->variants)
        out.append(r.uid);
    return out;
}

// Returns a list and not a single uid, so that two defaults at once, or none, fail the comparison
// too.
QStringList variantsBodyDefaults(const ProductEditorView &view)
{
    QStringList out;
    for (const SpVariantRow &r : view.form()->variants)
        if (r.isDefault)
            out.append(r.uid);
    return out;
}

// An index past the end gives an empty map, whose flags read false and whose texts read empty. A
// check that something is absent from a card therefore also passes when the card itself is
// missing.
QVariantMap variantsBodyCard(const EditorVariantsBody &body, int index)
{
    return body.rows().value(index).toMap();
}
} // namespace

// The tests call the body's methods directly and read the result from the view's form, the
// server's request log and the toasts. Calls ending in Task are awaited where no question is
// expected, since an open question would keep them waiting; the plain calls are used where the
// test has to act while the work is still under way.
class TestEditorVariantsBody : public QObject {
    Q_OBJECT
private slots:
    // Three colours, four sizes and an attribute whose only value was taken back: 12
    // combinations, and the request names the two attributes with values alone. The
    // rows come in with the first one default, the errors of generation go, the others stay.
    void generationAsksForTheChosenValuesOnly()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(0);
        auto body = f.body(*view);
        for (int v : {101, 102, 103})
            body->toggleValue(1, v);
        for (int v : {401, 402, 403, 404})
            body->toggleValue(4, v);
        // Switched on and off again, attribute 3 stays among the choices with an empty value list.
        // It must not count as a factor of zero: the combinations are 3 × 4 = 12.
        body->toggleValue(3, 301);
        body->toggleValue(3, 301);
        QCOMPARE(body->combinations(), 12);
        QCOMPARE(body->generateLabel(), QStringLiteral("ساخت ترکیب‌ها (۱۲)"));
        // The attributes stand in the order they were first toggled, 1, 4, 3. Index 2 is thus the
        // emptied attribute, which still offers its three values, and index 1 below is attribute
        // 4, which the error key names by id and not by position.
        QCOMPARE(body->attributes().size(), 3);
        QCOMPARE(body->attributes().at(2).toMap().value(QStringLiteral("values")).toList().size(), 3);

        // One error for each place: "variants" shows on the body, "attribute_value_ids.4" on that
        // attribute's card, and "name" belongs to another part of the editor, so it is the one
        // that has to survive the generation.
        view->showErrors(EditorErrors::fromFields({{QStringLiteral("variants"), {QStringLiteral("حداقل یک تنوع بسازید.")}},
                                                   {QStringLiteral("attribute_value_ids.4"), {QStringLiteral("سایز نامعتبر است.")}},
                                                   {QStringLiteral("name"), {QStringLiteral("نام محصول را وارد کنید.")}}}));
        QCOMPARE(body->errorText(), QStringLiteral("حداقل یک تنوع بسازید."));
        QCOMPARE(body->attributes().at(1).toMap().value(QStringLiteral("error")).toString(), QStringLiteral("سایز نامعتبر است."));

        awaitTask(body->generateTask());
        const QList<SandboxRequest> sent = f.generations();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json(),
                 SandboxJson::parse(R"({"attribute_value_ids": {"1": [101, 102, 103], "4": [401, 402, 403, 404]}})"));
        QCOMPARE(view->form()->variants.size(), 12);
        QCOMPARE(variantsBodyDefaults(*view), QStringList{view->form()->variants.first().uid});
        QCOMPARE(body->rowsTitle(), QStringLiteral("تنوع‌ها (۱۲)"));
        QVERIFY(variantsBodyCard(*body, 0).value(QStringLiteral("isNew")).toBool());
        QCOMPARE(view->errors().keys(), QStringList{QStringLiteral("name")});
        QCOMPARE(body->errorText(), QString());
        QVERIFY(!body->generating());
        // Generated rows count as a change of the form, so a draft write must be due without any
        // further edit.
        QVERIFY(view->draftWritePending());
        QVERIFY(waitUntil([&] { return f.toast() == QStringLiteral("۱۲ تنوع آماده شد."); }));
    }

    // Nothing chosen, or more combinations than the options allow: a warning and no
    // request. As many as allowed are generated.
    void countsOutsideTheLimitsSendNothing_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("requests");
        QTest::newRow("nothing chosen") << "" << VariantStepTexts::noValueChosen() << 0;
        // The attributes are chosen but empty, which must be treated like no choice at all and not
        // as a single combination.
        QTest::newRow("attributes without values") << "1:0;4:0" << VariantStepTexts::noValueChosen() << 0;
        // 10 × 4 × 3 = 120, above the limit of 100.
        QTest::newRow("above the maximum (120)") << "1:10;2:4;3:3" << QStringLiteral("حداکثر ۱۰۰ ترکیب مجاز است.") << 0;
        // 10 × 5 × 2 = 100, exactly the limit, which is still allowed. Together with the row above
        // it pins the comparison as "more than", not "at least".
        QTest::newRow("the maximum (100)") << "1:10;5:5;4:2" << QStringLiteral("۱۰۰ تنوع آماده شد.") << 1;
    }
    void countsOutsideTheLimitsSendNothing()
    {
        QFETCH(QString, choices);
        QFETCH(QString, toast);
        QFETCH(int, requests);
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(0);
        // The rows of the data table are worked out for this limit. If the sample options change,
        // the test stops here and not at a puzzling toast.
        QCOMPARE(view->options()->variantsMax, qint64(100));
        auto body = f.body(*view);
        variantsBodyChoose(*view, choices);
        awaitTask(body->generateTask());
        QVERIFY(waitUntil([&] { return f.toast() == toast; }));
        QCOMPARE(f.generations().size(), requests);
        QCOMPARE(view->form()->variants.size(), requests ? 100 : 0);
        QVERIFY(!body->generating());
    }

    // Generating again after a value was added keeps every row as it was typed and asks
    // nothing. A saved row's value taken out asks first: declined, the rows stay;
    // confirmed, the row goes. A row never saved goes without a question.
    void regenerationKeepsRowsAndAsksBeforeSavedOnesGo()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        QCOMPARE(view->form()->variantChoices, (SpVariantChoices{{1, {101, 104, 105}}}));
        const QStringList saved = variantsBodyUids(*view);
        QCOMPARE(saved.size(), 3);
        // The ids are optional, and reading them like this is only valid because these three rows
        // are saved.
        const QList<qint64> ids{*view->form()->variants.at(0).id, *view->form()->variants.at(1).id,
                                *view->form()->variants.at(2).id};
        // Two typed changes on different rows, one number and one text, that the answer of the
        // server must not overwrite below.
        body->setRowNumber(saved.at(0), QStringLiteral("price_toman"), 199000);
        body->setRowText(saved.at(1), QStringLiteral("sku"), QStringLiteral("NIK-S15-BLUE"));

        body->toggleValue(1, 102);
        awaitTask(body->generateTask());
        QCOMPARE(f.generations(kVariantsBodyProduct).size(), 1);
        // The same uids in the same places show that the rows themselves were kept, not replaced
        // by new ones with equal values. The new combination comes after them and has no id until
        // it is saved.
        QCOMPARE(variantsBodyUids(*view).mid(0, 3), saved);
        QCOMPARE(view->form()->variants.size(), 4);
        QCOMPARE(view->form()->variants.at(0).priceToman, qint64(199000));
        QCOMPARE(view->form()->variants.at(1).sku, QStringLiteral("NIK-S15-BLUE"));
        QCOMPARE(view->form()->variants.at(2).id, ids.at(2));
        QCOMPARE(view->form()->variants.at(3).attributeValueIds, QList<qint64>{102});
        QVERIFY(!view->form()->variants.at(3).id);
        QCOMPARE(variantsBodyDefaults(*view), QStringList{saved.at(0)});
        const QString white = view->form()->variants.at(3).uid;

        // Value 104 belongs to the saved blue row. The choices become 101, 105 and 102, so one
        // saved row has no place among the new combinations, and that is the 1 in the message.
        body->toggleValue(1, 104);
        body->generate();
        QVERIFY(f.askedWith(VariantStepTexts::droppedTitle()));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")),
                 QStringLiteral("۱ تنوع ذخیره‌شده در ترکیب‌های جدید نیست و با ذخیرهٔ محصول حذف می‌شود."));
        QCOMPARE(f.property(QStringLiteral("confirmButton"), "label").toString(), QStringLiteral("ادامه"));
        // The flag stays up while the question waits for its answer, so the generation counts as
        // running until the seller decides.
        QVERIFY(body->generating());
        f.press(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !body->generating(); }));
        QCOMPARE(variantsBodyUids(*view), (QStringList{saved.at(0), saved.at(1), saved.at(2), white}));
        // Declining protects the rows only. The value taken out is not put back, so the blue row
        // now stands on the form without its value among the choices, and the next generation asks
        // again.
        QCOMPARE(view->form()->variantChoices, (SpVariantChoices{{1, {101, 105, 102}}}));

        QVERIFY(f.sheetGone());
        body->generate();
        QVERIFY(f.askedWith(VariantStepTexts::droppedTitle()));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(waitUntil([&] { return !body->generating(); }));
        // White was never saved, yet it keeps its uid: a row is kept because its combination is
        // still wanted, not because the server knows it.
        QCOMPARE(variantsBodyUids(*view), (QStringList{saved.at(0), saved.at(2), white}));
        QVERIFY(waitUntil([&] { return f.toast() == QStringLiteral("۳ تنوع آماده شد."); }));

        // The unsaved white row goes without a question (a question would hold the task).
        QVERIFY(f.sheetGone());
        body->toggleValue(1, 102);
        awaitTask(body->generateTask());
        QCOMPARE(variantsBodyUids(*view), (QStringList{saved.at(0), saved.at(2)}));
    }

    // An answer with no row for a count of one or more, and a refusal: the error toast,
    // and the rows, the choices and the errors as they were.
    void unusableAnswersChangeNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        // The first two answers arrive with status 200 but cannot be used, so the toast is the
        // client's own text. For the refusal it is the message the server sent.
        QTest::newRow("data without a variants list") << 200 << QByteArray(R"({"data": {"total": 3}, "meta": {}})")
                                                      << ApiErrorTexts::unreadableAnswer();
        QTest::newRow("an empty list") << 200 << QByteArray(R"({"data": [], "meta": {}})")
                                       << ApiErrorTexts::unreadableAnswer();
        QTest::newRow("refused") << 422
                                 << QByteArray(R"({"error": {"code": "validation", "message": "ساخت ترکیب‌ها ممکن نشد.", "fields": {}}})")
                                 << QStringLiteral("ساخت ترکیب‌ها ممکن نشد.");
    }
    void unusableAnswersChangeNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        // A successful generation clears this error, so finding it again at the end shows that the
        // failed answer left the errors alone.
        view->showErrors(EditorErrors::fromFields({{QStringLiteral("variants"), {QStringLiteral("تنوع‌ها را بررسی کنید.")}}}));
        const QStringList before = variantsBodyUids(*view);
        const SpVariantChoices choices = view->form()->variantChoices;
        f.server.script("POST", QStringLiteral("/seller/products/7002/variants/generate"),
                        SandboxResponse::json(status, SandboxJson::parse(answer.constData())));
        awaitTask(body->generateTask());
        // The request did go out, and only once: the bad answer is not followed by a second try.
        QCOMPARE(f.generations(kVariantsBodyProduct).size(), 1);
        QVERIFY(waitUntil([&] { return f.toast() == toast; }));
        QCOMPARE(variantsBodyUids(*view), before);
        QCOMPARE(view->form()->variantChoices, choices);
        QCOMPARE(body->errorText(), QStringLiteral("تنوع‌ها را بررسی کنید."));
        QVERIFY(!body->generating());
    }

    // The answer reaches a body that is gone: nothing changes and nothing is shown.
    void answerAfterTheBodyWentChangesNothing()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        // With a fourth value chosen, the answer would bring a fourth row. The count of three at
        // the end therefore proves that the late answer was dropped; without this step it would
        // prove nothing.
        body->toggleValue(1, 102);
        // The answer is the one the server's routes would give, only kept back until releaseOne(),
        // so the body can be destroyed while its request is still open.
        f.server.script("POST", QStringLiteral("/seller/products/7002/variants/generate"),
                        SandboxResponse::fromRoutes().held());
        body->generate();
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(body->generating());
        body.reset();
        // The counter is read before the release, so the wait below is for exactly this answer.
        // The settling time after it lets the client handle what it received; without it the
        // checks could pass too early.
        const int answered = f.server.answersSent();
        QVERIFY(f.server.releaseOne());
        QVERIFY(f.server.waitForAnswers(answered + 1));
        CustomerTestScope::settle(100);
        QCOMPARE(view->form()->variants.size(), 3);
        QCOMPARE(f.toast(), QString());
        // A new body starts without the old one's flag.
        QVERIFY(!f.body(*view)->generating());
    }

    // Making a row default unmarks the others and leaves the errors. Removing a saved row
    // asks first; the default passes to the first remaining row; an unsaved row goes at once.
    void makeDefaultAndRemove()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        const QStringList uids = variantsBodyUids(*view);
        view->showErrors(EditorErrors::fromFields({{QStringLiteral("variants.0.sku"), {QStringLiteral("این SKU تکراری است.")}}}));
        body->makeDefault(uids.at(1));
        QCOMPARE(variantsBodyDefaults(*view), QStringList{uids.at(1)});
        QVERIFY(variantsBodyCard(*body, 1).value(QStringLiteral("isDefault")).toBool());
        // The error key holds the row's index, and marking another default does not move rows, so
        // the key still points to the same row.
        QCOMPARE(view->errors().keys(), QStringList{QStringLiteral("variants.0.sku")});

        // The row removed is the current default on purpose, so that its mark has to pass to
        // another row.
        body->remove(uids.at(1));
        QVERIFY(f.askedWith(VariantStepTexts::removeTitle()));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), QStringLiteral("این تنوع با ذخیرهٔ محصول حذف می‌شود."));
        QCOMPARE(f.property(QStringLiteral("confirmButton"), "label").toString(), QStringLiteral("حذف"));
        f.press(Qt::Key_Escape);
        QVERIFY(f.sheetGone());
        QCOMPARE(variantsBodyUids(*view), uids);

        body->remove(uids.at(1));
        QVERIFY(f.askedWith(VariantStepTexts::removeTitle()));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(waitUntil([&] { return view->form()->variants.size() == 2; }));
        QCOMPARE(variantsBodyUids(*view), (QStringList{uids.at(0), uids.at(2)}));
        QCOMPARE(variantsBodyDefaults(*view), QStringList{uids.at(0)});
        // Removing a row leaves the choices alone: 104 stays chosen although its row has gone.
        QCOMPARE(view->form()->variantChoices, (SpVariantChoices{{1, {101, 104, 105}}}));

        QVERIFY(f.sheetGone());
        // A row without an id is what counts as unsaved. The form receives a copy with the same
        // uid, so fresh.uid still names it in the removal.
        SpVariantRow fresh;
        fresh.attributeValueIds = {102};
        view->edit([&](SpProductForm &form) { form.variants.append(fresh); });
        awaitTask(body->removeTask(fresh.uid)); // a question would hold the task
        QCOMPARE(variantsBodyUids(*view), (QStringList{uids.at(0), uids.at(2)}));
    }

    // A card's fields, its own errors (a row of index 1 does not take those of index 10),
    // the stock field's state and help, the image strip and the writes of its fields.
    void cardsShowTheirRows()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        const QStringList uids = variantsBodyUids(*view);
        SpGalleryItem front;
        front.mediaId = 501;
        front.image = ApiImage(QStringLiteral("http://127.0.0.1/media/front.jpg"));
        SpGalleryItem back;
        back.mediaId = 502;
        // Each change feeds a different check: the reserve gives row 0 its stock help, and row 1
        // without stock tracking has its stock field disabled. The second gallery item has no
        // image, for the empty address in the strip.
        view->edit([&](SpProductForm &form) {
            form.gallery = {front, back};
            form.variants[0].reserved = 3;
            form.variants[1].trackStock = false;
        });
        // Only the SKU error has a field of its own on the card. The other four for row 1 are
        // gathered in otherErrors, in the card's fixed order (id, picture, active state, attribute
        // values) and not in the order given here.
        view->showErrors(EditorErrors::fromFields({
            {QStringLiteral("variants.1.is_active"), {QStringLiteral("وضعیت نامعتبر است.")}},
            {QStringLiteral("variants.1.attribute_value_ids.0"), {QStringLiteral("این مقدار برای ساخت تنوع نیست.")}},
            {QStringLiteral("variants.1.sku"), {QStringLiteral("این SKU برای تنوع دیگری هم وارد شده است.")}},
            {QStringLiteral("variants.1.media_id"), {QStringLiteral("تصویر پیدا نشد.")}},
            {QStringLiteral("variants.1.id"), {QStringLiteral("تنوع پیدا نشد.")}},
            {QStringLiteral("variants.10.price_toman"), {QStringLiteral("قیمت این تنوع را وارد کنید.")}},
        }));
        // The map is a copy taken now. Its stock state, checked further down, is therefore that of
        // the untracked row before the product is made digital.
        const QVariantMap second = variantsBodyCard(*body, 1);
        QVERIFY(second.value(QStringLiteral("hasErrors")).toBool());
        QCOMPARE(second.value(QStringLiteral("errors")).toMap().value(QStringLiteral("sku")).toString(),
                 QStringLiteral("این SKU برای تنوع دیگری هم وارد شده است."));
        // The price error is for row 10. A match on the bare text "variants.1" would have put it
        // here.
        QCOMPARE(second.value(QStringLiteral("errors")).toMap().value(QStringLiteral("price")).toString(), QString());
        QCOMPARE(second.value(QStringLiteral("otherErrors")).toString(),
                 QStringLiteral("تنوع پیدا نشد.\nتصویر پیدا نشد.\nوضعیت نامعتبر است.\nاین مقدار برای ساخت تنوع نیست."));
        QVERIFY(!variantsBodyCard(*body, 0).value(QStringLiteral("hasErrors")).toBool());
        QVERIFY(!variantsBodyCard(*body, 2).value(QStringLiteral("hasErrors")).toBool());

        QCOMPARE(variantsBodyCard(*body, 0).value(QStringLiteral("label")).toString(), QStringLiteral("مشکی"));
        QVERIFY(!variantsBodyCard(*body, 0).value(QStringLiteral("isNew")).toBool());
        QCOMPARE(variantsBodyCard(*body, 0).value(QStringLiteral("stockHelp")).toString(), QStringLiteral("رزرو: ۳"));
        QCOMPARE(variantsBodyCard(*body, 2).value(QStringLiteral("stockHelp")).toString(), QString());
        QVERIFY(variantsBodyCard(*body, 0).value(QStringLiteral("stockEnabled")).toBool());
        QVERIFY(!second.value(QStringLiteral("stockEnabled")).toBool());
        // Being digital overrides the row's own setting: row 0 tracks its stock and is disabled
        // all the same.
        view->edit([](SpProductForm &form) { form.isDigital = true; });
        QVERIFY(body->isDigital());
        QVERIFY(!variantsBodyCard(*body, 0).value(QStringLiteral("stockEnabled")).toBool());

        // The image strip: a tap links, a second tap unlinks.
        body->toggleRowImage(uids.at(0), 502);
        QCOMPARE(view->form()->variants.at(0).mediaId, qint64(502));
        QVariantList images = variantsBodyCard(*body, 0).value(QStringLiteral("images")).toList();
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.at(0).toMap().value(QStringLiteral("url")).toString(), front.image->url());
        QCOMPARE(images.at(1).toMap().value(QStringLiteral("url")).toString(), QString());
        QVERIFY(!images.at(0).toMap().value(QStringLiteral("linked")).toBool());
        QVERIFY(images.at(1).toMap().value(QStringLiteral("linked")).toBool());
        // The row is still linked to 502, so the first tap moves the link to 501 and only the
        // second removes it. The row's image has to go along with the media id.
        body->toggleRowImage(uids.at(0), 501);
        body->toggleRowImage(uids.at(0), 501);
        QCOMPARE(view->form()->variants.at(0).mediaId, std::nullopt);
        QVERIFY(!view->form()->variants.at(0).image);
        // Without a gallery a row's own image shows alone.
        body->toggleRowImage(uids.at(0), 501);
        // Emptying the gallery does not touch the row's link, so its picture is still there to
        // show while the strip has nothing to offer.
        view->edit([](SpProductForm &form) { form.gallery.clear(); });
        QCOMPARE(variantsBodyCard(*body, 0).value(QStringLiteral("loneImage")).toString(), front.image->url());
        QCOMPARE(variantsBodyCard(*body, 0).value(QStringLiteral("images")).toList().size(), 0);

        // The fields' writes.
        body->scanned(uids.at(2), QStringLiteral("barcode"), QStringLiteral("  ۶۲۶۰۱۲۳۴  "));
        // Scanned text is trimmed and its Persian digits become Latin ones, so the barcode above
        // reads back as 62601234. Here nothing is left after trimming, and the old SKU has to
        // stay.
        body->scanned(uids.at(2), QStringLiteral("sku"), QStringLiteral("   "));
        // A null variant empties the field. The stock must read back as null, which is different
        // from a stock of 0.
        body->setRowNumber(uids.at(2), QStringLiteral("stock"), QVariant::fromValue(nullptr));
        body->setRowNumber(uids.at(2), QStringLiteral("weight"), 180);
        body->setRowActive(uids.at(2), false);
        const QVariantMap third = variantsBodyCard(*body, 2);
        QCOMPARE(third.value(QStringLiteral("barcode")).toString(), QStringLiteral("62601234"));
        QCOMPARE(third.value(QStringLiteral("sku")).toString(), QStringLiteral("NIK-S15-RD")); // a blank scan changes nothing
        QVERIFY(third.value(QStringLiteral("stock")).isNull());
        QCOMPARE(third.value(QStringLiteral("weight")).toDouble(), 180.0);
        QVERIFY(!third.value(QStringLiteral("isActive")).toBool());
    }

    // The picker offers the variant attributes not chosen yet; the picked one joins the
    // choices without values. With every one chosen, an info toast instead.
    void addingAnAttribute()
    {
        VariantsBodyPage f;
        QVERIFY(f.open());
        auto view = f.editor(kVariantsBodyProduct);
        auto body = f.body(*view);
        body->addAttribute();
        QVERIFY(f.waitShown(QStringLiteral("pickerSearchInput")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), VariantStepTexts::attributePickerTitle());
        // The search narrows the picker so that Down and Return land on the shoe size, attribute
        // 5.
        f.typeText(QStringLiteral("کفش"));
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Return);
        QVERIFY(waitUntil([&] { return view->form()->variantChoices.size() == 2; }));
        QCOMPARE(view->form()->variantChoices.at(1), (std::pair<qint64, QList<qint64>>{5, {}}));
        const QVariantMap shoe = body->attributes().at(1).toMap();
        QCOMPARE(shoe.value(QStringLiteral("title")).toString(), QStringLiteral("سایز کفش"));
        QCOMPARE(shoe.value(QStringLiteral("values")).toList().size(), 5);
        // The new attribute has no values yet, so the count stays at the three colours and does
        // not fall to zero.
        QCOMPARE(body->combinations(), 3);

        // The first picker has to be gone before the second call, or the last check could see its
        // title and fail for the wrong reason.
        QVERIFY(waitUntil([&] { return !f.visible(QStringLiteral("sheetTitle")); }));
        // Attributes 1 to 5 are now chosen, four of them without values: being on the list is
        // enough to be left out of the picker.
        variantsBodyChoose(*view, QStringLiteral("1:1;2:0;3:0;4:0;5:0"));
        awaitTask(body->addAttributeTask());
        QVERIFY(waitUntil([&] { return f.toast() == VariantStepTexts::noMoreAttributes(); }));
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc file included after this line is needed for
// its slots to be found and run.
KELVARO_TEST(TestEditorVariantsBody)
#include "test_editor_variants_body.moc"
