#pragma once
#include "features/customer/catalog/product_models.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Product cards as QML holds them: the card's stored JSON form as a map, plus
// "imageUrl" (the address of its small picture, empty without one) for views.
QVariantMap productCardToVariant(const ProductCard &card);
QVariantList productCardsToVariant(const QList<ProductCard> &cards);
// A card back from what QML holds (a map as above, or any object with card keys).
ProductCard productCardFromVariant(const QVariant &value);
