#pragma once
#include "core/router/router.h"

class Scope;
struct AppConfig;
struct AuthState;

// The router's inputs in the running program: the session of the session controller,
// the current configuration, the installed version and the stored application mode.
// Announces a change whenever one of them changes what the redirect would read.
class AppRouterInputs : public RouterInputs {
    Q_OBJECT
public:
    explicit AppRouterInputs(Scope &scope, QObject *parent = nullptr);

    RedirectInput current() const override;

    // What the redirect reads of these values (the installed version without its build).
    static RedirectInput compose(const AuthState &session, const AppConfig &config, const QString &installedVersion,
                                 bool sellerMode);

private:
    void reread();

    Scope &m_scope;
    RedirectInput m_last;
};
