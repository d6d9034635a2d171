#pragma once
// The shop settings page ("/s/shop-settings"): the settings of shopSettingsProvider as
// the seven sections read them, and each section's save with its own busy flag and
// field messages.
//
//   ShopSettingsState { view: root }
//
// Saves and uploads go out one at a time in the order made (ShopSettingsController);
// a notification switch shows its new value while its save waits or runs and, once it
// is answered, the server's newest value. A section's field messages are those of its
// last save, read with FieldErrors under "<section>.<field>" ("preparation_days" bare).
#include "core/scope/scope_element.h"
#include "features/seller/account/shop_settings_models.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ShopSettingsController;

// What the page shows, worked out from the settings alone.
struct ShopSettingsRules {
    // The whole map the sections read (see the view's `settings`).
    static QVariantMap shown(const ShopSettingsFull &settings);
    // The messages of the keys asked, each the first of its entry (FieldErrors).
    static QVariantMap errorsOf(const QMap<QString, QStringList> &fields);
    // {year, month, day, hour, minute, label, key} of a moment; empty for none.
    static QVariantMap moment(const std::optional<ShopMoment> &moment);
    static std::optional<ShopMoment> momentOf(const QVariantMap &map);
    // The panel's address when it may be opened outside: http or https with a host.
    static bool opensOutside(const QString &address);
};

class ShopSettingsView : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShopSettingsState)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // "loading" (nothing yet), "error" (nothing, failed) or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool reloading READ reloading NOTIFY changed)
    Q_PROPERTY(QVariantMap settings READ settings NOTIFY changed)
    // By section ("identity", "contact", "legal", "bank", "vacation", "preparation").
    Q_PROPERTY(QVariantMap saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY busyChanged)
    // "logo" or "banner" while its upload runs, else empty.
    Q_PROPERTY(QString uploading READ uploading NOTIFY busyChanged)
    // Notification key -> the value being saved.
    Q_PROPERTY(QVariantMap pending READ pending NOTIFY busyChanged)
public:
    explicit ShopSettingsView(QObject *parent = nullptr);
    ~ShopSettingsView() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QString phase() const;
    QVariantMap error() const;
    bool reloading() const;
    QVariantMap settings() const { return m_shown; }
    QVariantMap saving() const { return m_saving; }
    QVariantMap errors() const { return m_errors; }
    QString uploading() const { return m_uploading; }
    QVariantMap pending() const { return m_pending; }

    // Loads again, the shown settings staying meanwhile.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();

    Q_INVOKABLE void saveIdentity(const QString &shopName, const QString &slug, const QString &description);
    // A province or city id below 1 is none.
    Q_INVOKABLE void saveContact(const QString &phone, qint64 provinceId, qint64 cityId, const QString &address,
                                 const QString &postalCode);
    // `texts` by legal key; `display` as [{key, on}] in the server's order.
    Q_INVOKABLE void saveLegal(const QString &type, const QVariantMap &texts, const QVariantList &display);
    // False (and nothing sent) when there is nothing to send.
    Q_INVOKABLE bool saveBank(const QString &iban, const QString &card, const QString &holder);
    Q_INVOKABLE void toggleNotification(const QString &key, bool on);
    // `from` and `until` as moment maps (empty for none).
    Q_INVOKABLE void saveVacation(bool enabled, const QVariantMap &from, const QVariantMap &until, const QString &message);
    Q_INVOKABLE void savePreparation(const QString &days);
    // Sends a picked image as the logo or banner; nothing while an upload runs.
    Q_INVOKABLE void upload(const QString &type, const QString &path);
    // Opens the web panel's address outside when it is http or https; false otherwise.
    Q_INVOKABLE bool openPanel();

    // The local checks shown as the user types (empty when acceptable): the postal
    // code (nothing for an empty field), an individual's national code (optional) and
    // the IBAN.
    Q_INVOKABLE QString checkPostalCode(const QString &text) const;
    Q_INVOKABLE QString checkNationalCode(const QString &text) const;
    Q_INVOKABLE QString checkIban(const QString &text) const;

    // The moment of a day ("1403-01-05") and time; its map.
    Q_INVOKABLE QVariantMap momentAt(const QString &dayKey, int hour, int minute) const;

    QCoro::Task<void> saveTask(QString section, JsonValue body, QString success);
    QCoro::Task<void> toggleTask(QString key, bool on);
    QCoro::Task<void> vacationTask(JsonValue body, bool enabled);
    QCoro::Task<void> uploadTask(QString type, QString path);
    std::shared_ptr<ShopSettingsController> controller() const { return m_controller; }

signals:
    void viewChanged();
    void changed();
    void busyChanged();
    // The bank save went through: the new IBAN and card fields are emptied.
    void bankSaved();

protected:
    void attached(Scope &scope) override;

private:
    void follow();
    void setBusy(const QString &section, bool on);
    QString labelOf(const QString &key) const;

    QPointer<QQuickItem> m_view;
    std::shared_ptr<ShopSettingsController> m_controller;
    QVariantMap m_shown;
    QVariantMap m_saving;
    QVariantMap m_errors;
    QString m_uploading;
    QVariantMap m_pending;
};
