/*
 * Adds up elapsed milliseconds from differences between readings of one shared, replaceable clock.
 */
#include "engine/Timer.h"

#include <SDL.h>

namespace zel {

namespace {

class SdlClock : public Clock {
public:
    uint32_t Ticks() override { return SDL_GetTicks(); }
    void Delay(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
};

SdlClock sdlClock;
Clock* currentClock = &sdlClock;

} // namespace

// The clock is borrowed and must outlive its use. Running timers keep a reading of the previous
// clock, so Reset them after a swap.
void Timer::UseClock(Clock* clock) { currentClock = clock != nullptr ? clock : &sdlClock; }

Timer::Timer() : lastTicks(currentClock->Ticks()), elapsed(0) {}
Timer::~Timer() {}

void Timer::Reset() {
    lastTicks = currentClock->Ticks();
    elapsed = 0;
}

uint64_t Timer::GetElapsedMilliseconds() {
    // The unsigned difference stays right across the wrap of the counter.
    uint32_t now = currentClock->Ticks();
    // From 4294967290 to 4 the difference is 10, not a huge or negative number.
    elapsed += static_cast<uint32_t>(now - lastTicks);
    lastTicks = now;
    return elapsed;
}

// This also advances the stored reading, as the millisecond call does.
float Timer::GetElapsedTime() { return static_cast<float>(GetElapsedMilliseconds()) / 1000.0f; }

void Timer::Wait(uint32_t milliseconds) { currentClock->Delay(milliseconds); }

} // namespace zel
