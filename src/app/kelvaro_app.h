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
