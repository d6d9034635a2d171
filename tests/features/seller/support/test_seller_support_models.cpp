// How the shop reads its support records: who wrote a ticket message, the customer as
// counterpart, the priority words, a dispute's tone and reply permission, a return's
// built-in statuses and tolerant fields, a question's answer and permission, and the
// rows the queues show.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "core/utils/persian.h"
#include "features/seller/support/seller_support_elements.h"
#include "features/seller/support/seller_support_models.h"
#include "features/seller/support/seller_support_texts.h"

namespace {
// Addresses inside the raw JSON texts write their slashes as "\/": moc takes a "//"
// in a raw string that spans lines for the start of a comment.
JsonValue parsedSupport(const QString &json)
{
    // The parse result is dereferenced at once, so callers must pass well-formed JSON.
    return *Json::parse(json.toUtf8());
}
} // namespace

// Checks plain conversions, with no server or window: a JSON text goes through parsedSupport into
// a reader or fromJson, and in some tests on through SellerSupportMaps into the row a queue shows.
// The table-driven tests pin down defaults and precedence, the others whole records.
class TestSellerSupportModels : public QObject {
    Q_OBJECT
private slots:
    void whoWroteAMessage_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("mine");
        // is_mine is present and false, so the author type is not consulted although it names the
        // seller.
        QTest::newRow("boolean keys decide first") << R"({"is_mine": false, "author_type": "seller"})" << false;
        QTest::newRow("sender shop") << R"({"sender": "shop"})" << true;
        // Flags may arrive as text: "1" counts as true here, and "TRUE" in the next row does so
        // whatever its case.
        QTest::newRow("is_seller text one") << R"({"is_seller": "1"})" << true;
        QTest::newRow("from_seller text TRUE") << R"({"from_seller": "TRUE"})" << true;
        // A zero is still an answer. It settles the matter, and "from" is not read even though it
        // says seller.
        QTest::newRow("by_seller zero") << R"({"by_seller": 0, "from": "seller"})" << false;
        // Unlike the flags, author words are compared with their case, so "Seller" is not the
        // shop.
        QTest::newRow("author type exact") << R"({"author_type": "Seller"})" << false;
        QTest::newRow("from seller") << R"({"from": "seller"})" << true;
        QTest::newRow("staff is the other party") << R"({"is_staff": true})" << false;
        // With no hint about the author the message is the customer's, so an unmarked message is
        // not shown as the shop's own.
        QTest::newRow("nothing: the customer") << R"({"body": "سلام"})" << false;
    }
    void whoWroteAMessage()
    {
        QFETCH(QString, json);
        QFETCH(bool, mine);
        // The model stores the opposite of the `mine` column, seen from the shop: true means the
        // customer or staff wrote it.
        QCOMPARE(SellerTicketReader::message(parsedSupport(json)).fromOtherParty, !mine);
    }

    void aTicketNamesTheCustomerNeverTheSeller()
    {
        const Ticket named = SellerTicketReader::ticket(parsedSupport(
            R"({"number": "T-1", "customer": {"name": "مریم"}, "seller": {"shop_name": "فروشگاه"},
                "messages": [{"id": 1, "body": "a", "author_label": "کارشناس"}, "not an object"]})"));
        QCOMPARE(named.counterpartName, std::optional<QString>(QStringLiteral("مریم")));
        // The second entry of the array is a plain text; it is dropped and the rest of the ticket
        // is still read.
        QCOMPARE(named.messages.size(), 1);
        QCOMPARE(named.messages.first().authorName, std::optional<QString>(QStringLiteral("کارشناس")));

        // Here the customer is a text and not an object, so no name is taken from it. The seller's
        // name is not used as a substitute either.
        const Ticket anonymous = SellerTicketReader::ticket(parsedSupport(R"({"number": "T-2", "seller": "فروشگاه", "customer": "مریم"})"));
        QVERIFY(!anonymous.counterpartName);
        // The row turns the absent name into an empty text.
        QCOMPARE(SellerSupportMaps::ticket(anonymous).value("customerName").toString(), QString());

        // The flags follow the status unless the server gives them.
        const Ticket closed = SellerTicketReader::ticket(parsedSupport(R"({"number": "T-3", "status": "resolved"})"));
        // A resolved ticket without an actions object can only be reopened; replying and closing
        // are off.
        QVERIFY(!closed.mayReply && !closed.mayClose && closed.mayReopen);
        // Both flags are refused by the server here, so closing and reopening are not simply
        // opposites of each other.
        const Ticket locked = SellerTicketReader::ticket(parsedSupport(R"({"number": "T-4", "actions": {"close": false, "reopen": false}})"));
        QVERIFY(!locked.mayClose && !locked.mayReopen);
    }

    void priorityWordsAreExact_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("word");
        QTest::newRow("high") << "high" << SellerSupportTexts::priorityUrgent();
        QTest::newRow("urgent") << "urgent" << SellerSupportTexts::priorityUrgent();
        QTest::newRow("low") << "low" << SellerSupportTexts::priorityLow();
        QTest::newRow("normal") << "normal" << SellerSupportTexts::priorityNormal();
        // The match is by exact case, and a key that is not recognised reads as normal priority,
        // so "URGENT" is not urgent.
        QTest::newRow("capitals") << "URGENT" << SellerSupportTexts::priorityNormal();
    }
    void priorityWordsAreExact()
    {
        QFETCH(QString, key);
        QFETCH(QString, word);
        QCOMPARE(SellerTicketReader::priorityWord(key), word);
    }

    void aDisputesToneAndReplyFollowItsStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("mayReply");
        // Only the status is given, so both the tone and the reply permission come from it. The
        // next two rows override the permission in each direction while the tone stays that of the
        // status.
        QTest::newRow("resolved") << R"({"status": "resolved"})" << "gray" << false;
        QTest::newRow("resolved, server allows") << R"({"status": "resolved", "actions": {"reply": true}})" << "gray" << true;
        QTest::newRow("open, server refuses") << R"({"status": "open", "actions": {"reply": false}})" << "warning" << false;
        // A colour from the server replaces the tone only; the closed status still refuses
        // replies.
        QTest::newRow("server colour") << R"({"status": "closed", "status_color": "red"})" << "red" << false;
        // An actions value of the wrong type counts as absent, so an open dispute keeps its own
        // permission to reply.
        QTest::newRow("actions not an object") << R"({"status": "open", "actions": [1]})" << "warning" << true;
    }
    void aDisputesToneAndReplyFollowItsStatus()
    {
        QFETCH(QString, json);
        QFETCH(QString, color);
        QFETCH(bool, mayReply);
        const SellerDispute d = SellerDispute::fromJson(parsedSupport(json));
        QCOMPARE(d.statusColor, color);
        QCOMPARE(d.mayReply, mayReply);
    }

    void aDisputeRowWithoutSubjectIsNamedByItsNumber()
    {
        const SellerDispute d = SellerDispute::fromJson(parsedSupport(
            R"({"id": 77, "vendor_order_number": "KLV-9", "customer_name": "سارا", "status": "open",
                "messages": [{"id": 1, "sender": "seller"}, {"id": 2}]})"));
        // The record has no number, so the numeric id 77 is used as text.
        QCOMPARE(d.number, QStringLiteral("77"));
        // The model leaves the missing subject empty; the replacement title is made only when the
        // row is built.
        QCOMPARE(d.subject, QString());
        const QVariantMap row = SellerSupportMaps::disputeRow(d);
        // Numbers and codes keep their own order inside the Persian line.
        const auto code = [](const char *text) { return Persian::ltr(Persian::toPersianDigits(QString::fromUtf8(text))); };
        QCOMPARE(row.value("title").toString(), SellerSupportTexts::disputeTitlePrefix() + code("77"));
        // The parts come in a fixed order: the dispute's number, the customer, then the parcel's
        // code. Each code has its digits turned Persian before it is wrapped left to right, so
        // KLV-9 is shown as KLV-۹.
        QCOMPARE(row.value("meta").toString(),
                 Separator::joinParts({code("77"), QStringLiteral("سارا"), SellerSupportTexts::parcelPrefix() + code("KLV-9")}));
        QCOMPARE(d.messages.size(), 2);
        // The first message names the seller as sender. The second names nobody and so counts as
        // the other party's, the same default as for tickets.
        QVERIFY(!d.messages.at(0).fromOtherParty);
        QVERIFY(d.messages.at(1).fromOtherParty);
    }

    void returnStatusesFallBackToTheBuiltInTable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("pending") << R"({"status": "pending"})" << SellerSupportTexts::returnPending() << "warning";
        // Two keys share one entry: "requested" has the label and tone of "pending".
        QTest::newRow("requested") << R"({"status": "requested"})" << SellerSupportTexts::returnPending() << "warning";
        QTest::newRow("rejected") << R"({"status": "rejected"})" << SellerSupportTexts::returnRejected() << "danger";
        QTest::newRow("refunded") << R"({"status": "refunded"})" << SellerSupportTexts::returnRefunded() << "success";
        QTest::newRow("escalated") << R"({"status": "escalated"})" << SellerSupportTexts::returnEscalated() << "info";
        // A status outside the table is shown by its raw key in the warning tone, so a new server
        // status still gets a label.
        QTest::newRow("unknown key") << R"({"status": "on_hold"})" << "on_hold" << "warning";
        // Label and colour are overridden separately. Here the label still comes from the table;
        // in the next row the label is the server's and the table's success tone stays.
        QTest::newRow("server colour wins") << R"({"status": "approved", "status_color": "red"})"
                                            << SellerSupportTexts::returnApproved() << "red";
        QTest::newRow("server label wins") << R"({"status": "approved", "status_label": "پذیرفته"})" << "پذیرفته" << "success";
    }
    void returnStatusesFallBackToTheBuiltInTable()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, color);
        const SellerReturn r = SellerReturn::fromJson(parsedSupport(json));
        QCOMPARE(r.statusLabel, label);
        QCOMPARE(r.statusColor, color);
    }

    void aReturnIsReadTolerantly()
    {
        // One record gathers many loose forms: an id and an amount sent as text, photos of mixed
        // shape, an empty note, and no number, quantity or actions.
        const SellerReturn r = SellerReturn::fromJson(parsedSupport(
            R"({"id": "12", "variant_label": "بیرونی", "item": {"name": "چراغ"},
                "photos": ["https:\/\/x.test/a.jpg", {"url": "https:\/\/x.test/b.jpg"}, {"url": ""}],
                "histories": [{"status": "approved", "note": "", "created_at": "2024-05-01T10:00:00Z"}],
                "refund_amount": "189000", "note": "یادداشت"})"));
        QCOMPARE(r.id, 12);
        // With no number of its own the return is named by its id, as disputes are.
        QCOMPARE(r.number, QStringLiteral("12"));
        // A missing quantity counts as one piece.
        QCOMPARE(r.quantity, 1);
        // The item object has no variant: the top level's is not used.
        QVERIFY(!r.variantLabel);
        // Three entries leave one photo: the bare address text and the object with an empty url
        // are both skipped.
        QCOMPARE(r.photos.size(), 1);
        QCOMPARE(r.photos.first().url(), QStringLiteral("https://x.test/b.jpg"));
        QCOMPARE(r.refundAmount, std::optional<Rial>(Rial(189000)));
        // The record's plain "note" is read as the seller's note.
        QCOMPARE(r.sellerNote, std::optional<QString>(QStringLiteral("یادداشت")));
        // A history entry without a label shows its raw status key and does not take the label
        // from the status table.
        QCOMPARE(r.history.first().label, QStringLiteral("approved"));
        // An empty note becomes an absent one, so there is no blank line to show.
        QVERIFY(!r.history.first().note);
        QVERIFY(!r.needsAction());
        // With neither a customer nor an order in the record, the line holds only the count of
        // pieces.
        QCOMPARE(SellerSupportMaps::returnRow(r).value("meta").toString(), Persian::formatInteger(1) + SellerSupportTexts::pieces());
        // 2024-05-01 is 1403/02/12 in Tehran.
        QCOMPARE(SellerSupportMaps::historyDate(*r.history.first().at), Persian::toPersianDigits(QStringLiteral("1403/02/12")));

        // There is no item object this time, so the variant at the top level is used. The text "1"
        // under actions.receive is enough to mark the return as needing action.
        const SellerReturn top = SellerReturn::fromJson(parsedSupport(R"({"id": 3, "number": "R-3", "variant_label": "مشکی", "actions": {"receive": "1"}})"));
        QCOMPARE(top.variantLabel, std::optional<QString>(QStringLiteral("مشکی")));
        QVERIFY(top.needsAction());
        QVERIFY(SellerSupportMaps::returnRow(top).value("needsAction").toBool());
        // The title turns the digit of the server's number Persian too: "R-3" is shown as R-۳.
        QCOMPARE(SellerSupportMaps::returnRow(top).value("title").toString(),
                 SellerSupportTexts::returnTitlePrefix() + Persian::ltr(QStringLiteral("R-۳")));
    }

    void aQuestionsAnswerAndPermission_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("mayAnswer");
        QTest::newRow("no actions") << R"({"id": 1})" << false << "" << true;
        // An actions object that leaves out "answer" changes nothing; the permission stays
        // granted, as it is without any actions.
        QTest::newRow("actions without answer") << R"({"id": 1, "actions": {"edit": false}})" << false << "" << true;
        QTest::newRow("answer flag zero") << R"({"id": 1, "actions": {"answer": 0}})" << false << "" << false;
        // Once the key is present its value must read as true. "yes" does not, while "TRUE" in the
        // next row does.
        QTest::newRow("answer flag other text") << R"({"id": 1, "actions": {"answer": "yes"}})" << false << "" << false;
        QTest::newRow("answer flag TRUE") << R"({"id": 1, "actions": {"answer": "TRUE"}})" << false << "" << true;
        QTest::newRow("answer object") << R"({"id": 1, "answer": {"body": "بله"}})" << true << "بله" << true;
        QTest::newRow("answer text") << R"({"id": 1, "answer": "بله"})" << true << "بله" << true;
        // The blanks are kept in the answer as sent, but such a question still counts as
        // unanswered.
        QTest::newRow("blank answer") << R"({"id": 1, "answer": "   "})" << false << "   " << true;
    }
    void aQuestionsAnswerAndPermission()
    {
        QFETCH(QString, json);
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(bool, mayAnswer);
        const SellerQuestion q = SellerQuestion::fromJson(parsedSupport(json));
        QCOMPARE(q.isAnswered(), answered);
        // value_or makes an absent answer and an empty one look alike here; isAnswered above is
        // what tells the rows apart.
        QCOMPARE(q.answer.value_or(QString()), answer);
        QCOMPARE(q.mayAnswer, mayAnswer);
    }

    void aQuestionReadsItsProductFromEitherPlace()
    {
        const SellerQuestion nested = SellerQuestion::fromJson(parsedSupport(
            R"({"id": "5", "question": "رنگ؟", "customer_name": "لیلا", "product": {"name": "ماگ", "image": "https:\/\/x.test/m.jpg"}})"));
        QCOMPARE(nested.id, 5);
        QCOMPARE(nested.body, QStringLiteral("رنگ؟"));
        QCOMPARE(nested.productName, QStringLiteral("ماگ"));
        QCOMPARE(nested.productImage->url(), QStringLiteral("https://x.test/m.jpg"));
        QCOMPARE(nested.askerName, std::optional<QString>(QStringLiteral("لیلا")));
        // "product" is a text here and has no fields to read, so the name comes from the top-level
        // product_name.
        const SellerQuestion flat = SellerQuestion::fromJson(parsedSupport(R"({"id": 6, "product_name": "چراغ", "product": "x"})"));
        QCOMPARE(flat.productName, QStringLiteral("چراغ"));
        // `flat` is const, so withAnswer hands back a new question instead of changing this one.
        // The next line checks that the copy keeps the other fields.
        QCOMPARE(flat.withAnswer(QStringLiteral("بله")).answer, std::optional<QString>(QStringLiteral("بله")));
        QCOMPARE(flat.withAnswer(QStringLiteral("بله")).productName, QStringLiteral("چراغ"));
    }
};

KELVARO_TEST(TestSellerSupportModels)
#include "test_seller_support_models.moc"
