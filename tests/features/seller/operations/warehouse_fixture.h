/*
 * Signs in the sample shop's owner, opens the warehouses list or form through the router, and
 * reads back both what is on screen and what reached the server. A test constructs the fixture,
 * then calls openList or openForm; each brings up the shell, waits for its screen to come to rest
 * and clears the request log. The request counts read afterwards therefore hold only what was sent
 * after the opening. The stored JSON is handed out by reference, so a test can change the server's
 * data under a list that is already loaded.
 */
#pragma once
// The shop's warehouses over the seller's shell, for the sample shop's owner: the list
// at "/s/warehouses" and the form pushed over it, driven offscreen against the
// substitute server.
#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "features/seller/operations/models/seller_warehouse.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"
#include "seller/sandbox_inventory.h"

#include <QQuickItem>
#include <QQuickWindow>

struct WarehousesFixture : SampleScreen {
    static constexpr const char *seller = "09120000002";

    WarehousesFixture()
    {
        // Everything is supplied before the sign-in and before any view is shown, so the router
        // and the shell start with these values in place.
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(seller), true);
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    SandboxJson &stock() { return SandboxInventory::of(server, seller); }
    // The stored warehouse of the sample shop.
    SandboxJson &stored(qint64 id)
    {
        for (auto &w : stock()["warehouses"])
            if (w["id"] == id)
                return w;
        // An unknown id is a mistake in the test itself: qFatal ends the run, which is why no
        // return follows.
        qFatal("no warehouse %lld", id);
    }
    // The warehouse as the server sends it now.
    SellerWarehouse sent(qint64 id) { return SellerWarehouse::fromJson(SandboxInventory::warehouseJson(stock(), stored(id))); }

    bool shell(QSize size)
    {
        if (!customer->show("RouterView { anchors.fill: parent }", size))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        return waitShown(QStringLiteral("sellerShell"));
    }
    // The list, once `ready` is on show.
    bool openList(QSize size = QSize(1280, 900), const QString &ready = QStringLiteral("warehouseCard"))
    {
        if (!shell(size))
            return false;
        router()->push(QStringLiteral("/s/warehouses"));
        const bool shownOk = waitShown(ready) && CustomerTestScope::waitForRest(window());
        // The load made by opening is forgotten here, even when the wait failed, so listLoads()
        // starts at 0 and a single reload reads as 1.
        server.clearRequests();
        return shownOk;
    }
    // The form for the warehouse (none: a new one), straight over the shell.
    bool openForm(const std::optional<SellerWarehouse> &warehouse, QSize size = QSize(1280, 900))
    {
        if (!shell(size))
            return false;
        // An invalid QVariant stands for "no warehouse" and opens the empty form.
        router()->push(QStringLiteral("/s/warehouses/form"), warehouse ? QVariant::fromValue(*warehouse) : QVariant());
        const bool shownOk = waitShown(QStringLiteral("warehouseSave")) && CustomerTestScope::waitForRest(window());
        server.clearRequests();
        return shownOk;
    }
    QList<SandboxRequest> to(const QByteArray &method, const QString &path) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }
    QList<SandboxRequest> toWarehouse(const QByteArray &method, qint64 id) const
    {
        return to(method, QStringLiteral("/seller/warehouses/") + QString::number(id));
    }
    int listLoads() const { return int(to("GET", QStringLiteral("/seller/warehouses")).size()); }
    bool sheetUp(const char *part) const
    {
        return waitShown(QString::fromLatin1(part)) && CustomerTestScope::waitForRest(window());
    }
    // The options sheet's entries as shown.
    QStringList options() const
    {
        QStringList out;
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            out << tap->property("accessibleName").toString();
        return out;
    }
    bool choose(const QString &label)
    {
        for (QQuickItem *tap : shown(QStringLiteral("optionTap")))
            if (tap->property("accessibleName").toString() == label)
                return click(tap);
        // Reached when no entry carries the label: it records a test failure naming that label and
        // returns false, so the caller's QVERIFY stops too.
        return QTest::qVerify(false, "option", qPrintable(label), __FILE__, __LINE__);
    }
};
