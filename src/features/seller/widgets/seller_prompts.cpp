/*
 * Puts a one-field question on screen through the shared sheet code and passes back whatever that
 * call returns. The sheet's QML is loaded once and reused, while title, message and labels go into
 * fresh JS objects on each call. With no engine, or content that fails to load, nothing opens and
 * the result is undefined, not a promise.
 */
#include "features/seller/widgets/seller_prompts.h"

#include "core/widgets/sheets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
const char kPromptTextContent[] = "qrc:/Kelvaro/features/seller/widgets/PromptTextContent.qml";
}

QJSValue SellerPrompts::promptText(QQuickItem *context, const QString &message, const QString &title)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return QJSValue();
    // One content for every prompt of this engine, kept with the singleton.
    if (!m_promptContent) {
        m_promptContent = new QQmlComponent(engine, QUrl(QString::fromLatin1(kPromptTextContent)), this);
        if (m_promptContent->isError()) {
            qWarning().noquote() << "SellerPrompts: cannot load the prompt (" << m_promptContent->errorString() << ")";
            // Deleting the failed component clears the QPointer, so the next call loads again
            // instead of opening a broken one.
            delete m_promptContent;
            return QJSValue();
        }
    }
    QJSValue options = engine->newObject();
    options.setProperty(QStringLiteral("title"), title);
    options.setProperty(QStringLiteral("scrollable"), false);
    QJSValue properties = engine->newObject();
    properties.setProperty(QStringLiteral("message"), message);
    properties.setProperty(QStringLiteral("label"), SellerPromptTexts::codeLabel());
    properties.setProperty(QStringLiteral("cancelLabel"), SellerPromptTexts::cancel());
    properties.setProperty(QStringLiteral("confirmLabel"), SellerPromptTexts::confirm());
    options.setProperty(QStringLiteral("properties"), properties);
    Sheets sheets;
    return sheets.showAppSheet(context, m_promptContent, options);
}
