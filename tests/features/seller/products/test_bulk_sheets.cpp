// The product list's filter sheet, delete confirmation, bulk price and stock sheets
// and bulk result, shown offscreen over a page of the sample seller: what each sheet
// answers (by mouse and keyboard), the warnings that keep it open, the exact body each
// answer makes against the substitute server, and the server's answer shown as a toast
// or as a sheet of per-item errors.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/router/screen_registry.h"
#include "customer_test_scope.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "features/seller/products/widgets/bulk_sheet_texts.h"
#include "features/seller/products/widgets/bulk_sheets.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {
// Both the sign-in in BulkPage's constructor and shop() take this number, so the catalogue a test
// reads is that of the seller whose page is shown. The two uses have to stay on the same value.
const char kBulkSeller[] = "09120000002";

// Runs a sheet's task on its own and keeps its answer once it has ended.
template <class T>
QCoro::Task<void> bulkTracked(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    *out = co_await std::move(task);
}

// The counterpart of bulkTracked for a task without a value. Both arguments come by value, so the
// coroutine frame keeps its own share of the flag; a reference could dangle, because callers drop
// the returned Task at once while the coroutine goes on.
QCoro::Task<void> bulkTrackedVoid(QCoro::Task<void> task, std::shared_ptr<bool> done)
{
    // The flag turns true after the awaited task has ended normally. If the task throws, this line
    // is left early, the flag stays false and the waiting test fails by timeout.
    co_await std::move(task);
    *done = true;
}

// Joins what a sheet test needs: a signed-in seller, a page to show sheets over, and helpers that
// find controls by object name. A test calls open() first, starts a sheet with run(), waits with
// sheetOpen(), acts by mouse or keys, then waits for the answer. The QML functions of the page are
// a second way to the same sheets.
struct BulkPage : SampleScreen {
    BulkPage()
    {
        Scope &s = customer->scope();
        // The registry is scanned before the scope gets it, so whoever asks the scope for it finds
        // it already filled.
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kBulkSeller), true);
    }
    // A page with the QML road to the sheets.
    bool open(QSize size = QSize(1280, 860))
    {
        // take() lowers "answered" before it waits on the promise, so a second sheet on the same
        // page can't be taken as finished by the first one's flag. The flag is separate from
        // "answer" because undefined or null can itself be an answer, for instance when showResult
        // ends without a value.
        return show(R"(
            property var answer: undefined
            property bool answered: false
            function take(promise) { root.answered = false; promise.then(v => { root.answer = v; root.answered = true }) }
            function price(count) { take(SpBulkSheets.showBulkPrice(root, count)) }
            function stock(count) { take(SpBulkSheets.showBulkStock(root, count)) }
            function remove(count) { take(SpBulkSheets.confirmDelete(root, count)) }
            function filter(current) { take(SpBulkSheets.showFilter(root, current)) }
            function result(r) { take(SpBulkSheets.showResult(root, r)) }
        )",
                    size);
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    SellerProductsRepository &repo() { return *sellerProductsRepositoryProvider(customer->scope()); }
    // Handed out by reference, so a later read sees what the server has changed since:
    // deleteConfirmation looks up product 7004 here after the bulk delete and expects it gone.
    SandboxJson &shop() { return SandboxCatalogue::of(server, kBulkSeller); }

    // Starts the task and returns at once, while the sheet is still waiting for the user. The
    // outer optional says whether the task has ended. Where a sheet answers an optional itself,
    // the inner one says whether the user gave an answer: after Esc on the price sheet,
    // has_value() is true and **answer is nullopt. Wait for has_value() before dereferencing
    // twice.
    template <class T>
    std::shared_ptr<std::optional<T>> run(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        bulkTracked(std::move(task), out);
        return out;
    }
    // A sheet is recognised by a button of its own, since the title's object name is shared by
    // several sheets. The wait for rest comes second, and is skipped when the button never shows.
    bool sheetOpen(const QString &button)
    {
        return waitShown(button) && CustomerTestScope::waitForRest(customer->window());
    }
    // Two titles are checked because the delete confirmation names its title differently from the
    // other sheets. Tests wait here before opening another sheet, so that a control of the closing
    // one isn't found in its place.
    bool sheetClosed()
    {
        return CustomerTestScope::waitUntil(
            [&] { return !visible(QStringLiteral("sheetTitle")) && !visible(QStringLiteral("confirmTitle")); });
    }
    // The short settle after the key press lets callers read the result directly, as
    // priceSheetTabOrder does with the window's active focus item after each Tab.
    void key(Qt::Key k)
    {
        QTest::keyClick(customer->window(), k);
        CustomerTestScope::settle(10);
    }
    // Clicks the chip so labelled inside the named chip row.
    bool chip(const QString &row, const QString &label)
    {
        // All chips carry the same object name, so the row they sit in has to tell them apart. In
        // the filter sheet the label "همه" stands in both the kind row and the stock row; a search
        // by label alone could click the wrong one. A missing row or label gives false, which the
        // caller's QVERIFY reports.
        QQuickItem *holder = item(row);
        if (!holder)
            return false;
        for (QQuickItem *c : shown(QStringLiteral("choiceChip")))
            if (c->property("label").toString() == label && holder->isAncestorOf(c))
                return click(c);
        return false;
    }
    // Labels come in the order shown() lists the chips, and tests compare that order exactly. A
    // missing row gives an empty list, so a test that expects chips fails on the comparison rather
    // than on a null pointer.
    QStringList chipLabels(const QString &row)
    {
        QStringList out;
        QQuickItem *holder = item(row);
        for (QQuickItem *c : shown(QStringLiteral("choiceChip")))
            if (holder && holder->isAncestorOf(c))
                out << c->property("label").toString();
        return out;
    }
    // Chooses a segment of a segmented control by its value.
    bool segment(const QString &control, const QString &value)
    {
        // The segment's object name is built from its value, so "set" is looked up as
        // "segment_set". The ancestor check keeps the click inside the named control if another
        // one on the page has a segment of the same value.
        QQuickItem *holder = item(control);
        if (!holder)
            return false;
        for (QQuickItem *it : shown(QStringLiteral("segment_") + value))
            if (holder->isAncestorOf(it))
                return click(it);
        return false;
    }
    // Focuses the text editor inside a field and types into it.
    void typeInto(const QString &field, const QString &text)
    {
        // QVERIFY2 in a helper marks the test as failed but returns from this helper alone. The
        // calling test runs on after it, so the first failure reported is the one to read.
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        // Fields come in two shapes: some expose their editor directly, others wrap an inner field
        // that has it. The wrapper is tried second, when the direct property holds no item.
        QQuickItem *editor = f->property("editor").value<QQuickItem *>();
        if (!editor) {
            const QVariant inner = f->property("field");
            if (auto *innerField = inner.value<QQuickItem *>())
                editor = innerField->property("editor").value<QQuickItem *>();
        }
        QVERIFY2(editor, "no editor");
        // Keys go to the item with active focus, so the editor itself takes it, not the field
        // around it. Callers press Return straight after typing and rely on the focus still being
        // here.
        editor->forceActiveFocus(Qt::TabFocusReason);
        type(text);
    }
    // Tests call server.clearRequests() before the repository call they examine, so that first()
    // and size() speak of that call and not of requests made while the page was loading.
    QList<SandboxRequest> sent(const QString &path) const { return server.requestsTo(path); }
};

SpWarehouse bulkWarehouse(qint64 id, const QString &name)
{
    // Only the id and the name are filled in; the other members keep their defaults, which is
    // enough for choosing a start warehouse and labelling the chips.
    SpWarehouse w;
    w.id = id;
    w.name = name;
    return w;
}
} // namespace

// The rule tests call SpBulkRules directly and need no window. Each test that shows a sheet or
// talks to the server builds its own BulkPage, so changes such as deleted products or a set price
// don't reach the next test. Slots ending in _data give the rows that the slot of the same name
// runs through once each.
class TestBulkSheets : public QObject {
    Q_OBJECT
private slots:
    // The price sheet's submit: the value sent, or the warning that keeps it open.
    void priceSubmit_data()
    {
        // Each row fills either "value" or "warning", and an empty warning marks the row as
        // accepted. The amount is -1 for a field left empty, because 0 is a case of its own. In
        // refused rows sendsDirection isn't read, since the test returns after comparing the
        // warning.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<qint64>("amount"); // -1: none
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("sendsDirection");
        // Covers three conversions at once: the surrounding spaces are trimmed, the Persian digits
        // become Latin ones, and the decimal sign "٫" becomes a point, so " ۱۲٫۵ " has to leave as
        // "12.5".
        QTest::newRow("percent in Persian digits") << "percent" << "increase" << QStringLiteral(" ۱۲٫۵ ") << qint64(-1)
                                                   << "12.5" << QString() << true;
        QTest::newRow("percent in Latin digits") << "percent" << "increase" << "12.5" << qint64(-1) << "12.5" << QString() << true;
        // Arabic-Indic digits look much like Persian ones but are other code points (U+0660
        // onwards against U+06F0 onwards), so they need a row of their own.
        QTest::newRow("percent in Arabic-Indic digits") << "percent" << "decrease" << QStringLiteral("٢٠") << qint64(-1) << "20"
                                                        << QString() << true;
        QTest::newRow("decrease 99.9") << "percent" << "decrease" << "99.9" << qint64(-1) << "99.9" << QString() << true;
        // The border for a decrease: 99.9 percent still leaves something of the price, 100 percent
        // would leave 0 and is refused. The limit holds for decreases alone, as the next row shows
        // with an increase of 150.
        QTest::newRow("decrease 100") << "percent" << "decrease" << "100" << qint64(-1) << QString()
                                      << SpBulkTexts::decreaseBelowHundred() << true;
        QTest::newRow("increase 150") << "percent" << "increase" << "150" << qint64(-1) << "150" << QString() << true;
        QTest::newRow("percent 0") << "percent" << "increase" << "0" << qint64(-1) << QString() << SpBulkTexts::enterPercent() << true;
        QTest::newRow("percent negative") << "percent" << "increase" << "-5" << qint64(-1) << QString()
                                          << SpBulkTexts::enterPercent() << true;
        QTest::newRow("percent empty") << "percent" << "increase" << "" << qint64(-1) << QString() << SpBulkTexts::enterPercent() << true;
        QTest::newRow("percent not a number") << "percent" << "increase" << "abc" << qint64(-1) << QString()
                                              << SpBulkTexts::enterPercent() << true;
        // In amount mode the value comes from the amount field. The "12" left in the percent field
        // must not get into the answer, and in the next row it must not stand in for a missing
        // amount.
        QTest::newRow("amount") << "amount" << "decrease" << "12" << qint64(25000) << "25000" << QString() << true;
        QTest::newRow("amount none") << "amount" << "increase" << "12" << qint64(-1) << QString() << SpBulkTexts::enterAmount() << true;
        QTest::newRow("amount 0") << "amount" << "increase" << "" << qint64(0) << QString() << SpBulkTexts::enterAmount() << true;
        // The direction is still "decrease" from an earlier choice, but a set price has none, so
        // the accepted input must carry nullopt instead of the leftover.
        QTest::newRow("set drops the direction") << "set" << "decrease" << "" << qint64(1290000) << "1290000" << QString() << false;
        QTest::newRow("set none") << "set" << "increase" << "" << qint64(-1) << QString() << SpBulkTexts::enterAmount() << false;
    }
    void priceSubmit()
    {
        QFETCH(QString, mode);
        QFETCH(QString, direction);
        QFETCH(QString, percent);
        QFETCH(qint64, amount);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        QFETCH(bool, sendsDirection);
        // Turns the row's -1 into a missing amount while 0 stays a given 0, so both ways to the
        // "enter an amount" warning are tested. The result is a variant of warning text or
        // accepted input.
        const auto checked = SpBulkRules::checkPrice(mode, direction, percent,
                                                     amount < 0 ? std::nullopt : std::optional<qint64>(amount), 1000);
        if (!warning.isEmpty()) {
            // std::get throws if the variant holds the other type, so a price accepted by mistake
            // fails here even before the texts are compared.
            QCOMPARE(std::get<QString>(checked), warning);
            return;
        }
        // The accepted input is also sent through priceMap and priceOf at the end, and must come
        // back equal. That includes a missing direction, which has to return as nullopt and not as
        // an empty string.
        const SpBulkPriceInput input = std::get<SpBulkPriceInput>(checked);
        QCOMPARE(input.mode, mode);
        QCOMPARE(input.value, value);
        QCOMPARE(input.rounding, qint64(1000));
        QCOMPARE(input.direction, sendsDirection ? std::optional<QString>(direction) : std::nullopt);
        // As QML hands it back.
        QCOMPARE(SpBulkRules::priceOf(SpBulkRules::priceMap(input)), std::optional<SpBulkPriceInput>(input));
    }

    // The stock sheet's submit, and the warehouse it starts with.
    void stockSubmit_data()
    {
        // A missing quantity is -2 here and not -1 as in the price rows, because -1 is itself
        // tested as a negative quantity that must be refused.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("quantity"); // -2: none
        QTest::addColumn<bool>("accepted");
        // Zero depends on the mode. Setting the stock to 0 is a real change and is accepted, while
        // increasing or decreasing by 0 would change nothing and gets the warning.
        QTest::newRow("set 0") << "set" << qint64(0) << true;
        QTest::newRow("set 12") << "set" << qint64(12) << true;
        QTest::newRow("increase 0") << "increase" << qint64(0) << false;
        QTest::newRow("decrease 0") << "decrease" << qint64(0) << false;
        QTest::newRow("decrease 3") << "decrease" << qint64(3) << true;
        QTest::newRow("negative") << "set" << qint64(-1) << false;
        QTest::newRow("none") << "set" << qint64(-2) << false;
    }
    void stockSubmit()
    {
        QFETCH(QString, mode);
        QFETCH(qint64, quantity);
        QFETCH(bool, accepted);
        const auto checked = SpBulkRules::checkStock(mode, quantity == -2 ? std::nullopt : std::optional<qint64>(quantity), 2);
        if (!accepted) {
            QCOMPARE(std::get<QString>(checked), SpBulkTexts::enterQuantity());
            return;
        }
        // The warehouse id 2 given to checkStock has to arrive in the input untouched. The extra
        // parentheses keep the preprocessor from splitting the braced value at its commas into
        // more macro arguments.
        QCOMPARE(std::get<SpBulkStockInput>(checked), (SpBulkStockInput{mode, quantity, 2}));
    }
    void stockStartsAtTheDefaultWarehouse()
    {
        // The default, 9, is deliberately the second in the list, so getting 9 shows that the
        // default wins over the first entry. Without a default the first entry, 4, is taken, and
        // an empty list gives none.
        const QList<SpWarehouse> two{bulkWarehouse(4, QStringLiteral("الف")), bulkWarehouse(9, QStringLiteral("ب"))};
        QCOMPARE(SpBulkRules::startWarehouse(9, two), std::optional<qint64>(9));
        QCOMPARE(SpBulkRules::startWarehouse(std::nullopt, two), std::optional<qint64>(4));
        QCOMPARE(SpBulkRules::startWarehouse(std::nullopt, {}), std::nullopt);
    }

    // The price sheet by hand: Persian digits typed into the percent field, a switch to
    // "set" and back keeps each value, Enter submits; a refused value warns and keeps
    // the sheet with what was typed; the answer makes the server's body, "set" without
    // a direction.
    void priceSheetByHand()
    {
        BulkPage f;
        QVERIFY(f.open());
        // The sheet takes the number of products for its title and nothing else about them. The
        // ids come in later, when the test itself passes the answer to the repository.
        auto answer = f.run(showBulkPriceSheet(f.page(), 3));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkPriceApply")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("تغییر قیمت ۳ محصول"));
        QCOMPARE(f.chipLabels(QStringLiteral("bulkPriceRounding")),
                 (QStringList{QStringLiteral("بدون گرد کردن"), QStringLiteral("۱٬۰۰۰ تومان"), QStringLiteral("۱۰٬۰۰۰ تومان"),
                              QStringLiteral("۱۰۰٬۰۰۰ تومان")}));
        QVERIFY(f.visible(QStringLiteral("bulkPriceDirection")));

        // The direction has to be "decrease" before 100 is typed: as an increase, 100 percent
        // would be accepted and the sheet would close instead of warning.
        QVERIFY(f.segment(QStringLiteral("bulkPriceDirection"), QStringLiteral("decrease")));
        f.typeInto(QStringLiteral("bulkPricePercent"), QStringLiteral("۱۰۰"));
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SpBulkTexts::decreaseBelowHundred(); }));
        QVERIFY(f.visible(QStringLiteral("bulkPriceApply")));
        // Together with the visible button this shows that the refusal happened inside the sheet:
        // its task is still waiting, and the caller has heard nothing yet.
        QVERIFY(!answer->has_value());

        // A set price: its own field, no direction; the percent is kept for the way back.
        QVERIFY(f.segment(QStringLiteral("bulkPriceMode"), QStringLiteral("set")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("bulkPriceDirection")); }));
        QVERIFY(f.visible(QStringLiteral("bulkPriceAmount")));
        f.typeInto(QStringLiteral("bulkPriceAmount"), QStringLiteral("1290000"));
        QVERIFY(f.segment(QStringLiteral("bulkPriceMode"), QStringLiteral("percent")));
        QVERIFY(f.waitShown(QStringLiteral("bulkPricePercent")));
        // The field was filled with "۱۰۰", yet its value ends in Latin "100", so the digits were
        // converted on the way in. The switch to "set" and back hasn't lost them.
        QVERIFY(f.item(QStringLiteral("bulkPricePercent"))->property("value").toString().endsWith(QStringLiteral("100")));
        QVERIFY(f.segment(QStringLiteral("bulkPriceMode"), QStringLiteral("set")));
        QVERIFY(f.chip(QStringLiteral("bulkPriceRounding"), QStringLiteral("۱۰٬۰۰۰ تومان")));
        QVERIFY(f.click(QStringLiteral("bulkPriceApply")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        QVERIFY(f.sheetClosed());
        const std::optional<SpBulkPriceInput> input = **answer;
        QVERIFY(input);
        // "decrease" was chosen earlier and the percent field still holds 100, yet neither is in
        // the answer: the direction is nullopt and the value is the amount. The rounding is the
        // number behind the chip "۱۰٬۰۰۰ تومان", 10000.
        QCOMPARE(*input, (SpBulkPriceInput{QStringLiteral("set"), std::nullopt, QStringLiteral("1290000"), 10000}));

        f.server.clearRequests();
        const QList<qint64> twoIds{7001, 7002};
        const SpBulkResult result = awaitTask(f.repo().bulkPrice(twoIds, input->mode, input->direction,
                                                                 input->value, input->rounding));
        const QList<SandboxRequest> sent = f.sent(QStringLiteral("/seller/products/bulk/price"));
        QCOMPARE(sent.size(), 1);
        // Compared as text, so the order of the keys counts too. The price travels as a string,
        // "1290000", while the rounding is a number, and a missing direction leaves its key out
        // instead of sending null.
        QCOMPARE(QString::fromUtf8(sent.first().body),
                 QStringLiteral(R"({"ids":[7001,7002],"mode":"set","value":"1290000","round_to_toman":10000})"));
        QCOMPARE(result.count, qint64(2));
        QVERIFY(result.errors.isEmpty());
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // A percentage typed in Persian digits with "٫" leaves as the Latin text; Esc
    // dismisses the sheet with no answer.
    void pricePercentByKeyboard()
    {
        BulkPage f;
        QVERIFY(f.open());
        auto answer = f.run(showBulkPriceSheet(f.page(), 2));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkPriceApply")));
        f.typeInto(QStringLiteral("bulkPricePercent"), QStringLiteral("۷٫۵"));
        // Qt tells the keypad's Enter from the main Return key, which priceSheetByHand uses. Both
        // have to submit.
        f.key(Qt::Key_Enter);
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        // Direction, mode and rounding weren't touched, so this also fixes the sheet's starting
        // values: percent, increase, and 0 for no rounding.
        QCOMPARE(**answer, std::optional<SpBulkPriceInput>(
                               SpBulkPriceInput{QStringLiteral("percent"), QStringLiteral("increase"), QStringLiteral("7.5"), 0}));
        QVERIFY(f.sheetClosed());

        f.server.clearRequests();
        const QList<qint64> oneId{7001};
        awaitTask(f.repo().bulkPrice(oneId, QStringLiteral("percent"), QStringLiteral("increase"),
                                     QStringLiteral("7.5"), 0));
        QCOMPARE(QString::fromUtf8(f.sent(QStringLiteral("/seller/products/bulk/price")).first().body),
                 QStringLiteral(R"({"ids":[7001],"mode":"percent","direction":"increase","value":"7.5","round_to_toman":0})"));

        auto dismissed = f.run(showBulkPriceSheet(f.page(), 2));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkPriceApply")));
        f.key(Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return dismissed->has_value(); }));
        // The task has ended, so the outer optional is filled; the inner one is empty because Esc
        // gives no input. That is how a caller tells a dismissal from a submitted price.
        QCOMPARE(**dismissed, std::nullopt);
    }

    // By Tab the price sheet goes through the modes, the directions, the percent field,
    // the rounding chips and the submit button in reading order, each control showing
    // its focus ring (a field its focused border); Space on a chip chooses it.
    void priceSheetTabOrder()
    {
        BulkPage f;
        QVERIFY(f.open());
        auto answer = f.run(showBulkPriceSheet(f.page(), 2));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkPriceApply")));
        QQuickWindow *window = f.customer->window();
        // The names are in the expected Tab order, and the list serves twice: to find which
        // control holds the focus, and as the order compared at the end.
        const QStringList holders{QStringLiteral("bulkPriceMode"), QStringLiteral("bulkPriceDirection"),
                                  QStringLiteral("bulkPricePercent"), QStringLiteral("bulkPriceRounding"),
                                  QStringLiteral("bulkPriceApply")};
        // Focus lands on a segment, a chip or an inner editor, so the control is found by walking
        // the names and testing for the item itself or an ancestor. An empty string means that the
        // focus is outside all five.
        auto holderOf = [&](QQuickItem *focused) {
            for (const QString &name : holders) {
                QQuickItem *h = f.item(name);
                if (h && (h == focused || h->isAncestorOf(focused)))
                    return name;
            }
            return QString();
        };
        // Looks at direct children only, so a control has to keep its ring right below the item
        // that takes the focus for this test to find it.
        auto ringShown = [](QQuickItem *focused) {
            for (QQuickItem *child : focused->childItems())
                if (child->objectName() == u"focusRing" && child->isVisible())
                    return true;
            return false;
        };
        QStringList order;
        QQuickItem *roundingChip = nullptr;
        // Segments and chips may each take a Tab stop, so there can be more presses than controls.
        // The bound of 16 ends the loop when the focus never reaches the submit button; the
        // comparison of the order then fails instead of the test hanging.
        for (int i = 0; i < 16 && !order.contains(QStringLiteral("bulkPriceApply")); ++i) {
            f.key(Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            const QString holder = holderOf(focused);
            if (holder.isEmpty())
                continue;
            if (holder != u"bulkPricePercent")
                QVERIFY2(ringShown(focused), qPrintable(holder));
            if (holder == u"bulkPriceRounding" && !roundingChip)
                roundingChip = focused;
            // Several stops in a row inside one control count once, so moving through the rounding
            // chips adds one entry. Coming back to a control after another one adds it again,
            // which makes the final comparison fail.
            if (order.isEmpty() || order.last() != holder)
                order << holder;
        }
        QCOMPARE(order, holders);

        // Space on the first rounding chip after "no rounding" chooses 1,000 toman.
        QVERIFY(roundingChip);
        // The loop has ended on the submit button, so the focus goes back to the first rounding
        // chip, "no rounding". One Tab from there reaches the second chip, whose value is 1000.
        roundingChip->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Tab);
        f.key(Qt::Key_Space);
        QCOMPARE(f.item(QStringLiteral("bulkPriceRounding"))->property("currentValue").toInt(), 1000);
        f.key(Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        // The rounding was changed before Esc, but a dismissed sheet must not hand over a
        // half-made choice.
        QCOMPARE(**answer, std::nullopt);
    }

    // The stock sheet: chips only from two warehouses, starting at the default one; a
    // refused quantity warns and keeps the sheet; the body carries the warehouse only
    // when the sheet gave one.
    void stockSheet_data()
    {
        // With a single warehouse there is nothing to choose, so no chips show, yet its id is
        // still sent. With no warehouse the expected id is -1, which the test turns into nullopt
        // and a body without the key.
        QTest::addColumn<int>("warehouses");
        QTest::addColumn<QString>("pick"); // a chip to choose, or empty
        QTest::addColumn<qint64>("sentWarehouse"); // -1: none
        QTest::newRow("two, the second chosen") << 2 << QStringLiteral("انبار اصفهان") << qint64(2);
        QTest::newRow("two, the default kept") << 2 << QString() << qint64(1);
        QTest::newRow("one, no chips") << 1 << QString() << qint64(1);
        QTest::newRow("none") << 0 << QString() << qint64(-1);
    }
    void stockSheet()
    {
        QFETCH(int, warehouses);
        QFETCH(QString, pick);
        QFETCH(qint64, sentWarehouse);
        BulkPage f;
        QVERIFY(f.open());
        QList<SpWarehouse> list{bulkWarehouse(1, QStringLiteral("انبار مرکزی تهران")),
                                bulkWarehouse(2, QStringLiteral("انبار اصفهان"))};
        // Cuts the list to the row's count: 2 keeps both, 1 keeps Tehran, and 0 gives an empty
        // list. The default id follows the same count, since with no warehouses there is no
        // default to name.
        list = list.mid(0, warehouses);
        const std::optional<qint64> defaultId = warehouses > 0 ? std::optional<qint64>(1) : std::nullopt;
        auto answer = f.run(showBulkStockSheet(f.page(), 12, defaultId, list));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkStockApply")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("تغییر موجودی ۱۲ محصول"));
        QCOMPARE(f.visible(QStringLiteral("bulkStockWarehouse")), warehouses >= 2);
        if (warehouses >= 2)
            QCOMPARE(f.chipLabels(QStringLiteral("bulkStockWarehouse")),
                     (QStringList{QStringLiteral("انبار مرکزی تهران"), QStringLiteral("انبار اصفهان")}));
        if (!pick.isEmpty())
            QVERIFY(f.chip(QStringLiteral("bulkStockWarehouse"), pick));

        // The mode has to be "increase" for the zero typed next to be refused; in "set" mode 0 is
        // a valid quantity and would close the sheet.
        QVERIFY(f.segment(QStringLiteral("bulkStockMode"), QStringLiteral("increase")));
        f.typeInto(QStringLiteral("bulkStockQuantity"), QStringLiteral("۰"));
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SpBulkTexts::enterQuantity(); }));
        QVERIFY(f.visible(QStringLiteral("bulkStockApply")));
        QVERIFY(!answer->has_value());
        // The refusal left the sheet usable: the same field takes a new quantity and a second
        // Return submits it, with the warehouse chosen before the warning still in force.
        f.typeInto(QStringLiteral("bulkStockQuantity"), QStringLiteral("5"));
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        const std::optional<SpBulkStockInput> input = **answer;
        QVERIFY(input);
        const std::optional<qint64> wanted = sentWarehouse < 0 ? std::nullopt : std::optional<qint64>(sentWarehouse);
        QCOMPARE(*input, (SpBulkStockInput{QStringLiteral("increase"), 5, wanted}));

        f.server.clearRequests();
        const QList<qint64> oneId{7001};
        // The nullopt in fourth place is the list of variant ids, as this change goes by product
        // ids. The warehouse id follows it and is passed on just as the sheet gave it.
        awaitTask(f.repo().bulkStock(input->mode, input->quantity, oneId, std::nullopt, input->warehouseId));
        const QString warehouseKey = wanted ? QStringLiteral(R"(,"warehouse_id":%1)").arg(*wanted) : QString();
        QCOMPARE(QString::fromUtf8(f.sent(QStringLiteral("/seller/products/bulk/stock")).first().body),
                 QStringLiteral(R"({"ids":[7001],"mode":"increase","quantity":5)") + warehouseKey + QLatin1Char('}'));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Through QML the stock sheet awaits the editor options for its warehouses (the
    // sample shop's two, starting at the default), and answers as a map.
    void stockSheetThroughQml()
    {
        BulkPage f;
        QVERIFY(f.open());
        // A QML function with untyped parameters takes each of them as a QVariant, so the count
        // has to be wrapped as one for the call to be found.
        QVERIFY(QMetaObject::invokeMethod(f.root(), "stock", Q_ARG(QVariant, 4)));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkStockApply")));
        QCOMPARE(f.chipLabels(QStringLiteral("bulkStockWarehouse")),
                 (QStringList{QStringLiteral("انبار مرکزی تهران"), QStringLiteral("انبار اصفهان")}));
        QVERIFY(f.item(QStringLiteral("bulkStockWarehouse"))->property("currentValue").toDouble() == 1);
        // No mode is chosen here, so the sheet is still in its starting mode "set", where 0 is
        // accepted. The answer below confirms both.
        f.typeInto(QStringLiteral("bulkStockQuantity"), QStringLiteral("0"));
        QVERIFY(f.click(QStringLiteral("bulkStockApply")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("answered").toBool(); }));
        // The QML side stores a JavaScript object in a "var" property, which reaches C++ as a
        // QJSValue inside the QVariant. It has to be unwrapped before it can be read as a map.
        const QVariantMap answer = f.root()->property("answer").value<QJSValue>().toVariant().toMap();
        QCOMPARE(answer.value(QStringLiteral("mode")).toString(), QStringLiteral("set"));
        QCOMPARE(answer.value(QStringLiteral("quantity")).toInt(), 0);
        QCOMPARE(answer.value(QStringLiteral("warehouseId")).toInt(), 1);
    }

    // The delete confirmation: its words; true only through the confirm button; the
    // bulk delete then removes the products and its message is the toast.
    void deleteConfirmation()
    {
        BulkPage f;
        QVERIFY(f.open());
        auto cancelled = f.run(confirmBulkDelete(f.page(), 2));
        QVERIFY(f.sheetOpen(QStringLiteral("confirmButton")));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), QStringLiteral("حذف ۲ محصول"));
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), SpBulkTexts::deleteMessage());
        QCOMPARE(f.property(QStringLiteral("confirmButton"), "label").toString(), QStringLiteral("حذف"));
        f.key(Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return cancelled->has_value(); }));
        // This sheet answers a plain bool, so a dismissal is false and not an empty inner
        // optional. The wait for has_value() is what tells "answered no" from "not answered yet".
        QCOMPARE(**cancelled, false);

        auto confirmed = f.run(confirmBulkDelete(f.page(), 2));
        QVERIFY(f.sheetOpen(QStringLiteral("confirmButton")));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return confirmed->has_value(); }));
        QCOMPARE(**confirmed, true);
        QVERIFY(f.sheetClosed());

        f.server.clearRequests();
        const QList<qint64> twoIds{7004, 7005};
        // Confirming deletes nothing by itself: the sheet gives true, and the caller then makes
        // the request, as the test does here.
        const SpBulkResult result = awaitTask(f.repo().bulkDelete(twoIds));
        QCOMPARE(QString::fromUtf8(f.sent(QStringLiteral("/seller/products/bulk/delete")).first().body),
                 QStringLiteral(R"({"ids":[7004,7005]})"));
        QCOMPARE(result.deleted, twoIds);
        QVERIFY(!SandboxCatalogue::product(f.shop(), 7004));
        auto done = std::make_shared<bool>(false);
        bulkTrackedVoid(showBulkResult(f.page(), result), done);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("۲ محصول حذف شد."); }));
        // Checked without a further wait: on the toast road showBulkResult ends by itself once the
        // toast is up. With errors it waits for the user to close the sheet.
        QVERIFY(*done);
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Per-item errors: a stock change that takes in the digital audio book answers an
    // error line for it, and the result opens the sheet (summary, then one warning per
    // line) instead of a toast; Enter closes it. Without errors the summary is a toast.
    void bulkResultAsSheetOrToast()
    {
        BulkPage f;
        QVERIFY(f.open());
        // 7001 is an ordinary product and 7007 the audio book, so one change succeeds and one is
        // refused: a count of 1 and one error line from a single request.
        const QList<qint64> withBook{7001, 7007};
        const SpBulkResult withError = awaitTask(f.repo().bulkStock(QStringLiteral("set"), 8, withBook));
        QCOMPARE(withError.count, qint64(1));
        QCOMPARE(withError.errors.size(), 1);
        // Compares just the start, the product's name and a colon, so that the user can tell which
        // product was refused. The reason after it is left open.
        QVERIFY(withError.errors.first().startsWith(QStringLiteral("کتاب صوتی «عکاسی با موبایل»: ")));

        auto done = std::make_shared<bool>(false);
        bulkTrackedVoid(showBulkResult(f.page(), withError), done);
        QVERIFY(f.sheetOpen(QStringLiteral("bulkResultDone")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("نتیجهٔ عملیات گروهی"));
        // The first note is the summary built from the count, and the error lines follow in the
        // server's order. The toast must stay empty, or the same result would be told twice.
        QCOMPARE(f.texts(QStringLiteral("noteBoxText")), QStringList{QStringLiteral("انجام شد (۱ مورد).")} + withError.errors);
        QCOMPARE(f.toast(), QString());
        QVERIFY(!*done);
        f.item(QStringLiteral("bulkResultDone"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return *done; }));
        QVERIFY(f.sheetClosed());

        // Only the variant of a simple product, by its variant id: the way quick stock goes.
        const qint64 headsetVariant = SandboxCatalogue::product(f.shop(), 7001)->value("variant_id", qint64(0));
        const QList<qint64> variantIds{headsetVariant};
        // The product ids are nullopt and the variant ids carry the target, the reverse of the
        // other stock calls. The count is then of variants, here 1.
        const SpBulkResult variantOnly =
            awaitTask(f.repo().bulkStock(QStringLiteral("decrease"), 2, std::nullopt, variantIds));
        QCOMPARE(variantOnly.count, qint64(1));
        QVERIFY(variantOnly.errors.isEmpty());

        // The QML road: {count, message, errors}.
        const QVariantMap five{{QStringLiteral("count"), 5}, {QStringLiteral("errors"), QVariantList()}};
        // The map has a count and an empty error list but no message, so the toast's text has to
        // be made from the count: 5 gives "انجام شد (۵ مورد).".
        QVERIFY(QMetaObject::invokeMethod(f.root(), "result", Q_ARG(QVariant, five)));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("انجام شد (۵ مورد)."); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("answered").toBool(); }));
        QVERIFY(!f.visible(QStringLiteral("sheetTitle")));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // The filter sheet starts from the current filter, changes kind and stock by its
    // chips, picks a category through the picker (its name looked up), and "اعمال"
    // keeps the query; "حذف فیلترها" keeps only the query.
    void filterSheet()
    {
        BulkPage f;
        QVERIFY(f.open());
        const SpFormOptions options = awaitTask(f.repo().formOptions());
        SpProductsFilter current;
        current.query = QStringLiteral("قاب");
        current.kind = QStringLiteral("own");
        auto answer = f.run(showProductsFilterSheet(f.page(), current, options));
        QVERIFY(f.sheetOpen(QStringLiteral("filterApply")));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("فیلتر محصولات"));
        QCOMPARE(f.chipLabels(QStringLiteral("filterKind")),
                 (QStringList{QStringLiteral("همه"), QStringLiteral("محصولات من"), QStringLiteral("پیشنهادها")}));
        // Reads the selection from the chips as drawn, not from the form behind them, so it shows
        // what the user sees. The result is a list, so two chips selected in one row would fail
        // the comparison with a single label.
        auto selectedIn = [&](const QString &row) {
            QStringList out;
            QQuickItem *holder = f.item(row);
            for (QQuickItem *c : f.shown(QStringLiteral("choiceChip")))
                if (holder->isAncestorOf(c) && c->property("selected").toBool())
                    out << c->property("label").toString();
            return out;
        };
        QCOMPARE(selectedIn(QStringLiteral("filterKind")), QStringList{QStringLiteral("محصولات من")});
        // No stock choice was put in the filter, and the sheet shows that as the chip "همه"
        // instead of leaving the row without a selection.
        QCOMPARE(selectedIn(QStringLiteral("filterStock")), QStringList{QStringLiteral("همه")});

        QVERIFY(f.chip(QStringLiteral("filterKind"), QStringLiteral("پیشنهادها")));
        QVERIFY(f.chip(QStringLiteral("filterStock"), QStringLiteral("ناموجود")));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return selectedIn(QStringLiteral("filterStock")) == QStringList{QStringLiteral("ناموجود")}; }));

        // A leaf of the tree, found through the picker's search and picked by its row.
        QString name;
        // Takes the first selectable category without children, as the check for an empty name
        // ends the choice after one match. Going by the loaded options keeps the test free of a
        // fixed category name.
        for (const SpCategory &c : options.flatCategories())
            if (c.selectable && c.children.isEmpty() && name.isEmpty())
                name = c.name;
        QVERIFY(!name.isEmpty());
        QVERIFY(f.click(QStringLiteral("filterCategory")));
        QVERIFY(f.sheetOpen(QStringLiteral("pickerSearchInput")));
        f.item(QStringLiteral("pickerSearchInput"))->forceActiveFocus(Qt::TabFocusReason);
        f.type(name);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.texts(QStringLiteral("categoryName")).contains(name); }));
        // The row to click is found by position: the index of the name among the shown names is
        // used among the shown rows. This depends on each row having one name and on both lists
        // coming in the same order.
        QVERIFY(f.click(f.shown(QStringLiteral("categoryRowTap")).at(f.texts(QStringLiteral("categoryName")).indexOf(name))));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("categoryPickerContent")); }));
        QCOMPARE(f.item(QStringLiteral("filterCategory"))->property("value").toString(), name);
        QVERIFY(f.click(QStringLiteral("filterApply")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return answer->has_value(); }));
        const std::optional<SpProductsFilter> applied = **answer;
        QVERIFY(applied);
        QCOMPARE(applied->query, QStringLiteral("قاب"));
        // The chips' words turn into the filter's own values: "پیشنهادها" becomes "offer" and
        // "ناموجود" becomes inStock false. False is a real choice here, different from an unset
        // optional, which means both.
        QCOMPARE(applied->kind, std::optional<QString>(QStringLiteral("offer")));
        QCOMPARE(applied->inStock, std::optional<bool>(false));
        QVERIFY(applied->category);
        QCOMPARE(applied->categoryName, std::optional<QString>(name));
        // The picker has to return an id and a name that belong together; looking the id up in the
        // options proves it for the chosen leaf.
        QCOMPARE(options.categoryById(*applied->category)->name, name);
        QVERIFY(f.sheetClosed());

        // Clearing keeps the query alone.
        auto cleared = f.run(showProductsFilterSheet(f.page(), *applied, options));
        QVERIFY(f.sheetOpen(QStringLiteral("filterClear")));
        QCOMPARE(f.item(QStringLiteral("filterCategory"))->property("value").toString(), name);
        QVERIFY(f.click(QStringLiteral("filterClear")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return cleared->has_value(); }));
        // A fresh filter with just the query is compared as a whole, so kind, stock, category and
        // its name must all be back at their defaults.
        SpProductsFilter queryOnly;
        queryOnly.query = QStringLiteral("قاب");
        QCOMPARE(**cleared, std::optional<SpProductsFilter>(queryOnly));
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // Before the options load the category field opens nothing; the field's clear
    // button empties the category; a dismissed sheet answers none. Through QML the
    // filter travels as a map with nulls.
    void filterWithoutOptions()
    {
        BulkPage f;
        QVERIFY(f.open());
        SpProductsFilter current;
        current.query = QStringLiteral("هدفون");
        current.category = 12;
        current.categoryName = QStringLiteral("هدفون و هندزفری");
        current.inStock = true;
        // The filter is turned into a map first, since that is the form in which it passes through
        // the QML function. The category name travels with it, so the field can show it without
        // looking up the id.
        QVERIFY(QMetaObject::invokeMethod(f.root(), "filter", Q_ARG(QVariant, SpBulkRules::filterMap(current))));
        QVERIFY(f.sheetOpen(QStringLiteral("filterApply")));
        QCOMPARE(f.item(QStringLiteral("filterCategory"))->property("value").toString(), QStringLiteral("هدفون و هندزفری"));

        // A form without a sheet or options, so that pickCategory() can be called directly. With
        // no category tree there is nothing to pick from: it must open no picker and must not stay
        // in the picking state.
        SpFilterSheetForm bare(current, std::nullopt);
        bare.pickCategory(f.page());
        // Something that should not appear can't be waited for, so the test gives a picker some
        // time to show and then checks that none did.
        CustomerTestScope::settle(100);
        QVERIFY(!f.visible(QStringLiteral("categoryPickerContent")));
        QVERIFY(!bare.picking());

        // Emits the field's "cleared" signal directly, so the test covers what the sheet does on
        // it and doesn't depend on where the clear button sits in the field.
        QVERIFY(QMetaObject::invokeMethod(f.item(QStringLiteral("filterCategory")), "cleared"));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.item(QStringLiteral("filterCategory"))->property("value").toString().isEmpty(); }));
        f.item(QStringLiteral("filterApply"))->forceActiveFocus(Qt::TabFocusReason);
        f.key(Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.root()->property("answered").toBool(); }));
        const SpProductsFilter applied = SpBulkRules::filterOf(f.root()->property("answer"));
        SpProductsFilter wanted = current;
        // The wanted filter is the starting one less the category's id and name. The query and
        // inStock must come through the map and back unchanged.
        wanted.category.reset();
        wanted.categoryName.reset();
        QCOMPARE(applied, wanted);

        auto dismissed = f.run(showProductsFilterSheet(f.page(), current, std::nullopt));
        QVERIFY(f.sheetOpen(QStringLiteral("filterApply")));
        f.key(Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return dismissed->has_value(); }));
        QCOMPARE(**dismissed, std::nullopt);
        QVERIFY2(f.customer->qmlWarnings().isEmpty(), qPrintable(f.customer->qmlWarnings().join(QLatin1Char('\n'))));
    }

    // One variant's price on the server: set with a null compare-at price, answered as
    // the list shows the variant; a price below 1 is refused by field.
    void variantPriceOnTheServer()
    {
        // The page is never opened: this test speaks to the server through the signed-in scope's
        // client and needs no sheet.
        BulkPage f;
        const qint64 variant = SandboxCatalogue::product(f.shop(), 7001)->value("variant_id", qint64(0));
        // The lookup falls back to 0 when the product has no variant id, so this stops the test
        // before it asks for a path with variant 0.
        QVERIFY(variant > 0);
        ApiClient *api = apiClientProvider(f.customer->scope());
        // The compare-at price is sent as an explicit null, which is not the same as leaving the
        // key out. The answer has to show it as null too.
        JsonValue body = {{"price_toman", 990000}, {"compare_price_toman", nullptr}};
        const ApiResponse r = awaitTask(api->patch(QStringLiteral("/seller/variants/%1/price").arg(variant), std::move(body)));
        QCOMPARE(Json::integer(Json::at(r.data, "id")), variant);
        // The request is in toman and the answer in rial, ten to one: 990000 toman comes back as
        // 9900000.
        QCOMPARE(Json::integer(Json::at(r.data, "price")), qint64(9900000));
        QVERIFY(Json::at(r.data, "compare_price").is_null());

        JsonValue refused = {{"price_toman", 0}, {"compare_price_toman", nullptr}};
        try {
            // Uses the throwing form of the wait so that the refusal reaches the catch below as an
            // ApiException with its status code. If the call returns instead, the next line fails
            // the test.
            awaitTaskOrThrow(api->patch(QStringLiteral("/seller/variants/%1/price").arg(variant), std::move(refused)));
            QFAIL("a price of 0 went through");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode, std::optional<int>(422));
        }
    }

    // Pictures of each sheet in both themes at both widths.
    void pictures()
    {
        BulkPage f;
        QVERIFY(f.open());
        const SpFormOptions options = awaitTask(f.repo().formOptions());
        SpProductsFilter current;
        current.kind = QStringLiteral("own");
        // value(1) gives a default-made category when the list has fewer than two, where at(1)
        // would be out of range. The id and the name are taken from the same entry so that the
        // field shows a matching pair.
        current.category = options.flatCategories().value(1).id;
        current.categoryName = options.flatCategories().value(1).name;
        auto filter = f.run(showProductsFilterSheet(f.page(), current, options));
        QVERIFY(f.sheetOpen(QStringLiteral("filterApply")));
        f.pictures(QStringLiteral("bulk-filter-sheet"), QStringLiteral("bulk-filter-sheet-800"));
        f.key(Qt::Key_Escape);
        // Each sheet is closed before the next one opens, so that no picture shows two sheets over
        // each other.
        QVERIFY(f.sheetClosed());

        auto price = f.run(showBulkPriceSheet(f.page(), 4));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkPriceApply")));
        f.typeInto(QStringLiteral("bulkPricePercent"), QStringLiteral("۱۰"));
        f.pictures(QStringLiteral("bulk-price-sheet"), QStringLiteral("bulk-price-sheet-800"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());

        auto stock = f.run(showBulkStockSheet(f.page(), 4, options.defaultWarehouseId, options.warehouses));
        QVERIFY(f.sheetOpen(QStringLiteral("bulkStockApply")));
        f.pictures(QStringLiteral("bulk-stock-sheet"), QStringLiteral("bulk-stock-sheet-800"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.sheetClosed());

        SpBulkResult result;
        // Made by hand instead of asked from the server. The error lines matter: with an empty
        // list showBulkResult would give a toast, and there would be no sheet to picture.
        result.count = 3;
        result.errors = QStringList{QStringLiteral("کتاب صوتی «عکاسی با موبایل»: کالای دیجیتال موجودی ندارد."),
                                    QStringLiteral("#7100: محصول پیدا نشد.")};
        auto done = std::make_shared<bool>(false);
        bulkTrackedVoid(showBulkResult(f.page(), result), done);
        QVERIFY(f.sheetOpen(QStringLiteral("bulkResultDone")));
        f.pictures(QStringLiteral("bulk-result-sheet"), QStringLiteral("bulk-result-sheet-800"));
    }
};

// The include of the .moc file below belongs to this class: Q_OBJECT is used in a .cpp file, so
// the generated code has to be compiled into this same file, after the class.
KELVARO_TEST(TestBulkSheets)
#include "test_bulk_sheets.moc"
