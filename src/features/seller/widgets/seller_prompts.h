#pragma once
// Small questions the seller's pages ask in a sheet of their own.
//
//   SellerPrompts.promptText(page, message, title).then(code => { if (code) ... })
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

// The texts of the prompts, for the sheet and the tests.
struct SellerPromptTexts {
    static QString codeLabel() { return QStringLiteral("کد پیامک‌شده"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString confirm() { return QStringLiteral("تأیید"); }
};

class SellerPrompts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Asks for the code sent by SMS: `message` in small text over one left-to-right
    // field that has the keyboard, "انصراف" and "تأیید" (which, like Enter, does
    // nothing while the field holds only spaces). The promise gives the trimmed text,
    // or undefined when cancelled or dismissed (Esc, a click outside).
    Q_INVOKABLE QJSValue promptText(QQuickItem *context, const QString &message, const QString &title);

private:
    QPointer<QQmlComponent> m_promptContent;
};
