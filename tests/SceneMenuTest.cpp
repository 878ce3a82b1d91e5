/*
 * Checks the menu's selection, its confirm and cancel rules, its highlight and the requests it
 * sends. Most tests set the window's input, step the menu and read the event queues themselves, so
 * a requested scene is not entered; the last test goes through the application's loop and sees the
 * scene change. Requests go to two receivers: the application gets the scene, the game gets the
 * level and score. Sent empties the queue it reads, so each check sees just what was sent since
 * the one before.
 */
#include "scenes/SceneMenu.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/ResourceManager.h"
#include "game/Progress.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"

namespace {

// Steps the menu directly with the window's input state set by hand, so a
// touch can land on fractional coordinates and each step sees exactly the
// buttons named.
class SceneMenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Whatever a player has reached in this folder, "Play" here starts
        // at level 1.
        menu->SetProgressFile("no such folder/progress.dkv");
        app->SetScene("menu");
        Step(); // nothing held: the latches open
    }
    void TearDown() override {
        // The menu object outlives the test and is used by other test classes too, so the usual
        // file name has to be put back or their "Play" would find no progress.
        menu->SetProgressFile(Progress::FILE_NAME);
        SceneTest::TearDown();
    }

    // What the menu asked the application for, oldest first, as text.
    static std::vector<std::string> Sent(zel::EVENT_RECEIVER receiver) {
        zel::EventManager* events = zel::EventManager::GetInstance();
        std::vector<std::string> sent;
        for (; events->HasEvent(receiver); events->PopEvent(receiver)) {
            // This refers to the entry at the front of the queue, so its contents are copied into
            // a string before the loop's PopEvent removes it.
            zel::GameEvent& event = events->PeekEvent(receiver);
            if (event.type == zel::GameEvent::CHANGE_SCENE)
                sent.push_back("scene " + *event.text);
            else if (event.type == zel::GameEvent::CHANGE_LEVEL)
                sent.push_back("level " + std::to_string(event.value));
            else if (event.type == zel::GameEvent::CHANGE_SCORE)
                sent.push_back("score " + std::to_string(event.value));
            else
                sent.push_back("other");
        }
        return sent;
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) menu->Step();
    }

    void Press(int buttons) {
        SceneTest::Press(buttons, [this] { Step(); });
    }

    // Leaves the touch down, so a test can move window->mouseY and step again to slide it. TouchUp
    // takes the step in which the release is noticed and a selected item is confirmed.
    void TouchDown(float x, float y) {
        HoldTouch(x, y);
        Step();
    }

    void TouchUp() {
        LiftTouch();
        Step();
    }
};

TEST_F(SceneMenuTest, UpAndDownMoveWithinTheFourItems) {
    EXPECT_EQ(menu->GetSelected(), -1);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Press(zel::Key::Down);
        seen.push_back(menu->GetSelected());
    }
    for (int i = 0; i < 4; ++i) {
        Press(zel::Key::Up);
        seen.push_back(menu->GetSelected());
    }
    // Selection stops at both ends instead of wrapping: the fifth Down stays on 3, and the fourth
    // Up stays on 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(Sent(zel::RECEIVER_APPLICATION).empty());

    app->SetScene("menu");
    Step();
    Press(zel::Key::Up);
    EXPECT_EQ(menu->GetSelected(), 0) << "Up from nothing selects the first item";
}

TEST_F(SceneMenuTest, HeldButtonMovesOnce) {
    window->keys = zel::Key::Down;
    Step(10);
    EXPECT_EQ(menu->GetSelected(), 0);
    // Button values are bits that can be combined. Down stays held throughout, and a repeat of it
    // would have moved the selection to 1.
    window->keys = zel::Key::Down | zel::Key::Up;
    Step(3);
    EXPECT_EQ(menu->GetSelected(), 0);
}

// The items fill x from 18 to 104 and y from 79 up to but not including 227, 37 high each, so they
// start at 79, 116, 153 and 190. At y 115.9 the touch is still on item 0, at 116 it is on item 1.
// The misses follow item 3 in the same visit, so their -1 also shows that its selection is gone.
TEST_F(SceneMenuTest, TouchOnAnItemSelectsItAndReleaseConfirms) {
    struct Case {
        float x, y;
        int selected;
        std::vector<std::string> sent;
    } cases[] = {
        {18, 79, 0, {"scene game"}},
        {60, 115.9f, 0, {"scene game"}},
        {60, 116, 1, {"scene howtoplay"}},
        {104, 170, 2, {"scene highscore"}},
        {60, 226.9f, 3, {"scene credits"}},
        {104.5f, 100, -1, {}},
        {17.9f, 100, -1, {}},
        {60, 78.9f, -1, {}},
        {60, 227, -1, {}},
        {200, 239, -1, {}},
    };
    for (const Case& c : cases) {
        TouchDown(c.x, c.y);
        EXPECT_EQ(menu->GetSelected(), c.selected) << c.x << "," << c.y;
        TouchUp();
        EXPECT_EQ(Sent(zel::RECEIVER_APPLICATION), c.sent) << c.x << "," << c.y;
        // "Play" also queues a level and a score for the game, which Sent does not take out here;
        // they must not pile up over the cases.
        EventQueue::Drain(zel::RECEIVER_GAME);
    }
}

TEST_F(SceneMenuTest, SlidingOffTheItemCancelsIt) {
    TouchDown(60, 170); // "Highscore"
    // Item 2 covers 153 up to 190, so 180 is still on it, while 200 below falls on item 3. Sliding
    // does not select the new item: it clears the selection for the rest of this touch.
    window->mouseY = 180;
    Step();
    EXPECT_EQ(menu->GetSelected(), 2) << "still on the same item";
    window->mouseY = 200; // "Quit"
    Step();
    EXPECT_EQ(menu->GetSelected(), -1);
    window->mouseY = 170; // back again: cancelled is cancelled
    Step();
    TouchUp();
    EXPECT_EQ(menu->GetSelected(), -1);
    EXPECT_TRUE(Sent(zel::RECEIVER_APPLICATION).empty());
}

TEST_F(SceneMenuTest, PlayStartsLevelOneWithNoPointsAndStopsTheMusic) {
    zel::ResourceManager::GetInstance()->GetMusic("menu").Play();
    // Music must be playing first, since a fade-out has no effect on silence.
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    Press(zel::Key::Down);
    Press(zel::Key::Return);
    EXPECT_EQ(Sent(zel::RECEIVER_APPLICATION), (std::vector<std::string>{"scene game"}));
    EXPECT_EQ(Sent(zel::RECEIVER_GAME), (std::vector<std::string>{"level 1", "score 0"}));
    // The music fades and is not cut off, so the fade state is checked; SDL_mixer still counts
    // music as playing while it fades out.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
}

TEST_F(SceneMenuTest, ConfirmButtonsActOnlyOnASelectionAfterARelease) {
    // Held from the previous scene: ignored until released.
    window->keys = zel::Key::Return;
    app->SetScene("menu");
    Step(5);
    Press(zel::Key::Return);
    Press(zel::Key::LControl);
    EXPECT_TRUE(Sent(zel::RECEIVER_APPLICATION).empty()) << "nothing selected";

    struct Case {
        int downs;
        zel::Key::Code confirm;
        std::string sent;
    } cases[] = {
        {2, zel::Key::Return, "scene howtoplay"},
        {3, zel::Key::LControl, "scene highscore"},
        {4, zel::Key::Return, "scene credits"},
    };
    for (const Case& c : cases) {
        app->SetScene("menu");
        Step();
        // Entering the menu resets the selection to -1, so the item reached is one less than the
        // number of presses: 2 downs select item 1, "howtoplay".
        for (int i = 0; i < c.downs; ++i) Press(zel::Key::Down);
        Press(c.confirm);
        EXPECT_EQ(Sent(zel::RECEIVER_APPLICATION), (std::vector<std::string>{c.sent}));
    }
}

TEST_F(SceneMenuTest, EscapeOpensTheCreditsWhateverIsSelected) {
    // These counts leave the selection at -1, 0 and 2. With 0, "Play" is selected, and the empty
    // game queue shows that Escape did not start it.
    for (int downs : {0, 1, 3}) {
        app->SetScene("menu");
        Step();
        for (int i = 0; i < downs; ++i) Press(zel::Key::Down);
        Press(zel::Key::Escape);
        EXPECT_EQ(Sent(zel::RECEIVER_APPLICATION), (std::vector<std::string>{"scene credits"}))
            << downs;
        EXPECT_TRUE(Sent(zel::RECEIVER_GAME).empty());
    }
}

TEST_F(SceneMenuTest, HighlightSitsOnTheSelectedItemOnly) {
    // Adds up the pixels of one item's rectangle, the same area that takes touches: item 1 is rows
    // 116 to 152, columns 18 to 104.
    auto band = [](int item) {
        long sum = 0;
        for (int y = 79 + 37 * item; y < 79 + 37 * (item + 1); ++y)
            for (int x = 18; x <= 104; ++x) {
                Harness::Color c = Harness::PixelAt(x, y);
                // Different weights make the sum depend on which channel changed: 10 more red adds
                // 10, 10 more blue adds 70.
                sum += c.r + 3 * c.g + 7 * c.b;
            }
        return sum;
    };
    menu->Draw();
    // Taken with nothing selected, as the baseline for all four items; the two presses that follow
    // select item 1, so that band alone may differ.
    long plain[4] = {band(0), band(1), band(2), band(3)};
    Press(zel::Key::Down);
    Press(zel::Key::Down);
    menu->Draw();
    for (int item = 0; item < 4; ++item) {
        if (item == 1)
            EXPECT_NE(band(item), plain[item]);
        else
            EXPECT_EQ(band(item), plain[item]) << item;
    }
}

TEST_F(SceneMenuTest, ThroughTheLoopButtonsLeadToTheChosenScene) {
    app->SetScene("menu");
    // Lets the loop step the menu with no key down before the first tap. Three downs then reach
    // item 2, and Return leads to "highscore".
    Harness::RunSteps(2);
    Harness::TapKey(SDLK_DOWN);
    Harness::TapKey(SDLK_DOWN);
    Harness::TapKey(SDLK_DOWN);
    Harness::TapKey(SDLK_RETURN);
    EXPECT_EQ(app->GetCurrentScene()->GetName(), "highscore");
    app->SetScene("splash");
}

} // namespace
