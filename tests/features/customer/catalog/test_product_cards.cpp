// The product card and row as drawn: the out-of-stock wash lies over the picture in
// one tone from its top to its bottom edge, and cards, rows and the home search bar
// stand on the theme's soft shadow, drawn and cut by nothing around them.
#include "kelvaro_test.h"

#include "qml_harness.h"
#include "sample_server.h"
#include "screenshots.h"
#include "core/platform/platform_registry.h"
#include "core/storage/device_info.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <functional>

namespace {
void collectNamed(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &out)
{
    if (!item->isVisible())
        return;
    if (item->objectName().startsWith(prefix))
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collectNamed(child, prefix, out);
}
// Visible items whose name starts with the prefix, through the visual tree.
QList<QQuickItem *> shownItems(QQuickWindow *window, const QString &prefix)
{
    QList<QQuickItem *> out;
    collectNamed(window->contentItem(), prefix, out);
    return out;
}

void prepareCards(QmlHarness &h, bool dark)
{
    supplyDeviceInfo(h.scope(), DeviceInfo::collect(*h.registry().preferences(), &h.registry()));
    themeProvider(h.scope())->setMode(dark ? Theme::Dark : Theme::Light);
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QColor pixelAt(const QImage &picture, QPointF at)
{
    return QColor::fromRgb(picture.pixel(at.toPoint()));
}

int channelGap(const QColor &a, const QColor &b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

const char kSoldOutCard[] = "{ id: 7, slug: \"tea-maker\", name: \"چای‌ساز رومیزی\", price: 32500000, inStock: false }";
} // namespace

class TestProductCards : public QObject {
    Q_OBJECT
private slots:
    // Over a black picture area the wash shows its own tone: the surface colour at
    // 45 %, the same along the lower corners as in the middle (a second layer there
    // would lighten, or darken, that strip).
    void outOfStockWashIsOneTone_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void outOfStockWashIsOneTone()
    {
        QFETCH(bool, dark);
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepareCards(h, dark);
        QQuickWindow *window =
            h.load(QByteArray("ProductCardTile { x: 30; y: 30; width: 200; height: 320; card: (") + kSoldOutCard + ") }",
                   QSize(400, 420));
        QVERIFY(window);
        QQuickItem *area = h.item(QStringLiteral("productHeroTag:product-7-list"));
        QQuickItem *wash = h.item(QStringLiteral("outOfStockWash"));
        QQuickItem *backdrop = h.item(QStringLiteral("productPictureBackdrop"));
        QVERIFY(area && backdrop && wash && wash->isVisible());
        QVERIFY(h.item(QStringLiteral("outOfStockBadge")));
        QVERIFY(backdrop->setProperty("color", QColor(Qt::black)));
        QVERIFY(QQuickTest::qWaitForPolish(window));
        h.settle(100);

        const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRectF box = sceneRect(area);
        QCOMPARE(sceneRect(wash), box);
        const QColor surface = dark ? AppTheme::dark().scheme.surface : AppTheme::light().scheme.surface;
        const QColor expected = QColor::fromRgbF(surface.redF() * 0.45f, surface.greenF() * 0.45f, surface.blueF() * 0.45f);
        // Beside the picture's margin (the picture itself is 10 in), top to bottom, at
        // both sides: the middle, the lower 20 (the corners' strip) and the last rows.
        for (qreal x : {box.left() + 5, box.right() - 5}) {
            for (qreal y : {box.center().y(), box.bottom() - 16, box.bottom() - 3}) {
                const QColor got = pixelAt(picture, QPointF(x, y));
                QVERIFY2(channelGap(got, expected) <= 2,
                         qPrintable(QStringLiteral("%1 at %2,%3, not %4").arg(got.name()).arg(x).arg(y).arg(expected.name())));
            }
        }
        QVERIFY(h.warnings().isEmpty());
        if (Screenshots::wanted()) {
            backdrop->setProperty("color", dark ? AppTheme::dark().scheme.surfaceContainerLow : AppTheme::light().scheme.surfaceContainerLow);
            Screenshots::save(window, dark ? QStringLiteral("product-card-out-of-stock-dark")
                                           : QStringLiteral("product-card-out-of-stock-light"),
                              300);
        }
    }

    // Each stands on the theme's soft shadow, its box the card's own, reaching out
    // beyond it where nothing that clips cuts it off, and visibly darker under the card
    // than the page is without it.
    // A grid card holds no square, opaque box. The software renderer leaves out what
    // such a box covers of the pieces under it, and paints each of those pieces line by
    // line around the hole instead of filling it at once: a fifth of the grid's frame
    // (tools/bench/grid.sh). The picture area's lower corners are squared by a clip.
    void aCardHoldsNoSquareOpaqueBox_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<bool>("dark");
        const QByteArray full = "{ id: 8, slug: \"kettle\", name: \"کتری برقی\", price: 21000000, comparePrice: 25000000, "
                                "percent: 16, ratingAverage: 4.5, ratingCount: 12, promotionLabel: \"فروش ویژه\", "
                                "sponsored: true, digital: true, sellerName: \"فروشگاه آفتاب\" }";
        QTest::newRow("full card, light") << full << false;
        QTest::newRow("full card, dark") << full << true;
        QTest::newRow("sold out") << QByteArray(kSoldOutCard) << false;
    }
    void aCardHoldsNoSquareOpaqueBox()
    {
        QFETCH(QByteArray, card);
        QFETCH(bool, dark);
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepareCards(h, dark);
        QQuickWindow *window = h.load(
            "ProductCardTile { x: 30; y: 30; width: 200; height: 360; showSeller: true; card: (" + card + ") }",
            QSize(400, 440));
        QVERIFY(window);
        QVERIFY(QQuickTest::qWaitForPolish(window));
        h.settle(100);
        QStringList boxes;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible() || item->opacity() < 1)
                return;
            if (QByteArray(item->metaObject()->className()).startsWith("QQuickRectangle")
                && item->property("radius").toReal() == 0 && item->property("color").value<QColor>().alpha() == 255
                && item->width() > 0 && item->height() > 0)
                boxes << QStringLiteral("%1 in %2").arg(item->objectName(), item->parentItem()->objectName());
            const auto children = item->childItems();
            for (QQuickItem *child : children)
                walk(child);
        };
        walk(window->contentItem()->childItems().first());
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u", ")));
        // The picture area still has square lower corners: its colour reaches them.
        QQuickItem *area = h.item(QStringLiteral("productHeroTag:product-") + (card.contains("id: 7") ? "7" : "8") + "-list");
        QVERIFY(area);
        const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QColor low = dark ? AppTheme::dark().scheme.surfaceContainerLow : AppTheme::light().scheme.surfaceContainerLow;
        const QRectF box = sceneRect(area);
        if (!card.contains("inStock: false")) {
            for (QPointF at : {QPointF(box.left() + 1, box.bottom() - 1), QPointF(box.right() - 1, box.bottom() - 1)})
                QVERIFY2(channelGap(pixelAt(picture, at), low) <= 2, qPrintable(pixelAt(picture, at).name()));
        }
        QVERIFY(h.warnings().isEmpty());
    }

    void cardsAndRowsStandOnTheSoftShadow_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shadowName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QSize>("size");
        // The grid's cards, not those of the sponsored shelf above it.
        QTest::newRow("grid card")
            << QByteArray("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\" }")
            << QStringLiteral("productCardShadow") << QStringLiteral("productCard:") << QSize(1280, 900);
        QTest::newRow("grid card, narrower window")
            << QByteArray("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\" }")
            << QStringLiteral("productCardShadow") << QStringLiteral("productCard:") << QSize(1000, 900);
        QTest::newRow("list row")
            << QByteArray("ProductListScreen { anchors.fill: parent; scope: \"category\"; slug: \"digital\" }")
            << QStringLiteral("productListTileShadow") << QStringLiteral("productListTile:") << QSize(1000, 900);
        QTest::newRow("shelf card")
            << QByteArray("Column { y: 40; width: parent.width; ProductShelf { width: parent.width; title: \"پرفروش‌ها\"; "
                          "animated: false; products: [") + kSoldOutCard
                   + ", { id: 8, slug: \"kettle\", name: \"کتری برقی\", price: 18900000, inStock: true }] } }"
            << QStringLiteral("productCardShadow") << QStringLiteral("productCard:") << QSize(800, 440);
        QTest::newRow("home search bar")
            << QByteArray("Column { y: 40; width: parent.width; HomeSearchBar { width: parent.width } }")
            << QStringLiteral("homeSearchBarShadow") << QStringLiteral("homeSearchBar") << QSize(800, 200);
    }
    void cardsAndRowsStandOnTheSoftShadow()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shadowName);
        QFETCH(QString, boxName);
        QFETCH(QSize, size);
        SampleServer site;
        QVERIFY(site.listening);
        QmlHarness h;
        prepareCards(h, false);
        QQuickWindow *window = h.load(body, size);
        QVERIFY(window);
        if (QByteArray(QTest::currentDataTag()) == "list row") {
            QTRY_VERIFY_WITH_TIMEOUT(!shownItems(window, QStringLiteral("viewSwitch")).isEmpty(), 10000);
            h.click(shownItems(window, QStringLiteral("viewSwitch")).first());
        }
        QQuickItem *view = nullptr;
        if (QByteArray(QTest::currentDataTag()).startsWith("grid card")) {
            QTRY_VERIFY_WITH_TIMEOUT(view = h.item(QStringLiteral("productListGrid")), 10000);
        }
        auto firstShadow = [&]() -> QQuickItem * {
            const QList<QQuickItem *> all = shownItems(window, shadowName);
            for (QQuickItem *s : all) {
                if (!view)
                    return s;
                if (!QRectF(QPointF(0, 0), QSizeF(window->size())).contains(sceneRect(s)))
                    continue;
                QQuickItem *up = s;
                while (up && up != view && up->objectName() != u"shelfList")
                    up = up->parentItem();
                if (up == view)
                    return s;
            }
            return nullptr;
        };
        if (view) {
            // Its first row whole in the window, just under the toolbar that stays (the
            // list opens at its top, above the scope header and the sponsored shelf).
            QTRY_VERIFY_WITH_TIMEOUT(!shownItems(window, shadowName).isEmpty(), 10000);
            auto *header = view->property("headerItem").value<QQuickItem *>();
            QVERIFY(header);
            view->setProperty("contentY", view->property("originY").toReal() + header->height() - 120);
        }
        QTRY_VERIFY_WITH_TIMEOUT(firstShadow(), 10000);
        QVERIFY(QQuickTest::qWaitForPolish(window));
        h.settle(400);

        QQuickItem *shadow = firstShadow();
        const BoxShadow soft = AppColors::softShadow(false);
        QCOMPARE(shadow->property("color").value<QColor>(), soft.color);
        QCOMPARE(shadow->property("offsetY").toReal(), soft.dy);
        const qreal blur = shadow->property("blur").toReal();
        QCOMPARE(blur, soft.blur);
        // Its box is the card (or the field) it stands under.
        QQuickItem *owner = shadow->parentItem();
        while (owner && !owner->objectName().startsWith(boxName))
            owner = owner->parentItem();
        QVERIFY(owner);
        const QRectF whole = sceneRect(shadow);
        const QRectF box = whole.adjusted(blur, blur, -blur, -blur);
        // What is drawn: the box moved by the offset and blurred, within the item.
        const QRectF reach = whole.intersected(whole.translated(soft.dx, soft.dy));
        QVERIFY2(sceneRect(owner).contains(box.adjusted(0.5, 0.5, -0.5, -0.5)),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        for (QQuickItem *up = shadow->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            QVERIFY2(sceneRect(up).adjusted(-0.5, -0.5, 0.5, 0.5).contains(reach),
                     qPrintable(QStringLiteral("%1 cuts the shadow: %2,%3 %4x%5 in %6,%7 %8x%9")
                                   .arg(up->objectName()).arg(reach.x()).arg(reach.y()).arg(reach.width()).arg(reach.height())
                                   .arg(sceneRect(up).x()).arg(sceneRect(up).y()).arg(sceneRect(up).width()).arg(sceneRect(up).height())));
        }

        if (view) {
            // The grid's row is inset 20 at both sides.
            qreal left = window->width();
            qreal right = 0;
            for (QQuickItem *s : shownItems(window, shadowName)) {
                const QRectF card = sceneRect(s).adjusted(blur, blur, -blur, -blur);
                if (qAbs(card.top() - box.top()) < 1) {
                    left = qMin(left, card.left());
                    right = qMax(right, card.right());
                }
            }
            QCOMPARE(qRound(left), 20);
            QCOMPARE(qRound(right), window->width() - 20);
        }

        // Drawn: just under the box's lower edge the page is darker with the shadow.
        const QPointF under(box.center().x(), box.bottom() + 8);
        const QColor with = pixelAt(window->grabWindow().convertToFormat(QImage::Format_RGB32), under);
        shadow->setVisible(false);
        h.settle(50);
        const QColor without = pixelAt(window->grabWindow().convertToFormat(QImage::Format_RGB32), under);
        shadow->setVisible(true);
        QVERIFY2(without.lightness() - with.lightness() >= 3,
                 qPrintable(QStringLiteral("%1 with the shadow, %2 without").arg(with.name(), without.name())));
        QVERIFY(h.warnings().isEmpty());

        const QString name = QStringLiteral("product-shadow-")
            + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        Screenshots::save(window, name + QStringLiteral("-light"), 300);
        themeProvider(h.scope())->setMode(Theme::Dark);
        Screenshots::save(window, name + QStringLiteral("-dark"), 400);
    }
};

KELVARO_TEST(TestProductCards)
#include "test_product_cards.moc"
