#pragma once
// The shop's notification and vacation settings as the page edits them: every edit
// shows at once and is saved in the order it was made, one save at a time. What the
// page shows is the server's last answer with the edits still on their way laid
// over it, so an older answer or a refused edit never hides a newer choice. A
// refused edit leaves the line (later edits are sent without it) and, once nothing
// is on its way, the settings are loaded again from the server.
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/seller/models/seller_settings.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>

struct LineTurn;
class Scope;
class SellerSupportRepository;

class SellerSettingsController : public StateHolder<Loadable<SellerSettings>> {
public:
    // Loads at once.
    explicit SellerSettingsController(SellerSupportRepository *repository, QObject *parent = nullptr);

    const std::optional<SellerSettings> &value() const { return state().value(); }
    // Loads again; the shown settings stay meanwhile.
    void reload();

    // Saves these settings whole. The failure reaches the caller.
    QCoro::Task<void> save(SellerSettings settings);
    // Saves one switch (a key not in the map is added at its end).
    QCoro::Task<void> toggle(QString key, bool on);
    // Saves the vacation part of `vacation` (enabled, dates, message), leaving the
    // switches as they are when the save goes out.
    QCoro::Task<void> saveVacation(SellerSettings vacation);

    // Edits shown but not answered yet.
    int pendingEdits() const { return int(m_pending.size()); }

private:
    using Edit = std::function<SellerSettings(const SellerSettings &)>;
    struct Pending {
        quint64 id;
        Edit edit;
    };
    QCoro::Task<void> enqueue(Edit edit);
    static QCoro::Task<void> load(QPointer<SellerSettingsController> self, quint64 number);
    void publish();
    void removePending(quint64 id);

    QPointer<SellerSupportRepository> m_repository;
    std::optional<SellerSettings> m_confirmed; // the server's last applied answer
    QList<Pending> m_pending;                  // edits on their way, oldest first
    quint64 m_edits = 0;
    quint64 m_requests = 0; // every request is numbered when it goes out
    quint64 m_applied = 0;  // the number of the request whose answer is shown
    quint64 m_newestLoad = 0;
    bool m_loading = false;
    bool m_stale = false;
    std::exception_ptr m_loadError;
    std::shared_ptr<LineTurn> m_lastTurn; // the newest edit's place in the line
};

// While a screen watches it; the shop settings screens invalidate it after their
// own saves.
std::shared_ptr<SellerSettingsController> sellerSettingsProvider(Scope &scope);
