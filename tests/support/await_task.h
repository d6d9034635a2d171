#pragma once
// Running a task to its end from a test, in a nested event loop.
//
// awaitTask gives the task's value. When the task throws, or has not finished within
// the time limit, the running test function fails at the caller's line with the
// exception's message and ends there (QCoro::waitFor of QCoro 0.8 never returns when
// the awaited task throws). awaitTaskOrThrow rethrows instead, for tests that expect
// a failure and look at it.
#include <QCoroTask>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <type_traits>

namespace kelvaro_test {
// Thrown after the failure was reported, to end the test function. Qt Test lets it
// end the whole class; the test runner catches it, cleans up after the class and runs
// the class's remaining rows and functions on a fresh instance, so that the failure
// ends only its own test function, as QFAIL does.
struct TestFunctionAborted {
    QString function;
    QString dataTag;
};

// "ApiException(code, status): message", what() of other standard exceptions.
QString describeException(std::exception_ptr error);
// Reports the failure at the given place and ends the test function.
[[noreturn]] void failTestFunction(const QString &message, std::source_location where);

inline constexpr std::chrono::milliseconds kTaskTimeLimit{60000};

namespace detail {
template <class T>
struct Outcome {
    QEventLoop loop;
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};
struct Nothing {
};

template <class T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<Outcome<std::conditional_t<std::is_void_v<T>, Nothing, T>>> out)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value.emplace();
        } else {
            out->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
    out->loop.quit();
}

// Runs the task; the outcome is shared with the driving coroutine, which may still
// be pending when the time limit ran out.
template <class T>
auto run(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    using V = std::conditional_t<std::is_void_v<T>, Nothing, T>;
    auto out = std::make_shared<Outcome<V>>();
    drive<T>(std::move(task), out);
    if (!out->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &out->loop, &QEventLoop::quit);
        timer.start(limit);
        out->loop.exec();
    }
    return out;
}
} // namespace detail
} // namespace kelvaro_test

template <class T>
T awaitTask(QCoro::Task<T> task, std::source_location where = std::source_location::current())
{
    auto out = kelvaro_test::detail::run<T>(std::move(task), kelvaro_test::kTaskTimeLimit);
    if (!out->done)
        kelvaro_test::failTestFunction(QStringLiteral("the awaited task did not finish within %1 s")
                                           .arg(kelvaro_test::kTaskTimeLimit.count() / 1000),
                                       where);
    if (out->error)
        kelvaro_test::failTestFunction(QStringLiteral("the awaited task threw ")
                                           + kelvaro_test::describeException(out->error),
                                       where);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out->value);
}

template <class T>
T awaitTaskOrThrow(QCoro::Task<T> task, std::source_location where = std::source_location::current())
{
    auto out = kelvaro_test::detail::run<T>(std::move(task), kelvaro_test::kTaskTimeLimit);
    if (!out->done)
        kelvaro_test::failTestFunction(QStringLiteral("the awaited task did not finish within %1 s")
                                           .arg(kelvaro_test::kTaskTimeLimit.count() / 1000),
                                       where);
    if (out->error)
        std::rethrow_exception(out->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*out->value);
}
