// The product page cache: its disk keys, the 72-hour age limit, the memory and disk
// limits with the index in the preferences, and writes that never lose an index
// entry or leave an untracked file, even when puts overlap.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/async/clock.h"
#include "core/cache/disk_cache.h"
#include "core/storage/preferences.h"
#include "features/customer/product/product_page_cache.h"

#include <QCoroTimer>
#include <vector>
#include <QDir>
#include <QTemporaryDir>

namespace {
// Disk steps that take a while, as they would on a busy disk, so that puts overlap.
class SlowDiskPageCache : public ProductPageCache {
public:
    using ProductPageCache::ProductPageCache;
    int delayMs = 15;

protected:
    QCoro::Task<void> writeDisk(QString key, JsonValue data, std::optional<QString> version) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_await ProductPageCache::writeDisk(key, data, version);
    }
    QCoro::Task<void> removeDisk(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_await ProductPageCache::removeDisk(key);
    }
};

JsonValue pageOf(int n)
{
    return JsonValue{{"id", n}, {"slug", "p" + std::to_string(n)}, {"name", "کالا"}};
}

QString slugOf(int n)
{
    return QStringLiteral("p%1").arg(n);
}

QCoro::Task<void> putAll(ProductPageCache *cache, QList<int> numbers)
{
    std::vector<QCoro::Task<void>> running;
    for (int n : numbers)
        running.push_back(cache->put(slugOf(n), pageOf(n), QStringLiteral("tag%1").arg(n)));
    for (auto &task : running)
        co_await std::move(task);
}
} // namespace

class TestProductPageCache : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<DiskCache> disk;
    std::unique_ptr<ManualClock> clock;

    QStringList filesOnDisk() const
    {
        return QDir(disk->directory()).entryList({QStringLiteral("product_*.json")}, QDir::Files);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        prefs = std::make_unique<Preferences>(dir->path());
        disk = std::make_unique<DiskCache>(prefs.get(), dir->path());
        // The disk cache stamps entries with the device clock, so the virtual clock
        // starts there.
        clock = std::make_unique<ManualClock>(QDateTime::currentDateTimeUtc());
    }
    void cleanup()
    {
        clock.reset();
        disk.reset();
        prefs.reset();
        dir.reset();
    }

    void diskKeys_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("key");
        QTest::newRow("abc") << "abc" << "product_1a47e90b7996b209";
        QTest::newRow("empty") << "" << "product_811c9dc51000193";
    }
    void diskKeys()
    {
        QFETCH(QString, slug);
        QFETCH(QString, key);
        QCOMPARE(ProductPageCache::diskKey(slug), key);
        const QString persian = ProductPageCache::diskKey(QStringLiteral("رمان-سایه‌های-شهر"));
        QVERIFY(QRegularExpression(QStringLiteral("^product_[0-9a-f]+$")).match(persian).hasMatch());
        QCOMPARE(DiskCache::safeKey(persian), persian);
    }

    void servesUpTo72Hours()
    {
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        awaitTask(cache.put(slugOf(1), pageOf(1), QStringLiteral("v1")));
        awaitTask(cache.put(slugOf(2), pageOf(2), std::nullopt));
        clock->setNowUtc(clock->nowUtc().addSecs(72 * 3600));
        const auto exactly = awaitTask(cache.get(slugOf(1)));
        QVERIFY(exactly);
        QCOMPARE(exactly->etag.value_or(QString()), QStringLiteral("v1"));
        QCOMPARE(exactly->json, pageOf(1));
        clock->setNowUtc(clock->nowUtc().addSecs(1));
        QCOMPARE(cache.memorySlugs(), (QStringList{slugOf(2), slugOf(1)}));
        QVERIFY(!awaitTask(cache.get(slugOf(2))));
        // Too old to serve, yet moved to the end of the memory.
        QCOMPARE(cache.memorySlugs(), (QStringList{slugOf(1), slugOf(2)}));

        // A new run reads the disk entry with its tag and the disk's time of storage.
        ProductPageCache restarted(disk.get(), prefs.get(), clock.get());
        clock->setNowUtc(QDateTime::currentDateTimeUtc());
        const auto fromDisk = awaitTask(restarted.get(slugOf(1)));
        QVERIFY(fromDisk);
        QCOMPARE(fromDisk->etag.value_or(QString()), QStringLiteral("v1"));
        QVERIFY(!awaitTask(restarted.get(slugOf(2)))->etag);
        QVERIFY(!awaitTask(restarted.get(QStringLiteral("never-stored"))));
    }

    // Memory keeps a page as its text; what comes back is the page exactly as it came,
    // its keys in their order, fractions, large and negative numbers and text included.
    void aPageComesBackFromMemoryExactlyAsItCame()
    {
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        const JsonValue page = JsonValue::parse(R"({"slug": "p1", "id": 9007199254740993, "rating": 4.35,
            "weight": 0.1, "delta": -12, "ratio": 1e-7, "name": "گوشی\u200cهای تازه", "tags": [], "seller": null,
            "offers": [{"price": 12500000, "discount": 12.5}], "a": true})");
        awaitTask(cache.put(slugOf(1), page, QStringLiteral("v1")));
        const auto served = awaitTask(cache.get(slugOf(1)));
        QVERIFY(served);
        QCOMPARE(served->json, page);
        QCOMPARE(served->json.dump(), page.dump());
        QCOMPARE(served->json.at("id").get<qint64>(), Q_INT64_C(9007199254740993));
        QCOMPARE(served->etag.value_or(QString()), QStringLiteral("v1"));
        // Read twice, it is still there and the same.
        QCOMPARE(awaitTask(cache.get(slugOf(1)))->json, page);
    }

    void diskKeepsThirtyAndMemoryForty()
    {
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        QList<int> first31;
        for (int n = 1; n <= 31; ++n)
            first31.append(n);
        awaitTask(putAll(&cache, first31));
        QCOMPARE(cache.storedIndex().size(), 30);
        QCOMPARE(cache.storedIndex().first(), ProductPageCache::diskKey(slugOf(31)));
        QVERIFY(!cache.storedIndex().contains(ProductPageCache::diskKey(slugOf(1))));
        QVERIFY(!disk->readEntryNow(ProductPageCache::diskKey(slugOf(1))));
        QCOMPARE(filesOnDisk().size(), 30);
        QCOMPARE(cache.memorySlugs().size(), 31);

        QList<int> next10;
        for (int n = 32; n <= 41; ++n)
            next10.append(n);
        awaitTask(putAll(&cache, next10));
        QCOMPARE(cache.memorySlugs().size(), 40);
        QVERIFY(!cache.memorySlugs().contains(slugOf(1)));
        QVERIFY(!awaitTask(cache.get(slugOf(1))));
        // The 31st newest is only in memory now.
        QVERIFY(!disk->readEntryNow(ProductPageCache::diskKey(slugOf(11))));
        QVERIFY(awaitTask(cache.get(slugOf(11))));

        // The same slug again: one index entry, at the front.
        awaitTask(cache.put(slugOf(20), pageOf(20), QStringLiteral("again")));
        QCOMPARE(cache.storedIndex().count(ProductPageCache::diskKey(slugOf(20))), 1);
        QCOMPARE(cache.storedIndex().first(), ProductPageCache::diskKey(slugOf(20)));
        QCOMPARE(cache.storedIndex().size(), 30);
    }

    void readsCanOutgrowMemoryUntilTheNextPut()
    {
        for (int n = 1; n <= 45; ++n)
            disk->writeNow(ProductPageCache::diskKey(slugOf(n)), pageOf(n));
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        for (int n = 1; n <= 45; ++n)
            QVERIFY(awaitTask(cache.get(slugOf(n))));
        QCOMPARE(cache.memorySlugs().size(), 45);
        awaitTask(cache.put(slugOf(46), pageOf(46), std::nullopt));
        QCOMPARE(cache.memorySlugs().size(), 40);
        QCOMPARE(cache.memorySlugs().last(), slugOf(46));
        QCOMPARE(cache.memorySlugs().first(), slugOf(7));
    }

    // The index cannot be written: put ends with that failure; the page is still
    // served from memory.
    void anUnwritableIndexFailsThePut()
    {
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        const QString file = QDir(dir->path()).filePath(QStringLiteral("preferences.json"));
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file)); // a directory where the file belongs: no write succeeds
        QString failure;
        try {
            awaitTaskOrThrow(cache.put(slugOf(1), pageOf(1), QStringLiteral("v1")));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        QVERIFY2(failure.contains(QStringLiteral("index not written")), qPrintable(failure));
        const auto served = awaitTask(cache.get(slugOf(1)));
        QVERIFY(served);
        QCOMPARE(served->etag, std::optional<QString>(QStringLiteral("v1")));
        // The next put is not held up by the failed one.
        QDir(file).removeRecursively();
        awaitTask(cache.put(slugOf(2), pageOf(2), std::nullopt));
        QVERIFY(prefs->getString(ProductPageCache::indexKey()));
    }

    void damagedIndexCountsAsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << "product_abc,product_def";
        QTest::newRow("an object") << R"({"a":"product_abc"})";
        QTest::newRow("list with non-texts") << R"([1,null,{"k":"product_x"}])";
    }
    void damagedIndexCountsAsEmpty()
    {
        QFETCH(QString, stored);
        prefs->setString(ProductPageCache::indexKey(), stored);
        ProductPageCache cache(disk.get(), prefs.get(), clock.get());
        QVERIFY(cache.storedIndex().isEmpty());
        awaitTask(cache.put(slugOf(1), pageOf(1), std::nullopt));
        QCOMPARE(cache.storedIndex(), QStringList{ProductPageCache::diskKey(slugOf(1))});
        QCOMPARE(prefs->getString(ProductPageCache::indexKey()).value_or(QString()),
                 "[\"" + ProductPageCache::diskKey(slugOf(1)) + "\"]");
    }

    void overlappingPutsKeepEveryEntryTracked()
    {
        SlowDiskPageCache cache(disk.get(), prefs.get(), clock.get());
        QList<int> full;
        for (int n = 1; n <= 30; ++n)
            full.append(n);
        awaitTask(putAll(&cache, full));
        QCOMPARE(filesOnDisk().size(), 30);

        // Two more at once, then a burst: each trims the index while others write.
        const QList<int> two{101, 102};
        awaitTask(putAll(&cache, two));
        QStringList index = cache.storedIndex();
        QCOMPARE(index.mid(0, 2), (QStringList{ProductPageCache::diskKey(slugOf(102)), ProductPageCache::diskKey(slugOf(101))}));
        QList<int> burst;
        for (int n = 200; n < 212; ++n)
            burst.append(n);
        awaitTask(putAll(&cache, burst));
        index = cache.storedIndex();
        QCOMPARE(index.size(), 30);
        QCOMPARE(QSet<QString>(index.begin(), index.end()).size(), 30);
        // Every file is in the index and every index entry has its file: nothing lost,
        // nothing orphaned.
        QStringList files = filesOnDisk();
        for (QString &f : files)
            f.chop(5); // ".json"
        files.sort();
        QStringList sortedIndex = index;
        sortedIndex.sort();
        QCOMPARE(files, sortedIndex);
        for (int n = 200; n < 212; ++n)
            QVERIFY(index.contains(ProductPageCache::diskKey(slugOf(n))));
        QCOMPARE(index.first(), ProductPageCache::diskKey(slugOf(211)));
    }
};

KELVARO_TEST(TestProductPageCache)
#include "test_product_page_cache.moc"
