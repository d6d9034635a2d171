#pragma once
// The invitation page ("/s/invitation/:member/:token"), open to guests.
//
//   InvitationState { view: root; member: ...; token: ... }
//
// It looks the invitation up, proves the invited number by an SMS code, asks a guest
// for a name and a password when the server needs them, accepts with the device
// description, meets a second-factor challenge through its SecondFactorForm, then
// signs the account in (or reloads the signed-in user), enters seller mode and opens
// the dashboard with a welcome. One request at a time; a failure shows under its field
// when the server names one, else in the red note. A test code sent back with the SMS
// is shown only in development builds.
#include "core/scope/scope_element.h"
#include "features/auth/second_factor_form.h"
#include "features/security/invitation_models.h"
#include "features/security/mfa_models.h"
#include "features/security/security_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>


// What the page shows, from the values alone.
struct InvitationRules {
    // The card and the form's fixed lines: {valid, shopName, role, abilities (labels),
    // validUntil (empty when no end), invalidText, sendLine, name (empty when none),
    // needsName, needsPassword, otherAccount (the server says another account is signed
    // in)}.
    static QVariantMap invitationMap(const SellerInvitation &invitation);
    // "کد ۵ رقمی ارسال‌شده به … را وارد کنید." with the test code when shown.
    static QString codeLine(const FinCodeSent &sent, const std::optional<QString> &invitationMobile,
                            bool showDebugCode);
};

class InvitationView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(InvitationState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString member READ member WRITE setMember NOTIFY keyChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY keyChanged)
    // "loading", "error", "invalid" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY lookupChanged)
    Q_PROPERTY(QVariantMap error READ error NOTIFY lookupChanged)
    Q_PROPERTY(QVariantMap invitation READ invitation NOTIFY lookupChanged)
    // Under the card: "mfa", "otherAccount", "send" (no code yet) or "code".
    Q_PROPERTY(QString step READ step NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The first message per field ("code", "name", "password", "password_confirmation").
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
    Q_PROPERTY(int codeLength READ codeLength NOTIFY changed)
    Q_PROPERTY(QString codeLine READ codeLine NOTIFY changed)
    // When another code may be asked for; invalid when the answer gave no moment.
    Q_PROPERTY(QDateTime resendAt READ resendAt NOTIFY changed)
    // The name and password fields: only for a guest, and only when the server asks.
    Q_PROPERTY(bool askName READ askName NOTIFY changed)
    Q_PROPERTY(bool askPassword READ askPassword NOTIFY changed)
    Q_PROPERTY(SecondFactorForm *secondFactor READ secondFactor CONSTANT)
    Q_PROPERTY(bool showDebugCodes READ showDebugCodes WRITE setShowDebugCodes NOTIFY changed)
public:
    explicit InvitationView(QObject *parent = nullptr);
    ~InvitationView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QString member() const { return m_member; }
    void setMember(const QString &member);
    QString token() const { return m_token; }
    void setToken(const QString &token);
    QString phase() const;
    QVariantMap error() const;
    QVariantMap invitation() const;
    QString step() const;
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    QVariantMap fieldErrors() const { return m_fieldErrors; }
    int codeLength() const;
    QString codeLine() const;
    QDateTime resendAt() const;
    bool askName() const;
    bool askPassword() const;
    SecondFactorForm *secondFactor() const { return m_secondFactor; }
    bool showDebugCodes() const { return m_showDebugCodes; }
    void setShowDebugCodes(bool show);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void accept(const QString &code, const QString &name, const QString &password,
                            const QString &confirmation);
    Q_INVOKABLE void logout();
    Q_INVOKABLE void goHome();

    QCoro::Task<void> sendCodeTask();
    // The name and password checked on the device first (when asked); the code is the
    // server's to judge.
    QCoro::Task<void> acceptTask(QString code, QString name, QString password, QString confirmation);
    QCoro::Task<void> logoutTask();

signals:
    void viewChanged();
    void keyChanged();
    void lookupChanged();
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<SellerInvitation> current() const;
    void setBusy(bool busy);
    QCoro::Task<void> finish(QString shopName, std::optional<TokenResponse> tokens);

    QPointer<QQuickItem> m_view;
    QString m_member;
    QString m_token;
    std::shared_ptr<InvitationValue> m_lookup;
    std::optional<FinCodeSent> m_sent;
    SecondFactorForm *m_secondFactor = nullptr;
    bool m_challenged = false;
    bool m_busy = false;
    QString m_error;
    QVariantMap m_fieldErrors;
    bool m_showDebugCodes;
};
