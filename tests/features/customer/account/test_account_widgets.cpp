// The shared list and conversation views, shown offscreen against the substitute
// server: the paged list view's presentations and its retry, the message thread's
// sides and sender lines, and the reply box sending a text with two pictures.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/platform/platform_registry.h"
#include "customer_test_scope.h"
#include "fake_platform.h"
#include "screen_driver.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {
// The constructor of the fixture below signs in as this account, and the expected 13 tickets rest
// on its data. A different sample account would need new numbers in the tests.
const QString kWidgetsSample = QString::fromLatin1(SandboxAccount::sampleCustomer);

// Each test builds its own instance, so its server, its recorded requests and its scripted answers
// are not shared with another test. The sign-in happens in the constructor, before a test calls
// show(), because the lists load the tickets of the signed-in account.
struct WidgetsScreen : SampleScreen {
    // Holds the pictures a test writes. The folder is removed when the fixture is destroyed, so
    // paths returned by picture() are good only while the fixture lives.
    QTemporaryDir files;

    WidgetsScreen() { customer->signIn(kWidgetsSample); }
    // The cast is unchecked and relies on the scope having been built with the fake platform.
    // Tests use it to set the files that the next pick hands back.
    FakeFilePickerService *picker()
    {
        return static_cast<FakeFilePickerService *>(customer->scope().platform()->filePicker());
    }
    // Writes a plain one-colour picture half as high as it is wide, so a width of 3000 gives 3000
    // by 1500. The file format follows the suffix of the name, so "wide.png" becomes a PNG. The
    // corner test looks for this same blue on the screen.
    QString picture(const QString &name, int width)
    {
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(QColor("#2563EB"));
        const QString path = files.filePath(name);
        image.save(path);
        return path;
    }
};

// The row height sets how much fits: a view 500 pixels high has room for about four rows of 120,
// so 13 tickets need scrolling. The list's objectName lets a test read the model's count directly,
// and the subject is guarded because modelData can be unset while a row is being built.
const QByteArray kList = R"(
    AccountList { id: tickets; objectName: "ticketsList"; kind: "tickets" }
    PagedListView {
        objectName: "view"
        anchors.fill: parent
        list: tickets.model
        emptyTitle: "تیکتی ندارید"
        emptyIcon: "support_agent"
        delegate: Rectangle {
            objectName: "ticketRow"
            property var modelData
            property int index
            implicitHeight: 120
            color: Theme.surfaceContainerLow
            AppText { anchors.centerIn: parent; text: modelData ? modelData.subject : "" }
        }
    }
)";

// Rows that take the keyboard focus, as the notification and review cards do.
const QByteArray kFocusList = R"(
    AccountList { id: tickets; kind: "tickets" }
    PagedListView {
        anchors.fill: parent
        list: tickets.model
        delegate: Rectangle {
            objectName: "ticketRow"
            property var modelData
            property int index
            implicitHeight: 120
            activeFocusOnTab: true
            color: activeFocus ? Theme.primaryContainer : Theme.surfaceContainerLow
        }
    }
)";

// The busy flag is raised before the request and lowered on both outcomes. The error handler
// throws again after its toast: without that, the promise handed back to the reply box would count
// as fulfilled, and a refused send would look like a successful one. Scrolling to the end happens
// only after success.
const QByteArray kThread = R"(
    SupportThread { id: thread; objectName: "thread"; kind: "ticket"; number: "TK-3101" }
    MessageThread {
        id: conversation
        objectName: "conversation"
        anchors.top: parent.top
        anchors.bottom: box.top
        width: parent.width
        messages: thread.messages
        otherPartyName: "پشتیبانی"
    }
    ReplyBox {
        id: box
        objectName: "box"
        anchors.bottom: parent.bottom
        width: parent.width
        sendAction: (text, paths) => {
            box.busy = true
            return thread.reply(text, paths).then(() => {
                box.busy = false
                conversation.scrollToEnd()
            }, error => {
                box.busy = false
                Toast.error(box, error)
                throw error
            })
        }
    }
)";
} // namespace

// Qt Test runs each private slot as a test of its own. A failed QVERIFY or QCOMPARE returns from
// the slot at once, so later steps may rely on what earlier checks established, such as a non-null
// item.
class TestAccountWidgets : public QObject {
    Q_OBJECT
private slots:
    // Walks one list through its states in order: skeleton, failed first page, rows, failed second
    // page, complete. Each stage starts from the state the one before left, so the steps cannot be
    // reordered.
    void pagedListViewShowsEveryPresentation()
    {
        WidgetsScreen s;
        // The answer must be scripted before show(), which starts the first request. The 300 ms
        // delay keeps that request open long enough for the skeleton to be checked without a wait.
        s.server.script("GET", QStringLiteral("/tickets"),
                        SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")).delayed(300));
        QVERIFY(s.customer->show(kList, QSize(800, 500)));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        QVERIFY(s.visible(QStringLiteral("pagedListSkeleton")));
        // A failed first page: the full-area error, whose retry loads the list.
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("pagedListError")); }));
        s.customer->screenshotThemes(QStringLiteral("paged-list-error"));
        s.click(QStringLiteral("errorViewRetry"));
        // The retry is expected to get the server's ordinary answer. Asking for at least three
        // rows avoids depending on exactly how many the view has created.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("ticketRow")).size() >= 3; }));
        QVERIFY(!s.visible(QStringLiteral("pagedListError")));
        // More pages: the spinner footer.
        QVERIFY(s.visible(QStringLiteral("pagedListFooterSpinner")));
        s.customer->screenshotThemes(QStringLiteral("paged-list-items"));

        // A failed further page keeps the rows and shows the footer error; its retry
        // asks for that page again.
        s.server.script("GET", QStringLiteral("/tickets"), SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        auto *list = qobject_cast<QQuickItem *>(s.customer->find(QStringLiteral("pagedListItems")));
        QVERIFY(list);
        QTest::keyClick(s.customer->window(), Qt::Key_Tab);
        // Wherever the Tab went, this puts the focus on the list itself, so that the End key
        // reaches it.
        list->forceActiveFocus();
        // Jumping to the bottom makes the list ask for its second page, which gets the error
        // scripted above.
        QTest::keyClick(s.customer->window(), Qt::Key_End);
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("pagedListFooterError")); }));
        // The count is taken once the footer error is showing. A second End at the bottom must
        // leave it unchanged, so a failing page is not asked for again by scrolling, only by the
        // retry button.
        const int asked = int(s.server.requestsTo(QStringLiteral("/tickets")).size());
        QTest::keyClick(s.customer->window(), Qt::Key_End);
        // A request that should not happen gives nothing to wait for, so the test allows a stray
        // one 100 ms to arrive.
        QTest::qWait(100);
        QCOMPARE(int(s.server.requestsTo(QStringLiteral("/tickets")).size()), asked);
        s.customer->screenshotThemes(QStringLiteral("paged-list-footer-error"));
        s.click(QStringLiteral("inlineErrorRetry"));
        QVERIFY(s.customer->waitUntil([&] { return !s.visible(QStringLiteral("pagedListFooter")); }));
        QCOMPARE(s.server.requestsTo(QStringLiteral("/tickets")).last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        // The full count shows that the retried page was added to the first one exactly once: a
        // lost page would give fewer rows and a doubled one more.
        QCOMPARE(s.property("ticketsList", "model").value<QObject *>()->property("count").toInt(), 13);
    }

    // The list as a Tab stop shows its ring; Tab through rows past the bottom of the
    // view scrolls each focused row fully into view, and Shift+Tab brings the earlier
    // ones back.
    void aFocusedRowIsBroughtIntoView()
    {
        WidgetsScreen s;
        QVERIFY(s.customer->show(kFocusList, QSize(800, 500)));
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("ticketRow")).size() >= 3; }));
        auto *list = qobject_cast<QQuickItem *>(s.customer->find(QStringLiteral("pagedListItems")));
        QVERIFY(list);
        // Taken once in scene coordinates, which stays right because the window is not resized and
        // scrolling moves the rows, not the list item.
        const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        // Holds only when the focus is on a row and its whole rectangle lies inside the view. A
        // row cut off by one edge fails, while one lying flush with the edge passes.
        auto focusedRowInView = [&] {
            QQuickItem *row = s.customer->window()->activeFocusItem();
            if (!row || row->objectName() != QLatin1String("ticketRow"))
                return false;
            return view.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
        };
        // The list holding the focus itself shows a ring; a focused row has its own.
        QQuickItem *listRing = nullptr;
        // kFocusList gives its view no objectName, so the component's own name is found here;
        // kList replaces that name. Only direct children are searched, which keeps rings deeper
        // inside the rows out. The inner "view" hides the rectangle of the same name for this
        // statement.
        if (auto *view = qobject_cast<QQuickItem *>(s.customer->find(QStringLiteral("pagedListView"))))
            for (QQuickItem *child : view->childItems())
                if (child->objectName() == QLatin1String("focusRing"))
                    listRing = child;
        QVERIFY(listRing);
        QVERIFY(!listRing->isVisible());
        list->forceActiveFocus();
        QVERIFY(listRing->isVisible());
        // The first Tab goes from the list to its first row, so seven Tabs end on the seventh.
        // Each step is checked, because a row could be out of view midway and the last one still
        // be right.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(s.customer->window(), Qt::Key_Tab);
            QVERIFY2(focusedRowInView(), qPrintable(QStringLiteral("row %1 after Tab").arg(i)));
        }
        QVERIFY(!listRing->isVisible());
        // Seven rows of 120 pixels end at 840. To show that edge in a view at most 500 high, the
        // content has to move by about 340, hence the bound of 300.
        QVERIFY(list->property("contentY").toReal() > 300);
        // Six steps lead from the seventh row back to the first. A seventh would leave the rows,
        // and the check would fail.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(s.customer->window(), Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(focusedRowInView(), qPrintable(QStringLiteral("row %1 after Shift+Tab").arg(i)));
        }
    }

    void anEmptyListShowsItsDisplay()
    {
        WidgetsScreen s;
        // The fixture has already signed in the sample customer, so that session is ended and an
        // account without tickets takes its place before the list is first loaded.
        s.customer->signOut();
        s.customer->signIn(QStringLiteral("09120000055"));
        QVERIFY(s.customer->show(kList, QSize(800, 500)));
        QVERIFY(s.customer->waitUntil([&] { return s.visible(QStringLiteral("pagedListEmptyState")); }));
        QVERIFY(!s.visible(QStringLiteral("pagedListFooter")));
        QCOMPARE(s.property("emptyStateTitle", "text").toString(), QStringLiteral("تیکتی ندارید"));
        // kList supplies a title and an icon but no action, so no button may appear.
        QVERIFY(!s.visible(QStringLiteral("emptyStateAction")));
    }

    void threadAndReplyBoxSendTextWithTwoPictures()
    {
        WidgetsScreen s;
        QVERIFY(s.customer->show(kThread, QSize(1280, 800)));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("messageBubble")).size() == 2; }));
        const QList<QQuickItem *> bubbles = s.shown(QStringLiteral("messageBubble"));
        // The customer's own message says "شما"; the staff's carries its author.
        QStringList senders;
        for (QObject *o : s.customer->findAll(QStringLiteral("messageSender")))
            senders << o->property("text").toString();
        QCOMPARE(senders, QStringList({"شما", "پشتیبانی زنداوو"}));
        QVERIFY(s.visible(QStringLiteral("attachmentImage")));
        s.customer->screenshotThemes(QStringLiteral("message-thread"));

        // Nothing is sent for blank text without pictures.
        // (Only the reply address is counted: pictures of the thread may still be loading.)
        s.customer->find(QStringLiteral("replyField"))->setProperty("text", QStringLiteral("   "));
        s.click(QStringLiteral("replySend"));
        // Gives an unwanted request time to reach the server before its absence is checked.
        QTest::qWait(50);
        QVERIFY(s.server.requestsTo(QStringLiteral("/tickets/TK-3101/reply")).isEmpty());

        // Two pictures, one wider than 2048 pixels: both are attached as JPEG files.
        s.picker()->next = {PickedFile{s.picture(QStringLiteral("wide.png"), 3000), QStringLiteral("wide.png"), QStringLiteral("image/png"), 0},
                            PickedFile{s.picture(QStringLiteral("small.png"), 600), QStringLiteral("small.png"), QStringLiteral("image/png"), 0}};
        // The fake picker's files are set before this click because the click is what asks for
        // them.
        s.click(QStringLiteral("replyAttach"));
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("attachmentsThumb")).size() == 2; }));
        // The count is written in Persian digits: two pictures chosen out of at most four.
        QCOMPARE(s.property("attachmentsCount", "text").toString(), QStringLiteral("۲ از ۴"));
        // The spaces around the text are deliberate: the message part checked below must arrive
        // without them.
        s.customer->find(QStringLiteral("replyField"))->setProperty("text", QStringLiteral("  تصویر بسته‌بندی  "));
        s.customer->screenshotThemes(QStringLiteral("reply-box-attachments"));
        s.click(QStringLiteral("replySend"));
        QVERIFY(s.customer->waitUntil([&] { return !s.server.requestsTo(QStringLiteral("/tickets/TK-3101/reply")).isEmpty(); }));
        const SandboxRequest sent = s.server.requestsTo(QStringLiteral("/tickets/TK-3101/reply")).last();
        // The order of the parts matters here: the message comes first, then the pictures in the
        // order they were picked, both under the same repeated field name.
        const QList<SandboxPart> parts = sandboxMultipart(sent);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).name, QStringLiteral("message"));
        QCOMPARE(QString::fromUtf8(parts.at(0).content), QStringLiteral("تصویر بسته‌بندی"));
        QCOMPARE(parts.at(1).name, QStringLiteral("attachments[]"));
        QCOMPARE(parts.at(2).name, QStringLiteral("attachments[]"));
        // The PNG name arrives with a .jpg ending. Only the end is compared, so a prefix in front
        // of the name is allowed.
        QVERIFY(parts.at(1).fileName.endsWith(QStringLiteral("wide.jpg")));
        // The picture 3000 pixels wide is scaled down to the limit of 2048, while the one of 600
        // keeps its width and is not enlarged.
        QCOMPARE(QImage::fromData(parts.at(1).content).width(), 2048);
        QCOMPARE(QImage::fromData(parts.at(2).content).width(), 600);

        // Sent: the draft is cleared and the thread shows the new message.
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("messageBubble")).size() == 3; }));
        // The new bubble and the emptied draft need not appear in the same moment, so the
        // attachments get a wait of their own before the text and the busy flag are read.
        QVERIFY(s.customer->waitUntil([&] { return s.property("box", "attachments").toList().isEmpty(); }));
        QCOMPARE(s.property("replyField", "text").toString(), QString());
        QVERIFY(!s.property("box", "busy").toBool());

        // A refused send keeps the draft.
        s.server.script("POST", QStringLiteral("/tickets/TK-3101/reply"), SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        s.customer->find(QStringLiteral("replyField"))->setProperty("text", QStringLiteral("دوباره"));
        s.click(QStringLiteral("replySend"));
        // Both conditions are needed. The box is also not busy before the send starts, and the
        // second request is recorded before its answer has been handled; together they mean that
        // the refusal has come back.
        QVERIFY(s.customer->waitUntil([&] { return !s.property("box", "busy").toBool() && s.server.requestsTo(QStringLiteral("/tickets/TK-3101/reply")).size() == 2; }));
        // Leaves time for a late clearing of the draft to show itself before the text is compared.
        QTest::qWait(50);
        QCOMPARE(s.property("replyField", "text").toString(), QStringLiteral("دوباره"));
        QCOMPARE(s.shown(QStringLiteral("messageBubble")).size(), 3);
    }

    // A picked picture fills its tile with the tile's rounded corners, in both themes;
    // a file that cannot be read shows the broken-picture icon on a plain tile; the
    // tiles stand 10 pixels apart.
    void pickedThumbnailsHaveRoundedCorners()
    {
        WidgetsScreen s;
        const QString readable = s.picture(QStringLiteral("parcel.png"), 600);
        // Only the path is made and no file is written, so loading this picture has to fail.
        const QString missing = s.files.filePath(QStringLiteral("gone.png"));
        // Both paths are written into the QML as string literals, so the strip starts with its
        // pictures in a known order and no file picker is involved.
        const QByteArray body = "AttachmentsPicker { objectName: \"picker\"; x: 20; y: 20; width: 400; paths: [\""
                                + readable.toUtf8() + "\", \"" + missing.toUtf8() + "\"] }";
        QVERIFY(s.customer->show(body, QSize(440, 200)));
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("attachmentsThumb")).size() == 2; }));
        // The results are used by position: index 0 is taken as the readable picture and index 1
        // as the missing one, matching the order of the paths.
        const QList<QObject *> pictures = s.customer->findAll(QStringLiteral("attachmentsPicture"));
        QCOMPARE(pictures.size(), 2);
        QVERIFY(s.customer->waitUntil([&] { return pictures.at(0)->property("status").toInt() == 1; })); // Ready
        QCOMPARE(pictures.at(1)->property("status").toInt(), 2); // Error
        const QList<QObject *> broken = s.customer->findAll(QStringLiteral("attachmentsBroken"));
        // Both tiles contain the broken-picture icon, and only its visibility tells them apart, so
        // finding it is not enough.
        QCOMPARE(broken.size(), 2);
        QVERIFY(!qobject_cast<QQuickItem *>(broken.at(0))->isVisible());
        QVERIFY(qobject_cast<QQuickItem *>(broken.at(1))->isVisible());

        auto *thumb = qobject_cast<QQuickItem *>(pictures.at(0));
        // Right to left, the add tile stands first, at the right, 10 pixels from the first picture.
        QQuickItem *add = s.shown(QStringLiteral("attachmentsAdd")).value(0);
        QVERIFY(add);
        QCOMPARE(add->mapRectToScene(add->boundingRect()).left() - thumb->mapRectToScene(thumb->boundingRect()).right(), 10.0);
        const QColor blue("#2563EB");
        // Adds up the differences of the three channels, leaving room for small rendering changes.
        // Blue is (37, 99, 235): a pixel of (45, 105, 240) differs by 8 + 6 + 5 = 19 and matches,
        // while white differs by 218 + 156 + 20 = 394 and does not.
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
        };
        for (ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
            QVERIFY(s.customer->setTheme(theme));
            // Grabbed anew for each theme, after the switch, because the corners show the page's
            // colour and that changes with the theme.
            const QImage shot = s.customer->window()->grabWindow();
            // The grabbed image is in device pixels and the items are in logical ones. On a screen
            // with scale 2 the 440-pixel window gives an image 880 wide, so scene point (30, 30)
            // is read at pixel (60, 60).
            const qreal ratio = shot.width() / qreal(s.customer->window()->width());
            // Takes a point in the picture's own coordinates, moves it to the scene and scales it
            // to the grabbed image. It refers to this round's image and ratio, so it belongs
            // inside the loop.
            const auto at = [&](qreal x, qreal y) {
                const QPointF p = thumb->mapToScene(QPointF(x, y)) * ratio;
                return shot.pixelColor(p.toPoint());
            };
            QVERIFY2(near(at(thumb->width() / 2, thumb->height() / 2), blue), qPrintable(at(41, 41).name()));
            // Just inside the tile's edge: the picture along the sides, the page at the corners.
            QVERIFY(near(at(thumb->width() / 2, 1), blue));
            QVERIFY(near(at(1, thumb->height() / 2), blue));
            // Pixels run from 0 to width - 1, so width - 2 is one pixel in from the far edge, just
            // as 1 is from the near one. Square corners would be blue at these four points.
            for (const QPointF corner : {QPointF(1, 1), QPointF(thumb->width() - 2, 1), QPointF(1, thumb->height() - 2),
                                         QPointF(thumb->width() - 2, thumb->height() - 2)})
                QVERIFY2(!near(at(corner.x(), corner.y()), blue), qPrintable(at(corner.x(), corner.y()).name()));
        }
        s.customer->screenshotThemes(QStringLiteral("attachments-strip"));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void attachmentsOnlyOpenWebAddresses()
    {
        // The messages are given as literals, so no thread is loaded from the server. In the raw
        // string the "\/" reaches QML unchanged, where it reads as a plain slash.
        WidgetsScreen s;
        const QByteArray body = R"qml(
            MessageThread {
                objectName: "conversation"
                anchors.fill: parent
                messages: [
                    { body: "", fromOtherParty: true, authorName: "", time: "",
                      attachments: [ { url: "javascript:alert(1)", name: "", isImage: false },
                                     { url: "https:\/\/zendavo.ir/files/a.pdf", name: "فاکتور.pdf", isImage: false } ] }
                ]
                otherPartyName: "داور / فروشنده"
            }
        )qml";
        QVERIFY(s.customer->show(body, QSize(800, 600)));
        QVERIFY(s.customer->waitUntil([&] { return s.shown(QStringLiteral("attachmentFile")).size() == 2; }));
        // The message has an empty author name, so the sender line falls back to the other party's
        // name.
        QCOMPARE(s.property("messageSender", "text").toString(), QStringLiteral("داور / فروشنده"));
        QVERIFY(!s.visible(QStringLiteral("messageBody")));
        auto *launcher = static_cast<FakeUrlLauncherService *>(s.customer->scope().platform()->urlLauncher());
        s.click(QStringLiteral("attachmentFile"), 0);
        s.click(QStringLiteral("attachmentFile"), 1);
        // Launches may come slightly after the clicks; the pause also lets an unwanted one show
        // up.
        QTest::qWait(50);
        // Comparing the whole list checks two things at once: the script address opened nothing,
        // and the web address was opened exactly once.
        QCOMPARE(launcher->launched, QList<QUrl>({QUrl(QStringLiteral("https://zendavo.ir/files/a.pdf"))}));
        QStringList names;
        for (QObject *o : s.customer->findAll(QStringLiteral("attachmentFile")))
            names << o->property("attachment").toMap().value(QStringLiteral("name")).toString();
        QCOMPARE(names.size(), 2);
    }

    void anEmptyConversationSaysSo()
    {
        WidgetsScreen s;
        QVERIFY(s.customer->show("MessageThread { anchors.fill: parent; messages: [] }", QSize(800, 600)));
        // Checked without a wait, since the empty list is a literal and nothing has to load first.
        QVERIFY(s.visible(QStringLiteral("messageThreadEmpty")));
        QVERIFY(!s.visible(QStringLiteral("messageThreadList")));
    }
};
// The .moc file included after this line is needed because the class with Q_OBJECT is defined in a
// .cpp file; without it the class's meta-object code would be missing at link time.
KELVARO_TEST(TestAccountWidgets)
#include "test_account_widgets.moc"
