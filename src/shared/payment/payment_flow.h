#pragma once
#include "core/api/api_exception.h"
#include "core/async/state_holder.h"
#include "shared/payment/payment_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class ClockTimer;
class PaymentRepository;
class QJSEngine;
class QQmlEngine;
class Scope;
class UrlLauncherService;

struct PaymentFlowState {
    std::optional<QString> uuid;         // the payment followed
    std::optional<PaymentStatus> status; // its last status
    bool polling = false;                // a polling window or a single check runs
    bool timedOut = false;               // the last window ended without a final status
    std::optional<ApiException> error;   // the last failed status request
    bool launchFailed = false;           // the gateway page could not be opened

    // A fresh state for a payment.
    static PaymentFlowState following(const QString &uuid);
};

// The one payment flow of the program. It opens a payment's gateway page in the
// system browser, notices when the user comes back to the program (the window
// becomes active again), asks for the payment's status every 3 s within a window
// of 60 s, and publishes what it learns. Starting or attaching another payment
// replaces the one followed before. A final status ("success" or "failed") is never
// replaced and ends the polling, whether a tick or a single check brought it; an
// answer for a payment no longer followed changes nothing.
//
// Only https pay addresses are opened; plain http only when loopback addresses are
// allowed (development builds against the substitute server).
class PaymentFlowController : public StateHolder<PaymentFlowState> {
    Q_OBJECT
    QML_NAMED_ELEMENT(PaymentFlow)
    QML_SINGLETON
    Q_PROPERTY(QString uuid READ uuidText NOTIFY stateChanged)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap status READ statusMap NOTIFY stateChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY stateChanged)
    Q_PROPERTY(bool timedOut READ timedOut NOTIFY stateChanged)
    Q_PROPERTY(bool launchFailed READ launchFailed NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
public:
    static constexpr int intervalMs = 3000;
    static constexpr int windowMs = 60000;

    PaymentFlowController(PaymentRepository *repository, UrlLauncherService *launcher, Clock *clock,
                          bool allowLoopbackHttp, QObject *parent = nullptr);
    ~PaymentFlowController() override;
    static PaymentFlowController *create(QQmlEngine *engine, QJSEngine *);

    // Whether a pay address may be opened: https with a host; http only to a loopback
    // host and only when allowed.
    static bool isOpenablePayUrl(const QString &url, bool allowLoopbackHttp);
    // Whether a link can be paid: its uuid looks like a UUID and its address may be opened.
    bool isUsable(const PayLink &link) const;
    bool allowsLoopbackHttp() const { return m_allowLoopbackHttp; }

    // Follows the link's payment and opens its gateway page; false when the page
    // could not be opened (the state then says launchFailed).
    bool start(const PayLink &link);
    // Follows the payment (keeping a status already held for it) and starts polling.
    // A uuid that does not look like one is ignored.
    Q_INVOKABLE void attach(const QString &uuid);
    // Starts or restarts a polling window; nothing once a final status is held.
    Q_INVOKABLE void startPolling();
    // Asks for the status once; completes when the outcome is published.
    QCoro::Task<void> checkOnce();
    // Opens a gateway page again (same address rules as start).
    bool reopen(const QString &payUrl);
    // The program came back to the foreground (or went away).
    void didChangeAppLifecycleState(Qt::ApplicationState state);
    bool awaitingReturn() const { return m_returnAwaited; }

    // For QML.
    Q_INVOKABLE bool startPayment(const QString &uuid, const QString &payUrl) { return start(PayLink{uuid, payUrl}); }
    Q_INVOKABLE void check() { checkOnce(); }
    Q_INVOKABLE bool reopenPage(const QString &payUrl) { return reopen(payUrl); }
    Q_INVOKABLE bool isUsableLink(const QString &uuid, const QString &payUrl) const
    {
        return isUsable(PayLink{uuid, payUrl});
    }
    static bool looksLikeUuid(const QString &text);
    Q_INVOKABLE bool isPaymentId(const QString &text) const { return looksLikeUuid(text); }

    QString uuidText() const { return state().uuid.value_or(QString()); }
    bool hasStatus() const { return state().status.has_value(); }
    QVariantMap statusMap() const;
    bool polling() const { return state().polling; }
    bool timedOut() const { return state().timedOut; }
    bool launchFailed() const { return state().launchFailed; }
    bool hasError() const { return state().error.has_value(); }

private:
    QCoro::Task<void> tick();
    void stop();
    bool open(const QString &payUrl);
    // Publishes a status answer for `uuid` when that payment is still followed and
    // holds no final status; false when the answer was dropped.
    bool accept(const QString &uuid, const PaymentStatus &status, bool endPolling);
    bool finalHeld() const { return state().status && state().status->isFinal(); }

    PaymentRepository *m_repository;
    QPointer<UrlLauncherService> m_launcher;
    Clock *m_clock;
    bool m_allowLoopbackHttp;
    std::unique_ptr<ClockTimer> m_timer;
    qint64 m_windowStartMs = 0;
    bool m_returnAwaited = false;
};

PaymentFlowController *paymentFlowProvider(Scope &scope);
