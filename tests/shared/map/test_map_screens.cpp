// The location field and the map picker loaded offscreen against the substitute map
// service: what they show, the picker's start, zoom, search and confirmation, and
// the picker without the service (OpenStreetMap tiles, no search, no address).
#include "kelvaro_test.h"

#include "customer_test_scope.h"
#include "map/sandbox_map.h"
#include "sandbox_server.h"
#include "screen_driver.h"
#include "screenshots.h"
#include "shared/map/map_settings.h"
#include "shared/map/map_texts.h"
#include "shared/map/map_view.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace std::chrono_literals;

namespace {
// A field whose owner keeps the point and records what the field reports.
const QByteArray kField = R"(
    property var picked: []
    property var addresses: []
    property var shownPoint: null
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        AppText { text: "موقعیت روی نقشه"; textStyle: "titleMedium" }
        MapLocationField {
            objectName: "field"
            Layout.fillWidth: true
            point: root.shownPoint
            city: "شیراز"
            province: "فارس"
            errorText: root.shownPoint ? "" : "موقعیت را روی نقشه مشخص کنید."
            onPointPicked: point => { root.picked = root.picked.concat([point]); root.shownPoint = point }
            onAddressPicked: address => root.addresses = root.addresses.concat([address])
        }
        Item { Layout.fillHeight: true }
    }
)";

// A sample screen showing kField, with map settings of either kind applied before open() builds
// the QML. The accessors look the picker up afresh on each call, since it comes and goes during a
// test; they need the window, so call them only after open().
struct Screen : SampleScreen {
    explicit Screen(bool withService = true)
    {
        MapSettingsController *settings = mapSettingsProvider(customer->scope());
        if (withService) {
            settings->apply(MapSettings::fromJson(sandboxMapConfig(server.origin())));
        } else {
            // OpenStreetMap-style settings whose tiles still come from the sandbox.
            const std::string tiles = server.origin().toStdString() + "/map/tiles/{z}/{x}/{y}.png?x-api-key="
                                      + sandboxMapKey().toStdString();
            // The "osm" provider is what takes search and address lookup away. The tile address
            // still leads to the sandbox, so the test needs no outside network.
            settings->apply(MapSettings::fromJson(JsonValue{{"provider", "osm"}, {"tile_url", tiles}}));
        }
    }
    bool open(QSize size = QSize(800, 900)) { return customer->show(kField, size) != nullptr; }
    // Null while the picker is closed, which the tests use to see that it has gone. map() and
    // state() give null in that case too.
    QObject *picker() const { return customer->window()->findChild<QObject *>(QStringLiteral("mapPickerScreen")); }
    MapView *map() const { return qobject_cast<MapView *>(customer->find(QStringLiteral("mapPickerMap"))); }
    // Held as a plain QObject and read through its properties, the same way the QML reads it.
    QObject *state() const { return picker() ? picker()->property("pickerState").value<QObject *>() : nullptr; }
    // The picker looks its start up once it is open.
    bool pickerStarted(int lookups = 1)
    {
        // Waits for the request first: a picker that has not begun its lookup could also report
        // that it is not loading. The number is a total since the screen was made, so a later
        // lookup needs a higher one.
        return CustomerTestScope::waitUntil([&] { return reverseRequests() >= lookups; }) && pickerResting();
    }
    bool pickerResting()
    {
        // A picker that does not exist yet counts as not resting, so this may be called while the
        // page is still opening. It does not move the virtual clock: after a camera change the 280
        // ms have to be advanced first.
        return CustomerTestScope::waitUntil([&] {
            QObject *s = state();
            return s && !s->property("loading").toBool();
        });
    }
    int reverseRequests() const
    {
        int n = 0;
        // Adds one for each request whose path is exactly that of the lookup; tile and search
        // requests are left out.
        for (const SandboxRequest &r : server.requests())
            n += r.path == QLatin1String("/map/reverse");
        return n;
    }
    bool tilesShown()
    {
        // Having no missing tiles is not enough alone, as it could also hold before anything has
        // been drawn. The map is looked up on every try because it may not exist yet.
        return CustomerTestScope::waitUntil([&] { return map() && map()->drawnTiles() > 0 && map()->missingTiles() == 0; }, 10000);
    }
    // kField appends to these lists on every report, so their size counts the reports and their
    // order is the order of reporting.
    QVariantList rootList(const char *name) const { return root()->property(name).toList(); }
};
} // namespace

// Each slot makes a Screen of its own, and the exact numbers of requests and reports rely on that.
class TestMapScreens : public QObject {
    Q_OBJECT
private slots:
    void theFieldOffersThePickerUntilAPointIsChosen()
    {
        Screen s;
        QVERIFY(s.open());
        QVERIFY(s.customer->qmlWarnings().isEmpty());
        QVERIFY(s.visible("mapLocationPick"));
        QCOMPARE(s.item("mapLocationPick")->property("label").toString(), MapTexts::pickOptional());
        QVERIFY(!s.visible("mapPreviewTile"));
        QVERIFY(!s.visible("mapLocationCoordinates"));
        // kField sets the error text only while it has no point, so the message has to vanish once
        // a point is given below.
        QCOMPARE(s.text("mapLocationError"), QStringLiteral("موقعیت را روی نقشه مشخص کنید."));
        s.customer->screenshotThemes("map-field-empty");

        // With a point: the small map, its coordinates, change and remove.
        s.root()->setProperty("shownPoint", QVariantMap{{"lat", 29.6257}, {"lng", 52.5484}});
        // Lets the bindings and the newly shown items follow the changed point before they are
        // looked at.
        CustomerTestScope::settle(50);
        QVERIFY(!s.visible("mapLocationPick"));
        QVERIFY(s.visible("mapPreviewTile"));
        QVERIFY(!s.visible("mapLocationError"));
        QCOMPARE(s.text("mapLocationCoordinates"), MapTexts::coordinates(29.6257, 52.5484));
        auto *preview = qobject_cast<MapView *>(s.customer->find("mapPreviewMap"));
        QVERIFY(preview);
        QCOMPARE(preview->zoom(), 15.0);
        // The small map is only a picture of the point; a drag on it must not move it away.
        QVERIFY(!preview->interactive());
        QCOMPARE(preview->attribution(), QStringLiteral("© نقشهٔ آزمایشی کلوارو"));
        QVERIFY(CustomerTestScope::waitUntil([&] { return preview->drawnTiles() > 0 && preview->missingTiles() == 0; }, 10000));
        s.customer->screenshotThemes("map-field-point");

        // Removing reports none at once, without opening the picker.
        s.click("mapLocationRemove");
        CustomerTestScope::settle(50);
        // One report, whose value is null. kField wraps each value in an array before appending
        // it, so a null still takes up an entry and can be counted.
        QCOMPARE(s.rootList("picked").size(), 1);
        QVERIFY(s.rootList("picked").at(0).isNull());
        QVERIFY(!s.picker());
        // The owner stored the reported null as its point, which brings the field back to its
        // empty state: the field shows what its owner holds.
        QVERIFY(s.visible("mapLocationPick"));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void thePickerStartsAtTheCityAndConfirmsThePointWithItsAddress()
    {
        Screen s;
        QVERIFY(s.open(QSize(1280, 860)));
        s.click("mapLocationPick");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.map() != nullptr; }));
        // kField names Shiraz and has no point, so the picker opens on that city's centre at zoom
        // 13.
        QCOMPARE(s.map()->centerLat(), 29.5918);
        QCOMPARE(s.map()->centerLng(), 52.5837);
        QCOMPARE(s.map()->zoom(), 13.0);
        QCOMPARE(s.text("appBarTitle"), MapTexts::pickerTitle());
        QCOMPARE(s.text("mapAttributionText"), QStringLiteral("© نقشهٔ آزمایشی کلوارو"));
        QVERIFY(s.visible("mapSearchBar"));
        // The start is looked up at once.
        QVERIFY(s.pickerStarted());
        QCOMPARE(s.reverseRequests(), 1);
        // On failure the message shows the address that was really displayed.
        QVERIFY2(s.text("addressLineText").startsWith(QStringLiteral("شیراز، ملاصدرا، خیابان ")), qPrintable(s.text("addressLineText")));
        QVERIFY(s.tilesShown());
        s.customer->screenshotThemes("map-picker-1280");

        // Zooming in is a camera change: the pin lifts, confirm waits for the map to rest.
        s.click("mapZoomIn");
        // The zoom is already 14 right after the click, so the checks below see the picker before
        // the map has come to rest.
        QCOMPARE(s.map()->zoom(), 14.0);
        QVERIFY(s.state()->property("moving").toBool());
        QVERIFY(!s.item("mapPickerConfirm")->isEnabled());
        // The line shows the resolving text already while the map moves, before any request has
        // been sent.
        QCOMPARE(s.text("addressLineText"), MapTexts::resolving());
        // Virtual time: it ends the wait after the zoom and sends the second lookup. The answer
        // itself then takes real time, which pickerResting() waits for.
        s.customer->advance(280ms);
        QVERIFY(s.pickerResting());
        QCOMPARE(s.reverseRequests(), 2);

        // A drag moves the centre; the new address comes 280 ms after it stops.
        QQuickItem *mapItem = s.map();
        // Mouse events need window coordinates, so the middle of the map is converted from the
        // map's own.
        const QPoint from = mapItem->mapToScene(QPointF(mapItem->width() / 2, mapItem->height() / 2)).toPoint();
        QTest::mousePress(s.customer->window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(s.customer->window(), from + QPoint(i * 20, i * 10), 5);
        QTest::mouseRelease(s.customer->window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(100, 50));
        // The map follows the pointer, so dragging it to the right brings land further west to the
        // centre and the longitude falls.
        QVERIFY(s.map()->centerLng() < 52.5837);
        QVERIFY(s.state()->property("moving").toBool());
        s.customer->advance(280ms);
        QVERIFY(s.pickerResting());
        // The label and the centre are read before confirming, because the picker and its items
        // disappear afterwards.
        const QString label = s.text("addressLineText");
        const double lat = s.map()->centerLat(), lng = s.map()->centerLng();

        s.click("mapPickerConfirm");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.rootList("picked").size() == 1; }));
        const QVariantMap point = s.rootList("picked").at(0).toMap();
        // The point handed over is the map's centre at the moment of confirming, not the start or
        // the place where the mouse was released.
        QCOMPARE(point.value("lat").toDouble(), lat);
        QCOMPARE(point.value("lng").toDouble(), lng);
        QCOMPARE(s.rootList("addresses").size(), 1);
        // The address reported is the one the user saw on the line. It comes separately from the
        // point, through a signal of its own.
        QCOMPARE(s.rootList("addresses").at(0).toMap().value("label").toString(), label);
        // The report may come before the page has finished closing, so its end is waited for
        // separately.
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.picker(); }));
        // The field now shows the point.
        QVERIFY(s.visible("mapPreviewTile"));
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void searchingMovesTheMapToThePlace()
    {
        Screen s;
        QVERIFY(s.open(QSize(800, 860)));
        // Set directly on the owner and not through the field, so the list of picked points stays
        // empty until the picker reports something.
        s.root()->setProperty("shownPoint", QVariantMap{{"lat", 35.70}, {"lng", 51.39}});
        CustomerTestScope::settle(50);
        s.click("mapLocationChange");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.map() != nullptr; }));
        QCOMPARE(s.map()->zoom(), 17.0);
        QVERIFY(s.pickerStarted());

        QQuickItem *field = s.item("mapSearchField");
        QVERIFY(field);
        // The search field is a wrapper; the keys have to reach the editor inside it, so that is
        // the item given the focus.
        field->property("editor").value<QQuickItem *>()->forceActiveFocus();
        s.type(QStringLiteral("و"));
        s.customer->advance(1000ms);
        QVERIFY(!s.visible("mapSearchPanel"));
        // Typed after the letter already there, so the field now holds three letters and 450 ms of
        // pause are enough to search.
        s.type(QStringLiteral("نک"));
        s.customer->advance(450ms);
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.visible("mapSearchResult"); }));
        QCOMPARE(s.text("mapSearchResultTitle"), QStringLiteral("میدان ونک"));
        QVERIFY(s.tilesShown());
        s.customer->screenshotThemes("map-picker-search-800");

        s.click("mapSearchResult");
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.visible("mapSearchPanel"); }));
        // Choosing a result puts the map's centre exactly on the place. That counts as a camera
        // change like a drag, so the address is looked up again after the usual wait.
        QCOMPARE(s.map()->centerLat(), 35.7575);
        QCOMPARE(s.map()->centerLng(), 51.4103);
        QCOMPARE(s.map()->zoom(), 17.0);
        // The field takes the chosen title and the panel stays closed.
        QCOMPARE(field->property("text").toString(), QStringLiteral("میدان ونک"));
        // Moving: confirm waits for the debounce.
        QVERIFY(!s.item("mapPickerConfirm")->isEnabled());
        s.customer->advance(280ms);
        QVERIFY(s.pickerResting());
        QVERIFY(s.text("addressLineText").startsWith(QStringLiteral("تهران، ونک")));

        // Esc closes without a result.
        QTest::keyClick(s.customer->window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&] { return !s.picker(); }));
        // The map was moved and an address was found, yet closing with Esc reports nothing to the
        // field.
        QVERIFY(s.rootList("picked").isEmpty());
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }

    void withoutTheServiceThePickerOnlyPicksPoints()
    {
        Screen s(false);
        QVERIFY(s.open(QSize(800, 860)));
        s.click("mapLocationPick");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.map() != nullptr; }));
        CustomerTestScope::settle(300); // the page has opened
        // pickerStarted() would not do here: it waits for a lookup, and without the service none
        // is sent.
        QVERIFY(s.pickerResting());
        QVERIFY(!s.visible("mapSearchBar"));
        QCOMPARE(s.text("mapAttributionText"), QStringLiteral("© OpenStreetMap"));
        QCOMPARE(s.text("addressLineText"), MapTexts::moveHint());
        s.click("mapZoomOut");
        // Zooming is a camera change, but with no address to look up the line keeps its hint
        // instead of the resolving text.
        QCOMPARE(s.text("addressLineText"), MapTexts::moveHint());
        // Longer than the 280 ms wait, so the map counts as resting and the confirm button can be
        // used below.
        s.customer->advance(300ms);
        QVERIFY(s.tilesShown());
        QTest::mouseMove(s.customer->window(), QPoint(400, 300));
        CustomerTestScope::settle(300);
        s.customer->screenshotThemes("map-picker-osm-800");
        s.click("mapPickerConfirm");
        QVERIFY(CustomerTestScope::waitUntil([&] { return s.rootList("picked").size() == 1; }));
        // The point is reported alone; the address signal stays silent instead of sending an empty
        // address.
        QCOMPARE(s.rootList("addresses").size(), 0);
        QCOMPARE(s.reverseRequests(), 0);
        QVERIFY(s.customer->qmlWarnings().isEmpty());
    }
};

KELVARO_TEST(TestMapScreens)
#include "test_map_screens.moc"
