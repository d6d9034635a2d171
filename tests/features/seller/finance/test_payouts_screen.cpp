// The payouts page on screen, offscreen, over the substitute server's sample shop: the
// preview and the cards as the sample's payouts make them, the status chips' queries
// and counts, the request sheet (its body and key, its validation, a lost answer sent
// again from the same and from a reopened sheet, a corrected amount after a refusal),
// the cancellation and the receipt with their per-card guard, the colleague without
// permission, the keyboard, and pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "features/seller/finance/finance_state.h"
#include "features/seller/finance/finance_texts.h"
#include "features/seller/finance/payouts_view.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "screen_driver.h"
#include "shared/pdf/pdf_preview.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {
const char kPayoutsOwner[] = "09120000002";
const char kPayoutsColleague[] = "09120000011";

struct PayoutsPage : SampleScreen {
    explicit PayoutsPage(const char *account = kPayoutsOwner)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(account), true);
    }
    bool open(QSize size = QSize(1280, 900))
    {
        return show("PayoutsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("payoutCard"))
               && waitShown(QStringLiteral("payoutPreviewCard")) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SandboxJson &finance() { return server.state()["seller"]["finance"][kPayoutsOwner]; }
    SandboxJson &wallet() { return server.state()["seller"]["figures"][kPayoutsOwner]["balance"]; }
    PayoutsView *state() const { return qobject_cast<PayoutsView *>(customer->find(QStringLiteral("payoutsState"))); }
    PayoutRequestForm *form() const
    {
        return qobject_cast<PayoutRequestForm *>(customer->find(QStringLiteral("payoutRequestForm")));
    }
    // The card of a payout, on show or made beside the view.
    QQuickItem *card(qint64 id) const
    {
        for (QObject *o : customer->findAll(QStringLiteral("payoutCard")))
            if (auto *c = qobject_cast<QQuickItem *>(o); c && c->isVisible()
                && c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    QQuickItem *shownCard(qint64 id) const
    {
        for (QQuickItem *c : shown(QStringLiteral("payoutCard")))
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    // The visible items so named inside a card, in order.
    static void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                out << child;
            collect(child, name, out);
        }
    }
    QList<QQuickItem *> allInCard(qint64 id, const char *name) const
    {
        QList<QQuickItem *> out;
        if (QQuickItem *c = card(id))
            collect(c, QString::fromLatin1(name), out);
        return out;
    }
    QQuickItem *inCard(qint64 id, const char *name) const { return allInCard(id, name).value(0); }
    QList<SandboxRequest> calls(const QByteArray &method, const QString &path) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }
    QStringList listQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : calls("GET", QStringLiteral("/seller/payouts")))
            out << r.sortedQuery();
        return out;
    }
    QList<SandboxRequest> posts() const { return calls("POST", QStringLiteral("/seller/payouts")); }
    int payoutCount() { return int(finance()["payouts"].size()); }
    bool sheetUp() const
    {
        return waitShown(QStringLiteral("payoutRequestContent")) && CustomerTestScope::waitForRest(window());
    }
    bool sheetGone() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("payoutRequestContent")); });
    }
    // Opens the sheet, types the amount and sends it.
    bool send(const QString &amount, bool openFirst = true)
    {
        if (openFirst && (!click(QStringLiteral("payoutRequest")) || !sheetUp()))
            return false;
        edit(QStringLiteral("payoutAmountField"), amount);
        return click(QStringLiteral("payoutSubmit"));
    }
    void closeSheet()
    {
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(sheetGone());
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestPayoutsScreen : public QObject {
    Q_OBJECT
private slots:
    // The preview of the sample shop agrees with its wallet; a rejected card, a paid one
    // and the open one show what they should.
    void previewAndCards()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("payoutWithdrawable")), Rial(48250000).formatToman());
        QCOMPARE(f.property(QStringLiteral("payoutOpen"), "value").toString(), Rial(12000000).formatToman());
        QCOMPARE(f.property(QStringLiteral("payoutMinimum"), "value").toString(), Rial(5000000).formatToman());
        QVERIFY(f.visible(QStringLiteral("payoutRequest")));
        QVERIFY(f.property(QStringLiteral("payoutRequest"), "enabled").toBool());
        QVERIFY(!f.visible(QStringLiteral("payoutOwnerOnly")));
        QVERIFY(!f.visible(QStringLiteral("payoutDebt")));
        QVERIFY(!f.visible(QStringLiteral("payoutBlocked")));
        QCOMPARE(f.property(QStringLiteral("payoutIbanState"), "label").toString(), FinanceTexts::verified());

        // The open request may be cancelled and has no receipt yet.
        QVERIFY(f.inCard(5531, "payoutCancel"));
        QVERIFY(!f.inCard(5531, "payoutReceipt"));
        // A paid payout: the receipt, the bank's tracking code, every step done.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5528) != nullptr; }));
        QVERIFY(f.inCard(5528, "payoutReceipt"));
        QVERIFY(!f.inCard(5528, "payoutCancel"));
        QVERIFY(f.inCard(5528, "payoutTracking"));
        QCOMPARE(f.allInCard(5528, "payoutStep").size(), 4);
        for (QQuickItem *step : f.allInCard(5528, "payoutStep"))
            QVERIFY(step->property("done").toBool());
        // The wallet's open payouts are the open cards' amounts.
        qint64 open = 0;
        for (const SandboxJson &p : f.finance()["payouts"])
            if (p["actions"].value("cancel", false) || p.value("status", "") == "approved" || p.value("status", "") == "exported")
                open += p.value("amount", qint64(0));
        QCOMPARE(open, qint64(12000000));
    }

    // The first tab sends no "status"; a chip sends its own; the chips carry the counts.
    void chipsAndTheirQueries()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        QCOMPARE(f.listQueries().value(0), QStringLiteral("page=1"));
        QVERIFY(f.waitShown(QStringLiteral("payoutChip_paid")));
        QCOMPARE(f.property(QStringLiteral("payoutChip_rejected"), "label").toString(), QStringLiteral("رد شده (۲)"));
        QVERIFY(f.click(QStringLiteral("payoutChip_rejected")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.listQueries().contains(QStringLiteral("page=1&status=rejected")); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5522) && f.shown(QStringLiteral("payoutCard")).size() == 2; }));
        // A rejected card: only the first step done, then "رد شده", its note in red.
        QVERIFY(f.inCard(5522, "payoutRejectedStep"));
        QList<bool> done;
        for (QQuickItem *step : f.allInCard(5522, "payoutStep"))
            done << step->property("done").toBool();
        QCOMPARE(done, (QList<bool>{true, false, false, false}));
        QCOMPARE(f.inCard(5522, "payoutNote")->property("tone").value<QColor>(), QColor("#DC2626"));
        f.pictures(QStringLiteral("payouts-rejected"));
        // Back to every status: shown at once from the list kept.
        const int before = f.listQueries().size();
        QVERIFY(f.click(QStringLiteral("payoutChip_all")));
        QVERIFY(f.waitShown(QStringLiteral("payoutCard"), 4));
        QCOMPARE(f.listQueries().size(), before);
    }

    // A request carries the amount in toman and a key; the page then says so, and the
    // wallet, the preview and the list move.
    void aRequestIsMade()
    {
        PayoutsPage f;
        f.wallet()["min_payout"] = 1000000;
        QVERIFY(f.open());
        QVERIFY(f.send(QStringLiteral("۱۲۳۴۵۶")));
        QVERIFY2(f.sheetGone(), qPrintable(f.form() ? f.form()->error() : QString()));
        QCOMPARE(f.posts().size(), 1);
        const SandboxRequest post = f.posts().first();
        QCOMPARE(post.json(), (SandboxJson{{"amount_toman", 123456}}));
        QCOMPARE(post.header("Idempotency-Key").size(), 36);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == FinanceTexts::requested(Rial(1234560).formatToman()); }));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5532) != nullptr; }));
        QCOMPARE(f.wallet()["open_payouts"].get<qint64>(), qint64(12000000 + 1234560));
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.text(QStringLiteral("payoutWithdrawable")) == Rial(48250000 - 1234560).formatToman(); }));
    }

    // What the sheet refuses never reaches the server; the server's own refusal stays
    // under the field with the sheet open.
    void theSheetsMessages()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        QVERIFY(f.send(QString()));
        QCOMPARE(f.form()->error(), FinanceTexts::enterAmount());
        QVERIFY(f.send(QStringLiteral("۴۹۹۹۹"), false));
        QCOMPARE(f.form()->error(), FinanceTexts::belowMinimum(Rial(5000000).formatToman()));
        QVERIFY(f.posts().isEmpty());
        QVERIFY(f.visible(QStringLiteral("payoutRequestContent")));
        // The server refuses what the preview allowed (the shop went into debt meanwhile).
        f.finance()["debt"] = 48000000;
        QVERIFY(f.send(QStringLiteral("4000000"), false));
        QVERIFY2(CustomerTestScope::waitUntil([&] { return f.form()->error().startsWith(QStringLiteral("بیشتر از موجودی")); }),
                 qPrintable(f.form()->error()));
        QVERIFY(f.visible(QStringLiteral("payoutRequestContent")));
        QVERIFY(!f.form()->busy());
        f.pictures(QStringLiteral("payouts-sheet-error"));
        f.closeSheet();
    }

    // A lost answer: sent again from the same sheet and from one opened again with the
    // same amount, it is the same request (one payout, one key); after a refusal, another
    // amount takes a new key.
    void aLostAnswerIsOnePayout()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        const int before = f.payoutCount();
        // Carried out, its answer lost (Qt sends it once more by itself).
        f.finance()["drop_request_answers"] = 2;
        QVERIFY(f.send(QStringLiteral("600000")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.form()->busy() && !f.form()->error().isEmpty(); }, 15000));
        QCOMPARE(f.payoutCount(), before + 1);
        // The outcome is unknown: the preview and the list were asked again.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5532) != nullptr; }));
        f.finance()["drop_request_answers"] = 2;
        QVERIFY(f.send(QStringLiteral("600000"), false));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.form()->busy() && !f.form()->error().isEmpty(); }, 15000));
        f.closeSheet();
        // Qt sends a request again by itself only when its kept connection was reused: a
        // drop that was not needed must not swallow a later answer.
        f.finance()["drop_request_answers"] = 0;
        // A sheet opened again sends the same amount: answered this time, still one payout.
        const qsizetype previews = f.calls("GET", QStringLiteral("/seller/payouts/preview")).size();
        QVERIFY(f.send(QStringLiteral("600000")));
        QVERIFY(f.sheetGone());
        QCOMPARE(f.payoutCount(), before + 1);
        // The page reads the preview again after a payout; the shop's state changes only
        // after that, as it would on the server later on.
        QVERIFY(CustomerTestScope::waitUntil(
            [&] { return f.calls("GET", QStringLiteral("/seller/payouts/preview")).size() > previews && !f.state()->requesting(); }));
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : f.posts())
            keys.insert(r.header("Idempotency-Key"));
        QCOMPARE(keys.size(), 1);

        // A refusal (the shop went into debt since the preview), then another amount: a new key.
        f.finance()["debt"] = 42000000;
        QVERIFY(f.send(QStringLiteral("800000")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.form()->error().isEmpty(); }));
        const QByteArray refused = f.posts().last().header("Idempotency-Key");
        QVERIFY(!keys.contains(refused));
        f.finance()["debt"] = 0;
        QVERIFY(f.send(QStringLiteral("700000"), false));
        QVERIFY(f.sheetGone());
        QVERIFY(f.posts().last().header("Idempotency-Key") != refused);
        QCOMPARE(f.payoutCount(), before + 2);
    }

    // The cancellation asks first and goes without a body; a second press while it runs
    // does nothing; the wallet gets the amount back.
    void cancelling()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        const QString path = QStringLiteral("/seller/payouts/5531/cancel");
        QVERIFY(f.click(f.inCard(5531, "payoutCancel")));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.state()->working().contains(qint64(5531)));
        // The card's buttons are off while its action runs.
        QVERIFY(!f.inCard(5531, "payoutCancel")->isEnabled());
        f.state()->cancel(5531);
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == FinanceTexts::cancelled(); }));
        const QList<SandboxRequest> cancels = f.calls("POST", path);
        QCOMPARE(cancels.size(), 1);
        QVERIFY(cancels.first().body.isEmpty());
        QCOMPARE(f.wallet()["open_payouts"].get<qint64>(), qint64(7000000));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5531) && !f.inCard(5531, "payoutCancel"); }));
    }

    // The receipt of a paid payout opens as a PDF named after its number, once however
    // often it is pressed while it is fetched.
    void theReceipt()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        PdfPreview *pdf = pdfPreviewProvider(f.customer->scope());
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.card(5528) != nullptr; }));
        f.state()->receipt(5528);
        f.state()->receipt(5528);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !pdf->pages().isEmpty(); }));
        CustomerTestScope::settle(100);
        QCOMPARE(pdf->pages().size(), 1);
        QCOMPARE(f.calls("GET", QStringLiteral("/seller/payouts/5528/receipt")).size(), 1);
        auto *page = qobject_cast<ShopPdfViewerController *>(pdf->pages().first());
        QCOMPARE(page->fileName(), QStringLiteral("payout-receipt-PR-1403-5528.pdf"));
        QCOMPARE(page->title(), FinanceTexts::receiptTitle());
        QVERIFY(CustomerTestScope::waitUntil([&] { return page->status() == QLatin1String("shown"); }));
        page->close();
    }

    // The colleague sees the payouts but not the button; a shop in debt and blocked
    // says both, the button off.
    void withoutPermissionAndBlocked()
    {
        {
            PayoutsPage f(kPayoutsColleague);
            QVERIFY(f.open());
            QVERIFY(f.visible(QStringLiteral("payoutOwnerOnly")));
            QVERIFY(!f.visible(QStringLiteral("payoutRequest")));
        }
        PayoutsPage f;
        f.finance()["debt"] = 2500000;
        f.finance()["blocked_reason"] = "تا تسویهٔ بدهی فروشگاه، درخواست تسویه ممکن نیست.";
        QVERIFY(f.open());
        QCOMPARE(f.property(QStringLiteral("payoutDebt"), "text").toString(), FinanceTexts::debtPrefix() + Rial(2500000).formatToman());
        QVERIFY(f.visible(QStringLiteral("payoutBlocked")));
        QVERIFY(!f.property(QStringLiteral("payoutRequest"), "enabled").toBool());
        QCOMPARE(f.text(QStringLiteral("payoutWithdrawable")), Rial(48250000 - 2500000).formatToman());
        f.pictures(QStringLiteral("payouts-debt-blocked"));
    }

    // By keyboard: Tab reaches the request button and the chips; Enter opens the sheet,
    // in which Enter sends and Esc closes.
    void byKeyboard()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        QQuickItem *button = f.item(QStringLiteral("payoutRequest"));
        QList<QQuickItem *> reached;
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            reached << f.window()->activeFocusItem();
        }
        auto within = [&](QQuickItem *target) {
            for (QQuickItem *r : reached)
                for (QQuickItem *up = r; up; up = up->parentItem())
                    if (up == target)
                        return true;
            return false;
        };
        QVERIFY(within(button));
        QVERIFY(within(f.item(QStringLiteral("payoutChip_all"))));
        QVERIFY(within(f.item(QStringLiteral("payoutChip_paid"))));
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp());
        f.type(QStringLiteral("600000"));
        QCOMPARE(f.form()->text(), QStringLiteral("600000"));
        f.pictures(QStringLiteral("payouts-sheet"));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetGone());
        QCOMPARE(f.posts().size(), 1);
        QVERIFY(f.click(QStringLiteral("payoutRequest")));
        QVERIFY(f.sheetUp());
        f.closeSheet();
        QCOMPARE(f.posts().size(), 1);
    }

    void pictures()
    {
        PayoutsPage f;
        QVERIFY(f.open());
        f.pictures(QStringLiteral("payouts"));
    }
};

KELVARO_TEST(TestPayoutsScreen)
#include "test_payouts_screen.moc"
