/*
 * Builds the Persian page label, with both numbers written by Persian::formatNumber.
 */
#include "shared/pdf/pdf_texts.h"

#include "core/utils/persian.h"

QString PdfTexts::pageLabel(int page, int count)
{
    return QStringLiteral("صفحهٔ ") + Persian::formatNumber(page) + QStringLiteral(" از ") + Persian::formatNumber(count);
}
