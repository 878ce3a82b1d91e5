/*
 * Checks the high score table from number formatting and sorted insertion to reading, writing,
 * saving and loading files. Text or fixture files are read into a Table, whose list is turned into
 * pairs that can be compared with the expected ones in order. The save and load tests work on real
 * files inside a ScoreFolder, so relative paths such as "highscores.dkv" land in a scratch folder.
 * They cover failures as well: a refused save must leave what was there, and a refused load must
 * give a reason and no entries.
 */
#include "scenes/Score.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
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

// Holds the list that the score functions fill, and copies it into pairs in the same order. Pairs
// compare by points and name with ==, so a test can check a whole table, order included, in one
// expectation.
struct Table {
    Entries AsEntries() const {
        Entries entries;
        for (const Score& s : scores) entries.push_back({s.score, s.name});
        return entries;
    }
    std::list<Score> scores;
};

std::string FixturePath(const std::string& name) {
    return std::string(DOCKVOLT_SOURCE_DIR) + "/tests/data/highscores/" + name;
}

// The default limit of 100 is far above the twelve lines of the longest fixture used here, so
// nothing is cut unless a test passes a smaller one.
Entries ReadFixture(const std::string& name, size_t limit = 100) {
    std::ifstream file(FixturePath(name), std::ios::binary);
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns one. A missing fixture is reported here and the test goes on.
    EXPECT_TRUE(file.is_open()) << name;
    Table table;
    ReadScores(file, table.scores, limit);
    return table.AsEntries();
}

Entries ReadText(const std::string& text, size_t limit = 10) {
    std::istringstream in(text);
    Table table;
    ReadScores(in, table.scores, limit);
    return table.AsEntries();
}

TEST(FormatNumberTest, GroupsDigitsInThreesWithDots) {
    // The cases sit on both sides of a group boundary: 999 has no dot, 1000 becomes "1.000".
    // INT_MIN matters because its positive counterpart does not fit in an int, so negating it
    // before splitting off digits would overflow.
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
    // Inserted out of order, with two ties. The 300 of "second" comes last of all, yet must rise
    // above both 100s and stop below "top".
    for (auto entry : Entries{{100, "old"}, {300, "top"}, {100, "new"}, {50, "low"}, {300, "second"}})
        InsertScore(table.scores, Score(entry.first, entry.second));
    EXPECT_EQ(table.AsEntries(),
              (Entries{{300, "top"}, {300, "second"}, {100, "old"}, {100, "new"}, {50, "low"}}));
    EXPECT_TRUE(ScoreSort(table.scores.front(), table.scores.back()));
    // Two entries with 300 points: the comparison must be false for equals, as the standard
    // sorting functions require of an ordering.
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
        // to its first stray character; the name is all after the first "=",
        // held to what the table shows.
        {"bad.dkv",
         {{300, "Last without n"}, {42, "Padded"}, {18, "Trailing"}, {9, "Plus"},
          {7, "ab"}, {-20, "Below zero"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadFixture(c.file), c.expected) << c.file;
}

TEST(ReadScoresTest, KeepsOnlyTheBestAsTheWholeFileSortedAndCutWouldGive) {
    // The whole table serves as the reference: reading with a limit must give the same as taking
    // that many entries from its front.
    Entries all = ReadFixture("many.dkv", 100);
    struct Case {
        size_t limit;
    } cases[] = {{0}, {1}, {2}, {3}, {10}, {12}, {13}};
    for (const Case& c : cases) {
        // The smaller of the two numbers keeps the end iterator inside the vector: with a limit of
        // 13 and twelve entries, all twelve are expected.
        Entries best(all.begin(), all.begin() + static_cast<long>(std::min(c.limit, all.size())));
        EXPECT_EQ(ReadFixture("many.dkv", c.limit), best) << c.limit;
    }
    // Ties at the cut: the earliest lines with those points stay.
    EXPECT_EQ(ReadText("5=a\n9=b\n5=c\n5=d\n9=e\n", 3), (Entries{{9, "b"}, {9, "e"}, {5, "a"}}));
    // A table that was already fuller than the limit is cut too.
    Table table;
    // Gives 100, 99, 98, 97 and 96. The late 99 goes below the 99 already there, and the cut to
    // three then drops 98, 97 and 96.
    for (int i = 0; i < 5; ++i) InsertScore(table.scores, Score(100 - i, "pre"));
    std::istringstream in("99=late\n");
    ReadScores(in, table.scores, 3);
    EXPECT_EQ(table.AsEntries(), (Entries{{100, "pre"}, {99, "pre"}, {99, "late"}}));
}

TEST(ReadScoresTest, AnOverlongLineIsCutAndTheNextLineStillCounts) {
    // Fifty times the length that is kept, so the reader has to skip a long remainder before it
    // reaches "5=next".
    const std::string longName(LONGEST_SCORE_LINE * 50, 'x');
    // "700=" takes four characters, so the line built from this name is exactly LONGEST_SCORE_LINE
    // long.
    const std::string keptName(LONGEST_SCORE_LINE - 4, 'x'); // after "700="
    const std::string shownName(LONGEST_NAME, 'x');
    // Two cuts apply in turn: the line to LONGEST_SCORE_LINE, then the name to LONGEST_NAME. The
    // case with a NUL inside passes its length, since a plain C string would end there; the NUL is
    // dropped and "nul" and "inside" join up. Its 14 characters include the literal's own
    // terminator, which makes a last line without an entry.
    struct Case {
        std::string text;
        Entries expected;
    } cases[] = {
        {"700=" + longName + "\n5=next\n", {{700, shownName}, {5, "next"}}},
        {"700=" + longName, {{700, shownName}}},
        // Exactly as long as is kept, with and without a line end after it.
        {"700=" + keptName + "\n6=next", {{700, shownName}, {6, "next"}}},
        {"700=" + keptName, {{700, shownName}}},
        // The "=" lies beyond the part that is kept: no entry, but no harm.
        {std::string(LONGEST_SCORE_LINE * 3, '7') + "=far\n8=next\n", {{8, "next"}}},
        {std::string(1 << 20, ' ') + "\n9=next", {{9, "next"}}},
        {std::string("3=nul\0inside\n", 14), {{3, "nulinside"}}},
    };
    // Some texts run to a megabyte, so a failure message shows just the first 40 characters.
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.text), c.expected) << c.text.substr(0, 40);
}

// A name from a file keeps what the font can draw, and no more characters
// than the name keyboard takes, so it never runs into the score column.
TEST(ReadScoresTest, ANameKeepsOnlyWhatTheTableCanShow) {
    // Characters that cannot be drawn are dropped before the length is counted: "Ann" survives
    // behind 150 such bytes. The alphabet is cut after N, its fourteenth letter, and the closing
    // quote after G is lost because it would be the fifteenth character.
    struct Case {
        std::string line;
        std::string name;
    } cases[] = {
        {"5=Your mom", "Your mom"},
        {"5=mr L337", "mr L337"},
        {"5=A.B,C:D;E-F/\"G\"", "A.B,C:D;E-F/\"G"},
        {"5=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMN"},
        {"5=Zo\xc3\xab\tMay\r", "ZoMay"},
        {"5=" + std::string(150, '\xff') + "Ann", "Ann"},
        {"5=" + std::string(40, '\x01') + "Bo" + std::string(40, '='), "Bo"},
        {"5=\x1b[31m", "31m"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadText(c.line + "\n"), (Entries{{5, c.name}})) << c.line;
}

// Hundreds of thousands of lines, many of them tied, read into the best ten;
// the answer is checked against sorting every line the slow, obvious way.
TEST(ReadScoresTest, AVeryLongFileGivesTheBestTen) {
    const int lines = 300000;
    std::string text;
    Entries all;
    for (int i = 0; i < lines; ++i) {
        // The LL makes the product 64 bits wide: the last one, 299999 * 7919 = 2375692081, is more
        // than an int can hold.
        int points = static_cast<int>(i * 7919LL % 50021); // each score turns up about six times
        std::string name = "n" + std::to_string(i);
        text += std::to_string(points) + "=" + name + "\n";
        all.push_back({points, name});
    }
    // A stable sort leaves equal scores in line order, which is the rule ReadScores must follow.
    // With std::sort the tied names could come out in any order.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    Entries best(all.begin(), all.begin() + 10);
    ASSERT_EQ(best[0].first, best[5].first) << "the fixture needs ties at the top";
    EXPECT_EQ(ReadText(text), best);
}

TEST(WriteScoresTest, WritesTheFirstEntriesOneLineEachAndReadsBackTheSame) {
    Table table;
    // The names use only characters that reading keeps and stay within its length, so the round
    // trip below can be exact. The empty name still gets its line, "900=", and comes back as an
    // entry.
    for (auto entry : Entries{{25000, "Your mom"}, {900, ""}, {40, "A.B/C-D:E"}, {-3, "Cold"}})
        InsertScore(table.scores, Score(entry.first, entry.second));
    std::ostringstream all, firstTwo;
    WriteScores(all, table.scores, 10);
    WriteScores(firstTwo, table.scores, 2);
    EXPECT_EQ(all.str(), "25000=Your mom\n900=\n40=A.B/C-D:E\n-3=Cold\n");
    EXPECT_EQ(firstTwo.str(), "25000=Your mom\n900=\n");

    std::istringstream in(all.str());
    Table again;
    ReadScores(in, again.scores, 10);
    EXPECT_EQ(again.AsEntries(), table.AsEntries());
}

// Starts with "500=Old" on disk and two other scores in memory, so the contents of the file tell
// whether a save replaced it or left it alone.
class SaveScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        InsertScore(table.scores, Score(700, "New"));
        InsertScore(table.scores, Score(300, "Newer"));
        ScoreFolder::WriteFile("highscores.dkv", OLD_TABLE);
    }

    static constexpr const char* OLD_TABLE = "500=Old\n";
    // Built before SetUp runs, so the old table is written into the scratch folder and not into
    // the folder the tests were started from.
    ScoreFolder folder;
    Table table;
};

TEST_F(SaveScoresTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    // A half-written temporary from an earlier crash is simply overwritten.
    ScoreFolder::WriteFile("highscores.dkv.new", "12=Half");
    EXPECT_TRUE(SaveScores("highscores.dkv", table.scores, 10));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "700=New\n300=Newer\n");
    EXPECT_FALSE(ScoreFolder::Exists("highscores.dkv.new"));
    // A second save over the file just written, with a limit of one: the shorter table must
    // replace the longer one without leaving its second line behind.
    EXPECT_TRUE(SaveScores("highscores.dkv", table.scores, 1));
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), "700=New\n");
}

TEST_F(SaveScoresTest, FailedRenameLeavesTheOldTableWholeAndCleansUp) {
    // The file written fine, but it cannot take the place of a folder.
    std::filesystem::create_directories("blocked/highscores.dkv/inside");
    EXPECT_FALSE(SaveScores("blocked/highscores.dkv", table.scores, 10));
    EXPECT_TRUE(std::filesystem::is_directory("blocked/highscores.dkv/inside"));
    EXPECT_FALSE(ScoreFolder::Exists("blocked/highscores.dkv.new"));
}

TEST_F(SaveScoresTest, FailureSaysWhyAndLeavesWhatWasThere) {
    // The inner folders show afterwards that a failed save removed nothing from the folders
    // standing in its way.
    std::filesystem::create_directories("locked/highscores.dkv.new/inside");
    std::filesystem::create_directories("taken/highscores.dkv/inside");
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"no/such/folder/highscores.dkv", "No such file or directory"},
        // The temporary cannot be made: a folder is in its place.
        {"locked/highscores.dkv", "Is a directory"},
        // The temporary is written but cannot take the place of a folder.
        {"taken/highscores.dkv", "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(SaveScores(c.path, table.scores, 10, &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory("locked/highscores.dkv.new/inside"));
    EXPECT_TRUE(std::filesystem::is_directory("taken/highscores.dkv/inside"));
    // The failed saves went to other paths, so the table in the working folder must be untouched.
    EXPECT_EQ(ScoreFolder::ReadFile("highscores.dkv"), OLD_TABLE);
}

TEST_F(SaveScoresTest, AFolderWithoutWritePermissionIsNotWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder whatever its permissions";
    std::filesystem::create_directory("readonly");
    // Read and execute let the folder be entered and listed, but no file can be created in it, so
    // the temporary already fails.
    std::filesystem::permissions("readonly", std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    std::string reason;
    EXPECT_FALSE(SaveScores("readonly/highscores.dkv", table.scores, 10, &reason));
    EXPECT_EQ(reason, "Permission denied");
    // Without write permission anything inside could not be deleted, so it is given back before
    // ScoreFolder removes the whole tree.
    std::filesystem::permissions("readonly", std::filesystem::perms::owner_all);
}

class LoadScoresTest : public ::testing::Test {
protected:
    // Clears the reason so that text from an earlier call cannot be taken for this one's. The
    // table is not cleared.
    TableFile Load(const std::string& path) {
        reason.clear();
        return LoadScores(path, table.scores, 10, reason);
    }

    ScoreFolder folder;
    Table table;
    std::string reason;
};

TEST_F(LoadScoresTest, TellsAMissingFileFromOneThatCannotBeRead) {
    ScoreFolder::UseFixture("many.dkv");
    EXPECT_EQ(Load("highscores.dkv"), TableFile::Read);
    // The fixture has twelve lines. The limit of ten drops the scores 50 and 5, which leaves Max
    // with 100 as the last entry.
    EXPECT_EQ(table.AsEntries().size(), 10u);
    EXPECT_EQ(table.AsEntries().back(), (std::pair<int, std::string>{100, "Max"}));

    struct Case {
        const char* path;
        TableFile result;
        const char* reason;
    } cases[] = {
        {"absent.dkv", TableFile::Missing, ""},
        {"folder.dkv", TableFile::Unreadable, "Is a directory"},
        {"pipe.dkv", TableFile::Unreadable, "not a plain file"},
        {"inside-a-file.dkv/highscores.dkv", TableFile::Unreadable, "Not a directory"},
        // Not empty, yet not one entry in it: not the game's table.
        {"nothing-but-nul.dkv", TableFile::Unreadable, "no line of the form score=name"},
        {"other-form.dkv", TableFile::Unreadable, "no line of the form score=name"},
        {"far-too-long.dkv", TableFile::Unreadable, "longer than 1048576 bytes"},
        {"empty.dkv", TableFile::Read, ""},
    };
    std::filesystem::create_directory("folder.dkv");
    // Opening a pipe for reading normally waits until someone opens it for writing, so a loader
    // that did that here would hang the test instead of failing it.
    ASSERT_EQ(mkfifo("pipe.dkv", 0600), 0);
    ScoreFolder::WriteFile("inside-a-file.dkv", "1=x\n");
    ScoreFolder::WriteFile("nothing-but-nul.dkv", std::string(4096, '\0'));
    ScoreFolder::WriteFile("other-form.dkv", "Player 1;1000\nPlayer 2;900\n");
    // The lines are all well formed, so the size alone can be the ground for refusal. The loop
    // stops once the text is longer than LARGEST_SCORE_FILE.
    std::string lines;
    while (lines.size() <= LARGEST_SCORE_FILE) lines += "100=Good line\n";
    ScoreFolder::WriteFile("far-too-long.dkv", lines);
    ScoreFolder::WriteFile("empty.dkv", "");
    for (const Case& c : cases) {
        // A new table and reason for each case, so that entries or text from one case cannot hide
        // a wrong result in the next.
        Table empty;
        std::string why;
        EXPECT_EQ(LoadScores(c.path, empty.scores, 10, why), c.result) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
        EXPECT_TRUE(empty.scores.empty()) << c.path;
    }
}

TEST_F(LoadScoresTest, AFileWithoutReadPermissionIsUnreadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file whatever its permissions";
    ScoreFolder::UseFixture("few.dkv");
    // The fixture itself is good, so the refusal can come only from the permissions. They need no
    // restoring: deleting a file depends on the folder's permissions, not the file's.
    std::filesystem::permissions("highscores.dkv", std::filesystem::perms::none);
    EXPECT_EQ(Load("highscores.dkv"), TableFile::Unreadable);
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_TRUE(table.scores.empty());
}

} // namespace
