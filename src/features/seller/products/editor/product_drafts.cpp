#include "features/seller/products/editor/product_drafts.h"

#include "core/auth/auth_controller.h"
#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"

ProductDraftStore::ProductDraftStore(Preferences *prefs, qint64 userId, qint64 shopId)
    : m_prefs(prefs), m_userId(userId), m_shopId(shopId)
{
}

ProductDraftStore ProductDraftStore::forSession(Scope &scope)
{
    const AuthState state = authControllerProvider(scope)->state();
    const qint64 user = state.user ? state.user->id : 0;
    const qint64 shop = state.roles.seller ? state.roles.seller->id : 0;
    return ProductDraftStore(prefsProvider(scope), user, shop);
}

QString ProductDraftStore::keyFor(qint64 userId, qint64 shopId, std::optional<qint64> productId)
{
    return QString::fromLatin1(keyPrefix) + QString::number(userId) + QLatin1Char('_') + QString::number(shopId)
           + QLatin1Char('_') + (productId ? QString::number(*productId) : QStringLiteral("new"));
}

std::optional<LocalProductDraft> ProductDraftStore::load(std::optional<qint64> productId) const
{
    if (!m_prefs)
        return std::nullopt;
    const auto text = m_prefs->getString(keyFor(productId));
    if (!text || text->isEmpty())
        return std::nullopt;
    const JsonValue json = JsonValue::parse(text->toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains("form") || !json["form"].is_object())
        return std::nullopt;
    LocalProductDraft draft;
    draft.form = json["form"];
    QDateTime when;
    if (json.contains("saved_at") && json["saved_at"].is_string())
        when = QDateTime::fromString(QString::fromStdString(json["saved_at"].get<std::string>()), Qt::ISODateWithMs);
    draft.savedAt = when.isValid() ? when : QDateTime::currentDateTime();
    draft.step = json.contains("step") && json["step"].is_number_integer() ? int(json["step"].get<qint64>()) : 0;
    return draft;
}

bool ProductDraftStore::save(std::optional<qint64> productId, const JsonValue &form, int step)
{
    return save(productId, form, step, QDateTime::currentDateTime());
}

bool ProductDraftStore::save(std::optional<qint64> productId, const JsonValue &form, int step,
                             const QDateTime &savedAt)
{
    if (!m_prefs)
        return false;
    JsonValue out = JsonValue::object();
    out["saved_at"] = savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    out["step"] = step;
    out["form"] = form;
    return m_prefs->setString(keyFor(productId), QString::fromStdString(out.dump()));
}

void ProductDraftStore::clear(std::optional<qint64> productId)
{
    if (m_prefs)
        m_prefs->remove(keyFor(productId));
}

int ProductDraftStore::removeAll(Preferences *prefs)
{
    if (!prefs)
        return 0;
    int removed = 0;
    for (const QString &key : prefs->keys())
        if (key.startsWith(QLatin1String(keyPrefix))) {
            prefs->remove(key);
            ++removed;
        }
    return removed;
}
