#include "core/api/api_path.h"

#include "core/api/api_exception.h"

#include <QUrl>
#include <stdexcept>

QString ApiPath::segment(const QString &value)
{
    if (value.isEmpty() || value == u"." || value == u"..")
        throw ApiException::ofCode(QStringLiteral("not_found"));
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ApiPath::of(const QString &pattern, const QStringList &values)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype from = 0;
    qsizetype used = 0;
    for (;;) {
        const qsizetype at = pattern.indexOf(QLatin1String("{}"), from);
        if (at < 0)
            break;
        if (used >= values.size())
            throw std::logic_error("ApiPath::of: fewer values than placeholders");
        out += QStringView(pattern).mid(from, at - from);
        out += segment(values.at(used++));
        from = at + 2;
    }
    if (used != values.size())
        throw std::logic_error("ApiPath::of: more values than placeholders");
    out += QStringView(pattern).mid(from);
    return out;
}
