// The point of sale's summary card on screen: the estimate without a quote, the
// quote's rows (free shipping, no tax row at zero, discounts in the sale colour, the
// new customer as the quote says), the failed quote with its retry, the total shown
// beside it, and pictures of the card in both themes at two widths.
#include "kelvaro_test.h"

#include "core/theme/app_colors.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/seller/operations/models/pos_texts.h"
#include "features/seller/operations/state/pos_state.h"
#include "features/seller/operations/widgets/pos_display_total.h"
#include "sandbox_server.h"
#include "seller/sandbox_pos.h"
#include "wait_until.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kPosCardSeller[] = "09120000002";

// Signs in as the sample seller, loads the card next to a PosOrder and fetches the controller from
// the same scope. Tests write a state through pos and read what the card shows, so pos and
// order.controller have to be one and the same controller; otherwise show() would change nothing
// on screen.
struct PosCardFixture : SignedInSample {
    std::shared_ptr<PosController> pos;
    explicit PosCardFixture(QSize size = QSize(1280, 720)) : SignedInSample(QString::fromLatin1(kPosCardSeller))
    {
        // The card's width follows the window but stops at 640: 1280 - 48 = 1232 and 800 - 48 =
        // 752 both exceed that, so the card is 640 wide at either size and what changes is the
        // page around it.
        QQuickWindow *window = customer->show(R"(
            Rectangle {
                anchors.fill: parent
                color: Theme.pageBackground
                PosOrder { id: order }
                PosSummaryCard {
                    objectName: "card"
                    y: 24
                    width: Math.min(parent.width - 48, 640)
                    anchors.horizontalCenter: parent.horizontalCenter
                    controller: order.controller
                }
            })", size);
        // A QVERIFY here would by default just return from the constructor and let the test run on
        // with pos unset, so a card that fails to load ends the run.
        if (!window)
            qFatal("the card did not load");
        pos = posControllerProvider(customer->scope());
    }
    // Null when nothing has that name. Tests dereference the result directly, so a part such as
    // posSummaryError must exist in the tree even while it is hidden.
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(customer->find(name)); }
    // The shown rows as "label=value".
    QStringList rows() const
    {
        QStringList out;
        for (QObject *o : customer->findAll(QStringLiteral("posSummaryRow"))) {
            auto *row = qobject_cast<QQuickItem *>(o);
            // isVisible() is the effective visibility, so a row inside a hidden parent is left out
            // as well. The order of the list is that of findAll(), and tests compare it as a
            // whole.
            if (row && row->isVisible())
                out << row->property("label").toString() + QLatin1Char('=') + row->property("value").toString();
        }
        return out;
    }
    QQuickItem *rowValue(const QString &label) const
    {
        // Unlike rows(), this looks at hidden rows too. Just the direct children of a matching row
        // are searched for the value text; without a find the result is null, which posCardInk()
        // accepts.
        for (QObject *o : customer->findAll(QStringLiteral("posSummaryRow"))) {
            auto *row = qobject_cast<QQuickItem *>(o);
            if (row && row->property("label").toString() == label)
                for (QQuickItem *child : row->childItems())
                    if (child->objectName() == u"keyValueValue")
                        return child;
        }
        return nullptr;
    }
    void show(const PosState &state)
    {
        // Replaces the whole state, so an earlier quote or error that the new one lacks is gone.
        // The settle lets the card catch up before it is read.
        pos->setState(state);
        CustomerTestScope::settle(50);
    }
};

PosVariant posCardVariant(qint64 id, const char *name, const char *label, qint64 price)
{
    PosVariant v;
    v.id = id;
    v.productName = QString::fromUtf8(name);
    if (label)
        v.variantLabel = QString::fromUtf8(label);
    v.price = Rial(price);
    return v;
}

// Maryam at the counter with two phone cases and a cable.
PosState posCardOrder()
{
    PosState s;
    PosCustomer c;
    c.id = 3101;
    c.name = QStringLiteral("مریم احمدی");
    c.mobile = QStringLiteral("09121234567");
    s.customer = c;
    s.step = 2;
    // The estimate is 2 × 3450000 + 1 × 1890000 = 8790000, and the count is 2 + 1 = 3 pieces, not
    // two lines. The tests below expect these numbers.
    s.lines = {PosLine{posCardVariant(11, "قاب سیلیکونی گلکسی S23", "آبی", 3450000), 2},
               PosLine{posCardVariant(12, "کابل شارژ تایپ‌سی ۱ متری", nullptr, 1890000), 1}};
    return s;
}

// The amounts agree with posCardOrder(): 7600000 + 1890000 = 9490000, less the discount of 700000
// gives 8790000, the same as the estimate. Shipping, tax and manual discount keep their defaults,
// which brings out the free shipping text and the missing rows.
PosQuote posCardQuote()
{
    PosQuote q;
    PosQuoteLine cases;
    cases.name = QStringLiteral("قاب سیلیکونی گلکسی S23");
    cases.variantLabel = QStringLiteral("آبی");
    cases.qty = 2;
    // The total before the discount: 2 × 3800000, where the order's price is 3450000. The gap of
    // 350000 apiece makes up the 700000 in productDiscount.
    cases.total = Rial(7600000);
    PosQuoteLine cable;
    cable.name = QStringLiteral("کابل شارژ تایپ‌سی ۱ متری");
    cable.qty = 1;
    cable.total = Rial(1890000);
    q.lines = {cases, cable};
    q.subtotal = Rial(9490000);
    q.productDiscount = Rial(700000);
    q.grandTotal = Rial(8790000);
    return q;
}

// Goes through JSON text, so QML gets the variant types Qt makes of a parsed reply. Anything but
// an object gives an empty map.
QVariantMap posCardMap(const SandboxJson &json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object().toVariantMap();
}

QColor posCardInk(QQuickItem *text)
{
    return text ? text->property("color").value<QColor>() : QColor();
}
} // namespace

class TestPosSummaryCard : public QObject {
    Q_OBJECT
private slots:
    void withoutAQuoteTheEstimateIsShown()
    {
        PosCardFixture f;
        f.show(PosState());
        // An empty order still has two rows, the count and the estimate at zero, but no customer
        // row.
        QCOMPARE(f.rows(), QStringList({PosTexts::summaryItems() + QStringLiteral("=۰"),
                                        PosTexts::summaryEstimate() + QLatin1Char('=') + Rial(0).formatToman()}));
        PosState s = posCardOrder();
        f.show(s);
        QCOMPARE(f.rows(), QStringList({QStringLiteral("مشتری=مریم احمدی"), QStringLiteral("تعداد کالا=۳"),
                                        QStringLiteral("جمع تقریبی=") + Rial(8790000).formatToman()}));
        QCOMPARE(f.pos->displayTotal(), Rial(8790000).formatToman());
        QVERIFY(!f.item(QStringLiteral("posSummaryError"))->isVisible());

        // A new customer without a name: the mobile, marked new.
        s.customer.reset();
        // With no picked customer the card turns to the new customer's own fields; newName is left
        // empty, so the mobile takes its place.
        s.isNewCustomer = true;
        s.newMobile = QStringLiteral("09301112233");
        f.show(s);
        QCOMPARE(f.rows().first(), QStringLiteral("مشتری=") + Persian::formatMobile(s.newMobile) + PosTexts::summaryNewCustomer());
    }

    void aQuoteShowsItsRows()
    {
        PosCardFixture f;
        PosState s = posCardOrder();
        s.quote = posCardQuote();
        s.quote->customerIsNew = true; // the server knows better than the order
        f.show(s);
        // Comparing the whole list also proves what is absent, here the rows for manual discount
        // and tax. The cable has no variant label, so its text goes from the name straight to the
        // quantity.
        const QStringList expected{
            QStringLiteral("مشتری=مریم احمدی (جدید)"),
            QStringLiteral("قاب سیلیکونی گلکسی S23 — آبی × ۲=") + Rial(7600000).formatToman(),
            QStringLiteral("کابل شارژ تایپ‌سی ۱ متری × ۱=") + Rial(1890000).formatToman(),
            QStringLiteral("جمع کالاها=") + Rial(9490000).formatToman(),
            QStringLiteral("تخفیف کالاها=− ") + Rial(700000).formatToman(),
            QStringLiteral("هزینهٔ ارسال=رایگان"),
            QStringLiteral("مبلغ نهایی=") + Rial(8790000).formatToman(),
        };
        QCOMPARE(f.rows(), expected);
        // This total equals the estimate; that the quote is the source shows further down, where
        // the total becomes 10389000.
        QCOMPARE(f.pos->displayTotal(), Rial(8790000).formatToman());

        // A named method with a cost, a manual discount and tax; an order's new
        // customer that the server knows is not marked.
        s.isNewCustomer = true;
        s.customer.reset();
        s.newName = QStringLiteral("مریم احمدی");
        s.newMobile = QStringLiteral("09121234567");
        s.quote->customerIsNew = false;
        s.quote->manualDiscount = Rial(100000);
        s.quote->shippingMethodName = QStringLiteral("پیک موتوری تهران");
        s.quote->shippingTotal = Rial(900000);
        s.quote->taxTotal = Rial(799000);
        // 9490000 - 700000 - 100000 + 900000 + 799000 = 10389000. Change this along with the parts
        // to keep the sample consistent.
        s.quote->grandTotal = Rial(10389000);
        f.show(s);
        const QStringList rows = f.rows();
        QCOMPARE(rows.first(), QStringLiteral("مشتری=مریم احمدی"));
        QVERIFY(rows.contains(QStringLiteral("تخفیف دستی=− ") + Rial(100000).formatToman()));
        QVERIFY(rows.contains(QStringLiteral("ارسال (پیک موتوری تهران)=") + Rial(900000).formatToman()));
        QVERIFY(rows.contains(QStringLiteral("مالیات=") + Rial(799000).formatToman()));
        QCOMPARE(f.pos->displayTotal(), Rial(10389000).formatToman());

        // The discounts in the sale colour, readable on the card in both themes.
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            // Both colours are read anew after each switch, since they are copies and not
            // bindings. 4.5 is the WCAG AA minimum contrast for normal text.
            QVERIFY(f.customer->setTheme(theme));
            const QColor ink = posCardInk(f.rowValue(PosTexts::summaryManualDiscount()));
            const QColor card = f.item(QStringLiteral("card"))->findChild<QQuickItem *>(QStringLiteral("softCardSurface"))
                                    ->property("color").value<QColor>();
            QVERIFY2(AppColors::contrastOf(ink, card) >= 4.5, qPrintable(ink.name() + QStringLiteral(" on ") + card.name()));
        }
        QVERIFY(f.customer->setTheme(ThemeMode::Light));
    }

    void aFailedQuoteOffersARetry()
    {
        PosCardFixture f;
        PosState s = posCardOrder();
        s.quoteError = QStringLiteral("ارتباط با سرور برقرار نشد.");
        f.show(s);
        QVERIFY(f.item(QStringLiteral("posSummaryError"))->isVisible());
        QCOMPARE(f.item(QStringLiteral("posSummaryErrorText"))->property("text").toString(), *s.quoteError);
        QCOMPARE(f.rows().size(), 3); // the estimate's rows stay
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(f.customer->setTheme(theme));
            const QColor ink = posCardInk(f.item(QStringLiteral("posSummaryErrorText")));
            const QColor card = f.item(QStringLiteral("card"))->findChild<QQuickItem *>(QStringLiteral("softCardSurface"))
                                    ->property("color").value<QColor>();
            QVERIFY2(AppColors::contrastOf(ink, card) >= 4.5, qPrintable(ink.name() + QStringLiteral(" on ") + card.name()));
        }
        QVERIFY(f.customer->setTheme(ThemeMode::Light));

        QQuickItem *retry = f.item(QStringLiteral("posSummaryRetry"));
        QCOMPARE(retry->property("label").toString(), PosTexts::summaryRetry());
        retry->forceActiveFocus();
        QTest::keyClick(f.customer->window(), Qt::Key_Return);
        // Retry does not ask the server at once: it marks the quote as loading and starts the
        // quote timer, so the spinner shows while the request waits for the delay.
        QVERIFY(f.pos->state().quoteLoading && f.pos->quoteTimerActive());
        CustomerTestScope::settle(50);
        QVERIFY(f.item(QStringLiteral("posSummarySpinner"))->isVisible());
        f.customer->advance(std::chrono::milliseconds(PosController::quoteDelayMs));
        // s still holds the old error, because the controller works on its own state. A quote and
        // a changed error both count as an answer: the variant ids 11 and 12 are made up in this
        // file, so the test does not insist on a price.
        QVERIFY(waitUntil([&] { return f.pos->state().quote.has_value() || f.pos->state().quoteError != s.quoteError; }));
        QVERIFY(!f.pos->state().quoteLoading);
    }

    // What the point-of-sale screen will do from QML: pick a customer and a variant
    // handed over as the searches' maps, then place the order through the promise.
    void theOrderIsDrivenFromQml()
    {
        SignedInSample f(QString::fromLatin1(kPosCardSeller));
        // An empty outcome means still running. place() writes "refused" at once when the variant
        // is not accepted; otherwise one of the two promise handlers fills it later, with the
        // order number and the step reached, or with the first error of the payment field.
        QVERIFY(f.customer->show(R"(
            Item {
                objectName: "driver"
                property string outcome: ""
                PosOrder { id: order }
                function place(customer, variant, payment) {
                    const pos = order.controller
                    pos.pickCustomerJson(customer)
                    if (!pos.addVariantJson(variant))
                        return outcome = "refused"
                    pos.setPayment(payment)
                    pos.submitOrder().then(() => outcome = "placed " + pos.result.number + " " + pos.step,
                                           error => outcome = "failed " + error.fields.payment[0])
                }
            })"));
        QObject *driver = f.customer->find(QStringLiteral("driver"));
        QVERIFY(driver);
        const SandboxJson customers = SandboxPos::of(f.server, kPosCardSeller)["customers"];
        const SandboxJson variants = SandboxPos::variants(f.server, kPosCardSeller);
        QVariantMap sellable, unsellable;
        // Later entries overwrite earlier ones, so each map ends up as the last variant of its
        // kind.
        for (const auto &v : variants)
            (v["purchasable"].get<bool>() ? sellable : unsellable) = posCardMap(v);
        QVERIFY(!sellable.isEmpty() && !unsellable.isEmpty());

        // The call runs directly on this thread and the refusal comes before the promise, so the
        // outcome is there without waiting. The customer has been picked by then, and the
        // controller keeps its state for the calls that follow.
        QMetaObject::invokeMethod(driver, "place", Q_ARG(QVariant, posCardMap(customers[0])), Q_ARG(QVariant, unsellable),
                                  Q_ARG(QVariant, QStringLiteral("cash")));
        QCOMPARE(driver->property("outcome").toString(), QStringLiteral("refused"));

        driver->setProperty("outcome", QString());
        // An unknown payment is turned down with an error on the payment field. The variant added
        // before that stays in the order, so the next call adds to it.
        QMetaObject::invokeMethod(driver, "place", Q_ARG(QVariant, posCardMap(customers[0])), Q_ARG(QVariant, sellable),
                                  Q_ARG(QVariant, QStringLiteral("bitcoin")));
        QVERIFY(waitUntil([&] { return !driver->property("outcome").toString().isEmpty(); }));
        QCOMPARE(driver->property("outcome").toString(), QStringLiteral("failed روش پرداخت را انتخاب کنید."));

        driver->setProperty("outcome", QString());
        QMetaObject::invokeMethod(driver, "place", Q_ARG(QVariant, posCardMap(customers[0])), Q_ARG(QVariant, sellable),
                                  Q_ARG(QVariant, QStringLiteral("card")));
        QVERIFY(waitUntil([&] { return !driver->property("outcome").toString().isEmpty(); }));
        const QString outcome = driver->property("outcome").toString();
        // After a placed order the step is 1, yet the state still holds the customer, address and
        // lines that the checks below read.
        QVERIFY2(outcome.startsWith(QStringLiteral("placed KLV-")) && outcome.endsWith(QStringLiteral(" 1")), qPrintable(outcome));
        const std::shared_ptr<PosController> pos = posControllerProvider(f.customer->scope());
        QCOMPARE(pos->state().customer->id, customers[0]["id"].get<qint64>());
        QCOMPARE(pos->state().addressId, std::optional<qint64>(8102)); // her default address
        QCOMPARE(pos->state().lines.first().qty, 2); // the same variant added twice
        // A script error in QML is logged as a warning and would otherwise go unnoticed.
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void picturesInBothThemesAtTwoWidths_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280") << QSize(1280, 720);
        QTest::newRow("800") << QSize(800, 720);
    }
    void picturesInBothThemesAtTwoWidths()
    {
        QFETCH(QSize, size);
        PosCardFixture f(size);
        PosState s = posCardOrder();
        s.quote = posCardQuote();
        s.quote->shippingMethodName = QStringLiteral("پیک موتوری تهران");
        s.quote->shippingTotal = Rial(900000);
        s.quote->manualDiscount = Rial(100000);
        // 8790000 - 100000 + 900000 = 9590000, with no tax this time.
        s.quote->grandTotal = Rial(9590000);
        f.show(s);
        QQuickItem *card = f.item(QStringLiteral("card"));
        QVERIFY(card->height() > 200);
        // The window has to be at rest first, or the picture could catch a half-finished change.
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        f.customer->screenshotThemes(QStringLiteral("pos-summary-quote-%1").arg(size.width()));
        // Built afresh rather than from s, so no quote is left beside the error.
        PosState failed = posCardOrder();
        failed.quoteError = QStringLiteral("ارتباط با سرور برقرار نشد.");
        failed.quoteLoading = false;
        f.show(failed);
        QVERIFY(CustomerTestScope::waitForRest(f.customer->window()));
        f.customer->screenshotThemes(QStringLiteral("pos-summary-error-%1").arg(size.width()));
    }
};

KELVARO_TEST(TestPosSummaryCard)
#include "test_pos_summary_card.moc"
