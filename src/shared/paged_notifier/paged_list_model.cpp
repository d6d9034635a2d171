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
    runRefresh();
}

void PagedListModel::retry()
{
    if (m_retryFn)
        m_retryFn();
}

QCoro::Task<void> PagedListModel::runRefresh()
{
    if (!m_refreshFn || m_refreshing)
        co_return;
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

void PagedListModel::show(QList<QString> keys, QList<QVariantMap> rows, bool loading, bool loadingMore, bool hasMore,
                          bool empty, QVariantMap error, bool firstPageFailed)
{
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
        beginResetModel();
        m_keys = std::move(keys);
        m_rows = std::move(rows);
        endResetModel();
    }
    m_loading = loading;
    m_loadingMore = loadingMore;
    m_hasMore = hasMore;
    m_empty = empty;
    m_error = std::move(error);
    m_firstPageFailed = firstPageFailed;
    emit stateChanged();
}
