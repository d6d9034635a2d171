#pragma once
#include <QObject>
#include <QPointer>
#include <QUrl>

class Clock;
class DeepLinkService;
class Preferences;
class Router;
class Scope;

// Receives the links the platform delivers (the one the program was started with and
// every later one), keeps a referral code a link carries as "pending_ref", and goes
// to the link's in-app location. A link that maps to nothing is ignored apart from
// its referral code: it is never opened elsewhere. The same link delivered again
// within two seconds is handled once.
class DeepLinkHandler : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDuplicateWindowMs = 2000;

    DeepLinkHandler(Preferences *prefs, DeepLinkService *source, Clock *clock, QObject *parent = nullptr);

    // Called once, by the application root after its first frame.
    void start(Router *router);
    void dispose();
    void handle(const QUrl &link);

private:
    QPointer<Preferences> m_prefs;
    QPointer<DeepLinkService> m_source;
    QPointer<Clock> m_clock;
    QPointer<Router> m_router;
    QMetaObject::Connection m_subscription;
    QUrl m_lastLink;
    qint64 m_lastHandledMs = -1;
};

DeepLinkHandler *deepLinkHandlerProvider(Scope &scope);
