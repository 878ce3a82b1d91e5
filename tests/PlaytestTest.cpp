#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "devtools/Playtester.h"
#include "game/SceneGame.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/support/BotTest.h"

namespace {

const std::string kFixtures = "tests/data/levelcheck/";
const int kStepLimit = 20000;

class PlaytestTest : public BotTest {};

} // namespace

// One switch, two colours: every crate can be routed, so none may go wrong.
TEST_F(PlaytestTest, TheBotClearsASmallLevelWithoutLosingALife) {
    Playtester bot;
    Playtester::Result result = bot.PlayFile(kFixtures + "clean.lvl", 1, kStepLimit);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.cleared);
    EXPECT_EQ(result.livesLost, 0);
    // Six crates, each over the one switch: 25 points apiece.
    EXPECT_EQ(result.score, 150);
    EXPECT_GT(result.touches, 0);
    EXPECT_LT(result.steps, kStepLimit);
}

// The green gate has no belt to it: green crates end in the wrong gates.
TEST_F(PlaytestTest, AColourNoRouteReachesFailsTheLevel) {
    Playtester bot;
    Playtester::Result result = bot.PlayFile(kFixtures + "gate_unreachable.lvl", 1, kStepLimit);
    EXPECT_TRUE(result.loaded);
    EXPECT_FALSE(result.cleared);
    EXPECT_EQ(result.livesLost, 5);
}

TEST_F(PlaytestTest, AMissingFileGivesNoBoard) {
    Playtester bot;
    Playtester::Result result = bot.PlayFile(kFixtures + "no_such_level.lvl", 1, kStepLimit);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.cleared);
}

TEST_F(PlaytestTest, TheSameSeedPlaysTheSameGame) {
    Playtester first, second;
    Playtester::Result a = first.PlayFile("levels/2.lvl", 7, kStepLimit);
    Playtester::Result b = second.PlayFile("levels/2.lvl", 7, kStepLimit);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.touches, b.touches);
    EXPECT_EQ(a.livesLost, b.livesLost);
}

// With no one at the switch every crate takes the same turn and the other
// colour costs lives; the bot, playing the same crates, loses none.
TEST_F(PlaytestTest, TheFirstLevelNeedsThePlayerAndTheBotPlaysIt) {
    zel::Application* app = zel::Application::GetInstance();
    zel::EventManager* events = zel::EventManager::GetInstance();
    srand(3);
    game->SetLevelFolder("levels/");
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(1));
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
    app->SetScene("game");
    for (int step = 0; step < kStepLimit && !game->IsFinished(); ++step) app->PhysicsStep();
    int idleLivesLost = game->GetLivesLost();
    EventQueue::Drain();

    Playtester bot;
    Playtester::Result result = bot.PlayFile("levels/1.lvl", 3, kStepLimit);
    EXPECT_GT(idleLivesLost, 0);
    ASSERT_TRUE(result.cleared);
    EXPECT_EQ(result.livesLost, 0);
}

// The campaign promise: the bot clears every level, the first three without
// losing a life. The CI step plays more seeds.
TEST_F(PlaytestTest, TheBotClearsTheWholeCampaign) {
    int played = 0;
    for (int number = 1;; ++number) {
        std::string path = "levels/" + std::to_string(number) + ".lvl";
        if (!std::ifstream(path)) break;
        Playtester bot;
        Playtester::Result result = bot.PlayFile(path, 1, 60000);
        EXPECT_TRUE(result.cleared) << path;
        if (number <= 3) {
            EXPECT_EQ(result.livesLost, 0) << path;
        }
        ++played;
    }
    EXPECT_GT(played, 0);
}

TEST_F(PlaytestTest, FileNamesGiveLevelNumbers) {
    struct Case {
        const char* path;
        int number;
    } cases[] = {
        {"levels/1.lvl", 1}, {"levels/15.lvl", 15}, {"12.lvl", 12},  {"levels/07.lvl", 0},
        {"levels/a1.lvl", 0}, {"levels/1.txt", 0},  {"levels/.lvl", 0}, {"tests/data/levelcheck/clean.lvl", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Playtester::LevelNumberOf(c.path), c.number) << c.path;
}
