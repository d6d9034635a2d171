// The outcome of a product or offer save (a toast, or a sheet of warnings) and the
// sheet of a save refused because the plan is full, shown offscreen over a page: what
// each shows, when its task ends, the way to the plans, and both by keyboard.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/api/api_exception.h"
#include "core/async/qml_promise.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "features/seller/products/products_texts.h"
#include "features/seller/products/widgets/save_outcome.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
// Runs a task on its own and tells when it has ended.
QCoro::Task<void> outcomeTracked(QCoro::Task<void> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

// A plan-limit refusal as the server words it; `plan` null for none.
ApiException outcomePlanRefusal(const JsonValue &plan)
{
    ApiException error(QStringLiteral("plan_limit"), QStringLiteral("ظرفیت پلن فعلی شما برای محصول جدید پر شده است."), 403);
    error.extra = JsonValue::object();
    error.extra["reason"] = "plan_limit";
    if (!plan.is_null())
        error.extra["plan"] = plan;
    return error;
}

struct OutcomePage : SampleScreen {
    OutcomePage()
    {
        Scope &s = customer->scope();
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
    }
    // A page for the outcomes to be shown over, with a field that has the keyboard
    // and the QML road to both outcomes.
    bool open(QSize size = QSize(1280, 860))
    {
        const bool shown = show(R"(
            function saveOutcome(meta, fallback) {
                SpOutcome.showSaveOutcome(root, meta, fallback).then(() => root.outcomeDone = true)
            }
            function planLimit(error) {
                root.planLimitKnown = SpOutcome.isPlanLimitError(error)
                SpOutcome.showPlanLimitSheet(root, error).then(() => root.outcomeDone = true)
            }
            property bool outcomeDone: false
            property bool planLimitKnown: false
            PersianTextField { objectName: "outcomePageField"; anchors.left: parent.left; anchors.top: parent.top; anchors.margins: 40; width: 300 }
        )",
                                size);
        if (!shown)
            return false;
        auto *field = qobject_cast<QQuickItem *>(customer->find(QStringLiteral("outcomePageField")));
        if (!field)
            return false;
        field->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    Router *router() { return appRouterProvider(customer->scope()); }

    std::shared_ptr<bool> saveOutcome(SpSaveMeta meta, std::optional<QString> fallback)
    {
        auto done = std::make_shared<bool>(false);
        outcomeTracked(showSaveOutcome(page(), std::move(meta), std::move(fallback)), done);
        return done;
    }
    std::shared_ptr<bool> planLimit(std::exception_ptr error)
    {
        auto done = std::make_shared<bool>(false);
        outcomeTracked(showPlanLimitSheet(page(), std::move(error)), done);
        return done;
    }
    // Whether a sheet is on show and has stopped moving (its entrance has ended).
    bool sheetOpen(const QString &button)
    {
        return waitShown(button) && CustomerTestScope::waitForRest(customer->window());
    }
    bool sheetClosed(const QString &button)
    {
        return CustomerTestScope::waitUntil([&] { return !visible(button) && !visible(QStringLiteral("sheetTitle")); });
    }
    bool ringShownOn(QQuickItem *item) const
    {
        for (QQuickItem *child : item->childItems())
            if (child->objectName() == u"focusRing" && child->isVisible())
                return true;
        return false;
    }
    // Tab until the item has the keyboard (at most a few steps).
    bool tabTo(QQuickItem *item)
    {
        QQuickWindow *window = customer->window();
        for (int i = 0; i < 6 && window->activeFocusItem() != item; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        return window->activeFocusItem() == item;
    }
    // Both widths, both themes.
    void pictures(const QString &name)
    {
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

SpSaveMeta outcomeMeta(bool created, std::optional<QString> notice, QStringList warnings = {})
{
    SpSaveMeta meta;
    meta.created = created;
    meta.notice = std::move(notice);
    meta.warnings = std::move(warnings);
    return meta;
}

const QString kFallback = QStringLiteral("پیشنهاد شما ثبت شد.");
const QString kNotice = QStringLiteral("محصول پس از بررسی منتشر می‌شود.");
} // namespace

class TestSaveOutcomeSheets : public QObject {
    Q_OBJECT
private slots:
    // Without warnings the headline is a success toast and the outcome is over at once.
    void theHeadlineOfASave_data()
    {
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("shown");
        QTest::newRow("created") << true << QString() << QString() << ProductsTexts::created();
        QTest::newRow("updated") << false << QString() << QString() << ProductsTexts::changesSaved();
        QTest::newRow("notice over fallback") << true << kNotice << kFallback << kNotice;
        QTest::newRow("fallback over default") << false << QString() << kFallback << kFallback;
        QTest::newRow("blank fallback") << true << QString() << QStringLiteral("  ") << ProductsTexts::created();
    }
    void theHeadlineOfASave()
    {
        QFETCH(bool, created);
        QFETCH(QString, notice);
        QFETCH(QString, fallback);
        QFETCH(QString, shown);
        QCOMPARE(ProductsTexts::created(), QStringLiteral("ثبت شد."));
        QCOMPARE(ProductsTexts::changesSaved(), QStringLiteral("تغییرات ذخیره شد."));
        const SpSaveMeta meta = outcomeMeta(created, notice.isEmpty() ? std::nullopt : std::optional<QString>(notice));
        const std::optional<QString> given = fallback.isEmpty() ? std::nullopt : std::optional<QString>(fallback);
        QCOMPARE(SaveOutcome::headline(meta, given), shown);

        OutcomePage f;
        QVERIFY(f.open());
        const auto done = f.saveOutcome(meta, given);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == shown; }));
        QVERIFY(*done);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));

        // The same through QML, the meta as a page element hands it over.
        QVERIFY(QMetaObject::invokeMethod(f.root(), "saveOutcome", Q_ARG(QVariant, SaveOutcome::metaMap(meta)),
                                          Q_ARG(QVariant, fallback)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("outcomeDone").toBool(); }));
        QCOMPARE(f.toast(), shown);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
    }

    // Warnings: no toast; the sheet lists the headline in green, then each warning in
    // amber, in order; the outcome is over when the button closes it.
    void warningsShowASheetInsteadOfAToast()
    {
        OutcomePage f;
        QVERIFY(f.open());
        const QStringList warnings{QStringLiteral("تصویر اصلی کمتر از ۸۰۰ پیکسل است."),
                                   QStringLiteral("برای این دسته‌بندی، وزن بسته وارد نشده است."),
                                   QStringLiteral("موجودی انبار دوم صفر است.")};
        const auto done = f.saveOutcome(outcomeMeta(true, std::nullopt, warnings), kFallback);
        QVERIFY(f.sheetOpen(QStringLiteral("saveOutcomeDone")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("ذخیره شد، با چند هشدار"));
        QCOMPARE(f.toast(), QString());
        QCOMPARE(f.texts(QStringLiteral("noteBoxText")), QStringList{kFallback} + warnings);

        QQuickItem *headline = f.item(QStringLiteral("saveOutcomeHeadline"));
        QVERIFY(headline);
        QCOMPARE(headline->property("tone").value<QColor>(), QColor("#047857"));
        QCOMPARE(headline->property("icon").toString(), QStringLiteral("check_circle"));
        const QList<QQuickItem *> boxes = f.shown(QStringLiteral("saveOutcomeWarning"));
        QCOMPARE(boxes.size(), 3);
        for (QQuickItem *box : boxes) {
            QCOMPARE(box->property("tone").value<QColor>(), QColor("#D97706"));
            QCOMPARE(box->property("icon").toString(), QStringLiteral("warning"));
            QVERIFY(box->mapToScene(QPointF()).y() > headline->mapToScene(QPointF()).y());
        }
        QQuickItem *button = f.item(QStringLiteral("saveOutcomeDone"));
        QCOMPARE(button->property("label").toString(), QStringLiteral("متوجه شدم"));
        // Full width: as wide as the notes.
        QCOMPARE(button->width(), headline->width());

        QVERIFY(!*done);
        f.pictures(QStringLiteral("seller-save-warnings"));
        QVERIFY(f.click(button));
        QVERIFY(f.sheetClosed(QStringLiteral("saveOutcomeDone")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return *done; }));
        QCOMPARE(f.toast(), QString());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The plan-limit sheet: the icon, the server's message, the usage only when the
    // plan has a limit, and the upgrade button.
    void thePlanLimitSheet_data()
    {
        QTest::addColumn<bool>("fileError");
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("usage");
        QTest::newRow("without plan") << false << QByteArray("null") << QString();
        QTest::newRow("no limit") << false << QByteArray(R"({"limit": null, "used": 12, "reached": false})") << QString();
        QTest::newRow("with limit") << false << QByteArray(R"({"limit": 50, "used": 48, "reached": true})")
                                    << QStringLiteral("۴۸ از ۵۰ محصول و پیشنهاد");
        QTest::newRow("thousands") << false << QByteArray(R"({"limit": "1200", "used": 1200})")
                                   << QStringLiteral("۱٬۲۰۰ از ۱٬۲۰۰ محصول و پیشنهاد");
        QTest::newRow("file error") << true << QByteArray("null") << QString();
    }
    void thePlanLimitSheet()
    {
        QFETCH(bool, fileError);
        QFETCH(QByteArray, plan);
        QFETCH(QString, usage);
        std::exception_ptr error;
        QString message;
        if (fileError) {
            error = std::make_exception_ptr(std::filesystem::filesystem_error(
                "cannot read", std::filesystem::path("/tmp/picture.jpg"), std::make_error_code(std::errc::permission_denied)));
            message = ApiException::wrap(error).displayMessage();
            QVERIFY(!isPlanLimitError(error));
            QVERIFY(!planOfError(error));
        } else {
            const ApiException refusal = outcomePlanRefusal(*Json::parse(plan));
            error = std::make_exception_ptr(refusal);
            message = refusal.message;
            QVERIFY(isPlanLimitError(error));
        }
        QCOMPARE(SaveOutcome::planUsage(planOfError(error)), usage);

        OutcomePage f;
        QVERIFY(f.open());
        const auto done = f.planLimit(error);
        QVERIFY(f.sheetOpen(QStringLiteral("planLimitUpgrade")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("سقف پلن پر شده است"));
        QCOMPARE(f.text(QStringLiteral("planLimitMessage")), message);
        QCOMPARE(f.visible(QStringLiteral("planLimitUsage")), !usage.isEmpty());
        if (!usage.isEmpty())
            QCOMPARE(f.text(QStringLiteral("planLimitUsage")), usage);
        QQuickItem *icon = f.item(QStringLiteral("planLimitIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->property("name").toString(), QStringLiteral("workspace_premium"));
        // The light theme's amber, deep enough for an icon on the white sheet.
        QCOMPARE(icon->property("color").value<QColor>(), QColor("#B45309"));
        QQuickItem *button = f.item(QStringLiteral("planLimitUpgrade"));
        QCOMPARE(button->property("label").toString(), QStringLiteral("ارتقای اشتراک"));
        // Centred: the icon and the message's lines stand in the middle of the button's width.
        QQuickItem *text = f.item(QStringLiteral("planLimitMessage"));
        const qreal middle = button->mapToScene(QPointF(button->width() / 2, 0)).x();
        QVERIFY(qAbs(icon->mapToScene(QPointF(icon->width() / 2, 0)).x() - middle) < 1);
        QCOMPARE(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QCOMPARE(text->width(), button->width());

        if (QTest::currentDataTag() == QByteArrayLiteral("with limit"))
            f.pictures(QStringLiteral("seller-plan-limit"));
        if (QTest::currentDataTag() == QByteArrayLiteral("without plan"))
            f.pictures(QStringLiteral("seller-plan-limit-no-plan"));
        // Dismissed (outside the sheet): over, and nowhere to go.
        QVERIFY(!*done);
        QTest::mouseClick(f.customer->window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(f.sheetClosed(QStringLiteral("planLimitUpgrade")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return *done; }));
        QVERIFY(f.router()->location() != QStringLiteral("/s/plans"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The upgrade button closes the sheet, then the plans open over the page.
    void upgradeOpensThePlans()
    {
        OutcomePage f;
        f.router()->go(QStringLiteral("/s/products"));
        QVERIFY(f.open());
        const QString before = f.router()->location();
        const auto done = f.planLimit(std::make_exception_ptr(outcomePlanRefusal(JsonValue{{"limit", 10}, {"used", 10}})));
        QVERIFY(f.sheetOpen(QStringLiteral("planLimitUpgrade")));
        QVERIFY(f.click(QStringLiteral("planLimitUpgrade")));
        QVERIFY(f.sheetClosed(QStringLiteral("planLimitUpgrade")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return *done; }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.router()->location() == QStringLiteral("/s/plans"); }));
        // Pushed on top: going back leads to where the page was.
        QVERIFY(f.router()->pop());
        QCOMPARE(f.router()->location(), before);
    }

    // A plan-limit failure handed to QML by a rejected promise keeps what the sheet
    // needs; a plain failure is no plan-limit error.
    void aFailureFromQml_data()
    {
        QTest::addColumn<bool>("planLimit");
        QTest::newRow("plan limit") << true;
        QTest::newRow("server error") << false;
    }
    void aFailureFromQml()
    {
        QFETCH(bool, planLimit);
        const ApiException error = planLimit ? outcomePlanRefusal(JsonValue{{"limit", 5}, {"used", 5}})
                                             : ApiException::ofCode(QStringLiteral("server_error"), 500);
        OutcomePage f;
        QVERIFY(f.open());
        QVERIFY(QMetaObject::invokeMethod(f.root(), "planLimit", Q_ARG(QVariant, QVariant(QmlPromise::errorMap(error)))));
        QCOMPARE(f.root()->property("planLimitKnown").toBool(), planLimit);
        QVERIFY(f.sheetOpen(QStringLiteral("planLimitUpgrade")));
        QCOMPARE(f.text(QStringLiteral("planLimitMessage")), error.displayMessage());
        QCOMPARE(f.text(QStringLiteral("planLimitUsage")), planLimit ? QStringLiteral("۵ از ۵ محصول و پیشنهاد") : QString());
        QTest::keyClick(f.customer->window(), Qt::Key_Escape);
        QVERIFY(f.sheetClosed(QStringLiteral("planLimitUpgrade")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("outcomeDone").toBool(); }));
    }

    // Both sheets by keyboard: Tab reaches the button with its ring, Enter presses it,
    // Esc closes the sheet; the keyboard goes back to the field that had it.
    void bothSheetsByKeyboard_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("enter");
        QTest::newRow("warnings, Enter") << "saveOutcomeDone" << true;
        QTest::newRow("warnings, Esc") << "saveOutcomeDone" << false;
        QTest::newRow("plan limit, Enter") << "planLimitUpgrade" << true;
        QTest::newRow("plan limit, Esc") << "planLimitUpgrade" << false;
    }
    void bothSheetsByKeyboard()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, enter);
        OutcomePage f;
        f.router()->go(QStringLiteral("/s/products"));
        QVERIFY(f.open());
        const bool plan = sheet == u"planLimitUpgrade";
        const auto done = plan ? f.planLimit(std::make_exception_ptr(outcomePlanRefusal(JsonValue{{"limit", 3}, {"used", 3}})))
                               : f.saveOutcome(outcomeMeta(false, std::nullopt, {QStringLiteral("هشدار")}), std::nullopt);
        QVERIFY(f.sheetOpen(sheet));
        QQuickItem *button = f.item(sheet);
        QVERIFY(f.tabTo(button));
        QVERIFY2(f.ringShownOn(button), "the button shows no focus ring");
        if (plan && enter)
            f.pictures(QStringLiteral("seller-plan-limit-keyboard"));
        QTest::keyClick(f.customer->window(), enter ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(f.sheetClosed(sheet));
        QVERIFY(CustomerTestScope::waitUntil([&] { return *done; }));
        QCOMPARE(f.router()->location() == QStringLiteral("/s/plans"), plan && enter);
        QQuickItem *field = f.item(QStringLiteral("outcomePageField"));
        QQuickItem *focused = f.customer->window()->activeFocusItem();
        QVERIFY2(focused == field || field->isAncestorOf(focused), "the keyboard did not go back to the page");
    }
};

KELVARO_TEST(TestSaveOutcomeSheets)
#include "test_save_outcome_sheets.moc"
