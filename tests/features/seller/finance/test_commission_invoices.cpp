// The commission invoices: the note, a tile's lines and the file name from the values
// alone, and the page over the substitute server's sample shop (an invoice agreeing
// with its month's commission lines, opened by its id; a month without one issued by
// its key in ASCII digits and the list reloaded; one invoice at a time; pictures in
// both themes at two widths, one tile busy, saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "await_task.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "features/seller/finance/commission_invoices_view.h"
#include "features/seller/finance/commission_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "screen_driver.h"
#include "shared/pdf/pdf_preview.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "test_metatypes.h"

// Checks the rules on values built by hand, with no server or window, so a failure here points at
// the texts or the JSON reading and not at the page.
class TestCommissionInvoiceRules : public QObject {
    Q_OBJECT
private slots:
    void note()
    {
        // The percent is written in Persian digits after its sign. Without a percent only the
        // clause about the tax goes; the two sentences around it stay.
        QCOMPARE(CommissionInvoiceRules::note(10),
                 QStringLiteral("فاکتور هر ماه پس از پایان آن ماه صادر می‌شود و شامل ٪۱۰ مالیات بر ارزش افزوده است. "
                                "با لمس ماهی که هنوز صادر نشده، فاکتور آن صادر می‌شود."));
        QCOMPARE(CommissionInvoiceRules::note(std::nullopt),
                 QStringLiteral("فاکتور هر ماه پس از پایان آن ماه صادر می‌شود. با لمس ماهی که هنوز صادر نشده، فاکتور آن صادر می‌شود."));
    }

    void tiles()
    {
        // The amounts are in rials and agree with each other: 10 percent of 2,000,000 is 200,000,
        // which makes a total of 2,200,000.
        const FinInvoiceMonth issued = FinInvoiceMonth::fromJson(JsonValue{
            {"month", "1403-07"},
            {"label", "مهر 1403"},
            {"issued", true},
            {"invoice", {{"id", 41}, {"number", "CI-140307-441"}, {"commission", 2000000}, {"fees", 0}, {"vat", 200000}, {"total", 2200000}}}});
        // With an invoice the key is the invoice's id as text; without one it is the month, as the
        // second half of this test shows. The page uses the key to ask the server for the
        // document.
        QCOMPARE(issued.key(), QStringLiteral("41"));
        const QVariantMap t = CommissionInvoiceRules::tile(issued);
        // Fees of zero leave their part out.
        QCOMPARE(t.value(QStringLiteral("amounts")).toString(),
                 QStringLiteral("کمیسیون ") + Rial(2000000).formatToman() + QStringLiteral(" • مالیات ") + Rial(200000).formatToman());
        // The label arrived with ASCII digits; the tile shows them as Persian ones.
        QCOMPARE(t.value(QStringLiteral("label")).toString(), QStringLiteral("مهر ۱۴۰۳"));
        QCOMPARE(t.value(QStringLiteral("badge")).toString(), CommissionTexts::issued());
        QCOMPARE(t.value(QStringLiteral("total")).toString(), Rial(2200000).formatToman());
        QCOMPARE(CommissionInvoiceRules::title(issued), QStringLiteral("فاکتور کمیسیون مهر ۱۴۰۳"));

        // Not an object: no invoice; the key is the month's.
        const FinInvoiceMonth open = FinInvoiceMonth::fromJson(JsonValue{{"month", "1403-08"}, {"invoice", "x"}});
        QCOMPARE(open.key(), QStringLiteral("1403-08"));
        // With no label sent, the month key stands in for it, still in ASCII digits.
        QCOMPARE(open.label, QStringLiteral("1403-08"));
        // A month without an invoice has no amounts to show, so its tile carries the "not issued
        // yet" line and a badge that offers to issue it.
        const QVariantMap o = CommissionInvoiceRules::tile(open);
        QCOMPARE(o.value(QStringLiteral("sub")).toString(), CommissionTexts::notIssuedYet());
        QCOMPARE(o.value(QStringLiteral("amounts")).toString(), QString());
        QCOMPARE(o.value(QStringLiteral("badge")).toString(), CommissionTexts::issue());

        // The Persian digits in the number become ASCII in the file name. Without a number the
        // month takes its place, converted in the same way, as the next check shows.
        QCOMPARE(CommissionInvoiceRules::fileName(JsonValue{{"number", "CI-۱۴۰۳۰۷-441"}}, QStringLiteral("1403-07")),
                 QStringLiteral("commission-invoice-CI-140307-441"));
        QCOMPARE(CommissionInvoiceRules::fileName(JsonValue::object(), QStringLiteral("۱۴۰۳-۰۷")),
                 QStringLiteral("commission-invoice-1403-07"));
    }
};

namespace {
// The commission invoices screen over the sample shop, with a seller signed in. The constructor
// only prepares the scope; open() must succeed before the helpers that read the view's state are
// used.
struct InvoicesPage : SampleScreen {
    InvoicesPage()
    {
        // What the screen takes from the scope is supplied here, before open() builds the screen.
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
    }
    // True only once the screen is up, a month tile is shown and the window has come to rest. The
    // && stops at the first step that fails, so callers need just one QVERIFY.
    bool open(QSize size = QSize(1280, 900))
    {
        return show("CommissionInvoicesScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("commissionMonthTile"))
               && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    // Null when the object is not found or has another type. The helpers below use it unchecked,
    // so the screen must be open.
    CommissionInvoicesView *state() const
    {
        return qobject_cast<CommissionInvoicesView *>(customer->find(QStringLiteral("commissionInvoicesState")));
    }
    SellerFinanceRepository *repository() const { return sellerFinanceRepositoryProvider(customer->scope()); }
    // Read from the view on each call, so after a reload the helpers built on it see the new rows.
    QVariantList months() const { return state()->list().value(QStringLiteral("months")).toList(); }
    // Gives an empty map for an unknown month; its "issued" then reads as false, which lets a test
    // poll it while the list is changing.
    QVariantMap tile(const QString &month) const
    {
        for (const QVariant &v : months())
            if (v.toMap().value(QStringLiteral("month")).toString() == month)
                return v.toMap();
        return {};
    }
    // The first month with an invoice (or without).
    QString firstMonth(bool issued) const
    {
        // The empty text returned when nothing matches is what the tests check before they use the
        // month.
        for (const QVariant &v : months())
            if (v.toMap().value(QStringLiteral("issued")).toBool() == issued)
                return v.toMap().value(QStringLiteral("month")).toString();
        return {};
    }
    // Counts requests for this exact path: fetching /seller/commission-invoices/41 does not raise
    // the count of the list's own path, which the reload checks rely on.
    int gets(const QString &path) const { return requests("GET", path); }
    // Hides the ScreenDriver function of the same name and first waits for the window to rest. A
    // test whose window cannot rest has to call the ScreenDriver one by its qualified name.
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

// Each test opens a page over a server of its own, so a month issued in one is still open in the
// next.
class TestCommissionInvoicesScreen : public QObject {
    Q_OBJECT
private slots:
    // Each listed invoice is its month's commission lines added up, with the fees and
    // ten percent tax on both; the note carries that percent.
    void invoicesAgreeWithTheLines()
    {
        InvoicesPage f;
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("invoicesNote")), CommissionInvoiceRules::note(10));
        const FinInvoiceList list = awaitTask(f.repository()->commissionInvoices());
        // The monthly sums come with the first page of lines, in its meta, so the test does not
        // have to add up the lines itself.
        const PagedList<FinCommissionLine> lines = awaitTask(f.repository()->commissions(1, FinDateRange()));
        QHash<QString, qint64> byMonth;
        for (const JsonValue &m : lines.meta["monthly"])
            byMonth.insert(QString::fromStdString(m["month"].get<std::string>()), m["commission"].get<qint64>());
        int issued = 0;
        QVERIFY(list.months.size() >= 3);
        for (const FinInvoiceMonth &m : list.months) {
            if (!m.invoice)
                continue;
            ++issued;
            // A month missing from the sums gives 0 here, so an invoice with a commission but no
            // lines fails the check.
            QCOMPARE(m.invoice->commission.amount, byMonth.value(m.month));
            // Whole-number division, so a tax that is not a whole rial is rounded down: 2,000,005
            // would give 200,000.
            QCOMPARE(m.invoice->vat.amount, (m.invoice->commission.amount + m.invoice->fees.amount) / 10);
            QCOMPARE(m.invoice->total.amount, m.invoice->commission.amount + m.invoice->fees.amount + m.invoice->vat.amount);
        }
        // Exactly one month has no invoice, and it is the first in the list. The issuing test
        // depends on this layout when it clicks tile 0 for the open month and tile 1 for an issued
        // one.
        QCOMPARE(issued, list.months.size() - 1);
        QVERIFY(!list.months.first().invoice);
    }

    // Invoice 41 is asked for by its id and shown under its number.
    void anIssuedInvoiceOpens()
    {
        InvoicesPage f;
        QVERIFY(f.open());
        PdfPreview *pdf = pdfPreviewProvider(f.customer->scope());
        QString month;
        // The view opens by month but the server is asked by key, so the month that belongs to
        // invoice 41 is looked up first.
        for (const QVariant &v : f.months())
            if (v.toMap().value(QStringLiteral("key")).toString() == QLatin1String("41"))
                month = v.toMap().value(QStringLiteral("month")).toString();
        QVERIFY(!month.isEmpty());
        // Taken before opening, so the check at the end can tell whether the list was fetched
        // again.
        const int lists = f.gets(QStringLiteral("/seller/commission-invoices"));
        f.state()->open(month);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !pdf->pages().isEmpty(); }));
        QCOMPARE(f.gets(QStringLiteral("/seller/commission-invoices/41")), 1);
        auto *page = qobject_cast<ShopPdfViewerController *>(pdf->pages().first());
        QVERIFY(page->fileName().startsWith(QStringLiteral("commission-invoice-CI-")));
        QCOMPARE(page->title(), CommissionTexts::invoiceTitlePrefix() + f.tile(month).value(QStringLiteral("label")).toString());
        // The month stays busy while the preview is up, not just during the fetch; it is freed
        // only after close() below.
        QCOMPARE(f.state()->busyMonth(), month);
        // Closing waits until the document is shown, so the test goes through a complete preview
        // and not an interrupted one.
        QVERIFY(CustomerTestScope::waitUntil([&] { return page->status() == QLatin1String("shown"); }));
        page->close();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->busyMonth().isEmpty(); }));
        // An issued month does not reload the list.
        QCOMPARE(f.gets(QStringLiteral("/seller/commission-invoices")), lists);
    }

    // A month without an invoice is asked for by its key, in ASCII digits, and the
    // list comes back with it issued. While it is fetched, another month does nothing.
    void aMonthIsIssuedByItsKey()
    {
        InvoicesPage f;
        QVERIFY(f.open());
        PdfPreview *pdf = pdfPreviewProvider(f.customer->scope());
        const QString month = f.firstMonth(false);
        const QString other = f.firstMonth(true);
        QVERIFY(!month.isEmpty() && !other.isEmpty());
        const QString path = QStringLiteral("/seller/commission-invoices/") + month;
        // The answer is the normal one from the sample routes, kept back until releaseOne(). That
        // holds the page in its busy state for as long as the checks below need.
        f.server.script("GET", path, SandboxResponse::fromRoutes().held());
        const int lists = f.gets(QStringLiteral("/seller/commission-invoices"));
        QVERIFY(f.click(QStringLiteral("commissionMonthTile"), 0));
        // The request must have reached the server before the count is taken, or it would be
        // mistaken for one made by the second tile.
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.waitShown(QStringLiteral("commissionMonthBusy")));
        const int before = int(f.server.requests().size());
        // The other month is tried both ways, by a click and by calling the view directly, so the
        // refusal has to be in the view's open() and not just in the tile.
        QVERIFY(f.click(QStringLiteral("commissionMonthTile"), 1));
        f.state()->open(other);
        // Gives a request that should not exist time to arrive; comparing at once could pass too
        // early.
        CustomerTestScope::settle(100);
        QCOMPARE(int(f.server.requests().size()), before);
        // (The held answer keeps the window from resting.)
        CustomerTestScope::settle(200);
        // The qualified name skips the wait for rest in InvoicesPage::pictures, which could not
        // succeed while the answer is held.
        f.ScreenDriver::pictures(QStringLiteral("commission-invoices-busy-1280"), QStringLiteral("commission-invoices-busy-800"));
        QVERIFY(f.server.releaseOne(path));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !pdf->pages().isEmpty(); }));
        // The reload comes while the preview is still open, since the page is closed only further
        // down.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.gets(QStringLiteral("/seller/commission-invoices")) > lists; }));
        // A new request for the list is not enough: the tile changes only when its answer has been
        // read, so this is waited for separately.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.tile(month).value(QStringLiteral("issued")).toBool(); }));
        auto *page = qobject_cast<ShopPdfViewerController *>(pdf->pages().first());
        QVERIFY(CustomerTestScope::waitUntil([&] { return page->status() == QLatin1String("shown"); }));
        page->close();
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->busyMonth().isEmpty(); }));
        // A month key in Persian digits goes out in ASCII ones.
        const JsonValue document = awaitTask(f.repository()->commissionInvoice(Persian::toPersianDigits(other)));
        QVERIFY(document.contains("number"));
        // The count of one proves two things: the Persian digits were converted, since the path is
        // the ASCII one, and the earlier tries to open this month while busy never reached the
        // server.
        QCOMPARE(f.gets(QStringLiteral("/seller/commission-invoices/") + other), 1);
    }

    // A failed fetch says so and frees the tiles.
    void aFailedFetch()
    {
        InvoicesPage f;
        QVERIFY(f.open());
        const QString month = f.firstMonth(false);
        // Replaces the sample answer for just this month, so the list itself still loads normally.
        f.server.script("GET", QStringLiteral("/seller/commission-invoices/") + month,
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        f.state()->open(month);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.toast().isEmpty(); }));
        // No preview was opened here, so the month has to be freed by the failure itself and not
        // by closing a page.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.state()->busyMonth().isEmpty(); }));
        // The failed month stays unissued and can be tried again.
        QVERIFY(!f.tile(month).value(QStringLiteral("issued")).toBool());
    }

    void pictures()
    {
        InvoicesPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("commission-invoices"));
    }
};

KELVARO_TEST(TestCommissionInvoiceRules)
KELVARO_TEST(TestCommissionInvoicesScreen)
#include "test_commission_invoices.moc"
