#pragma once
// The order being built at the point of sale: one PosState held by PosController,
// which keeps a server quote of it up to date while the seller edits, places it
// once and renews the payment link of the placed order. The screen and its steps
// only read the state (from QML through the controller's properties) and call the
// operations below; the order lives while a view watches the controller.
//
// Quotes: a change of the order waits 450 ms on the clock for the next change; then
// one quote request runs. Each new scheduling cancels the running request and moves
// the sequence on, so an answer about an older order is never shown, and the loading
// flag stays on from the first change until the newest answer ends.
//
// Placing: one idempotency key per logical attempt, made from the order body. After
// an unknown outcome (no answer, time-out, 408, 5xx) the same body goes again under
// the same key, so the server answers with the order it may already have made; while
// that key waits, the notes and the notify flag cannot change (a retry must send the
// very body the key was made for). A definite answer, a reset or a change of the
// order's content starts a new attempt with a new key.
#include "core/api/api_exception.h"
#include "core/api/cancel_token.h"
#include "core/api/idempotency.h"
#include "core/async/async_value.h"
#include "core/async/state_holder.h"
#include "core/scope/scope_element.h"
#include "features/seller/operations/models/pos_models.h"

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class ClockTimer;
class Scope;
class SellerOperationsRepository;

struct PosLine {
    PosVariant variant;
    qint64 qty = 1;
    bool operator==(const PosLine &) const = default;
};

// The fields a copy changes; a field left empty keeps its value. The clear flags
// empty a field and win over a value given for it.
struct PosChange {
    std::optional<int> step;
    std::optional<PosCustomer> customer;
    std::optional<QString> newName;
    std::optional<QString> newMobile;
    std::optional<bool> isNewCustomer;
    std::optional<QList<PosLine>> lines;
    std::optional<QString> delivery;
    std::optional<qint64> shippingMethodId;
    std::optional<qint64> addressId;
    std::optional<PosAddressDraft> address;
    std::optional<qint64> discountToman;
    std::optional<QString> payment;
    std::optional<QString> note;
    std::optional<QString> internalNote;
    std::optional<bool> notifyCustomer;
    std::optional<PosQuote> quote;
    std::optional<bool> quoteLoading;
    std::optional<QString> quoteError;
    std::optional<bool> submitting;
    std::optional<PosOrderResult> result;
    std::optional<bool> renewing;
    bool clearCustomer = false;
    bool clearAddressId = false;
    bool clearQuote = false;
    bool clearQuoteError = false;
    bool clearPayment = false;
};

struct PosState {
    int generation = 0; // one more after every reset
    int step = 0; // 0 customer, 1 cart, 2 delivery and payment
    std::optional<PosCustomer> customer;
    QString newName;
    QString newMobile;
    bool isNewCustomer = false;
    QList<PosLine> lines;
    QString delivery = QStringLiteral("pickup"); // or "ship"
    std::optional<qint64> shippingMethodId;
    std::optional<qint64> addressId;
    PosAddressDraft address;
    qint64 discountToman = 0;
    std::optional<QString> payment;
    QString note;
    QString internalNote;
    bool notifyCustomer = true;
    std::optional<PosQuote> quote;
    bool quoteLoading = false;
    std::optional<QString> quoteError;
    bool submitting = false;
    std::optional<PosOrderResult> result;
    bool renewing = false;

    PosState copyWith(const PosChange &change) const;

    // A picked customer, or a new one with a valid mobile number.
    bool hasCustomer() const;
    // The picked customer's name (else mobile), the new customer's name (else mobile).
    QString customerLabel() const;
    qint64 itemsCount() const;
    // The lines' prices times their quantities: the total while no quote is held.
    Rial estimate() const;
    bool operator==(const PosState &) const = default;
};

// The request bodies of the order being built: the quote's, and the order's (the
// quote's keys, then the notes and the notify flag).
class PosBody {
public:
    static JsonValue quote(const PosState &state);
    static JsonValue order(const PosState &state);
};

using PosOptionsHolder = AsyncValue<PosOptions>;

class PosController : public StateHolder<PosState> {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosController)
    QML_UNCREATABLE("watched through PosOrder")
    Q_PROPERTY(int generation READ generation NOTIFY stateChanged)
    Q_PROPERTY(int step READ step NOTIFY stateChanged)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY stateChanged)
    Q_PROPERTY(QString customerLabel READ customerLabel NOTIFY stateChanged)
    Q_PROPERTY(qint64 customerId READ customerId NOTIFY stateChanged)
    Q_PROPERTY(bool isNewCustomer READ isNewCustomer NOTIFY stateChanged)
    Q_PROPERTY(QString newName READ newName NOTIFY stateChanged)
    Q_PROPERTY(QString newMobile READ newMobile NOTIFY stateChanged)
    Q_PROPERTY(QVariantList lines READ lineMaps NOTIFY stateChanged)
    Q_PROPERTY(qint64 itemsCount READ itemsCount NOTIFY stateChanged)
    Q_PROPERTY(QString delivery READ delivery NOTIFY stateChanged)
    Q_PROPERTY(QVariant shippingMethodId READ shippingMethodId NOTIFY stateChanged)
    Q_PROPERTY(QVariant addressId READ addressId NOTIFY stateChanged)
    Q_PROPERTY(qint64 discountToman READ discountToman NOTIFY stateChanged)
    Q_PROPERTY(QString payment READ payment NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(QString internalNote READ internalNote NOTIFY stateChanged)
    Q_PROPERTY(bool notifyCustomer READ notifyCustomer NOTIFY stateChanged)
    Q_PROPERTY(bool notesLocked READ notesLocked NOTIFY stateChanged)
    Q_PROPERTY(bool hasQuote READ hasQuote NOTIFY stateChanged)
    Q_PROPERTY(bool quoteLoading READ quoteLoading NOTIFY stateChanged)
    Q_PROPERTY(QString quoteError READ quoteError NOTIFY stateChanged)
    Q_PROPERTY(QString displayTotal READ displayTotal NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY stateChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap result READ resultMap NOTIFY stateChanged)
    Q_PROPERTY(bool renewing READ renewing NOTIFY stateChanged)
public:
    static constexpr int quoteDelayMs = 450;
    static constexpr qint64 maxQty = 10000;

    PosController(SellerOperationsRepository *repository, Clock *clock, QObject *parent = nullptr);
    ~PosController() override;

    // The point of sale's options, for the rule on cash on delivery (none: not loaded).
    void setOptions(std::optional<PosOptions> options);

    Q_INVOKABLE void goTo(int step);
    // Takes the customer's default saved address, else its first; moves to the cart.
    void pickCustomer(const PosCustomer &customer);
    Q_INVOKABLE void pickCustomerJson(const QVariantMap &customer);
    // The mobile as typed, the name trimmed; the step stays.
    Q_INVOKABLE void setNewCustomer(const QString &mobile, const QString &name);
    // False, and nothing changes, for a variant that cannot be sold; else one more of
    // its line or a new line of one.
    bool addVariant(const PosVariant &variant);
    Q_INVOKABLE bool addVariantJson(const QVariantMap &variant);
    // Clamped to 1..10000.
    Q_INVOKABLE void setQty(qint64 variantId, qint64 qty);
    Q_INVOKABLE void removeLine(qint64 variantId);
    Q_INVOKABLE void setDelivery(const QString &delivery);
    Q_INVOKABLE void setShippingMethod(qint64 id);
    Q_INVOKABLE void setAddressId(qint64 id);
    // Stores the draft and clears the saved-address choice.
    void setAddress(const PosAddressDraft &draft);
    // Negative amounts become 0.
    Q_INVOKABLE void setDiscount(qint64 toman);
    Q_INVOKABLE void setPayment(const QString &key);
    // The notes and the notify flag keep the pending key. While it waits for the
    // outcome of a lost answer they are refused (false, nothing changes).
    Q_INVOKABLE bool setNote(const QString &text);
    Q_INVOKABLE bool setInternalNote(const QString &text);
    Q_INVOKABLE bool setNotify(bool notify);
    Q_INVOKABLE void retryQuote();
    // Places the order; none on success (the state then holds the result), else the
    // failure. A second call while one runs sends nothing and gives none.
    QCoro::Task<std::optional<ApiException>> submit();
    // A new payment link for the placed order; none on success or when nothing was
    // sent (no result, or a renewal running).
    QCoro::Task<std::optional<ApiException>> renewLink();
    // Starts the next order; does nothing while the order request runs.
    Q_INVOKABLE void reset();

    // For QML: promises resolved on success and rejected with the failure's map.
    Q_INVOKABLE QJSValue submitOrder();
    Q_INVOKABLE QJSValue renewPaymentLink();

    // Whether an attempt whose outcome stayed unknown waits to be repeated.
    bool notesLocked() const;
    // Quote requests started so far.
    quint64 quoteSequence() const { return m_quoteSeq; }
    bool quoteTimerActive() const;

    int generation() const { return state().generation; }
    int step() const { return state().step; }
    bool hasCustomer() const { return state().hasCustomer(); }
    QString customerLabel() const { return state().customerLabel(); }
    qint64 customerId() const { return state().customer ? state().customer->id : 0; }
    bool isNewCustomer() const { return state().isNewCustomer; }
    QString newName() const { return state().newName; }
    QString newMobile() const { return state().newMobile; }
    QVariantList lineMaps() const;
    qint64 itemsCount() const { return state().itemsCount(); }
    QString delivery() const { return state().delivery; }
    QVariant shippingMethodId() const;
    QVariant addressId() const;
    qint64 discountToman() const { return state().discountToman; }
    QString payment() const { return state().payment.value_or(QString()); }
    QString note() const { return state().note; }
    QString internalNote() const { return state().internalNote; }
    bool notifyCustomer() const { return state().notifyCustomer; }
    bool hasQuote() const { return state().quote.has_value(); }
    bool quoteLoading() const { return state().quoteLoading; }
    QString quoteError() const { return state().quoteError.value_or(QString()); }
    QString displayTotal() const;
    QVariantMap summary() const;
    bool submitting() const { return state().submitting; }
    bool hasResult() const { return state().result.has_value(); }
    QVariantMap resultMap() const;
    bool renewing() const { return state().renewing; }

private:
    // Stores a change of the order's content: a refused cash on delivery is cleared,
    // the pending key is dropped and a new quote is scheduled.
    void update(PosState next);
    void scheduleQuote();
    QCoro::Task<void> runQuote();
    void cancelRunningQuote();
    void dropOrderKey();
    bool codRefused(const PosState &state) const;

    QPointer<SellerOperationsRepository> m_repository;
    QPointer<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_quoteTimer;
    std::optional<CancelToken> m_quoteCancel;
    quint64 m_quoteSeq = 0;
    IdempotencyKeys m_orderKeys;
    quint64 m_keysEpoch = 0; // moves when the keys are dropped
    std::optional<PosOptions> m_options;
};

// The QML element through which the point of sale watches the order being built and
// the options (`PosOrder { id: pos }` then `pos.controller`); the options reach the
// controller as they load.
class PosOrderElement : public ScopeElement {
    Q_OBJECT
    QML_NAMED_ELEMENT(PosOrder)
    Q_PROPERTY(PosController *controller READ controller NOTIFY attachedChanged)
    Q_PROPERTY(bool optionsLoaded READ optionsLoaded NOTIFY optionsChanged)
    Q_PROPERTY(bool optionsFailed READ optionsFailed NOTIFY optionsChanged)
    Q_PROPERTY(QVariantMap optionsError READ optionsError NOTIFY optionsChanged)
public:
    explicit PosOrderElement(QObject *parent = nullptr);
    PosController *controller() const { return m_controller.get(); }
    bool optionsLoaded() const;
    bool optionsFailed() const;
    QVariantMap optionsError() const;
    // Loads the options again (the error view's retry).
    Q_INVOKABLE void reloadOptions();
    void attachToScope(Scope *scope) { attachTo(scope); }

signals:
    void attachedChanged();
    void optionsChanged();

protected:
    void attached(Scope &scope) override;

private:
    void watchOptions();

    std::shared_ptr<PosController> m_controller;
    std::shared_ptr<PosOptionsHolder> m_options;
    QMetaObject::Connection m_optionsLink;
};

// The point of sale's options; invalidate it to load them again.
std::shared_ptr<PosOptionsHolder> posOptionsProvider(Scope &scope);
// The order being built; dropped once nothing watches it.
std::shared_ptr<PosController> posControllerProvider(Scope &scope);
