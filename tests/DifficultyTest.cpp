/*
 * Tests the difficulty tooling at three levels: the search for the longest passing reaction delay,
 * the rules that a campaign's figures must keep, and simulated players on level files. The first
 * two work on made-up predicates and figures, so no game runs there. The last plays .lvl files
 * through a Playtester with fixed seeds and compares lives lost, flips and trucks turned back. The
 * rule tests start from one curve that passes and change a single figure in a fresh copy of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "devtools/CurveRules.h"
#include "devtools/Playtester.h"
#include "devtools/ReactionBudget.h"
#include "game/SceneGame.h"
#include "devtools/Harness.h"
#include "tests/support/BotTest.h"

namespace {

const int kStepLimit = 20000;
const std::string kClean = "tests/data/levelcheck/clean.lvl";

class DifficultyTest : public BotTest {
protected:
    // The delay goes to the Playtester in hundredths of a second, so 0.3 becomes 30 and 2.0
    // becomes 200. Rounding matters because a plain cast cuts a product that lands just below a
    // whole number: 0.29 * 100 would give 28.
    int LivesLostOverSeeds(Playtester::Hand hand, double seconds, const std::string& path) {
        int lost = 0;
        for (unsigned int seed : {1u, 2u, 3u}) {
            Playtester player(hand, static_cast<int>(std::lround(seconds * 100)));
            Playtester::Result result = player.PlayFile(path, seed, kStepLimit);
            // EXPECT, since gtest's ASSERT macros only work in functions that return void. After a
            // run that is not cleared the loop goes on, and its lost lives still count in the sum.
            EXPECT_TRUE(result.cleared) << path << " seed " << seed;
            lost += result.livesLost;
        }
        return lost;
    }
};

} // namespace

// The grid search: coarse steps from the ceiling down, then the fine steps
// just above the first coarse delay that passed.
TEST(ReactionBudgetSearch, FindsTheLongestPassingDelayOfTheGrid) {
    struct Case {
        const char* what;
        // The 1e-9 in the predicates lets a grid delay pass although its floating-point value is a
        // hair above the limit. The island case passes up to 0.3 and again at 1.0: coming down
        // from 2.0, the search meets 1.0 first and must answer 1.00, not 0.30.
        std::function<bool(double)> passes;
        double ceiling;
        double budget;
    } cases[] = {
        {"up to 0.6 s", [](double d) { return d <= 0.6 + 1e-9; }, 2.0, 0.60},
        {"everything", [](double) { return true; }, 2.0, 2.00},
        {"nothing", [](double) { return false; }, 2.0, 0.00},
        {"below the coarse steps", [](double d) { return d <= 0.1 + 1e-9; }, 2.0, 0.10},
        {"a ceiling off the coarse steps", [](double d) { return d <= 0.5 + 1e-9; }, 0.65, 0.50},
        {"a passing island above a hole", [](double d) { return d <= 0.3 || std::fabs(d - 1.0) < 1e-9; }, 2.0, 1.00},
        {"just under a coarse step", [](double d) { return d <= 1.7 + 1e-9; }, 2.0, 1.70},
    };
    for (const Case& c : cases) EXPECT_NEAR(ReactionBudget::Search(c.passes, c.ceiling), c.budget, 1e-9) << c.what;
}

namespace {
// Gives the flawless figures the same values as the plain ones, so that a case changing touch or
// pad moves only that one. Figures not set here, such as trucksTurnedBack, keep their defaults.
ReactionBudget::Figures Budget(double touch, double pad) {
    ReactionBudget::Figures figures;
    figures.touch = touch;
    figures.touchFlawless = touch;
    figures.pad = pad;
    figures.padFlawless = pad;
    figures.botCleared = true;
    return figures;
}

// Must break no rule, or every case below would report more than its own complaint. The last level
// has the lowest figures, and the touch figure falls by at most 0.4 between neighbours.
std::vector<CurveRules::Entry> AGoodCurve() {
    return {{1, "start", Budget(2.0, 2.0)}, {2, "start", Budget(1.6, 1.5)}, {3, "start", Budget(1.3, 1.2)},
            {4, "turns", Budget(1.0, 0.9)}, {5, "turns", Budget(0.7, 0.6)}, {6, "end", Budget(0.5, 0.4)}};
}
} // namespace

TEST(CurveRulesCheck, EachBrokenRuleIsNamedWithItsLevel) {
    EXPECT_TRUE(CurveRules::Check(AGoodCurve()).empty());
    struct Case {
        const char* what;
        // Edits the copy in place; the index is one less than the level number, so c[4] is level
        // 5. That case turns the drop from 1.0 to 0.7 into one from 1.0 to 0.65, which is enough
        // to count as a wall.
        std::function<void(std::vector<CurveRules::Entry>&)> change;
        std::string expected;  // the start of the one complaint
    } cases[] = {
        {"a first level too quick", [](auto& c) { c[2].figures.touch = 1.15; }, "level 3: a first level"},
        {"a wall in a group", [](auto& c) { c[4].figures.touch = 0.65; }, "level 5: a wall in its group"},
        {"too quick for a person", [](auto& c) { c[5].figures.touch = 0.4; }, "level 6: needs 0.40 s"},
        {"the pad cannot clear it", [](auto& c) { c[3].figures.pad = 0.2; }, "level 4: the pad model"},
        {"a harder level before the last", [](auto& c) { c[5].figures.touch = 0.75; }, "level 5 is harder than the last"},
        {"the bot fails", [](auto& c) { c[1].figures.botCleared = false; }, "level 2: the bot does not clear it"},
        {"a truck turns back", [](auto& c) { c[3].figures.trucksTurnedBack = 1; }, "level 4: a loaded truck turns back"},
    };
    for (const Case& c : cases) {
        std::vector<CurveRules::Entry> campaign = AGoodCurve();
        c.change(campaign);
        std::vector<std::string> broken = CurveRules::Check(campaign);
        // Exactly one complaint shows that the change upset no other rule, and it makes sure that
        // broken[0] exists before it is read.
        ASSERT_EQ(broken.size(), 1u) << c.what;
        EXPECT_EQ(broken[0].compare(0, c.expected.size(), c.expected), 0) << c.what << ": " << broken[0];
    }
    // A steep step between two groups is a new idea, not a wall.
    std::vector<CurveRules::Entry> campaign = AGoodCurve();
    // The drop from 1.3 to 0.8 is steeper than the wall case above, but level 3 is in "start" and
    // level 4 in "turns".
    campaign[3].figures.touch = 0.8;
    EXPECT_TRUE(CurveRules::Check(campaign).empty());
}

TEST(CurveRulesCheck, TheGroupIsTheFilesGroupLine) {
    EXPECT_EQ(CurveRules::GroupOf("tests/data/playtest/grouped.lvl"), "Off the Edge");
    EXPECT_EQ(CurveRules::GroupOf(kClean), "");
}

// A quick player keeps every crate of the small level; one who takes two
// seconds for each action lets some go wrong, by touch and by pad alike.
TEST_F(DifficultyTest, ASlowerPlayerModelLosesLivesAQuickOneKeeps) {
    for (Playtester::Hand hand : {Playtester::TOUCH, Playtester::PAD, Playtester::PAD_ARROWS}) {
        SCOPED_TRACE(hand);
        EXPECT_EQ(LivesLostOverSeeds(hand, 0.3, kClean), 0);
        EXPECT_GT(LivesLostOverSeeds(hand, 2.0, kClean), 0);
    }
}

// The pad model walks the key cursor and presses the action button: its
// flips are counted, and no touch reaches the screen.
TEST_F(DifficultyTest, ThePadModelFlipsSwitchesWithTheKeyCursor) {
    Playtester pad(Playtester::PAD, 30);
    Playtester::Result result = pad.PlayFile(kClean, 1, kStepLimit);
    ASSERT_TRUE(result.cleared);
    EXPECT_GT(result.touches, 0);
    EXPECT_GT(result.score, 0);
}

TEST_F(DifficultyTest, ALoadedTruckTurningBackIsCounted) {
    Playtester bot;
    // The same bot plays on afterwards, so the zeros below also show that the count of 1 does not
    // carry over into the next run.
    EXPECT_EQ(bot.PlayFile("tests/data/playtest/turning_back.lvl", 3, kStepLimit).trucksTurnedBack, 1);
    for (unsigned int seed : {1u, 2u, 3u}) EXPECT_EQ(bot.PlayFile(kClean, seed, kStepLimit).trucksTurnedBack, 0);
}
