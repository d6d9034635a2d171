#pragma once
// The base of the money pages' paged lists: a PagedNotifier that also keeps the list's
// meta (counts and sums shown beside it). Page 1 always sets it; a later page sets it
// only when it brings a meta that is not empty. The meta of a superseded load is
// dropped with it.
#include "shared/paged_notifier/paged_notifier.h"

#include <QCoroTask>
#include <functional>

template <class T>
class FinPagedNotifier : public PagedNotifier<T> {
public:
    using PagedNotifier<T>::PagedNotifier;

    // An empty object until the first page arrives.
    const JsonValue &meta() const { return m_meta; }
    // Told after the meta changed.
    std::function<void()> onMeta;

protected:
    virtual QCoro::Task<PagedList<T>> fetchPage(int page) = 0;

    QCoro::Task<PagedList<T>> fetch(int page) final
    {
        QPointer<QObject> self(this);
        const quint64 load = this->loadNumber();
        PagedList<T> result = co_await fetchPage(page);
        if (self && this->takesLoad(load) && (page == 1 || (result.meta.is_object() && !result.meta.empty()))) {
            m_meta = result.meta.is_object() ? result.meta : JsonValue::object();
            if (onMeta)
                onMeta();
        }
        co_return result;
    }

private:
    JsonValue m_meta = JsonValue::object();
};
