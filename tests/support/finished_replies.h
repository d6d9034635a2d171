#pragma once
// Counts the replies of a network manager that have finished (answered, failed or
// aborted). A test that checks that a late answer changed nothing waits here until
// the client has taken that answer in, instead of sleeping for a guessed time.
#include <QNetworkAccessManager>
#include <QObject>

class FinishedReplies {
public:
    explicit FinishedReplies(QNetworkAccessManager *network);
    ~FinishedReplies();
    FinishedReplies(const FinishedReplies &) = delete;
    FinishedReplies &operator=(const FinishedReplies &) = delete;

    int count() const { return m_count; }
    // Runs the event loop until `count` replies have finished in all, then lets what
    // their answers started run on (queued calls, deferred deletions); false on time-out.
    bool waitFor(int count, int timeoutMs = 5000);

private:
    QMetaObject::Connection m_connection;
    int m_count = 0;
};
