/*
 * Waits until requests have gone quiet, then lets listeners drop their caches and, on glibc, hands
 * the freed memory back to the system.
 */
#include "core/utils/memory_relief.h"

#include "core/async/clock.h"
#include "core/scope/scope.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

MemoryRelief::MemoryRelief(Clock *clock, QObject *parent)
    : QObject(parent), m_debouncer(std::chrono::milliseconds(delayMs), clock)
{
}

MemoryRelief::~MemoryRelief()
{
    m_debouncer.dispose();
}

void MemoryRelief::request()
{
    m_debouncer.run([this] {
        emit relieved();
#if defined(__GLIBC__)
        // Comes after the signal, so that memory freed by directly connected slots can be returned
        // too.
        malloc_trim(0);
#endif
    });
}

MemoryRelief *memoryReliefProvider(Scope &scope)
{
    return scope.kept<MemoryRelief>(QStringLiteral("memoryRelief"),
                                    [](Scope &s) { return new MemoryRelief(clockProvider(s)); });
}
