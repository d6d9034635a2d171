/*
 * Keeps the comparison list as one state value and mirrors it to the preferences. A change copies
 * the current list, edits the copy and hands it to publish, which sets the state and then writes
 * it out as a JSON array. Construction goes the other way and parses the stored text back into
 * cards. Cards from QML arrive as maps and become ProductCard values before the same add and
 * toggle run.
 */
#include "features/customer/catalog/compare_controller.h"

#include "core/scope/scope.h"
#include "core/storage/device_info.h"
#include "core/storage/preferences.h"
#include "features/customer/catalog/product_card_variant.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
QList<ProductCard> readStored(Preferences *preferences)
{
    QList<ProductCard> cards;
    const std::optional<QString> text = preferences ? preferences->getString(CompareController::preferenceKey())
                                                    : std::nullopt;
    if (!text || text->isEmpty())
        return cards;
    const std::optional<JsonValue> json = Json::parse(text->toUtf8());
    if (!json || !json->is_array())
        return cards;
    // Elements that are not objects are skipped; the others keep their stored order.
    for (const JsonValue &element : *json)
        if (element.is_object())
            cards.append(ProductCard::fromJson(element));
    return cards;
}
} // namespace

CompareController::CompareController(Preferences *preferences, QObject *parent)
    : StateHolder<QList<ProductCard>>(readStored(preferences), parent), m_prefs(preferences)
{
}

CompareController *CompareController::create(QQmlEngine *engine, QJSEngine *)
{
    auto *controller = compareProvider(*Scope::of(engine));
    // The scope keeps this instance, so the engine must not delete it, as it otherwise would with
    // a singleton it got from create.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

bool CompareController::contains(qint64 id) const
{
    for (const ProductCard &card : state())
        if (card.id == id)
            return true;
    return false;
}

bool CompareController::add(const ProductCard &card)
{
    // Tested before the capacity, so a card already present gives true even when the list is full.
    if (contains(card.id))
        return true;
    if (isFull())
        return false;
    QList<ProductCard> next = state();
    next.append(card);
    publish(std::move(next));
    return true;
}

void CompareController::remove(qint64 id)
{
    QList<ProductCard> next = state();
    // An id that is not in the list still leads to a publish of the unchanged cards.
    next.removeIf([id](const ProductCard &card) { return card.id == id; });
    publish(std::move(next));
}

std::optional<bool> CompareController::toggle(const ProductCard &card)
{
    if (contains(card.id)) {
        remove(card.id);
        return false;
    }
    if (add(card))
        return true;
    // Reached only when add refused a new card: with four others listed, a fifth id gives none and
    // changes nothing.
    return std::nullopt;
}

void CompareController::clear()
{
    publish({});
}

QVariant CompareController::toggleCard(const QVariant &card)
{
    const std::optional<bool> result = toggle(cardOf(card));
    return result ? QVariant(*result) : QVariant();
}

QVariantList CompareController::idList() const
{
    QVariantList ids;
    for (const ProductCard &card : state())
        ids.append(card.id);
    return ids;
}

QVariantList CompareController::cardList() const
{
    return productCardsToVariant(state());
}

ProductCard CompareController::cardOf(const QVariant &card)
{
    return productCardFromVariant(card);
}

void CompareController::publish(QList<ProductCard> cards)
{
    // The state goes first because the loop below serialises state(), not the argument, which has
    // been moved from.
    setState(std::move(cards));
    if (!m_prefs)
        return;
    JsonValue stored = JsonValue::array();
    for (const ProductCard &card : state())
        stored.push_back(card.toJson());
    // A failed write keeps the list right in memory for this run.
    m_prefs->setString(preferenceKey(), QString::fromUtf8(Json::dump(stored)));
}

CompareController *compareProvider(Scope &scope)
{
    return scope.kept<CompareController>(QStringLiteral("compare"),
                                         [](Scope &s) { return new CompareController(prefsProvider(s)); });
}
