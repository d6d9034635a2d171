#pragma once
// The QML elements through which the onboarding screens watch the shop request's
// status, the seller terms and the identity documents, and send the registration.
// Each part has its own status, "loading", "error" or "ready"; a reload keeps the
// part's previous content on screen until the new answer arrives. Every action that
// changes the seller's state ends with the session refreshed: the router then moves
// the user, never these views.
#include "core/auth/auth_state.h"
#include "core/scope/scope_element.h"
#include "features/seller/models/seller_onboarding.h"
#include "features/seller/state/onboarding_providers.h"

#include <QJSValue>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The shapes the views draw, from the models (pure, for the tests too).
namespace OnboardingFormat {
// {shopName, statusText, tone, message, rejection, approvedLine,
//  flags: [{key, label, tone, icon}], checklist: [{label, done, hint}]}
QVariantMap statusCard(const SellerStatusInfo &info);
// {title, chipLabel, chipTone (-1: no chip), meta, html, required}
QVariantMap termsCard(const SellerTerms &terms);
// {id, typeLabel, statusLabel, tone, date, note, noteIsError, image, url, canDelete}
QVariantMap documentTile(const KycDocument &document);
// The body of the locked seller area for a session: "register", "mfa", "terms",
// "pending", "suspended", "rejected" or "unknown".
QString lockedBody(const AuthState &session);
} // namespace OnboardingFormat

// The status card's data.
class SellerStatusView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
public:
    explicit SellerStatusView(QObject *parent = nullptr);
    QString status() const { return m_status; }
    QVariantMap error() const { return m_error; }
    QVariantMap card() const { return m_card; }

    // Reloads the status (the card stays meanwhile) and then the terms; the promise
    // settles once the status is in.
    Q_INVOKABLE QJSValue refresh();
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    std::shared_ptr<SellerStatusController> m_holder;
    QString m_status = QStringLiteral("loading");
    QVariantMap m_error;
    QVariantMap m_card;
};

// The terms card's data and the acceptance.
class SellerTermsView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    Q_PROPERTY(bool accepting READ accepting NOTIFY changed)
public:
    explicit SellerTermsView(QObject *parent = nullptr);
    QString status() const { return m_status; }
    QVariantMap error() const { return m_error; }
    QVariantMap card() const { return m_card; }
    bool accepting() const { return m_accepting; }

    // Accepts the terms held now, fetches them again and refreshes the session; the
    // promise rejects with a refused acceptance.
    Q_INVOKABLE QJSValue accept();
    Q_INVOKABLE void retry();

    QCoro::Task<void> acceptTask();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    std::shared_ptr<SellerTermsController> m_holder;
    QString m_status = QStringLiteral("loading");
    QVariantMap m_error;
    QVariantMap m_card;
    bool m_accepting = false;
};

// The identity documents, their types and the bank account's remarks.
class KycSectionView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // [documentTile]
    Q_PROPERTY(QVariantList documents READ documents NOTIFY changed)
    // "مدارک ارسال‌نشده: ..." or empty.
    Q_PROPERTY(QString missingLine READ missingLine NOTIFY changed)
    // [{value, label, icon}] for the type sheet.
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)
    Q_PROPERTY(QStringList ibanProblems READ ibanProblems NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
public:
    explicit KycSectionView(QObject *parent = nullptr);
    QString status() const { return m_status; }
    QVariantMap error() const { return m_error; }
    QVariantList documents() const { return m_documents; }
    QString missingLine() const { return m_missingLine; }
    QVariantList types() const { return m_types; }
    QStringList ibanProblems() const { return m_ibanProblems; }
    bool uploading() const { return m_uploading; }

    // Sends the picture at `path` as a document of the type; the note is trimmed and
    // left out when empty. A copy the picker made for the upload is removed once it
    // was sent, whatever the outcome: nothing of a document stays on disk.
    Q_INVOKABLE QJSValue upload(const QString &type, const QString &path, const QString &note);
    Q_INVOKABLE QJSValue remove(qint64 id);
    // The IBAN normalised, the card number reduced to its digits, the holder trimmed.
    Q_INVOKABLE QJSValue saveBank(const QString &accountHolder, const QString &cardNumber, const QString &iban);
    Q_INVOKABLE void retry();

    QCoro::Task<void> uploadTask(QString type, QString path, QString note);
    QCoro::Task<void> saveBankTask(QString accountHolder, QString cardNumber, QString iban);
    KycController *holder() const { return m_holder.get(); }
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    std::shared_ptr<KycController> m_holder;
    QString m_status = QStringLiteral("loading");
    QVariantMap m_error;
    QVariantList m_documents;
    QString m_missingLine;
    QVariantList m_types;
    QStringList m_ibanProblems;
    bool m_uploading = false;
};

// The registration form's checks and its sending.
class SellerRegisterForm : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SellerRegisterForm(QObject *parent = nullptr);

    Q_INVOKABLE QString checkShopName(const QString &text) const { return OnboardingRules::shopNameError(text); }
    Q_INVOKABLE QString checkNationalCode(const QString &text) const
    {
        return OnboardingRules::nationalCodeError(text);
    }
    // inputs: {shopName, type, provinceId, cityId, phone, nationalCode, address,
    // description}; texts are trimmed. Sends the request, then refreshes the session
    // so that it knows the new membership; the promise rejects with a refusal (whose
    // field errors the form shows).
    Q_INVOKABLE QJSValue submit(const QVariantMap &inputs);

    static SellerRegisterInput inputOf(const QVariantMap &inputs);
    QCoro::Task<void> submitTask(SellerRegisterInput input);

protected:
    void attached(Scope &) override {}
};

// The onboarding screens' reading of the session's shop membership (the locked area's
// body among them), and the session actions they offer.
class SellerSessionView : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    // OnboardingFormat::lockedBody of the session.
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool hasShop READ hasShop NOTIFY changed)
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    Q_PROPERTY(bool kycVerified READ kycVerified NOTIFY changed)
public:
    explicit SellerSessionView(QObject *parent = nullptr);
    QString body() const { return m_body; }
    bool hasShop() const { return m_hasShop; }
    QString shopName() const { return m_shopName; }
    bool kycVerified() const { return m_kycVerified; }

    // Reloads the session ("/me"); never rejects.
    Q_INVOKABLE QJSValue refreshSession();
    // Signs out, then opens the sign-in page that leads to the seller dashboard (the
    // user signs in again with the second factor). The sign-in page is opened even
    // though the locked page has gone meanwhile: leaving the session takes it away.
    Q_INVOKABLE QJSValue relogin();

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void reread();
    QString m_body = QStringLiteral("unknown");
    bool m_hasShop = false;
    QString m_shopName;
    bool m_kycVerified = false;
};
