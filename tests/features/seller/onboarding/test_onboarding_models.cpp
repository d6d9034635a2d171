// The shop request's models read tolerantly from the server's JSON, the form rules
// (shop name, national code, IBAN), the registration body, the shapes the views draw
// and the locked area's choice of body.
#include "kelvaro_test.h"

#include "core/utils/separator.h"

#include "core/auth/auth_state.h"
#include "core/widgets/badge_tone.h"
#include "features/seller/models/seller_onboarding.h"
#include "features/seller/onboarding/onboarding_texts.h"
#include "features/seller/onboarding/onboarding_views.h"

namespace {
// Callers pass well-formed JSON literals, since the parse result is dereferenced directly. Rows
// that carry their JSON in a QString go through toUtf8() and Json::parse in the test body instead.
JsonValue parsedOnboarding(const char *text)
{
    return *Json::parse(QByteArray(text));
}

// The keys come out in the object's own iteration order, unsorted, so a comparison with a list
// checks the order of the fields as well as their presence.
QStringList keysOf(const JsonValue &object)
{
    QStringList keys;
    // An explicit iterator is used because the loop needs key(), which a plain range-for over the
    // values would not give.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Flattens each type to "key=label", for example "deed=سند ملک", so one list comparison covers
// keys, labels, order and count together.
QStringList typesOf(const QList<KycDocumentType> &types)
{
    QStringList out;
    for (const KycDocumentType &t : types)
        out << t.key + QLatin1Char('=') + t.label;
    return out;
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot once per row of the slot
// that has the same name plus "_data". Rename both together, or the test loses its rows. QFETCH
// looks columns up by name and type, so these must match addColumn too.
class TestOnboardingModels : public QObject {
    Q_OBJECT
private slots:
    void theStatusIsReadFromTheDataBeforeTheShop_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shopName");
        QTest::newRow("data wins for the status") << R"({"status": "pending", "shop": {"status": "approved"}})"
                                                  << "pending" << "";
        // A null counts as absent, so the nested shop's status is used. In the row above, a real
        // value at the top level keeps the shop's "approved" from being seen.
        QTest::newRow("shop stands in for a null status") << R"({"status": null, "shop": {"status": "approved"}})"
                                                          << "approved" << "";
        // Status matching is case-sensitive: "Approved" is not taken as "approved" but ends as
        // unknown.
        QTest::newRow("capitals are unknown") << R"({"status": "Approved"})" << "unknown" << "";
        QTest::newRow("upper case is unknown") << R"({"status": "PENDING"})" << "unknown" << "";
        QTest::newRow("no status anywhere") << R"({"shop": {}})" << "unknown" << "";
        QTest::newRow("empty status") << R"({"status": ""})" << "unknown" << "";
        // The name has the opposite precedence to the status: the nested shop's "ب" beats the
        // top-level "الف".
        QTest::newRow("shop wins for the name") << R"({"shop_name": "الف", "shop": {"shop_name": "ب"}})"
                                                << "unknown" << "ب";
        // A shop of 5 is treated as if there were none, so the name falls back to the top level
        // and the status is still read.
        QTest::newRow("shop that is no object") << R"({"shop_name": "الف", "shop": 5, "status": "rejected"})"
                                                << "rejected" << "الف";
        QTest::newRow("suspended") << R"({"status": "suspended"})" << "suspended" << "";
    }
    void theStatusIsReadFromTheDataBeforeTheShop()
    {
        QFETCH(QString, json);
        QFETCH(QString, status);
        QFETCH(QString, shopName);
        const SellerStatusInfo info = SellerStatusInfo::fromJson(*Json::parse(json.toUtf8()));
        // The enum is compared through its name, so the rows can hold plain text and a failure
        // prints readable words.
        QCOMPARE(sellerStatusName(info.status), status);
        QCOMPARE(info.shopName, shopName);
    }

    void flagsReasonsAndTheChecklistAreTolerant()
    {
        // The adjacent raw literals join into one JSON text before parsing. The flags deliberately
        // mix a string, a number and words, and the checklist mixes objects with a bare 7.
        const SellerStatusInfo info = SellerStatusInfo::fromJson(parsedOnboarding(R"({)"
            R"("rejection_reason": "", "reject_reason": "مدارک ناخوانا",)"
            R"("terms_required": "TRUE", "kyc_verified": 1, "in_debt": "0", "on_vacation": "yes",)"
            R"("checklist": [{"title": "عنوان", "done": null, "completed": true},)"
            R"(7,)"
            R"({"label": "برچسب", "title": "نه", "hint": null, "description": "توضیح"}],)"
            R"("approved_at": "2024-03-20", "message": ""})"));
        // "reject_reason" is read only when "rejection_reason" is null.
        QVERIFY(!info.rejectionReason);
        // The text "TRUE" and the number 1 both count as true, while "0" and "yes" below count as
        // false. An unrecognised word therefore leaves a flag off.
        QVERIFY(info.termsRequired);
        QVERIFY(info.kycVerified);
        QVERIFY(!info.inDebt);
        QVERIFY(!info.onVacation);
        // Three entries go in and two come out: the 7 is dropped without spoiling its neighbours,
        // so the "برچسب" entry moves up to index 1.
        QCOMPARE(info.checklist.size(), 2);
        QCOMPARE(info.checklist[0].label, QStringLiteral("عنوان"));
        // "done" is null here, so "completed": true decides.
        QVERIFY(info.checklist[0].done);
        // "label" is preferred to "title"; the first entry has no label and so shows its title.
        QCOMPARE(info.checklist[1].label, QStringLiteral("برچسب"));
        // A null "hint" gives way to "description" in the same way.
        QCOMPARE(info.checklist[1].hint, std::optional<QString>(QStringLiteral("توضیح")));
        QVERIFY(info.approvedAt);
        // An empty message is read as no message, so the optional holds nothing.
        QVERIFY(!info.message);

        const SellerStatusInfo other =
            SellerStatusInfo::fromJson(parsedOnboarding(R"({"rejection_reason": null, "reject_reason": "ناقص"})"));
        QCOMPARE(other.rejectionReason, std::optional<QString>(QStringLiteral("ناقص")));
    }

    void termsTakeTheFirstTextThatIsNotNull()
    {
        // The empty "html" is not null, so it wins over "body_html" and the terms stay empty. With
        // no "title" key the built-in heading is used, and "terms_required" supplies the missing
        // "required".
        const SellerTerms a = SellerTerms::fromJson(parsedOnboarding(R"({"html": "", "body_html": "<p>x</p>", "terms_required": true})"));
        QCOMPARE(a.html, QString());
        QCOMPARE(a.title, QStringLiteral("قرارداد همکاری فروشندگان"));
        QVERIFY(a.required);
        // Two nulls in a row are passed over here until "content" gives the text, so the order
        // tried is html, body_html, content.
        const SellerTerms b = SellerTerms::fromJson(
            parsedOnboarding(R"({"html": null, "body_html": null, "content": "<p>y</p>", "title": "", "required": false, "terms_required": true})"));
        QCOMPARE(b.html, QStringLiteral("<p>y</p>"));
        QCOMPARE(b.title, QString()); // an empty title stays empty
        QVERIFY(!b.required);         // "terms_required" only stands in for a null "required"
    }

    void documentTypesComeFromListsOrObjects_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("expected");
        // In an object the keys are the types and the values their labels. A null label is
        // replaced by the built-in one, and the order of the input is kept, although "deed" would
        // sort before "national_card".
        QTest::newRow("object with a null label") << R"({"national_card": null, "deed": "سند ملک"})"
                                                  << QStringList{"national_card=کارت ملی", "deed=سند ملک"};
        QTest::newRow("list keyed by key") << R"([{"key": "other"}])" << QStringList{"other=سایر مدارک"};
        // "type" beats "key", so the first entry is "a" and not "b". The 3 is skipped, and "zz",
        // which has no built-in label, is labelled with its own key.
        QTest::newRow("type before key, own label") << R"([{"type": "a", "key": "b", "label": "الف"}, 3, {"type": "zz"}])"
                                                    << QStringList{"a=الف", "zz=zz"};
        // A bare text or number gives an empty list instead of an error.
        QTest::newRow("text") << R"("national_card")" << QStringList{};
        QTest::newRow("number") << "12" << QStringList{};
    }
    void documentTypesComeFromListsOrObjects()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, expected);
        QCOMPARE(typesOf(KycDocumentType::listFromJson(*Json::parse(json.toUtf8()))), expected);
    }

    void documentsTakeTheirDefaultsFromTheStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("canDelete");
        // A document without a status behaves as pending: it has the waiting label, the warning
        // colour, and can be deleted.
        QTest::newRow("no status") << R"({"id": "4"})" << "در انتظار بررسی" << "warning" << true;
        // Approval turns deletion off by default; the next two rows show that an explicit "delete"
        // from the server overrides the default in either direction.
        QTest::newRow("approved") << R"({"status": "approved"})" << "تأیید شده" << "success" << false;
        QTest::newRow("approved, server allows") << R"({"status": "approved", "actions": {"delete": true}})"
                                                 << "تأیید شده" << "success" << true;
        QTest::newRow("pending, server forbids") << R"({"status": "pending", "actions": {"delete": false}})"
                                                 << "در انتظار بررسی" << "warning" << false;
        // An empty colour counts as missing, so the status supplies "danger".
        QTest::newRow("rejected, empty colour") << R"({"status": "rejected", "status_color": ""})"
                                                << "رد شده" << "danger" << true;
        // The server's label and colour pass through unchanged. "actions" is an empty list and
        // holds no "delete", so the default for an approved document applies.
        QTest::newRow("server's own words") << R"({"status": "approved", "status_label": "قبول", "status_color": "blue", "actions": []})"
                                            << "قبول" << "blue" << false;
    }
    void documentsTakeTheirDefaultsFromTheStatus()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, color);
        QFETCH(bool, canDelete);
        const KycDocument d = KycDocument::fromJson(*Json::parse(json.toUtf8()));
        QCOMPARE(d.statusLabel, label);
        QCOMPARE(d.statusColor, color);
        QCOMPARE(d.canDelete, canDelete);
    }

    void documentsReadTheirNoteImageAndAddress()
    {
        // (Slashes escaped the JSON way: the class's source must not hold a "//".)
        const KycDocument d = KycDocument::fromJson(parsedOnboarding(R"({"id": 9, "type": "deed", "note": null,)"
            R"("rejection_reason": "ناخوانا", "image": "", "thumbnail": {"url": "http:\/\/x\/t.jpg"},)"
            R"("file": {"url": "http:\/\/x\/f.pdf"}, "url": "http:\/\/x\/other"})"));
        QCOMPARE(d.id, 9);
        // "deed" has no built-in label here, so the type's key doubles as its label.
        QCOMPARE(d.typeLabel, QStringLiteral("deed"));
        // The null "note" lets "rejection_reason" stand in for it.
        QCOMPARE(d.note, std::optional<QString>(QStringLiteral("ناخوانا")));
        // QVERIFY leaves the test function when it fails, which keeps the next line from
        // dereferencing an empty image. The image itself comes from "thumbnail", because "image"
        // is an empty text.
        QVERIFY(d.image);
        QCOMPARE(d.image->url(), QStringLiteral("http://x/t.jpg"));
        // The nested file's address is preferred to the top-level "url"; the plain document below
        // has no "file" and so uses its own "url".
        QCOMPARE(d.url, std::optional<QString>(QStringLiteral("http://x/f.pdf")));
        const KycDocument plain = KycDocument::fromJson(parsedOnboarding(R"({"type": "national_card", "url": "http:\/\/x\/u"})"));
        QCOMPARE(plain.typeLabel, QStringLiteral("کارت ملی"));
        QCOMPARE(plain.url, std::optional<QString>(QStringLiteral("http://x/u")));
    }

    void aTypeIsMissingUntilADocumentOfItIsNotRejected()
    {
        KycState state;
        state.types = KycDocumentType::listFromJson(parsedOnboarding(R"(["national_card", "iban_proof", "other"])"));
        QVERIFY(state.types.isEmpty()); // texts are no types
        state.types = KycDocumentType::listFromJson(parsedOnboarding(R"({"national_card": null, "iban_proof": null, "other": null})"));
        // The rejected national card counts as not supplied. The other two have no status, are
        // therefore pending, and satisfy their types.
        state.documents = {KycDocument::fromJson(parsedOnboarding(R"({"type": "national_card", "status": "rejected"})")),
                           KycDocument::fromJson(parsedOnboarding(R"({"type": "iban_proof"})")),
                           KycDocument::fromJson(parsedOnboarding(R"({"type": "other"})"))};
        QCOMPARE(state.missingTypeLabels(), QStringList{QStringLiteral("کارت ملی")});
        state.documents.clear();
        // With no documents left, two of the three types are missing: "other" is left out of the
        // list, so a seller is not asked for it. The extra parentheses keep the macro from
        // splitting the braces at the comma.
        QCOMPARE(state.missingTypeLabels(), (QStringList{QStringLiteral("کارت ملی"), QStringLiteral("گواهی شبا / تصویر کارت بانکی")}));
        // The empty state still offers a built-in set of seven types, so the form has choices
        // before the server has sent any.
        QCOMPARE(KycState::empty().types.size(), 7);
    }

    void theIbanIsSentNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // The 24 digits are turned into Latin ones, spaces and dashes go, and the absent "IR" is
        // put in front, giving 26 characters.
        QTest::newRow("Persian digits, spaces and dashes")
            << QStringLiteral("۸۲۰۵ ۴۰۱۰-۲۶۸۰ ۰۲۰۸ ۱۷۹۰-۹۰۰۲") << "IR820540102680020817909002";
        QTest::newRow("lower-case ir") << "ir820540102680020817909002" << "IR820540102680020817909002";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("IR٨٢٠٥٤٠١٠٢٦٨٠٠٢٠٨١٧٩٠٩٠٠٢") << "IR820540102680020817909002";
        QTest::newRow("tabs and line breaks") << "IR82 0540\t1026\n80020817909002" << "IR820540102680020817909002";
        // Nothing typed must not become a bare "IR", or an untouched field would look filled in.
        // Spaces alone end the same way.
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("only spaces") << "   " << "";
    }
    void theIbanIsSentNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(OnboardingRules::normaliseIban(typed), sent);
    }

    void nationalCodeAndShopNameRules_data()
    {
        // One table serves two validators: "rule" picks which of them gets the text.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        // The code is optional, so an empty or blank field passes. Once something is typed, the
        // rows accept 10 or 11 digits and refuse 9 and 12.
        QTest::newRow("code: empty") << "code" << "" << true;
        QTest::newRow("code: spaces only") << "code" << "   " << true;
        QTest::newRow("code: 9 digits") << "code" << "001234567" << false;
        QTest::newRow("code: 10 digits") << "code" << "0012345678" << true;
        QTest::newRow("code: 11 digits") << "code" << "10101234567" << true;
        // The text is trimmed before it is measured: 13 characters here count as 11.
        QTest::newRow("code: 11 with spaces around") << "code" << " 10101234567 " << true;
        QTest::newRow("code: 12 digits") << "code" << "101012345678" << false;
        // A name needs at least two characters after trimming, so "  ک  " fails as one letter
        // although five characters were typed. Unlike the code, a blank name is refused.
        QTest::newRow("name: one letter") << "name" << "ک" << false;
        QTest::newRow("name: spaces") << "name" << "    " << false;
        QTest::newRow("name: letter in spaces") << "name" << "  ک  " << false;
        QTest::newRow("name: two letters") << "name" << "کل" << true;
    }
    void nationalCodeAndShopNameRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        // Both validators return a message, and an empty one means the text passed.
        const QString message = rule == u"code" ? OnboardingRules::nationalCodeError(text) : OnboardingRules::shopNameError(text);
        QCOMPARE(message.isEmpty(), passes);
        if (!passes)
            QCOMPARE(message, rule == u"code" ? QStringLiteral("کد ملی / شناسه ملی معتبر نیست.") : QStringLiteral("نام فروشگاه را وارد کنید."));
    }

    void theRegistrationBodyLeavesOutEmptyTexts()
    {
        // The keys are those of the form, in camel case; toJson() gives them the server's
        // snake-case names. The spaces around the name and address are there to be trimmed.
        QVariantMap form{{"shopName", "  گالری آوا "}, {"type", "company"}, {"provinceId", 1}, {"cityId", 101},
                         {"phone", "  "}, {"nationalCode", ""}, {"address", " خیابان ولیعصر "}, {"description", ""}};
        const JsonValue body = SellerRegisterForm::inputOf(form).toJson();
        // Comparing bytes fixes the key order, the ids as numbers and the Persian letters
        // unescaped. The blank phone and the empty texts leave no key at all, while "accept_terms"
        // is sent although the form map has no such entry.
        QCOMPARE(Json::dump(body),
                 QByteArray(R"({"shop_name":"گالری آوا","type":"company","province_id":1,"city_id":101,"address":"خیابان ولیعصر","accept_terms":true})"));
        form["phone"] = "02188776655";
        form["nationalCode"] = "10101234567";
        form["description"] = "دست‌ساز";
        form["type"] = "anything";
        // Filling the three texts brings their keys back, each in its fixed place and not at the
        // end.
        QCOMPARE(keysOf(SellerRegisterForm::inputOf(form).toJson()),
                 (QStringList{"shop_name", "type", "province_id", "city_id", "phone", "national_code", "address",
                              "description", "accept_terms"}));
        // A type that is not recognised falls back to "individual" and is not passed on to the
        // server.
        QCOMPARE(SellerRegisterForm::inputOf(form).type, QStringLiteral("individual"));
    }

    void theStatusCardShowsFlagsInOrderAndTheStatusTone_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QStringList>("flags");
        // An empty server label is replaced by the built-in wording for the status. Tones are
        // stored as int because the card hands them to the views in a QVariantMap.
        QTest::newRow("suspended without label")
            << R"({"status": "suspended", "status_label": ""})" << "تعلیق‌شده" << int(BadgeTone::Sale) << QStringList{};
        // The server may change the words but not the tone: "باز" still gets the Success tone of
        // an approved shop.
        QTest::newRow("server label, status tone")
            << R"({"status": "approved", "status_label": "باز"})" << "باز" << int(BadgeTone::Success) << QStringList{};
        QTest::newRow("unknown") << R"({"status": "x"})" << "نامشخص" << int(BadgeTone::Warning) << QStringList{};
        // The JSON names the flags in the reverse of the expected order, which shows that the card
        // sets the order itself.
        QTest::newRow("all four flags")
            << R"({"status": "pending", "on_vacation": true, "in_debt": true, "terms_required": true, "kyc_verified": true})"
            << "در انتظار تأیید" << int(BadgeTone::Warning) << QStringList{"kyc", "terms", "debt", "vacation"};
    }
    void theStatusCardShowsFlagsInOrderAndTheStatusTone()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QFETCH(QStringList, flags);
        const QVariantMap card = OnboardingFormat::statusCard(SellerStatusInfo::fromJson(*Json::parse(json.toUtf8())));
        QCOMPARE(card.value("statusText").toString(), text);
        QCOMPARE(card.value("tone").toInt(), tone);
        QStringList keys;
        // Each flag is a map, of which only the key is compared; other entries can change without
        // breaking this test.
        for (const QVariant &f : card.value("flags").toList())
            keys << f.toMap().value("key").toString();
        QCOMPARE(keys, flags);
        // No row gives a shop name, so each card must show the general wording in its place.
        QCOMPARE(card.value("shopName").toString(), OnboardingTexts::yourShop());
    }

    void aDoneStepHidesItsHint()
    {
        const QVariantMap card = OnboardingFormat::statusCard(SellerStatusInfo::fromJson(parsedOnboarding(
            R"({"checklist": [{"label": "a", "done": true, "hint": "x"}, {"label": "b", "hint": "y"}],)"
            R"("rejection_reason": "ناقص"})")));
        const QVariantList rows = card.value("checklist").toList();
        // The first step is done, so its "x" is blanked; the second has no "done" at all, counts
        // as open and keeps its hint.
        QCOMPARE(rows.at(0).toMap().value("hint").toString(), QString());
        QCOMPARE(rows.at(1).toMap().value("hint").toString(), QStringLiteral("y"));
        QCOMPARE(card.value("rejection").toString(), QStringLiteral("دلیل رد: ناقص"));
    }

    void theTermsCardChipAndMetaLine_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("meta");
        // The version's digits are shown in Persian: "3" becomes "نسخه ۳".
        QTest::newRow("required") << R"({"required": true, "version": "3"})" << "نیاز به پذیرش" << "نسخه ۳";
        // An empty version drops out of the line without leaving a separator. The date is shown in
        // the Solar Hijri calendar: 20 March 2024 is the first day of 1403.
        QTest::newRow("accepted") << R"({"version": "", "accepted_at": "2024-03-20T08:30:00Z"})"
                                  << "پذیرفته شده" << "پذیرش در ۱۴۰۳/۰۱/۰۱";
        // The expected text is built with the same helper, so a change of separator does not break
        // this row.
        QTest::newRow("both") << R"({"version": "1403.2", "accepted_at": "2024-03-20T08:30:00Z"})"
                              << "پذیرفته شده" << Separator::joinParts({"نسخه ۱۴۰۳.۲", "پذیرش در ۱۴۰۳/۰۱/۰۱"});
        QTest::newRow("neither") << R"({"version": ""})" << "" << "";
    }
    void theTermsCardChipAndMetaLine()
    {
        QFETCH(QString, json);
        QFETCH(QString, chip);
        QFETCH(QString, meta);
        const QVariantMap card = OnboardingFormat::termsCard(SellerTerms::fromJson(*Json::parse(json.toUtf8())));
        QCOMPARE(card.value("chipLabel").toString(), chip);
        // A negative tone means that there is no chip, so label and tone must be present or absent
        // together.
        QCOMPARE(card.value("chipTone").toInt() >= 0, !chip.isEmpty());
        QCOMPARE(card.value("meta").toString(), meta);
        // No row sends any terms text, so each card shows the "not available" paragraph instead of
        // an empty area.
        QCOMPARE(card.value("html").toString(), QStringLiteral("<p>متن قرارداد در دسترس نیست.</p>"));
    }

    void theLockedAreaExplainsTheFirstReasonThatHolds_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<bool>("mfaEnabled");
        QTest::addColumn<bool>("mfaPassed");
        QTest::addColumn<QString>("body");
        QTest::newRow("no membership") << "" << false << false << "register";
        // Both reasons hold, and the second factor is explained first. The next row passes it, and
        // the terms then become the reason.
        QTest::newRow("approved, second factor missing, terms too")
            << R"({"status": "approved", "terms_required": true})" << true << false << "mfa";
        QTest::newRow("approved, second factor passed, terms")
            << R"({"status": "approved", "terms_required": true})" << true << true << "terms";
        // An approved seller with nothing outstanding has no reason to be locked out, so the
        // generic body is used.
        QTest::newRow("approved without a reason") << R"({"status": "approved"})" << false << false << "unknown";
        // The status is judged before the other reasons: a pending shop is told to wait, even with
        // terms open and the second factor not passed.
        QTest::newRow("pending with terms") << R"({"status": "pending", "terms_required": true})" << true << false << "pending";
        QTest::newRow("suspended") << R"({"status": "suspended"})" << false << false << "suspended";
        QTest::newRow("rejected") << R"({"status": "rejected"})" << false << false << "rejected";
        QTest::newRow("unknown status") << R"({"status": "frozen"})" << false << false << "unknown";
    }
    void theLockedAreaExplainsTheFirstReasonThatHolds()
    {
        QFETCH(QString, seller);
        QFETCH(bool, mfaEnabled);
        QFETCH(bool, mfaPassed);
        QFETCH(QString, body);
        // The smallest "me" reply these cases need. The seller role starts as null, which means no
        // membership.
        JsonValue me = {{"user", {{"id", 7}, {"name", "مریم"}, {"mfa_enabled", mfaEnabled}}},
                        {"roles", {{"customer", true}, {"seller", nullptr}}},
                        {"mfa_passed", mfaPassed}};
        // An empty column leaves the null in place; otherwise the row's JSON becomes the seller
        // role.
        if (!seller.isEmpty())
            me["roles"]["seller"] = *Json::parse(seller.toUtf8());
        QCOMPARE(OnboardingFormat::lockedBody(AuthState::fromMe(me)), body);
    }

    void textsKeepTheirJoiners()
    {
        // U+200C is the zero-width non-joiner, which Persian spelling uses inside words. It is
        // invisible in most editors, so a careless edit of the texts could drop it unnoticed.
        QVERIFY(OnboardingTexts::acceptTerms().contains(QChar(0x200C)));
        QVERIFY(OnboardingTexts::checklistHeading().contains(QChar(0x200C)));
        QCOMPARE(OnboardingTexts::suspendedText(QStringLiteral("گالری")),
                 QStringLiteral("دسترسی فروشندگی «گالری» موقتاً غیرفعال است. برای پیگیری با پشتیبانی تماس بگیرید."));
    }
};

// The .moc include below has to stay, since a class with Q_OBJECT declared in a source file needs
// its generated code included there.
KELVARO_TEST(TestOnboardingModels)
#include "test_onboarding_models.moc"
