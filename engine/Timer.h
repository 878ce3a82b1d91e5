#pragma once

#include <cstdint>

namespace zel {

// Where time comes from: SDL's millisecond counter and SDL_Delay, unless a
// test puts a clock of its own in their place.
class Clock {
public:
    virtual ~Clock() {}
    // Milliseconds since some start; wraps at 2^32 like SDL_GetTicks.
    virtual uint32_t Ticks() = 0;
    // Gives the processor back for about this long.
    virtual void Delay(uint32_t milliseconds) = 0;
};

// The loop's clock: milliseconds since construction or the last Reset, in 64
// bits, so that it runs on across the wrap of the 32-bit counter as long as
// it is read at least once in every 49 days.
class Timer {
public:
    Timer();
    virtual ~Timer();

    void Reset();
    uint64_t GetElapsedMilliseconds();
    float GetElapsedTime();
    void Wait(uint32_t milliseconds);

    // The clock of every timer; null puts SDL's back.
    static void UseClock(Clock* clock);

private:
    uint32_t lastTicks;
    uint64_t elapsed;
};

} // namespace zel
