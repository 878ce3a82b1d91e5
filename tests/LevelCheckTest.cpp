#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "devtools/LevelChecker.h"
#include "devtools/Harness.h"
#include "game/Level.h"

namespace {

const std::string kFixtures = "tests/data/levelcheck/";

class LevelCheckTest : public ::testing::Test {
protected:
    // Board objects take their pictures from the store, which needs a screen.
    void SetUp() override { ASSERT_TRUE(Harness::OpenWindow()); }

    static std::string AllOf(const std::vector<LevelChecker::Problem>& problems) {
        std::string all;
        for (const LevelChecker::Problem& problem : problems) all += LevelChecker::Describe(problem) + "\n";
        return all;
    }
};

// The numbers of the files levels/<n>.lvl, in ascending order.
std::vector<int> CampaignNumbers() {
    std::vector<int> numbers;
    DIR* folder = opendir("levels");
    if (folder == nullptr) return numbers;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        size_t dot = name.find(".lvl");
        if (dot == std::string::npos || dot + 4 != name.size()) continue;
        numbers.push_back(std::atoi(name.substr(0, dot).c_str()));
    }
    closedir(folder);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

// The run-off fixture's belt carries crates off the screen's edge, where
// losing them is allowed.
TEST_F(LevelCheckTest, TheCleanFixturesAndEveryCampaignLevelPass) {
    std::vector<std::string> files = {kFixtures + "clean.lvl", kFixtures + "run_off.lvl"};
    for (int number : CampaignNumbers()) files.push_back("levels/" + std::to_string(number) + ".lvl");
    ASSERT_GT(files.size(), 1u);
    for (const std::string& file : files) {
        std::vector<LevelChecker::Problem> problems = LevelChecker::CheckFile(file);
        EXPECT_TRUE(problems.empty()) << file << ":\n" << AllOf(problems);
    }
}

// The game goes on from level n to level n + 1 and ends at the first missing
// file, so a gap would cut the campaign short.
TEST_F(LevelCheckTest, CampaignLevelsAreNumberedFromOneWithoutGaps) {
    std::vector<int> numbers = CampaignNumbers();
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
}

// Each broken fixture differs from the clean one by one fault, which the
// checker must report at its line or cell.
TEST_F(LevelCheckTest, EachBrokenFixtureIsReportedWhereItsFaultIs) {
    struct Case {
        const char* file;
        int line;
        int x, y;
        const char* says;
    } cases[] = {
        // The format the reader understands.
        {"no_tiles", 0, -1, -1, "no tiles line"},
        {"second_tiles", 11, -1, -1, "'tiles' is given again"},
        {"given_twice", 4, -1, -1, "'height' is given again (first on line 3)"},
        {"tiles_too_long", 10, -1, -1, "210 codes for 198 cells"},
        {"width_not_18", 2, -1, -1, "width must be 18"},
        {"blank_around_key", 4, -1, -1, "'cratespeed' has blanks around it"},
        {"key_after_tiles", 10, -1, -1, "'crateinterval' comes after the tiles line"},
        {"not_a_number", 8, -1, -1, "'truckdelay' is not a number"},
        {"number_with_text", 8, -1, -1, "'truckdelay' has more than a whole number"},
        {"crlf", 2, -1, -1, "carriage return"},
        {"zero_interval", 6, -1, -1, "crateinterval must be at least 1"},
        {"crates_never_move", 4, -1, -1, "crates never move"},
        {"empty_trucks", 7, -1, -1, "cratespertruck must be at least 1"},
        {"no_truck", 10, -1, -1, "no truck"},
        {"no_gate", 10, -1, -1, "trucks but no gate"},
        {"bad_code", 10, 11, 11, "'x' is not a tile code"},
        {"side1_gate_last_row", 10, 5, 17, "side-1 gate code in the last row"},
        {"cell_given_twice", 10, 9, 6, "both fill cell (9, 6)"},
        // What the player can see and touch.
        {"off_screen", 0, 15, 2, "off the screen"},
        {"under_score_bar", 0, 2, 11, "under the score line"},
        {"under_pause_button", 0, 17, 8, "under the pause button"},
        {"dock_not_empty", 0, 4, 10, "a truck docks here"},
        {"gate_cut", 0, 9, 1, "the gate's picture sticks out of the screen"},
        {"truck_cut", 0, 2, 8, "the docked truck's picture is cut"},
        // Routes.
        {"truck_front_empty", 0, 3, 10, "front cell is empty"},
        {"belt_off_board", 0, 9, 11, "leads off the board towards +x"},
        {"gate_unreachable", 0, 13, 6, "no route reaches this green gate"},
        {"gate_unreachable", 0, -1, -1, "no truck's crates can reach a green gate"},
        {"colour_unreachable", 0, 5, 8, "this truck's red crates"},
        {"switch_never_passed", 0, 12, 8, "no crate can ever pass this switch"},
        {"endless_loop", 0, 9, 9, "circle for ever"},
        // Belts that visibly join.
        {"hidden_join", 0, 9, 11, "crates come in from side +y"},
        {"false_join", 0, 9, 8, "that crates never cross to"},
        {"switch_side_entry", 0, 9, 10, "a switch takes crates only from behind"},
        {"gate_from_side", 0, 11, 11, "a gate takes crates only from behind"},
    };
    for (const Case& c : cases) {
        std::vector<LevelChecker::Problem> problems = LevelChecker::CheckFile(kFixtures + c.file + ".lvl");
        bool found = false;
        for (const LevelChecker::Problem& problem : problems)
            found = found || (problem.line == c.line && problem.x == c.x && problem.y == c.y &&
                              problem.message.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << c.file << " should say \"" << c.says << "\" at line " << c.line << ", cell (" << c.x
                           << ", " << c.y << "); it says:\n"
                           << AllOf(problems);
    }
}

// The checker knows the keys from the reader's own table: each one written
// with a blank before its "=" is named, and a key read as text (the name) is
// never taken for a bad number.
TEST_F(LevelCheckTest, TheCheckerKnowsEveryKeyTheReaderReads) {
    std::ifstream file(kFixtures + "clean.lvl");
    std::string clean((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(clean.empty());
    auto says = [](const std::vector<LevelChecker::Problem>& problems, int line, const std::string& text) {
        for (const LevelChecker::Problem& problem : problems)
            if (problem.line == line && problem.message.find(text) != std::string::npos) return true;
        return false;
    };
    ASSERT_GE(Level::FileKeys().size(), 10u);
    for (const Level::FileKey& key : Level::FileKeys()) {
        std::string name = key.name;
        std::vector<LevelChecker::Problem> problems = LevelChecker::Check(name + " =1\n" + clean);
        EXPECT_TRUE(says(problems, 1, "'" + name + "' has blanks around it")) << name << ":\n" << AllOf(problems);
    }
    std::vector<LevelChecker::Problem> named = LevelChecker::Check("name=Dock One\nname=Dock Two\n" + clean);
    EXPECT_TRUE(says(named, 2, "'name' is given again (first on line 1)")) << AllOf(named);
    EXPECT_FALSE(says(named, 1, "not a number") || says(named, 2, "not a number")) << AllOf(named);
    EXPECT_EQ(named.size(), 1u) << AllOf(named);
}

TEST_F(LevelCheckTest, AMissingFileIsOneProblem) {
    std::vector<LevelChecker::Problem> problems = LevelChecker::CheckFile(kFixtures + "no_such_level.lvl");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "cannot read the file");
}

// The edges of the visible diamond and of the covered corners of the screen.
TEST_F(LevelCheckTest, ScreenRulesFollowTheDiamondAndTheButtons) {
    struct Case {
        int x, y;
        bool onScreen, underBar, underPause, gateCut;
    } cases[] = {
        {0, 10, true, true, false, true},      // x + y = 10, y - x = 10: left corner, low
        {0, 9, false, true, false, true},      // x + y = 9
        {1, 10, true, true, false, false},     // x + y = 11: room for a gate
        {13, 12, true, false, false, false},   // x + y = 25
        {13, 13, false, false, false, false},  // x + y = 26
        {12, 0, true, false, false, true},     // y - x = -12
        {13, 0, false, false, false, true},    // y - x = -13
        {12, 4, true, false, false, false},    // y - x = -8: a gate's top at the top edge
        {13, 4, true, false, false, true},     // y - x = -9
        {4, 15, true, true, false, false},     // y - x = 11
        {3, 15, false, true, false, false},    // y - x = 12
        {5, 12, true, false, false, false},    // y - x = 7: just above the score line
        {5, 13, true, true, false, false},     // y - x = 8
        {17, 8, true, false, true, true},      // at the pause button's middle
        {17, 7, true, false, false, true},     // 20 pixels left of it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelChecker::IsOnScreen(c.x, c.y), c.onScreen) << c.x << ", " << c.y;
        EXPECT_EQ(LevelChecker::IsUnderScoreBar(c.x, c.y), c.underBar) << c.x << ", " << c.y;
        EXPECT_EQ(LevelChecker::IsUnderPauseButton(c.x, c.y), c.underPause) << c.x << ", " << c.y;
        EXPECT_EQ(LevelChecker::IsGateCut(c.x, c.y), c.gateCut) << c.x << ", " << c.y;
    }
}
