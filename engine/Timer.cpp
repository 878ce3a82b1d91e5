#include "engine/Timer.h"

#include <SDL.h>

namespace zel {

Timer::Timer() : startTicks(SDL_GetTicks()) {}
Timer::~Timer() {}

void Timer::Reset() { startTicks = SDL_GetTicks(); }

float Timer::GetElapsedTime() {
    // The unsigned difference stays right across the wrap of the millisecond counter.
    uint32_t elapsed = SDL_GetTicks() - startTicks;
    return static_cast<float>(elapsed) / 1000.0f;
}

} // namespace zel
