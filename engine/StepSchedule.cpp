/*
 * Counts out due physics steps by computing each due time from the run's origin, so rounding never
 * accumulates.
 */
#include "engine/StepSchedule.h"

#include <cmath>

namespace zel {

StepSchedule::StepSchedule(float rate)
    : stepsPerKilosecond(rate >= 0.001f ? static_cast<uint64_t>(std::llround(rate * 1000.0)) : 1),
      origin(0), nextStep(0) {}

void StepSchedule::Start(uint64_t now) {
    origin = now;
    nextStep = 0;
}

// Multiplying before dividing keeps the fraction: at rate 60, steps 1, 2 and 3 fall due at 16, 33
// and 50 ms.
uint64_t StepSchedule::StepTime(uint64_t step) const { return origin + step * 1000000 / stepsPerKilosecond; }

uint64_t StepSchedule::NextStepAt() const { return StepTime(nextStep); }

int StepSchedule::MaxCatchUp() const {
    // Rounds up, so a rate of 2.5 allows 3 steps.
    uint64_t oneSecond = (stepsPerKilosecond + 999) / 1000;
    return static_cast<int>(oneSecond < 1 ? 1 : oneSecond);
}

int StepSchedule::TakeDueSteps(uint64_t now) {
    int due = 0;
    int most = MaxCatchUp();
    while (due < most && now >= NextStepAt()) {
        ++nextStep;
        ++due;
    }
    if (now >= NextStepAt()) {
        // Too far behind: the steps still owed are dropped.
        origin = now;
        // Step 0 would be due at once, at the new origin.
        nextStep = 1;
    }
    return due;
}

} // namespace zel
