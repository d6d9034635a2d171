// Server HTML: per-element styles, tables split out of rich views, images through the
// loader only, and where tapped links go (in the app, the browser, or nowhere).
#include "kelvaro_test.h"

#include "core/platform/platform_registry.h"
#include "core/widgets/html_content.h"
#include "core/widgets/link_opener.h"
#include "fake_platform.h"
#include "qml_harness.h"

#include <QSignalSpy>

// Checks server HTML at three levels. The static HtmlContent functions are compared as exact
// strings. LinkOpener runs with a fake launcher and a recorded push, so a tapped link's
// destination can be read back. HtmlView and the Links functions run inside a QML harness that has
// a launcher of its own. Every test builds its own objects, so the slots can run in any order. A
// slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name once for
// each row.
class TestHtmlView : public QObject {
    Q_OBJECT
private slots:
    // Blanks count as no content both in the functions and in the view. The view must also give up
    // its height, or a layout around it would keep an empty gap.
    void blankHtmlShowsNothing()
    {
        QVERIFY(HtmlContent::isBlank(QStringLiteral("  \n\t ")));
        QVERIFY(HtmlContent::blocks(QStringLiteral("   "), true, false).isEmpty());
        QmlHarness harness;
        QVERIFY(harness.load("HtmlView { objectName: \"html\"; width: 400; html: \"   \" }"));
        QQuickItem *view = harness.item(QStringLiteral("html"));
        QVERIFY(!view->isVisible());
        QCOMPARE(view->height(), 0.0);
    }

    // The rows feed styled(), whose output is compared character by character, so the order of the
    // CSS properties and the spaces between them are part of what is fixed here. A new default
    // style means a new expected string.
    void stylesAreAddedPerElement_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<QString>("expected");
        QTest::newRow("paragraph") << QStringLiteral("<p>a</p>") << false << false << QStringLiteral("<p style=\"margin: 0 0 12px\">a</p>");
        // The server's single-quoted style is rebuilt as one double-quoted attribute, with the
        // defaults first. In CSS the later of two equal declarations wins, so putting color:red
        // last lets the server override a default.
        QTest::newRow("heading keeps server style last")
            << QStringLiteral("<h2 style='color:red'>t</h2>") << false << false
            << QStringLiteral("<h2 style=\"margin: 16px 0 8px; line-height: 1.6; color:red\">t</h2>");
        // This row and the next give the same input with the rich flag off and on. Off, the tag
        // must come back unchanged, without even an empty style attribute.
        QTest::newRow("quote only in rich") << QStringLiteral("<blockquote>q</blockquote>") << false << false << QStringLiteral("<blockquote>q</blockquote>");
        QTest::newRow("quote in rich")
            << QStringLiteral("<blockquote>q</blockquote>") << true << false
            << QStringLiteral("<blockquote style=\"background-color: rgba(245, 158, 11, 0.12); border-right: 4px solid #F59E0B; padding: 10px 12px; margin: 12px 0\">q</blockquote>");
        // In a plain view just the table tag gets a style and its cells stay bare. With the rich
        // and nested flags set, as in the next row, the table gets borders instead of a width and
        // the td is styled too.
        QTest::newRow("plain table full width") << QStringLiteral("<table><tr><td>x</td></tr></table>") << false << false
                                                << QStringLiteral("<table style=\"width: 100%\"><tr><td>x</td></tr></table>");
        QTest::newRow("nested table keeps its width")
            << QStringLiteral("<table><tr><td>x</td></tr></table>") << true << true
            << QStringLiteral("<table style=\"border-collapse: collapse; border-style: solid; border-width: 1px; border-color: #DCDAE5\"><tr><td style=\"border: 1px solid rgba(0, 0, 0, 0.14); padding: 6px 8px; vertical-align: top\">x</td></tr></table>");
        // The opening p tag stands inside a comment and the real one is a closing tag, so neither
        // may gain a style and the text comes back as it was.
        QTest::newRow("closing tags and comments untouched")
            << QStringLiteral("<!-- <p> -->text</p>") << false << false << QStringLiteral("<!-- <p> -->text</p>");
        // The bracket inside the quoted alt must not end the tag. If it did, the style would land
        // in the middle of the attribute; it belongs after src=x, set off by a space because that
        // value has no quotes.
        QTest::newRow("attribute with bracket") << QStringLiteral("<img alt=\"a>b\" src=x>") << false << false
                                                << QStringLiteral("<img alt=\"a>b\" src=x style=\"border-radius: 16px; max-width: 100%\">");
    }
    void stylesAreAddedPerElement()
    {
        QFETCH(QString, html);
        QFETCH(bool, rich);
        QFETCH(bool, nested);
        QFETCH(QString, expected);
        QCOMPARE(HtmlContent::styled(html, rich, nested, false), expected);
    }

    // The outer table holds another one, so the splitter has to count nesting. Stopping at the
    // first closing table tag would leave the rest of the outer table in the text block that
    // follows.
    void richViewsSplitOutTables()
    {
        const QString html = QStringLiteral("<p>a</p><table><tr><td><table><tr><td>in</td></tr></table></td></tr></table><p>b</p>");
        const QList<HtmlBlock> rich = HtmlContent::blocks(html, true, false);
        QCOMPARE(rich.size(), 3);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the comma inside them would split the macro's argument. The expected text also shows
        // that blocks() returns its parts without added styles.
        QCOMPARE(rich[0], (HtmlBlock{HtmlBlock::Text, QStringLiteral("<p>a</p>")}));
        QCOMPARE(rich[1].kind, HtmlBlock::Table);
        // Ending with both closing tags proves that the inner table stayed inside its parent's
        // block.
        QVERIFY(rich[1].html.endsWith(QLatin1String("</table></td></tr></table>")));
        QCOMPARE(rich[2], (HtmlBlock{HtmlBlock::Text, QStringLiteral("<p>b</p>")}));
        // Without the rich flag the whole HTML stays one block, and so it does when the third
        // argument is true, even in a rich view.
        QCOMPARE(HtmlContent::blocks(html, false, false).size(), 1);
        QCOMPARE(HtmlContent::blocks(html, true, true).size(), 1);
    }

    void imagesGoThroughTheLoaderOnly()
    {
        const QString routed = HtmlContent::routeImages(
            QStringLiteral("<img src=\"https://cdn.x.ir/a.jpg?w=1\"><img src='/media/b.png'><img src=\"file:///etc/passwd\">"
                           "<img src=\"data:image/png;base64,AAA\">"),
            QStringLiteral("kelvaro-images"), 600, QUrl(QStringLiteral("https://zendavo.ir")));
        QVERIFY(routed.contains(QLatin1String("src=\"image://kelvaro-images/600/https%3A%2F%2Fcdn.x.ir%2Fa.jpg%3Fw%3D1\"")));
        QVERIFY(routed.contains(QLatin1String("image://kelvaro-images/600/https%3A%2F%2Fzendavo.ir%2Fmedia%2Fb.png")));
        QVERIFY(!routed.contains(QLatin1String("file:")));
        QVERIFY(!routed.contains(QLatin1String("data:")));
    }

    // The handled column is what open() returns. The pushed and launched columns hold the expected
    // destination, and an empty one means that nothing went that way. No row fills both, and the
    // rows that are not handled leave both empty.
    void linksGoWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("launched");
        // The mapper in the test finds three path parts here (c, product, abc) and gives nothing,
        // so the push has to come from the opener knowing such paths itself.
        QTest::newRow("in-app path") << QStringLiteral("/c/product/abc") << true << QStringLiteral("/c/product/abc") << QString();
        QTest::newRow("site link mapped") << QStringLiteral("https://zendavo.ir/product/abc") << true << QStringLiteral("/c/product/abc") << QString();
        // Given this text as it stands, the test's mapper would answer /c/page/about. Expecting
        // the site's address instead checks that a relative link does not reach the mapper
        // unresolved.
        QTest::newRow("relative without slash opens the site")
            << QStringLiteral("page/about") << true << QString() << QStringLiteral("https://zendavo.ir/page/about");
        QTest::newRow("unmapped path opens the site") << QStringLiteral("/x/y") << true << QString() << QStringLiteral("https://zendavo.ir/x/y");
        QTest::newRow("other site") << QStringLiteral("https://example.org/a") << true << QString() << QStringLiteral("https://example.org/a");
        QTest::newRow("mail opens outside")
            << QStringLiteral("mailto:info@zendavo.ir") << true << QString() << QStringLiteral("mailto:info@zendavo.ir");
        QTest::newRow("telephone opens outside")
            << QStringLiteral("tel:+982112345678") << true << QString() << QStringLiteral("tel:+982112345678");
        // A mail link without a recipient is refused, although the scheme itself is accepted two
        // rows above.
        QTest::newRow("empty mail ignored") << QStringLiteral("mailto:") << false << QString() << QString();
        QTest::newRow("file ignored") << QStringLiteral("file:///etc/passwd") << false << QString() << QString();
        QTest::newRow("script ignored") << QStringLiteral("javascript:alert(1)") << false << QString() << QString();
        // An app scheme link that the mapper does not know has no fallback to the browser, unlike
        // an unknown path, which opens on the site.
        QTest::newRow("unmapped scheme link ignored") << QStringLiteral("zendavo://nothing/here") << false << QString() << QString();
        // The square bracket opens an IPv6 host and is not closed, so the text does not parse as a
        // URL.
        QTest::newRow("not an address") << QStringLiteral("http://[bad") << false << QString() << QString();
        QTest::newRow("empty") << QStringLiteral("  ") << false << QString() << QString();
    }
    void linksGoWhereTheyBelong()
    {
        QFETCH(QString, link);
        QFETCH(bool, handled);
        QFETCH(QString, pushed);
        QFETCH(QString, launched);
        FakeUrlLauncherService launcher;
        // The opener gets a pointer to the launcher, so the launcher is declared first and is
        // destroyed last.
        LinkOpener opener(&launcher, QUrl(QStringLiteral("https://zendavo.ir")));
        // A stand-in for the deep link mapper: product pages of the site and the scheme.
        opener.setMapper([](const QUrl &url) -> std::optional<QString> {
            // Empty parts are skipped, so "/product/abc" and "/product/abc/" both give two parts,
            // product and abc. An empty host is let through as well, for links that are just a
            // path.
            const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if ((url.host() == QLatin1String("zendavo.ir") || url.host().isEmpty()) && parts.size() == 2
                && parts[0] == QLatin1String("product"))
                return QStringLiteral("/c/product/") + parts[1];
            // This matches only when the host is empty. Once page/about has been resolved against
            // the site it has a host, falls through to nullopt and is opened in the browser.
            if (url.host().isEmpty() && parts.size() == 2 && parts[0] == QLatin1String("page"))
                return QStringLiteral("/c/page/") + parts[1];
            return std::nullopt;
        });
        QStringList pushes;
        opener.setPush([&pushes](const QString &location) { pushes << location; });
        // The push and the launch are read straight after this call, so both must have happened by
        // the time open() returns.
        QCOMPARE(opener.open(link), handled);
        // Comparing whole lists also catches a link that is pushed twice, or pushed and launched
        // together.
        QCOMPARE(pushes, pushed.isEmpty() ? QStringList() : QStringList{pushed});
        QCOMPARE(launcher.launched, launched.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(launched)});
    }

    // The web-only entry opens http and https pages with a host and nothing else: not
    // the mail and telephone links that a tapped link may open, not files or scripts.
    void onlyWebPagesOpenAsWebPages_data()
    {
        // Unlike the table for tapped links, this one has no destination column: an accepted
        // address is counted as one launch, and a push is wrong in every row.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://zendavo.ir/product/abc") << true;
        QTest::newRow("http with a query") << QStringLiteral("http://tipax.ir/track?code=12") << true;
        // QUrl turns the scheme to lower case while parsing, so capitals must make no difference.
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://tracking.post.ir/1") << true;
        QTest::newRow("telephone") << QStringLiteral("tel:+982112345678") << false;
        QTest::newRow("mail") << QStringLiteral("mailto:info@zendavo.ir") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("app scheme") << QStringLiteral("zendavo://product/abc") << false;
        QTest::newRow("web scheme without a host") << QStringLiteral("https:///product/abc") << false;
        // Without a scheme the text parses as a relative path with no host, however much it looks
        // like a site's address.
        QTest::newRow("no scheme") << QStringLiteral("tracking.post.ir/1") << false;
        QTest::newRow("in-app path") << QStringLiteral("/c/product/abc") << false;
        QTest::newRow("not an address") << QStringLiteral("http://[bad") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebPagesOpenAsWebPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        FakeUrlLauncherService launcher;
        LinkOpener opener(&launcher, QUrl(QStringLiteral("https://zendavo.ir")));
        QStringList pushes;
        opener.setPush([&pushes](const QString &location) { pushes << location; });
        // Strict parsing turns a malformed address into an invalid URL instead of repairing it, so
        // openWeb() is given the bad rows as invalid.
        QCOMPARE(opener.openWeb(QUrl(address, QUrl::StrictMode)), opened);
        QCOMPARE(launcher.launched.size(), opened ? 1 : 0);
        QVERIFY(pushes.isEmpty());

        // QML's entry reads the text the same way (blanks around it skipped).
        QmlHarness harness;
        // The second half repeats the row through QML. The harness has its own launcher, so its
        // count starts at zero whatever the first half launched. The empty row arrives here as
        // three blanks.
        QVERIFY(harness.load("function openWeb(address) { return Links.openWeb(address) }"));
        QCOMPARE(harness.call("openWeb", {QStringLiteral("  ") + address + QStringLiteral(" ")}).toBool(), opened);
        QCOMPARE(harness.urlLauncher().launched.size(), opened ? 1 : 0);
    }

    // No push function is set here, so the opener has to fall back to its signal and still report
    // the link as handled. The location keeps its query, or the page number would be lost.
    void withoutARouterInAppLinksAreAnnounced()
    {
        FakeUrlLauncherService launcher;
        LinkOpener opener(&launcher, QUrl(QStringLiteral("https://zendavo.ir")));
        // The spy has to be connected before open() is called, since it records nothing that was
        // emitted earlier.
        QSignalSpy requested(&opener, &LinkOpener::inAppLinkRequested);
        QVERIFY(opener.open(QStringLiteral("/c/brand/x?page=2")));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toString(), QStringLiteral("/c/brand/x?page=2"));
    }

    // The callback's result decides: true means the link has been taken care of and nothing is
    // launched, false passes it on to the usual opening.
    void theViewAsksItsCallbackFirst()
    {
        QmlHarness harness;
        QVERIFY(harness.load("property var seen: []\n"
                             "HtmlView { objectName: \"html\"; width: 400; html: \"<p><a href='https://example.org/x'>x</a></p>\";\n"
                             "  linkCallback: link => { root.seen.push(link); return link.indexOf('example') >= 0 } }"));
        QQuickItem *view = harness.item(QStringLiteral("html"));
        QVERIFY(view->isVisible());
        // An untyped parameter of a QML function is a QVariant to the meta-object system, so the
        // argument has to be wrapped as one for the call to match.
        QVERIFY(QMetaObject::invokeMethod(view, "openLink", Q_ARG(QVariant, QStringLiteral("https://example.org/x"))));
        QVERIFY(harness.urlLauncher().launched.isEmpty());
        QVERIFY(QMetaObject::invokeMethod(view, "openLink", Q_ARG(QVariant, QStringLiteral("https://other.org/y"))));
        QCOMPARE(harness.urlLauncher().launched, QList<QUrl>{QUrl(QStringLiteral("https://other.org/y"))});
        // Two entries show that the callback was asked about the second link too, not just about
        // the one it took.
        QCOMPARE(harness.root()->property("seen").toList().size(), 2);
    }

    // Forty columns make the table far wider than the 500 of the view, so the rich view has to put
    // it in a scroller.
    void richTablesScrollSideways()
    {
        QmlHarness harness;
        QString cells;
        for (int i = 0; i < 40; ++i)
            cells += QStringLiteral("<td>ستون‌شمارهٔ%1</td>").arg(i);
        // This is pasted into a double-quoted QML string below, so it must not contain a double
        // quote. Both views bind to that one property and so show the same HTML.
        const QByteArray html = ("<p>پیش</p><table><tr>" + cells + "</tr></table>").toUtf8();
        QVERIFY(harness.load("Column { width: 500\n"
                             "  HtmlView { objectName: \"rich\"; width: 500; rich: true; html: root.html }\n"
                             "  HtmlView { objectName: \"plain\"; width: 500; html: root.html } }\n"
                             "property string html: \"" + html + "\"",
                             QSize(500, 700)));
        QQuickItem *scroller = harness.item(QStringLiteral("htmlTableScroller"));
        QVERIFY(scroller);
        QVERIFY(scroller->property("contentWidth").toReal() > scroller->width());
        // At most 2.2 times the window's width.
        QVERIFY(scroller->property("contentWidth").toReal() <= 500 * 2.2 + 1);
        // The plain view keeps the table in its text, the view's width.
        QQuickItem *plain = harness.item(QStringLiteral("plain"));
        QCOMPARE(plain->width(), 500.0);
        QVERIFY(harness.warnings().isEmpty());
    }

    // A missing address and a refused one both end in a toast, but with different texts, so the
    // user can tell them apart. The launcher's list is not reset between the calls: after the one
    // good address its size has to stay at 1.
    void productPageOnTheSite()
    {
        QmlHarness harness;
        QVERIFY(harness.load("Item { objectName: \"asker\" }"));
        QQuickItem *asker = harness.item(QStringLiteral("asker"));
        // The opener comes from the harness's scope, so that its launches show up in
        // harness.urlLauncher().
        LinkOpener *opener = linkOpenerProvider(harness.scope());
        Links::openProductOnSite(opener, asker, std::nullopt);
        QCOMPARE(harness.find(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("نشانی صفحهٔ این کالا در دسترس نیست."));
        QVERIFY(harness.urlLauncher().launched.isEmpty());
        Links::openProductOnSite(opener, asker, QStringLiteral("https://zendavo.ir/product/abc"));
        QCOMPARE(harness.urlLauncher().launched, QList<QUrl>{QUrl(QStringLiteral("https://zendavo.ir/product/abc"))});
        // Only web addresses are opened outside.
        Links::openProductOnSite(opener, asker, QStringLiteral("file:///etc/passwd"));
        QCOMPARE(harness.urlLauncher().launched.size(), 1);
        QCOMPARE(harness.find(QStringLiteral("toastMessage"))->property("text").toString(), QStringLiteral("باز کردن لینک ممکن نشد."));
        // A dialler link is not a page of the site either.
        Links::openProductOnSite(opener, asker, QStringLiteral("tel:+982112345678"));
        QCOMPARE(harness.urlLauncher().launched.size(), 1);
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that the members that Q_OBJECT declares would have no definition.
KELVARO_TEST(TestHtmlView)
#include "test_html_view.moc"
