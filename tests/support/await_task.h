#pragma once
// Runs a task to its end in a nested event loop and gives its value, or rethrows its
// exception. (QCoro::waitFor of QCoro 0.8 never returns when the task throws.)
#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

namespace kelvaro_test_detail {
template <class T>
struct TaskOutcome {
    QEventLoop loop;
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};
struct VoidOutcome {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<void> driveTask(QCoro::Task<T> task, TaskOutcome<T> *out)
{
    try {
        out->value.emplace(co_await std::move(task));
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    out->loop.quit();
}

inline QCoro::Task<void> driveVoidTask(QCoro::Task<void> task, VoidOutcome *out)
{
    try {
        co_await std::move(task);
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    out->loop.quit();
}
} // namespace kelvaro_test_detail

template <class T>
T awaitTask(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        kelvaro_test_detail::VoidOutcome out;
        kelvaro_test_detail::driveVoidTask(std::move(task), &out);
        if (!out.done)
            out.loop.exec();
        if (out.error)
            std::rethrow_exception(out.error);
    } else {
        kelvaro_test_detail::TaskOutcome<T> out;
        kelvaro_test_detail::driveTask<T>(std::move(task), &out);
        if (!out.done)
            out.loop.exec();
        if (out.error)
            std::rethrow_exception(out.error);
        return std::move(*out.value);
    }
}
