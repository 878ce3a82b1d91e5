#include "scenes/SceneLevelChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "engine/Gamepad.h"
#include "game/Campaign.h"
#include "game/Progress.h"
#include "game/SceneGame.h"
#include "scenes/SceneMenu.h"
#include "tests/ScoreFolder.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/SceneTest.h"

namespace {

// SDL2's game-controller numbers, as sdl12-compat reports them.
enum ControllerButton { A = 0, B = 1, START = 6, LEFT_SHOULDER = 9, DPAD_LEFT = 13, DPAD_RIGHT = 14, DPAD_DOWN = 12 };

std::vector<std::string> Sent() {
    std::vector<std::string> sent;
    for (const QueuedEvent& event : EventQueue::Take()) {
        if (event.type == zel::GameEvent::CHANGE_SCENE)
            sent.push_back("scene " + event.text);
        else if (event.type == zel::GameEvent::CHANGE_LEVEL)
            sent.push_back("level " + std::to_string(event.value));
        else if (event.type == zel::GameEvent::CHANGE_SCORE)
            sent.push_back("score " + std::to_string(event.value));
    }
    return sent;
}

// The scene in a scratch working folder whose progress file says level 5;
// stepped directly with the window's input set by hand.
class SceneLevelChoiceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ScoreFolder::WriteFile(Progress::FILE_NAME, "level=5\n");
        Enter();
    }
    void TearDown() override {
        app->SetScene("splash");
        SceneTest::TearDown();
    }
    void Enter() {
        app->SetScene("levelchoice");
        EventQueue::Drain();
        levelChoice->Step();  // nothing held: the latch opens
    }
    void Press(int buttons) {
        SceneTest::Press(buttons, [] { levelChoice->Step(); });
    }
    void Tap(const SceneLevelChoice::Area& area) {
        HoldTouch((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        levelChoice->Step();
        LiftTouch();
        levelChoice->Step();
    }

    ScoreFolder folder;
};

} // namespace

TEST_F(SceneLevelChoiceTest, ItOpensOnTheHighestLevelReachedWithItsName) {
    EXPECT_EQ(levelChoice->GetHighest(), 5);
    EXPECT_EQ(levelChoice->GetChosen(), 5);
    int count = Campaign::CountLevels("levels/");
    EXPECT_EQ(levelChoice->GetNumberLine().GetText(), "Level 5 of " + std::to_string(count));
    Level fifth(Campaign::LevelPath("levels/", 5));
    EXPECT_EQ(levelChoice->GetNameLine().GetText(), fifth.name);
    fifth.Terminate();
    EXPECT_TRUE(Sent().empty());
}

// Between 1 and the highest level reached, by Left and Right or Up and Down;
// the action button starts a run there with no points.
TEST_F(SceneLevelChoiceTest, KeysChooseWithinTheLevelsReachedAndStartARunWithNoPoints) {
    Press(zel::Key::Right);
    EXPECT_EQ(levelChoice->GetChosen(), 5);
    Press(zel::Key::Left);
    Press(zel::Key::Left);
    Press(zel::Key::Up);
    EXPECT_EQ(levelChoice->GetChosen(), 2);
    Press(zel::Key::Down);
    EXPECT_EQ(levelChoice->GetChosen(), 3);
    for (int i = 0; i < 5; ++i) Press(zel::Key::Left);
    EXPECT_EQ(levelChoice->GetChosen(), 1);
    Press(zel::Key::Right);
    Press(zel::Key::Right);
    // Held, a button moves the choice once until it has been held a while.
    Hold(zel::Key::Left);
    for (int i = 0; i < 20; ++i) levelChoice->Step();
    EXPECT_EQ(levelChoice->GetChosen(), 2);
    Hold(0);
    levelChoice->Step();
    Press(zel::Key::LControl);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"scene game", "level 2", "score 0"}));
    // Once it has asked for the game, nothing more.
    Press(zel::Key::Return);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SceneLevelChoiceTest, ReturnStartsAndEscapeOrAltGoBack) {
    struct Case {
        int button;
        std::vector<std::string> sent;
    } cases[] = {
        {zel::Key::Return, {"scene game", "level 5", "score 0"}},
        {zel::Key::Escape, {"scene menu"}},
        {zel::Key::LAlt, {"scene menu"}},
    };
    for (const Case& c : cases) {
        Enter();
        Press(c.button);
        EXPECT_EQ(Sent(), c.sent) << c.button;
    }
}

TEST_F(SceneLevelChoiceTest, TouchesOnTheArrowsChooseAndThePlatesPlayOrGoBack) {
    Tap(SceneLevelChoice::EARLIER);
    EXPECT_EQ(levelChoice->GetChosen(), 4);
    Tap(SceneLevelChoice::LATER);
    Tap(SceneLevelChoice::LATER);
    EXPECT_EQ(levelChoice->GetChosen(), 5);
    Tap(SceneLevelChoice::EARLIER);
    Tap(SceneLevelChoice::EARLIER);
    // Between the arrows nothing happens.
    HoldTouch(160, 110);
    levelChoice->Step();
    LiftTouch();
    levelChoice->Step();
    EXPECT_TRUE(Sent().empty());
    Tap(SceneLevelChoice::PLAY);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"scene game", "level 3", "score 0"}));

    Enter();
    Tap(SceneLevelChoice::BACK);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"scene menu"}));
}

// A file from a longer campaign than this one opens on the last level.
TEST_F(SceneLevelChoiceTest, ProgressBeyondTheCampaignStopsAtItsLastLevel) {
    ScoreFolder::WriteFile(Progress::FILE_NAME, "level=9999\n");
    Enter();
    int count = Campaign::CountLevels("levels/");
    EXPECT_EQ(levelChoice->GetHighest(), count);
    EXPECT_EQ(levelChoice->GetChosen(), count);
}

// "Play" leads to the choice only once there is a level beyond the first to
// choose; a file the game cannot use starts at level 1.
TEST_F(SceneLevelChoiceTest, PlayInTheMenuLeadsHereOnlyWithProgress) {
    struct Case {
        const char* contents;  // nullptr: no file
        std::vector<std::string> sent;
    } cases[] = {
        {nullptr, {"scene game", "level 1", "score 0"}},
        {"level=1\n", {"scene game", "level 1", "score 0"}},
        {"level=2\n", {"scene levelchoice"}},
        {"rubbish", {"scene game", "level 1", "score 0"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Progress::FILE_NAME);
        if (c.contents != nullptr) ScoreFolder::WriteFile(Progress::FILE_NAME, c.contents);
        app->SetScene("menu");
        EventQueue::Drain();
        menu->Step();
        SceneTest::Press(zel::Key::Down, [] { menu->Step(); });
        SceneTest::Press(zel::Key::Return, [] { menu->Step(); });
        EXPECT_EQ(Sent(), c.sent) << (c.contents ? c.contents : "no file");
    }
}

// Through the real loop with a pad alone: the menu's "Play", two levels back
// on the D-pad, A to start; the game begins there with no points, the title
// says which level of how many, and the L button puts the key cursor on the
// switch the next crate will reach.
TEST(LevelChoicePadTest, APadChoosesTheLevelAndTheLButtonFindsTheNextSwitch) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::Application* app = zel::Application::GetInstance();
    Harness::ResetInput();
    EventQueue::Drain();
    app->GetGamepad().SetLayout(zel::Gamepad::GAME_CONTROLLER);
    ScoreFolder folder;
    ScoreFolder::WriteFile(Progress::FILE_NAME, "level=5\n");
    app->SetScene("menu");
    Harness::RunSteps(3);
    Harness::TapPadButton(DPAD_DOWN);
    Harness::TapPadButton(A);
    ASSERT_EQ(app->GetCurrentScene()->GetName(), "levelchoice");
    Harness::TapPadButton(DPAD_LEFT);
    Harness::TapPadButton(DPAD_LEFT);
    Harness::TapPadButton(DPAD_RIGHT);
    Harness::TapPadButton(DPAD_LEFT);
    Harness::TapPadButton(A);
    ASSERT_EQ(app->GetCurrentScene()->GetName(), "game");
    EXPECT_EQ(game->GetLevelNumber(), 3);
    EXPECT_EQ(game->GetScore(), 0);
    EXPECT_EQ(game->GetTitle().GetNumberLine().GetText(),
              "Level 3 of " + std::to_string(Campaign::CountLevels("levels/")));

    for (int step = 0; step < 2000 && game->GetBoard().SwitchesInArrivalOrder().empty(); ++step) Harness::RunSteps(1);
    std::vector<Object*> order = game->GetBoard().SwitchesInArrivalOrder();
    ASSERT_FALSE(order.empty());
    Harness::TapPadButton(LEFT_SHOULDER, 0, 3, 1);
    EXPECT_EQ(game->GetSelected(), order.front());

    game->Terminate();
    app->SetScene("splash");
    Harness::ResetInput();
    EventQueue::Drain();
    app->GetGamepad().SetLayout(zel::Gamepad::LayoutOfEnvironment());
}
