// The session values: tolerant reading of the profile, the cached-profile round
// trip and the seller-area test.
#include "kelvaro_test.h"

#include "core/api/json.h"
#include "core/auth/auth_state.h"

namespace {
// A membership without "role" and "abilities". Tests add or change just the field they are about,
// and the approved status lets the seller area depend on the rest.
JsonValue approvedSeller()
{
    return {{"id", 7}, {"shop_name", "لوازم خانگی نیکو"}, {"slug", "niko"}, {"status", "approved"}};
}

// Mixes the forms a field may arrive in: numbers as text, with a grouping comma or Persian digits,
// flags as 1, "TRUE", "0" or "yes", and empty text beside null. The expectations in
// readsAProfileTolerantly() follow these values one by one.
JsonValue fullProfile()
{
    return JsonValue::parse(R"({
      "user": {"id": "1,001", "name": "  مریم   احمدی رضایی ", "mobile": "09120000001", "email": "",
               "avatar": null, "mobile_verified": 1, "email_verified": "TRUE", "has_password": "yes",
               "mfa_enabled": true, "newsletter": false, "national_code": 12345, "birth_date": "1370-01-01",
               "gender": "f", "wallet_balance": "۱۲,۵۰۰", "points": 12.9, "referral_code": "ABC",
               "created_at": "2024-03-20T08:30:00Z"},
      "roles": {"customer": true, "staff": "0",
                "seller": {"id": 7, "shop_name": "نیکو", "slug": "niko", "status": "approved",
                           "role": "products", "abilities": ["products", null, 5], "terms_required": true}},
      "mfa_passed": true,
      "counts": {"cart": "3", "wishlist": 2, "unread_notifications": 9}
    })");
}
} // namespace

// The tests are pure value checks: they build JSON, read it through fromMe() or fromJson() and
// compare, without a scope, a server or an event loop.
class TestAuthState : public QObject {
    Q_OBJECT
private slots:
    void readsAProfileTolerantly()
    {
        const AuthState s = AuthState::fromMe(fullProfile());
        QCOMPARE(s.status, AuthStatus::authenticated);
        QVERIFY(s.user);
        const User &u = *s.user;
        // The text "1,001" is read as a number and its grouping comma is ignored.
        QCOMPARE(u.id, 1001);
        // Empty text and null both mean that there is no value, so callers need to test only for
        // nullopt.
        QCOMPARE(u.email, std::nullopt);
        QCOMPARE(u.avatar, std::nullopt);
        // The number 1 and "TRUE" in capitals count as true, but "yes" does not and gives false.
        QVERIFY(u.mobileVerified);
        QVERIFY(u.emailVerified);
        QVERIFY(!u.hasPassword);
        // A number where text is expected is kept as its digits.
        QCOMPARE(u.nationalCode, QStringLiteral("12345"));
        // Persian digits are read like Latin ones, so "۱۲,۵۰۰" gives 12500.
        QCOMPARE(u.walletBalance, Rial(12500));
        // The fraction is cut off, not rounded: 12.9 gives 12.
        QCOMPARE(u.points, 12);
        QCOMPARE(*u.createdAt, QDateTime(QDate(2024, 3, 20), QTime(8, 30), Qt::UTC));
        // Spaces at the ends go, while the three between the words stay as they were sent.
        QCOMPARE(u.displayName(), QStringLiteral("مریم   احمدی رضایی"));
        // Taken from the first two words only: the third word of the name adds no letter.
        QCOMPARE(u.initials(), QStringLiteral("ما"));
        QVERIFY(!s.roles.staff);
        // The null entry is dropped and the number 5 becomes the text "5", so one bad entry does
        // not cost the whole list.
        QCOMPARE(s.roles.seller->abilities, QStringList({"products", "5"}));
        QCOMPARE(s.roles.seller->roleLabel(), QStringLiteral("مدیر محصولات"));
        QCOMPARE(s.counts.cart, 3);
        QCOMPARE(s.counts.unreadNotifications, 9);
        QVERIFY(s.mfaPassed);
        QVERIFY(!s.fromCache);
    }

    void missingOrNullRolesGiveTheDefaults_data()
    {
        // The rows hold raw JSON text, so a missing field, a null and a value of the wrong type
        // stay distinct until they are parsed.
        QTest::addColumn<QByteArray>("profile");
        QTest::newRow("no roles") << QByteArray(R"({"user": {"id": 1}})");
        QTest::newRow("roles null") << QByteArray(R"({"user": {"id": 1}, "roles": null})");
        QTest::newRow("roles a list") << QByteArray(R"({"user": {"id": 1}, "roles": [1]})");
        QTest::newRow("seller not an object") << QByteArray(R"({"user": {"id": 1}, "roles": {"seller": "yes"}})");
    }
    void missingOrNullRolesGiveTheDefaults()
    {
        QFETCH(QByteArray, profile);
        const AuthState s = AuthState::fromMe(JsonValue::parse(profile.toStdString()));
        // Customer is the only role that is on by default. Staff and seller need an explicit
        // value, so broken data never grants them.
        QVERIFY(s.roles.customer);
        QVERIFY(!s.roles.staff);
        QVERIFY(!s.hasSeller());
        QVERIFY(!s.canEnterSellerArea());
        QCOMPARE(s.counts, UserCounts{});
    }

    void sellerStatusIsReadExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");
        QTest::newRow("approved") << "approved" << int(SellerStatus::approved) << QStringLiteral("فعال");
        QTest::newRow("pending") << "pending" << int(SellerStatus::pending) << QStringLiteral("در انتظار تأیید");
        QTest::newRow("suspended") << "suspended" << int(SellerStatus::suspended) << QStringLiteral("تعلیق‌شده");
        QTest::newRow("rejected") << "rejected" << int(SellerStatus::rejected) << QStringLiteral("رد شده");
        // Other fields are read leniently, but the status opens the seller area: a different case
        // or a leading space already makes it unknown.
        QTest::newRow("letter case") << "Approved" << int(SellerStatus::unknown) << QStringLiteral("نامشخص");
        QTest::newRow("padded") << " approved" << int(SellerStatus::unknown) << QStringLiteral("نامشخص");
        QTest::newRow("other word") << "active" << int(SellerStatus::unknown) << QStringLiteral("نامشخص");
    }
    void sellerStatusIsReadExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QString, label);
        JsonValue seller = approvedSeller();
        seller["status"] = text.toStdString();
        const SellerRole role = SellerRole::fromJson(seller);
        QCOMPARE(int(role.status), status);
        QCOMPARE(role.statusLabel(), label);
        // The user has no "mfa_enabled" field, so no second factor is demanded and the status
        // alone decides the outcome.
        AuthState s = AuthState::fromMe({{"user", {{"id", 1}}}, {"roles", {{"seller", seller}}}});
        QCOMPARE(s.canEnterSellerArea(), status == int(SellerStatus::approved));
    }

    // The seller area needs an approved membership and, unless the user is known to
    // have no second factor, the second factor passed. An unknown user fails closed.
    void sellerAreaAccess_data()
    {
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<bool>("mfaEnabled");
        QTest::addColumn<bool>("mfaPassed");
        QTest::addColumn<bool>("canEnter");
        QTest::newRow("no second factor") << true << false << false << true;
        QTest::newRow("second factor pending") << true << true << false << false;
        QTest::newRow("second factor passed") << true << true << true << true;
        // Without a user the mfaEnabled column is not used, as the test writes no user to hold it.
        // Only mfaPassed makes the difference between the last two rows.
        QTest::newRow("unknown user, not passed") << false << false << false << false;
        QTest::newRow("unknown user, passed") << false << false << true << true;
    }
    void sellerAreaAccess()
    {
        QFETCH(bool, withUser);
        QFETCH(bool, mfaEnabled);
        QFETCH(bool, mfaPassed);
        QFETCH(bool, canEnter);
        JsonValue me = {{"roles", {{"seller", approvedSeller()}}}, {"mfa_passed", mfaPassed}};
        if (withUser)
            me["user"] = {{"id", 5}, {"mfa_enabled", mfaEnabled}};
        const AuthState s = AuthState::fromMe(me);
        QCOMPARE(s.canEnterSellerArea(), canEnter);
        // Applies to the pending row alone: passing the second factor is the one thing missing
        // there, and withMfaPassed() gives a changed state while s stays as it was.
        if (withUser && mfaEnabled && !mfaPassed)
            QVERIFY(s.withMfaPassed(true).canEnterSellerArea());
        // Fails already for lack of a seller role, whatever the second factor says.
        QVERIFY(!AuthState::profileLess().canEnterSellerArea());
    }

    void abilitiesAndRoleLabels()
    {
        JsonValue owner = approvedSeller();
        // A null role marks the owner, who may do everything: can("finance") holds although no
        // abilities are listed.
        owner["role"] = nullptr;
        const SellerRole o = SellerRole::fromJson(owner);
        QVERIFY(o.isOwner());
        QVERIFY(o.can("finance"));
        QCOMPARE(o.roleLabel(), QStringLiteral("مالک فروشگاه"));

        JsonValue member = approvedSeller();
        member["role"] = "products";
        member["abilities"] = {"products"};
        const SellerRole m = SellerRole::fromJson(member);
        QVERIFY(m.can("products"));
        QVERIFY(!m.can("finance"));
        // Abilities are compared with their letter case, so "Products" is not "products".
        QVERIFY(!m.can("Products"));

        // A role without a label of its own is shown as the word the server sent, not as an empty
        // text.
        member["role"] = "warehouse";
        QCOMPARE(SellerRole::fromJson(member).roleLabel(), QStringLiteral("warehouse"));
        member["role"] = "orders";
        QCOMPARE(SellerRole::fromJson(member).roleLabel(), QStringLiteral("مدیر سفارش‌ها"));
    }

    void namesAndInitials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("initials");
        // A name of nothing but spaces counts as empty: a general label is shown, and the initials
        // stay empty rather than being taken from that label.
        QTest::newRow("blank") << "   " << QStringLiteral("کاربر کلوارو") << "";
        QTest::newRow("empty") << "" << QStringLiteral("کاربر کلوارو") << "";
        QTest::newRow("one word") << "Sara" << "Sara" << "S";
        // Double spaces and tabs separate words for the initials but stay in the displayed name.
        // "Ali", "Reza" and "Karimi" give "AR".
        QTest::newRow("three words") << "Ali  Reza\tKarimi" << "Ali  Reza\tKarimi" << "AR";
    }
    void namesAndInitials()
    {
        QFETCH(QString, name);
        QFETCH(QString, display);
        QFETCH(QString, initials);
        const User u = User::fromJson({{"name", name.toStdString()}});
        QCOMPARE(u.displayName(), display);
        QCOMPARE(u.initials(), initials);
    }

    // The cached profile must read back exactly what was written.
    void cachedProfileRoundTrip()
    {
        const AuthState fresh = AuthState::fromMe(fullProfile());
        const JsonValue written = fresh.toMeJson();
        // The first key shows that the JSON keeps the order of writing: sorted by name, "counts"
        // would come before "user".
        QCOMPARE(QString::fromStdString(written.begin().key()), QStringLiteral("user"));
        // Goes through text, as the cache does, so a value that changes when it is written and
        // parsed would be noticed. The second argument marks the state as cached.
        const AuthState cached = AuthState::fromMe(JsonValue::parse(written.dump()), true);
        QVERIFY(cached.fromCache);
        // The mark is the only permitted difference, so it is reset before the states are
        // compared.
        QCOMPARE(cached.withFromCache(false), fresh);

        // An unknown status survives as unknown; a state without a user writes null.
        JsonValue odd = fullProfile();
        // The original word "closed" is lost on reading. What is written is "unknown", which reads
        // back as unknown again, so the round trip stays stable.
        odd["roles"]["seller"]["status"] = "closed";
        odd.erase("user");
        const AuthState noUser = AuthState::fromMe(odd);
        QVERIFY(noUser.toMeJson()["user"].is_null());
        QCOMPARE(noUser.toMeJson()["roles"]["seller"]["status"], "unknown");
        QCOMPARE(AuthState::fromMe(noUser.toMeJson()), noUser);
    }

    void fixedStates()
    {
        // The status that the controller shows until its start-up has finished.
        QCOMPARE(AuthState::starting().status, AuthStatus::unknown);
        QCOMPARE(AuthState::guest().status, AuthStatus::guest);
        QVERIFY(!AuthState::guest().fromCache);
        const AuthState p = AuthState::profileLess();
        QCOMPARE(p.status, AuthStatus::authenticated);
        QVERIFY(!p.user);
        // Set although no profile was ever cached: it tells that the state was not confirmed by
        // the server.
        QVERIFY(p.fromCache);
        QVERIFY(p.roles.customer && !p.roles.staff && !p.roles.seller);
    }
};

KELVARO_TEST(TestAuthState)
#include "test_auth_state.moc"
