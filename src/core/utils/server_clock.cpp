/*
 * Estimates the server's time by adding a stored offset to the device clock. sync() replaces that
 * offset, now() applies it, and remaining() measures deadlines against now(), so a new sync shifts
 * running countdowns at once. Countdown turns such a duration into text.
 */
#include "core/utils/server_clock.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"
#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"

ServerClock::ServerClock(Clock *deviceClock, QObject *parent)
    : QObject(parent)
    , m_deviceClock(deviceClock)
{
}

QDateTime ServerClock::deviceNow() const
{
    return m_deviceClock ? m_deviceClock->nowUtc() : QDateTime::currentDateTimeUtc();
}

void ServerClock::sync(const QString &serverTime)
{
    if (serverTime.trimmed().isEmpty())
        return;
    const auto server = JalaliFormat::parseIsoDateTime(serverTime);
    if (!server)
        return;
    // Server minus device, positive when the server is ahead: device 10:00:00 and server 10:00:05
    // store 5000 ms, which now() adds back.
    m_offset = std::chrono::milliseconds(deviceNow().msecsTo(*server));
}

QDateTime ServerClock::now() const
{
    return deviceNow().addMSecs(m_offset.count());
}

std::chrono::milliseconds ServerClock::remaining(const QDateTime &deadline) const
{
    if (!deadline.isValid())
        return std::chrono::milliseconds(0);
    const qint64 left = now().msecsTo(deadline.toUTC());
    return std::chrono::milliseconds(left > 0 ? left : 0);
}

ServerClock *serverClockProvider(Scope &scope)
{
    return scope.kept<ServerClock>(QStringLiteral("serverClock"),
                                   [](Scope &s) { return new ServerClock(clockProvider(s)); });
}

QString Countdown::format(std::chrono::milliseconds duration, bool alwaysHours)
{
    // Part seconds are cut, not rounded: 3,725,900 ms is 3725 s, shown as "۰۱:۰۲:۰۵", and the last
    // 999 ms read "۰۰:۰۰".
    const qint64 totalSeconds = duration.count() > 0 ? duration.count() / 1000 : 0;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    // Two is a minimum width, so three-digit hours stay whole.
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString text = two(minutes) + u':' + two(seconds);
    if (hours > 0 || alwaysHours)
        text = two(hours) + u':' + text;
    return Persian::toPersianDigits(text);
}
