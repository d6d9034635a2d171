// The token store against the real keychain (QtKeychain over the Secret Service).
// ctest runs this class inside a private D-Bus session with an unlocked keyring
// (entry core_storage_keychain); in a plain run without any session bus it checks
// that a keychain nobody answers for leaves the tokens in memory only.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/platform/desktop_services.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {
AuthTokens sample()
{
    AuthTokens t;
    t.accessToken = QStringLiteral("zat_real");
    t.refreshToken = QStringLiteral("zrt_real");
    t.refreshExpiresAt = QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    t.mfaPassed = true;
    return t;
}
} // namespace

class TestTokenStoreKeychain : public QObject {
    Q_OBJECT
    bool m_inKeyring = false;
    bool m_noSession = false;
    QString m_service;

private slots:
    void initTestCase()
    {
        m_inKeyring = qEnvironmentVariable("KELVARO_KEYCHAIN_TEST") == u"1";
        m_noSession = qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && qEnvironmentVariableIsEmpty("DISPLAY")
                      && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        m_service = QStringLiteral("kelvaro-test-%1").arg(QCoreApplication::applicationPid());
    }

    void keepsTokensAcrossRunsInTheKeychain()
    {
        if (!m_inKeyring)
            QSKIP("needs the keyring session of the ctest entry core_storage_keychain");
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        KeychainSecureStorageService keychain(m_service);
        prefs.setString(TokenStore::fallbackKey(), QStringLiteral("left by an old version"));
        {
            TokenStore store(&prefs, &keychain);
            QVERIFY(!awaitTask(store.load()));
            QVERIFY2(!store.secureStoreFailed(), "the Secret Service did not answer");
            awaitTask(store.save(sample()));
            QVERIFY(!store.secureStoreFailed());
            QVERIFY(!prefs.containsKey(TokenStore::fallbackKey()));
        }
        {
            TokenStore nextRun(&prefs, &keychain);
            const auto loaded = awaitTask(nextRun.load());
            QVERIFY(loaded);
            QCOMPARE(*loaded, sample());
            awaitTask(nextRun.clear());
            QVERIFY(!nextRun.secureStoreFailed());
        }
        TokenStore afterClear(&prefs, &keychain);
        QVERIFY(!awaitTask(afterClear.load()));
        QVERIFY(!afterClear.secureStoreFailed());
        // Nothing of the tokens ever reached the preference file.
        QFile file(prefs.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("zat_real"));
    }

    void keychainWithoutSecretServiceFallsBack()
    {
        if (m_inKeyring || !m_noSession)
            QSKIP("needs a process without any session bus");
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        KeychainSecureStorageService keychain(m_service);
        prefs.setString(TokenStore::fallbackKey(),
                        QString::fromUtf8(Json::dump(sample().toJson())));
        TokenStore store(&prefs, &keychain);
        const auto loaded = awaitTask(store.load());
        QVERIFY(store.secureStoreFailed());
        QVERIFY(loaded);
        QCOMPARE(loaded->accessToken, QStringLiteral("zat_real"));
        AuthTokens next = sample();
        next.accessToken = QStringLiteral("zat_next");
        awaitTask(store.save(next));
        QCOMPARE(store.tokens()->accessToken, QStringLiteral("zat_next"));
        QVERIFY(!prefs.containsKey(TokenStore::fallbackKey()));
    }
};

KELVARO_TEST(TestTokenStoreKeychain)
#include "test_token_store_keychain.moc"
