// The coupon form: the code's edit rule and the value rules, then on screen, offscreen,
// against the substitute server's sample shop: the exact body of each kind of save,
// limits read as empty (null), a number (0 as 0) or unreadable (a field message and
// no request), the local stops (no products, an end not after the start), the server's
// messages under their fields, the keyboard alone, and pictures in both themes at two
// widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/coupon_form.h"
#include "features/seller/marketing/coupon_form_texts.h"
#include "features/seller/marketing/product_picker.h"
#include "features/seller/state/seller_workspace.h"
#include "features/seller/widgets/int_field.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "seller/sandbox_marketing.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The constructor signs in with this number and sent() looks up the sandbox coupons by it, so both
// speak of the same seller's shop.
const char kCouponFormSeller[] = "09120000002";

// Builds on SampleScreen: the constructor fills the scope and signs the seller in, and nothing is
// shown until open(). A test then edits fields or calls the form state directly, presses save
// through saveNow(), and reads the outcome from writes(), fieldError(), the toast and the router's
// location.
struct CouponFormPage : SampleScreen {
    CouponFormPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kCouponFormSeller), true);
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    // The sample coupon as the server sends it now.
    SellerCoupon sent(qint64 id)
    {
        // The sandbox coupon is dumped to text and parsed again, so the form gets a SellerCoupon
        // built by fromJson rather than the sandbox's own record. The lookup result is
        // dereferenced at once, so the id must exist in the sample data.
        SandboxJson &m = SandboxMarketing::of(server, kCouponFormSeller);
        return SellerCoupon::fromJson(JsonValue::parse(SandboxMarketing::couponJson(*SandboxMarketing::coupon(m, id)).dump()));
    }
    // The form for the coupon (none: a new one), straight over the shell.
    bool open(const std::optional<SellerCoupon> &coupon, QSize size = QSize(1280, 900))
    {
        // Returns false when a step fails, so callers wrap it in QVERIFY. The order matters: the
        // shell must be on screen before the form's route is pushed over it.
        if (!customer->show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        // The coupon travels as the route's argument. An invalid QVariant stands for a new coupon,
        // which is how the form tells creating from editing.
        router()->push(QStringLiteral("/s/coupons/form"), coupon ? QVariant::fromValue(*coupon) : QVariant());
        const bool shownOk = waitShown(QStringLiteral("couponSave")) && CustomerTestScope::waitForRest(window());
        // Requests made while the page was opening are dropped here, so a later writes() of size 1
        // means one write since the form came up.
        server.clearRequests();
        return shownOk;
    }
    CouponFormView *form() const { return qobject_cast<CouponFormView *>(customer->find(QStringLiteral("couponFormState"))); }
    QString fieldError(const char *field) const
    {
        QQuickItem *f = item(QString::fromLatin1(field));
        return f ? f->property("shownError").toString() : QStringLiteral("<none>");
    }
    QList<SandboxRequest> writes() const
    {
        // GET requests are left out, so loading data does not count as a save. What remains is in
        // the order the server recorded it.
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requests())
            if (r.method != "GET")
                out << r;
        return out;
    }
    // Polls, because the page leaves some time after the server's answer. Any location other than
    // the form's counts as closed.
    bool closed() { return CustomerTestScope::waitUntil([&] { return router()->location() != u"/s/coupons/form"; }); }
    // Opens the index-th product picker of the page, ticks the products of those ids
    // in that order and confirms.
    void pick(int picker, const QList<qint64> &ids)
    {
        // The index counts the picker buttons now shown. With the products scope there are two, 0
        // for the chosen products and 1 for the exclusions; with scope "all" the exclusions'
        // button is the single one, at index 0. A failed QVERIFY in this helper records the
        // failure and returns from pick(), not from the calling test.
        QVERIFY(click(item(QStringLiteral("productPickerOpen"), picker)));
        QVERIFY(waitShown(QStringLiteral("productPickerRow")));
        auto *search = qobject_cast<ProductPickerSearch *>(customer->find(QStringLiteral("productPickerSearch")));
        QVERIFY(search);
        // The search below looks through loaded rows, so it waits until no further page is left.
        // Otherwise a product on a later page would be reported as missing.
        QTRY_VERIFY(!search->loading() && !search->loadingMore() && !search->hasMore());
        QVERIFY(CustomerTestScope::waitForRest(window()));
        for (const qint64 id : ids) {
            int row = -1;
            for (int i = 0; i < search->count(); ++i)
                if (search->rows()->at(i).value(QStringLiteral("id")).toLongLong() == id)
                    row = i;
            // The id becomes the failure text, so the log shows which product was not in the list.
            QVERIFY2(row >= 0, qPrintable(QString::number(id)));
            QQuickItem *list = item(QStringLiteral("productPickerList"));
            // A list view creates items just for rows near the visible area. Without scrolling
            // there first, a row far down would have no tap area to find.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
            CustomerTestScope::waitForRest(window());
            QQuickItem *tap = nullptr;
            // Tap areas are matched by the delegate's own index, since the order in which items
            // are found need not be the order of the rows.
            for (QQuickItem *t : shown(QStringLiteral("pickerRowTap")))
                if (t->parentItem()->property("index").toInt() == row)
                    tap = t;
            QVERIFY(clickItem(tap));
        }
        QVERIFY(click(QStringLiteral("productPickerConfirm")));
        QTRY_VERIFY(!visible(QStringLiteral("productPicker")));
    }
    // The save pressed, and then either one write or the given local stop settled.
    void saveNow()
    {
        // This waits for the window to settle but checks no outcome. Callers poll afterwards with
        // QTRY_COMPARE, for one write or for a message.
        QVERIFY(click(QStringLiteral("couponSave")));
        CustomerTestScope::waitForRest(window());
    }
};

// The expected JSON of a new 25 percent coupon with nothing else filled in, as one unbroken line.
// It is compared as text, so key order, spacing and explicit nulls all count. The other cases
// derive their bodies with replace(), which changes nothing if its pattern no longer matches; a
// change to this text must be carried into those patterns.
const char kCouponBaseBody[] =
    R"({"code":"YALDA-10","name":null,"type":"percent","value":25,"min_order_toman":null,"max_discount_toman":null,)"
    R"("usage_limit":null,"per_user_limit":null,"scope":"all","product_ids":[],"exclude_product_ids":[],)"
    R"("starts_at":null,"ends_at":null,"is_active":true,"is_public":false,"first_order_only":false,)"
    R"("exclude_discounted":false})";
} // namespace

// These rules are static functions on plain strings, so the tests need no window, sign-in or
// server.
class TestCouponFormRules : public QObject {
    Q_OBJECT
private slots:
    // Only A-Z, digits, "_" and "-" get in, upper-cased, 40 at most.
    void theCodeKeepsItsOwnCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("lower case with a hyphen") << "yalda-10" << "YALDA-10";
        // Characters that do not fit are dropped and the rest closes up: the two Persian letters
        // and both spaces go, and "ab_c1" becomes "AB_C1".
        QTest::newRow("Persian letters and spaces") << "کد ab_c 1" << "AB_C1";
        // A Unicode digit test such as QChar::isDigit would accept these digits, so the filter has
        // to compare with ASCII 0-9.
        QTest::newRow("Persian digits are not ASCII") << "A۱۲" << "A";
        // Too long a code is cut, not refused: 41 times "x" comes out as 40 times "X".
        QTest::newRow("a 41st character") << QString(41, QLatin1Char('x')) << QString(40, QLatin1Char('X'));
    }
    void theCodeKeepsItsOwnCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CouponFormRules::filterCode(typed), kept);
    }

    void theValueAndLimitsHaveTheirRules_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString percent = CouponFormTexts::percentInvalid();
        const QString amount = CouponFormTexts::amountInvalid();
        QTest::newRow("percent 0") << "percent" << "0" << percent;
        QTest::newRow("percent 101") << "percent" << "101" << percent;
        // An empty message column means the value is accepted. Persian digits are read as numbers
        // here, unlike in the code, where they are dropped.
        QTest::newRow("percent 25 in Persian digits") << "percent" << "۲۵" << "";
        QTest::newRow("percent empty") << "percent" << "" << percent;
        QTest::newRow("amount 0") << "amount" << "0" << amount;
        // The local rule just asks for at least 1. A higher minimum comes from the server:
        // serverMessagesShowUnderTheirFields sends 500 and gets a message back.
        QTest::newRow("amount 1") << "amount" << "1" << "";
        QTest::newRow("free shipping has none") << "free_shipping" << "" << "";
        // The limits: only what cannot be read is refused.
        QTest::newRow("limit empty") << "limit" << "" << "";
        QTest::newRow("limit 0") << "limit" << "0" << "";
        // 12345678901234567890 is above 9223372036854775807, the largest signed 64-bit number, so
        // it cannot be read as a limit. It must give a message rather than wrap round or turn into
        // "no limit".
        QTest::newRow("limit twenty digits") << "limit" << "12345678901234567890" << IntFieldTexts::wholeNumber();
    }
    void theValueAndLimitsHaveTheirRules()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // "limit" is not a coupon type; it is this table's mark for rows that go to limitError()
        // instead of valueError().
        const std::optional<QString> got =
            type == u"limit" ? CouponFormRules::limitError(text) : CouponFormRules::valueError(type, text);
        // No error comes back as an empty optional, which value_or turns into the empty string
        // used in the table.
        QCOMPARE(got.value_or(QString()), message);
    }
};

// Each test here builds its own CouponFormPage, so requests and saved coupons do not carry over
// from one data row to the next.
class TestCouponFormScreen : public QObject {
    Q_OBJECT
private slots:
    // A new coupon: the code upper-cased, each type's value key, the limits as read.
    void aNewCouponSendsItsExactBody_data()
    {
        // "steps" picks the branch of extra input in the test; an empty one leaves just the code
        // and the value 25. "body" is the complete request text expected.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("body");
        const QString base = QString::fromUtf8(kCouponBaseBody);
        QTest::newRow("percent") << "" << base;
        QString limits = base;
        // A typed 0 must arrive as 0, not as null: the two mean different things, a limit of zero
        // and no limit. The limits left empty stay null.
        limits.replace(QStringLiteral(R"("min_order_toman":null)"), QStringLiteral(R"("min_order_toman":0)"))
            .replace(QStringLiteral(R"("usage_limit":null)"), QStringLiteral(R"("usage_limit":12)"));
        QTest::newRow("limits 0 and Persian digits, others empty") << "limits" << limits;
        QString amount = base;
        // An amount goes under its own key, "value_toman", in place of "value". The cap stays null
        // here although the test typed 5000 before switching type.
        amount.replace(QStringLiteral(R"("type":"percent","value":25)"), QStringLiteral(R"("type":"amount","value_toman":20000)"));
        QTest::newRow("percent with a cap, then amount") << "amount" << amount;
        QString free = base;
        free.replace(QStringLiteral(R"("type":"percent","value":25,)"), QStringLiteral(R"("type":"free_shipping",)"));
        QTest::newRow("free shipping has no value key") << "free" << free;
        QString window = base;
        // Tehran is 3:30 ahead of UTC on these days. The start 04:45Z becomes 08:15+03:30, and the
        // end 20:29Z becomes 23:59+03:30 on the same day.
        window.replace(QStringLiteral(R"("starts_at":null,"ends_at":null)"),
                       QStringLiteral(R"("starts_at":"2024-03-20T08:15:00+03:30","ends_at":"2024-03-21T23:59:00+03:30")"));
        QTest::newRow("validity in Tehran time") << "validity" << window;
        QString all = base;
        // The body is the plain base: products picked earlier must not be sent once the scope is
        // back to "all".
        QTest::newRow("scope all after products were chosen") << "scope" << all;
        QString chosen = base;
        // The ids are expected in the order they were ticked, 7002 then 7008, with the exclusion
        // in its own list.
        chosen.replace(QStringLiteral(R"("scope":"all","product_ids":[],"exclude_product_ids":[])"),
                       QStringLiteral(R"("scope":"products","product_ids":[7002,7008],"exclude_product_ids":[7003])"));
        QTest::newRow("products and an exclusion through the sheet") << "sheet" << chosen;
    }
    void aNewCouponSendsItsExactBody()
    {
        QFETCH(QString, steps);
        QFETCH(QString, body);
        CouponFormPage f;
        QVERIFY(f.open(std::nullopt));
        QCOMPARE(f.item(QStringLiteral("couponSave"))->property("label").toString(), CouponFormTexts::create());
        f.edit(QStringLiteral("couponCodeField"), QStringLiteral("yalda-10"));
        // The text is filtered while typing, so the field already shows upper case before anything
        // is saved.
        QCOMPARE(f.item(QStringLiteral("couponCodeField"))->property("text").toString(), QStringLiteral("YALDA-10"));
        f.edit(QStringLiteral("couponValueField"), QStringLiteral("25"));
        if (steps == u"limits") {
            f.edit(QStringLiteral("couponMinOrderField"), QStringLiteral("0"));
            f.edit(QStringLiteral("couponUsageLimitField"), QStringLiteral("۱۲"));
        } else if (steps == u"amount") {
            // The cap is filled in first on purpose for the check: without it, a null cap in the
            // body would not show that the switch to an amount drops it.
            f.edit(QStringLiteral("couponMaxDiscountField"), QStringLiteral("5000"));
            QVERIFY(f.click(QStringLiteral("segment_amount")));
            // The value field is made anew, empty; the cap goes.
            QTRY_COMPARE(f.item(QStringLiteral("couponValueField"))->property("text").toString(), QString());
            QVERIFY(!f.visible(QStringLiteral("couponMaxDiscountField")));
            f.edit(QStringLiteral("couponValueField"), QStringLiteral("20000"));
        } else if (steps == u"free") {
            QVERIFY(f.click(QStringLiteral("segment_free_shipping")));
            QTRY_VERIFY(!f.visible(QStringLiteral("couponValueField")));
        } else if (steps == u"validity") {
            // The form state is set directly in UTC, without the date dialog; the conversion to
            // Tehran time is then seen in the request.
            f.form()->setStartsAt(QStringLiteral("2024-03-20T04:45:00Z"));
            f.form()->setEndsAt(QStringLiteral("2024-03-21T20:29:00Z"));
        } else if (steps == u"scope") {
            f.form()->setProductScope(QStringLiteral("products"));
            // The product is put straight into the form, since this case is about what leaving the
            // products scope does, not about the picker.
            f.form()->setProducts({QVariantMap{{QStringLiteral("id"), 6001}, {QStringLiteral("name"), QStringLiteral("گوشی")}}});
            QVERIFY(f.click(QStringLiteral("segment_all")));
        } else if (steps == u"sheet") {
            QVERIFY(f.click(QStringLiteral("segment_products")));
            // The second picker appears with the products scope. Both must be there before pick()
            // uses index 0 for the products and 1 for the exclusions.
            QTRY_COMPARE(f.shown(QStringLiteral("productPickerOpen")).size(), 2);
            f.pick(0, {7002, 7008});
            f.pick(1, {7003});
            // Still two after the second sheet: confirming the exclusions must not touch the
            // chosen products.
            QCOMPARE(f.form()->products().size(), 2);
        }
        f.saveNow();
        // The request is sent asynchronously, so the count is polled; the body is read once it has
        // arrived.
        QTRY_COMPARE(f.writes().size(), 1);
        QCOMPARE(f.writes().constFirst().method, QByteArray("POST"));
        QCOMPARE(QString::fromUtf8(f.writes().constFirst().body), body);
        QVERIFY(f.closed());
        QCOMPARE(f.toast(), CouponFormTexts::created());
    }

    // Nothing is sent while a field cannot be read, products are missing or the end
    // is not after the start; each stop says why where it belongs.
    void localStopsSendNothing_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("twenty digits in a limit") << "digits" << "couponUsageLimitField" << IntFieldTexts::wholeNumber();
        // "ab" passes the character filter, so it is the length that the form has to refuse.
        QTest::newRow("a two-letter code") << "code" << "couponCodeField" << CouponFormTexts::codeInvalid();
        QTest::newRow("percent 101") << "percent" << "couponValueField" << CouponFormTexts::percentInvalid();
        QTest::newRow("products scope without products") << "products" << "" << CouponFormTexts::productsRequired();
        QTest::newRow("start equal to end") << "range" << "" << CouponFormTexts::endBeforeStart();
    }
    void localStopsSendNothing()
    {
        QFETCH(QString, stop);
        QFETCH(QString, field);
        QFETCH(QString, message);
        CouponFormPage f;
        QVERIFY(f.open(std::nullopt));
        // Apart from the stop under test, the input is valid (code "SPRING-9", 10 percent), so a
        // refusal can come from that one cause alone.
        f.edit(QStringLiteral("couponCodeField"), stop == u"code" ? QStringLiteral("ab") : QStringLiteral("SPRING-9"));
        f.edit(QStringLiteral("couponValueField"), stop == u"percent" ? QStringLiteral("101") : QStringLiteral("10"));
        if (stop == u"digits")
            f.edit(QStringLiteral("couponUsageLimitField"), QStringLiteral("12345678901234567890"));
        if (stop == u"products")
            QVERIFY(f.click(QStringLiteral("segment_products")));
        // Start and end are the same instant, the edge of the rule: the end has to be strictly
        // later. The hint by the dates shows before any save is tried.
        if (stop == u"range") {
            f.form()->setStartsAt(QStringLiteral("2024-03-20T04:45:00Z"));
            f.form()->setEndsAt(QStringLiteral("2024-03-20T04:45:00Z"));
            QTRY_COMPARE(f.text(QStringLiteral("dateRangeHint")), message);
        }
        f.saveNow();
        // An empty field name marks the stops that belong to no single field; their message is
        // expected in the toast.
        if (field.isEmpty())
            QTRY_COMPARE(f.toast(), message);
        else
            QTRY_COMPARE(f.fieldError(field.toLatin1().constData()), message);
        // The form itself refuses too, whatever the fields let through.
        f.form()->save();
        // A request sent by mistake needs time to reach the server. Checking for none straight
        // after save() would pass too early.
        CustomerTestScope::waitForRest(f.window());
        QVERIFY(f.writes().isEmpty());
        QCOMPARE(f.router()->location(), QStringLiteral("/s/coupons/form"));
    }

    // An edit: the coupon's values on show, no "code" while it is untouched, and the
    // page closes with the server's coupon.
    void anEditLeavesAnUntouchedCodeOut()
    {
        CouponFormPage f;
        QVERIFY(f.open(f.sent(7014)));
        QCOMPARE(f.item(QStringLiteral("couponSave"))->property("label").toString(), CouponFormTexts::saveChanges());
        QCOMPARE(f.item(QStringLiteral("couponCodeField"))->property("text").toString(), QStringLiteral("NOWRUZ1404"));
        QCOMPARE(f.item(QStringLiteral("couponValueField"))->property("text").toString(), QStringLiteral("15"));
        QCOMPARE(f.item(QStringLiteral("couponMaxDiscountField"))->property("text").toString(), QStringLiteral("50000"));
        QCOMPARE(f.item(QStringLiteral("couponUsageLimitField"))->property("text").toString(), QStringLiteral("500"));
        // Typed again in lower case it is the same code.
        f.edit(QStringLiteral("couponCodeField"), QStringLiteral("nowruz1404"));
        // The limit was 500. Clearing it has to send an explicit null, because leaving the key out
        // of a PATCH would not tell the server to remove the limit.
        f.edit(QStringLiteral("couponUsageLimitField"), QString());
        f.saveNow();
        QTRY_COMPARE(f.writes().size(), 1);
        const SandboxRequest patch = f.writes().constFirst();
        QCOMPARE(patch.method, QByteArray("PATCH"));
        QVERIFY(patch.path.endsWith(QStringLiteral("/seller/coupons/7014")));
        // On failure the whole body is printed, which shows how the code got in.
        QVERIFY2(!patch.body.contains("\"code\""), patch.body.constData());
        QVERIFY(patch.body.contains(R"("usage_limit":null)"));
        // This checks the form of the time and not its date: a quoted string rather than null, and
        // a value ending in whole minutes with Tehran's offset.
        QVERIFY(patch.body.contains(R"("starts_at":")") && patch.body.contains(R"(:00+03:30")"));
        QVERIFY(f.closed());
        QCOMPARE(f.toast(), CouponFormTexts::saved());
        // Looks into the sandbox's stored coupon, so the null was really applied and not just
        // sent.
        QVERIFY(SandboxMarketing::coupon(SandboxMarketing::of(f.server, kCouponFormSeller), 7014)->at("usage_limit").is_null());
    }

    // The server's messages under their fields: a code taken, an unknown product under
    // the scope, an amount too small under the value; the toast asks to check the form.
    void serverMessagesShowUnderTheirFields()
    {
        CouponFormPage f;
        QVERIFY(f.open(std::nullopt));
        // Upper-cased, this is the code coupon 7014 already has. Together with an amount of 500 it
        // gives two faults in a single request, and both messages must show at once.
        f.edit(QStringLiteral("couponCodeField"), QStringLiteral("nowruz1404"));
        QVERIFY(f.click(QStringLiteral("segment_amount")));
        // Changing the type makes the value field anew, so the test waits for it before typing;
        // text put into the old one would be lost.
        QTRY_VERIFY(f.visible(QStringLiteral("couponValueField")));
        f.edit(QStringLiteral("couponValueField"), QStringLiteral("500"));
        f.saveNow();
        QTRY_COMPARE(f.writes().size(), 1);
        QTRY_COMPARE(f.fieldError("couponCodeField"), QStringLiteral("این کد قبلاً برای غرفهٔ شما ثبت شده است."));
        QCOMPARE(f.fieldError("couponValueField"), QStringLiteral("مبلغ تخفیف دست‌کم ۱٬۰۰۰ تومان است."));
        QCOMPARE(f.toast(), CouponFormTexts::checkForm());
        QCOMPARE(f.router()->location(), QStringLiteral("/s/coupons/form"));

        // A second page with a server of its own, so the write count starts from zero again.
        CouponFormPage e;
        QVERIFY(e.open(e.sent(7008)));
        QCOMPARE(e.shown(QStringLiteral("productChip")).size(), 2);
        // No product in the shop has this id. It is set on the form directly because the picker
        // offers just the shop's own products.
        e.form()->setProducts({QVariantMap{{QStringLiteral("id"), 999999}, {QStringLiteral("name"), QStringLiteral("?")}}});
        e.saveNow();
        QTRY_COMPARE(e.writes().size(), 1);
        QTRY_COMPARE(e.text(QStringLiteral("productPickerFieldError")), QStringLiteral("این کالا در غرفهٔ شما پیدا نشد."));
        // The message must appear once, not under a second picker as well.
        QCOMPARE(e.texts(QStringLiteral("productPickerFieldError")).size(), 1);
        QVERIFY(e.fieldError("couponCodeField").isEmpty());
    }

    // By keyboard alone: Tab reaches every field, choice, picker, switch and the save
    // button; Enter on the start opens the day dialog and Esc closes only the dialog;
    // Esc leaves the page without a request.
    void theKeyboardReachesEverything()
    {
        CouponFormPage f;
        QVERIFY(f.open(std::nullopt));
        // Focus starts on the screen itself, so the first Tab lands on the first stop and the
        // trail is the full order from the top.
        f.item(QStringLiteral("couponFormScreen"))->forceActiveFocus(Qt::TabFocusReason);
        // The form has 21 stops with scope "all", from the back button to save. The last two of
        // the 23 steps show that Tab wraps round to the back button and on to the first field.
        const ScreenDriver::TabWalk walk = f.tabWalk(23);
        QCOMPARE(walk.trail(),
                 QStringLiteral("sellerPageBack,fieldEditor,fieldEditor,segment_percent,segment_amount,segment_free_shipping,"
                                "fieldEditor,fieldEditor,fieldEditor,fieldEditor,fieldEditor,segment_all,segment_products,"
                                "productPickerOpen,pickerFieldTap,pickerFieldTap,opsSwitch,opsSwitch,opsSwitch,opsSwitch,couponSave,"
                                "sellerPageBack,fieldEditor"));
        // The date fields share one name. The first met in the walk is the start, which is why
        // startsAt() is checked after the dialog closes.
        walk.first.value(QStringLiteral("pickerFieldTap"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("jalaliDayDialog")));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("jalaliDayDialog")));
        QCOMPARE(f.form()->startsAt(), QString());
        QCOMPARE(f.router()->location(), QStringLiteral("/s/coupons/form"));
        // Enter on the exclusions' button opens the product sheet; Down, Space and Enter
        // exclude the first product; Esc in another sheet changes nothing.
        walk.first.value(QStringLiteral("productPickerOpen"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("productPickerRow")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.form()->excluded().size(), 1);
        // Enter is pressed without setting focus again, so the sheet opens here only if closing it
        // gave focus back to its button.
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("productPickerRow")));
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Space);
        // Space has just changed a tick in the sheet, but a tick counts only after confirming. Esc
        // drops it, and the one exclusion from before stays.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("productPicker")));
        QCOMPARE(f.form()->excluded().size(), 1);
        QCOMPARE(f.router()->location(), QStringLiteral("/s/coupons/form"));
        // Focus goes to the text editor inside the field, to show that Esc leaves the page even
        // while a text field has the keyboard.
        f.item(QStringLiteral("couponCodeField"))->property("editor").value<QQuickItem *>()->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.closed());
        QVERIFY(f.writes().isEmpty());
    }

    void pictures()
    {
        // Nothing here compares images, so without a folder to save them in the test is skipped
        // rather than passed.
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        CouponFormPage f;
        QVERIFY(f.open(std::nullopt));
        f.pictures(QStringLiteral("coupon-form-new"));
        CouponFormPage e;
        QVERIFY(e.open(e.sent(7008)));
        // Equal start and end put the range message in the picture, and also stop the save below
        // before a request is made.
        e.form()->setStartsAt(QStringLiteral("2024-03-20T04:45:00Z"));
        e.form()->setEndsAt(QStringLiteral("2024-03-20T04:45:00Z"));
        e.edit(QStringLiteral("couponCodeField"), QStringLiteral("NOWRUZ1404"));
        e.form()->save();
        QTRY_VERIFY(!e.fieldError("couponCodeField").isEmpty() || e.writes().isEmpty());
        e.pictures(QStringLiteral("coupon-form-edit"));
        QQuickItem *scroll = e.item(QStringLiteral("scrollPageFlickable"));
        if (QQuickItem *products = e.item(QStringLiteral("couponProductsSection")); scroll && products) {
            // The section's top is mapped into the flickable's content and 80 is taken off, which
            // leaves a strip above it in view. A section at 900 gives a contentY of 820.
            scroll->setProperty("contentY", products->mapToItem(scroll->property("contentItem").value<QQuickItem *>(),
                                                                QPointF()).y() - 80);
            e.pictures(QStringLiteral("coupon-form-products"));
        }
        if (scroll) {
            // Content height less visible height is the furthest scroll position: 1500 of content
            // in a 900 high view gives 600.
            scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
            e.pictures(QStringLiteral("coupon-form-edit-end"));
        }
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the .moc include below has to stay; without it
// their meta-object code is missing at link time.
KELVARO_TEST(TestCouponFormRules)
KELVARO_TEST(TestCouponFormScreen)
#include "test_coupon_form.moc"
