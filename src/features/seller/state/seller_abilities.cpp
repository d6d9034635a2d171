/*
 * Grants an ability only to an authenticated session whose seller role permits it.
 */
#include "features/seller/state/seller_abilities.h"

#include "core/auth/auth_state.h"

bool sellerAllows(const AuthState &session, const QString &ability)
{
    if (!session.isAuthenticated() || !session.roles.seller)
        return false;
    return session.roles.seller->can(ability);
}
