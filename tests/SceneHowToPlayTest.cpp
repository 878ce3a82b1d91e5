/*
 * Drives the scene step by step: the tests set the window's input by hand, call Step and then read
 * the page index, the drawn pixels or the request for the menu. The fixture enters the scene
 * before a test begins, and its helpers pair an input with its release. The scene carries state
 * from one step to the next, so the number of steps with and without input decides the result.
 */
#include "scenes/SceneHowToPlay.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"

namespace {

// Pages are numbered 0 to 3, so 4 is the index reported once the last page has been turned or the
// visit has been broken off.
const int FINISHED = 4;

class SceneHowToPlayTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Enter();
    }

    // A new visit, with one step in which nothing is held.
    void Enter() {
        app->SetScene("howtoplay");
        // A button already down on entry is ignored until it has been seen released. This idle
        // step does that, so the first input of a test counts.
        howToPlay->Step();
    }

    static bool AskedForMenu() { return AskedFor("menu"); }

    // Steps until the scene asks for the menu; the number of steps taken.
    int StepsUntilMenu(int limit = 100) {
        // Counting starts at 1, so 25 means the request came during the 25th call of Step. If no
        // request comes within the limit the result is -1, which tests also use to prove that the
        // scene stays.
        for (int n = 1; n <= limit; ++n) {
            howToPlay->Step();
            if (AskedForMenu()) return n;
        }
        return -1;
    }

    void Press(int buttons) {
        SceneTest::Press(buttons, [] { howToPlay->Step(); });
    }

    void Touch() {
        HoldTouch(250, 30);
        howToPlay->Step();
        LiftTouch();
        howToPlay->Step();
    }
};

TEST_F(SceneHowToPlayTest, ForwardPagesThroughAndTheMenuFollows25StepsLater) {
    std::vector<int> pages;
    Press(zel::Key::Right);
    pages.push_back(howToPlay->GetPageIndex());
    Press(zel::Key::Return);
    pages.push_back(howToPlay->GetPageIndex());
    Touch();
    pages.push_back(howToPlay->GetPageIndex());
    EXPECT_FALSE(AskedForMenu());
    // Held and not pressed, so that no step with the button up is spent before StepsUntilMenu
    // starts counting.
    Hold(zel::Key::LControl);
    howToPlay->Step();
    pages.push_back(howToPlay->GetPageIndex());
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, FINISHED}));
    Hold(0);
    EXPECT_EQ(StepsUntilMenu(), 25);
}

TEST_F(SceneHowToPlayTest, HeldForwardTurnsOnePage) {
    Hold(zel::Key::Right);
    for (int i = 0; i < 20; ++i) howToPlay->Step();
    EXPECT_EQ(howToPlay->GetPageIndex(), 1);
    // The forward inputs share one latch: with Right still down, the touch must not turn to page
    // 2.
    window->mouseButtonDown = true; // another forward input while one is held
    howToPlay->Step();
    window->mouseButtonDown = false;
    Hold(0);
    howToPlay->Step();
    EXPECT_EQ(howToPlay->GetPageIndex(), 1);
}

TEST_F(SceneHowToPlayTest, InputHeldFromTheMenuTurnsNoPage) {
    Hold(zel::Key::Return);
    app->SetScene("howtoplay");
    for (int i = 0; i < 5; ++i) howToPlay->Step();
    EXPECT_EQ(howToPlay->GetPageIndex(), 0);
    Hold(0);
    howToPlay->Step();
    Press(zel::Key::Return);
    EXPECT_EQ(howToPlay->GetPageIndex(), 1);
}

TEST_F(SceneHowToPlayTest, LeftGoesBackButNotBeforeTheFirstPage) {
    Press(zel::Key::Left);
    EXPECT_EQ(howToPlay->GetPageIndex(), 0);
    Press(zel::Key::Right);
    Press(zel::Key::Right);
    // The index goes 0, 1, 2 and back to 1, so the press of both buttons below must give 2 and not
    // 0.
    Press(zel::Key::Left);
    EXPECT_EQ(howToPlay->GetPageIndex(), 1);
    // Forward wins while both are held.
    Press(zel::Key::Left | zel::Key::Right);
    EXPECT_EQ(howToPlay->GetPageIndex(), 2);
}

TEST_F(SceneHowToPlayTest, EscapeOrLAltFinishesAndTheMenuFollowsTheRelease) {
    for (zel::Key::Code leave : {zel::Key::Escape, zel::Key::LAlt}) {
        Enter();
        Press(zel::Key::Right);
        Hold(leave);
        // 60 steps is well over the wait of 25, so a countdown that ran while the button was held
        // would already have asked for the menu.
        for (int i = 0; i < 60; ++i) howToPlay->Step();
        EXPECT_EQ(howToPlay->GetPageIndex(), FINISHED);
        EXPECT_FALSE(AskedForMenu()) << "the screen stays black while the button is held";
        Hold(0);
        EXPECT_EQ(StepsUntilMenu(), 25) << leave;
    }
}

TEST_F(SceneHowToPlayTest, LeftWhileWaitingGoesBackToTheLastPageAndStays) {
    for (int i = 0; i < 4; ++i) Press(zel::Key::Right);
    ASSERT_EQ(howToPlay->GetPageIndex(), FINISHED);
    // Forward has no page left to turn, so the index stays at 4 and does not run past it.
    Press(zel::Key::Right);
    EXPECT_EQ(howToPlay->GetPageIndex(), FINISHED);
    Press(zel::Key::Left);
    EXPECT_EQ(howToPlay->GetPageIndex(), 3);
    // Going back cancels the wait: 100 steps pass without a request, four times the usual 25.
    EXPECT_EQ(StepsUntilMenu(), -1);
}

TEST_F(SceneHowToPlayTest, EveryVisitStartsAtThePageOne) {
    for (int i = 0; i < 3; ++i) Press(zel::Key::Right);
    Hold(zel::Key::Escape);
    howToPlay->Step();
    Hold(0);
    app->SetScene("menu");
    app->SetScene("howtoplay");
    EXPECT_EQ(howToPlay->GetPageIndex(), 0);
    // 40 steps would be enough for a countdown left over from the finished visit to run out, so -1
    // shows that entering clears it.
    EXPECT_EQ(StepsUntilMenu(40), -1);
}

TEST_F(SceneHowToPlayTest, PagesAreDrawnAndTheFinishedSceneIsBlack) {
    auto brightness = [] {
        long sum = 0;
        // Every eighth pixel each way gives 40 by 30 samples of the 320 by 240 picture.
        for (int y = 0; y < 240; y += 8)
            for (int x = 0; x < 320; x += 8) {
                Harness::Color c = Harness::PixelAt(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum;
    };
    long previous = -1;
    for (int page = 0; page < 4; ++page) {
        window->Clear(0, 0, 0);
        howToPlay->Draw();
        long shown = brightness();
        EXPECT_GT(shown, 0) << page;
        EXPECT_NE(shown, previous) << "page " << page << " looks like the one before";
        previous = shown;
        Press(zel::Key::Right);
    }
    // White beforehand, so a sum of 0 can only come from Draw painting every sampled pixel black.
    window->Clear(255, 255, 255);
    howToPlay->Draw();
    EXPECT_EQ(brightness(), 0);
}

} // namespace
