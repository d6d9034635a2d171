#pragma once
// The shop's shipping screens as QML reaches them.
//
//   ShippingMethodsState { view: root }          ("/s/shipping": the methods, the busy set)
//   ShippingMethodForm { view: root; method: … }  ("/s/shipping/form": options, save)
//   ShippingSettingsState { view: root }         ("/s/shipping/settings": the data, save)
//   ShippingRules                                (singleton: the provinces' texts and choice)
//
// Every request's outcome is dropped once its view is gone. The list reloads from the
// server after each change; the form closes with true after a save; the settings
// reload after theirs.
#include "core/scope/scope_element.h"
#include "core/utils/busy_ids.h"
#include "features/seller/operations/models/shipping_models.h"
#include "features/seller/operations/state/shipping_state.h"

#include <QCoroTask>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <variant>

// What the shipping screens show and send, worked out from the values alone.
struct ShippingRules {
    // The card's cost line by the calculation type.
    static QString costLine(const SellerShippingMethod &method);
    // A card: {id, name, subtitle, costLine, pickup, active, canEdit, coverage,
    // estimate, freeOver, cod}.
    static QVariantMap card(const SellerShippingMethod &method);
    // The note above the list: {text, platform}; an empty text when there is none.
    static QVariantMap note(const ShippingMethodsPage &page);

    // The provinces picker's text of a choice.
    static QString provincesSummary(const QList<qint64> &ids, const QList<OpsNamedRef> &provinces);
    // What the provinces sheet gives on confirming: no ids (every province) only when
    // every offered province is chosen, else the chosen ids in their order.
    static QList<qint64> provincesResult(const QList<OpsNamedRef> &provinces, const QList<qint64> &chosen);

    // The method form's values as the screen holds them: name, description, code,
    // calcType, baseCost, perKg, freeOver, maxTotal, maxWeight, sort (texts), tiers
    // ([{upTo, cost}] texts), provinceIds, minDays, maxDays, cod, active. Gives the
    // input to send, or the warning that keeps it home.
    struct Refusal {
        QString message;
    };
    static std::variant<ShippingMethodInput, Refusal> methodInput(const QVariantMap &form,
                                                                   const ShippingOptionsData &options);
    // The settings' body: the free-shipping amount (null when empty or 0), the days
    // only while the switch is on, the texts trimmed (null when blank).
    static JsonValue settingsBody(const QString &freeOver, bool customDays, qint64 days, const QString &returnAddress,
                                  const QString &instructions);

    static QVariantList provincesToVariant(const QList<OpsNamedRef> &provinces);
    static QList<OpsNamedRef> provincesOf(const QVariant &value);
    static QList<qint64> idsOf(const QVariant &value);
    static QVariantList idsToVariant(const QList<qint64> &ids);
};

// Shared by the three views: the page item, and the holder's loading state.
class ShippingViewBase : public ScopeElement {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
public:
    using ScopeElement::ScopeElement;
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    virtual bool loading() const = 0;
    virtual bool failed() const = 0;
    virtual QVariantMap error() const = 0;
    virtual bool loaded() const = 0;
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void viewChanged();
    void changed();

protected:
    bool shown() const { return m_view != nullptr; }
    QPointer<QQuickItem> m_view;
};

class ShippingMethodsView : public ShippingViewBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShippingMethodsState)
    // ShippingRules::card of each method, in the server's order.
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)
    // ShippingRules::note of the page.
    Q_PROPERTY(QVariantMap note READ note NOTIFY changed)
    Q_PROPERTY(QVariantList busyIds READ busyIds NOTIFY busyChanged)
public:
    explicit ShippingMethodsView(QObject *parent = nullptr);
    ~ShippingMethodsView() override;

    bool loading() const override;
    bool failed() const override;
    QVariantMap error() const override;
    bool loaded() const override;
    QVariantList methods() const;
    QVariantMap note() const;
    QVariantList busyIds() const;
    bool isBusy(qint64 id) const { return m_busy.contains(id); }
    ShippingMethodsHolder *holder() const { return m_holder.get(); }

    // Fetches the list again (the shown one stays meanwhile); the promise settles once
    // the new list is in.
    Q_INVOKABLE QJSValue reload();
    // The switch: sends {"is_active": value}; the card follows the reloaded list.
    Q_INVOKABLE void setActive(qint64 id, bool active);
    // Asks, then deletes; a method the server will not delete offers deactivation.
    Q_INVOKABLE void remove(qint64 id);
    // The form for the method, when it may be edited.
    Q_INVOKABLE void edit(qint64 id);
    // The form for a new method.
    Q_INVOKABLE void create();
    // The card's menu: "edit" or "delete".
    Q_INVOKABLE void choose(qint64 id, const QString &value);

    QCoro::Task<void> setActiveTask(qint64 id, bool active);
    QCoro::Task<void> removeTask(qint64 id);
    QCoro::Task<void> offerDeactivation(SellerShippingMethod method, QString message);
    QCoro::Task<void> openForm(std::optional<SellerShippingMethod> method);

signals:
    void busyChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<SellerShippingMethod> find(qint64 id) const;
    void setBusy(qint64 id, bool on);

    std::shared_ptr<ShippingMethodsHolder> m_holder;
    BusyIds m_busy;
};

class ShippingMethodFormView : public ShippingViewBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShippingMethodForm)
    // The route's method (a SellerShippingMethod); anything else is a new method.
    Q_PROPERTY(QVariant method READ method WRITE setMethod NOTIFY methodChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY methodChanged)
    // The form's starting values (see ShippingRules::methodInput), from the method.
    Q_PROPERTY(QVariantMap initial READ initial NOTIFY methodChanged)
    Q_PROPERTY(QString methodName READ methodName NOTIFY methodChanged)
    // [{key, label, usesBaseCost, usesCostPerKg, usesTiers, tierUnit, unitLabel}]
    Q_PROPERTY(QVariantList calcTypes READ calcTypes NOTIFY changed)
    // [{key, label}]
    Q_PROPERTY(QVariantList services READ services NOTIFY changed)
    // [{id, name}]
    Q_PROPERTY(QVariantList provinces READ provinces NOTIFY changed)
    Q_PROPERTY(int daysMax READ daysMax NOTIFY changed)
    Q_PROPERTY(int tiersMax READ tiersMax NOTIFY changed)
    // The platform's note when the platform ships; empty otherwise.
    Q_PROPERTY(QString platformNote READ platformNote NOTIFY changed)
public:
    explicit ShippingMethodFormView(QObject *parent = nullptr);
    ~ShippingMethodFormView() override;

    bool loading() const override;
    bool failed() const override;
    QVariantMap error() const override;
    bool loaded() const override;
    QVariant method() const { return m_method ? QVariant::fromValue(*m_method) : QVariant(); }
    void setMethod(const QVariant &value);
    bool isEdit() const { return m_method.has_value(); }
    QVariantMap initial() const;
    QString methodName() const { return m_method ? m_method->name : QString(); }
    QVariantList calcTypes() const;
    QVariantList services() const;
    QVariantList provinces() const;
    int daysMax() const;
    int tiersMax() const;
    QString platformNote() const;
    const ShippingOptionsData *options() const;

    Q_INVOKABLE void retry();
    // The type's entry of calcTypes; an empty map when the options do not offer it.
    Q_INVOKABLE QVariantMap calcType(const QString &key) const;
    Q_INVOKABLE QString provincesSummary(const QVariant &ids) const;
    // Opens the provinces sheet; resolves with the chosen ids, undefined when dismissed.
    Q_INVOKABLE QJSValue pickProvinces(const QVariant &ids);
    // The warning that keeps the form home, or empty when it may be sent.
    Q_INVOKABLE QString check(const QVariantMap &form) const;
    // Sends the form; resolves once saved, rejects with the failure (its fields).
    Q_INVOKABLE QJSValue save(const QVariantMap &form);

    QCoro::Task<QVariant> pickProvincesTask(QList<qint64> ids);
    QCoro::Task<void> saveTask(ShippingMethodInput input);

signals:
    void methodChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::optional<SellerShippingMethod> m_method;
    std::shared_ptr<ShippingOptionsHolder> m_holder;
};

class ShippingSettingsView : public ShippingViewBase {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShippingSettingsState)
    // {freeOver, returnAddress, instructions, customDays, days, defaultDays,
    // shopAddress, platformNote} of the data held; empty before the first.
    Q_PROPERTY(QVariantMap data READ data NOTIFY changed)
public:
    explicit ShippingSettingsView(QObject *parent = nullptr);
    ~ShippingSettingsView() override;

    bool loading() const override;
    bool failed() const override;
    QVariantMap error() const override;
    bool loaded() const override;
    QVariantMap data() const;

    Q_INVOKABLE void retry();
    // Sends the form (see ShippingRules::settingsBody), then reloads; resolves once
    // saved, rejects with the failure (its fields).
    Q_INVOKABLE QJSValue save(const QString &freeOver, bool customDays, int days, const QString &returnAddress,
                              const QString &instructions);
    QCoro::Task<void> saveTask(JsonValue body);

protected:
    void attached(Scope &scope) override;

private:
    std::shared_ptr<ShippingSettingsHolder> m_holder;
};

class ShippingRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShippingRules)
    QML_SINGLETON
public:
    using QObject::QObject;
    // provinces: [{id, name}]; ids: a list of numbers.
    Q_INVOKABLE QString provincesSummary(const QVariant &ids, const QVariant &provinces) const;
    Q_INVOKABLE QVariantList provincesResult(const QVariant &provinces, const QVariant &ids) const;
    Q_INVOKABLE QString tierUnitLabel(const QString &unit) const;
};
