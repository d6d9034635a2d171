/*
 * Mirrors a followed list into rows for a view, signalling as little change as it can. Each
 * publication goes to take(), which tries applyStep() for the one change that follows the last and
 * falls back to showAll(), a full comparison. m_keys and m_rows run in parallel and must be
 * changed together. showState() comes after the rows, because count and loading are read from
 * m_rows but announced by its stateChanged(). loadMore(), refresh() and retry() do nothing until a
 * list is followed.
 */
#include "shared/paged_notifier/paged_list_model.h"

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::UserRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> PagedListModel::roleNames() const
{
    return {{Qt::UserRole, "modelData"}};
}

void PagedListModel::loadMore()
{
    if (m_loadMoreFn)
        m_loadMoreFn();
}

void PagedListModel::refresh()
{
    // The task is not awaited; its progress shows in refreshing.
    runRefresh();
}

void PagedListModel::retry()
{
    if (m_retryFn)
        m_retryFn();
}

// A call during a running refresh returns at once.
QCoro::Task<void> PagedListModel::runRefresh()
{
    if (!m_refreshFn || m_refreshing)
        co_return;
    // follow() may switch lists, or the model may be destroyed, while this waits. The function is
    // therefore copied, the holder keeps alive the list it points to, and self tells whether
    // members may still be touched.
    QPointer<PagedListModel> self(this);
    std::function<QCoro::Task<void>()> refreshFn = m_refreshFn;
    std::shared_ptr<QObject> holder = m_holder; // kept while it reloads
    m_refreshing = true;
    emit stateChanged();
    co_await refreshFn();
    if (!self)
        co_return;
    m_refreshing = false;
    emit stateChanged();
}

void PagedListModel::take(const PagedChange &change, qsizetype size, const RowOf &rowOf)
{
    const bool known = m_changeKnown;
    const quint64 last = m_changeNumber;
    m_changeKnown = true;
    m_changeNumber = change.number;
    // A change taken already (announced again while it was being announced) left the items as they are.
    if (known && change.number == last && size == m_keys.size())
        return;
    // Only the direct successor can be applied as a step; after a gap in the numbers the rows held
    // are not the ones the change describes.
    if (known && change.number == last + 1 && applyStep(change, size, rowOf))
        return;
    showAll(size, rowOf);
}

// Every refusal comes before the first row is touched, so showAll() still compares against intact
// rows.
bool PagedListModel::applyStep(const PagedChange &change, qsizetype size, const RowOf &rowOf)
{
    const qsizetype held = m_keys.size();
    // Row numbers must also ascend strictly, which rules out duplicates; the removal below relies
    // on it.
    auto inRange = [&change](qsizetype count) {
        for (qsizetype i = 0; i < change.rows.size(); ++i)
            if (change.rows.at(i) < 0 || change.rows.at(i) >= count || (i > 0 && change.rows.at(i) <= change.rows.at(i - 1)))
                return false;
        return true;
    };
    switch (change.kind) {
    case PagedChange::Kind::items:
        return false;
    case PagedChange::Kind::none:
        return size == held;
    case PagedChange::Kind::appended: {
        if (change.first != held || size < held)
            return false;
        if (size == held)
            return true;
        // Rows are made before the insertion is announced, so only the lists change between begin
        // and end.
        QList<Row> made;
        made.reserve(size - held);
        for (qsizetype i = held; i < size; ++i)
            made.append(rowOf(i));
        beginInsertRows({}, int(held), int(size) - 1);
        for (Row &row : made) {
            m_keys.append(std::move(row.key));
            m_rows.append(std::move(row.map));
        }
        endInsertRows();
        return true;
    }
    case PagedChange::Kind::inserted: {
        if (size != held + 1 || change.first < 0 || change.first > held)
            return false;
        Row row = rowOf(change.first);
        beginInsertRows({}, int(change.first), int(change.first));
        m_keys.insert(change.first, std::move(row.key));
        m_rows.insert(change.first, std::move(row.map));
        endInsertRows();
        return true;
    }
    case PagedChange::Kind::replaced:
        if (size != held || !inRange(held))
            return false;
        for (qsizetype i : change.rows) {
            Row row = rowOf(i);
            // The key is taken even when the map is equal and no dataChanged() is sent.
            m_keys[i] = std::move(row.key);
            if (row.map != m_rows.at(i)) {
                m_rows[i] = std::move(row.map);
                emit dataChanged(index(int(i)), index(int(i)));
            }
        }
        return true;
    case PagedChange::Kind::removed: {
        if (size != held - change.rows.size() || !inRange(held))
            return false;
        // Runs of neighbouring rows, the last run first so the rows before it keep their numbers.
        qsizetype end = change.rows.size();
        // For rows 2, 3 and 7 this removes 7 first, then 2 and 3 as one run.
        while (end > 0) {
            qsizetype start = end - 1;
            while (start > 0 && change.rows.at(start - 1) == change.rows.at(start) - 1)
                --start;
            const qsizetype first = change.rows.at(start);
            const qsizetype count = end - start;
            beginRemoveRows({}, int(first), int(first + count) - 1);
            m_keys.remove(first, count);
            m_rows.remove(first, count);
            endRemoveRows();
            end = start;
        }
        return true;
    }
    }
    return false;
}

// With size 0 rowOf is not called, so follow() may pass a null one.
void PagedListModel::showAll(qsizetype size, const RowOf &rowOf)
{
    QList<QString> keys;
    QList<QVariantMap> rows;
    keys.reserve(size);
    rows.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        Row row = rowOf(i);
        keys.append(std::move(row.key));
        rows.append(std::move(row.map));
    }
    // True when the keys held are a prefix of the new ones, which includes holding none.
    bool extends = keys.size() >= m_keys.size();
    for (qsizetype i = 0; extends && i < m_keys.size(); ++i)
        extends = keys.at(i) == m_keys.at(i);
    if (extends && keys.size() == m_keys.size()) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i) != m_rows.at(i)) {
                m_rows[i] = rows.at(i);
                emit dataChanged(index(int(i)), index(int(i)));
            }
    } else if (extends) {
        const int first = int(m_keys.size());
        beginInsertRows({}, first, int(keys.size()) - 1);
        m_keys = std::move(keys);
        m_rows = std::move(rows);
        endInsertRows();
    } else {
        // The keys differ or there are fewer of them, so no row can be matched by position.
        beginResetModel();
        m_keys = std::move(keys);
        m_rows = std::move(rows);
        endResetModel();
    }
}

void PagedListModel::showState(bool loading, bool loadingMore, bool hasMore, bool empty, QVariantMap error,
                               bool firstPageFailed)
{
    m_loading = loading;
    m_loadingMore = loadingMore;
    m_hasMore = hasMore;
    m_empty = empty;
    m_error = std::move(error);
    m_firstPageFailed = firstPageFailed;
    emit stateChanged();
}
