#pragma once
// The point-of-sale screen's views over the order being built (PosController) and
// the options:
//
//   PosScreenState { id: view }        // the options as lists, the order check, the
//                                      // address section's values, copy and share
//   PosCustomerSearch { id: search }   // the customer step's search (400 ms after typing)
//   PosVariantSearch { view: root }    // the cart step's search and scanned codes
//
// A step's search lives as long as its step view: leaving the step cancels what waits
// or runs, and an answer that comes later is dropped.
#include "core/api/cancel_token.h"
#include "core/scope/scope_element.h"
#include "features/seller/operations/models/pos_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class Debouncer;
class PosController;
struct PosState;
template <class T>
class AsyncValue;

// What the screen shows and refuses, worked out from the order and the options alone.
struct PosScreenRules {
    // The order check before placing: the first reason the order may not be sent, or
    // none. A shipped order is checked for its method, its address where the method
    // asks one, and a cash on delivery the method does not allow.
    static std::optional<QString> blocker(const PosState &state, const std::optional<PosOptions> &options);
    // The address section stands under a shipped order's chosen method that asks one.
    static bool addressShown(const PosState &state, const std::optional<PosOptions> &options);
    // The "cod" chip is disabled: shipped with a chosen method that does not allow it.
    static bool codDisabled(const PosState &state, const std::optional<PosOptions> &options);
    // calcTypeLabel, the base cost of a flat method, the estimate and "روش فروشگاه",
    // those not empty, joined by " · ".
    static QString methodSubtitle(const PosShippingMethod &method);
    static QString paymentIcon(const QString &key);
    // A customer's card: {id, initial ("؟" without a name), title ("بدون نام"),
    // subtitle (mobile, " · ", purchases)}.
    static QVariantMap customerCard(const PosCustomer &customer);
    // A search row: {id, title, subtitle (price, stock, "غیرقابل فروش"), image, purchasable}.
    static QVariantMap variantRow(const PosVariant &variant);
    // The step header's tap on entry `index`: the step to go to, or none.
    static std::optional<int> headerTarget(const PosState &state, int index);
};

class PosScreenState : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosScreenState)
    Q_PROPERTY(QVariantList payments READ payments NOTIFY changed)
    Q_PROPERTY(QVariantList methods READ methods NOTIFY changed)
    Q_PROPERTY(bool usesStoreMethods READ usesStoreMethods NOTIFY changed)
    Q_PROPERTY(QString sellerCollectedNote READ sellerCollectedNote NOTIFY changed)
    Q_PROPERTY(QString customersNote READ customersNote NOTIFY changed)
    Q_PROPERTY(bool addressShown READ addressShown NOTIFY changed)
    Q_PROPERTY(bool codDisabled READ codDisabled NOTIFY changed)
    // The chosen payment kind: {key, label, sellerNote (empty unless the seller
    // collects it and the options have a note)}; empty without one.
    Q_PROPERTY(QVariantMap chosenPayment READ chosenPayment NOTIFY changed)
    // The picked customer's saved addresses: [{id, title, subtitle}].
    Q_PROPERTY(QVariantList savedAddresses READ savedAddresses NOTIFY changed)
    // The address draft: {provinceId, provinceName, cityId, cityName, addressText,
    // receiverName, receiverMobile, postalCode, save, point ({lat, lng} or null)}.
    Q_PROPERTY(QVariantMap draft READ draft NOTIFY changed)
    // The view's window gets the toasts of copy and share.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
public:
    explicit PosScreenState(QObject *parent = nullptr);
    ~PosScreenState() override;

    QVariantList payments() const;
    QVariantList methods() const;
    bool usesStoreMethods() const { return m_options && m_options->usesStoreMethods; }
    QString sellerCollectedNote() const;
    QString customersNote() const;
    bool addressShown() const;
    bool codDisabled() const;
    QVariantMap chosenPayment() const;
    QVariantList savedAddresses() const;
    QVariantMap draft() const;
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);

    // The order check's message; empty when the order may be placed.
    Q_INVOKABLE QString blocker() const;
    // The step the header's entry leads to, or -1.
    Q_INVOKABLE int headerTarget(int index) const;
    // Builds the draft from the current one and the given fields (the keys of `draft`
    // plus clearCity and clearPoint) and stores it.
    Q_INVOKABLE void pushDraft(const QVariantMap &change);
    // Whether a deadline lies ahead on the server's clock.
    // (A missing deadline is none.)
    Q_INVOKABLE bool ahead(const QVariant &deadline) const;
    Q_INVOKABLE void copy(const QString &text) const;
    Q_INVOKABLE bool isMobile(const QString &text) const;
    // The discount field's amount: its digits (Persian ones count), 0 without any.
    Q_INVOKABLE qint64 discountOf(const QString &text) const;
    // The discount field's starting text: empty for 0.
    Q_INVOKABLE QString discountText(qint64 toman) const;
    // The placed order's payment link through the share sheet's desktop stand-in.
    Q_INVOKABLE void shareLink() const;

    PosController *controller() const { return m_controller.get(); }
    std::optional<PosOptions> options() const { return m_options; }
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void viewChanged();

protected:
    void attached(Scope &scope) override;

private:
    std::shared_ptr<PosController> m_controller;
    std::shared_ptr<AsyncValue<PosOptions>> m_options_holder;
    std::optional<PosOptions> m_options;
    QPointer<QQuickItem> m_view;
    QMetaObject::Connection m_stateLink;
    QMetaObject::Connection m_optionsLink;
};

// The customer step's search: one request 400 ms after the last change, or at once;
// each new one cancels the one before, whose answer is dropped.
// The newest of a step's searches: it starts 400 ms after the last change, on the
// scope's clock, and a new request cancels the one still on its way.
class PosSearchRun {
public:
    static constexpr int delayMs = 400;
    PosSearchRun() = default;
    PosSearchRun(const PosSearchRun &) = delete;
    PosSearchRun &operator=(const PosSearchRun &) = delete;
    ~PosSearchRun();

    // Runs `start` once the changes have rested for the delay.
    void schedule(Scope &scope, std::function<void()> start);
    // Cancels the request on its way, if any.
    void cancel();
    // The token of a new request; the one before it is cancelled.
    CancelToken next();

private:
    std::unique_ptr<Debouncer> m_debouncer;
    std::optional<CancelToken> m_running;
};

class PosCustomerSearch : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosCustomerSearch)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
public:
    static constexpr int delayMs = PosSearchRun::delayMs;
    explicit PosCustomerSearch(QObject *parent = nullptr);
    ~PosCustomerSearch() override;

    QVariantList results() const;
    bool loading() const { return m_loading; }
    bool failed() const { return !m_error.isEmpty(); }
    QVariantMap error() const { return m_error; }

    Q_INVOKABLE void schedule(const QString &text);
    Q_INVOKABLE void search(const QString &text);
    // Picks the listed customer at that index.
    Q_INVOKABLE void pick(int index);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();

protected:
    void attached(Scope &) override {}

private:
    QCoro::Task<void> load(QString text);

    PosSearchRun m_search;
    QList<PosCustomer> m_results;
    bool m_loading = true;
    QVariantMap m_error;
};

// The cart step's search and scanned codes. A text search runs 400 ms after the last
// change (or at once) and a blank one empties the list without asking; a failure is
// an error toast. A scanned code adds its one match at once, asks which of several
// (`choose`), or warns; one lookup at a time.
class PosVariantSearch : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosVariantSearch)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
public:
    static constexpr int delayMs = PosSearchRun::delayMs;
    explicit PosVariantSearch(QObject *parent = nullptr);
    ~PosVariantSearch() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *item);
    QVariantList results() const;
    bool searching() const { return m_searching; }
    bool scanning() const { return m_scanning; }

    Q_INVOKABLE void schedule(const QString &text);
    Q_INVOKABLE void find(const QString &text);
    // Adds the listed variant at that index.
    Q_INVOKABLE void add(int index);
    Q_INVOKABLE void lookUp(const QString &code);
    // Adds the scanned match of that id (the answer to `choose`).
    Q_INVOKABLE void addScanned(qint64 id);
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void changed();
    void viewChanged();
    // Several variants carry the scanned code: options for the sheet, [{value, label, subtitle}].
    void choose(const QVariantList &options);

protected:
    void attached(Scope &) override {}

private:
    QCoro::Task<void> run(QString text);
    QCoro::Task<void> scan(QString code);
    void addVariant(const PosVariant &variant);

    QPointer<QQuickItem> m_view;
    PosSearchRun m_search;
    QList<PosVariant> m_results;
    QList<PosVariant> m_scanned;
    bool m_searching = false;
    bool m_scanning = false;
};
