#pragma once
#include <QObject>

class Scope;

// Whether the application's window is the active one (the user works in it), with a
// signal on every change. Work that only matters while the user looks (polling)
// follows it. The program's follows Qt's application state; tests supply a
// SettableAppActivity under "appActivity".
class AppActivity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isActive() const = 0;
signals:
    void activeChanged(bool active);
};

class GuiAppActivity final : public AppActivity {
    Q_OBJECT
public:
    explicit GuiAppActivity(QObject *parent = nullptr);
    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

class SettableAppActivity final : public AppActivity {
    Q_OBJECT
public:
    explicit SettableAppActivity(bool active = true, QObject *parent = nullptr) : AppActivity(parent), m_active(active) {}
    bool isActive() const override { return m_active; }
    void setActive(bool active)
    {
        if (active == m_active)
            return;
        m_active = active;
        emit activeChanged(active);
    }

private:
    bool m_active;
};

// Kept for the scope's life.
AppActivity *appActivityProvider(Scope &scope);
