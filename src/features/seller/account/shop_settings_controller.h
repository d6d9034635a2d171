#pragma once
// The shop's settings behind the shop settings page. Saves and media uploads go out
// one at a time, in the order they were made, each over the server's answer to the
// one before: the server never handles two in another order, and an older whole
// answer never hides a newer save. Each caller still gets its own outcome. A load
// whose answer is older than a save's answer already shown is dropped.
#include "core/async/state_holder.h"
#include "core/utils/loadable.h"
#include "features/seller/account/shop_settings_models.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

struct LineTurn;
class QObject;
class Scope;
class SellerAccountRepository;

class ShopSettingsController : public StateHolder<Loadable<ShopSettingsFull>> {
public:
    // Loads at once.
    explicit ShopSettingsController(SellerAccountRepository *repository, QObject *parent = nullptr);

    const std::optional<ShopSettingsFull> &value() const { return state().value(); }
    // Loads again; what is shown stays meanwhile.
    void reload();
    QCoro::Task<void> reloadTask();

    // PUT one section's body; the state becomes the answer. A failure reaches the
    // caller and leaves the state as it was.
    QCoro::Task<ShopSettingsFull> save(JsonValue body);
    // The media upload; the answer's settings become the state, or the settings are
    // loaded again when it has none.
    QCoro::Task<void> uploadMedia(QString type, QString path);

    // Saves and uploads sent and not answered yet, or waiting for their turn.
    int queued() const { return m_queued; }

private:
    QCoro::Task<void> load(quint64 number);
    void publish();

    QPointer<SellerAccountRepository> m_repository;
    std::optional<ShopSettingsFull> m_confirmed;
    std::exception_ptr m_loadError;
    quint64 m_requests = 0;
    quint64 m_applied = 0;
    quint64 m_newestLoad = 0;
    bool m_loading = false;
    int m_queued = 0;
    std::shared_ptr<LineTurn> m_lastTurn;
};

// While a screen watches it.
std::shared_ptr<ShopSettingsController> shopSettingsProvider(Scope &scope);

// The save of every section: the controller's save, then the workspace's own settings
// are loaded again and `success` is shown (while `context` is shown). On failure one
// error toast ("لطفاً خطاهای فرم را بررسی کنید." for field messages, else the
// server's message) and the field messages are returned (empty when there are none);
// none on success.
QCoro::Task<std::optional<QMap<QString, QStringList>>> saveShopSettings(QPointer<QObject> context, Scope *scope,
                                                                          JsonValue body, QString success);
