#pragma once
#include "core/router/router.h"

// Router inputs held as a plain value: set by whoever knows them (tests, and the
// start-up wiring until the session and configuration holders are there).
class SettableRouterInputs : public RouterInputs {
    Q_OBJECT
public:
    explicit SettableRouterInputs(RedirectInput initial = RedirectInput(), QObject *parent = nullptr)
        : RouterInputs(parent), m_input(initial)
    {
    }
    RedirectInput current() const override { return m_input; }
    void set(const RedirectInput &input)
    {
        m_input = input;
        emit changed();
    }

private:
    RedirectInput m_input;
};
