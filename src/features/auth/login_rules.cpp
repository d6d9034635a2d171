/*
 * Gives the sign-in page its field checks and its decisions on where to go afterwards. The checks
 * turn the validators' optional message into plain text for QML, and the navigation helpers depend
 * only on their arguments.
 */
#include "features/auth/login_rules.h"

#include "core/router/route_location.h"
#include "core/scope/scope.h"
#include "core/storage/preferences.h"
#include "features/auth/login_flow_controller.h"
#include "core/router/routes.h"
#include "core/utils/persian.h"
#include "core/utils/validators.h"

LoginRules::LoginRules(Scope *scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

LoginRules *LoginRules::create(QQmlEngine *engine, QJSEngine *)
{
    return new LoginRules(Scope::of(engine));
}

QString LoginRules::pendingReferral() const
{
    // The constructor allows a null scope; without one there are no preferences to read.
    if (!m_scope)
        return QString();
    return prefsProvider(*m_scope)->getString(LoginFlowController::pendingReferralKey()).value_or(QString());
}

QString LoginRules::name(const QString &text) const { return Validators::name(text).value_or(QString()); }
QString LoginRules::identifier(const QString &text) const
{
    return Validators::identifier(text).value_or(QString());
}
QString LoginRules::password(const QString &text, int minimum) const
{
    return Validators::password(text, minimum).value_or(QString());
}
QString LoginRules::confirmPassword(const QString &text, const QString &password) const
{
    return Validators::confirmPassword(text, password).value_or(QString());
}

QString LoginRules::shownIdentifier(const QString &identifier) const
{
    // Anything that is not an e-mail address is treated as a mobile number.
    return Persian::isEmail(identifier) ? identifier : Persian::formatMobile(identifier);
}

QString LoginRules::onwardTarget(const QString &loginLocation)
{
    const auto value = RouteLocation::parse(loginLocation).query(QStringLiteral("redirect"));
    // "/login?redirect=/c/checkout" gives "/c/checkout", while a target beginning with "/login"
    // gives "", so the user is not sent round in a circle.
    if (!value || value->isEmpty() || value->startsWith(QLatin1String("/login")))
        return QString();
    return *value;
}

QString LoginRules::leaveAction(const QString &target, bool canGoBack)
{
    // Tested first, because the other three actions all begin by going back.
    if (!canGoBack)
        return QStringLiteral("go");
    if (target == QLatin1String("/c/checkout"))
        return QStringLiteral("backPush");
    if (Routes::isSellerArea(target))
        return QStringLiteral("backGo");
    return QStringLiteral("back");
}
