/*
 * Reacts to application-wide events, configuration and session changes, and route changes.
 * KelvaroApp sets the toast context and the sheet host first, then calls start() after the first
 * frame, which connects the signals and schedules the delayed warm-up. Slow work runs in
 * coroutines whose tasks the callers drop, so nothing here waits for their results. An update
 * offer passes through maybeOfferUpdate(), a delay and then offerUpdate().
 */
#include "app/root_reactions.h"

#include "app/app_texts.h"
#include "core/async/clock.h"
#include "core/auth/auth_controller.h"
#include "core/cache/content_manifest_controller.h"
#include "core/cache/versioned_content.h"
#include "core/config/app_config_controller.h"
#include "core/config/update_prompter.h"
#include "core/errors/error_reporter.h"
#include "core/push/push_service.h"
#include "core/router/route_location.h"
#include "core/router/router.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/customer/cart/cart_controller.h"
#include "features/customer/cart/cart_texts.h"
#include "features/customer/catalog/catalog_content.h"

#include <QDebug>
#include <QQuickItem>

RootReactions::RootReactions(Scope &scope, QObject *parent)
    : QObject(parent), m_scope(scope)
{
}

RootReactions::~RootReactions() = default;

void RootReactions::setToastContext(QObject *context)
{
    m_toastContext = context;
}

void RootReactions::setSheetHost(UpdateSheetHost *host)
{
    m_sheetHost = host;
}

void RootReactions::start(Router *router)
{
    // A repeated call must not connect the signals again, or each event would show its toast
    // twice.
    if (m_started)
        return;
    m_started = true;
    m_router = router;
    connect(appEventBusProvider(m_scope), &AppEventBus::event, this, &RootReactions::onEvent);
    initPush();
    if (router)
        connect(router, &Router::locationChanged, this, &RootReactions::trackRoute);
    // The signal reports later moves only, so the location the router already has is recorded by
    // hand.
    trackRoute();
    connect(appConfigProvider(m_scope), &StateHolderBase::stateChanged, this, &RootReactions::maybeOfferUpdate);
    connect(authControllerProvider(m_scope), &StateHolderBase::stateChanged, this,
            &RootReactions::maybeOfferUpdate);
    // The configuration and the session may have settled before the connections above, in which
    // case no further signal would bring the offer.
    maybeOfferUpdate();
    m_warmUpTimer = clockProvider(m_scope)->createTimer();
    // The callback holds a guarded pointer, which turns null when this object is destroyed, so a
    // late timer does nothing.
    QPointer<RootReactions> self(this);
    m_warmUpTimer->start(std::chrono::milliseconds(kWarmUpDelayMs), [self] {
        if (self)
            self->warmUp();
    });
}

void RootReactions::resumed()
{
    renewManifest();
}

// No caller awaits this task, so a failure is caught and logged here. Nothing after the co_await
// touches a member.
QCoro::Task<void> RootReactions::renewManifest()
{
    try {
        co_await contentManifestProvider(m_scope)->ensureFresh(false);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Root: renewing the content manifest failed (" << e.what() << ")";
    }
}

void RootReactions::onEvent(AppEvent event)
{
    QString text;
    switch (event.type) {
    case AppEventType::updateRequired:
        // The router sends the user to the update page once the new configuration says so.
        reloadConfig();
        return;
    case AppEventType::sessionExpired: text = AppTexts::sessionExpired(); break;
    case AppEventType::mfaRequired: text = AppTexts::mfaRequired(); break;
    case AppEventType::sellerTermsRequired: text = AppTexts::sellerTermsRequired(); break;
    case AppEventType::sessionNotRemembered: text = AppTexts::sessionNotRemembered(); break;
    // This event has its own toast, an error with a retry action, so it returns before the shared
    // warning below.
    case AppEventType::cartChangeFailed:
        // The cart went back to the server's last one; the retry sends the change again.
        if (m_toastContext) {
            // The retry action captures the scope rather than this object, so it depends only on
            // the scope still existing when the user presses it. In kelvaroMain the scope is
            // declared before the root and therefore outlives it.
            Scope *scope = &m_scope;
            Toast::error(m_toastContext, QVariant(CartTexts::qtyChangeFailed()),
                         [scope] { cartControllerProvider(*scope)->retryFailedChange(); });
        }
        return;
    }
    // The four events that set a text end here; without a toast context their message is dropped.
    if (m_toastContext)
        Toast::warning(m_toastContext, text);
}

QCoro::Task<void> RootReactions::reloadConfig()
{
    co_await appConfigProvider(m_scope)->refresh();
}

void RootReactions::maybeOfferUpdate()
{
    // Allows one scheduled offer at most, however often the configuration or the session changes
    // afterwards.
    if (m_offerScheduled)
        return;
    // Only a configuration from the server or the disk cache can offer anything.
    if (appConfigValueProvider(m_scope).isFallback)
        return;
    // While the session is still unknown the offer waits; the session controller's next state
    // change calls this method again.
    if (authStateProvider(m_scope).isUnknown())
        return;
    // Set only after both checks have passed, so an early call with a fallback configuration does
    // not use up the single offer.
    m_offerScheduled = true;
    m_offerTimer = clockProvider(m_scope)->createTimer();
    QPointer<RootReactions> self(this);
    m_offerTimer->start(std::chrono::milliseconds(kOfferDelayMs), [self] {
        if (self)
            self->offerUpdate();
    });
}

QCoro::Task<void> RootReactions::offerUpdate()
{
    // Tested when the delay ends, not when the offer was scheduled, because the host's state may
    // have changed in between.
    if (!m_sheetHost || !m_sheetHost->isShown())
        co_return;
    try {
        co_await updatePrompterProvider(m_scope)->maybePrompt(m_sheetHost);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Root: the update offer failed (" << e.what() << ")";
    }
}

void RootReactions::trackRoute()
{
    // start() accepts a null router, and its direct call then ends here.
    if (!m_router)
        return;
    // Only the path: query values may carry codes or addresses.
    errorReporterProvider(m_scope)->setCurrentRoute(RouteLocation::parse(m_router->location()).path());
}

QCoro::Task<void> RootReactions::initPush()
{
    try {
        co_await pushServiceProvider(m_scope)->init();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Root: starting the push service failed (" << e.what() << ")";
    }
}

void RootReactions::warmUp()
{
    // Reading the category list starts its load; its value and failure stay with it.
    categoriesControllerProvider(m_scope);
    // Started without waiting for the category load above; the two do not depend on each other's
    // result.
    pruneLegacy();
}

QCoro::Task<void> RootReactions::pruneLegacy()
{
    try {
        co_await versionedContentRepositoryProvider(m_scope)->pruneLegacy();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Root: removing the legacy cache entry failed (" << e.what() << ")";
    }
}
