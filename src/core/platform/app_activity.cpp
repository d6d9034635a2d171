#include "core/platform/app_activity.h"

#include "core/scope/scope.h"

#include <QGuiApplication>

GuiAppActivity::GuiAppActivity(QObject *parent) : AppActivity(parent)
{
    m_active = qGuiApp && qGuiApp->applicationState() == Qt::ApplicationActive;
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active == m_active)
            return;
        m_active = active;
        emit activeChanged(active);
    });
}

AppActivity *appActivityProvider(Scope &scope)
{
    return scope.kept<AppActivity>(QStringLiteral("appActivity"), [](Scope &) { return new GuiAppActivity; });
}
