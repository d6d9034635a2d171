#include "customer_test_scope.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/api/app_event_bus.h"
#include "core/async/state_holder.h"
#include "core/cart/cart_token_store.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "core/storage/token_store.h"
#include "fake_platform.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTest>

CustomerTestScope::CustomerTestScope(SandboxServer &server, const QString &dataDir) : m_server(server)
{
    if (dataDir.isEmpty()) {
        m_ownDir = std::make_unique<QTemporaryDir>();
        m_dataDir = m_ownDir->path();
    } else {
        m_dataDir = dataDir;
    }
    m_platform = new PlatformRegistry;
    registerFakePlatform(*m_platform, m_dataDir);
    m_scope = new Scope(m_platform);
    m_prefs = new Preferences(m_dataDir);
    m_scope->supply(QStringLiteral("prefs"), m_prefs);
    DeviceInfo device;
    device.id = QStringLiteral("test-device");
    device.name = QStringLiteral("Test Mac");
    supplyDeviceInfo(*m_scope, device);
    m_clock = new ManualClock;
    m_scope->supply(QStringLiteral("clock"), m_clock);
    m_api = new ApiClient(tokenStoreProvider(*m_scope), cartTokenStoreProvider(*m_scope), device,
                          appEventBusProvider(*m_scope), server.origin());
    m_scope->supply(QStringLiteral("apiClient"), m_api);
    awaitTask(tokenStoreProvider(*m_scope)->load());
    setStatus(1);
}

CustomerTestScope::~CustomerTestScope()
{
    delete m_scope;
    delete m_platform;
}

void CustomerTestScope::setStatus(int status)
{
    auto *holder = m_scope->kept<StateHolder<int>>(QStringLiteral("sessionStatus"),
                                                   [](Scope &) { return new StateHolder<int>(0); });
    if (holder->state() != status)
        holder->setState(status);
}

void CustomerTestScope::signIn(const QString &account)
{
    const std::string access = "at_test_" + std::to_string(QRandomGenerator::global()->generate());
    const std::string refresh = "rt_test_" + std::to_string(QRandomGenerator::global()->generate());
    auto &auth = m_server.state()["auth"];
    auth["access"][access] = {{"account", account.toStdString()}, {"mfa_passed", false}};
    auth["refresh"][refresh] = {{"account", account.toStdString()}, {"mfa_passed", false}};
    AuthTokens tokens;
    tokens.accessToken = QString::fromStdString(access);
    tokens.refreshToken = QString::fromStdString(refresh);
    awaitTask(tokenStoreProvider(*m_scope)->save(tokens));
    setStatus(2);
}

void CustomerTestScope::signOut()
{
    awaitTask(tokenStoreProvider(*m_scope)->clear());
    cartTokenStoreProvider(*m_scope)->clearNow();
    setStatus(1);
}

void CustomerTestScope::advance(std::chrono::milliseconds step)
{
    // Network answers are real; give them a moment around each virtual step.
    QCoreApplication::processEvents();
    m_clock->advance(step);
    QCoreApplication::processEvents();
}

bool CustomerTestScope::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

QString failureCode(std::exception_ptr failure)
{
    return failure ? ApiException::wrap(failure).code : QString();
}
