/*
 * Checks how an animation moves through its frames by playing ten distinct images at half a frame
 * per step and comparing the frame numbers seen. The fixture turns the current image pointer back
 * into a number, so an expectation reads as positions over time. The last test covers an animation
 * stepped by the application itself, and one without frames.
 */
#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Image.h"
#include "devtools/Harness.h"

namespace {

// Frames told apart by identity: the images themselves stay empty.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (zel::Image& frame : frames) animation.AddFrame(frame);
        animation.SetSpeed(0.5f);
    }

    int Shown() {
        for (int i = 0; i < 10; ++i)
            if (animation.GetImage() == &frames[i]) return i;
        return -1;
    }

    std::vector<int> StepAndWatch(int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            animation.Step();
            shown.push_back(Shown());
        }
        return shown;
    }

    // GetImage returns pointers into this array, so it is declared before the animation and
    // outlives it.
    zel::Image frames[10];
    zel::Animation animation;
};

TEST_F(AnimationTest, HalfSpeedShowsEachFrameTwiceAndStopsOnTheLast) {
    EXPECT_EQ(Shown(), 0);
    animation.Play();
    std::vector<int> shown = StepAndWatch(20);
    // The position grows by 0.5 before the picture is read: step 1 gives 0.5 and frame 0, step 2
    // gives 1.0 and frame 1. Step 20 reaches 10.0, past the end, and the animation stops on frame
    // 9.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9}));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(StepAndWatch(3), (std::vector<int>{9, 9, 9}));
}

TEST_F(AnimationTest, LoopingWrapsAndShowsFrameZeroTwicePerPass) {
    animation.SetLoop(true);
    animation.Play();
    StepAndWatch(19);
    EXPECT_EQ(StepAndWatch(4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(AnimationTest, PlayRestartsAFinishedAnimationButResumesAPausedOne) {
    animation.Play();
    StepAndWatch(7);
    animation.Pause();
    EXPECT_EQ(StepAndWatch(2), (std::vector<int>{3, 3}));
    animation.Play();
    EXPECT_EQ(StepAndWatch(1), (std::vector<int>{4}));
    StepAndWatch(20);
    animation.Play();
    EXPECT_EQ(StepAndWatch(2), (std::vector<int>{0, 1}));
}

TEST_F(AnimationTest, StopKeepsThePictureUntilPlayedAgain) {
    animation.Play();
    // Nine steps reach 4.5. Going on from there would show frame 5 next, so the 0 after Play
    // proves a restart.
    StepAndWatch(9);
    animation.Stop();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(StepAndWatch(1), (std::vector<int>{4}));
    animation.Play();
    EXPECT_EQ(StepAndWatch(1), (std::vector<int>{0}));
}

TEST_F(AnimationTest, SetImageReplacesTheCurrentFrame) {
    zel::Image other;
    animation.SetImage(other);
    EXPECT_EQ(animation.GetImage(), &other);
    animation.SetSpeed(1.0f);
    animation.SetLoop(true);
    animation.Play();
    // Ten whole steps go once round to slot 0, which shows that the new image took the slot
    // itself.
    StepAndWatch(10);
    EXPECT_EQ(animation.GetImage(), &other);
}

TEST(AnimationRegistryTest, TheApplicationStepsLiveAnimationsOnly) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::Image first, second;
    zel::Animation* animation = new zel::Animation(first);
    animation->AddFrame(second);
    animation->Play();
    Harness::RunSteps(1);
    EXPECT_EQ(animation->GetImage(), &second);
    delete animation;
    Harness::RunSteps(1);  // would touch freed memory if still registered

    zel::Animation empty;
    empty.Play();
    empty.Step();
    EXPECT_EQ(empty.GetImage(), nullptr);
}

} // namespace
