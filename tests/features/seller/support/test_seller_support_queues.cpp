// The shop's support queues against the substitute server, signed in as the sample
// seller: each queue's requests, decisions on returns, answering questions, replying
// to tickets and disputes with pictures, and the screens offscreen (with pictures of
// each queue and of a return in both themes when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "account/sandbox_account.h"
#include "core/platform/platform_registry.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "screen_driver.h"
#include "features/seller/support/seller_support_state.h"
#include "features/seller/support/seller_support_texts.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

namespace {
// Each test builds its own shop: a substitute server with the sample routes, a scope signed in as
// the sample seller, and a temporary directory for pictures. A test acts through the providers of
// scope() or through a screen shown by the driver, then compares the requests the server recorded
// with the state the client holds. Members are destroyed in reverse order, so the seller's scope
// is gone before the server it talks to; keep the server declared first.
struct SupportShop : ScreenDriver {
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> seller;
    QTemporaryDir files;

    // The base class is constructed before the members, so seller does not exist yet when it is
    // handed over. The base can do no more than bind the reference here; the pointer becomes
    // usable once the body has filled it.
    SupportShop() : ScreenDriver(seller)
    {
        installSampleRoutes(server);
        // qFatal ends the whole test program, so no test goes on to sign in against a server that
        // never came up.
        if (!server.listen())
            qFatal("sandbox did not start");
        // The scope is built on the running server, so the routes and the listening socket have to
        // be ready first.
        seller = std::make_unique<CustomerTestScope>(server);
        // This number also keys the seller's data in the server's state, which the return test
        // edits directly. Changing the account here means changing it there too.
        seller->signIn(QStringLiteral("09120000002"), true);
    }
    Scope &scope() { return seller->scope(); }

    // Starts a list and waits for its first page. Loading also ends when a request fails, so the
    // error is checked separately. A failed QVERIFY returns from this helper and not from the test
    // that called it.
    template <class L>
    void loaded(const std::shared_ptr<L> &list)
    {
        list->start();
        QVERIFY(CustomerTestScope::waitUntil([&] { return !list->state().loading; }));
        QVERIFY(!list->state().error);
    }
    // Waits for a detail holder without starting it, unlike loaded(). The value is checked after
    // the wait because loading can end without one, and callers go on to dereference it.
    template <class H>
    void settled(const std::shared_ptr<H> &holder)
    {
        QVERIFY(CustomerTestScope::waitUntil([&] { return !holder->state().loading(); }));
        QVERIFY(holder->value());
    }
    // The newest recorded request to a path. With no request it returns a default one, so the
    // caller's comparison fails instead of last() being called on an empty list.
    SandboxRequest last(const QString &path)
    {
        const QList<SandboxRequest> all = server.requestsTo(path);
        return all.isEmpty() ? SandboxRequest() : all.last();
    }

    // --- screens ---
    bool show(const QByteArray &body, QSize size = QSize(1280, 860)) { return ScreenDriver::show(body, size); }
    // Leaves out reads of the same path and keeps the recorded order. An empty result shows that a
    // form was stopped before sending; first() and last() tell repeated sends apart.
    QList<SandboxRequest> posts(const QString &path)
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == "POST")
                out << r;
        return out;
    }
    // The cast is unchecked and relies on the test scope's platform providing the fake picker.
    // Tests fill its next field before pressing the attach button.
    FakeFilePickerService *picker()
    {
        return static_cast<FakeFilePickerService *>(scope().platform()->filePicker());
    }
    // Writes a real image, because the reply uploads a file and the screen shows its thumbnail.
    // QImage picks the format from the file suffix, so the name should end in .png to agree with
    // the type given below. The file lasts as long as the shop's temporary directory.
    PickedFile picture(const QString &name)
    {
        QImage image(600, 300, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so it is filled before saving.
        image.fill(QColor("#B45309"));
        const QString path = files.filePath(name);
        image.save(path);
        return PickedFile{path, name, QStringLiteral("image/png"), 0};
    }
};

// File parts are included and the order is kept, so a comparison with this list also fixes the
// order in which the form's fields are sent.
QStringList partNames(const QList<SandboxPart> &parts)
{
    QStringList names;
    for (const SandboxPart &p : parts)
        names << p.name;
    return names;
}

// Returns the first text part with the name. A missing part gives a null string, which QCOMPARE
// treats as equal to an empty one, so callers check partNames() first when they expect an empty
// text.
QString partText(const QList<SandboxPart> &parts, const QString &name)
{
    for (const SandboxPart &p : parts)
        if (!p.isFile && p.name == name)
            return QString::fromUtf8(p.content);
    return QString();
}
} // namespace

// No fixture is shared between the slots: each test function creates its own SupportShop, so
// request logs and the server's sample data start afresh and the counts below can be exact.
class TestSellerSupportQueues : public QObject {
    Q_OBJECT
private slots:
    // Every queue and detail request: what is sent, and that the sample shop answers it.
    void eachQueuesRequests_data()
    {
        // The operation selects the branch in the test; the other columns describe the last
        // request recorded at the path. An empty body on a POST row means that no bytes may be
        // sent, while on a GET row the body is not checked.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body"); // JSON, or the multipart field names
        QTest::newRow("tickets") << "tickets" << "GET" << "/seller/tickets" << "page=1" << "";
        QTest::newRow("ticket") << "ticket" << "GET" << "/seller/tickets/T-1024" << "" << "";
        // A ticket reply carries two text fields, message and body, where the dispute reply
        // further down carries body alone.
        QTest::newRow("ticket reply") << "ticketReply" << "POST" << "/seller/tickets/T-1024/reply" << ""
                                      << "message,body";
        QTest::newRow("ticket close") << "ticketClose" << "POST" << "/seller/tickets/T-1024/close" << "" << "";
        QTest::newRow("ticket reopen") << "ticketReopen" << "POST" << "/seller/tickets/T-0987/reopen" << "" << "";
        QTest::newRow("disputes") << "disputes" << "GET" << "/seller/disputes" << "page=1" << "";
        QTest::newRow("dispute") << "dispute" << "GET" << "/seller/disputes/D-77" << "" << "";
        QTest::newRow("dispute reply") << "disputeReply" << "POST" << "/seller/disputes/D-77/reply" << "" << "body";
        QTest::newRow("returns") << "returns" << "GET" << "/seller/returns" << "page=1" << "";
        QTest::newRow("return") << "return" << "GET" << "/seller/returns/12" << "" << "";
        // Approving without a note sends an empty JSON object rather than no body at all.
        QTest::newRow("return approve") << "returnApprove" << "POST" << "/seller/returns/12/approve" << "" << "{}";
        // The expected parameters stand in sorted order because the test compares them with
        // sortedQuery().
        QTest::newRow("unanswered questions") << "questions" << "GET" << "/seller/questions" << "page=1&unanswered=1" << "";
        QTest::newRow("all questions") << "allQuestions" << "GET" << "/seller/questions" << "page=1" << "";
        QTest::newRow("question answer") << "answer" << "POST" << "/seller/questions/301/answer" << ""
                                         << R"({"body":"بله، دو سیم‌کارت نانو می‌گیرد."})";
    }
    void eachQueuesRequests()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, body);
        SupportShop f;
        Scope &s = f.scope();
        // The list names are compared before the prefixes on purpose. "tickets" also starts with
        // "ticket", so with the order swapped it would fall into the detail branch and no list
        // would be requested; the same holds for disputes and returns.
        if (operation == u"tickets") {
            auto list = sellerTicketsProvider(s);
            f.loaded(list);
            QCOMPARE(list->state().items.size(), 3);
        } else if (operation == u"ticket" || operation.startsWith(u"ticket")) {
            // Reopening uses another sample ticket, T-0987; the other operations work on T-1024.
            const QString number = operation == u"ticketReopen" ? QStringLiteral("T-0987") : QStringLiteral("T-1024");
            auto ticket = sellerTicketDetailProvider(s, number);
            // The detail is loaded before it is acted on. That read goes to another path than the
            // reply, close or reopen, so it does not disturb the check of the last request.
            f.settled(ticket);
            QStringList noPictures;
            // Even without pictures the reply goes out as a multipart form. The expected names are
            // message and body, with no attachments[] part.
            if (operation == u"ticketReply")
                awaitTask(ticket->reply(QStringLiteral("کد رهگیری: ۱۲۳"), std::move(noPictures)));
            else if (operation == u"ticketClose")
                awaitTask(ticket->close());
            else if (operation == u"ticketReopen")
                awaitTask(ticket->reopen());
        } else if (operation == u"disputes") {
            auto list = sellerDisputesProvider(s);
            f.loaded(list);
            QCOMPARE(list->state().items.size(), 2);
        } else if (operation.startsWith(u"dispute")) {
            auto dispute = sellerDisputeDetailProvider(s, QStringLiteral("D-77"));
            f.settled(dispute);
            QStringList noPictures;
            if (operation == u"disputeReply")
                awaitTask(dispute->reply(QStringLiteral("عکس بسته‌بندی پیوست است."), std::move(noPictures)));
        } else if (operation == u"returns") {
            auto list = sellerReturnsProvider(s);
            f.loaded(list);
            QCOMPARE(list->state().items.size(), 4);
        } else if (operation.startsWith(u"return")) {
            auto detail = sellerReturnDetailProvider(s, 12);
            f.settled(detail);
            if (operation == u"returnApprove")
                awaitTask(detail->act(QStringLiteral("approve"), QString()));
        } else if (operation == u"questions" || operation == u"allQuestions" || operation == u"answer") {
            // The filter is switched before the list is created, so the first request already goes
            // out as page=1 without the unanswered parameter.
            if (operation == u"allQuestions")
                questionsUnansweredProvider(s)->toggle();
            auto list = sellerQuestionsProvider(s);
            f.loaded(list);
            // The first unanswered sample question is number 301, which is the id in the expected
            // path.
            if (operation == u"answer")
                awaitTask(list->answer(list->state().items.first(), QStringLiteral("بله، دو سیم‌کارت نانو می‌گیرد.")));
        }
        const SandboxRequest r = f.last(path);
        QCOMPARE(QString::fromLatin1(r.method), method);
        QCOMPARE(r.sortedQuery(), query);
        // The first character decides how the body is read: "{}" is compared as JSON,
        // "message,body" as the ordered names of the form's parts. The parsed expectation is
        // dereferenced without a check, so a row's JSON has to be valid.
        if (body.startsWith(u'{'))
            QCOMPARE(r.json(), *Json::parse(body.toUtf8()));
        else if (!body.isEmpty())
            QCOMPARE(partNames(sandboxMultipart(r)).join(QLatin1Char(',')), body);
        else if (method == u"POST")
            QVERIFY(r.body.isEmpty());
    }

    void aReturnApprovedAndAnotherRefusedWithAReason()
    {
        SupportShop f;
        // The queue is loaded first and held for the whole test, so the decisions made through the
        // detail holders can be seen arriving in its rows. Return 12 is its first row and return
        // 11 its second.
        auto queue = sellerReturnsProvider(f.scope());
        f.loaded(queue);
        auto approve = sellerReturnDetailProvider(f.scope(), 12);
        f.settled(approve);
        QVERIFY(approve->value()->mayApprove && approve->value()->mayReject);

        // The decision's answer updates the detail in place: approving closes approve and reject
        // and opens receive, with no reload in between.
        awaitTask(approve->act(QStringLiteral("approve"), QStringLiteral("لطفاً در جعبهٔ اصلی بفرستید.")));
        QCOMPARE(f.last(QStringLiteral("/seller/returns/12/approve")).json(), JsonValue({{"note", "لطفاً در جعبهٔ اصلی بفرستید."}}));
        QCOMPARE(approve->value()->statusLabel, SellerSupportTexts::returnApproved());
        QVERIFY(!approve->value()->mayApprove && approve->value()->mayReceive);
        // The queue shows the answer without asking again.
        const int listRequests = int(f.server.requestsTo(QStringLiteral("/seller/returns")).size());
        QCOMPARE(queue->state().items.first().statusLabel, SellerSupportTexts::returnApproved());
        QCOMPARE(int(f.server.requestsTo(QStringLiteral("/seller/returns")).size()), listRequests);

        // Receiving with no note sends an empty object.
        awaitTask(approve->act(QStringLiteral("receive"), QString()));
        QCOMPARE(f.last(QStringLiteral("/seller/returns/12/receive")).json(), JsonValue::object());
        // Receiving is the last step open to the shop here, so the return stops asking for action.
        QVERIFY(!approve->value()->needsAction());

        // Return 11 is already approved in the sample data, with no decision left open, which
        // makes it fit for the refusal below.
        auto refuse = sellerReturnDetailProvider(f.scope(), 11);
        f.settled(refuse);
        // Another return: the server refuses a decision it has not left open, and nothing changes.
        QCOMPARE(failureCodeOf(refuse->act(QStringLiteral("reject"), QStringLiteral("کالا سالم است."))), QStringLiteral("not_allowed"));
        QCOMPARE(refuse->value()->statusLabel, SellerSupportTexts::returnApproved());

        // Once the server leaves rejection open, it is refused with a reason.
        f.server.state()["seller"]["support"]["09120000002"]["returns"][1]["actions"] = {{"reject", true}};
        // The edit above changes only the server's copy, at index 1, which is return 11. The
        // client learns that rejection is open when it reloads.
        refuse->reload();
        // Waits for the new permission rather than for the end of loading, since the old value
        // could satisfy the latter. The value is tested for presence because this polls while the
        // reload runs.
        QVERIFY(CustomerTestScope::waitUntil([&] { return refuse->value() && refuse->value()->mayReject; }));
        awaitTask(refuse->act(QStringLiteral("reject"), QStringLiteral("کالا با برچسب سالم برگشت داده نشده است.")));
        QCOMPARE(f.last(QStringLiteral("/seller/returns/11/reject")).json(),
                 JsonValue({{"note", "کالا با برچسب سالم برگشت داده نشده است."}}));
        QCOMPARE(refuse->value()->statusLabel, SellerSupportTexts::returnRejected());
        // The reason comes back in two places, as the seller's note and on the newest history
        // entry, and both have to match what was sent.
        QCOMPARE(refuse->value()->sellerNote, std::optional<QString>(QStringLiteral("کالا با برچسب سالم برگشت داده نشده است.")));
        QCOMPARE(refuse->value()->history.last().note, refuse->value()->sellerNote);
        QCOMPARE(queue->state().items.at(1).statusLabel, SellerSupportTexts::returnRejected());
    }

    void decisionSheetsOnTheReturnScreen()
    {
        SupportShop f;
        // The id is set as a property on the screen, so no router is involved.
        QVERIFY(f.show("SellerReturnDetailScreen { anchors.fill: parent; returnId: 12 }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerReturnApprove")));
        QCOMPARE(f.property("sellerPageTitle", "text").toString(), SellerSupportTexts::returnTitlePrefix() + QStringLiteral("R-2405"));
        QVERIFY(f.visible(QStringLiteral("sellerReturnReject")));
        QVERIFY(!f.visible(QStringLiteral("sellerReturnReceive")));
        // Only the photo object is shown; the bare address is not a photo.
        QCOMPARE(f.shown(QStringLiteral("sellerReturnPhoto")).size(), 1);
        f.seller->screenshotThemes(QStringLiteral("seller-return-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-return-800"));
        f.seller->window()->resize(1280, 860);
        // Lets the layout finish at the restored width, because the clicks below are made on the
        // wide layout.
        CustomerTestScope::settle(200);

        // Rejecting without a reason is refused in the sheet; nothing is sent.
        f.click(QStringLiteral("sellerReturnReject"));
        QVERIFY(f.waitShown(QStringLiteral("returnDecisionConfirm")));
        // Three spaces count as no reason, since the note is trimmed before it is checked. The
        // sheet stays open after the warning, so the next note is typed without pressing reject
        // again.
        f.set(QStringLiteral("returnDecisionNote"), "text", QStringLiteral("   "));
        f.click(QStringLiteral("returnDecisionConfirm"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SellerSupportTexts::writeTheReason(); }));
        QVERIFY(f.posts(QStringLiteral("/seller/returns/12/reject")).isEmpty());
        f.set(QStringLiteral("returnDecisionNote"), "text", QStringLiteral("  تصویر نشان می‌دهد کالا استفاده شده است. "));
        f.click(QStringLiteral("returnDecisionConfirm"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SellerSupportTexts::decisionSaved(); }));
        // The note was typed with two spaces before it and one after it, and is sent without them.
        QCOMPARE(f.posts(QStringLiteral("/seller/returns/12/reject")).first().json(),
                 JsonValue({{"note", "تصویر نشان می‌دهد کالا استفاده شده است."}}));
        // The answer closes every decision: the bar goes, and the note shows.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("sellerReturnDecisions")); }));
        QVERIFY(f.visible(QStringLiteral("sellerReturnSellerNote")));
        QVERIFY(!f.property("sellerReturnDetailScreen", "busy").toBool());
    }

    void anAnsweredQuestionLeavesTheOpenQueue()
    {
        SupportShop f;
        auto list = sellerQuestionsProvider(f.scope());
        f.loaded(list);
        QCOMPARE(list->state().items.size(), 3);
        // Kept as a copy, because the successful answer takes this question out of the list while
        // its id is still needed for the check below.
        const SellerQuestion first = list->state().items.first();
        awaitTask(list->answer(first, QStringLiteral("بله، دو سیم‌کارت همزمان فعال می‌ماند.")));
        QCOMPARE(list->state().items.size(), 2);
        for (const SellerQuestion &q : list->state().items)
            QVERIFY(q.id != first.id);
        // A failed answer changes nothing.
        f.server.script("POST", QStringLiteral("/seller/questions/302/answer"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        QCOMPARE(failureCodeOf(list->answer(list->state().items.first(), QStringLiteral("۱۸ ماه گارانتی"))),
                 QStringLiteral("server_error"));
        QCOMPARE(list->state().items.size(), 2);

        // With every question shown, an answer stays in the list; an answer that is not
        // an object still shows the sent text.
        questionsUnansweredProvider(f.scope())->toggle();
        // The switch makes the list load again by itself. Both conditions are needed: just after
        // the toggle the list could still be idle with its two old rows. The five are the three
        // open questions and the two the sample has already answered.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !list->state().loading && list->state().items.size() == 5; }));
        f.server.script("POST", QStringLiteral("/seller/questions/302/answer"), SandboxResponse::envelope(true));
        const SellerQuestion second = list->state().items.at(1);
        QCOMPARE(second.id, 302);
        // The response scripted above carries true instead of a question, so the text checked
        // below can come only from what was sent.
        awaitTask(list->answer(second, QStringLiteral("۱۸ ماه گارانتی شرکتی")));
        QCOMPARE(list->state().items.size(), 5);
        QCOMPARE(list->state().items.at(1).answer, std::optional<QString>(QStringLiteral("۱۸ ماه گارانتی شرکتی")));
        questionsUnansweredProvider(f.scope())->toggle(); // the switch is kept: put it back
    }

    void theQuestionsScreenAnswersInASheet()
    {
        SupportShop f;
        QVERIFY(f.show("SellerQuestionsScreen { anchors.fill: parent }"));
        // Three of the five sample questions are unanswered, and the screen starts with the filter
        // for those.
        QVERIFY(f.waitShown(QStringLiteral("sellerQuestionTile"), 3));
        QCOMPARE(f.property("sellerQuestionsFilter", "label").toString(), SellerSupportTexts::unansweredFilter());
        f.seller->screenshotThemes(QStringLiteral("seller-questions-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-questions-800"));
        f.seller->window()->resize(1280, 860);
        CustomerTestScope::settle(200);

        // Several tiles carry a button of this name. The requests checked below go to question
        // 301, the first tile.
        f.click(QStringLiteral("sellerQuestionAnswerButton"));
        QVERIFY(f.waitShown(QStringLiteral("questionAnswerSubmit")));
        // Two letters with a space on each side: four characters as typed, two after trimming. The
        // minimum is three letters, so this is refused only because the text is trimmed before it
        // is measured.
        f.set(QStringLiteral("questionAnswerField"), "text", QStringLiteral(" بل "));
        f.click(QStringLiteral("questionAnswerSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SellerSupportTexts::writeTheAnswer(); }));
        QVERIFY(f.posts(QStringLiteral("/seller/questions/301/answer")).isEmpty());
        f.set(QStringLiteral("questionAnswerField"), "text", QStringLiteral(" بله ")); // three letters, trimmed
        f.click(QStringLiteral("questionAnswerSubmit"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SellerSupportTexts::answerSaved(); }));
        QCOMPARE(f.posts(QStringLiteral("/seller/questions/301/answer")).first().json(), JsonValue({{"body", "بله"}}));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("sellerQuestionTile")).size() == 2; }));

        // All questions: the answered ones show their answer and offer an edit.
        f.click(QStringLiteral("sellerQuestionsFilter"));
        // The filter now lets through the two questions still open, the two answered in the sample
        // and 301, answered a moment ago. The last three account for the answer boxes expected
        // below.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.shown(QStringLiteral("sellerQuestionTile")).size() == 5; }));
        QCOMPARE(f.property("sellerQuestionsFilter", "label").toString(), SellerSupportTexts::allFilter());
        // An absent parameter reads as an empty string, so this shows the filter was left out of
        // the request.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/questions")).last().queryValue(QStringLiteral("unanswered")), QString());
        QVERIFY(f.shown(QStringLiteral("sellerQuestionAnswerBox")).size() >= 3);
        // Puts the kept switch back to unanswered, as the previous test does.
        f.click(QStringLiteral("sellerQuestionsFilter"));
    }

    void aDisputeReplyWithAPicture()
    {
        SupportShop f;
        QVERIFY(f.show("SellerDisputeDetailScreen { anchors.fill: parent; disputeNumber: \"D-77\" }"));
        QVERIFY(f.waitShown(QStringLiteral("messageBubble"), 2));
        QCOMPARE(f.property("sellerPageSubtitle", "text").toString(), QStringLiteral("سارا محمدی"));
        QVERIFY(f.visible(QStringLiteral("sellerThreadParcel")));
        // The arbiter's message, written by someone other than the shop, stands under its label.
        QVERIFY(f.visible(QStringLiteral("sellerDisputeReplyBox")));
        f.seller->screenshotThemes(QStringLiteral("seller-dispute-1280"));

        // The fake picker hands out this file when attach is pressed, so it has to be in place
        // before the click.
        f.picker()->next = {f.picture(QStringLiteral("packing.png"))};
        f.click(QStringLiteral("replyAttach"));
        QVERIFY(f.waitShown(QStringLiteral("attachmentsThumb"), 1));
        // No text was typed: a picture alone is enough to send. The form still has its body part,
        // and that part is empty.
        f.click(QStringLiteral("replySend"));
        QVERIFY(f.waitShown(QStringLiteral("messageBubble"), 3));
        // The third bubble has appeared by now, so the request is sure to be recorded and first()
        // has something to return.
        const QList<SandboxPart> parts = sandboxMultipart(f.posts(QStringLiteral("/seller/disputes/D-77/reply")).first());
        QCOMPARE(partNames(parts), QStringList({"body", "attachments[]"}));
        QCOMPARE(partText(parts, QStringLiteral("body")), QString());
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.shown(QStringLiteral("attachmentImage")).isEmpty(); }));
        // The send ends with the answer's promise, which may settle after the thread has shown it.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.property("sellerDisputeDetailScreen", "sending").toBool(); }));
        // The sent picture leaves the draft (in the event that follows the answer).
        QVERIFY(CustomerTestScope::waitUntil([&] { return !f.visible(QStringLiteral("attachmentsThumb")); }));
    }

    void aFailedTicketReplyKeepsTheDraftAndClosingFollowsTheAnswer()
    {
        SupportShop f;
        // The queue lives in the same scope as the screen, so it can be watched while the screen
        // replies to the ticket and closes it.
        auto queue = sellerTicketsProvider(f.scope());
        f.loaded(queue);
        QVERIFY(f.show("SellerTicketDetailScreen { anchors.fill: parent; ticketNumber: \"T-1024\" }"));
        QVERIFY(f.waitShown(QStringLiteral("messageBubble"), 3));
        QCOMPARE(f.property("sellerTicketToggle", "label").toString(), SellerSupportTexts::closeTicket());
        f.seller->screenshotThemes(QStringLiteral("seller-ticket-1280"));

        // A scripted response serves one request. The first send fails with it, and the second
        // reaches the sample route and succeeds.
        f.server.script("POST", QStringLiteral("/seller/tickets/T-1024/reply"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        f.picker()->next = {f.picture(QStringLiteral("tracking.png"))};
        f.click(QStringLiteral("replyAttach"));
        QVERIFY(f.waitShown(QStringLiteral("attachmentsThumb"), 1));
        f.set(QStringLiteral("replyField"), "text", QStringLiteral("کد رهگیری پیوست شد."));
        f.click(QStringLiteral("replySend"));
        // The toast is the message from the server's error, not a text of the screen's own.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == QStringLiteral("خطای سرور"); }));
        QCOMPARE(f.property("replyField", "text").toString(), QStringLiteral("کد رهگیری پیوست شد."));
        QVERIFY(f.visible(QStringLiteral("attachmentsThumb")));

        // Sends the kept draft again without retyping the text or picking the file a second time.
        f.click(QStringLiteral("replySend"));
        QVERIFY(f.waitShown(QStringLiteral("messageBubble"), 4));
        // The failed attempt was recorded as well, so the successful reply is the last POST and
        // not the first.
        const QList<SandboxPart> parts = sandboxMultipart(f.posts(QStringLiteral("/seller/tickets/T-1024/reply")).last());
        QCOMPARE(partNames(parts), QStringList({"message", "body", "attachments[]"}));
        QCOMPARE(partText(parts, QStringLiteral("body")), QStringLiteral("کد رهگیری پیوست شد."));
        // The queue row follows the answer's status.
        QVERIFY(CustomerTestScope::waitUntil([&] { return queue->state().items.first().status == u"answered"; }));

        // The next draft is left unsent when the ticket closes: the box goes with it.
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.property("replyField", "text").toString().isEmpty(); }));
        // The new draft is typed only after the wait above has seen the field emptied. Typed
        // earlier, it could be wiped by the clearing that follows the successful send.
        f.set(QStringLiteral("replyField"), "text", QStringLiteral("پیش‌نویس پاسخ"));
        f.click(QStringLiteral("sellerTicketToggle"));
        // Closing asks for confirmation, so the toggle alone sends nothing that the test could
        // wait for.
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")));
        f.click(QStringLiteral("confirmButton"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == SellerSupportTexts::ticketClosed(); }));
        QCOMPARE(f.property("sellerTicketToggle", "label").toString(), SellerSupportTexts::reopenTicket());
        // Looks the objects up instead of asking whether they are visible: a closed ticket has no
        // reply box at all, not a hidden one.
        QVERIFY(!f.seller->find(QStringLiteral("sellerTicketReplyBox")));
        QVERIFY(!f.seller->find(QStringLiteral("replyField")));
        // Read without a wait, so the queue row has to be up to date by the time the toast is
        // seen.
        QCOMPARE(queue->state().items.first().status, QStringLiteral("closed"));
    }

    void queuesShowTheirRows()
    {
        SupportShop f;
        QVERIFY(f.show("SellerTicketsScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerTicketRow"), 3));
        // The row's meta line joins its parts with the shared separator: the number, the customer,
        // the order and, further on, the priority.
        const QString first = f.texts(QStringLiteral("sellerSupportRowMeta")).first();
        // The number is shown in Persian digits and wrapped to read left to right, so the expected
        // text is built with the same helpers instead of being spelled out.
        QVERIFY2(first.startsWith(Persian::ltr(Persian::toPersianDigits(QStringLiteral("T-1024"))) + Separator::text() + QStringLiteral("مریم احمدی") + Separator::text() + QStringLiteral("سفارش ")),
                 qPrintable(first));
        // With a separator on both sides, the urgent mark is proved to be a part of its own in the
        // middle of the line.
        QVERIFY(first.contains(Separator::text() + QStringLiteral("فوری") + Separator::text()));
        f.seller->screenshotThemes(QStringLiteral("seller-tickets-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-tickets-800"));

        // show() defaults to 1280 by 860, so the narrow window of the previous pictures needs no
        // resize back.
        QVERIFY(f.show("SellerDisputesScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerDisputeRow"), 2));
        f.seller->screenshotThemes(QStringLiteral("seller-disputes-1280"));

        QVERIFY(f.show("SellerReturnsScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerReturnTile"), 4));
        // The two returns with open decisions ask for action.
        QCOMPARE(f.shown(QStringLiteral("sellerReturnNeedsAction")).size(), 2);
        f.seller->screenshotThemes(QStringLiteral("seller-returns-1280"));
        f.seller->window()->resize(800, 860);
        f.seller->screenshotThemes(QStringLiteral("seller-returns-800"));
    }

    void aFailedLoadShowsTheErrorUntilTheRetryAnswers()
    {
        SupportShop f;
        // Scripted before the screen is shown, because showing it starts the load.
        f.server.script("GET", QStringLiteral("/seller/returns/0"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        // A path id that is not a number opens the return of id 0.
        QVERIFY(f.show("SellerReturnDetailScreen { anchors.fill: parent }"));
        QVERIFY(f.waitShown(QStringLiteral("sellerReturnError")));
        // One request: the screen does not try again by itself after a failure.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/seller/returns/0")).size(), 1);
        // The answer is held back for 300 ms and the test looks after 100 ms, while the retry is
        // still under way. At that moment the old error has to stay in place with no loading view
        // over it.
        f.server.script("GET", QStringLiteral("/seller/returns/0"), SandboxResponse::envelope({{"id", 0}, {"number", "R-0"}}).delayed(300));
        QObject *detail = f.seller->find(QStringLiteral("sellerReturnDetail"));
        QVERIFY(detail);
        // The method is called by name at run time, so renaming it gives no build error here; the
        // test would fail at the wait for the content below.
        QMetaObject::invokeMethod(detail, "retry");
        QTest::qWait(100);
        QVERIFY(f.visible(QStringLiteral("sellerReturnError")));
        QVERIFY(!f.visible(QStringLiteral("sellerReturnLoading")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.visible(QStringLiteral("sellerReturnScroll")); }));
        QVERIFY(!f.visible(QStringLiteral("sellerReturnError")));
        // The answer holds an id and a number but no actions, so there is no decision to offer.
        QVERIFY(!f.visible(QStringLiteral("sellerReturnDecisions")));
    }
};

KELVARO_TEST(TestSellerSupportQueues)
#include "test_seller_support_queues.moc"
