// The preference file under faults: a full disk never costs the previous file, and a
// file that cannot be read is kept beside before a fresh one is started.
#include "kelvaro_test.h"

#include "file_size_limit.h"

#include "core/api/json_limits.h"
#include "core/cache/disk_cache.h"
#include "core/storage/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsThePreviousFileAndRetriesAtTheNextChange()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        QVERIFY(prefs.setString(QStringLiteral("theme_mode"), QStringLiteral("dark")));
        QVERIFY(prefs.setString(QStringLiteral("cart_token"), QStringLiteral("ct-1")));
        const QByteArray before = fileText(prefs.filePath());
        QVERIFY(!before.isEmpty());

        const QString large(64 * 1024, QLatin1Char('x'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Preferences: write failed \\(.+preferences\\.json: .+\\)$"));
        {
            // The disk is full: the file cannot grow past 1 KiB.
            FileSizeLimit limit(1024);
            QVERIFY(!prefs.setStringList(QStringLiteral("recent_searches_v1"), {large}));
        }
        QCOMPARE(fileText(prefs.filePath()), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
        QVERIFY(prefs.hasUnsavedChanges());
        // The value is still held for this run.
        QCOMPARE(prefs.getStringList(QStringLiteral("recent_searches_v1")).value(), QStringList{large});
        {
            Preferences reopened(dir.path());
            QCOMPARE(reopened.getString(QStringLiteral("theme_mode")).value(), QStringLiteral("dark"));
            QCOMPARE(reopened.getString(QStringLiteral("cart_token")).value(), QStringLiteral("ct-1"));
            QVERIFY(!reopened.containsKey(QStringLiteral("recent_searches_v1")));
        }

        // With room again, the next change writes everything held, the failed value too;
        // even removing a key that is not there counts as a change to retry with.
        QVERIFY(prefs.remove(QStringLiteral("never_set")));
        QVERIFY(!prefs.hasUnsavedChanges());
        Preferences reopened(dir.path());
        QCOMPARE(reopened.getStringList(QStringLiteral("recent_searches_v1")).value(), QStringList{large});
        QCOMPARE(reopened.getString(QStringLiteral("theme_mode")).value(), QStringLiteral("dark"));
    }

    void damagedFileIsKeptBeside_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("cut short") << QByteArray("{\"theme_mode\": \"da");
        QTest::newRow("a list") << QByteArray("[1, 2]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("nested 100000 deep") << "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        QTest::newRow("over the size limit") << "{\"a\":\"" + QByteArray(JsonLimits::maxFileBytes, ' ') + "\"}";
    }
    void damagedFileIsKeptBeside()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        {
            QFile f(dir.filePath(QStringLiteral("preferences.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Preferences: unreadable file kept as preferences\\.json\\.damaged-\\d{8}-\\d{6}$"));
        Preferences prefs(dir.path());
        QVERIFY(prefs.keys().isEmpty());
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("preferences.json.damaged-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileText(dir.filePath(kept.first())), text);

        // A fresh file starts with the next change; the damaged one stays.
        QVERIFY(prefs.setString(QStringLiteral("device_id"), QStringLiteral("d-1")));
        Preferences reopened(dir.path());
        QCOMPARE(reopened.keys(), QStringList{QStringLiteral("device_id")});
        QCOMPARE(fileText(dir.filePath(kept.first())), text);
    }

    // The preference file holds the guest cart's token and the cache the user's details:
    // the folders and files are their owner's alone, a file that was not before too.
    void filesAndFoldersAreTheOwnersAlone()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                            | QFile::WriteOther | QFile::ExeOther;
        {
            Preferences prefs(data);
            QVERIFY(prefs.setString(QStringLiteral("cart_token"), QStringLiteral("guest-1")));
        }
        QCOMPARE(QFileInfo(data).permissions() & others, QFile::Permissions());
        QCOMPARE(QFileInfo(data + QStringLiteral("/preferences.json")).permissions() & (ownerOnly | others), ownerOnly);

        // A file and a folder left open to others by an earlier version are closed again.
        QVERIFY(QFile::setPermissions(data, QFile::Permissions(0x7755)));
        QVERIFY(QFile::setPermissions(data + QStringLiteral("/preferences.json"), QFile::Permissions(0x6644)));
        Preferences prefs(data);
        QVERIFY(prefs.setString(QStringLiteral("cart_token"), QStringLiteral("guest-2")));
        QCOMPARE(QFileInfo(data).permissions() & others, QFile::Permissions());
        QCOMPARE(QFileInfo(data + QStringLiteral("/preferences.json")).permissions() & (ownerOnly | others), ownerOnly);

        DiskCache cache(&prefs, data);
        cache.writeNow(QStringLiteral("me"), JsonValue({{"name", "سارا"}, {"mobile", "09120000001"}}));
        QCOMPARE(QFileInfo(data + QStringLiteral("/cache")).permissions() & others, QFile::Permissions());
        const QFileInfoList entries = QDir(data + QStringLiteral("/cache")).entryInfoList(QDir::Files);
        QVERIFY(!entries.isEmpty());
        for (const QFileInfo &entry : entries)
            QCOMPARE(entry.permissions() & (ownerOnly | others), ownerOnly);
    }

    // A save that a killed program left halfway is removed at the next start; one that
    // may be another instance's save under way, and the damaged file kept beside, stay.
    void anUnfinishedSaveIsRemovedAtStart()
    {
        QTemporaryDir dir;
        const auto leave = [&](const QString &name, int ageSeconds) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"theme_mode\": \"da");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        };
        leave(QStringLiteral("preferences.json.aB3dE9"), 600);
        leave(QStringLiteral("preferences.json.Zz09Yy"), 0);
        leave(QStringLiteral("preferences.json.damaged-20261201-101010"), 600);
        leave(QStringLiteral("notes.json.aB3dE9"), 600);
        Preferences prefs(dir.path());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("preferences.json.aB3dE9"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("preferences.json.Zz09Yy"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("preferences.json.damaged-20261201-101010"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.json.aB3dE9"))));
    }
};

KELVARO_TEST(TestPreferences)
#include "test_preferences.moc"
