#pragma once
#include <QString>

struct AuthState;

// Whether the session's shop membership grants an ability ("products", "finance",
// ...). Fails closed: without a known membership no ability is granted (the server
// still decides every request); the owner is granted every ability.
bool sellerAllows(const AuthState &session, const QString &ability);
