#pragma once
#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>

class Scope;

enum class PushPermission { unknown };
QString pushPermissionName(PushPermission permission);

// Push notifications are not active on this platform: the status always says that
// push is neither set up nor supported.
struct PushStatus {
    bool configured = false;
    bool supported = false;
    bool enabled = false;
    PushPermission permission = PushPermission::unknown;
    bool tokenRegistered = false;
    bool operator==(const PushStatus &) const = default;
};

class PushService : public QObject {
    Q_OBJECT
public:
    explicit PushService(Scope *scope, QObject *parent = nullptr);
    ~PushService() override;

    QCoro::Task<void> init();
    QCoro::Task<PushStatus> status() const;
    bool isStarted() const { return m_started; }

    // Keeps a subscription until the service is disposed.
    void addSubscription(QMetaObject::Connection connection) { m_subscriptions.append(connection); }
    qsizetype subscriptionCount() const { return m_subscriptions.size(); }

    // Messages that arrive while the program is in the background: nothing to do here.
    static void onBackgroundMessage(const QString &payload);

private:
    Scope *m_scope;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_started = false;
    bool m_listening = false;
};

// Kept for the application's life; follows the session (there is nothing to
// register on this platform, so the reaction does nothing).
PushService *pushServiceProvider(Scope &scope);

template <class T>
class AsyncValue;
// The service's status while a screen watches it (the notification settings);
// invalidating "pushStatus" asks again.
std::shared_ptr<AsyncValue<PushStatus>> pushStatusProvider(Scope &scope);
