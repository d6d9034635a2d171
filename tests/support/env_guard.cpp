#include "env_guard.h"

#include <QtGlobal>

EnvGuard::~EnvGuard()
{
    // Newest first, so that a variable set twice ends with its first old value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->value)
            qputenv(it->name.constData(), *it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void EnvGuard::remember(const char *name)
{
    Saved saved{QByteArray(name), std::nullopt};
    if (qEnvironmentVariableIsSet(name))
        saved.value = qgetenv(name);
    m_saved.push_back(std::move(saved));
}

void EnvGuard::set(const char *name, const QByteArray &value)
{
    remember(name);
    qputenv(name, value);
}

void EnvGuard::unset(const char *name)
{
    remember(name);
    qunsetenv(name);
}
