#pragma once

#include <cstdint>

namespace zel {

// When the loop's physics steps are due. Step k of a run is due k * 1000 /
// rate milliseconds after its start, counted in whole milliseconds and
// integers, so the rate stays exact at any uptime. A loop that fell far
// behind (a handheld suspended and resumed, a debugger stop) catches up at
// most one second of steps and drops the rest.
class StepSchedule {
public:
    explicit StepSchedule(float rate);

    // The run starts at this time (milliseconds); its first step is due then.
    void Start(uint64_t now);
    // How many steps are due by now, counted as run: at most one second's
    // worth. When more were due, the rest are dropped and the next step is
    // due one step after now.
    int TakeDueSteps(uint64_t now);
    // When the next step is due.
    uint64_t NextStepAt() const;
    // The most steps one call hands out.
    int MaxCatchUp() const;
    // The rate the schedule was made or last changed with.
    float Rate() const;
    // The rate changes right after a step of the last TakeDueSteps, while
    // stepsNotRun of its steps have not run: those are given back, and the
    // next step is due one step of the new rate after the step just run.
    void ChangeRate(float rate, int stepsNotRun);

private:
    uint64_t StepTime(uint64_t step) const;
    uint64_t TimeOfStepJustRun(int stepsNotRun) const;

    float rate;
    // Steps per thousand seconds: the rate in integers.
    uint64_t stepsPerKilosecond;
    uint64_t origin;
    uint64_t nextStep;
};

} // namespace zel
