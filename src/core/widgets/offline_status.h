#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ConnectivityService;

// The offline flag as the offline banner reads it, from the platform's connectivity
// reports. A platform that cannot report leaves it false.
class OfflineStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
public:
    explicit OfflineStatus(ConnectivityService *service, QObject *parent = nullptr);
    static OfflineStatus *create(QQmlEngine *engine, QJSEngine *);
    bool offline() const { return m_offline; }

signals:
    void offlineChanged();

private:
    void apply(bool online);
    QPointer<ConnectivityService> m_service;
    bool m_offline = false;
};
