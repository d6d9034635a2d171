// The shop's shipping screens on screen, offscreen, over the substitute server: the
// methods list (notes, cards, the switch, deletion with the server's blockers and the
// deactivation offer), the method form per calculation type (the body sent, local
// refusals, the server's messages under their fields, the days, the tiers), the
// provinces sheet, the settings, the keyboard, and pictures in both themes at two
// widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/operations/screens/shipping_views.h"
#include "features/seller/operations/shipping_texts.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "screenshots.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// A list a QML property holds, however QML hands it over.
QVariantList shipListOf(const QVariant &value)
{
    // A JavaScript array held in a QML var property can arrive wrapped in a QJSValue, so that case
    // is unwrapped with toVariant() before the conversion. A value that is no list comes back as
    // an empty list, so a size of 0 does not tell an empty choice from a null one.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toList();
    return value.toList();
}

// The fixture the tests share in form, not in state: a signed-in seller, helpers that open a page
// and wait until it rests, lookups that go from a method's id to its card and the card's parts,
// and readers of the requests the server received. The lookups search again on each call, because
// a reload may replace the cards; a pointer kept across a reload can go stale.
struct ShippingPage : SampleScreen {
    explicit ShippingPage(const char *account = "09120000002")
    {
        // The services are supplied to the scope before signing in and before any screen is shown,
        // so that whatever asks for them later finds these and not others.
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
        // Signing in may itself send requests. Dropping them here lets the tests count requests
        // from zero.
        server.clearRequests();
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() const { return appRouterProvider(customer->scope()); }
    // The seller's workspace with the page pushed over it.
    bool openAt(const QString &location, QSize size = QSize(1280, 900))
    {
        // The order matters: the window with its RouterView first, then the workspace, then the
        // push once the seller's shell is on show, so that the page lands over the shell. The
        // method returns right after the push without waiting for the page, so a caller must wait
        // for an object of that page, as openList() does.
        if (!show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->push(location);
        return true;
    }
    bool openList(QSize size = QSize(1280, 900))
    {
        return openAt(QStringLiteral("/s/shipping"), size) && waitShown(QStringLiteral("shippingMethodsList"))
            && CustomerTestScope::waitForRest(window());
    }
    // The form over the list: for the method with the id, or a new one (0).
    bool openForm(qint64 id, QSize size = QSize(1280, 900))
    {
        // The form is opened through the state object that belongs to the list page, so the list
        // has to be open and at rest first.
        if (!openList(size))
            return false;
        // The result of invokeMethod is not looked at here. If the call opens no form, the wait
        // for the save bar below runs out and the helper returns false.
        if (id == 0)
            QMetaObject::invokeMethod(customer->find(QStringLiteral("shippingMethodsState")), "create");
        else
            QMetaObject::invokeMethod(customer->find(QStringLiteral("shippingMethodsState")), "edit", Q_ARG(qint64, id));
        return waitShown(QStringLiteral("shippingSaveBar")) && CustomerTestScope::waitForRest(window());
    }
    // The cards made and visible, in the window's sight or not.
    QList<QQuickItem *> cards() const
    {
        // isVisible() follows the visible flags of the item and its parents, not the viewport, so
        // a card scrolled out of view still counts.
        QList<QQuickItem *> out;
        for (QObject *o : customer->findAll(QStringLiteral("shippingMethodCard")))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                out << item;
        return out;
    }
    int cardCount() const { return int(cards().size()); }
    // The first visible object so named, in sight or not.
    QQuickItem *any(const QString &name, int index = 0) const
    {
        QList<QQuickItem *> out;
        for (QObject *o : customer->findAll(name))
            if (auto *item = qobject_cast<QQuickItem *>(o); item && item->isVisible())
                out << item;
        // The search order need not be the order on screen, so items are sorted by their top edge
        // in the scene. The sort is stable: items at the same height keep the order in which they
        // were found.
        std::stable_sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        // value() gives a null pointer for an index past the end, which lets a test prove that a
        // row is absent. With three tier rows, index 2 is the last row and index 3 is null.
        return out.value(index);
    }
    QQuickItem *card(qint64 id) const
    {
        // The id comes from the card's modelData, so the lookup does not depend on the card's
        // position. It gives null while no visible card carries the id, which can happen during a
        // reload.
        for (QQuickItem *c : cards())
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    // A part of the card's body on show (a body the card has just replaced may linger
    // among its children until it is deleted).
    QQuickItem *part(qint64 id, const char *name) const
    {
        QQuickItem *c = card(id);
        if (!c)
            return nullptr;
        // The first match that is in a window is kept as a fallback, even if hidden; every later
        // visible match replaces it. So the last visible one wins: of an old visible body, a
        // hidden one and a new visible body, the new one is returned. Because a hidden part can be
        // the result, callers that care about visibility must test isVisible() themselves.
        QQuickItem *found = nullptr;
        for (QQuickItem *item : c->findChildren<QQuickItem *>(QString::fromLatin1(name)))
            if (item->window() && (!found || item->isVisible()))
                found = item;
        return found;
    }
    QString partText(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        // Plain text items carry their words in "text", the other parts read here in "label". A
        // missing part reads as an empty string, so a comparison fails or keeps retrying instead
        // of dereferencing null.
        return p ? p->property(p->inherits("QQuickText") ? "text" : "label").toString() : QString();
    }
    bool sheetUp(const char *part) const
    {
        // Waiting for the part alone is not enough: a click sent while the sheet is still moving
        // could miss its target, so the window must come to rest too.
        return waitShown(QString::fromLatin1(part)) && CustomerTestScope::waitForRest(window());
    }
    QStringList menuEntries() const
    {
        QStringList out;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            out << tap->property("accessibleName").toString();
        return out;
    }
    bool chooseInMenu(qint64 id, const QString &label)
    {
        // Opens the card's menu and clicks the entry whose accessible name equals the label
        // exactly. False means that the menu did not come up, no entry matched, or the click
        // failed.
        if (!click(part(id, "shippingMethodMenu")) || !sheetUp("optionTap"))
            return false;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == label)
                return click(tap);
        return false;
    }
    QList<SandboxRequest> sent(const QByteArray &method, const QString &path) const
    {
        // Different actions share a path: the list is read with GET and a method is created with
        // POST on the same one. The verb has to be filtered as well, or counts would mix them.
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }
    QString lastBody(const QByteArray &method, const QString &path) const
    {
        // The raw text lets a test compare the body exactly, including the order of the keys and
        // the absence of extra ones. It is empty while nothing was sent, so it can also be polled
        // until the request arrives.
        const QList<SandboxRequest> list = sent(method, path);
        return list.isEmpty() ? QString() : QString::fromUtf8(list.last().body);
    }
    SandboxJson lastJson(const QByteArray &method, const QString &path) const
    {
        // The parsed form suits tests that look at a few values only. Wait for the request first:
        // with none sent this is a default-constructed value without the expected keys.
        const QList<SandboxRequest> list = sent(method, path);
        return list.isEmpty() ? SandboxJson() : list.last().json();
    }
    QObject *formScreen() const { return customer->find(QStringLiteral("shippingMethodFormScreen")); }
    void typeInto(const QString &field, const QString &text) { edit(field, text); }
};
} // namespace

// Each test builds its own ShippingPage and the class has no fields, so scripted responses and
// edits to the server's state are made on the fixture of the test that needs them.
class TestShippingScreens : public QObject {
    Q_OBJECT
private slots:
    // Every card in the server's order with its cost line and chips; no note while a
    // method is active.
    void theListShowsEveryMethod()
    {
        ShippingPage f;
        QVERIFY(f.openList());
        // The list being on show does not mean that its cards are there yet, so the count is
        // polled. The checks below read single cards by id and need all six.
        QTRY_VERIFY(f.cardCount() == 6);
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ShippingTexts::methodsTitle());
        QVERIFY(!f.visible(QStringLiteral("shippingMethodsNote")));
        QCOMPARE(f.partText(41, "shippingMethodCost"), QStringLiteral("۳ پله · از ۴۵٬۰۰۰ تومان"));
        QCOMPARE(f.partText(41, "shippingMethodCoverage"), ShippingTexts::allProvinces());
        QCOMPARE(f.partText(42, "shippingMethodCoverage"), QStringLiteral("تهران"));
        // The amount is given in rials, ten to the toman, so 50000000 is a threshold of 5,000,000
        // toman.
        QCOMPARE(f.partText(42, "shippingMethodFreeOver"), ShippingTexts::freeFrom() + Rial(50000000).formatCompact());
        QVERIFY(f.part(42, "shippingMethodCod")->isVisible());
        QCOMPARE(f.partText(43, "shippingMethodCost"), QStringLiteral("۲ پله · از ۷۵٬۰۰۰ تومان"));
        QCOMPARE(f.part(45, "shippingMethodIcon")->property("name").toString(), QStringLiteral("storefront"));
        QVERIFY(!f.part(44, "shippingMethodSwitch")->property("checked").toBool());
        QVERIFY(f.part(44, "shippingMethodInactive")->isVisible());
        // Up to three provinces are named here and the rest are counted: method 44 has five, so
        // three names are followed by "2 other provinces". The names follow the stored order of
        // the ids, which is 3, 7, 2, 5, 6 as the save in localRefusalsSendNothing() shows.
        QCOMPARE(f.partText(44, "shippingMethodCoverage"), QStringLiteral("فارس، مازندران، اصفهان و ۲ استان دیگر"));
        // A broken binding often leaves the screen looking right, so the QML warnings are checked
        // apart from what is shown.
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The notes by who ships and what is active, and the empty state.
    void theNotesFollowWhoShips_data()
    {
        // The account decides what the server holds for the seller; the other two columns say
        // which note is expected and whether the empty state must show.
        QTest::addColumn<QByteArray>("account");
        QTest::addColumn<bool>("platform");
        QTest::addColumn<bool>("empty");
        QTest::newRow("the platform ships, no method") << QByteArray("09120000004") << true << true;
    }
    void theNotesFollowWhoShips()
    {
        QFETCH(QByteArray, account);
        QFETCH(bool, platform);
        QFETCH(bool, empty);
        ShippingPage f(account.constData());
        // This passes for a seller without methods too, so the list object is on show even when it
        // has no cards.
        QVERIFY(f.openList());
        QVERIFY(f.waitShown(QStringLiteral("shippingMethodsNote")));
        QQuickItem *note = f.item(QStringLiteral("shippingMethodsNote"));
        // The icon tells the two notes apart: a warning when the platform ships, plain information
        // otherwise. The text is compared only in the second case.
        QCOMPARE(note->property("icon").toString(), platform ? QStringLiteral("warning") : QStringLiteral("info_outline"));
        if (!platform)
            QCOMPARE(note->property("text").toString(), ShippingTexts::noActiveNote());
        QCOMPARE(f.visible(QStringLiteral("shippingMethodsEmpty")), empty);
        if (empty) {
            QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), ShippingTexts::emptyTitle());
            QVERIFY(f.click(QStringLiteral("emptyStateAction")));
            QTRY_COMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodFormScreen"));
        }
    }

    // The switch sends the flag alone and the card follows the reloaded list; a method
    // that may not be edited keeps its switch but has no edit entry and no card tap.
    void theSwitchSendsTheFlagAlone()
    {
        ShippingPage f;
        QVERIFY(f.openList());
        QTRY_VERIFY(f.cardCount() == 6);
        // The route answers as usual, but its response is held until releaseOne(). That keeps the
        // request under way long enough to see the busy mark. The script has to be in place before
        // the click, or the response could arrive first.
        f.server.script("PATCH", QStringLiteral("/seller/shipping-methods/45"), SandboxResponse::fromRoutes().held());
        QVERIFY(f.click(f.part(45, "shippingMethodSwitch")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.part(45, "shippingMethodBusy")->isVisible());
        QCOMPARE(f.lastBody("PATCH", QStringLiteral("/seller/shipping-methods/45")), QStringLiteral(R"({"is_active":false})"));
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.toast(), ShippingTexts::deactivated());
        // The reload may replace the card, and part() is null in between. The null test sits
        // inside the polled expression so that a retry during that gap does not dereference null.
        QTRY_VERIFY(f.part(45, "shippingMethodSwitch") && !f.part(45, "shippingMethodSwitch")->property("checked").toBool());

        // Method 45 may not be edited, so the tap must lead nowhere. There is no event to wait for
        // when nothing happens, so the test gives a navigation 200 ms to show itself and then
        // checks that the list is still on top.
        QVERIFY(f.click(f.card(45)));
        CustomerTestScope::settle(200);
        QCOMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodsScreen"));
        QVERIFY(f.click(f.part(45, "shippingMethodMenu")));
        QVERIFY(f.sheetUp("optionTap"));
        QCOMPARE(f.menuEntries(), QStringList{ShippingTexts::remove()});
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A method the server will not delete never reaches the question: the offer comes
    // with the blocker (or the built-in text) and nothing is sent; after a 409 the offer
    // carries the server's message and switches the method off when taken.
    void deletionRespectsTheServersRefusals_data()
    {
        // "asked" separates the two paths: false when the list already tells that the method
        // cannot be deleted, so the offer comes at once; true when the question comes first and
        // the refusal arrives as the response to the DELETE. "message" is the text expected above
        // the deactivation question in either case.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a blocker") << qint64(41) << QStringLiteral("این روش در ۳ مرسولهٔ ارسال‌نشده انتخاب شده است.") << false;
        QTest::newRow("delete refused") << qint64(43) << ShippingTexts::notDeletable() << false;
        QTest::newRow("409") << qint64(42) << QStringLiteral("این روش ارسال در سفارش‌های در جریان به کار رفته و حذف نمی‌شود.")
                             << true;
    }
    void deletionRespectsTheServersRefusals()
    {
        QFETCH(qint64, id);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        ShippingPage f;
        QVERIFY(f.openList());
        QTRY_VERIFY(f.cardCount() == 6);
        const QString path = QStringLiteral("/seller/shipping-methods/") + QString::number(id);
        QVERIFY(f.chooseInMenu(id, ShippingTexts::remove()));
        QVERIFY(f.sheetUp("confirmButton"));
        if (asked) {
            // The title names the method, read from the card's own data, so the question is known
            // to be about the card whose menu was used.
            QCOMPARE(f.text(QStringLiteral("confirmTitle")), ShippingTexts::deleteTitle(f.card(id)->property("modelData").toMap().value("name").toString()));
            QVERIFY(f.click(QStringLiteral("confirmButton")));
            QTRY_COMPARE(f.sent("DELETE", path).size(), 1);
            // The question and the offer use the same object names. The title must therefore be
            // polled until it changes; reading the message or clicking the button before that
            // would act on the question.
            QTRY_COMPARE(f.text(QStringLiteral("confirmTitle")), ShippingTexts::cannotDeleteTitle());
            // The card stays busy while the offer is open, and the refusal shows in the sheet
            // only, not as a toast as well.
            QVERIFY(f.part(id, "shippingMethodBusy")->isVisible());
            QVERIFY(f.toast().isEmpty());
        } else {
            QCOMPARE(f.text(QStringLiteral("confirmTitle")), ShippingTexts::cannotDeleteTitle());
        }
        // The expected text is built from the reason, a blank line and the question whether to
        // switch the method off.
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), message + QStringLiteral("\n\n") + ShippingTexts::deactivateQuestion());
        QCOMPARE(f.item(QStringLiteral("confirmButton"))->property("label").toString(), ShippingTexts::deactivate());
        if (!asked)
            QVERIFY(f.sent("DELETE", path).isEmpty());
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QTRY_COMPARE(f.lastBody("PATCH", path), QStringLiteral(R"({"is_active":false})"));
        QTRY_COMPARE(f.toast(), ShippingTexts::deactivated());
        // part() may return a hidden switch when no visible one exists, so visibility is tested as
        // well. The card must end with a usable switch in view.
        QTRY_VERIFY(f.part(id, "shippingMethodSwitch") && f.part(id, "shippingMethodSwitch")->isVisible());
    }

    // An inactive method with a blocker only informs.
    void anInactiveMethodIsOnlyToldWhy()
    {
        ShippingPage f;
        QVERIFY(f.openList());
        // The entry at index 3 is method 44, as the card lookup below relies on. The change is
        // made on the server after the page was opened, so the page learns of the blocker only
        // through the reload.
        f.server.state()["seller"]["shipping"]["09120000002"]["methods"][3]["delete_blocker"] = "در سفارش باز است.";
        QTRY_VERIFY(f.cardCount() >= 5);
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("shippingMethodsState")), "reload");
        QTRY_VERIFY(f.card(44) && f.card(44)->property("modelData").toMap().value("id").toLongLong() == 44);
        // Card 44 was on show before the reload as well, so finding it does not prove that the new
        // data is in. The pause gives the reloaded list time to arrive before the menu is opened.
        CustomerTestScope::settle(200);
        QVERIFY(f.chooseInMenu(44, ShippingTexts::remove()));
        QVERIFY(f.sheetUp("confirmButton"));
        // The blocker stands alone, without the question added in the other tests: the method is
        // already off, so there is nothing to offer. The button only acknowledges, and the checks
        // below prove that neither PATCH nor DELETE follows.
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), QStringLiteral("در سفارش باز است."));
        QCOMPARE(f.item(QStringLiteral("confirmButton"))->property("label").toString(), ShippingTexts::understood());
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        CustomerTestScope::settle(200);
        QVERIFY(f.sent("PATCH", QStringLiteral("/seller/shipping-methods/44")).isEmpty());
        QVERIFY(f.sent("DELETE", QStringLiteral("/seller/shipping-methods/44")).isEmpty());
    }

    // A deletion asked and confirmed removes the method from the reloaded list.
    void aConfirmedDeletionReloadsTheList()
    {
        ShippingPage f;
        QVERIFY(f.openList());
        QTRY_VERIFY(f.cardCount() == 6);
        QVERIFY(f.chooseInMenu(46, ShippingTexts::remove()));
        QVERIFY(f.sheetUp("confirmButton"));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        // The toast comes first, then the count is polled, since the list drops from six cards to
        // five only after it has been read again.
        QTRY_COMPARE(f.toast(), ShippingTexts::deleted());
        QTRY_COMPARE(f.cardCount(), 5);
    }

    // A new method: flat, 1 to 3 days, active, every province; the body sent; the page
    // closes with true and the list reloads.
    void aNewFlatMethodIsSaved()
    {
        ShippingPage f;
        QVERIFY(f.openForm(0));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ShippingTexts::formNewTitle());
        QVERIFY(f.item(QStringLiteral("calcTypeChip_flat"))->property("selected").toBool());
        // The same field has two labels: it is the shipping cost for a flat method and the default
        // cost for one with tiers, as the test of method 41 checks.
        QCOMPARE(f.item(QStringLiteral("shippingBaseCostField"))->property("label").toString(), ShippingTexts::shippingCostLabel());
        QCOMPARE(f.item(QStringLiteral("shippingProvincesField"))->property("value").toString(), ShippingTexts::allProvinces());
        // The spaces around the name are there to prove trimming: the body below holds the name
        // without them.
        f.typeInto(QStringLiteral("shippingNameField"), QStringLiteral(" پیک کرج "));
        QQuickItem *service = f.item(QStringLiteral("shippingServiceField"));
        // The service is chosen by raising the field's signal with the index instead of opening
        // its menu. Index 2 ends up as the code "courier" in the body.
        QMetaObject::invokeMethod(service, "activated", Q_ARG(int, 2));
        // Persian digits and thousands separators must both be understood: ۴۵٬۰۰۰ is sent as the
        // number 45000.
        f.typeInto(QStringLiteral("shippingBaseCostField"), QStringLiteral("۴۵٬۰۰۰"));
        // Zero is not treated alike in every field: a free-shipping threshold of 0 is sent as
        // null, that is no threshold, while a maximum weight of 0 is sent as 0.
        f.typeInto(QStringLiteral("shippingFreeOverField"), QStringLiteral("0"));
        f.typeInto(QStringLiteral("shippingMaxWeightField"), QStringLiteral("0"));
        // The sort value is capped, not refused: 99999 goes out as 65535, the largest unsigned
        // 16-bit number.
        f.typeInto(QStringLiteral("shippingSortField"), QStringLiteral("99999"));
        // The list was already loaded when the page opened, so the count is taken just before
        // saving. One more GET afterwards shows that the save caused the reload.
        const int listLoads = f.sent("GET", QStringLiteral("/seller/shipping-methods")).size();
        QVERIFY(f.click(QStringLiteral("shippingMethodSave")));
        QTRY_COMPARE(f.sent("POST", QStringLiteral("/seller/shipping-methods")).size(), 1);
        // The whole body is compared, so a field added, dropped or reordered fails here. The days
        // 1 and 3, the active flag and the null provinces were not touched in the form; they are
        // its defaults.
        QCOMPARE(f.lastBody("POST", QStringLiteral("/seller/shipping-methods")),
                 QStringLiteral(R"({"name":"پیک کرج","code":"courier","description":null,"province_ids":null,"calc_type":"flat","base_cost_toman":45000,"cost_per_kg_toman":0,"free_over_toman":null,"max_order_total_toman":null,"min_days":1,"max_days":3,"max_weight":0,"cod_allowed":false,"is_active":true,"sort":65535})"));
        QTRY_COMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodsScreen"));
        QTRY_COMPARE(f.toast(), ShippingTexts::saved());
        QTRY_COMPARE(f.sent("GET", QStringLiteral("/seller/shipping-methods")).size(), listLoads + 1);
        QTRY_COMPARE(f.cardCount(), 7);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // An edited method per kilogram keeps its values; the server's messages show under
    // their fields, the tiers' under their rows.
    void theServersMessagesShowUnderTheirFields()
    {
        ShippingPage f;
        QVERIFY(f.openForm(41));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ShippingTexts::formEditTitle());
        // Three tiers mean that a row exists at index 2 and none at index 3. Checking both proves
        // the exact number.
        QTRY_VERIFY(f.any(QStringLiteral("tierRow"), 2) && !f.any(QStringLiteral("tierRow"), 3));
        QCOMPARE(f.item(QStringLiteral("tierUpTo"), 0)->property("label").toString(), ShippingTexts::tierUpTo(QStringLiteral("گرم")));
        QCOMPARE(f.item(QStringLiteral("shippingBaseCostField"))->property("label").toString(), ShippingTexts::defaultCostLabel());
        f.typeInto(QStringLiteral("shippingNameField"), QStringLiteral("پست"));
        // userEdited takes a QVariant, and invokeMethod matches argument types, so the string has
        // to be wrapped in one. The cost passes the form's own checks and reaches the server, as
        // the body below shows, so the refusal that follows is the server's.
        QMetaObject::invokeMethod(f.item(QStringLiteral("tierCost"), 1), "userEdited", Q_ARG(QVariant, QStringLiteral("999999999")));
        // The keys are dotted paths and each kind needs its own mapping: "name" goes to one field,
        // "tiers.1.cost_toman" to the cost in the second row, "province_ids.0" to the field for
        // the whole choice, and "max_days" to the line the two steppers share.
        f.server.script("PATCH", QStringLiteral("/seller/shipping-methods/41"),
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات واردشده کامل نیست."),
                                               {{"name", {"این نام تکراری است."}},
                                                {"tiers.1.cost_toman", {"هزینهٔ پله زیاد است."}},
                                                {"province_ids.0", {"استان معتبر نیست."}},
                                                {"max_days", {"حداکثر روز زیاد است."}}}));
        QVERIFY(f.click(QStringLiteral("shippingMethodSave")));
        QTRY_COMPARE(f.toast(), QStringLiteral("اطلاعات واردشده کامل نیست."));
        const SandboxJson body = f.lastJson("PATCH", QStringLiteral("/seller/shipping-methods/41"));
        QCOMPARE(body["tiers"][1]["cost_toman"].get<qint64>(), qint64(999999999));
        QCOMPARE(body["calc_type"], "weight_tiers");
        QTRY_COMPARE(f.item(QStringLiteral("shippingNameField"))->property("errorText").toString(), QStringLiteral("این نام تکراری است."));
        QCOMPARE(f.item(QStringLiteral("tierCost"), 1)->property("errorText").toString(), QStringLiteral("هزینهٔ پله زیاد است."));
        // The first row must stay clean, or the index in the key would have been ignored.
        QCOMPARE(f.item(QStringLiteral("tierCost"), 0)->property("errorText").toString(), QString());
        QCOMPARE(f.property(QStringLiteral("shippingProvincesField"), "errorText").toString(), QStringLiteral("استان معتبر نیست."));
        QCOMPARE(f.property(QStringLiteral("shippingDaysError"), "text").toString(), QStringLiteral("حداکثر روز زیاد است."));
        QCOMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodFormScreen"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Local refusals are amber toasts and send nothing; a withdrawn type shows no chip
    // and no cost fields and must be chosen again.
    void localRefusalsSendNothing()
    {
        ShippingPage f;
        // Method 44 is charged per kilogram, and that type is withdrawn before the form is opened,
        // so the form never gets to offer it. Done later, the form would already hold the old set
        // of types.
        f.server.state()["seller"]["shipping_withdrawn"] = {"per_kg"};
        QVERIFY(f.openForm(44));
        QVERIFY(!f.visible(QStringLiteral("calcTypeChip_per_kg")));
        QVERIFY(!f.visible(QStringLiteral("shippingBaseCostField")));
        QVERIFY(!f.visible(QStringLiteral("shippingPerKgField")));
        QVERIFY(f.click(QStringLiteral("shippingMethodSave")));
        QTRY_COMPARE(f.toast(), ShippingTexts::chooseCalcType());
        QVERIFY(f.sent("PATCH", QStringLiteral("/seller/shipping-methods/44")).isEmpty());

        // A tiered type adds one empty row; another type and back keeps the rows.
        QVERIFY(f.click(QStringLiteral("calcTypeChip_price_tiers")));
        QTRY_COMPARE(f.shown(QStringLiteral("tierRow")).size(), 1);
        // One row is the minimum for a tiered method, so its remove button is disabled; it becomes
        // enabled as soon as a second row exists.
        QVERIFY(!f.item(QStringLiteral("tierRemove"))->isEnabled());
        QVERIFY(f.click(QStringLiteral("tierAdd")));
        QTRY_COMPARE(f.shown(QStringLiteral("tierRow")).size(), 2);
        QVERIFY(f.item(QStringLiteral("tierRemove"))->isEnabled());
        QVERIFY(f.click(QStringLiteral("calcTypeChip_flat")));
        QVERIFY(f.click(QStringLiteral("calcTypeChip_price_tiers")));
        QTRY_COMPARE(f.shown(QStringLiteral("tierRow")).size(), 2);
        // Only the limit of the first row is filled; its cost and the whole second row stay empty.
        // That makes the tiers incomplete and the save is refused locally.
        QMetaObject::invokeMethod(f.item(QStringLiteral("tierUpTo"), 0), "userEdited", Q_ARG(QVariant, QStringLiteral("1000")));
        QVERIFY(f.click(QStringLiteral("shippingMethodSave")));
        QTRY_COMPARE(f.toast(), ShippingTexts::completeTiers());
        QVERIFY(f.click(f.item(QStringLiteral("tierRemove"), 1)));
        QTRY_COMPARE(f.shown(QStringLiteral("tierRow")).size(), 1);
        // With the second row removed and this cost filled in, one complete tier is left, which
        // the body further down shows as up_to 1000 and cost_toman 20000.
        QMetaObject::invokeMethod(f.item(QStringLiteral("tierCost"), 0), "userEdited", Q_ARG(QVariant, QStringLiteral("20000")));

        // Raising the minimum past the maximum raises the maximum; the maximum's minus
        // stops at the minimum.
        QQuickItem *minDays = f.any(QStringLiteral("shippingMinDays"));
        QQuickItem *maxDays = f.any(QStringLiteral("shippingMaxDays"));
        QVERIFY(minDays && maxDays);
        QCOMPARE(maxDays->property("value").toInt(), 7);
        // The minimum starts at 4 and four presses bring it to 8. The first three leave the
        // maximum of 7 alone; the fourth would pass it, so the maximum moves to 8 too. With both
        // equal, the maximum's minus button is disabled, which keeps the range from turning round.
        for (int i = 0; i < 4; ++i)
            QVERIFY(f.click(minDays->findChild<QQuickItem *>(QStringLiteral("opsStepperPlus"))));
        QTRY_COMPARE(minDays->property("value").toInt(), 8);
        QCOMPARE(maxDays->property("value").toInt(), 8);
        QVERIFY(!maxDays->findChild<QQuickItem *>(QStringLiteral("opsStepperMinus"))->isEnabled());
        QCOMPARE(maxDays->findChild<QQuickItem *>(QStringLiteral("opsStepperValue"))->property("text").toString(),
                 QStringLiteral("۸"));

        QVERIFY(f.click(QStringLiteral("shippingMethodSave")));
        // Exactly one PATCH in the whole test also proves that the two refused saves before it
        // sent nothing.
        QTRY_COMPARE(f.sent("PATCH", QStringLiteral("/seller/shipping-methods/44")).size(), 1);
        const SandboxJson body = f.lastJson("PATCH", QStringLiteral("/seller/shipping-methods/44"));
        QCOMPARE(body["calc_type"], "price_tiers");
        QCOMPARE(body["tiers"].dump(), std::string(R"([{"up_to":1000,"cost_toman":20000}])"));
        QCOMPARE(body["min_days"].get<int>(), 8);
        QCOMPARE(body["max_days"].get<int>(), 8);
        // The provinces were not touched, so their ids go back unchanged and in the stored order,
        // not sorted.
        QCOMPARE(body["province_ids"].dump(), std::string("[3,7,2,5,6]"));
        QTRY_COMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodsScreen"));
    }

    // The sheet: "همهٔ استان‌ها" ticked at start, the count on the button, every
    // province ticked one by one is all; a stale id plus all but one is not; a
    // dismissal keeps the form's choice.
    void theProvincesSheet()
    {
        ShippingPage f;
        QVERIFY(f.openForm(0));
        QVERIFY(f.click(QStringLiteral("shippingProvincesField")));
        QVERIFY(f.sheetUp("provincesConfirm"));
        QVERIFY(f.item(QStringLiteral("provincesAll"))->property("checked").toBool());
        QCOMPARE(f.item(QStringLiteral("provincesConfirm"))->property("label").toString(), ShippingTexts::confirmAll());
        const QList<QQuickItem *> boxes = f.shown(QStringLiteral("provinceBox"));
        QCOMPARE(boxes.size(), 10);
        // "All" is a state of its own and not ten ticked boxes: ticking one box from there gives a
        // choice of one, not of nine.
        QVERIFY(f.click(boxes.at(2)));
        QTRY_COMPARE(f.item(QStringLiteral("provincesConfirm"))->property("label").toString(), ShippingTexts::confirmCount(1));
        QVERIFY(!f.item(QStringLiteral("provincesAll"))->property("checked").toBool());
        // Esc closes it without a change.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("provincesConfirm")));
        QCOMPARE(f.item(QStringLiteral("shippingProvincesField"))->property("value").toString(), ShippingTexts::allProvinces());

        QVERIFY(f.click(QStringLiteral("shippingProvincesField")));
        QVERIFY(f.sheetUp("provincesConfirm"));
        for (QQuickItem *box : f.shown(QStringLiteral("provinceBox")))
            QVERIFY(f.click(box));
        // While the sheet is open, ten ticks still read as a count of ten. Only on confirming does
        // the full choice turn into the empty list that stands for every province in the form.
        QTRY_COMPARE(f.item(QStringLiteral("provincesConfirm"))->property("label").toString(), ShippingTexts::confirmCount(10));
        QVERIFY(f.click(QStringLiteral("provincesConfirm")));
        QTRY_VERIFY(!f.visible(QStringLiteral("provincesConfirm")));
        QCOMPARE(shipListOf(f.formScreen()->property("provinceIds")).size(), 0);

        // A stored id the server no longer offers, with every offered one but the last.
        QVariantList stale{99};
        for (qint64 id = 1; id <= 9; ++id)
            stale << id;
        f.formScreen()->setProperty("provinceIds", stale);
        QVERIFY(f.click(QStringLiteral("shippingProvincesField")));
        QVERIFY(f.sheetUp("provincesConfirm"));
        QCOMPARE(f.item(QStringLiteral("provincesConfirm"))->property("label").toString(), ShippingTexts::confirmCount(10));
        // The focus is put on a province box on purpose: Return there must confirm the sheet and
        // not toggle the box. A toggle would change the ten ids checked below.
        f.item(QStringLiteral("provinceBox"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(!f.visible(QStringLiteral("provincesConfirm")));
        QCOMPARE(shipListOf(f.formScreen()->property("provinceIds")).size(), 10);
        // The stored list keeps all ten ids, but the text leaves out the stale one, which has no
        // province to name: three names and 6 others make 9.
        QCOMPARE(f.item(QStringLiteral("shippingProvincesField"))->property("value").toString(),
                 QStringLiteral("تهران، اصفهان، فارس و ۶ استان دیگر"));
    }

    // The settings: read into the form, saved with the switch off and a blank address
    // as nulls, the server's messages under their fields.
    void theSettingsAreReadAndSaved()
    {
        ShippingPage f;
        QVERIFY(f.openAt(QStringLiteral("/s/shipping/settings")));
        // openAt() returns right after the push, so the form has to be awaited before its fields
        // are read.
        QVERIFY(f.waitShown(QStringLiteral("shippingSettingsForm")));
        QCOMPARE(f.item(QStringLiteral("shippingFreeShippingField"))->property("text").toString(), QStringLiteral("3000000"));
        QVERIFY(f.any(QStringLiteral("shippingCustomDaysTile"))->property("value").toBool());
        QVERIFY(f.any(QStringLiteral("shippingPreparationDays")));
        QCOMPARE(f.any(QStringLiteral("shippingReturnAddressField"))->property("helperText").toString(),
                 ShippingTexts::returnAddressHelp());
        // The stepper changed, then the switch off: the days are not sent.
        QQuickItem *days = f.any(QStringLiteral("shippingPreparationDays"));
        QVERIFY(days);
        // The days are changed before the switch goes off to prove that a changed value is not
        // sent either: the body holds null for preparation_days, not the last number on the
        // stepper.
        QVERIFY(f.click(days->findChild<QQuickItem *>(QStringLiteral("opsStepperPlus"))));
        QVERIFY(f.click(f.any(QStringLiteral("shippingCustomDaysTile"))->findChild<QQuickItem *>(QStringLiteral("opsSwitch"))));
        QTRY_VERIFY(!f.any(QStringLiteral("shippingPreparationDays")));
        // With the switch off the subtitle tells which number of days applies instead, here 2.
        QCOMPARE(f.any(QStringLiteral("opsSwitchSubtitle"))->property("text").toString(), ShippingTexts::customDaysOff(2));
        // An emptied amount and an address of spaces only must both be saved as null, not as 0 or
        // as blank text.
        f.edit(QStringLiteral("shippingFreeShippingField"), QString());
        f.edit(QStringLiteral("shippingReturnAddressField"), QStringLiteral("   "));
        QVERIFY(f.click(QStringLiteral("shippingSettingsSave")));
        QTRY_COMPARE(f.toast(), ShippingTexts::settingsSaved());
        QCOMPARE(f.lastBody("PUT", QStringLiteral("/seller/shipping-settings")),
                 QStringLiteral(R"({"free_shipping_over_toman":null,"preparation_days":null,"return_address":null,"return_instructions":null})"));

        f.edit(QStringLiteral("shippingReturnAddressField"), QStringLiteral("کرج"));
        // Both fields now hold values that are refused. The checks ask only that each has some
        // message, and that the typed address stays in its field so that the seller can correct
        // it.
        f.any(QStringLiteral("shippingFreeShippingField"))->setProperty("text", QStringLiteral("۲۰۰٬۰۰۰٬۰۰۰"));
        QVERIFY(f.click(QStringLiteral("shippingSettingsSave")));
        QTRY_VERIFY(!f.any(QStringLiteral("shippingReturnAddressField"))->property("errorText").toString().isEmpty());
        QVERIFY(!f.any(QStringLiteral("shippingFreeShippingField"))->property("errorText").toString().isEmpty());
        QCOMPARE(f.any(QStringLiteral("shippingReturnAddressField"))->property("text").toString(), QStringLiteral("کرج"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Tab goes through the chips, the tier rows, the steppers and the switches; Enter
    // in a field saves; Esc leaves the form.
    void theFormAnswersTheKeyboard()
    {
        ShippingPage f;
        QVERIFY(f.openForm(43));
        // The focus goes to the field's inner editor, since that is the item that takes the keys,
        // not the field around it.
        f.item(QStringLiteral("shippingNameField"))->property("editor").value<QQuickItem *>()->forceActiveFocus();
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        // The named part of the form each Tab stop belongs to, in order.
        const QStringList parts{"calcTypeChip_flat", "calcTypeChip_price_tiers", "tierUpTo", "tierCost", "tierRemove",
                                "tierAdd", "shippingProvincesField", "shippingMinDays", "shippingMaxDays",
                                "shippingCodTile", "shippingActiveTile", "shippingSortField", "shippingMethodSave"};
        QStringList reached;
        // The walk stops at the save button, and after 60 presses at the latest, so a focus chain
        // that loops without reaching it ends in a failed check and not in a hang.
        for (int i = 0; i < 60 && !reached.contains(QStringLiteral("shippingMethodSave")); ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            // The focused item is usually an unnamed child, so the search climbs to the nearest
            // ancestor on the list. Stops outside the listed parts are passed over, and several
            // stops in a row within one part, such as a stepper's buttons, are recorded once.
            for (QQuickItem *up = f.window()->activeFocusItem(); up; up = up->parentItem())
                if (parts.contains(up->objectName())) {
                    if (reached.isEmpty() || reached.last() != up->objectName())
                        reached << up->objectName();
                    break;
                }
        }
        // On failure the message names the missing part and lists those reached, which shows where
        // the focus went astray.
        for (const QString &part : parts)
            QVERIFY2(reached.contains(part), qPrintable(part + QStringLiteral(": ") + reached.join(QLatin1Char(','))));
        QVERIFY(reached.indexOf(QStringLiteral("calcTypeChip_flat")) < reached.indexOf(QStringLiteral("tierUpTo")));
        QVERIFY(reached.indexOf(QStringLiteral("tierAdd")) < reached.indexOf(QStringLiteral("shippingMinDays")));

        // Space presses a focused stepper button, Up steps it too.
        QQuickItem *minDays = f.any(QStringLiteral("shippingMinDays"));
        // The minimum starts at 2. Space presses the focused plus button and gives 3; Up, with the
        // focus still on that button, gives 4.
        minDays->findChild<QQuickItem *>(QStringLiteral("opsStepperPlus"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_COMPARE(minDays->property("value").toInt(), 3);
        QTest::keyClick(f.window(), Qt::Key_Up);
        QTRY_COMPARE(minDays->property("value").toInt(), 4);

        // Enter in a field saves.
        f.any(QStringLiteral("shippingSortField"))->property("editor").value<QQuickItem *>()->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.sent("PATCH", QStringLiteral("/seller/shipping-methods/43")).size(), 1);
        QTRY_COMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodsScreen"));

        // The form closed by saving, so the list has to be back with its cards before its state
        // object is asked for another form. Nothing is typed in this one, so Esc closes it at
        // once.
        QTRY_VERIFY(f.cardCount() == 6);
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("shippingMethodsState")), "create");
        QVERIFY(f.waitShown(QStringLiteral("shippingSaveBar")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_COMPARE(f.router()->topPage().screen, QStringLiteral("ShippingMethodsScreen"));
    }

    // Pictures of the list, the form (flat, per kilogram, tiers) and the settings in
    // both themes at 1280 and 800 wide.
    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures only when KELVARO_SCREENSHOT_DIR is set");
        ShippingPage f;
        QVERIFY(f.openList());
        QTRY_VERIFY(f.cardCount() >= 5);
        f.pictures(QStringLiteral("shipping-methods"));
        // The three ids stand for one method of each kind of form: flat, per kilogram and by
        // tiers.
        for (const auto &[id, name] : {std::pair{qint64(42), "flat"}, std::pair{qint64(44), "per-kg"}, std::pair{qint64(41), "tiers"}}) {
            QMetaObject::invokeMethod(f.customer->find(QStringLiteral("shippingMethodsState")), "edit", Q_ARG(qint64, id));
            QVERIFY(f.waitShown(QStringLiteral("shippingSaveBar")));
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            f.pictures(QStringLiteral("shipping-form-") + QString::fromLatin1(name));
            // The next edit goes through the list page, so the form is closed and the cards are
            // awaited before the loop goes on.
            f.router()->pop();
            QTRY_VERIFY(f.cardCount() >= 5);
        }
        f.router()->push(QStringLiteral("/s/shipping/settings"));
        QVERIFY(f.waitShown(QStringLiteral("shippingSettingsForm")));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        f.pictures(QStringLiteral("shipping-settings"));
        f.router()->pop();
        QTRY_VERIFY(f.cardCount() >= 5);
        // Method 44 has five of the ten provinces, so the sheet is pictured with some boxes ticked
        // and others not.
        QMetaObject::invokeMethod(f.customer->find(QStringLiteral("shippingMethodsState")), "edit", Q_ARG(qint64, 44));
        QVERIFY(f.waitShown(QStringLiteral("shippingSaveBar")));
        QVERIFY(f.click(QStringLiteral("shippingProvincesField")));
        QVERIFY(f.sheetUp("provincesConfirm"));
        f.pictures(QStringLiteral("shipping-provinces"));
    }
};

KELVARO_TEST(TestShippingScreens)
#include "test_shipping_screens.moc"
