#include "app/kelvaro_app.h"

#include "app/app_router_inputs.h"
#include "app/root_reactions.h"
#include "core/config/update_prompter.h"
#include "core/config/update_sheet_host.h"

#include "core/platform/platform_registry.h"
#include "core/router/deep_link_handler.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/utils/memory_relief.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThreadPool>
#include <memory>

KelvaroApp::KelvaroApp(Scope *scope, QObject *parent)
    : QObject(parent), m_scope(scope), m_reactions(new RootReactions(*scope, this))
{
    // Back in the foreground: the content manifest is renewed when it is stale.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_reactions->resumed();
    });
}

KelvaroApp::~KelvaroApp()
{
    // The window and its items go first, while their engine still exists; what the
    // engine leaves for later deletion goes at once, so no animation of this root
    // outlives it.
    delete m_window.data();
    delete m_engine;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool KelvaroApp::start()
{
    chooseWindowRenderer();
    m_engine = new QQmlApplicationEngine;
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_scope->attach(m_engine);
    // The router follows the session, the configuration, the installed version and
    // the application mode (unless a test supplied inputs of its own).
    if (!m_scope->has(QStringLiteral("routerInputs")))
        m_scope->supply(QStringLiteral("routerInputs"), new AppRouterInputs(*m_scope));
    m_router = appRouterProvider(*m_scope);
    // Once pages have closed, the script objects they left and the compiled types no
    // page uses any more go too, before the C library is asked to give memory back.
    connect(memoryReliefProvider(*m_scope), &MemoryRelief::relieved, m_engine, [engine = m_engine] {
        engine->collectGarbage();
        engine->trimComponentCache();
    });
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
    auto *frame = m_window->findChild<QQuickItem *>(QStringLiteral("contentFrame"));
    m_reactions->setToastContext(frame ? static_cast<QObject *>(frame) : m_window.data());
    m_sheetHost = new WindowUpdateSheetHost(frame, updatePrompterProvider(*m_scope), this);
    m_reactions->setSheetHost(m_sheetHost);
    auto *links = m_scope->platform() ? m_scope->platform()->deepLinks() : nullptr;
    // Only the desktop service can ask for the window (a second start handed a link over).
    if (links && links->metaObject()->indexOfSignal("activationRequested()") >= 0) {
        connect(links, SIGNAL(activationRequested()), m_window, SLOT(requestActivate()));
    }
    return true;
}

void KelvaroApp::afterFirstFrame()
{
    // The software renderer splits each large fill of a frame into pieces for the
    // global thread pool, one thread each, and waking those threads costs more than
    // the fills of a moving banner: the pieces go to one helper thread. (The GPU
    // renderers do not fill this way; the pool is left as it is for them.)
    if (m_window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Links are followed once there is a window to show them in.
    deepLinkHandlerProvider(*m_scope)->start(m_router);
    m_reactions->start(m_router);
    emit firstFrameDrawn();
}

void callOnceFrameShows(QQuickWindow *window, QObject *context, std::function<bool()> shows,
                        std::function<void()> drawn)
{
    // Owned by the connection's slot, so it lives as long as the connection may still call.
    auto watch = std::make_shared<QMetaObject::Connection>();
    // Queued whichever thread swaps, so that a frame is always looked at on the window's
    // thread and the calls already waiting see the watch closed.
    *watch = QObject::connect(
        window, &QQuickWindow::frameSwapped, context,
        [watch, shows = std::move(shows), drawn = std::move(drawn)] {
            if (!*watch || !shows())
                return;
            QObject::disconnect(*watch);
            drawn();
        },
        Qt::QueuedConnection);
}

bool isSoftwareRasterizer(const QByteArray &glRenderer)
{
    const QByteArray name = glRenderer.toLower();
    for (const char *software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.contains(software))
            return true;
    return false;
}

void chooseWindowRenderer()
{
    if (!QQuickWindow::sceneGraphBackend().isEmpty() || qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
        || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // A context of the platform's own OpenGL, asked for its name; the library it loads is
    // the one the window would load anyway.
    QOpenGLContext context;
    if (!context.create())
        return;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer(name ? name : "");
    context.doneCurrent();
    if (isSoftwareRasterizer(renderer)) {
        qInfo().noquote() << "Window: OpenGL is drawn by the processor (" + QString::fromUtf8(renderer)
                                 + "): the software renderer draws the window";
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}
