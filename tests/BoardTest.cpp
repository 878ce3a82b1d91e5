#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Conveyor.h"
#include "game/Crate.h"
#include "game/Truck.h"
#include "tests/support/LevelText.h"

// The board's rules on their own: no window, no scene.
namespace {

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { srand(1); }

    void Play(const std::string& text) { board.Load(LevelFromText(text)); }
    Object* At(int x, int y) { return board.GetLevel().GetObjectAt(x, y); }
    Conveyor& ConveyorAt(int x, int y) { return static_cast<Conveyor&>(*At(x, y)); }
    Truck& TruckAt(int x, int y) { return static_cast<Truck&>(*At(x, y)); }

    // A crate standing on (x, y) whose first cell (tx, ty) is claimed for it,
    // as a truck puts it down.
    void PutCrate(Crate& crate, int tx, int ty) {
        crate.link = At(tx, ty);
        At(tx, ty)->link = &crate;
    }
    int Crates() { return static_cast<int>(board.GetCrates().size()); }

    // Steps one truck alone until the condition holds; the number of steps,
    // or -1 when it did not happen within the limit.
    template <typename Condition>
    int StepTruckUntil(Truck& truck, Condition done, int limit = 2000) {
        for (int step = 1; step <= limit; ++step) {
            board.DoTruck(truck);
            if (done()) return step;
        }
        return -1;
    }

    Board board;
};

// ---- Crates ----

TEST_F(BoardTest, ACrateTravelsTheCrateSpeedAndClaimsCellAfterCell) {
    struct Case {
        float speed;
        float endX;
        int claimedX;
    } cases[] = {
        {0.25f, 0.25f, 1},  // on its way to the first cell
        {1.5f, 1.5f, 2},    // reaches the first cell, claims the next, goes on
        {3.5f, 3.5f, 4},    // crosses several cells in one step
    };
    for (const Case& c : cases) {
        Play(LevelText({"BBBBBBB"}, CrateSpeedLine(c.speed)));
        Crate crate(0, 0, 0, GameColor::BLUE, 0);
        PutCrate(crate, 1, 0);
        EXPECT_FALSE(board.DoCrate(crate));
        EXPECT_NEAR(crate.position.x, c.endX, 1e-5f);
        EXPECT_FLOAT_EQ(crate.position.y, 0.0f);
        EXPECT_EQ(crate.link, At(c.claimedX, 0));
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(At(x, 0)->link, x == c.claimedX ? &crate : nullptr) << c.speed << " cell " << x;
    }
}

TEST_F(BoardTest, ACrateRunningOffTheBeltsVanishesWithoutADelivery) {
    // The way ahead is an empty cell, or the edge of the board.
    for (const char* row : {"BBA", "AAAAAAAAAAAAAAAABB"}) {
        Play(LevelText({row}, CrateSpeedLine(3.0f)));
        int last = static_cast<int>(std::string(row).rfind('B'));
        Crate crate(static_cast<float>(last - 1), 0, 0, GameColor::BLUE, 50);
        PutCrate(crate, last, 0);
        EXPECT_TRUE(board.DoCrate(crate));
        EXPECT_EQ(At(last, 0)->link, nullptr);
        EXPECT_TRUE(board.TakeMoves().deliveries.empty());
    }
}

TEST_F(BoardTest, ACrateWaitsOnItsCellWhileTheNextIsClaimed) {
    Play(LevelText({"BBBB"}, CrateSpeedLine(1.5f)));
    Crate blocker(2, 0, 0, GameColor::BLUE, 0);
    At(2, 0)->link = &blocker;
    Crate crate(0, 0, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 0);
    EXPECT_FALSE(board.DoCrate(crate));
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_EQ(crate.link, At(1, 0));
    EXPECT_EQ(At(1, 0)->link, &crate);
    At(2, 0)->link = nullptr;
    EXPECT_FALSE(board.DoCrate(crate));
    EXPECT_FLOAT_EQ(crate.position.x, 2.5f);
    EXPECT_EQ(At(1, 0)->link, nullptr);
}

TEST_F(BoardTest, AWaitingCrateTakesTheOtherWayWhenItsSwitchIsFlipped) {
    // The switch at (1, 1) sends crates up to (1, 0), or after a flip down to (1, 2).
    Play(LevelText({"AB", "BF", "ABB"}, CrateSpeedLine(1.0f)));
    Crate blocker(1, 0, 0, GameColor::BLUE, 0);
    At(1, 0)->link = &blocker;
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);
    board.DoCrate(crate);
    EXPECT_EQ(crate.link, At(1, 1));
    EXPECT_EQ(crate.direction, 1);
    ConveyorAt(1, 1).Switch();
    board.DoCrate(crate);
    // It turned down at once and rode a whole tile to (1, 2).
    EXPECT_EQ(crate.link, At(2, 2));
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_FLOAT_EQ(crate.position.y, 2.0f);
    EXPECT_EQ(At(1, 1)->link, nullptr);
}

TEST_F(BoardTest, TheEarlierCrateClaimsACellThatTwoHeadFor) {
    // (0, 1) and (1, 0) both lead onto (1, 1).
    Play(LevelText({"AE", "BB", ""}, CrateSpeedLine(1.0f)));
    Crate first(-1, 1, 0, GameColor::BLUE, 0);
    PutCrate(first, 0, 1);
    Crate second(1, -1, 3, GameColor::BLUE, 0);
    PutCrate(second, 1, 0);
    board.DoCrate(first);
    board.DoCrate(second);
    EXPECT_EQ(first.link, At(1, 1));
    EXPECT_EQ(second.link, At(1, 0));
    EXPECT_FLOAT_EQ(second.position.y, 0.0f);
}

TEST_F(BoardTest, EachSwitchIsCreditedOnceHoweverOftenItIsRidden) {
    // A loop through one switch: (1, 1) up to (1, 0), left to (0, 0), down to
    // (0, 1), right back onto the switch.
    Play(LevelText({"ED", "BF"}, CrateSpeedLine(1.0f)));
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);  // the first cell is the truck's gift: no points
    EXPECT_EQ(crate.score, 0u);
    for (int step = 0; step < 3; ++step) board.DoCrate(crate);
    EXPECT_EQ(crate.score, 0u);
    board.DoCrate(crate);
    EXPECT_EQ(crate.link, At(1, 1));
    EXPECT_EQ(crate.score, 25u);
    for (int step = 0; step < 8; ++step) board.DoCrate(crate);
    EXPECT_EQ(crate.score, 25u);
    EXPECT_EQ(crate.visitedSwitches.size(), 1u);
}

// Into a side-0 gate along +x, and into a side-1 gate along -y from below.
TEST_F(BoardTest, ADeliveryTellsTheGateTheColoursThePointsAndTheStars) {
    struct Case {
        const char* what;
        GameColor::ColorType color;
        unsigned int carried;
        bool right;
        size_t stars;
    } cases[] = {
        {"right, nothing carried", GameColor::BLUE, 0, true, 4},
        {"right, one switch", GameColor::BLUE, 25, true, 7},
        {"right, two switches", GameColor::BLUE, 50, true, 10},
        {"wrong", GameColor::RED, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(LevelText({"BJ"}, CrateSpeedLine(2.0f)));
        Crate crate(0, 0, 0, c.color, c.carried);
        PutCrate(crate, 1, 0);
        EXPECT_TRUE(board.DoCrate(crate));
        EXPECT_EQ(At(1, 0)->link, nullptr);
        EXPECT_EQ(crate.link, nullptr);
        std::vector<Board::Delivery> deliveries = board.TakeMoves().deliveries;
        ASSERT_EQ(deliveries.size(), 1u);
        const Board::Delivery& delivery = deliveries[0];
        EXPECT_EQ(delivery.crateColor, c.color);
        EXPECT_EQ(delivery.gateColor, GameColor::BLUE);
        EXPECT_EQ(delivery.right, c.right);
        EXPECT_EQ(delivery.points, static_cast<int>(c.carried));
        EXPECT_FLOAT_EQ(delivery.position.x, 1.0f);
        EXPECT_FLOAT_EQ(delivery.position.y, 0.0f);
        ASSERT_EQ(delivery.stars.size(), c.stars);
        for (const Board::StarThrow& star : delivery.stars) {
            EXPECT_GE(star.velocity.x, -2.5f);
            EXPECT_LE(star.velocity.x, 2.0f);
            EXPECT_GE(star.delay, 0);
            EXPECT_LT(star.delay, 40);
        }
        EXPECT_TRUE(board.TakeMoves().deliveries.empty()) << "a delivery is told once";
    }
    Play(LevelText({"BRJ", "AAC"}, CrateSpeedLine(2.0f)));
    Crate fromBelow(2, 2, 1, GameColor::RED, 0);
    PutCrate(fromBelow, 2, 1);
    EXPECT_TRUE(board.DoCrate(fromBelow));
    std::vector<Board::Delivery> deliveries = board.TakeMoves().deliveries;
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].gateColor, GameColor::BLUE);
    EXPECT_FLOAT_EQ(deliveries[0].position.y, 0.0f);
    EXPECT_FALSE(deliveries[0].right);
}

TEST_F(BoardTest, ACrateWithoutACellIsRemoved) {
    Play(LevelText({"BJ"}, CrateSpeedLine(1.0f)));
    Crate crate(0, 0, 0, GameColor::BLUE, 0);
    EXPECT_TRUE(board.DoCrate(crate));
}

TEST_F(BoardTest, AnAbsurdSpeedStillEndsTheStep) {
    // A ring of four belts and a crate speed of hundreds of tiles a step.
    Play(LevelText({"ED", "BC"}, "cratespeed=2000000000\n"));
    Crate crate(0, 1, 0, GameColor::BLUE, 0);
    PutCrate(crate, 1, 1);
    EXPECT_FALSE(board.DoCrate(crate));
    int claimed = 0;
    for (Object* cell : board.GetLevel().objects)
        if (cell != nullptr && cell->link == &crate) ++claimed;
    EXPECT_EQ(claimed, 1);
}

// ---- Trucks ----

// A truck docking at (1, 0) that puts its crates onto (2, 0).
const std::string kOneTruck =
    LevelText({"VABBBJ"}, "crateinterval=10\ncratespertruck=3\ntruckdelay=20\namountoftrucks=2\n");

TEST_F(BoardTest, ATruckBacksUpToItsDockInTwoAndAHalfSeconds) {
    for (const char* row : {"VABJ", "AAAJ"}) {
        // 'V' drives along +x to (1, 0); 'W' in the second row along -y to (3, 1).
        Play(LevelText({row, std::string(row) == "AAAJ" ? "AAAW" : ""}));
        Truck& truck = row[0] == 'V' ? TruckAt(0, 0) : TruckAt(3, 1);
        int steps = StepTruckUntil(truck, [&] { return truck.docked; });
        EXPECT_GE(steps, 249) << row;
        EXPECT_LE(steps, 251) << row;
        EXPECT_FLOAT_EQ(truck.position.x, truck.dock.x);
        EXPECT_FLOAT_EQ(truck.position.y, truck.dock.y);
        EXPECT_EQ(Crates(), 0);
        EXPECT_EQ(board.TakeMoves().trucksBacking, 1) << "the engine sounds once as it sets off";
    }
}

TEST_F(BoardTest, ADockedTruckPutsACrateDownEveryIntervalWhileTheCellIsFree) {
    Play(kOneTruck);
    Truck& truck = TruckAt(0, 0);
    truck.crateCountdown = 0;
    StepTruckUntil(truck, [&] { return truck.docked; });
    board.TakeMoves();
    board.DoTruck(truck);
    ASSERT_EQ(Crates(), 1);
    EXPECT_EQ(board.TakeMoves().cratesUnloaded, 1);
    const Crate& crate = board.GetCrates().front();
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_EQ(crate.direction, 0);
    EXPECT_EQ(crate.color, GameColor::BLUE);
    EXPECT_EQ(crate.score, 0u);
    EXPECT_EQ(crate.link, At(2, 0));
    EXPECT_EQ(At(2, 0)->link, &crate);
    EXPECT_EQ(truck.cratesLeft, 2);
    EXPECT_EQ(truck.crateCountdown, 9);
    EXPECT_EQ(board.GetDrawList().back(), &crate);

    // The cell stays claimed: the countdown runs on below zero, and the next
    // crate goes down on the step the cell is free.
    for (int step = 0; step < 30; ++step) board.DoTruck(truck);
    EXPECT_EQ(Crates(), 1);
    EXPECT_EQ(truck.crateCountdown, -21);
    At(2, 0)->link = nullptr;
    board.DoTruck(truck);
    EXPECT_EQ(Crates(), 2);
    EXPECT_EQ(truck.cratesLeft, 1);
}

TEST_F(BoardTest, ATruckWithoutACellInFrontNeverUnloads) {
    Play(LevelText({"VAAAJ"}));
    Truck& truck = TruckAt(0, 0);
    for (int step = 0; step < 2000; ++step) board.DoTruck(truck);
    EXPECT_TRUE(truck.docked);
    EXPECT_EQ(truck.cratesLeft, 10);
    EXPECT_EQ(Crates(), 0);
}

TEST_F(BoardTest, AnEmptyTruckLeavesWaitsAndComesBackWhileReturnsLast) {
    Play(kOneTruck);
    Truck& truck = TruckAt(0, 0);
    StepTruckUntil(truck, [&] { return truck.docked; });
    board.DoTruck(truck);  // at work at its dock
    truck.cratesLeft = 0;
    board.TakeMoves();
    int leaving = StepTruckUntil(truck, [&] { return truck.waitCountdown > 0; });
    EXPECT_NEAR(leaving, 350, 1);
    EXPECT_EQ(board.TakeMoves().trucksDriving, 1);
    EXPECT_FLOAT_EQ(truck.position.x, -6.0f);
    EXPECT_EQ(truck.waitCountdown, 20);
    int waiting = StepTruckUntil(truck, [&] { return truck.waitCountdown == 0; });
    EXPECT_EQ(waiting, 20);
    EXPECT_EQ(board.GetLevel().amountOfTrucks, 1);
    EXPECT_EQ(truck.cratesLeft, 3);
    EXPECT_FALSE(truck.docked);
    int back = StepTruckUntil(truck, [&] { return truck.docked; });
    EXPECT_NEAR(back, 350, 1);

    // The second return uses up the count: the truck stays away.
    truck.cratesLeft = 0;
    StepTruckUntil(truck, [&] { return truck.waitCountdown > 0; });
    StepTruckUntil(truck, [&] { return truck.waitCountdown == 0; });
    EXPECT_EQ(board.GetLevel().amountOfTrucks, 0);
    float away = truck.position.x;
    for (int step = 0; step < 1000; ++step) board.DoTruck(truck);
    EXPECT_FALSE(truck.docked);
    EXPECT_FLOAT_EQ(truck.position.x, away);
    EXPECT_FLOAT_EQ(truck.position.y, 0.0f);
}

TEST_F(BoardTest, WithNoReturnsLeftTrucksDriveOutAlongTheirOwnRoad) {
    // Neither truck ever arrives; both drive back 7 tiles and stop there.
    Play(LevelText({"VABJ", "AAAW", ""}, "amountoftrucks=0\n"));
    Truck& along = TruckAt(0, 0);
    Truck& across = TruckAt(3, 1);
    for (int step = 0; step < 3000; ++step) {
        board.DoTruck(along);
        board.DoTruck(across);
    }
    EXPECT_FLOAT_EQ(along.position.x, -6.0f);
    EXPECT_FLOAT_EQ(along.position.y, 0.0f);
    EXPECT_FLOAT_EQ(across.position.x, 3.0f);
    EXPECT_FLOAT_EQ(across.position.y, 8.0f);
    EXPECT_FALSE(along.docked || across.docked);
}

TEST_F(BoardTest, TrucksOfALevelWithoutGatesBringNothing) {
    Play(LevelText({"VABBB"}, "truckdelay=20\namountoftrucks=1\n"));
    Truck& truck = TruckAt(0, 0);
    StepTruckUntil(truck, [&] { return truck.docked; });
    board.DoTruck(truck);
    EXPECT_EQ(truck.cratesLeft, 0);
    EXPECT_EQ(Crates(), 0);
}

TEST_F(BoardTest, TwoTrucksShareTheLevelsReturnsAndTheBoardIsClearedAfterThem) {
    // One return for two trucks: both come once, the first to empty uses the
    // return up while it waits, and neither comes back.
    Play(LevelText({"VABBB", "", "VABBBBBB"},
                   "crateinterval=5\ncratespertruck=2\ntruckdelay=30\namountoftrucks=1\ncratespeed=500000\n"));
    Truck* trucks[2] = {&TruckAt(0, 0), &TruckAt(0, 2)};
    int arrivals[2] = {0, 0};
    bool wasDocked[2] = {false, false};
    for (int step = 0; step < 4000 && !board.IsCleared(); ++step) {
        board.Step();
        for (int i = 0; i < 2; ++i) {
            if (trucks[i]->docked && !wasDocked[i]) ++arrivals[i];
            wasDocked[i] = trucks[i]->docked;
        }
    }
    EXPECT_EQ(arrivals[0], 1);
    EXPECT_EQ(arrivals[1], 1);
    EXPECT_EQ(board.GetLevel().amountOfTrucks, 0);
    EXPECT_TRUE(board.IsCleared());
    EXPECT_EQ(Crates(), 0);
}

// ---- The walk and the drawing order ----

// The crates live in the board's own container and appear in the draw list:
// the two must agree whatever the walk put down or took away.
TEST_F(BoardTest, TheDrawListHoldsExactlyTheCratesOnTheBoard) {
    Play(LevelText({"VABBBJ"}, "crateinterval=3\ncratespeed=3000000\n"));
    int unloaded = 0, delivered = 0;
    for (int step = 0; step < 1500; ++step) {
        Board::Moves moves = board.Step();
        unloaded += moves.cratesUnloaded;
        delivered += static_cast<int>(moves.deliveries.size());
        int listed = 0;
        for (Object* object : board.GetDrawList())
            if (object->type == Object::CRATE) ++listed;
        ASSERT_EQ(listed, Crates()) << "step " << step;
    }
    EXPECT_GT(delivered, 0);
    EXPECT_EQ(Crates(), unloaded - delivered);
}

} // namespace
