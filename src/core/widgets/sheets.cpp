/*
 * Opens the modal sheets over a window and hands their result to QML as a promise. Each show*
 * method sorts its options into two maps, settings for the sheet and properties for the content
 * inside it, then goes through openContent, which loads a bundled QML file, or straight to open
 * with the caller's component. open adds the content and the item to refocus, and WindowOverlay
 * creates the sheet. promiseFor comes last, because it writes the promise's resolve function onto
 * the sheet just opened.
 */
#include "sheets.h"

#include "widget_texts.h"
#include "window_overlay.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kSheetFile[] = "qrc:/Kelvaro/core/widgets/AppSheet.qml";

QVariantMap toMap(const QJSValue &value)
{
    // Undefined, null or a plain string gives an empty map, so each later lookup falls back to its
    // default.
    return value.isObject() ? value.toVariant().toMap() : QVariantMap();
}
} // namespace

QObject *Sheets::open(QQuickItem *context, QQmlComponent *content, const QVariantMap &settings,
                      const QVariantMap &properties)
{
    QVariantMap initial = settings;
    // Added after the copy, so these keys win over equal names in the caller's settings.
    initial.insert(QStringLiteral("contentProperties"), properties);
    initial.insert(QStringLiteral("content"), QVariant::fromValue(content));
    // Where the keyboard goes back to once the sheet has closed: the control that had
    // it (not the window or a frame around the page the sheet belongs to).
    QQuickItem *focused = context && context->window() ? context->window()->activeFocusItem() : nullptr;
    // An item without a parent is the window's root, and an ancestor of `context` merely encloses
    // it. A focused `context` is kept, since an item is not its own ancestor.
    if (focused && (!focused->parentItem() || focused->isAncestorOf(context)))
        focused = nullptr;
    initial.insert(QStringLiteral("focusBefore"), QVariant::fromValue(focused));
    return WindowOverlay::open(context, QUrl(QString::fromLatin1(kSheetFile)), initial, QStringLiteral("Sheets"));
}

QObject *Sheets::openContent(QQuickItem *context, const QString &contentFile, const QVariantMap &settings,
                             const QVariantMap &properties)
{
    // The component needs the engine `context` was created by; without one nothing is opened.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    // A qrc file loads synchronously, so errors are known on the next line. The component has no
    // parent yet and must be deleted on each failing path.
    auto *content = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Kelvaro/core/widgets/") + contentFile));
    if (content->isError()) {
        qWarning().noquote() << "Sheets: cannot load" << contentFile << "(" << content->errorString() << ")";
        delete content;
        return nullptr;
    }
    QObject *sheet = open(context, content, settings, properties);
    // The content component has to live as long as the sheet that uses it, so the sheet becomes
    // its owner. A component passed directly to open() stays with its caller.
    if (sheet)
        content->setParent(sheet);
    else
        delete content;
    return sheet;
}

QJSValue Sheets::promiseFor(QObject *sheet, QQuickItem *context, Answer answer)
{
    const std::optional<WindowOverlay::Pending> pending = WindowOverlay::pending(context);
    if (!pending)
        return QJSValue();
    // A sheet that could not open settles the promise at once, so waiting QML code goes on: false
    // for a confirm sheet, undefined for the others.
    if (!sheet) {
        pending->resolve.call({answer == Answer::Confirm ? QJSValue(false) : QJSValue()});
    } else {
        sheet->setProperty("confirmAnswer", answer == Answer::Confirm);
        // From here on the sheet holds the resolve function; nothing in this class settles the
        // promise any more.
        sheet->setProperty("resolve", QVariant::fromValue(pending->resolve));
    }
    return pending->promise;
}

QJSValue Sheets::showAppSheet(QQuickItem *context, QQmlComponent *content, const QJSValue &options)
{
    const QVariantMap o = toMap(options);
    QVariantMap settings;
    settings.insert(QStringLiteral("title"), o.value(QStringLiteral("title")).toString());
    // The default counts only when the key is missing: {isDismissible: null} reads as false.
    settings.insert(QStringLiteral("dismissible"), o.value(QStringLiteral("isDismissible"), true).toBool());
    settings.insert(QStringLiteral("scrollable"), o.value(QStringLiteral("scrollable"), true).toBool());
    QObject *sheet = open(context, content, settings, o.value(QStringLiteral("properties")).toMap());
    return promiseFor(sheet, context, Answer::Value);
}

QJSValue Sheets::showConfirmSheet(QQuickItem *context, const QString &title, const QJSValue &options)
{
    const QVariantMap o = toMap(options);
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), title);
    properties.insert(QStringLiteral("message"), o.value(QStringLiteral("message")).toString());
    properties.insert(QStringLiteral("icon"), o.value(QStringLiteral("icon")).toString());
    // An empty label given by the caller is passed on as empty; only a missing key brings the
    // standard text.
    properties.insert(QStringLiteral("confirmLabel"),
                      o.value(QStringLiteral("confirmLabel"), WidgetTexts::confirm()).toString());
    properties.insert(QStringLiteral("cancelLabel"),
                      o.value(QStringLiteral("cancelLabel"), WidgetTexts::cancel()).toString());
    properties.insert(QStringLiteral("destructive"), o.value(QStringLiteral("destructive"), false).toBool());
    // The title went to the content above, so the sheet itself gets none.
    QVariantMap settings{{QStringLiteral("scrollable"), false}, {QStringLiteral("objectName"), QStringLiteral("confirmSheet")}};
    QObject *sheet = openContent(context, QStringLiteral("ConfirmSheetContent.qml"), settings, properties);
    return promiseFor(sheet, context, Answer::Confirm);
}

QJSValue Sheets::showOptionsSheet(QQuickItem *context, const QJSValue &options, const QString &title,
                                  const QJSValue &selected)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("options"), options.toVariant());
    properties.insert(QStringLiteral("selected"), selected.toVariant());
    // Tells "nothing selected" apart from falsy values: a selected 0 or "" gives true, a left-out
    // argument false.
    properties.insert(QStringLiteral("hasSelected"), !selected.isUndefined() && !selected.isNull());
    QVariantMap settings{{QStringLiteral("title"), title},
                         {QStringLiteral("scrollable"), true},
                         {QStringLiteral("objectName"), QStringLiteral("optionsSheet")}};
    QObject *sheet = openContent(context, QStringLiteral("OptionsSheetContent.qml"), settings, properties);
    return promiseFor(sheet, context, Answer::Value);
}

QJSValue Sheets::showThemeModeSheet(QQuickItem *context)
{
    QVariantMap settings{{QStringLiteral("title"), WidgetTexts::themeSheetTitle()},
                         {QStringLiteral("scrollable"), false},
                         {QStringLiteral("objectName"), QStringLiteral("themeModeSheet")}};
    QObject *sheet = openContent(context, QStringLiteral("ThemeModeSheetContent.qml"), settings, {});
    return promiseFor(sheet, context, Answer::Value);
}
