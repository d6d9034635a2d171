#pragma once
// The product editor's local drafts: one JSON text per user, shop and product in the
// preference store, {"saved_at", "step", "form"}, under
// "seller_product_draft_<user>_<shop>_<product id or new>". Keying by user and shop
// keeps one account's or one shop's work from being offered to another on a shared
// device; sign-out removes every draft.
#include "core/api/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Preferences;
class Scope;

struct LocalProductDraft {
    JsonValue form = JsonValue::object(); // as SpProductForm::toLocalJson wrote it
    QDateTime savedAt;                     // local time of the write
    int step = 0;                          // index in the step list then; -1 when outside it
};

class ProductDraftStore {
public:
    static constexpr const char *keyPrefix = "seller_product_draft_";

    ProductDraftStore(Preferences *prefs, qint64 userId, qint64 shopId);
    // The store of the session's user and shop (the seller membership's id; 0 without one).
    static ProductDraftStore forSession(Scope &scope);

    static QString keyFor(qint64 userId, qint64 shopId, std::optional<qint64> productId);
    QString keyFor(std::optional<qint64> productId) const { return keyFor(m_userId, m_shopId, productId); }

    // The stored draft; none when absent, empty or unreadable (an unreadable text stays).
    std::optional<LocalProductDraft> load(std::optional<qint64> productId) const;
    // Writes the draft with the current local time; false when the store could not
    // write its file (the value is kept for this run).
    bool save(std::optional<qint64> productId, const JsonValue &form, int step);
    bool save(std::optional<qint64> productId, const JsonValue &form, int step, const QDateTime &savedAt);
    void clear(std::optional<qint64> productId);

    // Removes the drafts of every user and shop (sign-out); the number removed.
    static int removeAll(Preferences *prefs);

private:
    Preferences *m_prefs;
    qint64 m_userId;
    qint64 m_shopId;
};
