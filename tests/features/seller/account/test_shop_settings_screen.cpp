// The shop settings page and the change requests page on screen, offscreen, over the
// substitute server's sample shop: the owner's, the locked and the member's views, the
// field messages under their fields, the quick notification switches in one line, the
// web panel's address, the change-request form (fields, refusals, the document copy)
// and cancelling, the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/account/change_requests_view.h"
#include "features/seller/account/shop_settings_texts.h"
#include "features/seller/account/shop_settings_view.h"
#include "screen_driver.h"
#include "shared/thread/image_picker.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {
// The owner's number is both a login and the key of the shop in the substitute server's state, so
// the fixture reaches that shop's data through it even when the colleague is the one signed in.
const char kShopOwner[] = "09120000002";
const char kShopColleague[] = "09120000011";

// Fixture for both pages. The constructor fills the scope and signs in, a test may then edit or
// script the server, and only after that does openSettings or openRequests bring a page up. Edits
// that the first load must see belong between those two steps.
struct ShopScreens : SampleScreen {
    // Holds the pictures made by picture(); the directory and its files go away with the fixture,
    // so no path from it may outlive the test.
    QTemporaryDir files;

    explicit ShopScreens(const char *account = kShopOwner, bool unlocked = false)
    {
        // The activity, the screen registry and the router inputs are supplied before signIn
        // below, so they are in place for whatever signing in starts. The registry is also scanned
        // before it is handed over.
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        if (unlocked) {
            // Taken by reference, so the two writes change the server's own state and not a copy.
            // Together they empty the list of locked fields and open the bank part for editing;
            // without them the sample shop shows its locks, as theApprovedShopShowsItsLocks
            // checks.
            SandboxJson &settings = shopSettings();
            settings["locked_fields"] = SandboxJson::array();
            settings["bank"]["editable"] = true;
        }
        customer->signIn(QString::fromLatin1(account), true);
    }
    // Gives a live reference into the owner's shop. A write before the page opens shapes what it
    // loads, and a read after a save shows what the server stored.
    SandboxJson &shopSettings() { return server.state()["seller"]["shops"][kShopOwner]["settings"]; }
    // True only when the page was created, its identity section is shown and the window has come
    // to rest. The && order matters: the waits make sense only once show has succeeded, and tests
    // press and take pictures straight afterwards.
    bool openSettings(QSize size = QSize(1280, 900))
    {
        return show("ShopSettingsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("identitySection"))
               && CustomerTestScope::waitForRest(window());
    }
    // Waits for a request card, so the list must hold at least one request; with an empty list
    // this would return false.
    bool openRequests(QSize size = QSize(1280, 900))
    {
        return show("ChangeRequestsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("requestCard"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // qobject_cast gives null for an object of another type, and callers use the result directly,
    // so call this only after openSettings has returned true.
    ShopSettingsView *state() const
    {
        return qobject_cast<ShopSettingsView *>(customer->find(QStringLiteral("shopSettingsState")));
    }
    // Every save of the settings seen so far, whichever section or switch sent it. A request whose
    // answer is still held is counted too, which quickSwitchesGoOneAtATime relies on.
    QList<SandboxRequest> puts() const { return server.requestsTo("PUT", QStringLiteral("/seller/settings")); }
    FakeFilePickerService *picker()
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    FakeUrlLauncherService *launcher()
    {
        // static_cast does no check at run time: it holds only while the scope's platform is the
        // fake one from the test support.
        return static_cast<FakeUrlLauncherService *>(customer->scope().platform()->urlLauncher());
    }
    // Writes a plain 64 by 64 image and returns its path. QImage takes the file format from the
    // suffix, so the name needs one such as .png; its stem also turns up later in the file name of
    // the sent document.
    QString picture(const QString &name)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor("#2563EB"));
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }
    QString errorOf(const QString &field) const { return property(field, "errorText").toString(); }
    bool formUp() const
    {
        return waitShown(QStringLiteral("requestForm")) && CustomerTestScope::waitForRest(window());
    }
};
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own ShopScreens and makes its server edits through that.
class TestShopSettingsScreen : public QObject {
    Q_OBJECT
private slots:
    void theOwnerSeesEverySection()
    {
        ShopScreens f(kShopOwner, true);
        QVERIFY(f.openSettings());
        // Checks by object name and passes the name to QVERIFY2, so a failure tells which section
        // is missing.
        for (const char *name : {"identitySection", "contactSection", "legalSection", "bankSection",
                                 "notificationsSection", "vacationSection", "preparationSection", "lockedNote"})
            QVERIFY2(f.visible(QString::fromLatin1(name)), name);
        QCOMPARE(f.property(QStringLiteral("shopNameField"), "text").toString(), QStringLiteral("فروشگاه نیک‌نام"));
        QCOMPARE(f.text(QStringLiteral("shopUrl")), QStringLiteral("https://kelvaro.ir/shop/nikname"));
        QVERIFY(f.visible(QStringLiteral("ibanField")) && f.visible(QStringLiteral("openPanel")));
        // An individual: the company fields and the company-only switch are hidden.
        QVERIFY(!f.visible(QStringLiteral("legal_company_name")));
        QVERIFY(!f.visible(QStringLiteral("displaySwitch_show_company_name")));
        // Six save buttons with the shop unlocked, against five in the locked test below. Adding
        // or removing a section with its own save button changes both numbers.
        QCOMPARE(f.shown(QStringLiteral("sectionSave")).size(), 6);
        f.pictures(QStringLiteral("shop-settings-owner-1280"), QStringLiteral("shop-settings-owner-800"));
    }

    void theApprovedShopShowsItsLocks()
    {
        ShopScreens f;
        QVERIFY(f.openSettings());
        // Locks show in two ways: a locked legal field stays on the page but is disabled, while
        // the bank's input is replaced by a locked note and a button to request a change.
        QVERIFY(!f.property(QStringLiteral("legalField_national_code"), "enabled").toBool());
        QVERIFY(f.visible(QStringLiteral("bankLocked")) && f.visible(QStringLiteral("bankRequestChange")));
        QVERIFY(!f.visible(QStringLiteral("ibanField")));
        QVERIFY(f.visible(QStringLiteral("bankPendingRequest")));
        QCOMPARE(f.shown(QStringLiteral("sectionSave")).size(), 5);
        f.pictures(QStringLiteral("shop-settings-locked-1280"), QStringLiteral("shop-settings-locked-800"));
    }

    void aColleagueSeesNoBankData()
    {
        ShopScreens f(kShopColleague);
        QVERIFY(f.openSettings());
        QVERIFY(f.visible(QStringLiteral("legalOwnerOnly")) && f.visible(QStringLiteral("bankOwnerOnly")));
        QVERIFY(!f.visible(QStringLiteral("legalType")) && !f.visible(QStringLiteral("ibanRow")));
        f.pictures(QStringLiteral("shop-settings-member-1280"), QStringLiteral("shop-settings-member-800"));
        // Saving needs the settings right.
        f.press(QStringLiteral("sectionSave"));
        // Waits for any toast and compares the text afterwards, so a wrong message fails with both
        // texts printed instead of as a timeout.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
        QCOMPARE(f.toast(), QStringLiteral("دسترسی تغییر تنظیمات فروشگاه را ندارید."));
    }

    void fieldMessagesShowUnderTheirFields()
    {
        ShopScreens f(kShopOwner, true);
        QVERIFY(f.openSettings());
        // The sample server treats this slug as taken, so the save is refused with a message for
        // that one field. The page then shows two things: the server's text under the field and
        // its own general text in the toast.
        f.edit(QStringLiteral("slugField"), QStringLiteral("negar-gallery"));
        f.press(QStringLiteral("sectionSave"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.errorOf(QStringLiteral("slugField")).isEmpty(); }));
        QCOMPARE(f.errorOf(QStringLiteral("slugField")), QStringLiteral("این نامک قبلاً گرفته شده است."));
        QCOMPARE(f.toast(), ShopSettingsTexts::checkForm());
        // The next save clears them.
        f.edit(QStringLiteral("slugField"), QStringLiteral("nik-new"));
        f.press(QStringLiteral("sectionSave"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.errorOf(QStringLiteral("slugField")).isEmpty(); }));
        // Read from the server's state and not from the page, so it proves that the new slug was
        // stored and not merely that the message went away.
        QCOMPARE(QString::fromStdString(f.shopSettings()["identity"]["slug"].get<std::string>()), QStringLiteral("nik-new"));

        // A refusal without field messages shows the server's own message.
        f.server.script("PUT", "/seller/settings",
                        SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("فروشگاه در حال بررسی است.")));
        f.press(QStringLiteral("sectionSave"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("فروشگاه در حال بررسی است."); }));
    }

    // Two quick switches while the first answer is held: one request at a time, the
    // second switch shows its value while it waits, and the page ends on the newest
    // server state.
    void quickSwitchesGoOneAtATime()
    {
        ShopScreens f;
        QVERIFY(f.openSettings());
        ShopSettingsView *state = f.state();
        // The route still works out the real answer, but it is kept back. That keeps the first
        // save in flight while the second switch is flipped.
        f.server.script("PUT", "/seller/settings", SandboxResponse::fromRoutes().held());
        state->toggleNotification(QStringLiteral("notify_reviews"), true);
        state->toggleNotification(QStringLiteral("notify_low_stock"), true);
        // Wait for the held request before counting; counted earlier, the list could still be
        // empty. One request here shows that the second switch did not send its own.
        QVERIFY(f.server.waitForHeld(1));
        QCOMPARE(f.puts().size(), 1);
        QCOMPARE(state->pending().value(QStringLiteral("notify_low_stock")), QVariant(true));
        f.server.releaseAll();
        // Both conditions are needed: two requests may have been sent while the second answer is
        // still on its way, and only an empty pending map shows that no switch is still waiting.
        QVERIFY(CustomerTestScope::waitUntil([&] { return state->pending().isEmpty() && f.puts().size() == 2; }));
        const QVariantList shown = state->settings().value(QStringLiteral("notifications")).toList();
        // The rows are read by position, the fifth and the ninth, so reordering the sample's
        // notifications breaks these checks.
        QVERIFY(shown[4].toMap().value(QStringLiteral("enabled")).toBool());
        QVERIFY(shown[8].toMap().value(QStringLiteral("enabled")).toBool());
    }

    void thePanelOpensForWebAddressesOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://panel.kelvaro.ir/seller/settings" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The scheme is right here but the host is empty, so a check of the scheme alone would let
        // this row through.
        QTest::newRow("no host") << "https:///x" << false;
    }
    void thePanelOpensForWebAddressesOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        ShopScreens f;
        // Set before the page opens, because the button uses the address that came with the
        // settings.
        f.shopSettings()["panel_url"] = address.toStdString();
        QVERIFY(f.openSettings());
        f.press(QStringLiteral("openPanel"));
        // Compared straight after the press without waiting, so the launcher must be called within
        // the press. For refused addresses the list has to stay empty.
        QCOMPARE(f.launcher()->launched.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(f.launcher()->launched[0].toString(), address);
    }

    void tabWalksASectionAndItsSaveButton()
    {
        ShopScreens f(kShopOwner, true);
        QVERIFY(f.openSettings());
        QQuickItem *name = f.item(QStringLiteral("shopNameField"));
        QVERIFY(name);
        // Focus goes to the inner editor, not to the field around it, because the editor is the
        // item that takes keys and the walk starts from there.
        name->property("editor").value<QQuickItem *>()->forceActiveFocus(Qt::TabFocusReason);
        // The slug, the description, the section's save button, then the next section.
        const auto walk = f.tabWalk(4);
        QCOMPARE(walk.stops, (QStringList{QStringLiteral("fieldEditor"), QStringLiteral("fieldArea"),
                                          QStringLiteral("sectionSave"), QStringLiteral("fieldEditor")}));
        QQuickItem *save = walk.first.value(QStringLiteral("sectionSave"));
        QQuickItem *section = f.item(QStringLiteral("identitySection"));
        // Several buttons share the name sectionSave, so the ancestor check proves that the walk
        // stopped at this section's own button.
        QVERIFY(save && section && section->isAncestorOf(save));
        // A focused save button shows its ring; Enter presses it.
        QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ShiftModifier);
        // The walk ended on the next section's editor, one stop past the button, so a single
        // Shift+Tab has to come back to it.
        QVERIFY(save->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.puts().size() == 1; }));
        QVERIFY(f.puts()[0].json().contains("identity"));
    }

    // ---------------------------------------------------------------- change requests

    void theRequestsPageAndItsForm()
    {
        ShopScreens f;
        QVERIFY(f.openRequests());
        // The sample's open request disables the button.
        QCOMPARE(f.property(QStringLiteral("newRequest"), "label").toString(), ShopSettingsTexts::openRequest());
        QVERIFY(!f.property(QStringLiteral("newRequest"), "enabled").toBool());
        QVERIFY(f.visible(QStringLiteral("requestCancel")));
        f.pictures(QStringLiteral("change-requests-1280"), QStringLiteral("change-requests-800"));
    }

    void aPendingRowDisablesTheButtonWithoutHasOpen()
    {
        ShopScreens f;
        // A copy of the sample's rows, sent back with has_open set to false. The meta now
        // contradicts the pending row, so the button can be disabled only if the page looks at the
        // rows as well.
        SandboxJson rows = f.server.state()["seller"]["shops"][kShopOwner]["change_requests"];
        f.server.script("GET", "/seller/change-requests",
                        SandboxResponse::envelope(rows, {{"current_page", 1}, {"last_page", 2}, {"has_open", false}}));
        QVERIFY(f.openRequests());
        QCOMPARE(f.property(QStringLiteral("newRequest"), "label").toString(), ShopSettingsTexts::openRequest());
        QVERIFY(!f.property(QStringLiteral("newRequest"), "enabled").toBool());
        // Without "fields" in the meta the eight built-in fields are offered.
        ChangeRequestsView *view = qobject_cast<ChangeRequestsView *>(f.customer->find(QStringLiteral("changeRequestsState")));
        QCOMPARE(view->fields().size(), 8);
        QCOMPARE(view->fields()[0].toMap().value(QStringLiteral("key")).toString(), QStringLiteral("type"));
    }

    void aColleagueCannotCancel()
    {
        ShopScreens f(kShopColleague);
        QVERIFY(f.openRequests());
        QVERIFY(!f.visible(QStringLiteral("requestCancel")));
    }

    void theOwnerCancelsThenSendsANewRequest()
    {
        ShopScreens f;
        QVERIFY(f.openRequests());
        f.press(QStringLiteral("requestCancel"));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), ShopSettingsTexts::cancelQuestion());
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property(QStringLiteral("newRequest"), "enabled").toBool(); }));
        // 13 is the id of the sample's open request. Cancelling has to come first in this test,
        // since the button for a new request stays disabled while one is open.
        const SandboxRequest cancel = f.server.requestsTo("POST", QStringLiteral("/seller/change-requests/13/cancel")).last();
        QVERIFY(cancel.body.isEmpty());

        f.press(QStringLiteral("newRequest"));
        QVERIFY(f.formUp());
        f.pictures(QStringLiteral("change-request-form-1280"), QStringLiteral("change-request-form-800"));
        // Nothing chosen: refused on the device.
        f.press(QStringLiteral("requestSend"));
        QCOMPARE(f.property(QStringLiteral("requestError"), "text").toString(), ShopSettingsTexts::nothingChanged());
        // "type" alone with a reason of four letters and two spaces: refused.
        RequestFormView *form = qobject_cast<RequestFormView *>(f.customer->find(QStringLiteral("requestFormState")));
        form->submit({}, QStringLiteral("company"), QStringLiteral("الفب  "));
        QCOMPARE(form->error(), ShopSettingsTexts::shortReason());
        // Covers both refusals above. The cancel was also a POST, to a longer path beginning the
        // same way, so a count of 0 shows that paths are matched whole.
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/change-requests")), 0);

        // The picked document is the picker's prepared copy; it is gone once sent.
        const std::optional<QString> copy = ImagePicker::prepare(f.picture(QStringLiteral("card.png")));
        // The copy must exist and be recognised as a prepared one before it is handed to the form;
        // otherwise the later check that it is gone would prove nothing.
        QVERIFY(copy && QFile::exists(*copy) && ImagePicker::isPreparedCopy(*copy));
        form->setDocument(*copy);
        form->submit({}, QStringLiteral("company"), QStringLiteral("ثبت شرکت"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("requestForm")); }));
        // Checked without waiting, so the copy has to be deleted by the time the form disappears.
        QVERIFY(!QFile::exists(*copy));
        const SandboxRequest post = f.server.requestsTo("POST", QStringLiteral("/seller/change-requests")).last();
        // The form goes out as multipart: a part's header, an empty line, then its value. Matching
        // across the line breaks ties company to the type part and not just to anywhere in the
        // body.
        QVERIFY(post.body.contains("name=\"type\"\r\n\r\ncompany"));
        QVERIFY(post.body.contains("name=\"description\"\r\n\r\nثبت شرکت"));
        // The closing quote is left out on purpose: only the start of the copy's name is checked,
        // not what preparing may add after it.
        QVERIFY(post.body.contains("name=\"document\"; filename=\"card"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == ShopSettingsTexts::requestSent(); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.property(QStringLiteral("newRequest"), "enabled").toBool(); }));
    }

    void escClosesTheFormAndDropsTheDocument()
    {
        ShopScreens f;
        // Changes the sample's first request from open to approved before the page loads, so the
        // button for a new request is enabled without cancelling anything.
        f.server.state()["seller"]["shops"][kShopOwner]["change_requests"][0]["status"] = "approved";
        QVERIFY(f.openRequests());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property(QStringLiteral("newRequest"), "enabled").toBool(); }));
        f.press(QStringLiteral("newRequest"));
        QVERIFY(f.formUp());
        const std::optional<QString> copy = ImagePicker::prepare(f.picture(QStringLiteral("id.png")));
        QVERIFY(copy);
        qobject_cast<RequestFormView *>(f.customer->find(QStringLiteral("requestFormState")))->setDocument(*copy);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("requestForm")); }));
        // Polled separately from the form, since the file may be removed a little after the form
        // is hidden.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !QFile::exists(*copy); }));
    }

    void aFormRefusalShowsUnderItsFields()
    {
        ShopScreens f;
        f.server.state()["seller"]["shops"][kShopOwner]["change_requests"][0]["status"] = "approved";
        QVERIFY(f.openRequests());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property(QStringLiteral("newRequest"), "enabled").toBool(); }));
        f.press(QStringLiteral("newRequest"));
        QVERIFY(f.formUp());
        RequestFormView *form = qobject_cast<RequestFormView *>(f.customer->find(QStringLiteral("requestFormState")));
        // The arguments are the changed fields by key, the new type and the reason. Here the type
        // is empty and only the iban changes, so its key leads to requestField_iban below.
        form->submit({{QStringLiteral("iban"), QStringLiteral("IR12")}}, QString(), QStringLiteral("حساب تازه"));
        // Waits for an error and for the form to stop being busy, so the checks run on the
        // finished answer and not while the request is under way.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !form->busy() && !form->error().isEmpty(); }));
        QCOMPARE(f.errorOf(QStringLiteral("requestField_iban")), QStringLiteral("شماره شبا معتبر نیست."));
        QCOMPARE(form->error(), QStringLiteral("اطلاعات واردشده معتبر نیست."));
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so its generated moc code must be
// included here, after the class; without it the meta-object would be missing at link time.
KELVARO_TEST(TestShopSettingsScreen)
#include "test_shop_settings_screen.moc"
