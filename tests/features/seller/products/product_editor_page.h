#pragma once
// The product editor of the sample shop's owner on screen, offscreen, over the
// substitute server: opening it, its fields' inputs and errors, keys and pictures.
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

// The editor of the sample shop's owner over the substitute server.
struct ProductEditorPage : SampleScreen {
    ProductEditorPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QStringLiteral("09120000002"), true);
    }
    bool open(int productId = 0, QSize size = QSize(1280, 860))
    {
        if (!show("ProductEditorScreen { anchors.fill: parent; productId: " + QByteArray::number(productId) + " }", size))
            return false;
        return waitShown(QStringLiteral("editorNavRow")) && CustomerTestScope::waitForRest(customer->window());
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    QObject *view() const { return customer->find(QStringLiteral("productEditorView")); }
    QString current() const { return view()->property("currentStep").toString(); }
    // The input of a form field (its text editor) by the field's name.
    QQuickItem *input(const QString &field) const
    {
        QQuickItem *f = item(field);
        return f ? f->property("editor").value<QQuickItem *>() : nullptr;
    }
    // What a picker field shows.
    QString pickerValue(const QString &field) const
    {
        QQuickItem *f = item(field);
        QQuickItem *value = f ? f->findChild<QQuickItem *>(QStringLiteral("pickerFieldValue")) : nullptr;
        return value && value->isVisible() ? value->property("text").toString() : QString();
    }
    QString errorOf(const QString &field) const { return property(field, "errorText").toString(); }
    bool focusInside(const QString &name) const
    {
        QQuickItem *at = window()->activeFocusItem();
        for (QQuickItem *up = at; up; up = up->parentItem())
            if (up->objectName() == name)
                return true;
        return false;
    }
    void key(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window(), key);
        CustomerTestScope::settle(30);
    }
    bool sheetOpen() const { return waitShown(QStringLiteral("sheetTitle")) && CustomerTestScope::waitForRest(window()); }
    bool sheetClosed() const
    {
        return CustomerTestScope::waitUntil([&] { return !visible(QStringLiteral("sheetTitle")); });
    }
    // The main category chosen through its picker by keyboard: the search, the first
    // row, Enter.
    bool chooseCategory(const QString &query)
    {
        if (!click(QStringLiteral("editorCategory")) || !sheetOpen())
            return false;
        type(query);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        return sheetClosed() && CustomerTestScope::waitUntil([&] { return !pickerValue(QStringLiteral("editorCategory")).isEmpty(); });
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
