#pragma once
#include "core/api/app_event_bus.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>

class ClockTimer;
class Router;
class Scope;
class UpdateSheetHost;

// What the application root does by itself, apart from any screen: renews the content
// manifest when the program returns to the foreground, shows a warning toast for the
// session, second-factor and seller-terms events (and reloads the configuration on an
// update-required event), reports every route change to the error reporter, offers an
// optional update once (900 ms after a configuration from the server and a known
// session are both there) and warms up the category list 2 s after the first frame. Timed on the
// scope's clock.
class RootReactions : public QObject {
    Q_OBJECT
public:
    static constexpr int kOfferDelayMs = 900;
    static constexpr int kWarmUpDelayMs = 2000;

    explicit RootReactions(Scope &scope, QObject *parent = nullptr);
    ~RootReactions() override;

    // Where toasts appear: any item of the window (nothing is shown without one).
    void setToastContext(QObject *context);
    // Where the update offer opens (its page must still be shown when it fires).
    void setSheetHost(UpdateSheetHost *host);

    // After the first frame: follows the router, the event bus, the configuration and
    // the session. Runs once.
    void start(Router *router);
    // The program came back to the foreground.
    void resumed();

    bool offerScheduled() const { return m_offerScheduled; }

private:
    void onEvent(AppEvent event);
    void maybeOfferUpdate();
    void trackRoute();
    void warmUp();
    QCoro::Task<void> renewManifest();
    QCoro::Task<void> reloadConfig();
    QCoro::Task<void> offerUpdate();
    QCoro::Task<void> initPush();
    QCoro::Task<void> pruneLegacy();

    Scope &m_scope;
    QPointer<QObject> m_toastContext;
    QPointer<UpdateSheetHost> m_sheetHost;
    QPointer<Router> m_router;
    std::unique_ptr<ClockTimer> m_offerTimer;
    std::unique_ptr<ClockTimer> m_warmUpTimer;
    bool m_started = false;
    bool m_offerScheduled = false;
};
