#pragma once
// Sets environment variables for as long as it lives, then puts back what was there
// before (the old value, or no variable at all), so that no test leaves settings
// behind for the tests after it.
#include <QByteArray>
#include <optional>
#include <vector>

class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const char *name, const QByteArray &value) { set(name, value); }
    ~EnvGuard();
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

    void set(const char *name, const QByteArray &value);
    void unset(const char *name);

private:
    void remember(const char *name);

    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    std::vector<Saved> m_saved;
};
