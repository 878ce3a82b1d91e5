#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/StepSchedule.h"
#include "engine/Timer.h"
#include "tests/support/Harness.h"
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

} // namespace
