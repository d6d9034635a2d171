#pragma once
// The customer account's web API: profile, avatar, password, re-authentication and
// contact changes, addresses, alerts, notifications, own reviews, points, referral,
// wallet and the deletion request. One call per endpoint, all with the user's
// token; failures are the client's ApiException, passed on unchanged.
#include "core/api/api_response.h"
#include "core/api/idempotency.h"
#include "core/auth/auth_state.h"
#include "features/customer/account/address_models.h"
#include "features/customer/account/models/account_records.h"
#include "features/customer/catalog/review_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class ApiClient;
class Scope;

class AccountRepository : public QObject {
    Q_OBJECT
public:
    explicit AccountRepository(ApiClient *api, QObject *parent = nullptr);

    QCoro::Task<User> profile();
    // "birth_date" and "gender" are sent only when given.
    QCoro::Task<User> updateProfile(QString name, QString nationalCode, std::optional<QString> birthDate,
                                    std::optional<QString> gender, bool newsletter);
    QCoro::Task<User> uploadAvatar(QString path);
    // The answer's user, or the profile read again when the answer holds none.
    QCoro::Task<User> deleteAvatar();
    QCoro::Task<void> changePassword(std::optional<QString> currentPassword, QString password);
    QCoro::Task<ReauthStatus> reauthStatus();
    QCoro::Task<void> reauth(std::optional<QString> code, std::optional<QString> password);
    // Both sends give the code itself when a test server includes it ("debug_code").
    QCoro::Task<std::optional<QString>> sendReauthCode();
    // channel: "mobile" or "email".
    QCoro::Task<std::optional<QString>> sendContactCode(QString channel, QString value);
    // A user of id 0 when the answer holds none (the caller then reloads the session).
    QCoro::Task<User> verifyContactCode(QString channel, QString code, QString value);

    QCoro::Task<QList<Address>> addresses();
    QCoro::Task<Address> createAddress(JsonValue body);
    QCoro::Task<Address> updateAddress(qint64 id, JsonValue body);
    QCoro::Task<void> deleteAddress(qint64 id);
    QCoro::Task<void> setDefaultAddress(qint64 id);

    QCoro::Task<QList<ProductAlert>> alerts();
    QCoro::Task<void> deleteAlert(qint64 id);
    QCoro::Task<PagedList<AppNotification>> notifications(int page);
    // An empty list marks every notification read.
    QCoro::Task<void> markRead(QStringList ids);
    QCoro::Task<PagedList<Review>> myReviews(int page);

    QCoro::Task<PointsInfo> points();
    // The caller keeps the key while it retries the same redemption.
    QCoro::Task<PointsRedeemResult> redeemPoints(qint64 points, QString idempotencyKey);
    // The same with the key kept here, per attempt (see IdempotencyKeys): converting
    // the same points again after a lost answer, also from a points page opened anew,
    // repeats that attempt.
    QCoro::Task<PointsRedeemResult> redeemPoints(qint64 points);
    // The points of the conversion whose answer was lost; none otherwise.
    std::optional<qint64> pendingRedeem() const;
    QCoro::Task<ReferralInfo> referral();
    QCoro::Task<WalletInfo> wallet();
    // The date the account is to be deleted on, when the server names one.
    QCoro::Task<std::optional<QDateTime>> requestDeletion(std::optional<QString> reason);

private:
    QPointer<ApiClient> m_api;
    IdempotencyKeys m_redeemKeys;
};

AccountRepository *accountRepositoryProvider(Scope &scope);
