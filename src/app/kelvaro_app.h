#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>

class QQmlApplicationEngine;
class QQuickWindow;
class RootReactions;
class Router;
class Scope;
class WindowUpdateSheetHost;

// The application root: owns the QML engine and the main window, and the reactions
// to application-wide happenings that no screen owns.
class KelvaroApp : public QObject {
    Q_OBJECT
public:
    explicit KelvaroApp(Scope *scope, QObject *parent = nullptr);
    ~KelvaroApp() override;

    // Loads the main window; false when it could not be created.
    bool start();
    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine *engine() const { return m_engine; }
    RootReactions *reactions() const { return m_reactions; }

signals:
    void firstFrameDrawn();

private:
    void afterFirstFrame();

    Scope *m_scope;
    QQmlApplicationEngine *m_engine = nullptr;
    QPointer<Router> m_router;
    QPointer<QQuickWindow> m_window;
    RootReactions *m_reactions = nullptr;
    WindowUpdateSheetHost *m_sheetHost = nullptr;
    bool m_firstFrameSeen = false;
};

// Calls `drawn` once, on the first frame the window swaps while `shows` holds. The
// render thread's frames arrive queued, and several may wait together: the ones after
// the first that showed it are let go, and none is handled once `context` is gone.
void callOnceFrameShows(QQuickWindow *window, QObject *context, std::function<bool()> shows,
                        std::function<void()> drawn);

// Whether an OpenGL renderer, by the name it gives (GL_RENDERER), draws with the
// processor rather than a graphics card (llvmpipe, softpipe, swrast and the like).
bool isSoftwareRasterizer(const QByteArray &glRenderer);
// The main window's renderer, chosen before the first window is made: where OpenGL
// would be drawn by the processor, the window is drawn by Qt Quick's software renderer,
// which draws only what changed at each frame, where OpenGL draws the whole window again.
// A renderer named in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) or set
// already is kept, and so is the choice of platforms without windows (offscreen).
void chooseWindowRenderer();
