#pragma once
#include "core/async/state_holder.h"
#include "core/utils/debouncer.h"
#include "core/utils/loadable.h"
#include "features/customer/checkout/checkout_models.h"
#include "features/customer/checkout/checkout_repository.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class CartController;
class Clock;
class Scope;

// One checkout in progress: what it started from, the customer's choices and the
// newest quote. Immutable; the controller publishes changed copies.
struct CheckoutState {
    CheckoutInfo info;
    std::optional<qint64> addressId;
    QMap<QString, qint64> methods;     // chosen shipping method per quote group key
    QMap<QString, QString> timeSlots;  // chosen slot value per time-slot group key
    QMap<QString, QString> slotErrors; // server message per time-slot group key
    std::optional<qint64> gatewayId;
    bool useWallet = false;
    bool isGift = false;
    QString giftMessage;
    bool needsInvoice = false;
    InvoiceInput invoice;
    QString note;
    bool terms = false;
    Loadable<Quote> quote = Loadable<Quote>::data();
    bool placing = false;
    // The order was placed: the checkout holds no lines and can never be placed again.
    bool placed = false;
    std::optional<QString> notice; // a message for the customer, shown once per noticeSeq
    int noticeSeq = 0;

    // The quote's gateways when it has a non-empty list, else the info's.
    QList<Gateway> gateways() const;
    std::optional<Gateway> gateway() const;
    std::optional<Address> address() const;
    // The quote's time-slot groups without a chosen slot.
    QList<TimeSlotGroup> missingSlots() const;
    bool canPlace() const;
    // A copy with the notice set and its sequence number raised.
    CheckoutState withNotice(const QString &text) const;
};

// The checkout screen's state holder. It loads GET "/checkout", asks for a quote at
// once and then 300 ms after the last price-affecting choice, applies only the newest
// quote's answer or failure (merged into the state current when it arrives), falls
// back to another gateway when the chosen one is no longer usable, and places the
// order. Lives while a checkout screen watches it.
class CheckoutController : public StateHolder<Loadable<CheckoutState>> {
    Q_OBJECT
public:
    static constexpr int quoteDelayMs = 300;

    CheckoutController(CheckoutRepository *repository, CartController *cart, Clock *clock, QObject *parent = nullptr);
    ~CheckoutController() override;

    // The state value, or none while loading or after a failed load.
    const std::optional<CheckoutState> &current() const { return state().value(); }
    // Number of quote requests sent so far.
    quint64 quoteSeq() const { return m_quoteSeq; }

    // Loads the checkout again from the start: every choice returns to its initial
    // value; the shown state stays until the new one is there.
    QCoro::Task<void> refresh();
    // Asks for a quote at once (the retry of a failed quote).
    void refreshQuote();
    // Reloads the info after an address was added or edited and selects the given one.
    QCoro::Task<void> addressesChanged(std::optional<qint64> addressId);
    void selectAddress(qint64 id);
    void selectMethod(const QString &groupKey, qint64 methodId);
    void selectTimeSlot(const QString &groupKey, const std::optional<QString> &value);
    void selectGateway(qint64 id);
    void setUseWallet(bool value);
    void setTerms(bool value);
    void setNote(const QString &text);
    void setInvoice(bool needsInvoice, const InvoiceInput &invoice);
    void setGift(bool isGift, const QString &message);
    // Puts the per-field errors of a failed placement under their time-slot groups.
    void setSlotErrors(const QMap<QString, QStringList> &fields);
    // Places the order; fails with a state error "checkout incomplete" when the
    // checkout cannot be placed, else with the request's failure unchanged. A placed
    // order empties the checkout (`placed`): a page still showing it, such as the
    // checkout beneath the order success page, has nothing left to place.
    QCoro::Task<PlaceResult> place();

    // A usable gateway: the preferred one, else the first online service, else the
    // first usable one; instalment gateways are never chosen on their own.
    static std::optional<Gateway> fallbackGateway(const QList<Gateway> &gateways, std::optional<qint64> preferred);
    // The state made from a quote answer merged into `current`.
    static CheckoutState merge(const CheckoutState &current, const Quote &quote);
    // The initial state of a checkout.
    static CheckoutState initial(const CheckoutInfo &info);

private:
    QCoro::Task<void> build(quint64 generation);
    void requestQuote(bool immediate = false);
    QCoro::Task<void> fetchQuote();
    void update(CheckoutState next, bool requote = false);

    CheckoutRepository *m_repository;
    QPointer<CartController> m_cart;
    Debouncer m_quoteDebouncer;
    quint64 m_quoteSeq = 0;
    Generation m_builds;
};

// A new controller for each checkout; disposed when no screen watches it.
std::shared_ptr<CheckoutController> checkoutControllerProvider(Scope &scope);
