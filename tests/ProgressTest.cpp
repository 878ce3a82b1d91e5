#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/EventManager.h"
#include "game/Campaign.h"
#include "game/Progress.h"
#include "game/SceneGame.h"
#include "tests/support/EventQueue.h"
#include "devtools/Harness.h"
#include "tests/ScoreFolder.h"

namespace {

const std::string kFile = Progress::FILE_NAME;

// Each test runs in a scratch working folder, as the game would.
class ProgressTest : public ::testing::Test {
protected:
    ScoreFolder folder;
};

} // namespace

TEST_F(ProgressTest, TheFileGivesTheLevelReachedOrLevelOne) {
    struct Case {
        const char* what;
        std::string contents;  // "" with present false: no file at all
        bool present;
        Progress::State state;
        int reached;
    } cases[] = {
        {"no file", "", false, Progress::State::Fresh, 1},
        {"as the game writes it", "level=7\n", true, Progress::State::Read, 7},
        {"without the line end", "level=12", true, Progress::State::Read, 12},
        {"empty", "", true, Progress::State::Bad, 1},
        {"not the game's", "hello there\n", true, Progress::State::Bad, 1},
        {"level 0", "level=0\n", true, Progress::State::Bad, 1},
        {"a negative level", "level=-3\n", true, Progress::State::Bad, 1},
        {"text after the number", "level=12abc\n", true, Progress::State::Bad, 1},
        {"a second line", "level=4\nlevel=9\n", true, Progress::State::Bad, 1},
        {"a number too long to be a level", "level=12345678901234567890\n", true, Progress::State::Bad, 1},
        {"far larger than the game writes", std::string(Progress::LARGEST_FILE + 1, 'x'), true,
         Progress::State::Unreadable, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(kFile);
        if (c.present) ScoreFolder::WriteFile(kFile, c.contents);
        Progress progress;
        EXPECT_EQ(progress.Load(), c.state) << c.what;
        EXPECT_EQ(progress.GetReached(), c.reached) << c.what;
        // Only a file the game can use says nothing.
        EXPECT_EQ(progress.GetProblem().empty(), c.state == Progress::State::Fresh || c.state == Progress::State::Read)
            << c.what;
    }
}

// Saved when a level further than any before is reached, and read back by
// the next run.
TEST_F(ProgressTest, TheHighestLevelReachedIsKeptAcrossRuns) {
    Progress first;
    first.Load();
    EXPECT_TRUE(first.Reach(1));
    EXPECT_FALSE(ScoreFolder::Exists(kFile));  // level 1 needs no file
    EXPECT_TRUE(first.Reach(3));
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=3\n");

    Progress second;
    ASSERT_EQ(second.Load(), Progress::State::Read);
    EXPECT_EQ(second.GetReached(), 3);
    EXPECT_TRUE(second.Reach(2));  // going back is no progress
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=3\n");
    EXPECT_TRUE(second.Reach(5));
    EXPECT_EQ(second.GetReached(), 5);

    Progress third;
    third.Load();
    EXPECT_EQ(third.GetReached(), 5);
}

// Something else in the file's place may be the player's: it is reported and
// never written over, however far the player gets.
TEST_F(ProgressTest, AnUnreadableFileIsKeptAsItIs) {
    std::string large(Progress::LARGEST_FILE + 10, 'q');
    ScoreFolder::WriteFile(kFile, large);
    Progress tooLarge;
    ASSERT_EQ(tooLarge.Load(), Progress::State::Unreadable);
    EXPECT_NE(tooLarge.GetProblem().find(kFile), std::string::npos);
    EXPECT_FALSE(tooLarge.Reach(9));
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), large);

    std::filesystem::remove(kFile);
    std::filesystem::create_directory(kFile);
    Progress folderInItsPlace;
    ASSERT_EQ(folderInItsPlace.Load(), Progress::State::Unreadable);
    EXPECT_FALSE(folderInItsPlace.Reach(4));
    EXPECT_TRUE(std::filesystem::is_directory(kFile));
}

TEST_F(ProgressTest, GarbageIsReplacedByTheNextLevelReached) {
    ScoreFolder::WriteFile(kFile, "%%%% not a level\n");
    Progress progress;
    ASSERT_EQ(progress.Load(), Progress::State::Bad);
    EXPECT_EQ(progress.GetReached(), 1);
    EXPECT_TRUE(progress.Reach(2));
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=2\n");
}

// A save cut short leaves its half-written file under the temporary name;
// the old file is whole and is read, and the next save goes through. A save
// that cannot be made leaves the old file as it was.
TEST_F(ProgressTest, ACrashDuringASaveLosesNothing) {
    ScoreFolder::WriteFile(kFile, "level=4\n");
    ScoreFolder::WriteFile(kFile + ".new", "lev");
    Progress afterCrash;
    ASSERT_EQ(afterCrash.Load(), Progress::State::Read);
    EXPECT_EQ(afterCrash.GetReached(), 4);
    EXPECT_TRUE(afterCrash.Reach(6));
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=6\n");
    EXPECT_FALSE(ScoreFolder::Exists(kFile + ".new"));

    // A folder where the temporary file would go: the save fails, and says so.
    std::filesystem::create_directory(kFile + ".new");
    std::filesystem::create_directory(kFile + ".new/inside");
    Progress blocked;
    blocked.Load();
    EXPECT_FALSE(blocked.Reach(8));
    EXPECT_NE(blocked.GetProblem().find("Could not save"), std::string::npos);
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=6\n");
}

namespace {
void EnterLevel(int number) {
    zel::EventManager* events = zel::EventManager::GetInstance();
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeLevelEvent(number));
    events->PushEvent(zel::RECEIVER_GAME, zel::GameEvent::ChangeScoreEvent(0));
    game->Terminate();
    game->Initialize();
}
} // namespace

// Starting a level of the campaign is reaching it; a level that does not
// exist is not.
TEST_F(ProgressTest, TheGameRemembersEachLevelItStarts) {
    ASSERT_TRUE(Harness::OpenWindow());
    EventQueue::Drain();
    EnterLevel(3);
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=3\n");
    EnterLevel(2);
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=3\n");
    EnterLevel(Campaign::CountLevels("levels/") + 1);
    EXPECT_EQ(ScoreFolder::ReadFile(kFile), "level=3\n");
    game->Terminate();
    EventQueue::Drain();
}
