#include "scenes/Score.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenes/SceneHighscore.h"
#include "tests/ScoreFolder.h"

namespace {

using Entries = std::vector<std::pair<int, std::string>>;

// Owns the Score objects of a table for the length of a test.
struct Table {
    ~Table() {
        for (Score* s : scores) delete s;
    }
    Entries AsEntries() const {
        Entries entries;
        for (Score* s : scores) entries.push_back({s->score, s->name});
        return entries;
    }
    std::list<Score*> scores;
};

Entries ReadFixture(const std::string& name) {
    std::ifstream file(std::string(DOCKVOLT_SOURCE_DIR) + "/tests/data/highscores/" + name,
                       std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    Table table;
    ReadScores(file, table.scores);
    return table.AsEntries();
}

TEST(FormatNumberTest, GroupsDigitsInThreesWithDots) {
    struct Case {
        int n;
        const char* shown;
    } cases[] = {
        {1, "1"},           {250, "250"},           {999, "999"},
        {1000, "1.000"},    {1250, "1.250"},        {16250, "16.250"},
        {100000, "100.000"}, {1234567, "1.234.567"}, {INT_MAX, "2.147.483.647"},
        {0, "0"},           {-5, "-5"},             {-1250, "-1.250"},
        {INT_MIN, "-2.147.483.648"},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneHighscore::FormatNumber(c.n), c.shown) << c.n;
}

TEST(InsertScoreTest, KeepsMostPointsFirstAndOlderEntriesAboveEqualNewOnes) {
    Table table;
    for (auto entry : Entries{{100, "old"}, {300, "top"}, {100, "new"}, {50, "low"}, {300, "second"}})
        InsertScore(table.scores, new Score(entry.first, entry.second));
    EXPECT_EQ(table.AsEntries(),
              (Entries{{300, "top"}, {300, "second"}, {100, "old"}, {100, "new"}, {50, "low"}}));
    EXPECT_TRUE(ScoreSort(table.scores.front(), table.scores.back()));
    EXPECT_FALSE(ScoreSort(table.scores.front(), *std::next(table.scores.begin())));
}

TEST(ReadScoresTest, ReadsEveryGoodLineOfAFile) {
    struct Case {
        const char* file;
        Entries expected;
    } cases[] = {
        {"few.dkv", {{3000, "Ann"}, {1500, "Bo"}, {100, "Cy"}}},
        // Unsorted, twelve lines, a tie: all are read, the earlier tie on top.
        {"many.dkv",
         {{1200, "Fay"}, {1200, "Hal"}, {900, "Lu"}, {800, "Ned"}, {700, "Jo"}, {600, "Pia"},
          {500, "Eve"}, {400, "Oz"}, {300, "Gus"}, {100, "Max"}, {50, "Ida"}, {5, "Kim"}}},
        {"empty.dkv", {}},
        // Lines without a number before "=" are skipped; a number is read up
        // to its first stray character; the name keeps any further "=".
        {"bad.dkv",
         {{300, "Last without newline"}, {42, "Padded"}, {18, "Trailing"}, {9, "Plus"},
          {7, "a=b"}, {-20, "Below zero"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadFixture(c.file), c.expected) << c.file;
}

TEST(WriteScoresTest, WritesTheFirstEntriesOneLineEachAndReadsBackTheSame) {
    Table table;
    for (auto entry : Entries{{25000, "Your mom"}, {900, ""}, {40, "x=y"}, {-3, "Cold"}})
        InsertScore(table.scores, new Score(entry.first, entry.second));
    std::ostringstream all, firstTwo;
    WriteScores(all, table.scores, 10);
    WriteScores(firstTwo, table.scores, 2);
    EXPECT_EQ(all.str(), "25000=Your mom\n900=\n40=x=y\n-3=Cold\n");
    EXPECT_EQ(firstTwo.str(), "25000=Your mom\n900=\n");

    std::istringstream in(all.str());
    Table again;
    ReadScores(in, again.scores);
    EXPECT_EQ(again.AsEntries(), table.AsEntries());
}

class SaveScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        InsertScore(table.scores, new Score(700, "New"));
        InsertScore(table.scores, new Score(300, "Newer"));
        ScoreFolder::WriteFile("highscores.dkv", OLD_TABLE);
    }

    static constexpr const char* OLD_TABLE = "500=Old\n";
    ScoreFolder folder;
    Table table;
};

TEST_F(SaveScoresTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    // A half-written temporary from an earlier crash is simply overwritten.
    ScoreFolder::WriteFile("highscores.dkv.new", "12=Half");
    EXPECT_TRUE(SaveScores("highscores.dkv", table.scores, 10));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "700=New\n300=Newer\n");
    EXPECT_FALSE(ScoreFolder::Exists("highscores.dkv.new"));
    EXPECT_TRUE(SaveScores("highscores.dkv", table.scores, 1));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "700=New\n");
}

TEST_F(SaveScoresTest, FullDiskLeavesTheOldTableWhole) {
    // Every write into /dev/full fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", "highscores.dkv.new");
    EXPECT_FALSE(SaveScores("highscores.dkv", table.scores, 10));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), OLD_TABLE);
    EXPECT_FALSE(ScoreFolder::Exists("highscores.dkv.new"));
}

TEST_F(SaveScoresTest, FailedRenameLeavesTheOldTableWholeAndCleansUp) {
    // The file written fine, but it cannot take the place of a folder.
    std::filesystem::create_directories("blocked/highscores.dkv/inside");
    EXPECT_FALSE(SaveScores("blocked/highscores.dkv", table.scores, 10));
    EXPECT_TRUE(std::filesystem::is_directory("blocked/highscores.dkv/inside"));
    EXPECT_FALSE(ScoreFolder::Exists("blocked/highscores.dkv.new"));
}

TEST_F(SaveScoresTest, MissingFolderFailsQuietly) {
    EXPECT_FALSE(SaveScores("no/such/folder/highscores.dkv", table.scores, 10));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), OLD_TABLE);
}

} // namespace
