/*
 * Simulates a keychain in memory and wires an API client to a local substitute server. A storage
 * call is counted, gets its result from the configured status and the item table, and reports it
 * through a callback in a later turn of the event loop. The fixture shares one event bus and one
 * token store with its client, and signing in must update both the store and the server.
 */
#include "api_fixture.h"
#include "wait_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {
void answerLater(QObject *context, std::function<void(SecureStorageService::Result)> done,
                 SecureStorageService::Result result)
{
    // With the storage object as context, an answer still waiting when that object is destroyed is
    // never delivered.
    QTimer::singleShot(0, context, [done = std::move(done), result] { done(result); });
}
} // namespace

void MemorySecureStorage::read(const QString &key, std::function<void(Result)> done)
{
    ++reads;
    Result r{readStatus, {}, {}};
    if (readStatus == Status::Ok) {
        if (items.contains(key))
            r.value = items.value(key);
        else
            r.status = Status::NotFound;
    } else {
        r.error = QStringLiteral("keychain refused the read");
    }
    answerLater(this, std::move(done), r);
}

void MemorySecureStorage::write(const QString &key, const QByteArray &value, std::function<void(Result)> done)
{
    ++writes;
    Result r{writeStatus, {}, {}};
    if (writeStatus == Status::Ok)
        items.insert(key, value);
    else
        r.error = QStringLiteral("keychain refused the write");
    answerLater(this, std::move(done), r);
}

void MemorySecureStorage::remove(const QString &key, std::function<void(Result)> done)
{
    ++removes;
    Result r{removeStatus, {}, {}};
    if (removeStatus == Status::Ok) {
        // Removing a key that isn't there reports NotFound, as reading one does.
        if (!items.remove(key))
            r.status = Status::NotFound;
    } else {
        r.error = QStringLiteral("keychain refused the removal");
    }
    answerLater(this, std::move(done), r);
}

ApiFixture::ApiFixture()
    : prefs(dir.path())
    , tokens(&prefs, &secure)
    , cart(&prefs)
{
    installSampleRoutes(server);
    server.listen();
    device.id = QStringLiteral("5f1c7a3e-2b4d-4c8e-9a10-1234567890ab");
    device.name = QStringLiteral("Test Mac");
    device.appVersion = QStringLiteral("1.0.0");
    device.build = QStringLiteral("7");
    // Created last, since it takes a copy or pointer of what the lines above prepare, including
    // the origin of the listening server.
    client = new ApiClient(&tokens, &cart, device, &bus, server.origin());
    client->setTimeouts({std::chrono::milliseconds(3000), std::chrono::milliseconds(3000)});
    QObject::connect(&bus, &AppEventBus::event, &bus, [this](AppEvent e) { events.append(e.type); });
}

ApiFixture::~ApiFixture()
{
    // Runs before the members are destroyed, so the client never outlives the stores and bus it
    // points to.
    delete client;
}

void ApiFixture::signIn(const QString &access, const QString &refresh, bool mfaPassed)
{
    AuthTokens t;
    t.accessToken = access;
    t.refreshToken = refresh;
    t.mfaPassed = mfaPassed;
    awaitTask(tokens.save(t));
    server.state()["auth"]["refresh"][refresh.toStdString()] = "09120000001";
}

void ApiFixture::settle(int ms)
{
    settleFor(ms);
}

std::optional<ApiException> failureOf(QCoro::Task<ApiResponse> task)
{
    try {
        awaitTaskOrThrow(std::move(task));
    } catch (const ApiException &e) {
        // Exceptions of other types are not caught here and reach the caller.
        return e;
    }
    return std::nullopt;
}
