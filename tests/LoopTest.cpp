#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/StepSchedule.h"
#include "engine/Timer.h"
#include "devtools/Harness.h"
#include "tests/support/ProbeScene.h"

namespace {

const uint64_t kHour = 3600 * 1000;

// Runs the schedule the way the loop does, asking every millisecond from
// `from` to `to`, and returns the time of every step handed out.
std::vector<uint64_t> StepTimes(zel::StepSchedule& schedule, uint64_t from, uint64_t to) {
    std::vector<uint64_t> times;
    for (uint64_t now = from; now < to; ++now)
        for (int due = schedule.TakeDueSteps(now); due > 0; --due) times.push_back(now);
    return times;
}

// Brings a schedule started at 0 up to an uptime with no stall: it is asked
// once in every second, never more than a second's worth of steps behind.
void FastForward(zel::StepSchedule& schedule, uint64_t uptime) {
    for (uint64_t now = 0; now <= uptime; now += 1000) schedule.TakeDueSteps(now);
}

TEST(StepScheduleTest, TheRateIsExactAtAnyUptime) {
    struct Case {
        const char* name;
        float rate;
        uint64_t uptime;
        double stepsInThreeSeconds;
    };
    const Case cases[] = {
        {"100 per second, just started", 100.0f, 0, 300},
        {"100 per second after 100 hours", 100.0f, 100 * kHour, 300},
        {"60 per second after 100 hours", 60.0f, 100 * kHour, 180},
        {"a rate that is no whole number", 33.5f, 100 * kHour, 100.5},
    };
    for (const Case& c : cases) {
        zel::StepSchedule schedule(c.rate);
        schedule.Start(0);
        FastForward(schedule, c.uptime);
        std::vector<uint64_t> times = StepTimes(schedule, c.uptime + 1, c.uptime + 3001);
        EXPECT_NEAR(static_cast<double>(times.size()), c.stepsInThreeSeconds, 1.0) << c.name;
        // Evenly spaced: the gaps differ from the period by less than a millisecond.
        double period = 1000.0 / c.rate;
        for (size_t i = 2; i < times.size(); ++i)
            ASSERT_NEAR(static_cast<double>(times[i] - times[i - 1]), period, 1.0) << c.name << ", step " << i;
    }
}

TEST(StepScheduleTest, AfterAStallAtMostOneSecondIsCaughtUp) {
    struct Case {
        const char* name;
        uint64_t stall;
        int caughtUp;
    };
    const Case cases[] = {
        {"a short hitch is made good", 250, 25},
        {"just under a second", 990, 99},
        {"a minute suspended", 60 * 1000, 100},
        {"73 hours in a debugger", 73 * kHour, 100},
    };
    for (const Case& c : cases) {
        zel::StepSchedule schedule(100.0f);
        schedule.Start(0);
        StepTimes(schedule, 0, 1000);
        EXPECT_EQ(schedule.TakeDueSteps(1000 + c.stall - 1), c.caughtUp) << c.name;
        // Then the normal pace again, from the time of the catch-up on.
        std::vector<uint64_t> after = StepTimes(schedule, 1000 + c.stall, 1000 + c.stall + 1000);
        EXPECT_NEAR(static_cast<double>(after.size()), 100.0, 1.0) << c.name;
    }
}

TEST(StepScheduleTest, ANewRateHoldsFromTheStepAfterTheChange) {
    struct Case {
        const char* name;
        uint64_t behindBy;   // how late the batch of the change is asked for
        int changeAfter;     // the change comes after this many of its steps
        uint64_t nextStepAt; // then the next step is due at
    };
    // At 100 per second from 0, step k is due at 10 k; the last one on time,
    // asked for at 990, is step 99. The new rate is 20 per second: 50 ms.
    const Case cases[] = {
        {"after a step on time", 0, 1, 990 + 50},
        {"in a batch catching up: the steps not run are given back", 240, 5, 1030 + 50},
        {"in a batch that dropped steps: counted back from the drop", 60 * 1000, 30, 60990 - 700 + 50},
    };
    for (const Case& c : cases) {
        zel::StepSchedule schedule(100.0f);
        schedule.Start(0);
        StepTimes(schedule, 0, 990);
        uint64_t now = 990 + c.behindBy;
        int due = schedule.TakeDueSteps(now);
        ASSERT_GE(due, c.changeAfter) << c.name;
        schedule.ChangeRate(20.0f, due - c.changeAfter);
        EXPECT_FLOAT_EQ(schedule.Rate(), 20.0f) << c.name;
        EXPECT_EQ(schedule.NextStepAt(), c.nextStepAt) << c.name;
        // From there on, one step in every 50 ms.
        std::vector<uint64_t> after = StepTimes(schedule, c.nextStepAt, c.nextStepAt + 1000);
        ASSERT_EQ(after.size(), 20u) << c.name;
        EXPECT_EQ(after[0], c.nextStepAt) << c.name;
        EXPECT_EQ(after[19], c.nextStepAt + 19 * 50) << c.name;
    }
}

// A clock a test winds: Delay moves it on at once.
class FakeClock : public zel::Clock {
public:
    uint32_t Ticks() override { return ticks; }
    void Delay(uint32_t milliseconds) override {
        ticks += milliseconds;
        ++delays;
    }
    uint32_t ticks = 0;
    int delays = 0;
};

struct LoopRecord {
    int steps = 0;
    int draws = 0;
    int drawsWithoutStep = 0;
    int largestBatch = 0;
    int batch = 0;
};

// Run() in a child process with a fake clock that starts at `startTicks`:
// 12 seconds of the loop with a 10-minute stall in the middle.
void RunLoopOnFakeClock(uint32_t startTicks) {
    static FakeClock clock;
    static LoopRecord record;
    clock.ticks = startTicks;
    zel::Timer::UseClock(&clock);
    class Counting : public ProbeScene {
    public:
        Counting() : ProbeScene("splash") {}
        void Step() override {
            ++record.steps;
            ++record.batch;
            if (record.steps == 500) clock.ticks += 10 * 60 * 1000;
            if (record.steps == 1300)
                zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION, zel::GameEvent::QuitEvent());
        }
        void Draw() override {
            ++record.draws;
            if (record.batch == 0) ++record.drawsWithoutStep;
            if (record.batch > record.largestBatch) record.largestBatch = record.batch;
            record.batch = 0;
        }
    };
    static Counting counting;
    zel::Application::GetInstance()->Run();
    uint32_t elapsed = clock.ticks - startTicks;
    // 500 steps, the stall, one second caught up, 700 more steps, and the
    // step that reads the quit.
    uint32_t expected = 4990 + 10 * 60 * 1000 + 7010;
    // A frame after the first step and then after every fourth: 125 frames
    // up to step 497; the caught-up second is one batch on top of the 3
    // steps since, drawn as one frame; then frames at steps 604 to 1300.
    const int expectedDraws = 125 + 1 + 175;
    const int caughtUp = 100 + 3;
    std::fprintf(stderr, "steps %d draws %d without step %d largest batch %d elapsed %u ms (expected %u)\n",
                 record.steps, record.draws, record.drawsWithoutStep, record.largestBatch, elapsed, expected);
    bool ok = record.drawsWithoutStep == 0 && record.largestBatch == caughtUp && record.draws == expectedDraws &&
              record.steps == 1301 &&
              elapsed >= expected - 20 && elapsed <= expected + 20 && clock.delays >= 1100;
    std::exit(ok ? 0 : 1);
}

TEST(LoopTest, RunPacesStepsDrawsOnlyAfterStepsAndBoundsTheCatchUp) {
    ASSERT_TRUE(Harness::OpenWindow());
    Harness::ResetInput();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        uint32_t startTicks;
    };
    const Case cases[] = {
        {"just started", 0},
        {"after 100 hours", static_cast<uint32_t>(100 * kHour)},
        {"across the wrap of the millisecond counter", 0xffffffffu - 3000},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunLoopOnFakeClock(c.startTicks), ::testing::ExitedWithCode(0), "") << c.name;
}

// Run() in a child process on a fake clock. The splash's set-up takes 250 ms,
// so the first batch owes 26 steps at 100 per second; its 5th step slows the
// loop to 10 per second, step 100 speeds it up to 50, and step 150 quits.
void RunWithRateChanges() {
    static FakeClock clock;
    zel::Timer::UseClock(&clock);
    static std::vector<uint32_t> stepTicks;
    static int stepsBeforeFirstDraw = 0;
    static ProbeScene probe("splash");
    zel::Application* app = zel::Application::GetInstance();
    probe.onInitialize = [] { clock.ticks += 250; };
    probe.onStep = [app](int step) {
        stepTicks.push_back(clock.ticks);
        if (probe.draws == 0) stepsBeforeFirstDraw = step;
        if (step == 5) app->SetPhysicsFPS(10);
        if (step == 100) app->SetPhysicsFPS(50);
        if (step == 150)
            zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_APPLICATION, zel::GameEvent::QuitEvent());
    };
    app->Run();
    // Step k (from 1) is due 10 ms apart up to step 5, 100 ms apart up to
    // step 100 and 20 ms apart after it. The first batch runs at 250 ms: the
    // five steps at the old rate and the two at the new rate due by then.
    // Every later step runs when it is due; the quit is read by step 151.
    auto due = [](int step) -> uint32_t {
        if (step <= 5) return 10 * (step - 1);
        if (step <= 100) return 40 + 100 * (step - 5);
        return 9540 + 20 * (step - 100);
    };
    int wrong = 0;
    for (size_t i = 7; i < stepTicks.size(); ++i) {
        int step = static_cast<int>(i) + 1;
        if (stepTicks[i] != due(step) && wrong++ < 5)
            std::fprintf(stderr, "step %d ran at %u ms, not %u\n", step, stepTicks[i], due(step));
    }
    std::fprintf(stderr, "steps %zu, before the first draw %d, rate %g\n", stepTicks.size(), stepsBeforeFirstDraw,
                 app->GetFPS());
    bool ok = wrong == 0 && stepTicks.size() == 151 && stepsBeforeFirstDraw == 7 && app->GetFPS() == 50.0f;
    std::exit(ok ? 0 : 1);
}

TEST(LoopTest, ARateSetWhileRunningHoldsFromTheNextStep) {
    ASSERT_TRUE(Harness::OpenWindow());
    Harness::ResetInput();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithRateChanges(), ::testing::ExitedWithCode(0), "");
}

} // namespace
