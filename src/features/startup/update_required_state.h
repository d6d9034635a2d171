#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Scope;

// What the update-required page shows and does: the installed and the minimum
// version, opening the update link of this distribution channel, and a renewed
// check of the configuration. The versions follow the configuration.
class UpdateRequiredState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString installedVersion READ installedVersion NOTIFY changed)
    Q_PROPERTY(QString minVersion READ minVersion NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString updateUrl READ updateUrl NOTIFY changed)
public:
    enum OpenResult { NotOpened, Opened, Failed };
    Q_ENUM(OpenResult)

    explicit UpdateRequiredState(Scope &scope, QObject *parent = nullptr);
    static UpdateRequiredState *create(QQmlEngine *engine, QJSEngine *);

    QString installedVersion() const;
    QString minVersion() const;
    QString explanation() const;
    QString updateUrl() const;

    // NotOpened for a link that cannot be read (nothing happens), Failed when the
    // platform could not open it.
    Q_INVOKABLE OpenResult openUpdate();
    Q_INVOKABLE void checkAgain();

signals:
    void changed();

private:
    Scope &m_scope;
};

UpdateRequiredState *updateRequiredStateProvider(Scope &scope);
