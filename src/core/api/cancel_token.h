#pragma once
#include <QObject>
#include <memory>

// Signals a cancellation to the request holding the token.
class CancelSignal : public QObject {
    Q_OBJECT
public:
    bool cancelled = false;
signals:
    void cancelRequested();
};

// A handle by which a caller cancels the requests it handed the token to. Copies
// share one state; a default-constructed token can still be cancelled. A cancelled
// request ends in ApiException "cancelled".
class CancelToken {
public:
    CancelToken() : m_signal(std::make_shared<CancelSignal>()) {}

    void cancel()
    {
        if (m_signal->cancelled)
            return;
        m_signal->cancelled = true;
        emit m_signal->cancelRequested();
    }
    bool isCancelled() const { return m_signal->cancelled; }
    CancelSignal *signal() const { return m_signal.get(); }

private:
    std::shared_ptr<CancelSignal> m_signal;
};
