#pragma once
// The user texts the catalogue models make themselves.
#include <QString>

struct SpModelsTexts {
    static QString none() { return QStringLiteral("—"); }
    static QString bytesUnit() { return QStringLiteral(" بایت"); }
    static QString kilobytesUnit() { return QStringLiteral(" کیلوبایت"); }
    static QString megabytesUnit() { return QStringLiteral(" مگابایت"); }
};
