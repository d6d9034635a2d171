// The guest cart token across runs and the badge counters, also as QML sees them.
#include "kelvaro_test.h"

#include "await_task.h"
#include "core/cart/badge_counters.h"
#include "core/cart/cart_token_store.h"
#include "core/scope/scope.h"
#include "core/storage/preferences.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

// Checks what survives between runs and what may reach the badges. The token slot saves through
// one Preferences and reads back through a second one opened on the same temporary directory. The
// counter slots take their controllers from a Scope through provider functions, and the QML slot
// binds to the same numbers through the attached engine. Every slot builds its own directory or
// scope, so no slot depends on what another left behind.
class TestCartTokenStore : public QObject {
    Q_OBJECT
private slots:
    void keepsTheTokenAcrossRuns()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.path());
        CartTokenStore store(&prefs);
        QVERIFY(!store.token());
        QSignalSpy writes(&prefs, &Preferences::changed);
        awaitTask(store.set(QString()));
        QCOMPARE(writes.size(), 0);
        awaitTask(store.set(QStringLiteral("ct-1")));
        awaitTask(store.set(QStringLiteral("ct-1")));
        // An empty token on an empty store and a repeated "ct-1" must not touch the preferences,
        // so three calls give one change.
        QCOMPARE(writes.size(), 1);
        QCOMPARE(store.token(), std::optional<QString>(QStringLiteral("ct-1")));

        // prefs is still alive here, so the token must be readable by another instance once set()
        // has finished, not only after prefs is destroyed.
        Preferences nextRunPrefs(dir.path());
        CartTokenStore nextRun(&nextRunPrefs);
        QCOMPARE(nextRun.token(), std::optional<QString>(QStringLiteral("ct-1")));
        awaitTask(nextRun.clear());
        QVERIFY(!nextRun.token());
        QVERIFY(!nextRunPrefs.containsKey(CartTokenStore::preferenceKey()));
    }

    void countersNeverGoNegative_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("positive") << 7 << 7;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("zero") << 0 << 0;
    }
    void countersNeverGoNegative()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        Scope scope;
        CountController *counters[] = {cartCountProvider(scope), wishlistCountProvider(scope),
                                       unreadNotificationsProvider(scope)};
        for (CountController *c : counters) {
            // Starting from 5 makes a lost set() visible: for -3 the counter must go from 5 to 0,
            // not stay at 5.
            c->set(5);
            QCOMPARE(c->set(value), expected);
            QCOMPARE(c->count(), expected);
            QCOMPARE(c->reset(), 0);
            QCOMPARE(c->state(), 0);
        }
        // Compares pointers, with the cart first in the array: asking again must return the same
        // controller, or its watchers would miss later changes.
        QCOMPARE(cartCountProvider(scope), counters[0]);
    }

    void qmlSeesTheBadgeNumbers()
    {
        Scope scope;
        QQmlEngine engine;
        scope.attach(&engine);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kelvaro\nQtObject {\n"
                          "  property int cart: BadgeCounters.cart\n"
                          "  property int wishlist: BadgeCounters.wishlist\n"
                          "  property int unread: BadgeCounters.unreadNotifications\n}\n",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The object already exists, so these values reach it only if its bindings follow the
        // controllers' changes.
        cartCountProvider(scope)->set(3);
        wishlistCountProvider(scope)->set(2);
        unreadNotificationsProvider(scope)->set(-1);
        QCOMPARE(object->property("cart").toInt(), 3);
        QCOMPARE(object->property("wishlist").toInt(), 2);
        QCOMPARE(object->property("unread").toInt(), 0);
        cartCountProvider(scope)->reset();
        QCOMPARE(object->property("cart").toInt(), 0);
    }
};

KELVARO_TEST(TestCartTokenStore)
#include "test_cart_token_store.moc"
