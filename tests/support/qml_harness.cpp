/*
 * Builds a QML window from a snippet of source text and gives a test the means to search it and
 * send it input. The constructor prepares the application, then makes registry, scope and engine
 * in that order, since each is passed the one before. load() turns its body into a whole document
 * through createWindow() and keeps the window; loadFile() goes through load(). The lookups and
 * input methods all work on that window, and the input methods end in settle() so that the event
 * loop can react.
 */
#include "qml_harness.h"

#include "core/async/clock.h"
#include "core/platform/platform_registry.h"
#include "core/scope/scope.h"
#include "core/storage/preferences.h"
#include "fake_platform.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickStyle>
#include <QTest>

void QmlHarness::loadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // The weight fills the %1, so "Bold" loads :/assets/fonts/Vazirmatn-Bold.ttf.
    for (const char *weight : {"Regular", "Medium", "Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Vazirmatn-%1.ttf").arg(QLatin1String(weight)));
    QFont font(QStringLiteral("Vazirmatn"));
    font.setPointSizeF(10.5);
    QGuiApplication::setFont(font);
}

void QmlHarness::prepareApplication()
{
    loadFonts();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // The style can be chosen only before the first engine loads the controls.
    static const bool styled = [] {
        // A style set in code takes precedence over the environment variable, so it is set only
        // when the variable is empty; otherwise the variable would have no effect.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
            QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
}

std::unique_ptr<QQmlEngine> QmlHarness::createEngine(Scope &scope, QStringList &warnings)
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/"));
    scope.attach(engine.get());
    // The lambda holds a reference to the caller's list, so the list must outlive the engine.
    QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(), [&warnings](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            warnings << e.toString();
    });
    return engine;
}

std::unique_ptr<QQuickWindow> QmlHarness::createWindow(QQmlEngine &engine, const QByteArray &body, QSize size,
                                                       const QByteArray &imports, QStringList &warnings)
{
    const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport QtQuick.Controls.Material\nimport Kelvaro\n" + imports +
                              "\nWindow {\n  width: " + QByteArray::number(size.width()) + "\n  height: " +
                              QByteArray::number(size.height()) +
                              "\n  visible: true\n  color: Theme.pageBackground\n"
                              "  Material.theme: Theme.dark ? Material.Dark : Material.Light\n"
                              "  Material.primary: Theme.primary\n  Material.accent: Theme.primary\n"
                              "  Material.background: Theme.pageBackground\n  Material.foreground: Theme.onSurface\n"
                              "  Item {\n    id: root\n    objectName: \"harnessRoot\"\n    anchors.fill: parent\n"
                              "    LayoutMirroring.enabled: true\n    LayoutMirroring.childrenInherit: true\n"
                              "    ToastHost { id: toastHost }\n" + body + "\n  }\n}\n";
    QQmlComponent component(&engine);
    // The source comes from memory; the URL names it in error messages and is the base for
    // relative paths.
    component.setData(source, QUrl(QStringLiteral("qrc:/harness/Harness.qml")));
    QObject *object = component.create();
    if (!object) {
        warnings << component.errorString();
        qWarning().noquote() << "Harness:" << component.errorString();
        return nullptr;
    }
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(object));
    if (!window) {
        // After a failed cast the smart pointer holds nothing, so the object has to be deleted
        // here.
        delete object;
        return nullptr;
    }
    window->show();
    window->requestActivate();
    QTest::qWaitForWindowActive(window.get());
    return window;
}

QmlHarness::QmlHarness()
{
    prepareApplication();
    m_registry = std::make_unique<PlatformRegistry>();
    registerFakePlatform(*m_registry, m_dir.path());
    m_scope = std::make_unique<Scope>(m_registry.get());
    m_scope->supply(QStringLiteral("prefs"), m_registry->preferences());
    m_clock = new ManualClock(QDateTime::currentDateTimeUtc());
    m_scope->supply(QStringLiteral("clock"), m_clock);
    m_engine = createEngine(*m_scope, m_warnings);
}

QmlHarness::~QmlHarness()
{
    // The window goes before the engine its QML objects run in. The engine is reset by hand
    // because m_warnings is declared after it and would otherwise be destroyed first, while the
    // warnings handler still refers to it.
    m_window.reset();
    m_engine.reset();
}

QQuickWindow *QmlHarness::load(const QByteArray &body, QSize size, const QByteArray &imports)
{
    // The former window is destroyed by this assignment, even when the new one fails, so item
    // pointers from an earlier load must not be used afterwards.
    m_window = createWindow(*m_engine, body, size, imports, m_warnings);
    if (!m_window)
        return nullptr;
    settle();
    return m_window.get();
}

QQuickWindow *QmlHarness::loadFile(const QString &moduleFile, QSize size)
{
    // The name is used as a QML type, so it carries no path or suffix: "Page" at 800 wide gives
    // "Page { id: page; width: 800 }". The height is left to the page, and the Flickable scrolls
    // over it.
    const QByteArray body = "    Flickable {\n      objectName: \"galleryScroller\"\n      anchors.fill: parent\n"
                            "      contentHeight: page.implicitHeight\n      " +
                            moduleFile.toUtf8() + " { id: page; width: " + QByteArray::number(size.width()) + " }\n    }\n";
    return load(body, size);
}

QQuickItem *QmlHarness::root() const
{
    // Items declared in a Window are QObject children of the window, not of its content
    // item (which is only their visual parent).
    if (!m_window)
        return nullptr;
    for (QQuickItem *child : m_window->contentItem()->childItems()) {
        if (child->objectName() == QLatin1String("harnessRoot"))
            return child;
    }
    return nullptr;
}

namespace {
// Searches depth first, the object itself before its children, and returns the first match.
// QObject children come before visual ones, because an item's visual parent can differ from its
// QObject parent.
QObject *findIn(QObject *object, const QString &name)
{
    if (!object)
        return nullptr;
    if (object->objectName() == name)
        return object;
    for (QObject *child : object->children()) {
        if (QObject *found = findIn(child, name))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems()) {
            if (child->parent() == object)
                continue; // already searched
            if (QObject *found = findIn(child, name))
                return found;
        }
    }
    return nullptr;
}
} // namespace

QObject *QmlHarness::find(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    if (QObject *found = findIn(m_window.get(), objectName))
        return found;
    return findIn(m_window->contentItem()->parentItem(), objectName);
}

QVariant QmlHarness::call(const char *function, const QVariantList &args)
{
    QVariant result;
    QGenericArgument a[3];
    // Q_ARG keeps only a pointer to its value, so the copies must live until the call returns.
    // Unfilled entries of a count as no argument; at most three are passed.
    QVariant copies[3];
    for (int i = 0; i < args.size() && i < 3; ++i) {
        copies[i] = args[i];
        a[i] = Q_ARG(QVariant, copies[i]);
    }
    QMetaObject::invokeMethod(root(), function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2]);
    return result;
}

void QmlHarness::click(QQuickItem *item, QPointF at)
{
    if (!item)
        return;
    // A negative x selects the middle, whatever y is: a 100 by 40 item is clicked at (50, 20).
    if (at.x() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    const QPoint scenePoint = item->mapToScene(at).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, scenePoint);
    settle(20);
}

void QmlHarness::type(const QString &text)
{
    for (QChar c : text) {
        // The events carry no usable key code, so handlers that look for a certain key need key()
        // instead.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_window.get(), &release);
    }
    settle(10);
}

void QmlHarness::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
    settle(10);
}

void QmlHarness::settle(int ms)
{
    QTest::qWait(ms);
}

FakeUrlLauncherService &QmlHarness::urlLauncher() const
{
    // The cast is unchecked and relies on the constructor having registered the fake platform.
    return *static_cast<FakeUrlLauncherService *>(m_registry->urlLauncher());
}

FakeConnectivityService &QmlHarness::connectivity() const
{
    return *static_cast<FakeConnectivityService *>(m_registry->connectivity());
}
