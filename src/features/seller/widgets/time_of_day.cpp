/*
 * Supplies the digits for the hour and minute wheels, writes a time in Persian digits and opens
 * the sheet that asks for one. The sheet's QML is loaded on the first pick and kept for later
 * ones, while the starting time goes into a fresh options object on each call. With no engine or a
 * failed load, pick gives undefined and opens nothing.
 */
#include "features/seller/widgets/time_of_day.h"

#include "core/utils/persian.h"
#include "core/widgets/sheets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
const char kTimeOfDayContent[] = "qrc:/Kelvaro/features/seller/widgets/TimeOfDayContent.qml";

// Each face sits at the index equal to its value: 7 is padded to "07", turned into "۰۷" and stored
// at index 7.
QVariantList twoDigitFaces(int count)
{
    QVariantList faces;
    faces.reserve(count);
    for (int i = 0; i < count; ++i)
        faces << Persian::toPersianDigits(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return faces;
}
} // namespace

QVariantList TimeOfDay::hours() const
{
    return twoDigitFaces(24);
}

QVariantList TimeOfDay::minutes() const
{
    return twoDigitFaces(60);
}

QString TimeOfDay::format(int hour, int minute)
{
    // Left-to-right isolate: the hour stays before the minute inside Persian text.
    return QChar(0x2066) + Persian::toPersianDigits(QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0')))
         + QChar(0x2069);
}

QJSValue TimeOfDay::pick(QQuickItem *context, int hour, int minute)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return QJSValue();
    if (!m_content) {
        m_content = new QQmlComponent(engine, QUrl(QString::fromLatin1(kTimeOfDayContent)), this);
        if (m_content->isError()) {
            qWarning().noquote() << "TimeOfDay: cannot load the sheet (" << m_content->errorString() << ")";
            // The QPointer becomes null here, so a later pick tries the load again.
            delete m_content;
            return QJSValue();
        }
    }
    QJSValue options = engine->newObject();
    options.setProperty(QStringLiteral("title"), TimeOfDayTexts::title());
    options.setProperty(QStringLiteral("scrollable"), false);
    QJSValue properties = engine->newObject();
    // Out-of-range starts go to the nearest end: hour 24 becomes 23, minute -1 becomes 0.
    properties.setProperty(QStringLiteral("hour"), qBound(0, hour, 23));
    properties.setProperty(QStringLiteral("minute"), qBound(0, minute, 59));
    options.setProperty(QStringLiteral("properties"), properties);
    Sheets sheets;
    return sheets.showAppSheet(context, m_content, options);
}
