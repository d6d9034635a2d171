#pragma once
#include <QObject>

// Base of every state holder: one immutable state value, one change signal.
// A holder publishes a new value with setState(copy-with-changes); it never
// mutates a published value.
class StateHolderBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void stateChanged();
};

template <class S>
class StateHolder : public StateHolderBase {
public:
    using State = S;
    explicit StateHolder(S initial = S{}, QObject *parent = nullptr)
        : StateHolderBase(parent), m_state(std::move(initial))
    {
    }
    const S &state() const { return m_state; }
    void setState(S next)
    {
        m_state = std::move(next);
        emit stateChanged();
    }

protected:
    // Hands the state over to be changed in place and published again with setState()
    // straight away, for a state too large to copy at each change (a long list);
    // nothing reads the state in between.
    S takeState() { return std::move(m_state); }

private:
    S m_state;
};

// Numbers overlapping loads; an answer is applied only while its number is the newest.
class Generation {
public:
    quint64 next() { return ++m_current; }
    bool isCurrent(quint64 number) const { return number == m_current; }
    quint64 current() const { return m_current; }

private:
    quint64 m_current = 0;
};
