#include "tests/SceneGameTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Image.h"
#include "engine/ResourceManager.h"
#include "game/ObjectHeight.h"
#include "game/Star.h"

namespace {

class SceneGameStepTest : public SceneGameTest {
protected:
    // The scene sees a key one step after it goes down.
    void Press(SDLKey key, int steps = 2) {
        Harness::PressKey(key);
        Harness::RunSteps(steps);
    }
    void Release(SDLKey key, int steps = 2) {
        Harness::ReleaseKey(key);
        Harness::RunSteps(steps);
    }
    void Tap(SDLKey key) {
        Press(key);
        Release(key);
    }
    void TouchAt(const zel::Vector2f& point) { Harness::TapTouch(static_cast<int>(point.x), static_cast<int>(point.y)); }

    // A wrong crate delivered straight into the red gate at (1, 0).
    void LoseALife() {
        Crate crate(1, 0, 0, GameColor::BLUE, 0);
        crate.link = At(1, 0);
        At(1, 0)->link = &crate;
        game->DoCrate(crate);
    }
    // Steps the scene alone (no input, no scene switch) until it sends
    // events; the number of steps taken.
    int StepUntilEvents(std::vector<QueuedEvent>& events, int limit = 1000) {
        for (int step = 1; step <= limit; ++step) {
            game->Step();
            events = EventQueue::Take();
            if (!events.empty()) return step;
        }
        return -1;
    }
    int Stars(bool removeOnArrival) {
        int count = 0;
        for (const Star& star : game->GetStars())
            if (star.removeOnArrival == removeOnArrival) ++count;
        return count;
    }
    zel::Image* Picture(const std::string& key) { return &zel::ResourceManager::GetInstance()->GetImage(key); }
};

// Crates go wrong at (1, 0); no trucks, so the level never ends by itself.
const std::string kBoard = LevelText({"BRAAAAAAAAAAAAAAAA", "", "", "", "", "AAAAAFAF", "", "AAAAAF"},
                                     "cratespeed=2000000\n");

TEST_F(SceneGameStepTest, ThePauseKeyTogglesOncePerPressAndFreezesTheBoard) {
    Play(kBoard);
    Harness::RunSteps(3);
    int frozenAt = game->GetLevel().stepCount;
    Press(SDLK_ESCAPE, 10);
    EXPECT_TRUE(game->IsPaused());
    ASSERT_NE(game->GetMessage(), nullptr);
    EXPECT_EQ(game->GetLevel().stepCount, frozenAt + 1);
    Release(SDLK_ESCAPE);
    EXPECT_TRUE(game->IsPaused());
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->GetMessage(), nullptr);
    Release(SDLK_ESCAPE);
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(SceneGameStepTest, TheQuitAndSwitchKeysShareOneLatch) {
    Play(kBoard);
    Tap(SDLK_LALT);  // not paused: no quitting
    EXPECT_FALSE(game->IsFinished());
    Press(SDLK_LCTRL);
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(game->IsPaused());
    Press(SDLK_LALT);  // pressed while the switch key is held: nothing
    EXPECT_FALSE(game->IsFinished());
    Release(SDLK_LCTRL);
    Release(SDLK_LALT);
    EXPECT_TRUE(game->IsPaused());
    Tap(SDLK_LALT);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsQuitting());
    EXPECT_FALSE(game->HasWon());
}

TEST_F(SceneGameStepTest, ThePauseMenuQuitsWhenTheQuitButtonIsChosen) {
    Play(kBoard);
    Tap(SDLK_ESCAPE);
    Tap(SDLK_RIGHT);
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause active"));
    Tap(SDLK_LEFT);
    EXPECT_EQ(game->GetQuitButton().GetImage(), Picture("button quit active"));
    EXPECT_EQ(game->GetPauseButton().GetImage(), Picture("button pause"));
    Tap(SDLK_LCTRL);
    EXPECT_TRUE(game->IsQuitting());
    EXPECT_EQ(game->GetEndTimer(), 50 - 3);  // quit on the second step of the tap

    std::vector<QueuedEvent> events;
    EXPECT_EQ(StepUntilEvents(events), 47);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, zel::GameEvent::CHANGE_SCENE);
    EXPECT_EQ(events[0].text, "highscore");
    EXPECT_EQ(events[1].receiver, zel::RECEIVER_HIGHSCORE);
    EXPECT_EQ(events[1].value, 0);
}

// The switch key confirms what the pause menu shows as chosen: the pause
// button lit means playing on, the quit button lit means quitting.
TEST_F(SceneGameStepTest, ConfirmingThePauseMenuDoesWhatItsChoiceShows) {
    struct Case {
        const char* choice;
        std::vector<SDLKey> keys;
        bool quits;
    } cases[] = {
        {"as it opens", {}, false},
        {"play on", {SDLK_RIGHT}, false},
        {"quit, then play on", {SDLK_LEFT, SDLK_RIGHT}, false},
        {"quit", {SDLK_LEFT}, true},
        {"play on, then quit", {SDLK_RIGHT, SDLK_LEFT}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Play(kBoard);
        Tap(SDLK_ESCAPE);
        ASSERT_TRUE(game->IsPaused());
        for (SDLKey key : c.keys) Tap(key);
        int frozenAt = game->GetLevel().stepCount;
        Tap(SDLK_LCTRL);
        EXPECT_EQ(game->IsQuitting(), c.quits);
        EXPECT_EQ(game->IsFinished(), c.quits);
        if (c.quits) continue;
        EXPECT_FALSE(game->IsPaused());
        EXPECT_EQ(game->GetMessage(), nullptr);
        EXPECT_GT(game->GetLevel().stepCount, frozenAt);
        EXPECT_EQ(game->GetQuitButton().GetImage(), Picture("button quit"));
        // Pausing again opens the menu on playing on.
        Tap(SDLK_ESCAPE);
        ASSERT_TRUE(game->IsPaused());
        Tap(SDLK_LCTRL);
        EXPECT_FALSE(game->IsPaused());
        EXPECT_FALSE(game->IsFinished());
    }
}

TEST_F(SceneGameStepTest, TheKeyCursorLandsOnTheFirstSwitchSixStepsAfterThePress) {
    Play(kBoard);
    Harness::RunSteps(2);
    Tap(SDLK_LCTRL);  // no cursor yet: nothing switches
    for (Object* conveyor : game->GetSwitches()) EXPECT_TRUE(static_cast<Conveyor*>(conveyor)->switchState);

    Harness::PressKey(SDLK_UP);
    Harness::RunSteps(7);
    EXPECT_EQ(game->GetSelected(), nullptr);
    Harness::RunSteps(1);
    EXPECT_EQ(game->GetSelected(), At(5, 5));
    Release(SDLK_UP);
    Tap(SDLK_LCTRL);
    EXPECT_FALSE(ConveyorAt(5, 5).switchState);
    Tap(SDLK_LCTRL);
    EXPECT_TRUE(ConveyorAt(5, 5).switchState);

    // A touch anywhere drops the cursor.
    Harness::TapTouch(10, 200);
    EXPECT_EQ(game->GetSelected(), nullptr);
}

TEST_F(SceneGameStepTest, ButtonsPressedTogetherMoveTheCursorDiagonally) {
    Play(kBoard);
    Harness::RunSteps(2);
    Tap(SDLK_DOWN);
    Harness::RunSteps(20);
    ASSERT_EQ(game->GetSelected(), At(5, 5));
    // Right and Down on the screen are +y on the board.
    Harness::PressKey(SDLK_RIGHT);
    Harness::RunSteps(2);
    Harness::PressKey(SDLK_DOWN);
    Harness::RunSteps(8);
    EXPECT_EQ(game->GetSelected(), At(5, 7));
    Harness::ReleaseKey(SDLK_RIGHT);
    Harness::ReleaseKey(SDLK_DOWN);
    Harness::RunSteps(25);
    // Right and Up are +x: from (5, 7) the switch at (7, 5) is in that cone.
    Harness::PressKey(SDLK_RIGHT);
    Harness::PressKey(SDLK_UP);
    Harness::RunSteps(10);
    EXPECT_EQ(game->GetSelected(), At(7, 5));
    // Held, Left and Down (-x) repeat: back to (5, 5)'s row is not in that cone,
    // so the cursor stays where it is.
    Harness::ReleaseKey(SDLK_RIGHT);
    Harness::ReleaseKey(SDLK_UP);
    Harness::RunSteps(25);
    Harness::PressKey(SDLK_UP);
    Harness::RunSteps(60);
    EXPECT_EQ(game->GetSelected(), At(7, 5));
    Harness::ReleaseKey(SDLK_UP);
    Harness::RunSteps(2);
}

TEST_F(SceneGameStepTest, AHeldDirectionRepeatsEveryTwentyOneSteps) {
    Play(LevelText({"", "", "", "", "", "AAAAAF", "AAAAAF", "AAAAAF", "AAAAAF"}));
    Harness::RunSteps(2);
    Harness::PressKey(SDLK_RIGHT);
    Harness::PressKey(SDLK_DOWN);  // board +y: down the column
    Harness::RunSteps(8);
    EXPECT_EQ(game->GetSelected(), At(5, 5));
    Harness::RunSteps(20);
    EXPECT_EQ(game->GetSelected(), At(5, 5));
    Harness::RunSteps(1);
    EXPECT_EQ(game->GetSelected(), At(5, 6));
    Harness::RunSteps(21);
    EXPECT_EQ(game->GetSelected(), At(5, 7));
    Harness::ReleaseKey(SDLK_RIGHT);
    Harness::ReleaseKey(SDLK_DOWN);
    Harness::RunSteps(2);
}

// Two trucks arrive together; the upper one's crate is three tiles from its
// switch, the lower one's six. The quick-cursor key (L on a pad) goes to the
// switch the next crate reaches, then to the one after, then round again.
TEST_F(SceneGameStepTest, TheQuickCursorKeyGoesToTheSwitchesInTheOrderCratesReachThem) {
    Play(LevelText({"AAAAAAAAAAJ", "", "", "", "", "AVABFA", "", "", "", "AVABBBBF"},
                   "cratespeed=20000\ncrateinterval=1000\ncratespertruck=1\namountoftrucks=1\ntruckdelay=5000\n"));
    Harness::RunSteps(2);
    Tap(SDLK_TAB);  // no crate on the belts yet: no switch is next
    EXPECT_EQ(game->GetSelected(), nullptr);
    while (game->GetBoard().GetCrates().size() < 2 && game->GetLevel().stepCount < 2000) Harness::RunSteps(1);
    ASSERT_EQ(game->GetBoard().GetCrates().size(), 2u);
    Tap(SDLK_TAB);
    EXPECT_EQ(game->GetSelected(), At(4, 5));
    Tap(SDLK_TAB);
    EXPECT_EQ(game->GetSelected(), At(7, 9));
    Tap(SDLK_TAB);
    EXPECT_EQ(game->GetSelected(), At(4, 5));
    // Held, it jumps once; the action key then flips the switch it chose.
    Press(SDLK_TAB, 10);
    EXPECT_EQ(game->GetSelected(), At(7, 9));
    Release(SDLK_TAB);
    Tap(SDLK_LCTRL);
    EXPECT_FALSE(ConveyorAt(7, 9).switchState);
    // Paused, the key does nothing.
    Tap(SDLK_ESCAPE);
    Tap(SDLK_TAB);
    EXPECT_EQ(game->GetSelected(), At(7, 9));
}

TEST_F(SceneGameStepTest, TouchesWorkTheSwitchesAndTheButtons) {
    Play(kBoard);
    TouchAt(ScreenOf(7, 5));
    EXPECT_FALSE(ConveyorAt(7, 5).switchState);

    zel::Vector2f quit = game->GetQuitButton().GetPosition();
    TouchAt(quit);  // only while paused
    EXPECT_FALSE(game->IsFinished());

    zel::Vector2f pause = game->GetPauseButton().GetPosition();
    TouchAt(pause);
    EXPECT_TRUE(game->IsPaused());
    TouchAt(ScreenOf(7, 5));  // switches do not react while paused
    EXPECT_FALSE(ConveyorAt(7, 5).switchState);
    TouchAt(pause);
    EXPECT_FALSE(game->IsPaused());
    TouchAt(pause);
    TouchAt(quit);
    EXPECT_TRUE(game->IsQuitting());

    // After the end, touches still switch.
    TouchAt(ScreenOf(7, 5));
    EXPECT_TRUE(ConveyorAt(7, 5).switchState);
}

TEST_F(SceneGameStepTest, TheBoardStaysInDepthOrderWhileCratesMove) {
    game->Terminate();
    game->Start(Level("levels/1.lvl"));
    zel::Vector2f sortPoint = SORT_POINT;
    int crateSteps = 0;
    for (int step = 0; step < 3000; ++step) {
        game->Step();
        float previous = -1.0f;
        bool ordered = true;
        for (Object* object : game->GetDrawList()) {
            float height = ObjectHeight[object->type];
            float key = game->GetDistanceSQ(object->position, sortPoint) + height * height;
            ordered = ordered && key >= previous;
            previous = key;
        }
        ASSERT_TRUE(ordered) << "step " << step;
        if (CountOnBoard(Object::CRATE) > 0) ++crateSteps;
    }
    EXPECT_GT(crateSteps, 1000);
}

TEST_F(SceneGameStepTest, StarsFlyEvenWhilePausedAndLifeIconsStayInTheirSlots) {
    Play(kBoard);
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(game->IsPaused());
    LoseALife();
    Crate right(1, 0, 0, GameColor::RED, 50);
    right.link = At(1, 0);
    At(1, 0)->link = &right;
    game->DoCrate(right);
    EXPECT_EQ(Stars(true), 10);
    const Star* icon = &game->GetStars().back();
    for (const Star& star : game->GetStars())
        if (!star.removeOnArrival && star.delay == 100) icon = &star;
    zel::Vector2f start = icon->position;
    for (int step = 0; step < 100; ++step) game->Step();
    EXPECT_FLOAT_EQ(icon->position.x, start.x);
    EXPECT_FLOAT_EQ(icon->position.y, start.y);
    for (int step = 0; step < 900; ++step) game->Step();
    EXPECT_FLOAT_EQ(icon->position.x, 220.0f);
    EXPECT_FLOAT_EQ(icon->position.y, 228.0f);
    EXPECT_EQ(Stars(true), 0);
    EXPECT_EQ(Stars(false), 6);
    EXPECT_TRUE(game->IsPaused());
}

TEST_F(SceneGameStepTest, TheFifthLostLifeEndsTheGameInTheHighscoreTable) {
    zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(130));
    Play(kBoard);
    for (int life = 0; life < 4; ++life) LoseALife();
    game->Step();
    EXPECT_FALSE(game->IsFinished());
    LoseALife();
    game->Step();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->HasWon());
    EXPECT_EQ(game->GetMessage(), nullptr);  // shown from the next step
    game->Step();
    ASSERT_NE(game->GetMessage(), nullptr);
    EXPECT_EQ(game->GetMessage()->GetImage(), Picture("text fail"));
    // The picture drops in from above the screen towards the middle.
    float firstY = game->GetMessage()->GetPosition().y;
    EXPECT_LT(firstY, 0.0f);
    Tap(SDLK_ESCAPE);  // finished play cannot be paused
    EXPECT_FALSE(game->IsPaused());

    std::vector<QueuedEvent> events;
    // From the step that ended play: the step that showed the picture, four
    // during the tap, then the rest.
    int steps = StepUntilEvents(events) + 1 + 4;
    EXPECT_EQ(steps, 300);
    EXPECT_NEAR(game->GetMessage()->GetPosition().y, 120.0f, 0.5f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "highscore");
    EXPECT_EQ(events[1].type, zel::GameEvent::HIGHSCORE);
    EXPECT_EQ(events[1].value, 130);
}

// Every crate is steered at the switch (17, 1) into the gate of the other
// colour. The fifth wrong crate is the load's last, and the truck has used up
// the level's return by then: losing and clearing fall on the same step.
TEST_F(SceneGameStepTest, AFifthLifeLostOnTheLastCrateEndsTheGame) {
    game->Terminate();
    game->Start(Level("tests/data/levels/last_crate_wrong.lvl"));
    Conveyor& fork = ConveyorAt(17, 1);
    Tap(SDLK_UP);  // the key cursor goes to the only switch
    Harness::RunSteps(4);
    ASSERT_EQ(game->GetSelected(), &fork);
    int livesBefore = 0;
    for (int step = 0; step < 5000 && !game->IsFinished(); ++step) {
        livesBefore = game->GetLivesLost();
        for (Crate* crate : Crates()) {
            bool towardsRed = crate->color != GameColor::RED;  // switched on, the fork turns to -y
            if (crate->link == &fork && fork.switchState != towardsRed) Tap(SDLK_LCTRL);
        }
        Harness::RunSteps(1);
    }
    ASSERT_TRUE(game->IsFinished());
    EXPECT_EQ(livesBefore, 4);
    EXPECT_EQ(game->GetLivesLost(), 5);
    EXPECT_EQ(game->GetLevel().amountOfTrucks, 0);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
    EXPECT_FALSE(game->HasWon());

    std::vector<QueuedEvent> events;
    EXPECT_EQ(StepUntilEvents(events), 300);
    EXPECT_EQ(game->GetMessage()->GetImage(), Picture("text fail"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "highscore");
    EXPECT_EQ(events[1].type, zel::GameEvent::HIGHSCORE);
}

TEST_F(SceneGameStepTest, AClearedLevelGoesOnToTheNextWithTheScore) {
    zel::EventManager* queue = zel::EventManager::GetInstance();
    queue->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(4));
    queue->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(75));
    Play(LevelText({"BJ"}, "amountoftrucks=0\n"));
    EXPECT_EQ(game->GetLevelNumber(), 4);
    game->Step();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->HasWon());
    EXPECT_EQ(game->GetMessage(), nullptr);  // shown from the next step
    game->Step();
    ASSERT_NE(game->GetMessage(), nullptr);
    EXPECT_EQ(game->GetMessage()->GetImage(), Picture("text win"));

    std::vector<QueuedEvent> events;
    EXPECT_EQ(StepUntilEvents(events) + 2, 301);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].receiver, zel::RECEIVER_APPLICATION);
    EXPECT_EQ(events[0].text, "game");
    EXPECT_EQ(events[1].type, zel::GameEvent::CHANGE_LEVEL);
    EXPECT_EQ(events[1].value, 5);
    EXPECT_EQ(events[2].type, zel::GameEvent::CHANGE_SCORE);
    EXPECT_EQ(events[2].value, 75);
}

TEST_F(SceneGameStepTest, ALevelIsNotClearedWhileADockedTruckStillHasCrates) {
    // No truck returns, but the truck at its dock still unloads its last crate.
    Play(LevelText({"VABBJ", "", "VAAAJ"}, "amountoftrucks=0\ncratespeed=500000\n"));
    for (Truck* truck : {&TruckAt(0, 0), &TruckAt(0, 2)}) {
        truck->docked = true;
        truck->position = truck->dock;
        truck->cratesLeft = 1;
        truck->crateCountdown = 50;
    }
    game->Step();
    EXPECT_FALSE(game->IsFinished());
    int steps = 1;
    while (!game->IsFinished() && steps < 1000) {
        game->Step();
        ++steps;
    }
    // The truck with no cell in front of it holds nothing up.
    EXPECT_TRUE(game->HasWon());
    EXPECT_GT(steps, 50);
    EXPECT_EQ(TruckAt(0, 0).cratesLeft, 0);
    EXPECT_EQ(TruckAt(0, 2).cratesLeft, 1);
}

TEST_F(SceneGameStepTest, ALevelWithoutGatesCanStillEnd) {
    game->Terminate();
    game->Start(Level("tests/data/levels/no_gates.lvl"));
    int steps = 0;
    while (!game->IsFinished() && steps < 5000) {
        game->Step();
        ++steps;
    }
    EXPECT_TRUE(game->HasWon());
    EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
}

TEST_F(SceneGameStepTest, AMissingLevelOrASizelessGridEndsTheGameWithTheScore) {
    struct Case {
        const char* folder;
        bool requested;
        int level;
        int score;
    } cases[] = {
        {"levels/", true, 999, 120},
        {"levels/", false, 0, 0},
        {"tests/data/levels/progression/", true, 3, 40},
    };
    for (const Case& c : cases) {
        game->SetLevelFolder(c.folder);
        zel::EventManager* queue = zel::EventManager::GetInstance();
        if (c.requested) queue->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(c.level));
        queue->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(c.score));
        game->Terminate();
        game->Initialize();
        std::vector<QueuedEvent> events = EventQueue::Take();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].text, "highscore");
        EXPECT_EQ(events[1].value, c.score);
    }
    for (const char* fixture : {"zero_width.lvl", "huge_grid.lvl"}) {
        game->Terminate();
        game->Start(Level(std::string("tests/data/levels/") + fixture));
        EXPECT_EQ(EventQueue::Take().size(), 2u) << fixture;
    }
}

// A pipe in place of a level, or a link to an endless device: the game
// neither waits nor reads on, says so once and ends with the score.
TEST_F(SceneGameStepTest, ALevelThatCannotBeReadEndsTheGameAtOnce) {
    char pattern[] = "/tmp/dockvolt-levels-XXXXXX";
    const std::string folder = std::string(mkdtemp(pattern)) + "/";
    ASSERT_EQ(mkfifo((folder + "1.lvl").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "2.lvl").c_str()), 0);
    game->SetLevelFolder(folder);
    for (int level : {1, 2}) {
        testing::internal::CaptureStderr();
        Enter(level, 70);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Could not read " + folder + std::to_string(level) + ".lvl: not a plain file\n");
        std::vector<QueuedEvent> events = EventQueue::Take();
        ASSERT_EQ(events.size(), 2u) << level;
        EXPECT_EQ(events[0].text, "highscore");
        EXPECT_EQ(events[1].value, 70);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(SceneGameStepTest, ClearedLevelsLeadThroughTheFilesInTurn) {
    game->SetLevelFolder("tests/data/levels/progression/");
    Enter(1, 40);
    EXPECT_TRUE(EventQueue::Take().empty());
    Harness::RunSteps(305);
    EXPECT_EQ(zel::Application::GetInstance()->GetCurrentScene(), game);
    EXPECT_EQ(game->GetLevelNumber(), 2);
    EXPECT_EQ(game->GetScore(), 40);
    EXPECT_EQ(game->GetSwitches().size(), 1u);
    EXPECT_EQ(game->GetLivesLost(), 0);
    std::vector<QueuedEvent> events;
    StepUntilEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].value, 3);
}

TEST_F(SceneGameStepTest, EveryEntryStartsAFreshBoard) {
    Play(kBoard);
    for (int life = 0; life < 5; ++life) LoseALife();
    Harness::RunSteps(2);
    Tap(SDLK_UP);
    ASSERT_TRUE(game->IsFinished());
    game->Terminate();
    game->Start(Level("levels/1.lvl"));
    for (int step = 0; step < 1000; ++step) game->Step();
    ASSERT_GT(CountOnBoard(Object::CRATE), 0);
    Enter(1, 0);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
    EXPECT_EQ(game->GetStars().size(), 5u);
    EXPECT_EQ(game->GetMessage(), nullptr);
    EXPECT_EQ(game->GetSelected(), nullptr);
    EXPECT_EQ(game->GetLivesLost(), 0);
    EXPECT_FALSE(game->IsPaused() || game->IsFinished());
    // The drawn board is the grid plus a background half and a belt per gate.
    int cells = 0, gates = 0;
    for (Object* object : game->GetLevel().objects) {
        if (object == nullptr) continue;
        ++cells;
        if (object->type == Object::GATE) ++gates;
    }
    EXPECT_GT(gates, 0);
    EXPECT_EQ(static_cast<int>(game->GetDrawList().size()), cells + 2 * gates);
}

// Timings are counted in physics steps from the rate: the whole part of
// rate x seconds, the rate itself not rounded first.
class SceneGameRateTest : public SceneGameStepTest {
protected:
    void TearDown() override {
        zel::Application::GetInstance()->SetPhysicsFPS(100.0f);
        SceneGameStepTest::TearDown();
    }
};

TEST_F(SceneGameRateTest, TimingsFollowAPhysicsRateThatIsNotAWholeNumber) {
    struct Case {
        float rate;
        int resultSteps;  // from the end of play to leaving the level
        int titleSteps;   // the level's title is up for 2 seconds
        // The pause button's hint on level 1 blinks for 5 seconds; both
        // steps fall in a lit phase.
        bool litAt497, litAt498;
    } cases[] = {
        {100.0f, 300, 200, true, true},
        {99.5f, 298, 199, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        zel::Application::GetInstance()->SetPhysicsFPS(c.rate);
        std::vector<QueuedEvent> events;

        Play(kBoard);
        for (int life = 0; life < 5; ++life) LoseALife();
        game->Step();
        ASSERT_TRUE(game->IsFinished());
        EXPECT_EQ(StepUntilEvents(events), c.resultSteps) << "fail";

        Play(LevelText({"BJ"}, "amountoftrucks=0\n"));
        game->Step();
        ASSERT_TRUE(game->HasWon());
        EXPECT_EQ(StepUntilEvents(events), c.resultSteps) << "cleared";

        zel::EventManager::GetInstance()->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(1));
        Play(kBoard);
        while (game->GetLevel().stepCount < c.titleSteps - 1) game->Step();
        EXPECT_TRUE(game->GetTitle().IsShowing());
        game->Step();
        EXPECT_FALSE(game->GetTitle().IsShowing());
        for (int step : {497, 498}) {
            while (game->GetLevel().stepCount < step) game->Step();
            game->Draw();
            bool lit = step == 497 ? c.litAt497 : c.litAt498;
            EXPECT_EQ(game->GetPauseButton().GetImage(), Picture(lit ? "button pause active" : "button pause"))
                << step;
        }
    }
}

} // namespace
