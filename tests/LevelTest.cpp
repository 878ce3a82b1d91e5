/*
 * Builds levels from fixture files or from text made on the spot and checks the fields, the grid
 * of objects and the gate colours that come out. A level is read wholly in its constructor; the
 * tests then inspect its public members. Cells are stored row by row, slot = y * width + x, and an
 * empty cell is a null pointer. The level owns the objects, so pointers taken from the grid last
 * until Terminate or until another level is moved in. The later tests feed sizes, codes and files
 * outside the format and expect a smaller or empty board instead of a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "game/Conveyor.h"
#include "game/FromString.h"
#include "game/Gate.h"
#include "game/Level.h"
#include "game/Truck.h"
#include "tests/ScoreFolder.h"
#include "tests/support/LevelText.h"
#include "devtools/Harness.h"

namespace {

const std::string kFixtures = "tests/data/levels/";

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Harness::OpenWindow()); }
    // Runs after failed tests as well, and may follow a Terminate in the test itself, since a
    // second call finds an empty grid.
    void TearDown() override { level.Terminate(); }

    void Read(const std::string& fixture) {
        // Object pointers from the previous level are invalid from here on.
        level.Terminate();
        level = Level(kFixtures + fixture);
    }
    void ReadText(const std::string& text) {
        level.Terminate();
        level = LevelFromText(text);
    }

    int CountObjects() {
        int count = 0;
        for (Object* object : level.objects)
            if (object != nullptr) ++count;
        return count;
    }

    Level level;
};

TEST(FromStringTest, ReadsADecimalFromTheStartOrLeavesTheValue) {
    struct Case {
        const char* text;
        bool read;
        int value;
    } cases[] = {
        {"18", true, 18},   {"  42", true, 42}, {"-7", true, -7},          {"+5", true, 5},
        {"18abc", true, 18}, {"abc", false, 99}, {"", false, 99},           {"-", false, 99},
        {"99999999999", false, 99},              {"2147483647", true, 2147483647},
    };
    for (const Case& c : cases) {
        // The 99 reveals whether a failed read touched the value. Plain stream extraction stores 0
        // for text that is no number and the largest int on overflow; neither may reach the
        // caller, who relies on keeping the default.
        int value = 99;
        EXPECT_EQ(FromString<int>(c.text, value, std::dec), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(LevelTest, ReadsEveryFieldAndScalesTheSpeeds) {
    // Both fixtures must give the same level, so line endings with a carriage return change
    // neither the numbers nor the grid.
    for (const char* fixture : {"fields.lvl", "fields_crlf.lvl"}) {
        Read(fixture);
        SCOPED_TRACE(fixture);
        EXPECT_EQ(level.width, 18);
        EXPECT_EQ(level.height, 3);
        EXPECT_FLOAT_EQ(level.crateSpeed, 0.01f);
        EXPECT_FLOAT_EQ(level.crateInterval, 150.0f);
        EXPECT_FLOAT_EQ(level.crateSpeedIncrement, 0.00000005f);
        EXPECT_EQ(level.cratesPerTruck, 7);
        EXPECT_EQ(level.truckDelay, 420);
        EXPECT_EQ(level.amountOfTrucks, 3);
        EXPECT_EQ(level.stepCount, 0);
        // 18 columns by 3 rows make 54 slots, nearly all of them null here.
        ASSERT_EQ(level.objects.size(), 54u);
        // The carriage return after the tiles makes nothing.
        EXPECT_EQ(CountObjects(), 1);
        // Slot 20 is cell (2, 1): 1 * 18 + 2.
        ASSERT_NE(level.objects[20], nullptr);
        EXPECT_EQ(level.objects[20]->type, Object::GATE);
        level.Terminate();
    }
}

TEST_F(LevelTest, MissingFileOrKeysLeaveTheStartingValues) {
    Read("no_such_level.lvl");
    EXPECT_TRUE(level.objects.empty());
    EXPECT_TRUE(level.colors.empty());
    EXPECT_EQ(level.width, 0);
    // The defaults are not all zero: a level without these keys still gets 10 crates per truck, a
    // delay of 500 and 5 trucks.
    EXPECT_EQ(level.cratesPerTruck, 10);
    EXPECT_EQ(level.truckDelay, 500);
    EXPECT_EQ(level.amountOfTrucks, 5);
    EXPECT_FLOAT_EQ(level.crateSpeed, 0.0f);

    Level fromEmptyPath("");
    EXPECT_TRUE(fromEmptyPath.objects.empty());
}

// Nothing that is not a plain file of level size is read: no waiting for a
// pipe's writer, no reading on for ever. One line says which file and why.
TEST_F(LevelTest, AFileThatCannotBeALevelIsSaidAndGivesAnEmptyBoard) {
    ScoreFolder folder;
    const std::string rows = LevelText({"BBBJ"});
    std::string padding = "note=";
    // The filler is sized while the padding holds just "note=", and the 1 is for the line feed, so
    // the file comes out at exactly the limit. The unknown key must be skipped and the tiles after
    // it still read.
    padding += std::string(Level::LARGEST_FILE - rows.size() - padding.size() - 1, 'x') + "\n";
    ASSERT_EQ((padding + rows).size(), Level::LARGEST_FILE);
    ScoreFolder::WriteFile("largest.lvl", padding + rows);
    // One extra byte in front puts the file just over the limit.
    ScoreFolder::WriteFile("too-long.lvl", "x" + padding + rows);
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that simply
    // opened it would hang the test here.
    ASSERT_EQ(mkfifo("pipe.lvl", 0600), 0);
    // The link leads to a device that never ends, so the kind of file must be judged behind the
    // link.
    std::filesystem::create_symlink("/dev/zero", "endless.lvl");
    ScoreFolder::WriteFile("sparse.lvl", "");
    // Gives the file a length of 2^30 bytes without writing them; the reader has to refuse it by
    // its length.
    ASSERT_EQ(truncate("sparse.lvl", off_t(1) << 30), 0);
    std::filesystem::create_directory("folder.lvl");
    // A missing file is the one failure that stays silent; the others name the file and the
    // reason.
    struct Case {
        const char* path;
        bool board;
        const char* said;
    } cases[] = {
        {"largest.lvl", true, ""},
        {"absent.lvl", false, ""},
        {"pipe.lvl", false, "Could not read pipe.lvl: not a plain file\n"},
        {"endless.lvl", false, "Could not read endless.lvl: not a plain file\n"},
        {"sparse.lvl", false, "Could not read sparse.lvl: longer than 65536 bytes\n"},
        {"too-long.lvl", false, "Could not read too-long.lvl: longer than 65536 bytes\n"},
        {"folder.lvl", false, "Could not read folder.lvl: Is a directory\n"},
    };
    for (const Case& c : cases) {
        // The capture spans just the constructor, so the text compared is what reading this one
        // file printed.
        testing::internal::CaptureStderr();
        Level read(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.path;
        EXPECT_EQ(read.objects.empty(), !c.board) << c.path;
    }
}

TEST_F(LevelTest, LinesAreSplitAtTheFirstEqualsSignWithoutTrimming) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"width=12\n", 12},
        {"width =12\n", 0},            // the key ends in a blank
        {"width= 12\n", 12},           // the number reader skips leading blanks
        {"width=3=4\n", 3},            // the value is "3=4"
        {"width=5\nwidth=6\n", 6},     // the later line wins
        {"Width=7\n", 0},              // keys are case-sensitive
        {"width\n", 0},                // no "=": key and value are "width"
        {"# width=9\n\n", 0},
        {"width=8\r\n", 8},
        {"width=8", 8},                // no line feed at the end
    };
    for (const Case& c : cases) {
        // Each case builds a new level whose width starts at 0, so a 0 means the line was not
        // taken as a width.
        ReadText(c.text);
        EXPECT_EQ(level.width, c.width) << c.text;
    }
}

TEST_F(LevelTest, NonNumericValuesLeaveTheFieldAsItWas) {
    Read("non_numeric.lvl");
    EXPECT_EQ(level.width, 18);
    EXPECT_FLOAT_EQ(level.crateSpeed, 0.01f);
    EXPECT_EQ(level.cratesPerTruck, 4);
    EXPECT_EQ(level.truckDelay, 12);
    EXPECT_EQ(CountObjects(), 2);
}

TEST_F(LevelTest, EachTileCodeMakesItsObject) {
    // The code stands at column 2 of row 1, which is slot 18 + 2 = 20. Gates with direction 1 are
    // stored one row further down, in cell (2, 2), slot 2 * 18 + 2 = 38. A truck keeps the slot of
    // its code, but for 'V' the dock lies one cell further along x. The colour column counts for
    // gates only.
    struct Case {
        char code;
        Object::ObjectType type;
        int direction;
        bool switchable;
        GameColor::ColorType color;
        float x, y;  // position (the dock for trucks)
        int slot;
    } cases[] = {
        {'B', Object::CONVEYOR, 0, false, GameColor::BLUE, 2, 1, 20},
        {'C', Object::CONVEYOR, 1, false, GameColor::BLUE, 2, 1, 20},
        {'D', Object::CONVEYOR, 2, false, GameColor::BLUE, 2, 1, 20},
        {'E', Object::CONVEYOR, 3, false, GameColor::BLUE, 2, 1, 20},
        {'F', Object::CONVEYOR, 0, true, GameColor::BLUE, 2, 1, 20},
        {'G', Object::CONVEYOR, 1, true, GameColor::BLUE, 2, 1, 20},
        {'H', Object::CONVEYOR, 2, true, GameColor::BLUE, 2, 1, 20},
        {'I', Object::CONVEYOR, 3, true, GameColor::BLUE, 2, 1, 20},
        {'J', Object::GATE, 0, false, GameColor::BLUE, 2, 1, 20},
        {'K', Object::GATE, 1, false, GameColor::BLUE, 2, 2, 38},
        {'L', Object::GATE, 0, false, GameColor::GREEN, 2, 1, 20},
        {'M', Object::GATE, 1, false, GameColor::GREEN, 2, 2, 38},
        {'N', Object::GATE, 0, false, GameColor::ORANGE, 2, 1, 20},
        {'O', Object::GATE, 1, false, GameColor::ORANGE, 2, 2, 38},
        {'P', Object::GATE, 0, false, GameColor::PURPLE, 2, 1, 20},
        {'Q', Object::GATE, 1, false, GameColor::PURPLE, 2, 2, 38},
        {'R', Object::GATE, 0, false, GameColor::RED, 2, 1, 20},
        {'S', Object::GATE, 1, false, GameColor::RED, 2, 2, 38},
        {'T', Object::GATE, 0, false, GameColor::YELLOW, 2, 1, 20},
        {'U', Object::GATE, 1, false, GameColor::YELLOW, 2, 2, 38},
        {'V', Object::TRUCK, 0, false, GameColor::BLUE, 3, 1, 20},
        {'W', Object::TRUCK, 1, false, GameColor::BLUE, 2, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.code));
        // Two 'A' codes fill the cells before the tested one, and an 'A' makes no object, so
        // exactly one object is expected.
        ReadText(LevelText({"", std::string("AA") + c.code, ""}));
        ASSERT_EQ(CountObjects(), 1);
        Object* object = level.objects[static_cast<size_t>(c.slot)];
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, c.type);
        EXPECT_EQ(object->direction, c.direction);
        EXPECT_EQ(object->link, nullptr);
        if (c.type == Object::CONVEYOR) {
            Conveyor* conveyor = static_cast<Conveyor*>(object);
            EXPECT_EQ(conveyor->switchable, c.switchable);
            // The switch state starts as true on plain belts as well as on switchable ones.
            EXPECT_TRUE(conveyor->switchState);
        }
        if (c.type == Object::GATE) {
            EXPECT_EQ(object->color, c.color);
            ASSERT_EQ(level.colors.size(), 1u);
            EXPECT_EQ(level.colors[0], c.color);
        }
        // A truck starts away from its dock, so its position would not tell where the code put it.
        zel::Vector2f place = c.type == Object::TRUCK ? static_cast<Truck*>(object)->dock : object->position;
        EXPECT_FLOAT_EQ(place.x, c.x);
        EXPECT_FLOAT_EQ(place.y, c.y);
        level.Terminate();
    }
    for (char code : {'A', 'X', 'a', ' ', '\r'}) {
        ReadText(LevelText({"", std::string("AA") + code, ""}));
        EXPECT_EQ(CountObjects(), 0) << int(code);
        // An unknown code takes up its cell without filling it, so the grid keeps its full size.
        EXPECT_EQ(level.objects.size(), 54u);
    }
}

TEST_F(LevelTest, TrucksStartOutOfSightWithTheLevelsLoadAndARandomFirstDelay) {
    std::string text = LevelText({"", "", "VAAAWAAAVAAAWAAAJ"},
                                 "crateinterval=150\ncratespertruck=6\ntruckdelay=321\n");
    srand(11);
    int expected[4];
    // Draws the same numbers the reader will draw: one per truck in tile order, modulo the crate
    // interval of 150. A further rand() call while loading would shift the sequence and break this
    // test.
    for (int& delay : expected) delay = rand() % 150;
    srand(11);
    ReadText(text);
    // Row 2 starts at slot 36, and the trucks stand at columns 0, 4, 8 and 12.
    const int slots[4] = {36, 40, 44, 48};
    for (int i = 0; i < 4; ++i) {
        Truck& truck = static_cast<Truck&>(*level.objects[static_cast<size_t>(slots[i])]);
        EXPECT_EQ(truck.crateCountdown, expected[i]);
        EXPECT_EQ(truck.crateInterval, 150);
        EXPECT_EQ(truck.delay, 321);
        EXPECT_EQ(truck.cratesPerLoad, 6);
        EXPECT_EQ(truck.cratesLeft, 6);
        EXPECT_EQ(truck.waitCountdown, 0);
        EXPECT_FALSE(truck.docked);
        EXPECT_FALSE(truck.engineSoundPlayed);
    }
    Truck& right = static_cast<Truck&>(*level.objects[36]);
    EXPECT_FLOAT_EQ(right.dock.x, 1.0f);
    // The truck starts five cells before its dock: 1 - 5 = -4 along x, with a positive speed
    // towards it.
    EXPECT_FLOAT_EQ(right.position.x, -4.0f);
    EXPECT_FLOAT_EQ(right.position.y, 2.0f);
    EXPECT_FLOAT_EQ(right.speed, 0.02f);
    Truck& left = static_cast<Truck&>(*level.objects[40]);
    EXPECT_FLOAT_EQ(left.position.x, 4.0f);
    // The other kind of truck comes along y: its dock is in row 2, so it starts at 2 + 5 = 7 and
    // its speed is negative.
    EXPECT_FLOAT_EQ(left.position.y, 7.0f);
    EXPECT_FLOAT_EQ(left.speed, -0.02f);
}

TEST_F(LevelTest, ColoursAreTheGatesColoursOnceEachInAscendingOrder) {
    // Five gates share three colours. The 'S' of row 1 is stored in row 2, so the empty third row
    // is needed for it to have a cell.
    ReadText(LevelText({"RJAAT", "AASAAJ", ""}));
    ASSERT_EQ(level.colors.size(), 3u);
    EXPECT_EQ(level.colors[0], GameColor::BLUE);
    EXPECT_EQ(level.colors[1], GameColor::RED);
    EXPECT_EQ(level.colors[2], GameColor::YELLOW);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        srand(seed);
        // Peeks at the next random number and then seeds again, so that GetRandomColor draws the
        // same one and its choice can be predicted.
        int r = rand();
        srand(seed);
        EXPECT_EQ(level.GetRandomColor(), level.colors[static_cast<unsigned>(r) % 3u]);
    }
}

TEST_F(LevelTest, GetObjectAtIsNullOutsideTheGridButGetIndexDoesNotCheck) {
    ReadText(LevelText({"BBBBBBBBBBBBBBBBBB", "CCCCCCCCCCCCCCCCCC"}));
    EXPECT_EQ(level.GetObjectAt(-1, 0), nullptr);
    // A test of the index alone would not do: (18, 0) gives 18, a valid slot that belongs to cell
    // (0, 1).
    EXPECT_EQ(level.GetObjectAt(18, 0), nullptr);
    EXPECT_EQ(level.GetObjectAt(0, 2), nullptr);
    EXPECT_EQ(level.GetObjectAt(0, -1), nullptr);
    ASSERT_NE(level.GetObjectAt(17, 1), nullptr);
    EXPECT_EQ(level.GetObjectAt(17, 1)->direction, 1);
    // 1 * 18 + 20 = 38 lies beyond the 36 slots, so whoever calls GetIndex must check the range
    // before using the result.
    EXPECT_EQ(level.GetIndex(20, 1), 38);
    EXPECT_EQ(level.GetIndex(-1, 0), -1);
}

TEST_F(LevelTest, UpdateSpeedsUpTheCratesAndCountsTheStep) {
    ReadText(LevelText({"B"}, "cratespeed=100000\ncratespeedincrement=100000\n"));
    level.Update();
    level.Update();
    // Both values are scaled down when read; the starting speed plus two increments, one for each
    // update, comes to 0.012.
    EXPECT_FLOAT_EQ(level.GetCrateSpeed(), 0.012f);
    EXPECT_EQ(level.stepCount, 2);
}

// A level owns its grid: moving it hands the objects over, and the level
// moved into lets its own go (the sanitizer build sees a leak or a double
// delete here).
TEST_F(LevelTest, MovingALevelHandsItsGridOverAndTerminateEmptiesIt) {
    static_assert(!std::is_copy_constructible<Level>::value, "a level's grid is never shared");
    ReadText(LevelText({"BJF"}));
    Object* gate = level.objects[1];
    {
        Level taker = LevelFromText(LevelText({"BBB", "BBB"}));
        // The six belts the taker held must be deleted here, and the very objects of the other
        // level taken over, not copies.
        taker = std::move(level);
        EXPECT_EQ(taker.objects[1], gate);
        EXPECT_EQ(taker.colors.size(), 1u);
        EXPECT_TRUE(level.objects.empty());
        // The grid goes back before the taker leaves its scope; otherwise the gate would be
        // destroyed with it and the checks below would read a dead object.
        level = std::move(taker);
    }
    EXPECT_EQ(level.objects[1], gate);
    EXPECT_EQ(gate->type, Object::GATE);
    level.Terminate();
    EXPECT_EQ(level.objects.size(), 0u);
    // Terminate lets go of the objects but leaves the list of colours.
    EXPECT_EQ(level.colors.size(), 1u);
    level.Terminate();
    EXPECT_EQ(level.objects.size(), 0u);
}

// ---- Files beyond what the format allows ----

TEST_F(LevelTest, CodesOutsideTheGridMakeNothing) {
    Read("beyond_grid.lvl");
    ASSERT_EQ(level.objects.size(), 36u);
    EXPECT_EQ(CountObjects(), 36);
    // Fails if an object with direction 2 has found its way into the grid.
    for (Object* object : level.objects) EXPECT_NE(object->direction, 2);

    Read("side1_gate_last_row.lvl");
    EXPECT_EQ(CountObjects(), 1);
    // A gate with direction 1 in the last row belongs to a row that does not exist. It is dropped,
    // and its colour must not be counted, or crates could get a colour that no gate takes.
    EXPECT_TRUE(level.colors.empty());
}

TEST_F(LevelTest, ANarrowGridKeepsEveryObjectInTheCellOfItsSlot) {
    Read("narrow_grid.lvl");
    ASSERT_EQ(level.objects.size(), 8u);
    EXPECT_EQ(CountObjects(), 8);
    // Slots must follow the level's own width, not the usual 18: in this grid of 4 by 2, cell (3,
    // 1) is slot 1 * 4 + 3 = 7. The positions show whether the object in a slot believes it is in
    // the same cell.
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            Object* object = level.GetObjectAt(x, y);
            ASSERT_NE(object, nullptr);
            EXPECT_FLOAT_EQ(object->position.x, static_cast<float>(x));
            EXPECT_FLOAT_EQ(object->position.y, static_cast<float>(y));
        }
    }
    // Row 1 holds G H I J; the side-1 gates of row 1 would fall below the grid.
    EXPECT_EQ(level.GetObjectAt(3, 1)->type, Object::GATE);
}

TEST_F(LevelTest, ASizeGivenAfterTheTilesKeepsTheGridsOwn) {
    Read("size_after_tiles.lvl");
    EXPECT_EQ(level.width, 18);
    EXPECT_EQ(level.height, 2);
    ASSERT_NE(level.GetObjectAt(17, 1), nullptr);
    // Looking up a cell multiplies by the width, so a width changed after the grid was built would
    // lead to the wrong slot. Cell (17, 1) must still be slot 35.
    EXPECT_EQ(level.GetObjectAt(17, 1)->direction, 1);
    EXPECT_FLOAT_EQ(level.GetObjectAt(17, 1)->position.x, 17.0f);
}

TEST_F(LevelTest, GridsWithoutASaneSizeStayEmpty) {
    for (const char* fixture :
         {"no_width.lvl", "zero_width.lvl", "negative_height.lvl", "huge_grid.lvl", "too_wide.lvl"}) {
        Read(fixture);
        EXPECT_TRUE(level.objects.empty()) << fixture;
        EXPECT_TRUE(level.colors.empty()) << fixture;
    }
    // Counterpart to the refused sizes: 64 rows of 18 cells are still accepted.
    ReadText(LevelText(std::vector<std::string>(64, "B")));
    EXPECT_EQ(level.objects.size(), 18u * 64u);
}

TEST_F(LevelTest, TruckIntervalsAndDelaysBelowOneStepAreOneStep) {
    for (const char* fixture : {"zero_interval.lvl", "negative_interval.lvl", "zero_truck_delay.lvl"}) {
        Read(fixture);
        Truck& truck = static_cast<Truck&>(*level.objects[0]);
        EXPECT_GE(truck.crateInterval, 1) << fixture;
        // The first countdown is a random number modulo the interval, so an interval of 0 would
        // divide by zero. Raised to 1, it leaves 0 as the only possible remainder.
        EXPECT_EQ(truck.crateCountdown, 0) << fixture;
        EXPECT_GE(truck.delay, 1) << fixture;
        level.Terminate();
    }
}

TEST_F(LevelTest, ASecondTilesLineReplacesTheFirstGrid) {
    Read("two_tiles_lines.lvl");
    ASSERT_EQ(level.objects.size(), 36u);
    EXPECT_EQ(CountObjects(), 4);
    EXPECT_EQ(level.objects[0]->type, Object::CONVEYOR);
    // Slot 21 is cell (3, 1) of the second grid. The colours below must come from that grid alone,
    // with nothing left over from the first.
    EXPECT_EQ(level.objects[21]->type, Object::GATE);
    ASSERT_EQ(level.colors.size(), 1u);
    EXPECT_EQ(level.colors[0], GameColor::RED);
}

TEST_F(LevelTest, ALaterCodeForACellReplacesTheEarlierObject) {
    Read("cell_given_twice.lvl");
    ASSERT_NE(level.objects[18], nullptr);
    // Slot 18 is cell (0, 1). Two codes can meet there because a direction-1 gate in row 0 is
    // stored one row down, where the code of row 1 then comes later and wins.
    EXPECT_EQ(level.objects[18]->type, Object::CONVEYOR);
    // Only the gate that is left counts for the colours.
    ASSERT_EQ(level.colors.size(), 1u);
    EXPECT_EQ(level.colors[0], GameColor::RED);
}

} // namespace
