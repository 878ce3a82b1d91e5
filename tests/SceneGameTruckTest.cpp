#include "tests/SceneGameTest.h"

namespace {

class SceneGameTruckTest : public SceneGameTest {
protected:
    // Steps one truck alone until the condition holds; the number of steps,
    // or -1 when it did not happen within the limit.
    template <typename Condition>
    int StepTruckUntil(Truck& truck, Condition done, int limit = 2000) {
        for (int step = 1; step <= limit; ++step) {
            game->DoTruck(truck);
            if (done()) return step;
        }
        return -1;
    }
};

// A truck docking at (1, 0) that puts its crates onto (2, 0).
const std::string kOneTruck =
    LevelText({"VABBBJ"}, "crateinterval=10\ncratespertruck=3\ntruckdelay=20\namountoftrucks=2\n");

TEST_F(SceneGameTruckTest, ATruckBacksUpToItsDockInTwoAndAHalfSeconds) {
    for (const char* row : {"VABJ", "AAAJ"}) {
        // 'V' drives along +x to (1, 0); 'W' in the second row along -y to (3, 1).
        Play(LevelText({row, std::string(row) == "AAAJ" ? "AAAW" : ""}));
        Truck& truck = row[0] == 'V' ? TruckAt(0, 0) : TruckAt(3, 1);
        int steps = StepTruckUntil(truck, [&] { return truck.docked; });
        EXPECT_GE(steps, 249) << row;
        EXPECT_LE(steps, 251) << row;
        EXPECT_FLOAT_EQ(truck.position.x, truck.dock.x);
        EXPECT_FLOAT_EQ(truck.position.y, truck.dock.y);
        EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
    }
}

TEST_F(SceneGameTruckTest, ADockedTruckPutsACrateDownEveryIntervalWhileTheCellIsFree) {
    Play(kOneTruck);
    Truck& truck = TruckAt(0, 0);
    truck.crateCountdown = 0;
    StepTruckUntil(truck, [&] { return truck.docked; });
    game->DoTruck(truck);
    std::vector<Crate*> crates = Crates();
    ASSERT_EQ(crates.size(), 1u);
    Crate& crate = *crates[0];
    EXPECT_FLOAT_EQ(crate.position.x, 1.0f);
    EXPECT_EQ(crate.direction, 0);
    EXPECT_EQ(crate.color, GameColor::BLUE);
    EXPECT_EQ(crate.score, 0u);
    EXPECT_EQ(crate.link, At(2, 0));
    EXPECT_EQ(At(2, 0)->link, &crate);
    EXPECT_EQ(truck.cratesLeft, 2);
    EXPECT_EQ(truck.crateCountdown, 9);

    // The cell stays claimed: the countdown runs on below zero, and the next
    // crate goes down on the step the cell is free.
    for (int step = 0; step < 30; ++step) game->DoTruck(truck);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 1);
    EXPECT_EQ(truck.crateCountdown, -21);
    At(2, 0)->link = nullptr;
    game->DoTruck(truck);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 2);
    EXPECT_EQ(truck.cratesLeft, 1);
}

TEST_F(SceneGameTruckTest, ATruckWithoutACellInFrontNeverUnloads) {
    Play(LevelText({"VAAAJ"}));
    Truck& truck = TruckAt(0, 0);
    for (int step = 0; step < 2000; ++step) game->DoTruck(truck);
    EXPECT_TRUE(truck.docked);
    EXPECT_EQ(truck.cratesLeft, 10);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
}

TEST_F(SceneGameTruckTest, AnEmptyTruckLeavesWaitsAndComesBackWhileReturnsLast) {
    Play(kOneTruck);
    Truck& truck = TruckAt(0, 0);
    StepTruckUntil(truck, [&] { return truck.docked; });
    truck.cratesLeft = 0;
    int leaving = StepTruckUntil(truck, [&] { return truck.waitCountdown > 0; });
    EXPECT_NEAR(leaving, 350, 1);
    EXPECT_FLOAT_EQ(truck.position.x, -6.0f);
    EXPECT_EQ(truck.waitCountdown, 20);
    int waiting = StepTruckUntil(truck, [&] { return truck.waitCountdown == 0; });
    EXPECT_EQ(waiting, 20);
    EXPECT_EQ(game->GetLevel().amountOfTrucks, 1);
    EXPECT_EQ(truck.cratesLeft, 3);
    EXPECT_FALSE(truck.docked);
    int back = StepTruckUntil(truck, [&] { return truck.docked; });
    EXPECT_NEAR(back, 350, 1);

    // The second return uses up the count: the truck stays away.
    truck.cratesLeft = 0;
    StepTruckUntil(truck, [&] { return truck.waitCountdown > 0; });
    StepTruckUntil(truck, [&] { return truck.waitCountdown == 0; });
    EXPECT_EQ(game->GetLevel().amountOfTrucks, 0);
    float away = truck.position.x;
    for (int step = 0; step < 1000; ++step) game->DoTruck(truck);
    EXPECT_FALSE(truck.docked);
    EXPECT_FLOAT_EQ(truck.position.x, away);
    EXPECT_FLOAT_EQ(truck.position.y, 0.0f);
}

TEST_F(SceneGameTruckTest, WithNoReturnsLeftTrucksDriveOutAlongTheirOwnRoad) {
    // Neither truck ever arrives; both drive back 7 tiles and stop there.
    Play(LevelText({"VABJ", "AAAW", ""}, "amountoftrucks=0\n"));
    Truck& along = TruckAt(0, 0);
    Truck& across = TruckAt(3, 1);
    for (int step = 0; step < 3000; ++step) {
        game->DoTruck(along);
        game->DoTruck(across);
    }
    EXPECT_FLOAT_EQ(along.position.x, -6.0f);
    EXPECT_FLOAT_EQ(along.position.y, 0.0f);
    EXPECT_FLOAT_EQ(across.position.x, 3.0f);
    EXPECT_FLOAT_EQ(across.position.y, 8.0f);
    EXPECT_FALSE(along.docked || across.docked);
}

TEST_F(SceneGameTruckTest, TrucksOfALevelWithoutGatesBringNothing) {
    Play(LevelText({"VABBB"}, "truckdelay=20\namountoftrucks=1\n"));
    Truck& truck = TruckAt(0, 0);
    StepTruckUntil(truck, [&] { return truck.docked; });
    game->DoTruck(truck);
    EXPECT_EQ(truck.cratesLeft, 0);
    EXPECT_EQ(CountOnBoard(Object::CRATE), 0);
}

TEST_F(SceneGameTruckTest, TwoTrucksShareTheLevelsReturns) {
    // One return for two trucks: both come once, the first to empty uses the
    // return up while it waits, and neither comes back.
    Play(LevelText({"VABBB", "", "VABBBBBB"},
                   "crateinterval=5\ncratespertruck=2\ntruckdelay=30\namountoftrucks=1\ncratespeed=500000\n"));
    Truck* trucks[2] = {&TruckAt(0, 0), &TruckAt(0, 2)};
    int arrivals[2] = {0, 0};
    bool wasDocked[2] = {false, false};
    for (int step = 0; step < 4000; ++step) {
        game->Step();
        for (int i = 0; i < 2; ++i) {
            if (trucks[i]->docked && !wasDocked[i]) ++arrivals[i];
            wasDocked[i] = trucks[i]->docked;
        }
    }
    EXPECT_EQ(arrivals[0], 1);
    EXPECT_EQ(arrivals[1], 1);
    EXPECT_EQ(game->GetLevel().amountOfTrucks, 0);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->HasWon());
}

} // namespace
