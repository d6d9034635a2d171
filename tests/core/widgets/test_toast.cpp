// Toasts on virtual time: one at a time, a new one replaces the shown one, one
// without action leaves after its duration, one with an action stays until used.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/async/clock.h"
#include "core/widgets/error_display.h"
#include "core/widgets/toast.h"
#include "qml_harness.h"

using namespace std::chrono_literals;

namespace {
// Carries its two fields as gadget properties, so code holding it in a QVariant can read them by
// name through the meta-object without it being a QObject. errorTexts fills both fields to see
// which one wins.
struct Failure {
    Q_GADGET
    Q_PROPERTY(QString displayMessage MEMBER displayMessage)
    Q_PROPERTY(QString code MEMBER code)
public:
    QString displayMessage;
    QString code;
};
} // namespace
// Stands at global scope, because the macro specialises a Qt template and cannot do so from inside
// the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class TestToast : public QObject {
    Q_OBJECT

    static ToastState *host(QmlHarness &harness)
    {
        // Looks the state up from the same root item the toasts are raised on, so a test reads the
        // host its own call reached.
        return ToastState::of(harness.root());
    }

private slots:
    void withoutActionLeavesAfterThreeSeconds()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Item {}"));
        QVERIFY(Toast::success(harness.root(), QStringLiteral("ذخیره شد.")));
        ToastState *state = host(harness);
        QVERIFY(state->shown());
        QCOMPARE(state->message(), QStringLiteral("ذخیره شد."));
        QCOMPARE(state->color(), QColor(0x04, 0x78, 0x57));
        // The two steps pin the limit to the millisecond: still shown at 2999, gone at exactly
        // 3000.
        harness.clock().advance(2999ms);
        QVERIFY(state->shown());
        harness.clock().advance(1ms);
        QVERIFY(!state->shown());
    }

    void aNewToastReplacesTheShownOneAndRestartsTheTime()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Item {}"));
        Toast::info(harness.root(), QStringLiteral("اول"));
        // The second toast starts at 2000 ms, so it is due at 5000. The checks fall at 3500, past
        // the first one's end at 3000, and at 5000.
        harness.clock().advance(2000ms);
        Toast::warning(harness.root(), QStringLiteral("دوم"));
        ToastState *state = host(harness);
        QCOMPARE(state->message(), QStringLiteral("دوم"));
        QCOMPARE(state->icon(), QStringLiteral("warning"));
        // The first toast's time would have ended here.
        harness.clock().advance(1500ms);
        QVERIFY(state->shown());
        harness.clock().advance(1500ms);
        QVERIFY(!state->shown());
        // The bar on screen shows the current message.
        QCOMPARE(harness.find(QStringLiteral("toastMessage"))->property("text").toString(), QStringLiteral("دوم"));
    }

    void withActionStaysUntilUsed()
    {
        QmlHarness harness;
        // The callback counts in a root property, which lets the C++ side see whether and how
        // often it ran.
        QVERIFY(harness.load("property int retries: 0\n"
                             "function fail() { Toast.error(root, \"اتصال برقرار نشد.\", () => root.retries++) }"));
        harness.call("fail");
        ToastState *state = host(harness);
        QVERIFY(state->hasAction());
        // The call passed only a message and a callback, so this label is the default one.
        QCOMPARE(state->actionLabel(), QStringLiteral("تلاش مجدد"));
        QCOMPARE(state->color(), QColor(0xE1, 0x1D, 0x48));
        // Twenty times the three seconds a toast without action gets, so a timer left running
        // would show here.
        harness.clock().advance(60s);
        QVERIFY(state->shown());
        harness.settle(250);
        harness.click(harness.item(QStringLiteral("toastAction")));
        // One click must do both: run the callback exactly once and close the toast.
        QCOMPARE(harness.root()->property("retries").toInt(), 1);
        QVERIFY(!state->shown());
    }

    void aLabelWithoutActionIsNoAction()
    {
        QmlHarness harness;
        // The options name a label but no callback. The label is then dropped and the given 1500
        // ms applies, where a real action would have kept the toast up.
        QVERIFY(harness.load("function showIt() { Toast.show(root, \"پیام\", \"info\", { actionLabel: \"بازکردن\", duration: 1500 }) }"));
        harness.call("showIt");
        ToastState *state = host(harness);
        QVERIFY(!state->hasAction());
        QVERIFY(state->actionLabel().isEmpty());
        harness.clock().advance(1500ms);
        QVERIFY(!state->shown());
    }

    void errorTexts()
    {
        QCOMPARE(Toast::errorText(QStringLiteral("متن آماده")), QStringLiteral("متن آماده"));
        Failure failure{QStringLiteral("سرور در دسترس نیست."), QStringLiteral("server_error")};
        // The ready message is preferred although the code alone would also give a text, as the
        // map holding only a code shows below.
        QCOMPARE(Toast::errorText(QVariant::fromValue(failure)), QStringLiteral("سرور در دسترس نیست."));
        QCOMPARE(Toast::errorText(QVariantMap{{QStringLiteral("message"), QStringLiteral("پیام خطا")}}), QStringLiteral("پیام خطا"));
        QCOMPARE(Toast::errorText(QVariantMap{{QStringLiteral("code"), QStringLiteral("server_error")}}),
                 ApiException::ofCode(QStringLiteral("server_error")).displayMessage());
        QCOMPARE(Toast::errorText(ErrorDisplay::toVariant(ApiException(QStringLiteral("conflict"), QStringLiteral("تکراری است.")))),
                 QStringLiteral("تکراری است."));
        // A failure that says nothing gets the general message.
        QCOMPARE(Toast::errorText(QVariant()), QStringLiteral("مشکلی پیش آمد. لطفاً دوباره تلاش کنید."));
    }

    void noHostDoesNothing()
    {
        // The item has no parent and no window, so no host can be found from it. Both this and a
        // null item must give false.
        QQuickItem loose;
        QVERIFY(!Toast::info(&loose, QStringLiteral("هیچ")));
        QVERIFY(!Toast::show(nullptr, {QStringLiteral("هیچ"), {}, {}, 3000, {}, {}}));
    }
};

KELVARO_TEST(TestToast)
#include "test_toast.moc"
