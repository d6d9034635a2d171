#pragma once
// The API tokens page ("/s/api-tokens") and its creation form.
//
//   ApiTokensState { view: root }            (the page)
//   ApiTokenFormState { view: root; ... }    (the sheet's form)
//
// The page watches apiTokensProvider: the settings card (or the note that the seller
// API is off), one card a token and "توکن جدید" while the shop is under its limit of
// usable tokens. A new token's secret text goes from the creation's answer straight
// into the show-once dialog and is kept nowhere: not in the list, the provider, a
// toast or a log line. While a creation runs its sheet cannot be closed, so that no
// token is made whose secret nobody saw.
#include "core/async/async_value.h"
#include "core/scope/scope_element.h"
#include "features/seller/account/api_tokens.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Scope;

using ApiTokensValue = AsyncValue<FinApiTokens>;
// Lives while a page watches it.
std::shared_ptr<ApiTokensValue> apiTokensProvider(Scope &scope);

class ApiTokensView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ApiTokensState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // {state: "loading" | "error" | "data", error, enabled, baseUrl, rateLimit, maxTokens,
    //  tokens: [cards], canCreate}; a reload keeps the data.
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    // The ids whose revocation is on its way.
    Q_PROPERTY(QVariantList working READ working NOTIFY workingChanged)
public:
    explicit ApiTokensView(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantMap page() const;
    bool creating() const { return m_creating; }
    QVariantList working() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void create();
    Q_INVOKABLE void revoke(qint64 id);
    Q_INVOKABLE void copyBaseUrl();

    QCoro::Task<void> createTask();
    QCoro::Task<void> revokeTask(qint64 id);

signals:
    void viewChanged();
    void pageChanged();
    void creatingChanged();
    void workingChanged();

protected:
    void attached(Scope &scope) override;

private:
    QPointer<QQuickItem> m_view;
    std::shared_ptr<ApiTokensValue> m_tokens;
    bool m_creating = false;
    QSet<qint64> m_working;
};

class ApiTokenForm : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ApiTokenFormState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // [{key, label}] in the server's order.
    Q_PROPERTY(QVariantList abilities READ abilities WRITE setAbilities NOTIFY optionsChanged)
    // [{label, days (-1: no expiry)}].
    Q_PROPERTY(QVariantList expiryOptions READ expiryOptions WRITE setExpiryOptions NOTIFY optionsChanged)
    Q_PROPERTY(int expiryIndex READ expiryIndex WRITE setExpiryIndex NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit ApiTokenForm(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList abilities() const { return m_abilities; }
    void setAbilities(const QVariantList &list);
    QVariantList expiryOptions() const { return m_expiryOptions; }
    void setExpiryOptions(const QVariantList &list);
    int expiryIndex() const { return m_expiryIndex; }
    void setExpiryIndex(int index);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QStringList selected() const { return m_selected; }
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }

    Q_INVOKABLE void toggle(const QString &key, bool on);
    Q_INVOKABLE void submit();
    QCoro::Task<void> submitTask();

signals:
    void viewChanged();
    void optionsChanged();
    void changed();
    // {id, name, token, notice}: taken by the sheet straight to the page.
    void finished(const QVariantMap &token);

protected:
    void attached(Scope &) override {}

private:
    QPointer<QQuickItem> m_view;
    QVariantList m_abilities;
    QVariantList m_expiryOptions;
    int m_expiryIndex = -1;
    QString m_name;
    QStringList m_selected;
    QString m_error;
    bool m_busy = false;
};
