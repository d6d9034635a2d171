// The two review pages on screen, offscreen, over the substitute server's sample shop:
// every kind of product review card, the filter bar and the requests it makes, the
// reply box (too short, too long, sent, failed, cancelled, answered without the
// review), the shop ratings with their summary and subtitle, the switched-off ratings
// and the other refusals, the keyboard alone, and pictures in both themes at two
// widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/screen_registry.h"
#include "features/seller/marketing/review_texts.h"
#include "features/seller/marketing/review_views.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "seller/sandbox_reviews.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
// The same number signs in and looks up the hooks, so a hook set by a test changes the answers of
// the very account whose pages are on screen.
const char kReviewScreensSeller[] = "09120000002";

// One fixture drives both pages: the flag picks the QML screen, the object name of its cards and
// the request path, and the helpers go through these. The constructor signs in but shows nothing,
// so a test can still script an answer or set a hook before the first request leaves.
struct ReviewPage : SampleScreen {
    bool shopPage = false;
    explicit ReviewPage(bool shop = false) : shopPage(shop)
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kReviewScreensSeller), true);
        // Requests recorded up to here are dropped, so what queries() and replies() return begins
        // with the page's own traffic.
        server.clearRequests();
    }
    const char *cardName() const { return shopPage ? "shopReviewCard" : "reviewCard"; }
    QString path() const { return shopPage ? QStringLiteral("/seller/shop-reviews") : QStringLiteral("/seller/reviews"); }
    // Shows the page without waiting for a card. Tests that hold the first answer or expect a
    // refusal need this one, since open() would wait there for a card that does not come.
    bool showPage(QSize size = QSize(1280, 900))
    {
        return show(shopPage ? "ShopReviewsScreen { anchors.fill: parent }" : "SellerReviewsScreen { anchors.fill: parent }", size);
    }
    // Stops at the first step that fails: the screen is shown, a card of the page's kind appears,
    // then the window comes to rest. Clicks and reads that follow rely on that rest.
    bool open(QSize size = QSize(1280, 900))
    {
        return showPage(size) && waitShown(QString::fromLatin1(cardName())) && CustomerTestScope::waitForRest(window());
    }
    // Returns a reference, so assigning to a key changes the server in place. A hook about loading
    // must be set before the page is shown; one about replies can still be set on an open page.
    SandboxJson &hooks() { return SandboxReviews::of(server, kReviewScreensSeller); }
    QQuickWindow *window() const { return customer->window(); }
    // Null when the screen is not up or the object has another type. listedIds() uses the result
    // directly, so it is for a page already shown.
    ReviewsView *state() const { return qobject_cast<ReviewsView *>(customer->find(QStringLiteral("reviewsState"))); }
    // Reads the model and not the cards, so rows without a card are included. The order is the
    // model's, which lets reveal() use a position in this list as the row's index.
    QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        PagedListModel *m = state()->model();
        for (int i = 0; i < m->count(); ++i)
            ids << m->at(i).value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    // Looks only among the cards now shown. Null therefore means "not made or not visible at the
    // moment", not that the review is missing from the list; callers scroll with reveal() first.
    QQuickItem *card(qint64 id) const
    {
        for (QQuickItem *c : shown(QString::fromLatin1(cardName())))
            if (c->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return c;
        return nullptr;
    }
    // Scrolls until the review has a card. It returns quietly when there is no list or the id is
    // not in the model, and the caller then notices by getting no card.
    void reveal(qint64 id) const
    {
        const QList<qint64> ids = listedIds();
        QQuickItem *view = item(QStringLiteral("pagedListItems"));
        if (!view || !ids.contains(id))
            return;
        // Heights of rows not made yet are guesses: place the row, then scroll towards
        // it until it is made.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, int(ids.indexOf(id))), Q_ARG(int, 4));
        // The position and content height read below are only current once the pending layout has
        // run, so the polish is waited for after each move.
        QQuickTest::qWaitForPolish(window());
        // The limit of 40 steps ends the search even if the card never appears; the loop stops as
        // soon as it does.
        for (int step = 0; step < 40 && !card(id); ++step) {
            const qreal top = view->property("contentY").toReal();
            // Read again at every step, because the content height is corrected as real rows
            // replace guessed ones.
            const qreal most = view->property("contentHeight").toReal() - view->height();
            // Each step is 0.6 of the view's height, so neighbouring positions overlap and no row
            // is jumped over. With a view of 600 and content of 2000, starting at 0, the stops are
            // 360, 720, 1080 and then 1400, where the end caps the step.
            view->setProperty("contentY", std::min(most, top + view->height() * 0.6));
            QQuickTest::qWaitForPolish(window());
            CustomerTestScope::settle(20);
            // An unchanged position means the end was reached, so the search starts over from the
            // top and also covers rows above the place where it began. In the example above this
            // happens on the step after 1400.
            if (view->property("contentY").toReal() == top)
                view->setProperty("contentY", 0.0);
        }
        CustomerTestScope::settle(50);
    }
    // Scrolls to the card and finds a part of it by object name. A hidden part is still returned,
    // so a result that is not null does not prove that the user sees it; partShown() answers that.
    // Null means there is no card or no such part.
    QQuickItem *part(qint64 id, const char *name) const
    {
        reveal(id);
        QQuickItem *c = card(id);
        if (!c)
            return nullptr;
        // Several items in one card can carry the same name, so a visible one is preferred over a
        // hidden one that happens to come earlier.
        for (QQuickItem *p : c->findChildren<QQuickItem *>(QString::fromLatin1(name)))
            if (p->isVisible())
                return p;
        return c->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    // False covers a missing card as well as a hidden part. A negative check is therefore worth
    // more beside a positive one on the same card, as with review 9105, which has no product row
    // but does have its reply button.
    bool partShown(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        if (!p)
            return false;
        for (QQuickItem *up = p; up; up = up->parentItem())
            if (!up->isVisible())
                return false;
        // An item can count as visible while folded to no height, and that is not shown to the
        // user.
        return p->height() > 0;
    }
    // The card's items of the name, by the visual tree (a repeater's rows too).
    static int countItems(QQuickItem *root, const QString &name)
    {
        // The root itself is not counted. A hidden match adds nothing, yet its children are still
        // searched, because the recursion does not depend on the match.
        int n = 0;
        for (QQuickItem *child : root->childItems())
            n += (child->objectName() == name && child->isVisible() ? 1 : 0) + countItems(child, name);
        return n;
    }
    int partCount(qint64 id, const char *name) const
    {
        reveal(id);
        QQuickItem *c = card(id);
        // Minus one keeps "no card" apart from "a card with none of these", which gives 0.
        return c ? countItems(c, QString::fromLatin1(name)) : -1;
    }
    // Reads hidden parts too, since part() falls back to them, and gives an empty string for a
    // missing one. Where visibility matters it has to be checked separately.
    QString partText(qint64 id, const char *name) const
    {
        QQuickItem *p = part(id, name);
        return p ? p->property("text").toString() : QString();
    }
    // The page's list requests, oldest first, so constFirst() is the opening load and constLast()
    // the newest. The parameters come sorted, which lets tests compare whole strings such as
    // "page=1&rating=4&unanswered=1" whatever order the page added them in.
    QStringList queries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo("GET", path()))
            out << r.sortedQuery();
        return out;
    }
    // Only replies to this one review: for 9113 on the product page the path is
    // /seller/reviews/9113/reply.
    QList<SandboxRequest> replies(qint64 id) const
    {
        return server.requestsTo("POST", path() + QLatin1Char('/') + QString::number(id) + QStringLiteral("/reply"));
    }
    QQuickItem *field(qint64 id) const
    {
        QQuickItem *f = part(id, "replyField");
        return f;
    }
    // Opens the editor of the card and types the text as one edit.
    bool writeReply(qint64 id, const QString &text)
    {
        // A card with an editable reply offers the edit button and one without a reply offers the
        // open button, so the same helper serves both cases.
        QQuickItem *open = part(id, partShown(id, "replyEdit") ? "replyEdit" : "replyOpen");
        if (!click(open))
            return false;
        // The editor appears some time after the click, and the field must exist before the edit
        // below can be passed to it.
        if (!CustomerTestScope::waitUntil([&] { return partShown(id, "replyField"); }))
            return false;
        // Calls the field's edit hook directly, so neither focus nor single key presses play a
        // part here; the keyboard test covers those.
        QMetaObject::invokeMethod(field(id), "userEdited", Q_ARG(QVariant, text));
        return true;
    }
    // Opens the status menu and taps the option whose accessible name equals the label. The
    // options are tapped only once they are shown and the window is at rest. False also when no
    // option has that label, in which case the menu stays open.
    bool chooseStatus(const QString &label)
    {
        if (!click(QStringLiteral("reviewStatus")) || !(waitShown(QStringLiteral("optionTap")) && CustomerTestScope::waitForRest(window())))
            return false;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == label)
                return click(tap);
        return false;
    }
};

SandboxJson reviewScreensMeta(double average, int count, int unanswered)
{
    // Current and last page are both 1, so the answer describes a complete list with nothing
    // further to load.
    return {{"rating_avg", average}, {"rating_count", count}, {"unanswered", unanswered},
            {"pagination", {{"current_page", 1}, {"last_page", 1}}}};
}

// A single row is enough to bring up a card. Paired with a count of 12 in the meta, it shows that
// the summary is read from the meta and not counted from the rows.
SandboxJson reviewScreensOneRating()
{
    return SandboxJson::array({{{"id", 1}, {"rating", 4}, {"buyer_name", "سارا"}, {"status", "approved"}}});
}
} // namespace

// The tests that need a screen each build their own ReviewPage, so filters, replies and hooks set
// by one do not reach the next. Review ids starting with 91 belong to the product page, those
// starting with 92 to the shop page.
class TestReviewScreens : public QObject {
    Q_OBJECT
private slots:
    // The first page alone, the unanswered count under the title, and each kind of card.
    void productReviewsShowEveryKindOfReview()
    {
        ReviewPage f;
        QVERIFY(f.open());
        // The first page, then the second when the first does not fill the view.
        QCOMPARE(f.queries().constFirst(), QStringLiteral("page=1"));
        QVERIFY(f.queries().size() <= 2);
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ReviewTexts::productReviewsTitle());
        QTRY_COMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("۹ نظر بی‌پاسخ"));
        QCOMPARE(f.property(QStringLiteral("reviewStatus"), "label").toString(), ReviewTexts::allStatuses());

        // A full review: product, status, verified buyer, title, pros and cons, recommended.
        QCOMPARE(f.partText(9113, "reviewProductName"), QStringLiteral("هدفون بی‌سیم نیک‌نام مدل NX20"));
        QCOMPARE(f.part(9113, "reviewStatusChip")->property("label").toString(), QStringLiteral("تأیید شده"));
        QVERIFY(f.partShown(9113, "reviewVerified"));
        // Only the name and the separator are compared; what follows them is left open.
        QVERIFY(f.partText(9113, "reviewByline").startsWith(QStringLiteral("حسین رضایی · ")));
        QCOMPARE(f.partText(9113, "reviewTitle"), QStringLiteral("برای باشگاه عالیه"));
        QCOMPARE(f.partCount(9113, "reviewPro"), 2);
        QCOMPARE(f.partCount(9113, "reviewCon"), 1);
        QCOMPARE(f.partText(9113, "reviewRecommendation"), ReviewTexts::recommends());
        QVERIFY(f.partShown(9113, "replyOpen"));
        // Not recommended; recommendation missing.
        QCOMPARE(f.partText(9111, "reviewRecommendation"), ReviewTexts::doesNotRecommend());
        // partText() would have read a hidden label just as well, so being shown is checked on its
        // own.
        QVERIFY(f.partShown(9111, "reviewRecommendation"));
        QVERIFY(!f.partShown(9110, "reviewRecommendation"));
        // The marketplace's answer.
        QVERIFY(f.partShown(9109, "reviewStoreReply"));
        QVERIFY(!f.partShown(9113, "reviewStoreReply"));
        // Another seller's product: the main seller's answer and the note, no reply box.
        QCOMPARE(f.partText(9107, "reviewMainSellerReply"),
                 ReviewTexts::mainSellerReply(QStringLiteral("سپاس از نظرتان؛ به‌روزرسانی نرم‌افزار را هم حتماً نصب کنید.")));
        QVERIFY(f.partShown(9107, "reviewBuyBoxNote"));
        QVERIFY(!f.partShown(9107, "replyOpen"));
        // 9107 has an answer from the main seller and 9108 has none, yet both carry the note, so
        // the note does not depend on that answer.
        QVERIFY(!f.partShown(9108, "reviewMainSellerReply"));
        QVERIFY(f.partShown(9108, "reviewBuyBoxNote"));
        // A reply given: green box with the time; an old text reply without one.
        QVERIFY(f.partText(9112, "replyHeading").startsWith(QStringLiteral("پاسخ شما · ")));
        // No product: no product row and no status chip.
        QVERIFY(!f.partShown(9105, "reviewProduct"));
        QVERIFY(!f.partShown(9105, "reviewStatusChip"));
        QVERIFY(f.partShown(9105, "replyOpen"));
        QCOMPARE(f.partText(9104, "replyHeading"), ReviewTexts::yourReply());
        // Checked last, so that warnings from every card made during the test are included.
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Each chip asks again from page 1 with the whole filter; choosing the chosen rating
    // again clears it; a filter without result says so.
    void theFilterBarAsksTheServer()
    {
        ReviewPage f;
        QVERIFY(f.open());
        // Opening may already have loaded page 2. Remembering the count keeps those requests out
        // of the check at the end, which allows only page 1 after a filter change.
        const qsizetype opened = f.queries().size();
        QVERIFY(f.click(QStringLiteral("reviewUnanswered")));
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&unanswered=1"));
        QVERIFY(f.click(QStringLiteral("reviewRating4")));
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&rating=4&unanswered=1"));
        QVERIFY(f.chooseStatus(ReviewTexts::statusApproved()));
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&rating=4&status=approved&unanswered=1"));
        QTRY_COMPARE(f.property(QStringLiteral("reviewStatus"), "label").toString(), ReviewTexts::statusApproved());
        QVERIFY(f.property(QStringLiteral("reviewStatus"), "selected").toBool());
        // The old rows may still be listed until the new answer arrives, so the list is polled.
        // These two ids are what remains with all three filters at work together.
        QTRY_COMPARE(f.listedIds(), (QList<qint64>{9113, 9110}));
        QVERIFY(f.property(QStringLiteral("reviewRating4"), "selected").toBool());
        // Only the rating leaves the request; the status and the unanswered filter must survive
        // the change.
        QVERIFY(f.click(QStringLiteral("reviewRating4")));
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&status=approved&unanswered=1"));
        QVERIFY(f.chooseStatus(ReviewTexts::allStatuses()));
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&unanswered=1"));
        QCOMPARE(f.property(QStringLiteral("reviewStatus"), "label").toString(), ReviewTexts::allStatuses());

        // The unanswered filter is still on from the first step, so three conditions together
        // leave the list empty here.
        QVERIFY(f.click(QStringLiteral("reviewRating3")));
        QVERIFY(f.chooseStatus(ReviewTexts::statusRejected()));
        QTRY_VERIFY(f.visible(QStringLiteral("emptyStateTitle")));
        QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), ReviewTexts::noFilterResult());
        // The bar has to stay on an empty result, or there would be no way to loosen the filter.
        QVERIFY(f.visible(QStringLiteral("reviewFilterBar")));
        for (const QString &q : f.queries().mid(opened))
            QVERIFY2(q.startsWith(QStringLiteral("page=1")), qPrintable(q));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Statuses the server does not send are the built-in three; a status that is not
    // among the choices names none.
    void theStatusChoices()
    {
        // These rules work on plain JSON, so no page or server is needed.
        const JsonValue none = JsonValue::object();
        QCOMPARE(ReviewRules::statusChoices(none).size(), 3);
        // An entry with an empty key is no usable choice. With nothing else in the list the
        // built-in statuses take over, and the first of them is the pending one.
        QCOMPARE(ReviewRules::statusChoices(*Json::parse(R"({"statuses": [{"key": "", "label": "x"}]})")).at(0).label,
                 ReviewTexts::statusPending());
        MarketingReviewFilter filter;
        filter.status = QStringLiteral("archived");
        QCOMPARE(ReviewRules::statusChipLabel(filter, ReviewRules::builtInStatuses()), ReviewTexts::allStatuses());
        // A count that is not a number gives no subtitle, the same as a missing one; 12 gives the
        // text with Persian digits.
        QCOMPARE(ReviewRules::subtitle(*Json::parse(R"({"unanswered": "x"})")), QString());
        QCOMPARE(ReviewRules::subtitle(*Json::parse(R"({"unanswered": 12})")), QStringLiteral("۱۲ نظر بی‌پاسخ"));
        QCOMPARE(ReviewRules::subtitle(none), QString());
    }

    // One letter or spaces only: a warning and nothing sent; the field stops at the
    // limit; a real reply goes out trimmed and the card shows it with the toast.
    void theReplyBoxSendsOnlyARealReply()
    {
        ReviewPage f;
        QVERIFY(f.open());
        // Compared again at the end, to show that a published reply updates its card without
        // loading the list anew.
        const qsizetype loads = f.queries().size();
        for (const QString &text : {QStringLiteral("ا"), QStringLiteral("     ")}) {
            QVERIFY(f.writeReply(9113, text));
            QVERIFY(f.click(f.part(9113, "replySend")));
            QTRY_COMPARE(f.toast(), ReviewTexts::writeReply());
            QVERIFY(f.partShown(9113, "replyField"));
        }
        // That nothing was sent can only be judged after a request has had time to leave, hence
        // the pause before the check.
        CustomerTestScope::settle(100);
        QVERIFY(f.replies(9113).isEmpty());

        // 2100 letters are cut to 2000, and the counter then reads full on both sides. The shop
        // page's field has its own limit of 1000.
        QMetaObject::invokeMethod(f.field(9113), "userEdited", Q_ARG(QVariant, QString(2100, QLatin1Char('a'))));
        QTRY_COMPARE(f.field(9113)->property("text").toString().size(), 2000);
        QCOMPARE(f.partText(9113, "replyCounter"), QStringLiteral("۲٬۰۰۰ / ۲٬۰۰۰"));

        QMetaObject::invokeMethod(f.field(9113), "userEdited", Q_ARG(QVariant, QStringLiteral("  ممنون از نظر خوبتان  ")));
        QVERIFY(f.click(f.part(9113, "replySend")));
        QTRY_COMPARE(f.toast(), ReviewTexts::replyPublished());
        // The whole body is compared, which proves both that the outer spaces are gone and that no
        // other key is sent.
        QCOMPARE(QString::fromUtf8(f.replies(9113).constFirst().body), QStringLiteral(R"({"body":"ممنون از نظر خوبتان"})"));
        QTRY_VERIFY(f.partShown(9113, "replyShown"));
        QCOMPARE(f.partText(9113, "replyBody"), QStringLiteral("ممنون از نظر خوبتان"));
        QVERIFY(f.partText(9113, "replyHeading").startsWith(QStringLiteral("پاسخ شما · ")));
        QVERIFY(!f.partShown(9113, "replyField"));
        QCOMPARE(f.queries().size(), loads);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // While sending both buttons wait; a failure keeps the editor and its text and
    // gives both buttons back.
    void aFailedSendKeepsTheText()
    {
        ReviewPage f;
        QVERIFY(f.open());
        // The held answer keeps the request open until releaseOne(), which gives the test time to
        // look at the sending state. It must be scripted before the click that sends.
        f.server.script("POST", QStringLiteral("/seller/reviews/9110/reply"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("پاسخ ثبت نشد؛ دوباره تلاش کنید.")).held());
        QVERIFY(f.writeReply(9110, QStringLiteral("سپاس از شما")));
        QVERIFY(f.click(f.part(9110, "replySend")));
        // Waits until the request has reached the server; only then do the checks below look at a
        // send in progress.
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(!f.part(9110, "replySend")->isEnabled());
        QVERIFY(!f.part(9110, "replyCancel")->isEnabled());
        QVERIFY(!f.field(9110)->isEnabled());
        QVERIFY(f.server.releaseOne());
        // The toast carries the message of the server's error answer.
        QTRY_COMPARE(f.toast(), QStringLiteral("پاسخ ثبت نشد؛ دوباره تلاش کنید."));
        QTRY_VERIFY(f.part(9110, "replySend")->isEnabled());
        QVERIFY(f.part(9110, "replyCancel")->isEnabled());
        QVERIFY(f.partShown(9110, "replyField"));
        QCOMPARE(f.field(9110)->property("text").toString(), QStringLiteral("سپاس از شما"));
        QVERIFY(!f.partShown(9110, "replyShown"));
    }

    // "انصراف" on an edit shows the old reply unchanged and sends nothing.
    void cancellingAnEditKeepsTheOldReply()
    {
        ReviewPage f;
        QVERIFY(f.open());
        // Taken before the editor opens, to compare with after the cancel.
        const QString old = f.partText(9112, "replyBody");
        QVERIFY(!old.isEmpty());
        QVERIFY(f.writeReply(9112, QStringLiteral("متن تازه")));
        QVERIFY(!f.partShown(9112, "replyShown"));
        QVERIFY(f.click(f.part(9112, "replyCancel")));
        QTRY_VERIFY(f.partShown(9112, "replyShown"));
        QCOMPARE(f.partText(9112, "replyBody"), old);
        // Opening again starts from the reply, not from the text left behind.
        QVERIFY(f.click(f.part(9112, "replyEdit")));
        QTRY_COMPARE(f.field(9112)->property("text").toString(), old);
        QVERIFY(f.replies(9112).isEmpty());
    }

    // An answer without the review: the typed text, stamped now.
    void aBareAnswerShowsTheTypedText()
    {
        ReviewPage f(true);
        QVERIFY(f.open());
        // Set after opening and before sending, because only the answer to the reply is to change;
        // the list loads as usual.
        f.hooks()["bare_reply_answer"] = true;
        QVERIFY(f.writeReply(9212, QStringLiteral("ممنون از امتیازتان")));
        QCOMPARE(f.field(9212)->property("maxLength").toInt(), 1000);
        QVERIFY(f.click(f.part(9212, "replySend")));
        QTRY_COMPARE(f.toast(), ReviewTexts::replyPublished());
        QTRY_COMPARE(f.partText(9212, "replyBody"), QStringLiteral("ممنون از امتیازتان"));
        QVERIFY(f.partText(9212, "replyHeading").startsWith(QStringLiteral("پاسخ شما · ")));
    }

    // The shop's ratings: summary from the meta, and each face of a card's foot.
    void shopRatingsShowTheirSummaryAndCards()
    {
        ReviewPage f(true);
        QVERIFY(f.open());
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ReviewTexts::shopReviewsTitle());
        QTRY_COMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("۶ نظر بی‌پاسخ"));
        QCOMPARE(f.text(QStringLiteral("summaryAverage")), QStringLiteral("۴٫۴"));
        QCOMPARE(f.text(QStringLiteral("summaryCount")), QStringLiteral("از ۹ امتیاز تأییدشده"));
        QCOMPARE(f.property(QStringLiteral("summaryUnanswered"), "label").toString(), QStringLiteral("۶ بی‌پاسخ"));
        QCOMPARE(f.partText(9212, "reviewOrder"), QStringLiteral("سفارش KLV-140312-0039"));
        QVERIFY(f.partShown(9212, "replyOpen"));
        // Review 9211 cannot be answered yet: it shows the approved-only note in the place where
        // 9212 and 9208 show the reply button.
        QVERIFY(f.partShown(9211, "reviewApprovedOnly"));
        QVERIFY(!f.partShown(9211, "replyOpen"));
        QVERIFY(f.partShown(9208, "replyOpen"));
        QVERIFY(!f.partShown(9204, "reviewOrder"));
        // A reply can be given and still be locked: 9205 shows the read-only mark and no edit
        // button, while the reply of 9210 can be edited.
        QVERIFY(f.partShown(9205, "replyReadOnly"));
        QVERIFY(!f.partShown(9205, "replyEdit"));
        QVERIFY(f.partShown(9210, "replyEdit"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The rows cover both forms of the average and both of the subtitle: 4.0 is written without a
    // decimal part and 4.26 is rounded to 4.3, while a count of 0 leaves the subtitle empty and 3
    // fills it.
    void theSummaryReadsTheMeta_data()
    {
        QTest::addColumn<double>("average");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<QString>("averageText");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("4.0, none unanswered") << 4.0 << 0 << "۴" << "";
        QTest::newRow("4.26, three unanswered") << 4.26 << 3 << "۴٫۳" << "۳ نظر بی‌پاسخ";
    }
    void theSummaryReadsTheMeta()
    {
        QFETCH(double, average);
        QFETCH(int, unanswered);
        QFETCH(QString, averageText);
        QFETCH(QString, subtitle);
        ReviewPage f(true);
        f.server.script("GET", f.path(),
                        SandboxResponse::json(200, {{"data", reviewScreensOneRating()}, {"meta", reviewScreensMeta(average, 12, unanswered)}})
                            .held());
        // showPage() and not open(), since no card can appear while the answer is held.
        QVERIFY(f.showPage());
        QVERIFY(f.server.waitForHeld(1));
        // Gives a header that comes too early the time to show itself before its absence is
        // checked.
        CustomerTestScope::settle(100);
        // Nothing to sum up before the first page.
        QVERIFY(!f.visible(QStringLiteral("summaryHeader")));
        QVERIFY(f.server.releaseOne());
        QTRY_VERIFY(f.visible(QStringLiteral("summaryHeader")));
        QCOMPARE(f.text(QStringLiteral("summaryAverage")), averageText);
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), subtitle);
        // The chip is hidden at zero unanswered, in step with the empty subtitle.
        QCOMPARE(f.visible(QStringLiteral("summaryUnanswered")), unanswered > 0);
        QCOMPARE(f.text(QStringLiteral("summaryCount")), QStringLiteral("از ۱۲ امتیاز تأییدشده"));
    }

    // Only a 403 naming "seller_reviews" is the switched-off view, alone; another 403
    // is the error view with its retry.
    void switchedOffRatingsShowOnlyThatView_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<bool>("off");
        QTest::newRow("seller_reviews") << "seller_reviews" << true;
        QTest::newRow("no feature") << "" << false;
        QTest::newRow("another feature") << "ads" << false;
    }
    void switchedOffRatingsShowOnlyThatView()
    {
        QFETCH(QString, feature);
        QFETCH(bool, off);
        ReviewPage f(true);
        // The switched-off case uses the server's own hook, so its real refusal is tested; the
        // other two need a 403 written by hand.
        if (feature == u"seller_reviews") {
            f.hooks()["shop_reviews_off"] = true;
        } else {
            SandboxJson error = {{"code", "forbidden"}, {"message", "دسترسی به این بخش ممکن نیست."}};
            // For the row without a feature the key is left out altogether and not sent as an
            // empty string.
            if (!feature.isEmpty())
                error["feature"] = feature.toStdString();
            f.server.script("GET", f.path(), SandboxResponse::json(403, {{"error", error}}));
        }
        QVERIFY(f.showPage());
        if (off) {
            QTRY_VERIFY(f.visible(QStringLiteral("featureDisabledView")));
            QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), QStringLiteral("این بخش غیرفعال است"));
            QCOMPARE(f.text(QStringLiteral("emptyStateMessage")), ReviewTexts::shopRatingsOff());
            // These absences mean something only after the switched-off view is up, which the
            // polling above makes sure of.
            QVERIFY(!f.visible(QStringLiteral("reviewFilterBar")));
            QVERIFY(!f.visible(QStringLiteral("pagedListError")));
            QVERIFY(!f.visible(QStringLiteral("summaryHeader")));
            QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QString());
            QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), ReviewTexts::shopReviewsTitle());
        } else {
            QTRY_VERIFY(f.visible(QStringLiteral("pagedListError")));
            QVERIFY(f.visible(QStringLiteral("errorViewRetry")));
            QVERIFY(!f.visible(QStringLiteral("featureDisabledView")));
            // The scripted 403 is meant for the first request alone, so the retry is expected to
            // bring the sample ratings.
            QVERIFY(f.click(QStringLiteral("errorViewRetry")));
            QTRY_VERIFY(f.visible(QStringLiteral("shopReviewCard")));
        }
    }

    // By keyboard alone: Tab reaches the chips and the reply buttons; Enter opens the
    // status menu (Esc closes it) and the editor, which takes the focus; Ctrl+Enter
    // sends; Esc closes an editor without sending.
    void theKeyboardReachesAndRunsEverything()
    {
        ReviewPage f;
        QVERIFY(f.open());
        const qsizetype loads = f.queries().size();
        QQuickItem *page = f.item(QStringLiteral("sellerReviewsScreen"));
        QVERIFY(page);
        // Gives the Tab walk a fixed starting point, so that its fourteen stops do not depend on
        // what had the focus before.
        page->forceActiveFocus(Qt::TabFocusReason);
        const ScreenDriver::TabWalk walk = f.tabWalk(14);
        QCOMPARE(walk.stops.size(), 14);
        const QStringList &stops = walk.stops;
        const QHash<QString, QQuickItem *> &first = walk.first;
        const QString trail = walk.trail();
        const QStringList chips{"reviewUnanswered", "reviewStatus", "reviewRating5", "reviewRating4", "reviewRating3",
                                "reviewRating2", "reviewRating1"};
        for (const QString &chip : chips)
            QVERIFY2(stops.contains(chip), qPrintable(trail));
        // Compares first occurrences: the last chip of the bar must come before the first reply
        // button, so the focus order follows the page from top to bottom. The trail is printed on
        // failure to show the path taken.
        QVERIFY2(stops.indexOf(QStringLiteral("reviewRating1")) < stops.indexOf(QStringLiteral("replyOpen")), qPrintable(trail));
        QVERIFY2(stops.contains(QStringLiteral("replyOpen")), qPrintable(trail));

        // The walk kept the first item met for each name, so the focus can be put straight back on
        // a chip without tabbing again.
        first.value(QStringLiteral("reviewStatus"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("optionTap")) && CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.visible(QStringLiteral("optionTap")));
        // Opening the menu and leaving it with Esc must not ask the server for anything.
        QCOMPARE(f.queries().size(), loads);

        first.value(QStringLiteral("reviewRating5"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&rating=5"));
        QTRY_VERIFY(f.card(9112) != nullptr || f.card(9105) != nullptr);
        QVERIFY(CustomerTestScope::waitForRest(f.window()));

        // Enter on the reply button opens the editor with the focus in its field.
        QQuickItem *open = f.part(9105, "replyOpen");
        QVERIFY(open);
        open->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(f.partShown(9105, "replyField"));
        // The focus sits on an inner item of the field, hence the different name. It is waited for
        // because the typed keys go to whichever item has the focus.
        QTRY_VERIFY(f.window()->activeFocusItem() && f.window()->activeFocusItem()->objectName() == u"fieldArea");
        f.type(QStringLiteral("سپاس"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!f.partShown(9105, "replyField"));
        // Closing the editor must hand the focus back to the button that opened it; the next Enter
        // relies on this and sets no focus itself.
        QTRY_VERIFY(f.window()->activeFocusItem() && f.window()->activeFocusItem()->objectName() == u"replyOpen");
        QVERIFY(f.replies(9105).isEmpty());

        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(f.partShown(9105, "replyField"));
        QTRY_VERIFY(f.window()->activeFocusItem() && f.window()->activeFocusItem()->objectName() == u"fieldArea");
        f.type(QStringLiteral("سپاس از خرید شما"));
        QTest::keyClick(f.window(), Qt::Key_Return, Qt::ControlModifier);
        // Exactly one request: the text dropped with Esc was not sent, and Ctrl+Enter does not
        // send twice.
        QTRY_COMPARE(f.replies(9105).size(), 1);
        QTRY_COMPARE(f.toast(), ReviewTexts::replyPublished());
        QTRY_COMPARE(f.partText(9105, "replyBody"), QStringLiteral("سپاس از خرید شما"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    void pictures()
    {
        if (!Screenshots::wanted())
            QSKIP("pictures are taken only with KELVARO_SCREENSHOT_DIR");
        {
            // Each block has its own page, which is gone before the next one is built.
            ReviewPage f;
            QVERIFY(f.open(QSize(1280, 900)));
            f.pictures(QStringLiteral("reviews"));
            QVERIFY(f.writeReply(9113, QStringLiteral("ممنون از نظر دقیقتان؛ مشکل بیس در به‌روزرسانی بعدی برطرف می‌شود.")));
            // The card is brought into view again with its editor open, so that the picture shows
            // it.
            f.reveal(9113);
            f.pictures(QStringLiteral("reviews-editor"));
            // Five stars: the offer's review with the main seller's note among them.
            QVERIFY(f.click(QStringLiteral("reviewRating5")));
            QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&rating=5"));
            QTRY_VERIFY(f.card(9108) != nullptr);
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            f.pictures(QStringLiteral("reviews-rating5"));
            // Choosing five stars again clears the rating, so the request for pending reviews
            // below carries the status alone.
            QVERIFY(f.click(QStringLiteral("reviewRating5")));
            QVERIFY(f.chooseStatus(ReviewTexts::statusPending()));
            QTRY_COMPARE(f.queries().constLast(), QStringLiteral("page=1&status=pending"));
            QTRY_VERIFY(f.card(9114) != nullptr);
            QVERIFY(CustomerTestScope::waitForRest(f.window()));
            QVERIFY(f.waitShown(QStringLiteral("reviewCard")));
            f.pictures(QStringLiteral("reviews-pending"));
        }
        {
            ReviewPage f(true);
            QVERIFY(f.open(QSize(1280, 900)));
            f.pictures(QStringLiteral("shop-reviews"));
        }
        {
            ReviewPage f(true);
            // Set before the page is shown, since the very first load has to be refused.
            f.hooks()["shop_reviews_off"] = true;
            QVERIFY(f.showPage(QSize(1280, 900)));
            QTRY_VERIFY(f.visible(QStringLiteral("featureDisabledView")));
            f.pictures(QStringLiteral("shop-reviews-off"));
        }
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it; without that line the meta-object code would be missing at link time.
KELVARO_TEST(TestReviewScreens)
#include "test_review_screens.moc"
