// The warehouse form: what it sends (a new warehouse whole, an edit as its changes
// only) and the rules of its fields, then on screen, offscreen, against the substitute
// server's sample shop: the request of each kind of save, the server's messages under
// their fields, the local rules, the active and default switches, the province and
// city pickers, the keyboard alone, and pictures in both themes at two widths (saved
// when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/operations/models/warehouse_input.h"
#include "features/seller/operations/screens/warehouse_form.h"
#include "features/seller/operations/screens/warehouse_texts.h"
#include "screenshots.h"
#include "warehouse_fixture.h"

namespace {
// The sample shop's Isfahan warehouse as the list has it: a code, a province and
// city, an address, no phone or manager, active, not the default, priority 2.
SellerWarehouse formSample(bool isDefault = false)
{
    // The literal stops right after "is_default": and the last piece closes the object, so the two
    // variants differ in nothing but that flag. The null phone and manager are there to give the
    // tests absent texts to compare with blank ones.
    return SellerWarehouse::fromJson(JsonValue::parse(
        std::string(R"({"id":2,"name":"انبار اصفهان","code":"IFH-2","province":{"id":2,"name":"اصفهان"},)"
                    R"("city":{"id":201,"name":"اصفهان"},"address":"شهرک صنعتی جی","phone":null,"manager":null,)"
                    R"("is_active":true,"pickup":false,"priority":2,"is_default":)")
        + (isDefault ? "true}" : "false}")));
}

// The input the form would build from the sample without a change.
WarehouseInput formUnchanged(const SellerWarehouse &w)
{
    // Absent texts become empty strings and an absent province or city an empty optional. toPatch
    // has to read an empty text and a null one as equal, or the "nothing" row would report a phone
    // and a manager as changed.
    WarehouseInput in;
    in.name = w.name;
    in.code = w.code.value_or(QString());
    in.provinceId = w.province ? std::optional<qint64>(w.province->id) : std::nullopt;
    in.cityId = w.city ? std::optional<qint64>(w.city->id) : std::nullopt;
    in.address = w.address.value_or(QString());
    in.phone = w.phone.value_or(QString());
    in.manager = w.manager.value_or(QString());
    in.active = w.active;
    in.isDefault = w.isDefault;
    in.pickup = w.pickup;
    in.priority = w.priority;
    return in;
}

// Comparing the dumped text rather than the parsed value makes the order of the keys part of the
// check, and a failure prints both bodies in full.
QString formDump(const JsonValue &json)
{
    return QString::fromStdString(json.dump());
}

// Adds to the warehouses fixture the steps that belong to the form. Items are looked up by object
// name at the moment of use, so a helper works on what is on screen then. Tests that open two
// forms create two of these, and the writes of one do not count for the other.
struct FormPage : WarehousesFixture {
    // Null when there is no such object or it has another type, so call it while the form is open.
    WarehouseFormView *form() const
    {
        return qobject_cast<WarehouseFormView *>(customer->find(QStringLiteral("warehouseFormState")));
    }
    QString fieldError(const char *field) const
    {
        QQuickItem *f = item(QString::fromLatin1(field));
        return f ? f->property("shownError").toString() : QStringLiteral("<none>");
    }
    // The province picker is disabled at first, and a click on it then would open nothing. The
    // item is looked up again on every poll, so one that appears late is found too.
    bool provincesReady() const
    {
        return CustomerTestScope::waitUntil([&] {
            QQuickItem *p = item(QStringLiteral("warehouseProvince"));
            return p && p->isEnabled();
        });
    }
    // The chain stops at the first step that fails, and the order matters: the picker must be
    // enabled before the click, and the sheet up before an option is chosen. The last wait lets
    // the sheet go away, so that the next click in a test reaches the form and not the sheet. It
    // serves the city picker as well.
    bool pick(const char *picker, const QString &label)
    {
        return provincesReady() && click(QString::fromLatin1(picker)) && sheetUp("optionTap") && choose(label)
            && CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("optionTap")); });
    }
    // The switches all carry the object name opsSwitch, so the search starts from the tile, whose
    // own name is unique. Searching the page for opsSwitch could return another tile's switch.
    bool switchTile(const char *tile)
    {
        QQuickItem *t = item(QString::fromLatin1(tile));
        return t && click(t->findChild<QQuickItem *>(QStringLiteral("opsSwitch")));
    }
    // A missing tile gives false, the same answer as a switch that is off.
    bool switchOn(const char *tile) const
    {
        QQuickItem *t = item(QString::fromLatin1(tile));
        return t && t->findChild<QQuickItem *>(QStringLiteral("opsSwitch"))->property("checked").toBool();
    }
    // isEnabled is the effective state in Qt Quick: a switch inside a disabled parent counts as
    // disabled too.
    bool switchEnabled(const char *tile) const
    {
        QQuickItem *t = item(QString::fromLatin1(tile));
        return t && t->findChild<QQuickItem *>(QStringLiteral("opsSwitch"))->isEnabled();
    }
    // Waits for the route to change and does not look at where it went, so it holds for a save as
    // well as for leaving with Esc.
    bool closed() { return CustomerTestScope::waitUntil([&] { return router()->location() != u"/s/warehouses/form"; }); }
    // Leaves out GET requests, so that what a page reads while loading does not disturb the
    // counts. The order of arrival is kept, and the list is a copy: call it again to see later
    // requests.
    QList<SandboxRequest> writes() const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requests())
            if (r.method != "GET")
                out << r;
        return out;
    }
};
} // namespace

// Tests the input and the field rules as plain values, with no page or server: toJson for a new
// warehouse, toPatch for an edit, then the code, name and priority rules.
class TestWarehouseInput : public QObject {
    Q_OBJECT
private slots:
    // A new warehouse: every key in order, texts trimmed, empty ones as null.
    void aNewWarehouseIsSentWhole()
    {
        // Sets two fields and leaves the rest at their defaults, so the expected body also fixes
        // those defaults: active on, default and pickup off, priority 0. The code of three spaces
        // is trimmed to nothing and goes out as null.
        WarehouseInput bare;
        bare.name = QStringLiteral("  انبار کرج ");
        bare.code = QStringLiteral("   ");
        QCOMPARE(formDump(bare.toJson()),
                 QStringLiteral(R"({"name":"انبار کرج","code":null,"province_id":null,"city_id":null,"address":null,)"
                                R"("phone":null,"manager":null,"is_active":true,"is_default":false,"pickup":false,"priority":0})"));
        // The phone " 031 " must arrive as the string "031": read as a number it would lose its
        // leading zero. The manager stays empty, so null appears next to filled fields too.
        WarehouseInput full = formUnchanged(formSample());
        full.code = QStringLiteral(" IFH-2 ");
        full.phone = QStringLiteral(" 031 ");
        full.pickup = true;
        QCOMPARE(formDump(full.toJson()),
                 QStringLiteral(R"({"name":"انبار اصفهان","code":"IFH-2","province_id":2,"city_id":201,)"
                                R"("address":"شهرک صنعتی جی","phone":"031","manager":null,"is_active":true,)"
                                R"("is_default":false,"pickup":true,"priority":2})"));
    }

    // An edit sends only what differs from the warehouse as it was loaded.
    void anEditSendsOnlyItsChanges_data()
    {
        // "change" is a keyword that the test body turns into a step on the input; "nothing"
        // matches no branch and leaves the input as it was. "isDefault" says whether the loaded
        // warehouse is already the default.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<QString>("patch");
        QTest::newRow("nothing") << "" << false << "{}";
        QTest::newRow("spaces around the same texts") << "spaces" << false << "{}";
        QTest::newRow("another code") << "code IFH-9" << false << R"({"code":"IFH-9"})";
        QTest::newRow("a blank code keeps the code") << "code blank" << false << "{}";
        // An emptied address is sent as null and so erased, while the blank code of the row above
        // is left out of the patch. The two optional texts follow different rules on purpose of
        // the patch, so keep both rows.
        QTest::newRow("the address emptied") << "address empty" << false << R"({"address":null})";
        QTest::newRow("a phone typed") << "phone" << false << R"({"phone":"03132001122"})";
        // The sample has province 2 and city 201. With province 3 and no city both values differ,
        // and the city must go out as an explicit null, since a key left out would mean
        // "unchanged".
        QTest::newRow("another province, no city") << "province" << false << R"({"province_id":3,"city_id":null})";
        QTest::newRow("switched off") << "inactive" << false << R"({"is_active":false})";
        QTest::newRow("made the default") << "default" << false << R"({"is_default":true})";
        QTest::newRow("the default asked again") << "default" << true << "{}";
        // Here the input says false and the warehouse true, a real difference, and still nothing
        // is sent: the patch can ask for the default but not give it up.
        QTest::newRow("the default never given up") << "not default" << true << "{}";
        QTest::newRow("priority") << "priority" << false << R"({"priority":65535})";
    }
    void anEditSendsOnlyItsChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, isDefault);
        QFETCH(QString, patch);
        // The same warehouse fills the input and is the base of the comparison, so whatever
        // appears in the patch comes from the branch taken below.
        const SellerWarehouse w = formSample(isDefault);
        WarehouseInput in = formUnchanged(w);
        if (change == u"spaces") {
            in.name = QStringLiteral(" انبار اصفهان ");
            in.code = QStringLiteral("IFH-2  ");
            in.address = QStringLiteral("  شهرک صنعتی جی");
            // The sample has no manager, so a text of spaces must compare equal to null.
            in.manager = QStringLiteral("   ");
        } else if (change == u"code IFH-9") {
            in.code = QStringLiteral(" IFH-9 ");
        } else if (change == u"code blank") {
            in.code = QStringLiteral("  ");
        } else if (change == u"address empty") {
            in.address = QStringLiteral(" ");
        } else if (change == u"phone") {
            in.phone = QStringLiteral("03132001122");
        } else if (change == u"province") {
            in.provinceId = 3;
            in.cityId.reset();
        } else if (change == u"inactive") {
            in.active = false;
        } else if (change == u"default") {
            in.isDefault = true;
        } else if (change == u"not default") {
            in.isDefault = false;
        } else if (change == u"priority") {
            // Uses the constant where the expected row spells out 65535, so changing the limit
            // makes this row fail.
            in.priority = WarehouseInput::maxPriority;
        }
        QCOMPARE(formDump(in.toPatch(w)), patch);
    }

    // Spaces are cut from the ends before the letters are checked: "  krj_1 " passes, "KR J" does
    // not. A blank code passes because the code is optional. The Persian digit row matters because
    // QChar::isDigit accepts such digits, so a check built on it would let "KRJ-۱" through.
    void theCodeTakesLatinLettersDigitsDashAndUnderscore_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blank") << "   " << true;
        QTest::newRow("plain") << "KRJ-1" << true;
        QTest::newRow("spaces around") << "  krj_1 " << true;
        QTest::newRow("a space inside") << "KR J" << false;
        QTest::newRow("Persian letters") << "انبار۱" << false;
        QTest::newRow("Persian digits") << "KRJ-۱" << false;
        QTest::newRow("a dot") << "KRJ.1" << false;
    }
    void theCodeTakesLatinLettersDigitsDashAndUnderscore()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        QCOMPARE(!WarehouseFormRules::codeError(code).has_value(), accepted);
        // The comparison above leaves the function when it fails, so the optional holds a message
        // by the time it is dereferenced here.
        if (!accepted)
            QCOMPARE(*WarehouseFormRules::codeError(code), WarehouseTexts::codeInvalid());
        // The name rule does not depend on the row and simply runs again with each. Tabs count as
        // blank like spaces, and one letter is enough for a name.
        QCOMPARE(WarehouseFormRules::nameError(QStringLiteral(" \t ")), std::optional<QString>(WarehouseTexts::nameRequired()));
        QVERIFY(!WarehouseFormRules::nameError(QStringLiteral(" الف ")));
    }

    // Too large a number is lowered to 65535 rather than refused, so "99999" and "۹۹۹۹۹" give the
    // same value. An empty text means 0, which is different from a text that cannot be read.
    void thePriorityIsReadAndCapped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("priority"); // -1: unreadable
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("Persian digits") << "۱۲" << qint64(12);
        QTest::newRow("the largest") << "65535" << qint64(65535);
        QTest::newRow("above it") << "99999" << qint64(65535);
        QTest::newRow("Persian, above it") << "۹۹۹۹۹" << qint64(65535);
        QTest::newRow("unreadable") << "1.5" << qint64(-1);
    }
    void thePriorityIsReadAndCapped()
    {
        QFETCH(QString, text);
        QFETCH(qint64, priority);
        // An empty optional becomes -1, a value no row expects from a readable text, so
        // "unreadable" cannot be confused with priority 0.
        QCOMPARE(WarehouseFormRules::priority(text).value_or(-1), priority);
    }
};

// Runs the real form against the substitute server. Every test function creates its own FormPage,
// so requests and field values do not carry over from one test or row to the next.
class TestWarehouseFormScreen : public QObject {
    Q_OBJECT
private slots:
    // Each kind of save, its one request (or none), the toast, and the page closed.
    void eachSaveSendsItsRequest_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("method"); // empty: no request
        QTest::addColumn<QString>("body");
        QTest::newRow("a new one with only a name")
            << "new" << QByteArray("POST")
            << R"({"name":"انبار کرج","code":null,"province_id":null,"city_id":null,"address":null,"phone":null,)"
               R"("manager":null,"is_active":true,"is_default":false,"pickup":false,"priority":0})";
        QTest::newRow("the code only") << "code" << QByteArray("PATCH") << R"({"code":"IFH-9"})";
        // Saving without a change still counts as a success for the user: the same toast and the
        // page closed, but no request behind it.
        QTest::newRow("nothing changed") << "none" << QByteArray() << "";
        // A blank code alone would give an empty patch and no request. The manager is filled in as
        // well so that a request goes out and its body can show that the code is missing from it.
        QTest::newRow("a blank code") << "blank code" << QByteArray("PATCH") << R"({"manager":"رضا کریمی"})";
        QTest::newRow("another province") << "province" << QByteArray("PATCH") << R"({"province_id":3,"city_id":null})";
        QTest::newRow("priority 99999 in Persian digits") << "priority" << QByteArray("PATCH") << R"({"priority":65535})";
        QTest::newRow("switched off") << "off" << QByteArray("PATCH") << R"({"is_active":false})";
    }
    void eachSaveSendsItsRequest()
    {
        QFETCH(QString, steps);
        QFETCH(QByteArray, method);
        QFETCH(QString, body);
        FormPage f;
        const bool creating = steps == u"new";
        // The cast gives both sides of the conditional a common type; std::nullopt alone opens the
        // form for a new warehouse.
        QVERIFY(f.openForm(creating ? std::nullopt : std::optional<SellerWarehouse>(f.sent(2))));
        if (creating) {
            QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), WarehouseTexts::newWarehouse());
            f.edit(QStringLiteral("warehouseNameField"), QStringLiteral("انبار کرج"));
        } else if (steps == u"code") {
            f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("IFH-9"));
        } else if (steps == u"blank code") {
            f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("  "));
            f.edit(QStringLiteral("warehouseManagerField"), QStringLiteral("رضا کریمی"));
        } else if (steps == u"province") {
            QVERIFY(f.pick("warehouseProvince", QStringLiteral("فارس")));
            // The city must be empty on screen as soon as the province has changed, before the
            // save; the null in the expected body follows from it.
            QCOMPARE(f.item(QStringLiteral("warehouseCity"))->property("value").toString(), QString());
        } else if (steps == u"priority") {
            f.edit(QStringLiteral("warehousePriorityField"), QStringLiteral("۹۹۹۹۹"));
        } else if (steps == u"off") {
            QVERIFY(f.switchTile("warehouseActive"));
        }
        QVERIFY(f.click(QStringLiteral("warehouseSave")));
        // The toast is awaited first and the page's closing second, so the requests are read when
        // the save is over. Reading them right after the click could find the list still empty.
        QTRY_COMPARE(f.toast(), creating ? WarehouseTexts::created() : WarehouseTexts::saved());
        QVERIFY(f.closed());
        const QList<SandboxRequest> writes = f.writes();
        if (method.isEmpty()) {
            QVERIFY(writes.isEmpty());
            return;
        }
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.constFirst().method, method);
        // A new warehouse goes to the collection, an edit to the path ending in its id.
        QCOMPARE(writes.constFirst().target, SandboxServer::apiBasePath() + (creating ? QStringLiteral("/seller/warehouses")
                                                                                        : QStringLiteral("/seller/warehouses/2")));
        // The whole body is compared, so an unchanged field that slips into a PATCH fails the row.
        QCOMPARE(QString::fromUtf8(writes.constFirst().body), body);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The server's messages stand under their fields (the switches' one under the
    // switches) with an error toast; the page stays and may save again.
    void theServersMessagesShowUnderTheirFields_data()
    {
        // The id also picks the steps in the test body: 0 types a code already in use, 1 switches
        // the default warehouse off, 2 renames one and gets a scripted refusal.
        QTest::addColumn<qint64>("id"); // 0: a new warehouse
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("a taken code") << qint64(0) << "warehouseCodeField"
                                      << QStringLiteral("این کد برای انبار دیگری ثبت شده است.");
        QTest::newRow("the default switched off") << qint64(1) << "warehouseSwitchError"
                                                  << QStringLiteral("انبار پیش‌فرض را نمی‌توان غیرفعال کرد.");
        QTest::newRow("the name") << qint64(2) << "warehouseNameField" << QStringLiteral("این نام تکراری است.");
    }
    void theServersMessagesShowUnderTheirFields()
    {
        QFETCH(qint64, id);
        QFETCH(QString, field);
        QFETCH(QString, message);
        FormPage f;
        QVERIFY(f.openForm(id ? std::optional<SellerWarehouse>(f.sent(id)) : std::nullopt));
        if (id == 0) {
            f.edit(QStringLiteral("warehouseNameField"), QStringLiteral("انبار دوم"));
            f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("thr-1"));
        } else if (id == 1) {
            QVERIFY(f.switchTile("warehouseActive"));
        } else {
            f.edit(QStringLiteral("warehouseNameField"), QStringLiteral("انبار مرکزی تهران"));
            // The reply has to be scripted before the save is clicked. The same message is given
            // as the general one and under "name", so the toast and the field can both be compared
            // with it. The other two rows script nothing.
            f.server.script("PATCH", QStringLiteral("/seller/warehouses/2"),
                            SandboxResponse::error(422, QStringLiteral("validation_failed"), message,
                                                   {{"name", {message.toStdString()}}}));
        }
        QVERIFY(f.click(QStringLiteral("warehouseSave")));
        QTRY_COMPARE(f.toast(), message);
        // The switches share one message, a text item of its own, so it is read as text; the
        // others are read from their field's shownError.
        const QString shown = field == u"warehouseSwitchError" ? f.text(field) : f.fieldError(field.toLatin1().constData());
        QCOMPARE(shown, message);
        QCOMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));
        // After a refusal the saving state must be over and the button usable again, or the user
        // could not correct the field and retry.
        QVERIFY(!f.form()->saving());
        QVERIFY(f.item(QStringLiteral("warehouseSave"))->property("interactive").toBool());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Local rules: a blank name and a code with a space or Persian letters are refused
    // under their fields without a request; spaces around a code are let through.
    void theNameAndCodeAreCheckedFirst()
    {
        // Both fields are wrong at once, which shows that the check does not stop at the first
        // error.
        FormPage f;
        QVERIFY(f.openForm(std::nullopt));
        QVERIFY(f.visible(QStringLiteral("warehouseCodeField")));
        f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("KR J"));
        QVERIFY(f.click(QStringLiteral("warehouseSave")));
        // A request that must not happen cannot be waited for, so the test gives a wrong one some
        // time to arrive before it looks at the list.
        CustomerTestScope::settle(150);
        QCOMPARE(f.fieldError("warehouseNameField"), WarehouseTexts::nameRequired());
        QCOMPARE(f.fieldError("warehouseCodeField"), WarehouseTexts::codeInvalid());
        // From here the error is read right after typing, without another click on save: it stays
        // for another invalid code and goes away once the code is valid.
        f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("انبار"));
        QCOMPARE(f.fieldError("warehouseCodeField"), WarehouseTexts::codeInvalid());
        QVERIFY(f.writes().isEmpty());
        f.edit(QStringLiteral("warehouseNameField"), QStringLiteral("انبار کرج"));
        f.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("  KRJ-1 "));
        QCOMPARE(f.fieldError("warehouseCodeField"), QString());
        QVERIFY(f.click(QStringLiteral("warehouseSave")));
        QTRY_COMPARE(f.writes().size(), 1);
        QVERIFY(f.writes().constFirst().body.contains(R"("code":"KRJ-1")"));
    }

    // "فعال" off turns the default off and locks it, unless the warehouse is already
    // the default, whose switch shows on and cannot be changed.
    void activeOffTurnsTheDefaultOff()
    {
        FormPage f;
        QVERIFY(f.openForm(std::optional<SellerWarehouse>(f.sent(2))));
        QVERIFY(f.switchEnabled("warehouseDefault"));
        // The default is switched on first, so that the next step has something to turn off.
        QVERIFY(f.switchTile("warehouseDefault"));
        QTRY_VERIFY(f.switchOn("warehouseDefault"));
        QVERIFY(f.switchTile("warehouseActive"));
        QTRY_VERIFY(!f.switchOn("warehouseDefault"));
        QVERIFY(!f.switchEnabled("warehouseDefault"));
        // Switching active on again unlocks the default but does not restore it; the user has to
        // ask for it again.
        QVERIFY(f.switchTile("warehouseActive"));
        QTRY_VERIFY(f.switchEnabled("warehouseDefault"));
        QVERIFY(!f.switchOn("warehouseDefault"));

        // Warehouse 1 is the default already. Its active switch can still be turned off on the
        // form, and the default switch then stays on, unlike on the first page.
        FormPage d;
        QVERIFY(d.openForm(std::optional<SellerWarehouse>(d.sent(1))));
        QVERIFY(d.switchOn("warehouseDefault"));
        QVERIFY(!d.switchEnabled("warehouseDefault"));
        QCOMPARE(d.item(QStringLiteral("warehouseDefault"))->property("subtitle").toString(), WarehouseTexts::defaultFixedHelp());
        QVERIFY(d.switchTile("warehouseActive"));
        QTRY_VERIFY(!d.switchOn("warehouseActive"));
        QVERIFY(d.switchOn("warehouseDefault"));
    }

    // The city asks for a province first; another province clears the city, the same
    // one keeps it; the chosen ones are sent.
    void theCityFollowsTheProvince()
    {
        FormPage f;
        QVERIFY(f.openForm(std::nullopt));
        QVERIFY(f.provincesReady());
        // With no province chosen the click gives a toast and opens no sheet, so this is a plain
        // click: pick would wait for a sheet and fail.
        QVERIFY(f.click(QStringLiteral("warehouseCity")));
        QTRY_COMPARE(f.toast(), WarehouseTexts::provinceFirst());
        QVERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.pick("warehouseProvince", QStringLiteral("فارس")));
        QVERIFY(f.pick("warehouseCity", QStringLiteral("جهرم")));
        // Choosing the province that is already set must count as no change; clearing on every
        // choice would lose the city here.
        QVERIFY(f.pick("warehouseProvince", QStringLiteral("فارس")));
        QCOMPARE(f.item(QStringLiteral("warehouseCity"))->property("value").toString(), QStringLiteral("جهرم"));
        QVERIFY(f.pick("warehouseProvince", QStringLiteral("گیلان")));
        QCOMPARE(f.item(QStringLiteral("warehouseCity"))->property("value").toString(), QString());
        QVERIFY(f.pick("warehouseCity", QStringLiteral("رشت")));
        f.edit(QStringLiteral("warehouseNameField"), QStringLiteral("انبار رشت"));
        QVERIFY(f.click(QStringLiteral("warehouseSave")));
        QTRY_COMPARE(f.writes().size(), 1);
        // The two ids are checked side by side in one string, which also shows that the city
        // belongs to the last province chosen and not to the earlier one.
        QVERIFY(f.writes().constFirst().body.contains(R"("province_id":6,"city_id":601)"));
        QVERIFY(f.closed());
    }

    // By keyboard alone: Tab goes name, code, province, city, address, phone, manager,
    // priority, the switches and the save button; Enter on a picker opens its sheet
    // and Esc closes only the sheet; Enter on the priority saves; Esc leaves the page.
    void theKeyboardReachesAndRunsEverything()
    {
        FormPage f;
        QVERIFY(f.openForm(std::optional<SellerWarehouse>(f.sent(2))));
        QVERIFY(f.provincesReady());
        // Focus is put on the screen itself so that the walk begins at its top, whatever had focus
        // after opening.
        f.item(QStringLiteral("warehouseFormScreen"))->forceActiveFocus(Qt::TabFocusReason);
        // 13 stops: the back button, eight fields, three switches and the save button.
        const ScreenDriver::TabWalk walk = f.tabWalk(13);
        // Name, code, province, city, address (several lines), phone, manager, priority,
        // the three switches and the save button, after the bar's back button.
        QCOMPARE(walk.trail(), QStringLiteral("sellerPageBack,fieldEditor,fieldEditor,pickerFieldTap,pickerFieldTap,fieldArea,"
                                              "fieldEditor,fieldEditor,fieldEditor,opsSwitch,opsSwitch,opsSwitch,warehouseSave"));

        // Both pickers have the same object name; "first" holds the earliest one met, which is the
        // province.
        walk.first.value(QStringLiteral("pickerFieldTap"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("optionTap"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        // Esc must be used up by the sheet. If it also reached the page, the form would close and
        // the entries would be lost.
        QCOMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));

        QQuickItem *priority = f.item(QStringLiteral("warehousePriorityField"));
        f.edit(QStringLiteral("warehousePriorityField"), QStringLiteral("7"));
        // The named item is the field around the text; the keys go to its inner editor, so that is
        // what needs the focus.
        priority->property("editor").value<QQuickItem *>()->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.writes().size(), 1);
        QCOMPARE(QString::fromUtf8(f.writes().constFirst().body), QStringLiteral(R"({"priority":7})"));
        QVERIFY(f.closed());

        // Uses a new page because the first has closed after its save. The focus sits inside a
        // text field, so Esc has to get past the editor to the page.
        FormPage g;
        QVERIFY(g.openForm(std::nullopt));
        g.item(QStringLiteral("warehouseNameField"))->property("editor").value<QQuickItem *>()->forceActiveFocus();
        QTest::keyClick(g.window(), Qt::Key_Escape);
        QVERIFY(g.closed());
        QVERIFY(g.writes().isEmpty());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        FormPage f;
        QVERIFY(f.openForm(std::nullopt));
        QVERIFY(f.provincesReady());
        f.pictures(QStringLiteral("warehouse-form-new"));
        // Prepares a refused save: the default warehouse is switched off and given the code that
        // formSample shows for warehouse 2. The picture waits for the message under the switches,
        // since one taken earlier would show the form without it.
        FormPage e;
        QVERIFY(e.openForm(std::optional<SellerWarehouse>(e.sent(1))));
        QVERIFY(e.provincesReady());
        QVERIFY(e.switchTile("warehouseActive"));
        e.edit(QStringLiteral("warehouseCodeField"), QStringLiteral("IFH-2"));
        QVERIFY(e.click(QStringLiteral("warehouseSave")));
        QTRY_VERIFY(e.visible(QStringLiteral("warehouseSwitchError")));
        e.pictures(QStringLiteral("warehouse-form-errors"));
    }
};

// Both classes use Q_OBJECT in a source file, so the generated moc file has to be included below,
// after their definitions.
KELVARO_TEST(TestWarehouseInput)
KELVARO_TEST(TestWarehouseFormScreen)
#include "test_warehouse_form.moc"
