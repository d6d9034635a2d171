// The map picker's state against the substitute map service on virtual time: where
// it starts, the address looked up when the map rests, superseded lookups and
// searches cancelled and their late answers dropped, and what a confirmation gives.
#include "kelvaro_test.h"

#include "map_test_support.h"
#include "shared/map/map_ir_client.h"
#include "shared/map/map_picker_state.h"

namespace {
// Runs the picker and search states on two kinds of time: their delays follow the sandbox's manual
// clock, while requests travel to a real local server and take real time. A test therefore
// advances the clock to make a delay run out, then waits until the state reports that the answer
// has arrived. Answers can be held at the server, which makes the states in between visible and
// lets an answer come late on purpose. Request counts show what was really sent.
struct Picker {
    // Declared first and so destroyed last: the client and both states hold pointers to its
    // settings and clock.
    MapSandbox s;
    std::unique_ptr<MapIrClient> client;
    std::unique_ptr<MapPickerState> picker;
    std::unique_ptr<MapSearchState> search;

    Picker()
    {
        // Built in this order because both states take a pointer to the client. All three share
        // one clock, so a single advance() moves every delay together.
        client = std::make_unique<MapIrClient>(s.settings.get(), &s.clock);
        picker = std::make_unique<MapPickerState>(client.get(), s.settings.get(), &s.clock);
        search = std::make_unique<MapSearchState>(client.get(), &s.clock);
    }
    bool waitResolved() { return waitUntil([&] { return !picker->resolving(); }); }
    // Replaces the whole text, as a field does after each key, and then lets the pause pass. The
    // default of 100 ms is shorter than the 450 ms a search waits for.
    void type(const QString &text, int pauseMs = 100)
    {
        search->setText(text);
        s.advance(pauseMs);
    }
};
} // namespace

class TestMapPicker : public QObject {
    Q_OBJECT
private slots:
    void startsWhereItCan_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QVariant>("point");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<double>("zoom");
        const QVariantMap saved{{"lat", 35.75}, {"lng", 51.41}};
        // A complete saved point wins over the city and province, and it opens closer, at zoom 17
        // instead of 13.
        QTest::newRow("a saved point, closely") << "شیراز" << "فارس" << QVariant(saved) << 35.75 << 51.41 << 17.0;
        QTest::newRow("the city's centre") << "شیراز" << "فارس" << QVariant() << 29.5918 << 52.5837 << 13.0;
        // The city is not in the table of centres, so the province's centre is used, the same
        // point as in the row above.
        QTest::newRow("the province's centre") << "مرودشت" << "فارس" << QVariant() << 29.5918 << 52.5837 << 13.0;
        // A point without a longitude is ignored altogether; its latitude is not mixed with a
        // fallback. With no city or province either, Tehran is left.
        QTest::newRow("half a point is none") << "" << "" << QVariant(QVariantMap{{"lat", 35.75}, {"lng", QVariant()}}) << 35.6892 << 51.389 << 13.0;
        QTest::newRow("nothing known: Tehran") << "" << "" << QVariant() << 35.6892 << 51.389 << 13.0;
    }
    void startsWhereItCan()
    {
        QFETCH(QString, city);
        QFETCH(QString, province);
        QFETCH(QVariant, point);
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(double, zoom);
        // Made without a client, settings or clock: the choice of the start depends on the
        // arguments alone.
        MapPickerState picker;
        const QVariantMap camera = picker.startCamera(city, province, point);
        QCOMPARE(camera.value("lat").toDouble(), lat);
        QCOMPARE(camera.value("lng").toDouble(), lng);
        QCOMPARE(camera.value("zoom").toDouble(), zoom);
    }

    void looksUpTheStartAtOnceAndEachRestAfter280ms()
    {
        Picker p;
        p.picker->start(35.7575, 51.4103);
        QVERIFY(p.picker->resolving());
        QVERIFY(p.picker->canConfirm());
        QVERIFY(p.waitResolved());
        QCOMPARE(p.s.count("reverse"), 1);
        QVERIFY(p.picker->addressLabel().startsWith(QStringLiteral("تهران، ونک")));

        // A drag: many camera changes, one lookup 280 ms after the last.
        for (int i = 1; i <= 5; ++i) {
            // Each change restarts the 280 ms wait. The five changes are 100 ms apart, so the drag
            // lasts longer than the wait and still sends nothing.
            p.picker->cameraMoved(35.7575 + i * 0.001, 51.4103);
            QVERIFY(p.picker->moving());
            QVERIFY(!p.picker->canConfirm());
            QCOMPARE(p.picker->addressLabel(), QString()); // hidden while moving
            p.s.advance(100);
        }
        // The lookup's answer is held so that the resolving state can be seen.
        p.s.server.script("GET", "/map/reverse", SandboxResponse::fromRoutes().held());
        // The loop has already let 100 ms pass since the last change, so this makes 279 ms, one
        // short of the limit. The next single millisecond ends the move and starts the lookup.
        p.s.advance(179);
        QCOMPARE(p.s.count("reverse"), 1);
        QVERIFY(p.picker->moving());
        p.s.advance(1);
        QVERIFY(!p.picker->moving());
        QVERIFY(p.picker->resolving());
        QVERIFY(p.picker->canConfirm()); // also while the address is looked up
        QVERIFY(p.s.server.waitForHeld(1));
        p.s.server.releaseAll();
        QVERIFY(p.waitResolved());
        QCOMPARE(p.s.count("reverse"), 2);
        // The lookup is for the last position, 35.7575 + 5 · 0.001 = 35.7625, and not for one
        // passed on the way.
        QCOMPARE(p.s.mapRequests("reverse").last().queryValue("lat"), QStringLiteral("35.7625"));

        const MapPickResult result = p.picker->result();
        QCOMPARE(result.point.lat, 35.7625);
        QVERIFY(result.address);
        QCOMPARE(result.address->label(), p.picker->addressLabel());
        // The map handed to QML carries the address as a nested map, with the postal code in its
        // ten-digit form.
        QVERIFY(p.picker->resultMap().value("address").toMap().value("postalCode").toString().size() == 10);
    }

    void aMoveCancelsTheRunningLookupAndDropsItsAnswer()
    {
        Picker p;
        p.s.server.script("GET", "/map/reverse", SandboxResponse::fromRoutes().held());
        p.picker->start(35.7575, 51.4103);
        QVERIFY(p.s.server.waitForHeld(1));
        p.picker->cameraMoved(29.6257, 52.5484);
        // The move itself ends the lookup at once; it does not wait for the new rest.
        QVERIFY(!p.picker->resolving());
        p.s.server.releaseAll();
        // Real time, not virtual: the released answer needs the event loop to come in, and only
        // then does the missing address prove that it was dropped.
        QTest::qWait(50);
        QVERIFY(!p.picker->address());

        // Confirming while the new centre's address is still on its way gives the point alone.
        p.s.server.script("GET", "/map/reverse", SandboxResponse::fromRoutes().held());
        p.s.advance(280);
        QVERIFY(p.picker->resolving());
        QVERIFY(p.s.server.waitForHeld(1));
        // Taken while the answer is held. A confirmation does not wait for the address, so the
        // caller has to accept a result without one.
        MapPickResult early = p.picker->result();
        QCOMPARE(early.point.lat, 29.6257);
        QVERIFY(!early.address);
        p.s.server.releaseAll();
        QVERIFY(p.waitResolved());
        QVERIFY(p.picker->addressLabel().startsWith(QStringLiteral("شیراز، حافظیه")));

        // An address found for another point is never handed back with this one.
        p.picker->cameraMoved(29.6258, 52.5484);
        // Even a step of 0.0001° discards the address, although the point is almost the same.
        QVERIFY(!p.picker->result().address);
        // Disposing also drops the pending wait. The 400 ms that follow would have run it out, yet
        // the count stays at two: the start and the first rest.
        p.picker->dispose();
        p.s.advance(400);
        QCOMPARE(p.s.count("reverse"), 2);
    }

    void withoutGeocodingOnlyThePointComesBack()
    {
        Picker p;
        // Applied after the picker was built, so the picker has to follow the current settings and
        // not those it started with.
        p.s.settings->apply(MapSandbox::osmSettings());
        QVERIFY(!p.picker->hasGeocoding());
        QVERIFY(!p.picker->hasSearch());
        p.picker->start(35.7, 51.4);
        QVERIFY(!p.picker->resolving());
        p.picker->cameraMoved(35.71, 51.4);
        p.s.advance(300);
        QVERIFY(!p.picker->moving());
        QVERIFY(!p.picker->loading());
        QCOMPARE(p.s.count("reverse"), 0);
        // The whole map is compared, so an "address" key, even an empty one, would fail here.
        QCOMPARE(p.picker->resultMap(), QVariantMap({{"lat", 35.71}, {"lng", 51.4}}));
    }

    void searchesAfterTypingPausesWithTwoCharacters()
    {
        Picker p;
        p.search->setNear({35.6892, 51.389});
        // One character is too short to search for, however long the pause.
        p.type(QStringLiteral("و"), 1000);
        QCOMPARE(p.s.count("search"), 0);
        QVERIFY(!p.search->searched());
        p.type(QStringLiteral("ون"), 200);
        // The 200 ms before this text do not count: the new text starts the 450 ms again, so 449
        // ms send nothing and one more sends a single request for the last text.
        p.type(QStringLiteral("ونک"), 449);
        QCOMPARE(p.s.count("search"), 0);
        p.s.advance(1);
        QVERIFY(p.search->loading());
        QVERIFY(waitUntil([&] { return p.search->searched(); }));
        QCOMPARE(p.s.count("search"), 1);
        QCOMPARE(QString::fromStdString(p.s.mapRequests("search")[0].json()["text"].get<std::string>()), QStringLiteral("ونک"));
        QCOMPARE(p.search->results().value(0).title, QStringLiteral("میدان ونک"));

        // Choosing a result: its title in the field, the list gone, the place handed over.
        const QVariantMap chosen = p.search->choose(0);
        QCOMPARE(chosen.value("lat").toDouble(), 35.7575);
        QCOMPARE(p.search->text(), QStringLiteral("میدان ونک"));
        QVERIFY(p.search->results().isEmpty());
        QVERIFY(!p.search->searched());

        // Submitting searches at once, whatever the length.
        p.search->setText(QStringLiteral("ق"));
        // No time is advanced here, so the search cannot have come from the typing pause. It ends
        // as searched with an empty list, which lets the caller tell "nothing found" from "not
        // searched yet".
        p.search->submit();
        QVERIFY(waitUntil([&] { return p.search->searched(); }));
        QVERIFY(p.search->results().isEmpty());
        QCOMPARE(p.s.count("search"), 1); // the client itself sends nothing for one character
    }

    void aNewTextCancelsTheRunningSearch()
    {
        Picker p;
        p.s.server.script("POST", "/map/search", SandboxResponse::fromRoutes().held());
        p.type(QStringLiteral("تهران"), 450);
        QVERIFY(p.s.server.waitForHeld(1));
        QVERIFY(p.search->loading());
        // The held script covers one request, so this second search is answered while the first
        // still waits at the server.
        p.type(QStringLiteral("شیراز"), 450);
        QVERIFY(waitUntil([&] { return p.search->searched(); }));
        QCOMPARE(p.search->results().value(0).title, QStringLiteral("شیراز"));
        p.s.server.releaseAll();
        QTest::qWait(50);
        // The older answer arrives after the newer one and must not replace its results.
        QCOMPARE(p.search->results().value(0).title, QStringLiteral("شیراز"));

        // Clearing hides the results and drops a search still running.
        p.s.server.script("POST", "/map/search", SandboxResponse::fromRoutes().held());
        p.type(QStringLiteral("اصفهان"), 450);
        QVERIFY(p.s.server.waitForHeld(1));
        p.search->clear();
        // Clearing resets the state straight away, without waiting for the cancelled request to
        // finish.
        QVERIFY(!p.search->loading());
        QVERIFY(!p.search->searched());
        QVERIFY(p.search->results().isEmpty());
        p.s.server.releaseAll();
        QTest::qWait(50);
        QVERIFY(p.search->results().isEmpty());
        QVERIFY(!p.search->searched());
    }
};

KELVARO_TEST(TestMapPicker)
#include "test_map_picker.moc"
