// Bulk import and export on screen, offscreen, over the substitute server: a queued CSV
// opens its report, which follows it every 3 seconds on the virtual clock, one load at
// a time, until it finished (the product lists reload once); an archive of pictures
// taken in at once reloads them at once and is never polled; a lost upload sent again
// is one import under one key; the two downloads are written byte for byte where the
// save dialog says, and an empty one is refused; a finished report stays finished;
// pictures in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/products/imports/import_texts.h"
#include "features/seller/products/imports/import_views.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const char kImportSeller[] = "09120000002";

// The import and export screen of the sample shop's owner, over the seller's shell.
struct ImportPage : SampleScreen {
    QTemporaryDir files;

    ImportPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kImportSeller), true);
    }
    bool openAt(const QString &location, const QString &ready)
    {
        if (!customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->push(location);
        return waitShown(ready) && CustomerTestScope::waitForRest(window());
    }
    bool openScreen() { return openAt(QStringLiteral("/s/import"), QStringLiteral("importTile")); }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    ManualClock &clock() { return customer->clock(); }
    SandboxJson &shop() { return SandboxCatalogue::of(server, kImportSeller); }
    qint64 revision() { return spProductsRevisionProvider(customer->scope())->state(); }
    ImportExportView *screenState() const
    {
        return qobject_cast<ImportExportView *>(customer->find(QStringLiteral("importExportState")));
    }
    ImportDetailView *report() const
    {
        QList<ImportDetailView *> all;
        for (QObject *o : customer->findAll(QStringLiteral("importDetailState")))
            if (auto *v = qobject_cast<ImportDetailView *>(o))
                all << v;
        return all.isEmpty() ? nullptr : all.last();
    }
    FakeFilePickerService *picker() const
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    FakeFileSelectorService *saveDialog() const
    {
        return static_cast<FakeFileSelectorService *>(customer->scope().platform()->fileSelector());
    }
    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        return path;
    }
    void willPick(const QString &path) { picker()->next = {PickedFile{path, QFileInfo(path).fileName(), QString(), QFileInfo(path).size()}}; }
    // The report's loads of an import so far.
    int loads(qint64 id) const { return requests("GET", QStringLiteral("/seller/imports/") + QString::number(id)); }
    QList<SandboxRequest> uploads(const QString &path) const { return server.requestsTo("POST", path); }
    // Runs the virtual clock on, then lets what it started answer.
    void advance(int ms)
    {
        clock().advance(std::chrono::milliseconds(ms));
        CustomerTestScope::settle(50);
    }
    bool reportShown(qint64 id) const
    {
        return CustomerTestScope::waitUntil([this, id] {
            ImportDetailView *r = report();
            return r && r->importId() == id && r->loaded() && visible(QStringLiteral("importSummary"));
        });
    }
    // The id of the import the newest upload made, once its report was pushed.
    qint64 newestImport()
    {
        if (!CustomerTestScope::waitUntil([this] { return router()->location().startsWith(QStringLiteral("/s/import/")); }))
            return -1;
        return shop()["imports"][0]["id"].get<qint64>();
    }
    // Presses Tab until the window's focus is inside the item so named (within 20 presses).
    bool tabTo(const QString &objectName)
    {
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            for (QQuickItem *at = window()->activeFocusItem(); at; at = at->parentItem())
                if (at->objectName() == objectName)
                    return true;
        }
        return false;
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

// A CSV of three rows: a new product, a known one updated, one refused for its price.
QByteArray importThreeRows()
{
    return QStringLiteral("name,sku,price,stock\nدفتر سیمی A5,NB-A5-NEW,45000,3\n,NIK-NX20,990000,5\nخودکار,PEN-0,0,2\n")
        .toUtf8();
}
} // namespace

class TestImportScreens : public QObject {
    Q_OBJECT
private slots:
    // The queued CSV: "queued" toast, first in the list, its report opens and loads.
    // Every 3 seconds the report loads again; a load kept back by the server is never
    // joined by a second one; once the import finished the polling stops and the
    // product lists reload once.
    void aQueuedCsvIsFollowedOneLoadAtATimeUntilItFinished()
    {
        ImportPage f;
        QVERIFY(f.openScreen());
        f.pictures(QStringLiteral("import-screen"));
        const qint64 before = f.revision();
        f.willPick(f.file(QStringLiteral("products.csv"), importThreeRows()));
        QVERIFY(f.click(QStringLiteral("importCsvAction")));
        const qint64 id = f.newestImport();
        QVERIFY(f.reportShown(id));
        QCOMPARE(f.router()->location(), SellerP4Paths::importDetailPath(id));
        QCOMPARE(f.toast(), ImportTexts::queued());
        QCOMPARE(f.screenState()->model()->at(0).value(QStringLiteral("id")).toLongLong(), id);
        QCOMPARE(f.loads(id), 1);
        QVERIFY(!f.report()->summary().value(QStringLiteral("finished")).toBool());
        QVERIFY(f.report()->polling());
        QCOMPARE(f.revision(), before);
        f.pictures(QStringLiteral("import-report-running"));

        // 3 seconds, not sooner.
        f.advance(2999);
        QCOMPARE(f.loads(id), 1);
        const QString path = QStringLiteral("/seller/imports/") + QString::number(id);
        f.server.script("GET", path, SandboxResponse::fromRoutes().held());
        f.advance(1);
        QVERIFY(f.server.waitForHeld(1));
        QCOMPARE(f.loads(id), 2);
        // Two more ticks while that load is held back: no second load.
        f.advance(3000);
        f.advance(3000);
        QCOMPARE(f.loads(id), 2);
        QVERIFY(f.server.releaseOne(path));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.report()->summary().value(QStringLiteral("finished")).toBool(); }));
        QVERIFY(!f.report()->polling());
        QCOMPARE(f.revision(), before + 1);
        f.advance(9000);
        QCOMPARE(f.loads(id), 2);
        QCOMPARE(f.revision(), before + 1);

        // The finished report: its counts and the errors-only filter.
        const QVariantMap summary = f.report()->summary();
        QCOMPARE(summary.value(QStringLiteral("created")).toString(), QStringLiteral("۱"));
        QCOMPARE(summary.value(QStringLiteral("errors")).toString(), QStringLiteral("۱"));
        QVERIFY(f.waitShown(QStringLiteral("importRowCard"), 3));
        f.pictures(QStringLiteral("import-report-finished"));
        QVERIFY(f.click(QStringLiteral("importErrorsOnly")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.shown(QStringLiteral("importRowCard")).size() == 1; }));
        QCOMPARE(f.text(QStringLiteral("importRowMessage")), QStringLiteral("• قیمت معتبر نیست."));
    }

    // An archive taken in at once: "processed" toast, the lists reload at once, and its
    // report loads once and never again (nor reloads the lists a second time).
    void anArchiveTakenInAtOnceIsNeverPolled()
    {
        ImportPage f;
        QVERIFY(f.openScreen());
        const qint64 before = f.revision();
        f.willPick(f.file(QStringLiteral("photos.zip"), "PK\x03\x04 pictures"));
        QVERIFY(f.click(QStringLiteral("importZipAction")));
        const qint64 id = f.newestImport();
        QVERIFY(f.reportShown(id));
        QCOMPARE(f.toast(), ImportTexts::processed());
        QCOMPARE(f.revision(), before + 1);
        QVERIFY(f.report()->summary().value(QStringLiteral("finished")).toBool());
        QVERIFY(!f.report()->polling());
        f.advance(12000);
        QCOMPARE(f.loads(id), 1);
        QCOMPARE(f.revision(), before + 1);
    }

    // The first answer is lost: the error is told and the screen is free again; the
    // same file sent again carries the same key, and the server makes one import.
    void aLostUploadSentAgainIsOneImport()
    {
        ImportPage f;
        QVERIFY(f.openScreen());
        const auto importsBefore = f.shop()["imports"].size();
        f.server.state()["seller"]["drop_catalogue_answers"] = 1000;
        f.willPick(f.file(QStringLiteral("products.csv"), importThreeRows()));
        QVERIFY(f.click(QStringLiteral("importCsvAction")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.toast().isEmpty(); }));
        QVERIFY(f.screenState()->busy().isEmpty());
        QVERIFY(f.toast() != ImportTexts::queued());
        QCOMPARE(f.shop()["imports"].size(), importsBefore + 1);
        f.server.state()["seller"]["drop_catalogue_answers"] = 0;
        QVERIFY(f.click(QStringLiteral("importCsvAction")));
        QVERIFY(f.reportShown(f.newestImport()));
        const QList<SandboxRequest> posts = f.uploads(QStringLiteral("/seller/products/import"));
        QVERIFY(posts.size() >= 2);
        QVERIFY(!posts.at(0).header("idempotency-key").isEmpty());
        for (const SandboxRequest &post : posts)
            QCOMPARE(post.header("idempotency-key"), posts.at(0).header("idempotency-key"));
        QCOMPARE(f.shop()["imports"].size(), importsBefore + 1);
    }

    // Each download is written byte for byte over the file the dialog names (replacing
    // it, nothing left beside it), under the suggested name of its kind.
    void aDownloadIsSavedWhereTheDialogSays_data()
    {
        QTest::addColumn<bool>("templateFile");
        QTest::newRow("export") << false;
        QTest::newRow("template") << true;
    }
    void aDownloadIsSavedWhereTheDialogSays()
    {
        QFETCH(bool, templateFile);
        ImportPage f;
        QVERIFY(f.openScreen());
        QTemporaryDir target;
        const QString path = target.filePath(QStringLiteral("کالاها.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        f.saveDialog()->saveAnswer = path;
        QVERIFY(f.click(templateFile ? QStringLiteral("importTemplateAction") : QStringLiteral("importExportAction")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toast() == ImportTexts::saved() + QStringLiteral("کالاها.csv"); }));
        QVERIFY(f.screenState()->busy().isEmpty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray expected = templateFile ? SandboxCatalogue::importTemplate()
                                                 : SandboxCatalogue::exportCsv(f.server, kImportSeller);
        QCOMPARE(saved.readAll(), expected);
        if (!templateFile)
            QVERIFY(expected.contains(QStringLiteral("قاب سیلیکونی گوشی نیک‌نام مدل S15").toUtf8()));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("کالاها.csv")});
        const QString suggested = templateFile ? QStringLiteral("products-template.csv")
            : QStringLiteral("products-") + f.clock().nowUtc().toLocalTime().toString(QStringLiteral("yyyyMMddHHmm"))
                + QStringLiteral(".csv");
        QCOMPARE(f.saveDialog()->lastSuggestedName, suggested);
    }

    // An empty download is refused before the dialog opens; a dialog closed without a
    // choice writes nothing and says nothing.
    void anEmptyDownloadGivesItsError()
    {
        ImportPage f;
        QVERIFY(f.openScreen());
        f.server.script("GET", "/seller/products/export", SandboxResponse::raw(200, QByteArray(), "text/csv"));
        QVERIFY(f.click(QStringLiteral("importExportAction")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toast() == ImportTexts::emptyDownload(); }));
        QVERIFY(f.saveDialog()->lastSuggestedName.isEmpty());
        QVERIFY(f.screenState()->busy().isEmpty());
    }

    // The sample's finished report: shown without polling and without reloading the
    // lists; a later answer that calls it running again is not shown, and a failed
    // load keeps it.
    void aFinishedReportStaysFinished()
    {
        ImportPage f;
        QVERIFY(f.openAt(SellerP4Paths::importDetailPath(9102), QStringLiteral("importSummary")));
        QVERIFY(f.reportShown(9102));
        const qint64 before = f.revision();
        QVERIFY(!f.report()->polling());
        QCOMPARE(f.text(QStringLiteral("sellerPageSubtitle")), QStringLiteral("#۹٬۱۰۲"));
        const QString path = QStringLiteral("/seller/imports/9102");
        f.server.script("GET", path,
                        SandboxResponse::envelope({{"id", 9102}, {"status", "processing"}, {"finished", false},
                                                   {"total_rows", 3}, {"processed_rows", 1}}));
        f.server.script("GET", path, SandboxResponse::error(500, QStringLiteral("server"), QStringLiteral("خطای سرور")));
        for (int load = 2; load <= 3; ++load) {
            f.report()->load();
            QVERIFY(CustomerTestScope::waitUntil([&f, load] { return f.loads(9102) == load && !f.report()->loading(); }));
            QVERIFY(f.report()->summary().value(QStringLiteral("finished")).toBool());
            QVERIFY(f.report()->error().isNull());
            QVERIFY(!f.report()->polling());
        }
        QCOMPARE(f.revision(), before);
        f.advance(9000);
        QCOMPARE(f.loads(9102), 3);
    }

    // By keyboard alone: Tab reaches the template's row and Enter asks where to save
    // it (a dialog closed without a choice writes nothing and says nothing); a past
    // import opens by Enter, Tab reaches the errors-only chip and Enter keeps the one
    // refused row; Esc goes back to the list.
    void theKeyboardRunsBothScreens()
    {
        ImportPage f;
        QVERIFY(f.openScreen());
        QVERIFY(f.tabTo(QStringLiteral("importTemplateAction")));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.saveDialog()->lastSuggestedName, QStringLiteral("products-template.csv"));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.screenState()->busy().isEmpty(); }));
        QVERIFY(f.toast().isEmpty());

        QVERIFY(f.tabTo(QStringLiteral("importTile")));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.reportShown(9102));
        QVERIFY(f.waitShown(QStringLiteral("importRowCard"), 3));
        QVERIFY(f.tabTo(QStringLiteral("importErrorsOnly")));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.shown(QStringLiteral("importRowCard")).size() == 1; }));
        QCOMPARE(f.text(QStringLiteral("importRowMessage")), QStringLiteral("• کالایی با این کد پیدا نشد."));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_COMPARE(f.router()->location(), QStringLiteral("/s/import"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // What the report and a tile say of an import's progress: the queue text and a
    // spinning bar without rows, the two numbers around " از " and a bar at their
    // fraction with rows; no counts line on a running import's tile, always one (zeros
    // too) on a finished one.
    void theProgressIsToldFromTheRows_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("processed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("counts");
        QTest::newRow("queued, no rows yet") << false << 0 << 0 << QStringLiteral("در صف پردازش · به‌روزرسانی خودکار") << -1.0 << QString();
        QTest::newRow("40 of 200") << false << 200 << 40 << QStringLiteral("۴۰ از ۲۰۰ ردیف · به‌روزرسانی خودکار") << 0.2 << QString();
        QTest::newRow("more processed than total") << false << 10 << 12 << QStringLiteral("۱۲ از ۱۰ ردیف · به‌روزرسانی خودکار") << 1.0 << QString();
        QTest::newRow("finished, all zero") << true << 0 << 0 << QString() << -1.0 << QStringLiteral("جدید ۰ · به‌روز ۰ · خطا ۰");
    }
    void theProgressIsToldFromTheRows()
    {
        QFETCH(bool, finished);
        QFETCH(int, total);
        QFETCH(int, processed);
        QFETCH(QString, line);
        QFETCH(double, progress);
        QFETCH(QString, counts);
        SpImport import;
        import.id = 7;
        import.finished = finished;
        import.totalRows = total;
        import.processedRows = processed;
        const QVariantMap summary = ImportRules::summary(import);
        QCOMPARE(summary.value(QStringLiteral("progressLine")).toString(), line);
        QCOMPARE(summary.value(QStringLiteral("progress")).toDouble(), progress);
        QCOMPARE(ImportRules::tile(import).value(QStringLiteral("counts")).toString(), counts);
    }

    // The export's suggested name carries the local minute; the template's never changes.
    void theSuggestedNames()
    {
        const QDateTime fifthOfMarch(QDate(2026, 3, 5), QTime(14, 7, 59));
        QCOMPARE(ImportRules::suggestedName(false, fifthOfMarch), QStringLiteral("products-202603051407.csv"));
        QCOMPARE(ImportRules::suggestedName(true, fifthOfMarch), QStringLiteral("products-template.csv"));
        QCOMPARE(SellerP4Paths::importDetailPath(7), QStringLiteral("/s/import/7"));
    }
};

KELVARO_TEST(TestImportScreens)
#include "test_import_screens.moc"
