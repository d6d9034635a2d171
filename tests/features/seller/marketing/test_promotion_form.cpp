// The promotion form: the field rules, then on screen, offscreen, against the substitute
// server's sample shop: the exact body of each kind of new promotion (the default
// colour, the priority read as a whole number, the cap of an amount, a swatch and the
// live badge preview), the local stops (a priority above 65535 or unreadable, a value
// out of range, an unreadable cap, a short name) that send nothing, edits that keep
// "fixed" as an amount and a free-shipping promotion's type (none of type, value,
// value_toman and max_discount_toman sent), the server's messages under their fields,
// the swatches by keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/promotion_form.h"
#include "features/seller/marketing/promotion_texts.h"
#include "features/seller/state/seller_workspace.h"
#include "features/seller/widgets/int_field.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "seller/sandbox_marketing.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// One account serves both the sign-in and the lookup in sentPromotion, so the promotions a test
// reads belong to the signed-in seller.
const char kPromoFormSeller[] = "09120000002";

// Drives one form from opening to the recorded requests. The order is: construct, openForm, edit
// or click, saveNow, then writes, fieldError or toast. The item lookups need openForm to have
// succeeded, because the form is on screen only from then on.
struct PromotionFormPage : SampleScreen {
    PromotionFormPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        // The registry is scanned before it goes into the scope, so nothing can fetch it from
        // there unscanned.
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kPromoFormSeller), true);
        // Forgets the requests recorded up to here, sign-in included, so they cannot be counted as
        // the form's.
        server.clearRequests();
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    // The promotion as the server sends it now.
    SellerPromotion sentPromotion(qint64 id)
    {
        // Held by reference, so each call reads the sandbox's current list, including what an
        // earlier save changed there.
        SandboxJson &list = SandboxMarketing::promotions(server, kPromoFormSeller);
        // The record goes out as JSON text and back through the app's own parser, so the form
        // opens with what it would get over the wire. The lookup result is dereferenced at once:
        // the id must exist in the sample shop.
        return SellerPromotion::fromJson(JsonValue::parse(SandboxMarketing::promotionJson(*SandboxMarketing::promotion(list, id)).dump()));
    }
    // Without a promotion the form opens for a new one, with one it opens for editing. False means
    // that the view, the seller shell or the save button did not appear, so callers wrap it in
    // QVERIFY.
    bool openForm(const std::optional<SellerPromotion> &promotion, QSize size = QSize(1280, 900))
    {
        if (!customer->show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        // The promotion travels as the route's argument; an invalid QVariant stands for a new
        // promotion.
        router()->push(QStringLiteral("/s/promotions/form"), promotion ? QVariant::fromValue(*promotion) : QVariant());
        const bool ok = waitShown(QStringLiteral("promotionSave")) && CustomerTestScope::waitForRest(window());
        // Cleared only after the window has come to rest, so requests made while opening do not
        // mix with those of the test.
        server.clearRequests();
        return ok;
    }
    // Null when no such item is found or it is of another type. Tests use the result unchecked, so
    // call it only after openForm has succeeded.
    PromotionFormView *form() const
    {
        return qobject_cast<PromotionFormView *>(customer->find(QStringLiteral("promotionFormState")));
    }
    QString fieldError(const char *field) const
    {
        QQuickItem *f = item(QString::fromLatin1(field));
        return f ? f->property("shownError").toString() : QStringLiteral("<none>");
    }
    // Everything but GET counts as a write. Reads may happen at any time, so only this filtered
    // list can show that a save sent exactly one request, or none. The list is a fresh copy on
    // each call.
    QList<SandboxRequest> writes() const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requests())
            if (r.method != "GET")
                out << r;
        return out;
    }
    // Leaving the form's route is the sign of an accepted save. It is waited for because the
    // server's answer arrives after the click.
    bool closed() { return CustomerTestScope::waitUntil([&] { return router()->location() != u"/s/promotions/form"; }); }
    void saveNow()
    {
        // A failing QVERIFY here returns from this helper only; the calling test runs on until its
        // own next check.
        QVERIFY(click(QStringLiteral("promotionSave")));
        CustomerTestScope::waitForRest(window());
    }
};

// Compared as text, so key order, spacing and explicit nulls all count. The raw pieces join
// without a line break. The other rows are made from this string by replacing fragments of it, so
// a change here must keep those fragments findable.
const char kPromoBaseBody[] =
    R"({"name":"حراج تابستان","badge":null,"color":"#e11d48","description":null,"priority":0,"type":"percent",)"
    R"("value":20,"max_discount_toman":null,"scope":"all","product_ids":[],"starts_at":null,"ends_at":null,)"
    R"("is_flash_sale":false,"stackable_with_coupons":true,"is_active":true})";
} // namespace

// Qt Test runs each slot once per row of the matching _data slot. Every on-screen test builds its
// own PromotionFormPage, so no row depends on what another typed or saved.
class TestPromotionForm : public QObject {
    Q_OBJECT
private slots:
    // An empty message means the text is accepted.
    void theFieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString priority = PromotionTexts::priorityInvalid();
        // Three characters long but still refused: the outer spaces do not count towards the two
        // that a name needs.
        QTest::newRow("name of one character") << "name" << " a " << PromotionTexts::nameMissing();
        QTest::newRow("name of two") << "name" << "ab" << "";
        QTest::newRow("priority empty is 0") << "priority" << "" << "";
        QTest::newRow("priority 65535") << "priority" << "65535" << "";
        QTest::newRow("priority in Persian digits") << "priority" << "۶۵۵۳۵" << "";
        QTest::newRow("priority 65536") << "priority" << "65536" << priority;
        // 12345678901234567890 is larger than a signed 64-bit integer can hold
        // (9223372036854775807), so this row shows that overflow is reported as an error and not
        // wrapped or cut to some valid number.
        QTest::newRow("priority of twenty digits") << "priority" << "12345678901234567890" << priority;
        QTest::newRow("priority with letters") << "priority" << "10a" << priority;
        QTest::newRow("cap empty is no cap") << "max" << "" << "";
        QTest::newRow("cap of twenty digits") << "max" << "12345678901234567890" << IntFieldTexts::wholeNumber();
    }
    void theFieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        std::optional<QString> got;
        // Any column value other than "name" and "priority" falls through to the cap's rule.
        if (field == u"name")
            got = PromotionFormRules::nameError(text);
        else if (field == u"priority")
            got = PromotionFormRules::priorityError(text);
        else
            got = PromotionFormRules::maxDiscountError(text);
        // The rules return no value for accepted text; value_or turns that into the empty string
        // the table uses.
        QCOMPARE(got.value_or(QString()), message);
    }

    // A new promotion: the exact body of each kind of save.
    void aNewPromotionSendsItsExactBody_data()
    {
        // "steps" picks the branch the test takes after the common fields; an empty one takes
        // none.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("body");
        const QString base = QString::fromUtf8(kPromoBaseBody);
        QTest::newRow("defaults: the first swatch, priority 0") << "" << base;
        QString top = base;
        // QString::replace leaves the text alone when the fragment is absent, so a stale fragment
        // shows up as a mismatch with the plain base body.
        top.replace(QStringLiteral(R"("priority":0)"), QStringLiteral(R"("priority":65535)"));
        QTest::newRow("priority 65535") << "priority" << top;
        QString amount = base;
        // The key changes along with the type: a percentage goes out as "value", an amount as
        // "value_toman".
        amount.replace(QStringLiteral(R"("type":"percent","value":20,"max_discount_toman":null)"),
                       QStringLiteral(R"("type":"amount","value_toman":40000,"max_discount_toman":15000)"));
        QTest::newRow("amount sends its cap") << "amount" << amount;
        QString swatch = base;
        swatch.replace(QStringLiteral(R"("badge":null,"color":"#e11d48")"), QStringLiteral(R"("badge":"داغ","color":"#2563eb")"));
        QTest::newRow("badge and another swatch") << "swatch" << swatch;
        QString products = base;
        products.replace(QStringLiteral(R"("scope":"all","product_ids":[])"), QStringLiteral(R"("scope":"products","product_ids":[6001])"));
        QTest::newRow("chosen products, after a stop without them") << "products" << products;
    }
    // Each row fills in name, priority and value, takes its own branch, then saves and compares
    // the single POST with the expected body.
    void aNewPromotionSendsItsExactBody()
    {
        QFETCH(QString, steps);
        QFETCH(QString, body);
        PromotionFormPage f;
        QVERIFY(f.openForm(std::nullopt));
        QCOMPARE(f.item(QStringLiteral("promotionSave"))->property("label").toString(), PromotionTexts::create());
        f.edit(QStringLiteral("promotionNameField"), QStringLiteral("حراج تابستان"));
        // Rows other than "priority" leave the field empty, and their bodies still expect the
        // number 0.
        f.edit(QStringLiteral("promotionPriorityField"), steps == u"priority" ? QStringLiteral("65535") : QString());
        f.edit(QStringLiteral("promotionValueField"), QStringLiteral("20"));
        if (steps == u"amount") {
            QVERIFY(f.click(QStringLiteral("segment_amount")));
            // Switching the type empties the value field. The test waits until the 20 is gone
            // before typing 40000, so the new number cannot be wiped by the reset.
            QTRY_COMPARE(f.item(QStringLiteral("promotionValueField"))->property("text").toString(), QString());
            f.edit(QStringLiteral("promotionValueField"), QStringLiteral("40000"));
            f.edit(QStringLiteral("promotionMaxDiscountField"), QStringLiteral("15000"));
        } else if (steps == u"swatch") {
            // Typed with spaces on both sides; the preview and the body both expect the trimmed
            // word.
            f.edit(QStringLiteral("promotionBadgeField"), QStringLiteral(" داغ "));
            QTRY_VERIFY(f.visible(QStringLiteral("promotionPreview")));
            QCOMPARE(f.item(QStringLiteral("promotionPreview"))->property("text").toString(), QStringLiteral("داغ"));
            QList<QQuickItem *> taps = f.shown(QStringLiteral("promotionSwatchTap"));
            // The count is checked first so that at(7), the eighth swatch, is sure to exist.
            QCOMPARE(taps.size(), 12);
            QVERIFY(f.click(taps.at(7)));
            QTRY_COMPARE(f.item(QStringLiteral("promotionPreview"))->property("badgeColor").toString(), QStringLiteral("#2563eb"));
        } else if (steps == u"products") {
            QVERIFY(f.click(QStringLiteral("segment_products")));
            // The first save has the products scope but no product: it must end in a toast with no
            // request. The same form is then completed and saved again below.
            f.saveNow();
            QTRY_COMPARE(f.toast(), PromotionTexts::chooseProduct());
            QVERIFY(f.writes().isEmpty());
            // The products are put straight into the form's state, without a picker. Of the id and
            // the name, only the id 6001 appears in the body.
            f.form()->setProducts({QVariantMap{{QStringLiteral("id"), 6001}, {QStringLiteral("name"), QStringLiteral("گوشی")}}});
        }
        f.saveNow();
        // Exactly one, also for the products row, which has pressed save twice by now.
        QTRY_COMPARE(f.writes().size(), 1);
        QCOMPARE(f.writes().constFirst().method, QByteArray("POST"));
        QCOMPARE(QString::fromUtf8(f.writes().constFirst().body), body);
        QVERIFY(f.closed());
        QCOMPARE(f.toast(), PromotionTexts::created());
    }

    // Nothing is sent while a field cannot be read or is out of range; each says why.
    void localStopsSendNothing_data()
    {
        // "field" is the item's object name here, used both for typing and for reading the error.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("priority 65536") << "promotionPriorityField" << "65536" << PromotionTexts::priorityInvalid();
        QTest::newRow("priority of twenty digits")
            << "promotionPriorityField" << "12345678901234567890" << PromotionTexts::priorityInvalid();
        QTest::newRow("percent 101") << "promotionValueField" << "101" << PromotionTexts::percentInvalid();
        QTest::newRow("cap of twenty digits")
            << "promotionMaxDiscountField" << "12345678901234567890" << IntFieldTexts::wholeNumber();
        QTest::newRow("name of one character") << "promotionNameField" << "x" << PromotionTexts::nameMissing();
    }
    // The form is made valid first and then spoiled in one field, so only that field can be what
    // stops the save.
    void localStopsSendNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        PromotionFormPage f;
        QVERIFY(f.openForm(std::nullopt));
        f.edit(QStringLiteral("promotionNameField"), QStringLiteral("حراج"));
        f.edit(QStringLiteral("promotionValueField"), QStringLiteral("10"));
        // Must follow the valid values, since the name and value rows overwrite them: for "percent
        // 101" the 10 typed above becomes 101.
        f.edit(field, text);
        f.saveNow();
        QTRY_COMPARE(f.fieldError(field.toLatin1().constData()), message);
        // Saves once more through the form's state, bypassing the button, so the stop is shown to
        // hold in save() itself.
        f.form()->save();
        CustomerTestScope::waitForRest(f.window());
        // Read after the window is at rest, giving a request from either save the chance to show
        // up.
        QVERIFY(f.writes().isEmpty());
        QCOMPARE(f.router()->location(), QStringLiteral("/s/promotions/form"));
    }

    // Editing: "fixed" opens as an amount with its toman; a renamed free-shipping
    // promotion shows its type fixed and sends none of type, value, value_toman and
    // max_discount_toman, and the server keeps it free shipping.
    void editsKeepWhatTheyShould()
    {
        PromotionFormPage f;
        QVERIFY(f.openForm(f.sentPromotion(8005)));
        // The promotion's stored type is "fixed", while the form speaks of "amount", the same word
        // its type switch uses.
        QCOMPARE(f.form()->type(), QStringLiteral("amount"));
        QCOMPARE(f.item(QStringLiteral("promotionValueField"))->property("text").toString(), QStringLiteral("50000"));
        QCOMPARE(f.item(QStringLiteral("promotionSave"))->property("label").toString(), PromotionTexts::saveChanges());

        // A second page keeps this promotion's requests and toast apart from the first one's.
        PromotionFormPage g;
        QVERIFY(g.openForm(g.sentPromotion(8007)));
        QVERIFY(g.visible(QStringLiteral("promotionFreeShipping")));
        QVERIFY(!g.visible(QStringLiteral("promotionType")));
        QVERIFY(!g.visible(QStringLiteral("promotionValueField")));
        QVERIFY(!g.visible(QStringLiteral("promotionMaxDiscountField")));
        g.edit(QStringLiteral("promotionNameField"), QStringLiteral("ارسال رایگان بهاری"));
        g.saveNow();
        QTRY_COMPARE(g.writes().size(), 1);
        // Copied, because writes() returns a temporary list that is gone after this statement.
        const SandboxRequest sent = g.writes().constFirst();
        QCOMPARE(sent.method, QByteArray("PATCH"));
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + QStringLiteral("/seller/promotions/8007"));
        const JsonValue body = JsonValue::parse(sent.body.toStdString());
        // The keys must be absent, not null: a null "max_discount_toman" is what a new percentage
        // promotion sends for no cap. The key is passed as the message so a failure names it.
        for (const char *key : {"type", "value", "value_toman", "max_discount_toman"})
            QVERIFY2(!body.contains(key), key);
        QCOMPARE(QString::fromStdString(body["name"].get<std::string>()), QStringLiteral("ارسال رایگان بهاری"));
        QVERIFY(g.closed());
        QCOMPARE(g.toast(), PromotionTexts::changesSaved());
        // Reads the sandbox's record again after the PATCH, so this checks the stored promotion
        // and not the form's copy.
        QCOMPARE(g.sentPromotion(8007).type, QStringLiteral("free_shipping"));
    }

    // The server's messages land under their fields, with one toast.
    void serverMessagesShowUnderTheirFields()
    {
        PromotionFormPage f;
        QVERIFY(f.openForm(std::nullopt));
        // Scripts a 422 answer for the POST. The form's own checks must pass first, which is why a
        // valid name and value are typed below; otherwise nothing would be sent.
        f.server.script("POST", QStringLiteral("/seller/promotions"),
                        SandboxResponse::json(422, {{"error",
                                                     {{"code", "validation_failed"},
                                                      {"message", "داده‌ها نامعتبر است."},
                                                      {"fields",
                                                       {{"name", {"این نام قبلاً استفاده شده است."}},
                                                        {"priority", {"اولویت تکراری است."}},
                                                        {"value", {"درصد بیش از حد مجاز است."}},
                                                        {"product_ids.0", {"کالا پیدا نشد."}}}}}}}));
        f.edit(QStringLiteral("promotionNameField"), QStringLiteral("حراج"));
        f.edit(QStringLiteral("promotionValueField"), QStringLiteral("10"));
        f.saveNow();
        // Only the first message is waited for; the others come from the same answer and are
        // compared directly.
        QTRY_COMPARE(f.fieldError("promotionNameField"), QStringLiteral("این نام قبلاً استفاده شده است."));
        QCOMPARE(f.fieldError("promotionPriorityField"), QStringLiteral("اولویت تکراری است."));
        QCOMPARE(f.fieldError("promotionValueField"), QStringLiteral("درصد بیش از حد مجاز است."));
        // An error keyed to one list entry, "product_ids.0", is expected under "scope". It is read
        // from the form's error map and not from an item.
        QCOMPARE(f.form()->errors().value(QStringLiteral("scope")).toString(), QStringLiteral("کالا پیدا نشد."));
        QCOMPARE(f.toast(), PromotionTexts::checkForm());
        QCOMPARE(f.router()->location(), QStringLiteral("/s/promotions/form"));
    }

    // The swatches by keyboard: Tab reaches each, Enter or Space chooses it.
    void theSwatchesAnswerTheKeyboard()
    {
        PromotionFormPage f;
        QVERIFY(f.openForm(std::nullopt));
        QList<QQuickItem *> taps = f.shown(QStringLiteral("promotionSwatchTap"));
        QCOMPARE(taps.size(), 12);
        // Focus starts on the first swatch, so one Tab should land on the second.
        taps.at(0)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QTRY_VERIFY(taps.at(1)->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_COMPARE(f.form()->color(), QStringLiteral("#dc2626"));
        QTest::keyClick(f.window(), Qt::Key_Tab);
        // Return should choose the third swatch. Had the Tab before it not moved the focus, the
        // colour would stay "#dc2626" and the next comparison would fail.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.form()->color(), QStringLiteral("#ea580c"));
        // Turning the flash sale on shows the note about items at once.
        f.form()->setFlag(QStringLiteral("flashSale"), true);
        QTRY_COMPARE(f.item(QStringLiteral("promotionProductsSection"))->property("subtitle").toString(),
                     PromotionTexts::flashProductsNote());
    }

    void pictures()
    {
        // Checked before any page is built, so an ordinary run skips the work of opening two
        // forms.
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        PromotionFormPage f;
        QVERIFY(f.openForm(f.sentPromotion(8010)));
        f.pictures(QStringLiteral("promotion-form-edit"));
        PromotionFormPage g;
        QVERIFY(g.openForm(std::nullopt));
        // A badge text is entered so that the new form's pictures include the badge preview.
        g.edit(QStringLiteral("promotionBadgeField"), QStringLiteral("حراج"));
        g.pictures(QStringLiteral("promotion-form-new"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
KELVARO_TEST(TestPromotionForm)
#include "test_promotion_form.moc"
