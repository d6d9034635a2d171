#pragma once
// The settings page's view of the shop's settings, and the vacation editor's days.
//
//   SellerSettingsPage { id: settings }   // .switches, .toggle(key, on), .turnVacationOn(...)
#include "core/scope/scope_element.h"
#include "features/seller/models/seller_settings.h"

#include <QCoroTask>
#include <QJSValue>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class SellerSettingsController;

class SellerSettingsPage : public ScopeElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // A vacation save is on its way: the switches and the edit button wait.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // [{key, label, on}] in the server's order (the nine defaults when it sent none).
    Q_PROPERTY(QVariantList switches READ switches NOTIFY changed)
    Q_PROPERTY(bool vacationEnabled READ vacationEnabled NOTIFY changed)
    // "از ... تا ..." or "تا اطلاع بعدی".
    Q_PROPERTY(QString vacationSummary READ vacationSummary NOTIFY changed)
    Q_PROPERTY(QString vacationMessage READ vacationMessage NOTIFY changed)
    // The dates as ISO-8601 texts in UTC; empty when not set.
    Q_PROPERTY(QString vacationFrom READ vacationFrom NOTIFY changed)
    Q_PROPERTY(QString vacationUntil READ vacationUntil NOTIFY changed)
public:
    explicit SellerSettingsPage(QObject *parent = nullptr);
    ~SellerSettingsPage() override;

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QVariantMap error() const { return m_error; }
    bool loaded() const { return m_settings.has_value(); }
    bool busy() const { return m_busy; }
    QVariantList switches() const;
    bool vacationEnabled() const { return m_settings && m_settings->vacationEnabled; }
    QString vacationSummary() const;
    QString vacationMessage() const;
    QString vacationFrom() const;
    QString vacationUntil() const;

    // One switch; the promise rejects with the failure (the switch is back then).
    Q_INVOKABLE QJSValue toggle(const QString &key, bool on);
    // Vacation off (dates cleared, message kept) or on for the chosen period (an
    // empty date keeps the old one; the message is trimmed). Each marks the page
    // busy, saves, then brings the session's membership up to date.
    Q_INVOKABLE QJSValue turnVacationOff();
    Q_INVOKABLE QJSValue turnVacationOn(const QString &from, const QString &until, const QString &message);
    Q_INVOKABLE void retry();

    // For the vacation editor: a date as the page shows it, and the period's warning
    // (empty when it is acceptable).
    Q_INVOKABLE QString formatDay(const QString &iso) const;
    Q_INVOKABLE QString periodError(const QString &from, const QString &until) const;
    // The Jalali day dialog's settings for a vacation day: {initial, earliest, latest}
    // as Jalali day keys. The days run from yesterday to a year ahead; the dialog opens
    // on `openIso`'s Tehran day moved into them (today when empty).
    Q_INVOKABLE QVariantMap dayChoice(const QString &openIso) const;
    // A Jalali day key back as the vacation's instant: Tehran's midnight, in UTC.
    Q_INVOKABLE QString dayIso(const QString &key) const;
    static QVariantMap dayChoiceAt(const QString &openIso, const QDateTime &now);

    // The tasks behind the vacation actions.
    QCoro::Task<void> vacationOff();
    QCoro::Task<void> vacationOn(QString from, QString until, QString message);
    void attachToScope(Scope *scope) { attachTo(scope); }
    SellerSettingsController *controller() const { return m_holder.get(); }

signals:
    void changed();

protected:
    void attached(Scope &scope) override;

private:
    void watch();
    QCoro::Task<void> setVacation(SellerSettings chosen);

    std::shared_ptr<SellerSettingsController> m_holder;
    QMetaObject::Connection m_link;
    std::optional<SellerSettings> m_settings;
    bool m_loading = true;
    bool m_failed = false;
    bool m_busy = false;
    QVariantMap m_error;
};
