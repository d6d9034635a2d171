#pragma once
// The user texts of the paged list view, for C++ and for QML (PagedListTexts.loadMoreFailed).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace PagedListTexts {
inline QString loadMoreFailed() { return QStringLiteral("بارگذاری ادامه لیست ناموفق بود."); }
} // namespace PagedListTexts

class PagedListTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PagedListTexts)
    QML_SINGLETON
    Q_PROPERTY(QString loadMoreFailed READ loadMoreFailed CONSTANT)
public:
    using QObject::QObject;
    QString loadMoreFailed() const { return PagedListTexts::loadMoreFailed(); }
};
