#pragma once
// Loads QML offscreen in a window of its own, inside a scope with fake platform
// services, a manual clock and the application's fonts, as the running program has
// them (right to left, Material style).
#include <QByteArray>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class ManualClock;
class PlatformRegistry;
class Scope;
class FakeUrlLauncherService;
class FakeConnectivityService;

class QmlHarness {
public:
    QmlHarness();
    ~QmlHarness();

    // Loads `body` (QML object declarations) into a window of the given size. The body
    // sits in an item with objectName "harnessRoot" (id root) that fills the window
    // and holds a ToastHost. Returns null (and records the errors) when it fails.
    QQuickWindow *load(const QByteArray &body, QSize size = QSize(800, 600), const QByteArray &imports = {});
    // Loads a whole QML file of the module into a window (the gallery).
    QQuickWindow *loadFile(const QString &moduleFile, QSize size);

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const;
    // Any object by objectName: items, popups and their content.
    QObject *find(const QString &objectName) const;
    QQuickItem *item(const QString &objectName) const { return qobject_cast<QQuickItem *>(find(objectName)); }
    // Calls a function of the root item.
    QVariant call(const char *function, const QVariantList &args = {});

    void click(QQuickItem *item, QPointF at = QPointF(-1, -1));
    // Types text with key events whose text is each character (also Persian digits).
    void type(const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets queued work (bindings, promise reactions, animations) run.
    void settle(int ms = 50);

    QQmlEngine &engine() { return *m_engine; }
    Scope &scope() { return *m_scope; }
    ManualClock &clock() { return *m_clock; }
    PlatformRegistry &registry() { return *m_registry; }
    FakeUrlLauncherService &urlLauncher() const;
    FakeConnectivityService &connectivity() const;
    QStringList warnings() const { return m_warnings; }
    QString dataPath() const { return m_dir.path(); }

    static void loadFonts();
    // The program's look, as the running program sets it before its first window: its
    // fonts, right to left and (once, before the first engine) the Material style.
    static void prepareApplication();
    // An engine that reads the application's QML module inside `scope` and adds what it
    // warns to `warnings`.
    static std::unique_ptr<QQmlEngine> createEngine(Scope &scope, QStringList &warnings);
    // The one way tests put QML on a window: `body` (object declarations) in an item
    // with objectName "harnessRoot" (id root) that fills a window of the given size,
    // mirrored for right to left, in the theme's colours and with a ToastHost; the
    // window is shown and active. Null (with the errors in `warnings`) when it fails.
    static std::unique_ptr<QQuickWindow> createWindow(QQmlEngine &engine, const QByteArray &body, QSize size,
                                                      const QByteArray &imports, QStringList &warnings);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PlatformRegistry> m_registry;
    std::unique_ptr<Scope> m_scope;
    ManualClock *m_clock = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QStringList m_warnings;
};
