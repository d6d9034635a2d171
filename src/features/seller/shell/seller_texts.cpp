#include "features/seller/shell/seller_texts.h"
#include "core/utils/separator.h"

QString SellerTexts::memberLine(const QString &userName, const QString &roleLabel)
{
    return Separator::joinParts({userName, roleLabel});
}
