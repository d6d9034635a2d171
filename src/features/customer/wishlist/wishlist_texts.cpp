/*
 * Puts a count before the Persian word for product.
 */
#include "features/customer/wishlist/wishlist_texts.h"

#include "core/utils/persian.h"

QString WishlistTexts::productCount(qint64 count)
{
    return Persian::count(count, QStringLiteral("محصول"));
}
