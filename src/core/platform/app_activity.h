#pragma once
#include <QList>
#include <QObject>

class QWindow;
class Scope;

// Whether the program is in the foreground rather than paused, with a signal on every
// change. On the desktop the program is paused while it shows no window (each
// minimised or hidden) or while the system hides or suspends it; the focus moving to
// another program's window pauses nothing. `resumed` tells each return: to the
// foreground, or of the focus to the program. Work that only matters while the program
// can be seen (polling) follows it. The program's follows Qt's application state and
// its windows; tests supply a SettableAppActivity under "appActivity".
class AppActivity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isActive() const = 0;
signals:
    void activeChanged(bool active);
    void resumed();
};

class GuiAppActivity final : public AppActivity {
    Q_OBJECT
public:
    explicit GuiAppActivity(QObject *parent = nullptr);
    bool isActive() const override { return m_active; }

    // In the foreground: not hidden or suspended by the system, and, when the program
    // has windows, one of them shown and not minimised (popups and tool tips aside).
    static bool inForeground(Qt::ApplicationState state, const QList<QWindow *> &windows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rereadSoon();
    void reread();

    Qt::ApplicationState m_state = Qt::ApplicationActive;
    // The state when last read: a return to the active state is a resumption.
    Qt::ApplicationState m_readState = Qt::ApplicationActive;
    bool m_active = true;
    bool m_rereadQueued = false;
};

class SettableAppActivity final : public AppActivity {
    Q_OBJECT
public:
    explicit SettableAppActivity(bool active = true, QObject *parent = nullptr) : AppActivity(parent), m_active(active) {}
    bool isActive() const override { return m_active; }
    // Back in the foreground is also a resumption.
    void setActive(bool active)
    {
        if (active == m_active)
            return;
        m_active = active;
        emit activeChanged(active);
        if (active)
            emit resumed();
    }
    // The focus back from another program's window.
    void resume()
    {
        if (m_active)
            emit resumed();
    }

private:
    bool m_active;
};

// Kept for the scope's life.
AppActivity *appActivityProvider(Scope &scope);
