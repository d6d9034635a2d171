#include "finished_replies.h"

#include "wait_until.h"

#include <QNetworkReply>

FinishedReplies::FinishedReplies(QNetworkAccessManager *network)
{
    m_connection = QObject::connect(network, &QNetworkAccessManager::finished, network, [this] { ++m_count; });
}

FinishedReplies::~FinishedReplies()
{
    QObject::disconnect(m_connection);
}

bool FinishedReplies::waitFor(int count, int timeoutMs)
{
    if (!waitUntil([&] { return m_count >= count; }, timeoutMs))
        return false;
    // What the answers started without waiting on anything outside this process (a
    // queued signal, a coroutine step) runs too.
    drainPostedEvents();
    return true;
}
