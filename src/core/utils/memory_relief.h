#pragma once
#include "core/utils/debouncer.h"

#include <QObject>

class Clock;
class Scope;

// Gives memory back once screens have closed. Owners of caches that can shrink listen
// to relieved() and drop what no screen shows; then the C library is asked to return
// its free memory to the system (glibc otherwise keeps what closed pages freed, which
// after browsing was more than the program needs at rest).
class MemoryRelief : public QObject {
    Q_OBJECT
public:
    // How long things must stay quiet after the last request.
    static constexpr int delayMs = 1500;

    explicit MemoryRelief(Clock *clock = nullptr, QObject *parent = nullptr);
    ~MemoryRelief() override;

    // Relief once nothing has asked for delayMs; a burst of requests is one relief.
    void request();

signals:
    void relieved();

private:
    Debouncer m_debouncer;
};

// Kept for the application's life, on the scope's clock.
MemoryRelief *memoryReliefProvider(Scope &scope);
