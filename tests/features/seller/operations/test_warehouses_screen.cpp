// The shop's warehouses on screen, offscreen, over the substitute server's sample shop:
// what each card shows, the menu by the server's actions, the switch that asks for
// the state wanted (also over a list older than the server's state), make-default,
// deletion with its blocker, its question and the deactivation offered in its place,
// two cards busy each on its own, the form opened and a save reloading the list, the
// loading, failed and empty list, the keyboard alone, and pictures in both themes at
// two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "features/seller/operations/screens/warehouse_texts.h"
#include "features/seller/operations/screens/warehouses_screen.h"
#include "screenshots.h"
#include "warehouse_fixture.h"

namespace {
struct WarehousesPage : WarehousesFixture {
    QQuickItem *card(qint64 id) const
    {
        for (QQuickItem *c : shown(QStringLiteral("warehouseCard")))
            if (c->property("warehouse").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    QQuickItem *part(qint64 id, const char *name) const
    {
        QQuickItem *c = card(id);
        return c ? c->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p && p->isVisible();
    }
    QString partText(qint64 id, const char *name, const char *property = "text") const
    {
        QQuickItem *p = part(id, name);
        return p ? p->property(property).toString() : QString();
    }
    QList<qint64> listed() const
    {
        QList<qint64> ids;
        for (QQuickItem *c : shown(QStringLiteral("warehouseCard")))
            ids << c->property("warehouse").toMap().value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    bool openMenu(qint64 id) { return click(part(id, "warehouseMenu")) && sheetUp("optionTap"); }
    QString body(const SandboxRequest &r) const { return QString::fromUtf8(r.body); }
};
} // namespace

class TestWarehousesScreen : public QObject {
    Q_OBJECT
private slots:
    // The count under the title; each card with its code and place, its chips, stock
    // and the blocker line only on a warehouse that is not the default.
    void eachCardShowsItsWarehouse()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), WarehouseTexts::title());
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("۵ انبار"));
        QCOMPARE(f.listed(), (QList<qint64>{1, 2, 4, 5, 6}));

        QVERIFY(f.partText(1, "warehouseDetails").contains(QStringLiteral("THR-۱")));
        QVERIFY(f.partText(1, "warehouseDetails").endsWith(QStringLiteral(" · تهران، تهران")));
        QVERIFY(f.partShown(1, "warehouseDefaultChip"));
        QVERIFY(f.partShown(1, "warehousePickupChip"));
        QCOMPARE(f.partText(1, "warehousePriorityChip", "label"), QStringLiteral("اولویت ۱"));
        QVERIFY(f.partText(1, "warehouseStock").startsWith(QStringLiteral("موجودی: ")));
        // The default one: no switch (the server does not let it be toggled), and its
        // blocker draws no line.
        QVERIFY(!f.partShown(1, "warehouseSwitch"));
        QVERIFY(!f.partShown(1, "warehouseBlocker"));

        QVERIFY(f.partShown(5, "warehouseBlocker"));
        QCOMPARE(f.partText(5, "warehouseBlocker"), WarehouseTexts::blockerLine());
        QCOMPARE(f.partText(5, "warehouseDetails"), QString());
        QVERIFY(!f.partShown(2, "warehouseBlocker"));

        // Inactive, and sent without "edit" and "toggle": both allowed, switch off.
        QVERIFY(f.partShown(4, "warehouseSwitch"));
        QVERIFY(!f.part(4, "warehouseSwitch")->property("checked").toBool());
        QCOMPARE(f.partText(4, "warehouseStateChip", "label"), WarehouseTexts::inactiveChip());
        QCOMPARE(f.partText(4, "warehouseStock"), QStringLiteral("موجودی: ۰ کالا · ۰ عدد"));
        QVERIFY(f.card(4)->property("faded").toBool());
        QVERIFY(f.card(4)->property("interactive").toBool());
        QCOMPARE(f.partText(2, "warehouseStateChip", "label"), WarehouseTexts::activeChip());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void theMenuFollowsTheServersActions_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("default") << qint64(1) << QStringList{"ویرایش", "حذف"};
        QTest::newRow("may be made the default") << qint64(2) << QStringList{"ویرایش", "انبار پیش‌فرض شود", "حذف"};
        QTest::newRow("sent without the flags") << qint64(4) << QStringList{"ویرایش", "حذف"};
    }
    void theMenuFollowsTheServersActions()
    {
        QFETCH(qint64, id);
        QFETCH(QStringList, entries);
        WarehousesPage f;
        QVERIFY(f.openList());
        QVERIFY(f.openMenu(id));
        QCOMPARE(f.options(), entries);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.server.requests().isEmpty());
    }

    // The switch asks for the state wanted, with a spinner in its place until the
    // answer; the list is then loaded again. A list older than the server's state
    // still sends what the user asked for, so the warehouse ends the way the switch
    // was turned.
    void theSwitchSendsTheStateWanted_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("stale"); // the server switched it off after the list came
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("off") << qint64(2) << false << R"({"is_active":false})" << WarehouseTexts::deactivated();
        QTest::newRow("on") << qint64(4) << false << R"({"is_active":true})" << WarehouseTexts::activated();
        QTest::newRow("off over a stale list") << qint64(6) << true << R"({"is_active":false})"
                                               << WarehouseTexts::deactivated();
    }
    void theSwitchSendsTheStateWanted()
    {
        QFETCH(qint64, id);
        QFETCH(bool, stale);
        QFETCH(QString, body);
        QFETCH(QString, toast);
        WarehousesPage f;
        QVERIFY(f.openList());
        const bool wasOn = f.part(id, "warehouseSwitch")->property("checked").toBool();
        if (stale)
            f.stored(id)["is_active"] = false;
        f.server.script("PATCH", QStringLiteral("/seller/warehouses/") + QString::number(id),
                        SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(id, "warehouseSwitch")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.partShown(id, "warehouseBusy"));
        QVERIFY(!f.partShown(id, "warehouseSwitch"));
        QVERIFY(!f.part(id, "warehouseMenu")->isEnabled());
        QCOMPARE(f.body(f.toWarehouse("PATCH", id).constFirst()), body);
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.toast(), toast);
        QTRY_COMPARE(f.listLoads(), 1);
        // The card follows the list the server sends again.
        QTRY_VERIFY(f.partShown(id, "warehouseSwitch"));
        QTRY_COMPARE(f.part(id, "warehouseSwitch")->property("checked").toBool(), !wasOn);
        QCOMPARE(f.stored(id)["is_active"].get<bool>(), !wasOn);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A refused switch says why and leaves the card as it was.
    void aRefusedSwitchSaysWhy()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        f.server.script("PATCH", QStringLiteral("/seller/warehouses/2"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("تغییر ممکن نیست."),
                                               {{"is_active", {"این انبار در حال انبارگردانی است."}}}));
        QVERIFY(f.click(f.part(2, "warehouseSwitch")));
        QTRY_COMPARE(f.toast(), QStringLiteral("تغییر ممکن نیست."));
        QTRY_VERIFY(f.partShown(2, "warehouseSwitch"));
        QVERIFY(f.part(2, "warehouseSwitch")->property("checked").toBool());
        QCOMPARE(f.listLoads(), 0);
    }

    // Make default: {"is_default": true}; the default moves on the reloaded list.
    void makeDefaultMovesTheDefault()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        QVERIFY(f.openMenu(2));
        QVERIFY(f.choose(WarehouseTexts::makeDefault()));
        QTRY_COMPARE(f.toast(), WarehouseTexts::defaultChanged());
        QCOMPARE(f.body(f.toWarehouse("PATCH", 2).constFirst()), QStringLiteral(R"({"is_default":true})"));
        QTRY_VERIFY(f.partShown(2, "warehouseDefaultChip"));
        QVERIFY(!f.partShown(1, "warehouseDefaultChip"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Deleting: a warehouse with a blocker sends nothing and offers deactivation (to an
    // inactive one it only says so); otherwise the question, then the DELETE; a 409
    // with "can_deactivate" offers deactivation with the server's message; any other
    // refusal is an error toast only.
    void deletion_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("setup");   // "inactive", "server error" or empty
        QTest::addColumn<bool>("asked");      // the question before the request
        QTest::addColumn<QString>("offer");   // the offer's confirm label; empty: no offer
        QTest::addColumn<QString>("message"); // the offer's text, or the error toast
        QTest::addColumn<QString>("outcome"); // the last toast after confirming the offer
        const QString question = QStringLiteral("\n\n") + WarehouseTexts::offerQuestion();
        const QString blocker = QStringLiteral("این انبار در سفارش‌های باز استفاده شده است.");
        QTest::newRow("blocker, active") << qint64(5) << QString() << false << WarehouseTexts::deactivate()
                                         << blocker + question << WarehouseTexts::deactivated();
        QTest::newRow("blocker, inactive") << qint64(5) << "inactive" << false << WarehouseTexts::understood() << blocker
                                           << QString();
        QTest::newRow("default with a blocker")
            << qint64(1) << QString() << false << WarehouseTexts::deactivate()
            << QStringLiteral("انبار پیش‌فرض را نمی‌توان حذف کرد.") + question
            << QStringLiteral("انبار پیش‌فرض را نمی‌توان غیرفعال کرد.");
        QTest::newRow("409 offering deactivation")
            << qint64(2) << QString() << true << WarehouseTexts::deactivate()
            << QStringLiteral("این انبار هنوز موجودی دارد و حذف نمی‌شود؛ می‌توانید آن را غیرفعال کنید.") + question
            << WarehouseTexts::deactivated();
        QTest::newRow("409 without the offer") << qint64(6) << QString() << true << QString()
                                               << QStringLiteral("انتقال موجودی به این انبار در جریان است و حذف آن ممکن نیست.")
                                               << QString();
        QTest::newRow("another refusal") << qint64(4) << "server error" << true << QString()
                                         << QStringLiteral("خطای سرور") << QString();
        QTest::newRow("deleted") << qint64(4) << QString() << true << QString() << WarehouseTexts::deleted() << QString();
    }
    void deletion()
    {
        QFETCH(qint64, id);
        QFETCH(QString, setup);
        QFETCH(bool, asked);
        QFETCH(QString, offer);
        QFETCH(QString, message);
        QFETCH(QString, outcome);
        WarehousesPage f;
        if (setup == u"inactive")
            f.stored(id)["is_active"] = false;
        if (setup == u"server error")
            f.server.script("DELETE", QStringLiteral("/seller/warehouses/") + QString::number(id),
                            SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        QVERIFY(f.openList());
        const QString name = f.partText(id, "warehouseName");
        QVERIFY(f.openMenu(id));
        QVERIFY(f.choose(WarehouseTexts::remove()));
        QVERIFY(f.sheetUp("confirmTitle"));
        if (asked) {
            QCOMPARE(f.text(QStringLiteral("confirmTitle")), WarehouseTexts::deleteTitle(name));
            QCOMPARE(f.text(QStringLiteral("confirmMessage")), WarehouseTexts::deleteMessage());
            QVERIFY(f.click(QStringLiteral("confirmButton")));
            QTRY_COMPARE(f.toWarehouse("DELETE", id).size(), 1);
        }
        if (offer.isEmpty()) {
            QTRY_COMPARE(f.toast(), message);
            CustomerTestScope::settle(200);
            QVERIFY(!f.visible(QStringLiteral("confirmTitle")));
            QVERIFY(f.toWarehouse("PATCH", id).isEmpty());
            const bool gone = message == WarehouseTexts::deleted();
            QTRY_COMPARE(f.listed().contains(id), !gone);
            QTRY_VERIFY(!f.partShown(id, "warehouseBusy"));
            return;
        }
        QTRY_COMPARE(f.text(QStringLiteral("confirmTitle")), WarehouseTexts::cannotDeleteTitle());
        // (A busy card's spinner keeps the window moving: the sheet is given its time.)
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")));
        CustomerTestScope::settle(400);
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), message);
        QCOMPARE(f.item(QStringLiteral("confirmButton"))->property("label").toString(), offer);
        // Without a request: no DELETE; after a refused one the card stays busy meanwhile.
        QCOMPARE(f.toWarehouse("DELETE", id).size(), asked ? 1 : 0);
        QCOMPARE(f.partShown(id, "warehouseBusy"), asked);
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        if (outcome.isEmpty()) {
            CustomerTestScope::settle(200);
            QVERIFY(f.toWarehouse("PATCH", id).isEmpty());
            return;
        }
        QTRY_COMPARE(f.toWarehouse("PATCH", id).size(), 1);
        QCOMPARE(f.body(f.toWarehouse("PATCH", id).constFirst()), QStringLiteral(R"({"is_active":false})"));
        QTRY_COMPARE(f.toast(), outcome);
        QTRY_VERIFY(!f.partShown(id, "warehouseBusy"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Two warehouses switched at once are busy each on its own; a third stays usable.
    void twoCardsAreBusyEachOnTheirOwn()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        f.server.script("PATCH", QStringLiteral("/seller/warehouses/2"), SandboxResponse::fromRoutes().held());
        f.server.script("PATCH", QStringLiteral("/seller/warehouses/6"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(2, "warehouseSwitch")));
        QVERIFY(f.click(f.part(6, "warehouseSwitch")));
        QVERIFY(f.server.waitForHeld(2));
        QTRY_VERIFY(f.partShown(2, "warehouseBusy") && f.partShown(6, "warehouseBusy"));
        QVERIFY(f.partShown(4, "warehouseSwitch"));
        QVERIFY(f.part(4, "warehouseMenu")->isEnabled());
        QVERIFY(f.server.releaseOne(QStringLiteral("/seller/warehouses/6")));
        QTRY_VERIFY(!f.partShown(6, "warehouseBusy"));
        QVERIFY(f.partShown(2, "warehouseBusy"));
        QVERIFY(f.server.releaseOne(QStringLiteral("/seller/warehouses/2")));
        QTRY_VERIFY(!f.partShown(2, "warehouseBusy"));
        QTRY_VERIFY(!f.part(2, "warehouseSwitch")->property("checked").toBool());
        QVERIFY(!f.part(6, "warehouseSwitch")->property("checked").toBool());
    }

    // A card opens the form with its warehouse, the floating button an empty one; the
    // form closed with true reloads the list, closed without saving it does not.
    void theFormOpensAndASaveReloads()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        QVERIFY(f.click(f.part(2, "warehouseName")));
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));
        QVERIFY(f.waitShown(QStringLiteral("warehouseSave")));
        QTRY_COMPARE(f.text(QStringLiteral("sellerPageTitle")), WarehouseTexts::editTitle());
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("انبار اصفهان"));
        QVERIFY(f.router()->pop(true));
        QTRY_COMPARE(f.listLoads(), 1);

        QVERIFY(f.click(QStringLiteral("warehouseNew")));
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));
        QTRY_COMPARE(f.text(QStringLiteral("sellerPageTitle")), WarehouseTexts::newWarehouse());
        QVERIFY(f.router()->pop());
        CustomerTestScope::settle(200);
        QCOMPARE(f.listLoads(), 1);
    }

    // While the list loads, skeleton rows; a failed load, the error with its retry; an
    // empty list, the invitation whose action opens the form.
    void loadingFailedAndEmpty()
    {
        WarehousesPage f;
        f.server.script("GET", QStringLiteral("/seller/warehouses"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.shell(QSize(1280, 900)));
        f.router()->push(QStringLiteral("/s/warehouses"));
        QVERIFY(f.waitShown(QStringLiteral("warehousesSkeleton")));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.server.releaseOne(QStringLiteral("/seller/warehouses")));
        QVERIFY(f.waitShown(QStringLiteral("warehouseCard")));

        f.server.script("GET", QStringLiteral("/seller/warehouses"),
                        SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("warehousesState")), "retry");
        QVERIFY(f.waitShown(QStringLiteral("warehousesError")));
        f.server.script("GET", QStringLiteral("/seller/warehouses"), SandboxResponse::envelope(SandboxJson::array()));
        QVERIFY(f.click(QStringLiteral("errorViewRetry")));
        QVERIFY(f.waitShown(QStringLiteral("warehousesEmpty")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), WarehouseTexts::emptyTitle());
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("۰ انبار"));
        QVERIFY(f.click(QStringLiteral("emptyStateAction")));
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));
    }

    // By keyboard alone: Tab reaches each card, its switch and menu, and the new
    // button; Enter on a menu opens it and Esc closes it; Enter on a switch sends the
    // change; Enter on a card opens the form and Esc leaves it.
    void theKeyboardReachesAndRunsEverything()
    {
        WarehousesPage f;
        QVERIFY(f.openList());
        f.item(QStringLiteral("warehousesScreen"))->forceActiveFocus(Qt::TabFocusReason);
        const ScreenDriver::TabWalk walk = f.tabWalk(20);
        const QString trail = walk.trail();
        for (const char *name : {"softCardSurface", "warehouseSwitch", "warehouseMenu", "warehouseNew"})
            QVERIFY2(walk.stops.contains(QString::fromLatin1(name)), qPrintable(trail));
        QVERIFY2(walk.stops.indexOf(QStringLiteral("softCardSurface")) < walk.stops.indexOf(QStringLiteral("warehouseMenu")),
                 qPrintable(trail));

        walk.first.value(QStringLiteral("warehouseMenu"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("optionTap"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QCOMPARE(f.router()->location(), QStringLiteral("/s/warehouses"));

        walk.first.value(QStringLiteral("softCardSurface"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/warehouses/form"));
        QVERIFY(f.waitShown(QStringLiteral("warehouseSave")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/warehouses"));

        // Last: the list the server sends again makes its cards anew.
        walk.first.value(QStringLiteral("warehouseSwitch"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.to("PATCH", QStringLiteral("/seller/warehouses/2")).size(), 1);
        QTRY_COMPARE(f.toast(), WarehouseTexts::deactivated());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        WarehousesPage f;
        QVERIFY(f.openList(QSize(1280, 900)));
        f.pictures(QStringLiteral("warehouses"));
        QVERIFY(f.openMenu(2));
        f.pictures(QStringLiteral("warehouses-menu"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        QVERIFY(f.openMenu(5));
        QVERIFY(f.choose(WarehouseTexts::remove()));
        QVERIFY(f.sheetUp("confirmButton"));
        f.pictures(QStringLiteral("warehouses-offer"));
    }
};

KELVARO_TEST(TestWarehousesScreen)
#include "test_warehouses_screen.moc"
