// The brand authorisations page on screen, offscreen, over the substitute server's
// sample shop (a request in every status, an approval out of force among them): what
// each tile shows, the status chips' queries, the request sheet with the parts its
// request carries, a request whose answer is lost sent again, the brands taken from
// the editor's options (and the failure to read them), and the withdrawal; pictures
// in both themes at two widths (saved when KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/platform/platform_registry.h"
#include "core/router/screen_registry.h"
#include "fake_platform.h"
#include "features/seller/products/brands/brand_authorizations_texts.h"
#include "features/seller/products/brands/brand_authorizations_view.h"
#include "screen_driver.h"
#include "account/sandbox_account.h"
#include "seller/sandbox_catalogue.h"
#include "shared/thread/image_picker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>

namespace {
const char kBrandAuthSeller[] = "09120000002";
const char kBrandAuthPath[] = "/seller/brand-authorizations";

// The page of the sample shop's owner.
struct BrandAuthPage : SampleScreen {
    QTemporaryDir files;

    BrandAuthPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kBrandAuthSeller), true);
    }
    bool open(QSize size = QSize(1280, 860))
    {
        return show("BrandAuthorizationsScreen { anchors.fill: parent }", size) && waitShown(QStringLiteral("brandAuthTile"))
            && CustomerTestScope::waitForRest(window());
    }
    QQuickWindow *window() const { return customer->window(); }
    SandboxJson &shop() { return SandboxCatalogue::of(server, kBrandAuthSeller); }
    BrandAuthorizationsView *state() const
    {
        return qobject_cast<BrandAuthorizationsView *>(customer->find(QStringLiteral("brandAuthorizationsState")));
    }
    BrandRequestForm *form() const
    {
        return qobject_cast<BrandRequestForm *>(customer->find(QStringLiteral("brandRequestForm")));
    }
    FakeFilePickerService *picker() const
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    FakeUrlLauncherService *launcher() const
    {
        return static_cast<FakeUrlLauncherService *>(customer->scope().platform()->urlLauncher());
    }
    // The tile on show of a request.
    QQuickItem *tile(qint64 id) const
    {
        for (QQuickItem *t : shown(QStringLiteral("brandAuthTile")))
            if (t->property("modelData").toMap().value(QStringLiteral("id")).toLongLong() == id)
                return t;
        return nullptr;
    }
    // Whether the tile shows the item so named.
    bool tileShows(qint64 id, const char *name) const
    {
        QQuickItem *t = tile(id);
        QQuickItem *found = t ? t->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
        return found && found->isVisible();
    }
    QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        PagedListModel *m = state()->model();
        for (int i = 0; i < m->count(); ++i)
            ids << m->at(i).value(QStringLiteral("id")).toLongLong();
        return ids;
    }
    QStringList listQueries() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo(QString::fromLatin1(kBrandAuthPath)))
            if (r.method == "GET")
                out << r.sortedQuery();
        return out;
    }
    QList<SandboxRequest> posts() const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(QString::fromLatin1(kBrandAuthPath)))
            if (r.method == "POST")
                out << r;
        return out;
    }
    QString picture(const QString &name)
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor("#0EA5E9"));
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }
    QString pdf(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("%PDF-1.4\n% dealership\n");
        return path;
    }
    bool sheetUp(const char *content) const
    {
        return waitShown(QString::fromLatin1(content)) && CustomerTestScope::waitForRest(window());
    }
    // Opens the request sheet from the floating button.
    bool openSheet() { return click(QStringLiteral("brandAuthRequest")) && sheetUp("brandRequestContent"); }
    // Chooses the brand of that name in the sheet's picker.
    bool chooseBrand(const QString &name)
    {
        if (!click(QStringLiteral("brandRequestBrand")) || !sheetUp("searchPickerContent"))
            return false;
        for (QQuickItem *label : shown(QStringLiteral("pickerRowLabel")))
            if (label->property("text").toString() == name) {
                click(label);
                return CustomerTestScope::waitUntil([&] { return form() && form()->brandName() == name; });
            }
        return false;
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};

// The parts of a multipart request: "name=value" for a field, "name@file name" for a file.
QStringList brandAuthParts(const SandboxRequest &request)
{
    QStringList out;
    for (const SandboxPart &p : sandboxMultipart(request))
        out << (p.isFile ? p.name + QLatin1Char('@') + p.fileName : p.name + QLatin1Char('=') + QString::fromUtf8(p.content));
    return out;
}

// Whether a copy of the picker's of that file name is left in its folder.
bool brandAuthCopyLeft(const QString &fileName)
{
    const QDir folder(ImagePicker::uploadFolder());
    for (const QString &own : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(folder.filePath(own + QLatin1Char('/') + fileName)))
            return true;
    return false;
}
} // namespace

class TestBrandAuthorizationsScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_temp;
private slots:
    // The picker's copies of this class stand in a temporary folder of its own.
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        QVERIFY(ImagePicker::uploadFolder().startsWith(m_temp.path()));
    }

    // Each tile of the sample shop: the rows it has, the expiry note only for an
    // approval out of force, the document only for a web address, the withdrawal only
    // where the server allows it.
    void whatEachTileShows_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("document"); // the button's label; empty: no button
        QTest::addColumn<bool>("withdraw");
        QTest::newRow("approved, in force, a PDF") << qint64(9201) << QStringList{"note", "validUntil", "created"} << false
                                                   << QStringLiteral("parto-dealership.pdf") << false;
        QTest::newRow("rejected, a picture without an address") << qint64(9202) << QStringList{"reason", "created"} << false
                                                                << QString() << false;
        QTest::newRow("pending, may be withdrawn") << qint64(9203) << QStringList{"note", "created"} << false << QString() << true;
        QTest::newRow("revoked, a file address") << qint64(9204) << QStringList{"reason", "created"} << false << QString() << false;
        QTest::newRow("approved, out of force, a nameless picture")
            << qint64(9205) << QStringList{"validUntil", "created"} << true << BrandAuthTexts::document() << false;
    }
    void whatEachTileShows()
    {
        QFETCH(qint64, id);
        QFETCH(QStringList, rows);
        QFETCH(bool, expired);
        QFETCH(QString, document);
        QFETCH(bool, withdraw);
        BrandAuthPage f;
        QVERIFY(f.open(QSize(1280, 1400)));
        QCOMPARE(f.listedIds(), (QList<qint64>{9201, 9202, 9203, 9204, 9205}));
        QQuickItem *tile = f.tile(id);
        QVERIFY(tile);
        QStringList shownRows;
        for (const char *key : {"note", "reason", "validUntil", "created"})
            if (f.tileShows(id, (QByteArray("brandAuthRow_") + key).constData()))
                shownRows << QString::fromLatin1(key);
        QCOMPARE(shownRows, rows);
        QCOMPARE(f.tileShows(id, "brandAuthExpired"), expired);
        QCOMPARE(f.tileShows(id, "brandAuthWithdraw"), withdraw);
        QCOMPARE(f.tileShows(id, "brandAuthDocument"), !document.isEmpty());
        if (!document.isEmpty()) {
            QCOMPARE(tile->findChild<QQuickItem *>(QStringLiteral("brandAuthDocument"))->property("label").toString(), document);
            // Opened outside, as the web address it is.
            QVERIFY(f.click(tile->findChild<QQuickItem *>(QStringLiteral("brandAuthDocument"))));
            QTRY_COMPARE(f.launcher()->launched.size(), 1);
            QCOMPARE(f.launcher()->launched.first().scheme(), QStringLiteral("http"));
        }
        if (id == 9205)
            f.pictures(QStringLiteral("brand-authorizations"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // A chip sends its status ("همه" none), by click and by Enter on the focused chip;
    // the chosen chip is the selected one.
    void theStatusChipsFilterTheList()
    {
        BrandAuthPage f;
        QVERIFY(f.open());
        QCOMPARE(f.listQueries(), QStringList{QStringLiteral("page=1")});
        QVERIFY(f.click(QStringLiteral("brandAuthTab_rejected")));
        QTRY_COMPARE(f.listQueries().last(), QStringLiteral("page=1&status=rejected"));
        QTRY_COMPARE(f.listedIds(), QList<qint64>{9202});
        QVERIFY(f.item(QStringLiteral("brandAuthTab_rejected"))->property("selected").toBool());
        QVERIFY(!f.item(QStringLiteral("brandAuthTab_all"))->property("selected").toBool());

        f.item(QStringLiteral("brandAuthTab_revoked"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(f.listQueries().last(), QStringLiteral("page=1&status=revoked"));
        QTRY_COMPARE(f.listedIds(), QList<qint64>{9204});

        QVERIFY(f.click(QStringLiteral("brandAuthTab_all")));
        QTRY_COMPARE(f.listQueries().last(), QStringLiteral("page=1"));
        QTRY_COMPARE(f.listedIds().size(), 5);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // The sheet sends "brand_id", the document and the note trimmed (none when blank)
    // under an idempotency key; it closes, the page says so and lists the new request
    // from the server. The program's copy of a picture is gone once sent; the user's
    // own file stays. Sending without a brand or a document only warns.
    void aRequestSendsItsParts_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("a PDF with a note with spaces around")
            << false << QStringLiteral("  نمایندگی رسمی اصفهان \n")
            << QStringList{"brand_id=5", "note=نمایندگی رسمی اصفهان", "document@hira-dealer.pdf"};
        QTest::newRow("a picture, a blank note") << true << QStringLiteral("   ") << QStringList{"brand_id=5", "document@hira-scan.jpg"};
    }
    void aRequestSendsItsParts()
    {
        QFETCH(bool, image);
        QFETCH(QString, note);
        QFETCH(QStringList, parts);
        BrandAuthPage f;
        QVERIFY(f.open());
        // Enter on the floating button opens the sheet.
        f.item(QStringLiteral("brandAuthRequest"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.sheetUp("brandRequestContent"));
        QCOMPARE(f.text(QStringLiteral("sheetTitle")), BrandAuthTexts::sheetTitle());

        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        QTRY_COMPARE(f.toast(), BrandAuthTexts::chooseBoth());
        QVERIFY(f.chooseBrand(QStringLiteral("هیرا")));
        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        CustomerTestScope::settle(100);
        QCOMPARE(f.posts().size(), 0);

        // A PDF first, then (for the picture row) a picture in its place.
        f.picker()->next = {PickedFile{f.pdf(QStringLiteral("hira-dealer.pdf"))}};
        QVERIFY(f.click(QStringLiteral("brandRequestPdf")));
        QTRY_COMPARE(f.text(QStringLiteral("brandRequestFile")).mid(1).chopped(1), QStringLiteral("hira-dealer.pdf"));
        if (image) {
            f.picker()->next = {PickedFile{f.picture(QStringLiteral("hira-scan.png"))}};
            QVERIFY(f.click(QStringLiteral("brandRequestImage")));
            QTRY_COMPARE(f.form()->documentName(), QStringLiteral("hira-scan.jpg"));
            QVERIFY(ImagePicker::isPreparedCopy(f.form()->documentPath()));
            QCOMPARE(f.text(QStringLiteral("brandRequestFile")).mid(1).chopped(1), QStringLiteral("hira-scan.jpg"));
        }
        f.edit(QStringLiteral("brandRequestNote"), note);
        const auto before = f.shop()["brand_authorizations"].size();
        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        QTRY_VERIFY(!f.visible(QStringLiteral("brandRequestContent")));
        QTRY_COMPARE(f.toast(), BrandAuthTexts::requested());
        QCOMPARE(f.shop()["brand_authorizations"].size(), before + 1);
        const qint64 made = f.shop()["brand_authorizations"].front()["id"].get<qint64>();
        QTRY_COMPARE(f.listedIds().value(0), made);

        const QList<SandboxRequest> sent = f.posts();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(brandAuthParts(sent.first()), parts);
        QVERIFY(!sent.first().header("idempotency-key").isEmpty());
        QVERIFY(!brandAuthCopyLeft(QStringLiteral("hira-scan.jpg")));
        QVERIFY(QFile::exists(f.files.filePath(image ? QStringLiteral("hira-scan.png") : QStringLiteral("hira-dealer.pdf"))));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Every answer to the first sending is lost: the sheet stays open with the error
    // toast and the picture's copy is kept; sent again it is the same request under the
    // same key, and the shop gets one request.
    void aLostAnswerSentAgainMakesOneRequestUnderOneKey()
    {
        BrandAuthPage f;
        QVERIFY(f.open());
        const auto before = f.shop()["brand_authorizations"].size();
        QVERIFY(f.openSheet());
        QVERIFY(f.chooseBrand(QStringLiteral("هیرا")));
        f.picker()->next = {PickedFile{f.picture(QStringLiteral("permit.png"))}};
        QVERIFY(f.click(QStringLiteral("brandRequestImage")));
        QTRY_COMPARE(f.form()->documentName(), QStringLiteral("permit.jpg"));
        const QString copy = f.form()->documentPath();

        f.server.state()["seller"]["drop_catalogue_answers"] = 1000;
        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        QTRY_VERIFY(!f.form()->busy());
        f.server.state()["seller"]["drop_catalogue_answers"] = 0;
        QVERIFY(!f.toast().isEmpty());
        QVERIFY(f.visible(QStringLiteral("brandRequestContent")));
        QVERIFY(QFile::exists(copy));
        QCOMPARE(f.shop()["brand_authorizations"].size(), before + 1); // carried out, its answer lost

        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        QTRY_VERIFY(!f.visible(QStringLiteral("brandRequestContent")));
        QTRY_COMPARE(f.toast(), BrandAuthTexts::requested());
        QCOMPARE(f.shop()["brand_authorizations"].size(), before + 1);
        const QList<SandboxRequest> sent = f.posts();
        QVERIFY(sent.size() >= 2);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : sent)
            keys.insert(r.header("idempotency-key"));
        QCOMPARE(keys.size(), 1);
        QVERIFY(!QFile::exists(copy));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // While the request is on its way the sheet shows its bar and takes no other
    // choice; a server refusal keeps it open with its messages under the fields.
    void aRefusalShowsItsMessagesUnderTheFields()
    {
        BrandAuthPage f;
        QVERIFY(f.open());
        QVERIFY(f.openSheet());
        QVERIFY(f.chooseBrand(QStringLiteral("هیرا")));
        f.picker()->next = {PickedFile{f.pdf(QStringLiteral("permit.pdf"))}};
        QVERIFY(f.click(QStringLiteral("brandRequestPdf")));
        QTRY_VERIFY(!f.form()->documentPath().isEmpty());
        f.server.script("POST", QString::fromLatin1(kBrandAuthPath),
                        SandboxResponse::error(422, QStringLiteral("validation"), QStringLiteral("اطلاعات نامعتبر است."),
                                               {{"document", {"حجم مدرک بیشتر از ۲۰ مگابایت است."}}})
                            .held());
        QVERIFY(f.click(QStringLiteral("brandRequestSubmit")));
        QVERIFY(f.server.waitForHeld(1));
        QTRY_VERIFY(f.visible(QStringLiteral("brandRequestProgress")));
        for (const char *control : {"brandRequestBrand", "brandRequestImage", "brandRequestPdf", "brandRequestNote"})
            QVERIFY2(!f.item(QString::fromLatin1(control))->isEnabled(), control);
        QVERIFY(f.form()->busy());
        // (The bar's runner keeps moving: the window never comes to rest meanwhile.)
        f.ScreenDriver::pictures(QStringLiteral("brand-request-sheet-1280"), QStringLiteral("brand-request-sheet-800"));
        QVERIFY(f.server.releaseOne());
        QTRY_COMPARE(f.text(QStringLiteral("brandRequestDocumentError")), QStringLiteral("حجم مدرک بیشتر از ۲۰ مگابایت است."));
        QCOMPARE(f.toast(), QStringLiteral("اطلاعات نامعتبر است."));
        QVERIFY(f.visible(QStringLiteral("brandRequestContent")));
        QCOMPARE(f.form()->documentName(), QStringLiteral("permit.pdf"));
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Without requestable brands in the list's answer the editor's options give them:
    // two open the sheet with those two; none tell so; a failure to read them is told by
    // its own error toast, and no sheet opens. Esc closes the sheet with nothing sent.
    void brandsFromTheOptions_data()
    {
        QTest::addColumn<int>("optionsStatus");
        QTest::addColumn<QStringList>("brands"); // the picker's rows
        QTest::addColumn<QString>("toast");
        QTest::newRow("two brands") << 200 << QStringList{"نوآوا", "هیرا"} << QString();
        QTest::newRow("none") << 200 << QStringList() << BrandAuthTexts::noBrands();
        QTest::newRow("options failed") << 503 << QStringList() << QStringLiteral("سرویس موقتاً در دسترس نیست.");
    }
    void brandsFromTheOptions()
    {
        QFETCH(int, optionsStatus);
        QFETCH(QStringList, brands);
        QFETCH(QString, toast);
        BrandAuthPage f;
        SandboxJson items = SandboxJson::array();
        for (const auto &a : f.shop()["brand_authorizations"])
            items.push_back(a);
        f.server.script("GET", QString::fromLatin1(kBrandAuthPath),
                        SandboxResponse::envelope(items, {{"pagination", {{"current_page", 1}, {"last_page", 1}, {"total", 5}}},
                                                          {"requestable_brands", SandboxJson::array()}}));
        SandboxJson requestable = SandboxJson::array();
        if (!brands.isEmpty())
            requestable = SandboxJson::array({{{"id", 1}, {"name", "نوآوا"}}, {{"id", 5}, {"name", "هیرا"}}});
        f.server.script("GET", QStringLiteral("/seller/products/form-options"),
                        optionsStatus == 200
                            ? SandboxResponse::envelope({{"requestable_brands", requestable}})
                            : SandboxResponse::error(optionsStatus, QStringLiteral("unavailable"),
                                                     QStringLiteral("سرویس موقتاً در دسترس نیست.")));
        QVERIFY(f.open());
        QVERIFY(f.click(QStringLiteral("brandAuthRequest")));
        if (!brands.isEmpty()) {
            QVERIFY(f.sheetUp("brandRequestContent"));
            QVERIFY(f.click(QStringLiteral("brandRequestBrand")));
            QVERIFY(f.sheetUp("searchPickerContent"));
            QCOMPARE(f.texts(QStringLiteral("pickerRowLabel")), brands);
            QTest::keyClick(f.window(), Qt::Key_Escape);
            QTRY_VERIFY(!f.visible(QStringLiteral("searchPickerContent")));
            QTest::keyClick(f.window(), Qt::Key_Escape);
            QTRY_VERIFY(!f.visible(QStringLiteral("brandRequestContent")));
            CustomerTestScope::settle(200);
            QVERIFY(f.toast().isEmpty());
            QCOMPARE(f.posts().size(), 0);
            QVERIFY(!f.state()->busy());
        } else {
            QTRY_COMPARE(f.toast(), toast);
            QVERIFY(!f.visible(QStringLiteral("brandRequestContent")));
        }
        QCOMPARE(f.requests("GET", QStringLiteral("/seller/products/form-options")), 1);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }

    // Withdrawing asks first: cancelled, nothing is sent; confirmed, the row leaves the
    // list at once, without a reload, and the rest stay. A refusal keeps the row.
    void withdrawingAsksThenRemovesTheRow_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("refused by the server") << true << true;
    }
    void withdrawingAsksThenRemovesTheRow()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, refused);
        BrandAuthPage f;
        QVERIFY(f.open());
        if (refused)
            f.server.script("DELETE", QStringLiteral("/seller/brand-authorizations/9203"),
                            SandboxResponse::error(409, QStringLiteral("not_allowed"),
                                                   QStringLiteral("این درخواست را نمی‌توان پس گرفت.")));
        const int loads = int(f.listQueries().size());
        QVERIFY(f.click(f.tile(9203)->findChild<QQuickItem *>(QStringLiteral("brandAuthWithdraw"))));
        QVERIFY(f.sheetUp("confirmTitle"));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), BrandAuthTexts::withdrawTitle());
        QCOMPARE(f.text(QStringLiteral("confirmMessage")), QStringLiteral("درخواست مجوز «نوآوا» حذف می‌شود."));
        QVERIFY(f.click(confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
        QTRY_VERIFY(!f.visible(QStringLiteral("confirmTitle")));
        if (!confirm) {
            CustomerTestScope::settle(200);
            QCOMPARE(f.requests("DELETE", QStringLiteral("/seller/brand-authorizations/9203")), 0);
        } else if (refused) {
            QTRY_COMPARE(f.toast(), QStringLiteral("این درخواست را نمی‌توان پس گرفت."));
        } else {
            QTRY_COMPARE(f.toast(), BrandAuthTexts::withdrawn());
        }
        QTRY_VERIFY(!f.state()->busy());
        const bool gone = confirm && !refused;
        QCOMPARE(f.listedIds(), gone ? (QList<qint64>{9201, 9202, 9204, 9205}) : (QList<qint64>{9201, 9202, 9203, 9204, 9205}));
        QCOMPARE(int(f.listQueries().size()), loads);
        QVERIFY(f.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestBrandAuthorizationsScreen)
#include "test_brand_authorizations_screen.moc"
