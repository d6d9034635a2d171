// The two-step sign-in and invitation web API: the readers of every answer, the
// bodies and paths the repository sends to the substitute server, the QR picture of a
// set-up in every form the server may give it (read back by the code decoder), and a
// factor switched on here being asked at the next sign-in.
#include "kelvaro_test.h"

#include "core/api/api_exception.h"
#include "core/auth/auth_repository.h"
#include "core/utils/persian.h"
#include "customer_test_scope.h"
#include "features/security/invitation_models.h"
#include "features/security/mfa_models.h"
#include "features/security/mfa_qr.h"
#include "features/security/security_repository.h"
#include "features/seller/widgets/barcode_scanner.h"
#include "security/sandbox_security.h"

namespace {
// Shorter way to parse a literal inside a test; the data-driven tests hold a QByteArray and call
// the parser themselves.
JsonValue securityJson(const char *text)
{
    return JsonValue::parse(text);
}

// The body of the last request to a path, in the order it was sent.
QByteArray lastBody(const SandboxServer &server, const QString &path)
{
    // A path that was never requested gives an empty array, so a test that expects "{}" can tell
    // an empty object that was sent from nothing sent at all.
    const QList<SandboxRequest> requests = server.requestsTo(path);
    return requests.isEmpty() ? QByteArray() : requests.last().body;
}

// The substitute server with the sample data and a scope that nobody signed in to.
struct GuestSample {
    // The server is declared before the scope that is built on it, so it is destroyed after the
    // scope.
    SandboxServer server;
    std::unique_ptr<CustomerTestScope> customer;
    GuestSample()
    {
        installSampleRoutes(server);
        // A failed QVERIFY here would leave only the constructor and the test would go on with a
        // half-built sample, so a server that cannot listen aborts the run.
        if (!server.listen())
            qFatal("sandbox did not start");
        // Made last, once the routes are installed and the server listens; the pointer is what
        // lets the scope wait for that.
        customer = std::make_unique<CustomerTestScope>(server);
    }
    SecurityRepository *repository() { return securityRepositoryProvider(customer->scope()); }
};
} // namespace

// Feeds JSON text or plain strings straight to the readers, with no server and no scope. Qt Test
// runs each slot once per row of the "_data" slot with the same name, so a new case is normally
// just a new row.
class TestSecurityReaders : public QObject {
    Q_OBJECT
private slots:
    void status_data()
    {
        // The expected values are matched by position in status(), so a value added here needs its
        // index there. An invalid QVariant in the fifth place stands for a number that is not set.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariantList>("expected"); // app, sms, available, left, masked, enabled
        QTest::newRow("empty") << QByteArray("{}") << QVariantList{false, false, false, 0, QVariant(), false};
        QTest::newRow("full") << QByteArray(R"({"app_enabled":true,"sms_enabled":true,"sms_available":true,
            "recovery_codes_left":3,"mobile_masked":"0912***0001","mfa_enabled":true})")
                              << QVariantList{true, true, true, 3, QStringLiteral("0912***0001"), true};
        // Flags may come as a bool, as 1, or as the texts "1" and "true", while "yes" is read as
        // false. The count "7" becomes 7, and an empty masked number counts as none.
        QTest::newRow("tolerant") << QByteArray(R"({"app_enabled":"1","sms_enabled":1,"sms_available":"true",
            "recovery_codes_left":"7","mobile_masked":"","mfa_enabled":"yes"})")
                                  << QVariantList{true, true, true, 7, QVariant(), false};
        // A value of the wrong type falls back as a missing one does: the array gives false,
        // "many" gives 0 and null gives no number. The reader must not fail on them.
        QTest::newRow("mistyped") << QByteArray(R"({"app_enabled":[],"recovery_codes_left":"many","mobile_masked":null})")
                                  << QVariantList{false, false, false, 0, QVariant(), false};
    }
    void status()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariantList, expected);
        const MfaStatus s = MfaStatus::fromJson(JsonValue::parse(json.constData()));
        QCOMPARE(s.appEnabled, expected[0].toBool());
        QCOMPARE(s.smsEnabled, expected[1].toBool());
        QCOMPARE(s.smsAvailable, expected[2].toBool());
        QCOMPARE(s.recoveryCodesLeft, expected[3].toInt());
        // Presence is compared first, so the optional is read below only when it holds a value,
        // and a number that should not be there fails the row as well.
        QCOMPARE(s.mobileMasked.has_value(), expected[4].isValid());
        if (s.mobileMasked)
            QCOMPARE(*s.mobileMasked, expected[4].toString());
        // Read from its own key and not worked out from the factors: in the "tolerant" row both
        // factors are on and this is still false.
        QCOMPARE(s.mfaEnabled, expected[5].toBool());
        // A change answers through "status" only when it is an object.
        QVERIFY(!MfaStatus::fromAnswer(securityJson(R"({"status":[1]})")));
        QVERIFY(MfaStatus::fromAnswer(securityJson(R"({"status":{"app_enabled":true}})"))->appEnabled);
    }

    void codeSent_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("debug");
        QTest::addColumn<bool>("resend");
        // Without a length the reader assumes 5, which is also what the rejected lengths below
        // come back to.
        QTest::newRow("absent") << QByteArray("{}") << 5 << QString() << false;
        QTest::newRow("six") << QByteArray(R"({"code_length":6,"debug_code":"123456","resend_at":"2026-01-01T10:00:00Z"})")
                             << 6 << QStringLiteral("123456") << true;
        QTest::newRow("text") << QByteArray(R"({"code_length":"4"})") << 4 << QString() << false;
        // The largest length accepted. 9 and 5000 are not cut down to 8 but replaced by the
        // default 5, as are 0 and -3; lengths 1 to 3 are not covered by these rows.
        QTest::newRow("eight") << QByteArray(R"({"code_length":8})") << 8 << QString() << false;
        QTest::newRow("thousands") << QByteArray(R"({"code_length":5000})") << 5 << QString() << false;
        QTest::newRow("none") << QByteArray(R"({"code_length":0})") << 5 << QString() << false;
        QTest::newRow("negative") << QByteArray(R"({"code_length":-3})") << 5 << QString() << false;
        QTest::newRow("nine") << QByteArray(R"({"code_length":9})") << 5 << QString() << false;
    }
    void codeSent()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, length);
        QFETCH(QString, debug);
        QFETCH(bool, resend);
        const FinCodeSent s = FinCodeSent::fromJson(JsonValue::parse(json.constData()));
        QCOMPARE(s.codeLength, length);
        QCOMPARE(s.debugCode.value_or(QString()), debug);
        // Only the presence of the time is compared, not the moment it was parsed to.
        QCOMPARE(s.resendAt.has_value(), resend);
    }

    void invitation()
    {
        // The three flags that should be on arrive in three forms, true, 1 and "true", and each
        // has to read as set.
        const SellerInvitation full = SellerInvitation::fromJson(securityJson(R"({"valid":true,
            "shop":{"shop_name":"فروشگاه نیک‌نام"},"role":"orders","role_label":"مسئول سفارش‌ها",
            "abilities":[{"key":"orders","label":"سفارش‌ها"},{"key":"returns","label":"مرجوعی‌ها"}],
            "mobile_masked":"0912***0031","name":"سارا","needs_name":1,"needs_password":"true",
            "expires_at":"2026-03-01T10:00:00Z","signed_in_matches":false})"));
        QVERIFY(full.valid);
        QCOMPARE(full.shopName, QStringLiteral("فروشگاه نیک‌نام"));
        QCOMPARE(full.roleLabel, QStringLiteral("مسئول سفارش‌ها"));
        // Checked before the second entry is read: QCOMPARE ends the test on a mismatch, so the
        // index below stays in range.
        QCOMPARE(full.abilities.size(), 2);
        QCOMPARE(full.abilities[1].label, QStringLiteral("مرجوعی‌ها"));
        QCOMPARE(full.name.value_or(QString()), QStringLiteral("سارا"));
        QVERIFY(full.needsName && full.needsPassword);
        QVERIFY(full.expiresAt.has_value());
        // Compared as an optional because an answered false differs from no answer, which the
        // sparse invitation below leaves unset.
        QCOMPARE(full.signedInMatches, std::optional<bool>(false));

        // No "role_label": the role's text; neither: empty. The shop is read only as an
        // object; "signed_in_matches" absent stays undecided.
        const SellerInvitation bare =
            SellerInvitation::fromJson(securityJson(R"({"role":"support","shop":"x","message":"لغو شد"})"));
        QVERIFY(!bare.valid);
        QCOMPARE(bare.roleLabel, QStringLiteral("support"));
        QCOMPARE(bare.shopName, QString());
        QCOMPARE(bare.message.value_or(QString()), QStringLiteral("لغو شد"));
        QVERIFY(!bare.signedInMatches.has_value());
        QVERIFY(bare.abilities.isEmpty());
        QCOMPARE(SellerInvitation::fromJson(securityJson("{}")).roleLabel, QString());
    }

    void acceptResult_data()
    {
        QTest::addColumn<QByteArray>("json");
        // True when the answer yields a token response at all, which includes a second-step
        // challenge. Whether real tokens are inside is checked separately, as the opposite of
        // "challenge".
        QTest::addColumn<bool>("tokens");
        QTest::addColumn<bool>("challenge");
        QTest::addColumn<QString>("shop");
        QTest::newRow("tokens") << QByteArray(R"({"access_token":"a","refresh_token":"r",
            "invitation":{"shop":{"shop_name":"گالری"}}})") << true << false << QStringLiteral("گالری");
        // There is no access token here, yet a response is expected: "mfa_required" alone must be
        // enough, or the caller would take the challenge for a plain acceptance.
        QTest::newRow("challenge") << QByteArray(R"({"mfa_required":true,"mfa_ticket":"t","methods":["app"]})")
                                   << true << true << QString();
        QTest::newRow("accepted only") << QByteArray(R"({"accepted":true,"invitation":{"shop":{"shop_name":""}}})")
                                       << false << false << QString();
        // A null token counts as absent, and an invitation that is a text instead of an object
        // yields no shop name.
        QTest::newRow("null token") << QByteArray(R"({"access_token":null,"invitation":"x"})") << false << false
                                    << QString();
    }
    void acceptResult()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, tokens);
        QFETCH(bool, challenge);
        QFETCH(QString, shop);
        const InvitationAcceptResult r = InvitationAcceptResult::fromJson(JsonValue::parse(json.constData()));
        QCOMPARE(r.tokens.has_value(), tokens);
        // Two levels of optional: the outer one says the answer concerns signing in, the inner one
        // holds the tokens and is empty while the second step is still due.
        if (r.tokens) {
            QCOMPARE(r.tokens->mfaRequired, challenge);
            QCOMPARE(r.tokens->tokens.has_value(), !challenge);
        }
        // An unset shop name and an empty one compare equal here, so the rows do not tell them
        // apart.
        QCOMPARE(r.shopName.value_or(QString()), shop);
    }

    void svgDataUri_data()
    {
        // QVariant columns let a row say "no value" with an invalid QVariant, which a QString
        // column could not keep apart from an empty text.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QString svg = QStringLiteral("<svg><rect/></svg>");
        QTest::newRow("none") << QVariant() << QVariant();
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << QVariant();
        // Bare markup is accepted as it is, with the blanks and the line break around it trimmed
        // off.
        QTest::newRow("markup") << QVariant(QStringLiteral("  ") + svg + QStringLiteral("\n")) << QVariant(svg);
        QTest::newRow("base64") << QVariant(QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64()))
                                << QVariant(svg);
        // The 14 bytes encode to 19 characters once the one "=" is dropped. The bytes "g>?" end in
        // the value 63, written "_" in the URL alphabet and "/" in the standard one, so the row
        // fails if only the standard alphabet is read.
        QTest::newRow("base64 unpadded url alphabet")
            << QVariant(QStringLiteral("data:image/svg+xml;base64,")
                        + QString::fromLatin1(QByteArray("<svg>?>?</svg>").toBase64(QByteArray::Base64UrlEncoding
                                                                                       | QByteArray::OmitTrailingEquals)))
            << QVariant(QStringLiteral("<svg>?>?</svg>"));
        // "@" belongs to neither base64 alphabet. The whole value must be refused, whereas a
        // lenient decoder would skip such characters and return an empty result as if it had
        // succeeded.
        QTest::newRow("base64 broken") << QVariant(QStringLiteral("data:image/svg+xml;base64,@@@")) << QVariant();
        // The parameter before the comma does not disturb the reading, the unescaped "/" passes
        // through, and the two bytes D8 A7 must be joined as UTF-8 into one letter.
        QTest::newRow("percent") << QVariant(QStringLiteral("data:image/svg+xml;charset=utf-8,%3Csvg%3E%D8%A7%3C/svg%3E"))
                                 << QVariant(QStringLiteral("<svg>ا</svg>"));
        // "%ZZ" is not a hexadecimal escape, so the value is refused as a whole and not returned
        // half decoded.
        QTest::newRow("percent broken") << QVariant(QStringLiteral("data:image/svg+xml,%3Csvg%ZZ")) << QVariant();
        QTest::newRow("no comma") << QVariant(QStringLiteral("data:image/svg+xml;base64")) << QVariant();
        // A web link is neither markup nor a data URI, so it gives no markup.
        QTest::newRow("other") << QVariant(QStringLiteral("https://example.com/qr.svg")) << QVariant();
    }
    void svgDataUri()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        // Turns the invalid QVariant into an unset optional, so the "none" row tests a missing
        // value and the "blank" row a text of blanks.
        const std::optional<QString> given = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
        const std::optional<QString> markup = decodeSvgDataUri(given);
        QCOMPARE(markup.has_value(), expected.isValid());
        if (markup)
            QCOMPARE(*markup, expected.toString());
    }

    void groupedSecret_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("16") << QStringLiteral("JBSWY3DPEHPK3PXP") << QStringLiteral("JBSW Y3DP EHPK 3PXP");
        // The last group may be short, and no blank follows a final group: 5 letters give "ABCD
        // E", 16 give four full groups.
        QTest::newRow("5") << QStringLiteral("ABCDE") << QStringLiteral("ABCD E");
        QTest::newRow("0") << QString() << QString();
    }
    void groupedSecret()
    {
        QFETCH(QString, secret);
        QFETCH(QString, grouped);
        // An empty answer still yields a usable set-up with an empty secret. The secret is then
        // put in by hand, so the grouping is tested apart from the reading.
        MfaAppSetup setup = MfaAppSetup::fromJson(securityJson("{}"));
        QCOMPARE(setup.secret, QString());
        setup.secret = secret;
        QCOMPARE(setup.groupedSecret(), grouped);
    }
};

// Runs the repository against the substitute server and looks at what arrived there. Each test
// builds its own sample, so recorded requests and changed accounts do not carry over from one test
// to the next.
class TestSecurityRequests : public QObject {
    Q_OBJECT
private slots:
    // Persian digits and a blank go out as ASCII digits without it; letters and
    // hyphens stay as typed.
    void codesAreNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("persian digits and a blank") << QStringLiteral(" ۱۲۳ ۴۵۶ ") << QByteArray(R"({"code":"123456"})");
        // These digits are different characters from the Persian ones in the row above, though
        // some look alike, so both ranges need converting.
        QTest::newRow("arabic-indic") << QStringLiteral("١٢٣٤٥٦") << QByteArray(R"({"code":"123456"})");
        QTest::newRow("recovery") << QStringLiteral("ABCD-۱۲۳۴") << QByteArray(R"({"code":"ABCD-1234"})");
        QTest::newRow("lower case") << QStringLiteral("abCd-12 34") << QByteArray(R"({"code":"abCd-1234"})");
    }
    void codesAreNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        SignedInSample f(QStringLiteral("09120000001"));
        SecurityRepository *r = securityRepositoryProvider(f.customer->scope());
        // The codes are made up, so the calls are expected to fail. What matters is the recorded
        // body, compared after each call; the two endpoints must normalise a code in the same way.
        QCOMPARE(failureCodeOf(r->smsEnable(typed)), QStringLiteral("validation_failed"));
        QCOMPARE(lastBody(f.server, QStringLiteral("/mfa/sms/enable")), sent);
        QCOMPARE(failureCodeOf(r->appDisable(typed, std::nullopt)), QStringLiteral("validation_failed"));
        QCOMPARE(lastBody(f.server, QStringLiteral("/mfa/app/disable")), sent);
    }

    // Neither a code nor a password: {}; a blank code and an empty password are not
    // sent; a password goes exactly as typed.
    void codeOrPasswordBodies()
    {
        SignedInSample f(QStringLiteral("09120000001"));
        SecurityRepository *r = securityRepositoryProvider(f.customer->scope());
        // The failure code is not looked at; the helper is used here to run a call that may be
        // refused, so that its body can be read afterwards.
        failureCodeOf(r->appDisable(std::nullopt, std::nullopt));
        QCOMPARE(lastBody(f.server, QStringLiteral("/mfa/app/disable")), QByteArray("{}"));
        failureCodeOf(r->appDisable(QStringLiteral("   "), QString()));
        QCOMPARE(lastBody(f.server, QStringLiteral("/mfa/app/disable")), QByteArray("{}"));
        // Unlike a code, a password keeps its outer blanks and its Persian digit, since any change
        // would make it a different password.
        failureCodeOf(r->regenerateRecoveryCodes(std::nullopt, QStringLiteral(" pass ۱ ")));
        QCOMPARE(lastBody(f.server, QStringLiteral("/mfa/recovery-codes/regenerate")),
                 QByteArray(R"({"password":" pass ۱ "})"));
    }

    // A guest's acceptance in order, with the password twice and the device; a
    // signed-in invitee's only "code" and "device".
    void acceptanceBodies()
    {
        GuestSample g;
        // The code has to be requested first: the next line reads from the server's state the code
        // that this call made it store.
        awaitTask(g.repository()->invitationSendCode(QStringLiteral("21"), QStringLiteral("welcome-guest")));
        const std::string code = g.server.state()["security"]["invitations"]["21"]["sms_code"];
        // The code goes in with Persian digits and the name with blanks around it, so the checks
        // below also show that the digits were converted and the name trimmed.
        const InvitationAcceptResult result = awaitTask(g.repository()->acceptInvitation(
            QStringLiteral("21"), QStringLiteral("welcome-guest"), Persian::toPersianDigits(QString::fromStdString(code)),
            QStringLiteral("  سارا کاظمی "), QStringLiteral("secret pass")));
        const JsonValue body = JsonValue::parse(lastBody(g.server, QStringLiteral("/invitations/21/welcome-guest/accept")).constData());
        // Comparing the whole list of keys catches an extra, a missing or a moved key. The
        // expected order is not alphabetical, so it relies on the JSON type keeping the order of
        // the text.
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"code", "name", "password", "password_confirmation", "device"}));
        QCOMPARE(QString::fromStdString(body["code"]), QString::fromStdString(code));
        QCOMPARE(QString::fromStdString(body["name"]), QStringLiteral("سارا کاظمی"));
        QCOMPARE(QString::fromStdString(body["password_confirmation"]), QStringLiteral("secret pass"));
        QVERIFY(body["device"].contains("id") && body["device"].contains("platform"));
        // The guest ends up signed in: a token response is there and it holds real tokens, not a
        // challenge.
        QVERIFY(result.tokens && result.tokens->tokens);
        QCOMPARE(result.shopName.value_or(QString()), QStringLiteral("فروشگاه نیک‌نام"));

        // A second sample with its own server, so the bodies and codes below cannot be mixed up
        // with the guest's.
        SignedInSample f(QStringLiteral("09120000001"));
        SecurityRepository *r = securityRepositoryProvider(f.customer->scope());
        const SellerInvitation mine = awaitTask(r->invitation(QStringLiteral("23"), QStringLiteral("for-maryam")));
        QCOMPARE(mine.signedInMatches, std::optional<bool>(true));
        awaitTask(r->invitationSendCode(QStringLiteral("23"), QStringLiteral("for-maryam")));
        const std::string mineCode = f.server.state()["security"]["invitations"]["23"]["sms_code"];
        // With no name and no password given, their keys must be left out of the body, not sent as
        // null or empty.
        const InvitationAcceptResult joined = awaitTask(r->acceptInvitation(
            QStringLiteral("23"), QStringLiteral("for-maryam"), QString::fromStdString(mineCode), std::nullopt, std::nullopt));
        const JsonValue mineBody = JsonValue::parse(lastBody(f.server, QStringLiteral("/invitations/23/for-maryam/accept")).constData());
        QStringList mineKeys;
        for (auto it = mineBody.begin(); it != mineBody.end(); ++it)
            mineKeys << QString::fromStdString(it.key());
        QCOMPARE(mineKeys, (QStringList{"code", "device"}));
        // Someone already signed in keeps the present session, so this acceptance brings no
        // tokens.
        QVERIFY(!joined.tokens);
    }

    // Member and token are one path segment each: "/" and a blank stay inside; an empty
    // value, "." and ".." are refused before anything is sent.
    void invitationPath()
    {
        GuestSample g;
        // No invitation has this token, so the failure is expected; the test is about the address
        // that was requested.
        QCOMPARE(failureCodeOf(g.repository()->invitation(QStringLiteral("21"), QStringLiteral("a/b c"))),
                 QStringLiteral("not_found"));
        QCOMPARE(g.server.requests().size(), 1);
        QVERIFY2(g.server.requests().first().target.endsWith(QLatin1String("/invitations/21/a%2Fb%20c")),
                 qPrintable(g.server.requests().first().target));
        // The target above is the escaped form on the wire, this is what the server decoded. An
        // unescaped "/" would have split the token into two segments, and the route would not have
        // received it as one value.
        QCOMPARE(g.server.requests().first().params, (QStringList{"21", "a/b c"}));
        // Escaping cannot protect these values: an escaped dot is equivalent to a plain one, so
        // "." and ".." may be resolved away as path steps, and an empty value leaves an empty
        // segment.
        for (const QString &bad : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
            // Cleared for each value so that the count at the end of the loop covers only the
            // three calls made with it, and not the request sent above.
            g.server.clearRequests();
            QCOMPARE(failureCodeOf(g.repository()->invitation(QStringLiteral("21"), bad)), QStringLiteral("not_found"));
            // Here the bad value takes the member's place, while the calls before and after put it
            // in the token's place, so both segments are covered.
            QCOMPARE(failureCodeOf(g.repository()->invitationSendCode(bad, QStringLiteral("welcome-guest"))),
                     QStringLiteral("not_found"));
            QCOMPARE(failureCodeOf(g.repository()->acceptInvitation(QStringLiteral("21"), bad, QStringLiteral("1"),
                                                                    std::nullopt, std::nullopt)),
                     QStringLiteral("not_found"));
            QCOMPARE(g.server.requests().size(), 0);
        }
    }

    // Every QR form the server may give draws a picture the decoder reads as the
    // provisioning link: its markup, its data URIs, and the link itself where the
    // markup is blank, unreadable or missing. Without markup and link, no picture.
    void qrForms_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"svg", "base64", "percent", "blank", "broken", "none"})
            QTest::newRow(form) << QString::fromLatin1(form);
    }
    void qrForms()
    {
        QFETCH(QString, form);
        SignedInSample f(QStringLiteral("09120000001"));
        // Has to be set before the set-up is requested, because the answer to that request carries
        // the picture in the chosen form.
        f.server.state()["security"]["qr_form"] = form.toStdString();
        const MfaAppSetup setup = awaitTask(securityRepositoryProvider(f.customer->scope())->appSetup());
        QVERIFY(setup.otpauthUrl && setup.otpauthUrl->startsWith(QLatin1String("otpauth://totp/")));
        // "blank" and "broken" still arrive as a value, so the presence of markup does not mean
        // that a picture can be drawn from it.
        QCOMPARE(setup.qrSvg.has_value(), form != QLatin1String("none"));
        // The markup is drawn on its own here because picture() can fall back to the link, and
        // that would hide markup that failed to draw.
        if (form == QLatin1String("svg") || form == QLatin1String("base64") || form == QLatin1String("percent"))
            QVERIFY(!MfaQr::fromMarkup(*decodeSvgDataUri(setup.qrSvg), 320).isNull());
        const QImage picture = MfaQr::picture(setup);
        QVERIFY(!picture.isNull());
        // Exactly one code must be found, and its text must equal the link, whichever source the
        // picture was drawn from.
        QCOMPARE(BarcodeDecoder::decode(picture), QStringList{*setup.otpauthUrl});

        // With the link taken out of a copy, the three forms without usable markup must give no
        // picture, which shows that their picture above came from the link.
        MfaAppSetup bare = setup;
        bare.otpauthUrl.reset();
        if (form == QLatin1String("blank") || form == QLatin1String("broken") || form == QLatin1String("none"))
            QVERIFY(MfaQr::picture(bare).isNull());
    }

    // Confirming with the key's current code turns the authenticator on with fresh
    // recovery codes; the next sign-in by password is challenged for it and passes with
    // the key's code; a wrong code is refused under "code".
    void enabledFactorIsAskedAtSignIn()
    {
        SignedInSample f(QStringLiteral("09120000001"));
        SecurityRepository *r = securityRepositoryProvider(f.customer->scope());
        // Makes sure the account starts without the factor; otherwise the challenge further down
        // would prove nothing about switching it on.
        QVERIFY(!awaitTask(r->mfaStatus()).appEnabled);
        const MfaAppSetup setup = awaitTask(r->appSetup());
        QCOMPARE(setup.secret.size(), 16);
        // The variant that throws is needed because the check looks at the error kept under one
        // field, not just at the failure code.
        try {
            awaitTaskOrThrow(r->appConfirm(QStringLiteral("000000")));
            QFAIL("a wrong code was taken");
        } catch (const ApiException &e) {
            QVERIFY(e.field(QStringLiteral("code")).has_value());
        }
        // The code depends on the time, so it is computed from the secret right before it is sent.
        // Persian digits show that this call converts them too.
        const MfaConfirmResult confirmed =
            awaitTask(r->appConfirm(Persian::toPersianDigits(SandboxSecurity::totpNow(setup.secret))));
        QCOMPARE(confirmed.recoveryCodes.size(), 8);
        // The status is optional, so it is tested first; the comparisons after it, and the one on
        // the next line, depend on that.
        QVERIFY(confirmed.status && confirmed.status->appEnabled && confirmed.status->mfaEnabled);
        QCOMPARE(confirmed.status->recoveryCodesLeft, 8);

        AuthRepository *auth = authRepositoryProvider(f.customer->scope());
        const TokenResponse challenge =
            awaitTask(auth->loginWithPassword(QStringLiteral("09120000001"), QStringLiteral("kelvaro-1234")));
        QVERIFY(challenge.mfaRequired);
        // "sms" is not offered because only the authenticator was switched on. The comparison also
        // fixes the order, with "app" first.
        QCOMPARE(challenge.methods, (QStringList{"app", "recovery"}));
        // The ticket links the two steps: it comes from the challenge just received and goes back
        // with the code and the chosen method.
        const TokenResponse passed =
            awaitTask(auth->verifyMfa(SandboxSecurity::totpNow(setup.secret), QStringLiteral("app"), *challenge.mfaTicket));
        QVERIFY(passed.tokens.has_value());

        // Off again by password: the next sign-in asks nothing.
        const std::optional<MfaStatus> off = awaitTask(r->appDisable(std::nullopt, QStringLiteral("kelvaro-1234")));
        // The answer must carry a status, and since the authenticator was the only factor on, the
        // overall flag has to go off with it.
        QVERIFY(off && !off->appEnabled && !off->mfaEnabled);
        QVERIFY(!awaitTask(auth->loginWithPassword(QStringLiteral("09120000001"), QStringLiteral("kelvaro-1234"))).mfaRequired);
    }
};

KELVARO_TEST(TestSecurityReaders)
KELVARO_TEST(TestSecurityRequests)
#include "test_security_api.moc"
