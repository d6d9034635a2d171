#pragma once
// The steps of changing the account's mobile number or e-mail address: the user
// proves to be the account holder (by password, or by a code sent to the current
// contact), types the new value, receives a one-time code there and confirms it.
// The sheet shows the step and its texts; this element holds the flow. Its answers
// are applied only while the element (the sheet) exists; a code that a test server
// includes is kept only in development builds; typed codes are forgotten when the
// flow ends.
#include "core/scope/scope_element.h"
#include "features/customer/account/models/account_records.h"

#include <QCoroTask>
#include <QJSValue>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ContactChange : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // "mobile" or "email"; set before the element is complete.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    // "loading", "reauth", "value" or "verify".
    Q_PROPERTY(QString step READ step NOTIFY changed)
    // The re-authentication asks for the password (else for a code).
    Q_PROPERTY(bool passwordMode READ passwordMode NOTIFY changed)
    Q_PROPERTY(bool codeToEmail READ codeToEmail NOTIFY changed)
    Q_PROPERTY(bool codeSent READ codeSent NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The digits typed in the one-time-code boxes.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
    // The new value as it is sent, and as the verify step shows it.
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(QString shownValue READ shownValue NOTIFY changed)
    Q_PROPERTY(QString debugCode READ debugCode NOTIFY changed)
    Q_PROPERTY(int codeLength READ codeLength NOTIFY changed)
public:
    enum class Step { loading, reauth, value, verify };

    explicit ContactChange(QObject *parent = nullptr);
    ~ContactChange() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QString step() const;
    Step stepValue() const { return m_step; }
    bool passwordMode() const { return m_status.passwordWay || !m_status.codeWay; }
    bool codeToEmail() const { return m_status.codeChannel.value_or(QString()) == u"email"; }
    bool codeSent() const { return m_codeSent; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString code() const { return m_code; }
    void setCode(const QString &code);
    QString value() const { return m_value; }
    QString shownValue() const;
    QString debugCode() const { return m_debugCode; }
    int codeLength() const { return m_codeLength; }
    bool email() const { return m_kind == u"email"; }

    // The typed text as it is sent: a mobile number in its eleven-digit form; an
    // e-mail address trimmed, with ASCII digits and in lower case.
    static QString normalise(const QString &kind, const QString &typed);

    // Tests: keep a test server's codes whatever the build.
    void setShowDebugCodes(bool show) { m_showDebugCodes = show; }
    void attachToScope(Scope *scope) { attachTo(scope); }

    // The flow's steps; each completes when its answer has been applied.
    QCoro::Task<void> loadStatus();
    QCoro::Task<void> sendReauthCode();
    QCoro::Task<void> reauthenticate(QString password);
    QCoro::Task<void> sendCode(QString typed);
    QCoro::Task<void> confirm();

    // The same for QML; the promises always resolve (outcomes arrive as signals).
    Q_INVOKABLE QJSValue requestReauthCode();
    Q_INVOKABLE QJSValue submitReauth(const QString &password);
    Q_INVOKABLE QJSValue submitValue(const QString &typed);
    Q_INVOKABLE QJSValue resend();
    Q_INVOKABLE QJSValue submitCode();
    Q_INVOKABLE void editValue();
    // Forgets typed codes and the test code (the sheet closes).
    Q_INVOKABLE void forget();

signals:
    void changed();
    // A message for the toast host: tone "success", "warning" or "error".
    void notice(const QString &tone, const QString &message);
    void failed(const QVariantMap &error);
    // The new value was confirmed and the session holds it.
    void finished();

protected:
    void attached(Scope &scope) override;

private:
    void set(const std::function<void()> &change);

    QString m_kind = QStringLiteral("mobile");
    Step m_step = Step::loading;
    ReauthStatus m_status;
    bool m_codeSent = false;
    bool m_busy = false;
    QString m_error;
    QString m_code;
    QString m_value;
    QString m_debugCode;
    int m_codeLength = 5;
    bool m_showDebugCodes;
};
