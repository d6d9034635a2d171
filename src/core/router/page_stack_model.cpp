/*
 * Presents page stacks to the view with as little disturbance as possible, and gives a shell one
 * such stack per branch. setRows() compares keys and touches only the rows above the common bottom
 * part. In ShellNavigation control runs in a circle: goBranch() passes a request to the handler,
 * and the shown state changes only when setState() is called.
 */
#include "core/router/page_stack_model.h"

int PageStackModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PageStackModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KeyRole: return QString::number(row.key);
    case LocationRole: return row.location;
    case PatternRole: return row.pattern;
    case ScreenRole: return row.screen;
    case ScreenUrlRole: return row.screenUrl;
    case ArgsRole: return row.args;
    case ShellRole: return QVariant::fromValue<QObject *>(row.shell.data());
    // The shell is a guarded pointer, so this turns false once the shell object is destroyed.
    case IsShellRole: return !row.shell.isNull();
    default: return {};
    }
}

QHash<int, QByteArray> PageStackModel::roleNames() const
{
    return {{KeyRole, "pageKey"},     {LocationRole, "location"}, {PatternRole, "pattern"}, {ScreenRole, "screen"},
            {ScreenUrlRole, "screenUrl"}, {ArgsRole, "args"},   {ShellRole, "shell"},     {IsShellRole, "isShell"}};
}

void PageStackModel::setRows(const QList<Row> &rows)
{
    qsizetype same = 0;
    // Going from keys 1, 2, 3 to 1, 4 keeps row 0, removes rows 1 to 2 and inserts one row at 1. A
    // kept row is not refreshed from the new list, so changed content shows only under a new key.
    while (same < m_rows.size() && same < rows.size() && m_rows.at(same).key == rows.at(same).key)
        ++same;
    const int before = int(m_rows.size());
    if (same < m_rows.size()) {
        beginRemoveRows({}, int(same), int(m_rows.size()) - 1);
        m_rows.resize(same);
        endRemoveRows();
    }
    if (same < rows.size()) {
        beginInsertRows({}, int(same), int(rows.size()) - 1);
        for (qsizetype i = same; i < rows.size(); ++i)
            m_rows.append(rows.at(i));
        endInsertRows();
    }
    // Replacing the top page by another leaves the count equal and sends no signal.
    if (before != m_rows.size())
        emit countChanged();
}

ShellNavigation::ShellNavigation(quint64 entryKey, QString shellId, const QStringList &branchLocations,
                                 SwitchHandler onSwitch, QObject *parent)
    : QObject(parent)
    , m_entryKey(entryKey)
    , m_shellId(std::move(shellId))
    , m_branchLocations(branchLocations)
    , m_onSwitch(std::move(onSwitch))
{
    // Both lists grow together, so one index serves a branch's model and its built flag; the
    // models are children of this object.
    for (qsizetype i = 0; i < branchLocations.size(); ++i) {
        m_branches.append(new PageStackModel(this));
        m_built.append(false);
    }
}

QList<QObject *> ShellNavigation::branches() const
{
    QList<QObject *> out;
    for (PageStackModel *m : m_branches)
        out.append(m);
    return out;
}

QVariantList ShellNavigation::built() const
{
    QVariantList out;
    for (bool b : m_built)
        out.append(b);
    return out;
}

void ShellNavigation::goBranch(int index, bool initialLocation)
{
    if (index < 0 || index >= m_branches.size() || !m_onSwitch)
        return;
    // The current index is left alone here, so a handler that declines the switch leaves the view
    // unchanged.
    m_onSwitch(m_entryKey, index, initialLocation);
}

void ShellNavigation::setState(int current, const QList<bool> &built)
{
    if (current == m_current && built == m_built)
        return;
    // Both values are stored before the single signal, so listeners do not see a new index with
    // old flags.
    m_current = current;
    m_built = built;
    emit changed();
}
