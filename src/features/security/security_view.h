#pragma once
// The security page ("/s/security") and its authenticator set-up sheet.
//
//   SecurityState { view: root }              (the page)
//   AppSetupFormState { view: root; setup: {...} }   (the set-up sheet's form)
//
// The page watches the account's two-step status and runs one server action at a
// time: while one runs (busy) every other is ignored; a failure is told by an error
// toast and leaves the status as it was. Enabling a factor marks the sign-in's second
// step as passed and reloads the signed-in user. A test code an SMS answer carries is
// shown only in development builds.
#include "core/scope/scope_element.h"
#include "features/security/mfa_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class MfaStatusController;

// What the page and its sheets show, from the values alone.
struct SecurityRules {
    // {appEnabled, smsEnabled, smsAvailable, recoveryCodesLeft, codesLeftText,
    // codesLow (2 or fewer), mobile (as the SMS note shows it), mfaEnabled,
    // mobileMasked (raw)}.
    static QVariantMap statusMap(const MfaStatus &status);
    static MfaStatus statusOf(const QVariantMap &map);
    // The masked number in Persian digits inside a left-to-right isolate, or
    // "موبایل شما" when there is none.
    static QString mobileText(const std::optional<QString> &masked);
    // The SMS prompt's message, with the test code when it is shown.
    static QString smsPromptMessage(const FinCodeSent &sent, const std::optional<QString> &statusMobile,
                                    bool showDebugCode);
    // {secret, grouped, link (empty when none), qr (a PNG data URL; empty when there is
    // nothing to draw)}.
    static QVariantMap setupMap(const MfaAppSetup &setup);
    // Whether a provisioning link may go to another application: only "otpauth" links.
    static bool opensOutside(const QString &link);
};

class SecurityView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(SecurityState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading" (first load only), "error" or "data"; a reload keeps the data.
    Q_PROPERTY(QString phase READ phase NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap error READ error NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A pull (or F5) reloading the status.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY busyChanged)
    // Whether a test code sent back with an SMS is shown (development builds).
    Q_PROPERTY(bool showDebugCodes READ showDebugCodes WRITE setShowDebugCodes NOTIFY busyChanged)
public:
    explicit SecurityView(QObject *parent = nullptr);
    ~SecurityView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QString phase() const;
    QVariantMap error() const;
    QVariantMap status() const;
    bool busy() const { return m_busy; }
    bool refreshing() const { return m_refreshing; }
    bool showDebugCodes() const { return m_showDebugCodes; }
    void setShowDebugCodes(bool show);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void enableApp();
    Q_INVOKABLE void disableApp();
    Q_INVOKABLE void regenerate();
    Q_INVOKABLE void enableSms();
    Q_INVOKABLE void disableSms();

    QCoro::Task<void> refreshTask();
    QCoro::Task<void> enableAppTask();
    QCoro::Task<void> disableAppTask();
    QCoro::Task<void> regenerateTask();
    QCoro::Task<void> smsTask(bool enable);
    QCoro::Task<void> confirmSmsDisableTask();

signals:
    void viewChanged();
    void statusChanged();
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    bool begin();
    QCoro::Task<void> guard(QCoro::Task<void> action);
    QCoro::Task<void> enableAppSteps();
    QCoro::Task<void> disableAppSteps(std::optional<QString> code, std::optional<QString> password);
    QCoro::Task<void> regenerateSteps(std::optional<QString> code, std::optional<QString> password);
    QCoro::Task<void> smsSteps(bool enable);
    QCoro::Task<void> afterEnable(std::optional<MfaStatus> status);
    QCoro::Task<void> showCodes(QStringList codes);
    // The code-or-password sheet's answer: {code} or {password}; empty when dismissed.
    QCoro::Task<QVariantMap> askCodeOrPassword(QString title, QString message, QString confirmLabel);

    QPointer<QQuickItem> m_view;
    std::shared_ptr<MfaStatusController> m_status;
    bool m_busy = false;
    bool m_refreshing = false;
    bool m_showDebugCodes;
};

class AppSetupForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppSetupFormState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // SecurityRules::setupMap of the set-up.
    Q_PROPERTY(QVariantMap setup READ setup WRITE setSetup NOTIFY setupChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit AppSetupForm(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap setup() const { return m_setup; }
    void setSetup(const QVariantMap &setup);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // Nothing while busy or below six characters; finished({recoveryCodes, status})
    // once the server confirmed; else the error under the code, and codeCleared().
    Q_INVOKABLE void confirm(const QString &code);
    // The key without its grouping blanks, with "کلید کپی شد.".
    Q_INVOKABLE void copyKey();
    // The provisioning link to the authenticator application when it is an "otpauth"
    // link that opens; otherwise the key is copied with "برنامهٔ احراز هویت پیدا نشد؛
    // کلید کپی شد.".
    Q_INVOKABLE void addToApp();
    QCoro::Task<void> confirmTask(QString code);

signals:
    void viewChanged();
    void setupChanged();
    void changed();
    void codeCleared();
    void finished(const QVariantMap &result);

protected:
    void attached(Scope &) override {}

private:
    void copy(const QString &message);

    QPointer<QQuickItem> m_view;
    QVariantMap m_setup;
    bool m_busy = false;
    QString m_error;
};
