#pragma once
// A paged list as QML reads it: the rows (role "modelData", one map per item) and the
// list's state, with loadMore, refresh and retry. It follows one PagedNotifier and
// makes only the rows its last change concerns: a further page's rows are inserted
// (a scrolled view keeps its place), a local insert, replacement or removal touches
// its rows alone, and a list replaced whole (a first page loaded again) is compared
// with the rows held: rows inserted when it extends them, rows updated when it holds
// the same items, else a reset. Every paged list screen hands one to PagedListView.
#include "core/async/qml_promise.h"
#include "shared/paged_notifier/paged_notifier.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class PagedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // The first page is loading and nothing is held.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap error READ error NOTIFY stateChanged)
    // The failure held is of the first page (its load or a reload): the rows, if any,
    // are the ones from before, and a retry loads the list again. Otherwise a failure
    // is of a further page.
    Q_PROPERTY(bool firstPageFailed READ firstPageFailed NOTIFY stateChanged)
    // Settled, without failure and without items.
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    // A refresh started here is on its way.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
public:
    using ToMap = std::function<QVariantMap(const void *)>;

    explicit PagedListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool loading() const { return m_loading && m_rows.isEmpty(); }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool hasError() const { return !m_error.isEmpty(); }
    QVariantMap error() const { return m_error; }
    bool firstPageFailed() const { return !m_error.isEmpty() && m_firstPageFailed; }
    bool empty() const { return m_empty; }
    bool refreshing() const { return m_refreshing; }

    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void refresh();
    // Runs again whichever load failed (the first page or a further page).
    Q_INVOKABLE void retry();
    // The map of the row (empty when out of range).
    Q_INVOKABLE QVariantMap at(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap(); }

    // Follows a list; each item is shown as toMap(item) and identified by key(item).
    template <class T>
    void follow(std::shared_ptr<PagedNotifier<T>> list, QVariantMap (*toMap)(const T &), QString (*key)(const T &))
    {
        disconnect(m_link);
        m_holder = list;
        m_loadMoreFn = nullptr;
        m_refreshFn = nullptr;
        m_retryFn = nullptr;
        m_changeKnown = false;
        if (!list) {
            showAll(0, nullptr);
            showState(true, false, false, false, QVariantMap(), false);
            return;
        }
        PagedNotifier<T> *source = list.get();
        auto update = [this, source, toMap, key] {
            const PagedState<T> &s = source->state();
            take(source->lastChange(), s.items.size(), [&s, toMap, key](qsizetype i) {
                const T &item = s.items.at(i);
                return Row{key(item), toMap(item)};
            });
            showState(s.loading, s.loadingMore, s.hasMore(), s.isEmpty(),
                      s.error ? QmlPromise::errorMap(*s.error) : QVariantMap(), source->failedOnFirstPage());
        };
        m_link = connect(source, &StateHolderBase::stateChanged, this, update);
        m_loadMoreFn = [source] { source->loadMore(); };
        m_refreshFn = [source] { return source->refresh(); };
        m_retryFn = [source] { source->retry(); };
        update();
    }

signals:
    void stateChanged();

private:
    struct Row {
        QString key;
        QVariantMap map;
    };
    using RowOf = std::function<Row(qsizetype)>;

    // Takes in a publication of the list followed, whose items number `size`; rowOf(i)
    // makes the row of the i-th item.
    void take(const PagedChange &change, qsizetype size, const RowOf &rowOf);
    // Applies a change that follows the last one taken; false when the rows held do not
    // fit it (the items are then compared whole).
    bool applyStep(const PagedChange &change, qsizetype size, const RowOf &rowOf);
    // Compares every item with the rows held.
    void showAll(qsizetype size, const RowOf &rowOf);
    void showState(bool loading, bool loadingMore, bool hasMore, bool empty, QVariantMap error, bool firstPageFailed);
    QCoro::Task<void> runRefresh();

    std::shared_ptr<QObject> m_holder;
    QMetaObject::Connection m_link;
    std::function<void()> m_loadMoreFn;
    std::function<QCoro::Task<void>()> m_refreshFn;
    std::function<void()> m_retryFn;
    QList<QString> m_keys;
    QList<QVariantMap> m_rows;
    // The number of the last change taken; none since follow() began.
    bool m_changeKnown = false;
    quint64 m_changeNumber = 0;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_hasMore = false;
    bool m_empty = false;
    bool m_refreshing = false;
    QVariantMap m_error;
    bool m_firstPageFailed = false;
};
