/*
 * Shows the seller's settings as last confirmed by the server, with unsaved edits laid over them.
 * publish() derives the shown state from the confirmed settings, the pending edits, the loading
 * flag and the load error, so code that changes these has to call it afterwards. The saving
 * methods wrap their change in a function for enqueue(), which shows it at once and sends it when
 * its turn comes. Loads and saves draw numbers from one counter, which keeps an older answer from
 * replacing a newer one.
 */
#include "features/seller/settings/seller_settings_controller.h"

#include "core/api/api_exception.h"
#include "core/async/shared_pending.h"
#include "core/scope/scope.h"
#include "features/seller/data/seller_support_repository.h"

#include <QCoroSignal>
#include <utility>

SellerSettingsController::SellerSettingsController(SellerSupportRepository *repository, QObject *parent)
    : StateHolder<Loadable<SellerSettings>>(Loadable<SellerSettings>::reloading(Loadable<SellerSettings>::data()), parent)
    , m_repository(repository)
{
    reload();
}

void SellerSettingsController::publish()
{
    std::optional<SellerSettings> shown;
    if (m_confirmed) {
        SellerSettings s = *m_confirmed;
        // Edits run in the order they were made, each over the result of the one before.
        // m_confirmed itself stays as the server gave it, so dropping an edit undoes it on screen.
        for (const Pending &p : std::as_const(m_pending))
            s = p.edit(s);
        shown = std::move(s);
    }
    Loadable<SellerSettings> next = Loadable<SellerSettings>::data(std::move(shown));
    // The error wraps the data and the reloading state wraps both, so the order of these steps
    // matters.
    if (m_loadError)
        next = Loadable<SellerSettings>::error(m_loadError, QString(), next);
    if (m_loading)
        next = Loadable<SellerSettings>::reloading(next);
    setState(std::move(next));
}

void SellerSettingsController::reload()
{
    m_loading = true;
    // With loads 1 and 2 both on their way, the end of 1 may still deliver settings, but only the
    // end of 2 clears the loading flag and sets the error.
    m_newestLoad = ++m_requests;
    publish();
    load(QPointer<SellerSettingsController>(this), m_newestLoad);
}

QCoro::Task<void> SellerSettingsController::load(QPointer<SellerSettingsController> self, quint64 number)
{
    QPointer<SellerSupportRepository> repository = self->m_repository;
    std::exception_ptr failure;
    std::optional<SellerSettings> answer;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        answer = SellerSettings::fromJson(co_await repository->settings());
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have been destroyed during the wait, so self is tested before its members
    // are touched again.
    if (!self)
        co_return;
    // An answer older than the one shown (a save's answer came in since) is dropped.
    if (answer && number > self->m_applied) {
        self->m_applied = number;
        self->m_confirmed = std::move(answer);
    }
    if (number == self->m_newestLoad) {
        self->m_loading = false;
        self->m_loadError = failure;
    }
    self->publish();
}

void SellerSettingsController::removePending(quint64 id)
{
    for (qsizetype i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].id == id) {
            m_pending.removeAt(i);
            return;
        }
}

QCoro::Task<void> SellerSettingsController::enqueue(Edit edit)
{
    // An edit needs settings to lie over. Until a load has succeeded nothing is queued, and the
    // task completes without an error.
    if (!m_confirmed)
        co_return;
    QPointer<SellerSettingsController> self(this);
    const quint64 id = ++m_edits;
    m_pending.append(Pending{id, edit});
    publish();

    // One save at a time, in the order the edits were made.
    std::shared_ptr<LineTurn> previous = std::exchange(m_lastTurn, std::make_shared<LineTurn>());
    // Held locally because the next edit replaces m_lastTurn, while this call still has to end its
    // own turn.
    const std::shared_ptr<LineTurn> turn = m_lastTurn;
    co_await waitForTurn(std::move(previous));

    std::exception_ptr failure;
    std::optional<SellerSettings> answer;
    try {
        if (!self || !self->m_repository || !self->m_confirmed)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        // The edit goes out over the server's last answer, without the edits still
        // waiting behind it (and without any that were refused).
        const SellerSettings sent = edit(*self->m_confirmed);
        // Drawn at sending, after the wait. If load 4 is still out when this save takes 5, then
        // once 5 is applied the late answer 4 is dropped.
        const quint64 number = ++self->m_requests;
        QPointer<SellerSupportRepository> repository = self->m_repository;
        JsonValue body = sent.toJson();
        const JsonValue saved = co_await repository->updateSettings(std::move(body));
        SellerSettings read = SellerSettings::fromJson(saved);
        // An answer without labels would empty them on screen, so those just sent are kept.
        if (read.labels.isEmpty())
            read.labels = sent.labels;
        if (self && number > self->m_applied) {
            self->m_applied = number;
            answer = std::move(read);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // The edit leaves the list and the answer takes its place with no publish in between, so
        // the old value does not flash up.
        removePending(id);
        if (answer)
            m_confirmed = std::move(answer);
        if (failure)
            m_stale = true;
        // After a refusal the server's own settings are shown again, once nothing
        // else is on its way.
        if (m_stale && m_pending.isEmpty()) {
            m_stale = false;
            reload();
        } else {
            publish();
        }
    }
    // Runs after failures too, and even when the controller is gone: otherwise the edits waiting
    // behind this one would never go on. It has to come before the rethrow.
    turn->end();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> SellerSettingsController::save(SellerSettings settings)
{
    // Ignores the settings it is given and replaces them whole, including earlier edits, whereas
    // toggle() and saveVacation() build on what they are given.
    Edit edit = [settings](const SellerSettings &) { return settings; };
    co_await enqueue(std::move(edit));
}

QCoro::Task<void> SellerSettingsController::toggle(QString key, bool on)
{
    Edit edit = [key, on](const SellerSettings &s) { return s.withSwitch(key, on); };
    co_await enqueue(std::move(edit));
}

QCoro::Task<void> SellerSettingsController::saveVacation(SellerSettings vacation)
{
    Edit edit = [vacation](const SellerSettings &s) { return s.withVacationOf(vacation); };
    co_await enqueue(std::move(edit));
}

std::shared_ptr<SellerSettingsController> sellerSettingsProvider(Scope &scope)
{
    return scope.watch<SellerSettingsController>(QStringLiteral("sellerSettings"), [](Scope &s) {
        return new SellerSettingsController(sellerSupportRepositoryProvider(s));
    });
}
