/*
 * Opens the dialog that shows a secret or recovery codes, and carries out copying and sharing.
 * Both openers load the same QML file and differ only in the properties they pass, so a property
 * renamed in the dialog must be renamed here as well. The value is passed straight to the dialog
 * and not stored in a member; copy and share get their text from the caller.
 */
#include "features/seller/finance/fin_secrets.h"

#include "core/platform/platform_registry.h"
#include "core/platform/platform_services.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "core/widgets/window_overlay.h"
#include "features/seller/finance/finance_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

namespace {
const char kFinSecretDialog[] = "qrc:/Kelvaro/features/seller/finance/FinSecretDialog.qml";
}

FinSecrets::FinSecrets(Scope *scope, QObject *parent) : QObject(parent), m_scope(scope) {}

FinSecrets *FinSecrets::create(QQmlEngine *engine, QJSEngine *)
{
    // No parent is given, as the QML engine owns the singleton that create returns.
    return new FinSecrets(Scope::of(engine));
}

QObject *FinSecrets::showSecretOnce(QQuickItem *context, const QString &secret, const QString &title, const QString &notice)
{
    // An empty notice is replaced by the standard one, so the dialog opens with a notice even if
    // the caller gives none.
    return WindowOverlay::open(context, QUrl(QString::fromLatin1(kFinSecretDialog)),
                               {{QStringLiteral("title"), title},
                                {QStringLiteral("notice"), notice.isEmpty() ? FinanceTexts::secretNotice() : notice},
                                {QStringLiteral("secret"), secret}},
                               QStringLiteral("FinSecrets"));
}

QObject *FinSecrets::showRecoveryCodes(QQuickItem *context, const QStringList &codes)
{
    // The codes travel as one text with a line for each: "A1" and "B2" become "A1", a line break,
    // "B2". Only this opener sets shareable and a subject.
    return WindowOverlay::open(context, QUrl(QString::fromLatin1(kFinSecretDialog)),
                               {{QStringLiteral("title"), FinanceTexts::recoveryTitle()},
                                {QStringLiteral("notice"), FinanceTexts::recoveryNotice()},
                                {QStringLiteral("secret"), codes.join(QLatin1Char('\n'))},
                                {QStringLiteral("shareable"), true},
                                {QStringLiteral("shareSubject"), FinanceTexts::recoverySubject()}},
                               QStringLiteral("FinSecrets"));
}

void FinSecrets::copy(QQuickItem *context, const QString &text) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard it leaves before the toast, so success is not reported for a copy that
    // did not happen.
    if (!clipboard)
        return;
    clipboard->setText(text);
    // A null context still copies; only the toast is skipped.
    if (context)
        Toast::success(context, FinanceTexts::copied());
}

void FinSecrets::share(const QString &text, const QString &subject) const
{
    // Scope, registry and sharing service may each be null, and then the call does nothing and
    // reports nothing.
    PlatformRegistry *platform = m_scope ? m_scope->platform() : nullptr;
    if (SharingService *sharing = platform ? platform->sharing() : nullptr)
        sharing->shareText(text, subject);
}
