// The token store over a keychain kept in memory: reading once, the legacy fallback
// preference, and what happens when the keychain fails.
#include "kelvaro_test.h"

#include "api_fixture.h"
#include "await_task.h"

#include "core/scope/scope.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
using Status = SecureStorageService::Status;

AuthTokens tokens(const QString &access, const QString &refresh, bool mfa = false)
{
    AuthTokens t;
    t.accessToken = access;
    t.refreshToken = refresh;
    t.mfaPassed = mfa;
    return t;
}

QByteArray stored(const char *access, const char *refresh)
{
    return Json::dump({{"access_token", access}, {"refresh_token", refresh}, {"access_expires_at", nullptr},
                       {"refresh_expires_at", nullptr}, {"mfa_passed", false}});
}

struct Store {
    QTemporaryDir dir;
    Preferences prefs{dir.path()};
    MemorySecureStorage secure;
    std::unique_ptr<TokenStore> store = std::make_unique<TokenStore>(&prefs, &secure);
    // A new run over the same keychain and preferences.
    void restart()
    {
        prefs.reload();
        store = std::make_unique<TokenStore>(&prefs, &secure);
    }
};
} // namespace

class TestTokenStore : public QObject {
    Q_OBJECT
private slots:
    void readsTheKeychainOnce()
    {
        Store s;
        s.secure.items.insert(TokenStore::secureItemKey(), stored("zat_1", "zrt_1"));
        const auto loaded = awaitTask(s.store->load());
        QVERIFY(loaded);
        QCOMPARE(loaded->accessToken, QStringLiteral("zat_1"));
        QVERIFY(s.store->hasTokens());
        QCOMPARE(s.secure.reads, 1);
        awaitTask(s.store->load());
        QCOMPARE(s.secure.reads, 1);
    }

    void unusableStoredValuesLoadAsNoTokens_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("empty refresh token") << stored("zat_1", "");
        QTest::newRow("not json") << QByteArray("{oops");
        QTest::newRow("a list") << QByteArray(R"(["zat_1"])");
        QTest::newRow("null tokens") << QByteArray(R"({"access_token":null,"refresh_token":"zrt"})");
    }
    void unusableStoredValuesLoadAsNoTokens()
    {
        QFETCH(QByteArray, value);
        Store s;
        s.secure.items.insert(TokenStore::secureItemKey(), value);
        QVERIFY(!awaitTask(s.store->load()));
        QVERIFY(!s.store->hasTokens());
        QVERIFY(s.store->isLoaded());
        // The bad value stays until the next save or clear.
        QCOMPARE(s.secure.items.value(TokenStore::secureItemKey()), value);
    }

    void legacyFallbackIsReadWhenTheKeychainHasNothing()
    {
        Store s;
        s.prefs.setString(TokenStore::fallbackKey(), QString::fromUtf8(stored("zat_old", "zrt_old")));
        const auto loaded = awaitTask(s.store->load());
        QVERIFY(loaded);
        QCOMPARE(loaded->refreshToken, QStringLiteral("zrt_old"));

        // The next save moves them into the keychain and removes the clear-text copy.
        awaitTask(s.store->save(tokens(QStringLiteral("zat_new"), QStringLiteral("zrt_new"))));
        QVERIFY(!s.prefs.containsKey(TokenStore::fallbackKey()));
        QVERIFY(s.secure.items.value(TokenStore::secureItemKey()).contains("zat_new"));
        s.restart();
        QCOMPARE(awaitTask(s.store->load())->accessToken, QStringLiteral("zat_new"));
    }

    void failingKeychainKeepsTokensInMemoryOnly()
    {
        Store s;
        s.secure.readStatus = Status::Unavailable;
        s.prefs.setString(TokenStore::fallbackKey(), QString::fromUtf8(stored("zat_old", "zrt_old")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TokenStore: secure storage unavailable \\(.+\\)$"));
        QCOMPARE(awaitTask(s.store->load())->accessToken, QStringLiteral("zat_old"));
        QVERIFY(s.store->secureStoreFailed());

        awaitTask(s.store->save(tokens(QStringLiteral("zat_new"), QStringLiteral("zrt_new"))));
        QCOMPARE(s.secure.writes, 0);
        QVERIFY(!s.prefs.containsKey(TokenStore::fallbackKey()));
        QCOMPARE(s.store->tokens()->accessToken, QStringLiteral("zat_new"));
        // Nothing was written anywhere in the clear.
        QVERIFY(!QString::fromUtf8([&] {
                     QFile f(s.prefs.filePath());
                     f.open(QIODevice::ReadOnly);
                     return f.readAll();
                 }()).contains(QStringLiteral("zat_new")));

        awaitTask(s.store->clear());
        QCOMPARE(s.secure.removes, 0);
        QVERIFY(!s.store->hasTokens());

        // A restart after such a run begins as a guest.
        s.secure.readStatus = Status::Ok;
        s.restart();
        QVERIFY(!awaitTask(s.store->load()));
    }

    void failedWriteFallsBackToMemory()
    {
        Store s;
        s.secure.writeStatus = Status::Failed;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^TokenStore: secure write failed \\(.+\\)$"));
        awaitTask(s.store->save(tokens(QStringLiteral("zat_1"), QStringLiteral("zrt_1"))));
        QVERIFY(s.store->secureStoreFailed());
        QVERIFY(s.store->hasTokens());
        awaitTask(s.store->save(tokens(QStringLiteral("zat_2"), QStringLiteral("zrt_2"))));
        QCOMPARE(s.secure.writes, 1); // never asked again in this run
        QCOMPARE(s.store->tokens()->accessToken, QStringLiteral("zat_2"));
    }

    void failedRemovalMarksTheKeychainFailed()
    {
        Store s;
        s.secure.removeStatus = Status::Failed;
        s.prefs.setString(TokenStore::fallbackKey(), QStringLiteral("x"));
        awaitTask(s.store->clear());
        QVERIFY(s.store->secureStoreFailed());
        QVERIFY(!s.prefs.containsKey(TokenStore::fallbackKey()));
        awaitTask(s.store->save(tokens(QStringLiteral("a"), QStringLiteral("b"))));
        QCOMPARE(s.secure.writes, 0);
    }

    void loadAfterSaveOrClearDoesNotReadStorage()
    {
        Store s;
        s.secure.items.insert(TokenStore::secureItemKey(), stored("zat_old", "zrt_old"));
        awaitTask(s.store->save(tokens(QStringLiteral("zat_1"), QStringLiteral("zrt_1"))));
        QCOMPARE(awaitTask(s.store->load())->accessToken, QStringLiteral("zat_1"));
        awaitTask(s.store->clear());
        QVERIFY(!awaitTask(s.store->load()));
        QCOMPARE(s.secure.reads, 0);
        QVERIFY(!s.secure.items.contains(TokenStore::secureItemKey()));
    }

    void secondFactorFlag()
    {
        Store s;
        awaitTask(s.store->setMfaPassed());
        QCOMPARE(s.secure.writes, 0);
        QVERIFY(!s.store->tokens());

        awaitTask(s.store->save(tokens(QStringLiteral("a"), QStringLiteral("b"))));
        awaitTask(s.store->setMfaPassed());
        QVERIFY(s.store->tokens()->mfaPassed);
        s.restart();
        QVERIFY(awaitTask(s.store->load())->mfaPassed);
    }

    void tokensFromJson_data()
    {
        QTest::addColumn<JsonValue>("json");
        QTest::addColumn<bool>("mfa");
        QTest::addColumn<bool>("valid");
        QTest::newRow("flag true") << JsonValue{{"access_token", "a"}, {"refresh_token", "r"}, {"mfa_passed", true}} << true
                                   << true;
        QTest::newRow("flag as text") << JsonValue{{"access_token", "a"}, {"refresh_token", "r"}, {"mfa_passed", "true"}}
                                      << false << true;
        QTest::newRow("flag as one") << JsonValue{{"access_token", "a"}, {"refresh_token", "r"}, {"mfa_passed", 1}}
                                     << false << true;
        QTest::newRow("numeric token") << JsonValue{{"access_token", 12}, {"refresh_token", "r"}} << false << true;
        QTest::newRow("missing refresh") << JsonValue{{"access_token", "a"}} << false << false;
    }
    void tokensFromJson()
    {
        QFETCH(JsonValue, json);
        QFETCH(bool, mfa);
        QFETCH(bool, valid);
        const AuthTokens t = AuthTokens::fromJson(json);
        QCOMPARE(t.mfaPassed, mfa);
        QCOMPARE(t.isValid(), valid);
    }

    void tokensJsonRoundTrip()
    {
        const AuthTokens t = AuthTokens::fromJson(
            {{"access_token", "a"}, {"refresh_token", "r"}, {"access_expires_at", "2024-03-20T13:30:00+03:30"},
             {"refresh_expires_at", "soon"}, {"mfa_passed", true}});
        QCOMPARE(t.accessExpiresAt, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 20), QTime(10, 0), Qt::UTC)));
        QVERIFY(!t.refreshExpiresAt);
        QCOMPARE(t.toJson().dump(),
                 std::string(R"({"access_token":"a","refresh_token":"r","access_expires_at":"2024-03-20T10:00:00.000Z","refresh_expires_at":null,"mfa_passed":true})"));
        QCOMPARE(AuthTokens::fromJson(t.toJson()), t);
    }

    void providerUsesThePlatformKeychain()
    {
        QTemporaryDir dir;
        Scope scope;
        auto *owned = new Preferences(dir.path());
        scope.supply(QStringLiteral("prefs"), owned);
        Preferences &prefs = *owned;
        TokenStore *store = tokenStoreProvider(scope);
        QCOMPARE(tokenStoreProvider(scope), store);
        // No platform: the keychain counts as failed and nothing is written in the clear.
        awaitTask(store->save(tokens(QStringLiteral("a"), QStringLiteral("b"))));
        QVERIFY(store->secureStoreFailed());
        QVERIFY(!prefs.containsKey(TokenStore::fallbackKey()));
    }
};

KELVARO_TEST(TestTokenStore)
#include "test_token_store.moc"
