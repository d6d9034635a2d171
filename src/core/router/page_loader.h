#pragma once
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

class QQmlComponent;

// Builds one page of the router view from its QML file and hands it its arguments:
// each argument is set on the page's property of the same name before the page
// completes; an argument the page does not declare is left out. The route's own
// description (routeLocation, routeScreen, routePattern) is set the same way for
// pages that declare those properties. The page fills the loader.
class PageLoader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QVariantMap routeInfo READ routeInfo WRITE setRouteInfo NOTIFY routeInfoChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)
public:
    explicit PageLoader(QQuickItem *parent = nullptr);
    ~PageLoader() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    QVariantMap routeInfo() const { return m_routeInfo; }
    void setRouteInfo(const QVariantMap &info);
    QQuickItem *item() const { return m_item; }

signals:
    void sourceChanged();
    void argumentsChanged();
    void routeInfoChanged();
    void itemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void load();
    void clear();
    QVariantMap initialProperties(QObject *page) const;

    QUrl m_source;
    QVariantMap m_arguments;
    QVariantMap m_routeInfo;
    QPointer<QQuickItem> m_item;
};
