#pragma once
#include <QAbstractListModel>
#include <functional>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ShellNavigation;

// One page stack as the router view shows it: the bottom page first. Rows keep
// their identity (their key) while they stay on the stack, so the view keeps the
// pages that stay and builds only the new ones.
class PageStackModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the router")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    struct Row {
        quint64 key = 0;
        QString location;
        QString pattern;
        QString screen;
        QUrl screenUrl;
        QVariantMap args;
        QPointer<ShellNavigation> shell; // set for a shell's row
    };
    enum Role { KeyRole = Qt::UserRole + 1, LocationRole, PatternRole, ScreenRole, ScreenUrlRole, ArgsRole, ShellRole, IsShellRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    // Keeps the rows both lists begin with (same keys), removes the rest and adds
    // the new ones.
    void setRows(const QList<Row> &rows);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};

// The navigation handle a shell's frame view receives: which branch is shown, the
// branch page stacks (a branch is built when it is first shown) and switching.
class ShellNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the router")
    Q_PROPERTY(QString shellId READ shellId CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(int branchCount READ branchCount CONSTANT)
    Q_PROPERTY(QList<QObject *> branches READ branches CONSTANT)
    Q_PROPERTY(QVariantList built READ built NOTIFY changed)
    Q_PROPERTY(QStringList branchLocations READ branchLocations CONSTANT)
public:
    using SwitchHandler = std::function<void(quint64 entryKey, int index, bool initialLocation)>;
    ShellNavigation(quint64 entryKey, QString shellId, const QStringList &branchLocations, SwitchHandler onSwitch,
                    QObject *parent = nullptr);

    QString shellId() const { return m_shellId; }
    int currentIndex() const { return m_current; }
    int branchCount() const { return int(m_branches.size()); }
    QList<QObject *> branches() const;
    QVariantList built() const;
    QStringList branchLocations() const { return m_branchLocations; }
    PageStackModel *branch(int index) const { return m_branches.value(index); }

    // Shows a branch with the pages it had; with initialLocation, from its first page.
    Q_INVOKABLE void goBranch(int index, bool initialLocation = false);

    void setState(int current, const QList<bool> &built);

signals:
    void changed();

private:
    quint64 m_entryKey;
    QString m_shellId;
    QStringList m_branchLocations;
    SwitchHandler m_onSwitch;
    QList<PageStackModel *> m_branches;
    int m_current = 0;
    QList<bool> m_built;
};
