#include "features/seller/shell/seller_texts.h"

QString SellerTexts::memberLine(const QString &userName, const QString &roleLabel)
{
    return userName + QStringLiteral(" · ") + roleLabel;
}
