/*
 * Holds the confirmed shop settings and publishes a new state as loads, saves and uploads finish.
 * Requests take rising numbers from m_requests as they start, and an answer replaces m_confirmed
 * only if its number is above m_applied, so a late answer cannot roll the state back. Saves and
 * uploads also queue behind m_lastTurn, while loads run beside them without waiting.
 * saveShopSettings() wraps save() for a form and turns its outcome into a toast and field
 * messages.
 */
#include "features/seller/account/shop_settings_controller.h"

#include "core/api/api_exception.h"
#include "core/async/shared_pending.h"
#include "core/errors/error_reporter.h"
#include "core/scope/scope.h"
#include "core/widgets/toast.h"
#include "features/seller/account/seller_account_repository.h"
#include "features/seller/account/shop_settings_texts.h"

#include <utility>

ShopSettingsController::ShopSettingsController(SellerAccountRepository *repository, QObject *parent)
    : StateHolder<Loadable<ShopSettingsFull>>(Loadable<ShopSettingsFull>::reloading(Loadable<ShopSettingsFull>::data()),
                                              parent)
    , m_repository(repository)
{
    reload();
}

// Builds the state in layers: confirmed settings innermost, then the last load error, then the
// loading mark, so a reload after a failure still carries both the error and the old data.
void ShopSettingsController::publish()
{
    Loadable<ShopSettingsFull> next = Loadable<ShopSettingsFull>::data(m_confirmed);
    if (m_loadError)
        next = Loadable<ShopSettingsFull>::error(m_loadError, QString(), next);
    if (m_loading)
        next = Loadable<ShopSettingsFull>::reloading(next);
    setState(std::move(next));
}

void ShopSettingsController::reload()
{
    runDetached(reloadTask());
}

QCoro::Task<void> ShopSettingsController::reloadTask()
{
    m_loading = true;
    // Taken before the request goes out. If load 1 is pending while save 2 is applied, load 1's
    // answer later fails 1 > 2 and is dropped.
    m_newestLoad = ++m_requests;
    publish();
    co_await load(m_newestLoad);
}

QCoro::Task<void> ShopSettingsController::load(quint64 number)
{
    QPointer<ShopSettingsController> self(this);
    QPointer<SellerAccountRepository> repository = m_repository;
    std::exception_ptr failure;
    std::optional<ShopSettingsFull> answer;
    try {
        if (!repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        answer = co_await repository->settings();
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller may have been destroyed during the co_await, so no member may be touched
    // before this check.
    if (!self)
        co_return;
    if (answer && number > m_applied) {
        m_applied = number;
        m_confirmed = std::move(answer);
    }
    // Only the newest load ends the loading mark and sets the error, where a null failure clears
    // an earlier one. This does not depend on the answer being applied; otherwise a dropped answer
    // would leave the mark on.
    if (number == m_newestLoad) {
        m_loading = false;
        m_loadError = failure;
    }
    publish();
}

QCoro::Task<ShopSettingsFull> ShopSettingsController::save(JsonValue body)
{
    QPointer<ShopSettingsController> self(this);
    ++m_queued;
    // Joins the line before the first suspension, so turns follow the order of the calls. previous
    // is null for the first call.
    std::shared_ptr<LineTurn> previous = std::exchange(m_lastTurn, std::make_shared<LineTurn>());
    const std::shared_ptr<LineTurn> turn = m_lastTurn;
    co_await waitForTurn(std::move(previous));

    std::exception_ptr failure;
    std::optional<ShopSettingsFull> answer;
    try {
        if (!self || !self->m_repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        // Numbered when the turn arrives, not when queued, so a load started during the wait
        // counts as older than this save.
        const quint64 number = ++self->m_requests;
        QPointer<SellerAccountRepository> repository = self->m_repository;
        answer = co_await repository->updateSettings(std::move(body));
        if (self && number > self->m_applied) {
            self->m_applied = number;
            self->m_confirmed = answer;
            self->m_loadError = nullptr;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        --m_queued;
        publish();
    }
    // Reached on success, on failure and with the controller gone; skipping it would leave the
    // next call waiting. That is why the failure is rethrown only afterwards.
    turn->end();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*answer);
}

QCoro::Task<void> ShopSettingsController::uploadMedia(QString type, QString path)
{
    QPointer<ShopSettingsController> self(this);
    ++m_queued;
    std::shared_ptr<LineTurn> previous = std::exchange(m_lastTurn, std::make_shared<LineTurn>());
    const std::shared_ptr<LineTurn> turn = m_lastTurn;
    co_await waitForTurn(std::move(previous));

    std::exception_ptr failure;
    bool reloadAfter = false;
    try {
        if (!self || !self->m_repository)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        const quint64 number = ++self->m_requests;
        QPointer<SellerAccountRepository> repository = self->m_repository;
        std::optional<ShopSettingsFull> answer = co_await repository->uploadShopMedia(type, path);
        if (self && answer && number > self->m_applied) {
            self->m_applied = number;
            self->m_confirmed = std::move(answer);
        }
        // A moved-from optional still counts as holding a value, so this is true only when the
        // upload's answer had no settings.
        reloadAfter = !answer;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        --m_queued;
        if (reloadAfter)
            reload();
        else
            publish();
    }
    turn->end();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<ShopSettingsController> shopSettingsProvider(Scope &scope)
{
    return scope.watch<ShopSettingsController>(QStringLiteral("shopSettings"), [](Scope &s) {
        return new ShopSettingsController(sellerAccountRepositoryProvider(s));
    });
}

QCoro::Task<std::optional<QMap<QString, QStringList>>> saveShopSettings(QPointer<QObject> context, Scope *scope,
                                                                          JsonValue body, QString success)
{
    // The raw scope is used only before the first suspension; after the save, alive tells whether
    // it still exists.
    QPointer<Scope> alive(scope);
    std::shared_ptr<ShopSettingsController> controller = scope ? shopSettingsProvider(*scope) : nullptr;
    std::exception_ptr failure;
    try {
        if (!controller)
            throw ApiException::ofCode(QStringLiteral("cancelled"));
        co_await controller->save(std::move(body));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (alive)
            alive->invalidate(QStringLiteral("sellerSettings"));
        if (context)
            Toast::success(context, success.isEmpty() ? ShopSettingsTexts::saved() : success);
        co_return std::nullopt;
    }
    const ApiException error = ApiException::wrap(failure);
    if (context) {
        // The field messages go back to the caller, so this toast only points at the form. A
        // validation failure without fields shows the error itself.
        if (error.code == u"validation_failed" && !error.fields.isEmpty())
            Toast::error(context, ShopSettingsTexts::checkForm());
        else
            Toast::error(context, error);
    }
    co_return error.fields;
}
