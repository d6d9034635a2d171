/*
 * Connects the pages to the repository through values that a Scope holds by name. The providers
 * build a holder with a closure that fetches through the repository; the invalidate functions
 * reach the same holder by the same name and, for an invitation, the same family key.
 * MfaStatusController can also be handed a status directly, which saves a request after a change.
 */
#include "features/security/security_state.h"

#include "core/api/api_exception.h"
#include "core/scope/scope.h"
#include "features/security/security_repository.h"

namespace {
// Provider and invalidation both look up by these names, so each name has to be the same in both
// places.
const char kMfaStatusName[] = "mfaStatus";
const char kInvitationName[] = "invitation";

// One family key for the pair: the member's length first, so that no two pairs meet.
QString invitationKey(const QString &member, const QString &token)
{
    // Without the length ("ab", "c") and ("a", "bc") would both read "abc"; with it they are
    // "2:abc" and "1:abc".
    return QString::number(member.size()) + QLatin1Char(':') + member + token;
}

// A function of its own, so that the pointer is a parameter copied into the coroutine's frame and
// does not depend on the closure that started it. The check runs at every fetch, as the repository
// may be gone by a later reload.
QCoro::Task<MfaStatus> securityFetchStatus(QPointer<SecurityRepository> repository)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->mfaStatus();
}

QCoro::Task<SellerInvitation> securityFetchInvitation(QPointer<SecurityRepository> repository, QString member,
                                                      QString token)
{
    if (!repository)
        throw ApiException::ofCode(QStringLiteral("cancelled"));
    co_return co_await repository->invitation(member, token);
}
} // namespace

void MfaStatusController::set(const std::optional<MfaStatus> &status)
{
    if (status)
        setState(Loadable<MfaStatus>::data(*status));
    else
        reload();
}

std::shared_ptr<MfaStatusController> mfaStatusProvider(Scope &scope)
{
    return scope.watch<MfaStatusController>(QString::fromLatin1(kMfaStatusName), [](Scope &s) {
        QPointer<SecurityRepository> repository = securityRepositoryProvider(s);
        return new MfaStatusController([repository]() { return securityFetchStatus(repository); });
    });
}

void invalidateMfaStatus(Scope &scope)
{
    scope.invalidate(QString::fromLatin1(kMfaStatusName));
}

std::shared_ptr<InvitationValue> invitationProvider(Scope &scope, const QString &member, const QString &token)
{
    return scope.watchFamily<InvitationValue>(
        QString::fromLatin1(kInvitationName), invitationKey(member, token), [member, token](Scope &s, const QString &) {
            // The family key passed in is ignored: member and token are captured by value, which
            // spares splitting the key and outlives the caller's references.
            QPointer<SecurityRepository> repository = securityRepositoryProvider(s);
            return new InvitationValue(
                [repository, member, token]() { return securityFetchInvitation(repository, member, token); });
        });
}

void invalidateInvitation(Scope &scope, const QString &member, const QString &token)
{
    scope.invalidateFamily(QString::fromLatin1(kInvitationName), invitationKey(member, token));
}
