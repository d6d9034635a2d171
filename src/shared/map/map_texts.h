#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Every user text of the map picker and the location field, in one place for the
// screens and the tests.
struct MapTexts {
    static QString pickerTitle() { return QStringLiteral("انتخاب موقعیت روی نقشه"); }
    static QString confirm() { return QStringLiteral("تأیید موقعیت"); }
    static QString zoomIn() { return QStringLiteral("بزرگ‌نمایی"); }
    static QString zoomOut() { return QStringLiteral("کوچک‌نمایی"); }
    static QString resolving() { return QStringLiteral("در حال یافتن نشانی…"); }
    static QString moveHint() { return QStringLiteral("نقشه را جابه‌جا کنید تا نشانگر دقیقاً روی محل موردنظر قرار بگیرد."); }
    static QString searchHint() { return QStringLiteral("جستجوی محله، خیابان یا مکان…"); }
    static QString clearSearch() { return QStringLiteral("پاک کردن"); }
    static QString noResults() { return QStringLiteral("نتیجه‌ای پیدا نشد."); }
    static QString pickOptional() { return QStringLiteral("انتخاب موقعیت روی نقشه (اختیاری)"); }
    static QString change() { return QStringLiteral("تغییر"); }
    static QString removePoint() { return QStringLiteral("حذف موقعیت"); }
    static QString close() { return QStringLiteral("بستن"); }
    // Latitude and longitude with five decimals each, joined by ", ", in Persian digits
    // (shown left to right).
    static QString coordinates(double lat, double lng);
};

// The same texts for QML (MapTexts.confirm, MapTexts.coordinates(lat, lng), ...).
class MapTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MapTexts)
    QML_SINGLETON
#define MAP_TEXT(name) \
    Q_PROPERTY(QString name READ name CONSTANT) \
public: \
    QString name() const { return MapTexts::name(); } \
private:
    MAP_TEXT(pickerTitle)
    MAP_TEXT(confirm)
    MAP_TEXT(zoomIn)
    MAP_TEXT(zoomOut)
    MAP_TEXT(resolving)
    MAP_TEXT(moveHint)
    MAP_TEXT(searchHint)
    MAP_TEXT(clearSearch)
    MAP_TEXT(noResults)
    MAP_TEXT(pickOptional)
    MAP_TEXT(change)
    MAP_TEXT(removePoint)
    MAP_TEXT(close)
#undef MAP_TEXT
public:
    using QObject::QObject;
    Q_INVOKABLE QString coordinates(double lat, double lng) const { return MapTexts::coordinates(lat, lng); }
};
