#pragma once
// Conversions that the sample data and the routes share.
#include <QDateTime>
#include <QString>
#include <string>

namespace SandboxText {
inline std::string s(const QString &text)
{
    return text.toStdString();
}

inline std::string iso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODate).toStdString();
}
} // namespace SandboxText
