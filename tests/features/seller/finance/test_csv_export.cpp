// The CSV download of the money pages: the name it is saved under, the private folder
// it is written into (mode 0700, gone once the save dialog has closed), two downloads
// kept apart, a page closed while the file is fetched, and an empty answer.
#include "kelvaro_test.h"

#include "core/platform/platform_registry.h"
#include "fake_platform.h"
#include "features/seller/finance/csv_export.h"
#include "features/seller/finance/finance_texts.h"
#include "features/seller/finance/seller_finance_repository.h"
#include "screen_driver.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// A fetch held until the gate's name is set.
CsvFetch csvHeldFetch(QObject *gate, QByteArray bytes)
{
    QPointer<QObject> g(gate);
    return [g, bytes]() -> QCoro::Task<QByteArray> {
        if (g)
            co_await qCoro(g.data(), &QObject::objectNameChanged);
        co_return bytes;
    };
}

struct CsvPage : SampleScreen {
    CsvPage() { customer->signIn(QStringLiteral("09120000002"), true); }
    bool open() { return show("Item { anchors.fill: parent; Item { objectName: \"csvPage\"; anchors.fill: parent } }", QSize(900, 700)); }
    QPointer<QQuickItem> page() const { return qobject_cast<QQuickItem *>(customer->find(QStringLiteral("csvPage"))); }
    FakeSharingService *sharing() const
    {
        return static_cast<FakeSharingService *>(customer->scope().platform()->sharing());
    }
    Scope &scope() { return customer->scope(); }
};

struct CsvSeen {
    QString path;
    QByteArray content;
    QFileDevice::Permissions folder;
};
} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_temp;
private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    void cleanup()
    {
        // Nothing of any download is left behind.
        QCOMPARE(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The file reaches the dialog under its cleaned name, alone in a folder only its
    // owner may enter; the folder is gone once the dialog has closed.
    void offeredFromAPrivateFolder()
    {
        CsvPage f;
        QVERIFY(f.open());
        QList<CsvSeen> seen;
        f.sharing()->dialog = [&] {
            const QString path = f.sharing()->files.last();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            seen << CsvSeen{path, file.readAll(), QFileInfo(QFileInfo(path).path()).permissions()};
        };
        const QByteArray csv = "date,amount\n1403-01-05,125000\n";
        QCOMPARE(awaitTask(exportCsv(f.page(), f.scope(), [csv]() -> QCoro::Task<QByteArray> { co_return csv; },
                                     QStringLiteral("گزارش ماه.csv"))),
                 CsvOutcome::offered);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(QFileInfo(seen.first().path).fileName(), QStringLiteral("_________.csv"));
        QCOMPARE(seen.first().content, csv);
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QCOMPARE(seen.first().folder & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), owner);
        QVERIFY(QFileInfo(seen.first().path).path().startsWith(m_temp.path()));
        QVERIFY(!QFileInfo::exists(QFileInfo(seen.first().path).path()));
    }

    // Two downloads of the same name at once: each in a folder of its own, neither
    // replacing the other.
    void twoDownloadsApart()
    {
        CsvPage f;
        QVERIFY(f.open());
        QObject gate;
        QList<CsvSeen> seen;
        f.sharing()->dialog = [&] {
            const QString path = f.sharing()->files.last();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            seen << CsvSeen{path, file.readAll(), {}};
        };
        QCoro::Task<CsvOutcome> first = exportCsv(f.page(), f.scope(), csvHeldFetch(&gate, "a\n1\n"), QStringLiteral("report.csv"));
        QCoro::Task<CsvOutcome> second = exportCsv(f.page(), f.scope(), csvHeldFetch(&gate, "a\n2\n"), QStringLiteral("report.csv"));
        gate.setObjectName(QStringLiteral("go"));
        QCOMPARE(awaitTask(std::move(first)), CsvOutcome::offered);
        QCOMPARE(awaitTask(std::move(second)), CsvOutcome::offered);
        QCOMPARE(seen.size(), 2);
        QVERIFY(QFileInfo(seen.at(0).path).path() != QFileInfo(seen.at(1).path).path());
        QCOMPARE(QSet<QByteArray>({seen.at(0).content, seen.at(1).content}), QSet<QByteArray>({"a\n1\n", "a\n2\n"}));
    }

    // The page closes while the file is fetched: nothing is written, nothing offered.
    void thePageClosesMidWay()
    {
        CsvPage f;
        QVERIFY(f.open());
        QObject gate;
        QCoro::Task<CsvOutcome> running = exportCsv(f.page(), f.scope(), csvHeldFetch(&gate, "a\n1\n"), QStringLiteral("x.csv"));
        QVERIFY(f.show("Item { anchors.fill: parent }", QSize(900, 700)));
        QVERIFY(f.page().isNull());
        gate.setObjectName(QStringLiteral("go"));
        QCOMPARE(awaitTask(std::move(running)), CsvOutcome::gone);
        QVERIFY(f.sharing()->files.isEmpty());
    }

    // An empty answer, or a failure, is told and nothing is offered.
    void emptyOrFailed()
    {
        CsvPage f;
        QVERIFY(f.open());
        QCOMPARE(awaitTask(exportCsv(f.page(), f.scope(), []() -> QCoro::Task<QByteArray> { co_return QByteArray(); },
                                     QStringLiteral("x.csv"))),
                 CsvOutcome::empty);
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.toast() == FinanceTexts::noFile(); }));
        // The repository's CSV reading over the server: a refusal is the error toast.
        SellerFinanceRepository *repository = sellerFinanceRepositoryProvider(f.scope());
        QCOMPARE(awaitTask(exportCsv(f.page(), f.scope(),
                                     [repository]() { return repository->csv(QStringLiteral("/seller/no-such-report"), JsonValue::object()); },
                                     QStringLiteral("x.csv"))),
                 CsvOutcome::failed);
        QVERIFY(f.sharing()->files.isEmpty());
    }
};

KELVARO_TEST(TestCsvExport)
#include "test_csv_export.moc"
