#include "core/config/store_channel.h"

#ifndef KELVARO_STORE_CHANNEL_NAME
#define KELVARO_STORE_CHANNEL_NAME "direct"
#endif

StoreChannel StoreChannel::parse(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"bazaar" || t == u"cafebazaar")
        return bazaar;
    if (t == u"myket")
        return myket;
    if (t == u"play" || t == u"google_play" || t == u"googleplay")
        return play;
    if (t == u"appstore" || t == u"ios")
        return appstore;
    if (t == u"web")
        return web;
    return direct;
}

StoreChannel StoreChannel::current()
{
    static const StoreChannel channel = parse(QStringLiteral(KELVARO_STORE_CHANNEL_NAME));
    return channel;
}

QString StoreChannel::headerName() const
{
    switch (m_value) {
    case direct: return QStringLiteral("direct");
    case bazaar: return QStringLiteral("bazaar");
    case myket: return QStringLiteral("myket");
    case play: return QStringLiteral("play");
    case appstore: return QStringLiteral("appstore");
    case web: return QStringLiteral("web");
    }
    return QStringLiteral("direct");
}

QString StoreChannel::label() const
{
    switch (m_value) {
    case direct: return QStringLiteral("دانلود مستقیم");
    case bazaar: return QStringLiteral("کافه‌بازار");
    case myket: return QStringLiteral("مایکت");
    case play: return QStringLiteral("گوگل‌پلی");
    case appstore: return QStringLiteral("اپ‌استور");
    case web: return QStringLiteral("نسخهٔ وب");
    }
    return {};
}

QStringList StoreChannel::linkNames() const
{
    switch (m_value) {
    case direct: return {QStringLiteral("apk"), QStringLiteral("direct")};
    case bazaar: return {QStringLiteral("bazaar")};
    case myket: return {QStringLiteral("myket")};
    case play: return {QStringLiteral("google_play"), QStringLiteral("play")};
    case appstore: return {QStringLiteral("ios")};
    case web: return {};
    }
    return {};
}

QString StoreChannel::resolveUpdateUrl(const QMap<QString, QString> &links) const
{
    for (const QString &name : linkNames()) {
        const QString value = links.value(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool StoreChannel::blocksDigitalPurchase(bool digitalInApp) const
{
    if (digitalInApp)
        return false;
    return m_value == play || m_value == appstore;
}
