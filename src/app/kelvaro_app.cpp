#include "app/kelvaro_app.h"

#include "core/platform/platform_registry.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "core/scope/scope.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

KelvaroApp::KelvaroApp(Scope *scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

KelvaroApp::~KelvaroApp()
{
    delete m_engine;
}

bool KelvaroApp::start()
{
    m_engine = new QQmlApplicationEngine;
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_scope->attach(m_engine);
    m_router = appRouterProvider(*m_scope);
    m_engine->load(QUrl(QStringLiteral("qrc:/Kelvaro/app/Main.qml")));
    const auto roots = m_engine->rootObjects();
    if (roots.isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(roots.constFirst());
    if (!m_window)
        return false;
    connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
        if (m_firstFrameSeen)
            return;
        m_firstFrameSeen = true;
        afterFirstFrame();
    });
    if (auto *links = m_scope->platform() ? m_scope->platform()->deepLinks() : nullptr) {
        connect(links, SIGNAL(activationRequested()), m_window, SLOT(requestActivate()));
    }
    return true;
}

void KelvaroApp::afterFirstFrame()
{
    // Links are followed once there is a window to show them in.
    deepLinkHandlerProvider(*m_scope)->start(m_router);
    emit firstFrameDrawn();
}
