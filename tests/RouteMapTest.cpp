#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/Level.h"
#include "devtools/RouteMap.h"
#include "game/Truck.h"
#include "devtools/Harness.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// A level whose rows are padded to 18 cells with empty ones.
Level Board(const std::vector<std::string>& rows) {
    std::string tiles;
    for (const std::string& row : rows) tiles += row + std::string(18 - row.size(), 'A');
    std::istringstream in("width=18\nheight=" + std::to_string(rows.size()) + "\ncrateinterval=50\ntiles=" + tiles +
                          "\n");
    return Level(in);
}

class RouteMapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Harness::OpenWindow()); }
    void TearDown() override { level.Terminate(); }

    Level level;
};

// A truck at (0, 2) puts crates on (2, 2); the switch at (3, 2) turns left
// (-y) into a blue gate at (3, 1) or right (+y) onto a belt to a red gate.
const std::vector<std::string> kFork = {
    "AAAK",
    "",
    "VABF",
    "AAABR",
};

} // namespace

TEST_F(RouteMapTest, ASwitchLeadsEachColourTheShortWayToItsGate) {
    level = Board(kFork);
    RouteMap routes(level);
    int front = routes.SlotOf(2, 2);
    int fork = routes.SlotOf(3, 2);
    ASSERT_EQ(routes.Trucks().size(), 1u);
    EXPECT_EQ(routes.FrontOf(*routes.Trucks()[0]), front);
    struct Case {
        GameColor::ColorType color;
        int fromFront, fromFork, turn;
    } cases[] = {
        {GameColor::BLUE, 2, 1, 1},
        {GameColor::RED, 3, 2, 3},
        {GameColor::GREEN, RouteMap::NO_ROUTE, RouteMap::NO_ROUTE, RouteMap::NO_ROUTE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(routes.CellsToGate(front, c.color), c.fromFront) << GameColor::name[c.color];
        EXPECT_EQ(routes.CellsToGate(fork, c.color), c.fromFork) << GameColor::name[c.color];
        EXPECT_EQ(routes.BestTurn(fork, c.color), c.turn) << GameColor::name[c.color];
    }
}

TEST_F(RouteMapTest, CellsGiveTheirWaysOut) {
    level = Board(kFork);
    RouteMap routes(level);
    EXPECT_EQ(routes.ExitDirections(routes.SlotOf(3, 2)), (std::vector<int>{1, 3}));
    EXPECT_EQ(routes.ExitDirections(routes.SlotOf(2, 2)), (std::vector<int>{0}));
    EXPECT_EQ(routes.ExitDirections(routes.SlotOf(0, 2)), (std::vector<int>{0}));
    EXPECT_TRUE(routes.ExitDirections(routes.SlotOf(3, 1)).empty());
    EXPECT_TRUE(routes.ExitDirections(RouteMap::OFF_BELTS).empty());
    EXPECT_EQ(routes.Next(routes.SlotOf(3, 2), 1), routes.SlotOf(3, 1));
    EXPECT_EQ(routes.Next(routes.SlotOf(3, 1), 1), RouteMap::OFF_BELTS);
    EXPECT_EQ(routes.SlotOf(5, 5), RouteMap::OFF_BELTS);
}

TEST_F(RouteMapTest, OnlyCellsAfterATrucksFrontAreReached) {
    // A second, unfed belt leads to its own yellow gate.
    std::vector<std::string> rows = kFork;
    rows.push_back("AAAAAAABT");
    level = Board(rows);
    RouteMap routes(level);
    const std::vector<bool>& reached = routes.Reached();
    for (auto cell : Cells{{2, 2}, {3, 2}, {3, 1}, {3, 3}, {4, 3}})
        EXPECT_TRUE(reached[routes.SlotOf(cell.first, cell.second)]) << cell.first << ", " << cell.second;
    for (auto cell : Cells{{0, 2}, {7, 4}, {8, 4}})
        EXPECT_FALSE(reached[routes.SlotOf(cell.first, cell.second)]) << cell.first << ", " << cell.second;
    EXPECT_EQ(routes.ReachedFrom(*routes.Trucks()[0]), reached);
    EXPECT_EQ(routes.CellsToGate(routes.SlotOf(7, 4), GameColor::YELLOW), 1);
}

TEST_F(RouteMapTest, ARingWithoutAWayOutKeepsCratesForEver) {
    // The truck's belt runs into a ring of four fixed belts: (2, 2) +y,
    // (2, 3) +x, (3, 3) -y, (3, 2) -x back to (2, 2). A separate red gate
    // stands apart, with two belts of its own leading up into it.
    level = Board({
        "",
        "",
        "VAEDAAAAAAAR",
        "AABCAAAAAAAC",
        "AAAAAAAAAAAC",
    });
    RouteMap routes(level);
    for (auto cell : Cells{{2, 2}, {2, 3}, {3, 3}, {3, 2}})
        EXPECT_FALSE(routes.CanLeave(routes.SlotOf(cell.first, cell.second))) << cell.first << ", " << cell.second;
    EXPECT_EQ(routes.CellsToGate(routes.SlotOf(2, 2), GameColor::RED), RouteMap::NO_ROUTE);
    EXPECT_TRUE(routes.CanLeave(routes.SlotOf(11, 4)));
    EXPECT_EQ(routes.CellsToGate(routes.SlotOf(11, 4), GameColor::RED), 2);
}

TEST_F(RouteMapTest, ABeltRunningOffTheBoardCanStillBeLeft) {
    // The switch's right turn (+y) leads to an empty cell.
    level = Board({"AAAK", "", "VABF"});
    RouteMap routes(level);
    int fork = routes.SlotOf(3, 2);
    EXPECT_EQ(routes.Next(fork, 3), RouteMap::OFF_BELTS);
    EXPECT_TRUE(routes.CanLeave(fork));
    EXPECT_EQ(routes.BestTurn(fork, GameColor::BLUE), 1);
}
