// The support screens offscreen against the substitute server: the tickets list and a
// new ticket with a linked order and pictures, a ticket's thread with a reply, closing
// and reopening, the returns list with its escalation, the return request with photos,
// and a dispute's page.
#include "support_screen_fixture.h"

#include "core/utils/persian.h"
#include "features/customer/account/support/support_forms.h"
#include "features/customer/account/support/support_texts.h"

#include <QGlyphRun>
#include <QRegularExpression>
#include <QTextLayout>

namespace {
// Takes the first text part of that name and skips file parts. A missing part gives a null string,
// which compares equal to an empty one, so the tests check presence through partNames().
QString partText(const QList<SandboxPart> &parts, const QString &name)
{
    for (const SandboxPart &p : parts)
        if (!p.isFile && p.name == name)
            return QString::fromUtf8(p.content);
    return QString();
}

// Keeps the order of the parts and their duplicates, files included: a form with two pictures
// lists "attachments[]" twice, so one comparison covers the presence, order and number of parts.
QStringList partNames(const QList<SandboxPart> &parts)
{
    QStringList names;
    for (const SandboxPart &p : parts)
        names << p.name;
    return names;
}

// Where a text item draws its characters: the line laid out as Qt lays out the item's
// text (its font, its paragraph direction taken from the text itself), and the middle
// of the glyphs of a character range on that line.
struct SupportRowLine {
    QString text;
    std::unique_ptr<QTextLayout> layout;

    // The width is far beyond any row here, so the text stays on the single line that is created.
    // Without that, a wrapped row would have parts on different lines and their horizontal
    // positions could not be compared.
    explicit SupportRowLine(QQuickItem *item) : text(item->property("text").toString())
    {
        layout = std::make_unique<QTextLayout>(text, item->property("font").value<QFont>());
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(100000);
        layout->endLayout();
    }
    // A range that mixes scripts or fonts can come back as several glyph runs, so their boxes are
    // united before the middle is taken. The range counts characters of the item's full text,
    // invisible direction marks included.
    qreal middleOf(qsizetype from, qsizetype length) const
    {
        QRectF box;
        for (const QGlyphRun &run : layout->glyphRuns(int(from), int(length)))
            box |= run.boundingRect();
        return box.center().x();
    }
};
} // namespace

// Each test that shows a screen builds its own SupportScreen, so recorded requests, scripted
// answers and ticket states do not carry over from one test to the next. The last two checks call
// SupportRules directly and need no screen. Anything the server's answer causes is awaited with
// waitUntil() or waitShown(), because it arrives through the event loop.
class TestSupportScreens : public QObject {
    Q_OBJECT
private slots:
    // Waits for three tiles before reading their texts, since the list is filled from the server's
    // answer. The first tile is the one whose meta line is checked, so the test depends on the
    // order in which the tickets are listed.
    void ticketsListShowsEachTicketsFacts()
    {
        SupportScreen s;
        QVERIFY(s.show("TicketsScreen { anchors.fill: parent }", QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("ticketTile"), 3));
        QVERIFY(s.visible(QStringLiteral("helpCard")));
        QVERIFY(s.visible(QStringLiteral("newTicketButton")));
        // The ticket about an order names it after its number; the codes keep their
        // own digits.
        const QStringList meta = s.texts(QStringLiteral("ticketTileMeta"));
        QVERIFY2(meta.first().contains(Persian::ltr(QStringLiteral("#TK-3101"))), qPrintable(meta.first()));
        QVERIFY(meta.first().contains(QStringLiteral("سفارش ") + Persian::ltr(QStringLiteral("ZD-140306-8533"))));
        s.customer->screenshotThemes(QStringLiteral("tickets-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("tickets-800"));
    }

    // The rows of the tickets, returns and disputes begin with a Latin code but are
    // Persian: their parts follow one another from right to left, an order's number
    // stands after the word «سفارش» and a count before its noun («۵ روز پیش»).
    void supportRowsReadRightToLeft_data()
    {
        // Each row is one screen body, and the test below runs once for each. All three screens
        // must name their meta line ticketTileMeta, as the test finds the rows by that name.
        QTest::addColumn<QByteArray>("screen");
        QTest::newRow("tickets") << QByteArray("TicketsScreen { anchors.fill: parent }");
        QTest::newRow("returns") << QByteArray("ReturnsScreen { anchors.fill: parent }");
        QTest::newRow("disputes") << QByteArray("DisputesScreen { anchors.fill: parent }");
    }
    void supportRowsReadRightToLeft()
    {
        QFETCH(QByteArray, screen);
        SupportScreen s;
        QVERIFY(s.show(screen, QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("ticketTileMeta")));
        int orders = 0;
        // These are the invisible left-to-right and right-to-left marks and the isolate
        // characters. They are taken out only for comparing words; positions are always looked up
        // in the untouched text, as the layout counts the marks too.
        static const QRegularExpression controls(QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]"));
        // Matches a part that starts with Persian digits, a space and a word: «۵ روز پیش» captures
        // «۵» as the count and «روز» as the noun.
        static const QRegularExpression counted(QStringLiteral("^([۰-۹]+) (\\S+)"));
        for (QQuickItem *item : s.shown(QStringLiteral("ticketTileMeta"))) {
            const SupportRowLine line(item);
            const QString shown = QString(line.text).remove(controls);
            // The row has to begin with the code's # sign in the order of the text, whatever side
            // it is drawn on. A neutral and Latin start is what would turn the paragraph left to
            // right if nothing in the text prevented it.
            QVERIFY2(shown.startsWith(u'#'), qPrintable(shown));
            // Infinity lets the first part pass, as nothing stands before it.
            qreal previous = qInf();
            int parts = 0;
            // Walks the parts between the " · " separators. For a text "#A · B" the first part is
            // 0 to 2, the next starts at 2 + 3 = 5 and ends at the size, 6; from then becomes 9
            // and the loop stops with two parts counted.
            for (qsizetype from = 0; from < line.text.size(); ++parts) {
                qsizetype to = line.text.indexOf(QStringLiteral(" · "), from);
                // The last part has no separator after it and runs to the end of the text.
                if (to < 0)
                    to = line.text.size();
                const QString part = line.text.mid(from, to - from);
                const QString plain = QString(part).remove(controls);
                const qreal middle = line.middleOf(from, to - from);
                // Positions grow to the right, so in a row read from right to left each part's
                // middle must be smaller than that of the part before it.
                QVERIFY2(middle < previous, qPrintable(QStringLiteral("«%1» stands left of what follows it in «%2»").arg(plain, shown)));
                previous = middle;
                // The word and its space take 6 characters, so mid(6) is the bare order number and
                // 5 is the length of the word alone. In «سفارش ZD-140306-8533» that leaves 20 - 6
                // = 14 characters for the number. The word's middle must lie to the right of the
                // number's.
                if (plain.startsWith(QStringLiteral("سفارش "))) {
                    ++orders;
                    // The number is searched for in the part with its marks, because marks in
                    // front of it shift its position. This works as long as no mark stands inside
                    // the number itself.
                    const qsizetype code = part.indexOf(plain.mid(6));
                    QVERIFY2(line.middleOf(from + part.indexOf(QStringLiteral("سفارش")), 5) > line.middleOf(from + code, plain.size() - 6),
                             qPrintable(plain));
                }
                // The same comparison inside a counted part: the digits must be drawn to the right
                // of their noun. Parts that do not start with a count are passed over.
                if (const QRegularExpressionMatch m = counted.match(plain); m.hasMatch()) {
                    const qsizetype number = from + part.indexOf(m.captured(1));
                    const qsizetype noun = from + part.indexOf(m.captured(2));
                    QVERIFY2(line.middleOf(number, m.captured(1).size()) > line.middleOf(noun, m.captured(2).size()), qPrintable(plain));
                }
                // Steps over the three characters of the separator, or past the end after the last
                // part.
                from = to + 3;
            }
            // With a single part the order check above would hold for any direction, so such a row
            // fails here.
            QVERIFY2(parts >= 2, qPrintable(shown));
            // The row starts at the reading start: the right edge of its box.
            QCOMPARE(item->property("effectiveHorizontalAlignment").toInt() & Qt::AlignRight, int(Qt::AlignRight));
        }
        // Without this the word and number check could pass by never having run. It also means
        // that each of the three screens must list at least one row with an order.
        QVERIFY2(orders > 0, "no row names an order");
        // The row's tag keeps the screenshots of the three runs apart: "tickets" gives
        // rows-tickets-1280 and rows-tickets-800.
        const QString name = QStringLiteral("rows-") + QString::fromLatin1(QTest::currentDataTag());
        s.customer->screenshotThemes(name + QStringLiteral("-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(name + QStringLiteral("-800"));
    }

    // Goes through the form twice on one screen: first with a subject that is refused before
    // sending, then corrected and with two pictures. The request is read back part by part.
    void newTicketSendsTheLinkedOrderAndPictures()
    {
        SupportScreen s;
        QVERIFY(s.show("NewTicketScreen { anchors.fill: parent; orderNumber: \"ZD-140306-8533\"; sellerId: 12 }"));
        // An order from the route preselects the orders department and shows the link.
        QCOMPARE(s.property("newTicketScreen", "department").toString(), QStringLiteral("orders"));
        QCOMPARE(s.property("linkedOrderText", "text").toString(),
                 QStringLiteral("سفارش ") + QStringLiteral("ZD-140306-8533"));

        // Too short a subject is refused here; nothing is sent.
        s.set(QStringLiteral("ticketSubject"), "text", QStringLiteral(" ابcd "));
        // This message is kept for the successful send further down, so the subject alone is what
        // holds back the first click.
        s.set(QStringLiteral("ticketMessage"), "text", QStringLiteral("کالا هنوز نرسیده است و پیگیری نشد."));
        s.click(QStringLiteral("sendTicket"));
        // There is no event to wait for when nothing should happen, so a short pause gives a
        // request sent by mistake time to reach the server before the check.
        QTest::qWait(100);
        QVERIFY(s.sent(QStringLiteral("/tickets")).isEmpty());
        QVERIFY(!s.property("ticketSubject", "shownError").toString().isEmpty());

        s.set(QStringLiteral("ticketSubject"), "text", QStringLiteral("تأخیر در ارسال"));
        // The files to be picked have to be set before the click that opens the picker.
        s.picker()->next = {s.picture(QStringLiteral("receipt.png")), s.picture(QStringLiteral("box.png"))};
        s.click(QStringLiteral("attachmentsAdd"));
        // Both thumbnails must be there before sending, otherwise the form could go out without
        // its pictures.
        QVERIFY(s.waitShown(QStringLiteral("attachmentsThumb"), 2));
        s.customer->screenshotThemes(QStringLiteral("new-ticket"));
        s.click(QStringLiteral("sendTicket"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/tickets")).isEmpty(); }));
        const QList<SandboxPart> parts = sandboxMultipart(s.sent(QStringLiteral("/tickets")).first());
        // The comparison is strict about order: text fields first, then one attachments[] part for
        // each picture. The order and seller_id parts are there because the screen was opened with
        // both values.
        QCOMPARE(partNames(parts), QStringList({"subject", "department", "priority", "message", "order", "seller_id",
                                                 "attachments[]", "attachments[]"}));
        QCOMPARE(partText(parts, QStringLiteral("subject")), QStringLiteral("تأخیر در ارسال"));
        QCOMPARE(partText(parts, QStringLiteral("department")), QStringLiteral("orders"));
        QCOMPARE(partText(parts, QStringLiteral("priority")), QStringLiteral("normal"));
        QCOMPARE(partText(parts, QStringLiteral("order")), QStringLiteral("ZD-140306-8533"));
        QCOMPARE(partText(parts, QStringLiteral("seller_id")), QStringLiteral("12"));
        // The request is recorded before its answer has been handled, so the toast needs a wait of
        // its own.
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == SupportTexts::ticketCreated(); }));
    }

    // Scripts a 422 answer with an error for the subject only. The texts entered pass the form's
    // own checks, so the request does go out and the error shown can only be the server's.
    void serverFieldErrorsShowUnderTheFieldsWithoutAToast()
    {
        SupportScreen s;
        // The answer is scripted before the form is sent, so that the POST meets it instead of the
        // sample route.
        s.server.script("POST", QStringLiteral("/tickets"),
                        SandboxResponse::json(422, {{"error", {{"code", "validation_failed"}, {"message", "اطلاعات نامعتبر است."},
                                                               {"fields", {{"subject", {"این موضوع تکراری است."}}}}}}}));
        QVERIFY(s.show("NewTicketScreen { anchors.fill: parent }"));
        // Without an order in the route the department starts as general, where the test above
        // expects orders.
        QCOMPARE(s.property("newTicketScreen", "department").toString(), QStringLiteral("general"));
        s.set(QStringLiteral("ticketSubject"), "text", QStringLiteral("پرسش درباره ارسال"));
        s.set(QStringLiteral("ticketMessage"), "text", QStringLiteral("زمان ارسال سفارش‌ها چقدر است؟"));
        s.click(QStringLiteral("sendTicket"));
        QVERIFY(s.customer->waitUntil([&] { return s.property("ticketSubject", "shownError").toString() == QStringLiteral("این موضوع تکراری است."); }));
        // A ticket without an order or pictures leaves those parts out altogether instead of
        // sending them empty.
        QCOMPARE(partNames(sandboxMultipart(s.sent(QStringLiteral("/tickets")).first())),
                 QStringList({"subject", "department", "priority", "message"}));
        // The field error is already visible here; the pause gives a wrongly raised toast the
        // chance to appear before its absence is checked.
        QTest::qWait(100);
        QVERIFY(s.toast().isEmpty());
        // The form must leave its submitting state after a refusal, or the customer could not send
        // the corrected text.
        QVERIFY(!s.property("newTicketScreen", "submitting").toBool());
        // Correcting the field takes its error away.
        s.set(QStringLiteral("ticketSubject"), "text", QStringLiteral("پرسش درباره زمان ارسال"));
        QVERIFY(s.customer->waitUntil([&] { return s.property("ticketSubject", "shownError").toString().isEmpty(); }));
    }

    // TK-3101 starts open with two messages, so the toggle offers closing and the reply box is
    // there. The reply is proved by the third bubble in the thread and by the parts of the
    // request.
    void aReplyWithAPictureAppearsInTheThread()
    {
        SupportScreen s;
        QVERIFY(s.show("TicketDetailScreen { anchors.fill: parent; ticketNumber: \"TK-3101\" }", QSize(1280, 800)));
        QVERIFY(s.waitShown(QStringLiteral("messageBubble"), 2));
        QCOMPARE(s.property("ticketToggle", "label").toString(), SupportTexts::closeTicket());
        QVERIFY(s.visible(QStringLiteral("ticketReplyBox")));
        s.customer->screenshotThemes(QStringLiteral("ticket-thread-1280"));
        s.customer->window()->resize(800, 800);
        s.customer->screenshotThemes(QStringLiteral("ticket-thread-800"));
        // Goes back to the opening size and lets the layout settle before the clicks that follow.
        s.customer->window()->resize(1280, 800);
        s.customer->settle(200);

        s.picker()->next = {s.picture(QStringLiteral("label.png"))};
        s.click(QStringLiteral("replyAttach"));
        QVERIFY(s.waitShown(QStringLiteral("attachmentsThumb"), 1));
        s.set(QStringLiteral("replyField"), "text", QStringLiteral("برچسب مرسوله پیوست شد."));
        s.click(QStringLiteral("replySend"));
        QVERIFY(s.waitShown(QStringLiteral("messageBubble"), 3));
        const QList<SandboxPart> parts = sandboxMultipart(s.sent(QStringLiteral("/tickets/TK-3101/reply")).first());
        // The reply's text travels in the part "message"; a dispute's reply uses "body" instead.
        QCOMPARE(partNames(parts), QStringList({"message", "attachments[]"}));
        // The new message carries its picture, served by the substitute server.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("attachmentImage")).size() >= 2; }));
        // The send ends with the answer's promise, which may settle after the thread has shown it.
        QVERIFY(s.customer->waitUntil([&] { return !s.property("ticketDetailScreen", "sending").toBool(); }));
    }

    // Runs one ticket through a cancelled close, a confirmed close and a reopening. The draft
    // written at the start is carried along to show that it is gone both while the ticket is
    // closed and after it is open again.
    void closingAskesFirstAndTheClosedNoteFollowsTheAnswer()
    {
        SupportScreen s;
        QVERIFY(s.show("TicketDetailScreen { anchors.fill: parent; ticketNumber: \"TK-3101\" }"));
        QVERIFY(s.waitShown(QStringLiteral("messageBubble"), 2));
        // A draft with a picture, left unsent when the ticket closes.
        s.picker()->next = {s.picture(QStringLiteral("draft.png"))};
        s.click(QStringLiteral("replyAttach"));
        QVERIFY(s.waitShown(QStringLiteral("attachmentsThumb"), 1));
        s.set(QStringLiteral("replyField"), "text", QStringLiteral("پیش‌نویس پاسخ"));
        s.click(QStringLiteral("ticketToggle"));
        QVERIFY(s.waitShown(QStringLiteral("cancelButton")));
        s.click(QStringLiteral("cancelButton"));
        // Gives the dialog time to go away and a wrongly sent close request time to arrive, before
        // the toggle is clicked again.
        QTest::qWait(300);
        QVERIFY(s.sent(QStringLiteral("/tickets/TK-3101/close")).isEmpty());

        s.click(QStringLiteral("ticketToggle"));
        QVERIFY(s.waitShown(QStringLiteral("confirmButton")));
        s.click(QStringLiteral("confirmButton"));
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("ticketClosedNote")); }));
        // Exactly one request: the cancelled attempt added none and the confirmed one was not sent
        // twice.
        QCOMPARE(s.sent(QStringLiteral("/tickets/TK-3101/close")).size(), 1);
        // The reply box is removed with its draft, not hidden.
        QVERIFY(!s.customer->find(QStringLiteral("ticketReplyBox")));
        // find() looks for the item itself, so a field that was merely hidden would still be found
        // and fail here.
        QVERIFY(!s.customer->find(QStringLiteral("replyField")));
        QCOMPARE(s.property("ticketClosedNote", "text").toString(), SupportTexts::ticketClosedNote() + SupportTexts::reopenHint());
        // The same button now offers the opposite action, and the next click on it therefore
        // starts the reopening.
        QCOMPARE(s.property("ticketToggle", "label").toString(), SupportTexts::reopenTicket());
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == SupportTexts::ticketClosed(); }));

        // Reopening asks too, then the reply box is back.
        s.click(QStringLiteral("ticketToggle"));
        QVERIFY(s.waitShown(QStringLiteral("confirmButton")));
        s.click(QStringLiteral("confirmButton"));
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("ticketReplyBox")); }));
        QCOMPARE(s.sent(QStringLiteral("/tickets/TK-3101/reopen")).size(), 1);
        // A new, empty one: the closed ticket's draft did not survive.
        QCOMPARE(s.property("replyField", "text").toString(), QString());
        QVERIFY(!s.visible(QStringLiteral("attachmentsThumb")));
    }

    // Chooses the first of two returnable items, tries to send an incomplete form, then completes
    // it with a reason, a longer description and two photos.
    void aReturnRequestSendsItsTwoPhotos()
    {
        SupportScreen s;
        QVERIFY(s.show("ReturnRequestScreen { anchors.fill: parent; orderNumber: \"ZD-140301-8120\" }", QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("returnItemCard"), 2));
        s.click(QStringLiteral("returnItemCard"), 0);
        // The form's send button is awaited after the item has been clicked, as the rest of the
        // form belongs to the chosen item.
        QVERIFY(s.waitShown(QStringLiteral("submitReturn")));
        QVERIFY(s.property("refundInfo", "text").toString().contains(QStringLiteral("به کیف پول شما")));

        // Without a reason and with too short a description nothing is sent.
        s.set(QStringLiteral("returnDescription"), "text", QStringLiteral("  کوتاه   "));
        // The description has 10 characters with its spaces but only 5 once trimmed, so counting
        // the raw text would give a different length.
        s.click(QStringLiteral("submitReturn"));
        QTest::qWait(100);
        // Both errors must stand at the same time: the check does not stop at the first field that
        // fails.
        QCOMPARE(s.property("returnReasonError", "text").toString(), SupportTexts::chooseReason());
        QCOMPARE(s.property("returnDescription", "shownError").toString(), SupportTexts::descriptionTooShort());
        QVERIFY(s.sent(QStringLiteral("/orders/ZD-140301-8120/returns")).isEmpty());

        // Sets the reason on the screen itself instead of clicking a choice, so the control that
        // offers the reasons is not exercised here.
        s.set(QStringLiteral("returnRequestScreen"), "reason", QStringLiteral("damaged"));
        s.set(QStringLiteral("returnDescription"), "text", QStringLiteral("جعبه کالا هنگام تحویل پاره بود."));
        s.picker()->next = {s.picture(QStringLiteral("front.png")), s.picture(QStringLiteral("back.png"))};
        s.click(QStringLiteral("attachmentsAdd"));
        QVERIFY(s.waitShown(QStringLiteral("attachmentsThumb"), 2));
        s.customer->screenshotThemes(QStringLiteral("return-form-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("return-form-800"));
        s.customer->window()->resize(1280, 900);
        s.customer->settle(200);
        s.click(QStringLiteral("submitReturn"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/orders/ZD-140301-8120/returns")).isEmpty(); }));
        const QList<SandboxPart> parts = sandboxMultipart(s.sent(QStringLiteral("/orders/ZD-140301-8120/returns")).first());
        // The thumbnails have the same names as on the ticket form, but a return sends its
        // pictures as photos[], not attachments[]. Two photos give two parts of that name.
        QCOMPARE(partNames(parts), QStringList({"order_item_id", "quantity", "reason", "description", "photos[]", "photos[]"}));
        // The quantity was never touched, so this is the form's starting value.
        QCOMPARE(partText(parts, QStringLiteral("quantity")), QStringLiteral("1"));
        QCOMPARE(partText(parts, QStringLiteral("reason")), QStringLiteral("damaged"));
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == SupportTexts::returnCreated(); }));
    }

    // The server's field errors of a return stand under their fields, without a toast,
    // until the customer changes that field; the others stay.
    void aReturnsServerErrorsStayUntilTheirFieldChanges()
    {
        SupportScreen s;
        // One answer carries errors for two fields, which lets the test change one field and watch
        // the other keep its error.
        s.server.script("POST", QStringLiteral("/orders/ZD-140301-8120/returns"),
                        SandboxResponse::json(422, {{"error", {{"code", "validation_failed"}, {"message", "اطلاعات نامعتبر است."},
                                                               {"fields", {{"description", {"شرح مشکل را کامل‌تر بنویسید."}},
                                                                           {"reason", {"این دلیل برای این کالا پذیرفته نیست."}}}}}}}));
        QVERIFY(s.show("ReturnRequestScreen { anchors.fill: parent; orderNumber: \"ZD-140301-8120\" }", QSize(1280, 900)));
        QVERIFY(s.waitShown(QStringLiteral("returnItemCard"), 2));
        s.click(QStringLiteral("returnItemCard"), 0);
        QVERIFY(s.waitShown(QStringLiteral("submitReturn")));
        // Reason and description satisfy the form's own checks; otherwise nothing would be sent
        // and the scripted answer would never be used.
        s.set(QStringLiteral("returnRequestScreen"), "reason", QStringLiteral("damaged"));
        s.set(QStringLiteral("returnDescription"), "text", QStringLiteral("جعبه کالا هنگام تحویل پاره بود."));
        s.click(QStringLiteral("submitReturn"));
        QVERIFY(s.customer->waitUntil([&] {
            return s.property("returnDescription", "shownError").toString() == QStringLiteral("شرح مشکل را کامل‌تر بنویسید.");
        }));
        // No second wait is needed, as both errors come from the same answer and the other one is
        // already shown.
        QCOMPARE(s.property("returnReasonError", "text").toString(), QStringLiteral("این دلیل برای این کالا پذیرفته نیست."));
        QVERIFY(s.toast().isEmpty());
        s.customer->screenshotThemes(QStringLiteral("return-form-error-1280"));
        s.customer->window()->resize(800, 900);
        s.customer->screenshotThemes(QStringLiteral("return-form-error-800"));

        s.set(QStringLiteral("returnDescription"), "text", QStringLiteral("جعبه کالا هنگام تحویل پاره و کالا خط‌دار بود."));
        QVERIFY(s.customer->waitUntil([&] { return s.property("returnDescription", "shownError").toString().isEmpty(); }));
        // Only the description was edited, so the reason's error must still be there; clearing all
        // errors on any change would fail here.
        QCOMPARE(s.property("returnReasonError", "text").toString(), QStringLiteral("این دلیل برای این کالا پذیرفته نیست."));
        s.set(QStringLiteral("returnRequestScreen"), "reason", QStringLiteral("wrong_item"));
        QVERIFY(s.customer->waitUntil([&] { return s.property("returnReasonError", "text").toString().isEmpty(); }));
    }

    // The expected sentence is taken from SupportTexts, so a change of wording there needs no
    // change in this test.
    void anOrderWithNothingReturnableSaysSo()
    {
        SupportScreen s;
        QVERIFY(s.show("ReturnRequestScreen { anchors.fill: parent; orderNumber: \"ZD-140102-5411\" }"));
        QVERIFY(s.waitShown(QStringLiteral("nothingReturnable")));
        QCOMPARE(s.property("emptyStateMessage", "text").toString(), SupportTexts::nothingReturnableMessage(7));
    }

    // Escalates the first return in the list, RT-401, and checks the limit of the note from both
    // sides before sending.
    void escalationNeedsFiveCharactersThenReloadsTheList()
    {
        SupportScreen s;
        QVERIFY(s.show("ReturnsScreen { anchors.fill: parent }"));
        QVERIFY(s.waitShown(QStringLiteral("ticketTile"), 2));
        // The screen has already loaded the list, so the reload can only be recognised by the
        // count growing beyond this number. GET must be named, as sent() looks for POST by
        // default.
        const int lists = int(s.sent(QStringLiteral("/returns"), "GET").size());
        s.click(QStringLiteral("ticketTile"), 0);
        QVERIFY(s.waitShown(QStringLiteral("returnEscalate")));
        s.click(QStringLiteral("returnEscalate"));
        QVERIFY(s.waitShown(QStringLiteral("escalateForm")));
        // Six characters with the spaces but four without them: the spaces must not count towards
        // the five.
        s.set(QStringLiteral("escalateNote"), "text", QStringLiteral(" ابجد "));
        QTest::qWait(50);
        QVERIFY(!s.property("escalateSend", "enabled").toBool());
        // Five letters, the shortest note that enables the button.
        s.set(QStringLiteral("escalateNote"), "text", QStringLiteral("ابجده"));
        QVERIFY(s.customer->waitUntil([&] { return s.property("escalateSend", "enabled").toBool(); }));
        s.click(QStringLiteral("escalateSend"));
        QVERIFY(s.customer->waitUntil([&] { return s.toast() == SupportTexts::escalated(); }));
        const QList<SandboxRequest> sent = s.sent(QStringLiteral("/returns/RT-401/escalate"));
        QCOMPARE(sent.size(), 1);
        // The note goes out as a JSON body with this single field, unlike the multipart replies
        // and return requests.
        QCOMPARE(sent.first().json(), SandboxJson({{"note", "ابجده"}}));
        // The reload is awaited separately, since the toast does not show whether the list has
        // been asked for again.
        QVERIFY(s.customer->waitUntil([&] { return int(s.sent(QStringLiteral("/returns"), "GET").size()) > lists; }));
    }

    // Replies to an open dispute and then closes it through the confirmation. Closing takes away
    // both the close button and the reply box and leaves the closed note.
    void aDisputeReplyGoesInTheBodyPart()
    {
        SupportScreen s;
        QVERIFY(s.show("DisputeDetailScreen { anchors.fill: parent; disputeNumber: \"DP-611\" }"));
        QVERIFY(s.waitShown(QStringLiteral("messageBubble"), 1));
        QVERIFY(s.visible(QStringLiteral("disputeClose")));
        s.set(QStringLiteral("replyField"), "text", QStringLiteral("تصویر آسیب را فرستادم."));
        s.click(QStringLiteral("replySend"));
        QVERIFY(s.customer->waitUntil([&] { return !s.sent(QStringLiteral("/disputes/DP-611/reply")).isEmpty(); }));
        // The whole list is compared, so a reply without pictures must hold no other part.
        QCOMPARE(partNames(sandboxMultipart(s.sent(QStringLiteral("/disputes/DP-611/reply")).first())), QStringList({"body"}));

        s.click(QStringLiteral("disputeClose"));
        QVERIFY(s.waitShown(QStringLiteral("confirmButton")));
        s.click(QStringLiteral("confirmButton"));
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("disputeClosedNote")); }));
        QVERIFY(!s.visible(QStringLiteral("disputeClose")));
        QVERIFY(!s.visible(QStringLiteral("disputeReplyBox")));
    }

    void returnChecksAndFieldNames_data()
    {
        // The last column holds the names of the fields expected to fail; an empty list means that
        // the input is accepted.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("failing");
        QTest::newRow("fine") << "damaged" << QStringLiteral("  ده حرف کامل  ") << QStringList();
        // Nine characters after trimming, 13 before, so this row fails only if the length is taken
        // from the trimmed text. The row above keeps 11 and passes.
        QTest::newRow("nine after trimming") << "damaged" << QStringLiteral("  نه حرف کا  ") << QStringList({"description"});
        QTest::newRow("no reason") << "" << QStringLiteral("توضیح کافی و کامل") << QStringList({"reason"});
        // The reason is valid here, so the 1001 letters alone cause the failure.
        QTest::newRow("too long") << "other" << QString(1001, QChar(0x0628)) << QStringList({"description"});
    }
    void returnChecksAndFieldNames()
    {
        QFETCH(QString, reason);
        QFETCH(QString, description);
        QFETCH(QStringList, failing);
        // Only the names of the failing fields are compared, not the messages that belong to them.
        QCOMPARE(SupportRules::checkReturn(reason, description).keys(), failing);
    }

    // quantity becomes qty, order_item_id becomes item and photos becomes attachments, while
    // reason keeps its name. A QVariantMap returns its keys sorted, so the expected list is
    // alphabetical and does not follow the order of the input.
    void serverFieldNamesOfAReturnBecomeTheFormsNames()
    {
        const QVariantMap renamed = SupportRules::returnFieldErrors(
            {{QStringLiteral("quantity"), QStringList{"a"}}, {QStringLiteral("order_item_id"), QStringList{"b"}},
             {QStringLiteral("photos"), QStringList{"c"}}, {QStringLiteral("reason"), QStringList{"d"}}});
        QCOMPARE(renamed.keys(), QStringList({"attachments", "item", "qty", "reason"}));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc named after this file
// has to be included after it.
KELVARO_TEST(TestSupportScreens)
#include "test_support_screens.moc"
