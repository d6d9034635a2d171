// The shop's media library on screen, offscreen, over the substitute server's sample
// library (40 pictures, 30 a page): what a tap does in each mode (and what the page
// closes with), the numbered selection of multiple picking, the upload sequence with a
// refused file in the middle and the parts each request carries, the details sheet,
// the search on submit and the next page near the end; pictures in both themes at two
// widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/platform/platform_registry.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/products/media/media_library_texts.h"
#include "features/seller/products/media/media_library_view.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "seller/sandbox_catalogue.h"
#include "shared/thread/image_picker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace {
// Runs the pushed page's task on its own and keeps what the page was popped with.
QCoro::Task<void> mediaPopped(QCoro::Task<QVariant> task, std::shared_ptr<std::optional<QVariant>> result)
{
    *result = co_await std::move(task);
}

QList<qint64> mediaIdsOf(const QVariant &result)
{
    QList<qint64> ids;
    for (const SpMedia &m : result.value<QList<SpMedia>>())
        ids << m.id;
    return ids;
}

// The media library of the sample shop's owner.
struct MediaLibraryPage : SampleScreen {
    QTemporaryDir files;
    std::shared_ptr<std::optional<QVariant>> result = std::make_shared<std::optional<QVariant>>();

    MediaLibraryPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
    }
    // The screen alone.
    bool open(bool pick = false, bool multiple = false, QSize size = QSize(1280, 860))
    {
        const QByteArray body = "MediaLibraryScreen { anchors.fill: parent; pickMode: " + QByteArray(pick ? "true" : "false")
            + "; multiple: " + QByteArray(multiple ? "true" : "false") + " }";
        return show(body, size) && waitShown(QStringLiteral("mediaTile"), 8) && CustomerTestScope::waitForRest(window());
    }
    // The screen pushed over the seller's shell at `location`; `result` gets what it
    // is popped with.
    bool openAt(const QString &location)
    {
        if (!customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        mediaPopped(router()->pushForResult(location), result);
        return waitShown(QStringLiteral("mediaTile"), 8) && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    MediaLibraryView *state() const
    {
        return qobject_cast<MediaLibraryView *>(customer->find(QStringLiteral("mediaLibraryState")));
    }
    FakeFilePickerService *picker() const
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    // The tile on show of a picture.
    QQuickItem *tile(qint64 id) const
    {
        for (QQuickItem *t : shown(QStringLiteral("mediaTile")))
            if (t->property("media").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return t;
        return nullptr;
    }
    bool tap(qint64 id)
    {
        QQuickItem *t = tile(id);
        return QTest::qVerify(t != nullptr, "tile", qPrintable(QString::number(id)), __FILE__, __LINE__) && click(t);
    }
    // The number on a tile's badge; empty when it has none.
    QString badge(qint64 id) const
    {
        QQuickItem *t = tile(id);
        QQuickItem *b = t ? t->findChild<QQuickItem *>(QStringLiteral("mediaTileBadge")) : nullptr;
        if (!b || !b->isVisible())
            return QString();
        return b->findChild<QQuickItem *>(QStringLiteral("mediaTileBadgeText"))->property("text").toString();
    }
    // The ids of the grid, in order.
    QList<qint64> gridIds() const
    {
        QList<qint64> ids;
        for (const QVariant &row : state()->model()->property("count").toInt() > 0 ? rows() : QVariantList())
            ids << row.toMap().value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    QVariantList rows() const
    {
        QVariantList out;
        PagedListModel *m = state()->model();
        for (int i = 0; i < m->count(); ++i)
            out << m->at(i);
        return out;
    }
    QString picture(const QString &name)
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor("#0EA5E9"));
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }
    QString junk(const QString &name, qint64 bytes, const QByteArray &content = QByteArray())
    {
        const QString path = files.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        if (bytes > content.size())
            out.resize(bytes);
        return path;
    }
    QString query(const SandboxRequest &r) const { return r.sortedQuery(); }
    QStringList mediaQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo(QStringLiteral("/seller/media")))
            if (r.method == "GET")
                out << query(r);
        return out;
    }
    bool sheetOpen() const { return waitShown(QStringLiteral("sheetTitle")) && CustomerTestScope::waitForRest(window()); }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestMediaLibraryScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_temp;
private slots:
    // The picker's copies of this class stand in a temporary folder of its own, apart
    // from those of the classes that run at the same time.
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        QVERIFY(ImagePicker::uploadFolder().startsWith(m_temp.path()));
    }
    // Browsing (with or without "multi") a tap shows the details and the page stays;
    // single picking closes the page at once with the tapped picture alone. Neither
    // has the confirm button.
    void whatATapDoes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("closes");
        QTest::newRow("browsing") << QStringLiteral("/s/media") << false;
        QTest::newRow("multi without pick") << QStringLiteral("/s/media?multi=1") << false;
        QTest::newRow("pick, another value of multi") << QStringLiteral("/s/media?pick=1&multi=yes") << true;
        QTest::newRow("single picking") << QStringLiteral("/s/media?pick=1") << true;
    }
    void whatATapDoes()
    {
        QFETCH(QString, location);
        QFETCH(bool, closes);
        MediaLibraryPage f;
        QVERIFY(f.openAt(location));
        if (location == u"/s/media")
            f.pictures(QStringLiteral("media-browsing"));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")),
                 closes ? MediaLibraryTexts::pickTitle() : MediaLibraryTexts::browseTitle());
        QVERIFY(!f.visible(QStringLiteral("mediaConfirm")));
        QVERIFY(f.tap(9003));
        if (closes) {
            QVERIFY(CustomerTestScope::waitUntil([&] { return f.result->has_value(); }));
            QCOMPARE(mediaIdsOf(**f.result), QList<qint64>{9003});
            QTRY_VERIFY(!f.visible(QStringLiteral("mediaLibraryScreen")));
        } else {
            QVERIFY(f.sheetOpen());
            QCOMPARE(f.text(QStringLiteral("sheetTitle")), QStringLiteral("w8-black.jpg"));
            QTest::keyClick(f.window(), Qt::Key_Escape);
            QTRY_VERIFY(!f.visible(QStringLiteral("sheetTitle")));
            CustomerTestScope::settle(200);
            QVERIFY(f.visible(QStringLiteral("mediaLibraryScreen")));
            QVERIFY(!f.result->has_value());
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Multiple picking numbers the taps in order (by click and by Enter on a focused
    // tile); a second tap takes a picture out and renumbers the rest; the button counts
    // them and closes the page with them in that order. Esc leaves without a result.
    void multiplePickingReturnsTheTapsInOrder()
    {
        MediaLibraryPage f;
        QVERIFY(f.openAt(QStringLiteral("/s/media?pick=1&multi=1")));
        QVERIFY(f.visible(QStringLiteral("mediaConfirm")));
        QVERIFY(!f.item(QStringLiteral("mediaConfirm"))->isEnabled());
        QVERIFY(f.tap(9002));
        QVERIFY(f.tap(9005));
        // The third by keyboard: the tile's stop and Enter.
        QQuickItem *third = f.tile(9001)->findChild<QQuickItem *>(QStringLiteral("mediaTileTap"));
        third->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.badge(9001), QStringLiteral("۳"));
        QCOMPARE(f.badge(9002), QStringLiteral("۱"));
        QCOMPARE(f.badge(9005), QStringLiteral("۲"));
        QCOMPARE(f.badge(9003), QString());
        QCOMPARE(f.item(QStringLiteral("mediaConfirm"))->property("label").toString(), QStringLiteral("افزودن ۳ تصویر"));

        QVERIFY(f.tap(9002));
        QTRY_COMPARE(f.badge(9002), QString());
        QCOMPARE(f.badge(9005), QStringLiteral("۱"));
        QCOMPARE(f.badge(9001), QStringLiteral("۲"));
        QCOMPARE(f.item(QStringLiteral("mediaConfirm"))->property("label").toString(), QStringLiteral("افزودن ۲ تصویر"));
        f.item(QStringLiteral("mediaGrid"))->forceActiveFocus();
        f.pictures(QStringLiteral("media-multiple"));
        QVERIFY(!f.result->has_value());

        QVERIFY(f.click(QStringLiteral("mediaConfirm")));
        QVERIFY(CustomerTestScope::waitUntil([&] { return f.result->has_value(); }));
        QCOMPARE(mediaIdsOf(**f.result), (QList<qint64>{9005, 9001}));
        QTRY_VERIFY(!f.visible(QStringLiteral("mediaLibraryScreen")));

        // Left by Esc: no result.
        auto second = std::make_shared<std::optional<QVariant>>();
        mediaPopped(f.router()->pushForResult(QStringLiteral("/s/media?pick=1&multi=1")), second);
        QVERIFY(f.waitShown(QStringLiteral("mediaTile"), 8));
        QVERIFY(f.tap(9004));
        QTRY_COMPARE(f.badge(9004), QStringLiteral("۱"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return second->has_value(); }));
        QVERIFY(mediaIdsOf(**second).isEmpty());
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Three files picked, the second refused by the server (another type, or larger
    // than the 8 MB of the editor's options): the progress line counts through the
    // three, one toast names the refused file, and the first and third end at the front
    // of the grid, the third first, each request with exactly the file and the
    // collection. The picker's copies are gone afterwards.
    void threeUploadsWithTheSecondRefused_data()
    {
        QTest::addColumn<QString>("refusedName");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("another type") << QStringLiteral("notes.txt") << qint64(2000)
                                      << QStringLiteral("فایل «notes.txt» تصویر نیست؛ فقط تصاویر JPG، PNG، WebP و GIF پذیرفته می‌شوند.");
        QTest::newRow("larger than 8 MB") << QStringLiteral("scan.jpg") << qint64(9 * 1048576)
                                          << QStringLiteral("حجم تصویر «scan.jpg» بیشتر از ۸ مگابایت است.");
    }
    void threeUploadsWithTheSecondRefused()
    {
        QFETCH(QString, refusedName);
        QFETCH(qint64, bytes);
        QFETCH(QString, message);
        MediaLibraryPage f;
        QVERIFY(f.open());
        const QList<qint64> before = f.gridIds();
        f.picker()->next = {PickedFile{f.picture(QStringLiteral("front.png"))},
                            PickedFile{f.junk(refusedName, bytes, "not a picture")},
                            PickedFile{f.picture(QStringLiteral("back.png"))}};
        f.server.script("POST", QStringLiteral("/seller/media"), SandboxResponse::fromRoutes().held());
        f.server.clearRequests();
        QVERIFY(f.click(QStringLiteral("mediaUpload")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_COMPARE(f.text(QStringLiteral("mediaUploadLine")), QStringLiteral("در حال بارگذاری ۱ از ۳"));
        QVERIFY(!f.visible(QStringLiteral("mediaUpload")));
        // One after another: the second waits for the first.
        CustomerTestScope::settle(100);
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/media")), 1);
        if (bytes < 1048576)
            f.pictures(QStringLiteral("media-uploading"));
        QVERIFY(f.server.releaseOne());
        QTRY_VERIFY(!f.visible(QStringLiteral("mediaUploadLine")));
        QVERIFY(f.visible(QStringLiteral("mediaUpload")));
        QCOMPARE(f.toast(), message);

        const QList<SandboxRequest> sent = f.server.requestsTo(QStringLiteral("/seller/media"));
        QCOMPARE(sent.size(), 3);
        const QStringList names{QStringLiteral("front.jpg"), refusedName, QStringLiteral("back.jpg")};
        for (int i = 0; i < 3; ++i) {
            QStringList parts;
            for (const SandboxPart &p : sandboxMultipart(sent.at(i)))
                parts << (p.isFile ? p.name + QLatin1Char('@') + p.fileName : p.name + QLatin1Char('=') + QString::fromUtf8(p.content));
            parts.sort();
            QCOMPARE(parts, (QStringList{QStringLiteral("collection=products"), QStringLiteral("file@") + names.at(i)}));
        }
        const QList<qint64> after = f.gridIds();
        QCOMPARE(after.size(), before.size() + 2);
        QCOMPARE(after.mid(2), before);
        QCOMPARE(f.rows().at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("back.jpg"));
        QCOMPARE(f.rows().at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("front.jpg"));
        QVERIFY(f.rows().at(0).toMap().value(QStringLiteral("processing")).toBool());
        // The picker's copies went with their uploads; the user's own files stay.
        for (const QString &copy : QDir(ImagePicker::uploadFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(!QFile::exists(ImagePicker::uploadFolder() + QLatin1Char('/') + copy + QStringLiteral("/front.jpg")), qPrintable(copy));
        QVERIFY(QFile::exists(f.files.filePath(QStringLiteral("front.png"))));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // In picking mode what was uploaded is chosen too: appended in multiple picking,
    // and in single picking only while nothing is chosen.
    void uploadsArePickedInPickingMode()
    {
        MediaLibraryPage f;
        QVERIFY(f.open(true, true));
        QVERIFY(f.tap(9006));
        f.picker()->next = {PickedFile{f.picture(QStringLiteral("new.png"))}};
        QVERIFY(f.click(QStringLiteral("mediaUpload")));
        QTRY_COMPARE(f.state()->selectionCount(), 2);
        const qint64 fresh = f.gridIds().first();
        QCOMPARE(f.state()->selection().at(1).id, fresh);
        QTRY_COMPARE(f.badge(fresh), QStringLiteral("۲"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The details sheet: the name as the title ("تصویر" without one), the rows in
    // order, the dimensions 0 × 0 when not given, and the note while smaller versions
    // are made.
    void theDetailsSheet_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("dimensions");
        QTest::addColumn<bool>("note");
        QTest::newRow("with its alternative text") << qint64(9003) << QStringLiteral("w8-black.jpg")
            << QStringList{"dimensions", "size", "type", "alt", "uploaded"} << QStringLiteral("۱٬۲۰۰ × ۱٬۲۰۰") << false;
        QTest::newRow("processing, no dimensions, no name") << qint64(9040) << QStringLiteral("تصویر")
            << QStringList{"dimensions", "size", "type", "uploaded"} << QStringLiteral("۰ × ۰") << true;
    }
    void theDetailsSheet()
    {
        QFETCH(qint64, id);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QFETCH(QString, dimensions);
        QFETCH(bool, note);
        MediaLibraryPage f;
        SandboxJson &media = SandboxCatalogue::of(f.server, "09120000002")["media"];
        for (auto &m : media)
            if (m["id"] == 9040)
                m["name"] = "";
        QVERIFY(f.open());
        QVERIFY(f.tap(id));
        QVERIFY(f.sheetOpen());
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), title);
        // Every row of the sheet, top to bottom, by its key.
        QStringList shownRows;
        for (QQuickItem *label : f.shown(QStringLiteral("keyValueLabel")))
            shownRows << label->parentItem()->objectName().mid(int(qstrlen("mediaDetailRow_")));
        QCOMPARE(shownRows, rows);
        QCOMPARE(f.item(QStringLiteral("mediaDetailRow_dimensions"))->property("value").toString(), dimensions);
        QCOMPARE(f.visible(QStringLiteral("mediaDetailsNote")), note);
        if (note)
            QCOMPARE(f.text(QStringLiteral("noteBoxText")), MediaLibraryTexts::processingNote());
        if (id == 9003) {
            QCOMPARE(f.item(QStringLiteral("mediaDetailRow_alt"))->property("value").toString(), QStringLiteral("ساعت هوشمند W8 مشکی"));
            QCOMPARE(f.item(QStringLiteral("mediaDetailRow_type"))->property("value").toString(), QStringLiteral("image/jpeg"));
            f.pictures(QStringLiteral("media-details"));
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // An empty library shows its empty view, whose action uploads; a failed first page
    // shows the error with a retry that loads the grid again.
    void emptyAndFailedLibraries_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::newRow("empty") << false;
        QTest::newRow("first page failed") << true;
    }
    void emptyAndFailedLibraries()
    {
        QFETCH(bool, failed);
        MediaLibraryPage f;
        f.server.script("GET", QStringLiteral("/seller/media"),
                        failed ? SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور"))
                               : SandboxResponse::envelope(SandboxJson::array(),
                                                           {{"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 30}, {"total", 0}}}}));
        QVERIFY(f.show("MediaLibraryScreen { anchors.fill: parent }", QSize(1280, 860)));
        const QString view = failed ? QStringLiteral("mediaLoadError") : QStringLiteral("mediaEmpty");
        QVERIFY(f.waitShown(view));
        QVERIFY(!f.visible(QStringLiteral("mediaGrid")));
        if (failed) {
            QVERIFY(f.click(QStringLiteral("errorViewRetry")));
            QVERIFY(f.waitShown(QStringLiteral("mediaTile"), 8));
            QVERIFY(!f.visible(view));
        } else {
            QCOMPARE(f.text(QStringLiteral("emptyStateTitle")), MediaLibraryTexts::emptyTitle());
            QCOMPARE(f.text(QStringLiteral("emptyStateMessage")), MediaLibraryTexts::emptyMessage());
            bool opened = false;
            f.picker()->whilePicking = [&opened] { opened = true; };
            QVERIFY(f.click(QStringLiteral("emptyStateAction")));
            QTRY_VERIFY(opened);
        }
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The search is applied on submit (spaces alone send no "q"), and the grid asks for
    // its next page once scrolled near the end, not before.
    void searchOnSubmitAndTheNextPageNearTheEnd()
    {
        MediaLibraryPage f;
        // (Four columns: the first page reaches well beyond 300 pixels under the window.)
        QVERIFY(f.open(false, false, QSize(820, 700)));
        QCOMPARE(f.mediaQueries(), QStringList{QStringLiteral("page=1&per_page=30")});
        QCOMPARE(f.state()->model()->count(), 30);
        auto *grid = f.item(QStringLiteral("mediaGrid"));
        CustomerTestScope::settle(200);
        QCOMPARE(f.mediaQueries().size(), 1);
        const qreal end = grid->property("contentHeight").toReal() + grid->property("originY").toReal() - grid->height();
        grid->setProperty("contentY", end - 420);
        CustomerTestScope::settle(200);
        QCOMPARE(f.mediaQueries().size(), 1);
        grid->setProperty("contentY", end - 250);
        QTRY_COMPARE(f.state()->model()->count(), 40);
        QCOMPARE(f.mediaQueries().last(), QStringLiteral("page=2&per_page=30"));

        QQuickItem *input = f.item(QStringLiteral("sellerSearchInput"));
        input->forceActiveFocus();
        f.type(QStringLiteral("w8"));
        CustomerTestScope::settle(200);
        QCOMPARE(f.mediaQueries().size(), 2); // typing alone does not search
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.mediaQueries().last(), QStringLiteral("page=1&per_page=30&q=w8"));
        QTRY_COMPARE(f.gridIds(), (QList<qint64>{9003, 9011, 9012}));
        QVERIFY(f.visible(QStringLiteral("sellerSearchClear")));

        input->setProperty("text", QStringLiteral("   "));
        input->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.mediaQueries().last(), QStringLiteral("page=1&per_page=30"));
        QTRY_COMPARE(f.state()->model()->count(), 30);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestMediaLibraryScreen)
#include "test_media_library_screen.moc"
