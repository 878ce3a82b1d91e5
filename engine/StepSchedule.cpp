#include "engine/StepSchedule.h"

#include <cmath>

namespace zel {

namespace {

uint64_t StepsPerKilosecond(float rate) {
    return rate >= 0.001f ? static_cast<uint64_t>(std::llround(rate * 1000.0)) : 1;
}

} // namespace

StepSchedule::StepSchedule(float rate)
    : rate(rate), stepsPerKilosecond(StepsPerKilosecond(rate)), origin(0), nextStep(0) {}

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

float StepSchedule::Rate() const { return rate; }

void StepSchedule::ChangeRate(float newRate, int stepsNotRun) {
    origin = TimeOfStepJustRun(stepsNotRun);
    nextStep = 1;
    rate = newRate;
    stepsPerKilosecond = StepsPerKilosecond(newRate);
}

// A batch that dropped steps counts its steps back from the new origin, so
// the step just run may lie before it.
uint64_t StepSchedule::TimeOfStepJustRun(int stepsNotRun) const {
    uint64_t handedOutAfterIt = static_cast<uint64_t>(stepsNotRun) + 1;
    if (nextStep >= handedOutAfterIt) return StepTime(nextStep - handedOutAfterIt);
    uint64_t back = (handedOutAfterIt - nextStep) * 1000000 / stepsPerKilosecond;
    return origin > back ? origin - back : 0;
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
