// The disk cache: entry files and their format, unreadable files, the preference
// fallback, and that a write failing halfway never damages the previous entry.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/api/json_limits.h"
#include "file_size_limit.h"
#include "core/cache/disk_cache.h"
#include "core/storage/preferences.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// A file that cannot be opened gives the same empty result as an empty file, so a test that cares
// about the difference has to check QFile::exists.
QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, and the QFile closes on return, so the text is on disk before the
// caller goes on. The folder must exist already. A failing QVERIFY leaves only this helper: the
// test is marked as failed, but its next lines still run.
void putFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A device that first tells a smaller size than it holds, as a file that grows once
// its size is known.
class UndersizedBufferDevice : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 told = 0;
    // Mutable because size() is const and still has to remember that the first answer was given.
    mutable bool toldOnce = false;
    // The first call after arming returns told, and later calls return the real size. Opening the
    // buffer may already ask for the size, so a test arms the device after open() by setting told
    // and clearing toldOnce.
    qint64 size() const override
    {
        if (toldOnce)
            return QBuffer::size();
        toldOnce = true;
        return told;
    }
};

} // namespace

// Each test gives a DiskCache its own temporary directory, works through its asynchronous calls
// with awaitTask, and checks both what the cache returns and which files lie in the "cache"
// folder. Files are also written by hand, to bring about states that the cache's own writes would
// not leave.
class TestDiskCache : public QObject {
    Q_OBJECT
private slots:
    void entryFileFormat()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        DiskCache cache(&prefs, dir.path());
        // Taken before the write, so it is a lower bound for saved_at that holds however slow the
        // run is.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        awaitTask(cache.write(QStringLiteral("a/b c"), JsonValue{{"x", 1}}));
        // The slash and the space in the key become underscores, so a key cannot point into a
        // subfolder.
        const QString plain = dir.filePath(QStringLiteral("cache/a_b_c.json"));
        const JsonValue written = JsonValue::parse(fileText(plain).toStdString());
        // Without a version and meta the file holds just saved_at and data; the optional keys are
        // left out and not written as null.
        QCOMPARE(written.size(), size_t(2));
        QCOMPARE(written.begin().key(), std::string("saved_at"));
        QVERIFY(written["saved_at"].get<qint64>() >= before);
        QCOMPARE(written["data"], (JsonValue{{"x", 1}}));

        awaitTask(cache.write(QStringLiteral("home_v2"), JsonValue::array({1, 2}), QStringLiteral("v7"),
                              JsonValue{{"server_time", "t"}}));
        const JsonValue full = JsonValue::parse(fileText(dir.filePath(QStringLiteral("cache/home_v2.json"))).toStdString());
        std::vector<std::string> keys;
        for (auto it = full.begin(); it != full.end(); ++it)
            keys.push_back(it.key());
        // The order is part of the format, with the bulky data last. Sorted by name the keys would
        // be data, meta, saved_at, version, so this also shows that JsonValue keeps the order of
        // the text.
        QCOMPARE(keys, (std::vector<std::string>{"saved_at", "version", "meta", "data"}));

        const auto entry = awaitTask(cache.readEntry(QStringLiteral("home_v2")));
        QVERIFY(entry);
        QCOMPARE(entry->version, std::optional<QString>(QStringLiteral("v7")));
        QCOMPARE(entry->meta, (JsonValue{{"server_time", "t"}}));
        QCOMPARE(entry->data, JsonValue::array({1, 2}));
        QCOMPARE(entry->savedAt.timeSpec(), Qt::UTC);
        QVERIFY(entry->savedAt.toMSecsSinceEpoch() >= before);
        // readMap gives nothing for an entry whose data is a list, although readEntry has just
        // returned the same entry.
        QVERIFY(!awaitTask(cache.readMap(QStringLiteral("home_v2"))));
        QCOMPARE(*awaitTask(cache.readMap(QStringLiteral("a/b c"))), (JsonValue{{"x", 1}}));

        awaitTask(cache.remove(QStringLiteral("home_v2")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("cache/home_v2.json"))));
        // For a missing entry read() answers a null JSON value, where readEntry() answers an empty
        // optional.
        QVERIFY(awaitTask(cache.read(QStringLiteral("home_v2"))).is_null());
        // No temporary files are left behind.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("cache"))).entryList(QDir::Files), QStringList{"a_b_c.json"});
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a list") << QByteArray("[1,2]") << false;
        QTest::newRow("not json") << QByteArray("{\"data\": [1,") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Damage to saved_at or version alone does not cost the entry: the time falls back to 0,
        // the empty version counts as none, and the data 5 is still returned.
        QTest::newRow("saved_at as text") << QByteArray(R"({"saved_at":"yesterday","version":"","data":5})") << true;
        // The outer object takes one level itself, so depth - 1 lists around the 5 bring the text
        // to exactly maxDepth.
        const int depth = JsonLimits::maxDepth;
        QTest::newRow("data nested to the limit")
            << "{\"data\":" + QByteArray(depth - 1, '[') + "5" + QByteArray(depth - 1, ']') + "}" << true;
        QTest::newRow("data nested 100000 deep")
            << "{\"data\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}" << false;
        // The padding alone is as long as the limit, so the keys and braces around it push the
        // file over. The JSON is valid; only its size makes it unreadable.
        QTest::newRow("over the size limit")
            << "{\"data\":5,\"pad\":\"" + QByteArray(JsonLimits::maxFileBytes, ' ') + "\"}" << false;
    }
    void unreadableFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        DiskCache cache(&prefs, dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("cache")));
        putFile(dir.filePath(QStringLiteral("cache/k.json")), text);
        const auto entry = awaitTask(cache.readEntry(QStringLiteral("k")));
        QCOMPARE(bool(entry), readable);
        if (entry) {
            // Every readable row lacks a usable saved_at, so the time is the epoch in each of
            // them.
            QCOMPARE(entry->savedAt.toMSecsSinceEpoch(), qint64(0));
            QVERIFY(!entry->version);
            JsonValue data = entry->data;
            // Peels one list per round until the 5 is left, so one check serves the flat rows and
            // the deeply nested one. The inner value is copied first, because front() refers into
            // the very value that is being overwritten.
            while (data.is_array() && data.size() == 1)
                data = JsonValue(data.front());
            QCOMPARE(data, JsonValue(5));
        }
        // An unreadable file would fail every later read too: it is gone.
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("cache/k.json"))), readable);
        // The next write replaces a corrupt file.
        awaitTask(cache.write(QStringLiteral("k"), JsonValue("fresh")));
        // Shows that a refused file does not block its key: the write succeeds whether the old
        // file was removed or was still there.
        QCOMPARE(awaitTask(cache.read(QStringLiteral("k"))), JsonValue("fresh"));
    }

    // Entries and preferences are read whole into a buffer of the file's own size, not
    // one as large as the limit, and a file over the limit is refused, also when it
    // grows past it while it is read.
    void filesAreReadWithinTheLimit_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("toldSize"); // -1: the real size
        QTest::addColumn<bool>("read");
        QTest::newRow("empty") << QByteArray() << qint64(-1) << true;
        QTest::newRow("short") << QByteArray("{\"data\":5}") << qint64(-1) << true;
        QTest::newRow("at the limit") << QByteArray(16, 'x') << qint64(-1) << true;
        QTest::newRow("one byte over") << QByteArray(17, 'x') << qint64(-1) << false;
        // The device tells 4 bytes but holds 16. The reader must go on past the told size, or it
        // would return a cut text as if it were whole.
        QTest::newRow("grown, within the limit") << QByteArray(16, 'x') << qint64(4) << true;
        // A told size of 4 passes any check made up front, so the refusal has to come from
        // counting the bytes while they are read.
        QTest::newRow("grown past the limit") << QByteArray(200000, 'x') << qint64(4) << false;
    }
    void filesAreReadWithinTheLimit()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, toldSize);
        QFETCH(bool, read);
        UndersizedBufferDevice device;
        device.setData(text);
        QVERIFY(device.open(QIODevice::ReadOnly));
        device.told = toldSize < 0 ? text.size() : toldSize;
        // Arms the device again, because setData() and open() may have used up the one false
        // answer.
        device.toldOnce = false;
        // The short rows are measured against 16 bytes, which makes 16 and 17 the two sides of the
        // bound. The row of 200000 bytes gets a limit of 1000.
        const qint64 limit = text.size() > 1000 ? 1000 : 16;
        const std::optional<QByteArray> got = JsonLimits::readFile(device, limit);
        QCOMPARE(bool(got), read);
        if (got)
            QCOMPARE(*got, text);
    }
    void aSmallFileTakesASmallBuffer()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("entry.json"));
        putFile(path, R"({"saved_at":0,"version":"","data":[1,2]})");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QByteArray> text = JsonLimits::readFile(file);
        QVERIFY(text);
        QCOMPARE(*text, fileText(path));
        // The text is 40 bytes long, so 4096 leaves ample room for rounding by the allocator and
        // still catches a buffer sized by the limit. On failure the capacity is printed.
        QVERIFY2(text->capacity() < 4096, QByteArray::number(text->capacity()).constData());
    }

    void failedWriteLeavesThePreviousEntry()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        DiskCache cache(&prefs, dir.path());
        awaitTask(cache.write(QStringLiteral("categories_v1"), JsonValue{{"name", "old"}}, QStringLiteral("1")));
        const QByteArray before = fileText(dir.filePath(QStringLiteral("cache/categories_v1.json")));

        const JsonValue large = {{"name", std::string(64 * 1024, 'x')}};
        // Has to be registered before the write that logs it. Qt fails the test if the warning
        // does not come, so this also checks that the failure is reported, with the key in the
        // message.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^DiskCache: write failed \\(categories_v1: .+\\)$"));
        {
            // The file system refuses to let the file grow past 4 KiB: the write
            // breaks off midway.
            FileSizeLimit limit(4096);
            // The 64 KiB name cannot fit into 4 KiB, so this write fails after it has begun. The
            // block around it ends the limit before the later write of the same value, which must
            // succeed.
            awaitTask(cache.write(QStringLiteral("categories_v1"), large, QStringLiteral("2")));
        }
        // Compared byte for byte, so a rewritten saved_at would be noticed as well as damaged
        // data.
        QCOMPARE(fileText(dir.filePath(QStringLiteral("cache/categories_v1.json"))), before);
        const auto entry = awaitTask(cache.readEntry(QStringLiteral("categories_v1")));
        QVERIFY(entry);
        QCOMPARE(entry->version, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(entry->data, (JsonValue{{"name", "old"}}));
        // The half-written temporary file must be gone too, not only kept apart from the entry.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("cache"))).entryList(QDir::Files), QStringList{"categories_v1.json"});

        // Once the disk accepts it again, the new entry replaces the old one whole.
        awaitTask(cache.write(QStringLiteral("categories_v1"), large, QStringLiteral("2")));
        QCOMPARE(awaitTask(cache.readEntry(QStringLiteral("categories_v1")))->data, large);
    }

    void fallsBackToPreferencesWithoutADirectory()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        // The data "directory" is a file, so no folder can be made under it.
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        putFile(blocked, "x");
        DiskCache cache(&prefs, blocked);
        awaitTask(cache.write(QStringLiteral("cache_me"), JsonValue{{"user", {{"id", 5}}}}, QStringLiteral("3")));
        // An empty directory is how the cache shows that it has no folder and works on the
        // preferences.
        QVERIFY(cache.directory().isEmpty());
        // The preference key is the entry's key with "cache_" in front, so "cache_me" becomes
        // "cache_cache_me".
        QVERIFY(prefs.containsKey(QStringLiteral("cache_cache_me")));
        const auto entry = awaitTask(cache.readEntry(QStringLiteral("cache_me")));
        QVERIFY(entry);
        QCOMPARE(entry->data["user"]["id"], JsonValue(5));
        QCOMPARE(entry->version, std::optional<QString>(QStringLiteral("3")));
        awaitTask(cache.remove(QStringLiteral("cache_me")));
        QVERIFY(!prefs.containsKey(QStringLiteral("cache_cache_me")));
        QVERIFY(!awaitTask(cache.readEntry(QStringLiteral("cache_me"))));
    }

    void staleTemporaryFilesAreRemovedAtStart()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        const QString folder = dir.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkpath(folder));
        putFile(folder + QStringLiteral("/home_v2.json"), R"({"saved_at":1,"data":"kept"})");
        // Writes of an earlier run that were cut off before their rename.
        const qint64 earlier = (QDateTime::currentMSecsSinceEpoch() - 60000) * 1000;
        for (int i = 0; i < 1000; ++i)
            putFile(folder + QStringLiteral("/product_%1.json.%2.tmp").arg(i).arg(earlier + i), "{\"saved_at\":");
        // A write of another process that is under way, and files that are not ours.
        const QString underWay = QStringLiteral("home_v2.json.%1.tmp").arg((QDateTime::currentMSecsSinceEpoch() + 60000) * 1000);
        putFile(folder + QLatin1Char('/') + underWay, "{");
        putFile(folder + QStringLiteral("/notes.tmp"), "mine");

        DiskCache cache(&prefs, dir.path());
        // The awaited read comes before the folder is listed: by the time an entry has been read,
        // the leftovers must be gone and the real entry untouched.
        QCOMPARE(awaitTask(cache.read(QStringLiteral("home_v2"))), JsonValue("kept"));
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, (QStringList{QStringLiteral("home_v2.json"), underWay, QStringLiteral("notes.tmp")}));
    }

    void readingCreatesOnlyTheDirectory()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        DiskCache cache(&prefs, dir.path());
        // A miss must not leave an empty entry file behind; the folder itself may be made by a
        // mere read.
        QVERIFY(!awaitTask(cache.readEntry(QStringLiteral("never"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("cache"))).isDir());
        QVERIFY(QDir(dir.filePath(QStringLiteral("cache"))).isEmpty());
    }
};

KELVARO_TEST(TestDiskCache)
#include "test_disk_cache.moc"
