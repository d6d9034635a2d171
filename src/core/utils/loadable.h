#pragma once
#include <QString>
#include <exception>
#include <optional>
#include <utility>

// A value with its own loading state, for one part of a screen that loads on its
// own. Immutable: each change makes a new Loadable from the previous one.
//
//   settled  a value (possibly none) has been settled; false only for a failure
//            that had no settled state before it
//   loading  a load is under way
//   error    the failure of the last load (any exception), with where it happened
template <class T>
class Loadable {
public:
    // The settled state; the start state of a holder is data() without a value.
    static Loadable data(std::optional<T> value = std::nullopt)
    {
        Loadable l;
        l.m_value = std::move(value);
        return l;
    }
    // A load is under way; the previous value and settled flag stay.
    static Loadable reloading(const Loadable &previous)
    {
        Loadable l;
        l.m_value = previous.m_value;
        l.m_settled = previous.m_settled;
        l.m_loading = true;
        return l;
    }
    // A failed load; keeps the previous value and settled flag when there is a
    // previous state, else no value and not settled.
    static Loadable error(std::exception_ptr error, QString stackTrace = {},
                          const std::optional<Loadable> &previous = std::nullopt)
    {
        Loadable l;
        l.m_value = previous ? previous->m_value : std::nullopt;
        l.m_settled = previous ? previous->m_settled : false;
        l.m_error = std::move(error);
        l.m_stackTrace = std::move(stackTrace);
        return l;
    }

    const std::optional<T> &value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    bool settled() const { return m_settled; }
    bool loading() const { return m_loading; }
    std::exception_ptr error() const { return m_error; }
    bool hasError() const { return bool(m_error); }
    const QString &stackTrace() const { return m_stackTrace; }

    // The failure as an E when it is one (std::exception, ApiException, ...).
    template <class E>
    std::optional<E> errorAs() const
    {
        if (!m_error)
            return std::nullopt;
        try {
            std::rethrow_exception(m_error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    Loadable() = default;

    std::optional<T> m_value;
    bool m_settled = true;
    bool m_loading = false;
    std::exception_ptr m_error;
    QString m_stackTrace;
};
